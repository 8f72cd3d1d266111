// The cell report, the UB-matrix report, the d-spacing helpers and listing, the crystal size
// and the lattice-vector angles, run in-process on a state set by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "src/cif_writing.h"
#include "tests/base/output_lines.h"
#include "tests/src/app_fixture.h"
#include "base/Text.h"
#include "src/create_CIF.h"
#include "src/fixed_order_runner.h"
#include "src/calculs.h"
#include "src/macros.h"
#include "src/mirvante_mod.h"
#include "zanf/SpaceGroup_Tools.h"

namespace {

using namespace GLOBAL_VARIABLES;
using test_support::count_of;
using test_support::info;

// A console line as in_order and count_of compare it.
std::string ln(const std::string& text) { return "  " + text; }

// The console text of the lines, each as WRITE_INFO writes it.
std::string lines(const std::vector<std::string>& texts) {
    // An empty list gives an empty string, so a case with no expected lines states that nothing at
    // all was printed.
    std::string out;
    for (const std::string& t : texts) out += info(t);
    return out;
}

// The recorders below are free functions, so what they collect lives at namespace scope and
// outlasts a test. SetUp empties it, and a test that checks several runs has to empty it before
// each run.
std::vector<std::string> recorded_keys;
void record_key(std::string_view key) { recorded_keys.emplace_back(key); }

// Puts a recorder in place of the CIF block writer, so that a test can check which blocks a
// routine asks for, and in what order, while no CIF text is written.
class CellReportTest : public test_support::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        recorded_keys.clear();
        CIF_BLOCK_WRITER = record_key;
    }
    // The writer is global, so a recorder left in place would also catch the blocks of tests that
    // use other fixtures. This also undoes a test that installed its own recorder.
    void TearDown() override {
        CIF_BLOCK_WRITER = WRITE_CIF_FILE;
        AppTest::TearDown();
    }
    // Sets only what a user would give. The volume and the reciprocal cell keep their former
    // values until VOLUME_CALCULATION refreshes them, so a test that reads derived fields has to
    // call that first.
    void cell(std::array<float, 6> p, std::string system, std::array<float, 6> esd = {}) {
        UNIT_CELL.PARAM = p;
        UNIT_CELL.PARAM_ESD = esd;
        // One nonzero uncertainty is enough to make them known. The default argument is all zeros,
        // so a call without uncertainties selects the plain layout of the report.
        CELL_ESD_KNOWN = esd != std::array<float, 6>{};
        CELL_SYSTEM = std::move(system);
        KEYWORD_CELL = true;
    }
};

// ---- the cell report: one table of golden cases -------------------------------------------

const std::vector<std::string> kCubicBanner = {
    "", "          Crystallographic unit cell ", "          --------------------------", "",
    "            >>> Crystal system:  cubic", "            >>> Bravais lattice: P", "",
    "            >>> Direct cell parameters:  "};
const std::vector<std::string> kCubicBody = {
    "                 .     a =      5.40000 A",
    "                 .     b =      5.40000 A",
    "                 .     c =      5.40000 A",
    "                 .  alfa =     90.00000 deg.",
    "                 .  beta =     90.00000 deg.",
    "                 . gamma =     90.00000 deg.",
    "",
    "                 . unit cell volume :          157.46 A3",
    "",
    "            >>> direct metric tensor:  ",
    "",
    "                    29.1600      0.0000      0.0000",
    "                     0.0000     29.1600      0.0000",
    "                     0.0000      0.0000     29.1600",
    "",
    "            >>> ab base =   7.6368 A",
    "            >>> ac base =   7.6368 A",
    "            >>> bc base =   7.6368 A"};
// From the same cell: 1 / 5.4 = 0.18519, its square 0.034294, and 1 / 157.464 = 0.00635. The blank
// line that parts it from the direct cell is kept here, because a report without the reciprocal
// part ends without one.
const std::vector<std::string> kCubicReciprocal = {
    "",
    "            >>> Reciprocal cell parameters:  ",
    "                 .     a* =    0.18519 (A-1)",
    "                 .     b* =    0.18519 (A-1)",
    "                 .     c* =    0.18519 (A-1)",
    "                 .  alfa* =   90.00000 (deg-1)",
    "                 .  beta* =   90.00000 (deg-1)",
    "                 . gamma* =   90.00000 (deg-1)",
    "",
    "                 . reciprocal volume =    0.00635 A-3",
    "",
    "            >>> reciprocal metric tensor:  ",
    "",
    "                   0.034294    0.000000    0.000000",
    "                   0.000000    0.034294    0.000000",
    "                   0.000000    0.000000    0.034294"};

