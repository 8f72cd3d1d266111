// BondValence_Tools: bond-valence sums, coordination, polyhedron distortions and global
// instability indices of a structure, the bond-valence energy landscape and bond-valence
// sum maps of a test ion over the cell, bond-valence cost functions and the energy of a
// test ion at one point.
//
// Every routine works on a BV_Atoms_Record: the atoms of the asymmetric unit with their
// species (cations are species 1..Cation_Count, anions follow; symbols are upper-case texts
// of 4 characters such as "FE+3" and "O-2 "), the species radii and the bond tolerance. The
// bond reports and the cost functions read the neighbours of the geometry module's
// Geometry_Tools::coordination, which must have been filled for the same atoms in the same
// order. All arithmetic is single precision unless a routine says otherwise.
//
// The species-pair tables are those of BondValence_Tables, under the names used here
// (Pair_D0 ... Pair_BVEL_R_Cutoff, 1-based (i, j), both orders of a pair equal). A neighbour
// j of atom i bonds when the signs of the two charges differ (a charge of 0 counts as
// positive) and its distance is not above (radius of i + radius of j) x f, f = 1 + t with
// t = Tolerance / 100, or 0.2 when t is not above 0.001.
//
// Module state (single-threaded program, not re-entrant): the pair tables and the error
// state Module_Error_State. Calc_BVS clears the error state; the maps and the point energy
// only set it.
//
// Code: the record, the bond report and the user pairs in BondValence_Tools/BondValence_Tools.cpp; the maps
// and the point energy in BondValence_Tools/Maps.cpp; the cost functions, the release of
// the atoms and the radius look-up in BondValence_Tools/Costs.cpp.
//
// Bond-valence sums, instability indices, energy landscape, maps.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "zanf/Atom_Tools.h"
#include "zanf/BondValence_Tables.h"
#include "zanf/CellMetrics_Tools.h"
#include "zanf/GridExport_Tools.h"
#include "zanf/SpaceGroup_Tools.h"

