// StructureFile_Tools: the atom-site loops and the Hermann-Mauguin symbol of a CIF.
#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <map>
#include <set>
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
using detail::cif_number;
using detail::line_views;
using detail::loop_fault;

namespace {

constexpr std::size_t kLabelLength = 20;

// The columns (0-based, -1 when absent) of the recognised names of a loop: CIF data names are
// the same in any case (_ATOM_SITE_LABEL is _atom_site_label).
template <std::size_t N>
std::array<int, N> columns_of(const Text_Tools::Cif_Loop& loop, const std::array<std::string_view, N>& names) {
    std::array<int, N> column;
    for (std::size_t i = 0; i < N; ++i) column[i] = loop.column(names[i]);
    return column;
}

// "?" and "." say that a value is unknown or does not apply.
bool unknown(std::string_view value) { return value == "?" || value == "."; }

// "<item> '<value>'" for a value that could not be taken.
std::string named(std::string_view item, std::string_view value) {
    return std::string(item) + " '" + std::string(value) + "'";
}

// The one line that names an atom's values that are no numbers, and what became of them.
std::string no_numbers(std::string_view who, const std::vector<std::string>& items, std::string_view then) {
    std::string text = std::string(who) + ": ";
    for (std::size_t i = 0; i < items.size(); ++i) text += (i ? ", " : "") + items[i];
    return text + (items.size() == 1 ? " is no number; " : " are no numbers; ") + std::string(then);
}

// What a displacement value (U_iso, B_iso or a U_ij) gives: a number; "." (does not apply),
// the 0 that databases write for a zero, so that a tensor whose zeros are written so stays
// whole; or no number ("?", a typo), which leaves v and e 0.
enum class Displacement { number, inapplicable, no_number };
Displacement displacement_value(std::string_view text, float& v, float& e) {
    if (cif_number(text, v, e)) return Displacement::number;
    v = e = 0.0f;
    return text == "." ? Displacement::inapplicable : Displacement::no_number;
}

// The block's loop that holds `name`, and the file line of its view 0; false when none does.
bool find_loop(Lines lines, int first, int last, std::string_view name, bool prefix, Text_Tools::Cif_Loop& loop) {
    return Text_Tools::Cif_Find_Loop(line_views(lines, first, last), name, loop, prefix);
}

}  // namespace

