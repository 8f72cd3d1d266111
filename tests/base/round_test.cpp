/*
 * Checks the conversions from real to int and the two integer remainders against tables of input
 * and expected result. The real conversions share one row type and one rule: a result beyond the
 * int range stops at INT_MAX or INT_MIN, and NaN gives INT_MIN. Each loop streams its input into
 * the expectation, so a failure names its row and the later rows still run.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "base/Round.h"

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

struct RealToInt {
    double v;
    int expected;
};

TEST(Round, NintRoundsHalvesAwayFromZeroAndSaturates) {
    const RealToInt cases[] = {
        {0.5, 1},
        {-0.5, -1},
        {1.5, 2},
        {2.5, 3},
        {-2.5, -3},
        {0.49999999999999994, 0},  // "+0.5 then truncate" would give 1
        {2147483647.0, INT_MAX},
        {2147483647.4, INT_MAX},
        {2147483647.5, INT_MAX},  // would be 2^31
        {1e10, INT_MAX},
        {kInf, INT_MAX},
        {-2147483648.4, INT_MIN},
        {-2147483648.6, INT_MIN},
        {-1e10, INT_MIN},
        {-kInf, INT_MIN},
        {kNaN, INT_MIN},
    };
    for (const RealToInt& c : cases) EXPECT_EQ(base::nint(c.v), c.expected) << c.v;
    // The largest float below 0.5: adding 0.5f would round to 1.0f, so the float overload meets
    // the same trap as the double one.
    EXPECT_EQ(base::nint(0.49999997f), 0);
    EXPECT_EQ(base::nint(-1.5f), -2);
    // 2^31 - 128 is the largest float below 2^31, so it must come through exact; the next float up
    // already saturates.
    EXPECT_EQ(base::nint(2147483520.0f), 2147483520);
    EXPECT_EQ(base::nint(2147483648.0f), INT_MAX);
    EXPECT_EQ(base::nint(-2147483648.0f), INT_MIN);
    EXPECT_EQ(base::nint(std::numeric_limits<float>::quiet_NaN()), INT_MIN);
}

TEST(Round, TruncFloorCeilingSaturate) {
    const RealToInt trunc_cases[] = {
        {1.9, 1}, {-1.9, -1}, {-0.5, 0}, {2147483647.9, INT_MAX}, {3e9, INT_MAX},
        {-2147483648.9, INT_MIN}, {-3e9, INT_MIN}, {kNaN, INT_MIN},
    };
    for (const RealToInt& c : trunc_cases) EXPECT_EQ(base::trunc_int(c.v), c.expected) << c.v;
    EXPECT_EQ(base::trunc_int(-2.75f), -2);
    EXPECT_EQ(base::trunc_int(3e9f), INT_MAX);

    // -2147483648.5 floors to -2147483649, one below INT_MIN, and saturates, while 2147483647.5
    // floors to INT_MAX itself.
    const RealToInt floor_cases[] = {
        {-0.5, -1}, {2.0, 2}, {2.9, 2}, {-2147483648.0, INT_MIN}, {-2147483648.5, INT_MIN},
        {2147483647.5, INT_MAX}, {kNaN, INT_MIN},
    };
    for (const RealToInt& c : floor_cases) EXPECT_EQ(base::floor_int(c.v), c.expected) << c.v;

    const RealToInt ceiling_cases[] = {
        {-0.5, 0}, {0.1, 1}, {-2.0, -2}, {2147483646.5, INT_MAX}, {2147483647.5, INT_MAX},
        {-2147483648.5, INT_MIN}, {-kInf, INT_MIN}, {kNaN, INT_MIN},
    };
    for (const RealToInt& c : ceiling_cases) EXPECT_EQ(base::ceiling_int(c.v), c.expected) << c.v;
}

TEST(Round, ModTakesTheSignOfAAndModuloOfB) {
    struct Case {
        int a, b, mod, modulo;
    };
    // A nonzero mod whose sign differs from b's gains b to become modulo: -7 and 3 leave -1, then
    // -1 + 3 = 2.
    const Case cases[] = {
        {7, 3, 1, 1},
        {-7, 3, -1, 2},
        {7, -3, 1, -2},
        {-7, -3, -1, -1},
        {6, 3, 0, 0},
        {-6, 3, 0, 0},
        {0, 5, 0, 0},
        {5, 0, 0, 0},  // no trap
        {INT_MIN, -1, 0, 0},  // no trap
        {INT_MIN, 3, -2, 1},
        {INT_MAX, -2, 1, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(base::mod(c.a, c.b), c.mod) << c.a << " " << c.b;
        EXPECT_EQ(base::modulo(c.a, c.b), c.modulo) << c.a << " " << c.b;
    }
}

}  // namespace
