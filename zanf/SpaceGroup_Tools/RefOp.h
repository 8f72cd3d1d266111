// Part of the SpaceGroup_Tools interface (included by zanf/SpaceGroup_Tools.h): one operator
// written against the reference operations of m-3m (cubic axes) and 6/mmm (hexagonal axes):
// element symbol, reference label, operator text and Seitz symbol, and for magnetic work its
// action on a moment and its phase.
//
// Code: zanf/SpaceGroup_Tools/RefOp.cpp.
#pragma once

#include <array>
#include <string_view>

#include "zanf/SpaceGroup_Tools.h"

namespace SpaceGroup_Tools {

// Reference operations r = 1..72 (element r-1): 1-48 m-3m on cubic axes, 49-72 6/mmm on
// hexagonal axes, in the order of the general positions of P m -3 m and P 6/m m m.
extern const std::array<std::string_view, 72> Reference_Jones_Texts;     // "( x, y, z)"
extern const std::array<std::string_view, 72> Reference_Element_Symbols; // "  2 ( 0, 0, z)"
extern const std::array<std::string_view, 72> Reference_Labels;          // " h4"
// The Jones text written for a moment: each part x, -x, y, -y, +y, z, -z becomes Mx, -Mx, ...
// one character wider, a blank part three blanks, the text padded to 19 characters.
extern const std::array<std::string_view, 72> Reference_Moment_Texts;    // "( Mx, My, Mz)      "

// The translation components a Seitz symbol names, with their 3-character texts.
struct Seitz_Fraction {
    float value;
    std::string_view text;
};
extern const std::array<Seitz_Fraction, 16> Seitz_Fractions;  // 0 " 0 ", 1/2 "1/2", ..., 4 "4  "

// "   1 ::   1 ::  h1 :: x,y,z :: { x, y, z|  0   0   0 }" on the unit: n in 4 columns, the
// element symbol and label of reference operation r (trailing blanks trimmed), the operator
// text and the Seitz symbol {R|t}, whose translation part has one 4-character field per
// component found among Seitz_Fractions (within 2e-4 of |t_i|, "-" or a blank before it;
// other components are left out). r is found among Reference_Rotations 25..36 when the
// module's Hexagonal_Axes flag is set, 1..24 otherwise, as SEARCHOP finds it (+k or -k).
// With magnetic a second line: "      (" n in 2 columns "): ", the moment text (13
// characters on cubic axes, 19 on hexagonal ones), " MPhas: " and the phase as F12.4.
// Clears the error state; a rotation outside the range writes nothing and leaves the
// message of SEARCHOP (" Try to re-write your S.O. using a rotational part identical to a
// S.O. of the space group P m -3 m", or "P 6/m m m").
void Write_Reference_Operator(int unit, int n, const Rot3& rotation, const Vec3& translation, float phase,
                              bool magnetic);

}  // namespace SpaceGroup_Tools
