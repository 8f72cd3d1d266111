// Part of the SpaceGroup_Tools interface (included by zanf/SpaceGroup_Tools.h): the fixed
// reference rotations and their search, and the Laue-class and point-group symbols by index
// (the lists themselves are data of the settings table, in zanf/SpaceGroup_Tables.h).
#pragma once

#include "zanf/SpaceGroup_Tables.h"
#include "zanf/SpaceGroup_Tools.h"

namespace SpaceGroup_Tools {

// ---- Laue classes and point groups by index -----------------------------------------------
// Laue-class symbol number `index` (1..16) into `text`. Clears the error state first; an index
// outside 1..16 sets it with " Laue Number Incorrect" and leaves `text` as it was.
void Laue_Symbol_Of_Index(int index, std::string& text);

// Point-group symbol number `index` (1..41) into `text`. Clears the error state first; an
// index outside 1..41 sets it with " Point Group Number Incorrect" and leaves `text` as it was.
void Point_Group_Symbol_Of_Index(int index, std::string& text);

// ---- Reference rotations ------------------------------------------------------------------
// The rotation parts of the general positions (1)..(24) of P m -3 m on cubic axes (numbers 1 to
// 24) and (1)..(12) of P 6/m m m on hexagonal axes (numbers 25 to 36), in International Tables
// order. Number k is element k-1. An improper rotation is found as minus one of them.
namespace detail {
// The rotation whose rows are the images of x, y, z given as coefficient triples.
constexpr Rot3 rot(int a, int b, int c, int d, int e, int f, int g, int h, int i) {
    return Rot3{{{a, b, c}, {d, e, f}, {g, h, i}}};
}
}  // namespace detail

inline constexpr std::array<Rot3, 36> Reference_Rotations = {
    detail::rot(1, 0, 0, 0, 1, 0, 0, 0, 1),     //  1  x,y,z
    detail::rot(-1, 0, 0, 0, -1, 0, 0, 0, 1),   //  2 -x,-y,z
    detail::rot(-1, 0, 0, 0, 1, 0, 0, 0, -1),   //  3 -x,y,-z
    detail::rot(1, 0, 0, 0, -1, 0, 0, 0, -1),   //  4  x,-y,-z
    detail::rot(0, 0, 1, 1, 0, 0, 0, 1, 0),     //  5  z,x,y
    detail::rot(0, 0, 1, -1, 0, 0, 0, -1, 0),   //  6  z,-x,-y
    detail::rot(0, 0, -1, -1, 0, 0, 0, 1, 0),   //  7 -z,-x,y
    detail::rot(0, 0, -1, 1, 0, 0, 0, -1, 0),   //  8 -z,x,-y
    detail::rot(0, 1, 0, 0, 0, 1, 1, 0, 0),     //  9  y,z,x
    detail::rot(0, -1, 0, 0, 0, 1, -1, 0, 0),   // 10 -y,z,-x
    detail::rot(0, 1, 0, 0, 0, -1, -1, 0, 0),   // 11  y,-z,-x
    detail::rot(0, -1, 0, 0, 0, -1, 1, 0, 0),   // 12 -y,-z,x
    detail::rot(0, 1, 0, 1, 0, 0, 0, 0, -1),    // 13  y,x,-z
    detail::rot(0, -1, 0, -1, 0, 0, 0, 0, -1),  // 14 -y,-x,-z
    detail::rot(0, 1, 0, -1, 0, 0, 0, 0, 1),    // 15  y,-x,z
    detail::rot(0, -1, 0, 1, 0, 0, 0, 0, 1),    // 16 -y,x,z
    detail::rot(1, 0, 0, 0, 0, 1, 0, -1, 0),    // 17  x,z,-y
    detail::rot(-1, 0, 0, 0, 0, 1, 0, 1, 0),    // 18 -x,z,y
    detail::rot(-1, 0, 0, 0, 0, -1, 0, -1, 0),  // 19 -x,-z,-y
    detail::rot(1, 0, 0, 0, 0, -1, 0, 1, 0),    // 20  x,-z,y
    detail::rot(0, 0, 1, 0, 1, 0, -1, 0, 0),    // 21  z,y,-x
    detail::rot(0, 0, 1, 0, -1, 0, 1, 0, 0),    // 22  z,-y,x
    detail::rot(0, 0, -1, 0, 1, 0, 1, 0, 0),    // 23 -z,y,x
    detail::rot(0, 0, -1, 0, -1, 0, -1, 0, 0),  // 24 -z,-y,-x
    detail::rot(1, 0, 0, 0, 1, 0, 0, 0, 1),     // 25  x,y,z
    detail::rot(0, -1, 0, 1, -1, 0, 0, 0, 1),   // 26 -y,x-y,z
    detail::rot(-1, 1, 0, -1, 0, 0, 0, 0, 1),   // 27 -x+y,-x,z
    detail::rot(-1, 0, 0, 0, -1, 0, 0, 0, 1),   // 28 -x,-y,z
    detail::rot(0, 1, 0, -1, 1, 0, 0, 0, 1),    // 29  y,-x+y,z
    detail::rot(1, -1, 0, 1, 0, 0, 0, 0, 1),    // 30  x-y,x,z
    detail::rot(0, 1, 0, 1, 0, 0, 0, 0, -1),    // 31  y,x,-z
    detail::rot(1, -1, 0, 0, -1, 0, 0, 0, -1),  // 32  x-y,-y,-z
    detail::rot(-1, 0, 0, -1, 1, 0, 0, 0, -1),  // 33 -x,-x+y,-z
    detail::rot(0, -1, 0, -1, 0, 0, 0, 0, -1),  // 34 -y,-x,-z
    detail::rot(-1, 1, 0, 0, 1, 0, 0, 0, -1),   // 35 -x+y,y,-z
    detail::rot(1, 0, 0, 1, -1, 0, 0, 0, -1),   // 36  x,x-y,-z
};

// The number of rotation R among Reference_Rotations first..last (1-based, inclusive):
// index = k for the first k whose entry equals R, otherwise -k for the first k whose entry
// equals -R, otherwise 0. Clears the error state first; when nothing matches it sets it with
// " Try to re-write your S.O. using a rotational part identical to a S.O. of the space group "
// followed by "P m -3 m" (range 1..24), "P 6/m m m" (25..36) or "P m -3 m or P 6/m m m" (any
// other range, an empty one included). Numbers outside 1..36 are never searched.
void SEARCHOP(const Rot3& R, int first, int last, int& index);

}  // namespace SpaceGroup_Tools
