#include "src/read_CIF_file.h"

#include <string>

#include "base/FreeRead.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/IO_console.h"
#include "src/mirvante_mod.h"
#include "src/write_debug.h"

void ADD_HKL_INTO_CIF() {
    IO_MODULE::WRITE_INFO("> ADD_HKL_INTO_CIF is not available yet.");
}

void EXTRACT_CIFS_FROM_CIF() {
    IO_MODULE::WRITE_INFO("> EXTRACT_CIFS_FROM_CIF is not available yet.");
}

void CLEAR_FILE(std::string&) {
    IO_MODULE::WRITE_INFO("> CLEAR_FILE is not available yet.");
}


