// A generated K8Q numor of 1000 frames of 1024 counts (about 107,000 lines): the whole read
// with Read_Numor_K8Q (goal: at most 0.15 s) and the block location alone on the lines held
// in memory (goal: at most 5 ms).
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>
#include <vector>

#include "base/Fields.h"
#include "base/Text.h"
#include "bench/bench_folder.h"
#include "zanf/FacilityData_Tools.h"

namespace {

constexpr int kFrames = 1000;
constexpr int kCounts = 1024;

// The numor is built in memory, one string per line: a marker line of one repeated letter, a line
// of integers, then the data. The header blocks come first, then a float block and an integer
// block for each frame.
std::vector<std::string> numor_lines() {
    std::vector<std::string> l;
    // Writes v in rows of per values, each w wide; the last row holds what is left. The 1024
    // counts at ten a row give 102 full rows and one of four.
    auto ints = [&](const std::vector<long long>& v, int per, int w) {
        for (std::size_t i = 0; i < v.size(); i += std::size_t(per)) {
            std::string s;
            for (std::size_t j = i; j < std::min(v.size(), i + std::size_t(per)); ++j) s += base::fmt_I(v[j], w);
            l.push_back(s);
        }
    };
    l.push_back("RRRRRRRRRR");
    ints({54321, 0, 0}, 10, 8);
    l.push_back("AAAAAAAAAA");
    ints({80, 0}, 10, 8);
    l.push_back(base::pad("K8Q exp_bench_12-Mar-26 10:11:12", 80));
    l.push_back("AAAAAAAAAA");
    ints({80, 0}, 10, 8);
    l.push_back(base::pad("generated numor", 72) + "2theta");
    // Indices are zero-based, so the frame number goes in as the seventh integer and the counts as
    // the 24th, the fourth on the third row. Both must agree with the blocks written below.
    std::vector<long long> h(31, 0);
    h[4] = 2;
    h[6] = kFrames;
    h[23] = kCounts;
    l.push_back("IIIIIIIIII");
    ints({31, 0}, 10, 8);
    ints(h, 10, 8);
    l.push_back("FFFFFFFFFF");
    ints({50, 0}, 10, 8);
    for (int i = 0; i < 10; ++i) l.push_back(std::string(5 * 16 - 10, ' ') + "0.00000000");
    std::vector<long long> counts(kCounts);
    for (int f = 1; f <= kFrames; ++f) {
        l.push_back("FFFFFFFFFF");
        ints({5, 0}, 10, 8);
        std::string s;
        for (float v : {1000.0f, 200.0f, 5000.0f, 1000.0f * float(f), 12000.0f}) s += base::fmt_E(v, 16, 8);
        l.push_back(s);
        l.push_back("IIIIIIIIII");
        ints({kCounts, 0}, 10, 8);
        // Frame 1 begins 1, 38, 75. The largest count is 1023 * 37 + 1000 = 38851, so the fields
        // of eight keep blanks between them.
        for (int k = 0; k < kCounts; ++k) counts[std::size_t(k)] = (k * 37 + f) % 100000;
        ints(counts, 10, 8);
    }
    return l;
}

void BM_Read_Numor_K8Q(benchmark::State& state) {
    bench_support::BenchFolder folder("mirvante_bench_k8q");
    const auto lines = numor_lines();
    {
        // The inner block closes the stream, and so flushes it, before the timed reads open the
        // file.
        std::ofstream out("k8q_numor");
        for (const auto& s : lines) out << s << '\n';
    }
    FacilityData_Tools::Powder_Numor_Record rec;
    for (auto _ : state) {
        FacilityData_Tools::Read_Numor_K8Q("k8q_numor", rec);
        benchmark::DoNotOptimize(rec.Counts.Data.data());
    }
    if (FacilityData_Tools::FacilityData_Error) state.SkipWithError("the generated numor did not read");
    state.counters["lines"] = double(lines.size());
}
BENCHMARK(BM_Read_Numor_K8Q)->Unit(benchmark::kMillisecond);

void BM_Locate_Blocks(benchmark::State& state) {
    const auto lines = numor_lines();
    for (auto _ : state) {
        // The lines are built once, before timing; each turn repeats both steps on the same
        // unchanged text.
        FacilityData_Tools::Count_Block_Markers(lines, int(lines.size()));
        FacilityData_Tools::Locate_Blocks(lines, int(lines.size()));
        benchmark::DoNotOptimize(FacilityData_Tools::Block_Positions.Data.data());
    }
}
BENCHMARK(BM_Locate_Blocks)->Unit(benchmark::kMillisecond);

}  // namespace
