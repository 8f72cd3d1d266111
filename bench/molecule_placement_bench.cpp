// Coordinate conversions of a 2,000-atom placed molecule in a cubic cell of 40, single
// thread. Targets: fractional to spherical to Cartesian in at most 5 ms, and the fractional
// atom list of a Cartesian molecule (Molecule_To_Atom_Set "C" to "F") in at most 2 ms. Each
// conversion makes one working copy and one pass over the atoms.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "zanf/CellMetrics_Tools.h"
#include "zanf/Molecule_Tools.h"

namespace {

constexpr int ATOMS = 2000;

Molecule_Tools::Cell_Type cell() {
    Molecule_Tools::Cell_Type c;
    CellMetrics_Tools::SET_CRYSTAL_CELL({40, 40, 40}, {90, 90, 90}, c);
    return c;
}

// A helix of atoms about the cell centre, placed with the orientation (20, 50, -30).
Molecule_Tools::Molecule_Record helix(const std::string& kind) {
    Molecule_Tools::Molecule_Record m;
    Molecule_Tools::Make_Molecule(m, ATOMS);
    m.COORD_KIND = kind;
    m.ANGLE_KIND = "P";
    m.IN_CRYSTAL = true;
    m.EULER_SET = true;
    m.CENTRE = {0.5f, 0.5f, 0.5f};
    Molecule_Tools::Rotation_ZYZ_Angles("P", {20, 50, -30}, m.EULER);
    for (int i = 0; i < ATOMS; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const double t = 1.7 * i;
        m.ATNAME[k] = "C" + std::to_string(i + 1);
        m.ATSYMB[k] = "C";
        const float x = static_cast<float>(6.0 * std::cos(t)), y = static_cast<float>(6.0 * std::sin(t));
        const float z = static_cast<float>(-15.0 + 0.015 * i);
        m.I_COOR[k] = kind == "F" ? Molecule_Tools::Vec3{0.5f + x / 40, 0.5f + y / 40, 0.5f + z / 40}
                                  : Molecule_Tools::Vec3{x, y, z};
        m.OCC[k] = 1.0f;
    }
    return m;
}

void BM_FractionalToSphericalToCartesian(benchmark::State& state) {
    const Molecule_Tools::Cell_Type c = cell();
    const Molecule_Tools::Molecule_Record start = helix("F");
    Molecule_Tools::Molecule_Record m;
    for (auto _ : state) {
        state.PauseTiming();
        m = start;
        Molecule_Tools::Clear_Mol_Error();
        state.ResumeTiming();
        Molecule_Tools::Fractional_to_Spherical(m, c);
        Molecule_Tools::Spherical_to_Cartesian(m);
        benchmark::DoNotOptimize(m.I_COOR.data());
    }
    if (Molecule_Tools::Err_Molec) state.SkipWithError("conversion failed");
}
BENCHMARK(BM_FractionalToSphericalToCartesian)->Unit(benchmark::kMillisecond);

void BM_CartesianMoleculeToFractionalAtomList(benchmark::State& state) {
    const Molecule_Tools::Cell_Type c = cell();
    const Molecule_Tools::Molecule_Record m = helix("C");
    Atom_Tools::Atom_Set atoms;
    Molecule_Tools::Clear_Mol_Error();
    for (auto _ : state) {
        Molecule_Tools::Molecule_To_Atom_Set(m, atoms, "F", &c);
        benchmark::DoNotOptimize(atoms.ATOM.data());
    }
    if (Molecule_Tools::Err_Molec || atoms.N_ATOMS != ATOMS) state.SkipWithError("conversion failed");
}
BENCHMARK(BM_CartesianMoleculeToFractionalAtomList)->Unit(benchmark::kMillisecond);

}  // namespace
