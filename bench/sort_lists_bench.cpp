// The reflection-list tools on full-size data: HKL_DIFF of two 1,500,000-line SHELX files
// (goal: at most 0.6 s) and LIST_HKL_MAX 10 over 1,500,000 reflections held (goal: at most
// 0.2 s).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <sstream>
#include <string>

#include "base/Console.h"
#include "src/mirvante_init.h"
#include "src/mirvante_mod.h"
#include "src/sort.h"
#include "reflection_read_setup.h"

namespace {

// Times two reflection-list commands at full size: a comparison of two generated files on disk,
// and a listing of the ten strongest reflections from arrays filled in memory. Each benchmark
// initialises the program, sets its inputs through globals, captures the console in a local string
// stream and ends the redirection after its loop, before that stream is destroyed. Setup stays
// outside the timed loops.
constexpr int N = 1500000;

std::filesystem::path bench_folder() {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "mirvante_sort_lists_bench";
    std::filesystem::create_directories(folder);
    return folder;
}

void BM_HklDiffOfTwoFullFiles(benchmark::State& state) {
    using namespace GLOBAL_VARIABLES;
    MIRVANTE_INIT();
    MIRVANTE_MODULE::CREATE_LOG_file = false;
    const std::filesystem::path here = std::filesystem::current_path();
    std::filesystem::current_path(bench_folder());
    bench_support::write_shelx_reflections("one.hkl", N);
    bench_support::write_shelx_reflections("two.hkl", N);
    FILENAME_IN.HKL_DIFF(1) = "one.hkl";
    FILENAME_IN.HKL_DIFF(2) = "two.hkl";
    std::ostringstream out;
    base::console::set_output(&out);
    for (auto _ : state) {
        HKL_DIFF_ROUTINE();
        out.str("");
    }
    base::console::set_output(nullptr);
    // These names are relative, so the files must be deleted before the old working directory
    // comes back; a file that does not exist makes remove return false without an error.
    for (const char* f : {"one.hkl", "two.hkl", "HKL_diff.hkl"}) std::filesystem::remove(f);
    std::filesystem::current_path(here);
    state.SetItemsProcessed(static_cast<long long>(state.iterations()) * N);
}
BENCHMARK(BM_HklDiffOfTwoFullFiles)->Unit(benchmark::kMillisecond);

void BM_ListTenMostIntense(benchmark::State& state) {
    using namespace GLOBAL_VARIABLES;
    MIRVANTE_INIT();
    MIRVANTE_MODULE::CREATE_LOG_file = false;
    Max_ref = N;
    HKL_MODULE::ALLOCATE_HKL_ARRAYS();
    std::mt19937 gen(7);
    std::uniform_real_distribution<float> f(-10.0f, 50000.0f);
    for (std::size_t i = 1; i <= static_cast<std::size_t>(N); ++i) {
        // The indices cycle with periods 41, 37 and 29, so a triple returns after 43,993
        // reflections and occurs about 34 times in the list; i = 1 gives -19, -17, 1.
        HKL_MODULE::H(i) = static_cast<int>(i % 41) - 20;
        HKL_MODULE::K(i) = static_cast<int>(i % 37) - 18;
        HKL_MODULE::L(i) = static_cast<int>(i % 29);
        HKL_MODULE::F2(i) = f(gen);
        HKL_MODULE::SIG_F2(i) = 1.0f;
    }
    HKL_MODULE::N_REF = N;
    KEYWORD_FILE = HKL_DATA_READ = true;
    std::ostringstream out;
    base::console::set_output(&out);
    for (auto _ : state) {
        N_LIST_MAX = 10;
        LIST_HKL_MAX();
        out.str("");
    }
    base::console::set_output(nullptr);
    // Zeroing the count along with the arrays keeps N_REF from announcing 1,500,000 reflections
    // that are no longer held.
    HKL_MODULE::DEALLOCATE_HKL_ARRAYS();
    HKL_MODULE::N_REF = 0;
    state.SetItemsProcessed(static_cast<long long>(state.iterations()) * N);
}
BENCHMARK(BM_ListTenMostIntense)->Unit(benchmark::kMillisecond);

}  // namespace
