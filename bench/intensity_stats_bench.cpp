// The extinction-rule search (all 35 rules) and the F2/sigma counts over a full-size list of
// 1,500,000 reflections held in the arrays. Target of the search: at most 0.1 s.
#include <benchmark/benchmark.h>

#include <random>
#include <sstream>
#include <utility>

#include "base/Console.h"
#include "src/mirvante_init.h"
#include "src/mirvante_mod.h"
#include "reflection_read_setup.h"
#include "src/search_hkl.h"
#include "src/stat_data.h"

namespace {

constexpr int N = 1500000;

// The indices over a box of 41 x 37 x 29 and the intensities over a wide range, as in the
// reading benchmarks' file.
void hold_list() {
    using namespace GLOBAL_VARIABLES;
    bench_support::hold_reflection_list(N, 0);
    DEF_HKL_RULE();
}

// The search over the list held, its table written to a string; the list is let go after.
void time_search(benchmark::State& state) {
    std::ostringstream sink;
    base::console::set_output(&sink);
    for (auto _ : state) {
        SEARCH_EXTI();
        sink.str("");
    }
    base::console::set_output(nullptr);
    HKL_MODULE::DEALLOCATE_HKL_ARRAYS();
}

void BM_SearchExti(benchmark::State& state) {
    hold_list();
    time_search(state);
}
BENCHMARK(BM_SearchExti)->Unit(benchmark::kMillisecond);

// The same list in a scattered order, as a sort on theta leaves it: the parities of
// neighbouring reflections no longer follow a pattern.
void BM_SearchExtiScattered(benchmark::State& state) {
    hold_list();
    namespace HM = HKL_MODULE;
    std::mt19937 rng(148);
    for (std::size_t i = N; i > 1; --i) {
        const std::size_t j = 1 + rng() % i;
        std::swap(HM::H(i), HM::H(j));
        std::swap(HM::K(i), HM::K(j));
        std::swap(HM::L(i), HM::L(j));
        std::swap(HM::F2(i), HM::F2(j));
        std::swap(HM::SIG_F2(i), HM::SIG_F2(j));
    }
    time_search(state);
}
BENCHMARK(BM_SearchExtiScattered)->Unit(benchmark::kMillisecond);

void BM_TestRatioISig(benchmark::State& state) {
    hold_list();
    std::ostringstream sink;
    base::console::set_output(&sink);
    for (auto _ : state) {
        TEST_RATIO_I_SIG();
        sink.str("");
    }
    base::console::set_output(nullptr);
    HKL_MODULE::DEALLOCATE_HKL_ARRAYS();
}
BENCHMARK(BM_TestRatioISig)->Unit(benchmark::kMillisecond);

}  // namespace
