// Molecule coordinates and rigid-body files of the current molecule.
//
// CREATE_FHZ_FILE takes every current atom as one rigid molecule in fractional coordinates,
// places a frame on its first two atoms and the cell's a axis, and lists the molecule in
// spherical, Cartesian and Z-matrix coordinates. Its molecule records are file-level storage
// of src/mirvante_mol/mirvante_mol.cpp, kept from one call to the next and rebuilt by every call.
//
// The CREATE_FHZ action (the current atoms as one rigid molecule in fractional, spherical,
// Cartesian and Z-matrix coordinates, its records kept between calls) and the rigid-body PCR writer
// (the rigid-body files with their header and tail in `pcr.cpp`).
#pragma once

#include <string>
#include <string_view>

#include "zanf/Molecule_Tools.h"

// The current atoms (at least two, with a cell) as one molecule: the input listing, then the
// spherical, Cartesian and Z-matrix sections. With the PCR switch of the keyword line each
// section whose conversion succeeded hands its molecules to WRITE_PCR_FHZ under file_name.
// The shared atom list Atm_list afterwards holds the atoms' label, symbol, coordinates, U, B
// and occupancy.
void CREATE_FHZ_FILE(std::string_view file_name);

// The rigid-body PCR file of one coordinate kind (COORD_TYPE "S", "C" or "Z") named after
// FILE_IN: FILE_IN cut at the first "." of its last path component (folder kept), then
// "_Spherical.pcr", "_Cartesian.pcr" or "_Zmatrix.pcr". The file is written whole or not at
// all; another kind, or a molecule without atoms, writes nothing and says why.
// In src/mirvante_mol/pcr.cpp.
void WRITE_PCR_FHZ(std::string_view FILE_IN, std::string_view COORD_TYPE, const Molecule_Tools::Molecule_Record& frac,
                   const Molecule_Tools::Molecule_Record& spher, const Molecule_Tools::Molecule_Record& cart,
                   const Molecule_Tools::Molecule_Record& zmat);

// The 26 header lines and the 30 tail lines of a rigid-body file, each ended by "\n" and
// kept with its trailing blanks, appended to text. HEADER_PCR reads the molecule's atom
// count and writes the symbol "P 1" when no space group is defined (number 0), SPG unchanged;
// TAIL_PCR reads the name of its first atom and the current cell.
void HEADER_PCR(const Molecule_Tools::Molecule_Record& molecule, std::string& text);
void TAIL_PCR(const Molecule_Tools::Molecule_Record& molecule, std::string& text);
