// "struct.cif" for the structure-solution route.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "base/Clock.h"
#include "base/Text.h"
#include "src/create_CIF.h"
#include "src/mirvante_mod.h"
#include "tests/base/output_lines.h"
#include "tests/base/temp_folder.h"
#include "tests/src/app_fixture.h"
#include "tests/support/cif_syntax.h"
#include "zanf/SpaceGroup_Tools.h"

namespace {

using namespace GLOBAL_VARIABLES;
using Lines = std::vector<std::string>;
using test_support::lines_of;
using test_support::read_file;

// Fixture that fills the program's global records with one complete sample before each test, so a
// test changes only the values it is about. written() then runs CREATE_STRUCT_CIF and reads
// struct.cif back from the current folder. All input is global state, so a change made in a test
// stays in force for every later written() of that test.
class StructCifTest : public test_support::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        // The fixed clock makes the audit date line predictable: these fields are expected as
        // '26-12-2025 at 16:34:05'.
        base::set_clock_override(base::DateTime{2025, 12, 26, 16, 34, 5, 0});
        HKL_FILE = "sample.hkl";
        // The count says how many SFAC rows, numbered from 1, are in use; it must agree with the
        // rows filled below.
        NB_ATOMS_TYPE = 2;
        SFAC.TYPE(1) = "C";
        SFAC.NUMBER(1) = 48.0f;
        SFAC.TYPE(2) = "H";
        // The fraction shows that counts are cut and not rounded: 39.9 is expected as 39.
        SFAC.NUMBER(2) = 39.9f;
        CIF_PARAMETER.cell_length_a = "7.8012(3)";
        CIF_PARAMETER.cell_length_b = "10.4521(4)";
        CIF_PARAMETER.cell_length_c = "14.2230(6)";
        CIF_PARAMETER.cell_angle_alpha = "90";
        CIF_PARAMETER.cell_angle_beta = "98.512(2)";
        CIF_PARAMETER.cell_angle_gamma = "90";
        Z_UNIT = 4.0f;
        CIF_CELL_MEASUREMENT.temperature = "150(2)";
        CIF_CELL_MEASUREMENT.reflns_used = "9876";
        CIF_CELL_MEASUREMENT.theta_min = "2.61";
        CIF_CELL_MEASUREMENT.theta_max = "27.48";
        CIF_DEVICE_RECORD& d = CIF_PARAMETER_DEVICE;
        d.diffrn_radiation_wavelength = "0.71073";
        d.diffrn_radiation_probe = "x-ray";
        d.diffrn_radiation_source = "'fine-focus sealed tube'";
        d.diffrn_radiation_monochromator = "graphite";
        // The citations come bare, in single quotes and in double quotes. A bare one is expected
        // in the file with single quotes added, while the two already quoted are expected
        // unchanged, without a second pair.
        d.computing_data_collection = "APEX2 (Bruker, 2012)";
        d.computing_cell_refinement = "'SAINT (Bruker, 2012)'";
        d.computing_data_reduction = "\"SAINT (Bruker, 2012)\"";
        d.computing_structure_solution = "SHELXT (Sheldrick, 2015)";
        d.computing_structure_refinement = "SHELXL-2018/3";
        d.computing_molecular_graphics = "?";
        // Only element 2 of this table is filled, and its text is the one expected on the
        // publication line.
        d.computing_publication_material(2) = "MIRVANTE (local, 2025)";
        CRYSTAL.CRYSTAL_DESCRIPTION = "block";
        CRYSTAL.CRYSTAL_COLOUR = "colourless";
        MOLECULE.FORMULA = "C12 H10 N2 O";
        // The crystal system, Hall symbol and number 14 expected in the file come from the SPG
        // record filled here, not from texts of this fixture.
        SpaceGroup_Tools::Set_SpaceGroup("P 21/c", SPG);
    }
    // The value starts right after column 39. Expected lines with another layout, such as the Z
    // line, are spelled out in full instead.
    static std::string item(const std::string& name, const std::string& value) { return base::pad(name, 39) + value; }
    // Writes the file; its lines.
    Lines written() {
        // The file is made anew on each call, so the lines show the globals as they stand at that
        // moment.
        CREATE_STRUCT_CIF();
        return lines_of(read_file("struct.cif"));
    }
};

