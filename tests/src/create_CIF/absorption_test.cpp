// The absorption-correction and SQUEEZE sections of the output CIF.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Units.h"
#include "src/create_CIF.h"
#include "src/mirvante_mod.h"
#include "tests/base/output_lines.h"
#include "tests/src/app_fixture.h"

using namespace GLOBAL_VARIABLES;

namespace {

using Lines = std::vector<std::string>;

// 80 columns in all: 78 dashes between two # signs.
const std::string kRule = "#" + std::string(78, '-') + "#";

// Pads the body to 78 characters between # signs, for 80 in total. The body must not be longer
// than 78, since the subtraction is unsigned and would wrap to a huge count.
std::string framed(const std::string& body) { return "#" + body + std::string(78 - body.size(), ' ') + "#"; }

// Each test sets globals, asks for one section by its key and compares the whole file.
class AbsorptionCif : public test_support::AppTest {
protected:
    // Replace mode empties a.cif on each call, so the result holds just the section asked for. The
    // unit is closed before reading so that all output has reached the file.
    Lines write(const std::string& key) {
        EXPECT_EQ(base::open_unit(CIF_MODULE::CIF_UNIT, "a.cif", base::OpenMode::Replace), 0);
        WRITE_CIF_FILE(key);
        base::close_unit(CIF_MODULE::CIF_UNIT);
        return test_support::lines_of(test_support::read_file("a.cif"));
    }
};

}  // namespace

// With no CIF open the sections go nowhere, and nothing fails or is said.
TEST_F(AbsorptionCif, NothingOpenNothingWritten) {
    // Without this precondition the loop could write to a unit left open, and the silent console
    // would prove nothing.
    ASSERT_FALSE(base::unit_is_open(CIF_MODULE::CIF_UNIT));
    for (const char* key : {"ABSORPTION", "TMIN", "TMAX", "SADABS", "ABSPACK", "SQUEEZE"}) WRITE_CIF_FILE(key);
    EXPECT_EQ(console(), "");
}

TEST_F(AbsorptionCif, CoefficientFromTheListingElseComputedElseMissing) {
    const Lines banner = {"", kRule, "#" + std::string(28, ' ') + "ABSORPTION CORRECTION" + std::string(29, ' ') + "#",
                          kRule, " "};
    struct Case {
        std::string mu_text;
        float mu;
        std::string line;
    };
    // A listing text is printed as it stands and wins over the number: 2.571 is kept although
    // 257.15 is also set. The computed value is divided by ten, 257.15 to 25.715, and zero counts
    // as missing.
    const Case cases[] = {
        {"?", 0.0f, "_exptl_absorpt_coefficient_mu                        ?"},
        {"   ", 0.0f, "_exptl_absorpt_coefficient_mu                        ?"},  // a blank text is no value
        {"?", 257.15f, "_exptl_absorpt_coefficient_mu                          25.715"},
        {"2.571", 257.15f, "_exptl_absorpt_coefficient_mu                         2.571"},
    };
    for (const Case& c : cases) {
        SADABS.MU = c.mu_text;
        ABSORPTION_MU = c.mu;
        Lines want = banner;
        want.push_back(c.line);
        EXPECT_EQ(write("ABSORPTION"), want) << c.mu_text << " " << c.mu;
    }
    // Checks the expected literal itself, not the program: the computed value starts at offset 55,
    // with a blank before it.
    EXPECT_EQ(std::string("_exptl_absorpt_coefficient_mu                          25.715").substr(54), " 25.715");

    CIF_powder = true;
    const Lines powder = write("ABSORPTION");
    // The banner's five lines are followed by two, not one: the powder remark comes first, at
    // index 5.
    ASSERT_EQ(powder.size(), 7u);
    EXPECT_EQ(powder[5], "# The next fields are normally only needed for transmission experiments");
}

