// Real general matrices: balancing, the two Hessenberg reductions, the QR iterations with
// and without vectors, the two drivers and inverse iteration.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <complex>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "zanf/Eigen_Tools.h"
#include "zanf/Eigen_Tools/Internal.h"

using namespace Eigen_Tools;

namespace {

using Vec = std::vector<double>;
using Cx = std::complex<double>;
const double NaN = std::numeric_limits<double>::quiet_NaN();
const double Inf = std::numeric_limits<double>::infinity();

// Column-major storage from rows written as in the text.
Vec rows(int n, std::initializer_list<double> by_rows) {
    Vec a(static_cast<std::size_t>(n) * n);
    int k = 0;
    for (double v : by_rows) {
        a[static_cast<std::size_t>(k / n) + static_cast<std::size_t>(k % n) * n] = v;
        ++k;
    }
    return a;
}
double at(const Vec& a, int n, int i, int j) { return a[(i - 1) + static_cast<std::size_t>(j - 1) * n]; }
Vec identity(int n) {
    Vec z(static_cast<std::size_t>(n) * n, 0.0);
    for (int i = 0; i < n; ++i) z[i + static_cast<std::size_t>(i) * n] = 1.0;
    return z;
}
Vec random_matrix(int n, std::uint64_t seed) {
    std::mt19937_64 engine(seed);
    Vec a(static_cast<std::size_t>(n) * n);
    // The top 53 bits of the engine, times 2^-52, give a multiple of 2^-52 in [0, 2), which is
    // moved to [-1, 1). No distribution object is involved, so a seed gives the same matrix with
    // any standard library.
    for (double& v : a) v = static_cast<double>(engine() >> 11) * 0x1p-52 - 1.0;
    return a;
}
// Already upper Hessenberg, with characteristic polynomial x^n - 1, so its eigenvalues are the
// n-th roots of unity.
Vec cyclic(int n) {  // ones on the subdiagonal and at (1, n)
    Vec a(static_cast<std::size_t>(n) * n, 0.0);
    for (int i = 2; i <= n; ++i) a[(i - 1) + static_cast<std::size_t>(i - 2) * n] = 1.0;
    a[static_cast<std::size_t>(n - 1) * n] = 1.0;
    return a;
}
double norm1(const Vec& a, int n) {
    double best = 0.0;
    for (int j = 1; j <= n; ++j) {
        double s = 0.0;
        for (int i = 1; i <= n; ++i) s += std::fabs(at(a, n, i, j));
        best = std::max(best, s);
    }
    return best;
}

// Largest ||A x - lambda x|| / (||A|| ||x||) over the eigenvectors in the layout of HQR2.
double worst_residual(const Vec& a, int n, const Vec& wr, const Vec& wi, const Vec& z) {
    double worst = 0.0;
    const double an = norm1(a, n);
    for (int k = 1; k <= n; ++k) {
        // The member with negative wi is the conjugate of the one before it, whose check covers
        // both. A positive wi at k takes x = column k plus i times column k + 1.
        if (wi[k - 1] < 0.0) continue;
        std::vector<Cx> x(n);
        for (int i = 1; i <= n; ++i)
            x[i - 1] = wi[k - 1] == 0.0 ? Cx(at(z, n, i, k)) : Cx(at(z, n, i, k), at(z, n, i, k + 1));
        const Cx lambda(wr[k - 1], wi[k - 1]);
        double res = 0.0, xn = 0.0;
        for (int i = 1; i <= n; ++i) {
            Cx s = 0.0;
            for (int j = 1; j <= n; ++j) s += at(a, n, i, j) * x[j - 1];
            res += std::norm(s - lambda * x[i - 1]);
            xn += std::norm(x[i - 1]);
        }
        worst = std::max(worst, std::sqrt(res) / (an * std::sqrt(xn)));
    }
    return worst;
}

// Each expected eigenvalue is matched by a distinct computed one.
void expect_eigenvalues(const Vec& wr, const Vec& wi, std::vector<Cx> expected, double tol) {
    // Each expected value takes the nearest computed one that is still free, so a double
    // eigenvalue needs two computed values. A NaN distance fails the comparison with d; if nothing
    // qualifies, best stays -1 and the assertion stops before used[best] is touched.
    std::vector<bool> used(wr.size(), false);
    for (const Cx& e : expected) {
        int best = -1;
        double d = Inf;
        for (std::size_t k = 0; k < wr.size(); ++k)
            if (!used[k] && std::abs(Cx(wr[k], wi[k]) - e) < d) {
                d = std::abs(Cx(wr[k], wi[k]) - e);
                best = static_cast<int>(k);
            }
        ASSERT_GE(best, 0);
        used[best] = true;
        EXPECT_LE(d, tol) << e;
    }
}

const std::initializer_list<double> A4 = {4, -2, 1, 3, 1, 5, -1, 2, 2, 0, 3, -1, -1, 2, 1, 6};

using Driver = void (*)(int, std::span<double>, std::span<double>, std::span<double>, int,
                        std::span<double>, int&);

}  // namespace

