// Singular-value decomposition, hypotenuse, outer product, rank and linear-dependence tests.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "numeric_dense_reference.h"
#include "zanf/Numeric_Tools/SVD.h"
#include "tests/support/refusing_new.h"

using namespace Numeric_Tools;

namespace {

// Checks the singular-value decomposition and the routines tested with it: hypotenuse, outer
// product, matrix rank and linear dependence. Results come back through reference arguments, and
// failures through the shared Numeric_Error flag and its blank-padded message, so several tests
// first set the flag or fill an output with a wrong value to prove that the call writes it.
// Decompositions are judged by rebuilding the matrix and by stored singular values. The random
// matrices are regenerated from fixed seeds and walked in step with the reference tables, so the
// generator, the order of its draws and the tables must change together.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Fills the matrix row by row through 1-based indices, so {1, 2, 3, 4} as 2 x 2 puts 3 at (2, 1).
// The list must hold at least m * n values, because the iterator is not compared with its end.
template <class T>
Matrix<T> rows_of(int m, int n, std::initializer_list<T> v) {
    Matrix<T> a(m, n);
    auto it = v.begin();
    for (int i = 1; i <= m; ++i)
        for (int j = 1; j <= n; ++j) a(i, j) = *it++;
    return a;
}

// Extends a text with blanks to the fixed message width, since the module's message is compared
// over its whole length. A longer text would be cut by the resize.
std::string padded(std::string_view m) {
    std::string s(m);
    s.resize(Numeric_Error_Message_Length, ' ');
    return s;
}

// The cleared state is a false flag together with a message of blanks at full width, not an empty
// string.
void expect_clear() {
    EXPECT_FALSE(Numeric_Error);
    EXPECT_EQ(Numeric_Error_Message, std::string(Numeric_Error_Message_Length, ' '));
}

// The generator that the reference values were drawn with (transcribed to Python there).
struct Rng {
    std::uint64_t x;
    // A 64-bit linear congruential step. The unsigned product wraps modulo 2^64 by definition, so
    // the sequence is the same on every platform. The new state is also the value returned.
    std::uint64_t next() { return x = x * 6364136223846793005ULL + 1442695040888963407ULL; }
    // Dropping 11 bits leaves 53, which a double holds exactly; the factor 2^-53 then maps them
    // into [0, 1).
    double uniform() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }
    // Takes the upper 31 bits, because the low bits of such a generator repeat with short periods.
    // The result lies in 0 to k - 1, and k must be positive.
    int small(int k) { return static_cast<int>((next() >> 33) % static_cast<std::uint64_t>(k)); }
};

// The draws are rows, columns, scale, then the elements row by row. The reference tables follow
// this sequence, so one extra or reordered draw would shift every later case.
Matrix<double> svd_random_case(Rng& rng) {
    static constexpr double scales[] = {1e-3, 1e-2, 1e-1, 1.0, 1e1, 1e2, 1e3};
    // The declarators are initialised from left to right, so the row count is drawn before the
    // column count. Both lie in 1 to 8.
    const int m = 1 + rng.small(8), n = 1 + rng.small(8);
    const double sc = scales[rng.small(7)];
    Matrix<double> a(m, n);
    for (int i = 1; i <= m; ++i)
        for (int j = 1; j <= n; ++j) a(i, j) = (2.0 * rng.uniform() - 1.0) * sc;
    return a;
}

