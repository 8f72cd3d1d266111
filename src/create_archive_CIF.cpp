/*
 * Answers the archive command with a console notice; no CIF is read or written.
 */
#include "src/create_archive_CIF.h"

#include "src/IO_console.h"

void READ_CIF_AND_CREATE_ARCHIVE() {
    IO_MODULE::WRITE_INFO("> READ_CIF_AND_CREATE_ARCHIVE is not available yet.");
}
