// Program-wide state: start values, the library cell rebuilt from the current cell, the
// random seeding and the routine-entry trace.
#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/base/temp_folder.h"
#include "base/Random.h"
#include "base/Units.h"
#include "src/mirvante_mod.h"
#include "src/write_debug.h"

namespace fs = std::filesystem;

namespace {

// Nothing is set first: the globals are read as they stand, so a test that runs earlier in the
// same process has to put back what it changed.
TEST(StateStartValues, AreTheDesignDefaults) {
    EXPECT_EQ(GLOBAL_VARIABLES::IER, 0);
    EXPECT_EQ(GLOBAL_VARIABLES::Max_ref, 1500000);
    EXPECT_EQ(&HKL_MODULE::Max_ref, &GLOBAL_VARIABLES::Max_ref);  // one setting, two spellings
    EXPECT_EQ(HKL_MODULE::N_REF, 0);
    EXPECT_EQ(GLOBAL_VARIABLES::HKL_FORMAT, "(3I4,2F8.2,I4,6F8.5)");
    EXPECT_EQ(GLOBAL_VARIABLES::CARTESIAN_FRAME.code, "AB");
    EXPECT_TRUE(MIRVANTE_MODULE::CREATE_LOG_file);
    EXPECT_FALSE(GLOBAL_VARIABLES::MANUAL_OUTPUT);
    EXPECT_TRUE(GLOBAL_VARIABLES::ON_SCREEN);
    EXPECT_FALSE(GLOBAL_VARIABLES::DEBUG_LEVEL_2);
    EXPECT_FALSE(GLOBAL_VARIABLES::HTML_REPORT);
    EXPECT_FALSE(GLOBAL_VARIABLES::LATEX_REPORT);
    EXPECT_EQ(GLOBAL_VARIABLES::UNIT_CELL.PARAM, (std::array<float, 6>{}));
    EXPECT_EQ(GLOBAL_VARIABLES::UNIT_CELL.LATTICE, "P");
    EXPECT_EQ(GLOBAL_VARIABLES::FILE_FEATURES.STEP, 100);
    EXPECT_FALSE(HKL_MODULE::H.allocated());
    EXPECT_FALSE(MIRVANTE_MODULE::PGF_DATA.X.allocated());
}

// Works on the global cell and frame, which CREATE_CELL_OBJECT reads as its input; both return to
// their start values after each test.
class CellObjectTest : public ::testing::Test {
protected:
    void TearDown() override { GLOBAL_VARIABLES::UNIT_CELL = {}; GLOBAL_VARIABLES::CARTESIAN_FRAME = {}; }
    // The order is a, b, c, then the three angles in degrees. Leaving out the second argument sets
    // the uncertainties to zero, so none remain from an earlier cell.
    static void set_cell(std::array<float, 6> p, std::array<float, 6> esd = {}) {
        GLOBAL_VARIABLES::UNIT_CELL.PARAM = p;
        GLOBAL_VARIABLES::UNIT_CELL.PARAM_ESD = esd;
    }
};

TEST_F(CellObjectTest, CubicCellGivesItsVolumeAndNoUncertainty) {
    using GLOBAL_VARIABLES::UNIT_CELL;
    set_cell({5.4f, 5.4f, 5.4f, 90.0f, 90.0f, 90.0f});
    CREATE_CELL_OBJECT();
    // 5.4 cubed is 157.464.
    EXPECT_FLOAT_EQ(UNIT_CELL.VOLUME, 157.464f);
    EXPECT_EQ(UNIT_CELL.VOLUME_ESD, 0.0f);
    EXPECT_FLOAT_EQ(GLOBAL_VARIABLES::LIBRARY_CELL.CellVol, 157.464f);

    // Unchanged cell: the same record and volume again.
    const CellMetrics_Tools::Cell_Type first = GLOBAL_VARIABLES::LIBRARY_CELL;
    const float volume = UNIT_CELL.VOLUME;
    CREATE_CELL_OBJECT();
    EXPECT_EQ(UNIT_CELL.VOLUME, volume);
    EXPECT_EQ(GLOBAL_VARIABLES::LIBRARY_CELL.Cr_Orth_cel, first.Cr_Orth_cel);
    EXPECT_EQ(GLOBAL_VARIABLES::LIBRARY_CELL.GD, first.GD);
    EXPECT_EQ(GLOBAL_VARIABLES::LIBRARY_CELL.CarType, first.CarType);
}

TEST_F(CellObjectTest, UncertaintiesReachVolumeAndLibraryCell) {
    using GLOBAL_VARIABLES::UNIT_CELL;
    // Monoclinic cell; sigma(V) by first-order propagation in double precision.
    set_cell({10.0f, 12.0f, 15.0f, 90.0f, 105.0f, 90.0f}, {0.001f, 0.002f, 0.003f, 0.0f, 0.05f, 0.0f});
    CREATE_CELL_OBJECT();
    const double pi = 3.14159265358979323846;
    // With two right angles the volume is a*b*c*sin(beta), here 1800 * 0.96593 = 1738.67.
    const double sb = std::sin(105.0 * pi / 180.0), cb = std::cos(105.0 * pi / 180.0);
    const double v = 10.0 * 12.0 * 15.0 * sb;
    // One term for each uncertain parameter: about 0.174, 0.290 and 0.348 from the lengths and
    // 0.407 from beta, together about 0.633. The uncertainty of beta is given in degrees and must
    // be turned into radians before it multiplies the cosine.
    const double dv = std::sqrt(std::pow(0.001 * 12 * 15 * sb, 2) + std::pow(0.002 * 10 * 15 * sb, 2) +
                                std::pow(0.003 * 10 * 12 * sb, 2) +
                                std::pow(0.05 * pi / 180.0 * 10 * 12 * 15 * cb, 2));
    EXPECT_NEAR(UNIT_CELL.VOLUME, v, 1e-3);
    // The relative part covers single precision, and the small absolute part keeps the tolerance
    // above zero for a tiny value.
    EXPECT_NEAR(UNIT_CELL.VOLUME_ESD, dv, 1e-5 * dv + 1e-6);
    EXPECT_FLOAT_EQ(GLOBAL_VARIABLES::LIBRARY_CELL.CellVol_std, UNIT_CELL.VOLUME_ESD);
    // Index 1 is beta, and its uncertainty stays in degrees.
    EXPECT_EQ(GLOBAL_VARIABLES::LIBRARY_CELL.ang_std[1], 0.05f);
}

TEST_F(CellObjectTest, FirstCharacterOfTheFrameSelectsTheCartesianAxes) {
    // A reference, so m shows the matrix of the latest rebuild after each call below. The first
    // index is the Cartesian component, the second the cell axis.
    const auto& m = GLOBAL_VARIABLES::LIBRARY_CELL.Cr_Orth_cel;
    set_cell({6.0f, 7.0f, 8.0f, 80.0f, 95.0f, 110.0f});
    // "AB": x along a, the first column (Cartesian components of a) is (a, 0, 0).
    GLOBAL_VARIABLES::CARTESIAN_FRAME.code = "AB";
    CREATE_CELL_OBJECT();
    // The code was "AB" but the library type is "AC": the first character alone makes the choice.
    EXPECT_EQ(GLOBAL_VARIABLES::LIBRARY_CELL.CarType, "AC");
    EXPECT_FLOAT_EQ(m[0][0], 6.0f);
    EXPECT_EQ(m[1][0], 0.0f);
    EXPECT_EQ(m[2][0], 0.0f);
    // "C": the library default, z along c: the third column is (0, 0, c).
    GLOBAL_VARIABLES::CARTESIAN_FRAME.code = "C";
    // The cell parameters are the same as before, so a changed frame code must be enough to
    // rebuild the library cell.
    CREATE_CELL_OBJECT();
    EXPECT_EQ(GLOBAL_VARIABLES::LIBRARY_CELL.CarType, "CA");
    EXPECT_EQ(m[0][2], 0.0f);
    EXPECT_EQ(m[1][2], 0.0f);
    EXPECT_FLOAT_EQ(m[2][2], 8.0f);
    // A blank code gives the default frame as well.
    GLOBAL_VARIABLES::CARTESIAN_FRAME.code = "";
    CREATE_CELL_OBJECT();
    EXPECT_EQ(GLOBAL_VARIABLES::LIBRARY_CELL.CarType, "CA");
}

TEST_F(CellObjectTest, DegenerateCellGivesZeroVolumeNotANumber) {
    using GLOBAL_VARIABLES::UNIT_CELL;
    // Three angles of 120 degrees add up to 360, so the axes lie in one plane. The term under the
    // root is 1 - 3*0.25 - 2*0.125 = 0, where rounding could give a slightly negative number and
    // its root would not be a number. EXPECT_EQ with 0 fails for such a result too.
    set_cell({5.0f, 5.0f, 5.0f, 120.0f, 120.0f, 120.0f}, {0.01f, 0.01f, 0.01f, 0.1f, 0.1f, 0.1f});
    CREATE_CELL_OBJECT();
    EXPECT_EQ(UNIT_CELL.VOLUME, 0.0f);
    EXPECT_EQ(UNIT_CELL.VOLUME_ESD, 0.0f);
    // Angles of 0 are right angles for the volume as for the library cell.
    set_cell({5.0f, 6.0f, 7.0f, 0.0f, 0.0f, 0.0f}, {0.01f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f});
    CREATE_CELL_OBJECT();
    // 5 * 6 * 7 = 210. Of the uncertainties only that of a is set, which gives 0.01 * 6 * 7 =
    // 0.42.
    EXPECT_FLOAT_EQ(UNIT_CELL.VOLUME, 210.0f);
    EXPECT_FLOAT_EQ(GLOBAL_VARIABLES::LIBRARY_CELL.CellVol, 210.0f);
    EXPECT_NEAR(UNIT_CELL.VOLUME_ESD, 0.42f, 1e-5f);
}

// Advances the program-wide generator by n steps, so two calls in a row give consecutive parts of
// one sequence; a repeat needs a new seeding in between.
std::vector<std::uint32_t> draws(int n) {
    std::vector<std::uint32_t> v;
    for (int i = 0; i < n; ++i) v.push_back(base::random_next_u32());
    return v;
}

TEST(InitRandom, SameNonZeroSeedRepeatsTheSequence) {
    const std::array<std::int32_t, 8> seed{12345, 678, 0, 0, 0, 0, 0, 0};
    MIRVANTE_UTIL::INIT_RANDOM(seed);
    const auto first = draws(20);
    MIRVANTE_UTIL::INIT_RANDOM(seed);
    EXPECT_EQ(draws(20), first);
    std::int32_t s1 = 0, s2 = 0;
    // After 20 draws the generator still returns the seed it was started from, not its running
    // state.
    base::random_get_seed(s1, s2);
    EXPECT_EQ(s1, 12345);
    EXPECT_EQ(s2, 678);

    // A second element of 0 is a valid fixed seed; it differs from another one.
    const std::array<std::int32_t, 2> zero_second{12345, 0};
    MIRVANTE_UTIL::INIT_RANDOM(zero_second);
    const auto other = draws(20);
    MIRVANTE_UTIL::INIT_RANDOM(zero_second);
    EXPECT_EQ(draws(20), other);
    EXPECT_NE(other, first);
}

TEST(InitRandom, ZeroFirstElementSeedsFromTheClock) {
    const std::array<std::int32_t, 2> fixed{7, 7};
    MIRVANTE_UTIL::INIT_RANDOM(fixed);
    // Eight draws of 32 bits are compared as a whole, so a match by chance is practically
    // impossible.
    const auto from_fixed = draws(8);
    const std::array<std::int32_t, 8> clock{0, 7, 0, 0, 0, 0, 0, 0};
    MIRVANTE_UTIL::INIT_RANDOM(clock);
    EXPECT_NE(draws(8), from_fixed);  // the second element is not taken as the seed
}

// SetUp leaves the debug unit closed, because the test starts by tracing without an open file.
// dir_ is initialised from tmp_ and therefore has to be declared after it.
class DebugTraceTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(tmp_.path().empty());
    }
    void TearDown() override { base::close_unit(DEBUG_UNIT); }
    test_support::TempFolder tmp_;
    const fs::path dir_ = tmp_.path();
};

