// Twinning, Flack and chiral-centre sentences of the X-ray study paragraph.
#include <gtest/gtest.h>

#include <string>

#include "report_run.h"
#include "src/create_report/paragraphs_section.h"

namespace {

using namespace STRUCTURAL_REPORT_MODULE;
using test_support::read_file;

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Turns line breaks into blanks and runs of blanks into one, so sentences can be compared wherever
// the writer wrapped them. A single blank at either end survives, which is why the expected texts
// start with " Flack" and end with "<br> ".
std::string squeezed(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\n') c = ' ';
        if (c == ' ' && !out.empty() && out.back() == ' ') continue;
        out.push_back(c);
    }
    return out;
}

std::string embedded(const std::string& hklf, const std::string& basf) {
    // The refinement instructions sit in a CIF text field between two semicolon lines. The nine
    // numbers after TWIN are the matrix row by row: 0 1 0, then 1 0 0, then 0 0 -1, as the matrix
    // test expects them on the page.
    return "_shelx_res_file\n;\nTITL demo\nTWIN 0 1 0 1 0 0 0 0 -1 2\nBASF " + basf + "\nHKLF " + hklf + "\nEND\n;\n";
}

class TwinningSentences : public test_support::ReportRunTest {
protected:
    void SetUp() override {
        ReportRunTest::SetUp();
        GLOBAL_VARIABLES::Report_structure_ortep = false;
        // The chiral centres are globals and outlive a report, so centres set by one test would
        // otherwise add sentences to the next.
        CHIRAL_MODULE::CHIRAL_C_FOUND = false;
        CHIRAL_MODULE::NB_CHIRAL_C = 0;
    }
};

TEST_F(TwinningSentences, MatrixAndFractionInBothKinds) {
    // The fraction 0.012 comes out with four decimals as 0.0120, while 0.3 in the HKLF 5 test
    // comes out as 0.30.
    report(demo() + embedded("4", "0.012"), true, false, true);
    EXPECT_TRUE(has(read_file("demo_structural_report.html"),
                    "\nMeasured crystal appeared to be twinned and final structural refinement has been performed "
                    "considering the following twinning matrix:<br>\n<pre>\n"
                    "          |  0.000   1.000   0.000 |\n"
                    "          |  1.000   0.000   0.000 |\n"
                    "          |  0.000   0.000  -1.000 |\n"
                    "</pre>\n<p class='retrait_1'>\n"
                    "Fractional contribution of twin component has been refined to   0.0120.<br>\n"));
    // LaTeX sets the same matrix as an array, with the numbers in a fixed-width font so that the
    // minus sign does not shift the columns.
    EXPECT_TRUE(has(read_file("demo_structural_report.tex"),
                    "\n$$ \\begin{array}{|ccc|}\n\\texttt{ 0.000}& \\texttt{ 1.000}& \\texttt{ 0.000}  \\\\\n"
                    "\\texttt{ 1.000}& \\texttt{ 0.000}& \\texttt{ 0.000}  \\\\\n"
                    "\\texttt{ 0.000}& \\texttt{ 0.000}& \\texttt{-1.000}  \\\\\n\\end{array}$$\n"));
}

TEST_F(TwinningSentences, HklfFiveGivesOneSentenceAndNoMatrix) {
    // The embedded text still has its TWIN line, so the missing matrix comes from HKLF 5 and not
    // from missing data.
    report(demo() + embedded("5", "0.3"), true, false, false);
    const std::string page = read_file("demo_structural_report.html");
    EXPECT_TRUE(has(page, "taking into accoung the contribution of different domains. "
                          "Fractional contribution of twin component has been refined to  0.30.\n"));
    EXPECT_FALSE(has(page, "<pre>\n          |"));
}

