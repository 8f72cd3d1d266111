// Atom_Tools: the library's atom record and atom list.
//
// Only the fields that the geometry and bond-valence routines read or write are held so far;
// the rest of the record, and the routines that make, reset, copy and expand atom lists, come
// with the atom module itself. Until then those routines write "  > NAME is not available
// yet." on the console and change nothing.
//
// Texts are held trimmed and cut to their field length (given beside each field). The
// design's 1-based ATOM array is a 0-based vector: atom i is ATOM[i-1].
#pragma once

#include <array>
#include <string>
#include <vector>

#include "zanf/SpaceGroup_Tools.h"

namespace Atom_Tools {

using Vec3 = Vector3D_Tools::Vec3;

inline constexpr std::size_t Label_Length = 20;
inline constexpr std::size_t Chem_Symbol_Length = 2;
inline constexpr std::size_t Scat_Symbol_Length = 4;
inline constexpr int Free_Var_Count = 25;

// One atom.
struct Atom_Record {
    std::string LABEL;        // 20
    std::string CHEM_SYMBOL;  // 2
    std::string SCAT_SYMBOL;  // 4
    bool ACTIVE = true;
    int MULT = 0;             // site multiplicity
    Vec3 X{};                 // fractional coordinates
    Vec3 X_STD{};             // their standard deviations
    float OCC = 0.0f;
    float OCC_STD = 0.0f;
    float BISO = 0.0f;
    float CHARGE = 0.0f;      // electrons
    std::array<int, 5> INDICES{};                 // [0]: species number (0 = none)
    std::array<float, Free_Var_Count> FREE_VAR{};  // [0] occupancy factor, [1] its deviation,
                                                   // [2] effective coordination, [4] exclusion flag
};

// An atom list: N_ATOMS atoms in ATOM (empty in a fresh set).
struct Atom_Set {
    int N_ATOMS = 0;
    std::vector<Atom_Record> ATOM;
};

// Not available yet (see above).
void Allocate_Atom_List(int n, Atom_Set& atoms, bool* failed = nullptr);
void Free_Atom_Set(Atom_Set& atoms);
void Reset_Atom(Atom_Record& atom);
void Expand_Atom_Set_To_Cell(const SpaceGroup_Tools::SpaceGroup_Record& group, const Atom_Set& atoms,
                             Atom_Set& cell_atoms, bool all_operators);

}  // namespace Atom_Tools
