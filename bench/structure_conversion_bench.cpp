// The CIF, PowderCell and CaRIne files of a structure read from a file, with 2000 atoms (half
// of them anisotropic): each formed in one pass and written once. Goal: at most 20 ms each.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "base/Console.h"
#include "bench_folder.h"
#include "null_output.h"
#include "src/create_CIF.h"
#include "src/mirvante_init.h"
#include "src/mirvante_mod.h"
#include "zanf/SpaceGroup_Tools.h"

namespace {

using namespace GLOBAL_VARIABLES;

// Fills the global model that the three writers take as input. Atom arrays are indexed from 1, so
// the loop runs from 1 to NB_ATOM inclusive.
void model() {
    MIRVANTE_INIT();
    KEYWORD_CELL = KEYWORD_SPGR = true;
    KEYWORD_READ_INS = true;
    FILENAME_IN.INS = "big.ins";
    UNIT_CELL.PARAM = {25.0f, 26.0f, 27.0f, 90.0f, 101.5f, 90.0f};
    SpaceGroup_Tools::Set_SpaceGroup("P 21/c", SPG);
    NB_ATOM = 2000;
    const char* types[] = {"C", "O", "N", "Fe3+"};
    for (int j = 1; j <= NB_ATOM; ++j) {
        char label[16];
        std::snprintf(label, sizeof label, "C%d", j);
        ATOM_LABEL(j) = label;
        // The type cycles with j, while each label starts with C whatever the type: atom 1 is
        // labelled C1 but has type O, and atom 4 is C4 with type C.
        ATOM_TYP(j) = types[j % 4];
        ATOM_COORD(j) = {0.0001f * j, 0.5f - 0.0002f * j, 0.3f};
        ATOM_OCC_PERC(j) = 1.0f;
        ATOM_UEQ(j) = 0.02f;
        // Even atoms get an anisotropic tensor, which gives 1000 of the 2000.
        if (j % 2 == 0) {
            ATOM_ADP_TYPE(j) = "aniso";
            ATOM_ADP_ANISO(j) = {0.02f, 0.03f, 0.025f, 0.001f, 0.002f, 0.003f};
        }
    }
}

// The writer is a template argument, so one body serves the three registrations below and each
// gets its own instantiation and name.
template <void (*Writer)()>
void BM_Export(benchmark::State& state) {
    bench_support::BenchFolder dir("mirvante_structure_conversion_bench");
    model();
    // Output is redirected after the model is built and reset with nullptr after the loop, so
    // neither step is timed.
    base::console::set_output(&bench_support::null_stream());
    for (auto _ : state) Writer();
    base::console::set_output(nullptr);
}
BENCHMARK(BM_Export<CREATE_CIF_FROM_STRUCT>)->Name("BM_Cif2000Atoms")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Export<CREATE_CEL_FROM_CIF>)->Name("BM_Cel2000Atoms")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Export<CREATE_ACE_FROM_CIF>)->Name("BM_Ace2000Atoms")->Unit(benchmark::kMillisecond);

}  // namespace
