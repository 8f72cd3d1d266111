// The year blocks 2019 to 2016 of the version history: their shape, their line conditions
// and what each view of the news writes of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "src/mirvante_init.h"
#include "src/mirvante_news/news_data.h"
#include "tests/base/console_capture.h"
#include "tests/src/mirvante_news/history_lookup.h"

namespace {

using namespace MIRVANTE_NEWS;
using Texts = std::vector<std::string_view>;

// The text is compared whole, so its four leading blanks count as much as the wording.
constexpr std::string_view EXPERT_MARK = "    [only in EXPERT mode]";

using news_test::block_of;
using news_test::is_heading;
using news_test::is_item;

// Lines per condition, in the order of the `When` enumeration.
using ClassCounts = std::array<std::size_t, 7>;

// One row per year block. Headings and lines are matched exactly, odd spellings included, so a
// text changed in the history has to be changed here too.
struct YearCase {
    std::string_view year;
    std::size_t lines;
    // The seven counts add up to `lines`; for 2017 that is 10 + 121 + 14 + 0 + 3 + 2 + 0 = 150.
    ClassCounts classes;  // always, ordinary, expert, expert_site, expert_view, ordinary_expert, ordinary_expert_site
    Texts headings;
    // The heading must be spelt as in the block, since it is the key under which the test looks
    // for the line.
    std::vector<std::pair<std::string_view, std::string_view>> telling;  // month heading, line under it
    std::string_view last_line;  // "" where the block just ends with an item line
    // The exceptions to the rule that an empty line stands before a heading. A listed heading that
    // does follow an empty line fails as well.
    Texts headings_without_empty_line_before;
};

const std::vector<YearCase>& year_cases() {
    static const std::vector<YearCase> cases = {
        {"2019", 203, {8, 164, 31, 0, 0, 0, 0},
         {". December 2019:", ". November 2019:", ". October 2019:", ". September 2019:", ". July 2019:",
          ". June 2019:", ". May 2019:", ". April 2019:", ". March 2019:", ". Febryary 2019:", ". January 2019:"},
         {{". June 2019:", "    Note that the total length of the command line must not exceed 1024."}},
         "",
         {}},
        {"2018", 146, {146, 0, 0, 0, 0, 0, 0},
         {". November 2018:", ". September 2018:", ". July 2018:", ". June 2018:", ". May 2018:", ". April 2018:",
          ". March 2018:", ". February 2018:", ". January 2018 :"},
         {{". March 2018:", "  # New SEARCH_SYMM keyword : calculation of internal R values for different"},
          {". November 2018:", "    https://www.example.org/zarud/mirvante/mirvante.zip"},
          {". September 2018:", "    https://www.example.org/zarud/mirvante/mirvante_setup.exe"}},
         "  # Maximum number of reflections in a HKL file has been extended to 1500000.",
         {}},
        {"2017", 150, {10, 121, 14, 0, 3, 2, 0},
         {". December 2017:", ". November 2017:", ". October 2017:", ". September 2017:", ". July 2017:",
          ". June 2017:", ". May 2017:", ". April 2017:", ". March 2017:", ". January 2017:"},
         {{". July 2017:", "  # New SEARCH_P3P6 keyword : calculate internal R values for P 3 and P 6"},
          {". January 2017:", "    MIRVANTE news available only in expert mode."},
          {". November 2017:", "  # Create_archive routine is now adapted to extract Hydrogen bonds from CIF"},
          {". September 2017:", "  # Create_archive routine is now adapted to extract Hydrogen bonds from CIF"}},
         " ",
         {". November 2017:"}},
        {"2016", 132, {5, 122, 5, 0, 0, 0, 0},
         {". December 2016:", ". November2016:", ". October 2016:", ". September 2016:", ". July 2016:",
          ". June 202016:", ". May 2016:", ". April 2016:", ". March 2016:", ". February 2016:", ". January 2016:"},
         {{". March 2016:", "  # New REM keyword: non interpreted command. Can be useful"},
          {". December 2016:", "    [only in EPERT mode]"},
          {". November2016:", "    https://www.example.org/pymol/"}},
         "",
         {}},
    };
    return cases;
}

TEST(NewsYears2019To2016, BlocksHoldTheirLinesHeadingsAndConditions) {
    for (const auto& c : year_cases()) {
        SCOPED_TRACE(std::string(c.year));
        const auto lines = block_of(c.year).lines;
        // Stops the whole test on a wrong size, so the years after this one are not checked
        // either. As the expected sizes are above zero, `front()` and `back()` further down have a
        // line to read.
        ASSERT_EQ(lines.size(), c.lines);

        ClassCounts classes{};
        Texts headings;
        // Holds the heading last met. Lines before the first heading are filed under the empty
        // month.
        std::string_view month;
        std::map<std::string_view, std::vector<std::string_view>> by_month;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const auto text = lines[i].text;
            // The condition's numeric value is the index, so the enumerators must run from 0 to 6
            // in the order of `ClassCounts`; the array access itself checks no bounds.
            ++classes[static_cast<std::size_t>(lines[i].when)];
            EXPECT_LE(text.size(), 108u) << text;
            EXPECT_TRUE(text.empty() || text.front() == '.' || text.front() == ' ') << text;
            // A "#" opens an item only after two or three blanks; every other line is set in by two or more.
            const auto first = text.find_first_not_of(' ');
            // `npos` means an empty or all-blank line, such as the single blank that closes 2017.
            // It has to be ruled out before `text[first]` is read.
            if (first != std::string_view::npos && text[first] == '#') {
                EXPECT_TRUE(is_item(text)) << text;
            }
            if (first != std::string_view::npos && !is_heading(text)) {
                EXPECT_GE(first, 2u) << text;
            }
            if (is_heading(text)) {
                headings.push_back(text);
                month = text;
                // The test on `i` keeps the first line from looking at a line before the block; a
                // heading there would count as not following an empty line.
                const bool after_empty = i > 0 && lines[i - 1].text.empty();
                // True when the heading is not in the list of exceptions. For 2017 it is false for
                // ". November 2017:" and true for the other nine headings.
                const bool expected_after_empty =
                    std::find(c.headings_without_empty_line_before.begin(), c.headings_without_empty_line_before.end(),
                              text) == c.headings_without_empty_line_before.end();
                EXPECT_EQ(after_empty, expected_after_empty) << text;
                // An item has to follow its heading directly, so an empty line or another heading
                // in that place fails, as does a heading that ends the block.
                EXPECT_TRUE(i + 1 < lines.size() && is_item(lines[i + 1].text)) << "empty month " << text;
            } else {
                by_month[month].push_back(text);
            }
        }
        EXPECT_EQ(classes, c.classes);
        // Compares order and number as well as spelling, so a moved or doubled month is noticed.
        EXPECT_EQ(headings, c.headings);
        EXPECT_EQ(lines.front().text, "") << "each block opens with an empty line";
        if (!c.last_line.empty()) {
            EXPECT_EQ(lines.back().text, c.last_line);
        } else {
            // Two leading blanks are the test here, so a closing line that is empty or holds one
            // blank needs its own `last_line`, which in turn cannot express an empty line.
            EXPECT_TRUE(lines.back().text.starts_with("  ")) << "ends with an item line";
        }
        for (const auto& [heading, line] : c.telling) {
            // A heading the block does not have yields a new empty list, so the row fails with the
            // message below instead of reading a missing entry.
            const auto& under = by_month[heading];
            EXPECT_TRUE(std::find(under.begin(), under.end(), line) != under.end()) << heading << " lacks " << line;
        }
    }
}

