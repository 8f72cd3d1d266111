// A CIF loop is read by one rule on every road: comments, blank lines and tabs among a loop's
// names, whatever their category, rows that begin on a line of names, blank and comment lines
// among the rows, a row that a free reflection reading cannot take, and labels longer than the
// label width, each against the unchanged file's session and against the independent readers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "base/Stop.h"
#include "cli_run.h"
#include "deposition_road.h"
#include "session_compare.h"
#include "tests/base/output_lines.h"
#include "tests/support/cif_reader.h"
#include "tests/support/model_reader.h"

namespace {

using test_support::holds;
using test_support::lines_of;
using Folder = test_support::RunFolderWithEmptySettings;

const std::string kData = MIRVANTE_TEST_DATA;

// thpp's reflections (its HKLF 4 file) as the reflection loop of an import CIF, in the layout the
// program writes it, under thpp's cell and group, with the names given.
std::string thpp_import_cif(const std::string& names) {
    std::string cif =
        "data_thpp\n_diffrn_radiation_wavelength 0.71073\n_cell_length_a 6.9196(1)\n_cell_length_b 14.5749(2)\n"
        "_cell_length_c 9.7248(1)\n_cell_angle_alpha 90\n_cell_angle_beta 90.637(1)\n_cell_angle_gamma 90\n"
        "_symmetry_cell_setting monoclinic\n_symmetry_space_group_name_H-M 'P 21/n'\n" +
        names;
    std::ifstream in(kData + "/shelx/thpp.hkl");
    std::string line;
    char row[64];
    while (std::getline(in, line)) {
        int h = 0, k = 0, l = 0;
        float f2 = 0, sig = 0;
        if (std::sscanf(line.c_str(), "%4d%4d%4d%8f%8f", &h, &k, &l, &f2, &sig) != 5) break;
        if (h == 0 && k == 0 && l == 0) break;
        std::snprintf(row, sizeof row, "%4d%5d%5d%9.2f%9.2f%5d\n", h, k, l, f2, sig, 1);
        cif += row;
    }
    return cif;
}

const char* const kNames[] = {"_refln_index_h", "_refln_index_k", "_refln_index_l", "_refln_F_squared_meas",
                              "_refln_F_squared_sigma", "_refln_scale_group_code"};

// The loop's header: "loop_" and the six names one a line, with `before` standing before the line
// of name `at` (an index in kNames) and each name line opening with `indent`.
std::string header(const std::string& before = "", int at = -1, const std::string& indent = "") {
    std::string text = "loop_\n";
    for (int i = 0; i < 6; ++i) text += (i == at ? before : "") + indent + kNames[i] + "\n";
    return text;
}

// The header with the batch code written under `batch`, `before` standing before its line.
std::string header_with_batch(const std::string& batch, const std::string& before) {
    std::string text = "loop_\n";
    for (int i = 0; i < 5; ++i) text += std::string(kNames[i]) + "\n";
    return text + before + batch + "\n";
}

std::string base_trimmed(const std::string& text) {
    const std::size_t b = text.find_first_not_of(' '), e = text.find_last_not_of(' ');
    return b == std::string::npos ? std::string() : text.substr(b, e - b + 1);
}

// The text with its first `from` replaced by `to`.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// The reflections of a SHELX-format copy: h k l F2 sigma of each line.
std::vector<std::vector<double>> copy_rows(const std::string& text) {
    std::vector<std::vector<double>> rows;
    for (const std::string& l : lines_of(text)) {
        std::istringstream in(l);
        std::vector<double> v(5);
        for (double& x : v) in >> x;
        if (in) rows.push_back(v);
    }
    return rows;
}

// The rows the independent readers take from the reflection loop, h k l F2 sigma, those whose
// values are all numbers.
std::vector<std::vector<double>> reader_rows(const cif_reader::Reading& reading) {
    std::vector<std::vector<double>> rows;
    for (const std::vector<std::string>& r : cif_reader::rows(
             reading, {"_refln_index_h", "_refln_index_k", "_refln_index_l", "_refln_f_squared_meas",
                       "_refln_f_squared_sigma"})) {
        std::vector<double> v;
        for (const std::string& t : r) {
            char* end = nullptr;
            const double x = std::strtod(t.c_str(), &end);
            if (end == t.c_str() || *end != '\0') break;
            v.push_back(x);
        }
        if (v.size() == 5) rows.push_back(v);
    }
    return rows;
}

void expect_same_reflections(const std::vector<std::vector<double>>& got, const std::vector<std::vector<double>>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t r = 0; r < got.size(); ++r)
        for (std::size_t c = 0; c < 5; ++c)
            ASSERT_NEAR(got[r][c], want[r][c], 0.006) << "reflection " << r + 1 << " column " << c + 1;
}

