// Cubic splines and smoothing, median and polynomial fit, integer echelon and diagonal forms.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "base/Text.h"
#include "zanf/Numeric_Tools.h"

using namespace Numeric_Tools;

namespace {

// Checks splines, smoothing, medians, polynomial fits and integer matrix forms against hand-worked
// results or an independent route, such as sorting or multiplying the matrices back. A spline
// takes two steps: the second derivatives are computed into y2 first, and interpolate then
// evaluates with the same x, y and y2. Only the spline tests read the global error state, so only
// they use the fixture. The integer tests rely on product, widened and unimodular to show that the
// transformations reproduce the result and can be undone.
class Splines : public ::testing::Test {
protected:
    void SetUp() override { Clear_Numeric_Error(); }
    void TearDown() override { Clear_Numeric_Error(); }
};

float interpolate(const std::vector<float>& x, const std::vector<float>& y, const std::vector<float>& y2, float at) {
    // Starts from a value that most expectations cannot match, so a call that fails to write its
    // result shows up.
    float v = -1.0f;
    Spline_Interpolate(x, y, y2, static_cast<int>(x.size()), at, v);
    return v;
}

// ---------------------------------------------------------------------------------------
// Splines

TEST_F(Splines, NaturalEndsAndTheStrictNaturalThreshold) {
    const std::vector<float> x{0, 1, 2.5f, 3, 5}, y{1, 3, 2, 4, 0};
    std::vector<float> y2(5);
    // End slopes above 1.0e30 are not slopes but a request for a natural end, where the second
    // derivative is 0.
    EXPECT_TRUE(Spline_Second_Derivs(x, y, 5, 9.9e32f, 9.9e32f, y2));
    EXPECT_EQ(y2.front(), 0.0f);
    EXPECT_EQ(y2.back(), 0.0f);
    // An inner knot must bend, or a table of nothing but zeros would pass.
    EXPECT_NE(y2[2], 0.0f);
    // 1.0e30 itself is a slope, not a natural end; the next float up is natural.
    EXPECT_TRUE(Spline_Second_Derivs(x, y, 5, 1.0e30f, std::nextafter(1.0e30f, 2e30f), y2));
    // Taken as a real slope, 1.0e30 gives the first knot a nonzero second derivative, while the
    // last end in the same call is natural.
    EXPECT_NE(y2.front(), 0.0f);
    EXPECT_EQ(y2.back(), 0.0f);
    EXPECT_FALSE(Numeric_Error);
}

TEST_F(Splines, StraightLinesAreReproducedEverywhere) {
    const std::vector<float> x{0, 1, 3, 4, 7}, y{1, 3, 7, 9, 15};  // y = 2x + 1
    // The 99s make sure the zeros checked below were really written.
    std::vector<float> y2(5, 99.0f);
    EXPECT_TRUE(Spline_Second_Derivatives(x, y, 5, y2));
    for (float v : y2) EXPECT_NEAR(v, 0.0f, 1e-6f);
    // The start slope 2 is the slope of the line itself, so fixing it adds no bend; another slope
    // would. The far end is natural, which mixes both kinds in one call.
    EXPECT_TRUE(Spline_Second_Derivs(x, y, 5, 2.0f, 9.9e32f, y2));
    for (float v : y2) EXPECT_NEAR(v, 0.0f, 1e-6f);
    // -2 and 9 lie outside the knots 0 to 7, where the end pieces are continued: at 9 the result
    // is 19.
    for (float at : {-2.0f, 0.5f, 3.0f, 6.0f, 9.0f}) EXPECT_NEAR(interpolate(x, y, y2, at), 2 * at + 1, 1e-5f) << at;

    // Two points: the straight line through them, also outside.
    const std::vector<float> x2{1, 3}, yl{2, 6};
    std::vector<float> y22(2, 99.0f);
    EXPECT_TRUE(Spline_Second_Derivatives(x2, yl, 2, y22));
    EXPECT_EQ(y22, (std::vector<float>{0.0f, 0.0f}));
    EXPECT_EQ(interpolate(x2, yl, y22, 2.0f), 4.0f);
    EXPECT_EQ(interpolate(x2, yl, y22, 5.0f), 10.0f);
}

TEST_F(Splines, InterpolationHitsTheKnotsAndFollowsASmoothCurve) {
    std::vector<float> x, y;
    for (int i = 0; i <= 20; ++i) {
        x.push_back(0.3f * static_cast<float>(i));
        y.push_back(std::sin(x.back()));
    }
    std::vector<float> y2(x.size());
    // The true slopes are given at both ends. A natural end would force the second derivative to 0
    // at x = 6, where that of the sine is about 0.28, and pull the curve off near there. The
    // evaluations below need y2, hence the ASSERT.
    ASSERT_TRUE(Spline_Second_Derivs(x, y, static_cast<int>(x.size()), std::cos(0.0f), std::cos(x.back()), y2));
    for (std::size_t j = 1; j + 1 < x.size(); ++j) EXPECT_NEAR(interpolate(x, y, y2, x[j]), y[j], 1e-6f);
    // The known error bound for such a spline is 5/384 h^4 times the largest fourth derivative:
    // with h = 0.3 and a sine that is about 1.05e-4, so 2e-4 leaves room for float rounding.
    for (float at = 0.05f; at < 5.9f; at += 0.37f) EXPECT_NEAR(interpolate(x, y, y2, at), std::sin(at), 2e-4f) << at;
}

TEST_F(Splines, RepeatedAbscissaeAndTooFewPointsAreRefused) {
    // The two points at x = 1 make an interval of width zero, which would otherwise be a divisor.
    const std::vector<float> x{0, 1, 1, 2}, y{0, 1, 5, 2};
    std::vector<float> y2(4, 99.0f);
    EXPECT_FALSE(Spline_Second_Derivs(x, y, 4, 9.9e32f, 9.9e32f, y2));
    EXPECT_TRUE(Numeric_Error);
    EXPECT_EQ(Numeric_Error_Message, base::pad(SPLINE_NOT_ASCENDING_MESSAGE, 150));
    // The table is zeroed on failure, not left half-filled; with zeros, evaluation falls back to
    // straight lines between the points.
    EXPECT_EQ(y2, (std::vector<float>(4, 0.0f)));
    Clear_Numeric_Error();
    // Descending abscissae are refused as well as repeated ones, even though no width is zero
    // here.
    const std::vector<float> descending{3, 2, 1};
    EXPECT_FALSE(Spline_Second_Derivatives(descending, y, 3, y2));
    EXPECT_TRUE(Numeric_Error);

    Clear_Numeric_Error();
    std::vector<float> one(1, 99.0f);
    EXPECT_FALSE(Spline_Second_Derivatives(x, y, 1, one));
    EXPECT_EQ(one[0], 0.0f);
    EXPECT_EQ(Numeric_Error_Message, base::pad(SPLINE_TOO_FEW_POINTS_MESSAGE, 150));

    // Evaluation on such tables stays finite and says so.
    Clear_Numeric_Error();
    // The last interval, from 2 to 2, has no width, and the evaluation at 3 falls into it. The
    // answer is the value at its lower knot, 2, not the 7 at its upper one.
    const std::vector<float> end_pair{0, 1, 2, 2}, ye{0, 1, 2, 7}, zero(4, 0.0f);
    float v = -1.0f;
    Spline_Interpolate(end_pair, ye, zero, 4, 3.0f, v);
    EXPECT_EQ(v, 2.0f);
    EXPECT_TRUE(Numeric_Error);
    // v still holds 2 from the call before, so the 0 shows that a one-point table writes its
    // result.
    Spline_Interpolate(x, y, zero, 1, 3.0f, v);
    EXPECT_EQ(v, 0.0f);
    Spline_Interpolate(x, y, zero, 0, 3.0f, v);
    EXPECT_EQ(v, 0.0f);
}

// ---------------------------------------------------------------------------------------
// Smoothing

TEST(Smoothing, WeightsOfTheNeighbours) {
    // A single spike shows the weights 10, 5 and 1 and each position's divisor.
    std::vector<float> y{0, 0, 0, 1, 0, 0, 0};
    Smooth_Array(y, 7, 1);
    // A point gives itself no weight, so the spike drops to 0. The divisor adds up only the
    // neighbours that exist: 10 + 5 + 1 = 16 at the first place, 10 more for one left neighbour
    // makes 26, and 5 more for the second makes 31.
    const std::vector<float> want{1.0f / 16, 5.0f / 26, 10.0f / 31, 0.0f, 10.0f / 31, 5.0f / 26, 1.0f / 16};
    for (int i = 0; i < 7; ++i) EXPECT_FLOAT_EQ(y[i], want[i]) << i;
    std::vector<float> mid(11, 0.0f);
    // Away from the ends the divisor is 2 * 16 = 32, so a spike of 32 shows the weights 10 and 5
    // directly. Two places from an end it is still 31.
    mid[5] = 32.0f;
    Smooth_Array(mid, 11, 1);
    EXPECT_EQ(mid, (std::vector<float>{0, 0, 32.0f / 31, 5, 10, 0, 10, 5, 32.0f / 31, 0, 0}));
}

TEST(Smoothing, ConstantsStayAndPassesChain) {
    std::vector<float> c(6, 2.5f);
    Smooth_Array(c, 6, 3);
    // Dividing by the sum of the weights actually used keeps a constant level up to the very ends,
    // where a fixed divisor of 32 would pull it down.
    for (float v : c) EXPECT_FLOAT_EQ(v, 2.5f);

    const std::vector<float> y{1, 4, 2, 8, 5, 7, 1, 3};
    std::vector<float> once = y, twice = y, again = y;
    Smooth_Array(once, 8, 1);
    // In place, the second pass works on the output of the first, which the two single calls below
    // repeat.
    Smooth_Array(twice, 8, 2);
    Smooth_Array(again, 8, 1);
    Smooth_Array(again, 8, 1);
    EXPECT_EQ(twice, again);
    EXPECT_NE(twice, once);

    // Into ys: y untouched, and the one-pass result whatever the number of passes.
    std::vector<float> ys(8, -1.0f);
    // The source is const here, so later passes have no smoothed input to build on.
    Smooth_Array(std::span<const float>(y), 8, 3, ys);
    EXPECT_EQ(ys, once);
    std::vector<float> untouched(8, -1.0f);
    Smooth_Array(std::span<const float>(y), 8, 0, untouched);
    // Zero passes write nothing, not even a copy of y.
    EXPECT_EQ(untouched, std::vector<float>(8, -1.0f));
    // Too short to smooth: left as it is.
    std::vector<float> short_y{1, 9, 1};
    Smooth_Array(short_y, 3, 1);
    EXPECT_EQ(short_y, (std::vector<float>{1, 9, 1}));
}

// ---------------------------------------------------------------------------------------
// Median

TEST(Median, SmallCases) {
    struct Case {
        std::vector<float> x;
        float median;
    };
    // An even count gives the mean of the two middle values, which need not occur in the data: for
    // 9, 9, 1, 1 it is (1 + 9) / 2 = 5. An empty list gives 0.
    const Case cases[] = {{{3, 1, 2}, 2.0f},       {{4, 1, 3, 2}, 2.5f},       {{5}, 5.0f},
                          {{1, 2}, 1.5f},          {{}, 0.0f},                 {{2, 2, 2, 2, 2}, 2.0f},
                          {{9, 9, 1, 1}, 5.0f},    {{5, 3, 5, 3, 5, 3}, 4.0f}, {{7, -1, 7, 0, 7}, 7.0f},
                          {{1, 8, 2, 7, 3}, 3.0f}};
    for (const Case& c : cases) {
        // Works on a copy, since the selection takes its array as writable and may reorder it.
        std::vector<float> x = c.x;
        float median = -99.0f;
        Select_Median(x, static_cast<int>(x.size()), median);
        EXPECT_EQ(median, c.median) << ::testing::PrintToString(c.x);
    }
}

TEST(Median, AgreesWithSortingAndKeepsTheValues) {
    std::mt19937 gen(11);
    for (int trial = 0; trial < 3000; ++trial) {
        const int n = 3 + static_cast<int>(gen() % 30);
        // At most eight distinct values for up to 32 entries bring many ties, and with a spread of
        // 1 all entries are equal.
        const int spread = 1 + static_cast<int>(gen() % 8);
        std::vector<float> x(static_cast<std::size_t>(n));
        for (float& v : x) v = static_cast<float>(gen() % static_cast<unsigned>(spread)) * 0.5f;
        std::vector<float> sorted = x;
        std::sort(sorted.begin(), sorted.end());
        // All values are multiples of 0.5 and small, so this mean is exact in float and can be
        // compared with ASSERT_EQ.
        const float want = n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) * 0.5f;
        float median;
        Select_Median(x, n, median);
        ASSERT_EQ(median, want) << ::testing::PrintToString(x);
        // The order after the call is left open, but no value may be lost or doubled.
        std::sort(x.begin(), x.end());
        ASSERT_EQ(x, sorted);
    }
}