TEST_F(AbsorptionCif, MinimumTransmission) {
    struct Case {
        bool archive;
        float t_min, t_max, ratio;
        std::string value;
    };
    // Outside archive completion Tmin is printed unchanged, with zero as "?", and the maximum and
    // ratio are ignored. In archive completion 0.8 x 0.985 = 0.788 is the fallback; with both
    // maximum and ratio, 0.74 x 0.8775 = 0.649 replaces it.
    const Case cases[] = {
        {false, 0.0f, 0.74f, 0.8775f, "?"},
        {false, 0.512f, 0.74f, 0.8775f, "  0.512"},
        {true, 0.8f, 0.74f, 0.0f, "  0.788"},     // no ratio: x 0.985
        {true, 0.8f, 0.0f, 0.8775f, "  0.788"},   // no expected maximum: x 0.985
        {true, 0.5f, 0.74f, 0.8775f, "  0.649"},  // Tmax x ratio, whatever Tmin
    };
    for (const Case& c : cases) {
        ARCHIVE_COMPLETION = c.archive;
        ABSORPTION_TMIN = c.t_min;
        ABSORPTION_TMAX = c.t_max;
        SADABS.T_RATIO = c.ratio;
        const std::string name = "_exptl_absorpt_correction_T_min";
        // A "?" stands at offset 53, while a number fills a seven-column field starting at offset
        // 54.
        const std::string line = c.value == "?" ? name + std::string(22, ' ') + "?" : name + std::string(23, ' ') + c.value;
        EXPECT_EQ(write("TMIN"), Lines{line}) << c.archive << " " << c.t_min << " " << c.ratio;
    }
}

TEST_F(AbsorptionCif, MaximumTransmissionAndItsRemark) {
    const std::string tmax = "_exptl_absorpt_correction_T_max                         0.740";
    ABSORPTION_TMAX = 0.74f;
    EXPECT_EQ(write("TMAX"), Lines{tmax});  // neither listing line: no remark

    const std::string ratio_line = "Ratio of minimum to maximum apparent transmission: 0.877512";
    const std::string minmax_line = "Minimum and maximum apparent transmission: 0.6212 0.7412";
    // With both listing lines set, the ratio line is the one quoted and the minimum and maximum
    // line is left out.
    SADABS.RATIO_LINE = ratio_line;
    SADABS.TRANSMISSION_LINE = minmax_line;
    const Lines both = {
        tmax,
        "",
        "#----------------------------- Remark ---------------------------------#",
        "# Tmax and Tmin values correspond to EXPECTED values calculated        #",
        "# from crystal size. In the case of absorption correction performed    #",
        "# with SADABS program, Tmax should be given as Tmax_expected and       #",
        "# and Tmin = Tmax * 'relative-correction-factor'.                      #",
        "# SADABS output:                                                       #",
        framed(" " + ratio_line),
        "#----------------------------------------------------------------------#",
    };
    EXPECT_EQ(write("TMAX"), both);
    // The fixed remark text is 72 columns wide, but the quoted listing line at index 8 is framed
    // to 80. The check starts at 2 to skip the value and the blank line.
    for (std::size_t i = 2; i < both.size(); ++i) EXPECT_EQ(both[i].size(), i == 8 ? 80u : 72u) << i;

    // "?" counts as no ratio line, so the remark changes to the minimum and maximum form and works
    // out the ratio itself: 0.6212 / 0.7412 = 0.8381.
    SADABS.RATIO_LINE = "?";
    SADABS.T_MIN = 0.6212f;
    SADABS.T_MAX = 0.7412f;
    Lines minmax = {
        tmax,
        "",
        "#-------------------------------- Remark --------------------------------------#",
        "# SADABS output:                                                               #",
        framed(" " + minmax_line),
        "# The ratio of these values is more reliable than their absolute values!       #",
        framed(" Ratio of Min/Max transmission: " + std::string(14, ' ') + "0.8381"),
        "#------------------------------------------------------------------------------#",
    };
    EXPECT_EQ(write("TMAX"), minmax);
    for (std::size_t i = 2; i < minmax.size(); ++i) EXPECT_EQ(minmax[i].size(), 80u) << i;
    // Twin data changes only the program name in the heading; the quoted line and the ratio stay
    // the same.
    TWINABS_DATA = true;
    minmax[3] = "# TWINABS output:                                                              #";
    EXPECT_EQ(write("TMAX"), minmax);
    // Without a maximum the ratio is unknown.
    SADABS.T_MAX = 0.0f;
    minmax[6] = framed(" Ratio of Min/Max transmission: " + std::string(19, ' ') + "?");
    EXPECT_EQ(write("TMAX"), minmax);

    // The listing values are still set, so it is this flag alone that removes the remark.
    CREATE_ARCHIVE_MODE = true;
    EXPECT_EQ(write("TMAX"), Lines{tmax});
    // A zero maximum is written as "?", not as 0.000.
    ABSORPTION_TMAX = 0.0f;
    EXPECT_EQ(write("TMAX"), Lines{"_exptl_absorpt_correction_T_max                      ?"});
}

