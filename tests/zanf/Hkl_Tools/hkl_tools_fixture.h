// Groups and cells for the reflection-module tests.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "zanf/CellMetrics_Tools.h"
#include "zanf/Hkl_Tools.h"
#include "zanf/SpaceGroup_Tools.h"

namespace hkl_fixture {

// Builds the groups and cells the reflection tests share and prints triples for their failure
// messages. A symbol that is not recognised fails the calling test without stopping it, and the
// record is still returned.
inline Hkl_Tools::SpaceGroup_Record group(std::string_view symbol) {
    Hkl_Tools::SpaceGroup_Record g;
    SpaceGroup_Tools::Set_SpaceGroup(symbol, g);
    EXPECT_FALSE(SpaceGroup_Tools::Err_SpaceGroup) << symbol << ": " << SpaceGroup_Tools::Err_SpaceGroup_Mess;
    return g;
}

// Angles are in degrees; leaving them out gives right angles.
inline Hkl_Tools::Cell_Type cell(float a, float b, float c, float alpha = 90, float beta = 90, float gamma = 90) {
    Hkl_Tools::Cell_Type cl;
    CellMetrics_Tools::Set_Crystal_Cell_NoStd({a, b, c}, {alpha, beta, gamma}, cl);
    return cl;
}

inline std::string text(const Hkl_Tools::Hkl3& h) {
    std::string s(1, '(');
    for (int i = 0; i < 3; ++i) {
        s += std::to_string(h[i]);
        // Blanks separate the indices, as in (1 -2 3).
        s += i < 2 ? ' ' : ')';
    }
    return s;
}

}  // namespace hkl_fixture
