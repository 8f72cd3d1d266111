// The Hall-symbol road of the space-group constructor: every setting of the table built from
// its Hall symbol (interpretation, closure, lattice), each distinct Hall symbol once, warm and
// as the first pass of a process, and the closure alone on the largest tables.
#include <benchmark/benchmark.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "zanf/SpaceGroup_Tables.h"
#include "zanf/SpaceGroup_Tools.h"

using namespace SpaceGroup_Tools;

// Arrays of the constructor's 384 operators (range 384), or of the 24 a reduced list needs.
static void BM_AllHallSettings(benchmark::State& state) {
    SpaceGroup_Tables::Fill_Setting_Table();
    std::vector<Rot3> rot(static_cast<std::size_t>(state.range(0)));
    std::vector<Vec3> tr(static_cast<std::size_t>(state.range(0)));
    int cs, centric, lattice, count, gens;
    std::string bravais;
    Vec3 centre;
    for (auto _ : state) {
        int total = 0;
        for (int row = 1; row <= SpaceGroup_Tables::Num_Settings; ++row) {
            Group_From_Hall_Symbol(cs, centric, lattice, count, rot, tr, bravais, centre, gens,
                                   SpaceGroup_Tables::Setting_Row(row).Hall_Symbol);
            total += count;
        }
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * SpaceGroup_Tables::Num_Settings);
}
BENCHMARK(BM_AllHallSettings)->Arg(384)->Arg(24)->Unit(benchmark::kMillisecond);

// The table's distinct Hall symbols (several rows share one), in table order.
static std::vector<std::string_view> distinct_hall_symbols() {
    SpaceGroup_Tables::Fill_Setting_Table();
    std::vector<std::string_view> symbols;
    std::set<std::string_view> seen;
    for (int row = 1; row <= SpaceGroup_Tables::Num_Settings; ++row) {
        const std::string_view h = SpaceGroup_Tables::Setting_Row(row).Hall_Symbol;
        if (seen.insert(h).second) symbols.push_back(h);
    }
    return symbols;
}

static void build_distinct(benchmark::State& state) {
    const std::vector<std::string_view> symbols = distinct_hall_symbols();
    std::vector<Rot3> rot(384);
    std::vector<Vec3> tr(384);
    int cs, centric, lattice, count, gens;
    std::string bravais;
    Vec3 centre;
    for (auto _ : state) {
        int total = 0;
        for (const std::string_view h : symbols) {
            Group_From_Hall_Symbol(cs, centric, lattice, count, rot, tr, bravais, centre, gens, h);
            total += count;
        }
        benchmark::DoNotOptimize(total);
    }
    state.counters["settings"] = static_cast<double>(symbols.size());
}

// Every distinct Hall symbol once per pass, passes repeated: what a process building its
// groups again sees.
static void BM_DistinctHallSettings(benchmark::State& state) { build_distinct(state); }
BENCHMARK(BM_DistinctHallSettings)->Unit(benchmark::kMillisecond);

// One pass only: the first pass of a process when run alone
// (--benchmark_filter=BM_DistinctHallFirstPass).
static void BM_DistinctHallFirstPass(benchmark::State& state) { build_distinct(state); }
BENCHMARK(BM_DistinctHallFirstPass)->Iterations(1)->Unit(benchmark::kMillisecond);

static void BM_CloseCubicTable(benchmark::State& state) {
    // The generators of F 4d 2 3: 24 entries.
    Operator_Table_Array start{};
    start[0] = to_twelfths(Rot3{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}, Vec3{});
    start[1] = to_twelfths(Rot3{{{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}}, Vec3{0.25f, 0.25f, 0.25f});
    start[2] = to_twelfths(Rot3{{{1, 0, 0}, {0, -1, 0}, {0, 0, -1}}}, Vec3{});
    start[3] = to_twelfths(Rot3{{{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}}, Vec3{});
    for (auto _ : state) {
        Operator_Table_Array table = start;
        int n = 4;
        Close_Operator_Table(table, n, 7);
        benchmark::DoNotOptimize(table);
    }
}
BENCHMARK(BM_CloseCubicTable)->Unit(benchmark::kMicrosecond);
