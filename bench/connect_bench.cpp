// The neighbour search of CONN's polyhedron road and the bond-type distributions of the bond
// report. Targets: CALCUL_CONNECT for every atom of a 2000-atom P 1 model (cell 27 A, MAX=3,
// VOL) under 3 s in all; for one atom of a 100-atom F m -3 m model (192 operators, SHAPE)
// under 0.3 s; CALC_PDB on 2000 atoms x 40 neighbours with 20 species under 0.2 s.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "base/Console.h"
#include "base/Units.h"
#include "src/mirvante_dist.h"
#include "src/mirvante_init.h"
#include "src/mirvante_mod.h"
#include "zanf/Geometry_Tools.h"
#include "zanf/SpaceGroup_Tools.h"

namespace {

using namespace GLOBAL_VARIABLES;

// A reproducible coordinate in [0, 1).
float coordinate(unsigned& state) {
    // Unsigned arithmetic wraps modulo 2^32 by definition, so a given seed yields the same
    // sequence on every platform.
    state = state * 1664525u + 1013904223u;
    // Dropping the low 8 bits leaves 24, which a float holds exactly; dividing by 2^24 gives at
    // most 1 - 2^-24, so no value rounds up to 1.
    return static_cast<float>(state >> 8) / 16777216.0f;
}

void model(float edge, const std::string& group, int atoms) {
    MIRVANTE_INIT();
    MIRVANTE_MODULE::CREATE_LOG_file = false;
    UNIT_CELL.PARAM = {edge, edge, edge, 90.0f, 90.0f, 90.0f};
    KEYWORD_CELL = true;
    SPACE_GROUP_SYMBOL = group;
    SpaceGroup_Tools::Set_SpaceGroup(group, SPG);
    CREATE_CELL_OBJECT();
    unsigned state = 12345u;
    NB_ATOM = atoms;
    for (int j = 1; j <= atoms; ++j) {
        ATOM_LABEL(j).assign(1, 'C');
        ATOM_LABEL(j) += std::to_string(j);
        ATOM_TYP(j).assign(1, 'C');
        // Separate declarators are evaluated in order, so x, y and z take three successive draws
        // and the model stays reproducible.
        const float x = coordinate(state), y = coordinate(state), z = coordinate(state);
        ATOM_COORD(j) = {x, y, z};
    }
}

void ConnectEveryAtomOf2000InP1(benchmark::State& state) {
    // 27^3 / 2000 leaves about 9.8 cubic angstrom per atom, so a sphere of radius 3 (113 cubic
    // angstrom) holds some 11 neighbours.
    model(27.0f, "P 1", 2000);
    CONN_DIST_MAX = 3.0f;
    CONN_VOL = true;
    std::ostringstream sink;
    base::console::set_output(&sink);
    for (auto _ : state) {
        // One timed iteration is the whole sweep over the atoms, which is what the 3 s target
        // refers to.
        for (int i = 1; i <= NB_ATOM; ++i) {
            CONN_ATOM_LABEL = ATOM_LABEL(i);
            CALCUL_CONNECT();
        }
        sink.str("");
    }
    // The sink is a local, so the console has to let go of it before the function returns.
    base::console::set_output(nullptr);
}
BENCHMARK(ConnectEveryAtomOf2000InP1)->Unit(benchmark::kMillisecond);

void ConnectOneAtomOf100InFm3mWithShape(benchmark::State& state) {
    const auto folder = std::filesystem::temp_directory_path() / "connect_bench";
    std::filesystem::create_directories(folder);
    const auto here = std::filesystem::current_path();
    // Anything the run writes under a relative name lands in this scratch folder and goes with it
    // at the end.
    std::filesystem::current_path(folder);
    model(20.0f, "F m -3 m", 100);
    CONN_DIST_MAX = 3.0f;
    CONN_SHAPE = true;
    CONN_ATOM_LABEL = "C1";
    std::ostringstream sink;
    base::console::set_output(&sink);
    for (auto _ : state) {
        CALCUL_CONNECT();
        sink.str("");
    }
    base::console::set_output(nullptr);
    std::filesystem::current_path(here);
    // The working directory has moved back by now; some platforms refuse to delete the current
    // one.
    std::filesystem::remove_all(folder);
}
BENCHMARK(ConnectOneAtomOf100InFm3mWithShape)->Unit(benchmark::kMillisecond);

void BondDistributions2000AtomsBy40(benchmark::State& state) {
    static const char* elements[] = {"C", "O", "N", "H", "S", "P", "Fe", "Cu", "Zn", "Na",
                                     "K", "Ca", "Mg", "Al", "Si", "Cl", "Br", "Mn", "Co", "Ni"};
    Atom_Tools::Atom_Set set;
    set.N_ATOMS = 2000;
    set.ATOM.assign(2000, Atom_Tools::Atom_Record{});
    for (int i = 0; i < 2000; ++i) set.ATOM[static_cast<std::size_t>(i)].CHEM_SYMBOL = elements[i % 20];
    auto& c = Geometry_Tools::coordination;
    c = {};
    c.ATOM_COUNT = 2000;
    c.MAX_COOR = 40;
    c.COORD_NUM.assign(2000, 40);
    c.slots.assign(2000, {});
    unsigned s = 777u;
    // The remainder binds before the addition, so partners run from 1 to 2000: a draw of 0.5 gives
    // 1 + 1000 = 1001. Distances start at 1.5 and stay within the 3.0 passed to CALC_PDB. The 40
    // entries pushed per atom must match COORD_NUM.
    for (int i = 0; i < 2000; ++i)
        for (int k = 0; k < 40; ++k)
            c.slots[static_cast<std::size_t>(i)].push_back(
                {1 + static_cast<int>(coordinate(s) * 2000.0f) % 2000, 1, 1.5f + 1.5f * coordinate(s), 0.0f, {}});
    base::open_memory_unit(22);
    for (auto _ : state) {
        base::rewind_unit(22);
        CALC_PDB(set, 3.0f, 22);
    }
    base::close_unit(22);
}
BENCHMARK(BondDistributions2000AtomsBy40)->Unit(benchmark::kMillisecond);

}  // namespace
