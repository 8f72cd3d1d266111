// The batch roads: the keyword-file driver, the fixed-order runner and the data-collection
// import. Actions not built yet show, by their lines, that a road reaches them in order.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "base/Console.h"
#include "base/FileSys.h"
#include "base/Stop.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/fixed_order_runner.h"
#include "src/import_cif.h"
#include "src/keys_cif_check.h"
#include "src/keyword_file.h"
#include "src/mirvante_init.h"
#include "src/mirvante_mod.h"
#include "tests/support/cif_syntax.h"
#include "tests/base/output_lines.h"
#include "tests/base/temp_folder.h"
#include "tests/src/app_fixture.h"

namespace {

using namespace GLOBAL_VARIABLES;
using test_support::count_of;
using test_support::in_order;

// The space-group report without a symbol (no reader has given one here): its one message.
const std::string kNoGroup = "   >>> Erroneous space group !!!";

class BatchTest : public test_support::InTempFolderTest {
protected:
    void SetUp() override { reset(); }
    void reset() {
        base::close_all_units();
        MIRVANTE_INIT();
        INPUT_FILENAME.clear();
        KEYS_CIF_CHECK::OUTPUT_CIF_CREATED = false;
        Max_ref = 10;
    }
    void TearDown() override {
        base::close_all_units();
        base::console::set_input(nullptr);
    }
    void feed(const std::string& text) {
        input_.str(text);
        input_.clear();
        base::console::set_input(&input_);
    }
    // Runs the body; out receives the console; true when the body ended the program.
    template <class F>
    bool run(F body, std::string& out) {
        return test_support::ends_program(body, out);
    }

