// The pattern request of the batch road: the settings of the beam kind it takes over, and the
// checks of the reflection generation it leaves to that generation.
#include <gtest/gtest.h>

#include <string>

#include "src/create_CIF.h"
#include "src/mirvante_mod.h"
#include "tests/base/output_lines.h"
#include "tests/src/app_fixture.h"
#include "zanf/SpaceGroup_Tools.h"

namespace {

using namespace GLOBAL_VARIABLES;
using namespace PATTERN_PROFILE_MODULE;
using test_support::framed;

class PatPrfTest : public test_support::AppTest {};

TEST_F(PatPrfTest, BeamKindChoosesItsPatternSettings) {
    struct Case {
        const char* beam;
        bool neutrons;
    };
    for (const Case& c : {Case{"neutrons", true}, Case{"Neutrons", false}, Case{"x-rays", false},
                          Case{"synchrotron", false}}) {
        MIRVANTE_INIT();
        X_PATTERN.SHIFTS = {0.1f, 0.2f, 0.3f};
        N_PATTERN.SHIFTS = {-0.1f, -0.2f, -0.3f};
        PDP_SIMU.pdp_beam = c.beam;
        WAVELENGTH = 0.71073f;  // the structure file's own
        NB_ATOM = 1;
        CREATE_PAT_PRF();
        // The generation stopped at its first check, with the request as it was made.
        EXPECT_TRUE(test_support::holds(
            console(), framed(" SPGR parameter (space group) is a mandatory parameter for this calculation !")))
            << c.beam;
        EXPECT_TRUE(PATTERN_MODE);
        EXPECT_TRUE(KEYWORD_GEN_HKL && HKL_2THETA && HKL_LIST_OUT) << c.beam;
        EXPECT_EQ(BEAM_TYPE, c.beam);
        EXPECT_EQ(HKL_RANGE_MIN, 0.0f);
        EXPECT_EQ(HKL_RANGE_MAX, c.neutrons ? 140.0f : 120.0f) << c.beam;
        EXPECT_EQ(WAVELENGTH, c.neutrons ? 1.23f : 1.5406f) << c.beam;
        EXPECT_EQ(PDP_SIMU.pdp_wave, WAVELENGTH);
        EXPECT_EQ(SHIFT_2THETA(3), c.neutrons ? -0.3f : 0.3f) << c.beam;
        EXPECT_FALSE(KEYWORD_WAVE);
    }
}

// Without a wavelength in use the pattern is at the pattern setting's for the beam, not refused.
TEST_F(PatPrfTest, StructureWithoutWavelengthIsAtThePatternSettings) {
    SpaceGroup_Tools::Set_SpaceGroup("P -1", SPG);
    KEYWORD_SPGR = KEYWORD_CELL = true;
    UNIT_CELL.PARAM = {5.6f, 7.2f, 9.1f, 90.0f, 101.5f, 90.0f};
    NB_ATOM = 1;
    CREATE_PAT_PRF();
    EXPECT_FALSE(test_support::holds(
        console(), framed(" WAVE parameter (wavelength in A) is a mandatory parameter for this calculation !")));
    EXPECT_FALSE(KEYWORD_WAVE);
}

}  // namespace
