// Shared helpers of the BondValence_Tools sources (not part of the module's interface).
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "zanf/BondValence_Tools.h"

namespace BondValence_Tools::detail {

// The bond factor f = 1 + t of the module header, in single precision.
float bond_factor(float tolerance);
// -1 for a negative charge, +1 otherwise.
inline int charge_sign(float q) { return q < 0.0f ? -1 : 1; }
// Species k (1-based) as a text of 4 characters; blanks outside 1..Species_Count.
std::string species4(const BV_Atoms_Record& record, int k);
// Radius of species k; 0 outside.
float species_radius(const BV_Atoms_Record& record, int k);
// Text up to 4 characters, upper-cased and blank-padded to 4.
std::string upper4(std::string_view s);

// The expansion of an atom list to the cell used by the maps and the point energy:
// Atom_Tools::Expand_Atom_Set_To_Cell, replaceable by a test.
using Expand_Function = void (*)(const SpaceGroup_Record&, const Atom_Tools::Atom_Set&, Atom_Tools::Atom_Set&, bool);
inline Expand_Function expand_to_cell = &Atom_Tools::Expand_Atom_Set_To_Cell;

// One value of a "DENSITY_MAP" block in 14 columns, five significant digits.
std::string map_value_field(float v);

// The lowest and highest lattice translation tried along an axis for coordinate p.
std::pair<int, int> translation_window(float p, float cutoff, float reciprocal_length);

}  // namespace BondValence_Tools::detail
