// The eigenvectors of a complex upper triangular (Schur) form, carried through the
// transformation accumulated by the LR or QR iteration: the common end of COMLR2 and COMQR2.
#include <algorithm>
#include <cmath>

#include "zanf/Eigen_Tools.h"
#include "zanf/Eigen_Tools/ComplexSteps.h"

namespace Eigen_Tools::detail {

double upper_norm(int n, const ColumnMajor<double>& hr, const ColumnMajor<double>& hi) {
    double norm = 0.0;
    for (int i = 1; i <= n; ++i)
        for (int j = i; j <= n; ++j) {
            const double t = mag1(hr(i, j), hi(i, j));
            if (t > norm) norm = t;
        }
    return norm;
}

void triangular_vectors(int n, int low, int igh, const ColumnMajor<double>& hr,
                        const ColumnMajor<double>& hi, const OneBased<double>& wr,
                        const OneBased<double>& wi, const ColumnMajor<double>& zr,
                        const ColumnMajor<double>& zi) {
    const double norm = upper_norm(n, hr, hi);
    if (n == 1 || norm == 0.0) return;

    for (int en = n; en >= 2; --en) {
        const double xr = wr(en), xi = wi(en);
        hr(en, en) = 1.0;
        hi(en, en) = 0.0;
        for (int i = en - 1; i >= 1; --i) {
            double zzr = 0.0, zzi = 0.0;
            for (int j = i + 1; j <= en; ++j) {
                zzr = zzr + hr(i, j) * hr(j, en) - hi(i, j) * hi(j, en);
                zzi = zzi + hr(i, j) * hi(j, en) + hi(i, j) * hr(j, en);
            }
            double yr = xr - wr(i);
            const double yi = xi - wi(i);
            if (yr == 0.0 && yi == 0.0) {
                // A repeated eigenvalue: the smallest power-of-0.01 fraction of the norm that
                // the norm no longer notices stands in for the zero divisor.
                yr = norm;
                do {
                    yr = 0.01 * yr;
                } while (norm + yr > norm);
            }
            COMPLEX_DIV(zzr, zzi, yr, yi, hr(i, en), hi(i, en));
            const double t = mag1(hr(i, en), hi(i, en));
            if (t == 0.0) continue;
            if (t + 1.0 / t > t) continue;
            for (int j = i; j <= en; ++j) {
                hr(j, en) = hr(j, en) / t;
                hi(j, en) = hi(j, en) / t;
            }
        }
    }

    // Rows of the roots isolated by the balancing; column 1 keeps its unit vector.
    for (int i = 1; i <= n; ++i) {
        if (i >= low && i <= igh) continue;
        for (int j = std::max(i, 2); j <= n; ++j) {
            zr(i, j) = hr(i, j);
            zi(i, j) = hi(i, j);
        }
    }

    // From the right, so that every sum reads columns that still hold the transformation.
    for (int j = n; j >= low + 1; --j) {
        const int mm = std::min(j, igh);
        for (int i = low; i <= igh; ++i) {
            double zzr = 0.0, zzi = 0.0;
            for (int k = low; k <= mm; ++k) {
                zzr = zzr + zr(i, k) * hr(k, j) - zi(i, k) * hi(k, j);
                zzi = zzi + zr(i, k) * hi(k, j) + zi(i, k) * hr(k, j);
            }
            zr(i, j) = zzr;
            zi(i, j) = zzi;
        }
    }
}

}  // namespace Eigen_Tools::detail