TEST(NewsYears2019To2016, ExpertItemsAreClosedByTheirMark) {
    // Each item made of expert lines ends with the mark; 2016 keeps its misspelt one once.
    std::map<std::string_view, std::size_t> marks;
    // 2018 has no entry because its row counts no line under `expert`.
    const std::vector<std::pair<std::string_view, std::size_t>> expert_items = {{"2019", 7}, {"2017", 6}, {"2016", 2}};
    for (const auto& [year, expected_items] : expert_items) {
        const auto lines = block_of(year).lines;
        std::size_t items = 0;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            // Takes the plain `expert` condition alone; the `expert_view` and `ordinary_expert`
            // lines of 2017 are passed over and do not add to its six items.
            if (lines[i].when != When::expert) continue;
            // An item ends at the end of the block, before a line with another condition, or
            // before the next item. The last case separates two expert items that follow each
            // other directly. The size is tested first so that `lines[i + 1]` exists.
            const bool item_ends = i + 1 == lines.size() || lines[i + 1].when != When::expert || is_item(lines[i + 1].text);
            if (is_item(lines[i].text)) ++items;
            if (!item_ends) continue;
            EXPECT_TRUE(lines[i].text == EXPERT_MARK || lines[i].text == "    [only in EPERT mode]")
                << year << ": " << lines[i].text;
            // Counted over the three years together. The check above accepts the misspelt mark in
            // any of them, and the totals after the loop hold it to one use.
            ++marks[lines[i].text];
        }
        EXPECT_EQ(items, expected_items) << year;
    }
    EXPECT_EQ(marks["    [only in EPERT mode]"], 1u);
    // With the misspelt one this makes 15 marks, the same as the 7 + 6 + 2 items counted by their
    // first lines.
    EXPECT_EQ(marks[EXPERT_MARK], 7u + 6u + 1u);  // 2019, 2017, 2016
}

