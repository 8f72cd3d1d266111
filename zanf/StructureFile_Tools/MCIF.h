// StructureFile_Tools: the magnetic CIF reader. Not a general CIF parser: a fixed set of data
// names, an item's value from the rest of its line, loops ended by a blank line. Values are
// read as CIF words (Text_Tools/CifTokens.h) where one value stands for a text: quoted or bare,
// the same value.
//
// Code: zanf/StructureFile_Tools/MCIF_Scan.cpp (the call, the scan),
// MCIF_Operators.cpp (operator rows), MCIF_Complete.cpp (completion of the group),
// MCIF_Content.cpp (atoms, moments, propagation vectors, irreps).
//
// The magnetic CIF reader: scan of items and loops, operator rows, completion of the magnetic
// group, atoms, moments, propagation vectors and irreps.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "zanf/Atom_Tools.h"
#include "zanf/CellMetrics_Tools.h"
#include "zanf/SpaceGroup_Tools.h"

namespace StructureFile_Tools {

inline constexpr int MCIF_Large_Table = 384;  // operator, centring, site, aniso, moment rows
inline constexpr int MCIF_Small_Table = 30;   // constraint, type, propagation-vector, irrep rows

// The working tables of one magnetic CIF read. The row counts are the sizes of the vectors,
// except the operator rows, whose table is shared by two kinds of loop with their own counts.
struct MCIF_Scan_Record {
    std::vector<std::string> Op_Rows, Cent_Rows, Site_Rows, Aniso_Rows, Moment_Rows;
    std::vector<std::string> Constraint_Rows, Type_Rows, Kvec_Rows, Irrep_Rows;
    int Num_Symop_Rows = 0;
    int Num_Magn_Op_Rows = 0;
    std::array<float, 6> Cell_Read{};
    std::array<float, 6> Cell_Read_Std{};
    // label, type, x, y, z, U iso, occupancy, multiplicity, Wyckoff, B iso, symmform
    std::array<int, 11> Site_Col{};
    // label, U11, U22, U33, U12, U13, U23, type
    std::array<int, 8> Aniso_Col{};
    // label, x, y, z, symmform, modulus, azimuthal, polar
    std::array<int, 8> Moment_Col{};
    int Moment_Items = 0;
    // id, dimension, small dimension, direction, action, modes, presence
    std::array<int, 7> Irrep_Col{};
    bool Kvec_Quoted = false;  // the kxkykz form: each vector one value, quoted or bare
    bool Cent_Without_Moment = false;
};

// Reads a magnetic CIF into the cell (only when the file gives the length a), the group and
// the atoms (both rebuilt). Failures through Err_StructureFile / Err_StructureFile_Mess.
void Read_MCIF_Structure(std::string_view file_name, CellMetrics_Tools::Cell_Type& cell,
                         SpaceGroup_Tools::Mag_Group_Record& group, Atom_Tools::Atom_Set& atoms);

// The scan of the file lines (1-based lines[0..]) into the working tables and the group's
// items. False (with the error state set) on failure.
bool Scan_MCIF_Lines(const std::vector<std::string>& lines, MCIF_Scan_Record& scan,
                     SpaceGroup_Tools::Mag_Group_Record& group);

// Operator and centring rows into the group's operator arrays. Sets the error state on failure.
void Decode_MCIF_Operators(const MCIF_Scan_Record& scan, SpaceGroup_Tools::Mag_Group_Record& group);

// Identity first, centring and anti-centring vectors, centrosymmetry, reduced set, rebuilt
// operator list and texts. Clears the error flag after the identity is found; sets it on failure.
void Complete_MCIF_Group(SpaceGroup_Tools::Mag_Group_Record& group);

// Irreps, propagation vectors, atoms, displacements, moments, constraints, types, form factors.
// An atom's CHARGE is the one its type symbol gives ("Ni2+" 2, "O2-" -2, "Ni" none), so that
// its species stands when SCAT_SYMBOL becomes the form-factor label.
void Load_MCIF_Content(const MCIF_Scan_Record& scan, SpaceGroup_Tools::Mag_Group_Record& group,
                       Atom_Tools::Atom_Set& atoms);

namespace mcif_detail {
std::string ltrim(std::string_view s);
std::string rtrim(std::string_view s);
std::string lower(std::string_view s);
bool is_blank(std::string_view s);
bool read_int(std::string_view s, int& value);  // first word, list-directed integer
std::vector<std::string> words(std::string_view line);
}  // namespace mcif_detail

}  // namespace StructureFile_Tools
