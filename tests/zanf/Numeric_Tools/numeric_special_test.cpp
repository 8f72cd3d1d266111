// Error function, factorials, eigenvalue ordering, spline slopes and the counting sort.
#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "zanf/Numeric_Tools/Special.h"

using namespace Numeric_Tools;

namespace {

// Distance in units of the last place between two finite floats.
std::int64_t ulps(float a, float b) {
    // Negative floats have bit patterns that grow as the value falls, so they are mirrored to
    // minus their magnitude bits. Both zeros map to 0, and the smallest negative float, bits
    // 0x80000001, maps to -1, one step away from zero.
    auto ordered = [](float v) {
        const std::int32_t i = std::bit_cast<std::int32_t>(v);
        return i < 0 ? std::int64_t(INT32_MIN) - i : std::int64_t(i);
    };
    // The subtraction needs 64 bits: for two large floats of opposite sign the distance does not
    // fit in 32.
    const std::int64_t d = ordered(a) - ordered(b);
    return d < 0 ? -d : d;
}

TEST(ErrorFunction, WithinTwoUlpOfTheLibraryErf) {
    // Steps of 0.0006 from -6 to 6. The reference is computed in double and rounded once to float,
    // so its own error hardly counts against the two units allowed.
    for (int i = 0; i <= 20000; ++i) {
        const float x = static_cast<float>(-6.0 + 12.0 * i / 20000.0);
        const float ref = static_cast<float>(std::erf(static_cast<double>(x)));
        EXPECT_LE(ulps(Error_Function(x), ref), 2) << x;
        EXPECT_EQ(Error_Function(-x), -Error_Function(x)) << x;
    }
    // 0.5 and the next float above it are both here, to compare the values on either side of that
    // point.
    for (float x : {0.5f, 0.50000006f, 4.0f, 5.8f, 1e-30f, 2.5f, 4.5f}) {
        const float ref = static_cast<float>(std::erf(static_cast<double>(x)));
        EXPECT_LE(ulps(Error_Function(x), ref), 2) << x;
    }
    // Bits are compared because 0.0f == -0.0f holds, so a lost sign would pass an ordinary
    // comparison.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(Error_Function(0.0f)), 0u);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(Error_Function(-0.0f)), 0x80000000u);
    // 1 - erf(4) is about 1.5e-8, less than half the float spacing just below 1, so from 4 on
    // exactly 1 is the nearest float.
    for (float x : {4.0f, 4.25f, 5.79f, 5.8f, 100.0f, std::numeric_limits<float>::infinity()}) {
        EXPECT_EQ(Error_Function(x), 1.0f) << x;
        EXPECT_EQ(Error_Function(-x), -1.0f) << x;
    }
}

TEST(Factorials, IntegerSingleAndDouble) {
    // 12! is the last factorial that fits a 32-bit int; from 13 on the result is 0, and negative
    // arguments give 1 like 0 does.
    EXPECT_EQ(Factorial(12), 479001600);
    EXPECT_EQ(Factorial(13), 0);
    EXPECT_EQ(Factorial(100), 0);
    EXPECT_EQ(Factorial(0), 1);
    EXPECT_EQ(Factorial(-3), 1);
    EXPECT_EQ(Factorial_sp(0), 1.0f);
    EXPECT_EQ(Factorial_sp(-1), 1.0f);
    // 13! is 1024 * 6081075, which a float's 24-bit significand holds exactly, so equality is
    // fair.
    EXPECT_EQ(Factorial_sp(13), 6227020800.0f);
    // 34! is about 2.95e38, just under the float maximum of 3.40e38. In double the last finite one
    // is 170!.
    EXPECT_TRUE(std::isfinite(Factorial_sp(34)));
    EXPECT_EQ(Factorial_sp(35), std::numeric_limits<float>::infinity());
    EXPECT_EQ(Factorial_sp(INT_MAX), std::numeric_limits<float>::infinity());
    EXPECT_EQ(Factorial_dp(22), 1124000727777607680000.0);
    EXPECT_TRUE(std::isfinite(Factorial_dp(170)));
    EXPECT_EQ(Factorial_dp(171), std::numeric_limits<double>::infinity());
    EXPECT_EQ(Factorial_dp(INT_MAX), std::numeric_limits<double>::infinity());
}

// ---------------------------------------------------------------------------------------

TEST(OrderEigenvalues, DescendingWithColumns) {
    std::vector<float> d{3, 1, 2};
    Matrix<float> v(3, 3);
    for (int i = 1; i <= 3; ++i)
        for (int k = 1; k <= 3; ++k) v(i, k) = static_cast<float>(10 * i + k);
    Matrix<float> v0 = v;
    // Values 3, 1, 2 become 3, 2, 1, so columns 2 and 3 must change places while column 1 stays.
    Order_Eigenvalues(d, v, 3, 1);
    EXPECT_EQ(d, (std::vector<float>{3, 2, 1}));
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(v(i, 1), v0(i, 1));
        EXPECT_EQ(v(i, 2), v0(i, 3));
        EXPECT_EQ(v(i, 3), v0(i, 2));
    }
    // Equal values trade places, with their columns in mode 1 only.
    std::vector<float> e{5, 5};
    Matrix<float> w(2, 2);
    w(1, 1) = 1, w(1, 2) = 2, w(2, 1) = 3, w(2, 2) = 4;
    const Matrix<float> w0 = w;
    for (int mode : {0, 2}) {
        Order_Eigenvalues(e, w, 2, mode);
        EXPECT_EQ(w, w0) << mode;
    }
    // The columns 1,3 and 2,4 trade places although the values are equal, which leaves 2 at (1,1)
    // and 3 at (2,2).
    Order_Eigenvalues(e, w, 2, 1);
    EXPECT_EQ(w(1, 1), 2.0f);
    EXPECT_EQ(w(2, 2), 3.0f);
    std::vector<float> one{7};
    Order_Eigenvalues(one, w, 1, 1);
    EXPECT_EQ(one[0], 7.0f);
    // n beyond d or v is clamped: nothing is read or written past them.
    std::vector<float> f{1, 2, 9};
    // The view hides the 9, which serves as a guard: n of 5 is cut to 2 and only 1 and 2 are
    // exchanged.
    Order_Eigenvalues(std::span<float>(f).first(2), w, 5, 1);
    EXPECT_EQ(f, (std::vector<float>{2, 1, 9}));
}

