// Atom_Tools: the library's atom record and atom list.
//
// One Atom_Record per atom; an Atom_Set is a count and the atoms it owns. The routines below
// make, reset, release and copy atom lists and set their equivalent U. The atom services
// (cell atom storage, magnetic atoms, expansion, listing, equivalent positions, tensor
// constraints, the binary file and peak matching) are declared at the end of this header.
//
// Texts are held trimmed and cut to their field length (given beside each field), except
// INFO, which is held blank-padded to its 80 characters. The design's 1-based ATOM array is
// a 0-based vector: atom i is ATOM[i-1]; the 1-based triples and tensors are 0-based arrays.
//
// Atom record and list, atom services.
#pragma once

#include <array>
#include <optional>
#include <span>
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
                                                  // [1]: magnetic species number (0 = none)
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

// The active atoms of the set with all their distinct images (Atom_Tools/Expand.cpp): the
// operators are the whole list with all_operators, otherwise the reduced ones (twice as many
// with the inversion at the origin). Each atom's first copy keeps its label, MULT and OCC,
// its X reduced into [0, 1); each new image (Reduce_Into_Cell, compared with Vectors_Equal at
// the Numeric_Tools tolerance) is a copy labelled label + "_" + m (m = 2, 3, ...), ACTIVE,
// MULT 1; an image that repeats a listed position adds the atom's OCC to that position's
// copy. Inactive atoms give nothing. A storage failure leaves cell_atoms empty.
void Expand_Atom_Set_To_Cell(const SpaceGroup_Tools::SpaceGroup_Record& group, const Atom_Set& atoms,
                             Atom_Set& cell_atoms, bool all_operators);

}  // namespace Atom_Tools

// ---------------------------------------------------------------------------------------
// Atoms of a cell with their neighbour lists, atoms with their positions in the conventional
// cell, and the pair texts of the distinct-distance lists (Atom_Tools/Cell.cpp).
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
    // Set by Allocate_Cell_Atoms: the extents c and k, fixed until Free_Cell_Atoms. The
    // neighbour storage and the pair lists (k x c slots) are only made by
    // Allocate_Neighbour_Storage, so that a record of many entries costs memory linear in c.
    bool allocated = false;
    int capacity = 0;
    int neighbour_capacity = 0;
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

