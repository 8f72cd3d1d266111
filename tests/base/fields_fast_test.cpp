// The fast writers of large files (put_F, put_I and the appending forms) give the very
// fields of the general fmt_F and fmt_I, over a large table of values, widths and decimals.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "base/Fields.h"

namespace {

std::string put_F_text(float v, int w, int d) {
    char buf[80];
    char* end = base::put_F(buf, v, w, d);
    return std::string(buf, static_cast<std::size_t>(end - buf));
}

std::string put_I_text(long long v, int w) {
    char buf[80];
    char* end = base::put_I(buf, v, w);
    return std::string(buf, static_cast<std::size_t>(end - buf));
}

// Values at the edges of the fields: zeros of both signs, values that round up to one more
// digit (9.5 in F3.0, 99.995 in F6.2, 0.96 in F3.1), exact ties (x.5, x.125, x.375 at the last
// digit), values just below and above the largest that fits, tiny and subnormal values, the
// largest values the fast path takes and the first it leaves to the general routine.
std::vector<float> edge_values() {
    std::vector<float> v = {0.0f,       -0.0f,      0.5f,       -0.5f,      1.5f,        2.5f,       -2.5f,
                            3.5f,       9.5f,       -9.5f,      9.49f,      99.5f,       999.5f,     0.96f,
                            0.95f,      -0.95f,     0.125f,     0.375f,     -0.125f,     1.03125f,   0.0625f,
                            99.995f,    99.994f,    -99.995f,   9999.999f,  99999.99f,   99999.995f, 100000.0f,
                            -9999.99f,  -99999.9f,  12345.678f, 1e-7f,      0.99999f,    -0.99999f,  5.00001f,
                            0.004f,     -0.004f,    0.005f,     -0.005f,    0.0049f,     1048576.5f, 8388607.5f,
                            16777215.f, 16777216.f, 1e9f,       8.5e9f,     8.6e9f,      1e10f,      -1e10f,
                            1e30f,      -1e30f,     3e38f,      1e-30f,     1e-45f,      -1e-45f,    1.17549435e-38f,
                            0.1f,       0.2f,       0.3f,       1.0f / 3.0f, 2.0f / 3.0f, 2.675f,    1234.5f,
                            -1234.5f,   123456.5f,  7.0f,       -7.0f,      10.0f,       100.0f,     1000.0f};
    // Halves and quarters at many magnitudes: ties for small d.
    for (int k = -12; k <= 30; ++k) {
        v.push_back(std::ldexp(1.5f, k));
        v.push_back(-std::ldexp(1.25f, k));
        v.push_back(std::ldexp(1.0f, k));
    }
    return v;
}

TEST(FieldsFast, FixedPointFieldsAreThoseOfTheGeneralWriter) {
    const std::vector<float> values = edge_values();
    for (const float v : values) {
        for (int d = 0; d <= 9; ++d) {
            for (int w = 1; w <= 24; ++w) {
                const std::string general = base::fmt_F(static_cast<double>(v), w, d);
                ASSERT_EQ(put_F_text(v, w, d), general) << v << " F" << w << "." << d;
                std::string appended = "x";
                base::append_F(appended, v, w, d);
                ASSERT_EQ(appended.substr(1), general) << v << " F" << w << "." << d;
            }
        }
    }
    // Forms the fast path leaves to the general routine: not a number, more than 9 decimals.
    for (const float v : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::infinity(), 1.25f}) {
        for (const auto& [w, d] : {std::pair{8, 2}, std::pair{3, 0}, std::pair{9, 1}, std::pair{20, 12}}) {
            ASSERT_EQ(put_F_text(v, w, d), base::fmt_F(static_cast<double>(v), w, d)) << v << " F" << w << "." << d;
        }
    }
}

// Random single reals over every magnitude the reflection files hold (and beyond), with the
// layouts the writers use: F8.0 to F8.5 (the decimals of GET_WRITING_FMT), F15.5, F6.3.
TEST(FieldsFast, RandomValuesInTheWritersLayouts) {
    std::uint32_t seed = 987654321u;
    for (int n = 0; n < 300000; ++n) {
        seed = seed * 1664525u + 1013904223u;
        const int exponent = static_cast<int>(seed % 64u) - 40;
        const float v = std::ldexp(static_cast<float>(seed >> 8) / 16777216.0f, exponent) * ((seed & 1u) ? -1.0f : 1.0f);
        const int d = static_cast<int>((seed >> 4) % 7u);
        for (const int w : {8, 15, 6, 4}) {
            ASSERT_EQ(put_F_text(v, w, d), base::fmt_F(static_cast<double>(v), w, d)) << v << " F" << w << "." << d;
        }
    }
    // Integers and integers plus one half: exact ties in F8.0.
    for (int i = -20000; i <= 20000; ++i) {
        const float x = static_cast<float>(i) * 0.5f;
        for (const int d : {0, 1, 2}) {
            ASSERT_EQ(put_F_text(x, 8, d), base::fmt_F(static_cast<double>(x), 8, d)) << x << " d " << d;
        }
    }
}

TEST(FieldsFast, IntegerFieldsAreThoseOfTheGeneralWriter) {
    std::vector<long long> values = {0, 1, -1, 9, 10, -10, 99, 100, -99, -100, 999, 1000, -999, -1000, 9999, 10000,
                                     123456789, -123456789, 4294967295LL, 4294967296LL, -4294967296LL,
                                     std::numeric_limits<long long>::max(), std::numeric_limits<long long>::min()};
    for (long long p = 1; p < 1000000000000000000LL; p *= 10) {
        values.push_back(p - 1);
        values.push_back(-p);
    }
    for (const long long v : values) {
        for (int w = 1; w <= 22; ++w) {
            ASSERT_EQ(put_I_text(v, w), base::fmt_I(v, w)) << v << " I" << w;
            std::string appended = "x";
            base::append_I(appended, v, w);
            ASSERT_EQ(appended.substr(1), base::fmt_I(v, w)) << v << " I" << w;
        }
    }
}

}  // namespace
