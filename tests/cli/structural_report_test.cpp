// Whole-program runs of the structural report from a refinement program's archive CIF.
#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "base/Stop.h"
#include "tests/base/fake_program.h"
#include "tests/base/output_lines.h"
#include "tests/cli/cli_run.h"
#include "tests/support/pdf_check.h"
#include "tests/support/reader_missing.h"

namespace {

using test_support::lines_of;
using test_support::RunResult;
using Folder = test_support::RunFolderWithEmptySettings;

// Read once, while this file's globals are set up and before any test runs. It is const, so a test
// that needs a different archive edits its own copy and no change leaks into the next test.
const std::string kDemo = test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/report/demo.cif");

// The whole line must be equal, leading blanks included, so a check made with this helper also
// pins the column where the text starts.
bool has_line(const std::string& text, const std::string& line) {
    for (const std::string& l : lines_of(text))
        if (l == line) return true;
    return false;
}
// Only blanks at the two ends are ignored; tabs and inner spacing still count. A line of nothing
// but blanks matches no text, not even an empty one.
bool has_trimmed_line(const std::string& text, const std::string& line) {
    for (const std::string& l : lines_of(text)) {
        // On a blank line both searches give npos, so testing the first is enough. The test must
        // come before substr, which throws when its start lies beyond the end of the string.
        const auto a = l.find_first_not_of(' ');
        const auto b = l.find_last_not_of(' ');
        if (a != std::string::npos && l.substr(a, b - a + 1) == line) return true;
    }
    return false;
}

bool on_path(const std::string& program) { return !test_support::program_on_path(program).empty(); }

// Fills with blanks up to the width but never cuts: the max keeps a longer text whole, where a
// bare resize would shorten it.
std::string pad(std::string text, std::size_t width) {
    text.resize(std::max(text.size(), width), ' ');
    return text;
}

TEST(StructuralReport, LongTextFromTheCommandLine) {
    Folder dir;
    dir.write("demo.cif", kDemo);
    const RunResult r = dir.run({"REPORT_TXT", "demo.cif"}, "");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(has_line(r.out, "   CIF archive: demo.cif") || has_trimmed_line(r.out, "CIF archive: demo.cif"));
    EXPECT_TRUE(has_trimmed_line(r.out, ">>> demo_structural_report.txt file has been created."));
    const std::string t = dir.text("demo_structural_report.txt");
    // These are whole-line matches, so widths and alignment are part of the check, while the order
    // of the lines is not. Values that are not given print as "?", as in the O1 row. The byte C5
    // is the angstrom sign in ISO-8859-1; in UTF-8 that sign would take two bytes and the line
    // would not match.
    for (const char* line : {
             "!---------------------------------------------------------------------------------------------------",
             "!   d:\\>MIRVANTE report_TXT demo.cif",
             "  Table 1: Crystal data and structure refinement features for demo.",
             "          Empirical formula                      C12 H10 O2",
             "          (sinTheta/lambda)max (\xC5-1)             0.650",
             "          Reflections collected / unique         12345 / 2345 [R(int) = 0.0321; Rsigma = 0.0250]",
             "          Final R indices [I>2sigma(I)]          R1  = 0.0345, wR2  = 0.0891",
             "          C1        0.1234(2)   0.5678(3)   0.9012(1)       1           0.0234(4)   Uani",
             "          O1        0.5         0           0.25             ?         ?         ?",
             "          C1   - C2       = 1.523(3)",
             "          C1   - C2_#1    = 1.523(3)",
             "          C2_#1    - C1       - O1       =  120.5(2)",
         })
        EXPECT_TRUE(has_line(t, line)) << line;
    // The archive has no anisotropic loop; each geometry table with a coded atom has its footnote.
    EXPECT_EQ(t.find("Table 3"), std::string::npos);
    const std::string foot = "     Symmetry transformations used to generate equivalent atoms:";
    // Worked from the bond's symmetry code 2_655: the 2 picks the operator -x, y+1/2, -z+1/2, and
    // each digit of 655 less 5 gives the cell shift 1, 0, 0. Adding the shift to the operator
    // turns -x into -x+1. and leaves y and z as they were.
    const std::string op = "           #1   -x, y+1/2, -z+1/2        + T = [ 1,  0,  0] :     (-x+1., +y+1/2, -z+1/2)";
    std::size_t footnotes = 0, ops = 0;
    // Each comparison adds 0 or 1, so these are counts of equal lines. Numbering starts again in
    // each table, which is why the same "#1" line is expected twice, once for the bonds and once
    // for the angles.
    for (const std::string& l : lines_of(t)) {
        footnotes += l == foot;
        ops += l == op;
    }
    EXPECT_EQ(footnotes, 2u);
    EXPECT_EQ(ops, 2u);
    // The text action writes the text alone; the page belongs to REPORT.
    EXPECT_FALSE(dir.has("demo_structural_report.html"));
}

TEST(StructuralReport, HtmlPage) {
    Folder dir;
    dir.write("demo.cif", kDemo);
    const RunResult r = dir.run({"REPORT", "demo.cif"}, "");
    EXPECT_EQ(r.status, 0);
    // With no browser in the settings the run only says so: the status stays 0 and the page is
    // still written.
    EXPECT_TRUE(has_trimmed_line(r.out, "Browser is not (or not correctly) defined in the mirvante.ini setting file !!"));
    const std::string h = dir.text("demo_structural_report.html");
    EXPECT_TRUE(has_line(h, "<!-- Structural report (HTML file) created by MIRVANTE"));
    EXPECT_TRUE(has_line(h, "      Starting CIF file : demo.cif"));
    EXPECT_TRUE(has_line(h, "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=ISO-8859-1\">"));
    EXPECT_TRUE(has_line(h, "<p class='title_main'>Crystal structure report for <font face='courier'><b>demo</b></font></p><br>"));
    std::vector<std::string> anchors;
    // The prefix looked for is 14 characters long, so the anchor name starts at index 14 and runs
    // to the next quote. For href="#ADP" that quote is at 17, which gives the 3 characters ADP.
    // Calling rfind with position 0 accepts the prefix only at the start of a line.
    for (const std::string& l : lines_of(h))
        if (l.rfind("<li><a href=\"#", 0) == 0) anchors.push_back(l.substr(14, l.find('"', 14) - 14));
    // Both the set and the order of the contents list are fixed here. ADP is listed even though
    // this archive has no anisotropic loop.
    const std::vector<std::string> expected = {"XrayStudy",   "StructuralData", "AtomicCoordinates",     "ADP",
                                               "BondLengths", "Angles",         "StructureVisualization"};
    EXPECT_EQ(anchors, expected);
    // The row itself is 36 characters; the other 34 blanks up to column 70 stand inside the span,
    // so they belong to the expected line. The two bond rows carry different classes.
    EXPECT_TRUE(has_line(h, "<span class=\"ligne_2\">" + pad("          C1   - C2       = 1.523(3)", 70) + "</span>"));
    EXPECT_TRUE(has_line(h, "<span class=\"ligne_1\">" + pad("          C1   - C2_#1    = 1.523(3)", 70) + "</span>"));
    const auto lines = lines_of(h);
    // Has to be an ASSERT: with fewer than two lines, the unsigned size() - 2 below would wrap
    // round and index far outside the vector.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], "</BODY>");
    EXPECT_EQ(lines.back(), "</HTML>");
}

// The page as a browser builds it: the title in bold, and a block name with markup shown as text.
TEST(StructuralReport, HtmlPageInHeadlessBrowser) {
    const std::string browser = on_path("chromium-headless-shell") ? "chromium-headless-shell"
                                : on_path("chromium")                ? "chromium"
                                                                     : "";
    if (browser.empty()) MIRVANTE_READER_MISSING("chromium") << "no headless Chromium here: the page is not loaded";
    Folder dir;
    std::string odd = kDemo;
    // The 9 is the length of "data_demo". Only the block name changes, to a<b>&c, which holds the
    // characters that HTML would take for markup if they were not escaped.
    odd.replace(odd.find("data_demo"), 9, "data_a<b>&c");
    dir.write("demo.cif", kDemo);
    dir.write("odd.cif", odd);
    dir.run({"REPORT", "demo.cif"}, "");
    dir.run({"REPORT", "odd.cif"}, "");
    // Gives the document as the browser holds it after parsing, not the bytes of the page. Every
    // call overwrites the same dom.txt, so the result is read back before the next one. The quotes
    // keep the shell from splitting the paths.
    auto dom = [&](const std::string& page) {
        const std::string out = dir.file("dom.txt");
        const std::string cmd = browser + " --headless --no-sandbox --dump-dom 'file://" + dir.file(page) + "' >'" + out +
                                "' 2>/dev/null </dev/null";
        EXPECT_EQ(std::system(cmd.c_str()), 0);
        return test_support::read_file(out);
    };
    const std::string d = dom("demo_structural_report.html");
    EXPECT_NE(d.find("<b>demo</b>"), std::string::npos);
    // An escaped "<p" in the dump would mean that the report's own markup had been shown as text.
    EXPECT_EQ(d.find("&lt;p"), std::string::npos);
    const std::string o = dom("odd_structural_report.html");
    // The dump escapes text again, so this form proves that the browser holds the literal text
    // a<b>&c. Had the name gone into the page raw, its <b> would have become an element.
    EXPECT_NE(o.find("<b>a&lt;b&gt;&amp;c</b>"), std::string::npos);
}

TEST(StructuralReport, LatexDocumentWithoutEngine) {
    Folder dir;
    dir.write("demo.cif", kDemo);
    const RunResult r = dir.run({"REPORT_LATEX", "demo.cif"}, "");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(has_trimmed_line(r.out, "No LATEX to PDF convertor defined in the mirvante.ini setting file !!"));
    ASSERT_TRUE(dir.has("preambule.tex"));
    const std::string l = dir.text("demo_structural_report.tex");
    EXPECT_TRUE(has_line(l, "\\titre{Crystal structure report for}{demo}"));
    // Both marks are asserted before the substr, which needs a valid start. The search is then
    // held to the first alltt block, so the same words elsewhere in the document do not count.
    const auto begin = l.find("\\begin{alltt}"), end = l.find("\\end{alltt}");
    ASSERT_NE(begin, std::string::npos);
    ASSERT_NE(end, std::string::npos);
    EXPECT_NE(l.substr(begin, end - begin).find("Empirical formula"), std::string::npos);
}

// With an engine configured, the PDF is shown with xdg-open when PATH has it; without it the
// PDF is named instead and nothing is started.
TEST(StructuralReport, LatexDocumentShownOrNamed) {
    test_support::TempFolder tools;
    const std::string log = tools.file("log");
    const std::string engine = tools.file("engine");
    test_support::write_program(engine, "echo \"engine $1\" >> '" + log + "'\n: > \"${1%.tex}.pdf\"\n");
    // The order matters: the tools folder outlives both rounds, and an xdg-open written there
    // would stay. The round without a viewer therefore has to come first.
    for (const bool viewer : {false, true}) {
        if (viewer) test_support::write_program(tools.file("xdg-open"), "echo \"viewer $1\" >> '" + log + "'\n");
        // A new run folder each round, so the PDF left by the first cannot satisfy the second.
        Folder dir;
        dir.write("mirvante.ini", "[EXTERNAL APPLICATIONS]\npdflatex = " + engine + "\n\n");
        dir.write("demo.cif", kDemo);
        // The fake programs append, so the log has to be emptied before each run.
        test_support::write_file(log, "");
        // PATH names the tools folder, so an xdg-open installed on the machine does not decide the
        // outcome.
        const RunResult r = dir.run({"REPORT_LATEX", "demo.cif"}, "", {{"PATH", tools.path()}});
        EXPECT_EQ(r.status, 0);
        EXPECT_TRUE(has_trimmed_line(r.out, "LATEX pdf : demo_structural_report.pdf")) << r.out;
        EXPECT_EQ(has_trimmed_line(r.out, "!! No program to show PDF files was found: demo_structural_report.pdf is "
                                          "in the current folder !!"),
                  !viewer)
            << r.out;
        // Comparing the entire log fixes the number and the order of the calls: the engine twice
        // on the same document, then the viewer once, if there is one.
        const std::string runs = "engine demo_structural_report.tex\nengine demo_structural_report.tex\n";
        EXPECT_EQ(test_support::read_file(log), viewer ? runs + "viewer demo_structural_report.pdf\n" : runs);
    }
}

// The document compiles to a whole report titled with its block name, also with LaTeX's
// special characters in the block name, the radiation type and the user's team.
TEST(StructuralReport, LatexDocumentCompiles) {
    if (!on_path("pdflatex")) MIRVANTE_READER_MISSING("texlive-latex-base") << "no pdflatex here: the document is not compiled";
    Folder dir;
    for (const std::string name : {"demo", "v"}) {
        std::string text = kDemo;
        std::string block = "demo";
        if (name == "v") {
            block = "demo_1#x&%";
            // The new name brings in the LaTeX specials _, #, & and %. The title must still show
            // them as typed, since the same string is what the compiled PDF is checked for.
            text.replace(text.find("data_demo"), 9, "data_" + block);
            text.replace(text.find("MoK\\a"), 5, "'AgK\\a'");
            // Written in the second round only, so "demo" compiles with the empty settings and "v"
            // with a team name holding &, % and braces.
            dir.write("mirvante.ini", "[USER]\nUSER_team = R&D {50%}\n");
        }
        dir.write(name + ".cif", text);
        dir.run({"REPORT_LATEX", name + ".cif"}, "");
        const std::string stem = name + "_structural_report";
        // The cd makes the PDF land beside the document, where the check below looks. With
        // nonstopmode an error does not wait for an answer, and halt-on-error makes it a non-zero
        // status, which the shell passes on.
        const std::string cmd = "cd '" + dir.path().string() + "' && pdflatex -interaction=nonstopmode -halt-on-error '" +
                                stem + ".tex' </dev/null >/dev/null 2>&1";
        EXPECT_EQ(std::system(cmd.c_str()), 0) << name;
        // Seven pages: the title page, the study's text and its tables.
        pdf_check::expect_compiled(dir.path().string(), stem, 6, "Crystal structure report for " + block);
    }
}

// REPORT TXT at the prompt: the page and the long text with its tables; a summary asked by
// the settings goes to its own file.
TEST(StructuralReport, KeywordRoadWithSummarySetting) {
    test_support::RunFolder dir;
    dir.write("mirvante.ini", "[COMMAND LINE ARGUMENTS]\ncreate_report_SUMM = 1\n");
    dir.write("demo.cif", kDemo);
    // With no arguments the command comes from the session's input, and here it is two words,
    // REPORT TXT, not the single action REPORT_TXT. Unlike that action, it writes the page as well
    // as the text.
    const RunResult r = dir.run({}, "REPORT TXT demo.cif\n");
    EXPECT_EQ(r.status, 0);
    ASSERT_TRUE(dir.has("demo_structural_report.html"));
    const std::string t = dir.text("demo_structural_report.txt");
    const std::string s = dir.text("demo_structural_report_SUMM.txt");
    EXPECT_NE(t.find("! Tables created by MIRVANTE"), std::string::npos);
    EXPECT_NE(t.find("  Table 1: Crystal data"), std::string::npos);
    // The keyword road turns every table on with the long text.
    EXPECT_NE(t.find("  Table 2: "), std::string::npos);
    // Table 3 is passed over on purpose: this archive has no anisotropic loop to fill it.
    EXPECT_NE(t.find("  Table 4: "), std::string::npos);
    EXPECT_NE(t.find("  Table 5: "), std::string::npos);
    // The summary must not repeat the long text's tables or their heading, which shows that the
    // two outputs are kept apart.
    EXPECT_EQ(s.find("Table 1"), std::string::npos);
    EXPECT_EQ(s.find("Tables created by MIRVANTE"), std::string::npos);
}

TEST(StructuralReport, MissingAndEmptyArchives) {
    Folder dir;
    RunResult r = dir.run({"REPORT_TXT", "nosuch.cif"}, "");
    EXPECT_EQ(r.status, base::FAILED_RUN_STATUS);
    EXPECT_TRUE(has_trimmed_line(r.out, ">>> nosuch.cif does not exist !"));
    EXPECT_FALSE(dir.has("nosuch_structural_report.txt"));
    // An empty file, or one that is no CIF, gives no report of an empty model, by either road.
    std::string binary(800, '\0');
    for (std::size_t i = 0; i < binary.size(); ++i) binary[i] = static_cast<char>((i * 29 + 5) % 256);
    for (const auto& [name, content] : {std::pair<std::string, std::string>{"empty", ""}, {"binary", binary}}) {
        dir.write(name + ".cif", content);
        for (const bool keyword : {false, true}) {
            // The keyword road gets one more line, "xx", after the refused command, so the session
            // has input left to go on with.
            r = keyword ? dir.run({}, "REPORT " + name + ".cif\nxx\n") : dir.run({"REPORT_TXT", name + ".cif"}, "");
            // The keyword refuses and the session goes on; the one-shot action fails.
            EXPECT_EQ(r.status, keyword ? 0 : base::FAILED_RUN_STATUS);
            const std::string said = name == "empty" ? "!! empty.cif holds no CIF data block: no report written !!"
                                                     : "!! binary.cif is not a CIF file: it is not text (a NUL byte in line 2) !!";
            EXPECT_TRUE(has_trimmed_line(r.out, said)) << r.out;
            EXPECT_FALSE(test_support::holds(r.out, "has been created")) << r.out;
            // Both names are checked because the roads differ: REPORT_TXT would leave the text and
            // REPORT the page.
            EXPECT_FALSE(dir.has(name + "_structural_report.txt") || dir.has(name + "_structural_report.html")) << name;
        }
    }
}

// An archive that is not a CIF is named as the user gave it, and no report is made of it.
TEST(StructuralReport, BinaryArchiveGivesNoReport) {
    Folder dir;
    dir.write("scan.cif", std::string("\x7f" "ELF\x02\x01\0\0_cell_length_a\n", 23));
    const RunResult r = dir.run({"REPORT_TXT", "scan.cif"}, "");
    EXPECT_EQ(r.status, base::FAILED_RUN_STATUS);
    EXPECT_TRUE(has_trimmed_line(r.out, "!! scan.cif is not a CIF file: it is not text (a NUL byte in line 1) !!")) << r.out;
    EXPECT_EQ(r.out.find("archive.CIF"), std::string::npos) << r.out;
    EXPECT_FALSE(dir.has("scan_structural_report.txt"));
}

// The demo archive with one text put in place of another (the text must stand in it).
std::string demo_with(std::vector<std::pair<std::string, std::string>> changes) {
    std::string text = kDemo;
    // Changes apply in turn, each to the first match in the text as the earlier ones left it, so a
    // later pair can also hit text just put in.
    for (const auto& [from, to] : changes) {
        const std::size_t at = text.find(from);
        // Throwing makes the test fail at once; carrying on would run it on an archive without the
        // intended change.
        if (at == std::string::npos) throw std::runtime_error("not in the demo archive: " + from);
        text.replace(at, from.size(), to);
    }
    return text;
}

// Must match the demo archive character for character, line breaks and leading blanks included, or
// demo_with throws. The loop gives no ids, so here a code's number counts the operators from 1.
const std::string kDemoOperators =
    "loop_\n _space_group_symop_operation_xyz\n 'x, y, z'\n '-x, y+1/2, -z+1/2'\n '-x, -y, -z'\n"
    " 'x, -y-1/2, z-1/2'\n";

// A symmetry code names an operator by its id: the footnote gives the operator of that id,
// wherever it stands in the loop (ids 7 and -3 of four; ids 2 and 1 in that order), and "?"
// for an id no operator has.
TEST(StructuralReport, FootnotesNameTheOperatorOfTheCodesId) {
    Folder dir;
    // Here 7_655 must find id 7 although there are only four operators, and -3_565 has a negative
    // id and the shift 0, 1, 0, hence -y+1. in its footnote. No operator has id 5, so the angle's
    // 5_655 prints "?" for the operator but still gives its shift 1, 0, 0.
    dir.write("ids.cif", demo_with({{kDemoOperators, "loop_\n _space_group_symop_id\n _space_group_symop_operation_xyz\n"
                                                     " 1 'x, y, z'\n 7 '-x, y+1/2, -z+1/2'\n -3 '-x, -y, -z'\n"
                                                     " 4 'x, -y-1/2, z-1/2'\n"},
                                    {" C1 C2 1.523(3) 2_655 ?", " C1 C2 1.523(3) 7_655 ?\n C1 C1 2.10(3) -3_565 ?"},
                                    {" C2 C1 O1 120.5(2) 2_655 . ?", " C2 C1 O1 120.5(2) 5_655 . ?"}}));
    // Id 2 stands first in this loop, so 2_555 must give -x,-y,-z; counting positions would give
    // x,y,z. The digits 555 mean no shift. The angle loses its code, which leaves the bond as the
    // one entry here with a coded atom.
    dir.write("swap.cif", demo_with({{kDemoOperators, "loop_\n _symmetry_equiv_pos_site_id\n"
                                                      " _symmetry_equiv_pos_as_xyz\n 2 '-x,-y,-z'\n 1 'x,y,z'\n"},
                                     {"'P 21/c'", "'P -1'"},
                                     {" C1 C2 1.523(3) 2_655 ?", " C1 C1 2.10(3) 2_555 ?"},
                                     {" C2 C1 O1 120.5(2) 2_655 . ?", " C2 C1 O1 120.5(2) . . ?"}}));
    const struct {
        std::string archive;
        std::vector<std::string> lines;
    } cases[] = {
        {"ids",
         {"          C1   - C2_#1    = 1.523(3)", "          C1   - C1_#2    = 2.10(3)",
          "           #1   -x, y+1/2, -z+1/2        + T = [ 1,  0,  0] :     (-x+1., +y+1/2, -z+1/2)",
          "           #2   -x, -y, -z               + T = [ 0,  1,  0] :     (-x, -y+1., -z)",
          "          C2_#1    - C1       - O1       =  120.5(2)",
          "           #1   ?                        + T = [ 1,  0,  0] :     (?)"}},
        {"swap",
         {"          C1   - C1_#1    = 2.10(3)",
          "           #1   -x,-y,-z                 + T = [ 0,  0,  0] :     (-x, -y, -z)"}},
    };
    for (const auto& c : cases) {
        const RunResult r = dir.run({"REPORT_TXT", c.archive + ".cif"}, "");
        EXPECT_EQ(r.status, 0);
        const std::string t = dir.text(c.archive + "_structural_report.txt");
        // Order matters because numbering restarts in each table: in "ids" the first #1 belongs to
        // the bonds and the second, with "?", to the angles. Checked without order, a footnote
        // under the wrong table would pass.
        EXPECT_TRUE(test_support::in_order(t, c.lines)) << c.archive << "\n" << t;
        // This is the line that "swap" would print if the code were taken as a position in the
        // loop.
        EXPECT_FALSE(has_line(t, "           #1   x,y,z                    + T = [ 0,  0,  0] :     (x, y, z)")) << t;
    }
}

}  // namespace