TEST_F(DebugTraceTest, WritesTheTraceLineOfLevelsTwoAndThree) {
    // Not open: the line is dropped.
    WRITE_DEBUG_PROC_LEVEL(2, "dropped");
    const fs::path file = dir_ / "mirvante_debug.txt";
    ASSERT_EQ(base::open_unit(DEBUG_UNIT, file.string(), base::OpenMode::Replace), 0);
    // Level 2 writes the name in capitals and level 3 in small letters, both without trailing
    // blanks. Levels 1 and 4 and blank names write nothing.
    WRITE_DEBUG_PROC_LEVEL(2, "INSERT_BLANK");
    WRITE_DEBUG_PROC_LEVEL(2, "get_Mit   ");
    WRITE_DEBUG_PROC_LEVEL(3, "Create_CFL_File  ");
    WRITE_DEBUG_PROC_LEVEL(1, "level_one");
    WRITE_DEBUG_PROC_LEVEL(4, "level_four");
    WRITE_DEBUG_PROC_LEVEL(2, "   ");
    WRITE_DEBUG_PROC_LEVEL(3, "");
    // Closing brings the buffered lines to disk before the file is opened a second time for
    // reading.
    base::close_unit(DEBUG_UNIT);
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    // The whole file is compared, so a line from one of the calls that must stay silent would show
    // up as well.
    EXPECT_EQ(s.str(),
              " . debug_level 2 :  routine = INSERT_BLANK\n"
              " . debug_level 2 :  routine = GET_MIT\n"
              "         level 3 :  ...create_cfl_file\n");
}

}  // namespace