TEST(BalanceReal, TableOfCases) {
    struct Case {
        int n;
        Vec a, balanced;
        int low, high;
        // For positions low..high these are scaling factors; outside they name, counted from 1,
        // the row and column exchanged with that position. In the lower triangular case {1, 2, 1}
        // says that position 3 was exchanged with 1 and position 2 with itself.
        Vec scale;
    };
    const std::vector<Case> cases = {
        {2, rows(2, {1, 1e4, 1e-4, 1}), rows(2, {1, 1e4 / 4096, 4096 * 1e-4, 1}), 1, 2, {4096, 1}},
        {3, rows(3, {1, 2, 3, 0, 4, 5, 0, 0, 6}), rows(3, {1, 2, 3, 0, 4, 5, 0, 0, 6}), 1, 1, {1, 2, 3}},
        {3, rows(3, {1, 0, 0, 2, 3, 0, 4, 5, 6}), rows(3, {6, 5, 4, 0, 3, 2, 0, 0, 1}), 1, 1, {1, 2, 1}},
        {3, rows(3, {4, 5, 0, 6, 7, 0, 2, 3, 1}), rows(3, {1, 3, 2, 0, 7, 6, 0, 5, 4}), 2, 3, {3, 1, 1}},
        {2, rows(2, {1, 2, 3, 4}), rows(2, {1, 2, 3, 4}), 1, 2, {1, 1}},
        {1, {7}, {7}, 1, 1, {1}},
    };
    for (const Case& c : cases) {
        Vec a = c.a, scale(c.n, -1.0);
        int low = 0, high = 0;
        BALANCE_REAL(c.n, a, low, high, scale);
        // Exact equality works because the factor 4096 = 2^12 changes exponents alone: 1e4 is
        // divided by it and 1e-4 multiplied, which brings them to about 2.44 and 0.41.
        EXPECT_EQ(a, c.balanced) << "order " << c.n << " first " << c.a[0];
        EXPECT_EQ(low, c.low);
        EXPECT_EQ(high, c.high);
        EXPECT_EQ(scale, c.scale);
    }
}

TEST(BalanceReal, NonFiniteOrHugeNormsReturn) {
    // An infinite entry, or a row norm that overflows while it is scaled, used to keep the
    // scaling loops turning for ever. The call returns, and no finite entry becomes infinite.
    for (double big : {Inf, -Inf, 1.5e307, 1.7e308, NaN}) {
        Vec a = rows(3, {1, big, 2, 1e-300, 1, 3, 4, 5, 6});
        const Vec before = a;
        Vec scale(3);
        int low = 0, high = 0;
        BALANCE_REAL(3, a, low, high, scale);
        // None of the entries is 0, so no row can be isolated and the range must stay 1..3 even
        // with an infinity or NaN present.
        EXPECT_EQ(low, 1);
        EXPECT_EQ(high, 3);
        for (int i = 0; i < 9; ++i)
            if (std::isfinite(before[i])) {
                EXPECT_TRUE(std::isfinite(a[i])) << big << " at " << i;
            }
        for (double f : scale) EXPECT_TRUE(std::isfinite(f) && f > 0.0) << big;
    }
    // Finite input within range is balanced as before: row 1 is scaled by 1/4096.
    Vec a = rows(2, {1, 1e4, 1e-4, 1}), scale(2);
    int low = 0, high = 0;
    BALANCE_REAL(2, a, low, high, scale);
    EXPECT_EQ(scale[0], 4096.0);
}

TEST(BalanceRealBack, UndoesRecordsAndIgnoresForeignOnes) {
    Vec z = rows(3, {1, 2, 3, 4, 5, 6, 7, 8, 9});
    // With low = high = 1, entries 2 and 3 are exchange records: row 2 with itself and row 3 with
    // row 1. This undoes the exchanges of the lower triangular case in the table above.
    BALANCE_REAL_BACK(3, 1, 1, Vec{1, 2, 1}, 3, z);
    EXPECT_EQ(z, rows(3, {7, 8, 9, 4, 5, 6, 1, 2, 3}));
    Vec same = rows(3, {1, 2, 3, 4, 5, 6, 7, 8, 9});
    BALANCE_REAL_BACK(3, 1, 1, Vec{1, 2, 1}, 0, same);
    EXPECT_EQ(same, rows(3, {1, 2, 3, 4, 5, 6, 7, 8, 9}));
    // A record that no balancing made names no row of z: no exchange.
    for (double bad : {0.0, 4.0, -1.0, NaN, Inf, 1e10}) {
        Vec w = rows(3, {1, 2, 3, 4, 5, 6, 7, 8, 9});
        BALANCE_REAL_BACK(3, 1, 1, Vec{1, 2, bad}, 3, w);
        EXPECT_EQ(w, rows(3, {1, 2, 3, 4, 5, 6, 7, 8, 9})) << bad;
    }
}

