// The void estimate of a large model: 2,000 listed atoms in a 192-operator group (the 48
// point operators of m-3m with the four F-centring translations), that is 384,000 atom
// images in the cell, and both runs of 100,000 points. Target: at most 0.3 s.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <sstream>
#include <string>

#include "base/Console.h"
#include "base/Random.h"
#include "src/calculs.h"
#include "src/mirvante_init.h"
#include "src/mirvante_mod.h"

namespace {

using namespace GLOBAL_VARIABLES;

void large_model() {
    MIRVANTE_INIT();
    // About 15 A3 per atom image.
    UNIT_CELL.PARAM = {179.0f, 179.0f, 179.0f, 90.0f, 90.0f, 90.0f};
    CREATE_CELL_OBJECT();
    KEYWORD_CELL = true;
    base::random_seed(7, 13);
    const std::array<std::string, 4> types = {"C", "O", "N", "Fe"};
    NB_ATOM = 2000;
    for (int j = 1; j <= NB_ATOM; ++j) {
        ATOM_TYP(j) = types[static_cast<std::size_t>(j % 4)];
        ATOM_COORD(j) = {base::random_uniform(), base::random_uniform(), base::random_uniform()};
    }
    NB_ATOMS_TYPE = 4;
    for (int i = 1; i <= 4; ++i) {
        SFAC.TYPE(i) = types[static_cast<std::size_t>(i - 1)];
        STO(i) = 500.0f;
    }
    // The 48 signed permutation matrices times the four centring translations.
    NB_SYMM_OP = 0;
    std::array<int, 3> perm = {0, 1, 2};
    const std::array<std::array<float, 3>, 4> centring = {{{0, 0, 0}, {0, 0.5f, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0.5f, 0}}};
    for (const auto& t : centring) {
        std::sort(perm.begin(), perm.end());
        do {
            for (int signs = 0; signs < 8; ++signs) {
                ++NB_SYMM_OP;
                MATH_MODULE::Mat3 m{};
                for (int i = 0; i < 3; ++i)
                    m.m[i][perm[static_cast<std::size_t>(i)]] = (signs >> i) & 1 ? -1.0f : 1.0f;
                SYMM_OP_ROT(NB_SYMM_OP) = m;
                SYMM_OP_TRANS(NB_SYMM_OP) = MATH_MODULE::Vec3{{t[0], t[1], t[2]}};
            }
        } while (std::next_permutation(perm.begin(), perm.end()));
    }
}

void VoidsBothRunsLargeModel(benchmark::State& state) {
    large_model();
    std::ostringstream sink;
    base::console::set_output(&sink);
    VOIDS_CLOCK_SEED = false;
    for (auto _ : state) {
        base::random_seed(1, 2);
        VOIDS_CALCULATION();
        sink.str("");
    }
    base::console::set_output(nullptr);
    state.counters["operators"] = NB_SYMM_OP;
}
BENCHMARK(VoidsBothRunsLargeModel)->Unit(benchmark::kMillisecond);

}  // namespace
