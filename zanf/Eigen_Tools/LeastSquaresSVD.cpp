// Singular value decomposition A = U S V^T by Householder bidiagonalisation and shifted QR on
// the bidiagonal matrix, with U^T applied to right-hand sides instead of being formed: the
// preparation of a minimal-norm least-squares fit.
#include <algorithm>
#include <cmath>
#include <vector>

#include "zanf/Eigen_Tools.h"
#include "zanf/Eigen_Tools/Internal.h"

namespace Eigen_Tools {

namespace {

// |p| with the sign of q, a negative zero q counting as non-negative.
double sign_of(double p, double q) { return q < 0.0 ? -std::fabs(p) : std::fabs(p); }

}  // namespace

// On return W holds the singular values, non-negative but in no sorted order, the leading n by n
// part of A holds V, and the ip columns of B hold U^T B. Reflections reduce A to a bidiagonal
// matrix, with diagonal w and superdiagonal e, whose e(i) couples columns i - 1 and i. V is then
// built from the stored row reflections, and shifted QR sweeps drive e to zero.
void SVD_MIN_FIT(int nm, int m, int n, std::span<double> A, std::span<double> W, int ip,
                 std::span<double> B, int& IERR) {
    if (n <= 0) {
        IERR = 0;
        return;
    }
    // A needs max(m, n) rows because V, which has n, replaces it. A refused call leaves IERR as
    // the caller set it.
    if (m < 0 || nm < std::max(m, n) || A.size() < detail::extent(nm, n) ||
        W.size() < static_cast<std::size_t>(n) || (ip > 0 && B.size() < detail::extent(nm, ip)))
        return;
    IERR = 0;
    const detail::ColumnMajor<double> a(A, nm), b(B, nm);
    const detail::OneBased<double> w(W);
    std::vector<double> e_store(static_cast<std::size_t>(n), 0.0);
    const detail::OneBased<double> e(e_store);
    // Relative test without an explicit epsilon: v is negligible when adding it to tst changes
    // nothing, as 1e-17 added to 1 does. A NaN compares unequal and so is never negligible.
    const auto negligible = [](double tst, double v) { return tst + std::fabs(v) == tst; };

    double g = 0.0, scale = 0.0, tst1 = 0.0;
    int l = 1;
    for (int i = 1; i <= n; ++i) {
        l = i + 1;
        // scale and g still come from the row step of the previous pass, so this is the
        // superdiagonal element of row i - 1. Both start at zero, which makes e(1) zero.
        e(i) = scale * g;
        g = 0.0;
        double s = 0.0;
        scale = 0.0;
        if (i <= m) {
            for (int k = i; k <= m; ++k) scale += std::fabs(a(k, i));
            // Dividing by the sum of magnitudes keeps the squares from overflowing or
            // underflowing. A zero column needs no reflection and gives w(i) = 0.
            if (scale != 0.0) {
                for (int k = i; k <= m; ++k) {
                    a(k, i) /= scale;
                    s += a(k, i) * a(k, i);
                }
                double f = a(i, i);
                // g takes the sign opposite to f so that f - g cannot cancel. For a column (3, 4),
                // scale is 7, f = 3/7, s = 25/49, g = -5/7, and w(i) becomes -5.
                g = -sign_of(std::sqrt(s), f);
                const double h = f * g - s;
                a(i, i) = f - g;
                if (i != n) {
                    for (int j = l; j <= n; ++j) {
                        s = 0.0;
                        for (int k = i; k <= m; ++k) s += a(k, i) * a(k, j);
                        f = s / h;
                        for (int k = i; k <= m; ++k) a(k, j) += f * a(k, i);
                    }
                }
                for (int j = 1; j <= ip; ++j) {
                    s = 0.0;
                    for (int k = i; k <= m; ++k) s += a(k, i) * b(k, j);
                    for (int k = i; k <= m; ++k) b(k, j) += (s * a(k, i)) / h;
                }
                for (int k = i; k <= m; ++k) a(k, i) *= scale;
            }
        }
        w(i) = scale * g;
        g = 0.0;
        s = 0.0;
        scale = 0.0;
        if (i <= m && i != n) {
            for (int k = l; k <= n; ++k) scale += std::fabs(a(i, k));
            if (scale != 0.0) {
                for (int k = l; k <= n; ++k) {
                    a(i, k) /= scale;
                    s += a(i, k) * a(i, k);
                }
                const double f = a(i, l);
                g = -sign_of(std::sqrt(s), f);
                const double h = f * g - s;
                a(i, l) = f - g;
                // e(l..n) serves as scratch for the row divided by h. Later passes overwrite each
                // of these entries with its superdiagonal value before it is read as one.
                for (int k = l; k <= n; ++k) e(k) = a(i, k) / h;
                if (i != m) {
                    for (int j = l; j <= m; ++j) {
                        s = 0.0;
                        for (int k = l; k <= n; ++k) s += a(j, k) * a(i, k);
                        for (int k = l; k <= n; ++k) a(j, k) += s * e(k);
                    }
                }
                for (int k = l; k <= n; ++k) a(i, k) *= scale;
            }
        }
        // The largest |w| + |e| is the yardstick for the negligibility tests of the iteration.
        tst1 = std::max(tst1, std::fabs(w(i)) + std::fabs(e(i)));
    }

    // V accumulated in place of A.
    for (int i = n; i >= 1; --i) {
        if (i != n) {
            if (g != 0.0) {
                // The divisor h of the row reflection equals g times a(i, l). Dividing by the two
                // in turn avoids forming a product that could underflow.
                for (int j = l; j <= n; ++j) a(j, i) = (a(i, j) / a(i, l)) / g;
                for (int j = l; j <= n; ++j) {
                    double s = 0.0;
                    for (int k = l; k <= n; ++k) s += a(i, k) * a(k, j);
                    for (int k = l; k <= n; ++k) a(k, j) += s * a(k, i);
                }
            }
            for (int j = l; j <= n; ++j) {
                a(i, j) = 0.0;
                a(j, i) = 0.0;
            }
        }
        a(i, i) = 1.0;
        g = e(i);
        l = i;
    }

    // The bidiagonal matrix has n rows, so the rotations below reach rows of B that held no
    // right-hand side.
    if (m < n && ip > 0)
        for (int j = 1; j <= ip; ++j)
            for (int i = m + 1; i <= n; ++i) b(i, j) = 0.0;

    for (int k = n; k >= 1; --k) {
        int sweeps = 0;
        for (;;) {
            // Splitting test; e(1) is zero, so row 1 always splits (also under NaN).
            bool cancel = false;
            for (l = k; l >= 2; --l) {
                if (negligible(tst1, e(l))) break;
                // A negligible diagonal element above the block means that e(l) is not small
                // itself and must be rotated away.
                if (negligible(tst1, w(l - 1))) {
                    cancel = true;
                    break;
                }
            }
            if (l < 2) l = 1;
            if (cancel) {
                const int l1 = l - 1;
                double c = 0.0, s = 1.0;
                // Rotating row l - 1 against rows l to k pushes e(l) along until it is negligible.
                // These are row rotations, so they go into B and leave V alone.
                for (int i = l; i <= k; ++i) {
                    const double f = s * e(i);
                    e(i) = c * e(i);
                    if (negligible(tst1, f)) break;
                    const double gg = w(i);
                    const double h = SAFE_HYPOT(f, gg);
                    w(i) = h;
                    c = gg / h;
                    s = -f / h;
                    for (int j = 1; j <= ip; ++j) {
                        const double p = b(l1, j);
                        const double q = b(i, j);
                        b(l1, j) = p * c + q * s;
                        b(i, j) = -p * s + q * c;
                    }
                }
            }
            double z = w(k);
            // The block has shrunk to one element, so w(k) has converged. A negative value is made
            // positive by reversing its column of V.
            if (l == k) {
                if (z < 0.0) {
                    w(k) = -z;
                    for (int j = 1; j <= n; ++j) a(j, k) = -a(j, k);
                }
                break;
            }
            // Thirty sweeps are allowed for each value. On failure the entries of W after k have
            // already converged.
            if (sweeps == 30) {
                IERR = k;
                return;
            }
            ++sweeps;
            double x = w(l);
            double y = w(k - 1);
            g = e(k - 1);
            double h = e(k);
            // Equals (g^2 - z^2 + y^2 - h^2) / (2hy), written with ratios so that no square is
            // formed. It gives the shift from the bottom of the block.
            double f = 0.5 * (((g - z) / y) * ((g + z) / h) + y / h - h / y);
            g = SAFE_HYPOT(f, 1.0);
            f = x - z * (z / x) + (h / x) * (y / (f + sign_of(g, f)) - h);
            double c = 1.0, s = 1.0;
            // Each step applies a column rotation, accumulated in V, then a row rotation, applied
            // to B, and so moves the unwanted element one place down the block.
            for (int i1 = l; i1 <= k - 1; ++i1) {
                const int i = i1 + 1;
                g = e(i);
                y = w(i);
                h = s * g;
                g = c * g;
                z = SAFE_HYPOT(f, h);
                e(i1) = z;
                c = f / z;
                s = h / z;
                f = x * c + g * s;
                g = -x * s + g * c;
                h = y * s;
                y = y * c;
                for (int j = 1; j <= n; ++j) {
                    const double p = a(j, i1);
                    const double q = a(j, i);
                    a(j, i1) = p * c + q * s;
                    a(j, i) = -p * s + q * c;
                }
                z = SAFE_HYPOT(f, h);
                w(i1) = z;
                // With z zero any rotation will do, so c and s of the column rotation are kept and
                // no division by zero occurs.
                if (z != 0.0) {
                    c = f / z;
                    s = h / z;
                }
                f = c * g + s * y;
                x = -s * g + c * y;
                for (int j = 1; j <= ip; ++j) {
                    const double p = b(i1, j);
                    const double q = b(i, j);
                    b(i1, j) = p * c + q * s;
                    b(i, j) = -p * s + q * c;
                }
            }
            // The first step stored a rotation length in e(l), which lies outside the block and
            // must be zero again. e(k) is the new coupling for the next splitting test.
            e(l) = 0.0;
            e(k) = f;
            w(k) = x;
        }
    }
}

}  // namespace Eigen_Tools
