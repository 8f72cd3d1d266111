// Complex general matrices: reduction to upper Hessenberg form by stabilised elimination or
// by unitary reflections (with the back-transformation of the latter), and the eigenvalues of
// a complex Hessenberg matrix by the LR and by the QR method.
#include <cmath>
#include <utility>

#include "zanf/Eigen_Tools.h"
#include "zanf/Eigen_Tools/ComplexSteps.h"
#include "zanf/Eigen_Tools/Internal.h"

namespace Eigen_Tools {

namespace {

using detail::ColumnMajor;
using detail::extent;
using detail::OneBased;
using detail::mag1;
using detail::take_shift;
using detail::two_by_two_shift;

inline bool fits(std::span<const double> s, int rows, int columns) {
    return s.size() >= extent(rows, columns);
}

// Roots isolated by the balancing (rows outside low..high) are the diagonal entries.
void store_isolated_roots(int n, int low, int high, const ColumnMajor<double>& hr,
                          const ColumnMajor<double>& hi, const OneBased<double>& wr,
                          const OneBased<double>& wi) {
    for (int j = 1; j <= n; ++j) {
        if (j >= low && j <= high) continue;
        wr(j) = hr(j, j);
        wi(j) = hi(j, j);
    }
}

}  // namespace

// Clears the entries below the subdiagonal column by column with similarity steps and row
// pivoting. The multipliers of step m stay in column m - 1 below row m, and IND(m) keeps the row
// exchanged with row m; COMPLEX_ELM_BACK needs both. Only IND(low+1..high-1) is written.
void CMPLX_HESS_ELIM(int n, int low, int high, std::span<double> AR, std::span<double> AI,
                     std::span<int> IND) {
    if (n < 1 || !fits(AR, n, n) || !fits(AI, n, n) || IND.size() < static_cast<std::size_t>(n)) return;
    if (low < 1 || high > n) return;
    // Fewer than three active rows are of Hessenberg form already: low = 2, high = 3 gives 2 < 3
    // and returns.
    if (high - 1 < low + 1) return;
    const ColumnMajor<double> ar(AR, n), ai(AI, n);
    const OneBased<int> ind(IND);
    for (int m = low + 1; m <= high - 1; ++m) {
        double xr = 0.0, xi = 0.0;
        int i = m;
        for (int r = m; r <= high; ++r) {
            // The strict comparison keeps the first of equal candidates, so a tie causes no
            // exchange. A column of zeros leaves i = m and xr = xi = 0, and the step ends once
            // IND(m) is recorded.
            if (mag1(ar(r, m - 1), ai(r, m - 1)) > mag1(xr, xi)) {
                xr = ar(r, m - 1);
                xi = ai(r, m - 1);
                i = r;
            }
        }
        ind(m) = i;
        if (i != m) {
            // Rows are swapped only from column m - 1 on, so the multipliers of earlier steps keep
            // their places. The column swap with the same pair of indices completes the
            // similarity.
            for (int c = m - 1; c <= n; ++c) {
                std::swap(ar(i, c), ar(m, c));
                std::swap(ai(i, c), ai(m, c));
            }
            for (int c = 1; c <= high; ++c) {
                std::swap(ar(c, i), ar(c, m));
                std::swap(ai(c, i), ai(c, m));
            }
        }
        if (xr == 0.0 && xi == 0.0) continue;
        // The scaled divisor is shared by every row of the step.
        const double s = std::fabs(xr) + std::fabs(xi);
        const double qr = xr / s, qi = xi / s;
        // The magnitudes of qr and qi add up to 1, so d lies between 1/2 and 1 and the raw entries
        // are never squared. For a pivot 1 + i and an entry 1: s = 2, q = 0.5 + 0.5i, d = 0.5, and
        // the multiplier is 0.5 - 0.5i.
        const double d = qr * qr + qi * qi;
        for (int r = m + 1; r <= high; ++r) {
            double yr = ar(r, m - 1), yi = ai(r, m - 1);
            if (yr == 0.0 && yi == 0.0) continue;
            const double pr = yr / s, pi = yi / s;
            yr = (qr * pr + qi * pi) / d;
            yi = (qr * pi - qi * pr) / d;
            ar(r, m - 1) = yr;
            ai(r, m - 1) = yi;
            for (int c = m; c <= n; ++c) {
                ar(r, c) = ar(r, c) - yr * ar(m, c) + yi * ai(m, c);
                ai(r, c) = ai(r, c) - yr * ai(m, c) - yi * ar(m, c);
            }
            // Taking y times row m from row r must be matched by adding y times column r to column
            // m, or the eigenvalues would change.
            for (int c = 1; c <= high; ++c) {
                ar(c, m) = ar(c, m) + yr * ar(c, r) - yi * ai(c, r);
                ai(c, m) = ai(c, m) + yr * ai(c, r) + yi * ar(c, r);
            }
        }
    }
}

// Step k builds a vector u from rows k..high of column k - 1 and applies I - u u^H / h from both
// sides. The entries of u after the first stay in AR and AI below the subdiagonal, and ORTR(k),
// ORTI(k) keep the first, which is how CMPLX_HESS_ORTH_BACK rebuilds u.
void CMPLX_HESS_ORTH(int n, int low, int high, std::span<double> AR, std::span<double> AI,
                     std::span<double> ORTR, std::span<double> ORTI) {
    if (n < 1 || !fits(AR, n, n) || !fits(AI, n, n) || !fits(ORTR, n, 1) || !fits(ORTI, n, 1)) return;
    if (low < 1 || high > n) return;
    if (high - 1 < low + 1) return;
    const ColumnMajor<double> ar(AR, n), ai(AI, n);
    const OneBased<double> ortr(ORTR), orti(ORTI);
    for (int k = low + 1; k <= high - 1; ++k) {
        ortr(k) = 0.0;
        orti(k) = 0.0;
        double scale = 0.0;
        // Dividing by this sum keeps the squares in h within range for very large or very small
        // entries. A zero sum means that there is nothing to eliminate, and ORTR(k), ORTI(k) stay
        // zero.
        for (int r = k; r <= high; ++r) scale = scale + mag1(ar(r, k - 1), ai(r, k - 1));
        if (scale == 0.0) continue;
        double h = 0.0;
        for (int r = k; r <= high; ++r) {
            ortr(r) = ar(r, k - 1) / scale;
            orti(r) = ai(r, k - 1) / scale;
            h = h + ortr(r) * ortr(r) + orti(r) * orti(r);
        }
        double g = std::sqrt(h);
        const double f = SAFE_HYPOT(ortr(k), orti(k));
        // A zero first entry has no phase to follow, so u(k) is simply g. Putting scale into the
        // subdiagonal lets the closing multiplication by -g turn it into minus the length of the
        // column.
        if (f == 0.0) {
            ortr(k) = g;
            ar(k, k - 1) = scale;
        } else {
            // h becomes half the squared length of u. For a real column (3, 4): scale = 7, h =
            // 25/49, g = 5/7, f = 3/7; then h = 40/49, g = 5/3 and u(k) = 8/7. After the step
            // ORTR(k) is 8 and the subdiagonal entry -5.
            h = h + f * g;
            g = g / f;
            ortr(k) = (1.0 + g) * ortr(k);
            orti(k) = (1.0 + g) * orti(k);
        }
        for (int j = k; j <= n; ++j) {
            double fr = 0.0, fi = 0.0;
            for (int r = k; r <= high; ++r) {
                fr = fr + ortr(r) * ar(r, j) + orti(r) * ai(r, j);
                fi = fi + ortr(r) * ai(r, j) - orti(r) * ar(r, j);
            }
            fr = fr / h;
            fi = fi / h;
            for (int r = k; r <= high; ++r) {
                ar(r, j) = ar(r, j) - fr * ortr(r) + fi * orti(r);
                ai(r, j) = ai(r, j) - fr * orti(r) - fi * ortr(r);
            }
        }
        // The same reflection from the right: the sum now uses u itself and the update its
        // conjugate, the reverse of the loop over columns above.
        for (int i = 1; i <= high; ++i) {
            double fr = 0.0, fi = 0.0;
            for (int j = k; j <= high; ++j) {
                fr = fr + ortr(j) * ar(i, j) - orti(j) * ai(i, j);
                fi = fi + ortr(j) * ai(i, j) + orti(j) * ar(i, j);
            }
            fr = fr / h;
            fi = fi / h;
            for (int j = k; j <= high; ++j) {
                ar(i, j) = ar(i, j) - fr * ortr(j) - fi * orti(j);
                ai(i, j) = ai(i, j) + fr * orti(j) - fi * ortr(j);
            }
        }
        // u(k) goes back to the scale of the entries left in column k - 1. The loops above start
        // at column k, so the new subdiagonal entry has to be set here.
        ortr(k) = scale * ortr(k);
        orti(k) = scale * orti(k);
        ar(k, k - 1) = -g * ar(k, k - 1);
        ai(k, k - 1) = -g * ai(k, k - 1);
    }
}

// Applies the reflections to the m columns of ZR and ZI, last one first. AR and AI must be as
// CMPLX_HESS_ORTH left them, subdiagonal included, and COMLR and COMQR overwrite that subdiagonal.
// ORTR and ORTI serve as workspace beyond index k, where the entries of finished steps are no
// longer needed, so a second call needs a fresh copy of them.
void CMPLX_HESS_ORTH_BACK(int n, int low, int high, std::span<const double> AR,
                          std::span<const double> AI, std::span<double> ORTR, std::span<double> ORTI,
                          int m, std::span<double> ZR, std::span<double> ZI) {
    if (n < 1 || m < 1 || !fits(AR, n, n) || !fits(AI, n, n) || !fits(ORTR, n, 1) ||
        !fits(ORTI, n, 1) || !fits(ZR, n, m) || !fits(ZI, n, m))
        return;
    if (low < 1 || high > n) return;
    if (high - 1 < low + 1) return;
    const ColumnMajor<const double> ar(AR, n), ai(AI, n);
    const ColumnMajor<double> zr(ZR, n), zi(ZI, n);
    const OneBased<double> ortr(ORTR), orti(ORTI);
    for (int k = high - 1; k >= low + 1; --k) {
        // A zero subdiagonal entry marks a column that needed no reflection, and it would make the
        // divisor eta zero.
        if (ar(k, k - 1) == 0.0 && ai(k, k - 1) == 0.0) continue;
        // eta is minus half the squared length of the unscaled u, hence the plus signs in the
        // update below. The column (3, 4) gives -5 * 8 = -40, and u = (8, 4) has squared length
        // 80.
        const double eta = ar(k, k - 1) * ortr(k) + ai(k, k - 1) * orti(k);
        for (int r = k + 1; r <= high; ++r) {
            ortr(r) = ar(r, k - 1);
            orti(r) = ai(r, k - 1);
        }
        for (int j = 1; j <= m; ++j) {
            double gr = 0.0, gi = 0.0;
            for (int r = k; r <= high; ++r) {
                gr = gr + ortr(r) * zr(r, j) + orti(r) * zi(r, j);
                gi = gi + ortr(r) * zi(r, j) - orti(r) * zr(r, j);
            }
            gr = gr / eta;
            gi = gi / eta;
            for (int r = k; r <= high; ++r) {
                zr(r, j) = zr(r, j) + gr * ortr(r) - gi * orti(r);
                zi(r, j) = zi(r, j) + gr * orti(r) + gi * ortr(r);
            }
        }
    }
}

// Finds the eigenvalues from row high upwards. Each pass shifts the active block, eliminates its
// subdiagonal with row interchanges and multiplies the factors in reverse order, destroying HR and
// HI. When IERR = en, the isolated roots and the values at en+1..high are valid, while WR(low..en)
// may hold interchange marks.
void COMLR(int n, int low, int high, std::span<double> HR, std::span<double> HI,
           std::span<double> WR, std::span<double> WI, int& IERR) {
    if (n < 1) {
        IERR = 0;
        return;
    }
    if (!fits(HR, n, n) || !fits(HI, n, n) || !fits(WR, n, 1) || !fits(WI, n, 1)) return;
    if (low < 1 || high > n) return;
    const ColumnMajor<double> hr(HR, n), hi(HI, n);
    const OneBased<double> wr(WR), wi(WI);
    IERR = 0;
    store_isolated_roots(n, low, high, hr, hi, wr, wi);
    if (high < low) return;
    int en = high;
    double tr = 0.0, ti = 0.0;
    // One budget shared by the whole matrix, not one per eigenvalue: n = 4 allows 120 passes.
    int itn = 30 * n;
    while (en >= low) {
        int its = 0;
        for (;;) {
            int l = low;
            for (int ll = en; ll >= low + 1; --ll) {
                const double tst1 = ((std::fabs(hr(ll - 1, ll - 1)) + std::fabs(hi(ll - 1, ll - 1))) +
                                     std::fabs(hr(ll, ll))) + std::fabs(hi(ll, ll));
                // A size that overflowed (or a NaN) would pass the test below and split off
                // a value that is no eigenvalue: the iteration ends there as unconverged.
                if (!std::isfinite(tst1)) {
                    IERR = en;
                    return;
                }
                const double tst2 = (std::fabs(hr(ll, ll - 1)) + std::fabs(hi(ll, ll - 1))) + tst1;
                // Equality means that the subdiagonal entry vanishes in rounding beside its
                // diagonal neighbours: where their sizes add up to 2, an entry of 1e-17 splits the
                // matrix.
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
            // After 10 and again after 20 passes without a split, a shift made of subdiagonal
            // magnitudes replaces the usual one, to break a stalled cycle.
            if (its == 10 || its == 20) {
                // The entry (en-1, en-2) does not exist for en = 2; zero stands in for it.
                const double br = en >= 3 ? std::fabs(hr(en - 1, en - 2)) : 0.0;
                const double bi = en >= 3 ? std::fabs(hi(en - 1, en - 2)) : 0.0;
                sr = std::fabs(hr(en, en - 1)) + br;
                si = std::fabs(hi(en, en - 1)) + bi;
            } else {
                sr = hr(en, en);
                si = hi(en, en);
                // The product of the two off-diagonal entries of the trailing 2 by 2 block, from
                // which the shift is worked out together with its diagonal.
                const double xr = hr(en - 1, en) * hr(en, en - 1) - hi(en - 1, en) * hi(en, en - 1);
                const double xi = hr(en - 1, en) * hi(en, en - 1) + hi(en - 1, en) * hr(en, en - 1);
                two_by_two_shift(hr(en - 1, en - 1), hi(en - 1, en - 1), xr, xi, sr, si);
            }
            take_shift(low, en, sr, si, hr, hi, tr, ti);
            ++its;
            --itn;

            // Two small subdiagonal entries in a row let the elimination start at m instead of l.
            // The divisor s1 was not zero in the split scan, which would otherwise have stopped at
            // that row.
            int m = l;
            for (int mm = en - 1; mm >= l + 1; --mm) {
                const double a0 = mag1(hr(mm - 1, mm - 1), hi(mm - 1, mm - 1));
                const double a1 = mag1(hr(mm, mm), hi(mm, mm));
                const double a2 = mag1(hr(mm + 1, mm + 1), hi(mm + 1, mm + 1));
                const double s1 = mag1(hr(mm + 1, mm), hi(mm + 1, mm));
                const double tst1 = (a1 / s1) * ((a2 + a0) + a1);
                const double tst2 = mag1(hr(mm, mm - 1), hi(mm, mm - 1)) + tst1;
                if (tst2 == tst1) {
                    m = mm;
                    break;
                }
            }

            for (int i = m + 1; i <= en; ++i) {
                double xr = hr(i - 1, i - 1), xi = hi(i - 1, i - 1);
                double yr = hr(i, i - 1), yi = hi(i, i - 1);
                double zr = 0.0, zi = 0.0;
                if (mag1(xr, xi) >= mag1(yr, yi)) {
                    COMPLEX_DIV(yr, yi, xr, xi, zr, zi);
                    // WR(i) holds no result yet for i <= en, so it carries a mark for the column
                    // pass: -1 for no interchange, 1 for swapped rows.
                    wr(i) = -1.0;
                } else {
                    for (int j = i - 1; j <= en; ++j) {
                        std::swap(hr(i - 1, j), hr(i, j));
                        std::swap(hi(i - 1, j), hi(i, j));
                    }
                    COMPLEX_DIV(xr, xi, yr, yi, zr, zi);
                    wr(i) = 1.0;
                }
                hr(i, i - 1) = zr;
                hi(i, i - 1) = zi;
                for (int j = i; j <= en; ++j) {
                    hr(i, j) = hr(i, j) - zr * hr(i - 1, j) + zi * hi(i - 1, j);
                    hi(i, j) = hi(i, j) - zr * hi(i - 1, j) - zi * hr(i - 1, j);
                }
            }

            // The columns are recombined from row low, not l: a split at l can be undone by
            // later shifts, and rows low..l-1 then join the active block again. Carried along,
            // they match COMLR2's full transformation, so both give the same eigenvalues.
            for (int j = m + 1; j <= en; ++j) {
                const double xr = hr(j, j - 1), xi = hi(j, j - 1);
                // The multiplier is taken out and its place cleared first, because the loops below
                // reach row i = j and build the new subdiagonal entry there.
                hr(j, j - 1) = 0.0;
                hi(j, j - 1) = 0.0;
                if (wr(j) > 0.0) {
                    for (int i = low; i <= j; ++i) {
                        std::swap(hr(i, j - 1), hr(i, j));
                        std::swap(hi(i, j - 1), hi(i, j));
                    }
                }
                for (int i = low; i <= j; ++i) {
                    hr(i, j - 1) = hr(i, j - 1) + xr * hr(i, j) - xi * hi(i, j);
                    hi(i, j - 1) = hi(i, j - 1) + xr * hi(i, j) + xi * hr(i, j);
                }
            }
        }
        // tr and ti carry the shifts made so far; adding them back gives an eigenvalue of the
        // unshifted matrix.
        wr(en) = hr(en, en) + tr;
        wi(en) = hi(en, en) + ti;
        if (!std::isfinite(wr(en)) || !std::isfinite(wi(en))) {  // the shifts overflowed
            IERR = en;
            return;
        }
        --en;
    }
}

// Follows the scheme of COMLR, including the meaning of IERR, but with unitary rotations. The
// subdiagonal is kept real, so its imaginary parts are free to store the sines of a pass, while WR
// and WI before index en store the complex cosines. HR and HI are destroyed.
void COMQR(int n, int low, int high, std::span<double> HR, std::span<double> HI,
           std::span<double> WR, std::span<double> WI, int& IERR) {
    if (n < 1) {
        IERR = 0;
        return;
    }
    if (!fits(HR, n, n) || !fits(HI, n, n) || !fits(WR, n, 1) || !fits(WI, n, 1)) return;
    if (low < 1 || high > n) return;
    const ColumnMajor<double> hr(HR, n), hi(HI, n);
    const OneBased<double> wr(WR), wi(WI);
    IERR = 0;
    if (low < high) {
        for (int i = low + 1; i <= high; ++i) {
            if (hi(i, i - 1) == 0.0) continue;
            const double nu = SAFE_HYPOT(hr(i, i - 1), hi(i, i - 1));
            // Row i is multiplied by the conjugate of the phase y and column i by y, a similarity
            // that makes the subdiagonal entry real: 3 + 4i has y = 0.6 + 0.8i and becomes 5. The
            // column update reaches row i + 1 and changes the next subdiagonal entry, so i must
            // rise.
            const double yr = hr(i, i - 1) / nu, yi = hi(i, i - 1) / nu;
            hr(i, i - 1) = nu;
            hi(i, i - 1) = 0.0;
            for (int j = i; j <= high; ++j) {
                const double sr = hr(i, j), si = hi(i, j);
                hr(i, j) = yr * sr + yi * si;
                hi(i, j) = yr * si - yi * sr;
            }
            const int last = std::min(i + 1, high);
            for (int j = low; j <= last; ++j) {
                const double sr = hr(j, i), si = hi(j, i);
                hr(j, i) = yr * sr - yi * si;
                hi(j, i) = yr * si + yi * sr;
            }
        }
    }
    store_isolated_roots(n, low, high, hr, hi, wr, wi);
    if (high < low) return;
    int en = high;
    double tr = 0.0, ti = 0.0;
    int itn = 30 * n;
    while (en >= low) {
        int its = 0;
        for (;;) {
            int l = low;
            for (int ll = en; ll >= low + 1; --ll) {
                const double tst1 = ((std::fabs(hr(ll - 1, ll - 1)) + std::fabs(hi(ll - 1, ll - 1))) +
                                     std::fabs(hr(ll, ll))) + std::fabs(hi(ll, ll));
                // A size that overflowed (or a NaN) would pass the test below and split off
                // a value that is no eigenvalue: the iteration ends there as unconverged.
                if (!std::isfinite(tst1)) {
                    IERR = en;
                    return;
                }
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
                const double xr = hr(en - 1, en) * hr(en, en - 1);
                const double xi = hi(en - 1, en) * hr(en, en - 1);
                two_by_two_shift(hr(en - 1, en - 1), hi(en - 1, en - 1), xr, xi, sr, si);
            }
            take_shift(low, en, sr, si, hr, hi, tr, ti);
            ++its;
            --itn;

            for (int i = l + 1; i <= en; ++i) {
                const double s0 = hr(i, i - 1);
                hr(i, i - 1) = 0.0;
                // nu cannot be zero, since s0 was not negligible in the split scan. A diagonal
                // entry 3 with s0 = 4 gives nu = 5, cosine 0.6 and sine 0.8.
                const double nu = SAFE_HYPOT(SAFE_HYPOT(hr(i - 1, i - 1), hi(i - 1, i - 1)), s0);
                const double cr = hr(i - 1, i - 1) / nu, ci = hi(i - 1, i - 1) / nu;
                wr(i - 1) = cr;
                wi(i - 1) = ci;
                hr(i - 1, i - 1) = nu;
                hi(i - 1, i - 1) = 0.0;
                const double sg = s0 / nu;
                hi(i, i - 1) = sg;
                for (int j = i; j <= en; ++j) {
                    const double yr = hr(i - 1, j), yi = hi(i - 1, j);
                    const double zr = hr(i, j), zi = hi(i, j);
                    hr(i - 1, j) = cr * yr + ci * yi + sg * zr;
                    hi(i - 1, j) = cr * yi - ci * yr + sg * zi;
                    hr(i, j) = cr * zr - ci * zi - sg * yr;
                    hi(i, j) = cr * zi + ci * zr - sg * yi;
                }
            }
            bool phase = false;
            double pr = 0.0, pi = 0.0;
            // The rotations leave the other diagonal entries of the block real, but not the last.
            // Without this step the column pass would make the entry (en, en-1) complex. The phase
            // goes into column en only after the rotations, the last of which still changes that
            // column.
            if (hi(en, en) != 0.0) {
                const double nu = SAFE_HYPOT(hr(en, en), hi(en, en));
                pr = hr(en, en) / nu;
                pi = hi(en, en) / nu;
                hr(en, en) = nu;
                hi(en, en) = 0.0;
                phase = true;
            }
            // From row low, not l, for the reason given in COMLR.
            for (int j = l + 1; j <= en; ++j) {
                const double cr = wr(j - 1), ci = wi(j - 1);
                const double sg = hi(j, j - 1);
                for (int i = low; i <= j; ++i) {
                    const double yr = hr(i, j - 1);
                    // In row j the imaginary part at column j - 1 is the stored sine, not matrix
                    // data: it counts as zero and is not written.
                    const double yi = i == j ? 0.0 : hi(i, j - 1);
                    const double zr = hr(i, j), zi = hi(i, j);
                    if (i != j) hi(i, j - 1) = cr * yi + ci * yr + sg * zi;
                    hr(i, j - 1) = cr * yr - ci * yi + sg * zr;
                    hr(i, j) = cr * zr + ci * zi - sg * yr;
                    hi(i, j) = cr * zi - ci * zr - sg * yi;
                }
            }
            if (phase) {
                for (int i = low; i <= en; ++i) {
                    const double sr2 = hr(i, en), si2 = hi(i, en);
                    hr(i, en) = pr * sr2 - pi * si2;
                    hi(i, en) = pr * si2 + pi * sr2;
                }
            }
        }
        wr(en) = hr(en, en) + tr;
        wi(en) = hi(en, en) + ti;
        if (!std::isfinite(wr(en)) || !std::isfinite(wi(en))) {  // the shifts overflowed
            IERR = en;
            return;
        }
        --en;
    }
}

}  // namespace Eigen_Tools
