// Part of the SpaceGroup_Tools interface (included by zanf/SpaceGroup_Tools.h): one operator
// written against the reference operations of m-3m (cubic axes) and 6/mmm (hexagonal axes):
// element symbol, reference label, operator text and Seitz symbol, and for magnetic work its
// action on a moment and its phase.
//
// Code: zanf/SpaceGroup_Tools_RefOp.cpp.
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
extern const std::array<std::string_view, 72> Reference_Moment_Texts;    // "( Mx, My, Mz)      "

// "   1 ::   1 ::  h1 :: x,y,z :: { x, y, z|  0   0   0 }" on the unit, and with magnetic a
// second line with the moment text and the phase. A rotation outside the reference range of
// the module's hexagonal-axes flag writes nothing and sets " Try to re-write your S.O. using
// a rotational part identical to a S.O. of the space group P m -3 m" (or P 6/m m m).
void Write_Reference_Operator(int unit, int n, const Rot3& rotation, const Vec3& translation, float phase,
                              bool magnetic);

}  // namespace SpaceGroup_Tools
