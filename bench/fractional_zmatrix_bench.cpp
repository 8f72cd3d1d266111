// Fractional_to_Zmatrix of a 2,000-atom chain in a cubic cell of 40 (bonds of 1.5, bond
// angles of 105 to 125 degrees with random torsions, no two atoms closer than 1.2). Target: at
// most 0.1 s per conversion, single thread, with at most 40 MB of working storage: the
// conversion holds a few copies of the record (about 200 bytes per atom each) and the bond
// search a list of bonded pairs per atom, so storage grows linearly with the atoms.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "zanf/CellMetrics_Tools.h"
#include "zanf/Molecule_Tools.h"

namespace {

using Vec = std::array<double, 3>;

Vec add(const Vec& a, const Vec& b, double s) { return {a[0] + s * b[0], a[1] + s * b[1], a[2] + s * b[2]}; }
Vec cross(const Vec& a, const Vec& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
Vec unit(const Vec& a) {
    const double l = std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]);
    return {a[0] / l, a[1] / l, a[2] / l};
}
double dist2(const Vec& a, const Vec& b) {
    return (a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]);
}

Molecule_Tools::Molecule_Record random_chain(int n, double edge) {
    std::mt19937 rng(20261228);
    std::uniform_real_distribution<double> angle(105.0, 125.0), torsion(-180.0, 180.0);
    constexpr double rad = 3.14159265358979323846 / 180.0;
    std::vector<Vec> p = {{0, 0, 0}, {1.5, 0, 0}};
    Vec prev_axis = {0, 0, 1};
    while (static_cast<int>(p.size()) < n) {
        const Vec& b = p[p.size() - 1];
        const Vec& a = p[p.size() - 2];
        const Vec e1 = unit({b[0] - a[0], b[1] - a[1], b[2] - a[2]});
        Vec side = cross(e1, prev_axis);
        if (side[0] * side[0] + side[1] * side[1] + side[2] * side[2] < 1e-6) side = cross(e1, {1, 0, 0});
        const Vec e2 = unit(side), e3 = cross(e1, e2);
        const double th = (180.0 - angle(rng)) * rad, ph = torsion(rng) * rad;
        const Vec dir = add(add(e1, e2, std::tan(th) * std::cos(ph)), e3, std::tan(th) * std::sin(ph));
        const Vec next = add(b, unit(dir), 1.5);
        bool clear = true;
        for (std::size_t k = 0; k + 1 < p.size() && clear; ++k) clear = dist2(next, p[k]) >= 1.44;
        if (!clear) continue;  // another turn
        prev_axis = e2;
        p.push_back(next);
    }
    Molecule_Tools::Molecule_Record m;
    Molecule_Tools::Make_Molecule(m, n);
    m.COORD_KIND.assign(1, 'F');
    for (int i = 0; i < n; ++i) {
        const auto k = static_cast<std::size_t>(i);
        m.ATSYMB[k].replace(0, 1, "C");
        for (int j = 0; j < 3; ++j) m.I_COOR[k][j] = static_cast<float>((p[k][j] + edge / 2) / edge);
    }
    return m;
}

void BM_FractionalToZmatrix(benchmark::State& state) {
    const Molecule_Tools::Molecule_Record chain = random_chain(static_cast<int>(state.range(0)), 40.0);
    Molecule_Tools::Cell_Type cell;
    CellMetrics_Tools::SET_CRYSTAL_CELL({40, 40, 40}, {90, 90, 90}, cell);
    Molecule_Tools::Molecule_Record out;
    for (auto _ : state) {
        Molecule_Tools::Molecule_Record m = chain;
        Molecule_Tools::Fractional_to_Zmatrix(m, cell, &out);
        benchmark::DoNotOptimize(out.I_COOR.data());
        if (Molecule_Tools::Err_Molec) state.SkipWithError("conversion failed");
    }
}
BENCHMARK(BM_FractionalToZmatrix)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace
