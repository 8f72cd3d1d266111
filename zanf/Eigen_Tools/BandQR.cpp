// One eigenvalue of a symmetric band matrix per call by shifted QR sweeps with Householder
// reflections, deflating the last row on success.
#include <cmath>
#include <vector>

#include "zanf/Eigen_Tools.h"
#include "zanf/Eigen_Tools/Internal.h"

namespace Eigen_Tools {

// Works on the lower band, with element (i, i - k) in A(i, MB - k), and repeats shift,
// factorisation and recombination until the off-diagonal part of row n is negligible against R. A
// sweep overwrites the band in place while a short window of reflections moves along it. Whatever
// is subtracted from the diagonal is added to T, so the band with T put back on its diagonal keeps
// its eigenvalues, also when 30 sweeps fail and IERR becomes n.
void BAND_QR(int NROW, int n, int MB, std::span<double> A_, double& T, double& R, int& IERR) {
    if (n < 1 || MB < 1 || n > NROW) {
        IERR = 0;
        return;
    }
    if (A_.size() < detail::extent(NROW, MB)) return;
    const detail::ColumnMajor<double> A(A_, NROW);

    IERR = 0;
    const int w = std::min(MB, n);
    const int d = w - 1;
    // With MB greater than n the leftmost z0 columns hold no matrix elements; MB = 5 and n = 3
    // give w = 3 and z0 = 2.
    const int z0 = MB - w;
    int its = 0;

    // One block of 2 MB^2 + 4 MB - 3 doubles: B (3d + 1), H (2d + 1), U (w by 2d + 1).
    const auto mbs = static_cast<std::size_t>(MB);
    std::vector<double> work(2 * mbs * mbs + 4 * mbs - 3, 0.0);
    double* const b_base = work.data();
    double* const h_base = b_base + (3 * d + 1);
    double* const u_base = h_base + (2 * d + 1);
    auto B = [b_base](int t) -> double& { return b_base[t - 1]; };
    auto H = [h_base](int j) -> double& { return h_base[j - 1]; };
    auto U = [u_base, w](int t, int j) -> double& {
        return u_base[static_cast<std::size_t>(j - 1) * static_cast<std::size_t>(w) + (t - 1)];
    };
    // The reflection of slot j on B(j..j + d).
    auto reflect = [&](int j) {
        if (H(j) == 0.0) return;
        double p = 0.0;
        for (int t = 1; t <= w; ++t) p += U(t, j) * B(j + t - 1);
        p = p / H(j);
        for (int t = 1; t <= w; ++t) B(j + t - 1) -= U(t, j) * p;
    };

    double g;
    for (;;) {
        g = A(n, MB);
        if (d == 0) break;
        double f = 0.0;
        for (int k = 1; k <= d; ++k) f += std::fabs(A(n, z0 + k));
        if (its == 0 && f > R) R = f;
        if (R + f <= R) break;
        if (its == 30) {
            IERR = n;
            return;
        }
        ++its;

        // Early sweeps run unshifted while the last row is still large, but from the fifth one a
        // shift is taken regardless.
        if (!(f > 0.25 * R && its < 5)) {
            const double e = A(n, MB - 1);
            if (e != 0.0) {
                const double y = (A(n - 1, MB) - g) / (e + e);
                const double sq = HYPOTENUSE(y, 1.0);
                // This is the eigenvalue of the trailing 2 by 2 block nearer to g: diagonal 3 and
                // 1 with e = 1 give y = 1 and g = 1 - 1 / 2.414 = 0.586.
                g = g - e / (y + (y < 0.0 ? -sq : sq));
            }
            T = T + g;
            for (int i = 1; i <= n; ++i) A(i, MB) -= g;
        }

        for (int j = 1; j <= 2 * d + 1; ++j) H(j) = 0.0;
        // Row i trails column c by d because its product needs the triangular factor up to column
        // i + d; the last d passes only finish rows.
        for (int c = 1; c <= n + d; ++c) {
            const int i = c - d;
            if (c <= n) {
                for (int t = 1; t <= 3 * d + 1; ++t) B(t) = 0.0;
                const int l = std::max(1, d + 2 - c);
                for (int k = l; k <= w; ++k) B(d + k) = A(c, z0 + k);
                const int kmax = std::min(d, n - c);
                for (int k = 1; k <= kmax; ++k) B(2 * d + 1 + k) = A(c + k, MB - k);
                for (int j = 1; j <= 2 * d; ++j) reflect(j);

                const double f1 = B(2 * d + 1);
                H(2 * d + 1) = 0.0;
                double scale = 0.0;
                for (int t = 2 * d + 1; t <= 3 * d + 1; ++t) scale += std::fabs(B(t));
                if (scale != 0.0) {
                    double sum = 0.0;
                    for (int t = 2 * d + 1; t <= 3 * d + 1; ++t) {
                        const double v = B(t) / scale;
                        sum += v * v;
                    }
                    const double s = (scale * scale) * sum;
                    // The sign opposite to f1 avoids cancellation in f1 - g1. A column (3, 4)
                    // gives s = 25, g1 = -5, H = 40 and U = (8, 4), and the reflection turns it
                    // into (-5, 0).
                    const double g1 = (f1 >= 0.0) ? -std::sqrt(s) : std::sqrt(s);
                    B(2 * d + 1) = g1;
                    H(2 * d + 1) = s - f1 * g1;
                    U(1, 2 * d + 1) = f1 - g1;
                    for (int t = 2; t <= w; ++t) U(t, 2 * d + 1) = B(2 * d + t);
                }
                for (int k = l; k <= w; ++k) A(c, z0 + k) = B(d + k);
            }
            const int l2 = std::max(1, w + 1 - i);
            if (i >= 1) {
                for (int t = 1; t <= 2 * d + 1; ++t) B(t) = 0.0;
                const int kmax = std::min(w, n - i + 1);
                for (int k = 0; k < kmax; ++k) B(w + k) = A(i + k, MB - k);
                for (int j = 1; j <= w; ++j) reflect(j);
                for (int k = l2; k <= w; ++k) A(i, z0 + k) = B(k);
            }
            // Age the reflections by one column.
            const int l3 = (l2 > 1) ? l2 - 1 : 1;
            for (int j = l3; j <= 2 * d; ++j) {
                H(j) = H(j + 1);
                for (int t = 1; t <= w; ++t) U(t, j) = U(t, j + 1);
            }
        }
    }

    // g is the last diagonal element here, so row n ends as zeros and T is the eigenvalue.
    T = T + g;
    for (int i = 1; i <= n; ++i) A(i, MB) -= g;
    for (int k = 1; k <= w; ++k) A(n, z0 + k) = 0.0;
}

}  // namespace Eigen_Tools
