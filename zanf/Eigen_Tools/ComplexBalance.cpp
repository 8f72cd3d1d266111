// Balancing of a complex general matrix and the back-transformations of eigenvectors through
// the complex balancing, the complex elementary reduction and the symmetrisation of a
// nonsymmetric tridiagonal matrix.
#include <cmath>
#include <utility>

#include "zanf/Eigen_Tools.h"
#include "zanf/Eigen_Tools/ComplexSteps.h"
#include "zanf/Eigen_Tools/Internal.h"

namespace Eigen_Tools {

namespace {

using detail::ColumnMajor;
using detail::extent;
using detail::mag1;
using detail::OneBased;
using detail::record_row;

inline bool fits(std::size_t size, int rows, int columns) { return size >= extent(rows, columns); }

inline bool is_zero(double re, double im) { return re == 0.0 && im == 0.0; }

}  // namespace

// Moves isolated eigenvalues to the ends of the diagonal by exchanges, then scales rows and
// columns LOW..IGH until their norms are close. SCALE has two meanings: inside LOW..IGH it holds
// the scaling factor, outside it the index exchanged with that position. COMPLEX_BALANCE_BACK
// reads it the same way.
void COMPLEX_BALANCE(int n, std::span<double> AR, std::span<double> AI, int& LOW, int& IGH,
                     std::span<double> SCALE_) {
    if (n < 0) return;
    if (!fits(AR.size(), n, n) || !fits(AI.size(), n, n) || !fits(SCALE_.size(), n, 1)) return;
    if (n == 0) {
        LOW = 1;
        IGH = 0;
        return;
    }
    const ColumnMajor<double> ar(AR, n), ai(AI, n);
    const OneBased<double> scale(SCALE_);
    int k = 1, l = n;

    auto exchange = [&](int j, int m) {
        // Recorded even when nothing moves, because the back-transformation reads an index at each
        // position outside LOW..IGH.
        scale(m) = j;
        if (j == m) return;
        for (int i = 1; i <= l; ++i) {
            std::swap(ar(i, j), ar(i, m));
            std::swap(ai(i, j), ai(i, m));
        }
        for (int i = k; i <= n; ++i) {
            std::swap(ar(j, i), ar(m, i));
            std::swap(ai(j, i), ai(m, i));
        }
    };

    for (;;) {  // rows that isolate an eigenvalue go to the bottom
        int found = 0;
        for (int j = l; j >= 1 && found == 0; --j) {
            bool isolates = true;
            for (int i = 1; i <= l && isolates; ++i)
                if (i != j && !is_zero(ar(j, i), ai(j, i))) isolates = false;
            if (isolates) found = j;
        }
        if (found == 0) break;
        exchange(found, l);
        // The last row is isolated too, so the exchanges alone made the matrix triangular. [1 2; 0
        // 3] gets here: row 2 is isolated first, then row 1.
        if (l == 1) {
            LOW = 1;
            IGH = 1;
            return;
        }
        // The shorter range drops a column from the test, which may isolate further rows, so the
        // search starts again from the new l.
        --l;
    }
    for (;;) {  // columns that isolate an eigenvalue go to the left
        int found = 0;
        for (int j = k; j <= l && found == 0; ++j) {
            bool isolates = true;
            for (int i = k; i <= l && isolates; ++i)
                if (i != j && !is_zero(ar(i, j), ai(i, j))) isolates = false;
            if (isolates) found = j;
        }
        if (found == 0) break;
        exchange(found, k);
        ++k;
    }

    for (int i = k; i <= l; ++i) scale(i) = 1.0;
    constexpr double radix = 16.0, b2 = 256.0;
    bool scaled = true;
    while (scaled) {
        scaled = false;
        for (int i = k; i <= l; ++i) {
            double c = 0.0, r = 0.0;
            for (int j = k; j <= l; ++j) {
                if (j == i) continue;
                c = c + mag1(ar(j, i), ai(j, i));
                r = r + mag1(ar(i, j), ai(i, j));
            }
            // A zero norm cannot be brought near the other one by a finite, non-zero factor.
            if (c == 0.0 || r == 0.0) continue;
            // An infinite norm, or one that overflows while the factor is sought, would keep
            // the loops below turning for ever: such a row stays as it is.
            if (!std::isfinite(c) || !std::isfinite(r)) continue;
            // Looks for a power f of the radix that brings c * f^2 to at least r / 16 and below 16
            // * r. For c = 1, r = 1024: g = 64, so one step gives f = 16 and c = 256. The new
            // norms are 16 and 64, and their sum (256 + 1024) / 16 = 80 is well below 0.95 * 1025,
            // so the scaling is made.
            double g = r / radix;
            double f = 1.0;
            const double s = c + r;
            bool finite = true;
            while (c < g) {
                f = f * radix;
                c = c * b2;
                if (!std::isfinite(c) || !std::isfinite(f)) {
                    finite = false;
                    break;
                }
            }
            g = r * radix;
            while (finite && c >= g) {
                f = f / radix;
                c = c / b2;
                if (!std::isfinite(c) || !std::isfinite(f) || f == 0.0) {
                    finite = false;
                    break;
                }
            }
            if (!finite) continue;
            if ((c + r) / f < 0.95 * s) {
                scale(i) = scale(i) * f;
                // Row i is divided by f and column i multiplied by it, which keeps the
                // eigenvalues. Powers of 16 change only the exponent of a double, so this adds no
                // rounding error short of overflow or underflow.
                const double rf = 1.0 / f;
                for (int j = k; j <= n; ++j) {
                    ar(i, j) = ar(i, j) * rf;
                    ai(i, j) = ai(i, j) * rf;
                }
                for (int j = 1; j <= l; ++j) {
                    ar(j, i) = ar(j, i) * f;
                    ai(j, i) = ai(j, i) * f;
                }
                scaled = true;
            }
        }
    }
    LOW = k;
    IGH = l;
}

// Undoes COMPLEX_BALANCE in reverse: first the scaling, which was done at the exchanged positions,
// then the exchanges. Those at the low end were made last and in rising order, so they are undone
// first from LOW - 1 down; those at the high end ran from n down and are undone from IGH + 1 up.
void COMPLEX_BALANCE_BACK(int n, int LOW, int IGH, std::span<const double> SCALE_, int M,
                          std::span<double> ZR, std::span<double> ZI) {
    if (M <= 0 || n < 1) return;
    if (!fits(SCALE_.size(), n, 1) || !fits(ZR.size(), n, M) || !fits(ZI.size(), n, M)) return;
    if (LOW < 1 || IGH > n) return;
    const ColumnMajor<double> zr(ZR, n), zi(ZI, n);
    const OneBased<const double> scale(SCALE_);
    if (IGH != LOW)
        for (int i = LOW; i <= IGH; ++i) {
            const double s = scale(i);
            for (int j = 1; j <= M; ++j) {
                zr(i, j) = zr(i, j) * s;
                zi(i, j) = zi(i, j) * s;
            }
        }
    auto undo = [&](int i) {
        int k = 0;
        if (!record_row(scale(i), n, k) || k == i) return;
        for (int j = 1; j <= M; ++j) {
            std::swap(zr(i, j), zr(k, j));
            std::swap(zi(i, j), zi(k, j));
        }
    };
    for (int i = LOW - 1; i >= 1; --i) undo(i);
    for (int i = IGH + 1; i <= n; ++i) undo(i);
}

// Turns the eigenvectors of the symmetrised matrix into those of the tridiagonal matrix T by
// scaling their rows. E enters with the symmetric off-diagonal entries and is overwritten by the
// cumulative row factors. For T(2,1) = 4, T(1,3) = 1 and E(2) = 2 the factor of row 2 is 2, so (1,
// 1) becomes (1, 2).
void NONSYM_TRIDIAG_BACK(int n, std::span<const double> T_, std::span<double> E_, int M,
                         std::span<double> Z_, int& IERR) {
    if (n < 1) {
        IERR = 0;
        return;
    }
    const int columns = M > 0 ? M : 0;
    if (!fits(T_.size(), n, 3) || !fits(E_.size(), n, 1) || !fits(Z_.size(), n, columns)) return;
    if (columns == 0) {
        IERR = 0;
        return;
    }
    const ColumnMajor<const double> t(T_, n);
    const OneBased<double> e(E_);
    const ColumnMajor<double> z(Z_, n);
    e(1) = 1.0;
    if (n == 1) {
        IERR = 0;
        return;
    }
    for (int i = 2; i <= n; ++i) {
        if (e(i) != 0.0) {
            e(i) = (e(i - 1) * e(i)) / t(i - 1, 3);
        } else if (t(i, 1) == 0.0 && t(i - 1, 3) == 0.0) {
            e(i) = 1.0;  // the matrix splits here: the chain of factors starts again
        } else {
            // Only one of the two coupling entries is zero, or E does not match them, so no factor
            // exists. Z is still unchanged, but E is partly overwritten. For n = 4 and i = 3, IERR
            // is 11.
            IERR = 2 * n + i;
            return;
        }
    }
    IERR = 0;
    for (int j = 1; j <= columns; ++j)
        for (int i = 2; i <= n; ++i) z(i, j) = z(i, j) * e(i);
}

// Applies the steps of CMPLX_HESS_ELIM to the rows of ZR and ZI, last step first. Within a step
// the multipliers are added back before the exchange, since the elimination had exchanged rows
// first. AR and AI must still hold the multipliers below the subdiagonal.
void COMPLEX_ELM_BACK(int n, int LOW, int IGH, std::span<const double> AR,
                      std::span<const double> AI, std::span<const int> INT_, int M,
                      std::span<double> ZR, std::span<double> ZI) {
    if (n < 1 || M <= 0) return;
    if (!fits(AR.size(), n, n) || !fits(AI.size(), n, n) || !fits(INT_.size(), n, 1) ||
        !fits(ZR.size(), n, M) || !fits(ZI.size(), n, M))
        return;
    if (LOW < 1 || IGH > n || IGH - 1 < LOW + 1) return;
    const ColumnMajor<const double> ar(AR, n), ai(AI, n);
    const OneBased<const int> ind(INT_);
    const ColumnMajor<double> zr(ZR, n), zi(ZI, n);
    for (int m = IGH - 1; m >= LOW + 1; --m) {
        for (int i = m + 1; i <= IGH; ++i) {
            const double xr = ar(i, m - 1), xi = ai(i, m - 1);
            if (is_zero(xr, xi)) continue;
            for (int j = 1; j <= M; ++j) {
                zr(i, j) = (zr(i, j) + xr * zr(m, j)) - xi * zi(m, j);
                zi(i, j) = zi(i, j) + xr * zi(m, j) + xi * zr(m, j);
            }
        }
        const int k = ind(m);
        // An index outside 1..n is skipped, which keeps the swap within the arrays.
        if (k == m || k < 1 || k > n) continue;
        for (int j = 1; j <= M; ++j) {
            std::swap(zr(k, j), zr(m, j));
            std::swap(zi(k, j), zi(m, j));
        }
    }
}

}  // namespace Eigen_Tools
