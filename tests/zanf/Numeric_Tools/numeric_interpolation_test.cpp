// Table interpolation, points on a plane segment, and the partition step of the text sort.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "zanf/Numeric_Tools/Tables.h"

using namespace Numeric_Tools;

// Between the knots the three slopes 10, -10 and 10 give different lines, so picking a wrong
// interval shows in the result: v = 6 lies in [4, 8] and gives 0 + 2 * 10 = 20. Outside the table
// the end interval's line is extended, so v = 0 gives 10 - 10 = 0 and v = 9 gives 40 + 10 = 50.
TEST(TableInterpolate, BisectsAndExtendsTheEndIntervals) {
    const std::vector<float> x{1, 2, 4, 8}, y{10, 20, 0, 40};
    const float v[] = {0, 1, 1.5f, 2, 3, 4, 6, 8, 9};
    const float expected[] = {0, 10, 15, 20, 10, 0, 20, 40, 50};
    for (int k = 0; k < 9; ++k) {
        // No expected value is -1, so a call that leaves its output alone fails here.
        float value = -1;
        Table_Linear_Interpolate(x, y, v[k], value);
        EXPECT_FLOAT_EQ(value, expected[k]) << v[k];
    }
    // A descending table never bisects: the first interval below x(1), the last above.
    const std::vector<float> xd{3, 2, 1}, yd{0, 1, 2};
    float value = 0;
    // The table lies on y = 3 - x, hence 0.5 at 2.5 and, extended past the first abscissa, -0.5 at
    // 3.5.
    Table_Linear_Interpolate(xd, yd, 2.5f, value);
    EXPECT_FLOAT_EQ(value, 0.5f);
    Table_Linear_Interpolate(xd, yd, 3.5f, value);
    EXPECT_FLOAT_EQ(value, -0.5f);
}

TEST(TableInterpolate, DegenerateTables) {
    float value = 0;
    const std::vector<float> z{0, 1, 2};
    // Equal abscissas are not guarded against: the first interval has width 0 and an infinite
    // slope, and (0.5 - 1) times that is minus infinity.
    Table_Linear_Interpolate(std::vector<float>{1, 1, 2}, z, 0.5f, value);
    EXPECT_EQ(value, -std::numeric_limits<float>::infinity());
    // At the repeated abscissa itself the distance is 0 as well, and 0 times infinity is NaN. NaN
    // equals nothing, hence isnan in place of an equality check.
    Table_Linear_Interpolate(std::vector<float>{1, 1, 2}, z, 1.0f, value);
    EXPECT_TRUE(std::isnan(value));
    Table_Linear_Interpolate(std::vector<float>{1, 2, 2}, z, 3.0f, value);
    EXPECT_EQ(value, std::numeric_limits<float>::infinity());

    // The shorter array sets the size: one point gives its ordinate, none leaves the value.
    Table_Linear_Interpolate(std::vector<float>{1, 2, 3}, std::vector<float>{7}, 5.0f, value);
    EXPECT_EQ(value, 7.0f);
    // The surplus ordinate 99 must not take part: the line through (1, 10) and (2, 20) gives 30 at
    // 3.
    Table_Linear_Interpolate(std::vector<float>{1, 2}, std::vector<float>{10, 20, 99}, 3.0f, value);
    EXPECT_FLOAT_EQ(value, 30.0f);
    value = 4;
    Table_Linear_Interpolate({}, z, 5.0f, value);
    EXPECT_EQ(value, 4.0f);
}

namespace {

// xp as 2 x m, filled with 9 so that the zeroing shows.
Matrix<float> nines(int rows, int m) {
    Matrix<float> xp(rows, m);
    for (int i = 1; i <= rows; ++i)
        for (int k = 1; k <= m; ++k) xp(i, k) = 9;
    return xp;
}

std::vector<float> pt(float x, float y) { return {x, y}; }

}  // namespace

