// Symmetric band matrices: reduction to tridiagonal form, the band QR series and band
// inverse iteration, checked on a worked fixture and against each other.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "zanf/Eigen_Tools.h"

using namespace Eigen_Tools;

namespace {

using Vec = std::vector<double>;
const double NaN = std::numeric_limits<double>::quiet_NaN();

struct Deviates {
    std::mt19937_64 engine;
    explicit Deviates(std::uint64_t seed) : engine(seed) {}
    double operator()() { return static_cast<double>(engine() >> 11) * 0x1p-52 - 1.0; }
};

// Lower band storage, n rows by mb columns: element (i, j), j <= i, at A(i, mb - i + j).
struct Band {
    int n, mb;
    Vec a;
    double& at(int i, int j) { return a[(i - 1) + static_cast<std::size_t>(mb - i + j - 1) * n]; }
    double get(int i, int j) const {
        if (j > i) std::swap(i, j);
        if (i - j >= mb) return 0.0;
        return a[(i - 1) + static_cast<std::size_t>(mb - i + j - 1) * n];
    }
};

// B8: diagonal 1..8, first off-diagonals 1, second 0.5; the places outside the matrix hold
// NaN, which must never be read.
Band b8() {
    Band b{8, 3, Vec(24, NaN)};
    for (int i = 1; i <= 8; ++i) {
        b.at(i, i) = i;
        if (i >= 2) b.at(i, i - 1) = 1.0;
        if (i >= 3) b.at(i, i - 2) = 0.5;
    }
    return b;
}
const Vec B8_W{0.36006665002517, 1.6112782427032, 2.8468367443889, 3.9477676527224,
               4.9949161240114, 6.0065918659935, 7.1652900164956, 9.0672527036599};

Band random_band(int n, int mb, std::uint64_t seed) {
    Deviates dev(seed);
    Band b{n, mb, Vec(static_cast<std::size_t>(n) * mb, 0.0)};
    for (int i = 1; i <= n; ++i)
        for (int j = std::max(1, i - mb + 1); j <= i; ++j) b.at(i, j) = (i == j ? 4.0 : 1.0) * dev();
    return b;
}

// Largest |M z_j - w_j z_j| over the columns of z (n by count).
double residual(const Band& b, const Vec& w, const Vec& z, int count) {
    const int n = b.n;
    double worst = 0.0;
    for (int c = 0; c < count; ++c) {
        const double* v = &z[static_cast<std::size_t>(c) * n];
        for (int i = 1; i <= n; ++i) {
            double t = 0.0;
            for (int j = std::max(1, i - b.mb + 1); j <= std::min(n, i + b.mb - 1); ++j)
                t += b.get(i, j) * v[j - 1];
            worst = std::max(worst, std::fabs(t - w[c] * v[i - 1]));
        }
    }
    return worst;
}

double orthogonality(const Vec& z, int n, int count) {
    double worst = 0.0;
    for (int a = 0; a < count; ++a)
        for (int c = 0; c < count; ++c) {
            double s = 0.0;
            for (int k = 0; k < n; ++k) s += z[a * n + k] * z[c * n + k];
            worst = std::max(worst, std::fabs(s - (a == c ? 1.0 : 0.0)));
        }
    return worst;
}

// Eigenvalues by reduction and TQL2, with the vectors in z.
Vec reduce_and_solve(Band b, Vec& z) {
    const int n = b.n;
    Vec d(n), e(n), e2(n);
    z.assign(static_cast<std::size_t>(n) * n, 0.0);
    BAND_TRIDIAG(n, b.mb, b.a, d, e, e2, 1, z);
    int ierr = 1;
    TQL2(n, d, e, z, ierr);
    EXPECT_EQ(ierr, 0);
    return d;
}

// Eigenvalues by the BAND_QR series n, n-1, ..., 1, sorted.
Vec qr_series(Band b) {
    Vec w;
    double t = 0.0, r = 0.0;
    for (int k = b.n; k >= 1; --k) {
        int ierr = -1;
        BAND_QR(b.n, k, b.mb, b.a, t, r, ierr);
        EXPECT_EQ(ierr, 0) << k;
        w.push_back(t);
    }
    std::sort(w.begin(), w.end());
    return w;
}

TEST(EigenBand, ReductionOfB8ThenTql2) {
    const Band b = b8();
    Vec z;
    const Vec d = reduce_and_solve(b, z);
    for (int i = 0; i < 8; ++i) EXPECT_NEAR(d[i], B8_W[i], 1e-13) << i;
    EXPECT_LE(residual(b, d, z, 8), 1e-13);
    EXPECT_LE(orthogonality(z, 8, 8), 1e-14);

    // Without Z, and with E2 the same array as E: the same tridiagonal matrix, E(1) = 0.
    Band b1 = b8(), b2 = b8();
    Vec d1(8), e1(8), e21(8), d2(8), e2(8);
    BAND_TRIDIAG(8, 3, b1.a, d1, e1, e21, 2, {});
    BAND_TRIDIAG(8, 3, b2.a, d2, e2, e2, 0, {});
    EXPECT_EQ(d1, d2);
    EXPECT_EQ(e1, e2);
    EXPECT_EQ(e1[0], 0.0);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(e21[i], e1[i] * e1[i]);
}

TEST(EigenBand, NarrowBandsAreCopied) {
    struct Case {
        int n, mb;
    };
    for (const Case c : {Case{5, 1}, Case{5, 2}, Case{1, 2}, Case{1, 4}, Case{2, 3}}) {
        Band b = random_band(c.n, c.mb, 7);
        const Vec before = b.a;
        Vec d(c.n, -1), e(c.n, -1), e2(c.n, -1), z(static_cast<std::size_t>(c.n) * c.n, 5.0);
        BAND_TRIDIAG(c.n, c.mb, b.a, d, e, e2, -1, z);
        if (c.mb <= 2) {
            EXPECT_EQ(b.a, before);
        }
        for (int i = 1; i <= c.n; ++i) {
            EXPECT_EQ(d[i - 1], b.get(i, i)) << c.n << " " << c.mb;
            const double sub = (i > 1) ? b.get(i, i - 1) : 0.0;
            EXPECT_EQ(e[i - 1], sub);
            EXPECT_EQ(e2[i - 1], sub * sub);
        }
        Vec id(static_cast<std::size_t>(c.n) * c.n, 0.0);
        for (int i = 0; i < c.n; ++i) id[i * c.n + i] = 1.0;
        EXPECT_EQ(z, id);
    }

    // Nothing beyond the first sub-diagonal: every annihilation stops at once.
    Band b = b8();
    for (int i = 3; i <= 8; ++i) b.at(i, i - 2) = 0.0;
    Vec d(8), e(8), e2(8), z(64);
    BAND_TRIDIAG(8, 3, b.a, d, e, e2, 1, z);
    for (int i = 1; i <= 8; ++i) {
        EXPECT_EQ(d[i - 1], i);
        EXPECT_EQ(e[i - 1], i > 1 ? 1.0 : 0.0);
        for (int k = 1; k <= 8; ++k) EXPECT_EQ(z[(k - 1) * 8 + i - 1], i == k ? 1.0 : 0.0);
    }
}

TEST(EigenBand, QrSeriesOnB8) {
    const Vec w = qr_series(b8());
    ASSERT_EQ(w.size(), 8u);
    for (int i = 0; i < 8; ++i) EXPECT_NEAR(w[i], B8_W[i], 1e-13) << i;
}

TEST(EigenBand, QrSingleDiagonalAndWideBand) {
    // MB = 1, or n = 1: no sweep, T takes the diagonal entry, which is cleared; R unchanged.
    Vec a{2.0, 5.0};
    double t = 1.0, r = 3.0;
    int ierr = -1;
    BAND_QR(2, 2, 1, a, t, r, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(t, 6.0);
    EXPECT_EQ(r, 3.0);
    EXPECT_EQ(a, (Vec{-3.0, 0.0}));

    // MB > n: the leading columns are never touched, and the values are those of the
    // narrower band.
    Band wide{3, 5, Vec(15, NaN)};
    Band narrow{3, 3, Vec(9, NaN)};
    for (Band* b : {&wide, &narrow})
        for (int i = 1; i <= 3; ++i)
            for (int j = 1; j <= i; ++j) b->at(i, j) = (i == j) ? 2.0 * i : 1.0;
    const Vec ww = qr_series(wide), wn = qr_series(narrow);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(ww[i], wn[i], 1e-14);
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(std::isnan(wide.a[i]));
}

TEST(EigenBand, InverseIterationOnB8) {
    const Band b = b8();
    // MODE 0: W ascending.
    Vec z0(64, 9.0);
    int ierr = 5;
    BAND_VECTORS(8, 3, b.a, 0.0, 8, B8_W, z0, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_LE(residual(b, B8_W, z0, 8), 1e-12);
    EXPECT_LE(orthogonality(z0, 8, 8), 1e-12);

    // MODE 2: W descending gives the same vectors up to sign.
    Vec wd(B8_W.rbegin(), B8_W.rend()), z2(64);
    BAND_VECTORS(8, 3, b.a, 2.0, 8, wd, z2, ierr);
    EXPECT_EQ(ierr, 0);
    for (int c = 0; c < 8; ++c) {
        const double* u = &z0[c * 8];
        const double* v = &z2[(7 - c) * 8];
        const double sign = (u[0] * v[0] >= 0) ? 1.0 : -1.0;
        for (int i = 0; i < 8; ++i) EXPECT_NEAR(u[i], sign * v[i], 1e-10) << c;
    }

    // MODE 1: shifted systems in symmetric storage.
    const Vec shifts{0.5, 3.3, -2.0};
    Vec rhs(24);
    for (int i = 0; i < 24; ++i) rhs[i] = std::sin(1.0 + i);
    Vec x = rhs;
    BAND_VECTORS(8, 3, b.a, 1.0, 3, shifts, x, ierr);
    EXPECT_EQ(ierr, 0);
    for (int c = 0; c < 3; ++c)
        for (int i = 1; i <= 8; ++i) {
            double t = -shifts[c] * x[c * 8 + i - 1];
            for (int j = std::max(1, i - 2); j <= std::min(8, i + 2); ++j) t += b.get(i, j) * x[c * 8 + j - 1];
            EXPECT_NEAR(t, rhs[c * 8 + i - 1], 1e-12);
        }
}

TEST(EigenBand, InverseIterationSolvesNonsymmetricSystems) {
    // Columns 1..3 the lower band of B8, columns 4 and 5 super-diagonals 1 and 2 (different
    // from the lower ones); the last k rows of column 3 + k are never read.
    const Band low = b8();
    Vec a(40, NaN);
    for (int i = 0; i < 24; ++i) a[i] = low.a[i];
    auto upper = [](int i, int j) { return j - i == 1 ? 2.0 + 0.1 * i : -0.25 * i; };
    for (int i = 1; i <= 7; ++i) a[(i - 1) + 3 * 8] = upper(i, i + 1);
    for (int i = 1; i <= 6; ++i) a[(i - 1) + 4 * 8] = upper(i, i + 2);
    auto element = [&](int i, int j) {
        if (j > i) return j - i <= 2 ? upper(i, j) : 0.0;
        return low.get(i, j);
    };
    const Vec shifts{0.25, 4.0};
    Vec rhs(16);
    for (int i = 0; i < 16; ++i) rhs[i] = std::cos(0.5 * i);
    Vec x = rhs;
    int ierr = 5;
    BAND_VECTORS(8, 5, a, -1.0, 2, shifts, x, ierr);
    EXPECT_EQ(ierr, 0);
    for (int c = 0; c < 2; ++c)
        for (int i = 1; i <= 8; ++i) {
            double t = -shifts[c] * x[c * 8 + i - 1];
            for (int j = 1; j <= 8; ++j) t += element(i, j) * x[c * 8 + j - 1];
            EXPECT_NEAR(t, rhs[c * 8 + i - 1], 1e-12) << c << " " << i;
        }
    // MBW even cannot be nonsymmetric storage: refused.
    x = rhs;
    ierr = 5;
    BAND_VECTORS(8, 4, a, -1.0, 2, shifts, x, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(x, rhs);
}

TEST(EigenBand, InverseIterationEdgeCases) {
    // A triple eigenvalue (the identity): the shifts are pulled apart by F and the vectors
    // orthogonalised within the group.
    {
        Band id{3, 2, Vec(6, 0.0)};
        for (int i = 1; i <= 3; ++i) id.at(i, i) = 1.0;
        const Vec w{1, 1, 1};
        Vec z(9);
        int ierr = 5;
        BAND_VECTORS(3, 2, id.a, 0.0, 3, w, z, ierr);
        EXPECT_EQ(ierr, 0);
        EXPECT_LE(orthogonality(z, 3, 3), 1e-12);
    }
    // mb = 1: X(i) / (A(i) - x), the pivot floored; n = 1 gives +-1.
    {
        const Vec a{2.0, 5.0};
        const Vec w{5.0};
        Vec z(2);
        int ierr = 5;
        BAND_VECTORS(2, 1, a, 0.0, 1, w, z, ierr);
        EXPECT_EQ(ierr, 0);
        EXPECT_NEAR(std::fabs(z[1]), 1.0, 1e-15);
        EXPECT_NEAR(z[0], 0.0, 1e-15);
        // n = 1 at the eigenvalue: S over the floored pivot F, scaled to unit length.
        Vec z1(1);
        const Vec w1{2.0};
        BAND_VECTORS(1, 1, a, 0.0, 1, w1, z1, ierr);
        EXPECT_EQ(ierr, 0);
        EXPECT_NEAR(std::fabs(z1[0]), 1.0, 1e-15);
        // Away from it the solve stays below the growth level and cannot restart.
        const Vec w2{5.0};
        z1[0] = 7.0;
        BAND_VECTORS(1, 1, a, 0.0, 1, w2, z1, ierr);
        EXPECT_EQ(ierr, -1);
        EXPECT_EQ(z1[0], 0.0);
    }
    // A singular system in solve mode: IERR = -r, a finite solution all the same.
    {
        const Vec a{0.0, 1.0, 1.0, 1.0};  // [[1, 1], [1, 1]] in symmetric storage, mb = 2
        const Vec w{0.0, 3.0};
        Vec z{1.0, 1.0, 1.0, 1.0};
        int ierr = 5;
        BAND_VECTORS(2, 2, a, 1.0, 2, w, z, ierr);
        EXPECT_EQ(ierr, -1);
        for (double v : z) EXPECT_TRUE(std::isfinite(v));
        EXPECT_NEAR(z[2], -1.0, 1e-15);  // the second system is regular: x = (-1, -1)
    }
    // M = 0 or M < 0: IERR = 0, nothing else; a short Z: nothing at all.
    {
        const Band b = b8();
        Vec z(16, 3.0);
        int ierr = 5;
        BAND_VECTORS(8, 3, b.a, 0.0, 0, B8_W, z, ierr);
        EXPECT_EQ(ierr, 0);
        ierr = 5;
        BAND_VECTORS(8, 3, b.a, 0.0, -2, B8_W, z, ierr);
        EXPECT_EQ(ierr, 0);
        ierr = 5;
        BAND_VECTORS(8, 3, b.a, 0.0, 3, B8_W, z, ierr);
        EXPECT_EQ(ierr, 5);
        EXPECT_EQ(z, Vec(16, 3.0));
    }
}

TEST(EigenBand, RandomBandThreeRoutesAgree) {
    // n = 200, MB = 6: the reduction's rescale check runs after columns 64 and 128.
    const Band b = random_band(200, 6, 44);
    Vec z;
    const Vec d = reduce_and_solve(b, z);
    const double big = std::max(std::fabs(d.front()), std::fabs(d.back()));
    EXPECT_LE(residual(b, d, z, 200), 1e-12 * big);
    EXPECT_LE(orthogonality(z, 200, 200), 1e-12);

    const Vec w = qr_series(b);
    ASSERT_EQ(w.size(), 200u);
    for (int i = 0; i < 200; ++i) EXPECT_NEAR(w[i], d[i], 1e-12 * big) << i;

    Vec zv(200 * 200);
    int ierr = 5;
    BAND_VECTORS(200, 6, b.a, 0.0, 200, d, zv, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_LE(residual(b, d, zv, 200), 1e-12 * big);
}

TEST(EigenBand, NonFiniteInputEnds) {
    // BAND_QR with a NaN in the last row: IERR = n after its 30 sweeps, the row kept.
    {
        Band b = b8();
        b.at(8, 7) = NaN;
        double t = 0.0, r = 0.0;
        int ierr = 0;
        BAND_QR(8, 8, 3, b.a, t, r, ierr);
        EXPECT_EQ(ierr, 8);
        // Not cleared (NaN compares unequal to 0 as well).
        EXPECT_TRUE(b.at(8, 6) != 0.0 || b.at(8, 7) != 0.0 || b.at(8, 8) != 0.0);
    }
    // The reduction and the inverse iteration come back with NaN results.
    {
        Band b = b8();
        b.at(5, 4) = NaN;
        Vec d(8), e(8), e2(8), z(64);
        Band copy = b;
        BAND_TRIDIAG(8, 3, copy.a, d, e, e2, 1, z);
        EXPECT_TRUE(std::any_of(d.begin(), d.end(), [](double x) { return std::isnan(x); }));
        Vec zv(64);
        int ierr = 0;
        BAND_VECTORS(8, 3, b.a, 0.0, 8, B8_W, zv, ierr);
        EXPECT_LT(ierr, 0);
        Vec w{NaN};
        Vec zw(8);
        BAND_VECTORS(8, 3, b8().a, 0.0, 1, w, zw, ierr);
        EXPECT_EQ(ierr, -1);
    }
}

TEST(EigenBand, OutOfContractCallsWriteNothing) {
    Band b = b8();
    const Vec before = b.a;
    Vec d(8, 4.0), e(8, 4.0), e2(8, 4.0);
    BAND_TRIDIAG(0, 3, b.a, d, e, e2, 0, {});
    BAND_TRIDIAG(8, 0, b.a, d, e, e2, 0, {});
    BAND_TRIDIAG(8, 3, b.a, d, e, e2, 1, {});  // Z asked for but missing
    BAND_TRIDIAG(9, 3, b.a, d, e, e2, 0, {});
    EXPECT_EQ(d, Vec(8, 4.0));
    double t = 1.5, r = 2.5;
    int ierr = 7;
    BAND_QR(7, 8, 3, b.a, t, r, ierr);  // n > NROW
    EXPECT_EQ(ierr, 0);
    ierr = 7;
    BAND_QR(8, 8, 4, b.a, t, r, ierr);  // A too short for MB
    EXPECT_EQ(ierr, 7);
    EXPECT_EQ(t, 1.5);
    EXPECT_EQ(r, 2.5);
    for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(std::bit_cast<std::uint64_t>(b.a[i]), std::bit_cast<std::uint64_t>(before[i]));
}

}  // namespace
