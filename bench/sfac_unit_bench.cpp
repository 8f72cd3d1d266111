// The cell content rebuilt from 2,000 atoms in F m -3 m (192 operators), once the list is
// known, and 2,000 ATOM lines typed one after the other, each joining the content (the atoms'
// content before and after it), as the data-keyword interpreter runs them (console output
// dropped).
//
// Goals: a rebuild in at most 5 ms; the 2,000 lines in at most 0.5 s in all. Both owe their
// speed to the multiplicities kept per atom with the group they were computed for, and to
// the species found through a hash of the type.
#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <vector>

#include "base/Console.h"
#include "base/Text.h"
#include "bench/null_output.h"
#include "src/mirvante_init.h"
#include "src/mirvante_mod.h"
#include "src/read_CFL.h"
#include "src/read_PCR.h"
#include "zanf/SpaceGroup_Tools.h"

using namespace GLOBAL_VARIABLES;

namespace {

constexpr int N_ATOMS = 2000;

// General positions inside the asymmetric unit of F m -3 m, on 40 species.
std::array<float, 3> position(int i) {
    const float a = 0.00005f * static_cast<float>(i);
    return {0.30f + a, 0.03f + 0.3f * a, 0.005f + 0.2f * a};
}
// The first 40 elements: an ATOM line must name a species the content can identify.
std::string type(int i) {
    static const char* const elements[40] = {"H",  "He", "Li", "Be", "B",  "C",  "N",  "O",  "F",  "Ne",
                                             "Na", "Mg", "Al", "Si", "P",  "S",  "Cl", "Ar", "K",  "Ca",
                                             "Sc", "Ti", "V",  "Cr", "Mn", "Fe", "Co", "Ni", "Cu", "Zn",
                                             "Ga", "Ge", "As", "Se", "Br", "Kr", "Rb", "Sr", "Y",  "Zr"};
    return elements[i % 40];
}

void BM_CellContent2000AtomsFm3m(benchmark::State& state) {
    MIRVANTE_INIT();
    SpaceGroup_Tools::Set_SpaceGroup("F m -3 m", SPG);
    NB_ATOM = N_ATOMS;
    for (int i = 1; i <= N_ATOMS; ++i) {
        ATOM_TYP(i) = type(i);
        ATOM_COORD(i) = position(i);
        ATOM_OCC_PERC(i) = 1.0f;
    }
    GET_SFAC_UNIT();
    for (auto _ : state) {
        GET_SFAC_UNIT();
        benchmark::DoNotOptimize(SFAC.NUMBER(1));
    }
    state.counters["species"] = NB_ATOMS_TYPE;
}

void BM_TypedAtomLines2000Fm3m(benchmark::State& state) {
    std::vector<std::string> lines;
    for (int i = 1; i <= N_ATOMS; ++i) {
        const auto x = position(i);
        std::string line = "ATOM A";
        line += std::to_string(i);
        for (const std::string& word : {type(i), std::to_string(x[0]), std::to_string(x[1]), std::to_string(x[2])})
            line += ' ' + word;
        lines.push_back(base::pad(line, 256));
    }
    base::console::set_output(&bench_support::null_stream());
    for (auto _ : state) {
        state.PauseTiming();
        MIRVANTE_INIT();
        MIRVANTE_MODULE::CREATE_LOG_file = false;
        SpaceGroup_Tools::Set_SpaceGroup("F m -3 m", SPG);
        KEYWORD_SPGR = true;
        state.ResumeTiming();
        for (const std::string& text : lines) {
            std::string line = text;
            UNKNOWN_CFL_KEYWORD = false;
            IDENTIFICATION_CFL_KEYWORDS(line);
        }
        benchmark::DoNotOptimize(NB_ATOMS_TYPE);
    }
    base::console::set_output(nullptr);
    state.counters["atoms"] = NB_ATOM;
}

}  // namespace

BENCHMARK(BM_CellContent2000AtomsFm3m)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TypedAtomLines2000Fm3m)->Unit(benchmark::kMillisecond)->Iterations(3);
