// The theta pass over a full reflection list: 1,500,000 reflections of a triclinic cell,
// each given its sin(theta)/lambda, d and theta (goal: within 40 ms).
#include <benchmark/benchmark.h>

#include <cstddef>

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

void BM_CalculTheta(benchmark::State& state) {
    using namespace GLOBAL_VARIABLES;
    fill_reflections();
    UNIT_CELL.PARAM = {10.123f, 12.456f, 15.789f, 83.3f, 101.7f, 112.9f};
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
BENCHMARK(BM_CalculTheta)->Unit(benchmark::kMillisecond);

}  // namespace
