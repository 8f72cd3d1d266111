// Part of the StructureFile_Tools interface, included by its callers beside
// zanf/StructureFile_Tools.h: writers of a powder-profile CIF block, of CIF templates, of a
// SHELX instruction template, of CFL files (a crystal, a molecular crystal), of one magnetic
// CIF block, and the CIF symmetry code. No keyword of the program reaches them; they are
// library calls.
//
// File writers (powder profile, templates): a file already open on some unit is closed and
// reopened there; otherwise the writer takes a free unit (never a fixed one, so that a file the
// application or another writer holds is never closed). A new file is written whole: it
// replaces an earlier file only once complete, so a failure leaves that file as it was; a
// file kept open is connected again for appending once in place, and a later profile block
// that fails is cut off again. A file that cannot be opened or written sets this module's
// error state with "Error writing the file: " + name + " (" + the cause in words + ")".
//
// Unit writers (CFL, magnetic CIF): they write whole lines at the current position of a unit
// the caller has opened, never open, rewind, flush or close it, set no error state and return
// nothing. A failed write is the caller's to see: it tests base::flush_unit (or the status of
// its own close) after the call. A negative uncertainty leaves its value field blank (the
// Text_Tools error is set) and the writer goes on; in the magnetic CIF that value is "?".
// Every character below code 32 in a text of the records is written as a blank, so that no
// text can split a line.
//
// Code: zanf/StructureFile_Tools/CifPowderProfile.cpp, CifTemplate.cpp, ShxTemplate.cpp,
// CflWriters.cpp (CFL files), MCIF_Writer.cpp (magnetic CIF, symmetry code).
//
// Writers of a powder-profile CIF block, CIF templates and a SHELX instruction template (free
// units, flushed, failures in the module's error state).
//
// CflWriters.cpp and MCIF_Writer.cpp (line helpers in the internal Writer_Lines.h): CFL files of a
// crystal and of a molecular crystal, one magnetic CIF block and the CIF site-symmetry code,
// written on a unit the caller holds (no error state; the caller tests the unit).
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "zanf/Atom_Tools.h"
#include "zanf/CellMetrics_Tools.h"
#include "zanf/Molecule_Tools.h"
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
// empty loop has one row of "?". A file that cannot be written never replaces an earlier one.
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

// ---- CFL files ----------------------------------------------------------------------------
// Values with uncertainties are SetNum_Std texts, left-aligned in 16 columns (cell) or 14 (atom
// and displacement lines). A text is never cut: a longer one pushes the later fields to the
// right, with one blank before any text that would otherwise touch it.

// A crystal: "TITLE " line (title given), two comments, "Cell " line, the group number in a
// comment, "Spgr  " and the 20-character Hermann-Mauguin symbol, the atom section of
// Write_CFL_Atoms (with the cell), then, when info lines are given, "!" and the info lines up
// to and including the first whose first 14 characters, upper-cased, are "END_INFO_LINES"
// (at most 201 lines). Sfac_Symbols: the species column holds SCAT_SYMBOL (4 wide), else
// CHEM_SYMBOL (2 wide).
void Write_CFL(int Unit, const CellMetrics_Tools::Cell_Type& Cell, const SpaceGroup_Tools::SpaceGroup_Record& Group,
               const Atom_Tools::Atom_Set& Atoms, std::optional<std::string_view> Title = std::nullopt,
               std::optional<std::span<const std::string>> Info_Lines = std::nullopt, bool Sfac_Symbols = false);
// A molecular crystal: the same six header lines from the crystal's cell and group, then
// Write_CFL_Molecular_Atoms.
void Write_CFL(int Unit, const Molecule_Tools::Mol_Crystal_Record& Crystal,
               std::optional<std::string_view> Title = std::nullopt);

// The atom section (unit 6 when none is given): "!  No atoms ..." for an empty list, else a
// column header and one "Atom   " line per atom; an atom whose ADP_KIND is "aniso" and U_KIND
// "beta" or "u_ij" gets its "Beta   " or "U_ij  " line, and with a cell the same values in the
// other convention on a "!U_ij  " or "!Beta  " comment line.
void Write_CFL_Atoms(const Atom_Tools::Atom_Set& Atoms, std::optional<int> Unit = std::nullopt,
                     const CellMetrics_Tools::Cell_Type* Cell = nullptr, bool Sfac_Symbols = false);
// The free atoms of a crystal, with CHEM_SYMBOL and always with the crystal's cell.
void Write_CFL_Atoms(const Molecule_Tools::Mol_Crystal_Record& Crystal, std::optional<int> Unit = std::nullopt);

// The free atoms of the crystal (nothing when it has none), then one MOLEX block per molecule:
// an empty line, "MOLEX", count, name and coordinate kind, the position line (centre, angles,
// the angle letter, "P" when blank, and the T/L/S letters with "-" for each blank), the
// integer codes of centre and angles, a column comment and one line per atom. Tensors, EULER
// and the codes of the atoms are not written.
void Write_CFL_Molecular_Atoms(const Molecule_Tools::Mol_Crystal_Record& Crystal, std::optional<int> Unit = std::nullopt);

// ---- Magnetic CIF ---------------------------------------------------------------------------
// One data block, named after the unit's file (its name without folder and extension, in CIF
// name characters; "mcif" when the unit has none): header comments (the repository address of
// ZANF_Repository_Address and the date stamp), placeholders, group identification and settings,
// irreps, the cell (Mag_Cell when the group's Cell_Given is true, else Cell when given, else
// none), propagation vectors, moment constraints (the INFO texts of 8 characters or more, when
// Moment_Constraints), the Multiplicity operators with their time signs, atom sites (occupancy
// scaled by Multiplicity / MULT), anisotropic U ("beta" converted with Cell, or with Mag_Cell
// when Cell is absent; "b_ij" converted to U; any other kind gets no row) and the moments of
// atoms with MOMENT of 0.01 or more. The type symbol of an atom is its element with its whole
// CHARGE ("Ni2+", "O"), the SCAT_SYMBOL only for an atom without an element: after a read the
// scattering symbol is the form-factor label ("MNI2"), no species. Labels and species are whole
// in every loop; a value that
// cannot stand as a bare CIF word is quoted (or a text field), and a quoted value switches
// quotes when it holds its quote followed by a blank.
void Write_MCIF_Structure(int Unit, const CellMetrics_Tools::Cell_Type& Mag_Cell,
                          const SpaceGroup_Tools::Mag_Group_Record& Group, const Atom_Tools::Atom_Set& Atoms,
                          const CellMetrics_Tools::Cell_Type* Cell = nullptr);

// The site-symmetry code of operator N (1 to 196) with the lattice translation T: "." for
// operator 1 without translation, else "N_klm" with k, l, m = nint(T) + 5 ("*" outside 0 to 9).
// Code keeps its length: blank-filled, or cut when shorter than the code; blank for N outside
// 1 to 196.
void CIF_Symmetry_Code(int N, const Vector3D_Tools::Vec3& T, std::string& Code);

}  // namespace StructureFile_Tools