void Scan_Cif_Atoms(Lines lines, int& first, int last, int& n_atoms, Atom_Tools::Atom_Set& atoms,
                    std::vector<std::string>* unread) {
    enum { kLabel, kType, kX, kY, kZ, kOcc, kUiso, kBiso };
    static constexpr std::array<std::string_view, 8> kSite = {
        "_atom_site_label",    "_atom_site_type_symbol", "_atom_site_fract_x",        "_atom_site_fract_y",
        "_atom_site_fract_z",  "_atom_site_occupancy",   "_atom_site_U_iso_or_equiv", "_atom_site_B_iso_or_equiv"};
    enum { kALabel, kU11 = 2 };
    static constexpr std::array<std::string_view, 8> kAniso = {
        "_atom_site_aniso_label", "_atom_site_aniso_type_symbol", "_atom_site_aniso_U_11", "_atom_site_aniso_U_22",
        "_atom_site_aniso_U_33",  "_atom_site_aniso_U_12",        "_atom_site_aniso_U_13", "_atom_site_aniso_U_23"};

    Atom_Tools::Free_Atom_Set(atoms);
    atoms.N_ATOMS = 0;
    n_atoms = 0;
    last = static_cast<int>(std::min<long long>(last, static_cast<long long>(lines.size())));
    // The atoms of one structure: those of the range's structure block, never another block's.
    const auto [block_start, block_end] = detail::structure_lines(lines, std::max(first, 1), last);
    const int start = block_start;
    last = block_end;
    const auto say = [&](std::string text) {
        if (unread) unread->push_back(std::move(text));
    };
    // A U_iso or B_iso that is no number is said only for an atom that stays isotropic: an atom
    // given its tensor takes nothing from it. The line said, by atom, is struck when the tensor
    // comes, and the struck lines (left empty) go at the end.
    const std::size_t said_before = unread ? unread->size() : 0;
    std::vector<std::size_t> iso_said;  // by atom read: 1 + the index of its line in unread, or 0
    const auto strike_iso_lines = [&] {
        if (unread)
            unread->erase(std::remove_if(unread->begin() + static_cast<std::ptrdiff_t>(said_before), unread->end(),
                                         [](const std::string& l) { return l.empty(); }),
                          unread->end());
    };

    // The loop of the atom sites, by its label or, without one, by its x.
    Text_Tools::Cif_Loop site;
    if (!find_loop(lines, start, last, "_atom_site_label", false, site) &&
        !find_loop(lines, start, last, "_atom_site_fract_x", false, site)) {
        Set_StructureFile_Error(" Error reading atoms");
        return;
    }
    const int loop_line = start + static_cast<int>(site.first_line);
    const std::array<int, 8> col = columns_of(site, kSite);
    if (col[kX] < 0 || col[kY] < 0 || col[kZ] < 0) {
        Set_StructureFile_Error(" Error reading atoms");
        first = loop_line;
        return;
    }
    // A row is made of values whatever the line ends, so a loop whose values stop inside a row
    // has lost values somewhere before: no row of it can be trusted.
    if (const std::string fault = loop_fault(site, start); !fault.empty()) {
        Set_StructureFile_Error(" " + fault);
        first = loop_line;
        return;
    }

    const std::size_t width = site.names.size();
    std::vector<Atom_Tools::Atom_Record> read;
    // The whole label of each atom read: the record holds the label's first 20 characters, and
    // the aniso rows are matched to the atoms by the label as written.
    std::vector<std::string> whole_labels;
    std::map<std::string, std::string> cut_labels;  // each label as held, and the first whole label that gave it
    std::set<std::string> left_out;  // labels of the atoms named as left out
    for (std::size_t r = 0; r < site.rows(); ++r) {
        const auto value = [&](int c) -> const std::string& { return site.values[r * width + static_cast<std::size_t>(c)]; };
        const std::string label = col[kLabel] >= 0 ? value(col[kLabel]) : std::string();
        const std::string who = "atom " + (label.empty() ? "row " + std::to_string(r + 1) : label);
        if (col[kLabel] >= 0 && unknown(label)) {
            say("atom row " + std::to_string(r + 1) + ": " + named(kSite[kLabel], label) +
                " is no label; the atom is left out");
            continue;
        }
        Atom_Tools::Atom_Record atom;
        if (col[kLabel] >= 0) atom.LABEL = base::cut(label, kLabelLength);
        if (col[kType] >= 0 && !unknown(value(col[kType]))) {
            atom.SCAT_SYMBOL = base::cut(value(col[kType]), 4);
            atom.CHEM_SYMBOL = chemical_symbol(value(col[kType]));
        } else if (col[kLabel] >= 0) {
            atom.CHEM_SYMBOL = chemical_symbol(label);
            atom.SCAT_SYMBOL = atom.CHEM_SYMBOL;
        }
        // An atom without a position is no atom: its place is not guessed. A "." ("does not
        // apply") is the 0 that databases write so for an atom on a special position, and is
        // read as 0, said; "?" or a typo leaves the atom out.
        std::vector<std::string> no_position, inapplicable;
        for (std::size_t c = 0; c < 3; ++c) {
            const std::string& v = value(col[kX + c]);
            if (v == ".") {
                atom.X[c] = 0.0f;
                atom.X_STD[c] = 0.0f;
                inapplicable.push_back(named(kSite[kX + c], v));
            } else if (!cif_number(v, atom.X[c], atom.X_STD[c])) {
                no_position.push_back(named(kSite[kX + c], v));
            }
        }
        if (!no_position.empty()) {
            no_position.insert(no_position.end(), inapplicable.begin(), inapplicable.end());
            say(no_numbers(who, no_position, "the atom is left out"));
            left_out.insert(base::trim(label));
            continue;
        }
        if (!inapplicable.empty()) say(no_numbers(who, inapplicable, "read as 0"));
        atom.OCC = 1.0f;
        atom.OCC_STD = 0.0f;
        if (col[kOcc] >= 0 && !cif_number(value(col[kOcc]), atom.OCC, atom.OCC_STD)) {
            atom.OCC = 1.0f;
            say(no_numbers(who, {named(kSite[kOcc], value(col[kOcc]))}, "read as 1"));
        }
        // A displacement that is no number, "." and "?" included, reads as 0, said.
        float v = 0.0f, e = 0.0f;
        const int u_col = col[kUiso] >= 0 ? col[kUiso] : col[kBiso];
        std::size_t iso_line = 0;
        if (u_col >= 0 && displacement_value(value(u_col), v, e) != Displacement::number) {
            say(no_numbers(who, {named(site.names[static_cast<std::size_t>(u_col)], value(u_col))}, "read as 0"));
            if (unread) iso_line = unread->size();
        }
        iso_said.push_back(iso_line);
        if (col[kUiso] >= 0) {
            atom.UEQ = v;
            atom.BISO = v * B_Over_U;
            atom.BISO_STD = e * B_Over_U;
        } else if (col[kBiso] >= 0) {
            atom.UEQ = v / B_Over_U;
            atom.BISO = v;
            atom.BISO_STD = e;
        }
        atom.U_KIND = "u_ij";
        if (col[kLabel] >= 0) {
            // Two labels that the width makes one are said: the atoms keep their tensors, but
            // what is written of them shares the label.
            const auto [held, fresh] = cut_labels.emplace(base::trim(atom.LABEL), base::trim(label));
            if (!fresh && held->second != base::trim(label))
                say("atoms " + held->second + " and " + base::trim(label) + " are both labelled " + held->first +
                    " (a label is held in " + std::to_string(kLabelLength) + " characters)");
        }
        whole_labels.push_back(base::trim(label));
        read.push_back(std::move(atom));
    }
    int end_line = start + static_cast<int>(site.end_line);

    // The anisotropic loop, its rows matched by label to the atoms not yet anisotropic, in
    // reading order. A block is an unordered set of loops: the loop is sought in the whole
    // block of the atom sites, before them as well as after, and in no other block.
    const auto [block_first, block_last] = Cif_Block_Lines(lines, loop_line, last);
    Text_Tools::Cif_Loop aniso;
    if (find_loop(lines, block_first, block_last, "_atom_site_aniso_", true, aniso)) {
        if (const std::string fault = loop_fault(aniso, block_first); !fault.empty()) {
            strike_iso_lines();
            Set_StructureFile_Error(" " + fault);
            first = block_first + static_cast<int>(aniso.first_line);
            return;
        }
        const std::array<int, 8> a_col = columns_of(aniso, kAniso);
        const bool complete = a_col[kALabel] >= 0 && std::all_of(a_col.begin() + kU11, a_col.end(), [](int c) { return c >= 0; });
        if (complete) {
            std::unordered_map<std::string, std::deque<std::size_t>> by_label;
            for (std::size_t i = 0; i < read.size(); ++i) by_label[whole_labels[i]].push_back(i);
            const std::size_t a_width = aniso.names.size();
            for (std::size_t r = 0; r < aniso.rows(); ++r) {
                const auto value = [&](int c) -> const std::string& {
                    return aniso.values[r * a_width + static_cast<std::size_t>(c)];
                };
                const std::string label = base::trim(value(a_col[kALabel]));
                const auto hit = by_label.find(label);
                if (hit == by_label.end() || hit->second.empty()) {
                    if (unknown(label))
                        say("aniso row " + std::to_string(r + 1) + ": " + named(kAniso[kALabel], label) +
                            " is no label; skipped");
                    else if (!left_out.count(label))
                        say("aniso " + label + ": no atom of that label; skipped");
                    continue;
                }
                const std::size_t index = hit->second.front();
                Atom_Tools::Atom_Record& atom = read[index];
                hit->second.pop_front();
                // Six values or none: an atom with a U it lacks ("?" or a typo) stays isotropic;
                // a "." is the tensor's 0.
                std::array<float, 6> u{}, u_std{};
                std::vector<std::string> bad, inapplicable;
                for (std::size_t c = 0; c < 6; ++c) {
                    const std::string& text = value(a_col[kU11 + c]);
                    switch (displacement_value(text, u[c], u_std[c])) {
                        case Displacement::number: break;
                        case Displacement::inapplicable: inapplicable.push_back(named(kAniso[kU11 + c], text)); break;
                        case Displacement::no_number: bad.push_back(named(kAniso[kU11 + c], text)); break;
                    }
                }
                if (!bad.empty()) {
                    bad.insert(bad.end(), inapplicable.begin(), inapplicable.end());
                    say(no_numbers("aniso " + label, bad, "the atom stays isotropic"));
                    continue;
                }
                if (!inapplicable.empty()) say(no_numbers("aniso " + label, inapplicable, "read as 0"));
                if (unread && iso_said[index] > 0) (*unread)[iso_said[index] - 1].clear();
                atom.U = u;
                atom.U_STD = u_std;
                atom.ADP_KIND = "aniso";
                atom.BISO = 0.0f;
                atom.BISO_STD = 0.0f;
            }
        }
        end_line = std::max(end_line, block_first + static_cast<int>(aniso.end_line));
    }

    strike_iso_lines();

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
    first = std::min(end_line, std::max(last, start));
}

void Scan_Cif_HM_Symbol(Lines lines, int& first, int last, std::string& symbol, bool* found, bool* hexagonal,
                        std::string* value) {
    symbol.clear();
    if (found) *found = false;
    if (hexagonal) *hexagonal = false;
    if (value) value->clear();
    const int start = first;
    std::string text;
    int item_line = 0;
    // The value as the one item rule reads it: a symbol is taken only quoted or as a text field.
    bool quoted = false;
    const std::initializer_list<std::string_view> kNames = {"_symmetry_space_group_name_H-M",
                                                                       "_space_group_name_H-M_alt"};
    for (const std::string_view item : kNames) {
        const int at = detail::item_word(lines, start, last, item, text, &quoted, nullptr, kNames);
        if (at == 0) continue;
        item_line = at;
        if (!text.empty()) break;
    }
    if (item_line == 0) return;
    if (found) *found = true;
    first = item_line;
    if (!quoted) return;
    std::string s = Text_Tools::Cif_Text_On_One_Line(text);
    if (value) *value = base::strip(s);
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
