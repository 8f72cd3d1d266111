// The solution and refinement half of the X-ray study paragraph in whole reports.
#include <gtest/gtest.h>

#include <string>

#include "report_run.h"
#include "src/create_report/paragraphs_section.h"

namespace {

using namespace STRUCTURAL_REPORT_MODULE;
using test_support::read_file;

// The match is exact, so a fragment that opens or closes with a line break also pins where the
// line starts or ends.
bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Raw CIF items added behind the demo archive. The last one ends with a line break too, so further
// items can follow directly.
const char* const kAdded =
    "_diffrn_detector 'PHOTON III'\n_diffrn_ambient_temperature 150(2)\n_cell_formula_units_Z 4\n"
    "_exptl_crystal_density_diffrn 1.234\n_exptl_absorpt_coefficient_mu 0.085\n_reflns_number_gt 2100\n";

class RefinementParagraph : public test_support::ReportRunTest {
protected:
    void SetUp() override {
        // The base set-up runs first so that the settings below have the last word.
        ReportRunTest::SetUp();
        using namespace GLOBAL_VARIABLES;
        Report_details = false;
        Report_structure_ortep = false;
        STRUCTURE_SOLUTION.name = "SHELXT";
        STRUCTURE_REFINEMENT.name = "SHELXL-2014";
        // A marker text no real citation would match: it shows whether the reference from the
        // settings survived or was replaced through the archive's program name.
        STRUCTURE_REFINEMENT.reference = "settings reference";
        WINGX_CIF = false;
    }
    std::string fixture(const std::string& extra = "") { return demo() + kAdded + extra; }
};

TEST_F(RefinementParagraph, DefaultSettingsOnTheDemoArchive) {
    // One run leaves both an HTML page and a LaTeX file, and both are read back below.
    report(fixture(), true, false, true);
    const std::string page = read_file("demo_structural_report.html");
    // The settings name the program SHELXL-2014, yet the page says plain SHELXL: the name
    // recognised in the archive replaces the one from the settings.
    EXPECT_TRUE(has(page, "\nCrystal structure was solved by dual-space algorithm using <i>SHELXT</i> program [1], and then "
                          "refined with full-matrix least-squares methods based on <i>F</i><sup>2</sup> (<i>SHELXL</i> [2]).\n"));
    EXPECT_TRUE(has(page, "\nAll atoms were refined with anisotropic atomic displacement parameters.<br>\n"));
    EXPECT_TRUE(has(page, "\nA final refinement on <i>F</i><sup>2</sup> with 2345 unique intensities and 154 parameters "
                          "converged at &omega;<i>R<sub>F<sup>2</sup></sub></i> = 0.0891 (<i>R<sub>F</sub></i> = 0.0345) for \n"));
    EXPECT_TRUE(has(page, "</br>\n</p>\n"));
    const std::string tex = read_file("demo_structural_report.tex");
    EXPECT_TRUE(has(tex, "\nand then refined with full-matrix least-squares methods based on $\\mathsf{F^2}$ (\\textit{SHELXL} program [2]).\n"));
    EXPECT_TRUE(has(tex, "\n\n\\par}\n"));
}

TEST_F(RefinementParagraph, ProgramNamesAndReference) {
    using namespace GLOBAL_VARIABLES;
    struct Case {
        // The first two members are inputs, the others what is expected afterwards. The cases are
        // filled by position, so the order must not change.
        std::string solution, computing, method, solution_after, refinement_after, reference_after;
        bool recent;
    };
    // "SHELXT-2018" loses its suffix and still means dual-space, while "shelxt" falls to direct
    // methods because case counts. A "?" as computing text leaves the name and reference of the
    // settings. The 2018 text shortens the name only; the 2014 and 97 texts also bring their own
    // citation, and only 2014 sets the flag.
    for (const Case& c : std::initializer_list<Case>{
             Case{"SHELXT-2018", "?", "dual-space algorithm", "SHELXT", "SHELXL-2014", "settings reference", false},
             Case{"shelxt", "?", "direct methods", "shelxt", "SHELXL-2014", "settings reference", false},
             Case{"SHELXT", "SHELXL-2018/3 (Sheldrick, 2018)", "dual-space algorithm", "SHELXT", "SHELXL",
                  "settings reference", false},
             Case{"SHELXT", "SHELXL-2014/7 (Sheldrick, 2014)   ", "dual-space algorithm", "SHELXT", "SHELXL",
                  std::string(MIRVANTE_BUILD::SHELXL_2014_CITATION), true},
             Case{"SHELXS", "SHELXL-97 (Sheldrick, 1997)", "direct methods", "SHELXS", "SHELXL",
                  std::string(MIRVANTE_BUILD::SHELXL_97_CITATION), false},
         }) {
        // prepare_refinement_paragraph rewrites these globals, so each case puts the settings back
        // first; otherwise the name shortened by one case would be the input of the next.
        STRUCTURE_SOLUTION.name = c.solution;
        STRUCTURE_REFINEMENT.name = "SHELXL-2014";
        STRUCTURE_REFINEMENT.reference = "settings reference";
        CIF_PARAMETER_DEVICE.computing_structure_refinement = c.computing;
        prepare_refinement_paragraph();
        EXPECT_EQ(REFINEMENT_STATE.method, c.method) << c.computing;
        EXPECT_EQ(STRUCTURE_SOLUTION.name, c.solution_after) << c.computing;
        EXPECT_EQ(STRUCTURE_REFINEMENT.name, c.refinement_after) << c.computing;
        EXPECT_EQ(STRUCTURE_REFINEMENT.reference, c.reference_after) << c.computing;
        EXPECT_EQ(REFINEMENT_STATE.shelxl_2014_used, c.recent) << c.computing;
    }
}

TEST_F(RefinementParagraph, WingxWithAnUnrecognisedRefinementName) {
    std::string cif = fixture();
    // 47 is the length of the searched text, quotes included, so the whole item is exchanged. If
    // the demo archive no longer held that text, find would return npos and replace would throw.
    cif.replace(cif.find("_computing_structure_refinement 'SHELXL-2018/3'"), 47, "_computing_structure_refinement ?");
    // The program's own record gets the same "?", so neither it nor the archive names a known
    // program when the report starts.
    GLOBAL_VARIABLES::CIF_PARAMETER_DEVICE.computing_structure_refinement = "?";
    WINGX_CIF = true;
    // The WinGX line goes in front of the archive, as a header comment.
    report("#  CIF produced by WinGX routine\n" + cif, true, false, true);
    const std::string page = read_file("demo_structural_report.html");
    // With nothing recognised, the name from the settings is printed in full, year included, and
    // WINGX takes reference number 3 after the two programs.
    EXPECT_TRUE(has(page, "program [1], (<i>SHELXL-2014</i>) [2] with the aid of the <i>WINGX</i> [3] program.\n"));
    EXPECT_FALSE(has(read_file("demo_structural_report.tex"), "and then refined"));
}

}  // namespace
