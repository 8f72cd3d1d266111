#include "src/SIR_to_INS.h"

#include "src/IO_console.h"

void CREATE_INS_FROM_SOLVE() {
    IO_MODULE::WRITE_INFO("> CREATE_INS_FROM_SOLVE is not available yet.");
}
