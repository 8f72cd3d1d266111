// The library's SHELX structure reader, Read_Shx_Structure, on a generated result file in
// P 1 21/c 1: 2000 anisotropic atoms, each an atom line and its continuation (about 4100
// lines), held in memory as the structure-file dispatcher holds it (goal: within 15 ms); and
// the CIF reader, Read_Cif_Structure, on a generated 2000-atom anisotropic CIF (goal: within
// 20 ms) and on phase 20 of a generated CIF of 20 blocks, about 7000 lines (goal: within 5 ms).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "zanf/StructureFile_Tools.h"

namespace {

// Shared by the generators and the checks, so the expected atom count follows the generated input.
constexpr int kAtoms = 2000;

// LATT 1 means a primitive centrosymmetric lattice, so the identity and the one SYMM line, each
// doubled by the inversion, give the 4 operators of the group. The benchmark checks this as the
// multiplicity of the first atom.
std::vector<std::string> shelx_result_file() {
    std::vector<std::string> lines{"TITL generated in P21/c", "CELL 0.71073 12.345 15.678 20.123 90 101.5 90",
                                   "ZERR 4 0.001 0.002 0.002 0 0.01 0", "LATT 1", "SYMM -X, 1/2+Y, 1/2-Z",
                                   "SFAC C H N O", "UNIT 80 80 16 16", "L.S. 10", "FMAP 2", "PLAN 20",
                                   "WGHT 0.05 0.1", "FVAR 0.5 0.6"};
    char buf[160];
    for (int i = 0; i < kAtoms; ++i) {
        // The remainders spread the atoms without random numbers, so each run reads the same
        // input. x lies between 0.0013 and 0.9985, and because 37 and 9973 share no factor, no two
        // of the 2000 atoms have the same x.
        const double x = 0.0001 * ((i * 37) % 9973 + 13), y = 0.0001 * ((i * 53) % 9941 + 29), z = 0.0001 * ((i * 71) % 9901 + 41);
        // The index supplies the last three digits of each U: i = 7 gives 0.03007, 0.02049 and
        // 0.02021. In SHELX 11.00000 is an occupancy of 1 held fixed, and the closing = says that
        // the atom goes on in the next line.
        std::snprintf(buf, sizeof buf, "C%-4d 1 %9.5f %9.5f %9.5f  11.00000  0.03%03d  0.02%03d  0.02%03d =", i + 1, x,
                      y, z, i % 1000, (i * 7) % 1000, (i * 3) % 1000);
        lines.emplace_back(buf);
        // The leading blanks mark this as the continuation of the atom line just added, so the two
        // must stay adjacent.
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
        // Fresh records in each iteration keep one run's atoms out of the next; building and
        // destroying them is part of the measured time.
        CellMetrics_Tools::Cell_Type cell;
        SpaceGroup_Tools::SpaceGroup_Record spg;
        Atom_Tools::Atom_Set atoms;
        StructureFile_Tools::Clear_StructureFile_Error();
        StructureFile_Tools::Read_Shx_Structure(lines, static_cast<int>(lines.size()), cell, spg, atoms);
        // The count is tested first, so ATOM[0] is read only when the atoms are there.
        if (atoms.N_ATOMS != kAtoms || atoms.ATOM[0].MULT != 4) state.SkipWithError("unexpected structure");
        // Makes the result count as used, so that the compiler cannot drop work whose output
        // nobody reads.
        benchmark::DoNotOptimize(atoms.ATOM.data());
    }
    state.counters["lines"] = static_cast<double>(lines.size());
}
BENCHMARK(BM_Read_Shx_Structure)->Unit(benchmark::kMillisecond);

// One CIF data block in P 21/c: n atoms in the atom-site loop and again in the aniso loop.
void cif_block(std::vector<std::string>& lines, int block, int n) {
    // A block takes 2n + 26 lines: its name, 15 cell and first-loop lines, n atoms, a blank, 8
    // lines of the second loop's head, n tensors and a blank. With n = 170 that is 366 lines.
    lines.push_back("data_b" + std::to_string(block));
    for (const char* s : {"_cell_length_a 12.345(1)", "_cell_length_b 15.678(2)", "_cell_length_c 20.123(2)",
                          "_cell_angle_alpha 90", "_cell_angle_beta 101.5(1)", "_cell_angle_gamma 90",
                          "_symmetry_space_group_name_H-M 'P 21/c'", "loop_", "_atom_site_label",
                          "_atom_site_type_symbol", "_atom_site_fract_x", "_atom_site_fract_y", "_atom_site_fract_z",
                          "_atom_site_U_iso_or_equiv", "_atom_site_occupancy"})
        lines.emplace_back(s);
    char buf[160];
    for (int i = 0; i < n; ++i) {
        const double x = 0.0001 * ((i * 37) % 9973 + 13), y = 0.0001 * ((i * 53) % 9941 + 29), z = 0.0001 * ((i * 71) % 9901 + 41);
        // The values follow the order of the column names above. A number in brackets is the
        // standard uncertainty in the last digit, so .5f with (3) means 0.00003.
        std::snprintf(buf, sizeof buf, "C%d C %.5f(3) %.5f(3) %.5f(3) 0.025(1) 1", i + 1, x, y, z);
        lines.emplace_back(buf);
    }
    lines.emplace_back("");
    for (const char* s : {"loop_", "_atom_site_aniso_label", "_atom_site_aniso_U_11", "_atom_site_aniso_U_22",
                          "_atom_site_aniso_U_33", "_atom_site_aniso_U_12", "_atom_site_aniso_U_13",
                          "_atom_site_aniso_U_23"})
        lines.emplace_back(s);
    for (int i = 0; i < n; ++i) {
        // Labels repeat those of the first loop, C1 to Cn, since the label is what ties a tensor
        // to its atom in a CIF.
        std::snprintf(buf, sizeof buf, "C%d 0.03%03d 0.02%03d 0.02%03d -0.00%03d 0.00%03d -0.00%03d", i + 1, i % 1000,
                      (i * 7) % 1000, (i * 3) % 1000, i % 500, (i * 11) % 500, (i * 13) % 500);
        lines.emplace_back(buf);
    }
    lines.emplace_back("");
}

// Shared timing loop of both CIF benchmarks; phase is the block to read and n_atoms the number of
// atoms that this block alone should give.
void run_cif(benchmark::State& state, const std::vector<std::string>& lines, int phase, int n_atoms) {
    for (auto _ : state) {
        CellMetrics_Tools::Cell_Type cell;
        SpaceGroup_Tools::SpaceGroup_Record spg;
        Atom_Tools::Atom_Set atoms;
        // The error state lives outside the records, so it is cleared before each read and tested
        // after it.
        StructureFile_Tools::Clear_StructureFile_Error();
        StructureFile_Tools::Read_Cif_Structure(lines, static_cast<int>(lines.size()), cell, spg, atoms, std::nullopt, phase);
        if (StructureFile_Tools::Err_StructureFile || atoms.N_ATOMS != n_atoms) state.SkipWithError("unexpected structure");
        benchmark::DoNotOptimize(atoms.ATOM.data());
    }
    state.counters["lines"] = static_cast<double>(lines.size());
}

void BM_Read_Cif_Structure(benchmark::State& state) {
    std::vector<std::string> lines;
    cif_block(lines, 1, kAtoms);
    run_cif(state, lines, 1, kAtoms);
}
BENCHMARK(BM_Read_Cif_Structure)->Unit(benchmark::kMillisecond);

void BM_Read_Cif_Structure_Phase20(benchmark::State& state) {
    std::vector<std::string> lines;
    // Phase 20 is the last block, with 19 x 366 = 6954 lines ahead of it. Getting 170 atoms rather
    // than 3400 shows that the blocks were not merged.
    for (int b = 1; b <= 20; ++b) cif_block(lines, b, 170);
    run_cif(state, lines, 20, 170);
}
BENCHMARK(BM_Read_Cif_Structure_Phase20)->Unit(benchmark::kMillisecond);

}  // namespace
