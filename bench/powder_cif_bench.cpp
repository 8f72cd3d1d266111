// The powder CIF of a Rietveld refinement on a generated 5 MB profile CIF (its items, a
// profile loop of 50,000 points, a reflection loop of 5,000 rows): READ_CIF_POWDER_INPUT_FILE,
// its 61 fetches with the file read anew at each run (goal: at most 50 ms), and
// CIF_POWDER_PROFILE copying both loops into an output CIF (goal: at most 40 ms).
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

// Two benchmarks share one generated CIF, which bench_file writes on its first call and then only
// names. Each benchmark calls setup before its timed loop, so the program state, the discarded
// console output and the input file are in place when timing starts. The first then times a read
// of the items, checking one value at each run; the second times a copy of the loops into a new
// file beside the input. Both hand the console a null pointer at the end.
constexpr int kPoints = 50000;
constexpr int kReflections = 5000;
constexpr int kUnit = 61;

// The text ends with the five tags of the profile loop, so the point rows must follow it directly
// and in that tag order. The quoted calculation method is the value BM_PowderItems compares
// against; change both together.
const char* const kItems =
    "data_job\n_audit_creation_method 'KS refinement'\n_pd_meas_number_of_points 50000\n"
    "_pd_meas_2theta_range_min 5.000\n_pd_meas_2theta_range_max 105.000\n_pd_meas_2theta_range_inc 0.002\n"
    "_pd_proc_2theta_range_min 5.000\n_pd_proc_2theta_range_max 105.000\n_pd_proc_2theta_range_inc 0.002\n"
    "_pd_proc_wavelength 1.540560\n_pd_proc_number_of_points 50000\n_pd_proc_ls_profile_function 'pseudo-Voigt'\n"
    "_pd_proc_ls_background_function 'Chebyshev polynomial'\n_pd_proc_ls_peak_cutoff 0.00500\n"
    "_pd_calc_method 'Rietveld Refinement'\n_diffrn_radiation_wavelength 1.540560\n_diffrn_radiation_type CuK\\a~1~\n"
    "_diffrn_source 'sealed X-ray tube'\n_diffrn_source_target Cu\n_diffrn_detector 'strip detector'\n"
    "_diffrn_measurement_device_type 'powder diffractometer'\n_pd_proc_ls_prof_R_factor 0.0712\n"
    "_pd_proc_ls_prof_wR_factor 0.0934\n_pd_proc_ls_prof_wR_expected 0.0611\n_refine_ls_R_I_factor 0.0345\n"
    "_refine_ls_number_reflns 5000\n_refine_ls_number_parameters 87\n_pd_spec_mounting 'flat plate'\n"
    "_computing_data_collection\n;\nXRD Commander (Vendor, 2020)\n;\n"
    "_computing_cell_refinement 'KS (2024)'\n\nloop_\n_pd_proc_point_id\n_pd_proc_2theta_corrected\n"
    "_pd_proc_intensity_total\n_pd_calc_intensity_total\n_pd_proc_intensity_bkg_calc\n";

const std::string& bench_file() {
    // The static initializer runs once per process, so the repeated calls Google Benchmark makes
    // to a benchmark function reuse the same file.
    static const std::string name = [] {
        const std::filesystem::path folder = std::filesystem::temp_directory_path() / "mirvante_powder_cif_bench";
        std::filesystem::create_directories(folder);
        const std::string file = (folder / "job_prof.cif").string();
        std::string text = kItems;
        // A point row takes 93 bytes and a reflection row 71, about 5.0 MB in all, so this room of
        // 6,291,456 bytes spares the string any regrowth.
        text.reserve(6u << 20);
        for (int i = 1; i <= kPoints; ++i) {
            base::append_I(text, i, 10);
            base::append_F(text, 5.0 + 0.002 * (i - 1), 16, 5);
            // The two intensities repeat after different periods: they differ by 1.0 up to point
            // 4992, then drift apart from point 4993, where the second starts again at 1001.0.
            base::append_F(text, 1000.0 + (i % 4999) * 3.7, 22, 3);
            base::append_F(text, 1001.0 + (i % 4993) * 3.7, 22, 3);
            base::append_F(text, 800.0 + (i % 101) * 0.3, 22, 3);
            text += '\n';
        }
        text += "loop_\n_refln_index_h\n_refln_index_k\n_refln_index_l\n_refln_mult\n_pd_refln_phase_id\n"
                "_refln_observed_status\n_refln_F_squared_meas\n_refln_F_squared_calc\n_refln_phase_calc\n"
                "_refln_d_spacing\n";
        for (int i = 1; i <= kReflections; ++i) {
            // The indices count like digits in base 21, h fastest, each from -10 to 10. Row 5000
            // gives -8, -3, 1. The 9261 possible triples exceed the row count, so none repeats.
            base::append_I(text, i % 21 - 10, 4);
            base::append_I(text, (i / 21) % 21 - 10, 4);
            base::append_I(text, (i / 441) % 21 - 10, 4);
            text += "   8  1  o";
            base::append_F(text, 100.0 + (i % 997) * 1.3, 14, 2);
            base::append_F(text, 101.0 + (i % 991) * 1.3, 14, 2);
            text += "    0.00";
            base::append_F(text, 0.8 + (i % 499) * 0.01, 12, 5);
            text += '\n';
        }
        std::FILE* f = std::fopen(file.c_str(), "w");
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
        return file;
    }();
    return name;
}

void setup(benchmark::State& state) {
    MIRVANTE_INIT();
    MIRVANTE_MODULE::CREATE_LOG_file = false;
    base::console::set_output(&bench_support::null_stream());
    // Asking for the size also makes the file when it is missing, which keeps its generation out
    // of the timed loop.
    state.counters["MB"] = static_cast<double>(std::filesystem::file_size(bench_file())) / 1e6;
}

void BM_PowderItems(benchmark::State& state) {
    setup(state);
    for (auto _ : state) {
        // Overwriting the value before each read means the check below can't pass on what an
        // earlier iteration left.
        CIF_POWDER_MODULE::CIF_POWDER.pd_calc_method.assign(1, '?');
        READ_CIF_POWDER_INPUT_FILE(kUnit, bench_file());
        if (CIF_POWDER_MODULE::CIF_POWDER.pd_calc_method != "'Rietveld Refinement'")
            state.SkipWithError("the calculation method was not read");
    }
    base::console::set_output(nullptr);
}

void BM_PowderProfileCopy(benchmark::State& state) {
    setup(state);
    const std::string out = (std::filesystem::path(bench_file()).parent_path() / "archive.cif").string();
    for (auto _ : state) {
        // Replace starts the output anew at each iteration, so out_MB, taken after the last close,
        // is the size of one copy.
        base::open_unit(CIF_MODULE::CIF_UNIT, out, base::OpenMode::Replace);
        CIF_POWDER_PROFILE(kUnit, bench_file(), "KS");
        base::close_unit(CIF_MODULE::CIF_UNIT);
    }
    state.counters["out_MB"] = static_cast<double>(std::filesystem::file_size(out)) / 1e6;
    base::console::set_output(nullptr);
}

}  // namespace

BENCHMARK(BM_PowderItems)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PowderProfileCopy)->Unit(benchmark::kMillisecond);
