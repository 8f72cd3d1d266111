// Goals of the other reflection formats: a 1,500,000-line SAINT .raw file read and copied by
// READ_DATA_FILE in at most 0.6 s, and a 1,500,000-line HKLF 5 file read with the
// redundancy analysis (READ_HKLF5 ... ANA) in at most 0.5 s; the reflection loops of the
// import CIF: a 1,500,000-line SHELX file appended to import.cif (READ_SHELX_HKL "data") and
// a 1,500,000-line raw file turned into a SHELX-format file (READ_RAW_FILE "1"), each in at
// most 1.0 s.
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
#include "src/read_SHELX_HKL.h"
#include "src/sort.h"
#include "reflection_read_setup.h"

namespace {

constexpr int N = 1500000;

std::string bench_folder() { return bench_support::bench_folder("mirvante_formats_bench"); }

void write_text(const std::string& file, const std::string& text) {
    std::FILE* f = std::fopen(file.c_str(), "w");
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
}

// h, k, l, F2, sigma and a batch number (and cosines for the .raw file).
const std::string& raw_file() {
    static const std::string name = [] {
        const std::string file = bench_folder() + "/big.raw";
        std::string text;
        text.reserve(static_cast<std::size_t>(N) * 81);
        for (int i = 1; i <= N; ++i) {
            base::append_I(text, i % 41 - 20, 4);
            base::append_I(text, (i / 41) % 37 - 18, 4);
            base::append_I(text, (i / 1517) % 29 + 1, 4);
            base::append_F(text, static_cast<float>(i % 99991) * 0.1f, 8, 2);
            base::append_F(text, 1.0f + static_cast<float>(i % 97) * 0.01f, 8, 2);
            base::append_I(text, i % 900 + 1, 4);
            for (int c = 0; c < 6; ++c) base::append_F(text, static_cast<float>((i + c) % 2000 - 1000) * 0.00099f, 8, 5);
            text += '\n';
        }
        write_text(file, text);
        return file;
    }();
    return name;
}

// Single reflections of two components, every fifth line opening a two-line cluster, and a
// few repeats; a terminator at the end.
const std::string& hklf5_file() {
    static const std::string name = [] {
        const std::string file = bench_folder() + "/big5.hkl";
        std::string text;
        text.reserve(static_cast<std::size_t>(N) * 33 + 40);
        for (int i = 1; i <= N; ++i) {
            base::append_I(text, i % 41 - 20, 4);
            base::append_I(text, (i / 41) % 37 - 18, 4);
            base::append_I(text, (i / 1517) % 29 + 1, 4);
            base::append_F(text, static_cast<float>(i % 99991) * 0.1f, 8, 2);
            base::append_F(text, 1.0f + static_cast<float>(i % 97) * 0.01f, 8, 2);
            base::append_I(text, i % 5 == 0 ? -2 : i % 2 + 1, 4);
            text += '\n';
        }
        text += "   0   0   0    0.00    0.00   0\n";
        write_text(file, text);
        return file;
    }();
    return name;
}

void BM_ReadAndCopyRawFile(benchmark::State& state) {
    using namespace GLOBAL_VARIABLES;
    bench_support::prepare_reflection_read(N, raw_file(), 120000000, 1000);
    FORMAT_RAW = true;
    std::ostringstream out;
    base::console::set_output(&out);
    for (auto _ : state) {
        HKL_DATA_READ = false;
        base::open_unit(12, HKL_FILE, base::OpenMode::Old);
        READ_DATA_FILE(OK, "no_out");
        out.str("");
    }
    base::console::set_output(nullptr);
    HKL_MODULE::DEALLOCATE_HKL_ARRAYS();
    HKL_MODULE::N_REF = 0;
    state.SetItemsProcessed(static_cast<long long>(state.iterations()) * N);
}
BENCHMARK(BM_ReadAndCopyRawFile)->Unit(benchmark::kMillisecond);

void BM_ReadHklf5WithAnalysis(benchmark::State& state) {
    using namespace GLOBAL_VARIABLES;
    MIRVANTE_INIT();
    MIRVANTE_MODULE::CREATE_LOG_file = false;
    std::ostringstream out;
    base::console::set_output(&out);
    for (auto _ : state) {
        HKL_FILE = hklf5_file();
        HKLF5_ANA = true;
        READ_HKLF5_FILE();
        out.str("");
    }
    base::console::set_output(nullptr);
    state.SetItemsProcessed(static_cast<long long>(state.iterations()) * N);
}
BENCHMARK(BM_ReadHklf5WithAnalysis)->Unit(benchmark::kMillisecond);

void BM_ImportLoopFromShelxFile(benchmark::State& state) {
    using namespace GLOBAL_VARIABLES;
    MIRVANTE_INIT();
    MIRVANTE_MODULE::CREATE_LOG_file = false;
    const std::filesystem::path here = std::filesystem::current_path();
    const std::string file = hklf5_file();
    std::filesystem::current_path(bench_folder());
    std::ostringstream out;
    base::console::set_output(&out);
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove("import.cif");
        state.ResumeTiming();
        FILENAME_IN.HKL = file;
        READ_SHELX_HKL("data");
        out.str("");
    }
    base::console::set_output(nullptr);
    std::filesystem::remove("import.cif");
    std::filesystem::current_path(here);
    state.SetItemsProcessed(static_cast<long long>(state.iterations()) * N);
}
BENCHMARK(BM_ImportLoopFromShelxFile)->Unit(benchmark::kMillisecond);

void BM_RawFileToShelxFile(benchmark::State& state) {
    using namespace GLOBAL_VARIABLES;
    bench_support::prepare_reflection_read(N, raw_file(), 120000000, 1000);
    std::ostringstream out;
    base::console::set_output(&out);
    for (auto _ : state) {
        FILENAME_IN.RAW = raw_file();
        READ_RAW_FILE("1");
        out.str("");
    }
    base::console::set_output(nullptr);
    std::filesystem::remove(IMPORT_HKL_FILE);
    HKL_MODULE::DEALLOCATE_HKL_ARRAYS();
    HKL_MODULE::N_REF = 0;
    state.SetItemsProcessed(static_cast<long long>(state.iterations()) * N);
}
BENCHMARK(BM_RawFileToShelxFile)->Unit(benchmark::kMillisecond);

}  // namespace
