// The archive roads (CREATE_ARCHIVE, ARCHIVE.CIF and the report of a CIF) read a loop wherever
// CIF lets its names and rows stand: a first row on the last name's line, the names on the
// loop_ line, blank and comment lines before or among the rows, tabs and blanks before the
// lines. Each layout gives what the same file gives in its plain layout, read back by the
// independent reader (gemmi).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tests/base/output_lines.h"
#include "tests/cli/cli_run.h"
#include "tests/support/cif_reader.h"
#include "tests/support/cif_syntax.h"

namespace {

using test_support::lines_of;

const std::string kRealCif = std::string(MIRVANTE_TEST_DATA) + "/real/cif/";

// A loop of a file in the plain layout: its "loop_" line, and its names on the lines after it.
struct PlainLoop {
    std::size_t loop = 0, first_name = 0, last_name = 0;
};

std::string trimmed(const std::string& line) {
    const std::size_t b = line.find_first_not_of(" \t");
    return b == std::string::npos ? std::string() : line.substr(b);
}

std::vector<PlainLoop> loops_of(const std::vector<std::string>& lines) {
    std::vector<PlainLoop> loops;
    bool field = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!lines[i].empty() && lines[i][0] == ';') field = !field;
        if (field || trimmed(lines[i]) != "loop_") continue;
        PlainLoop l{i, i + 1, i};
        while (l.last_name + 1 < lines.size() && trimmed(lines[l.last_name + 1]).rfind('_', 0) == 0) ++l.last_name;
        if (l.last_name > i) loops.push_back(l);
    }
    return loops;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& l : lines) text += l + "\n";
    return text;
}

// The first name of a loop begins with `start` ("" for every loop).
bool opens_with(const std::vector<std::string>& lines, const PlainLoop& l, const std::string& start) {
    return trimmed(lines[l.first_name]).rfind(start, 0) == 0;
}

using Layout = std::function<std::string(const std::string&)>;

// Each loop's first row on the line of its last name.
Layout first_row_on_last_name(const std::string& start = "") {
    return [start](const std::string& text) {
        std::vector<std::string> lines = lines_of(text);
        const std::vector<PlainLoop> loops = loops_of(lines);
        for (auto l = loops.rbegin(); l != loops.rend(); ++l) {
            const std::size_t row = l->last_name + 1;
            if (!opens_with(lines, *l, start) || row >= lines.size() || lines[row].empty() || lines[row][0] == ';' ||
                trimmed(lines[row]).empty() || trimmed(lines[row])[0] == '_' || trimmed(lines[row]).rfind("loop_", 0) == 0)
                continue;
            lines[l->last_name] += " " + trimmed(lines[row]);
            lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(row));
        }
        return joined(lines);
    };
}

// Each loop's names on its "loop_" line.
Layout names_on_loop_line(const std::string& start = "") {
    return [start](const std::string& text) {
        std::vector<std::string> lines = lines_of(text);
        const std::vector<PlainLoop> loops = loops_of(lines);
        for (auto l = loops.rbegin(); l != loops.rend(); ++l) {
            if (!opens_with(lines, *l, start)) continue;
            for (std::size_t k = l->first_name; k <= l->last_name; ++k) lines[l->loop] += " " + trimmed(lines[k]);
            lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(l->first_name),
                        lines.begin() + static_cast<std::ptrdiff_t>(l->last_name + 1));
        }
        return joined(lines);
    };
}

// A line put after the last name of the loops whose first name begins with `start`.
Layout line_before_rows(const std::string& start, const std::string& line) {
    return [start, line](const std::string& text) {
        std::vector<std::string> lines = lines_of(text);
        const std::vector<PlainLoop> loops = loops_of(lines);
        for (auto l = loops.rbegin(); l != loops.rend(); ++l)
            if (opens_with(lines, *l, start)) lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(l->last_name + 1), line);
        return joined(lines);
    };
}

