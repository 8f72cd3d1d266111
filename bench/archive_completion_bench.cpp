// The ARCHIVE.CIF completion, READ_AND_MODIF_ARCHIVE, of a generated archive of about 10 MB:
// the fixture's items and loops with 40 atoms, and an embedded reflection file of 300,000
// lines, in a folder named like a sample folder; the archive opened anew for each run, so
// that it is read every time, and the completed file written and renamed in place (goal: at
// most 0.5 s).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "base/Console.h"
#include "base/Fields.h"
#include "base/Units.h"
#include "src/create_archive_CIF.h"
#include "src/mirvante_init.h"
#include "src/mirvante_mod.h"
#include "src/read_CIF_file.h"

#include "null_output.h"

namespace {

// Builds a synthetic archive on disk once, then times its completion through the program's global
// state and numbered units. The text is assembled in memory from a fixed head, generated atom and
// bond rows and a reflection field, and written through unit 61. The benchmark then makes that
// folder the current one, since the archive and its completed copy are both found by bare file
// name. Console output is dropped during the timed loop, and both the console and the working
// folder are put back afterwards.
constexpr int kAtoms = 40;
constexpr int kReflections = 300000;

const char* const kHead =
    "#==============================================================================#\n"
    "#  CIF files read  : job import                                                #\n"
    "#==============================================================================#\n"
    "data_job\n_audit_creation_method 'SHELXL-2018/3'\n_chemical_formula_moiety 'C40 H60 N8 O12'\n"
    "_chemical_formula_sum 'C40 H60 N8 O12'\n\nloop_\n _atom_type_symbol\n _atom_type_description\n"
    " _atom_type_scat_dispersion_real\n _atom_type_scat_dispersion_imag\n _atom_type_scat_source\n"
    " C C 0.0033 0.0016 'International Tables Vol C Tables 4.2.6.8 and 6.1.1.4'\n"
    " O O -0.0106 0.0060 'International Tables Vol C Tables 4.2.6.8 and 6.1.1.4'\n\n"
    "loop_\n _space_group_symop_operation_xyz\n 'x, y, z'\n '-x, -y, -z'\n\n"
    "_cell_length_a 20.123(2)\n_exptl_crystal_size_max 0.19\n_exptl_absorpt_coefficient_mu 0.109\n"
    "_exptl_absorpt_correction_type multi-scan\n_exptl_absorpt_process_details 'SADABS'\n"
    "_diffrn_ambient_temperature 100(2)\n_refine_ls_hydrogen_treatment mixed\n_refine_diff_density_rms 0.045\n"
    "_computing_structure_solution 'SHELXT'\n_computing_publication_material 'SHELXL'\n\n"
    "loop_\n _atom_site_label\n _atom_site_type_symbol\n _atom_site_fract_x\n _atom_site_fract_y\n"
    " _atom_site_fract_z\n _atom_site_U_iso_or_equiv\n _atom_site_adp_type\n _atom_site_occupancy\n"
    " _atom_site_site_symmetry_order\n _atom_site_calc_flag\n _atom_site_refinement_flags_posn\n"
    " _atom_site_refinement_flags_adp\n _atom_site_refinement_flags_occupancy\n _atom_site_disorder_assembly\n"
    " _atom_site_disorder_group\n";

// The static local runs the lambda on the first call alone, so when the library calls the
// benchmark function again to settle its iteration count, the archive is not generated anew.
// Generation also stays outside the timed loop.
const std::string& bench_folder() {
    static const std::string folder = [] {
        const std::filesystem::path path = std::filesystem::temp_directory_path() / "mirvante_archive_bench" / "ab12_20210305";
        std::filesystem::create_directories(path);
        std::string text = kHead;
        // Room for the whole text without regrowth: a reflection line is 3 x 4 + 2 x 8 characters
        // and a line end, 29 bytes, so 300,000 lines take 8.7 MB of the 11 MiB.
        text.reserve(11u << 20);
        for (int i = 1; i <= kAtoms; ++i) {
            const std::string n = std::to_string(i);
            // The head ends inside the _atom_site_ loop header, so these rows must follow it
            // directly, with one value for each of its 15 names. Atoms 4, 8, ... 40 are isotropic
            // H, the other 30 anisotropic C.
            text += (i % 4 == 0 ? "H" + n + " H 0.1234 0.2345 0.3456 0.045 Uiso 1 1 calc R U . . .\n"
                                : "C" + n + " C 0.1234(2) -0.2345(3) 0.3456(2) 0.0245(4) Uani 1 1 d . . . . .\n");
        }
        text += "\nloop_\n _geom_bond_atom_site_label_1\n _geom_bond_atom_site_label_2\n _geom_bond_distance\n"
                " _geom_bond_site_symmetry_2\n _geom_bond_publ_flag\n";
        for (int i = 1; i < kAtoms; ++i) text += "C" + std::to_string(i) + " C" + std::to_string(i + 1) + " 1.523(3) . ?\n";
        text += "\n_shelx_hkl_file\n;\n";
        for (int i = 0; i < kReflections; ++i) {
            // The indices stay within -20..20, -18..18 and -14..14, so they fit four columns with
            // a blank between them. For i = 100: 100 % 41 - 20 = -2, 100 / 41 % 37 - 18 = -16, 100
            // % 29 - 14 = -1.
            text += base::fmt_I(i % 41 - 20, 4) + base::fmt_I(i / 41 % 37 - 18, 4) + base::fmt_I(i % 29 - 14, 4);
            text += base::fmt_F(100.0 + i % 997, 8, 2) + base::fmt_F(1.0 + i % 13, 8, 2) + "\n";
        }
        // The line of zeros ends the reflections, and the semicolon at the start of a line closes
        // the text field opened before the loop.
        text += "   0   0   0    0.00    0.00\n;\n_shelx_hkl_checksum 12345\n";
        base::open_unit(61, (path / "ARCHIVE.CIF").string(), base::OpenMode::Replace);
        // write_line ends the record itself, so the text's own last line end is cut off to avoid
        // an empty line at the end.
        base::write_line(61, text.substr(0, text.size() - 1));
        base::close_unit(61);
        return path.string();
    }();
    return folder;
}

void BM_ArchiveCompletion(benchmark::State& state) {
    const std::filesystem::path back = std::filesystem::current_path();
    std::filesystem::current_path(bench_folder());
    MIRVANTE_INIT();
    MIRVANTE_MODULE::CREATE_LOG_file = false;
    base::console::set_output(&bench_support::null_stream());
    for (auto _ : state) {
        // Set again in each iteration, so that a run does not depend on what the previous one left
        // in this global.
        GLOBAL_VARIABLES::ARCHIVE_CIF = "ARCHIVE.CIF";
        READ_AND_MODIF_ARCHIVE(11);
    }
    // Must come before the return to the earlier folder, as the name is relative. The shift drops
    // the fraction of a MiB.
    state.SetLabel(std::to_string(std::filesystem::file_size("archive_mirvante.cif") >> 20) + " MB written");
    base::console::set_output(nullptr);
    std::filesystem::current_path(back);
}
// Wall-clock time is used so that waiting for the disk counts, which CPU time would leave out.
BENCHMARK(BM_ArchiveCompletion)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