TEST(HessElim, WorkedExampleAndAccumulation) {
    Vec a = rows(3, {1, 2, 3, 4, 5, 6, 7, 8, 10});
    const Vec original = a;
    std::vector<int> ind(3, 9);
    HESS_ELIM(3, 1, 3, a, ind);
    // In column 1 the larger of 4 and 7 is the pivot, so row and column 3 are exchanged with 2 and
    // ind(2) = 3. The multiplier 4 / 7 is then kept in a(3,1). Entries that belong to no step are
    // set to 0, overwriting the 9.
    EXPECT_EQ(ind, (std::vector<int>{0, 3, 0}));
    const Vec expected = rows(3, {1, 4.142857142857142, 2, 7, 14.571428571428571, 8, 4.0 / 7,
                                  0.5306122448979601, 0.4285714285714288});
    for (int i = 0; i < 9; ++i) EXPECT_NEAR(a[i], expected[i], 4e-15) << i;
    Vec z(9, NaN);
    HESS_ELIM_ACCUM(3, 1, 3, a, ind, z);
    const Vec zexp = rows(3, {1, 0, 0, 0, 4.0 / 7, 1, 0, 1, 0});
    for (int i = 0; i < 9; ++i) EXPECT_NEAR(z[i], zexp[i], 1e-16) << i;
    Vec h = a;
    // The stored multiplier is not part of the Hessenberg matrix; without clearing it the product
    // below would be wrong.
    h[2] = 0.0;  // (3,1), the multiplier
    // Checks A Z = Z H, which states the similarity without an inverse of Z; elimination gives a Z
    // that is not orthogonal in general.
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) {
            double az = 0, zh = 0;
            for (int k = 1; k <= 3; ++k) {
                az += at(original, 3, i, k) * at(z, 3, k, j);
                zh += at(z, 3, i, k) * at(h, 3, k, j);
            }
            EXPECT_NEAR(az, zh, 2e-15);
        }
    // Back-transformation of the identity gives the accumulated matrix.
    Vec back = identity(3);
    HESS_ELIM_BACK(3, 1, 3, a, ind, 3, back);
    for (int i = 0; i < 9; ++i) EXPECT_NEAR(back[i], z[i], 1e-16);
}

TEST(HessElim, EqualPivotsAndForeignInterchanges) {
    Vec a = rows(3, {1, 1, 1, -2, 1, 1, 2, 1, 1});
    std::vector<int> ind(3);
    HESS_ELIM(3, 1, 3, a, ind);
    // -2 and 2 tie in modulus. A later candidate has to be strictly larger to win, so row 2 stays
    // the pivot and is recorded as exchanged with itself.
    EXPECT_EQ(ind[1], 2);
    // Interchange records outside 1..n select no row.
    const Vec h = rows(3, {1, 2, 3, 4, 5, 6, 0, 8, 9});
    for (int bad : {0, 4, -7}) {
        std::vector<int> foreign{0, bad, 0};
        Vec z(9);
        HESS_ELIM_ACCUM(3, 1, 3, h, foreign, z);
        EXPECT_EQ(z, identity(3));
        Vec w = identity(3);
        HESS_ELIM_BACK(3, 1, 3, h, foreign, 3, w);
        EXPECT_EQ(w, identity(3));
    }
}

TEST(HessOrth, StepsWithoutReflection) {
    // A block of two rows, and a column already zero below the subdiagonal: nothing changes
    // and the accumulation gives the identity.
    struct Case {
        int low, high;
        Vec a;
    };
    for (const Case& c : {Case{1, 2, rows(3, {1, 2, 3, 4, 5, 6, 7, 8, 9})},
                          Case{1, 3, rows(3, {1, 2, 3, 0, 5, 6, 0, 8, 9})}}) {
        Vec a = c.a, ort(3, 9.0), z(9, NaN);
        HESS_ORTH(3, c.low, c.high, a, ort);
        EXPECT_EQ(a, c.a);
        // In the first case no column needs work, so ort keeps its fill of 9. In the second the
        // column is visited and found to be 0 from the subdiagonal down; ort(2) = 0 records that
        // there is no reflection to apply later.
        EXPECT_EQ(ort[1], c.high == 3 ? 0.0 : 9.0);
        HESS_ORTH_ACCUM(3, c.low, c.high, a, ort, z);
        EXPECT_EQ(z, identity(3));
        Vec w = c.a;
        HESS_ORTH_BACK(3, c.low, c.high, a, ort, 3, w);
        EXPECT_EQ(w, c.a);
    }
}

TEST(HessOrth, SingleEntryReflectionAndOrthogonality) {
    // Only a(2,1) = 3 nonzero in column 1 below the diagonal: ort(2) = 6, a(2,1) = -3.
    Vec a = rows(3, {1, 2, 3, 3, 5, 6, 0, 8, 9});
    Vec ort(3, 0.0);
    // The part of column 1 below the diagonal has length 3. Adding it with the sign of the entry
    // avoids cancellation and gives ort(2) = 3 + 3 = 6, and the new entry is -3. The reflection
    // just flips the sign of row 2 and column 2, so a(2,2) is flipped twice and stays 5.
    HESS_ORTH(3, 1, 3, a, ort);
    EXPECT_EQ(ort[1], 6.0);
    EXPECT_EQ(at(a, 3, 2, 1), -3.0);
    EXPECT_EQ(at(a, 3, 2, 2), 5.0);

    const int n = 6;
    const Vec original = random_matrix(n, 7);
    Vec h = original;
    Vec o(n), z(static_cast<std::size_t>(n) * n);
    HESS_ORTH(n, 1, n, h, o);
    // Saved so that HESS_ORTH_BACK can start from what HESS_ORTH stored, whatever the accumulation
    // does to o.
    const Vec keep = o;
    HESS_ORTH_ACCUM(n, 1, n, h, o, z);
    // Q^T A Q equals the Hessenberg part; Q is orthogonal.
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j) {
            double qaq = 0.0, qq = 0.0;
            for (int k = 1; k <= n; ++k) {
                qq += at(z, n, k, i) * at(z, n, k, j);
                for (int l = 1; l <= n; ++l) qaq += at(z, n, k, i) * at(original, n, k, l) * at(z, n, l, j);
            }
            EXPECT_NEAR(qq, i == j ? 1.0 : 0.0, 1e-14);
            // Below the subdiagonal h still holds reflection data, so the expected value there is
            // 0 and not h(i,j).
            EXPECT_NEAR(qaq, i <= j + 1 ? at(h, n, i, j) : 0.0, 1e-14);
        }
    Vec back = identity(n);
    o = keep;
    HESS_ORTH_BACK(n, 1, n, h, o, n, back);
    for (std::size_t i = 0; i < back.size(); ++i) EXPECT_NEAR(back[i], z[i], 1e-15);
}

