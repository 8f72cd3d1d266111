// LU factorisation, determinants (real single and double, complex) and inversion.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <limits>
#include <vector>

#include "zanf/Numeric_Tools/LU.h"

using namespace Numeric_Tools;

namespace {

// Values are given row by row. The list must hold n * n of them, as the iterator is not checked
// against its end.
template <class T>
Matrix<T> make(int n, std::initializer_list<T> rows) {
    Matrix<T> m(n, n);
    auto it = rows.begin();
    for (int i = 1; i <= n; ++i)
        for (int k = 1; k <= n; ++k) m(i, k) = *it++;
    return m;
}

// Only the diagonal is assigned; the other elements keep the zeros the constructor gives.
template <class T>
Matrix<T> diagonal(std::initializer_list<T> d) {
    const int n = static_cast<int>(d.size());
    Matrix<T> m(n, n);
    int i = 1;
    for (T v : d) m(i, i) = v, ++i;
    return m;
}

// Starts from -99, a value no test expects, so an output that was not written is noticed.
template <class T>
T det(const Matrix<T>& a, int n) {
    T d = T(-99);
    Determinant_LU(MatrixRef<const T>(a), n, d);
    return d;
}

// The output is a real float although the matrix is complex, because the routine returns the
// squared modulus of the determinant.
float cdet(const Matrix<std::complex<float>>& a) {
    float d = -99.0f;
    Determinant_LU(MatrixRef<const std::complex<float>>(a), a.rows(), d);
    return d;
}

// ---------------------------------------------------------------------------------------

TEST(LuDeterminant, SmallMatricesInBothPrecisions) {
    struct Case {
        int n;
        std::vector<double> a;
        double expected;
    };
    // The last matrix expands along its first row to 4 * 52 + 2 * 32 - 9 = 263. The first needs a
    // row exchange, which gives the minus sign.
    const std::vector<Case> cases = {
        {2, {0, 1, 1, 0}, -1.0},
        {2, {1, 2, 3, 4}, -2.0},
        {2, {1, 1, 1, 1}, 0.0},
        {3, {1, 2, 3, 0, 0, 0, 4, 5, 6}, 0.0},  // a zero row
        {3, {4, 0, 0, 0, 9, 0, 0, 0, 16}, 576.0},
        {3, {4, -2, 1, 3, 6, -4, 2, 1, 8}, 263.0},
    };
    for (const Case& c : cases) {
        Matrix<float> f(c.n, c.n);
        Matrix<double> d(c.n, c.n);
        for (int i = 1; i <= c.n; ++i)
            for (int k = 1; k <= c.n; ++k) {
                f(i, k) = static_cast<float>(c.a[(i - 1) * c.n + k - 1]);
                d(i, k) = c.a[(i - 1) * c.n + k - 1];
            }
        const Matrix<float> f0 = f;
        const Matrix<double> d0 = d;
        // The tolerance is relative, about 1e-3 for 263 in single precision, and becomes absolute
        // for expected values below 1 so that 0 can be tested.
        EXPECT_NEAR(det(f, c.n), c.expected, 4e-6 * std::max(1.0, std::fabs(c.expected))) << c.expected;
        EXPECT_NEAR(det(d, c.n), c.expected, 1e-13 * std::max(1.0, std::fabs(c.expected))) << c.expected;
        EXPECT_EQ(f, f0);  // the argument is never written
        EXPECT_EQ(d, d0);
    }
}

TEST(LuDeterminant, AbsoluteBoundsAndRange) {
    // 1e-8 I: every row is below the single bound, not below the double one.
    EXPECT_EQ(det(diagonal<float>({1e-8f, 1e-8f}), 2), 0.0f);
    // The same matrix gives 1e-16 here, so smallness is judged by a bound that depends on the
    // precision and not by the determinant.
    EXPECT_NEAR(det(diagonal<double>({1e-8, 1e-8}), 2), 1e-16, 1e-30);
    // One exponential of summed logarithms: the partial product 1e40 does not matter.
    EXPECT_NEAR(det(diagonal<float>({1e20f, 1e20f, 1e-5f, 1e-5f}), 4), 1e30f, 1e24f);
    // 100^20 = 1e40 is beyond the float range, about 3.4e38, so the result itself overflows.
    // Equality is used because the difference of two infinities would be NaN.
    Matrix<float> big(20, 20);
    for (int i = 1; i <= 20; ++i) big(i, i) = 100.0f;
    EXPECT_EQ(det(big, 20), std::numeric_limits<float>::infinity());
    // n <= 0 gives 1; n is clamped to the matrix.
    EXPECT_EQ(det(diagonal<float>({2, 3}), 0), 1.0f);
    EXPECT_EQ(det(diagonal<double>({2, 3}), -4), 1.0);
    EXPECT_EQ(det(diagonal<float>({2, 3}), 9), 6.0f);
    // With n = 2 only the leading 2 x 2 block counts: 2 * 3 = 6, and the 5 is ignored.
    EXPECT_EQ(det(diagonal<float>({2, 3, 5}), 2), 6.0f);
}

TEST(LuDeterminant, ComplexGivesTheSquaredModulus) {
    using C = std::complex<float>;
    const C i{0, 1};
    EXPECT_NEAR(cdet(make<C>(1, {i})), 1.0f, 1e-6f);
    EXPECT_NEAR(cdet(make<C>(1, {C(1, 1)})), 2.0f, 2e-6f);
    EXPECT_NEAR(cdet(make<C>(2, {i, 0, 0, 2})), 4.0f, 4e-6f);
    // det = (1+i)(4-i) - 6i = 5 - 3i, |det|^2 = 34.
    EXPECT_NEAR(cdet(make<C>(2, {C(1, 1), 2, C(0, 3), C(4, -1)})), 34.0f, 4e-5f);
    // The exact determinant is 1e-8 and its squared modulus 1e-16, but the first row lies below
    // the single bound and the result is exactly 0.
    EXPECT_EQ(cdet(make<C>(2, {C(1e-8f, 1e-8f), C(0, 1e-8f), 1, 1})), 0.0f);
    float d = -1;
    // Order 0 gives the empty product 1. The temporary matrix lives until the end of the
    // statement, long enough for the view passed to the call.
    Determinant_LU(MatrixRef<const C>(make<C>(2, {1, 0, 0, 1})), 0, d);
    EXPECT_EQ(d, 1.0f);
}

TEST(LuFactorize, TiesZeroRowsAndReplacedPivots) {
    {
        // Both rows are equally good pivots for column 1, and on a tie the upper one stays.
        // Eliminating gives the multiplier 1 and 1 - 1 * 0 = 1, so the factors look like the
        // input. The flag starts with the opposite of the result, so it must be written.
        Matrix<float> a = make<float>(2, {1, 0, 1, 1});
        float d = 0;
        bool singular = true;
        LU_Factorize(a, d, singular);
        EXPECT_EQ(a, make<float>(2, {1, 0, 1, 1}));  // row 1 kept, multiplier 1
        EXPECT_EQ(d, 1.0f);
        EXPECT_FALSE(singular);
    }
    {
        // Eliminating leaves 1 - 1 * 1 = 0 as the last pivot. It is replaced by 1e-35 to keep
        // later divisions defined, and singular reports the replacement.
        Matrix<double> a = make<double>(2, {1, 1, 1, 1});
        double d = 0;
        bool singular = false;
        std::vector<int> r(2, -1);
        LU_Factorize(a, d, singular, r);
        EXPECT_EQ(a, make<double>(2, {1, 1, 1, 1e-35}));
        EXPECT_EQ(d, 1.0);
        EXPECT_TRUE(singular);
        EXPECT_EQ(r, (std::vector<int>{1, 2}));
    }
    {
        // A zero row ends the work before any exchange: 7 would otherwise displace 1 as the first
        // pivot. The sign and the record are still set, to 1 and to the identity.
        const Matrix<float> a0 = make<float>(3, {1, 2, 3, 0, 0, 0, 7, 8, 10});
        Matrix<float> a = a0;
        float d = -1;
        bool singular = false;
        std::vector<int> r(3, 0);
        LU_Factorize(a, d, singular, r);
        EXPECT_EQ(a, a0);
        EXPECT_EQ(d, 1.0f);
        EXPECT_TRUE(singular);
        EXPECT_EQ(r, (std::vector<int>{1, 2, 3}));
    }
    {
        // A record shorter than n is not written; a narrower matrix is refused unchanged.
        Matrix<float> a = make<float>(2, {0, 1, 1, 0});
        float d = 0;
        bool singular = true;
        std::vector<int> r(1, 42);
        // The exchange still takes place and turns the sign d to -1; only the record is left out.
        LU_Factorize(a, d, singular, r);
        EXPECT_EQ(r[0], 42);
        EXPECT_EQ(d, -1.0f);
        // Two rows but one column, so there is no square block of order 2 to factorise.
        float wide[2][1] = {{1}, {2}};
        LU_Factorize(MatrixRef<float>(wide), d, singular);
        EXPECT_TRUE(singular);
        EXPECT_EQ(wide[1][0], 2.0f);
    }
}

// ---------------------------------------------------------------------------------------

template <class T>
struct Inversion {
    // The inverse, or after a singular result what the factorisation left: the factors, or a plain
    // copy of the input when a row is zero.
    Matrix<T> b;
    bool singular = false;
    // Row exchanged at each step, 1-based; -7 marks entries that were not written.
    std::vector<int> r;
};

template <class T>
Inversion<T> invert(const Matrix<T>& a) {
    Inversion<T> out{Matrix<T>(a.rows(), a.rows()), false, std::vector<int>(static_cast<std::size_t>(a.rows()), -7)};
    Invert_Matrix_LU(MatrixRef<const T>(a), MatrixRef<T>(out.b), out.singular, std::span<int>(out.r));
    // The call without the record gives the same b and flag.
    Matrix<T> b2(a.rows(), a.rows());
    // Starts as the opposite of the first result, so the comparison fails unless the second call
    // sets the flag.
    bool s2 = !out.singular;
    Invert_Matrix_LU(MatrixRef<const T>(a), MatrixRef<T>(b2), s2);
    EXPECT_EQ(b2, out.b);
    EXPECT_EQ(s2, out.singular);
    return out;
}

TEST(LuInverse, OneByOneAndTheBounds) {
    auto f = invert(make<float>(1, {2}));
    EXPECT_FALSE(f.singular);
    EXPECT_EQ(f.b(1, 1), 0.5f);
    EXPECT_EQ(f.r, (std::vector<int>{1}));

    // 1e-8 is singular in single precision and regular in double. After the refusal b holds the
    // element itself and not its reciprocal.
    f = invert(make<float>(1, {1e-8f}));
    EXPECT_TRUE(f.singular);
    EXPECT_EQ(f.b(1, 1), 1e-8f);
    EXPECT_EQ(f.r, (std::vector<int>{1}));
    auto d = invert(make<double>(1, {1e-8}));
    EXPECT_FALSE(d.singular);
    EXPECT_NEAR(d.b(1, 1), 1e8, 1e8 * 1e-15);

    // An element equal to the constant still counts as singular, in both precisions.
    EXPECT_TRUE(invert(make<float>(1, {LU_Tiny_Single})).singular);
    EXPECT_TRUE(invert(make<double>(1, {LU_Tiny_Double})).singular);

    // Order 10 with 1e-4: both factorisation tests pass, the determinant 1e-40 does not.
    Matrix<float> sf(10, 10);
    Matrix<double> sd(10, 10);
    // The product 1e-40 falls under LU_Determinant_Bound, about 1e-36, although each pivot passes.
    // No inverse is formed then, and b keeps the factors, which for a diagonal matrix are the
    // matrix itself.
    for (int i = 1; i <= 10; ++i) sf(i, i) = 1e-4f, sd(i, i) = 1e-4;
    f = invert(sf);
    d = invert(sd);
    EXPECT_TRUE(f.singular);
    EXPECT_TRUE(d.singular);
    EXPECT_EQ(f.b, sf);
    EXPECT_EQ(d.b, sd);
    EXPECT_EQ(d.r, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    // The bound is 1e-36 rounded to float, slightly above the double of that name, and both
    // precisions depend on it.
    EXPECT_EQ(static_cast<double>(LU_Determinant_Bound), 1.0000000359391298e-36);
}

TEST(LuInverse, ExchangesAndSingularFactors) {
    // Column 1 holds 1 twice, yet row 2 is chosen: pivots are weighed against the largest element
    // of their row, 1/1000 against 1/1. The record {2, 2} reads: step 1 exchanged rows 1 and 2,
    // step 2 kept row 2. With the determinant -999 the inverse has the elements in e.
    auto d = invert(make<double>(2, {1, 1000, 1, 1}));
    EXPECT_FALSE(d.singular);
    EXPECT_EQ(d.r, (std::vector<int>{2, 2}));
    const double e[4] = {-1.0 / 999, 1000.0 / 999, 1.0 / 999, -1.0 / 999};
    // Turns the running index into 1-based row and column: i = 2 is element (2, 1).
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(d.b(i / 2 + 1, i % 2 + 1), e[i], 1e-15) << i;
    auto f = invert(make<float>(2, {1, 1000, 1, 1}));
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(f.b(i / 2 + 1, i % 2 + 1), e[i], 2e-6) << i;

    f = invert(make<float>(2, {0, 1, 1, 0}));
    EXPECT_FALSE(f.singular);
    EXPECT_EQ(f.r, (std::vector<int>{2, 2}));
    EXPECT_EQ(f.b, make<float>(2, {0, 1, 1, 0}));

    // Here b shows the factors, with LU_Tiny_Single standing where the last pivot was 0.
    f = invert(make<float>(2, {1, 1, 1, 1}));
    EXPECT_TRUE(f.singular);
    EXPECT_EQ(f.b, make<float>(2, {1, 1, 1, LU_Tiny_Single}));
    EXPECT_EQ(f.r, (std::vector<int>{1, 2}));

    f = invert(make<float>(3, {1, 2, 3, 0, 0, 0, 4, 5, 6}));
    EXPECT_TRUE(f.singular);
    EXPECT_EQ(f.b, make<float>(3, {1, 2, 3, 0, 0, 0, 4, 5, 6}));
    EXPECT_EQ(f.r, (std::vector<int>{1, 2, 3}));

    f = invert(diagonal<float>({4, 9, 16}));
    EXPECT_EQ(f.r, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(f.b(1, 1), 0.25f);
    // 1/4 and 1/16 are exact in binary and compared as such; 1/9 is not and needs a tolerance.
    EXPECT_NEAR(f.b(2, 2), 1.0f / 9, 1e-8f);
    EXPECT_EQ(f.b(3, 3), 0.0625f);
}

TEST(LuInverse, ThreeByThreeInBothPrecisions) {
    // The cofactors divided by 263, row by row; the first element is 52 / 263.
    const double expected[9] = {0.197718631178707,  0.064638783269962,  0.007604562737643,
                                -0.121673003802281, 0.114068441064639,  0.072243346007605,
                                -0.034220532319392, -0.030418250950570, 0.114068441064639};
    const auto d = invert(make<double>(3, {4, -2, 1, 3, 6, -4, 2, 1, 8}));
    const auto f = invert(make<float>(3, {4, -2, 1, 3, 6, -4, 2, 1, 8}));
    EXPECT_FALSE(d.singular);
    EXPECT_FALSE(f.singular);
    for (int i = 0; i < 9; ++i) {
        EXPECT_NEAR(d.b(i / 3 + 1, i % 3 + 1), expected[i], 1e-15) << i;
        EXPECT_NEAR(f.b(i / 3 + 1, i % 3 + 1), expected[i], 1e-6) << i;
    }
    // The single form keeps its determinant output.
    Matrix<float> b(3, 3);
    bool singular = true;
    float determ = 0;
    // This overload also returns the determinant, sign included, beside the inverse.
    Invert_Matrix_LU(MatrixRef<const float>(make<float>(3, {4, -2, 1, 3, 6, -4, 2, 1, 8})), b, singular, determ);
    EXPECT_NEAR(determ, 263.0f, 1e-3f);
}

TEST(LuInverse, ShapesThatDoNotFitAreRefused) {
    const Matrix<double> a = make<double>(2, {1, 2, 3, 4});
    Matrix<double> small(1, 1);
    small(1, 1) = 5;
    bool singular = false;
    std::vector<int> r(2, 0);
    // A 2 x 2 inverse does not fit into b, so the call reports singular and leaves b alone. The
    // record becomes the identity, where elimination would have exchanged the rows for the larger
    // 3.
    Invert_Matrix_LU(MatrixRef<const double>(a), MatrixRef<double>(small), singular, std::span<int>(r));
    EXPECT_TRUE(singular);
    EXPECT_EQ(small(1, 1), 5.0);
    EXPECT_EQ(r, (std::vector<int>{1, 2}));
    // n = 0: nothing to do, not singular.
    Matrix<float> e0, b0;
    singular = true;
    Invert_Matrix_LU(MatrixRef<const float>(e0), MatrixRef<float>(b0), singular);
    EXPECT_FALSE(singular);
}

}  // namespace