TEST(NewsYears2019To2016, TheLinesOfSingularShape) {
    // The two longest lines of 2019 stand in April.
    {
        const auto lines = block_of("2019").lines;
        std::vector<std::pair<std::size_t, std::string_view>> lengths;
        std::string_view month;
        for (const auto& line : lines) {
            if (is_heading(line.text)) month = line.text;
            else lengths.emplace_back(line.text.size(), month);
        }
        // Sorting through reverse iterators puts the longest first. The strict comparison on the
        // third entry then shows that no other line reaches 82. Headings are not among the
        // lengths.
        std::sort(lengths.rbegin(), lengths.rend());
        EXPECT_EQ(lengths[0], std::make_pair(std::size_t{85}, std::string_view(". April 2019:")));
        EXPECT_EQ(lengths[1], std::make_pair(std::size_t{82}, std::string_view(". April 2019:")));
        EXPECT_LT(lengths[2].first, 82u);
    }
    // The first May 2018 item: one continuation line set in by three blanks and a paragraph of six
    // lines set in by two blanks without "#"; nothing else in the block looks like that.
    {
        const auto lines = block_of("2018").lines;
        const auto may = std::find_if(lines.begin(), lines.end(), [](const NewsLine& l) { return l.text == ". May 2018:"; });
        ASSERT_NE(may, lines.end());
        ASSERT_TRUE((may + 1)->text.starts_with("  # GEN_HKL: new SIZE_Y= and STRAIN_U="));
        // The search starts one line after the item's opening line, which would otherwise be found
        // as its own end.
        const auto end = std::find_if(may + 2, lines.end(), [](const NewsLine& l) { return is_item(l.text); });
        // True for exactly `blanks` leading blanks: "   text" fits 3 but not 2. The size test
        // comes first so that `t[blanks]` can be read, and "#" is refused so that item openings
        // are not counted.
        auto set_in = [](std::string_view t, std::size_t blanks) {
            return t.size() > blanks && t.find_first_not_of(' ') == blanks && t[blanks] != '#';
        };
        EXPECT_EQ(std::count_if(may + 1, end, [&](const NewsLine& l) { return set_in(l.text, 3); }), 1);
        EXPECT_EQ(std::count_if(may + 1, end, [&](const NewsLine& l) { return set_in(l.text, 2); }), 6);
        // The counts over the whole block equal those within the item, which proves that no such
        // line stands elsewhere.
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [&](const NewsLine& l) { return set_in(l.text, 2); }), 6);
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [&](const NewsLine& l) { return set_in(l.text, 3); }), 1);
    }
    // January 2017: the STAR_K item, then its expert-mode note in its two forms.
    {
        const auto lines = block_of("2017").lines;
        const auto star = std::find_if(lines.begin(), lines.end(), [](const NewsLine& l) {
            return l.text == "  # The MIRVANTE routine associated to STAR_K keyword has been changed to";
        });
        ASSERT_NE(star, lines.end());
        EXPECT_EQ(star->when, When::ordinary);
        // The note starts at the first line after the item's opening whose condition is not
        // `ordinary`. The iterator is not const because the loop below moves it on.
        auto note = std::find_if(star, lines.end(), [](const NewsLine& l) { return l.when != When::ordinary; });
        // The loop below reads five lines from here, so fewer must stop the test before it runs
        // past the end.
        ASSERT_GE(lines.end() - note, 5);
        // No item opens in between, so the note still belongs to the STAR_K item.
        EXPECT_TRUE(std::all_of(star + 1, note, [](const NewsLine& l) { return !is_item(l.text); }));
        const std::string_view previous = "    The previous routine can still be output using the VQ argument";
        const std::string_view only = "    for STAR_K (available only in expert mode)";
        // The first two lines continue the STAR_K item in the ordinary view with expert mode on.
        // The expert-only view leaves that ordinary item out, so its three lines bring an opening
        // line of their own.
        const std::vector<std::pair<std::string_view, When>> expected = {
            {previous, When::ordinary_expert},
            {only, When::ordinary_expert},
            {"  # The MIRVANTE routine associated to STAT_K keyword has been changed", When::expert_view},
            {previous, When::expert_view},
            {only, When::expert_view},
        };
        for (const auto& [text, when] : expected) {
            EXPECT_EQ(note->text, text);
            EXPECT_EQ(note->when, when) << text;
            ++note;
        }
    }
    // The hydrogen-bond item opens November and September 2017 with different continuations.
    {
        const auto lines = block_of("2017").lines;
        std::vector<std::string_view> next;
        // Stops one short of the end so that each match has a following line to collect.
        for (std::size_t i = 0; i + 1 < lines.size(); ++i)
            if (lines[i].text == "  # Create_archive routine is now adapted to extract Hydrogen bonds from CIF")
                next.push_back(lines[i + 1].text);
        ASSERT_EQ(next.size(), 2u);
        EXPECT_NE(next[0], next[1]);
    }
}

