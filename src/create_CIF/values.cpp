// The value texts of the output CIF.
#include <array>
#include <string>
#include <string_view>

#include "base/Text.h"
#include "src/create_CIF.h"
#include "src/macros/strings.h"

namespace {

bool is_white(char c) { return c == ' ' || c == '\t'; }

// One CIF 1.1 value as it stands: a bare word that cannot be taken for another token, or a
// text between one kind of quote in which no such quote is followed by a blank.
bool one_cif_value(std::string_view t) {
    if (t.empty()) return false;
    const char q = t.front();
    if ((q == '\'' || q == '"') && t.size() >= 2 && t.back() == q) {
        for (std::size_t k = 1; k + 1 < t.size(); ++k)
            if (t[k] == q && is_white(t[k + 1])) return false;
        return true;
    }
    for (const char c : t)
        if (is_white(c)) return false;
    if (std::string_view("_#$'\"[];").find(q) != std::string_view::npos) return false;
    const std::string word = base::to_lower(t);
    for (const std::string_view prefix : {"data_", "save_"})
        if (word.compare(0, prefix.size(), prefix) == 0) return false;
    for (const std::string_view reserved : {"loop_", "global_", "stop_"})
        if (word == reserved) return false;
    return true;
}

}  // namespace

std::string cif_value(std::string_view text) {
    std::string value(text.substr(0, static_cast<std::size_t>(base::len_trim(text))));
    STRINGS_MODULE::CHECK_QUOTES(value);
    value.resize(static_cast<std::size_t>(base::len_trim(value)));
    return value;
}

std::string cif_item_value(std::string_view text) {
    const std::string_view value = text.substr(0, static_cast<std::size_t>(base::len_trim(text)));
    if (value.empty()) return "?";
    if (one_cif_value(value)) return std::string(value);
    return cif_value(value);
}

std::string cif_text_line(std::string_view line) {
    if (!line.empty() && line.front() == ';') return " " + std::string(line);
    return std::string(line);
}

std::string cif_block_name(std::string_view text) {
    std::string name(text);
    for (char& c : name)
        if (c < '!' || c > '~') c = '_';
    return name;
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
