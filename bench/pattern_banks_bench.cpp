// Loading generated laboratory and time-of-flight files: an XRDML scan of 1,000,000 counts on
// one line (about 6 MB; target 0.05 s), a CSV export of 1,000,000 points (target 0.15 s), an
// ISIS file of four banks of 250,000 points (target 0.25 s) and a GSAS ESD bank of 1,000,000
// points (target 0.15 s). The files are written once, outside the timed loop.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "bench/bench_folder.h"
#include "zanf/Pattern_Tools.h"

namespace {

// Synthetic files are generated from one count formula and read back in timed loops. A benchmark
// makes the shared folder, writes its file on its first call and only then enters the loop, where
// each load is tested for the error flag and the expected number of points. The writers and those
// tests both take their size from this constant, so they change together.
constexpr int kPoints = 1000000;

// The product reaches about 7.9e9 at the last point, too large for a 32-bit int, hence long long.
// Results stay within 1000 to 90999 and jump about: i = 11 gives 87109 + 1000 = 88109, i = 12
// wraps to 5028 + 1000 = 6028.
int count_of(int i) { return 1000 + static_cast<int>((static_cast<long long>(i) * 7919) % 90000); }

void write_xrdml(const std::string& name) {
    std::string f = "<xrdMeasurement>\n<kAlpha1 unit=\"Angstrom\">1.5405980</kAlpha1>\n"
                    "<kAlpha2 unit=\"Angstrom\">1.5444260</kAlpha2>\n<kBeta unit=\"Angstrom\">1.3922500</kBeta>\n"
                    "<ratioKAlpha2KAlpha1>0.5000</ratioKAlpha2KAlpha1>\n<positions axis=\"2Theta\" unit=\"deg\">\n"
                    "<startPosition>5.0000</startPosition>\n<endPosition>105.0000</endPosition>\n"
                    "<intensities unit=\"counts\">";
    for (int i = 0; i < kPoints; ++i) {
        if (i) f += ' ';
        // The remainder holds each count to four digits at most: 88109 is written as 8109.
        f += std::to_string(count_of(i) % 10000);
    }
    f += "</intensities>\n</xrdMeasurement>\n";
    std::ofstream(name, std::ios::binary) << f;
}

void write_csv(const std::string& name) {
    std::string f = "[Measurement conditions:]\nTitle 1,generated\nNo. of points," + std::to_string(kPoints) +
                    "\n[Scan points]\nAngle,Intensity\n";
    char buf[48];
    for (int i = 0; i < kPoints; ++i) {
        // Four decimals just resolve the 0.0001 step; with fewer, neighbouring angles would print
        // alike. The last angle is 104.9999.
        std::snprintf(buf, sizeof buf, "%.4f,%d\n", 5.0 + 0.0001 * i, count_of(i));
        f += buf;
    }
    std::ofstream(name, std::ios::binary) << f;
}

void write_isis(const std::string& name) {
    std::string f = "generated\nfac_y 1.0\n";
    char buf[64];
    for (int b = 0; b < 4; ++b) {
        f += "BANK " + std::to_string(b + 1) + "\n";
        // Each bank restarts at 1000 and climbs by 0.5 to 125999.5, so the four differ only in
        // their number.
        for (int i = 0; i < kPoints / 4; ++i) {
            std::snprintf(buf, sizeof buf, "%.2f %d %.2f\n", 1000.0 + 0.5 * i, count_of(i), 30.0);
            f += buf;
        }
    }
    std::ofstream(name, std::ios::binary) << f;
}

void write_gsas(const std::string& name) {
    // The second number is the count of data lines, 1000000 / 5 = 200000; it agrees with the line
    // breaks below only while kPoints is a multiple of 5.
    std::string f = "generated\nBANK 1 " + std::to_string(kPoints) + " " + std::to_string(kPoints / 5) +
                    " CONST 500.0 0.01 0 0 ESD\n";
    char buf[24];
    for (int i = 0; i < kPoints; ++i) {
        // Two fields of 8 characters with no separator: the largest count, 90999.0, takes 7, so a
        // blank still parts it from the field before. Five pairs fill an 80-character line.
        std::snprintf(buf, sizeof buf, "%8.1f%8.1f", static_cast<double>(count_of(i)), 30.0);
        f += buf;
        if (i % 5 == 4) f += '\n';
    }
    std::ofstream(name, std::ios::binary) << f;
}

// The static object is built on the first call and lives until the program ends, so all benchmarks
// here share it.
void folder() { static bench_support::BenchFolder dir("pattern_banks_bench"); }

template <void (*Write)(const std::string&)>
void load(benchmark::State& state, const char* file, const char* mode) {
    folder();
    // Each Write function has its own instantiation and so its own flag: the file is written once,
    // under the name given in the first call. The comma turns the void call into true.
    static bool written = (Write(file), true);
    (void)written;
    Pattern_Tools::Pattern_Record p;
    for (auto _ : state) {
        Pattern_Tools::Load_Pattern_File(file, p, mode);
        // Without this test a load that stopped early would pass for a fast one.
        if (Pattern_Tools::Pattern_Error || p.Npoints != kPoints) state.SkipWithError("the pattern did not load");
        benchmark::DoNotOptimize(p.Y.data());
    }
}

void BM_load_xrdml(benchmark::State& state) { load<write_xrdml>(state, "big.xrdml", "PANALYTICAL"); }
void BM_load_csv(benchmark::State& state) { load<write_csv>(state, "big.csv", "PANALYTICAL"); }
void BM_load_gsas_esd(benchmark::State& state) { load<write_gsas>(state, "big.gsa", "GSAS"); }

void BM_load_isis_set(benchmark::State& state) {
    folder();
    static bool written = (write_isis("big.isis"), true);
    (void)written;
    std::vector<Pattern_Tools::Pattern_Record> set(4);
    for (auto _ : state) {
        // Set afresh for each pass, because the call receives it and the test below reads it
        // afterwards.
        int count = 4;
        Pattern_Tools::Load_Pattern_Set("big.isis", set, count, "ISIS");
        if (Pattern_Tools::Pattern_Error || count != 4 || set[3].Npoints != kPoints / 4)
            state.SkipWithError("the banks did not load");
        benchmark::DoNotOptimize(set[3].Y.data());
    }
}

}  // namespace

BENCHMARK(BM_load_xrdml)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_load_csv)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_load_isis_set)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_load_gsas_esd)->Unit(benchmark::kMillisecond);
