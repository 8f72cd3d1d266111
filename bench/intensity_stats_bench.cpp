// The extinction-rule search (all 35 rules) and the F2/sigma counts over a full-size list of
// 1,500,000 reflections held in the arrays. Target of the search: at most 0.1 s.
#include <benchmark/benchmark.h>

#include <sstream>

#include "base/Console.h"
#include "src/mirvante_init.h"
#include "src/mirvante_mod.h"
#include "src/search_hkl.h"
#include "src/stat_data.h"

namespace {

constexpr int N = 1500000;

// The indices over a box of 41 x 37 x 29 and the intensities over a wide range, as in the
// reading benchmarks' file.
void hold_list() {
    using namespace GLOBAL_VARIABLES;
    namespace HM = HKL_MODULE;
    MIRVANTE_INIT();
    MIRVANTE_MODULE::CREATE_LOG_file = false;
    Max_ref = N;
    HM::ALLOCATE_HKL_ARRAYS();
    HM::N_REF = N;
    for (int i = 1; i <= N; ++i) {
        const auto at = static_cast<std::size_t>(i);
        HM::H(at) = i % 41 - 20;
        HM::K(at) = (i / 41) % 37 - 18;
        HM::L(at) = (i / 1517) % 29 + 1;
        HM::F2(at) = static_cast<float>(i % 99991) * 0.1f;
        HM::SIG_F2(at) = 1.0f + static_cast<float>(i % 97) * 0.01f;
    }
    KEYWORD_FILE = true;
    DEF_HKL_RULE();
}

void BM_SearchExti(benchmark::State& state) {
    hold_list();
    std::ostringstream sink;
    base::console::set_output(&sink);
    for (auto _ : state) {
        SEARCH_EXTI();
        sink.str("");
    }
    base::console::set_output(nullptr);
    HKL_MODULE::DEALLOCATE_HKL_ARRAYS();
}
BENCHMARK(BM_SearchExti)->Unit(benchmark::kMillisecond);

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