// The lines the screen receives after the six opening ones, without their margin.
std::vector<std::string> screen_news(std::string_view selection, NewsSwitches s) {
    // Has to exist before `write_news` runs, or the output would not be caught.
    test_support::ConsoleCapture capture;
    write_news("screen", history(), selection, s);
    std::vector<std::string> lines;
    std::istringstream in(capture.text());
    // Blank lines become "" and still count as lines; from others the five margin characters are
    // cut. `substr` throws if a line with text is shorter than that.
    for (std::string l; std::getline(in, l);)
        lines.push_back(l.find_first_not_of(' ') == std::string::npos ? "" : l.substr(5));
    // A fatal assertion cannot be used in a function that returns a value, so the next line limits
    // the skip to the lines there are; fewer than six give an empty result.
    EXPECT_GE(lines.size(), 6u);
    return {lines.begin() + std::min<std::ptrdiff_t>(6, lines.size()), lines.end()};
}

TEST(NewsYears2019To2016, EachViewWritesItsShareOfTheYears) {
    MIRVANTE_INIT();
    struct View {
        NewsSwitches switches;
        std::array<std::size_t, 4> lines;  // 2019, 2018, 2017, 2016
    };
    // For 2017 the figures follow from its conditions: 10 always + 121 ordinary = 131; expert mode
    // adds 14 expert and 2 ordinary_expert lines, 147; expert-only without expert mode leaves 10;
    // with it, 10 + 14 expert + 3 expert_view = 27.
    const std::vector<View> views = {
        {{false, false, false}, {172, 146, 131, 127}},
        {{false, true, true}, {203, 146, 147, 132}},
        {{true, false, false}, {8, 0, 10, 5}},
        {{true, true, true}, {39, 0, 27, 10}},
    };
    // Same order as the columns of `View::lines`, since one index serves both.
    const std::array<std::string_view, 4> years = {"2019", "2018", "2017", "2016"};
    for (const auto& v : views) {
        for (std::size_t y = 0; y < years.size(); ++y) {
            EXPECT_EQ(screen_news(years[y], v.switches).size(), v.lines[y])
                << years[y] << " expert_only=" << v.switches.expert_only << " expert=" << v.switches.expert;
            // The two-digit form selects the same block.
            EXPECT_EQ(screen_news(years[y].substr(2), v.switches).size(), v.lines[y]) << years[y];
        }
    }
    // Without expert mode the expert-only view keeps just the always-written skeleton.
    using Lines = std::vector<std::string>;
    const NewsSwitches expert_only{true, false, false};
    // Four headings, each with the empty line before it, make the 8 lines of the table above.
    EXPECT_EQ(screen_news("19", expert_only),
              (Lines{"", ". December 2019:", "", ". September 2019:", "", ". April 2019:", "", ". Febryary 2019:"}));
    EXPECT_EQ(screen_news("17", expert_only), (Lines{"", ". December 2017:", "", ". October 2017:", "",
                                                     ". September 2017:", "", ". June 2017:", "", ". January 2017:"}));
    // The fifth line is an empty one with no heading after it in this view.
    EXPECT_EQ(screen_news("16", expert_only), (Lines{"", ". December 2016:", "", ". November2016:", ""}));
}

}  // namespace