TEST(Hqr, SmallCases) {
    struct Case {
        int n;
        Vec h, wr, wi;
    };
    const std::vector<Case> cases = {
        {1, {5}, {5}, {0}},
        {2, rows(2, {2, 1, 1, 2}), {3, 1}, {0, 0}},
        {2, rows(2, {0, -1, 1, 0}), {0, 0}, {1, -1}},
    };
    for (const Case& c : cases) {
        Vec h = c.h, wr(c.n), wi(c.n);
        int ierr = 9;
        HQR(c.n, 1, c.n, h, wr, wi, ierr);
        EXPECT_EQ(ierr, 0);
        // A trailing block of order 1 or 2 is solved directly, without a double step. For {2, 1,
        // 1, 2} the roots are 2 +- sqrt(1 * 1), larger first; for {0, -1, 1, 0} the product -1 is
        // negative and gives i, then -i.
        EXPECT_EQ(detail::last_double_steps, 0);
        EXPECT_EQ(wr, c.wr);
        EXPECT_EQ(wi, c.wi);
    }
}

TEST(Hqr, CyclicPermutationsNeedTheExceptionalShift) {
    for (int n = 3; n <= 6; ++n) {
        Vec h = cyclic(n), wr(n), wi(n);
        int ierr = 9;
        HQR(n, 1, n, h, wr, wi, ierr);
        ASSERT_EQ(ierr, 0) << n;
        // The ordinary shifts make no progress; the exceptional shift at step 10 does.
        EXPECT_GT(detail::last_double_steps, 10) << n;
        std::vector<Cx> roots;
        for (int k = 0; k < n; ++k) roots.push_back(std::polar(1.0, 2.0 * M_PI * k / n));
        expect_eigenvalues(wr, wi, roots, 1e-14);
    }
    Vec h = cyclic(3), wr(3), wi(3);
    int ierr = 0;
    HQR(3, 1, 3, h, wr, wi, ierr);
    // Positions matter here, not just values: the real root is split off at the bottom and the
    // pair stands above it with the positive part first.
    EXPECT_NEAR(wr[2], 1.0, 1e-15);
    EXPECT_NEAR(wr[0], -0.5, 1e-15);
    EXPECT_NEAR(wi[0], std::sqrt(3.0) / 2, 1e-15);
    EXPECT_EQ(wi[1], -wi[0]);
}

TEST(Hqr2, SameEigenvaluesAsHqrBitForBit) {
    std::vector<std::pair<int, Vec>> fixtures = {
        {2, rows(2, {2, 1, 1, 2})}, {2, rows(2, {0, -1, 1, 0})}, {4, rows(4, A4)},
        {3, cyclic(3)}, {5, cyclic(5)}, {6, cyclic(6)}};
    for (int s = 0; s < 20; ++s) fixtures.push_back({3 + s % 9, random_matrix(3 + s % 9, 100 + s)});
    for (auto& [n, a] : fixtures) {
        Vec h1 = a, o(n);
        HESS_ORTH(n, 1, n, h1, o);  // a Hessenberg matrix with data below the subdiagonal
        Vec h2 = h1, wr1(n), wi1(n), wr2(n), wi2(n), z = identity(n);
        // Different start values: if neither routine wrote ierr, the equality check would fail.
        int e1 = 7, e2 = 8;
        HQR(n, 1, n, h1, wr1, wi1, e1);
        HQR2(n, 1, n, h2, wr2, wi2, z, e2);
        EXPECT_EQ(e1, e2);
        for (int k = 0; k < n; ++k) {
            // Compared as bits because == would accept +0 for -0. HQR2 does extra work on the
            // matrix for the vectors, and that must not change the arithmetic of the eigenvalues.
            EXPECT_EQ(std::bit_cast<std::uint64_t>(wr1[k]), std::bit_cast<std::uint64_t>(wr2[k]));
            EXPECT_EQ(std::bit_cast<std::uint64_t>(wi1[k]), std::bit_cast<std::uint64_t>(wi2[k]));
        }
    }
}