// ---------------------------------------------------------------------------------------
// Polynomial fit

TEST(PolynomialFit, LeastSquaresCoefficients) {
    const std::vector<float> x{0, 1, 2}, y{1, 3, 5};
    // The coefficients come lowest power first: 1 + 2x.
    EXPECT_EQ(Polynomial_Fit(x, y, 3, 1), (std::vector<float>{1, 2}));
    const std::vector<float> c2 = Polynomial_Fit(x, y, 3, 2);
    ASSERT_EQ(c2.size(), 3u);
    EXPECT_NEAR(c2[0], 1.0f, 1e-5f);
    EXPECT_NEAR(c2[1], 2.0f, 1e-5f);
    EXPECT_NEAR(c2[2], 0.0f, 1e-5f);
    // One point cannot determine three coefficients; the result keeps its degree + 1 entries, all
    // zero.
    EXPECT_EQ(Polynomial_Fit(x, y, 1, 2), (std::vector<float>{0, 0, 0}));
    // Points on y = 1 + x^2: the quadratic goes through them, the best straight line is y = 3.
    const std::vector<float> xs{-2, -1, 0, 1, 2}, ys{5, 2, 1, 2, 5};
    const std::vector<float> q = Polynomial_Fit(xs, ys, 5, 2);
    EXPECT_NEAR(q[0], 1.0f, 1e-5f);
    EXPECT_NEAR(q[1], 0.0f, 1e-5f);
    EXPECT_NEAR(q[2], 1.0f, 1e-5f);
    // The x are symmetric about 0 and so are the y, which makes the slope 0 and the constant the
    // mean 15 / 5 = 3.
    const std::vector<float> line = Polynomial_Fit(xs, ys, 5, 1);
    EXPECT_NEAR(line[0], 3.0f, 1e-5f);
    EXPECT_NEAR(line[1], 0.0f, 1e-5f);
    EXPECT_TRUE(Polynomial_Fit(xs, ys, 5, -1).empty());
}

