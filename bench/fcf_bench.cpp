// The Fo/Fc analysis of READ_FCF on a generated list-4 file of 1,500,000 reflections (about
// 80 MB, no outliers), single thread: the one reading and parsing of the file (goal: at most
// 0.35 s); the whole READ_FCF run, four passes, summary, two sorts and group tables, no files
// (goal: at most 1.5 s); and the merged OMIT proposal of four screens of 100,000 outliers each
// (goal: at most 0.2 s added).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

#include "base/Console.h"
#include "base/Fields.h"
#include "src/mirvante_init.h"
#include "src/mirvante_mod.h"
#include "src/sort.h"
#include "src/sort/fcf_internal.h"

#include "null_output.h"

namespace {

constexpr int N = 1500000;

const std::string& bench_file() {
    static const std::string name = [] {
        const std::filesystem::path folder = std::filesystem::temp_directory_path() / "mirvante_fcf_bench";
        std::filesystem::create_directories(folder);
        const std::string file = (folder / "big.fcf").string();
        std::string text =
            "data_big\n_cell_length_a 10.2\n_cell_length_b 11.3\n_cell_length_c 12.4\n_cell_angle_alpha 90\n"
            "_cell_angle_beta 101.5\n_cell_angle_gamma 90\nloop_\n _refln_index_h\n _refln_index_k\n"
            " _refln_index_l\n _refln_F_squared_calc\n _refln_F_squared_meas\n _refln_F_squared_sigma\n"
            " _refln_observed_status\n";
        text.reserve(static_cast<std::size_t>(N) * 54);
        for (int i = 1; i <= N; ++i) {
            const float fc = 10.0f + static_cast<float>(i % 99991) * 0.37f;
            base::append_I(text, i % 41 - 20, 4);
            base::append_I(text, (i / 41) % 37 - 18, 4);
            base::append_I(text, (i / 1517) % 29 + 1, 4);
            text += ' ';
            base::append_F(text, fc, 13, 2);
            base::append_F(text, fc * (1.0f + static_cast<float>(i % 7 - 3) * 0.01f), 13, 2);
            base::append_F(text, 5.0f + fc * 0.05f, 10, 2);
            text += " o\n";
        }
        std::FILE* f = std::fopen(file.c_str(), "w");
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
        return file;
    }();
    return name;
}

void setup() {
    using namespace GLOBAL_VARIABLES;
    MIRVANTE_INIT();
    MIRVANTE_MODULE::CREATE_LOG_file = false;
    Max_ref = N;
    HKL_MODULE::ALLOCATE_HKL_ARRAYS();
    FILENAME_IN.FCF = bench_file();
    base::console::set_output(&bench_support::null_stream());
}

void BM_ReadAndParseOnce(benchmark::State& state) {
    setup();
    for (auto _ : state) {
        const FCF_ANALYSIS_PARTS::FcfFile f = FCF_ANALYSIS_PARTS::read_fcf_file(bench_file());
        benchmark::DoNotOptimize(f.records.data());
        if (f.records.size() != static_cast<std::size_t>(N)) state.SkipWithError("not every reflection was read");
    }
    base::console::set_output(nullptr);
}
BENCHMARK(BM_ReadAndParseOnce)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_WholeReadFcf(benchmark::State& state) {
    setup();
    for (auto _ : state) {
        READ_FCF_FILE();
        if (HKL_MODULE::N_REF != N) state.SkipWithError("not every reflection was analysed");
    }
    base::console::set_output(nullptr);
}
BENCHMARK(BM_WholeReadFcf)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_OmitProposal(benchmark::State& state) {
    // Four screens of 100,000 outliers, the later ones half made of reflections met before.
    std::vector<std::string> lists[4];
    for (int s = 0; s < 4; ++s)
        for (int i = 0; i < 100000; ++i) {
            const int j = (i % 2 == 0 && s > 0) ? i + 100000 * (s - 1) : i + 100000 * s;
            lists[s].push_back(FCF_ANALYSIS_PARTS::omit_entry(j % 199 - 99, (j / 199) % 199 - 99, j / 39601));
        }
    for (auto _ : state) {
        const std::vector<std::string> omit = FCF_ANALYSIS_PARTS::merge_omit_lists(lists[0], lists[1], lists[2], lists[3]);
        benchmark::DoNotOptimize(omit.data());
    }
}
BENCHMARK(BM_OmitProposal)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
