// Complex general matrices: the two Hessenberg reductions and the LR and QR eigenvalue
// iterations, on worked matrices and against each other.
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
// Runs the reduction and eigenvalue routines in place on small complex matrices and compares what
// they leave behind with hand-worked numbers, stored reference eigenvalues or identities such as
// the trace. CMat holds a matrix as two column-major arrays that are passed straight to the
// routines. Because those overwrite their input, tests that need the old values copy them first,
// and run works on its own copy. Computed spectra come in no agreed order, so set_distance pairs
// them before measuring. Random matrices use fixed seeds, which makes each run repeat the same
// numbers.
const double NaN = std::numeric_limits<double>::quiet_NaN();

struct Deviates {
    std::mt19937_64 engine;
    explicit Deviates(std::uint64_t seed) : engine(seed) {}
    // Keeps the top 53 bits, which a double holds exactly. Scaling by 2^-52 gives [0, 2), so the
    // result lies in [-1, 1).
    double operator()() { return static_cast<double>(engine() >> 11) * 0x1p-52 - 1.0; }
};

// A complex n-by-n matrix as the real/imaginary pair, filled row by row.
struct CMat {
    int n;
    Vec re, im;
    // The initializer for im copies re, so re must stay declared before im.
    explicit CMat(int order) : n(order), re(std::size_t(order) * order, 0.0), im(re) {}
    CMat(int order, std::initializer_list<Cx> rows) : CMat(order) {
        int k = 0;
        // The list is in row order while storage is by column. For n = 3, k = 5 goes to row 2,
        // column 3, which at() places at index 1 + 2 * 3 = 7.
        for (const Cx& z : rows) set(k / n + 1, k % n + 1, z), ++k;
    }
    std::size_t at(int i, int j) const { return std::size_t(i - 1) + std::size_t(j - 1) * n; }
    Cx get(int i, int j) const { return {re[at(i, j)], im[at(i, j)]}; }
    void set(int i, int j, Cx z) { re[at(i, j)] = z.real(), im[at(i, j)] = z.imag(); }
    // The largest modulus times n, an upper bound on the true 1-norm. It only scales tolerances,
    // so a bound is enough.
    double norm1() const {
        double s = 0.0;
        for (std::size_t k = 0; k < re.size(); ++k) s = std::max(s, std::abs(Cx(re[k], im[k])));
        return s * n;
    }
};

CMat random_matrix(int n, std::uint64_t seed) {
    Deviates u(seed);
    CMat a(n);
    for (auto& v : a.re) v = u();
    for (auto& v : a.im) v = u();
    return a;
}

// Eigenvalues by both routes; unmatched values make the distance large.
double set_distance(std::vector<Cx> a, std::vector<Cx> b) {
    double worst = 0.0;
    for (const Cx& x : a) {
        auto best = std::min_element(b.begin(), b.end(), [&](Cx p, Cx q) {
            return std::abs(p - x) < std::abs(q - x);
        });
        worst = std::max(worst, std::abs(*best - x));
        b.erase(best);
    }
    return worst;
}

using Solver = void (*)(int, int, int, std::span<double>, std::span<double>, std::span<double>,
                        std::span<double>, int&);

// A negative high stands for the full order. Passing low = 3, high = 2 gives an empty block.
std::vector<Cx> run(Solver solve, CMat h, int& ierr, int low = 1, int high = -1) {
    Vec wr(h.n, 0.0), wi(h.n, 0.0);
    solve(h.n, low, high < 0 ? h.n : high, h.re, h.im, wr, wi, ierr);
    std::vector<Cx> w;
    for (int i = 0; i < h.n; ++i) w.emplace_back(wr[i], wi[i]);
    return w;
}

