// Internal to src/sort: only its own files, tests and benchmarks include it.
// The smallest and the largest value of a column as a pass in list order finds them, with
// the comparisons of several values side by side.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

namespace SORT_EXTREMES {

// The value that `for (x : v) if (better(x, best)) best = x;` leaves, from best = start.
// Four running values, each over every fourth position, then the best of the four and the
// positions left at the end in turn. The pass keeps the first of equal values; the four may
// hold equal values of different bits (0 and -0), which only the pass in order can settle.
template <class Better>
float first_extreme(const float* v, std::size_t n, float start, Better better) {
    float run[4] = {start, start, start, start};
    std::size_t i = 0;
    for (; i + 4 <= n; i += 4)
        for (std::size_t j = 0; j < 4; ++j) run[j] = better(v[i + j], run[j]) ? v[i + j] : run[j];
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

inline float first_min(const float* v, std::size_t n, float start) {
    return first_extreme(v, n, start, [](float x, float best) { return x < best; });
}

inline float first_max(const float* v, std::size_t n, float start) {
    return first_extreme(v, n, start, [](float x, float best) { return x > best; });
}

}  // namespace SORT_EXTREMES