TEST_F(TwinningSentences, FlackTextBeginningWithQuestionMarkCountsAsMissing) {
    // Without a validation page the chiral centres of an earlier reading stand.
    CHIRAL_MODULE::CHIRAL_C_FOUND = true;
    CHIRAL_MODULE::NB_CHIRAL_C = 1;
    CHIRAL_MODULE::CHIRAL_C_LABEL(1) = "C1";
    CHIRAL_MODULE::CHIRAL_C_STEREO(1) = "R";
    // "?x" tells a test of the first character from a comparison with "?" alone. The real value
    // has to come last, because the check after the loop reads the page left by the final pass.
    for (const auto& [flack, written] : {std::pair{"?x", false}, std::pair{"?", false}, std::pair{"0.03(4)", true}}) {
        report(demo() + "_refine_ls_abs_structure_flack " + flack + "\n", true, false, false);
        EXPECT_EQ(has(read_file("demo_structural_report.html"), "Flack parameter has been refined to"), written) << flack;
    }
    EXPECT_TRUE(has(read_file("demo_structural_report.html"), "  providing unambiguously the R character of the C1 Carbon atom.<br>\n"));
}

TEST(FlackDecisions, Thresholds) {
    struct Case {
        float value, esd;
        FlackDecision decision;
    };
    // The pairs probe both sides of the limits. With the same esd of 0.10, a value of 0.55 is
    // racemic but 0.5 is not decided. A negative value follows the same idea: -0.05 with esd 0.02
    // is unambiguous, -0.45 with esd 0.30 is not.
    for (const Case c : {Case{0.05f, 0.04f, FlackDecision::unambiguous}, Case{0.2f, 0.05f, FlackDecision::none},
                         Case{0.1f, 0.1f, FlackDecision::none}, Case{0.55f, 0.10f, FlackDecision::racemic},
                         Case{0.5f, 0.1f, FlackDecision::none}, Case{-0.45f, 0.30f, FlackDecision::none},
                         Case{-0.05f, 0.02f, FlackDecision::unambiguous}})
        EXPECT_EQ(flack_decision(c.value, c.esd), c.decision) << c.value << " " << c.esd;
}

TEST(ChiralitySentences, CentresListedWithTheirDescriptors) {
    using namespace CHIRAL_MODULE;
    // The sentence prints the archive's text "0.03(4)", while the decision is taken from
    // FLACK_VALUE and FLACK_ESD, so the three have to be set to match.
    ARCHIVE_ITEMS.TEXT.set("_refine_ls_abs_structure_flack", "0.03(4)");
    FLACK_VALUE = 0.03f;
    FLACK_ESD = 0.04f;
    SG_CHIRAL = true;
    NB_CHIRAL_C = 3;
    const char* labels[] = {"C1", "C2", "C5"};
    const char* stereo[] = {"S", "R", "S"};
    for (int i = 1; i <= 3; ++i) {
        CHIRAL_C_LABEL(i) = labels[i - 1];
        CHIRAL_C_STEREO(i) = stereo[i - 1];
    }
    const std::string expected =
        " Flack parameter has been refined to 0.03(4), providing unambiguously the S, R and S characters of the C1, "
        "C2 and C5 Carbon atoms respectively.";
    // The argument chooses the kind: false ends the line with the HTML break, true with the LaTeX
    // one.
    EXPECT_EQ(squeezed(chirality_lines_text(false)), expected + "<br> ");
    EXPECT_EQ(squeezed(chirality_lines_text(true)), expected + "\\\\ ");
    // One centre in an achiral group: the enantiomer sentence in LaTeX only.
    NB_CHIRAL_C = 1;
    SG_CHIRAL = false;
    FLACK_VALUE = -0.45f;
    FLACK_ESD = 0.30f;
    // With -0.45 and 0.30 the decision is none and the word "unambiguously" drops out, leaving two
    // blanks before "the". One centre also takes the singular and no "respectively".
    EXPECT_TRUE(has(chirality_lines_text(false), "  providing  the S character of the C1 Carbon atom.<br>\n"));
    EXPECT_FALSE(has(chirality_lines_text(false), "enantiomer"));
    EXPECT_TRUE(has(chirality_lines_text(true), "the other enantiomer is then present in the crystal.\n"));
    // The archive items are global and this test has no fixture to reset them, so they are emptied
    // by hand.
    ARCHIVE_ITEMS = {};
}

}  // namespace
