// Merging statistics on 1,500,000 reflections: a synthetic list of 300,000 unique
// reflections, each measured five times as random equivalents, in P 1 21/c 1, P 21 21 21 and
// F m -3 m. Goals: grouping and sums of one run on the theta-sorted list within 0.15 s
// (0.3 s in F m -3 m), window on and off; the completeness step within 0.15 s; ten shells
// within 0.5 s; FRIEDEL within 0.3 s; a whole RINT with the theta pass and the first sort
// within 0.6 s; GET_WRITING_FMT within 150 ns a call.
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "base/Console.h"
#include "src/calculs.h"
#include "src/mirvante_init.h"
#include "src/mirvante_mod.h"
#include "src/sort.h"
#include "src/search_hkl.h"
#include "src/search_hkl/internal.h"
#include "zanf/Hkl_Tools.h"
#include "zanf/SpaceGroup_Tools.h"

namespace {

constexpr int N_UNIQUE = 300000;
constexpr int REDUNDANCY = 5;
constexpr int N = N_UNIQUE * REDUNDANCY;

struct Case {
    const char* symbol;
    std::array<float, 6> cell;
    int range;  // indices drawn from -range..range
};
const Case kCases[] = {{"P 1 21/c 1", {60.0f, 70.0f, 80.0f, 90.0f, 105.0f, 90.0f}, 70},
                       {"P 21 21 21", {60.0f, 70.0f, 80.0f, 90.0f, 90.0f, 90.0f}, 70},
                       {"F m -3 m", {170.0f, 170.0f, 170.0f, 90.0f, 90.0f, 90.0f}, 260}};

struct Source {
    std::vector<int> h, k, l;
    std::vector<float> f2, sig;
};

std::ostringstream& quiet() {
    static std::ostringstream sink;
    return sink;
}

// Unique reflections by canonical key, then five random equivalents of each. The keys seen
// are marked in a bitmap over the box of canonical triples (every case's operators permute
// and negate indices, so a canonical triple stays within the drawing range).
Source make_source(const Case& c) {
    SpaceGroup_Tools::SpaceGroup_Record g;
    SpaceGroup_Tools::Set_SpaceGroup(c.symbol, g);
    const bool friedel = g.CENTRE_CODE != 1;
    const SEARCH_HKL_INTERNAL::KeyMaker keys(g, friedel);
    std::mt19937 gen(54);
    std::uniform_int_distribution<int> idx(-c.range, c.range);
    const std::size_t side = static_cast<std::size_t>(2 * c.range + 1);
    std::vector<bool> seen(side * side * side, false);
    std::vector<Hkl_Tools::Hkl3> unique;
    unique.reserve(N_UNIQUE);
    while (static_cast<int>(unique.size()) < N_UNIQUE) {
        const Hkl_Tools::Hkl3 t{idx(gen), idx(gen), idx(gen)};
        if (t == Hkl_Tools::Hkl3{} || Hkl_Tools::Is_Absent_Hkl(t, g)) continue;
        const Hkl_Tools::Hkl3 k = keys.canonical(t);
        const std::size_t at = (static_cast<std::size_t>(k[0] + c.range) * side + static_cast<std::size_t>(k[1] + c.range)) * side +
                               static_cast<std::size_t>(k[2] + c.range);
        if (seen[at]) continue;
        seen[at] = true;
        unique.push_back(t);
    }
    const int nops = g.CENTRE_CODE == 1 ? g.NUM_REDUCED_OPS : 2 * g.NUM_REDUCED_OPS;
    std::uniform_int_distribution<int> op(0, nops - 1);
    std::uniform_real_distribution<float> noise(0.9f, 1.1f);
    Source s;
    s.h.reserve(N);
    s.k.reserve(N);
    s.l.reserve(N);
    s.f2.reserve(N);
    s.sig.reserve(N);
    for (const auto& u : unique) {
        const float i0 = static_cast<float>(gen() % 10000) + 10.0f;
        for (int r = 0; r < REDUNDANCY; ++r) {
            Hkl_Tools::Hkl3 e = Hkl_Tools::Hkl_Times_Rot(u, g.SYMOP[static_cast<std::size_t>(op(gen))].ROT_MATRIX);
            if (friedel && (gen() & 1)) e = {-e[0], -e[1], -e[2]};
            s.h.push_back(e[0]);
            s.k.push_back(e[1]);
            s.l.push_back(e[2]);
            s.f2.push_back(i0 * noise(gen));
            s.sig.push_back(std::sqrt(i0) + 1.0f);
        }
    }
    return s;
}

const Source& source(int c) {
    static std::vector<Source> made(3);
    static std::vector<bool> done(3, false);
    if (!done[static_cast<std::size_t>(c)]) {
        made[static_cast<std::size_t>(c)] = make_source(kCases[c]);
        done[static_cast<std::size_t>(c)] = true;
    }
    return made[static_cast<std::size_t>(c)];
}

// The list as read (unsorted, theta not computed) in the case's group and cell.
void load(int c) {
    using namespace GLOBAL_VARIABLES;
    static bool started = false;
    if (!started) {
        MIRVANTE_INIT();
        MIRVANTE_MODULE::CREATE_LOG_file = false;
        Max_ref = N;
        HKL_MODULE::ALLOCATE_HKL_ARRAYS();
        base::console::set_output(&quiet());
        started = true;
    }
    const Source& s = source(c);
    HKL_MODULE::N_REF = N;
    std::memcpy(HKL_MODULE::H.data(), s.h.data(), N * sizeof(int));
    std::memcpy(HKL_MODULE::K.data(), s.k.data(), N * sizeof(int));
    std::memcpy(HKL_MODULE::L.data(), s.l.data(), N * sizeof(int));
    std::memcpy(HKL_MODULE::F2.data(), s.f2.data(), N * sizeof(float));
    std::memcpy(HKL_MODULE::SIG_F2.data(), s.sig.data(), N * sizeof(float));
    SpaceGroup_Tools::Set_SpaceGroup(kCases[c].symbol, SPG);
    UNIT_CELL.PARAM = kCases[c].cell;
    UNIT_CELL.VOLUME = 0.0f;
    WAVELENGTH = 0.5f;
    KEYWORD_FILE = KEYWORD_CELL = KEYWORD_WAVE = true;
    BEAM_NEUTRONS = true;
    DETAILS_ON_SCREEN = false;
    // The CELL keyword has computed the volume before any merging run.
    VOLUME_CALCULATION("no_out");
    THETA_HKL_COMPUTED = false;
    HKL_SORTED_BY_THETA = false;
    quiet().str("");
}

// The list in theta order, as every run after the first finds it.
void load_sorted(int c) {
    load(c);
    CALCUL_THETA();
    SEARCH_HKL_INTERNAL::sort_by_theta("no_out");
    quiet().str("");
}

void BM_GroupingAndSums(benchmark::State& state) {
    const int c = static_cast<int>(state.range(0));
    const bool window = state.range(1) != 0;
    load_sorted(c);
    const std::size_t n = N;
    const bool friedel = GLOBAL_VARIABLES::SPG.CENTRE_CODE != 1;
    for (auto _ : state) {
        SEARCH_HKL_INTERNAL::Grouping g;
        SEARCH_HKL_INTERNAL::group_equivalents(N, {HKL_MODULE::H.data(), n}, {HKL_MODULE::K.data(), n},
                                               {HKL_MODULE::L.data(), n}, {HKL_MODULE::THETA_HKL.data(), n},
                                               GLOBAL_VARIABLES::SPG, friedel, window, g);
        SEARCH_HKL_INTERNAL::Stats st;
        SEARCH_HKL_INTERNAL::merging_sums(g, N, {HKL_MODULE::F2.data(), n}, {HKL_MODULE::SIG_F2.data(), n}, false, st,
                                          nullptr);
        benchmark::DoNotOptimize(st.RINT);
    }
    state.SetLabel(kCases[c].symbol);
}
BENCHMARK(BM_GroupingAndSums)
    ->ArgsProduct({{0, 1, 2}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

void BM_Completeness(benchmark::State& state) {
    load_sorted(0);
    for (auto _ : state) {
        CALCUL_COMPLETUDE(N, N_UNIQUE, "no_out");
        quiet().str("");
    }
}
BENCHMARK(BM_Completeness)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_TenShells(benchmark::State& state) {
    load_sorted(0);
    GLOBAL_VARIABLES::RINT_SHELL_NB = 10;
    for (auto _ : state) {
        CALCUL_GLOBAL_RINT_SHELL("", "out", "");
        quiet().str("");
    }
    GLOBAL_VARIABLES::RINT_SHELL_NB = 4;
}
BENCHMARK(BM_TenShells)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_Friedel(benchmark::State& state) {
    load_sorted(1);
    for (auto _ : state) {
        GET_FRIEDEL_PAIRS_NUMBER();
        quiet().str("");
    }
}
BENCHMARK(BM_Friedel)->Unit(benchmark::kMillisecond)->Iterations(3);

// A whole RINT from the list as read: theta pass, first sort, grouping, report, completeness.
void BM_WholeRint(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        load(0);
        state.ResumeTiming();
        CALCUL_GLOBAL_RINT("", "out", "");
    }
    quiet().str("");
}
BENCHMARK(BM_WholeRint)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_GetWritingFmt(benchmark::State& state) {
    std::string fmt;
    float v = 123.45f;
    for (auto _ : state) {
        GET_WRITING_FMT(v, 2.5f, "nocos", fmt);
        benchmark::DoNotOptimize(fmt.data());
        v += 0.01f;
    }
}
BENCHMARK(BM_GetWritingFmt);

}  // namespace
