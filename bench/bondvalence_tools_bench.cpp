// Goals: the energy landscape of a 200-atom cell of about 10 x 10 x 20 A on a 50 x 50 x 100
// grid with an 8 A cut-off in at most 2 s; the bond-valence report linear in the neighbours.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>

#include "base/Units.h"
#include "zanf/BondValence_Tables.h"
#include "zanf/BondValence_Tools.h"
#include "zanf/BondValence_Tools/Internal.h"
#include "zanf/CellMetrics_Tools.h"
#include "zanf/Geometry_Tools.h"

namespace {

using namespace BondValence_Tools;
using Atom_Tools::Atom_Set;

// The cell's atoms are given directly: every active atom once.
void p1_expand(const SpaceGroup_Record&, const Atom_Set& atoms, Atom_Set& cell_atoms, bool) {
    // Emptying the output first keeps atoms of an earlier expansion out of the result. The group
    // and the final flag are ignored, which suits the P 1 cell used here.
    cell_atoms = Atom_Set{};
    for (const Atom_Record& a : atoms.ATOM)
        if (a.ACTIVE) cell_atoms.ATOM.push_back(a);
    cell_atoms.N_ATOMS = static_cast<int>(cell_atoms.ATOM.size());
}

// 40 Li, 60 Fe and 100 O at random positions (fixed seed).
BV_Atoms_Record cell_200() {
    BV_Atoms_Record r;
    // The list order sets the species numbers used below, counted from 1: 1 and 2 are the cations,
    // 3 is the anion. Radii and counts must keep the same order.
    r.Species_Symbol = {"LI+1", "FE+3", "O-2 "};
    r.Species_Radius = {0.76f, 0.645f, 1.40f};
    r.Species_Count = 3;
    r.Cation_Count = 2;
    r.Anion_Count = 1;
    std::mt19937 gen(7);
    std::uniform_real_distribution<float> u(0.0f, 1.0f);
    for (int n = 0; n < 200; ++n) {
        Atom_Record a;
        a.LABEL = std::string(1, 'A').append(std::to_string(n + 1));
        // Atoms 0-39 get species 1, 40-99 species 2 and 100-199 species 3. The charge on the next
        // line uses the same limits, so the two must change together.
        a.INDICES[0] = n < 40 ? 1 : (n < 100 ? 2 : 3);
        a.CHARGE = n < 40 ? 1.0f : (n < 100 ? 3.0f : -2.0f);
        a.FREE_VAR[0] = 1.0f;
        a.MULT = 1;
        a.X = {u(gen), u(gen), u(gen)};
        r.ATOM.push_back(a);
    }
    r.Num_Atoms = 200;
    // The pair tables are rebuilt for three species before the loop sets entries by species
    // number. Both orders of a cation-anion pair are set, so a lookup gives the same value as (c,
    // 3) or (3, c).
    BondValence_Tables::rebuild_bvel_pair_tables(3);
    for (int c = 1; c <= 2; ++c) {
        Pair_BVEL_D0.set(c, 3, 0.98f);
        Pair_BVEL_D0.set(3, c, 0.98f);
        Pair_BVEL_Rmin.set(c, 3, 1.94f);
        Pair_BVEL_Rmin.set(3, c, 1.94f);
        Pair_BVEL_Alpha.set(c, 3, 2.0f);
        Pair_BVEL_Alpha.set(3, c, 2.0f);
    }
    return r;
}

// Times the whole map calculation, with the atoms and pair tables prepared once outside the loop.
// Files are written into a temporary folder made current for the run.
void BvelMap200Atoms(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / "bvtools_bench";
    std::filesystem::create_directories(dir);
    const auto old = std::filesystem::current_path();
    std::filesystem::current_path(dir);
    // This hook is a global pointer, so the replacement stays in force until the real expansion is
    // put back after the loop.
    detail::expand_to_cell = &p1_expand;
    BV_Atoms_Record r = cell_200();
    Cell_Type cell;
    CellMetrics_Tools::SET_CRYSTAL_CELL({10.0f, 10.0f, 20.0f}, {90.0f, 95.0f, 90.0f}, cell);
    SpaceGroup_Record group;
    group.HM_SYMBOL = "P 1";
    for (auto _ : state) {
        std::optional<Density_Grid> map;
        // 50 x 50 x 100 gives 250,000 grid points, with a step of 0.2 A along each axis (10/50,
        // 10/50, 20/100).
        Compute_BVEL_Map(r, group, cell, "bench", 50, 50, 100, "LI+1", 8.0f, std::nullopt, nullptr, nullptr, nullptr,
                         std::nullopt, &map);
        benchmark::DoNotOptimize(map);
    }
    detail::expand_to_cell = &Atom_Tools::Expand_Atom_Set_To_Cell;
    // The old folder becomes current again before the removal, since some platforms refuse to
    // delete the current folder.
    std::filesystem::current_path(old);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BvelMap200Atoms)->Unit(benchmark::kMillisecond)->Iterations(1);

// n atoms with 12 listed neighbours each: the time per neighbour stays flat.
void CalcBvsNeighbours(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    BV_Atoms_Record r;
    r.Species_Symbol = {"FE+3", "O-2 "};
    r.Species_Radius = {0.645f, 1.40f};
    r.Species_Count = 2;
    r.Cation_Count = 1;
    r.Anion_Count = 1;
    auto& coord = Geometry_Tools::coordination;
    // The coordination record is global and the benchmark runs for several sizes. Without this
    // reset the push_back calls below would add to the lists of the previous size.
    coord = Geometry_Tools::Coordination_Record{};
    coord.ATOM_COUNT = n;
    coord.MAX_COOR = 12;
    for (int i = 0; i < n; ++i) {
        Atom_Record a;
        a.LABEL = std::string(1, 'A').append(std::to_string(i + 1));
        const bool cation = i % 2 == 0;
        a.INDICES[0] = cation ? 1 : 2;
        a.CHARGE = cation ? 3.0f : -2.0f;
        a.FREE_VAR[0] = 1.0f;
        a.MULT = 1;
        r.ATOM.push_back(a);
        coord.COORD_NUM.push_back(12);
        std::vector<Geometry_Tools::Neighbour_Slot> slots(12);
        for (int k = 0; k < 12; ++k) {
            // The offset 2k + 1 is odd and n is even, so a cation lists only anions and the
            // reverse. With n = 64, i = 63 and k = 0 this gives 64 % 64 + 1 = atom 1, a cation.
            // The 12 offsets, 1 to 23, stay below the smallest n, so no neighbour repeats.
            slots[static_cast<std::size_t>(k)].atom = (i + 2 * k + 1) % n + 1;
            slots[static_cast<std::size_t>(k)].dist = 1.9f + 0.01f * static_cast<float>(k);
        }
        coord.slots.push_back(slots);
    }
    r.Num_Atoms = n;
    r.N_Atoms_UCell = static_cast<float>(n);
    BondValence_Tables::rebuild_bv_pair_tables(2);
    Pair_D0.set(1, 2, 1.759f);
    Pair_D0.set(2, 1, 1.759f);
    const auto dir = std::filesystem::temp_directory_path() / "bvtools_bench_bvs";
    std::filesystem::create_directories(dir);
    const auto old = std::filesystem::current_path();
    std::filesystem::current_path(dir);
    for (auto _ : state) {
        base::open_memory_unit(71);
        Calc_BVS(r, 71);
        base::close_unit(71);
    }
    // The fit is made against neighbours, not atoms: 64 atoms count as 768 and 4096 atoms as
    // 49,152.
    state.SetComplexityN(static_cast<int64_t>(n) * 12);
    std::filesystem::current_path(old);
    std::filesystem::remove_all(dir);
}
BENCHMARK(CalcBvsNeighbours)->RangeMultiplier(4)->Range(64, 4096)->Complexity(benchmark::oN);

}  // namespace
