// The tidying input and the P4P file on states set up directly: their lines, names, echo,
// the SOURCE line of every anode, the orientation matrix, the editor step and the staff-list
// extra.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/Text.h"
#include "base/Units.h"
#include "src/create_CFL.h"
#include "src/create_CFL/pcr_tidy_p4p.h"
#include "src/mirvante_mod.h"
#include "tests/base/output_lines.h"
#include "tests/src/app_fixture.h"
#include "zanf/SpaceGroup_Tools.h"

using namespace GLOBAL_VARIABLES;
using namespace CREATE_CFL_MODULE;
using test_support::framed;
using test_support::info;
using test_support::lines_of;

namespace {

// Gives each test a one-atom model in the program's globals. CREATE_TIDY_FILE takes only two
// strings, so the tests steer the rest of the output by changing that global state.
class TidyTest : public test_support::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        UNIT_CELL.PARAM = {5.6f, 7.2f, 9.1f, 90.0f, 101.5f, 90.0f};
        KEYWORD_CELL = true;
        SpaceGroup_Tools::Set_SpaceGroup("P -1", SPG);
        // The count goes back to zero first because atom() appends after it; this puts C1 in slot
        // 1.
        NB_ATOM = 0;
        atom("C1", {0.1f, 0.2f, 0.3f}, 1.0f);
    }
    // Raises NB_ATOM before using it, as the atom arrays are filled from index 1. After SetUp, a
    // test's own first atom is therefore number 2.
    static void atom(const std::string& label, std::array<float, 3> xyz, float occ) {
        const int i = ++NB_ATOM;
        ATOM_LABEL(i) = label;
        ATOM_COORD(i) = xyz;
        ATOM_OCC(i) = occ;
    }
};

TEST_F(TidyTest, LinesOfTheExampleModel) {
    CREATE_TIDY_FILE("", "");
    // Columns matter here: the group has one leading blank, cell values take ten columns with four
    // decimals, and an atom is a four-column label followed by ten-column values with five
    // decimals.
    EXPECT_EQ(lines_of(test_support::read_file("mirvante_tidy.dat")),
              (std::vector<std::string>{" P -1", "    5.6000    7.2000    9.1000   90.0000  101.5000   90.0000", "",
                                        "C1     0.10000   0.20000   0.30000   1.00000", "END"}));
    EXPECT_EQ(console(), framed("   >> mirvante_tidy.dat file has been created."));
    EXPECT_EQ(FILENAME_OUT.TIDY, "mirvante_tidy.dat");
}

TEST_F(TidyTest, NamesFromTheStructureFile) {
    std::filesystem::create_directory("in.d");
    // The name is cut at the first dot after the last slash, then the second argument is added:
    // my.struct.res gives my, while the dots in ./ and in.d/ do not count. A file name without a
    // dot falls back to the default name, in the current folder.
    const std::vector<std::vector<std::string>> cases = {{"abc.cif", "CIF", "abc_CIF_tidy.dat"},
                                                         {"my.struct.res", "INS", "my_INS_tidy.dat"},
                                                         {"./x.cif", "CIF", "./x_CIF_tidy.dat"},
                                                         {"in.d/s.pcr", "PCR", "in.d/s_PCR_tidy.dat"},
                                                         {"in.d/noext", "PCR", "mirvante_tidy.dat"}};
    for (const auto& c : cases) {
        CREATE_TIDY_FILE(c[0], c[1]);
        EXPECT_TRUE(std::filesystem::exists(c[2])) << c[0];
        EXPECT_EQ(FILENAME_OUT.TIDY, c[2]);
    }
}

TEST_F(TidyTest, CoordinatesInTheCellLabelsAndGroup) {
    SpaceGroup_Tools::Set_SpaceGroup("P 21/c", SPG);
    // Covers the label cut to four characters and the shift into the cell: -0.25 becomes 0.75 and
    // 1.25 becomes 0.25, but exactly 1.0 stays 1.0 instead of turning into 0.
    atom("Fe12a", {-0.25f, 1.25f, 1.0f}, 0.5f);
    atom("O1", {-1.5f, 0.0f, 2.5f}, 1.0f);
    CREATE_TIDY_FILE("", "");
    const std::vector<std::string> f = lines_of(test_support::read_file("mirvante_tidy.dat"));
    // Group, cell, blank line, three atoms and END make seven, so the atoms sit at indices 3 to 5.
    ASSERT_EQ(f.size(), 7u);
    EXPECT_EQ(f[0], " P 21/C");
    EXPECT_EQ(f[4], "Fe12   0.75000   0.25000   1.00000   0.50000");
    // Whole cells: -1.5 is 0.5 and 2.5 is 0.5.
    EXPECT_EQ(f[5], "O1     0.50000   0.00000   0.50000   1.00000");
    // The model keeps its coordinates.
    EXPECT_EQ(ATOM_COORD(3), (std::array<float, 3>{-1.5f, 0.0f, 2.5f}));
}

