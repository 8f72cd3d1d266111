// The symmetric-definite reduction with its back-transformations, and the singular value
// decomposition that prepares a minimal-norm least-squares fit.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "zanf/Eigen_Tools.h"

using namespace Eigen_Tools;

namespace {

using Vec = std::vector<double>;
// Prefilled into outputs as a marker: an element that is still NaN after a call was never written.
const double NaN = std::numeric_limits<double>::quiet_NaN();

// Takes the values row by row, as a matrix is written on paper, and stores them by columns, as the
// routines expect. In rows(3, 2, {1, 2, 3, 4, 5, 6}) the value 4 has k = 3, so row 1, column 1
// (0-based), and lands at index 1 + 1 * 3 = 4. A short list leaves zeros at the end; the list must
// not hold more than m * n values.
Vec rows(int m, int n, std::initializer_list<double> by_rows) {
    Vec a(static_cast<std::size_t>(m) * n);
    int k = 0;
    for (double v : by_rows) {
        a[static_cast<std::size_t>(k / n) + static_cast<std::size_t>(k % n) * m] = v;
        ++k;
    }
    return a;
}
// Element (i, j), counted from 1, of a matrix stored by columns. ld is the allocated row count,
// which may exceed the rows in use: a 2 by 2 V left in a 3-row array is still read with ld = 3.
double& at(Vec& a, int ld, int i, int j) {
    return a[(i - 1) + static_cast<std::size_t>(j - 1) * ld];
}
double at(const Vec& a, int ld, int i, int j) {
    return a[(i - 1) + static_cast<std::size_t>(j - 1) * ld];
}
// Stricter than ==: 0.0 and -0.0 differ, while a NaN matches a NaN of the same pattern. That makes
// it fit for proving that an array was left alone.
bool same_bits(double x, double y) {
    return std::bit_cast<std::uint64_t>(x) == std::bit_cast<std::uint64_t>(y);
}
bool same_bits(const Vec& x, const Vec& y) {
    if (x.size() != y.size()) return false;
    for (std::size_t i = 0; i < x.size(); ++i)
        if (!same_bits(x[i], y[i])) return false;
    return true;
}

// Both are symmetric, and REDUC overwrites its arguments, so tests work on copies. The leading
// minors of kSB are 2, 3 and 4, hence it is positive definite and the squared diagonal of L is 2,
// 3/2 and 4/3.
const Vec kSA = rows(3, 3, {4, 1, 2, 1, 3, 0, 2, 0, 5});
const Vec kSB = rows(3, 3, {2, 1, 0, 1, 2, 1, 0, 1, 2});

// The error flag and message are globals that outlive a call. Clear them before a test that reads
// them, and after one that provokes a failure.
void reset_error() {
    Eigen_Error = false;
    Eigen_Error_Message = std::string(150, ' ');
}

TEST(Reduc, ReducedMatrixAndFactor) {
    Vec a = kSA, b = kSB, l(3, NaN);
    int ierr = -1;
    REDUC(3, a, b, l, ierr);
    ASSERT_EQ(ierr, 0);
    EXPECT_NEAR(l[0], 1.4142135623731, 1e-13);
    EXPECT_NEAR(l[1], 1.2247448713916, 1e-13);
    EXPECT_NEAR(l[2], 1.1547005383793, 1e-13);
    // Lower triangle of C = L^-1 A L^-T. For (1, 1): 4 / (sqrt 2 * sqrt 2) = 2. The trace 2 + 2 +
    // 5.75 = 9.75 equals the sum of the three eigenvalues expected below.
    const double c_lower[3][3] = {
        {2, 0, 0}, {-0.577350269189626, 2, 0}, {1.632993161855452, -2.121320343559643, 5.75}};
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= i; ++j)
            EXPECT_NEAR(at(a, 3, i, j), c_lower[i - 1][j - 1], 1e-14) << i << j;
    for (int j = 1; j <= 3; ++j)
        for (int i = 1; i <= j; ++i) {
            // B keeps its diagonal as well as its upper triangle, because the diagonal of L goes
            // to the separate array l. Every later use of the factor therefore needs both b and l.
            EXPECT_TRUE(same_bits(at(b, 3, i, j), at(kSB, 3, i, j)));
            // The diagonal of a is left out here, since it now belongs to C.
            if (i < j) {
                EXPECT_TRUE(same_bits(at(a, 3, i, j), at(kSA, 3, i, j)));
            }
        }

