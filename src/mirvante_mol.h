// Molecule coordinates and rigid-body files of the current molecule.
//
// CREATE_FHZ_FILE takes every current atom as one rigid molecule in fractional coordinates,
// places a frame on its first two atoms and the cell's a axis, and lists the molecule in
// spherical, Cartesian and Z-matrix coordinates. Its molecule records are file-level storage
// of src/mirvante_mol.cpp, kept from one call to the next and rebuilt by every call.
//
// Each action below that is not built yet writes "  > NAME is not available yet." and
// changes nothing else.
#pragma once

#include <string_view>

#include "zanf/Molecule_Tools.h"

// The current atoms (at least two, with a cell) as one molecule: the input listing, then the
// spherical, Cartesian and Z-matrix sections. With the PCR switch of the keyword line each
// section whose conversion succeeded hands its molecules to WRITE_PCR_FHZ under file_name.
// The shared atom list Atm_list afterwards holds the atoms' label, symbol, coordinates, U, B
// and occupancy.
void CREATE_FHZ_FILE(std::string_view file_name);

// The rigid-body PCR file of one coordinate kind (COORD_TYPE "S", "C" or "Z") named after
// FILE_IN. Not built yet.
void WRITE_PCR_FHZ(std::string_view FILE_IN, std::string_view COORD_TYPE, const Molecule_Tools::Molecule_Record& frac,
                   const Molecule_Tools::Molecule_Record& spher, const Molecule_Tools::Molecule_Record& cart,
                   const Molecule_Tools::Molecule_Record& zmat);
