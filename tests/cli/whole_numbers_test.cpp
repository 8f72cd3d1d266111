// Numbers the written files carry whole: a crystal size keeps the digits it was given, however
// small, in every CIF written from the input; a value too wide for its field (a protein-sized
// cell's volume, a B of 100 or more) is written whole, never as a field of asterisks.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tests/base/output_lines.h"
#include "tests/src/debug_line.h"
#include "tests/cli/cli_run.h"
#include "tests/cli/deposition_road.h"
#include "tests/support/cif_reader.h"
#include "tests/support/cif_syntax.h"

namespace {

// A P 1 structure of two atoms in the order and forms of a SHELXL refinement CIF, with the given
// crystal items in their place after the cell.
std::string refinement(const std::string& crystal) {
    return R"(data_small
_audit_creation_method            'SHELXL-2018/3'
_chemical_formula_sum             'C O'
_chemical_formula_weight          28.01
_space_group_crystal_system       'triclinic'
_space_group_IT_number            1
_space_group_name_H-M_alt         'P 1'
_space_group_name_Hall            ' P 1'
loop_
 _space_group_symop_operation_xyz
 'x, y, z'

_cell_length_a                    5.0000(5)
_cell_length_b                    6.0000(5)
_cell_length_c                    7.0000(5)
_cell_angle_alpha                 90
_cell_angle_beta                  90
_cell_angle_gamma                 90
_cell_volume                      210.00(3)
_cell_formula_units_Z             1
_cell_measurement_temperature     100(2)
)" + crystal + R"(
loop_
 _atom_site_label
 _atom_site_type_symbol
 _atom_site_fract_x
 _atom_site_fract_y
 _atom_site_fract_z
 _atom_site_U_iso_or_equiv
 _atom_site_adp_type
 _atom_site_occupancy
 _atom_site_site_symmetry_order
 _atom_site_calc_flag
 _atom_site_refinement_flags_posn
C1 C 0.1000(2) 0.2000(2) 0.3000(2) 0.020(1) Uiso 1 1 d .
O1 O 0.3000(2) 0.2000(2) 0.3000(2) 0.025(1) Uiso 1 1 d .
)";
}

void expect_read_back(const std::string& path, const std::map<std::string, std::string>& values) {
    SCOPED_TRACE(path);
    EXPECT_TRUE(IsValidCif(path));
    READ_WITH_INDEPENDENT_READER(reading, path);
    cif_reader::expect_values(reading, values);
}

}  // namespace

// Sub-micrometre crystals, ordinary in electron diffraction: each size is read back as given
// from the archive, its completion, the global CIF and the CIF of a session with CIF output on.
TEST(WholeNumbers, CrystalSizesKeepTheirDigitsInEveryWrittenCif) {
    const std::string sizes =
        "_exptl_crystal_size_max           0.0012\n"
        "_exptl_crystal_size_mid           0.0006\n"
        "_exptl_crystal_size_min           0.0004\n";
    const std::map<std::string, std::string> expected = {{"_exptl_crystal_size_max", R"(["0.0012"])"},
                                                         {"_exptl_crystal_size_mid", R"(["0.0006"])"},
                                                         {"_exptl_crystal_size_min", R"(["0.0004"])"}};
    test_support::RunFolderWithEmptySettings dir;
    dir.write("job.cif", refinement(sizes));
    const test_support::DepositionRun run = test_support::run_deposition_road(dir);
    EXPECT_EQ(run.archive.status, 0) << run.archive.out;
    EXPECT_EQ(run.completion.status, 0) << run.completion.out;
    EXPECT_EQ(run.global.status, 0) << run.global.out;
    for (const char* written : test_support::kDepositionFiles) {
        ASSERT_TRUE(dir.has(written)) << written << run.archive.out << run.completion.out << run.global.out;
        expect_read_back(dir.file(written), expected);
    }

    test_support::RunFolderWithEmptySettings session;
    session.write("job.cif", refinement(sizes));
    const test_support::RunResult r = session.run({}, "ACTA\nREAD_CIF job.cif\nEND\n");
    EXPECT_EQ(r.status, 0) << r.out;
    ASSERT_TRUE(session.has("mirvante.cif")) << r.out;
    expect_read_back(session.file("mirvante.cif"), expected);

    // A size given with three decimals or fewer keeps its three.
    test_support::RunFolderWithEmptySettings usual;
    usual.write("job.cif", refinement("_exptl_crystal_size_max 0.3\n_exptl_crystal_size_mid 0.25\n"
                                      "_exptl_crystal_size_min 0.125\n"));
    ASSERT_EQ(usual.run({"CREATE_ARCHIVE", "job"}, "y\n").status, 0);
    expect_read_back(usual.file("mirvante_archive.cif"), {{"_exptl_crystal_size_max", R"(["0.300"])"},
                                                          {"_exptl_crystal_size_mid", R"(["0.250"])"},
                                                          {"_exptl_crystal_size_min", R"(["0.125"])"}});
}

