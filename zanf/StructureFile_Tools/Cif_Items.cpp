// StructureFile_Tools: the CIF single-item readers.
#include <algorithm>
#include <array>

#include "base/Text.h"
#include "zanf/StructureFile_Tools.h"
#include "zanf/StructureFile_Tools/Search.h"
#include "zanf/Text_Tools.h"

namespace StructureFile_Tools {

using detail::find_item;
using detail::line_text;
using detail::quoted_part;

namespace {

// Room for the values of a line that gives more than one: such a value is refused, never
// read as a capacity failure.
constexpr std::size_t kValueRoom = 8;

// The item as v or v(e): true with the value when exactly one value reads. first moves to the
// item's line when the values read without an error.
bool one_value_esd(Lines lines, int& first, int last, std::string_view name, float& value, float& esd) {
    std::string rest;
    const int at = find_item(lines, first, last, name, rest);
    if (at == 0) return false;
    std::array<float, kValueRoom> v{}, e{};
    int count = 0;
    Text_Tools::Read_Values_With_Esd(base::to_lower(rest), v, e, count);
    if (!Text_Tools::Err_Text) first = at;
    if (count != 1) return false;
    value = v[0];
    esd = e[0];
    return true;
}

// The item as plain numbers (GETNUM): true with the number when exactly one reads.
bool one_number(Lines lines, int& first, int last, std::string_view name, float& value, int& integer) {
    std::string rest;
    const int at = find_item(lines, first, last, name, rest);
    if (at == 0) return false;
    std::array<float, kValueRoom> v{};
    std::array<int, kValueRoom> n{};
    int count = 0;
    Text_Tools::GETNUM(base::to_lower(rest), v, n, count);
    if (!Text_Tools::Err_Text) first = at;
    if (count != 1 || Text_Tools::Err_Text) return false;
    value = v[0];
    integer = n[0];
    return true;
}

// The value text of the item: the rest of its line or, when that is blank, the line after it
// (within the range). 0 when the item is absent; otherwise its line, and first moves there.
int item_or_next_line(Lines lines, int& first, int last, std::string_view name, std::string& text,
                      bool* next_line = nullptr) {
    text.clear();
    if (next_line) *next_line = false;
    const int at = find_item(lines, first, last, name, text);
    if (at == 0) return 0;
    first = at;
    if (base::is_blank(text) && at + 1 <= last) {
        text = std::string(line_text(lines, at + 1));
        if (next_line) *next_line = true;
    }
    return at;
}

bool is_placeholder(std::string_view text) {
    const std::string_view t = base::trim_view(text);
    return t == "?" || t == "#" || t == "; ?";
}

// The text without its quotes when quoted, else the text itself.
std::string unquoted(std::string_view text) {
    bool quoted = false;
    std::string inner = quoted_part(text, quoted);
    return quoted ? base::trim(inner) : base::trim(text);
}

}  // namespace

void Scan_Cif_Cell(Lines lines, int& first, int last, std::array<float, 6>& cell, std::array<float, 6>* esd,
                   std::array<bool, 6>* given) {
    static constexpr std::array<std::string_view, 6> kItems = {"_cell_length_a",   "_cell_length_b",
                                                               "_cell_length_c",   "_cell_angle_alpha",
                                                               "_cell_angle_beta", "_cell_angle_gamma"};
    cell = {1.0f, 1.0f, 1.0f, 90.0f, 90.0f, 90.0f};
    std::array<float, 6> sd{};
    std::array<bool, 6> got{};
    const int start = first;
    int gamma_line = start;
    for (std::size_t i = 0; i < kItems.size(); ++i) {
        int at = start;
        float v = 0.0f, e = 0.0f;
        if (one_value_esd(lines, at, last, kItems[i], v, e)) {
            cell[i] = v;
            sd[i] = e;
            got[i] = true;
        }
        if (i == 5) gamma_line = at;
    }
    if (esd) *esd = sd;
    if (given) *given = got;
    first = gamma_line;
}

void Scan_Cif_Wavelength(Lines lines, int& first, int last, float& wavelength) {
    wavelength = 0.71073f;
    float v = 0.0f;
    int n = 0;
    if (one_number(lines, first, last, "_diffrn_radiation_wavelength", v, n)) wavelength = v;
}

void Scan_Cif_Pressure(Lines lines, int& first, int last, float& pressure, float& esd) {
    pressure = 0.0f;
    esd = 1.0e-5f;
    float v = 0.0f, e = 0.0f;
    if (one_value_esd(lines, first, last, "_diffrn_ambient_pressure", v, e)) {
        pressure = v * 1.0e-6f;
        esd = e * 1.0e-6f;
    }
}

void Scan_Cif_Temperature(Lines lines, int& first, int last, float& temperature, float& esd) {
    temperature = 298.0f;
    esd = 1.0f;
    float v = 0.0f, e = 0.0f;
    if (one_value_esd(lines, first, last, "_diffrn_ambient_temperature", v, e)) {
        temperature = v;
        esd = e;
    }
}

void Scan_Cif_Z(Lines lines, int& first, int last, int& z) {
    z = 0;
    float v = 0.0f;
    int n = 0;
    if (one_number(lines, first, last, "_cell_formula_units_Z", v, n)) z = n;
}

void Scan_Cif_Title(Lines lines, int& first, int last, std::string& title) {
    title.clear();
    std::string text;
    bool next_line = false;
    const int at = item_or_next_line(lines, first, last, "_publ_section_title", text, &next_line);
    if (at == 0 || is_placeholder(text)) return;
    // A text field: the item line, a line holding ";", then the title.
    if (next_line && base::len_trim(text) <= 3) {
        text = at + 2 <= last ? std::string(line_text(lines, at + 2)) : std::string();
        if (is_placeholder(text)) return;
    }
    title = unquoted(text);
}

void Scan_Cif_Chemical_Name(Lines lines, int& first, int last, std::string& name) {
    name.clear();
    std::string text;
    int at = find_item(lines, first, last, "_chemical_name_common", text);
    if (at != 0) first = at;
    if (base::is_blank(text)) {
        at = find_item(lines, first, last, "_chemical_name_systematic", text);
        if (at != 0) first = at;
    }
    if (is_placeholder(text)) return;
    name = unquoted(text);
}

void Scan_Cif_Hall(Lines lines, int& first, int last, std::string& hall) {
    hall.clear();
    const int start = first;
    std::string text;
    for (const std::string_view item : {"_symmetry_space_group_name_Hall", "_space_group_name_Hall"}) {
        int from = start;
        if (item_or_next_line(lines, from, last, item, text) == 0) continue;
        first = from;
        if (is_placeholder(text)) continue;
        bool quoted = false;
        const std::string inner = quoted_part(text, quoted);
        if (quoted && !base::is_blank(inner)) {
            hall = base::trim(inner);
            return;
        }
    }
}

void Scan_Cif_Formula(Lines lines, int& first, int last, int& n_species, std::span<std::string> species,
                      std::span<float> counts) {
    n_species = 0;
    for (std::string& s : species) s.clear();
    for (float& c : counts) c = 0.0f;
    std::string text;
    if (item_or_next_line(lines, first, last, "_chemical_formula_sum", text) == 0) return;
    text = base::strip(text);
    if (base::char_at(text, 1) == '?') return;
    const std::size_t a = text.find('\'');
    const std::size_t b = text.rfind('\'');
    if (a == std::string::npos || b == a) return;
    std::array<std::string, 15> words;
    int count = 0;
    Text_Tools::Split_Words(std::string_view(text).substr(a + 1, b - a - 1), words, count);
    count = std::min<int>({count, static_cast<int>(words.size()), static_cast<int>(species.size())});
    // A part counts as a number when GETNUM reads exactly one from it and it begins with a
    // digit, "." or "-".
    const auto number_of = [](std::string_view part, float& value) {
        if (part.empty() || std::string_view("0123456789.-").find(part[0]) == std::string_view::npos) return false;
        std::array<float, kValueRoom> v{};
        std::array<int, kValueRoom> n{};
        int c = 0;
        Text_Tools::GETNUM(part, v, n, c);
        if (c != 1 || Text_Tools::Err_Text) return false;
        value = v[0];
        return true;
    };
    for (int i = 0; i < count; ++i) {
        const std::string word = base::cut(words[static_cast<std::size_t>(i)], 10);
        std::string symbol;
        float number = 1.0f;
        if (word.size() == 1) {
            symbol = word;
        } else if (word.size() == 2) {
            symbol = number_of(std::string_view(word).substr(1), number) ? word.substr(0, 1) : word;
            if (symbol.size() == 2) number = 1.0f;
        } else if (number_of(std::string_view(word).substr(1), number)) {
            symbol = word.substr(0, 1);
        } else if (number_of(std::string_view(word).substr(2), number)) {
            symbol = word.substr(0, 2);
        } else {
            symbol = word.substr(0, 2);
            number = 1.0f;
        }
        species[static_cast<std::size_t>(i)] = symbol;
        if (static_cast<std::size_t>(i) < counts.size()) counts[static_cast<std::size_t>(i)] = number;
    }
    n_species = count;
}

void Scan_Cif_Symops(Lines lines, int& first, int last, int& n_ops, std::span<std::string> ops) {
    n_ops = 0;
    for (std::string& op : ops) op.clear();
    const auto add = [&](std::string_view text) {
        if (static_cast<std::size_t>(n_ops) < ops.size()) ops[static_cast<std::size_t>(n_ops++)] = std::string(text);
    };
    std::string text;
    int at = find_item(lines, first, last, "_symmetry_equiv_pos_as_xyz", text);
    if (at == 0) at = find_item(lines, first, last, "_space_group_symop_operation_xyz", text);
    if (at == 0) return;
    first = at;
    text = base::strip(text);
    bool quoted = false;
    if (!text.empty() && text[0] != '#' && text[0] != '?') {
        const std::string op = quoted_part(text, quoted);
        if (quoted) add(op);
    }
    bool any = quoted;
    const int end = std::min<long long>(last, static_cast<long long>(lines.size()));
    for (int k = at + 1; k <= end; ++k) {
        const std::string_view line = line_text(lines, k);
        if (line.empty()) {
            first = k + 1;
            return;
        }
        if (line[0] == '#' || line[0] == '?') continue;
        // Once an operator is read, the next item, loop or data block ends the loop: later
        // quoted values of the file are not operators.
        if (any) {
            const std::string head = base::to_lower(line.substr(0, 5));
            if (line[0] == '_' || head == "loop_" || head == "data_") {
                first = k + 1;
                return;
            }
        }
        const std::string op = quoted_part(line, quoted);
        if (quoted) {
            add(op);
            any = true;
        }
    }
}

}  // namespace StructureFile_Tools
