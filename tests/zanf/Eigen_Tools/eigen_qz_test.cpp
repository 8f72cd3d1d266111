// The real generalised eigenproblem: the four QZ stages one by one and the driver RGG on
// pairs with known eigenvalues, singular B and seeded random pairs.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <complex>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "zanf/Eigen_Tools.h"
#include "zanf/Eigen_Tools/GeneralizedInternal.h"

using namespace Eigen_Tools;

namespace {

using Vec = std::vector<double>;
using Cx = std::complex<double>;
const double NaN = std::numeric_limits<double>::quiet_NaN();

// The list is read row by row but stored column by column: entry k goes to row k / n and column k
// % n. With n = 3 the second value, k = 1, lands at index 0 + 1 * 3 = 3. The list may hold no more
// than n * n values; positions that a shorter list does not reach stay 0.
Vec rows(int n, std::initializer_list<double> by_rows) {
    Vec a(static_cast<std::size_t>(n) * n);
    int k = 0;
    for (double v : by_rows) {
        a[static_cast<std::size_t>(k / n) + static_cast<std::size_t>(k % n) * n] = v;
        ++k;
    }
    return a;
}
// Row and column count from 1 and storage is by column, so at(a, 4, 3, 2) is a[2 + 1 * 4] = a[6].
// There is no range check; both indices must lie in 1..n.
double& at(Vec& a, int n, int i, int j) { return a[(i - 1) + static_cast<std::size_t>(j - 1) * n]; }
double at(const Vec& a, int n, int i, int j) {
    return a[(i - 1) + static_cast<std::size_t>(j - 1) * n];
}
Vec identity(int n) {
    Vec z(static_cast<std::size_t>(n) * n, 0.0);
    for (int i = 0; i < n; ++i) z[i + static_cast<std::size_t>(i) * n] = 1.0;
    return z;
}
// Compares bit patterns instead of values, so a NaN fill equals itself and +0 differs from -0.
// Checks that a NaN-filled array was left untouched depend on this, because NaN == NaN is false.
bool same_bits(const Vec& x, const Vec& y) {
    if (x.size() != y.size()) return false;
    for (std::size_t i = 0; i < x.size(); ++i)
        if (std::bit_cast<std::uint64_t>(x[i]) != std::bit_cast<std::uint64_t>(y[i])) return false;
    return true;
}
double row_sum_norm(const Vec& a, int n) {
    double best = 0.0;
    for (int i = 1; i <= n; ++i) {
        double s = 0.0;
        for (int j = 1; j <= n; ++j) s += std::fabs(at(a, n, i, j));
        best = std::max(best, s);
    }
    return best;
}

struct Result {
    Vec ar, ai, beta, z;
    // Starts at a value other than 0, so a run that returns without writing ierr fails the check
    // for success.
    int ierr = -1;
};

// Takes a and b by value, because RGG is handed writable arrays and callers compare with the
// originals afterwards. The outputs start as NaN, so an entry that RGG skips spoils the comparison
// that reads it instead of passing by chance.
Result run_rgg(int n, Vec a, Vec b, int want) {
    Result r;
    r.ar.assign(n, NaN);
    r.ai.assign(n, NaN);
    r.beta.assign(n, NaN);
    r.z.assign(static_cast<std::size_t>(n) * n, NaN);
    RGG(n, a, b, r.ar, r.ai, r.beta, want, r.z, r.ierr);
    return r;
}

std::vector<Cx> ratios(const Result& r) {
    std::vector<Cx> out;
    // A beta of 0 stands for an infinite eigenvalue and makes this quotient non-finite, so a test
    // with a singular B has to pick out such entries before it divides.
    for (std::size_t j = 0; j < r.ar.size(); ++j) out.push_back(Cx(r.ar[j], r.ai[j]) / r.beta[j]);
    return out;
}

// Every eigenvector satisfies beta A x = alpha B x relative to the sizes involved and is
// normalised to a largest modulus of 1 (exactly +-1 for a real one).
void check_vectors(int n, const Vec& A, const Vec& B, const Result& r) {
    const double na = row_sum_norm(A, n), nb = row_sum_norm(B, n);
    for (int j = 1; j <= n; ++j) {
        std::vector<Cx> x(n);
        const bool real = r.ai[j - 1] == 0.0;
        int col_re = j, col_im = 0;
        double sign = 1.0;
        if (!real) {
            // Pairs: the member at na has alpha_im >= 0; na's vector is columns na, na + 1.
            const bool at_na = r.ai[j - 1] > 0.0;
            // The second member shares the columns of the first and takes the conjugate. If ai is
            // negative at j = 3, the vector is column 2 minus i times column 3.
            col_re = at_na ? j : j - 1;
            col_im = col_re + 1;
            sign = at_na ? 1.0 : -1.0;
        }
        double largest = 0.0;
        for (int i = 1; i <= n; ++i) {
            x[i - 1] = Cx(at(r.z, n, i, col_re), col_im ? sign * at(r.z, n, i, col_im) : 0.0);
            largest = std::max(largest, std::abs(x[i - 1]));
        }
        EXPECT_NEAR(largest, 1.0, 1e-14) << "column " << j;
        if (real) {
            double m = 0.0;
            for (const Cx& v : x) m = std::max(m, std::fabs(v.real()));
            // Dividing the largest component by itself gives exactly 1, hence equality for a real
            // vector; the modulus of a complex entry carries rounding and gets the tolerance 1e-14
            // above.
            EXPECT_EQ(m, 1.0) << "column " << j;
        }
        const Cx alpha(r.ar[j - 1], r.ai[j - 1]);
        const double beta = r.beta[j - 1];
        double res = 0.0, xn = 0.0;
        for (int i = 1; i <= n; ++i) {
            // The cross-multiplied form beta A x - alpha B x avoids a division by beta, so the
            // same check covers an infinite eigenvalue: with beta = 0 it asks for B x to be
            // negligible.
            Cx s = 0.0;
            for (int k = 1; k <= n; ++k)
                s += (beta * at(A, n, i, k) - alpha * at(B, n, i, k)) * x[k - 1];
            res = std::max(res, std::abs(s));
            xn = std::max(xn, std::abs(x[i - 1]));
        }
        EXPECT_LE(res, 1e-12 * (std::fabs(beta) * na + std::abs(alpha) * nb) * xn)
            << "column " << j;
    }
}

// Matches greedily: each computed value takes the nearest expected one still in the list. Removing
// the match means that a double eigenvalue needs two entries in want and that one expected value
// cannot serve twice. The size check comes first, so want is not empty when the result of
// min_element is used.
void expect_values(const std::vector<Cx>& got, std::vector<Cx> want, double tol) {
    ASSERT_EQ(got.size(), want.size());
    for (const Cx& g : got) {
        auto best = std::min_element(want.begin(), want.end(), [&](const Cx& p, const Cx& q) {
            return std::abs(p - g) < std::abs(q - g);
        });
        EXPECT_LE(std::abs(*best - g), tol) << g;
        want.erase(best);
    }
}

// Pairs stand in consecutive positions with non-negative alpha_im first.
void expect_pair_layout(const Result& r) {
    const int n = static_cast<int>(r.ar.size());
    for (int j = 0; j < n; ++j) {
        EXPECT_GE(r.beta[j], 0.0);
        if (r.ai[j] == 0.0) continue;
        // Guards the reads of ai[j + 1] below; a pair that opens at the last position ends the
        // check here.
        ASSERT_LT(j + 1, n);
        EXPECT_GT(r.ai[j], 0.0);
        EXPECT_LT(r.ai[j + 1], 0.0);
        // Steps over the partner, whose negative alpha_im would otherwise be taken for the start
        // of a pair.
        ++j;
    }
}

// Companion matrix of x^4 - 3x^3 + 3x^2 - 3x + 2 = (x - 1)(x - 2)(x^2 + 1), so its eigenvalues are
// 1, 2, i and -i.
const Vec kCompanion = rows(4, {3, -3, 3, -2, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0});
const Vec kA4 = rows(4, {4, -2, 1, 3, 1, 5, -1, 2, 2, 0, 3, -1, -1, 2, 1, 6});
const Vec kB4 = rows(4, {2, 1, 0, 1, 0, 3, 1, 0, 0, 0, 1, 2, 0, 0, 0, 4});

// Permutation matrix with characteristic polynomial x^6 - 1, so its eigenvalues are the sixth
// roots of unity. They share the modulus 1, a known hard case for shifted iterations.
Vec cyclic6() {
    Vec a(36, 0.0);
    for (int i = 2; i <= 6; ++i) at(a, 6, i, i - 1) = 1.0;
    at(a, 6, 1, 6) = 1.0;
    return a;
}

TEST(Rgg, CompanionWithIdentityB) {
    const Result r = run_rgg(4, kCompanion, identity(4), 1);
    ASSERT_EQ(r.ierr, 0);
    expect_values(ratios(r), {1.0, 2.0, Cx(0, 1), Cx(0, -1)}, 1e-13);
    for (double b : r.beta) EXPECT_NEAR(b, 1.0, 1e-14);
    expect_pair_layout(r);
    check_vectors(4, kCompanion, identity(4), r);
}

TEST(Rgg, GeneralPair) {
    const Result r = run_rgg(4, kA4, kB4, 1);
    ASSERT_EQ(r.ierr, 0);
    // The references are written to 12 or 13 decimals, so their own rounding is at most 5e-13 and
    // fits within the tolerance of 1e-12.
    expect_values(ratios(r),
                  {1.795289967598, 5.171311009583, Cx(0.7041995114091, 1.287767938981),
                   Cx(0.7041995114091, -1.287767938981)},
                  1e-12);
    expect_pair_layout(r);
    check_vectors(4, kA4, kB4, r);
}

TEST(Rgg, SingularBGivesOneInfiniteEigenvalue) {
    const Vec A = rows(3, {1, 2, 0, 3, 1, 1, 0, 1, 2});
    // With B = diag(1, 1, 0), det(A - l B) is 2 l^2 - 3 l - 11. The degree drops from 3 to 2,
    // which leaves one infinite eigenvalue and the finite roots (3 +- sqrt(97)) / 4, about 3.212
    // and -1.712.
    Vec B(9, 0.0);
    at(B, 3, 1, 1) = 1.0;
    at(B, 3, 2, 2) = 1.0;
    const Result r = run_rgg(3, A, B, 1);
    ASSERT_EQ(r.ierr, 0);
    std::vector<Cx> finite;
    int infinite = 0;
    for (int j = 0; j < 3; ++j) {
        if (r.beta[j] == 0.0) {
            ++infinite;
            // B x = 0 for the infinite eigenvalue's vector.
            double bx = 0.0;
            for (int i = 1; i <= 3; ++i) {
                double s = 0.0;
                for (int k = 1; k <= 3; ++k) s += at(B, 3, i, k) * at(r.z, 3, k, j + 1);
                bx = std::max(bx, std::fabs(s));
            }
            EXPECT_LE(bx, 1e-14);
        } else {
            finite.push_back(Cx(r.ar[j], r.ai[j]) / r.beta[j]);
        }
    }
    EXPECT_EQ(infinite, 1);
    expect_values(finite, {3.212214450449, -1.712214450449}, 1e-12);
    EXPECT_NEAR((3 + std::sqrt(97.0)) / 4, 3.212214450449, 1e-12);
    check_vectors(3, A, B, r);
}

TEST(Rgg, CyclicShiftNeedsOneExceptionalStart) {
    const Result r = run_rgg(6, cyclic6(), identity(6), 1);
    ASSERT_EQ(r.ierr, 0);
    EXPECT_EQ(detail::last_qz_exceptional, 1);
    std::vector<Cx> roots;
    for (int k = 0; k < 6; ++k) roots.push_back(std::polar(1.0, k * M_PI / 3));
    expect_values(ratios(r), roots, 1e-14);
    // Blocks 1, 2, 2, 1: real, pair, pair, real.
    EXPECT_EQ(r.ai[0], 0.0);
    EXPECT_NE(r.ai[1], 0.0);
    EXPECT_NE(r.ai[2], 0.0);
    EXPECT_NE(r.ai[3], 0.0);
    EXPECT_NE(r.ai[4], 0.0);
    EXPECT_EQ(r.ai[5], 0.0);
    expect_pair_layout(r);
    check_vectors(6, cyclic6(), identity(6), r);
}

TEST(Rgg, WithoutVectorsSameValuesAndZUntouched) {
    for (const auto& [A, B] : {std::pair{kA4, kB4}, std::pair{kCompanion, identity(4)}}) {
        const Result with = run_rgg(4, A, B, 1);
        const Result without = run_rgg(4, A, B, 2);  // lowest bit clear
        ASSERT_EQ(without.ierr, 0);
        EXPECT_TRUE(same_bits(without.z, Vec(16, NaN)));
        for (int j = 0; j < 4; ++j) {
            // Ratios are compared rather than alpha and beta, since an eigenvalue fixes just their
            // quotient. The relative tolerance needs a nonzero p, which holds because neither pair
            // has a zero eigenvalue.
            const Cx p = Cx(with.ar[j], with.ai[j]) / with.beta[j];
            const Cx q = Cx(without.ar[j], without.ai[j]) / without.beta[j];
            EXPECT_LE(std::abs(p - q), 1e-12 * std::abs(p)) << j;
        }
    }
}

TEST(Rgg, SeededRandomPairs) {
    // The fixed seed makes runs repeatable, but the standard does not prescribe how
    // uniform_real_distribution maps engine output, so the numbers can differ between libraries.
    // The checks therefore rest on residuals and layout, not on stored eigenvalues.
    std::mt19937 gen(117);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    for (int n : {10, 30}) {
        Vec A(static_cast<std::size_t>(n) * n), B(A.size());
        for (double& v : A) v = u(gen);
        for (double& v : B) v = u(gen);
        const Result r = run_rgg(n, A, B, 1);
        ASSERT_EQ(r.ierr, 0) << n;
        expect_pair_layout(r);
        check_vectors(n, A, B, r);
    }
}

TEST(Rgg, SeededPairsWithSingularB) {
    // Zero columns in B give infinite eigenvalues through the top-of-B split; zero rows
    // exercise the near-zero diagonal paths of the eigenvalue stage.
    std::mt19937 gen(45);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    for (int trial = 0; trial < 40; ++trial) {
        // Orders cycle through 3 to 10 while the zero column moves along. Trial 9 has n = 4, zero
        // column 1 + 9 % 4 = 2 and, as 9 is a multiple of 3, zero row 1 + 3 % 4 = 4.
        const int n = 3 + trial % 8;
        Vec A(static_cast<std::size_t>(n) * n), B(A.size());
        for (double& v : A) v = u(gen);
        for (double& v : B) v = u(gen);
        const int zero_col = 1 + trial % n;
        for (int i = 1; i <= n; ++i) at(B, n, i, zero_col) = 0.0;
        if (trial % 3 == 0)
            for (int j = 1; j <= n; ++j) at(B, n, 1 + (trial / 3) % n, j) = 0.0;
        const Result r = run_rgg(n, A, B, 1);
        ASSERT_EQ(r.ierr, 0) << trial;
        SCOPED_TRACE(trial);
        expect_pair_layout(r);
        check_vectors(n, A, B, r);
        int infinite = 0;
        // A zero column makes det(B) vanish, so at least one eigenvalue is infinite. Its beta may
        // come out as rounding noise instead of 0, hence a threshold relative to the norm of B.
        for (double b : r.beta) infinite += (b <= 1e-14 * row_sum_norm(B, n));
        EXPECT_GE(infinite, 1);
    }
}

TEST(Rgg, OrderOneFoldsTheSignOfB) {
    const Result r = run_rgg(1, {3.0}, {-2.0}, 1);
    EXPECT_EQ(r.ierr, 0);
    // 3 x = l * (-2) x has l = -1.5. Since beta must not be negative, the sign moves to alpha: -3
    // / 2.
    EXPECT_EQ(r.ar[0], -3.0);
    EXPECT_EQ(r.ai[0], 0.0);
    EXPECT_EQ(r.beta[0], 2.0);
    EXPECT_EQ(r.z[0], 1.0);
}

TEST(Rgg, FailureSetsTheErrorStateAndWritesNoEigenvalues) {
    // Flag and message are global and outlive a call, so the test first sets both to a known
    // state. The message is a field of fixed width, 150 characters padded with blanks.
    Eigen_Error = false;
    Eigen_Error_Message = std::string(150, ' ');
    Vec A = kA4;
    at(A, 4, 3, 2) = NaN;
    Vec ar(4, 7.0), ai(4, 8.0), beta(4, 9.0), z(16);
    Vec b = kB4;
    int ierr = 0;
    RGG(4, A, b, ar, ai, beta, 1, z, ierr);
    EXPECT_NE(ierr, 0);
    EXPECT_TRUE(Eigen_Error);
    const std::string text = " RGG - Fatal error!: Error return from QZIT";
    EXPECT_EQ(text.size(), 43u);
    EXPECT_EQ(Eigen_Error_Message, text + std::string(150 - 43, ' '));
    EXPECT_TRUE(same_bits(ar, Vec(4, 7.0)) && same_bits(ai, Vec(4, 8.0)) &&
                same_bits(beta, Vec(4, 9.0)));

    // A later success leaves flag and message; n = 0 writes nothing but ierr.
    const Result ok = run_rgg(4, kA4, kB4, 1);
    EXPECT_EQ(ok.ierr, 0);
    EXPECT_TRUE(Eigen_Error);
    EXPECT_EQ(Eigen_Error_Message, text + std::string(150 - 43, ' '));
    Eigen_Error = false;
    ierr = 5;
    RGG(0, A, b, ar, ai, beta, 1, z, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_FALSE(Eigen_Error);
    Eigen_Error_Message = std::string(150, ' ');
}

TEST(Rgg, ShortSpansWriteNothing) {
    // ar is one entry short for n = 4. The call returns before it touches anything, ierr included,
    // so the preset 77 is the sign that nothing ran.
    Vec a = kA4, b = kB4, ar(3, 1.0), ai(4, 1.0), beta(4, 1.0), z(16, 1.0);
    int ierr = 77;
    RGG(4, a, b, ar, ai, beta, 1, z, ierr);
    EXPECT_EQ(ierr, 77);
    EXPECT_TRUE(same_bits(a, kA4) && same_bits(b, kB4));
}

// ---- stages -------------------------------------------------------------------------------

struct HessCase {
    const char* name;
    int n;
    Vec a, b;
};

TEST(QzHessTriang, ShapesAndOrthogonality) {
    std::mt19937 gen(5);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    Vec ra(25), rb(25), upper(25, 0.0);
    for (double& v : ra) v = u(gen);
    for (double& v : rb) v = u(gen);
    for (int j = 1; j <= 5; ++j)
        for (int i = 1; i <= j; ++i) at(upper, 5, i, j) = u(gen);
    at(upper, 5, 2, 2) = -std::fabs(at(upper, 5, 2, 2));  // a negative diagonal is kept
    const std::vector<HessCase> cases = {
        {"order 1", 1, {2.0}, {3.0}},
        {"order 2", 2, rows(2, {1, 2, 3, 4}), rows(2, {1, 2, 3, 4})},
        {"general", 5, ra, rb},
        {"B triangular", 5, ra, upper},
        {"B zero", 5, ra, Vec(25, 0.0)},
    };
    for (const HessCase& c : cases) {
        SCOPED_TRACE(c.name);
        const int n = c.n;
        // z starts as NaN, so the orthogonality check below also requires the routine to set up z
        // itself instead of multiplying into what it is given.
        Vec a = c.a, b = c.b, z(static_cast<std::size_t>(n) * n, NaN);
        QZ_HESS_TRIANG(n, a, b, 1, z);
        for (int j = 1; j <= n; ++j)
            for (int i = j + 1; i <= n; ++i) {
                // Bit pattern 0 is +0 exactly: neither a rounding residue nor -0 may stay below
                // B's diagonal. A keeps its first subdiagonal, so its check starts at i = j + 2.
                EXPECT_EQ(std::bit_cast<std::uint64_t>(at(b, n, i, j)), 0u);
                if (i > j + 1) {
                    EXPECT_EQ(std::bit_cast<std::uint64_t>(at(a, n, i, j)), 0u);
                }
            }
        double orth = 0.0;
        for (int i = 1; i <= n; ++i)
            for (int j = 1; j <= n; ++j) {
                double s = 0.0;
                for (int k = 1; k <= n; ++k) s += at(z, n, k, i) * at(z, n, k, j);
                orth = std::max(orth, std::fabs(s - (i == j ? 1.0 : 0.0)));
            }
        EXPECT_LE(orth, 1e-14);
        // A 2 x 2 matrix is already Hessenberg and B is triangularised from the left. z collects
        // the transformations from the right, so it stays the identity. The same holds for a zero
        // B, which row operations on A cannot fill in.
        if (n <= 2) {
            EXPECT_TRUE(same_bits(z, identity(n)));
        }
        if (n == 1) {
            EXPECT_TRUE(same_bits(a, c.a) && same_bits(b, c.b));
        }
        if (std::string(c.name) == "B zero") {
            EXPECT_TRUE(same_bits(b, Vec(25, 0.0)));
            EXPECT_TRUE(same_bits(z, identity(5)));
        }
    }
}

TEST(QzHessTriang, TriangularBIsUntouchedByTheFirstStep) {
    // Order 2 runs the triangularisation only; a negative diagonal with zeros below is kept.
    Vec a = rows(2, {1, 2, 3, 4}), b = rows(2, {-5, 6, 0, 7}), z(4, NaN);
    QZ_HESS_TRIANG(2, a, b, 1, z);
    EXPECT_TRUE(same_bits(b, rows(2, {-5, 6, 0, 7})));
    EXPECT_TRUE(same_bits(a, rows(2, {1, 2, 3, 4})));
    // Both a(l,k) and a(l+1,k) zero: no fill-in in B.
    Vec a3 = rows(3, {1, 2, 3, 0, 4, 5, 0, 0, 6}), b3 = rows(3, {1, 2, 3, 0, 4, 5, 0, 0, 6});
    Vec z3(9);
    QZ_HESS_TRIANG(3, a3, b3, 1, z3);
    EXPECT_TRUE(same_bits(b3, rows(3, {1, 2, 3, 0, 4, 5, 0, 0, 6})));
    EXPECT_TRUE(same_bits(z3, identity(3)));
}

TEST(QzHessTriang, EquivalenceIsKeptWithVectors) {
    // The reduced pair keeps the eigenvalues of the original one.
    Vec a = kA4, b = kB4, z(16);
    QZ_HESS_TRIANG(4, a, b, 1, z);
    Vec ar(4), ai(4), beta(4), zz(16);
    int ierr = 0;
    Vec a2 = a, b2 = b;
    RGG(4, a2, b2, ar, ai, beta, 0, zz, ierr);
    ASSERT_EQ(ierr, 0);
    Result r{ar, ai, beta, zz, ierr};
    expect_values(ratios(r),
                  {1.795289967598, 5.171311009583, Cx(0.7041995114091, 1.287767938981),
                   Cx(0.7041995114091, -1.287767938981)},
                  1e-12);
}

TEST(Qzit, EdgeCases) {
    struct Case {
        const char* name;
        int n;
        Vec a, b;
        double tol;
    };
    const double eps = 2.220446049250313e-16;
    {
        SCOPED_TRACE("n <= 1 changes nothing");
        Vec a = {5.0}, b = {3.0};
        int ierr = 9;
        QZIT(1, a, b, 0.0, 0, {}, ierr);
        EXPECT_EQ(ierr, 0);
        EXPECT_EQ(a[0], 5.0);
        EXPECT_EQ(b[0], 3.0);
        ierr = 9;
        QZIT(0, a, b, 0.0, 0, {}, ierr);
        EXPECT_EQ(ierr, 0);
    }
    {
        SCOPED_TRACE("n = 2 stores eps_B only");
        Vec a = rows(2, {1, 2, 3, 4}), b = rows(2, {2, -3, 0, 1});
        int ierr = 9;
        QZIT(2, a, b, 0.0, 0, {}, ierr);
        EXPECT_EQ(ierr, 0);
        EXPECT_TRUE(same_bits(a, rows(2, {1, 2, 3, 4})));
        // eps_B is eps times the row-sum norm of B, here |2| + |-3| = 5. It is parked in b(n,1), a
        // slot that the triangular form leaves free, and the later stages read it there.
        EXPECT_EQ(at(b, 2, 2, 1), eps * 5.0);
        at(b, 2, 2, 1) = 0.0;
        EXPECT_TRUE(same_bits(b, rows(2, {2, -3, 0, 1})));
    }
    {
        SCOPED_TRACE("zero pair");
        Vec a(16, 0.0), b(16, 0.0);
        int ierr = 9;
        QZIT(4, a, b, 0.0, 0, {}, ierr);
        EXPECT_EQ(ierr, 0);
        // The norm of B is 0 here; eps_B is then formed with 1 in its place, giving 2^-52, so the
        // threshold stays positive.
        EXPECT_EQ(at(b, 4, 4, 1), std::ldexp(1.0, -52));
    }
    {
        SCOPED_TRACE("tol -1 is tol 0");
        Vec a1 = kA4, b1 = kB4, z1(16), a2 = kA4, b2 = kB4, z2(16);
        QZ_HESS_TRIANG(4, a1, b1, 1, z1);
        QZ_HESS_TRIANG(4, a2, b2, 1, z2);
        int e1 = 0, e2 = 0;
        QZIT(4, a1, b1, 0.0, 1, z1, e1);
        QZIT(4, a2, b2, -1.0, 1, z2, e2);
        EXPECT_TRUE(same_bits(a1, a2) && same_bits(b1, b2) && same_bits(z1, z2));
    }
    {
        SCOPED_TRACE("NaN ends at the budget");
        Vec a = rows(4, {1, 2, 3, 4, 1, 2, 3, 4, 0, 1, 2, 3, 0, 0, 1, 2}), b = identity(4);
        // The NaN keeps this entry from counting as negligible, so the iteration ends through its
        // limit of 30 sweeps per row, 30 * 4 = 120. eps_B is stored in b(4,1) even then.
        at(a, 4, 4, 3) = NaN;
        Vec z(16, 3.0);
        int ierr = 0;
        QZIT(4, a, b, 0.0, 0, z, ierr);
        EXPECT_EQ(ierr, 4);
        EXPECT_EQ(detail::last_qz_sweeps, 120);
        EXPECT_EQ(detail::last_qz_exceptional, 1);
        EXPECT_EQ(at(b, 4, 4, 1), eps * 1.0);
        EXPECT_TRUE(same_bits(z, Vec(16, 3.0)));
    }
    {
        SCOPED_TRACE("zero on B's diagonal moves to the top");
        std::mt19937 gen(3);
        std::uniform_real_distribution<double> u(-1.0, 1.0);
        Vec a(25), b(25, 0.0), z(25);
        for (double& v : a) v = u(gen);
        for (int j = 1; j <= 5; ++j)
            for (int i = 1; i <= j; ++i) at(b, 5, i, j) = u(gen);
        at(b, 5, 3, 3) = 0.0;
        QZ_HESS_TRIANG(5, a, b, 1, z);
        at(b, 5, 3, 3) = 0.0;  // keep the zero exact after the reduction
        int ierr = 0;
        QZIT(5, a, b, 0.0, 1, z, ierr);
        EXPECT_EQ(ierr, 0);
        // A zero on B's diagonal is an infinite eigenvalue. Once it stands in row 1, a(2,1) = 0
        // splits it off and the remaining rows form a smaller pair of their own.
        EXPECT_EQ(at(b, 5, 1, 1), 0.0);
        EXPECT_EQ(at(a, 5, 2, 1), 0.0);
    }
}

TEST(QzEigenvalues, EdgeCases) {
    {
        SCOPED_TRACE("negative b folds into alpha; -0 does not");
        Vec a = rows(2, {2, 1, 0, 3}), b = rows(2, {-4, 1, 0, -0.0});
        Vec ar(2), ai(2), beta(2);
        // Row 1 gives 2 / -4, stored as -2 and 4. In row 2 the beta is -0.0, which does not
        // compare less than 0, so alpha keeps its 3.
        QZ_EIGENVALUES(2, a, b, ar, ai, beta, 0, {});
        EXPECT_EQ(ar[0], -2.0);
        EXPECT_EQ(beta[0], 4.0);
        EXPECT_EQ(ar[1], 3.0);
        EXPECT_EQ(beta[1], 0.0);
        EXPECT_EQ(ai[0], 0.0);
    }
    {
        SCOPED_TRACE("complex block kept");
        Vec a = rows(2, {0, 1, -1, 0}), b = identity(2);
        const Vec a0 = a, b0 = b;
        Vec ar(2), ai(2), beta(2);
        // A block with complex eigenvalues cannot be made triangular by real transformations, so a
        // and b come back unchanged; the values are i and -i, positive part first.
        QZ_EIGENVALUES(2, a, b, ar, ai, beta, 0, {});
        EXPECT_GT(ai[0], 0.0);
        EXPECT_LT(ai[1], 0.0);
        EXPECT_LE(std::abs(Cx(ar[0], ai[0]) / beta[0] - Cx(0, 1)), 1e-15);
        EXPECT_LE(std::abs(Cx(ar[1], ai[1]) / beta[1] - Cx(0, -1)), 1e-15);
        EXPECT_TRUE(same_bits(a, a0) && same_bits(b, b0));
    }
    {
        SCOPED_TRACE("real 2 x 2 block triangularised, b(2,1) restored");
        Vec a = rows(2, {1, 2, 3, 1}), b = rows(2, {1, 0.5, 0, 2});
        // Plays the part of eps_B, which this stage takes from b(n,1), must not treat as matrix
        // data and has to put back.
        at(b, 2, 2, 1) = 1e-15;
        Vec z = identity(2), ar(2), ai(2), beta(2);
        QZ_EIGENVALUES(2, a, b, ar, ai, beta, 1, z);
        EXPECT_EQ(at(a, 2, 2, 1), 0.0);
        EXPECT_EQ(at(b, 2, 2, 1), 1e-15);
        EXPECT_EQ(ai[0], 0.0);
        EXPECT_EQ(ai[1], 0.0);
        // det(A - l B) for A = [[1,2],[3,1]], B = [[1,0.5],[0,2]] vanishes at each ratio.
        for (int j = 0; j < 2; ++j) {
            const double l = ar[j] / beta[j];
            // The determinant expands to 2 l^2 - 1.5 l - 5, whose roots are 2 and -1.25. Checking
            // it at each ratio avoids an assumption about their order.
            const double det = (1 - l) * (1 - 2 * l) - (2 - 0.5 * l) * 3;
            EXPECT_NEAR(det, 0.0, 1e-13) << l;
        }
    }
}

TEST(QzEigenvalues, NegligibleDiagonalOfBInABlock) {
    // Block in rows 2..3 of an order-3 pair; eps_B = 1e-8 sits in b(3,1).
    const double epsb = 1e-8;
    struct Case {
        const char* name;
        double b22, b33;
        int infinite;  // index that must come out with beta <= eps_B
    };
    for (const Case& c : {Case{"b(en,en) at eps_B: right reflection only", 1.0, epsb, 3},
                          Case{"b(na,na) at eps_B: left reflection only", epsb, 1.0, 2}}) {
        SCOPED_TRACE(c.name);
        Vec a = rows(3, {1, 1, 1, 0, 1, 2, 0, 3, 4});
        Vec b = rows(3, {1, 0, 0, 0, c.b22, 0.5, 0, 0, c.b33});
        at(b, 3, 3, 1) = epsb;
        Vec ar(3), ai(3), beta(3), z = identity(3);
        QZ_EIGENVALUES(3, a, b, ar, ai, beta, 1, z);
        EXPECT_EQ(at(a, 3, 3, 2), 0.0);
        EXPECT_EQ(at(b, 3, 3, 2), 0.0);
        EXPECT_EQ(at(b, 3, 3, 1), epsb);
        EXPECT_LE(beta[c.infinite - 1], epsb);
        EXPECT_EQ(ai[1], 0.0);
        EXPECT_EQ(ai[2], 0.0);
        // The other ratio of the block is the finite root of
        // det([[1 - l b22, 2 - 0.5 l], [3, 4 - l b33]]) = 0.
        const int finite = c.infinite == 3 ? 2 : 3;
        const double l = ar[finite - 1] / beta[finite - 1];
        // With the negligible entry taken as 0 the finite root is -0.8 in the first case and 4 in
        // the second. Dropping 1e-8 shifts the determinant by about 1.4e-8 at -0.8, which the
        // tolerance of 1e-7 allows for.
        const double det = (1 - l * c.b22) * (4 - l * c.b33) - 3 * (2 - 0.5 * l);
        EXPECT_NEAR(det, 0.0, 1e-7) << l;
        EXPECT_EQ(ar[0], 1.0);
        EXPECT_EQ(beta[0], 1.0);
    }
}

TEST(QzEigenvectors, EpsBServesAsThePivot) {
    Vec a = rows(2, {2, 1, 0, 2}), b = identity(2);
    at(b, 2, 2, 1) = 1e-10;
    Vec z = identity(2);
    const Vec ar = {2, 2}, ai = {0, 0}, beta = {1, 1};
    const Vec a0 = a;
    // Both eigenvalues are 2, so the pivot beta a(1,1) - alpha b(1,1) for the second vector is 0
    // and eps_B = 1e-10 replaces it: x(1) = -1 / 1e-10 = -1e10 with x(2) = 1. That raw value stays
    // in b(1,2); dividing by 1e10 gives (-1, 1e-10) in z.
    QZ_EIGENVECTORS(2, a, b, ar, ai, beta, z);
    EXPECT_EQ(at(z, 2, 1, 2), -1.0);
    EXPECT_NEAR(at(z, 2, 2, 2), 1e-10, 1e-25);
    EXPECT_EQ(at(b, 2, 1, 2), -1e10);
    EXPECT_TRUE(same_bits(a, a0));
    EXPECT_TRUE(same_bits(ar, {2, 2}) && same_bits(ai, {0, 0}) && same_bits(beta, {1, 1}));
}

}  // namespace
