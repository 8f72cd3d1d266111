// LU back-substitution, Gauss-Jordan inversion with full pivoting, integer echelon form.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "numeric_dense_reference.h"
#include "zanf/Numeric_Tools/Elimination.h"
#include "zanf/Numeric_Tools/LU.h"

using namespace Numeric_Tools;

namespace {

// Fills the matrix row by row; the list must hold m * n values, as nothing checks for its end.
template <class T>
Matrix<T> rows_of(int m, int n, std::initializer_list<T> v) {
    Matrix<T> a(m, n);
    auto it = v.begin();
    for (int i = 1; i <= m; ++i)
        for (int j = 1; j <= n; ++j) a(i, j) = *it++;
    return a;
}

// The generator that the reference values were drawn with (transcribed to Python there).
struct Rng {
    // The whole state. The draws depend on it and on their order, so an added or reordered draw
    // would no longer match the stored reference values.
    std::uint64_t x;
    // Unsigned arithmetic wraps modulo 2^64, which is the modulus of the generator. The new state
    // is also the result.
    std::uint64_t next() { return x = x * 6364136223846793005ULL + 1442695040888963407ULL; }
    // The top 53 bits fill a double exactly, so the result lies in [0, 1) without rounding up to
    // 1.
    double uniform() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }
};

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

}  // namespace

// ---------------------------------------------------------------------------------------
// LU back-substitution.

TEST(SolveLu, SolvesFromTheProjectsFactors) {
    Matrix<double> a = rows_of<double>(3, 3, {2, 1, 1, 4, -6, 0, -2, 7, 2});
    double d;
    bool singular;
    std::vector<int> p(3);
    // Overwrites a with both factors and p with the row exchanges. The solver needs the two from
    // the same call, since b has to be permuted like the rows.
    LU_Factorize(a, d, singular, p);
    ASSERT_FALSE(singular);
    const Matrix<double> factors = a;
    const std::vector<int> record = p;
    // b is A (1, 1, 2): 2 + 1 + 2 = 5, 4 - 6 = -2 and -2 + 7 + 4 = 9. Two right-hand sides run
    // through one factorisation, which works only if the solver leaves a and p unchanged, as
    // checked below.
    std::vector<double> b{5, -2, 9}, b2{3, -2, 5};  // b2 = A (1, 1, 0)
    Solve_LU_System_dp(a, p, b);
    Solve_LU_System_dp(a, p, b2);
    const double x[] = {1, 1, 2}, x2[] = {1, 1, 0};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(b[i], x[i], 1e-15);
        EXPECT_NEAR(b2[i], x2[i], 1e-15);
    }
    EXPECT_EQ(a, factors);
    EXPECT_EQ(p, record);

    Matrix<float> af = rows_of<float>(3, 3, {2, 1, 1, 4, -6, 0, -2, 7, 2});
    float df;
    // Writes p anew for the single-precision factors.
    LU_Factorize(af, df, singular, p);
    std::vector<float> bf{5, -2, 9};
    Solve_LU_System_sp(af, p, bf);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(bf[i], x[i], 1e-6);
}

TEST(SolveLu, RandomSystemsMatchAnIndependentSolution) {
    Rng rng{777};
    // Walks through the stored solutions, n values for each system in the order they are drawn.
    const double* ref = kLuReference;
    for (int n = 1; n <= 10; ++n)
        for (int rep = 0; rep < 3; ++rep) {
            Matrix<double> a(n, n);
            // The matrix is drawn row by row and the right-hand side after it, all in [-1, 1).
            // This order is part of the reference.
            for (int i = 1; i <= n; ++i)
                for (int j = 1; j <= n; ++j) a(i, j) = 2 * rng.uniform() - 1;
            std::vector<double> b(static_cast<std::size_t>(n));
            for (double& v : b) v = 2 * rng.uniform() - 1;
            double d;
            bool singular;
            std::vector<int> p(static_cast<std::size_t>(n));
            LU_Factorize(a, d, singular, p);
            Solve_LU_System_dp(a, p, b);
            // The largest magnitude in the solution. The element found may be negative, hence the
            // outer fabs. It scales the tolerance, since a badly conditioned matrix gives large
            // values with larger absolute errors.
            const double xmax = std::fabs(*std::max_element(ref, ref + n, [](double u, double v) {
                return std::fabs(u) < std::fabs(v);
            }));
            for (int i = 0; i < n; ++i) EXPECT_NEAR(b[i], ref[i], 1e-12 * std::max(1.0, xmax)) << n << " " << i;
            ref += n;
        }
    // All 3 * (1 + ... + 10) = 165 values must have been used, so the loops and the table agree.
    EXPECT_EQ(ref, std::end(kLuReference));
}

