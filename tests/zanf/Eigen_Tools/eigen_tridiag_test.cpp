// Symmetric tridiagonal eigenvalues: the two QL iterations and bisection, checked against
// worked values and against each other.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "zanf/Eigen_Tools.h"

using namespace Eigen_Tools;

namespace {

using Vec = std::vector<double>;
const double NaN = std::numeric_limits<double>::quiet_NaN();

Vec identity(int n) {
    Vec z(static_cast<std::size_t>(n) * n, 0.0);
    for (int i = 0; i < n; ++i) z[static_cast<std::size_t>(i) * n + i] = 1.0;
    return z;
}

Vec squares(const Vec& e) {
    Vec e2(e.size());
    for (std::size_t i = 0; i < e.size(); ++i) e2[i] = e[i] * e[i];
    return e2;
}

// Fixture T5 (eigenvalues from LAPACK dstev).
const Vec T5_D{4, 1, 3, 2, 5};
const Vec T5_E{0, 1, 2, 0.5, 1};
const Vec T5_W{-0.43071967688718, 1.6519093167271, 3.7263853187283, 4.7311667456096,
               5.3212582958222};

// Uniform deviates in [-1, 1) from a seeded engine, the same on every library.
struct Deviates {
    std::mt19937_64 engine;
    explicit Deviates(std::uint64_t seed) : engine(seed) {}
    double operator()() { return static_cast<double>(engine() >> 11) * 0x1p-52 - 1.0; }
};

// Tridiagonal matrix times column j of z (n by n, by columns).
double residual(const Vec& d, const Vec& e, const Vec& w, const Vec& z, int n) {
    double worst = 0.0;
    for (int j = 0; j < n; ++j) {
        const double* v = &z[static_cast<std::size_t>(j) * n];
        for (int i = 0; i < n; ++i) {
            double t = d[i] * v[i];
            if (i > 0) t += e[i] * v[i - 1];
            if (i + 1 < n) t += e[i + 1] * v[i + 1];
            worst = std::max(worst, std::fabs(t - w[j] * v[i]));
        }
    }
    return worst;
}

TEST(EigenTridiag, WorkedExamplesFromBothQlRoutines) {
    struct Case {
        Vec d, e, want;
        double tol;
    };
    const double r2 = std::sqrt(2.0);
    const Case cases[] = {
        {{1, 1}, {0, 1}, {0, 2}, 1e-14},
        {{2, 2, 2}, {0, 1, 1}, {2 - r2, 2, 2 + r2}, 1e-14},
        {{3, 1, 2}, {0, 0, 0}, {1, 2, 3}, 0.0},
        {T5_D, T5_E, T5_W, 1e-13},
    };
    for (const auto& c : cases) {
        const int n = static_cast<int>(c.d.size());
        Vec d = c.d, e = c.e, z = identity(n);
        int ierr = -7;
        TQL2(n, d, e, z, ierr);
        EXPECT_EQ(ierr, 0);
        for (int i = 0; i < n; ++i) EXPECT_NEAR(d[i], c.want[i], c.tol) << "TQL2 " << n << " " << i;
        EXPECT_LE(residual(c.d, c.e, d, z, n), 1e-13);

        Vec d2 = c.d, e2 = squares(c.e);
        ierr = -7;
        TQLRAT(n, d2, e2, ierr);
        EXPECT_EQ(ierr, 0);
        for (int i = 0; i < n; ++i) EXPECT_NEAR(d2[i], c.want[i], c.tol) << "TQLRAT " << n << " " << i;
    }
}

TEST(EigenTridiag, Tql2VectorsAndTheirSigns) {
    Vec d{1, 1}, e{0, 1}, z = identity(2);
    int ierr = 1;
    TQL2(2, d, e, z, ierr);
    const double h = std::sqrt(0.5);
    EXPECT_NEAR(z[0], h, 1e-14);
    EXPECT_NEAR(z[1], -h, 1e-14);
    EXPECT_NEAR(z[2], h, 1e-14);
    EXPECT_NEAR(z[3], h, 1e-14);

    // No coupling: only the ordering, which carries the columns e2, e3, e1.
    Vec d3{3, 1, 2}, e3{0, 0, 0}, z3 = identity(3);
    TQL2(3, d3, e3, z3, ierr);
    EXPECT_EQ(d3, (Vec{1, 2, 3}));
    EXPECT_EQ(z3, (Vec{0, 1, 0, 0, 0, 1, 1, 0, 0}));

    // The vector of the smallest eigenvalue of T5.
    Vec d5 = T5_D, e5 = T5_E, z5 = identity(5);
    TQL2(5, d5, e5, z5, ierr);
    const Vec want{0.18856921545954, -0.83549733339174, 0.5033966297054, -0.11203611205107,
                   0.020630067231768};
    const double sign = z5[0] > 0 ? 1.0 : -1.0;
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(sign * z5[i], want[i], 1e-12);
}

TEST(EigenTridiag, Tql2MultipliesAGivenTransformation) {
    // Z = a rotation R: the result is R times the tridiagonal matrix's own vectors.
    const double c = 0.6, s = 0.8;
    Vec d{1, 1}, e{0, 1}, z{c, s, -s, c};
    int ierr = 1;
    TQL2(2, d, e, z, ierr);
    const double h = std::sqrt(0.5);
    // Column 1 is Z (h, -h), not the vector (h, -h) itself.
    EXPECT_NEAR(z[0], (c + s) * h, 1e-14);
    EXPECT_NEAR(z[1], (s - c) * h, 1e-14);
}

TEST(EigenTridiag, TrivialAndOutOfContractCalls) {
    // n = 1 changes nothing; E(1) and E2(1) are never read.
    Vec d{7}, e{9}, z{3};
    int ierr = 5;
    TQL2(1, d, e, z, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(d, Vec{7});
    EXPECT_EQ(e, Vec{9});
    EXPECT_EQ(z, Vec{3});
    ierr = 5;
    TQLRAT(1, d, e, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(d, Vec{7});

    Vec da = T5_D, ea = T5_E, db = T5_D, eb = T5_E, za = identity(5), zb = identity(5);
    eb[0] = 1e30;
    TQL2(5, da, ea, za, ierr);
    TQL2(5, db, eb, zb, ierr);
    EXPECT_EQ(da, db);
    EXPECT_EQ(za, zb);
    Vec fa = T5_D, ga = squares(T5_E), fb = T5_D, gb = squares(T5_E);
    gb[0] = NaN;
    TQLRAT(5, fa, ga, ierr);
    TQLRAT(5, fb, gb, ierr);
    EXPECT_EQ(fa, fb);

    // n < 1: IERR = 0, nothing else; short spans: nothing at all.
    Vec d0{1, 2}, e0{0, 1}, z0 = identity(2);
    ierr = 5;
    TQL2(0, d0, e0, z0, ierr);
    EXPECT_EQ(ierr, 0);
    ierr = 5;
    TQLRAT(-1, d0, e0, ierr);
    EXPECT_EQ(ierr, 0);
    ierr = 5;
    TQL2(2, d0, e0, std::span<double>(z0).first(3), ierr);
    TQLRAT(3, d0, e0, ierr);
    EXPECT_EQ(ierr, 5);
    EXPECT_EQ(d0, (Vec{1, 2}));
    EXPECT_EQ(e0, (Vec{0, 1}));
}

TEST(EigenTridiag, EqualEigenvaluesKeepTheirOrder) {
    // Two equal smallest values with no coupling: the sort takes the lower index first, so
    // the columns come out as e2, e3, e1 (taking the higher one would give e3, e2, e1).
    Vec d{3, 2, 2}, e{0, 0, 0}, z = identity(3);
    int ierr = 1;
    TQL2(3, d, e, z, ierr);
    EXPECT_EQ(d, (Vec{2, 2, 3}));
    EXPECT_EQ(z, (Vec{0, 1, 0, 0, 0, 1, 1, 0, 0}));
}

TEST(EigenTridiag, RandomMatricesAgreeOverAllThreeRoutes) {
    Deviates dev(20261228);
    for (int n : {2, 7, 60}) {
        Vec d(n), e(n);
        for (int i = 0; i < n; ++i) {
            d[i] = 3.0 * dev();
            e[i] = dev();
        }
        e[0] = 0.0;
        if (n > 10) e[n / 2] = 0.0;  // a split in the middle

        Vec d1 = d, e1 = e, z = identity(n);
        int ierr = 1;
        TQL2(n, d1, e1, z, ierr);
        ASSERT_EQ(ierr, 0);
        Vec d2 = d, e2 = squares(e);
        TQLRAT(n, d2, e2, ierr);
        ASSERT_EQ(ierr, 0);
        Vec e2b = squares(e), w(n);
        std::vector<int> isub(n);
        double tol = 0.0;
        int m = 0;
        TRIDIAG_BISECTION(n, tol, d, e, e2b, -1e3, 1e3, n, m, w, isub, ierr);
        ASSERT_EQ(ierr, 0);
        ASSERT_EQ(m, n);

        const double scale = std::max(std::fabs(d1.front()), std::fabs(d1.back()));
        for (int i = 0; i < n; ++i) {
            EXPECT_NEAR(d1[i], d2[i], 1e-13 * scale) << n << " " << i;
            EXPECT_NEAR(d1[i], w[i], 1e-13 * scale) << n << " " << i;
            if (i > 0) {
                EXPECT_LE(d2[i - 1], d2[i]);
            }
        }
        EXPECT_LE(residual(d, e, d1, z, n), 1e-13 * scale);
        double off = 0.0;
        for (int a = 0; a < n; ++a)
            for (int b = 0; b < n; ++b) {
                double s = 0.0;
                for (int k = 0; k < n; ++k) s += z[a * n + k] * z[b * n + k];
                off = std::max(off, std::fabs(s - (a == b ? 1.0 : 0.0)));
            }
        EXPECT_LE(off, 1e-13);
    }
}

TEST(EigenTridiag, BisectionIntervalsAndSubmatrices) {
    int m = -9, ierr = -9;
    std::vector<int> isub(5, -1);
    Vec w(5, -1.0);

    // One value of T5 in [2, 4.5); a zero TOL comes back as minus the default of the
    // submatrix, whose Gerschgorin bounds are -2 and 6.
    {
        Vec e2 = squares(T5_E);
        double tol = 0.0;
        TRIDIAG_BISECTION(5, tol, T5_D, T5_E, e2, 2.0, 4.5, 5, m, w, isub, ierr);
        EXPECT_EQ(ierr, 0);
        ASSERT_EQ(m, 1);
        EXPECT_NEAR(w[0], 3.7263853187283, 1e-13);
        EXPECT_EQ(isub[0], 1);
        EXPECT_EQ(tol, -0x1p-52 * 6.0);
        EXPECT_EQ(w[1], -1.0);  // nothing beyond M is written
        EXPECT_EQ(e2[0], 0.0);
    }
    // All of T5; a positive TOL is kept.
    {
        Vec e2 = squares(T5_E);
        double tol = 1e-15;
        TRIDIAG_BISECTION(5, tol, T5_D, T5_E, e2, -10.0, 10.0, 5, m, w, isub, ierr);
        ASSERT_EQ(m, 5);
        for (int i = 0; i < 5; ++i) EXPECT_NEAR(w[i], T5_W[i], 1e-13);
        EXPECT_EQ(tol, 1e-15);
    }
    // Too many for MMAX: IERR = 3n + 1, M the count, W, ISUB and TOL untouched.
    {
        Vec e2 = squares(T5_E);
        double tol = 0.0;
        Vec w0(5, -1.0);
        std::vector<int> i0(5, -1);
        TRIDIAG_BISECTION(5, tol, T5_D, T5_E, e2, -10.0, 10.0, 0, m, w0, i0, ierr);
        EXPECT_EQ(ierr, 16);
        EXPECT_EQ(m, 5);
        EXPECT_EQ(tol, 0.0);
        EXPECT_EQ(w0, Vec(5, -1.0));
        EXPECT_EQ(i0, std::vector<int>(5, -1));
        // MMAX = 0 with no arrays at all is a valid call too.
        TRIDIAG_BISECTION(5, tol, T5_D, T5_E, e2, -10.0, 10.0, 0, m, {}, {}, ierr);
        EXPECT_EQ(ierr, 16);
    }
    // T5 split by E(3) = 0: values ascending, each tagged with its submatrix.
    {
        Vec e = T5_E;
        e[2] = 0.0;
        Vec e2 = squares(e);
        double tol = 0.0;
        TRIDIAG_BISECTION(5, tol, T5_D, e, e2, -1e3, 1e3, 5, m, w, isub, ierr);
        ASSERT_EQ(m, 5);
        const Vec want{0.69722436226801, 1.5397916227434, 3.1480970571296, 4.302775637732,
                       5.312111320127};
        for (int i = 0; i < 5; ++i) EXPECT_NEAR(w[i], want[i], 1e-13);
        EXPECT_EQ(isub, (std::vector<int>{1, 2, 2, 1, 2}));
    }
}

TEST(EigenTridiag, BisectionOnDiagonalAndSplitMatrices) {
    struct Case {
        const char* what;
        Vec d, e, e2;
        double xlow, xhigh;
        int m;
        Vec w;
        std::vector<int> isub;
    };
    const Case cases[] = {
        {"XLOW counts, XHIGH does not", {1, 2, 3}, {0, 0, 0}, {0, 0, 0}, 2, 3, 1, {2}, {2}},
        {"equal values: the upper submatrix first", {3, 1, 3}, {0, 0, 0}, {0, 0, 0}, 0, 5, 3,
         {1, 3, 3}, {2, 1, 3}},
        {"a caller's zero E2 splits", {1, 2}, {0, 1}, {0, 0}, 0, 5, 2, {1, 2}, {1, 2}},
        {"a negligible E splits", {1, 2}, {0, 1e-17}, {0, 1}, 0, 5, 2, {1, 2}, {1, 2}},
        {"one row", {4}, {0}, {7}, 4, 5, 1, {4}, {1}},
        {"one row outside", {4}, {0}, {7}, 0, 4, 0, {}, {}},
        {"empty interval", {1, 2, 3}, {0, 0, 0}, {0, 0, 0}, 2, 2, 0, {}, {}},
    };
    for (const auto& c : cases) {
        const int n = static_cast<int>(c.d.size());
        Vec e2 = c.e2, w(n, -1.0);
        std::vector<int> isub(n, -1);
        double tol = 0.0;
        int m = -9, ierr = -9;
        TRIDIAG_BISECTION(n, tol, c.d, c.e, e2, c.xlow, c.xhigh, n, m, w, isub, ierr);
        EXPECT_EQ(ierr, 0) << c.what;
        ASSERT_EQ(m, c.m) << c.what;
        for (int i = 0; i < m; ++i) {
            EXPECT_EQ(w[i], c.w[i]) << c.what;
            EXPECT_EQ(isub[i], c.isub[i]) << c.what;
        }
        EXPECT_EQ(e2[0], 0.0) << c.what;
    }

    // XLOW > XHIGH: a negative count, every submatrix visited (TOL reset for each, the last
    // one being row 3), nothing stored.
    Vec d{1, 2, 3}, e{0, 0, 0}, e2{0, 0, 0}, w(3, -1.0);
    std::vector<int> isub(3, -1);
    double tol = 0.0;
    int m = 0, ierr = -9;
    TRIDIAG_BISECTION(3, tol, d, e, e2, 3.0, 1.0, 3, m, w, isub, ierr);
    EXPECT_EQ(m, -2);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(tol, -0x1p-52 * 3.0);
    EXPECT_EQ(w, Vec(3, -1.0));

    // n = 0: M = 0, IERR = 0; a short W: nothing written.
    m = ierr = -9;
    TRIDIAG_BISECTION(0, tol, {}, {}, {}, 0.0, 1.0, 0, m, {}, {}, ierr);
    EXPECT_EQ(m, 0);
    EXPECT_EQ(ierr, 0);
    m = ierr = -9;
    TRIDIAG_BISECTION(3, tol, d, e, e2, 0.0, 9.0, 3, m, std::span<double>(w).first(2), isub, ierr);
    EXPECT_EQ(m, -9);
    EXPECT_EQ(ierr, -9);
}

TEST(EigenTridiag, NonFiniteInputEnds) {
    const int n = 5;
    // A NaN coupling below a split: the rational iteration finds the two values of the top
    // block, then runs out of iterations on the third and says so.
    {
        Vec d = T5_D, e2 = squares(T5_E);
        e2[2] = 0.0;
        e2[4] = NaN;
        int ierr = 0;
        TQLRAT(n, d, e2, ierr);
        EXPECT_EQ(ierr, 3);
        EXPECT_NEAR(d[0], (5 - std::sqrt(13.0)) / 2, 1e-14);
        EXPECT_NEAR(d[1], (5 + std::sqrt(13.0)) / 2, 1e-14);
    }
    // The implicit iteration takes a NaN as converged: IERR 0 and NaN values.
    {
        Vec d = T5_D, e = T5_E, z = identity(n);
        e[2] = NaN;
        int ierr = 7;
        TQL2(n, d, e, z, ierr);
        EXPECT_EQ(ierr, 0);
        EXPECT_TRUE(std::any_of(d.begin(), d.end(), [](double x) { return std::isnan(x); }));
    }
    // A NaN diagonal makes tst1 NaN: the search stops at n and the call ends.
    {
        Vec d = T5_D, e = T5_E, z = identity(n);
        d[0] = NaN;
        int ierr = 7;
        TQL2(n, d, e, z, ierr);
        EXPECT_GE(ierr, 0);
        Vec d2 = T5_D, e2 = squares(T5_E);
        d2[0] = NaN;
        TQLRAT(n, d2, e2, ierr);
        EXPECT_GE(ierr, 0);
    }
    // Bisection refuses NaN and infinite elements and a NaN end, with nothing written but M,
    // IERR and the error state; a NaN diagonal once gave M = 1, W = 1 and IERR = 0.
    const double inf = std::numeric_limits<double>::infinity();
    const std::string refused =
        " TRIDIAG_BISECTION - Fatal error!: D, E or E2 not finite, or an end of the interval NaN";
    struct Bad {
        const char* what;
        int index;  // into D, E, E2 or the interval (0 low, 1 high)
        char where;
        double value;
    };
    for (const Bad& b : {Bad{"NaN diagonal", 1, 'd', NaN}, Bad{"infinite diagonal", 4, 'd', inf},
                         Bad{"NaN coupling", 3, 'e', NaN}, Bad{"infinite square", 1, '2', inf},
                         Bad{"NaN low end", 0, 'x', NaN}, Bad{"NaN high end", 1, 'x', NaN}}) {
        SCOPED_TRACE(b.what);
        Vec d = T5_D, e = T5_E, e2 = squares(T5_E), ends{-10.0, 10.0};
        (b.where == 'd' ? d : b.where == 'e' ? e : b.where == '2' ? e2 : ends)[b.index] = b.value;
        if (b.where == 'e') e2[b.index] = b.value;
        const Vec e2_in = e2;
        Vec w(n, 8.0);
        std::vector<int> isub(n, 8);
        double tol = 0.0;
        int m = -9, ierr = 0;
        Eigen_Error = false;
        TRIDIAG_BISECTION(n, tol, d, e, e2, ends[0], ends[1], n, m, w, isub, ierr);
        EXPECT_EQ(m, 0);
        EXPECT_EQ(ierr, 3 * n + 1);
        EXPECT_TRUE(Eigen_Error);
        EXPECT_EQ(Eigen_Error_Message, refused + std::string(150 - refused.size(), ' '));
        EXPECT_EQ(w, Vec(n, 8.0));
        EXPECT_EQ(isub, std::vector<int>(n, 8));
        EXPECT_EQ(tol, 0.0);
        EXPECT_EQ(std::memcmp(e2.data(), e2_in.data(), n * sizeof(double)), 0);
    }
    // Finite elements whose eigenvalues overflow the precision test of the bisection (here an
    // E2 that is not the square of E, the only way a coupling this large escapes the split):
    // it once stopped at once with the midpoint as the values and IERR = 0.
    {
        const Vec d{8e307, 8e307}, e{0.0, 1e300};
        Vec e2{0.0, 1.0}, w(2, 8.0);
        std::vector<int> isub(2);
        double tol = 0.0;
        int m = 0, ierr = 0;
        Eigen_Error = false;
        TRIDIAG_BISECTION(2, tol, d, e, e2, 0.0, inf, 2, m, w, isub, ierr);
        EXPECT_EQ(m, 2);
        EXPECT_EQ(ierr, 7);
        EXPECT_TRUE(Eigen_Error);
        EXPECT_EQ(Eigen_Error_Message.substr(0, 62),
                  " TRIDIAG_BISECTION - Fatal error!: Overflow in the bisection  ");
    }
    {
        Vec e2 = squares(T5_E), w(n);
        std::vector<int> isub(n);
        double tol = 0.0;
        int m = 0, ierr = 0;
        TRIDIAG_BISECTION(n, tol, T5_D, T5_E, e2, -inf, inf, n, m, w, isub, ierr);
        EXPECT_EQ(m, n);
    }
}

}  // namespace
