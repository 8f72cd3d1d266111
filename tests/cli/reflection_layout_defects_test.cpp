// The reflection layouts besides the fixed SHELX one, each holding thpp.hkl's 14,205
// reflections, read by FILE clean and with one small defect each: a defective file is refused
// with a message naming its line, or read with a message naming what it could not take.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <vector>

#include "cli_run.h"
#include "tests/base/output_lines.h"
#include "tests/support/model_reader.h"
#include "tests/support/reflection_layouts.h"

namespace {

using test_support::holds;
using test_support::ReflectionLayout;
using test_support::RunResult;

// A console line as the program writes it (a line of progress marks may be open before it).
std::string ln(const std::string& text) { return "  " + text + "\n"; }

// thpp.ins's cell, and the wavelength of its data.
constexpr std::array<double, 6> kThppCell = {6.9196, 14.5749, 9.7248, 90, 90.637, 90};
constexpr double kWave = 0.71073;

const std::vector<test_support::HklfReflection>& thpp() {
    static const auto refs = test_support::read_hklf4(std::string(MIRVANTE_TEST_DATA) + "/real/shelx/thpp.hkl");
    return refs;
}

// A file of the run: its name, the words after it on the FILE line, its lines.
struct LayoutFile {
    std::string name, options;
    ReflectionLayout layout;
};

const LayoutFile kFiles[] = {
    {"thpp_free.hkl", " FREE", ReflectionLayout::free},    {"thpp_semi.hkl", " SEMIFREE", ReflectionLayout::semifree},
    {"thpp_ks.hkl", " KS", ReflectionLayout::kestrane},    {"thpp.sca", "", ReflectionLayout::scalepack},
    {"thpp.raw", "", ReflectionLayout::saint_raw},         {"thpp.m91", "", ReflectionLayout::jana_m91},
    {"thpp.col", "", ReflectionLayout::col},               {"thpp.int", "", ReflectionLayout::int_file},
    {"thpp.m95", "", ReflectionLayout::jana_m95},
};

std::vector<std::string> lines_in(const LayoutFile& f) {
    return test_support::layout_lines(f.layout, thpp(), kThppCell, kWave);
}

// A defective copy: in the line `line` (1-based), `from` changed to `to`; a `to` of "<gone>"
// takes the line out.
struct Defect {
    std::size_t file;  // in kFiles
    std::string name;  // of the copy
    int line;
    std::string from, to;
    std::vector<std::string> expected;  // lines of the output, in order
    int kept;                           // reflections read, or -1 when the file is refused
};

const int kAt = 7103;  // the reflection each data defect is made in

int data_line(std::size_t file) { return test_support::line_of_reflection(kFiles[file].layout, kAt); }

std::string unreadable(int line, const std::string& more = "") {
    return ln("    Error reading line " + std::to_string(line) + more + " ! Program will stop reading file.");
}

const std::vector<Defect>& defects() {
    static const std::vector<Defect> rows = {
        {0, "free_letter.hkl", data_line(0), "2.59", "2.5a9", {unreadable(7103)}, -1},
        // The sigma is the next line's h, as a reflection split over lines reads; the rest of
        // that line is named.
        {0, "free_short.hkl", data_line(0), " 0.34", "",
         {ln("  !! Line 7104 of free_short.hkl: \"13 -3 2.55 0.34\", after the five numbers of the reflection begun "
             "on line 7103, is not read !!")},
         14204},
        {1, "semi_letter.hkl", data_line(1), "2.59", "2.5a9", {unreadable(7103)}, -1},
        // A KESTRANE file's first data line only gives the column count.
        {2, "ks_letter.hkl", data_line(2), "2.590", "2.5a90", {unreadable(7106, " (reflection 7102)")}, -1},
        {2, "ks_cell.hkl", 1, "14.5749", "0",
         {ln(" Error reading ks_cell.hkl: the cell after CELL: on line 1, b = 0: a length must be above 0.")},
         -1},
        {3, "letter.sca", data_line(3), "2.6", "2a6", {unreadable(7106, " (reflection 7103)")}, -1},
        {3, "cell.sca", 3, "    14.575", "   -14.575",
         {ln(" Error reading cell.sca: the cell of line 3, b = -14.575: a length must be above 0.")},
         -1},
        {4, "index.raw", data_line(4), "   3  13  -3", "   3  1a  -3", {unreadable(7103)}, -1},
        {4, "together.raw", data_line(4), "    2.59    0.34", "        2.590.34", {unreadable(7103)}, -1},
        {4, "no_sigma.raw", data_line(4), "    2.59    0.34", "    2.59        ",
         {unreadable(7103, " (no sigma before the batch number of columns 29-32)")}, -1},
        {5, "letter.m91", data_line(5), "2.6", "2a6", {unreadable(7103)}, -1},
        {6, "letter.col", data_line(6), "2.59", "2.5a9", {unreadable(7103)}, -1},
        {7, "letter.int", data_line(7), "2.59", "2.5a9", {unreadable(7106, " (reflection 7103)")}, -1},
        {7, "no_format.int", 2, "(3I4,2F8.2,I4,4F8.2)", "<gone>",
         {ln(" > Problem reading INT file : line 2 is no format of the data lines !")}, -1},
        {8, "letter.m95", data_line(8), "0.259000E+01", "0.25a000E+01", {unreadable(14205, " (reflection 7103)")}, -1},
        // The last reflection without its second line.
        {8, "cut.m95", 28410, "      0.000000      0.000000", "<gone>",
         {ln("  !! Line 28409 of cut.m95: the file ends before the second line of its reflection, which is not read !!")},
         14204},
        {7, "no_wave.int", 3, "0.71073", "<gone>",
         {ln(" > Problem reading INT file : line 3 is no wavelength line !")}, -1},
    };
    return rows;
}

std::string total_line(int n) {
    std::string count = std::to_string(n);
    return ln("  >> Total number of reflections                    :   " + std::string(8 - count.size(), ' ') + count);
}

// The output of the FILE line of one file, up to the next FILE line (the line is echoed in
// capitals).
std::string output_of(const std::string& out, std::string name) {
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    std::string text;
    for (const std::string& l : test_support::section(out, ">> Input command: FILE " + name, ">> Input command: FILE "))
        text += l + "\n";
    return text;
}

// One run reads every clean layout, then every defective copy; the cell given before stays
// through the refused files that carry a cell.
TEST(ReflectionLayoutDefects, EachIsNamedAndNothingIsTakenWithoutAWord) {
    test_support::RunFolderWithEmptySettings dir;
    std::string script = "\nCELL 5 6 7 90 95 90\nWAVE 0.71073\n";
    // The refusals that would take a cell come first, before any file gives one.
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < defects().size(); ++i)
        if (defects()[i].name.find("cell") != std::string::npos || defects()[i].name == "letter.sca") order.push_back(i);
    for (std::size_t i = 0; i < defects().size(); ++i)
        if (std::find(order.begin(), order.end(), i) == order.end()) order.push_back(i);
    for (const std::size_t i : order) {
        const Defect& d = defects()[i];
        std::vector<std::string> lines = lines_in(kFiles[d.file]);
        std::string& target = lines[static_cast<std::size_t>(d.line - 1)];
        ASSERT_TRUE(holds(target, d.from)) << d.name << ": " << target;
        if (d.to == "<gone>") lines.erase(lines.begin() + (d.line - 1));
        else target = test_support::changed_text(target, d.from, d.to);
        dir.write(d.name, test_support::joined_lines(lines));
        script += "FILE " + d.name + kFiles[d.file].options + "\n";
        if (i == order[2]) script += "WRITE_CELL\n";
    }
    for (const LayoutFile& f : kFiles) {
        dir.write(f.name, test_support::joined_lines(lines_in(f)));
        script += "FILE " + f.name + f.options + "\n";
    }
    const RunResult r = dir.run({}, script + "END\n");
    EXPECT_EQ(r.status, 0);
    for (const LayoutFile& f : kFiles) {
        const std::string out = output_of(r.out, f.name);
        // A KESTRANE file's fourth line serves for the column count alone.
        EXPECT_TRUE(holds(out, total_line(f.layout == ReflectionLayout::kestrane ? 14204 : 14205))) << f.name << "\n" << out;
        EXPECT_FALSE(holds(out, "not read") || holds(out, "Error") || holds(out, "Problem")) << f.name << "\n" << out;
    }
    for (const Defect& d : defects()) {
        const std::string out = output_of(r.out, d.name);
        EXPECT_TRUE(test_support::texts_in_order(out, d.expected)) << d.name;
        if (d.kept < 0) {
            EXPECT_FALSE(holds(out, "Total number of reflections")) << d.name << "\n" << out;
            EXPECT_FALSE(holds(out, "has been created")) << d.name << "\n" << out;
        } else {
            EXPECT_TRUE(holds(out, total_line(d.kept))) << d.name << "\n" << out;
        }
    }
    // The copies of the refused files were not written, and the cell given stays through them.
    for (const char* name : {"index_raw.hkl", "letter_m91.hkl", "letter_col.hkl", "letter_int.hkl", "letter_m95.hkl"})
        EXPECT_FALSE(dir.has(name)) << name;
    EXPECT_TRUE(holds(output_of(r.out, "cell.sca"), ln("                 .     b =      6.00000 A")))
        << output_of(r.out, "cell.sca");
}

