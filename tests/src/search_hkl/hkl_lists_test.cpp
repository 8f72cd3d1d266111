// The strong, negative and absent reflection lists, the reflections of one rule class, the
// Rint of a marked set and the rule list, on small lists held in the reflection arrays.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/src/app_fixture.h"
#include "base/Units.h"
#include "src/mirvante_mod.h"
#include "src/search_hkl.h"
#include "tests/base/output_lines.h"
#include "zanf/SpaceGroup_Tools.h"

namespace {

namespace HM = HKL_MODULE;
using namespace GLOBAL_VARIABLES;
using test_support::framed;
using test_support::in_order;
using test_support::info;
using test_support::lines_of;

// The tests fill this by position, so the order of the members matters. The code may be left out
// and is then 0.
struct Refl {
    int h, k, l;
    float f2, sig;
    int code = 0;
};

class HklLists : public test_support::AppTest {
protected:
    // The count is set to 0 along with the release of the arrays, so that no reflection is counted
    // in arrays that are gone.
    void TearDown() override {
        HM::DEALLOCATE_HKL_ARRAYS();
        HM::N_REF = 0;
        test_support::AppTest::TearDown();
    }
    // The list in the arrays (no cosines), with room for `extra` more slots; a file is read.
    void hold(const std::vector<Refl>& list, int extra = 2) {
        // Set before the allocation, which takes its size from it; the arrays then have spare
        // slots behind the list.
        Max_ref = static_cast<int>(list.size()) + extra;
        HM::ALLOCATE_HKL_ARRAYS();
        HM::N_REF = static_cast<int>(list.size());
        for (std::size_t i = 1; i <= HM::H.size(); ++i) {
            // The spare slots hold a strong reflection, 9 9 9 with F2/sig 1000, instead of zeros.
            // A search that ran past N_REF would pick it up and spoil the counts and means
            // expected by the tests.
            const Refl r = i <= list.size() ? list[i - 1] : Refl{9, 9, 9, 1000.0f, 1.0f};
            HM::H(i) = r.h;
            HM::K(i) = r.k;
            HM::L(i) = r.l;
            HM::F2(i) = r.f2;
            HM::SIG_F2(i) = r.sig;
            HM::CODE(i) = r.code;
            for (int c = 1; c <= 6; ++c) HM::COS_DIR(i, c) = 0.0f;
            HM::HKL_SEARCH_OK(i) = false;
        }
        COS_DIR_PRESENT = false;
        KEYWORD_FILE = true;
        // The output files take their names from this one: data.hkl leads to data_POS.hkl or
        // data_exti_2.hkl.
        HKL_FILE = "data.hkl";
        DEF_HKL_RULE();
    }
    void group(const char* symbol) { SpaceGroup_Tools::Set_SpaceGroup(symbol, SPG); }
    // Gives an empty list both for an empty file and for one that does not exist; a test that must
    // tell them apart has to check for the file as well.
    static std::vector<std::string> file_lines(const std::string& name) {
        std::ifstream in(name);
        std::vector<std::string> lines;
        for (std::string l; std::getline(in, l);) lines.push_back(l);
        return lines;
    }
};

// A console line with its line end, and the same line as in_order compares it.
std::string shown(const std::string& text) { return info(text); }
std::string row(const std::string& text) { return "  " + text; }

// ---- Rint of the marked set --------------------------------------------------------------

TEST_F(HklLists, RintOfTheMarkedSetAboutTheGivenMean) {
    struct Case {
        std::vector<float> f2;
        std::vector<bool> marked;
        float mean;
        float rint;
    };
    // The expected values follow 100 * sum|F2 - mean| / sum F2 over the marked reflections. For 10
    // and 30 about 20 that is 100 * 20 / 40 = 50; for -5 and 25 about 10 it is 100 * 30 / 20 =
    // 150, the sum below being signed.
    const std::vector<Case> cases = {
        {{10, 30}, {true, true}, 20, 50},
        {{-5, 25}, {true, true}, 10, 150},            // a negative F2 counts with its sign below
        {{7, 7, 7}, {true, true, true}, 7, 0},
        {{10, 999, 30}, {true, false, true}, 20, 50},  // unmarked reflections do not count
    };
    for (const Case& c : cases) {
        std::vector<Refl> list;
        for (float f : c.f2) list.push_back({1, 0, 0, f, 1.0f});
        hold(list);
        for (std::size_t i = 0; i < c.marked.size(); ++i) HM::HKL_SEARCH_OK(i + 1) = c.marked[i];
        // Marks beyond the list are not read.
        for (std::size_t i = c.f2.size() + 1; i <= HM::HKL_SEARCH_OK.size(); ++i) HM::HKL_SEARCH_OK(i) = true;
        // The mean is handed over in this global and the result comes back in LAST_RINT, so it
        // must be set before the call.
        F2_MEAN = c.mean;
        CALCUL_RINT();
        EXPECT_FLOAT_EQ(LAST_RINT, c.rint) << c.mean;
        HM::DEALLOCATE_HKL_ARRAYS();
    }
    // The calculation prints nothing; showing Rint is left to its callers.
    EXPECT_EQ(console(), "");
}

// ---- Positive, negative and absent lists ----------------------------------------------------

TEST_F(HklLists, StrongReflectionsAndTheirCriterion) {
    // 0.01 and 3 sigma are strong, just below either is not.
    hold({{1, 0, 0, 0.01f, 0.001f}, {2, 0, 0, 0.0099f, 0.001f}, {3, 0, 0, 30.0f, 10.0f}, {4, 0, 0, 29.9f, 10.0f},
          {5, 0, 0, 0.0f, 1.0f}, {6, 0, 0, -2.0f, 1.0f}});
    HKL_POS_OUT = true;
    // Both limits must be met: 0.0099 fails on F2 although its ratio is 9.9, and 29.9 with sigma
    // 10 fails on the ratio, 2.99.
    SEARCH_HKL_F2("POS");
    // The first column counts the lines listed, the second is the place in the list, hence "2 3"
    // for the third reflection. The printed <F2> is weighted by 1/sig^2, so the 0.01 with sigma
    // 0.001 outweighs the 30.00 with sigma 10. The ratio is a plain mean, (10 + 3) / 2 = 6.5.
    EXPECT_EQ(console(), framed("  ... Search for positive intensity reflections: ") +
                             shown("        1       1     1   0   0    0.01    0.00   10.00") +
                             shown("        2       3     3   0   0   30.00   10.00    3.00") + info("") +
                             shown("   . Number of positive intensity reflections:        2") +
                             shown("     Criteria: F2/sig >   3.") + shown("    . <F2>     =     0.01") +
                             shown("    . <sig>    =     0.00") + shown("    . <F2/sig> =     6.50"));
    // The stored F2_MEAN is the plain mean, 15.005, and not the weighted 0.01 that is printed.
    // Rint is taken about the stored one.
    EXPECT_FLOAT_EQ(F2_MEAN, (0.01f + 30.0f) / 2.0f);
    EXPECT_FLOAT_EQ(RATIO_MEAN, 6.5f);

    // Zero and below are negative; a search that finds nothing leaves the means alone.
    SEARCH_HKL_F2("NEG");
    EXPECT_TRUE(in_order(console(), {row("   . Number of negative intensity reflections:        2"),
                                     row("    . <F2>     =    -1.00")}));
    hold({{1, 0, 0, 5.0f, 1.0f}});
    // A value that no search here would produce, to show that an empty result does not overwrite
    // it.
    F2_MEAN = 42.0f;
    SEARCH_HKL_F2("NEG");
    EXPECT_EQ(console(), framed("  ... Search for negative intensity reflections: ") +
                             framed("  >> No reflection founded !"));
    EXPECT_FLOAT_EQ(F2_MEAN, 42.0f);
}

TEST_F(HklLists, OnlyTheAbsenceListNeedsAGroupAndAFileIsNeededByAll) {
    hold({{0, 1, 0, 50.0f, 1.0f}, {0, 2, 0, 80.0f, 1.0f}});
    KEYWORD_ABSENT_HKL = true;
    SEARCH_HKL_F2("ABSENT");
    EXPECT_EQ(console(), framed("  !! SPGR keyword mandatory for the search absent reflections procedure !!"));
    SEARCH_HKL_F2("POS");
    EXPECT_TRUE(in_order(console(), {row("   . Number of positive intensity reflections:        2")}));
    KEYWORD_FILE = false;
    // For ABSENT neither a file nor a space group is present at this point, and only the FILE
    // message is expected: that check comes first.
    for (const char* mode : {"POS", "NEG", "ABSENT"}) {
        SEARCH_HKL_F2(mode);
        EXPECT_EQ(console(), framed("  !! FILE keyword mandatory for the search extinctions procedure !!")) << mode;
    }
}

TEST_F(HklLists, AbsenceViolationsWithAndWithoutCriteria) {
    // P 1 21/c 1: 0k0 with k odd and h0l with l odd are forbidden.
    hold({{0, 1, 0, 30.0f, 2.0f}, {0, 3, 0, 1.0f, 2.0f}, {1, 0, 1, 20.0f, 2.0f}, {2, 0, 1, -1.0f, 2.0f},
          {1, 1, 1, 900.0f, 10.0f}, {0, 2, 0, 500.0f, 10.0f}});
    group("P 1 21/c 1");
    ABSENT_HKL_OUT = true;
    SEARCH_HKL_F2("ABSENT");
    // Four of the six break the rules, but 0 3 0 with ratio 0.5 and 2 0 1 with negative F2 miss
    // the criteria and are counted as authorized, giving 4 and 2. The printed <sig> is 1/sqrt(sum
    // 1/sig^2): two sigmas of 2 give 1.41.
    EXPECT_EQ(console(), framed("  ... Search for observed absent reflections: ") +
                             shown("        1       1     0   1   0   30.00    2.00   15.00") +
                             shown("        2       3     1   0   1   20.00    2.00   10.00") + info("") +
                             shown("   . Total number of reflections:                    6") +
                             shown("   . Number of authorized reflections:               4") +
                             shown("   . Number of systematic absence violations:        2 ( 33.33 %)") +
                             shown("     Criterias: . F2 > 0.") + shown("                . F2/sig >   3.") +
                             shown("    . <F2>     =    25.00") + shown("    . <sig>    =     1.41") +
                             shown("    . <F2/sig> =    12.50"));
    // ALL: weak and negative violations count too.
    ABSENT_HKL_ALL = true;
    ABSENT_HKL_OUT = false;
    // Without criteria the two weak ones count as well: 4 of 6 is 66.67 %.
    SEARCH_HKL_F2("ABSENT");
    EXPECT_TRUE(in_order(console(), {row("   . Number of systematic absence violations:        4 ( 66.67 %)"),
                                     row("     Criteria: no")}));
}

TEST_F(HklLists, PositiveAndNegativeFileLinesCarryTheDecimalsOfTheirValues) {
    hold({{1, 2, 3, 123.45f, 2.5f, 7}, {-1, 0, 4, 40.0f, 0.25f}, {2, 2, 2, 60.0f, 0.012f}, {3, 1, 0, 500.0f, 5.0f},
          {0, 0, 6, 0.0f, 1.5f}});
    HKL_POS_WRITE = true;
    SEARCH_HKL_F2("POS");
    EXPECT_TRUE(in_order(console(), {row("  > The data_POS.hkl file has been created.")}));
    // Each value keeps the decimals it needs, and the decimal point stays when there are none: 40
    // is written as "40.", 0.012 in full. The reflection with F2 = 0 is missing here and turns up
    // in the negative list below.
    EXPECT_EQ(file_lines("data_POS.hkl"), (std::vector<std::string>{"   1   2   3  123.45     2.5   7",
                                                                    "  -1   0   4     40.    0.25   0",
                                                                    "   2   2   2     60.   0.012   0",
                                                                    "   3   1   0    500.      5.   0"}));
    // Unit 31 is used by one list after another, so each has to leave it closed.
    EXPECT_FALSE(base::unit_is_open(31));
    HKL_POS_WRITE = false;
    HKL_NEG_WRITE = true;
    SEARCH_HKL_F2("NEG");
    EXPECT_EQ(file_lines("data_NEG.hkl"), std::vector<std::string>{"   0   0   6      0.     1.5   0"});
    // The absence list keeps two decimals.
    hold({{0, 1, 0, 123.45f, 2.5f, 3}});
    group("P 1 21/c 1");
    ABSENT_HKL_WRITE = true;
    SEARCH_HKL_F2("ABSENT");
    EXPECT_EQ(file_lines("data_ABSENT.hkl"), std::vector<std::string>{"   0   1   0  123.45    2.50   3"});
}

TEST_F(HklLists, DirectionCosinesEndEveryFileLine) {
    hold({{1, 2, 3, 100.0f, 2.0f, 1}});
    // Must come after hold(), which switches the cosines off and sets them to zero.
    COS_DIR_PRESENT = true;
    for (int c = 1; c <= 6; ++c) HM::COS_DIR(1, c) = 0.1f * static_cast<float>(c);
    HKL_POS_WRITE = true;
    SEARCH_HKL_F2("POS");
    const std::vector<std::string> lines = file_lines("data_POS.hkl");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "   1   2   3    100.      2.   1 0.10000 0.20000 0.30000 0.40000 0.50000 0.60000");
    // Three indices of 4 characters, F2 and sigma of 8, the code of 4 and six cosines of 8 make
    // 80.
    EXPECT_EQ(lines[0].size(), 80u);
}

