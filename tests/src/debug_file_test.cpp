// The debug file: its header, the four line kinds, the trace lines, the defaults listing and
// the listing of the values in use when no settings file exists.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/size_cap.h"
#include "../base/output_lines.h"
#include "../base/temp_folder.h"
#include "base/Console.h"
#include "base/Units.h"
#include "src/IO_console.h"
#include "src/mirvante_init.h"
#include "src/mirvante_mod.h"
#include "src/write_debug.h"

namespace {

using namespace GLOBAL_VARIABLES;

// Checks the text of the debug file by running the writers in a temporary folder and comparing the
// resulting lines with exact strings. SetUp makes that folder the current one, sends console
// output to console_ and resets the shared state; TearDown takes this back in a fixed order. Tests
// of the header call OPEN_DEBUG_FILE, tests of single lines and listings call open_plain. Both
// read the result through lines(), which closes the unit, so an opening after it starts a new
// file.
class DebugFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here skips the test body, but TearDown still runs and then finds
        // in_folder_ null, which reset() accepts.
        ASSERT_FALSE(folder_.path().empty());
        in_folder_ = std::make_unique<test_support::InFolder>(folder_.path());
        base::console::set_output(&console_);
        MIRVANTE_INIT();
    }
    void TearDown() override {
        // Closing comes first because the later steps leave the folder that holds the open file.
        base::close_unit(DEBUG_UNIT);
        // console_ dies with the fixture, so a pointer to it left in the console would dangle.
        base::console::set_output(nullptr);
        in_folder_.reset();
        // Tests raise global flags such as LAB_USER and DEBUG_MODE; without this second reset they
        // would reach the next test of the same process.
        MIRVANTE_INIT();
    }
    // The lines of the debug file, the file being closed first.
    std::vector<std::string> lines() {
        // Text still buffered in the unit would otherwise be missing from what is read.
        base::close_unit(DEBUG_UNIT);
        return test_support::lines_of(test_support::read_file(folder_.file("mirvante_debug.txt")));
    }
    // Opens the file without a header, for the line writers.
    void open_plain() {
        // The fatal assertion returns from this helper only, and the calling test goes on. Replace
        // gives an empty file, so the first line written has index 0 in lines().
        ASSERT_EQ(base::open_unit(DEBUG_UNIT, "mirvante_debug.txt", base::OpenMode::Replace), 0);
    }

    // Declared before in_folder_ and therefore destroyed after it, so the folder outlives the
    // object that works in it.
    test_support::TempFolder folder_;
    std::unique_ptr<test_support::InFolder> in_folder_;
    std::ostringstream console_;
};

const std::string STARS = std::string(1, ' ').append(75, '*');
// The version is spelled out here, so a new program version needs a new text.
const std::string TITLE = "      MIRVANTE_debug.txt file (MIRVANTE version : 26.06)";

TEST_F(DebugFileTest, HeaderWithoutLevelHasFiveLines) {
    OPEN_DEBUG_FILE();
    // With no level switched on, the title is followed directly by the second row of stars.
    EXPECT_EQ(lines(), (std::vector<std::string>{" ", STARS, TITLE, STARS, " "}));
    EXPECT_EQ(IER, 0);
}

