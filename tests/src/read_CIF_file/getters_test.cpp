// The CIF item getters on one small CIF: which line is the item, what each getter hands
// back, the echo line, the stop on an over-long text field, where the unit is left, and the
// file read again once its unit is reopened.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Units.h"
#include "src/mirvante_mod.h"
#include "src/read_CIF_file.h"
#include "tests/base/output_lines.h"
#include "tests/src/app_fixture.h"

namespace {

using test_support::lines_of;

// A WRITE_INFO line as the console shows it (an empty text: three blanks).
std::string shown(const std::string& text) { return text.empty() ? "   " : "  " + text; }

constexpr int kUnit = 61;
const std::string kFixture = std::string(MIRVANTE_TEST_DATA) + "/cif/getters.cif";

enum class Getter { value, value_new, cif_value };

struct Case {
    const char* why;
    Getter getter;
    const char* item;
    const char* expected;  // the value handed back, or "held" / "untouched" when left alone
    bool taken;            // found (GET_CHAMP_VALUE), echoed (GET_CHAMP_VALUE_NEW)
    int count = 0;         // GET_CHAMP_CIF_VALUE: the count (-1: left as it was)
};

class CifGettersTest : public test_support::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        ASSERT_EQ(base::open_unit(kUnit, kFixture, base::OpenMode::Old), 0);
    }
};

TEST_F(CifGettersTest, EachGetterFindsTheFirstLineNamingTheItemAndHandsBackItsValue) {
    const std::vector<Case> cases = {
        {"first occurrence wins even when it is ?", Getter::value, "_exptl_crystal_density_meas", "?", false},
        {"first occurrence wins even when it is ?", Getter::value_new, "_exptl_crystal_density_meas", "held", false},
        {"a longer data name is not the item", Getter::value, "_cell_length_a", "7.2057(3)", true},
        {"a name that only begins a data name is absent", Getter::value, "_cell_length", "untouched", false},
        {"case ignored", Getter::value, "_cell_measurement_theta_min", "2.70", true},
        {"case ignored", Getter::cif_value, "_cell_measurement_theta_min", "2.70", true, 1},
        {"case ignored", Getter::value_new, "_cell_measurement_theta_min", "2.70", true},
        {"'/' sought, '_' written", Getter::value_new, "_diffrn_reflns_av_unetI/netI", "0.0312", true},
        {"'/' sought, '/' written", Getter::value_new, "_diffrn_reflns_av_sigmaI/netI", "0.0500", true},
        {"'_' sought, '/' written", Getter::value, "_diffrn_reflns_av_sigmaI_netI", "0.0500", true},
        {"a '/' of a value stays", Getter::value, "_audit_creation_method", "'SHELXL-2018/3'", true},
        {"a '/' of a value stays", Getter::value_new, "_audit_creation_method", "'SHELXL-2018/3'", true},
        {"a value on the next line", Getter::value, "_refine_ls_weighting_details",
         "'calc w=1/[\\s^2^(Fo^2^)+(0.0414P)^2^]'", true},
        {"'.' is usable", Getter::value, "_chemical_name_common", ".", true},
        {"a '#' begins a comment, and the next line opens an item", Getter::value, "_exptl_crystal_colour", "", false},
        {"a '#' begins a comment", Getter::value_new, "_exptl_crystal_colour", "held", false},
        // The items below follow a text field whose lines open a quote and an apostrophe
        // without closing them: they are found, and nothing stops.
        // A text field is handed back as its text, without its ";" lines.
        {"text field ';text': its text", Getter::value, "_computing_data_collection",
         "APEX2 (Bruker, 2008)\nand SAINT", true},
        {"text field ';text': its text", Getter::value_new, "_computing_data_collection",
         "APEX2 (Bruker, 2008)\nand SAINT", true},
        {"text field ';text': three lines", Getter::cif_value, "_computing_data_collection", ";APEX2 (Bruker, 2008)",
         true, 3},
        {"text field after a lone ';'", Getter::value, "_computing_cell_refinement",
         "line 1\nline 2\nline 3\nline 4\nline 5\nline 6\nline 7\nline 8", true},
        {"text field after a lone ';'", Getter::value_new, "_computing_cell_refinement",
         "line 1\nline 2\nline 3\nline 4\nline 5\nline 6\nline 7\nline 8", true},
        {"8 content lines pass", Getter::cif_value, "_computing_cell_refinement", ";", true, 10},
        {"item alone on the last line", Getter::value, "_last_item", "untouched", false},
        {"item alone on the last line", Getter::cif_value, "_last_item", "held", false, -1},
        {"absent item", Getter::cif_value, "_refine_ls_R_factor_gt", "held", false, -1},
    };
    GLOBAL_VARIABLES::EXTRACTED_CIF_ON_SCREEN = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.why) + ": " + c.item);
        console();
        switch (c.getter) {
            case Getter::value: {
                std::string value = "untouched";
                bool found = !c.taken;
                GET_CHAMP_VALUE(kUnit, c.item, value, found);
                EXPECT_EQ(value, c.expected);
                EXPECT_EQ(found, c.taken);
                EXPECT_EQ(console(), "");
                break;
            }
            case Getter::value_new: {
                std::string field = "held";
                GET_CHAMP_VALUE_NEW(kUnit, c.item, field, 256, "getters.cif");
                EXPECT_EQ(field, c.expected);
                EXPECT_EQ(lines_of(console()).size(), c.taken ? 1u : 0u);
                break;
            }
            case Getter::cif_value: {
                MATH_MODULE::OneBased<std::string, 10> lines;
                for (std::string& l : lines) l = "held";
                int count = -1;
                GET_CHAMP_CIF_VALUE(kUnit, c.item, lines, count, "getters.cif");
                EXPECT_EQ(lines(1), c.expected);
                EXPECT_EQ(count, c.count);
                if (c.count == 1) {
                    EXPECT_EQ(lines(10), c.expected);
                } else if (c.count == 10) {
                    EXPECT_EQ(lines(2), "line 1");
                    EXPECT_EQ(lines(10), ";");
                } else if (c.count == 3) {
                    EXPECT_EQ(lines(3), ";");
                }
                break;
            }
        }
    }
}

