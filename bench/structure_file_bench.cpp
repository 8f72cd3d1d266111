// The library's SHELX structure reader, Read_Shx_Structure, on a generated result file in
// P 1 21/c 1: 2000 anisotropic atoms, each an atom line and its continuation (about 4100
// lines), held in memory as the structure-file dispatcher holds it (goal: within 15 ms).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "zanf/StructureFile_Tools.h"

namespace {

constexpr int kAtoms = 2000;

std::vector<std::string> shelx_result_file() {
    std::vector<std::string> lines{"TITL generated in P21/c", "CELL 0.71073 12.345 15.678 20.123 90 101.5 90",
                                   "ZERR 4 0.001 0.002 0.002 0 0.01 0", "LATT 1", "SYMM -X, 1/2+Y, 1/2-Z",
                                   "SFAC C H N O", "UNIT 80 80 16 16", "L.S. 10", "FMAP 2", "PLAN 20",
                                   "WGHT 0.05 0.1", "FVAR 0.5 0.6"};
    char buf[160];
    for (int i = 0; i < kAtoms; ++i) {
        const double x = 0.0001 * ((i * 37) % 9973 + 13), y = 0.0001 * ((i * 53) % 9941 + 29), z = 0.0001 * ((i * 71) % 9901 + 41);
        std::snprintf(buf, sizeof buf, "C%-4d 1 %9.5f %9.5f %9.5f  11.00000  0.03%03d  0.02%03d  0.02%03d =", i + 1, x,
                      y, z, i % 1000, (i * 7) % 1000, (i * 3) % 1000);
        lines.emplace_back(buf);
        std::snprintf(buf, sizeof buf, "  -0.00%03d  0.00%03d  -0.00%03d", i % 500, (i * 11) % 500, (i * 13) % 500);
        lines.emplace_back(buf);
    }
    lines.emplace_back("HKLF 4");
    lines.emplace_back("END");
    return lines;
}

void BM_Read_Shx_Structure(benchmark::State& state) {
    const std::vector<std::string> lines = shelx_result_file();
    for (auto _ : state) {
        CellMetrics_Tools::Cell_Type cell;
        SpaceGroup_Tools::SpaceGroup_Record spg;
        Atom_Tools::Atom_Set atoms;
        StructureFile_Tools::Clear_StructureFile_Error();
        StructureFile_Tools::Read_Shx_Structure(lines, static_cast<int>(lines.size()), cell, spg, atoms);
        if (atoms.N_ATOMS != kAtoms || atoms.ATOM[0].MULT != 4) state.SkipWithError("unexpected structure");
        benchmark::DoNotOptimize(atoms.ATOM.data());
    }
    state.counters["lines"] = static_cast<double>(lines.size());
}
BENCHMARK(BM_Read_Shx_Structure)->Unit(benchmark::kMillisecond);

}  // namespace