namespace {

// A 25 A cubic P 1 cell of one atom whose B is 123.45, as a database entry gives it: its volume
// overflows F10.5 and its B the F8.5 of a profile file and the F6.3 of a listing.
const std::string kLargeCell = R"(data_large
_chemical_formula_sum 'C'
_cell_length_a 25.0
_cell_length_b 25.0
_cell_length_c 25.0
_cell_angle_alpha 90.
_cell_angle_beta 90.
_cell_angle_gamma 90.
_cell_volume 15625.0
_cell_formula_units_Z 1
_symmetry_space_group_name_H-M 'P 1'
_symmetry_Int_Tables_number 1
loop_
_symmetry_equiv_pos_site_id
_symmetry_equiv_pos_as_xyz
1 'x, y, z'
loop_
_atom_site_label
_atom_site_type_symbol
_atom_site_symmetry_multiplicity
_atom_site_fract_x
_atom_site_fract_y
_atom_site_fract_z
_atom_site_B_iso_or_equiv
_atom_site_occupancy
C1 C 1 0.1 0.2 0.3 123.45 1.
)";

}  // namespace

// Every structure file written from the large cell holds its numbers whole: the volume of the
// CIF, the B of the profile, keyword and PDB files, the cell of every file.
TEST(WholeNumbers, NoFileWrittenFromALargeCellHoldsAFieldOfAsterisks) {
    struct Written {
        const char* file;
        std::vector<std::string> lines;  // lines of the file that hold the wide values, in order
    };
    const Written written[] = {
        {"large_out.cif", {"_cell_length_a                        25.00000", "_cell_volume                        15625.00000"}},
        {"large_.pcr", {"C1      C         0.10000  0.20000  0.30000 123.4500  1.00000   0   0   0    0"}},
        {"large_CIF.CFL", {"ATOM  C1    C       0.10000  0.20000  0.30000   123.4500     1.0000"}},
        {"large_cif_A.PDB", {"CRYST1   25.000   25.000   25.000  90.00  90.00  90.00 P 1           1",
                             "ATOM      1   C1         0       2.500   5.000   7.500 1.000123.45           C"}},
        {"large_CIF.INS", {}}, {"large_cif_A.XYZ", {}}, {"large_cif.CEL", {}}, {"large_cif.ACE", {}},
        {"large_CIF_tidy.dat", {}}, {"large_CIF.FST", {}},
    };
    test_support::RunFolderWithEmptySettings dir;
    dir.write("large.cif", kLargeCell);
    const test_support::RunResult r =
        dir.run({}, "READ_CIF large.cif\nCREATE_CIF large_out.cif\nCREATE_INS\nCREATE_PCR\nCREATE_CFL\nCREATE_PDB\n"
                    "CREATE_XYZ\nCREATE_CEL\nCREATE_ACE\nCREATE_TIDY\nCREATE_FST\nEND\n");
    EXPECT_EQ(r.status, 0) << r.out;
    for (const Written& w : written) {
        const std::string file = w.file;
        SCOPED_TRACE(file);
        ASSERT_TRUE(dir.has(file)) << r.out;
        const std::string text = dir.text(file);
        EXPECT_EQ(text.find("**"), std::string::npos) << text;
        EXPECT_TRUE(test_support::in_order(text, w.lines)) << text;
    }
    // The volume the CIF reader takes is the input's.
    READ_WITH_INDEPENDENT_READER(reading, dir.file("large_out.cif"));
    const auto volume = reading.values.find("_cell_volume");
    ASSERT_NE(volume, reading.values.end()) << reading.out;
    ASSERT_EQ(volume->second.rfind("[\"", 0), 0u) << volume->second;
    EXPECT_DOUBLE_EQ(std::stod(volume->second.substr(2)), 15625.0) << volume->second;
}

