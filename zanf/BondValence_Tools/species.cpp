// The species of a bond-valence atom record, their radii, the links from atoms to species,
// and the pair tables of d0, b and reference built for those species.
#include <algorithm>
#include <string>
#include <vector>

#include "base/Round.h"
#include "base/Text.h"
#include "zanf/BondValence_Tables.h"
#include "zanf/BondValence_Tools.h"
#include "zanf/BondValence_Tools/Internal.h"
#include "zanf/ElementData_Tables.h"
#include "zanf/Numeric_Tools.h"
#include "zanf/Text_Tools.h"

namespace BondValence_Tools {
namespace {

using detail::species4;

// Takes the smaller of the declared count and the stored length, so loops over the result stay
// inside ATOM. With Num_Atoms 5 and three stored atoms it gives 3.
int atom_count(const BV_Atoms_Record& record) {
    return std::min(record.Num_Atoms, static_cast<int>(record.ATOM.size()));
}

// The upper-case element symbol of an atom, blanks removed.
std::string element_of(const Atom_Record& atom) {
    return Text_Tools::Remove_Blanks(Text_Tools::To_Upper_Case(atom.CHEM_SYMBOL));
}

// Element and signed valence of a species symbol ("FE+3" -> "FE", 3; "O-2 " -> "O", -2): the
// text before the first "+" (else the first "-") and the sign with the digits after it.
void split_species(const std::string& symbol, std::string& element, int& valence) {
    const std::string s = base::trim(symbol);
    std::size_t at = s.find('+');
    if (at == std::string::npos) at = s.find('-');
    // find gives npos when the symbol has no sign; std::min turns that into the full length, so
    // "FE" yields the element "FE" and the valence 0.
    element = s.substr(0, std::min(at, s.size()));
    valence = 0;
    if (at == std::string::npos) return;
    int digits = 0;
    // Reading stops at the first character that is not a digit, so a sign with nothing after it
    // gives valence 0.
    for (std::size_t k = at + 1; k < s.size() && s[k] >= '0' && s[k] <= '9'; ++k) digits = digits * 10 + (s[k] - '0');
    valence = s[at] == '-' ? -digits : digits;
}

// Repeats are dropped here, which lets the list sizes serve later as the counts of distinct
// species.
void add_unique(std::vector<std::string>& list, const std::string& symbol) {
    if (std::find(list.begin(), list.end(), symbol) == list.end()) list.push_back(symbol);
}

}  // namespace

void Clear_BV_Error() { Clear_Error(); }

// Works in a fixed order: occupancy factors, species lists, radii, then the link from each atom to
// its species. An error return in the charge loop comes after FREE_VAR and N_Atoms_UCell have been
// rewritten but before any species field is touched, so the species data of an earlier call stays
// in the record.
void Set_BV_Species(BV_Atoms_Record& record, std::optional<int> group_multiplicity, std::optional<float> tolerance,
                    bool radius_switch, std::optional<bool> species_table_flag) {
    const int n = atom_count(record);
    if (record.Num_Atoms == 0) return;
    if (tolerance) record.Tolerance = *tolerance;

    // Occupancy factors: with the group multiplicity every site is scaled so that atom 1
    // counts as fully occupied.
    float sum = 0.0f;
    if (group_multiplicity && n > 0) {
        const float g = static_cast<float>(*group_multiplicity);
        const float m1 = static_cast<float>(record.ATOM[0].MULT);
        const float o1 = record.ATOM[0].OCC;
        for (int i = 0; i < n; ++i) {
            Atom_Record& a = record.ATOM[static_cast<std::size_t>(i)];
            const float mi = static_cast<float>(a.MULT);
            // Algebraically f is m1 / (mi * o1), as g cancels. With g = 8 and a first atom of
            // multiplicity 4 and occupancy 0.5, f is 2 * (1 / 1) = 2 and its factor becomes 1. A
            // second atom of multiplicity 8 and occupancy 1 gets f = 1, and the sum is 4 + 8 = 12.
            const float f = (g / mi) * (1.0f / (o1 * g / m1));
            a.FREE_VAR[0] = a.OCC * f;
            a.FREE_VAR[1] = a.OCC_STD * f;
            sum += a.FREE_VAR[0] * mi;
        }
    } else {
        for (int i = 0; i < n; ++i) {
            Atom_Record& a = record.ATOM[static_cast<std::size_t>(i)];
            a.FREE_VAR[0] = a.OCC;
            a.FREE_VAR[1] = a.OCC_STD;
            sum += static_cast<float>(a.MULT) * a.OCC;
        }
    }
    record.N_Atoms_UCell = sum;

    if (species_table_flag && !BondValence_Tables::Species_Table.allocated()) BondValence_Tables::Fill_Species_Table();

    // Every atom is listed and checked: the species lists have no fixed capacity, so no atom
    // is left without a species number.
    std::vector<std::string> cations, anions;
    for (int i = 0; i < n; ++i) {
        const Atom_Record& a = record.ATOM[static_cast<std::size_t>(i)];
        // The charge is used as an integer here and again in the linking loop at the end. Both
        // places must round alike, or an atom would not match the species made from it.
        const int q = base::nint(a.CHARGE);
        if (q == 0) {
            set_error(" The Atom " + base::pad(base::cut(a.LABEL, 20), 20) + "has not charge");
            return;
        }
        // The symbol has room for one digit only: "FE+12" cut to four characters would read "FE+1"
        // and merge with another species.
        if (q <= -10 || q >= 10) {
            set_error(" The Atom " + base::pad(base::cut(a.LABEL, 20), 20) + "has a charge of 10 or more");
            return;
        }
        std::string sign_digit(1, q < 0 ? '-' : '+');
        sign_digit.append(std::to_string(q < 0 ? -q : q));
        // Four characters hold a two-letter element, the sign and the digit. A one-letter element
        // is padded at the end, so oxygen of charge -2 becomes "O-2 ".
        const std::string symbol = base::pad(base::cut(element_of(a) + sign_digit, 4), 4);
        add_unique(q < 0 ? anions : cations, symbol);
    }

    // The two lists are sorted separately and joined afterwards, so species 1 to Cation_Count are
    // cations and the anions follow. Set_BV_Table relies on this split when it computes its pair
    // indices.
    Numeric_Tools::Sort_Text_Array(cations);
    Numeric_Tools::Sort_Text_Array(anions);
    record.Cation_Count = static_cast<int>(cations.size());
    record.Anion_Count = static_cast<int>(anions.size());
    record.Species_Count = record.Cation_Count + record.Anion_Count;

    record.Species_Symbol = cations;
    record.Species_Symbol.insert(record.Species_Symbol.end(), anions.begin(), anions.end());
    record.Species_Radius.assign(static_cast<std::size_t>(record.Species_Count), 0.0f);

    const bool table_true = species_table_flag.value_or(false);
    for (int c = 0; c < record.Cation_Count; ++c) {
        std::string element;
        int v = 0;
        split_species(record.Species_Symbol[static_cast<std::size_t>(c)], element, v);
        float r = 0.0f;
        if (!radius_switch) {
            ElementData_Tables::Lookup_Ionic_Radius(element, v, r);
        } else if (!table_true) {
            ElementData_Tables::Lookup_Covalent_Radius(element, r);
        } else {
            Lookup_Species_Radius(record.Species_Symbol[static_cast<std::size_t>(c)], r);
        }
        // A cation radius that is still 0 or nearly so after the lookup is replaced by 0.8, so no
        // cation keeps a radius below 0.01.
        if (r < 0.01f) r = 0.8f;
        record.Species_Radius[static_cast<std::size_t>(c)] = r;
    }
    for (int a = record.Cation_Count; a < record.Species_Count; ++a) {
        const std::string& symbol = record.Species_Symbol[static_cast<std::size_t>(a)];
        std::string element;
        int v = 0;
        split_species(symbol, element, v);
        float r = 0.0f;
        const int column = BondValence_Tables::anion_column(symbol);
        if (column == 0) {
            // Not a listed anion: its ionic radius at its valence, else its covalent radius.
            ElementData_Tables::Lookup_Ionic_Radius(element, v, r);
            // r starts at 0, so if the ionic lookup leaves it unset this test passes and the
            // covalent radius is tried.
            if (r < 0.01f) ElementData_Tables::Lookup_Covalent_Radius(element, r);
        } else if (!radius_switch) {
            r = BondValence_Tables::anion_radius(column);
        } else if (species_table_flag) {
            Lookup_Species_Radius(symbol, r);
        } else {
            ElementData_Tables::Lookup_Covalent_Radius(element, r);
        }
        record.Species_Radius[static_cast<std::size_t>(a)] = r;
    }

    for (int i = 0; i < n; ++i) {
        Atom_Record& atom = record.ATOM[static_cast<std::size_t>(i)];
        const std::string element = element_of(atom);
        const int q = base::nint(atom.CHARGE);
        for (int k = 1; k <= record.Species_Count; ++k) {
            std::string e;
            int v = 0;
            split_species(record.Species_Symbol[static_cast<std::size_t>(k - 1)], e, v);
            if (element == e && q == v) {
                // Species numbers count from 1, hence the k - 1 when the symbol is read. The match
                // needs both element and valence, so FE+2 and FE+3 atoms get different numbers.
                atom.INDICES[0] = k;
                break;
            }
        }
    }
}

// For each cation, one row of parameters is looked up and its columns are copied to the pairs with
// every anion of the record. Set_BV_Species must have run first, since the species symbols and
// counts come from it.
void Set_BV_Table(const BV_Atoms_Record& record, std::optional<int> pair_count,
                  std::optional<std::span<const std::string>> pair_lines, bool soft) {
    if (record.Species_Count == 0) {
        set_error(" The number of different species is zero, tables cannot be set");
        return;
    }
    // The pair tables are sized by the species count, so every index used below, at most
    // Cation_Count + Anion_Count, fits.
    BondValence_Tables::rebuild_bv_pair_tables(record.Species_Count);
    BondValence_Tables::Fill_BV_Param_Table();
    if (soft) BondValence_Tables::Fill_SoftBV_Param_Table();
    const bool user_lines = pair_count.has_value() && pair_lines.has_value();

    for (int c = 1; c <= record.Cation_Count; ++c) {
        const std::string cation = species4(record, c);
        const std::string key = base::trim(cation);
        const float* d0 = nullptr;
        const float* b0 = nullptr;
        const int* ref = nullptr;
        if (soft) {
            // The soft table has priority. A cation absent from it leaves d0 null and falls
            // through to the general table, so one run can mix both sources.
            if (const int row = BondValence_Tables::SoftBV_Param_Table.find(key); row > 0) {
                const auto* r = BondValence_Tables::SoftBV_Param_Table.row(row);
                d0 = r->R0.data();
                b0 = r->B.data();
                ref = r->Ref.data();
            }
        }
        if (d0 == nullptr) {
            if (const int row = BondValence_Tables::BV_Param_Table.find(key); row > 0) {
                const auto* r = BondValence_Tables::BV_Param_Table.row(row);
                d0 = r->d0.data();
                b0 = r->B0.data();
                ref = r->Ref.data();
            }
        }
        if (d0 != nullptr) {
            for (int j = 1; j <= record.Anion_Count; ++j) {
                // Anion j has the species number Cation_Count + j: with 2 cations, the first anion
                // is species 3.
                const int a = record.Cation_Count + j;
                const std::string anion = species4(record, a);
                const int k = BondValence_Tables::anion_column(base::trim(anion));
                if (k == 0) {
                    set_error(" Anion not found on the internal list: " + anion);
                    return;
                }
                const auto col = static_cast<std::size_t>(k - 1);
                // Each value is stored under both index orders, so a reader need not know which of
                // the two species is the cation.
                Pair_D0.set(c, a, d0[col]);
                Pair_D0.set(a, c, d0[col]);
                Pair_B0.set(c, a, b0[col]);
                Pair_B0.set(a, c, b0[col]);
                Pair_Reference.set(c, a, ref[col]);
                Pair_Reference.set(a, c, ref[col]);
            }
            continue;
        }
        // Reached when no table has a row for this cation. The user's lines are then the last
        // source, and they count only if both the number and the lines were passed.
        if (!user_lines) {
            set_error(" Cation not found on the internal list: " + cation);
            return;
        }
        const bool flagged_before = Module_Error_State.Flag;
        Apply_User_BV_Pairs(record, *pair_count, *pair_lines);
        // Only a flag newly raised during this call ends the set-up; one that stood before it does
        // not.
        if (Module_Error_State.Flag && !flagged_before) return;
    }

    // d0, b0 and ref point into the rows of these tables, so the tables may be released only after
    // the loop has finished.
    BondValence_Tables::Free_BV_Param_Table();
    if (soft) BondValence_Tables::Free_SoftBV_Param_Table();
}

}  // namespace BondValence_Tools
