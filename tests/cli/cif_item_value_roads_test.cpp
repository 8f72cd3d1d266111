// Whole-program runs of CIF files whose items stand where CIF 1.1 lets a value stand: after a
// blank or comment line, on the next line, after a tab, with a comment after it, as a text field
// (its text from the ";" line too), names in capitals, a one-row loop, a list written without rows
// before an item, and a longer name (_cell_length_a_su) before the item. Each rewrite is read by
// gemmi as the unchanged file, and the report, READ_CIF, FILE in both layouts and EXTRACT give
// what the unchanged file gives.
#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "cli_run.h"
#include "session_compare.h"
#include "tests/base/output_lines.h"
#include "tests/support/cif_reader.h"

namespace {

using test_support::holds;
using test_support::lines_of;
using test_support::RunResult;
using Folder = test_support::RunFolderWithEmptySettings;


// Each item line of `names` ("_name value") rewritten by `how` (name, value as written).
std::string items_changed(std::string text, const std::vector<std::string>& names,
                          const std::function<std::string(const std::string&, const std::string&)>& how) {
    for (const std::string& n : names) {
        const std::regex line("(^|\n)" + n + "[ \t]+([^\n]*[^ \t\n])[ \t]*(?=\n)");
        std::smatch m;
        EXPECT_TRUE(std::regex_search(text, m, line)) << n;
        if (m.empty()) continue;
        text = m.prefix().str() + m[1].str() + how(n, m[2].str()) + m.suffix().str();
    }
    return text;
}

// A quoted value without its quotes, as a text field holds it.
std::string unquoted(const std::string& v) {
    return v.size() >= 2 && (v.front() == '\'' || v.front() == '"') && v.back() == v.front() ? v.substr(1, v.size() - 2) : v;
}

// gemmi reads the names of `names` in the two files with the same values.
void expect_same_reading(const std::string& changed, const std::string& unchanged, const std::vector<std::string>& names) {
    Folder dir;
    dir.write("changed.cif", changed);
    dir.write("unchanged.cif", unchanged);
    READ_WITH_INDEPENDENT_READER(got, dir.file("changed.cif"));
    READ_WITH_INDEPENDENT_READER(want, dir.file("unchanged.cif"));
    for (const std::string& n : names) {
        std::string lower = n;
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        ASSERT_TRUE(want.values.count(lower)) << lower;
        EXPECT_EQ(got.values.count(lower) ? got.values.at(lower) : "(not read)", want.values.at(lower)) << lower;
    }
}

// The structural report of a file, its working-folder line aside.
std::string report_of(const std::string& cif, RunResult* run = nullptr) {
    Folder dir;
    dir.write("x.cif", cif);
    const RunResult r = dir.run({"REPORT_TXT", "x.cif"}, "");
    if (run) *run = r;
    if (!dir.has("x_structural_report.txt")) return "(no report)\n" + r.out;
    std::string kept;
    for (const std::string& l : lines_of(dir.text("x_structural_report.txt")))
        if (l.find("Working directory") == std::string::npos) kept += l + "\n";
    return kept;
}

const std::vector<std::string> kMoved = {"_exptl_crystal_colour", "_diffrn_measurement_device_type",
                                         "_refine_ls_R_factor_gt", "_diffrn_reflns_number",
                                         "_exptl_absorpt_coefficient_mu"};

// The report of cu3182sup1.cif (and of NaCl.cif with its formula as a text field) with values
// after a blank or a comment line, on the next line, as text fields, and items as one-row loops:
// the unchanged file's report, which shows Table 1 with its values.
TEST(CifItemValueRoads, TheReportReadsEachValueWhereverItStands) {
    const std::string cu = test_support::real_cif_text("cu3182sup1.cif");
    const std::string plain = report_of(cu);
    for (const char* line : {"          Final R indices [I>2sigma(I)]          R1  = 0.0453, wR2  = 0.0893",
                             "          Crystal color                          colourless"})
        ASSERT_TRUE(holds(plain, line)) << line << "\n" << plain;
    const struct {
        const char* what;
        std::string cif;
        std::vector<std::string> names;
    } cases[] = {
        {"after a blank line", items_changed(cu, kMoved, [](auto& n, auto& v) { return n + "\n\n" + v; }), kMoved},
        {"after a comment line",
         items_changed(cu, kMoved, [](auto& n, auto& v) { return n + "\n# the value follows\n" + v; }), kMoved},
        {"as text fields after a blank line",
         items_changed(cu, kMoved, [](auto& n, auto& v) { return n + "\n\n;" + unquoted(v) + "\n;"; }), kMoved},
        {"the R factors as a one-row loop",
         test_support::replaced_once(cu, "_refine_ls_R_factor_gt     0.0453\n_refine_ls_wR_factor_gt     0.0893\n",
                  "loop_\n_refine_ls_R_factor_gt\n_refine_ls_wR_factor_gt\n0.0453 0.0893\n"),
         {"_refine_ls_R_factor_gt", "_refine_ls_wR_factor_gt"}},
        {"the description and colour as a one-row loop",
         test_support::replaced_once(cu, "_exptl_crystal_description     plate\n_exptl_crystal_colour     colourless\n",
                  "loop_\n_exptl_crystal_description\n_exptl_crystal_colour\nplate colourless\n"),
         {"_exptl_crystal_description", "_exptl_crystal_colour"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        expect_same_reading(c.cif, cu, c.names);
        EXPECT_EQ(report_of(c.cif), plain);
    }

    const std::string nacl = test_support::real_cif_text("NaCl.cif");
    const std::string field = items_changed(nacl, {"_chemical_formula_sum"}, [](auto& n, auto& v) {
        return n + "\n;" + unquoted(v) + "\n;";
    });
    expect_same_reading(field, nacl, {"_chemical_formula_sum"});
    const std::string report = report_of(field);
    EXPECT_EQ(report, report_of(nacl));
    EXPECT_FALSE(holds(report, "Empirical formula                      ;")) << report;
}

// READ_CIF of NaCl.cif with a list written without rows before its operator, with
// _cell_length_a_su before _cell_length_a, and with its strings as text fields: the model of the
// file without them.
TEST(CifItemValueRoads, ReadCifTakesTheItemAfterARowlessListAndTheWholeName) {
    const std::string nacl = test_support::real_cif_text("NaCl.cif");
    const std::vector<std::string> tail = {"WRITE_CELL", "WRITE_SG", "LST_ATOMS", "CREATE_CIF", "CREATE_INS"};
    const auto session = [&](const std::string& cif) {
        return test_support::run_session({{"NaCl.cif", cif}}, {"READ_CIF NaCl.cif"}, tail);
    };
    // The file in P 1, its one operator as an item.
    const std::regex ops("loop_\n_symmetry_equiv_pos_as_xyz\n(?:  [^\n]*\n)+");
    ASSERT_TRUE(std::regex_search(nacl, ops)) << "the operator loop of NaCl.cif";
    std::string p1 = std::regex_replace(nacl, ops, "_symmetry_equiv_pos_as_xyz 'x, y, z'\n");
    p1 = test_support::replaced_once(p1, "_symmetry_space_group_name_H-M  \"F m 3 m\"", "_symmetry_space_group_name_H-M  'P 1'");
    const test_support::SessionOutcome in_p1 = session(p1);
    ASSERT_EQ(in_p1.status, 0) << in_p1.out;
    ASSERT_TRUE(holds(in_p1.out, "P 1")) << in_p1.out;
    const test_support::SessionOutcome after_list =
        session(test_support::replaced_once(p1, "_symmetry_equiv_pos_as_xyz", "loop_\n_journal_coden_ASTM\n\n_symmetry_equiv_pos_as_xyz"));
    EXPECT_EQ(test_support::session_differences(after_list, in_p1), "");

    const std::string a = std::regex_replace(nacl, std::regex("\n(_cell_length_a[ \t])"), "\n_cell_length_a_su 0.0003\n$1");
    ASSERT_NE(a, nacl);
    expect_same_reading(a, nacl, {"_cell_length_a"});
    EXPECT_EQ(test_support::session_differences(session(a), session(nacl)), "");
}

// A quoted Z is the same number: the session CIF written after READ_CIF holds it in the cell's
// section, in the order and form the unquoted file gives.
TEST(CifItemValueRoads, AQuotedZIsWrittenAsTheSameNumber) {
    const std::string batio3 = test_support::real_cif_text("BaTiO3.cif");
    const std::string quoted = test_support::replaced_once(batio3, "_cell_formula_units_Z            1", "_cell_formula_units_Z            \"1\"");
    ASSERT_NE(quoted, batio3);
    const auto session = [](const std::string& cif) {
        return test_support::run_session({{"BaTiO3.cif", cif}}, {"ACTA", "READ_CIF BaTiO3.cif"}, {"WRITE_CELL"});
    };
    const test_support::SessionOutcome plain = session(batio3), in_quotes = session(quoted);
    ASSERT_EQ(plain.status, 0) << plain.out;
    EXPECT_EQ(test_support::session_differences(in_quotes, plain), "");
}

// FILE of a four-row import CIF, in the default layout and in FREE, with its items in capitals,
// after a blank line, on the next line, after a tab, with a comment after them, as text fields:
// the unchanged file's session (its wavelength, formula, temperature and cell).
TEST(CifItemValueRoads, TheImportItemsOfAReflectionCifAreReadAsCifWritesThem) {
    const std::string import =
        "data_r\n_diffrn_radiation_wavelength 0.71073\n_cell_length_a 5.6402(2)\n_cell_length_b 5.6402(2)\n"
        "_cell_length_c 5.6402(2)\n_cell_angle_alpha 90\n_cell_angle_beta 90\n_cell_angle_gamma 90\n"
        "_symmetry_cell_setting cubic\n_symmetry_space_group_name_H-M 'F m -3 m'\n_chemical_formula_sum 'Na Cl'\n"
        "_cell_formula_units_Z 4\n_cell_measurement_temperature 100(2)\n_cell_measurement_reflns_used 2345\n"
        "_cell_measurement_theta_min 3.52\n_cell_measurement_theta_max 27.48\n_exptl_crystal_description cube\n"
        "_exptl_crystal_colour colourless\n_exptl_crystal_size_max 0.30\n_exptl_crystal_size_mid 0.20\n"
        "_exptl_crystal_size_min 0.10\nloop_\n_refln_index_h\n_refln_index_k\n_refln_index_l\n"
        "_refln_F_squared_meas\n_refln_F_squared_sigma\n_refln_scale_group_code\n"
        "   1    1    1   123.45     1.25    1\n   2    0    0   456.70     3.10    1\n"
        "   2    2    0   321.00     2.50    1\n   3    1    1    45.60     0.80    1\n";
    const std::vector<std::string> items = {
        "_diffrn_radiation_wavelength", "_cell_length_a", "_cell_length_b", "_cell_length_c", "_cell_angle_alpha",
        "_cell_angle_beta", "_cell_angle_gamma", "_chemical_formula_sum", "_cell_measurement_temperature",
        "_cell_measurement_theta_min", "_exptl_crystal_colour", "_exptl_crystal_size_max"};
    const struct {
        const char* what;
        std::function<std::string(const std::string&, const std::string&)> how;
    } cases[] = {
        {"names in capitals",
         [](const std::string& n, const std::string& v) {
             std::string u = n;
             for (char& c : u) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
             return u + " " + v;
         }},
        {"after a blank line", [](auto& n, auto& v) { return n + "\n\n" + v; }},
        {"on the next line", [](auto& n, auto& v) { return n + "\n   " + v; }},
        {"after a tab", [](auto& n, auto& v) { return n + "\t" + v; }},
        {"a comment after the value", [](auto& n, auto& v) { return n + " " + v + " # as measured"; }},
        {"text fields", [](auto& n, auto& v) { return n + "\n;" + unquoted(v) + "\n;"; }},
        // A quoted number is its number: the wavelength, the cell, the temperature and the size.
        {"in apostrophes", [](auto& n, auto& v) { return n + " '" + unquoted(v) + "'"; }},
        {"in double quotes", [](auto& n, auto& v) { return n + " \"" + unquoted(v) + "\""; }},
    };
    for (const char* layout : {"", " FREE"}) {
        SCOPED_TRACE(std::string("layout:") + layout);
        const std::vector<std::string> tail = {std::string("FILE r.cif") + layout, "WRITE_CELL", "CREATE_CIF"};
        const test_support::SessionOutcome unchanged = test_support::run_session({{"r.cif", import}}, {}, tail);
        ASSERT_TRUE(holds(unchanged.out, "Total number of reflections                    :          4")) << unchanged.out;
        ASSERT_FALSE(holds(unchanged.out, "No wavelength")) << unchanged.out;
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            const std::string cif = items_changed(import, items, c.how);
            if (*layout == '\0') expect_same_reading(cif, import, items);
            const test_support::SessionOutcome s = test_support::run_session({{"r.cif", cif}}, {}, tail);
            EXPECT_EQ(test_support::session_differences(s, unchanged), "");
        }
    }
}

// EXTRACT of a SHELXL CIF whose embedded files follow a list written without rows and a blank
// line: the files of the CIF without the list.
TEST(CifItemValueRoads, ExtractTakesTheEmbeddedFilesAfterARowlessList) {
    const std::string b7 = test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/cif/b7.cif");
    const std::string listed = test_support::replaced_once(b7, "_shelx_res_file", "loop_\n_publ_author_name\n\n_shelx_res_file");
    Folder plain, changed;
    plain.write("b7.cif", b7);
    changed.write("b7.cif", listed);
    const RunResult want = plain.run({"EXTRACT", "b7.cif"}, "");
    const RunResult got = changed.run({"EXTRACT", "b7.cif"}, "");
    ASSERT_TRUE(plain.has("b7_1_b7.res")) << want.out;
    EXPECT_EQ(got.status, 0);
    EXPECT_FALSE(holds(got.out, "No .RES file")) << got.out;
    for (const char* f : {"b7_1_b7.res", "b7_1_b7.hkl", "b7_1_b7.fab"}) {
        ASSERT_TRUE(changed.has(f)) << f << "\n" << got.out;
        EXPECT_EQ(changed.text(f), plain.text(f)) << f;
    }
}

}  // namespace
