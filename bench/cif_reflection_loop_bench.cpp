// The reflection sections of the output CIF over 1,500,000 reflections: the loop rows written
// into a file (goal: within 0.5 s) and the count with the index and theta limits (goal: within
// 10 ms).
#include <benchmark/benchmark.h>

#include <cstddef>
#include <filesystem>
#include <string>

#include "base/Units.h"
#include "src/create_CIF.h"
#include "src/mirvante_mod.h"

namespace {

constexpr int N = 1500000;

void fill_reflections() {
    using namespace HKL_MODULE;
    GLOBAL_VARIABLES::Max_ref = N;
    ALLOCATE_HKL_ARRAYS();
    for (std::size_t i = 1; i <= static_cast<std::size_t>(N); ++i) {
        const int n = static_cast<int>(i);
        H(i) = n % 81 - 40;
        K(i) = (n / 81) % 81 - 40;
        L(i) = (n / 6561) % 81 - 40;
        F2(i) = static_cast<float>((n * 37) % 200000) * 0.37f - 500.0f;
        SIG_F2(i) = static_cast<float>(n % 5000) * 0.11f + 0.5f;
        CODE(i) = n % 7 + 1;
        THETA_HKL(i) = static_cast<float>(n % 3000) * 0.01f + 1.0f;
    }
    N_REF = N;
    GLOBAL_VARIABLES::KEYWORD_CELL = true;
    GLOBAL_VARIABLES::KEYWORD_WAVE = true;
}

const std::string& bench_file() {
    static const std::string file =
        (std::filesystem::temp_directory_path() / "bench_cif_reflections.cif").string();
    return file;
}

// The whole loop, written each time into a new file.
void BM_HklDataLoop(benchmark::State& state) {
    fill_reflections();
    for (auto _ : state) {
        base::open_unit(CIF_MODULE::CIF_UNIT, bench_file(), base::OpenMode::Replace);
        WRITE_CIF_FILE("HKL_DATA");
        base::close_unit(CIF_MODULE::CIF_UNIT);
    }
    state.SetItemsProcessed(static_cast<long long>(state.iterations()) * N);
    std::filesystem::remove(bench_file());
    HKL_MODULE::DEALLOCATE_HKL_ARRAYS();
}
BENCHMARK(BM_HklDataLoop)->Unit(benchmark::kMillisecond);

// The limits, appended to one open file: the pass over the list is what is timed.
void BM_DataLimits(benchmark::State& state) {
    fill_reflections();
    base::open_unit(CIF_MODULE::CIF_UNIT, bench_file(), base::OpenMode::Replace);
    for (auto _ : state) WRITE_CIF_FILE("DATA_LIMITS");
    base::close_unit(CIF_MODULE::CIF_UNIT);
    state.SetItemsProcessed(static_cast<long long>(state.iterations()) * N);
    std::filesystem::remove(bench_file());
    HKL_MODULE::DEALLOCATE_HKL_ARRAYS();
}
BENCHMARK(BM_DataLimits)->Unit(benchmark::kMillisecond);

}  // namespace
