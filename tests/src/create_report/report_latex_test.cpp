// Head and tail of the LaTeX report and guide.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/Text.h"
#include "report_files.h"
#include "src/create_report.h"
#include "src/mirvante_mod.h"

namespace {

using test_support::lines_of;
using test_support::read_file;
using test_support::write_file;

// Checks the LaTeX writers line by line, by reading back the two files they fill: the main
// document and the preamble it inputs. The settings that decide which lines appear are globals,
// set before LATEX_PREAMBULE is called, and its argument chooses between report and guide. Many
// checks use fixed line indexes, so a line added or dropped by the writers moves all the later
// ones. The logo tests build on the same setup and add an installation folder to copy images from.
class ReportLatex : public test_support::ReportFilesTest {
protected:
    void SetUp() override {
        ReportFilesTest::SetUp();
        GLOBAL_VARIABLES::CIF_BLOCK_NAME = base::pad("cu_complex_1", 32);
        GLOBAL_VARIABLES::ARCHIVE_CIF = "cu_complex_1.cif";
        // With no installation folder no logo is looked up, so the head ends without a figure and
        // its line count is fixed.
        MIRVANTE_MODULE::MIRVANTE.folder.clear();
    }
};

// A box line is 100 characters: a percent sign at each end and 98 between. WRITE_LATEX_LINE puts
// one blank before the text, so four leading blanks become five. Centring puts the odd blank on
// the right: 63 characters leave 35, split 17 and 18.
TEST_F(ReportLatex, BoxLines) {
    WRITE_LATEX_LINE("");
    WRITE_LATEX_LINE("    Version  : 26.06");
    CENTER_LATEX_LINE("M~I~R~V~A~N~T~E~~~user's guide (LATEX file) created by MIRVANTE");
    CENTER_LATEX_LINE("Structural report (LATEX file) created by MIRVANTE");
    WRITE_LATEX_LINE(std::string(100, 'x'));
    CENTER_LATEX_LINE(std::string(70, 'y'));
    const auto lines = lines_of(latex());
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0], "%" + std::string(98, ' ') + "%");
    EXPECT_EQ(lines[1], "%     Version  : 26.06" + std::string(77, ' ') + "%");
    EXPECT_EQ(lines[2], "%" + std::string(17, ' ') + "M~I~R~V~A~N~T~E~~~user's guide (LATEX file) created by MIRVANTE" +
                            std::string(18, ' ') + "%");
    EXPECT_EQ(lines[3], "%" + std::string(24, ' ') + "Structural report (LATEX file) created by MIRVANTE" +
                            std::string(24, ' ') + "%");
    for (int i = 0; i < 4; ++i) EXPECT_EQ(lines[static_cast<std::size_t>(i)].size(), 100u);
    // too long for the box: written whole
    EXPECT_EQ(lines[4], "% " + std::string(100, 'x') + " %");
    // Centring stops before the box is full: 63 characters are centred above, while 70 get one
    // blank on each side and no padding.
    EXPECT_EQ(lines[5], "% " + std::string(70, 'y') + " %");
}

// A backslash becomes the macro \bs followed by a blank, which ends the macro name; the other
// special characters get their LaTeX escapes. A slash needs none.
TEST_F(ReportLatex, FileNamesAreMadePrintable) {
    const std::pair<const char*, const char*> cases[] = {
        {"C:\\data\\my_file.cif", "C:\\bs data\\bs my\\_file.cif"},
        {"/home/job/a.cif", "/home/job/a.cif"},
        {"run #1 & 50% {x} ~ ^", "run \\#1 \\& 50\\% \\{x\\} \\textasciitilde{} \\textasciicircum{}"},
    };
    for (const auto& [in, out] : cases) {
        std::string text = base::pad(in, 256);
        CHECK_LATEX_FILE_NAME(text);
        // The text is changed in place and keeps its fixed length, so escapes use up the trailing
        // blanks.
        EXPECT_EQ(text.size(), 256u);
        EXPECT_EQ(base::trim(text), out);
    }
    // With no blanks to spare the end is lost: each underscore takes two characters, so 128 of the
    // 256 remain and the last escape is whole.
    std::string full(256, '_');
    CHECK_LATEX_FILE_NAME(full);
    EXPECT_EQ(full, [] {
        std::string s;
        for (int i = 0; i < 128; ++i) s += "\\_";
        return s;
    }());
}

