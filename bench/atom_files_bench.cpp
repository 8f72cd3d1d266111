// The atom list (LST_ATOMS) of 2,000 atoms in F d -3 m (192 operators: one multiplicity per
// atom), WRITE_ADP of 2,000 anisotropic atoms, the PDB and XYZ files of those atoms, and a
// supercell of 2,000 images (console output dropped).
//
// Goals: LST_ATOMS and WRITE_ADP at most 0.2 s each; CREATE_PDB, CREATE_XYZ and the 2,000-image
// supercell at most 20 ms each. Measured on the development machine (shared, lightly loaded):
// about 61 ms, 3.6 ms, 1.8 ms, 1.1 ms and 0.9 ms.
#include <benchmark/benchmark.h>

#include <string>

#include "base/Console.h"
#include "bench_folder.h"
#include "null_output.h"
#include "src/mirvante_init.h"
#include "src/mirvante_mod.h"
#include "src/write_mod.h"
#include "zanf/SpaceGroup_Tools.h"

using namespace GLOBAL_VARIABLES;

namespace {

// 2,000 atoms on general positions of F d -3 m, anisotropic, with a known cell.
void set_up() {
    MIRVANTE_INIT();
    MIRVANTE_MODULE::CREATE_LOG_file = false;
    base::console::set_output(&bench_support::null_stream());
    KEYWORD_CELL = KEYWORD_SPGR = true;
    UNIT_CELL.PARAM = {10.3f, 10.3f, 10.3f, 90, 90, 90};
    SpaceGroup_Tools::Set_SpaceGroup("F d -3 m", SPG);
    NB_ATOM = 2000;
    ALL_ATOMS_ISOTROPIC = false;
    for (int i = 1; i <= NB_ATOM; ++i) {
        const float a = 0.00005f * static_cast<float>(i);
        ATOM_LABEL(i) = std::string("O").append(std::to_string(i));
        ATOM_TYP(i) = "O";
        ATOM_COORD(i) = {0.30f + a, 0.03f + 0.3f * a, 0.005f + 0.2f * a};
        ATOM_BISO(i) = 0.5f;
        ATOM_UEQ(i) = 0.006f;
        ATOM_OCC(i) = ATOM_OCC_PERC(i) = 1.0f;
        ATOM_ADP_TYPE(i) = "aniso";
        ATOM_ADP_ANISO(i) = {0.012f, 0.009f, 0.0095f, -0.0003f, 0.0012f, 0.0004f};
    }
}

void tear_down() {
    base::console::flush();
    base::console::set_output(nullptr);
}

void BM_AtomList2000Fd3m(benchmark::State& state) {
    set_up();
    for (auto _ : state) {
        WRITE_ATOM_LIST();
        benchmark::DoNotOptimize(ATOM_MULT(NB_ATOM));
    }
    tear_down();
}

void BM_WriteAdp2000Aniso(benchmark::State& state) {
    set_up();
    KEYWORD_WRITE_ADP = true;
    for (auto _ : state) WRITE_ATOM_LIST();
    tear_down();
}

void BM_CreatePdb2000(benchmark::State& state) {
    bench_support::BenchFolder folder("mirvante_bench_atom_files_pdb");
    set_up();
    for (auto _ : state) WRITE_ATOM_LIST_PDB();
    tear_down();
}

void BM_CreateXyz2000(benchmark::State& state) {
    bench_support::BenchFolder folder("mirvante_bench_atom_files_xyz");
    set_up();
    for (auto _ : state) WRITE_ATOM_LIST_XYZ();
    tear_down();
}

void BM_Supercell2000Images(benchmark::State& state) {
    set_up();
    NB_ATOM = 1;
    KEYWORD_SUPERCELL = SUPERCELL_PCR = true;
    SUP_CELL(1) = 10;
    SUP_CELL(2) = 10;
    SUP_CELL(3) = 20;
    for (auto _ : state) WRITE_MOD::generate_supercell_of_model();
    tear_down();
}

}  // namespace

BENCHMARK(BM_AtomList2000Fd3m)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteAdp2000Aniso)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CreatePdb2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CreateXyz2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Supercell2000Images)->Unit(benchmark::kMillisecond);