// ---------------------------------------------------------------------------------------
// Atom services: cell atom storage and the expansion of atoms into the cell, conversions
// and peak matching (Atom_Tools/Expand.cpp), magnetic atoms (Atom_Tools/Mag.cpp), the
// listing and the site constraints of a tensor (Atom_Tools/List.cpp), the binary file
// (Atom_Tools/Binary.cpp).
namespace Atom_Tools {

// Capacity c = n x m, neighbour capacity k = max(c, nint(0.74048 x^3)), x = r / 1.1 (single
// precision). The first call on a record fixes c and k (a negative one counts as 0) and sizes
// LABELS, XYZ, CHARGES, MOMENTS, EXTRA_VALUES and NEIGHBOUR_COUNT for c entries; later calls
// keep those extents. Every call sets N_ATOMS = c, blanks the labels and zeroes the values
// (also of neighbour storage made since); PAIR_COUNT is left as it is. Nothing is reported.
void Allocate_Cell_Atoms(int n, int m, float r, Cell_Atoms_Record& record);
// Makes the neighbour storage and the pair lists for the record's extents (k slots for each
// of c entries, c x k pair entries), zeroed, when they are not made yet.
void Allocate_Neighbour_Storage(Cell_Atoms_Record& record);
// Releases every array and the extents; N_ATOMS and PAIR_COUNT keep their values.
void Free_Cell_Atoms(Cell_Atoms_Record& record);

// ---- Magnetic atoms ---------------------------------------------------------------------
inline constexpr std::size_t Mag_Label_Length = 10;
inline constexpr std::size_t Mag_Info_Length = 40;

// An atom of a magnetic structure: the fields of Atom_Record without the moment triples,
// with narrower texts, then thirteen magnetic blocks that no routine gives a meaning (held
// in their order, zero after a reset, block 8 "none").
struct Mag_Atom_Record {
    std::string LABEL;        // 10
    std::string CHEM_SYMBOL;  // 2
    std::string SCAT_SYMBOL;  // 4
    std::string WYCKOFF = ".";
    bool ACTIVE = true;
    int Z = 0;
    int MULT = 1;
    Vec3 X{}, X_STD{}, X_MULT{};
    std::array<int, 3> X_CODE{};
    float OCC = 0.0f, OCC_STD = 0.0f, OCC_MULT = 0.0f;
    int OCC_CODE = 0;
    float BISO = 0.0f, BISO_STD = 0.0f, BISO_MULT = 0.0f;
    int BISO_CODE = 0;
    std::string U_KIND = "none";
    std::string ADP_KIND = "isotr";
    std::array<float, 6> U{}, U_STD{};
    float UEQ = 0.0f;
    std::array<float, 6> U_MULT{};
    std::array<int, 6> U_CODE{};
    float CHARGE = 0.0f, MOMENT = 0.0f;
    std::array<int, 5> INDICES{};
    int N_FREE = 0;
    std::array<float, Free_Var_Count> FREE_VAR{};
    std::array<float, Free_Var_Count> FREE_VAR_MULT{};  // not touched by Reset_Mag_Atom
    std::array<int, Free_Var_Count> FREE_VAR_CODE{};    // not touched by Reset_Mag_Atom
    std::string INFO;         // 40
    int block_1 = 0;
    std::array<int, 12> block_2{};
    std::array<float, 432> block_3{};
    std::array<float, 36> block_4{};
    std::array<int, 12> block_5{};
    std::array<float, 432> block_6{};
    std::array<int, 144> block_7{};
    std::string block_8 = "none";  // 5
    std::array<float, 6> block_9{};
    std::array<float, 6> block_10{};
    float block_11 = 0.0f;
    std::array<float, 6> block_12{};
    std::array<float, 6> block_13{};
    bool operator==(const Mag_Atom_Record&) const = default;
};

struct Mag_Atom_Set {
    int N_ATOMS = 0;
    bool OPT_FLAG = false;
    int OPT_VALUE = 0;
    Vec3 AXIS{0.0f, 0.0f, 1.0f};
    std::vector<Mag_Atom_Record> MAG_ATOM;
};

// The defaults above (MULT 1, INFO blank); FREE_VAR_MULT and FREE_VAR_CODE keep their values.
void Reset_Mag_Atom(Mag_Atom_Record& atom);
// OPT_FLAG false, OPT_VALUE 0, AXIS (0, 0, 1), N_ATOMS = n, max(n, 0) reset records in place
// of the held ones; a given value sets OPT_FLAG and OPT_VALUE, a given axis AXIS. When the
// storage cannot be had N_ATOMS is 0 and no records are held.
void Make_Mag_Atom_Set(int n, Mag_Atom_Set& set, std::optional<int> value = std::nullopt,
                       std::optional<Vec3> axis = std::nullopt);
// Releases the records; N_ATOMS keeps its value.
void Free_Mag_Atom_Set(Mag_Atom_Set& set);

// ---- Atom lists as parallel arrays ------------------------------------------------------
// Atom i + 1 is labels[i], coordinates[i], charges[i], moments[i] and free_variables[i]
// (free_extent values each, at most 25 are used).
struct Atom_Arrays_Record {
    int count = 0;
    std::vector<std::string> labels;  // 20 each
    std::vector<Vec3> coordinates;
    std::vector<float> charges;
    std::vector<float> moments;
    int free_extent = 0;
    std::vector<std::vector<float>> free_variables;
};

// N_ATOMS = count; per atom LABEL, CHEM_SYMBOL (the label's first two characters), X, OCC 1,
// BISO 0, MULT 1, Z 0, the first min(free_extent, 25) FREE_VAR, CHARGE and MOMENT; other
// fields keep their values. Only as many atoms as both sides hold are written.
void Arrays_To_Atom_Set(const Atom_Arrays_Record& arrays, Atom_Set& atoms);
// count = N_ATOMS; per atom label, coordinates and the first free_extent FREE_VAR values
// (charges and moments are not written). Only as many atoms as both sides hold.
void Atom_Set_To_Arrays(const Atom_Set& atoms, Atom_Arrays_Record& arrays);

// ---- Listing ----------------------------------------------------------------------------
// One line per atom in layout kind 0 (absent), 1 or 2 (any other kind: no header and no atom
// lines), then, when some ADP_KIND is "aniso", the coefficients, their conversions and, with
// a cell, the principal axes of each ellipsoid. "  => No atoms provided!" for an empty set.
// Every line goes to the unit (6 when absent).
void Print_Atom_List(const Atom_Set& atoms, std::optional<int> kind = std::nullopt, std::optional<int> unit = std::nullopt,
                     const CellMetrics_Tools::Cell_Type* cell = nullptr);

// ---- Equivalent positions ---------------------------------------------------------------
struct Equivalent_Positions_Record {
    int Position_Count = 0;
    std::string Atom_Symbol;                   // 2
    std::vector<std::string> Position_Labels;  // 20 each
    std::vector<Vec3> Positions;               // each component in [0, 1)
};

struct Equivalent_Positions_List {
    int Atom_Count = 0;
    std::vector<Equivalent_Positions_Record> Atoms;
};

// The positions of every atom in the conventional cell (odd mode: all operators, repeats
// modulo whole translations) or the primitive cell (even mode: the reduced operators, twice
// with the inversion at the origin, repeats modulo the group's lattice), labelled label + "_"
// + n ("**" from 100 on; a label too long is cut so that the suffix stays within 20
// characters), with CHARGE and MOMENT, from entry 1 of cell_atoms on; each atom's MULT
// becomes its number of positions. The first position of an atom is its X as stored. The
// record must hold room for every position; positions beyond its arrays are not stored.
void Expand_Atoms_In_Cell(int unit, bool print, int mode, const SpaceGroup_Tools::SpaceGroup_Record& group,
                          Atom_Set& atoms, Cell_Atoms_Record& cell_atoms);
// Per atom its distinct positions in the conventional cell, reduced into [0, 1), labelled
// label + "_" + n (three digits from 100 on); an image repeats a position when the sum of
// the absolute nearest-image differences of its components is below 0.002. With a unit the
// listing with Cartesian coordinates.
void List_Equivalent_Positions(const SpaceGroup_Tools::SpaceGroup_Record& group, const CellMetrics_Tools::Cell_Type& cell,
                               const Atom_Set& atoms, Equivalent_Positions_List& list,
                               std::optional<int> unit = std::nullopt);

// ---- Site constraints of a second-rank tensor -------------------------------------------
// Ties the six components (11, 22, 33, 12, 13, 23) of a symmetric tensor on the site of
// position: values rewritten, codes shared by tied components (new codes continue from
// counter for components without one whose multiplier exceeds 0.01 in magnitude), and
// multipliers 1, -1, 0.5 or 0. The site operators are operators[0 .. order-1] (operator
// numbers, the identity first) when both are given, otherwise Site_Stabilizer's. With a
// unit the codes, the pattern with the multipliers and the test matrix are printed.
void Constrain_Site_Tensor(const Vec3& position, std::array<float, 6>& values,
                           const SpaceGroup_Tools::SpaceGroup_Record& group, int& counter, std::array<int, 6>& codes,
                           std::array<float, 6>& multipliers, std::optional<int> order = std::nullopt,
                           std::optional<std::span<const int>> operators = std::nullopt,
                           std::optional<int> unit = std::nullopt);

// ---- Binary file ------------------------------------------------------------------------
// Record 1: N_ATOMS; then one 639-byte record per atom (all fields but WYCKOFF and the
// moment block), framed as sequential unformatted records, on the open unit. failed, when
// given, is set when a write fails (the rest is not written); the program goes on.
void Write_Atom_Set_Binary(const Atom_Set& atoms, int unit, bool* failed = nullptr);
// Reads such a file from the unit's current position. ok is false on a failed or short read,
// a negative count, a record of the wrong length, or a count the file cannot hold (more than
// one record beyond those found; N_ATOMS then 0 and no atoms). A count of 0 leaves ATOM as
// it was. On a short file the atoms read keep their values, the others their defaults.
void Read_Atom_Set_Binary(Atom_Set& atoms, int unit, bool& ok);

// ---- Peaks ------------------------------------------------------------------------------
// result: the atoms matched by a peak (an image of the peak within 0.25 A of the atom,
// nearest-image difference; CHEM_SYMBOL becomes the highest such peak number, I2), then the
// other atoms, then one record per peak that no atom took: LABEL "Pk_" + n (n its position in
// result), CHEM_SYMBOL "**", X the peak, OCC its fourth value, MULT Position_Multiplicity.
void Assign_Peaks_To_Atoms(const CellMetrics_Tools::Cell_Type& cell, const Atom_Set& atoms, int peak_count,
                           std::span<const std::array<float, 4>> peaks, const SpaceGroup_Tools::SpaceGroup_Record& group,
                           Atom_Set& result);

}  // namespace Atom_Tools
