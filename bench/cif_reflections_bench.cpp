// Goals of the reflections of an import CIF: a generated import.cif of 1,500,000 reflections
// (about 57 MB) read by READ_DATA_FILE with its experiment items and copied to import.hkl in
// at most 0.8 s; the header readers of that read (wavelength, cell, UB matrix, crystal
// system, import items, H-M symbol, loop position) together within 0.2 s, the file read
// into memory once included.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>

#include "base/Console.h"
#include "base/Fields.h"
#include "base/Units.h"
#include "src/mirvante_init.h"
#include "src/mirvante_mod.h"
#include "src/read_CIF_file.h"
#include "src/sort.h"
#include "reflection_read_setup.h"

namespace {

constexpr int N = 1500000;

std::string bench_folder() { return bench_support::bench_folder("mirvante_cif_reflections_bench"); }

// The header, the items and one reflection loop in "(i4,2i5,2F9.2,I5)", then the limits.
const std::string& import_cif() {
    // The file is generated on the first call only and then shared by both benchmarks of this
    // file.
    static const std::string name = [] {
        const std::string file = bench_folder() + "/import.cif";
        std::string text =
            "#==============================================================================#\n"
            "# TOLVA ID : BENCH1 #\n# Sample ID : S1 #\n# Number of corrected reflections : 1500000 #\n"
            "#==============================================================================#\n"
            "data_import\n_chemical_name_common 'bench crystal'\n_chemical_formula_sum 'Na Cl'\n"
            "_cell_measurement_temperature 100(2)\n_cell_measurement_reflns_used 9999\n"
            "_cell_measurement_theta_min 2.5\n_cell_measurement_theta_max 30.1\n"
            "_diffrn_radiation_wavelength 0.71073\n_diffrn_radiation_probe x-ray\n"
            "_exptl_crystal_description block\n_exptl_crystal_colour colourless\n"
            "_exptl_crystal_size_max 0.30\n_exptl_crystal_size_mid 0.20\n_exptl_crystal_size_min 0.10\n"
            "_cell_length_a 10.2000(2)\n_cell_length_b 11.3000(3)\n_cell_length_c 12.4000(4)\n"
            "_cell_angle_alpha 90\n_cell_angle_beta 101.50(1)\n_cell_angle_gamma 90\n"
            "_diffrn_orient_matrix_UB_11 0.0123\n_diffrn_orient_matrix_UB_12 -0.1502\n"
            "_diffrn_orient_matrix_UB_13 0.0456\n_diffrn_orient_matrix_UB_21 0.1498\n"
            "_diffrn_orient_matrix_UB_22 0.0101\n_diffrn_orient_matrix_UB_23 -0.0222\n"
            "_diffrn_orient_matrix_UB_31 0.0311\n_diffrn_orient_matrix_UB_32 0.0402\n"
            "_diffrn_orient_matrix_UB_33 0.1710\n"
            "_symmetry_cell_setting monoclinic\n_symmetry_space_group_name_H-M 'P 21/c'\n"
            "loop_\n_refln_index_h\n_refln_index_k\n_refln_index_l\n_refln_F_squared_meas\n"
            "_refln_F_squared_sigma\n_refln_scale_group_code\n";
        // A row takes 4 + 5 + 5 + 9 + 9 + 5 characters and a line end, 38 in all, or 57,000,000
        // for the 1,500,000 rows. The 400 more are for the limits after the loop. A change of the
        // row format must change the 38 too.
        text.reserve(text.size() + static_cast<std::size_t>(N) * 38 + 400);
        for (int i = 1; i <= N; ++i) {
            // h runs over -20 to 20, k moves on every 41 rows and l every 41 x 37 = 1517. Row 1 is
            // -19 -18 1. As l starts at 1, no row has the indices 0 0 0.
            base::append_I(text, i % 41 - 20, 4);
            base::append_I(text, (i / 41) % 37 - 18, 5);
            base::append_I(text, (i / 1517) % 29 + 1, 5);
            // The intensities go from 0.00 to 9999.00 and the next field from 1.00 to 1.96, so
            // both stay within nine characters with blanks in front to separate the columns.
            base::append_F(text, static_cast<float>(i % 99991) * 0.1f, 9, 2);
            base::append_F(text, 1.0f + static_cast<float>(i % 97) * 0.01f, 9, 2);
            base::append_I(text, i % 900 + 1, 5);
            text += '\n';
        }
        // These items follow the last row, so the reflection loop does not end with the file: a
        // reader has to recognise where it stops.
        text += "\n_diffrn_reflns_limit_h_min -20\n_diffrn_reflns_limit_h_max 20\n";
        std::FILE* f = std::fopen(file.c_str(), "w");
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
        return file;
    }();
    return name;
}

// Times the complete read, with its copy to import.hkl, on a list prepared once. Unit, file and
// read flag are set anew in each run, while the arrays are kept until the end.
void BM_ReadAndCopyImportCif(benchmark::State& state) {
    using namespace GLOBAL_VARIABLES;
    const std::string file = import_cif();
    const std::filesystem::path here = std::filesystem::current_path();
    // The copy goes to import.hkl in the current folder, so the run moves into the benchmark's own
    // folder first and keeps the old one to return to.
    std::filesystem::current_path(bench_folder());
    bench_support::prepare_reflection_read(N, file, 57000000, 500);
    FORMAT_CIF = true;
    std::ostringstream out;
    base::console::set_output(&out);
    for (auto _ : state) {
        // Cleared in each run, so that a repeat starts with the flag as it was for the first read.
        HKL_DATA_READ = false;
        base::open_unit(12, HKL_FILE, base::OpenMode::Old);
        READ_DATA_FILE(OK, "no_out");
        // The captured console text is dropped after each run. It would otherwise grow with the
        // number of iterations.
        out.str("");
    }
    base::console::set_output(nullptr);
    // Looks at the count left by the last run: a read that stopped early would show a short time,
    // so it is reported as an error instead.
    if (HKL_MODULE::N_REF != N) state.SkipWithError("not every reflection was read");
    // The name is relative, so the removal has to come before the return to the old folder.
    std::filesystem::remove("import.hkl");
    std::filesystem::current_path(here);
    HKL_MODULE::DEALLOCATE_HKL_ARRAYS();
    // The reflection count is global, and it is set to zero along with the freed arrays so that it
    // does not describe a list that is gone.
    HKL_MODULE::N_REF = 0;
    state.SetItemsProcessed(static_cast<long long>(state.iterations()) * N);
}
BENCHMARK(BM_ReadAndCopyImportCif)->Unit(benchmark::kMillisecond);

// Times the seven header readers on one opening of the unit per run. They fill global variables,
// and the reflections themselves are not read into the arrays here.
void BM_ImportCifHeaderReaders(benchmark::State& state) {
    using namespace GLOBAL_VARIABLES;
    const std::string file = import_cif();
    MIRVANTE_INIT();
    MIRVANTE_MODULE::CREATE_LOG_file = false;
    std::ostringstream out;
    base::console::set_output(&out);
    bool cosines = false;
    for (auto _ : state) {
        // Opened anew, the file is read into memory again.
        base::open_unit(12, file, base::OpenMode::Old);
        GET_WAVELENGTH_FROM_CIF_FILE(12, WAVELENGTH);
        GET_CELL_PARAMETERS_FROM_CIF_FILE(12, UNIT_CELL.PARAM, UNIT_CELL.PARAM_ESD);
        GET_UB_MATRIX_FROM_CIF_FILE(12, UB_MATRIX);
        GET_CRYSTAL_SYSTEM_FROM_CIF_FILE(12, CRYSTAL_SYSTEM);
        GET_CIF_PARAMETERS_FROM_IMPORT_CIF(12);
        GET_HM_FROM_CIF_FILE(12, UNIT_CELL.HM_SYMBOL);
        // This reader comes last because it deals with the place where the reflection loop starts,
        // after the others have taken their header items.
        READ_LINES_BEFORE_HKL(12, cosines);
        base::close_unit(12);
        out.str("");
    }
    base::console::set_output(nullptr);
    // Using the flag after the loop keeps the compiler from treating it as an unused result.
    benchmark::DoNotOptimize(cosines);
}
BENCHMARK(BM_ImportCifHeaderReaders)->Unit(benchmark::kMillisecond);

}  // namespace
