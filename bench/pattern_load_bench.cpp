// Loading generated powder patterns of 1,000,000 points: a free-format file (about 8 MB;
// target 0.08 s), an XYDATA file of four columns (about 60 MB; target 0.4 s) and a powder CIF
// (about 37 MB; target 0.5 s). The files are written once, outside the timed loop.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "bench/bench_folder.h"
#include "zanf/Pattern_Tools.h"

namespace {

constexpr int kPoints = 1000000;

void write_free(const std::string& name) {
    std::string f;
    f += "# Title: generated\n0.0 0.0001 " + std::to_string(0.0001 * (kPoints - 1)) + "\n";
    char buf[32];
    for (int i = 0; i < kPoints; ++i) {
        std::snprintf(buf, sizeof buf, "%7d%c", 1000 + static_cast<int>((static_cast<long long>(i) * 7919) % 90000), i % 10 == 9 ? '\n' : ' ');
        f += buf;
    }
    std::ofstream(name, std::ios::binary) << f;
}

void write_xydata(const std::string& name) {
    std::string f;
    f += "XYDATA\nTITLE generated\nScattering variable: 2theta\nLegend_X 2theta\nTEMP 295\nINTER 1.0 1.0 2 0.0001\n";
    char buf[96];
    for (int i = 0; i < kPoints; ++i) {
        const double y = 1000.0 + static_cast<int>((static_cast<long long>(i) * 7919) % 90000);
        std::snprintf(buf, sizeof buf, "%14.6f %14.4f %12.4f %14.4f\n", 5.0 + 0.0001 * i, y, 31.6, y - 3.0);
        f += buf;
    }
    std::ofstream(name, std::ios::binary) << f;
}

void write_cif(const std::string& name) {
    std::string f;
    f += "data_gen\n_pd_block_id  GEN\n_diffrn_radiation_probe   x-ray\n_pd_proc_number_of_points " +
         std::to_string(kPoints) + "\nloop_\n_pd_proc_point_id\n_pd_proc_2theta_corrected\n_pd_proc_intensity_total\n"
         "_pd_calc_intensity_total\n_pd_proc_intensity_bkg_calc\n";
    char buf[96];
    for (int i = 0; i < kPoints; ++i) {
        const int y = 1000 + static_cast<int>((static_cast<long long>(i) * 7919) % 90000);
        std::snprintf(buf, sizeof buf, "%d %.4f %d(%d) %d %d\n", i + 1, 5.0 + 0.0001 * i, y, 30, y - 3, 50);
        f += buf;
    }
    std::ofstream(name, std::ios::binary) << f;
}

// One folder for the three files, made on first use.
void folder() { static bench_support::BenchFolder dir("pattern_load_bench"); }

template <void (*Write)(const std::string&)>
void load(benchmark::State& state, const char* file, const char* mode) {
    // Google Benchmark calls this function more than once: the folder and file are made once.
    folder();
    static bool written = (Write(file), true);
    (void)written;
    Pattern_Tools::Pattern_Record p;
    for (auto _ : state) {
        if (*mode) Pattern_Tools::Load_Pattern_File(file, p, mode);
        else Pattern_Tools::Load_Pattern_File(file, p);
        if (Pattern_Tools::Pattern_Error || p.Npoints != kPoints) state.SkipWithError("the pattern did not load");
        benchmark::DoNotOptimize(p.Y.data());
    }
}

void BM_load_free_format(benchmark::State& state) { load<write_free>(state, "big.dat", ""); }
void BM_load_xydata(benchmark::State& state) { load<write_xydata>(state, "big.xy", "XYSIGMA"); }
void BM_load_powder_cif(benchmark::State& state) { load<write_cif>(state, "big.cif", "CIF"); }

}  // namespace

BENCHMARK(BM_load_free_format)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_load_xydata)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_load_powder_cif)->Unit(benchmark::kMillisecond);
