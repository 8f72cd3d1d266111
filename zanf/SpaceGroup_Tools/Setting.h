// Part of the SpaceGroup_Tools interface (included by zanf/SpaceGroup_Tools.h): a change of
// basis and origin written as a readable line, a tabulated group described in a new basis
// and rebuilt from its generators, and the change between the tabulated setting conventions.
//
// Code: zanf/SpaceGroup_Tools/Setting.cpp (the setting line and similar_SG),
// zanf/SpaceGroup_Tools/Setting_Convention.cpp (Change_Group_Convention),
// zanf/SpaceGroup_Tools/Setting_Search.cpp (Setting_Change_To_Group).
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
// ones (a coefficient within 2e-4 of +1 or -1 as its bare sign, a leading plus dropped,
// others as fractions: "a/2", "11a/12", "-3b/4"; an axis of three zeros as 0), then the new
// origin; cut to length characters. No state, no error.
std::string Setting_Change_Text(const Mat3& matrix, const Vec3& origin, std::size_t length = 80,
                                std::optional<std::string_view> convention = std::nullopt);

// The source group in a new basis and origin, rebuilt by Set_SpaceGroup ("GEN") from the
// transformed operators that suit the crystal system, named "From(<symbol>)" (the source's
// HM_SYMBOL without blanks, cut to 20) unless Find_Hall_Symbol knows it (then the table's
// upper-case symbol), its SETTING_TYPE the Setting_Change_Text line. lattice, when given,
// imposes the lattice letter (its first character; A, B, C, I, F, R add their centring,
// any other letter none) and is appended to the name as " Lat:" + lattice. Otherwise the
// letter comes from the old lattice points seen in the new cell. Operators of the trigonal
// system on rhombohedral axes keep their threefold axis.
// Clears the error flag (not the message). A singular matrix: "Inversion Matrix Failed on:
// similar_SG", SPGn left at its defaults. More than 192 candidate translations or 60
// generators: the lists stop there, the group is still built and the error state is left
// with " Dimension of translations array exceeded in similar_SG" (or "... generators ...",
// or the message of Complete_Centring_Vectors when the completed lattice would not fit).
void similar_SG(const Mat3& matrix, const Vec3& origin, const SpaceGroup_Record& SPG, SpaceGroup_Record& SPGn,
                std::optional<std::string_view> convention = std::nullopt,
                std::optional<std::string_view> lattice = std::nullopt);

// The operators of SPG rewritten from one tabulated setting convention to another ("IT",
// "ML", "KO", "BC", "ZA", either case), through the transformations of the group's row of
// the Schoenflies table: S' = C S C^-1 with C = T_to T_from^-1 (T_IT the identity), computed
// exactly; translations reduced into [0,1) at the nearest 1/24; all the texts rewritten.
// When C is not unimodular the lattice changes: operators that coincide modulo the new cell
// are merged, or the centring translates the new cell needs are added, and
// GENERAL_MULTIPLICITY, NUM_CENTRING, LATT_TRANS, LATTICE_LETTER, the lattice letter of
// LATTICE_SYMBOL (Lattice_Symbol: an R group stays hR on rhombohedral axes) and
// CENTRING_TEXT follow (a conventional centring set is given its
// letter and its usual order, any other Z). A new basis vector that is no lattice vector of
// the group refuses the change with " The new basis vectors are not lattice vectors of the
// group: convention not changed", a rotation with fractions in the new basis with " A
// rotation is not integral in the new basis: convention not changed", more than 384
// operators with " More than 384 operators in the new basis: convention not changed" (both
// arise only for operators that are not in the source convention). Same code on both sides
// (or IT to IT) changes only SETTING_TYPE; an unknown code on one side leaves the
// transformations identities (from IT it fails). SETTING_TYPE becomes "Changed from <from> to <to>" only on success; a failure
// leaves SPG as it was. transformation_text: the last table text read (35); second_text:
// T_to^-1 as an operator text ("x,y,z" for IT or an unknown target). Failures:
// " Blank Option", " Space Group Not Defined...", "Inversion Matrix Failed".
void Change_Group_Convention(std::string_view from, std::string_view to, SpaceGroup_Record& SPG,
                             std::string& transformation_text, std::string& second_text);

// The change of basis and origin that describes the group `from` as the group `to`, two
// settings of one space-group type (a setting of a table row and the row a number names, say):
// matrix holds the new basis vectors in its columns, in the old basis ("IT" convention), and
// origin the new origin in the old coordinates, so that x becomes M^-1 (x - o). The new basis
// is searched among the integral matrices of entries -1, 0 and 1 (or their inverses, for a
// setting of fewer centring vectors), the simplest first, each with an origin on a grid of
// 24ths; the identity and no shift when the groups are one. False, with the identity and no
// shift, when no such change exists (other groups, or a basis outside the search). With the
// metric tensor of the old cell given, of the simplest bases that describe the group the one
// whose cell has the most angles that are not acute (a monoclinic angle above 90 degrees), and
// then the shortest edges, is taken; the old basis itself is kept whenever it serves. Touches
// no module state.
bool Setting_Change_To_Group(const SpaceGroup_Record& from, const SpaceGroup_Record& to, Mat3& matrix, Vec3& origin,
                             const Mat3* metric = nullptr);

}  // namespace SpaceGroup_Tools
