// Part of the SpaceGroup_Tools interface (included by zanf/SpaceGroup_Tools.h): the
// identification of a group known only by its operators. Find_Hall_Symbol writes the Hall
// symbol of the record's reduced operators in a canonical form and looks it up among the
// tabulated settings (SpaceGroup_Tables::SPGR_INFO).
//
// The search runs in stages, each callable on its own so that it can be checked by itself:
//   1. Prepare_Hall_Operators keeps the operators whose rotation is one of the reference
//      rotations of the Hall notation (or minus one), sorted by decreasing order;
//   2. Hall_Axis_Symbol and Hall_Translation_Symbol describe one kept operator;
//   3. Select_Hall_Generators, Order_Hall_Generators and Write_Hall_Generators choose, order
//      and write the generators after the lattice part.
//
// Code: zanf/SpaceGroup_Tools/HallId.cpp (rotations and translations) and
// zanf/SpaceGroup_Tools/HallId_Search.cpp (generators and the look-up).
//
// Module state: the working storage below (kept operators, counts, generator list) is
// overwritten by every search and read by nothing else; single-threaded, not re-entrant.
// Texts are held trimmed unless said otherwise.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "zanf/SpaceGroup_Tools.h"
#include "zanf/SpaceGroup_Tools/Hall.h"