TEST(ComplexElimination, PivotByAbsolutePartsAndTies) {
    struct Case {
        Cx row2, row3;
        int pivot;
    };
    // The first case tells the two pivot measures apart: |re| + |im| gives 1.5 against 2 and picks
    // row 3, while the modulus would give 1.5 against 1.414 and pick row 2. In the second case
    // both sums are 1 and the earlier row stays.
    for (const Case& c : {Case{{1.5, 0}, {1, 1}, 3}, Case{{1, 0}, {0, 1}, 2}, Case{{0, 0}, {0, 0}, 2}}) {
        CMat a(3, {{1, 0}, {2, 1}, {3, 0}, c.row2, {4, 0}, {5, -1}, c.row3, {6, 2}, {7, 0}});
        const CMat before = a;
        std::vector<int> ind(3, -7);
        CMPLX_HESS_ELIM(3, 1, 3, a.re, a.im, ind);
        EXPECT_EQ(ind[1], c.pivot);
        // With low = 1 and igh = 3 only row 2 gets an interchange record, so the outer entries
        // keep their marker.
        EXPECT_EQ(ind[0], -7);
        EXPECT_EQ(ind[2], -7);
        if (c.row2 == Cx(0, 0)) {
            EXPECT_EQ(a.re, before.re);
            EXPECT_EQ(a.im, before.im);
        } else {
            // The multiplier left below the sub-diagonal is the eliminated entry over the pivot.
            const Cx pivot = c.pivot == 3 ? c.row3 : c.row2;
            const Cx other = c.pivot == 3 ? c.row2 : c.row3;
            EXPECT_EQ(a.get(2, 1), pivot);
            EXPECT_NEAR(std::abs(a.get(3, 1) - other / pivot), 0.0, 1e-15);
        }
    }
}

TEST(ComplexElimination, SmallBlockUntouchedAndLeadingColumnsKept) {
    CMat a = random_matrix(5, 3);
    const CMat orig = a;
    std::vector<int> ind(5, -1);
    // Rows 2..3 have no column with an entry below the sub-diagonal, so there is nothing to
    // eliminate or record.
    CMPLX_HESS_ELIM(5, 2, 3, a.re, a.im, ind);
    EXPECT_EQ(a.re, orig.re);
    EXPECT_EQ(ind, std::vector<int>(5, -1));
    // Balancing leaves zeros left of the block below row low.
    for (int i = 3; i <= 5; ++i) a.set(i, 1, 0.0), a.set(i, 2, 0.0);
    for (int i = 5; i <= 5; ++i) a.set(i, 3, 0.0), a.set(i, 4, 0.0);
    const CMat b = a;
    CMPLX_HESS_ELIM(5, 2, 4, a.re, a.im, ind);
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(a.get(i, 1), b.get(i, 1));
}

TEST(ComplexUnitary, ZeroLeadingEntryGivesRealSubdiagonal) {
    // Column 1 below the diagonal is (0, 3+4i), of length 5. The reflection moves that whole
    // length into (2,1), and the zero there offers no phase to carry over.
    CMat a(3, {{1, 0}, {2, 0}, {3, 0}, {0, 0}, {4, 0}, {5, 0}, {3, 4}, {6, 0}, {7, 0}});
    Vec ortr(3, 9.0), orti(3, 9.0);
    CMPLX_HESS_ORTH(3, 1, 3, a.re, a.im, ortr, orti);
    // scale = 7, h0 = (3/7)^2 + (4/7)^2 = 25/49: sqrt(h0)*scale = 5.
    EXPECT_NEAR(a.re[a.at(2, 1)], -5.0, 1e-15);
    EXPECT_EQ(a.im[a.at(2, 1)], 0.0);
    EXPECT_NEAR(ortr[1], 5.0, 1e-15);
    EXPECT_EQ(orti[1], 0.0);
    EXPECT_EQ(ortr[0], 9.0);
}

TEST(ComplexUnitary, BackTransformationGivesUnitarySimilarity) {
    const int n = 7;
    const CMat a0 = random_matrix(n, 11);
    CMat a = a0;
    Vec ortr(n), orti(n);
    CMPLX_HESS_ORTH(n, 1, n, a.re, a.im, ortr, orti);
    const Vec saved_r = ortr, saved_i = orti;
    CMat q(n);
    for (int i = 1; i <= n; ++i) q.set(i, i, 1.0);
    Vec zr = q.re, zi = q.im;
    // With zero columns to transform, the call must leave the reflection record intact, because
    // the next call still needs it.
    CMPLX_HESS_ORTH_BACK(n, 1, n, a.re, a.im, ortr, orti, 0, zr, zi);
    EXPECT_EQ(ortr, saved_r);
    CMPLX_HESS_ORTH_BACK(n, 1, n, a.re, a.im, ortr, orti, n, zr, zi);
    q.re = zr, q.im = zi;
    double unitary = 0.0, similar = 0.0;
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j) {
            Cx qq = 0.0, qaq = 0.0;
            for (int k = 1; k <= n; ++k) {
                qq += std::conj(q.get(k, i)) * q.get(k, j);
                for (int l = 1; l <= n; ++l)
                    qaq += std::conj(q.get(k, i)) * a0.get(k, l) * q.get(l, j);
            }
            unitary = std::max(unitary, std::abs(qq - (i == j ? 1.0 : 0.0)));
            // Below the sub-diagonal, a holds reflection data and not elements of H, so those
            // positions count as zero. For example (3,1) fails 3 <= 2.
            const Cx h = i <= j + 1 ? a.get(i, j) : Cx(0.0);
            similar = std::max(similar, std::abs(qaq - h));
        }
    EXPECT_LE(unitary, 1e-14);
    EXPECT_LE(similar, 1e-14 * a0.norm1());
}