TEST_F(HklLists, EachListWritesAndAnnouncesOnlyItsOwnFile) {
    hold({{1, 0, 0, 100.0f, 1.0f}, {2, 0, 0, -3.0f, 1.0f}});
    // Both lists asked for with WRITE before either runs, as a command file does.
    HKL_POS_WRITE = HKL_NEG_WRITE = true;
    SEARCH_HKL_F2("POS");
    // console() hands over only what was printed since its last call; otherwise the first list's
    // message would still be found in the second list's text.
    std::string out = console();
    EXPECT_TRUE(test_support::holds(out, "data_POS.hkl file has been created."));
    EXPECT_FALSE(test_support::holds(out, "data_NEG.hkl"));
    SEARCH_HKL_F2("NEG");
    out = console();
    EXPECT_TRUE(test_support::holds(out, "data_NEG.hkl file has been created."));
    EXPECT_FALSE(test_support::holds(out, "data_POS.hkl"));
    EXPECT_EQ(file_lines("data_POS.hkl"), std::vector<std::string>{"   1   0   0    100.      1.   0"});
    EXPECT_EQ(file_lines("data_NEG.hkl"), std::vector<std::string>{"   2   0   0     -3.      1.   0"});

    // A list without WRITE announces nothing, whatever the other lists asked for.
    HKL_NEG_WRITE = false;
    SEARCH_HKL_F2("NEG");
    EXPECT_FALSE(test_support::holds(console(), "has been created"));
    // A list that finds nothing leaves its file empty and closed, and does not announce it.
    hold({{1, 0, 0, 100.0f, 1.0f}});
    HKL_NEG_WRITE = true;
    // data_NEG.hkl still holds the line written above, so finding it empty proves that it was
    // opened anew.
    SEARCH_HKL_F2("NEG");
    EXPECT_FALSE(test_support::holds(console(), "has been created"));
    EXPECT_TRUE(file_lines("data_NEG.hkl").empty());
    EXPECT_FALSE(base::unit_is_open(31));
    // A file that cannot be created is reported; the list runs and announces nothing.
    HKL_FILE = "nowhere/x.hkl";
    HKL_POS_WRITE = true;
    // The suffix goes between name and extension, and the folder part is kept. The folder does not
    // exist, so opening fails, but the count is still made and shown.
    SEARCH_HKL_F2("POS");
    out = console();
    EXPECT_TRUE(in_order(out, {row("  !! Problem opening nowhere/x_POS.hkl file (No such file or directory) !!"),
                               row("   . Number of positive intensity reflections:        1")}));
    EXPECT_FALSE(test_support::holds(out, "has been created"));
    // A file whose lines do not reach the disk is not announced as created.
    std::error_code ec;
    // On Linux /dev/full can be opened but refuses what is written to it, so the error appears
    // only when the lines are sent out. The link carries the name that full.hkl leads to; where it
    // cannot be made, this part is skipped.
    std::filesystem::create_symlink("/dev/full", "full_POS.hkl", ec);
    if (!ec) {
        HKL_FILE = "full.hkl";
        SEARCH_HKL_F2("POS");
        out = console();
        EXPECT_TRUE(in_order(out, {row("  !! Problem writing full_POS.hkl file (No space left on device) !!")}));
        EXPECT_FALSE(test_support::holds(out, "has been created"));
    }
}

