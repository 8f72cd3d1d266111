#include "src/mirvante_symm.h"

#include "src/IO_console.h"

void DECODE_SYM_OP() {
    IO_MODULE::WRITE_INFO("> DECODE_SYM_OP is not available yet.");
}