    // The eigenvectors of C, carried back, are those of the pair and B-orthonormal.
    Vec c(9);
    // Only the lower triangle of a holds C; above the diagonal the old A is still there. RG_ORT
    // gets a full matrix, so the lower half is mirrored.
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) at(c, 3, i, j) = i >= j ? at(a, 3, i, j) : at(a, 3, j, i);
    Vec wr(3), wi(3), y(9);
    RG_ORT(3, c, wr, wi, 1, y, ierr);
    ASSERT_EQ(ierr, 0);
    // Sort a copy: wr must keep its order, because wr[j - 1] belongs to column j of y.
    Vec sorted = wr;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_NEAR(sorted[0], 1.0, 1e-13);
    EXPECT_NEAR(sorted[1], 1.4783424434359, 1e-13);
    EXPECT_NEAR(sorted[2], 7.2716575565641, 1e-13);
    for (int j = 1; j <= 3; ++j) {
        // Scale each column to unit length before the back-transformation. With x = L^-T y, x^T B
        // x equals y^T y, so the identity tested below holds only for orthonormal y.
        double norm = 0.0;
        for (int i = 1; i <= 3; ++i) norm += at(y, 3, i, j) * at(y, 3, i, j);
        for (int i = 1; i <= 3; ++i) at(y, 3, i, j) /= std::sqrt(norm);
    }
    Vec x = y;
    CHOL_BACK_SOLVE(3, b, l, 3, x);
    for (int p = 1; p <= 3; ++p)
        for (int q = 1; q <= 3; ++q) {
            double s = 0.0;
            for (int i = 1; i <= 3; ++i)
                for (int k = 1; k <= 3; ++k)
                    s += at(x, 3, i, p) * at(kSB, 3, i, k) * at(x, 3, k, q);
            EXPECT_NEAR(s, p == q ? 1.0 : 0.0, 1e-13);
        }
    for (int j = 1; j <= 3; ++j)
        for (int i = 1; i <= 3; ++i) {
            double ax = 0.0, bx = 0.0;
            for (int k = 1; k <= 3; ++k) {
                ax += at(kSA, 3, i, k) * at(x, 3, k, j);
                bx += at(kSB, 3, i, k) * at(x, 3, k, j);
            }
            // A x = w B x is tested on the untouched kSA and kSB, not on the arrays REDUC has
            // overwritten.
            EXPECT_NEAR(ax, wr[j - 1] * bx, 1e-13);
        }

    // L (L^-1 y) = y: the solve of L u = y by forward substitution, then the product.
    Vec u = {1.0, -2.0, 0.5};
    const Vec target = u;
    for (int i = 1; i <= 3; ++i) {
        double s = u[i - 1];
        // The terms below the diagonal come from b and the divisor from l; the diagonal of b still
        // holds B, not L.
        for (int k = 1; k < i; ++k) s -= at(b, 3, i, k) * u[k - 1];
        u[i - 1] = s / l[i - 1];
    }
    CHOL_BACK_MULTIPLY(3, b, l, 1, u);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(u[i], target[i], 1e-14);
}