// A free-format file whose lines hold more than a reflection's five numbers names the first ten
// such lines and counts the others; a reflection cut by the end of the file is named too.
TEST(ReflectionLayoutDefects, FreeNumbersNotReadAreNamed) {
    test_support::RunFolderWithEmptySettings dir;
    std::string text;
    for (int i = 1; i <= 12; ++i) text += std::to_string(i) + " 0 0 10." + std::to_string(i) + " 1.5 " + std::to_string(i % 3) + "\n";
    dir.write("batch.hkl", text);
    dir.write("cut.hkl", "1 0 0 10.5 1.5\n2 0 0\n20.5\n");
    const RunResult r = dir.run({}, "\nFILE batch.hkl FREE\nFILE cut.hkl FREE\nEND\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(test_support::texts_in_order(
        r.out, {ln("  !! Line 1 of batch.hkl: \"1\", after the five numbers of its reflection, is not read !!"),
                ln("  !! Line 10 of batch.hkl: \"1\", after the five numbers of its reflection, is not read !!"),
                ln("  !! 2 more lines of batch.hkl hold numbers that are not read !!"), total_line(12),
                ln("  !! Line 3 of cut.hkl: the file ends inside the reflection begun on line 2, which is not read !!"),
                total_line(1)}))
        << r.out;
    EXPECT_FALSE(holds(r.out, "Line 11 of batch.hkl")) << r.out;
}

// cctbx reads every file of words ("hkl", path, ...) whole: thpp's 14,205 reflections in a SHELX
// copy, its 2,975 unique ones in a merged file ("_merge.hkl").
void expect_read_whole_by_cctbx(const std::vector<std::string>& words) {
    const std::vector<model_reader::Model> read = model_reader::read(words);
    if (!read.empty() && read[0].status == 77) GTEST_SKIP() << "cctbx is not installed";
    ASSERT_EQ(read.size(), words.size() / 2);
    for (std::size_t i = 0; i < read.size(); ++i) {
        const std::string& file = words[2 * i + 1];
        EXPECT_EQ(read[i].status, 0) << file << "\n" << read[i].text;
        EXPECT_EQ(read[i].reflections, holds(file, "_merge.hkl") ? 2975 : 14205) << file << "\n" << read[i].text;
    }
}

// A blank line, and a line of blanks, inside the data of an .m91, .col or .int file and an
// empty line at its end hold no reflection: all 14,205 are read, none is 0 0 0, and the
// SHELX copy and the merged file hold no 0 0 0 row that would end them for other readers.
TEST(ReflectionLayoutDefects, BlankLinesInTheFixedColumnLayoutsAreNoReflections) {
    test_support::RunFolderWithEmptySettings dir;
    const struct {
        const char* name;
        ReflectionLayout layout;
        const char* copy;
    } files[] = {{"blank.m91", ReflectionLayout::jana_m91, "blank_m91.hkl"},
                 {"blanks.col", ReflectionLayout::col, "blanks_col.hkl"},
                 {"empty.int", ReflectionLayout::int_file, "empty_int.hkl"}};
    std::string script = "\nCELL 6.9196 14.5749 9.7248 90 90.637 90\nWAVE 0.71073\nSPGR P 21/n\n";
    for (const auto& f : files) {
        std::vector<std::string> lines = test_support::layout_lines(f.layout, thpp(), kThppCell, kWave);
        const auto at = lines.begin() + test_support::line_of_reflection(f.layout, kAt);
        lines.insert(at, {"", "                                "});
        lines.push_back("");
        dir.write(f.name, test_support::joined_lines(lines));
        script += std::string("FILE ") + f.name + "\nMERGE\n";
    }
    const RunResult r = dir.run({}, script + "END\n");
    EXPECT_EQ(r.status, 0);
    std::vector<std::string> words;
    for (const auto& f : files) {
        const std::string out = output_of(r.out, f.name);
        EXPECT_TRUE(holds(out, total_line(14205))) << f.name << "\n" << out;
        EXPECT_FALSE(holds(out, "(   0   0   0)")) << f.name << "\n" << out;
        const std::string stem = std::string(f.name).substr(0, std::string(f.name).find('.'));
        ASSERT_TRUE(dir.has(f.copy)) << f.name;
        ASSERT_TRUE(dir.has(stem + "_merge.hkl")) << f.name;
        const std::vector<std::string> merged = test_support::lines_of(dir.text(stem + "_merge.hkl"));
        const std::vector<std::string> copy = test_support::lines_of(dir.text(f.copy));
        EXPECT_EQ(copy.size(), 14205u) << f.name;
        EXPECT_EQ(merged.size(), 2975u) << f.name;
        for (const std::vector<std::string>* rows : {&merged, &copy})
            for (const std::string& row : *rows) ASSERT_NE(row.substr(0, 12), "   0   0   0") << f.name;
        words.insert(words.end(), {"hkl", dir.file(f.copy), "hkl", dir.file(stem + "_merge.hkl")});
    }
    ASSERT_EQ(words.size(), 12u);
    expect_read_whole_by_cctbx(words);
}

// A line 0 0 0 among the data of a layout whose end mark it is not (SCALEPACK, SAINT raw, .m91,
// .m95, .col, .int) holds no reflection: it is passed over and counted in one line, all 14,205
// reflections are read, and neither the SHELX copy nor the merged file holds a 0 0 0 row, which
// other readers take for the end of the data, before its end.
TEST(ReflectionLayoutDefects, ZeroIndexLinesInTheLayoutsAreNoReflections) {
    test_support::RunFolderWithEmptySettings dir;
    const struct {
        const char* name;
        ReflectionLayout layout;
        const char* copy;  // none for SCALEPACK
        std::vector<int> before;  // the reflections the 0 0 0 lines stand before (14206: after the last)
    } files[] = {{"z_sca.sca", ReflectionLayout::scalepack, nullptr, {1, kAt}},
                 {"z_raw.raw", ReflectionLayout::saint_raw, "z_raw_raw.hkl", {kAt}},
                 {"z_m91.m91", ReflectionLayout::jana_m91, "z_m91_m91.hkl", {1}},
                 {"z_m95.m95", ReflectionLayout::jana_m95, "z_m95_m95.hkl", {kAt}},
                 {"z_col.col", ReflectionLayout::col, "z_col_col.hkl", {kAt, 14206}},
                 {"z_int.int", ReflectionLayout::int_file, "z_int_int.hkl", {1}}};
    std::string script = "\nCELL 6.9196 14.5749 9.7248 90 90.637 90\nWAVE 0.71073\nSPGR P 21/n\n";
    for (const auto& f : files) {
        std::vector<std::string> lines = test_support::layout_lines(f.layout, thpp(), kThppCell, kWave);
        // The line(s) of a reflection 0 0 0 in the layout's own form.
        test_support::HklfReflection origin;
        origin.f2 = 5.5;
        origin.sig = 0.5;
        origin.f2_text = "5.50";
        origin.sig_text = "0.50";
        std::vector<std::string> zero = test_support::layout_lines(f.layout, {origin}, kThppCell, kWave);
        zero.erase(zero.begin(), zero.begin() + test_support::header_lines(f.layout));
        ASSERT_TRUE(holds(zero[0], "   0   0   0")) << f.name << ": " << zero[0];
        // From the last place back, so that the earlier places stay where they are.
        for (auto n = f.before.rbegin(); n != f.before.rend(); ++n) {
            const int at =
                *n > 14205 ? static_cast<int>(lines.size()) : test_support::line_of_reflection(f.layout, *n) - 1;
            lines.insert(lines.begin() + at, zero.begin(), zero.end());
        }
        dir.write(f.name, test_support::joined_lines(lines));
        script += std::string("FILE ") + f.name + "\nMERGE\n";
    }
    const RunResult r = dir.run({}, script + "END\n");
    EXPECT_EQ(r.status, 0);
    std::vector<std::string> words;
    for (const auto& f : files) {
        const std::string out = output_of(r.out, f.name);
        const std::string said =
            f.before.size() == 1
                ? ln("  !! 1 entry of " + std::string(f.name) +
                     " with the indices 0 0 0 is no reflection: it has been passed over !!")
                : ln("  !! " + std::to_string(f.before.size()) + " entries of " + f.name +
                     " with the indices 0 0 0 are no reflections: they have been passed over !!");
        EXPECT_TRUE(test_support::texts_in_order(out, {said, total_line(14205)})) << f.name;
        EXPECT_FALSE(holds(out, "(   0   0   0)")) << f.name << "\n" << out;
        const std::string stem = std::string(f.name).substr(0, std::string(f.name).find('.'));
        ASSERT_TRUE(dir.has(stem + "_merge.hkl")) << f.name;
        std::vector<std::string> kept = {stem + "_merge.hkl"};
        if (f.copy != nullptr) {
            ASSERT_TRUE(dir.has(f.copy)) << f.name;
            EXPECT_EQ(test_support::lines_of(dir.text(f.copy)).size(), 14205u) << f.name;
            kept.push_back(f.copy);
        }
        for (const std::string& file : kept) {
            const std::vector<std::string> rows = test_support::lines_of(dir.text(file));
            for (std::size_t i = 0; i + 1 < rows.size(); ++i)
                ASSERT_NE(rows[i].substr(0, 12), "   0   0   0") << file << " line " << i + 1;
            words.insert(words.end(), {"hkl", dir.file(file)});
        }
    }
    expect_read_whole_by_cctbx(words);
}

// A FREE line whose repeat count stands for two thousand million numbers and more is read in
// the work of its characters: the reflection is taken, and what follows it is quoted as
// written and counted, never spelt out (which took minutes and gigabytes, or ended the run).
TEST(ReflectionLayoutDefects, ARepeatCountInAFreeLineIsCountedNotSpeltOut) {
    test_support::RunFolderWithEmptySettings dir;
    std::string huge = "2 0 0 10.5 1.5";
    for (int i = 0; i < 50; ++i) huge += " 2147483647*0";
    dir.write("repeat.hkl", "   1 2000000000*0 1 2 3\n" + huge + "\n3 0 0 20.5 2.5 3*7\n4 0 0 30.5 3.5\n");
    const RunResult r = dir.run({}, "\nFILE repeat.hkl FREE\nEND\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(test_support::texts_in_order(
        r.out, {ln("  !! Line 1 of repeat.hkl: \"1 2000000000*0 1 2 3\" holds 1999999999 items after the five numbers of "
                   "its reflection, which are not read !!"),
                ln("  !! Line 2 of repeat.hkl: \"" + huge.substr(0, 60) + "...\" holds 107374182350 items after the five "
                   "numbers of its reflection, which are not read !!"),
                ln("  !! Line 3 of repeat.hkl: \"3 0 0 20.5 2.5 3*7\" holds 3 items after the five numbers of its "
                   "reflection, which are not read !!"),
                total_line(4)}))
        << r.out;
}

}  // namespace
