// What FILE import.cif leaves in the model: the experiment of the CIF replaces the one given
// before, and the identification of one file never shows for the next.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "src/interactive.h"
#include "src/mirvante_mod.h"
#include "src/read_CFL.h"
#include "tests/base/output_lines.h"
#include "tests/src/app_fixture.h"

using namespace GLOBAL_VARIABLES;

namespace {

// The temporary stream closes at the end of the statement, so the text is on disk before the next
// line reads it. A file of the same name is overwritten.
void write(const std::string& name, const std::string& text) { std::ofstream(name) << text; }

// The tests below cut and extend this text by searching for exact lines. Changing a line they look
// for makes find return npos, and erase, insert or replace then throws.
const char* const kImportCif =
    "# TOLVA ID : ABC123 #\n"
    "# Sample ID : S42 #\n"
    "# Number of corrected reflections : 3 #\n"
    "data_import\n"
    "_chemical_name_common 'Cu complex 2'\n"
    "_diffrn_radiation_wavelength 0.71073\n"
    "_cell_length_a 5.6400(2)\n"
    "_cell_length_b 5.6400(2)\n"
    "_cell_length_c 5.6400(2)\n"
    "_cell_angle_alpha 90\n"
    "_cell_angle_beta 90\n"
    "_cell_angle_gamma 90\n"
    "_symmetry_cell_setting cubic\n"
    "_symmetry_space_group_name_H-M 'F m -3 m'\n"
    "loop_\n"
    "_refln_index_h\n"
    "_refln_index_k\n"
    "_refln_index_l\n"
    "_refln_F_squared_meas\n"
    "_refln_F_squared_sigma\n"
    "_refln_scale_group_code\n"
    "   1    1    1   123.45     1.25    1\n"
    "   2    0    0    50.25     2.25    1\n"
    "   2    2    0   987.65    10.25    2\n";

class CifReflectionsStateTest : public test_support::AppTest {
protected:
    // The base fixture comes first. The working storage is then emptied so that no keyword or
    // value of an earlier test counts as given here.
    void SetUp() override {
        AppTest::SetUp();
        READ_CFL::reset_working_storage();
        KEYBOARD_SESSION = true;
    }
    // The flag is global, so it is lowered again before the base fixture cleans up.
    void TearDown() override {
        KEYBOARD_SESSION = false;
        AppTest::TearDown();
    }
    // Each command in lines must end with its own newline, because END is appended directly and
    // has to stand alone to close the input. A command that ends the program fails the test.
    void run(const std::string& lines) {
        type(lines + "END\n");
        EXPECT_FALSE(test_support::ends_program([] { INTERACTIVE_MODE("keyboard"); }));
    }
};

TEST_F(CifReflectionsStateTest, TheExperimentOfTheCifIsTheModel) {
    write("import.cif", kImportCif);
    // CELL and WAVE come before FILE and differ from the CIF in every value compared below, so a
    // value that was not replaced shows at once.
    run("CELL 10 11 12 90 90 90\nWAVE 1.5406\nFILE import.cif\n");
    EXPECT_TRUE(OK);
    EXPECT_EQ(HKL_MODULE::N_REF, 3);
    EXPECT_FLOAT_EQ(WAVELENGTH, 0.71073f);
    // The CIF names no target: Mo follows from the wavelength 0.71073, where the 1.5406 typed
    // before would mean Cu.
    EXPECT_EQ(EXPERIMENT.X_RAY_TARGET, "Mo");
    EXPECT_FLOAT_EQ(UNIT_CELL.PARAM[0], 5.64f);
    // The digit in brackets counts in the last decimal given: 5.6400(2) is 5.64 with an esd of
    // 0.0002.
    EXPECT_FLOAT_EQ(UNIT_CELL.PARAM_ESD[0], 0.0002f);
    EXPECT_EQ(CRYSTAL_SYSTEM, "CUB");
    EXPECT_EQ(UNIT_CELL.HM_SYMBOL, "F m -3 m");
    EXPECT_EQ(UNIT_CELL.LATTICE, "F");
    // The job name is the common name 'Cu complex 2' without its blanks, not the Sample ID S42 of
    // the header.
    EXPECT_EQ(SAMPLE_JOB, "Cucomplex2");
    EXPECT_TRUE(KEYWORD_CELL);
    EXPECT_TRUE(KEYWORD_WAVE);
    EXPECT_TRUE(KEYWORD_SPGR);
    EXPECT_FALSE(COS_DIR_PRESENT);
    EXPECT_EQ(HKL_OUT_FILE, "import.hkl");
}

TEST_F(CifReflectionsStateTest, NoWavelengthAndNoLoop) {
    std::string text = kImportCif;
    // The length includes the value and the newline, so the whole line goes and no blank line
    // stays behind.
    text.erase(text.find("_diffrn_radiation_wavelength"), std::string("_diffrn_radiation_wavelength 0.71073\n").size());
    write("import.cif", text);
    run("FILE import.cif\n");
    EXPECT_FALSE(KEYWORD_WAVE);
    EXPECT_EQ(HKL_MODULE::N_REF, 3);
    EXPECT_TRUE(OK);
    // Without its loop the CIF is refused before anything of it is taken: the cell and the
    // wavelength given stay, and no copy is written.
    std::filesystem::remove("import.hkl");
    text.erase(text.find("_refln_F_squared_sigma"), std::string("_refln_F_squared_sigma\n").size());
    write("noloop.cif", text);
    // The output of the first run is dropped here, so the message looked for below can only come
    // from the second.
    console();
    run("CELL 10 11 12 90 90 90\nWAVE 0.8\nFILE noloop.cif\n");
    EXPECT_TRUE(test_support::holds(console(), "No reflection loop (_refln_F_squared_sigma and its rows) in noloop.cif"));
    // The refused file does not take over: the name is still that of the first run.
    EXPECT_EQ(HKL_FILE, "import.cif");
    EXPECT_FLOAT_EQ(WAVELENGTH, 0.8f);
    EXPECT_FLOAT_EQ(UNIT_CELL.PARAM[0], 10.0f);
    // The copy of the first run was removed above, so a file found here would have been written by
    // the refused read.
    EXPECT_FALSE(std::filesystem::exists("import.hkl"));
}

TEST_F(CifReflectionsStateTest, TheExperimentItemsOfTheCifAreTakenToo) {
    std::string text = kImportCif;
    const std::string hm = "_symmetry_space_group_name_H-M 'F m -3 m'\n";
    // The items go in directly after the space group, ahead of loop_, so they do not break up the
    // reflection loop.
    text.insert(text.find(hm) + hm.size(),
                "_chemical_formula_sum 'Na Cl'\n_cell_measurement_temperature 100(2)\n"
                "_cell_measurement_reflns_used 2345 # reflections\n_cell_measurement_theta_min 3.52\n"
                "_cell_measurement_theta_max 27.48\n_diffrn_radiation_probe x-ray\n"
                "_diffrn_radiation_monochromator graphite\n_diffrn_radiation_source 'fine-focus sealed tube'\n"
                "_exptl_crystal_description cube\n_exptl_crystal_colour colourless\n"
                "_exptl_crystal_size_max 0.30\n_exptl_crystal_size_mid 0.20\n_exptl_crystal_size_min 0.10\n"
                // A matrix of the cubic 5.64 cell, rounded to four decimals (numpy: it gives
                // 5.64028 5.63898 5.63879 89.986 90.0004 90.0042).
                "_diffrn_orient_matrix_UB_11 0.1358\n_diffrn_orient_matrix_UB_12 -0.1140\n"
                "_diffrn_orient_matrix_UB_13 0.0000\n_diffrn_orient_matrix_UB_21 0.1101\n"
                "_diffrn_orient_matrix_UB_22 0.1312\n_diffrn_orient_matrix_UB_23 0.0459\n"
                "_diffrn_orient_matrix_UB_31 -0.0295\n_diffrn_orient_matrix_UB_32 -0.0352\n"
                "_diffrn_orient_matrix_UB_33 0.1713\n");
    write("import_items.cif", text);
    run("FILE import_items.cif\n");
    EXPECT_TRUE(OK);
    EXPECT_EQ(HKL_MODULE::N_REF, 3);
    EXPECT_FLOAT_EQ(WAVELENGTH, 0.71073f);
    // The matrix alone would give 5.64028. The cell of the CIF and its esd must stay as they were
    // read.
    EXPECT_FLOAT_EQ(UNIT_CELL.PARAM[0], 5.64f);
    EXPECT_FLOAT_EQ(UNIT_CELL.PARAM_ESD[0], 0.0002f);
    EXPECT_TRUE(KEYWORD_CELL_ESD);
    EXPECT_EQ(CIF_PARAMETER.cell_length_a, "5.6400(2)");
    // Elements 12 and 21 differ in sign and size, so a matrix read with rows and columns exchanged
    // fails here.
    EXPECT_FLOAT_EQ(UB_MATRIX(1, 2), -0.1140f);
    EXPECT_FLOAT_EQ(UB_MATRIX(2, 1), 0.1101f);
    EXPECT_FLOAT_EQ(UB_MATRIX(3, 3), 0.1713f);
    EXPECT_TRUE(UB_MATRIX_KNOWN);
    EXPECT_EQ(CRYSTAL_SYSTEM, "CUB");
    EXPECT_EQ(UNIT_CELL.SYSTEM_NAME, "Cubic");
    EXPECT_EQ(UNIT_CELL.HM_SYMBOL, "F m -3 m");
    EXPECT_EQ(MOLECULE.FORMULA, "Na Cl");
    // The measurement items are kept as text: 100(2) keeps its bracket, while 2345 loses the
    // remark that follows it on its line.
    EXPECT_EQ(CIF_CELL_MEASUREMENT.temperature, "100(2)");
    EXPECT_EQ(CIF_CELL_MEASUREMENT.reflns_used, "2345");
    EXPECT_EQ(CIF_CELL_MEASUREMENT.theta_min, "3.52");
    EXPECT_EQ(CIF_CELL_MEASUREMENT.theta_max, "27.48");
    EXPECT_EQ(CRYSTAL.CRYSTAL_DESCRIPTION, "cube");
    EXPECT_EQ(CRYSTAL.CRYSTAL_COLOUR, "colourless");
    EXPECT_FLOAT_EQ(CRYSTAL.SIZE_MIN, 0.10f);
    EXPECT_FLOAT_EQ(CRYSTAL.SIZE_MID, 0.20f);
    EXPECT_FLOAT_EQ(CRYSTAL.SIZE_MAXIMUM, 0.30f);
    EXPECT_TRUE(KEYWORD_SIZE);
    EXPECT_FALSE(HKL_COSINES);
}

TEST_F(CifReflectionsStateTest, TwinnedDataEndAsAGoodRead) {
    std::string text = kImportCif;
    // In HKLF 5 data a negative code ties a line to the next one, and a positive code closes the
    // group. The four rows make two groups: -1 with 1, and -3 with 3.
    text.replace(text.find("   1    1    1"), std::string::npos,
                 "   1    1    1   123.45     1.25   -1\n   2    0    0    50.25     2.25    1\n"
                 "   2    2    0   987.65    10.25   -3\n   3    1    1    10.00     1.00    3\n");
    write("twin.cif", text);
    run("FILE twin.cif\n");
    // The HKLF 5 reader finds the terminator of the copy: the read stands.
    EXPECT_TRUE(OK);
    EXPECT_EQ(HKL_FILE, "import.hkl");
    // N_REF counts the lines, not the two groups they form.
    EXPECT_EQ(HKL_MODULE::N_REF, 4);
}

}  // namespace
