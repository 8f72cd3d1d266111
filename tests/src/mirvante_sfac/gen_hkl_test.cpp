// Reflection generation pieces that the whole-program tests do not reach easily: the
// Lorentz-polarisation factor, the PM2K peak lines and cell blocks, and the screen switch
// after a refused run.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/src/app_fixture.h"
#include "base/Units.h"
#include "src/mirvante_mod.h"
#include "src/mirvante_sfac.h"
#include "zanf/SpaceGroup_Tools.h"

namespace {

using namespace GLOBAL_VARIABLES;

// Calls the reflection-output routines directly and compares returned factors, the text of
// PM2K_hkl.inp and the captured console output with fixed expectations. The routines take the
// space group, cell, wavelength and switches from global variables, so a test sets these first.
// For the peak file the order is CREATE_PM2K_OUT for the header, CREATE_PM2K for a peak line, then
// CLOSE_PM2K, and the text is read back after the close.
class GenHklTest : public test_support::AppTest {
protected:
    std::string file_text(const std::string& name) { return test_support::read_file(name); }
};

TEST_F(GenHklTest, LorentzPolarisationWithTheStartUpParameters) {
    using PATTERN_PROFILE_MODULE::CURRENT_PATTERN;
    // The letter and the parameter set are separate inputs of CALCUL_LP, so CURRENT_PATTERN has to
    // be switched together with the letter.
    CURRENT_PATTERN = PATTERN_PROFILE_MODULE::X_PATTERN;
    // At 2theta 90 the cos^2 2t term vanishes: with an Rpolar of 0.5 the doubled numerator is 1,
    // and 1 / (2 * 0.5 * 0.7071) = 1.4142.
    EXPECT_NEAR(CALCUL_LP("X", 90.0f), std::sqrt(2.0f), 1e-5f);
    // Undoubled for the other letters; (0.9 + 0.1 cos^2 2t) / (2 sin^2 t cos t) for the
    // synchrotron parameters, at 2theta 60: (0.9 + 0.025) / (2 * 0.25 * 0.8660254).
    CURRENT_PATTERN = PATTERN_PROFILE_MODULE::S_PATTERN;
    EXPECT_NEAR(CALCUL_LP("S", 60.0f), 0.925f / (0.5f * 0.8660254f), 1e-4f);
    CURRENT_PATTERN = PATTERN_PROFILE_MODULE::N_PATTERN;
    // Neutrons (RPOLAR 0): 1 / (2 sin^2 45 cos 45), not doubled.
    EXPECT_NEAR(CALCUL_LP("N", 90.0f), std::sqrt(2.0f), 1e-5f);
    // 2theta = 180 has no finite factor: 0, never an infinity or NaN.
    EXPECT_EQ(CALCUL_LP("X", 180.0f), 0.0f);
}

TEST_F(GenHklTest, PeakLinesGapsAndIntensities) {
    SpaceGroup_Tools::Set_SpaceGroup("F m -3 m", SPG);
    UNIT_CELL.PARAM = {5.43f, 5.43f, 5.43f, 90.0f, 90.0f, 90.0f};
    WAVELENGTH = 1.54f;
    CREATE_PM2K_OUT();
    struct Case {
        int n;
        float intensity;
    };
    // The numbers sit where the label gains a digit, since the label and the value share one
    // column width up to int_999. Intensities are scaled by 1000, so 0.5 gives 500.00. A negative
    // one gives the fixed text "1000.", while 0 stays a real 0.00 and NaN, which is not below
    // zero, goes through the numeric layout.
    for (const Case c : {Case{9, 1.0f}, Case{10, 0.0f}, Case{99, -999.0f}, Case{100, 0.5f}, Case{999, NAN},
                         Case{1000, -1.0f}})
        CREATE_PM2K(c.n, {1, -2, 10}, c.intensity);
    CLOSE_PM2K();
    // The whole text is compared, so blanks and field widths count. Lengths change from angstrom
    // to nm: 1.54 becomes 0.15400000, and 5.43 becomes 0.54299998 in single precision.
    EXPECT_EQ(file_text("PM2K_hkl.inp"),
              "// Part of input file for PM2K \n"
              "\n"
              "// add spectral components\n"
              "addWavelength(  0.15400000, 1)\n"
              "\n"
              "// define cell parameters\n"
              "par aCub   0.54299998         /* unit cell parameters in nm */\n"
              "addPhase(aCub, aCub, aCub, 90, 90, 90, \"Fm-3m\")\n"
              "\n"
              "// reflections list for PM2K\n"
              "addPeak(   1,  -2,  10, int_9      1000.00 min 0.)\n"
              "addPeak(   1,  -2,  10, int_10        0.00 min 0.)\n"
              "addPeak(   1,  -2,  10, int_99  1000. min 0.)\n"
              "addPeak(   1,  -2,  10, int_100     500.00 min 0.)\n"
              "addPeak(   1,  -2,  10, int_999        NaN min 0.)\n"
              "addPeak(   1,  -2,  10, int_1000 1000. min 0.)\n"
              "\n");
    EXPECT_FALSE(base::unit_is_open(76));
    EXPECT_NE(console().find(" ... PM2K_hkl.inp file has been created : hkl reflections list has to be copied in "
                             "the PM2K input file."),
              std::string::npos);
}

TEST_F(GenHklTest, CellBlocksByCrystalSystem) {
    struct Case {
        const char* symbol;
        std::array<float, 6> cell;
        const char* block;
    };
    // The crystal system decides which parameters are declared; angles fixed by symmetry appear as
    // plain numbers in addPhase. The quoted symbol loses its blanks but keeps the ":R" suffix.
    const Case cases[] = {
        {"P 1 21/c 1", {10.512f, 8.934f, 16.287f, 90.0f, 103.45f, 90.0f},
         "par aMonocl   1.05120003         /* unit cell parameters in nm */\n"
         "par bMonocl   0.89340001\n"
         "par cMonocl   1.62870002\n"
         "par betaMonocl  103.45000         /* monoclinic beta angle in deg. */\n"
         "addPhase(aMonocl, bMonocl, cMonocl, 90, betaMonocl, 90, \"P121/c1\")\n"},
        {"P -1", {5.0f, 6.0f, 7.0f, 80.0f, 85.0f, 95.0f},
         "par aTricl   0.50000000         /* unit cell parameters in nm */\n"
         "par bTricl   0.60000002\n"
         "par cTricl   0.69999999\n"
         "par alphaTricl   80.00000         /* cell angles in deg. */\n"
         "par betaTricl    85.00000\n"
         "par gamaTricl    95.00000\n"
         "addPhase(aTricl, bTricl, cTricl, alphaTricl, betaTricl, gamaTricl, \"P-1\")\n"},
        // Trigonal: the block of the axes the group is described on.
        {"R -3 m", {5.0f, 5.0f, 14.0f, 90.0f, 90.0f, 120.0f},
         "par aHexa   0.50000000         /* unit cell parameters in nm */\n"
         "par cHexa   1.39999998\n"
         "addPhase(aHexa, aHexa, cHexa, 90, 90, 120, \"R-3m\")\n"},
        {"R -3 m:R", {5.5f, 5.5f, 5.5f, 60.0f, 60.0f, 60.0f},
         "par aRhomb   0.55000001         /* unit cell parameters in nm */\n"
         "par alphaRhomb   60.00000\n"
         "addPhase(aRhomb, aRhomb, aRhomb, alphaRhomb, alphaRhomb, alphaRhomb, \"R-3m:R\")\n"},
    };
    // Lengths are divided in single precision, as every real of the file: 8.934 A is
    // 0.89340001 nm.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.symbol);
        SpaceGroup_Tools::Set_SpaceGroup(c.symbol, SPG);
        UNIT_CELL.PARAM = c.cell;
        CREATE_PM2K_OUT();
        CLOSE_PM2K();
        const std::string text = file_text("PM2K_hkl.inp");
        // The search text is anchored by the comment lines before and after the block, so an
        // additional parameter line between them would also fail.
        EXPECT_NE(text.find("// define cell parameters\n" + std::string(c.block) + "\n// reflections list for PM2K\n"),
                  std::string::npos)
            << text;
    }
}

