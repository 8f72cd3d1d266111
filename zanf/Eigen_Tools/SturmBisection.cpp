// Sturm-sequence bisection on a symmetric tridiagonal matrix: the count below a trial value,
// the eigenvalues between two indices (BISECT_BY_INDEX), and the eigenvalues of an interval
// with their vectors by inverse iteration (BISECT_INTERVAL_Z).
#include <algorithm>
#include <cmath>
#include <vector>

#include "zanf/Eigen_Tools.h"
#include "zanf/Eigen_Tools/Internal.h"

namespace Eigen_Tools {

namespace {

using CView = detail::OneBased<const double>;
using View = detail::OneBased<double>;

constexpr double eps = Eigen_Epsilon;
constexpr double zero_pivot_factor = 4503599627370496.0;  // 1 / eps

bool fits(std::size_t size, int n) { return size >= static_cast<std::size_t>(n); }

// Zeros of E2 where an off-diagonal element is negligible beside its diagonal neighbours.
void mark_splits(int n, const CView& d, const CView& e, const View& e2) {
    // Only zeros are written here. The remaining entries stay as the caller supplied them, and
    // STURM_COUNT reads them as squares of the off-diagonal elements.
    e2(1) = 0.0;
    for (int i = 2; i <= n; ++i) {
        const double t = std::fabs(d(i)) + std::fabs(d(i - 1));
        // The negated comparison also marks a split when a NaN is involved. With neighbours 1 and
        // 1, an element of 1e-17 vanishes in the sum 2 and splits the matrix there.
        if (!(t + std::fabs(e(i)) > t)) e2(i) = 0.0;
    }
}

// Gershgorin bounds of rows p..q, the couplings into p and out of q taken as 0.
void block_bounds(int p, int q, const CView& d, const CView& e, double& xl, double& xh) {
    // For diagonal 2, 2 with coupling 1, each row has radius 1 and the bounds are 1 and 3.
    xl = d(p);
    xh = d(p);
    for (int i = p; i <= q; ++i) {
        const double below = i > p ? std::fabs(e(i)) : 0.0;
        const double above = i < q ? std::fabs(e(i + 1)) : 0.0;
        xl = std::min(xl, d(i) - (below + above));
        xh = std::max(xh, d(i) + (below + above));
    }
}

// State of the per-block bisection shared by both routines.
struct Bisector {
    // These are views, so zeros that mark_splits writes into E2 are what the counts see. The
    // arrays behind them must outlive this object.
    std::span<const double> D, E, E2;
    int n;
    std::vector<double> low, high;  // indexed 1..n through the helpers below

    double& LOW(int k) { return low[static_cast<std::size_t>(k - 1)]; }
    double& HIGH(int k) { return high[static_cast<std::size_t>(k - 1)]; }
    // The result is p - 1 plus the number of block eigenvalues below x, so it can be compared
    // directly with the indices k1..k2.
    int count(int p, int q, double x) const { return STURM_COUNT(D, E, E2, n, p, q, x); }

