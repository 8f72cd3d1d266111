// The neighbour search of the distance and angle report (no report written) on two generated
// structures at dmax = 3.2 A: 2000 atoms in P 21/c (cell 40 x 40 x 50 A, beta = 100, about
// 0.1 atoms per cubic angstrom) within 0.3 s, and 200 atoms in F m -3 m (multiplicity 192,
// a = 73 A) within 0.5 s. And the report written: one atom in a cell of 2.3 x 0.3 x 2.3 A at
// dmax = 25 A, some 41 000 distance lines (CONN's largest road on a tiny cell), within 0.05 s.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

#include "base/Units.h"
#include "zanf/CellMetrics_Tools.h"
#include "zanf/Geometry_Tools.h"

namespace {

using namespace Geometry_Tools;

struct Structure {
    Cell_Type cell;
    SpaceGroup_Record group;
    Atom_Set atoms;
};

// Random atoms in the cell, each kept only when every image of it lies at least 1 A from
// every atom kept so far and from its own other images (nearest lattice image).
Structure generate(const char* symbol, Vec3 abc, Vec3 angles, int n, unsigned seed) {
    Structure s;
    CellMetrics_Tools::SET_CRYSTAL_CELL(abc, angles, s.cell, "AC");
    SpaceGroup_Tools::Set_SpaceGroup(symbol, s.group);
    std::mt19937 gen(seed);
    std::uniform_real_distribution<float> u(0.0f, 1.0f);
    const Mat3& M = s.cell.Cr_Orth_cel;
    auto far_enough = [&](const Vec3& a, const Vec3& b) {
        Vec3 d;
        for (int c = 0; c < 3; ++c) {
            d[c] = a[c] - b[c];
            d[c] -= std::nearbyint(d[c]);
        }
        float r2 = 0.0f;
        for (int r = 0; r < 3; ++r) {
            const float x = M[r][0] * d[0] + M[r][1] * d[1] + M[r][2] * d[2];
            r2 += x * x;
        }
        return r2 >= 1.0f;
    };
    while (static_cast<int>(s.atoms.ATOM.size()) < n) {
        const Vec3 x = {u(gen), u(gen), u(gen)};
        bool ok = true;
        for (int j = 0; j < s.group.GENERAL_MULTIPLICITY && ok; ++j) {
            const Vec3 y = SpaceGroup_Tools::Apply_SymOp(s.group.SYMOP[j], x);
            if (j > 0 && !far_enough(x, y)) ok = false;
            for (const Atom_Tools::Atom_Record& a : s.atoms.ATOM)
                if (!far_enough(a.X, y)) {
                    ok = false;
                    break;
                }
        }
        if (!ok) continue;
        Atom_Tools::Atom_Record a;
        char label[12];
        std::snprintf(label, sizeof label, "C%zu", s.atoms.ATOM.size() + 1);
        a.LABEL = label;
        a.X = x;
        a.X_STD = {0.001f, 0.001f, 0.001f};
        s.atoms.ATOM.push_back(a);
    }
    s.atoms.N_ATOMS = n;
    return s;
}

void run(benchmark::State& state, const Structure& s) {
    for (auto _ : state) {
        Distance_Angle_Report(3.2f, 0.0f, s.cell, s.group, s.atoms);
        benchmark::DoNotOptimize(coordination.COORD_NUM.data());
    }
    long long neighbours = 0;
    for (int c : coordination.COORD_NUM) neighbours += c;
    state.counters["neighbours"] = static_cast<double>(neighbours);
}

void BM_Report_P21c_2000(benchmark::State& state) {
    static const Structure s = generate("P 21/c", {40, 40, 50}, {90, 100, 90}, 2000, 2024);
    run(state, s);
}
BENCHMARK(BM_Report_P21c_2000)->Unit(benchmark::kMillisecond);

void BM_Report_Fm3m_200(benchmark::State& state) {
    static const Structure s = generate("F m -3 m", {73, 73, 73}, {90, 90, 90}, 200, 7);
    run(state, s);
}
BENCHMARK(BM_Report_Fm3m_200)->Unit(benchmark::kMillisecond);

void BM_Report_Lines_TinyCell(benchmark::State& state) {
    static const Structure s = [] {
        Structure t;
        CellMetrics_Tools::SET_CRYSTAL_CELL({2.3f, 0.3f, 2.3f}, {90, 90, 90}, t.cell, "AC");
        SpaceGroup_Tools::Set_SpaceGroup("P 1", t.group);
        Atom_Tools::Atom_Record a;
        a.LABEL = "C1";
        t.atoms.ATOM.push_back(a);
        t.atoms.N_ATOMS = 1;
        return t;
    }();
    constexpr int unit = 71;
    const std::string file = (std::filesystem::temp_directory_path() / "distance_report_bench.txt").string();
    for (auto _ : state) {
        base::open_unit(unit, file, base::OpenMode::Replace);
        Distance_Angle_Report(25.0f, 0.0f, s.cell, s.group, s.atoms, unit);
        base::close_unit(unit);
    }
    std::filesystem::remove(file);
    state.counters["lines"] = static_cast<double>(coordination.COORD_NUM[0]);
}
BENCHMARK(BM_Report_Lines_TinyCell)->Unit(benchmark::kMillisecond);

}  // namespace
