// The logos, the pictures of the X-ray study section and the structure visualization of
// whole reports.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "report_run.h"
#include "src/create_report/pictures_section.h"
#include "tests/base/fake_program.h"

namespace {

using namespace STRUCTURAL_REPORT_MODULE;
using test_support::lines_of;
using test_support::read_file;
using test_support::write_file;

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Fixture with a temporary installation folder holding the logo files under img. The copies go to
// the current folder, where the report is written.
class ReportLogos : public test_support::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        std::filesystem::create_directories(install_.file("img"));
        write_file(install_.file("img/L1.png"), "logo one");
        write_file(install_.file("img/vide.png"), "spacer");
        MIRVANTE_MODULE::MIRVANTE.folder = install_.path();
        GLOBAL_VARIABLES::LOGO(1) = "L1.png";
        GLOBAL_VARIABLES::LOGO(2) = "missing.png";
        GLOBAL_VARIABLES::LOGO(3) = "vide.png";
        GLOBAL_VARIABLES::LOGO(4) = "";
        // This path leads to an existing file, yet the slot must be left out like the missing and
        // the empty one, because a logo is given as a plain file name.
        GLOBAL_VARIABLES::LOGO(5) = "../img/L1.png";
        // The list is global and outlives a test, so entries of an earlier one are dropped here.
        LOGO_COPIES.clear();
    }
    test_support::TempFolder install_;
};

TEST_F(ReportLogos, FoundLogosAreCopiedAndShownInSlotOrder) {
    // Slots 2, 4 and 5 give nothing and leave no gap or extra separator. The spacer vide.png gets
    // a fixed width, while other logos get a height and keep their proportions.
    EXPECT_EQ(report_logo_line(),
              "<p class='retrait_1'><img height=35 src='L1.png'>&nbsp;&nbsp;<img width=800 height=35 src='vide.png'>");
    EXPECT_EQ(read_file("L1.png"), "logo one");
    EXPECT_EQ(read_file("vide.png"), "spacer");
    // The spacer is known whatever the case of its name.
    std::filesystem::rename(install_.file("img/vide.png"), install_.file("img/VIDE.PNG"));
    GLOBAL_VARIABLES::LOGO(1) = "none.png";
    GLOBAL_VARIABLES::LOGO(3) = "VIDE.PNG";
    EXPECT_EQ(report_logo_line(), "<p class='retrait_1'><img width=800 height=35 src='VIDE.PNG'>");
    GLOBAL_VARIABLES::LOGO(3) = "none.png";
    // Without a usable logo the result is empty, with no opened paragraph left behind.
    EXPECT_EQ(report_logo_line(), "");
}

TEST_F(ReportLogos, UserFilesOfTheSameNameAreNeverReplacedNorDeleted) {
    write_file("vide.png", "the user's own picture");
    write_file("L1.png", "logo one");  // the same bytes: used as it is, but not ours to delete
    EXPECT_EQ(report_logo_line(), "<p class='retrait_1'><img height=35 src='L1.png'>");
    EXPECT_TRUE(has(console(), "vide.png: a different file of that name is in the current folder, logo left out."));
    EXPECT_EQ(read_file("vide.png"), "the user's own picture");
    // Removal covers files that the logo step itself copied. Both files were there before, so both
    // must survive, even L1.png, which is shown in the report.
    remove_report_logo_copies();
    EXPECT_TRUE(std::filesystem::exists("L1.png"));
    EXPECT_TRUE(std::filesystem::exists("vide.png"));

    std::filesystem::remove("L1.png");
    std::filesystem::remove("vide.png");
    // The counterpart: with the folder emptied, the same call makes the copies itself, and the
    // removal must now delete them.
    report_logo_line();
    remove_report_logo_copies();
    EXPECT_FALSE(std::filesystem::exists("L1.png"));
    EXPECT_FALSE(std::filesystem::exists("vide.png"));
}

TEST(ReportPictureNames, PngNameAndMarkupSafety) {
    // The text behind the last dot is replaced, so a.b.gif keeps its a.b.
    EXPECT_EQ(png_name_of("str.gif"), "str.png");
    EXPECT_EQ(png_name_of("a.b.gif"), "a.b.png");
    EXPECT_EQ(png_name_of("noext"), "png");
    // Both quote characters are escaped, since the report's tags use single quotes for logos and
    // double quotes for drawings.
    EXPECT_EQ(html_attribute("it's <b>\"x\"&"), "it&#39;s &lt;b&gt;&quot;x&quot;&amp;");
    // These characters have a meaning of their own in TeX. Such a name is refused, not escaped; a
    // slash or an underscore is accepted.
    for (const char* bad : {"a%b.png", "a#b.png", "a{b.png", "a}b.png", "a\\b.png", "a~b.png"})
        EXPECT_FALSE(latex_usable_name(bad)) << bad;
    EXPECT_TRUE(latex_usable_name("sub/dir/str_1.png"));
}

class ReportPictureSection : public test_support::ReportRunTest {
protected:
    void SetUp() override {
        ReportRunTest::SetUp();
        using namespace GLOBAL_VARIABLES;
        Report_structure_ortep = true;
        // The photograph and the frame are switched off, so the converter log and the messages
        // concern the ellipsoid drawing alone.
        Report_crystal_picture = Report_diffraction_frame = false;
        REPORT_PICTURE_FILE = REPORT_FRAME_FILE = "?";
        MIRVANTE_MODULE::MY_CONVERT.OPTIONS = " -bordercolor rgb(255,255,255) -border 1 ";
        converter("for a in \"$@\"; do echo \"$a\" >> \"" + tools_.file("argv") + "\"; last=\"$a\"; done\n"
                  "echo png > \"$last\"\n");
    }
    // Writes the script and points the program's command at it. A test may call it again to
    // replace the working converter of SetUp by a failing one.
    void converter(const std::string& body) {
        test_support::write_program(tools_.file("convert"), body);
        MIRVANTE_MODULE::MY_CONVERT.COMMAND = tools_.file("convert");
    }
    // Creates the drawing and names it as the report's choice. The content is just a GIF
    // signature, as the script never reads the picture.
    void ortep(const std::string& name) {
        write_file(name, "GIF89a");
        GLOBAL_VARIABLES::REPORT_ORTEP_FILE = name;
    }
    // The script and its log live outside the report's folder, so they cannot be mistaken for
    // files of the report.
    test_support::TempFolder tools_;
};

TEST_F(ReportPictureSection, OrtepDrawingIsConvertedOnceAndShownInBothKinds) {
    ortep("str.gif");
    report(demo(), true, false, true);
    // The drawing appears twice in the LaTeX report, but the log holds the six arguments of one
    // run. The option string arrives split at its blanks.
    EXPECT_EQ(lines_of(read_file(tools_.file("argv"))),
              (std::vector<std::string>{"-bordercolor", "rgb(255,255,255)", "-border", "1", "str.gif", "str.png"}));
    const std::string out = console();
    EXPECT_TRUE(has(out, "      ... Conversion of str.gif into str.png\n"));
    EXPECT_TRUE(has(out, ". str.gif                          file (ORTEP drawing) has been embedded into the structural report."));
    EXPECT_TRUE(has(out, ". str.png                          file (ORTEP drawing) has been embedded into the structural report."));
    EXPECT_FALSE(has(out, "Continue (y/n)?"));
    const std::string page = read_file("demo_structural_report.html");
    // HTML shows the GIF itself, once 250 high among the pictures and once 600 wide in its own
    // section. LaTeX uses the PNG in both places.
    EXPECT_TRUE(has(page, "<center>&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;<img height=250 src=\"str.gif\">&nbsp;&nbsp;&nbsp;</center>"));
    EXPECT_TRUE(has(page, "<a name=\"StructureVisualization\"></A>\n<br>\n<p class='title_2'>&nbsp;&nbsp;Structure visualization</p>\n"
                          "<center><img width=600 src=\"str.gif\"></center>\n"));
    const std::string tex = read_file("demo_structural_report.tex");
    EXPECT_TRUE(has(tex, "\\begin{figure}[h]\n\\centering\n\\includegraphics[height=90.pt]{str.png}\n\\end{figure}\n"));
    EXPECT_TRUE(has(tex, "\\SousTitre{Structure visualization}\n\n\\begin{figure}[h]\n \\centering\n"
                         " \\includegraphics[width=350.pt]{str.png}\n\\end{figure}\n"));
}

TEST_F(ReportPictureSection, DrawingThatCouldNotBeConvertedIsLeftOutOfLatexOnly) {
    // The script now fails without creating a file. HTML does not depend on the conversion and
    // must keep its picture.
    converter("exit 1\n");
    ortep("str.gif");
    report(demo(), true, false, true);
    EXPECT_TRUE(has(console(), "  !! str.gif could not be converted into str.png !!"));
    EXPECT_FALSE(has(read_file("demo_structural_report.tex"), "str.png"));
    EXPECT_TRUE(has(read_file("demo_structural_report.html"), "<img width=600 src=\"str.gif\">"));
}

TEST_F(ReportPictureSection, LongOrOddNamesKeepWholeMarkup) {
    // The quote and "<" need escaping in HTML, "#" makes the name unusable in LaTeX, and the 140
    // letters would expose markup cut at a fixed length.
    const std::string name = "it's<" + std::string(140, 'x') + "#.gif";
    ortep(name);
    report(demo(), true, false, true);
    const std::string escaped = "it&#39;s&lt;" + std::string(140, 'x') + "#.gif";
    const std::string page = read_file("demo_structural_report.html");
    EXPECT_TRUE(has(page, "<img height=250 src=\"" + escaped + "\">&nbsp;&nbsp;&nbsp;</center>"));
    EXPECT_TRUE(has(page, "<center><img width=600 src=\"" + escaped + "\"></center>"));
    EXPECT_TRUE(has(console(), " !! " + name + ": file name not usable in LaTeX, picture left out"));
    // Searching for a short piece also finds a name that was cut off.
    EXPECT_FALSE(has(read_file("demo_structural_report.tex"), "xxx"));
    // No log means that the name was refused before the converter was started.
    EXPECT_FALSE(std::filesystem::exists(tools_.file("argv")));
}

// Answers beginning with n, in either case, stop the program. Anything else goes on, including an
// unknown letter and the end of input.
TEST_F(ReportPictureSection, WithoutDrawingTheUserIsAskedWhetherToGoOn) {
    GLOBAL_VARIABLES::REPORT_ORTEP_FILE = "?";
    struct Case {
        const char* keyboard;
        bool stops;
    };
    for (const Case c : {Case{"n\n", true}, Case{"no\n", true}, Case{"N\n", true}, Case{"y\n", false},
                         Case{"x\n", false}, Case{"", false}}) {
        type(c.keyboard);
        if (c.stops) {
            EXPECT_THROW(report(demo(), true, false, false), base::ProgramStop) << c.keyboard;
        } else {
            EXPECT_NO_THROW(report(demo(), true, false, false)) << c.keyboard;
        }
        const std::string out = console();
        EXPECT_TRUE(has(out, ". No suitable ortep.gif file in the current folder !!\n")) << c.keyboard;
        EXPECT_TRUE(has(out, "    > Continue (y/n)? ")) << c.keyboard;
        // The page exists even after a stop, but it then ends before the closing tag. That tag is
        // how the test tells a finished report from an interrupted one.
        const std::string page = read_file("demo_structural_report.html");
        EXPECT_FALSE(has(page, "<a name=\"StructureVisualization\">")) << c.keyboard;
        EXPECT_EQ(has(page, "</HTML>"), !c.stops) << c.keyboard;
    }
}

// A text report shows no pictures, so the drawing is neither announced nor, if it were missing,
// asked about.
TEST_F(ReportPictureSection, TextKindsShowNoPictureAndAskNothing) {
    ortep("str.gif");
    report(demo(), false, true, false);
    const std::string out = console();
    EXPECT_FALSE(has(out, "Continue (y/n)?"));
    EXPECT_FALSE(has(out, "has been embedded"));
}

}  // namespace