// A line put after the second row of the loops whose first name begins with `start`.
Layout line_among_rows(const std::string& start, const std::string& line) {
    return [start, line](const std::string& text) {
        std::vector<std::string> lines = lines_of(text);
        const std::vector<PlainLoop> loops = loops_of(lines);
        for (auto l = loops.rbegin(); l != loops.rend(); ++l) {
            // Never inside a text field (a row of texts), where a line is text.
            bool field = false;
            for (std::size_t k = l->last_name + 1; k <= l->last_name + 3 && k < lines.size(); ++k)
                field = field || (!lines[k].empty() && lines[k][0] == ';');
            if (opens_with(lines, *l, start) && !field && l->last_name + 3 < lines.size())
                lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(l->last_name + 3), line);
        }
        return joined(lines);
    };
}

// A comment after each row of every loop whose rows hold no text field.
Layout comment_after_rows() {
    return [](const std::string& text) {
        std::vector<std::string> lines = lines_of(text);
        for (const PlainLoop& l : loops_of(lines)) {
            std::size_t end = l.last_name + 1;
            while (end < lines.size() && !trimmed(lines[end]).empty() && std::string("_#;").find(trimmed(lines[end])[0]) == std::string::npos &&
                   trimmed(lines[end]).rfind("loop_", 0) != 0 && trimmed(lines[end]).rfind("data_", 0) != 0)
                ++end;
            if (end < lines.size() && !lines[end].empty() && lines[end][0] == ';') continue;
            for (std::size_t k = l.last_name + 1; k < end; ++k) lines[k] += " # row";
        }
        return joined(lines);
    };
}

// Every line outside the text fields behind the indentation (a tab, or blanks).
Layout every_line_behind(const std::string& indent) {
    return [indent](const std::string& text) {
        std::vector<std::string> lines = lines_of(text);
        bool field = false;
        for (std::string& l : lines) {
            const bool delimiter = !l.empty() && l[0] == ';';
            if (delimiter) field = !field;
            if (!field && !delimiter && !l.empty()) l = indent + l;
        }
        return joined(lines);
    };
}

// A tab before the line that holds the name.
Layout tab_before(const std::string& name) {
    return [name](const std::string& text) {
        std::vector<std::string> lines = lines_of(text);
        for (std::string& l : lines)
            if (trimmed(l) == name) l = "\t" + trimmed(l);
        return joined(lines);
    };
}

// The values of a row line as CIF splits them: a quoted value runs to its quote before a blank.
std::vector<std::string> row_values(const std::string& line) {
    std::vector<std::string> values;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        if (i >= line.size() || line[i] == '#') break;
        std::size_t k = i + 1;
        if (line[i] == '\'' || line[i] == '"')
            while (k < line.size() && !(line[k] == line[i] && (k + 1 == line.size() || line[k + 1] == ' ' || line[k + 1] == '\t'))) ++k;
        while (k < line.size() && line[k] != ' ' && line[k] != '\t') ++k;
        values.push_back(line.substr(i, k - i));
        i = k;
    }
    return values;
}

// Each row of every loop without text fields broken after its middle value: the second half on
// a line of its own behind two blanks (CIF lets a row break anywhere between values), with the
// lines `between` (a comment line) between the halves.
Layout rows_split_in_two(const std::string& between = "") {
    return [between](const std::string& text) {
        std::vector<std::string> lines = lines_of(text);
        for (const PlainLoop& l : loops_of(lines)) {
            const std::size_t n = l.last_name - l.first_name + 1, k = n / 2;
            std::size_t end = l.last_name + 1;
            while (end < lines.size() && !trimmed(lines[end]).empty() && std::string("_#;").find(trimmed(lines[end])[0]) == std::string::npos &&
                   trimmed(lines[end]).rfind("loop_", 0) != 0 && trimmed(lines[end]).rfind("data_", 0) != 0)
                ++end;
            if (k == 0 || (end < lines.size() && !lines[end].empty() && lines[end][0] == ';')) continue;
            for (std::size_t r = l.last_name + 1; r < end; ++r) {
                const std::vector<std::string> values = row_values(lines[r]);
                if (values.size() != n) continue;
                std::string row;
                for (std::size_t v = 0; v < n; ++v) row += (v == k ? "\n" + between + "  " : v > 0 ? " " : "") + values[v];
                lines[r] = row;
            }
        }
        return joined(lines);
    };
}

struct Case {
    const char* name;
    const char* file;
    Layout layout;
};

// The run of the words on the file as it stands and on its layout, each in a folder of the same
// name; what each run writes into `written`, read by the independent reader.
struct Runs {
    test_support::RunResult plain, layout;
    cif_reader::Reading plain_reading, layout_reading;
    std::string layout_block;  // the first data_ line the layout's run wrote
};

Runs run_both(const std::string& text, const Case& c, const std::vector<std::string>& words, const std::string& input,
              const std::string& as, const std::string& written) {
    Runs runs;
    for (const bool laid : {false, true}) {
        test_support::RunFolder dir("ab12_20210305");
        dir.write(as, laid ? c.layout(text) : text);
        const test_support::RunResult r = dir.run(words, input);
        EXPECT_EQ(r.status, 0) << c.name << "\n" << r.out;
        EXPECT_TRUE(dir.has(written)) << c.name << "\n" << r.out;
        (laid ? runs.layout : runs.plain) = r;
        (laid ? runs.layout_reading : runs.plain_reading) = cif_reader::read(dir.file(written));
        if (laid)
            for (const std::string& l : lines_of(dir.text(written)))
                if (l.rfind("data_", 0) == 0 && runs.layout_block.empty()) runs.layout_block = l;
    }
    return runs;
}

// Every data name of the plain file's archive with its values, and no other.
void expect_same_values(const Runs& runs, const char* name) {
    ASSERT_EQ(runs.plain_reading.status, 0) << name << "\n" << runs.plain_reading.out;
    EXPECT_EQ(runs.layout_reading.status, 0) << name << "\n" << runs.layout_reading.out;
    // The names whose values differ, each named (the whole maps are too long to read).
    std::string differ;
    const auto& a = runs.plain_reading.values;
    const auto& b = runs.layout_reading.values;
    for (const auto& [n, v] : a)
        if (!b.count(n) || b.at(n) != v) differ += n + ": " + v.substr(0, 80) + " -> " + (b.count(n) ? b.at(n).substr(0, 80) : "(none)") + "\n";
    for (const auto& [n, v] : b)
        if (!a.count(n)) differ += n + ": (none) -> " + v.substr(0, 80) + "\n";
    EXPECT_EQ(differ, "") << name;
}

// The lines of two texts that differ, the first few of them.
std::string differing_lines(const std::string& want, const std::string& got) {
    const std::vector<std::string> a = lines_of(want), b = lines_of(got);
    std::string out;
    int shown = 0;
    for (std::size_t i = 0; i < std::max(a.size(), b.size()) && shown < 6; ++i) {
        const std::string x = i < a.size() ? a[i] : "(none)", y = i < b.size() ? b[i] : "(none)";
        // The run's own folder differs from run to run.
        if (x == y || (x.rfind("! Working directory:", 0) == 0 && y.rfind("! Working directory:", 0) == 0)) continue;
        out += "line " + std::to_string(i + 1) + ": " + x + " -> " + y + "\n";
        ++shown;
    }
    return out;
}

TEST(ArchiveCompletionLayouts, EveryLoopKeepsItsRowsWhereverTheFirstRowStands) {
    const Case cases[] = {
        {"a first row on the last name's line", "cu3182sup1.cif", first_row_on_last_name()},
        {"the names on the loop_ line", "cu3182sup1.cif", names_on_loop_line()},
        {"an author loop opening on the name's line", "Ag_silver.cif", first_row_on_last_name("_publ_author_name")},
        {"an author loop of three opening on the name's line", "BaTiO3.cif", first_row_on_last_name("_publ_author_name")},
        {"a blank line before the rows", "cu3182sup1.cif", line_before_rows("", "")},
        {"a blank line among the rows", "cu3182sup1.cif", line_among_rows("", "")},
        {"a comment after every row", "cu3182sup1.cif", comment_after_rows()},
        {"every row split in two", "BaTiO3.cif", rows_split_in_two()},
        {"every row split in two", "cu3182sup1.cif", rows_split_in_two()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string text = test_support::read_file(kRealCif + c.file);
        ASSERT_NE(c.layout(text), text);
        const Runs runs = run_both(text, c, {"ARCHIVE.CIF"}, "y\n", "ARCHIVE.CIF", "archive_mirvante.cif");
        EXPECT_EQ(runs.layout.out.find("has no rows"), std::string::npos) << runs.layout.out;
        EXPECT_EQ(runs.layout.out.find("completed with"), std::string::npos) << runs.layout.out;
        expect_same_values(runs, c.name);
    }
}

TEST(CreateArchiveLayouts, TheScanFindsEachLoopAndItsRowsAsInThePlainFile) {
    const Case cases[] = {
        {"a first row on the last name's line", "cu3182sup1.cif", first_row_on_last_name()},
        {"the names on the loop_ line", "cu3182sup1.cif", names_on_loop_line()},
        {"the atom-site names on the loop_ line", "cu3182sup1.cif", names_on_loop_line("_atom_site_type_symbol")},
        {"a blank line before the hydrogen-bond rows", "cu3182sup1.cif", line_before_rows("_geom_hbond_", "")},
        {"a blank line before the hydrogen-bond rows", "paracetamol_monomethanolate.cif",
         line_before_rows("_geom_hbond_", "")},
        {"a comment before every loop's rows", "cu3182sup1.cif", line_before_rows("", "# rows")},
        {"a comment after every row", "cu3182sup1.cif", comment_after_rows()},
        {"an author loop opening on the name's line", "BaTiO3.cif", first_row_on_last_name("_publ_author_name")},
        // The geometry loops reordered, completed, rounded and cut by the limit take every value
        // of a row whatever its line breaks.
        {"every row split in two", "BaTiO3.cif", rows_split_in_two()},
        {"every row split in two", "cu3182sup1.cif", rows_split_in_two()},
        {"every row split in two", "lidocainementhol.cif", rows_split_in_two()},
        {"every row split in two", "paracetamol_monomethanolate.cif", rows_split_in_two()},
        {"every row split around a comment line", "cu3182sup1.cif", rows_split_in_two("# a comment\n")},
        {"every row split around a comment line", "paracetamol_monomethanolate.cif", rows_split_in_two("# a comment\n")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string text = test_support::read_file(kRealCif + c.file);
        ASSERT_NE(c.layout(text), text);
        const Runs runs = run_both(text, c, {"CREATE_ARCHIVE", c.file}, "y\ny\n", c.file, "mirvante_archive.cif");
        expect_same_values(runs, c.name);
    }
}

// A file whose every line stands behind a tab: the archive holds the file's formula, Z and
// block name, and every value the plain file's archive holds.
TEST(CreateArchiveLayouts, TabIndentedItemsAreTheFilesItems) {
    const std::string text = test_support::read_file(kRealCif + "cu3182sup1.cif");
    const Case c{"every line behind a tab", "cu3182sup1.cif", every_line_behind("\t")};
    const Runs runs = run_both(text, c, {"CREATE_ARCHIVE", c.file}, "y\ny\n", c.file, "mirvante_archive.cif");
    ASSERT_EQ(runs.layout_reading.status, 0) << runs.layout_reading.out;
    cif_reader::expect_values(runs.layout_reading, {{"_chemical_formula_sum", R"(["C17 H20 N4 O5"])"},
                                                    {"_cell_formula_units_z", R"(["8"])"}});
    EXPECT_TRUE(test_support::holds(runs.layout.out, "sample_ID = I\n")) << runs.layout.out;
    EXPECT_EQ(runs.layout_block, "data_I");
    expect_same_values(runs, c.name);
}

// The report's symmetry operators and the codes of its geometry tables, whatever blank, comment
// or tab stands in the operator loop, and in a file indented by two blanks.
TEST(ReportLayouts, TheOperatorLoopIsReadWhateverStandsInIt) {
    const Case cases[] = {
        {"a tab before the operator name", "cu3182sup1.cif", tab_before("_symmetry_equiv_pos_as_xyz")},
        {"a blank line after the operator name", "cu3182sup1.cif", line_before_rows("_symmetry_equiv_pos_as_xyz", "")},
        {"a comment line among the operators", "cu3182sup1.cif", line_among_rows("_symmetry_equiv_pos_as_xyz", "# ops")},
        {"a blank line among the operators", "cu3182sup1.cif", line_among_rows("_symmetry_equiv_pos_as_xyz", "")},
        {"every line behind two blanks", "cu3182sup1.cif", every_line_behind("  ")},
        {"every line behind a tab", "cu3182sup1.cif", every_line_behind("\t")},
    };
    const std::string text = test_support::read_file(kRealCif + "cu3182sup1.cif");
    std::string plain;
    {
        test_support::RunFolder dir;
        dir.write("cu3182sup1.cif", text);
        const test_support::RunResult r = dir.run({"REPORT_TXT", "cu3182sup1.cif"}, "");
        ASSERT_EQ(r.status, 0) << r.out;
        plain = dir.text("cu3182sup1_structural_report.txt");
        // The structure's block names the report, not the journal's global block after it.
        EXPECT_TRUE(test_support::holds(plain, "Table 1: Crystal data and structure refinement features for I.\n"));
        // The four operators of the file (as gemmi reads them) number the codes of the tables.
        EXPECT_FALSE(test_support::holds(plain, "(?)")) << plain;
        for (const char* op : {"#1   x, y, z ", "#2   x+1/2, -y+1/2, -z ", "#5   -x, y+1/2, -z+1/2 "})
            EXPECT_TRUE(test_support::holds(plain, op)) << op;
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test_support::RunFolder dir;
        dir.write("cu3182sup1.cif", c.layout(text));
        const test_support::RunResult r = dir.run({"REPORT_TXT", "cu3182sup1.cif"}, "");
        EXPECT_EQ(r.status, 0) << r.out;
        EXPECT_EQ(r.out.find("More than 192"), std::string::npos) << r.out;
        EXPECT_EQ(differing_lines(plain, dir.text("cu3182sup1_structural_report.txt")), "");
    }
}

// A first CIF the structure reader refuses (its last atom row one value short): the archive holds
// the cell that CIF gives, as the independent reader reads it there, beside the other CIF's items.
TEST(CreateArchiveOfARefusedCif, TheArchiveHoldsTheCellItsInputGives) {
    test_support::RunFolder dir;
    std::string cut = test_support::read_file(kRealCif + "caffeine.cif");
    while (!cut.empty() && (cut.back() == '\n' || cut.back() == ' ')) cut.pop_back();
    ASSERT_EQ(cut.substr(cut.size() - 2), " H");
    cut.resize(cut.size() - 2);
    dir.write("caffeine_short.cif", cut + "\n");
    dir.write("lidocainementhol.cif", test_support::read_file(kRealCif + "lidocainementhol.cif"));
    const test_support::RunResult r = dir.run({"CREATE_ARCHIVE", "caffeine_short.cif", "lidocainementhol.cif"}, "y\ny\n");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_TRUE(test_support::holds(r.out, "No structure read from caffeine_short.cif")) << r.out;
    ASSERT_TRUE(dir.has("mirvante_archive.cif")) << r.out;
    // The cut file is no CIF the independent reader takes: its cell is the whole file's.
    const cif_reader::Reading input = cif_reader::read(kRealCif + "caffeine.cif");
    const cif_reader::Reading archive = cif_reader::read(dir.file("mirvante_archive.cif"));
    ASSERT_EQ(archive.status, 0) << archive.out;
    for (const char* item : {"_cell_length_a", "_cell_length_b", "_cell_length_c", "_cell_angle_alpha", "_cell_angle_beta",
                             "_cell_angle_gamma", "_cell_volume", "_cell_formula_units_z"}) {
        ASSERT_TRUE(input.values.count(item)) << item << input.out;
        EXPECT_EQ(archive.values.count(item) ? archive.values.at(item) : "(none)", input.values.at(item)) << item;
    }
}

}  // namespace
