// The orientation-matrix, cell and theta-range sections of the output CIF and the cell line
// with its uncertainty.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "src/create_CIF.h"
#include "src/mirvante_mod.h"
#include "tests/src/create_CIF/section_fixture.h"

namespace {

using namespace GLOBAL_VARIABLES;
using Lines = std::vector<std::string>;
using test_support::after;

class CifCellTest : public test_support::CifSectionTest {
protected:
    void cell() {
        UNIT_CELL.PARAM = {10.2345f, 6.1234f, 7.3456f, 90.0f, 95.12f, 90.0f};
        UNIT_CELL.PARAM_ESD = {0.0012f, 0.00004f, 0.0003f, 0.0f, 0.0021f, 0.0f};
        UNIT_CELL.VOLUME = 457.123f;
        UNIT_CELL.VOLUME_ESD = 0.045f;
    }
};

// The value of the current cell with its uncertainty in units of the last decimal, the
// parentheses left out below half a unit.
TEST_F(CifCellTest, CellLineWithItsUncertainty) {
    cell();
    const std::pair<int, Lines> cases[] = {
        {1, {"_cell_length_a                           10.2345(12)"}},
        {2, {"_cell_length_b                            6.1234"}},
        {5, {"_cell_angle_beta                         95.1200(21)"}},
        {6, {"_cell_angle_gamma                        90.0000"}},
        {7, {"_cell_volume                             457.123(45)"}},
        {0, {}},
        {8, {}},
    };
    for (const auto& [i, lines] : cases) EXPECT_EQ(lines_written([i] { WRITE_CIF_CELL_PARAMETER(i); }), lines) << i;
}

TEST_F(CifCellTest, OrientationMatrixItemsRunOverTheFirstIndex) {
    const Lines banner = this->banner_lines("ORIENTATION MATRIX");
    const Lines zeros = {"_diffrn_orient_matrix_UB_11   0.0000000", "_diffrn_orient_matrix_UB_21   0.0000000",
                         "_diffrn_orient_matrix_UB_31   0.0000000", "_diffrn_orient_matrix_UB_12   0.0000000",
                         "_diffrn_orient_matrix_UB_22   0.0000000", "_diffrn_orient_matrix_UB_32   0.0000000",
                         "_diffrn_orient_matrix_UB_13   0.0000000", "_diffrn_orient_matrix_UB_23   0.0000000",
                         "_diffrn_orient_matrix_UB_33   0.0000000", ""};
    Lines lines = section_lines("UB_MATRIX");
    ASSERT_EQ(lines.size(), 1 + banner.size() + zeros.size());
    EXPECT_EQ(lines[0], "");
    EXPECT_EQ(Lines(lines.begin() + 1, lines.begin() + 1 + static_cast<long>(banner.size())), banner);
    EXPECT_EQ(after(lines, 1 + banner.size()), zeros);

    UB_MATRIX_VALUES(2, 1) = -0.0123456f;
    UB_MATRIX_VALUES(1, 3) = 0.5f;
    lines = after(section_lines("UB_MATRIX"), 1 + banner.size());
    EXPECT_EQ(lines[1], "_diffrn_orient_matrix_UB_21  -0.0123456");
    EXPECT_EQ(lines[6], "_diffrn_orient_matrix_UB_13   0.5000000");
}

TEST_F(CifCellTest, PlainCellOfTheCurrentValues) {
    UNIT_CELL.PARAM = {5.4321f, 6.1234f, 7.3456f, 90.0f, 95.12f, 90.0f};
    UNIT_CELL.VOLUME = 243.1f;
    CIF_CELL_MEASUREMENT.temperature = "?";
    const Lines expected = {"",
                            "_cell_length_a                         5.43210",
                            "_cell_length_b                         6.12340",
                            "_cell_length_c                         7.34560",
                            "_cell_angle_alpha                     90.00000",
                            "_cell_angle_beta                      95.12000",
                            "_cell_angle_gamma                     90.00000",
                            "_cell_volume                         243.10001",
                            "_cell_measurement_temperature           ?"};
    EXPECT_EQ(section_lines("CELL_PARAM"), expected);
    // The su's a structure file gave: value(su), with the decimals each su needs.
    UNIT_CELL.PARAM_ESD = {0.0012f, 0.0f, 0.00009f, 0.0f, 0.0021f, 0.0f};
    UNIT_CELL.VOLUME_ESD = 0.6f;
    const Lines with_su = {"",
                           "_cell_length_a                      5.4321(12)",
                           "_cell_length_b                         6.12340",
                           "_cell_length_c                      7.34560(9)",
                           "_cell_angle_alpha                     90.00000",
                           "_cell_angle_beta                     95.120(2)",
                           "_cell_angle_gamma                     90.00000",
                           "_cell_volume                          243.1(6)",
                           "_cell_measurement_temperature           ?"};
    EXPECT_EQ(section_lines("CELL_PARAM"), with_su);
    UNIT_CELL.PARAM_ESD = {};
    UNIT_CELL.VOLUME_ESD = 0.0f;
    // A powder CIF keeps the "?" here; a blank text also writes "?".
    CIF_powder = true;
    CIF_PARAMETER_DEVICE.diffracto_temperature = "293(2)";
    EXPECT_EQ(section_lines("CELL_PARAM").back(), "_cell_measurement_temperature           ?");
    CIF_CELL_MEASUREMENT.temperature = "  ";
    EXPECT_EQ(section_lines("CELL_PARAM").back(), "_cell_measurement_temperature           ?");
}

TEST_F(CifCellTest, CellWithUncertaintiesFromTheTextsOrTheCell) {
    cell();
    // All texts missing: every line from the cell.
    const Lines from_cell = {"_cell_length_a                           10.2345(12)",
                             "_cell_length_b                            6.1234",
                             "_cell_length_c                            7.3456(3)",
                             "_cell_angle_alpha                        90.0000",
                             "_cell_angle_beta                         95.1200(21)",
                             "_cell_angle_gamma                        90.0000",
                             "_cell_volume                             457.123(45)",
                             "_cell_formula_units_Z                  ?",
                             "_cell_measurement_temperature          ?"};
    EXPECT_EQ(section_lines("CELL_PARAM_ESD"), from_cell);

    // Texts read from a CIF of the cell held are written as they stand, a leading blank
    // included; a blank one writes "?"; one of another cell (a cell read after the CIF) gives
    // way to the cell held.
    CIF_PARAMETER.cell_length_a = "10.2345(5)";
    CIF_PARAMETER.cell_length_b = " 6.1234(2)";
    CIF_PARAMETER.cell_length_c = "7.3400(3)";
    CIF_PARAMETER.cell_angle_alpha = "   ";
    CIF_PARAMETER.cell_formula_units_Z = "4";
    CIF_CELL_MEASUREMENT.temperature = "100(2)";
    const Lines lines = section_lines("CELL_PARAM_ESD");
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[0], "_cell_length_a                         10.2345(5)");
    EXPECT_EQ(lines[1], "_cell_length_b                          6.1234(2)");
    EXPECT_EQ(lines[2], from_cell[2]);
    EXPECT_EQ(lines[3], "_cell_angle_alpha                      ?");
    EXPECT_EQ(lines[7], "_cell_formula_units_Z                  4");
    EXPECT_EQ(lines[8], "_cell_measurement_temperature          100(2)");
}

