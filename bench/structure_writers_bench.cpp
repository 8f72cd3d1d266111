// The powder-profile CIF block of 100,000 points and the structural-data CIF template of 2,000
// atoms, each written into a folder of its own.
//
// Goals: the profile block at most 100 ms, the template at most 20 ms, both growing linearly
// (the 10,000-point and 200-atom runs show the slope). Measured on the shared development
// machine: about 88 ms and 17 ms.
#include <benchmark/benchmark.h>

#include <string>

#include "base/Units.h"
#include "bench_folder.h"
#include "zanf/StructureFile_Tools/Writers.h"

namespace {

Pattern_Tools::Pattern_Record pattern(int n) {
    Pattern_Tools::Pattern_Record p;
    p.Probe_Kind = "xrays_cw";
    p.Scattering_Variable = "2theta";
    p.Npoints = n;
    p.Xmin = 5.0f;
    p.Step = 0.001f;
    p.Xmax = 5.0f + 0.001f * static_cast<float>(n - 1);
    p.Wave_Constants[0] = 1.54056f;
    for (int i = 0; i < n; ++i) {
        p.X.push_back(5.0f + 0.001f * static_cast<float>(i));
        p.Y.push_back(100.0f + static_cast<float>(i % 977));
        p.Sigma.push_back(p.Y.back());
        p.Y_Calc.push_back(99.5f + static_cast<float>(i % 977));
        p.Background.push_back(20.25f);
        p.Point_Status.push_back(i % 50 == 7 ? 0 : 1);
    }
    return p;
}

void BM_ProfileBlock(benchmark::State& state) {
    bench_support::BenchFolder folder("mirvante_bench_structure_writers");
    const auto p = pattern(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        StructureFile_Tools::Write_CIF_Powder_Profile("profile.cif", p);
        // Each run writes the file anew.
        base::close_unit(base::unit_of_file("profile.cif"));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ProfileBlock)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_StructureTemplate(benchmark::State& state) {
    bench_support::BenchFolder folder("mirvante_bench_structure_writers");
    CellMetrics_Tools::Cell_Type cell;
    cell.cell = {10.3f, 10.3f, 10.3f};
    cell.ang = {90.0f, 90.0f, 90.0f};
    cell.cell_std = {0.001f, 0.001f, 0.001f};
    cell.CellVol = 1092.727f;
    SpaceGroup_Tools::SpaceGroup_Record group;
    group.HM_SYMBOL = "P 21/c";
    group.HALL_SYMBOL = "-P 2ybc";
    group.GENERAL_MULTIPLICITY = 4;
    group.SYMOPSYMB = {"x,y,z", "-x,y+1/2,-z+1/2", "-x,-y,-z", "x,-y+1/2,z+1/2"};
    Atom_Tools::Atom_Set atoms;
    atoms.N_ATOMS = static_cast<int>(state.range(0));
    for (int i = 0; i < atoms.N_ATOMS; ++i) {
        Atom_Tools::Atom_Record a;
        a.LABEL = "O" + std::to_string(i + 1);
        a.SCAT_SYMBOL = "O";
        a.X = {0.1f + 0.0001f * static_cast<float>(i), 0.2f, 0.3f};
        a.X_STD = {0.0002f, 0.0003f, 0.0004f};
        a.MULT = 4;
        a.OCC = 1.0f;
        a.ADP_KIND = i % 2 == 0 ? "aniso" : "isotr";
        a.U_KIND = "u_ij";
        a.U = {0.011f, 0.012f, 0.013f, 0.001f, 0.002f, 0.003f};
        a.U_STD = {0.001f, 0.001f, 0.001f, 0.0005f, 0.0005f, 0.0005f};
        a.BISO = 0.8f;
        a.BISO_STD = 0.05f;
        atoms.ATOM.push_back(a);
    }
    for (auto _ : state) StructureFile_Tools::Write_CIF_Template("structure.cif", 2, "bench", cell, group, atoms);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_StructureTemplate)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace
