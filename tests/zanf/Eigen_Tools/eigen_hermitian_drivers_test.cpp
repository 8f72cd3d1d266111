// The Hermitian drivers on the two storages: worked matrices, vectors, the MATZ switch and
// the failure messages.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>
#include <string>
#include <vector>

#include "zanf/Eigen_Tools.h"
#include "zanf/Eigen_Tools/DriverMessages.h"

using namespace Eigen_Tools;

namespace {

using Vec = std::vector<double>;
using Cx = std::complex<double>;
const double NaN = std::numeric_limits<double>::quiet_NaN();

std::size_t at(int n, int i, int j) { return std::size_t(i - 1) + std::size_t(j - 1) * n; }

// A Hermitian matrix given by its lower triangle (row by row, diagonal included).
struct Herm {
    int n;
    std::vector<Cx> h;  // full, by columns
    Herm(int order, std::initializer_list<Cx> lower) : n(order), h(std::size_t(order) * order) {
        auto it = lower.begin();
        for (int i = 1; i <= n; ++i)
            for (int j = 1; j <= i; ++j, ++it) {
                h[at(n, i, j)] = *it;
                h[at(n, j, i)] = std::conj(*it);
            }
    }
    // Lower triangles of AR, AI; the strict upper triangles hold `above`.
    void split(Vec& ar, Vec& ai, double above) const {
        ar.assign(h.size(), above), ai.assign(h.size(), above);
        for (int j = 1; j <= n; ++j)
            for (int i = j; i <= n; ++i) ar[at(n, i, j)] = h[at(n, i, j)].real(), ai[at(n, i, j)] = h[at(n, i, j)].imag();
    }
    Vec packed() const {
        Vec a(h.size());
        for (int j = 1; j <= n; ++j) {
            a[at(n, j, j)] = h[at(n, j, j)].real();
            for (int i = j + 1; i <= n; ++i) a[at(n, i, j)] = h[at(n, i, j)].real(), a[at(n, j, i)] = h[at(n, i, j)].imag();
        }
        return a;
    }
};

struct Result {
    Vec w, zr, zi;
    int ierr = -9;
};

Result ch(const Herm& m, int matz, double above = 0.0) {
    Vec ar, ai;
    m.split(ar, ai, above);
    Result r{Vec(m.n), Vec(m.h.size(), 3.0), Vec(m.h.size(), 3.0)};
    CH(m.n, ar, ai, r.w, matz, r.zr, r.zi, r.ierr);
    return r;
}

Result ch3(const Herm& m, int matz) {
    Vec a = m.packed();
    Result r{Vec(m.n), Vec(m.h.size(), 3.0), Vec(m.h.size(), 3.0)};
    CH3(m.n, a, r.w, matz, r.zr, r.zi, r.ierr);
    return r;
}

using DriverFn = Result (*)(const Herm&, int);
Result ch_plain(const Herm& m, int matz) { return ch(m, matz); }

// Each column a unit eigenvector: largest of |H z - w z| and | |z| - 1 |.
double worst_vector_error(const Herm& m, const Result& r) {
    double worst = 0.0;
    for (int j = 1; j <= m.n; ++j) {
        double res = 0.0, len = 0.0;
        for (int i = 1; i <= m.n; ++i) {
            Cx s = 0.0;
            for (int k = 1; k <= m.n; ++k) s += m.h[at(m.n, i, k)] * Cx(r.zr[at(m.n, k, j)], r.zi[at(m.n, k, j)]);
            const Cx zij(r.zr[at(m.n, i, j)], r.zi[at(m.n, i, j)]);
            res += std::norm(s - r.w[j - 1] * zij);
            len += std::norm(zij);
        }
        worst = std::max({worst, std::sqrt(res), std::abs(std::sqrt(len) - 1.0)});
    }
    return worst;
}

const Herm h3(3, {2, {0, 1}, 3, 0, {1, 1}, 1});
// Reference eigenvalues of h3 (LAPACK zheev through an independent run).
const Vec h3_values = {0.1391941468883, 1.7458983116349, 4.1149075414768};

TEST(HermitianDrivers, WorkedMatricesFromBothStorages) {
    for (DriverFn d : {&ch_plain, &ch3}) {
        for (int matz : {0, 1}) {
            const Result r = d(h3, matz);
            ASSERT_EQ(r.ierr, 0);
            for (int k = 0; k < 3; ++k) EXPECT_NEAR(r.w[k], h3_values[k], 1e-13);
            if (matz) {
                EXPECT_LE(worst_vector_error(h3, r), 1e-13);
            }
        }
        const Herm two(2, {2, {1, 1}, 3});
        const Result r = d(two, 1);
        ASSERT_EQ(r.ierr, 0);
        EXPECT_NEAR(r.w[0], 1.0, 1e-14);
        EXPECT_NEAR(r.w[1], 4.0, 1e-14);
        EXPECT_LE(worst_vector_error(two, r), 1e-13);
    }
    // The packed driver leaves real last components.
    const Result r = ch3(h3, 1);
    for (int j = 1; j <= 3; ++j) EXPECT_EQ(r.zi[at(3, 3, j)], 0.0);
}

TEST(HermitianDrivers, PackedUpperTriangleIsTheImaginaryPartOfTheLower) {
    // H(2,1) = i: the vector of 1 is s (i, 1)/sqrt 2, that of 3 is s' (-i, 1)/sqrt 2.
    Vec a{2, 0, 1, 2};
    Vec w(2), zr(4), zi(4);
    int ierr = -1;
    CH3(2, a, w, 1, zr, zi, ierr);
    ASSERT_EQ(ierr, 0);
    EXPECT_NEAR(w[0], 1.0, 1e-15);
    EXPECT_NEAR(w[1], 3.0, 1e-15);
    const double h = std::sqrt(0.5);
    const double s = zr[1] > 0 ? 1.0 : -1.0, t = zr[3] > 0 ? 1.0 : -1.0;
    const Vec zr_expected{0, s * h, 0, t * h}, zi_expected{s * h, 0, -t * h, 0};
    for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(zr[k], zr_expected[k], 1e-15) << k;
        EXPECT_NEAR(zi[k], zi_expected[k], 1e-15) << k;
    }
}

