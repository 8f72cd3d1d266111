// Part of the SpaceGroup_Tools interface (included by zanf/SpaceGroup_Tools.h): the readable
// report of a group and its special positions, symmetry-element symbols of operator texts,
// symmetry codes, the binary record file, the multiplication table, the common subgroup of
// several groups, operator products and orbit texts of positions, and the constraints that
// an operator puts on anisotropic displacement parameters.
//
// Code: zanf/SpaceGroup_Tools/Report.cpp (report, symbols, codes),
// zanf/SpaceGroup_Tools/Report_File.cpp (record file),
// zanf/SpaceGroup_Tools/Report_Groups.cpp (table, subgroup, products, orbits, constraints).
//
// Listings write to a unit of the base unit table (6, the console, by default); they never
// open, position or close it.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "zanf/SpaceGroup_Tools.h"

namespace SpaceGroup_Tools {

// ---- Report ----------------------------------------------------------------------------------
// The report of a group: numbers and symbols, setting, lattice, centrosymmetry, asymmetric
// unit, the centring vectors (always for lattice Z, otherwise only in the complete form), and
// either the reduced operators in two columns or, in the complete form (Full present, its
// value not read), all operators with their symmetry-element symbols and the special
// Wyckoff positions. An operator entry of the two-column list longer than its half line is
// cut there.
void Write_SpaceGroup_Info(const SpaceGroup_Record& SPG, int unit = 6, std::optional<bool> Full = std::nullopt);

// The special-positions block of a Wyckoff set under the symbol, from the last letter down to
// a; with Sorted true the sites are ranked by their number of coordinate texts first. Nothing
// is written for a set without sites.
void Write_Wyckoff_Sites(const Wyckoff_Set_Record& set, std::string_view symbol, int unit = 6,
                         std::optional<bool> Sorted = std::nullopt);

// The symmetry-element symbol of an operator text (read from its first character) or record;
// the error state is left clear (Symbol_Of_SymOp clears it). Cut to length.
std::string Symbol_Of_Op_Text(std::string_view text, std::size_t length = 80);
std::string Symbol_Of_Op_Record(const SymOp_Record& op, std::size_t length = 80);

// "_n" or "_n.klm" naming operator n with lattice shift t (k, l, m = nint(t)+5, one digit
// each, "*" outside 0..9); blank for n < 1 and for operator 1 without shift.
std::string Symmetry_Code_Text(int n, const Vec3& t);

// ---- Record file ----------------------------------------------------------------------------
// The record on an unformatted sequential unit opened by the caller (base::write_record):
//   1  SG_NUMBER, HM_SYMBOL (20), HALL_SYMBOL (16), CRYS_SYSTEM (12), LAUE_SYMBOL (5),
//      POINT_GROUP (5), TABLE_SETTING (5), SETTING_TYPE (90), HEXAGONAL_AXES (int32, -1 or
//      0), LATTICE_LETTER (1), LATTICE_SYMBOL (2), NUM_CENTRING, LATT_TRANS (3 x NUM_CENTRING
//      reals, vector by vector), CENTRING_TEXT (51), CENTROSYMMETRY (80), CENTRE_CODE,
//      CENTRE_AT (3 reals), NUM_REDUCED_OPS, GENERAL_MULTIPLICITY, NUM_GENERATORS;
//   per operator: ROT_MATRIX (9 int32 column by column) with TRANS_VECTOR (3 reals), then
//      its SYMOPSYMB text (50);
//   ASYM_UNIT (lower x, y, z, upper x, y, z); NUM_SITES;
//   per site: NUM_POS; an origin text (40, blank: the record holds none); NUM_POS records of
//      one POS_TEXT (40) each.
// Int32 and real32 little-endian, texts blank-padded. GEN_HALL_SYMBOL and SITE_MULT are not
// written. Counts beyond the record's arrays are written as far as the arrays reach (26
// sites, 48 texts; missing vectors and operators as zeros), so the file always reads back.
void Write_SpaceGroup_Binary(const SpaceGroup_Record& SPG, int unit);

// Reads what the writer wrote into a reset record; ok false on the end of the file, a record
// shorter than its items, or a count outside its range (NUM_CENTRING 1..192,
// GENERAL_MULTIPLICITY 1..384, NUM_SITES 0..26, NUM_POS 0..48); the record then holds what
// was read before. A longer record is accepted. The error state is not touched.
void Read_SpaceGroup_Binary(SpaceGroup_Record& SPG, int unit, bool& ok);

// ---- Group utilities -----------------------------------------------------------------------
// table[i-1][j-1] = the number k of the operator equal to operator i applied after operator j
// modulo the lattice. Without all (or all false): operators 1..NUM_REDUCED_OPS (acentric) or
// 1..2 NUM_REDUCED_OPS, modulo the lattice of LATTICE_LETTER (Z: the group's own LATT_TRANS);
// with all true: every operator, modulo integer translations. The table is zeroed and grown
// to at least N x N. A product outside the list sets " Problems constructing the
// multiplication Table of the space group: " + HM_SYMBOL and returns (entries not reached
// stay 0). The error state is not cleared at entry.
void Group_Multiplication_Table(const SpaceGroup_Record& SPG, std::vector<std::vector<int>>& table,
                                std::optional<bool> all = std::nullopt);

// The group generated (Set_SpaceGroup, mode "GEN") by the operator texts that all groups
// share, taken from the group with the fewest operators. An empty list gives the default
// record.
void Common_Subgroup(std::span<const SpaceGroup_Record> groups, SpaceGroup_Record& result);

// The text of text1 applied after text2; the translation is reduced into [0,1) unless reduce
// is given and false. The text is cut to the length of text1 (pass text1 blank-padded to the
// room wanted). The error state is that of reading text2.
std::string Product_Of_Op_Texts(std::string_view text1, std::string_view text2,
                                std::optional<bool> reduce = std::nullopt);

// The orbit texts of a position text such as "x,1/4,z" under the operators of the group
// without centring translations, the position first; an image equal to a listed text, or to
// one after a centring translation, is left out. texts[0 .. n-1] receive them, each
// left-adjusted and cut to width; the others are blanked. A blank position gives n = 0. When
// the orbit outgrows texts, Orbit_Room_Message is set and what fits is kept.
void Orbit_Texts_Of_Position(const SpaceGroup_Record& SPG, std::string_view position, int& n,
                             std::span<std::string> texts, std::size_t width = Orbit_Text_Length);

// Constraints on B11, B22, B33, B12, B13, B23 (parameters 1..6, element i-1) from R B R^T = B,
// solved exactly: Ind(i) = i, Val(i) = 1 free; Ind(i) = i, Val(i) = 0 fixed at zero;
// Ind(i) = j != i: parameter i = Val(i) times the free parameter j; Ind(i) = -1 undetermined,
// with "Symmetry relations in B Factors are wrong! " in the error state. The lowest-numbered
// parameters of each related set stay free (a fourfold axis along z: B22 = B11, B12 = B13 =
// B23 = 0; the threefold axis on hexagonal axes: B22 = B11, B12 = B11/2, B13 = B23 = 0).
// Clears the error state.
void B_Constraints_Of_Rotation(const Rot3& R, std::array<int, 6>& Ind, std::array<float, 6>& Val);
// The same for the rotation of an operator text read from its first character.
void B_Constraints_Of_Op_Text(std::string_view text, std::array<int, 6>& Ind, std::array<float, 6>& Val);

}  // namespace SpaceGroup_Tools