TEST_F(CifGettersTest, TheEchoShowsTheNameIn48ColumnsWithUnderscoresAndTheValueAsWritten) {
    GLOBAL_VARIABLES::EXTRACTED_CIF_ON_SCREEN = true;
    std::string field = "?";
    GET_CHAMP_VALUE_NEW(kUnit, "_exptl_crystal_description", field, 32, "cu3182sup1.cif");
    GET_CHAMP_VALUE_NEW(kUnit, "_diffrn_reflns_av_sigmaI/netI", field, 256, "cu3182sup1.cif ");
    WRITE_EXTRACTED_CIF_PARAMETER(std::string(48, ' '), " x.cif ", " a/b ");
    EXPECT_EQ(lines_of(console()),
              (std::vector<std::string>{
                  shown("  > _exptl_crystal_description                      extracted from cu3182sup1.cif [plate]"),
                  shown("  > _diffrn_reflns_av_sigmaI_netI                   extracted from cu3182sup1.cif [0.0500]"),
                  shown("  > " + std::string(48, ' ') + "extracted from  x.cif [ a/b]")}));
    GLOBAL_VARIABLES::EXTRACTED_CIF_ON_SCREEN = false;
    GET_CHAMP_VALUE_NEW(kUnit, "_exptl_crystal_description", field, 32, "cu3182sup1.cif");
    EXPECT_EQ(console(), "");
}

TEST_F(CifGettersTest, ATextFieldOfNineContentLinesStopsTheProgram) {
    MATH_MODULE::OneBased<std::string, 10> lines;
    int count = 0;
    std::string out;
    EXPECT_TRUE(test_support::ends_program(
        [&] { GET_CHAMP_CIF_VALUE(kUnit, "_computing_data_reduction", lines, count, "getters.cif"); }, out));
    EXPECT_EQ(lines_of(out), (std::vector<std::string>{
                                 shown(""),
                                 shown(" !!! Number of CIF line for this CIF field exceeds size of array. !!!"),
                                 shown(" !!!                    MIRVANTE will be stopped                  !!!"),
                                 shown(""),
                                 shown("")}));
}