TEST_F(StructCifTest, SingleCrystalFile) {
    // The whole file is compared, so order, inner blanks and trailing blanks all count. The
    // reflection count and the two theta limits are padded to 64 characters: "9876" is followed by
    // 60 blanks.
    const Lines want = {
        "data_sample",
        "_audit_creation_method                 'MIRVANTE routine'",
        "_audit_creation_date                   '26-12-2025 at 16:34:05'",
        "",
        "loop_",
        "  _atom_type_symbol",
        "  _atom_type_number_in_cell",
        "C           48",
        "H           39",
        "",
        item("_cell_length_a", "7.8012(3)"),
        item("_cell_length_b", "10.4521(4)"),
        item("_cell_length_c", "14.2230(6)"),
        item("_cell_angle_alpha", "90"),
        item("_cell_angle_beta", "98.512(2)"),
        item("_cell_angle_gamma", "90"),
        "_cell_formula_units_Z                     4",
        item("_cell_measurement_temperature", "150(2)"),
        item("_cell_measurement_wavelength", "0.71073"),
        item("_cell_measurement_reflns_used", base::pad("9876", 64)),
        item("_cell_measurement_theta_min", base::pad("2.61", 64)),
        item("_cell_measurement_theta_max", base::pad("27.48", 64)),
        item("_diffrn_ambient_temperature", "150(2)"),
        item("_diffrn_radiation_probe", "x-ray"),
        item("_diffrn_radiation_source", "'fine-focus sealed tube'"),
        item("_diffrn_radiation_monochromator", "graphite"),
        item("_exptl_crystal_description", "block"),
        item("_exptl_crystal_colour", "colourless"),
        "_exptl_crystal_size_max                ?",
        "_exptl_crystal_size_mid                ?",
        "_exptl_crystal_size_min                ?",
        "_exptl_crystal_density_method          'not measured'",
        "_chemical_formula_moiety               'C12 H10 N2 O'",
        "_chemical_formula_sum                  'C12 H10 N2 O'",
        "_chemical_compound_source              'synthesis as described'",
        "_space_group_crystal_system                 Monoclinic",
        "_space_group_name_H-M_alt             'P 21/c'",
        "_space_group_name_Hall                '-P 2ybc'",
        "_space_group_IT_number                  14",
        item("_computing_data_collection", "'APEX2 (Bruker, 2012)'"),
        item("_computing_cell_refinement", "'SAINT (Bruker, 2012)'"),
        item("_computing_data_reduction", "\"SAINT (Bruker, 2012)\""),
        item("_computing_structure_solution", "'SHELXT (Sheldrick, 2015)'"),
        item("_computing_structure_refinement", "'SHELXL-2018/3'"),
        item("_computing_molecular_graphics", "'?'"),
        item("_computing_publication_material", "'MIRVANTE (local, 2025)'"),
    };
    EXPECT_EQ(written(), want);
    EXPECT_TRUE(IsValidCif("struct.cif"));
    EXPECT_EQ(console(), test_support::framed("   >> struct.cif file has been created"));

    // The texts written quoted stay so for the later CIF writers; the structure-solution
    // citation stays as the settings gave it, and a second file is the same.
    const CIF_DEVICE_RECORD& d = CIF_PARAMETER_DEVICE;
    // d refers to the global record itself, so these checks see what CREATE_STRUCT_CIF changed in
    // it.
    EXPECT_EQ(d.computing_data_collection, "'APEX2 (Bruker, 2012)'");
    EXPECT_EQ(d.computing_structure_refinement, "'SHELXL-2018/3'");
    EXPECT_EQ(d.computing_structure_solution, "SHELXT (Sheldrick, 2015)");
    // The second run meets texts that already carry quotes from the first one; a further pair
    // around them would show here.
    EXPECT_EQ(written(), want);
    // The output CIF of the calculations is left to itself.
    EXPECT_EQ(CIF_MODULE::CIF_UNIT, CIF_MODULE::OUTPUT_CIF_UNIT);
}

