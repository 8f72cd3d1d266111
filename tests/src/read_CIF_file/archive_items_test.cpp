// The experiment-description items that the archive builder takes from an import.cif: the
// whole table on a first call, the conditions on fields already filled, the crystal-size
// chain, the items of twinned data, the echo lines and a file that cannot be opened.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "base/Units.h"
#include "src/mirvante_mod.h"
#include "src/read_CIF_file.h"
#include "tests/base/output_lines.h"
#include "tests/src/app_fixture.h"

namespace {

using namespace GLOBAL_VARIABLES;
using test_support::info;
using test_support::lines_of;

// A successful read leaves this unit open, as the first test checks, and later reads in the same
// test use it again.
constexpr int kUnit = 61;

// Twenty-nine items with a value each, so a full read prints 29 echo lines. Some values hold
// quotes, a blank or a second word, to show what is stored of them.
const std::string kImport =
    "data_import\n"
    "_exptl_crystal_description plate\n"
    "_exptl_crystal_colour 'pale yellow'\n"
    "_exptl_crystal_size_max 0.30\n"
    "_exptl_crystal_size_mid 0.20\n"
    "_exptl_crystal_size_min 0.10\n"
    "_cell_measurement_wavelength 0.71073\n"
    "_cell_measurement_reflns_used 2345 reflections\n"
    "_cell_measurement_theta_min 3.52\n"
    "_cell_measurement_theta_max 27.48\n"
    "_diffrn_measurement_device_type 'KappaCCD'\n"
    "_diffrn_measurement_method 'phi and omega scans'\n"
    "_diffrn_detector 'CCD plate'\n"
    "_diffrn_detector_area_resol_mean 9\n"
    "_diffrn_radiation_wavelength 0.71073\n"
    "_diffrn_radiation_type MoK\\a\n"
    "_diffrn_radiation_probe x-ray\n"
    "_diffrn_radiation_source 'fine-focus sealed tube'\n"
    "_diffrn_radiation_monochromator graphite\n"
    "_diffrn_source_voltage 50\n"
    "_diffrn_source_current 40\n"
    "_diffrn_source 'sealed tube'\n"
    "_cell_measurement_temperature 100(2)\n"
    "_diffrn_reflns_av_R_equivalents 0.0412\n"
    "_diffrn_reflns_limit_h_min -7\n"
    "_diffrn_reflns_limit_h_max 7\n"
    "_diffrn_reflns_limit_k_min -8\n"
    "_diffrn_reflns_limit_k_max 8\n"
    "_diffrn_reflns_limit_l_min -9\n"
    "_diffrn_reflns_limit_l_max 9\n";

class ArchiveItemsTest : public test_support::AppTest {
protected:
    // The file goes into the current folder. Its name is passed with two trailing blanks, which
    // must neither hinder the opening nor appear in the echo lines.
    void read(const std::string& content) {
        test_support::write_file("import.cif", content);
        GET_CIF_PARAMETERS_FROM_IMPORT_CIF_2(kUnit, "import.cif  ");
    }
};

TEST_F(ArchiveItemsTest, AFirstCallFillsEveryFieldWhoseItemIsPresent) {
    // Both flags are needed for the last seven items of kImport, the merging agreement and the six
    // index limits; with one of them false those fields would keep "?".
    TWINNED_DATA = HKLF4_DATA = true;
    // Echo lines depend on this flag: the next test leaves it unset and finds the console empty
    // after its reads.
    EXTRACTED_CIF_ON_SCREEN = true;
    read(kImport);
    EXPECT_EQ(CRYSTAL.CRYSTAL_DESCRIPTION, "plate");
    // The quotes belong to the stored text; they are not stripped.
    EXPECT_EQ(CRYSTAL.CRYSTAL_COLOUR, "'pale yellow'");
    // Largest first here; the named sizes agree with every reader.
    EXPECT_FLOAT_EQ(CRYSTAL.SIZE[0], 0.30f);
    EXPECT_FLOAT_EQ(CRYSTAL.SIZE[1], 0.20f);
    EXPECT_FLOAT_EQ(CRYSTAL.SIZE[2], 0.10f);
    EXPECT_FLOAT_EQ(CRYSTAL.SIZE_MAXIMUM, 0.30f);
    EXPECT_FLOAT_EQ(CRYSTAL.SIZE_MID, 0.20f);
    EXPECT_FLOAT_EQ(CRYSTAL.SIZE_MIN, 0.10f);
    EXPECT_TRUE(KEYWORD_SIZE);
    // 0.30 x 0.20 x 0.10 = 0.006, the product of the three sizes just read.
    EXPECT_NEAR(CRYSTAL.VOLUME, 0.006f, 1e-6f);  // recomputed, without output
    EXPECT_EQ(CIF_CELL_MEASUREMENT.wavelength, "0.71073");
    // Here the first word alone is stored, although the item reads "2345 reflections"; the echo
    // line still shows the whole text.
    EXPECT_EQ(CIF_CELL_MEASUREMENT.reflns_used, "2345");
    EXPECT_EQ(CIF_CELL_MEASUREMENT.theta_min, "3.52");
    EXPECT_EQ(CIF_CELL_MEASUREMENT.theta_max, "27.48");
    EXPECT_EQ(CIF_CELL_MEASUREMENT.temperature, "100(2)");
    const auto& d = CIF_PARAMETER_DEVICE;
    EXPECT_EQ(d.diffrn_measurement_device_type, "'KappaCCD'");
    EXPECT_EQ(d.diffrn_measurement_method, "'phi and omega scans'");
    EXPECT_EQ(d.diffrn_detector, "'CCD plate'");
    EXPECT_EQ(d.diffrn_detector_area_resol_mean, "9");
    EXPECT_EQ(d.diffrn_radiation_wavelength, "0.71073");
    EXPECT_EQ(d.diffrn_radiation_type, "MoK\\a");
    EXPECT_EQ(d.diffrn_radiation_probe, "x-ray");
    EXPECT_EQ(d.diffrn_radiation_source, "'fine-focus sealed tube'");
    EXPECT_EQ(d.diffrn_radiation_monochromator, "graphite");
    EXPECT_EQ(d.diffrn_source_voltage, "50");
    EXPECT_EQ(d.diffrn_source_current, "40");
    EXPECT_EQ(d.diffrn_source, "'sealed tube'");
    EXPECT_EQ(CIF_PARAMETER.diffrn_reflns_av_R_equivalents, "0.0412");
    EXPECT_EQ(CIF_PARAMETER.diffrn_reflns_limit_h_min, "-7");
    EXPECT_EQ(CIF_PARAMETER.diffrn_reflns_limit_l_max, "9");
    // The caller gets the unit back open after a successful read.
    EXPECT_TRUE(base::unit_is_open(kUnit));

    // One echo line per value stored, "extracted" in column 53 of each.
    const std::vector<std::string> echo = lines_of(console());
    ASSERT_EQ(echo.size(), 29u);
    // The position counts from 0: two blanks that the console puts before a line, then 52
    // characters of text, so the word starts at index 54.
    for (const std::string& line : echo) EXPECT_EQ(line.find("extracted from import.cif ["), 2u + 52u) << line;
    EXPECT_EQ(echo[0], "    > _exptl_crystal_description                      extracted from import.cif [plate]");
    EXPECT_EQ(echo[6], "    > _cell_measurement_reflns_used                   extracted from import.cif [2345 reflections]");
}

// Two kinds of item are told apart. Description, colour, the theta limits and temperature are
// taken when the field begins with "?"; wavelength and detector replace even a filled field,
// provided the file gives a known value.
TEST_F(ArchiveItemsTest, FieldsAlreadyFilledAreReplacedOnlyAsEachItemAllows) {
    CRYSTAL.CRYSTAL_DESCRIPTION = "block";
    // Not a plain "?": the first character decides, so this field still counts as unfilled. The "?
    // " of theta_max below tests the same with a blank.
    CRYSTAL.CRYSTAL_COLOUR = "?x";
    CIF_CELL_MEASUREMENT.theta_min = "2.00";
    CIF_CELL_MEASUREMENT.theta_max = "? ";
    CIF_CELL_MEASUREMENT.wavelength = "1.54184";
    CIF_CELL_MEASUREMENT.temperature = "293(2)";
    CIF_PARAMETER_DEVICE.diffrn_detector = "CCD";
    read(kImport);
    EXPECT_EQ(CRYSTAL.CRYSTAL_DESCRIPTION, "block");
    EXPECT_EQ(CRYSTAL.CRYSTAL_COLOUR, "'pale yellow'");  // it began with "?"
    EXPECT_EQ(CIF_CELL_MEASUREMENT.theta_min, "2.00");
    EXPECT_EQ(CIF_CELL_MEASUREMENT.theta_max, "27.48");
    EXPECT_EQ(CIF_CELL_MEASUREMENT.wavelength, "0.71073");
    EXPECT_EQ(CIF_CELL_MEASUREMENT.temperature, "293(2)");
    EXPECT_EQ(CIF_PARAMETER_DEVICE.diffrn_detector, "'CCD plate'");

    // The first occurrence of an item counts; "?" or an absent item changes nothing; a text
    // is cut to its field.
    CRYSTAL.CRYSTAL_DESCRIPTION = "?";
    // Set back to a value other than the file's earlier 'CCD plate', so that a wrong overwrite by
    // "?" would show.
    CIF_PARAMETER_DEVICE.diffrn_detector = "CCD";
    read("_exptl_crystal_description " + std::string(40, 'd') + "\n_exptl_crystal_description plate\n"
         "_diffrn_detector ?\n_cell_measurement_wavelength ?\n");
    // The 40 letters are cut to the 32 of the field, and the later "plate" does not replace them.
    EXPECT_EQ(CRYSTAL.CRYSTAL_DESCRIPTION, std::string(32, 'd'));
    EXPECT_EQ(CIF_PARAMETER_DEVICE.diffrn_detector, "CCD");
    // Left from the read of kImport above, since "?" in the second file carries no value.
    EXPECT_EQ(CIF_CELL_MEASUREMENT.wavelength, "0.71073");
    // The console was not emptied in between, so this covers both reads.
    EXPECT_EQ(console(), "");
}

TEST_F(ArchiveItemsTest, TheMergingAgreementAndIndexLimitsOnlyForTwinnedDataRefinedAgainstHklf4) {
    // The three pairs in which at least one flag is false; the pair with both true follows the
    // loop.
    for (const auto& [twinned, hklf4] : std::vector<std::pair<bool, bool>>{{false, false}, {true, false}, {false, true}}) {
        TWINNED_DATA = twinned;
        HKLF4_DATA = hklf4;
        read(kImport);
        EXPECT_EQ(CIF_PARAMETER.diffrn_reflns_av_R_equivalents, "?");
        EXPECT_EQ(CIF_PARAMETER.diffrn_reflns_limit_h_min, "?");
        EXPECT_EQ(CIF_PARAMETER.diffrn_reflns_limit_l_max, "?");
        // The temperature has no such condition, which shows that the file was read and just the
        // twin items were passed over.
        EXPECT_EQ(CIF_CELL_MEASUREMENT.temperature, "100(2)");
    }
    TWINNED_DATA = HKLF4_DATA = true;
    // The same "?x" in two fields separates two rules: the agreement factor is replaced when its
    // field begins with "?", a limit only when its field is exactly "?". So h_min stays "?x" while
    // h_max, still "?", becomes 7.
    CIF_PARAMETER.diffrn_reflns_av_R_equivalents = "?x";
    CIF_PARAMETER.diffrn_reflns_limit_h_min = "?x";
    read(kImport);
    EXPECT_EQ(CIF_PARAMETER.diffrn_reflns_av_R_equivalents, "0.0412");
    EXPECT_EQ(CIF_PARAMETER.diffrn_reflns_limit_h_min, "?x");
    EXPECT_EQ(CIF_PARAMETER.diffrn_reflns_limit_h_max, "7");
}

TEST_F(ArchiveItemsTest, EachSizeIsSoughtOnlyAfterTheLargerOne) {
    struct Case {
        const char* why;
        const char* cif;
        std::array<float, 3> size;  // SIZE afterwards; it starts at (0.5, 0.4, 0.3)
        bool known;                 // KEYWORD_SIZE; it starts false
        // Counts the size items found with a known value, even one that gives no number: "big" is
        // echoed too, hence 3 in that case.
        int echoes;
    };
    // Example "no middle": the maximum 0.3 is stored and echoed, the search ends at the missing
    // middle, and the minimum 0.1 is never reached. SIZE is then (0.3, 0.4, 0.3), and KEYWORD_SIZE
    // stays false although all three are above zero. It turns true where the chain reaches the
    // minimum and the sizes are not all zero.
    const std::vector<Case> cases = {
        {"no maximum: middle and minimum not sought",
         "_exptl_crystal_size_mid 0.2\n_exptl_crystal_size_min 0.1\n", {0.5f, 0.4f, 0.3f}, false, 0},
        {"no middle", "_exptl_crystal_size_max 0.3\n_exptl_crystal_size_min 0.1\n", {0.3f, 0.4f, 0.3f}, false, 1},
        // A value that gives no number is echoed, not stored; the chain goes on.
        {"no number in the middle", "_exptl_crystal_size_max 0.3\n_exptl_crystal_size_mid big\n"
                                    "_exptl_crystal_size_min 0.1\n",
         {0.3f, 0.4f, 0.1f}, true, 3},
        // A number with its uncertainty, or quoted, is its number.
        {"an uncertainty in the middle", "_exptl_crystal_size_max 0.3\n_exptl_crystal_size_mid 0.25(2)\n"
                                         "_exptl_crystal_size_min 0.1\n",
         {0.3f, 0.25f, 0.1f}, true, 3},
        {"quoted", "_exptl_crystal_size_max '0.3'\n_exptl_crystal_size_mid \"0.25\"\n_exptl_crystal_size_min '0.1(1)'\n",
         {0.3f, 0.25f, 0.1f}, true, 3},
        // "." is absent as "?" is unknown: the chain stops there.
        {"an absent middle", "_exptl_crystal_size_max 0.3\n_exptl_crystal_size_mid .\n_exptl_crystal_size_min 0.1\n",
         {0.3f, 0.4f, 0.3f}, false, 1},
        {"all three zero", "_exptl_crystal_size_max 0\n_exptl_crystal_size_mid 0\n_exptl_crystal_size_min 0\n",
         {0.0f, 0.0f, 0.0f}, false, 3},
    };
    EXTRACTED_CIF_ON_SCREEN = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // A size that is not stored keeps its old value, so the start values must be set again
        // before each case.
        CRYSTAL.SIZE = {0.5f, 0.4f, 0.3f};
        KEYWORD_SIZE = false;
        // Empties the console, so that the count below belongs to this case alone.
        console();
        read(c.cif);
        // An exact comparison: the number read must be the same float as the literal in the table.
        EXPECT_EQ(CRYSTAL.SIZE, c.size);
        EXPECT_EQ(KEYWORD_SIZE, c.known);
        EXPECT_EQ(static_cast<int>(lines_of(console()).size()), c.echoes);
    }
    // Sizes all below 1.0e-6 clear a size known before, even without size items.
    CRYSTAL.SIZE = {0.0f, 0.0f, 0.0f};
    // Starts true so that the clearing can be seen; the check on SIZE runs although the file
    // brings no sizes.
    KEYWORD_SIZE = true;
    read("data_x\n");
    EXPECT_FALSE(KEYWORD_SIZE);
}

TEST_F(ArchiveItemsTest, AFileThatCannotBeOpenedChangesNothing) {
    GET_CIF_PARAMETERS_FROM_IMPORT_CIF_2(kUnit, "absent.cif");
    // The message appears without EXTRACTED_CIF_ON_SCREEN being set, unlike the echo lines.
    EXPECT_EQ(console(), info(" !! absent.cif cannot be opened !!"));
    EXPECT_EQ(CRYSTAL.CRYSTAL_DESCRIPTION, "?");
    EXPECT_FALSE(base::unit_is_open(kUnit));
}

}  // namespace
