// CIF_EXTRACT DIST over a bond loop of 20,000 rows, every row selected and echoed, with the
// statistics after them (goal: within 0.2 s); and the whole loop listed as CIF_EXTRACT DIST
// alone lists it.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "base/Console.h"
#include "null_output.h"
#include "src/mirvante_mod.h"
#include "bench_folder.h"
#include "src/read_CIF_file.h"

namespace {

namespace fs = std::filesystem;

constexpr int kRows = 20000;


// A SHELXL bond loop of n rows between carbon and oxygen atoms.
void write_bond_cif(const fs::path& file, int n) {
    std::ofstream out(file);
    out << "data_big\nloop_\n _geom_bond_atom_site_label_1\n _geom_bond_atom_site_label_2\n _geom_bond_distance\n"
        << " _geom_bond_site_symmetry_2\n _geom_bond_publ_flag\n";
    for (int i = 0; i < n; ++i)
        out << "C" << i % 999 + 1 << " O" << i % 97 + 1 << " 1." << 200 + i % 300 << "(" << 1 + i % 9 << ") . ?\n";
    out << "\n";
}

void prepare() {
    write_bond_cif("big.cif", kRows);
    GLOBAL_VARIABLES::FILENAME_IN.CIF = "big.cif";
    GLOBAL_VARIABLES::CIF_EXTRACT_DIST_ATOM = {{std::string("C"), std::string("O")}};
}

void BM_CifExtractDistances(benchmark::State& state) {
    bench_support::BenchFolder folder("bench_cif_extract");
    prepare();
    base::console::set_output(&bench_support::null_stream());
    for (auto _ : state) CIF_EXTRACT("DIST");
    base::console::set_output(nullptr);
    state.SetItemsProcessed(static_cast<long long>(state.iterations()) * kRows);
}
BENCHMARK(BM_CifExtractDistances)->Unit(benchmark::kMillisecond);

void BM_CifListBonds(benchmark::State& state) {
    bench_support::BenchFolder folder("bench_cif_extract");
    prepare();
    base::console::set_output(&bench_support::null_stream());
    for (auto _ : state) WRITE_CIF_OUTPUT("BONDS");
    base::console::set_output(nullptr);
    state.SetItemsProcessed(static_cast<long long>(state.iterations()) * kRows);
}
BENCHMARK(BM_CifListBonds)->Unit(benchmark::kMillisecond);

}  // namespace
