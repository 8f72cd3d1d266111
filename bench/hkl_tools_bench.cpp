// The reflection tests and generators on full-size inputs:
//   - Is_Absent_Hkl over 1,500,000 reflections: <= 15 ms in P 1 21/c 1, <= 150 ms in
//     F m -3 m (192 operators);
//   - Gen_Unique_Hkl_List for P 21 21 21, 60 x 70 x 80 A to d = 1.5 A (54,634 unique):
//     <= 30 ms;
//   - Gen_Hkl_Sorted for R -3 (hexagonal axes), 60 x 60 x 150 A to d = 1.5 A (32,279
//     classes): <= 150 ms.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "zanf/CellMetrics_Tools.h"
#include "zanf/Hkl_Tools.h"
#include "zanf/SpaceGroup_Tools.h"

namespace {

using namespace Hkl_Tools;

constexpr int N_REFL = 1500000;

SpaceGroup_Record group(const char* symbol) {
    SpaceGroup_Record g;
    SpaceGroup_Tools::Set_SpaceGroup(symbol, g);
    return g;
}

// Alpha and beta stay at 90 degrees and gamma defaults to 90, so three lengths alone give an
// orthogonal cell; hexagonal axes need gamma = 120 passed in.
Cell_Type cell(float a, float b, float c, float gamma = 90) {
    Cell_Type cl;
    CellMetrics_Tools::Set_Crystal_Cell_NoStd({a, b, c}, {90, 90, gamma}, cl);
    return cl;
}

// Built on the first call and kept for the process, so both absence benchmarks test the same list
// and only the first pays for it. The seed is fixed, which keeps runs comparable. With 81 values
// per index there are 531,441 possible triples, so 1,500,000 draws must repeat some, and 0 0 0 is
// not excluded.
const std::vector<Hkl3>& reflections() {
    static const std::vector<Hkl3> data = [] {
        std::mt19937 gen(20261227);
        std::uniform_int_distribution<int> u(-40, 40);
        std::vector<Hkl3> v(N_REFL);
        for (Hkl3& h : v) h = {u(gen), u(gen), u(gen)};
        return v;
    }();
    return data;
}

void absences(benchmark::State& state, const char* symbol) {
    const SpaceGroup_Record g = group(symbol);
    // Fetched before the timed loop, so making the list is not counted.
    const std::vector<Hkl3>& h = reflections();
    for (auto _ : state) {
        int absent = 0;
        for (const Hkl3& t : h) absent += Is_Absent_Hkl(t, g);
        // The sum depends on every test, so handing it over here stops the compiler from dropping
        // the loop.
        benchmark::DoNotOptimize(absent);
    }
    state.SetItemsProcessed(state.iterations() * N_REFL);
}

void BM_IsAbsent_P21c(benchmark::State& state) { absences(state, "P 1 21/c 1"); }
void BM_IsAbsent_Fm3m(benchmark::State& state) { absences(state, "F m -3 m"); }

void BM_GenUniqueList_P212121(benchmark::State& state) {
    const Cell_Type c = cell(60, 70, 80);
    const SpaceGroup_Record g = group("P 21 21 21");
    // The limit is sin(theta)/lambda = 1/(2d): for d = 1.5 A it is 1/3, about 0.333.
    const float smax = 1.0f / (2.0f * 1.5f);
    // Needs the CellVol of a cell already set. The bound is worked out once, outside the timed
    // loop, and passed to the generator as its capacity.
    const int capacity = Max_Refl_Count(smax, c.CellVol, std::nullopt, 4);
    Refl_List_Record list;
    for (auto _ : state) {
        Gen_Unique_Hkl_List(c, g, true, 0.0f, smax, "s", capacity, list);
        benchmark::DoNotOptimize(list.Refl.data());
    }
    // Taken from the last pass; compare it with the count in the header to see that the timing
    // covers the intended list.
    state.counters["unique"] = list.Refl_Count;
}

void BM_GenHklSorted_R3(benchmark::State& state) {
    const Cell_Type c = cell(60, 60, 150, 120);
    const SpaceGroup_Record g = group("R -3");
    std::vector<Hkl_Entry_Record> list;
    int n = 0;
    for (auto _ : state) {
        Gen_Hkl_Sorted(c, g, true, 1.0f / (2.0f * 1.5f), n, list);
        benchmark::DoNotOptimize(list.data());
    }
    state.counters["classes"] = n;
}

BENCHMARK(BM_IsAbsent_P21c)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IsAbsent_Fm3m)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GenUniqueList_P212121)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GenHklSorted_R3)->Unit(benchmark::kMillisecond);

}  // namespace
