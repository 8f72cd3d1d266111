// The computation of a simulated powder pattern: 12,000 points (2theta 0-120, step 0.01,
// start-up X-ray pseudo-Voigt profile) from 5,000 reflections, counting noise included.
// Target: 20 ms. The second case gives the same list out of 2theta order.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "src/mirvante_init.h"
#include "src/mirvante_mod.h"
#include "src/mirvante_sfac/pattern_sim.h"

namespace {

struct Reflections {
    std::vector<float> two_theta, intensity;
};

// Positions by a fixed quasi-random sequence over 1-119 degrees, in increasing order.
Reflections reflections(int n, bool in_order) {
    Reflections r;
    for (int j = 1; j <= n; ++j) {
        const float u = 0.6180340f * static_cast<float>(j) - static_cast<float>(static_cast<int>(0.6180340f * static_cast<float>(j)));
        r.two_theta.push_back(1.0f + 118.0f * u);
        r.intensity.push_back(10.0f + 990.0f * (0.7548777f * static_cast<float>(j) - static_cast<float>(static_cast<int>(0.7548777f * static_cast<float>(j)))));
    }
    if (in_order) std::sort(r.two_theta.begin(), r.two_theta.end());
    return r;
}

void run(benchmark::State& state, bool in_order) {
    MIRVANTE_INIT();
    GLOBAL_VARIABLES::SHOW_PROGRESS = false;
    const Reflections r = reflections(5000, in_order);
    int npts = 0;
    for (auto _ : state) {
        const PatternSimulation s = SIMULATE_DIFFRACTION_PATTERN("x", 0.0f, 120.0f, r.two_theta, r.intensity);
        npts = s.NPTS;
        benchmark::DoNotOptimize(s.Y_MAX);
    }
    state.counters["points"] = static_cast<double>(npts);
}

void BM_PatternSim_12000Points_5000Reflections(benchmark::State& state) { run(state, true); }
void BM_PatternSim_12000Points_5000Reflections_OutOfOrder(benchmark::State& state) { run(state, false); }

}  // namespace

BENCHMARK(BM_PatternSim_12000Points_5000Reflections)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PatternSim_12000Points_5000Reflections_OutOfOrder)->Unit(benchmark::kMillisecond);
