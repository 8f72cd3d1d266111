// Part of the SpaceGroup_Tools interface (included by zanf/SpaceGroup_Tools.h): building the
// reduced operator list of a group from a Hall symbol, from a list of operators, or taking a
// fixed list as it stands; the generator check and the real operator text writer.
//
// Operator lists pass as parallel spans of rotations and translations; the constructor's
// arrays hold 384 operators. Entry k of the design's 1-based lists is element k-1; operator 1
// (element 0) of every result is the identity. A routine never writes beyond the spans it is
// given: a result that does not fit sets the module error state instead.
//
// The closures work on augmented operators in twelfths (Op12): the rotation in rows and
// columns 0..2, the translation in twelfths of the cell edges in column 3, kept in 0..11,
// row 3 = 0 0 0 1. A real translation t enters as nint(12 t) taken modulo 12 and leaves as
// n/12. The order in which a closure appends operators is the order in which the
// constructor stores, prints and numbers them.
//
// Module state: the routines use the module's error state and leave the module's current
// lattice (Lattice_Letter, Lattice_Index, Centring_Count, Centring_Vectors) set for the
// caller. Single-threaded, not re-entrant.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "zanf/SpaceGroup_Tools.h"

namespace SpaceGroup_Tools {

// ---- Operators in twelfths -------------------------------------------------------------
using Op12 = std::array<std::array<int, 4>, 4>;  // [row][column]
using Vec12 = std::array<int, 3>;                // a translation in twelfths

// A closed table holds at most 24 operators: the largest reduced group once the lattice
// translations and the inversion are factored out.
inline constexpr int Max_Table_Operators = 24;
using Operator_Table_Array = std::array<Op12, Max_Table_Operators>;

// x modulo 12 in 0..11 for every integer x (a true modulo, not a remainder).
int modulo12(int x);
// (R, t) as an augmented operator, t as nint(12 t) modulo 12.
Op12 to_twelfths(const Rot3& rotation, const Vec3& translation);
// The rotation block and the translation n/12 of an augmented operator.
void from_twelfths(const Op12& op, Rot3& rotation, Vec3& translation);
// a x b with the translation column taken modulo 12.
Op12 multiply_twelfths(const Op12& a, const Op12& b);

// Closes the table entries 1..count (entry 1 the identity, then the generators) into the
// reduced list of the group on the conventional lattice lattice_index (1..7: P, A, B, C, I,
// R, F): one entry per coset of the lattice translations. First every entry's powers are
// appended, then products entry a x entry b (a <= b) pass by pass until a pass adds nothing.
// A candidate is known when an entry has the same matrix, or the same rotation and a
// translation differing by a centring vector. On overflow the error state is set with
// " Dimension of Table exceeded (I)" (powers) or " Dimension of Table exceeded (II)"
// (products); the entries appended so far stay. A lattice index outside 1..7 is taken as P.
void Close_Operator_Table(Operator_Table_Array& table, int& count, int lattice_index);

// The same closure for a list of given operators, on the lattice index 1..8; for 8 (Z) the
// lattice is the centring set `centrings` (twelfths, the null vector not included). A
// product overflow reports " Dimension of Table exceeded (II): " and the count (I5).
void close_operator_list_table(Operator_Table_Array& table, int& count, int lattice_index,
                               std::span<const Vec12> centrings);

// ---- Hall symbol -------------------------------------------------------------------------
// The reduced operator list of the group a Hall symbol names (first 16 characters, any case):
// an optional leading "-" (inversion at the origin), the lattice letter P, A, B, C, I, R or F,
// up to four blank-separated rotation tokens (order 1, 2, 3, 4, 6, optionally improper, axis
// x, y, z, ', " or *, translation letters a b c n u v w d or a screw digit), an optional -1
// token with translation letters (inversion centre off the origin, returned in centre with
// centric 0) and an optional change of basis "(0 0 1)" in twelfths. A bare -1 token means
// the same as the leading minus (centric 2, the inversion is not listed).
// Outputs: crystal_system 1..7 (0 when the routine stops early); centric 1 acentric, 2
// inversion at the origin, 0 elsewhere; lattice_index 1..7 (0 for a bad letter); count
// 1..24 operators written into rotations/translations (every element of both spans is zeroed
// first, so a caller passes the room it needs: 24 operators suffice; count 0 on failure); bravais the family letter and the lattice letter ("mC"); generators the number
// of rotation tokens. Sets the module's current lattice. Failures set the error state (" IBRAVL
// is Equal Zero" for a bad lattice letter, the closure's overflow messages, " Unknown
// character 'Q' in the Hall symbol: -P 2YQ" for a character that no part of the symbol holds
// where it stands, a blank message for a malformed token) and return with count 0.
void Group_From_Hall_Symbol(int& crystal_system, int& centric, int& lattice_index, int& count,
                            std::span<Rot3> rotations, std::span<Vec3> translations, std::string& bravais,
                            Vec3& centre, int& generators, std::string_view hall_symbol);

// ---- Group from given operators ----------------------------------------------------------
// Turns count given operators (rotations/translations 0..count-1) into the reduced list of
// the group they generate, written back into the same spans (count becomes its length):
// duplicates are removed, pure translations give the lattice (a conventional letter when they
// match one, else Z with their completed set), inversions give the centric code and centre,
// and the rest is closed into one operator per coset of lattice and inversion (the proper
// half, in table order, when the group is centric). letter receives the lattice letter,
// bravais the family and lattice letters, generators the number of operators left to close.
// When both centring_count and centring_vectors are given they receive the centring vectors
// besides the null vector (centring_vectors is emptied at entry whenever it is given).
// The error flag is not cleared at entry; failures set it (" Lattice Type couldn't be
// determined", Centring_Capacity_Message for more than 192 distinct pure translations,
// " Dimension of Table exceeded (I)" for more than 23 operators left to close, the closure's
// overflow messages) and leave the outputs without a result.
void Generate_Group_From_Operators(int& crystal_system, int& centric, int& lattice_index, int& count,
                                   std::span<Rot3> rotations, std::span<Vec3> translations, std::string& bravais,
                                   Vec3& centre, int& generators, std::string& letter,
                                   int* centring_count = nullptr, std::vector<Vec3>* centring_vectors = nullptr);

// ---- Fixed operator list -----------------------------------------------------------------
// Reads a complete operator list without changing it and derives its lattice (letter,
// index, centring vectors as the module's current lattice), centric code and centre, crystal
// system and Bravais symbol. The pure translations are classified automatically when the
// first character of symbol is blank, absent or Z; a conventional letter given in symbol is
// kept only when the pure translations are its centring set (else Z; P without any pure
// translation, or with fewer than two operators). Pure translations are compared in twelfths
// modulo 12; a set mixing lattices (I with C, R with another) is Z. The crystal system comes
// from the distinct rotations. More than 191 distinct pure translations set
// Centring_Capacity_Message.
void Lattice_Of_Fixed_Operators(int& crystal_system, int& centric, int& lattice_index, int count,
                                std::span<const Rot3> rotations, std::span<const Vec3> translations,
                                std::string& bravais, Vec3& centre, std::string& letter,
                                std::string_view symbol = {});

// ---- Generator text check ------------------------------------------------------------------
// ok when the x,y,z text's linear part is an integral matrix (within 0.0002 in total) of
// determinant +1 or -1. Clears the error state at entry and sets it on failure with
// "The matrix corresponding to a generator has non-integer values!" or "The matrix
// corresponding to a generator has a determinant with absolute value different of 1.0".
// When symbol is given it receives the element name from trace and determinant followed by
// "  [undet. loc.]" (it is not cleared first: callers pass a blank text).
void Check_Generator_Text(std::string_view text, bool& ok, std::string* symbol = nullptr);

// ---- Real operator text ------------------------------------------------------------------
// The coordinate triplet of a real matrix and translation, "x,2x,1/4", "-x/2,y,z+1/3": equal
// positions give identical texts. text receives it cut to length characters (trimmed).
void Real_SymOp_To_Text(const Mat3& matrix, const Vec3& translation, std::string& text, std::size_t length = 40);

}  // namespace SpaceGroup_Tools
