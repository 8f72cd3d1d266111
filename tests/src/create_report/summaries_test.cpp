// The summary and very short summary lists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "report_run.h"

namespace {

using namespace STRUCTURAL_REPORT_MODULE;
using test_support::lines_of;
using test_support::read_file;

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Appended to the demo archive to give values to rows the tests look for; the detector name, for
// example, ends up in parentheses in the Diffractometer row.
const char* const kAdded =
    "_diffrn_detector 'PHOTON III'\n_diffrn_ambient_temperature 150(2)\n_cell_formula_units_Z 4\n"
    "_exptl_crystal_density_diffrn 1.234\n_exptl_absorpt_coefficient_mu 0.085\n_reflns_number_gt 2100\n"
    "_refine_ls_goodness_of_fit_ref 1.05\n_refine_ls_abs_structure_Flack 0.1(2)\n";

class Summaries : public test_support::ReportRunTest {};

// The labels of the row lines, in order.
std::vector<std::string> labels(const std::string& text) {
    std::vector<std::string> out;
    // A row line has one blank, then a label in a field of 39 characters, then the value. Lines
    // that begin with two blanks or with none are passed over, as are lines too short to hold a
    // value.
    for (const std::string& l : lines_of(text))
        if (l.size() >= 41 && l[0] == ' ' && l[1] != ' ') out.push_back(base::trim(l.substr(1, 39)));
    return out;
}

TEST_F(Summaries, SummaryRowsAndWording) {
    using namespace GLOBAL_VARIABLES;
    REPORT_KIND_SUMM = true;
    // The three switches for the HTML, text and LaTeX reports are off, so the summary file has to
    // come from REPORT_KIND_SUMM alone.
    report(demo() + kAdded, false, false, false);
    const std::string summ = read_file("demo_structural_report_SUMM.txt");
    for (const char* line : {
             " Diffractometer                         D8 Venture (Bruker-AXS) (PHOTON III detector)\n",
             " Radiation type                         Mo-Kalpha (0.71073 A)\n",
             " Temperature                            150(2) K\n",
             " Reflections collected / unique         12345 / 2345 [R(int) = 0.0321;  [R(sig) = 0.0250]\n",
             " Goodness-of-fit                        1.05\n",
             " Flack parameter                        0.1(2)\n",
         })
        EXPECT_TRUE(has(summ, line)) << line;
    EXPECT_FALSE(has(summ, "Total exposition time"));
    EXPECT_FALSE(has(summ, "Exposition speed"));
    // This test puts no validation page into the folder; the squeeze test below does so and
    // expects the CHECKCIF lines.
    EXPECT_FALSE(has(summ, "CHECKCIF"));
    EXPECT_TRUE(has(console(), ">>> demo_structural_report_SUMM.txt file has been created (summary file)."));
}

TEST_F(Summaries, VeryShortSummaryKeepsItsRowsInItsOrder) {
    GLOBAL_VARIABLES::REPORT_KIND_VSS = true;
    report(demo() + kAdded, false, false, false);
    // The complete list is compared, so a missing, added or moved row fails. Goodness-of-fit and
    // the Flack parameter have values in kAdded but do not belong to this short form.
    const std::vector<std::string> expected = {
        "Diffractometer", "Radiation type", "Temperature", "Crystal system", "Space group", "Cell parameters", "Volume",
        "Empirical formula", "Moiety    formula", "Formula weight", "Z, Calculated density", "Absorption coefficient",
        "F(000)", "Reflections collected / unique", "Data / restraints / parameters", "Reflections [I>2sigma(I)]",
        "Completeness to theta_max", "Final R indices [I>2sigma(I)]", "Final R indices [all data]", "Delta rho"};
    EXPECT_EQ(labels(read_file("demo_structural_report_VSS.txt")), expected);
}

TEST_F(Summaries, SqueezeRowsAndValidationLinesGoToTheSummaryFile) {
    GLOBAL_VARIABLES::REPORT_KIND_SUMM = true;
    // The page has to be in the folder before report runs, because the validation lines are made
    // during that call.
    test_support::write_file("checkCIF_PLATON page 2.htm", "<html><body>No alerts</body></html>\n");
    report(demo() + kAdded + "_platon_squeeze_void_nr 1\n", false, false, false);
    const std::string summ = read_file("demo_structural_report_SUMM.txt");
    // The leading line break ties the match to the start of a line, so the same words further
    // inside a line would not count.
    EXPECT_TRUE(has(summ, "\n Squeezed data                          yes\n"));
    EXPECT_TRUE(has(summ, "\n CHECKCIF"));
}

}  // namespace
