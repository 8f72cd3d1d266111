// Creating the reflection arrays at their default capacity must not touch every page: the
// arrays are created uninitialised, so the cost is that of a few large mappings, far below
// one pass over the 430 bytes per reflection that a value-initialised container writes.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <vector>

#include "src/mirvante_mod.h"

namespace {

constexpr int DEFAULT_MAX_REF = 1500000;
constexpr std::size_t BYTES_PER_REFLECTION = 430;

void BM_AllocateHklArrays(benchmark::State& state) {
    GLOBAL_VARIABLES::Max_ref = DEFAULT_MAX_REF;
    for (auto _ : state) {
        HKL_MODULE::ALLOCATE_HKL_ARRAYS();
        benchmark::DoNotOptimize(HKL_MODULE::HKL_LINE.field(1));
        HKL_MODULE::DEALLOCATE_HKL_ARRAYS();
    }
    state.SetBytesProcessed(static_cast<long long>(state.iterations()) * DEFAULT_MAX_REF *
                            static_cast<long long>(BYTES_PER_REFLECTION));
}
BENCHMARK(BM_AllocateHklArrays)->Unit(benchmark::kMillisecond);

// For comparison: the same amount of storage in a value-initialised vector.
void BM_ValueInitialisedVector(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<char> v(static_cast<std::size_t>(DEFAULT_MAX_REF) * BYTES_PER_REFLECTION);
        benchmark::DoNotOptimize(v.data());
    }
    state.SetBytesProcessed(static_cast<long long>(state.iterations()) * DEFAULT_MAX_REF *
                            static_cast<long long>(BYTES_PER_REFLECTION));
}
BENCHMARK(BM_ValueInitialisedVector)->Unit(benchmark::kMillisecond);

}  // namespace
