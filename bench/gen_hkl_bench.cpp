// GEN_HKL with OUT, the listing off: generation, structure factors and Lp of every unique
// reflection. Targets: a 38-atom P 1 21/c 1 structure (a 10.512, b 8.934, c 16.287 A,
// beta 103.45 deg), Cu K-alpha, 2theta 0-140 (2,824 unique reflections), within 25 ms; a
// 2000-atom P 21 21 21 structure (60 x 70 x 80 A) to 2theta 40 (16,498 unique), within 2 s.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <sstream>
#include <string>

#include "base/Console.h"
#include "src/mirvante_init.h"
#include "src/mirvante_mod.h"
#include "src/mirvante_sfac.h"
#include "zanf/SpaceGroup_Tools.h"

namespace {

using namespace GLOBAL_VARIABLES;

// Atoms spread over the cell by a fixed quasi-random sequence, C, N and O.
void model(const char* group, std::array<float, 6> cell, int atoms, float two_theta_max) {
    MIRVANTE_INIT();
    SpaceGroup_Tools::Set_SpaceGroup(group, SPG);
    SPACE_GROUP_SYMBOL = group;
    UNIT_CELL.PARAM = cell;
    KEYWORD_SPGR = KEYWORD_CELL = KEYWORD_WAVE = true;
    WAVELENGTH = 1.5406f;
    NB_ATOM = atoms;
    const char* species[3] = {"C", "N", "O"};
    for (int j = 1; j <= atoms; ++j) {
        char label[16];
        std::snprintf(label, sizeof label, "A%d", j);
        ATOM_LABEL(j) = label;
        ATOM_TYP(j) = species[j % 3];
        ATOM_COORD(j) = {0.6180340f * j - static_cast<int>(0.6180340f * j), 0.7548777f * j - static_cast<int>(0.7548777f * j),
                         0.5698403f * j - static_cast<int>(0.5698403f * j)};
        ATOM_BISO(j) = 2.0f;
        ATOM_OCC_PERC(j) = 1.0f;
    }
    HKL_2THETA = true;
    HKL_RANGE_MIN = 0.0f;
    HKL_RANGE_MAX = two_theta_max;
    HKL_LIST_OUT = true;
    DETAILS_ON_SCREEN = false;
    SHOW_PROGRESS = false;
}

void run(benchmark::State& state) {
    std::ostringstream out;
    base::console::set_output(&out);
    for (auto _ : state) {
        GENERATE_HKL();
        out.str("");
    }
    base::console::set_output(nullptr);
}

void BM_GenHkl_38Atoms_P21c(benchmark::State& state) {
    model("P 1 21/c 1", {10.512f, 8.934f, 16.287f, 90.0f, 103.45f, 90.0f}, 38, 140.0f);
    run(state);
}

void BM_GenHkl_2000Atoms_P212121(benchmark::State& state) {
    model("P 21 21 21", {60.0f, 70.0f, 80.0f, 90.0f, 90.0f, 90.0f}, 2000, 40.0f);
    run(state);
}

}  // namespace

BENCHMARK(BM_GenHkl_38Atoms_P21c)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GenHkl_2000Atoms_P212121)->Unit(benchmark::kMillisecond)->Iterations(2);