// The READ_PDB listing shows a B of 100 or more, in its echo of the ATOM record and in its
// table of the atoms read.
TEST(WholeNumbers, ThePdbListingShowsALargeB) {
    test_support::RunFolderWithEmptySettings dir;
    dir.write("large.pdb",
              "CRYST1   25.000   25.000   25.000  90.00  90.00  90.00 P 1           1\n"
              "ATOM      1  C1  LIG A   1       2.500   5.000   7.500  1.00123.45           C\n"
              "ATOM      2  O1  LIG A   1       3.500   5.000   7.500  1.00 99.99           O\n"
              "END\n");
    const test_support::RunResult r = dir.run({}, "READ_PDB large.pdb\nEND\n");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_TRUE(test_support::in_order(r.out, {"       > ATOM:  C1    C       2.50000  5.00000  7.50000   1.0000 123.45",
                                               "       > ATOM:  O1    O       3.50000  5.00000  7.50000   1.0000 99.990",
                                               "       > ATOM:  C1    C      0.10000 0.20000 0.30000  1.0000 123.45",
                                               "       > ATOM:  O1    O      0.14000 0.20000 0.30000  1.0000 99.990"}))
        << r.out;
}

namespace {

// A reflection file of the SHELX layout whose intensities are too wide for F8.2 once written:
// 123456.7 fills the eight columns as given, -12345.6 too, 1.23E7 comes with its exponent.
const char* const kLargeIntensities =
    "   1   0   0123456.7    45.6   1\n"
    "   0   1   0-12345.6   123.4   1\n"
    "   0   0   1   10.00    1.00   1\n"
    "   2   0   0  1.23E7    45.6   1\n"
    "   0   0   0    0.00    0.00   0\n";

// Half a unit of the last digit a field writes: the difference it may show from the value.
double half_last_digit(const std::string& field) {
    const std::size_t e = field.find_first_of("Ee");
    const std::string mantissa = field.substr(0, e);
    const std::size_t point = mantissa.find('.');
    const int decimals = point == std::string::npos ? 0 : static_cast<int>(mantissa.size() - point - 1);
    const int exponent = e == std::string::npos ? 0 : std::stoi(field.substr(e + 1));
    return 0.5 * std::pow(10.0, exponent - decimals);
}

// Every reflection line of a written file (h, k, l in 3I4, then F2 and sigma in two fields of
// `width`) gives back the F2 and sigma of its reflection, to the digits written.
void expect_intensities_read_back(const std::string& name, const std::string& text, int width,
                                  const std::map<std::string, std::pair<double, double>>& given) {
    SCOPED_TRACE(name);
    EXPECT_EQ(text.find("**"), std::string::npos) << text;
    int lines = 0;
    for (const std::string& l : test_support::lines_of(text)) {
        const std::string hkl = l.substr(0, 12);
        if (hkl == "   0   0   0") continue;
        const auto value = given.find(hkl);
        ASSERT_NE(value, given.end()) << l;
        ASSERT_GE(l.size(), static_cast<std::size_t>(12 + 2 * width)) << l;
        const std::string f2 = l.substr(12, static_cast<std::size_t>(width));
        const std::string sig = l.substr(static_cast<std::size_t>(12 + width), static_cast<std::size_t>(width));
        EXPECT_NEAR(std::stod(f2), value->second.first, half_last_digit(f2)) << l;
        EXPECT_NEAR(std::stod(sig), value->second.second, half_last_digit(sig)) << l;
        ++lines;
    }
    EXPECT_GT(lines, 0) << text;
}

}  // namespace

// Every reflection file written from intensities too wide for their F8.2 columns (the sorted,
// shell, merged, transformed, positive, negative and rewritten files) holds them in the widest
// form the columns take, never a field of asterisks, and a file written is read and written
// again to the same lines.
TEST(WholeNumbers, NoReflectionFileWrittenFromLargeIntensitiesHoldsAFieldOfAsterisks) {
    const std::map<std::string, std::pair<double, double>> given = {{"   1   0   0", {123456.7, 45.6}},
                                                                    {"   0   1   0", {-12345.6, 123.4}},
                                                                    {"   0   0   1", {10.0, 1.0}},
                                                                    {"   2   0   0", {1.23e7, 45.6}}};
    test_support::RunFolderWithEmptySettings dir;
    dir.write("data.hkl", kLargeIntensities);
    dir.write("free.hkl", "1 0 0 123456.7 45.6\n0 1 0 -12345.6 123.4\n0 0 1 10 1\n2 0 0 1.23E7 45.6\n");
    dir.write("mult.hkl", "   1   0   0123456.7   45.50\n   0   0   1   10.00    1.00\n");
    const test_support::RunResult r =
        dir.run({}, "CELL 5 6 7 90 90 90\nWAVE 0.71073\nFILE data.hkl\nSORT int\n0 0\nSHELL int -20000 20000000\n"
                    "HKL_POS WRITE\nHKL_NEG WRITE\nSPGR P 1\nMERGE\nMAT 1 0 0 0 1 0 0 0 1\n0 0\n"
                    "FILE free.hkl FREE\nFILE mult.hkl MULT=1000\nEND\n");
    EXPECT_EQ(r.status, 0) << r.out;
    for (const char* file : {"data_sort_i.hkl", "data_shell_i.hkl", "data_POS.hkl", "data_NEG.hkl", "data_merge.hkl",
                             "data_trans.HKL", "free_SX.hkl"}) {
        ASSERT_TRUE(dir.has(file)) << file << r.out;
        expect_intensities_read_back(file, dir.text(file), 8, given);
    }
    // A scaled copy holds the intensities multiplied and truncated, a count too wide for its
    // columns with its exponent.
    ASSERT_TRUE(dir.has("mult_SX.hkl")) << r.out;
    expect_intensities_read_back("mult_SX.hkl", dir.text("mult_SX.hkl"), 8,
                                 {{"   1   0   0", {123456704.0, 45500.0}}, {"   0   0   1", {10000.0, 1000.0}}});

    // The sorted file read and sorted again gives its own lines back.
    const test_support::RunResult again = dir.run({}, "CELL 5 6 7 90 90 90\nWAVE 0.71073\nFILE data_sort_i.hkl\nSORT int\n0 0\nEND\n");
    EXPECT_EQ(again.status, 0) << again.out;
    ASSERT_TRUE(dir.has("data_sort_i_sort_i.hkl")) << again.out;
    EXPECT_EQ(dir.text("data_sort_i_sort_i.hkl"), dir.text("data_sort_i.hkl"));
}

// A settings value too wide for its field (a pattern normalisation of 10000) is written whole
// in the listing of the settings read and in the file SAVE_SETTINGS writes, which the next run
// reads back to the same value.
TEST(WholeNumbers, ASettingTooWideForItsFieldIsSavedAndReadBackWhole) {
    test_support::RunFolder dir;
    dir.write("mirvante.ini", "[USER]\nname = x\n\n[PATTERN SIMULATION]\npdp_norma = 10000\n");
    const std::string dumped = test_support::debug_line("pdp_norma", "10000.00000   !");
    test_support::RunResult r = dir.run({"debug"}, "SAVE_SETTINGS\nEND\n");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(dir.text("mirvante_debug.txt").find(dumped), std::string::npos) << dir.text("mirvante_debug.txt");
    const std::string saved = dir.text("mirvante.ini");
    EXPECT_NE(saved.find("pdp_norma              = 10000.00000"), std::string::npos) << saved;
    EXPECT_EQ(saved.find("= *"), std::string::npos) << saved;
    r = dir.run({"debug"}, "END\n");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(dir.text("mirvante_debug.txt").find(dumped), std::string::npos) << dir.text("mirvante_debug.txt");
}

