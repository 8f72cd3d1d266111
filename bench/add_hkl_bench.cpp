// ADD_HKL with a SHELXL CIF whose reflection field holds 1,500,000 lines: the archive and the
// SHELXL CIF scanned, then the archive copied with the field embedded (goal: within 1.5 s).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "base/Console.h"
#include "base/Fields.h"
#include "base/Stop.h"
#include "null_output.h"
#include "src/mirvante_mod.h"
#include "bench_folder.h"
#include "src/read_CIF_file.h"

namespace {

namespace fs = std::filesystem;


// An archive of about 400 item lines with its reflection-file comment line in the middle.
void write_archive(const fs::path& file) {
    std::ofstream out(file);
    out << "data_big\n";
    for (int i = 0; i < 200; ++i) out << "_item_" << i << "                                  value_" << i << "\n";
    out << "# .HKL SHELXL file: big.hkl\n";
    for (int i = 200; i < 400; ++i) out << "_item_" << i << "                                  value_" << i << "\n";
}

// A SHELXL CIF whose reflection field holds n lines (the last the zero line).
void write_shelxl_cif(const fs::path& file, int n) {
    std::ofstream out(file);
    out << "data_big\n_audit_creation_method 'SHELXL-2018/3'\n_shelx_hkl_file\n;\n";
    std::string line;
    for (int i = 1; i < n; ++i) {
        line.clear();
        base::append_I(line, i % 81 - 40, 4);
        base::append_I(line, (i / 81) % 81 - 40, 4);
        base::append_I(line, (i / 6561) % 81 - 40, 4);
        base::append_F(line, static_cast<double>((i * 37) % 200000) * 0.37 - 500.0, 8, 2);
        base::append_F(line, static_cast<double>(i % 5000) * 0.11 + 0.5, 8, 2);
        out << line << '\n';
    }
    out << "   0   0   0    0.00    0.00\n;\n_shelx_hkl_checksum 2\n";
}

void BM_AddHklIntoArchive(benchmark::State& state) {
    bench_support::BenchFolder folder("bench_add_hkl");
    write_archive("archive.cif");
    write_shelxl_cif("big.cif", 1500000);
    base::console::set_output(&bench_support::null_stream());
    for (auto _ : state) {
        GLOBAL_VARIABLES::ARCHIVE_CIF = "archive.cif";
        GLOBAL_VARIABLES::HKL_CIF_FILE = "big.cif";
        try {
            ADD_HKL_INTO_CIF();
        } catch (const base::ProgramStop&) {
            // The action ends the program when it is done.
        }
    }
    base::console::set_output(nullptr);
    state.SetItemsProcessed(static_cast<long long>(state.iterations()) * 1500000);
}
BENCHMARK(BM_AddHklIntoArchive)->Unit(benchmark::kMillisecond);

}  // namespace
