// The XYZ, SHAPE and PDB files on models set up directly: the name rule, the element symbols,
// the records read back by their columns, the files that cannot be written and the viewer.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "base/Text.h"
#include "src/mirvante_mod.h"
#include "src/write_mod.h"
#include "tests/base/fake_program.h"
#include "tests/base/output_lines.h"
#include "tests/src/app_fixture.h"
#include "zanf/SpaceGroup_Tools.h"

using namespace GLOBAL_VARIABLES;
using test_support::holds;
using test_support::framed;
using test_support::info;
using test_support::lines_of;

namespace {

// A console line without its line end.
std::string L(const std::string& text) {
    std::string s = info(text);
    s.pop_back();
    return s;
}

// The extension is cut at the last dot, but only if that dot comes after the last folder
// separator; then the tag and the suffix are added. In "data.v1/job" the only dot belongs to the
// folder, so nothing is cut. In "job.v2.cif" only ".cif" goes and "job.v2" stays.
TEST(OutputNameRule, LastDotOfTheLastComponent) {
    struct Case {
        const char* input;
        const char* tag;
        const char* suffix;
        const char* name;
    };
    const Case cases[] = {
        {"data.v1/nitest.cif", "_cif", "_A.XYZ", "data.v1/nitest_cif_A.XYZ"},
        {"data.v1/job", "_ins", "_A.XYZ", "data.v1/job_ins_A.XYZ"},
        {"C:\\work\\abc.res", "_ins", "_C.XYZ", "C:\\work\\abc_ins_C.XYZ"},
        {"abc", "_ins", "_C.XYZ", "abc_ins_C.XYZ"},
        {"job.v2.cif", "_cif", "_A.PDB", "job.v2_cif_A.PDB"},
    };
    for (const Case& c : cases) EXPECT_EQ(WRITE_MOD::name_from_input(c.input, c.tag, c.suffix), c.name) << c.input;
}

TEST(ElementSymbols, ChargeRemovedAndConventionalCase) {
    // The XYZ symbol is always four characters wide in these cases, filled with blanks or cut. A
    // digit goes only together with a charge sign: "Fe3+" becomes "Fe", while "Q1" keeps its 1.
    // "ABCDEF" is cut to "ABCD" and keeps its capitals, unlike "CL".
    const std::pair<const char*, const char*> xyz[] = {{"CL", "Cl  "}, {"Fe3+", "Fe  "}, {"O2-", "O   "},
                                                      {"NA", "Na  "}, {"c", "C   "},     {"Q1", "Q1  "},
                                                      {"Xx", "Xx  "}, {"ABCDEF", "ABCD"}};
    for (const auto& [type, symbol] : xyz) EXPECT_EQ(WRITE_MOD::xyz_species(type), symbol) << type;
    // The PDB element is two characters, in capitals and right-justified, to fit columns 77-78 of
    // an atom record. A single letter therefore gets a blank in front.
    const std::pair<const char*, const char*> pdb[] = {{"O2-", " O"}, {"Cl", "CL"}, {"Fe3+", "FE"}, {"h", " H"}};
    for (const auto& [type, element] : pdb) EXPECT_EQ(WRITE_MOD::pdb_element(type), element) << type;
}

// The writers take the model from globals, so the fixture sets up the cell and adds atoms slot by
// slot. The tests then read the written files back from the current folder, by column or by whole
// line.
class FilesTest : public test_support::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        KEYWORD_CELL = true;
        // The angle of 95.5 makes Cartesian x depend on both fractional x and z, so a writer that
        // only multiplied by the cell edges would fail the coordinate checks.
        UNIT_CELL.PARAM = {5.4f, 6.1f, 11.5f, 90, 95.5f, 90};
        NB_ATOM = 0;
        LIBRARY_ATOMS = {};
    }
    void TearDown() override {
        // The library list is global and outlives the fixture. One test fills it, so it is emptied
        // here as well as in SetUp, or later tests would see those atoms.
        LIBRARY_ATOMS = {};
        AppTest::TearDown();
    }
    void atom(const std::string& label, const std::string& type, std::array<float, 3> x, float occ = 1.0f,
              float biso = 1.0f) {
        const int i = ++NB_ATOM;
        ATOM_LABEL(i) = label;
        ATOM_TYP(i) = type;
        ATOM_COORD(i) = x;
        ATOM_OCC(i) = occ;
        ATOM_OCC_PERC(i) = occ;  // the occupancy the readers keep beside the site factor
        ATOM_BISO(i) = biso;
    }
    // Columns count from 1 and both ends are included, as in the PDB format: 7 to 15 becomes
    // substr(6, 9). A field without a number makes stof throw, which fails the test.
    static float num(const std::string& line, std::size_t from, std::size_t to) {
        return std::stof(line.substr(from - 1, to - from + 1));
    }
    static std::string col(const std::string& line, std::size_t from, std::size_t to) {
        return line.substr(from - 1, to - from + 1);
    }
};

