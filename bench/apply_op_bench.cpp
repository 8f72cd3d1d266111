// APPLY_OP is the listing that grows with the model: atoms x operators x 3 lines. Target: 2000
// atoms and 192 operators (384,000 images, about 1.2 million lines), on a console sent to a
// file and with the log file open, within 1.5 s in either order (atom by atom, or P1).
#include <benchmark/benchmark.h>

#include <cstdio>

#include <filesystem>
#include <fstream>
#include <string>

#include "base/Console.h"
#include "base/Units.h"
#include "src/IO_console.h"
#include "src/mirvante_init.h"
#include "src/mirvante_mod.h"
#include "src/mirvante_symm.h"
#include "zanf/SpaceGroup_Tools.h"

namespace {

using namespace GLOBAL_VARIABLES;

// 2000 atoms and the 192 operators of F m -3 m in the store.
void model() {
    MIRVANTE_INIT();
    NB_ATOM = 2000;
    for (int j = 1; j <= NB_ATOM; ++j) {
        char label[16];
        std::snprintf(label, sizeof label, "C%d", j);
        ATOM_LABEL(j) = label;
        ATOM_TYP(j).assign(1, 'C');
        ATOM_COORD(j) = {0.0001f * j, 0.5f - 0.0002f * j, 0.3f};
    }
    SpaceGroup_Tools::Set_SpaceGroup("F m -3 m", SPG);
    NB_SYMM_OP = SPG.GENERAL_MULTIPLICITY;
    for (int n = 1; n <= NB_SYMM_OP; ++n) {
        const auto& op = SPG.SYMOP[static_cast<std::size_t>(n - 1)];
        for (int i = 1; i <= 3; ++i) {
            for (int k = 1; k <= 3; ++k)
                SYMM_OP_ROT(n)(i, k) = static_cast<float>(op.ROT_MATRIX[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(k - 1)]);
            SYMM_OP_TRANS(n)(i) = op.TRANS_VECTOR[static_cast<std::size_t>(i - 1)];
        }
    }
    GET_OP_XYZ();
}

template <void (*LISTING)()>
void BM_ApplyOp(benchmark::State& state) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "mirvante_apply_op_bench";
    std::filesystem::create_directories(dir);
    const std::filesystem::path home = std::filesystem::current_path();
    std::filesystem::current_path(dir);  // the log is found by its name in the current folder
    model();
    MIRVANTE_MODULE::CREATE_LOG_file = true;
    for (auto _ : state) {
        std::ofstream out("console.txt");
        base::console::set_output(&out);
        base::open_unit(IO_MODULE::LOG_UNIT, "mirvante.log", base::OpenMode::Replace);
        LISTING();
        base::close_unit(IO_MODULE::LOG_UNIT);
        base::console::flush();
        base::console::set_output(nullptr);
    }
    state.counters["log_bytes"] = static_cast<double>(std::filesystem::file_size("mirvante.log"));
    std::filesystem::current_path(home);
    std::filesystem::remove_all(dir);
}

BENCHMARK_TEMPLATE(BM_ApplyOp, APPLY_SYMM)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_TEMPLATE(BM_ApplyOp, APPLY_SYMM_ALT)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
