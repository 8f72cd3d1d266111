// The mode, debug and CIF-output keywords of the command-keyword interpreter, beyond what the
// keyword loop's own tests show.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/src/app_fixture.h"
#include "base/Units.h"
#include "src/mirvante_mod.h"
#include "src/read_KEYW.h"
#include "src/text_mod.h"

namespace {

using namespace GLOBAL_VARIABLES;

// The tests feed single lines to the interpreter and then read the globals it sets, so the lines
// within one test build on each other.
class ModeKeywordTest : public test_support::AppTest {
protected:
    // The flag is cleared first, so a word left unrecognised by an earlier line cannot fail this
    // one.
    void line(std::string text) {
        UNKNOWN_KEYWORD = false;
        IDENTIFICATION_KEYWORDS(text);
        EXPECT_FALSE(UNKNOWN_KEYWORD) << text;
    }
};

TEST_F(ModeKeywordTest, ActaOpensTheOutputCifOnceAndKeepsIt) {
    for (std::string& l : TEXT_MODULE::CIF_TITLE_LINE) l = "    ";
    // The title carries trailing blanks and the other lines are blanks alone. The file text
    // expected below has them trimmed: "# title", then empty lines.
    TEXT_MODULE::CIF_TITLE_LINE(1) = "# title   ";
    line("ACTA some words");
    EXPECT_TRUE(KEYWORD_ACTA);
    ASSERT_TRUE(base::unit_is_open(CIF_MODULE::CIF_UNIT));
    // This line marks the file: had the second or third ACTA emptied it, the text would be missing
    // at the end.
    base::write_line(CIF_MODULE::CIF_UNIT, "_cell_length_a 5.0");
    // A second ACTA must not empty what the calculations wrote.
    line("ACTA");
    line("CIF_OFF");
    EXPECT_FALSE(KEYWORD_ACTA);
    EXPECT_TRUE(base::unit_is_open(CIF_MODULE::CIF_UNIT));
    line("ACTA");
    base::close_unit(CIF_MODULE::CIF_UNIT);
    EXPECT_EQ(test_support::read_file("mirvante.cif"),
              "# title\n" + std::string(9, '\n') + "\ndata_mirvante\n\n_cell_length_a 5.0\n");
    EXPECT_EQ(console(), "");
}

TEST_F(ModeKeywordTest, ActaWithoutAWritableOutputCifSaysSoAndAsksForNothing) {
    // A directory under the output name makes opening the file fail.
    std::filesystem::create_directory("mirvante.cif");
    line("ACTA");
    EXPECT_FALSE(KEYWORD_ACTA);
    EXPECT_EQ(console(), "   \n    !! Problem opening mirvante.cif file !!\n   \n");
}

TEST_F(ModeKeywordTest, DebugWhileTheFileIsOpenOnlyChangesTheLevels) {
    line("&DEBUG_3");
    // The plain form takes level 3 off and leaves levels 1 and 2 on.
    line("&DEBUG");
    base::close_unit(DEBUG_UNIT);
    const std::string text = test_support::read_file("mirvante_debug.txt");
    EXPECT_EQ(text.find("debug level"), text.rfind("debug level"));  // one header
    EXPECT_TRUE(DEBUG_LEVEL_1 && DEBUG_LEVEL_2);
    EXPECT_FALSE(DEBUG_LEVEL_3);
}

TEST_F(ModeKeywordTest, HfixAndTheModeToggles) {
    line("SHELXL_HFIX 1 2");
    EXPECT_TRUE(KEYWORD_HFIX);
    line("MODE");
    // The second MODE undoes the first.
    line("MODE");
    EXPECT_FALSE(EXPERT_MODE);
    line("EXPERT_ON");
    line("EXPERT_OFF x");
    EXPECT_FALSE(EXPERT_MODE);
    EXPECT_EQ(console(), "");
}

}  // namespace
