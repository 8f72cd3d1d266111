// Column counting over a reflection file's worth of lines: 1,500,000 SHELX-like lines. The
// count should cost about as much as one plain pass over the same text (BM_OnePassOverText).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/Fields.h"
#include "src/macros.h"

namespace {

constexpr int kLines = 1'500'000;

// The views in at point into text, so text must not change once they are made, and a copy of the
// struct would still refer to the characters of the first one.
struct Lines {
    std::string text;                  // all lines, one after the other
    std::vector<std::string_view> at;  // each line within text
};

const Lines& reflection_lines() {
    static const Lines lines = [] {
        Lines l;
        std::uint32_t x = 2463534242u;  // xorshift: the same lines on every run
        // The state must start nonzero: xorshift maps zero to zero and would repeat one line
        // throughout.
        const auto next = [&x] {
            x ^= x << 13;
            x ^= x >> 17;
            x ^= x << 5;
            return x;
        };
        // Offsets are kept while text grows, since growth may move the characters; the views are
        // made only after the last append.
        std::vector<std::size_t> ends;
        ends.reserve(kLines);
        l.text.reserve(static_cast<std::size_t>(kLines) * 34);
        for (int i = 0; i < kLines; ++i) {
            // The three draws happen in the order written. Each index lies between -20 and 20, at
            // most three characters in a field of four.
            const int h = static_cast<int>(next() % 41) - 20, k = static_cast<int>(next() % 41) - 20,
                      m = static_cast<int>(next() % 41) - 20;
            // The largest intensity, 9999.99, takes seven characters of its eight, so blanks part
            // the columns: every line has 4 + 4 + 4 + 8 + 8 + 4 = 32 characters in six columns.
            const double f2 = (next() % 1'000'000) / 100.0, sigma = (next() % 10'000) / 100.0;
            l.text += base::fmt_I(h, 4) + base::fmt_I(k, 4) + base::fmt_I(m, 4) + base::fmt_F(f2, 8, 2) +
                      base::fmt_F(sigma, 8, 2) + base::fmt_I(1, 4);
            ends.push_back(l.text.size());
        }
        std::size_t start = 0;
        l.at.reserve(ends.size());
        for (std::size_t end : ends) {
            l.at.emplace_back(l.text.data() + start, end - start);
            start = end;
        }
        return l;
    }();
    return lines;
}

void BM_GetNbCol(benchmark::State& state) {
    const Lines& lines = reflection_lines();
    for (auto _ : state) {
        long long total = 0;
        for (std::string_view line : lines.at) {
            int n = 0;
            MACROS_MODULE::GET_NB_COL(line, n);
            total += n;
        }
        benchmark::DoNotOptimize(total);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(lines.text.size()));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kLines);
}
BENCHMARK(BM_GetNbCol)->Unit(benchmark::kMillisecond);

void BM_SplitColumns(benchmark::State& state) {
    const Lines& lines = reflection_lines();
    for (auto _ : state) {
        std::size_t total = 0;
        // Here the columns themselves are produced and only their number is summed, which sets the
        // cost of splitting beside that of counting.
        for (std::string_view line : lines.at) total += MACROS_MODULE::split_columns(line).size();
        benchmark::DoNotOptimize(total);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(lines.text.size()));
}
BENCHMARK(BM_SplitColumns)->Unit(benchmark::kMillisecond);

// The yardstick: one pass over every line, looking at each character once.
void BM_OnePassOverText(benchmark::State& state) {
    const Lines& lines = reflection_lines();
    for (auto _ : state) {
        long long total = 0;
        for (std::string_view line : lines.at) {
            int starts = 0;
            char previous = ' ';
            for (char c : line) {
                // A column starts where a nonblank follows a blank; previous begins as a blank so
                // that a column at the very first character counts too. In "  -5   3" the starts
                // are the minus sign and the 3, giving 2.
                starts += (c != ' ' && previous == ' ');
                previous = c;
            }
            total += starts;
        }
        benchmark::DoNotOptimize(total);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(lines.text.size()));
}
BENCHMARK(BM_OnePassOverText)->Unit(benchmark::kMillisecond);

}  // namespace