TEST_F(ReportLatex, ReportHeadAndPreambleWithDefaultSettings) {
    GLOBAL_VARIABLES::USER.first_name = "Anne";
    GLOBAL_VARIABLES::USER.name = "berg";
    LATEX_PREAMBULE("report");
    const auto head = lines_of(latex());
    // Guards the indexes and the iterator range below, which would otherwise run past the end of a
    // short head.
    ASSERT_GE(head.size(), 19u);
    EXPECT_EQ(head[0], std::string(100, '%'));
    EXPECT_EQ(head[1], "%" + std::string(24, ' ') + "Structural report (LATEX file) created by MIRVANTE" +
                           std::string(24, ' ') + "%");
    // The file name keeps its bare underscores because this line is a LaTeX comment.
    EXPECT_EQ(head[4], "%     Starting CIF file : cu_complex_1.cif" + std::string(57, ' ') + "%");
    EXPECT_EQ(head[11], " ");
    EXPECT_EQ(head[12], "\\documentclass[11pt , a4paper]{article}");
    EXPECT_EQ(head[14], "\\input{preambule}");
    EXPECT_EQ(std::vector<std::string>(head.begin() + 15, head.end()),
              (std::vector<std::string>{"", "\\begin{document}", "\\hypertarget{home}{}", ""}));

    const auto pre = lines_of(preamble());
    // The full list has 97 lines; the two font lines and the two centring lines are off by
    // default, which leaves 93.
    ASSERT_EQ(pre.size(), 93u);
    EXPECT_EQ(pre[0], "%% ///////   PREAMBULE  (created by MIRVANTE) ////// %%");
    EXPECT_EQ(pre[1], "\\usepackage[french,english]{babel} % adaptation de LaTeX \xE0 la langue fran\xE7"
                      "aise");
    EXPECT_EQ(pre[22], "\\chead{\\tiny{\\textcolor{gris50}{Structural report for cu\\_complex\\_1}}}");
    EXPECT_EQ(pre[23].substr(0, 47), "\\fancyhead[R]{\\tiny{\\textcolor{gris50}{[A.B. / ");
    // The prefix is 47 characters and holds the initials in capitals, "berg" giving B. Ten
    // characters follow that are checked by length only, then four that close the bracket and the
    // three open braces.
    EXPECT_EQ(pre[23].size(), 47u + 10u + 4u);
    // line 45 of the full list is the 43rd written (lines 13 and 14 are off)
    EXPECT_EQ(pre[42], "\\definecolor{violet_titre}{rgb}{0.800,   0.812,   0.886}      % RGB(204,207,226)  #cccfe2");
    // The fractions are the RGB values over 255, for example 204/255 = 0.800 and 226/255 = 0.886.
    EXPECT_EQ(pre[44], "\\definecolor{title_back} {rgb}{0.800,   0.812,   0.886} % rgb(204,207,226)  #cccfe2");
    EXPECT_EQ(pre[49], "\\definecolor{title1_border} {rgb}{0.5,     0,       0.5} % rgb(128,0,128)  #800080");
    EXPECT_EQ(pre.back(), "%% ///////   FIN DU PREAMBULE  ////// %%");
}

// The guide's page style, centre header and sans serif lines go to the main file, not to the
// preamble. The font and centring switches each add two preamble lines, so the default 92 becomes
// 96.
TEST_F(ReportLatex, GuideHeadAndSwitchedLines) {
    GLOBAL_VARIABLES::latex_cmb = true;
    GLOBAL_VARIABLES::latex_title1_text_center = true;
    GLOBAL_VARIABLES::latex_sans_serif = true;
    GLOBAL_VARIABLES::USER.first_name = " ";
    GLOBAL_VARIABLES::USER.name = "";
    LATEX_PREAMBULE("REPORT");  // not "report": the guide
    const auto head = lines_of(latex());
    EXPECT_EQ(head[1], "%" + std::string(17, ' ') + "M~I~R~V~A~N~T~E~~~user's guide (LATEX file) created by MIRVANTE" +
                           std::string(18, ' ') + "%");
    EXPECT_EQ(head[18], "\\pagestyle{fancy}");
    EXPECT_TRUE(base::starts_with(head[19], "\\chead{\\tiny{\\textcolor{gris50}{MIRVANTE - \\textit{")) << head[19];
    EXPECT_TRUE(head[19].ends_with("}}}}"));
    EXPECT_EQ(head[20], "\\renewcommand*\\familydefault{\\sfdefault} %% Only if the base font of the document is to be sans serif");
    EXPECT_EQ(head[21], "\\normalfont");
    EXPECT_EQ(head.back(), "");
    EXPECT_EQ(head.size(), 23u);

    const auto pre = lines_of(preamble());
    ASSERT_EQ(pre.size(), 96u);  // 97, less the report's centre header
    EXPECT_EQ(pre[12], "\\usepackage[T1]{fontenc}  %");
    EXPECT_EQ(pre[13], "\\usepackage{cmbright}     %  utilisation de la police Computer Modern Bright");
    // This line is at index 23 in the default report. Two font lines come before it here and the
    // centre header is gone, so 23 + 2 - 1 = 24. Blank names leave the initials without letters.
    EXPECT_EQ(pre[24].substr(0, 43), "\\fancyhead[R]{\\tiny{\\textcolor{gris50}{[ . ");
    EXPECT_EQ(pre[87], "\\centering{");
    EXPECT_EQ(pre[89], "}");
}

// One fewer than the report's 93, as the guide has no centre header in the preamble.
TEST_F(ReportLatex, GuideWithDefaultsHas92PreambleLines) {
    LATEX_PREAMBULE("notice");
    EXPECT_EQ(lines_of(preamble()).size(), 92u);
}

TEST_F(ReportLatex, ReportTitleIsEscapedAndCutBetweenEscapes) {
    GLOBAL_VARIABLES::CIF_BLOCK_NAME = base::pad("a#1&b_" + std::string(30, 'x'), 32);
    LATEX_PREAMBULE("report");
    const auto pre = lines_of(preamble());
    // The limit of 32 counts the escaped text: "a\#1\&b\_" takes 9 characters, which leaves room
    // for 23 of the x.
    EXPECT_EQ(pre[22], "\\chead{\\tiny{\\textcolor{gris50}{Structural report for a\\#1\\&b\\_" + std::string(23, 'x') + "}}}");
}

// The images lie in a folder of their own, apart from the test's working folder, so a file found
// in the latter shows that the copy was made.
class ReportLogos : public ReportLatex {
protected:
    void SetUp() override {
        // Has to run first, because it clears the installation folder that is set below.
        ReportLatex::SetUp();
        std::filesystem::create_directories(install_.path() + "/img");
        MIRVANTE_MODULE::MIRVANTE.folder = install_.path();
        // All five slots get names of files that do not exist, so a test shows only the logos it
        // writes itself.
        for (int i = 1; i <= 5; ++i) GLOBAL_VARIABLES::LOGO(i) = "missing" + std::to_string(i) + ".png";
        GLOBAL_VARIABLES::LOGO(1) = "a.png";
        GLOBAL_VARIABLES::LOGO(3) = "vide.png";
    }
    std::vector<std::string> figure() {
        LATEX_PREAMBULE("report");
        const auto head = lines_of(latex());
        // The head without logos is 19 lines long, so what remains is the figure block, or
        // nothing.
        return std::vector<std::string>(head.begin() + 19, head.end());
    }
    test_support::TempFolder install_;
};

// Slot 2 is missing between the two images and leaves no gap. The name "vide" marks a spacer,
// which gets a fixed width as well as the height.
TEST_F(ReportLogos, FoundLogosAreCopiedAndShownInListOrder) {
    write_file(install_.path() + "/img/a.png", "A");
    write_file(install_.path() + "/img/vide.png", "V");
    EXPECT_EQ(figure(),
              (std::vector<std::string>{"", "\\begin{figure}[h]",
                                        " \\includegraphics[height=25.pt]{a.png}  \\includegraphics[height=25.pt,width=250.pt]{vide.png}",
                                        "\\end{figure}", ""}));
    EXPECT_EQ(read_file("a.png"), "A");
    EXPECT_EQ(read_file("vide.png"), "V");
}

// "Empty" is a spacer name too, whatever its case. Slot 3 still names vide.png, which is not
// written here and so is skipped.
TEST_F(ReportLogos, OneLogoAndSpacerNamesOfAnyCase) {
    write_file(install_.path() + "/img/a.png", "A");
    GLOBAL_VARIABLES::LOGO(4) = "Empty.JPG";
    write_file(install_.path() + "/img/Empty.JPG", "E");
    EXPECT_EQ(figure()[2], " \\includegraphics[height=25.pt]{a.png}  \\includegraphics[height=25.pt,width=250.pt]{Empty.JPG}");
}

TEST_F(ReportLogos, BlankSlotsFoldersAndMissingFilesAreSkipped) {
    GLOBAL_VARIABLES::LOGO(1) = "";
    GLOBAL_VARIABLES::LOGO(2) = "logo_dir";
    std::filesystem::create_directories(install_.path() + "/img/logo_dir");
    // With no usable logo the whole figure environment is left out, not written empty.
    EXPECT_EQ(figure(), std::vector<std::string>{});
    EXPECT_FALSE(std::filesystem::exists("logo_dir"));
}

TEST_F(ReportLogos, NoInstallationFolderNoFigure) {
    write_file(install_.path() + "/img/a.png", "A");
    MIRVANTE_MODULE::MIRVANTE.folder.clear();
    EXPECT_EQ(figure(), std::vector<std::string>{});
    EXPECT_FALSE(std::filesystem::exists("a.png"));
}

TEST_F(ReportLatex, Tails) {
    MIRVANTE_MODULE::MIRVANTE.web = "https://example.org/mirvante";
    MIRVANTE_MODULE::MIRVANTE.version = "26.06";
    MIRVANTE_MODULE::MIRVANTE.email = "help@example.org";
    LATEX_END("report");
    // Any kind but "report" takes the guide's form, which goes to the preamble unit and has no
    // \end{document}. That is why the two tails are read from different files.
    LATEX_END("notice");
    EXPECT_EQ(lines_of(latex()),
              (std::vector<std::string>{
                  "",
                  "\\footnote{\\noindent \\textcolor{gris50}{This structural report has been created through "
                  "\\href{https://example.org/mirvante}{MIRVANTE} (26.06).",
                  "Please report any bugs and problems to: \\\\ \\href{mailto:help@example.org?subject=MIRVANTE "
                  "manual}{help@example.org}.\\\\}",
                  "", "\\noindent \\textcolor{vert_trees}{Save trees and paper! Please do not print this document.}}", "",
                  "\\end{document}"}));
    const auto guide = lines_of(preamble());
    ASSERT_EQ(guide.size(), 5u);
    EXPECT_EQ(guide[1], "\\footnote{\\noindent \\textcolor{gris50}{This user's guide has been created by "
                        "\\href{https://example.org/mirvante}{\\cc~} (26.06).");
    EXPECT_EQ(guide[4], "\\noindent \\textcolor{vert_trees}{Save trees and paper! Please do not print this document.}}");
}

}  // namespace