TEST(ComplexUnitary, RealMatrixStaysReal) {
    const int n = 6;
    CMat a = random_matrix(n, 5);
    std::fill(a.im.begin(), a.im.end(), 0.0);
    const CMat a0 = a;
    // orti starts at 1 so that the zeros checked below must have been written by the reduction.
    Vec ortr(n), orti(n, 1.0);
    CMPLX_HESS_ORTH(n, 1, n, a.re, a.im, ortr, orti);
    for (double v : a.im) EXPECT_EQ(v, 0.0);
    for (int k = 2; k <= n - 1; ++k) EXPECT_EQ(orti[k - 1], 0.0);
    // The first step replaces a0(2,1) directly.
    EXPECT_LT(a.re[a.at(2, 1)] * a0.re[a0.at(2, 1)], 0.0);
}

// Already upper Hessenberg, since (3,1) is zero, so it can go to the iterations without a
// reduction.
const CMat Hh(3, {{1, 0}, {1, 1}, {2, 0}, {0, 2}, {3, 0}, {1, 0}, {0, 0}, {1, -1}, {-1, 0}});
// LAPACK zhseqr on Hh.
const std::vector<Cx> Hh_W{{-1.093378709778, 0.603818988746},
                           {0.8460988451746, -1.507996290815},
                           {3.247279864603, 0.9041773020693}};

TEST(ComplexIterations, WorkedMatricesByBothMethods) {
    for (Solver solve : {Solver(&COMLR), Solver(&COMQR)}) {
        int ierr = -1;
        // The characteristic polynomial is x^2 + 1, giving i and -i. The checks by index also fix
        // the order in which they are stored.
        auto w = run(solve, CMat(2, {{0, 0}, {-1, 0}, {1, 0}, {0, 0}}), ierr);
        EXPECT_EQ(ierr, 0);
        EXPECT_NEAR(std::abs(w[1] - Cx(0, -1)), 0.0, 1e-15);
        EXPECT_NEAR(std::abs(w[0] - Cx(0, 1)), 0.0, 1e-15);

        const CMat upper(3, {{1, 2}, {5, 0}, {6, 1}, {0, 0}, {-3, 1}, {7, 0}, {0, 0}, {0, 0}, {4, -4}});
        w = run(solve, upper, ierr);
        // Zero sub-diagonals split off each eigenvalue without a shift, so exact equality holds.
        EXPECT_EQ(w, (std::vector<Cx>{{1, 2}, {-3, 1}, {4, -4}}));

        w = run(solve, upper, ierr, 3, 2);  // empty block: the diagonal is copied
        EXPECT_EQ(ierr, 0);
        EXPECT_EQ(w, (std::vector<Cx>{{1, 2}, {-3, 1}, {4, -4}}));

        w = run(solve, CMat(1, {{2.5, -1}}), ierr);
        EXPECT_EQ(w[0], Cx(2.5, -1));

        w = run(solve, Hh, ierr);
        EXPECT_EQ(ierr, 0);
        EXPECT_LE(set_distance(w, Hh_W), 1e-12);
    }
}

TEST(ComplexIterations, QrMakesTheSubdiagonalReal) {
    // Upper triangular but for the complex sub-diagonal (0, 2): the diagonal stays.
    CMat h(3, {{1, 1}, {2, 0}, {3, 0}, {0, 2}, {4, -1}, {5, 0}, {0, 0}, {0, 0}, {6, 0}});
    int ierr = -1;
    auto w = run(&COMQR, h, ierr);
    EXPECT_EQ(ierr, 0);
    // Eigenvalues of the two-by-two top block and 6.
    const Cx a = h.get(1, 1), d = h.get(2, 2), bc = h.get(1, 2) * h.get(2, 1);
    // Here (a + d) / 2 = 2.5, ((a - d) / 2)^2 = 1.25 - 3i and bc = 4i, so the top block gives 2.5
    // plus and minus sqrt(1.25 + i). The zero at (3,2) leaves 6 on its own.
    const Cx root = std::sqrt((a - d) * (a - d) * 0.25 + bc);
    EXPECT_LE(set_distance(w, {(a + d) * 0.5 + root, (a + d) * 0.5 - root, 6.0}), 1e-13);

    // A negative real sub-diagonal gives no phase change: a triangular matrix split there.
    CMat neg(2, {{1, 0}, {0, 0}, {-1e-300, 0}, {2, 0}});
    w = run(&COMQR, neg, ierr);
    // Added to the diagonal moduli 1 and 2, 1e-300 vanishes in rounding, so the entry counts as
    // zero and the diagonal comes back exactly.
    EXPECT_EQ(w, (std::vector<Cx>{{1, 0}, {2, 0}}));
}

