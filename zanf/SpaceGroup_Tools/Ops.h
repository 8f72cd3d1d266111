// Part of the SpaceGroup_Tools interface (included by zanf/SpaceGroup_Tools.h): operator
// texts in both directions, the small operator utilities, centring vectors, rotation types,
// crystal system and point group of a set of rotations.
//
// Code: zanf/SpaceGroup_Tools/Ops.cpp (texts and readers) and
// zanf/SpaceGroup_Tools/Ops_Lattice.cpp (centring vectors, rotation types, point groups).
//
// Operator texts are Jones-faithful triplets "-x+1/2,y,-z": row i of the rotation (R[i-1])
// and component i of the translation come from field i. Text results are returned trimmed;
// a caller that keeps one in a field of fixed length cuts it itself (SYMOPSYMB: 50).
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "zanf/SpaceGroup_Tools.h"

namespace SpaceGroup_Tools {

// ---- Reading operator texts --------------------------------------------------------------
// Message of a zero denominator (" x+1/0,y,z"): the reader refuses it rather than dividing.
inline constexpr std::string_view Zero_Denominator_Message = " Zero denominator in operator string: ";

// Reads "x-y,x,z+1/6" (fields separated by "," or "*"; blanks ignored; either case) from the
// 1-based position start into the rotation and, in the second form, the translation; both
// are zeroed first. A coefficient is the one digit written right before its variable ("2x");
// the digits after "/" form one denominator ("z+1/12" is 1/12). A text with fewer than three
// fields reads its last field again. Clears the module error state; on failure sets it with
// " Invalid character... <c> in operator string", " Blank operator field",
// Zero_Denominator_Message + text, or, for a rotation of determinant 0,
// " The above operator is wrong: " + text (the values read are kept in every case, so a
// special-position text such as "x,1/4,z" is read in full and only flagged).
void Read_SymOp_Text(std::string_view text, int start, Rot3& rotation);
void Read_SymOp_Text(std::string_view text, int start, Rot3& rotation, Vec3& translation);

// The same reader; the determinant test is made only when check is true (the default).
void Read_SymOp_Text_Check(std::string_view text, int start, Rot3& rotation, Vec3& translation, bool check = true);
void Read_SymOp_Text_Check(std::string_view text, int start, Rot3& rotation, bool check = true);

// The moment part of a magnetic operator, "u,-v,w,-1" or "msym -u,-v,-w,+1" ("msym" or
// "dsym" prefix, any case): rotation from the letters u, v, w before the last comma, the time
// inversion from the integer after it (0 when that is no integer). Clears the error state;
// fails with " Invalid character... <c> in Sym. Op.", " Blank operator field " + text and,
// only when check is true, " The above operator is wrong " + text for determinant 0.
void Read_Mag_Op_Text(std::string_view text, Rot3& rotation, int& time_inversion, bool check = false);

// A symmetry code "_2.655" or "Fe1_2.556": operator number and lattice shift (digits minus
// 5). number = 1 and shift = 0 first; a blank code changes nothing more; a part that is no
// integer leaves its value as it was. No error state.
void Read_Symmetry_Code(std::string_view code, int& number, Vec3& shift);

// ---- Writing operator texts ----------------------------------------------------------------
// "-x+1/2,y,-z": per row the letters in x, y, z order ("+2x" for other coefficients), then the
// translation when |t| > 2e-4, written by Text_Tools::Real_To_Fraction_Text (not reduced
// modulo 1: "+3/2"). The text is cut to length characters.
std::string SymOp_To_Text(const Rot3& rotation, const Vec3& translation, std::size_t length = std::string::npos);
std::string SymOp_To_Text(const SymOp_Record& op, std::size_t length = std::string::npos);

// "(1/2,0,1/4; b,-a,c)": translation, then the basis in a, b, c; with order true the basis
// first, "(b,-a,c; 1/2,0,1/4)".
std::string Rot_Trans_Text(const Rot3& rotation, const Vec3& translation, bool order = false);

// "( 1/2,0,-1/4)": the three fractions, each "+" turned into a blank.
std::string Vector_Fraction_Text(const Vec3& v);

// ---- Small operator utilities --------------------------------------------------------------
// inverse_rotation = nearest integers of R^-1, inverse_translation = -R^-1 t. Clears the
// error state; a singular R gives "Inversion Matrix Failed" and both outputs zero.
void Invert_SymOp(const Rot3& rotation, const Vec3& translation, Rot3& inverse_rotation, Vec3& inverse_translation);

// Letter of the first n centring vectors (each in [0,1), the null vector not included), by
// their twelfths: F when two of A, B, C are present, else the first of R, I, C, B, A
// present, else P (also for n = 0). No error state.
void Lattice_Letter_From_Centring(int n, std::span<const Vec3> vectors, char& letter);

// ---- Centring vectors ------------------------------------------------------------------------
// Message when a list of centring vectors would outgrow its array.
inline constexpr std::string_view Centring_Capacity_Message = " Dimension of centring vectors array exceeded";

// vectors[0 .. count-1] (the null vector not included) brought into [0, 1)
// (Numeric_Tools::Reduce_Translation), freed of duplicates and null vectors and closed under
// integer combinations modulo the cell (vectors compared modulo the lattice, tolerance 0.0006
// on the L1 distance); count and the list are rewritten in place, elements beyond keep their
// contents.
// letter: P for count 0 on entry, else I, A, B, C (one vector), R (two), F (three) or Z.
// The list never grows beyond vectors.size(): a closure that would sets
// Centring_Capacity_Message, keeps the vectors found so far and gives Z; otherwise the
// error state is not touched.
void Complete_Centring_Vectors(int& count, std::span<Vec3> vectors, char& letter);

// Messages of Centring_Vectors_Of_Lattice (no leading blank).
inline constexpr std::string_view Wrong_Lattice_Message = "Wrong Lattice Symbol ";
inline constexpr std::string_view Z_Lattice_Needs_Vectors_Message =
    "Unconventional Lattice Symbol Z needs centring vectors";

// Makes a lattice letter the module's current lattice (Lattice_Letter, Lattice_Index,
// Centring_Count, Centring_Vectors). The letter is the first character of symbol that is
// neither "-" nor blank (either case); none repeats the letter of the previous call (NUL
// before the first). Z or X takes the count given vectors (null vector excluded, at most
// Max_Centring_Vectors - 1); the form without them gives Z_Lattice_Needs_Vectors_Message,
// more vectors than fit Centring_Capacity_Message, another letter Wrong_Lattice_Message +
// the letter; after an error Lattice_Index is unchanged and Centring_Count is 1. Clears the
// error state first.
void Centring_Vectors_Of_Lattice(std::string_view symbol);
void Centring_Vectors_Of_Lattice(std::string_view symbol, int count, std::span<const Vec3> vectors);
void Centring_Vectors_Of_Lattice(char symbol);
void Centring_Vectors_Of_Lattice(char symbol, int count, std::span<const Vec3> vectors);

// ---- Classification of rotations --------------------------------------------------------------
// 1, 2, 3, 4, 6 (det +1), -1, -2, -3, -4, -6 (det -1) from trace and determinant; 0 when the
// matrix is no crystallographic rotation.
int Rotation_Type(const Rot3& rotation);

// Message of a rotation of type 0 in Crystal_System_Of_Rotations.
inline constexpr std::string_view Axes_Rotation_Wrong_Message = " Axes rotation wrong";

// Crystal system 1..7 (triclinic .. cubic) and family letter a, m, o, t, h, h, c of the
// first n rotations, by the two-, three-, four- and six-fold types among their distinct
// rotations: at least eight threefold give cubic, two sixfold hexagonal, two threefold
// trigonal, two fourfold tetragonal, three twofold orthorhombic, one twofold monoclinic
// (a list may hold a whole group, inversion half and centring translates included). A
// rotation of type 0 sets Axes_Rotation_Wrong_Message and leaves both outputs unset. Does
// not clear the error state.
void Crystal_System_Of_Rotations(int n, std::span<const Rot3> rotations, int& crystal_system, char& family);

// Whether the lattice of a cell's points, its whole translations and the centring vectors given,
// is rhombohedral, on any axes: P on rhombohedral axes, R on hexagonal ones, another letter on
// others. A lattice that the first threefold rotation R of the list (type 3) keeps is
// rhombohedral when, for one of the basis or centring vectors g, (g + Rg + R^2 g)/3, its
// projection onto the axis along the plane R turns, is no lattice point, and hexagonal
// otherwise; no metric is needed. False when no rotation is a threefold one. No error state.
bool Rhombohedral_Lattice(std::span<const Rot3> rotations, std::span<const Vec3> centring);
// The lattice symbol of a group of the crystal-family letter, the letter of the centring on its
// axes, its rotations and its centring vectors: the two letters, except that a group of the
// hexagonal family whose lattice is rhombohedral is hR whatever the letter of its axes (the
// lattice of every R group, on rhombohedral axes too). The record's form reads SYMOP's rotations
// and the first NUM_CENTRING vectors of LATT_TRANS.
std::string Lattice_Symbol(char family, char letter, std::span<const Rot3> rotations, std::span<const Vec3> centring);
std::string Lattice_Symbol(char family, char letter, const SpaceGroup_Record& group);

// Messages of Point_Group_From_Ops.
inline constexpr std::string_view No_Operators_Message = " No symmetry operators are given";
inline constexpr std::string_view Rotation_Not_Determined_Message = " Rotation Not Determined";

// Laue class and point group of the group ("m-3m", "-6m2", "312", ...; on hexagonal axes the
// trigonal classes "-3m" and "-31m" are told apart) from the rotations of
// SYMOP[0 .. NUM_REDUCED_OPS-1], CENTRE_CODE (1 acentric, other codes centrosymmetric) and
// HEXAGONAL_AXES. The orientation of a class (-4m2 or -42m, -6m2 or -62m, 312 or 32, 31m or
// 3m) is decided by the class of its twofold axes or mirror normals, whichever of them is
// listed first. Both texts are "" when the operator set is not recognised. Clears the error
// state; NUM_REDUCED_OPS 0 gives No_Operators_Message, a rotation of type 0
// Rotation_Not_Determined_Message; a rotation missing from the reference list leaves the
// message of SEARCHOP.
void Point_Group_From_Ops(const SpaceGroup_Record& SPG, std::string& laue, std::string& point_group);

}  // namespace SpaceGroup_Tools
