// Balancing of a real general matrix and its two reductions to upper Hessenberg form
// (stabilised elimination and Householder reflections), with their accumulations and
// back-transformations.
#include <cmath>
#include <utility>

#include "zanf/Eigen_Tools.h"
#include "zanf/Eigen_Tools/Internal.h"

namespace Eigen_Tools {

namespace {

// Rows low to high, counted from 1, form the block to be reduced. A single row is accepted, an
// empty block is not.
bool block_ok(int n, int low, int high) { return 1 <= low && low <= high && high <= n; }

// A row number held in a record: usable only when it names a row of the matrix.
bool row_index(double value, int n, int& k) {
    // The negated range test refuses a NaN as well, and it comes before the cast so that the value
    // fits an int. With n = 3, 3.9 gives row 3 and 4.0 is refused.
    if (!(value >= 1.0 && value < static_cast<double>(n) + 1.0)) return false;
    k = static_cast<int>(value);
    return true;
}

}  // namespace

// scale_ carries two kinds of record: inside low..high the factor of each row, outside it the
// number of the row exchanged with that position. BALANCE_REAL_BACK needs both, together with low
// and high, to undo the work.
void BALANCE_REAL(int n, std::span<double> A_, int& low, int& high, std::span<double> scale_) {
    if (n < 1) return;
    if (A_.size() < detail::extent(n, n) || scale_.size() < static_cast<std::size_t>(n)) return;
    const detail::ColumnMajor<double> a(A_, n);
    const detail::OneBased<double> scale(scale_);
    int k = 1, l = n;

    // Exchange of row and column j with m, within the current bounds.
    auto exchange = [&](int j, int m) {
        if (j == m) return;
        // The ranges can be cut short because these columns are already zero below row l, and
        // these rows are already zero left of column k.
        for (int i = 1; i <= l; ++i) std::swap(a(i, j), a(i, m));
        for (int i = k; i <= n; ++i) std::swap(a(j, i), a(m, i));
    };

    for (;;) {  // rows that isolate an eigenvalue go to the bottom
        int found = 0;
        for (int j = l; j >= 1 && found == 0; --j) {
            bool isolates = true;
            for (int i = 1; i <= l && isolates; ++i)
                if (i != j && a(j, i) != 0.0) isolates = false;
            if (isolates) found = j;
        }
        if (found == 0) break;
        scale(l) = found;
        exchange(found, l);
        // A single remaining row has nothing beside its diagonal, so reaching l = 1 ends here
        // without scaling. An upper triangular matrix takes this way out.
        if (l == 1) {
            low = 1;
            high = 1;
            return;
        }
        // The search starts again on the smaller block, since dropping a column can isolate a row
        // that was not isolated before.
        --l;
    }
    for (;;) {  // columns that isolate an eigenvalue go to the left
        int found = 0;
        for (int j = k; j <= l && found == 0; ++j) {
            bool isolates = true;
            for (int i = k; i <= l && isolates; ++i)
                if (i != j && a(i, j) != 0.0) isolates = false;
            if (isolates) found = j;
        }
        if (found == 0) break;
        scale(k) = found;
        exchange(found, k);
        ++k;
    }

    for (int i = k; i <= l; ++i) scale(i) = 1.0;
    // Factors are powers of 16, so in binary floating point the scaling adds no rounding error
    // while the results stay in the normal range. b2 is the square of radix.
    constexpr double radix = 16.0, b2 = 256.0;
    bool scaled = true;
    while (scaled) {
        scaled = false;
        for (int i = k; i <= l; ++i) {
            double c = 0.0, r = 0.0;
            for (int j = k; j <= l; ++j) {
                if (j == i) continue;
                c += std::fabs(a(j, i));
                r += std::fabs(a(i, j));
            }
            if (c == 0.0 || r == 0.0) continue;
            // An infinite norm (or one that overflows while it is scaled) would keep the
            // loops below turning for ever: such a row stays as it is.
            if (!std::isfinite(c) || !std::isfinite(r)) continue;
            double f = 1.0;
            const double s = c + r;
            bool finite = true;
            while (c < r / radix) {
                // c grows by the square of the radix so that (c + r) / f is the sum of both norms
                // after scaling. With c = 1 and r = 1000, one turn gives f = 16 and c = 256; the
                // sum falls from 1001 to 1256 / 16 = 78.5.
                f *= radix;
                c *= b2;
                if (!std::isfinite(c) || !std::isfinite(f)) {
                    finite = false;
                    break;
                }
            }
            while (finite && c >= radix * r) {
                f /= radix;
                c /= b2;
                if (!std::isfinite(c) || !std::isfinite(f) || f == 0.0) {
                    finite = false;
                    break;
                }
            }
            if (!finite) continue;
            // A row is scaled only if the sum of its norms falls by more than 5 percent; without
            // this threshold the sweeps could go on for tiny gains.
            if (0.95 * s > (c + r) / f) {
                scale(i) = scale(i) * f;
                const double g = 1.0 / f;
                // Dividing the row by f and multiplying the column by f is a similarity
                // transformation, so the eigenvalues are kept. Both loops run past the block,
                // because the entries outside it belong to the same matrix.
                for (int j = k; j <= n; ++j) a(i, j) = a(i, j) * g;
                for (int j = 1; j <= l; ++j) a(j, i) = a(j, i) * f;
                scaled = true;
            }
        }
    }
    low = k;
    high = l;
}

// Undoes BALANCE_REAL on the m columns of Z_, in reverse order: first the factors, which were
// applied last, then the exchanges.
void BALANCE_REAL_BACK(int n, int low, int high, std::span<const double> scale_, int m,
                       std::span<double> Z_) {
    if (m < 1 || n < 1 || !block_ok(n, low, high)) return;
    if (scale_.size() < static_cast<std::size_t>(n) || Z_.size() < detail::extent(n, m)) return;
    const detail::ColumnMajor<double> z(Z_, n);
    const detail::OneBased<const double> scale(scale_);
    if (high > low)
        for (int i = low; i <= high; ++i) {
            const double s = scale(i);
            for (int j = 1; j <= m; ++j) z(i, j) = z(i, j) * s;
        }
    for (int ii = 1; ii <= n; ++ii) {
        int i = ii;
        if (i >= low && i <= high) continue;
        // Exchanges are undone from the latest to the earliest. For low = 4, ii = 1, 2, 3 visits
        // rows 3, 2, 1, and the rows after high then follow upwards. The column exchanges came
        // second in the balancing, so they go first here.
        if (i < low) i = low - ii;
        int k = 0;
        if (!row_index(scale(i), n, k) || k == i) continue;
        for (int j = 1; j <= m; ++j) std::swap(z(i, j), z(k, j));
    }
}

// Clears each column below its subdiagonal with the largest available pivot and applies the
// inverse operation to the columns, so the eigenvalues stay. The multipliers remain in the cleared
// places of A_ and the pivot rows in ind_; the accumulation and the back-transformation need both
// unchanged.
void HESS_ELIM(int n, int low, int high, std::span<double> A_, std::span<int> ind_) {
    if (n < 1 || !block_ok(n, low, high)) return;
    if (A_.size() < detail::extent(n, n) || ind_.size() < static_cast<std::size_t>(n)) return;
    const detail::ColumnMajor<double> a(A_, n);
    const detail::OneBased<int> ind(ind_);
    for (int i = 1; i <= high; ++i) ind(i) = 0;
    for (int m = low + 1; m <= high - 1; ++m) {
        double x = 0.0;
        int i = m;
        // x keeps the sign of the pivot, and the strict comparison lets the first of equal
        // candidates win.
        for (int j = m; j <= high; ++j)
            if (std::fabs(a(j, m - 1)) > std::fabs(x)) {
                x = a(j, m - 1);
                i = j;
            }
        ind(m) = i;
        if (i != m) {
            // The exchange starts at column m - 1, so the multipliers of earlier steps keep their
            // rows. The code that reads them back has to replay the exchanges step by step.
            for (int j = m - 1; j <= n; ++j) std::swap(a(i, j), a(m, j));
            for (int j = 1; j <= high; ++j) std::swap(a(j, i), a(j, m));
        }
        // A zero pivot means that the column is already clear, so there is nothing to eliminate.
        if (x == 0.0) continue;
        for (int r = m + 1; r <= high; ++r) {
            double y = a(r, m - 1);
            if (y == 0.0) continue;
            y = y / x;
            // With 2 and 4 in rows m and m + 1, the exchange makes 4 the pivot, and y = 2 / 4 =
            // 0.5 is stored where the 2 would have become zero.
            a(r, m - 1) = y;
            for (int j = m; j <= n; ++j) a(r, j) = a(r, j) - y * a(m, j);
            for (int j = 1; j <= high; ++j) a(j, m) = a(j, m) + y * a(j, r);
        }
    }
}

// Builds the transformation of HESS_ELIM as a full matrix by replaying its steps from the last to
// the first on an identity matrix. With high - low below 2 there are no steps and the identity is
// the answer.
void HESS_ELIM_ACCUM(int n, int low, int high, std::span<const double> A_,
                     std::span<const int> ind_, std::span<double> Z_) {
    if (n < 1 || !block_ok(n, low, high)) return;
    if (A_.size() < detail::extent(n, n) || ind_.size() < static_cast<std::size_t>(n) ||
        Z_.size() < detail::extent(n, n))
        return;
    const detail::ColumnMajor<const double> a(A_, n);
    const detail::OneBased<const int> ind(ind_);
    const detail::ColumnMajor<double> z(Z_, n);
    IDENTITY_MATRIX(n, Z_);
    for (int mp = high - 1; mp >= low + 1; --mp) {
        for (int i = mp + 1; i <= high; ++i) z(i, mp) = a(i, mp - 1);
        const int i = ind(mp);
        if (i == mp || i < 1 || i > n) continue;
        // Row mp is still a row of the identity at this point, so exchanging it with row i comes
        // down to copying row i up and leaving a single 1 behind.
        for (int j = mp; j <= high; ++j) {
            z(mp, j) = z(i, j);
            z(i, j) = 0.0;
        }
        z(i, mp) = 1.0;
    }
}

// Applies the same transformation to m given columns without forming it. Each step adds the
// multiples back before it undoes the exchange, because HESS_ELIM exchanged first and eliminated
// afterwards.
void HESS_ELIM_BACK(int n, int low, int high, std::span<const double> A_,
                    std::span<const int> ind_, int m, std::span<double> Z_) {
    if (m < 1 || n < 1 || !block_ok(n, low, high)) return;
    if (A_.size() < detail::extent(n, n) || ind_.size() < static_cast<std::size_t>(n) ||
        Z_.size() < detail::extent(n, m))
        return;
    const detail::ColumnMajor<const double> a(A_, n);
    const detail::OneBased<const int> ind(ind_);
    const detail::ColumnMajor<double> z(Z_, n);
    for (int mp = high - 1; mp >= low + 1; --mp) {
        for (int i = mp + 1; i <= high; ++i) {
            const double x = a(i, mp - 1);
            if (x == 0.0) continue;
            for (int j = 1; j <= m; ++j) z(i, j) = z(i, j) + x * z(mp, j);
        }
        const int i = ind(mp);
        if (i == mp || i < 1 || i > n) continue;
        for (int j = 1; j <= m; ++j) std::swap(z(i, j), z(mp, j));
    }
}

// Clears each column with one reflection. The reflection vector is kept in two parts, its head in
// ort_(m) and its tail in A_ below the subdiagonal, and apply_reflections puts them together
// again.
void HESS_ORTH(int n, int low, int high, std::span<double> A_, std::span<double> ort_) {
    if (n < 1 || !block_ok(n, low, high)) return;
    if (A_.size() < detail::extent(n, n) || ort_.size() < static_cast<std::size_t>(high)) return;
    const detail::ColumnMajor<double> a(A_, n);
    const detail::OneBased<double> ort(ort_);
    for (int m = low + 1; m <= high - 1; ++m) {
        ort(m) = 0.0;
        double scale = 0.0;
        // Dividing by the sum of the moduli keeps the squares below from overflowing or vanishing.
        // A zero sum skips the step and leaves a zero subdiagonal, which marks it as skipped for
        // apply_reflections.
        for (int r = m; r <= high; ++r) scale += std::fabs(a(r, m - 1));
        if (scale == 0.0) continue;
        double h = 0.0;
        for (int r = high; r >= m; --r) {
            ort(r) = a(r, m - 1) / scale;
            h += ort(r) * ort(r);
        }
        // g takes the sign opposite to ort(m), so the subtraction below cannot cancel. For the
        // column 3, 4 the scale is 7 and g is -5/7, so the new subdiagonal is -5 and the stored
        // head is 3 + 5 = 8.
        const double g = ort(m) >= 0.0 ? -std::sqrt(h) : std::sqrt(h);
        h = h - ort(m) * g;
        ort(m) = ort(m) - g;
        // Column m - 1 is left out because its result is known; its entries below row m stay as
        // the tail of the vector.
        for (int c = m; c <= n; ++c) {
            double f = 0.0;
            for (int r = high; r >= m; --r) f += ort(r) * a(r, c);
            f = f / h;
            for (int r = m; r <= high; ++r) a(r, c) = a(r, c) - f * ort(r);
        }
        for (int r = 1; r <= high; ++r) {
            double f = 0.0;
            for (int c = high; c >= m; --c) f += ort(c) * a(r, c);
            for (int c = m; c <= high; ++c) a(r, c) = a(r, c) - (f * ort(c)) / h;
        }
        ort(m) = scale * ort(m);
        a(m, m - 1) = scale * g;
    }
}

namespace {

// The reflections of HESS_ORTH applied to z, last first: to columns mp..last_column of
// each step mp (the accumulation) or to columns 1..last_column (the back-transformation).
void apply_reflections(int low, int high, const detail::ColumnMajor<const double>& a,
                       const detail::OneBased<double>& ort, const detail::ColumnMajor<double>& z,
                       bool from_mp, int last_column) {
    // The tails are copied into ort below row mp only, so the heads of the steps still to come
    // survive. Heads of steps already done are overwritten, so with more than one step ort serves
    // a single run after each HESS_ORTH.
    for (int mp = high - 1; mp >= low + 1; --mp) {
        if (a(mp, mp - 1) == 0.0) continue;
        for (int r = mp + 1; r <= high; ++r) ort(r) = a(r, mp - 1);
        const int c0 = from_mp ? mp : 1;
        for (int c = c0; c <= last_column; ++c) {
            double g = 0.0;
            for (int r = mp; r <= high; ++r) g += ort(r) * z(r, c);
            // The head times the subdiagonal is minus the h of HESS_ORTH, unscaled: 8 * -5 = -40
            // for the column 3, 4. This is why g is added below. Dividing twice avoids forming a
            // product that could underflow.
            g = (g / ort(mp)) / a(mp, mp - 1);
            for (int r = mp; r <= high; ++r) z(r, c) = z(r, c) + g * ort(r);
        }
    }
}

}  // namespace

// Starts from the identity, so at step mp the columns before mp are still zero in rows mp to high
// and can be left out. The ort_ it receives must come straight from HESS_ORTH.
void HESS_ORTH_ACCUM(int n, int low, int high, std::span<const double> A_, std::span<double> ort_,
                     std::span<double> Z_) {
    if (n < 1 || !block_ok(n, low, high)) return;
    if (A_.size() < detail::extent(n, n) || ort_.size() < static_cast<std::size_t>(high) ||
        Z_.size() < detail::extent(n, n))
        return;
    IDENTITY_MATRIX(n, Z_);
    if (high - low < 2) return;
    apply_reflections(low, high, detail::ColumnMajor<const double>(A_, n),
                      detail::OneBased<double>(ort_), detail::ColumnMajor<double>(Z_, n), true,
                      high);
}

void HESS_ORTH_BACK(int n, int low, int high, std::span<const double> A_, std::span<double> ort_,
                    int m, std::span<double> Z_) {
    if (m < 1 || n < 1 || !block_ok(n, low, high)) return;
    // A block of fewer than three rows was not reflected at all, so Z_ is already right and stays
    // untouched.
    if (high - 1 < low + 1) return;
    if (A_.size() < detail::extent(n, n) || ort_.size() < static_cast<std::size_t>(high) ||
        Z_.size() < detail::extent(n, m))
        return;
    apply_reflections(low, high, detail::ColumnMajor<const double>(A_, n),
                      detail::OneBased<double>(ort_), detail::ColumnMajor<double>(Z_, n), false,
                      m);
}

}  // namespace Eigen_Tools