TEST(SegmentDivision, ObliqueSegments) {
    struct Case {
        float x1, y1, x2, y2;
    };
    // The directions cover both signs of each step, and the fourth case puts a short segment far
    // from the origin, where float rounding is coarse.
    const Case cases[] = {{0, 0, 3, 4}, {0, 0, -3, 4}, {3, 4, 0, 0}, {1000, 1000, 1001, 1002}, {-7, 2, 5, -3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2);
        const int n = 6;
        // Two columns more than the six points, so that the clearing of columns 7 and 8 can be
        // checked.
        Matrix<float> xp = nines(2, 8);
        Segment_Division_Points(pt(c.x1, c.y1), pt(c.x2, c.y2), n, xp);
        // The end columns must equal the given points exactly; a tolerance is allowed between them
        // only.
        EXPECT_EQ(xp(1, 1), c.x1);
        EXPECT_EQ(xp(2, 1), c.y1);
        EXPECT_EQ(xp(1, n), c.x2);
        EXPECT_EQ(xp(2, n), c.y2);
        // Float spacing grows with the coordinates, so the tolerance does too: 2e-3 for the start
        // (1000, 1000), never below 1e-6.
        const float tol = 1e-6f * std::max(1.0f, std::fabs(c.x1) + std::fabs(c.y1));
        for (int k = 2; k < n; ++k) {
            // Column k holds the point at the fraction (k - 1) / (n - 1), computed here in double.
            // For (0, 0) - (3, 4) and k = 3 it is 0.4, the point (1.2, 1.6).
            const double t = double(k - 1) / (n - 1);
            EXPECT_NEAR(xp(1, k), c.x1 + t * (c.x2 - c.x1), tol) << k;
            EXPECT_NEAR(xp(2, k), c.y1 + t * (c.y2 - c.y1), tol) << k;
        }
        for (int k = n + 1; k <= 8; ++k) EXPECT_TRUE(xp(1, k) == 0 && xp(2, k) == 0) << k;
    }
    // Far from the origin the points stay on the segment at equal steps.
    Matrix<float> xp(2, 5);
    Segment_Division_Points(pt(1000, 1000), pt(1001, 1002), 5, xp);
    const float ex[] = {1000, 1000.25f, 1000.5f, 1000.75f, 1001}, ey[] = {1000, 1000.5f, 1001, 1001.5f, 1002};
    for (int k = 1; k <= 5; ++k) {
        // Neighbouring floats near 1000 are about 6.1e-5 apart, so 1e-4 lets a coordinate be off
        // by one such step and no more.
        EXPECT_NEAR(xp(1, k), ex[k - 1], 1e-4);
        EXPECT_NEAR(xp(2, k), ey[k - 1], 1e-4);
    }
}

