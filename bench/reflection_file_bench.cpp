// Reading a full SHELX reflection file: 1,500,000 reflections of 5 columns (about 43 MB)
// read by READ_DATA_FILE with a cell and a wavelength known, output "no_out" (goal: at most
// 0.25 s), and the statistics pass over them (goal: at most 0.02 s, shown by the difference
// of the "out" and "no_out" runs); the read into fresh arrays, and the resident size that the
// first read of a process and its statistics add per reflection (a file without batch numbers
// leaves the pages of the codes untouched, the shells take a byte a reflection).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <filesystem>
#include <sstream>
#include <string>

#include "base/Console.h"
#include "base/Fields.h"
#include "base/Units.h"
#include "src/mirvante_init.h"
#include "src/mirvante_mod.h"
#include "src/sort.h"
#include "reflection_read_setup.h"

namespace {

constexpr int N = 1500000;

const std::string& bench_file() {
    static const std::string name = [] {
        const std::filesystem::path folder = std::filesystem::temp_directory_path() / "mirvante_reflection_bench";
        std::filesystem::create_directories(folder);
        const std::string file = (folder / "big.hkl").string();
        bench_support::write_shelx_reflections(file, N);
        return file;
    }();
    return name;
}

void read_once(const char* mode) {
    using namespace GLOBAL_VARIABLES;
    HKL_DATA_READ = false;
    base::open_unit(12, HKL_FILE, base::OpenMode::Old);
    READ_DATA_FILE(OK, mode);
}

// The start-up state and the arrays are made once per process, as the program makes them
// once. Google Benchmark calls a benchmark function more than once (a first run of one
// iteration to size the next); a fresh allocation at each call made every timed read pay
// the first touch of about 170 MB of new pages, which is not the cost of reading a file.
// BM_ReadShelxFileFreshArrays shows that cost on its own.
void setup() {
    static const bool done = [] {
        bench_support::prepare_reflection_read(N, bench_file(), 43000000, 500);
        GLOBAL_VARIABLES::FORMAT_HKL = true;
        return true;
    }();
    (void)done;
}

void run(benchmark::State& state, const char* mode) {
    setup();
    std::ostringstream out;
    base::console::set_output(&out);
    read_once(mode);  // the pages of the arrays in use, as after any earlier read
    out.str("");
    for (auto _ : state) {
        read_once(mode);
        out.str("");
    }
    base::console::set_output(nullptr);
    state.SetItemsProcessed(static_cast<long long>(state.iterations()) * N);
}

// Resident size of the process in kB.
long resident_kb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    return 0;
}

// The first read of the process and the statistics after it, as the program's FILE makes
// them: the counters resident_B_per_obs_read and resident_B_per_obs_with_statistics are what
// they add to the resident size per reflection, the pages they touch in arrays never used
// before. Meaningful only as the first case of a fresh process:
//   bench_reflection_file --benchmark_filter=FirstRead
void BM_ReadShelxFileFirstRead(benchmark::State& state) {
    setup();
    std::ostringstream out;
    base::console::set_output(&out);
    double read = 0.0, with_statistics = 0.0;
    for (auto _ : state) {
        const long before = resident_kb();
        read_once("out");
        read += static_cast<double>(resident_kb() - before);
        CLASSEMENT(0, "no_sort");
        with_statistics += static_cast<double>(resident_kb() - before);
        out.str("");
    }
    base::console::set_output(nullptr);
    state.SetItemsProcessed(static_cast<long long>(state.iterations()) * N);
    const double per_obs = 1024.0 / static_cast<double>(state.iterations()) / N;
    state.counters["resident_B_per_obs_read"] = read * per_obs;
    state.counters["resident_B_per_obs_with_statistics"] = with_statistics * per_obs;
}
BENCHMARK(BM_ReadShelxFileFirstRead)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ReadShelxFileNoOut(benchmark::State& state) { run(state, "no_out"); }
BENCHMARK(BM_ReadShelxFileNoOut)->Unit(benchmark::kMillisecond);

void BM_ReadShelxFileWithStatistics(benchmark::State& state) { run(state, "out"); }
BENCHMARK(BM_ReadShelxFileWithStatistics)->Unit(benchmark::kMillisecond);

// The first read into newly allocated arrays: the read above plus the first touch of their
// pages (the allocation itself is not timed).
void BM_ReadShelxFileFreshArrays(benchmark::State& state) {
    setup();
    std::ostringstream out;
    base::console::set_output(&out);
    for (auto _ : state) {
        state.PauseTiming();
        HKL_MODULE::DEALLOCATE_HKL_ARRAYS();
        HKL_MODULE::ALLOCATE_HKL_ARRAYS();
        state.ResumeTiming();
        read_once("no_out");
        out.str("");
    }
    base::console::set_output(nullptr);
    state.SetItemsProcessed(static_cast<long long>(state.iterations()) * N);
}
BENCHMARK(BM_ReadShelxFileFreshArrays)->Unit(benchmark::kMillisecond);

}  // namespace
