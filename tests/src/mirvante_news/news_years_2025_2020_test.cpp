// The history's years 2025 to 2020: the layout of each block and what each view writes of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "src/mirvante_init.h"
#include "src/mirvante_news.h"
#include "src/mirvante_news/news_data.h"
#include "tests/base/console_capture.h"
#include "tests/src/mirvante_news/history_lookup.h"

namespace {

using namespace MIRVANTE_NEWS;
using Lines = std::vector<std::string>;

using news_test::block_of;
using news_test::is_heading;
using news_test::is_item;
bool is_expert(When when) { return when != When::always && when != When::ordinary; }
bool same_text(const NewsLine& a, const NewsLine& b) { return a.text == b.text; }
bool shorter(const NewsLine& a, const NewsLine& b) { return a.text.size() < b.text.size(); }

auto find_text(std::span<const NewsLine> lines, std::string_view text) {
    return std::find_if(lines.begin(), lines.end(), [&](const NewsLine& l) { return l.text == text; });
}

// Where a block's rows are checked: the month heading the line stands under, and the
// position of the item within that month (0 for the first).
struct Item {
    std::string_view heading;
    int in_month;
    std::size_t first_line;  // 1-based
    bool wide;               // begins with three blanks before "#"
};

std::vector<Item> items_of(std::span<const NewsLine> lines) {
    std::vector<Item> items;
    std::string_view heading;
    int in_month = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto text = lines[i].text;
        if (is_heading(text)) {
            heading = text;
            in_month = 0;
        } else if (is_item(text)) {
            items.push_back({heading, in_month++, i + 1, text.starts_with("   # ")});
        }
    }
    return items;
}

struct YearCase {
    std::string_view year;
    std::size_t lines;
    std::map<When, std::size_t> classes;
    std::vector<std::string_view> headings;
    std::size_t items;  // 0 where the count is free
    std::size_t longest_limit;
    std::vector<std::string_view> telling;
    // Which items begin with "   # ": by heading and position in the month.
    std::function<bool(std::string_view heading, int in_month)> wide;
    // The headings that do not follow an empty line.
    std::vector<std::string_view> close_headings;
    bool opens_empty, ends_empty;
};

const std::vector<YearCase>& year_cases() {
    static const std::vector<YearCase> cases = {
        {"2025", 90, {{When::always, 84}, {When::expert_site, 6}},
         {". October 2025:", ". September 2025:", ". July 2025:", ". June 2025:", ". May 2025:", ". April 2025:",
          ". February 2025:", ". January 2025:"},
         16, 108, {},
         [](std::string_view h, int) { return h == ". February 2025:" || h == ". January 2025:"; },
         {". September 2025:"}, true, true},
        {"2024", 95, {{When::always, 95}},
         {". December 2024:", ". November 2024:", ". October 2024:", ". September 2024:", ". July 2024:",
          ". April 2024:", ". March 2024:", ". February 2024:", ". January 2024:"},
         26, 107, {}, [](std::string_view, int) { return true; }, {}, true, false},
        {"2023", 90, {{When::always, 86}, {When::expert_site, 4}},
         {". December 2023:", ". October 2023:", ". September 2023:", ". July 2023:", ". June 2023:",
          ". April 2023:", ". Feb. 2023:"},
         18, 107, {"  # Creation of archive.CIF file: "},
         [](std::string_view h, int n) {
             return h == ". December 2023:" || h == ". October 2023:" || (h == ". September 2023:" && n == 0);
         },
         {}, true, false},
        {"2022", 62, {{When::always, 62}},
         {". Dec. 2022:", ". Nov. 2022:", ". Oct. 2022:", ". Sept. 2022:", ". July 2022:", ". March 2022:",
          ". January 2022:"},
         13, 107, {}, [](std::string_view, int) { return false; }, {". Nov. 2022:"}, true, false},
        {"2021", 109, {{When::always, 31}, {When::expert_site, 25}, {When::ordinary, 53}},
         {". November 2021:", ". October 2021:", ". September 2021:", ". July 2021:", ". June 2021:", ". May 2021:",
          ". April 2021:", ". March 2021:", ". February 2021:"},
         0, 85,
         {"  # New OMIT optional argument for READ_FCF keyword: list outliers reflections",
          "  # Max. atoms value has been extended from 1200 to 2000.",
          "  # Routine for creation of archive.cif with formatted output lines"},
         nullptr, {}, true, false},
        {"2020", 165,
         {{When::always, 4}, {When::expert_site, 22}, {When::ordinary_expert_site, 5}, {When::ordinary, 134}},
         {". December 2020:", ". November 2020:", ". September 2020:", ". July 2020:", ". June 2020:",
          ". June 2020:", ". May 2020:", ". April 2020:", ". March 2020:", ". February 2020:", ". January 2020:"},
         0, 85,
         {"  # Tolerance has been extended from 20 to 30% for the BVS calculation.",
          "  # The value of _exptl_absorpt_correction_T_max CIF field was wrong in the"},
         nullptr, {}, true, false},
    };
    return cases;
}

