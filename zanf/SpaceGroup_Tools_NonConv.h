// Part of the SpaceGroup_Tools interface (included by zanf/SpaceGroup_Tools.h): a group in a
// new basis with real operator matrices, its generalized symbol, the symmetry-element text
// used for that symbol, and the way back to an ordinary space-group record.
//
// Code: zanf/SpaceGroup_Tools_NonConv.cpp (Setting_Change_NonConv,
// SpaceGroup_From_NonConv_Group), zanf/SpaceGroup_Tools_NonConv_Symbol.cpp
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

// SPG described in a new basis and origin by transforming its operators directly (rotations
// kept as real matrices), with the new lattice, centrosymmetry, texts, "From:" symbols, the
// setting line with its determinant and the generalized symbol. A singular matrix:
// "Inversion Matrix Failed on: Setting_Change_NonConv", SPGn at its defaults.
void Setting_Change_NonConv(const Mat3& matrix, const Vec3& origin, const SpaceGroup_Record& SPG,
                            NonConv_Group_Record& SPGn,
                            std::optional<std::string_view> convention = std::nullopt);

// SpgN as an ordinary record with integer rotations; refused with "No copy was possible for
// SpgN to Spg " when a rotation element lies clearly between 0 and 1 in absolute value.
void SpaceGroup_From_NonConv_Group(const NonConv_Group_Record& SpgN, SpaceGroup_Record& Spg);

// "P 2(0,1/2,0) -1(1/4,0,0)" from n generator texts, text 1 optionally a lattice part ("P",
// "C", "-I"); cut to length characters.
std::string Generalized_Symbol_Of_Generators(std::span<const std::string> generators, int n,
                                             std::size_t length = 90);

// The geometric element of one operator, "3+ (0,0,1/3) 0,0,z", "n (1/2,1/2,0) x,y,1/4",
// "-4+ 0,0,z; 0,0,0", "t (1/2,1/2,0)", "1"; blank for a matrix of no crystallographic type.
// Clears the error state. 80 characters at most.
std::string Symmetry_Element_Of_SymOp(const Rot3& rotation, const Vec3& translation);

}  // namespace SpaceGroup_Tools
