// Molecule_Tools: rigid molecules of a crystal.
//
// Holds so far the records the structure-file readers fill (a crystal of free atoms and
// molecules, one molecule's placement), the ZYZ rotation of a molecule's orientation and the
// module's error state. The MOLE block reader is a stand-in until the molecule readers are
// built: it reports that it is not available.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "zanf/Atom_Tools.h"
#include "zanf/CellMetrics_Tools.h"
#include "zanf/SpaceGroup_Tools.h"

namespace Molecule_Tools {

using Vec3 = Vector3D_Tools::Vec3;
using Mat3 = Vector3D_Tools::Mat3;

// One molecule: its placement in the crystal. The per-atom arrays come with the molecule
// readers.
struct Molecule_Record {
    std::string Rot_Type = "E";  // 1: angle-type code ("E" Euler, "D" the frame angles)
    Vec3 XCentre{};              // centre, fractional
    Vec3 Orient{};               // orientation angles, degrees
    Mat3 EULER{};
    bool In_Xtal = false;        // placed in a crystal
    bool Is_EulerMat = false;    // EULER is set
};

// A crystal of free atoms and molecules.
struct Mol_Crystal_Record {
    int N_Free = 0;
    int N_Mol = 0;
    CellMetrics_Tools::Cell_Type Cell;
    SpaceGroup_Tools::SpaceGroup_Record SpG;
    std::vector<Atom_Tools::Atom_Record> Atm;
    std::vector<Molecule_Record> Mol;
};

// ---- Error state -------------------------------------------------------------------------
inline constexpr std::size_t Err_Molec_Mess_Length = 150;
inline bool Err_Molec = false;
inline std::string Err_Molec_Mess(Err_Molec_Mess_Length, ' ');
void Clear_Molecule_Error();
void Set_Molecule_Error(std::string_view message);

// Rz(a) Ry(b) Rz(c) of the three angles (degrees); the code "E" first adds 90 to a and
// subtracts 90 from c.
void Rotation_ZYZ_Angles(std::string_view code, const Vec3& angles, Mat3& matrix);

// Reads the MOLE block at or after line first (1-based) of first..last into molecule,
// leaving first at the last line read. Stand-in: clears the error state, resets the molecule
// and sets "Scan_Molecule_Block is not available yet.".
void Scan_Molecule_Block(std::span<const std::string> lines, int& first, int last, Molecule_Record& molecule);

}  // namespace Molecule_Tools
