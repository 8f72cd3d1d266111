// Hermitian tridiagonal reductions (two arrays and packed), tridiagonal symmetrisation, the
// implicit QL eigenvalues that keep their input, and extreme eigenvalues by rational QR.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "zanf/Eigen_Tools.h"

using namespace Eigen_Tools;

namespace {

using Vec = std::vector<double>;
using Cx = std::complex<double>;
const double NaN = std::numeric_limits<double>::quiet_NaN();

std::size_t at(int n, int i, int j) { return std::size_t(i - 1) + std::size_t(j - 1) * n; }

Vec identity(int n) {
    Vec z(std::size_t(n) * n, 0.0);
    for (int i = 1; i <= n; ++i) z[at(n, i, i)] = 1.0;
    return z;
}

// H3, lower triangle; the strict upper triangles hold NaN, which must never be read.
const Cx H3[3][3] = {{2, {0, -1}, 0}, {{0, 1}, 3, {1, -1}}, {0, {1, 1}, 1}};
// LAPACK zheev on H3.
const Vec H3_W{0.1391941468883, 1.7458983116349, 4.1149075414768};

void lower_pair(Vec& ar, Vec& ai) {
    ar.assign(9, NaN);
    ai.assign(9, NaN);
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= i; ++j) {
            ar[at(3, i, j)] = H3[i - 1][j - 1].real();
            ai[at(3, i, j)] = H3[i - 1][j - 1].imag();
        }
}

Vec packed() {
    Vec a(9);
    for (int i = 1; i <= 3; ++i) {
        a[at(3, i, i)] = H3[i - 1][i - 1].real();
        for (int j = 1; j < i; ++j) {
            a[at(3, i, j)] = H3[i - 1][j - 1].real();
            a[at(3, j, i)] = H3[i - 1][j - 1].imag();
        }
    }
    return a;
}

// max over columns of |H z - lambda z| and of | |z| - 1 |.
void check_vectors(const Vec& w, const Vec& zr, const Vec& zi) {
    for (int j = 1; j <= 3; ++j) {
        double len = 0.0, res = 0.0;
        for (int i = 1; i <= 3; ++i) {
            Cx t = 0.0;
            const Cx zij(zr[at(3, i, j)], zi[at(3, i, j)]);
            for (int k = 1; k <= 3; ++k) t += H3[i - 1][k - 1] * Cx(zr[at(3, k, j)], zi[at(3, k, j)]);
            res = std::max(res, std::abs(t - w[j - 1] * zij));
            len += std::norm(zij);
        }
        EXPECT_LE(res, 1e-13);
        EXPECT_NEAR(len, 1.0, 1e-14);
    }
}

