// The element and ion data keywords of the command-keyword interpreter: MENDEL with its option
// word, SHAN and MAG labels, and the neutron, X-ray and atomic-data tables with their words.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/src/app_fixture.h"
#include "base/Text.h"
#include "src/atome_mod.h"
#include "src/mirvante_mod.h"
#include "src/read_KEYW.h"

namespace {

using namespace GLOBAL_VARIABLES;

// Runs the element and ion keywords through IDENTIFICATION_KEYWORDS and compares the switches,
// label tables and console text that a line leaves. Groups of switches are turned into strings of
// 0 and 1, so one comparison covers those that must be off as well as those that must be on.
// Globals outlive a line, so a keyword flag is cleared by hand where its new value is to prove
// something. Reading console() also empties it, which lets the next message be compared exactly.
std::string framed(const std::string& text) { return "   \n  " + text + "\n   \n"; }
// Takes the name that the message prints, not the one typed: SHAN is answered with SHANNON. The
// text has two leading blanks of its own, which with the two from framed() make four.
std::string mandatory(const std::string& keyword) {
    return framed("  Warning: Argument(s) is(are) mandatory for " + keyword + " keyword ...");
}

class ElementKeywordTest : public test_support::AppTest {
protected:
    // Each keyword tried here must be recognised, even when its arguments are refused. On failure
    // the text shown is the one the interpreter has rewritten.
    void line(std::string text) {
        UNKNOWN_KEYWORD = false;
        IDENTIFICATION_KEYWORDS(text);
        EXPECT_FALSE(UNKNOWN_KEYWORD) << text;
    }
    // Works for any table read as list(1) to list(n). With n the recorded count, entries beyond it
    // are not looked at.
    template <class Labels>
    std::vector<std::string> labels(const Labels& list, int n) {
        std::vector<std::string> out;
        for (int i = 1; i <= n; ++i) out.push_back(list(i));
        return out;
    }
    // The ten output parts of MENDEL as 0/1 in the order ALL VOL IR CR VDWR WGT N X EC DENSITY.
    std::string mendel_parts() {
        // The order of this list fixes the meaning of the expected strings: ONLY_X gives
        // 0000000100 because MENDEL_X is eighth. A change here must be made in the cases too.
        std::string s;
        for (bool b : {MENDEL_ALL, MENDEL_VOL, MENDEL_IR, MENDEL_CR, MENDEL_VDWR, MENDEL_WGT, MENDEL_N, MENDEL_X,
                       MENDEL_EC, MENDEL_DENSITY})
            s += b ? '1' : '0';
        return s;
    }
    // One digit for each isotope in table order, so a 1 in seventh place agrees with
    // CURRENT_RE_NUMBER being 7.
    std::string re_selection() {
        std::string s;
        for (bool b : ATOME_MODULE::DATA_NEUTRONS_RE) s += b ? '1' : '0';
        return s;
    }
};

TEST_F(ElementKeywordTest, MendelTakesItsOptionFromTheLastArgument) {
    // An option word picks a single part, and without one all ten are on. ONLY_VOL by itself is
    // accepted with no label at all, so a count of zero is not an error as long as an option is
    // given.
    const struct {
        const char* text;
        std::vector<std::string> labels;
        const char* parts;
        bool plot;
    } cases[] = {
        {"MENDEL ti c", {"TI", "C"}, "1111111111", false},
        {"MENDEL 59", {"59"}, "1111111111", false},
        {"MENDEL Cu+2 PLOT", {"CU+2"}, "1111111111", true},
        {"MENDEL FE ONLY_X", {"FE"}, "0000000100", false},
        {"MENDEL FE EXTRACT_X", {"FE"}, "0000000100", false},
        {"MENDEL O EXTRACT_DENSITY", {"O"}, "0000000001", false},
        {"MENDEL ONLY_VOL", {}, "0100000000", false},
        {"MENDEL FE EXTRACT_ALL", {"FE"}, "1111111111", false},
        // Only the last word is an option: ONLY_X is a label here, cut to four characters.
        {"MENDEL FE ONLY_X PLOT", {"FE", "ONLY"}, "1111111111", true},
        {"MENDEL NEODYMIUM", {"NEOD"}, "1111111111", false},
    };
    for (const auto& c : cases) {
        // Cleared for each case, so that a true value comes from the line under test.
        KEYWORD_MENDEL = false;
        line(c.text);
        EXPECT_TRUE(KEYWORD_MENDEL) << c.text;
        EXPECT_EQ(labels(MENDEL_ATOM_LABEL, NB_MENDEL_ATOM), c.labels) << c.text;
        EXPECT_EQ(mendel_parts(), c.parts) << c.text;
        EXPECT_EQ(MENDEL_PLOT, c.plot) << c.text;
    }
    EXPECT_EQ(console(), "");

    // No element, or PLOT first: the warning; the count and the plot switch are cleared.
    for (const char* text : {"MENDEL", "MENDEL PLOT FE", "MENDEL PLOT"}) {
        KEYWORD_MENDEL = false;
        // A good line first records one label and the plot switch, so the zero and false found
        // below must come from the refused line.
        line("MENDEL FE PLOT");
        // Cleared again after the good line, so the false at the end tells that the refused line
        // did not set it.
        KEYWORD_MENDEL = false;
        line(text);
        EXPECT_EQ(console(), mandatory("MENDEL")) << text;
        EXPECT_FALSE(KEYWORD_MENDEL) << text;
        EXPECT_EQ(NB_MENDEL_ATOM, 0) << text;
        EXPECT_FALSE(MENDEL_PLOT) << text;
    }
}

TEST_F(ElementKeywordTest, LabelListsHoldFiftyAndRefuseTheRest) {
    std::string many = "MENDEL";
    std::string ions = "SHAN";
    for (int i = 1; i <= 60; ++i) {
        many += " E" + std::to_string(i);
        ions += " I" + std::to_string(i);
    }
    line(many + " PLOT");  // 61 arguments: refused by the line rule, nothing recorded
    EXPECT_FALSE(KEYWORD_MENDEL);
    // Drops the text of the refused line, which would otherwise stand in front of the next
    // message.
    console();
    line(many);
    EXPECT_EQ(console(), framed("  !! No more than 50 elements or ions can be given with MENDEL keyword: the others are "
                                "not recorded !!"));
    EXPECT_TRUE(KEYWORD_MENDEL);
    // Of the sixty labels E1 to E50 are kept and E51 onwards dropped, yet the keyword itself is
    // accepted.
    EXPECT_EQ(NB_MENDEL_ATOM, 50);
    EXPECT_EQ(MENDEL_ATOM_LABEL(1), "E1");
    EXPECT_EQ(MENDEL_ATOM_LABEL(50), "E50");
    line(ions);
    EXPECT_EQ(console(), framed("  !! No more than 50 elements or ions can be given with SHANNON keyword: the others "
                                "are not recorded !!"));
    EXPECT_EQ(NB_SHANNON_ATOM, 50);
    EXPECT_EQ(SHANNON_ATOM_LABEL(50), "I50");
}

TEST_F(ElementKeywordTest, ShannonAndMagneticIons) {
    line("SHAN fe3+ MN2+");
    EXPECT_EQ(labels(SHANNON_ATOM_LABEL, NB_SHANNON_ATOM), (std::vector<std::string>{"FE3+", "MN2+"}));
    // A shorter list replaces the longer one: the count falls to 1 and slot 2 is blank, so MN2+
    // does not linger.
    line("SHANNON CO2+");
    EXPECT_EQ(NB_SHANNON_ATOM, 1);
    EXPECT_EQ(SHANNON_ATOM_LABEL(1), "CO2+");
    EXPECT_EQ(SHANNON_ATOM_LABEL(2), "");
    EXPECT_EQ(console(), "");
    line("SHAN");
    EXPECT_EQ(console(), mandatory("SHANNON"));
    EXPECT_EQ(NB_SHANNON_ATOM, 0);
    EXPECT_EQ(SHANNON_ATOM_LABEL(1), "");

    // There is room for one magnetic ion, and the first argument takes it.
    line("MAG MN3+ CO2+");
    EXPECT_EQ(MAG_ATOM_LABEL, "MN3+");
    // Without an argument the label is blanked and, unlike for SHANNON, nothing is said.
    line("MAGNETIC");
    EXPECT_EQ(MAG_ATOM_LABEL, "");
    EXPECT_EQ(console(), "");
}

TEST_F(ElementKeywordTest, NeutronDataWords) {
    using ATOME_MODULE::CURRENT_RE_NUMBER;
    using ATOME_MODULE::CURRENT_RE_LABEL;
    using ATOME_MODULE::CURRENT_RE_N;
    // PLOT_ALL sets the plain plot switch as well as its own.
    line("DATA_NEUTRONS GD_157 PLOT_ALL");
    EXPECT_TRUE(KEYWORD_DATA_NEUTRONS);
    EXPECT_TRUE(DATA_NEUTRONS_PLOT);
    EXPECT_TRUE(DATA_NEUTRONS_PLOT_ALL);
    EXPECT_TRUE(DATA_NEUTRONS_RE_SELECTED);
    EXPECT_EQ(re_selection(), "00000010000000");
    EXPECT_EQ(CURRENT_RE_NUMBER, 7);
    EXPECT_EQ(CURRENT_RE_N, 100);
    EXPECT_EQ(base::trim(CURRENT_RE_LABEL), "Gd_157");

    // Several isotopes: only the first in table order is listed.
    line("NEUTRON_DATA gd_nat sm_nat");
    EXPECT_EQ(re_selection(), "10001000000000");
    EXPECT_EQ(CURRENT_RE_NUMBER, 1);
    EXPECT_EQ(CURRENT_RE_N, 50);
    EXPECT_EQ(base::trim(CURRENT_RE_LABEL), "Sm_nat");
    EXPECT_FALSE(DATA_NEUTRONS_PLOT);

    // A word beginning with PLOT is a plot word; no isotope leaves the listed one as it was.
    line("DATA_NEUTRON PLOTTING");
    EXPECT_TRUE(DATA_NEUTRONS_PLOT);
    EXPECT_FALSE(DATA_NEUTRONS_PLOT_ALL);
    EXPECT_FALSE(DATA_NEUTRONS_RE_SELECTED);
    EXPECT_EQ(CURRENT_RE_NUMBER, 1);
    // No argument at all is allowed here: the plot switch goes off and no warning appears.
    line("NEUTRONS_DATA");
    EXPECT_FALSE(DATA_NEUTRONS_PLOT);
    EXPECT_EQ(console(), "");
}

TEST_F(ElementKeywordTest, XrayAndAtomicDataWords) {
    line("DATA_XRAYS PLOT");
    EXPECT_TRUE(KEYWORD_DATA_XRAYS);
    EXPECT_TRUE(DATA_XRAYS_PLOT);
    line("XRAY_DATA FE PLOT");  // only the first argument is looked at
    EXPECT_FALSE(DATA_XRAYS_PLOT);

    // The plot switch is eighth and ALL is ninth, so DATA_ATOMIC ALL gives 111111101: everything
    // except the plot.
    const auto atomic = [] {
        std::string s;
        for (bool b : {DATA_ATOMIC_VOL, DATA_ATOMIC_RADIUS, DATA_ATOMIC_CR, DATA_ATOMIC_VDWR, DATA_ATOMIC_WGT,
                       DATA_ATOMIC_DENSITY, DATA_ATOMIC_EC, DATA_ATOMIC_PLOT, DATA_ATOMIC_ALL})
            s += b ? '1' : '0';
        return s;
    };
    // R alone is enough for the radius, while RADII matches nothing and gives all zeros but is
    // still accepted. COVALENT_RADIUS sets the third switch and not the second, and the X after EC
    // is passed over.
    const struct {
        const char* text;
        const char* switches;
    } cases[] = {
        {"DATA_ATOMIC R", "010000000"},
        {"ATOMIC_DATA vol weight vdw_radius", "100110000"},
        {"DATA_ATOMIC COVALENT_RADIUS EC X", "001000100"},
        {"DATA_ATOMIC ALL", "111111101"},
        {"DATA_ATOMIC ALL PLOT", "111111111"},
        {"DATA_ATOMIC PLOT ALL", "111111111"},
        {"DATA_ATOMIC RADII", "000000000"},
    };
    for (const auto& c : cases) {
        KEYWORD_DATA_ATOMIC = false;
        line(c.text);
        EXPECT_EQ(atomic(), c.switches) << c.text;
        EXPECT_TRUE(KEYWORD_DATA_ATOMIC) << c.text;
    }
    EXPECT_EQ(console(), "");
    KEYWORD_DATA_ATOMIC = false;
    // Having no argument differs from having an unmatched one such as RADII: it draws the warning
    // and leaves the flag unset.
    line("ATOMIC_DATA");
    EXPECT_EQ(console(), mandatory("ATOMIC_DATA"));
    EXPECT_EQ(atomic(), "000000000");
    EXPECT_FALSE(KEYWORD_DATA_ATOMIC);
}

}  // namespace
