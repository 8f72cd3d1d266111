// Complex general eigensystems: balancing, the LR and QR iterations with vectors, the two
// drivers and their failures, and inverse iteration on a Hessenberg matrix.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "zanf/Eigen_Tools.h"
#include "zanf/Eigen_Tools/DriverMessages.h"

using namespace Eigen_Tools;

namespace {

using Vec = std::vector<double>;
using Cx = std::complex<double>;
const double NaN = std::numeric_limits<double>::quiet_NaN();
const double Inf = std::numeric_limits<double>::infinity();

struct Deviates {
    std::mt19937_64 engine;
    explicit Deviates(std::uint64_t seed) : engine(seed) {}
    double operator()() { return static_cast<double>(engine() >> 11) * 0x1p-52 - 1.0; }
};

// A complex n-by-n matrix as the real/imaginary pair, given row by row.
struct CMat {
    int n;
    Vec re, im;
    explicit CMat(int order) : n(order), re(std::size_t(order) * order, 0.0), im(re) {}
    CMat(int order, std::initializer_list<Cx> rows) : CMat(order) {
        int k = 0;
        for (const Cx& z : rows) set(k / n + 1, k % n + 1, z), ++k;
    }
    std::size_t at(int i, int j) const { return std::size_t(i - 1) + std::size_t(j - 1) * n; }
    Cx get(int i, int j) const { return {re[at(i, j)], im[at(i, j)]}; }
    void set(int i, int j, Cx z) { re[at(i, j)] = z.real(), im[at(i, j)] = z.imag(); }
    double norm() const {  // largest row sum of moduli
        double s = 0.0;
        for (int i = 1; i <= n; ++i) {
            double r = 0.0;
            for (int j = 1; j <= n; ++j) r += std::abs(get(i, j));
            s = std::max(s, r);
        }
        return s;
    }
};

CMat random_matrix(int n, std::uint64_t seed) {
    Deviates u(seed);
    CMat a(n);
    for (auto& v : a.re) v = u();
    for (auto& v : a.im) v = u();
    return a;
}

// ||A z - lambda z|| / (||A|| ||z||) for column j of (ZR, ZI).
double relative_residual(const CMat& a, const Vec& zr, const Vec& zi, int j, Cx lambda) {
    const int n = a.n;
    double r2 = 0.0, z2 = 0.0;
    for (int i = 1; i <= n; ++i) {
        Cx s = 0.0;
        for (int k = 1; k <= n; ++k) s += a.get(i, k) * Cx(zr[a.at(k, j)], zi[a.at(k, j)]);
        const Cx zi_ = Cx(zr[a.at(i, j)], zi[a.at(i, j)]);
        r2 += std::norm(s - lambda * zi_);
        z2 += std::norm(zi_);
    }
    return std::sqrt(r2) / (a.norm() * std::sqrt(z2));
}

double set_distance(std::vector<Cx> a, std::vector<Cx> b) {
    double worst = 0.0;
    for (const Cx& x : a) {
        auto best = std::min_element(b.begin(), b.end(),
                                     [&](Cx p, Cx q) { return std::abs(p - x) < std::abs(q - x); });
        worst = std::max(worst, std::abs(*best - x));
        b.erase(best);
    }
    return worst;
}

std::vector<Cx> pairs(const Vec& wr, const Vec& wi) {
    std::vector<Cx> w;
    for (std::size_t k = 0; k < wr.size(); ++k) w.emplace_back(wr[k], wi[k]);
    return w;
}

using Driver = void (*)(int, std::span<double>, std::span<double>, std::span<double>,
                        std::span<double>, int, std::span<double>, std::span<double>, int&);

struct Outcome {
    Vec wr, wi, zr, zi;
    int ierr = -99;
};

Outcome run(Driver driver, CMat a, int matz) {
    const auto nn = std::size_t(a.n) * a.n;
    Outcome r{Vec(a.n, 0.0), Vec(a.n, 0.0), Vec(nn, 0.0), Vec(nn, 0.0)};
    driver(a.n, a.re, a.im, r.wr, r.wi, matz, r.zr, r.zi, r.ierr);
    return r;
}

void reset_error() {
    Eigen_Error = false;
    Eigen_Error_Message = std::string(Eigen_Error_Message_Length, ' ');
}

std::string padded(std::string_view text) {
    std::string s(text);
    s.resize(Eigen_Error_Message_Length, ' ');
    return s;
}

const CMat& c3() {
    static const CMat a(3, {{1, 1}, {2, 0}, {0, 0}, {3, 0}, {-1, 0}, {0, 1}, {1, 0}, {2, -1}, {4, 0}});
    return a;
}

// Reference eigenvalues of c3 (LAPACK zgeev through an independent run).
const std::vector<Cx> c3_values = {{-2.674679839178, 0.1380458959852},
                                   {2.318090955276, 0.1893311186101},
                                   {4.356588883901, 0.6726229854047}};

// ---- balancing -------------------------------------------------------------------------

TEST(ComplexBalance, WorkedCases) {
    struct Case {
        const char* name;
        CMat a;
        CMat expected;
        int low, igh;
        Vec scale;
    };
    const std::vector<Case> cases = {
        {"one scaling", CMat(2, {1, 256, 1, 1}), CMat(2, {1, 16, 16, 1}), 1, 2, {16, 1}},
        {"column isolates", CMat(3, {1, 7, 0, 2, 4, 0, 3, 5, 6}), CMat(3, {6, 5, 3, 0, 4, 2, 0, 7, 1}),
         2, 3, {3, 1, 1}},
        {"upper triangular", CMat(3, {{1, 1}, 2, 3, 0, {4, -1}, 5, 0, 0, 6}),
         CMat(3, {{1, 1}, 2, 3, 0, {4, -1}, 5, 0, 0, 6}), 1, 1, {1, 2, 3}},
        {"diagonal", CMat(3, {1, 0, 0, 0, 2, 0, 0, 0, 3}), CMat(3, {1, 0, 0, 0, 2, 0, 0, 0, 3}), 1, 1,
         {1, 2, 3}},
        {"order one", CMat(1, {{5, 2}}), CMat(1, {{5, 2}}), 1, 1, {1}},
        // An imaginary part alone keeps a row from isolating, as a real part does.
        {"imaginary coupling", CMat(2, {1, 2, {0, 1}, 3}), CMat(2, {1, 2, {0, 1}, 3}), 1, 2, {1, 1}},
        {"real coupling", CMat(2, {1, 2, 1, 3}), CMat(2, {1, 2, 1, 3}), 1, 2, {1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CMat a = c.a;
        Vec scale(a.n, -7.0);
        int low = -1, igh = -1;
        COMPLEX_BALANCE(a.n, a.re, a.im, low, igh, scale);
        EXPECT_EQ(low, c.low);
        EXPECT_EQ(igh, c.igh);
        EXPECT_EQ(scale, c.scale);
        EXPECT_EQ(a.re, c.expected.re);
        EXPECT_EQ(a.im, c.expected.im);
    }
}

TEST(ComplexBalance, OrderZeroTouchesNothing) {
    Vec ar{9.0}, ai{9.0}, scale{9.0};
    int low = -1, igh = -1;
    COMPLEX_BALANCE(0, ar, ai, low, igh, scale);
    EXPECT_EQ(low, 1);
    EXPECT_EQ(igh, 0);
    EXPECT_EQ(ar[0], 9.0);
    EXPECT_EQ(ai[0], 9.0);
    EXPECT_EQ(scale[0], 9.0);
}

TEST(ComplexBalance, InfiniteEntryReturnsWithItsRowUnscaled) {
    for (const double bad : {Inf, -Inf, NaN}) {
        CMat a(2, {1, 256, 1, 1});
        a.set(1, 2, Cx(0, bad));
        const CMat before = a;
        Vec scale(2, 0.0);
        int low = 0, igh = 0;
        COMPLEX_BALANCE(2, a.re, a.im, low, igh, scale);  // returns at all: no endless loop
        EXPECT_EQ(low, 1);
        EXPECT_EQ(igh, 2);
        EXPECT_EQ(scale, (Vec{1, 1}));
        EXPECT_EQ(a.re, before.re);
    }
}

TEST(ComplexBalance, BackTransformation) {
    const Vec zr0{1, 2, 3, 4, 5, 6}, zi0{-1, -2, -3, -4, -5, -6};  // n = 3, two columns
    // LOW = IGH: no scaling (SCALE(2) is ignored), only the interchange of rows 1 and 3.
    Vec zr = zr0, zi = zi0;
    COMPLEX_BALANCE_BACK(3, 2, 2, Vec{3, 100, 3}, 2, zr, zi);
    EXPECT_EQ(zr, (Vec{3, 2, 1, 6, 5, 4}));
    EXPECT_EQ(zi, (Vec{-3, -2, -1, -6, -5, -4}));
    // Scaling of LOW..IGH, no swap where SCALE names its own row.
    zr = zr0, zi = zi0;
    COMPLEX_BALANCE_BACK(3, 2, 3, Vec{1, 16, 0.5}, 2, zr, zi);
    EXPECT_EQ(zr, (Vec{1, 32, 1.5, 4, 80, 3}));
    EXPECT_EQ(zi, (Vec{-1, -32, -1.5, -4, -80, -3}));
    // M <= 0 changes nothing.
    for (int m : {0, -1}) {
        zr = zr0, zi = zi0;
        COMPLEX_BALANCE_BACK(3, 2, 2, Vec{3, 100, 1}, m, zr, zi);
        EXPECT_EQ(zr, zr0);
        EXPECT_EQ(zi, zi0);
    }
    // Entries that name no row 1..n exchange nothing.
    for (double bad : {0.0, -1.0, 4.0, 1e300, NaN, Inf}) {
        zr = zr0, zi = zi0;
        COMPLEX_BALANCE_BACK(3, 2, 2, Vec{bad, 1, bad}, 2, zr, zi);
        EXPECT_EQ(zr, zr0) << bad;
        EXPECT_EQ(zi, zi0) << bad;
    }
}

// ---- the iterations with vectors -------------------------------------------------------

TEST(ComplexLR2, TriangularWithRepeatedEigenvalue) {
    CMat h(3, {2, 1, 3, 0, 2, 5, 0, 0, 7});
    Vec wr(3), wi(3), zr(9, 5.0), zi(9, 5.0);
    std::vector<int> ind(3, 0);
    int ierr = -1;
    COMLR2(3, 1, 1, ind, h.re, h.im, wr, wi, zr, zi, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(wr, (Vec{2, 2, 7}));
    EXPECT_EQ(wi, (Vec{0, 0, 0}));
    EXPECT_EQ(zi, Vec(9, 0.0));
    // Column 3 = (0.8, 1, 1); column 1 the first unit vector.
    EXPECT_DOUBLE_EQ(zr[6], 0.8);
    EXPECT_EQ(zr[7], 1.0);
    EXPECT_EQ(zr[8], 1.0);
    EXPECT_EQ(zr[0], 1.0);
    EXPECT_EQ(zr[1], 0.0);
    EXPECT_EQ(zr[2], 0.0);
    // Column 2: the zero divisor became 7 * 0.01^9, whose huge quotient scaled the column
    // to (1, 1/t, 0) with 1/t = the divisor up to rounding.
    double d = 7.0;
    for (int k = 0; k < 9; ++k) d *= 0.01;
    EXPECT_EQ(zr[3], 1.0);
    EXPECT_NEAR(zr[4], d, 1e-15 * d);
    EXPECT_EQ(zr[5], 0.0);
}

TEST(ComplexIterationsWithVectors, ZeroMatrixGivesIdentity) {
    Vec identity(9, 0.0);
    identity[0] = identity[4] = identity[8] = 1.0;
    for (const bool lr : {true, false}) {
        CMat h(3);
        Vec wr(3, 9), wi(3, 9), zr(9, 9), zi(9, 9), ortr(3, 0), orti(3, 0);
        std::vector<int> ind(3, 0);
        int ierr = -1;
        if (lr)
            COMLR2(3, 1, 3, ind, h.re, h.im, wr, wi, zr, zi, ierr);
        else
            COMQR2(3, 1, 3, ortr, orti, h.re, h.im, wr, wi, zr, zi, ierr);
        EXPECT_EQ(ierr, 0);
        EXPECT_EQ(wr, Vec(3, 0.0));
        EXPECT_EQ(wi, Vec(3, 0.0));
        EXPECT_EQ(zr, identity);
        EXPECT_EQ(zi, Vec(9, 0.0));
    }
}

TEST(ComplexQR2, ZeroSubdiagonalNeedsOnlyBackSubstitution) {
    // Upper triangular Hessenberg input, no reflections: the eigenvalues are the diagonal
    // exactly (no shift was taken) and the vectors solve the triangular system.
    const CMat a(3, {{1, 1}, 2, {0, 1}, 0, {-2, 0.5}, 3, 0, 0, {4, -1}});
    CMat h = a;
    Vec wr(3), wi(3), zr(9), zi(9), ortr(3, 0), orti(3, 0);
    int ierr = -1;
    COMQR2(3, 1, 3, ortr, orti, h.re, h.im, wr, wi, zr, zi, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(pairs(wr, wi), (std::vector<Cx>{{1, 1}, {-2, 0.5}, {4, -1}}));
    for (int j = 1; j <= 3; ++j) EXPECT_LE(relative_residual(a, zr, zi, j, {wr[j - 1], wi[j - 1]}), 1e-15);
    EXPECT_EQ(zr[2], 0.0);  // the vectors of a triangular matrix are triangular
    EXPECT_EQ(zr[1], 0.0);
}

TEST(ComplexIterationsWithVectors, OddInputsReturn) {
    // A block of two rows that never converges takes the exceptional shifts at en = 2, whose
    // second term has no element to read; the call spends its budget and returns.
    for (const bool lr : {true, false}) {
        CMat h(2, {{NaN, 0}, 1, 1, 1});
        Vec wr(2), wi(2), zr(4), zi(4), ortr(2, 0), orti(2, 0);
        std::vector<int> ind(2, 0);
        int ierr = -1;
        if (lr)
            COMLR2(2, 1, 2, ind, h.re, h.im, wr, wi, zr, zi, ierr);
        else
            COMQR2(2, 1, 2, ortr, orti, h.re, h.im, wr, wi, zr, zi, ierr);
        EXPECT_EQ(ierr, 2);
    }
    // An interchange record that names no row exchanges nothing.
    CMat a = c3();
    std::vector<int> ind(3, 0);
    COMPLEX_ELM_HESSENBERG(3, 1, 3, a.re, a.im, ind);
    auto vectors = [&](int record) {
        CMat h = a;
        std::vector<int> rec{0, record, 0};
        Vec wr(3), wi(3), zr(9), zi(9);
        int ierr = -1;
        COMLR2(3, 1, 3, rec, h.re, h.im, wr, wi, zr, zi, ierr);
        EXPECT_EQ(ierr, 0);
        return zr;
    };
    const Vec plain = vectors(2);
    for (int bad : {0, -3, 4, 1 << 30}) EXPECT_EQ(vectors(bad), plain) << bad;
}

// ---- the drivers -----------------------------------------------------------------------

TEST(ComplexDrivers, ReferenceMatrixFromBoth) {
    for (Driver d : {&CG_LR, &CG_QR}) {
        const Outcome r = run(d, c3(), 1);
        ASSERT_EQ(r.ierr, 0);
        EXPECT_LE(set_distance(pairs(r.wr, r.wi), c3_values), 1e-12);
        for (int j = 1; j <= 3; ++j)
            EXPECT_LE(relative_residual(c3(), r.zr, r.zi, j, {r.wr[j - 1], r.wi[j - 1]}), 1e-12);
    }
}

// Entries drawn as (re, im) pairs after two skipped draws, offset to [-0.5, 1.5). On the two
// matrices of this kind below, a split inside the block is later undone, so rows above it
// rejoin the active block: there the eigenvalue-only iterations once lost step with the
// vector ones.
CMat interleaved_matrix(int n, std::uint64_t seed) {
    std::mt19937_64 engine(seed);
    CMat a(n);
    for (std::size_t k = 0; k < a.re.size(); ++k) {
        engine.discard(2);
        a.re[k] = static_cast<double>(engine() >> 11) * 0x1p-52 - 0.5;
        a.im[k] = static_cast<double>(engine() >> 11) * 0x1p-52 - 0.5;
    }
    return a;
}

TEST(ComplexDrivers, RandomMatricesAgreeAndBothPathsGiveTheSameEigenvalues) {
    std::vector<CMat> matrices = {random_matrix(30, 11), random_matrix(30, 12), random_matrix(30, 13),
                                  interleaved_matrix(14, 12), interleaved_matrix(23, 21)};
    for (const CMat& a : matrices) {
        SCOPED_TRACE(a.n);
        const Outcome lr1 = run(&CG_LR, a, 1), lr0 = run(&CG_LR, a, 0);
        const Outcome qr1 = run(&CG_QR, a, -1), qr0 = run(&CG_QR, a, 0);
        ASSERT_EQ(lr1.ierr, 0);
        ASSERT_EQ(qr1.ierr, 0);
        EXPECT_EQ(lr0.wr, lr1.wr);
        EXPECT_EQ(lr0.wi, lr1.wi);
        EXPECT_EQ(qr0.wr, qr1.wr);
        EXPECT_EQ(qr0.wi, qr1.wi);
        EXPECT_LE(set_distance(pairs(lr1.wr, lr1.wi), pairs(qr1.wr, qr1.wi)), 1e-10 * a.norm());
        double worst = 0.0;
        for (int j = 1; j <= a.n; ++j) {
            worst = std::max(worst, relative_residual(a, lr1.zr, lr1.zi, j, {lr1.wr[j - 1], lr1.wi[j - 1]}));
            worst = std::max(worst, relative_residual(a, qr1.zr, qr1.zi, j, {qr1.wr[j - 1], qr1.wi[j - 1]}));
        }
        EXPECT_LE(worst, 1e-12);
    }
}

TEST(ComplexDrivers, SmallAndTriangularInputs) {
    for (Driver d : {&CG_LR, &CG_QR}) {
        const Outcome one = run(d, CMat(1, {{3, -2}}), 0);
        EXPECT_EQ(one.ierr, 0);
        EXPECT_EQ(one.wr[0], 3.0);
        EXPECT_EQ(one.wi[0], -2.0);
        // Balancing isolates every diagonal entry: no iteration, exact values, each at its
        // own index.
        const CMat t(3, {{1, 1}, 2, {0, 1}, 0, {-2, 0.5}, 3, 0, 0, {4, -1}});
        for (int matz : {0, 1}) {
            const Outcome r = run(d, t, matz);
            EXPECT_EQ(r.ierr, 0);
            EXPECT_EQ(pairs(r.wr, r.wi), (std::vector<Cx>{{1, 1}, {-2, 0.5}, {4, -1}}));
            if (matz == 1) {
                for (int j = 1; j <= 3; ++j)
                    EXPECT_LE(relative_residual(t, r.zr, r.zi, j, {r.wr[j - 1], r.wi[j - 1]}), 1e-15);
            }
        }
    }
}

TEST(ComplexDrivers, OrderZeroAndVectorSwitch) {
    for (Driver d : {&CG_LR, &CG_QR}) {
        reset_error();
        Vec ar{7}, ai{7}, wr{7}, wi{7}, zr{7}, zi{7};
        int ierr = -1;
        d(0, ar, ai, wr, wi, 0, zr, zi, ierr);
        EXPECT_EQ(ierr, 0);
        EXPECT_EQ(wr[0], 7.0);
        EXPECT_EQ(wi[0], 7.0);
        EXPECT_FALSE(Eigen_Error);
        // MATZ 2 asks for no vectors: ZR, ZI keep their contents (and may be empty).
        CMat a = c3();
        Vec w1(3), w2(3), z1(9, 4.0), z2(9, 4.0);
        d(3, a.re, a.im, w1, w2, 2, z1, z2, ierr);
        EXPECT_EQ(ierr, 0);
        EXPECT_EQ(z1, Vec(9, 4.0));
        EXPECT_EQ(z2, Vec(9, 4.0));
        a = c3();
        d(3, a.re, a.im, w1, w2, 2, {}, {}, ierr);
        EXPECT_EQ(ierr, 0);
    }
}

TEST(ComplexDrivers, FailuresSetTheErrorStateAndALaterSuccessKeepsIt) {
    struct Case {
        Driver driver;
        int matz;
        std::string_view message;
        std::size_t length;
    };
    const std::vector<Case> cases = {{&CG_LR, 0, detail::cg_lr_comlr_message, 55},
                                     {&CG_LR, 1, detail::cg_lr_comlr2_message, 56},
                                     {&CG_QR, 0, detail::cg_qr_comqr_message, 55},
                                     {&CG_QR, 1, detail::cg_qr_comqr2_message, 56}};
    for (const auto& c : cases) {
        EXPECT_EQ(c.message.size(), c.length);
        for (const double bad : {NaN, Inf}) {
            reset_error();
            CMat a = c3();
            a.set(2, 2, Cx(bad, 0));
            const Outcome r = run(c.driver, a, c.matz);  // returns: no endless loop
            EXPECT_NE(r.ierr, 0);
            EXPECT_TRUE(Eigen_Error);
            EXPECT_EQ(Eigen_Error_Message, padded(c.message));
            const Outcome ok = run(c.driver, c3(), c.matz);
            EXPECT_EQ(ok.ierr, 0);
            EXPECT_TRUE(Eigen_Error);
            EXPECT_EQ(Eigen_Error_Message, padded(c.message));
        }
    }
    reset_error();
}

// Results the iteration cannot stand behind end as the driver's failure, never IERR 0: the
// eigenvalues of the matrix with all entries 1e308(1+i) are 0 and 2e308(1+i), which
// overflows (both once came back near 1e308(1+i)), and a NaN or infinity in a row that the
// balancing isolates once passed into the vectors.
TEST(ComplexDrivers, OverflowAndNonFiniteIsolatedEntriesFail) {
    struct Case {
        Driver driver;
        int matz;
        std::string_view message;
    };
    const Case cases[] = {{&CG_LR, 0, detail::cg_lr_comlr_message},
                          {&CG_LR, 1, detail::cg_lr_comlr2_message},
                          {&CG_QR, 0, detail::cg_qr_comqr_message},
                          {&CG_QR, 1, detail::cg_qr_comqr2_message}};
    const Cx big(1e308, 1e308);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        reset_error();
        Outcome r = run(c.driver, CMat(2, {big, big, big, big}), c.matz);
        EXPECT_NE(r.ierr, 0);
        EXPECT_TRUE(Eigen_Error);
        EXPECT_EQ(Eigen_Error_Message, padded(c.message));
        for (const double bad : {NaN, Inf}) {
            reset_error();
            // Upper triangular: every row is isolated, nothing is left to iterate on.
            r = run(c.driver, CMat(3, {2, 1, Cx(bad, 0), 0, 1, 1, 0, 0, 3}), c.matz);
            EXPECT_EQ(r.ierr, 3);
            EXPECT_TRUE(Eigen_Error);
            EXPECT_EQ(Eigen_Error_Message, padded(c.message));
            EXPECT_EQ(r.wr, Vec(3, 0.0));
            EXPECT_EQ(r.zr, Vec(9, 0.0));
        }
    }
    reset_error();
}

TEST(ComplexDrivers, ShortSpansWriteNothing) {
    for (Driver d : {&CG_LR, &CG_QR}) {
        CMat a = c3();
        Vec wr(2, 5.0), wi(3, 5.0), zr(9, 5.0), zi(9, 5.0);
        int ierr = -1;
        d(3, a.re, a.im, wr, wi, 1, zr, zi, ierr);
        EXPECT_EQ(ierr, -1);
        EXPECT_EQ(a.re, c3().re);
        EXPECT_EQ(zr, Vec(9, 5.0));
    }
}

// ---- inverse iteration -----------------------------------------------------------------

struct Inverse {
    Vec zr, zi;
    int m = -9, ierr = -9;
};

Inverse inverse(const CMat& h, Vec& wr, const Vec& wi, const std::vector<int>& pick, int mmax) {
    Inverse r{Vec(std::size_t(h.n) * std::max(mmax, 0), 7.0), Vec(std::size_t(h.n) * std::max(mmax, 0), 7.0)};
    COMPLEX_INVERSE_ITERATION(h.n, h.re, h.im, wr, wi, pick, mmax, r.m, r.zr, r.zi, r.ierr);
    return r;
}

TEST(ComplexInverseIteration, OrderOne) {
    const CMat h(1, {{2, 1}});
    Vec wr{2}, wi{1};
    Inverse r = inverse(h, wr, wi, {1}, 1);
    EXPECT_EQ(r.ierr, 0);
    EXPECT_EQ(r.m, 1);
    EXPECT_EQ(r.zr[0], 1.0);
    EXPECT_EQ(r.zi[0], 0.0);
    // An eigenvalue far away shows too little growth in the one solve allowed.
    wr = {2.5};
    r = inverse(h, wr, wi, {1}, 1);
    EXPECT_EQ(r.ierr, -1);
    EXPECT_EQ(r.m, 1);
    EXPECT_EQ(r.zr[0], 0.0);
    EXPECT_EQ(r.zi[0], 0.0);
}

TEST(ComplexInverseIteration, VectorsOfTheReferenceMatrix) {
    CMat h = c3();
    std::vector<int> ind(3, 0);
    COMPLEX_ELM_HESSENBERG(3, 1, 3, h.re, h.im, ind);
    CMat copy = h;
    Vec wr(3), wi(3);
    int ierr = -1;
    COMLR(3, 1, 3, copy.re, copy.im, wr, wi, ierr);
    ASSERT_EQ(ierr, 0);
    Inverse r = inverse(h, wr, wi, {1, 1, 1}, 3);
    ASSERT_EQ(r.ierr, 0);
    ASSERT_EQ(r.m, 3);
    for (int j = 1; j <= 3; ++j) {
        double largest = 0.0;
        int p = 0;
        for (int i = 0; i < 3; ++i) {
            const double x = std::abs(Cx(r.zr[3 * (j - 1) + i], r.zi[3 * (j - 1) + i]));
            if (x > largest) largest = x, p = i;
        }
        EXPECT_EQ(r.zr[3 * (j - 1) + p], 1.0);
        EXPECT_EQ(r.zi[3 * (j - 1) + p], 0.0);
    }
    COMPLEX_ELM_BACK(3, 1, 3, h.re, h.im, ind, 3, r.zr, r.zi);
    for (int j = 1; j <= 3; ++j)
        EXPECT_LE(relative_residual(c3(), r.zr, r.zi, j, {wr[j - 1], wi[j - 1]}), 1e-11);
}

TEST(ComplexInverseIteration, CloseEigenvaluesAreSeparated) {
    const CMat h(2, {1, 2, 0.5, 3});
    const double eps3 = 0x1p-52 * 3.5;  // the largest row sum is 3.5
    Vec wr{1, 1}, wi{0, 0};
    Inverse r = inverse(h, wr, wi, {1, 1}, 2);
    EXPECT_EQ(r.m, 2);
    EXPECT_EQ(wr[0], 1.0);
    EXPECT_EQ(wr[1], 1.0 + eps3);
    // Far above the norm eps3 is lost against the eigenvalue: the next double is taken and
    // the call ends.
    wr = {1e20, 1e20};
    r = inverse(h, wr, wi, {1, 1}, 2);
    EXPECT_EQ(wr[1], std::nextafter(1e20, Inf));
    EXPECT_EQ(r.m, 2);
}

TEST(ComplexInverseIteration, SplitBlockAndColumnOverflow) {
    // (3,2) is exactly zero: eigenvalue 1 of the block 1..2 gets a vector zero below it.
    CMat h(4, {1, 0, 5, 6, 1, 2, 7, 8, 0, 0, 3, 1, 0, 0, 1, 4});
    Vec wr{1, 2, 0, 0}, wi(4, 0.0);
    Inverse r = inverse(h, wr, wi, {1, 0, 0, 0}, 1);
    EXPECT_EQ(r.ierr, 0);
    EXPECT_EQ(r.m, 1);
    EXPECT_EQ(r.zr[2], 0.0);
    EXPECT_EQ(r.zr[3], 0.0);
    EXPECT_EQ(r.zi[2], 0.0);
    EXPECT_EQ(r.zi[3], 0.0);
    EXPECT_NEAR(std::abs(Cx(r.zr[0], r.zi[0]) + Cx(r.zr[1], r.zi[1])), 0.0, 1e-15);  // (1, -1)

    // No columns at all.
    const CMat d(2, {1, 0, 0, 2});
    wr = {1, 2}, wi = {0, 0};
    r = inverse(d, wr, wi, {1, 1}, 0);
    EXPECT_EQ(r.ierr, -(2 * 2 + 1));
    EXPECT_EQ(r.m, 0);
    // A failed vector, then the columns run out: -(k + n).
    wr = {100, 2};
    r = inverse(d, wr, wi, {1, 1}, 1);
    EXPECT_EQ(r.ierr, -(1 + 2));
    EXPECT_EQ(r.m, 1);
    EXPECT_EQ(r.zr[0], 0.0);
    // Nothing picked, or no order.
    r = inverse(d, wr, wi, {0, 0}, 0);
    EXPECT_EQ(r.ierr, 0);
    EXPECT_EQ(r.m, 0);
    int m = -1, ierr = -1;
    COMPLEX_INVERSE_ITERATION(0, {}, {}, {}, {}, {}, 0, m, {}, {}, ierr);
    EXPECT_EQ(m, 0);
    EXPECT_EQ(ierr, 0);
}

}  // namespace