// Appends the parts in the order given, so that cases sharing a banner or a body state it once and
// a change of layout is made in one place.
std::vector<std::string> joined(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

// One call of VOLUME_CALCULATION: the state set before it, the mode passed to it, and what must
// come out of it.
struct ReportCase {
    const char* name;
    std::array<float, 6> param;
    std::array<float, 6> esd;
    // Goes into CELL_SYSTEM as it stands, a question mark being the unknown system. The case
    // written Cubic still gets the base lines.
    const char* system;
    const char* lattice;
    const char* mode;
    // Selects the short listing through KEYWORD_CELL_SUMMARY, which takes precedence over both the
    // mode and on_screen.
    bool summary;
    bool on_screen;
    bool acta;
    // The whole console text of the call, not an extract, so an extra or a missing blank line
    // fails the case.
    std::vector<std::string> expected;
    // The CIF blocks asked for, in call order. With uncertainties the second key is CELL_PARAM_ESD
    // in place of CELL_PARAM.
    std::vector<std::string> keys;
};

// Compares whole reports, since the layout depends on several switches at once: the mode, the
// crystal system, known uncertainties, the summary, the screen and the CIF output.
TEST_F(CellReportTest, ReportLayoutsByCase) {
    const std::array<float, 6> cubic{5.4f, 5.4f, 5.4f, 90, 90, 90};
    const std::array<float, 6> mono{5.4321f, 6.1234f, 7.3456f, 90, 95.12f, 90};
    // The two fixed angles have no uncertainty, so their lines show a plain value where beta shows
    // 95.120(30).
    const std::array<float, 6> mono_esd{0.0012f, 0.0015f, 0.0020f, 0, 0.03f, 0};
    // The numbers can be checked by hand. In the triclinic case S_delta_90 adds the departures
    // from 90 degrees, 10 + 5 + 10 = 25, and the metric term -5.2094 is 5 * 6 * cos(100). In the
    // monoclinic case -3.5609 is 5.4321 * 7.3456 * cos(95.12), and the reciprocal angle 84.88 is
    // 180 - 95.12.
    const std::vector<ReportCase> cases = {
        {"cubic out", cubic, {}, "cubic", "P", "out", false, true, false,
         joined({kCubicBanner, kCubicBody, kCubicReciprocal}), {}},
        // Trailing blanks of the mode do not count.
        {"cubic out with blanks", cubic, {}, "cubic", "P", "out  ", false, true, false,
         joined({kCubicBanner, kCubicBody, kCubicReciprocal}), {}},
        {"cubic no_out", cubic, {}, "cubic", "P", "no_out", false, true, false, kCubicBody, {}},
        // The mode is compared with its case.
        {"cubic OUT", cubic, {}, "cubic", "P", "OUT", false, true, false, kCubicBody, {}},
        {"monoclinic with esd", mono, mono_esd, "monoclinic", "P", "out", false, true, false,
         {"", "          Crystallographic unit cell ", "          --------------------------", "",
          "            >>> Crystal system:  monoclinic", "            >>> Bravais lattice: P", "",
          "            >>> Direct cell parameters:  ",
          "                 .      a =        5.4321(12) A",
          "                 .      b =        6.1234(15) A",
          "                 .      c =        7.3456(20) A",
          "                 .   alfa =       90.000 deg",
          "                 .   beta =       95.120(30) deg     [beta - 90. =    5.120 deg ]",
          "                 .  gamma =       90.000 deg",
          "",
          "                 . volume =       243.36(10) A3",
          "",
          "            >>> direct metric tensor:  ",
          "",
          "                    29.5077      0.0000     -3.5609",
          "                     0.0000     37.4960      0.0000",
          "                    -3.5609      0.0000     53.9578",
          "",
          "",
          "            >>> Reciprocal cell parameters:  ",
          "                 .     a* =    0.18483 (A-1)",
          "                 .     b* =    0.16331 (A-1)",
          "                 .     c* =    0.13668 (A-1)",
          "                 .  alfa* =   90.00000 (deg-1)",
          "                 .  beta* =   84.88000 (deg-1)",
          "                 . gamma* =   90.00000 (deg-1)",
          "",
          "                 . reciprocal volume =    0.00411 A-3",
          "",
          "            >>> reciprocal metric tensor:  ",
          "",
          "                   0.034162    0.000000    0.002254",
          "                   0.000000    0.026669    0.000000",
          "                   0.002254    0.000000    0.018682"},
         {}},
        // With uncertainties and no_out only the plain base lines of an orthogonal cell.
        {"cubic esd no_out", cubic, {0.001f, 0.001f, 0.001f, 0, 0, 0}, "Cubic", "P", "no_out", false, true, false,
         {"", "            >>> ab base =   7.6368 A", "            >>> ac base =   7.6368 A",
          "            >>> bc base =   7.6368 A"},
         {}},
        // Reference: cctbx uctbx.unit_cell((5, 6, 7, 80, 95, 100)): volume 203.3156,
        // reciprocal_parameters (0.203437, 0.171491, 0.145312, 99.298263, 86.630538, 80.701737),
        // reciprocal_metrical_matrix (0.0413866, 0.0294092, 0.0211156, 0.0056369, 0.0017375, -0.0040264).
        {"triclinic", {5, 6, 7, 80, 95, 100}, {}, "triclinic", "?", "out", false, true, false,
         {"", "          Crystallographic unit cell ", "          --------------------------", "",
          "            >>> Crystal system:  triclinic", "            >>> Bravais lattice: unknown", "",
          "            >>> Direct cell parameters:  ",
          "                 .     a =      5.00000 A",
          "                 .     b =      6.00000 A",
          "                 .     c =      7.00000 A",
          "                 .  alfa =     80.00000 deg.",
          "                 .  beta =     95.00000 deg.",
          "                 . gamma =    100.00000 deg.",
          "",
          "                 .  S_delta_90 =   25.000 deg.",
          "",
          "                 . unit cell volume :          203.32 A3",
          "",
          "            >>> direct metric tensor:  ",
          "",
          "                    25.0000     -5.2094     -3.0505",
          "                    -5.2094     36.0000      7.2932",
          "                    -3.0505      7.2932     49.0000",
          "",
          "            >>> Reciprocal cell parameters:  ",
          "                 .     a* =    0.20344 (A-1)",
          "                 .     b* =    0.17149 (A-1)",
          "                 .     c* =    0.14531 (A-1)",
          "                 .  alfa* =   99.29826 (deg-1)",
          "                 .  beta* =   86.63054 (deg-1)",
          "                 . gamma* =   80.70174 (deg-1)",
          "",
          "                 . reciprocal volume =    0.00492 A-3",
          "",
          "            >>> reciprocal metric tensor:  ",
          "",
          "                   0.041387    0.005637    0.001737",
          "                   0.005637    0.029409   -0.004026",
          "                   0.001737   -0.004026    0.021116"},
         {}},
        {"unknown system", cubic, {}, "?", "P", "out", false, true, false,
         joined({{"", "          Crystallographic unit cell ", "          --------------------------", "",
                  "            >>> Crystal system:  unknown", "            >>> Bravais lattice: P", "",
                  "            >>> Direct cell parameters:  "},
                 std::vector<std::string>(kCubicBody.begin(), kCubicBody.end() - 4),
                 kCubicReciprocal}),
         {}},
        // The summary ignores the mode and the screen switch and writes no CIF block.
        {"summary", mono, mono_esd, "monoclinic", "P", "no_out", true, false, true,
         {"  > CELL PARAMETERS:       5.4321      6.1234      7.3456      90.000      95.120      90.000      243.361",
          "                           0.0012      0.0015      0.0020       0.000       0.030       0.000        0.105",
          "", "            >>> Crystal system:  monoclinic", "            >>> Bravais lattice: P"},
         {}},
        // Nothing printed, the blocks still written.
        {"acta off screen", cubic, {}, "cubic", "P", "out", false, false, true, {}, {"UNIT_CELL_INFO", "CELL_PARAM"}},
        {"acta with esd", mono, mono_esd, "monoclinic", "P", "no_out", false, false, true, {},
         {"UNIT_CELL_INFO", "CELL_PARAM_ESD"}},
    };
    // The cases share one set of globals, so each pass sets every switch the table has. A switch
    // left out here would carry over from the case before.
    for (const ReportCase& c : cases) {
        cell(c.param, c.system, c.esd);
        CELL_LATTICE = c.lattice;
        KEYWORD_CELL_SUMMARY = c.summary;
        ON_SCREEN = c.on_screen;
        KEYWORD_ACTA = c.acta;
        // The keys pile up over calls, so without this a case would also be held to the blocks of
        // the earlier ones.
        recorded_keys.clear();
        VOLUME_CALCULATION(c.mode);
        // Reading the console also empties it, which is why the text of one case does not turn up
        // in the next.
        EXPECT_EQ(console(), lines(c.expected)) << c.name;
        EXPECT_EQ(recorded_keys, c.keys) << c.name;
    }
}

// With a transformation matrix and a space group given, the report takes the lattice letter from
// the group, but only while the determinant is close to 1. 1.005 still counts as 1 and turns P
// into F; 2.0 leaves P. An unknown lattice stays unknown even with a fitting determinant.
TEST_F(CellReportTest, LatticeOverrideNeedsAUnitDeterminantAndStays) {
    cell({5.4f, 5.4f, 5.4f, 90, 90, 90}, "cubic");
    // An F-centred group, so that its letter differs from the P set before and an override can be
    // seen.
    SpaceGroup_Tools::Set_SpaceGroup("F m -3 m", SPG);
    KEYWORD_MATMUL = true;
    struct Case {
        float det;
        const char* before;
        const char* shown;
    };
    for (const Case& c : {Case{1.005f, "P", "F"}, Case{2.0f, "P", "P"}, Case{1.005f, "?", "unknown"}}) {
        MAT_DET = c.det;
        // Set again in each pass, because an override stays in CELL_LATTICE after the report and
        // would decide the next case.
        CELL_LATTICE = c.before;
        VOLUME_CALCULATION("out");
        const std::string out = console();
        EXPECT_TRUE(test_support::holds(out, info(std::string("            >>> Bravais lattice: ") + c.shown)))
            << c.det << " " << c.before;
        // The word unknown is only the report's text for the question mark and not a lattice
        // letter, so that case has nothing to compare in CELL_LATTICE.
        if (std::string(c.shown) != "unknown") {
            EXPECT_EQ(CELL_LATTICE, c.shown);
        }
    }
}

// A call that prints nothing still has to refresh the derived fields, since other routines read
// them from UNIT_CELL.
TEST_F(CellReportTest, RefreshLeavesTheDerivedCellAndZerosForNoCell) {
    // Only a has an uncertainty, which makes the one for the volume easy to follow: 0.01 * 6 * 7 =
    // 0.42, on a volume of 5 * 6 * 7 = 210.
    cell({5, 6, 7, 90, 90, 90}, "orthorhombic", {0.01f, 0, 0, 0, 0, 0});
    ON_SCREEN = false;
    VOLUME_CALCULATION("no_out");
    EXPECT_FLOAT_EQ(UNIT_CELL.VOLUME, 210.0f);
    EXPECT_NEAR(UNIT_CELL.VOLUME_ESD, 0.42f, 1e-4f);
    EXPECT_NEAR(UNIT_CELL.REC_PARAM[1], 1.0f / 6, 1e-6f);
    EXPECT_NEAR(UNIT_CELL.REC_VOLUME, 1.0f / 210, 1e-7f);
    EXPECT_EQ(console(), "");

    // All-zero parameters (no cell): zeros, never NaN, and the report prints from them.
    UNIT_CELL.PARAM = {};
    // The uncertainties and their flag were set by cell() above and have to go as well, or the
    // report would take the layout with uncertainties.
    UNIT_CELL.PARAM_ESD = {};
    CELL_ESD_KNOWN = false;
    ON_SCREEN = true;
    VOLUME_CALCULATION("out");
    // The comparison is exact on purpose: a reciprocal length taken as 1 / 0 would be infinite,
    // and a NaN equals nothing, so either would fail here.
    for (float v : UNIT_CELL.REC_PARAM) EXPECT_EQ(v, 0.0f);
    EXPECT_EQ(UNIT_CELL.VOLUME, 0.0f);
    EXPECT_EQ(UNIT_CELL.VOLUME_ESD, 0.0f);
    EXPECT_EQ(UNIT_CELL.REC_VOLUME, 0.0f);
    const std::string out = console();
    EXPECT_TRUE(test_support::holds(out, info("                 . unit cell volume :            0.00 A3")));
    EXPECT_TRUE(test_support::holds(out, info("                 .     a* =    0.00000 (A-1)")));
}

// The digits stand right-justified in columns 1 to 12 of a 64-character text: 10 + 2 + 52 for the
// first value, 11 + 1 + 52 for the second. They count units of the fourth decimal, so 0.0012 gives
// 12 and 0.00004, less than half a unit, gives 0.
TEST_F(CellReportTest, EsdDigitsInTheFirstTwelveColumns) {
    // Starts with a short text, so that the result shows both the replaced content and the full
    // length.
    std::string text = "old";
    GET_ESD_STRING(0.0012f, text);
    EXPECT_EQ(text, std::string(10, ' ') + "12" + std::string(52, ' '));
    GET_ESD_STRING(0.00004f, text);
    EXPECT_EQ(text, std::string(11, ' ') + "0" + std::string(52, ' '));
}

// The caller fixes the number of decimals n, and the uncertainty is written in units of the last
// decimal, however many digits that takes.
TEST_F(CellReportTest, ValueWithUncertaintyTexts) {
    struct Case {
        float value, esd;
        int n;
        const char* text;
    };
    // 1.5 at two decimals is 150 units, hence 23.45(150). 0.004 at two decimals is 0.4 units,
    // which rounds to 0, and then the parentheses are dropped. With n = 0 both numbers are cut,
    // not rounded: 123.7 and 2.6 give 123(2), and 0.6 gives no parentheses. The value ends in
    // column 12 in each text, so columns of values line up.
    const std::vector<Case> cases = {
        {5.4321f, 0.0012f, 4, "      5.4321(12)"}, {5.432f, 0.012f, 3, "       5.432(12)"},
        {90.123f, 0.004f, 3, "      90.123(4)"},  {23.45f, 1.5f, 2, "       23.45(150)"},
        {109.5f, 1.5f, 1, "       109.5(15)"},  {12.34f, 0.004f, 2, "       12.34"},
        {123.7f, 2.6f, 0, "         123(2)"},   {123.7f, 0.6f, 0, "         123"},
        {-0.123f, 0.002f, 3, "      -0.123(2)"},  {243.3608f, 0.1047f, 3, "     243.361(105)"},
    };
    for (const Case& c : cases) {
        std::string text;
        CREATE_VAL_ESD_STRING(c.value, c.esd, c.n, text);
        // Padded to 64 because the routine fills its text with blanks to that length, and the
        // comparison counts them.
        EXPECT_EQ(text, base::pad(c.text, 64)) << c.value << " " << c.esd << " " << c.n;
    }
    // With 6 or -1 decimals the routine leaves the caller's text as it was, so a caller has to set
    // the text beforehand if it may pass such a count.
    std::string kept = "kept";
    CREATE_VAL_ESD_STRING(1.0f, 0.1f, 6, kept);
    CREATE_VAL_ESD_STRING(1.0f, 0.1f, -1, kept);
    EXPECT_EQ(kept, "kept");
}

// The crystallographers' form: the uncertainty in one digit from 2 to 9 or two from 10 to 19,
// value and uncertainty rounded to its decimals (whole units rounded too, not truncated).
TEST_F(CellReportTest, ValueWithUncertaintyAsCrystallographersWriteIt) {
    struct Case {
        float value, su;
        int min_decimals;
        const char* text;
    };
    // 0.0371 gives one digit, 4, at two decimals; 0.1047 starts with 1 and keeps two digits, 10,
    // at the same two decimals. 0.0019 calls for four decimals, so 90.123 gains a zero. 25 is not
    // rounded to tens. A minimum of one decimal overrides the rule and turns 3.83 into 38 tenths.
    // With no uncertainty the minimum alone sets the decimals and no parentheses are written.
    const Case cases[] = {
        {64.3524f, 0.0371f, 0, "64.35(4)"},   {243.3608f, 0.1047f, 0, "243.36(10)"},
        {3244.33f, 3.83f, 0, "3244(4)"},      {3244.7f, 4.6f, 0, "3245(5)"},
        {1234.4f, 25.0f, 0, "1234(25)"},      {5.4321f, 0.0012f, 0, "5.4321(12)"},
        {90.123f, 0.0019f, 0, "90.1230(19)"}, {3244.33f, 3.83f, 1, "3244.3(38)"},
        {12.34f, 0.0f, 2, "12.34"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(base::strip(VALUE_WITH_SU_TEXT(c.value, c.su, c.min_decimals)), c.text) << c.value << " " << c.su;
}

// The cell is set directly and no report is run first: both routines work from the cell parameters
// alone, without the derived fields.
TEST_F(CellReportTest, ScalarProductAndDistanceInTheCellMetric) {
    UNIT_CELL.PARAM = {10, 10, 10, 90, 90, 90};
    float d = 0;
    // The differences are 1, 2 and 2 A along the axes, and the square root of 1 + 4 + 4 is 3.
    DISTANCE_CALCULATION({0, 0, 0}, {0.1f, 0.2f, 0.2f}, d);
    EXPECT_NEAR(d, 3.0f, 1e-5f);
    // The distance is between the two points as given. The nearest lattice image would be 1 A
    // away, but 9 is expected.
    DISTANCE_CALCULATION({0.05f, 0, 0}, {0.95f, 0, 0}, d);
    EXPECT_NEAR(d, 9.0f, 1e-5f);
    DISTANCE_CALCULATION({0.3f, 0.3f, 0.3f}, {0.3f, 0.3f, 0.3f}, d);
    EXPECT_EQ(d, 0.0f);
    // With gamma = 120 the cross term counts. For 1 1 0 the squared length is 9 + 9 - 9 = 9, for 1
    // -1 0 it is 9 + 9 + 9 = 27. A metric without the cross term would give 4.24 for both.
    UNIT_CELL.PARAM = {3, 3, 5, 90, 90, 120};
    DISTANCE_CALCULATION({0, 0, 0}, {1, 1, 0}, d);
    EXPECT_NEAR(d, 3.0f, 1e-5f);
    DISTANCE_CALCULATION({1, -1, 0}, {0, 0, 0}, d);
    EXPECT_NEAR(d, 5.196152f, 1e-5f);
    // The arguments are the start and end of the first vector, then those of the second; the
    // result comes back in a global. Here it is 3 * 3 * cos(120) = -4.5, and swapping the ends of
    // the first vector below turns the sign.
    SCALAR_PRODUCT({0, 0, 0}, {1, 0, 0}, {0, 0, 0}, {0, 1, 0});
    EXPECT_NEAR(SCALAR_PRODUCT_VALUE, -4.5f, 1e-5f);
    SCALAR_PRODUCT({1, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 1, 0});
    EXPECT_NEAR(SCALAR_PRODUCT_VALUE, 4.5f, 1e-5f);
}

// ---- UB-matrix report ---------------------------------------------------------------------

MATH_MODULE::Mat3 diagonal(float v) { return MATH_MODULE::Mat3{{{v, 0, 0}, {0, v, 0}, {0, 0, v}}}; }

// Reciprocal lengths of 0.2 give direct lengths of 1 / 0.2 = 5. Outside expert mode the report
// must leave no file behind in the working directory.
TEST_F(CellReportTest, UbReportTakesTheCellOverWithoutAFileInNormalMode) {
    UB_MATRIX = diagonal(0.2f);
    WRITE_UB_MATRIX();
    EXPECT_EQ(console(),
              lines({"", "  UB_matrix:             11 12 13:      0.20000000     0.00000000     0.00000000",
                     "                         21 22 23:      0.00000000     0.20000000     0.00000000",
                     "                         31 32 33:      0.00000000     0.00000000     0.20000000", "", "",
                     " => Parameters deduced from the UB matrix",
                     " => Direct     cell dimensions:      5.00000     5.00000     5.00000      90.0000  90.0000  90.0000",
                     " => Reciprocal cell dimensions:   0.20000000  0.20000000  0.20000000      90.0000  90.0000  90.0000",
                     ""}));
    // Exact equality holds because the cell is read back from the printed text, where 5.00000 is
    // exactly 5.
    EXPECT_EQ(UNIT_CELL.PARAM, (std::array<float, 6>{5, 5, 5, 90, 90, 90}));
    EXPECT_TRUE(KEYWORD_CELL);
    EXPECT_TRUE(std::filesystem::is_empty(std::filesystem::current_path()));
}

// The matrix is not symmetric, so that the inverse, the transposed matrix and the product differ
// and a mix-up would show. The inverse has -0.1 / (0.2 * 0.2) = -2.5 off the diagonal, and the
// second diagonal term of the product is 0.01 + 0.04 = 0.05.
TEST_F(CellReportTest, UbReportInExpertModeKeepsTheFile) {
    EXPERT_MODE = true;
    // A user's file of that name is the printout's place in expert mode.
    UB_MATRIX = MATH_MODULE::Mat3{{{0.2f, 0.1f, 0}, {0, 0.2f, 0}, {0, 0, 0.1f}}};
    WRITE_UB_MATRIX();
    const std::vector<std::string> out = test_support::lines_of(console());
    // The 22 lines the report writes itself are compared in full. The ten that follow come from
    // the library and are only checked by their count and the start of two rows.
    const std::vector<std::string> head(out.begin(), out.begin() + 22);
    EXPECT_EQ(head, test_support::lines_of(lines({
                        "", "  UB_matrix:             11 12 13:      0.20000000     0.10000000     0.00000000",
                        "                         21 22 23:      0.00000000     0.20000000     0.00000000",
                        "                         31 32 33:      0.00000000     0.00000000     0.10000000", "",
                        "  Inverse of  UB_matrix: 11 12 13:      5.00000000    -2.50000000     0.00000000",
                        "                         21 22 23:      0.00000000     5.00000000     0.00000000",
                        "                         31 32 33:      0.00000000     0.00000000    10.00000000", "",
                        "  transposed UB_matrix: 11 12 13:      0.20000000     0.00000000     0.00000000",
                        "                        21 22 23:      0.10000000     0.20000000     0.00000000",
                        "                        31 32 33:      0.00000000     0.00000000     0.10000000", "",
                        "  g = Ut*U matrix:      11 12 13:      0.04000000     0.02000000     0.00000000",
                        "                        21 22 23:      0.02000000     0.05000000     0.00000000",
                        "                        31 32 33:      0.00000000     0.00000000     0.01000000", "",
                        "  Remarks:", "    Reciprocal cell parameters : a* = sqrt(g(1,1))",
                        "                                 b* = sqrt(g(2,2))",
                        "                                 c* = sqrt(g(3,3))", ""})));
    // Ten library lines follow, the last three the rows of the matrix and its inverse.
    ASSERT_EQ(out.size(), 32u);
    // The assertion on the size just above ends the test if the count is different, so these two
    // indices are in range.
    EXPECT_EQ(out[29].rfind("    X", 0), 0u);
    EXPECT_EQ(out[31].rfind("    Z", 0), 0u);
    EXPECT_TRUE(std::filesystem::exists("tmp_ub.txt"));
    EXPECT_TRUE(KEYWORD_CELL);
}

// F1: a matrix that makes no cell leaves the current cell as it was.
TEST_F(CellReportTest, SingularUbMatrixKeepsTheCurrentCell) {
    // The cell is kept in both modes, while the message about the missing inverse belongs to
    // expert mode, the only one that prints an inverse.
    for (bool expert : {false, true}) {
        EXPERT_MODE = expert;
        UNIT_CELL.PARAM = {4, 4, 4, 90, 90, 90};
        // Starts as false to show that a refused matrix does not announce a cell.
        KEYWORD_CELL = false;
        // The first row is twice the second, so the determinant is 0.2 * 0.1 - 0.2 * 0.1 = 0.
        UB_MATRIX = MATH_MODULE::Mat3{{{0.2f, 0.2f, 0}, {0.1f, 0.1f, 0}, {0, 0, 0.2f}}};
        WRITE_UB_MATRIX();
        // Kept in a variable because several checks need the text and a second read would find the
        // console empty.
        const std::string out = console();
        EXPECT_EQ(count_of(out, ln("  ! UB matrix gives no valid cell: current cell kept !")), 1) << expert;
        EXPECT_EQ(count_of(out, ln("  ! UB matrix is singular: it has no inverse !")), expert ? 1 : 0);
        EXPECT_FALSE(test_support::holds(out, "Inverse of  UB_matrix")) << expert;
        EXPECT_EQ(UNIT_CELL.PARAM, (std::array<float, 6>{4, 4, 4, 90, 90, 90})) << expert;
        EXPECT_FALSE(KEYWORD_CELL) << expert;
        // A matrix of zeros is singular as well and must take the same way out.
        UB_MATRIX = {};
        WRITE_UB_MATRIX();
        EXPECT_EQ(UNIT_CELL.PARAM, (std::array<float, 6>{4, 4, 4, 90, 90, 90})) << expert;
        EXPECT_EQ(count_of(console(), ln("  ! UB matrix gives no valid cell: current cell kept !")), 1);
        // Lengths too wide for the printout's fields (asterisks) are not read into the cell.
        KEYWORD_CELL = true;
        // This matrix has an inverse, but the lengths are 1e7 A, and 10000000.00000 takes 14
        // characters where the printout has 12 columns. The refusal thus comes from reading the
        // printout back, not from the determinant.
        UB_MATRIX = diagonal(1e-7f);
        WRITE_UB_MATRIX();
        EXPECT_EQ(count_of(console(), ln("  ! UB matrix gives no valid cell: current cell kept !")), 1);
        EXPECT_EQ(UNIT_CELL.PARAM, (std::array<float, 6>{4, 4, 4, 90, 90, 90})) << expert;
        EXPECT_TRUE(KEYWORD_CELL);
    }
}

// The report lists a matrix read with the cell and the cell it gives, and leaves the cell in
// use with its own derived fields: a listing never changes the cell.
TEST_F(CellReportTest, CellReportListsTheMatrixAndKeepsTheCell) {
    // The matrix gives a cell of 5 A and the cell in use has 4 A, so a takeover would show at
    // once: a volume of 125 in place of 64 and a reciprocal length of 0.2 in place of 0.25.
    cell({4, 4, 4, 90, 90, 90}, "cubic");
    UB_MATRIX_KNOWN = true;
    UB_MATRIX = diagonal(0.2f);
    VOLUME_CALCULATION("out");
    EXPECT_EQ(UNIT_CELL.PARAM, (std::array<float, 6>{4, 4, 4, 90, 90, 90}));
    EXPECT_NEAR(UNIT_CELL.VOLUME, 64.0f, 1e-3f);
    EXPECT_NEAR(UNIT_CELL.REC_PARAM[0], 0.25f, 1e-6f);
    // The library holds its own copy of the cell, and that too has to be back at the cell in use
    // once the matrix has been listed.
    EXPECT_NEAR(LIBRARY_CELL.cell[0], 4.0f, 1e-6f);
    const std::string out = console();
    // The cell comes first and the matrix after it, so the volume printed is that of the cell in
    // use.
    EXPECT_TRUE(test_support::in_order(out, {ln("                 . unit cell volume :           64.00 A3"),
                                             ln("  UB_matrix:             11 12 13:      0.20000000     0.00000000     0.00000000"),
                                             ln(" => Parameters deduced from the UB matrix")}));
    // A second report is the same cell's.
    VOLUME_CALCULATION("out");
    // If the first report had left the matrix's cell behind anywhere, the second one would print
    // from it.
    EXPECT_EQ(UNIT_CELL.PARAM[0], 4.0f);
    EXPECT_TRUE(test_support::holds(console(), ln("                 . unit cell volume :           64.00 A3")));
}

// ---- d-spacings ---------------------------------------------------------------------------

TEST_F(CellReportTest, TwoThetaHelperGivesOneEightyBeyondReach) {
    // The angle is 2 * asin(wavelength * stl): 1.5406 * 0.160375 = 0.24707 gives 28.6088 degrees.
    // 1 / 1.5406 lies just at the limit, and 1.5406 * 0.7 = 1.078 is beyond it. Outside the limit
    // and for NaN the helper gives 180, so its callers get a number in each of these cases.
    WAVELENGTH = 1.5406f;
    struct Case {
        float stl, expected;
    };
    for (const Case& c : {Case{0.1603750f, 28.6088f}, Case{1.0f / 1.5406f, 180.0f}, Case{0.7f, 180.0f},
                          Case{std::numeric_limits<float>::quiet_NaN(), 180.0f}, Case{0.0f, 0.0f}}) {
        // No case expects -1, so a helper that left its output untouched would fail.
        float tt = -1;
        CALCUL_2THETA(c.stl, tt);
        EXPECT_NEAR(tt, c.expected, 2e-4f) << c.stl;
    }
}

// The helpers work from a copy of the reciprocal cell that CALCUL_CELL_REC takes. After a change
// of cell the order is therefore VOLUME_CALCULATION, then CALCUL_CELL_REC, then the helpers.
TEST_F(CellReportTest, DSpacingUsesTheKeptReciprocalCell) {
    cell({5.4f, 5.4f, 5.4f, 90, 90, 90}, "cubic");
    ON_SCREEN = false;
    VOLUME_CALCULATION("no_out");
    CALCUL_CELL_REC();
    float q = 0, d = 0, stl = 0;
    CALCUL_Q_D_STL({1, 1, 1}, q, d, stl);
    // In a cubic cell d = a / sqrt(h^2 + k^2 + l^2) = 5.4 / sqrt(3), and stl = 1 / (2 d) =
    // 0.160375.
    EXPECT_NEAR(d, 3.117691f, 1e-5f);
    EXPECT_NEAR(stl, 0.1603750f, 1e-6f);
    // The factor is 4 * pi.
    EXPECT_FLOAT_EQ(q, 12.566371f * stl);
    // A changed cell counts only after the next CALCUL_CELL_REC.
    cell({4, 4, 4, 90, 90, 90}, "cubic");
    VOLUME_CALCULATION("no_out");
    CALCUL_D_STL({1, 1, 1}, d, stl);
    // Still the value for 5.4 A: the report has refreshed the cell, but not the copy the helpers
    // use. After the next copy the result is 4 / sqrt(3) = 2.3094.
    EXPECT_NEAR(d, 3.117691f, 1e-5f);
    CALCUL_CELL_REC();
    CALCUL_D_STL({1, 1, 1}, d, stl);
    EXPECT_NEAR(d, 2.309401f, 1e-5f);
    // A monoclinic cell (reference: cctbx uctbx.unit_cell((5.4321, 6.1234, 7.3456, 90, 95.12,
    // 90)).d((1, 2, 3)) = 1.7608954690).
    cell({5.4321f, 6.1234f, 7.3456f, 90, 95.12f, 90}, "monoclinic");
    VOLUME_CALCULATION("no_out");
    CALCUL_CELL_REC();
    CALCUL_D_STL({1, 2, 3}, d, stl);
    EXPECT_NEAR(d, 1.760895f, 2e-6f);
}

const std::string kDhklTitle = lines({"", "    . d_hkl CALCULATIONS", "      ------------------", ""});
// The header when no wavelength is given. With one, a wavelength line comes first and two angle
// columns are added, as the shift test spells out.
const std::string kHeader76 =
    info("        h      k      l               d_hkl(A)   stl_hkl(A-1)     Q_hkl(A-1)") + info(" ");

// F3: in satellite mode each row is tested with its own indices, and only the reflections
// given are read.
TEST_F(CellReportTest, SatelliteRowsTestTheirOwnIndices) {
    cell({5.4f, 5.4f, 5.4f, 90, 90, 90}, "cubic");
    ON_SCREEN = false;
    VOLUME_CALCULATION("no_out");
    // The number of reflections given; the indices of H start at 1.
    NB_HKL = 2;
    H(1) = {{1, 0, 0}};
    H(2) = {{2, 0, 0}};
    H(3) = {{1, 0, 0}};  // not given: never looked at
    KEYWORD_QVEC = true;
    // Each reflection gets two satellites, at l - 0.5 and l + 0.5. For 1 0 0 both have d = 5.4 /
    // sqrt(1.25) = 4.8299, for 2 0 0 both have 5.4 / sqrt(4.25) = 2.6194.
    QVEC(3) = 0.5f;
    KEYWORD_SPGR = true;
    // In this group h 0 0 is present only for even h, so 1 0 0 loses its numbers to the message
    // while 2 0 0 is listed with d = 2.7.
    SpaceGroup_Tools::Set_SpaceGroup("P 21 21 21", SPG);
    CALCUL_DHKL();
    // 1 0 0 is absent in P 21 21 21, its satellites are not.
    EXPECT_EQ(console(),
              kDhklTitle + kHeader76 +
                  lines({"        1.00   0.00   0.00      <<< not allowed in the current space group!",
                         "    -   1.00   0.00  -0.50              4.8299         0.1035         1.3009",
                         "    +   1.00   0.00   0.50              4.8299         0.1035         1.3009", " ",
                         "        2.00   0.00   0.00              2.7000         0.1852         2.3271",
                         "    -   2.00   0.00  -0.50              2.6194         0.1909         2.3987",
                         "    +   2.00   0.00   0.50              2.6194         0.1909         2.3987", ""}));
}

// The shift belongs to the measured angle, not to the lattice: d, stl and Q must print the same
// with and without it.
TEST_F(CellReportTest, ShiftMovesOnlyTheAngles) {
    cell({5.4f, 5.4f, 5.4f, 90, 90, 90}, "cubic");
    ON_SCREEN = false;
    VOLUME_CALCULATION("no_out");
    NB_HKL = 1;
    H(1) = {{1, 1, 1}};
    KEYWORD_WAVE = true;
    WAVELENGTH = 1.5406f;
    const std::string header = info("     Wave =    1.54060 A") + info("") +
                               info("        h      k      l               d_hkl(A)   stl_hkl(A-1)     Q_hkl(A-1)    "
                                    "theta(deg.)   2theta(deg.)") +
                               info(" ");
    CALCUL_DHKL();
    EXPECT_EQ(console(), kDhklTitle + header +
                             info("        1.00   1.00   1.00              3.1177         0.1604         2.0153"
                                  "        14.3044        28.6088") +
                             info(""));
    // The three terms are a constant, one with cos(2theta) and one with sin(2theta). At 28.6088
    // degrees that is 0.1 + 0.05 * 0.8779 - 0.02 * 0.4788 = 0.1343, which gives 28.7432; the theta
    // column is half of it.
    SHIFT_2THETA(1) = 0.1f;
    SHIFT_2THETA(2) = 0.05f;
    SHIFT_2THETA(3) = -0.02f;
    CALCUL_DHKL();
    EXPECT_EQ(console(), kDhklTitle + header +
                             info("        1.00   1.00   1.00              3.1177         0.1604         2.0153"
                                  "        14.3716        28.7432") +
                             info(""));
    // Satellite rows beyond reach have their own text, without the leading blank.
    KEYWORD_QVEC = true;
    // The upper satellite is then 1 1 7, with d = 5.4 / sqrt(51) = 0.7562 and stl = 0.6612. Times
    // the wavelength that is 1.019, above 1, so there is no angle to print.
    QVEC(3) = 6.0f;
    CALCUL_DHKL();
    const std::string out = console();
    EXPECT_TRUE(test_support::holds(
        out, ln("    +   1.00   1.00   7.00              0.7562         0.6612         8.3094     out of angular range !!")))
        << out;
}

// ---- crystal size -------------------------------------------------------------------------

TEST_F(CellReportTest, SizesSortWithTiesToTheFirstPosition) {
    struct Case {
        std::array<float, 3> size;
        float min, mid, max;
    };
    // Covers three different sizes, two equal ones, three equal ones and a descending order. With
    // equal sizes the middle one must still be filled, 0.2 in the second case.
    for (const Case& c : {Case{{0.11f, 0.13f, 0.122f}, 0.11f, 0.122f, 0.13f}, Case{{0.2f, 0.1f, 0.2f}, 0.1f, 0.2f, 0.2f},
                          Case{{0.1f, 0.1f, 0.1f}, 0.1f, 0.1f, 0.1f}, Case{{0.3f, 0.2f, 0.1f}, 0.1f, 0.2f, 0.3f}}) {
        CRYSTAL.SIZE = c.size;
        GET_CRYSTAL_SIZE_MIN_MAX();
        // Exact, because the results are the given sizes put in order and nothing is computed from
        // them.
        EXPECT_EQ(CRYSTAL.SIZE_MIN, c.min);
        EXPECT_EQ(CRYSTAL.SIZE_MID, c.mid);
        EXPECT_EQ(CRYSTAL.SIZE_MAXIMUM, c.max);
    }
    // The routine works silently, so it can be called ahead of any output.
    EXPECT_EQ(console(), "");
}

TEST_F(CellReportTest, CrystalVolumeModesAndFailure) {
    // The volume is 0.11 * 0.13 * 0.122 = 0.0017446, and the radius is that of a sphere of the
    // same volume: the cube root of 3 V / (4 pi) = 0.07468.
    const std::string report =
        lines({" ", "          Crystal dimensions ", "          ------------------", " ",
               "            > Crystal size (mm)   :   0.110  0.130  0.122", "",
               "      . Crystal volume (mm3)             :  0.00174",
               "      . Crystal equiv. radius <Req> (mm) :  0.07468", ""});
    CRYSTAL.SIZE = {0.11f, 0.13f, 0.122f};
    KEYWORD_ACTA = true;
    struct Case {
        const char* mode;
        bool prints;
    };
    // The report is printed when the mode starts with the three letters out, in either case,
    // whatever follows; ou is too short. This differs from VOLUME_CALCULATION, which compares the
    // case and the whole word.
    for (const Case& c : {Case{"out", true}, Case{"OUT", true}, Case{"Out_please", true}, Case{"no_out", false},
                          Case{"ou", false}}) {
        recorded_keys.clear();
        // Zeroed in each pass, so that the values checked below are from this call and not left
        // from the one before.
        CRYSTAL.VOLUME = CRYSTAL.EQUIV_RADIUS = 0;
        CRYSTAL_VOLUME_CALCULATION(c.mode);
        EXPECT_EQ(console(), c.prints ? report : "") << c.mode;
        EXPECT_NEAR(CRYSTAL.VOLUME, 0.00174460f, 1e-8f);
        EXPECT_NEAR(CRYSTAL.EQUIV_RADIUS, 0.07467968f, 1e-7f);
        // The block is asked for whether or not the report is printed; only the console depends on
        // the mode.
        EXPECT_EQ(recorded_keys, std::vector<std::string>{"CRYSTAL_INFORMATION"}) << c.mode;
    }
    // Too wide for its field: widened, not a failure; not finite: the problem line and IER set.
    CRYSTAL.SIZE = {10, 10, 10};
    CRYSTAL_VOLUME_CALCULATION("out");
    EXPECT_TRUE(test_support::holds(console(), info("      . Crystal volume (mm3)             : 1000.00000")));
    EXPECT_EQ(IER, 0);
    // The product 1e60 is beyond the range of a float, about 3.4e38, so the volume becomes
    // infinite. The radius line is still printed after the message.
    CRYSTAL.SIZE = {1e30f, 1e30f, 1};
    CRYSTAL_VOLUME_CALCULATION("out");
    const std::string out = console();
    EXPECT_TRUE(test_support::in_order(out, {ln("      !! Problem writing crystal volume : please verify crystal sizes !!"),
                                             ln("      . Crystal equiv. radius <Req> (mm) : Infinity")}));
    EXPECT_NE(IER, 0);
    // A negative dimension is not refused.
    CRYSTAL.SIZE = {-0.1f, 0.1f, 0.1f};
    // The volume is -0.001, and its cube root is taken with the sign. A NaN radius would fail the
    // check below, since it compares false with any number.
    CRYSTAL_VOLUME_CALCULATION("no_out");
    EXPECT_LT(CRYSTAL.EQUIV_RADIUS, 0.0f);
}

// F4: the recorded command file's crystal block is written from the sorted sizes.
float largest_at_block = -1;
// Notes the largest size at the moment the block is asked for. Checked after the run, the sizes
// would look sorted even if the sorting came too late.
void record_largest(std::string_view key) {
    recorded_keys.emplace_back(key);
    largest_at_block = CRYSTAL.SIZE_MAXIMUM;
}

TEST_F(CellReportTest, RecordedRunSortsTheSizesBeforeTheCrystalBlock) {
    // Takes the place of the fixture's recorder for this test; TearDown puts the real writer back.
    CIF_BLOCK_WRITER = record_largest;
    KEYWORD_SIZE = true;
    KEYWORD_ACTA = true;
    CRYSTAL.SIZE = {0.11f, 0.13f, 0.122f};
    std::string out;
    // The checks that follow read globals the run has set, so the run has to take place in this
    // process.
    test_support::ends_program([] { RUN_KEYWORDS(); }, out);
    EXPECT_EQ(recorded_keys, std::vector<std::string>{"CRYSTAL_INFORMATION"});
    EXPECT_EQ(largest_at_block, 0.13f);
    EXPECT_EQ(CRYSTAL.SIZE_MIN, 0.11f);
}

// ---- lattice-vector angles ----------------------------------------------------------------

TEST_F(CellReportTest, VectorAnglesInBothSpacesAndDegenerateCases) {
    // The hexagonal axes make the two spaces differ: a and b enclose 120 degrees, a* and b*
    // enclose 60.
    UNIT_CELL.PARAM = {5, 5, 10, 90, 90, 120};
    NB_DIR_ANG_CALC = 2;
    U1_DA(1) = {{1, 0, 0}};
    U2_DA(1) = {{0, 1, 0}};
    // 1 1 0 is 5 A long, since 25 + 25 - 25 = 25, and -2 -2 0 points the opposite way with twice
    // the length. The cosine is then -1, the edge of what an arccosine takes, where rounding could
    // easily give NaN.
    U1_DA(2) = {{1, 1, 0}};
    U2_DA(2) = {{-2, -2, 0}};
    CALCUL_VECTOR_ANGLE("direct");
    EXPECT_EQ(console(), lines({"", "   >> Calculation of angle between two vectors of the direct space:", "",
                                " -> Vector 1:   1.0000  0.0000  0.0000 Length:   5.0000 A",
                                " -> Vector 2:   0.0000  1.0000  0.0000 Length:   5.0000 A",
                                " -> Angle between V1 and V2: 120.0000 degrees", "",
                                " -> Vector 1:   1.0000  1.0000  0.0000 Length:   5.0000 A",
                                " -> Vector 2:  -2.0000 -2.0000  0.0000 Length:  10.0000 A",
                                " -> Angle between V1 and V2: 180.0000 degrees"}));
    // The reciprocal pairs have their own arrays and count. The lengths are 1 / (5 * sin(120)) =
    // 0.2309.
    NB_REC_ANG_CALC = 1;
    U1_RA(1) = {{1, 0, 0}};
    U2_RA(1) = {{0, 1, 0}};
    CALCUL_VECTOR_ANGLE("reciprocal");
    EXPECT_EQ(console(), lines({"", "   >> Calculation of angle between two vectors of the reciprocal space:", "",
                                " -> Vector 1:   1.0000  0.0000  0.0000 Length:   0.2309 A-1",
                                " -> Vector 2:   0.0000  1.0000  0.0000 Length:   0.2309 A-1",
                                " -> Angle between V1 and V2:  60.0000 degrees"}));
    // A zero vector, or no cell at all: the angle is said to have none, not computed.
    U2_DA(1) = {};
    // Lowered to 1, so that only the pair with the zero vector is listed.
    NB_DIR_ANG_CALC = 1;
    CALCUL_VECTOR_ANGLE("direct");
    std::string said = console();
    EXPECT_TRUE(test_support::holds(said, info(" -> Vector 1:  1.0000  0.0000  0.0000  Vector 2:  0.0000  0.0000  "
                                               "0.0000: a vector of zero length has no direction, no angle")))
        << said;
    EXPECT_FALSE(test_support::holds(said, "NaN")) << said;
    // Without a cell the lengths are zero although the indices of the vectors are not, so the test
    // for a zero length has to look at the length and not at the indices.
    UNIT_CELL.PARAM = {};
    CALCUL_VECTOR_ANGLE("reciprocal");
    said = console();
    EXPECT_TRUE(test_support::holds(said, "a vector of zero length has no direction, no angle")) << said;
    EXPECT_FALSE(test_support::holds(said, "NaN")) << said;
    // Only the two exact words select a space.
    CALCUL_VECTOR_ANGLE("Direct");
    EXPECT_EQ(console(), "");
}

// The trace is compared as a whole file. It thus also shows that each entry writes its line once,
// in call order, and that nothing these routines call adds a line of its own.
TEST_F(CellReportTest, EntriesAreTracedAtLevelTwo) {
    // An assertion, because the rest of the test has nothing to compare without the open file.
    ASSERT_EQ(base::open_unit(DEBUG_UNIT, "trace.txt", base::OpenMode::Replace), 0);
    DEBUG_LEVEL_2 = true;
    ON_SCREEN = false;
    VOLUME_CALCULATION("no_out");
    CALCUL_DHKL();
    float tt = 0;
    CALCUL_2THETA(0.1f, tt);
    GET_CRYSTAL_SIZE_MIN_MAX();
    CRYSTAL_VOLUME_CALCULATION("no_out");
    CALCUL_VECTOR_ANGLE("direct");
    WRITE_UB_MATRIX();
    // Closed before the file is read back, so that the lines written are in it.
    base::close_unit(DEBUG_UNIT);
    // Read only to empty the console; what the routines print is not the subject here.
    console();
    std::string text;
    // The mode is traced in capitals, and only for the cell report and the vector angles.
    // CRYSTAL_VOLUME_CALCULATION is traced without the mode it was given.
    for (const char* name : {"VOLUME_CALCULATION (NO_OUT)", "CALCUL_DHKL", "CALCUL_2THETA", "GET_CRYSTAL_SIZE_MIN_MAX",
                             "CRYSTAL_VOLUME_CALCULATION", "CALCUL_VECTOR_ANGLE (DIRECT)", "WRITE_UB_MATRIX"})
        text += std::string(" . debug_level 2 :  routine = ") + name + "\n";
    EXPECT_EQ(test_support::read_file("trace.txt"), text);
}

}  // namespace

// ---- a UB matrix held to its file's cell -----------------------------------------------------

TEST_F(CellReportTest, TheRoundingOfANumberIsThatOfItsWrittenDigits) {
    struct Case {
        const char* text;
        float rounding;
    };
    // Half a unit of the last digit written. Trailing zeros count, so 0.0000300 has seven decimals
    // and gives 5e-8. An uncertainty in parentheses is left out of the count. An exponent scales
    // the result: 3.0e-5 gives 0.05 * 1e-5 = 5e-7, and 1.2E1 gives 0.05 * 10 = 0.5.
    for (const Case& c : {Case{"12.4567", 5e-5f}, Case{"90", 0.5f}, Case{"101.23(4)", 5e-3f}, Case{"0.0000300", 5e-8f},
                          Case{"-0.0100293", 5e-8f}, Case{"3.00E-05", 5e-8f}, Case{"3.0e-5", 5e-7f}, Case{"1.2E1", 0.5f}})
        EXPECT_FLOAT_EQ(rounding_of_number_text(c.text), c.rounding) << c.text;
    // Text that is not a number has no rounding. NaN says so, where a 0 would claim an exact
    // value.
    EXPECT_TRUE(std::isnan(rounding_of_number_text("?")));
}

// The rows of a lysozyme file (79.1 79.1 37.9 90 90 90): numpy gives 79.10004 79.09967 37.89998
// 89.9999 89.9999 90.0001 (G = inv(UB^T UB)). Within the seven decimals written the matrix is the
// cell's; held to nine decimals (what a single real's shortest text of 0.0000300, 3e-05, seemed to
// say) it is not, and the matrix before comes back.
TEST_F(CellReportTest, AMatrixIsHeldToItsCellWithinTheDigitsItsFileWrites) {
    const MATH_MODULE::Mat3 rows{{{0.0000300f, -0.0100293f, -0.0160635f},
                                  {-0.0097594f, 0.0048741f, -0.0133349f},
                                  {0.0080361f, 0.0059568f, -0.0161346f}}};
    const std::array<float, 6> cell = {79.1f, 79.1f, 37.9f, 90, 90, 90};
    // The cell's own rounding does not cover the difference by itself: 79.09967 is 0.00033 from
    // 79.1, well over 5e-5. What decides is how far the digits of the matrix can move the length.
    const std::array<float, 6> rounding = {5e-5f, 5e-5f, 5e-5f, 5e-4f, 5e-4f, 5e-4f};
    // Gives each element of the matrix the same rounding.
    const auto digits = [](float r) {
        UbRounding u;
        for (auto& row : u) row.fill(r);
        return u;
    };
    // Differs from the matrix under test, so that its return can be told from a matrix left in
    // place.
    const MATH_MODULE::Mat3 before = diagonal(0.2f);
    // The matrix to be judged goes in through the global, while the one to fall back on is an
    // argument. It is set only once, so the second call judges what the first has left there.
    UB_MATRIX = rows;
    UB_MATRIX_KNOWN = true;
    EXPECT_TRUE(ub_matrix_of_its_cell("lys.p4p", cell, rounding, before, digits(5e-8f)));
    EXPECT_TRUE(UB_MATRIX_KNOWN);
    // A refusal does three things that belong together: it returns false, clears UB_MATRIX_KNOWN
    // and puts the former matrix back. The console line tells the user why the file's matrix is
    // not in use.
    EXPECT_FALSE(ub_matrix_of_its_cell("lys.p4p", cell, rounding, before, digits(5e-10f)));
    EXPECT_FALSE(UB_MATRIX_KNOWN);
    EXPECT_EQ(UB_MATRIX(1, 1), 0.2f);
    EXPECT_TRUE(test_support::holds(console(), "the matrix is not taken"));
}
