// The void estimate asks for a radius per atom per random point: millions of calls per
// estimate. Target: 10^7 calls within 0.2 s, that is at most 20 ns a call.
#include <benchmark/benchmark.h>

#include <array>
#include <string>

#include "src/atome_mod.h"
#include "zanf/ElementData_Tables.h"

namespace {

void GetRadiusMixedTypes(benchmark::State& state) {
    ATOMIC_DATA::DEFINITION_ATOMIC_LABEL();
    ATOMIC_DATA::DEF_ATOMIC_FEATURES();
    ElementData_Tables::Fill_ChemInfo_Table();
    const std::array<std::string, 8> types = {"C       ", "H       ", "O       ", "N       ",
                                              "Fe      ", "Cl      ", "D       ", "Pt      "};
    std::size_t i = 0;
    float r = 0.0f;
    for (auto _ : state) {
        GET_RADIUS(types[i & 7u], "vdw", (i & 8u) ? "PLATON" : "ZANF", r);
        benchmark::DoNotOptimize(r);
        ++i;
    }
}
BENCHMARK(GetRadiusMixedTypes);

}  // namespace