// Tests the defining properties instead of comparing U and V with stored factors, since their
// signs and the order of the singular values are not unique. The reference must point to n
// singular values in ascending order, where n is the column count.
template <class T>
void check_decomposition(const Matrix<T>& a, const double* reference, double tol) {
    const int m = a.rows(), n = a.cols();
    // The routine replaces its first argument by U, so it works on a copy and the original stays
    // available for the rebuild.
    Matrix<T> u = a, v(n, n);
    std::vector<T> w(static_cast<std::size_t>(n));
    if constexpr (std::is_same_v<T, double>)
        SVDcmp_dp(u, w, v);
    else
        SVDcmp_sp(u, w, v);
    // A failed ASSERT returns from this helper alone; the calling loop goes on and still advances
    // its reference pointer.
    ASSERT_FALSE(Numeric_Error);
    // Dereferencing the maximum needs n > 0, which the random shapes guarantee.
    const double wmax = *std::max_element(reference, reference + n);
    // Errors are measured relative to the largest singular value. A zero matrix falls back to 1,
    // as its tolerance would otherwise be zero.
    const double scale = wmax > 0 ? wmax : 1.0;
    for (int i = 1; i <= m; ++i)
        for (int j = 1; j <= n; ++j) {
            // Rebuilds a(i, j) as the sum over k of U(i, k) w(k) V(j, k). The sum runs in double
            // for float input too, so the check adds almost no rounding of its own. Matrices count
            // from 1 and w from 0.
            double s = 0;
            for (int k = 1; k <= n; ++k) s += double(u(i, k)) * double(w[k - 1]) * double(v(j, k));
            EXPECT_NEAR(s, double(a(i, j)), tol * scale) << m << "x" << n << " at " << i << "," << j;
        }
    // Compares the product of q transposed and q with the unit matrix: 1 where the two columns
    // coincide, 0 elsewhere. The bound is absolute, as the columns have unit length whatever the
    // scale of the input.
    auto expect_orthonormal = [&](const Matrix<T>& q, int rows, int cols) {
        for (int p = 1; p <= cols; ++p)
            for (int r = 1; r <= cols; ++r) {
                double s = 0;
                for (int k = 1; k <= rows; ++k) s += double(q(k, p)) * double(q(k, r));
                EXPECT_NEAR(s, p == r ? 1.0 : 0.0, 4 * tol) << m << "x" << n;
            }
    };
    expect_orthonormal(v, n, n);
    // With fewer rows than columns, U has n columns of only m elements, and these cannot all be
    // orthonormal. V is square and is tested for every shape.
    if (m >= n) expect_orthonormal(u, m, n);
    // The routine does not order its values: diag(2, -3, 1) yields 2, 3, 1. A sorted copy is
    // therefore matched with the ascending reference.
    std::vector<double> sorted(w.begin(), w.end());
    std::sort(sorted.begin(), sorted.end());
    for (int k = 0; k < n; ++k) {
        EXPECT_GE(sorted[k], 0.0);
        EXPECT_NEAR(sorted[k], reference[k], tol * scale) << m << "x" << n << " value " << k;
    }
}

}  // namespace

TEST(Svd, MessagesAndThresholdsAsGiven) {
    EXPECT_EQ(SVD_DIMENSIONS_MESSAGE_DP.size(), 69u);
    EXPECT_EQ(SVD_DIMENSIONS_MESSAGE_SP.size(), 69u);
    EXPECT_EQ(SVD_CONVERGENCE_MESSAGE_DP.size(), 41u);
    EXPECT_EQ(SVD_CONVERGENCE_MESSAGE_SP.size(), 41u);
    // 2^-1022 and 2^-126 are the smallest normal numbers of double and float.
    EXPECT_EQ(SVD_Tiny_Double, 0x1.0p-1022);
    EXPECT_EQ(SVD_Tiny_Single, 0x1.0p-126f);
}

