// Eigenvalues of a symmetric tridiagonal matrix in a half-open interval, by bisection with
// Sturm counts, submatrix by submatrix.
#include <cmath>
#include <vector>

#include "zanf/Eigen_Tools.h"
#include "zanf/Eigen_Tools/Internal.h"

namespace Eigen_Tools {

namespace {

constexpr double Inverse_Epsilon = 4503599627370496.0;  // 2^52

}  // namespace

void TRIDIAG_BISECTION(int n, double& TOL, std::span<const double> D_, std::span<const double> E_,
                       std::span<double> E2_, double XLOW, double XHIGH, int MMAX, int& M,
                       std::span<double> W_, std::span<int> ISUB_, int& IERR) {
    if (n == 0) {
        M = 0;
        IERR = 0;
        return;
    }
    if (n < 0) {
        IERR = 0;
        return;
    }
    const auto un = static_cast<std::size_t>(n);
    if (D_.size() < un || E_.size() < un || E2_.size() < un) return;
    if (MMAX > 0 && (W_.size() < static_cast<std::size_t>(MMAX) ||
                     ISUB_.size() < static_cast<std::size_t>(MMAX)))
        return;

    // NaN defeats every Sturm count and infinities its recurrence: refused before anything is
    // written. Infinite ends of the interval are meaningful and kept.
    if (!detail::all_finite(D_.first(un)) || !detail::all_finite(E_.subspan(1, un - 1)) ||
        !detail::all_finite(E2_.subspan(1, un - 1)) || std::isnan(XLOW) || std::isnan(XHIGH)) {
        M = 0;
        IERR = 3 * n + 1;
        detail::set_eigen_error(" TRIDIAG_BISECTION - Fatal error!: "
                                "D, E or E2 not finite, or an end of the interval NaN");
        return;
    }

    const detail::OneBased<const double> D(D_), E(E_);
    const detail::OneBased<double> E2(E2_), W(W_);
    const detail::OneBased<int> ISUB(ISUB_);

    // Splitting: a zero E2(i) marks a negligible coupling.
    E2(1) = 0.0;
    for (int i = 2; i <= n; ++i) {
        const double t1 = std::fabs(D(i - 1)) + std::fabs(D(i));
        const double t2 = t1 + std::fabs(E(i));
        if (!(t2 > t1)) E2(i) = 0.0;
    }

    // Number of eigenvalues of rows p..q below x, offset by p - 1.
    auto sturm = [&](double x, int p, int q) {
        int s = p - 1;
        double u = 1.0;
        for (int i = p; i <= q; ++i) {
            double v;
            if (u == 0.0)
                v = (E2(i) == 0.0) ? 0.0 : std::fabs(E(i)) * Inverse_Epsilon;
            else
                v = E2(i) / u;
            u = (D(i) - x) - v;
            if (u < 0.0) ++s;
        }
        return s;
    };

    const int m = sturm(XHIGH, 1, n) - sturm(XLOW, 1, n);
    M = m;
    if (m > MMAX) {
        IERR = 3 * n + 1;
        return;
    }
    IERR = 0;

    std::vector<double> lob_store(un), upb_store(un);
    const detail::OneBased<double> LOB(lob_store), UPB(upb_store);

    int r = 0, q = 0, g = 0;
    for (;;) {
        if (r == m) return;
        ++g;
        const int p = q + 1;

        // Gerschgorin bounds of the submatrix p..q, found on the way to its end.
        double glo = D(p), ghi = D(p), u = 0.0;
        for (q = p; q <= n; ++q) {
            const double t = u;
            u = 0.0;
            double v = 0.0;
            if (q < n) {
                u = std::fabs(E(q + 1));
                v = E2(q + 1);
            }
            glo = std::min(glo, (D(q) - t) - u);
            ghi = std::max(ghi, D(q) + (t + u));
            if (v == 0.0) break;
        }

        const double d = Eigen_Epsilon * std::max(std::fabs(glo), std::fabs(ghi));
        if (TOL <= 0.0) TOL = -d;

        int m1 = 0, m2 = -1;
        if (p == q) {
            if (XLOW <= D(p) && D(p) < XHIGH) {
                UPB(p) = D(p);
                m1 = m2 = p;
            }
        } else {
            const double h = d * static_cast<double>(q - p + 1);
            const double lo = std::max(XLOW, glo - h);
            const double hi = std::min(XHIGH, ghi + h);
            m1 = sturm(lo, p, q) + 1;
            m2 = sturm(hi, p, q);
            if (m1 <= m2) {
                for (int i = m1; i <= m2; ++i) {
                    UPB(i) = hi;
                    LOB(i) = lo;
                }
                double b = hi;
                for (int k = m2; k >= m1; --k) {
                    double a = lo;
                    for (int i = k; i >= m1; --i) {
                        if (LOB(i) > lo) {
                            a = LOB(i);
                            break;
                        }
                    }
                    b = std::min(b, UPB(k));
                    double x;
                    for (;;) {
                        x = (a + b) * 0.5;
                        const double t1 = 2.0 * (std::fabs(a) + std::fabs(b));
                        // An overflowed midpoint or precision test would stop the bisection
                        // at once with a value that is no eigenvalue.
                        if (!std::isfinite(t1)) {
                            IERR = 3 * n + 1;
                            detail::set_eigen_error(
                                " TRIDIAG_BISECTION - Fatal error!: Overflow in the bisection");
                            return;
                        }
                        if (b - a <= std::fabs(TOL)) break;
                        const double t2 = t1 + (b - a);
                        if (t2 == t1) break;
                        const int s = sturm(x, p, q);
                        if (s >= k) {
                            b = x;
                        } else {
                            a = x;
                            if (s < m1) {
                                LOB(m1) = x;
                            } else {
                                LOB(s + 1) = x;
                                UPB(s) = std::min(UPB(s), x);
                            }
                        }
                    }
                    UPB(k) = x;
                }
            }
        }

        // Merge UPB(m1..m2) into W(1..r); of equal values the one stored first stays ahead.
        // The count of the whole matrix bounds r by MMAX; the cap only guards the array
        // against counts made inconsistent by non-finite input.
        if (m1 <= m2) {
            const int s = r;
            r = std::min(r + (m2 - m1 + 1), std::max(MMAX, 0));
            int j = 1, k = m1;
            for (int l = 1; l <= r; ++l) {
                if (j > s) {
                    if (k > m2) break;
                    W(l) = UPB(k);
                    ISUB(l) = g;
                    ++k;
                } else if (k > m2) {
                    break;
                } else if (UPB(k) >= W(l)) {
                    ++j;
                } else {
                    for (int i = std::min(l + s - j, r - 1); i >= l; --i) {
                        W(i + 1) = W(i);
                        ISUB(i + 1) = ISUB(i);
                    }
                    W(l) = UPB(k);
                    ISUB(l) = g;
                    ++k;
                }
            }
        }
        if (q >= n) return;
    }
}

}  // namespace Eigen_Tools
