// The built-in bond table of the viewer file and the element presence set that guards it.
#include <algorithm>

#include "src/IO_console.h"
#include "src/create_CFL/fst.h"

namespace CREATE_FST {

// Turns the set of elements found in a model into the viewer file's bond rows. The caller first
// records the species of its atoms in a PresenceSet, then append_bond_lines walks the bond table
// and writes a row only where both elements were recorded. The symbol list links the two: a
// symbol's position in it is its flag's position in the set and the number stored for each bond
// row. Positions are looked up when the program runs, so the order of the symbols is free, but
// every symbol used in a bond row must stand in this list.
const std::array<std::string_view, NB_PRESENCE_SYMBOLS> PRESENCE_SYMBOLS = {
    "AL", "AU", "B",  "BA", "BR", "C",  "CA", "CD", "CE", "CL", "CO", "CR", "CS", "CU", "F",  "FE", "H",
    "HF", "HG", "I",  "IN", "IR", "K",  "LI", "MO", "MG", "MN", "N",  "NA", "ND", "NI", "O",  "P",  "PD",
    "PT", "RE", "RU", "S",  "SB", "SE", "SI", "SN", "SR", "TI", "U",  "V",  "Y",  "YB", "ZN", "ZR"};

// Bond-search limits per element pair, in the order the viewer reads them. The limit texts
// are kept as written ("2." and "2.0" both occur); HG-I and I-HG stand with their own limits.
// clang-format off
const std::array<BondEntry, NB_BOND_ENTRIES> BOND_TABLE = {{
    {"C", "C", "1.7", false},
    {"C", "B", "1.7", false},
    {"C", "BR", "2.", false},
    {"C", "F", "2.", false},
    {"C", "N", "1.7", false},
    {"C", "O", "1.7", false},
    {"C", "P", "2.", false},
    {"C", "S", "2.", false},
    {"C", "SE", "2.", false},
    {"C", "H", "1.4", true},
    {"B", "B", "2.", false},
    {"B", "F", "2.", false},
    {"B", "N", "2.", false},
    {"B", "O", "2.", false},
    {"N", "N", "1.7", false},
    {"N", "O", "1.7", false},
    {"N", "H", "1.4", true},
    {"AL", "C", "2.6", false},
    {"AL", "O", "2.6", false},
    {"AL", "P", "2.6", false},
    {"AL", "S", "2.6", false},
    {"AL", "SE", "2.6", false},
    {"AU", "C", "2.6", false},
    {"AU", "CL", "2.6", false},
    {"AU", "I", "2.6", false},
    {"AU", "O", "2.6", false},
    {"AU", "S", "2.6", false},
    {"AU", "SE", "2.6", false},
    {"BA", "N", "2.9", false},
    {"BA", "O", "2.9", false},
    {"CA", "N", "2.9", false},
    {"CA", "O", "2.9", false},
    {"CD", "O", "2.9", false},
    {"CD", "CL", "2.9", false},
    {"CE", "N", "2.9", false},
    {"CE", "O", "2.9", false},
    {"CL", "O", "2.0", false},
    {"CO", "C", "2.6", false},
    {"CO", "CL", "2.6", false},
    {"CO", "F", "2.6", false},
    {"CO", "N", "2.6", false},
    {"CO", "O", "2.6", false},
    {"CO", "P", "2.6", false},
    {"CO", "SE", "2.6", false},
    {"CR", "C", "2.6", false},
    {"CR", "CL", "2.6", false},
    {"CR", "N", "2.6", false},
    {"CR", "O", "2.6", false},
    {"CR", "P", "2.6", false},
    {"CR", "SE", "2.6", false},
    {"CU", "C", "2.6", false},
    {"CU", "CL", "2.6", false},
    {"CU", "F", "2.6", false},
    {"CU", "N", "2.6", false},
    {"CU", "O", "2.6", false},
    {"CU", "P", "2.6", false},
    {"CU", "SE", "2.6", false},
    {"CS", "N", "2.9", false},
    {"CS", "O", "2.9", false},
    {"FE", "C", "2.6", false},
    {"FE", "CL", "2.6", false},
    {"FE", "N", "2.6", false},
    {"FE", "O", "2.6", false},
    {"FE", "P", "2.6", false},
    {"FE", "SE", "2.6", false},
    {"HF", "CL", "2.9", false},
    {"HF", "N", "2.9", false},
    {"HF", "O", "2.9", false},
    {"HF", "P", "2.6", false},
    {"HF", "S", "2.6", false},
    {"HF", "SE", "2.6", false},
    {"HG", "HG", "3.0", false},
    {"HG", "SB", "3.0", false},
    {"HG", "I", "3.5", false},
    {"I", "I", "2.6", false},
    {"I", "C", "2.6", false},
    {"I", "HG", "3.4", false},
    {"I", "SB", "3.4", false},
    {"IN", "C", "2.6", false},
    {"IN", "CL", "2.6", false},
    {"IN", "O", "2.6", false},
    {"IN", "P", "2.6", false},
    {"IN", "S", "2.6", false},
    {"IN", "SE", "2.6", false},
    {"IR", "C", "2.6", false},
    {"IR", "CL", "2.6", false},
    {"IR", "O", "2.6", false},
    {"IR", "P", "2.6", false},
    {"IR", "S", "2.6", false},
    {"IR", "SE", "2.6", false},
    {"K", "C", "2.9", false},
    {"K", "N", "2.9", false},
    {"K", "O", "2.9", false},
    {"LI", "N", "2.5", false},
    {"LI", "O", "2.5", false},
    {"MG", "C", "2.6", false},
    {"MG", "CL", "2.6", false},
    {"MG", "O", "2.6", false},
    {"MG", "P", "2.6", false},
    {"MG", "S", "2.6", false},
    {"MG", "SE", "2.6", false},
    {"MN", "C", "2.6", false},
    {"MN", "CL", "2.6", false},
    {"MN", "O", "2.6", false},
    {"MN", "P", "2.6", false},
    {"MN", "S", "2.6", false},
    {"MN", "SE", "2.6", false},
    {"MO", "C", "2.6", false},
    {"MO", "CL", "2.6", false},
    {"MO", "F", "2.6", false},
    {"MO", "N", "2.6", false},
    {"MO", "O", "2.6", false},
    {"MO", "P", "2.6", false},
    {"MO", "SE", "2.6", false},
    {"NA", "C", "2.6", false},
    {"NA", "CL", "2.6", false},
    {"NA", "O", "2.6", false},
    {"NA", "P", "2.6", false},
    {"NA", "S", "2.6", false},
    {"NA", "SE", "2.6", false},
    {"ND", "CL", "2.9", false},
    {"ND", "N", "2.9", false},
    {"ND", "O", "2.9", false},
    {"ND", "P", "2.6", false},
    {"ND", "S", "2.6", false},
    {"ND", "SE", "2.6", false},
    {"NI", "C", "2.6", false},
    {"NI", "CL", "2.6", false},
    {"NI", "F", "2.6", false},
    {"NI", "N", "2.6", false},
    {"NI", "O", "2.6", false},
    {"NI", "P", "2.6", false},
    {"NI", "S", "2.6", false},
    {"NI", "SE", "2.6", false},
    {"O", "H", "1.4", true},
    {"P", "F", "2.0", false},
    {"P", "O", "2.0", false},
    {"PD", "C", "2.6", false},
    {"PD", "CL", "2.6", false},
    {"PD", "N", "2.6", false},
    {"PD", "P", "2.6", false},
    {"PD", "S", "2.6", false},
    {"PD", "SE", "2.6", false},
    {"PT", "C", "2.6", false},
    {"PT", "CL", "2.6", false},
    {"PT", "N", "2.6", false},
    {"PT", "O", "2.6", false},
    {"PT", "P", "2.6", false},
    {"PT", "S", "2.6", false},
    {"PT", "SE", "2.6", false},
    {"RE", "C", "2.6", false},
    {"RE", "CL", "2.6", false},
    {"RE", "N", "2.6", false},
    {"RE", "O", "2.6", false},
    {"RE", "P", "2.6", false},
    {"RE", "S", "2.6", false},
    {"RE", "SE", "2.6", false},
    {"RU", "C", "2.6", false},
    {"RU", "CL", "2.6", false},
    {"RU", "N", "2.6", false},
    {"RU", "O", "2.6", false},
    {"RU", "P", "2.6", false},
    {"RU", "S", "2.6", false},
    {"RU", "SE", "2.6", false},
    {"S", "F", "2.0", false},
    {"S", "O", "2.0", false},
    {"SB", "SB", "3.0", false},
    {"SE", "O", "2.0", false},
    {"SI", "SI", "2.4", false},
    {"SI", "C", "2.", false},
    {"SI", "H", "2.", true},
    {"SI", "N", "2.4", false},
    {"SI", "O", "2.4", false},
    {"SN", "C", "2.", false},
    {"SN", "CL", "2.", false},
    {"SN", "F", "2.", false},
    {"SN", "N", "2.", false},
    {"SN", "O", "2.", false},
    {"SN", "S", "2.", false},
    {"SN", "SE", "2.", false},
    {"SR", "N", "2.9", false},
    {"SR", "O", "2.9", false},
    {"SR", "CL", "2.9", false},
    {"TI", "N", "2.6", false},
    {"TI", "O", "2.6", false},
    {"TI", "CL", "2.6", false},
    {"U", "O", "2.9", false},
    {"V", "O", "2.9", false},
    {"Y", "CL", "2.9", false},
    {"Y", "N", "2.9", false},
    {"Y", "O", "2.9", false},
    {"Y", "P", "2.6", false},
    {"Y", "S", "2.6", false},
    {"Y", "SE", "2.6", false},
    {"YB", "CL", "2.9", false},
    {"YB", "N", "2.9", false},
    {"YB", "O", "2.9", false},
    {"YB", "P", "2.6", false},
    {"YB", "S", "2.6", false},
    {"YB", "SE", "2.6", false},
    {"ZN", "CL", "2.6", false},
    {"ZN", "N", "2.6", false},
    {"ZN", "O", "2.6", false},
    {"ZN", "P", "2.6", false},
    {"ZN", "S", "2.6", false},
    {"ZN", "SE", "2.6", false},
    {"ZR", "CL", "2.9", false},
    {"ZR", "N", "2.9", false},
    {"ZR", "O", "2.9", false},
    {"ZR", "P", "2.6", false},
    {"ZR", "S", "2.6", false},
    {"ZR", "SE", "2.6", false},
}};
// clang-format on

namespace {

// Linear search for an exact, case-sensitive match: "FE" finds its own entry and not "F", while
// "Fe" or a blank text gives -1. Callers must test for -1 before using the result as an array
// position.
int symbol_index(std::string_view symbol) {
    const auto it = std::find(PRESENCE_SYMBOLS.begin(), PRESENCE_SYMBOLS.end(), symbol);
    return it == PRESENCE_SYMBOLS.end() ? -1 : static_cast<int>(it - PRESENCE_SYMBOLS.begin());
}

// Fills with blanks up to a total length of n, counted from the start of the line and not from the
// last field. A text already that long is left as it is, never cut.
void pad_to(std::string& s, std::size_t n) {
    if (s.size() < n) s.append(n - s.size(), ' ');
}

}  // namespace

// Recording the same species again changes nothing, so the caller can pass every atom in turn
// without removing duplicates.
void PresenceSet::record(std::string_view upper_species) {
    const int i = symbol_index(upper_species);
    // A species outside the list, such as "D", is dropped silently: it sets no flag and so brings
    // no bond row.
    if (i >= 0) flags_[static_cast<std::size_t>(i)] = true;
}

bool PresenceSet::has(std::string_view symbol) const {
    const int i = symbol_index(symbol);
    // The test on i must come first, since -1 turned into an unsigned position would read far
    // outside the flags.
    return i >= 0 && flags_[static_cast<std::size_t>(i)];
}

// Counts distinct listed elements, not atoms: three C atoms and one O atom give 2.
int PresenceSet::count() const { return static_cast<int>(std::count(flags_.begin(), flags_.end(), true)); }

// Builds the row by column position. For C and BR with limit "2.", "CONN C" is padded to 9
// characters, "BR" brings it to 11, padding to 13, "0.   " ends at 18, and the limit with its
// blanks ends at 22.
std::string bond_text(const BondEntry& entry) {
    std::string s = "CONN ";
    s += entry.first;
    pad_to(s, 9);
    s += entry.second;
    // With SN first, every later field starts one column earlier: SN and CL reach 11 characters,
    // are padded to 12, and the row ends at 21.
    pad_to(s, entry.first == "SN" ? 12 : 13);
    s += "0.   ";
    // The limit's width is measured from where it starts, so "2." and "1.7" both fill four columns
    // in either layout, and at least one blank parts them from the radius text added next.
    const std::size_t at = s.size();
    s += entry.limit;
    pad_to(s, at + 4);
    return s;
}

// Call it after all atoms are recorded and after SET_RADIUS_TEXTS, because the rows take the
// presence flags and radius texts as they stand at that moment.
void append_bond_lines(FileLines& out, const PresenceSet& present, bool no_h) {
    // The flags are looked up once per run, not once per entry.
    std::array<bool, NB_PRESENCE_SYMBOLS> flag{};
    for (std::size_t i = 0; i < NB_PRESENCE_SYMBOLS; ++i) flag[i] = present.has(PRESENCE_SYMBOLS[i]);
    // The symbol positions of each bond row depend only on the two constant tables, so they are
    // worked out on the first call and kept for later ones. The presence flags above differ from
    // model to model and are rebuilt each time.
    static const std::array<std::array<int, 2>, NB_BOND_ENTRIES> index = [] {
        std::array<std::array<int, 2>, NB_BOND_ENTRIES> r{};
        for (std::size_t k = 0; k < NB_BOND_ENTRIES; ++k)
            r[k] = {symbol_index(BOND_TABLE[k].first), symbol_index(BOND_TABLE[k].second)};
        return r;
    }();
    for (std::size_t k = 0; k < NB_BOND_ENTRIES; ++k) {
        const BondEntry& e = BOND_TABLE[k];
        // A row such as C-C names one element twice and needs only that one flag. The positions
        // are used without a test for -1, which holds only while every bond symbol is in
        // PRESENCE_SYMBOLS and the table has exactly NB_BOND_ENTRIES rows.
        if (!flag[static_cast<std::size_t>(index[k][0])] || !flag[static_cast<std::size_t>(index[k][1])]) continue;
        // This test is needed beside the flags: CREATE_FST_FILE records H even when its atom lines
        // are left out, so the H flag can be set while no hydrogen is drawn.
        if (e.hydrogen && no_h) continue;
        // With the polyhedron option RADIUS_BOND is "RADIUS 0.0" while RADIUS_BOND_H stays at 0.5,
        // so only the hydrogen rows keep a visible thickness.
        out.add(bond_text(e) + (e.hydrogen ? RADIUS_BOND_H : RADIUS_BOND));
    }
}

}  // namespace CREATE_FST