TEST(SolveLu, EdgeCases) {
    // Order 0, and order 1.
    std::vector<double> b{3, 4};
    Solve_LU_System_dp(Matrix<double>(0, 0), std::vector<int>{}, b);
    EXPECT_EQ(b, (std::vector<double>{3, 4}));
    // The matrix sets the order: 3 / 4 = 0.75, and the second value is not touched.
    Solve_LU_System_dp(rows_of<double>(1, 1, {4}), std::vector<int>{1}, b);
    EXPECT_EQ(b, (std::vector<double>{0.75, 4}));

    // Leading zeros of the right-hand side: the factors left of the first non-zero value are
    // never read.
    const Matrix<double> l = rows_of<double>(3, 3, {1, 0, 0, kInf, 1, 0, kNaN, 2, 1});
    const std::vector<int> id{1, 2, 3};
    b = {0, 1, 1};
    Solve_LU_System_dp(l, id, b);
    EXPECT_EQ(b, (std::vector<double>{0, 1, -1}));
    // A NaN met first starts the sums and spreads to the later rows.
    b = {kNaN, 1, 1};
    Solve_LU_System_dp(rows_of<double>(3, 3, {1, 0, 0, 1, 1, 0, 1, 1, 1}), id, b);
    for (double v : b) EXPECT_TRUE(std::isnan(v));

    // A zero on U's diagonal: infinities or NaNs, a normal return, the error flag untouched.
    for (bool flag : {false, true}) {
        // A global flag shared by the tests; both settings are tried because the solver must
        // neither raise nor clear it.
        Numeric_Error = flag;
        b = {1, 1};
        // The second unknown is 1 / 0 = infinity, and substituting it into the first row makes
        // that one non-finite too.
        Solve_LU_System_dp(rows_of<double>(2, 2, {1, 1, 0, 0}), std::vector<int>{1, 2}, b);
        EXPECT_TRUE(std::isinf(b[1]));
        EXPECT_FALSE(std::isfinite(b[0]));
        EXPECT_EQ(Numeric_Error, flag);
    }
    Numeric_Error = false;

    // An exchange record that no factorisation gives leaves b as it was; a short p or b
    // limits the order.
    const Matrix<double> u = rows_of<double>(2, 2, {2, 1, 0, 4});
    // At step k the exchanged row must lie between k and the order. 0 and 3 are outside the
    // matrix, and the 1 in {2, 1} points back above step 2.
    for (const std::vector<int>& bad : {std::vector<int>{0, 2}, std::vector<int>{3, 2}, std::vector<int>{2, 1}}) {
        b = {1, 2};
        Solve_LU_System_dp(u, bad, b);
        EXPECT_EQ(b, (std::vector<double>{1, 2}));
    }
    b = {6, 8};
    // With one record entry the order is 1: 6 / 2 = 3, while the 8 stays as it was.
    Solve_LU_System_dp(u, std::vector<int>{1}, b);
    EXPECT_EQ(b, (std::vector<double>{3, 8}));
    std::vector<float> bf{6};
    Solve_LU_System_sp(rows_of<float>(2, 2, {2, 1, 0, 4}), std::vector<int>{1, 2}, bf);
    EXPECT_EQ(bf, std::vector<float>{3});
}

// ---------------------------------------------------------------------------------------
// Gauss-Jordan inversion.

