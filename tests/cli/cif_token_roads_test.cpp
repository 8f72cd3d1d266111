// Whole-program runs of CIF files whose items CIF reads by their tokens: lines of a text field
// that look like items, a data_ line or a loop are text; an item stands in its own data block (a
// structure's block takes a block named global's items only); several items stand on one line;
// a text field and a quoted text are read whole. Each changed file is read by gemmi as the plain
// one (or the block alone), and READ_CIF with its session CIF and CREATE_INS, REPORT_TXT, FILE in
// both layouts and UB_MAT give what the plain file gives.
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
using test_support::SessionOutcome;
using Folder = test_support::RunFolderWithEmptySettings;


std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// gemmi reads the names of `names` in the two files with the same values (the last block that
// gives a name, as the reader's lines hold them).
void expect_same_reading(const std::string& changed, const std::string& plain, const std::vector<std::string>& names) {
    Folder dir;
    dir.write("changed.cif", changed);
    dir.write("plain.cif", plain);
    READ_WITH_INDEPENDENT_READER(got, dir.file("changed.cif"));
    READ_WITH_INDEPENDENT_READER(want, dir.file("plain.cif"));
    for (const std::string& n : names) {
        const std::string key = lower(n);
        const std::string w = want.values.count(key) ? want.values.at(key) : "(not read)";
        EXPECT_EQ(got.values.count(key) ? got.values.at(key) : "(not read)", w) << key;
    }
}

std::string report_of(const std::string& cif) { return test_support::structural_report_of(cif); }

// READ_CIF of the file with the session CIF kept, then the model's listings and CREATE_INS.
SessionOutcome read_cif(const std::string& cif) {
    return test_support::run_session({{"x.cif", cif}}, {"ACTA", "READ_CIF x.cif"},
                                     {"WRITE_CELL", "WRITE_SG", "LST_ATOMS", "CREATE_INS"});
}

// A session of the keywords on the file x.cif, with the cell it leaves.
SessionOutcome session_of(const std::string& cif, const std::string& keyword) {
    return test_support::run_session({{"x.cif", cif}}, {}, {keyword, "WRITE_CELL", "CREATE_CIF"});
}

// An import-layout reflection CIF of four rows: its items, then `more` before the loop.
std::string import_cif(const std::string& more = "") {
    return "data_r\n_diffrn_radiation_wavelength 0.71073\n_cell_length_a 5.6402(2)\n_cell_length_b 5.6402(2)\n"
           "_cell_length_c 5.6402(2)\n_cell_angle_alpha 90\n_cell_angle_beta 90\n_cell_angle_gamma 90\n"
           "_symmetry_cell_setting cubic\n_symmetry_space_group_name_H-M 'F m -3 m'\n_chemical_formula_sum 'Na Cl'\n"
           "_cell_measurement_temperature 100(2)\n_cell_measurement_theta_min 3.52\n"
           "_exptl_crystal_colour colourless\n_exptl_crystal_size_max 0.30\n_exptl_crystal_size_mid 0.20\n"
           "_exptl_crystal_size_min 0.10\n" +
           more +
           "loop_\n_refln_index_h\n_refln_index_k\n_refln_index_l\n"
           "_refln_F_squared_meas\n_refln_F_squared_sigma\n_refln_scale_group_code\n"
           "   1    1    1   123.45     1.25    1\n   2    0    0   456.70     3.10    1\n"
           "   2    2    0   321.00     2.50    1\n   3    1    1    45.60     0.80    1\n";
}

const char* const kUbItems =
    "_diffrn_orient_matrix_UB_11 0.0123\n_diffrn_orient_matrix_UB_12 -0.1502\n_diffrn_orient_matrix_UB_13 0.0456\n"
    "_diffrn_orient_matrix_UB_21 0.1498\n_diffrn_orient_matrix_UB_22 0.0101\n_diffrn_orient_matrix_UB_23 -0.0222\n"
    "_diffrn_orient_matrix_UB_31 0.0311\n_diffrn_orient_matrix_UB_32 0.0402\n_diffrn_orient_matrix_UB_33 0.1710\n";

// The lines of a text field that look like items, a block and a loop (as an embedded .fcf's
// lines are), then the same field holding plain text.
const char* const kItemsInAField =
    "_computing_data_collection\n;\n_diffrn_radiation_wavelength 1.5418\n_refine_ls_R_factor_gt 0.9999\n"
    "_exptl_crystal_colour red\n_chemical_formula_sum 'Xe Kr'\n_cell_length_a 9.9\n_publ_section_title 'not it'\n"
    "data_inside\nloop_\n_refln_index_h\n_refln_index_k\n;\n";
const char* const kPlainField = "_computing_data_collection\n;\nthe collection program\n;\n";

TEST(CifTokenRoads, TheLinesOfATextFieldAreText) {
    // cu3182sup1.cif with those lines in its systematic name's field: gemmi reads its items as
    // the file's own, and so do READ_CIF, its session CIF, CREATE_INS and the report.
    const std::string cu = test_support::real_cif_text("cu3182sup1.cif");
    const std::string name = "3-Phenyltetrahydropyrimido[4,5-<i>c</i>]pyridazine 2'-deoxyribonucleoside\n";
    std::string field = kItemsInAField;
    field = field.substr(field.find(";\n") + 2);
    field = field.substr(0, field.rfind(";\n"));
    const std::string changed = test_support::replaced_once(cu, name, name + field);
    const std::vector<std::string> names = {"_diffrn_radiation_wavelength", "_refine_ls_R_factor_gt",
                                            "_exptl_crystal_colour", "_chemical_formula_sum", "_cell_length_a",
                                            "_publ_section_title"};
    expect_same_reading(changed, cu, names);
    const SessionOutcome plain = read_cif(cu);
    ASSERT_EQ(plain.status, 0) << plain.out;
    ASSERT_TRUE(plain.files.count("mirvante.cif")) << plain.out;
    EXPECT_EQ(test_support::session_differences(read_cif(changed), plain), "");
    const std::string report = report_of(cu);
    ASSERT_TRUE(holds(report, "R1  = 0.0453")) << report;
    EXPECT_EQ(report_of(changed), report);

    // An import CIF with such a field (nine UB items in it too): FILE in both layouts and UB_MAT
    // read what the file with a plain field reads, and no UB matrix.
    const std::string in_field = import_cif(test_support::replaced_once(kItemsInAField, "data_inside\n", std::string(kUbItems) + "data_inside\n"));
    const std::string plain_import = import_cif(kPlainField);
    expect_same_reading(in_field, plain_import, {"_diffrn_radiation_wavelength", "_cell_length_a", "_chemical_formula_sum"});
    for (const char* keyword : {"FILE x.cif", "FILE x.cif FREE", "UB_MAT x.cif"}) {
        SCOPED_TRACE(keyword);
        const SessionOutcome want = session_of(plain_import, keyword);
        ASSERT_FALSE(holds(want.out, "No wavelength")) << want.out;
        EXPECT_EQ(test_support::session_differences(session_of(in_field, keyword), want), "");
    }
}

TEST(CifTokenRoads, AStructureTakesTheItemsOfItsOwnBlockAndOfAGlobalBlock) {
    // two_structures.cif (CaTiO3, then BaTiO3): READ_CIF and the report read its first block as
    // that block alone, none of the second's colour, temperature, wavelength, R1 or device.
    const std::string two = test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/cif/two_structures.cif");
    const std::size_t second = two.find("\ndata_1513252");
    ASSERT_NE(second, std::string::npos);
    const std::string first_alone = two.substr(0, second + 1);
    const SessionOutcome alone = read_cif(first_alone);
    ASSERT_EQ(alone.status, 0) << alone.out;
    EXPECT_EQ(test_support::session_differences(read_cif(two), alone), "");
    const std::string report = report_of(two);
    EXPECT_EQ(report, report_of(first_alone));
    for (const char* line : {"Empirical formula                      Ca O3 Ti", "Temperature                            ? K"})
        EXPECT_TRUE(holds(report, line)) << line << "\n" << report;

    // An import CIF: a later block's items are none of the first's; a block named global gives
    // them, before the structure's block as after it.
    const std::string without = test_support::replaced_once(import_cif(), "_diffrn_radiation_wavelength 0.71073\n", "");
    const std::string later = without + "data_other\n_diffrn_radiation_wavelength 1.5418\n_exptl_crystal_colour red\n";
    const std::string global_before = "data_global\n_diffrn_radiation_wavelength 0.71073\n" + without;
    const std::string global_after = without + "data_global\n_diffrn_radiation_wavelength 0.71073\n";
    for (const char* keyword : {"FILE x.cif", "FILE x.cif FREE"}) {
        SCOPED_TRACE(keyword);
        const SessionOutcome lacking = session_of(without, keyword);
        ASSERT_TRUE(holds(lacking.out, "No wavelength")) << lacking.out;
        EXPECT_EQ(test_support::session_differences(session_of(later, keyword), lacking), "");
        const SessionOutcome whole = session_of(import_cif(), keyword);
        for (const std::string& cif : {global_before, global_after}) {
            const SessionOutcome s = session_of(cif, keyword);
            EXPECT_FALSE(holds(s.out, "No wavelength")) << s.out;
            EXPECT_EQ(s.status, whole.status);
        }
    }
}

