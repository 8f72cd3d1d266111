// The reciprocal asymmetric unit: the regions by group, and their match with the half box.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "tests/zanf/Hkl_Tools/hkl_tools_fixture.h"

namespace {

using namespace Hkl_Tools;
using hkl_fixture::group;
using hkl_fixture::text;

SpaceGroup_Record numbered_0(std::string_view laue, std::string_view base_symbol) {
    SpaceGroup_Record g = group(base_symbol);
    g.SG_NUMBER = 0;
    g.LAUE_SYMBOL = std::string(laue);
    return g;
}

TEST(HklAsu, ReduceByGroup) {
    struct C {
        const char* symbol;
        Hkl3 h;
        Hkl3 expected;
    };
    const std::vector<C> cases = {
        {"P 1 21/c 1", {1, 2, 3}, {1, 2, 3}},     {"P 1 21/c 1", {-1, -2, -3}, {1, 2, 3}},
        {"P 1 21/c 1", {1, -2, 3}, {0, 0, 0}},    {"P 1 21/c 1", {-1, 2, 0}, {0, 0, 0}},
        {"P 1 21/c 1", {1, 2, 0}, {1, 2, 0}},     {"P 1 1 21/a", {1, 0, 1}, {1, 0, 1}},
        {"P 1 1 21/a", {1, 0, -1}, {0, 0, 0}},    {"F m -3 m", {3, 2, 1}, {3, 2, 1}},
        {"F m -3 m", {-3, -2, -1}, {3, 2, 1}},    {"F m -3 m", {3, 1, 2}, {0, 0, 0}},
        {"F m -3 m", {0, 0, 1}, {0, 0, 0}},       {"F m -3 m", {1, 0, 0}, {1, 0, 0}},
        {"P m -3", {1, 2, 0}, {1, 2, 0}},         {"P m -3", {1, 2, 1}, {0, 0, 0}},
        {"P m -3", {2, 1, 1}, {2, 1, 1}},         {"P m -3", {1, 1, 1}, {1, 1, 1}},
        {"P -3 m 1", {1, 2, 3}, {1, 2, 3}},       {"P -3 m 1", {2, 1, -3}, {2, 1, -3}},
        {"P -3 m 1", {1, 1, 2}, {1, 1, 2}},       {"P -3 m 1", {1, 1, -2}, {1, 1, -2}},
        {"P -3 m 1", {2, 1, 0}, {2, 1, 0}},       {"P -3 m 1", {1, 2, 0}, {0, 0, 0}},
        {"P -3 1 m", {1, 1, -2}, {1, 1, -2}},     {"P -3 1 m", {1, 0, -1}, {0, 0, 0}},
        {"P -3 1 m", {1, 0, 1}, {1, 0, 1}},       {"P -3", {1, 0, 0}, {1, 0, 0}},
        {"P -3", {0, 1, 0}, {0, 0, 0}},           {"P -3", {2, -1, 1}, {2, -1, 1}},
        {"P -3", {1, -1, 1}, {0, 0, 0}},          {"P 6/m m m", {2, 1, 0}, {2, 1, 0}},
        {"P 6/m m m", {1, 2, 0}, {0, 0, 0}},      {"P 4/m", {0, 1, 0}, {0, 1, 0}},
        {"P 4/m", {1, 0, 0}, {0, 0, 0}},          {"P -1", {-1, 2, 0}, {1, -2, 0}},
        {"P -1", {0, -2, 0}, {0, 2, 0}},          {"P m m m", {-1, 2, -3}, {1, 2, 3}},
        // Unique axis a: l > 0, or l = 0 and k >= 0, on the triple normalised in h, l, k.
        {"P 2/m 1 1", {1, -2, 3}, {1, -2, 3}},    {"P 2/m 1 1", {1, 2, -3}, {0, 0, 0}},
        {"P 2/m 1 1", {-1, 2, 0}, {0, 0, 0}},     {"P 2/m 1 1", {-1, -2, 0}, {1, 2, 0}},
        {"P 2/m 1 1", {0, 2, -1}, {0, -2, 1}},
        {"P 2/m 1 1", {0, 2, 0}, {0, 2, 0}},      {"P 2/m 1 1", {2, 0, 0}, {2, 0, 0}},
    };
    for (const C& c : cases) EXPECT_EQ(Reduce_Hkl_To_Asu(c.h, group(c.symbol)), c.expected) << c.symbol << text(c.h);
}

TEST(HklAsu, SettingChoicesAndLaueTexts) {
    SpaceGroup_Record g = group("P 1 21/c 1");
    ASSERT_EQ(g.SG_NUMBER, 14);
    g.TABLE_SETTING = "-c1";
    EXPECT_EQ(Reduce_Hkl_To_Asu({1, 0, 1}, g), (Hkl3{1, 0, 1}));
    EXPECT_EQ(Reduce_Hkl_To_Asu({1, 0, -1}, g), (Hkl3{0, 0, 0}));
    g.TABLE_SETTING = "-b1";
    EXPECT_EQ(Reduce_Hkl_To_Asu({1, 0, -1}, g), (Hkl3{-1, 0, 1}));
    g.TABLE_SETTING.assign(1, 'x');  // no axis letter: unique axis b
    EXPECT_EQ(Reduce_Hkl_To_Asu({1, 0, -1}, g), (Hkl3{-1, 0, 1}));
    // Number 0 selects by the exact Laue text.
    const SpaceGroup_Record m3m = numbered_0("m-3m", "F m -3 m");
    for (const Hkl3& h : {Hkl3{3, 2, 1}, Hkl3{-3, -2, -1}, Hkl3{3, 1, 2}, Hkl3{1, 0, 0}})
        EXPECT_EQ(Reduce_Hkl_To_Asu(h, m3m), Reduce_Hkl_To_Asu(h, group("F m -3 m"))) << text(h);
    for (const char* laue : {"-3m1", "M-3M", " m-3m"})
        EXPECT_EQ(Reduce_Hkl_To_Asu({3, 2, 1}, numbered_0(laue, "F m -3 m")), (Hkl3{0, 0, 0})) << laue;
    // The tests take their texts loosely.
    EXPECT_EQ(In_Asu_Cubic({3, 2, 1}, " M-3M"), (Hkl3{3, 2, 1}));
    EXPECT_EQ(In_Asu_Tetragonal({2, 1, 1}, "4/MMM"), (Hkl3{2, 1, 1}));
    EXPECT_EQ(In_Asu_Trigonal({2, 1, -3}, "-3m1"), (Hkl3{0, 0, 0}));
    EXPECT_EQ(In_Asu_Hexagonal({2, 1, 0}, "6/mmm"), (Hkl3{2, 1, 0}));
    EXPECT_EQ(In_Asu_Monoclinic({1, 2, 3}), (Hkl3{1, 2, 3}));
    EXPECT_EQ(In_Asu_Monoclinic({1, 2, 3}, "x"), (Hkl3{0, 0, 0}));
    EXPECT_EQ(In_Asu_Triclinic({0, 0, 0}), (Hkl3{0, 0, 0}));
}

TEST(HklAsu, Representative) {
    EXPECT_EQ(Asu_Representative_Hkl({1, 2, 3}, group("F m -3 m")), (Hkl3{3, 2, 1}));
    EXPECT_EQ(Asu_Representative_Hkl({0, 0, 0}, group("F m -3 m")), (Hkl3{0, 0, 0}));
    EXPECT_EQ(Asu_Representative_Hkl({1, 2, 3}, SpaceGroup_Record{}), (Hkl3{1, 2, 3}));
    // -3m1: equivalent triples have one representative, inside the octant.
    const SpaceGroup_Record g = group("P -3 m 1");
    EXPECT_EQ(Asu_Representative_Hkl({2, 1, -3}, g), Asu_Representative_Hkl({1, 2, 3}, g));
    for (int h = -6; h <= 6; ++h)
        for (int k = -6; k <= 6; ++k)
            for (int l = -6; l <= 6; ++l) {
                const Hkl3 t{h, k, l};
                if (t == Hkl3{}) continue;
                const Hkl3 r = Asu_Representative_Hkl(t, g);
                ASSERT_TRUE(Are_Equivalent_Hkl(t, r, g, true)) << text(t);
                ASSERT_EQ(Asu_Representative_Hkl(r, g), r) << text(t);
            }
}

// The half box of the generators (lower limits; the upper ones are +6).
Hkl3 half_box_min(const SpaceGroup_Record& g) {
    const int n = g.SG_NUMBER;
    const bool rhombohedral_axes = g.NUM_CENTRING == 1 && (n == 146 || n == 148 || n == 155 || n == 160 ||
                                                          n == 161 || n == 166 || n == 167);
    if (rhombohedral_axes) return {0, -6, -6};
    if (n <= 2) return {-6, -6, 0};
    if (n <= 15) return g.TABLE_SETTING[0] == 'a' ? Hkl3{0, -6, 0} : Hkl3{-6, 0, 0};
    if (n >= 143 && n <= 148) return {0, -6, 0};
    for (int m : {149, 151, 153, 157, 159, 162, 163})
        if (n == m) return {0, 0, -6};
    return {0, 0, 0};
}

// Every class of Laue-equivalent reflections of |h|, |k|, |l| <= 6 has exactly one member
// accepted unchanged (for the -3m1 class: inside the octant), and the half box holds a
// triple mapped to it.
TEST(HklAsu, OneMemberOfEveryClass) {
    const std::vector<const char*> groups = {
        "P -1", "P 1 2/m 1", "P 1 1 2/m", "P 2/m 1 1", "P m m m", "P 4/m", "P 4/m m m", "P -3", "P -3 1 m",
        "P -3 m 1", "P 6/m", "P 6/m m m", "P m -3", "P m -3 m", "R -3 m:R", "R 3:R", "R 3 2:R", "R 3 c:R",
        "R -3:R", "R -3"};
    for (const char* symbol : groups) {
        const SpaceGroup_Record g = group(symbol);
        const bool trig_3m1 = std::string_view(symbol) == "P -3 m 1";
        const Hkl3 lo = half_box_min(g);
        // Classes by their lexicographically largest member of +-h R.
        std::map<Hkl3, int> accepted, in_box;
        for (int h = -6; h <= 6; ++h)
            for (int k = -6; k <= 6; ++k)
                for (int l = -6; l <= 6; ++l) {
                    const Hkl3 t{h, k, l};
                    if (t == Hkl3{}) continue;
                    Hkl3 key = t;
                    for (int i = 0; i < g.NUM_REDUCED_OPS; ++i) {
                        const Hkl3 m = Hkl_Times_Rot(t, g.SYMOP[static_cast<std::size_t>(i)].ROT_MATRIX);
                        key = std::max({key, m, Hkl3{-m[0], -m[1], -m[2]}});
                    }
                    accepted[key];
                    const bool octant = h >= 0 && k >= 0 && l >= 0;
                    if (Reduce_Hkl_To_Asu(t, g) == t && (!trig_3m1 || octant)) ++accepted[key];
                    if (h >= lo[0] && k >= lo[1] && l >= lo[2] && Reduce_Hkl_To_Asu(t, g) != Hkl3{}) ++in_box[key];
                }
        for (const auto& [key, count] : accepted) {
            // Classes cut by the |index| <= 6 cube may lack their member: only whole classes count.
            bool whole = true;
            for (int i = 0; i < g.NUM_REDUCED_OPS && whole; ++i) {
                const Hkl3 m = Hkl_Times_Rot(key, g.SYMOP[static_cast<std::size_t>(i)].ROT_MATRIX);
                for (int j = 0; j < 3; ++j) whole = whole && std::abs(m[j]) <= 6;
            }
            if (!whole) continue;
            EXPECT_EQ(count, 1) << symbol << " class " << text(key);
            EXPECT_GE(in_box[key], 1) << symbol << " class " << text(key);
        }
    }
}

}  // namespace
