// Molecule_Tools: atom lists of molecules and molecular crystals, and the formula and weight
// of atom lists, molecules and crystals.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "base/Fields.h"
#include "base/Text.h"
#include "zanf/ElementData_Tables.h"
#include "zanf/Molecule_Tools.h"
#include "zanf/Text_Tools.h"

namespace Molecule_Tools {

namespace {

using Atom_Tools::Atom_Record;
using Atom_Tools::Atom_Set;

std::string element_symbol(std::string_view species) {
    std::string symbol;
    ElementData_Tables::Label_To_Element_Symbol(species, symbol);
    return symbol;
}

// Which conversion turns kind `from` into the requested kind `to`; needs_cell tells whether
// it needs a cell. None when the kinds agree or either kind is one the list does not know.
enum class Conversion { none, F_C, S_C, Z_C, C_F, S_F, Z_F, C_S, F_S, Z_S, C_Z, F_Z, S_Z };

// The result is named source first, so a request for 'F' from a molecule of kind 'S' gives S_F and
// sets needs_cell. Each pair with 'F' on one side needs the cell. The letters are compared as they
// stand, so a lower-case kind matches nothing and gives none.
Conversion conversion_of(char to, char from, bool& needs_cell) {
    needs_cell = false;
    const auto cell_needed = [&](Conversion c) {
        needs_cell = true;
        return c;
    };
    switch (to) {
    case 'C':
        if (from == 'F') return cell_needed(Conversion::F_C);
        if (from == 'S') return Conversion::S_C;
        if (from == 'Z') return Conversion::Z_C;
        break;
    case 'F':
        if (from == 'C') return cell_needed(Conversion::C_F);
        if (from == 'S') return cell_needed(Conversion::S_F);
        if (from == 'Z') return cell_needed(Conversion::Z_F);
        break;
    case 'S':
        if (from == 'C') return Conversion::C_S;
        if (from == 'F') return cell_needed(Conversion::F_S);
        if (from == 'Z') return Conversion::Z_S;
        break;
    case 'Z':
        if (from == 'C') return Conversion::C_Z;
        if (from == 'F') return cell_needed(Conversion::F_Z);
        if (from == 'S') return Conversion::S_Z;
        break;
    default:
        break;
    }
    return Conversion::none;
}

// Runs the conversion in place on m and reports failure only through Err_Molec. The cases that
// dereference cell are the ones conversion_of marks with needs_cell, so the caller must rule out a
// null cell for them first. C_Z and S_Z hand the pointer on as it is, null included.
void convert(Conversion c, Molecule_Record& m, const Cell_Type* cell) {
    switch (c) {
    case Conversion::none: break;
    case Conversion::F_C: Fractional_to_Cartesian(m, *cell); break;
    case Conversion::S_C: Spherical_to_Cartesian(m); break;
    case Conversion::Z_C: Zmatrix_to_Cartesian(m); break;
    case Conversion::C_F: Cartesian_to_Fractional(m, *cell); break;
    case Conversion::S_F: Spherical_to_Fractional(m, *cell); break;
    case Conversion::Z_F: Zmatrix_to_Fractional(m, *cell); break;
    case Conversion::C_S: Cartesian_to_Spherical(m); break;
    case Conversion::F_S: Fractional_to_Spherical(m, *cell); break;
    case Conversion::Z_S: Zmatrix_to_Spherical(m); break;
    case Conversion::C_Z: Cartesian_to_Zmatrix(m, nullptr, cell); break;
    case Conversion::F_Z: Fractional_to_Zmatrix(m, *cell); break;
    case Conversion::S_Z: Spherical_to_Zmatrix(m, nullptr, cell); break;
    }
}

// Unlike requested_kind, this does not skip leading blanks. The blank returned for an empty text
// matches no kind, so no conversion follows.
char kind_of(std::string_view code) { return code.empty() ? ' ' : code[0]; }

// The requested kind of a type text: its first character after leading blanks.
char requested_kind(std::string_view code) {
    const std::size_t k = code.find_first_not_of(' ');
    return k == std::string_view::npos ? ' ' : code[k];
}

}  // namespace

// Builds the list in three steps: pick the conversion, apply it to a copy, then copy atom by atom.
// The list is emptied before any check, so each early return leaves it with no atoms.
void Atom_Set_From_Molecule(const Molecule_Record& molecule, Atom_Set& atoms, char code, const Cell_Type* cell) {
    Atom_Tools::Free_Atom_Set(atoms);
    atoms.N_ATOMS = 0;
    if (molecule.ATOM_COUNT < 1 || detail::atoms_held(molecule) < 1) return;

    bool needs_cell = false;
    const Conversion c = conversion_of(code, kind_of(molecule.COORD_KIND), needs_cell);
    if (needs_cell && !cell) {
        Set_Molecule_Error("You need the Cell_Type on this routine");
        return;
    }
    // The conversions overwrite their argument and the input is const, so they work on a copy.
    Molecule_Record copy = molecule;
    // With no conversion the coordinates go into the list as they stand. That holds for equal
    // kinds and also for a request letter that conversion_of does not know.
    if (c != Conversion::none) {
        convert(c, copy, cell);
        // Err_Molec is shared state that is not cleared here, so a flag left standing by an
        // earlier call can also end this one with an empty list. Callers clear it beforehand.
        if (Err_Molec) return;
    }

    const int n = detail::atoms_held(copy);
    bool failed = false;
    Atom_Tools::Allocate_Atom_List(n, atoms, &failed);
    if (failed || static_cast<int>(atoms.ATOM.size()) < n) {
        Atom_Tools::Free_Atom_Set(atoms);
        atoms.N_ATOMS = 0;
        Set_Molecule_Error("Error in Molecule_To_Atom_Set: the atom list cannot be allocated");
        return;
    }
    for (int i = 1; i <= n; ++i) {
        const auto k = static_cast<std::size_t>(i - 1);
        Atom_Record& a = atoms.ATOM[k];
        a.LABEL = base::cut(copy.ATNAME[k], At_Name_Length);
        a.SCAT_SYMBOL = base::cut(copy.ATSYMB[k], At_Symb_Length);
        // Derived from the SCAT_SYMBOL set just above, so the two assignments must keep this
        // order.
        a.CHEM_SYMBOL = element_symbol(a.SCAT_SYMBOL);
        a.ACTIVE = true;
        a.Z = copy.AT_AUX1[k];
        a.MULT = 1;
        a.X = copy.I_COOR[k];
        // The three _STD fields are set to zero rather than read from the molecule.
        a.X_STD = {};
        a.X_MULT = copy.I_COOR_CODES[k];
        a.X_CODE = copy.I_COOR_ICODES[k];
        a.OCC = copy.OCC[k];
        a.OCC_STD = 0.0f;
        a.OCC_MULT = copy.OCC_CODES[k];
        a.OCC_CODE = copy.OCC_ICODES[k];
        a.BISO = copy.BISO[k];
        a.BISO_STD = 0.0f;
        a.BISO_MULT = copy.BISO_CODES[k];
        a.BISO_CODE = copy.BISO_ICODES[k];
    }
}

void Atom_Set_From_Molecule(const Molecule_Record& molecule, Atom_Set& atoms, std::optional<std::string_view> code,
                            const Cell_Type* cell) {
    // An absent code means fractional. A text such as " Cart" gives 'C', and a text of blanks
    // gives ' ', which leaves the coordinates unconverted. The char argument selects the overload
    // above.
    Atom_Set_From_Molecule(molecule, atoms, code ? requested_kind(*code) : 'F', cell);
}

// Puts the free atoms first, unchanged, then the atoms of each molecule marked IN_CRYSTAL,
// converted to fractional coordinates with the crystal's own cell. With 2 free atoms, a placed
// molecule of 5 and an unplaced one of 3, the list has 7 entries.
void Atom_Set_From_Mol_Crystal(const Mol_Crystal_Record& crystal, Atom_Set& atoms) {
    Atom_Tools::Free_Atom_Set(atoms);
    // Both counts are limited to what the vectors really hold, so a negative or too large count
    // cannot lead to an index outside them.
    const int n_free = std::clamp(crystal.FREE_COUNT, 0, static_cast<int>(crystal.FREE_ATOMS.size()));
    const int n_mol = std::clamp(crystal.MOL_COUNT, 0, static_cast<int>(crystal.MOLECULES.size()));
    const auto placed = [&](int m) -> int {
        const Molecule_Record& mol = crystal.MOLECULES[static_cast<std::size_t>(m - 1)];
        return mol.IN_CRYSTAL ? detail::atoms_held(mol) : 0;
    };
    int size = n_free;
    for (int m = 1; m <= n_mol; ++m) size += placed(m);
    if (size < 1) {
        atoms.N_ATOMS = 0;
        return;
    }
    Atom_Tools::Allocate_Atom_List(size, atoms);
    std::copy_n(crystal.FREE_ATOMS.begin(), n_free, atoms.ATOM.begin());
    std::size_t next = static_cast<std::size_t>(n_free);
    for (int m = 1; m <= n_mol; ++m) {
        if (placed(m) < 1) continue;
        Atom_Set part;
        Atom_Set_From_Molecule(crystal.MOLECULES[static_cast<std::size_t>(m - 1)], part, 'F', &crystal.CELL_INFO);
        // A failing molecule ends the fill here: the free atoms and earlier molecules are already
        // in the list, the later entries stay as allocated. The caller has to test Err_Molec
        // before using the list.
        if (Err_Molec) return;
        for (std::size_t k = 0; k < part.ATOM.size() && next < atoms.ATOM.size(); ++k) atoms.ATOM[next++] = part.ATOM[k];
    }
}

// ---- Formula and weight -------------------------------------------------------------------

namespace {

// The shared count of the three forms: symbols are the two-character element symbols of the
// atoms visited; nothing visited (empty input) leaves the table alone.
void formula_of(const std::vector<std::string>& symbols, bool empty_input, std::string& formula, float* weight) {
    using ElementData_Tables::CHEM_INFO;
    // The length of the caller's string on entry is the width of the result, so the caller must
    // size it before the call.
    const std::size_t length = formula.size();
    formula.assign(length, ' ');
    if (empty_input) {
        if (weight) *weight = 0.0f;
        return;
    }
    // The table is loaded here and released after the last read of CHEM_INFO; a return added in
    // between would skip the release.
    ElementData_Tables::Fill_ChemInfo_Table();
    std::vector<int> count(static_cast<std::size_t>(CHEM_INFO.size()), 0);
    bool any = false;
    for (const std::string& s : symbols) {
        // Padding to two characters keeps "C" from matching "CL": the key is "C ". The key is in
        // capitals, so only table symbols in capitals can match. A symbol without a match adds to
        // neither formula nor weight.
        const std::string key = Text_Tools::To_Upper_Case(base::pad(s, 2));
        for (int k = 1; k <= CHEM_INFO.size(); ++k)
            if (base::pad(CHEM_INFO(k).SYMBOL, 2) == key) {
                // Each atom counts as one; occupancy and multiplicity are not read.
                ++count[static_cast<std::size_t>(k - 1)];
                any = true;
                break;
            }
    }
    float sum = 0.0f;
    if (any) {
        // Elements appear in table order, not in the order of the atoms. A count of 1 is written
        // too, so one oxygen gives "O1".
        for (int k = 1; k <= CHEM_INFO.size(); ++k) {
            const int c = count[static_cast<std::size_t>(k - 1)];
            if (c == 0) continue;
            std::string s = base::pad(CHEM_INFO(k).SYMBOL, 2);
            s[1] = Text_Tools::To_Lower_Case(s.substr(1, 1))[0];
            // Left-adjusting turns "   12" into "12   ". The blanks behind it are dropped when the
            // next element trims the formula into head.
            const std::string text = base::adjustl(base::fmt_I(c, 5));
            const std::string head = formula.substr(0, static_cast<std::size_t>(base::len_trim(formula)));
            formula = base::pad(head + s.substr(0, static_cast<std::size_t>(base::len_trim(s))) + text, length);
            sum += static_cast<float>(c) * CHEM_INFO(k).ATOMIC_WEIGHT;
        }
    }
    ElementData_Tables::Free_ChemInfo_Table();
    if (weight) *weight = sum;
}

// Appends to symbols without clearing it, and limits n to the size of the list.
void chem_symbols(const std::vector<Atom_Record>& list, int n, std::vector<std::string>& symbols) {
    n = std::clamp(n, 0, static_cast<int>(list.size()));
    for (int i = 0; i < n; ++i) symbols.push_back(base::cut(list[static_cast<std::size_t>(i)].CHEM_SYMBOL, 2));
}

}  // namespace

void Formula_And_Weight(const Atom_Set& atoms, std::string& formula, float* weight) {
    std::vector<std::string> symbols;
    chem_symbols(atoms.ATOM, atoms.N_ATOMS, symbols);
    formula_of(symbols, atoms.N_ATOMS < 1, formula, weight);
}

// The symbols are derived from ATSYMB through element_symbol, while the atom list form reads the
// stored CHEM_SYMBOL.
void Formula_And_Weight(const Molecule_Record& molecule, std::string& formula, float* weight) {
    std::vector<std::string> symbols;
    const int n = detail::atoms_held(molecule);
    for (int i = 0; i < n; ++i) symbols.push_back(element_symbol(molecule.ATSYMB[static_cast<std::size_t>(i)]));
    formula_of(symbols, molecule.ATOM_COUNT < 1, formula, weight);
}

void Formula_And_Weight(const Mol_Crystal_Record& crystal, std::string& formula, float* weight) {
    std::vector<std::string> symbols;
    chem_symbols(crystal.FREE_ATOMS, crystal.FREE_COUNT, symbols);
    const int n_mol = std::clamp(crystal.MOL_COUNT, 0, static_cast<int>(crystal.MOLECULES.size()));
    // IN_CRYSTAL is not consulted, so unplaced molecules count as well and the formula can cover
    // more atoms than Atom_Set_From_Mol_Crystal lists.
    for (int m = 0; m < n_mol; ++m) {
        const Molecule_Record& mol = crystal.MOLECULES[static_cast<std::size_t>(m)];
        const int n = detail::atoms_held(mol);
        for (int i = 0; i < n; ++i) symbols.push_back(base::cut(mol.ATSYMB[static_cast<std::size_t>(i)], 2));
    }
    // The input is empty only when both counts are below 1. Molecules without atoms still pass
    // through the table and end with a blank formula and weight 0.
    formula_of(symbols, crystal.FREE_COUNT < 1 && crystal.MOL_COUNT < 1, formula, weight);
}

}  // namespace Molecule_Tools
