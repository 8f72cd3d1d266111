// The text loops cost one pass over their text: the counts on a 65,536-character work text and
// the replace and remove loops on long report lines grow linearly with the number of changes.
#include <benchmark/benchmark.h>

#include <string>

#include "src/macros/strings.h"

namespace {

// A report-like line of n characters: words separated by ", " and single blanks.
std::string long_line(std::size_t n) {
    static const std::string words = "C12 H22 O11, P 21/c, ";
    std::string line;
    line.reserve(n);
    while (line.size() < n) line += words;
    line.resize(n);
    return line;
}

// 65,536 braces: one match per character, each of which used to shift the whole work text.
void BM_GetCaracteresNumberBraces(benchmark::State& state) {
    const std::string text(static_cast<std::size_t>(state.range(0)), '{');
    int count = 0;
    for (auto _ : state) {
        STRINGS_MODULE::GET_CARACTERES_NUMBER(text, "{", count);
        benchmark::DoNotOptimize(count);
    }
    state.SetComplexityN(state.range(0));
    state.counters["matches"] = count;
}
BENCHMARK(BM_GetCaracteresNumberBraces)->RangeMultiplier(4)->Range(1 << 10, 1 << 16)->Complexity(benchmark::oN);

// Pairs of braces, counting a key with a trailing blank.
void BM_GetCaracteresNumberKeys(benchmark::State& state) {
    std::string text;
    while (text.size() < 65536) text += "{'active': 1}";
    text.resize(65536);
    int count = 0;
    for (auto _ : state) {
        STRINGS_MODULE::GET_CARACTERES_NUMBER(text, "{'active': ", count);
        benchmark::DoNotOptimize(count);
    }
    state.counters["matches"] = count;
}
BENCHMARK(BM_GetCaracteresNumberKeys);

// Every comma of the line replaced by a comma and two blanks (the line keeps its length).
void BM_ReplaceCarLongLine(benchmark::State& state) {
    const std::string line = long_line(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(STRINGS_MODULE::REPLACE_CAR(line, ",", ",  "));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ReplaceCarLongLine)->RangeMultiplier(4)->Range(1 << 10, 1 << 20)->Complexity(benchmark::oN);

// Every blank of the line taken out.
void BM_RemoveStringBlanksLongLine(benchmark::State& state) {
    const std::string line = long_line(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(STRINGS_MODULE::REMOVE_STRING(line, " "));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_RemoveStringBlanksLongLine)->RangeMultiplier(4)->Range(1 << 10, 1 << 20)->Complexity(benchmark::oN);

// A word taken out wherever it occurs.
void BM_RemoveStringWordLongLine(benchmark::State& state) {
    const std::string line = long_line(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(STRINGS_MODULE::REMOVE_STRING(line, "H22 "));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_RemoveStringWordLongLine)->RangeMultiplier(4)->Range(1 << 10, 1 << 20)->Complexity(benchmark::oN);

// Each occurrence replaced once by a replacement that holds it.
void BM_ModifStringReplaceLongLine(benchmark::State& state) {
    const std::string line = long_line(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(STRINGS_MODULE::MODIF_STRING_REPLACE(line, "P 21/c", "[P 21/c]"));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ModifStringReplaceLongLine)->RangeMultiplier(4)->Range(1 << 10, 1 << 20)->Complexity(benchmark::oN);

}  // namespace