// ---- Reflections of one rule class -------------------------------------------------------

TEST_F(HklLists, RuleClassCountsAndMeans) {
    hold({{0, 1, 0, 50.0f, 5.0f}, {0, 2, 0, 900.0f, 10.0f}, {1, 1, 1, 10.0f, 1.0f}});
    // Rule 2 forbids 0k0 with odd k. Of the three, 0 2 0 obeys it and 1 1 1 is outside its class,
    // which leaves 0 1 0 with ratio 10.
    HKL_LIST_SELECTION.RULE = 2;
    SEARCH_HKL_LIST();
    EXPECT_EQ(console(), framed("  ... Search for reflections:   0k0     k=2n+1  . 21  .  [# 2]") +
                             framed("  >>>> reflections :   0k0     k=2n+1  . 21  .") +
                             shown("    Criterias: . F2 > 0.") + shown("               . F2/sig >   3.") +
                             shown("         . number of reflections:        1") +
                             shown("         . <F2>     =    50.00") + shown("         . <sig>    =     5.00") +
                             shown("         . <F2/sig> =    10.00") + info(""));
    EXPECT_EQ(N_ODD, 1);
    EXPECT_FLOAT_EQ(SUM_F2_ODD, 50.0f);

    // The obeying class, in the presence wording.
    HKL_LIST_SELECTION.RULE = -2;
    // A negative number selects the reflections that obey the rule with the same number, so -2 now
    // takes 0 2 0.
    SEARCH_HKL_LIST();
    const std::string out = console();
    EXPECT_TRUE(in_order(out, {row("  ... Search for reflections:   0k0     k=2n  [# -2]"),
                               row("         . number of reflections:        1"),
                               row("         . <F2>     =   900.00")}));

    // Two selected reflections: Rint about their plain mean.
    hold({{0, 1, 0, 10.0f, 1.0f}, {0, 3, 0, 30.0f, 1.0f}});
    HKL_LIST_SELECTION.RULE = 2;
    SEARCH_HKL_LIST();
    // The Rint line appears with two reflections and was absent with one. Here it is 100 * (10 +
    // 10) / 40 = 50.
    EXPECT_TRUE(in_order(console(), {row("         . number of reflections:        2"), "   ",
                                     row("         . Rint     =    50.00"), row("         . <F2>     =    20.00")}));
    // None selected: the count 0 ends the summary.
    hold({{0, 2, 0, 10.0f, 1.0f}});
    SEARCH_HKL_LIST();
    const std::vector<std::string> lines = lines_of(console());
    EXPECT_EQ(lines.back(), "           . number of reflections:        0");
}

