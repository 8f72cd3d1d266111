// The report driver: file names, file heads and the identification block.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "report_run.h"

namespace {

using namespace STRUCTURAL_REPORT_MODULE;
using test_support::lines_of;
using test_support::read_file;

class ReportDriver : public test_support::ReportRunTest {};

bool has_line(const std::string& text, const std::string& line) {
    for (const std::string& l : lines_of(text))
        if (l == line) return true;
    return false;
}

TEST(ReportStem, FolderKeptCutAtTheFilesLastDot) {
    const struct {
        const char *archive, *stem;
    } cases[] = {
        {"archive.cif", "archive"}, {"my.data.cif", "my.data"}, {"archive", ""},
        {"dir.v2/archive", "dir.v2/"}, {"dir.v2/x.cif", "dir.v2/x"}, {"  a.cif  ", "a"},
    };
    for (const auto& c : cases) EXPECT_EQ(report_stem(c.archive), c.stem) << c.archive;
}

TEST_F(ReportDriver, TextHeadAndIdentification) {
    using namespace GLOBAL_VARIABLES;
    USER.name = "Martin";
    USER.first_name = "claire";
    report("# Proposer : Dupont\n# Date of experiment : 2026-01-02 #\n" + demo(), false, true, false);
    const std::string t = read_file("demo_structural_report.txt");
    const auto lines = lines_of(t);
    ASSERT_GT(lines.size(), 12u);
    EXPECT_EQ(lines[0], "!" + std::string(99, '-'));
    EXPECT_EQ(lines[2], "!   d:\\>MIRVANTE report_TXT demo.cif");
    EXPECT_TRUE(has_line(t, "! Experimeter name : claire Martin"));
    // An unframed proposer keeps its last letter; a framed date loses its "#".
    EXPECT_TRUE(has_line(t, "! Proposer name    : Dupont"));
    EXPECT_TRUE(has_line(t, "! Experiment date  : 2026-01-02"));
    EXPECT_TRUE(has_line(t, "! Sample ID        : demo"));
    EXPECT_NE(t.find("! Date: "), std::string::npos);
}

TEST_F(ReportDriver, HtmlHeadWithoutUserAndWithHeaderOff) {
    report(demo(), true, false, false);
    std::string h = read_file("demo_structural_report.html");
    EXPECT_TRUE(has_line(h, "<!-- Structural report (HTML file) created by MIRVANTE"));
    EXPECT_TRUE(has_line(h, "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=ISO-8859-1\">"));
    EXPECT_NE(h.find(" <p class=\"header\"> Date: "), std::string::npos);
    EXPECT_EQ(h.find("created by ?"), std::string::npos);
    GLOBAL_VARIABLES::Report_header = false;
    report(demo(), true, false, false);
    h = read_file("demo_structural_report.html");
    EXPECT_EQ(h.find("Working directory"), std::string::npos);
    EXPECT_NE(h.find("150%'>\n<hr>\n<a name=\"Home\">"), std::string::npos);
}

// Outside text cannot become markup in the page, nor end its head comment.
TEST_F(ReportDriver, OutsideTextEscaped) {
    GLOBAL_VARIABLES::USER.name = "O<b>";
    GLOBAL_VARIABLES::USER.first_name = "Ann";
    GLOBAL_VARIABLES::USER.team = "R&D {50%}";
    report(demo(), true, false, true, "x--y.cif");
    const std::string h = read_file("x--y_structural_report.html");
    EXPECT_NE(h.find("Starting CIF file : x- -y.cif"), std::string::npos);
    EXPECT_NE(h.find("O&lt;b&gt;"), std::string::npos);
    EXPECT_NE(h.find("<TITLE>Structural report [R&amp;D {50%}]</TITLE>"), std::string::npos);
    const std::string l = read_file("x--y_structural_report.tex");
    EXPECT_NE(l.find("[R\\&D \\{50\\%\\}]"), std::string::npos);
}

// Each text kind gets its own file: the long text keeps its head and tables.
TEST_F(ReportDriver, SummaryBesideLongText) {
    GLOBAL_VARIABLES::REPORT_KIND_SUMM = true;
    report(demo(), false, true, false);
    const std::string t = read_file("demo_structural_report.txt");
    const std::string s = read_file("demo_structural_report_SUMM.txt");
    EXPECT_NE(t.find("Table 1: Crystal data"), std::string::npos);
    EXPECT_EQ(s.find("Table 1"), std::string::npos);
    EXPECT_EQ(s.find("Tables created by MIRVANTE"), std::string::npos);
    EXPECT_TRUE(has_line(s, "! Sample ID        : demo"));
    const std::string c = console();
    EXPECT_NE(c.find(">>> demo_structural_report.txt file has been created."), std::string::npos);
    EXPECT_NE(c.find(">>> demo_structural_report_SUMM.txt file has been created (summary file)."), std::string::npos);
}

// A report file that cannot be created (a folder of its name) leaves every file of the report
// unwritten, and the report is said not written. A report let go after its head (refused on
// the way) leaves no file either: the LaTeX preamble is closed with its report, not before.
TEST_F(ReportDriver, AReportNotWrittenWholeLeavesNoneOfItsFiles) {
    using namespace GLOBAL_VARIABLES;
    const auto left = [] {
        std::vector<std::string> names;
        for (const char* name : {"preambule.tex", "demo_structural_report.tex", "demo_structural_report.txt",
                                 "demo_structural_report_SUMM.txt"})
            if (std::filesystem::is_regular_file(name)) names.emplace_back(name);
        return names;
    };
    std::filesystem::create_directory("demo_structural_report_SUMM.txt");
    test_support::write_file("demo.cif", demo());
    ARCHIVE_CIF = "demo.cif";
    REPORT_KIND_TXT = REPORT_KIND_SUMM = REPORT_KIND_LATEX = true;
    EXPECT_FALSE(CREATE_STRUCTURAL_REPORT());
    EXPECT_TRUE(test_support::holds(console(), "demo_structural_report_SUMM.txt cannot be created (Is a directory)"));
    EXPECT_EQ(left(), std::vector<std::string>{});
    std::filesystem::remove("demo_structural_report_SUMM.txt");

    REPORT_KIND_SUMM = false;
    read(demo(), "demo.cif");
    ASSERT_TRUE(CREATE_REPORT_HEADER());
    close_report_files();
    release_archive();
    EXPECT_EQ(left(), std::vector<std::string>{});
    EXPECT_FALSE(test_support::holds(console(), "has been created"));
}

}  // namespace