TEST(HermitianTridiagonal, EigenpairsOfH3AndStorageRules) {
    Vec ar, ai;
    lower_pair(ar, ai);
    Vec d(3), e(3), e2(3), tau(6);
    HERM_TRIDIAG(3, ar, ai, d, e, e2, tau);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(ar[at(3, i, i)], H3[i - 1][i - 1].real());
        EXPECT_GE(e[i - 1], 0.0);
        // e_squared comes from the scaled sum: equal to e*e or one unit apart.
        const double sq = e[i - 1] * e[i - 1];
        EXPECT_TRUE(e2[i - 1] == sq || std::nextafter(sq, 0.0) == e2[i - 1] || std::nextafter(sq, 10.0) == e2[i - 1]);
        EXPECT_NEAR(std::hypot(tau[2 * (i - 1)], tau[2 * (i - 1) + 1]), 1.0, 1e-15);
        for (int j = i + 1; j <= 3; ++j) {
            EXPECT_TRUE(std::isnan(ar[at(3, i, j)]));
            EXPECT_TRUE(std::isnan(ai[at(3, i, j)]));
        }
    }
    EXPECT_EQ(ai[at(3, 1, 1)], 0.0);

    // The packed form gives the same tridiagonal matrix and phases.
    Vec a = packed(), pd(3), pe(3), pe2(3), ptau(6);
    HERM_TRIDIAG_PACKED(3, a, pd, pe, pe2, ptau);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(pd[i], d[i], 1e-15);
        EXPECT_NEAR(pe[i], e[i], 1e-15);
        EXPECT_NEAR(pe2[i], e2[i], 1e-15);
    }
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(ptau[i], tau[i], 1e-15);
    EXPECT_EQ(a[0], 0.0);
    for (int i = 2; i <= 3; ++i) EXPECT_NEAR(a[at(3, i, i)], ai[at(3, i, i)], 1e-15);

    Vec w = d, ee = e, zr = identity(3), zi(9, NaN);
    int ierr = -1;
    TQL2(3, w, ee, zr, ierr);
    ASSERT_EQ(ierr, 0);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(w[i], H3_W[i], 1e-13);
    Vec pzr = zr, pzi(9, NaN);
    HERM_TRIDIAG_BACK(3, ar, ai, tau, 3, zr, zi);
    check_vectors(w, zr, zi);
    HERM_TRIDIAG_PACKED_BACK(3, a, ptau, 3, pzr, pzi);
    for (int k = 0; k < 9; ++k) {
        EXPECT_NEAR(pzr[k], zr[k], 1e-14);
        EXPECT_NEAR(pzi[k], zi[k], 1e-14);
    }
    for (int j = 1; j <= 3; ++j) EXPECT_EQ(pzi[at(3, 3, j)], 0.0);

    // No vectors asked: nothing written.
    Vec zr0(9, 4.0), zi0(9, 4.0);
    HERM_TRIDIAG_BACK(3, ar, ai, tau, 0, zr0, zi0);
    HERM_TRIDIAG_PACKED_BACK(3, a, ptau, 0, zr0, zi0);
    EXPECT_EQ(zr0, Vec(9, 4.0));
    EXPECT_EQ(zi0, Vec(9, 4.0));
}

TEST(HermitianTridiagonal, RealSymmetricInputAndOrderOne) {
    const int n = 5;
    std::mt19937_64 engine(17);
    std::uniform_real_distribution<double> u(-1, 1);
    Vec ar(n * n), ai(n * n, 0.0);
    for (int j = 1; j <= n; ++j)
        for (int i = j; i <= n; ++i) ar[at(n, i, j)] = u(engine);
    ar[at(n, n, n - 1)] = 0.0;  // a zero next to the diagonal in a nonzero row
    Vec d(n), e(n), e2(n), tau(2 * n);
    HERM_TRIDIAG(n, ar, ai, d, e, e2, tau);
    for (int k = 0; k < n; ++k) {
        EXPECT_EQ(std::fabs(tau[2 * k]), 1.0);
        EXPECT_EQ(tau[2 * k + 1], 0.0);
    }
    Vec w = d, ee = e, zr = identity(n), zi(n * n, NaN);
    int ierr = -1;
    TQL2(n, w, ee, zr, ierr);
    HERM_TRIDIAG_BACK(n, ar, ai, tau, n, zr, zi);
    for (double v : zi) {
        EXPECT_EQ(v, 0.0);
        EXPECT_FALSE(std::signbit(v));
    }

    Vec a1{7.5}, b1{0.0}, d1(1), e1(1, 9), f1(1, 9), t1(2);
    HERM_TRIDIAG(1, a1, b1, d1, e1, f1, t1);
    EXPECT_EQ(d1[0], 7.5);
    EXPECT_EQ(e1[0], 0.0);
    EXPECT_EQ(t1, (Vec{1.0, 0.0}));
}

// T: diagonal (2, 1, 3, -1), sub-diagonal (4, 1, 2), super-diagonal (1, 2, 0.5).
Vec figi_t() { return {0, 4, 1, 2, 2, 1, 3, -1, 1, 2, 0.5, 0}; }

