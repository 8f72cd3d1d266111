/*
 * Prints a notice through WRITE_INFO; no PDF is made here.
 */
#include "src/create_LTX.h"

#include "src/IO_console.h"

void CREATE_MIRVANTE_PDF() {
    IO_MODULE::WRITE_INFO("> CREATE_MIRVANTE_PDF is not available yet.");
}