TEST(Hqr2, VectorCases) {
    {
        Vec h = rows(2, {0, -1, 1, 0}), wr(2), wi(2), z = identity(2);
        int ierr = 9;
        HQR2(2, 1, 2, h, wr, wi, z, ierr);
        EXPECT_EQ(ierr, 0);
        // Columns 1 and 2 are the real and imaginary parts of x = (-1, i) for the eigenvalue i: A
        // x = (-i, -1) = i x.
        EXPECT_EQ(z, rows(2, {-1, 0, 0, 1}));
    }
    {
        // Defective: the zero pivot becomes 5 * 0.01^9, then the column is rescaled.
        Vec h = rows(2, {2, 1, 0, 2}), wr(2), wi(2), z = identity(2);
        int ierr = 9;
        HQR2(2, 1, 2, h, wr, wi, z, ierr);
        EXPECT_EQ(wr, (Vec{2, 2}));
        EXPECT_EQ(at(z, 2, 1, 1), 1.0);
        EXPECT_EQ(at(z, 2, 2, 1), 0.0);
        // The 5 in the pivot is the sum of moduli 2 + 1 + 2. Back-substitution gives x = (-1 /
        // 5e-18, 1) = (-2e17, 1), and division by 2e17 leaves (-1, 5e-18).
        EXPECT_EQ(at(z, 2, 1, 2), -1.0);
        EXPECT_EQ(at(z, 2, 2, 2), 5.000000000000001e-18);
    }
    {
        Vec h = rows(2, {1, 2, 0, 3}), wr(2), wi(2), z = identity(2);
        int ierr = 9;
        // low = high = 1 leaves no block to iterate on: the eigenvalues are read from the
        // diagonal, and back-substitution gives (1, 1) for 3, since (1 - 3) * 1 + 2 * 1 = 0.
        HQR2(2, 1, 1, h, wr, wi, z, ierr);
        EXPECT_EQ(wr, (Vec{1, 3}));
        EXPECT_EQ(z, rows(2, {1, 1, 0, 1}));
    }
    {
        Vec h(16, 0.0), wr(4, 9), wi(4, 9), z = random_matrix(4, 3);
        const Vec z0 = z;
        int ierr = 9;
        // A matrix of norm 0 gives back-substitution nothing to work on; the routine returns zero
        // eigenvalues and leaves z as it came in, here a random matrix.
        HQR2(4, 1, 4, h, wr, wi, z, ierr);
        EXPECT_EQ(ierr, 0);
        EXPECT_EQ(wr, Vec(4, 0.0));
        EXPECT_EQ(z, z0);
    }
    {
        // Values below the subdiagonal are not data.
        Vec clean = rows(4, A4);
        Vec o(4);
        HESS_ORTH(4, 1, 4, clean, o);
        Vec dirty = clean;
        for (int i = 1; i <= 4; ++i)
            for (int j = 1; j <= 4; ++j)
                if (i > j + 1) {
                    // Positions (3,1), (4,1) and (4,2) hold 0 in one copy and 3001, 4001 and 4002
                    // in the other, so large that using one of them as data would show in the
                    // results.
                    clean[(i - 1) + (j - 1) * 4] = 0.0;
                    dirty[(i - 1) + (j - 1) * 4] = 1e3 * i + j;
                }
        Vec w1(4), i1(4), z1 = identity(4), w2(4), i2(4), z2 = identity(4);
        int e1 = 0, e2 = 0;
        HQR2(4, 1, 4, clean, w1, i1, z1, e1);
        HQR2(4, 1, 4, dirty, w2, i2, z2, e2);
        EXPECT_EQ(w1, w2);
        EXPECT_EQ(i1, i2);
        EXPECT_EQ(z1, z2);
    }
}

class Drivers : public ::testing::TestWithParam<Driver> {};

TEST_P(Drivers, SmallMatricesAndEigenvectors) {
    const Driver rg = GetParam();
    {
        Vec a{4}, wr(1), wi(1), z{9};
        int ierr = 5;
        rg(1, a, wr, wi, 1, z, ierr);
        EXPECT_EQ(ierr, 0);
        EXPECT_EQ(wr[0], 4);
        EXPECT_EQ(z[0], 1);
    }
    {
        Vec a = rows(3, {0, -1, 0, 1, 0, 0, 0, 0, 1}), wr(3), wi(3), z(9, NaN);
        int ierr = 5;
        rg(3, a, wr, wi, 1, z, ierr);
        // The quarter turn in rows 1 and 2 gives i and -i, with x = (-1, i, 0) in columns 1 and 2;
        // the separate third row gives 1 with the unit vector.
        EXPECT_EQ(wr, (Vec{0, 0, 1}));
        EXPECT_EQ(wi, (Vec{1, -1, 0}));
        EXPECT_EQ(z, rows(3, {-1, 0, 0, 0, 1, 0, 0, 0, 1}));
    }
    {
        Vec a = identity(3), wr(3), wi(3), z(9, NaN);
        int ierr = 5;
        rg(3, a, wr, wi, 1, z, ierr);
        EXPECT_EQ(wr, (Vec{1, 1, 1}));
        for (int i = 0; i < 9; ++i) EXPECT_EQ(z[i], identity(3)[i]);
    }
    struct Case {
        int n;
        Vec a;
        std::vector<Cx> values;
        double tol;
    };
    // The A4 references sum to its trace, as they must: 5 + 7.513451481574 + 2 * 2.743274259213 =
    // 18 = 4 + 5 + 3 + 6.
    const std::vector<Case> cases = {
        {4, rows(4, {3, -3, 3, -2, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0}), {1, 2, Cx(0, 1), Cx(0, -1)}, 1e-13},
        // Reference values of A4 from an independent general eigensolver.
        {4, rows(4, A4), {5, 7.513451481574, Cx(2.743274259213, 2.291621749819), Cx(2.743274259213, -2.291621749819)}, 1e-12},
        {3, cyclic(3), {1, Cx(-0.5, std::sqrt(3.0) / 2), Cx(-0.5, -std::sqrt(3.0) / 2)}, 1e-15},
    };
    for (const Case& c : cases) {
        Vec a = c.a, wr(c.n), wi(c.n), z(static_cast<std::size_t>(c.n) * c.n);
        int ierr = 5;
        rg(c.n, a, wr, wi, 1, z, ierr);
        EXPECT_EQ(ierr, 0);
        expect_eigenvalues(wr, wi, c.values, c.tol);
        EXPECT_LE(worst_residual(c.a, c.n, wr, wi, z), 1e-12);
        // Eigenvalues alone: the same bits, z untouched.
        Vec b = c.a, wr0(c.n), wi0(c.n), nan(static_cast<std::size_t>(c.n) * c.n, NaN);
        rg(c.n, b, wr0, wi0, 0, nan, ierr);
        EXPECT_EQ(wr0, wr);
        EXPECT_EQ(wi0, wi);
        for (double v : nan) EXPECT_TRUE(std::isnan(v));
    }
}

