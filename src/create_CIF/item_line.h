// The item line of the output CIF: the data name padded to its width, then the value text
// without its trailing blanks. A blank value is written "?", so that no data name is left
// without a value. Internal to src/create_CIF.
#pragma once

#include <string>
#include <string_view>

#include "base/Text.h"

namespace CIF_SECTIONS {

inline std::string item_line(std::string_view name, std::size_t width, std::string_view value) {
    std::string line = base::pad(name, width);
    line += base::is_blank(value) ? std::string_view("?") : base::trim_view(value);
    return line;
}

}  // namespace CIF_SECTIONS
