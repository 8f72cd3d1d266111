// The crystal, chemistry, density, wavelength and Z sections of the output CIF.
#include <gtest/gtest.h>

#include <string>

#include "src/mirvante_mod.h"
#include "tests/src/create_CIF/section_fixture.h"

using namespace GLOBAL_VARIABLES;

namespace {

using CifCrystalSections = test_support::CifSectionTest;

const std::string kCrystalHead =
    "_exptl_crystal_description             ?\n"
    "_exptl_crystal_colour                  ?\n";
// Expected as long as KEYWORD_SIZE is not set; with it the three rows carry numbers.
const std::string kNoSize =
    "_exptl_crystal_size_max                ?\n"
    "_exptl_crystal_size_mid                ?\n"
    "_exptl_crystal_size_min                ?\n";

}  // namespace

TEST_F(CifCrystalSections, CrystalInformation) {
    // The local string hides the fixture's method from its own initializer on, so the call needs
    // this->.
    const std::string banner = this->banner("CRYSTAL INFORMATION");
    EXPECT_EQ(section("CRYSTAL_INFORMATION"), banner + kCrystalHead + kNoSize + "\n");

    // The trailing blanks are cut before the value is written, and one word needs no quotes.
    CRYSTAL.CRYSTAL_DESCRIPTION = "prism   ";
    CRYSTAL.CRYSTAL_COLOUR = "";  // a blank text still gives the item its value
    KEYWORD_SIZE = true;
    CRYSTAL.SIZE_MAXIMUM = 0.31f, CRYSTAL.SIZE_MID = 0.25f, CRYSTAL.SIZE_MIN = 0.1f;
    // The rows come from the indices and distances, not from a text of the line read.
    CRYSTAL.NB_FACE = 3;
    // An unknown line text for face 1 must not suppress its row.
    CRYSTAL.FACE_LINE(1) = "?";
    CRYSTAL.FACE_INDEX(1) = {1, 0, 0};
    CRYSTAL.FACE_INDEX(2) = {-1, 0, 0};
    // A two-digit index fills its three-column field up to one blank, which still separates it
    // from the index before.
    CRYSTAL.FACE_INDEX(3) = {0, 10, 0};
    CRYSTAL.FACE_DISTANCE(1) = 0.15f;
    CRYSTAL.FACE_DISTANCE(2) = 0.15f;
    // Distances have at least three decimals and more where the value needs them: 0.15 gives
    // 0.150, but 0.0525 keeps its fourth decimal instead of being rounded.
    CRYSTAL.FACE_DISTANCE(3) = 0.0525f;
    const std::string sized =
        "_exptl_crystal_description             prism\n"
        "_exptl_crystal_colour                  ?\n"
        "_exptl_crystal_size_max                0.310\n"
        "_exptl_crystal_size_mid                0.250\n"
        "_exptl_crystal_size_min                0.100\n"
        "\n"
        "loop_\n"
        "_exptl_crystal_face_index_h\n"
        "_exptl_crystal_face_index_k\n"
        "_exptl_crystal_face_index_l\n"
        "_exptl_crystal_face_perp_dist\n"
        "  1  0  0  0.150\n"
        " -1  0  0  0.150\n"
        "  0 10  0  0.0525\n";
    EXPECT_EQ(section("CRYSTAL_INFORMATION"), banner + sized + "\n");
    // Archive mode drops the blank line that otherwise closes the section; the rows themselves are
    // the same.
    CREATE_ARCHIVE_MODE = true;
    EXPECT_EQ(section("CRYSTAL_INFORMATION"), banner + sized);
}

TEST_F(CifCrystalSections, SpecimenInformationOfAPowder) {
    // The same key gives the powder specimen items once the single-crystal flag is off. Only the
    // shape is set, so the other seven items show that unset ones are written as unknown and not
    // left out.
    CIF_SINGLE_CRYSTAL = false;
    CIF_POWDER_MODULE::CIF_POWDER.pd_spec_shape = "cylinder";
    EXPECT_EQ(section("CRYSTAL_INFORMATION"), banner("SPECIMEN INFORMATION") +
                                                  "_pd_spec_size_axial                   ?\n"
                                                  "_pd_spec_size_equat                   ?\n"
                                                  "_pd_spec_size_thick                   ?\n"
                                                  "_pd_spec_mounting                     ?\n"
                                                  "_pd_spec_mount_mode                   ?\n"
                                                  "_pd_spec_shape                        cylinder\n"
                                                  "_pd_char_particle_morphology          ?\n"
                                                  "_pd_char_colour                       ?\n"
                                                  "\n");
}

TEST_F(CifCrystalSections, NameFormulaAndWeight) {
    struct Case {
        std::string name, formula;
        float weight;
        std::string cif;
    };
    // An unknown or blank name leaves its item out, while formula and weight are written in each
    // case, as unknown if need be. The formula is quoted even as '?'. A weight of 0 counts as
    // unknown, and 180.159 is rounded to 180.16. The last name holds 2' followed by a blank, which
    // would close a single-quoted string, so it gets double quotes.
    const Case cases[] = {
        {"?", "?", 0.0f,
         "_chemical_formula_sum                  '?'\n"
         "_chemical_formula_weight                ?\n"},
        {"", "   ", 0.0f,
         "_chemical_formula_sum                  '?'\n"
         "_chemical_formula_weight                ?\n"},
        {"aspirin  ", "  C9 H8 O4  ", 180.159f,
         "_chemical_name_common                  'aspirin'\n"
         "_chemical_formula_sum                  'C9 H8 O4'\n"
         "_chemical_formula_weight                  180.16\n"},
        {"di(2' ethyl) ether", "C4 H10 O", 74.12f,
         "_chemical_name_common                  \"di(2' ethyl) ether\"\n"
         "_chemical_formula_sum                  'C4 H10 O'\n"
         "_chemical_formula_weight                   74.12\n"},
    };
    for (const Case& c : cases) {
        MOLECULE.COMMON_NAME = c.name;
        MOLECULE.FORMULA = c.formula;
        MOLECULE.WEIGHT = c.weight;
        // The section closes with a line holding one blank, not an empty line.
        EXPECT_EQ(section("CHEMICAL_2"), c.cif + " \n") << c.name;
    }
}