TEST_F(GenHklTest, AFileThatCannotBeCreatedIsNamedAndNothingIsWritten) {
    // A folder of the same name makes the creation fail even for a user whom file permissions
    // would not stop.
    std::filesystem::create_directory("PM2K_hkl.inp");
    SpaceGroup_Tools::Set_SpaceGroup("P m -3 m", SPG);
    CREATE_PM2K_OUT();
    // After the failed creation the peak and closing calls must still be harmless, because they
    // are made without checking for success.
    CREATE_PM2K(1, {1, 0, 0}, 1.0f);
    CLOSE_PM2K();
    const std::string out = console();
    EXPECT_NE(out.find("!! The file PM2K_hkl.inp can not be created (Is a directory) !!"), std::string::npos);
    EXPECT_EQ(out.find("file has been created"), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_directory("PM2K_hkl.inp"));
}

TEST_F(GenHklTest, ScreenSwitchIsRestoredAfterARefusedPatternRun) {
    // A pattern run clears ON_SCREEN for its duration; the missing space group ends it.
    PATTERN_MODE = true;
    HKL_2THETA = true;
    // Starts from true, so a switch left cleared by the early return shows up as false.
    ON_SCREEN = true;
    GENERATE_HKL();
    EXPECT_TRUE(ON_SCREEN);
    EXPECT_NE(console().find(" SPGR parameter (space group) is a mandatory parameter for this calculation !"),
              std::string::npos);
}

}  // namespace