TEST(PolynomialFit, SingularSystemsGiveZerosNotInfinities) {
    const std::vector<float> same_x{2, 2, 2, 2}, y{1, 2, 3, 4};
    // Four points at x = 2 give least-squares equations with the matrix [[4, 8], [8, 16]], whose
    // determinant 64 - 64 is 0.
    EXPECT_EQ(Polynomial_Fit(same_x, y, 4, 1), (std::vector<float>{0, 0}));
    const std::vector<float> x{0, 1}, y2{1, 3};
    EXPECT_EQ(Polynomial_Fit(x, y2, 2, 2), (std::vector<float>{0, 0, 0}));  // as many points as the degree
    EXPECT_EQ(Polynomial_Fit(x, y2, 0, 0), (std::vector<float>{0}));
}

// ---------------------------------------------------------------------------------------
// Integer echelon and diagonal forms

// Products in 64 bits: the transformation matrices can hold large entries.
template <class A, class B>
Matrix<long long> product(const A& a, const B& b) {
    // The entries start at zero for the sums below. a.cols() must equal b.rows(); it is not
    // checked here.
    Matrix<long long> c(a.rows(), b.cols());
    for (int i = 1; i <= a.rows(); ++i)
        for (int j = 1; j <= b.cols(); ++j)
            for (int k = 1; k <= a.cols(); ++k) c(i, j) += static_cast<long long>(a(i, k)) * b(k, j);
    return c;
}