TEST(HermitianDrivers, OrderOne) {
    Vec ar{5}, ai{0}, w(1), zr{9}, zi{9};
    int ierr = -1;
    CH(1, ar, ai, w, 1, zr, zi, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(w[0], 5.0);
    EXPECT_EQ(zr[0], 1.0);
    EXPECT_EQ(zi[0], 0.0);
    Vec a{5};
    zr = {9}, zi = {9}, ierr = -1;
    CH3(1, a, w, 1, zr, zi, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(w[0], 5.0);
    EXPECT_EQ(zr[0], 1.0);
    EXPECT_EQ(zi[0], 0.0);
    EXPECT_EQ(a[0], 0.0);
    // No order: nothing written but IERR.
    w = {7}, ierr = -1;
    CH(0, ar, ai, w, 1, zr, zi, ierr);
    CH3(0, a, w, 1, zr, zi, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(w[0], 7.0);
}

TEST(HermitianDrivers, RealAndDiagonalInputs) {
    const Herm real(3, {4, 1, 3, -2, 0.5, 1});
    for (DriverFn d : {&ch_plain, &ch3}) {
        const Result r = d(real, 1);
        ASSERT_EQ(r.ierr, 0);
        EXPECT_EQ(r.zi, Vec(9, 0.0));
        EXPECT_LE(worst_vector_error(real, r), 1e-13);
        const Herm diag(3, {3, 0, -1, 0, 0, 2});
        const Result q = d(diag, 1);
        EXPECT_EQ(q.w, (Vec{-1, 2, 3}));
        EXPECT_EQ(q.zi, Vec(9, 0.0));
        for (int j = 1; j <= 3; ++j) {  // a permuted unit vector in each column
            double ones = 0.0;
            for (int i = 1; i <= 3; ++i) ones += std::fabs(q.zr[at(3, i, j)]);
            EXPECT_EQ(ones, 1.0);
        }
        EXPECT_EQ(std::fabs(q.zr[at(3, 2, 1)]), 1.0);
        EXPECT_EQ(std::fabs(q.zr[at(3, 3, 2)]), 1.0);
        EXPECT_EQ(std::fabs(q.zr[at(3, 1, 3)]), 1.0);
    }
}

TEST(HermitianDrivers, UpperTrianglesAndTheVectorSwitch) {
    // CH reads only the lower triangles.
    const Result clean = ch(h3, 1, 0.0), noisy = ch(h3, 1, NaN);
    EXPECT_EQ(clean.w, noisy.w);
    EXPECT_EQ(clean.zr, noisy.zr);
    EXPECT_EQ(clean.zi, noisy.zi);
    for (DriverFn d : {&ch_plain, &ch3}) {
        const Result values = d(h3, 2);  // even: no vectors, ZR and ZI untouched
        EXPECT_EQ(values.zr, Vec(9, 3.0));
        EXPECT_EQ(values.zi, Vec(9, 3.0));
        const Result vectors = d(h3, -1);  // every element of ZI is written
        EXPECT_EQ(std::count(vectors.zi.begin(), vectors.zi.end(), 3.0), 0);
    }
}

TEST(HermitianDrivers, FailureMessages) {
    EXPECT_EQ(detail::ch_tqlrat_message.size(), 52u);
    EXPECT_EQ(detail::ch_tql2_message.size(), 50u);
    EXPECT_EQ(detail::ch3_tqlrat_message.size(), 54u);
    EXPECT_EQ(detail::ch3_tql2_message.size(), 52u);
    EXPECT_EQ(detail::ch_tql2_message, " CH - Fatal error!: Nonzero error return from TLQ2");
    EXPECT_EQ(detail::ch3_tql2_message, " CH3 - Fatal error!: Nonzero error return from TQL2.");
    const Herm bad(3, {2, {NaN, 0}, 3, 0, {1, 1}, 1});
    for (DriverFn d : {&ch_plain, &ch3}) {
        Eigen_Error = false;
        Eigen_Error_Message = std::string(Eigen_Error_Message_Length, ' ');
        const Result r = d(bad, 0);  // the rational QL iteration does not converge on NaN
        EXPECT_NE(r.ierr, 0);
        EXPECT_TRUE(Eigen_Error);
        std::string expected(d == &ch3 ? detail::ch3_tqlrat_message : detail::ch_tqlrat_message);
        expected.resize(Eigen_Error_Message_Length, ' ');
        EXPECT_EQ(Eigen_Error_Message, expected);
        // A later success leaves flag and message as they were.
        EXPECT_EQ(d(h3, 1).ierr, 0);
        EXPECT_TRUE(Eigen_Error);
        EXPECT_EQ(Eigen_Error_Message, expected);
        // The QL iteration with vectors takes NaN as converged: no failure to report.
        Eigen_Error = false;
        const Result v = d(bad, 1);
        EXPECT_EQ(v.ierr, 0);
        EXPECT_FALSE(Eigen_Error);
    }
    Eigen_Error = false;
    Eigen_Error_Message = std::string(Eigen_Error_Message_Length, ' ');
}

}  // namespace