TEST(ComplexIterations, RandomMatrixBothRoutesAgreeAndKeepTheRecord) {
    const int n = 20;
    const CMat a0 = random_matrix(n, 2027);
    CMat e = a0, u = a0;
    std::vector<int> ind(n);
    Vec ortr(n), orti(n);
    CMPLX_HESS_ELIM(n, 1, n, e.re, e.im, ind);
    CMPLX_HESS_ORTH(n, 1, n, u.re, u.im, ortr, orti);
    // Taken after the reductions and before the iterations, to show later that the multipliers and
    // reflection data survive.
    const CMat e_record = e, u_record = u;
    int ierr_lr = -1, ierr_qr = -1;
    Vec wr(n), wi(n);
    COMLR(n, 1, n, e.re, e.im, wr, wi, ierr_lr);
    std::vector<Cx> lr;
    // Copied out now because COMQR reuses wr and wi.
    for (int i = 0; i < n; ++i) lr.emplace_back(wr[i], wi[i]);
    COMQR(n, 1, n, u.re, u.im, wr, wi, ierr_qr);
    std::vector<Cx> qr;
    for (int i = 0; i < n; ++i) qr.emplace_back(wr[i], wi[i]);
    EXPECT_EQ(ierr_lr, 0);
    EXPECT_EQ(ierr_qr, 0);
    EXPECT_LE(set_distance(lr, qr), 1e-10 * a0.norm1());
    double trace_gap = 0.0;
    Cx trace = 0.0, sum = 0.0;
    // The eigenvalues must sum to the trace, a check that needs neither the other route nor any
    // pairing.
    for (int i = 1; i <= n; ++i) trace += a0.get(i, i), sum += qr[i - 1];
    trace_gap = std::abs(trace - sum);
    EXPECT_LE(trace_gap, 1e-10 * a0.norm1());
    for (int j = 1; j <= n; ++j)
        for (int i = j + 2; i <= n; ++i) {
            // From two rows below the diagonal down lies the record that a later back
            // transformation reads, so it must match bit for bit.
            EXPECT_EQ(e.get(i, j), e_record.get(i, j));
            EXPECT_EQ(u.get(i, j), u_record.get(i, j));
        }
}

TEST(ComplexIterations, NotANumberEndsTheBudget) {
    for (Solver solve : {Solver(&COMLR), Solver(&COMQR)}) {
        CMat h = Hh;
        h.set(2, 2, {NaN, 0});
        int ierr = 0;
        run(solve, h, ierr);
        // Comparisons with NaN are false, so no sub-diagonal ever tests as negligible and only the
        // iteration limit ends the call. ierr then names the eigenvalue being sought, the last
        // one, 3.
        EXPECT_EQ(ierr, 3);
        // Order 2 reaches the exceptional shifts with the leading block, where the entry two
        // below the diagonal would lie before the array.
        CMat small(2, {{NaN, 0}, {1, 0}, {1, 1}, {2, 0}});
        run(solve, small, ierr);
        EXPECT_EQ(ierr, 2);
    }
}

TEST(ComplexIterations, BadArgumentsWriteNothing) {
    Vec hr(4, 1.0), hi(4, 0.0), wr(2, 7.0), wi(2, 7.0);
    int ierr = 5;
    COMLR(0, 1, 0, hr, hi, wr, wi, ierr);
    EXPECT_EQ(ierr, 0);
    ierr = 5;
    // Order 2 needs four elements but the span has three. The call returns before writing
    // anything, so even ierr keeps its 5, unlike order zero, which sets it to 0.
    COMQR(2, 1, 2, std::span<double>(hr).first(3), hi, wr, wi, ierr);
    EXPECT_EQ(ierr, 5);
    EXPECT_EQ(wr, Vec(2, 7.0));
}

}  // namespace
