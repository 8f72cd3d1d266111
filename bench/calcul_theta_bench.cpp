// The theta pass over a full reflection list: 1,500,000 reflections of a triclinic cell,
// each given its sin(theta)/lambda, d and theta (goal: within 40 ms); and 1,500,000
// observations of some 60,000 reflections of an orthorhombic cell, each a random sign change
// of one of them, as a data set of many equivalents holds them.
#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>
#include <random>
#include <vector>

#include "src/calculs.h"
#include "src/mirvante_mod.h"

namespace {

constexpr int N = 1500000;

void fill_reflections() {
    GLOBAL_VARIABLES::Max_ref = N;
    HKL_MODULE::ALLOCATE_HKL_ARRAYS();
    // Indices up to 40 in each direction, as a large data set holds them.
    for (std::size_t i = 1; i <= static_cast<std::size_t>(N); ++i) {
        const int n = static_cast<int>(i);
        HKL_MODULE::H(i) = n % 81 - 40;
        HKL_MODULE::K(i) = (n / 81) % 81 - 40;
        HKL_MODULE::L(i) = (n / 6561) % 81 - 40;
    }
    HKL_MODULE::N_REF = N;
}

// The theta pass over the list held, in the cell given, then the list freed.
void time_theta_pass(benchmark::State& state, const std::array<float, 6>& cell) {
    using namespace GLOBAL_VARIABLES;
    UNIT_CELL.PARAM = cell;
    KEYWORD_CELL = true;
    WAVELENGTH = 0.71073f;
    KEYWORD_WAVE = true;
    for (auto _ : state) {
        CALCUL_THETA();
        benchmark::DoNotOptimize(HKL_MODULE::THETA_HKL.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<long long>(state.iterations()) * N);
    HKL_MODULE::DEALLOCATE_HKL_ARRAYS();
}

void BM_CalculTheta(benchmark::State& state) {
    fill_reflections();
    time_theta_pass(state, {10.123f, 12.456f, 15.789f, 83.3f, 101.7f, 112.9f});
}
BENCHMARK(BM_CalculTheta)->Unit(benchmark::kMillisecond);

void BM_CalculThetaEquivalents(benchmark::State& state) {
    GLOBAL_VARIABLES::Max_ref = N;
    HKL_MODULE::ALLOCATE_HKL_ARRAYS();
    // The reflections of a 40 x 50 x 60 A cell to d = 1 A.
    std::vector<std::array<int, 3>> unique;
    for (int h = 0; h <= 40; ++h)
        for (int k = 0; k <= 50; ++k)
            for (int l = 0; l <= 60; ++l)
                if ((h | k | l) != 0 && h * h / 1600.0 + k * k / 2500.0 + l * l / 3600.0 <= 1.0) unique.push_back({h, k, l});
    std::mt19937 gen(20240611);
    std::uniform_int_distribution<std::size_t> pick(0, unique.size() - 1);
    std::uniform_int_distribution<int> sign(0, 1);
    for (std::size_t i = 1; i <= static_cast<std::size_t>(N); ++i) {
        const std::array<int, 3>& r = unique[pick(gen)];
        HKL_MODULE::H(i) = sign(gen) ? -r[0] : r[0];
        HKL_MODULE::K(i) = sign(gen) ? -r[1] : r[1];
        HKL_MODULE::L(i) = sign(gen) ? -r[2] : r[2];
    }
    HKL_MODULE::N_REF = N;
    time_theta_pass(state, {40.0f, 50.0f, 60.0f, 90.0f, 90.0f, 90.0f});
}
BENCHMARK(BM_CalculThetaEquivalents)->Unit(benchmark::kMillisecond);

}  // namespace
