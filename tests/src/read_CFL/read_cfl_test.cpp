// The data-keyword interpreter frame, its journals and group table, and the matrix check.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "base/Console.h"
#include "base/Stop.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/matrix_mod.h"
#include "src/mirvante_init.h"
#include "src/mirvante_mod.h"
#include "src/read_CFL.h"
#include "tests/base/console_capture.h"
#include "tests/base/temp_folder.h"

namespace {

using namespace GLOBAL_VARIABLES;
using READ_CFL::KEYWORD_LINE;

class CflFrame : public ::testing::Test {
protected:
    void SetUp() override {
        MIRVANTE_INIT();
        KEYBOARD_SESSION = false;
        READ_CFL::reset_working_storage();
        base::console::set_input(&in_);
    }
    void TearDown() override {
        base::close_unit(READ_CFL::CFL_JOURNAL_UNIT);
        base::close_unit(READ_CFL::OOL_JOURNAL_UNIT);
        base::console::set_input(nullptr);
        MIRVANTE_INIT();
        KEYBOARD_SESSION = false;
    }
    // One line through the interpreter, with the callers' clearing of the flags; returns
    // the line as the interpreter left it.
    std::string interpret(const std::string& line) {
        UNKNOWN_CFL_KEYWORD = false;
        UNKNOWN_KEYWORD = false;
        std::string l = line;
        IDENTIFICATION_CFL_KEYWORDS(l);
        return l;
    }
    std::vector<std::string> args() const {
        std::vector<std::string> a;
        for (int i = 1; i <= KEYWORD_LINE.NB_ARG; ++i) a.push_back(KEYWORD_LINE.ARG_STRING(i));
        return a;
    }
    test_support::ConsoleCapture console_;
    std::istringstream in_;
    test_support::TempFolder folder_;
    test_support::InFolder in_folder_{folder_.path()};
};

struct ParseCase {
    const char* line;
    const char* keyword;
    std::vector<std::string> args;
    bool unknown;
    const char* line_after;  // the line handed on to the command-keyword interpreter
};

TEST_F(CflFrame, SplitsKeywordAndArgumentsAndAppliesTheCaseRule) {
    const std::vector<ParseCase> cases = {
        {"cell 5.4 5.4 5.4 90 90 90", "CELL", {"5.4", "5.4", "5.4", "90", "90", "90"}, false,
         "CELL 5.4 5.4 5.4 90 90 90"},
        {"CELL= 5.4 5.4 5.4", "CELL", {"5.4", "5.4", "5.4"}, false, "CELL= 5.4 5.4 5.4"},
        {"CELL = 5.4 5.4 5.4", "CELL", {"5.4", "5.4", "5.4"}, false, "CELL = 5.4 5.4 5.4"},
        // No blank after "=": the "=" is part of the first item, which is no keyword.
        {"CELL=5.4 5.4 5.4", "CELL=5.4", {"5.4", "5.4"}, true, "CELL=5.4 5.4 5.4"},
        // A file keyword: the file name keeps its typed case, the rest is upper-cased.
        {"read_cif MyFile.cif no_out", "READ_CIF", {"MyFile.cif"}, true, "READ_CIF MyFile.cif NO_OUT"},
        {"READ_HKL Data/Run_1.hkl hklf5", "READ_HKL", {"Data/Run_1.hkl", "HKLF5"}, true,
         "READ_HKL Data/Run_1.hkl HKLF5"},
        // An option word inside another word is part of that word, not an option.
        {"READ_HKL RUN_NO_OUT.HKL", "READ_HKL", {"RUN_NO_OUT.HKL"}, true, "READ_HKL RUN_NO_OUT.HKL"},
        // The option word is taken out wherever it stands; the file name is the first word left.
        {"read_cif no_out My.cif", "READ_CIF", {"My.cif"}, true, "READ_CIF NO_OUT My.cif"},
        // A double-quoted name with a blank is one argument, without its quotes.
        {"READ_CIF \"My Data.cif\" NO_OUT", "READ_CIF", {"My Data.cif"}, true,
         "READ_CIF \"My Data.cif\" NO_OUT"},
        // A keyword of more than 32 characters is cut to 32; the rest is the first argument.
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 1", "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345", {"6789", "1"}, true,
         "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 1"},
        // A line that begins with a separator item has a blank keyword, not the last one's.
        {"/ 5 5", "", {"/", "5", "5"}, true, "/ 5 5"},
        {"SG_INFO", "SG_INFO", {}, true, "SG_INFO"},
    };
    for (const ParseCase& c : cases) {
        interpret("CELL 9 9 9 9 9 9");  // something to overwrite
        const std::string after = interpret(c.line);
        EXPECT_EQ(KEYWORD_LINE.INPUT_KEYWORD, c.keyword) << c.line;
        EXPECT_EQ(args(), c.args) << c.line;
        EXPECT_EQ(UNKNOWN_CFL_KEYWORD, c.unknown) << c.line;
        EXPECT_EQ(base::trim(after), c.line_after) << c.line;
    }
}

