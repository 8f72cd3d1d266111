// The news writer on a small history: the opening, the selection texts, the withheld blocks
// and the line conditions.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "src/mirvante_init.h"
#include "src/mirvante_mod.h"
#include "src/mirvante_news.h"
#include "src/mirvante_news/news_data.h"
#include "tests/base/console_capture.h"

namespace {

using namespace MIRVANTE_NEWS;
using Lines = std::vector<std::string>;

// The letters a to e show in the expected lists which condition let a line through. The second
// heading, marked expert_view, turns up in the expert-only case with the expert lines on.
constexpr NewsLine Y2021[] = {
    {"", When::always},          {". May 2021:", When::always},  {"  # a", When::ordinary},
    {"  # b", When::expert},     {"  # c", When::expert_site},   {". May 2021:", When::expert_view},
    {"  # d", When::ordinary_expert}, {"  # e", When::ordinary_expert_site}};
constexpr NewsLine Y2020[] = {{". June 2020:"}};
constexpr NewsLine Y2018[] = {{". May 2018:"}};
// The two flags mark the block that "LAST" picks and the block that the expert-only view leaves
// out; 2020 has neither.
constexpr YearBlock BLOCKS[] = {
    {"2021", "21", true, false, Y2021},
    {"2020", "", false, false, Y2020},
    {"2018", "18", false, true, Y2018},
};

// The lines after the six opening ones, without the console margin.
Lines news(std::string_view selection, NewsSwitches s = {}) {
    test_support::ConsoleCapture capture;
    write_news("screen", BLOCKS, selection, s);
    Lines lines;
    std::istringstream in(capture.text());
    // Five blanks stand before the text on the console: substr(5) turns "     . May 2021:" into ".
    // May 2021:", and a line of blanks becomes "".
    for (std::string l; std::getline(in, l);) lines.push_back(l.find_first_not_of(' ') == std::string::npos ? "" : l.substr(5));
    EXPECT_GE(lines.size(), 6u);
    EXPECT_EQ(lines[1], "  MIRVANTE version: 26.06");
    return Lines(lines.begin() + 6, lines.end());
}

TEST(NewsWriter, SelectionTextsPickTheirBlocks) {
    MIRVANTE_INIT();
    const Lines y2021 = {"", ". May 2021:", "  # a"};
    struct Case {
        std::string selection;
        Lines lines;
    };
    // Trailing blanks are ignored but other characters count: "21  " picks 2021, "21xx" and "2199"
    // nothing. "LAST" must be in capitals, while "all" works either way. 2020 answers to its full
    // year, not to "20".
    const std::vector<Case> cases = {
        {"2021", y2021}, {"21", y2021}, {"21  ", y2021}, {"21xx", {}}, {"2199", {}}, {"LAST", y2021},
        {"2020", {". June 2020:"}}, {"20", {}}, {"1999", {}}, {"last", {}},
        {"2018", {". May 2018:"}},
        {"all", {"", ". May 2021:", "  # a", ". June 2020:", ". May 2018:"}},
        {"ALL", {"", ". May 2021:", "  # a", ". June 2020:", ". May 2018:"}},
    };
    for (const auto& c : cases) EXPECT_EQ(news(c.selection), c.lines) << c.selection;
}

TEST(NewsWriter, LineConditionsFollowTheSwitches) {
    MIRVANTE_INIT();
    // With the second switch on, b (expert) and d (ordinary_expert) join a; c and e also need the
    // third.
    EXPECT_EQ(news("21", {false, true, false}), (Lines{"", ". May 2021:", "  # a", "  # b", "  # d"}));
    EXPECT_EQ(news("21", {false, true, true}), (Lines{"", ". May 2021:", "  # a", "  # b", "  # c", "  # d", "  # e"}));
    // The first switch drops the ordinary lines a, d and e, keeps the two lines marked always and
    // lets the expert_view heading through.
    EXPECT_EQ(news("21", {true, true, true}), (Lines{"", ". May 2021:", "  # b", "  # c", ". May 2021:"}));
    // The expert-only view leaves the withheld blocks out.
    EXPECT_EQ(news("all", {true, false, false}), (Lines{"", ". May 2021:", ". June 2020:"}));
}

}  // namespace

namespace {

TEST(NewsHistory, YearBlocksHoldTheirLinesAndHeadings) {
    struct Expected {
        std::string_view year;
        std::size_t lines;
        std::vector<std::string_view> headings;
    };
    const std::vector<Expected> expected = {
        {"2026", 64, {". June 2026:", ". May 2026:", ". April 2026:", ". March 2026:", ". February 2026:", ". January 2026:"}},
    };
    const auto blocks = history();
    // The table is matched by position, so a year put in front of 2026 needs its own row first.
    // The check also keeps blocks[i] in range.
    ASSERT_GE(blocks.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const auto& block = blocks[i];
        EXPECT_EQ(block.year, expected[i].year);
        EXPECT_EQ(block.lines.size(), expected[i].lines) << block.year;
        std::vector<std::string_view> headings;
        for (const auto& line : block.lines) {
            if (!line.text.empty() && line.text.front() == '.') headings.push_back(line.text);
            EXPECT_LE(line.text.size(), 108u) << line.text;
            EXPECT_TRUE(line.text.empty() || line.text.front() == '.' || line.text.front() == ' ') << line.text;
        }
        EXPECT_EQ(headings, expected[i].headings) << block.year;
    }
    // The newest year carries the flag that the "LAST" selection looks for.
    EXPECT_TRUE(blocks[0].last);
    EXPECT_EQ(blocks[0].two_digit, "26");
}

}  // namespace
