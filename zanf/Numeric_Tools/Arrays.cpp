// Eigenvalue ordering, spline slopes and the counting sort of positions.
#include <algorithm>
#include <cstdint>
#include <new>
#include <vector>

#include "zanf/Numeric_Tools/Special.h"

namespace Numeric_Tools {
namespace {

// Three independent routines over 1-based positions: a descending sort of eigenvalues, the slopes
// of a tabulated cubic spline, and a stable ordering of positions by key. Each first cuts n down
// to the shortest span it indexes and returns early when nothing is left, so the loops can run
// from 1 to n and subtract one only at the access. Results go into the caller's spans.
std::size_t ix(int i) { return static_cast<std::size_t>(i - 1); }

int clamp(int n, std::initializer_list<std::size_t> sizes) {
    if (n <= 0) return 0;
    std::size_t m = static_cast<std::size_t>(n);
    for (std::size_t s : sizes) m = std::min(m, s);
    return static_cast<int>(m);
}

}  // namespace

void Order_Eigenvalues(std::span<float> d, MatrixRef<float> v, int n, int mode) {
    n = clamp(n, {d.size()});
    // The matrix limits n only in mode 1; otherwise v is never touched.
    if (mode == 1) n = std::min({n, v.rows(), v.cols()});
    if (n <= 1) return;
    for (int i = 1; i <= n - 1; ++i) {
        int k = i;
        float t = d[ix(i)];
        for (int j = i + 1; j <= n; ++j) {
            // With >= the last of several equal maxima wins, so ties still swap columns: for d =
            // {3, 3}, k becomes 2.
            if (d[ix(j)] >= t) {
                k = j;
                t = d[ix(j)];
            }
        }
        if (k != i) {
            d[ix(k)] = d[ix(i)];
            d[ix(i)] = t;
            if (mode == 1)
                for (int r = 1; r <= n; ++r) std::swap(v(r, i), v(r, k));
        }
    }
}

void Spline_Slopes(std::span<const float> x, std::span<const float> y, int n, std::span<const float> d2y,
                   std::span<float> d1y) {
    n = clamp(n, {x.size(), y.size(), d2y.size(), d1y.size()});
    if (n <= 0) return;
    if (n == 1) {
        // No step to take a difference over.
        d1y[0] = 0.0f;
        return;
    }
    // The spline's value at t, with a fresh bisection for every point; outside the table the
    // end interval's cubic is extended.
    auto spline = [&](float t) {
        int lo = 1, hi = n;
        // Needs x ascending. A t beyond either end settles in the first or last interval.
        while (hi - lo > 1) {
            const int mid = (lo + hi) / 2;
            if (t < x[ix(mid)])
                hi = mid;
            else
                lo = mid;
        }
        const float w = x[ix(hi)] - x[ix(lo)];
        const float a = (x[ix(hi)] - t) / w;
        const float b = (t - x[ix(lo)]) / w;
        return a * y[ix(lo)] + b * y[ix(hi)] +
               w * w * ((a * a * a - a) * d2y[ix(lo)] + (b * b * b - b) * d2y[ix(hi)]) / 6.0f;
    };
    float h = 0.0f;
    for (int i = 1; i <= n; ++i) {
        // The last point has no right neighbour and keeps the previous step: x = {0, 1, 3} gives h
        // = 1, 2, 2.
        if (i < n) h = x[ix(i + 1)] - x[ix(i)];
        const float yl = spline(x[ix(i)] - 0.5f * h);
        const float yr = spline(x[ix(i)] + 0.5f * h);
        d1y[ix(i)] = (yr - yl) / h;
    }
}

// Writes the positions in p to q by ascending key, equal keys in p order. p and q must not
// overlap, as p is still read while q is filled.
void Counting_Sort(std::span<const int> keys, int n, std::span<const int> p, std::span<int> q) {
    n = clamp(n, {p.size(), q.size()});
    if (n <= 0) return;
    const std::int64_t m = static_cast<std::int64_t>(keys.size());
    auto valid = [m](int pos) { return pos >= 1 && pos <= m; };
    int kmin = 2147483647, kmax = -2147483647 - 1;
    for (int k : keys) {
        kmin = std::min(kmin, k);
        kmax = std::max(kmax, k);
    }
    // Taken in 64 bits because the span of two ints can overflow an int. Empty keys give 0, and
    // every position then counts as invalid.
    const std::int64_t range = kmax < kmin ? 0 : std::int64_t(kmax) - std::int64_t(kmin) + 1;
    const std::int64_t affordable = std::max<std::int64_t>(std::int64_t(1) << 20, 4 * (m + n));

    std::vector<int> count;
    bool counting = range <= affordable;
    if (counting) {
        try {
            count.assign(static_cast<std::size_t>(range), 0);
        } catch (const std::bad_alloc&) {
            counting = false;
        }
    }
    if (!counting) {
        // A key range too wide for a table: the same order by a stable comparison sort,
        // done in q itself.
        std::copy(p.begin(), p.begin() + n, q.begin());
        std::stable_sort(q.begin(), q.begin() + n, [&](int a, int b) {
            // Testing a first makes two invalid positions equivalent, which keeps the ordering
            // strict and their p order intact.
            if (!valid(a)) return false;
            if (!valid(b)) return true;
            return keys[ix(a)] < keys[ix(b)];
        });
        return;
    }
    for (int i = 1; i <= n; ++i) {
        const int pos = p[ix(i)];
        if (valid(pos)) ++count[static_cast<std::size_t>(std::int64_t(keys[ix(pos)]) - kmin)];
    }
    int sum = 0;
    // Turns each count into the number of positions with smaller keys. Keys {5, 3, 5} with p = {1,
    // 2, 3} give counts {1, 0, 2}, then {0, 1, 1}, and finally q = {2, 1, 3}.
    for (int& c : count) {
        const int here = c;
        c = sum;
        sum += here;
    }
    // Valid positions fill q(1..sum) by key; the others follow in their order in p.
    int tail = sum;
    for (int i = 1; i <= n; ++i) {
        const int pos = p[ix(i)];
        if (valid(pos)) {
            int& c = count[static_cast<std::size_t>(std::int64_t(keys[ix(pos)]) - kmin)];
            ++c;
            q[ix(c)] = pos;
        } else {
            // Here tail is a 0-based index, so it starts just past the sum valid entries.
            q[static_cast<std::size_t>(tail++)] = pos;
        }
    }
}

}  // namespace Numeric_Tools