TEST_F(CflFrame, FileKeywordKeepsTypedTextAndWholeLongNames) {
    const std::string name = "/home/user/" + std::string(80, 'd') + "/Sample_A.cif";
    const std::string after = interpret("read_cif " + name + " no_out");
    EXPECT_TRUE(KEYWORD_LINE.KW_READ_FILE);
    ASSERT_EQ(KEYWORD_LINE.NB_ARG, 1);
    EXPECT_EQ(KEYWORD_LINE.ARG_STRING(1), name);  // not cut at 64 characters
    EXPECT_EQ(KEYWORD_LINE.ARG_LINE, name + " NO_OUT");
    EXPECT_EQ(KEYWORD_LINE.TYPED_ARG_LINE, name + " no_out");
    EXPECT_EQ(after, "READ_CIF " + name + " NO_OUT");
    EXPECT_FALSE(DETAILS_ON_SCREEN);

    // Any other keyword has its arguments in upper case, cut at 64, and its typed words kept.
    interpret("CELL abc.P4p " + std::string(70, 'x'));
    EXPECT_FALSE(KEYWORD_LINE.KW_READ_FILE);
    EXPECT_EQ(KEYWORD_LINE.ARG_STRING(1), "ABC.P4P");
    EXPECT_EQ(KEYWORD_LINE.ARG_STRING(2), std::string(64, 'X'));
    EXPECT_EQ(KEYWORD_LINE.TYPED_ARG_STRING(1), "abc.P4p");
    EXPECT_EQ(KEYWORD_LINE.TYPED_LINE, "CELL abc.P4p " + std::string(70, 'x'));
}

TEST_F(CflFrame, CommentLinesHaveNoEffect) {
    interpret("SPGR P 21/c");
    const READ_CFL::KEYWORD_LINE_RECORD before = KEYWORD_LINE;
    KEYBOARD_SESSION = true;
    MIRVANTE_MODULE::CREATE_OOL = true;
    DETAILS_ON_SCREEN = false;
    for (const char* line : {"! CELL 5 5 5 90 90 90", "# FOO"}) {
        const std::string after = interpret(line);
        EXPECT_EQ(after, line);
        EXPECT_FALSE(UNKNOWN_CFL_KEYWORD);
    }
    EXPECT_EQ(KEYWORD_LINE, before);
    EXPECT_FALSE(DETAILS_ON_SCREEN);
    EXPECT_FALSE(base::unit_is_open(READ_CFL::CFL_JOURNAL_UNIT));
    EXPECT_FALSE(base::unit_is_open(READ_CFL::OOL_JOURNAL_UNIT));
}

TEST_F(CflFrame, DetailWordsSwitchTheOutputPerLineOrForTheRun) {
    // Per line while NO_DETAILS was not given.
    interpret("CELL 5 5 5 90 90 90 NO_DETAILS");
    EXPECT_FALSE(DETAILS_ON_SCREEN);
    EXPECT_EQ(KEYWORD_LINE.NB_ARG, 6);
    interpret("CELL 5 5 5 90 90 90");
    EXPECT_TRUE(DETAILS_ON_SCREEN);

    // For the rest of the run after NO_DETAILS, until a whole DETAILS or OUT word.
    KEYWORD_NO_DETAILS = true;
    DETAILS_ON_SCREEN = false;
    interpret("CELL 5 5 5 90 90 90");
    EXPECT_FALSE(DETAILS_ON_SCREEN);
    EXPECT_EQ(KEYWORD_LINE.NB_ARG, 6);
    interpret("TITL LAYOUT OF THE DETAILSX");
    EXPECT_FALSE(DETAILS_ON_SCREEN);
    interpret("TITL out");
    EXPECT_TRUE(DETAILS_ON_SCREEN);
    EXPECT_EQ(args(), std::vector<std::string>{"OUT"});  // DETAILS and OUT stay arguments
    interpret("CELL 5 5 5 90 90 90");
    EXPECT_TRUE(DETAILS_ON_SCREEN);
    interpret("CELL 5 5 5 90 90 90 NO_OUT");
    EXPECT_FALSE(DETAILS_ON_SCREEN);
    interpret("CELL 5 5 5 90 90 90");
    EXPECT_FALSE(DETAILS_ON_SCREEN);
}

