/*
 * Answers two file-reading requests with a console notice and reads nothing.
 */
#include "src/read_CELL.h"

#include "src/IO_console.h"

void READ_0M_LS_FILE() {
    IO_MODULE::WRITE_INFO("> READ_0M_LS_FILE is not available yet.");
}

void READ_LS_FILES() {
    IO_MODULE::WRITE_INFO("> READ_LS_FILES is not available yet.");
}
