// Eigenvalues and eigenvectors of a complex general matrix by the unitary QR method: the
// iteration with accumulated transformations (COMQR2) and the driver CG_QR.
#include <algorithm>
#include <cmath>
#include <vector>

#include "zanf/Eigen_Tools.h"
#include "zanf/Eigen_Tools/ComplexSteps.h"
#include "zanf/Eigen_Tools/DriverMessages.h"
#include "zanf/Eigen_Tools/Internal.h"

namespace Eigen_Tools {

namespace {

using detail::ColumnMajor;
using detail::extent;
using detail::OneBased;

// The driver balances the matrix, reduces it to Hessenberg form by reflections, iterates, and maps
// the vectors back to the unbalanced matrix. COMQR2 rebuilds the reflections into Z, then makes
// the sub-diagonal real, a property that the sweeps keep and that the split test and shifts rely
// on. A sweep makes the active block triangular by rotations, parks them in wr, wi and the
// imaginary sub-diagonal, and applies them again from the right to the matrix and Z. Eigenvalues
// are taken from the bottom up, and the vectors come from the finished triangular matrix.
inline bool fits(std::size_t size, int rows, int columns) { return size >= extent(rows, columns); }

}  // namespace

// ORTR_ and ORTI_ are used up, as each reflection vector is put together in them. A non-zero IERR
// is the en at which the iteration stopped; the eigenvalues after it are already stored, while wr
// and wi up to it may hold rotation cosines.
void COMQR2(int n, int LOW, int IGH, std::span<double> ORTR_, std::span<double> ORTI_,
            std::span<double> HR, std::span<double> HI, std::span<double> WR_,
            std::span<double> WI_, std::span<double> ZR, std::span<double> ZI, int& IERR) {
    if (n < 1) {
        IERR = 0;
        return;
    }
    if (!fits(HR.size(), n, n) || !fits(HI.size(), n, n) || !fits(WR_.size(), n, 1) ||
        !fits(WI_.size(), n, 1) || !fits(ZR.size(), n, n) || !fits(ZI.size(), n, n) ||
        !fits(ORTR_.size(), n, 1) || !fits(ORTI_.size(), n, 1))
        return;
    if (LOW < 1 || IGH > n || LOW > IGH) {
        IERR = 0;
        return;
    }
    const ColumnMajor<double> hr(HR, n), hi(HI, n), zr(ZR, n), zi(ZI, n);
    const OneBased<double> wr(WR_), wi(WI_), ortr(ORTR_), orti(ORTI_);
    IERR = 0;
    IDENTITY_MATRIX(n, ZR);
    std::fill_n(ZI.begin(), extent(n, n), 0.0);

    // The unitary transformation of the reduction, rebuilt from its record.
    for (int i = IGH - 1; i >= LOW + 1; --i) {
        // No reflection was recorded for this column, so it contributes nothing to Z.
        if (ortr(i) == 0.0 && orti(i) == 0.0) continue;
        if (hr(i, i - 1) == 0.0 && hi(i, i - 1) == 0.0) continue;
        // The reflection vector has its first entry in ortr, orti and the rest in column i - 1
        // below the sub-diagonal. h is the divisor of its update, formed from the sub-diagonal
        // entry that the reduction left.
        const double h = hr(i, i - 1) * ortr(i) + hi(i, i - 1) * orti(i);
        for (int k = i + 1; k <= IGH; ++k) {
            ortr(k) = hr(k, i - 1);
            orti(k) = hi(k, i - 1);
        }
        // Columns before i are still zero in rows i..IGH, so the update would not change them.
        for (int j = i; j <= IGH; ++j) {
            double sr = 0.0, si = 0.0;
            for (int k = i; k <= IGH; ++k) {
                sr = sr + ortr(k) * zr(k, j) + orti(k) * zi(k, j);
                si = si + ortr(k) * zi(k, j) - orti(k) * zr(k, j);
            }
            sr = sr / h;
            si = si / h;
            for (int k = i; k <= IGH; ++k) {
                zr(k, j) = zr(k, j) + sr * ortr(k) - si * orti(k);
                zi(k, j) = zi(k, j) + sr * orti(k) + si * ortr(k);
            }
        }
    }

    // A real sub-diagonal, by a unitary diagonal similarity (the expressions of COMQR).
    for (int i = LOW + 1; i <= IGH; ++i) {
        if (hi(i, i - 1) == 0.0) continue;
        // Dividing the entry by its modulus gives its phase: 3 + 4i has nu = 5 and phase 0.6 +
        // 0.8i. Row i is multiplied by the conjugate and column i by the phase itself, which
        // leaves the eigenvalues as they were.
        const double nu = SAFE_HYPOT(hr(i, i - 1), hi(i, i - 1));
        const double yr = hr(i, i - 1) / nu, yi = hi(i, i - 1) / nu;
        hr(i, i - 1) = nu;
        hi(i, i - 1) = 0.0;
        for (int j = i; j <= n; ++j) {
            const double sr = hr(i, j), si = hi(i, j);
            hr(i, j) = yr * sr + yi * si;
            hi(i, j) = yr * si - yi * sr;
        }
        // Column i reaches one row below the diagonal, so the next sub-diagonal entry takes on the
        // phase and may turn complex; going down the rows in order lets the next step deal with
        // it. Entries further down hold reflection data, not matrix values.
        const int last = std::min(i + 1, IGH);
        for (int j = 1; j <= last; ++j) {
            const double sr = hr(j, i), si = hi(j, i);
            hr(j, i) = yr * sr - yi * si;
            hi(j, i) = yr * si + yi * sr;
        }
        for (int j = LOW; j <= IGH; ++j) {
            const double sr = zr(j, i), si = zi(j, i);
            zr(j, i) = yr * sr - yi * si;
            zi(j, i) = yr * si + yi * sr;
        }
    }

    // Rows outside LOW..IGH are isolated, so their eigenvalues stand on the diagonal already.
    for (int i = 1; i <= n; ++i) {
        if (i >= LOW && i <= IGH) continue;
        wr(i) = hr(i, i);
        wi(i) = hi(i, i);
    }

    int en = IGH;
    double tr = 0.0, ti = 0.0;
    int itn = 30 * n;
    while (en >= LOW) {
        int its = 0;
        for (;;) {
            int l = LOW;
            for (int ll = en; ll >= LOW + 1; --ll) {
                const double tst1 = ((std::fabs(hr(ll - 1, ll - 1)) + std::fabs(hi(ll - 1, ll - 1))) +
                                     std::fabs(hr(ll, ll))) + std::fabs(hi(ll, ll));
                // A size that overflowed (or a NaN) would pass the test below and split off
                // a value that is no eigenvalue: the iteration ends there as unconverged.
                if (!std::isfinite(tst1)) {
                    IERR = en;
                    return;
                }
                // The real part is the whole entry. After a sweep hi(ll, ll - 1) still holds a
                // rotation's sine, so it must not enter this test.
                const double tst2 = std::fabs(hr(ll, ll - 1)) + tst1;
                if (tst2 == tst1) {
                    l = ll;
                    break;
                }
            }
            if (l == en) break;
            if (itn == 0) {
                IERR = en;
                return;
            }
            double sr = 0.0, si = 0.0;
            if (its == 10 || its == 20) {
                // The entry (en-1, en-2) does not exist for en = 2; zero stands in for it.
                const double br = en >= 3 ? std::fabs(hr(en - 1, en - 2)) : 0.0;
                sr = std::fabs(hr(en, en - 1)) + br;
                si = 0.0;
            } else {
                sr = hr(en, en);
                si = hi(en, en);
                // The product of the two off-diagonal entries needs no further terms because the
                // sub-diagonal entry is real.
                const double xr = hr(en - 1, en) * hr(en, en - 1);
                const double xi = hi(en - 1, en) * hr(en, en - 1);
                detail::two_by_two_shift(hr(en - 1, en - 1), hi(en - 1, en - 1), xr, xi, sr, si);
            }
            detail::take_shift(LOW, en, sr, si, hr, hi, tr, ti);
            ++its;
            --itn;

            for (int i = l + 1; i <= en; ++i) {
                const double s0 = hr(i, i - 1);
                // Cleared now because the second half of the sweep reads this place as the old
                // value when it forms the new sub-diagonal entry.
                hr(i, i - 1) = 0.0;
                // The rotation turns the pair (h, s0) into (nu, 0), with complex cosine h / nu and
                // real sine s0 / nu: h = 3 and s0 = 4 give nu = 5, cosine 0.6 and sine 0.8.
                const double nu = SAFE_HYPOT(SAFE_HYPOT(hr(i - 1, i - 1), hi(i - 1, i - 1)), s0);
                const double cr = hr(i - 1, i - 1) / nu, ci = hi(i - 1, i - 1) / nu;
                wr(i - 1) = cr;
                wi(i - 1) = ci;
                hr(i - 1, i - 1) = nu;
                hi(i - 1, i - 1) = 0.0;
                const double sg = s0 / nu;
                hi(i, i - 1) = sg;
                // The rows are rotated past the active block to column n, since the vectors need
                // the whole triangular matrix.
                for (int j = i; j <= n; ++j) {
                    const double yr = hr(i - 1, j), yi = hi(i - 1, j);
                    const double zzr = hr(i, j), zzi = hi(i, j);
                    hr(i - 1, j) = cr * yr + ci * yi + sg * zzr;
                    hi(i - 1, j) = cr * yi - ci * yr + sg * zzi;
                    hr(i, j) = cr * zzr - ci * zzi - sg * yr;
                    hi(i, j) = cr * zzi + ci * zzr - sg * yi;
                }
            }
            bool phase = false;
            double pr = 0.0, pi = 0.0;
            // The last diagonal entry gets no rotation of its own, so its phase is taken out
            // separately. Left complex, it would make the new entry (en, en - 1) complex too.
            if (hi(en, en) != 0.0) {
                const double nu = SAFE_HYPOT(hr(en, en), hi(en, en));
                pr = hr(en, en) / nu;
                pi = hi(en, en) / nu;
                hr(en, en) = nu;
                hi(en, en) = 0.0;
                phase = true;
                for (int j = en + 1; j <= n; ++j) {
                    const double yr = hr(en, j), yi = hi(en, j);
                    hr(en, j) = pr * yr + pi * yi;
                    hi(en, j) = pr * yi - pi * yr;
                }
            }
            for (int j = l + 1; j <= en; ++j) {
                const double cr = wr(j - 1), ci = wi(j - 1);
                const double sg = hi(j, j - 1);
                for (int i = 1; i <= j; ++i) {
                    const double yr = hr(i, j - 1);
                    const double yi = i == j ? 0.0 : hi(i, j - 1);
                    const double zzr = hr(i, j), zzi = hi(i, j);
                    // At i = j this place holds the sine, not matrix data. The new sub-diagonal
                    // entry is the sine times a real diagonal entry, so there is no imaginary part
                    // to store.
                    if (i != j) hi(i, j - 1) = cr * yi + ci * yr + sg * zzi;
                    hr(i, j - 1) = cr * yr - ci * yi + sg * zzr;
                    hr(i, j) = cr * zzr + ci * zzi - sg * yr;
                    hi(i, j) = cr * zzi - ci * zzr - sg * yi;
                }
                for (int i = LOW; i <= IGH; ++i) {
                    const double yr = zr(i, j - 1), yi = zi(i, j - 1);
                    const double zzr = zr(i, j), zzi = zi(i, j);
                    zr(i, j - 1) = cr * yr - ci * yi + sg * zzr;
                    zi(i, j - 1) = cr * yi + ci * yr + sg * zzi;
                    zr(i, j) = cr * zzr + ci * zzi - sg * yr;
                    zi(i, j) = cr * zzi - ci * zzr - sg * yi;
                }
            }
            // The phase taken out of row en goes into column en, after the rotations, to complete
            // the similarity; the column of Z follows.
            if (phase) {
                for (int i = 1; i <= en; ++i) {
                    const double yr = hr(i, en), yi = hi(i, en);
                    hr(i, en) = pr * yr - pi * yi;
                    hi(i, en) = pr * yi + pi * yr;
                }
                for (int i = LOW; i <= IGH; ++i) {
                    const double yr = zr(i, en), yi = zi(i, en);
                    zr(i, en) = pr * yr - pi * yi;
                    zi(i, en) = pr * yi + pi * yr;
                }
            }
        }
        hr(en, en) = hr(en, en) + tr;
        wr(en) = hr(en, en);
        hi(en, en) = hi(en, en) + ti;
        wi(en) = hi(en, en);
        if (!std::isfinite(wr(en)) || !std::isfinite(wi(en))) {  // the shifts overflowed
            IERR = en;
            return;
        }
        --en;
    }

    detail::triangular_vectors(n, LOW, IGH, hr, hi, wr, wi, zr, zi);
}

void CG_QR(int n, std::span<double> AR, std::span<double> AI, std::span<double> WR,
           std::span<double> WI, int MATZ, std::span<double> ZR, std::span<double> ZI,
           int& IERR) {
    if (n < 1) {
        IERR = 0;
        return;
    }
    const bool vectors = (MATZ & 1) != 0;
    if (!fits(AR.size(), n, n) || !fits(AI.size(), n, n) || !fits(WR.size(), n, 1) ||
        !fits(WI.size(), n, 1))
        return;
    if (vectors && (!fits(ZR.size(), n, n) || !fits(ZI.size(), n, n))) return;
    // The iteration could not use them (nor back-substitute isolated rows holding them): the
    // driver's failure, with no eigenvalue found.
    const std::size_t nn = extent(n, n);
    if (!detail::all_finite(AR.first(nn)) || !detail::all_finite(AI.first(nn))) {
        IERR = n;
        detail::set_eigen_error(vectors ? detail::cg_qr_comqr2_message
                                        : detail::cg_qr_comqr_message);
        return;
    }
    const auto un = static_cast<std::size_t>(n);
    // One allocation in three parts of length n: the balancing factors, then the real and
    // imaginary halves of the reflection record that the reduction passes to COMQR2.
    std::vector<double> work(3 * un, 0.0);
    const std::span<double> all(work);
    const std::span<double> scale = all.subspan(0, un);
    const std::span<double> ortr = all.subspan(un, un);
    const std::span<double> orti = all.subspan(2 * un, un);
    int low = 1, igh = n;
    COMPLEX_BALANCE(n, AR, AI, low, igh, scale);
    COMPLEX_ORTH_HESSENBERG(n, low, igh, AR, AI, ortr, orti);
    if (!vectors) {
        COMQR(n, low, igh, AR, AI, WR, WI, IERR);
        if (IERR != 0) detail::set_eigen_error(detail::cg_qr_comqr_message);
        return;
    }
    COMQR2(n, low, igh, ortr, orti, AR, AI, WR, WI, ZR, ZI, IERR);
    // After a failure Z is not mapped back, so its contents are not to be read as eigenvectors.
    if (IERR != 0) {
        detail::set_eigen_error(detail::cg_qr_comqr2_message);
        return;
    }
    COMPLEX_BALANCE_BACK(n, low, igh, scale, n, ZR, ZI);
}

}  // namespace Eigen_Tools
