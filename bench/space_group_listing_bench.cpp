// A whole LIST_SG: the 230 groups built, filtered and written (console output dropped).
//
// Goal: at most 0.3 s. Measured on the development machine (shared): about 1.2 ms.
#include <benchmark/benchmark.h>

#include "base/Console.h"
#include "null_output.h"
#include "src/mirvante_init.h"
#include "src/mirvante_lsg_zanf.h"
#include "src/mirvante_mod.h"

using namespace GLOBAL_VARIABLES;

namespace {

void BM_ListAllSpaceGroups(benchmark::State& state) {
    MIRVANTE_INIT();
    MIRVANTE_MODULE::CREATE_LOG_file = false;
    base::console::set_output(&bench_support::null_stream());
    for (bool& on : LIST_SG_SYSTEM) on = true;
    for (bool& on : LIST_SG_BRAVAIS) on = true;
    for (bool& on : LIST_SG_LAUE) on = true;
    LIST_SG_MULT = true;
    for (auto _ : state) LIST_SPACE_GROUPS();
    base::console::flush();
    base::console::set_output(nullptr);
}

}  // namespace

BENCHMARK(BM_ListAllSpaceGroups)->Unit(benchmark::kMillisecond);
