// Molecule_Tools: rigid molecules of a crystal.
//
// The molecule and molecular-crystal records, their set-up and the module's one error state;
// the connectivity search that picks the Z-matrix reference atoms, the internal coordinates of
// one atom, the Cartesian to Z-matrix conversion, atom lists of molecules and crystals, and the
// formula and weight of atom lists, molecules and crystals; the reference atoms and the frame of
// a molecule and its conversions between Cartesian, fractional, spherical and Z-matrix
// coordinates; the readers of the molecule and free-atom blocks of keyword files and the
// listings of molecules, free atoms and molecular crystals.
//
// Per-atom arrays are 0-based vectors: atom i of a molecule is element [i-1] of each. Every
// operation works on at most as many atoms as the molecule's arrays hold.
//
// Code lives in zanf/Molecule_Tools/: Molecule_Tools.cpp (records, error state, rotation),
// Readers.cpp (block readers), Listings.cpp (listings), Connectivity.cpp, Zmatrix.cpp
// (internal coordinates, Cartesian to Z-matrix), Frames.cpp (reference atoms, Cartesian frame), Conversions.cpp (the other coordinate
// conversions) and Atom_Lists.cpp (atom lists, formula and weight). The file forms of the
// readers and the listings are declared in the interface part zanf/Molecule_Tools/Readers.h.
//
// Every conversion with an optional output molecule treats an output that is the input record
// itself as absent and converts in place (the output is meant to be a different record).
//
// Molecule and molecular-crystal records, error state, connectivity, Z-matrix, reference atoms and
// Cartesian frame (`Frames.cpp`), coordinate conversions between Cartesian, fractional, spherical
// and Z-matrix forms (`Conversions.cpp`), atom lists, formula and weight.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "zanf/Atom_Tools.h"
#include "zanf/CellMetrics_Tools.h"
#include "zanf/SpaceGroup_Tools.h"

namespace Molecule_Tools {

using Vec3 = Vector3D_Tools::Vec3;
using Mat3 = Vector3D_Tools::Mat3;
using IVec3 = std::array<int, 3>;
using Cell_Type = CellMetrics_Tools::Cell_Type;

inline constexpr std::size_t Mol_Name_Length = 80;
inline constexpr std::size_t At_Name_Length = 20;
inline constexpr std::size_t At_Symb_Length = 4;
// The atoms one molecule block may announce: as many as the program's atom lists hold.
inline constexpr int Max_Mol_Atoms = 2000;

// One molecule. A default-constructed record is the zero state of a newly declared record: its
// texts hold NUL characters, numbers are zero, flags false, no per-atom arrays. An output
// molecule emptied on entry is in that state; Make_Molecule differs from it by blank texts.
struct Molecule_Record {
    std::string MOL_NAME = std::string(Mol_Name_Length, '\0');
    int ATOM_COUNT = 0;
    bool IN_CRYSTAL = false;  // CENTRE and ORIENT place the molecule in a crystal
    bool EULER_SET = false;   // EULER holds the matrix of ORIENT
    bool CONN_VALID = false;  // CONN holds a connectivity with earlier reference atoms
    std::string ANGLE_KIND = std::string(1, '\0');  // "E" Euler angles, anything else polar angles
    std::string COORD_KIND = std::string(1, '\0');  // "C", "F", "S", "Z"; blank = not set
    std::string TLS_FLAGS = std::string(3, '\0');
    Vec3 CENTRE{};  // fractional
    Vec3 CENTRE_CODES{};
    IVec3 CENTRE_ICODES{};
    Vec3 ORIENT{};  // degrees
    Vec3 ORIENT_CODES{};
    IVec3 ORIENT_ICODES{};
    std::array<float, 6> T_TENSOR{};
    std::array<float, 6> T_CODES{};
    std::array<int, 6> T_ICODES{};
    std::array<float, 6> L_TENSOR{};
    std::array<float, 6> L_CODES{};
    std::array<int, 6> L_ICODES{};
    Mat3 S_TENSOR{};
    Mat3 S_CODES{};
    std::array<IVec3, 3> S_ICODES{};
    Mat3 EULER{};  // zero until set

    // Per-atom arrays, ATOM_COUNT entries each (or none).
    std::vector<std::string> ATNAME;  // 20 characters
    std::vector<std::string> ATSYMB;  // 4 characters, species symbol
    std::vector<int> AT_AUX1;         // atomic number
    std::vector<std::array<int, 2>> AT_AUX2;
    std::vector<Vec3> I_COOR;         // in the kind COORD_KIND names
    std::vector<Vec3> I_COOR_CODES;   // refinement codes (multipliers) of I_COOR
    std::vector<IVec3> I_COOR_ICODES;
    std::vector<float> BISO;
    std::vector<float> BISO_CODES;
    std::vector<int> BISO_ICODES;
    std::vector<float> OCC;
    std::vector<float> OCC_CODES;
    std::vector<int> OCC_ICODES;
    std::vector<int> AT_AUX3;
    std::vector<std::array<int, 10>> AT_AUX4;
    std::vector<std::array<int, 10>> AT_AUX5;
    std::vector<IVec3> CONN;  // N1, N2, N3; 0 = none

    bool operator==(const Molecule_Record&) const = default;
};

// A crystal of free atoms and molecules.
struct Mol_Crystal_Record {
    int FREE_COUNT = 0;
    int MOL_COUNT = 0;
    int AUX_INT_1 = 0;
    int AUX_INT_2 = 0;
    Cell_Type CELL_INFO;
    SpaceGroup_Tools::SpaceGroup_Record GROUP_INFO;
    std::vector<Atom_Tools::Atom_Record> FREE_ATOMS;
    std::vector<Molecule_Record> MOLECULES;
};

// ---- Error state -------------------------------------------------------------------------
// One flag and message for the whole module; the operations set them and never clear them.
inline constexpr std::size_t Err_Molec_Mess_Length = 150;
inline bool Err_Molec = false;
inline std::string Err_Molec_Mess(Err_Molec_Mess_Length, ' ');
void Clear_Mol_Error();
// Sets the flag; the message is cut or blank-padded to 150 characters.
void Set_Molecule_Error(std::string_view message);

// ---- Records -----------------------------------------------------------------------------
// The molecule emptied (blank texts, zeros, flags false, no arrays); with a count of 1 or
// more, sized for that many atoms (blank names and symbols, zeros).
void Make_Molecule(Molecule_Record& molecule, std::optional<int> atom_count = std::nullopt);
// The crystal emptied (zero cell, blank space group, no arrays); then molecule_count empty
// molecules (as Make_Molecule leaves them) and free_atom_count atoms at the Reset_Atom
// defaults, each only when its count is at least 1.
void Make_Mol_Crystal(Mol_Crystal_Record& crystal, std::optional<int> free_atom_count = std::nullopt,
                      std::optional<int> molecule_count = std::nullopt);

// Rz(a) Ry(b) Rz(c) of the three angles (degrees), in single precision; only the first
// character of the code counts: "E" first adds 90 to a and subtracts 90 from c.
void Rotation_ZYZ_Angles(std::string_view code, const Vec3& angles, Mat3& matrix);

// ---- Reference atoms and frame ------------------------------------------------------------
// Renumbers the atoms so that N_Origin, N_X_Axis and N_XY_Plane (defaults 1, 2, 3) become
// atoms 1, 2 and 3, the others keeping their order; with CONN_VALID, CONN is renumbered so
// that every reference names the same atom. Clears the error state first. A number that has
// to move an atom and lies outside the molecule is refused before anything moves.
void Fix_Reference(Molecule_Record& molecule, Molecule_Record* output = nullptr,
                   std::optional<int> N_Origin = std::nullopt, std::optional<int> N_X_Axis = std::nullopt,
                   std::optional<int> N_XY_Plane = std::nullopt);
// The Cartesian molecule in the frame of its frame atoms (renumbered to 1, 2, 3 by
// Fix_Reference): atom 1 at the origin, atom 2 on +x, atom 3 in the xy plane with y > 0.
// Axes_Matrix receives the new axes (columns) in the input frame. Fewer than three atoms, or
// coincident or collinear frame atoms, are refused with nothing written.
void Fix_Orient_Cartesian(Molecule_Record& molecule, Molecule_Record* output = nullptr,
                          std::optional<int> N_Origin = std::nullopt, std::optional<int> N_X_Axis = std::nullopt,
                          std::optional<int> N_XY_Plane = std::nullopt, Mat3* Axes_Matrix = nullptr);

// Reads the MOLE or MOLEX block whose header is at or after line first (1-based) of
// first..last into molecule (emptied first), clearing the error state on entry. first ends
// at the last line used: the last atom line or its codes line; last + 1 when the lines ran
// out; the offending line on any other failure. A header count above Max_Mol_Atoms, or above
// the lines left after the header, is refused before anything is allocated.
void Scan_Molecule_Block(std::span<const std::string> lines, int& first, int last, Molecule_Record& molecule);

// ---- Connectivity and internal coordinates -------------------------------------------------
// Bonds (Dmin <= d <= Dmax, defaults 0.6 and 3.0, never between two hydrogen atoms) and the
// reference atoms CONN of every atom of a Cartesian molecule ("C" exactly). Atoms are
// reordered once when some atom has no bonded earlier atom: atom 1, then the partners of each
// atom in turn, then the atoms bonded to nothing in their input order.
void Connectivity(Molecule_Record& molecule, std::optional<float> Dmin = std::nullopt,
                  std::optional<float> Dmax = std::nullopt);

// Places P from (distance, bond angle, torsion) with respect to A, B, C. Positive torsions
// lie on the side of (B - A) x (C - B); a torsion counts modulo 360 (270 places P where -90
// does). An undefined frame gives no NaN: a frame vector shorter than 1e-5 is taken as zero.
void Point_From_Internal_Coordinates(const Vec3& internal, Vec3& point, const Vec3& a, const Vec3& b,
                                     const Vec3& c);
// Measures (distance P-A, angle P-A-B, torsion P-A-B-C) with the sign of the placement; a
// torsion within 0.001 of -180 is given as 180, a bond angle of a zero-length vector as 0.
void Internal_Coordinates_Of_Point(Vec3& internal, const Vec3& point, const Vec3& a, const Vec3& b,
                                   const Vec3& c);

// A Cartesian molecule turned into a Z-matrix along CONN (found by Connectivity unless
// CONN_VALID is set), in place or into output (emptied to the new-record state on entry). A
// placed molecule gets the orientation of its new frame and, with a cell, its moved centre.
void Cartesian_to_Zmatrix(Molecule_Record& molecule, Molecule_Record* output = nullptr,
                          const Cell_Type* cell = nullptr, std::optional<float> Dmin = std::nullopt,
                          std::optional<float> Dmax = std::nullopt);

// ---- Conversions from fractional and spherical coordinates ----------------------------------
// Each empties a given output first and delivers only on success (into the output, else in
// place); on failure the input molecule is unchanged.
// Fractional to Cartesian: a placed molecule (IN_CRYSTAL) in its body frame, EULER^T . M .
// (x - CENTRE), building EULER when not set; any other one in the frame of its atoms 1-3.
void Fractional_to_Cartesian(Molecule_Record& molecule, const Cell_Type& cell, Molecule_Record* output = nullptr);
// Fractional to Cartesian to Z-matrix; clears the error state first.
void Fractional_to_Zmatrix(Molecule_Record& molecule, const Cell_Type& cell, Molecule_Record* output = nullptr);
// (distance, theta, phi) to (x, y, z); leaves the error state alone on success.
void Spherical_to_Cartesian(Molecule_Record& molecule, Molecule_Record* output = nullptr);
// Spherical to Cartesian to Z-matrix (the cell handed to Cartesian_to_Zmatrix); clears the
// error state first.
void Spherical_to_Zmatrix(Molecule_Record& molecule, Molecule_Record* output = nullptr, const Cell_Type* cell = nullptr);

// ---- Conversions to spherical, fractional and from Z-matrices ------------------------------
// As above: a given output is emptied first, the result delivered only on success, and none
// of them clears the error state. The chains through Cartesian coordinates (fractional to
// spherical, spherical to fractional, Z-matrix to spherical) read a flag already set on entry
// as a failure of their first step and then change nothing.
// (x, y, z) to (r, theta, phi) about the frame origin, angles in degrees.
void Cartesian_to_Spherical(Molecule_Record& molecule, Molecule_Record* output = nullptr);
// A placed molecule (IN_CRYSTAL) into the crystal: CENTRE + Orth_Cr_cel . (EULER . x),
// building EULER when not set.
void Cartesian_to_Fractional(Molecule_Record& molecule, const Cell_Type& cell, Molecule_Record* output = nullptr);
void Fractional_to_Spherical(Molecule_Record& molecule, const Cell_Type& cell, Molecule_Record* output = nullptr);
void Spherical_to_Fractional(Molecule_Record& molecule, const Cell_Type& cell, Molecule_Record* output = nullptr);
// Z-matrix to Cartesian in the molecule's own frame (atom 1 at the origin, atom 2 on +x,
// atom 3 in the xy plane); a molecule of one or two atoms places the atoms it has. An atom
// from the fourth on with a reference outside 1..ATOM_COUNT (0 included) keeps its three
// values. Reference atoms that coincide or lie on one line are refused ("... lie on one
// line"), nothing delivered. Atoms are placed by Point_From_Internal_Coordinates: a positive
// torsion puts the atom on the side of (B - A) x (C - B), the measured dihedral atom-A-B-C is
// minus the torsion, and a torsion counts modulo 360.
void Zmatrix_to_Cartesian(Molecule_Record& molecule, Molecule_Record* output = nullptr);
void Zmatrix_to_Spherical(Molecule_Record& molecule, Molecule_Record* output = nullptr);
// Z-matrix to Cartesian to fractional without testing the flag between the steps: a molecule
// without crystal information is delivered in its Cartesian form with the message of
// Cartesian_to_Fractional. Works with a flag already set.
void Zmatrix_to_Fractional(Molecule_Record& molecule, const Cell_Type& cell, Molecule_Record* output = nullptr);

// ---- Atom lists ------------------------------------------------------------------------------
// The atoms of a molecule with coordinates in the requested type (absent: "F"; else the
// first character after leading blanks; no case folding), converted on a private copy; a
// conversion that needs a cell and has none sets "You need the Cell_Type on this routine".
// On failure the list is empty. Molecule_To_Atom_Set is the same routine.
void Atom_Set_From_Molecule(const Molecule_Record& molecule, Atom_Tools::Atom_Set& atoms,
                            std::optional<std::string_view> code = std::nullopt, const Cell_Type* cell = nullptr);
void Atom_Set_From_Molecule(const Molecule_Record& molecule, Atom_Tools::Atom_Set& atoms, char code,
                            const Cell_Type* cell = nullptr);
inline void Molecule_To_Atom_Set(const Molecule_Record& molecule, Atom_Tools::Atom_Set& atoms,
                                 std::optional<std::string_view> code = std::nullopt,
                                 const Cell_Type* cell = nullptr) {
    Atom_Set_From_Molecule(molecule, atoms, code, cell);
}
inline void Molecule_To_Atom_Set(const Molecule_Record& molecule, Atom_Tools::Atom_Set& atoms, char code,
                                 const Cell_Type* cell = nullptr) {
    Atom_Set_From_Molecule(molecule, atoms, code, cell);
}
// The free atoms, then the fractional atoms of every placed molecule; stops at the first
// molecule after which the error flag stands.
void Atom_Set_From_Mol_Crystal(const Mol_Crystal_Record& crystal, Atom_Tools::Atom_Set& atoms);

// ---- Formula and weight -------------------------------------------------------------------
// The formula in element-table order ("H4C1"), cut or padded to formula's length on entry
// (an empty text has no room); the weight when asked for.
void Formula_And_Weight(const Atom_Tools::Atom_Set& atoms, std::string& formula, float* weight = nullptr);
void Formula_And_Weight(const Molecule_Record& molecule, std::string& formula, float* weight = nullptr);
void Formula_And_Weight(const Mol_Crystal_Record& crystal, std::string& formula, float* weight = nullptr);

namespace detail {
// Atoms every per-atom array of the molecule holds (ATOM_COUNT, bounded by the arrays).
int atoms_held(const Molecule_Record& molecule);
// Atom a of source into slot b of target (1-based), in every per-atom array.
void copy_atom(const Molecule_Record& source, int a, Molecule_Record& target, int b);
}  // namespace detail

}  // namespace Molecule_Tools
