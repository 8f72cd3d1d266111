// StructureFile_Tools: the atom-site loops and the Hermann-Mauguin symbol of a CIF.
#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/Text.h"
#include "zanf/StructureFile_Tools.h"
#include "zanf/StructureFile_Tools/Search.h"
#include "zanf/Text_Tools.h"
#include "zanf/Text_Tools/CifTokens.h"

namespace StructureFile_Tools {

using detail::chemical_symbol;
using detail::find_item;
using detail::line_text;
using detail::quoted_part;

namespace {

constexpr std::size_t kLabelLength = 20;

// A loop header: the column (1-based, 0 when absent) of each recognised item.
struct Header {
    std::array<int, 8> column{};
    int first_data = 0;  // the line after the header; beyond last when the header runs out
    int items = 0;       // the item lines of the header
    // The highest column the data rows are read from.
    int highest() const { return *std::max_element(column.begin(), column.end()); }
};

// Reads a header from line `from`: each line that begins (case as written) with one of the
// names counts as the next column and records it; a line beginning with one of the other
// prefixes counts as a column that is not used; any other line ends the header.
Header read_header(Lines lines, int from, int last, const std::array<std::string_view, 8>& names,
                   std::initializer_list<std::string_view> others) {
    Header h;
    int columns = 0;
    int k = from;
    for (; k <= last; ++k) {
        const std::string_view line = line_text(lines, k);
        int which = -1;
        for (std::size_t i = 0; i < names.size() && which < 0; ++i)
            if (base::starts_with(line, names[i])) which = static_cast<int>(i);
        bool other = false;
        if (which < 0)
            for (const std::string_view p : others) other = other || base::starts_with(line, p);
        if (which < 0 && !other) break;
        ++columns;
        if (which >= 0) h.column[static_cast<std::size_t>(which)] = columns;
    }
    h.first_data = k;
    h.items = columns;
    return h;
}

// Word `column` (1-based) of the row read as v or v(e); a word that is not a number gives 0.
void value_of(const std::vector<std::string>& words, int column, float& value, float& esd) {
    std::array<float, 1> v{}, e{};
    int count = 0;
    Text_Tools::Read_Values_With_Esd(words[static_cast<std::size_t>(column - 1)], v, e, count);
    value = count >= 1 ? v[0] : 0.0f;
    esd = count >= 1 ? e[0] : 0.0f;
}

// Splits a data row into its words as CIF reads them: a quoted value (in ' or ") is one word,
// and a quote inside it that is not followed by a blank belongs to it; a "#" that opens a
// word starts a comment. Every word is kept.
void split_row(std::string_view line, std::vector<std::string>& words, int& count) {
    thread_local std::vector<Text_Tools::Cif_Word> split;
    Text_Tools::Cif_Line_Words(line, split);
    if (words.size() < split.size()) words.resize(split.size());
    for (std::size_t k = 0; k < split.size(); ++k) words[k].assign(split[k].text);
    count = static_cast<int>(split.size());
}

// The line ends the rows of a loop: an empty line, an item, another loop or another block.
// Such a line is no row, and never a row cut short.
bool ends_rows(std::string_view line) {
    return line.empty() || line[0] == '_' || base::starts_with(base::to_lower(base::cut(line, 5)), "loop_") ||
           base::starts_with(base::to_lower(base::cut(line, 5)), "data_");
}

// "<kind> <label>: n of m values", the label being the row's word in the label column (its
// first word when the column is past the row or absent).
std::string short_row(std::string_view kind, const std::vector<std::string>& words, int count, int label_column,
                      int items) {
    const int at = label_column >= 1 && label_column <= count ? label_column : 1;
    const std::string label = count >= 1 ? words[static_cast<std::size_t>(at - 1)] : std::string();
    return std::string(kind) + " " + label + ": " + std::to_string(count) + " of " + std::to_string(items) + " values";
}

}  // namespace

void Scan_Cif_Atoms(Lines lines, int& first, int last, int& n_atoms, Atom_Tools::Atom_Set& atoms,
                    std::vector<std::string>* skipped) {
    enum { kLabel, kType, kX, kY, kZ, kOcc, kUiso, kBiso };
    static constexpr std::array<std::string_view, 8> kSite = {
        "_atom_site_label",    "_atom_site_type_symbol", "_atom_site_fract_x",        "_atom_site_fract_y",
        "_atom_site_fract_z",  "_atom_site_occupancy",   "_atom_site_U_iso_or_equiv", "_atom_site_B_iso_or_equiv"};
    enum { kALabel, kAType, kU11 };
    static constexpr std::array<std::string_view, 8> kAniso = {
        "_atom_site_aniso_label", "_atom_site_aniso_type_symbol", "_atom_site_aniso_U_11", "_atom_site_aniso_U_22",
        "_atom_site_aniso_U_33",  "_atom_site_aniso_U_12",        "_atom_site_aniso_U_13", "_atom_site_aniso_U_23"};

    Atom_Tools::Free_Atom_Set(atoms);
    atoms.N_ATOMS = 0;
    n_atoms = 0;
    last = static_cast<int>(std::min<long long>(last, static_cast<long long>(lines.size())));
    const int start = first;

    std::string rest;
    const int label_line = find_item(lines, first, last, "_atom_site_label", rest);
    if (label_line != 0) first = label_line;
    // The loop's header begins after the nearest "loop_" line at or before the item's line.
    int header_from = first;
    for (int k = first; k >= std::max(start, 1); --k) {
        if (line_text(lines, k) == "loop_") {
            header_from = k + 1;
            break;
        }
    }
    const Header site = read_header(lines, header_from, last, kSite, {"_atom_site_", "_oxford_atom_site_"});
    if (site.column[kX] == 0 || site.column[kY] == 0 || site.column[kZ] == 0) {
        Set_StructureFile_Error(" Error reading atoms");
        first = header_from;
        return;
    }

    // A row shorter than the highest column used ends the data: no word comes from another row.
    const int needed = site.highest();
    std::vector<Atom_Tools::Atom_Record> read;
    std::vector<std::string> words;
    int count = 0;
    int end_site = site.first_data;
    for (int k = site.first_data; k <= last; ++k) {
        const std::string_view line = line_text(lines, k);
        if (!line.empty() && (line[0] == '#' || line[0] == '?')) continue;
        if (ends_rows(line)) break;
        split_row(line, words, count);
        if (count < needed) {
            if (skipped) skipped->push_back(short_row("atom", words, count, site.column[kLabel], site.items));
            end_site = k;
            break;
        }
        const auto word = [&](int column) -> const std::string& { return words[static_cast<std::size_t>(column - 1)]; };
        Atom_Tools::Atom_Record atom;
        if (site.column[kLabel] > 0) atom.LABEL = base::cut(word(site.column[kLabel]), kLabelLength);
        if (site.column[kType] > 0) {
            atom.SCAT_SYMBOL = base::cut(word(site.column[kType]), 4);
            atom.CHEM_SYMBOL = chemical_symbol(word(site.column[kType]));
        } else if (site.column[kLabel] > 0) {
            atom.CHEM_SYMBOL = chemical_symbol(word(site.column[kLabel]));
            atom.SCAT_SYMBOL = atom.CHEM_SYMBOL;
        }
        for (int c = 0; c < 3; ++c)
            value_of(words, site.column[static_cast<std::size_t>(kX + c)], atom.X[static_cast<std::size_t>(c)],
                     atom.X_STD[static_cast<std::size_t>(c)]);
        if (site.column[kOcc] > 0) {
            value_of(words, site.column[kOcc], atom.OCC, atom.OCC_STD);
        } else {
            atom.OCC = 1.0f;
            atom.OCC_STD = 0.0f;
        }
        float v = 0.0f, e = 0.0f;
        if (site.column[kUiso] > 0) {
            value_of(words, site.column[kUiso], v, e);
            atom.UEQ = v;
            atom.BISO = v * B_Over_U;
            atom.BISO_STD = e * B_Over_U;
        } else if (site.column[kBiso] > 0) {
            value_of(words, site.column[kBiso], v, e);
            atom.UEQ = v / B_Over_U;
            atom.BISO = v;
            atom.BISO_STD = e;
        }
        atom.U_KIND = "u_ij";
        read.push_back(std::move(atom));
    }

    // The anisotropic loop, its rows matched by label to the atoms not yet anisotropic, in
    // reading order. A block is an unordered set of loops: the loop is sought in the whole
    // block of the atom sites, before them as well as after, and in no other block.
    int end_aniso = 0;
    const auto [block_first, block_last] = Cif_Block_Lines(lines, label_line != 0 ? label_line : header_from, last);
    const int aniso_line = find_item(lines, block_first, block_last, "_atom_site_aniso_", rest);
    if (aniso_line != 0) {
        const Header aniso = read_header(lines, aniso_line, block_last, kAniso, {"_atom_site_aniso"});
        bool complete = aniso.column[kALabel] > 0;
        for (int c = 0; c < 6; ++c) complete = complete && aniso.column[static_cast<std::size_t>(kU11 + c)] > 0;
        if (complete) {
            std::unordered_map<std::string, std::deque<std::size_t>> by_label;
            for (std::size_t i = 0; i < read.size(); ++i) by_label[base::trim(read[i].LABEL)].push_back(i);
            const int needed_aniso = aniso.highest();
            end_aniso = aniso.first_data;
            for (int k = aniso.first_data; k <= block_last; ++k) {
                const std::string_view line = line_text(lines, k);
                if (!line.empty() && (line[0] == '#' || line[0] == '?')) continue;
                if (ends_rows(line)) break;
                split_row(line, words, count);
                if (count < needed_aniso) {
                    if (skipped) skipped->push_back(short_row("aniso", words, count, aniso.column[kALabel], aniso.items));
                    end_aniso = k;
                    break;
                }
                const std::string label =
                    base::trim(base::cut(words[static_cast<std::size_t>(aniso.column[kALabel] - 1)], kLabelLength));
                const auto hit = by_label.find(label);
                if (hit == by_label.end() || hit->second.empty()) continue;
                Atom_Tools::Atom_Record& atom = read[hit->second.front()];
                hit->second.pop_front();
                for (int c = 0; c < 6; ++c)
                    value_of(words, aniso.column[static_cast<std::size_t>(kU11 + c)],
                             atom.U[static_cast<std::size_t>(c)], atom.U_STD[static_cast<std::size_t>(c)]);
                atom.ADP_KIND = "aniso";
                atom.BISO = 0.0f;
                atom.BISO_STD = 0.0f;
            }
        }
    }

    // Occupancies relative to the largest; a fully occupied atom first.
    float largest = 0.0f;
    for (const auto& a : read) largest = std::max(largest, a.OCC);
    if (largest > 0.0f)
        for (auto& a : read) a.OCC /= largest;
    for (std::size_t i = 0; i < read.size(); ++i) {
        if (std::abs(read[i].OCC - 1.0f) < 1.0e-4f) {
            if (i != 0) std::swap(read[0], read[i]);
            break;
        }
    }

    n_atoms = static_cast<int>(read.size());
    atoms.N_ATOMS = n_atoms;
    atoms.ATOM = std::move(read);
    first = std::max(end_site, end_aniso);
}

void Scan_Cif_HM_Symbol(Lines lines, int& first, int last, std::string& symbol, bool* found, bool* hexagonal) {
    symbol.clear();
    if (found) *found = false;
    if (hexagonal) *hexagonal = false;
    const int start = first;
    std::string text;
    std::string value;
    int item_line = 0;
    for (const std::string_view item : {"_symmetry_space_group_name_H-M", "_space_group_name_H-M_alt"}) {
        const int at = find_item(lines, start, last, item, value);
        if (at == 0) continue;
        item_line = at;
        if (!base::is_blank(value)) {
            text = value;
            break;
        }
    }
    if (item_line == 0) return;
    if (found) *found = true;
    first = item_line;
    // Both items blank: the value stands on the line after the item found.
    if (base::is_blank(text) && item_line + 1 <= last) text = std::string(line_text(lines, item_line + 1));

    const std::string_view t = base::trim_view(text);
    if (t == "?" || t == "#") return;
    bool quoted = false;
    std::string s = quoted_part(t, quoted);
    if (!quoted) return;
    const int two = base::index(s, ":2");
    if (two > 0) s = s.substr(0, static_cast<std::size_t>(two - 1));
    s = base::trim(s);

    const int n = base::len_trim(s);
    if (n == 0) return;
    const char L = base::upper(s[static_cast<std::size_t>(n - 1)]);
    const char P = n >= 2 ? base::upper(s[static_cast<std::size_t>(n - 2)]) : ' ';
    const auto cut_to = [&](int k) { return base::trim(base::substr(s, 1, k)); };
    if (L == '1') {
        if (P == 'Z' || P == 'S') {
            s = cut_to(n - 2) + ":1";
        } else {
            const int one = base::index(s, ":1");
            if (one > 0) s = cut_to(one - 1) + ":1";
        }
    } else if (L == 'S' || L == 'Z') {
        if (P == 'H' && hexagonal) *hexagonal = true;
        if (P == 'H') s = cut_to(n - 2);
        else if (P == 'R') s = cut_to(n - 2) + ":R";
        else s = base::trim(base::substr(s, 1, n - 1));
    } else if (L == 'R') {
        if (P == 'H' && hexagonal) *hexagonal = true;
        s = P == 'H' ? cut_to(n - 2) : cut_to(n - 2) + ":R";
    } else if (L == 'H') {
        if (hexagonal) *hexagonal = true;
        s = P == ':' ? cut_to(n - 2) : cut_to(n - 1);
    }
    symbol = s;
}

}  // namespace StructureFile_Tools