// Lifts an int matrix to the entry type of product, so that the two can be compared with ==.
Matrix<long long> widened(MatrixRef<const int> a) {
    Matrix<long long> w(a.rows(), a.cols());
    for (int i = 1; i <= a.rows(); ++i)
        for (int j = 1; j <= a.cols(); ++j) w(i, j) = a(i, j);
    return w;
}

// Small matrices only: expansion along the first row, in 128 bits.
__int128 determinant(MatrixRef<const int> a) {
    // n must be at least 1. The cost grows like n factorial; the largest matrix here is 4 by 4.
    const int n = a.rows();
    if (n == 1) return a(1, 1);
    __int128 d = 0;
    for (int j = 1; j <= n; ++j) {
        Matrix<int> minor(n - 1, n - 1);
        // The minor leaves out row 1 and column j; cc advances only when a column is kept, which
        // closes the gap.
        for (int r = 2; r <= n; ++r)
            for (int c = 1, cc = 1; c <= n; ++c)
                if (c != j) minor(r - 1, cc++) = a(r, c);
        // Columns count from 1, so odd j takes the plus sign. For [[1, 0], [3, -1]] this gives 1 *
        // -1 - 0 * 3 = -1.
        d += (j % 2 ? 1 : -1) * static_cast<__int128>(a(1, j)) * determinant(minor);
    }
    return d;
}

// A determinant of 1 or -1 means that the inverse is an integer matrix too, so the transformation
// can be undone without fractions.
bool unimodular(MatrixRef<const int> a) {
    const __int128 d = determinant(a);
    return d == 1 || d == -1;
}

