// The wavelength and the import items of a data-collection CIF, on small files: the forms a
// wavelength takes, the items of each kind with their "?", blank and unreadable values, the
// formula with its cell content, and where the unit is left.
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
using test_support::info;

constexpr int kUnit = 12;

// Adds nothing to CifUnitTest; the separate name groups these tests in gtest's report.
class ImportItemsTest : public test_support::CifUnitTest {};

// The message stands between two blank lines. It is compared with the whole console output, so
// anything else the reader prints fails the test as well.
const std::string kNoWavelength = info("") + info("  ... No wavelength in the import.cif file !!") + info("");

TEST_F(ImportItemsTest, TheWavelengthInEachOfItsForms) {
    // cif is the whole content of the file. next is "<end>" when no line is left to read.
    struct Case {
        const char* why;
        const char* cif;
        float expected;  // the wavelength afterwards (it starts at 0.5)
        bool no_wavelength_message;
        const char* next;  // the line the unit stands before
    };
    // Two items can give the wavelength: _diffrn_radiation_wavelength and
    // _cell_measurement_wavelength. A value that is found ends the reading just behind it, so the
    // unit stands before "_after"; a search without result runs to the end of the file. 0 and "?"
    // differ: 0 sends the search on to the next item, here 1.54184, while "?" ends it at once
    // without a message, which leaves the unit before _diffrn_source.
    const std::vector<Case> cases = {
        {"on the item's line", "data_x\n_diffrn_radiation_wavelength 0.71073\n_after\n", 0.71073f, false, "_after"},
        {"on the next line", "_diffrn_radiation_wavelength\n0.71073\n_after\n", 0.71073f, false, "_after"},
        {"a loop with the identifier", "loop_\n_diffrn_radiation_wavelength\n_diffrn_radiation_wavelength_id\n"
                                       "0.71073 1\n_after\n",
         0.71073f, false, "_after"},
        // The loop's header and rows by the one loop rule: the wavelength is its own column's.
        {"a loop whose wavelength is its second column", "loop_\n_diffrn_radiation_wavelength_id\n# the line\n"
                                                          "\t_diffrn_radiation_wavelength\n\na 0.71073\n_after\n",
         0.71073f, false, "_after"},
        {"a loop of three columns, its first row on the last name's line",
         "loop_\n_diffrn_radiation_wavelength_id\n_diffrn_radiation_wavelength\n_diffrn_radiation_wavelength_wt 1 "
         "1.54184 1.0\n_after\n",
         1.54184f, false, "_after"},
        {"the header on the loop_ line",
         "loop_ _diffrn_radiation_wavelength_id _diffrn_radiation_wavelength 1 1.54184\n_after\n", 1.54184f, false,
         "_after"},
        {"a quoted value", "_diffrn_radiation_wavelength \"0.71073\"\n_after\n", 0.71073f, false, "_after"},
        {"a loop without rows", "loop_\n_diffrn_radiation_wavelength_id\n_diffrn_radiation_wavelength\nloop_\n_x\n1\n",
         0.5f, true, "<end>"},
        {"0 passed over for the next item", "_diffrn_radiation_wavelength 0\n_cell_measurement_wavelength 1.54184\n",
         1.54184f, false, "<end>"},
        {"an indented item", "  _cell_measurement_wavelength 1.5418\n", 1.5418f, false, "<end>"},
        // "?" is the item's value: the lines after it are other items.
        {"'?' then a text line: unchanged, silent", "_diffrn_radiation_wavelength ?\n_diffrn_source 'tube'\n_after\n",
         0.5f, false, "_diffrn_source 'tube'"},
        {"after blank and comment lines", "_diffrn_radiation_wavelength\n\n# Mo\n  0.71073 # K-alpha\n_after\n",
         0.71073f, false, "_after"},
        {"a text field", "_diffrn_radiation_wavelength\n;0.71073\n;\n_after\n", 0.71073f, false, "_after"},
        {"none", "data_x\n_cell_length_a 5\n", 0.5f, true, "<end>"},
        // The identifier item is another item: its value is no wavelength.
        {"_id is not the item", "_diffrn_radiation_wavelength_id 1\n_diffrn_radiation_wavelength 0.71073\n",
         0.71073f, false, "<end>"},
        {"_id alone is no wavelength", "_diffrn_radiation_wavelength_id 1\n", 0.5f, true, "<end>"},
        // A file that ends where the value was to come has no wavelength; it does not stop.
        {"the item alone on the last line", "_diffrn_radiation_wavelength\n", 0.5f, true, "<end>"},
        {"the loop header ends the file", "_diffrn_radiation_wavelength\n_diffrn_radiation_wavelength_id\n", 0.5f,
         true, "<end>"},
        {"the name in any case", "_DIFFRN_RADIATION_WAVELENGTH 1.2\n", 1.2f, false, "<end>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        open_cif(c.cif);
        // Empties the captured output, so the comparison below sees only what the reader prints.
        console();
        // Set anew for each case, so no result carries over. 0.5 is none of the wavelengths in the
        // table, and a variable left alone cannot pass for one that was read.
        float wavelength = 0.5f;
        // ends_program reports a stop as a value instead of letting it end the test run, so the
        // cases whose file breaks off before the value can be checked like the others.
        bool stopped = test_support::ends_program([&] { GET_WAVELENGTH_FROM_CIF_FILE(kUnit, wavelength); });
        EXPECT_FALSE(stopped);
        EXPECT_FLOAT_EQ(wavelength, c.expected);
        EXPECT_EQ(console(), c.no_wavelength_message ? kNoWavelength : "");
        // The position matters as much as the value: a reader that took one line too many would
        // swallow the item that follows.
        EXPECT_EQ(next_line(), c.next);
    }
}

// The fixture of the import items: every item once, in the layout the program writes.
const std::string kItems =
    "data_import\n"
    "_diffrn_radiation_wavelength 0.71073\n"
    "_cell_length_a 5.6400(2)\n"
    "_chemical_formula_sum 'C12 H10 N2 O4'\n"
    "_cell_measurement_temperature 100(2)\n"
    "_cell_measurement_reflns_used 2345 # reflections\n"
    "_cell_measurement_theta_min 3.52\n"
    "_cell_measurement_theta_max 27.48\n"
    "_diffrn_radiation_probe x-ray\n"
    "_diffrn_radiation_monochromator graphite\n"
    "_diffrn_radiation_source 'fine-focus sealed tube'\n"
    "_exptl_crystal_description cube\n"
    "_exptl_crystal_colour colourless\n"
    "_exptl_crystal_size_max 0.30\n"
    "_exptl_crystal_size_mid 0.20\n"
    "_exptl_crystal_size_min 0.10\n"
    "loop_\n";

TEST_F(ImportItemsTest, EachItemGoesToItsFieldAndTheFormulaGivesTheCellContent) {
    // Z is not among the items of the file, so it is set beforehand together with its keyword. The
    // cell content is each count of the formula times Z.
    Z_UNIT = 4.0f;
    KEYWORD_ZUNIT = true;
    open_cif(kItems);
    GET_CIF_PARAMETERS_FROM_IMPORT_CIF(kUnit);
    EXPECT_EQ(MOLECULE.FORMULA, "C12 H10 N2 O4");
    // An ASSERT, because the checks below index up to the fourth atom type.
    ASSERT_EQ(NB_ATOMS_TYPE, 4);
    EXPECT_EQ(SFAC.TYPE(1), "C");
    EXPECT_FLOAT_EQ(STO(1), 12.0f);
    // STO keeps the count of one formula unit, SFAC.NUMBER that of the cell: 12 carbons times Z =
    // 4 make 48, and the 4 oxygens make 16.
    EXPECT_FLOAT_EQ(SFAC.NUMBER(1), 48.0f);
    EXPECT_FLOAT_EQ(SFAC.NUMBER(4), 16.0f);
    EXPECT_EQ(CIF_CELL_MEASUREMENT.temperature, "100(2)");
    // The remark after "#" on the item's line is no part of the stored text.
    EXPECT_EQ(CIF_CELL_MEASUREMENT.reflns_used, "2345");
    EXPECT_EQ(CIF_CELL_MEASUREMENT.theta_min, "3.52");
    EXPECT_EQ(CIF_CELL_MEASUREMENT.theta_max, "27.48");
    EXPECT_EQ(CIF_PARAMETER_DEVICE.diffrn_radiation_wavelength, "0.71073");
    EXPECT_EQ(CIF_PARAMETER_DEVICE.diffrn_radiation_probe, "x-ray");
    EXPECT_EQ(CIF_PARAMETER_DEVICE.diffrn_radiation_monochromator, "graphite");
    // This text keeps its quotes, whereas the formula above is stored without them.
    EXPECT_EQ(CIF_PARAMETER_DEVICE.diffrn_radiation_source, "'fine-focus sealed tube'");
    EXPECT_EQ(CRYSTAL.CRYSTAL_DESCRIPTION, "cube");
    EXPECT_EQ(CRYSTAL.CRYSTAL_COLOUR, "colourless");
    // Smallest first here; the named sizes agree with every reader.
    EXPECT_FLOAT_EQ(CRYSTAL.SIZE[0], 0.10f);
    // The file gives the sizes as 0.30, 0.20, 0.10, so the place in SIZE does not follow the order
    // of reading.
    EXPECT_FLOAT_EQ(CRYSTAL.SIZE[1], 0.20f);
    EXPECT_FLOAT_EQ(CRYSTAL.SIZE[2], 0.30f);
    EXPECT_FLOAT_EQ(CRYSTAL.SIZE_MIN, 0.10f);
    EXPECT_FLOAT_EQ(CRYSTAL.SIZE_MID, 0.20f);
    EXPECT_FLOAT_EQ(CRYSTAL.SIZE_MAXIMUM, 0.30f);
    EXPECT_TRUE(KEYWORD_SIZE);
    // The reader goes through the whole file, the closing "loop_" line included.
    EXPECT_EQ(next_line(), "<end>");
}

// Each item as CIF 1.1 writes it: the name in any case, the value after a tab, on the next
// line, after blank and comment lines, a comment after it, a text field from its ";" line.
TEST_F(ImportItemsTest, EachItemIsReadWhereverCifLetsItsValueStand) {
    Z_UNIT = 4.0f;
    KEYWORD_ZUNIT = true;
    // The formula's text begins on the ";" line itself, the colour's on the line after a lone ";";
    // both must arrive without the semicolons. The middle size is absent, and the other two are
    // stored all the same.
    open_cif("data_import\n_CHEMICAL_FORMULA_SUM\n;Na Cl\n;\n_cell_measurement_temperature\t100(2) # at 100 K\n"
             "_Cell_Measurement_Theta_Min\n\n# from the frames\n3.52\n_cell_measurement_theta_max\n27.48\n"
             "_exptl_crystal_colour\n;\ncolourless\n;\n_exptl_crystal_size_max\t0.30\n_exptl_crystal_size_min 0.10 # mm\n"
             "_DIFFRN_RADIATION_SOURCE 'fine-focus sealed tube'\nloop_\n");
    GET_CIF_PARAMETERS_FROM_IMPORT_CIF(kUnit);
    EXPECT_EQ(MOLECULE.FORMULA, "Na Cl");
    // One Na in the formula times Z = 4.
    EXPECT_FLOAT_EQ(SFAC.NUMBER(1), 4.0f);
    EXPECT_EQ(CIF_CELL_MEASUREMENT.temperature, "100(2)");
    EXPECT_EQ(CIF_CELL_MEASUREMENT.theta_min, "3.52");
    EXPECT_EQ(CIF_CELL_MEASUREMENT.theta_max, "27.48");
    EXPECT_EQ(CRYSTAL.CRYSTAL_COLOUR, "colourless");
    EXPECT_FLOAT_EQ(CRYSTAL.SIZE_MAXIMUM, 0.30f);
    EXPECT_FLOAT_EQ(CRYSTAL.SIZE_MIN, 0.10f);
    EXPECT_EQ(CIF_PARAMETER_DEVICE.diffrn_radiation_source, "'fine-focus sealed tube'");
}

TEST_F(ImportItemsTest, ValuesThatAreAbsentBlankOrQuestionMarksLeaveTheirFields) {
    // The fields are globals and keep their values from case to case, so they are put back before
    // each one. "held" marks a text that was not written. The SIZE entries differ from one another
    // and from the 0 of the named sizes, so a copy from SIZE into SIZE_MIN can be seen.
    const auto before = [] {
        MOLECULE.FORMULA = "held";
        CIF_CELL_MEASUREMENT.theta_min = "held";
        CIF_CELL_MEASUREMENT.temperature = "held";
        CIF_PARAMETER_DEVICE.diffrn_radiation_wavelength = "held";
        CRYSTAL.CRYSTAL_DESCRIPTION = "held";
        CRYSTAL.SIZE = {0.5f, 0.6f, 0.7f};
        CRYSTAL.SIZE_MIN = CRYSTAL.SIZE_MID = CRYSTAL.SIZE_MAXIMUM = 0.0f;
        KEYWORD_SIZE = false;
    };
    // The fields after cif give the state expected afterwards, with "held" for a text left alone.
    struct Case {
        const char* why;
        const char* cif;
        const char* formula;
        const char* theta_min;
        const char* temperature;
        const char* wavelength_text;
        const char* description;
        float size_min;  // SIZE_MIN afterwards
        // KEYWORD_SIZE afterwards. In these cases it turns true only for a minimum item with
        // something in the value's place, even a "?"; a maximum, quoted or "?", leaves it false.
        bool size_known;
    };
    // "?" is not treated alike by all items: the formula and theta keep their old text, while the
    // temperature takes "?" as its new one. With a "?" minimum, SIZE_MIN becomes SIZE[0], which is
    // 0.5, and the size counts as known. A data name is not taken for a value, so theta_min
    // followed by _exptl_crystal_size_min stays "held". A repeated item overwrites the earlier
    // one: plate, then needle, leaves needle.
    const std::vector<Case> cases = {
        {"'?' formula", "_chemical_formula_sum ?\n", "held", "held", "held", "held", "held", 0.0f, false},
        {"'?' theta", "_cell_measurement_theta_min ?\n", "held", "held", "held", "held", "held", 0.0f, false},
        {"'?' temperature is stored", "_cell_measurement_temperature ?\n", "held", "held", "?", "held", "held", 0.0f,
         false},
        // An item alone on the last line has no value: nothing stored, no stop.
        {"temperature alone", "_cell_measurement_temperature\n", "held", "held", "held", "held", "held", 0.0f, false},
        {"wavelength of a loop without rows", "loop_\n_diffrn_radiation_wavelength\n_diffrn_radiation_wavelength_id\n",
         "held", "held", "held", "held", "held", 0.0f, false},
        {"size alone", "_exptl_crystal_size_min\n", "held", "held", "held", "held", "held", 0.0f, false},
        // The identifier is another item, not the wavelength text.
        {"_id is not the wavelength", "_diffrn_radiation_wavelength_id 1\n", "held", "held", "held", "held", "held",
         0.0f, false},
        {"an indented item", " \t_exptl_crystal_description plate\n", "held", "held", "held", "held", "plate", 0.0f,
         false},
        // Quotes delimit a value: a quoted size is read, and does not stop the program.
        {"a quoted size", "_exptl_crystal_size_max '0.25'\n", "held", "held", "held", "held", "held", 0.0f, false},
        {"a name followed by another", "_cell_measurement_theta_min\n_exptl_crystal_size_min\n", "held", "held",
         "held", "held", "held", 0.0f, false},
        {"a longer name", "_exptl_crystal_description_x plate\n", "held", "held", "held", "held", "held", 0.0f,
         false},
        {"the last occurrence wins", "_exptl_crystal_description plate\n_exptl_crystal_description needle\n",
         "held", "held", "held", "held", "needle", 0.0f, false},
        {"'?' maximum changes nothing", "_exptl_crystal_size_max ?\n", "held", "held", "held", "held", "held", 0.0f,
         false},
        // A "?" minimum copies the first dimension all the same.
        {"'?' minimum", "_exptl_crystal_size_min ?\n", "held", "held", "held", "held", "held", 0.5f, true},
        {"formula on the next line", "_chemical_formula_sum\n'Na Cl'\n", "Na Cl", "held", "held", "held", "held",
         0.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        before();
        open_cif(c.cif);
        // An item without a usable value must be passed over quietly; a stop in any of these cases
        // is a failure.
        EXPECT_FALSE(test_support::ends_program([&] { GET_CIF_PARAMETERS_FROM_IMPORT_CIF(kUnit); }));
        EXPECT_EQ(MOLECULE.FORMULA, c.formula);
        EXPECT_EQ(CIF_CELL_MEASUREMENT.theta_min, c.theta_min);
        EXPECT_EQ(CIF_CELL_MEASUREMENT.temperature, c.temperature);
        EXPECT_EQ(CIF_PARAMETER_DEVICE.diffrn_radiation_wavelength, c.wavelength_text);
        EXPECT_EQ(CRYSTAL.CRYSTAL_DESCRIPTION, c.description);
        EXPECT_FLOAT_EQ(CRYSTAL.SIZE_MIN, c.size_min);
        // No case gives a number as the minimum, so the first dimension keeps its 0.5 throughout;
        // the quoted maximum of 0.25 must not land here.
        EXPECT_FLOAT_EQ(CRYSTAL.SIZE[0], 0.5f);
        EXPECT_EQ(KEYWORD_SIZE, c.size_known);
    }
}

TEST_F(ImportItemsTest, TextsAreCutAtTheirWidths) {
    const std::string forty(40, 'd');
    // Both values are longer than their fields, 40 against 32 and 70 against 64. The three blanks
    // and the tab before them show where the cut is counted from: counted from the end of the
    // name, fewer characters of the value would be left.
    open_cif("_exptl_crystal_colour   " + forty + "\n_cell_measurement_temperature\t" + std::string(70, 't') + "\n");
    GET_CIF_PARAMETERS_FROM_IMPORT_CIF(kUnit);
    // 32 and 64 characters of the value, wherever it begins.
    EXPECT_EQ(CRYSTAL.CRYSTAL_COLOUR, std::string(32, 'd'));
    EXPECT_EQ(CIF_CELL_MEASUREMENT.temperature, std::string(64, 't'));
}

TEST_F(ImportItemsTest, AnUnreadableMeasurementOrSizeStopsTheProgram) {
    for (const char* item : {"_exptl_crystal_size_max", "_exptl_crystal_size_mid", "_exptl_crystal_size_min",
                             "_cell_measurement_theta_max"}) {
        SCOPED_TRACE(item);
        // Each kind of item needs its own bad value. "big" is no number for a size, but theta_max
        // is kept as text, so it gets a malformed quote instead: in CIF an apostrophe directly
        // followed by b does not close the value.
        const std::string value = std::string(item).find("size") != std::string::npos ? " big\n" : " 'a'b\n";
        open_cif(std::string(item) + value + "_exptl_crystal_description plate\n");
        std::string out;
        EXPECT_TRUE(test_support::ends_program([&] { GET_CIF_PARAMETERS_FROM_IMPORT_CIF(kUnit); }, out));
        // The message names the item that failed, and it must be the only output.
        EXPECT_EQ(out, info(" Error reading '" + std::string(item) + "' string value !"));
        // The description stands on the line after the bad value. "?" is what the field held at
        // the start, so the reading went no further.
        EXPECT_EQ(CRYSTAL.CRYSTAL_DESCRIPTION, "?");
    }
}

TEST_F(ImportItemsTest, AFormulaWithAnUnknownSpeciesEndsTheReadingAfterItsLine) {
    // One item stands before the formula and two after it, so the checks can tell what was read
    // before the unknown symbol from what was not.
    open_cif("_exptl_crystal_colour red\n_chemical_formula_sum 'Na Xx'\n_exptl_crystal_description plate\n"
             "_exptl_crystal_size_max 0.3\n");
    // Called without ends_program: unlike an unreadable size, an unknown species makes the reader
    // return and does not stop the program.
    GET_CIF_PARAMETERS_FROM_IMPORT_CIF(kUnit);
    EXPECT_TRUE(test_support::in_order(console(), {"     !!! Xx: incorrect atomic symbol !!!"}));
    EXPECT_EQ(CRYSTAL.CRYSTAL_COLOUR, "red");
    EXPECT_EQ(CRYSTAL.CRYSTAL_DESCRIPTION, "?");
    EXPECT_FLOAT_EQ(CRYSTAL.SIZE_MAXIMUM, 0.0f);
    // The unit is left right after the formula's line, so a later read on it still gets the rest
    // of the file.
    EXPECT_EQ(next_line(), "_exptl_crystal_description plate");
}

// The header readers on one unit in the order the reflection-file reader calls them, each
// scanning the lines held for the unit: what each leaves for the next, and the unit left
// before the first reflection row.
TEST_F(ImportItemsTest, TheHeaderReadersInTheOrderOfTheReflectionRoad) {
    std::string ub;
    const char* values[] = {"0.0123", "-0.1502", "0.0456", "0.1498", "0.0101", "-0.0222", "0.0311", "0.0402", "0.1710"};
    // k runs along the rows of the matrix: k / 3 + 1 is the row and k % 3 + 1 the column. k = 1
    // writes UB_12 with -0.1502 and k = 3 writes UB_21 with 0.1498, so the checks below can tell
    // the matrix from its transpose.
    for (int k = 0; k < 9; ++k)
        ub += "_diffrn_orient_matrix_UB_" + std::to_string(k / 3 + 1) + std::to_string(k % 3 + 1) + " " + values[k] + "\n";
    open_cif("#==#\n# Sample ID : S42 #\ndata_import\n_chemical_name_common 'Cu complex 2'\n"
             "_diffrn_radiation_wavelength 0.71073\n_cell_length_a 5.6400(2)\n_cell_length_b 5.6400(2)\n"
             "_cell_length_c 5.6400(2)\n_cell_angle_alpha 90\n_cell_angle_beta 90\n_cell_angle_gamma 90\n"
             "_symmetry_cell_setting cubic\n_symmetry_space_group_name_H-M 'F m -3 m'\n"
             "_chemical_formula_sum 'Na Cl'\n_exptl_crystal_size_max 0.30\n" +
             ub +
             "loop_\n_refln_index_h\n_refln_index_k\n_refln_index_l\n_refln_F_squared_meas\n"
             "_refln_F_squared_sigma\n_refln_scale_group_code\n   1    1    1   123.45     1.25    1\n");
    // The calls do not follow the order of the file. The matrix stands below the cell setting but
    // is read before it, and the import items begin again at the wavelength. A reader that only
    // went on from where the last one stopped would miss the lines above.
    GET_WAVELENGTH_FROM_CIF_FILE(kUnit, WAVELENGTH);
    GET_CELL_PARAMETERS_FROM_CIF_FILE(kUnit, UNIT_CELL.PARAM, UNIT_CELL.PARAM_ESD);
    GET_UB_MATRIX_FROM_CIF_FILE(kUnit, UB_MATRIX);
    GET_CRYSTAL_SYSTEM_FROM_CIF_FILE(kUnit, CRYSTAL_SYSTEM);
    // Drops what the first four readers printed, so report holds the text of the import reader
    // alone.
    console();
    GET_CIF_PARAMETERS_FROM_IMPORT_CIF(kUnit);
    const std::string report = console();
    GET_HM_FROM_CIF_FILE(kUnit, UNIT_CELL.HM_SYMBOL);
    // Set to true so that the false checked below must come from READ_LINES_BEFORE_HKL; the loop
    // in this file names no cosine columns.
    HKL_COSINES = true;
    // This call comes last because the readers before it move the unit; the import reader, for
    // one, can run to the end of the file.
    READ_LINES_BEFORE_HKL(kUnit, HKL_COSINES);

    EXPECT_FLOAT_EQ(WAVELENGTH, 0.71073f);
    EXPECT_FLOAT_EQ(UNIT_CELL.PARAM[0], 5.64f);
    // The (2) counts in the last decimal of 5.6400, which makes 0.0002.
    EXPECT_FLOAT_EQ(UNIT_CELL.PARAM_ESD[0], 0.0002f);
    EXPECT_FLOAT_EQ(UNIT_CELL.PARAM[5], 90.0f);
    EXPECT_TRUE(KEYWORD_CELL_ESD);
    // The text as written is kept beside the number, with its uncertainty in parentheses.
    EXPECT_EQ(CIF_PARAMETER.cell_length_a, "5.6400(2)");
    EXPECT_FLOAT_EQ(UB_MATRIX(1, 2), -0.1502f);
    EXPECT_FLOAT_EQ(UB_MATRIX(2, 1), 0.1498f);
    EXPECT_FLOAT_EQ(UB_MATRIX(3, 3), 0.1710f);
    EXPECT_TRUE(UB_MATRIX_KNOWN);
    // The one word "cubic" of the file ends up in two forms, a short code here and a full name in
    // UNIT_CELL.
    EXPECT_EQ(CRYSTAL_SYSTEM, "CUB");
    EXPECT_EQ(UNIT_CELL.SYSTEM_NAME, "Cubic");
    EXPECT_EQ(UNIT_CELL.HM_SYMBOL, "F m -3 m");
    EXPECT_EQ(MOLECULE.FORMULA, "Na Cl");
    EXPECT_EQ(SFAC.TYPE(1), "Na");
    // This test sets no Z, and the cell content comes out as the formula itself: one Na and one
    // Cl.
    EXPECT_FLOAT_EQ(SFAC.NUMBER(1), 1.0f);
    EXPECT_EQ(SFAC.TYPE(2), "Cl");
    EXPECT_FLOAT_EQ(SFAC.NUMBER(2), 1.0f);
    // One formula unit: 22.99 for Na and 35.45 for Cl make 58.44.
    EXPECT_TRUE(test_support::in_order(report, {"       . Molecular weight:    58.44 g/mol"}));
    EXPECT_FLOAT_EQ(CRYSTAL.SIZE_MAXIMUM, 0.30f);
    EXPECT_FALSE(HKL_COSINES);
    // The row comes back whole, leading blanks included, so nothing of the first reflection has
    // been used up.
    EXPECT_EQ(next_line(), "   1    1    1   123.45     1.25    1");
}

}  // namespace
