/*
 * Reading a PCR input file only prints a notice here; both arguments are ignored.
 */
#include "src/read_PCR.h"

#include <string>

#include "base/Text.h"
#include "src/IO_console.h"
#include "src/mirvante_mod.h"
#include "zanf/SpaceGroup_Tools.h"

void READ_PCR_INPUT_FILE(int, std::string_view) {
    IO_MODULE::WRITE_INFO("> READ_PCR_INPUT_FILE is not available yet.");
}