std::string count_line(std::size_t n) {
    char text[96];
    std::snprintf(text, sizeof text, "  >> Total number of reflections                    : %10zu", n);
    return text;
}

// A comment or a blank line on either side of the sigma name, and names indented with tabs: in
// the default layout and in FREE, the session is the unchanged file's (the console of FILE and
// the copy), and the copy holds every reflection gemmi reads from the file.
TEST(CifLoopRule, CommentsBlankLinesAndTabsAmongTheReflectionNamesReadEveryRow) {
    const std::string rows_of_unchanged = thpp_import_cif(header());
    const struct {
        const char* what;
        std::string names;
    } cases[] = {
        {"a comment before the sigma name", header("# the sigma next\n", 4)},
        {"a comment after the sigma name", header("# the batch\n", 5)},
        {"a blank line before the sigma name", header("\n", 4)},
        {"a blank line after the sigma name", header("\n", 5)},
        {"names indented with tabs", header("", -1, "\t")},
        {"a comment and a blank line after the last name", header() + "# the rows\n\n"},
        // A name of another category after a comment or a blank line is one more name, and the
        // batch is read under the name of the measured reflections' category as well.
        {"a comment before the batch of another category", header_with_batch("_diffrn_refln_scale_group_code", "# batch\n")},
        {"a blank line before the batch of another category", header_with_batch("_diffrn_refln_scale_group_code", "\n")},
    };
    for (const char* layout : {"", " FREE"}) {
        SCOPED_TRACE(std::string("layout:") + layout);
        const std::vector<std::string> tail = {std::string("FILE import.cif") + layout, "WRITE_CELL"};
        const test_support::SessionOutcome unchanged = test_support::run_session({{"import.cif", rows_of_unchanged}}, {}, tail);
        ASSERT_TRUE(unchanged.files.count("import.hkl")) << unchanged.out;
        const std::size_t n = copy_rows(unchanged.files.at("import.hkl")).size();
        ASSERT_GT(n, 14000u);
        ASSERT_TRUE(holds(unchanged.out, count_line(n))) << unchanged.out;
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            const std::string cif = thpp_import_cif(c.names);
            const test_support::SessionOutcome s = test_support::run_session({{"import.cif", cif}}, {}, tail);
            EXPECT_EQ(test_support::session_differences(s, unchanged), "");
            Folder dir;
            dir.write("import.cif", cif);
            READ_WITH_INDEPENDENT_READER(reading, dir.file("import.cif"));
            ASSERT_TRUE(s.files.count("import.hkl"));
            expect_same_reflections(copy_rows(s.files.at("import.hkl")), reader_rows(reading));
        }
    }
}

// The first row on the line of the last name, and the whole header with the first row on the
// "loop_" line: read free, every row of the unchanged file's session, as gemmi reads them; the
// default layout, which reads fixed columns of whole lines, refuses both files by its message
// and reads no reflection.
TEST(CifLoopRule, TheRowsBeginWhereTheFirstValueStandsInItsLine) {
    const std::string unchanged_cif = thpp_import_cif(header());
    const std::string first_row_start = "_refln_scale_group_code\n";
    const std::size_t row_at = unchanged_cif.find(first_row_start) + first_row_start.size();
    const std::string first_row = unchanged_cif.substr(row_at, unchanged_cif.find('\n', row_at) + 1 - row_at);
    std::string on_loop_line = "loop_";
    for (const char* name : kNames) on_loop_line += std::string(" ") + name;
    const struct {
        const char* what;
        std::string cif;
    } cases[] = {
        {"the first row on the last name's line",
         replaced(unchanged_cif, first_row_start + first_row, "_refln_scale_group_code    " + first_row)},
        {"the header and the first row on the loop_ line", replaced(unchanged_cif, header() + first_row, on_loop_line + first_row)},
    };
    const std::vector<std::string> tail = {"FILE import.cif FREE", "WRITE_CELL"};
    const test_support::SessionOutcome unchanged = test_support::run_session({{"import.cif", unchanged_cif}}, {}, tail);
    ASSERT_TRUE(unchanged.files.count("import.hkl")) << unchanged.out;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const test_support::SessionOutcome s = test_support::run_session({{"import.cif", c.cif}}, {}, tail);
        EXPECT_EQ(test_support::session_differences(s, unchanged), "");
        Folder dir;
        dir.write("import.cif", c.cif);
        READ_WITH_INDEPENDENT_READER(reading, dir.file("import.cif"));
        ASSERT_TRUE(s.files.count("import.hkl")) << s.out;
        expect_same_reflections(copy_rows(s.files.at("import.hkl")), reader_rows(reading));

        const test_support::RunResult fixed = dir.run({}, "\nFILE import.cif\nEND\n");
        EXPECT_TRUE(holds(fixed.out, " !! Problem reading h,k,l,F2,sig from .CIF file. Is format correct ?")) << fixed.out;
        EXPECT_FALSE(holds(fixed.out, "Total number of reflections")) << fixed.out;
    }
}