TEST(Reduc, NegativeOrderReusesTheFactor) {
    const Vec second = rows(3, 3, {1, -1, 3, -1, 2, 1, 3, 1, 7});
    Vec a1 = kSA, b1 = kSB, l1(3);
    int ierr = 0;
    REDUC(3, a1, b1, l1, ierr);
    Vec a2 = second;
    // Order -3 means order 3 with b1 and l1 taken as the factor left by the first call. The result
    // must match a fresh factorisation bit for bit, in the lower triangle where C is stored.
    REDUC(-3, a2, b1, l1, ierr);
    EXPECT_EQ(ierr, 0);
    Vec a3 = second, b3 = kSB, l3(3);
    REDUC(3, a3, b3, l3, ierr);
    for (int j = 1; j <= 3; ++j)
        for (int i = j; i <= 3; ++i) EXPECT_TRUE(same_bits(at(a2, 3, i, j), at(a3, 3, i, j)));
}

TEST(Reduc, NotPositiveDefinite) {
    const std::string text = " REDUC - Fatal error!: The matrix is not positive definite..";
    ASSERT_EQ(text.size(), 60u);
    struct Case {
        int n;
        Vec b;
        int ierr;
        // Number of columns of L already written to b and l when the pivot fails.
        int columns_stored;
    };
    // Zero and negative pivots are both refused. The expected codes 8 and 22 fit 7 * n + 1. In the
    // 3 by 3 case the third pivot is 1 - 0 * 0 - 1 * 1 = 0, exact in floating point.
    for (const Case& c : {Case{1, {0.0}, 8, 0}, Case{1, {-2.0}, 8, 0},
                          Case{3, rows(3, 3, {1, 1, 0, 1, 2, 1, 0, 1, 1}), 22, 2}}) {
        SCOPED_TRACE(c.n);
        reset_error();
        Vec a(static_cast<std::size_t>(c.n) * c.n, 3.0), b = c.b, l(c.n, NaN);
        const Vec a0 = a;
        int ierr = 0;
        REDUC(c.n, a, b, l, ierr);
        EXPECT_EQ(ierr, c.ierr);
        EXPECT_TRUE(Eigen_Error);
        // 60 characters of text and 90 blanks: the message keeps its fixed length of 150.
        EXPECT_EQ(Eigen_Error_Message, text + std::string(90, ' '));
        // The factorisation fails before A is reduced, so a comes back whole even though b may be
        // partly overwritten.
        EXPECT_TRUE(same_bits(a, a0));
        if (c.columns_stored == 2) {
            // L = [[1], [1, 1], [0, 1, ...]]: columns 1 and 2 stored, the third pivot 0.
            EXPECT_EQ(l[0], 1.0);
            EXPECT_EQ(l[1], 1.0);
            EXPECT_EQ(at(b, 3, 2, 1), 1.0);
            EXPECT_EQ(at(b, 3, 3, 1), 0.0);
            EXPECT_EQ(at(b, 3, 3, 2), 1.0);
            EXPECT_TRUE(std::isnan(l[2]));
        } else {
            EXPECT_TRUE(same_bits(b, c.b));
            EXPECT_TRUE(std::isnan(l[0]));
        }
    }
    reset_error();
}

