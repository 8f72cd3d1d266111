// Atom_Tools: the library's atom record and atom list.
//
// One Atom_Record per atom; an Atom_Set is a count and the atoms it owns. The routines below
// make, reset, release and copy atom lists and set their equivalent U; the expansion of a
// list to the cell is not built yet and writes "  > NAME is not available yet." on the
// console, changing nothing.
//
// Texts are held trimmed and cut to their field length (given beside each field), except
// INFO, which is held blank-padded to its 80 characters. The design's 1-based ATOM array is
// a 0-based vector: atom i is ATOM[i-1]; the 1-based triples and tensors are 0-based arrays.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "zanf/CellMetrics_Tools.h"
#include "zanf/SpaceGroup_Tools.h"

namespace Atom_Tools {

using Vec3 = Vector3D_Tools::Vec3;

inline constexpr std::size_t Label_Length = 20;
inline constexpr std::size_t Chem_Symbol_Length = 2;
inline constexpr std::size_t Scat_Symbol_Length = 4;
inline constexpr int Free_Var_Count = 25;
inline constexpr std::size_t Info_Length = 80;
inline constexpr std::size_t Error_Message_Length = 150;

// One atom; defaults as Reset_Atom gives them.
struct Atom_Record {
    std::string LABEL;        // 20
    std::string CHEM_SYMBOL;  // 2: "Fe", "O"
    std::string SCAT_SYMBOL;  // 4: form-factor species key
    std::string WYCKOFF = ".";  // 1
    bool ACTIVE = true;
    int Z = 0;                // atomic number
    int MULT = 0;             // site multiplicity
    Vec3 X{};                 // fractional coordinates
    Vec3 MOM_XYZ{};           // moment components
    Vec3 X_STD{};             // their standard deviations
    Vec3 MOM_XYZ_STD{};
    Vec3 X_MULT{};            // constraint multipliers
    Vec3 MOM_XYZ_MULT{};
    std::array<int, 3> X_CODE{};  // refinement codes (below 1: none)
    std::array<int, 3> MOM_XYZ_CODE{};
    float OCC = 0.0f;
    float OCC_STD = 0.0f;
    float OCC_MULT = 0.0f;
    int OCC_CODE = 0;
    float BISO = 0.0f;        // square angstrom
    float BISO_STD = 0.0f;
    float BISO_MULT = 0.0f;
    int BISO_CODE = 0;
    std::string U_KIND = "none";    // 4: "u_ij", "b_ij", "beta" or "none"
    std::string ADP_KIND = "isotr"; // 5: "isotr" or "aniso"
    std::array<float, 6> U{};       // 11, 22, 33, 12, 13, 23 in the U_KIND convention
    std::array<float, 6> U_STD{};
    float UEQ = 0.0f;
    std::array<float, 6> U_MULT{};
    std::array<int, 6> U_CODE{};
    float CHARGE = 0.0f;      // formal charge
    float MOMENT = 0.0f;      // moment magnitude
    std::array<int, 5> INDICES{};                 // [0]: species number (0 = none),
                                                  // [1]: form-factor species entry
    int N_FREE = 0;
    std::array<float, Free_Var_Count> FREE_VAR{};  // [0] occupancy factor, [1] its deviation,
                                                   // [2] effective coordination, [4] exclusion flag
    std::array<float, Free_Var_Count> FREE_VAR_MULT{};
    std::array<int, Free_Var_Count> FREE_VAR_CODE{};
    std::string INFO = std::string(Info_Length, ' ').replace(0, 4, "None");  // 80, blank-padded
    bool operator==(const Atom_Record&) const = default;
};

// An atom list: N_ATOMS atoms in ATOM (empty in a fresh set).
struct Atom_Set {
    int N_ATOMS = 0;
    std::vector<Atom_Record> ATOM;
};

// The module's error flag and 150-character message (blank-padded). No routine of the
// module sets it.
struct Error_State {
    bool Flag = false;
    std::string Message = std::string(Error_Message_Length, ' ');
};
inline Error_State Module_Error_State;

// Flag false, message blank.
void Clear_Atom_Error();

// The default record: texts blank, WYCKOFF ".", ACTIVE true, every number 0 (MULT too),
// U_KIND "none", ADP_KIND "isotr", INFO "None".
void Reset_Atom(Atom_Record& atom);

// N_ATOMS = n, then max(n, 0) fresh default atoms in place of any held ones (a negative n
// keeps N_ATOMS = n with no atoms). failed, when given, is cleared, and set (with N_ATOMS 0
// and no atoms) when the storage cannot be had. No message.
void Allocate_Atom_List(int n, Atom_Set& atoms, bool* failed = nullptr);

// Releases the atoms; N_ATOMS keeps its value, so a caller that goes on using the set zeroes
// it. Every routine of the module reads at most as many atoms as the set holds.
void Free_Atom_Set(Atom_Set& atoms);

// target becomes an independent copy of source: N_ATOMS as in source, and its first
// max(N_ATOMS, 0) atoms (as many as source holds; the others default). On a storage
// failure target is empty with N_ATOMS 0.
void Copy_Atom_Set(const Atom_Set& source, Atom_Set& target);

// UEQ of every atom (up to N_ATOMS) from its six U values as they stand, in the cell.
void Set_Atom_Ueq(const CellMetrics_Tools::Cell_Type& cell, Atom_Set& atoms);

// Not available yet (see above).
void Expand_Atom_Set_To_Cell(const SpaceGroup_Tools::SpaceGroup_Record& group, const Atom_Set& atoms,
                             Atom_Set& cell_atoms, bool all_operators);

}  // namespace Atom_Tools

