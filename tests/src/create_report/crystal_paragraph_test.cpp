// The crystal-study paragraph of whole reports, and its radiation and monochromator rules.
#include <gtest/gtest.h>

#include <string>

#include "report_run.h"
#include "src/create_report/paragraphs_section.h"

namespace {

using namespace STRUCTURAL_REPORT_MODULE;
using test_support::read_file;

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Items added to the demo archive for the paragraph; the tests find the values again as "PHOTON
// III", T = 150(2) K, Z = 4, d = 1.234 and 0.085 for the absorption coefficient.
const char* const kAdded =
    "_diffrn_detector 'PHOTON III'\n_diffrn_ambient_temperature 150(2)\n_cell_formula_units_Z 4\n"
    "_exptl_crystal_density_diffrn 1.234\n_exptl_absorpt_coefficient_mu 0.085\n_reflns_number_gt 2100\n";

class CrystalParagraph : public test_support::ReportRunTest {
protected:
    // Starts each test with the compact wording; the test of the long wording switches the details
    // on after this has run.
    void SetUp() override {
        ReportRunTest::SetUp();
        GLOBAL_VARIABLES::Report_details = false;
        GLOBAL_VARIABLES::Report_structure_ortep = false;
    }
    std::string fixture(const std::string& extra = "") { return demo() + kAdded + extra; }
};

// One report gives both outputs, and the same values are looked for in the notation of each. The
// two negative checks name phrases of the long wording, so a mixture of both wordings fails as
// well.
TEST_F(CrystalParagraph, CompactWordingInBothKinds) {
    report(fixture(), true, false, true);
    const std::string page = read_file("demo_structural_report.html");
    EXPECT_TRUE(has(page, "\nequipped with a PHOTON III detector,&nbsp;\n"));
    EXPECT_TRUE(has(page, "\nMo-<i>K&alpha;</i> radiation (<i>&lambda;</i> = 0.71073 \xC5, graphite monochromator)\n"));
    EXPECT_TRUE(has(page, "\n, <i>T</i> = 150(2) K. monoclinic <i>P</i>&nbsp;2<sub>1</sub>/<i>c</i> (I.T.#14), \n"));
    EXPECT_TRUE(has(page, "&nbsp;<i>Z</i> = 4, <i>d</i> = 1.234 g.cm<sup>-3</sup>, <i>&mu;</i> = 0.085 mm<sup>-1</sup>. \n"));
    EXPECT_FALSE(has(page, "using Mo-"));
    EXPECT_FALSE(has(page, "Cell parameters have been refined as follows"));
    const std::string tex = read_file("demo_structural_report.tex");
    EXPECT_TRUE(has(tex, "\n{\\setlength{\\baselineskip}{1.2\\baselineskip}\n\\noindent ($\\mathsf{"));
    EXPECT_TRUE(has(tex, " detector,~Mo-K$\\mathsf{_{\\alpha}}$ radiation (\\textit{$\\mathsf{\\lambda}$} = 0.71073 \\AA, "
                         "graphite monochromator)\n"));
    EXPECT_TRUE(has(tex, "~\\textit{Z} = 4, \\textit{d} = 1.234~g.cm$\\mathsf{^{-3}}$,~"));
    // The report also leaves the kind of the space group in these globals: P 21/c has an inversion
    // centre, so it is centric and not chiral.
    EXPECT_EQ(CENTRIC_TEXT, "centric");
    EXPECT_FALSE(SG_CHIRAL);
}

TEST_F(CrystalParagraph, LongWordingAndOutsideTextEscaped) {
    GLOBAL_VARIABLES::Report_details = true;
    // "%" is special in LaTeX only and "&" in both kinds, so the page must change one character
    // and the LaTeX text two.
    GLOBAL_VARIABLES::SITE.DEVICE.holder = "50% glycerol & oil";
    std::string cif = fixture();
    // The five characters replaced are M, o, K, one backslash and a; the doubled backslash is C++
    // spelling.
    cif = cif.replace(cif.find("MoK\\a"), 5, "AgK\\a");
    report(cif, true, false, true);
    const std::string page = read_file("demo_structural_report.html");
    EXPECT_TRUE(has(page, "with a 50% glycerol &amp; oil\n on the goniometer head of a \n"));
    EXPECT_TRUE(has(page, "using AgK\\a radiation(<i>&lambda;</i>"));
    EXPECT_TRUE(has(page, "Cell parameters have been refined as follows: \n"));
    EXPECT_TRUE(has(page, "centric space group (R<sub>int</sub> = 0.0321; R<sub>sig</sub> = 0.0250).\n"));
    const std::string tex = read_file("demo_structural_report.tex");
    EXPECT_TRUE(has(tex, "with a 50\\% glycerol \\& oil on the goniometer head of a "));
    EXPECT_TRUE(has(tex, "using AgK\\textbackslash{}a radiation("));
    // AgK\a is not among the known radiations: its name is "?", and the sentence shows the
    // archive's own text, with the backslash escaped for LaTeX.
    EXPECT_EQ(RADIATION_NAME.html, "?");
}

// These functions are called with plain arguments and need no report or fixture. The spelling must
// match exactly: "MoK\a" is known, "Mo K\a" with a blank gives "?".
TEST(CrystalParagraphRules, RadiationAndMonochromator) {
    EXPECT_EQ(radiation_names("MoK\\a").text, "Mo-Kalpha");
    EXPECT_EQ(radiation_names("MoK\\a1").html, "Mo-<i>K&alpha;</i>");
    EXPECT_EQ(radiation_names("CuK\\a").alltt, "Cu-K\\(\\mathtt{\\alpha}\\)");
    EXPECT_EQ(radiation_names("Mo K\\a").latex, "?");
    // Only the lower-case word graphite between quotes gets " monochromator" added; "Graphite" and
    // "mirror" merely lose their quotes.
    EXPECT_EQ(monochromator_text(quoted_monochromator("graphite")), "graphite monochromator");
    EXPECT_EQ(monochromator_text(quoted_monochromator("Graphite")), "Graphite");
    EXPECT_EQ(monochromator_text(quoted_monochromator("mirror")), "mirror");
    // A text stored once stays as it is at the next report of the run.
    EXPECT_EQ(quoted_monochromator(quoted_monochromator("graphite")), "'graphite'");
    EXPECT_EQ(monochromator_text(quoted_monochromator(quoted_monochromator("graphite"))), "graphite monochromator");
}

TEST_F(CrystalParagraph, SecondReportOfTheRunDoesNotDoubleQuotes) {
    // Copied before the first report, to be compared with the record after the second.
    const std::string session = GLOBAL_VARIABLES::CIF_PARAMETER_DEVICE.diffrn_radiation_monochromator;
    report(fixture(), true, false, false);
    // The next archive lacks the item: the text stored by the first report stands for it.
    std::string cif = fixture();
    // 41 is the length of the whole line: 31 characters for the name, a blank, 8 for "graphite"
    // and the line end. Another value in the demo archive would need another length.
    cif.erase(cif.find("_diffrn_radiation_monochromator graphite\n"), 41);
    report(cif, true, false, false);
    EXPECT_TRUE(has(read_file("demo_structural_report.html"), ", graphite monochromator)\n"));
    // The reports leave the session's own device record as it was.
    EXPECT_EQ(GLOBAL_VARIABLES::CIF_PARAMETER_DEVICE.diffrn_radiation_monochromator, session);
}

// Four reports run one after the other on the same globals. The chiral group comes first, so a
// flag that a report failed to renew would show up at P 21/c.
TEST_F(CrystalParagraph, SpaceGroupKinds) {
    struct Case {
        const char* symbol;
        const char* number;
        const char* centric;
        bool chiral;
    };
    for (const Case c : {Case{"P 21 21 21", "19", "chiral", true}, Case{"P 21/c", "14", "centric", false},
                         Case{"P n a 21", "33", "acentric", false}, Case{"Q 9", "0", "?", false}}) {
        std::string cif = fixture();
        // The 8 characters are the symbol P 21/c with its two quotes. Only the symbol changes; the
        // cell and the other items stay those of the demo archive.
        cif.replace(cif.find("'P 21/c'"), 8, std::string("'") + c.symbol + "'");
        report(cif, true, false, false);
        EXPECT_EQ(CENTRIC_TEXT, c.centric) << c.symbol;
        EXPECT_EQ(SG_CHIRAL, c.chiral) << c.symbol;
    }
}

}  // namespace
