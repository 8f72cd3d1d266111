// The CFL file of 2,000 anisotropic atoms (with the cell, so each atom has its converted line)
// and the magnetic CIF block of 2,000 atoms (1,000 anisotropic, all with moments) and 192
// operators, each written on a unit opened on a file in a folder of its own.
//
// Goals: each at most 20 ms, growing linearly (the 200-atom runs show the slope).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "base/Units.h"
#include "bench_folder.h"
#include "zanf/StructureFile_Tools/Writers.h"

namespace {

constexpr int Unit = 61;

CellMetrics_Tools::Cell_Type cell() {
    CellMetrics_Tools::Cell_Type c;
    const CellMetrics_Tools::Vec3 ls{0.0003f, 0.0004f, 0.0005f}, as{0.0f, 0.02f, 0.0f};
    // nullopt skips the optional fourth argument so that the two vectors after it can be given.
    // They are passed by address.
    CellMetrics_Tools::SET_CRYSTAL_CELL({10.3f, 11.2f, 12.1f}, {90.0f, 101.5f, 90.0f}, c, std::nullopt, &ls, &as);
    return c;
}

Atom_Tools::Atom_Set atoms(int n, bool all_aniso) {
    Atom_Tools::Atom_Set s;
    s.N_ATOMS = n;
    s.ATOM.resize(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        Atom_Tools::Atom_Record& a = s.ATOM[static_cast<std::size_t>(i)];
        // f runs from 0 to 96/97 and starts again every 97 atoms, so atoms 0 and 97 share a
        // position while their labels, Fe1 and Fe98, differ.
        const float f = static_cast<float>(i % 97) / 97.0f;
        char label[16];
        std::snprintf(label, sizeof label, "Fe%d", i + 1);
        a.LABEL = label;
        a.CHEM_SYMBOL = "Fe";
        a.SCAT_SYMBOL = "Fe3+";
        a.WYCKOFF[0] = 'e';  // the reset value is "."
        a.MULT = 4;
        a.X = {f, 0.5f - f, 0.25f + 0.5f * f};
        a.X_STD = {0.00012f, 0.00023f, 0.00031f};
        a.BISO = 0.5f + f;
        a.BISO_STD = 0.02f;
        a.OCC = 1.0f;
        a.OCC_STD = 0.01f;
        a.MOMENT = 3.5f;
        a.MOM_XYZ = {3.1f, -0.4f, 1.2f};
        a.MOM_XYZ_STD = {0.05f, 0.04f, 0.06f};
        // With all_aniso false only even i enter, so 2000 atoms give 1000 anisotropic ones and the
        // others keep their reset displacement fields.
        if (all_aniso || i % 2 == 0) {
            a.ADP_KIND = "aniso";
            // With all_aniso true a quarter of the atoms are "beta" and the rest "u_ij". With it
            // false i is even here, and the two kinds share the atoms equally.
            a.U_KIND = i % 4 == 0 ? "beta" : "u_ij";
            a.U = {0.0012f, 0.0023f, 0.0034f, 0.0001f, 0.0002f, -0.0003f};
            a.U_STD = {0.0001f, 0.0001f, 0.0002f, 0.00005f, 0.00005f, 0.00006f};
        }
    }
    return s;
}

void BM_CflFile(benchmark::State& state) {
    // Declared first, the folder object is destroyed last. It also makes its folder current, which
    // is where the relative name "out.cfl" below is created.
    bench_support::BenchFolder folder("mirvante_bench_cfl_writer");
    const auto c = cell();
    SpaceGroup_Tools::SpaceGroup_Record g;
    g.SG_NUMBER = 14;
    g.HM_SYMBOL = "P 21/c";
    const auto set = atoms(static_cast<int>(state.range(0)), true);
    for (auto _ : state) {
        // Replace starts the file afresh in each run, so its size stays that of one structure.
        // Opening and closing are inside the timed loop and count towards the goal.
        base::open_unit(Unit, "out.cfl", base::OpenMode::Replace);
        StructureFile_Tools::Write_CFL(Unit, c, g, set, "benchmark");
        base::close_unit(Unit);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CflFile)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_MagneticCif(benchmark::State& state) {
    bench_support::BenchFolder folder("mirvante_bench_mcif_writer");
    const auto c = cell();
    SpaceGroup_Tools::Mag_Group_Record g;
    g.Parent_Symbol = "F m -3 m";
    g.Parent_Number = 225;
    g.From_Parent_Text = "a,b,c;0,0,0";
    g.To_Standard_Text = "a,b,c;0,0,0";
    g.BNS_Label = "225.113";
    g.BNS_Text = "Fm-3m1'";
    g.Cell_Given = false;
    // K_Count must agree with the lengths of the label and vector lists set next, one entry each.
    g.K_Count = 1;
    g.K_Labels = {"k1"};
    g.K_Vectors = {{0.0f, 0.0f, 0.0f}};
    g.Multiplicity = 192;
    // The three operator lists grow in step, so entry m of each belongs to the same operator and
    // their length equals Multiplicity. Two texts alternate, and the time sign is -1 for every
    // third operator, 64 of the 192.
    for (int m = 0; m < 192; ++m) {
        g.SYMOPSYMB.push_back(m % 2 == 0 ? "-x+1/2,y,-z+1/2" : "x,-y+1/2,z");
        g.Moment_Op_Texts.push_back(m % 2 == 0 ? "-mx,my,-mz" : "mx,-my,mz");
        g.Moment_Ops.emplace_back().Time_Sign = m % 3 == 0 ? -1.0f : 1.0f;
    }
    // False leaves the odd-numbered entries isotropic, so both the isotropic and anisotropic cases
    // are written.
    const auto set = atoms(static_cast<int>(state.range(0)), false);
    for (auto _ : state) {
        base::open_unit(Unit, "out.mcif", base::OpenMode::Replace);
        StructureFile_Tools::Write_MCIF_Structure(Unit, c, g, set, &c);
        base::close_unit(Unit);
    }
    // Items are atoms, which lets the rates of the 200 and 2000 runs be compared directly: equal
    // rates mean linear growth.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_MagneticCif)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace
