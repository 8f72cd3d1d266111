// The value texts of the CIF writers.
#include <algorithm>
#include <string>
#include <string_view>

#include "base/Text.h"
#include "src/cif_writing.h"
#include "zanf/Text_Tools/CifValue.h"

// Prepares texts for CIF output: Text_Tools does the quoting, and the other functions add names,
// padding or character replacements.
std::string cif_value(std::string_view text) { return Text_Tools::Cif_Quoted_Value(text); }

std::string cif_item_value(std::string_view text) { return Text_Tools::Cif_Value(text); }

std::string cif_item_line(std::string_view name, std::size_t width, std::string_view text, bool keep_lead) {
    const std::string_view t = base::trim_view(text);
    // For an all-blank text npos becomes t.size(), so substr gives an empty text instead of
    // throwing.
    const std::size_t lead = std::min(t.find_first_not_of(' '), t.size());
    const std::string value = cif_item_value(t.substr(lead));
    if (value.front() == '\n') return std::string(name) + value;
    // Leading blanks are put back only before a value that needed no quoting.
    const bool bare = value == t.substr(lead) && value.front() != '\'' && value.front() != '"';
    return base::pad(name, width) + (keep_lead && bare ? std::string(t.substr(0, lead)) : std::string()) + value;
}

std::string cif_text_line(std::string_view line) {
    // A semicolon in column one would end a CIF text field, so a blank moves it to column two.
    if (!line.empty() && line.front() == ';') return " " + std::string(line);
    return std::string(line);
}

std::string cif_block_name(std::string_view text) {
    std::string name(text);
    // Works byte by byte: "my cell" gives "my_cell", and a two-byte UTF-8 character gives two
    // underscores.
    for (char& c : name)
        if (c < '!' || c > '~') c = '_';
    return name;
}

std::string cif_label_value(std::string_view label, std::size_t width) {
    std::string value = Text_Tools::Cif_Value(base::trim_view(label), true);
    if (value.size() < width) value.resize(width, ' ');
    return value;
}
