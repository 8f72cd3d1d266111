#include "src/mirvante_lsg_zanf.h"

#include "src/IO_console.h"

void LIST_SPACE_GROUPS() {
    IO_MODULE::WRITE_INFO("> LIST_SPACE_GROUPS is not available yet.");
}

void STAR_K_ZANF() {
    IO_MODULE::WRITE_INFO("> STAR_K_ZANF is not available yet.");
}