    // Eigenvalues k1..k2 of rows p..q into HIGH(k1..k2), ascending.
    void bisect(int p, int q, int k1, int k2, double lb, double ub, double eps1) {
        // Every index starts with the same bracket; counts made while locating one eigenvalue then
        // tighten the brackets of those still to come.
        for (int i = k1; i <= k2; ++i) {
            LOW(i) = lb;
            HIGH(i) = ub;
        }
        double upper = ub;
        const double tolerance = std::fabs(eps1);
        // Going downwards lets upper carry over, since eigenvalue k - 1 cannot exceed eigenvalue
        // k.
        for (int k = k2; k >= k1; --k) {
            double lower = lb;
            // A lower bound recorded for a smaller index also holds for k, so the nearest one that
            // improves on lb is taken.
            for (int i = k; i >= k1; --i) {
                if (LOW(i) > lower) {
                    lower = LOW(i);
                    break;
                }
            }
            upper = std::min(upper, HIGH(k));
            double x;
            for (;;) {
                x = (lower + upper) * 0.5;
                const double width = upper - lower;
                // Besides the requested tolerance, the loop ends when the width is lost in
                // rounding against the end points, so a zero tolerance still terminates.
                const double size = 2.0 * (std::fabs(lower) + std::fabs(upper));
                // Written as "not wider" so that a NaN interval stops too.
                if (!(width > tolerance) || size + width == size) break;
                const int s = count(p, q, x);
                // At least k eigenvalues lie below x, so eigenvalue k does too.
                if (s >= k) {
                    upper = x;
                } else {
                    lower = x;
                    // No wanted eigenvalue lies below x, so x is a lower bound for the whole
                    // range, recorded at its first index.
                    if (s < k1) {
                        LOW(k1) = x;
                    } else {
                        // Eigenvalue s is below x and eigenvalue s + 1 is not, so one count
                        // improves two brackets. With k1 = 1, k = 4 and s = 2, x becomes LOW(3)
                        // and caps HIGH(2). Here s + 1 never exceeds k, so the index stays in
                        // range.
                        LOW(s + 1) = x;
                        HIGH(s) = std::min(HIGH(s), x);
                    }
                }
            }
            HIGH(k) = x;
        }
    }
};

// Next block p..q after the previous q: q stops at n or before a zero of E2.
int block_end(int p, int n, const CView& e2) {
    // With n = 4 and E2 holding 0, 4, 0, 9, successive calls give the blocks 1..2 and 3..4.
    int q = p;
    while (q < n && e2(q + 1) != 0.0) ++q;
    return q;
}

}  // namespace

int STURM_COUNT(std::span<const double> D_, std::span<const double> E_,
                std::span<const double> E2_, int N, int P, int Q, double X1) {
    if (Q < P) return P - 1;
    if (P < 1 || Q > N || !fits(D_.size(), Q) || !fits(E_.size(), Q) || !fits(E2_.size(), Q))
        return P - 1;
    const CView d(D_), e(E_), e2(E2_);
    int s = P - 1;
    // Row P is divided by this 1, so E2(P) must be zero for the block to stand alone; mark_splits
    // and block_end see to that for the callers here.
    double u = 1.0;
    for (int i = P; i <= Q; ++i) {
        double v;
        if (u != 0.0) {
            v = e2(i) / u;
        } else {
            // An exactly zero pivot is treated as a tiny positive one of size |e(i)| * eps, which
            // turns e2(i) / u into |e(i)| / eps. A decoupled row contributes nothing instead.
            v = e2(i) != 0.0 ? std::fabs(e(i)) * zero_pivot_factor : 0.0;
        }
        // For diagonal 2, 2, E2 of 0, 1 and X1 = 2.5, the pivots are -0.5 and 1.5, giving one
        // eigenvalue below 2.5; the eigenvalues are 1 and 3.
        u = d(i) - X1 - v;
        if (u < 0.0) ++s;
    }
    return s;
}

// Finds eigenvalues M11 to M11 + M - 1 in two stages: locate brackets them between t1 and t2 on
// the whole matrix, then each block is bisected and merged into ascending W. IND records the block
// each value came from, and LB and UB return the bracket.
void BISECT_BY_INDEX(int N, double& EPS1, std::span<const double> D_, std::span<const double> E_,
                     std::span<double> E2_, double& LB, double& UB, int M11, int M,
                     std::span<double> W_, std::span<int> IND_, int& IERR) {
    if (N < 1) {
        IERR = 0;
        return;
    }
    const int n = N;
    if (!fits(D_.size(), n) || !fits(E_.size(), n) || !fits(E2_.size(), n) ||
        (M > 0 && (!fits(W_.size(), M) || !fits(IND_.size(), M))))
        return;
    const CView d(D_), e(E_);
    const View e2(E2_);
    const View w(W_);
    const detail::OneBased<int> ind(IND_);

    // Overall bounds and split points.
    double lower = d(1), upper = d(1);
    for (int i = 1; i <= n; ++i) {
        const double below = i > 1 ? std::fabs(e(i)) : 0.0;
        const double above = i < n ? std::fabs(e(i + 1)) : 0.0;
        lower = std::min(lower, d(i) - (below + above));
        upper = std::max(upper, d(i) + (below + above));
    }
    mark_splits(n, d, e, e2);
    // The margin keeps rounding in the bounds from excluding an extreme eigenvalue.
    const double widen = n * eps * std::max(std::fabs(lower), std::fabs(upper));
    lower -= widen;
    upper += widen;
    double t1 = lower;
    double t2 = upper;

    Bisector b{D_, E_, std::span<const double>(E2_), n,
               std::vector<double>(static_cast<std::size_t>(n)),
               std::vector<double>(static_cast<std::size_t>(n))};

    // Bisection over the whole matrix to the point with exactly target values below it. The
    // midpoint standing still (or turning NaN for non-finite data) ends it as a failure.
    const auto locate = [&](int target, int code, double& found) {
        double prev = widen;
        for (;;) {
            const double x = lower + (upper - lower) * 0.5;
            if (x == prev || std::isnan(x)) {
                IERR = code;
                return false;
            }
            prev = x;
            const int s = b.count(1, n, x);
            // Success needs a point with exactly target eigenvalues below it. If eigenvalues
            // target and target + 1 coincide there is none, the count jumps past target, and the
            // interval shrinks until the midpoint repeats.
            if (s < target) lower = x;
            if (s > target) upper = x;
            if (s == target) {
                lower = x;
                found = x;
                return true;
            }
        }
    };
    // m1 is the number of eigenvalues below the wanted range and m22 the index of its last one:
    // M11 = 3 and M = 2 give 2 and 4. When m1 is 0 or m22 is n, the outer bound already serves and
    // no search is made.
    const int m1 = M11 - 1;
    const int m22 = M11 + M - 1;
    if (m1 != 0 && !locate(m1, 3 * n + 1, t1)) {
        LB = t1;
        UB = t2;
        return;
    }
    if (m22 != n) {
        // The first search may have pulled upper down, so it is restored; lower stays at the point
        // just found, below which the second target cannot lie.
        upper = t2;
        if (!locate(m22, 3 * n + 2, t2)) {
            LB = t1;
            UB = t2;
            return;
        }
    }

    const CView e2c{std::span<const double>(E2_)};
    int q = 0, r = 0, tag = 0;
    while (r < M && q < n) {
        // Advances for blocks that contribute nothing as well, so a tag is the block's position in
        // the matrix.
        ++tag;
        const int p = q + 1;
        q = block_end(p, n, e2c);
        double xl, xh;
        block_bounds(p, q, d, e, xl, xh);
        const double tol = eps * std::max(std::fabs(xl), std::fabs(xh));
        // A non-positive tolerance is replaced by a negative one, so it is computed afresh for
        // each block; bisect uses its absolute value. The caller gets back the value from the last
        // block visited.
        if (EPS1 <= 0.0) EPS1 = -tol;
        int k1, k2;
        if (p == q) {
            // The interval includes t1 and excludes t2, matching the strict "below" of the counts.
            if (!(t1 <= d(p) && d(p) < t2)) continue;
            b.HIGH(p) = d(p);
            k1 = k2 = p;
        } else {
            const double wb = (q - p + 1) * tol;
            const double lb = std::max(t1, xl - wb);
            const double ub = std::min(t2, xh + wb);
            // Indices are numbered as rows of the full matrix. For rows 4..6 with one eigenvalue
            // below lb and all three below ub, the counts are 4 and 6, so k1 = 5 and k2 = 6.
            k1 = b.count(p, q, lb) + 1;
            k2 = b.count(p, q, ub);
            // Counts that disagree with the total (non-finite data) never overrun W and IND.
            k1 = std::max(k1, p);
            k2 = std::min({k2, q, k1 + (M - r) - 1});
            if (k1 > k2) continue;
            b.bisect(p, q, k1, k2, lb, ub, EPS1);
        }
        // Merge HIGH(k1..k2) into W(1..r); equal values keep the earlier block first.
        int l = 1;
        // The block's values ascend, so l never has to move back. With W holding 1, 3, inserting 2
        // shifts 3 to the right, and a following 4 goes to the end.
        for (int k = k1; k <= k2; ++k) {
            const double value = b.HIGH(k);
            while (l <= r && w(l) <= value) ++l;
            for (int j = r; j >= l; --j) {
                w(j + 1) = w(j);
                ind(j + 1) = ind(j);
            }
            w(l) = value;
            ind(l) = tag;
            ++r;
            ++l;
        }
    }
    LB = t1;
    UB = t2;
    IERR = 0;
}

// Values appear in W block by block, ascending within a block but not merged across blocks; column
// r of Z belongs to W(r). M is the number expected in the interval, set before any vector is
// computed.
void BISECT_INTERVAL_Z(int N, double& EPS1, std::span<const double> D_,
                       std::span<const double> E_, std::span<double> E2_, double LB, double UB,
                       int MM, int& M, std::span<double> W_, std::span<double> Z_, int& IERR) {
    if (N < 1) {
        M = 0;
        IERR = 0;
        return;
    }
    const int n = N;
    if (!fits(D_.size(), n) || !fits(E_.size(), n) || !fits(E2_.size(), n) ||
        (MM > 0 && (!fits(W_.size(), MM) || Z_.size() < detail::extent(n, MM))))
        return;
    const CView d(D_), e(E_);
    const View e2(E2_);
    const View w(W_);
    const detail::ColumnMajor<double> z(Z_, n);
    mark_splits(n, d, e, e2);
    const std::span<const double> E2c(E2_);
    // An empty interval holds no eigenvalue (the difference of counts would go negative).
    M = UB > LB ? STURM_COUNT(D_, E_, E2c, n, 1, n, UB) - STURM_COUNT(D_, E_, E2c, n, 1, n, LB)
                : 0;
    if (M < 0) M = 0;
    // M keeps the required count on this exit, so the caller can tell how many columns are needed.
    if (M > MM) {
        IERR = 3 * n + 1;
        return;
    }
    IERR = 0;
    const double t1 = LB;
    const double t2 = UB;

    Bisector b{D_, E_, E2c, n, std::vector<double>(static_cast<std::size_t>(n)),
               std::vector<double>(static_cast<std::size_t>(n))};
    std::vector<double> u1(static_cast<std::size_t>(n)), u2(u1.size()), u3(u1.size()),
        y(u1.size());
    const auto U1 = [&](int i) -> double& { return u1[static_cast<std::size_t>(i - 1)]; };
    const auto U2 = [&](int i) -> double& { return u2[static_cast<std::size_t>(i - 1)]; };
    const auto U3 = [&](int i) -> double& { return u3[static_cast<std::size_t>(i - 1)]; };
    const auto Y = [&](int i) -> double& { return y[static_cast<std::size_t>(i - 1)]; };
    const auto clear_column = [&](int r) {
        std::fill_n(Z_.data() + static_cast<std::size_t>(r - 1) * n, n, 0.0);
    };

    const CView e2c(E2c);
    int q = 0, r = 0;
    while (r < M && q < n) {
        const int p = q + 1;
        q = block_end(p, n, e2c);
        double xl, xh;
        block_bounds(p, q, d, e, xl, xh);
        const double tol = eps * std::max(std::fabs(xl), std::fabs(xh));
        if (EPS1 <= 0.0) EPS1 = -tol;
        // A single row has its diagonal as eigenvalue and a unit vector as eigenvector, so no
        // iteration is needed.
        if (p == q) {
            if (t1 <= d(p) && d(p) < t2) {
                ++r;
                clear_column(r);
                w(r) = d(p);
                z(p, r) = 1.0;
            }
            continue;
        }
        const double wb = (q - p + 1) * tol;
        const double lb = std::max(t1, xl - wb);
        const double ub = std::min(t2, xh + wb);
        int k1 = b.count(p, q, lb) + 1;
        int k2 = b.count(p, q, ub);
        k1 = std::max(k1, p);
        k2 = std::min({k2, q, k1 + (M - r) - 1});
        if (k1 > k2) continue;
        b.bisect(p, q, k1, k2, lb, ub, EPS1);

        // Inverse iteration, one factorisation of T - lambda I per vector. MU reuses LOW.
        double tnorm = std::fabs(d(p));
        for (int i = p + 1; i <= q; ++i) tnorm = std::max(tnorm, std::fabs(d(i)) + std::fabs(e(i)));
        // Eigenvalues closer than gap have their vectors orthogonalised against each other, while
        // delta stands in for a zero pivot and separates equal eigenvalues. Starting and rescaled
        // vectors are sized from rho, tying the growth test to the block's norm.
        const double gap = 0.001 * tnorm;
        const double delta = eps * std::fabs(tnorm);
        const double rho = (q - p + 1) * delta;
        const double sigma = rho / std::sqrt(static_cast<double>(q - p + 1));
        int group = 0;
        int s = p;
        double lambda0 = 0.0;
        const auto MU = [&](int i) -> double& { return b.LOW(i); };
        for (int k = k1; k <= k2; ++k) {
            ++r;
            w(r) = b.HIGH(k);
            double lambda = b.HIGH(k);
            int its = 1;
            if (k > k1) {
                // Counts how many immediately preceding vectors belong to the same cluster. Since
                // it starts at 0 for each block, those columns always come from the current block.
                group = lambda - lambda0 >= gap ? 0 : group + 1;
                // Equal eigenvalues would repeat the same factorisation, so the shift is nudged:
                // 5, 5, 5 is solved with 5, 5 + delta and 5 + 2 delta. W(r) keeps the value as
                // bisected.
                if (lambda <= lambda0) lambda = lambda0 + delta;
            }
            double v = 0.0;
            double uu = 0.0;
            for (int i = p; i <= q; ++i) {
                Y(i) = sigma;
                double mu = 0.0;
                if (i > p) {
                    // Partial pivoting: the larger candidate becomes the pivot, which keeps the
                    // multiplier at or below 1 in magnitude. Dividing by e(i) is possible because
                    // mark_splits ends a block at any zero element.
                    if (std::fabs(e(i)) >= std::fabs(uu)) {
                        mu = uu / e(i);
                        MU(i) = mu;
                        // Storing e(i) as the pivot also records the interchange. Without one the
                        // pivot is strictly larger in magnitude, so the equality test in the
                        // forward elimination tells the two cases apart.
                        U1(i - 1) = e(i);
                        U2(i - 1) = d(i) - lambda;
                        // The interchange brings in an element two places right of the diagonal,
                        // hence the third array.
                        U3(i - 1) = i < q ? e(i + 1) : 0.0;
                        uu = v - mu * U2(i - 1);
                        v = -mu * U3(i - 1);
                        continue;
                    }
                    mu = e(i) / uu;
                    MU(i) = mu;
                    U1(i - 1) = uu;
                    U2(i - 1) = v;
                    U3(i - 1) = 0.0;
                }
                uu = d(i) - lambda - mu * v;
                if (i < q) v = e(i + 1);
            }
            // For a shift at an eigenvalue the last pivot can be exactly zero; delta keeps the
            // back substitution finite and still lets the solution grow strongly.
            U1(q) = uu == 0.0 ? delta : uu;
            U2(q) = 0.0;
            U3(q) = 0.0;
            for (;;) {
                // The first solve uses the starting vector as if it were already
                // forward-eliminated; later rounds eliminate first.
                for (int i = q; i >= p; --i) {
                    const double y1 = i + 1 <= q ? Y(i + 1) : 0.0;
                    const double y2 = i + 2 <= q ? Y(i + 2) : 0.0;
                    Y(i) = (Y(i) - U2(i) * y1 - U3(i) * y2) / U1(i);
                }
                // Removes the components along the earlier vectors of the cluster, without which
                // close eigenvalues would yield nearly the same vector.
                for (int j = r - group; j <= r - 1; ++j) {
                    double c = 0.0;
                    for (int i = p; i <= q; ++i) c += Y(i) * z(i, j);
                    for (int i = p; i <= q; ++i) Y(i) -= c * z(i, j);
                }
                double ynorm = 0.0;
                for (int i = p; i <= q; ++i) ynorm += std::fabs(Y(i));
                // "Not below" so that a NaN iterate ends at once instead of five solves.
                if (!(ynorm < 1.0)) break;
                // The count starts at 1, so this is reached after the fifth solve without enough
                // growth. Columns before r are complete and column r has not been written.
                if (its == 5) {
                    IERR = 4 * n + r;
                    return;
                }
                // Nothing is left to rescale, so the iteration restarts from a single nonzero
                // entry, moving to another row each time and wrapping round at the end of the
                // block.
                if (ynorm == 0.0) {
                    Y(s) = rho;
                    ++s;
                    if (s > q) s = p;
                } else {
                    const double scale = rho / ynorm;
                    for (int i = p; i <= q; ++i) Y(i) *= scale;
                }
                for (int i = p + 1; i <= q; ++i) {
                    // Replays on the right-hand side the interchanges and multipliers of the
                    // factorisation, in the same order.
                    if (U1(i - 1) == e(i)) std::swap(Y(i - 1), Y(i));
                    Y(i) -= MU(i) * Y(i - 1);
                }
                ++its;
            }
            double h = 0.0;
            for (int i = p; i <= q; ++i) h = SAFE_HYPOT(h, Y(i));
            // Rows outside p..q must be zero because the vector belongs to this block alone.
            clear_column(r);
            const double inv = 1.0 / h;
            for (int i = p; i <= q; ++i) z(i, r) = Y(i) * inv;
            // Keeps the nudged shift rather than W(r), so the next equal eigenvalue moves beyond
            // it.
            lambda0 = lambda;
        }
    }
}

}  // namespace Eigen_Tools