// The temperature value starts in column 41 in the plain cell, 40 with uncertainties, 39 in a
// powder CIF, where a missing one is the diffractometer's.
TEST_F(CifCellTest, TemperatureColumns) {
    CIF_PARAMETER_DEVICE.diffracto_temperature = "293(2)";
    CIF_CELL_MEASUREMENT.temperature = "?";
    EXPECT_EQ(section_lines("CELL_PARAM").back(), "_cell_measurement_temperature           ?");
    EXPECT_EQ(section_lines("CELL_PARAM_ESD").back(), "_cell_measurement_temperature          ?");
    CIF_powder = true;
    EXPECT_EQ(section_lines("CELL_PARAM_ESD").back(), "_cell_measurement_temperature         293(2)");
    CIF_CELL_MEASUREMENT.temperature = "150(2)";
    EXPECT_EQ(section_lines("CELL_PARAM_ESD").back(), "_cell_measurement_temperature         150(2)");
}

// The lengths that the crystal system ties to a take its value without the uncertainty,
// and keep it.
TEST_F(CifCellTest, SymmetryTiedLengthsTakeTheValueOfA) {
    struct Case {
        const char* system;
        const char* a;
        const char* b;
        const char* c;
    };
    const Case cases[] = {
        {"Cubic", "5.4321(12)", "5.4321", "5.4321"},     {"Tetragonal", "5.4321(12)", "5.4321", "8(1)"},
        {"Hexagonal", "5.4321(12)", "5.4321", "8(1)"},   {"Trigonal", "5.4321(12)", "5.4321", "8(1)"},
        {"Orthorhombic", "5.4321(12)", "7(1)", "8(1)"}, {"Cubic", "5.4321", "7(1)", "8(1)"},
    };
    for (const Case& c : cases) {
        SPG.CRYS_SYSTEM = c.system;
        // The cell the texts are read from: b and c equal to a where the symmetry ties them.
        const auto tied = [](const char* text, float own) { return std::string(text) == "5.4321" ? 5.4321f : own; };
        UNIT_CELL.PARAM = {5.4321f, tied(c.b, 7.0f), tied(c.c, 8.0f), 90.0f, 90.0f, 90.0f};
        CIF_PARAMETER.cell_length_a = c.a;
        CIF_PARAMETER.cell_length_b = "7(1)";
        CIF_PARAMETER.cell_length_c = "8(1)";
        CIF_PARAMETER.cell_angle_alpha = "90";
        const Lines lines = section_lines("CELL_PARAM_ESD");
        EXPECT_EQ(CIF_PARAMETER.cell_length_b, c.b) << c.system << " " << c.a;
        EXPECT_EQ(CIF_PARAMETER.cell_length_c, c.c) << c.system << " " << c.a;
        EXPECT_EQ(CIF_PARAMETER.cell_angle_alpha, "90");
        ASSERT_EQ(lines.size(), 9u);
        EXPECT_EQ(lines[1], std::string("_cell_length_b                         ") + c.b);
        EXPECT_EQ(lines[2], std::string("_cell_length_c                         ") + c.c);
    }
}

