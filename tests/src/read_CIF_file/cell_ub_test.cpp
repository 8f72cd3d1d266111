// The cell with its uncertainties of a data-collection CIF, on small files.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "base/Units.h"
#include "src/mirvante_mod.h"
#include "src/read_CIF_file.h"
#include "tests/base/output_lines.h"
#include "tests/src/app_fixture.h"

namespace {

using namespace GLOBAL_VARIABLES;
using test_support::info;

constexpr int kUnit = 12;

class CellUbTest : public test_support::AppTest {
protected:
    void open_cif(const std::string& content) {
        base::close_unit(kUnit);
        test_support::write_file("import.cif", content);
        ASSERT_EQ(base::open_unit(kUnit, "import.cif", base::OpenMode::Old), 0);
    }
    std::string next_line() {
        std::string line;
        return base::read_line(kUnit, line) == 0 ? line : "<end>";
    }
};

TEST_F(CellUbTest, ACellValueGivesItsUncertaintyInUnitsOfItsLastDecimal) {
    struct Case {
        const char* text;
        float value, esd;  // afterwards; both start at -1
        bool esd_known;
    };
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
        KEYWORD_CELL_ESD = false;
        float value = -1.0f, esd = -1.0f;
        GET_CELL_PARAM(c.text, value, esd, "a");
        EXPECT_FLOAT_EQ(value, c.value);
        EXPECT_FLOAT_EQ(esd, c.esd);
        EXPECT_EQ(KEYWORD_CELL_ESD, c.esd_known);
    }
}

TEST_F(CellUbTest, TheSixCellItemsInAnyOrderEndTheScanAtTheLineThatCompletesThem) {
    open_cif("data_x\n_cell_angle_gamma 120\n_cell_length_a   5.6400(2)\n_other 1\n_cell_length_b 5.6400(2)\n"
             "_cell_length_c ?\n_cell_angle_alpha 90\n_cell_length_a 5.7\n_cell_angle_beta 90.00(3)\n"
             "_after\n_cell_length_a 9\n");
    std::array<float, 6> cell{1, 1, 1, 1, 1, 1}, esd{};
    esd.fill(-1.0f);
    GET_CELL_PARAMETERS_FROM_CIF_FILE(kUnit, cell, esd);
    // a met again before the set was complete: the later value.
    EXPECT_EQ(cell, (std::array<float, 6>{5.7f, 5.64f, 1.0f, 90.0f, 90.0f, 120.0f}));
    EXPECT_FLOAT_EQ(esd[0], 0.0002f);  // the uncertainty of the first a line stays
    EXPECT_FLOAT_EQ(esd[1], 0.0002f);
    EXPECT_FLOAT_EQ(esd[2], -1.0f);
    EXPECT_FLOAT_EQ(esd[4], 0.03f);
    EXPECT_FLOAT_EQ(esd[5], -1.0f);
    EXPECT_TRUE(KEYWORD_CELL_ESD);
    EXPECT_EQ(CIF_PARAMETER.cell_length_a, "5.7");
    EXPECT_EQ(CIF_PARAMETER.cell_length_b, "5.6400(2)");
    EXPECT_EQ(CIF_PARAMETER.cell_length_c, "?");
    EXPECT_EQ(CIF_PARAMETER.cell_angle_gamma, "120");
    EXPECT_EQ(next_line(), "_after");
}

TEST_F(CellUbTest, ACellItemMissingOrIndentedStopsTheProgram) {
    for (const std::string& a : {std::string("  _cell_length_a 5.64\n"), std::string()}) {
        SCOPED_TRACE(a);
        open_cif(a + "_cell_length_b 5\n_cell_length_c 5\n_cell_angle_alpha 90\n_cell_angle_beta 90\n"
                     "_cell_angle_gamma 90\n");
        std::array<float, 6> cell{}, esd{};
        std::string out;
        EXPECT_TRUE(test_support::ends_program([&] { GET_CELL_PARAMETERS_FROM_CIF_FILE(kUnit, cell, esd); }, out));
        EXPECT_EQ(out, info("") + info("  ... No cell parameters in the import.cif file !!") + info(""));
    }
}

}  // namespace
