// Singular value decomposition of a real rectangular matrix: Householder bidiagonalisation,
// accumulation of both transformations, then implicitly shifted QR sweeps.
#include <algorithm>
#include <cmath>
#include <vector>

#include "zanf/Eigen_Tools.h"
#include "zanf/Eigen_Tools/Internal.h"

namespace Eigen_Tools {

namespace {

// Takes its magnitude from a and its sign from b. A zero b of either sign counts as positive, so
// the result is nonzero whenever a is.
double sign_of(double a, double b) { return b < 0.0 ? -std::fabs(a) : std::fabs(a); }

// Rotation of two whole columns (contiguous in column storage).
void rotate(double* x, double* y, std::size_t rows, double c, double s) {
    // Both old values are read before either is written, since each new value needs the pair.
    for (std::size_t j = 0; j < rows; ++j) {
        const double p = x[j];
        const double q = y[j];
        x[j] = p * c + q * s;
        y[j] = -p * s + q * c;
    }
}

}  // namespace

// U_ is the work array for the reduction even when MATU is even, so its contents are overwritten
// in any case. W_ receives non-negative singular values in the order they settle, not sorted. A
// spans that is too short returns before IERR is assigned, leaving the caller's value there.
void SVD_REAL(int M, int N, std::span<const double> A, std::span<double> W_, int MATU,
              std::span<double> U_, int MATV, std::span<double> V_, int& IERR) {
    if (N < 1) {
        IERR = 0;
        return;
    }
    const bool matu = (MATU & 1) != 0;
    const bool matv = (MATV & 1) != 0;
    const int rowsM = std::max(M, 0);
    const std::size_t size_a = detail::extent(rowsM, N);
    if (A.size() < size_a || U_.size() < size_a || W_.size() < static_cast<std::size_t>(N) ||
        (matv && V_.size() < detail::extent(N, N)))
        return;
    IERR = 0;
    // U may be A itself: the copy is then skipped (an overlapping copy moves nothing).
    if (rowsM >= 1 && U_.data() != A.data()) std::copy_n(A.data(), size_a, U_.data());

    // The leading dimension stays at least 1 when there are no rows; the loops bounded by m then
    // touch no element of u.
    const detail::ColumnMajor<double> u(U_, std::max(rowsM, 1));
    const detail::ColumnMajor<double> v(V_, N);
    const detail::OneBased<double> w(W_);
    std::vector<double> e_(static_cast<std::size_t>(N));
    const detail::OneBased<double> e{std::span<double>(e_)};
    const int m = rowsM;
    const int n = N;

    double g = 0.0, scale = 0.0, anorm = 0.0;
    // Pass i reflects column i to clear it below the diagonal, then reflects row i to clear it
    // right of the superdiagonal. The e(i) stored on entry comes from the row step of the previous
    // pass, which is why e(1) is 0.
    for (int i = 1; i <= n; ++i) {
        const int l = i + 1;
        e(i) = scale * g;
        g = 0.0;
        double s = 0.0;
        scale = 0.0;
        if (i <= m) {
            for (int k = i; k <= m; ++k) scale += std::fabs(u(k, i));
            // A zero scale means there is nothing to eliminate; the reflection is skipped, g stays
            // 0 and so does w(i).
            if (scale != 0.0) {
                for (int k = i; k <= m; ++k) {
                    u(k, i) /= scale;
                    s += u(k, i) * u(k, i);
                }
                const double f = u(i, i);
                // Giving g the sign opposite to f makes f - g and h sums of like-signed terms, so
                // neither suffers cancellation. For a column (3, 4) the scale is 7, s is 25/49, g
                // is -5/7 and h is -40/49; w(i) becomes -5 and the column is kept as (8, 4).
                g = -sign_of(std::sqrt(s), f);
                const double h = f * g - s;
                u(i, i) = f - g;
                if (i != n) {
                    for (int j = l; j <= n; ++j) {
                        s = 0.0;
                        for (int k = i; k <= m; ++k) s += u(k, i) * u(k, j);
                        for (int k = i; k <= m; ++k) u(k, j) += (s * u(k, i)) / h;
                    }
                }
                // Undoes the scaling but leaves the reflector in the column, where the
                // accumulation of U reads it later.
                for (int k = i; k <= m; ++k) u(k, i) = scale * u(k, i);
            }
        }
        w(i) = scale * g;
        g = 0.0;
        s = 0.0;
        scale = 0.0;
        if (i <= m && i != n) {
            for (int k = l; k <= n; ++k) scale += std::fabs(u(i, k));
            if (scale != 0.0) {
                for (int k = l; k <= n; ++k) {
                    u(i, k) /= scale;
                    s += u(i, k) * u(i, k);
                }
                const double f = u(i, l);
                g = -sign_of(std::sqrt(s), f);
                const double h = f * g - s;
                u(i, l) = f - g;
                // The tail of e serves as scratch for the row divided by h. Nothing is lost,
                // because each later pass assigns its own e(i) before the sweeps use it.
                for (int k = l; k <= n; ++k) e(k) = u(i, k) / h;
                if (i != m) {
                    for (int j = l; j <= m; ++j) {
                        s = 0.0;
                        for (int k = l; k <= n; ++k) s += u(j, k) * u(i, k);
                        for (int k = l; k <= n; ++k) u(j, k) += s * e(k);
                    }
                }
                for (int k = l; k <= n; ++k) u(i, k) = scale * u(i, k);
            }
        }
        // The largest |w(i)| + |e(i)| becomes the yardstick for every negligibility test below.
        anorm = std::max(anorm, std::fabs(w(i)) + std::fabs(e(i)));
    }

    if (matv) {
        // Runs from the last reflector to the first, so each one acts only on the trailing block
        // already built. This must precede the U accumulation, which zeroes the row reflectors
        // read here.
        for (int i = n; i >= 1; --i) {
            const int l = i + 1;
            if (i < n) {
                g = e(l);
                if (g != 0.0) {
                    // Two successive divisions avoid forming the product u(i, l) * g, which could
                    // underflow.
                    for (int j = l; j <= n; ++j) v(j, i) = (u(i, j) / u(i, l)) / g;
                    for (int j = l; j <= n; ++j) {
                        double s = 0.0;
                        for (int k = l; k <= n; ++k) s += u(i, k) * v(k, j);
                        for (int k = l; k <= n; ++k) v(k, j) += s * v(k, i);
                    }
                }
                // Column i held the scaled reflector during the update above, so it can be cleared
                // only now.
                for (int j = l; j <= n; ++j) {
                    v(i, j) = 0.0;
                    v(j, i) = 0.0;
                }
            }
            v(i, i) = 1.0;
        }
    }

    if (matu) {
        const int mn = std::min(m, n);
        // Works backwards in place: column i is still a reflector while the columns to its right
        // are updated, and only then turns into a column of U. With m < n, the columns past m end
        // up zero.
        for (int i = mn; i >= 1; --i) {
            const int l = i + 1;
            g = w(i);
            if (i < n)
                for (int j = l; j <= n; ++j) u(i, j) = 0.0;
            if (g != 0.0) {
                if (i != mn) {
                    for (int j = l; j <= n; ++j) {
                        double s = 0.0;
                        for (int k = l; k <= m; ++k) s += u(k, i) * u(k, j);
                        const double f = (s / u(i, i)) / g;
                        for (int k = i; k <= m; ++k) u(k, j) += f * u(k, i);
                    }
                }
                for (int j = i; j <= m; ++j) u(j, i) /= g;
            } else {
                for (int j = i; j <= m; ++j) u(j, i) = 0.0;
            }
            u(i, i) += 1.0;
        }
    }

    // True when adding |q| to anorm is lost in rounding. With anorm 1, a q of 1e-17 is negligible
    // and 1e-15 is not.
    const auto negligible = [anorm](double q) { return anorm + std::fabs(q) == anorm; };
    const std::size_t urows = static_cast<std::size_t>(m);
    const std::size_t vrows = static_cast<std::size_t>(n);
    const auto ucol = [&](int j) { return U_.data() + static_cast<std::size_t>(j - 1) * urows; };
    const auto vcol = [&](int j) { return V_.data() + static_cast<std::size_t>(j - 1) * vrows; };

    // Values settle from the last index down; once k is done, later sweeps work only on indices
    // below it.
    for (int k = n; k >= 1; --k) {
        int its = 0;
        for (;;) {
            // Splitting search. Row 1 always converges (e(1) = 0 by construction), even when
            // a non-finite norm makes every negligibility test fail: w(0) is never looked at.
            int l = k;
            bool cancel = false;
            for (; l >= 1; --l) {
                if (l == 1 || negligible(e(l))) break;
                if (negligible(w(l - 1))) {
                    cancel = true;
                    break;
                }
            }
            // A negligible w(l - 1) allows e(l) to be removed by rotations against row l - 1.
            // Starting with c = 0 and s = 1 takes the whole of e(l) into f and sets it to 0; the
            // remainder is chased towards k until it is negligible.
            if (cancel) {
                double c = 0.0;
                double s = 1.0;
                const int l1 = l - 1;
                for (int i = l; i <= k; ++i) {
                    const double f = s * e(i);
                    e(i) = c * e(i);
                    if (negligible(f)) break;
                    g = w(i);
                    const double h = SAFE_HYPOT(f, g);
                    w(i) = h;
                    c = g / h;
                    s = -f / h;
                    if (matu) rotate(ucol(l1), ucol(i), urows, c, s);
                }
            }
            // Read after the cancellation, which may have changed w(k).
            double z = w(k);
            if (l == k) {
                // Negating column k of V along with w(k) leaves the product of the factors
                // unchanged. Subtracting from 0.0 also turns a negative zero into a positive one.
                if (z <= 0.0) {
                    w(k) = 0.0 - z;
                    if (matv) {
                        double* vk = vcol(k);
                        for (std::size_t j = 0; j < vrows; ++j) vk[j] = 0.0 - vk[j];
                    }
                }
                break;
            }
            // After 30 sweeps on one value the routine stops; the values at indices above k have
            // already converged.
            if (its == 30) {
                IERR = k;
                return;
            }
            ++its;
            double x = w(l);
            double y = w(k - 1);
            g = e(k - 1);
            double h = e(k);
            // Derives the shift from the last two rows of the active block, using quotients rather
            // than squares. Below, sign_of gives the root the sign of f so that their sum cannot
            // cancel.
            double f = 0.5 * (((g - z) / y) * ((g + z) / h) + y / h - h / y);
            g = SAFE_HYPOT(f, 1.0);
            f = x - (z / x) * z + (h / x) * (y / (f + sign_of(g, f)) - h);
            double c = 1.0;
            double s = 1.0;
            // Chases the bulge from l to k: one rotation from the right, recorded in V, then one
            // from the left, recorded in U, per step.
            for (int i = l + 1; i <= k; ++i) {
                const int i1 = i - 1;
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
                if (matv) rotate(vcol(i1), vcol(i), vrows, c, s);
                z = SAFE_HYPOT(f, h);
                w(i1) = z;
                // When f and h are both zero any rotation will do, so c and s keep their previous
                // values and no division by zero occurs.
                if (z != 0.0) {
                    c = f / z;
                    s = h / z;
                }
                f = c * g + s * y;
                x = -s * g + c * y;
                if (matu) rotate(ucol(i1), ucol(i), urows, c, s);
            }
            // The first step of the chase wrote its z into e(l), which lies outside the active
            // block and must return to zero.
            e(l) = 0.0;
            e(k) = f;
            w(k) = x;
        }
    }
}

}  // namespace Eigen_Tools