TEST(NewsYears2025To2020, BlocksKeepTheirLayout) {
    for (const auto& c : year_cases()) {
        SCOPED_TRACE(std::string(c.year));
        const auto lines = block_of(c.year).lines;
        ASSERT_EQ(lines.size(), c.lines);

        std::map<When, std::size_t> classes;
        std::vector<std::string_view> headings;
        std::size_t longest = 0;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const auto text = lines[i].text;
            ++classes[lines[i].when];
            longest = std::max(longest, text.size());
            if (is_heading(text)) {
                headings.push_back(text);
                const bool after_empty = i > 0 && lines[i - 1].text.empty();
                const bool close = std::find(c.close_headings.begin(), c.close_headings.end(), text) !=
                                   c.close_headings.end();
                EXPECT_EQ(after_empty, !close) << text;
            } else if (!text.empty() && !is_item(text)) {
                // Continuation lines and sub-points stand under the item's text.
                EXPECT_TRUE(text.starts_with("   ")) << text;
            }
            EXPECT_TRUE(text.empty() || text.front() == '.' || text.front() == ' ') << text;
        }
        EXPECT_EQ(classes, c.classes);
        EXPECT_EQ(headings, c.headings);
        EXPECT_LE(longest, c.longest_limit);
        EXPECT_EQ(lines.front().text.empty(), c.opens_empty);
        EXPECT_EQ(lines.back().text.empty(), c.ends_empty);
        // No line of a block stands before its first heading but the empty one.
        EXPECT_TRUE(is_heading(lines[c.opens_empty ? 1 : 0].text));

        const auto items = items_of(lines);
        if (c.items) {
            EXPECT_EQ(items.size(), c.items);
        }
        if (c.wide) {
            for (const auto& item : items)
                EXPECT_EQ(item.wide, c.wide(item.heading, item.in_month)) << lines[item.first_line - 1].text;
        }

        for (const auto telling : c.telling)
            EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const NewsLine& l) {
                return l.text.starts_with(telling);
            })) << telling;

        // An expert item is closed by the line that says so, and nothing else of it is.
        for (std::size_t k = 0; k < items.size(); ++k) {
            const std::size_t begin = items[k].first_line - 1;
            std::size_t end = begin + 1;
            while (end < lines.size() && !lines[end].text.empty() && !is_heading(lines[end].text) &&
                   !is_item(lines[end].text))
                ++end;
            const bool expert = is_expert(lines[begin].when);
            for (std::size_t i = begin; i < end; ++i) {
                EXPECT_EQ(lines[i].when, lines[begin].when) << lines[i].text;
                EXPECT_EQ(lines[i].text == "    [only in EXPERT mode]", expert && i + 1 == end) << lines[i].text;
            }
        }
    }
}

