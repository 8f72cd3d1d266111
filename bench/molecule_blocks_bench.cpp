// The molecule block reader and listing on a 2,000-atom molecule, single thread. Targets: a
// text-line MOLEX block whose atoms all carry VARY codes lines scanned in at most 5 ms, and
// Print_Molecule of the placed molecule to a file in at most 10 ms. Both are one pass over
// the lines and atoms.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "base/Units.h"
#include "bench_folder.h"
#include "zanf/Molecule_Tools.h"
#include "zanf/Molecule_Tools/Readers.h"

namespace {

constexpr int ATOMS = 2000;
constexpr int UNIT = 77;

// A Z-matrix chain: every atom after the third refers to the three before it.
std::vector<std::string> block() {
    std::vector<std::string> lines = {"MOLEX " + std::to_string(ATOMS) + " chain Z  ! generated",
                                      "  0.5 0.5 0.5  20 50 -30  P  TLS",
                                      "  1 1 1 1 1 1",
                                      "  0.01 0.02 0.03 0 0 0",
                                      "  1 1 1 0 0 0",
                                      "  0.001 0.002 0.003 0 0 0",
                                      "  1 1 1 0 0 0",
                                      "  0 0 0 0 0 0 0 0 0",
                                      "  0 0 0 0 0 0 0 0 0"};
    for (int i = 1; i <= ATOMS; ++i) {
        const int n1 = i > 1 ? i - 1 : 0, n2 = i > 2 ? i - 2 : 0, n3 = i > 3 ? i - 3 : 0;
        std::string atom = "C";
        atom += std::to_string(i);
        atom += "  C  1.54 109.47 ";
        atom += std::to_string((i * 37) % 360 - 180);
        for (int n : {n1, n2, n3}) {
            atom += ' ';
            atom += std::to_string(n);
        }
        atom += "  1.2 1.0  VARY  ! atom";
        lines.push_back(atom);
        lines.push_back("  1 1 1 1 0");
    }
    return lines;
}

void BM_ScanMoleculeBlock(benchmark::State& state) {
    const std::vector<std::string> lines = block();
    Molecule_Tools::Molecule_Record m;
    for (auto _ : state) {
        int first = 1;
        Molecule_Tools::Scan_Molecule_Block(lines, first, static_cast<int>(lines.size()), m);
        benchmark::DoNotOptimize(m.I_COOR.data());
    }
    if (Molecule_Tools::Err_Molec || m.ATOM_COUNT != ATOMS) state.SkipWithError("block not read");
}
BENCHMARK(BM_ScanMoleculeBlock)->Unit(benchmark::kMillisecond);

void BM_PrintMoleculeToFile(benchmark::State& state) {
    bench_support::BenchFolder folder("mirvante_bench_molecule_blocks");
    const std::vector<std::string> lines = block();
    Molecule_Tools::Molecule_Record m;
    int first = 1;
    Molecule_Tools::Scan_Molecule_Block(lines, first, static_cast<int>(lines.size()), m);
    if (Molecule_Tools::Err_Molec) state.SkipWithError("block not read");
    for (auto _ : state) {
        state.PauseTiming();
        base::open_unit(UNIT, "molecule.lst", base::OpenMode::Replace);
        state.ResumeTiming();
        Molecule_Tools::Print_Molecule(m, UNIT);
        base::close_unit(UNIT);
    }
}
BENCHMARK(BM_PrintMoleculeToFile)->Unit(benchmark::kMillisecond);

}  // namespace