TEST(SegmentDivision, AxisParallelAndDegenerateSegments) {
    struct Case {
        const char* name;
        std::vector<float> p1, p2;
        int n;
        std::vector<float> x, y;  // expected, columns 1..n
    };
    // A component that hardly changes is not interpolated: it keeps the value of P1 up to column n
    // - 1, and column n then takes P2 as given. In the first case an interpolated y would be
    // 2.0000125 in column 2, which the tolerance of 1e-6 tells from 2. When both steps are tiny, x
    // is divided and y is held. Points closer than the 1e-4 limit give zero columns only.
    const std::vector<Case> cases = {
        {"along x, leftward, P2 a little off the axis", pt(5, 2), pt(1, 2.00005f), 5, {5, 4, 3, 2, 1}, {2, 2, 2, 2, 2.00005f}},
        {"along y, downward", pt(2, 3), pt(2.00005f, -1), 5, {2, 2, 2, 2, 2.00005f}, {3, 2, 1, 0, -1}},
        {"both steps tiny but D above 1e-4", pt(0, 0), pt(9e-5f, 9e-5f), 4, {0, 3e-5f, 6e-5f, 9e-5f}, {0, 0, 0, 9e-5f}},
        {"two points", pt(0.1f, 0.2f), pt(0.7f, 0.3f), 2, {0.1f, 0.7f}, {0.2f, 0.3f}},
        {"n = 1", pt(0, 0), pt(3, 4), 1, {0}, {0}},
        {"n = 0", pt(0, 0), pt(3, 4), 0, {}, {}},
        {"points 1e-4 apart", pt(1, 1), pt(1.00006f, 1.00006f), 4, {0, 0, 0, 0}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Matrix<float> xp = nines(2, 7);
        Segment_Division_Points(c.p1, c.p2, c.n, xp);
        for (int k = 1; k <= 7; ++k) {
            // Columns past the expected list must be zero; the test on k also keeps the lookup
            // within the vectors, which are empty for n = 0.
            const bool inside = k <= int(c.x.size());
            EXPECT_NEAR(xp(1, k), inside ? c.x[k - 1] : 0.0f, 1e-6) << k;
            EXPECT_NEAR(xp(2, k), inside ? c.y[k - 1] : 0.0f, 1e-6) << k;
        }
        // P2 must be reached exactly wherever a last point is written. The last condition leaves
        // out the case of near-coincident points, whose columns stay zero.
        if (c.n >= 2 && !c.x.empty() && c.x.back() != 0) {
            EXPECT_EQ(xp(1, c.n), c.p2[0]);
            EXPECT_EQ(xp(2, c.n), c.p2[1]);
        }
    }
}

TEST(SegmentDivision, WritesOnlyThePointArrayItHas) {
    // Fewer columns than points: the columns there are written, the rest is dropped.
    Matrix<float> xp = nines(2, 3);
    // The step follows from n = 6 and not from the three columns: column 3 is 2/5 of the way,
    // (1.2, 1.6), and not P2.
    Segment_Division_Points(pt(0, 0), pt(3, 4), 6, xp);
    EXPECT_NEAR(xp(1, 3), 1.2f, 1e-6);
    EXPECT_NEAR(xp(2, 3), 1.6f, 1e-6);
    // Rows beyond the second are not the routine's; a single row gets nothing at all.
    Matrix<float> three = nines(3, 4);
    Segment_Division_Points(pt(0, 0), pt(3, 0), 4, three);
    EXPECT_EQ(three(1, 4), 3.0f);
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(three(3, k), 9.0f);
    Matrix<float> one = nines(1, 4);
    Segment_Division_Points(pt(0, 0), pt(3, 0), 4, one);
    // With a single row even the initial clearing is left out, so the nines survive.
    EXPECT_EQ(one, nines(1, 4));
    // A point without two coordinates leaves the columns zero.
    Matrix<float> z = nines(2, 3);
    // The clearing comes before the coordinates are checked, so the nines are gone although no
    // point is computed.
    Segment_Division_Points(std::vector<float>{1}, pt(3, 4), 3, z);
    EXPECT_EQ(z, Matrix<float>(2, 3));
}

TEST(PartitionText, SplitsAroundTheFirstElement) {
    struct Case {
        std::vector<std::string> a, expected;
        int split;
    };
    // Split is the 1-based start of the second part. For z a c b the outer texts change places and
    // split is 4, leaving z alone in the second part. Equal texts are divided about evenly, four
    // into 2 and 2, five into 3 and 2. Characters compare by code, blank before capitals before
    // small letters, so " a" precedes "M" and "a" follows it.
    const std::vector<Case> cases = {
        {{"q"}, {"q"}, 2},
        {{"a", "c", "b", "d"}, {"a", "c", "b", "d"}, 2},
        {{"z", "a", "c", "b"}, {"b", "a", "c", "z"}, 4},
        {{"z", "a", "b"}, {"b", "a", "z"}, 3},
        {{"x", "x", "x", "x"}, {"x", "x", "x", "x"}, 3},
        {{"x", "x", "x", "x", "x"}, {"x", "x", "x", "x", "x"}, 4},
        {{"M", "a", "Z", " a"}, {" a", "a", "Z", "M"}, 2},
        // Trailing blanks do not count: three equal texts.
        {{"ab", "ab  ", "ab "}, {"ab ", "ab  ", "ab"}, 3},
        {{}, {}, 1},
    };
    for (const Case& c : cases) {
        std::vector<std::string> a = c.a;
        int split = -1;
        Partition_Text_Array(a, split);
        EXPECT_EQ(a, c.expected);
        EXPECT_EQ(split, c.split) << c.a.size();
    }
}

TEST(PartitionText, PartsLieOnEitherSideOfThePivot) {
    std::uint64_t x = 11;
    for (int c = 0; c < 200; ++c) {
        const int n = 1 + c % 17;
        std::vector<std::string> a(static_cast<std::size_t>(n));
        for (std::string& s : a) {
            x = x * 6364136223846793005ULL + 1442695040888963407ULL;
            // The top three bits pick a to h and the two below them a to d. With only 32 possible
            // texts, duplicates of the pivot turn up. High bits are used because the low bits of
            // such a generator repeat quickly.
            s = std::string(1, char('a' + (x >> 61))) + char('a' + ((x >> 58) & 3));
        }
        // Copied first, since the partition may move the pivot away from a[0].
        const std::string p = a[0];
        std::vector<std::string> sorted_in = a;
        int split = 0;
        Partition_Text_Array(a, split);
        // The first part is never empty, while the second may be: n = 1 gives split = 2 = n + 1.
        // These are ASSERTs because the loops below index with split.
        ASSERT_GE(split, 2);
        ASSERT_LE(split, n + 1);
        for (int k = 1; k < split; ++k) EXPECT_LE(a[k - 1], p);
        for (int k = split; k <= n; ++k) EXPECT_GE(a[k - 1], p);
        std::sort(sorted_in.begin(), sorted_in.end());
        std::vector<std::string> sorted_out = a;
        std::sort(sorted_out.begin(), sorted_out.end());
        EXPECT_EQ(sorted_in, sorted_out);  // a permutation
    }
}