TEST_F(CflFrame, KeyboardLinesAreJournaledInBothJournals) {
    KEYBOARD_SESSION = true;
    MIRVANTE_MODULE::CREATE_OOL = true;
    test_support::write_file("mirvante.cfl", "OLD LINE\n");
    interpret("SPGR P n m a");
    interpret("read_cif MyFile.cif");
    interpret("FOO bar");  // unknown keywords are journaled too
    base::close_unit(READ_CFL::CFL_JOURNAL_UNIT);
    base::close_unit(READ_CFL::OOL_JOURNAL_UNIT);
    EXPECT_EQ(test_support::read_file("mirvante.cfl"), "SPGR P n m a\nread_cif MyFile.cif\nFOO bar\n");
    EXPECT_EQ(test_support::read_file("mirvante.ool"), "\\ SPGR P n m a ; read_cif MyFile.cif ; FOO bar ; \n");

    // Opened afresh later in the run: the one-line journal is replaced, the command journal
    // appended to with the setting 2.
    MIRVANTE_MODULE::CFL_FILE_APPEND = true;
    interpret("CELL 5 6 7");
    base::close_unit(READ_CFL::CFL_JOURNAL_UNIT);
    base::close_unit(READ_CFL::OOL_JOURNAL_UNIT);
    EXPECT_EQ(test_support::read_file("mirvante.cfl"), "SPGR P n m a\nread_cif MyFile.cif\nFOO bar\nCELL 5 6 7\n");
    EXPECT_EQ(test_support::read_file("mirvante.ool"), "\\ CELL 5 6 7 ; \n");
}

TEST_F(CflFrame, JournalsOnlyWhenTheKeyboardIsReadAndTheSettingsAskForThem) {
    MIRVANTE_MODULE::CREATE_OOL = true;
    interpret("CELL 5 6 7");  // not a keyboard session
    EXPECT_FALSE(std::filesystem::exists("mirvante.cfl"));
    EXPECT_FALSE(std::filesystem::exists("mirvante.ool"));

    KEYBOARD_SESSION = true;
    MIRVANTE_MODULE::CREATE_CFL_file = false;
    MIRVANTE_MODULE::CREATE_OOL = false;
    interpret("CELL 5 6 7");
    EXPECT_FALSE(std::filesystem::exists("mirvante.cfl"));
    EXPECT_FALSE(std::filesystem::exists("mirvante.ool"));
}

// Every data keyword's names reach its group: the tests of each group (read_cfl_model_test,
// read_cfl_content_test, read_cfl_atom_test, read_cfl_hkl_test, read_cfl_symm_test).
TEST_F(CflFrame, OtherKeywordsAreUnknown) {
    for (const char* other : {"FOO", "CELLS", "TITL_", "READ_CIF", "ZZ", "SYMMETRY"}) {
        test_support::ConsoleCapture capture;
        interpret(std::string(other) + " 1");
        EXPECT_TRUE(UNKNOWN_CFL_KEYWORD) << other;
        EXPECT_EQ(capture.text(), "") << other;
    }
}

TEST_F(CflFrame, MoreThanTwentyArgumentsAreRefusedByADataKeyword) {
    std::string many;
    for (int i = 1; i <= 25; ++i) {
        many += ' ';
        many += std::to_string(i);
    }
    {
        test_support::ConsoleCapture capture;
        interpret("ATOM" + many);
        EXPECT_FALSE(UNKNOWN_CFL_KEYWORD);
        EXPECT_EQ(capture.text(),
                  "   \n"
                  "    > Too many arguments for ATOM keyword (at most 20) !\n"
                  "   \n");
        EXPECT_EQ(KEYWORD_LINE.NB_ARG, 20);
        EXPECT_EQ(KEYWORD_LINE.ARG_STRING(20), "20");
    }
    {
        // A command keyword is only marked: its own interpreter takes its arguments.
        test_support::ConsoleCapture capture;
        interpret("LIST_ATOMS" + many);
        EXPECT_TRUE(UNKNOWN_CFL_KEYWORD);
        EXPECT_EQ(capture.text(), "");
        EXPECT_EQ(KEYWORD_LINE.NB_ARG, 20);
    }
}

