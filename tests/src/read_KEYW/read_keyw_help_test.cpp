// The documentation keywords of the command-keyword interpreter: the keyword help and its
// patterns, the guides, the expert help, the news selection, the introduction text and the
// keyword-name list; and the log that the help of the whole list switches off for one line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/src/app_fixture.h"
#include "base/Text.h"
#include "src/mirvante_mod.h"
#include "src/read_KEYW.h"

namespace {

using namespace GLOBAL_VARIABLES;
using MIRVANTE_MODULE::CREATE_LOG_file;

std::string framed(const std::string& text) { return "   \n  " + text + "\n   \n"; }

class HelpKeywordTest : public test_support::AppTest {
protected:
    void line(std::string text) {
        UNKNOWN_KEYWORD = false;
        IDENTIFICATION_KEYWORDS(text);
        EXPECT_FALSE(UNKNOWN_KEYWORD) << text;
    }
    std::vector<std::string> help_names() {
        std::vector<std::string> names;
        for (int i = 1; i <= NB_HELP_ARG; ++i) names.push_back(base::trim(HELP_ARG(i)));
        return names;
    }
    // The names of the keyword table that hold the text, in table order.
    std::vector<std::string> names_holding(const std::string& text) {
        std::vector<std::string> names;
        for (int i = 1; i <= NB_HELP_KEYWORDS; ++i)
            if (base::trim(HELP_STRING(i)).find(text) != std::string::npos) names.push_back(base::trim(HELP_STRING(i)));
        return names;
    }
    std::vector<std::string> listed_keys() {
        std::vector<std::string> names;
        for (int i = 1; i <= NB_HELP_KEYWORDS; ++i)
            if (WRITE_KEYS(i)) names.push_back(base::trim(HELP_STRING(i)));
        return names;
    }
};

TEST_F(HelpKeywordTest, HelpRecordsTheNamesAsked) {
    CREATE_LOG_file = true;
    MANUAL_OUTPUT = false;
    line("HELP cell");
    EXPECT_TRUE(KEYWORD_HELP);
    EXPECT_EQ(help_names(), (std::vector<std::string>{"CELL"}));
    line("MAN WAVE CELL");
    EXPECT_EQ(help_names(), (std::vector<std::string>{"WAVE", "CELL"}));
    // A name is read free-format: a slash ends it; a long one is cut to 20 characters.
    line("HELP SINTHETA/WAVE");
    EXPECT_EQ(help_names(), (std::vector<std::string>{"SINTHETA"}));
    line("HELP ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    EXPECT_EQ(help_names(), (std::vector<std::string>{"ABCDEFGHIJKLMNOPQRST"}));
    // Names only: the log switches are left alone.
    EXPECT_TRUE(CREATE_LOG_file);
    EXPECT_FALSE(MANUAL_OUTPUT);
    EXPECT_EQ(console(), "");
}

TEST_F(HelpKeywordTest, APatternSelectsEveryNameHoldingIt) {
    const std::vector<std::string> hkl = names_holding("HKL");
    ASSERT_GE(hkl.size(), 2u);
    for (const char* text : {"HELP *HKL", "HELP HKL*", "HELP hkl*x", "MAN *HKL,x"}) {
        line(text);
        EXPECT_EQ(help_names(), hkl) << text;
    }
    line("MAN *NO_SUCH_NAME");
    EXPECT_EQ(NB_HELP_ARG, 0);
    // A lone star gives a blank pattern, which every name holds: the whole list.
    line("HELP *");
    EXPECT_EQ(NB_HELP_ARG, NB_HELP_KEYWORDS);
    line("HELP *CELL");
    line("HELP *,");
    EXPECT_EQ(NB_HELP_ARG, NB_HELP_KEYWORDS);  // never the pattern of the line before
}

TEST_F(HelpKeywordTest, TheWholeListSwitchesTheLogOffForOneLineOnly) {
    CREATE_LOG_file = true;
    MANUAL_OUTPUT = false;
    line("HELP");
    EXPECT_EQ(NB_HELP_ARG, 172);
    EXPECT_FALSE(CREATE_LOG_file);
    EXPECT_TRUE(MANUAL_OUTPUT);
    // A second whole list keeps the switches of before the first.
    line("MAN");
    EXPECT_FALSE(CREATE_LOG_file);
    // The next line gives them back, whatever its keyword.
    line("HEADER");
    EXPECT_TRUE(CREATE_LOG_file);
    EXPECT_FALSE(MANUAL_OUTPUT);
    EXPECT_TRUE(KEYWORD_HEADER);
    UNKNOWN_KEYWORD = false;
    std::string unknown = "HELP";
    IDENTIFICATION_KEYWORDS(unknown);
    unknown = "NOT_A_KEYWORD";
    IDENTIFICATION_KEYWORDS(unknown);
    EXPECT_TRUE(UNKNOWN_KEYWORD);
    EXPECT_TRUE(CREATE_LOG_file);

    // Without a log in the run, none is started.
    CREATE_LOG_file = false;
    line("HELP");
    line("NEWS");
    EXPECT_FALSE(CREATE_LOG_file);
    EXPECT_FALSE(MANUAL_OUTPUT);
}

TEST_F(HelpKeywordTest, GuidesHeaderAndExpertHelp) {
    line("MAN_HTML");
    EXPECT_TRUE(KEYWORD_MAN_HTML);
    EXPECT_FALSE(MAN_HTML_BROWSE);
    for (const char* text : {"HTML browse", "HELP_HTML BROWSER"}) {
        MAN_HTML_BROWSE = false;
        line(text);
        EXPECT_TRUE(MAN_HTML_BROWSE) << text;
    }
    line("HTML_MAN x");
    EXPECT_FALSE(MAN_HTML_BROWSE);
    line("PDF");
    EXPECT_TRUE(KEYWORD_MAN_PDF);
    line("HEAD");
    EXPECT_TRUE(KEYWORD_HEADER);
    EXPECT_EQ(console(), "");

    // Outside expert mode the expert help is refused with the keyword as typed; the "&"
    // spellings say nothing in either mode.
    line("help_expert");
    EXPECT_EQ(console(), framed(" > Unknown HELP_EXPERT keyword !"));
    line("MAN_EXPERT");
    EXPECT_EQ(console(), framed(" > Unknown MAN_EXPERT keyword !"));
    line("&MAN_EXPERT");
    line("&HELP_EXPERT");
    EXPECT_EQ(console(), "");
    EXPERT_MODE = true;
    line("MAN_EXPERT");
    EXPECT_EQ(console(), "");
}

TEST_F(HelpKeywordTest, NewsSelection) {
    line("NEWS 2010 EXPERT");
    EXPECT_TRUE(KEYWORD_NEWS);
    EXPECT_EQ(NEWS_YEAR, "2010");
    EXPECT_TRUE(NEWS_EXPERT);
    // An expert word alone keeps the year; every NEWS clears the expert view first.
    line("NEWS ONLY_EXPERT_MODE");
    EXPECT_EQ(NEWS_YEAR, "2010");
    EXPECT_TRUE(NEWS_EXPERT);
    line("NEWS last 2015");  // the last selection word wins, cut to 4 characters
    EXPECT_EQ(NEWS_YEAR, "2015");
    EXPECT_FALSE(NEWS_EXPERT);
    line("NEWS LATEST");
    EXPECT_EQ(NEWS_YEAR, "LATE");
    line("NEWS");
    EXPECT_EQ(NEWS_YEAR, "all");
    EXPECT_FALSE(NEWS_EXPERT);
    EXPECT_EQ(console(), "");
}

TEST_F(HelpKeywordTest, KeyMarksTheNamesToList) {
    line("KEY");
    EXPECT_TRUE(KEYWORD_KEY);
    EXPECT_EQ(listed_keys().size(), 172u);
    line("KEYS wave cell");
    EXPECT_EQ(listed_keys(), (std::vector<std::string>{"CELL", "WAVE"}));  // table order
    line("LIST_KEYS *MAT*");
    EXPECT_EQ(listed_keys(), names_holding("MAT"));
    line("LST_KEYWORDS NO_SUCH_NAME");
    EXPECT_TRUE(listed_keys().empty());
    // A pattern is taken from the first argument only.
    line("KEY CELL *MAT");
    EXPECT_EQ(listed_keys(), (std::vector<std::string>{"CELL"}));
    line("KEY HKL* CELL");
    EXPECT_EQ(listed_keys(), names_holding("HKL"));
}

}  // namespace
