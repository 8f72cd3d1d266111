// The space-group search and the counts against the current group on 1,500,000 reflections.
// Goals: SEARCH_SPGR over the 247 orthorhombic settings within 1 s; GET_NUMREF_SPG within
// 0.05 s.
//
// The list obeys the conditions of F d d d (forbidden reflections weak, the others strong),
// so that every orthorhombic setting whose conditions are among those of F d d d survives and
// reads the whole list; the monoclinic and cubic searches run on the same list. A second list,
// of random intensities, rejects most settings at once.
#include <benchmark/benchmark.h>

#include <random>
#include <sstream>
#include <string>

#include "base/Console.h"
#include "src/mirvante_init.h"
#include "src/mirvante_mod.h"
#include "src/search_hkl.h"
#include "src/search_spgr.h"
#include "zanf/Hkl_Tools.h"
#include "zanf/SpaceGroup_Tools.h"

namespace {

constexpr int N = 1500000;

std::ostringstream& quiet() {
    static std::ostringstream sink;
    return sink;
}

// Fills the reflection arrays: indices in a box of -40..40, with a zero index often enough
// that the zones are well populated.
void load(bool obeys_fddd) {
    using namespace GLOBAL_VARIABLES;
    namespace HM = HKL_MODULE;
    static bool started = false;
    if (!started) {
        MIRVANTE_INIT();
        MIRVANTE_MODULE::CREATE_LOG_file = false;
        Max_ref = N;
        HM::ALLOCATE_HKL_ARRAYS();
        base::console::set_output(&quiet());
        started = true;
    }
    SpaceGroup_Tools::SpaceGroup_Record fddd;
    SpaceGroup_Tools::Set_SpaceGroup("F d d d:2", fddd);
    std::mt19937 gen(70);
    std::uniform_int_distribution<int> idx(-40, 40);
    std::uniform_int_distribution<int> zero(0, 9);
    std::uniform_real_distribution<float> f(100.0f, 10000.0f);
    HM::N_REF = N;
    for (int i = 1; i <= N; ++i) {
        int hkl[3];
        for (int& v : hkl) v = zero(gen) == 0 ? 0 : idx(gen);
        HM::H(i) = hkl[0];
        HM::K(i) = hkl[1];
        HM::L(i) = hkl[2];
        const bool absent = Hkl_Tools::Is_Absent_Hkl({hkl[0], hkl[1], hkl[2]}, fddd);
        HM::F2(i) = obeys_fddd && absent ? 1.0f : f(gen);
        HM::SIG_F2(i) = 2.0f;
    }
    KEYWORD_FILE = true;
    DETAILS_ON_SCREEN = false;
    UNIT_CELL.HM_SYMBOL.assign(1, '?');
    SEARCH_SPGR_CENTRED = true;
    SEARCH_SPGR_ALL_LATTICES = true;
    SEARCH_SPGR_GET = false;
    quiet().str("");
}

void BM_SearchSpgr(benchmark::State& state) {
    static const char* const systems[] = {"ORTHO", "MONO", "CUB"};
    load(state.range(1) != 0);
    GLOBAL_VARIABLES::CRYSTAL_SYSTEM = systems[state.range(0)];
    for (auto _ : state) {
        SEARCH_SPGR("out");
        quiet().str("");
    }
    state.SetLabel(std::string(systems[state.range(0)]) + (state.range(1) != 0 ? " F d d d list" : " random list"));
}
BENCHMARK(BM_SearchSpgr)->ArgsProduct({{0, 1, 2}, {1, 0}})->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_GetNumrefSpg(benchmark::State& state) {
    static const char* const groups[] = {"P 1 21/c 1", "F d d d:2", "F m -3 m", "P 1 2/m 1"};
    load(true);
    SpaceGroup_Tools::Set_SpaceGroup(groups[state.range(0)], GLOBAL_VARIABLES::SPG);
    for (auto _ : state) {
        GET_NUMREF_SPG();
        quiet().str("");
    }
    state.SetLabel(groups[state.range(0)]);
}
BENCHMARK(BM_GetNumrefSpg)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
