// CREATE_FHZ on a 2,000-atom chain (bonds of 1.5, bond angles of 105 to 125 degrees with random
// torsions, no two atoms closer than 1.2) in a cubic cell of 40, the console sent to a null
// device and no log. Target: at most 0.3 s per action (the input listing, the three
// conversions, the Z-matrix connectivity search over about two million pairs and the four
// atom tables of 2,000 lines each).
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

#include "bench/null_output.h"
#include "base/Console.h"
#include "src/mirvante_init.h"
#include "src/mirvante_mod.h"
#include "src/mirvante_mol.h"
#include "zanf/Molecule_Tools.h"

namespace {

using namespace GLOBAL_VARIABLES;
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

// The chain as the current model, its first bond off the a axis.
void chain_model(int n, double edge) {
    std::mt19937 rng(20261228);
    std::uniform_real_distribution<double> angle(105.0, 125.0), torsion(-180.0, 180.0);
    constexpr double rad = 3.14159265358979323846 / 180.0;
    std::vector<Vec> p = {{0, 0, 0}, {0.9, 1.2, 0}};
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
    MIRVANTE_INIT();
    MIRVANTE_MODULE::CREATE_LOG_file = false;
    UNIT_CELL.PARAM = {static_cast<float>(edge), static_cast<float>(edge), static_cast<float>(edge), 90, 90, 90};
    CREATE_CELL_OBJECT();
    KEYWORD_CELL = true;
    NB_ATOM = n;
    for (int i = 1; i <= n; ++i) {
        const Vec& x = p[static_cast<std::size_t>(i - 1)];
        char label[16];
        std::snprintf(label, sizeof label, "C%d", i);
        ATOM_LABEL(i) = label;
        ATOM_TYP(i).assign(1, 'C');
        ATOM_COORD(i) = {static_cast<float>((x[0] + edge / 2) / edge), static_cast<float>((x[1] + edge / 2) / edge),
                         static_cast<float>((x[2] + edge / 2) / edge)};
        ATOM_UEQ(i) = 0.02f;
        ATOM_OCC(i) = 1.0f;
    }
}

void BM_CreateFhz(benchmark::State& state) {
    chain_model(static_cast<int>(state.range(0)), 40.0);
    base::console::set_output(&bench_support::null_stream());
    for (auto _ : state) {
        CREATE_FHZ_FILE("mirvante.");
        base::console::flush();
    }
    base::console::set_output(nullptr);
    if (Molecule_Tools::Err_Molec) state.SkipWithError("the Z-matrix conversion failed");
}
BENCHMARK(BM_CreateFhz)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace
