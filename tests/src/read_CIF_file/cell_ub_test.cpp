// The cell with its uncertainties, the UB matrix and the position before the reflection
// rows of a data-collection CIF, on small files.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "base/Units.h"
#include "src/mirvante_mod.h"
#include "src/read_CIF_file.h"
#include "tests/base/output_lines.h"
#include "tests/src/read_CIF_file/cif_unit_fixture.h"

namespace {

using namespace GLOBAL_VARIABLES;
using test_support::info;

// Feeds short CIF texts to the readers of the cell, of the UB matrix and of the header before the
// reflection rows, and compares what each leaves in its arguments and in the global flags. In the
// tests that work on a unit, open_cif supplies the text, the reader runs on kUnit, and next_line()
// then tells at which line it stopped. Outputs are mostly preset to a value the file does not
// hold, such as -1, 9 or the opposite flag, so an output left alone differs from one written.
constexpr int kUnit = 12;

class CellUbTest : public test_support::CifUnitTest {};

TEST_F(CellUbTest, ACellValueGivesItsUncertaintyInUnitsOfItsLastDecimal) {
    struct Case {
        const char* text;
        float value, esd;  // afterwards; both start at -1
        // The state expected in KEYWORD_CELL_ESD, which the loop clears before each call: true
        // means that this call set it.
        bool esd_known;
    };
    // The digits in parentheses count in the last written decimal: 5.43(12) gives 12 x 0.01 =
    // 0.12, and 5.6400(2) gives 2 x 0.0001 = 0.0002, so trailing zeros matter.
    const std::vector<Case> cases = {
        {"5.43(12)", 5.43f, 0.12f, true},
        {"2.7(3)", 2.7f, 0.3f, true},
        {"5.6400(2)", 5.64f, 0.0002f, true},
        // Without a decimal point the uncertainty is in units, and not called known.
        {"120(2)", 120.0f, 2.0f, false},
        {"7.1", 7.1f, -1.0f, false},
        {"?", -1.0f, -1.0f, false},
        {"  90.00", 90.0f, -1.0f, false},
        // A part that does not read leaves its output, unscaled.
        {"5.43(x)", 5.43f, -1.0f, false},
        {"x(3)", -1.0f, 3.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Cleared for each case, or the true left by 5.6400(2) would still stand when 120(2)
        // expects false.
        KEYWORD_CELL_ESD = false;
        float value = -1.0f, esd = -1.0f;
        GET_CELL_PARAM(c.text, value, esd, "a");
        EXPECT_FLOAT_EQ(value, c.value);
        EXPECT_FLOAT_EQ(esd, c.esd);
        EXPECT_EQ(KEYWORD_CELL_ESD, c.esd_known);
    }
}

TEST_F(CellUbTest, TheSixCellItemsInAnyOrderEndTheScanAtTheLineThatCompletesThem) {
    // An item with the value ? counts as met, and a repeated one adds nothing to the set. The
    // sixth different item is therefore beta, and the scan ends there, before the last a line with
    // its 9.
    open_cif("data_x\n_cell_angle_gamma 120\n_cell_length_a   5.6400(2)\n_other 1\n_cell_length_b 5.6400(2)\n"
             "_cell_length_c ?\n_cell_angle_alpha 90\n_cell_length_a 5.7\n_cell_angle_beta 90.00(3)\n"
             "_after\n_cell_length_a 9\n");
    // The 1 put in for c must come back, as its ? gives no number.
    std::array<float, 6> cell{1, 1, 1, 1, 1, 1}, esd{};
    esd.fill(-1.0f);
    GET_CELL_PARAMETERS_FROM_CIF_FILE(kUnit, cell, esd);
    // a met again before the set was complete: the later value.
    EXPECT_EQ(cell, (std::array<float, 6>{5.7f, 5.64f, 1.0f, 90.0f, 90.0f, 120.0f}));
    EXPECT_FLOAT_EQ(esd[0], 0.0002f);  // the uncertainty of the first a line stays
    EXPECT_FLOAT_EQ(esd[1], 0.0002f);
    // Neither the ? of c nor the plain 90 and 120 writes an uncertainty; gamma below also keeps
    // its -1.
    EXPECT_FLOAT_EQ(esd[2], -1.0f);
    EXPECT_FLOAT_EQ(esd[4], 0.03f);
    EXPECT_FLOAT_EQ(esd[5], -1.0f);
    EXPECT_TRUE(KEYWORD_CELL_ESD);
    // CIF_PARAMETER keeps the text of the file, with parentheses or ?, even where no number came
    // out of it.
    EXPECT_EQ(CIF_PARAMETER.cell_length_a, "5.7");
    EXPECT_EQ(CIF_PARAMETER.cell_length_b, "5.6400(2)");
    EXPECT_EQ(CIF_PARAMETER.cell_length_c, "?");
    EXPECT_EQ(CIF_PARAMETER.cell_angle_gamma, "120");
    EXPECT_EQ(next_line(), "_after");
}

// A missing cell item leaves the caller's value of it, saying nothing and going on (the caller
// refuses the file); one after blanks or a tab, or quoted, is read as the others (blanks, tabs
// and quotes delimit CIF values).
TEST_F(CellUbTest, ACellItemMissingIsLeftToTheCallerAndOneIndentedOrQuotedIsRead) {
    // The five items without a, used first alone and then behind each spelling of the a line.
    const std::string others = "_cell_length_b 5\n_cell_length_c 5\n_cell_angle_alpha 90\n_cell_angle_beta 90\n"
                               "_cell_angle_gamma 90\n";
    open_cif(others);
    std::array<float, 6> cell{}, esd{};
    // A value that no line of the file gives, so finding it afterwards proves that a was not
    // written.
    cell[0] = -7.0f;
    std::string out;
    EXPECT_FALSE(test_support::ends_program([&] { GET_CELL_PARAMETERS_FROM_CIF_FILE(kUnit, cell, esd); }, out));
    EXPECT_EQ(out, "");
    EXPECT_FLOAT_EQ(cell[0], -7.0f);
    EXPECT_FLOAT_EQ(cell[1], 5.0f);
    for (const std::string& a : {std::string("  _cell_length_a 5.64\n"), std::string("\t_cell_length_a\t5.64\n"),
                                 std::string("_cell_length_a '5.64'\n")}) {
        SCOPED_TRACE(a);
        open_cif(a + others);
        // Emptied on each pass, so that a 5.64 from the pass before cannot satisfy the check.
        cell = {};
        EXPECT_FALSE(test_support::ends_program([&] { GET_CELL_PARAMETERS_FROM_CIF_FILE(kUnit, cell, esd); }, out));
        EXPECT_FLOAT_EQ(cell[0], 5.64f);
        EXPECT_EQ(CIF_PARAMETER.cell_length_a, "5.64");
    }
}

MATH_MODULE::Mat3 filled(float v) {
    MATH_MODULE::Mat3 m;
    for (auto& row : m.m)
        for (float& x : row) x = v;
    return m;
}

// All nine values differ, so an element stored in the wrong place shows. They have four decimals,
// which the six written by std::to_string keep in full.
const float kUb[3][3] = {{0.0123f, -0.1502f, 0.0456f}, {0.1498f, 0.0101f, -0.0222f}, {0.0311f, 0.0402f, 0.1710f}};

// The UB item lines of the elements in the order given, with their values, or with the
// value given.
std::string ub_lines(const std::vector<std::pair<int, int>>& elements, const std::string& value = "") {
    std::string text;
    // Elements are numbered from 1 as in the item names, the array from 0: {1, 2} takes kUb[0][1]
    // and gives "_diffrn_orient_matrix_UB_12 -0.150200".
    for (const auto& [i, j] : elements)
        text += "_diffrn_orient_matrix_UB_" + std::to_string(i) + std::to_string(j) + " " +
                (value.empty() ? std::to_string(kUb[i - 1][j - 1]) : value) + "\n";
    return text;
}

// Puts one blank before each line, to show that an item need not start in the first column.
std::string indented(const std::string& text) {
    std::string out;
    for (const std::string& line : test_support::lines_of(text)) out += " " + line + "\n";
    return out;
}

TEST_F(CellUbTest, TheUbMatrixIsKnownOnlyWhenAllNineElementsWereRead) {
    const std::vector<std::pair<int, int>> rows = {{1, 1}, {1, 2}, {1, 3}, {2, 1}, {2, 2}, {2, 3}, {3, 1}, {3, 2}, {3, 3}};
    const std::vector<std::pair<int, int>> but_33(rows.begin(), rows.end() - 1);
    // This order and the mixed one also end with 3 3, because the reader stops at that element
    // whatever came before it.
    const std::vector<std::pair<int, int>> columns = {{1, 1}, {2, 1}, {3, 1}, {1, 2}, {2, 2}, {3, 2}, {1, 3}, {2, 3}, {3, 3}};
    const std::vector<std::pair<int, int>> mixed = {{2, 3}, {1, 1}, {3, 2}, {1, 3}, {2, 1}, {3, 1}, {1, 2}, {2, 2}, {3, 3}};
    struct Case {
        const char* why;
        std::string cif;
        bool known;
        std::vector<std::pair<int, int>> read;  // the elements taken from the file
        std::string next;
    };
    // For an element given twice the later number counts: the 5 of _11 is replaced, and a ? is
    // made good by a later line. A ? at _33 still ends the scan, so that matrix stays incomplete.
    const std::vector<Case> cases = {
        {"row order", "data_x\n" + ub_lines(rows) + "_after\n", true, rows, "_after"},
        {"column order", ub_lines(columns), true, rows, "<end>"},
        {"mixed order, an element twice", ub_lines({{1, 1}}, "5") + ub_lines(mixed), true, rows, "<end>"},
        // The scan ends at _33: what follows it is not read, and one element is no matrix.
        {"_33 first", ub_lines({{3, 3}}) + ub_lines(but_33), false, {{3, 3}}, "_diffrn_orient_matrix_UB_11 0.012300"},
        {"_33 ?", ub_lines(but_33) + ub_lines({{3, 3}}, "?") + "_after\n", false, but_33, "_after"},
        {"an element ? read again later", ub_lines({{1, 2}}, "?") + ub_lines(mixed), true, rows, "<end>"},
        {"no _33", ub_lines(but_33), false, but_33, "<end>"},
        {"indented items", indented(ub_lines(rows)), true, rows, "<end>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        open_cif(c.cif);
        // Elements that are not read must still be 9 afterwards; the expected matrix starts from
        // the same filling.
        UB_MATRIX = filled(9.0f);
        // Both flags start opposite to the expected result, so the reader has to write them for an
        // incomplete matrix too.
        UB_MATRIX_KNOWN = UB_CIF_COMPLETE = !c.known;
        GET_UB_MATRIX_FROM_CIF_FILE(kUnit, UB_MATRIX);
        EXPECT_EQ(UB_MATRIX_KNOWN, c.known);
        EXPECT_EQ(UB_CIF_COMPLETE, c.known);
        MATH_MODULE::Mat3 expected = filled(9.0f);
        for (const auto& [i, j] : c.read) expected(i, j) = kUb[i - 1][j - 1];
        EXPECT_EQ(UB_MATRIX, expected);
        EXPECT_EQ(next_line(), c.next);
    }
}

TEST_F(CellUbTest, TheUnitIsLeftBeforeTheFirstReflectionRow) {
    const std::string head = "data_x\n_cell_length_a 5\nloop_\n_refln_index_h\n_refln_index_k\n_refln_index_l\n"
                             "_refln_F_squared_meas\n";
    // The blanks before the first name and after the last one check that a header item is
    // recognised with blanks around it.
    const std::string cosines =
        "  _refln_nonius_incident_cos_astar\n_refln_nonius_diffracted_cos_astar\n_refln_nonius_incident_cos_bstar\n"
        "_refln_nonius_diffracted_cos_bstar\n_refln_nonius_incident_cos_cstar\n_refln_nonius_diffracted_cos_cstar  \n";
    const std::string row = "   1    1    1   123.45     1.25    1\n";
    struct Case {
        const char* why;
        std::string cif;
        bool cosines;
        const char* next;
    };
    // The header may end at different items, and the row after it must remain unread in each form.
    // Without a row, or without a loop, the reader runs to the end of the file.
    const std::vector<Case> cases = {
        {"eleven items with the cosines", head + "_refln_F_squared_sigma\n_refln_scale_group_code\n" + cosines + row,
         true, "   1    1    1   123.45     1.25    1"},
        {"the other name of the last cosine", head + "_refln_F_squared_sigma\n_nonius_refln_diffracted_cos_cstar\n" + row,
         true, "   1    1    1   123.45     1.25    1"},
        {"sigma last", head + " _refln_F_squared_sigma\n" + row, false, "   1    1    1   123.45     1.25    1"},
        {"the file ends after the header", head + "_refln_F_squared_sigma\n_refln_scale_group_code\n", false, "<end>"},
        {"no loop", "data_x\n_cell_length_a 5\n", false, "<end>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        open_cif(c.cif);
        // Starts opposite to the expected answer, so a header without the cosines must set it to
        // false.
        bool flag = !c.cosines;
        READ_LINES_BEFORE_HKL(kUnit, flag);
        EXPECT_EQ(flag, c.cosines);
        EXPECT_EQ(next_line(), std::string(c.next));
    }
}

}  // namespace
