#include "src/mirvante_mol.h"

#include <string>

#include "src/IO_console.h"

void CREATE_FHZ_FILE(std::string_view file_name) {
    // Until the writer is built, its line names the input it was given.
    IO_MODULE::WRITE_INFO("> CREATE_FHZ_FILE(\"" + std::string(file_name) + "\") is not available yet.");
}