TEST_F(FilesTest, PdbRecordsReadBackByTheirColumns) {
    SpaceGroup_Tools::Set_SpaceGroup("F m -3 m", SPG);
    // With x along a and z in the ac-plane, z is 0.125 x 11.5 x sin(95.5) = 1.431 and x is 0.25 x
    // 5.4 + 0.125 x 11.5 x cos(95.5) = 1.212. These are the numbers expected in the first ATOM
    // record.
    atom("CL1", "CL", {0.25f, 0.5f, 0.125f}, 1.0f, 1.97f);
    atom("FE12AB", "Fe3+", {0.1f, 0.2f, 0.25f}, 0.5f, 0.79f);
    atom("H1", "H", {0.3f, 0.4f, 0.5f});
    atom("O1", "O2-", {0.5f, 0.5f, 0.5f});
    // The model's second atom is anisotropic (U on the crystal axes, 11 22 33 12 13 23).
    ATOM_ADP_TYPE(2) = "aniso";
    ATOM_ADP_ANISO(2) = {0.0090f, 0.01239f, -0.00019f, 0.0123f, -0.00012f, 0.00012f};
    ATOM_LIST_NO_H = true;
    WRITE_ATOM_LIST_PDB();
    const std::string out = console();
    EXPECT_TRUE(holds(out, L("   > mirvante_XYZ_A.PDB file has been created."))) << out;
    const std::vector<std::string> f = lines_of(test_support::read_file("mirvante_XYZ_A.PDB"));
    // The nine records are CRYST1, three SCALE lines, ATOM 1, ATOM 2 with its ANISOU, ATOM 4 and
    // END. The fixed indices below depend on this order.
    ASSERT_EQ(f.size(), 9u);
    // Symbol in 56-66, Z in 67-70.
    EXPECT_EQ(col(f[0], 1, 6), "CRYST1");
    EXPECT_FLOAT_EQ(num(f[0], 7, 15), 5.4f);
    EXPECT_FLOAT_EQ(num(f[0], 41, 47), 95.5f);
    EXPECT_EQ(col(f[0], 56, 66), "F m -3 m   ");
    // 192 is the number of general positions of F m -3 m: 48 operations times 4 lattice points.
    EXPECT_EQ(col(f[0], 67, 70), " 192");
    EXPECT_EQ(f[1].substr(0, 6), "SCALE1");
    EXPECT_EQ(col(f[3], 46, 55), "   0.00000");
    // ATOM: serial, right-justified name, coordinates, occupancy, B, element.
    EXPECT_EQ(f[4], "ATOM      1  CL1         0       1.212   3.050   1.431 1.000  1.97          CL");
    EXPECT_EQ(col(f[5], 7, 11), "    2");
    // The name field has four characters, so the label FE12AB loses its last two.
    EXPECT_EQ(col(f[5], 13, 16), "FE12");
    EXPECT_FLOAT_EQ(num(f[5], 55, 60), 0.5f);
    EXPECT_EQ(col(f[5], 77, 78), "FE");
    // U on the Cartesian axes of the coordinates, x 10000 rounded to the nearest integer (U22
    // 123.9 is 124): cctbx's adptbx.u_cif_as_u_cart of this cell and U gives
    // (0.0091049, 0.01239, -0.00019, 0.0123453, -0.0001023, 0.00012).
    EXPECT_EQ(f[6], "ANISOU    2 FE12         0       91    124     -2    123     -1      1      FE");
    // H1 is left out and its serial number with it.
    EXPECT_EQ(col(f[7], 1, 11), "ATOM      4");
    EXPECT_EQ(col(f[7], 77, 78), " O");
    EXPECT_EQ(f[8], "END");
    EXPECT_EQ(FILENAME_OUT.PDB, "mirvante_XYZ_A.PDB");

    // The tensor is the model's alone: a library list that calls the atom anisotropic, as the
    // reader of an earlier file left it, gives an isotropic atom no ANISOU record.
    ATOM_ADP_TYPE(2) = "isotr";
    LIBRARY_ATOMS.N_ATOMS = 4;
    LIBRARY_ATOMS.ATOM.resize(4);
    // The labels are copied from the model, whose arrays count from 1, into the list, which counts
    // from 0. A lookup by label would thus find the anisotropic entry, and the missing ANISOU
    // shows that the writer does not use it.
    for (int i = 0; i < 4; ++i) LIBRARY_ATOMS.ATOM[static_cast<std::size_t>(i)].LABEL = base::cut(ATOM_LABEL(i + 1), 20);
    LIBRARY_ATOMS.ATOM[1].ADP_KIND = "aniso";
    LIBRARY_ATOMS.ATOM[1].U = {0.0090f, 0.01239f, -0.00019f, 0.0123f, -0.00012f, 0.00012f};
    WRITE_ATOM_LIST_PDB();
    EXPECT_FALSE(holds(test_support::read_file("mirvante_XYZ_A.PDB"), "ANISOU"));
}