TEST_P(Drivers, MagneticConstraintShape) {
    const Driver rg = GetParam();
    struct Case {
        Vec a;
        std::vector<int> axes;
    };
    // The matrix of thirds projects onto (1, 1, 1) and has the eigenvalues 1, 0, 0; the diagonal
    // one has 1 twice. axes lists the positions, counted from 1, where an eigenvalue of 1 must
    // appear.
    const std::vector<Case> cases = {{Vec(9, 1.0 / 3), {3}}, {rows(3, {1, 0, 0, 0, 1, 0, 0, 0, 0}), {1, 2}}};
    for (const Case& c : cases) {
        Vec a = c.a, wr(3), wi(3), z(9);
        int ierr = 0;
        rg(3, a, wr, wi, 1, z, ierr);
        std::vector<int> found;
        for (int k = 1; k <= 3; ++k)
            if (std::fabs(wr[k - 1] - 1) < 1e-6 && std::fabs(wi[k - 1]) < 1e-6) found.push_back(k);
        if (c.axes.size() == 1) {
            ASSERT_EQ(found.size(), 1u);
            const int k = found[0];
            // An eigenvector is fixed up to a factor, so the components are divided by the length
            // and compared by modulus with 1 / sqrt(3).
            const double len = std::hypot(at(z, 3, 1, k), at(z, 3, 2, k), at(z, 3, 3, k));
            for (int i = 1; i <= 3; ++i) EXPECT_NEAR(std::fabs(at(z, 3, i, k)) / len, 1 / std::sqrt(3.0), 1e-14);
        } else {
            EXPECT_EQ(found, c.axes);
        }
    }
}

TEST(DriversAgree, RandomFiftyByFifty) {
    const int n = 50;
    const Vec a = random_matrix(n, 2026);
    const double an = norm1(a, n);
    Vec a1 = a, a2 = a, wr1(n), wi1(n), wr2(n), wi2(n), z1(n * n), z2(n * n);
    int e1 = 1, e2 = 1;
    RG_ORT(n, a1, wr1, wi1, 1, z1, e1);
    RG_ELM(n, a2, wr2, wi2, 1, z2, e2);
    ASSERT_EQ(e1, 0);
    ASSERT_EQ(e2, 0);
    std::vector<Cx> values;
    for (int k = 0; k < n; ++k) values.emplace_back(wr1[k], wi1[k]);
    // The two drivers reach Hessenberg form by different transformations, so they agree within
    // rounding and not bit for bit; the tolerance scales with the norm.
    expect_eigenvalues(wr2, wi2, values, 1e-10 * an);
    EXPECT_LE(worst_residual(a, n, wr1, wi1, z1), 1e-12);
    EXPECT_LE(worst_residual(a, n, wr2, wi2, z2), 1e-12);
    // Without vectors: the same eigenvalues bit for bit.
    for (Driver rg : {RG_ORT, RG_ELM}) {
        Vec b = a, wr(n), wi(n), none;
        int ierr = 1;
        rg(n, b, wr, wi, 0, none, ierr);
        EXPECT_EQ(wr, rg == RG_ORT ? wr1 : wr2);
        EXPECT_EQ(wi, rg == RG_ORT ? wi1 : wi2);
    }
}

TEST(DriversFail, NonFiniteEntriesReportAndKeepState) {
    struct Case {
        Driver rg;
        int vectors;
        const char* message;
        std::size_t length;
    };
    const std::vector<Case> cases = {
        {RG_ORT, 1, " RG_ORT: Error return from HQR2", 31},
        {RG_ORT, 0, " RG_ORT: Error return from HQR", 30},
        {RG_ELM, 1, " RG_ELM - Fatal error!: Error return from HQR2", 46},
        {RG_ELM, 0, " RG_ELM - Fatal error!: Error return from HQR", 45},
    };
    for (double bad : {NaN, Inf}) {
        for (const Case& c : cases) {
            Eigen_Error = false;
            Eigen_Error_Message.assign(150, ' ');
            Vec a = random_matrix(4, 5);
            a[5] = bad;
            Vec wr(4), wi(4), z(16, 0.0);
            int ierr = 0;
            c.rg(4, a, wr, wi, c.vectors, z, ierr);
            EXPECT_NE(ierr, 0) << c.message << " " << bad;
            // Non-finite entries can keep the iteration from converging; the limit of 30 steps per
            // row, 120 here, is what bounds the run.
            EXPECT_LE(detail::last_double_steps, 30 * 4);
            EXPECT_TRUE(Eigen_Error);
            ASSERT_EQ(std::string(c.message).size(), c.length);
            EXPECT_EQ(Eigen_Error_Message, std::string(c.message) + std::string(150 - c.length, ' '));
            // A later successful call leaves the error state as it was.
            Vec ok = rows(2, {1, 2, 3, 4}), w2(2), i2(2), z2(4);
            c.rg(2, ok, w2, i2, 1, z2, ierr);
            EXPECT_EQ(ierr, 0);
            EXPECT_TRUE(Eigen_Error);
            EXPECT_EQ(Eigen_Error_Message.substr(0, c.length), c.message);
        }
    }
    // The error state is global and a success does not clear it, so the test restores it for those
    // that run afterwards.
    Eigen_Error = false;
    Eigen_Error_Message.assign(150, ' ');
}

