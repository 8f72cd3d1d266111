// Eigenvalues and eigenvectors of a complex general matrix by the LR method: the iteration
// with accumulated transformations (COMLR2) and the driver CG_LR.
#include <cmath>
#include <utility>
#include <vector>

#include "zanf/Eigen_Tools.h"
#include "zanf/Eigen_Tools/ComplexSteps.h"
#include "zanf/Eigen_Tools/DriverMessages.h"
#include "zanf/Eigen_Tools/Internal.h"

namespace Eigen_Tools {

namespace {

using detail::ColumnMajor;
using detail::extent;
using detail::mag1;
using detail::OneBased;

// The driver balances the matrix, reduces it to Hessenberg form by elimination where needed and
// runs the LR iteration, for eigenvalues alone or with the transformation accumulated in Z; the
// balancing is undone on the vectors last. COMLR2 starts Z from the multipliers and interchanges
// of the reduction, so both must reach it unaltered. Each sweep factors the shifted active block
// and multiplies the factors back in reverse order, until eigenvalues split off at the bottom one
// by one. The input matrix is overwritten along the way.
inline bool fits(std::size_t size, int rows, int columns) { return size >= extent(rows, columns); }

}  // namespace

// A non-zero IERR is the index en at which the iteration stopped. The eigenvalues en + 1..IGH and
// those outside LOW..IGH are stored by then, while wr up to en may hold interchange flags.
void COMLR2(int n, int LOW, int IGH, std::span<const int> INT_, std::span<double> HR,
            std::span<double> HI, std::span<double> WR_, std::span<double> WI_,
            std::span<double> ZR, std::span<double> ZI, int& IERR) {
    if (n < 1) {
        IERR = 0;
        return;
    }
    if (!fits(HR.size(), n, n) || !fits(HI.size(), n, n) || !fits(WR_.size(), n, 1) ||
        !fits(WI_.size(), n, 1) || !fits(ZR.size(), n, n) || !fits(ZI.size(), n, n))
        return;
    // The interchange record is read at LOW+1..IGH-1 only.
    if (IGH - LOW >= 2 && INT_.size() < static_cast<std::size_t>(IGH)) return;
    if (LOW < 1 || IGH > n || LOW > IGH) {
        IERR = 0;
        return;
    }
    const ColumnMajor<double> hr(HR, n), hi(HI, n), zr(ZR, n), zi(ZI, n);
    const OneBased<double> wr(WR_), wi(WI_);
    IERR = 0;
    IDENTITY_MATRIX(n, ZR);
    std::fill_n(ZI.begin(), extent(n, n), 0.0);

    // The transformation of the elementary reduction, from its last step back.
    for (int i = IGH - 1; i >= LOW + 1; --i) {
        // The multipliers of this step lie below the sub-diagonal in column i - 1; they become
        // column i of the transformation.
        for (int k = i + 1; k <= IGH; ++k) {
            zr(k, i) = hr(k, i - 1);
            zi(k, i) = hi(k, i - 1);
        }
        const int j = INT_[static_cast<std::size_t>(i - 1)];
        if (j == i || j < 1 || j > n) continue;
        // Row i is still a unit row here, so moving row j into it and writing a unit row at j
        // exchanges the two. With i = 2 and j = IGH = 4, row 4 ends as 1, 0, 0 in columns 2 to 4.
        for (int k = i; k <= IGH; ++k) {
            zr(i, k) = zr(j, k);
            zi(i, k) = zi(j, k);
            zr(j, k) = 0.0;
            zi(j, k) = 0.0;
        }
        zr(j, i) = 1.0;
    }

    for (int i = 1; i <= n; ++i) {
        if (i >= LOW && i <= IGH) continue;
        wr(i) = hr(i, i);
        wi(i) = hi(i, i);
    }

    // The active block sees exactly the arithmetic of COMLR; the rest of the matrix and the
    // transformation follow along.
    int en = IGH;
    double tr = 0.0, ti = 0.0;
    // One budget for all eigenvalues together: n = 10 allows 300 sweeps in total, however they are
    // shared.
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
                const double tst2 = (std::fabs(hr(ll, ll - 1)) + std::fabs(hi(ll, ll - 1))) + tst1;
                // The sub-diagonal entry is negligible when adding it leaves the neighbouring
                // diagonal sizes unchanged in double precision: 1e-17 against 2 splits, 1e-10 does
                // not. If no row splits, l stays at LOW.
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
            // After ten and twenty sweeps on the same en the usual shift gives way to one built
            // from sub-diagonal sizes, to break a stalled cycle.
            if (its == 10 || its == 20) {
                // The entry (en-1, en-2) does not exist for en = 2; zero stands in for it.
                const double br = en >= 3 ? std::fabs(hr(en - 1, en - 2)) : 0.0;
                const double bi = en >= 3 ? std::fabs(hi(en - 1, en - 2)) : 0.0;
                sr = std::fabs(hr(en, en - 1)) + br;
                si = std::fabs(hi(en, en - 1)) + bi;
            } else {
                sr = hr(en, en);
                si = hi(en, en);
                const double xr = hr(en - 1, en) * hr(en, en - 1) - hi(en - 1, en) * hi(en, en - 1);
                const double xi = hr(en - 1, en) * hi(en, en - 1) + hi(en - 1, en) * hr(en, en - 1);
                detail::two_by_two_shift(hr(en - 1, en - 1), hi(en - 1, en - 1), xr, xi, sr, si);
            }
            detail::take_shift(LOW, en, sr, si, hr, hi, tr, ti);
            ++its;
            --itn;

            int m = l;
            for (int mm = en - 1; mm >= l + 1; --mm) {
                const double a0 = mag1(hr(mm - 1, mm - 1), hi(mm - 1, mm - 1));
                const double a1 = mag1(hr(mm, mm), hi(mm, mm));
                const double a2 = mag1(hr(mm + 1, mm + 1), hi(mm + 1, mm + 1));
                const double s1 = mag1(hr(mm + 1, mm), hi(mm + 1, mm));
                // The sweep may start at m when two consecutive sub-diagonal entries are small
                // enough together, their product vanishing against the diagonal sizes. s1 is not
                // zero, since the scan above found no split at mm + 1.
                const double tst1 = (a1 / s1) * ((a2 + a0) + a1);
                const double tst2 = mag1(hr(mm, mm - 1), hi(mm, mm - 1)) + tst1;
                if (tst2 == tst1) {
                    m = mm;
                    break;
                }
            }

            for (int i = m + 1; i <= en; ++i) {
                const double xr = hr(i - 1, i - 1), xi = hi(i - 1, i - 1);
                const double yr = hr(i, i - 1), yi = hi(i, i - 1);
                double zzr = 0.0, zzi = 0.0;
                if (mag1(xr, xi) >= mag1(yr, yi)) {
                    COMPLEX_DIV(yr, yi, xr, xi, zzr, zzi);
                    // wr serves as a flag here: -1 for rows left in place, 1 for rows exchanged.
                    // Its entries up to en are free, as their eigenvalues are stored later.
                    wr(i) = -1.0;
                } else {
                    // The exchange puts the larger entry on the diagonal and keeps the multiplier
                    // small: 1 above 4 gives 0.25 instead of 4. Rows are handled out to column n
                    // because the vectors need the whole triangular matrix.
                    for (int j = i - 1; j <= n; ++j) {
                        std::swap(hr(i - 1, j), hr(i, j));
                        std::swap(hi(i - 1, j), hi(i, j));
                    }
                    COMPLEX_DIV(xr, xi, yr, yi, zzr, zzi);
                    wr(i) = 1.0;
                }
                hr(i, i - 1) = zzr;
                hi(i, i - 1) = zzi;
                for (int j = i; j <= n; ++j) {
                    hr(i, j) = hr(i, j) - zzr * hr(i - 1, j) + zzi * hi(i - 1, j);
                    hi(i, j) = hi(i, j) - zzr * hi(i - 1, j) - zzi * hr(i - 1, j);
                }
            }

            for (int j = m + 1; j <= en; ++j) {
                const double xr = hr(j, j - 1), xi = hi(j, j - 1);
                // Cleared before the column update, which at i = j builds the new sub-diagonal
                // entry in this place; the old multiplier would be mixed into it.
                hr(j, j - 1) = 0.0;
                hi(j, j - 1) = 0.0;
                if (wr(j) > 0.0) {
                    for (int i = 1; i <= j; ++i) {
                        std::swap(hr(i, j - 1), hr(i, j));
                        std::swap(hi(i, j - 1), hi(i, j));
                    }
                    for (int i = LOW; i <= IGH; ++i) {
                        std::swap(zr(i, j - 1), zr(i, j));
                        std::swap(zi(i, j - 1), zi(i, j));
                    }
                }
                for (int i = 1; i <= j; ++i) {
                    hr(i, j - 1) = hr(i, j - 1) + xr * hr(i, j) - xi * hi(i, j);
                    hi(i, j - 1) = hi(i, j - 1) + xr * hi(i, j) + xi * hr(i, j);
                }
                for (int i = LOW; i <= IGH; ++i) {
                    zr(i, j - 1) = zr(i, j - 1) + xr * zr(i, j) - xi * zi(i, j);
                    zi(i, j - 1) = zi(i, j - 1) + xr * zi(i, j) + xi * zr(i, j);
                }
            }
        }
        // The shifts were taken off the diagonal during the sweeps, so their running sum is added
        // back to give the eigenvalue.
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

// An odd MATZ asks for vectors; otherwise ZR and ZI are not used and may be empty.
void CG_LR(int n, std::span<double> AR, std::span<double> AI, std::span<double> WR,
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
        detail::set_eigen_error(vectors ? detail::cg_lr_comlr2_message
                                        : detail::cg_lr_comlr_message);
        return;
    }
    const auto un = static_cast<std::size_t>(n);
    std::vector<double> scale(un, 0.0);
    std::vector<int> ind(un, 0);
    int low = 1, igh = n;
    COMPLEX_BALANCE(n, AR, AI, low, igh, scale);
    std::fill(ind.begin(), ind.end(), 0);
    // With low and igh adjacent or equal the block is Hessenberg already. COMLR2 then reads no
    // interchange, so ind may stay zero.
    if (low < igh - 1) COMPLEX_ELM_HESSENBERG(n, low, igh, AR, AI, ind);
    if (!vectors) {
        COMLR(n, low, igh, AR, AI, WR, WI, IERR);
        if (IERR != 0) detail::set_eigen_error(detail::cg_lr_comlr_message);
        return;
    }
    COMLR2(n, low, igh, ind, AR, AI, WR, WI, ZR, ZI, IERR);
    if (IERR != 0) {
        detail::set_eigen_error(detail::cg_lr_comlr2_message);
        return;
    }
    // Up to here the vectors belong to the balanced matrix; after a failure this step is left out.
    COMPLEX_BALANCE_BACK(n, low, igh, scale, n, ZR, ZI);
}

}  // namespace Eigen_Tools
