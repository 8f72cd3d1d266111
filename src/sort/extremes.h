// Internal to src/sort: only its own files, tests and benchmarks include it.
// The smallest and the largest value of a column as a pass in list order finds them, with
// the comparisons of several values side by side.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <tuple>
#include <vector>

#include "base/Parallel.h"

namespace SORT_EXTREMES {

// The best of four running values, each over every fourth position of the first i, then
// the positions left at the end in turn: what the pass in order from best = start leaves.
// The four may hold equal values of different bits (0 and -0), which only the pass in order
// can settle.
template <class Better>
float settle_runs(const float (&run)[4], const float* v, std::size_t n, std::size_t i, float start, Better better) {
    float best = run[0];
    for (std::size_t j = 1; j < 4; ++j) best = better(run[j], best) ? run[j] : best;
    for (std::size_t j = 0; j < 4; ++j) {
        if (!(run[j] == best) || std::bit_cast<std::uint32_t>(run[j]) == std::bit_cast<std::uint32_t>(best)) continue;
        best = start;
        for (std::size_t p = 0; p < n; ++p) best = better(v[p], best) ? v[p] : best;
        return best;
    }
    for (; i < n; ++i) best = better(v[i], best) ? v[i] : best;
    return best;
}

// The value that `for (x : v) if (better(x, best)) best = x;` leaves, from best = start.
// Four running values, each over every fourth position, then settle_runs. The pass keeps the
// first of equal values.
template <class Better>
float first_extreme(const float* v, std::size_t n, float start, Better better) {
    float run[4] = {start, start, start, start};
    std::size_t i = 0;
    for (; i + 4 <= n; i += 4)
        for (std::size_t j = 0; j < 4; ++j) run[j] = better(v[i + j], run[j]) ? v[i + j] : run[j];
    return settle_runs(run, v, n, i, start, better);
}

inline float first_min(const float* v, std::size_t n, float start) {
    return first_extreme(v, n, start, [](float x, float best) { return x < best; });
}

inline float first_max(const float* v, std::size_t n, float start) {
    return first_extreme(v, n, start, [](float x, float best) { return x > best; });
}

// first_min(v, n, lo_start) and first_max(v, n, hi_start) in one pass over the values.
inline void first_min_max(const float* v, std::size_t n, float lo_start, float hi_start, float& lo, float& hi) {
    const auto below = [](float x, float best) { return x < best; };
    const auto above = [](float x, float best) { return x > best; };
    float low[4] = {lo_start, lo_start, lo_start, lo_start}, high[4] = {hi_start, hi_start, hi_start, hi_start};
    std::size_t i = 0;
    for (; i + 4 <= n; i += 4)
        for (std::size_t j = 0; j < 4; ++j) {
            low[j] = below(v[i + j], low[j]) ? v[i + j] : low[j];
            high[j] = above(v[i + j], high[j]) ? v[i + j] : high[j];
        }
    lo = settle_runs(low, v, n, i, lo_start, below);
    hi = settle_runs(high, v, n, i, hi_start, above);
}

// first_min_max, a long column on several threads, a stretch each: the pass in order keeps the
// first value that equals the column's least (largest), so the stretches' own extremes, each
// from the start values, are taken in the stretches' order the way the pass takes values.
inline void shared_min_max(const float* v, std::size_t n, float lo_start, float hi_start, float& lo, float& hi) {
    constexpr std::size_t SHARED_FROM = std::size_t{1} << 17;
    if (n < base::shared_from(SHARED_FROM) || base::worker_count() < 2) {
        first_min_max(v, n, lo_start, hi_start, lo, hi);
        return;
    }
    std::mutex held;
    std::vector<std::tuple<std::size_t, float, float>> stretches;  // first position, least, largest
    base::run_pieces(n, SHARED_FROM / 2, [&](std::size_t from, std::size_t to) {
        float l = lo_start, h = hi_start;
        first_min_max(v + from, to - from, lo_start, hi_start, l, h);
        const std::lock_guard<std::mutex> hold(held);
        stretches.emplace_back(from, l, h);
    });
    std::sort(stretches.begin(), stretches.end());
    lo = lo_start;
    hi = hi_start;
    for (const auto& [from, l, h] : stretches) {
        lo = l < lo ? l : lo;
        hi = h > hi ? h : hi;
    }
}

}  // namespace SORT_EXTREMES
