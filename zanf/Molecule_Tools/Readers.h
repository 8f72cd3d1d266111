// Part of the Molecule_Tools interface, included beside zanf/Molecule_Tools.h by its callers:
// the file forms of the keyword-file readers (a MOLE or MOLEX molecule block, the free-atom
// block) and the listings of molecules, free atoms and molecular crystals. The text-line form
// of the molecule block reader, Scan_Molecule_Block, is declared in zanf/Molecule_Tools.h.
//
// Code: zanf/Molecule_Tools/Readers.cpp (both readers, both forms) and
// zanf/Molecule_Tools/Listings.cpp (the listings).
//
// The readers report a failure through Err_Molec and Err_Molec_Mess and return at once,
// keeping what they had read. The listings write to a unit of the base unit table (6, the
// console, by default); they never open, position or close it, and loop over no more atoms
// or molecules than the records' arrays hold, whatever their counts say.
//
// The MOLE/MOLEX block reader from a file (its text-line form `Scan_Molecule_Block` serves the CFL
// reader), the free-atom block reader, and the molecule, free-atom and molecular-crystal listings.
#pragma once

#include <span>
#include <vector>

#include "zanf/Atom_Tools.h"
#include "zanf/Molecule_Tools.h"

namespace Molecule_Tools {

// One molecule block from the file open on unit, from its current position on; the file
// stands after the last line read. The same block reading as Scan_Molecule_Block, except
// that a Z-matrix torsion is brought into -180..180. An atom count above Max_Mol_Atoms, or
// above the lines left in the file, is refused before anything is allocated.
void Read_Molecule_Block(int unit, Molecule_Record& molecule);

// The free-atom block of the file open on unit: lines up to one that begins with "ATOM" (any
// case) and holds one number, the count; then count atom lines (label, species, x, y, z, B,
// occupancy, an optional VARY asking for a codes line of three or five numbers). atoms grows
// as atom lines are read (new records at the Reset_Atom defaults); records past count are
// left alone. count is 0 until the keyword line has been read.
void Read_Free_Atoms(int unit, std::vector<Atom_Tools::Atom_Record>& atoms, int& count);

// The free-atom table of atoms 1..count (no more than atoms holds).
void Print_Free_Atoms(std::span<const Atom_Tools::Atom_Record> atoms, int count, int unit = 6);
// The molecule: name, kind, placement and tensors when it is in a crystal, its atoms, its
// geometric centre (Cartesian and fractional molecules) and its EULER matrix.
void Print_Molecule(const Molecule_Record& molecule, int unit = 6);
// The crystal: cell, space group, free atoms (when there are any) and every molecule.
void Print_Mol_Crystal(const Mol_Crystal_Record& crystal, int unit = 6);

}  // namespace Molecule_Tools
