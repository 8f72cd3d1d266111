// The P4P reader and its chooser of the current folder's P4P files.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "base/Text.h"
#include "src/mirvante_mod.h"
#include "src/read_CELL.h"
#include "tests/src/app_fixture.h"
#include "tests/src/read_CELL/handed.h"

using namespace GLOBAL_VARIABLES;
using test_support::handed;

namespace {

const std::string DATA = std::string(MIRVANTE_TEST_DATA) + "/p4p/";

class P4PTest : public test_support::AppTest {
protected:
    void read(const std::string& text) {
        test_support::write_file("t.p4p", text);
        FILENAME_IN.P4P = "t.p4p";
        READ_P4P_FILE();
    }
    // The tags of a file that gives a cell: a file without one is refused whole.
    void read_tags(const std::string& text) { read("CELL 5 6 7 90 90 90\n" + text); }
};

}  // namespace

TEST_F(P4PTest, ReadsTheTagsOfASaintFile) {
    std::filesystem::copy_file(DATA + "sample_0m.p4p", "sample_0m.p4p");
    FILENAME_IN.P4P = "sample_0m.p4p";
    READ_P4P_FILE();
    EXPECT_TRUE(READ_OK);
    // Its ORT matrix gives 10.898 11.343 13.613 113.04 91.32 85.45 (numpy, G = inv(UB^T UB)),
    // not the CELL line's cell: said, and the matrix held before stays.
    EXPECT_EQ(handed(console()),
              "  . P4P file: sample_0m.p4p\n\n  !! sample_0m.p4p: the UB matrix gives the cell 10.8979 11.3432 13.6133 "
              "113.035 91.316 85.448, not the cell of the file (10.2345 11.3456 12.4567 90.000 101.234 90.000): the "
              "matrix is not taken !!\n\n");
    EXPECT_EQ(CIF_PARAMETER.sample_ID, "sample");
    EXPECT_EQ(SAINT.SAINT_VERSION, "V8.40A");
    EXPECT_EQ(SAINT.REDUCTION_DATE, "21/11/2019");
    EXPECT_EQ(MOLECULE.COMMON_NAME, "sample");
    EXPECT_FLOAT_EQ(UNIT_CELL.PARAM[0], 10.2345f);
    EXPECT_FLOAT_EQ(UNIT_CELL.PARAM[4], 101.234f);
    EXPECT_FLOAT_EQ(UNIT_CELL.VOLUME, 1418.7f);
    EXPECT_FLOAT_EQ(UNIT_CELL.PARAM_ESD[0], 0.0012f);
    EXPECT_FLOAT_EQ(UNIT_CELL.VOLUME_ESD, 0.3f);
    EXPECT_TRUE(CELL_ESD_GIVEN);
    EXPECT_FALSE(UB_MATRIX_KNOWN);
    EXPECT_FLOAT_EQ(UB_MATRIX(2, 1), 0.0f);
    EXPECT_EQ(SAINT.ANODE, "MO");
    EXPECT_EQ(ANODE_INDEX, 2);
    EXPECT_EQ(DEVICE.radiation, "X_Mo");
    EXPECT_EQ(CIF_PARAMETER_DEVICE.diffrn_radiation_type, "MoK\\a");
    EXPECT_EQ(CIF_PARAMETER_DEVICE.diffrn_radiation_probe, "x-ray");
    EXPECT_FLOAT_EQ(WAVELENGTH, 0.71073f);
    EXPECT_EQ(CIF_CELL_MEASUREMENT.wavelength, "   0.71073");
    EXPECT_EQ(CIF_PARAMETER_DEVICE.diffrn_radiation_wavelength, "   0.71073");
    EXPECT_TRUE(KEYWORD_WAVE);
    EXPECT_TRUE(KEYWORD_BEAM);
    EXPECT_TRUE(KEYWORD_SIZE);
    EXPECT_FLOAT_EQ(CRYSTAL.SIZE_MIN, 0.120f);
    EXPECT_FLOAT_EQ(CRYSTAL.SIZE_MID, 0.250f);
    EXPECT_FLOAT_EQ(CRYSTAL.SIZE_MAXIMUM, 0.310f);
    EXPECT_FLOAT_EQ(CRYSTAL.MOSAICITY[0], 0.55f);
    EXPECT_FLOAT_EQ(CRYSTAL.MOSAICITY[1], 0.62f);
    ASSERT_EQ(CRYSTAL.NB_FACE, 2);
    EXPECT_EQ(CRYSTAL.FACE_INDEX(2), (std::array<int, 3>{-1, 0, 0}));
    EXPECT_FLOAT_EQ(CRYSTAL.FACE_DISTANCE(2), 0.06f);
    EXPECT_EQ(base::trim(CRYSTAL.FACE_LINE(1)), "  1  0  0  0.060");
    EXPECT_EQ(CIF_CELL_MEASUREMENT.reflns_used, "9876");
    EXPECT_EQ(CIF_CELL_MEASUREMENT.theta_min, "2.45");
    EXPECT_EQ(CIF_CELL_MEASUREMENT.theta_max, "27.50");
    EXPECT_EQ(CRYSTAL.CRYSTAL_DESCRIPTION, "block");
    EXPECT_EQ(CRYSTAL.CRYSTAL_COLOUR, "colourless");
    EXPECT_EQ(MOLECULE.FORMULA, "C12 H10 N2 O");
    EXPECT_EQ(UNIT_CELL.BRAVAIS_SYSTEM, "monoclinic");
    EXPECT_EQ(UNIT_CELL.LATTICE, "P");
    EXPECT_EQ(UNIT_CELL.HM_SYMBOL, "P 2/m");
    // A matrix that gives the CELL line's cell (7.12340 8.23450 9.34560 90.00002 98.75997
    // 90.00001, numpy) is the file's.
    std::filesystem::copy_file(DATA + "monoclinic_542.p4p", "mono.p4p");
    FILENAME_IN.P4P = "mono.p4p";
    READ_P4P_FILE();
    EXPECT_TRUE(READ_OK);
    EXPECT_EQ(handed(console()), "  . P4P file: mono.p4p\n");
    EXPECT_TRUE(UB_MATRIX_KNOWN);
    EXPECT_FLOAT_EQ(UB_MATRIX(2, 1), 0.0701639f);
    EXPECT_FLOAT_EQ(UB_MATRIX(2, 3), -0.0080704f);
}