TEST_F(HklLists, RuleClassListingStep) {
    std::vector<Refl> list;
    // Odd k from 1 to 13 gives seven reflections, all of them in the class, so the running count
    // and the place in the list agree.
    for (int k = 1; k <= 13; k += 2) list.push_back({0, k, 0, 100.0f, 1.0f});
    hold(list);
    HKL_LIST_SELECTION.RULE = 2;
    HKL_LIST_SELECTION.OUT = true;
    // Table rows are known by their length of 63 characters, which sets them apart from headings
    // and summary. The 17 characters kept are the two counters of 8 with a blank between them.
    auto listed = [&]() {
        std::vector<std::string> rows;
        for (const std::string& l : lines_of(console()))
            if (l.size() == 2 + 8 + 1 + 8 + 2 + 12 + 30) rows.push_back(l.substr(2, 17));
        return rows;
    };
    HKL_OUT_STEP = 3;
    SEARCH_HKL_LIST();
    // With step 3 the third and sixth matches are shown; the seventh falls between steps and is
    // left out.
    EXPECT_EQ(listed(), (std::vector<std::string>{"       3        3", "       6        6"}));
    // A step below 1 lists every reflection.
    for (int step : {0, -2}) {
        HKL_OUT_STEP = step;
        SEARCH_HKL_LIST();
        EXPECT_EQ(listed().size(), 7u) << step;
    }
    HKL_OUT_STEP = 1;
    SEARCH_HKL_LIST();
    // hold() leaves the selection alone, so rule 2 and OUT still apply. The ratio is 3 / 2 = 1.5,
    // below the limit of 3, and the line appears only because ALL lifts the criteria.
    hold({{0, 1, 0, 3.0f, 2.0f}});
    HKL_LIST_SELECTION.ALL = true;
    SEARCH_HKL_LIST();
    EXPECT_TRUE(in_order(console(), {row("       1        1     0   1   0      3.00      2.00      1.50")}));
}

