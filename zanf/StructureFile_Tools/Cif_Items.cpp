// StructureFile_Tools: the CIF single-item readers.
#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/Text.h"
#include "zanf/SpaceGroup_Tools/Op_Text_Fault.h"
#include "zanf/StructureFile_Tools.h"
#include "zanf/StructureFile_Tools/Search.h"
#include "zanf/Text_Tools.h"
#include "zanf/Text_Tools/CifTokens.h"

namespace StructureFile_Tools {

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
    const int at = detail::item_word(lines, first, last, name, rest);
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
bool one_number(Lines lines, int& first, int last, std::string_view name, float& value, int& integer,
                std::initializer_list<std::string_view> item_names = {}) {
    std::string rest;
    const int at = detail::item_word(lines, first, last, name, rest, nullptr, nullptr, item_names);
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

bool is_placeholder(std::string_view text) {
    const std::string_view t = base::trim_view(text);
    return t == "?" || t == "#" || t == "; ?";
}

// The values of a data name given outside a loop, up to the next data name, reserved word or
// text field, or, once one is read, a blank line (files that list the operators under the
// bare item so end the list). The name is found as the scan reads it (detail::scan_of: outside
// text fields, quoted values and comments, in the range's structure block); its line (1-based)
// in item_line; false when there is none.
bool bare_item_values(Lines lines, int from, int to, std::string_view name, std::vector<std::string>& values,
                      std::vector<int>& value_lines, int& item_line) {
    std::unique_ptr<detail::Range_Scan> own;
    int offset = 1;
    const Text_Tools::Cif_Scan& scan = detail::scan_of(lines, from, to, own, offset);
    if (to < from) return false;
    const std::size_t k = scan.find_for_structure(name, static_cast<std::size_t>(from - offset),
                                                  static_cast<std::size_t>(to - offset));
    if (k == Text_Tools::Cif_Scan::none) return false;
    const Text_Tools::Cif_Scan_Name& found = scan.names()[k];
    item_line = offset + static_cast<int>(found.line);
    std::vector<Text_Tools::Cif_Word> words;
    const std::string_view first_line = lines[static_cast<std::size_t>(item_line - 1)];
    Text_Tools::Cif_Line_Words(first_line.substr(found.column + found.name.size()), words);
    std::size_t w = 0;
    for (int j = item_line; j <= to; ++j) {
        if (j > item_line) {
            const std::string_view next = lines[static_cast<std::size_t>(j - 1)];
            if (Text_Tools::Cif_Text_Field_Delimiter(next)) return true;
            if (base::is_blank(next)) {
                if (!values.empty()) return true;
                continue;
            }
            Text_Tools::Cif_Line_Words(next, words);
            w = 0;
        }
        for (; w < words.size(); ++w) {
            if (Text_Tools::Cif_Word_Ends_Loop(words[w])) return true;
            values.emplace_back(words[w].text);
            value_lines.push_back(j);
        }
    }
    return true;
}

}  // namespace

std::string Cif_Cell_Record(int parameter) {
    return parameter >= 0 && parameter < 6 ? std::string(Cif_Cell_Items[static_cast<std::size_t>(parameter)])
                                           : std::string("the cell angles");
}

void Scan_Cif_Cell(Lines lines, int& first, int last, std::array<float, 6>& cell, std::array<float, 6>* esd,
                   std::array<bool, 6>* given, std::array<std::string, 6>* unread) {
    cell = {1.0f, 1.0f, 1.0f, 90.0f, 90.0f, 90.0f};
    std::array<float, 6> sd{};
    std::array<bool, 6> got{};
    const int start = first;
    int gamma_line = start;
    std::array<std::string, 6> no_number;
    for (std::size_t i = 0; i < Cif_Cell_Items.size(); ++i) {
        // The value on the item's line or a later one, quoted or in a text field, as every
        // item's.
        std::string value;
        bool quoted = false;
        const int at = detail::item_word(lines, start, last, Cif_Cell_Items[i], value, &quoted);
        if (at == 0) continue;
        if (i == 5) gamma_line = at;
        if (value.empty() && !quoted) continue;
        float v = 0.0f, e = 0.0f;
        if (detail::cif_number(value, v, e)) {
            cell[i] = v;
            sd[i] = e;
            got[i] = true;
        } else {
            no_number[i] = value;
        }
    }
    if (esd) *esd = sd;
    if (given) *given = got;
    if (unread) *unread = no_number;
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

void Scan_Cif_IT_Number(Lines lines, int& first, int last, int& number) {
    number = 0;
    float v = 0.0f;
    int n = 0;
    const std::initializer_list<std::string_view> kNames = {"_space_group_IT_number", "_symmetry_Int_Tables_number"};
    for (const std::string_view name : kNames) {
        int from = first;
        if (one_number(lines, from, last, name, v, n, kNames)) {
            first = from;
            number = n;
            return;
        }
    }
}

void Scan_Cif_Title(Lines lines, int& first, int last, std::string& title) {
    title.clear();
    // The value as the one item rule reads it: without its quotes (a quote of the other kind, or
    // one not followed by a blank, is the title's); of a text field, its first line.
    std::string text;
    bool quoted = false;
    Text_Tools::Cif_Item item;
    const int at = detail::item_word(lines, first, last, "_publ_section_title", text, &quoted, &item);
    if (at == 0) return;
    first = at;
    if (item.text_field) text = base::strip(std::string_view(text).substr(0, text.find('\n')));
    if (text == "?" || (!quoted && is_placeholder(text))) return;
    title = std::move(text);
}

void Scan_Cif_Chemical_Name(Lines lines, int& first, int last, std::string& name) {
    name.clear();
    std::string text;
    // The value as the one item rule reads it: on its line or a later one, quoted or a text field.
    bool quoted = false;
    for (const std::string_view item : {"_chemical_name_common", "_chemical_name_systematic"}) {
        if (const int at = detail::item_word(lines, first, last, item, text, &quoted); at != 0) first = at;
        if (!base::is_blank(text)) break;
    }
    if (!quoted && is_placeholder(text)) return;
    name = Text_Tools::Cif_Text_On_One_Line(text);
}

void Scan_Cif_Hall(Lines lines, int& first, int last, std::string& hall) {
    hall.clear();
    const int start = first;
    std::string text;
    const std::initializer_list<std::string_view> kNames = {"_symmetry_space_group_name_Hall",
                                                                       "_space_group_name_Hall"};
    for (const std::string_view item : kNames) {
        // The value as the one item rule reads it: a symbol is taken only quoted or as a text field.
        bool quoted = false;
        const int at = detail::item_word(lines, start, last, item, text, &quoted, nullptr, kNames);
        if (at == 0) continue;
        first = at;
        const std::string inner = Text_Tools::Cif_Text_On_One_Line(text);
        if (quoted && !inner.empty() && inner != "?") {
            hall = inner;
            return;
        }
    }
}

void Scan_Cif_Formula(Lines lines, int& first, int last, int& n_species, std::span<std::string> species,
                      std::span<float> counts) {
    n_species = 0;
    for (std::string& s : species) s.clear();
    for (float& c : counts) c = 0.0f;
    // The formula as the one item rule reads it, quoted (either kind: 'Na Cl' and "Na Cl" are one
    // value) or a text field, whose lines are read whole.
    std::string text;
    bool quoted = false;
    const int at = detail::item_word(lines, first, last, "_chemical_formula_sum", text, &quoted);
    if (at == 0) return;
    first = at;
    const std::string formula = Text_Tools::Cif_Text_On_One_Line(text);
    if (base::char_at(formula, 1) == '?' || !quoted) return;
    std::array<std::string, 15> words;
    int count = 0;
    Text_Tools::Split_Words(formula, words, count);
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

void Scan_Cif_Symops(Lines lines, int& first, int last, int& n_ops, std::span<std::string> ops, std::string* fault) {
    n_ops = 0;
    for (std::string& op : ops) op.clear();
    if (fault) fault->clear();
    const int bound = static_cast<int>(std::min<long long>(last, static_cast<long long>(lines.size())));
    if (bound < std::max(first, 1)) return;
    // The operators of one structure: those of the range's structure block, else of a block that
    // gives to it (a global one without a structure), under the old name or the new (the old one
    // wins in a block, in a loop or not); never another structure's.
    std::unique_ptr<detail::Range_Scan> own;
    int offset = 1;
    const Text_Tools::Cif_Scan& scan = detail::scan_of(lines, std::max(first, 1), bound, own, offset);
    const std::size_t from = static_cast<std::size_t>(std::max(first, 1) - offset);
    const std::size_t to = static_cast<std::size_t>(bound - offset);
    static constexpr std::string_view kOld = "_symmetry_equiv_pos_as_xyz", kNew = "_space_group_symop_operation_xyz";
    const std::size_t k = scan.find_for_structure({kOld, kNew}, from, to);
    if (k == Text_Tools::Cif_Scan::none) return;
    const std::string_view name = base::iequal_trim(scan.names()[k].name, kOld) ? kOld : kNew;
    std::vector<std::string> values;
    std::vector<int> value_lines;
    int item_line = 0;
    Text_Tools::Cif_Loop loop;
    if (scan.loop_for_structure({name}, loop, false, false, from, to)) {
        if (fault) *fault = detail::loop_fault(loop, offset);
        if (fault && !fault->empty()) return;
        const std::size_t width = loop.names.size();
        const std::size_t column = static_cast<std::size_t>(loop.column(name));
        item_line = offset + static_cast<int>(column < loop.name_lines.size() ? loop.name_lines[column] : loop.first_line);
        for (std::size_t r = 0; r < loop.rows(); ++r) {
            values.push_back(loop.values[r * width + column]);
            value_lines.push_back(offset + static_cast<int>(loop.value_lines[r * width + column]));
        }
    } else {
        const Text_Tools::Cif_Scan_Block& block = scan.blocks()[scan.names()[k].block];
        const int begin = std::max(first, block.opened ? offset + static_cast<int>(block.line) : 1);
        const int end = std::min(bound, offset + static_cast<int>(block.end_line) - 1);
        if (!bare_item_values(lines, begin, end, name, values, value_lines, item_line)) return;
    }
    first = item_line;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < values.size(); ++i) {
        // "?" and "." stand for no value.
        if (values[i] == "?" || values[i] == ".") continue;
        if (fault) {
            if (const std::string why = SpaceGroup_Tools::SymOp_Text_Fault(values[i]); !why.empty()) {
                *fault = "the operator '" + values[i] + "' of " + std::string(name) + " at line " +
                         std::to_string(value_lines[i]) + " can not be read: " + why;
                for (std::string& op : ops) op.clear();
                n_ops = 0;
                return;
            }
        }
        if (kept < ops.size()) ops[kept++] = values[i];
    }
    n_ops = static_cast<int>(kept);
}

}  // namespace StructureFile_Tools