// The notes' details that one table row does not hold.
TEST(NewsYears2025To2020, BlocksKeepTheirSingularLines) {
    const auto y2025 = block_of("2025").lines;
    // The April section is the one run of site lines: its empty line, heading and one item.
    for (std::size_t i = 0; i < y2025.size(); ++i)
        EXPECT_EQ(y2025[i].when, i + 1 >= 60 && i + 1 <= 65 ? When::expert_site : When::always) << i + 1;
    EXPECT_EQ(y2025[60].text, ". April 2025:");
    EXPECT_EQ(y2025[64].text, "    [only in EXPERT mode]");
    // The longest line of the history lists a diffractometer preset in July.
    const auto longest = std::max_element(y2025.begin(), y2025.end(), shorter);
    EXPECT_EQ(longest->text.size(), 108u);
    EXPECT_EQ(std::count_if(y2025.begin(), y2025.end(), [](const NewsLine& l) { return l.text.size() == 108; }), 1);
    const auto july = find_text(y2025, ". July 2025:");
    const auto june = find_text(y2025, ". June 2025:");
    EXPECT_TRUE(july < longest && longest < june);
    // June's two items stand apart.
    EXPECT_TRUE(june[1].text.starts_with("  # "));
    const auto gap = std::find_if(june + 1, y2025.end(), [](const NewsLine& l) { return l.text.empty(); });
    EXPECT_TRUE(gap[1].text.starts_with("  # ")) << gap[1].text;

    const auto y2023 = block_of("2023").lines;
    for (std::size_t i = 0; i < y2023.size(); ++i)
        EXPECT_EQ(y2023[i].when, i + 1 >= 65 && i + 1 <= 68 ? When::expert_site : When::always) << i + 1;
    EXPECT_TRUE(y2023[64].text.starts_with("  # Creation of archive.CIF file: "));
    EXPECT_EQ(y2023[69].text, ". June 2023:");  // the site item is the last of July

    // 2020: two empty lines before the first June section, which has two inner ones; the
    // second June section repeats only the item on the maximum transmission.
    const auto y2020 = block_of("2020").lines;
    std::vector<std::size_t> june_at;
    for (std::size_t i = 0; i < y2020.size(); ++i)
        if (y2020[i].text == ". June 2020:") june_at.push_back(i);
    ASSERT_EQ(june_at.size(), 2u);
    EXPECT_TRUE(y2020[june_at[0] - 1].text.empty() && y2020[june_at[0] - 2].text.empty());
    EXPECT_FALSE(y2020[june_at[0] - 3].text.empty());
    EXPECT_EQ(std::count_if(y2020.begin() + june_at[0] + 1, y2020.begin() + june_at[1] - 1,
                            [](const NewsLine& l) { return l.text.empty(); }),
              2);
    const std::vector<NewsLine> repeat(y2020.begin() + june_at[1] + 1, y2020.begin() + june_at[1] + 4);
    EXPECT_EQ(y2020[june_at[1] + 4].text, "");
    EXPECT_TRUE(repeat[0].text.starts_with("  # The value of _exptl_absorpt_correction_T_max CIF field"));
    const auto in_first =
        std::search(y2020.begin() + june_at[0], y2020.begin() + june_at[1], repeat.begin(), repeat.end(), same_text);
    EXPECT_NE(in_first, y2020.begin() + june_at[1]);
}

// The lines after the six opening ones, without the console margin.
Lines news(std::string_view selection, NewsSwitches s) {
    test_support::ConsoleCapture capture;
    write_news("screen", history(), selection, s);
    Lines lines;
    std::istringstream in(capture.text());
    for (std::string l; std::getline(in, l);)
        lines.push_back(l.find_first_not_of(' ') == std::string::npos ? "" : l.substr(5));
    EXPECT_GE(lines.size(), 6u);
    return lines.size() < 6 ? Lines{} : Lines(lines.begin() + 6, lines.end());
}

TEST(NewsYears2025To2020, ViewsWriteTheirLines) {
    MIRVANTE_INIT();
    const NewsSwitches plain{}, expert_site{false, true, true}, only{true, false, false}, only_site{true, true, true};
    struct Case {
        std::string_view year;
        std::array<std::size_t, 4> written;  // plain, expert and site, expert-only, expert-only with expert and site
    };
    const std::vector<Case> cases = {
        {"2025", {84, 90, 84, 90}}, {"2024", {95, 95, 95, 95}}, {"2023", {86, 90, 86, 90}},
        {"2022", {62, 62, 62, 62}}, {"2021", {84, 109, 31, 56}}, {"2020", {138, 165, 4, 26}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(news(c.year, plain).size(), c.written[0]) << c.year;
        EXPECT_EQ(news(c.year, expert_site).size(), c.written[1]) << c.year;
        EXPECT_EQ(news(c.year, only).size(), c.written[2]) << c.year;
        EXPECT_EQ(news(c.year, only_site).size(), c.written[3]) << c.year;
    }
    // Expert mode alone writes no site line.
    EXPECT_EQ(news("2020", {false, true, false}).size(), 138u);

    // The expert-only view keeps the always-written start of 2021 up to June's first items,
    // and of 2020 April's heading with nothing under it.
    const Lines y2021 = news("21", only);
    ASSERT_EQ(y2021.size(), 31u);
    EXPECT_EQ(y2021[1], ". November 2021:");
    EXPECT_EQ(y2021[24], ". June 2021:");
    EXPECT_EQ(news("2020", only), (Lines{"", ". April 2020:", "", ". March 2020:"}));

    // With every year, the 2025 block's closing empty line and the 2024 block's opening one
    // stand before December 2024.
    const Lines all = news("all", plain);
    const auto december = std::find(all.begin(), all.end(), ". December 2024:");
    ASSERT_NE(december, all.end());
    ASSERT_GE(december - all.begin(), 3);
    EXPECT_EQ(december[-1], "");
    EXPECT_EQ(december[-2], "");
    EXPECT_NE(december[-3], "");
}

}  // namespace
