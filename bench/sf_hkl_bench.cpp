// The structure-factor commands on a generated 38-atom P 1 21/c 1 structure (a 10.512,
// b 8.934, c 16.287 A, beta 103.45), Cu K-alpha, console output discarded:
//   - OUTPUT_FC_MAX over theta 0-74.3 degrees (d >= 0.8 A, 3,042 unique reflections):
//     generation, tables, one Calc_hkl_StrFactor per reflection and the ranking, within the
//     house target of 15 ms for the structure factors of 3,000 reflections of a 40-atom
//     structure plus the generation;
//   - CALCUL_SFAC_HKL of one reflection (the tables of one reflection and the direct sum);
//   - GENERATE_HKL_DMAX of the same cell.
#include <benchmark/benchmark.h>

#include <random>
#include <sstream>
#include <string>

#include "base/Console.h"
#include "src/mirvante_init.h"
#include "src/mirvante_mod.h"
#include "src/mirvante_sfac.h"
#include "zanf/SpaceGroup_Tools.h"

namespace {

using namespace GLOBAL_VARIABLES;

std::ostringstream sink;

void model() {
    base::console::set_output(&sink);
    MIRVANTE_INIT();
    MIRVANTE_MODULE::CREATE_LOG_file = false;
    UNIT_CELL.PARAM = {10.512f, 8.934f, 16.287f, 90.0f, 103.45f, 90.0f};
    KEYWORD_CELL = true;
    SPACE_GROUP_SYMBOL = "P 1 21/c 1";
    SpaceGroup_Tools::Set_SpaceGroup(SPACE_GROUP_SYMBOL, SPG);
    KEYWORD_SPGR = true;
    WAVELENGTH = 1.5406f;
    KEYWORD_WAVE = true;
    CREATE_CELL_OBJECT();
    static const char* const elements[] = {"C", "N", "O", "S", "Cl", "Fe"};
    std::mt19937 gen(20261227);
    std::uniform_real_distribution<float> u(0.0f, 1.0f);
    NB_ATOM = 38;
    for (int i = 1; i <= NB_ATOM; ++i) {
        ATOM_LABEL(i) = std::string(elements[i % 6]) + std::to_string(i);
        ATOM_TYP(i) = elements[i % 6];
        ATOM_COORD(i) = {u(gen), u(gen), u(gen)};
        ATOM_BISO(i) = 0.5f + u(gen);
        ATOM_OCC_PERC(i) = 1.0f;
    }
}

void discard() {
    base::console::flush();
    sink.str("");
}

void BM_OutputFcMax(benchmark::State& state) {
    model();
    for (auto _ : state) {
        HKL_RANGE_MIN = 0.0f;
        HKL_RANGE_MAX = 74.3f;
        N_HKL_MAX = 10;
        OUTPUT_FC_MAX();
        discard();
    }
    base::console::set_output(nullptr);
}
BENCHMARK(BM_OutputFcMax)->Unit(benchmark::kMillisecond);

void BM_CalculSfacHkl(benchmark::State& state) {
    model();
    NB_SF_HKL = 1;
    H_SF_HKL(1)(1) = 3.0f;
    H_SF_HKL(1)(2) = 2.0f;
    H_SF_HKL(1)(3) = 1.0f;
    for (auto _ : state) {
        CALCUL_SFAC_HKL();
        discard();
    }
    base::console::set_output(nullptr);
}
BENCHMARK(BM_CalculSfacHkl)->Unit(benchmark::kMicrosecond);

void BM_GenerateHklDmax(benchmark::State& state) {
    model();
    for (auto _ : state) {
        N_DHKL_MAX = 100;
        GENERATE_HKL_DMAX();
        discard();
    }
    base::console::set_output(nullptr);
}
BENCHMARK(BM_GenerateHklDmax)->Unit(benchmark::kMicrosecond);

}  // namespace