TEST(DriversFail, BadOrderAndShortSpans) {
    for (Driver rg : {RG_ORT, RG_ELM}) {
        Vec a{1}, wr{7}, wi{7}, z{7};
        int ierr = 5;
        rg(0, a, wr, wi, 1, z, ierr);
        EXPECT_EQ(ierr, 0);
        EXPECT_EQ(a[0], 1);
        EXPECT_EQ(wr[0], 7);
        ierr = 5;
        // a2 holds 3 of the 4 entries needed. The call returns before writing anything, so ierr
        // keeps its 5, whereas the order 0 above is accepted and sets ierr to 0.
        Vec a2(3, 1.0), w2(2, 7), i2(2, 7), z2(4, 7);
        rg(2, a2, w2, i2, 1, z2, ierr);
        EXPECT_EQ(ierr, 5);
        EXPECT_EQ(w2, Vec(2, 7));
    }
}

INSTANTIATE_TEST_SUITE_P(Both, Drivers, ::testing::Values(RG_ORT, RG_ELM));

TEST(InverseIteration, OrderOne) {
    struct Case {
        double a, w, z;
        int ierr;
    };
    for (const Case c : {Case{3, 3, 1, 0}, Case{1, 2, 0, -1}}) {
        Vec a{c.a}, wr{c.w}, wi{0}, z{9};
        std::vector<int> sel{1};
        int m = 0, ierr = 9;
        // With the exact eigenvalue 3 the vector is 1. For a = 1 the value 2 is no eigenvalue and
        // no vector is accepted: the column is set to 0 but still counts in m, and ierr = -1
        // reports the failure.
        HESS_INVERSE_ITERATION(1, a, wr, wi, sel, 1, m, z, ierr);
        EXPECT_EQ(z[0], c.z);
        EXPECT_EQ(m, 1);
        EXPECT_EQ(ierr, c.ierr);
    }
}