namespace SpaceGroup_Tools {

// ---- The search --------------------------------------------------------------------------
// Length of the working Hall text.
inline constexpr std::size_t Hall_Text_Length = 40;
// Message when a fifth generator would be added.
inline constexpr std::string_view Error_In_Generators_Message = " Error in generators";

// Identifies SPG from LATTICE_LETTER, CENTRE_CODE, CENTRE_AT and the reduced operators
// SYMOP[0 .. NUM_REDUCED_OPS-1]. The canonical Hall text ("P 2ac 2ab", "-P 4 2 3",
// "I 4bw 2bw -1bw") is compared on its first 16 characters with the rows of SPGR_INFO in
// order; the first equal row is accepted only when NUM_REDUCED_OPS is what its block of rows
// needs (1, 2, 4, 8 or 3 operators; no condition from row 503 on) and when it holds the very
// operators of the group (the text has no letters for some translations, 1/6 of an edge among
// them); else the first row holding the group's whole operator set is the match.
//   match:    SG_NUMBER, HM_SYMBOL, HALL_SYMBOL, LAUE_SYMBOL, POINT_GROUP, TABLE_SETTING,
//             SETTING_TYPE "Tabulated Setting" and ASYM_UNIT (the row's 24ths) are written;
//   no match: HM_SYMBOL "Unknown", TABLE_SETTING "Gen.", SETTING_TYPE "Non-standard Setting";
//             nothing else changes (not an error).
// When hall_text is given it receives the symbol blank-padded or cut to text_length
// characters; a symbol that does not begin with "-" gets one leading blank (" P 1").
// The settings table must have been filled (Set_SpaceGroup does it). The error state is not
// cleared at entry; more than four generators set Error_In_Generators_Message and return with
// the record and hall_text untouched. After a match the error state is that left by the
// Laue-class and point-group look-ups (clear for every valid row).
void Find_Hall_Symbol(SpaceGroup_Record& SPG, std::string* hall_text = nullptr,
                      std::size_t text_length = Hall_Text_Length);

// ---- Stage 1: rotations ------------------------------------------------------------------
// The reference rotations of the Hall notation, entry k-1 being row k. Only the rotation shown
// is listed, not its inverse: rows 1 (threefold along [111], "*"), 2..4 (twofolds along
// [110], [101], [011]: quotation mark with z, y, x), 5..7 ([1-10], [10-1], [01-1]: apostrophe
// with z, y, x), 8..10 (sixfolds about z, y, x), 11..13 (fourfolds), 14..16 (threefolds),
// 17..19 (twofolds about z, y, x), 20 the identity.
namespace hallid_detail {
constexpr Rot3 rot(int a, int b, int c, int d, int e, int f, int g, int h, int i) {
    return Rot3{{{a, b, c}, {d, e, f}, {g, h, i}}};
}
}  // namespace hallid_detail

inline constexpr std::array<Rot3, 20> Hall_Rotation_Table = {
    hallid_detail::rot(0, 0, 1, 1, 0, 0, 0, 1, 0),     //  1  z,x,y
    hallid_detail::rot(0, 1, 0, 1, 0, 0, 0, 0, -1),    //  2  y,x,-z
    hallid_detail::rot(0, 0, 1, 0, -1, 0, 1, 0, 0),    //  3  z,-y,x
    hallid_detail::rot(-1, 0, 0, 0, 0, 1, 0, 1, 0),    //  4 -x,z,y
    hallid_detail::rot(0, -1, 0, -1, 0, 0, 0, 0, -1),  //  5 -y,-x,-z
    hallid_detail::rot(0, 0, -1, 0, -1, 0, -1, 0, 0),  //  6 -z,-y,-x
    hallid_detail::rot(-1, 0, 0, 0, 0, -1, 0, -1, 0),  //  7 -x,-z,-y
    hallid_detail::rot(1, -1, 0, 1, 0, 0, 0, 0, 1),    //  8  x-y,x,z
    hallid_detail::rot(0, 0, 1, 0, 1, 0, -1, 0, 1),    //  9  z,y,-x+z
    hallid_detail::rot(1, 0, 0, 0, 1, -1, 0, 1, 0),    // 10  x,y-z,y
    hallid_detail::rot(0, -1, 0, 1, 0, 0, 0, 0, 1),    // 11 -y,x,z
    hallid_detail::rot(0, 0, 1, 0, 1, 0, -1, 0, 0),    // 12  z,y,-x
    hallid_detail::rot(1, 0, 0, 0, 0, -1, 0, 1, 0),    // 13  x,-z,y
    hallid_detail::rot(0, -1, 0, 1, -1, 0, 0, 0, 1),   // 14 -y,x-y,z
    hallid_detail::rot(-1, 0, 1, 0, 1, 0, -1, 0, 0),   // 15 -x+z,y,-x
    hallid_detail::rot(1, 0, 0, 0, 0, -1, 0, 1, -1),   // 16  x,-z,y-z
    hallid_detail::rot(-1, 0, 0, 0, -1, 0, 0, 0, 1),   // 17 -x,-y,z
    hallid_detail::rot(-1, 0, 0, 0, 1, 0, 0, 0, -1),   // 18 -x,y,-z
    hallid_detail::rot(1, 0, 0, 0, -1, 0, 0, 0, -1),   // 19  x,-y,-z
    hallid_detail::rot(1, 0, 0, 0, 1, 0, 0, 0, 1),     // 20  x,y,z
};

// Working storage of the search: the kept operators (entries 0 .. NSEL-1 after
// Prepare_Hall_Operators, higher orders first; an all-zero rotation marks a removed entry)
// and ORDER_COUNT[n-1], the number of kept operators of absolute order n (1..6).
inline constexpr int Hall_Work_Capacity = 192;
inline std::array<SymOp_Record, Hall_Work_Capacity> Hall_Work_Ops{};
inline int NSEL = 0;
inline std::array<int, 6> ORDER_COUNT{};

// Fills Hall_Work_Ops, NSEL and ORDER_COUNT from SYMOP[0 .. NUM_REDUCED_OPS-1] (never more
// operators than SYMOP holds or the work list takes). Keeps the operators whose rotation is one
// of rows 1..19 of Hall_Rotation_Table or minus one (so the identity and the inversion are
// always dropped), sorts them by decreasing absolute order (stable exchange sort), and, when a
// sixfold is kept, sets the threefold count to 0. The record is only read.
void Prepare_Hall_Operators(const SpaceGroup_Record& SPG);

// The axis symbol of a rotation with signed order `order` (Rotation_Type): "x", "y", "z",
// "*", or the apostrophe or quotation mark followed by the axis the face diagonal is
// perpendicular to ("'z" is the twofold along [1-10], "\"z" the one along [110]); an improper
// rotation is matched as minus a reference rotation. Empty when no reference row matches.
std::string Hall_Axis_Symbol(const Rot3& rotation, int order);

// ---- Stage 2: translations ---------------------------------------------------------------
// The translation letters of the Hall notation and their vectors in twelfths (table order).
inline constexpr std::string_view Hall_Translation_Letters = "nabcduvw";
inline constexpr std::array<Vec12, 8> Hall_Translation_Table = {{
    {6, 6, 6}, {6, 0, 0}, {0, 6, 0}, {0, 0, 6}, {3, 3, 3}, {3, 0, 0}, {0, 3, 0}, {0, 0, 3}}};

// Centring vectors in twelfths: A, B, C, I, R1, R2.
inline constexpr std::array<Vec12, 6> Centring_Vector_Table = {{
    {0, 6, 6}, {6, 0, 6}, {6, 6, 0}, {6, 6, 6}, {8, 4, 4}, {4, 8, 8}}};

// Length of a translation text (screw digit or up to three letters).
inline constexpr std::size_t Hall_Translation_Text_Length = 3;

// T(i) = rem(nint(12 t(i)) + 48, 12): 0..11 for every t(i) >= -4.
Vec12 Twelfths_Of_Translation(const Vec3& translation);

// Replaces T by a vector equivalent under the lattice's centring when that one has a strictly
// smaller component sum: one candidate for A, B, C, I; R1 then R2 for R; C, B, A for F (all
// candidates taken from the unchanged T, each compared with the current T). Other letters
// leave T as it is. Only the first character of the letter counts.
void Reduce_By_Centring(Vec12& T, std::string_view lattice_letter);

// Appends to text, from the 1-based position `position` on, up to three letters: each time
// the first table entry that T covers component by component, subtracted from T, until T is
// null. What is left of T is dropped. The text is blank-padded up to the position and never
// grows beyond three characters.
void Translation_Letters(Vec12 T, std::string& text, int position);

// The translation symbols of a generator candidate: the translation in twelfths, reduced by
// the centring, then a screw digit for a threefold or sixfold about x, y or z whose translation
// lies along its axis ("1", "2" for threefolds; "1", "2", "4", "5" for sixfolds), otherwise the
// letters. Empty for no translation.
std::string Hall_Translation_Symbol(int order, std::string_view axis, const Vec3& translation,
                                    std::string_view lattice_letter);

// ---- Stage 3: generators -----------------------------------------------------------------
struct Hall_Generator_Record {
    int GEN_ORDER = 0;      // signed rotation order (1, 2, 3, 4, 6; negative for improper)
    std::string GEN_AXIS;   // 2: axis symbol as from Hall_Axis_Symbol
    std::string GEN_TRANS;  // 3: translation symbols
    bool operator==(const Hall_Generator_Record&) const = default;
};

inline constexpr int Max_Hall_Generators = 4;
inline int NGEN = 0;
inline std::array<Hall_Generator_Record, Max_Hall_Generators> Hall_Generators{};

// Empties the generator list (NGEN 0, every entry order 0 with empty texts).
void Clear_Hall_Generators();

// Appends a generator. A fifth one is refused: the error state gets
// Error_In_Generators_Message, the list stays as it was and the result is false.
bool Add_Hall_Generator(int order, std::string_view axis, std::string_view translation);

// Walks the kept operators (Hall_Work_Ops[0 .. NSEL-1]) and adds those that the rules of
// their family of groups accept: with a sixfold the sixfold about z and the face-diagonal
// twofolds perpendicular to z; with a fourfold the fourfold about z, the threefold "*" and the
// twofold about x; with threefolds (no fourfold) the threefolds about z or "*" and the
// twofolds about z, x or a face diagonal; with twofolds only those about z and x. A single
// kept operator is always added. Threefolds of a group with a sixfold are skipped.
// lattice_letter shortens the translations. False when a generator is refused.
bool Select_Hall_Generators(std::string_view lattice_letter);

// Removes one of two competing face-diagonal twofolds, then puts the generators into the order
// of the notation: order-1 generators last, threefolds behind the other rotations, higher
// order first, of equal orders the one about z first.
void Order_Hall_Generators();

// Appends the generators to the Hall text (which holds the lattice part, at least 40
// characters blank-padded) after one blank each, with the axis characters the notation
// implies left out.
void Write_Hall_Generators(std::string& text);

}  // namespace SpaceGroup_Tools