// Values from a model of the algorithm's steps (signs and order included).
TEST(Svd, SmallCasesKeepTheirSignsAndOrder) {
    // Holds an input with the exact factors expected from it, where w keeps the order in which the
    // routine delivers the values.
    struct Case {
        const char* name;
        Matrix<double> a, u, v;
        std::vector<double> w;
    };
    // The factors multiply back to the input with w kept non-negative, so a sign moves into U or
    // V. For (-3): -1 * 3 * 1 = -3. For (3 4) the value 5 stands second, and its columns give -1 *
    // 5 * -0.6 = 3 and -1 * 5 * -0.8 = 4.
    const std::vector<Case> cases = {
        {"(3)", rows_of<double>(1, 1, {3}), rows_of<double>(1, 1, {-1}), rows_of<double>(1, 1, {-1}), {3}},
        {"(-3)", rows_of<double>(1, 1, {-3}), rows_of<double>(1, 1, {-1}), rows_of<double>(1, 1, {1}), {3}},
        {"diag(2,-3,1)", rows_of<double>(3, 3, {2, 0, 0, 0, -3, 0, 0, 0, 1}),
         rows_of<double>(3, 3, {-1, 0, 0, 0, -1, 0, 0, 0, -1}), rows_of<double>(3, 3, {-1, 0, 0, 0, 1, 0, 0, 0, -1}),
         {2, 3, 1}},
        {"(3 4)", rows_of<double>(1, 2, {3, 4}), rows_of<double>(1, 2, {0, -1}),
         rows_of<double>(2, 2, {0.8, -0.6, -0.6, -0.8}), {0, 5}},
        {"zero 3x2", Matrix<double>(3, 2), rows_of<double>(3, 2, {1, 0, 0, 1, 0, 0}),
         rows_of<double>(2, 2, {1, 0, 0, 1}), {0, 0}},
        {"0x3", Matrix<double>(0, 3), Matrix<double>(0, 3), rows_of<double>(3, 3, {1, 0, 0, 0, 1, 0, 0, 0, 1}),
         {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Raised beforehand, so that the clear state checked below must come from the call.
        Numeric_Error = true;
        Matrix<double> u = c.a, v(c.a.cols(), c.a.cols());
        // No singular value is negative, so an entry left at -7 would be noticed.
        std::vector<double> w(c.w.size(), -7.0);
        SVDcmp_dp(u, w, v);
        expect_clear();
        for (std::size_t k = 0; k < w.size(); ++k) EXPECT_NEAR(w[k], c.w[k], 1e-14) << k;
        for (int i = 1; i <= u.rows(); ++i)
            for (int j = 1; j <= u.cols(); ++j) EXPECT_NEAR(u(i, j), c.u(i, j), 1e-14) << "U " << i << "," << j;
        for (int i = 1; i <= v.rows(); ++i)
            for (int j = 1; j <= v.cols(); ++j) EXPECT_NEAR(v(i, j), c.v(i, j), 1e-14) << "V " << i << "," << j;
        // The single member takes the same steps.
        Matrix<float> uf(c.a.rows(), c.a.cols()), vf(c.a.cols(), c.a.cols());
        // The inputs are small integers, which convert to float without rounding; the looser bound
        // of 1e-6 is for the single-precision steps alone.
        for (int i = 1; i <= uf.rows(); ++i)
            for (int j = 1; j <= uf.cols(); ++j) uf(i, j) = float(c.a(i, j));
        std::vector<float> wf(c.w.size());
        SVDcmp_sp(uf, wf, vf);
        expect_clear();
        for (std::size_t k = 0; k < w.size(); ++k) EXPECT_NEAR(wf[k], c.w[k], 1e-6) << k;
        for (int i = 1; i <= v.rows(); ++i)
            for (int j = 1; j <= v.cols(); ++j) EXPECT_NEAR(vf(i, j), c.v(i, j), 1e-6);
    }

    // Two equal rows have rank one, so one value is 0 and the other carries the whole norm,
    // sqrt(4) = 2. The larger one comes first here, unlike in the (3 4) case.
    Matrix<double> ones = rows_of<double>(2, 2, {1, 1, 1, 1}), v(2, 2);
    std::vector<double> w(2);
    SVDcmp_dp(ones, w, v);
    EXPECT_NEAR(w[0], 2.0, 1e-14);
    EXPECT_NEAR(w[1], 0.0, 1e-14);

    Matrix<double> a = rows_of<double>(4, 3, {4, 1, -2, 2, 3, 0, 1, -1, 5, 0, 2, 1}), v3(3, 3);
    std::vector<double> w3(3);
    SVDcmp_dp(a, w3, v3);
    const double expected[] = {2.872549779868433, 4.834831835918016, 5.862837101657478};
    // The bound is relative: 5.9 is just above the largest expected value.
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(w3[k], expected[k], 1e-14 * 5.9) << k;

    // m x 0: nothing to write, and success.
    Numeric_Error = true;
    // With no columns, w is empty and V is 0 x 0, so the shapes still agree and the call must not
    // be refused.
    Matrix<double> empty(4, 0), v0(0, 0);
    std::vector<double> w0;
    SVDcmp_dp(empty, w0, v0);
    expect_clear();
}

TEST(Svd, RandomMatricesReproduceAndMatchAnIndependentReference) {
    Rng rd{20261228};
    const double* ref = kSvdReference_double;
    for (int c = 0; c < 200; ++c) {
        const Matrix<double> a = svd_random_case(rd);
        check_decomposition(a, ref, 1e-14);
        // Each case uses as many reference values as it has columns, so the pointer moves by a
        // varying step of 1 to 8.
        ref += a.cols();
    }
    // Ending exactly at the table's end shows that the regenerated shapes consumed the whole
    // table, no more and no less.
    EXPECT_EQ(ref, std::end(kSvdReference_double));

    Rng rs{4242};
    ref = kSvdReference_float;
    for (int c = 0; c < 200; ++c) {
        const Matrix<double> d = svd_random_case(rs);
        // The matrix is drawn in double and then rounded to float. The tolerance of 2e-6 covers
        // this rounding as well as that of the decomposition.
        Matrix<float> a(d.rows(), d.cols());
        for (int i = 1; i <= a.rows(); ++i)
            for (int j = 1; j <= a.cols(); ++j) a(i, j) = float(d(i, j));
        check_decomposition(a, ref, 2e-6);
        ref += a.cols();
    }
    EXPECT_EQ(ref, std::end(kSvdReference_float));
}

TEST(Svd, MismatchedShapesAreRefusedUntouched) {
    struct Shape {
        int w, vr, vc;
    };
    // For a 3 x 3 input, w must have 3 elements and V must be 3 x 3. The list has w too short and
    // too long, V with one extent too small, and V too large in both, so extra room is refused as
    // well.
    const Shape shapes[] = {{2, 3, 3}, {4, 3, 3}, {3, 3, 2}, {3, 2, 3}, {3, 4, 4}};
    for (const Shape& s : shapes) {
        SCOPED_TRACE(testing::Message() << s.w << " " << s.vr << "x" << s.vc);
        Matrix<double> a = rows_of<double>(3, 3, {1, 2, 3, 4, 5, 6, 7, 8, 10}), v(s.vr, s.vc);
        // The copies are compared exactly, since a refused call must return before it overwrites
        // any argument.
        const Matrix<double> a0 = a;
        for (int i = 1; i <= v.rows(); ++i)
            for (int j = 1; j <= v.cols(); ++j) v(i, j) = 9;
        const Matrix<double> v0 = v;
        std::vector<double> w(static_cast<std::size_t>(s.w), 9.0);
        SVDcmp_dp(a, w, v);
        EXPECT_TRUE(Numeric_Error);
        EXPECT_EQ(Numeric_Error_Message, padded(SVD_DIMENSIONS_MESSAGE_DP));
        EXPECT_EQ(a, a0);
        EXPECT_EQ(v, v0);
        EXPECT_EQ(w, std::vector<double>(static_cast<std::size_t>(s.w), 9.0));

        Matrix<float> af(3, 3), vf(s.vr, s.vc);
        std::vector<float> wf(static_cast<std::size_t>(s.w), 9.0f);
        SVDcmp_sp(af, wf, vf);
        EXPECT_EQ(Numeric_Error_Message, padded(SVD_DIMENSIONS_MESSAGE_SP));
        EXPECT_EQ(wf, std::vector<float>(static_cast<std::size_t>(s.w), 9.0f));
    }
    // The refused calls leave the flag raised, so this matching call also shows that an earlier
    // error does not persist.
    Matrix<double> a(3, 3), v(3, 3);
    std::vector<double> w(3);
    SVDcmp_dp(a, w, v);
    expect_clear();
}

TEST(Svd, NonFiniteInput) {
    // A NaN keeps the iteration from converging, and the failure is reported through the flag
    // instead of looping on.
    Matrix<double> a = rows_of<double>(2, 2, {kNaN, 1, 2, 3}), v(2, 2);
    std::vector<double> w(2);
    SVDcmp_dp(a, w, v);
    EXPECT_TRUE(Numeric_Error);
    EXPECT_EQ(Numeric_Error_Message, padded(SVD_CONVERGENCE_MESSAGE_DP));

    Matrix<float> af = rows_of<float>(2, 2, {std::numeric_limits<float>::quiet_NaN(), 1, 2, 3}), vf(2, 2);
    std::vector<float> wf(2);
    SVDcmp_sp(af, wf, vf);
    EXPECT_TRUE(Numeric_Error);
    EXPECT_EQ(Numeric_Error_Message, padded(SVD_CONVERGENCE_MESSAGE_SP));

    // In a single column the NaN is not an error: the flag stays clear and the singular value
    // itself is NaN. A caller cannot rely on the flag alone to detect non-finite input.
    Matrix<double> col = rows_of<double>(3, 1, {1, kNaN, 2}), v1(1, 1);
    std::vector<double> w1(1);
    SVDcmp_dp(col, w1, v1);
    expect_clear();
    EXPECT_TRUE(std::isnan(w1[0]));
}

TEST(Svd, HypotenuseAndOuterProduct) {
    // Both numbers are subnormal, as they lie below 2^-1022.
    const double sub = 0x1.0p-1030, sub2 = 0x1.0p-1040;
    struct Case {
        double a, b, expected;
    };
    // Squaring 1e300 would overflow, so that case needs a scaled formula. The subnormal cases
    // depend on the order of the arguments: (sub2, sub) and (sub, sub) give 0, while (sub, sub2)
    // stays positive. A NaN likewise gives 0 in first place beside 1e-310 but NaN in second place
    // beside 1.
    const Case cases[] = {
        {3, 4, 5}, {4, 3, 5}, {-3, -4, 5}, {0, 0, 0}, {1e300, 1e300, 1.4142135623730951e300},
        {sub2, sub, 0}, {sub, sub, 0}, {kNaN, 1e-310, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(Hypot_dp(c.a, c.b), c.expected) << c.a << " " << c.b;
    EXPECT_GT(Hypot_dp(sub, sub2), 0.0);
    EXPECT_TRUE(std::isnan(Hypot_dp(1, kNaN)));

    EXPECT_EQ(Hypot_sp(3, 4), 5.0f);
    EXPECT_EQ(Hypot_sp(4, 3), 5.0f);
    EXPECT_EQ(Hypot_sp(0x1.0p-126f, 0), 0x1.0p-126f);
    // The square of 1e30 is beyond the float range of about 3.4e38, yet the result itself fits.
    EXPECT_NEAR(Hypot_sp(1e30f, 1e30f), 1.41421356e30f, 1e24f);
    EXPECT_EQ(Hypot_sp(0x1.0p-140f, 0x1.0p-130f), 0.0f);

    const std::vector<double> x{1, 2, 3}, y{10, 20};
    EXPECT_EQ(Outer_Product_dp(x, y), rows_of<double>(3, 2, {10, 20, 20, 40, 30, 60}));
    const std::vector<float> xf{1, 2, 3}, yf{10, 20};
    EXPECT_EQ(Outer_Product_sp(xf, yf), rows_of<float>(3, 2, {10, 20, 20, 40, 30, 60}));
    // An empty factor leaves no elements; only the product of the extents is fixed, not which of
    // them is zero.
    const Matrix<double> e = Outer_Product_dp(x, {});
    EXPECT_EQ(e.rows() * e.cols(), 0);
}

TEST(MatrixRank, CountsSingularValuesStrictlyAboveTheTolerance) {
    const Matrix<double> eye = rows_of<double>(3, 3, {1, 0, 0, 0, 1, 0, 0, 0, 1});
    const Matrix<double> d = rows_of<double>(3, 3, {3, 0, 0, 0, 2, 0, 0, 0, 0});
    const Matrix<double> row = rows_of<double>(1, 2, {3, 4});
    const Matrix<double> s = rows_of<double>(3, 3, {1, 2, 3, 4, 5, 6, 7, 8, 10});
    const Matrix<double> zeros(3, 2), no_rows(0, 3), no_cols(3, 0), nan_col = rows_of<double>(2, 1, {kNaN, 1});
    struct Case {
        const Matrix<double>* a;
        double tol;
        int rank;
    };
    // A value equal to the tolerance is not counted: the unit matrix has rank 0 at 1.0. A negative
    // tolerance counts zero values too, so the 1 x 2 row with values 0 and 5 gives 2, and the 0 x
    // 3 matrix gives 3. Comparisons with NaN are false, so a NaN tolerance or a NaN singular value
    // counts nothing.
    const Case cases[] = {
        {&eye, 0.5, 3}, {&eye, 1.0, 0}, {&d, 0, 2},      {&d, 2.5, 1},       {&d, 3, 0},         {&row, 1e-6, 1},
        {&row, -1, 2},  {&no_cols, -1, 0}, {&zeros, 0, 0}, {&zeros, -1, 2}, {&no_rows, 0, 0}, {&no_rows, -1, 3},
        {&eye, kNaN, 0}, {&nan_col, -1, 0}, {&s, 1e-6, 3}, {&s, 0.5, 2},     {&s, 1, 1},
    };
    for (const Case& c : cases) {
        const Matrix<double> before = *c.a;
        int rank = -5;
        Numeric_Error = true;
        Matrix_Rank_dp(*c.a, c.tol, rank);
        EXPECT_EQ(rank, c.rank) << c.a->rows() << "x" << c.a->cols() << " at " << c.tol;
        EXPECT_FALSE(Numeric_Error);
        // Bytes are compared because a NaN element would be unequal to its own copy. Empty
        // matrices are left out, as memcmp needs valid pointers even for a size of zero.
        if (c.a->rows() * c.a->cols() > 0) {
            EXPECT_EQ(std::memcmp(c.a->data(), before.data(), sizeof(double) * std::size_t(c.a->rows() * c.a->cols())), 0);
        }

        Matrix<float> f(c.a->rows(), c.a->cols());
        for (int i = 1; i <= f.rows(); ++i)
            for (int j = 1; j <= f.cols(); ++j) f(i, j) = float((*c.a)(i, j));
        rank = -5;
        Matrix_Rank_sp(f, float(c.tol), rank);
        EXPECT_EQ(rank, c.rank) << "single " << c.a->rows() << "x" << c.a->cols() << " at " << c.tol;
    }
}

TEST(MatrixRank, FailuresGiveRankZeroWithTheFlag) {
    // With a tolerance of -1 any computed value would be counted, so the zero must come from the
    // failure and not from the count.
    const Matrix<double> bad = rows_of<double>(2, 2, {kNaN, 1, 2, 3});
    int rank = 7;
    Matrix_Rank_dp(bad, -1, rank);
    EXPECT_EQ(rank, 0);
    EXPECT_TRUE(Numeric_Error);
    EXPECT_EQ(Numeric_Error_Message, padded(SVD_CONVERGENCE_MESSAGE_DP));
    Matrix_Rank_dp(rows_of<double>(1, 1, {2}), 1, rank);
    EXPECT_EQ(rank, 1);
    expect_clear();

    const Matrix<float> badf = rows_of<float>(2, 2, {std::numeric_limits<float>::quiet_NaN(), 1, 2, 3});
    Matrix_Rank_sp(badf, -1, rank);
    EXPECT_EQ(rank, 0);
    EXPECT_EQ(Numeric_Error_Message, padded(SVD_CONVERGENCE_MESSAGE_SP));

    // Work storage for a 1 x 2^28 view (its V alone would take 2^59 bytes) cannot be had: the
    // failure is reported and the view is never read (the sanitizer build runs this test with
    // its allocator set to refuse as the system allocator does).
    double one = 1;
    rank = 7;
    Matrix_Rank_dp(MatrixRef<const double>(&one, 1, 1 << 28), 0, rank);
    EXPECT_EQ(rank, 0);
    EXPECT_TRUE(Numeric_Error);
    EXPECT_EQ(Numeric_Error_Message, padded(RANK_MEMORY_MESSAGE_DP));
    float onef = 1;
    // At 2^29 columns V alone needs 2^58 floats, or 2^60 bytes, so this request fails as well.
    Matrix_Rank_sp(MatrixRef<const float>(&onef, 1, 1 << 29), 0, rank);
    EXPECT_EQ(Numeric_Error_Message, padded(RANK_MEMORY_MESSAGE_SP));
}

// ---------------------------------------------------------------------------------------
// Linear dependence.

namespace {

using C = std::complex<float>;
// The leading blank belongs to the text. The routine's name is part of it too, so the integer and
// real members are checked against their own versions.
const std::string kCounts = " Linear_DependentC: Error in dimension of input matrix or vector";
const std::string kLengths = " Linear_DependentC: input dimension of vector incompatible with matrix";

// The counts na, nb and mb are stored apart from a and b because the routine takes them
// separately; they may be smaller than the real extents, or wrongly larger.
struct DependenceCase {
    const char* name;
    std::vector<C> a;
    int na;
    Matrix<C> b;
    int nb, mb;
    bool dependent;
    std::string message;  // empty: the flag stays clear
};

}  // namespace

TEST(LinearDependence, ComplexMember) {
    const C i1(0, 1);
    // The vectors are the rows of b when na matches mb, and its columns when na matches nb. With
    // nb = 0 only a null vector is dependent: (3e-6, 4e-6 i) has norm 5e-6, above 1e-6. In the
    // span case, a is the sum of the columns (1, i, 1, 0) and (0, 1, 2, 0). Refused calls answer
    // true, and a count beyond its extent is reported even where the lengths disagree too.
    const std::vector<DependenceCase> cases = {
        {"square b", {1, 2, 3}, 3, rows_of<C>(3, 3, {1, 0, 0, 0, 1, 0, 0, 0, 1}), 3, 3, true, ""},
        {"na = mb = 0", {}, 0, Matrix<C>(2, 0), 2, 0, true, ""},
        {"nb = 0, norm above 1e-6", {C(3e-6f), C(0, 4e-6f)}, 2, Matrix<C>(0, 2), 0, 2, false, ""},
        {"nb = 0, norm below 1e-6", {C(3e-7f), C(0, 4e-7f)}, 2, Matrix<C>(0, 2), 0, 2, true, ""},
        {"a = i * row", {i1, 0}, 2, rows_of<C>(1, 2, {1, 0}), 1, 2, true, ""},
        {"conjugate is no multiple", {1, -i1}, 2, rows_of<C>(1, 2, {1, i1}), 1, 2, false, ""},
        {"a = i * (1, i)", {i1, -1}, 2, rows_of<C>(1, 2, {1, i1}), 1, 2, true, ""},
        {"two equal rows", {5, 6, 7}, 3, rows_of<C>(2, 3, {1, i1, 2, 1, i1, 2}), 2, 3, true, ""},
        {"independent rows", {0, 0, 1}, 3, rows_of<C>(2, 3, {1, i1, 2, 0, 1, 0}), 2, 3, false, ""},
        {"column case, mb >= nb", {1, 2}, 2, rows_of<C>(2, 3, {1, 0, 0, 0, 1, 0}), 2, 3, true, ""},
        {"column case, W 10 x 10", {0, 0, 1, i1}, 4, rows_of<C>(4, 2, {1, 0, i1, 1, 0, 2, 0, 0}), 4, 2, false, ""},
        {"column case, a in the span", {1, C(1, 1), 3, 0}, 4, rows_of<C>(4, 2, {1, 0, i1, 1, 1, 2, 0, 0}), 4, 2, true,
         ""},
        {"length failure", {1, 2, 3}, 3, Matrix<C>(2, 4), 2, 4, true, kLengths},
        {"nb above the extent", {1, 2}, 2, Matrix<C>(1, 2), 2, 2, true, kCounts},
        {"na above the extent (no length test)", {1, 2}, 3, Matrix<C>(2, 2), 1, 2, true, kCounts},
        {"negative count", {1, 2}, 2, Matrix<C>(1, 2), -1, 2, true, kCounts},
    };
    for (const DependenceCase& c : cases) {
        SCOPED_TRACE(c.name);
        Numeric_Error = true;
        // Starts as the opposite of the expected answer, so the check passes only if the call
        // writes it.
        bool dependent = !c.dependent;
        Linear_DependentC(c.a, c.na, c.b, c.nb, c.mb, dependent);
        EXPECT_EQ(dependent, c.dependent);
        if (c.message.empty()) {
            expect_clear();
        } else {
            EXPECT_TRUE(Numeric_Error);
            EXPECT_EQ(Numeric_Error_Message, padded(c.message));
        }
    }
}

TEST(LinearDependence, ElementsBeyondTheCountsAreNeverRead) {
    // Only the leading 1 x 2 of b and two elements of a count; NaNs elsewhere change nothing.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The counted part is the row (1, i), and a begins with (1, -i). The first elements fix the
    // factor at 1, which the second contradicts, so the answer is false.
    Matrix<C> b = rows_of<C>(2, 3, {1, C(0, 1), nan, nan, nan, nan});
    std::vector<C> a{1, C(0, -1), nan};
    bool dependent = true;
    Linear_DependentC(a, 2, b, 1, 2, dependent);
    EXPECT_FALSE(dependent);
    expect_clear();

    Matrix<float> br = rows_of<float>(2, 3, {1, 0, nan, nan, nan, nan});
    std::vector<float> ar{0, 1, nan};
    Linear_DependentR(ar, 2, br, 1, 2, dependent);
    EXPECT_FALSE(dependent);
}

TEST(LinearDependence, IntegerAndRealMembers) {
    bool dep = false;
    // 2^24 + 1 arrives as 2^24 through single precision: two equal rows.
    const std::vector<int> ai{1 << 24, 1 << 24};
    Linear_DependentI(ai, 2, rows_of<int>(1, 2, {1 << 24, (1 << 24) + 1}), 1, 2, dep);
    EXPECT_TRUE(dep);
    Linear_DependentI(std::vector<int>{0, 1}, 2, Matrix<int>(0, 2), 0, 2, dep);
    EXPECT_FALSE(dep);
    Linear_DependentI(std::vector<int>{0, 0}, 2, Matrix<int>(0, 2), 0, 2, dep);
    EXPECT_TRUE(dep);

    Linear_DependentR(std::vector<float>{1e-7f, 0}, 2, Matrix<float>(0, 2), 0, 2, dep);
    EXPECT_TRUE(dep);
    Linear_DependentR(std::vector<float>{1e-5f, 0}, 2, Matrix<float>(0, 2), 0, 2, dep);
    EXPECT_FALSE(dep);
    // The third column is zero, so (2, -3, 0) is twice the first row minus three times the second,
    // while (0, 0, 1) is out of reach.
    const Matrix<float> b = rows_of<float>(2, 3, {1, 0, 0, 0, 1, 0});
    Linear_DependentR(std::vector<float>{2, -3, 0}, 3, b, 2, 3, dep);
    EXPECT_TRUE(dep);
    Linear_DependentR(std::vector<float>{0, 0, 1}, 3, b, 2, 3, dep);
    EXPECT_FALSE(dep);

    // Column case, W 4 x 4: false exactly when [b a] has rank 3.
    const Matrix<int> bi = rows_of<int>(3, 2, {1, 0, 0, 1, 0, 0});
    Linear_DependentI(std::vector<int>{0, 0, 5}, 3, bi, 3, 2, dep);
    EXPECT_FALSE(dep);
    Linear_DependentI(std::vector<int>{2, 7, 0}, 3, bi, 3, 2, dep);
    EXPECT_TRUE(dep);
    const Matrix<float> bf = rows_of<float>(3, 2, {1, 2, 2, 4, 3, 6});
    Linear_DependentR(std::vector<float>{1, 0, 0}, 3, bf, 3, 2, dep);
    EXPECT_TRUE(dep);  // the columns of b are already dependent

    Linear_DependentI(std::vector<int>{1, 2, 3}, 3, Matrix<int>(2, 4), 2, 4, dep);
    EXPECT_TRUE(dep);
    EXPECT_EQ(Numeric_Error_Message, padded(" Linear_DependentI: input dimension of vector incompatible with matrix"));
    // Here na = 2 agrees with mb but exceeds the single element of a, so the extent check is what
    // refuses the call.
    Linear_DependentR(std::vector<float>{1}, 2, Matrix<float>(2, 2), 1, 2, dep);
    EXPECT_TRUE(dep);
    EXPECT_EQ(Numeric_Error_Message, padded(" Linear_DependentR: Error in dimension of input matrix or vector"));
}

TEST(LinearDependence, LargeComplexSetDecidesOnAWholeSquareW) {
    // 99 rows of 100 elements and a: W is 202 x 202.
    Rng rng{5};
    Matrix<C> b(99, 100);
    // With a there are 100 vectors of 100 elements, the largest number that can still be
    // independent. No reference values are compared, so the order in which the two parts are drawn
    // does not matter.
    for (int i = 1; i <= 99; ++i)
        for (int j = 1; j <= 100; ++j)
            b(i, j) = C(float(2 * rng.uniform() - 1), float(2 * rng.uniform() - 1));
    std::vector<C> a(100);
    for (C& z : a) z = C(float(2 * rng.uniform() - 1), float(2 * rng.uniform() - 1));
    bool dep = true;
    Linear_DependentC(a, 100, b, 99, 100, dep);
    EXPECT_FALSE(dep);
    expect_clear();
    // a = (1 + 2i) row 1 - row 2 makes the set dependent.
    for (int j = 1; j <= 100; ++j) a[j - 1] = C(1, 2) * b(1, j) - b(2, j);
    Linear_DependentC(a, 100, b, 99, 100, dep);
    EXPECT_TRUE(dep);
    expect_clear();
}
