// A CIF that a driver writes as a file of its own: opened on the driver's unit as the current
// CIF target, with the message of a file that cannot be written. Internal to src/create_CIF.
#pragma once

#include <string>
#include <string_view>

#include "src/IO_console.h"
#include "src/mirvante_mod.h"

namespace CIF_SECTIONS {

// Opens the file anew as the current CIF target; false, after telling the user, when it
// cannot be written (the target then stays as it was).
inline bool open_own_cif(int unit, const std::string& file_name) {
    GLOBAL_VARIABLES::IER = CIF_MODULE::OPEN_CIF_TARGET(unit, file_name);
    if (GLOBAL_VARIABLES::IER == 0) return true;
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::WRITE_INFO("  !! " + file_name + " cannot be written !!");
    IO_MODULE::WRITE_INFO("");
    return false;
}

// A name made one word for a data block line: its blanks become "_".
inline std::string block_word(std::string_view name) {
    std::string word(name);
    for (char& c : word) {
        if (c == ' ' || c == '\t') c = '_';
    }
    return word;
}

}  // namespace CIF_SECTIONS
