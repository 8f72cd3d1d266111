// The extraction of files embedded in a CIF: EXTRACT of a SHELXL CIF whose reflection field
// holds 1,500,000 lines (goal: within 1.0 s), and EXTRACT_OLEX of an Olex2 CIF whose reflection
// loop holds 1,000,000 rows, read into the reflection list and written as a SHELX file
// (goal: within 1.5 s).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "base/Console.h"
#include "base/Fields.h"
#include "null_output.h"
#include "src/mirvante_mod.h"
#include "bench_folder.h"
#include "src/read_CIF_file.h"

namespace {

namespace fs = std::filesystem;


// One SHELXL structure: its .res field and a reflection field of n lines (the last the zero
// line).
void write_shelxl_cif(const fs::path& file, int n) {
    std::ofstream out(file);
    out << "data_big\n_audit_creation_method 'SHELXL-2018/3'\n_shelx_res_file\n;\nTITL big\nEND\n;\n"
        << "_shelx_res_checksum 1\n_shelx_hkl_file\n;\n";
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

// An Olex2 CIF with its instruction field and a reflection loop of n rows, F2 up to 2.0E5 so
// that the values are divided.
void write_olex_cif(const fs::path& file, int n) {
    std::ofstream out(file);
    out << "data_olex\n_audit_creation_method 'Olex2 1.5'\n_iucr_refine_instructions_details\n;\nTITL olex\nEND\n;\n"
        << "loop_\n_refln_index_h\n_refln_index_k\n_refln_index_l\n_refln_F_squared_meas\n"
        << "_refln_F_squared_sigma\n_refln_scale_group_code\n";
    char line[96];
    for (int i = 1; i <= n; ++i) {
        std::snprintf(line, sizeof line, "%d %d %d %.2f %.2f 1\n", i % 81 - 40, (i / 81) % 81 - 40,
                      (i / 6561) % 81 - 40, static_cast<double>((i * 37) % 200000) * 1.01 - 500.0,
                      static_cast<double>(i % 5000) * 0.11 + 0.5);
        out << line;
    }
    out << '\n';
}

void BM_ExtractShelxlHklField(benchmark::State& state) {
    bench_support::BenchFolder folder("bench_extract");
    write_shelxl_cif("big.cif", 1500000);
    base::console::set_output(&bench_support::null_stream());
    for (auto _ : state) {
        GLOBAL_VARIABLES::ARCHIVE_CIF = "big.cif";
        EXTRACT_FROM_CIF();
    }
    base::console::set_output(nullptr);
    state.SetItemsProcessed(static_cast<long long>(state.iterations()) * 1500000);
}
BENCHMARK(BM_ExtractShelxlHklField)->Unit(benchmark::kMillisecond);

void BM_ExtractOlexLoop(benchmark::State& state) {
    bench_support::BenchFolder folder("bench_extract");
    write_olex_cif("olex.cif", 1000000);
    base::console::set_output(&bench_support::null_stream());
    for (auto _ : state) {
        GLOBAL_VARIABLES::ARCHIVE_CIF = "olex.cif";
        EXTRACT_FROM_CIF_OLEX();
    }
    base::console::set_output(nullptr);
    state.SetItemsProcessed(static_cast<long long>(state.iterations()) * 1000000);
    HKL_MODULE::DEALLOCATE_HKL_ARRAYS();
}
BENCHMARK(BM_ExtractOlexLoop)->Unit(benchmark::kMillisecond);

}  // namespace
