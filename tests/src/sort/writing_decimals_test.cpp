// WRITING_DECIMALS, worked out on the value's bits, gives the decimal count of the text rule:
// the value written with seven significant digits, its last one (values of 1 and more) or
// two (the others) characters dropped, trailing zeros stripped; below 0.1 in magnitude the
// value with 6 decimals; 10**7 and more 0.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

#include "src/sort.h"

namespace {

// The rule on the texts the C library writes ("%.6e" and "%.6f" round the exact binary value,
// ties to even).
int decimals_from_text(float x) {
    if (!std::isfinite(x)) return 0;
    const double v = x;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.6e", v);
    const char* p = buf;
    if (*p == '-') ++p;
    char digits[7];
    digits[0] = p[0];
    for (int i = 1; i < 7; ++i) digits[i] = p[i + 1];
    const int exponent = std::atoi(p + 9);
    if (v != 0.0 && exponent >= -1 && exponent <= 6) {
        const int first = exponent >= 0 ? exponent + 1 : 0;
        int kept = (7 - first) - (x >= 1.0f ? 1 : 2);
        if (kept <= 0) return 0;
        while (kept > 0 && digits[first + kept - 1] == '0') --kept;
        return kept;
    }
    if (exponent >= 7) return 0;
    std::snprintf(buf, sizeof buf, "%.6f", v);
    const char* point = std::strchr(buf, '.');
    int kept = static_cast<int>(std::strlen(point + 1));
    while (kept > 0 && point[kept] == '0') --kept;
    return kept;
}

TEST(WritingDecimals, CountsOfTheTextRule) {
    // The examples of the writers: 1234.5 F8.1, 12.3 F8.1, 0.4 F8.1, 0.85 F8.2, 100 F8.0.
    EXPECT_EQ(WRITING_DECIMALS(1234.5f), 1);
    EXPECT_EQ(WRITING_DECIMALS(12.3f), 1);
    EXPECT_EQ(WRITING_DECIMALS(0.4f), 1);
    EXPECT_EQ(WRITING_DECIMALS(0.85f), 2);
    EXPECT_EQ(WRITING_DECIMALS(100.0f), 0);
    EXPECT_EQ(WRITING_DECIMALS(0.0f), 0);
    EXPECT_EQ(WRITING_DECIMALS(1e7f), 0);
    EXPECT_EQ(WRITING_DECIMALS(std::numeric_limits<float>::quiet_NaN()), 0);
    // Edges: values that round up to one more digit, the limits 0.1, 1, 10**6, 10**7, both
    // signs, subnormals.
    const float edges[] = {0.1f,         0.099999994f, 0.09999999f,  0.0999999f,  0.0999995f,   0.09999995f, 1.0f,
                           0.99999994f,  0.9999999f,   0.99999995f,  9.999999f,   9.9999995f,   999999.94f,  999999.5f,
                           9999999.0f,   1e6f,         123456.7f,    1234567.0f,  0.123456789f, 1e-6f,       4.9e-7f,
                           5e-7f,        5.000001e-7f, 1e-7f,        1e-45f,      1.17549435e-38f, 3.4e38f,  65536.5f,
                           8388607.5f,   8388608.0f,   16777215.0f,  0.5f,        0.25f,        0.125f,      0.0625f};
    for (const float v : edges) {
        EXPECT_EQ(WRITING_DECIMALS(v), decimals_from_text(v)) << v;
        EXPECT_EQ(WRITING_DECIMALS(-v), decimals_from_text(-v)) << -v;
    }
}

TEST(WritingDecimals, SweepsOfSingleReals) {
    // Every float near the limits where the digit count or the form changes, then random bit
    // patterns over all magnitudes, then the values of reflection files (F8.2 and F8.5 texts).
    for (const float centre : {0.1f, 1.0f, 10.0f, 100.0f, 1e5f, 1e6f, 1e7f, 1e-6f, 5e-7f}) {
        std::uint32_t bits = std::bit_cast<std::uint32_t>(centre) - 3000u;
        for (int i = 0; i < 6000; ++i, ++bits) {
            const float v = std::bit_cast<float>(bits);
            ASSERT_EQ(WRITING_DECIMALS(v), decimals_from_text(v)) << v;
            ASSERT_EQ(WRITING_DECIMALS(-v), decimals_from_text(-v)) << -v;
        }
    }
    std::uint32_t seed = 2463534242u;
    for (int n = 0; n < 400000; ++n) {
        seed ^= seed << 13;
        seed ^= seed >> 17;
        seed ^= seed << 5;
        const float v = std::bit_cast<float>(seed);
        ASSERT_EQ(WRITING_DECIMALS(v), decimals_from_text(v)) << v;
    }
    for (int i = -300000; i <= 300000; i += 7) {
        const float f82 = static_cast<float>(i) * 0.01f;
        const float f85 = static_cast<float>(i) * 0.00001f;
        ASSERT_EQ(WRITING_DECIMALS(f82), decimals_from_text(f82)) << f82;
        ASSERT_EQ(WRITING_DECIMALS(f85), decimals_from_text(f85)) << f85;
    }
}

}  // namespace
