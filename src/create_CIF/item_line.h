// The item line of the output CIF: the data name padded to its width, then the value text
// as one CIF value (quoted, or a text field, when it must be). A blank value is written "?", so that no data name is left
// without a value. Internal to src/create_CIF.
#pragma once

#include <string>
#include <string_view>

#include "base/Text.h"
#include "src/create_CIF.h"

namespace CIF_SECTIONS {

// A stored text as an item value: without its blanks around it, and "?" when nothing is left.
inline std::string item_value(std::string_view text) {
    const std::string_view v = base::trim_view(text);
    return v.empty() ? std::string("?") : std::string(v);
}

// name:w and then the value, as one CIF value.
inline std::string item_line(std::string_view name, std::size_t width, std::string_view value) {
    return cif_item_line(name, width, value, true);
}

// name:w and then the value as one CIF value in a field of `field` columns, blank-padded: a
// value of several words quoted (or a text field on the lines after the name), and never cut,
// so that its closing quote stays.
inline std::string field_line(std::string_view name, std::size_t width, std::string_view value, std::size_t field) {
    const std::string line = item_line(name, width, value);
    const bool one_line = line.find('\n') == std::string::npos;
    return one_line && line.size() < width + field ? base::pad(line, width + field) : line;
}

// name:w? : the line of a missing value, the name padded to w - 1 columns and "?" in column w.
inline std::string missing_line(std::string_view name, std::size_t width) { return base::pad(name, width - 1) + "?"; }

}  // namespace CIF_SECTIONS