TEST(InvertFullPivot, ExactCases) {
    const Matrix<float> eye = rows_of<float>(3, 3, {1, 0, 0, 0, 1, 0, 0, 0, 1});
    Matrix<float> a = eye;
    Invert_Matrix_Full_Pivot(a, 3);
    EXPECT_EQ(a, eye);  // -0 equals 0 here

    // The inverse of a permutation matrix is its transpose. The zero at (1, 1) forces a pivot away
    // from the diagonal, so the interchanges must be undone correctly at the end.
    a = rows_of<float>(3, 3, {0, 1, 0, 0, 0, 1, 1, 0, 0});
    Invert_Matrix_Full_Pivot(a, 3);
    EXPECT_EQ(a, rows_of<float>(3, 3, {0, 0, 1, 1, 0, 0, 0, 1, 0}));

    a = rows_of<float>(3, 3, {2, 0, 0, 0, -4, 0, 0, 0, 3});
    Invert_Matrix_Full_Pivot(a, 3);
    EXPECT_EQ(a, rows_of<float>(3, 3, {0.5f, 0, 0, 0, -0.25f, 0, 0, 0, 1.0f / 3.0f}));

    a = rows_of<float>(1, 1, {8});
    Invert_Matrix_Full_Pivot(a, 1);
    EXPECT_EQ(a(1, 1), 0.125f);

    // Only the leading block changes; n is clamped to the extents, n < 1 changes nothing.
    a = rows_of<float>(3, 3, {2, 0, 7, 0, 4, 7, 7, 7, 7});
    // The pivot search must stay within the block as well: the 7s outside are larger than both 2
    // and 4 and would otherwise be chosen.
    Invert_Matrix_Full_Pivot(a, 2);
    EXPECT_EQ(a, rows_of<float>(3, 3, {0.5f, 0, 7, 0, 0.25f, 7, 7, 7, 7}));
    Matrix<float> wide = rows_of<float>(2, 3, {2, 0, 9, 0, 4, 9});
    Invert_Matrix_Full_Pivot(wide, 5);
    EXPECT_EQ(wide, rows_of<float>(2, 3, {0.5f, 0, 9, 0, 0.25f, 9}));
    Invert_Matrix_Full_Pivot(wide, 0);
    Invert_Matrix_Full_Pivot(wide, -3);
    EXPECT_EQ(wide, rows_of<float>(2, 3, {0.5f, 0, 9, 0, 0.25f, 9}));
}

TEST(InvertFullPivot, SingularAndNonFiniteInput) {
    for (bool flag : {false, true}) {
        Numeric_Error = flag;
        // First pivot 4 at (2, 2), second exactly 0.
        Matrix<float> a = rows_of<float>(2, 2, {1, 2, 2, 4});
        // Eliminating with the 4 leaves 1 - 2 * 2 / 4 = 0, whose reciprocal is infinite and
        // spreads to all four elements. There is no singular flag, so a caller has to look at the
        // values.
        Invert_Matrix_Full_Pivot(a, 2);
        bool infinite = false;
        for (int i = 1; i <= 2; ++i)
            for (int j = 1; j <= 2; ++j) {
                EXPECT_FALSE(std::isfinite(a(i, j)));
                infinite = infinite || std::isinf(a(i, j));
            }
        EXPECT_TRUE(infinite);
        EXPECT_EQ(Numeric_Error, flag);
    }
    Numeric_Error = false;
    // One NaN is enough to spoil the whole inverse, including elements in other rows and columns.
    Matrix<float> a = rows_of<float>(2, 2, {5, 1, 1, std::numeric_limits<float>::quiet_NaN()});
    Invert_Matrix_Full_Pivot(a, 2);
    for (int i = 1; i <= 2; ++i)
        for (int j = 1; j <= 2; ++j) EXPECT_TRUE(std::isnan(a(i, j)));
}

TEST(InvertFullPivot, RandomMatrixMatchesAnIndependentInverse) {
    Rng rng{99};
    Matrix<float> a(7, 7);
    for (int i = 1; i <= 7; ++i)
        for (int j = 1; j <= 7; ++j) a(i, j) = float(2 * rng.uniform() - 1);
    Invert_Matrix_Full_Pivot(a, 7);
    // The error is measured against the largest element of the inverse, not element by element, so
    // small elements are not held to a relative accuracy of their own.
    double largest = 0;
    for (double v : kGaussJordanReference) largest = std::max(largest, std::fabs(v));
    for (int i = 1; i <= 7; ++i)
        for (int j = 1; j <= 7; ++j)
            EXPECT_NEAR(a(i, j), kGaussJordanReference[(i - 1) * 7 + (j - 1)], 1e-5 * largest) << i << "," << j;
}