// On other axes the lengths the symmetry ties are those the cell holds equal: the second of
// them takes the first's value, and a length of another value keeps its own text.
TEST_F(CifCellTest, SymmetryTiedLengthsOnOtherAxesAreThoseTheCellHoldsEqual) {
    struct Case {
        const char* system;
        std::array<float, 6> cell;
        const char *a, *b, *c;  // the texts read
        const char *b_written, *c_written;
    };
    const Case cases[] = {
        // The six-fold axis along a: b and c are tied.
        {"Hexagonal", {5.213f, 3.253f, 3.253f, 120, 90, 90}, "5.2130(10)", "3.2530(5)", "3.2530(5)", "3.2530(5)", "3.2530"},
        // Equal axes a and c at 60 degrees (a trigonal group after a change of axes).
        {"Trigonal", {6.017f, 17.3f, 6.017f, 90, 60, 90}, "6.0170(4)", "17.300(2)", "6.0170(4)", "17.300(2)", "6.0170"},
        {"Tetragonal", {9.514f, 3.785f, 3.785f, 90, 90, 90}, "9.514(1)", "3.7850(4)", "3.7850(4)", "3.7850(4)", "3.7850"},
        // A cell whose lengths differ keeps every text.
        {"Hexagonal", {3.25f, 3.26f, 5.2f, 90, 90, 120}, "3.2500(5)", "3.2600(5)", "5.2000(9)", "3.2600(5)", "5.2000(9)"},
        {"Cubic", {5.43f, 5.43f, 5.44f, 90, 90, 90}, "5.4300(2)", "5.4300(3)", "5.4400(3)", "5.4300(3)", "5.4400(3)"},
    };
    for (const Case& c : cases) {
        SPG.CRYS_SYSTEM = c.system;
        UNIT_CELL.PARAM = c.cell;
        CIF_PARAMETER.cell_length_a = c.a;
        CIF_PARAMETER.cell_length_b = c.b;
        CIF_PARAMETER.cell_length_c = c.c;
        const Lines lines = section_lines("CELL_PARAM_ESD");
        ASSERT_EQ(lines.size(), 9u);
        EXPECT_EQ(lines[0], std::string("_cell_length_a                         ") + c.a) << c.system << " " << c.a;
        EXPECT_EQ(lines[1], std::string("_cell_length_b                         ") + c.b_written) << c.system << " " << c.a;
        EXPECT_EQ(lines[2], std::string("_cell_length_c                         ") + c.c_written) << c.system << " " << c.a;
    }
}

TEST_F(CifCellTest, ThetaRangeOfTheCellMeasurement) {
    CIF_CELL_MEASUREMENT.reflns_used = "9876";
    CIF_CELL_MEASUREMENT.theta_min = "2.50";
    EXPECT_EQ(section_lines("CIF_THMIN,CIF_THMAX"), (Lines{"_cell_measurement_reflns_used          9876",
                                                     "_cell_measurement_theta_min            2.50",
                                                     "_cell_measurement_theta_max            ?"}));
    CIF_powder = true;
    CIF_POWDER_MODULE::CIF_POWDER.pd_meas_2theta_range_inc = "0.02";
    EXPECT_EQ(section_lines("CIF_THMIN,CIF_THMAX"), (Lines{"_pd_meas_number_of_points              ?",
                                                     "_pd_meas_2theta_range_min              ?",
                                                     "_pd_meas_2theta_range_max              ?",
                                                     "_pd_meas_2theta_range_inc              0.02"}));
}

}  // namespace