namespace BondValence_Tools {

using Atom_Record = Atom_Tools::Atom_Record;
using Cell_Type = CellMetrics_Tools::Cell_Type;
using SpaceGroup_Record = SpaceGroup_Tools::SpaceGroup_Record;
using Density_Grid = GridExport_Tools::Density_Grid;

inline constexpr std::size_t Error_Message_Length = 150;

// The module's error flag and 150-character message (blank-padded).
struct Error_State {
    bool Flag = false;
    std::string Message = std::string(Error_Message_Length, ' ');
};
inline Error_State Module_Error_State;

// Flag false, message blank.
void Clear_Error();
// Flag true with the message, cut or blank-padded to 150 characters.
void set_error(std::string_view message);

// The pair tables of the bond-valence routines.
inline auto& Pair_D0 = BondValence_Tables::BV_Pair_d0;
inline auto& Pair_B0 = BondValence_Tables::BV_Pair_B0;
inline auto& Pair_Reference = BondValence_Tables::BV_Pair_Ref;  // 0..36 into BV_Reference_Text
inline auto& Pair_BVEL_D0 = BondValence_Tables::BVEL_Pair_D0;
inline auto& Pair_BVEL_Rmin = BondValence_Tables::BVEL_Pair_Rmin;
inline auto& Pair_BVEL_Alpha = BondValence_Tables::BVEL_Pair_Alpha;
inline auto& Pair_BVEL_Av_Coord = BondValence_Tables::BVEL_Pair_AvCoord;
inline auto& Pair_BVEL_R0 = BondValence_Tables::BVEL_Pair_R0;
inline auto& Pair_BVEL_R_Cutoff = BondValence_Tables::BVEL_Pair_Cutoff;
using BondValence_Tables::BV_Reference_Text;

// The atoms of the bond-valence routines. Species k (1-based) is Species_Symbol[k-1] (4
// characters, blank-padded) with radius Species_Radius[k-1]; atom i is ATOM[i-1], whose
// INDICES[0] is its species number and FREE_VAR[0] its occupancy factor.
struct BV_Atoms_Record {
    int Num_Atoms = 0;
    int Species_Count = 0;
    int Anion_Count = 0;
    int Cation_Count = 0;
    float Tolerance = 20.0f;      // percent on the sum of two radii
    float N_Atoms_UCell = 0.0f;   // atoms in the conventional cell (sum of mult x occupancy factor)
    std::vector<std::string> Species_Symbol;
    std::vector<float> Species_Radius;
    std::vector<Atom_Record> ATOM;
};

// Num_Atoms = n, the species counts 0, Tolerance 20, N_Atoms_UCell 0; an empty ATOM is given
// max(n, 0) records, a filled one keeps its size. The first n records (as many as exist)
// are reset. Species_Symbol and Species_Radius are not touched.
void Make_BV_Atoms(int n, BV_Atoms_Record& record);

// Species of the record's atoms (BondValence_Tools/species.cpp). Nothing happens when
// Num_Atoms is 0. A given tolerance replaces Tolerance. FREE_VAR[0] and [1] receive the
// occupancy and its deviation, rescaled with group_multiplicity G so that atom 1 counts 1
// (G / M_i / (O_1 G / M_1)); N_Atoms_UCell = sum of MULT x FREE_VAR[0]. Each atom's species
// is its upper-case CHEM_SYMBOL with the sign and digit of its rounded CHARGE ("FE+3",
// "O-2 "); Species_Symbol holds the sorted cations, then the sorted anions, every atom being
// listed, and INDICES[0] of each atom its species number. Radii: without radius_switch the
// ionic radius of a cation at its valence and the listed radius of an anion of Anion_List;
// with it the covalent radius, or the Species_Table radius (Lookup_Species_Radius) when
// species_table_flag is true (for anions: when given). A cation radius below 0.01 becomes
// 0.8; an anion outside Anion_List gets its ionic radius, else its covalent radius. Given
// species_table_flag builds Species_Table. A rounded charge of 0 sets " The Atom " + label
// (20 columns) + "has not charge", one of 10 or more in magnitude " The Atom " + label +
// "has a charge of 10 or more"; both return at once. The error state is never cleared here.
void Set_BV_Species(BV_Atoms_Record& record, std::optional<int> group_multiplicity = std::nullopt,
                    std::optional<float> tolerance = std::nullopt, bool radius_switch = false,
                    std::optional<bool> species_table_flag = std::nullopt);
// Pair_D0 0, Pair_B0 0.37 and Pair_Reference 0 for Species_Count species, then each cation's
// pairs with every anion from BV_Param_Table (SoftBV_Param_Table first when soft). A cation
// in neither table takes the user lines (Apply_User_BV_Pairs), or without them sets " Cation
// not found on the internal list: " + cation; an anion outside Anion_List sets " Anion not
// found on the internal list: " + anion; no species sets " The number of different species
// is zero, tables cannot be set". The error state is never cleared here.
void Set_BV_Table(const BV_Atoms_Record& record, std::optional<int> pair_count = std::nullopt,
                  std::optional<std::span<const std::string>> pair_lines = std::nullopt, bool soft = false);
// Flag false, message blank (as Clear_Error).
void Clear_BV_Error();

// s = exp((d0 - d) / b0), sigma_s = s sigma_d / b0.
void Bond_Valence(float d0, float b0, float d, float sigma_d, float& s, float& sigma_s);

// The bond-valence report of every atom on the open unit, the four instability indices, and
// the summary file (file_name + "_sum.bvs", or "summary.bvs" without a name), created anew.
// With pair_count given the source line says the parameters were given, and with the lines
// as well they are applied first (Apply_User_BV_Pairs; its error stays in the error state).
// The summary is written whole: one that cannot be created sets " Error opening the summary
// file: " + name + " (cause)", one whose write fails " Error writing the summary file: " +
// name + " (cause)" and leaves an earlier summary as it was; the report on the unit is still
// written in full. An index whose divisor (Num_Atoms or
// N_Atoms_UCell) is 0 is written as 0.00. info receives " Normalized   GII(c): " + F7.2.
void Calc_BVS(BV_Atoms_Record& record, int unit, std::optional<int> pair_count = std::nullopt,
              std::optional<std::span<const std::string>> pair_lines = std::nullopt,
              std::optional<std::string_view> file_name = std::nullopt, std::string* info = nullptr);

// Lines "CATION ANION d0 [B0]" (B0 0.37 when absent) into Pair_D0, Pair_B0 (both orders) and
// Pair_Reference 0. Blank lines are skipped; the first bad line sets the error state and
// ends the call, the lines before it staying applied.
void Apply_User_BV_Pairs(const BV_Atoms_Record& record, int pair_count, std::span<const std::string> pair_lines);

// The bond-valence energy landscape of the test ion over an ndimx x ndimy x ndimz grid: the
// ".map" file when density_form is given (values after "DENSITY_MAP" when true, a table of
// points when false), a copy into energy_map when given, and the grid through
// Save_Density_Grid. With delta, volume, emin and npix all given: the minimum, the points
// within delta above it and their volume. The ".map" file is written whole; one that cannot
// be opened or written sets " Error opening the map file: " or " Error writing the map file: "
// + name + " (cause)", keeps an earlier map as it was, and ends the call before the grid.
void Compute_BVEL_Map(const BV_Atoms_Record& atoms, const SpaceGroup_Record& spg, const Cell_Type& cell,
                      std::string_view file_code, int ndimx, int ndimy, int ndimz, std::string_view test_species,
                      float global_cutoff, std::optional<float> delta = std::nullopt, float* volume = nullptr,
                      float* emin = nullptr, int* npix = nullptr, std::optional<bool> density_form = std::nullopt,
                      std::optional<Density_Grid>* energy_map = nullptr);

// The bond-valence sum map of the test ion: with delta, only the points whose sum lies
// within delta of the ion's valence and with no repulsion (and their volume); without it,
// every sum and a list of favourable positions. Writes the ".map" file and the grid.
void Compute_BVS_Map(const BV_Atoms_Record& atoms, const SpaceGroup_Record& spg, const Cell_Type& cell,
                     std::string_view file_code, int ndimx, int ndimy, int ndimz, std::string_view test_species,
                     float global_cutoff, std::optional<float> delta = std::nullopt, float* volume = nullptr);

// 100 sum(|V - |q|| m o) / N_Atoms_UCell (with rms_form: 100 sqrt(sum((V - |q|)^2 m o) /
// N_Atoms_UCell)) over the atoms whose FREE_VAR[4] is not above 0.01, and the repulsion
// sum of like-charged neighbours, (0.8 (r_i + r_j) / d)^18. Writes each visited atom's
// effective coordination into FREE_VAR[2]. gii is 0 when N_Atoms_UCell is 0.
void BV_Instability_Cost(BV_Atoms_Record& record, float& gii, float* repulsion = nullptr, bool rms_form = false);
// The same index over every atom, and coulomb = sum over like-charged neighbours of
// q_i q_j / d + ((r_i + r_j) / d)^18.
void BV_Instability_Coulomb_Cost(BV_Atoms_Record& record, float& gii, float& coulomb);

// The bond-valence energy (eV) of an ion of test_species at (x, y, z) from every image within
// global_cutoff of the atoms of the other species. Errors set the error state and leave
// energy as it was.
void Point_BVEL_Energy(const BV_Atoms_Record& record, const SpaceGroup_Record& group, const Cell_Type& cell,
                       float x, float y, float z, std::string_view test_species, float global_cutoff,
                       float& energy);

// Releases ATOM and zeroes Num_Atoms and the species counts.
void Free_BV_Atoms(BV_Atoms_Record& record);

// ---- Soft bond-valence pair tables (BondValence_Tools/bvel.cpp) --------------------------
// The six Pair_BVEL tables and Pair_Reference for the record's species, rebuilt at 0: each
// cation's pairs from the cation soft-parameter table (anion "O-2 " only), or with full true
// from SoftBV_Param_Table and Species_Table (Nc 6 when not given, cut-off at least 4.5,
// alpha 1/b, Rmin and D0 from the oxidation states, rows and softness; D0 from the
// magnitudes of the states; lines 1..m give R0, b and Nc of pairs the table lacks). A
// cation or anion not found takes the n user lines, which are applied once more at the end
// so that they win; without them the error state names it. The error state is never
// cleared here.
void Set_BVEL_Table(const BV_Atoms_Record& record, std::optional<int> n = std::nullopt,
                    std::optional<std::span<const std::string>> lines = std::nullopt,
                    std::optional<bool> full = std::nullopt, std::optional<int> m = std::nullopt);
// Lines "CATION ANION Nc R0 Cutoff D0 Rmin alpha" into the six tables (both orders) with
// reference 0. Blank lines are skipped; fewer than 8 words or a word 3-8 that is not a
// number sets "Cation-Anion {Nc,R0,Cutoff,D0,Rmin,alpha} parameters must be provided", an
// unknown species or a pair of two anions its own message; the first error ends the call.
void Set_BVEL_User_Pairs(const BV_Atoms_Record& record, int n, std::span<const std::string> lines);

// ---- Formal charges and the point-charge energy (BondValence_Tools/charges.cpp) ----------
// The error state of Assign_Formal_Charges, apart from the module's own.
inline Error_State Charges_Error;

// The Ewald energy, eV per entry, of the charges CHARGES[0 .. N_ATOMS-1] at the fractional
// positions XYZ, repeated by the lattice of m (columns: the cell vectors, angstrom) of volume
// V: alpha 0.4 per angstrom, real space to 12 angstrom, reciprocal space to 4 per angstrom.
// 0 for no entries.
void Ewald_Site_Energy(const Vector3D_Tools::Mat3& m, float V, const Atom_Tools::Cell_Atoms_Record& sites,
                       double& energy);

// Gives every atom a formal charge from the structure alone and writes the report of how it
// was found on the unit (6 when absent): anions and cations from the nearest neighbours and
// the electronegativities, the candidate valences of each element from the oxidation-state
// tables, every neutral combination (or a non-integer valence of one transition or rare-earth
// element), ranked by the penalty against the usual states and the Ewald energy; CHARGE
// becomes the mean of the equivalent best solutions. OCC is taken as the site's share of the
// cell (MULT / multiplicity, as the connectivity keyword sets it). The Numeric_Tools
// tolerance is epsg during the call and restored after it. A failure sets Charges_Error and
// leaves every CHARGE as it was; one element only, or no anion candidate, sets every CHARGE
// to 0 without error.
void Assign_Formal_Charges(const SpaceGroup_Record& group, const Cell_Type& cell, Atom_Tools::Atom_Set& atoms,
                           std::optional<float> epsg = std::nullopt, std::optional<int> unit = std::nullopt);

// The radius of the first Species_Table row equal to symbol (trailing blanks ignored); when
// that is below 0.01 or there is no row, the covalent radius of the element.
void Lookup_Species_Radius(std::string_view symbol, float& radius);

}  // namespace BondValence_Tools
