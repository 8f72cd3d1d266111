// Reading the saved validation page: alert codes, chiral centres and the summaries.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Text.h"
#include "report_files.h"
#include "src/create_report/report_state.h"
#include "src/create_report.h"
#include "src/mirvante_mod.h"

namespace {

using test_support::lines_of;

// READ_CHECKCIF_HTML is given no path, so the page has to be saved under exactly this name, blanks
// included.
const std::string PAGE = "checkCIF_PLATON page 2.htm";

// The counts are passed as text, so a case can also give one that is malformed or too wide. Only
// the level A line follows "<hr>"; callers pad the counts to three characters, as in "  2".
std::string summary(const std::string& a, const std::string& b, const std::string& c, const std::string& g) {
    return "<hr>" + a + " <font color=\"red\">ALERT level A</font> = Most likely a serious problem - resolve or explain\n" + b +
           " <font color=\"orange\">ALERT level B</font> = A potentially serious problem, consider carefully\n" + c +
           " <font color=\"#F7D358\">ALERT level C</font> = Check. Ensure it is not caused by an omission or oversight\n" + g +
           " <font color=\"#555555\">ALERT level G</font> = General information/check it is not something unexpected\n";
}

std::string chirality(const std::string& label, const std::string& stereo) {
    return "<a href=\"#x\">PLAT791_ALERT_4_G</a> Model has Chirality at " + label + " (Sohncke SpGr) " + stereo +
           " Verify\n";
}

class ReportCheckcif : public test_support::ReportFilesTest {
protected:
    void TearDown() override {
        // The flag is global and one test turns it on; without this reset the tests after it would
        // get a chirality block they do not expect.
        CHIRAL_MODULE::CHIRAL_SPACE_GROUP = false;
        ReportFilesTest::TearDown();
    }
    std::pair<std::string, std::string> codes(const std::string& page, const char* mode = "CKCF") {
        // The page must be on disk before the reader is called, and each call overwrites the page
        // of the one before.
        test_support::write_file(PAGE, page);
        std::string code, counts;
        READ_CHECKCIF_HTML(mode, code, counts);
        return {code, counts};
    }
};

TEST_F(ReportCheckcif, AlertCodes) {
    struct Case {
        std::string page, code, counts;
    };
    // In the first case B, C and G have alerts and show their own letter, while level A has none
    // and shows "A". A level without alerts shows "A" in its place, so "AAAA" means none were
    // counted. One level A alert turns all four letters to "G". Counts are three digits wide: 2
    // gives 002, and 1000 does not fit and gives ***, though its letter is still "B".
    const Case cases[] = {
        {summary("  0", "  2", " 13", "  5"), "ABCG", "A000-B002-C013-G005"},
        {"<html>no summary</html>\n", "AAAA", "A000-B000-C000-G000"},
        {summary("  1", "  0", "  0", "  0"), "GGGG", "A001-B000-C000-G000"},
        {summary("  0", "  0", "  0", "  3"), "AAAG", "A000-B000-C000-G003"},
        {summary("  0", "1000", "  0", "  0"), "ABAA", "A000-B***-C000-G000"},
        // a count stuck to its tag is no number and leaves the count as it was
        {summary("  0", "3<b>", "  0", "  0"), "AAAA", "A000-B000-C000-G000"},
    };
    for (const Case& c : cases) EXPECT_EQ(codes(c.page), std::make_pair(c.code, c.counts)) << c.page;
    // without "<hr>" the level-A count is read from position 4
    EXPECT_EQ(codes("   7 <font color=\"red\">A</font> = Most likely a serious problem - resolve or explain\n").second,
              "A007-B000-C000-G000");
}

TEST_F(ReportCheckcif, SummaryModeWithChiralCentres) {
    // The chirality block is written for such a group only; the test with the VSS mode leaves the
    // flag off and gets none.
    CHIRAL_MODULE::CHIRAL_SPACE_GROUP = true;
    // The summary lines go to the summary file's own unit.
    base::open_unit(STRUCTURAL_REPORT_MODULE::SUMM_UNIT, "report_summ.txt", base::OpenMode::Replace);
    // The unit has to be open by now, since this mode writes to it during the read.
    codes(summary("  0", "  2", " 13", "  5") + chirality("C5", "R") + chirality("C7", "S"), "SUMM");
    EXPECT_EQ(text(), "");
    // The 9 characters of the title and 29 blanks make 38, the same indent as the 38 blanks before
    // levels B, C and G, so the counts line up.
    const std::string lead = " CHECKCIF" + std::string(29, ' ');
    EXPECT_EQ(lines_of(written(STRUCTURAL_REPORT_MODULE::SUMM_UNIT)),
              (std::vector<std::string>{
                  "", " CHIRALITY" + std::string(30, ' ') + "C5: R type", std::string(40, ' ') + "C7: S type", "",
                  lead + "  0 ALERT level A (Most likely a serious problem - resolve or explain)",
                  std::string(38, ' ') + "  2 ALERT level B (A potentially serious problem, consider carefully)",
                  std::string(38, ' ') + " 13 ALERT level C (Check. Ensure it is not caused by an omission or oversight)",
                  std::string(38, ' ') + "  5 ALERT level G (General information/check it is not something unexpected)", ""}));
    EXPECT_EQ(CHIRAL_MODULE::NB_CHIRAL_C, 2);
    // Labels are counted from 1 and may carry padding, hence the trim.
    EXPECT_EQ(base::trim(CHIRAL_MODULE::CHIRAL_C_LABEL(2)), "C7");
}

TEST_F(ReportCheckcif, VeryShortSummaryAndWritingModes) {
    const std::string page = summary("  0", "  2", " 13", "  5") + chirality("C5", "R");
    base::open_unit(STRUCTURAL_REPORT_MODULE::VSS_UNIT, "report_vss.txt", base::OpenMode::Replace);
    codes(page, "VSS");  // not a Sohncke group: no chirality block
    EXPECT_EQ(lines_of(written(STRUCTURAL_REPORT_MODULE::VSS_UNIT)), (std::vector<std::string>{"", " CHECKCIF" + std::string(29, ' ') + "  0 A and   2 B"}));
    // Finding a centre does not depend on the group: the flag is set although no chirality block
    // was written.
    EXPECT_TRUE(CHIRAL_MODULE::CHIRAL_C_FOUND);

    codes(page, "HTML");
    codes(page, "LATX");
    // An unknown mode adds nothing: the HTML and LaTeX outputs below hold just the 6 lines of
    // their own mode.
    codes(page, "OTHER");
    const auto h = lines_of(html());
    // Fatal, because single lines are picked by index next. Levels A, B, C and G stand at 1 to 4,
    // so index 2 is level B and index 4 is level G.
    ASSERT_EQ(h.size(), 6u);
    EXPECT_EQ(h[2], " <p class='retrait_st'>    2 ALERT level B (A potentially serious problem, consider carefully)</p>");
    const auto l = lines_of(latex());
    ASSERT_EQ(l.size(), 6u);
    EXPECT_EQ(l[4], " \\indent     5 ALERT level G (General information/check it is not something unexpected)\\\\");
}

TEST_F(ReportCheckcif, ChiralityListKeepsTheFirst25) {
    std::string page;
    // 26 centres are one more than the list holds. Odd numbers are R and even ones S, so the last
    // one kept, C25, must be R.
    for (int i = 1; i <= 26; ++i) {
        std::string label = "C";
        label += std::to_string(i);
        page += chirality(label, i % 2 ? "R" : "S");
    }
    // The other alert number with its own bracket text. The list is already full, so this one is
    // dropped as well.
    page += "<a>PLAT792_ALERT_1_G</a> Model has Chirality at N1 (Polar  SpGr) S Verify\n";
    codes(page);
    EXPECT_EQ(CHIRAL_MODULE::NB_CHIRAL_C, 25);
    EXPECT_TRUE(CHIRAL_MODULE::CHIRAL_C_FOUND);
    EXPECT_EQ(base::trim(CHIRAL_MODULE::CHIRAL_C_LABEL(25)), "C25");
    EXPECT_EQ(base::trim(CHIRAL_MODULE::CHIRAL_C_STEREO(25)), "R");

    // each reading starts again
    codes("<a>PLAT792_ALERT_1_G</a> Model has Chirality at N1 (Polar  SpGr) S Verify\n");
    EXPECT_EQ(CHIRAL_MODULE::NB_CHIRAL_C, 1);
    EXPECT_EQ(base::trim(CHIRAL_MODULE::CHIRAL_C_LABEL(1)), "N1");
    EXPECT_EQ(base::trim(CHIRAL_MODULE::CHIRAL_C_STEREO(1)), "S");
    // C2 stood here after the previous page; a blank shows that the old entries are cleared and
    // not merely left out of the count.
    EXPECT_TRUE(base::is_blank(CHIRAL_MODULE::CHIRAL_C_LABEL(2)));
}

}  // namespace
