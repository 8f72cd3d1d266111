// The whole start-up set of defaults and tables: the transformation matrices, the fraction,
// Laue-class and reflection-rule tables and every default of MIRVANTE_INIT (presets,
// citation texts, keyword-name table). It stays well under a millisecond; a RESET costs
// the same.
#include <benchmark/benchmark.h>

#include "src/mirvante_init.h"
#include "src/mirvante_mod.h"

namespace {

void BM_StartUpDefaults(benchmark::State& state) {
    for (auto _ : state) {
        DEF_TRANSFORMATION_MATRIX();
        DEFINITION_FRACTIONS::DEF_FRACTIONS();
        DEF_LAUE_CLASS();
        DEF_HKL_RULE();
        MIRVANTE_INIT();
        benchmark::DoNotOptimize(GLOBAL_VARIABLES::HELP_STRING(172).data());
    }
}
BENCHMARK(BM_StartUpDefaults)->Unit(benchmark::kMicrosecond);

void BM_MirvanteInit(benchmark::State& state) {
    for (auto _ : state) {
        MIRVANTE_INIT();
        benchmark::DoNotOptimize(GLOBAL_VARIABLES::CIF_parameter_DEVICE_STOE.diffrn_detector.data());
    }
}
BENCHMARK(BM_MirvanteInit)->Unit(benchmark::kMicrosecond);

}  // namespace
