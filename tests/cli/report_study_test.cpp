// Whole-program runs of the X-ray study section and the summary kinds of the structural report.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/base/output_lines.h"
#include "tests/cli/cli_run.h"

namespace {

using test_support::lines_of;
using test_support::RunResult;
using Folder = test_support::RunFolderWithEmptySettings;

// The report fixture with the items of the study paragraph.
std::string study_archive() {
    // Each caller writes this text into its own run folder, so the fixture on disk stays as it is.
    std::string cif = test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/report/demo.cif");
    const std::string after = "_diffrn_measurement_device_type 'D8 VENTURE'\n";
    // The anchor includes its line end and is put back first, so the added items start on a line
    // of their own. If the fixture loses that anchor, find gives npos and replace throws
    // std::out_of_range, which fails the test instead of running it on an archive without the
    // study items.
    cif.replace(cif.find(after), after.size(),
                after +
                    "_diffrn_detector 'PHOTON III'\n_diffrn_ambient_temperature 150(2)\n_cell_formula_units_Z 4\n"
                    "_exptl_crystal_density_diffrn 1.234\n_exptl_absorpt_coefficient_mu 0.085\n_reflns_number_gt 2100\n");
    return cif;
}

// Compares whole lines, where a substring search would accept a tag such as </p> in the middle of
// a longer line.
bool has_line(const std::string& text, const std::string& line) {
    for (const std::string& l : lines_of(text))
        if (l == line) return true;
    return false;
}

TEST(ReportStudy, HtmlParagraphsAndReferences) {
    Folder dir;
    dir.write("demo.cif", study_archive());
    // The folder has no ortep.gif, so the run stops to ask; the y on standard input lets it go on
    // to the end of the page.
    const RunResult r = dir.run({"REPORT", "demo.cif"}, "y\n");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find(". No suitable ortep.gif file in the current folder !!"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("> Continue (y/n)? "), std::string::npos) << r.out;
    const std::string h = dir.text("demo_structural_report.html");
    for (const char* line : {
             "equipped with a PHOTON III detector,&nbsp;",
             "All atoms were refined with anisotropic atomic displacement parameters.<br>",
             "</p>",
             "<p class='retrait_1'>",
         })
        EXPECT_TRUE(has_line(h, line)) << line;
    // The three figures come from the items study_archive adds: Z 4, density 1.234 and absorption
    // coefficient 0.085.
    EXPECT_NE(h.find("&nbsp;<i>Z</i> = 4, <i>d</i> = 1.234 g.cm<sup>-3</sup>, <i>&mu;</i> = 0.085 mm<sup>-1</sup>. "),
              std::string::npos);
    EXPECT_NE(h.find("Crystal structure was solved by dual-space algorithm using <i>SHELXT</i> program [1], and then "
                     "refined with full-matrix least-squares methods based on <i>F</i><sup>2</sup> (<i>SHELXL</i> [2])."),
              std::string::npos);
    EXPECT_NE(h.find("A final refinement on <i>F</i><sup>2</sup> with 2345 unique intensities and 154 parameters "
                     "converged at &omega;<i>R<sub>F<sup>2</sup></sub></i> = 0.0891 (<i>R<sub>F</sub></i> = 0.0345) for "),
              std::string::npos);
    EXPECT_NE(h.find("[1] &nbsp; "), std::string::npos);
    EXPECT_NE(h.find("[2] &nbsp; "), std::string::npos);
    // Two programs are cited, SHELXT as [1] and SHELXL as [2], so a third entry would mean a stray
    // or repeated reference.
    EXPECT_EQ(h.find("[3] &nbsp; "), std::string::npos);
    // The closing tag and its newline are 8 characters, so nothing may follow them. A page shorter
    // than that makes substr throw.
    EXPECT_EQ(h.substr(h.size() - 8), "</HTML>\n");
}

TEST(ReportStudy, AnswerNoStopsWithThePageAsWritten) {
    Folder dir;
    dir.write("demo.cif", study_archive());
    const RunResult r = dir.run({"REPORT", "demo.cif"}, "n\n");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_TRUE(dir.has("demo_structural_report.html"));
    // Declining is not an error: the status is 0 and the page exists, and only the closing message
    // is missing.
    EXPECT_EQ(r.out.find("demo_structural_report.html file has been created."), std::string::npos) << r.out;
}

TEST(ReportStudy, SummaryFile) {
    Folder dir;
    dir.write("demo.cif", study_archive());
    // Standard input is empty because this kind has to finish without asking anything.
    const RunResult r = dir.run({"REPORT_SUMM", "demo.cif"}, "");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out.find("Continue (y/n)?"), std::string::npos);
    EXPECT_NE(r.out.find(">>> demo_structural_report_SUMM.txt file has been created (summary file)."), std::string::npos)
        << r.out;
    const std::string s = dir.text("demo_structural_report_SUMM.txt");
    for (const char* line : {
             " Temperature                            150(2) K",
             " Reflections collected / unique         12345 / 2345 [R(int) = 0.0321;  [R(sig) = 0.0250]",
         })
        EXPECT_TRUE(has_line(s, line)) << line << "\n" << s;
    // The labels themselves must be absent, so a line with a blank value would fail too.
    EXPECT_EQ(s.find("Total exposition time"), std::string::npos);
    EXPECT_EQ(s.find("Exposition speed"), std::string::npos);
}

}  // namespace
