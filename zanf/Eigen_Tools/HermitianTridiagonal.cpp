// Hermitian matrices to real symmetric tridiagonal form (two-array and packed storage) with
// the back-transformations, nonsymmetric tridiagonal symmetrisation, the implicit QL
// eigenvalues that keep their input, and extreme eigenvalues by rational QR.
#include <cmath>
#include <vector>

#include "zanf/Eigen_Tools.h"
#include "zanf/Eigen_Tools/Internal.h"

namespace Eigen_Tools {

namespace {

using detail::ColumnMajor;
using detail::extent;
using detail::OneBased;

inline bool fits(std::size_t size, int rows, int columns) { return size >= extent(rows, columns); }

// zi = 0 - phase_i*zr, then zr = phase_r*zr: each row times the conjugate of its phase, with
// no negative zero from a zero product.
void apply_conjugate_phase(int n, int m, const ColumnMajor<const double>& tau,
                           const ColumnMajor<double>& zr, const ColumnMajor<double>& zi) {
    // On entry zr holds real vectors and the content of zi is ignored. zi comes first because it
    // needs the zr entry that the next statement overwrites.
    for (int j = 1; j <= m; ++j) {
        for (int k = 1; k <= n; ++k) {
            zi(k, j) = 0.0 - tau(2, k) * zr(k, j);
            zr(k, j) = zr(k, j) * tau(1, k);
        }
    }
}

// Householder reduction of a Hermitian matrix held in either storage: re(i, k) and im(i, k)
// are the parts of the lower-triangle entry (i, k), update_rows(i, l, h) applies the
// transformation of row i to the leading l rows, finish_row(i, scale, h) stores its diagonal.
template <class Re, class Im, class UpdateRows, class FinishRow>
void reduce_hermitian(int n, const ColumnMajor<double>& tau, const OneBased<double>& e,
                      const OneBased<double>& e2, Re re, Im im, UpdateRows update_rows,
                      FinishRow finish_row) {
    // The last row starts with phase 1. The step for row i reads column i of tau and writes column
    // i - 1, so the loop has to run downward.
    tau(1, n) = 1.0;
    tau(2, n) = 0.0;
    for (int i = n; i >= 1; --i) {
        const int l = i - 1;
        double h = 0.0, scale = 0.0;
        if (l < 1) {
            e(1) = 0.0;
            e2(1) = 0.0;
        } else {
            // Dividing by this sum keeps the squares in h in range. With n = 2 and the entry 3 +
            // 4i, scale is 7 and h is 25/49, so e2(2) = 25 and e(2) = 5.
            for (int k = 1; k <= l; ++k) scale = scale + (std::fabs(re(i, k)) + std::fabs(im(i, k)));
            // The row is already zero and needs no reflection. h stays 0, so the stored scale is 0
            // and back_transform skips the row.
            if (scale == 0.0) {
                tau(1, l) = 1.0;
                tau(2, l) = 0.0;
                e(i) = 0.0;
                e2(i) = 0.0;
            } else {
                for (int k = 1; k <= l; ++k) {
                    re(i, k) = re(i, k) / scale;
                    im(i, k) = im(i, k) / scale;
                    h = h + re(i, k) * re(i, k) + im(i, k) * im(i, k);
                }
                e2(i) = (scale * scale) * h;
                double g = std::sqrt(h);
                e(i) = scale * g;
                const double f = SAFE_HYPOT(re(i, l), im(i, l));
                double si = 0.0;
                bool update = true;
                if (f != 0.0) {
                    // The phase of row l is chosen so that the off-diagonal entry becomes real.
                    // For 3 + 4i and phase 1 in row 2, tau(1, 1) is -0.6 and tau(2, 1) ends as
                    // -0.8.
                    tau(1, l) = (im(i, l) * tau(2, i) - re(i, l) * tau(1, i)) / f;
                    si = (re(i, l) * tau(2, i) + im(i, l) * tau(1, i)) / f;
                    // h becomes half the squared length of the changed vector. In the same example
                    // it is 50/49, while the entry doubles to 6/7 and 8/7, whose squares sum to
                    // 100/49.
                    h = h + f * g;
                    g = 1.0 + g / f;
                    re(i, l) = g * re(i, l);
                    im(i, l) = g * im(i, l);
                    // A leading block of one real diagonal entry is not altered by a change of
                    // phase, so there is nothing to update.
                    if (l == 1) update = false;
                } else {
                    // The entry beside the diagonal is zero while others in the row are not, so it
                    // has no phase of its own. Row l takes the phase of row i with the sign
                    // reversed, and h is already half the squared length once g fills the gap.
                    tau(1, l) = -tau(1, i);
                    si = tau(2, i);
                    re(i, l) = g;
                }
                if (update) update_rows(i, l, h);
                for (int k = 1; k <= l; ++k) {
                    re(i, k) = scale * re(i, k);
                    im(i, k) = scale * im(i, k);
                }
                // Stored last because update_rows uses tau(2, 1..l), like e(1..l), as work space
                // and would overwrite it.
                tau(2, l) = -si;
            }
        }
        finish_row(i, scale, h);
    }
}

// Undo the reductions on the m columns of z: both storages share these steps, re(i, k) and
// im(i, k) read the held Householder vector of row i, diag(i) its scale.
template <class Re, class Im, class Diag>
void back_transform(int n, int m, const ColumnMajor<const double>& tau, Re re, Im im, Diag diag,
                    const ColumnMajor<double>& zr, const ColumnMajor<double>& zi) {
    // The phases go on first, then the reflections with i rising, the reverse of the order in
    // which reduce_hermitian made them.
    apply_conjugate_phase(n, m, tau, zr, zi);
    for (int i = 2; i <= n; ++i) {
        const int l = i - 1;
        const double h = diag(i);
        if (h == 0.0) continue;
        for (int j = 1; j <= m; ++j) {
            double s = 0.0, si = 0.0;
            for (int k = 1; k <= l; ++k) {
                s = s + re(i, k) * zr(k, j) - im(i, k) * zi(k, j);
                si = si + re(i, k) * zi(k, j) + im(i, k) * zr(k, j);
            }
            // h is the square root of half the squared length of the vector. Dividing twice avoids
            // forming h * h, which could leave the range of a double. For the vector 6 + 8i, h is
            // sqrt(50) and the two divisions amount to one by 50.
            s = (s / h) / h;
            si = (si / h) / h;
            for (int k = 1; k <= l; ++k) {
                zr(k, j) = zr(k, j) - s * re(i, k) - si * im(i, k);
                zi(k, j) = zi(k, j) - si * re(i, k) + s * im(i, k);
            }
        }
    }
}

}  // namespace

// Works on the lower triangles; the entries above the diagonal are neither read nor written. On
// return the rows left of the diagonal hold the reflection vectors for HERM_TRIDIAG_BACK. A span
// that is too short ends the call before anything is written.
void HERM_TRIDIAG(int n, std::span<double> AR, std::span<double> AI, std::span<double> D_,
                  std::span<double> E_, std::span<double> E2_, std::span<double> TAU) {
    if (n < 1) return;
    if (!fits(AR.size(), n, n) || !fits(AI.size(), n, n) || !fits(D_.size(), n, 1) ||
        !fits(E_.size(), n, 1) || !fits(E2_.size(), n, 1) || !fits(TAU.size(), 2, n))
        return;
    const ColumnMajor<double> ar(AR, n), ai(AI, n), tau(TAU, 2);
    const OneBased<double> d(D_), e(E_), e2(E2_);
    for (int k = 1; k <= n; ++k) d(k) = ar(k, k);
    reduce_hermitian(
        n, tau, e, e2, [&](int i, int k) -> double& { return ar(i, k); },
        [&](int i, int k) -> double& { return ai(i, k); },
        [&](int i, int l, double h) {
            double g = 0.0;
            double F = 0.0;
            // Forms the leading block times the conjugate of row i, divided by h, with real parts
            // in e and imaginary parts in tau(2, j). For k > j the entry (j, k) is read as the
            // conjugate of (k, j), hence the other signs in the second inner loop.
            for (int j = 1; j <= l; ++j) {
                g = 0.0;
                double gi = 0.0;
                for (int k = 1; k <= j; ++k) {
                    g = g + ar(j, k) * ar(i, k) + ai(j, k) * ai(i, k);
                    gi = gi + ai(j, k) * ar(i, k) - ar(j, k) * ai(i, k);
                }
                for (int k = j + 1; k <= l; ++k) {
                    g = g + ar(k, j) * ar(i, k) - ai(k, j) * ai(i, k);
                    gi = gi - ar(k, j) * ai(i, k) - ai(k, j) * ar(i, k);
                }
                e(j) = g / h;
                tau(2, j) = gi / h;
                F = F + e(j) * ar(i, j) - tau(2, j) * ai(i, j);
            }
            const double hh = F / (h + h);
            for (int j = 1; j <= l; ++j) {
                const double fr = ar(i, j);
                g = e(j) - hh * fr;
                // e(j) and tau(2, j) get their corrected values before the inner loop, which runs
                // up to k = j and reads them. tau(2, j) holds the imaginary part negated.
                e(j) = g;
                const double fi = -ai(i, j);
                const double gi = tau(2, j) - hh * fi;
                tau(2, j) = -gi;
                for (int k = 1; k <= j; ++k) {
                    ar(j, k) = ar(j, k) - fr * e(k) - g * ar(i, k) + fi * tau(2, k) + gi * ai(i, k);
                    ai(j, k) = ai(j, k) - fr * tau(2, k) - g * ai(i, k) - fi * e(k) - gi * ar(i, k);
                }
            }
        },
        [&](int i, double scale, double h) {
            // Up to here d(i) has kept the input's diagonal entry. The exchange gives d the
            // reduced value and puts the input's entry back into ar, while the diagonal of ai
            // takes the scale that back_transform divides by.
            const double reduced = d(i);
            d(i) = ar(i, i);
            ar(i, i) = reduced;
            ai(i, i) = scale * std::sqrt(h);
        });
}

// On entry the m columns of ZR hold real eigenvectors of the tridiagonal matrix; on return ZR and
// ZI hold those of the Hermitian matrix. AR, AI and TAU must be as HERM_TRIDIAG left them.
void HERM_TRIDIAG_BACK(int n, std::span<const double> AR, std::span<const double> AI,
                       std::span<const double> TAU, int m, std::span<double> ZR,
                       std::span<double> ZI) {
    if (m < 1 || n < 1) return;
    if (!fits(AR.size(), n, n) || !fits(AI.size(), n, n) || !fits(TAU.size(), 2, n) ||
        !fits(ZR.size(), n, m) || !fits(ZI.size(), n, m))
        return;
    const ColumnMajor<const double> ar(AR, n), ai(AI, n), tau(TAU, 2);
    const ColumnMajor<double> zr(ZR, n), zi(ZI, n);
    back_transform(
        n, m, tau, [&](int i, int k) { return ar(i, k); }, [&](int i, int k) { return ai(i, k); },
        [&](int i) { return ai(i, i); }, zr, zi);
}

// Unlike HERM_TRIDIAG this does not preserve the input matrix: both triangles end up holding
// vectors and the diagonal holds scales. A caller who still needs the matrix must copy it first.
void HERM_TRIDIAG_PACKED(int n, std::span<double> A, std::span<double> D_, std::span<double> E_,
                         std::span<double> E2_, std::span<double> TAU) {
    if (n < 1) return;
    if (!fits(A.size(), n, n) || !fits(D_.size(), n, 1) || !fits(E_.size(), n, 1) ||
        !fits(E2_.size(), n, 1) || !fits(TAU.size(), 2, n))
        return;
    const ColumnMajor<double> a(A, n), tau(TAU, 2);
    const OneBased<double> d(D_), e(E_), e2(E2_);
    // Packed: the real parts below the diagonal, the imaginary parts above it.
    reduce_hermitian(
        n, tau, e, e2, [&](int i, int k) -> double& { return a(i, k); },
        [&](int i, int k) -> double& { return a(k, i); },
        [&](int i, int l, double h) {
            double g = 0.0;
            double F = 0.0;
            for (int j = 1; j <= l; ++j) {
                g = 0.0;
                double gi = 0.0;
                for (int k = 1; k <= j - 1; ++k) {
                    g = g + a(j, k) * a(i, k) + a(k, j) * a(k, i);
                    gi = gi + a(k, j) * a(i, k) - a(j, k) * a(k, i);
                }
                // The diagonal entry is real and has no mirrored partner, so k = j is handled
                // apart from both loops.
                g = g + a(j, j) * a(i, j);
                gi = gi - a(j, j) * a(j, i);
                for (int k = j + 1; k <= l; ++k) {
                    g = g + a(k, j) * a(i, k) - a(j, k) * a(k, i);
                    gi = gi - a(k, j) * a(k, i) - a(j, k) * a(i, k);
                }
                e(j) = g / h;
                tau(2, j) = gi / h;
                F = F + e(j) * a(i, j) - tau(2, j) * a(j, i);
            }
            const double hh = F / (h + h);
            for (int j = 1; j <= l; ++j) {
                const double fr = a(i, j);
                g = e(j) - hh * fr;
                e(j) = g;
                const double fi = -a(j, i);
                const double gi = tau(2, j) - hh * fi;
                tau(2, j) = -gi;
                // At k = j both packed names mean the same element, so the diagonal is updated
                // once, outside the loop. The imaginary terms cancel there and the real ones pair
                // up into the factor 2.
                a(j, j) = a(j, j) - 2.0 * (fr * g + fi * gi);
                for (int k = 1; k <= j - 1; ++k) {
                    a(j, k) = a(j, k) - fr * e(k) - g * a(i, k) + fi * tau(2, k) + gi * a(k, i);
                    a(k, j) = a(k, j) - fr * tau(2, k) - g * a(k, i) - fi * e(k) - gi * a(i, k);
                }
            }
        },
        [&](int i, double scale, double h) {
            // d must take the reduced entry before the scale replaces it.
            d(i) = a(i, i);
            a(i, i) = scale * std::sqrt(h);
        });
}

void HERM_TRIDIAG_PACKED_BACK(int n, std::span<const double> A, std::span<const double> TAU,
                              int m, std::span<double> ZR, std::span<double> ZI) {
    if (m < 1 || n < 1) return;
    if (!fits(A.size(), n, n) || !fits(TAU.size(), 2, n) || !fits(ZR.size(), n, m) ||
        !fits(ZI.size(), n, m))
        return;
    const ColumnMajor<const double> a(A, n), tau(TAU, 2);
    const ColumnMajor<double> zr(ZR, n), zi(ZI, n);
    // Packed: the real parts below the diagonal, the imaginary parts above it.
    back_transform(
        n, m, tau, [&](int i, int k) { return a(i, k); }, [&](int i, int k) { return a(k, i); },
        [&](int i) { return a(i, i); }, zr, zi);
}

// Column 1 of T holds the subdiagonal from row 2, column 2 the diagonal, column 3 the
// superdiagonal up to row n - 1. Opposite entries 2 and 8 become the symmetric off-diagonal 4. The
// first pair that fails ends the call, with d and e filled for the rows before it.
void FIGI(int n, std::span<const double> T, std::span<double> D_, std::span<double> E_,
          std::span<double> E2_, int& IERR) {
    if (n < 1) {
        IERR = 0;
        return;
    }
    if (!fits(T.size(), n, 3) || !fits(D_.size(), n, 1) || !fits(E_.size(), n, 1) ||
        !fits(E2_.size(), n, 1))
        return;
    const ColumnMajor<const double> t(T, n);
    const OneBased<double> d(D_), e(E_), e2(E2_);
    IERR = 0;
    for (int i = 1; i <= n; ++i) {
        if (i == 1) {
            // e_squared before e: a caller may pass one array as both.
            e2(1) = 0.0;
            e(1) = 0.0;
        } else {
            const double p = t(i, 1) * t(i - 1, 3);
            e2(i) = p;
            if (p < 0.0) {
                // A negative product has no real root. For n = 4 and row 3 the code is 7.
                IERR = n + i;
                return;
            }
            if (p != 0.0) {
                e(i) = std::sqrt(p);
            } else if (t(i, 1) != 0.0 || t(i - 1, 3) != 0.0) {
                // One entry of the pair is zero and the other is not, or the product underflowed.
                // No diagonal scaling can make a pair with one zero symmetric. The negative sign
                // sets this code apart: n = 4 and row 3 give -15.
                IERR = -(3 * n + i);
                return;
            } else {
                e(i) = 0.0;
            }
        }
        d(i) = t(i, 2);
    }
}

// Does the work of FIGI and also builds in Z the diagonal scaling that takes eigenvectors of the
// symmetric matrix to those of T.
void FIGI2(int n, std::span<const double> T, std::span<double> D_, std::span<double> E_,
           std::span<double> Z, int& IERR) {
    if (n < 1) {
        IERR = 0;
        return;
    }
    if (!fits(T.size(), n, 3) || !fits(D_.size(), n, 1) || !fits(E_.size(), n, 1) ||
        !fits(Z.size(), n, n))
        return;
    const ColumnMajor<const double> t(T, n);
    const ColumnMajor<double> z(Z, n);
    const OneBased<double> d(D_), e(E_);
    IERR = 0;
    IDENTITY_MATRIX(n, Z);
    for (int i = 1; i <= n; ++i) {
        if (i == 1) {
            e(1) = 0.0;
        } else {
            const double p = t(i, 1) * t(i - 1, 3);
            if (p < 0.0) {
                IERR = n + i;
                return;
            }
            if (p != 0.0) {
                e(i) = std::sqrt(p);
                // A nonzero product means the divisor is nonzero too. With t(2, 1) = 2 and t(1, 3)
                // = 8, e(2) is 4 and z(2, 2) is 1 * 4 / 8 = 0.5, which makes both entries of the
                // pair 4.
                z(i, i) = (z(i - 1, i - 1) * e(i)) / t(i - 1, 3);
            } else if (t(i, 1) != 0.0 || t(i - 1, 3) != 0.0) {
                // For n = 4 and row 3 this gives 11, above the codes for negative products, which
                // end at 2 * n.
                IERR = 2 * n + i;
                return;
            } else {
                e(i) = 0.0;
                // Both entries are zero, so the rows are not coupled and the scaling can start
                // again from 1.
                z(i, i) = 1.0;
            }
        }
        d(i) = t(i, 2);
    }
}

// The sweeps work on w and r, leaving D_ and E_ as they were. E2_ is read and written: a zero in
// it marks a split between blocks. The eigenvalues come out ascending, with their block numbers in
// IND_.
void IMTQLV(int n, std::span<const double> D_, std::span<const double> E_, std::span<double> E2_,
            std::span<double> W_, std::span<int> IND_, int& IERR) {
    if (n < 1) {
        IERR = 0;
        return;
    }
    if (!fits(D_.size(), n, 1) || !fits(E_.size(), n, 1) || !fits(E2_.size(), n, 1) ||
        !fits(W_.size(), n, 1) || IND_.size() < static_cast<std::size_t>(n))
        return;
    const OneBased<const double> d(D_), e(E_);
    const OneBased<double> e2(E2_), w(W_);
    const OneBased<int> ind(IND_);
    IERR = 0;
    std::vector<double> rv(static_cast<std::size_t>(n));
    const OneBased<double> r{std::span<double>(rv)};
    for (int i = 1; i <= n; ++i) w(i) = d(i);
    // r is moved down one place against e, so r(i) couples rows i and i + 1.
    for (int i = 2; i <= n; ++i) r(i - 1) = e(i);
    e2(1) = 0.0;
    r(n) = 0.0;
    // k is the last row of the latest block counted, tag the number of blocks counted so far.
    int k = 0, tag = 0;
    for (int l = 1; l <= n; ++l) {
        int j = 0;
        double p = 0.0;
        for (;;) {
            int m = l;
            bool counted = false;
            for (;; ++m) {
                if (m == n) break;
                const double t1 = std::fabs(w(m)) + std::fabs(w(m + 1));
                const double t2 = t1 + std::fabs(r(m));
                // The coupling is negligible once adding it to its neighbours no longer changes
                // their sum, so no tolerance is needed.
                if (t2 == t1) break;
                // E2 marks a split although r(m) is not negligible, as when a square underflowed.
                // If a sweep follows, it sets r(m) to zero, so the next search stops at the test
                // above and does not count the block again.
                if (e2(m + 1) == 0.0) {
                    k = m;
                    ++tag;
                    counted = true;
                    break;
                }
            }
            // A split inside a block already counted has m <= k and gets no new number.
            if (!counted && m > k) {
                if (m < n) e2(m + 1) = 0.0;
                k = m;
                ++tag;
            }
            p = w(l);
            if (m == l) break;
            // After 30 sweeps for one eigenvalue the call gives up; w(1..l-1) then holds the
            // values already found, in order.
            if (j == 30) {
                IERR = l;
                return;
            }
            ++j;
            // The search went past m = l, so r(l) is not zero. Giving rho the sign of g avoids
            // cancellation in the divisor. For w = (2, 2) and r(1) = 1, g is 0, rho is 1 and the
            // new g is 1.
            double g = (w(l + 1) - p) / (2.0 * r(l));
            double rho = SAFE_HYPOT(g, 1.0);
            g = w(m) - p + r(l) / (g + (g >= 0.0 ? rho : -rho));
            double s = 1.0, c = 1.0;
            p = 0.0;
            bool cut = false;
            // The sweep goes from the bottom of the block to its top. In that example p becomes 1
            // and w(2) becomes 3; then w(1) = 2 - 1 = 1 and r(1) = 0, so one sweep gives both
            // eigenvalues.
            for (int i = m - 1; i >= l; --i) {
                const double f = s * r(i);
                const double b = c * r(i);
                rho = SAFE_HYPOT(f, g);
                r(i + 1) = rho;
                // No rotation can be formed from a zero length. The pending p is taken off and the
                // search starts again, with the zero in r(i + 1) as a split.
                if (rho == 0.0) {
                    w(i + 1) = w(i + 1) - p;
                    r(m) = 0.0;
                    cut = true;
                    break;
                }
                s = f / rho;
                c = g / rho;
                g = w(i + 1) - p;
                rho = (w(i) - g) * s + 2.0 * c * b;
                p = s * rho;
                w(i + 1) = g + p;
                g = c * rho - b;
            }
            if (!cut) {
                w(l) = w(l) - p;
                r(l) = g;
                r(m) = 0.0;
            }
        }
        // Insertion into the sorted values before row l, moving each block number along with its
        // value.
        int i = l;
        for (; i >= 2; --i) {
            if (p >= w(i - 1)) break;
            w(i) = w(i - 1);
            ind(i) = ind(i - 1);
        }
        w(i) = p;
        ind(i) = tag;
    }
}

// Finds M eigenvalues from one end of the spectrum, the smallest when TYPE is odd, otherwise the
// largest. For each k the shift total tau climbs from below until a row can be split off. TOL may
// come back raised, and BD_ returns the error bounds.
void RATQR(int n, double& TOL, std::span<const double> D_, std::span<const double> E_,
           std::span<double> E2_, int M, std::span<double> W_, std::span<int> IND_,
           std::span<double> BD_, int TYPE, int IDEF, int& IERR) {
    if (n < 1) {
        IERR = 0;
        return;
    }
    if (!fits(D_.size(), n, 1) || !fits(E_.size(), n, 1) || !fits(E2_.size(), n, 1) ||
        !fits(W_.size(), n, 1) || IND_.size() < static_cast<std::size_t>(n) ||
        !fits(BD_.size(), n, 1))
        return;
    // W, BD and IND hold n values: more eigenvalues would run the transformations past them.
    if (M > n) {
        IERR = 3 * n + 1;
        detail::set_eigen_error(" RATQR - Fatal error!: M > N");
        return;
    }
    const auto un = static_cast<std::size_t>(n);
    // The first elements of E and E2 are left out of the test because their input values are not
    // used.
    if (!std::isfinite(TOL) || !detail::all_finite(D_.first(un)) ||
        !detail::all_finite(E_.subspan(1, un - 1)) || !detail::all_finite(E2_.subspan(1, un - 1))) {
        IERR = 6 * n + 1;
        detail::set_eigen_error(" RATQR - Fatal error!: TOL, D, E or E2 not finite");
        return;
    }
    // An overflow in the shifted values ends as a failure, never as an eigenvalue.
    const auto out_of_range = [&IERR, n] {
        IERR = 6 * n + 1;
        detail::set_eigen_error(" RATQR - Fatal error!: Overflow in the iteration");
    };
    const OneBased<const double> d(D_), e(E_);
    const OneBased<double> e2(E2_), w(W_), bd(BD_);
    const OneBased<int> ind(IND_);
    constexpr double eps = Eigen_Epsilon;
    constexpr double eps2 = 4.930380657631324e-32;
    const bool smallest = (TYPE & 1) != 0;
    IERR = 0;
    int jdef = IDEF;
    for (int i = 1; i <= n; ++i) w(i) = d(i);
    // The largest eigenvalues are found as the smallest of the negated matrix. The off-diagonals
    // enter through squares and magnitudes, so they need no change.
    if (!smallest) {
        for (int i = 1; i <= n; ++i) w(i) = -w(i);
        jdef = -jdef;
    }
    double err = 0.0, s = 0.0, tau = w(1), q = 0.0;
    int j = 0;
    for (int i = 1; i <= n; ++i) {
        const double p = q;
        if (i == 1 || p <= eps * (std::fabs(d(i)) + std::fabs(d(i - 1)))) e2(i) = 0.0;
        if (e2(i) == 0.0) ++j;
        ind(i) = j;
        q = i < n ? std::fabs(e(i + 1)) : 0.0;
        // The smallest diagonal entry less its neighbouring off-diagonals is a lower bound for the
        // eigenvalues. For w = (2, 2) and e(2) = 1 it is 1, while the eigenvalues are 1 and 3.
        tau = std::min(w(i) - p - q, tau);
    }
    for (int i = 1; i <= n; ++i) bd(i) = e2(i);
    // For a matrix declared positive definite, zero is a closer lower bound than a negative tau,
    // and w then needs no shift.
    if (jdef == 1 && tau < 0.0) {
        tau = 0.0;
    } else {
        for (int i = 1; i <= n; ++i) w(i) = w(i) - tau;
    }
    for (int k = 1; k <= M; ++k) {
        double delta = 0.0, f = 0.0, qp = 0.0;
        int i = n;
        for (;;) {  // one rational QR transformation per pass
            tau = tau + s;
            delta = w(n) - s;
            i = n;
            f = 0.0;
            qp = 0.0;
            // The tolerance is kept at or above the rounding level of the current shift.
            TOL = std::max(TOL, eps * std::fabs(tau));
            bool converged = false;
            if (delta <= TOL) {
                // A value clearly below zero means the shift has passed an eigenvalue, which can
                // happen when IDEF claims a definiteness the matrix lacks.
                if (delta < -TOL) {
                    IERR = 6 * n + 1;
                    return;
                }
                converged = true;
            }
            if (!converged) {
                for (int jj = k + 1; jj <= n; ++jj)
                    if (bd(jj) <= eps2) bd(jj) = 0.0;
                f = bd(n) / delta;
                qp = delta + f;
                double p = 1.0;
                for (i = n - 1; i >= k; --i) {
                    const double qq = w(i) - s - f;
                    const double r = qq / qp;
                    p = p * r + 1.0;
                    const double ep = f * r;
                    w(i + 1) = qp + ep;
                    delta = qq - ep;
                    if (delta <= TOL) {
                        if (delta < -TOL) {
                            IERR = 6 * n + 1;
                            return;
                        }
                        converged = true;
                        break;
                    }
                    f = bd(i) / qq;
                    qp = delta + f;
                    bd(i + 1) = qp * ep;
                }
                if (!converged) {
                    w(k) = qp;
                    // p was built up along the pass and turns the last pivot into the next shift.
                    // The passes go on while this step still changes tau.
                    s = qp / p;
                    if (tau + s > tau) continue;
                    // The shift has stalled before delta reached the tolerance. The code is
                    // recorded, 22 for n = 4 and k = 2, and the work goes on with the row of the
                    // smallest remaining diagonal value.
                    IERR = 5 * n + k;
                    s = 0.0;
                    delta = qp;
                    for (int jj = k; jj <= n; ++jj) {
                        if (w(jj) <= delta) {
                            i = jj;
                            delta = w(jj);
                        }
                    }
                    // w(k) = qp takes part in the search: only a NaN finds no row.
                    if (i < k) {
                        out_of_range();
                        return;
                    }
                }
            }
            break;
        }
        if (i < n) bd(i + 1) = bd(i) * f / qp;
        // Read before the loop below overwrites ind(i).
        const int ii = ind(i);
        // Rows k to i - 1 move down over the row split off, from the bottom up so that none is
        // lost. The pass did not finish them, so s is still to be subtracted.
        for (int jj = i - 1; jj >= k; --jj) {
            w(jj + 1) = w(jj) - s;
            bd(jj + 1) = bd(jj);
            ind(jj + 1) = ind(jj);
        }
        w(k) = tau;
        // The bounds add up, so the one for k includes the errors of the eigenvalues before it.
        err = err + std::fabs(delta);
        bd(k) = err;
        ind(k) = ii;
        if (!std::isfinite(tau) || !std::isfinite(err)) {
            out_of_range();
            return;
        }
    }
    if (!smallest) {
        // The 2 left in e2(1) tells the caller that the largest eigenvalues were found; for the
        // smallest it stays 0.
        e2(1) = 2.0;
        for (int i = 1; i <= n; ++i) w(i) = -w(i);
    }
}

}  // namespace Eigen_Tools
