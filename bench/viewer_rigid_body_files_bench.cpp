// The 3-D viewer file of 2,000 atoms of 50 elements and the rigid-body PCR file of a 2,000-atom
// molecule, each written to a file of a private folder, the console sent to a null device and
// no log. Targets: at most 10 ms per file; both grow linearly (the 500-atom runs show it).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "base/Console.h"
#include "base/Text.h"
#include "bench/bench_folder.h"
#include "bench/null_output.h"
#include "src/create_CFL.h"
#include "src/create_CFL/fst.h"
#include "src/mirvante_init.h"
#include "src/mirvante_mod.h"
#include "src/mirvante_mol.h"
#include "zanf/Molecule_Tools.h"

namespace {

using namespace GLOBAL_VARIABLES;

void viewer_model(int n) {
    MIRVANTE_INIT();
    MIRVANTE_MODULE::CREATE_LOG_file = false;
    KEYWORD_SPGR = true;
    SPACE_GROUP_SYMBOL = "P 21/c";
    MAIN_TITLE = "BENCH";
    UNIT_CELL.PARAM = {20, 21, 22, 90, 95, 90};
    NB_ATOM = n;
    for (int i = 1; i <= n; ++i) {
        char label[16];
        std::snprintf(label, sizeof label, "A%d", i);
        ATOM_LABEL(i) = label;
        // Every element of the presence set, with a charge on every third atom.
        const std::string symbol(CREATE_FST::PRESENCE_SYMBOLS[static_cast<std::size_t>(i % 50)]);
        ATOM_TYP(i) = i % 3 == 0 ? symbol + "2+" : symbol;
        ATOM_COORD(i) = {static_cast<float>(i % 97) / 97.0f, static_cast<float>(i % 89) / 89.0f,
                         static_cast<float>(i % 83) / 83.0f};
    }
}

void BM_CreateFstFile(benchmark::State& state) {
    bench_support::BenchFolder folder("mirvante_bench_fst");
    viewer_model(static_cast<int>(state.range(0)));
    base::console::set_output(&bench_support::null_stream());
    for (auto _ : state) {
        CREATE_FST_FILE("job.cif", "CIF");
        base::console::flush();
    }
    base::console::set_output(nullptr);
}
BENCHMARK(BM_CreateFstFile)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);

Molecule_Tools::Molecule_Record molecule(int n) {
    Molecule_Tools::Molecule_Record m;
    Molecule_Tools::Make_Molecule(m, n);
    for (int i = 0; i < n; ++i) {
        const std::size_t k = static_cast<std::size_t>(i);
        std::string name = "C";
        name += std::to_string(i + 1);
        m.ATNAME[k] = base::pad(name, 20);
        m.ATSYMB[k] = base::pad("C", 4);
        m.I_COOR[k] = {static_cast<float>(i % 97) / 97.0f, 37.5f + static_cast<float>(i % 90), -12.25f};
        m.BISO[k] = 1.5f;
        m.OCC[k] = 1.0f;
        m.CONN[k] = {i, i > 0 ? i - 1 : 0, i > 1 ? i - 2 : 0};
    }
    m.CENTRE = {0.2f, 0.3f, 0.4f};
    m.ORIENT = {29.3f, 42.5f, -37.4f};
    return m;
}

void BM_WritePcrFhz(benchmark::State& state) {
    bench_support::BenchFolder folder("mirvante_bench_pcr");
    MIRVANTE_INIT();
    MIRVANTE_MODULE::CREATE_LOG_file = false;
    UNIT_CELL.PARAM = {20, 21, 22, 90, 95, 90};
    const Molecule_Tools::Molecule_Record m = molecule(static_cast<int>(state.range(0)));
    base::console::set_output(&bench_support::null_stream());
    for (auto _ : state) {
        WRITE_PCR_FHZ("job.cif", "Z", m, m, m, m);
        base::console::flush();
    }
    base::console::set_output(nullptr);
}
BENCHMARK(BM_WritePcrFhz)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace
