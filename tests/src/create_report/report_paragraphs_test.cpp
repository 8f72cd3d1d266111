// The cell-constant sentence and the benchtop diffractometer's paragraph.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Text.h"
#include "report_files.h"
#include "src/create_report.h"
#include "src/mirvante_mod.h"

namespace {

using test_support::lines_of;

// Fixture for the cell-constant sentence. SetUp gives each length and angle its own value, so a
// wrong constant in a layout shows up in the compared text.
class ReportCell : public test_support::ReportFilesTest {
protected:
    void SetUp() override {
        ReportFilesTest::SetUp();
        auto& c = GLOBAL_VARIABLES::CIF_PARAMETER;
        c.cell_length_a = "5.6000(2)";
        c.cell_length_b = "7.2000(3)";
        c.cell_length_c = "9.1000(4)";
        c.cell_angle_alpha = "91.1(1)";
        c.cell_angle_beta = "101.50(1)";
        c.cell_angle_gamma = "92.2(1)";
        c.cell_volume = "359.6(1)";
    }
    // Sets the crystal system, has the sentence written and returns just what this call added. The
    // sentence must leave its last line open, so a "|" is written straight after it: an open line
    // ends in "|" right behind the text, and that marker is cut off again before the return.
    std::string cell(const char* system, const char* kind) {
        GLOBAL_VARIABLES::CIF_PARAMETER.space_group_crystal_system = system;
        // Any kind other than LATEX is looked up in the HTML file, so an empty result for such a
        // kind means that nothing but the marker arrived there.
        const bool latex = std::string(kind) == "LATEX";
        REPORT_CELL_PARAMETERS(kind);
        // the caller's next text continues the last line
        base::write_line(latex ? REPORT_FILES::LATEX_UNIT : REPORT_FILES::HTML_UNIT, "|");
        std::string t = latex ? latex_text() : html_text();
        // The prefix makes the comparison in the caller fail with the whole text in the message,
        // instead of cutting two characters that are not the marker.
        if (t.size() < 2 || t.substr(t.size() - 2) != "|\n") return "<not continued> " + t;
        return t.substr(0, t.size() - 2);
    }
    // What the call wrote since the last look (the file is reopened for appending).
    std::string html_text() { return since(REPORT_FILES::HTML_UNIT, html_seen_); }
    std::string latex_text() { return since(REPORT_FILES::LATEX_UNIT, latex_seen_); }

private:
    // Returns the part of the unit's file behind the offset in seen, then moves the offset to the
    // end. If the first call left 100 bytes, the next result starts at byte 100. This lets one
    // test call cell() many times on the same growing file.
    std::string since(int unit, std::size_t& seen) {
        const std::string name = base::unit_file_name(unit);
        const std::string all = written(unit);
        // Append keeps the earlier text in place. With a truncated file the stored offset could
        // lie past the end, and substr would throw.
        base::open_unit(unit, name, base::OpenMode::Append);
        const std::string part = all.substr(seen);
        seen = all.size();
        return part;
    }
    // One offset for each file, since the two grow independently. GoogleTest builds a new fixture
    // object for each test, so both start at zero.
    std::size_t html_seen_ = 0, latex_seen_ = 0;
};

TEST_F(ReportCell, HtmlLayouts) {
    // \xC5 is the single Latin-1 byte of the angstrom sign, and \xB0 below is the degree sign. A
    // hex escape swallows all hex digits that follow it, so a digit or a letter from a to f must
    // not come directly after one of them in the same literal.
    const std::string V = "<i>V</i> = 359.6(1) \xC5<sup>3</sup>.";
    const std::string a = "<i>a</i> = 5.6000(2)", b = "<i>b</i> = 7.2000(3)", c = "<i>c</i> = 9.1000(4)";
    struct Case {
        const char* system;
        std::string written;
    };
    // The system decides which constants are independent and get printed: three lengths and three
    // angles for triclinic, beta alone for monoclinic, a and c for tetragonal and hexagonal, a and
    // alpha for the rhombohedral spellings. "trigonal (rhombohedral axes)" follows the hexagonal
    // layout, and an unknown system leaves the volume alone. The line breaks differ between
    // layouts and are part of the comparison.
    const Case cases[] = {
        {"triclinic", a + ", " + b + ", " + c + " \xC5, \n<i>&alpha;</i> = 91.1(1), <i>&beta;</i> = 101.50(1), "
                                                 "<i>&gamma;</i> = 92.2(1) \xB0, \n" + V},
        {"Monoclinic", a + ", " + b + ", " + c + " \xC5, <i>&beta;</i> = 101.50(1) \xB0, \n" + V},
        {"orthorhombic", a + ", " + b + ", " + c + " \xC5, \n" + V},
        {"tetragonal", a + ", " + c + " \xC5, \n" + V},
        {"hexagonal", a + ", " + c + " \xC5, \n" + V},
        {"trigonal (rhombohedral axes)", a + ", " + c + " \xC5, \n" + V},
        {"rhomboedral", a + " \xC5, <i>&alpha;</i> = 91.1(1) \xB0, " + V},
        {"rhombohedral", a + " \xC5, <i>&alpha;</i> = 91.1(1) \xB0, " + V},
        {"cubic", "<i>a</i> = 9.1000(4) \xC5, \n" + V},
        {"?", V},
    };
    for (const Case& k : cases) EXPECT_EQ(cell(k.system, "HTML"), k.written) << k.system;
}

TEST_F(ReportCell, LatexLayoutsAndVolumeEnd) {
    const std::string a = "\\textit{a} = 5.6000(2)", c = "\\textit{c} = 9.1000(4)";
    const std::string V = "\\textit{V} = 359.6(1) \\AA$\\mathsf{^3}$, ";
    EXPECT_EQ(cell("Monoclinic", "LATEX"), a + ", \\textit{b} = 7.2000(3), " + c +
                                               " \\AA, \\textit{$\\mathsf{\\beta~}$}= 101.50(1) \\degre, \n" + V);
    EXPECT_EQ(cell("rhomboedral", "LATEX"), a + " \\AA, \\textit{$\\mathsf{\\alpha~}$}= 91.1(1) \\degre, \n" + V);
    EXPECT_EQ(cell("cubic", "LATEX"), "\\textit{a} = 9.1000(4) \\AA, " + V);
    // This switch changes the end of the LaTeX volume from a comma, as in the checks above, to a
    // full stop.
    GLOBAL_VARIABLES::Report_details = true;
    EXPECT_EQ(cell("?", "LATEX"), "\\textit{V} = 359.6(1) \\AA$\\mathsf{^3}$. ");
}

TEST_F(ReportCell, OtherKindsWriteNothingAndValuesAreEscaped) {
    // The kind must match exactly, so lower-case "html" is as unknown as "TXT".
    EXPECT_EQ(cell("cubic", "TXT"), "");
    EXPECT_EQ(cell("cubic", "html"), "");
    // Characters of the value are turned into entities while the markup around it stays markup.
    GLOBAL_VARIABLES::CIF_PARAMETER.cell_volume = "<b>1&2";
    EXPECT_EQ(cell("?", "HTML"), "<i>V</i> = &lt;b&gt;1&amp;2 \xC5<sup>3</sup>.");
    // An unescaped % starts a comment in LaTeX and would drop the unit and the rest of the line
    // from the printed sentence.
    GLOBAL_VARIABLES::CIF_PARAMETER.cell_volume = "50%";
    EXPECT_EQ(cell("?", "LATEX"), "\\textit{V} = 50\\% \\AA$\\mathsf{^3}$, ");
}

// Fixture for the instrument's paragraph. It sets neither HTML_REPORT nor LATEX_REPORT; each test
// switches on the form it wants.
class ReportCrystalStudy : public test_support::ReportFilesTest {
protected:
    void SetUp() override {
        ReportFilesTest::SetUp();
        auto& c = GLOBAL_VARIABLES::CIF_PARAMETER;
        GLOBAL_VARIABLES::CIF_BLOCK_NAME = "cu_complex_1";
        c.exptl_crystal_colour = "blue";
        c.space_group_crystal_system = "monoclinic";
        c.space_group_name_H_M_alt = "P 21/c";
        // The formula has both kinds of number: counts behind an element, which LaTeX shows as
        // subscripts, and the factor 2 before the bracket, which stays on the line.
        c.chemical_formula_moiety = "C12 H10 N2 O, 2(H2 O)";
        c.cell_formula_units_Z = "2";
        c.exptl_absorpt_correction_T_min = "0.5";
        c.exptl_absorpt_correction_T_max = "0.8";
        GLOBAL_VARIABLES::report_author_short = "A. Author";
        GLOBAL_VARIABLES::report_author_full = "Anne Author";
    }
    static std::string line_with(const std::vector<std::string>& lines, const std::string& start) {
        for (const std::string& l : lines)
            if (base::starts_with(l, start)) return l;
        return "<none>";
    }
};

TEST_F(ReportCrystalStudy, HtmlForm) {
    GLOBAL_VARIABLES::HTML_REPORT = true;
    // The blanks show that a padded instrument name is accepted.
    REPORT_CRYSTAL_STUDY("X2S   ");
    const auto lines = lines_of(html());
    // 31 lines and the cell constants' own line, the volume line continued by line 19
    ASSERT_EQ(lines.size(), 32u);
    EXPECT_EQ(lines[0], "<p class='retrait_1'>");
    EXPECT_EQ(lines[2], "A blue crystal of cu_complex_1 with the dimensions of ");
    EXPECT_EQ(lines[9], std::string(10, ' ') + "  Run       &Omega;(start)     &Omega;(end)         &Phi;     Frames");
    EXPECT_EQ(lines[13], std::string(10, ' ') + "</pre>");
    EXPECT_EQ(lines[17], "The constants for the monoclinic unit cell are ");
    // No volume is set in this fixture, hence the "?". The paragraph's own text follows on the
    // same line, which is the continuation that ReportCell checks with its marker.
    EXPECT_TRUE(base::starts_with(lines[19], "<i>V</i> = ? \xC5<sup>3</sup>.They are based")) << lines[19];
    // 0.5 / 0.8 = 0.625, printed as 62.5 to 100.
    EXPECT_NE(line_with(lines, "Data were corrected").find("transmission is  62.5 :100."), std::string::npos);
    EXPECT_EQ(line_with(lines, "XPREP"), "XPREP [4] determined the space goup to be P 21/c with Z = 2 for the fomula unit "
                                         "C12 H10 N2 O, 2(H2 O).");
    EXPECT_EQ(lines[29], "[5] XS version 2008/1 (Anne Author, <i>Acta Cryst.</i> <b>2008</b>, A<i>64</i>,112-122)<br>");
    EXPECT_EQ(lines.back(), "");
    EXPECT_EQ(latex(), "");
}

TEST_F(ReportCrystalStudy, LatexFormMarksUpSymbolAndFormulaInsideItsMathGroups) {
    GLOBAL_VARIABLES::LATEX_REPORT = true;
    GLOBAL_VARIABLES::CIF_PARAMETER.exptl_crystal_colour = "red & blue";
    REPORT_CRYSTAL_STUDY("X2S");
    const auto lines = lines_of(latex());
    ASSERT_EQ(lines.size(), 31u);
    EXPECT_EQ(lines[0], "");
    EXPECT_EQ(lines[1], "A red \\& blue crystal of cu\\_complex\\_1 with the dimensions of ");
    EXPECT_EQ(lines[7], "\\begin{alltt}");
    // The math group opens on this line and closes on the next, so the sentence needs two lookups.
    // In the symbol the 1 of 21 becomes a subscript; in the formula the comma becomes a centred
    // dot.
    EXPECT_EQ(line_with(lines, "XPREP"), "XPREP [4] determined the space goup to be $\\mathsf{P 2\\sb{1}/c}$ with $\\mathsf{Z = ");
    EXPECT_EQ(line_with(lines, "2}$"), "2}$ for the formula unit $\\mathsf{C_{12}H_{10}N_{2}O\\cdot 2(H_{2}O)}$.\\\\");
    EXPECT_EQ(lines.back(), "\\end{enumerate}");
    EXPECT_EQ(html(), "");
}

// The ratio is T_min / T_max in percent, in a field five characters wide, hence the blank before
// 62.5. A missing or unreadable value or a zero maximum gives 100.0, the same as two equal values.
TEST_F(ReportCrystalStudy, TransmissionRatio) {
    struct Case {
        const char *t_min, *t_max, *ratio;
    };
    const Case cases[] = {
        {"0.5", "0.8", " 62.5"}, {"?", "0.8", "100.0"}, {"0.5", "?", "100.0"},
        {"abc", "0.8", "100.0"}, {"0.5", "0", "100.0"}, {"0.7", "0.7", "100.0"},
    };
    GLOBAL_VARIABLES::HTML_REPORT = true;
    for (const Case& c : cases) {
        GLOBAL_VARIABLES::CIF_PARAMETER.exptl_absorpt_correction_T_min = c.t_min;
        GLOBAL_VARIABLES::CIF_PARAMETER.exptl_absorpt_correction_T_max = c.t_max;
        REPORT_CRYSTAL_STUDY("X2S");
    }
    const std::string all = html();
    std::size_t at = 0;
    // All six paragraphs stand in one file. Each search starts one character behind the previous
    // hit, so the ratios must appear in the order of the cases and one paragraph cannot satisfy
    // two of them.
    for (const Case& c : cases) {
        const std::string expected = "transmission is " + std::string(c.ratio) + " :100.";
        at = all.find(expected, at);
        // This has to stop the test: incrementing npos wraps to 0, and the next search would start
        // again at the top of the file.
        ASSERT_NE(at, std::string::npos) << c.t_min << " " << c.t_max;
        ++at;
    }
}

TEST_F(ReportCrystalStudy, OnlyTheBenchtopInstrumentAndBothFormsInOrder) {
    GLOBAL_VARIABLES::HTML_REPORT = GLOBAL_VARIABLES::LATEX_REPORT = true;
    REPORT_CRYSTAL_STUDY("x2s");
    REPORT_CRYSTAL_STUDY("X2S2");
    REPORT_CRYSTAL_STUDY("X2S");
    const std::string h = html(), l = latex();
    // The line counts are those of a single paragraph, so "x2s" and "X2S2" wrote nothing: the name
    // is compared with its case and in full.
    EXPECT_EQ(lines_of(h).size(), 32u);
    EXPECT_EQ(lines_of(l).size(), 31u);
    // With both forms switched on, neither file may receive the other's markup, and the call must
    // leave both switches set.
    EXPECT_EQ(h.find("\\textit"), std::string::npos);
    EXPECT_EQ(l.find("<i>"), std::string::npos);
    EXPECT_TRUE(GLOBAL_VARIABLES::HTML_REPORT && GLOBAL_VARIABLES::LATEX_REPORT);
}

}  // namespace
