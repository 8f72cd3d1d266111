// The implicit QL iterations (IMTQL1, IMTQL2) and the explicit shifted QL eigenvalues
// (TQL_VALUES) of a symmetric tridiagonal matrix, and the tridiagonal drivers RST and RT.
#include <cmath>
#include <cstring>
#include <vector>

#include "zanf/Eigen_Tools.h"
#include "zanf/Eigen_Tools/Internal.h"
#include "zanf/Eigen_Tools/QLIterationLimit.h"

namespace Eigen_Tools {

namespace {

using detail::OneBased;

bool fits(std::span<const double> v, int n) { return v.size() >= static_cast<std::size_t>(n); }

// Places p among the ascending D(1..l-1); an equal value goes after the ones already there.
void insert_ascending(const OneBased<double>& d, int l, double p) {
    // Larger values move up one place until p fits: with 1 and 4 in place, p = 2 gives 1, 2, 4.
    // D(1..l-1) must already be ascending.
    int i = l;
    while (i > 1 && p < d(i - 1)) {
        d(i) = d(i - 1);
        --i;
    }
    d(i) = p;
}

// Shared by IMTQL1 and IMTQL2: the sweeps are the same, only the rotation of Z and the
// ordering differ. Sizes have been checked and n >= 2.
template <bool Vectors>
void implicit_ql(int n, std::span<double> D_, std::span<double> E_, std::span<double> Z_,
                 int& IERR) {
    const OneBased<double> d(D_);
    const OneBased<double> e(E_);
    const int limit = detail::implicit_ql_iteration_limit;
    const std::size_t rows = static_cast<std::size_t>(n);
    // E arrives with its first entry unused. After the move e(i) couples d(i) and d(i + 1), and
    // the zero at n ends the last block. The caller's E is destroyed.
    for (int i = 2; i <= n; ++i) e(i - 1) = e(i);
    e(n) = 0.0;

    for (int l = 1; l <= n; ++l) {
        int j = 0;
        for (;;) {
            // Finds the end of the unreduced block that starts at l: the first coupling lost in
            // rounding beside its two diagonal entries, or n if there is none. m = l means that
            // d(l) has converged.
            int m = l;
            for (; m < n; ++m) {
                const double tst1 = std::fabs(d(m)) + std::fabs(d(m + 1));
                const double tst2 = tst1 + std::fabs(e(m));
                if (tst2 == tst1) break;
            }
            if (m == l) break;
            // j counts the sweeps for this l only. On failure IERR = l, and the first l - 1
            // eigenvalues are found; IMTQL1 has them in order, while IMTQL2 has not yet reached
            // its sorting.
            if (j == limit) {
                IERR = l;
                return;
            }
            ++j;
            double p = d(l);
            // The shift is the eigenvalue of the leading 2x2 block nearer to d(l). Adding r with
            // the sign of g keeps the divisor at magnitude 1 or more. With both diagonal entries 2
            // and e(l) = 1, g = 0 and r = 1, so the shift is 2 - 1 = 1. It is not subtracted from
            // the diagonal but enters only through g.
            double g = (d(l + 1) - p) / (2.0 * e(l));
            double r = SAFE_HYPOT(g, 1.0);
            g = d(m) - p + e(l) / (g + (g < 0.0 ? -r : r));
            double s = 1.0;
            double c = 1.0;
            p = 0.0;
            bool underflow = false;
            // Chases the bulge f from the bottom of the block up to l. Each rotation folds f into
            // e(i + 1); p carries the part of the diagonal change that belongs to the next entry,
            // which is why d(l) still has to give it up after the loop.
            for (int i = m - 1; i >= l; --i) {
                const double f = s * e(i);
                const double b = c * e(i);
                r = SAFE_HYPOT(f, g);
                e(i + 1) = r;
                if (r == 0.0) {
                    // The rotation underflowed: restart the search with the same counter.
                    d(i + 1) -= p;
                    e(m) = 0.0;
                    underflow = true;
                    break;
                }
                s = f / r;
                c = g / r;
                g = d(i + 1) - p;
                r = (d(i) - g) * s + 2.0 * c * b;
                p = s * r;
                d(i + 1) = g + p;
                g = c * r - b;
                if constexpr (Vectors) {
                    // Rotates the adjacent columns i and i + 1 of Z, which are stored one after
                    // the other with n entries each. Z is multiplied from the right, so what it
                    // holds on entry matters: the identity gives the eigenvectors of the
                    // tridiagonal matrix, and the Z of TRIDIAG_HOUSE_Z those of the full one.
                    double* zi = Z_.data() + static_cast<std::size_t>(i - 1) * rows;
                    double* zi1 = zi + rows;
                    for (std::size_t k = 0; k < rows; ++k) {
                        const double t = zi1[k];
                        zi1[k] = s * zi[k] + c * t;
                        zi[k] = c * zi[k] - s * t;
                    }
                }
            }
            if (underflow) continue;
            d(l) -= p;
            e(l) = g;
            e(m) = 0.0;
        }
        // Without vectors each value can go to its sorted place at once; entries after l, still to
        // be reduced, do not move.
        if constexpr (!Vectors) insert_ascending(d, l, d(l));
    }

    if constexpr (Vectors) {
        std::vector<double> column(rows);
        // With vectors the order is made only at the end, by selection, so that at most n - 1
        // pairs of columns are exchanged. The strict comparison picks the first of equal values.
        for (int i = 1; i < n; ++i) {
            int k = i;
            double p = d(i);
            for (int jj = i + 1; jj <= n; ++jj) {
                if (d(jj) < p) {
                    k = jj;
                    p = d(jj);
                }
            }
            if (k == i) continue;
            d(k) = d(i);
            d(i) = p;
            double* zi = Z_.data() + static_cast<std::size_t>(i - 1) * rows;
            double* zk = Z_.data() + static_cast<std::size_t>(k - 1) * rows;
            std::memcpy(column.data(), zi, rows * sizeof(double));
            std::memcpy(zi, zk, rows * sizeof(double));
            std::memcpy(zk, column.data(), rows * sizeof(double));
        }
    }
}

}  // namespace

void IMTQL1(int n, std::span<double> D, std::span<double> E, int& IERR) {
    if (n < 1) {
        IERR = 0;
        return;
    }
    if (!fits(D, n) || !fits(E, n)) return;
    IERR = 0;
    if (n == 1) return;
    implicit_ql<false>(n, D, E, {}, IERR);
}

void IMTQL2(int n, std::span<double> D, std::span<double> E, std::span<double> Z, int& IERR) {
    if (n < 1) {
        IERR = 0;
        return;
    }
    if (!fits(D, n) || !fits(E, n) || Z.size() < detail::extent(n, n)) return;
    IERR = 0;
    if (n == 1) return;
    implicit_ql<true>(n, D, E, Z, IERR);
}

// Unlike implicit_ql, this subtracts each shift from the diagonal itself, so d(l..n) are displaced
// by f until their values are stored.
void TQL_VALUES(int n, std::span<double> D_, std::span<double> E_, int& IERR) {
    if (n < 1) {
        IERR = 0;
        return;
    }
    if (!fits(D_, n) || !fits(E_, n)) return;
    IERR = 0;
    if (n == 1) return;
    const OneBased<double> d(D_);
    const OneBased<double> e(E_);
    for (int i = 2; i <= n; ++i) e(i - 1) = e(i);
    e(n) = 0.0;
    double f = 0.0;
    double tst1 = 0.0;

    for (int l = 1; l <= n; ++l) {
        int j = 0;
        const double h0 = std::fabs(d(l)) + std::fabs(e(l));
        // The scale for the negligible test only grows: it is the largest |d| + |e| met so far, so
        // later and smaller rows are judged against the same or a larger size.
        if (tst1 < h0) tst1 = h0;
        // E(n) = 0 ends the search for finite data; the bound also ends it for a NaN scale.
        int m = l;
        for (; m < n; ++m) {
            if (tst1 + std::fabs(e(m)) == tst1) break;
        }
        if (m != l) {
            for (;;) {
                ++j;
                const int l1 = l + 1;
                const int l2 = l + 2;
                double g = d(l);
                double p = (d(l1) - g) / (2.0 * e(l));
                double r = SAFE_HYPOT(p, 1.0);
                const double sig = p < 0.0 ? -r : r;
                // The two leading entries with the shift already taken off, formed without
                // subtraction. With both diagonal entries 2 and e(l) = 1, p = 0 and sig = 1; both
                // become 1 and h = 1. The remaining entries lose h in the loop below, and f
                // records it.
                d(l) = e(l) / (p + sig);
                d(l1) = e(l) * (p + sig);
                const double dl1 = d(l1);
                const double h = g - d(l);
                for (int i = l2; i <= n; ++i) d(i) -= h;
                f += h;

                p = d(m);
                double c = 1.0;
                double c2 = 1.0;
                double c3 = 1.0;
                // Saved because the last rotation overwrites e(l1), while the formula after the
                // loop needs the value from before the sweep; dl1 is kept for the same reason.
                const double el1 = e(l1);
                double s = 0.0;
                double s2 = 0.0;
                for (int i = m - 1; i >= l; --i) {
                    c3 = c2;
                    c2 = c;
                    s2 = s;
                    g = c * e(i);
                    const double q = c * p;
                    r = SAFE_HYPOT(p, e(i));
                    e(i + 1) = s * r;
                    s = e(i) / r;
                    c = p / r;
                    p = c * d(i) - s * g;
                    d(i + 1) = q + s * (c * g + s * d(i));
                }
                p = -(s * s2 * c3 * el1 * e(l)) / dl1;
                e(l) = s * p;
                d(l) = c * p;
                if (tst1 + std::fabs(e(l)) == tst1) break;
                // Convergence is tested first, so the thirtieth sweep may still succeed. On
                // failure D(1..l-1) are final and ascending, while the entries from l on still
                // lack the shift f.
                if (j == 30) {
                    IERR = l;
                    return;
                }
            }
        }
        // Adds back the total shift. f is not reset, since the entries still to come carry the
        // same displacement.
        insert_ascending(d, l, d(l) + f);
    }
}

void RST(int n, std::span<double> W, std::span<double> E, int MATZ, std::span<double> Z,
         int& IERR) {
    if (n < 1) {
        IERR = 0;
        return;
    }
    // Only the lowest bit decides: 1 and 3 ask for vectors, 0 and 2 do not. Without vectors Z is
    // not looked at and may be empty.
    const bool vectors = (MATZ & 1) != 0;
    if (!fits(W, n) || !fits(E, n) || (vectors && Z.size() < detail::extent(n, n))) return;
    if (!vectors) {
        IMTQL1(n, W, E, IERR);
        if (IERR != 0) detail::set_eigen_error(" RST - Fatal error!: Error return from IMTQL1");
        return;
    }
    // IMTQL2 rotates what it finds in Z, so the identity must be there first.
    IDENTITY_MATRIX(n, Z);
    IMTQL2(n, W, E, Z, IERR);
    if (IERR != 0) detail::set_eigen_error(" RST - Fatal error!: Error return from IMTQL2");
}

void RT(int n, std::span<const double> A, std::span<double> W, int MATZ, std::span<double> Z,
        int& IERR) {
    if (n < 1) {
        IERR = 0;
        return;
    }
    const bool vectors = (MATZ & 1) != 0;
    if (A.size() < detail::extent(n, 3) || !fits(W, n) ||
        (vectors && Z.size() < detail::extent(n, n)))
        return;
    // Holds the off-diagonal entries between the two steps. FIGI gets it for two of its arguments,
    // and what it leaves there is read by IMTQL1 as E.
    std::vector<double> v(static_cast<std::size_t>(n));
    if (!vectors) {
        FIGI(n, A, W, v, v, IERR);
        if (IERR != 0) {
            detail::set_eigen_error(" RT - Fatal error!: Error return from FIGI");
            return;
        }
        IMTQL1(n, W, v, IERR);
        if (IERR != 0) detail::set_eigen_error(" RT - Fatal error!: Error return from IMTQL1");
        return;
    }
    // Z goes on to IMTQL2 as FIGI2 leaves it; resetting it to the identity in between, as RST
    // does, would discard that. If FIGI2 reports an error the iteration is not run, and W does not
    // hold eigenvalues.
    FIGI2(n, A, W, v, Z, IERR);
    if (IERR != 0) {
        detail::set_eigen_error(" RT - Fatal error!: Error return from FIGI2");
        return;
    }
    IMTQL2(n, W, v, Z, IERR);
    if (IERR != 0) detail::set_eigen_error(" RT - Fatal error!: Error return from IMTQL2");
}

}  // namespace Eigen_Tools
