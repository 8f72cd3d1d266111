// Structure factors on generated structures:
//   - Make_SF_Tables + Structure_Factors for 38 atoms in P 1 21/c 1 (a 10.512, b 8.934,
//     c 16.287 A, beta 103.45) on its unique reflections to d = 0.8 A (3,042): <= 15 ms;
//     the same with every atom anisotropic (its exponentials taken atom by atom);
//   - Calc_hkl_StrFactor (powder, X-rays) over the same list: <= 15 ms;
//   - NucMag_Structure_Factors of 20 magnetic iron atoms in P 1 21/c 1 to s = 0.5: <= 20 ms.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "zanf/CellMetrics_Tools.h"
#include "zanf/Hkl_Tools.h"
#include "zanf/SpaceGroup_Tools.h"
#include "zanf/StrFactor_Tools.h"
#include "zanf/Vector3D_Tools.h"

namespace {

using namespace StrFactor_Tools;

SpaceGroup_Record group() {
    SpaceGroup_Record g;
    SpaceGroup_Tools::Set_SpaceGroup("P 1 21/c 1", g);
    return g;
}

// Alpha and gamma stay at 90 degrees and only beta is free, the monoclinic shape that P 1 21/c 1
// requires.
Cell_Type cell(float a, float b, float c, float beta) {
    Cell_Type cl;
    CellMetrics_Tools::Set_Crystal_Cell_NoStd({a, b, c}, {90, beta, 90}, cl);
    return cl;
}

// The fixed seed gives the same n atoms in every run, so timings stay comparable. Each atom takes
// seven draws (three coordinates, one for BISO, three moment components) whether magnetic or not,
// so adding or removing a draw shifts every later atom. BISO falls between 0.5 and 1.5. The
// elements go round in turn: 38 atoms give seven C, seven N and six of each other element.
Atom_Set structure(int n, bool magnetic) {
    static const char* const elements[] = {"C", "N", "O", "S", "Cl", "Fe"};
    std::mt19937 gen(20261227);
    std::uniform_real_distribution<float> u(0.0f, 1.0f);
    Atom_Set s;
    Atom_Tools::Allocate_Atom_List(n, s);
    for (int i = 0; i < n; ++i) {
        Atom_Record& a = s.ATOM[static_cast<std::size_t>(i)];
        a.CHEM_SYMBOL = magnetic ? "Fe" : elements[i % 6];
        a.SCAT_SYMBOL = magnetic ? "MFE3" : a.CHEM_SYMBOL;
        a.X = {u(gen), u(gen), u(gen)};
        a.OCC = 1.0f;
        a.BISO = 0.5f + u(gen);
        a.MOM_XYZ = {u(gen), u(gen), 2 * u(gen)};
    }
    return s;
}

// Members are initialised in the order they are declared, before the constructor body runs, so g
// and cl are ready when the reflection list is generated from them. The upper limit is
// sin(theta)/lambda = 1/(2d): for d = 0.8 A, 0.5 / 0.8 = 0.625.
struct Crystal {
    SpaceGroup_Record g = group();
    Cell_Type cl = cell(10.512f, 8.934f, 16.287f, 103.45f);
    Atom_Set atoms = structure(38, false);
    Refl_List_Record refl;
    Crystal() { Hkl_Tools::Gen_Unique_Hkl_List(cl, g, true, 0.0f, 0.5f / 0.8f, "s", 100000, refl); }
};

// Built on the first call and then shared by the X-ray benchmarks. It is const, so a benchmark
// that changes the atoms or the reflections has to work on its own copy.
const Crystal& crystal() {
    static const Crystal c;
    return c;
}

void BM_Structure_Factors_List(benchmark::State& state) {
    const Crystal& c = crystal();
    Refl_List_Record r = c.refl;
    for (auto _ : state) {
        // The tables are rebuilt inside the loop, so their cost is part of the measured time
        // together with the summation.
        Make_SF_Tables(r, c.atoms, c.g, "XRA", 0.71073f);
        Structure_Factors(c.atoms, c.g, r, "XRA");
        benchmark::DoNotOptimize(r.Refl.data());
    }
    state.counters["reflections"] = r.Refl_Count;
}
BENCHMARK(BM_Structure_Factors_List)->Unit(benchmark::kMillisecond);

void BM_Structure_Factors_List_Aniso(benchmark::State& state) {
    const Crystal& c = crystal();
    Atom_Set atoms = c.atoms;
    for (std::size_t j = 0; j < atoms.ATOM.size(); ++j) {
        // The factor grows by 0.01 per atom, so no two atoms share a displacement tensor and no
        // exponential can serve for two of them. Over the 38 atoms it runs from 1.00 to 1.37,
        // which takes the first component from 0.004 to 0.00548.
        const float f = 1.0f + 0.01f * static_cast<float>(j);
        atoms.ATOM[j].ADP_KIND = "aniso";
        atoms.ATOM[j].U = {0.004f * f, 0.005f * f, 0.002f * f, 0.0005f, 0.0003f * f, -0.0002f};
    }
    Refl_List_Record r = c.refl;
    for (auto _ : state) {
        Make_SF_Tables(r, atoms, c.g, "XRA", 0.71073f);
        Structure_Factors(atoms, c.g, r, "XRA");
        benchmark::DoNotOptimize(r.Refl.data());
    }
    state.counters["reflections"] = r.Refl_Count;
}
BENCHMARK(BM_Structure_Factors_List_Aniso)->Unit(benchmark::kMillisecond);

void BM_Calc_hkl_StrFactor_List(benchmark::State& state) {
    const Crystal& c = crystal();
    // Made once ahead of the loop, so unlike in the list benchmarks only the calculation for each
    // reflection is timed. The radiation given here has to agree with the one asked for in the
    // calls below.
    Make_SF_Tables_Single(c.atoms, "XRA", 0.71073f);
    for (auto _ : state) {
        float total = 0;
        for (const Refl_Record& r : c.refl.Refl) {
            float sf2 = 0;
            Complex fc;
            // The argument after the indices is the square of sin(theta)/lambda, while the list
            // holds the plain value. Summing sf2 into total, which is then handed to
            // DoNotOptimize, keeps every result in use.
            Calc_hkl_StrFactor("P", "X", r.Hkl, r.Stl * r.Stl, c.atoms, c.g, sf2, std::nullopt, &fc);
            total += sf2;
        }
        benchmark::DoNotOptimize(total);
    }
    state.counters["reflections"] = c.refl.Refl_Count;
}
BENCHMARK(BM_Calc_hkl_StrFactor_List)->Unit(benchmark::kMillisecond);

Mag_Group_Record magnetic_group() {
    const SpaceGroup_Record g = group();
    Mag_Group_Record m;
    m.Parent_Number = g.SG_NUMBER;
    m.Parent_Symbol = g.HM_SYMBOL;
    m.Crystal_System_Text = g.CRYS_SYSTEM;
    m.Multiplicity = g.GENERAL_MULTIPLICITY;
    m.Reduced_Count = g.NUM_REDUCED_OPS;
    m.Centric_Code = g.CENTRE_CODE;
    m.SYMOP = g.SYMOP;
    // A primitive lattice has the zero translation alone, so the list holds one entry and
    // Centring_Total must be 1 to match it.
    m.LATT_TRANS = {Vec3{}};
    m.Centring_Total = 1;
    // A magnetic moment is an axial vector, so its matrix is the rotation part times its
    // determinant. The inversion has determinant -1 and becomes the identity, leaving the moment
    // as it is; a mirror diag(1, -1, 1) becomes diag(-1, 1, -1), which keeps only the component
    // along its normal. One entry is appended to each list per operator, so that index i means the
    // same operator in SYMOP, Moment_Ops and SYMOPSYMB.
    for (std::size_t i = 0; i < g.SYMOP.size(); ++i) {
        const Rot3& r = g.SYMOP[i].ROT_MATRIX;
        const int d = Vector3D_Tools::Determinant_3x3(r);
        Rot3 q{};
        for (int a = 0; a < 3; ++a)
            for (int b = 0; b < 3; ++b) q[static_cast<std::size_t>(a)][static_cast<std::size_t>(b)] = d * r[static_cast<std::size_t>(a)][static_cast<std::size_t>(b)];
        m.Moment_Ops.push_back({q, 1.0f});
        m.SYMOPSYMB.push_back(g.SYMOPSYMB[i]);
    }
    return m;
}

void BM_NucMag_Structure_Factors(benchmark::State& state) {
    const Mag_Group_Record g = magnetic_group();
    const Cell_Type cl = cell(8.5f, 9.2f, 10.1f, 95.0f);
    Atom_Set atoms = structure(20, true);
    Hkl_Entry_List hkl;
    NucMag_SF_List sf;
    for (auto _ : state) {
        // hkl and sf live outside the loop, so each pass receives the objects the previous one
        // filled, and the counter below reports the count left by the last pass.
        NucMag_Structure_Factors("", cl, atoms, g, 0.5f, hkl, sf);
        benchmark::DoNotOptimize(sf.records.data());
    }
    state.counters["reflections"] = hkl.count;
}
BENCHMARK(BM_NucMag_Structure_Factors)->Unit(benchmark::kMillisecond);

}  // namespace
