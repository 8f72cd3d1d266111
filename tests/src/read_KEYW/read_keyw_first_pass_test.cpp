// The command-file loop: records the keywords of a command file, reports unknown ones.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Units.h"
#include "src/mirvante_init.h"
#include "src/mirvante_mod.h"
#include "src/read_CFL.h"
#include "src/read_KEYW.h"
#include "tests/base/console_capture.h"
#include "tests/base/temp_folder.h"

namespace {

using namespace GLOBAL_VARIABLES;
using READ_CFL::KEYWORD_LINE;

class CflFileLoop : public ::testing::Test {
protected:
    void SetUp() override {
        MIRVANTE_INIT();
        KEYBOARD_SESSION = false;
        READ_CFL::reset_working_storage();
    }
    void TearDown() override {
        base::close_unit(READ_CFL::CFL_UNIT);
        MIRVANTE_INIT();
    }
    // Reads the file on unit 59 as the start menu's driver does; returns the console text.
    std::string read_file(const std::string& path) {
        test_support::ConsoleCapture capture;
        EXPECT_EQ(base::open_unit(READ_CFL::CFL_UNIT, path, base::OpenMode::Old), 0) << path;
        READ_CFL_INPUT_FILE(READ_CFL::CFL_UNIT);
        base::close_unit(READ_CFL::CFL_UNIT);
        return capture.text();
    }
    std::string read_text(const std::string& text) {
        const std::string path = folder_.file("job.cfl");
        test_support::write_file(path, text);
        return read_file(path);
    }
    test_support::TempFolder folder_;
};

TEST_F(CflFileLoop, SkipsCommentsCutsTrailingCommentsAndReportsUnknownKeywords) {
    const std::string out = read_file(std::string(MIRVANTE_TEST_DATA) + "/cfl_comments_unknown_and_trailing_comment.cfl");
    EXPECT_EQ(out,
              "   \n"
              "    > CELL PARAMETERS:       5.0000      5.0000      5.0000      90.000      90.000      90.000\n"
              "   \n"
              "    Input: FOO 1\n"
              "    Unknown MIRVANTE keyword !!\n"
              "   \n"
              "   \n"
              "    . TITL: SAMPLE\n"
              "   \n"
              "    > CELL PARAMETERS:       6.0000      6.0000      6.0000      90.000      90.000      90.000\n");
    // Nothing runs between the lines: the second CELL line's values are what remains.
    EXPECT_EQ(KEYWORD_LINE.INPUT_KEYWORD, "CELL");
    EXPECT_EQ(KEYWORD_LINE.ARG_LINE, "6 6 6 90 90 90");
    EXPECT_LT(IER, 0);  // the loop ended at the end of the file
    EXPECT_FALSE(UNKNOWN_CFL_KEYWORD);
}

TEST_F(CflFileLoop, EachLineReachesTheInterpreterCleanedAndUpperCased) {
    struct Case {
        std::string record;
        std::string keyword;
        std::string arg_line;
    };
    const std::vector<Case> cases = {
        {"CELL 5 5 5 90 90 90 ! test cell\n", "CELL", "5 5 5 90 90 90"},
        {"   titl Zinc oxide! at 100 K\n", "TITL", "ZINC OXIDE"},
        {"cell 5 5 5\r\n", "CELL", "5 5 5"},
        // A file name keeps the case in which it was written.
        {"read_cif MyFile.cif no_out\r\n", "READ_CIF", "MyFile.cif NO_OUT"},
        // A record longer than 256 characters is refused whole: the line before stays.
        {"TITL " + std::string(300, 'a') + "\n", "READ_CIF", "MyFile.cif NO_OUT"},
    };
    for (const Case& c : cases) {
        read_text(c.record);
        EXPECT_EQ(KEYWORD_LINE.INPUT_KEYWORD, c.keyword) << c.record;
        EXPECT_EQ(KEYWORD_LINE.ARG_LINE, c.arg_line) << c.record;
    }

    read_text("read_cif MyFile.cif no_out\n");
    EXPECT_TRUE(KEYWORD_LINE.KW_READ_FILE);
    EXPECT_EQ(KEYWORD_LINE.NB_ARG, 1);
    EXPECT_EQ(KEYWORD_LINE.ARG_STRING(1), "MyFile.cif");
    EXPECT_FALSE(DETAILS_ON_SCREEN);
}

TEST_F(CflFileLoop, CommentsAndBlankLinesAloneGiveNothing) {
    const READ_CFL::KEYWORD_LINE_RECORD before = KEYWORD_LINE;
    EXPECT_EQ(read_text("! CELL 5 5 5 90 90 90\n#FOO\n\n  \n   ! indented comment\n"), "");
    EXPECT_EQ(KEYWORD_LINE, before);
}

TEST_F(CflFileLoop, CommandFileLinesAreNeverJournaled) {
    test_support::InFolder in(folder_.path());
    MIRVANTE_MODULE::CREATE_OOL = true;
    read_text("CELL 5 6 7\n");
    EXPECT_FALSE(base::unit_is_open(READ_CFL::CFL_JOURNAL_UNIT));
    EXPECT_FALSE(base::unit_is_open(READ_CFL::OOL_JOURNAL_UNIT));
}

TEST_F(CflFileLoop, AReadErrorIsReportedAndEndsTheLoop) {
    test_support::ConsoleCapture capture;
    READ_CFL_INPUT_FILE(58);  // nothing is connected: every read fails
    EXPECT_GT(IER, 0);
    EXPECT_EQ(capture.text(),
              " \n"
              "   >> Error reading file at line: 1 !\n"
              " \n");
}

}  // namespace
