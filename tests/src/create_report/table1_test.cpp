// Table 1 of the report in its three kinds.
#include <gtest/gtest.h>

#include <string>

#include "report_run.h"
#include "src/create_report/report_tables.h"

namespace {

using namespace STRUCTURAL_REPORT_MODULE;
using test_support::lines_of;
using test_support::read_file;

class Table1 : public test_support::ReportRunTest {};

// Compares whole lines, so a wrong number of filling blanks or anything after the value makes the
// match fail.
bool has_line(const std::string& text, const std::string& line) {
    for (const std::string& l : lines_of(text))
        if (l == line) return true;
    return false;
}

// Visible columns of an HTML label: tags skipped, an entity one column.
int visible(std::string_view s) {
    int n = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '<') {
            // Moves to the closing bracket, and the loop's own increment then steps past it.
            // "C<sub>2</sub>" therefore counts as 2 columns.
            i = s.find('>', i);
            continue;
        }
        // Unlike a tag, an entity goes on to the count below: the jump to its semicolon makes
        // "&gamma;" one column.
        if (s[i] == '&') i = s.find(';', i);
        ++n;
    }
    return n;
}

TEST(Table1Rows, CountsAndLabelWidths) {
    ASSERT_EQ(TABLE1_ROWS.size(), 38u);  // rows 1-38, two forms of row 9, 21-23 as one, and 32s
    ASSERT_EQ(TABLE1_FOOTNOTES_HTML.size(), 5u);
    ASSERT_EQ(TABLE1_FOOTNOTES_LATEX.size(), 5u);
    EXPECT_EQ(TABLE1_FOOTNOTES_LATEX[3].pieces.size(), 2u);
    EXPECT_EQ(TABLE1_FOOTNOTES_LATEX[4].pieces.size(), 2u);
    // A label of 39 columns lets the values of these rows begin in one common column. Rows 26, 20,
    // 21 and 38 have other widths and are checked one by one below.
    for (const char* row : {"1", "3", "4", "5", "6", "7", "10", "11", "12", "13", "14", "15", "16", "17", "18", "19",
                            "24", "25", "27", "28", "32", "33", "35", "36"})
        EXPECT_EQ(visible(T1(row, 0, 0)), 39) << row;
    EXPECT_EQ(visible(T1("26", 0, 0)), 40);
    EXPECT_EQ(visible(T1("20", 0, 0)), 17);
    EXPECT_EQ(visible(T1("21", 0, 0)), 10);
    EXPECT_EQ(visible(T1("38", 0, 0)), 12);
    // This form of the label has no markup, so its plain size is its width. The angstrom sign in
    // row 20 is the single byte C5, which keeps bytes and columns equal.
    EXPECT_EQ(T1("38", 2, 0).size(), 38u);
    EXPECT_EQ(T1("20", 2, 0), "(sinTheta/lambda)max (\xC5-1)");
}

TEST_F(Table1, DemoLongTextLines) {
    report(demo(), false, true, false);
    const std::string t = read_file("demo_structural_report.txt");
    for (const char* line : {
             "  Table 1: Crystal data and structure refinement features for demo.",
             "          Empirical formula                      C12 H10 O2",
             "          (sinTheta/lambda)max (\xC5-1)             0.650",
             "          Reflections collected / unique         12345 / 2345 [R(int) = 0.0321; Rsigma = 0.0250]",
             "          Final R indices [I>2sigma(I)]          R1  = 0.0345, wR2  = 0.0891",
             "          Unit cell dimensions                   a = 5.6200(3) \xC5, b = ? \xC5, c = ? \xC5, ",
             "                                                 beta = 101.25(2) \xB0",
             "          Radiation type                         Mo-Kalpha",
         })
        EXPECT_TRUE(has_line(t, line)) << line;
    // The transmission row stands twice in the long text.
    int transmission = 0;
    // Adds 1 for a line that holds the words, however often they stand in it, so the sum is a
    // number of lines.
    for (const std::string& l : lines_of(t)) transmission += l.find("Max. and min. transmission") != std::string::npos;
    EXPECT_EQ(transmission, 2);
}

