// Is_Absent_Hkl takes quicker roads than the designed scan over every operator (the rotations
// of the reduced set formed once, operators with a null translation passed over, products
// compared component by component): it must give the scan's answer for every triple.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/zanf/Hkl_Tools/hkl_tools_fixture.h"
#include "zanf/Hkl_Tools/Internal.h"

namespace {

using namespace Hkl_Tools;
using hkl_fixture::group;
using hkl_fixture::text;

// Primitive and centred, centric with the centre at the origin and off it (origin choice 1;
// the symbol without a choice is choice 2), acentric, monoclinic in several settings,
// rhombohedral on both axes, hexagonal, cubic.
const std::vector<std::string> symbols = {
    "P 1",           "P -1",          "P 1 21 1",     "P 1 21/c 1",    "P 1 21/n 1",   "P 1 1 21/a",
    "C 1 2/c 1",     "A 1 2/n 1",     "P 21 21 21",   "P b c a",       "P n m a",      "C m c a",
    "F d d d:1",     "F d d d",     "P n n n:1",    "P n n n",     "I b a m",      "A b a 2",
    "P 41 21 2",     "P 42/n:1",      "P 42/n",     "I 41/a m d:1",  "I 41/a m d", "I 41 c d",
    "P 31 2 1",      "P -3 c 1",      "P 61 2 2",     "P 63/m m c",    "P 6/m c c",    "R 3:H",
    "R -3 c",      "R 3:R",         "R -3 c:R",     "R 3 2:R",       "P 21 3",       "P a -3",
    "P n -3 n:1",    "P n -3 n",    "I a -3 d",     "F m -3 m",      "F d -3 m:1",   "F d -3 c",
    "P 43 3 2",      "I 41 3 2",
};

TEST(HklAbsenceScan, EveryTripleOfTheBoxAsTheScan) {
    constexpr int m = 9;
    for (const std::string& symbol : symbols) {
        const SpaceGroup_Record g = group(symbol);
        ASSERT_GT(g.GENERAL_MULTIPLICITY, 0) << symbol;
        int absent = 0, differ = 0;
        for (int h = -m; h <= m; ++h)
            for (int k = -m; k <= m; ++k)
                for (int l = -m; l <= m; ++l) {
                    const Hkl3 t{h, k, l};
                    const bool fast = Is_Absent_Hkl(t, g);
                    if (fast != detail::scan_absent_hkl(t, g) && ++differ <= 3) ADD_FAILURE() << symbol << " " << text(t);
                    absent += fast;
                }
        EXPECT_EQ(differ, 0) << symbol;
        // Every group of the table has absences in the box but the primitive symmorphic ones.
        const bool none = symbol == "P 1" || symbol == "P -1" || symbol == "R 3:R" || symbol == "R 3 2:R";
        EXPECT_EQ(absent > 0, !none) << symbol;
    }
}

// Large indices, where the phases lose their fractional digits in single precision: the quick
// roads form the same phases as the scan, so the answers agree there too.
TEST(HklAbsenceScan, LargeIndicesAsTheScan) {
    const std::vector<int> values = {0, 1, -1, 3, 1023, -4097, 65537, 1 << 20, -(1 << 20) - 3, 8388607, 16777217};
    for (const char* symbol : {"P 1 21/c 1", "P 61 2 2", "F d -3 m:1", "R -3 c:R", "I a -3 d"}) {
        const SpaceGroup_Record g = group(symbol);
        for (int a : values)
            for (int b : values)
                for (int c : {0, 1, 2, 5, -6, 1 << 19}) {
                    for (const Hkl3& t : {Hkl3{a, b, c}, Hkl3{c, a, b}, Hkl3{b, c, a}})
                        EXPECT_EQ(Is_Absent_Hkl(t, g), detail::scan_absent_hkl(t, g)) << symbol << " " << text(t);
                }
    }
}

// A record whose operators do not follow the usual order (here: the inversion images moved in
// front) leaves the structured road and is scanned as a whole, with the same answers.
TEST(HklAbsenceScan, UnusualOperatorOrder) {
    SpaceGroup_Record g = group("P 1 21/c 1");
    std::swap(g.SYMOP[0], g.SYMOP[2]);
    std::swap(g.SYMOP[1], g.SYMOP[3]);
    g.NUM_REDUCED_OPS = 3;  // no longer a layout of blocks: 2 x 3 x 1 != 4
    for (int h = -4; h <= 4; ++h)
        for (int k = -4; k <= 4; ++k)
            for (int l = -4; l <= 4; ++l)
                EXPECT_EQ(Is_Absent_Hkl({h, k, l}, g), detail::scan_absent_hkl({h, k, l}, g)) << text({h, k, l});
    EXPECT_TRUE(Is_Absent_Hkl({0, 1, 0}, g));
    EXPECT_TRUE(Is_Absent_Hkl({1, 0, 1}, g));
}

}  // namespace
