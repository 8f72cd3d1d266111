// The history's years 2015 to 2006: their lines, headings and conditions, and what the
// writer shows of them in each view.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "src/mirvante_init.h"
#include "src/mirvante_news/news_data.h"
#include "tests/base/console_capture.h"
#include "tests/src/mirvante_news/history_lookup.h"

namespace {

using namespace MIRVANTE_NEWS;
using Lines = std::vector<std::string>;

using news_test::block_of;
using news_test::is_heading;
using news_test::is_item;
// An empty text counts as blank too, since the search finds nothing in it.
bool is_blank(std::string_view t) { return t.find_first_not_of(' ') == std::string_view::npos; }

// The lines of the first section under `heading`, up to the next heading.
std::vector<NewsLine> section(const YearBlock& block, std::string_view heading) {
    // The result leaves out the heading itself and is empty when the heading is absent. Any next
    // heading ends the section, even one with the same text: for ". April 2013:", which stands
    // twice, only the lines up to its second heading are returned.
    std::vector<NewsLine> out;
    bool in = false;
    for (const auto& line : block.lines) {
        if (is_heading(line.text)) {
            if (in) break;
            in = line.text == heading;
            continue;
        }
        if (in) out.push_back(line);
    }
    return out;
}

// The whole text must match, leading blanks included.
bool holds(const std::vector<NewsLine>& lines, std::string_view text) {
    return std::any_of(lines.begin(), lines.end(), [&](const NewsLine& l) { return l.text == text; });
}

// A line of `text` between two item lines of the section.
bool stands_inside(const YearBlock& block, std::string_view heading, std::string_view text) {
    const auto lines = section(block, heading);
    // The bounds give each tested line a neighbour on both sides, so the first and last lines of a
    // section cannot match. Writing i + 1 < size() also keeps an empty section from wrapping
    // round, as size() - 1 would.
    for (std::size_t i = 1; i + 1 < lines.size(); ++i)
        if (lines[i].text == text && !is_blank(lines[i - 1].text) && is_item(lines[i + 1].text)) return true;
    return false;
}

// A line the year must hold, quoted in full with its margin.
struct Telling {
    std::string_view heading;  // the section that holds the line; "" for anywhere in the year
    std::string_view text;
};

// What one year's block must look like. The headings are listed in block order, repeats included
// and spelled as in the data, such as ". December  :". The two flags speak of the block's first
// and last lines.
struct Year {
    std::string_view year;
    std::size_t lines;
    // The counts add up to `lines`: for 2012, 82 + 20 + 4 = 106. A condition the year doesn't use
    // must be left out, because the maps are compared whole.
    std::map<When, std::size_t> per_class;
    std::vector<std::string_view> headings;
    int items;  // -1 where the count is free
    bool opens_empty, ends_empty;
    std::vector<Telling> telling;
};

const std::vector<Year>& years() {
    // Built on the first call and kept until the program ends, so the reference and the texts
    // taken from it stay valid in both tests that use it.
    static const std::vector<Year> table = {
        {"2015", 89, {{When::ordinary, 89}},
         {". December 2015:", ". November 2015:", ". October 2015:", ". September 2015:", ". July 2015:",
          ". June 2015:", ". May 2015:", ". April 2015:", ". March 2015:", ". February 2015:"},
         -1, true, false,
         {{"", "  # New CREATE_PCR keyword : create .PCR input file for KESTRANE"},
          {". October 2015:", "    https://www.example.org/zarud/mirvante/mirvante.exe"}}},
        {"2014", 105, {{When::always, 105}},
         {". December 2014:", ". November 2014:", ". October 2014:", ". September 2014:", ". July 2014:",
          ". June 2014:", ". May 2014:", ". March 2014:", ". February 2014:"},
         -1, true, false,
         {{"", "  # New [USER SHORTCUTS] section of the mirvante.ini, defining"},
          {". July 2014:", "  # IMPORTANT: MIRVANT IS NOW CALLED MIRVANTE."}}},
        {"2013", 103, {{When::ordinary, 97}, {When::expert, 5}, {When::expert_view, 1}},
         {". November 2013:", ". October 2013:", ". September 2013:", ". July 2013:", ". May 2013:",
          ". April 2013:", ". April 2013:", ". March 2013:", ". February 2013:", ". January 2013:"},
         -1, true, false,
         {{"", "  # New DHA keyword : calculation of H position given donor and"},
          {". February 2013:", "    https://www.example.org/zarud/mirvante/mirvante_y2o3_bvs.cfl"},
          {". January 2013:", "    https://www.example.org/zarud/mirvante/mirvante_si_x_100.cfl"}}},
        {"2012", 106, {{When::ordinary, 82}, {When::expert, 20}, {When::expert_view, 4}},
         {". December  :", ". November 2012:", ". October 2012:", ". September 2012:", ". September 2012:",
          ". July 2012:", ". July 2012:", ". June 2012:", ". April 12 :", ". March 12 :", ". January 12 :"},
         -1, true, false,
         {{". December  :", "  # GET argument can be input with SEARCH_GROUP keyword:"}}},
        {"2011", 117, {{When::always, 117}},
         {". December 2011:", ". November 2011:", ". October 2011:", ". July 2011:", ". June 2011:", ". May 11 :",
          ". April 2011:", ". February 2011:", ". January 2011 :"},
         31, true, false,
         {{"", "  # HKL arrays are now dimensionned dynamically. Default dimension is"},
          {". February 2011:", "    MIRVANT web site: https://www.example.org/mirvante"}}},
        {"2010", 79, {{When::always, 79}},
         {". December 2010:", ". November 2010:", ". October 2010:", ". September 2010:", ". June 2010:",
          ". April 2010:", ". March 2010:", ". February 2010:", ". January 2010:"},
         26, true, true,
         {{"", "  # NIGGLI/NIGGLI_CELL keyword has been added and allows to determine"}}},
        {"2009", 38, {{When::always, 38}},
         {". November 2009:", ". October 2009:", ". September 2009:", ". February 2009:", ". January 2009:"},
         15, false, false,
         {{"", "  # SG_ALL keyword output sub-groups of the current space group"}}},
        {"2008", 41, {{When::always, 41}},
         {". November 2008:", ". October 2008:", ". September 2008:", ". July 2008:", ". April 2008:"},
         10, true, false,
         {{"", "  # keyword PAUSE: pause in the execution of the requested commands"}}},
        {"2007", 43, {{When::always, 43}},
         {". September 2007:", ". July 2007:", ". April 2007:", ". March 2007:", ". February 2007:", ". January 07:"},
         11, true, true,
         {{"", "  # MATMUL keyword for 3*3 matrix multiplication"}}},
        {"2006", 18, {{When::always, 18}},
         {". November 2006:", ". October 2006:", ". September 2006:"},
         7, false, true,
         {{"", "  # MAG keyword:     output magnetic features for a 3d or 4f ion"}}},
    };
    return table;
}

TEST(NewsYears2015To2006, BlocksHoldTheirLinesHeadingsAndItems) {
    // Despite its name this covers 2011 and the older years, 2011 down to 2006.
    std::size_t longest_2011_on = 0;
    for (const auto& y : years()) {
        SCOPED_TRACE(std::string(y.year));
        const YearBlock& block = block_of(y.year);
        // A wrong count stops the test here; past this point the block has lines, which front()
        // and back() below depend on.
        ASSERT_EQ(block.lines.size(), y.lines);

        std::map<When, std::size_t> per_class;
        std::vector<std::string_view> headings;
        int items = 0;
        for (const auto& line : block.lines) {
            const std::string_view t = line.text;
            ++per_class[line.when];
            EXPECT_LE(t.size(), 108u) << t;
            // Blank lines have been counted and measured by now, but are neither heading, item nor
            // continuation.
            if (t.empty() || is_blank(t)) continue;
            if (is_heading(t)) {
                headings.push_back(t);
            } else if (is_item(t)) {
                ++items;
            } else {
                // Items are sorted out first because "   # " also starts with three blanks; what
                // is left must be the continuation of an item.
                EXPECT_TRUE(t.starts_with("   ")) << "continuation without its margin: " << t;
            }
            // Comparing the years as text gives their order in time, since each has four digits.
            if (y.year <= "2011") longest_2011_on = std::max(longest_2011_on, t.size());
        }
        EXPECT_EQ(per_class, y.per_class);
        EXPECT_EQ(headings, y.headings);
        if (y.items >= 0) {
            EXPECT_EQ(items, y.items);
        }
        EXPECT_EQ(block.lines.front().text.empty(), y.opens_empty);
        EXPECT_EQ(block.lines.back().text.empty(), y.ends_empty);

        for (const auto& telling : y.telling) {
            // The braces copy the block's lines into a vector, the type that holds() takes.
            const bool found = telling.heading.empty()
                                   ? holds({block.lines.begin(), block.lines.end()}, telling.text)
                                   : holds(section(block, telling.heading), telling.text);
            EXPECT_TRUE(found) << telling.heading << " | " << telling.text;
        }
        // An expert run is a whole item: it opens with "#" and closes with the mode notice.
        for (std::size_t i = 0; i < block.lines.size(); ++i) {
            // Only the two ends of a run are looked at: a line with no expert line before it must
            // be an item, one with none after it the notice. The tests on i come first, so that
            // the neighbour is not read past either end of the block.
            if (block.lines[i].when != When::expert) continue;
            if (i == 0 || block.lines[i - 1].when != When::expert) {
                EXPECT_TRUE(is_item(block.lines[i].text)) << block.lines[i].text;
            }
            if (i + 1 == block.lines.size() || block.lines[i + 1].when != When::expert) {
                EXPECT_EQ(block.lines[i].text, "    [only in EXPERT mode]");
            }
        }
    }
    // An exact value, not a limit: a longer line in these years fails, and so does the loss of the
    // longest one.
    EXPECT_EQ(longest_2011_on, 80u);
}

// The run of `when` lines that follows the first line of `text` marked `marked`.
std::vector<NewsLine> run_after(const YearBlock& block, std::string_view text, When marked, When when) {
    // The condition `marked` tells apart headings with the same text: for ". September 2012:" the
    // ordinary heading is passed over and the expert_view one starts the run. The result is empty
    // if no such line exists or the next line has another condition.
    std::vector<NewsLine> out;
    for (std::size_t i = 0; i < block.lines.size(); ++i) {
        if (block.lines[i].text != text || block.lines[i].when != marked) continue;
        for (std::size_t j = i + 1; j < block.lines.size() && block.lines[j].when == when; ++j)
            out.push_back(block.lines[j]);
        break;
    }
    return out;
}

TEST(NewsYears2015To2006, ExpertItemsKeepTheirHeadingsAndQuirksStandWhereTheyBelong) {
    const YearBlock& y2013 = block_of("2013");
    // The repeated April heading follows the last ordinary item directly.
    const auto april = std::find_if(y2013.lines.begin(), y2013.lines.end(),
                                    [](const NewsLine& l) { return l.when == When::expert_view; });
    ASSERT_NE(april, y2013.lines.end());
    EXPECT_EQ(april->text, ". April 2013:");
    // No empty line stands between the item and the repeated heading, unlike in 2012 below.
    EXPECT_TRUE(is_item((april - 1)->text));
    const auto debug = run_after(y2013, ". April 2013:", When::expert_view, When::expert);
    // These five are the year's whole share of expert lines in the table above.
    ASSERT_EQ(debug.size(), 5u);
    EXPECT_NE(debug[0].text.find("DEBUG, DEBUG_2 and DEBUG_3"), std::string_view::npos);
    EXPECT_TRUE(std::any_of(debug.begin(), debug.end(),
                            [](const NewsLine& l) { return l.text.find("mirvante_debug.txt") != std::string_view::npos; }));

    // 2012: an empty line and the heading, both for the expert-only view, before each expert item.
    const YearBlock& y2012 = block_of("2012");
    // The runs of 12 and 8 make up the 20 expert lines of 2012, and the two pairs of empty line
    // and heading its 4 expert_view lines.
    for (const auto& [heading, size] : {std::pair{". September 2012:", 12u}, std::pair{". July 2012:", 8u}}) {
        SCOPED_TRACE(heading);
        // The text alone would find the ordinary heading of the same month first.
        const auto at = std::find_if(y2012.lines.begin(), y2012.lines.end(), [&](const NewsLine& l) {
            return l.text == heading && l.when == When::expert_view;
        });
        // The line before `at` is read below, so `at` must not be the block's first line.
        ASSERT_NE(at, y2012.lines.begin());
        ASSERT_NE(at, y2012.lines.end());
        EXPECT_EQ((at - 1)->text, "");
        EXPECT_EQ((at - 1)->when, When::expert_view);
        EXPECT_EQ(run_after(y2012, heading, When::expert_view, When::expert).size(), size);
    }
    // The September expert item ends its month: the July section follows it.
    const auto sept = std::find_if(y2012.lines.begin(), y2012.lines.end(), [](const NewsLine& l) {
        return l.text == ". September 2012:" && l.when == When::expert_view;
    });
    // Counted from the heading at 0: the expert lines fill 1 to 12, the separator is 13 and the
    // July heading 14. The search cannot fail here, because the loop above has already asserted
    // that this heading exists.
    ASSERT_LT(sept + 14, y2012.lines.end());
    EXPECT_EQ((sept + 13)->text, "");
    EXPECT_EQ((sept + 14)->text, ". July 2012:");
    EXPECT_EQ((sept + 14)->when, When::ordinary);

    const auto november = section(y2012, ". November 2012:");
    // The same continuation line occurs under two items of the month, so both copies must stay.
    EXPECT_EQ(std::count_if(november.begin(), november.end(),
                            [](const NewsLine& l) { return l.text == "       is output in a KESTRANE format (.PCR)"; }),
              2);
    // One continuation line of the year, in October, keeps a margin of exactly three blanks.
    Lines three;
    for (const auto& l : y2012.lines)
        if (l.text.starts_with("   ") && !l.text.starts_with("    ") && !is_item(l.text)) three.emplace_back(l.text);
    // Stops the test unless there is exactly one, since three[0] is read next.
    ASSERT_EQ(three.size(), 1u);
    EXPECT_TRUE(holds(section(y2012, ". October 2012:"), three[0]));

    // Empty and blank lines the older years hold inside a month.
    EXPECT_TRUE(stands_inside(block_of("2011"), ". October 2011:", ""));
    // The blank texts are compared exactly: nothing in the first two cases, one blank in October
    // 2008, four in April 2007.
    EXPECT_TRUE(stands_inside(block_of("2008"), ". September 2008:", ""));
    EXPECT_TRUE(stands_inside(block_of("2008"), ". October 2008:", " "));
    EXPECT_TRUE(stands_inside(block_of("2007"), ". April 2007:", "    "));
}

// What the screen shows after the six opening lines, without the console margin.
Lines news(std::string_view selection, NewsSwitches s) {
    test_support::ConsoleCapture capture;
    write_news("screen", history(), selection, s);
    Lines lines;
    std::istringstream in(capture.text());
    for (std::string l; std::getline(in, l);) lines.push_back(is_blank(l) ? "" : l.substr(5));
    // Returning early keeps begin() + 6 from running past the end when the opening is incomplete.
    if (lines.size() < 6) {
        ADD_FAILURE() << "no opening";
        return {};
    }
    return Lines(lines.begin() + 6, lines.end());
}

TEST(NewsYears2015To2006, EachViewWritesItsShareOfTheYears) {
    MIRVANTE_INIT();
    // The number of lines each of four switch settings must show, in the order of the four checks
    // below.
    struct Views {
        std::string_view year;
        std::size_t ordinary, ordinary_expert, expert_only, expert_only_expert;
    };
    // The counts follow from the conditions: 2013 shows its 97 ordinary lines, 97 + 5 = 102 with
    // the expert ones, and 5 + 1 = 6 in the expert-only view. The years marked When::always show 0
    // there, so their blocks as a whole are left out of that view.
    const std::vector<Views> table = {
        {"2015", 89, 89, 0, 0},   {"2014", 105, 105, 0, 0}, {"2013", 97, 102, 0, 6}, {"2012", 82, 102, 0, 24},
        {"2011", 117, 117, 0, 0}, {"2010", 79, 79, 0, 0},   {"2009", 38, 38, 0, 0},  {"2008", 41, 41, 0, 0},
        {"2007", 43, 43, 0, 0},   {"2006", 18, 18, 0, 0},
    };
    for (const auto& v : table) {
        SCOPED_TRACE(std::string(v.year));
        EXPECT_EQ(news(v.year, {false, false, false}).size(), v.ordinary);
        EXPECT_EQ(news(v.year, {false, true, true}).size(), v.ordinary_expert);
        // Without the second switch nothing is left, not even the expert_view headings of 2012 and
        // 2013.
        EXPECT_EQ(news(v.year, {true, false, false}).size(), v.expert_only);
        EXPECT_EQ(news(v.year, {true, true, true}).size(), v.expert_only_expert);
    }
    // In the expert-only view the expert items come with their own headings.
    EXPECT_EQ(news("13", {true, true, false}).front(), ". April 2013:");
    const Lines y2012 = news("12", {true, true, false});
    // The 24 lines are an empty line and a heading, 12 expert lines at 2 to 13, another empty line
    // and heading at 14 and 15, and 8 expert lines at 16 to 23.
    ASSERT_EQ(y2012.size(), 24u);
    EXPECT_EQ(y2012[0], "");
    EXPECT_EQ(y2012[1], ". September 2012:");
    EXPECT_EQ(y2012[14], "");
    EXPECT_EQ(y2012[15], ". July 2012:");
    // A year that opens with its heading shows it right after the opening.
    EXPECT_EQ(news("09", {}).front(), ". November 2009:");
    EXPECT_EQ(news("06", {}).front(), ". November 2006:");
}

TEST(NewsYears2015To2006, WholeHistoryPutsOneOrTwoEmptyLinesBeforeEachHeading) {
    MIRVANTE_INIT();
    const Lines all = news("all", {});
    std::vector<std::string_view> headings;
    for (const auto& y : years())
        for (std::size_t i = 0; i < y.headings.size(); ++i)
            // The first heading of 2015 depends on how the newer year ends.
            if (!(y.year == "2015" && i == 0)) headings.push_back(y.headings[i]);
    // unique() drops neighbours that are equal, which is how the repeated headings stand: April
    // 2013, September 2012 and July 2012. The search below finds the first copy in the output, so
    // a second check would add nothing.
    headings.erase(std::unique(headings.begin(), headings.end()), headings.end());
    // The headings with two empty lines above them; a heading that gains or loses the second one
    // must be added or removed here.
    const std::vector<std::string_view> two = {". October 2011:", ". July 2011:", ". April 2008:", ". January 07:"};
    for (const auto heading : headings) {
        SCOPED_TRACE(std::string(heading));
        const auto at = std::find(all.begin(), all.end(), heading);
        ASSERT_NE(at, all.end());
        // Makes sure that the two lines above the heading can be read.
        ASSERT_GE(at - all.begin(), 3);
        const bool two_empty = std::find(two.begin(), two.end(), heading) != two.end();
        // Where a year opens with its heading, the empty line comes from the end of the newer
        // year: 2009 relies on the last line of 2010, and 2006 on that of 2007.
        EXPECT_EQ(*(at - 1), "");
        // Checked both ways: a listed heading needs the second empty line, and any other must have
        // text there.
        EXPECT_EQ(*(at - 2) == "", two_empty);
    }
}

}  // namespace
