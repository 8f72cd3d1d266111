// The value texts of the output CIF.
#include <array>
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

std::string cif_label_value(std::string_view label, std::size_t width) {
    const std::string_view t = base::trim_view(label);
    const bool bare = !t.empty() && t != "." && t != "?" && t.find(' ') == std::string_view::npos &&
                      std::string_view("_#$'\"[];").find(t.front()) == std::string_view::npos;
    std::string value;
    if (bare) {
        value = t;
    } else {
        // Quoted whole, so that a quote at either end stays part of the label; a label that
        // holds an apostrophe goes between double quotes first.
        const bool apostrophe = t.find('\'') != std::string_view::npos;
        for (const char q : apostrophe ? std::array{'"', '\''} : std::array{'\'', '"'}) {
            const std::string quoted = q + std::string(t) + q;
            if (cif_value(quoted) == quoted) {
                value = quoted;
                break;
            }
        }
        if (value.empty()) value = cif_value(t);
    }
    if (value.size() < width) value.resize(width, ' ');
    return value;
}
