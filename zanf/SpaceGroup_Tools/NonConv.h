// Part of the SpaceGroup_Tools interface (included by zanf/SpaceGroup_Tools.h): a group in a
// new basis with real operator matrices, its generalized symbol, the symmetry-element text
// used for that symbol, and the way back to an ordinary space-group record.
//
// Code: zanf/SpaceGroup_Tools/NonConv.cpp (Setting_Change_NonConv,
// SpaceGroup_From_NonConv_Group), zanf/SpaceGroup_Tools/NonConv_Symbol.cpp
// (Generalized_Symbol_Of_Generators, Symmetry_Element_Of_SymOp).
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "zanf/SpaceGroup_Tools.h"

namespace SpaceGroup_Tools {

// One operator whose rotation need not be an integer matrix: x' = ROT_MATRIX x + TRANS_VECTOR.
struct Real_SymOp_Record {
    Mat3 ROT_MATRIX{};
    Vec3 TRANS_VECTOR{};
    bool operator==(const Real_SymOp_Record&) const = default;
};

// The fields of SpaceGroup_Record up to the operator texts, with the same names and
// meanings, without HEXAGONAL_AXES, the Wyckoff set and the asymmetric unit, and with real
// rotations. Defaults as below (NUM_CENTRING 1, CENTRE_CODE 0).
struct NonConv_Group_Record {
    int SG_NUMBER = 0;
    std::string HM_SYMBOL;              // 20
    std::string HALL_SYMBOL;            // 16
    std::string GEN_HALL_SYMBOL;        // 90
    std::string CRYS_SYSTEM;            // 12
    std::string LAUE_SYMBOL;            // 5
    std::string POINT_GROUP;            // 5
    std::string TABLE_SETTING;          // 5
    std::string SETTING_TYPE;           // 90
    std::string LATTICE_LETTER;         // 1
    std::string LATTICE_SYMBOL;         // 2
    int NUM_CENTRING = 1;
    std::vector<Vec3> LATT_TRANS;
    std::string CENTRING_TEXT;          // 51
    std::string CENTROSYMMETRY;         // 80
    int CENTRE_CODE = 0;
    Vec3 CENTRE_AT{};
    int NUM_REDUCED_OPS = 0;
    int GENERAL_MULTIPLICITY = 0;
    int NUM_GENERATORS = 0;
    std::vector<Real_SymOp_Record> SYMOP;
    std::vector<std::string> SYMOPSYMB; // 50 each
    bool operator==(const NonConv_Group_Record&) const = default;
};

// Messages of the two routines below.
inline constexpr std::string_view NonConv_Singular_Message = "Inversion Matrix Failed on: Setting_Change_NonConv";
inline constexpr std::string_view NonConv_Source_Incomplete_Message =
    " Setting_Change_NonConv: the source group lacks operators or centring vectors it counts";
inline constexpr std::string_view NonConv_No_Copy_Message = "No copy was possible for SpgN to Spg ";

// SPG described in a new basis and origin (matrix rows are the new basis vectors in the old
// ones; columns with a convention text beginning "it" or "IT") by transforming its operators
// directly: each rotation becomes M^-1 R M, kept real even when it is not integral, and a
// rotation met before (within the numeric tolerance) is not kept again. SPGn receives:
//   LATTICE_LETTER, NUM_CENTRING, LATT_TRANS: the new lattice, from the old centrings, the
//     old basis vectors and, for a determinant above 1, the old lattice points of the larger
//     cell ("Z" with its vectors when it is no conventional lattice); it also becomes the
//     module's current lattice. LATTICE_SYMBOL: the source's family letter and the new letter
//     (Lattice_Symbol: hR for an R group, whose lattice is the same on any axes);
//   the reduced operators, then their inversion images (CENTRE_CODE 2 when the inversion now
//     sits at the origin, 0 with CENTRE_AT its centre otherwise), then the centring
//     translates; GENERAL_MULTIPLICITY = NUM_REDUCED_OPS x NUM_CENTRING x (1 or 2); their
//     texts written by Real_SymOp_To_Text;
//   SG_NUMBER, CRYS_SYSTEM, LAUE_SYMBOL, POINT_GROUP, NUM_GENERATORS as in SPG;
//     CENTRING_TEXT, CENTROSYMMETRY ("Acentric", "Centric, -1 at (0,0,0)");
//   SETTING_TYPE: the Setting_Change_Text line followed by " det:" and the determinant
//     (F6.2), "a'=a, b'=b, c'=c  -> Origin: (0,0,0) det:   1.00";
//   HALL_SYMBOL "From:" + the source's; HM_SYMBOL the source's without blanks for the unit
//     matrix, "From:" + it without blanks for a group of number 0, else "From:" + the
//     source's as it stands;
//   GEN_HALL_SYMBOL: Generalized_Symbol_Of_Generators of the lattice part ("-" before the
//     letter for an inversion at the origin), the inversion when it is off the origin, the
//     second operator, and the third when more than three operators are reduced; a rotation
//     that is no integer matrix is read by the integer reader behind it as it can be.
// Failures, with SPGn at its defaults: a singular matrix (NonConv_Singular_Message); a
// source that does not hold the operators it counts (NonConv_Source_Incomplete_Message); a
// new cell with more centring translations than the lattice arrays hold
// (Centring_Capacity_Message). The error state is cleared first; after a success it is the
// one the generalized symbol leaves.
void Setting_Change_NonConv(const Mat3& matrix, const Vec3& origin, const SpaceGroup_Record& SPG,
                            NonConv_Group_Record& SPGn,
                            std::optional<std::string_view> convention = std::nullopt);

// SpgN as an ordinary record: its fields copied, each rotation element rounded to the nearest
// integer; HEXAGONAL_AXES, the Wyckoff set and the asymmetric unit stay at their defaults. A
// rotation element whose absolute value lies between 0.005 and 0.995 (exclusive), or a record
// holding fewer operators than GENERAL_MULTIPLICITY, refuses the copy with
// NonConv_No_Copy_Message and Spg at its defaults. Shorter centring or text lists are copied
// as far as they go. Clears the error state first.
void SpaceGroup_From_NonConv_Group(const NonConv_Group_Record& SpgN, SpaceGroup_Record& Spg);

// Generalized symbol of a short generator list: the lattice part, one term per generator
// naming its element with its screw or glide vector, and the inversion centre when it lies
// off the origin, "P 2(0,1/2,0) -1(1/4,0,0)", "-P 2(0,0,1/2)", "C 2 -1(1/4,0,0)".
// Text 1 may be a lattice part: the first of "-I", "-A", "-B", "-C", "-R", "-F", "-Z", "-P",
// else of "I", "A", "B", "C", "R", "F", "P", "Z" found in it (case counts); the other texts
// (all of them without a lattice part) are operators "x,y,z" read by Read_SymOp_Text.
// Without a lattice part the pure translations among the operators decide the letter and
// give no term. The first inversion gives "-" before the letter (at the origin) or the final
// "-1(...)" (its centre); a generator of no crystallographic type gives "0[]". Only the
// first n texts count; at most Max_Symbol_Generators operators are read: the texts beyond
// are left out of the symbol and Symbol_Generators_Capacity_Message is set once it is
// written. Cut to length characters. The error state is the one the readers and
// Symmetry_Element_Of_SymOp leave (they clear it).
inline constexpr int Max_Symbol_Generators = 24;
inline constexpr std::string_view Symbol_Generators_Capacity_Message = " Dimension of generators array exceeded";
std::string Generalized_Symbol_Of_Generators(std::span<const std::string> generators, int n,
                                             std::size_t length = 90);

// The geometric element of x -> R x + t: "1" (identity, |t1|+|t2|+|t3| <= 6e-4),
// "t (1/2,1/2,0)", "-1 1/4,0,0", "m x,y,0", "c x,1/4,z", "n (1/2,1/2,0) x,y,1/4" (glide
// letters a, b, c, n, d or g; the vector written for n, d and g, unreduced), "2 (0,1/2,0)
// 0,y,1/4", "3+ (0,0,1/3) 0,0,z", "-4+ 0,0,z; 0,0,0" (axis; inversion point); empty for a
// matrix of no crystallographic type. The sense of a rotation comes from the axis and a point
// off it chosen from the axis alone, so equal operators always give equal texts. Clears the
// error state (the linear solves report in the Vector3D_Tools error state). 80 characters at
// most.
std::string Symmetry_Element_Of_SymOp(const Rot3& rotation, const Vec3& translation);

}  // namespace SpaceGroup_Tools