TEST_F(HklLists, RuleClassAndComplementFiles) {
    // A weak violation is not taken and goes to the complement file.
    hold({{0, 1, 0, 50.0f, 5.0f, 1}, {0, 2, 0, 900.0f, 10.0f, 2}, {0, 3, 0, 2.0f, 5.0f, 3}});
    HKL_LIST_SELECTION.RULE = 2;
    HKL_LIST_SELECTION.WRITE = HKL_LIST_SELECTION.SUPPRESS = true;
    // Every reflection lands in one of the two files: 0 1 0 is taken, 0 2 0 obeys the rule, and 0
    // 3 0 breaks it with a ratio of only 0.4. Both files are open at once, on units 31 and 32.
    SEARCH_HKL_LIST();
    EXPECT_TRUE(in_order(console(), {row("  > The data_exti_2.hkl file has been created."),
                                     row("  > The data_suppress_exti_2.hkl file has been created.")}));
    EXPECT_EQ(file_lines("data_exti_2.hkl"), std::vector<std::string>{"   0   1   0   50.00    5.00   1"});
    EXPECT_EQ(file_lines("data_suppress_exti_2.hkl"),
              (std::vector<std::string>{"   0   2   0  900.00   10.00   2", "   0   3   0    2.00    5.00   3"}));
    EXPECT_FALSE(base::unit_is_open(31) || base::unit_is_open(32));

    // A name without extension is the base of the names; a negative rule is marked "m".
    HKL_FILE = "data";
    HKL_LIST_SELECTION.RULE = -2;
    HKL_LIST_SELECTION.SUPPRESS = false;
    SEARCH_HKL_LIST();
    EXPECT_TRUE(in_order(console(), {row("  > The data_exti_m2.hkl file has been created.")}));
    EXPECT_EQ(file_lines("data_exti_m2.hkl"), std::vector<std::string>{"   0   2   0  900.00   10.00   2"});

    // Nothing selected: the empty file is closed and not announced, nor is an older one.
    hold({{1, 1, 1, 50.0f, 5.0f}});
    HKL_LIST_SELECTION.RULE = 2;
    SEARCH_HKL_LIST();
    EXPECT_FALSE(test_support::holds(console(), "has been created"));
    // Needed beside the next check, since file_lines() would also return nothing for a missing
    // file. The line written by the first search has gone.
    EXPECT_TRUE(std::filesystem::exists("data_exti_2.hkl"));
    EXPECT_TRUE(file_lines("data_exti_2.hkl").empty());
    EXPECT_FALSE(base::unit_is_open(31));

    KEYWORD_FILE = false;
    SEARCH_HKL_LIST();
    EXPECT_EQ(console(), framed("  !! FILE keyword mandatory for the search extinctions procedure !!"));
}

// ---- Rule list -------------------------------------------------------------------------------

TEST_F(HklLists, RuleListWithoutAReflectionFile) {
    // Called without hold(), so the list of rules must come out with no reflections and no space
    // group.
    LIST_EXTI_RULE();
    const std::vector<std::string> lines = lines_of(console());
    // One line for each rule, rule n at index n - 1. The numbers are also used to select a class
    // and in names such as data_exti_2.hkl, so a rule inserted in the middle would shift them
    // there too.
    ASSERT_EQ(lines.size(), 35u);
    EXPECT_EQ(lines[0], "    #1  h00     h=2n+1  21 .  .");
    EXPECT_EQ(lines[8], "    #9  h0l   h+l=2n+1  .  n  .");
    EXPECT_EQ(lines[9], "   #10  hk0     h=2n+1  .  .  a");
    EXPECT_EQ(lines[34], "   #35  hkl    h-k+l/=3n (Rrev)");
}

}  // namespace
