// The keyword help table: the three blocks whose lines are fixed, the line counts, and the
// layout and spelling rules every block keeps so that the on-line help, the HTML guide and
// the LaTeX guide (which prints each line from its fifth character in verbatim) can print it.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "base/Text.h"
#include "src/interactive.h"
#include "src/mirvante_init.h"
#include "src/mirvante_mod.h"
#include "src/read_CFL.h"
#include "src/read_KEYW.h"
#include "src/text_mod.h"

using namespace TEXT_MODULE;

namespace {

// SetUp runs before each test, so a test may overwrite entries of the help tables and the next one
// still starts from lines stored anew.
class KeywordHelpTest : public ::testing::Test {
protected:
    void SetUp() override {
        MIRVANTE_INIT();
        DEF_KEYWORDS_LINES();
    }
    // Returns the counted lines of block k, with k from 1. Element n of the result is line n + 1
    // of the block. Trailing blanks are dropped and leading ones kept, since the layout checks
    // depend on columns.
    static std::vector<std::string> block(int k) {
        std::vector<std::string> lines;
        for (int n = 1; n <= HELP_LINES_NB(k); ++n) lines.push_back(base::trim(HELP_LINE(k)(n)));
        return lines;
    }
};

TEST_F(KeywordHelpTest, FixedBlocksAreStoredLineForLine) {
    const std::vector<std::string> absorption = {
        "  > ABSORPTION:",
        "    . type:                CALCULATION keyword",
        "    . arguments:           no argument",
        "    . meaning:             absorption coefficient calculation",
        "    . mandatory keywords:  CELL, WAVE, CONT / CHEM",
        "    . identical keywords:  ABSORPTION, ABSORPTION_CALC, CALC_ABSORPTION,",
        "                           MU, CALC_MU, MU_CALC"};
    const std::vector<std::string> d_hkl = {
        "  > D_HKL:",
        "    . type:                CALCULATION keyword",
        "    . argument:            real values",
        "    . meaning:             d_hkl(A) values",
        "    . outputs:             Q(A-1), SinTheta/lambda(A-1)",
        "                           theta(deg) for known wavelength",
        "    . optional keyword:    WAVE",
        "    . identical keywords:  D_HKL, DHKL",
        "    . example:             DHKL 0.77"};
    const std::vector<std::string> shannon = {
        "  > SHANNON:",
        "    . type:                OUTPUT keyword",
        "    . argument:            characters string",
        "    . outputs:             get effective ionic radii from the Shannon table",
        "                           (Acta Cryst 1976, A32, 751)",
        "                            . ec: electronic configuration",
        "                            . CN: coordinence",
        "                            . SP: configuration de spin",
        "                            . CR: crystal radius",
        "                            . IR: effective radius",
        "    . identical keywords:  SHAN, SHANNON",
        "    . examples:            SHANNON Pb",
        "                           SHANNON CU+2"};
    EXPECT_EQ(block(2), absorption);
    EXPECT_EQ(block(32), d_hkl);
    EXPECT_EQ(block(131), shannon);
    // block() has dropped the padding, so the stored width is checked separately.
    for (int k : {2, 32, 131}) {
        for (int n = 1; n <= HELP_LINES_NB(k); ++n) EXPECT_EQ(HELP_LINE(k)(n).size(), 128u) << k << " " << n;
    }
}

TEST_F(KeywordHelpTest, LineCountsOfTheLongAndShortBlocks) {
    // Only the blocks outside the range of 6 to 50 lines are listed, with their exact counts. A
    // block that grows to 51 lines or shrinks to 5 has to be entered here, and a listed one
    // changed together with its text.
    const std::map<int, int> counts = {{16, 74}, {56, 73}, {80, 64}, {54, 60}, {52, 51},
                                       {59, 5},  {68, 5},  {115, 5}};
    for (int k = 1; k <= NB_HELP_BLOCKS; ++k) {
        const auto it = counts.find(k);
        if (it != counts.end()) {
            EXPECT_EQ(HELP_LINES_NB(k), it->second) << k;
        } else {
            EXPECT_GE(HELP_LINES_NB(k), 6) << k;
            EXPECT_LE(HELP_LINES_NB(k), 50) << k;
        }
    }
}

TEST_F(KeywordHelpTest, EachBlockIsHeadedByItsKeywordName) {
    // Blocks whose heading is given here instead of being taken from HELP_STRING. All others must
    // be headed by the entry of the same number in that table, so the two tables have to keep the
    // same order.
    const std::map<int, std::string> headers = {
        {34, "D_STAR"},    {38, "DIAG"},     {68, "LIST_EXTI_RULE"},      {73, "LIST_MAT"},
        {74, "LIST_MAT_USER"}, {85, "NIGGLI_CELL"}, {90, "QHKL"},         {111, "REDUCE"},
        {119, "SEARCH_SPACE_GROUP"}, {123, "SETTINGS"}, {152, "UB_MAT"}, {156, "WATER"}};
    for (int k = 1; k <= NB_HELP_BLOCKS; ++k) {
        const auto it = headers.find(k);
        const std::string name = it != headers.end() ? it->second : base::trim(GLOBAL_VARIABLES::HELP_STRING(k));
        EXPECT_EQ(base::trim(HELP_LINE(k)(1)), "  > " + name + ":") << k;
    }
    // Blocks follow the name table: 106 is READ_SFRM's, 107 READ_SPF's.
    EXPECT_EQ(base::trim(HELP_LINE(106)(1)), "  > READ_SFRM:");
    // For 106, 107, 120 and 121 the loop compares only with HELP_STRING, so READ_SFRM and READ_SPF
    // swapped in both tables at once would pass there and fail here.
    EXPECT_EQ(base::trim(HELP_LINE(107)(1)), "  > READ_SPF:");
    EXPECT_EQ(base::trim(HELP_LINE(119)(1)), "  > SEARCH_SPACE_GROUP:");
    EXPECT_EQ(base::trim(HELP_LINE(120)(1)), "  > SEARCH_SYMM:");
    EXPECT_EQ(base::trim(HELP_LINE(121)(1)), "  > SEARCH_TETRA:");
}

TEST_F(KeywordHelpTest, ASecondCallStoresTheSameLines) {
    const auto lines = HELP_LINE;
    const auto counts = HELP_LINES_NB;
    // Both a count and a line are damaged, so a second call that returned early because the tables
    // were already filled would fail. The comparisons take in the whole tables, not just block 16.
    HELP_LINES_NB(16) = 0;
    HELP_LINE(16)(1) = "x";
    DEF_KEYWORDS_LINES();
    EXPECT_EQ(HELP_LINE, lines);
    EXPECT_EQ(HELP_LINES_NB, counts);
}

// A spelling is accepted for a keyword when one of the two interpreters (command keywords, data
// keywords) knows it, for the prompt's dispatcher sees only the lines they took, and when one
// of the three tables (those two and the dispatcher's) sends both to the same entry.
bool same_action(std::string_view word, std::string_view head) {
    // A word known only to the dispatcher is refused here, even if its dispatch group is that of
    // head.
    if (READ_KEYW::find_arm(word) == nullptr && READ_CFL::find_group(word) == nullptr) return false;
    const auto* a = READ_KEYW::find_arm(word);
    // Each lookup is tested for nullptr before the comparison: two unknown words both give nullptr
    // and would otherwise count as the same entry. One table that agrees is enough.
    if (a != nullptr && a == READ_KEYW::find_arm(head)) return true;
    const auto* g = INTERACTIVE::find_dispatch_group(word);
    if (g != nullptr && g == INTERACTIVE::find_dispatch_group(head)) return true;
    const auto c = READ_CFL::find_group(word);
    return c != nullptr && c == READ_CFL::find_group(head);
}

// The words that end the keyword loop, and the UNIT line that the SFAC keyword reads after
// its own line: neither goes through the interpreters' tables.
const std::set<std::string, std::less<>> kLoopWords = {"EXIT", "QUIT", "END", "STOP", "X"};

// Weaker than same_action: the word need only be known somewhere, the dispatcher alone included,
// and is not tied to a block's heading. It serves for example lines, which may begin with another
// keyword than the one described.
bool accepted(std::string_view word) {
    return READ_KEYW::find_arm(word) != nullptr || INTERACTIVE::find_dispatch_group(word) != nullptr ||
           READ_CFL::find_group(word) != nullptr || kLoopWords.contains(word) || word == "UNIT";
}

// Splits at commas and blanks. Runs of separators give no empty words, so "MU, CALC_MU, MU_CALC "
// gives three. A text of separators alone gives an empty vector, so callers that take front() must
// pass at least one word.
std::vector<std::string> words_of(std::string_view list) {
    std::vector<std::string> words;
    std::string w;
    for (char c : list) {
        if (c == ',' || c == ' ') {
            if (!w.empty()) words.push_back(w);
            w.clear();
        } else {
            w += c;
        }
    }
    // The last word has no separator after it when the text ends there.
    if (!w.empty()) words.push_back(w);
    return words;
}

TEST_F(KeywordHelpTest, EveryBlockKeepsTheLayoutAndTheSpellingRules) {
    // The exact texts allowed between "    . " and the colon. Singular and plural forms are
    // separate entries, so a new label or a new form has to be added here.
    const std::set<std::string, std::less<>> labels = {
        "type", "argument", "arguments", "optional argument", "optional arguments", "mandatory argument",
        "special arguments", "meaning", "action", "output", "outputs", "mandatory keyword",
        "mandatory keywords", "optional keyword", "optional keywords", "related keyword", "related keywords",
        "dependent parameter", "mandatory action", "remark", "remarks", "see", "identical keywords",
        "example", "examples"};
    const std::set<std::string, std::less<>> types = {"INPUT keyword", "OUTPUT keyword", "CALCULATION keyword",
                                                      "INPUT/OUTPUT keyword", "EXTERNAL keyword"};
    for (int k = 1; k <= NB_HELP_BLOCKS; ++k) {
        const std::vector<std::string> lines = block(k);
        // The heading and the type line are the least a block can have. The ASSERT checks in this
        // loop end the whole test at the first failure, while the EXPECT checks go on to the next
        // line or block.
        ASSERT_GE(lines.size(), 2u) << k;
        // Cuts the name out of the heading: "  > D_HKL:" has 10 characters, so 5 are taken from
        // position 4, which leaves out the mark in front and the colon behind.
        const std::string head = lines[0].substr(4, lines[0].size() - 5);
        std::string item;  // the label of the item the current line belongs to
        // Gathers the spellings from the item's own line and its continuation lines; they are
        // checked once the block has been read.
        std::string ident;
        for (std::size_t n = 0; n < lines.size(); ++n) {
            const std::string& l = lines[n];
            const std::string where = "block " + std::to_string(k) + " line " + std::to_string(n + 1) + ": " + l;
            EXPECT_LE(l.size(), 106u) << where;
            for (unsigned char c : l) EXPECT_TRUE(c >= ' ' && c <= '~') << where;
            // The HTML guide writes the lines unescaped, so "<" or "&" could be taken for markup;
            // the end of the verbatim environment would close it early in the LaTeX guide.
            EXPECT_EQ(l.find('<'), std::string::npos) << where;
            EXPECT_EQ(l.find('&'), std::string::npos) << where;
            EXPECT_EQ(l.find("\\end{verbatim}"), std::string::npos) << where;
            // The heading has its own layout. An empty line is skipped without ending the current
            // item, so a line after it still counts as its continuation.
            if (n == 0 || l.empty()) continue;
            // The LaTeX guide cuts off the first four characters, so in these lines they must hold
            // nothing but blanks.
            EXPECT_EQ(l.substr(0, 4), "    ") << where;
            // rfind with position 0 only tests the beginning of the line. A match starts a new
            // item, and any other line continues the last one.
            if (l.rfind("    . ", 0) == 0) {
                const std::size_t colon = l.find(':');
                ASSERT_NE(colon, std::string::npos) << where;
                // The label runs from position 6 to the first colon: in "    . type:" the colon is
                // at 10, which gives the 4 characters of "type".
                item = l.substr(6, colon - 6);
                EXPECT_TRUE(labels.contains(item)) << where;
                // Makes substr(27) below return at least one character.
                ASSERT_GT(l.size(), 27u) << where;
                EXPECT_EQ(l.find_first_not_of(' ', colon + 1), 27u) << "value not in column 28, " << where;
                const std::string value = l.substr(27);
                if (n == 1) {
                    EXPECT_EQ(item, "type") << where;
                    EXPECT_TRUE(types.contains(value)) << where;
                }
                // The added blank keeps the last word of this line apart from the first word of
                // the next.
                if (item == "identical keywords") ident += value + " ";
                if (item == "example" || item == "examples") {
                    EXPECT_TRUE(accepted(words_of(value).front())) << where;
                }
                continue;
            }
            // Always finds a character: empty lines were skipped above and block() has dropped the
            // trailing blanks.
            const std::size_t first = l.find_first_not_of(' ');
            EXPECT_GE(first, 27u) << "continuation indented by fewer than 27 blanks, " << where;
            // A "." or "-" at the start marks a sub-item and needs a blank after it, so a
            // continuation line can't begin with a value such as -1.20. For a mark standing alone,
            // l[first + 1] is the string's terminating null character, and the check fails without
            // reading past the end.
            if (l[first] == '.' || l[first] == '-') {
                EXPECT_EQ(l[first + 1], ' ') << where;
            }
            if (item == "identical keywords") ident += l.substr(first) + " ";
            // Each continuation line of the examples counts as an example of its own, like
            // "SHANNON CU+2" in block 131. A long example therefore can't be wrapped unless its
            // second line also begins with an accepted word.
            if (item == "example" || item == "examples") {
                EXPECT_TRUE(accepted(words_of(l).front())) << where;
            }
        }
        for (const std::string& w : words_of(ident)) {
            // The spellings of block 51 are words that end the keyword loop. They don't go through
            // the interpreters' tables, so same_action would refuse them.
            if (k == 51) {
                EXPECT_TRUE(kLoopWords.contains(w)) << k << " " << w;
            } else {
                // The spellings are compared with the name in the heading, so that name must
                // itself be known to a table in which the two can meet.
                EXPECT_TRUE(same_action(w, head)) << "block " << k << ": " << w << " does not act as " << head;
            }
        }
    }
}

}  // namespace