// A blank line or a comment line between two rows of the reflection loop is no reflection and ends
// nothing, and the next item ends the rows: in the default layout and in FREE, the session is the
// unchanged file's.
TEST(CifLoopRule, ABlankOrCommentLineBetweenTheReflectionRowsIsNoReflection) {
    const std::string unchanged_cif = thpp_import_cif(header());
    const std::size_t first_row = unchanged_cif.find('\n', unchanged_cif.find("_refln_scale_group_code")) + 1;
    const std::size_t second_row = unchanged_cif.find('\n', first_row) + 1;
    const std::size_t late_row = unchanged_cif.find('\n', unchanged_cif.size() / 2) + 1;
    const struct {
        const char* what;
        std::string cif;
    } cases[] = {
        {"a blank line after the first row", std::string(unchanged_cif).insert(second_row, "\n")},
        {"a blank line and a comment line far down", std::string(unchanged_cif).insert(late_row, "\n# more rows\n")},
        // The loop ends at the next item, after a blank line as without it.
        {"a blank line and an item after the rows", unchanged_cif + "\n_reflns_number_total 99\n"},
        {"an item right after the rows", unchanged_cif + "_reflns_number_total 99\n"},
    };
    for (const char* layout : {"", " FREE"}) {
        SCOPED_TRACE(std::string("layout:") + layout);
        const std::vector<std::string> tail = {std::string("FILE import.cif") + layout, "WRITE_CELL"};
        const test_support::SessionOutcome unchanged = test_support::run_session({{"import.cif", unchanged_cif}}, {}, tail);
        ASSERT_TRUE(unchanged.files.count("import.hkl")) << unchanged.out;
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            const test_support::SessionOutcome s = test_support::run_session({{"import.cif", c.cif}}, {}, tail);
            EXPECT_EQ(test_support::session_differences(s, unchanged), "");
        }
    }
}

// Reflections with their direction cosines (the fixed layout of a row and its cosine line) whose
// six cosine names follow the batch after a blank line: read with their cosines, as without it.
TEST(CifLoopRule, ABlankLineBeforeTheCosineNamesKeepsThemInTheReflectionLoop) {
    std::string names = header();
    for (const char* way : {"incident", "diffracted"})
        for (const char* axis : {"astar", "bstar", "cstar"})
            names += std::string("_nonius_refln_") + way + "_cos_" + axis + "\n";
    const std::string rows =
        "   1    1    1   123.45     1.25    1\n 0.12345  0.23456  0.34567  0.45678  0.56789  0.67890\n"
        "   2    0    0   456.70     2.50    1\n 0.22345  0.33456  0.44567  0.55678  0.66789  0.77890\n";
    const std::string whole = thpp_import_cif(header());
    const std::string head = whole.substr(0, whole.find("loop_"));
    const std::string unchanged_cif = head + names + rows;
    const std::string cif = replaced(unchanged_cif, "_nonius_refln_incident_cos_astar", "\n_nonius_refln_incident_cos_astar");
    for (const char* layout : {"", " FREE"}) {
        SCOPED_TRACE(std::string("layout:") + layout);
        const std::vector<std::string> tail = {std::string("FILE import.cif") + layout, "WRITE_CELL"};
        const test_support::SessionOutcome unchanged = test_support::run_session({{"import.cif", unchanged_cif}}, {}, tail);
        ASSERT_TRUE(unchanged.files.count("import_cos.hkl")) << unchanged.out;
        EXPECT_TRUE(holds(unchanged.files.at("import_cos.hkl"), "0.67890")) << unchanged.files.at("import_cos.hkl");
        const test_support::SessionOutcome s = test_support::run_session({{"import.cif", cif}}, {}, tail);
        EXPECT_EQ(test_support::session_differences(s, unchanged), "");
    }
}

