// The symmetry searches by internal agreement on 1,500,000 reflections, each run from the list
// as read (theta not computed, not sorted): SEARCH_SYMM with all 14 candidates (a typed
// orthorhombic cell, no theta window) within 2.5 s; SEARCH_MONO with its three candidates
// within 0.6 s; SEARCH_P3P6 with its five groups within 1 s; SEARCH_TETRA from the reading of
// the file, with its two transformations, two further reads, three space-group searches and
// three merging runs, within 3 s. The console goes to a string.
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "base/Console.h"
#include "bench/reflection_read_setup.h"
#include "src/mirvante_init.h"
#include "src/mirvante_mod.h"
#include "src/mirvante_mod/tables.h"
#include "src/search_hkl.h"
#include "src/sort.h"

namespace {

constexpr int N = 1500000;

std::ostringstream& quiet() {
    static std::ostringstream sink;
    return sink;
}

struct Source {
    std::vector<int> h, k, l;
    std::vector<float> f2, sig;
};

// The indices of the shared benchmark file, held in memory.
const Source& source() {
    static const Source s = [] {
        Source r;
        for (int i = 1; i <= N; ++i) {
            r.h.push_back(i % 41 - 20);
            r.k.push_back((i / 41) % 37 - 18);
            r.l.push_back((i / 1517) % 29 + 1);
            r.f2.push_back(static_cast<float>(i % 99991) * 0.1f);
            r.sig.push_back(1.0f + static_cast<float>(i % 97) * 0.01f);
        }
        return r;
    }();
    return s;
}

void start_up() {
    static bool started = false;
    if (started) return;
    MIRVANTE_INIT();
    DEF_TRANSFORMATION_MATRIX();
    MIRVANTE_MODULE::CREATE_LOG_file = false;
    GLOBAL_VARIABLES::Max_ref = N;
    HKL_MODULE::ALLOCATE_HKL_ARRAYS();
    base::console::set_output(&quiet());
    started = true;
}

// The list as read, with a cell of the given crystal-system text.
void load(const std::array<float, 6>& cell, const char* system) {
    using namespace GLOBAL_VARIABLES;
    start_up();
    const Source& s = source();
    HKL_MODULE::N_REF = N;
    std::memcpy(HKL_MODULE::H.data(), s.h.data(), N * sizeof(int));
    std::memcpy(HKL_MODULE::K.data(), s.k.data(), N * sizeof(int));
    std::memcpy(HKL_MODULE::L.data(), s.l.data(), N * sizeof(int));
    std::memcpy(HKL_MODULE::F2.data(), s.f2.data(), N * sizeof(float));
    std::memcpy(HKL_MODULE::SIG_F2.data(), s.sig.data(), N * sizeof(float));
    UNIT_CELL.PARAM = cell;
    UNIT_CELL.VOLUME = 0.0f;
    UNIT_CELL.SYSTEM_NAME.assign(std::string_view(system));
    UNIT_CELL.LATTICE = "P";
    WAVELENGTH = 0.71073f;
    KEYWORD_FILE = KEYWORD_CELL = KEYWORD_WAVE = true;
    BEAM_NEUTRONS = true;
    DETAILS_ON_SCREEN = false;
    THETA_HKL_COMPUTED = false;
    HKL_SORTED_BY_THETA = false;
    quiet().str("");
}

template <typename Run>
void timed(benchmark::State& state, const std::array<float, 6>& cell, const char* system, Run run) {
    for (auto _ : state) {
        state.PauseTiming();
        load(cell, system);
        state.ResumeTiming();
        run();
    }
    quiet().str("");
}

void BM_SearchSymm14(benchmark::State& state) {
    GLOBAL_VARIABLES::KEYWORD_SEARCH_SYMM = true;
    timed(state, {60.0f, 70.0f, 80.0f, 90.0f, 90.0f, 90.0f}, "orthorhombic", [] { SEARCH_SYMM_SYMMETRY(); });
    GLOBAL_VARIABLES::KEYWORD_SEARCH_SYMM = false;
}
BENCHMARK(BM_SearchSymm14)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_SearchMono(benchmark::State& state) {
    GLOBAL_VARIABLES::KEYWORD_SEARCH_MONO = true;
    timed(state, {60.0f, 70.0f, 80.0f, 90.5f, 91.0f, 89.5f}, "triclinic", [] { SEARCH_MONOCLINIC_ANGLE(); });
    GLOBAL_VARIABLES::KEYWORD_SEARCH_MONO = false;
}
BENCHMARK(BM_SearchMono)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SearchP3P6(benchmark::State& state) {
    timed(state, {60.0f, 60.0f, 80.0f, 90.0f, 90.0f, 120.0f}, "hexagonal", [] { SEARCH_P3P6_SYMMETRY(); });
}
BENCHMARK(BM_SearchP3P6)->Unit(benchmark::kMillisecond)->Iterations(3);

// The file read at FILE, then the whole tetragonal-axis search, in a private folder.
void BM_SearchTetra(benchmark::State& state) {
    using namespace GLOBAL_VARIABLES;
    start_up();
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "mirvante_symm_search_bench";
    std::filesystem::create_directories(folder);
    const std::string file = (folder / "base.hkl").string();
    bench_support::write_shelx_reflections(file, N);
    for (auto _ : state) {
        state.PauseTiming();
        load({60.3f, 60.0f, 60.0f, 90.0f, 90.0f, 90.0f}, "orthorhombic");
        HKL_MODULE::N_REF = 0;
        HKL_FILE = file;
        HKL_DATA_READ = false;
        FORMAT_HKL = true;
        NEG_F2_AS_IS = true;
        SEARCH_SPGR_ALL_LATTICES = true;
        HKL_FILE_SIZE = {43000000, 500};
        state.ResumeTiming();
        READ_AND_SORT_HKL("sort", "no_out");
        SEARCH_TETRAGONAL_AXIS();
    }
    quiet().str("");
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SearchTetra)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
