// The whole structural report, all five kinds with every table, of a generated archive of
// about 60 MB: the demonstration archive's items and loops followed by an embedded reflection
// file of 1,500,000 lines. No outside program is configured, so none is started (goal: at
// most 2.5 s; peak memory at most twice the file). The peak is the growth of the peak resident
// size over the run, set against the file size as peak_per_file.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "base/Console.h"
#include "base/Fields.h"
#include "src/create_report.h"
#include "src/mirvante_init.h"
#include "src/mirvante_mod.h"

#include "null_output.h"

namespace {

// At 4 + 4 + 4 + 12 + 12 characters and a line end, a reflection takes 37 bytes, so the list alone
// comes to 55.5 million bytes. Changing this number changes the file size that the time and memory
// goals refer to.
constexpr int kReflections = 1500000;

// Each loop is kept to a few rows, so nearly all of the archive's size comes from the reflections.
// The bond, angle and torsion loops mix the plain "." with the symmetry code 2_655, so both forms
// reach the tables. Backslashes are doubled for C++ only: the file itself reads MoK\a.
const char* const kHead =
    "data_demo\n_chemical_formula_sum 'C12 H10 O2'\n_chemical_formula_weight 186.20\n"
    "_space_group_crystal_system monoclinic\n_space_group_name_H-M_alt 'P 21/c'\n_space_group_IT_number 14\n"
    "loop_\n _space_group_symop_operation_xyz\n 'x, y, z'\n '-x, y+1/2, -z+1/2'\n '-x, -y, -z'\n 'x, -y-1/2, z-1/2'\n\n"
    "_cell_length_a 5.6200(3)\n_cell_angle_beta 101.25(2)\n_diffrn_measurement_device_type 'D8 VENTURE'\n"
    "_diffrn_radiation_type MoK\\a\n_diffrn_radiation_wavelength 0.71073\n_diffrn_reflns_theta_max 27.50\n"
    "_refine_ls_weighting_details\n 'w=1/[\\s^2^(Fo^2^)+(0.0391P)^2^+0.1436P] where P=(Fo^2^+2Fc^2^)/3'\n"
    "loop_\n _atom_site_label\n _atom_site_type_symbol\n _atom_site_fract_x\n _atom_site_fract_y\n"
    " _atom_site_fract_z\n _atom_site_U_iso_or_equiv\n _atom_site_adp_type\n _atom_site_occupancy\n"
    " C1 C 0.1234(2) 0.5678(3) 0.9012(1) 0.0234(4) Uani 1\n\n"
    "loop_\n _geom_bond_atom_site_label_1\n _geom_bond_atom_site_label_2\n _geom_bond_distance\n"
    " _geom_bond_site_symmetry_2\n _geom_bond_publ_flag\n C1 C2 1.523(3) . ?\n C1 C2 1.523(3) 2_655 ?\n\n"
    "loop_\n _atom_site_aniso_label\n _atom_site_aniso_U_11\n _atom_site_aniso_U_22\n _atom_site_aniso_U_33\n"
    " _atom_site_aniso_U_23\n _atom_site_aniso_U_13\n _atom_site_aniso_U_12\n"
    " C1 0.0201(3) 0.0222(3) 0.0250(3) 0.0010(2) 0.0020(2) 0.0030(2)\n\n"
    "loop_\n _geom_angle_atom_site_label_1\n _geom_angle_atom_site_label_2\n _geom_angle_atom_site_label_3\n"
    " _geom_angle\n _geom_angle_site_symmetry_1\n _geom_angle_site_symmetry_3\n _geom_angle_publ_flag\n"
    " C2 C1 C2 109.5(2) . 2_655 ?\n\n"
    "loop_\n _geom_torsion_atom_site_label_1\n _geom_torsion_atom_site_label_2\n"
    " _geom_torsion_atom_site_label_3\n _geom_torsion_atom_site_label_4\n _geom_torsion\n"
    " _geom_torsion_site_symmetry_1\n _geom_torsion_site_symmetry_2\n _geom_torsion_site_symmetry_3\n"
    " _geom_torsion_site_symmetry_4\n _geom_torsion_publ_flag\n C2 C1 C2 C1 179.9(2) . . 2_655 2_655 ?\n\n";

// The archive is written on the first call and reused for the rest of the process. The stream is
// closed when the lambda returns, so the file is complete on disk before a caller gets the folder
// name.
const std::string& bench_folder() {
    static const std::string folder = [] {
        const std::filesystem::path path = std::filesystem::temp_directory_path() / "mirvante_report_bench";
        std::filesystem::create_directories(path);
        std::ofstream out(path / "big.cif", std::ios::binary);
        // A semicolon in the first column opens a CIF text field that holds the whole reflection
        // list; the one written after the loop closes it and must also start its line.
        out << kHead << "_shelx_hkl_file\n;\n";
        std::string line;
        for (int i = 0; i < kReflections; ++i) {
            // The indices run over -20..20, -18..18 and -14..14. For i = 1000 they are -4, 6 and
            // 0, with intensity 103.00 and sigma 13.00. As 41, 37 and 29 share no factor, the
            // triples repeat only after 43,993 lines, so each occurs about 34 times in the list.
            line = base::fmt_I(i % 41 - 20, 4) + base::fmt_I(i / 41 % 37 - 18, 4) + base::fmt_I(i % 29 - 14, 4);
            line += base::fmt_F(100.0 + i % 997, 12, 2) + base::fmt_F(1.0 + i % 13, 12, 2) + "\n";
            out << line;
        }
        out << "   0   0   0    0.00    0.00\n;\n";
        return path.string();
    }();
    return folder;
}

// On Linux ru_maxrss is in kilobytes. It is a high-water mark for the whole process and never
// falls when memory is released.
long peak_kb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

void BM_StructuralReport(benchmark::State& state) {
    // The archive is named relative to the working directory, so the process moves into the bench
    // folder. The old directory is put back only at the end, after file_size has looked up the
    // same relative name.
    const std::filesystem::path back = std::filesystem::current_path();
    std::filesystem::current_path(bench_folder());
    MIRVANTE_INIT();
    // This and the two cleared commands come after MIRVANTE_INIT, so that they hold whatever the
    // initialisation has set.
    MIRVANTE_MODULE::CREATE_LOG_file = false;
    // No browser and no LaTeX program: the report starts nothing outside.
    MIRVANTE_MODULE::MY_BROWSER.COMMAND.clear();
    MIRVANTE_MODULE::MY_PDFLATEX.COMMAND.clear();
    base::console::set_output(&bench_support::null_stream());
    // Taken after the archive is written and the program initialised, so the peak of those steps
    // is not counted as growth.
    const long before = peak_kb();
    for (auto _ : state) {
        using namespace GLOBAL_VARIABLES;
        // The inputs are set again in every pass, so each report starts from the same request
        // whatever the previous one left in these globals.
        ARCHIVE_CIF = "big.cif";
        REPORT_KIND_HTML = REPORT_KIND_TXT = REPORT_KIND_SUMM = REPORT_KIND_VSS = REPORT_KIND_LATEX = true;
        LONG_REPORT = KEYWORD_REPORT = REPORT_SYMM_FOOTNOTE = true;
        for (bool& t : REPORT_TABLE) t = true;
        CREATE_STRUCTURAL_REPORT();
    }
    const double file_mb = static_cast<double>(std::filesystem::file_size("big.cif")) / (1 << 20);
    state.counters["archive_MB"] = file_mb;
    // Kilobytes over 1024 give the same unit as the file size over 1 << 20, so the ratio has no
    // unit: a growth of 106 against a file of 53 gives 2.0. Being the difference of two high-water
    // marks, it shows the highest of the passes, not their sum, and is zero if the process had
    // already peaked higher before.
    const double growth_mb = static_cast<double>(peak_kb() - before) / 1024.0;
    state.counters["peak_growth_MB"] = growth_mb;
    state.counters["peak_per_file"] = growth_mb / file_mb;
    base::console::set_output(nullptr);
    std::filesystem::current_path(back);
}
// The count is fixed at three passes, so the library does not repeat this long run to settle on a
// number of its own.
BENCHMARK(BM_StructuralReport)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
