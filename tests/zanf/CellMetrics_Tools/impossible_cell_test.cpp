// The one test every structure reader asks of a file's six cell parameters.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <string>

#include "zanf/CellMetrics_Tools.h"

namespace {

using CellMetrics_Tools::Impossible_Cell;

struct Case {
    std::array<float, 6> cell;
    int parameter;
    std::string reason;
};

TEST(ImpossibleCell, NamesTheFirstFaultOrNone) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        // thpp's cell as read, and cells at the edges that still hold a crystal.
        {{8.996f, 14.575f, 13.566f, 90.0f, 107.08f, 90.0f}, -1, ""},
        {{3.7586f, 3.7586f, 3.7586f, 119.9f, 119.9f, 119.9f}, -1, ""},
        {{5.0f, 5.0f, 5.0f, 10.0f, 10.0f, 10.0f}, -1, ""},
        {{8.996f, 0.0f, 13.566f, 90.0f, 107.08f, 90.0f}, 1, "b = 0: a length must be above 0"},
        {{8.996f, -14.575f, 13.566f, 90.0f, 107.08f, 90.0f}, 1, "b = -14.575: a length must be above 0"},
        // A CRYST1 record read one column off.
        {{21.93f, 74.86f, 623.47f, 790.0f, 107.0f, 890.0f}, 3,
         "alpha = 790: an angle must lie between 0 and 180 degrees"},
        {{5.0f, 5.0f, 5.0f, 90.0f, 180.0f, 90.0f}, 4, "beta = 180: an angle must lie between 0 and 180 degrees"},
        {{5.0f, 5.0f, 5.0f, 90.0f, 90.0f, -90.0f}, 5, "gamma = -90: an angle must lie between 0 and 180 degrees"},
        {{nan, 5.0f, 5.0f, 90.0f, 90.0f, 90.0f}, 0, "a = NaN: no number"},
        {{5.0f, 5.0f, 5.0f, 120.0f, 120.0f, 120.0f}, 6, "alpha, beta, gamma = 120 120 120: the angles leave no volume"},
        {{5.0f, 5.0f, 5.0f, 30.0f, 30.0f, 90.0f}, 6, "alpha, beta, gamma = 30 30 90: the angles leave no volume"},
    };
    for (const Case& c : cases) {
        const CellMetrics_Tools::Cell_Fault fault = Impossible_Cell(c.cell);
        EXPECT_EQ(fault.parameter, c.parameter) << c.reason;
        EXPECT_EQ(fault.reason, c.reason);
    }
}

}  // namespace
