// Part of the SpaceGroup_Tools interface (included by zanf/SpaceGroup_Tools.h): the small
// operations on operators and groups that the rest of the library builds on: applying and
// composing operators, comparing them (exactly or up to a lattice translation), lattice
// translation tests, multiplicities of positions, index look-ups of Laue-class and
// point-group symbols, comparison of groups, single-character symbol tests, moment texts and
// the integer-vector list.
//
// Code: zanf/SpaceGroup_Tools/Basics.cpp.
//
// None of these routines touches the module error state. Translations are equal when every
// component differs by at most 2e-4; integrality uses Numeric_Tools::Is_Integral_Vector with
// the Numeric_Tools tolerance current at the call (the multiplicity routines set 0.001 while
// they run and restore the caller's value). Texts compared with a fixed text ("A", "1", "x")
// are compared blank-padded: "A  " equals "A", "AB" does not.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "zanf/SpaceGroup_Tools.h"

namespace SpaceGroup_Tools {

// ---- Applying and composing operators ----------------------------------------------------
// R x + t, not reduced into the cell.
Vec3 Apply_SymOp(const SymOp_Record& op, const Vec3& x);
// A B (B applied first): rotation A.R B.R, translation A.R B.t + A.t, not reduced.
SymOp_Record SymOp_Product(const SymOp_Record& A, const SymOp_Record& B);
// As SymOp_Product with the translation reduced into [0,1) (Numeric_Tools::Reduce_Translation),
// unless reduce is given and false.
SymOp_Record SymOp_Product_Reduced(const SymOp_Record& A, const SymOp_Record& B,
                                   std::optional<bool> reduce = std::nullopt);

// ---- Comparing operators -------------------------------------------------------------------
// Identical rotations and translations within 2e-4 per component.
bool Equal_SymOp(const SymOp_Record& A, const SymOp_Record& B);
// True when A equals (Equal_SymOp) none of list[0 .. n-1]; true for n <= 0. n is limited to
// the size of the list.
bool Is_New_SymOp(const SymOp_Record& A, int n, std::span<const SymOp_Record> list);
// Identical rotations and A.t - B.t a lattice translation of the lattice letter (an integral
// difference passes for any text; otherwise the rules of Is_Lattice_Vector_Letter).
bool Equal_SymOp_Lattice(const SymOp_Record& A, const SymOp_Record& B, std::string_view letter);

// ---- Lattice translations ------------------------------------------------------------------
// v is a lattice translation of the lattice named by the whole text: integral v always;
// otherwise "A"/"a", "B"/"b", "C"/"c", "I"/"i" (one centring vector), "R"/"r" (two), "F"/"f"
// (three) or "Z" (upper case only: the centring vectors 2..Centring_Count of the module's
// current lattice); any other text ("P" included) gives false for a non-integral v.
bool Is_Lattice_Vector_Letter(const Vec3& v, std::string_view letter);
// The same test on the first character of the text.
bool Is_Lattice_Vector(const Vec3& v, std::string_view letter);
// The same test with the text compared over three characters (magnetic lattice texts).
bool Is_Lattice_Vector_Mag(const Vec3& v, std::string_view lattice);
// index = 0; true when v is integral; otherwise the first i (1-based) among vectors[0 .. n-1]
// for which vectors[i-1] - v is integral gives true with that index; false for n <= 0. n is
// limited to the size of the list.
bool Is_Lattice_Vector_List(const Vec3& v, std::span<const Vec3> vectors, int n, int& index);

// ---- Multiplicities ------------------------------------------------------------------------
// The integrality tolerance with which the multiplicity routines (and Site_Orbit) compare the
// images of a position: coordinates given to four decimals, as files give 1/3 and 2/3, make one
// position of their images.
inline constexpr float Multiplicity_Tolerance = 0.001f;
// Number of distinct images of x under the group, counted modulo the group's centring
// lattice and multiplied by NUM_CENTRING; NUM_CENTRING when GENERAL_MULTIPLICITY is below 2.
// The lattice is the record's own LATT_TRANS, so the count is right for any record, not only
// for the group built last.
int Position_Multiplicity(const Vec3& x, const SpaceGroup_Record& SPG);
// Position_Multiplicity / GENERAL_MULTIPLICITY; 0 for a record without operators.
float Site_Occupancy_Factor(const Vec3& x, const SpaceGroup_Record& SPG);

// The same count for a magnetic group: any record with the fields Multiplicity (operators
// held), Centring_Total, LATT_TRANS (its centring vectors, the null vector first) and SYMOP
// (SymOp_Record entries, the identity first).
int position_multiplicity_of_operators(const Vec3& x, std::span<const SymOp_Record> ops, int count,
                                       std::span<const Vec3> centrings, int num_centring);
template <class MagGroup>
int Position_Multiplicity_Mag(const Vec3& x, const MagGroup& group) {
    return position_multiplicity_of_operators(x, group.SYMOP, group.Multiplicity, group.LATT_TRANS,
                                              group.Centring_Total);
}

// ---- Classification ------------------------------------------------------------------------
// True when some rotation k = 2..n has |R(1,1)|+|R(2,1)|+|R(3,1)| > 1 or the same sum of its
// second column > 1 (operators written on hexagonal axes); false for n < 2. n is limited to
// the size of the list.
bool Has_Hexagonal_Axes(int n, std::span<const Rot3> rotations);
// Index 1..14 in Laue_Symbol_List of a Laue symbol (left-adjusted, first five characters);
// "m3" gives 13 and "m3m" 14; 0 when not recognised.
int Laue_Index_Of_Symbol(std::string_view symbol);
// Index 1..39 in Point_Group_Symbol_List; "m3" gives 36, "m3m" 39, "-3m1" 23; 0 when not
// recognised.
int Point_Group_Index_Of_Symbol(std::string_view symbol);
// False when either record holds no operators; otherwise true when both SYMOPSYMB lists hold
// the same set of texts.
bool Equal_Groups(const SpaceGroup_Record& G1, const SpaceGroup_Record& G2);

// ---- Single characters of symbols ---------------------------------------------------------
// "1" .. "6".
bool Is_Rotation_Digit(std::string_view text);
// The text occurs in "0123456789" ("45" is true, "46" false; a blank or empty text false).
bool Is_Digit_Text(std::string_view text);
// "A", "B", "C", "D", "M" or "N".
bool Is_Plane_Letter(std::string_view text);
// "x", "X", "y", "Y", "z" or "Z".
bool Is_Xyz_Letter(std::string_view text);

// The operator text with x, y, z written as mx, my, mz (moment_letters true) or u, v, w
// (false); blanks dropped; the result as long as the input (blank-padded, or cut).
// "-x,y+1/2,z" gives "-mx,my+1/2,mz" or "-u,v+1/2,w".
std::string Xyz_To_Moment_Text(std::string_view text, bool moment_letters);

// ---- Integer-vector list ------------------------------------------------------------------
// count vectors of 3 or 4 int32 components; the record owns its vectors.
struct Int_Vector_List_Record {
    int count = 0;
    int reserved = 0;                       // always 0
    std::vector<std::vector<int>> vectors;  // count vectors, each of 3 or 4 components
    bool operator==(const Int_Vector_List_Record&) const = default;
};
// Resets the list, count = n, and allocates max(n, 0) zero vectors of 4 components when
// four_components is given and true, of 3 otherwise.
void Init_Int_Vector_List(Int_Vector_List_Record& list, int n, std::optional<bool> four_components = std::nullopt);

}  // namespace SpaceGroup_Tools
