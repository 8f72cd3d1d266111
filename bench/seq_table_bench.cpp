// SEQ_TABLES on a .SEQ file of 5,000 blocks with 3 phases and 50 refined parameters (about
// 300,000 lines): both passes over the file and the table written. Target: at most 0.5 s.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "base/Console.h"
#include "bench/bench_folder.h"
#include "bench/null_output.h"
#include "src/mirvante_init.h"
#include "src/mirvante_mod.h"
#include "src/mirvante_seq_to_table.h"

namespace {

// Writes one synthetic .SEQ file, then times SEQ_TABLES turning it into run_table.seq while
// console text goes to a null stream. The file names pass through globals set after MIRVANTE_INIT
// and before the loop. The output stream closes when write_seq returns, so the input is complete
// on disk before the first pass.
void write_seq(const std::string& name, int blocks, int phases, int params) {
    std::ofstream out(name);
    for (int i = 1; i <= blocks; ++i) {
        // Six header lines, 3 x 3 phase lines and 50 parameter lines make 65 per block, hence
        // 325,000 for 5,000 blocks.
        out << "NEW_REFINEMENT  run_" << i << ".dat\nNPHASE " << phases << "\nNUMPAR " << params
            << "\n! step\nTEMP  " << i << "  " << 10.0 + i << "\nGLOBAL_CHI2 " << 1.0 + i * 0.001 << "\n";
        for (int j = 1; j <= phases; ++j) {
            out << j << " 'R_Bragg(%):' 5.12 7.34\n" << j << " Volume: 160.123 0.012\n" << j << " Fract(%): 33.3 0.1\n";
        }
        for (int k = 1; k <= params; ++k) out << k << " Par_" << k << " " << 0.5 + k * 0.01 << " 0.0001\n";
    }
}

void BM_SeqTables(benchmark::State& state) {
    bench_support::BenchFolder folder("mirvante_bench_seq_table");
    write_seq("run.SEQ", 5000, 3, 50);
    MIRVANTE_INIT();
    MIRVANTE_MODULE::CREATE_LOG_file = false;
    GLOBAL_VARIABLES::FILENAME_IN.SEQ = "run.SEQ";
    GLOBAL_VARIABLES::FILENAME_OUT.SEQ_TABLE = "run_table.seq";
    base::console::set_output(&bench_support::null_stream());
    for (auto _ : state) {
        SEQ_TABLES();
        // Flushing inside the timed loop charges pending console text to the pass that produced
        // it.
        base::console::flush();
    }
    base::console::set_output(nullptr);
}
BENCHMARK(BM_SeqTables)->Unit(benchmark::kMillisecond);

}  // namespace
