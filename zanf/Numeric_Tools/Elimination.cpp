/*
 * Solves systems from packed LU factors and inverts matrices in place, using 1-based positions
 * throughout. The solver interleaves the recorded row exchanges with forward substitution and then
 * substitutes backward, overwriting the right-hand side. The inversion runs Gauss-Jordan steps
 * that store the growing inverse in the space of the eliminated columns, and replays its pivot
 * records backwards at the end to restore the order.
 */
#include "zanf/Numeric_Tools/Elimination.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <exception>
#include <vector>

namespace Numeric_Tools {
namespace {

template <class T>
void solve_lu(MatrixRef<const T> a, std::span<const int> p, std::span<T> b) {
    const std::size_t len = std::min({static_cast<std::size_t>(a.rows()), static_cast<std::size_t>(a.cols()),
                                      p.size(), b.size()});
    const int n = static_cast<int>(len);
    if (n < 1) return;
    auto P = [&](int i) { return p[static_cast<std::size_t>(i - 1)]; };
    auto B = [&](int i) -> T& { return b[static_cast<std::size_t>(i - 1)]; };
    // The whole record is checked before b is touched, so a bad entry cannot leave b half
    // exchanged.
    for (int i = 1; i <= n; ++i)
        if (P(i) < i || P(i) > n) return;

    // Forward pass with L (unit diagonal); sums start at the first non-zero value.
    int first = 0;
    for (int i = 1; i <= n; ++i) {
        const int r = P(i);
        // Exchange and elimination share one step: with p = (2, 2) and b = (5, 7), step 1 puts 7
        // first and moves 5 to position 2, where step 2 picks it up. Since P(i) >= i, solved
        // entries are never disturbed.
        T s = B(r);
        B(r) = B(i);
        if (first != 0) {
            T sum = 0;
            for (int j = first; j <= i - 1; ++j) sum += a(i, j) * B(j);
            s = s - sum;
        } else if (s != T(0)) {  // true for a NaN as well
            first = i;
        }
        B(i) = s;
    }
    // Backward pass with U.
    for (int i = n; i >= 1; --i) {
        T sum = 0;
        for (int j = i + 1; j <= n; ++j) sum += a(i, j) * B(j);
        B(i) = (B(i) - sum) / a(i, i);
    }
}

}  // namespace

void Solve_LU_System_dp(MatrixRef<const double> a, std::span<const int> p, std::span<double> b) { solve_lu(a, p, b); }
void Solve_LU_System_sp(MatrixRef<const float> a, std::span<const int> p, std::span<float> b) { solve_lu(a, p, b); }

void Invert_Matrix_Full_Pivot(MatrixRef<float> a, int n) {
    n = std::min({n, a.rows(), a.cols()});
    if (n < 1) return;
    std::vector<int> row, col;
    try {
        row.assign(static_cast<std::size_t>(n) + 1, 0);
        col.assign(static_cast<std::size_t>(n) + 1, 0);
    } catch (const std::exception&) {
        return;
    }
    for (int k = 1; k <= n; ++k) {
        // Pivot: a later candidate of equal magnitude wins, and so does a NaN.
        float amax = 0.0f;
        for (int i = k; i <= n; ++i)
            for (int j = k; j <= n; ++j)
                if (!(std::fabs(amax) - std::fabs(a(i, j)) > 0.0f)) {
                    // Starting from amax = 0, the negated test accepts even a zero element, so
                    // row[k] and col[k] are set in every step.
                    amax = a(i, j);
                    row[k] = i;
                    col[k] = j;
                }
        if (const int r = row[k]; r != k)
            for (int j = 1; j <= n; ++j) {
                const float t = a(k, j);
                a(k, j) = a(r, j);
                a(r, j) = -t;
            }
        if (const int c = col[k]; c != k)
            for (int i = 1; i <= n; ++i) {
                const float t = a(i, k);
                a(i, k) = a(i, c);
                a(i, c) = -t;
            }
        // The pivot column is scaled before the update and the pivot row after it, because the
        // update needs the row unscaled. For rows (4, 2) and (2, 3), step 1 gives a(2,1) = -0.5,
        // a(2,2) = 3 - 0.5 * 2 = 2, a(1,2) = 0.5 and a(1,1) = 0.25.
        for (int i = 1; i <= n; ++i)
            if (i != k) a(i, k) = a(i, k) / (-amax);
        for (int i = 1; i <= n; ++i) {
            if (i == k) continue;
            for (int j = 1; j <= n; ++j)
                if (j != k) a(i, j) = a(i, j) + a(i, k) * a(k, j);
        }
        for (int j = 1; j <= n; ++j)
            if (j != k) a(k, j) = a(k, j) / amax;
        a(k, k) = 1.0f / amax;
    }
    // Undo the interchanges: row exchanges as column exchanges and the other way round; the
    // sign changes cancel those made above.
    for (int k = n; k >= 1; --k) {
        // k runs downward because the latest exchange has to be undone first.
        if (const int r = row[k]; r > k)
            for (int i = 1; i <= n; ++i) {
                const float t = a(i, k);
                a(i, k) = -a(i, r);
                a(i, r) = t;
            }
        if (const int c = col[k]; c > k)
            for (int j = 1; j <= n; ++j) {
                const float t = a(k, j);
                a(k, j) = -a(c, j);
                a(c, j) = t;
            }
    }
}

}  // namespace Numeric_Tools
