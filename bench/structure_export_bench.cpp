// The P1 instruction file is the writer that grows with the model: atoms x operators lines.
// Target: 2000 atoms and the 192 operators of F m -3 m (384,000 atom lines, about 27 MB) in
// at most 0.5 s.
#include <benchmark/benchmark.h>

#include <cstdio>

#include <filesystem>
#include <string>

#include "base/Console.h"
#include "base/Units.h"
#include "null_output.h"
#include "src/create_CFL.h"
#include "src/mirvante_init.h"
#include "src/mirvante_mod.h"
#include "zanf/SpaceGroup_Tools.h"

namespace {

using namespace GLOBAL_VARIABLES;

// Builds the whole input in global state: cell, one scattering type, atoms, then the operators.
// The operator count has to be in place before the writer runs, since the output grows as atoms
// times operators.
void model() {
    MIRVANTE_INIT();
    KEYWORD_CELL = KEYWORD_SPGR = true;
    UNIT_CELL.PARAM = {10, 10, 10, 90, 90, 90};
    NB_ATOMS_TYPE = 1;
    SFAC.TYPE(1) = "C";
    SFAC.NUMBER(1) = 2000;
    NB_ATOM = 2000;
    for (int j = 1; j <= NB_ATOM; ++j) {
        char label[16];
        std::snprintf(label, sizeof label, "C%d", j);
        ATOM_LABEL(j) = label;
        ATOM_TYP(j).assign(1, 'C');
        ATOM_COORD(j) = {0.0001f * j, 0.5f - 0.0002f * j, 0.3f};
        ATOM_OCC(j) = 1.0f;
        ATOM_UEQ(j) = 0.02f;
    }
    // SPG must be filled first, because the operator count and the matrices below are copied from
    // it.
    SpaceGroup_Tools::Set_SpaceGroup("F m -3 m", SPG);
    NB_SYMM_OP = SPG.GENERAL_MULTIPLICITY;
    for (int n = 1; n <= NB_SYMM_OP; ++n) {
        // SPG.SYMOP and its matrices count from 0 while the SYMM_OP arrays count from 1: n = 1
        // reads SYMOP[0], and element (1, 1) comes from ROT_MATRIX[0][0].
        const auto& op = SPG.SYMOP[static_cast<std::size_t>(n - 1)];
        for (int i = 1; i <= 3; ++i) {
            for (int k = 1; k <= 3; ++k)
                SYMM_OP_ROT(n)(i, k) =
                    static_cast<float>(op.ROT_MATRIX[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(k - 1)]);
            SYMM_OP_TRANS(n)(i) = op.TRANS_VECTOR[static_cast<std::size_t>(i - 1)];
        }
    }
}

// The writer gets a bare file name, so the process moves into a private folder for the run and the
// file is looked up there afterwards.
void BM_InstructionFileP1(benchmark::State& state) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "mirvante_ins_p1_bench";
    std::filesystem::create_directories(dir);
    const std::filesystem::path home = std::filesystem::current_path();
    std::filesystem::current_path(dir);
    model();
    base::console::set_output(&bench_support::null_stream());
    for (auto _ : state) CREATE_INS_FILE_P1("mirvante.ins", "");
    base::console::set_output(nullptr);
    // The size is read once, after the last iteration and before the folder is deleted.
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(dir / "mirvante.ins"));
    // The old working directory is restored before the removal, since some platforms refuse to
    // delete a current directory, and code that runs later would otherwise start in a folder that
    // is gone.
    std::filesystem::current_path(home);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_InstructionFileP1)->Unit(benchmark::kMillisecond);

}  // namespace
