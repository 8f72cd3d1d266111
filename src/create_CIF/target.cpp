// The CIF files that a driver writes on a unit of its own: opened as the current CIF target,
// with one message when that is not possible.
#include <string>

#include "src/IO_console.h"
#include "src/create_CIF.h"
#include "src/macros.h"
#include "src/mirvante_mod.h"

bool open_cif_file(int unit, const std::string& file_name) {
    // Their names are fixed, or made of the input's: none is written over a file read in this run.
    if (MACROS_MODULE::OUTPUT_IS_A_FILE_READ(file_name)) return false;
    if (CIF_MODULE::OPEN_CIF_TARGET(unit, file_name) == 0) return true;
    IO_MODULE::REFUSE_FRAMED("  !! " + file_name + " cannot be written !!");
    return false;
}