TEST_F(TidyTest, EmptyModelAndEcho) {
    // A default record has no symbol, and the group line is then wholly empty, without its usual
    // leading blank. The line is still written, so the cell stays on the second line.
    SPG = SpaceGroup_Tools::SpaceGroup_Record{};
    NB_ATOM = 0;
    ECHO_CREATED_FILE = true;
    CREATE_TIDY_FILE("", "");
    const std::vector<std::string> f = lines_of(test_support::read_file("mirvante_tidy.dat"));
    EXPECT_EQ(f, (std::vector<std::string>{"", "    5.6000    7.2000    9.1000   90.0000  101.5000   90.0000", "", "END"}));
    // The echo repeats the file line by line between two dotted rules of nine and eight dots; the
    // framed message comes before the closing rule.
    EXPECT_EQ(console(), info(".........") + info("") + info(f[1]) + info("") + info("END") +
                             framed("   >> mirvante_tidy.dat file has been created.") + info("........"));
}

// Sets a full cell but no known tube settings. Tests add an anode, a matrix or a date to see which
// lines join the basic six.
class P4pTest : public test_support::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        HKL_FILE = "data.hkl";
        UNIT_CELL.PARAM = {5.6f, 7.2f, 9.1f, 90.0f, 101.5f, 90.0f};
        KEYWORD_CELL = true;
        UNIT_CELL.PARAM_ESD = {0.0002f, 0.0003f, 0.0004f, 0.0f, 0.01f, 0.0f};
        UNIT_CELL.VOLUME = 359.546f;
        UNIT_CELL.VOLUME_ESD = 0.082f;
        UNIT_CELL.SYSTEM_NAME = "monoclinic";
        CIF_PARAMETER_DEVICE.diffrn_source_voltage = "?";
        CIF_PARAMETER_DEVICE.diffrn_source_current = "?";
    }
    // Runs the writer on every call, so each call rewrites the file and adds console text. The
    // name only says which file to read back; the program picks its own from the job and HKL_FILE.
    std::vector<std::string> p4p(const std::string& name = "job_data.P4P") {
        CREATE_P4P_FILE();
        return lines_of(test_support::read_file(name));
    }
};

TEST_F(P4pTest, LinesOfTheCellWithoutSourceOrMatrix) {
    // These six lines are the base for the counts in the later tests. Optional lines go in before
    // BRAVAIS, from index 5 on.
    EXPECT_EQ(p4p(), (std::vector<std::string>{
                         "FILEID job", "TITLE  Integration of job", "CHEM   ?",
                         "CELL       5.6000    7.2000    9.1000   90.0000  101.5000   90.0000    359.546",
                         "CELLSD     0.0002    0.0003    0.0004    0.0000    0.0100    0.0000      0.082",
                         "BRAVAIS monoclinic     P"}));
    EXPECT_EQ(console(), info("") + info("    ==> job_data.P4P file has been created."));
    EXPECT_EQ(FILENAME_OUT.P4P, "job_data.P4P");
}

TEST_F(P4pTest, SourceLineOfEachAnode) {
    struct Case {
        const char* target;
        const char* mean;
    };
    const Case cases[] = {{"Ag", "0.56088"}, {"Mo", "0.71075"}, {"Cu", "1.54183"}, {"Ni", "1.65936"},
                          {"Co", "1.79053"}, {"Fe", "1.93768"}, {"Cr", "2.29135"}};
    for (const Case& c : cases) {
        EXPERIMENT.X_RAY_TARGET = c.target;
        const std::vector<std::string> f = p4p();
        ASSERT_EQ(f.size(), 7u) << c.target;
        // The first 21 characters are the keyword and its blank (7), the symbol (2), five blanks
        // and the mean wavelength (7); the columns after that are checked for Mo only.
        EXPECT_EQ(f[5].substr(0, 21), "SOURCE " + base::to_upper(c.target) + "     " + c.mean) << c.target;
    }
    EXPERIMENT.X_RAY_TARGET = "Mo";
    // The first wavelength is the mean of the next two weighted 2 to 1: (2 x 0.70932 + 0.71360) /
    // 3 = 0.71075. Voltage and current close the line.
    EXPECT_EQ(p4p()[5], "SOURCE MO     0.71075   0.70932   0.71360  2.000  ?    ?");
    // The case and what follows the two letters do not matter; other targets give no line.
    CIF_PARAMETER_DEVICE.diffrn_source_voltage = "50.";
    // An empty current prints as "?", just like an unknown one, while the voltage text is copied
    // with its bare point.
    CIF_PARAMETER_DEVICE.diffrn_source_current = "";
    EXPERIMENT.X_RAY_TARGET = "mo K-alpha";
    EXPECT_EQ(p4p()[5], "SOURCE MO     0.71075   0.70932   0.71360  2.000  50.    ?");
    for (const char* other : {"?", "W", ""}) {
        EXPERIMENT.X_RAY_TARGET = other;
        EXPECT_EQ(p4p().size(), 6u) << other;
    }
}

