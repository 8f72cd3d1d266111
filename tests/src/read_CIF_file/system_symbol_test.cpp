// The crystal system, the Hermann-Mauguin symbol and the scan list of a CIF, with the two
// older readers of the system and the symbol, on small files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Units.h"
#include "src/mirvante_mod.h"
#include "src/read_CIF_file.h"
#include "tests/base/output_lines.h"
#include "tests/src/read_CIF_file/cif_unit_fixture.h"

namespace {

using namespace GLOBAL_VARIABLES;
using test_support::framed;

constexpr int kUnit = 61;

// The tests share one unit: open_cif puts a row's text on it and the readers then get the unit
// number, so each row starts from its own file.
class SystemSymbolTest : public test_support::CifUnitTest {
protected:
    SystemSymbolTest() : CifUnitTest(kUnit, "x.cif") {}
};

TEST_F(SystemSymbolTest, TheCrystalSystemGivesItsCodeAndName) {
    struct Case {
        const char* cif;
        const char* code;  // "held" when left as it was
        const char* name;
        bool missing_message;
    };
    // The rows cover both item names, single, double and no quotes, mixed letter case and a value
    // on the line after its name. An unknown word such as rhombohedral leaves both results as they
    // were, without a message; the message is expected only where neither item is in the file.
    const std::vector<Case> cases = {
        {"_symmetry_cell_setting 'Monoclinic'\n", "MONO", "Monoclinic", false},
        {"_symmetry_cell_setting triclinic\n", "TRIC", "Triclinic", false},
        {"_symmetry_cell_setting ORTHORHOMBIC\n", "ORTHO", "Orthorhombic", false},
        {"_symmetry_cell_setting tetragonal\n", "TETRA", "Tetragonal", false},
        {"_space_group_crystal_system trigonal\n", "TRIG", "Trigonal", false},
        {"_symmetry_cell_setting \"hexagonal\"\n", "HEXA", "Hexagonal", false},
        {"_symmetry_cell_setting cubic\n", "CUB", "Cubic", false},
        {"_symmetry_cell_setting\n'cubic-F'\n", "CUB", "Cubic", false},
        // The older item wins, even when the two disagree.
        {"_space_group_crystal_system cubic\n_symmetry_cell_setting monoclinic\n", "MONO", "Monoclinic", false},
        {"_symmetry_cell_setting ?\n_space_group_crystal_system cubic\n", "CUB", "Cubic", false},
        {"_symmetry_cell_setting rhombohedral\n", "held", "held", false},
        {"_cell_length_a 5\n", "held", "held", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cif);
        open_cif(c.cif);
        console();
        // Preset to a word that is no crystal system, so an untouched result can be told from one
        // that was set.
        std::string code = "held";
        UNIT_CELL.SYSTEM_NAME = "held";
        GET_CRYSTAL_SYSTEM_FROM_CIF_FILE(kUnit, code);
        EXPECT_EQ(code, c.code);
        EXPECT_EQ(UNIT_CELL.SYSTEM_NAME, c.name);
        EXPECT_EQ(console(), c.missing_message ? framed(" ... No crystal system extracted from .cif file !!") : "");
    }
}

TEST_F(SystemSymbolTest, TheSymbolOfEitherItemWithoutQuotesOrAQuestionMark) {
    struct Case {
        std::string cif;
        const char* symbol;
    };
    // The item with _symmetry_ in its name wins when both have a value, and a ? there lets the
    // other item count. The third row therefore gives I 41/a m d, not P 1. The 40-letter symbol
    // comes back shortened.
    for (const Case& c : std::vector<Case>{
             {"_symmetry_space_group_name_H-M 'P 21/c'\n", "P 21/c"},
             {"_space_group_name_H-M_alt 'F m -3 m'\n_symmetry_space_group_name_H-M ?\n", "F m -3 m"},
             {"_symmetry_space_group_name_H-M 'I 41/a m d'\n_space_group_name_H-M_alt 'P 1'\n", "I 41/a m d"},
             {"_symmetry_space_group_name_H-M '" + std::string(40, 'P') + "'\n", "PPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPP"},
             {"_cell_length_a 5\n", "?"},
         }) {
        SCOPED_TRACE(c.cif);
        open_cif(c.cif);
        // Unlike the crystal system, a missing symbol does not keep the old value: held becomes ?,
        // and nothing is printed.
        std::string symbol = "held";
        GET_HM_FROM_CIF_FILE(kUnit, symbol);
        EXPECT_EQ(symbol, c.symbol);
        EXPECT_EQ(console(), "");
    }
}

TEST_F(SystemSymbolTest, TheOlderReadersScanTheLinesThemselves) {
    struct Case {
        const char* cif;
        const char* code;
        const char* name;
        const char* symbol;
        std::string message;
    };
    // Items that stand without a value put this same text on the console twice over the two calls,
    // although the second call looks for the symbol.
    const std::string problem = framed(" ... Problem reading crystal_system !!");
    // These readers give the name in lower case, monoclinic, where
    // GET_CRYSTAL_SYSTEM_FROM_CIF_FILE gives Monoclinic. They also go by file order: the second
    // row gives TRIG, while the other reader prefers _symmetry_cell_setting, here cubic.
    const std::vector<Case> cases = {
        {"  _symmetry_cell_setting 'Monoclinic'\n_symmetry_space_group_name_H-M 'P 21/c'\n", "MONO", "monoclinic",
         "P 21/c", ""},
        // The first line that names either item; an unquoted symbol gives its first word.
        {"_space_group_crystal_system trigonal\n_symmetry_cell_setting cubic\n_space_group_name_H-M_alt R -3\n",
         "TRIG", "trigonal", "R", ""},
        {"_symmetry_cell_setting\n_symmetry_space_group_name_H-M\n", "held", "held", "?", problem + problem},
        {"data_x\n", "held", "held", "?",
         framed(" ... No crystal system in the input .cif file !!") +
             framed(" ... No Hermann Mauguin space group in the .cif file !!")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cif);
        open_cif(c.cif);
        console();
        std::string code = "held", symbol = "held";
        UNIT_CELL.SYSTEM_NAME = "held";
        GET_CRYSTAL_SYSTEM_FROM_CIF_FILE_OLD(kUnit, code);
        GET_H_M_FROM_CIF_FILE(kUnit, symbol);
        EXPECT_EQ(code, c.code);
        EXPECT_EQ(UNIT_CELL.SYSTEM_NAME, c.name);
        EXPECT_EQ(symbol, c.symbol);
        EXPECT_EQ(console(), c.message);
    }
    // The missing symbol is told only with the details on.
    DETAILS_ON_SCREEN = false;
    std::string symbol;
    // The unit still has the last row's text, data_x alone, so the symbol is missing here too; the
    // message is gone but ? still comes back.
    GET_H_M_FROM_CIF_FILE(kUnit, symbol);
    EXPECT_EQ(symbol, "?");
    EXPECT_EQ(console(), "");
}

TEST_F(SystemSymbolTest, TheScanListIsTheTextFieldRightAfterTheItem) {
    std::string field = ";\n";
    // Ten scan lines and the two semicolon lines make the count of 12; the long field gives 150 +
    // 2 = 152 in the same way.
    for (int k = 1; k <= 10; ++k) field += "  " + std::to_string(k) + " omega -30.0 60.0 0.5\n";
    field += ";\n";
    std::string long_field = ";\n";
    for (int k = 1; k <= 150; ++k) long_field += "scan " + std::to_string(k) + "\n";
    long_field += ";\n";
    struct Case {
        const char* why;
        std::string cif;
        int count;  // DIFFRN_SCAN_LINES_NB afterwards (it starts at 3)
    };
    // A count of 3 means that the call left the count alone. This holds for a value in place of
    // the field, a longer item name, a field without its closing semicolon and a file without the
    // item.
    const std::vector<Case> cases = {
        {"a field of 12 lines", "data_x\n_diffrn_measurement_details\n" + field + "_after\n", 12},
        {"a field longer than any fixed store", "_diffrn_measurement_details\n" + long_field, 152},
        // A value on the item's line is its value: the next text field of the file belongs
        // to another item.
        {"a value on the item's line", "_diffrn_measurement_details 'omega scans'\n_other 1\n_computing_data\n" + field,
         3},
        {"a value on the line after", "_diffrn_measurement_details\n'omega scans'\n" + field, 3},
        // The field stands where CIF lets a value stand, the name in any case.
        {"an indented item", " _diffrn_measurement_details\n" + field + "_after\n", 12},
        {"a tab before the name", "\t_diffrn_measurement_details\n" + field + "_after\n", 12},
        {"a blank line before the field", "_diffrn_measurement_details\n\n" + field + "_after\n", 12},
        {"a comment line before the field", "_diffrn_measurement_details\n# scans\n" + field + "_after\n", 12},
        {"the name in capitals", "_DIFFRN_MEASUREMENT_DETAILS\n" + field + "_after\n", 12},
        {"a longer name is another item", "_diffrn_measurement_details_x\n" + field, 3},
        {"a field left open", "_diffrn_measurement_details\n;\nomega\n", 3},
        {"no item", "data_x\n", 3},
    };
    MIRVANTE_MODULE::GrowingTexts held;
    for (int k = 1; k <= 3; ++k) held(k) = "held";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        open_cif(c.cif);
        DIFFRN_SCAN_LINES = held;
        DIFFRN_SCAN_LINES_NB = 3;
        GET_SCANS_FROM_CIF_FILE(kUnit);
        EXPECT_EQ(DIFFRN_SCAN_LINES_NB, c.count);
        if (c.count == 12) {
            // The field replaces the held lines rather than following them, and its semicolons and
            // leading blanks are kept.
            EXPECT_EQ(DIFFRN_SCAN_LINES(1), ";");
            EXPECT_EQ(DIFFRN_SCAN_LINES(2), "  1 omega -30.0 60.0 0.5");
            EXPECT_EQ(DIFFRN_SCAN_LINES(12), ";");
            std::string line;
            // The reader stops right after the closing semicolon, so the next line read from the
            // unit is the one after the field. Rows with a count of 12 must therefore have _after
            // there.
            ASSERT_EQ(base::read_line(kUnit, line), 0);
            EXPECT_EQ(line, "_after");
        } else if (c.count == 152) {
            EXPECT_EQ(DIFFRN_SCAN_LINES(151), "scan 150");
            EXPECT_EQ(DIFFRN_SCAN_LINES(152), ";");
        } else if (std::string(c.why) != "a field left open") {
            // Here the texts must be unchanged too. For the field left open only the count is
            // checked.
            EXPECT_EQ(DIFFRN_SCAN_LINES, held);
        }
    }
}

}  // namespace