TEST_F(CifCrystalSections, DensityAndF000) {
    // One text is known and one is blank. The blank one must come out as ?, like those left unset.
    CRYSTAL.exptl_crystal_density_diffrn = "1.456";
    CRYSTAL.exptl_crystal_density_method = "";
    // Values in this section are padded to 32 columns: ? takes 31 blanks and 1.456 takes 27.
    const std::string pad31(31, ' ');
    EXPECT_EQ(section("CRYSTAL_DENSITY"),
              "_exptl_crystal_density_meas            ?" + pad31 + "\n" +
                  "_exptl_crystal_density_diffrn          1.456" + std::string(27, ' ') + "\n" +
                  "_exptl_crystal_density_method          ?" + pad31 + "\n" +
                  "_exptl_crystal_F_000                   ?" + pad31 + "\n" +
                  "_exptl_special_details\n;\n ?\n;\n");
    // F(000) of a content; none (no content, or 0 for a partial neutron sum) is unknown.
    F000 = 1234.56f;
    // A value is held, but with no atom types there is no content it could belong to, so it must
    // not be written.
    NB_ATOMS_TYPE = 0;
    EXPECT_EQ(section("F000"), "_exptl_crystal_F_000                                 ?\n");
    NB_ATOMS_TYPE = 2;
    // One decimal is kept: 1234.56 becomes 1234.6.
    EXPECT_EQ(section("F000"), "_exptl_crystal_F_000                            1234.6\n");
    F000 = 0.0f;
    EXPECT_EQ(section("F000"), "_exptl_crystal_F_000                                 ?\n");
}

TEST_F(CifCrystalSections, WavelengthAndZ) {
    // The wavelength in use; none known is unknown, whatever value is left in the state.
    WAVELENGTH = 0.71073f;
    // The value set above stays in place, so this proves that the flag decides and not the number.
    KEYWORD_WAVE = false;
    EXPECT_EQ(section("WAVE"), "_diffrn_radiation_wavelength                     ?\n");
    KEYWORD_WAVE = true;
    EXPECT_EQ(section("WAVE"), "_diffrn_radiation_wavelength               0.71073\n");
    // Z is held as a real number and is written with one decimal.
    Z_UNIT = 4.0f;
    EXPECT_EQ(section("ZUNIT"), "_cell_formula_units_Z                     4.0\n");
}

// The frame headers' wavelength wins; without one a wavelength held for the cell measurement
// stays, else the settings' one is taken; a blank text counts as missing.
TEST_F(CifCrystalSections, CellMeasurementWavelength) {
    struct Case {
        std::string experiment, held, device, written;
    };
    // In the second case the blanks after ? do not make it a known value, and the held text is
    // unknown too, so 1.54184 is taken. In the third the held text wins over the settings and
    // keeps its leading blanks in the file. With all three missing the result is ?, also when they
    // are empty.
    const Case cases[] = {
        {"0.56087", "   0.71073", "1.54184", "0.56087"},
        {"?   ", "?", "1.54184", "1.54184"},
        {"", "   0.71073", "1.54184", "   0.71073"},
        {"?", "?", "?", "?"},
        {"", "", "", "?"},
    };
    // All three sources are set again for each case, because the call replaces the held wavelength
    // and would otherwise carry one case into the next.
    for (const Case& c : cases) {
        EXPERIMENT.X_RAY_WAVELENGTH = c.experiment;
        CIF_CELL_MEASUREMENT.wavelength = c.held;
        DEVICE.wave_A = c.device;
        EXPECT_EQ(section("CELL_WAVE"), "_cell_measurement_wavelength            " + c.written + "\n")
            << "[" << c.experiment << "][" << c.held << "]";
        // The choice is stored as well as written, so a later reader of the record finds the same
        // wavelength as the CIF.
        EXPECT_EQ(CIF_CELL_MEASUREMENT.wavelength, c.written);
    }
}

TEST_F(CifCrystalSections, Banners) {
    // These two keys write a heading and nothing else; the items below it come from other keys.
    EXPECT_EQ(section("CHEMICAL_INFORMATION"), banner("CHEMICAL INFORMATION"));
    EXPECT_EQ(section("UNIT_CELL_INFO"), banner("SPACE GROUP AND UNIT CELL INFORMATION"));
}

// With no CIF open the sections write nowhere and the run goes on.
TEST_F(CifCrystalSections, NoOpenCifWritesNothing) {
    // The keys go straight to WRITE_CIF_FILE and not through section(), as the output unit has to
    // be closed here.
    for (const char* key : {"CRYSTAL_INFORMATION", "CHEMICAL_2", "WAVE", "CELL_WAVE", "ZUNIT", "HKL_DATA",
                            "DATA_LIMITS"})
        WRITE_CIF_FILE(key);
    // Nothing is printed either, and the unit is still closed afterwards: a section does not open
    // a file for itself.
    EXPECT_EQ(console(), "");
    EXPECT_FALSE(base::unit_is_open(CIF_MODULE::CIF_UNIT));
}