// A row whose sigma is "?": read free by the loop's names, it is named and passed over and the
// rows after it are read, as gemmi reads the rows that are numbers; the default fixed layout
// says it cannot read the line, as before.
TEST(CifLoopRule, ARowAFreeReadingCannotTakeIsNamedAndTheRowsAfterItRead) {
    std::string cif = thpp_import_cif(header());
    // The second row's sigma field becomes "?".
    const std::size_t first_row = cif.find('\n', cif.find("_refln_scale_group_code")) + 1;
    const std::size_t second_row = cif.find('\n', first_row) + 1;
    const std::string row = cif.substr(second_row, cif.find('\n', second_row) - second_row);
    cif.replace(second_row + 23, 9, "        ?");
    Folder dir;
    dir.write("import.cif", cif);
    READ_WITH_INDEPENDENT_READER(reading, dir.file("import.cif"));
    const std::vector<std::vector<double>> numbers = reader_rows(reading);

    const test_support::RunResult r = dir.run({}, "\nFILE import.cif FREE\nEND\n");
    EXPECT_EQ(r.status, 0);
    std::istringstream words(row);
    std::string h, k, l;
    words >> h >> k >> l;
    EXPECT_TRUE(holds(r.out, "! reflection " + h + " " + k + " " + l + ": _refln_F_squared_sigma ? is no number; skipped"))
        << r.out;
    EXPECT_TRUE(holds(r.out, count_line(numbers.size()))) << r.out;
    expect_same_reflections(copy_rows(dir.text("import.hkl")), numbers);

    std::remove(dir.file("import.hkl").c_str());
    const test_support::RunResult fixed = dir.run({}, "\nFILE import.cif\nEND\n");
    EXPECT_TRUE(holds(fixed.out, " !! Problem reading h,k,l,F2,sig from .CIF file. Is format correct ?")) << fixed.out;
    EXPECT_FALSE(holds(fixed.out, "Total number of reflections")) << fixed.out;
}

// Every line of the text behind `indent`.
std::string indented(const std::string& text, const std::string& indent) {
    std::string out;
    for (const std::string& l : lines_of(text)) out += indent + l + "\n";
    return out;
}

// The number (from 1) of the line that holds the text's position.
std::size_t line_at(const std::string& text, std::size_t at) {
    return static_cast<std::size_t>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n')) + 1;
}

// A reflection row that does not stand in the fixed columns of the default layout (the file
// indented by two blanks or a tab, a tab between two values, a quoted F2) is said with its line
// and the file refused, no reflection read and no copy written, where the columns would read it
// shifted (two blanks before "2 0 0" give 0 2 0); FILE ... FREE reads every row of each file as
// the unchanged file's session does, as gemmi reads them.
TEST(CifLoopRule, ARowOutOfTheFixedColumnsIsSaidAndReadFree) {
    const std::string unchanged_cif = thpp_import_cif(header());
    const std::size_t first_row = unchanged_cif.find('\n', unchanged_cif.find("_refln_scale_group_code")) + 1;
    const std::size_t second_row = unchanged_cif.find('\n', first_row) + 1;
    std::string tabbed = unchanged_cif, quoted = unchanged_cif;
    // The second row's k field "    k" becomes a tab and the value; its F2 "   123.45" is quoted.
    tabbed.replace(second_row + 4, 4, "\t");
    const std::string f2 = base_trimmed(unchanged_cif.substr(second_row + 14, 9));
    quoted.replace(second_row + 14, 9, std::string(7 - f2.size(), ' ') + "'" + f2 + "'");
    const struct {
        const char* what;
        std::string cif;
        std::size_t line;  // the line the default layout names
    } cases[] = {
        {"the file indented by two blanks", indented(unchanged_cif, "  "), line_at(unchanged_cif, first_row)},
        {"the file indented by a tab", indented(unchanged_cif, "\t"), line_at(unchanged_cif, first_row)},
        {"a tab between two values of a row", tabbed, line_at(unchanged_cif, second_row)},
        {"a quoted F2", quoted, line_at(unchanged_cif, second_row)},
    };
    const test_support::SessionOutcome unchanged =
        test_support::run_session({{"import.cif", unchanged_cif}}, {}, {"FILE import.cif FREE", "WRITE_CELL"});
    ASSERT_TRUE(unchanged.files.count("import.hkl")) << unchanged.out;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Folder dir;
        dir.write("import.cif", c.cif);
        const test_support::RunResult fixed = dir.run({}, "\nFILE import.cif\nEND\n");
        EXPECT_TRUE(holds(fixed.out, "  !! import.cif line " + std::to_string(c.line) + ": ")) << fixed.out;
        EXPECT_TRUE(holds(fixed.out, " !! Problem reading h,k,l,F2,sig from .CIF file. Is format correct ?")) << fixed.out;
        EXPECT_FALSE(holds(fixed.out, "Total number of reflections")) << fixed.out;
        EXPECT_FALSE(dir.has("import.hkl"));

        const test_support::SessionOutcome free =
            test_support::run_session({{"import.cif", c.cif}}, {}, {"FILE import.cif FREE", "WRITE_CELL"});
        EXPECT_EQ(test_support::session_differences(free, unchanged), "");
        READ_WITH_INDEPENDENT_READER(reading, dir.file("import.cif"));
        ASSERT_TRUE(free.files.count("import.hkl")) << free.out;
        expect_same_reflections(copy_rows(free.files.at("import.hkl")), reader_rows(reading));
    }
    // The same rows in their columns are read in the default layout: (2 0 0) as 2 0 0.
    Folder dir;
    dir.write("import.cif", unchanged_cif);
    const test_support::RunResult fixed = dir.run({}, "\nFILE import.cif\nEND\n");
    EXPECT_FALSE(holds(fixed.out, " !! ")) << fixed.out;
    READ_WITH_INDEPENDENT_READER(reading, dir.file("import.cif"));
    expect_same_reflections(copy_rows(dir.text("import.hkl")), reader_rows(reading));
}

// cu6's import CIF (tests/data/ub_digits) changed the ways CIF writers lay loops out, each a row
// line the fixed columns cannot read whole: two rows a line (gemmi reads six), one blank between
// the values, the rows folded over two lines, a cosine loop with each reflection on one line, and a
// cosine line that holds "abc". The default layout says the line and its cause first (no row is
// said skipped before it), names FILE ... FREE and refuses the file: no reflection, no copy, and
// a command file of the refused step ends failed. FILE
// ... FREE reads the rows gemmi reads; the row with "abc" it names and leaves out.
TEST(CifLoopRule, ARowLineTheColumnsCannotReadWholeIsSaidAndTheFileRefused) {
    const std::string cu6 = test_support::read_file(kData + "/ub_digits/cu6.cif");
    const std::size_t at = cu6.find("_refln_scale_group_code\n") + 24;
    const std::string head = cu6.substr(0, at);
    const std::vector<std::string> rows = lines_of(cu6.substr(at));
    ASSERT_EQ(rows.size(), 6u);
    const auto words = [](const std::string& l) {
        std::istringstream in(l);
        std::vector<std::string> w;
        for (std::string t; in >> t;) w.push_back(t);
        return w;
    };
    std::string two_a_line, single_blanks, folded, cosine_head = head, one_line_cosines, abc;
    for (const char* name : {"incident_cos_astar", "incident_cos_bstar", "incident_cos_cstar", "diffracted_cos_astar",
                             "diffracted_cos_bstar", "diffracted_cos_cstar"})
        cosine_head += std::string("_refln_nonius_") + name + "\n";
    const std::string cosines = " 0.12345 -0.23456  0.34567 -0.45678  0.56789 -0.67890";
    for (std::size_t r = 0; r < rows.size(); ++r) {
        if (r % 2 == 0) two_a_line += rows[r] + rows[r + 1] + "\n";
        std::string joined;
        for (const std::string& w : words(rows[r])) joined += (joined.empty() ? "" : " ") + w;
        single_blanks += joined + "\n";
        folded += rows[r].substr(0, 14) + "\n" + rows[r].substr(14) + "\n";
        one_line_cosines += rows[r] + cosines + "\n";
        abc += rows[r] + "\n" + (r == 1 ? std::string(" 0.12345 -0.23456  abc     -0.45678  0.56789 -0.67890") : cosines) + "\n";
    }
    const std::size_t first = lines_of(head).size() + 1, first_cosine = lines_of(cosine_head).size() + 1;
    const struct {
        const char* what;
        std::string cif;
        std::size_t line;
        std::string cause;
        std::size_t free_rows;
    } cases[] = {
        {"two rows a line", head + two_a_line, first, "the line holds 12 values, a row 6", 6},
        {"one blank between the values", head + single_blanks, first, "the values do not stand in the columns of", 6},
        {"the rows folded over two lines", head + folded, first, "the row holds 3 of its 6 values", 6},
        {"a reflection and its cosines on one line", cosine_head + one_line_cosines, first_cosine,
         "the line holds 12 values, a row 6", 6},
        {"a cosine line holding abc", cosine_head + abc, first_cosine + 3, "no number in the columns of (F8.5,5F9.5)", 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Folder dir;
        dir.write("r.cif", c.cif);
        // Run as a command file, which tells a refused step by its status.
        dir.write("job.cfl", "FILE r.cif\nEND\n");
        const test_support::RunResult fixed = dir.run({"job.cfl"}, "");
        EXPECT_EQ(fixed.status, base::FAILED_RUN_STATUS);
        EXPECT_TRUE(holds(fixed.out, "  !! r.cif line " + std::to_string(c.line) + ": " + c.cause)) << fixed.out;
        EXPECT_TRUE(holds(fixed.out, "FILE r.cif FREE")) << fixed.out;
        EXPECT_TRUE(holds(fixed.out, " !! Problem reading h,k,l,F2,sig from .CIF file. Is format correct ?")) << fixed.out;
        EXPECT_FALSE(holds(fixed.out, "! reflection")) << fixed.out;
        EXPECT_FALSE(holds(fixed.out, "Total number of reflections")) << fixed.out;
        EXPECT_FALSE(dir.has("import.hkl") || dir.has("import_cos.hkl"));

        dir.write("job.cfl", "FILE r.cif FREE\nEND\n");
        const test_support::RunResult free = dir.run({"job.cfl"}, "");
        EXPECT_EQ(free.status, 0);
        EXPECT_TRUE(holds(free.out, count_line(c.free_rows))) << free.out;
        const std::string copy = dir.has("import_cos.hkl") ? "import_cos.hkl" : "import.hkl";
        ASSERT_TRUE(dir.has(copy)) << free.out;
        READ_WITH_INDEPENDENT_READER(reading, dir.file("r.cif"));
        std::vector<std::vector<double>> want = reader_rows(reading);
        ASSERT_EQ(want.size(), 6u);
        if (c.free_rows == 5) {
            EXPECT_TRUE(holds(free.out, "! reflection 0 1 0: _refln_nonius_incident_cos_cstar abc is no number; skipped"))
                << free.out;
            want.erase(want.begin() + 1);
        }
        expect_same_reflections(copy_rows(dir.text(copy)), want);
    }
}

// What gemmi reads of an archive, but for the lines that date it.
std::map<std::string, std::string> archive_items(const std::string& path) {
    const cif_reader::Reading reading = cif_reader::read(path);
    EXPECT_EQ(reading.status, 0) << reading.out;
    return reading.values;
}

// cu3182sup1.cif with a comment among its atom-site names (after _atom_site_label, right after
// its loop_), a blank line among them, or its names indented with tabs: the archive and its
// completion hold every item of the unchanged file's, _refine_ls_hydrogen_treatment mixed
// included, as gemmi reads them.
TEST(CifLoopRule, ACommentAmongTheAtomSiteNamesKeepsEveryItemOfTheArchive) {
    const std::string original = test_support::read_file(kData + "/real/cif/cu3182sup1.cif");
    const auto changed = [&](const std::string& from, const std::string& to) {
        std::string text = original;
        const std::size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return text.replace(at, from.size(), to);
    };
    const std::string label = "    _atom_site_label\n";
    const std::string first = "loop_\n    _atom_site_type_symbol\n";
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"a comment after _atom_site_label", changed(label, label + "# the sites\n")},
        {"a comment right after loop_", changed(first, "loop_\n# the sites\n    _atom_site_type_symbol\n")},
        {"a blank line after _atom_site_label", changed(label, label + "\n")},
        {"tab-indented names", changed("    _atom_site_type_symbol\n" + label, "\t_atom_site_type_symbol\n\t_atom_site_label\n")},
    };
    Folder plain;
    plain.write("job.cif", original);
    const test_support::DepositionRun unchanged = test_support::run_deposition_road(plain);
    ASSERT_EQ(unchanged.archive.status, 0) << unchanged.archive.out;
    std::map<std::string, std::map<std::string, std::string>> want;
    for (const char* written : {"mirvante_archive.cif", "archive_mirvante.cif"}) {
        ASSERT_TRUE(plain.has(written)) << unchanged.archive.out << unchanged.completion.out;
        want[written] = archive_items(plain.file(written));
        ASSERT_EQ(want[written]["_refine_ls_hydrogen_treatment"], "[\"mixed\"]");
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Folder dir;
        dir.write("job.cif", c.text);
        const test_support::DepositionRun run = test_support::run_deposition_road(dir);
        EXPECT_EQ(run.archive.status, 0) << run.archive.out;
        for (const char* written : {"mirvante_archive.cif", "archive_mirvante.cif"}) {
            SCOPED_TRACE(written);
            ASSERT_TRUE(dir.has(written)) << run.archive.out << run.completion.out;
            const std::map<std::string, std::string> got = archive_items(dir.file(written));
            for (const auto& [name, values] : want[written]) {
                const auto it = got.find(name);
                if (it == got.end()) ADD_FAILURE() << name << " lost";
                else EXPECT_EQ(it->second, values) << name;
            }
            for (const auto& [name, values] : got)
                if (!want[written].count(name)) ADD_FAILURE() << name << " in this archive only";
        }
    }
}

// Two atoms whose labels share their first 20 characters (the width a label is held in), their
// aniso rows in the other order: each tensor goes on its own atom, in the model and in the CIF and
// instruction file written, as cctbx assigns them and as gemmi reads the aniso rows by label; the
// two labels are said.
TEST(CifLoopRule, LongLabelsTakeTheirOwnTensors) {
    const std::string cif =
        "data_long\n_cell_length_a 5.0\n_cell_length_b 6.0\n_cell_length_c 7.0\n_cell_angle_alpha 90\n"
        "_cell_angle_beta 90\n_cell_angle_gamma 90\n_symmetry_space_group_name_H-M 'P 1'\n"
        "loop_\n_symmetry_equiv_pos_as_xyz\nx,y,z\n"
        "loop_\n_atom_site_label\n_atom_site_type_symbol\n_atom_site_fract_x\n_atom_site_fract_y\n"
        "_atom_site_fract_z\n_atom_site_U_iso_or_equiv\n_atom_site_adp_type\n"
        "Si_framework_tetrahedral_1 Si 0.1 0.2 0.3 0.012 Uani\nSi_framework_tetrahedral_2 Si 0.6 0.7 0.8 0.022 Uani\n"
        "loop_\n_atom_site_aniso_label\n_atom_site_aniso_U_11\n_atom_site_aniso_U_22\n_atom_site_aniso_U_33\n"
        "_atom_site_aniso_U_12\n_atom_site_aniso_U_13\n_atom_site_aniso_U_23\n"
        "Si_framework_tetrahedral_2 0.021 0.022 0.023 0.001 0.002 0.003\n"
        "Si_framework_tetrahedral_1 0.011 0.012 0.013 0.0004 0.0005 0.0006\n";
    Folder dir;
    dir.write("long.cif", cif);
    const test_support::RunResult r = dir.run({}, "\nREAD_CIF long.cif\nCREATE_CIF\nCREATE_INS\nEND\n");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_TRUE(holds(r.out, "! atoms Si_framework_tetrahedral_1 and Si_framework_tetrahedral_2 are both labelled "
                             "Si_framework_tetrahe (a label is held in 20 characters)"))
        << r.out;
    std::string written_cif, written_ins;
    for (const std::string& name : dir.left()) {
        if (name.ends_with(".cif") && name != "long.cif") written_cif = name;
        if (name.ends_with(".INS")) written_ins = name;
    }
    ASSERT_FALSE(written_cif.empty()) << r.out;
    ASSERT_FALSE(written_ins.empty()) << r.out;
    READ_WITH_INDEPENDENT_READER(reading, dir.file("long.cif"));
    std::map<std::string, double> u11_of;  // gemmi's aniso rows: U11 by label
    for (const std::vector<std::string>& row : cif_reader::rows(reading, {"_atom_site_aniso_label", "_atom_site_aniso_u_11"}))
        u11_of[row[0]] = std::stod(row[1]);
    const std::vector<model_reader::Model> m = model_reader::read(
        {"cif", dir.file("long.cif"), "cif", dir.file(written_cif), "ins", dir.file(written_ins)});
    if (m[0].status == 77) MIRVANTE_READER_MISSING("python3-cctbx") << "no independent reader";
    // The tensor of the site at each position, as the input gives it to the reference readers.
    const auto tensor_at = [](const model_reader::Model& model, double x) {
        for (const model_reader::Site& s : model.sites)
            if (std::fabs(s.xyz[0] - x) < 1e-4) return s.u;
        return std::array<double, 6>{};
    };
    for (const model_reader::Model& model : m) {
        ASSERT_EQ(model.status, 0) << model.text;
        ASSERT_EQ(model.sites.size(), 2u) << model.text;
    }
    for (const double x : {0.1, 0.6}) {
        SCOPED_TRACE(x);
        const std::array<double, 6> input = tensor_at(m[0], x);
        EXPECT_NEAR(input[0], u11_of[x < 0.5 ? "Si_framework_tetrahedral_1" : "Si_framework_tetrahedral_2"], 1e-6)
            << m[0].text;
        for (std::size_t k = 1; k < m.size(); ++k)
            for (std::size_t c = 0; c < 6; ++c) EXPECT_NEAR(tensor_at(m[k], x)[c], input[c], 1e-5) << m[k].text;
    }
}

}  // namespace

namespace {

// The real file with every line that opens with one of the names rewritten by `change`.
std::string with_items_changed(const std::string& text, const std::vector<std::string>& names,
                               std::string (*change)(const std::string& name, const std::string& value)) {
    std::istringstream in(text);
    std::string out, line;
    while (std::getline(in, line)) {
        bool done = false;
        for (const std::string& name : names) {
            if (line.compare(0, name.size(), name) != 0 || line.size() == name.size() || line[name.size()] != ' ') continue;
            const std::size_t v = line.find_first_not_of(' ', name.size());
            out += change(name, line.substr(v)) + "\n";
            done = true;
            break;
        }
        if (!done) out += line + "\n";
    }
    return out;
}

// The session with the line numbers its console names ("<file> line 381: ") masked.
test_support::SessionOutcome line_numbers_masked(test_support::SessionOutcome s) {
    for (std::string& l : s.tail) {
        const std::size_t at = l.find(" line ");
        std::size_t end = at == std::string::npos ? at : l.find_first_not_of("0123456789", at + 6);
        if (at != std::string::npos && end != std::string::npos && end > at + 6 && l[end] == ':')
            l.replace(at + 6, end - at - 6, "N");
    }
    return s;
}

}  // namespace

// The cell and the orientation matrix of a reflection CIF are items as CIF writes them: their
// names in any case, tabs around them, quotes around their values and their values on the next
// line give the session of the unchanged file (the cell, its volume and the matrix), in both
// layouts: the real file's cell, and thpp's import CIF with an orientation matrix.
TEST(CifLoopRule, TheCellAndMatrixItemsAreReadInAnyNameCaseAndFromTheNextLine) {
    std::vector<std::string> names = {"_cell_length_a", "_cell_length_b", "_cell_length_c",
                                      "_cell_angle_alpha", "_cell_angle_beta", "_cell_angle_gamma"};
    std::string ub = "data_thpp\n";
    const char* const elements[] = {"0.0712", "-0.0135", "0.0421", "0.0198", "0.0641", "-0.0077", "-0.1105", "0.0233", "0.0689"};
    int e = 0;
    for (const char* ij : {"11", "12", "13", "21", "22", "23", "31", "32", "33"}) {
        names.push_back(std::string("_diffrn_orient_matrix_UB_") + ij);
        ub += names.back() + " " + elements[e++] + "\n";
    }
    const struct {
        const char* name;
        std::string text;
        const char* shown;
        const char* matrix;  // the matrix read from the file as UB_MAT reads it
    } files[] = {
        {"paracetamol_monomethanolate_data_single_crystal.cif",
         test_support::read_file(kData + "/real/cif/paracetamol_monomethanolate_data_single_crystal.cif"), "804.18 A3", ""},
        {"import.cif", replaced(thpp_import_cif(header()), "data_thpp\n", ub), "deduced from the UB", "UB_MAT import.cif"},
    };
    const struct {
        const char* what;
        std::string (*change)(const std::string&, const std::string&);
    } cases[] = {
        {"names in capitals",
         [](const std::string& n, const std::string& v) {
             std::string u = n;
             std::transform(u.begin(), u.end(), u.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
             return u + " " + v;
         }},
        {"values on the next line", [](const std::string& n, const std::string& v) { return n + "\n" + v; }},
        {"tab-indented and quoted", [](const std::string& n, const std::string& v) { return "\t" + n + "\t'" + v + "'"; }},
    };
    for (const auto& f : files)
        for (const char* layout : {" FREE", ""}) {
            SCOPED_TRACE(std::string(f.name) + " layout:" + layout);
            std::vector<std::string> tail = {std::string("FILE ") + f.name + layout, "WRITE_CELL"};
            if (*f.matrix) tail.insert(tail.end(), {f.matrix, "WRITE_CELL"});
            const test_support::SessionOutcome unchanged = test_support::run_session({{f.name, f.text}}, {}, tail);
            ASSERT_TRUE(holds(unchanged.out, f.shown)) << unchanged.out;
            for (const auto& c : cases) {
                SCOPED_TRACE(c.what);
                const test_support::SessionOutcome s =
                    test_support::run_session({{f.name, with_items_changed(f.text, names, c.change)}}, {}, tail);
                // The real file's rows do not stand in the default layout's columns, which names
                // the first of them by its line: the same row, further down when values move to
                // lines of their own.
                EXPECT_EQ(test_support::session_differences(line_numbers_masked(s), line_numbers_masked(unchanged)), "");
            }
        }
}
