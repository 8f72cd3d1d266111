// The settings sections of pattern simulation, user transformation matrices and user
// shortcuts.
#include <algorithm>
#include <array>
#include <string>

#include "base/Text.h"
#include "settings_fixture.h"

namespace {

using namespace GLOBAL_VARIABLES;
using namespace PATTERN_PROFILE_MODULE;
using settings_test::SettingsTest;

// Runs settings text through read_ini and compares what it left behind: global variables, console
// messages or the debug dump. Those globals outlive a reading, so the table-driven tests call
// MIRVANTE_INIT before reading a case, while tests that read twice without it show what the second
// reading keeps, resets or overrides. Dump tests call start_debug before read_ini and fetch the
// text with debug_text afterwards; message tests pass the stage "1" and then look at console().
class ListsTest : public SettingsTest {
protected:
    // The base set-up comes first and the transformation matrices get their defaults after it. The
    // matrix tests rely on that start: a user slot that no entry filled has to hold the identity,
    // and descriptions 1 and 6 have to keep the text they had before the reading.
    void SetUp() override {
        SettingsTest::SetUp();
        DEF_TRANSFORMATION_MATRIX();
    }
    static std::string line(const std::string& label, const std::string& value) { return debug_line(label, value); }
};

// ---- [PATTERN SIMULATION ----------------------------------------------------------------------

TEST_F(ListsTest, PatternListsSwitchesAndProfile) {
    // The numbers 1 to 8 are markers. A list of three replaces the first three, and the marks 4 to
    // 8 still standing behind them prove that the rest was neither cleared nor shifted.
    X_PATTERN.BACK_COEF = {1, 2, 3, 4, 5, 6, 7, 8};
    read_ini(
        "[PATTERN SIMULATION]\n"
        "X_pattern_background = 50 10 -5\n"
        "pdp_norma = 10000\n"
        "auto_scaling = 1\n"
        "strains = 0.01\n"
        "particles_size = 9999\n"
        "profile_function = tch\n");
    EXPECT_EQ(X_PATTERN.NB_BACK_COEF, 3);
    EXPECT_EQ(X_PATTERN.BACK_COEF, (std::array<float, 8>{50, 10, -5, 4, 5, 6, 7, 8}));
    EXPECT_TRUE(PDP_SIMU.auto_scaling);
    // auto_scaling = 1 stands after pdp_norma = 10000 and switches the normalising off; the number
    // itself stays stored.
    EXPECT_FALSE(PDP_SIMU.normalize);
    EXPECT_EQ(PDP_SIMU.pdp_norma, 10000.0f);
    EXPECT_EQ(STRAIN, 0.01f);
    // A strain of 0.01 switches the broadening on. BroadeningThresholds shows the limits around
    // it: 0.02 and 0.000001 are stored too, but leave the switch off.
    EXPECT_TRUE(STRAIN_BROADENING);
    EXPECT_EQ(PARTICLE_SIZE, 9999.0f);
    EXPECT_FALSE(SIZE_BROADENING);
    EXPECT_EQ(PROFILE_FUNCTION, "TCH");
}

TEST_F(ListsTest, APatternHeaderInOtherCaseIsNoHeader) {
    read_ini("[pattern simulation]\nX_profile_U = 1\nN_pattern_step = 1\n");
    // Compares the block as a whole with a freshly built one. The single values below pin the
    // defaults themselves, since a changed default would alter both sides of this comparison
    // alike.
    EXPECT_EQ(PATTERN, PatternBlock{});
    EXPECT_EQ(X_PROFILE.U, 0.0055f);
    EXPECT_EQ(N_PATTERN.STEP, 0.025f);
    EXPECT_EQ(X_PATTERN.WAVE, 1.5406f);
    EXPECT_EQ(S_PATTERN.WAVE, 0.68964f);
    EXPECT_EQ(N_PATTERN.WAVE, 1.23f);
    // Leading blanks and further words before the bracket do no harm: the header is known by its
    // first words, here followed by the profile name.
    read_ini("   [PATTERN SIMULATION (Pseudo-Voigt profile)] ! indented\nS_profile_TCH_Y = 0.5\n");
    EXPECT_EQ(S_PROFILE_TCH.Y, 0.5f);
}

TEST_F(ListsTest, PatternKeysOfEachBeamKind) {
    read_ini(
        "[PATTERN SIMULATION]\n"
        "X_pattern_shift = 1 2 3\n"   // without the final s: no key
        "particle_size = 100\n"       // without the s of particles: no key
        "N_pattern_shifts = 0.1 0.2\n"
        "S_profile_eta0 = 0.4\n"
        "N_profile_TCH_Z = 0.3\n"
        "X_pattern_CTHM = 0.9\n"
        "S_pattern_Rpolar = 0.2\n"
        "N_pattern_scale = 50\n"
        "S_pattern_xmax = 90\n"
        "X_pattern_wave = 0.7\n");
    EXPECT_EQ(X_PATTERN.NB_SHIFTS, 0);
    EXPECT_EQ(PARTICLE_SIZE, 9999.0f);
    EXPECT_EQ(N_PATTERN.NB_SHIFTS, 2);
    EXPECT_EQ(N_PATTERN.SHIFTS, (std::array<float, 3>{0.1f, 0.2f, 0.0f}));
    EXPECT_EQ(S_PROFILE.ETA0, 0.4f);
    EXPECT_EQ(N_PROFILE_TCH.Z, 0.3f);
    EXPECT_EQ(X_PATTERN.CTHM, 0.9f);
    EXPECT_EQ(S_PATTERN.RPOLAR, 0.2f);
    EXPECT_EQ(N_PATTERN.SCALE, 50.0f);
    EXPECT_EQ(S_PATTERN.XMAX, 90.0f);
    EXPECT_EQ(X_PATTERN.WAVE, 0.7f);
    // The beam kind's own wavelength is not the current one.
    EXPECT_FALSE(KEYWORD_WAVE);
    EXPECT_EQ(WAVELENGTH, 0.0f);
}

TEST_F(ListsTest, BroadeningThresholds) {
    struct Case {
        const char* line;
        float size, strain;
        bool size_broadening, strain_broadening;
    };
    // For the strain, 0.02 and 0.000001 are stored with the switch off, while 0.001 turns it on.
    // For the size, 0, -5 and inf are refused, so the default 9999 comes back in the expected
    // column.
    const Case cases[] = {
        {"strains = 0.02", 9999.0f, 0.02f, false, false},
        {"strains = 0.000001", 9999.0f, 0.000001f, false, false},
        {"strain_U = 0.001", 9999.0f, 0.001f, false, true},  // a key that begins with the name
        {"particles_size = 100", 100.0f, 0.0f, true, false},
        {"particles_size = 0", 9999.0f, 0.0f, false, false},  // no size to divide by
        {"particles_size = -5", 9999.0f, 0.0f, false, false},
        {"particles_size = inf", 9999.0f, 0.0f, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Starts over for the case: otherwise the strain 0.001 of the third row would still be
        // there in the particles_size rows, which expect 0.
        MIRVANTE_INIT();
        // plot_DSF = 1 follows the tested line as a probe: its flags go up when the block was read
        // to the end.
        read_ini(std::string("[PATTERN SIMULATION]\n") + c.line + "\nplot_DSF = 1\n");
        EXPECT_EQ(PARTICLE_SIZE, c.size);
        EXPECT_EQ(STRAIN, c.strain);
        EXPECT_EQ(SIZE_BROADENING, c.size_broadening);
        EXPECT_EQ(STRAIN_BROADENING, c.strain_broadening);
        EXPECT_TRUE(PDP_SIMU.plot_DSF && DSF_PLOT_REQUESTED);  // a refused number does not end the block
    }
}

TEST_F(ListsTest, TheLaterOfTwoExclusiveLinesWins) {
    struct Case {
        const char* lines;
        bool auto_scaling, normalise, plot_prf, plot_xy;
    };
    // Within a pair the later line turns the earlier one off. pdp_norma = 0 does so as well: it
    // cancels auto_scaling yet starts no normalising, which leaves both off. plot_PRF = -1 counts
    // as a request, while the word yes does not, so the last row expects no plot at all.
    const Case cases[] = {
        {"pdp_norma = 10000\nauto_scaling = 1\n", true, false, false, false},
        {"auto_scaling = 1\npdp_norma = 10000\n", false, true, false, false},
        {"auto_scaling = 1\npdp_norma = 0\n", false, false, false, false},
        {"plot_PRF = 1\nplot_XY = 1\n", false, false, false, true},
        {"plot_XY = 1\nplot_PRF = -1\n", false, false, true, false},
        {"plot_PRF = yes\nplot_DSF = 0\nPRF_header = 0\n", false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        MIRVANTE_INIT();
        read_ini(std::string("[PATTERN SIMULATION]\n") + c.lines);
        EXPECT_EQ(PDP_SIMU.auto_scaling, c.auto_scaling);
        EXPECT_EQ(PDP_SIMU.normalize, c.normalise);
        EXPECT_EQ(PDP_SIMU.plot_PRF, c.plot_prf);
        EXPECT_EQ(PDP_SIMU.plot_XY, c.plot_xy);
        EXPECT_FALSE(PDP_SIMU.plot_DSF || PDP_SIMU.PRF_header);
    }
    MIRVANTE_INIT();
    read_ini("[PATTERN SIMULATION]\nplot_PRF = -1\n");
    EXPECT_FALSE(MESSAGES_ON_SCREEN);  // the progress messages are off
}

TEST_F(ListsTest, TheBeamAndTheProfileFunctionByTheirValues) {
    struct Case {
        const char* beam;
        const char* function;
        const char* beam_taken;
        const char* function_taken;
    };
    // Capitals do not matter on input, and the stored form is fixed: TcH becomes TCH and the short
    // s becomes synchrotron. The beam electrons, the function tchz and an empty function are not
    // known, so the defaults x-rays and PV stay.
    const Case cases[] = {
        {"Neutrons", "TcH", "neutrons", "TCH"}, {"s", "PV", "synchrotron", "PV"},
        {"x-rays", "tchz", "x-rays", "PV"},     {"electrons", "", "x-rays", "PV"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.beam);
        MIRVANTE_INIT();
        read_ini(std::string("[PATTERN SIMULATION]\npdp_beam = ") + c.beam + "\nprofile_function = " + c.function + "\n");
        EXPECT_EQ(PDP_SIMU.pdp_beam, c.beam_taken);
        EXPECT_EQ(PROFILE_FUNCTION, c.function_taken);
    }
}

TEST_F(ListsTest, ThePdpWavelengthOnlyWhenNoneIsKnown) {
    read_ini("[PATTERN SIMULATION]\npdp_wave = 0.71073\npdp_cu = no\n");
    EXPECT_EQ(PDP_SIMU.pdp_wave, 0.71073f);
    // The wavelength in use, locked on the X-ray beam to the Mo line as by every road.
    EXPECT_EQ(WAVELENGTH, WAVELENGTH_MODULE::X_TARGET(2).ka1);
    EXPECT_TRUE(KEYWORD_WAVE);
    EXPECT_FALSE(PDP_SIMU.pdp_cu);
    // Known now (or from the device section): the key is passed over.
    read_ini("[PATTERN SIMULATION]\npdp_wave = 1.5406\n");
    EXPECT_EQ(WAVELENGTH, WAVELENGTH_MODULE::X_TARGET(2).ka1);
    EXPECT_EQ(PDP_SIMU.pdp_wave, 0.71073f);

    MIRVANTE_INIT();
    read_ini("[PATTERN SIMULATION]\npdp_wave = 0\nX_profile_U = 0.1\n");  // no wavelength of zero
    // The refused zero must not count as a known wavelength; with the flag up, a later pdp_wave
    // would be passed over.
    EXPECT_FALSE(KEYWORD_WAVE);
    EXPECT_EQ(PDP_SIMU.pdp_wave, 1.5406f);
    EXPECT_EQ(X_PROFILE.U, 0.1f);
    MIRVANTE_INIT();
    read_ini("[PATTERN SIMULATION]\npdp_wave = Cu\nX_profile_U = 0.1\n");  // no number: kept, the block reads on
    EXPECT_EQ(PDP_SIMU.pdp_wave, 1.5406f);
    EXPECT_EQ(X_PROFILE.U, 0.1f);
}

// Values that cannot describe a pattern are passed over; the values in force stay.
TEST_F(ListsTest, PatternValuesThatDescribeNoPatternArePassedOver) {
    read_ini(
        "[PATTERN SIMULATION]\n"
        "X_pattern_step = 0\n"
        "S_pattern_step = -0.01\n"
        "N_pattern_wave = -1.2\n"
        "X_pattern_xmin = 130\n"      // above its end: the range stays
        "N_pattern_xmin = 10\n"
        "N_pattern_xmax = 100\n"
        "S_pattern_background = 1 2 3 4 5 6 7 8 9 10\n"
        "X_pattern_shifts = 1 2 3 4\n"
        "N_pattern_background = 1 x 3\n"  // no number: nothing changes, the block reads on
        "N_profile_U = 1\n");
    EXPECT_EQ(X_PATTERN.STEP, 0.01f);
    EXPECT_EQ(S_PATTERN.STEP, 0.01f);
    EXPECT_EQ(N_PATTERN.WAVE, 1.23f);
    // 130 lies above the end of the range at 120, so the start is refused and both ends stay. For
    // the neutrons 10 and 100 are in order and are taken.
    EXPECT_EQ(X_PATTERN.XMIN, 0.0f);
    EXPECT_EQ(X_PATTERN.XMAX, 120.0f);
    EXPECT_EQ(N_PATTERN.XMIN, 10.0f);
    EXPECT_EQ(N_PATTERN.XMAX, 100.0f);
    // Surplus numbers are dropped, not refused: ten coefficients fill the eight places and four
    // shifts the three.
    EXPECT_EQ(S_PATTERN.NB_BACK_COEF, 8);
    EXPECT_EQ(S_PATTERN.BACK_COEF, (std::array<float, 8>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(X_PATTERN.NB_SHIFTS, 3);
    EXPECT_EQ(X_PATTERN.SHIFTS, (std::array<float, 3>{1, 2, 3}));
    // A list with one unreadable entry is refused as a whole, so the count stays at its default 1
    // and the second coefficient at 0.
    EXPECT_EQ(N_PATTERN.NB_BACK_COEF, 1);
    EXPECT_EQ(N_PATTERN.BACK_COEF[1], 0.0f);
    EXPECT_EQ(N_PROFILE.U, 1.0f);
    // An empty list is no failure: no entry is used.
    read_ini("[PATTERN SIMULATION]\nS_pattern_background =\nS_profile_U = 1\n");
    // Nothing was reset since the last reading: an empty list lowers the count to 0 but leaves the
    // stored numbers, the first still being 1.
    EXPECT_EQ(S_PATTERN.NB_BACK_COEF, 0);
    EXPECT_EQ(S_PATTERN.BACK_COEF[0], 1.0f);
    EXPECT_EQ(S_PROFILE.U, 1.0f);
}

TEST_F(ListsTest, ASecondPatternBlockWinsAndResetsTheBroadening) {
    read_ini(
        "[PATTERN SIMULATION]\n"
        "particles_size = 100\n"
        "X_profile_V = 0.1\n"
        "\n"
        "[PATTERN SIMULATION]\n"
        "X_profile_V = 0.2\n"
        "[PATTERN SIMULATION]\n"  // ends the block above: its lines are not read
        "X_profile_W = 0.3\n");
    // The second block overrides the first. The header that follows without a blank line closes
    // it, and since that third block is not read, X_PROFILE.W keeps its default 0.0036.
    EXPECT_EQ(X_PROFILE.V, 0.2f);
    EXPECT_EQ(X_PROFILE.W, 0.0036f);
    // The size of the first block survives as a number, but its switch is lowered again because
    // the second block names no size.
    EXPECT_EQ(PARTICLE_SIZE, 100.0f);
    EXPECT_FALSE(SIZE_BROADENING);
}

TEST_F(ListsTest, ThePatternDumpShowsTheDefaultsAndItsFields) {
    start_debug();
    read_ini("[USER]\nname = x\n\n[PATTERN SIMULATION]\npdp_norma = 10000\n");
    const std::string text = debug_text();
    // Apart from pdp_norma the section sets nothing, so the other expected numbers are the
    // defaults. The text is checked in three pieces; the lines between them are covered by the
    // line count below.
    const std::string start = line("X_profile_U", "0.00550   !") + line("X_profile_V", "-0.00150   !");
    const std::string middle = line("Pattern step", "0.01000   !") + line("Pattern Xmin", "0.00000   !") +
                               line("Pattern Xmax", "120.00000   !") + line("Pattern Wave", "1.54060   !") +
                               line("X_pattern background",
                                    "50.00000   0.00000   0.00000   0.00000   0.00000   0.00000   0.00000   0.00000   !") +
                               line("X_pattern shift", "0.00000   0.00000   0.00000   !") +
                               line("X_pattern scale", "0.01000   !") + line("N_profile_U", "0.01460   !");
    const std::string end = line("pdp_beam", "x-rays             !") + line("pdp_wave", "1.54060   !") +
                            line("pdp_norma", "10000.00000   !") + line("profile_function", "PV       !") +
                            line("particle_sizes", "9999.00000   !") + line("strains", "0.00000   !") +
                            line("plot_DSF", "0     !") + line("plot_PRF", "0     !") + line("plot_XY", "0     !") +
                            line("PRF_header", "0     !") + line("auto_scaling", "0     !");
    const std::size_t a = text.find(start);
    // Stops the test here: a is used as an offset below, and substr throws when it starts past the
    // end.
    ASSERT_NE(a, std::string::npos) << text;
    const std::size_t b = text.find(end, a);
    ASSERT_NE(b, std::string::npos) << text;
    EXPECT_NE(text.find(middle, a), std::string::npos) << text;
    // 47 lines from the first to the last.
    const std::string block = text.substr(a, b + end.size() - a);
    EXPECT_EQ(std::count(block.begin(), block.end(), '\n'), 47);
    // The neutron wavelength has a small w in its label, the X-ray one above a capital W; 1.23 is
    // the neutron default.
    EXPECT_NE(block.find(line("Pattern wave", "1.23000   !")), std::string::npos);
}

// ---- [USER TRANSFORMATION MATRICES] -----------------------------------------------------------------

TEST_F(ListsTest, AUserMatrixAndItsDumpLine) {
    start_debug();
    // The nine numbers are read row by row: 0 1 0, then 1 0 0, then 0 0 -1. The text after the
    // exclamation mark becomes the description.
    read_ini("[USER TRANSFORMATION MATRICES]\nMAT_1 = 0 1 0 1 0 0 0 0 -1 ! swap a and b\n");
    using namespace MATRIX_LIST_MODULE;
    EXPECT_EQ(TRANSF_MAT(40), (MATH_MODULE::Mat3{{{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}}));
    EXPECT_EQ(USER_MAT_TEXT(1), "swap a and b");
    EXPECT_EQ(NB_USER_MAT, 1);
    EXPECT_NE(debug_text().find(line("User matrix # 1", "0.  1.  0.    1.  0.  0.    0.  0. -1.   ! swap a and b")),
              std::string::npos);
}

TEST_F(ListsTest, SixMatricesAreDumpedColumnByColumn) {
    start_debug();
    std::string ini = "[USER TRANSFORMATION MATRICES]\n";
    // The ninth number is the key itself, so a matrix in the wrong slot would show in element (3,
    // 3).
    for (int k = 1; k <= 6; ++k)
        ini += "Mat" + std::to_string(k) + " = 1 2 3 4 5 6 7 8 " + std::to_string(k) + " ! matrix " +
               std::to_string(k) + "\n";
    read_ini(ini);
    using namespace MATRIX_LIST_MODULE;
    EXPECT_EQ(NB_USER_MAT, 6);
    for (int k = 1; k <= 6; ++k) {
        // Element (1, 2) is the second number of the line, so the table holds the matrix by rows;
        // the dump below lists it by columns, for key 6 as 1 4 7, 2 5 8, 3 6 6.
        EXPECT_EQ(TRANSF_MAT(39 + k)(1, 2), 2.0f);
        EXPECT_EQ(TRANSF_MAT(39 + k)(3, 3), static_cast<float>(k));
        EXPECT_EQ(USER_MAT_TEXT(k), "matrix " + std::to_string(k));
    }
    EXPECT_EQ(TRANSF_MAT(46), MATH_MODULE::Mat3::identity());
    const std::string text = debug_text();
    EXPECT_NE(text.find(line("User matrix # 6", "1.  4.  7.    2.  5.  8.    3.  6.  6.   ! matrix 6")),
              std::string::npos)
        << text;
}

// Slot 39 + K and description K belong to key K, and the count is the highest key read: a
// listing of the user matrices pairs each matrix with its own text.
TEST_F(ListsTest, EachUserMatrixKeepsItsOwnDescription) {
    using namespace MATRIX_LIST_MODULE;
    const std::string default_text_1 = USER_MAT_TEXT(1);
    const std::string default_text_6 = USER_MAT_TEXT(6);
    read_ini(
        "[USER TRANSFORMATION MATRICES]\n"
        "Mat2 = 2 0 0 0 2 0 0 0 2 ! double\n"
        "Mat3 = 1 0 0 0 1 0 0 0 ! eight numbers\n"
        "mat 4 = 1 0 0 / 0 1 0 0 0 1 ! short\n"
        "Mat5 = -1 0 0 0 -1 0 0 0 -1\n"
        "Mat6 = 0 0 1 0 1 0 1 0 0 !\n"
        "Mat7 = 3 0 0 0 3 0 0 0 3 ! no slot\n"
        "! Mat1 = 5 0 0 0 5 0 0 0 5 ! commented out\n");
    EXPECT_EQ(TRANSF_MAT(40), MATH_MODULE::Mat3::identity());
    EXPECT_EQ(USER_MAT_TEXT(1), default_text_1);
    EXPECT_EQ(TRANSF_MAT(41)(2, 2), 2.0f);
    EXPECT_EQ(USER_MAT_TEXT(2), "double");
    // Eight numbers: nothing of entry 3 changes.
    EXPECT_EQ(TRANSF_MAT(42), MATH_MODULE::Mat3::identity());
    // A refused matrix must not leave its description behind either, or entry 3 would be listed
    // with a text that is not its own.
    EXPECT_NE(USER_MAT_TEXT(3), "eight numbers");
    // A "/" ends the list: the elements not read are 0.
    EXPECT_EQ(TRANSF_MAT(43), (MATH_MODULE::Mat3{{{1, 0, 0}, {0, 0, 0}, {0, 0, 0}}}));
    EXPECT_EQ(USER_MAT_TEXT(4), "short");
    // No "!": the line describes itself; a "!" at the end keeps the description in force.
    EXPECT_EQ(USER_MAT_TEXT(5), "Mat5 = -1 0 0 0 -1 0 0 0 -1");
    EXPECT_EQ(TRANSF_MAT(45)(1, 3), 1.0f);
    EXPECT_EQ(USER_MAT_TEXT(6), default_text_6);
    EXPECT_EQ(TRANSF_MAT(46), MATH_MODULE::Mat3::identity());
    // The highest key stored is 6. The entry Mat7 has no slot and does not raise the count, and
    // the refused entry 3 does not lower it.
    EXPECT_EQ(NB_USER_MAT, 6);
}

TEST_F(ListsTest, TheMatrixBlockEndsAndStartsAgain) {
    using namespace MATRIX_LIST_MODULE;
    // A line without "=" is passed over, and so is an entry whose numbers can not be read.
    read_ini(
        "[USER TRANSFORMATION MATRICES]\n"
        "Mat1 = 1 0 0 0 1 0 0 0 1 ! one\n"
        "Mat2 = 2 0 0 0 2 0 0 0 2 ! two\n"
        "a comment without equals sign\n"
        "Mat3 = 3 0 0 0 3 0 0 0 3 ! three\n"
        "Mat4 = 4 0 0 0 4 0 0 0 x ! four\n", "1");
    // The count is 3 because Mat4 was not stored, and Mat3 was reached although the line before it
    // is no key line.
    EXPECT_EQ(NB_USER_MAT, 3);
    EXPECT_EQ(TRANSF_MAT(42)(1, 1), 3.0f);
    EXPECT_EQ(TRANSF_MAT(43), MATH_MODULE::Mat3::identity());
    EXPECT_EQ(console(),
              "  !! mirvante.ini, line 4: 'a comment without equals sign' is no key line (key = value) and no section "
              "header; it is passed over !!\n"
              "  !! mirvante.ini, line 6: the value '4 0 0 0 4 0 0 0 x ! four' of the key Mat4 can not be read; the key "
              "keeps its value !!\n");
    read_ini(
        "[USER TRANSFORMATION MATRICES]\n"
        "Mat1 = 1 0 0 0 1 0 0 0 1 ! one\n"
        "Mat2 = 2 0 0 0 2 0 0 0 2 ! two\n"
        "\n"
        "[USER TRANSFORMATION MATRICES]\n"
        "Mat1 = 4 0 0 0 4 0 0 0 4 ! four\n");
    EXPECT_EQ(NB_USER_MAT, 1);  // the second block counts from 0 again
    EXPECT_EQ(TRANSF_MAT(40)(1, 1), 4.0f);
    EXPECT_EQ(USER_MAT_TEXT(1), "four");
    // Description 2 is outside the new count of 1 but is not erased, so readers of the list have
    // to go by NB_USER_MAT.
    EXPECT_EQ(USER_MAT_TEXT(2), "two");
}

TEST_F(ListsTest, WithoutMatrixSectionNothingChanges) {
    start_debug();
    read_ini("[OPTIONS]\nExpertMode = 1\n");
    using namespace MATRIX_LIST_MODULE;
    EXPECT_EQ(NB_USER_MAT, 0);
    for (int k = 40; k <= 48; ++k) EXPECT_EQ(TRANSF_MAT(k), MATH_MODULE::Mat3::identity());
    // The dump lists no user matrix when the count is 0, even with debug output on.
    EXPECT_EQ(debug_text().find("User matrix #"), std::string::npos);
}

// ---- [USER SHORTCUTS] ------------------------------------------------------------------------------

TEST_F(ListsTest, ShortcutsAreReadRaw) {
    using namespace USER_MODULE;
    // The block is taken nearly as written: an exclamation mark in front of the equals sign
    // comments out nothing, and a blank line ends the block, so zz is not read.
    read_ini(
        "[USER SHORTCUTS] ! Only in expert mode\n"
        "ss = SPGR P 21/c ! mine\n"
        "  cc=CELL 5 5 5 90 90 90\n"
        "!old = WAVE 1.54\n"
        "ee =\n"
        "xx !x = yy\n"
        "\n"
        "zz = after the blank line\n"
        "[OPTIONS]\n"
        "ExpertMode = 1\n");
    EXPECT_EQ(NB_SHORTCUTS, 5);
    EXPECT_EQ(SHORTCUT_KW(1), "ss");
    // Behind the equals sign the exclamation mark does start a comment, and the blank before it
    // goes too.
    EXPECT_EQ(SHORTCUT_DETAILS(1), "SPGR P 21/c");
    EXPECT_EQ(SHORTCUT_KW(2), "  cc");
    EXPECT_EQ(SHORTCUT_DETAILS(2), "CELL 5 5 5 90 90 90");
    EXPECT_EQ(SHORTCUT_KW(3), "!old");
    EXPECT_EQ(SHORTCUT_DETAILS(3), "WAVE 1.54");
    EXPECT_EQ(SHORTCUT_KW(4), "ee");
    EXPECT_EQ(SHORTCUT_DETAILS(4), "");
    EXPECT_EQ(SHORTCUT_KW(5), "xx !x");  // a "!" before the "=" belongs to the word
    EXPECT_EQ(SHORTCUT_DETAILS(5), "yy");
    // The blank line ended the shortcuts but not the reading: the section that follows is still
    // found.
    EXPECT_TRUE(EXPERT_MODE);
}

TEST_F(ListsTest, TenShortcutsAtMostAndLongTextsCut) {
    using namespace USER_MODULE;
    std::string ini = "[USER SHORTCUTS]\n";
    for (int i = 1; i <= 12; ++i) {
        const std::string n = std::to_string(i);
        ini.append("k").append(n).append(" = LINE ").append(n).append("\n");
    }
    read_ini(ini);
    EXPECT_EQ(NB_SHORTCUTS, 10);
    EXPECT_EQ(SHORTCUT_DETAILS(10), "LINE 10");
    // The blanks after the "=" count toward the 64 characters of the line.
    read_ini("[USER SHORTCUTS]\n" + std::string(70, 'w') + " =" + std::string(10, ' ') + std::string(70, 'x') + "\n");
    EXPECT_EQ(NB_SHORTCUTS, 1);
    EXPECT_EQ(SHORTCUT_KW(1), std::string(64, 'w'));
    // 64 characters are taken first, 10 blanks and 54 x, and the blanks are trimmed afterwards;
    // trimming first would leave 64 x.
    EXPECT_EQ(SHORTCUT_DETAILS(1), std::string(54, 'x'));
    // A file without the section: no shortcut.
    read_ini("[OPTIONS]\nExpertMode = 1\n");
    // The earlier shortcut is dropped by the reading itself, as no MIRVANTE_INIT stands between.
    EXPECT_EQ(NB_SHORTCUTS, 0);
}

TEST_F(ListsTest, TheShortcutDump) {
    start_debug();
    read_ini("[USER SHORTCUTS]\nss = SPGR P 21/c\ncc = CELL 5 5 5\nlong_shortcut_word_here = HELP\n");
    const std::string text = debug_text();
    // The word column is 20 characters wide: ss is filled up with blanks and
    // long_shortcut_word_here is cut to long_shortcut_word_h.
    EXPECT_NE(text.find(line("User shortcut # 1", "ss                   = SPGR P 21/c") +
                        line("User shortcut # 2", "cc                   = CELL 5 5 5") +
                        line("User shortcut # 3", "long_shortcut_word_h = HELP")),
              std::string::npos)
        << text;
}

}  // namespace

// The sections that read their own lines take them through the same block rule: a line that
// is no key line is named with its number and passed over, and the entries after it are read.
TEST_F(ListsTest, WebAndShortcutLinesThatAreNoKeyLinesAreNamed) {
    read_ini("[WEB]\nhome = https://example.org\nno address here\nnews = https://example.org/news\n", "1");
    // The line passed over takes no place: news becomes entry 2, right behind home. Its name is
    // stored in capitals.
    EXPECT_EQ(GLOBAL_VARIABLES::WEB.NB, 2);
    EXPECT_EQ(GLOBAL_VARIABLES::WEB.NAME(2), "NEWS");
    EXPECT_EQ(console(),
              "  !! mirvante.ini, line 3: 'no address here' is no key line (key = value) and no section header; it is "
              "passed over !!\n");
    using namespace USER_MODULE;
    read_ini("[USER SHORTCUTS]\nss = SPGR P 21/c\nCELL 5 5 5 90 90 90\ncc = CELL 5 5 5 90 90 90\n", "1");
    EXPECT_EQ(NB_SHORTCUTS, 2);
    EXPECT_EQ(SHORTCUT_KW(2), "cc");
    EXPECT_EQ(console(),
              "  !! mirvante.ini, line 3: 'CELL 5 5 5 90 90 90' is no key line (key = value) and no section header; it "
              "is passed over !!\n");
}
