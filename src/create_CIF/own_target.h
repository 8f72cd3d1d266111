// The data block name of a CIF that a driver writes as a file of its own. Internal to
// src/create_CIF.
#pragma once

#include <string>
#include <string_view>

namespace CIF_SECTIONS {

// A name made one word for a data block line: its blanks become "_".
inline std::string block_word(std::string_view name) {
    std::string word(name);
    for (char& c : word) {
        if (c == ' ' || c == '\t') c = '_';
    }
    return word;
}

}  // namespace CIF_SECTIONS
