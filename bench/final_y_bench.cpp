// Goal: the final.y road of READ_DATA_FILE on a generated plain final.y file of 1,500,000
// reflections (about 135 MB: a reflection start, an index line and an intensity line each)
// read, stored and written to final_y.HKL in at most 1.5 s.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>

#include "base/Console.h"
#include "base/Fields.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/mirvante_mod.h"
#include "src/sort.h"
#include "reflection_read_setup.h"

namespace {

constexpr int N = 1500000;

std::string bench_folder() { return bench_support::bench_folder("mirvante_final_y_bench"); }

// The indices over a box of 41 x 37 x 29 (never 0 0 0), the intensities over a wide range.
const std::string& final_y_file() {
    // The initializer runs on the first call alone, so the file is written once per process and
    // repeated runs of the benchmark function reuse it.
    static const std::string name = [] {
        const std::string file = bench_folder() + "/final.y";
        std::string text =
            "<?xml version=\"1.0\"?>\n<FINALY>\n  <SOURCE TYPE=\"XRAY\" TARGET=\"MO\" />\n<CELL>\n"
            "<DIMENSIONS TYPE=\"standard\" A=\"10.2\" B=\"11.3\" C=\"12.4\" ALPHA=\"90\" BETA=\"101.5\" "
            "GAMMA=\"90\"/>\n</CELL>\n<REFLECTIONS>\n";
        text.reserve(static_cast<std::size_t>(N) * 80);
        for (int i = 1; i <= N; ++i) {
            // H turns fastest, K steps every 41 reflections and L every 41 * 37 = 1517, so i = 1
            // gives -19 -18 1 and a triple comes back after 41 * 37 * 29 = 43993 reflections. L
            // runs from 1 to 29, which is what keeps 0 0 0 out.
            text += "<REFLECTION>\n<INDEX H=\"" + std::to_string(i % 41 - 20) + "\" K=\"" +
                    std::to_string((i / 41) % 37 - 18) + "\" L=\"" + std::to_string((i / 1517) % 29 + 1) +
                    "\"/>\n<INTENSITY I=\"";
            // The trim removes the padding of the fixed-width field, leaving the bare number
            // between the quotes.
            text += base::trim(base::fmt_F(static_cast<float>(i % 99991) * 0.1f, 10, 1));
            text += "\" SIGMA=\"";
            text += base::trim(base::fmt_F(1.0f + static_cast<float>(i % 97) * 0.01f, 10, 2));
            text += "\"/>\n";
        }
        text += "</REFLECTIONS>\n</FINALY>\n";
        std::FILE* f = std::fopen(file.c_str(), "w");
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
        return file;
    }();
    return name;
}

void BM_ReadFinalYFile(benchmark::State& state) {
    using namespace GLOBAL_VARIABLES;
    const std::string file = final_y_file();
    const std::filesystem::path here = std::filesystem::current_path();
    // The output final_y.HKL is named without a folder, so the run moves here; its removal below
    // must come before the old folder is restored.
    std::filesystem::current_path(bench_folder());
    bench_support::prepare_reflection_read(N, file, static_cast<std::int64_t>(std::filesystem::file_size(file)), 1000);
    FORMAT_FINAL_Y = true;
    std::ostringstream out;
    base::console::set_output(&out);
    for (auto _ : state) {
        // Each turn must start as if nothing had been read, with the file opened afresh on unit
        // 12; both steps fall inside the timing.
        HKL_DATA_READ = false;
        base::open_unit(12, HKL_FILE, base::OpenMode::Old);
        READ_DATA_FILE(OK, "no_out");
        out.str("");
    }
    // The console was given the address of a local stream, so it must be detached before out is
    // destroyed.
    base::console::set_output(nullptr);
    std::filesystem::remove("final_y.HKL");
    std::filesystem::current_path(here);
    HKL_MODULE::DEALLOCATE_HKL_ARRAYS();
    HKL_MODULE::N_REF = 0;
    state.SetItemsProcessed(static_cast<long long>(state.iterations()) * N);
}
BENCHMARK(BM_ReadFinalYFile)->Unit(benchmark::kMillisecond);

}  // namespace
