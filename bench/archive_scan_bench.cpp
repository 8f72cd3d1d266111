// The scan of the refinement CIF while the archive is built (SCAN_INPUT_CIFS): a generated
// SHELXL CIF of about 14 MB, 40 atoms with their atom-type, atom-site and bond loops and a
// .hkl field of 500,000 lines, scanned line by line in one pass with every line tested by the
// dispatch, the loops written into an archive of the folder (goal: at most 0.3 s, a tenth of
// the whole archive run's 3 s).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "base/Console.h"
#include "base/Fields.h"
#include "base/Units.h"
#include "src/create_archive_CIF/archive_state.h"
#include "src/mirvante_init.h"
#include "src/mirvante_mod.h"
#include "src/read_CIF_file.h"

#include "null_output.h"

namespace {

// Generates a refinement CIF once per process, sets up by hand the global state the scan works
// from, and times the scan with the opening and closing of its output. The CIF is written through
// unit 61, which is closed and then connected again for reading before the loop starts. The
// preparatory reads of that unit happen once, outside the timing. File names are relative, so the
// generated folder has to be current until the last of them has been used.
constexpr int kAtoms = 40;
constexpr int kReflections = 500000;

const char* const kHead =
    "data_job\n_audit_creation_method 'SHELXL-2018/3'\n_chemical_formula_sum 'C40 H60 N8 O12'\n\nloop_\n"
    " _atom_type_symbol\n _atom_type_description\n _atom_type_scat_dispersion_real\n"
    " _atom_type_scat_dispersion_imag\n _atom_type_scat_source\n"
    " 'C'  'C'   0.0033   0.0016\n 'International Tables Vol C Tables 4.2.6.8 and 6.1.1.4'\n"
    " 'O'  'O'  -0.0106   0.0060\n 'International Tables Vol C Tables 4.2.6.8 and 6.1.1.4'\n\n"
    "loop_\n _atom_site_label\n _atom_site_type_symbol\n _atom_site_fract_x\n _atom_site_fract_y\n"
    " _atom_site_fract_z\n _atom_site_U_iso_or_equiv\n _atom_site_adp_type\n _atom_site_occupancy\n"
    " _atom_site_site_symmetry_order\n _atom_site_calc_flag\n _atom_site_refinement_flags_posn\n"
    " _atom_site_refinement_flags_adp\n _atom_site_refinement_flags_occupancy\n _atom_site_disorder_assembly\n"
    " _atom_site_disorder_group\n";

const std::string& bench_folder() {
    // Initialised on the first call alone: repeated calls of the benchmark function reuse the file
    // already on disk.
    static const std::string folder = [] {
        const std::filesystem::path path = std::filesystem::temp_directory_path() / "mirvante_archive_scan_bench";
        std::filesystem::create_directories(path);
        std::string text = kHead;
        // Reserved above the final size to avoid regrowth: 500,000 reflection lines of 29 bytes
        // are 14.5 MB, and the rest is a few kilobytes.
        text.reserve(18u << 20);
        for (int i = 1; i <= kAtoms; ++i) {
            const std::string n = std::to_string(i);
            // Each row carries 15 values, matching the 15 _atom_site_ names that end the head; a
            // name added there needs a value in both forms here.
            text += (i % 4 == 0 ? "H" + n + " H 0.1234 0.2345 0.3456 0.045 Uiso 1 1 calc R U . . .\n"
                                : "C" + n + " C 0.1234(2) -0.2345(3) 0.3456(2) 0.0245(4) Uani 1 1 d . . . . .\n");
        }
        text += "\nloop_\n _geom_bond_atom_site_label_1\n _geom_bond_atom_site_label_2\n _geom_bond_distance\n"
                " _geom_bond_site_symmetry_2\n _geom_bond_publ_flag\n";
        // A chain of 39 bonds, C1 C2 up to C39 C40, with five values per row for the five names
        // above.
        for (int i = 1; i < kAtoms; ++i) text += "C" + std::to_string(i) + " C" + std::to_string(i + 1) + " 1.523(3) . ?\n";
        text += "\n_shelx_hkl_file\n;\n";
        for (int i = 0; i < kReflections; ++i) {
            // The three indices run at different rates: the first changes with every line, the
            // second every 41 lines, and the third repeats after 29.
            text += base::fmt_I(i % 41 - 20, 4) + base::fmt_I(i / 41 % 37 - 18, 4) + base::fmt_I(i % 29 - 14, 4);
            text += base::fmt_F(100.0 + i % 997, 8, 2) + base::fmt_F(1.0 + i % 13, 8, 2) + "\n";
        }
        text += "   0   0   0    0.00    0.00\n;\n_shelx_hkl_checksum 12345\n";
        base::open_unit(61, (path / "job.cif").string(), base::OpenMode::Replace);
        // The last line end is left out because write_line adds one.
        base::write_line(61, text.substr(0, text.size() - 1));
        base::close_unit(61);
        return path.string();
    }();
    return folder;
}

void BM_ArchiveScan(benchmark::State& state) {
    const std::filesystem::path back = std::filesystem::current_path();
    std::filesystem::current_path(bench_folder());
    // Called before the settings below, so that its initialisation cannot undo them.
    MIRVANTE_INIT();
    MIRVANTE_MODULE::CREATE_LOG_file = false;
    base::console::set_output(&bench_support::null_stream());
    using namespace GLOBAL_VARIABLES;
    INPUT_CIF_FILE(1) = "job.cif";
    INPUT_CIF_FILE(2) = "import.cif";
    NB_INPUT_CIF_FILE = 2;
    ARCHIVE_BUILDER::SHELXL_CIF = true;
    // Old opens the file for reading and requires that it exists, so bench_folder must have run.
    // The unit is not closed in this function and is still connected when the timed loop begins.
    base::open_unit(61, "job.cif", base::OpenMode::Old);
    int loop_line = 0;
    GET_CIF_CHAMP_NB(61, "_atom_site_label", ATOM_SITE_NB_ITEM, loop_line);
    GET_CIF_NUMORS(61);
    for (auto _ : state) {
        // The target is opened and closed within the iteration, so each scan writes to a newly
        // opened archive and the cost of both steps is part of the measured time.
        CIF_MODULE::OPEN_CIF_TARGET(ARCHIVE_BUILDER::ARCHIVE_UNIT, "archive.cif");
        ARCHIVE_BUILDER::SCAN_INPUT_CIFS();
        CIF_MODULE::CLOSE_CIF_TARGET();
    }
    // This is the size of the input, not of the archive written, in whole MiB: 14.5 million bytes
    // show as 13.
    state.SetLabel(std::to_string(std::filesystem::file_size("job.cif") >> 20) + " MB scanned");
    base::console::set_output(nullptr);
    std::filesystem::current_path(back);
}
BENCHMARK(BM_ArchiveScan)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
