// CREATE_ARCHIVE of a generated SHELXL refinement CIF that carries a reflection field of
// 500,000 lines (about 17 MB), with its import.cif: the readers of the first phase look up
// their items in a file read once, the archive is written and renamed in place, and the run
// ends with the orderly stop (goal: at most 3 s).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "base/Console.h"
#include "base/Fields.h"
#include "base/Stop.h"
#include "base/Units.h"
#include "src/create_archive_CIF.h"
#include "src/mirvante_init.h"
#include "src/mirvante_mod.h"

#include "null_output.h"

namespace {

// Sets the size of the reflection field and so nearly all of the input; the text before it is only
// a few kilobytes.
constexpr int kReflections = 500000;

// The build fixtures of the tests (tests/data/archive_build): the refinement CIF up to its
// reflection field, and its experiment description.
const char* const kJobHead =
    "data_s42\n"
    "\n"
    "_audit_creation_date              2024-03-16\n"
    "_audit_creation_method            'SHELXL-2018/3'\n"
    "_shelx_SHELXL_version_number      2018/3\n"
    "_chemical_name_systematic         ?\n"
    "_chemical_name_common             ?\n"
    "_chemical_melting_point           ?\n"
    "_chemical_formula_moiety          'C7 H6 O2'\n"
    "_chemical_formula_sum             'C7 H6 O2'\n"
    "_chemical_formula_weight          122.12\n"
    "\n"
    "loop_\n"
    " _atom_type_symbol\n"
    " _atom_type_description\n"
    " _atom_type_scat_dispersion_real\n"
    " _atom_type_scat_dispersion_imag\n"
    " _atom_type_scat_source\n"
    " 'C'  'C'   0.0033   0.0016\n"
    " 'International Tables Vol C Tables 4.2.6.8 and 6.1.1.4'\n"
    " 'H'  'H'   0.0000   0.0000\n"
    " 'International Tables Vol C Tables 4.2.6.8 and 6.1.1.4'\n"
    " 'O'  'O'  -0.0106   0.0060\n"
    " 'International Tables Vol C Tables 4.2.6.8 and 6.1.1.4'\n"
    "\n"
    "_space_group_crystal_system       monoclinic\n"
    "_space_group_IT_number            14\n"
    "_space_group_name_H-M_alt         'P 21/c'\n"
    "_space_group_name_Hall            '-P 2ybc'\n"
    "\n"
    "loop_\n"
    " _space_group_symop_operation_xyz\n"
    " 'x, y, z'\n"
    " '-x, y+1/2, -z+1/2'\n"
    " '-x, -y, -z'\n"
    " 'x, -y-1/2, z-1/2'\n"
    "\n"
    "_cell_length_a                    7.2345(3)\n"
    "_cell_length_b                    5.1234(2)\n"
    "_cell_length_c                    15.4321(6)\n"
    "_cell_angle_alpha                 90\n"
    "_cell_angle_beta                  97.654(2)\n"
    "_cell_angle_gamma                 90\n"
    "_cell_volume                      566.89(4)\n"
    "_cell_formula_units_Z             4\n"
    "_cell_measurement_temperature     100(2)\n"
    "\n"
    "_exptl_crystal_description        block\n"
    "_exptl_crystal_colour             colourless\n"
    "_exptl_crystal_size_max           0.300\n"
    "_exptl_crystal_size_mid           0.200\n"
    "_exptl_crystal_size_min           0.100\n"
    "_exptl_absorpt_coefficient_mu     0.105\n"
    "\n"
    "_diffrn_ambient_temperature       100(2)\n"
    "_diffrn_radiation_wavelength      0.71073\n"
    "_diffrn_radiation_type            MoK\\a\n"
    "_diffrn_reflns_number             5678\n"
    "\n"
    "_refine_ls_hydrogen_treatment     mixed\n"
    "_refine_ls_number_parameters      91\n"
    "_refine_diff_density_max          0.312\n"
    "_refine_diff_density_min          -0.205\n"
    "\n"
    "loop_\n"
    " _atom_site_label\n"
    " _atom_site_type_symbol\n"
    " _atom_site_fract_x\n"
    " _atom_site_fract_y\n"
    " _atom_site_fract_z\n"
    " _atom_site_U_iso_or_equiv\n"
    " _atom_site_adp_type\n"
    " _atom_site_occupancy\n"
    " _atom_site_site_symmetry_order\n"
    " _atom_site_calc_flag\n"
    " _atom_site_refinement_flags_posn\n"
    " _atom_site_refinement_flags_adp\n"
    " _atom_site_refinement_flags_occupancy\n"
    " _atom_site_disorder_assembly\n"
    " _atom_site_disorder_group\n"
    "O1 O 0.12345(12) 0.23456(13) 0.34567(14) 0.0234(3) Uani 1 1 d . . . . .\n"
    "O2 O -0.0512(2) 0.4123(2) 0.2811(1) 0.0301(4) Uani 1 1 d . . . . .\n"
    "H2 H -0.102(3) 0.455(3) 0.301(2) 0.045(8) Uiso 1 1 d . . . . .\n"
    "C1 C 0.0789(2) 0.3012(2) 0.2943(2) 0.0198(4) Uani 1 1 d . . . . .\n"
    "H1 H 0.3712 0.1201 0.4388 0.024 Uiso 1 1 calc R U . . .\n"
    "\n"
    "loop_\n"
    " _atom_site_aniso_label\n"
    " _atom_site_aniso_U_11\n"
    " _atom_site_aniso_U_22\n"
    " _atom_site_aniso_U_33\n"
    " _atom_site_aniso_U_23\n"
    " _atom_site_aniso_U_13\n"
    " _atom_site_aniso_U_12\n"
    "O1 0.0223(6) 0.0245(6) 0.0231(6) -0.0012(5) 0.0031(5) 0.0004(5)\n"
    "O2 0.0281(7) 0.0312(8) 0.0309(7) 0.0021(6) 0.0045(6) -0.0033(6)\n"
    "C1 0.0187(8) 0.0201(8) 0.0205(8) 0.0008(7) 0.0021(6) 0.0011(7)\n"
    "\n"
    "loop_\n"
    " _geom_bond_atom_site_label_1\n"
    " _geom_bond_atom_site_label_2\n"
    " _geom_bond_distance\n"
    " _geom_bond_site_symmetry_2\n"
    " _geom_bond_publ_flag\n"
    "O1 C1 1.2345(16) . ?\n"
    "O2 C1 1.3101(17) . ?\n"
    "O2 H2 0.86(3) . ?\n"
    "C1 H1 0.9500 . ?\n"
    "\n"
    "loop_\n"
    " _geom_angle_atom_site_label_1\n"
    " _geom_angle_atom_site_label_2\n"
    " _geom_angle_atom_site_label_3\n"
    " _geom_angle\n"
    " _geom_angle_site_symmetry_1\n"
    " _geom_angle_site_symmetry_3\n"
    " _geom_angle_publ_flag\n"
    "O1 C1 O2 123.45(12) . . ?\n"
    "C1 O2 H2 99.9(19) . . ?\n"
    "\n"
    "loop_\n"
    " _geom_hbond_atom_site_label_D\n"
    " _geom_hbond_atom_site_label_H\n"
    " _geom_hbond_atom_site_label_A\n"
    " _geom_hbond_distance_DH\n"
    " _geom_hbond_distance_HA\n"
    " _geom_hbond_distance_DA\n"
    " _geom_hbond_angle_DHA\n"
    " _geom_hbond_site_symmetry_A\n"
    "O2 H2 O1 0.86(3) 1.79(3) 2.6452(15) 171(3) 3_566\n"
    "\n"
    "_shelx_res_file\n"
    ";\n"
    "TITL job in P2(1)/c\n"
    "CELL 0.71073 7.2345 5.1234 15.4321 90 97.654 90\n"
    "HFIX 43 H1\n"
    "END\n"
    ";\n"
    "_shelx_res_checksum               12345\n";
// The lines starting with # are CIF comments; the data are the five items under data_import.
// Wavelength, radiation type and crystal colour repeat the values of the refinement CIF, so the
// two inputs agree on them. The doubled backslashes reach the file as single ones, the CIF way of
// writing Greek letters.
const char* const kImport =
    "#==============================================================================#\n"
    "# Date of diffraction experiment : 15/03/2024                                  #\n"
    "# Experimenter                   : J. Doe                                      #\n"
    "# TOLVA ID                       : 21-0042                                     #\n"
    "# Sample ID                      : S42                                         #\n"
    "# Software                       : APEX4                                       #\n"
    "#==============================================================================#\n"
    "\n"
    "data_import\n"
    "\n"
    "_diffrn_measurement_device_type          'D8 VENTURE Bruker AXS'\n"
    "_diffrn_measurement_method               '\\w and \\f scans'\n"
    "_diffrn_radiation_wavelength             0.71073\n"
    "_diffrn_radiation_type                   MoK\\a\n"
    "_exptl_crystal_colour                    colourless\n";

// The static initializer writes both files on the first call only; later calls in the same process
// just return the stored path.
const std::string& bench_folder() {
    static const std::string folder = [] {
        const std::filesystem::path path =
            std::filesystem::temp_directory_path() / "mirvante_create_archive_bench" / "s42";
        // An existing folder is no error here, and both files are opened with Replace, so a
        // repeated run starts from the same inputs.
        std::filesystem::create_directories(path);
        const std::string import = kImport;
        base::open_unit(61, (path / "import.cif").string(), base::OpenMode::Replace);
        // The text's own last newline is cut off, leaving write_line to end the final line.
        base::write_line(61, import.substr(0, import.size() - 1));
        base::close_unit(61);
        std::string text = kJobHead;
        // A reflection line takes 3 x 4 + 2 x 8 characters and a newline, 29 bytes, so 500,000 of
        // them need 14.5 million bytes. The 18 MiB reserved cover that and the head, and the
        // string does not reallocate while it grows.
        text.reserve(18u << 20);
        text += "\n";
        // A CIF text field opens and closes with a semicolon in the first column. The reflection
        // lines are right-aligned numbers, so none of them can end the field early.
        text += "_shelx_hkl_file\n;\n";
        for (int i = 0; i < kReflections; ++i) {
            // The indices stay within -20..20, -18..18 and -14..14, which fit four columns with a
            // blank to spare. For i = 100 they are 18 - 20 = -2, 2 - 18 = -16 and 13 - 14 = -1.
            // The triples recur after 41 x 37 x 29 = 43,993 lines, so the list holds many repeats.
            text += base::fmt_I(i % 41 - 20, 4) + base::fmt_I(i / 41 % 37 - 18, 4) + base::fmt_I(i % 29 - 14, 4);
            // Intensities run from 100 to 1096 and sigmas from 1 to 13, so neither overflows its
            // eight columns; i = 100 gives 200.00 and 10.00. The widths 4, 4, 4, 8, 8 are those of
            // a SHELX HKLF 4 list.
            text += base::fmt_F(100.0 + i % 997, 8, 2) + base::fmt_F(1.0 + i % 13, 8, 2) + "\n";
        }
        // The all-zero line is the usual end mark of a SHELX reflection list. The semicolon must
        // follow it on a line of its own, or the checksum item would be read as part of the text
        // field.
        text += "   0   0   0    0.00    0.00\n;\n_shelx_hkl_checksum 12345\n";
        // Unit 61 serves both files in turn, so the first has to be closed before this open.
        base::open_unit(61, (path / "job.cif").string(), base::OpenMode::Replace);
        base::write_line(61, text.substr(0, text.size() - 1));
        base::close_unit(61);
        return path.string();
    }();
    return folder;
}

void BM_CreateArchive(benchmark::State& state) {
    // Taken before the move, since the process-wide working directory has to be put back for
    // whatever benchmark runs next.
    const std::filesystem::path back = std::filesystem::current_path();
    // The inputs are generated here, ahead of the timing loop, so their cost stays out of the
    // result. The move itself lets the bare file names below resolve.
    std::filesystem::current_path(bench_folder());
    MIRVANTE_INIT();
    MIRVANTE_MODULE::CREATE_LOG_file = false;
    // Console text goes to a null stream, which keeps terminal speed out of the measurement.
    base::console::set_output(&bench_support::null_stream());
    using namespace GLOBAL_VARIABLES;
    for (auto _ : state) {
        // The settings are made again in every iteration, so each run starts from the same request
        // whatever the previous one left in these globals. The count must match the names filled
        // in below, which are numbered from 1.
        NB_INPUT_CIF_FILE = 2;
        INPUT_CIF_FILE(1) = "job.cif";
        INPUT_CIF_FILE(2) = "import.cif";
        ARG_CREATE_ARCHIVE = true;
        ARCHIVE_ON_SCREEN = true;
        ON_SCREEN = false;
        try {
            // The orderly stop arrives as an exception. Catching it here lets the loop go on to
            // the next iteration, and the cost of throwing it is part of the measured time. An
            // exception of another type is not caught and would end the benchmark.
            READ_CIF_AND_CREATE_ARCHIVE();
        } catch (const base::ProgramStop&) {
        }
    }
    // The relative name needs the bench folder to be current still, so the label is set before the
    // return below. The shift divides by 1,048,576 and rounds down: about 14.5 million bytes show
    // as 13.
    state.SetLabel(std::to_string(std::filesystem::file_size("job.cif") >> 20) + " MB read");
    base::console::set_output(nullptr);
    std::filesystem::current_path(back);
}
// Wall-clock time is used because the run reads and writes files, and waiting for the disk would
// not show in CPU time.
BENCHMARK(BM_CreateArchive)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
