// The validation sentence and the reference list of the X-ray study section.
#include <gtest/gtest.h>

#include <string>

#include "report_run.h"
#include "src/create_report/paragraphs_section.h"

namespace {

using namespace STRUCTURAL_REPORT_MODULE;
using test_support::read_file;

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(ValidationSentence, ChosenByTheLeadingLevels) {
    const std::string head = "In the CHECKCIF procedure, no ", tail = " meaningfull alerts has remained.";
    // The four characters stand for the A, B, C and G alerts in that order, and only the unbroken
    // run of A from the left counts. "AACA" therefore names A and B and ignores its last A, and
    // "GGGG", with no A in front, gives no sentence.
    EXPECT_EQ(validation_sentence("AAAA"), head + "A-type, B-type, C-type and G-type" + tail);
    EXPECT_EQ(validation_sentence("AAAG"), head + "A-type, B-type and C-type" + tail);
    EXPECT_EQ(validation_sentence("AACA"), head + "A-type and B-type" + tail);
    EXPECT_EQ(validation_sentence("ABAA"), head + "A-type" + tail);
    EXPECT_EQ(validation_sentence("GGGG"), "");
}

TEST(DoiInLatex, PercentEncodedOutsideTheKeptCharacters) {
    EXPECT_EQ(doi_for_latex("10.1107/S0021889812029111"), "10.1107/S0021889812029111");
    EXPECT_EQ(doi_for_latex("10.1002/(SICI)1097;x"), "10.1002/(SICI)1097;x");
    // Blank, #, } and backslash become 20, 23, 7D and 5C in hexadecimal. The percent sign gets a
    // backslash in front, since a bare one would start a LaTeX comment.
    EXPECT_EQ(doi_for_latex("10.1/a b#c}\\"), "10.1/a\\%20b\\%23c\\%7D\\%5C");
}

class ReferenceList : public test_support::ReportRunTest {
protected:
    void SetUp() override {
        ReportRunTest::SetUp();
        using namespace GLOBAL_VARIABLES;
        Report_structure_ortep = false;
        STRUCTURE_SOLUTION.name = "SHELXT";
        // An unknown DOI leaves reference 1 without a link, while the refinement program's
        // reference gets one; the tests below check both forms.
        STRUCTURE_SOLUTION.doi = "?";
        STRUCTURE_REFINEMENT.name = "SHELXL";
        STRUCTURE_REFINEMENT.doi = "10.1107/S2053229614024218";
    }
};

TEST_F(ReferenceList, BypassWordingWithoutWingxNumbersFromThree) {
    report(read_file(test_support::kDemoCif) + "_platon_squeeze_void_nr 1\n", true, false, true);
    // The numbers checked below hold only when the squeeze item was recognised. The solution and
    // refinement programs take 1 and 2, so BYPASS becomes 3 and PLATON 4, and a fifth entry must
    // not exist.
    ASSERT_TRUE(SQUEEZE_APPLIED);
    const std::string page = read_file("demo_structural_report.html");
    EXPECT_TRUE(has(page, "estimated following the <i>BYPASS</i> algorithm [3], implemented as the <i>SQUEEZE</i> option in "
                          "<i>PLATON</i> [4]."));
    EXPECT_TRUE(has(page, "\n[1] &nbsp; "));
    EXPECT_FALSE(has(page, "\n[1] &nbsp; <A"));
    EXPECT_TRUE(has(page, "\n[2] &nbsp; <A href='https://doi.org/10.1107/S2053229614024218' target='_blank'>"));
    EXPECT_TRUE(has(page, "\n[3] &nbsp; <A href='https://doi.org/10.1107/S0108767389011189' target='_blank'>"));
    EXPECT_TRUE(has(page, "\n[4] &nbsp; <A href='https://doi.org/10.1107/S0021889802022112' target='_blank'>"));
    EXPECT_FALSE(has(page, "\n[5] &nbsp; "));
    const std::string tex = read_file("demo_structural_report.tex");
    // LaTeX's enumerate does the counting, so the entries carry no numbers of their own as they do
    // in HTML.
    EXPECT_TRUE(has(tex, "\n\\vspace*{0.5cm}\n\\begin{enumerate}\n\\item "));
    EXPECT_TRUE(has(tex, "\n\\item \\href{https://doi.org/10.1107/S0108767389011189}{P. van der Sluis"));
}

TEST_F(ReferenceList, DemoArchiveCitesTwoPrograms) {
    // The ampersand is special in both formats and has to come out as \& in LaTeX and as &amp; in
    // HTML.
    GLOBAL_VARIABLES::STRUCTURE_REFINEMENT.reference = "Smith & Jones, Acta Cryst. 2015, C71, 3-8.";
    report(read_file(test_support::kDemoCif), true, false, true);
    EXPECT_TRUE(has(read_file("demo_structural_report.tex"), "{Smith \\& Jones, "));
    const std::string page = read_file("demo_structural_report.html");
    EXPECT_TRUE(has(page, "</p>\n<p class='retrait_1'>\n[1] &nbsp; "));
    EXPECT_TRUE(has(page, "\n[2] &nbsp; "));
    // Without the squeeze item the list ends after the two programs.
    EXPECT_FALSE(has(page, "\n[3] &nbsp; "));
    EXPECT_TRUE(has(page, "'_blank'>Smith &amp; Jones, "));
}

TEST_F(ReferenceList, DepositionSentenceForTheFirstStaffUserOnly) {
    using namespace GLOBAL_VARIABLES;
    Report_ccdc = true;
    for (const bool first : {true, false}) {
        // Report_ccdc stays true in both passes, so LAB_USER alone decides about the sentence.
        // Both passes write the same files, which are read before the next pass replaces them.
        LAB_USER = first;
        report(read_file(test_support::kDemoCif), true, false, true, "my_demo.cif");
        const std::string page = read_file("my_demo_structural_report.html");
        EXPECT_EQ(has(page, "\n<br>\n<font face='courier'>CCDCxxx</font> for compound <b>"), first);
        const std::string tex = read_file("my_demo_structural_report.tex");
        EXPECT_EQ(has(tex, "\\texttt{CCDCxxx} for compound \\textbf{"), first);
    }
    // Both switches are globals and are put back so that they do not carry over into other tests.
    Report_ccdc = false;
    LAB_USER = false;
}

}  // namespace
