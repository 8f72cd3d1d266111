// Reading a full SHELX reflection file: 1,500,000 reflections of 5 columns (about 43 MB)
// read by READ_DATA_FILE with a cell and a wavelength known, output "no_out" (goal: at most
// 0.25 s), and the statistics pass over them (goal: at most 0.02 s, shown by the difference
// of the "out" and "no_out" runs).
#include <benchmark/benchmark.h>

#include <cstdio>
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

void setup() {
    bench_support::prepare_reflection_read(N, bench_file(), 43000000, 500);
    GLOBAL_VARIABLES::FORMAT_HKL = true;
}

void run(benchmark::State& state, const char* mode) {
    setup();
    std::ostringstream out;
    base::console::set_output(&out);
    for (auto _ : state) {
        read_once(mode);
        out.str("");
    }
    base::console::set_output(nullptr);
    HKL_MODULE::DEALLOCATE_HKL_ARRAYS();
    HKL_MODULE::N_REF = 0;
    state.SetItemsProcessed(static_cast<long long>(state.iterations()) * N);
}

void BM_ReadShelxFileNoOut(benchmark::State& state) { run(state, "no_out"); }
BENCHMARK(BM_ReadShelxFileNoOut)->Unit(benchmark::kMillisecond);

void BM_ReadShelxFileWithStatistics(benchmark::State& state) { run(state, "out"); }
BENCHMARK(BM_ReadShelxFileWithStatistics)->Unit(benchmark::kMillisecond);

}  // namespace