// ---------------------------------------------------------------------------------------
// Atoms of a cell with their neighbour lists, atoms with their positions in the conventional
// cell, and the pair texts of the distinct-distance lists (Atom_Tools_Cell.cpp).
namespace Atom_Tools {

// The atoms of a cell, one entry per position, with per-entry neighbour storage. The
// capacity c is the number of entries held; the neighbour capacity k the number of slots per
// entry (NEIGHBOUR_ATOM[i], NEIGHBOUR_DIST[i] and NEIGHBOUR_SHIFT[i] for entry i + 1, slot
// s + 1 at [i][s]). Labels and pair texts held trimmed (20 characters).
struct Cell_Atoms_Record {
    int N_ATOMS = 0;
    std::vector<std::string> LABELS;
    std::vector<Vec3> XYZ;
    std::vector<float> CHARGES;
    std::vector<float> MOMENTS;
    std::vector<std::array<float, 10>> EXTRA_VALUES;
    std::vector<int> NEIGHBOUR_COUNT;
    std::vector<std::vector<int>> NEIGHBOUR_ATOM;
    std::vector<std::vector<float>> NEIGHBOUR_DIST;
    std::vector<std::vector<Vec3>> NEIGHBOUR_SHIFT;  // lattice translation plus centring vector
    int PAIR_COUNT = 0;
    std::vector<float> PAIR_VALUES;        // distinct distances
    std::vector<std::string> PAIR_LABELS;  // their pair texts (Label_Pair_Text)
};

// One atom of the asymmetric unit with all its positions in the conventional cell: N_POS
// positions, LABELS[j] and POS[j] for position j + 1.
struct Site_Orbit {
    int N_POS = 0;
    std::string CHEM_SYMBOL;          // 2
    std::vector<std::string> LABELS;  // 20 each
    std::vector<Vec3> POS;
};

// The atoms of a structure with their positions in the conventional cell: N_SITES sites in
// SITE (which may hold more entries than N_SITES).
struct Site_Orbit_Set {
    int N_SITES = 0;
    std::vector<Site_Orbit> SITE;
};

// False when either label has no "_"; otherwise true when the part of label1 before its
// first "_" equals the leading characters of the pair's first half (characters 1-4) and that
// of label2 those of its second half (5-8), or the same with the halves exchanged.
bool Label_Pair_Matches(std::string_view label1, std::string_view label2, std::string_view pair);
// 8 characters, blank-padded: the part of label1 before its first "_" (its first four
// characters when it has none) cut to four characters in 1-4, that of label2 in 5-8.
std::string Label_Pair_Text(std::string_view label1, std::string_view label2);

}  // namespace Atom_Tools
