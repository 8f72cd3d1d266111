// The free-format reader on reflection-like lines: 1,500,000 lines of three indices, an
// intensity and its uncertainty, each read with read_free into 3 ints and 2 floats. The
// reader works on the line in place and allocates nothing per item; compare its time per
// line with a plain pass over the same characters.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "base/FreeRead.h"

namespace {

constexpr int kLines = 1500000;

const std::vector<std::string>& lines() {
    static const std::vector<std::string> all = [] {
        std::vector<std::string> v;
        v.reserve(kLines);
        char buf[64];
        unsigned x = 12345;
        for (int n = 0; n < kLines; ++n) {
            x = x * 1103515245u + 12345u;
            const int h = static_cast<int>(x >> 27) - 16, k = static_cast<int>((x >> 22) & 31) - 16;
            const int l = static_cast<int>((x >> 17) & 31) - 16;
            const double i = static_cast<double>(x % 1000000) / 100.0, s = static_cast<double>(x % 10000) / 1000.0;
            std::snprintf(buf, sizeof buf, "%4d%4d%4d%8.2f%8.2f", h, k, l, i, s);
            v.emplace_back(buf);
        }
        return v;
    }();
    return all;
}

void BM_read_free_reflection_lines(benchmark::State& state) {
    const auto& in = lines();
    for (auto _ : state) {
        long long sum = 0;
        float fsum = 0;
        for (const std::string& line : in) {
            int h = 0, k = 0, l = 0;
            float i = 0, s = 0;
            if (base::read_free(line, h, k, l, i, s) == 0) {
                sum += h + k + l;
                fsum += i + s;
            }
        }
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(fsum);
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_read_free_reflection_lines)->Unit(benchmark::kMillisecond);

// The reader that keeps its own copy of the line (one copy per line, none per item).
void BM_free_reader_copying_lines(benchmark::State& state) {
    const auto& in = lines();
    for (auto _ : state) {
        long long sum = 0;
        for (const std::string& line : in) {
            base::FreeReader r(std::string_view{line});
            int h = 0, k = 0, l = 0;
            float i = 0, s = 0;
            r.read(h);
            r.read(k);
            r.read(l);
            r.read(i);
            r.read(s);
            sum += h + k + l + static_cast<long long>(i);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_free_reader_copying_lines)->Unit(benchmark::kMillisecond);

// For scale: one pass over the same characters.
void BM_one_pass_over_the_text(benchmark::State& state) {
    const auto& in = lines();
    for (auto _ : state) {
        unsigned sum = 0;
        for (const std::string& line : in)
            for (char c : line) sum += static_cast<unsigned char>(c);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_one_pass_over_the_text)->Unit(benchmark::kMillisecond);

}  // namespace
