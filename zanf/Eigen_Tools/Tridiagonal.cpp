// The symmetric tridiagonal QL iterations: rational (eigenvalues only) and implicit with
// accumulated rotations.
#include <cmath>
#include <utility>

#include "zanf/Eigen_Tools.h"
#include "zanf/Eigen_Tools/Internal.h"

namespace Eigen_Tools {

namespace {

// r with the sign of p; a negative zero p counts as not negative.
inline double sign_of(double r, double p) { return p >= 0.0 ? r : 0.0 - r; }

}  // namespace

void TQLRAT(int n, std::span<double> D_, std::span<double> E2_, int& IERR) {
    if (n < 1) {
        IERR = 0;
        return;
    }
    if (D_.size() < static_cast<std::size_t>(n) || E2_.size() < static_cast<std::size_t>(n)) return;
    const detail::OneBased<double> D(D_), E2(E2_);
    IERR = 0;
    if (n == 1) return;
    for (int i = 2; i <= n; ++i) E2(i - 1) = E2(i);
    E2(n) = 0.0;

    double f = 0.0, t = 0.0, b = 0.0, c = 0.0;
    for (int l = 1; l <= n; ++l) {
        int j = 0;
        double h = std::fabs(D(l)) + std::sqrt(E2(l));
        if (h >= t) {
            t = h;
            b = Eigen_Epsilon * t;
            c = b * b;
        }
        // The exact zero in E2(n) normally ends this search; bounding it at n keeps a NaN
        // tolerance from running past the array.
        int m = l;
        while (m < n && !(E2(m) <= c)) ++m;

        if (m != l) {
            for (;;) {
                ++j;
                double s = std::sqrt(E2(l));
                double g = D(l);
                double p = (D(l + 1) - g) / (s + s);
                double r = HYPOTENUSE(p, 1.0);
                D(l) = s / (p + sign_of(r, p));
                h = g - D(l);
                for (int i = l + 1; i <= n; ++i) D(i) = D(i) - h;
                f = f + h;

                g = D(m);
                if (g == 0.0) g = b;
                h = g;
                s = 0.0;
                for (int i = m - 1; i >= l; --i) {
                    p = h * g;
                    r = E2(i) + p;
                    E2(i + 1) = s * r;
                    s = E2(i) / r;
                    D(i + 1) = h + (h + D(i)) * s;
                    g = D(i) - E2(i) / g;
                    if (g == 0.0) g = b;
                    h = (p * g) / r;
                }
                E2(l) = g * s;
                D(l) = h;

                // Worded so that the test itself cannot underflow.
                if (h == 0.0) break;
                if (std::fabs(c / h) >= std::fabs(E2(l))) break;
                E2(l) = E2(l) * h;
                if (E2(l) == 0.0) break;
                if (j == 30) {
                    IERR = l;
                    return;
                }
            }
        }

        // Insert the new value after any equal one already stored.
        const double p = D(l) + f;
        int i = l;
        while (i > 1 && p < D(i - 1)) {
            D(i) = D(i - 1);
            --i;
        }
        D(i) = p;
    }
}

void TQL2(int n, std::span<double> D_, std::span<double> E_, std::span<double> Z_, int& IERR) {
    if (n < 1) {
        IERR = 0;
        return;
    }
    if (D_.size() < static_cast<std::size_t>(n) || E_.size() < static_cast<std::size_t>(n) ||
        Z_.size() < detail::extent(n, n))
        return;
    const detail::OneBased<double> D(D_), E(E_);
    const detail::ColumnMajor<double> Z(Z_, n);
    IERR = 0;
    if (n == 1) return;
    for (int i = 2; i <= n; ++i) E(i - 1) = E(i);
    E(n) = 0.0;

    double f = 0.0, tst1 = 0.0;
    for (int l = 1; l <= n; ++l) {
        int j = 0;
        const double h0 = std::fabs(D(l)) + std::fabs(E(l));
        if (h0 > tst1) tst1 = h0;
        // Bounded at n: with a NaN tst1 the sum test never holds, not even on the zero E(n).
        int m = l;
        while (m < n && !(tst1 + std::fabs(E(m)) == tst1)) ++m;

        if (m != l) {
            for (;;) {
                ++j;
                double g = D(l);
                double p = (D(l + 1) - g) / (2.0 * E(l));
                double r = HYPOTENUSE(p, 1.0);
                const double w = p + sign_of(r, p);
                D(l) = E(l) / w;
                const double dl1 = w * E(l);
                D(l + 1) = dl1;
                double h = g - D(l);
                for (int i = l + 2; i <= n; ++i) D(i) = D(i) - h;
                f = f + h;

                p = D(m);
                double c = 1.0, c2 = 1.0, c3 = 1.0, s = 0.0, s2 = 0.0;
                const double el1 = E(l + 1);
                for (int i = m - 1; i >= l; --i) {
                    c3 = c2;
                    c2 = c;
                    s2 = s;
                    g = c * E(i);
                    h = c * p;
                    r = HYPOTENUSE(p, E(i));
                    E(i + 1) = s * r;
                    s = E(i) / r;
                    c = p / r;
                    p = c * D(i) - s * g;
                    D(i + 1) = h + s * (c * g + s * D(i));
                    double* zi = &Z(1, i);
                    double* zi1 = &Z(1, i + 1);
                    for (int k = 0; k < n; ++k) {
                        const double t = zi1[k];
                        zi1[k] = s * zi[k] + c * t;
                        zi[k] = c * zi[k] - s * t;
                    }
                }
                p = ((((E(l) * el1) * s) * c3) * s2) / (0.0 - dl1);
                E(l) = s * p;
                D(l) = c * p;

                // "Not greater than" rather than "equal": a NaN counts as converged, which
                // ends the call with NaN values instead of a reported failure.
                if (!(tst1 + std::fabs(E(l)) > tst1)) break;
                if (j == 30) {
                    IERR = l;
                    return;
                }
            }
        }
        D(l) = D(l) + f;
    }

    // Selection sort; among equal smallest values the lowest index is taken.
    for (int i = 1; i <= n - 1; ++i) {
        int k = i;
        double p = D(i);
        for (int q = i + 1; q <= n; ++q) {
            if (D(q) < p) {
                k = q;
                p = D(q);
            }
        }
        if (k != i) {
            D(k) = D(i);
            D(i) = p;
            double* zi = &Z(1, i);
            double* zk = &Z(1, k);
            for (int row = 0; row < n; ++row) std::swap(zi[row], zk[row]);
        }
    }
}

}  // namespace Eigen_Tools
