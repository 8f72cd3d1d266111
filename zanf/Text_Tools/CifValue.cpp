#include "zanf/Text_Tools/CifValue.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace Text_Tools {
namespace {

bool printable(char c) { return c > ' ' && c <= '~'; }

bool starts_with_ci(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (std::size_t k = 0; k < prefix.size(); ++k)
        if (std::tolower(static_cast<unsigned char>(s[k])) != prefix[k]) return false;
    return true;
}

// Quoted in q with no q followed by a blank inside, and nothing but printable text.
bool quoted_value(std::string_view s, char q) {
    if (s.size() < 2 || s.front() != q || s.back() != q) return false;
    for (std::size_t k = 1; k + 1 < s.size(); ++k) {
        if (s[k] != ' ' && !printable(s[k])) return false;
        if (s[k] == q && k + 1 < s.size() - 1 && s[k + 1] == ' ') return false;
    }
    return true;
}

// A text field already: its ";" lines around text in which no line begins with ";".
bool text_field_value(std::string_view s) {
    if (s.size() < 4 || s.substr(0, 2) != "\n;" || s.substr(s.size() - 2) != "\n;") return false;
    return s.substr(2, s.size() - 4).find("\n;") == std::string_view::npos;
}

bool bare_value(std::string_view s) {
    if (s.empty()) return false;
    if (!std::all_of(s.begin(), s.end(), printable)) return false;
    const char c = s.front();
    if (c == '_' || c == '#' || c == '$' || c == '\'' || c == '"' || c == ';' || c == '[' || c == ']') return false;
    if (starts_with_ci(s, "data_") || starts_with_ci(s, "save_")) return false;
    for (std::string_view word : {"loop_", "stop_", "global_"})
        if (s.size() == word.size() && starts_with_ci(s, word)) return false;
    return true;
}

}  // namespace

std::string Cif_Value(std::string_view text, bool literal) {
    const auto end = text.find_last_not_of(' ');
    if (end == std::string_view::npos) return literal ? "''" : "?";
    text = text.substr(0, end + 1);
    if (literal) {
        if (bare_value(text) && text != "?" && text != ".") return std::string(text);
    } else if (bare_value(text) || quoted_value(text, '\'') || quoted_value(text, '"') || text_field_value(text)) {
        return std::string(text);
    }
    const bool one_line = text.find_first_of("\r\n") == std::string_view::npos;
    // A label that holds an apostrophe reads best between double quotes.
    const bool apostrophe = literal && text.find('\'') != std::string_view::npos;
    for (const char q : apostrophe ? std::array{'"', '\''} : std::array{'\'', '"'}) {
        const std::string quoted = q + std::string(text) + q;
        if (one_line && quoted_value(quoted, q)) return quoted;
    }
    // A line of the text that begins with ";" would close the field: a blank goes before it.
    std::string field(text);
    for (std::size_t at = field.find("\n;"); at != std::string::npos; at = field.find("\n;", at + 2))
        field.insert(at + 1, 1, ' ');
    return "\n;" + field + "\n;";
}

std::string Cif_Quoted_Value(std::string_view text) {
    if (text.find_last_not_of(' ') == std::string_view::npos) return "''";
    std::string value = Cif_Value(text);
    // A bare word holds no blank, so apostrophes always carry it.
    if (value.front() != '\'' && value.front() != '"' && value.front() != '\n') value = "'" + value + "'";
    return value;
}

std::string Cif_Block_Name(std::string_view text) {
    const auto begin = text.find_first_not_of(' ');
    if (begin == std::string_view::npos) return "?";
    text = text.substr(begin);
    text = text.substr(0, text.find_last_not_of(' ') + 1);
    std::string name(text);
    for (char& c : name)
        if (!printable(c)) c = '_';
    return name;
}

}  // namespace Text_Tools
