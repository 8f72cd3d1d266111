// READ_EXP on a generated experiment file of 100 scans on one line of about 72 KB, longer
// than the reader's 65,536-character line, each scan with its goniometer move and an inactive
// entry to remove (goal: at most 50 ms).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>

#include "base/Console.h"
#include "base/Fields.h"
#include "src/mirvante_init.h"
#include "src/mirvante_mod.h"
#include "src/read_CELL.h"

#include "null_output.h"

namespace {

// The check in BM_ReadExpFile looks for the literal 100 and must change with this.
constexpr int kScans = 100;

std::string scan_text(int i) {
    std::string s = "{'phi': ";
    base::append_F(s, 0.01 * i, 0, 7);
    s += ", 'chi': 0.9553166, 'omega': -0.5235988}, 'moveto': {'phi': 0.1, 'chi': 0.2, 'omega': 0.3}, "
         "'dx': 40.0, 'theta': -0.2617994, 'attenuation': ";
    // Gives a non-zero attenuation to the scans 7, 14 and so on up to 98, 14 of the 100.
    s += i % 7 == 0 ? "3" : "0";
    s += ", 'sensitivity': 2, 'step': 0.0087266, 'angle': 'omega', {'active': False, 'dx': 60.0}, "
         "'start': -1.0471976}, 'end': 0.5235988, 'frameangle': ('replace', 0.0087266), 'frametime': "
         "('replace', 10.0), 'detector': {'binning': 1, 'gain': 'high', 'mode': 'shutterless', 'temperature': "
         "-20.0, 'name': 'photon'}, 'comment': '";
    // The padding adds 20,000 characters over the file; without it the line would be about 52 KB
    // and fit within the reader's line length.
    s += std::string(200, 'c');
    s += "', 'fastscan': False, 'invertscan': False}";
    return s;
}

const std::string& bench_file() {
    static const std::string name = [] {
        const std::filesystem::path folder = std::filesystem::temp_directory_path() / "mirvante_exp_file_bench";
        std::filesystem::create_directories(folder);
        const std::string file = (folder / "strategy.exp").string();
        std::string text = "{'scanset': [";
        // Commas go between scans but not after the last, and the single newline follows the
        // closing brace, which keeps the whole set on one line.
        for (int i = 1; i <= kScans; ++i) text += scan_text(i) + (i < kScans ? ", " : "");
        text += "], 'wavelength': 0.71073}\n";
        std::FILE* f = std::fopen(file.c_str(), "w");
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
        return file;
    }();
    return name;
}

void BM_ReadExpFile(benchmark::State& state) {
    MIRVANTE_INIT();
    MIRVANTE_MODULE::CREATE_LOG_file = false;
    // Set after MIRVANTE_INIT, which restores the defaults.
    GLOBAL_VARIABLES::FILENAME_IN.EXP = bench_file();
    std::ostringstream first;
    base::console::set_output(&first);
    // One untimed call with its output captured, to prove that the long line is read to its end
    // before its speed is measured.
    READ_EXP_FILE();
    // Buffered console text must reach the stream before it is searched.
    base::console::flush();
    if (first.str().find(" . Number of scans: 100") == std::string::npos)
        state.SkipWithError("the 100 scans were not counted");
    // Output is dropped during the timed calls, so the captured text does not grow and add to the
    // time.
    base::console::set_output(&bench_support::null_stream());
    for (auto _ : state) READ_EXP_FILE();
    // Returns the console to its default, so that later benchmarks do not inherit the null stream.
    base::console::set_output(nullptr);
    state.counters["KB"] = static_cast<double>(std::filesystem::file_size(bench_file())) / 1e3;
}

}  // namespace

BENCHMARK(BM_ReadExpFile)->Unit(benchmark::kMillisecond);