TEST_F(StructCifTest, SizesCountsAndPowderPrograms) {
    // With the flag and the three sizes set, 0.32 is expected as " 0.320", with three decimals and
    // a blank in front. The first test sets none of them and expects "?".
    KEYWORD_SIZE = true;
    CRYSTAL.SIZE_MAXIMUM = 0.32f;
    CRYSTAL.SIZE_MID = 0.2f;
    CRYSTAL.SIZE_MIN = 0.105f;
    SFAC.NUMBER(1) = 23.9f;
    // Z is cut to a whole number as well, so 0.5 is expected as 0.
    Z_UNIT = 0.5f;
    CIF_SINGLE_CRYSTAL = false;
    CIF_powder = true;
    Lines lines = written();
    // Index 7 is the first atom row: the block name, two audit lines, a blank line, "loop_" and
    // two item names come before it.
    EXPECT_EQ(lines[7], "C           23");
    // Without citation lines the two powder items are unknown values.
    EXPECT_TRUE(IsValidCif("struct.cif"));
    EXPECT_TRUE(test_support::in_order(read_file("struct.cif"),
                                       {"_cell_formula_units_Z                     0",
                                        item("_exptl_crystal_size_max", " 0.320"), item("_exptl_crystal_size_mid", " 0.200"),
                                        item("_exptl_crystal_size_min", " 0.105"),
                                        item("_space_group_IT_number", " 14"),
                                        base::pad("_computing_data_collection", 39) + "?",
                                        base::pad("_computing_cell_refinement", 39) + "?",
                                        item("_computing_data_reduction", "\"SAINT (Bruker, 2012)\"")}));

    // Continuation lines are written whole.
    CIF_DEVICE_RECORD& d = CIF_PARAMETER_DEVICE;
    d.NB_COMPUTING_DATA_COLLECTION = 2;
    // In CIF a semicolon in the first column opens and closes a text field, so these two lines
    // form a complete, empty value.
    d.COMPUTING_DATA_COLLECTION_STRING(1) = ";";
    d.COMPUTING_DATA_COLLECTION_STRING(2) = ";";
    d.NB_COMPUTING_CELL_REFINEMENT = 0;
    lines = written();
    // The search is for the item name with blanks only after it, the form used when the value
    // follows on its own lines; a line ending in "?" would not match.
    const auto at = std::find(lines.begin(), lines.end(), base::pad("_computing_data_collection", 39));
    // Stops the test if the line is missing, because the range at + 1 to at + 4 could not be
    // formed from end().
    ASSERT_NE(at, lines.end());
    EXPECT_EQ(Lines(at + 1, at + 4),
              (Lines{base::pad(";", 256), base::pad(";", 256), base::pad("_computing_cell_refinement", 39) + "?"}));

    // Neither kind: the two items are left out.
    CIF_powder = false;
    // CIF_SINGLE_CRYSTAL is still false from the start of the test, so now both flags are off.
    lines = written();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.rfind("_computing_data_collection", 0) == 0; }),
              0);
    // Five citation lines still close the file, from data reduction to publication material, so
    // data reduction is the fifth from the end.
    EXPECT_EQ(lines[lines.size() - 5], item("_computing_data_reduction", "\"SAINT (Bruker, 2012)\""));
}

// The block is named after the reflection file alone, never after its folder.
TEST_F(StructCifTest, BlockNameOfTheReflectionFile) {
    struct Case {
        const char *hkl, *block;
    };
    // The folder is taken off before the name is cut at its first dot: "../run.1/s.hkl" gives "s",
    // and "a.b.hkl" gives "a". A name with nothing left falls back to "struct", and a blank inside
    // a name becomes an underscore, since a CIF block name cannot hold blanks.
    for (const Case& c : {Case{"a.b.hkl", "data_a"}, Case{"../run.1/s.hkl", "data_s"}, Case{"plain", "data_plain"},
                          Case{"", "data_struct"}, Case{"  ", "data_struct"}, Case{"run/.hkl", "data_struct"},
                          Case{"my data.hkl", "data_my_data"}}) {
        HKL_FILE = c.hkl;
        EXPECT_EQ(written().front(), c.block) << c.hkl;
    }
    EXPECT_FALSE(std::filesystem::exists("../run.1"));
}

// Without a cell content the atom-type loop, which would have no rows, is left out.
TEST_F(StructCifTest, NoCellContentNoAtomTypeLoop) {
    // The SFAC rows stay filled, so the count alone must suppress the loop.
    NB_ATOMS_TYPE = 0;
    const Lines lines = written();
    EXPECT_EQ(std::find(lines.begin(), lines.end(), "  _atom_type_symbol"), lines.end());
    EXPECT_TRUE(IsValidCif("struct.cif"));
}

TEST_F(StructCifTest, FileThatCannotBeWritten) {
    // A folder of the same name makes the opening fail whatever the user's permissions are.
    std::filesystem::create_directory("struct.cif");
    CREATE_STRUCT_CIF();
    EXPECT_EQ(console(), test_support::framed("  !! struct.cif cannot be written !!"));
    EXPECT_EQ(CIF_MODULE::CIF_UNIT, CIF_MODULE::OUTPUT_CIF_UNIT);
    // A failed run must leave the citation bare; the quotes are kept in the record only when the
    // file was written.
    EXPECT_EQ(CIF_PARAMETER_DEVICE.computing_data_collection, "APEX2 (Bruker, 2012)");
}

}  // namespace