TEST_F(DebugFileTest, LevelLineShowsTheHighestLevelSwitched) {
    struct Case {
        bool l1, l2, l3;
        const char* line;
    };
    // The first case leaves level 2 off between 1 and 3 and still expects 3: the highest switch
    // decides, not the number of switches.
    const Case cases[] = {{true, false, true, "           . debug level : 3"},
                          {true, true, false, "           . debug level : 2"},
                          {true, false, false, "           . debug level : 1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        DEBUG_LEVEL_1 = c.l1;
        DEBUG_LEVEL_2 = c.l2;
        DEBUG_LEVEL_3 = c.l3;
        OPEN_DEBUG_FILE();
        // lines() closes the unit in each round; without that the next header would be appended
        // and the comparison would see more than six lines.
        EXPECT_EQ(lines(), (std::vector<std::string>{" ", STARS, TITLE, c.line, STARS, " "}));
    }
}

TEST_F(DebugFileTest, OpeningAgainAppendsASecondHeaderAndReopeningReplaces) {
    OPEN_DEBUG_FILE();
    WRITE_DEBUG_PROC("kept", "1");
    OPEN_DEBUG_FILE();
    const auto both = lines();
    // Five header lines take indexes 0 to 4, the "kept" line is 5, and the second header takes 6
    // to 10, with its title at 6 + 2 = 8. The fatal check guards the indexing below.
    ASSERT_EQ(both.size(), 11u);
    EXPECT_EQ(both[5].substr(0, 6), " kept ");
    EXPECT_EQ(both[8], TITLE);
    // Closed (debugging switched off), the next opening starts a new file.
    OPEN_DEBUG_FILE();
    // Appending would have given 11 + 5 = 16 lines.
    EXPECT_EQ(lines().size(), 5u);
}

TEST_F(DebugFileTest, UnopenableFileSwitchesDebuggingOff) {
    // A directory that already has the file's name makes the opening fail whatever the user's
    // rights are.
    std::filesystem::create_directory(folder_.file("mirvante_debug.txt"));
    DEBUG_MODE = true;
    DEBUG_LEVEL_2 = true;
    OPEN_DEBUG_FILE();
    EXPECT_FALSE(DEBUG_MODE);
    EXPECT_TRUE(DEBUG_LEVEL_2);  // the levels are left as they are
    EXPECT_NE(IER, 0);
    EXPECT_FALSE(base::unit_is_open(DEBUG_UNIT));
    base::console::flush();
    EXPECT_EQ(console_.str(), "   \n    !! Problem opening mirvante_debug.txt file !!\n   \n");
    // The lines that callers still try to write go nowhere.
    WRITE_DEBUG_PROC("dropped", "x");
    // Nothing is asserted after these calls; the point is that they return although the unit is
    // not open.
    WRITE_DEBUG_PROC_LEVEL(2, "dropped");
}

// The debug file stays open for the run: a write that fails (files may not grow beyond 64
// bytes, as a full disk would stop them) is said once on the console with its cause, and
// the run goes on.
TEST_F(DebugFileTest, AFailedWriteIsSaidOnce) {
    IO_MODULE::REPORT_RUN_FILE_FAILURES();
    // The header alone passes the cap: its first line takes 2 bytes and the row of stars 77,
    // already 79 with line ends.
    test_support::FileSizeCap cap(64);
    ASSERT_TRUE(cap.set());
    OPEN_DEBUG_FILE();
    // Repeated flushes, and one more after a new line, give a repeated message every chance to
    // appear.
    for (int i = 0; i < 3; ++i) base::flush_unit(DEBUG_UNIT);
    WRITE_DEBUG_PROC("more", "lines");
    base::flush_unit(DEBUG_UNIT);
    cap.lift();
    base::console::flush();
    const std::string said = console_.str();
    const std::string told = "  !! mirvante_debug.txt cannot be written (File too large): it is cut short there and written no further !!";
    const std::size_t at = said.find(told);
    EXPECT_NE(at, std::string::npos) << said;
    // If the text was not found at all, at + 1 wraps to 0 and this check passes, so only the check
    // above reports the failure.
    EXPECT_EQ(said.find(told, at + 1), std::string::npos) << said;
    base::report_unit_failure(DEBUG_UNIT, nullptr);
}

TEST_F(DebugFileTest, LineKindsAndTheNameField) {
    open_plain();
    // The name field is 32 wide, so these lengths lie just below it, on it and beyond it. The
    // longest is not cut; it pushes the colon to the right.
    const std::string n31(31, 'a'), n32(32, 'b'), n40(40, 'c');
    WRITE_DEBUG_PROC(n31, "v31");
    WRITE_DEBUG_PROC(n32, "v32");
    WRITE_DEBUG_PROC(n40, "v40");
    WRITE_DEBUG_PROC("", "ignored");
    WRITE_DEBUG_PROC("   ", "ignored");
    WRITE_DEBUG_PROC("!x comment  ", "ignored");
    WRITE_DEBUG_PROC("-z", "ignored");
    WRITE_DEBUG_PROC(" lead", "v");
    WRITE_DEBUG_PROC("name", "value with blanks   ");
    WRITE_DEBUG_PROC("Report_acq            ", "1");
    WRITE_DEBUG_PROC_LEVEL(2, "calcul_angles");
    WRITE_DEBUG_PROC_LEVEL(2, "read_shelx_hkl (cos)");
    WRITE_DEBUG_PROC_LEVEL(3, "construct SPG");
    // Levels 1, 0 and 4 and a blank text write no line: 17 calls give 13 lines.
    WRITE_DEBUG_PROC_LEVEL(1, "level one");
    WRITE_DEBUG_PROC_LEVEL(0, "level zero");
    WRITE_DEBUG_PROC_LEVEL(4, "level four");
    WRITE_DEBUG_PROC_LEVEL(2, "   ");
    const auto got = lines();
    const std::vector<std::string> want = {
        " " + n31 + " : v31",
        " " + n32 + ": v32",
        " " + n40 + ": v40",
        "",
        "",
        " !x comment",
        " " + std::string(60, '-'),
        "  lead" + std::string(27, ' ') + ": v",
        " name" + std::string(28, ' ') + ": value with blanks   ",
        // A name given with trailing blanks keeps them; the fill counts from its trimmed length.
        " Report_acq" + std::string(12, ' ') + std::string(22, ' ') + ": 1",
        " . debug_level 2 :  routine = CALCUL_ANGLES",
        " . debug_level 2 :  routine = READ_SHELX_HKL (COS)",
        "         level 3 :  ...construct spg",
    };
    EXPECT_EQ(got, want);
    // One leading blank and 32 columns of name put the colon at index 33.
    EXPECT_EQ(got[0].find(':'), 33u);  // column 34
    EXPECT_EQ(got[1].find(':'), 33u);
}

// ---- Defaults listing -----------------------------------------------------------------

TEST_F(DebugFileTest, DefaultsListingHasEightyLines) {
    open_plain();
    WRITE_DEFAULT_VALUES();
    const auto got = lines();
    ASSERT_EQ(got.size(), 80u);
    // The label must not exceed 32 characters, since the unsigned subtraction would wrap to a huge
    // fill.
    const auto name = [](const std::string& label) { return " " + label + std::string(32 - label.size(), ' ') + ": "; };
    EXPECT_EQ(got[0], name("SEARCH_I_sig") + " 3.00    ! sigma_I (used in the SEARCH_GROUP routine)");
    EXPECT_EQ(got[1], name("SEARCH_threshold") + " 0.030   ! I > threshold * I_max (used in the SEARCH_GROUP routine)");
    EXPECT_EQ(got[3], name("Max_ref") + "   1500000    ! Max. number of hkl reflections in a file");
    EXPECT_EQ(got[4], name("temperature") + " -999.00  ! experimental temperature");
    EXPECT_EQ(got[5], name("U_threshold") + "   -9.00  ! atoms with Uiso > u_threshold are excluded");
    EXPECT_EQ(got[9], name("create_CIF") + "1     ! .CIF file");
    // Some lines end in "! " and others, like the next one, in "!" alone; the comparison is exact,
    // so the last blank counts.
    EXPECT_EQ(got[17], name("CHECKCK_update") + "1     ! ");
    EXPECT_EQ(got[18], name("LOCK_wave_value") + " 0.020   !");
    EXPECT_EQ(got[23], name("MAX_geom") + "    2000   !");
    EXPECT_EQ(got[34], name("Report_structure_ortep") + "0     ! ");
    EXPECT_EQ(got[35], name("Report_logo(1)") + "TOLVA_logo.jpg !");
    EXPECT_EQ(got[37], name("Report_logo(3)") + "vide.png !");
    EXPECT_EQ(got[42], name("Skip_start_menu") + "0     !");
    EXPECT_EQ(got[46], name("create_ool") + "0     !");
    EXPECT_EQ(got[47], name("hkl_format") + "(3I4,2F8.2,I4,6F8.5)  !");
    EXPECT_EQ(got[48], name("cartesian_frame_type") + "x // a; z is in the ac-plane; y is x ^ z = b*  !");
    EXPECT_EQ(got[51], name("search_mono_criteria") + " 2.500   !");
    EXPECT_EQ(got[53], name("bad_rint_criteria") + "25.000   !");
    EXPECT_EQ(got[55], name("X_profile_V") + "-0.00150   !");
    EXPECT_EQ(got[59], name("X_Pattern step") + " 0.01000   !");
    // Eight coefficients, each 12 columns wide: 50.00000 and seven zeros.
    EXPECT_EQ(got[60], name("X_pattern background") + "    50.00000" + [] {
        std::string s;
        for (int i = 0; i < 7; ++i) s += "     0.00000";
        return s;
    }() + "   !");
    EXPECT_EQ(got[61], name("X_pattern shift") + "     0.00000     0.00000     0.00000   !");
    EXPECT_EQ(got[71], name("N_pattern scale") + " 100.00000   !");
    EXPECT_EQ(got[72], name("profile_function") + "PV       !");
    EXPECT_EQ(got[73], name("particle_sizes") + "9999.00000   !");
    EXPECT_EQ(got[79], name("auto_scaling") + "0     ! ");
}

TEST_F(DebugFileTest, DefaultsListingOfAStaffUserHasEightyThreeLines) {
    LAB_USER = true;
    // This flag and plot_PRF are off by default, so the 1 expected below shows that the listing
    // prints the current values.
    MIRVANTE_MODULE::CREATE_OOL = true;
    PATTERN_PROFILE_MODULE::PDP_SIMU.plot_PRF = true;
    open_plain();
    WRITE_DEFAULT_VALUES();
    const auto got = lines();
    ASSERT_EQ(got.size(), 83u);
    EXPECT_EQ(got[16].substr(0, 17), " CREATE_CFL_file ");
    EXPECT_EQ(got[17].substr(0, 14), " WARNING_BELL ");
    // Report_structure_ortep moves from index 34 to 35 and create_ool from 46 to 49, so one extra
    // line stands before the first and two stand between them: 80 + 3 = 83.
    EXPECT_EQ(got[35].substr(0, 24), " Report_structure_ortep ");
    EXPECT_EQ(got[36].substr(0, 13), " Report_ccdc ");
    EXPECT_EQ(got[37].substr(0, 12), " Report_acq ");
    EXPECT_TRUE(got[49].ends_with(": 1     !"));   // create_ool
    EXPECT_TRUE(got[79].ends_with(": 1     ! "));  // plot_PRF
}

TEST_F(DebugFileTest, ValuesInUseWithoutSettingsFile) {
    open_plain();
    CIF_DEFAULT_VALUES();  // debugging off: nothing written
    DEBUG_MODE = true;
    CIF_DEFAULT_VALUES();
    const auto got = lines();
    // The unit was open during the first call too, so lines written by it would raise this count.
    ASSERT_EQ(got.size(), 38u);
    EXPECT_EQ(got[0], " " + std::string(60, '-'));
    EXPECT_EQ(got[1], " BROWSER" + std::string(25, ' ') + ": " + MIRVANTE_MODULE::MY_BROWSER.COMMAND);
    EXPECT_EQ(got[8], " USER_name" + std::string(23, ' ') + ": ?");
    EXPECT_EQ(got[22], " MEASUREMENT_device_type" + std::string(9, ' ') + ": 'APEXII Bruker-AXS'");
    EXPECT_TRUE(got[36].starts_with(" COMPUTING_publication_material  : WinGX"));
    // The publication item has two lines of text, and the label is repeated for the second.
    EXPECT_TRUE(got[37].starts_with(" COMPUTING_publication_material  : MIRVANTE ("));
    // Besides listing the values, the call makes the APEX preset the current description.
    EXPECT_TRUE(CIF_PARAMETER_DEVICE == CIF_parameter_DEVICE_APEX);
}

}  // namespace
