// Reduction of a symmetric band matrix to tridiagonal form by square-root-free (fast Givens)
// rotations, with the transformation on request.
#include <cmath>

#include "zanf/Eigen_Tools.h"
#include "zanf/Eigen_Tools/Internal.h"

namespace Eigen_Tools {

namespace {

// Both are powers of two, so rescaling adds no rounding short of underflow; Rescale_Root squared
// times Rescale_Lift is 1.
constexpr double Rescale_Root = 1.4901161193847656e-8;  // 2^-26
constexpr double Rescale_Lift = 4503599627370496.0;     // 2^52

}  // namespace

// The band is kept in scaled form: the true element (i, j) is the stored one times sqrt(D(i) *
// D(j)), and a true column j of Z is the stored one times sqrt(D(j)). Rotations of neighbouring
// rows and columns clear each column below its sub-diagonal, and an element pushed outside the
// band is chased down towards the end. The last pass takes the square roots, then leaves the
// diagonal in D, the sub-diagonal in E and its squares in E2. Unusable sizes return before
// anything is written.
void BAND_TRIDIAG(int n, int MB, std::span<double> A_, std::span<double> D_, std::span<double> E_,
                  std::span<double> E2_, int MATZ, std::span<double> Z_) {
    if (n < 1 || MB < 1) return;
    const bool want_z = (MATZ & 1) != 0;
    const auto un = static_cast<std::size_t>(n);
    if (A_.size() < detail::extent(n, MB) || D_.size() < un || E_.size() < un || E2_.size() < un)
        return;
    if (want_z && Z_.size() < detail::extent(n, n)) return;

    const detail::ColumnMajor<double> A(A_, n);
    const detail::ColumnMajor<double> Z(Z_, n);
    const detail::OneBased<double> D(D_), E(E_), E2(E2_);
    const int m = MB - 1;

    for (int j = 1; j <= n; ++j) D(j) = 1.0;
    if (want_z) IDENTITY_MATRIX(n, Z_);

    if (MB == 1) {
        for (int j = 1; j <= n; ++j) {
            D(j) = A(j, 1);
            E(j) = 0.0;
            E2(j) = 0.0;
        }
        return;
    }

    if (MB >= 3) {
        for (int k = 1; k <= n - 2; ++k) {
            const int rmax = std::min(m, n - k);
            // Element (k + r, k) is removed against the one above it, so working inwards from the
            // band edge leaves r = 1, the sub-diagonal, as the survivor.
            for (int r = rmax; r >= 2; --r) {
                const int p0 = k + r;
                const int c0 = MB - r;
                double g = A(p0, c0);
                // The loop below reads the rotation partner from column 1, which is where the
                // later chase steps have it. The slot is free at this point, as the element it
                // stood for lies outside the matrix or was already removed with an earlier column.
                A(p0 - 1, 1) = A(p0 - 1, c0 + 1);
                int lo = k;
                for (int j = p0; j <= n; j += m) {
                    // A zero needs no rotation and creates no element further down, so the chase
                    // ends; this also protects the division by g.
                    if (g == 0.0) break;
                    const int j1 = j - 1;
                    double b1 = A(j1, 1) / g;
                    double b2 = b1 * D(j1) / D(j);
                    const double s2 = 1.0 / (1.0 + b1 * b2);
                    // The branch keeps the factor applied to D at 0.5 or more. With unit D, a
                    // partner of 4 and g = 3, s2 is 0.36, so b1 = b2 = 0.75 and c2 = 0.64; the
                    // partner becomes 6.25, and 6.25 times sqrt(0.64) is 5, the length of (4, 3).
                    if (s2 < 0.5) {
                        b1 = g / A(j1, 1);
                        b2 = b1 * D(j) / D(j1);
                        const double c2 = 1.0 - s2;
                        D(j1) = c2 * D(j1);
                        D(j) = c2 * D(j);
                        const double ajm = A(j, m), aj1 = A(j1, MB), ajj = A(j, MB);
                        const double f1 = 2.0 * ajm;
                        const double f2 = b1 * aj1;
                        A(j, m) = ajm - b2 * (b1 * ajm - ajj) - f2;
                        A(j1, MB) = aj1 + b2 * (b2 * ajj + f1);
                        A(j, MB) = ajj + b1 * (f2 - f1);
                        for (int l = lo; l <= j - 2; ++l) {
                            const int i2 = MB - j + l;
                            const double p = A(j1, i2 + 1), q = A(j, i2);
                            A(j1, i2 + 1) = p + b2 * q;
                            A(j, i2) = q - b1 * p;
                        }
                        lo = j;
                        A(j1, 1) = A(j1, 1) + b2 * g;
                        if (j < n) {
                            const int lmax = std::min(m, n - j1);
                            for (int l = 2; l <= lmax; ++l) {
                                const int i1 = j1 + l, i2 = MB - l;
                                const double p = A(i1, i2), q = A(i1, i2 + 1);
                                A(i1, i2) = p + b2 * q;
                                A(i1, i2 + 1) = q - b1 * p;
                            }
                            // Row j + m lies just past the reach of the loop above. Its element (j
                            // + m, j) spreads into column j - 1, one place outside the band, so
                            // the new element is carried in g instead of being stored.
                            if (j + m <= n) g = b2 * A(j + m, 1);
                        }
                        if (want_z) {
                            double* zp = &Z(1, j1);
                            double* zq = &Z(1, j);
                            for (int l = 0; l < n; ++l) {
                                const double p = zp[l], q = zq[l];
                                zp[l] = p + b2 * q;
                                zq[l] = q - b1 * p;
                            }
                        }
                    } else {
                        // Here the roles of the two rows are exchanged, so their scale factors
                        // change places as well.
                        const double dj1 = D(j1), dj = D(j);
                        D(j1) = s2 * dj;
                        D(j) = s2 * dj1;
                        const double ajm = A(j, m), aj1 = A(j1, MB), ajj = A(j, MB);
                        const double f1 = 2.0 * ajm;
                        const double f2 = b1 * ajj;
                        A(j, m) = b2 * (b1 * ajm - aj1) + f2 - ajm;
                        A(j1, MB) = b2 * (b2 * aj1 + f1) + ajj;
                        A(j, MB) = b1 * (f2 - f1) + aj1;
                        for (int l = lo; l <= j - 2; ++l) {
                            const int i2 = MB - j + l;
                            const double p = A(j1, i2 + 1), q = A(j, i2);
                            A(j1, i2 + 1) = b2 * p + q;
                            A(j, i2) = b1 * q - p;
                        }
                        lo = j;
                        A(j1, 1) = b2 * A(j1, 1) + g;
                        if (j < n) {
                            const int lmax = std::min(m, n - j1);
                            for (int l = 2; l <= lmax; ++l) {
                                const int i1 = j1 + l, i2 = MB - l;
                                const double p = A(i1, i2), q = A(i1, i2 + 1);
                                A(i1, i2) = b2 * p + q;
                                A(i1, i2 + 1) = b1 * q - p;
                            }
                            if (j + m <= n) {
                                g = A(j + m, 1);
                                A(j + m, 1) = b1 * A(j + m, 1);
                            }
                        }
                        if (want_z) {
                            double* zp = &Z(1, j1);
                            double* zq = &Z(1, j);
                            for (int l = 0; l < n; ++l) {
                                const double p = zp[l], q = zq[l];
                                zp[l] = b2 * p + q;
                                zq[l] = b1 * q - p;
                            }
                        }
                    }
                }
            }

            // Lift scale factors clear of underflow; the represented matrix and
            // transformation stay the same.
            if (k % 64 == 0) {
                // Rotations from column k on act on indices above k, so earlier scale factors can
                // no longer shrink.
                for (int j = k; j <= n; ++j) {
                    if (!(D(j) < Eigen_Epsilon)) continue;
                    for (int c = std::max(1, MB + 1 - j); c <= m; ++c) A(j, c) *= Rescale_Root;
                    if (j < n) {
                        const int lmax = std::min(m, n - j);
                        for (int l = 1; l <= lmax; ++l) A(j + l, MB - l) *= Rescale_Root;
                    }
                    if (want_z) {
                        double* zj = &Z(1, j);
                        for (int l = 0; l < n; ++l) zj[l] *= Rescale_Root;
                    }
                    // The diagonal element takes both the row and the column scaling, Rescale_Root
                    // squared or 2^-52; the represented value is kept only if Eigen_Epsilon equals
                    // that.
                    A(j, MB) *= Eigen_Epsilon;
                    D(j) *= Rescale_Lift;
                }
            }
        }
    }

    // Fold the scaling back: n - 1 square roots, held in E until it gets the sub-diagonal.
    for (int j = 2; j <= n; ++j) E(j) = std::sqrt(D(j));
    if (want_z) {
        for (int k = 2; k <= n; ++k) {
            double* zk = &Z(1, k);
            const double ek = E(k);
            for (int l = 0; l < n; ++l) zk[l] = ek * zk[l];
        }
    }
    // D(1) is still 1 because no rotation reaches index 1, which is why row 1 needs no scaling.
    double u = 1.0;
    for (int j = 2; j <= n; ++j) {
        A(j, MB) = D(j) * A(j, MB);
        A(j, m) = (A(j, m) * E(j)) * u;
        // Saved before E(j) is overwritten, since the next row needs this root for its column.
        u = E(j);
        // E2(j) before E(j): E2 may be the same array as E.
        E2(j) = A(j, m) * A(j, m);
        D(j) = A(j, MB);
        E(j) = A(j, m);
    }
    D(1) = A(1, MB);
    E(1) = 0.0;
    E2(1) = 0.0;
}

}  // namespace Eigen_Tools
