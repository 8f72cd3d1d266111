// Internal to zanf/Eigen_Tools: only its complex routines include it.
// The pieces that the eigenvalue-only and the eigenvector forms of the complex LR and QR
// iterations share. Both forms call the same code so that their active blocks see the same
// arithmetic and return the same eigenvalues to the last bit.
#pragma once

#include <cmath>
#include <span>

#include "zanf/Eigen_Tools.h"
#include "zanf/Eigen_Tools/Internal.h"

namespace Eigen_Tools::detail {

inline double mag1(double re, double im) { return std::fabs(re) + std::fabs(im); }

// The shift of both iterations: the eigenvalue of the trailing 2-by-2 block nearer to
// h(en,en), given x = h(en-1,en)*h(en,en-1) and the two diagonal entries. (sr, si) comes in
// as h(en,en) and is left alone when x is zero.
inline void two_by_two_shift(double hr11, double hi11, double xr, double xi, double& sr,
                             double& si) {
    if (xr == 0.0 && xi == 0.0) return;
    const double yr = (hr11 - sr) * 0.5;
    const double yi = (hi11 - si) * 0.5;
    double zzr = 0.0, zzi = 0.0;
    COMPLEX_SQRT((yr * yr + xr) - yi * yi, (yr + yr) * yi + xi, zzr, zzi);
    if (yr * zzr + yi * zzi < 0.0) {
        zzr = -zzr;
        zzi = -zzi;
    }
    double qr = 0.0, qi = 0.0;
    COMPLEX_DIV(xr, xi, yr + zzr, yi + zzi, qr, qi);
    sr = sr - qr;
    si = si - qi;
}

// Takes the shift (sr, si) off the active diagonal and adds it to the running total.
inline void take_shift(int low, int en, double sr, double si, const ColumnMajor<double>& hr,
                       const ColumnMajor<double>& hi, double& tr, double& ti) {
    for (int i = low; i <= en; ++i) {
        hr(i, i) = hr(i, i) - sr;
        hi(i, i) = hi(i, i) - si;
    }
    tr = tr + sr;
    ti = ti + si;
}

// Largest |re| + |im| over the upper triangle with the diagonal.
double upper_norm(int n, const ColumnMajor<double>& hr, const ColumnMajor<double>& hi);

// The end shared by the two eigenvector iterations once H (n by n) is upper triangular and
// its diagonal sits in (WR, WI): back-substitution for the vectors of the triangular matrix
// (a zero divisor replaced by norm * 0.01^k), the rows of the roots isolated by balancing,
// and the product with the accumulated transformation in Z over rows low..igh. Nothing is
// done for n = 1 or a zero triangle.
void triangular_vectors(int n, int low, int igh, const ColumnMajor<double>& hr,
                        const ColumnMajor<double>& hi, const OneBased<double>& wr,
                        const OneBased<double>& wi, const ColumnMajor<double>& zr,
                        const ColumnMajor<double>& zi);

// A row number held in a record (SCALE as a double, an interchange index): usable only when
// it names a row 1..n; anything else, NaN included, selects no exchange.
inline bool record_row(double value, int n, int& k) {
    if (!(value >= 1.0 && value < static_cast<double>(n) + 1.0)) return false;
    k = static_cast<int>(value);
    return true;
}

}  // namespace Eigen_Tools::detail