TEST_F(FilesTest, XyzAndShapeFilesReadBackByTheirColumns) {
    atom("Ni1", "NI", {0, 0, 0});
    atom("O1", "O2-", {0.1f, 0.2f, 0.25f});
    atom("H1", "H", {0.3f, 0.4f, 0.5f});
    atom("D1", "D", {0.3f, 0.4f, 0.5f});
    MAIN_TITLE = "A title of 16 ch";
    CONN_SHAPE = true;
    ATOM_LIST_NO_H = true;
    ECHO_CREATED_FILE = true;
    WRITE_ATOM_LIST_XYZ();
    const std::string out = console();
    // The first row can be checked by hand: 1 / 5.4 = 0.185185, and -cos(95.5) / (5.4 x sin(95.5))
    // = 0.017831.
    EXPECT_TRUE(test_support::in_order(out, {L(" crystal_cell%Orth_Cr_cel  =   0.185185 -0.000000  0.017831"),
                                             L(" Cartesian frame type : x // a; z is in the ac-plane; y is x ^ z = b*"),
                                             L("........."), L("3"), L("A title of 16 ch"),
                                             L("     2   O1       O2-       0.264443    1.220000    2.861764"),
                                             L("........."), L("   > mirvante_XYZ_A.XYZ file has been created."),
                                             L("   > mirvante_shape.dat file for SHAPE has been created.")}));
    const std::vector<std::string> xyz = lines_of(test_support::read_file("mirvante_XYZ_A.XYZ"));
    // The lines are the atom count, the title and three atoms. H1 is left out of the count as
    // well, so the first line says 3 and not 4.
    ASSERT_EQ(xyz.size(), 5u);
    EXPECT_EQ(xyz[0], "3     ");
    EXPECT_EQ(xyz[2], "Ni      0.000000    0.000000    0.000000");
    EXPECT_EQ(xyz[3].substr(0, 4), "O   ");
    EXPECT_FLOAT_EQ(num(xyz[3], 17, 28), 1.22f);
    EXPECT_EQ(xyz[4].substr(0, 4), "D   ");  // D is not left out with NO_H
    const std::vector<std::string> shape = lines_of(test_support::read_file("mirvante_shape.dat"));
    ASSERT_EQ(shape.size(), 12u);
    EXPECT_EQ(shape[1], "$ A title of 16 ch");
    EXPECT_EQ(shape[3], base::pad("2   1", 48));
    // The title has 16 characters. The comment line above carries all of it, while this line keeps
    // only the first 15.
    EXPECT_EQ(shape[7], "A title of 16 c");
    EXPECT_EQ(shape[10], "O1        0.264443    1.220000    2.861764");
    EXPECT_EQ(FILENAME_OUT.XYZ, "mirvante_XYZ_A.XYZ");
}

TEST_F(FilesTest, TitleFallsBackToXyzAndTheCFrameNamesTheFile) {
    atom("C1", "C", {0.1f, 0.2f, 0.3f});
    // The first text is the frame's letter, which also becomes the "_C" in the file names; the
    // second is only told on the console. The "_ins" part comes from KEYWORD_READ_INS, and the
    // input name "job" has no extension to cut.
    CARTESIAN_FRAME = {"C", "(z // c; y is in the bc-plane; x is y ^ z = a*)"};
    KEYWORD_READ_INS = true;
    FILENAME_IN.INS = "job";
    WRITE_ATOM_LIST_XYZ();
    EXPECT_EQ(lines_of(test_support::read_file("job_ins_C.XYZ"))[1], "XYZ");
    // The title is the file's only: the model keeps none.
    EXPECT_TRUE(base::is_blank(MAIN_TITLE)) << MAIN_TITLE;
    WRITE_ATOM_LIST_PDB();
    EXPECT_TRUE(holds(console(), L(" Cartesian frame type : C (z // c; y is in the bc-plane; x is y ^ z = a*)")));
    EXPECT_TRUE(std::filesystem::exists("job_ins_C.PDB"));
}

TEST_F(FilesTest, MissingModelAndUnwritableFilesAreReported) {
    // Both the cell and the atoms are missing now, and only the atoms are reported, so the atom
    // check comes first. The cell message appears once an atom has been added.
    KEYWORD_CELL = false;
    WRITE_ATOM_LIST_XYZ();
    WRITE_ATOM_LIST_PDB();
    EXPECT_EQ(console(), framed("    !! No input atoms !!") + framed("    !! No input atoms !!"));
    atom("C1", "C", {0.1f, 0.2f, 0.3f});
    WRITE_ATOM_LIST_PDB();
    EXPECT_TRUE(holds(console(), L("    !! No input CELL !!")));
    // A refused call must not leave even an empty file, so the folder has to be as empty as it was
    // at the start.
    EXPECT_TRUE(std::filesystem::is_empty(std::filesystem::current_path()));

    KEYWORD_CELL = true;
    // The viewer is asked for, so that the absence of any viewer message shows that a failed write
    // ends before that step.
    CREATE_XYZ_VIEW = true;
    for (auto writer : {&WRITE_ATOM_LIST_XYZ, &WRITE_ATOM_LIST_PDB}) {
        // The name is set anew for each writer because a call uses it up, even when the file
        // cannot be opened.
        WRITE_MOD::GIVEN_OUTPUT_NAME = "no_folder/out.txt";
        writer();
        const std::string out = console();
        EXPECT_TRUE(holds(out, L("  !! Unable to write no_folder/out.txt (No such file or directory) !!"))) << out;
        EXPECT_FALSE(holds(out, "file has been created.")) << out;
        EXPECT_FALSE(holds(out, "XYZviewer")) << out;
        EXPECT_TRUE(WRITE_MOD::GIVEN_OUTPUT_NAME.empty());
    }
    // A given name is written as given.
    WRITE_MOD::GIVEN_OUTPUT_NAME = "given.xyz";
    CREATE_XYZ_VIEW = false;
    WRITE_ATOM_LIST_XYZ();
    EXPECT_TRUE(std::filesystem::exists("given.xyz"));
}

TEST_F(FilesTest, ViewerGetsTheFileNameAsOneArgument) {
    atom("C1", "C", {0.1f, 0.2f, 0.3f});
    std::filesystem::create_directory("bin");
    const std::string bin = std::filesystem::absolute("bin").string();
    // The script writes each argument it gets in brackets on its own line. A file name split at
    // its blank would show up as two bracketed lines.
    test_support::write_program(bin + "/fakeview", "for a in \"$@\"; do echo \"[$a]\"; done > " + bin + "/args\n");
    test_support::PathInFront path(bin);
    CREATE_XYZ_VIEW = true;
    // The command is filled in but EXIST is false, and the flag decides: the message appears and
    // the script does not run.
    MIRVANTE_MODULE::MY_XYZ_VIEWER = {"fakeview --fast", "", false};
    KEYWORD_READ_CIF = true;
    // A shell given this name unquoted would split it at the blanks and run "rm" after the
    // semicolon. The file name must arrive as one argument, while the command "fakeview --fast" is
    // still split into program and option.
    FILENAME_IN.CIF = "my data;rm x.cif";
    WRITE_ATOM_LIST_XYZ();
    EXPECT_TRUE(holds(console(), L("   > XYZviewer not defined in the mirvante.ini setting file !")));
    EXPECT_FALSE(std::filesystem::exists(bin + "/args"));

    MIRVANTE_MODULE::MY_XYZ_VIEWER.EXIST = true;
    WRITE_ATOM_LIST_XYZ();
    // The file is read right after the call, so this check relies on the viewer having finished by
    // the time the writer returns.
    EXPECT_EQ(test_support::read_file(bin + "/args"), "[--fast]\n[my data;rm x_cif_A.XYZ]\n");

    // A viewer that does not start is only reported; the XYZ file written before it stays in
    // place.
    MIRVANTE_MODULE::MY_XYZ_VIEWER.COMMAND = "no_such_viewer_program";
    WRITE_ATOM_LIST_XYZ();
    const std::string out = console();
    EXPECT_TRUE(holds(out, L("   > XYZ viewer could not be started."))) << out;
    EXPECT_TRUE(std::filesystem::exists("my data;rm x_cif_A.XYZ"));
}

}  // namespace
