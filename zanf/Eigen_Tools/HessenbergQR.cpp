// The Francis double-shift QR iteration on a real upper Hessenberg matrix: eigenvalues
// alone (HQR) or with the eigenvectors by back-substitution (HQR2). Both run the one
// iteration below, so that they return the same eigenvalues bit for bit.
#include <algorithm>
#include <cmath>

#include "zanf/Eigen_Tools.h"
#include "zanf/Eigen_Tools/Internal.h"

namespace Eigen_Tools {

namespace {

using Matrix = detail::ColumnMajor<double>;
using Vector = detail::OneBased<double>;

// A zero p, -0.0 included, counts as positive, so p + with_sign_of(r, p) with r >= 0 adds two
// magnitudes and cannot cancel: r = 5 and p = -3 give -5 and the sum -8.
inline double with_sign_of(double r, double p) { return p < 0.0 ? -r : r; }

// Phase 2. With vectors, the transformations are also accumulated into z, the converged
// diagonal is written back and each real pair is rotated to triangular form; none of that
// feeds back into the rows and columns still being reduced. Returns the norm of h.
template <bool Vectors>
double francis(int n, int low, int high, const Matrix& h, const Vector& wr, const Vector& wi,
               const Matrix* z, int& ierr) {
    ierr = 0;
    // Rows outside low..high are taken as already triangular: their diagonal entries are the
    // eigenvalues, and the iteration below does not look for them.
    for (int i = 1; i <= n; ++i)
        if (i < low || i > high) {
            wr(i) = h(i, i);
            wi(i) = 0.0;
        }
    // Sum of the absolute values of the Hessenberg part, taken before the iteration changes h. It
    // stands in as the scale where two neighbouring diagonal entries are both zero, and HQR2 uses
    // it to size its tiny divisors.
    double norm = 0.0;
    for (int i = 1; i <= n; ++i)
        for (int j = std::max(1, i - 1); j <= n; ++j) norm += std::fabs(h(i, j));

    // Last row of the block still being reduced. Eigenvalues split off at the bottom, so en falls
    // by 1 for a real root and by 2 for a pair until it passes low.
    int en = high;
    // Sum of the exceptional shifts subtracted from the diagonal so far. Each eigenvalue gets it
    // back when it is stored; without that, the roots found after such a shift would be displaced
    // by t.
    double t = 0.0;
    // One budget for the whole matrix, not for each eigenvalue: n = 4 allows 120 sweeps in total.
    // The counter its, by contrast, restarts with every deflation.
    int itn = 30 * n;
    detail::last_double_steps = 0;
    while (en >= low) {
        int its = 0;
        const int na = en - 1;
        for (;;) {
            // Looks upward for the lowest negligible subdiagonal entry, so that rows l..en form a
            // block that can be treated alone. If there is none, l stops at low.
            int l = en;
            for (; l >= low + 1; --l) {
                double s = std::fabs(h(l - 1, l - 1)) + std::fabs(h(l, l));
                if (s == 0.0) s = norm;
                // Negligible means lost in rounding against the two diagonal neighbours: with s =
                // 4 an entry of 1e-17 leaves the sum unchanged and splits the matrix, while 1e-3
                // does not.
                if (s + std::fabs(h(l, l - 1)) == s) break;
            }
            double x = h(en, en);
            if (l == en) {
                if constexpr (Vectors) h(en, en) = x + t;
                wr(en) = x + t;
                wi(en) = 0.0;
                en -= 1;
                break;
            }
            // x, y and w describe the trailing 2x2 block: its two roots, which serve as the double
            // shift, have the sum x + y and the product x y - w. They stay real even when the
            // roots are complex.
            double y = h(na, na);
            double w = h(en, na) * h(na, en);
            if (l == na) {
                // The roots of the block are x + p ± sqrt(q). For the block (2 1; 1 2), p = 0, w =
                // 1 and q = 1, which gives 3 for na and 1 for en.
                double p = (y - x) * 0.5;
                double q = p * p + w;
                double zz = std::sqrt(std::fabs(q));
                if constexpr (Vectors) {
                    h(en, en) = x + t;
                    h(na, na) = y + t;
                }
                x = x + t;
                if (q >= 0.0) {
                    // Takes the root offset of larger magnitude first. The two offsets from x
                    // multiply to -w, so the other one is -w / zz and needs no subtraction of
                    // nearly equal numbers; zz = 0 means that both roots equal x.
                    zz = p + with_sign_of(zz, p);
                    wr(na) = x + zz;
                    wr(en) = zz != 0.0 ? x - w / zz : x + zz;
                    wi(na) = 0.0;
                    wi(en) = 0.0;
                    if constexpr (Vectors) {
                        // Builds the rotation that takes h(en, na) to zero up to rounding. The
                        // entry was not negligible in the scan above, so s is not zero; dividing
                        // by s first keeps the squares in range.
                        const double xs = h(en, na);
                        const double s = std::fabs(xs) + std::fabs(zz);
                        double pr = xs / s;
                        double qr = zz / s;
                        const double r = std::sqrt(pr * pr + qr * qr);
                        pr = pr / r;
                        qr = qr / r;
                        // Rows first, then columns, over the full width and height of the
                        // triangular form, because the back-substitution reads the entries outside
                        // the block too. What rounding leaves in h(en, na) is not read again,
                        // since only complex pairs use their subdiagonal entry.
                        for (int j = na; j <= n; ++j) {
                            const double u = h(na, j);
                            h(na, j) = qr * u + pr * h(en, j);
                            h(en, j) = qr * h(en, j) - pr * u;
                        }
                        for (int i = 1; i <= en; ++i) {
                            const double u = h(i, na);
                            h(i, na) = qr * u + pr * h(i, en);
                            h(i, en) = qr * h(i, en) - pr * u;
                        }
                        const Matrix& zm = *z;
                        for (int i = low; i <= high; ++i) {
                            const double u = zm(i, na);
                            zm(i, na) = qr * u + pr * zm(i, en);
                            zm(i, en) = qr * zm(i, en) - pr * u;
                        }
                    }
                } else {
                    // A complex pair is stored with the positive imaginary part first. HQR2
                    // depends on this order: a negative wi marks the lower row of a pair.
                    wr(na) = x + p;
                    wr(en) = x + p;
                    wi(na) = zz;
                    wi(en) = -zz;
                }
                en -= 2;
                break;
            }
            // Tested after the two deflation cases, so a root that converges in the last permitted
            // sweep still counts. On failure ierr is the row being worked on, and the eigenvalues
            // after it, up to high, are already stored.
            if (itn == 0) {
                ierr = en;
                return norm;
            }
            // After 10 and 20 sweeps without a deflation the usual shifts may be cycling. The
            // diagonal is moved by x, t remembers it, and the shifts are made from the
            // subdiagonal: s = 2 gives x = y = 1.5 and w = -1.75. Here l < na, so row en - 2 lies
            // within the block.
            if (its == 10 || its == 20) {
                t = t + x;
                for (int i = low; i <= en; ++i) h(i, i) = h(i, i) - x;
                const double s = std::fabs(h(en, na)) + std::fabs(h(na, en - 2));
                x = 0.75 * s;
                y = x;
                w = -0.4375 * s * s;
            }
            ++its;
            --itn;
            ++detail::last_double_steps;

            // The sweep may start below l, at a row m where the subdiagonal entry is small enough
            // for the reflection to disturb it only within rounding. The search goes up from en -
            // 2 and ends at l at the latest.
            int m = en - 2;
            double p = 0.0, q = 0.0, r = 0.0;
            for (;; --m) {
                const double zz = h(m, m);
                r = x - zz;
                double s = y - zz;
                // p, q and r are the first column of the product of the two shifted matrices,
                // divided by h(m + 1, m). That divisor failed the negligible test in the scan for
                // l, so it is not zero.
                p = (r * s - w) / h(m + 1, m) + h(m, m + 1);
                q = h(m + 1, m + 1) - zz - r - s;
                r = h(m + 2, m + 1);
                s = std::fabs(p) + std::fabs(q) + std::fabs(r);
                // Only the ratios of p, q and r matter to the reflection; scaling them to a unit
                // sum of magnitudes keeps the later squares from overflowing.
                p = p / s;
                q = q / s;
                r = r / s;
                // Must come before the test below, which reads h(m, m - 1): for m = l = 1 that
                // would be column 0.
                if (m == l) break;
                const double tst1 = std::fabs(p) * (std::fabs(h(m - 1, m - 1)) + std::fabs(zz) +
                                                    std::fabs(h(m + 1, m + 1)));
                const double tst2 = tst1 + std::fabs(h(m, m - 1)) * (std::fabs(q) + std::fabs(r));
                if (tst2 == tst1) break;
            }
            // The sweep does not write zeros under the subdiagonal, so old values remain there.
            // They must be cleared, because the column updates add the new bulge into these places
            // and the next step reads it back.
            for (int i = m + 2; i <= en; ++i) h(i, i - 2) = 0.0;
            for (int i = m + 3; i <= en; ++i) h(i, i - 3) = 0.0;

            for (int k = m; k <= na; ++k) {
                const bool notlast = k != na;
                if (k != m) {
                    // After the first step the reflection is built from column k - 1, where the
                    // previous step left the bulge. At k = na only two rows remain, so r is zero.
                    p = h(k, k - 1);
                    q = h(k + 1, k - 1);
                    r = notlast ? h(k + 2, k - 1) : 0.0;
                    x = std::fabs(p) + std::fabs(q) + std::fabs(r);
                    // The column is already zero, so there is nothing to eliminate, and the
                    // divisions by x would fail.
                    if (x == 0.0) continue;
                    p = p / x;
                    q = q / x;
                    r = r / x;
                }
                const double s = with_sign_of(std::sqrt(p * p + q * q + r * r), p);
                // Writes the result of the reflection on column k - 1, undoing the scaling: the
                // column (3, 4, 0) has x = 7 and s = 5/7 and leaves -5. At the first step with m >
                // l only the sign of the small entry turns; with m = l no live entry stands to the
                // left.
                if (k != m)
                    h(k, k - 1) = -s * x;
                else if (l != m)
                    h(k, k - 1) = -h(k, k - 1);
                // The reflection is the identity minus the column (x, y, zz) times the row (1, q,
                // r). For (3, 4, 0) these are (1.6, 0.8, 0) and (1, 0.5, 0): u = 3 + 0.5 * 4 = 5,
                // and the column becomes (-5, 0, 0). The variables x and y stop being shifts here
                // and are read afresh at the next pass.
                p = p + s;
                x = p / s;
                y = q / s;
                const double zz = r / s;
                q = q / p;
                r = r / p;
                // Below row k + 3 the three columns are still zero. Row k + 3 itself must be
                // included, since its new entries are the bulge for the next step; en bounds it at
                // the end of the block.
                const int last_row = std::min(en, k + 3);
                if (notlast) {
                    for (int j = k; j <= n; ++j) {
                        const double u = h(k, j) + q * h(k + 1, j) + r * h(k + 2, j);
                        h(k, j) = h(k, j) - u * x;
                        h(k + 1, j) = h(k + 1, j) - u * y;
                        h(k + 2, j) = h(k + 2, j) - u * zz;
                    }
                    for (int i = 1; i <= last_row; ++i) {
                        const double u = x * h(i, k) + y * h(i, k + 1) + zz * h(i, k + 2);
                        h(i, k) = h(i, k) - u;
                        h(i, k + 1) = h(i, k + 1) - u * q;
                        h(i, k + 2) = h(i, k + 2) - u * r;
                    }
                    if constexpr (Vectors) {
                        const Matrix& zm = *z;
                        // Only rows low..high of z take part, which is why HQR2 multiplies only
                        // those rows by the triangular vectors at the end.
                        for (int i = low; i <= high; ++i) {
                            const double u = x * zm(i, k) + y * zm(i, k + 1) + zz * zm(i, k + 2);
                            zm(i, k) = zm(i, k) - u;
                            zm(i, k + 1) = zm(i, k + 1) - u * q;
                            zm(i, k + 2) = zm(i, k + 2) - u * r;
                        }
                    }
                } else {
                    // Last step of the sweep: the same reflection on two rows and columns, because
                    // row k + 2 would lie outside the block.
                    for (int j = k; j <= n; ++j) {
                        const double u = h(k, j) + q * h(k + 1, j);
                        h(k, j) = h(k, j) - u * x;
                        h(k + 1, j) = h(k + 1, j) - u * y;
                    }
                    for (int i = 1; i <= last_row; ++i) {
                        const double u = x * h(i, k) + y * h(i, k + 1);
                        h(i, k) = h(i, k) - u;
                        h(i, k + 1) = h(i, k + 1) - u * q;
                    }
                    if constexpr (Vectors) {
                        const Matrix& zm = *z;
                        for (int i = low; i <= high; ++i) {
                            const double u = x * zm(i, k) + y * zm(i, k + 1);
                            zm(i, k) = zm(i, k) - u;
                            zm(i, k + 1) = zm(i, k + 1) - u * q;
                        }
                    }
                }
            }
        }
    }
    return norm;
}

// start·0.01, then times 0.01 again until negligible against reference. A reference that is
// not finite would never be reached by the test: the first value serves then.
double negligible_step(double start, double reference) {
    // With start and reference both 1, g runs through 0.01, 1e-4 and so on down to about 1e-16,
    // the first value that 1 + g loses. The test for zero ends the loop if g underflows.
    double g = 0.01 * start;
    if (!std::isfinite(reference)) return g;
    while (g != 0.0 && reference + g != reference) g = 0.01 * g;
    return g;
}

bool arguments_ok(int n, int low, int high, std::span<double> H, std::span<double> WR,
                  std::span<double> WI) {
    // The range test comes first and implies n >= 1, so the conversions of n to an unsigned size
    // see no negative value.
    return 1 <= low && low <= high && high <= n && H.size() >= detail::extent(n, n) &&
           WR.size() >= static_cast<std::size_t>(n) && WI.size() >= static_cast<std::size_t>(n);
}

}  // namespace

void HQR(int n, int low, int high, std::span<double> H, std::span<double> WR,
         std::span<double> WI, int& IERR) {
    // An empty order or a bad range returns with IERR = 0 and touches no array. A span that is too
    // short also returns at once, but leaves IERR as the caller had it.
    if (n < 1 || !(1 <= low && low <= high && high <= n)) {
        IERR = 0;
        return;
    }
    if (!arguments_ok(n, low, high, H, WR, WI)) return;
    // francis<false> does not dereference z, hence the null pointer. H serves as working storage
    // and is overwritten.
    francis<false>(n, low, high, Matrix(H, n), Vector(WR), Vector(WI), nullptr, IERR);
}

void HQR2(int n, int low, int high, std::span<double> H, std::span<double> WR,
          std::span<double> WI, std::span<double> Z, int& IERR) {
    if (n < 1 || !(1 <= low && low <= high && high <= n)) {
        IERR = 0;
        return;
    }
    if (!arguments_ok(n, low, high, H, WR, WI) || Z.size() < detail::extent(n, n)) return;
    const Matrix h(H, n), z(Z, n);
    const Vector wr(WR), wi(WI);
    const double norm = francis<true>(n, low, high, h, wr, wi, &z, IERR);
    // After a failure Z holds the transformations made so far, not eigenvectors. A zero norm means
    // a zero matrix: no reflection was applied, and Z stays as it came in.
    if (IERR != 0 || norm == 0.0) return;

    // Back-substitution on the quasi-triangular matrix, last row first.
    for (int en = n; en >= 1; --en) {
        const double p = wr(en);
        const double q = wi(en);
        const int na = en - 1;
        // The upper member of a complex pair is passed over; the lower one, met first on the way
        // down from n, fills both columns with the real and imaginary parts.
        if (q > 0.0) continue;
        if (q == 0.0) {
            // The solution overwrites column en from the bottom up, with the free last component
            // set to 1. For (1 2; 0 3) and p = 3, row 1 has w = -2 and r = 2, so its component is
            // 1 and the vector is (1, 1). m is the first row already solved.
            int m = en;
            h(en, en) = 1.0;
            double w2 = 0.0, r2 = 0.0;
            for (int i = na; i >= 1; --i) {
                const double w = h(i, i) - p;
                double r = 0.0;
                for (int j = m; j <= en; ++j) r += h(i, j) * h(j, en);
                // Lower row of a 2x2 block: its two unknowns are coupled, so w and r are saved and
                // both are solved at the row above. m stays put, which keeps the unsolved
                // component out of the next sum.
                if (wi(i) < 0.0) {
                    w2 = w;
                    r2 = r;
                    continue;
                }
                m = i;
                if (wi(i) == 0.0) {
                    double g = w;
                    // The eigenvalue repeats, and a tiny divisor replaces the zero one. The
                    // component may become huge, which the scaling below takes care of.
                    if (g == 0.0) g = negligible_step(norm, norm);
                    h(i, en) = -r / g;
                } else {
                    const double x = h(i, i + 1);
                    const double y = h(i + 1, i);
                    // d is the determinant of the shifted 2x2 block, written through its
                    // eigenvalues. The second component then comes from whichever row offers the
                    // larger divisor, x or w2.
                    const double d = (wr(i) - p) * (wr(i) - p) + wi(i) * wi(i);
                    const double c = (x * r2 - w2 * r) / d;
                    h(i, en) = c;
                    h(i + 1, en) = std::fabs(x) > std::fabs(w2) ? (-r - w * c) / x
                                                                : (-r2 - y * c) / w2;
                }
                const double f = std::fabs(h(i, en));
                // True once 1/f is lost beside f, from about 1e8 upward. An eigenvector may have
                // any length, so the part solved so far is divided by f before it can overflow.
                if (f != 0.0 && f + 1.0 / f == f)
                    for (int j = i; j <= en; ++j) h(j, en) = h(j, en) / f;
            }
        } else if (q < 0.0) {
            int m = na;
            // The last component is chosen as the imaginary unit: 0 in column na and 1 in column
            // en. The component above comes from the row with the larger off-diagonal entry as
            // divisor. The vector belongs to the eigenvalue with the positive imaginary part; its
            // conjugate serves the other.
            if (std::fabs(h(en, na)) > std::fabs(h(na, en))) {
                h(na, na) = q / h(en, na);
                h(na, en) = -(h(en, en) - p) / h(en, na);
            } else {
                COMPLEX_DIV(0.0, -h(na, en), h(na, na) - p, q, h(na, na), h(na, en));
            }
            // Only now may these two be overwritten, as the branches above still read the matrix
            // entries.
            h(en, na) = 0.0;
            h(en, en) = 1.0;
            double w2 = 0.0, ra2 = 0.0, sa2 = 0.0;
            for (int i = en - 2; i >= 1; --i) {
                const double w = h(i, i) - p;
                double ra = 0.0, sa = 0.0;
                for (int j = m; j <= en; ++j) {
                    ra += h(i, j) * h(j, na);
                    sa += h(i, j) * h(j, en);
                }
                if (wi(i) < 0.0) {
                    w2 = w;
                    ra2 = ra;
                    sa2 = sa;
                    continue;
                }
                m = i;
                if (wi(i) == 0.0) {
                    COMPLEX_DIV(-ra, -sa, w, q, h(i, na), h(i, en));
                } else {
                    const double x = h(i, i + 1);
                    const double y = h(i + 1, i);
                    // vr and vi are the complex determinant of the shifted block. Both vanish when
                    // this pair equals the one being solved for, and a tiny real value then takes
                    // its place.
                    double vr = (wr(i) - p) * (wr(i) - p) + wi(i) * wi(i) - q * q;
                    const double vi = 2.0 * (wr(i) - p) * q;
                    if (vr == 0.0 && vi == 0.0) {
                        const double big = norm * (std::fabs(w) + std::fabs(q) + std::fabs(x) +
                                                   std::fabs(y) + std::fabs(w2));
                        vr = negligible_step(big, big);
                    }
                    COMPLEX_DIV(x * ra2 - w2 * ra + q * sa, x * sa2 - w2 * sa - q * ra, vr, vi,
                                h(i, na), h(i, en));
                    if (std::fabs(x) > std::fabs(w2) + std::fabs(q)) {
                        h(i + 1, na) = (-ra - w * h(i, na) + q * h(i, en)) / x;
                        h(i + 1, en) = (-sa - w * h(i, en) - q * h(i, na)) / x;
                    } else {
                        COMPLEX_DIV(-ra2 - y * h(i, na), -sa2 - y * h(i, en), w2, q, h(i + 1, na),
                                    h(i + 1, en));
                    }
                }
                // One common factor for both columns: scaling them separately would change the
                // ratio of real to imaginary part and spoil the vector.
                const double f = std::max(std::fabs(h(i, na)), std::fabs(h(i, en)));
                if (f != 0.0 && f + 1.0 / f == f)
                    for (int j = i; j <= en; ++j) {
                        h(j, na) = h(j, na) / f;
                        h(j, en) = h(j, en) / f;
                    }
            }
        }
    }

    // The transformations did not mix these rows, so their components are those of the triangular
    // solution.
    for (int i = 1; i <= n; ++i)
        if (i < low || i > high)
            for (int j = i; j <= n; ++j) z(i, j) = h(i, j);

    // Z times the triangular vectors, in place. Column j needs the old columns up to j, so the
    // order must run from n downward; going up would overwrite columns still to be read. The
    // resulting vectors are not normalized.
    for (int j = n; j >= low; --j) {
        const int m = std::min(j, high);
        for (int i = low; i <= high; ++i) {
            double s = 0.0;
            for (int k = low; k <= m; ++k) s += z(i, k) * h(k, j);
            z(i, j) = s;
        }
    }
}

}  // namespace Eigen_Tools
