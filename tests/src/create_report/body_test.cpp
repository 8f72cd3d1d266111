// The report body: openings, contents, order of the closing messages.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "report_run.h"
#include "src/create_report/pictures_section.h"

namespace {

using namespace STRUCTURAL_REPORT_MODULE;
using test_support::lines_of;
using test_support::read_file;

class ReportBody : public test_support::ReportRunTest {};

// Gives whole lines in their order, repeats included, so a comparison with an expected list also
// finds wrong order and surplus entries.
std::vector<std::string> lines_with(const std::string& text, const std::string& part) {
    std::vector<std::string> found;
    for (const std::string& l : lines_of(text))
        if (l.find(part) != std::string::npos) found.push_back(l);
    return found;
}

// Two reports are made in one test: the demo archive gives seven entries, and an archive with a
// data block but no loops gives five.
TEST_F(ReportBody, ContentsFollowTheArchiveLoops) {
    report(demo(), true, false, true);
    const std::vector<std::string> html = {
        "<li><a href=\"#XrayStudy\">X-ray crystallographic study</A>",
        "<li><a href=\"#StructuralData\">Structural data</a>",
        "<li><a href=\"#AtomicCoordinates\">Atomic coordinates</a>",
        "<li><a href=\"#ADP\">Atomic displacement parameters</a>",
        "<li><a href=\"#BondLengths\">Bond lengths</A>",
        "<li><a href=\"#Angles\">Angles</A>",
        "<li><a href=\"#StructureVisualization\">Structure Visualization</A>",
    };
    // Complete lines are compared, with the spelling of their closing tags. For LaTeX only the
    // number of entries is checked.
    EXPECT_EQ(lines_with(read_file("demo_structural_report.html"), "<li><a href="), html);
    EXPECT_EQ(lines_with(read_file("demo_structural_report.tex"), "\\item \\hyperlink").size(), 7u);
    // The loop flags stay on for the run once set: a new run of the program reads them afresh.
    ARCHIVE_ITEMS.GEOM_BOND_LOOP = ARCHIVE_ITEMS.GEOM_ANGLE_LOOP = false;
    report("data_noloops\n", true, false, false);
    const auto entries = lines_with(read_file("demo_structural_report.html"), "<li><a href=");
    // 7 - 2 = 5 entries remain, and the visualization entry moves up from index 6 to index 4. The
    // size is asserted first because entries[4] would otherwise reach past the end.
    ASSERT_EQ(entries.size(), 5u);
    EXPECT_EQ(entries[4], html[6]);
}

// The logos found in the installation stand between the frame's opening and the title.
TEST_F(ReportBody, LogoLineOpensTheFrame) {
    // The folder object has to live until the report is written, since the logo is copied from it.
    test_support::TempFolder install;
    std::filesystem::create_directories(install.file("img"));
    test_support::write_file(install.file("img/L1.png"), "logo one");
    MIRVANTE_MODULE::MIRVANTE.folder = install.path();
    // Only the first of the five logo names is set, so one image is expected on the logo line. The
    // names count from 1.
    for (int i = 1; i <= 5; ++i) GLOBAL_VARIABLES::LOGO(i) = i == 1 ? "L1.png" : "";
    // This list outlives a single report; it is emptied so that the test starts without logos
    // noted earlier.
    LOGO_COPIES.clear();
    report(demo(), true, false, false);
    const std::vector<std::string> page = lines_of(read_file("demo_structural_report.html"));
    const auto frame = std::find(page.begin(), page.end(), "<div class='cadre'>");
    // Five lines are needed, the frame and frame[1] to frame[4]. If the frame is not found the
    // distance is 0, and the test stops here before it reads past the end.
    ASSERT_GE(page.end() - frame, 5);
    EXPECT_EQ(std::vector<std::string>(frame + 1, frame + 4),
              (std::vector<std::string>{"<br>", "<p class='retrait_1'><img height=35 src='L1.png'>", "<br><br>"}));
    EXPECT_EQ(frame[4].rfind("<p class='title_main'>", 0), 0u);
    // The image is named without a folder on the page, so the file itself must have been copied
    // next to the report.
    EXPECT_EQ(read_file("L1.png"), "logo one");
}

// The block name has 40 + 4 = 44 characters and two underscores. LaTeX needs each one escaped, the
// page shows them as they are, and the last report checks the characters that are special in HTML.
TEST_F(ReportBody, TitlesOfTheBlockName) {
    const std::string name(40, 'n');
    report("data_" + name + "_a_b\n", true, false, true);
    const std::string l = read_file("demo_structural_report.tex");
    // The whole name: no cut between "\" and "_" that would eat the closing brace.
    EXPECT_NE(l.find("\\titre{Crystal structure report for}{" + name + "\\_a\\_b}\n"), std::string::npos);
    EXPECT_NE(read_file("demo_structural_report.html").find("<b>" + name + "_a_b</b>"), std::string::npos);
    report("data_a<b>&c\n", true, false, false);
    EXPECT_NE(read_file("demo_structural_report.html").find("<b>a&lt;b&gt;&amp;c</b>"), std::string::npos);
}

TEST_F(ReportBody, ClosingMessagesInOrder) {
    GLOBAL_VARIABLES::REPORT_KIND_SUMM = true;
    report(demo(), true, false, true);
    // Only lines with one of three markers are collected, so other console output does not matter,
    // but the order of these five does.
    std::vector<std::string> order;
    for (const std::string& l : lines_of(console())) {
        if (l.find(">>> ") != std::string::npos || l.find("Browser is not") != std::string::npos ||
            l.find("No LATEX to PDF") != std::string::npos)
            order.push_back(base::strip(l));
    }
    // The summary file is reported first, then the page, then the LaTeX file, and only after them
    // the two notes on programs that the settings do not name.
    const std::vector<std::string> expected = {
        ">>> demo_structural_report_SUMM.txt file has been created (summary file).",
        ">>> demo_structural_report.html file has been created.",
        ">>> demo_structural_report.tex file has been created.",
        "Browser is not (or not correctly) defined in the " + base::trim(MIRVANTE_MODULE::MIRVANTE.ini_file) +
            " setting file !!",
        "No LATEX to PDF convertor defined in the " + base::trim(MIRVANTE_MODULE::MIRVANTE.ini_file) + " setting file !!",
    };
    EXPECT_EQ(order, expected);
    const std::string h = read_file("demo_structural_report.html");
    EXPECT_NE(h.find("</BODY>\n</HTML>\n"), std::string::npos);
    EXPECT_NE(read_file("demo_structural_report.tex").find("\\end{document}"), std::string::npos);
    // The LaTeX report comes with this second file, written to the current folder.
    EXPECT_TRUE(std::filesystem::exists("preambule.tex"));
}

// An archive without a data block (empty, or no CIF at all) gives no report of an empty model.
TEST_F(ReportBody, ArchiveWithoutDataBlock) {
    const std::pair<std::string, std::string> cases[] = {
        {std::string(), "  !! demo.cif holds no CIF data block: no report written !!\n"},
        {std::string("\x01\x02 not a cif\n_cell_length_a 5\n"),
         "!! demo.cif is not a CIF file: no data_ line before its first data item (line 2) !!"}};
    for (const auto& [text, said] : cases) {
        console();
        report(text, true, true, false);
        EXPECT_NE(console().find(said), std::string::npos) << console();
        // Both files were asked for, so their absence shows that the refusal comes before an
        // output is created.
        EXPECT_FALSE(std::filesystem::exists("demo_structural_report.txt"));
        EXPECT_FALSE(std::filesystem::exists("demo_structural_report.html"));
    }
}

}  // namespace
