// The Rietveld control file and the tidying input of a 2000-atom model (half of the atoms
// anisotropic, four lines each), both layouts of the control file: each within 20 ms, in
// one buffer written once. The console goes to a string.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <sstream>
#include <string>

#include "base/Console.h"
#include "bench_folder.h"
#include "src/create_CFL.h"
#include "src/mirvante_init.h"
#include "src/mirvante_mod.h"
#include "zanf/SpaceGroup_Tools.h"

namespace {

using namespace GLOBAL_VARIABLES;

void model() {
    MIRVANTE_INIT();
    MIRVANTE_MODULE::CREATE_LOG_file = false;
    UNIT_CELL.PARAM = {10.6f, 12.2f, 19.1f, 90.0f, 101.5f, 90.0f};
    CREATE_CELL_OBJECT();
    SpaceGroup_Tools::Set_SpaceGroup("P 21/c", SPG);
    NB_ATOM = 2000;
    for (int j = 1; j <= NB_ATOM; ++j) {
        char label[16];
        std::snprintf(label, sizeof label, "C%d", j);
        ATOM_LABEL(j) = label;
        ATOM_TYP(j).assign(1, 'C');
        ATOM_COORD(j) = {0.0001f * j, 0.5f - 0.0002f * j, 1.3f};
        ATOM_BISO(j) = 1.5f;
        ATOM_OCC(j) = 1.0f;
        ATOM_ADP_TYPE(j) = j % 2 == 0 ? "aniso" : "isotr";
        ATOM_ADP_ANISO(j) = {0.02f, 0.03f, 0.025f, 0.001f, 0.002f, 0.003f};
    }
}

void BM_PcrFile(benchmark::State& state) {
    bench_support::BenchFolder folder("mirvante_pcr_tidy_p4p_bench");
    std::ostringstream console;
    base::console::set_output(&console);
    model();
    PCR_MULTI_PATTERN = state.range(0) != 0;
    for (auto _ : state) {
        CREATE_PCR_FILE("model.cif", "CIF");
        console.str("");
    }
    base::console::set_output(nullptr);
}
BENCHMARK(BM_PcrFile)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_TidyFile(benchmark::State& state) {
    bench_support::BenchFolder folder("mirvante_pcr_tidy_p4p_bench");
    std::ostringstream console;
    base::console::set_output(&console);
    model();
    for (auto _ : state) {
        CREATE_TIDY_FILE("model.cif", "CIF");
        console.str("");
    }
    base::console::set_output(nullptr);
}
BENCHMARK(BM_TidyFile)->Unit(benchmark::kMillisecond);

}  // namespace
