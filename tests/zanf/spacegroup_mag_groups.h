// Magnetic groups for the tests: a space group built by Set_SpaceGroup with one time sign per
// operator.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "zanf/SpaceGroup_Tools.h"

namespace test_support {

inline SpaceGroup_Tools::Rot3 diag(int a, int b, int c) { return SpaceGroup_Tools::Rot3{{{a, 0, 0}, {0, b, 0}, {0, 0, c}}}; }

inline SpaceGroup_Tools::Rot3 scaled(int s, const SpaceGroup_Tools::Rot3& r) {
    SpaceGroup_Tools::Rot3 m{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) m[i][j] = s * r[i][j];
    return m;
}

// The moment matrix of each operator is sign * det(R) * R; a pure translation with sign +1 is
// a centring vector, with sign -1 an anti-translation.
inline SpaceGroup_Tools::Mag_Group_Record magnetic(const std::string& symbol, const std::vector<int>& signs) {
    using namespace SpaceGroup_Tools;
    SpaceGroup_Record g;
    Set_SpaceGroup(symbol, g);
    EXPECT_FALSE(Err_SpaceGroup) << Err_SpaceGroup_Mess;
    EXPECT_EQ(static_cast<int>(signs.size()), g.GENERAL_MULTIPLICITY);
    Mag_Group_Record m;
    m.Parent_Number = g.SG_NUMBER;
    m.Parent_Symbol = g.HM_SYMBOL;
    m.Crystal_System_Text = g.CRYS_SYSTEM;
    m.Multiplicity = g.GENERAL_MULTIPLICITY;
    m.Reduced_Count = g.NUM_REDUCED_OPS;
    m.SYMOP = g.SYMOP;
    m.LATT_TRANS = {Vec3{}};
    for (std::size_t i = 0; i < g.SYMOP.size() && i < signs.size(); ++i) {
        const Rot3& r = g.SYMOP[i].ROT_MATRIX;
        const int s = signs[i];
        m.Moment_Ops.push_back({scaled(s * Vector3D_Tools::Determinant_3x3(r), r), static_cast<float>(s)});
        m.SYMOPSYMB.push_back(g.SYMOPSYMB[i]);
        if (i > 0 && r == diag(1, 1, 1)) (s > 0 ? m.LATT_TRANS : m.Anti_Centrings).push_back(g.SYMOP[i].TRANS_VECTOR);
    }
    m.Centring_Total = static_cast<int>(m.LATT_TRANS.size());
    m.Anti_Centring_Total = static_cast<int>(m.Anti_Centrings.size());
    return m;
}

}  // namespace test_support