TEST(Symmetrisation, FigiAndFigi2) {
    Vec t = figi_t(), d(4), e(4), e2(4), z(16);
    int ierr = -1;
    FIGI(4, t, d, e, e2, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(d, (Vec{2, 1, 3, -1}));
    EXPECT_EQ(e, (Vec{0, 2, std::sqrt(2.0), 1}));
    EXPECT_EQ(e2, (Vec{0, 4, 2, 1}));
    FIGI2(4, t, d, e, z, ierr);
    EXPECT_EQ(ierr, 0);
    const Vec zd{1, 2, std::sqrt(2.0), 2 * std::sqrt(2.0)};
    for (int i = 1; i <= 4; ++i)
        for (int j = 1; j <= 4; ++j) EXPECT_NEAR(z[at(4, i, j)], i == j ? zd[i - 1] : 0.0, 1e-15);
    // Z^-1 T Z: sub-diagonal t(i,1) z(i-1)/z(i), super-diagonal t(i,3) z(i+1)/z(i).
    for (int i = 2; i <= 4; ++i) {
        EXPECT_NEAR(t[at(4, i, 1)] * zd[i - 2] / zd[i - 1], e[i - 1], 1e-15);
        EXPECT_NEAR(t[at(4, i - 1, 3)] * zd[i - 1] / zd[i - 2], e[i - 1], 1e-15);
    }
    Vec w(4);
    std::vector<int> blocks(4);
    IMTQLV(4, d, e, e2, w, blocks, ierr);
    // 1 +- sqrt(3) and (3 +- sqrt(33))/2.
    const Vec expected{-1.372281323269, -0.73205080756888, 2.7320508075689, 4.372281323269};
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(w[i], expected[i], 1e-12);

    // One array passed as e and e_squared ends holding e.
    Vec both(4);
    FIGI(4, t, d, both, both, ierr);
    EXPECT_EQ(both, e);
}

TEST(Symmetrisation, ErrorCodes) {
    struct Case {
        int row, column;
        double value;
        int figi, figi2;
    };
    // T(2,1) = 0 with T(1,2) != 0; a negative product at row 3.
    for (const Case& c : {Case{2, 1, 0.0, -14, 10}, Case{3, 1, -1.0, 7, 7}}) {
        Vec t = figi_t(), d(4, 9), e(4, 9), e2(4, 9), z(16);
        t[at(4, c.row, c.column)] = c.value;
        int ierr = 0;
        FIGI(4, t, d, e, e2, ierr);
        EXPECT_EQ(ierr, c.figi);
        EXPECT_EQ(d[c.row - 1], 9.0);
        FIGI2(4, t, d, e, z, ierr);
        EXPECT_EQ(ierr, c.figi2);
    }
}

// Fixture T5 (LAPACK dstev).
const Vec T5_D{4, 1, 3, 2, 5};
const Vec T5_E{0, 1, 2, 0.5, 1};
const Vec T5_E2{0, 1, 4, 0.25, 1};
const Vec T5_W{-0.43071967688718, 1.6519093167271, 3.7263853187283, 4.7311667456096,
               5.3212582958222};
// The same to 20 digits, for the error bounds: mpmath (dps 40)
// sorted(mp.eigsy(tridiagonal T5)[0]).
const Vec T5_W_EXACT{-0.4307196768871879545, 1.651909316727093412, 3.72638531872831462,
                     4.7311667456096026789, 5.3212582958221772436};

TEST(ImplicitQlKeepingInput, WorkedCases) {
    Vec d = T5_D, e = T5_E, e2 = T5_E2, w(5);
    std::vector<int> blocks(5);
    int ierr = -1;
    IMTQLV(5, d, e, e2, w, blocks, ierr);
    EXPECT_EQ(ierr, 0);
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(w[i], T5_W[i], 1e-13);
    EXPECT_EQ(blocks, std::vector<int>(5, 1));
    EXPECT_EQ(d, T5_D);
    EXPECT_EQ(e, T5_E);

    Vec d2{1, 1}, e_2{0, 1}, f2{0, 1}, w2(2);
    std::vector<int> b2(2);
    IMTQLV(2, d2, e_2, f2, w2, b2, ierr);
    // The safe hypotenuse of (1, 1) lies four units below sqrt(2), which puts w(1) five units
    // (of 1) below zero: the sweep itself adds nothing to that.
    EXPECT_NEAR(w2[0], 0.0, 2e-15);
    EXPECT_NEAR(w2[1], 2.0, 1e-15);
    EXPECT_EQ(b2, (std::vector<int>{1, 1}));

    Vec dd{3, -1, 2, -1}, ez(4, 0.0), e2z{5, 5, 5, 5}, wd(4);
    std::vector<int> bd(4);
    IMTQLV(4, dd, ez, e2z, wd, bd, ierr);
    EXPECT_EQ(wd, (Vec{-1, -1, 2, 3}));
    EXPECT_EQ(bd, (std::vector<int>{2, 4, 3, 1}));
    EXPECT_EQ(e2z, Vec(4, 0.0));
}

TEST(RationalQr, WorkedCases) {
    const Vec bd_none(5);
    struct Out {
        Vec w, bound;
        std::vector<int> blocks;
        Vec e2;
        double tol;
        int ierr;
    };
    auto ratqr = [](const Vec& d, int m, bool smallest, int definite, double tol) {
        const int n = int(d.size());
        Out o{Vec(n), Vec(n), std::vector<int>(n), Vec(n == 5 ? T5_E2 : Vec(n, 0.0)), tol, -1};
        const Vec e = n == 5 ? T5_E : Vec(n, 0.0);
        RATQR(n, o.tol, d, e, o.e2, m, o.w, o.blocks, o.bound, smallest ? 1 : 0, definite, o.ierr);
        return o;
    };
    Out o = ratqr({5.0}, 1, true, 0, 0.0);
    EXPECT_EQ(o.w[0], 5.0);
    EXPECT_EQ(o.blocks[0], 1);
    EXPECT_EQ(o.bound[0], 0.0);
    EXPECT_EQ(o.e2[0], 0.0);
    EXPECT_EQ(o.ierr, 0);
    EXPECT_EQ(ratqr({-3.0}, 1, true, 1, 0.0).ierr, 7);

    o = ratqr(T5_D, 2, true, 0, 0.0);
    EXPECT_EQ(o.ierr, 0);
    for (int k = 0; k < 2; ++k) {
        EXPECT_NEAR(o.w[k], T5_W[k], 1e-13);
        // The bound sums the deflation residues; the rounding of the transformations (a few units,
        // as in the implicit QL of the same matrix) comes on top of it.
        EXPECT_GE(o.bound[k] + 16 * Eigen_Epsilon * 6.0, std::fabs(o.w[k] - T5_W_EXACT[k]));
        if (k > 0) {
            EXPECT_GE(o.bound[k], o.bound[k - 1]);
        }
    }
    EXPECT_EQ(o.e2[0], 0.0);
    o = ratqr(T5_D, 2, false, 0, 0.0);
    EXPECT_NEAR(o.w[0], T5_W[4], 1e-13);
    EXPECT_NEAR(o.w[1], T5_W[3], 1e-13);
    EXPECT_EQ(o.e2[0], 2.0);

    Vec shifted = T5_D;
    for (double& v : shifted) v += 1.0;
    o = ratqr(shifted, 5, true, 1, 0.0);
    EXPECT_EQ(o.ierr, 0);
    for (int k = 0; k < 5; ++k) EXPECT_NEAR(o.w[k], T5_W[k] + 1.0, 1e-13);

    o = ratqr(T5_D, 0, false, 0, 0.25);
    EXPECT_EQ(o.tol, 0.25);
    EXPECT_EQ(o.e2[0], 2.0);
}

// Input the method cannot use is refused with the error state set and nothing else written;
// an overflow on the way fails with the results found before it. The NaN cases once read
// IND and BD before their start, and M > n wrote past W.
TEST(RationalQr, RefusesInputAndOverflow) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* what;
        Vec d, e, e2;
        double tol;
        int m, type, ierr;
        const char* message;
        int found;  // eigenvalues kept before an overflow; -1: nothing written
    };
    const char* const not_finite = " RATQR - Fatal error!: TOL, D, E or E2 not finite";
    const char* const overflow = " RATQR - Fatal error!: Overflow in the iteration";
    const Case cases[] = {
        {"NaN diagonal, smallest", {1, NaN, 3}, {0, 1, 1}, {0, 1, 1}, 0.0, 1, 1, 19, not_finite,
         -1},
        {"NaN diagonal, largest", {1, NaN, 3}, {0, 1, 1}, {0, 1, 1}, 0.0, 1, 0, 19, not_finite, -1},
        {"infinite E", {1, 2, 3}, {0, inf, 1}, {0, 1, 1}, 0.0, 2, 1, 19, not_finite, -1},
        {"NaN E2", {1, 2, 3}, {0, 1, 1}, {0, 1, NaN}, 0.0, 2, 0, 19, not_finite, -1},
        {"NaN TOL", {1, 2, 3}, {0, 1, 1}, {0, 1, 1}, NaN, 1, 1, 19, not_finite, -1},
        {"M > n", {1, 2, 3}, {0, 1, 1}, {0, 1, 1}, 0.0, 5, 1, 10, " RATQR - Fatal error!: M > N",
         -1},
        // The shift by the Gerschgorin bound overflows for the second eigenvalue.
        {"overflow", {1.7e308, -1.7e308}, {0, 1}, {0, 1}, 0.0, 2, 1, 13, overflow, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int n = int(c.d.size());
        Vec e2 = c.e2, w(n, 8.0), bound(n, 8.0);
        std::vector<int> blocks(n, 8);
        double tol = c.tol;
        int ierr = 0;
        Eigen_Error = false;
        Eigen_Error_Message = std::string(Eigen_Error_Message_Length, ' ');
        RATQR(n, tol, c.d, c.e, e2, c.m, w, blocks, bound, c.type, 0, ierr);
        EXPECT_EQ(ierr, c.ierr);
        EXPECT_TRUE(Eigen_Error);
        std::string expected = c.message;
        expected.resize(Eigen_Error_Message_Length, ' ');
        EXPECT_EQ(Eigen_Error_Message, expected);
        if (c.found < 0) {
            EXPECT_EQ(w, Vec(n, 8.0));
            EXPECT_EQ(bound, Vec(n, 8.0));
            EXPECT_EQ(blocks, std::vector<int>(n, 8));
            EXPECT_EQ(e2[0], c.e2[0]);
        } else {
            EXPECT_EQ(w[0], -1.7e308);
            EXPECT_EQ(bound[0], 0.0);
        }
    }

    // Through the packed driver a NaN element ends with the driver's error.
    Vec packed{2, 1, NaN, 0, 1, 2}, w(3), z(9);
    int ierr = 0;
    Eigen_Error = false;
    RSPP(3, 6, packed, w, 1, z, 1, 1, ierr);
    EXPECT_EQ(ierr, 19);
    std::string expected = " RSPP - Fatal error!: Error return from RATQR";
    expected.resize(Eigen_Error_Message_Length, ' ');
    EXPECT_EQ(Eigen_Error_Message, expected);
}

