// StructureFile_Tools: the CIF single-item readers.
#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "base/Text.h"
#include "zanf/StructureFile_Tools.h"
#include "zanf/StructureFile_Tools/Search.h"
#include "zanf/Text_Tools.h"
#include "zanf/Text_Tools/CifTokens.h"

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

// One value of CIF text: a word of the shared CIF word reader, its line, or a text field (";"
// lines; its text is not kept, no reader here needs it). Comments are no values.
struct Cif_Value {
    Text_Tools::Cif_Word word;
    int line = 0;  // 1-based line where the value begins

    // Reserved words and data names are compared without regard to case.
    bool is_word(std::string_view lower_word) const {
        if (word.quoted || word.text.size() != lower_word.size()) return false;
        for (std::size_t i = 0; i < lower_word.size(); ++i)
            if (base::lower(word.text[i]) != lower_word[i]) return false;
        return true;
    }
    bool is_data_name() const { return !word.quoted && !word.text.empty() && word.text[0] == '_'; }
    bool ends_values() const { return Text_Tools::Cif_Word_Ends_Loop(word); }
};

// The values of lines from..to (1-based), one at a time, in their order: a file's long loops
// are passed over without being held. A quote never closed ends its line's values.
class Cif_Values {
public:
    Cif_Values(Lines lines, int from, int to) : lines_(lines), k_(from), to_(to) {}

    bool next(Cif_Value& v) {
        while (w_ >= words_.size()) {
            if (k_ > to_) return false;
            const std::string_view line = lines_[static_cast<std::size_t>(k_ - 1)];
            line_ = k_++;
            w_ = 0;
            words_.clear();
            if (line.starts_with(';')) {
                // A text field runs to the next line that begins with ";".
                while (k_ <= to_ && !lines_[static_cast<std::size_t>(k_ - 1)].starts_with(';')) ++k_;
                ++k_;
                v = {{std::string_view(), true}, line_};
                return true;
            }
            Text_Tools::Cif_Line_Words(line, words_);
        }
        v = {words_[w_++], line_};
        return true;
    }

private:
    Lines lines_;
    int k_, to_;
    int line_ = 0;  // the line of the words held
    std::vector<Text_Tools::Cif_Word> words_;
    std::size_t w_ = 0;
};

// True when a line between lines a and b (1-based, a < b) is blank.
bool blank_between(Lines lines, int a, int b) {
    for (int k = a + 1; k < b; ++k)
        if (base::is_blank(lines[static_cast<std::size_t>(k - 1)])) return true;
    return false;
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
    const int end = static_cast<int>(std::min<long long>(last, static_cast<long long>(lines.size())));
    // The rank of a data name: 2 for the old item, which wins wherever it stands, 1 for the new.
    const auto rank_of = [](const Cif_Value& v) {
        if (v.is_word("_symmetry_equiv_pos_as_xyz")) return 2;
        if (v.is_word("_space_group_symop_operation_xyz")) return 1;
        return 0;
    };
    int found = 0;  // the rank of the operators kept in ops
    // The list being read: its rank (0 for none), its item's line and its operators.
    int reading = 0, item_line = 0, count = 0;
    std::vector<std::string> read;
    const auto add = [&](const Cif_Value& v) {
        ++count;
        // "?" and "." stand for no value.
        if (!v.word.quoted && (v.word.text == "?" || v.word.text == ".")) return;
        if (read.size() < ops.size()) read.emplace_back(v.word.text);
    };
    const auto keep = [&] {
        if (reading > found) {
            found = reading;
            first = item_line;
            n_ops = static_cast<int>(read.size());
            std::copy(read.begin(), read.end(), ops.begin());
        }
        reading = 0;
        read.clear();
        count = 0;
    };

    enum class State { Outside, Header, Rows, Item } state = State::Outside;
    // In a loop: its columns, the column of the operators (-1 when none) and the values read.
    int columns = 0, column = -1;
    long long values = 0;
    int previous_line = 0;
    Cif_Values stream(lines, std::max(first, 1), end);
    Cif_Value v;
    while (found < 2 && stream.next(v)) {
        if (state == State::Header) {
            if (v.is_data_name()) {
                if (const int r = rank_of(v); r > found && column < 0) {
                    column = columns;
                    reading = r;
                    item_line = v.line;
                }
                ++columns;
                continue;
            }
            state = State::Rows;
            values = 0;
        }
        if (v.ends_values()) {
            keep();
            state = State::Outside;
            column = -1;
            if (v.is_word("loop_")) {
                state = State::Header;
                columns = 0;
            } else if (const int r = rank_of(v); r > found) {
                // The item outside a loop: the values after it are its operators.
                state = State::Item;
                reading = r;
                item_line = previous_line = v.line;
            }
            continue;
        }
        if (state == State::Rows) {
            if (column >= 0 && values % columns == column) add(v);
            ++values;
        } else if (state == State::Item) {
            // Files that list the operators under the bare item end the list with a blank line.
            if (count > 0 && blank_between(lines, previous_line, v.line)) {
                keep();
                state = State::Outside;
                continue;
            }
            add(v);
            previous_line = v.line;
        }
    }
    keep();
}

}  // namespace StructureFile_Tools