// The cell content of a protein-sized SHELX result, counts of 10000 and more, keeps its
// counts in the instruction file of the new setting, and that file read and transformed again
// gives the same UNIT card.
TEST(WholeNumbers, LargeUnitCountsKeepTheirValuesInTheTransformedInstructionFile) {
    std::string job = test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/shelx/job.res");
    job.replace(job.find("UNIT 24 16 4 8\n"), std::string("UNIT 24 16 4 8\n").size(), "UNIT 16000 24000 4400 48\n");
    test_support::RunFolderWithEmptySettings dir;
    dir.write("job.res", job);
    const std::string unit = "\nUNIT 16000 24000 4400 48\n";
    test_support::RunResult r = dir.run({}, "READ_INS job.res\nMAT 1 0 0 0 1 0 0 0 1\nEND\n");
    EXPECT_EQ(r.status, 0) << r.out;
    ASSERT_TRUE(dir.has("job_trans.ins")) << r.out;
    EXPECT_NE(dir.text("job_trans.ins").find(unit), std::string::npos) << dir.text("job_trans.ins");
    EXPECT_EQ(dir.text("job_trans.ins").find("**"), std::string::npos) << dir.text("job_trans.ins");
    r = dir.run({}, "READ_INS job_trans.ins\nMAT 1 0 0 0 1 0 0 0 1\nEND\n");
    ASSERT_TRUE(dir.has("job_trans_trans.ins")) << r.out;
    EXPECT_NE(dir.text("job_trans_trans.ins").find(unit), std::string::npos) << dir.text("job_trans_trans.ins");
}

// The plot of a reflection file read, whose intensities the plotting program reads between
// blanks, holds an intensity of 2.5e9 whole, in its data line and in the reflection's comment.
TEST(WholeNumbers, ThePlotOfALargeIntensityHoldsItWhole) {
    test_support::RunFolderWithEmptySettings dir;
    dir.write("data.hkl", "   1   0   0 2.5E+09    45.6   1\n   0   0   1   10.00    1.00   1\n   0   0   0    0.00    0.00   0\n");
    const test_support::RunResult r = dir.run({}, "CELL 5 6 7 90 90 90\nWAVE 0.71073\nFILE data.hkl PLOT\nEND\n");
    EXPECT_EQ(r.status, 0) << r.out;
    const std::string plot = "F2_versus_sintheta_lambda.pgf";
    ASSERT_TRUE(dir.has(plot)) << r.out;
    const std::string text = dir.text(plot);
    EXPECT_EQ(text.find("**"), std::string::npos) << text;
    EXPECT_TRUE(test_support::in_order(text, {"#   YMIN YMAX     :         10.00000 2500000000.00000",
                                              "  0.100000 2500000000.00000     (   1   0   0)   F2= 2500000000.0000      "}))
        << text;
}