TEST(SplineSlopes, CentralDifferencesOfTheSpline) {
    const std::vector<float> x{0, 1}, y{0, 2}, d2{0, 0};
    std::vector<float> s(2, -1);
    // The error flag is shared state, so one left by an earlier test must not reach the check at
    // the end.
    Clear_Numeric_Error();
    Spline_Slopes(x, y, 2, d2, s);
    EXPECT_EQ(s, (std::vector<float>{2, 2}));
    // A cubic through its own spline: slopes of y = x^2 on a natural-free spline.
    const std::vector<float> xs{0, 1, 2, 3}, ys{0, 1, 4, 9}, d2s{2, 2, 2, 2};
    std::vector<float> ss(4);
    Spline_Slopes(xs, ys, 4, d2s, ss);
    // With second derivative 2 the first interval gives 1 - (2*2 + 2)/6 = 0 at its left end, which
    // is 2x at x = 0.
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(ss[i], 2.0f * xs[i], 1e-5f) << i;
    std::vector<float> keep{5};
    // A count of 0 writes nothing, while a single point, having no interval to take a slope from,
    // gets 0.
    Spline_Slopes(x, y, 0, d2, keep);
    EXPECT_EQ(keep[0], 5.0f);
    Spline_Slopes(x, y, 1, d2, keep);
    EXPECT_EQ(keep[0], 0.0f);
    EXPECT_FALSE(Numeric_Error);
}

TEST(CountingSort, StableByKey) {
    const std::vector<int> keys{30, 10, 20, 10};
    std::vector<int> q(4, 0);
    // The third argument lists 1-based positions into the keys; the two keys of 10 keep their
    // order there, 2 before 4.
    Counting_Sort(keys, 4, std::vector<int>{1, 2, 3, 4}, q);
    EXPECT_EQ(q, (std::vector<int>{2, 4, 3, 1}));
    q.assign(3, -1);
    // Positions 4 and 2 have equal keys, so they stay as listed, not by index, and the third place
    // is untouched.
    Counting_Sort(keys, 2, std::vector<int>{4, 2}, q);
    EXPECT_EQ(q, (std::vector<int>{4, 2, -1}));
    Counting_Sort(keys, 1, std::vector<int>{3}, q);
    EXPECT_EQ(q[0], 3);
    q.assign(2, -1);
    Counting_Sort(keys, 0, std::vector<int>{1, 2}, q);
    EXPECT_EQ(q, (std::vector<int>{-1, -1}));
}

// Extreme key ranges and positions outside the keys.
TEST(CountingSort, WideRangesAndBadPositions) {
    // The difference between these extremes overflows an int, and a counter for each value between
    // them would take 2^32 entries.
    const std::vector<int> keys{INT_MIN, INT_MAX, 0, INT_MIN};
    std::vector<int> q(4);
    Counting_Sort(keys, 4, std::vector<int>{1, 2, 3, 4}, q);
    EXPECT_EQ(q, (std::vector<int>{1, 4, 3, 2}));

    // Positions outside 1..4 are never read and come last, in their order in p.
    const std::vector<int> small{3, 1, 2, 1};
    const std::vector<int> p{9, 1, 0, 2, -5, 4};
    std::vector<int> r(6);
    Counting_Sort(small, 6, p, r);
    EXPECT_EQ(r, (std::vector<int>{2, 4, 1, 9, 0, -5}));
    Counting_Sort(keys, 6, p, r);
    EXPECT_EQ(r, (std::vector<int>{1, 4, 2, 9, 0, -5}));
    // No keys at all: every position is outside.
    Counting_Sort(std::vector<int>{}, 3, std::vector<int>{2, 1, 3}, r);
    EXPECT_EQ(r[0], 2);
    EXPECT_EQ(r[2], 3);
    // n is clamped to p and q.
    std::vector<int> q1(1, 0);
    // The count is cut to 1 before sorting: only the first listed position, 3, takes part, though
    // positions 2 and 4 have smaller keys.
    Counting_Sort(small, 4, std::vector<int>{3, 2, 1, 4}, q1);
    EXPECT_EQ(q1[0], 3);
}

}  // namespace
