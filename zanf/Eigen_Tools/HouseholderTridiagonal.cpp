// Householder reduction of a full real symmetric matrix (lower triangle) to tridiagonal form,
// with the reflections kept in the matrix or accumulated into an orthogonal Z, and the
// back-transformation of tridiagonal eigenvectors through the kept reflections.
#include <cmath>

#include "zanf/Eigen_Tools.h"
#include "zanf/Eigen_Tools/Internal.h"

namespace Eigen_Tools {

namespace {

using detail::ColumnMajor;
using detail::OneBased;

bool vector_fits(std::span<double> v, int n) { return v.size() >= static_cast<std::size_t>(n); }

}  // namespace

// Reduces from the last row upward. At step i, d holds row i of the matrix as reduced so far; a
// reflection of its first l entries leaves only the l-th, which becomes E(i), with its square in
// E2(i). At the end the strict lower triangle of A holds the reflection vectors that TRIDIAG_BACK
// reads, and the diagonal of A is the original one.
void TRIDIAG_HOUSE(int n, std::span<double> A_, std::span<double> D_, std::span<double> E_,
                   std::span<double> E2_) {
    if (n < 1 || A_.size() < detail::extent(n, n) || !vector_fits(D_, n) || !vector_fits(E_, n) ||
        !vector_fits(E2_, n))
        return;
    const ColumnMajor<double> a(A_, n);
    const OneBased<double> d(D_), e(E_), e2(E2_);

    // D takes the last row; the last row keeps a copy of the diagonal until it moves back.
    for (int i = 1; i <= n; ++i) {
        d(i) = a(n, i);
        a(n, i) = a(i, i);
    }
    for (int i = n; i >= 1; --i) {
        const int l = i - 1;
        double h = 0.0;
        double scale = 0.0;
        for (int k = 1; k <= l; ++k) scale += std::fabs(d(k));
        // Nothing to eliminate in this row. Its vector is stored as zeros with e(i) = 0, which
        // makes TRIDIAG_BACK skip it. This branch also ends the loop at i = 1, where l = 0 and the
        // inner loops are empty.
        if (scale == 0.0) {
            for (int j = 1; j <= l; ++j) {
                d(j) = a(l, j);
                a(l, j) = a(i, j);
                a(i, j) = 0.0;
            }
            e(i) = 0.0;
            e2(i) = 0.0;
            continue;
        }
        for (int k = 1; k <= l; ++k) {
            // Scaling keeps the sum of squares from overflowing or vanishing; e(i), e2(i) and the
            // stored vector are scaled back later.
            d(k) /= scale;
            h += d(k) * d(k);
        }
        e2(i) = (scale * scale) * h;
        double f = d(l);
        // g takes the sign opposite to f, so that f - g cannot cancel. For the row (3, 4) the
        // scale is 7, h = 25/49 and g = -5/7; thus e(i) = -5, the vector is (3, 9)/7 and h becomes
        // 45/49, half its squared length.
        double g = (f >= 0.0) ? -std::sqrt(h) : std::sqrt(h);
        e(i) = scale * g;
        h -= f * g;
        d(l) = f - g;
        // A u into E, down the columns of the lower triangle.
        for (int j = 1; j <= l; ++j) e(j) = 0.0;
        // Only the lower triangle is valid, so each entry below the diagonal is used twice: g
        // gathers it for row j, and e(k) takes its mirror image.
        for (int j = 1; j <= l; ++j) {
            f = d(j);
            g = e(j) + a(j, j) * f;
            for (int k = j + 1; k <= l; ++k) {
                g += a(k, j) * d(k);
                e(k) += a(k, j) * f;
            }
            e(j) = g;
        }
        f = 0.0;
        for (int j = 1; j <= l; ++j) {
            e(j) /= h;
            f += e(j) * d(j);
        }
        // From here h is half of u'p / h, with u in d and p in e. Subtracting that multiple of u
        // lets the two-sided reflection be done as one symmetric rank-two update of the lower
        // triangle.
        h = f / (h + h);
        for (int j = 1; j <= l; ++j) e(j) -= h * d(j);
        for (int j = 1; j <= l; ++j) {
            f = d(j);
            g = e(j);
            for (int k = j; k <= l; ++k) a(k, j) = a(k, j) - f * e(k) - g * d(k);
        }
        // Hands over to the next step: d receives the reduced row l, the saved diagonal moves up
        // into row l, and row i keeps the vector in its unscaled form.
        for (int j = 1; j <= l; ++j) {
            f = d(j);
            d(j) = a(l, j);
            a(l, j) = a(i, j);
            a(i, j) = f * scale;
        }
    }
}

// The same reduction, but A is only read, and only its lower triangle. The work is done in Z: the
// lower triangle shrinks as the reduction goes up, while column i above the diagonal keeps the
// vector of step i for the accumulation.
void TRIDIAG_HOUSE_Z(int n, std::span<const double> A_, std::span<double> D_,
                     std::span<double> E_, std::span<double> Z_) {
    if (n < 1 || A_.size() < detail::extent(n, n) || !vector_fits(D_, n) || !vector_fits(E_, n) ||
        Z_.size() < detail::extent(n, n))
        return;
    const ColumnMajor<const double> a(A_, n);
    const ColumnMajor<double> z(Z_, n);
    const OneBased<double> d(D_), e(E_);

    for (int i = 1; i <= n; ++i) {
        for (int j = i; j <= n; ++j) z(j, i) = a(j, i);
        d(i) = a(n, i);
    }
    // A reflection also at i = 2 (no short cut), so E(2) has the sign the reflections give.
    for (int i = n; i >= 2; --i) {
        const int l = i - 1;
        double h = 0.0;
        double scale = 0.0;
        for (int k = 1; k <= l; ++k) scale += std::fabs(d(k));
        if (scale == 0.0) {
            e(i) = d(l);
            for (int j = 1; j <= l; ++j) {
                d(j) = z(l, j);
                z(i, j) = 0.0;
                z(j, i) = 0.0;
            }
            // A zero here tells the accumulation that step i has no reflection.
            d(i) = 0.0;
            continue;
        }
        for (int k = 1; k <= l; ++k) {
            d(k) /= scale;
            h += d(k) * d(k);
        }
        double f = d(l);
        double g = (f >= 0.0) ? -std::sqrt(h) : std::sqrt(h);
        e(i) = scale * g;
        h -= f * g;
        d(l) = f - g;
        for (int j = 1; j <= l; ++j) e(j) = 0.0;
        for (int j = 1; j <= l; ++j) {
            f = d(j);
            z(j, i) = f;
            g = e(j) + z(j, j) * f;
            for (int k = j + 1; k <= l; ++k) {
                g += z(k, j) * d(k);
                e(k) += z(k, j) * f;
            }
            e(j) = g;
        }
        f = 0.0;
        for (int j = 1; j <= l; ++j) {
            e(j) /= h;
            f += e(j) * d(j);
        }
        const double hh = (0.5 * f) / h;
        for (int j = 1; j <= l; ++j) e(j) -= hh * d(j);
        for (int j = 1; j <= l; ++j) {
            f = d(j);
            g = e(j);
            for (int k = j; k <= l; ++k) z(k, j) = z(k, j) - f * e(k) - g * d(k);
            d(j) = z(l, j);
            z(i, j) = 0.0;
        }
        // d(i) now keeps the divisor of reflection i. The reduced diagonal entry is not lost,
        // since it still stands in z(i, i).
        d(i) = h;
    }
    // Accumulation of the transformation.
    for (int i = 2; i <= n; ++i) {
        const int l = i - 1;
        // The last row of z collects the reduced diagonal, because z(l, l) must become 1 as part
        // of the growing orthogonal block. The updates below reach only rows up to n - 1, so it
        // stays intact.
        z(n, l) = z(l, l);
        z(l, l) = 1.0;
        const double h = d(i);
        if (h != 0.0) {
            // The slots d(1..l) are free by now: their divisors were used in earlier passes, and
            // those still needed lie after i.
            for (int k = 1; k <= l; ++k) d(k) = z(k, i) / h;
            for (int j = 1; j <= l; ++j) {
                double g = 0.0;
                for (int k = 1; k <= l; ++k) g += z(k, i) * z(k, j);
                for (int k = 1; k <= l; ++k) z(k, j) -= g * d(k);
            }
        }
        // With the vector used up, column i becomes a column of the identity, as the next and
        // larger block expects.
        for (int k = 1; k <= l; ++k) z(k, i) = 0.0;
    }
    // The diagonal must leave the last row before that row is made a unit row. It held its place
    // there because the last reflection acts on the first n - 1 components only.
    for (int i = 1; i <= n; ++i) d(i) = z(n, i);
    for (int i = 1; i <= n - 1; ++i) z(n, i) = 0.0;
    z(n, n) = 1.0;
    e(1) = 0.0;
}

// Applies the reflections kept by TRIDIAG_HOUSE to the M columns of Z, in ascending order of i. E
// must be the one that TRIDIAG_HOUSE returned; IMTQL1, IMTQL2 and TQL_VALUES overwrite theirs, so
// a copy has to be kept.
void TRIDIAG_BACK(int n, std::span<const double> A_, std::span<const double> E_, int M,
                  std::span<double> Z_) {
    if (M <= 0 || n <= 1) return;
    if (A_.size() < detail::extent(n, n) || E_.size() < static_cast<std::size_t>(n) ||
        Z_.size() < detail::extent(n, M))
        return;
    const ColumnMajor<const double> a(A_, n);
    const ColumnMajor<double> z(Z_, n);
    const OneBased<const double> e(E_);
    for (int i = 2; i <= n; ++i) {
        const int l = i - 1;
        if (e(i) == 0.0) continue;
        for (int j = 1; j <= M; ++j) {
            // For the row (3, 4) the kept vector is (3, 9) and e(i) = -5. Applied to the column
            // (3, 4), s = 45 / 9 / -5 = -1, and the column becomes (0, -5).
            double s = 0.0;
            for (int k = 1; k <= l; ++k) s += a(i, k) * z(k, j);
            // Two divisions: A(i, l) E(i) = -scale^2 H could underflow as a product.
            s = (s / a(i, l)) / e(i);
            for (int k = 1; k <= l; ++k) z(k, j) += s * a(i, k);
        }
    }
}

}  // namespace Eigen_Tools
