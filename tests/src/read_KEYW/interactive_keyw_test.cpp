// The entry of the command-keyword interpreter as the keyword loop uses it: the mode, debug
// and detail keywords, known and unknown keywords.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/src/app_fixture.h"
#include "base/Console.h"
#include "base/Units.h"
#include "src/mirvante_init.h"
#include "src/mirvante_mod.h"
#include "src/read_KEYW.h"

namespace {

using namespace GLOBAL_VARIABLES;

// Sends single lines to IDENTIFICATION_KEYWORDS and checks the global flags, the console text and
// the debug file they leave. The flags outlive a line, so within a test the order matters: many
// lines start from the state left by the one before. Where a test needs another starting point it
// sets the flag by hand.
class CommandKeywordTest : public test_support::AppTest {
protected:
    CommandKeywordTest() : AppTest("", test_support::LogFile::as_initialised) {}
    // One line, as the loop hands it on: UNKNOWN_KEYWORD cleared first.
    void line(std::string text) {
        // A value left by an earlier unknown word could otherwise pass for the verdict on this
        // line.
        UNKNOWN_KEYWORD = false;
        // The interpreter rewrites the string it is given, which is why this helper takes its text
        // by value.
        IDENTIFICATION_KEYWORDS(text);
    }
};

TEST_F(CommandKeywordTest, ExpertAndUserModes) {
    // The cases run in sequence on one EXPERT_MODE. USER twice shows that it sets rather than
    // toggles, while MODE turns the false left by USER into true and CHANGE_MODE turns that back
    // into false.
    const std::vector<std::pair<const char*, bool>> cases = {
        {"EXPERT", true}, {"EXPERT OFF", false}, {"EXPERT_ON ON", true}, {"EXPERT YES", true},
        {"USER", false},  {"USER", false},       {"MODE", true},         {"CHANGE_MODE", false},
        {"EXPERT_MODE= OFF", false},
    };
    for (const auto& [text, expert] : cases) {
        SCOPED_TRACE(text);
        line(text);
        EXPECT_EQ(EXPERT_MODE, expert);
        EXPECT_FALSE(UNKNOWN_KEYWORD);
    }
    EXPECT_EQ(console(), "");
}

TEST_F(CommandKeywordTest, DebugKeywordsNeedExpertModeUnlessWrittenWithAmpersand) {
    line("DEBUG");
    EXPECT_FALSE(DEBUG_MODE);
    EXPECT_FALSE(std::filesystem::exists("mirvante_debug.txt"));

    // The ampersand form works in user mode without switching expert mode on. It sets level 1 and
    // opens the debug unit.
    line("&DEBUG");
    EXPECT_TRUE(DEBUG_MODE);
    EXPECT_TRUE(DEBUG_LEVEL_1);
    EXPECT_FALSE(EXPERT_MODE);
    EXPECT_TRUE(base::unit_is_open(DEBUG_UNIT));

    EXPERT_MODE = true;
    // DEBUG_3 brings level 2 with it. The plain DEBUG that follows drops level 3 but leaves level
    // 2 set.
    line("DEBUG_3");
    EXPECT_TRUE(DEBUG_LEVEL_2);
    EXPECT_TRUE(DEBUG_LEVEL_3);
    line("DEBUG");
    EXPECT_TRUE(DEBUG_LEVEL_2);
    EXPECT_FALSE(DEBUG_LEVEL_3);
    // Unquoted, DEBUG 2 ON is DEBUG with an argument; quoted, it is the level-2 keyword.
    DEBUG_LEVEL_2 = false;
    // Level 2 was cleared by hand just above because plain DEBUG would have left an old value
    // standing.
    line("DEBUG 2 ON");
    EXPECT_FALSE(DEBUG_LEVEL_2);
    line("\"DEBUG 2 ON\"");
    EXPECT_TRUE(DEBUG_LEVEL_2);

    EXPERT_MODE = false;
    // Out of expert mode this spelling is ignored, so debugging stays on.
    line("DEBUG_OFF");
    EXPECT_TRUE(DEBUG_MODE);
    line("&DEBUG OFF");
    EXPECT_TRUE(DEBUG_MODE);  // "&DEBUG" with the argument OFF
    // Written as one word it takes effect: the mode and the three levels are cleared and the unit
    // is closed, but the file stays on disk.
    line("&DEBUG_OFF");
    EXPECT_FALSE(DEBUG_MODE || DEBUG_LEVEL_1 || DEBUG_LEVEL_2 || DEBUG_LEVEL_3);
    EXPECT_FALSE(base::unit_is_open(DEBUG_UNIT));
    EXPECT_TRUE(std::filesystem::exists("mirvante_debug.txt"));
}

TEST_F(CommandKeywordTest, ADebugFileThatCannotBeOpenedLeavesDebuggingOff) {
    // A directory of the same name makes opening the file fail, without depending on access
    // rights.
    std::filesystem::create_directory("mirvante_debug.txt");
    line("&DEBUG_2");
    EXPECT_FALSE(DEBUG_MODE);
    EXPECT_FALSE(DEBUG_LEVEL_2);
    EXPECT_NE(console().find("  !! Problem opening mirvante_debug.txt file !!"), std::string::npos);
}

TEST_F(CommandKeywordTest, DetailTextsCountAnywhereInTheLine) {
    // The before value is put into DETAILS_ON_SCREEN ahead of the line, so a case can tell a
    // switch that was changed from one that was left alone.
    struct Case {
        const char* text;
        bool before, after;
    };
    // NO_OUT also contains OUT, so the negative text has to win: SORT NO_OUT goes from true to
    // false, SORT OUT from false to true.
    const std::vector<Case> cases = {
        {"NO_DET", true, true},                  // user mode: nothing
        {"NO_DETAILS", true, false},             // the word itself, for this line
        {"SORT NO_OUT", true, false},
        {"SORT OUT", false, true},
        {"READ_HKL RUN_NO_OUT.HKL", true, false},  // inside a file name too
        {"READ_TIDY_OUT X", false, true},          // and inside the keyword
        {"LST_ATOMS", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        DETAILS_ON_SCREEN = c.before;
        line(c.text);
        EXPECT_EQ(DETAILS_ON_SCREEN, c.after);
    }
    // NO_DETAILS above switched the screen details off without setting this flag; in expert mode
    // NO_DET sets both.
    EXPECT_FALSE(KEYWORD_NO_DETAILS);
    EXPERT_MODE = true;
    line("NO_DET");
    EXPECT_TRUE(KEYWORD_NO_DETAILS);
    EXPECT_FALSE(DETAILS_ON_SCREEN);
}

TEST_F(CommandKeywordTest, KnownAndUnknownKeywords) {
    struct Case {
        const char* text;
        bool unknown;
        std::string output;
    };
    // Known does not mean carried out: a missing file or argument gives a message but leaves
    // UNKNOWN_KEYWORD false. CELL=5.4, &ACTA and EXP show that a near spelling is still unknown,
    // though FILE= is taken as FILE.
    const std::vector<Case> cases = {
        {"FOO BAR", true, ""},
        {"END 1", false, ""},
        {"QUIT", false, ""},
        {"HFIX", false, ""},       // the dispatcher's group speaks for it
        {"READ_CIF my.cif", false, "   \n      >>> my.cif does not exist !\n   \n"},
        {"&FIC", false, "   \n      >>> import.cif does not exist !\n   \n"},
        {"FILE= x.hkl", false, "   \n      >>> x.hkl does not exist !\n   \n"},
        {"ACTA", false, ""},
        {"STRUCT", false, "   \n    Warning: Argument(s) is(are) mandatory for STRUCTURE_FACTOR keyword ...\n   \n"},
        {"CELL=5.4 5.4", true, ""},
        {"&ACTA", true, ""},
        {"EXP", true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        line(c.text);
        EXPECT_EQ(UNKNOWN_KEYWORD, c.unknown);
        // The text is read after each line, so one case's message cannot run into the next.
        EXPECT_EQ(console(), c.output);
    }
}

TEST_F(CommandKeywordTest, TheLineIsUpperCasedExceptTheFileNameOfAFileKeyword) {
    // The interpreter is called directly here, since the line() helper would keep the rewritten
    // text to itself.
    std::string text = "sort abc";
    IDENTIFICATION_KEYWORDS(text);
    EXPECT_EQ(text, "SORT ABC");
    text = "READ_CIF MyFile.cif ALL";
    IDENTIFICATION_KEYWORDS(text);
    EXPECT_EQ(text, "READ_CIF MyFile.cif ALL");
}

}  // namespace
