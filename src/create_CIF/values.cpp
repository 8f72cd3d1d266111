// The value texts of the output CIF.
#include <string>
#include <string_view>

#include "base/Text.h"
#include "src/create_CIF.h"
#include "src/macros/strings.h"

std::string cif_value(std::string_view text) {
    std::string value(text.substr(0, static_cast<std::size_t>(base::len_trim(text))));
    STRINGS_MODULE::CHECK_QUOTES(value);
    value.resize(static_cast<std::size_t>(base::len_trim(value)));
    return value;
}
