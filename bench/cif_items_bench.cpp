// The experiment and refinement items of an archive CIF, READ_CIF_INPUT_FILE_VQ, on a
// generated 15 MB CIF (2000 anisotropic atoms, an embedded reflection file of 300,000 lines,
// its checksum item after it), the unit opened anew for each run so that the file is read
// every time: with the archive being built, 89 fetches and the hydrogen treatment; and the 21
// fetches of a plain READ_CIF. The Whole cases add the structure reader READ_CIF_INPUT_FILE
// before them, as the READ_CIF keyword runs the two (goals: at most 0.5 s with the archive,
// 0.3 s for a plain READ_CIF).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <ostream>
#include <streambuf>
#include <string>

#include "base/Console.h"
#include "base/Fields.h"
#include "base/Units.h"
#include "src/mirvante_init.h"
#include "src/mirvante_mod.h"
#include "src/read_CIF_file.h"

#include "null_output.h"

namespace {

constexpr int kAtoms = 2000;
constexpr int kReflections = 300000;
constexpr int kUnit = 61;

// The items that stand before the loops, with quoted values and one text field between semicolons.
// The reflection checksum is left out here on purpose of the check in run(): it comes only after
// the embedded reflections.
const char* const kItems =
    "data_big\n_audit_creation_method 'SHELXL-2018/3'\n_audit_creation_date 2024-01-01\n"
    "_chemical_formula_sum 'C40 H60 N8 O12'\n_chemical_formula_weight 869.0\n_cell_length_a 20.123(2)\n"
    "_cell_length_b 21.456(2)\n_cell_length_c 22.789(3)\n_cell_angle_alpha 90\n_cell_angle_beta 101.25(1)\n"
    "_cell_angle_gamma 90\n_cell_volume 9650.1(18)\n_cell_formula_units_Z 8\n_cell_measurement_reflns_used 9843\n"
    "_cell_measurement_theta_min 2.70\n_cell_measurement_theta_max 24.51\n_cell_measurement_temperature 100(2)\n"
    "_exptl_crystal_description plate\n_exptl_crystal_colour colourless\n_exptl_crystal_size_max 0.19\n"
    "_exptl_crystal_size_mid 0.16\n_exptl_crystal_size_min 0.09\n_exptl_crystal_density_diffrn 1.454\n"
    "_exptl_crystal_F_000 1520\n_exptl_absorpt_coefficient_mu 0.109\n_diffrn_radiation_type MoK\\a\n"
    "_diffrn_radiation_wavelength 0.71073\n_diffrn_measurement_device_type 'Bruker APEXII CCD'\n"
    "_diffrn_reflns_number 300000\n_diffrn_reflns_av_R_equivalents 0.0412\n_diffrn_reflns_av_unetI/netI 0.0213\n"
    "_diffrn_reflns_limit_h_min -25\n_diffrn_reflns_limit_h_max 25\n_diffrn_reflns_theta_max 27.50\n"
    "_reflns_number_total 22000\n_reflns_number_gt 18000\n_refine_ls_weighting_details\n"
    " 'w=1/[\\s^2^(Fo^2^)+(0.0414P)^2^+1.1870P] where P=(Fo^2^+2Fc^2^)/3'\n_atom_sites_solution_primary dual\n"
    "_refine_ls_number_reflns 22000\n_refine_ls_number_parameters 1801\n_refine_ls_R_factor_gt 0.0453\n"
    "_refine_ls_wR_factor_ref 0.0962\n_refine_ls_goodness_of_fit_ref 1.072\n_refine_ls_shift/su_max 0.001\n"
    "_refine_ls_abs_structure_details\n;\n Flack x determined using 1500 quotients\n;\n"
    "_refine_diff_density_max 0.267\n_refine_diff_density_min -0.314\n";

// Builds the CIF on the first call and returns its path. The static initialiser runs once per
// process, so the four benchmarks, and repeated calls of one of them, share a single file.
const std::string& bench_file() {
    static const std::string name = [] {
        const std::filesystem::path folder = std::filesystem::temp_directory_path() / "mirvante_cif_items_bench";
        std::filesystem::create_directories(folder);
        const std::string file = (folder / "archive.cif").string();
        std::string text = kItems;
        // A reflection line takes 51 characters (three of 4, two of 8, then 23), so 300,000 lines
        // need 15.3 million. The 16 MiB reserved hold them and the loops without the string
        // growing again.
        text.reserve(16u << 20);
        text += "loop_\n _atom_site_label\n _atom_site_type_symbol\n _atom_site_fract_x\n _atom_site_fract_y\n"
                " _atom_site_fract_z\n _atom_site_U_iso_or_equiv\n _atom_site_adp_type\n _atom_site_calc_flag\n";
        for (int i = 1; i <= kAtoms; ++i) {
            // Every third atom is a hydrogen, numbered in the same series as the carbons: C1, C2,
            // H3, C4.
            const bool h = i % 3 == 0;
            text += h ? 'H' : 'C';
            text += std::to_string(i);
            text += h ? " H " : " C ";
            base::append_F(text, (i % 97) / 97.0, 8, 5);
            base::append_F(text, (i % 89) / 89.0, 8, 5);
            base::append_F(text, (i % 83) / 83.0, 8, 5);
            text += h ? " 0.020 Uiso calc\n" : " 0.015(1) Uani d\n";
        }
        text += "\nloop_\n _atom_site_aniso_label\n _atom_site_aniso_U_11\n _atom_site_aniso_U_22\n"
                " _atom_site_aniso_U_33\n _atom_site_aniso_U_23\n _atom_site_aniso_U_13\n _atom_site_aniso_U_12\n";
        for (int i = 1; i <= kAtoms; ++i)
            if (i % 3 != 0) {
                // The number is again the loop index, so each label matches a carbon of the atom
                // loop. Hydrogens get no row here, having been given as Uiso there.
                text += 'C';
                text += std::to_string(i);
                text += " 0.0150(4) 0.0160(4) 0.0170(5) -0.0010(3) 0.0020(3) 0.0005(3)\n";
            }
        // The semicolon at the start of a line opens a text field. The reflection lines begin with
        // a blank or part of a number, so none of them can close it early.
        text += "\n_shelx_hkl_file\n;\n";
        for (int i = 1; i <= kReflections; ++i) {
            base::append_I(text, i % 51 - 25, 4);
            base::append_I(text, (i / 51) % 43 - 21, 4);
            base::append_I(text, (i / 2193) % 45 - 22, 4);
            // The largest value is 10 + 99990 x 0.37 = 37006.30, which just fills the eight
            // characters of the field.
            base::append_F(text, 10.0 + (i % 99991) * 0.37, 8, 2);
            base::append_F(text, 1.0 + (i % 997) * 0.05, 8, 2);
            text += "   1  0.12345 -0.23456\n";
        }
        // The lone semicolon closes the reflection text. With the checksums behind it, a reader
        // must get past the whole text to find them.
        text += ";\n_shelx_hkl_checksum 12345\n_shelx_res_checksum 67890\n";
        std::FILE* f = std::fopen(file.c_str(), "w");
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
        return file;
    }();
    return name;
}

// Common body of the four benchmarks: archive sets the keyword flag that the item reader works
// under, and whole adds the structure reader in front of it.
void run(benchmark::State& state, bool archive, bool whole) {
    MIRVANTE_INIT();
    // Set after the initialisation, so that nothing done there can turn the log file on again.
    MIRVANTE_MODULE::CREATE_LOG_file = false;
    base::console::set_output(&bench_support::null_stream());
    // Called ahead of the loop, so that generating the file is not part of the time.
    const std::string file = bench_file();
    state.counters["MB"] = static_cast<double>(std::filesystem::file_size(file)) / 1e6;
    for (auto _ : state) {
        GLOBAL_VARIABLES::KEYWORD_CREATE_ARCHIVE = archive;
        // Back to "?" before each run. Otherwise the value read by an earlier run would satisfy
        // the check below even if this run missed it.
        GLOBAL_VARIABLES::CIF_PARAMETER.shelx_hkl_checksum.assign(1, '?');
        if (whole) READ_CIF_INPUT_FILE(file, "?");
        base::open_unit(kUnit, file, base::OpenMode::Old);
        READ_CIF_INPUT_FILE_VQ(kUnit, file);
        base::close_unit(kUnit);
        // Only the archive cases are held to the checksum. A miss reports the benchmark as failed,
        // so a fast but incomplete read cannot pass for a good time.
        if (archive && GLOBAL_VARIABLES::CIF_PARAMETER.shelx_hkl_checksum != "12345")
            state.SkipWithError("the checksum after the reflection text was not read");
    }
    // The console setting is global, so it is put back for the benchmarks that follow.
    base::console::set_output(nullptr);
}

void BM_ExperimentItemsArchive(benchmark::State& state) { run(state, true, false); }
void BM_ExperimentItemsPlain(benchmark::State& state) { run(state, false, false); }
void BM_WholeReadArchive(benchmark::State& state) { run(state, true, true); }
void BM_WholeReadPlain(benchmark::State& state) { run(state, false, true); }

}  // namespace

BENCHMARK(BM_ExperimentItemsArchive)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExperimentItemsPlain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholeReadArchive)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholeReadPlain)->Unit(benchmark::kMillisecond);