TEST_F(AbsorptionCif, CorrectionTypeAndDetails) {
    // The trailing blanks are there to be trimmed, as are those of the SADABS details below.
    SADABS.correction_type_line = "_exptl_absorpt_correction_type                       multi-scan   ";
    for (int i = 1; i <= 4; ++i) {
        SADABS.DETAILS(i) = "sadabs " + std::to_string(i) + "  ";
        SADABS.TW_DETAILS(i) = "twinabs " + std::to_string(i);
    }
    // Only four detail lines are written, so a filled fifth slot must not appear.
    SADABS.DETAILS(5) = "not written";
    const std::string type = "_exptl_absorpt_correction_type                       multi-scan";
    EXPECT_EQ(write("SADABS"), (Lines{type, "sadabs 1", "sadabs 2", "sadabs 3", "sadabs 4"}));
    TWINABS_DATA = true;
    EXPECT_EQ(write("SADABS"), (Lines{type, "twinabs 1", "twinabs 2", "twinabs 3", "twinabs 4"}));
    // For anything but a single crystal both items become "?", even though the type line and both
    // sets of details are still stored.
    CIF_SINGLE_CRYSTAL = false;
    EXPECT_EQ(write("SADABS"), (Lines{"_exptl_absorpt_correction_type                       ?",
                                      "_exptl_absorpt_process_details                       ?"}));

    // CIF_SINGLE_CRYSTAL is still false here, yet the details come out in full, unlike those of
    // SADABS. The lone semicolons open and close a multi-line CIF text value and must stand in the
    // first column.
    EXPECT_EQ(write("ABSPACK"), (Lines{
                                    "_exptl_absorpt_correction_type                       ?",
                                    "_exptl_absorpt_process_details",
                                    ";",
                                    "CrysAlisPro 1.171.44.117a (Rigaku Oxford Diffraction, 2025)",
                                    "Empirical absorption correction using spherical harmonics,",
                                    "implemented in SCALE3 ABSPACK scaling algorithm.",
                                    ";",
                                }));
}

// The store's first line is never written: with 0 or 1 line only the banner is.
TEST_F(AbsorptionCif, SqueezeResults) {
    const Lines banner = {"", kRule, "#" + std::string(31, ' ') + "SQUEEZE RESULTS" + std::string(32, ' ') + "#",
                          kRule, " "};
    EXPECT_EQ(write("SQUEEZE"), banner);
    SQUEEZE_FILE_LINES(1) = "heading";
    SQUEEZE_FILE_LINES_NB = 1;
    EXPECT_EQ(write("SQUEEZE"), banner);
    // Leading blanks are kept and trailing ones trimmed. The empty third line is written too, and
    // the count of 3 includes the heading that is skipped.
    SQUEEZE_FILE_LINES(2) = "  _platon_squeeze_void_nr   ";
    SQUEEZE_FILE_LINES(3) = "";
    SQUEEZE_FILE_LINES_NB = 3;
    Lines want = banner;
    want.insert(want.end(), {"  _platon_squeeze_void_nr", ""});
    EXPECT_EQ(write("SQUEEZE"), want);
}
