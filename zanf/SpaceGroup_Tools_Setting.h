// Part of the SpaceGroup_Tools interface (included by zanf/SpaceGroup_Tools.h): a change of
// basis and origin written as a readable line, a tabulated group described in a new basis
// and rebuilt from its generators, and the change between the tabulated setting conventions.
//
// Code: zanf/SpaceGroup_Tools_Setting.cpp (the setting line and similar_SG),
// zanf/SpaceGroup_Tools_Setting_Convention.cpp (Change_Group_Convention).
//
// A basis-change matrix holds the new basis vector i in row i, or in column i when the
// convention text begins with "it" or "IT". A point x becomes M^-1 (x - o), an operator
// (R, t) becomes (M^-1 R M, M^-1 (t - (I - R) o)), M the matrix whose columns are the new
// basis vectors and o the new origin.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "zanf/SpaceGroup_Tools.h"

namespace SpaceGroup_Tools {

// "a'=a+b, b'=-a+b, c'=c  -> Origin: (0,0,1/2)": each new axis as a combination of the old
// ones, then the new origin; cut to length characters. No state, no error.
std::string Setting_Change_Text(const Mat3& matrix, const Vec3& origin, std::size_t length = 80,
                                std::optional<std::string_view> convention = std::nullopt);

// The source group in a new basis and origin, rebuilt by Set_SpaceGroup ("GEN") from the
// transformed operators that suit the crystal system, named "From(<symbol>)" unless
// Find_Hall_Symbol knows it, its SETTING_TYPE the Setting_Change_Text line. lattice, when
// given, imposes the lattice letter (its first character) and is appended to the symbol.
// A singular matrix: "Inversion Matrix Failed on: similar_SG", SPGn left at its defaults.
void similar_SG(const Mat3& matrix, const Vec3& origin, const SpaceGroup_Record& SPG, SpaceGroup_Record& SPGn,
                std::optional<std::string_view> convention = std::nullopt,
                std::optional<std::string_view> lattice = std::nullopt);

// The operators of SPG rewritten from one tabulated setting convention to another ("IT",
// "ML", "KO", "BC", "ZA", either case), through the transformations of the group's row of
// the Schoenflies table. transformation_text: the last table text read (35); second_text: an
// operator text (35). Failures: " Blank Option", " Space Group Not Defined...",
// "Inversion Matrix Failed".
void Change_Group_Convention(std::string_view from, std::string_view to, SpaceGroup_Record& SPG,
                             std::string& transformation_text, std::string& second_text);

}  // namespace SpaceGroup_Tools