TEST_F(CflFrame, AnUnreadableKeywordStopsAfterItsMessageAndThePause) {
    test_support::ConsoleCapture capture;
    std::string line = "   ";
    EXPECT_THROW(IDENTIFICATION_CFL_KEYWORDS(line), base::ProgramStop);  // end of input ends the pause
    EXPECT_EQ(capture.text(),
              "       >> Problem reading input keyword !\n"
              "       >> MIRVANTE will be stopped.\n"
              "   \n"
              "   \n"
              "   Press <Enter> key to continue.\n");
}

TEST(TestKeywordOpenFile, KnowsTheFileKeywordsOnly) {
    for (const char* kw : {"FILE", "HKL", "READ_CIF", "CIF", "READ_INS", "OPEN_SFRM", "READ_TIDY_OUT",
                           "EXTRACT_FROM_CIF", "READ_POWDERCELL", "READ_NREPORT_HTML", "READ_CIF   "}) {
        bool f = false;
        TEST_KEYWORD_OPEN_FILE(kw, f);
        EXPECT_TRUE(f) << kw;
    }
    for (const char* kw : {"CELL", "read_cif", "READ_CIFX", "", " READ_CIF", "WRITE_CIF"}) {
        bool f = true;
        TEST_KEYWORD_OPEN_FILE(kw, f);
        EXPECT_FALSE(f) << kw;
    }
}

struct MatrixCase {
    MATH_MODULE::Mat3 m;
    bool integer;
    float det;
};

TEST(CheckMatrice, ClassifiesWholeNumberMatricesAndGivesTheDeterminant) {
    const float half_tol = 1.0f - 0.0005f;
    const float twice_tol = 1.0f - 0.002f;
    const std::vector<MatrixCase> cases = {
        {MATH_MODULE::Mat3::identity(), true, 1.0f},
        {{{{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}}, true, 1.0f},
        {{{{1, -1, 0}, {1, 1, 0}, {0, 0, 1}}}, true, 2.0f},
        {{{{0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}, {0, 0, 1}}}, false, 0.5f},
        {{{{half_tol, 0, 0}, {0, 1, 0}, {0, 0, 1}}}, true, half_tol},
        {{{{twice_tol, 0, 0}, {0, 1, 0}, {0, 0, 1}}}, false, twice_tol},
        {{}, true, 0.0f},
        // Beyond the range of a 32-bit integer: still whole numbers, no overflow.
        {{{{1e20f, 0, 0}, {0, -3e12f, 0}, {0, 0, 1}}}, true, 1e20f * -3e12f},
        {{{{std::numeric_limits<float>::quiet_NaN(), 0, 0}, {0, 1, 0}, {0, 0, 1}}}, false, NAN},
    };
    for (const MatrixCase& c : cases) {
        // A result left by an earlier matrix never carries over.
        MAT_INTEGER = !c.integer;
        MAT_DET = -77.0f;
        CHECK_MATRICE(c.m);
        EXPECT_EQ(MAT_INTEGER, c.integer) << c.m(1, 1);
        if (std::isnan(c.det)) {
            EXPECT_TRUE(std::isnan(MAT_DET));
        } else {
            EXPECT_FLOAT_EQ(MAT_DET, c.det) << c.m(1, 1);
        }
    }
}

TEST(CheckMatrice, TracesItsEntryAtDebugLevelTwo) {
    test_support::TempFolder folder;
    const std::string debug = folder.file("debug.txt");
    ASSERT_EQ(base::open_unit(DEBUG_UNIT, debug, base::OpenMode::Replace), 0);
    DEBUG_LEVEL_2 = false;
    CHECK_MATRICE(MATH_MODULE::Mat3::identity());
    DEBUG_LEVEL_2 = true;
    CHECK_MATRICE(MATH_MODULE::Mat3::identity());
    DEBUG_LEVEL_2 = false;
    base::close_unit(DEBUG_UNIT);
    EXPECT_EQ(test_support::read_file(debug), " . routine : CHECK_MATRICE\n");
}

}  // namespace
