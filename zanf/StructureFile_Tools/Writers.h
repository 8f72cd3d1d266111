// StructureFile_Tools: writers of a powder-profile CIF block, of CIF templates and of a SHELX
// instruction template. No keyword of the program reaches them; they are library calls.
//
// Units: a file already open on some unit is closed and reopened there; otherwise the writer
// takes a free unit (never a fixed one, so that a file the application or another writer holds
// is never closed). Every writer flushes its unit before it returns. A file that cannot be
// opened or written sets this module's error state with "Error writing the file: " + name.
//
// Code: zanf/StructureFile_Tools/CifPowderProfile.cpp, CifTemplate.cpp, ShxTemplate.cpp.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "zanf/Atom_Tools.h"
#include "zanf/CellMetrics_Tools.h"
#include "zanf/Pattern_Tools.h"
#include "zanf/SpaceGroup_Tools.h"

namespace StructureFile_Tools {

// Writes one powder-profile block: appended when the file is open on a unit (the k-th block
// written into one file is "data_profile_k" from k = 2), else the file is replaced and the
// block is "data_profile". The file stays open when the routine returns. R_Factors: Rp, Rwp,
// Rexp, chi2. Points whose Point_Status is 0 are skipped but keep their numbers. Sigma holds
// variances (Sigma_Is_Variance) or standard uncertainties. Does not clear the error state.
void Write_CIF_Powder_Profile(std::string_view File_Name, const Pattern_Tools::Pattern_Record& Pattern,
                              std::optional<std::array<float, 4>> R_Factors = std::nullopt);

// Writes a new CIF file and closes it: Kind 0 the single-crystal submission form, 1 the
// powder form, 2 or more the structural data alone (3 and more without the section-6
// heading); a negative Kind writes the blocks of the forms that do not name a kind. The block is
// "data_" + Block_Code as a block name ("data_?" when blank). Occupancies are relative to the
// first site (shared with atom 2 when they coincide), or as stored when a multiplicity of 0 or
// an empty first site leaves no scale. Every value the arguments do not supply is "?", and an
// empty loop has one row of "?". A file that cannot be written is removed.
void Write_CIF_Template(std::string_view File_Name, int Kind, std::string_view Block_Code,
                        const CellMetrics_Tools::Cell_Type& Cell, const SpaceGroup_Tools::SpaceGroup_Record& Space_Group,
                        const Atom_Tools::Atom_Set& Atoms);

// Writes a SHELX instruction file anew and leaves it open: TITL, CELL, ZERR, LATT (signed by
// CENTRE_CODE, from LATTICE_LETTER), SYMM for operators 2..NUM_REDUCED_OPS, empty SFAC and UNIT,
// then by Job 0 PATT, 1 TREF, 2 the refinement cards and one line per atom (species 0, OCC + 10),
// and HKLF 4, END. CENTRE_CODE 0: the file ends with " ERROR: Origin not at -1 ", is closed, and
// the error state is set with that text.
void Write_SHX_Template(std::string_view File_Name, int Job, std::string_view Title, float Wavelength,
                        int Formula_Units, const CellMetrics_Tools::Cell_Type& Cell,
                        const SpaceGroup_Tools::SpaceGroup_Record& Space_Group, const Atom_Tools::Atom_Set& Atoms);

}  // namespace StructureFile_Tools
