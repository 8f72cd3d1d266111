// Goals: Write_Grid_VTK of a 100 x 100 x 100 grid in at most 250 ms with memory that does not
// grow with the grid (points streamed, no point array); Save_Density_Grid of the same in at
// most 100 ms; Write_PDB_File of 2000 atoms on general positions of F m -3 m (384,000
// records) in at most 600 ms.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/bench_folder.h"
#include "zanf/GridExport_Tools.h"

namespace {

std::vector<float> grid_100() {
    std::vector<float> v(1000000);
    for (std::size_t i = 0; i < v.size(); ++i) v[i] = 0.001f * static_cast<float>(i % 977);
    return v;
}

CellMetrics_Tools::Cell_Type cell_of(float a, float b, float c) {
    CellMetrics_Tools::Cell_Type cell;
    CellMetrics_Tools::SET_CRYSTAL_CELL({a, b, c}, {90, 95.5f, 90}, cell);
    return cell;
}

void BM_WriteGridVTK(benchmark::State& state) {
    bench_support::BenchFolder folder("bench_grid_vts");
    const std::vector<float> v = grid_100();
    const auto cell = cell_of(5.4f, 6.1f, 11.5f);
    for (auto _ : state)
        GridExport_Tools::Write_Grid_VTK(GridExport_Tools::Contiguous_View(v.data(), 100, 100, 100), cell, 0, 1, 0, 1,
                                         0, 1, "dens");
}
BENCHMARK(BM_WriteGridVTK)->Unit(benchmark::kMillisecond);

void BM_SaveDensityGrid(benchmark::State& state) {
    bench_support::BenchFolder folder("bench_grid_pgrid");
    const std::vector<float> v = grid_100();
    const auto cell = cell_of(5.4f, 6.1f, 11.5f);
    const bool strided = state.range(0) != 0;
    // The strided form reads every point through the view (the gather path).
    const GridExport_Tools::Grid_View<float> view =
        strided ? GridExport_Tools::Grid_View<float>{v.data() + 99, 100, 100, 100, -1, 100, 10000}
                : GridExport_Tools::Contiguous_View(v.data(), 100, 100, 100);
    for (auto _ : state) GridExport_Tools::Save_Density_Grid(view, cell, "Bond Valence Map", "map", "P");
}
BENCHMARK(BM_SaveDensityGrid)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_WritePDBFile(benchmark::State& state) {
    bench_support::BenchFolder folder("bench_grid_pdb");
    const auto cell = cell_of(20, 20, 20);
    SpaceGroup_Tools::SpaceGroup_Record g;
    SpaceGroup_Tools::Set_SpaceGroup("F m -3 m", g);
    Atom_Tools::Atom_Set atoms;
    for (int i = 0; i < 2000; ++i) {
        Atom_Tools::Atom_Record a;
        a.CHEM_SYMBOL = "Na";
        a.X = {0.011f + 0.00002f * static_cast<float>(i), 0.137f, 0.291f};
        atoms.ATOM.push_back(a);
    }
    atoms.N_ATOMS = 2000;
    for (auto _ : state) GridExport_Tools::Write_PDB_File(cell, g, atoms, "many");
}
BENCHMARK(BM_WritePDBFile)->Unit(benchmark::kMillisecond);

}  // namespace