    std::istringstream input_;
};

// ---- Keyword-file driver --------------------------------------------------------------------

TEST(DriverExtension, LastDotOfTheFileNameAndThreeCharacters) {
    const struct {
        const char* name;
        const char* ext;
    } cases[] = {{"x.cif", "cif"},           {"X.CIF", "cif"},     {"a.b.cif", "cif"},      {"./x.res", "res"},
                 {"../run.v2/x.ins", "ins"}, {"data.cifx", "cif"}, {"notes.resume", "res"}, {"mydata", ""},
                 {"dir.d/mydata", ""}};
    for (const auto& c : cases) EXPECT_EQ(KEYWORD_FILE_DRIVER::compared_extension(c.name), c.ext) << c.name;
}

// Every name whose extension is no structure file's nor a reflection file's is a command file;
// a reflection file names the keyword that reads it.
TEST(DriverExtension, CommandFilesAndReflectionFiles) {
    const struct {
        const char* name;
        bool command;
        const char* keyword;
    } cases[] = {{"job.cfl", true, ""},     {"job.txt", true, ""},      {"job.inp", true, ""},  {"job", true, ""},
                 {"job.CFLX", true, ""},    {"x.cif", false, ""},       {"x.res", false, ""},   {"x.ace", false, ""},
                 {"thpp.hkl", false, "FILE"}, {"T.HKL", false, "FILE"}, {"t.m91", false, "FILE"},
                 {"t.m95", false, "FILE"},  {"t.sca", false, "FILE"},   {"t.int", false, "FILE"}, {"t.col", false, "FILE"},
                 {"t.mul", false, "FILE"},  {"cu.fcf", false, "FCF_FILE"}};
    for (const auto& c : cases) {
        EXPECT_EQ(KEYWORD_FILE_DRIVER::is_command_file(c.name), c.command) << c.name;
        EXPECT_EQ(KEYWORD_FILE_DRIVER::reflection_file_keyword(c.name), c.keyword) << c.name;
    }
}

TEST_F(BatchTest, ShelxFileWithMismatchedSfacAndUnitStops) {
    test_support::write_file("x.res", "TITL x\nSFAC C H\nUNIT 4\nEND\n");
    std::string out;
    EXPECT_TRUE(run([] { READ_KEYWORDS_FROM_FILE("x.res"); }, out));
    EXPECT_TRUE(in_order(
        out, {"    Input MIRVANTE file: x.res", "   ",
              "     !! Wrong SFAC/UNIT format in x.res SHELX file !!", "     !! MIRVANTE will be stopped !", "   "}));
    EXPECT_EQ(out.find("READ_INS_INPUT_FILE"), std::string::npos);
    EXPECT_TRUE(INPUT_INS && KEYWORD_READ_INS);
}

TEST_F(BatchTest, StructureFileIsWrittenInTheRequestedFormatsInOrder) {
    // A model the writers take, whose files are told in order.
    test_support::write_file("x.ins", "TITL x\nCELL 0.71073 5 6 7 90 90 90\nSFAC C\nUNIT 1\nFVAR 1.0\n"
                                      "C1 1 0.1 0.2 0.3 11.0 0.05\nEND\n");
    CHECK_OK = true;
    create_CIF = true;
    create_CFL = true;
    create_INS = true;  // the input's own format is never written
    create_XYZ = true;
    std::string out;
    EXPECT_FALSE(run([] { READ_KEYWORDS_FROM_FILE("x.ins"); }, out));
    EXPECT_TRUE(in_order(out, {"     >> x_ins.CFL file has been created.", "     >> x_ins.CIF file has been created.",
                               "     > x_ins_A.XYZ file has been created."}));
    EXPECT_EQ(out.find(".INS file has been created."), std::string::npos);
    EXPECT_EQ(FILENAME_IN.INS, "x.ins");

    // A cell and no atoms: the reading ends before them, no file is written of it, and the
    // run of the file named ends failed.
    test_support::write_file("x.ins", "TITL x\nCELL 0.71073 5 6 7 90 90 90\n");
    EXPECT_TRUE(run([] { READ_KEYWORDS_FROM_FILE("x.ins"); }, out));
    EXPECT_TRUE(in_order(out, {"     FVAR and PLAN keywords are missing in the .INS/.RES file !!",
                               "     !! No structure read from x.ins: the model is left as it was !!"}));
    EXPECT_EQ(out.find("has been created"), std::string::npos) << out;

    // Asked for by the settings, the conversion ends the program; the own format does not count.
    test_support::write_file("x.ins", "TITL x\nCELL 0.71073 5 6 7 90 90 90\nSFAC C\nUNIT 1\nFVAR 1.0\n"
                                      "C1 1 0.1 0.2 0.3 11.0 0.05\nEND\n");
    reset();
    CHECK_OK = true;
    CLA_CREATE_INS = true;
    EXPECT_FALSE(run([] { READ_KEYWORDS_FROM_FILE("x.ins"); }, out));
    CLA_CREATE_CIF = true;
    EXPECT_TRUE(run([] { READ_KEYWORDS_FROM_FILE("x.ins"); }, out));
}

TEST_F(BatchTest, CifReportsEndTheRunOnlyWhenTheSettingsAskedForThem) {
    test_support::write_file("Run.cif", "data_x\n_cell_length_a 5\n_cell_length_b 6\n_cell_length_c 7\n_cell_angle_alpha 90\n"
                                        "_cell_angle_beta 90\n_cell_angle_gamma 90\n");
    create_report_HTML = true;
    std::string out;
    EXPECT_FALSE(run([] { READ_KEYWORDS_FROM_FILE("Run.cif"); }, out));
    EXPECT_TRUE(
        in_order(out, {"       >> No symmetry operator: Space group can not be deduced !!",
                       "     CIF archive: Run.cif"}));
    EXPECT_TRUE(REPORT_KIND_HTML);
    EXPECT_EQ(ARCHIVE_CIF, "Run.cif");
    EXPECT_TRUE(KEYWORD_READ_CIF);

    reset();
    create_report_HTML = true;
    CLA_CREATE_REPORT_HTML = true;
    EXPECT_TRUE(run([] { READ_KEYWORDS_FROM_FILE("Run.cif"); }, out));
    EXPECT_TRUE(in_order(out, {"     CIF archive: Run.cif", "      >>> Run_structural_report.html file has been created."}));
}

TEST_F(BatchTest, PymolCifIsNamedAfterTheInput) {
    std::filesystem::create_directory("run.d");
    test_support::write_file("run.d/x.cif",
                             "data_x\n_cell_length_a 5\n_cell_length_b 5\n_cell_length_c 5\n_cell_angle_alpha 90\n"
                             "_cell_angle_beta 90\n_cell_angle_gamma 90\n_symmetry_space_group_name_H-M 'P 1'\n");
    create_CIF_PYMOL = true;
    std::string out;
    run([] { READ_KEYWORDS_FROM_FILE("run.d/x.cif"); }, out);
    EXPECT_EQ(FILENAME_OUT.CIF_PYMOL, "run.d/x_cif_pml.CIF");
    EXPECT_TRUE(in_order(out, {"     >> run.d/x_cif_pml.CIF CIF file for Pymol has been created."}));
    EXPECT_TRUE(std::filesystem::exists("run.d/x_cif_pml.CIF"));
    // A CIF without a cell and a group gives no structure file.
    test_support::write_file("run.d/y.cif", "data_y\n");
    run([] { READ_KEYWORDS_FROM_FILE("run.d/y.cif"); }, out);
    EXPECT_FALSE(test_support::holds(out, "y_cif_pml.CIF CIF file for Pymol has been created")) << out;
    EXPECT_FALSE(std::filesystem::exists("run.d/y_cif_pml.CIF"));
    // Nor a Rietveld file without a cell and a group, or a SHELX file cut before its cell.
    const std::pair<std::string, std::string> failed[] = {
        {"run.d/y.pcr", "COMM cut\n! lambda1\n1.54056\n"},
        {"run.d/y.ins", "TITL cut\nCELL 0.71073 5.0\n"},
    };
    for (const auto& [name, content] : failed) {
        reset();
        create_CIF_PYMOL = true;
        test_support::write_file(name, content);
        run([&name = name] { READ_KEYWORDS_FROM_FILE(name); }, out);
        EXPECT_FALSE(test_support::holds(out, "has been created")) << name << "\n" << out;
        for (const auto& entry : std::filesystem::directory_iterator("run.d"))
            EXPECT_EQ(entry.path().string().find("y_"), std::string::npos) << entry.path();
    }
}

// A command file of another extension runs line by line as a .cfl does (it was read in two
// passes that ran none of its actions).
TEST_F(BatchTest, OtherExtensionsAreCommandFilesRunAsACflIs) {
    test_support::write_file("job.txt", "! nothing\n");
    std::string out;
    EXPECT_FALSE(run([] { READ_KEYWORDS_FROM_FILE("job.txt"); }, out));
    EXPECT_TRUE(INPUT_CFL);
    EXPECT_FALSE(base::unit_is_open(59));
    EXPECT_TRUE(FILE_ARGUMENT);
    EXPECT_TRUE(KEYWORDS_RUN_ONE_BY_ONE);
}

TEST_F(BatchTest, AReflectionFileNamedIsRefusedNamingFile) {
    test_support::write_file("r.hkl", "   1   0   0   12.00    1.00\n");
    std::string out;
    EXPECT_TRUE(run([] { READ_KEYWORDS_FROM_FILE("r.hkl"); }, out));
    EXPECT_TRUE(in_order(out, {"    Input MIRVANTE file: r.hkl", "   ",
                               "    !! r.hkl is a reflection file, no command file: FILE r.hkl reads it !!"}))
        << out;
    EXPECT_FALSE(INPUT_CFL);
    EXPECT_FALSE(base::unit_is_open(59));
}

TEST_F(BatchTest, PromptKeyListsTheKeywordsAndAsksAgain) {
    feed("KEY\n\n");
    std::string out;
    // The list ends the program; without its keys file open it has no closing line.
    EXPECT_TRUE(run([] { READ_KEYWORDS_FROM_FILE(""); }, out));
    EXPECT_TRUE(in_order(out, {"   >> Enter input file (.CFL): ", "     > MIRVANTE keywords list:", "       . ZUNIT"}));
    EXPECT_EQ(out.find("keys stored in"), std::string::npos);
    EXPECT_FALSE(FILE_ARGUMENT);
}

TEST_F(BatchTest, PromptHelpWords) {
    feed("help cell wave\n");
    std::string out;
    run([] { READ_KEYWORDS_FROM_FILE(""); }, out);
    EXPECT_EQ(NB_HELP_ARG, 2);
    EXPECT_EQ(base::trim(HELP_ARG(2)), "WAVE");
    // The keyword blocks asked for, without the program header or the whole list.
    const std::string header = "MIRVANTE has been created to perform basic";
    const std::string list_head = "    >>> LIST OF MIRVANTE KEYWORDS:";
    EXPECT_TRUE(in_order(out, {"    > CELL:", "    > WAVE:"}));
    EXPECT_FALSE(test_support::holds(out, header)) << out;
    EXPECT_EQ(count_of(out, list_head), 0);
    // A plain HELP afterwards shows the same two again.
    feed("HELP\n");
    run([] { READ_KEYWORDS_FROM_FILE(""); }, out);
    EXPECT_EQ(NB_HELP_ARG, 2);
    EXPECT_TRUE(in_order(out, {"    > CELL:", "    > WAVE:"}));
    EXPECT_FALSE(test_support::holds(out, header)) << out;
    reset();
    feed("MAN\n");
    run([] { READ_KEYWORDS_FROM_FILE(""); }, out);
    // The header first, then every keyword.
    const std::size_t header_at = out.find(header);
    ASSERT_NE(header_at, std::string::npos) << out;
    EXPECT_LT(header_at, out.find(list_head)) << out;
    EXPECT_TRUE(in_order(out, {list_head, "    > CELL:", "    > WAVE:"}));
}

TEST_F(BatchTest, PromptEndsOnQuitEmptyAnswerAndEndOfInput) {
    std::string out;
    feed("quit\n");
    EXPECT_TRUE(run([] { READ_KEYWORDS_FROM_FILE(""); }, out));
    feed("Exit now\n");
    EXPECT_TRUE(run([] { READ_KEYWORDS_FROM_FILE(""); }, out));
    feed("\n");
    EXPECT_FALSE(run([] { READ_KEYWORDS_FROM_FILE(""); }, out));
    feed("missing\nother\n");
    EXPECT_FALSE(run([] { READ_KEYWORDS_FROM_FILE(""); }, out));
    EXPECT_EQ(count_of(out, "   >> Enter input file (.CFL): "), 3);
}

TEST_F(BatchTest, PromptedCommandFileIsOnlyRecorded) {
    test_support::write_file("Job.cfl", "! a comment only\n");
    feed("Job\n");
    std::string out;
    EXPECT_FALSE(run([] { READ_KEYWORDS_FROM_FILE(""); }, out));
    EXPECT_TRUE(INPUT_CFL);
    EXPECT_FALSE(FILE_ARGUMENT);
    EXPECT_FALSE(KEYWORDS_RUN_ONE_BY_ONE);
    EXPECT_TRUE(in_order(out, {"    Input MIRVANTE file: Job.cfl"}));
    EXPECT_FALSE(base::unit_is_open(59));
}

TEST_F(BatchTest, OnlyP4pFileOfTheFolder) {
    GET_P4P_FILE_NAME();
    EXPECT_TRUE(FILENAME_IN.P4P.empty());
    test_support::write_file("Crystal.P4P", "");
    test_support::write_file("notes.txt", "");
    GET_P4P_FILE_NAME();
    EXPECT_EQ(FILENAME_IN.P4P, "Crystal.P4P");
    test_support::write_file("other.p4p", "");
    GET_P4P_FILE_NAME();
    EXPECT_TRUE(FILENAME_IN.P4P.empty());
    // The folder is listed directly: no listing file is left behind.
    EXPECT_FALSE(base::file_exists("p4p.lst"));
}

// ---- Fixed-order runner ---------------------------------------------------------------------

TEST_F(BatchTest, RunnerOrderIsItsOwn) {
    KEYWORD_SPGR = true;
    NB_DIST_CALC = 1;
    KEYWORD_CELL = true;
    std::string out;
    EXPECT_FALSE(run([] { RUN_KEYWORDS(); }, out));
    EXPECT_TRUE(in_order(out, {"   ", "  " + std::string(68, '%'), "  " + std::string("          Crystallographic unit cell "),
                               kNoGroup, "      . DISTANCES CALCULATIONS"}));
    // Distances need the cell.
    KEYWORD_CELL = false;
    run([] { RUN_KEYWORDS(); }, out);
    EXPECT_EQ(out.find("DISTANCES CALCULATIONS"), std::string::npos);
}

TEST_F(BatchTest, RunnerReadsTheShelxFileAndReportsTheGroupTwice) {
    const std::string head = "TITL x\nCELL 0.7 10 11 12 90 100 90\nZERR 4 0 0 0 0 0 0\nLATT 1\n";
    const std::string atoms = "SFAC C\nUNIT 4\nFVAR 1.0\nC1 1 0.1 0.2 0.3 11.0 0.05\nEND\n";
    test_support::write_file("x.ins", head + "SYMM -X,1/2+Y,1/2-Z\n" + atoms);
    FILENAME_IN.INS = "x.ins";
    KEYWORD_READ_INS = true;
    const std::string group = "            > HM symbol : P 1 21/c 1";
    std::string out;
    EXPECT_FALSE(run([] { RUN_KEYWORDS(); }, out));
    EXPECT_TRUE(in_order(out, {"       >> SPACE GROUP : P 1 21/c 1", group, group})) << out;
    EXPECT_EQ(SHELX_MODULE::SHELX_LINE_COUNT, 3);
    EXPECT_EQ(count_of(out, group), 2);
    EXPECT_FALSE(base::unit_is_open(64));
    // Read after it, a file whose operators build no group has none, as when read alone: the
    // group of the file before is not reported for it.
    test_support::write_file("x.ins", head + "SYMM X+1/3,Y,Z\n" + atoms);
    SPACE_GROUP_SYMBOL = "???";
    EXPECT_FALSE(run([] { RUN_KEYWORDS(); }, out));
    EXPECT_EQ(count_of(out, kNoGroup), 0);
    EXPECT_EQ(count_of(out, group), 0);
    EXPECT_FALSE(KEYWORD_SPGR);
}

TEST_F(BatchTest, RunnerStopsAtAnUnknownSpecies) {
    KEYWORD_CHEM = true;
    KEYWORD_CELL = true;
    KEYWORD_PAUSE = true;
    KEYWORD_LST_MAT = true;
    NB_ATOMS_TYPE = 1;
    SFAC.TYPE(1) = "Xx";
    SFAC.NUMBER(1) = 4.0f;
    std::string out;
    EXPECT_FALSE(run([] { RUN_KEYWORDS(); }, out));
    EXPECT_TRUE(in_order(out, {"  " + std::string("          Crystallographic unit cell "),
                               "     !!! Xx: incorrect atomic symbol !!!"}));
    EXPECT_FALSE(ATOMIC_IDENTIFICATION_OK);
    EXPECT_EQ(out.find("List of transformation matrices"), std::string::npos);
    EXPECT_EQ(out.find("Press <Enter>"), std::string::npos);
    SFAC.TYPE(1) = "C";
    feed("\n");
    run([] { RUN_KEYWORDS(); }, out);
    // The atomic densities and the absorption report, known by their titles.
    EXPECT_TRUE(in_order(out, {"            Atomic density", "           Absorption coefficient calculation  (mu)   ",
                               "    > List of transformation matrices implemented in MIRVANTE: ", "   Press <Enter> key to continue."}));
}

TEST(RunnerMatrix, OnlyAVolumeKeepingMatrixTransformsTheCoordinates) {
    const struct {
        float det;
        bool keeps;
    } cases[] = {{1.0f, true},  {-1.0f, true},  {1.0005f, true}, {-0.9995f, true}, {2.0f, false},
                 {0.5f, false}, {-0.5f, false}, {0.0f, false},   {1.002f, false}};
    for (const auto& c : cases) EXPECT_EQ(FIXED_ORDER_RUNNER::keeps_volume(c.det), c.keeps) << c.det;
}

TEST_F(BatchTest, RunnerMatrixRow) {
    KEYWORD_MAT = true;
    KEYWORD_CELL = true;
    INPUT_INS = true;
    // A cell, which the file of the new setting carries on the new axes.
    UNIT_CELL.PARAM = {10.0f, 11.0f, 12.0f, 90.0f, 90.0f, 90.0f};
    CREATE_CELL_OBJECT();
    MAT = MATH_MODULE::Mat3{{{2.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}}};
    std::string out;
    run([] { RUN_KEYWORDS(); }, out);
    EXPECT_TRUE(in_order(out, {"    * Transformation matrix for metrics:", "    Initial cell parameters:"}));
    EXPECT_EQ(out.find("Transformation matrix for atomic coordinates"), std::string::npos);
    EXPECT_EQ(out.find("CREATE_NEW_INS"), std::string::npos);
    MAT = MATH_MODULE::Mat3{{{0.0f, 1.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}}};  // det -1
    run([] { RUN_KEYWORDS(); }, out);
    EXPECT_TRUE(
        in_order(out, {"    * Transformation matrix for metrics:", "    Initial cell parameters:",
                       "    Transformation matrix for atomic coordinates:", "    MIRVANT_new.INS file has been created "}));
}

TEST_F(BatchTest, RunnerReferencesOnlyWithCifOutput) {
    REF_SHELX = true;
    REF_SIR = true;
    std::string out;
    run([] { RUN_KEYWORDS(); }, out);
    EXPECT_EQ(out.find("SHELX PROGRAMS"), std::string::npos);
    KEYWORD_ACTA = true;
    run([] { RUN_KEYWORDS(); }, out);
    const auto titles = [&](const std::string& title) {
        int n = 0;
        for (auto at = out.find(title); at != std::string::npos; at = out.find(title, at + 1)) ++n;
        return n;
    };
    EXPECT_EQ(titles("SHELX PROGRAMS"), 1) << out;
    EXPECT_EQ(titles("SIR TEAM PROGRAMS"), 1);
}

TEST_F(BatchTest, RunnerReflectionFileBlock) {
    KEYWORD_FILE = true;
    KEYWORD_RINT = true;
    KEYWORD_SPGR = true;
    KEYWORD_FIND_HKL_LIST = true;  // without a rule: nothing to list
    HKL_FILE = "x.hkl";
    FORMAT_HKL = true;
    test_support::write_file("x.hkl", "   1   0   0  100.00    1.00\n");
    std::string out;
    run([] { RUN_KEYWORDS(); }, out);
    // The file is read as the sort pass reads it, its statistics not shown, before the analyses.
    EXPECT_TRUE(in_order(
        out, {kNoGroup, "       . HKL file name     : x.hkl", "     >> Structure is probably acentric",
              "    !! SPGR keyword mandatory for the Rint calculation procedure !!"}));
    // The report found no group: the reflections are not counted against one.
    EXPECT_EQ(out.find("Reflections in agreement with"), std::string::npos);
    EXPECT_EQ(out.find("Total number of reflections "), std::string::npos);
    EXPECT_EQ(HKL_MODULE::N_REF, 1);
    EXPECT_EQ(SORTED_FILE_THETA, "x_sort_theta.hkl");
    EXPECT_EQ(out.find("SEARCH_HKL_LIST"), std::string::npos);
    EXPECT_TRUE(HKL_MODULE::H.allocated());
}

// ---- Data-collection import -----------------------------------------------------------------

TEST(ImportNames, CompanionFilesOfAnOrdinaryCollection) {
    EXPECT_EQ(IMPORT_CIF::reflection_file_of("crystal_0m.p4p"), "crystal_0m.hkl");
    EXPECT_EQ(IMPORT_CIF::absorption_listing_of("crystal_0m.p4p"), "crystal.abs");
    EXPECT_EQ(IMPORT_CIF::reflection_file_of("crystal.p4p"), "crystal.hkl");
    EXPECT_EQ(IMPORT_CIF::absorption_listing_of("crystal.p4p"), ".abs");
    EXPECT_EQ(IMPORT_CIF::reflection_file_of("Data/XTAL_0M.P4P"), "Data/XTAL_0M.hkl");
    EXPECT_EQ(IMPORT_CIF::absorption_listing_of("Data/XTAL_0M.P4P"), "Data/XTAL.abs");
}

TEST_F(BatchTest, ImportStopsOnAnUnreadableP4p) {
    FILENAME_IN.P4P = "crystal.p4p";
    test_support::write_file("crystal.p4p", "");
    std::string out;
    EXPECT_TRUE(run([] { import_p4p_collection(); }, out));
    EXPECT_TRUE(in_order(out, {"      " + std::string(65, '.'), "    . P4P file: crystal.p4p", "   !! Problem reading .P4P file !!", "   ", "   Problem reading .P4P file !",
                               "   ", "   MIRVANTE will be stopped.", "   "}));
    // A named .P4P file that does not exist stops at once.
    FILENAME_IN.P4P = "absent.p4p";
    EXPECT_TRUE(run([] { import_p4p_collection(); }, out));
    EXPECT_NE(out.find("absent.p4p does not exist."), std::string::npos);
    EXPECT_EQ(out.find("READ_P4P"), std::string::npos);
}

TEST_F(BatchTest, OrdinaryImportWithoutFormula) {
    test_support::write_file("crystal_0m.p4p", "CELL 5 6 7 90 90 90\n");
    test_support::write_file("crystal_0m.hkl", "   1   0   0  154.32    3.21   1\n");
    FILENAME_IN.P4P = "crystal_0m.p4p";
    CHECK_OK = true;  // as the .P4P reader leaves it for a file it read
    EXPERT_MODE = true;
    ASSERT_EQ(base::open_unit(2, "mirvante.log", base::OpenMode::Replace), 0);
    std::string out;
    EXPECT_TRUE(run([] { import_p4p_collection(); }, out));
    EXPECT_EQ(MOLECULE.FORMULA, "C4 H9 N1 O6");
    EXPECT_FLOAT_EQ(MOLECULE.WEIGHT, 167.12f);
    EXPECT_EQ(FILENAME_IN.HKL, "crystal_0m.hkl");
    // The derived listing is missing: the last name tried stays.
    EXPECT_EQ(FILENAME_IN.ABS, "crystal_0m.abs");
    EXPECT_TRUE(in_order(out, {"    . P4P file: crystal_0m.p4p", "    . HKL file: crystal_0m.hkl",
                               "      >>> crystal_0m.abs does not exist !",
                               "     Warning : Data collection features (number of and type of scans, exposition time, ... ),",
                               "      !! No crystal_*._ls file in the current folder : Scan features will not be extracted !!",
                               "   ", "      >>> import.cif file has been created.", "   "}));
    // The reflection loop of the file follows the experiment description.
    EXPECT_NE(test_support::read_file("import.cif").find("   1    0    0   154.32     3.21    1"), std::string::npos);
    EXPECT_TRUE(IsValidCif("import.cif"));
    // The run leaves its log only as the import copy of expert mode.
    EXPECT_FALSE(base::file_exists("mirvante.log"));
    EXPECT_TRUE(base::file_exists("mirvante_import_cif.log"));
}

TEST_F(BatchTest, ImportWithRawFileNeedsNoReflectionFile) {
    test_support::write_file("crystal.p4p", "CELL 5 6 7 90 90 90\n");
    test_support::write_file("frames.RAW",
                             "   1   2   3  1234.5    12.3   1 0.12345-0.23456 0.34567-0.45678 0.56789-0.67891\n");
    FILENAME_IN.P4P = "crystal.p4p";
    FILENAME_IN.RAW = "frames.RAW";
    CHECK_OK = true;
    ASSERT_EQ(base::open_unit(2, "mirvante.log", base::OpenMode::Replace), 0);
    std::string out;
    EXPECT_TRUE(run([] { import_p4p_collection(); }, out));
    EXPECT_TRUE(HKL_COSINES);
    // The integration listings decide the runs taken: there are none here.
    EXPECT_FALSE(EFF(1));
    EXPECT_EQ(out.find("ABS file"), std::string::npos);
    EXPECT_EQ(out.find("Warning : Data collection"), std::string::npos);
    EXPECT_TRUE(in_order(out, {"      !! No crystal_*._ls file in the current folder : Scan features will not be extracted !!",
                               "      >>> import.cif file has been created."}));
    EXPECT_NE(test_support::read_file("import.cif").find("   1    2    3   1234.5     12.3    1"), std::string::npos);
    EXPECT_FALSE(base::file_exists("mirvante.log"));
    EXPECT_FALSE(base::file_exists("mirvante_import_cif.log"));
}

// A raw file named and missing stops the import before anything is read: no import.cif, no
// line saying one was made (it was made, with no reflection).
TEST_F(BatchTest, ImportWithAMissingRawFileStops) {
    test_support::write_file("crystal.p4p", "CELL 5 6 7 90 90 90\n");
    FILENAME_IN.P4P = "crystal.p4p";
    FILENAME_IN.RAW = "frames.RAW";
    CHECK_OK = true;
    std::string out;
    EXPECT_TRUE(run([] { import_p4p_collection(); }, out));
    EXPECT_TRUE(in_order(out, {"      >>> frames.RAW does not exist !"})) << out;
    EXPECT_EQ(out.find("has been created"), std::string::npos) << out;
    EXPECT_EQ(out.find("crystal_*._ls"), std::string::npos) << out;
    EXPECT_FALSE(base::file_exists("import.cif"));
}

TEST_F(BatchTest, ImportStopsOnARejectedFormula) {
    test_support::write_file("crystal.p4p", "CELL 5 6 7 90 90 90\n");
    test_support::write_file("crystal.hkl", "");
    FILENAME_IN.P4P = "crystal.p4p";
    CHECK_OK = true;
    MOLECULE.FORMULA = "C4 Qq2";
    ATOMIC_IDENTIFICATION_OK = false;
    feed("\n");
    std::string out;
    EXPECT_TRUE(run([] { import_p4p_collection(); }, out));
    EXPECT_TRUE(
        in_order(out, {"    ... Wrong input chemical formula! ...", "   ", "   Problem decoding molecule formula (C4 Qq2) in .P4P file !",
                       "   ", "   MIRVANTE will be stopped.", "   ", "   Press <Enter> key to continue."}));
    EXPECT_EQ(MOLECULE.FORMULA_SAVE, "C4 Qq2");
}

TEST_F(BatchTest, AutomaticCollectionOfAnXtalab) {
    for (const char* f : {"sample_auto.hkl", "sample_auto.cif"}) test_support::write_file(f, "");
    test_support::write_file("sample_auto.p4p", "CELL 5 6 7 90 90 90\n");
    FILENAME_IN.P4P = "sample_auto.p4p";
    CHECK_OK = true;
    DIFFRACTOMETER_SYNERGY = true;
    CIF_PARAMETER_DEVICE.diffrn_radiation_type = "MoK\\a";
    std::string out;
    EXPECT_TRUE(run([] { import_p4p_collection(); }, out));
    EXPECT_EQ(CIF_PARAMETER.sample_ID, "sample");
    EXPECT_EQ(EXPERIMENT.X_RAY_TARGET, "Mo");
    EXPECT_TRUE(
        in_order(out, {"  . P4P file: sample_auto.p4p", "  . HKL file: sample_auto.hkl",
                       "  . CIF file: sample_auto.cif",
                       // The collection's CIF (empty here) names no crystal system.
                       "   ... No crystal system extracted from .cif file !!",
                       "      >>> import.cif file has been created."}));
    // The data come from CrysAlis.
    EXPECT_NE(test_support::read_file("import.cif").find("HKL DATA from CRYSALIS"), std::string::npos);
    EXPECT_FALSE(base::unit_is_open(61));

    // The collection's crystal system is kept, lower case, for the crystal-system section.
    test_support::write_file("sample_auto.cif", "data_sample\n_space_group_crystal_system 'monoclinic'\n");
    UNIT_CELL.BRAVAIS_SYSTEM = "?";
    MOLECULE.FORMULA = "?";
    EXPECT_TRUE(run([] { import_p4p_collection(); }, out));
    EXPECT_EQ(UNIT_CELL.BRAVAIS_SYSTEM, "monoclinic");

    // Each companion file is needed.
    base::remove_file("sample_auto.cif");
    MOLECULE.FORMULA = "?";
    EXPECT_TRUE(run([] { import_p4p_collection(); }, out));
    EXPECT_NE(out.find("sample_auto.cif does not exist."), std::string::npos);
    EXPECT_EQ(out.find("import.cif file has been created"), std::string::npos);

    // Another name is told which file the collection should hold.
    test_support::write_file("sample.p4p", "CELL 5 6 7 90 90 90\n");
    FILENAME_IN.P4P = "sample.p4p";
    MOLECULE.FORMULA = "?";
    EXPECT_TRUE(run([] { import_p4p_collection(); }, out));
    EXPECT_NE(out.find("sample_auto.p4p expected"), std::string::npos);
}

// The collection's matrix is written beside the cell it gives, and only then: the matrix of
// another cell than the collection CIF's items is said and its items stay '?'. The matrix
// below gives 5 6 7 90 90 90 (its rows a*, b*, c* on the axes).
TEST_F(BatchTest, AnAutomaticCollectionWritesTheMatrixOnlyOfItsCell) {
    const std::string cell = "_cell_length_a 5.0000(3)\n_cell_length_b 6.0000(3)\n_cell_length_c 7.0000(3)\n"
                             "_cell_angle_alpha 90\n_cell_angle_beta 90\n_cell_angle_gamma 90\n";
    const std::string ub = "_diffrn_orient_matrix_UB_11 0.2000000\n_diffrn_orient_matrix_UB_12 0\n"
                           "_diffrn_orient_matrix_UB_13 0\n_diffrn_orient_matrix_UB_21 0\n"
                           "_diffrn_orient_matrix_UB_22 0.1666667\n_diffrn_orient_matrix_UB_23 0\n"
                           "_diffrn_orient_matrix_UB_31 0\n_diffrn_orient_matrix_UB_32 0\n"
                           "_diffrn_orient_matrix_UB_33 0.1428571\n";
    struct Case {
        std::string cif;
        bool taken;
    } cases[] = {{"data_sample\n" + cell + ub, true},
                 {"data_sample\n" + test_support::changed_text(cell, "7.0000(3)", "7.3000(3)") + ub, false}};
    for (const Case& c : cases) {
        test_support::write_file("sample_auto.hkl", "");
        test_support::write_file("sample_auto.cif", c.cif);
        test_support::write_file("sample_auto.p4p", "CELL 5 6 7 90 90 90\n");
        FILENAME_IN.P4P = "sample_auto.p4p";
        CHECK_OK = true;
        DIFFRACTOMETER_SYNERGY = true;
        MOLECULE.FORMULA = "?";
        std::string out;
        EXPECT_TRUE(run([] { import_p4p_collection(); }, out));
        const std::string written = test_support::read_file("import.cif");
        EXPECT_EQ(written.find("0.1428571") != std::string::npos, c.taken) << written;
        EXPECT_EQ(out.find("sample_auto.cif: the UB matrix gives the cell 5.0000 6.0000 7.0000 90.000 90.000 90.000, "
                           "not the cell of the file (5.0000 6.0000 7.3000 90.000 90.000 90.000): the matrix is not "
                           "taken") != std::string::npos,
                  !c.taken)
            << out;
    }
}

TEST_F(BatchTest, RawRoadWritesTheShelxFile) {
    std::string out;
    FILENAME_IN.RAW = "absent.RAW";
    EXPECT_TRUE(run([] { import_raw_file(); }, out));
    EXPECT_NE(out.find("absent.RAW does not exist."), std::string::npos);
    test_support::write_file("frames.raw", "");
    FILENAME_IN.RAW = "FRAMES.RAW";  // the name as the first word gave it
    EXPECT_TRUE(run([] { import_raw_file(); }, out));
    EXPECT_TRUE(in_order(out, {"      " + std::string(65, '.'), "   ", "   >> FRAMES_raw.HKL file (SHELX format) has been created."}));
    EXPECT_TRUE(base::file_exists("FRAMES_raw.HKL"));
}

}  // namespace
