// The cosine and sine of a phase given in turns, as the structure-factor sums take them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "zanf/StrFactor_Tools/Internal.h"

namespace {

using StrFactor_Tools::detail::cos_sin_turns;
using StrFactor_Tools::detail::phase_of;

// Against the double-precision values of the same single-precision bracket: within a few
// units of the last place over brackets from 0 to 2^22 turns, quarter and half turns among
// them, on a dense sweep and on the brackets hkl.x gives.
TEST(StrFactorTurns, AgreesWithTheExactValueOfTheBracket) {
    double worst = 0.0;
    auto check = [&](float t) {
        float c = 0, s = 0;
        cos_sin_turns(t, c, s);
        const double r = static_cast<double>(t) - std::nearbyint(static_cast<double>(t));
        const double ce = std::cos(6.283185307179586 * r), se = std::sin(6.283185307179586 * r);
        worst = std::max({worst, std::fabs(c - ce), std::fabs(s - se)});
        ASSERT_LE(std::fabs(c - ce), 3e-7) << t;
        ASSERT_LE(std::fabs(s - se), 3e-7) << t;
    };
    for (int i = -200000; i <= 200000; ++i) check(static_cast<float>(i) * 1.37e-5f);
    for (int h = -60; h <= 60; ++h)
        for (float x : {0.0f, 0.125f, 0.1234567f, 0.25f, 0.3333333f, 0.5f, 0.75f, 0.9876543f, 1.5f, -2.25f})
            check(static_cast<float>(h) * x + 0.25f);
    for (float t : {1e3f + 0.3f, 12345.678f, 1e5f + 0.25f, 4194303.5f, -4194303.75f}) check(t);
    EXPECT_GT(worst, 0.0);

    // Quarter turns land on the axes exactly.
    const float axes[][3] = {{0.0f, 1.0f, 0.0f}, {0.25f, 0.0f, 1.0f}, {0.5f, -1.0f, 0.0f}, {0.75f, 0.0f, -1.0f},
                             {-0.25f, 0.0f, -1.0f}, {7.0f, 1.0f, 0.0f}, {-3.5f, -1.0f, 0.0f}};
    for (const auto& a : axes) {
        float c = 2, s = 2;
        cos_sin_turns(a[0], c, s);
        EXPECT_EQ(c, a[1]) << a[0];
        EXPECT_EQ(s, a[2]) << a[0];
    }
}

// Beyond the reduction's range, and for infinities and not-a-number, the radian phase as
// the plain library functions give it.
TEST(StrFactorTurns, BeyondTheRangeTheRadianPhaseIsUsed) {
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    for (float t : {4194304.0f, -5e6f, 3e9f, inf, -inf, nan}) {
        float c = 0, s = 0;
        cos_sin_turns(t, c, s);
        const float phi = phase_of(t);
        if (std::isfinite(t)) {
            EXPECT_EQ(c, std::cos(phi)) << t;
            EXPECT_EQ(s, std::sin(phi)) << t;
        } else {
            EXPECT_TRUE(std::isnan(c) && std::isnan(s)) << t;
        }
    }
}

}  // namespace