TEST_F(Table1, RowsThatDependOnValues) {
    // Not monoclinic, absorption "none", R(int) unknown, no wavelength, quoted colour.
    report("data_t\n_space_group_crystal_system Monoclinic\n_exptl_absorpt_correction_type none\n"
           "_exptl_crystal_colour \"'red'\"\n_exptl_crystal_description 'plate'\n"
           "_chemical_formula_sum 'C2 H6'\n_chemical_formula_moiety 'C2 H6 [+solvent]'\n"
           "_diffrn_radiation_type 'AgK\\a'\n_diffrn_reflns_theta_max 25\n",
           true, true, true);
    const std::string t = read_file("demo_structural_report.txt");
    const std::string h = read_file("demo_structural_report.html");
    const std::string l = read_file("demo_structural_report.tex");
    // The crystal system is written with a capital M here, which does not count as monoclinic, so
    // all three angles are listed. The demo archive has it in lower case and shows beta alone.
    EXPECT_NE(t.find("alpha = ? \xB0, beta = ? \xB0, gamma = ? \xB0"), std::string::npos);
    EXPECT_NE(h.find("&gamma; = ? \xB0"), std::string::npos);
    EXPECT_EQ(t.find("transmission"), std::string::npos);
    EXPECT_EQ(h.find("transmission"), std::string::npos);
    // The archive gives theta_max = 25 but no wavelength, and sin(theta)/lambda cannot be formed
    // without both.
    EXPECT_TRUE(has_line(t, "          (sinTheta/lambda)max (\xC5-1)                 ?"));
    // Only the outer pair of quotes is taken off: "'red'" in double quotes keeps its single ones,
    // while 'plate' loses its only pair.
    EXPECT_TRUE(has_line(t, "          Crystal color                          'red'"));
    EXPECT_TRUE(has_line(t, "          Crystal description                    plate"));
    EXPECT_TRUE(has_line(t, "          Radiation type                         ?"));
    // The line break right after "? / ?" shows that the HTML row drops the R(int) bracket when the
    // value is unknown. The text report keeps the bracket and fills it with question marks.
    EXPECT_NE(h.find("Reflections collected / unique         ? / ?\n"), std::string::npos);
    EXPECT_NE(t.find("? / ? [R(int) = ?; Rsigma = ?]"), std::string::npos);
    // The moiety formula with [+solvent] adds this row to the HTML report, whereas the text report
    // must not have it.
    EXPECT_NE(h.find("Extended  formula                      C<sub>2</sub>"), std::string::npos);
    EXPECT_NE(h.find(" [+solvent]"), std::string::npos);
    EXPECT_EQ(t.find("Extended"), std::string::npos);
    EXPECT_NE(l.find("\\begin{alltt}"), std::string::npos);
    EXPECT_NE(l.find("\\end{alltt}"), std::string::npos);
}

TEST_F(Table1, ShortHtmlForm) {
    // Has to be set before report, which picks the rows while writing. The short form has rows for
    // unique reflections and refined parameters and leaves out those for goodness-of-fit and the
    // diffractometer.
    GLOBAL_VARIABLES::LONG_REPORT = false;
    report(demo(), true, false, false);
    const std::string h = read_file("demo_structural_report.html");
    EXPECT_NE(h.find("          Unique reflections                     2345"), std::string::npos);
    EXPECT_NE(h.find("          Refined parameters                     154"), std::string::npos);
    EXPECT_EQ(h.find("Goodness-of-fit"), std::string::npos);
    EXPECT_EQ(h.find("Diffractometer"), std::string::npos);
}

TEST_F(Table1, SpaceGroupMarkupInLatex) {
    report(demo(), false, false, true);
    const std::string l = read_file("demo_structural_report.tex");
    // The lattice letter is set in italics and the screw axis index as a subscript, so P 21/c
    // becomes \textit{P} 2\sb{1}/c.
    EXPECT_NE(l.find("monoclinic, \\(\\mathtt{\\textit{P} 2\\sb{1}/c}\\) (I.T.#14) "), std::string::npos);
    EXPECT_NE(l.find("k\\(\\mathtt{\\sb{min}}\\), k\\(\\mathtt{\\sb{max}}\\)"), std::string::npos);
}

}  // namespace

namespace {

// The staff's reports show the acquisition lines read from the archive, all but the last.
TEST_F(Table1, DataCollectionDetailsForTheStaff) {
    using namespace GLOBAL_VARIABLES;
    Report_acq = true;
    // The added "son" shows that a user name which merely begins with ACQ_REPORT_USER is enough to
    // get the section.
    USER.name = std::string(MIRVANTE_BUILD::ACQ_REPORT_USER) + "son";
    USER.first_name = "Lee";
    // The acquisition lines stand as comments ahead of the archive's data. Scan 1 carries the text
    // that would close a LaTeX verbatim block early; the HTML page shows it unchanged, and the
    // LaTeX file gets a blank after the backslash. Scan 2 is the last line and is dropped.
    report("# Software : collect 2.0\n# Scan 1 : omega \\end{verbatim} x\n# Scan 2 : phi\n\n" + demo(), true, false, true);
    const std::string h = read_file("demo_structural_report.html");
    EXPECT_NE(h.find("<li><a href=\"#DataCollection\">Data collection strategy details</A>"), std::string::npos);
    EXPECT_NE(h.find("<pre style='font-size:14' class='color_grey1'>\n           Software : collect 2.0\n"
                     "           Scan 1 : omega \\end{verbatim} x\n</pre>"),
              std::string::npos);
    // Within the LaTeX verbatim block an embedded end of block is broken.
    EXPECT_NE(read_file("demo_structural_report.tex")
                  .find("\\begin{verbatim}\n      Software : collect 2.0\n      Scan 1 : omega \\ end{verbatim} x\n"
                        "\\end{verbatim}"),
              std::string::npos);
    // Report_acq is still true from above, so the switch alone does not bring the section for
    // another user and an archive without the added lines.
    USER.name = "Other";
    report(demo(), true, false, false);
    EXPECT_EQ(read_file("demo_structural_report.html").find("DataCollection"), std::string::npos);
}

}  // namespace