TEST(InverseIteration, AllVectorsOfA4) {
    const int n = 4;
    const Vec a0 = rows(4, A4);
    Vec h = a0, ort(n);
    HESS_ORTH(n, 1, n, h, ort);
    // HQR works in the matrix it is given, while inverse iteration and HESS_ORTH_BACK still need
    // h, so it gets a copy.
    Vec copy = h, wr(n), wi(n);
    int ierr = 9;
    HQR(n, 1, n, copy, wr, wi, ierr);
    ASSERT_EQ(ierr, 0);
    std::vector<int> sel(n, 1);
    Vec z(n * n, NaN);
    int m = 0;
    HESS_INVERSE_ITERATION(n, h, wr, wi, sel, n, m, z, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(m, 4);
    for (int k = 1; k < n; ++k)
        if (wi[k - 1] > 0) {
            // sel[k] belongs to the partner in position k + 1. The flag of the first member
            // produces both columns and that of the second is cleared, so the pair is not computed
            // twice.
            EXPECT_EQ(sel[k], 0);
            int j = 1;  // the component of largest modulus is exactly 1 + 0i
            for (int r = 1; r <= n; ++r)
                if (std::hypot(at(z, n, r, k), at(z, n, r, k + 1)) >= std::hypot(at(z, n, j, k), at(z, n, j, k + 1))) j = r;
            EXPECT_EQ(at(z, n, j, k), 1.0);
            EXPECT_EQ(at(z, n, j, k + 1), 0.0);
        }
    // Inverse iteration delivers vectors of the Hessenberg matrix; this step turns them into
    // vectors of the original a0, against which the residual is taken.
    HESS_ORTH_BACK(n, 1, n, h, ort, m, z);
    EXPECT_LE(worst_residual(a0, n, wr, wi, z), 1e-11);
}

TEST(InverseIteration, CloseEigenvaluesRoomAndHugeShift) {
    // Two equal flagged eigenvalues: the second is raised by eps = 2^-52 * norm.
    const Vec a = rows(3, {2, 1, 0, 1, 2, 1, 0, 1, 5});
    {
        Vec wr{1, 1, 3}, wi{0, 0, 0}, z(9);
        std::vector<int> sel{1, 1, 0};
        int m = 0, ierr = 9;
        HESS_INVERSE_ITERATION(3, a, wr, wi, sel, 3, m, z, ierr);
        // wr is an output too: the raised value is written back. The norm 6 is the sum 1 + 5 of
        // the last row.
        EXPECT_EQ(wr[1], 1.0 + 0x1p-52 * 6.0);  // norm 6
        EXPECT_EQ(m, 2);
    }
    {
        // Room for two vectors only; the eigenvalues are those of the triangular matrix.
        const Vec t = rows(3, {1, 1, 1, 0, 2, 1, 0, 0, 3});
        Vec wr{1, 2, 3}, wi{0, 0, 0}, z(6);
        std::vector<int> sel{1, 1, 1};
        int m = 0, ierr = 9;
        HESS_INVERSE_ITERATION(3, t, wr, wi, sel, 2, m, z, ierr);
        // The code for lack of room is -(2 n + 1), here -(2 * 3 + 1). The two vectors that fit are
        // still delivered; the first is the unit vector for the eigenvalue 1.
        EXPECT_EQ(ierr, -7);
        EXPECT_EQ(m, 2);
        EXPECT_EQ(z[0], 1.0);
        EXPECT_EQ(z[1], 0.0);
    }
    {
        // A shift so large that adding eps leaves it unchanged: the scan still ends.
        Vec wr{1e30, 1e30, 1e30}, wi{0, 0, 0}, z(9);
        std::vector<int> sel{1, 1, 1};
        int m = 0, ierr = 9;
        HESS_INVERSE_ITERATION(3, a, wr, wi, sel, 3, m, z, ierr);
        EXPECT_EQ(m, 3);
        // Doubles near 1e30 are 2^47, about 1.4e14, apart while eps is about 1.3e-15, so adding it
        // once changes nothing. The step has to be large enough to make the three values differ.
        EXPECT_GT(wr[1], 1e30);
        EXPECT_GT(wr[2], wr[1]);
    }
}

TEST(InverseIteration, PairMembersAndOpenPairAtTheEnd) {
    // Rotation block: eigenvalues +-i. Only the second member flagged: the vector of -i.
    const Vec a = rows(2, {0, -1, 1, 0});
    {
        Vec wr{0, 0}, wi{1, -1}, z(4, NaN);
        std::vector<int> sel{0, 1};
        int m = 0, ierr = 9;
        HESS_INVERSE_ITERATION(2, a, wr, wi, sel, 2, m, z, ierr);
        EXPECT_EQ(ierr, 0);
        EXPECT_EQ(m, 2);
        // A x = -i x with x = u + i v in columns 1 and 2.
        for (int r = 1; r <= 2; ++r) {
            const Cx ax = at(a, 2, r, 1) * Cx(z[0], z[2]) + at(a, 2, r, 2) * Cx(z[1], z[3]);
            EXPECT_LT(std::abs(ax - Cx(0, -1) * Cx(z[r - 1], z[r + 1])), 1e-14);
        }
    }
    {
        // wi(n) nonzero opens a "pair" at the last position: it needs two columns, and no
        // flag beyond n is read or written (the span holds exactly n flags).
        Vec wr{0, 0}, wi{0, 1}, z(2, 7.0);
        std::vector<int> sel{0, 1};
        int m = 9, ierr = 9;
        HESS_INVERSE_ITERATION(2, a, wr, wi, sel, 1, m, std::span<double>(z), ierr);
        // -(2 * 2 + 1): the pair needs two columns and there is room for one, so nothing is stored
        // and m is 0.
        EXPECT_EQ(ierr, -5);
        EXPECT_EQ(m, 0);
        EXPECT_EQ(z, Vec(2, 7.0));
    }
}

TEST(DriversFail, VectorsStayAsTheFailingStageLeftThem) {
    // Row 1 isolates and is exchanged with row 4, so a back-balancing would show; the NaN
    // in the block makes HQR2 fail and the driver must hand back z without it.
    const int n = 4;
    const Vec a = rows(n, {5, 0, 0, 0, 1, NaN, 2, 3, 4, 1, 2, 1, 2, 3, 1, 2});
    // z can hold NaN after the failure, and == on vectors would then report a difference between
    // identical arrays; the bit patterns compare equal.
    auto bits = [](const Vec& v) {
        std::vector<std::uint64_t> b;
        for (double x : v) b.push_back(std::bit_cast<std::uint64_t>(x));
        return b;
    };
    for (bool orthogonal : {true, false}) {
        Vec b = a, scale(n), wr(n), wi(n), z(n * n);
        int low = 0, high = 0, ierr = 0;
        // The stages are run by hand, balance, reduce, accumulate, iterate, and stop there. This
        // yields the z that the driver has to return on failure.
        BALANCE_REAL(n, b, low, high, scale);
        // Records that position 4 was exchanged with row 1. If the driver went on to
        // BALANCE_REAL_BACK, rows 1 and 4 of z2 would be swapped and the comparison below would
        // show it.
        ASSERT_EQ(scale[3], 1.0);
        if (orthogonal) {
            Vec ort(n);
            HESS_ORTH(n, low, high, b, ort);
            HESS_ORTH_ACCUM(n, low, high, b, ort, z);
        } else {
            std::vector<int> ind(n);
            HESS_ELIM(n, low, high, b, ind);
            HESS_ELIM_ACCUM(n, low, high, b, ind, z);
        }
        HQR2(n, low, high, b, wr, wi, z, ierr);
        ASSERT_NE(ierr, 0);

        Vec c = a, wr2(n), wi2(n), z2(n * n, 0.0);
        int ierr2 = 0;
        (orthogonal ? RG_ORT : RG_ELM)(n, c, wr2, wi2, 1, z2, ierr2);
        EXPECT_EQ(ierr2, ierr);
        EXPECT_EQ(bits(z2), bits(z)) << orthogonal;
    }
    Eigen_Error = false;
    Eigen_Error_Message.assign(150, ' ');
}
