// The MERGE step alone on a list already read: 1,500,000 observations in P 21 21 21 (a 40,
// b 50, c 60 A, to d = 1 A), about 62 000 unique reflections seen some 24 times each, read
// once by CELL, WAVE, SPGR and FILE as the program runs them; each iteration is the MERGE
// keyword's run (grouping, sums, merged file, completeness). Goal: at most half the time of
// the fastest peer library's merge of the same list (bench/peers.sh prints the ratio).
//
// The list is made here from a fixed seed by the recipe of bench/peers.sh; with the variable
// MIRVANTE_MERGE_BENCH_HKL naming a SHELX file (peers.sh gives its own) that file is read
// instead, so that the program and the peers merge the same observations.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "base/Console.h"
#include "base/Fields.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/interactive.h"
#include "src/mirvante_init.h"
#include "src/mirvante_mod.h"
#include "src/read_CFL.h"
#include "src/read_KEYW.h"

namespace {

constexpr int N_OBS = 1500000;

std::ostringstream& sink() {
    static std::ostringstream out;
    return out;
}

// The recipe of peers.sh: the unique reflections of the box to d = 1 A (P 21 21 21
// absences out), 95 % of them kept with an intensity in [20, 40000]; each observation a
// random kept reflection with random signs, its intensity within 5 % of the reflection's.
void write_list(const std::string& file) {
    std::mt19937_64 gen(20240611);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    struct Unique {
        int h, k, l;
        double i0;
    };
    std::vector<Unique> unique;
    const double a = 40.0, b = 50.0, c = 60.0;
    for (int h = 0; h <= 40; ++h)
        for (int k = 0; k <= 50; ++k)
            for (int l = 0; l <= 60; ++l) {
                if ((h == 0 && k == 0 && l == 0) || h * h / (a * a) + k * k / (b * b) + l * l / (c * c) > 1.0) continue;
                if ((k == 0 && l == 0 && h % 2) || (h == 0 && l == 0 && k % 2) || (h == 0 && k == 0 && l % 2)) continue;
                if (unit(gen) < 0.95) unique.push_back({h, k, l, 20.0 + unit(gen) * (40000.0 - 20.0)});
            }
    std::uniform_int_distribution<std::size_t> pick(0, unique.size() - 1);
    std::string text;
    text.reserve(static_cast<std::size_t>(N_OBS) * 29);
    for (int i = 0; i < N_OBS; ++i) {
        Unique u = unique[pick(gen)];
        if (unit(gen) < 0.5) u.h = -u.h;
        if (unit(gen) < 0.5) u.k = -u.k;
        if (unit(gen) < 0.5) u.l = -u.l;
        const double f2 = u.i0 * (0.95 + 0.1 * unit(gen));
        char line[64];
        std::snprintf(line, sizeof line, "%4d%4d%4d%8.2f%8.2f\n", u.h, u.k, u.l, f2, std::sqrt(f2) + 1.0);
        text += line;
    }
    std::FILE* f = std::fopen(file.c_str(), "w");
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
}

// One command line as the keyword loop runs it.
void run_line(const std::string& text) {
    std::string line = base::pad(text, 256);
    GLOBAL_VARIABLES::UNKNOWN_KEYWORD = false;
    GLOBAL_VARIABLES::UNKNOWN_CFL_KEYWORD = false;
    IDENTIFICATION_CFL_KEYWORDS(line);
    if (GLOBAL_VARIABLES::UNKNOWN_CFL_KEYWORD) IDENTIFICATION_KEYWORDS(line);
    RUN_KEYWORD_INTERACTIVE(text.substr(0, text.find(' ')));
}

// The list read once per process in a private folder (the merged file is written there),
// the program's state as after the FILE line of the peers' run.
bool read_list() {
    static const bool ok = [] {
        const std::filesystem::path folder = std::filesystem::temp_directory_path() / "mirvante_merge_bench";
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        std::filesystem::current_path(folder);
        // The list and the merged file (some 45 MB) go with the process.
        static struct Cleanup {
            std::filesystem::path folder;
            ~Cleanup() {
                std::error_code ec;
                std::filesystem::current_path(folder.parent_path(), ec);
                std::filesystem::remove_all(folder, ec);
            }
        } cleanup{folder};
        const char* given = std::getenv("MIRVANTE_MERGE_BENCH_HKL");
        if (given != nullptr && *given != '\0') {
            std::filesystem::remove("x.hkl");
            std::filesystem::create_symlink(std::filesystem::absolute(given), "x.hkl");
        } else {
            write_list("x.hkl");
        }
        MIRVANTE_INIT();
        MIRVANTE_MODULE::CREATE_LOG_file = false;
        base::console::set_output(&sink());
        for (const char* line : {"CELL 40 50 60 90 90 90", "WAVE 0.71073", "SPGR P 21 21 21", "FILE x.hkl"}) run_line(line);
        base::console::flush();
        return HKL_MODULE::N_REF == N_OBS && GLOBAL_VARIABLES::HKL_SORTED_BY_THETA;
    }();
    return ok;
}

std::string merge_once() {
    sink().str("");
    run_line("MERGE");
    base::console::flush();
    return sink().str();
}

void BM_MergeAfterRead(benchmark::State& state) {
    if (!read_list()) {
        state.SkipWithError("the list was not read as the program reads it");
        return;
    }
    // Every run finds the list as the first left it: the same report each time.
    const std::string first = merge_once();
    for (auto _ : state) {
        const std::string report = merge_once();
        if (report != first) {
            state.SkipWithError("a later merge reported differently");
            break;
        }
    }
    state.SetItemsProcessed(static_cast<long long>(state.iterations()) * N_OBS);
}
BENCHMARK(BM_MergeAfterRead)->Unit(benchmark::kMillisecond);

}  // namespace