TEST(TridiagonalRoutes, ImplicitQlRationalQlAndRationalQrAgree) {
    const int n = 30;
    std::mt19937_64 engine(99);
    std::uniform_real_distribution<double> u(-1, 1);
    Vec d(n), e(n, 0.0), e2(n, 0.0);
    for (int i = 0; i < n; ++i) d[i] = u(engine);
    for (int i = 1; i < n; ++i) e[i] = u(engine), e2[i] = e[i] * e[i];
    Vec w1(n), f = e2;
    std::vector<int> blocks(n);
    int ierr = -1;
    IMTQLV(n, d, e, f, w1, blocks, ierr);
    ASSERT_EQ(ierr, 0);
    Vec w2 = d, f2 = e2;
    TQLRAT(n, w2, f2, ierr);
    ASSERT_EQ(ierr, 0);
    Vec w3(n), bound(n), f3 = e2;
    double tol = 0.0;
    RATQR(n, tol, d, e, f3, n, w3, blocks, bound, 1, 0, ierr);
    for (int i = 0; i < n; ++i) {
        EXPECT_NEAR(w1[i], w2[i], 1e-13);
        EXPECT_NEAR(w1[i], w3[i], 1e-12);
    }
}

TEST(TridiagonalRoutes, NotANumberAndBadArguments) {
    Vec d = T5_D, e = T5_E, e2 = T5_E2, w(5);
    d[2] = NaN;
    std::vector<int> blocks(5);
    int ierr = 0;
    IMTQLV(5, d, e, e2, w, blocks, ierr);
    EXPECT_EQ(ierr, 1);

    Vec untouched(5, 8.0);
    ierr = 4;
    IMTQLV(0, d, e, e2, untouched, blocks, ierr);
    EXPECT_EQ(ierr, 0);
    ierr = 4;
    IMTQLV(5, d, e, std::span<double>(e2).first(4), untouched, blocks, ierr);
    EXPECT_EQ(ierr, 4);
    EXPECT_EQ(untouched, Vec(5, 8.0));
}

}  // namespace