TEST(Reduc, DegenerateOrdersAndNaNPivot) {
    reset_error();
    Vec a = {5.0}, b = {4.0}, l = {NaN};
    int ierr = 9;
    REDUC(0, a, b, l, ierr);
    EXPECT_EQ(ierr, 0);
    ierr = 9;
    // INT_MIN has no positive counterpart in int, so it cannot be negated like other negative
    // orders. It is expected to end like order 0.
    REDUC(INT_MIN, a, b, l, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(a[0], 5.0);
    // L = sqrt(4) = 2 and C = 5 / 2 / 2 = 1.25.
    REDUC(1, a, b, l, ierr);
    EXPECT_EQ(l[0], 2.0);
    EXPECT_EQ(a[0], 1.25);
    // A NaN pivot is not reported and passes on.
    Vec an = {1.0}, bn = {NaN}, ln = {0.0};
    REDUC(1, an, bn, ln, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_FALSE(Eigen_Error);
    EXPECT_TRUE(std::isnan(ln[0]) && std::isnan(an[0]));
    // A short span writes nothing.
    Vec as(3, 1.0), bs(9, 1.0), ls(3, 1.0);
    // With too short a span even ierr stays as it was, so a caller can tell this case from success
    // only by presetting ierr.
    ierr = 9;
    REDUC(3, as, bs, ls, ierr);
    EXPECT_EQ(ierr, 9);
}

TEST(CholBack, IdentityFactorAndEmptyCounts) {
    // With 0 below the diagonal and l = (1, 1), L is the identity. Any use of the sevens would
    // change z.
    const Vec b = rows(2, 2, {7, 7, 0, 7});  // diagonal and upper part never read
    const Vec l = {1, 1};
    Vec z = {1.5, -2.5, 3.0, 4.0};
    const Vec z0 = z;
    CHOL_BACK_SOLVE(2, b, l, 2, z);
    EXPECT_TRUE(same_bits(z, z0));
    CHOL_BACK_MULTIPLY(2, b, l, 2, z);
    EXPECT_TRUE(same_bits(z, z0));
    CHOL_BACK_SOLVE(2, rows(2, 2, {1, 0, 5, 1}), Vec{2, 2}, 0, z);
    EXPECT_TRUE(same_bits(z, z0));
    Vec one = {6.0, 9.0};
    // L is the 1 by 1 matrix 3, from l and not from b: 6 / 3 = 2 and 9 / 3 = 3. The multiplication
    // then restores the input.
    CHOL_BACK_SOLVE(1, Vec{1.0}, Vec{3.0}, 2, one);
    EXPECT_EQ(one, (Vec{2.0, 3.0}));
    CHOL_BACK_MULTIPLY(1, Vec{1.0}, Vec{3.0}, 2, one);
    EXPECT_EQ(one, (Vec{6.0, 9.0}));
}

// ---- least-squares SVD -------------------------------------------------------------------

TEST(SvdMinFit, DiagonalWithNegativeEntry) {
    Vec a = rows(2, 2, {2, 0, 0, -3}), w(2), b = {1, 1};
    int ierr = -1;
    SVD_MIN_FIT(2, 2, 2, a, w, 1, b, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(w, (Vec{2, 3}));
    // a now holds V and b holds U^T B. Singular values are not negative, so the signs sit in the
    // vectors: U = A V S^-1 = diag(2 * -1 / 2, -3 * 1 / 3) = diag(-1, -1), which turns b = (1, 1)
    // into (-1, -1).
    EXPECT_EQ(a, rows(2, 2, {-1, 0, 0, 1}));
    EXPECT_EQ(b, (Vec{-1, -1}));
}

TEST(SvdMinFit, OverdeterminedFit) {
    Vec a = rows(3, 2, {1, 2, 3, 4, 5, 6}), w(2), b = {1, 2, 4};
    int ierr = -1;
    SVD_MIN_FIT(3, 3, 2, a, w, 1, b, ierr);
    ASSERT_EQ(ierr, 0);
    // The smaller value comes first here: do not rely on descending order in w.
    EXPECT_NEAR(w[0], 0.514300580658644, 1e-14);
    EXPECT_NEAR(w[1], 9.52551809156511, 1e-13);
    EXPECT_NEAR(b[0], -0.242558131770109, 1e-14);
    EXPECT_NEAR(b[1], 4.55790509840272, 1e-14);
    EXPECT_NEAR(b[2], 0.408248290463863, 1e-14);
    // The row of U^T B beyond n carries what the fit cannot reach. The residuals are 1/6, -1/3 and
    // 1/6, of length sqrt(1/6).
    EXPECT_NEAR(std::fabs(b[2]), 1 / std::sqrt(6.0), 1e-14);
    // X = V S^-1 (U^T B)(1..2).
    for (int i = 1; i <= 2; ++i) {
        const double x = at(a, 3, i, 1) * b[0] / w[0] + at(a, 3, i, 2) * b[1] / w[1];
        EXPECT_NEAR(x, i == 1 ? 2.0 / 3.0 : 1.0 / 12.0, 1e-14);
    }
}

TEST(SvdMinFit, DegenerateShapes) {
    {
        SCOPED_TRACE("zero matrix, m < n: rows m+1..n of B zeroed");
        Vec a(9, 0.0), w(3, NaN), b = {5, 6, 7, 8, 9, 10};  // nm = 3, m = 1, n = 3, ip = 2
        int ierr = -1;
        SVD_MIN_FIT(3, 1, 3, a, w, 2, b, ierr);
        EXPECT_EQ(ierr, 0);
        EXPECT_EQ(w, (Vec{0, 0, 0}));
        EXPECT_EQ(a, rows(3, 3, {1, 0, 0, 0, 1, 0, 0, 0, 1}));
        EXPECT_EQ(b, (Vec{5, 0, 0, 8, 0, 0}));
    }
    {
        SCOPED_TRACE("ip = 0 never touches b; n = 0 writes nothing");
        Vec a = rows(2, 2, {1, 2, 3, 4}), w(2);
        int ierr = -1;
        SVD_MIN_FIT(2, 2, 2, a, w, 0, {}, ierr);
        EXPECT_EQ(ierr, 0);
        Vec a0 = {1.0};
        ierr = 4;
        SVD_MIN_FIT(1, 1, 0, a0, w, 1, a0, ierr);
        EXPECT_EQ(ierr, 0);
        EXPECT_EQ(a0[0], 1.0);
    }
    {
        SCOPED_TRACE("short spans write nothing");
        Vec a(6, 1.0), w(3, 1.0), b(2, 1.0);
        int ierr = 4;
        // ierr is not reset between these two calls, so the 4 must survive both.
        SVD_MIN_FIT(2, 3, 2, a, w, 1, b, ierr);  // nm < m
        EXPECT_EQ(ierr, 4);
        SVD_MIN_FIT(3, 1, 3, a, w, 1, b, ierr);  // a has 6 < 9 elements
        EXPECT_EQ(ierr, 4);
        EXPECT_EQ(a, Vec(6, 1.0));
        EXPECT_EQ(b, Vec(2, 1.0));
    }
    {
        SCOPED_TRACE("NaN ends, no hang");
        Vec a = rows(2, 2, {1, NaN, 3, 4}), w(2), b = {1, 1};
        int ierr = 0;
        // Reaching the next line is the whole test; ierr and the results are left open.
        SVD_MIN_FIT(2, 2, 2, a, w, 1, b, ierr);
        SUCCEED();
    }
}

TEST(SvdMinFit, UnderdeterminedSystemIsSolvedExactly) {
    // m = 2 < n = 3, nm = 3: rows 3 of B are zeroed and then mixed by the rotations, and
    // X = V S^-1 (U^T B) solves A X = B exactly (minimal norm, nothing to discard).
    const Vec A = {1, 4, 0, 2, 5, 0, 3, 7, 0};  // rows (1, 2, 3), (4, 5, 7); nm = 3
    // The 99 lies in row 3, outside the two equations, and must not influence x.
    Vec a = A, w(3), b = {1, -2, 99};
    int ierr = -1;
    SVD_MIN_FIT(3, 2, 3, a, w, 1, b, ierr);
    ASSERT_EQ(ierr, 0);
    double x[3];
    for (int i = 1; i <= 3; ++i) {
        x[i - 1] = 0.0;
        for (int k = 1; k <= 3; ++k)
            if (w[k - 1] > 1e-12) x[i - 1] += at(a, 3, i, k) * b[k - 1] / w[k - 1];
    }
    EXPECT_NEAR(x[0] + 2 * x[1] + 3 * x[2], 1.0, 1e-14);
    EXPECT_NEAR(4 * x[0] + 5 * x[1] + 7 * x[2], -2.0, 1e-14);
    // One singular value is zero; its component of U^T B is zero as well.
    int zero = 0;
    for (int k = 0; k < 3; ++k)
        if (w[k] <= 1e-12) {
            ++zero;
            EXPECT_NEAR(b[k], 0.0, 1e-14);
        }
    EXPECT_EQ(zero, 1);
}

TEST(SvdMinFit, RandomMatchesNormalEquations) {
    constexpr int m = 60, n = 40, ip = 2;
    // The seed fixes the generator, but the standard leaves the distribution's algorithm to the
    // library. Hence the result is compared with a second solution, not with stored numbers.
    std::mt19937 gen(2026);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    Vec A(m * n), B(m * ip);
    for (double& v : A) v = u(gen);
    for (double& v : B) v = u(gen);
    Vec a = A, w(n), b = B;
    int ierr = -1;
    SVD_MIN_FIT(m, m, n, a, w, ip, b, ierr);
    ASSERT_EQ(ierr, 0);
    double orth = 0.0;
    for (int p = 1; p <= n; ++p)
        for (int q = 1; q <= n; ++q) {
            double s = 0.0;
            for (int i = 1; i <= n; ++i) s += at(a, m, i, p) * at(a, m, i, q);
            orth = std::max(orth, std::fabs(s - (p == q ? 1.0 : 0.0)));
        }
    EXPECT_LE(orth, 1e-14);
    // Normal equations A^T A x = A^T b, solved by a plain Cholesky factorisation.
    Vec g(n * n), r(n * ip);
    for (int p = 1; p <= n; ++p)
        for (int q = 1; q <= n; ++q) {
            double s = 0.0;
            for (int i = 1; i <= m; ++i) s += at(A, m, i, p) * at(A, m, i, q);
            at(g, n, p, q) = s;
        }
    for (int j = 1; j <= ip; ++j)
        for (int p = 1; p <= n; ++p) {
            double s = 0.0;
            for (int i = 1; i <= m; ++i) s += at(A, m, i, p) * at(B, m, i, j);
            at(r, n, p, j) = s;
        }
    // Each step finishes column k, then subtracts its contribution from the columns to its right.
    // The root must come first, as the column is divided by it. Only the lower triangle becomes L;
    // the upper one goes stale.
    for (int k = 1; k <= n; ++k) {
        at(g, n, k, k) = std::sqrt(at(g, n, k, k));
        for (int i = k + 1; i <= n; ++i) at(g, n, i, k) /= at(g, n, k, k);
        for (int j = k + 1; j <= n; ++j)
            for (int i = j; i <= n; ++i) at(g, n, i, j) -= at(g, n, i, k) * at(g, n, j, k);
    }
    for (int j = 1; j <= ip; ++j) {
        for (int i = 1; i <= n; ++i) {
            for (int k = 1; k < i; ++k) at(r, n, i, j) -= at(g, n, i, k) * at(r, n, k, j);
            at(r, n, i, j) /= at(g, n, i, i);
        }
        // Back substitution with L^T, read as g(k, i) from the lower triangle. It runs upwards
        // because row i needs the unknowns below it.
        for (int i = n; i >= 1; --i) {
            for (int k = i + 1; k <= n; ++k) at(r, n, i, j) -= at(g, n, k, i) * at(r, n, k, j);
            at(r, n, i, j) /= at(g, n, i, i);
        }
        for (int i = 1; i <= n; ++i) {
            double x = 0.0;
            for (int k = 1; k <= n; ++k) x += at(a, m, i, k) * at(b, m, k, j) / w[k - 1];
            // Looser than the other tolerances, because forming A^T A squares the condition
            // number. Both routes give the same x only when A has full column rank.
            EXPECT_NEAR(x, at(r, n, i, j), 1e-10) << i << "," << j;
        }
    }
}

}  // namespace