// Translations in a row take an atom far outside the cell: its coordinates are written whole,
// apart from the numbers beside them, into the CIF (read as the model by an independent reader
// and by this program's), the instruction file and the keyword file, and so is an occupancy
// typed at the bound ATOM takes (beyond it, ATOM refuses the line).
TEST(WholeNumbers, AtomsTranslatedFarFromTheCellAreWrittenWhole) {
    test_support::RunFolderWithEmptySettings dir;
    std::string script = "CELL 5 6 7 90 90 90\nSPGR P 1\nATOM C1 C -9 0.2 0.3\nATOM O1 O 0.1 0.2 0.3 0.5 4.99\n";
    for (int i = 0; i < 10; ++i) script += "MOVE -9.99 -9.99 -9.99\n";
    const test_support::RunResult r = dir.run({}, script + "CREATE_CIF\nCREATE_INS\nCREATE_CFL\nEND\n");
    EXPECT_EQ(r.status, 0) << r.out;
    for (const char* name : {"mirvante_.cif", "mirvante.ins", "mirvante_.CFL"}) {
        ASSERT_TRUE(dir.has(name)) << name << "\n" << r.out;
        EXPECT_EQ(dir.text(name).find("**"), std::string::npos) << name << "\n" << dir.text(name);
    }
    EXPECT_NE(dir.text("mirvante_.cif").find("\nC1   C    -108.89999 -99.69999 -99.59999 "), std::string::npos)
        << dir.text("mirvante_.cif");
    EXPECT_NE(dir.text("mirvante.ins").find("\nC1    1 -108.899986  -99.699989  -99.599991   11.000000"),
              std::string::npos)
        << dir.text("mirvante.ins");
    EXPECT_NE(dir.text("mirvante_.CFL").find("C      -108.89999 -99.69999 -99.59999 "), std::string::npos)
        << dir.text("mirvante_.CFL");
    READ_WITH_INDEPENDENT_READER(reading, dir.file("mirvante_.cif"));
    EXPECT_EQ(cif_reader::texts(reading, "_atom_site_fract_x"), (std::vector<std::string>{"-108.89999", "-99.79999"}));
    EXPECT_EQ(cif_reader::texts(reading, "_atom_site_occupancy"),
              (std::vector<std::string>{"1.00000", "4.99000"}));
    const test_support::RunResult back = dir.run({}, "READ_CIF mirvante_.cif\nLST_ATOMS\nEND\n");
    EXPECT_EQ(back.status, 0) << back.out;
    EXPECT_NE(back.out.find("-108.89999"), std::string::npos) << back.out;
}

// A cell larger than the CELL card's fields, whatever road it came by (a supercell of a 300 A
// cell, a UB matrix, a CIF), is written whole on the instruction file's CELL card, and that
// file read again gives the cell.
TEST(WholeNumbers, ACellBeyondTheCardFieldsIsWrittenWholeOnTheInstructionFile) {
    test_support::RunFolderWithEmptySettings dir;
    const std::string nacl = test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/real/cif/NaCl.cif");
    dir.write("NaCl.cif", nacl);
    dir.write("big.cif", test_support::changed_text(nacl, "_cell_length_a  5.6393(7)", "_cell_length_a  1234.567(7)"));
    const test_support::RunResult r =
        dir.run({}, "CELL 300 300 300 90 90 90\nSPGR P 1\nATOM C1 C 0.1 0.2 0.3\nSUPERCELL 4 1 1 INS\n"
                    "READ_CIF NaCl.cif\nUB_MAT 0.0005 0 0 0 0.0005 0 0 0 0.0005\nCREATE_INS\n"
                    "READ_CIF big.cif\nCREATE_INS\nEND\n");
    EXPECT_EQ(r.status, 0) << r.out;
    const std::pair<const char*, const char*> cards[] = {
        {"supercell.ins", "\nCELL  0.71073 1200.0000 300.0000 300.0000   90.000   90.000   90.000\n"},
        {"NaCl_CIF.INS", "\nCELL  0.71073 1999.9999 1999.9999 1999.9999   90.000   90.000   90.000\n"},
        {"big_CIF.INS", "\nCELL  0.71073 1234.5670   5.6393   5.6393   90.000   90.000   90.000\n"},
    };
    for (const auto& [name, card] : cards) {
        ASSERT_TRUE(dir.has(name)) << name << "\n" << r.out;
        EXPECT_NE(dir.text(name).find(card), std::string::npos) << name << "\n" << dir.text(name);
        EXPECT_EQ(dir.text(name).find("**"), std::string::npos) << name << "\n" << dir.text(name);
    }
    const test_support::RunResult back = dir.run({}, "READ_INS supercell.ins\nWRITE_CELL\nEND\n");
    EXPECT_EQ(back.status, 0) << back.out;
    EXPECT_NE(back.out.find(".     a =   1200.00000 A"), std::string::npos) << back.out;
}
