#include "src/niggli.h"

#include "src/IO_console.h"

void NIGGLI_CELL_ZANF() {
    IO_MODULE::WRITE_INFO("> NIGGLI_CELL_ZANF is not available yet.");
}
