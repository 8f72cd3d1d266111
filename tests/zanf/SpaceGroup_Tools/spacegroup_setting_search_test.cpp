// The change of basis and origin from one setting of a group to another, found by search.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "zanf/CellMetrics_Tools.h"
#include "zanf/SpaceGroup_Tools.h"

namespace {

using namespace SpaceGroup_Tools;

SpaceGroup_Record group(const std::string& symbol) {
    SpaceGroup_Record g;
    Set_SpaceGroup(symbol, g);
    EXPECT_FALSE(Err_SpaceGroup) << symbol;
    return g;
}

SpaceGroup_Record of_operators(const std::vector<std::string>& ops) {
    SpaceGroup_Record g;
    Set_SpaceGroup("", g, ops, static_cast<int>(ops.size()), "GEN");
    EXPECT_GT(g.GENERAL_MULTIPLICITY, 0);
    return g;
}

void expect_change(const SpaceGroup_Record& from, const SpaceGroup_Record& to, const Mat3& matrix, const Vec3& origin,
                   const Mat3* metric = nullptr) {
    Mat3 m{};
    Vec3 o{};
    ASSERT_TRUE(Setting_Change_To_Group(from, to, m, o, metric)) << from.HM_SYMBOL << " to " << to.HM_SYMBOL;
    for (std::size_t i = 0; i < 3; ++i) {
        for (std::size_t j = 0; j < 3; ++j) EXPECT_FLOAT_EQ(m[i][j], matrix[i][j]) << from.HM_SYMBOL << " " << i << j;
        EXPECT_NEAR(o[i], origin[i], 1e-6) << from.HM_SYMBOL << " " << i;
    }
}

TEST(SettingSearch, BasisAndOriginOfTheNumbersSetting) {
    const Mat3 identity = Vector3D_Tools::IDENTITY_3;
    // One setting: nothing changes.
    expect_change(group("P 1 21/c 1"), group("14"), identity, {0, 0, 0});
    // Origin choice 1 to 2: the new origin at 1/8,1/8,1/8.
    expect_change(group("F d -3 m:1"), group("227"), identity, {0.125f, 0.125f, 0.125f});
    // Rhombohedral to hexagonal axes (columns: a-b, b-c, a+b+c).
    expect_change(group("R -3 m:R"), group("166"), {{{1, 0, 1}, {-1, 1, 1}, {0, -1, 1}}}, {0, 0, 0});
    // A C-centred triclinic cell to its primitive one of half the volume: (a+b)/2, (-a+b)/2, c.
    expect_change(of_operators({"x,y,z", "-x,-y,-z", "x+1/2,y+1/2,z"}), group("2"),
                  {{{0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {0, 0, 1}}}, {0, 0, 0});
    // P 1 21/n 1 with beta 100: c' = a+c alone gives beta 63.4; with the metric, a' = -a and
    // b' = -b make it 116.6 (c' = c-a would give 130.5, with a longer c').
    expect_change(group("P 1 21/n 1"), group("14"), {{{1, 0, 1}, {0, 1, 0}, {0, 0, 1}}}, {0, 0, 0});
    CellMetrics_Tools::Cell_Type cell;
    CellMetrics_Tools::Set_Crystal_Cell_NoStd({4, 5, 6}, {90, 100, 90}, cell);
    expect_change(group("P 1 21/n 1"), group("14"), {{{-1, 0, 1}, {0, -1, 0}, {0, 0, 1}}}, {0, 0, 0}, &cell.GD);
    // A group in the table's axes keeps them, acute angles and all.
    CellMetrics_Tools::Set_Crystal_Cell_NoStd({5, 6, 7}, {81, 78, 88}, cell);
    expect_change(group("P -1"), group("2"), identity, {0, 0, 0}, &cell.GD);
    expect_change(group("F d -3 m:1"), group("227"), identity, {0.125f, 0.125f, 0.125f}, &cell.GD);
}

TEST(SettingSearch, NoChangeBetweenOtherGroups) {
    Mat3 m{};
    Vec3 o{1, 1, 1};
    EXPECT_FALSE(Setting_Change_To_Group(group("P 1 21/c 1"), group("P 1 2/c 1"), m, o));
    EXPECT_FALSE(Setting_Change_To_Group(group("P n m a"), group("P -1"), m, o));
    EXPECT_EQ(m, Vector3D_Tools::IDENTITY_3);
    EXPECT_EQ(o, (Vec3{0, 0, 0}));
    EXPECT_FALSE(Setting_Change_To_Group(SpaceGroup_Record{}, group("P 1"), m, o));
}

}  // namespace