TEST_F(P4pTest, DateMatrixAndFormula) {
    HEADER_DATE_OF_EXPERIMENT = "2026-03-04";
    MOLECULE.FORMULA = "C2 H6 O";
    UB_MATRIX_KNOWN = true;
    // The matrix is not symmetric, so swapped rows and columns would show: transposed, ORT1 would
    // read -0.1234567, 0, 0.01.
    UB_MATRIX = MATH_MODULE::Mat3{{{-0.1234567f, 0.05f, 0.0f}, {0.0f, 0.1f, 0.0f}, {0.01f, 0.02f, -0.03f}}};
    const std::vector<std::string> f = p4p();
    // Six basic lines and three ORT lines; with no SOURCE line, ORT1 takes index 5.
    ASSERT_EQ(f.size(), 9u);
    EXPECT_EQ(f[0], "FILEID job          2026-03-04");
    EXPECT_EQ(f[2], "CHEM   C2 H6 O");
    EXPECT_EQ(f[5], "ORT1    -0.1234567  0.0500000  0.0000000");
    EXPECT_EQ(f[6], "ORT2     0.0000000  0.1000000  0.0000000");
    EXPECT_EQ(f[7], "ORT3     0.0100000  0.0200000 -0.0300000");
    HEADER_DATE_OF_EXPERIMENT = "?";
}

TEST_F(P4pTest, NamesStayInTheCurrentFolder) {
    // The data file loses its folder and everything from the first dot, so a.b.hkl gives a;
    // without a dot nothing is left of it. Slashes in the job become underscores, which keeps a
    // job such as up/../s from leading to another folder.
    const std::vector<std::vector<std::string>> cases = {
        {"job", "data.hkl", "job_data.P4P"}, {"job", "", "job_.P4P"},         {"job", "noext", "job_.P4P"},
        {"job", "a.b.hkl", "job_a.P4P"},     {"job", "data/x.hkl", "job_x.P4P"}, {"up/../s", "x.hkl", "up_.._s_x.P4P"}};
    for (const auto& c : cases) EXPECT_EQ(p4p_file_name(c[0], c[1]), c[2]) << c[0] << " " << c[1];
    // Written there, and written again over itself.
    SAMPLE_JOB = "../s";
    HKL_FILE = "sets/x.hkl";
    // Only the file name is altered; FILEID keeps the job as it was given.
    EXPECT_EQ(p4p(".._s_x.P4P")[0], "FILEID ../s");
    // Still six lines after a second run, so the file is replaced and not appended to.
    EXPECT_EQ(p4p(".._s_x.P4P").size(), 6u);
    // Counts the entries of the current folder: the P4P file must be the only one, so the folder
    // has to be empty when the test starts.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), std::filesystem::directory_iterator()), 1);
}

TEST_F(P4pTest, EditorStepWithoutEditor) {
    KEYWORD_EDIT_P4P = true;
    // With no editor present, the request ends in a message after the file has been written, and
    // nothing is launched.
    MIRVANTE_MODULE::MY_EDITOR.EXIST = false;
    p4p();
    EXPECT_EQ(console(), info("") + info("    ==> job_data.P4P file has been created.") +
                             test_support::editor_not_found());
}

TEST_F(P4pTest, StaffListUserSeesTheCompactLineAndKeepsNoFile) {
    struct Case {
        const char* system;
        const char* lattice;
        const char* line;
    };
    // The system name takes at most six characters, so monoclinic becomes monocl, and "?" leaves
    // its column blank. Triclinic prints as tricl and drops the lattice letter even though P is
    // set.
    const Case cases[] = {
        {"monoclinic", "P", "  monocl  P       5.6000    7.2000    9.1000   90.0000  101.5000   90.0000    359.546"},
        {"Triclinic", "P", "  tricl           5.6000    7.2000    9.1000   90.0000  101.5000   90.0000    359.546"},
        {"?", "P", "          P       5.6000    7.2000    9.1000   90.0000  101.5000   90.0000    359.546"},
        {"cubic", "F", "  cubic   F       5.6000    7.2000    9.1000   90.0000  101.5000   90.0000    359.546"},
    };
    LAB_USER = true;
    for (const Case& c : cases) {
        UNIT_CELL.SYSTEM_NAME = c.system;
        UNIT_CELL.LATTICE = c.lattice;
        CREATE_P4P_FILE();
        // The same full text is expected on each pass, which relies on console() returning only
        // what was printed since the last call.
        EXPECT_EQ(console(), info("") + info("    ==> job_data.P4P file has been created.") + "   \n" + c.line + "\n")
            << c.system;
        // The creation message still appears, but the file must be gone once the call returns.
        EXPECT_FALSE(std::filesystem::exists("job_data.P4P")) << c.system;
    }
}

TEST_F(P4pTest, UnwritableTargetGivesOneMessage) {
    // A folder that already has the output name makes the open fail. The error must then be the
    // only output, with no creation message.
    std::filesystem::create_directory("job_data.P4P");
    CREATE_P4P_FILE();
    EXPECT_EQ(console(), framed("  !! job_data.P4P can not be written (Is a directory) !!"));
}

}  // namespace
