// The positive, negative and absent lists and the rule-class listing, without their
// per-reflection listing or file, over a full-size list of 1,500,000 reflections held in the
// arrays. Target: at most 0.05 s each.
#include <benchmark/benchmark.h>

#include <sstream>

#include "base/Console.h"
#include "src/mirvante_init.h"
#include "src/mirvante_mod.h"
#include "reflection_read_setup.h"
#include "src/search_hkl.h"
#include "zanf/SpaceGroup_Tools.h"

namespace {

constexpr int N = 1500000;

// The indices over a box of 41 x 37 x 29 and the intensities over a wide range, as in the
// reading benchmarks' file, in P 1 21/c 1.
void hold_list() {
    using namespace GLOBAL_VARIABLES;
    bench_support::hold_reflection_list(N, 0);
    HKL_FILE = "bench.hkl";
    DEF_HKL_RULE();
    SpaceGroup_Tools::Set_SpaceGroup("P 1 21/c 1", SPG);
}

template <class F>
void run_quietly(benchmark::State& state, F action) {
    hold_list();
    std::ostringstream sink;
    base::console::set_output(&sink);
    for (auto _ : state) {
        action();
        sink.str("");
    }
    base::console::set_output(nullptr);
    HKL_MODULE::DEALLOCATE_HKL_ARRAYS();
}

void BM_PositiveList(benchmark::State& state) { run_quietly(state, [] { SEARCH_HKL_F2("POS"); }); }
BENCHMARK(BM_PositiveList)->Unit(benchmark::kMillisecond);

void BM_NegativeList(benchmark::State& state) { run_quietly(state, [] { SEARCH_HKL_F2("NEG"); }); }
BENCHMARK(BM_NegativeList)->Unit(benchmark::kMillisecond);

void BM_AbsentList(benchmark::State& state) {
    run_quietly(state, [] { SEARCH_HKL_F2("ABSENT"); });
}
BENCHMARK(BM_AbsentList)->Unit(benchmark::kMillisecond);

void BM_AbsentListAll(benchmark::State& state) {
    run_quietly(state, [] {
        GLOBAL_VARIABLES::ABSENT_HKL_ALL = true;
        SEARCH_HKL_F2("ABSENT");
    });
}
BENCHMARK(BM_AbsentListAll)->Unit(benchmark::kMillisecond);

// Rule 2 selects a few hundred reflections of one row; the obeying class of the I lattice
// (rule -20) half of the list.
void BM_RuleClass(benchmark::State& state) {
    const int rule = static_cast<int>(state.range(0));
    run_quietly(state, [rule] {
        GLOBAL_VARIABLES::HKL_LIST_SELECTION.RULE = rule;
        SEARCH_HKL_LIST();
    });
}
BENCHMARK(BM_RuleClass)->Arg(2)->Arg(-20)->Unit(benchmark::kMillisecond);

}  // namespace
