// The reference rotations and their search, and the Laue and point-group symbols by index.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "base/Text.h"
#include "zanf/SpaceGroup_Tools.h"

namespace {

using namespace SpaceGroup_Tools;

// The matrix comes in by value, so the caller's copy keeps its signs. Negating all nine elements
// of a 3x3 matrix flips the sign of its determinant, which turns a proper rotation into an
// improper one.
Rot3 neg(Rot3 r) {
    for (auto& row : r)
        for (int& v : row) v = -v;
    return r;
}

// The sum runs with +=, so c has to start at zero. The order counts, since these rotations do not
// commute in general.
Rot3 mul(const Rot3& a, const Rot3& b) {
    Rot3 c{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            for (int k = 0; k < 3; ++k) c[i][j] += a[i][k] * b[k][j];
    return c;
}

const Rot3 identity{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
// Its determinant is -1, so it is a mirror. Its negative is the proper rotation x,-y,-z, which is
// why the search below reports it as -4 and not as a positive number.
const Rot3 minus_x{{{-1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};      // -x,y,z
// The second row has two nonzero elements, which no rotation on cubic axes has, so it is found in
// entries 25 to 36 but not in 1 to 24.
const Rot3 hex_three{{{0, -1, 0}, {1, -1, 0}, {0, 0, 1}}};   // -y,x-y,z

// The error text has a fixed length, so the expected one is padded with blanks before the two are
// compared whole.
std::string message_of(std::string_view ending) {
    return base::pad(std::string(" Try to re-write your S.O. using a rotational part identical to a S.O. of the space group ") +
                         std::string(ending),
                     Err_SpaceGroup_Mess_Length);
}

TEST(SEARCHOP, FindsTheNumberOrItsNegative) {
    struct Case {
        Rot3 r;
        int first, last, index;
    };
    // Indices count from 1 in the whole list, even when the range starts at 25. The identity
    // stands at both 1 and 25, and a search of 1..36 returns the first. In the same way
    // Reference_Rotations[30] is entry 31 but is already met as entry 13.
    const std::vector<Case> cases = {
        {identity, 1, 24, 1},        {identity, 25, 36, 25},       {neg(identity), 1, 24, -1},
        {neg(identity), 25, 36, -25}, {minus_x, 1, 24, -4},         {hex_three, 25, 36, 26},
        {neg(hex_three), 25, 36, -26}, {identity, 1, 36, 1},        {Reference_Rotations[30], 1, 36, 13},
        {Reference_Rotations[30], 25, 36, 31}, {Reference_Rotations[23], 1, 24, 24}};
    for (const auto& c : cases) {
        // A stale error is set before each search, so the check below shows that a successful
        // search clears it.
        Set_Sym_Error("stale");
        int index = 99;
        SEARCHOP(c.r, c.first, c.last, index);
        EXPECT_EQ(index, c.index) << c.first << ".." << c.last << " expected " << c.index;
        EXPECT_FALSE(Err_SpaceGroup);
    }
}

TEST(SEARCHOP, MissingRotationNamesTheGroupOfTheRange) {
    const Rot3 not_listed{{{1, 1, 0}, {0, 1, 0}, {0, 0, 1}}};
    struct Case {
        Rot3 r;
        int first, last;
        std::string_view ending;
    };
    // One group is named when the range is exactly 1..24 or 25..36; other ranges name both, even
    // 2..24, which lies within the cubic half. The identity is missed there because its cubic
    // entry is number 1. The ranges 24..1 and 37..99 hold no entries at all.
    const std::vector<Case> cases = {{hex_three, 1, 24, "P m -3 m"},
                                     {Reference_Rotations[4], 25, 36, "P 6/m m m"},
                                     {not_listed, 1, 36, "P m -3 m or P 6/m m m"},
                                     {identity, 2, 24, "P m -3 m or P 6/m m m"},
                                     {identity, 24, 1, "P m -3 m or P 6/m m m"},
                                     {identity, 37, 99, "P m -3 m or P 6/m m m"}};
    for (const auto& c : cases) {
        // The start value 99 shows that a miss writes 0 and does not just leave the index alone.
        int index = 99;
        SEARCHOP(c.r, c.first, c.last, index);
        EXPECT_EQ(index, 0);
        EXPECT_TRUE(Err_SpaceGroup);
        EXPECT_EQ(Err_SpaceGroup_Mess, message_of(c.ending)) << c.first << ".." << c.last;
    }
    // A range reaching past the list searches only its entries.
    int index = 0;
    // The index found is still the place in the list, not a count from the start of the range at
    // -5.
    SEARCHOP(identity, -5, 100, index);
    EXPECT_EQ(index, 1);
}

// The two halves of the list are the point groups m-3m (cubic axes) and 6/mmm (hexagonal
// axes) without their improper halves: each closed under products, with distinct entries
// of determinant +1.
TEST(ReferenceRotations, EachHalfIsAProperRotationGroup) {
    // The pairs are zero-based and half-open: 0 to 24 covers entries 1 to 24, and 24 to 36 covers
    // entries 25 to 36.
    for (const auto& [from, to] : {std::pair{0, 24}, std::pair{24, 36}}) {
        // The set drops equal matrices, so its size matches the length of the range only when the
        // entries are distinct.
        std::set<Rot3> half(Reference_Rotations.begin() + from, Reference_Rotations.begin() + to);
        EXPECT_EQ(half.size(), static_cast<std::size_t>(to - from));
        EXPECT_EQ(Reference_Rotations[static_cast<std::size_t>(from)], identity);
        for (const Rot3& a : half) {
            int det = a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) -
                      a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
                      a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
            EXPECT_EQ(det, 1);
            // A finite set of invertible matrices closed under products also holds the inverses,
            // so they need no check of their own.
            for (const Rot3& b : half) EXPECT_TRUE(half.count(mul(a, b)));
        }
    }
    // Spot entries against their coordinate texts.
    EXPECT_EQ(Reference_Rotations[6], (Rot3{{{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}}}));    //  7 -z,-x,y
    EXPECT_EQ(Reference_Rotations[19], (Rot3{{{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}}));    // 20 x,-z,y
    EXPECT_EQ(Reference_Rotations[26], (Rot3{{{-1, 1, 0}, {-1, 0, 0}, {0, 0, 1}}}));   // 27 -x+y,-x,z
    EXPECT_EQ(Reference_Rotations[35], (Rot3{{{1, 0, 0}, {1, -1, 0}, {0, 0, -1}}}));   // 36 x,x-y,-z
}

TEST(SymbolsByIndex, LaueSymbols) {
    const std::vector<std::pair<int, std::string>> cases = {
        {1, "-1"}, {6, "-3 R"}, {7, "-3m R"}, {9, "-3m1"}, {10, "-31m"}, {14, "m-3m"}, {16, "m3m"}};
    for (const auto& [i, text] : cases) {
        std::string out = "old";
        Set_Sym_Error("stale");
        Laue_Symbol_Of_Index(i, out);
        EXPECT_EQ(out, text);
        EXPECT_FALSE(Err_SpaceGroup);
    }
    // The accepted range is 1 to 16, so 0 and 17 lie just outside it. A bad index leaves the
    // caller's text as it was.
    for (int i : {0, 17, -1}) {
        std::string out = "old";
        Laue_Symbol_Of_Index(i, out);
        EXPECT_EQ(out, "old");
        EXPECT_TRUE(Err_SpaceGroup);
        EXPECT_EQ(base::trim(Err_SpaceGroup_Mess), " Laue Number Incorrect");
    }
}

TEST(SymbolsByIndex, PointGroupSymbols) {
    const std::vector<std::pair<int, std::string>> cases = {
        {1, "1"}, {8, "m2m"}, {9, "2mm"}, {17, "-4m2"}, {24, "312"}, {33, "-6m2"}, {39, "m-3m"}, {41, "m3m"}};
    for (const auto& [i, text] : cases) {
        std::string out = "old";
        Point_Group_Symbol_Of_Index(i, out);
        EXPECT_EQ(out, text);
        EXPECT_FALSE(Err_SpaceGroup);
    }
    // Entry 42 is in the list but not reachable by index.
    EXPECT_EQ(Point_Group_Symbol_List[41], "-3m1");
    // Index 41 is accepted above, so 42 is the first one past the upper limit.
    for (int i : {0, 42, 100}) {
        std::string out = "old";
        Point_Group_Symbol_Of_Index(i, out);
        EXPECT_EQ(out, "old");
        EXPECT_TRUE(Err_SpaceGroup);
        EXPECT_EQ(base::trim(Err_SpaceGroup_Mess), " Point Group Number Incorrect");
    }
    for (auto s : Point_Group_Symbol_List) EXPECT_LE(s.size(), Point_Group_Length);
    for (auto s : Laue_Symbol_List) EXPECT_LE(s.size(), Laue_Symbol_Length);
}

}  // namespace
