// Goals: the Ewald energy of 500 entries in a 20 A cell in at most 1 s; formal charges with
// about 100 ranked solutions on 512 positions in at most 5 s; equivalent positions of 2000 atoms
// under 192 operators (cell entries and labelled lists) in at most 1 s each; 2000 peaks
// matched to 2000 atoms under 192 operators in at most 5 s.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "zanf/Atom_Tools.h"
#include "zanf/BondValence_Tools.h"
#include "zanf/CellMetrics_Tools.h"
#include "zanf/SpaceGroup_Tools.h"

namespace {

using Atom_Tools::Atom_Record;
using Atom_Tools::Atom_Set;
using CellMetrics_Tools::Cell_Type;
using SpaceGroup_Tools::SpaceGroup_Record;
using Vec3 = Vector3D_Tools::Vec3;

Cell_Type cubic(float a) {
    Cell_Type cell;
    CellMetrics_Tools::SET_CRYSTAL_CELL({a, a, a}, {90, 90, 90}, cell, "AC");
    return cell;
}

SpaceGroup_Record group(const char* symbol) {
    SpaceGroup_Record g;
    SpaceGroup_Tools::Set_SpaceGroup(symbol, g);
    return g;
}

// n atoms at random general positions (fixed seed).
Atom_Set random_atoms(int n) {
    std::mt19937 rng(12345);
    std::uniform_real_distribution<float> u(0.0f, 1.0f);
    Atom_Set s;
    s.N_ATOMS = n;
    for (int i = 0; i < n; ++i) {
        Atom_Record a;
        char text[16];
        std::snprintf(text, sizeof text, "C%d", i + 1);
        a.LABEL = text;
        a.CHEM_SYMBOL.assign(1, 'C');
        a.X = {u(rng), u(rng), u(rng)};
        a.OCC = 1.0f;
        s.ATOM.push_back(a);
    }
    return s;
}

void BM_EwaldSiteEnergy500(benchmark::State& state) {
    const Cell_Type cell = cubic(20.0f);
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> u(0.0f, 1.0f);
    Atom_Tools::Cell_Atoms_Record r;
    for (int i = 0; i < 500; ++i) {
        r.XYZ.push_back({u(rng), u(rng), u(rng)});
        r.CHARGES.push_back(i % 2 == 0 ? 1.0f : -1.0f);
    }
    r.N_ATOMS = 500;
    for (auto _ : state) {
        double e = 0.0;
        BondValence_Tools::Ewald_Site_Energy(cell.Cr_Orth_cel, cell.CellVol, r, e);
        benchmark::DoNotOptimize(e);
    }
}
BENCHMARK(BM_EwaldSiteEnergy500)->Unit(benchmark::kMillisecond);

// A 4 x 4 x 4 rock-salt supercell in P 1 whose cation sites hold six transition elements in
// turn, each with the same total occupancy: every set of six valences summing to 12 is
// neutral, which gives a few hundred solutions, of which those of least penalty are ranked
// by their energy.
void BM_FormalCharges512(benchmark::State& state) {
    const SpaceGroup_Record p1 = group("P 1");
    const Cell_Type cell = cubic(22.56f);
    Atom_Set atoms;
    const char* cations[] = {"Fe", "Mn", "Co", "Cr", "V", "Ni"};
    const int per_element[] = {43, 43, 43, 43, 42, 42};  // 256 cation sites
    int k = 0, c = 0;
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 8; ++j)
            for (int l = 0; l < 8; ++l) {
                Atom_Record a;
                const bool cation = (i + j + l) % 2 == 0;
                const int e = c % 6;
                a.CHEM_SYMBOL = cation ? cations[e] : "O";
                char text[16];
                std::snprintf(text, sizeof text, "%s%d", a.CHEM_SYMBOL.c_str(), ++k);
                a.LABEL = text;
                a.X = {i / 8.0f, j / 8.0f, l / 8.0f};
                a.MULT = 1;
                a.OCC = cation ? (256.0f / 6.0f) / static_cast<float>(per_element[e]) : 1.0f;
                if (cation) ++c;
                atoms.ATOM.push_back(a);
            }
    atoms.N_ATOMS = static_cast<int>(atoms.ATOM.size());
    for (auto _ : state) {
        Atom_Set work = atoms;
        BondValence_Tools::Assign_Formal_Charges(p1, cell, work, 0.002f, 0);
        benchmark::DoNotOptimize(work.ATOM[0].CHARGE);
    }
}
BENCHMARK(BM_FormalCharges512)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ExpandAtomsInCell2000(benchmark::State& state) {
    const SpaceGroup_Record g = group("F m -3 m");
    Atom_Set atoms = random_atoms(2000);
    Atom_Tools::Cell_Atoms_Record r;
    Atom_Tools::Allocate_Cell_Atoms(2000, g.GENERAL_MULTIPLICITY, 0.0f, r);
    for (auto _ : state) {
        Atom_Tools::Expand_Atoms_In_Cell(6, false, 1, g, atoms, r);
        benchmark::DoNotOptimize(r.N_ATOMS);
    }
}
BENCHMARK(BM_ExpandAtomsInCell2000)->Unit(benchmark::kMillisecond);

void BM_ListEquivalentPositions2000(benchmark::State& state) {
    const SpaceGroup_Record g = group("F m -3 m");
    const Cell_Type cell = cubic(10.0f);
    const Atom_Set atoms = random_atoms(2000);
    for (auto _ : state) {
        Atom_Tools::Equivalent_Positions_List list;
        Atom_Tools::List_Equivalent_Positions(g, cell, atoms, list);
        benchmark::DoNotOptimize(list.Atom_Count);
    }
}
BENCHMARK(BM_ListEquivalentPositions2000)->Unit(benchmark::kMillisecond);

void BM_AssignPeaks2000(benchmark::State& state) {
    const SpaceGroup_Record g = group("F m -3 m");
    const Cell_Type cell = cubic(30.0f);
    const Atom_Set atoms = random_atoms(2000);
    std::mt19937 rng(99);
    std::uniform_real_distribution<float> u(0.0f, 1.0f);
    std::vector<std::array<float, 4>> peaks(2000);
    for (auto& p : peaks) p = {u(rng), u(rng), u(rng), 1.0f};
    for (auto _ : state) {
        Atom_Set result;
        Atom_Tools::Assign_Peaks_To_Atoms(cell, atoms, 2000, peaks, g, result);
        benchmark::DoNotOptimize(result.N_ATOMS);
    }
}
BENCHMARK(BM_AssignPeaks2000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
