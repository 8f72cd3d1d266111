// The bond-valence set-up fills and releases the parameter table around every use, so a fill
// must stay a copy of constants: a few microseconds for the 247 rows, less when the storage
// is kept from an earlier fill.
#include <benchmark/benchmark.h>

#include "zanf/BondValence_Tables.h"

namespace {

using namespace BondValence_Tables;

void FillAndFreeBVParamTable(benchmark::State& state) {
    for (auto _ : state) {
        Fill_BV_Param_Table();
        benchmark::DoNotOptimize(BV_Param_Table.data());
        Free_BV_Param_Table();
    }
}
BENCHMARK(FillAndFreeBVParamTable);

void RefillKeptBVParamTable(benchmark::State& state) {
    Fill_BV_Param_Table();
    for (auto _ : state) {
        Fill_BV_Param_Table();
        benchmark::DoNotOptimize(BV_Param_Table.data());
    }
    Free_BV_Param_Table();
}
BENCHMARK(RefillKeptBVParamTable);

void FillEveryTable(benchmark::State& state) {
    for (auto _ : state) {
        Fill_Species_Table();
        Fill_SoftCation_Table();
        Fill_BV_Param_Table();
        Fill_SoftBV_Param_Table();
        Fill_Common_OxStates();
        Fill_All_OxStates();
        Fill_Electroneg_Table();
        Free_Species_Table();
        Free_SoftCation_Table();
        Free_BV_Param_Table();
        Free_SoftBV_Param_Table();
    }
}
BENCHMARK(FillEveryTable);

}  // namespace