TEST_F(CifGettersTest, TheUnitStandsAfterTheLastLineReadAndAReopenedUnitIsReadAgain) {
    std::string value, line;
    bool found = false;
    GET_CHAMP_VALUE(kUnit, "_refine_ls_weighting_details", value, found);
    ASSERT_EQ(base::read_line(kUnit, line), 0);
    EXPECT_EQ(line, "_publ_section_comment");
    GET_CHAMP_VALUE(kUnit, "_cell_length_a", value, found);
    ASSERT_EQ(base::read_line(kUnit, line), 0);
    EXPECT_EQ(line, "_exptl_crystal_density_meas ?");
    GET_CHAMP_VALUE(kUnit, "_no_such_item", value, found);
    EXPECT_LT(base::read_line(kUnit, line), 0);

    // Another file on the same unit, then the same file written anew through a unit.
    test_support::write_file("other.cif", "_cell_length_a 5.431\n");
    ASSERT_EQ(base::open_unit(kUnit, "other.cif", base::OpenMode::Old), 0);
    GET_CHAMP_VALUE(kUnit, "_cell_length_a", value, found);
    EXPECT_EQ(value, "5.431");
    ASSERT_EQ(base::open_unit(kUnit, "other.cif", base::OpenMode::ReadWrite), 0);
    GET_CHAMP_VALUE(kUnit, "_cell_length_a", value, found);
    base::rewind_unit(kUnit);
    base::write_line(kUnit, "_cell_length_a 3.0");
    GET_CHAMP_VALUE(kUnit, "_cell_length_a", value, found);
    EXPECT_EQ(value, "3.0");
}

TEST_F(CifGettersTest, ANameThatIsNoDataNameIsFoundAsTheFirstWordOfALineToo) {
    test_support::write_file("rows.cif", "loop_\n_x\n  row1 first\n/half 0.5\nRow2 second\n");
    ASSERT_EQ(base::open_unit(kUnit, "rows.cif", base::OpenMode::Old), 0);
    std::string value, field = "held";
    bool found = false;
    GET_CHAMP_VALUE(kUnit, "row2", value, found);
    EXPECT_TRUE(found);
    EXPECT_EQ(value, "second");
    GET_CHAMP_VALUE(kUnit, "_half", value, found);  // "/" and "_" are one character
    EXPECT_EQ(value, "0.5");
    GET_CHAMP_VALUE_NEW(kUnit, "row2", field, 256, "rows.cif");  // case ignored here too
    EXPECT_EQ(field, "second");
    GET_CHAMP_VALUE_NEW(kUnit, "row1", field, 256, "rows.cif");
    EXPECT_EQ(field, "first");
    GET_CHAMP_VALUE(kUnit, "row", value, found);
    EXPECT_FALSE(found);
}

