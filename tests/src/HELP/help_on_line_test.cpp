// The keyword help printer: the word-to-block table, the layout of blocks and notices, the
// whole-list request, and the expert vocabulary summary.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "src/HELP.h"
#include "src/HELP/help_aliases.h"
#include "src/mirvante_init.h"
#include "src/mirvante_mod.h"
#include "src/text_mod.h"
#include "tests/base/console_capture.h"

using namespace GLOBAL_VARIABLES;

namespace {

// A newline at the end of the text adds no extra entry, while an empty line in the middle is kept:
// "a\n\nb\n" gives "a", "" and "b". The line counts below rely on this.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The console lines of a help request for the given words, without WRITE_INFO's margin.
std::vector<std::string> help_for(const std::vector<std::string>& words) {
    // The request travels in globals, a word count and a list that starts at 1, hence the shift
    // from i to i + 1. List entries past the count keep the words of an earlier request.
    NB_HELP_ARG = static_cast<int>(words.size());
    for (std::size_t i = 0; i < words.size(); ++i) HELP_ARG(static_cast<int>(i) + 1) = words[i];
    test_support::ConsoleCapture capture;
    HELP_ON_LINE();
    std::vector<std::string> lines;
    // A blank text reaches the console as a line of blanks.
    for (const auto& line : lines_of(capture.text()))
        lines.push_back(line.find_first_not_of(' ') == std::string::npos ? "" : line.substr(2));
    return lines;
}

// What the printer should give for block n: one blank line, then its stored lines without their
// padding. For an all-blank line find_last_not_of returns npos, npos + 1 wraps to 0 and the whole
// line is erased, which matches the "" that help_for makes of blank lines.
std::vector<std::string> block(int n) {
    std::vector<std::string> lines{""};
    for (int j = 1; j <= TEXT_MODULE::HELP_LINES_NB(n); ++j) {
        std::string line = TEXT_MODULE::HELP_LINE(n)(j);
        line.erase(line.find_last_not_of(' ') + 1);
        lines.push_back(line);
    }
    return lines;
}

// Order and repeats are kept, so a comparison with the result also checks in which order the
// blocks were printed.
std::vector<std::string> concat(std::vector<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The help request, the tables and the expert switch are process-wide, so both set-up calls run
// before each test and not once for the suite.
class HelpOnLineTest : public ::testing::Test {
protected:
    void SetUp() override {
        MIRVANTE_INIT();
        TEXT_MODULE::DEF_KEYWORDS_LINES();
    }
};

// The insert results fail on a name used twice and on an alias used twice, within one group or
// across two. The totals of 172 groups and 490 aliases are exact, so adding a keyword or an alias
// means changing them here.
TEST_F(HelpOnLineTest, AliasTableHasEveryGroupOnceUnderItsOwnName) {
    const auto groups = HELP_DATA::help_groups();
    ASSERT_EQ(groups.size(), 172u);
    std::set<std::string_view> aliases, names;
    std::size_t total = 0;
    for (const auto& group : groups) {
        EXPECT_GT(help_number(group.name), 0) << group.name;
        EXPECT_TRUE(names.insert(group.name).second) << group.name;
        bool holds_name = false;
        for (auto alias : group.aliases) {
            ++total;
            EXPECT_TRUE(aliases.insert(alias).second) << alias << " is in two groups";
            EXPECT_LE(alias.size(), 20u) << alias;
            // The keyword itself has to be among its own aliases.
            holds_name = holds_name || alias == group.name;
        }
        EXPECT_TRUE(holds_name) << group.name;
    }
    EXPECT_EQ(total, 490u);
}

TEST_F(HelpOnLineTest, WordsSelectTheBlockOfTheirKeyword) {
    const std::map<std::string, std::string> cases = {
        {"X", "EXIT"}, {"HELP", "MAN"}, {"MAX", "LIST_HKL_MAX"}, {"Z", "ZUNIT"}, {"MU", "ABSORPTION"},
        {"CLONE", "CLONE"}, {"CREATE_CLONE", "CLONE"}, {"CLONE_FRAGMENT", "CLONE"},
        {"OUTPUT_INCIDENT_BEAM", "WRITE_BEAM"}, {"WRITE_DIFFRACTOMETER", "WRITE_DEVICE"},
        {"READ_SPF", "READ_SPF"}, {"READ_SFRM", "READ_SFRM"}, {"DIST_+", "DIST_PLUS"},
        {"SINTHETA/LAMBDA", "STL"}, {"READ_PDB", "READ_PDB"}};
    for (const auto& [word, keyword] : cases) {
        // help_number gives the index that block() uses, so the test stops here when it is not
        // positive instead of reading a table at that index.
        const int n = help_number(keyword);
        ASSERT_GT(n, 0) << keyword;
        EXPECT_EQ(help_for({word}), block(n)) << word;
    }
    // Literal block numbers tie the words to fixed places in the table; the loop above takes its
    // numbers from help_number and would follow a renumbering.
    EXPECT_EQ(help_for({"X"}), block(51));
    EXPECT_EQ(help_for({"Z"}), block(172));
    EXPECT_EQ(help_for({"OUTPUT_INCIDENT_BEAM"}), block(160));
    EXPECT_EQ(help_for({"READ_SPF"})[1], "  > READ_SPF:");
}

TEST_F(HelpOnLineTest, UnknownWordsGiveANoticeAndTheRequestGoesOn) {
    const std::vector<std::string> notice = {"", " ... unknown H keyword ...", ""};
    EXPECT_EQ(help_for({"CELL", "WAVE", "H"}), concat({block(11), block(157), notice}));
    EXPECT_EQ(block(11)[1], "  > CELL:");
    // A repeated word prints its block again; the request is not reduced to distinct words.
    EXPECT_EQ(help_for({"CELL", "CELL"}), concat({block(11), block(11)}));
    // No case folding and no widening past 20 characters.
    EXPECT_EQ(help_for({"cell"}), (std::vector<std::string>{"", " ... unknown cell keyword ...", ""}));
    // This word has 23 characters, above the 20 that the alias test allows, and the notice quotes
    // it uncut.
    EXPECT_EQ(help_for({"APPLY_SYMMETRY_OPERATOR"})[1], " ... unknown APPLY_SYMMETRY_OPERATOR keyword ...");
    EXPECT_TRUE(help_for({}).empty());
}

TEST_F(HelpOnLineTest, WholeListPrintsEveryBlockInTableOrderAfterItsHeading) {
    // Leaves other words in the request list first; the result of this call is not used.
    help_for({"H", "CELL"});
    std::vector<std::string> words(172);
    std::vector<std::string> expected = {"", "  >>> LIST OF MIRVANTE KEYWORDS:", "      -------------------------", ""};
    for (int k = 1; k <= 172; ++k) {
        words[static_cast<std::size_t>(k - 1)] = "ignored";
        // The list runs in the order of HELP_STRING, and help_number turns each entry into its
        // block number. The 172 words given are fillers: their number alone asks for the whole
        // list.
        const auto b = block(help_number(HELP_STRING(k)));
        expected.insert(expected.end(), b.begin(), b.end());
    }
    const auto got = help_for(words);
    EXPECT_EQ(got, expected);
    // READ_SFRM's block comes before READ_SPF's.
    const auto sfrm = std::find(got.begin(), got.end(), "  > READ_SFRM:");
    const auto spf = std::find(got.begin(), got.end(), "  > READ_SPF:");
    EXPECT_LT(sfrm, spf);
}

TEST_F(HelpOnLineTest, ExpertHelpPrintsItsFixedColumns) {
    EXPERT_MODE = false;
    test_support::ConsoleCapture capture;
    EXPERT_HELP();
    auto lines = lines_of(capture.text());
    ASSERT_EQ(lines.size(), 26u);
    // Cutting at most the line's own length keeps substr from throwing on an empty line.
    for (auto& line : lines) line = line.substr(std::min<std::size_t>(2, line.size()));
    for (int empty : {1, 3, 20, 22, 26}) EXPECT_TRUE(lines[static_cast<std::size_t>(empty - 1)].find_first_not_of(' ') == std::string::npos) << empty;
    EXPECT_EQ(lines[1], " > List of specific keywords (for experts only) :");
    EXPECT_EQ(lines[20], " > List of expert options in mirvante.ini");
    // Line numbers here count from 1. After the margin is cut, column 23 holds the separator,
    // columns 24 to 33 are blank and the explanation starts at column 34.
    for (int k = 4; k <= 19; ++k) {
        const auto& line = lines[static_cast<std::size_t>(k - 1)];
        EXPECT_TRUE(line[23] == ':' || line[23] == '=') << line;
        EXPECT_NE(line[34], ' ') << line;
        EXPECT_EQ(line.substr(24, 10), std::string(10, ' ')) << line;
    }
    // The option lines have their separator at column 18, and "1/0" from column 34 is the whole
    // rest of the line.
    for (int k = 23; k <= 25; ++k) {
        const auto& line = lines[static_cast<std::size_t>(k - 1)];
        EXPECT_EQ(line[18], '=') << line;
        EXPECT_EQ(line.substr(34), "1/0") << line;
    }
}

}  // namespace