// Items joined two or three to a line: each is read, as gemmi reads it.
std::string joined(const std::string& text, const std::string& prefix, int per_line) {
    std::string out;
    int on_line = 0;
    for (const std::string& l : lines_of(text)) {
        const bool item = l.rfind(prefix, 0) == 0;
        if (item && on_line > 0 && on_line < per_line) {
            out += "   " + l;
            ++on_line;
            continue;
        }
        if (!out.empty()) out += "\n";
        out += l;
        on_line = item ? 1 : 0;
    }
    return out + "\n";
}

TEST(CifTokenRoads, SeveralItemsOnALineAreEachRead) {
    const std::string plain = import_cif(kUbItems);
    const std::string cells = joined(plain, "_cell_length_", 3);
    const std::string two = joined(joined(joined(cells, "_cell_angle_", 3), "_exptl_crystal_size_", 3),
                                   "_diffrn_orient_matrix_UB_", 3);
    ASSERT_TRUE(holds(two, "_cell_length_a 5.6402(2)   _cell_length_b 5.6402(2)   _cell_length_c 5.6402(2)")) << two;
    expect_same_reading(two, plain, {"_cell_length_b", "_cell_angle_gamma", "_diffrn_orient_matrix_ub_33",
                                     "_exptl_crystal_size_min"});
    for (const char* keyword : {"FILE x.cif", "FILE x.cif FREE", "UB_MAT x.cif"}) {
        SCOPED_TRACE(keyword);
        const SessionOutcome want = session_of(plain, keyword);
        EXPECT_FALSE(holds(want.out, "incomplete")) << want.out;
        EXPECT_EQ(test_support::session_differences(session_of(two, keyword), want), "");
    }
    // The report of cu3182sup1.cif with its cell items on one line.
    const std::string cu = test_support::real_cif_text("cu3182sup1.cif");
    const std::string cell_line = joined(cu, "_cell_length_", 3);
    ASSERT_NE(cell_line, cu);
    expect_same_reading(cell_line, cu, {"_cell_length_b", "_cell_length_c"});
    EXPECT_EQ(report_of(cell_line), report_of(cu));
}

TEST(CifTokenRoads, ATextFieldAndAQuotedTextAreReadWhole) {
    // NaCl.cif with its formula as a text field of two lines: the model and the session CIF of
    // the formula 'Na Cl' (58.44 g/mol).
    const std::string nacl = test_support::real_cif_text("NaCl.cif");
    const std::string field = test_support::replaced_once(nacl, "_chemical_formula_sum 'Na Cl'", "_chemical_formula_sum\n;\nNa\nCl\n;");
    const SessionOutcome plain = read_cif(nacl);
    ASSERT_TRUE(plain.files.count("mirvante.cif")) << plain.out;
    ASSERT_TRUE(holds(plain.files.at("mirvante.cif"), "58.44")) << plain.files.at("mirvante.cif");
    EXPECT_EQ(test_support::session_differences(read_cif(field), plain), "");

    // A title quoted with the other quote kind inside: CREATE_INS's TITL is gemmi's whole value.
    const std::regex title("_publ_section_title\n;\n[^;]*;\n");
    ASSERT_TRUE(std::regex_search(nacl, title));
    for (const char* written : {"\"Structure of 2,2'-bipyridine N,N'-dioxide\"", "\"The 'best' rutile\"",
                                "'it\"s the \"best\" one'"}) {
        SCOPED_TRACE(written);
        const std::string cif = std::regex_replace(nacl, title, std::string("_publ_section_title ") + written + "\n");
        Folder dir;
        dir.write("x.cif", cif);
        READ_WITH_INDEPENDENT_READER(reading, dir.file("x.cif"));
        const std::vector<std::string> texts = cif_reader::texts(reading, "_publ_section_title");
        ASSERT_EQ(texts.size(), 1u) << reading.out;
        const SessionOutcome s = read_cif(cif);
        const auto ins = s.files.find("x_CIF.INS");
        ASSERT_NE(ins, s.files.end()) << s.out;
        EXPECT_EQ(lines_of(ins->second).front(), "TITL " + texts.front());
    }
}

}  // namespace