// The CELL line: six values or nothing, the volume with eight fields; a letter among the six
// leaves the cell as it was and the file unread (no cell, no success).
TEST_F(P4PTest, TakesTheCellOnlyWhenItsSixValuesAreRead) {
    struct Case {
        const char* line;
        bool ok;
        float a, volume;
    } cases[] = {
        {"CELL 5 6 7 90 90 90", true, 5.0f, 0.0f},
        {"CELL 5 6 7 90 90 90 210", true, 5.0f, 210.0f},
        {"CELL 5 6 7 90 90", false, 0.0f, 0.0f},
        {"CELL 5 x 7 90 90 90 210", false, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        UNIT_CELL.PARAM = {};
        UNIT_CELL.VOLUME = 0.0f;
        read(std::string(c.line) + "\n");
        EXPECT_EQ(READ_OK, c.ok) << c.line;
        EXPECT_FLOAT_EQ(UNIT_CELL.PARAM[0], c.a) << c.line;
        EXPECT_FLOAT_EQ(UNIT_CELL.PARAM[1], c.ok ? 6.0f : 0.0f) << c.line;
        EXPECT_FLOAT_EQ(UNIT_CELL.VOLUME, c.volume) << c.line;
    }
    // A file that ends at once, or holds no CELL line, gives no success.
    read("DATA\nCELL 5 6 7 90 90 90 210\n");
    EXPECT_FALSE(READ_OK);
    read("FILEID no colon here\n");
    EXPECT_FALSE(READ_OK);
}

TEST_F(P4PTest, TagCases) {
    // CSIZE with "?" and a short line: nothing changes; ORT rows out of order give no matrix,
    // and the matrix held stays.
    read("CELL 5 6 7 90 90 90\nCSIZE ? ? ?\nCSIZE 0.1 0.2\nORT3 1 2 3\nORT1 4 5 6\nORT2 7 8 9\n");
    EXPECT_FALSE(KEYWORD_SIZE);
    EXPECT_FLOAT_EQ(CRYSTAL.SIZE[0], 0.0f);
    EXPECT_FLOAT_EQ(UB_MATRIX(3, 1), 0.0f);
    EXPECT_FLOAT_EQ(UB_MATRIX(2, 3), 0.0f);
    EXPECT_FALSE(UB_MATRIX_KNOWN);
    // An ORT row cut short is said and gives no matrix: none of its rows is stored.
    console();
    read("CELL 5 6 7 90 90 90 210\nORT1 4 5 6\nORT2 7 8\nORT3 1 2 3\n");
    EXPECT_FLOAT_EQ(UB_MATRIX(1, 1), 0.0f);
    EXPECT_FLOAT_EQ(UB_MATRIX(2, 2), 0.0f);
    EXPECT_FALSE(UB_MATRIX_KNOWN);
    EXPECT_EQ(handed(console()),
              "  . P4P file: t.p4p\n  !! t.p4p: line 3 (ORT2 7 8) does not hold three numbers: no UB matrix is taken !!\n");

    struct Bravais {
        const char* line;
        const char* system;
        const char* lattice;
        const char* spg;
    } bravais[] = {
        {"BRAVAIS Hexagonal RO", "trigonal", "RO", "R -3"},
        {"BRAVAIS Monoclinic C", "monoclinic", "C", "C 2/m"},
        {"BRAVAIS Orthorhombic(standard) P", "orthorhombic", "P", "P m m m"},
        {"BRAVAIS Cubic F", "cubic", "F", "F m -3"},
    };
    for (const Bravais& b : bravais) {
        read_tags(std::string(b.line) + "\n");
        EXPECT_EQ(UNIT_CELL.BRAVAIS_SYSTEM, b.system) << b.line;
        EXPECT_EQ(UNIT_CELL.LATTICE, b.lattice) << b.line;
        EXPECT_EQ(UNIT_CELL.HM_SYMBOL, b.spg) << b.line;
    }
    // A system word the table does not hold names no symbol, and the file before's is not kept.
    read_tags("BRAVAIS Odd P\n");
    EXPECT_EQ(UNIT_CELL.HM_SYMBOL, "?");

    // A field beyond a short line is "?", never an earlier line's: SOURCE without its
    // wavelength keeps the anode's.
    read_tags("ORT1 1 2 3 4.5\nSOURCE CU\n");
    EXPECT_FLOAT_EQ(WAVELENGTH, 1.54059f);
    EXPECT_EQ(ANODE_INDEX, 1);
    EXPECT_EQ(CIF_PARAMETER_DEVICE.diffrn_radiation_type, "CuK\\a");
}

// The anode is compared upper-cased; the other anodes of the table get their own radiation.
TEST_F(P4PTest, SourceAnodes) {
    struct Case {
        const char* line;
        const char* radiation;
        const char* type;
        int index;
        float wavelength;
    } cases[] = {
        {"SOURCE Mo 0.71073", "X_Mo", "MoK\\a", 2, 0.71073f},
        {"SOURCE AG 0.56", "X_Ag", "AgK\\a", 0, 0.56f},
        {"SOURCE cr", "X_Cr", "CrK\\a", 0, 2.28988f},
    };
    for (const Case& c : cases) {
        read_tags(std::string(c.line) + "\n");
        EXPECT_EQ(DEVICE.radiation, c.radiation) << c.line;
        EXPECT_EQ(CIF_PARAMETER_DEVICE.diffrn_radiation_type, c.type) << c.line;
        EXPECT_EQ(ANODE_INDEX, c.index) << c.line;
        EXPECT_FLOAT_EQ(WAVELENGTH, c.wavelength) << c.line;
    }
    // Any other anode leaves the radiation as it was.
    read_tags("SOURCE W 0.2\n");
    EXPECT_EQ(DEVICE.radiation, "X_Cr");
    EXPECT_EQ(ANODE_INDEX, 0);
    EXPECT_FLOAT_EQ(WAVELENGTH, 0.2f);
    // A wavelength no writer can put whole is refused and named: the anode's stays, and the
    // experiment items name it.
    // So is one that cannot be read, as the line gives it.
    for (const char* line : {"SOURCE Mo 0", "SOURCE Mo -0.71", "SOURCE Mo 100", "SOURCE MO 0.7x073"}) {
        console();
        read_tags(std::string(line) + "\n");
        EXPECT_FLOAT_EQ(WAVELENGTH, 0.70932f) << line;
        EXPECT_TRUE(KEYWORD_WAVE) << line;
        EXPECT_EQ(CIF_PARAMETER_DEVICE.diffrn_radiation_wavelength, "   0.70932") << line;
        EXPECT_NE(console().find(", the SOURCE line: the wavelength "), std::string::npos) << line;
    }
    read("SOURCE MO 0.7x073\n");
    EXPECT_NE(console().find(", the SOURCE line: the wavelength 0.7x073 is refused"), std::string::npos);
}

// Only the placeholder "??" loses a "?".
TEST_F(P4PTest, FormulaKeepsTwoEqualLetters) {
    read_tags("CHEM   CCl4\n");
    EXPECT_EQ(MOLECULE.FORMULA, "CCl4");
    read_tags("CHEM   ??\n");
    EXPECT_EQ(MOLECULE.FORMULA, "?");
}

// A second file's faces replace the first's; a file without faces has none of the file before;
// the table holds 100.
TEST_F(P4PTest, FacesOfOneFile) {
    read_tags("FACE 1 0 0 0.1\nFACE 0 1 0 0.2\n");
    read_tags("FACE 0 0 1 0.3\n");
    ASSERT_EQ(CRYSTAL.NB_FACE, 1);
    EXPECT_EQ(CRYSTAL.FACE_INDEX(1), (std::array<int, 3>{0, 0, 1}));
    read("CELL 5 6 7 90 90 90 210\n");
    EXPECT_EQ(CRYSTAL.NB_FACE, 0);
    std::string many;
    for (int i = 0; i < 102; ++i) many += "FACE 1 1 " + std::to_string(i) + " 0.1\n";
    console();
    read_tags(many);
    EXPECT_EQ(CRYSTAL.NB_FACE, 100);
    EXPECT_EQ(CRYSTAL.FACE_INDEX(100)[2], 99);
    EXPECT_EQ(handed(console()), "  . P4P file: t.p4p\n  !! More than 100 FACE lines in t.p4p: the first 100 are kept !!\n");
}

// A file read leaves nothing of the file read before it: what that file gave goes back to the
// value it held before that file (here the start-up one), while a value given since by another
// road stands.
TEST_F(P4PTest, ASecondFileLeavesNothingOfTheFirst) {
    const std::string first =
        "FILEID SAINT  V8.40A x                        11/21/19 14:23:05 abcdef\nCSIZE 0.1 0.3 0.2\nMOSAIC 0.5 0.6\n"
        "SAINGL 987 2.5 27.5\nMORPH block\nCCOLOR red\nCHEM C2 H6 O\nFACE 1 0 0 0.1\n"
        "SOURCE MO 0.71073 0.70930 0.71359 0.5 50.0 30.0\nBRAVAIS Hexagonal P\n";
    // The tube's values before any file: the start-up text, not an empty field.
    const std::string voltage_before = CIF_PARAMETER_DEVICE.diffrn_source_voltage;
    read("CELL 4.9 4.9 5.4 90 90 120\n" + first);
    ASSERT_TRUE(READ_OK);
    ASSERT_EQ(UNIT_CELL.HM_SYMBOL, "P 6/m");
    ASSERT_NE(CIF_PARAMETER_DEVICE.diffrn_source_voltage, voltage_before);
    read("CELL 7.1 8.2 9.3 90 98.7 90\n");
    ASSERT_TRUE(READ_OK);
    EXPECT_EQ(UNIT_CELL.BRAVAIS_SYSTEM, "monoclinic");
    EXPECT_EQ(UNIT_CELL.HM_SYMBOL, "?");
    EXPECT_EQ(UNIT_CELL.LATTICE, "?");
    EXPECT_EQ(SAINT.SAINT_VERSION, "");
    EXPECT_EQ(CIF_PARAMETER.sample_ID, "?");
    EXPECT_FALSE(KEYWORD_SIZE);
    EXPECT_FLOAT_EQ(CRYSTAL.SIZE_MAXIMUM, 0.0f);
    EXPECT_FLOAT_EQ(CRYSTAL.MOSAICITY[0], -1.0f);
    EXPECT_EQ(CIF_CELL_MEASUREMENT.reflns_used, "?");
    EXPECT_EQ(CRYSTAL.CRYSTAL_DESCRIPTION, "?");
    EXPECT_EQ(MOLECULE.FORMULA, MOLECULE_RECORD{}.FORMULA);
    EXPECT_EQ(CRYSTAL.NB_FACE, 0);
    EXPECT_EQ(CIF_PARAMETER_DEVICE.diffrn_source_voltage, voltage_before);
    // The experiment's radiation and wavelength stay until another road gives them.
    EXPECT_FLOAT_EQ(WAVELENGTH, 0.71073f);

    // A size and a formula given between the two files stand.
    read("CELL 4.9 4.9 5.4 90 90 120\n" + first);
    CRYSTAL.SIZE = {0.4f, 0.5f, 0.6f};
    MOLECULE.FORMULA = "Si O2";
    read("CELL 7.1 8.2 9.3 90 98.7 90\n");
    EXPECT_TRUE(KEYWORD_SIZE);
    EXPECT_EQ(CRYSTAL.SIZE, (std::array<float, 3>{0.4f, 0.5f, 0.6f}));
    EXPECT_EQ(MOLECULE.FORMULA, "Si O2");
    // A file refused changes nothing, the first file's values included.
    read("CELL 4.9 4.9 5.4 90 90 120\n" + first);
    read("FILEID no cell\n");
    EXPECT_FALSE(READ_OK);
    EXPECT_EQ(UNIT_CELL.HM_SYMBOL, "P 6/m");
    EXPECT_EQ(CRYSTAL.NB_FACE, 1);
}

// The sample ID of FILEID, replaced by the TITLE name when the texts differ.
TEST_F(P4PTest, SampleIdAndDate) {
    read_tags("FILEID SAINT  V8.40A x                        11/21/19 14:23:05 abcdef\nTITLE Integration of ghijkl\n");
    EXPECT_EQ(CIF_PARAMETER.sample_ID, "ghijkl");
    read_tags("FILEID SAINT  V8.40A x                        11/21/2019 14:23:05 abcdef\n");
    EXPECT_EQ(SAINT.REDUCTION_DATE, "21/11/2019");
    EXPECT_EQ(CIF_PARAMETER.sample_ID, "abcdef");
    read_tags("FILEID SAINT  V8.40A x                        no date here\n");
    EXPECT_EQ(SAINT.REDUCTION_DATE, "");
    // A FILEID line without a sample ID leaves none of the file before.
    read_tags("FILEID   spaced\n");
    EXPECT_EQ(CIF_PARAMETER.sample_ID, "?");
}

TEST_F(P4PTest, MissingFile) {
    FILENAME_IN.P4P = "gone.p4p";
    READ_OK = true;
    READ_P4P_FILE();
    EXPECT_FALSE(READ_OK);
    EXPECT_EQ(handed(console()), "\n    >>> gone.p4p does not exist !\n\n");
}

// The chooser: the files listed by name, the prompt again for what is no choice.
class P4PChooserTest : public test_support::AppTest {
protected:
    P4PChooserTest() : AppTest("0\n4\nabc\n2\n") {}
};

TEST_F(P4PChooserTest, ListsAndPrompts) {
    // At a terminal the prompt comes again for what is no choice.
    base::console::set_input(&in_, true);
    for (const char* name : {"c.P4P", "a.P4P", "b.p4p"}) test_support::write_file(name, "CELL 5 6 7 90 90 90 210\n");
    READ_P4P();
    const std::string prompt = " >> Select .P4P file: ";
    const std::string out = console();
    const std::size_t at = out.find(prompt);
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(handed(out.substr(0, at)),
              "\n List of .P4P files in the current folder:\n\n    1: a.P4P\n    2: b.p4p\n    3: c.P4P\n\n");
    EXPECT_EQ(out.substr(at), prompt + prompt + prompt + prompt + "    . P4P file: b.p4p\n");
    EXPECT_EQ(FILENAME_IN.P4P, "b.p4p");
    EXPECT_TRUE(READ_OK);
    EXPECT_TRUE(KEYWORD_CELL);

    // The end of the input ends the choice and the run: nothing read, no earlier success kept.
    FILENAME_IN.P4P = "";
    KEYWORD_CELL = false;
    EXPECT_TRUE(test_support::ends_program([] { READ_P4P(); }));
    EXPECT_FALSE(READ_OK);
    EXPECT_FALSE(KEYWORD_CELL);
    EXPECT_EQ(std::filesystem::exists("P4P.lst"), false);

    // On a script a line that chooses no file is its next line: nothing is read.
    base::console::set_input(&in_, false);
    type("4\nCELL 5 5 5 90 90 90\n");
    READ_OK = true;
    READ_P4P();
    EXPECT_FALSE(KEYWORD_CELL);
    EXPECT_EQ(next_input_line(), "4");
}

// A refused read gives back the name of the file read whole before it, and nothing once a
// RESET has ended the session that read it.
TEST_F(P4PChooserTest, AResetForgetsTheFileARefusedReadGivesBack) {
    test_support::write_file("good.p4p", "CELL 5 6 7 90 90 90 210\n");
    FILENAME_IN.P4P = "good.p4p";
    READ_P4P();
    ASSERT_TRUE(READ_OK);
    FILENAME_IN.P4P = "missing.p4p";
    READ_P4P();
    EXPECT_FALSE(READ_OK);
    EXPECT_EQ(FILENAME_IN.P4P, "good.p4p");
    FORGET_P4P_READ();
    FILENAME_IN.P4P = "missing.p4p";
    READ_P4P();
    EXPECT_FALSE(READ_OK);
    EXPECT_EQ(FILENAME_IN.P4P, "");
}

// A P4P file read whole by another road (CELL x.p4p reads it through the file reader) is the
// one a later refused READ_P4P gives back.
TEST_F(P4PChooserTest, AFileReadWholeByTheCellRoadIsTheOneARefusedReadGivesBack) {
    test_support::write_file("cell.p4p", "CELL 5 6 7 90 90 90 210\n");
    FORGET_P4P_READ();
    FILENAME_IN.P4P = "cell.p4p";
    READ_P4P_FILE();
    ASSERT_TRUE(READ_OK);
    FILENAME_IN.P4P = "missing.p4p";
    READ_P4P();
    EXPECT_FALSE(READ_OK);
    EXPECT_EQ(FILENAME_IN.P4P, "cell.p4p");
    FORGET_P4P_READ();
    FILENAME_IN.P4P.clear();
}

TEST_F(P4PChooserTest, OneOrNoFile) {
    READ_OK = true;
    READ_P4P();
    EXPECT_EQ(handed(console()), "\n  !! No .P4P file in the current folder !!\n\n");
    EXPECT_FALSE(READ_OK);
    test_support::write_file("only.P4P", "CELL 5 6 7 90 90 90 210\n");
    READ_P4P();
    EXPECT_EQ(handed(console()), "\n  . P4P file: only.P4P\n  . P4P file: only.P4P\n");
    EXPECT_TRUE(READ_OK);
    EXPECT_EQ(next_input_line(), "0");
}