// Blanks and tabs before an item are white space for every getter; a name of a loop's header
// (over a blank or comment line, on the "loop_" line, with the first row on its line) takes its
// column in the loop's first row, as gemmi reads the loop; a loop without rows gives none, and
// an item after it and a blank line is no name of it.
TEST_F(CifGettersTest, TabsAreWhiteSpaceAndALoopNameTakesItsColumnInTheFirstRow) {
    test_support::write_file("items.cif",
                             "data_x\n\t_chemical_formula_sum \"Na Cl\"\n \t_cell_formula_units_Z\t4\n"
                             "loop_\n_diffrn_radiation_wavelength_id\n_diffrn_radiation_wavelength\n"
                             "# the weights\n\n_diffrn_radiation_wavelength_wt\n1 1.54184 1.0\n2 1.54439 0.5\n"
                             "loop_ _publ_author_name _publ_author_address 'Wyckoff, R W G' ?\n"
                             "loop_\n_atom_type_symbol\n_atom_type_description 'Na' ?\n"
                             "loop_\n_geom_bond_atom_site_label_1\nloop_\n_x_y 1\n"
                             "loop_\n_geom_angle_atom_site_label_1\n_geom_angle\n\n_cell_length_a 5.5\n");
    ASSERT_EQ(base::open_unit(kUnit, "items.cif", base::OpenMode::Old), 0);
    const struct {
        const char* item;
        const char* expected;  // "untouched" / "held" when left alone
    } cases[] = {
        {"_chemical_formula_sum", "\"Na Cl\""},
        {"_cell_formula_units_Z", "4"},
        {"_diffrn_radiation_wavelength", "1.54184"},
        {"_diffrn_radiation_wavelength_id", "1"},
        {"_diffrn_radiation_wavelength_wt", "1.0"},
        {"_publ_author_name", "'Wyckoff, R W G'"},
        {"_atom_type_description", "?"},
        {"_atom_type_symbol", "'Na'"},
        {"_geom_bond_atom_site_label_1", ""},
        // A list written without rows, then an item after a blank line: the item's own value.
        {"_geom_angle", ""},
        {"_cell_length_a", "5.5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        std::string value = "untouched", field = "held";
        bool found = false;
        GET_CHAMP_VALUE(kUnit, c.item, value, found);
        EXPECT_EQ(value, c.expected);
        const bool usable = c.expected[0] != '\0' && c.expected[0] != '?';
        EXPECT_EQ(found, usable);
        GET_CHAMP_VALUE_NEW(kUnit, c.item, field, 256, "items.cif");
        EXPECT_EQ(field, usable ? c.expected : "held");
        MATH_MODULE::OneBased<std::string, 10> lines;
        for (std::string& l : lines) l = "held";
        int count = -1;
        GET_CHAMP_CIF_VALUE(kUnit, c.item, lines, count, "items.cif");
        EXPECT_EQ(lines(1), usable ? c.expected : "held");
        EXPECT_EQ(count, usable ? 1 : -1);
    }
}

// Every getter takes a value after blank and comment lines and a text field's text from its ";"
// line, finds a name by its whole name past its _su, _id and _primary neighbours, and takes no
// data name for a value.
TEST_F(CifGettersTest, EveryGetterTakesTheValueWhereCifPutsItAndTheWholeName) {
    test_support::write_file("placed.cif",
                             "data_x\n_cell_length_a_su 0.0003\n_cell_length_a\n\n# from the refinement\n5.4321(3)\n"
                             "_diffrn_radiation_wavelength_id 1\n_diffrn_radiation_wavelength 0.71073\n"
                             "_atom_sites_solution_primary_x 'other'\n_atom_sites_solution_primary\n\ndirect\n"
                             "_chemical_formula_sum\n;Na Cl\n;\n_exptl_crystal_colour\n_exptl_crystal_description plate\n");
    ASSERT_EQ(base::open_unit(kUnit, "placed.cif", base::OpenMode::Old), 0);
    const struct {
        const char* item;
        const char* expected;  // "held" when left alone
    } cases[] = {
        {"_cell_length_a", "5.4321(3)"},
        {"_diffrn_radiation_wavelength", "0.71073"},
        {"_atom_sites_solution_primary", "direct"},
        {"_chemical_formula_sum", "Na Cl"},
        {"_exptl_crystal_colour", "held"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        const bool usable = std::string(c.expected) != "held";
        std::string value = "held", field = "held";
        bool found = false;
        GET_CHAMP_VALUE(kUnit, c.item, value, found);
        EXPECT_EQ(value, usable ? c.expected : "");
        EXPECT_EQ(found, usable);
        GET_CHAMP_VALUE_NEW(kUnit, c.item, field, 256, "placed.cif");
        EXPECT_EQ(field, c.expected);
        MATH_MODULE::OneBased<std::string, 10> lines;
        for (std::string& l : lines) l = "held";
        int count = -1;
        GET_CHAMP_CIF_VALUE(kUnit, c.item, lines, count, "placed.cif");
        if (std::string(c.item) != "_chemical_formula_sum") EXPECT_EQ(lines(1), c.expected);
    }
}

// A text field ends at the ";" that opens its closing line: a line of text that merely ends in
// ";" is text, and the lines after it belong to the field (as in a SHELX-era listing of programs).
TEST_F(CifGettersTest, ATextLineEndingInASemicolonDoesNotCloseTheField) {
    test_support::write_file("semi.cif",
                             "data_x\n_computing_data_collection\n;\nCrysAlisPro; Rigaku OD;\n2015\n;\n"
                             "_computing_cell_refinement 'SAINT'\n");
    ASSERT_EQ(base::open_unit(kUnit, "semi.cif", base::OpenMode::Old), 0);
    MATH_MODULE::OneBased<std::string, 10> lines;
    for (std::string& l : lines) l = "held";
    int count = -1;
    GET_CHAMP_CIF_VALUE(kUnit, "_computing_data_collection", lines, count, "semi.cif");
    EXPECT_EQ(count, 4);
    EXPECT_EQ(lines(2), "CrysAlisPro; Rigaku OD;");
    EXPECT_EQ(lines(3), "2015");
    EXPECT_EQ(lines(4), ";");
    // The unit stands after the field: the next line read is the next item.
    std::string next;
    ASSERT_EQ(base::read_line(kUnit, next), 0);
    EXPECT_EQ(next, "_computing_cell_refinement 'SAINT'");
}

}  // namespace
