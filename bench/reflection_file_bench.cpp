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
        std::string text;
        text.reserve(static_cast<std::size_t>(N) * 29);
        for (int i = 1; i <= N; ++i) {
            base::append_I(text, i % 41 - 20, 4);
            base::append_I(text, (i / 41) % 37 - 18, 4);
            base::append_I(text, (i / 1517) % 29 + 1, 4);
            base::append_F(text, static_cast<float>(i % 99991) * 0.1f, 8, 2);
            base::append_F(text, 1.0f + static_cast<float>(i % 97) * 0.01f, 8, 2);
            text += '\n';
        }
        std::FILE* f = std::fopen(file.c_str(), "w");
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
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
