// The point limit of a simulated pattern: the grid count at and just beyond the limit.
#include <gtest/gtest.h>

#include <vector>

#include "tests/src/app_fixture.h"
#include "src/mirvante_mod.h"
#include "src/mirvante_sfac/pattern_sim.h"

namespace {

using namespace PATTERN_PROFILE_MODULE;

// Checks that the grid count follows from range and step, and that a simulation over the limit
// returns empty arrays instead of a shortened pattern.
class PatternPointsTest : public test_support::AppTest {};

TEST_F(PatternPointsTest, GridAtTheLimitIsComputedBeyondItHasNoPoints) {
    // (100 - 10) / 0.01 = 9000, so the end angle adds no extra point; a reversed range gives 0.
    EXPECT_EQ(pattern_point_count(10.0f, 100.0f, 0.01f), 9000);
    EXPECT_EQ(pattern_point_count(100.0f, 10.0f, 0.01f), 0);
    EXPECT_GT(pattern_point_count(10.0f, 100.0f, 1.0e-9f), MAX_PATTERN_POINTS);
    X_PATTERN.STEP = 1.0f;
    const PatternSimulation at = SIMULATE_DIFFRACTION_PATTERN("x", 0.0f, 1.0e6f, {}, {});
    EXPECT_EQ(at.NPTS, MAX_PATTERN_POINTS);
    EXPECT_EQ(at.YB_I.size(), static_cast<std::size_t>(MAX_PATTERN_POINTS));
    // One step more than the allowed million.
    const PatternSimulation beyond = SIMULATE_DIFFRACTION_PATTERN("x", 0.0f, 1.0e6f + 1.0f, {}, {});
    EXPECT_EQ(beyond.NPTS, 0);
    EXPECT_TRUE(beyond.YB_I.empty());
    EXPECT_TRUE(beyond.X_I.empty());
}

}  // namespace