TEST(IntegerForms, DiagonalFormOfTheWorkedExample) {
    const int a[2][2] = {{2, 4}, {6, 8}};
    Matrix<int> D(2, 2), P(2, 2), Q(2, 2);
    Integer_Diagonal_Form(a, D, P, Q);
    // P times a is [[2, 4], [0, 4]]; Q then takes twice the first column from the second and
    // leaves diag(2, 4).
    const int d[2][2] = {{2, 0}, {0, 4}}, p[2][2] = {{1, 0}, {3, -1}}, q[2][2] = {{1, -2}, {0, 1}};
    EXPECT_TRUE(Matrices_Equal(d, D));
    EXPECT_TRUE(Matrices_Equal(p, P));
    EXPECT_TRUE(Matrices_Equal(q, Q));

    const int diag[2][2] = {{2, 0}, {0, 3}};
    // A form in which each entry divides the next would turn diag(2, 3) into diag(1, 6); this one
    // leaves it alone, and P and Q stay the identity.
    Integer_Diagonal_Form(diag, D, P, Q);  // no divisibility step
    EXPECT_TRUE(Matrices_Equal(diag, D));
    const int identity[2][2] = {{1, 0}, {0, 1}};
    EXPECT_TRUE(Matrices_Equal(identity, P));
    EXPECT_TRUE(Matrices_Equal(identity, Q));

    const int zero[2][3] = {};
    Matrix<int> D23(2, 3), P2(2, 2), Q3(3, 3);
    Integer_Diagonal_Form(zero, D23, P2, Q3);
    EXPECT_TRUE(Matrices_Equal(zero, D23));
    EXPECT_TRUE(Is_Diagonal_Matrix(Q3));
    // With diagonal entries limited to 1 and -1, a trace of 3 leaves only the identity.
    EXPECT_EQ(Matrix_Trace(Q3), 3);
}

TEST(IntegerForms, RowEchelonRunsEuclidOnTheColumn) {
    int column[3][1] = {{0}, {-4}, {6}};
    int u[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    Integer_Row_Echelon(column, u);
    // The pivot is the greatest common divisor of 4 and 6, made positive, and it moves up to the
    // first row.
    EXPECT_EQ(column[0][0], 2);
    EXPECT_EQ(column[1][0], 0);
    EXPECT_EQ(column[2][0], 0);
    // column was overwritten, so the starting values are needed again: u, begun as the identity,
    // has collected the row steps and must turn them into the result.
    const int original[3][1] = {{0}, {-4}, {6}};
    EXPECT_EQ(product(MatrixRef<const int>(u), MatrixRef<const int>(original)), widened(column));
    EXPECT_TRUE(unimodular(u));

    int a[3][3] = {{0, 3, 1}, {-2, 4, 0}, {4, 1, 5}};
    int u2[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    Integer_Row_Echelon(a, u2);
    EXPECT_GT(a[0][0], 0);
    EXPECT_EQ(a[1][0], 0);
    EXPECT_EQ(a[2][0], 0);
    EXPECT_EQ(a[2][1], 0);
    int wrong_u[2][2] = {};
    int b[3][3] = {{5, 0, 0}, {3, 0, 0}, {0, 0, 0}};
    Integer_Row_Echelon(b, wrong_u);  // U of the wrong shape: nothing happens
    // With a matching U the 5 and 3 would have been reduced to 1 and 0.
    EXPECT_EQ(b[1][0], 3);
}

TEST(IntegerForms, DiagonalFormIsUnimodularlyEquivalent) {
    std::mt19937 gen(5);
    for (int trial = 0; trial < 300; ++trial) {
        const int m = 1 + static_cast<int>(gen() % 4), n = 1 + static_cast<int>(gen() % 4);
        Matrix<int> a(m, n);
        for (int i = 1; i <= m; ++i)
            for (int j = 1; j <= n; ++j) a(i, j) = static_cast<int>(gen() % 21) - 10;
        Matrix<int> D(m, n), P(m, m), Q(n, n);
        Integer_Diagonal_Form(a, D, P, Q);
        ASSERT_TRUE(Is_Diagonal_Matrix(D));
        // The product alone would also hold for P, Q and D all zero; the two unimodular checks
        // rule that out.
        ASSERT_EQ(product(product(P, a), Q), widened(D));
        ASSERT_TRUE(unimodular(P));
        ASSERT_TRUE(unimodular(Q));
        // The diagonal has min(m, n) entries, and none may be negative; zeros appear when the rank
        // is lower.
        for (int i = 1; i <= std::min(m, n); ++i) ASSERT_GE(D(i, i), 0);
    }
}

}  // namespace