// ---------------------------------------------------------------------------------------
// Integer echelon form.

TEST(IntegerEchelonForm, TableOfCases) {
    struct Case {
        Matrix<int> a, expected;
    };
    // A column is reduced to the greatest common divisor, so 4 and 6 become 2 and 0. Leading
    // values are made positive by negating the row, and zero rows go to the bottom. Values above a
    // later pivot are not reduced: the -50 over the 10 stays. For {3, 1, -7, 0}, -2 times row 1
    // minus row 2 gives (1, -2), and 7 times row 1 plus 3 times row 2 gives (0, 7).
    const std::vector<Case> cases = {
        {rows_of<int>(2, 1, {4, 6}), rows_of<int>(2, 1, {2, 0})},
        {rows_of<int>(2, 1, {-3, 0}), rows_of<int>(2, 1, {3, 0})},
        {rows_of<int>(2, 2, {0, 1, 0, 2}), rows_of<int>(2, 2, {0, 1, 0, 0})},
        {rows_of<int>(2, 1, {2, -2}), rows_of<int>(2, 1, {2, 0})},
        {rows_of<int>(2, 2, {3, 1, -7, 0}), rows_of<int>(2, 2, {1, -2, 0, 7})},
        {rows_of<int>(3, 2, {5, 10, 3, 20, 2, 30}), rows_of<int>(3, 2, {1, -50, 0, 10, 0, 0})},
        {rows_of<int>(3, 2, {0, 0, 2, 4, 3, 6}), rows_of<int>(3, 2, {1, 2, 0, 0, 0, 0})},
        {rows_of<int>(3, 3, {1, 2, 3, 4, 5, 6, 7, 8, 9}), rows_of<int>(3, 3, {1, 2, 3, 0, 3, 6, 0, 0, 0})},
        {rows_of<int>(1, 3, {-2, 4, 6}), rows_of<int>(1, 3, {2, -4, -6})},
        {rows_of<int>(1, 3, {0, 2, -6}), rows_of<int>(1, 3, {0, 2, -6})},
        {Matrix<int>(3, 2), Matrix<int>(3, 2)},
        {Matrix<int>(0, 3), Matrix<int>(0, 3)},
        {Matrix<int>(3, 0), Matrix<int>(3, 0)},
    };
    for (const Case& c : cases) {
        Matrix<int> a = c.a;
        Integer_Echelon_Form(a);
        // The case number is a distance between addresses, so c has to be a reference into cases
        // and not a copy.
        EXPECT_EQ(a, c.expected) << a.rows() << "x" << a.cols() << " case " << (&c - cases.data());
    }
}

TEST(IntegerEchelonForm, SameMatrixAsTheEchelonWithItsTransformation) {
    Rng rng{13};
    for (int c = 0; c < 30; ++c) {
        // Both sizes run from 1 to 8, which gives wide, tall and square matrices.
        const int m = 1 + int(rng.next() >> 61), n = 1 + int(rng.next() >> 61);
        Matrix<int> a(m, n);
        // The top four bits minus 8 give -8 to 7, small enough that zeros and common divisors
        // occur.
        for (int i = 1; i <= m; ++i)
            for (int j = 1; j <= n; ++j) a(i, j) = int(rng.next() >> 60) - 8;
        Matrix<int> b = a, u(m, m);
        // The second argument starts as the identity of order m, the number of rows.
        for (int i = 1; i <= m; ++i) u(i, i) = 1;
        Integer_Row_Echelon(b, u);
        Integer_Echelon_Form(a);
        // Since values above the pivots are not reduced, a matrix has many echelon forms. Equality
        // therefore asks both routines for the very same form, not just for equivalent ones.
        EXPECT_EQ(a, b);
    }
}
