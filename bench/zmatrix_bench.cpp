// Cartesian_to_Zmatrix with its Connectivity search on a 2,000-atom helical chain (bonds of
// 1.5, no two atoms closer than 1.2). Target: at most 0.1 s per conversion and at most 40 MB
// of working storage; the bond search keeps a list of bonded pairs per atom (a few per atom
// here) in place of two N x N tables (32 MB at this size).
#include <benchmark/benchmark.h>

#include <cmath>

#include "zanf/Molecule_Tools.h"

namespace {

Molecule_Tools::Molecule_Record helix(int n) {
    Molecule_Tools::Molecule_Record m;
    Molecule_Tools::Make_Molecule(m, n);
    m.COORD_KIND.assign(1, 'C');
    for (int i = 0; i < n; ++i) {
        const double t = 100.0 * i * 3.14159265358979 / 180.0;
        const auto k = static_cast<std::size_t>(i);
        m.ATSYMB[k].assign(1, 'C');
        m.I_COOR[k] = {static_cast<float>(0.9 * std::cos(t)), static_cast<float>(0.9 * std::sin(t)),
                       static_cast<float>(0.5904 * i)};
    }
    return m;
}

void BM_CartesianToZmatrix(benchmark::State& state) {
    const Molecule_Tools::Molecule_Record chain = helix(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        Molecule_Tools::Molecule_Record m = chain;
        Molecule_Tools::Clear_Mol_Error();
        state.ResumeTiming();
        Molecule_Tools::Cartesian_to_Zmatrix(m);
        benchmark::DoNotOptimize(m.I_COOR.data());
        if (Molecule_Tools::Err_Molec) state.SkipWithError("conversion failed");
    }
}
BENCHMARK(BM_CartesianToZmatrix)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_Connectivity(benchmark::State& state) {
    const Molecule_Tools::Molecule_Record chain = helix(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        Molecule_Tools::Molecule_Record m = chain;
        state.ResumeTiming();
        Molecule_Tools::Connectivity(m);
        benchmark::DoNotOptimize(m.CONN.data());
    }
}
BENCHMARK(BM_Connectivity)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace
