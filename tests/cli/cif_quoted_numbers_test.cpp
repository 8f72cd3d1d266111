// Whole-program runs of the CIF roads that read a value as a number, with the numbers quoted
// (CIF 1.1 lets any value be quoted, and a quoted number is its number), with an uncertainty in
// parentheses and as a text field: the crystal sizes the archive takes from an import CIF, the
// structure of thpp.cif on READ_CIF, the report and the archive, the import items of a reflection
// CIF on FILE and the matrix of UB_MAT. gemmi reads each value's text; the number is that text's.
#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
#include <string>
#include <vector>

#include "cli_run.h"
#include "session_compare.h"
#include "tests/base/output_lines.h"
#include "tests/support/cif_reader.h"

namespace {

using test_support::holds;
using test_support::RunResult;
using Folder = test_support::RunFolderWithEmptySettings;

// The one value of a JSON array as the independent reader prints it (["0.40"] gives 0.40).
std::string sole(const cif_reader::Reading& reading, const std::string& name) {
    const std::vector<std::string> texts = cif_reader::texts(reading, name);
    return texts.size() == 1 ? texts.front() : "(" + std::to_string(texts.size()) + " values)";
}

// A size as the archive writes it: the number of the text up to its uncertainty, to three decimals.
std::string size_text(const std::string& text) {
    char out[32];
    std::snprintf(out, sizeof out, "%.3f", std::stod(text.substr(0, text.find('('))));
    return out;
}

// The pair items and the decimal numbers of loop rows of a CIF quoted, in apostrophes or double
// quotes by turns (names, texts, "?" and "." left as they stand).
std::string numbers_quoted(const std::string& cif) {
    static const std::regex pair("(^|\n)(_[^ \t\n]+[ \t]+)([-+]?[0-9]+\\.?[0-9]*(\\([0-9]+\\))?)(?=[ \t]*\n)");
    static const std::regex row("(\n  [^\n]*?[ \t])([-+]?[0-9]+\\.[0-9]+)(?=[ \t]|\n)");
    std::string text = std::regex_replace(cif, pair, "$1$2'$3'");
    for (int pass = 0; pass < 8; ++pass) text = std::regex_replace(text, row, "$1\"$2\"");
    return text;
}

// CREATE_ARCHIVE of thpp.cif with an import CIF that gives the three crystal sizes in the forms
// given: the archive writes each size the import gives as the number gemmi reads, whether it
// stands bare, in apostrophes or double quotes, with an uncertainty or as a text field; with a "?"
// or "." among them, as the same import without quotes does, none (a size unknown).
TEST(CifQuotedNumbers, TheArchiveTakesEachCrystalSizeOfTheImportCifAsItsNumber) {
    const struct {
        const char* what;
        std::vector<std::string> sizes, plain;  // as written; the same without quotes
    } cases[] = {
        {"the issue's import", {"'0.40'", "\"0.30\"", "0.20"}, {"0.40", "0.30", "0.20"}},
        {"bare", {"0.40", "0.30", "0.20"}, {"0.40", "0.30", "0.20"}},
        {"all in apostrophes", {"'0.40'", "'0.30'", "'0.20'"}, {"0.40", "0.30", "0.20"}},
        {"with uncertainties", {"0.40(2)", "'0.30(1)'", "\"0.20(1)\""}, {"0.40", "0.30", "0.20"}},
        {"as text fields", {"\n;\n0.40\n;", "\n;0.30\n;", "0.20"}, {"0.40", "0.30", "0.20"}},
        {"one unknown", {"'0.40'", "?", "\"0.20\""}, {"0.40", "?", "0.20"}},
        {"one absent", {"\"0.40\"", ".", "0.20"}, {"0.40", ".", "0.20"}},
    };
    const char* names[3] = {"_exptl_crystal_size_max", "_exptl_crystal_size_mid", "_exptl_crystal_size_min"};
    const auto import_of = [&names](const std::vector<std::string>& sizes) {
        std::string text = "data_import\n_diffrn_measurement_device_type 'D8 VENTURE Bruker AXS'\n";
        for (int i = 0; i < 3; ++i) text += std::string(names[i]) + " " + sizes[static_cast<std::size_t>(i)] + "\n";
        return text;
    };
    const auto archive_of = [](const std::string& import, Folder& dir) {
        dir.write("thpp.cif", test_support::real_cif_text("thpp.cif"));
        dir.write("import.cif", import);
        return dir.run({"CREATE_ARCHIVE", "thpp.cif", "import.cif"}, "y\n");
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Folder dir, twin;
        const RunResult r = archive_of(import_of(c.sizes), dir);
        ASSERT_EQ(r.status, 0) << r.out;
        ASSERT_EQ(archive_of(import_of(c.plain), twin).status, 0);
        READ_WITH_INDEPENDENT_READER(import, dir.file("import.cif"));
        READ_WITH_INDEPENDENT_READER(archive, dir.file("mirvante_archive.cif"));
        READ_WITH_INDEPENDENT_READER(plain, twin.file("mirvante_archive.cif"));
        // The independent reader gives no text for "?" and "."; the archive writes the sizes only
        // when the import gives all three.
        bool all_given = true;
        for (const char* name : names) all_given = all_given && !sole(import, name).empty();
        for (const char* name : names) {
            SCOPED_TRACE(name);
            EXPECT_EQ(sole(archive, name), sole(plain, name));
            std::string given = sole(import, name);
            given.erase(0, given.find_first_not_of(" \n"));
            EXPECT_EQ(sole(archive, name), all_given ? size_text(given) : "");
        }
    }
}

// thpp.cif with its pair items' numbers in apostrophes and its loops' decimals in double quotes,
// which gemmi reads as the same texts: READ_CIF gives the session of the unchanged file (cell,
// group, atoms, the INS and CIF it writes), and the report and the archive are those of the
// unchanged file, as the independent reader reads the archive.
TEST(CifQuotedNumbers, TheStructureOfThppReadsTheSameWithItsNumbersQuoted) {
    const std::string thpp = test_support::real_cif_text("thpp.cif");
    const std::string quoted = numbers_quoted(thpp);
    ASSERT_TRUE(holds(quoted, "_cell_length_a                    '6.920'")) << quoted;
    ASSERT_TRUE(holds(quoted, "\"0.167193\"")) << quoted;
    {
        Folder dir;
        dir.write("plain.cif", thpp);
        dir.write("quoted.cif", quoted);
        READ_WITH_INDEPENDENT_READER(plain, dir.file("plain.cif"));
        READ_WITH_INDEPENDENT_READER(in_quotes, dir.file("quoted.cif"));
        EXPECT_EQ(in_quotes.values, plain.values);
    }
    const std::vector<std::string> tail = {"WRITE_CELL", "WRITE_SG", "LST_ATOMS", "CREATE_INS", "CREATE_CIF"};
    const auto session = [&](const std::string& cif) {
        return test_support::run_session({{"thpp.cif", cif}}, {"READ_CIF thpp.cif"}, tail);
    };
    const test_support::SessionOutcome want = session(thpp);
    ASSERT_EQ(want.status, 0) << want.out;
    EXPECT_EQ(test_support::session_differences(session(quoted), want), "");

    Folder plain, in_quotes;
    plain.write("thpp.cif", thpp);
    in_quotes.write("thpp.cif", quoted);
    for (const Folder* dir : {&plain, &in_quotes}) {
        ASSERT_EQ(dir->run({"REPORT_TXT", "thpp.cif"}, "").status, 0);
        ASSERT_EQ(dir->run({"CREATE_ARCHIVE", "thpp.cif"}, "y\n").status, 0);
    }
    const auto report = [](const Folder& dir) {
        std::string kept;
        for (const std::string& l : test_support::lines_of(dir.text("thpp_structural_report.txt")))
            if (!holds(l, "Working directory")) kept += l + "\n";
        return kept;
    };
    EXPECT_EQ(report(in_quotes), report(plain));
    READ_WITH_INDEPENDENT_READER(archive, in_quotes.file("mirvante_archive.cif"));
    READ_WITH_INDEPENDENT_READER(unchanged, plain.file("mirvante_archive.cif"));
    for (const auto& [name, values] : unchanged.values) {
        if (!holds(name, "_audit_creation_date")) {
            EXPECT_EQ(archive.values.count(name) ? archive.values.at(name) : "", values) << name;
        }
    }
}

// UB_MAT and FILE of an import CIF whose orientation matrix and wavelength stand in quotes by turns,
// and with uncertainties in parentheses: the matrix, the cell and the reflections of the unchanged
// file.
TEST(CifQuotedNumbers, TheMatrixAndWavelengthOfAnImportCifReadTheSameQuotedOrWithUncertainties) {
    const std::string cu6 = test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/ub_digits/cu6.cif");
    const std::regex ub("(_diffrn_orient_matrix_UB_[0-9]{2}[ \t]+)([^ \t\n]+)");
    const std::regex wave("(_diffrn_radiation_wavelength[ \t]+)([^ \t\n]+)");
    int turn = 0;
    std::string quoted;
    std::string rest = cu6;
    std::smatch m;
    while (std::regex_search(rest, m, ub)) {
        const char q = turn++ % 2 == 0 ? '\'' : '"';
        quoted += m.prefix().str() + m[1].str() + q + m[2].str() + q;
        rest = m.suffix().str();
    }
    quoted = std::regex_replace(quoted + rest, wave, "$1\"$2\"");
    const std::string with_su = std::regex_replace(std::regex_replace(cu6, ub, "$1'$2(5)'"), wave, "$1$2(2)");
    ASSERT_NE(quoted, cu6);
    ASSERT_TRUE(holds(with_su, "_diffrn_orient_matrix_UB_11  '0.113666(5)'")) << with_su;
    for (const char* road : {"UB_MAT x.cif", "FILE x.cif", "FILE x.cif FREE"}) {
        SCOPED_TRACE(road);
        const std::vector<std::string> tail = {road, "WRITE_CELL", "WRITE_WAVE"};
        const test_support::SessionOutcome want = test_support::run_session({{"x.cif", cu6}}, {}, tail);
        ASSERT_EQ(want.status, 0) << want.out;
        for (const std::string* changed : {static_cast<const std::string*>(&quoted), &with_su})
            EXPECT_EQ(test_support::session_differences(test_support::run_session({{"x.cif", *changed}}, {}, tail), want), "");
    }
}

}  // namespace
