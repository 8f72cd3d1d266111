// FIND_HKL with EQUIV on a full-size list of 1,500,000 reflections held in the arrays (the
// indices and intensities of the reading benchmarks' file). Goal: at most 0.05 s a search
// without its per-reflection listing (a request none of whose equivalents is held); the
// searches that list a few hundred matches are shown beside it, their lines going to a sink.
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

#include "base/Console.h"
#include "src/mirvante_init.h"
#include "src/mirvante_mod.h"
#include "reflection_read_setup.h"
#include "src/search_hkl.h"
#include "zanf/SpaceGroup_Tools.h"

namespace {

constexpr int N = 1500000;

const char* const kGroups[] = {"P 1 21/c 1", "P 63/m m c", "P m -3 m"};

void hold_list() { bench_support::hold_reflection_list(N, 1); }

// range(0): the group; range(1): 0 for a request none of whose equivalents is held (no
// listing), 1 for 1 2 3 (its equivalents with l > 0 listed, about 34 times each).
void BM_FindHklEquiv(benchmark::State& state) {
    using namespace GLOBAL_VARIABLES;
    hold_list();
    SpaceGroup_Tools::Set_SpaceGroup(kGroups[state.range(0)], SPG);
    const bool listed = state.range(1) != 0;
    KEYWORD_FIND_HKL = true;
    FIND_HKL_PATTERN = false;
    FIND_HKL_EQUIV = true;
    FIND_HKL_FRIEDEL = true;
    // 19 0 30: every equivalent has an index of 30 that the list never holds, while together
    // they span the list's index ranges, so no reflection is rejected by its range alone.
    REQUESTED_HKL(1) = listed ? 1 : 19;
    REQUESTED_HKL(2) = listed ? 2 : 0;
    REQUESTED_HKL(3) = listed ? 3 : 30;
    std::ostringstream sink;
    base::console::set_output(&sink);
    for (auto _ : state) {
        SEARCH_HKL();
        sink.str("");
    }
    base::console::set_output(nullptr);
    state.SetLabel(std::string(kGroups[state.range(0)]) + (listed ? ", 1 2 3 listed" : ", nothing held"));
    HKL_MODULE::DEALLOCATE_HKL_ARRAYS();
}
BENCHMARK(BM_FindHklEquiv)->ArgsProduct({{0, 1, 2}, {0, 1}})->Unit(benchmark::kMillisecond);

}  // namespace
