// The statistics that follow the read of the 1,500,000-reflection SHELX file, in P 1 21/c 1:
// the F2/sigma counts, the sin(theta)/lambda, theta and d shell tables with the merging R
// factors of every printed shell (the first one sorting the list by theta), and the E
// statistics. Goal: at most 0.6 s beyond the read. Beside it, the shell tables' passes alone
// without a space group. Each iteration starts from the list in file order, as the read
// leaves it (restored outside the timing). And the smallest and largest value of a column of
// 1,500,000, as the reading summary and the limits of a sort take them: a plain pass in order
// (0) and the pass of four runs side by side (1).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "base/Console.h"
#include "base/Units.h"
#include "src/mirvante_init.h"
#include "src/mirvante_mod.h"
#include "src/sort.h"
#include "src/sort/extremes.h"
#include "src/search_hkl/internal.h"
#include "src/stat_data.h"
#include "zanf/Numeric_Tools.h"
#include "zanf/SpaceGroup_Tools.h"
#include "reflection_read_setup.h"

namespace {

constexpr int N = 1500000;
namespace HM = HKL_MODULE;

const std::string& bench_file() {
    static const std::string name = [] {
        const std::filesystem::path folder = std::filesystem::temp_directory_path() / "mirvante_stat_shells_bench";
        std::filesystem::create_directories(folder);
        const std::string file = (folder / "big.hkl").string();
        bench_support::write_shelx_reflections(file, N);
        return file;
    }();
    return name;
}

template <class T>
std::vector<T> copy_of(const MIRVANTE_MODULE::Array1D<T>& a) {
    return std::vector<T>(a.data(), a.data() + N);
}
template <class T>
void restore(MIRVANTE_MODULE::Array1D<T>& a, const std::vector<T>& v) {
    std::copy(v.begin(), v.end(), a.data());
}

// The list as the read leaves it, and its copy to start each iteration from.
struct ReadList {
    std::vector<int> h, k, l;
    std::vector<float> f2, sig, stl, d, theta;
};

const ReadList& read_list() {
    static const ReadList list = [] {
        using namespace GLOBAL_VARIABLES;
        bench_support::prepare_reflection_read(N, bench_file(), 43000000, 500);
        FORMAT_HKL = true;
        SpaceGroup_Tools::Set_SpaceGroup("P 1 21/c 1", SPG);
        std::ostringstream out;
        base::console::set_output(&out);
        HKL_DATA_READ = false;
        base::open_unit(12, HKL_FILE, base::OpenMode::Old);
        READ_DATA_FILE(OK, "no_out");
        base::console::set_output(nullptr);
        return ReadList{copy_of(HM::H),  copy_of(HM::K),      copy_of(HM::L),
                        copy_of(HM::F2), copy_of(HM::SIG_F2), copy_of(HM::SINTHETA_LAMBDA),
                        copy_of(HM::D_HKL), copy_of(HM::THETA_HKL)};
    }();
    return list;
}

void restore_list(const ReadList& r) {
    restore(HM::H, r.h);
    restore(HM::K, r.k);
    restore(HM::L, r.l);
    restore(HM::F2, r.f2);
    restore(HM::SIG_F2, r.sig);
    restore(HM::SINTHETA_LAMBDA, r.stl);
    restore(HM::D_HKL, r.d);
    restore(HM::THETA_HKL, r.theta);
    GLOBAL_VARIABLES::HKL_SORTED_BY_THETA = false;
    GLOBAL_VARIABLES::THETA_HKL_COMPUTED = true;
}

// Each iteration times `run` on the list restored from r, its console output dropped.
template <class Run>
void on_restored_list(benchmark::State& state, const ReadList& r, Run run) {
    std::ostringstream out;
    base::console::set_output(&out);
    for (auto _ : state) {
        state.PauseTiming();
        restore_list(r);
        out.str("");
        state.ResumeTiming();
        run();
    }
    base::console::set_output(nullptr);
}

void BM_StatisticsBlockAfterRead(benchmark::State& state) {
    on_restored_list(state, read_list(), [] {
        TEST_RATIO_I_SIG();
        STAT_REPARTITION_SINTHETA_LAMBDA();
        STAT_REPARTITION_THETA();
        STAT_REPARTITION_D_HKL();
        STATISTICS_ON_E2();
    });
}
BENCHMARK(BM_StatisticsBlockAfterRead)->Unit(benchmark::kMillisecond);

// The read list in a scrambled order (fixed seed), as the random equivalents of the list of
// peers.sh come: the shells of consecutive reflections then follow no pattern.
const ReadList& shuffled_list() {
    static const ReadList list = [] {
        const ReadList& r = read_list();
        std::vector<std::size_t> p(r.h.size());
        for (std::size_t i = 0; i < p.size(); ++i) p[i] = i;
        std::shuffle(p.begin(), p.end(), std::mt19937(20240611));
        ReadList s = r;
        const auto take = [&p](auto& to, const auto& from) {
            for (std::size_t i = 0; i < p.size(); ++i) to[i] = from[p[i]];
        };
        take(s.h, r.h);
        take(s.k, r.k);
        take(s.l, r.l);
        take(s.f2, r.f2);
        take(s.sig, r.sig);
        take(s.stl, r.stl);
        take(s.d, r.d);
        take(s.theta, r.theta);
        return s;
    }();
    return list;
}

// Of that block, the three shell tables' passes over the list without a space group (no
// merging R factors), as the after-read statistics of a run with no SPGR yet make them: on
// the list in file order, and scrambled.
void BM_ShellTablesWithoutSpaceGroup(benchmark::State& state) {
    const ReadList& r = state.range(0) ? shuffled_list() : read_list();
    const SpaceGroup_Tools::SpaceGroup_Record kept = GLOBAL_VARIABLES::SPG;
    GLOBAL_VARIABLES::SPG = SpaceGroup_Tools::SpaceGroup_Record{};
    on_restored_list(state, r, [] {
        STAT_REPARTITION_SINTHETA_LAMBDA();
        STAT_REPARTITION_THETA();
        STAT_REPARTITION_D_HKL();
    });
    GLOBAL_VARIABLES::SPG = kept;
}
BENCHMARK(BM_ShellTablesWithoutSpaceGroup)->Unit(benchmark::kMillisecond)->Arg(0)->Arg(1);

// The three tables as the statistics after a read make them on a long list without a space
// group: side by side on the threads.
void BM_ShellTablesSideBySide(benchmark::State& state) {
    const ReadList& r = state.range(0) ? shuffled_list() : read_list();
    const SpaceGroup_Tools::SpaceGroup_Record kept = GLOBAL_VARIABLES::SPG;
    const bool wave = GLOBAL_VARIABLES::KEYWORD_WAVE;
    GLOBAL_VARIABLES::SPG = SpaceGroup_Tools::SpaceGroup_Record{};
    GLOBAL_VARIABLES::KEYWORD_WAVE = true;
    on_restored_list(state, r, [] { STAT_REPARTITION_TABLES(); });
    GLOBAL_VARIABLES::SPG = kept;
    GLOBAL_VARIABLES::KEYWORD_WAVE = wave;
}
BENCHMARK(BM_ShellTablesSideBySide)->Unit(benchmark::kMillisecond)->Arg(0)->Arg(1);

// Of that block, the one theta sort with the move of every reflection array.
void BM_ThetaSortOfTheReadList(benchmark::State& state) {
    const ReadList& r = read_list();
    for (auto _ : state) {
        state.PauseTiming();
        restore_list(r);
        state.ResumeTiming();
        SEARCH_HKL_INTERNAL::sort_by_theta("no_out");
    }
}
BENCHMARK(BM_ThetaSortOfTheReadList)->Unit(benchmark::kMillisecond);

// Of that sort, the move of every reflection array into theta order.
void BM_ThetaReorderOfTheReadList(benchmark::State& state) {
    const ReadList& r = read_list();
    std::vector<int> order(r.theta.size());
    Numeric_Tools::SORT(r.theta, N, order);
    for (auto _ : state) {
        state.PauseTiming();
        restore_list(r);
        state.ResumeTiming();
        SORT_ARRAYS("sort_theta", "+", order, {HM::THETA_HKL.data(), static_cast<std::size_t>(N)}, "no_out");
    }
}
BENCHMARK(BM_ThetaReorderOfTheReadList)->Unit(benchmark::kMillisecond);

// Of that sort, the index sort of the 1,500,000 thetas alone.
void BM_ThetaIndexSort(benchmark::State& state) {
    const ReadList& r = read_list();
    std::vector<int> order(r.theta.size());
    for (auto _ : state) {
        Numeric_Tools::SORT(r.theta, N, order);
        benchmark::DoNotOptimize(order.data());
    }
}
BENCHMARK(BM_ThetaIndexSort)->Unit(benchmark::kMillisecond);

void BM_ColumnExtremes(benchmark::State& state) {
    std::mt19937 gen(7);
    std::uniform_real_distribution<float> value(0.05f, 0.5f);
    std::vector<float> column(N);
    for (float& x : column) x = value(gen);
    const bool runs = state.range(0) == 1;
    for (auto _ : state) {
        float lo = std::numeric_limits<float>::max(), hi = -lo;
        if (runs) {
            lo = SORT_EXTREMES::first_min(column.data(), column.size(), lo);
            hi = SORT_EXTREMES::first_max(column.data(), column.size(), hi);
        } else {
            for (const float x : column) {
                if (x < lo) lo = x;
                if (x > hi) hi = x;
            }
        }
        benchmark::DoNotOptimize(lo);
        benchmark::DoNotOptimize(hi);
    }
}
BENCHMARK(BM_ColumnExtremes)->Unit(benchmark::kMillisecond)->Arg(0)->Arg(1);

}  // namespace
