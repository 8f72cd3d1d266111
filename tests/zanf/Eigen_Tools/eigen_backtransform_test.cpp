// Eigenvector back-transformations through the real balancing, the symmetrisation of a
// nonsymmetric tridiagonal matrix and the complex elementary reduction.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "zanf/Eigen_Tools.h"

using namespace Eigen_Tools;

namespace {

using Vec = std::vector<double>;

TEST(BalanceBack, RowsBelowLowAreUndoneFromLowDown) {
    // Rows (r1, r2, r3) become (r3, r1, r2): i = 2 first, then i = 1.
    Vec z{1, 2, 3, 10, 20, 30};
    BALANCE_BACK(3, 3, 3, Vec{2, 3, 3}, 2, z);
    EXPECT_EQ(z, (Vec{3, 1, 2, 30, 10, 20}));
}

TEST(NonsymTridiagBack, Factors) {
    // T by columns: sub-diagonal, diagonal, super-diagonal.
    const Vec t{0, 4, 9, 0, 0, 0, 1, 4, 0};
    const Vec z0{1, 1, 1, 2, 2, 2};
    struct Case {
        const char* name;
        Vec t, e;
        int m;
        Vec e_after, z_after;
        int ierr;
    };
    const std::vector<Case> cases = {
        {"scaled rows", t, {5, 2, 6}, 2, {1, 2, 3}, {1, 2, 3, 2, 4, 6}, 0},
        {"zero against a nonzero factor", {0, 1, 9, 0, 0, 0, 1, 4, 0}, {5, 0, 6}, 2, {1, 0, 6}, z0, 8},
        {"split restarts the chain", {0, 0, 9, 0, 0, 0, 0, 4, 0}, {5, 0, 6}, 2, {1, 1, 1.5}, {1, 1, 1.5, 2, 2, 3}, 0},
        {"no vectors", t, {5, 0, 6}, 0, {5, 0, 6}, z0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Vec e = c.e, z = z0;
        int ierr = -1;
        NONSYM_TRIDIAG_BACK(3, c.t, e, c.m, z, ierr);
        EXPECT_EQ(ierr, c.ierr);
        EXPECT_EQ(e, c.e_after);
        EXPECT_EQ(z, c.z_after);
    }
}

TEST(NonsymTridiagBack, RoundTripThroughTheSymmetricMatrix) {
    // Diagonal (2, 1, 3, -1), sub-diagonal (4, 1, 2), super-diagonal (1, 2, 0.5).
    const int n = 4;
    const Vec t{0, 4, 1, 2, 2, 1, 3, -1, 1, 2, 0.5, 0};
    Vec d(n), e(n), e2(n);
    int ierr = -1;
    FIGI(n, t, d, e, e2, ierr);
    ASSERT_EQ(ierr, 0);
    Vec d2(n), e_unused(n), diag(n * n);
    FIGI2(n, t, d2, e_unused, diag, ierr);
    ASSERT_EQ(ierr, 0);

    Vec z(n * n, 0.0);
    for (int i = 0; i < n; ++i) z[i + i * n] = 1.0;
    Vec w = d, work = e;
    TQL2(n, w, work, z, ierr);
    ASSERT_EQ(ierr, 0);
    NONSYM_TRIDIAG_BACK(n, t, e, n, z, ierr);
    ASSERT_EQ(ierr, 0);
    const Vec factors{1, 2, std::sqrt(2.0), 2 * std::sqrt(2.0)};
    for (int i = 0; i < n; ++i) {
        EXPECT_NEAR(e[i], factors[i], 1e-15);
        EXPECT_EQ(e[i], diag[i + i * n]);
    }
    auto T = [&](int i, int j) {  // 0-based element of the tridiagonal matrix
        if (i == j) return t[i + n];
        if (i == j + 1) return t[i];
        if (j == i + 1) return t[i + 2 * n];
        return 0.0;
    };
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            double s = 0.0;
            for (int k = 0; k < n; ++k) s += T(i, k) * z[k + j * n];
            EXPECT_NEAR(s, w[j] * z[i + j * n], 1e-13);
        }
}

TEST(ComplexElmBack, OneStepThenTheInterchange) {
    const int n = 3;
    Vec ar(9, 0.0), ai(9, 0.0);
    ai[2] = 1.0;  // the multiplier x = (0, 1) at (3, 1)
    const Vec zr0{1, 2, 3, 4, 5, 6}, zi0{10, 20, 30, 40, 50, 60};
    struct Vectors {
        Vec zr, zi;
    };
    auto apply = [&](int low, int igh, int record, int m) {
        Vectors v{zr0, zi0};
        const std::vector<int> ind{0, record, 0};
        COMPLEX_ELM_BACK(n, low, igh, ar, ai, ind, m, v.zr, v.zi);
        return v;
    };
    // Row 3 becomes z(3) + i z(2), then rows 2 and 3 swap.
    Vectors v = apply(1, 3, 3, 2);
    EXPECT_EQ(v.zr, (Vec{1, 3 - 20, 2, 4, 6 - 50, 5}));
    EXPECT_EQ(v.zi, (Vec{10, 30 + 2, 20, 40, 60 + 5, 50}));

    // Fewer than three rows in the block, or no vectors: nothing moves.
    for (const auto& [low, igh, m] : std::vector<std::array<int, 3>>{{2, 3, 2}, {1, 2, 2}, {1, 3, 0}}) {
        v = apply(low, igh, 3, m);
        EXPECT_EQ(v.zr, zr0);
        EXPECT_EQ(v.zi, zi0);
    }
    // An interchange record that names no row: the multiplier alone acts.
    for (int bad : {0, -5, 4, 1 << 30}) {
        v = apply(1, 3, bad, 2);
        EXPECT_EQ(v.zr, (Vec{1, 2, 3 - 20, 4, 5, 6 - 50})) << bad;
    }
}

}  // namespace
