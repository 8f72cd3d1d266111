// The site report of 2,000 atoms in F m -3 m (192 operators: orbit, stabiliser, multiplicity
// and displacement constraints of every atom, printing off), and the complete space-group
// report of F m -3 m (SG_ALL: the library's full report, reflection conditions and subgroups,
// echoed through the in-memory unit, the console output captured in memory).
//
// Goals: the site report in at most 0.3 s; the space-group report in at most 5 ms. Measured on
// the development machine (shared, lightly loaded): about 195 ms and 3.2 ms. The site report
// owes its speed to the library's orbit and multiplicity loops comparing each image only with
// the stored positions that can equal it.
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

#include "base/Console.h"
#include "src/mirvante_init.h"
#include "src/mirvante_mod.h"
#include "src/mirvante_symm.h"
#include "src/space_group.h"
#include "zanf/SpaceGroup_Tools.h"

using namespace GLOBAL_VARIABLES;

namespace {

// 2,000 atoms on general positions of F m -3 m (each orbit holds 192 positions), placed by a
// fixed line inside the asymmetric unit that meets no mirror (x + y stays below 1/2, z below
// y), so the list receives 2,000 x 192 = 384,000 positions.
void fill_atoms() {
    NB_ATOM = 2000;
    for (int i = 1; i <= NB_ATOM; ++i) {
        const float a = 0.00005f * static_cast<float>(i);
        ATOM_LABEL(i) = std::to_string(i).insert(0, 1, 'O');
        ATOM_TYP(i) = "O";
        ATOM_COORD(i) = {0.30f + a, 0.03f + 0.3f * a, 0.005f + 0.2f * a};
        ATOM_BISO(i) = 0.5f;
        ATOM_OCC_PERC(i) = 1.0f;
    }
}

void BM_SiteReport2000AtomsFm3m(benchmark::State& state) {
    MIRVANTE_INIT();
    MIRVANTE_MODULE::CREATE_LOG_file = false;
    SpaceGroup_Tools::Set_SpaceGroup("F m -3 m", SPG);
    fill_atoms();
    SITE_INFO_ALL = true;
    ON_SCREEN = false;
    for (auto _ : state) {
        // The generated-atom list holds one report of 384,000 positions; start each pass empty.
        NB_GEN_ATOM = 0;
        GEN_ATOM = {};
        GET_SITE_INFO("");
        benchmark::DoNotOptimize(NB_GEN_ATOM);
    }
    state.counters["positions"] = static_cast<double>(NB_GEN_ATOM);
    NB_GEN_ATOM = 0;
    GEN_ATOM = {};
}

void BM_SpaceGroupReportAllFm3m(benchmark::State& state) {
    MIRVANTE_INIT();
    MIRVANTE_MODULE::CREATE_LOG_file = false;
    std::ostringstream out;
    base::console::set_output(&out);
    SHOW_SG_INFO = SHOW_SG_ALL = SHOW_SG_EXTI = SHOW_SG_SUBGROUPS = SHOW_SG_WYCKOFF = true;
    for (auto _ : state) {
        SPACE_GROUP_SYMBOL = "F m -3 m";
        SPACE_GROUP_INFO();
        base::console::flush();
        benchmark::DoNotOptimize(out.str().size());
        out.str("");
    }
    base::console::set_output(nullptr);
}

}  // namespace

BENCHMARK(BM_SiteReport2000AtomsFm3m)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SpaceGroupReportAllFm3m)->Unit(benchmark::kMillisecond);
