// Reflection-list generators.
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <vector>

#include "tests/zanf/Hkl_Tools/hkl_tools_fixture.h"

namespace {

using namespace Hkl_Tools;
using hkl_fixture::cell;
using hkl_fixture::group;
using hkl_fixture::text;

// Reference from cctbx, computed once:
//   from cctbx import crystal, miller
//   cs = crystal.symmetry(unit_cell=(5.6402,)*3 + (90,)*3, space_group_symbol="F m -3 m")
//   miller.build_set(cs, anomalous_flag=False, d_min=1/(2*0.5757567)).size()   # 16
TEST(HklGenerators, UniqueListOfRockSalt) {
    const Cell_Type c = cell(5.6402f, 5.6402f, 5.6402f);
    Refl_List_Record list;
    bool complete = false;
    Gen_Unique_Hkl_List(c, group("F m -3 m"), true, 0.0f, 0.5757567f, "s", 1000, list, std::nullopt, &complete);
    ASSERT_EQ(list.Refl_Count, 16);
    ASSERT_EQ(list.Refl.size(), 16u);
    EXPECT_TRUE(complete);
    const std::vector<std::pair<Hkl3, int>> first = {{{1, 1, 1}, 8}, {{2, 0, 0}, 6}, {{2, 2, 0}, 12},
                                                      {{3, 1, 1}, 24}, {{2, 2, 2}, 8}, {{4, 0, 0}, 6}};
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(list.Refl[i].Hkl, first[i].first) << i;
        EXPECT_EQ(list.Refl[i].Mult, first[i].second) << i;
    }
    for (std::size_t i = 1; i < list.Refl.size(); ++i) EXPECT_LE(list.Refl[i - 1].Stl, list.Refl[i].Stl);
    // Limits in either order, or as d-spacings, give the same list.
    Refl_List_Record swapped, by_d;
    Gen_Unique_Hkl_List(c, group("F m -3 m"), true, 0.5757567f, 0.0f, "s", 1000, swapped);
    EXPECT_EQ(swapped.Refl, list.Refl);
    Gen_Unique_Hkl_List(c, group("F m -3 m"), true, 2.0f, 1.0f, "R", 1000, by_d);
    for (const Refl_Record& r : by_d.Refl) {
        EXPECT_GE(r.Stl, 0.25f - 1e-6f);
        EXPECT_LE(r.Stl, 0.5f + 1e-6f);
    }
}

// For every group the multiplicities of the unique list sum to the non-absent reflections
// of the sphere, counted over the full box.
TEST(HklGenerators, MultiplicitiesCoverTheSphere) {
    const float smax = 0.45f;
    const std::vector<std::pair<const char*, Cell_Type>> groups = {
        {"P 1", cell(5, 6, 7, 80, 85, 95)},   {"P -1", cell(5, 6, 7, 80, 85, 95)},
        {"P 1 21/c 1", cell(5, 6, 7, 90, 100, 90)}, {"C 1 2/c 1", cell(5, 6, 7, 90, 100, 90)},
        {"P 1 1 21/a", cell(5, 6, 7, 90, 90, 100)}, {"P 2/m 1 1", cell(5, 6, 7, 100, 90, 90)},
        {"P 21 21 21", cell(5, 6, 7)},        {"F d d d", cell(5, 6, 7)},
        {"P 4/m", cell(5, 5, 7)},             {"I 41/a m d", cell(5, 5, 7)},
        {"P -3", cell(5, 5, 7, 90, 90, 120)}, {"R -3", cell(5, 5, 7, 90, 90, 120)},
        {"P -3 1 m", cell(5, 5, 7, 90, 90, 120)}, {"P -3 m 1", cell(5, 5, 7, 90, 90, 120)},
        {"R -3 c", cell(5, 5, 14, 90, 90, 120)}, {"R -3 m:R", cell(5.5f, 5.5f, 5.5f, 60, 60, 60)},
        {"R 3:R", cell(5.5f, 5.5f, 5.5f, 70, 70, 70)}, {"P 63/m m c", cell(5, 5, 7, 90, 90, 120)},
        {"P 6/m", cell(5, 5, 7, 90, 90, 120)}, {"P m -3", cell(5, 5, 5)},
        {"F m -3 m", cell(6, 6, 6)},          {"I a -3 d", cell(6, 6, 6)},
    };
    for (const auto& [symbol, c] : groups) {
        const SpaceGroup_Record g = group(symbol);
        for (bool friedel : {true, false}) {
            Refl_List_Record list;
            Gen_Unique_Hkl_List(c, g, friedel, 0.0f, smax, "s", 100000, list);
            long long sum = 0;
            for (const Refl_Record& r : list.Refl) sum += r.Mult;
            long long sphere = 0;
            for (int h = -20; h <= 20; ++h)
                for (int k = -20; k <= 20; ++k)
                    for (int l = -20; l <= 20; ++l) {
                        const Hkl3 t{h, k, l};
                        if (t == Hkl3{} || Sin_Theta_Lambda(t, c) > smax || Is_Absent_Hkl(t, g)) continue;
                        ++sphere;
                    }
            // Without Friedel's law an acentric group lists one member of a Friedel pair and
            // counts pairs (half the Laue multiplicity): half the sphere.
            const bool whole = friedel || g.CENTRE_CODE != 1;
            EXPECT_EQ(whole ? sum : 2 * sum, sphere) << symbol << " friedel " << friedel;
            // Each representative once.
            std::set<Hkl3> seen;
            for (const Refl_Record& r : list.Refl) EXPECT_TRUE(seen.insert(r.Hkl).second) << symbol << text(r.Hkl);
        }
    }
}

// Reference from cctbx, computed once:
//   cs = crystal.symmetry(unit_cell=(5.5, 5.5, 5.5, 60, 60, 60), space_group_symbol="R -3 m :R")
//   miller.build_set(cs, anomalous_flag=False, d_min=1/0.8).size()   # 34
TEST(HklGenerators, RhombohedralAxesListOneMemberPerClass) {
    const Cell_Type c = cell(5.5f, 5.5f, 5.5f, 60, 60, 60);
    const SpaceGroup_Record g = group("R -3 m:R");
    Refl_List_Record list;
    Gen_Unique_Hkl_List(c, g, true, 0.0f, 0.4f, "s", 10000, list);
    EXPECT_EQ(list.Refl_Count, 34);
    for (std::size_t i = 0; i < list.Refl.size(); ++i)
        for (std::size_t j = i + 1; j < list.Refl.size(); ++j)
            EXPECT_FALSE(Are_Equivalent_Hkl(list.Refl[i].Hkl, list.Refl[j].Hkl, g, true))
                << text(list.Refl[i].Hkl) << text(list.Refl[j].Hkl);
}

TEST(HklGenerators, CapacityAndArrays) {
    const Cell_Type c = cell(5.6402f, 5.6402f, 5.6402f);
    const SpaceGroup_Record g = group("F m -3 m");
    Refl_List_Record list;
    bool complete = true;
    Gen_Unique_Hkl_List(c, g, true, 0.0f, 0.5757567f, "s", 0, list, std::nullopt, &complete);
    EXPECT_EQ(list.Refl_Count, 0);
    EXPECT_TRUE(list.Refl.empty());
    EXPECT_FALSE(complete);
    // A capacity of 5: the first five found in loop order, then sorted.
    std::array<Hkl_Entry_Record, 8> a;
    a.fill(Hkl_Entry_Record{{9, 9, 9}, 9, 9.0f, 9});
    int n = -1;
    Gen_Unique_Hkl_Array(c, g, true, 0.0f, 0.5757567f, "s", n, std::span<Hkl_Entry_Record>(a).first(5),
                         std::nullopt, &complete);
    EXPECT_EQ(n, 5);
    EXPECT_FALSE(complete);
    EXPECT_EQ(a[5].Mult, 9);  // outside the span given
    // The whole array is reset; the entries past the count are zero records. 311 (s 0.294)
    // sorts before 222 (s 0.307), which the loop over h meets first.
    Gen_Unique_Hkl_Array(c, g, true, 0.0f, 0.31f, "s", n, a);
    EXPECT_EQ(n, 5);
    EXPECT_EQ(a[5], Hkl_Entry_Record{});
    EXPECT_EQ(a[3].Hkl, (Hkl3{3, 1, 1}));
    EXPECT_EQ(a[4].Hkl, (Hkl3{2, 2, 2}));
    // Without sorting, generation order.
    Gen_Unique_Hkl_Array(c, g, true, 0.0f, 0.31f, "s", n, a, true);
    EXPECT_EQ(a[3].Hkl, (Hkl3{2, 2, 2}));
    EXPECT_EQ(a[4].Hkl, (Hkl3{3, 1, 1}));
    // Refl records: only Hkl, Mult and Stl written.
    std::array<Refl_Record, 6> r{};
    r[0].Fobs = 7.0f;
    Gen_Unique_Refl_Array(c, g, true, 0.0f, 0.31f, "s", n, r);
    EXPECT_EQ(n, 5);
    EXPECT_EQ(r[0].Fobs, 7.0f);
    EXPECT_EQ(r[0].Hkl, (Hkl3{1, 1, 1}));
}

TEST(HklGenerators, RangeGenerators) {
    const Cell_Type c = cell(5, 5, 5);
    const SpaceGroup_Record p1 = group("P 1");
    // The full box: every reflection of the shell, generation order h outer, l inner.
    std::vector<Hkl_Entry_Record> a(500);
    int n = 0;
    Gen_Hkl_Range(c, p1, 0.0f, 0.1f, n, a);
    EXPECT_EQ(n, 6);
    EXPECT_EQ(a[0].Hkl, (Hkl3{-1, 0, 0}));
    EXPECT_EQ(a[1].Hkl, (Hkl3{0, -1, 0}));
    EXPECT_EQ(a[2].Hkl, (Hkl3{0, 0, -1}));
    EXPECT_EQ(a[0].Mult, 1);
    const std::array<int, 3> order{1, 2, 3};  // h fastest
    Gen_Hkl_Range(c, p1, 0.0f, 0.1f, n, a, &order);
    EXPECT_EQ(a[0].Hkl, (Hkl3{0, 0, -1}));
    // Index limits beyond the box are enumerated as given.
    const Hkl_Limits wide{{{0, 30}, {0, 0}, {0, 0}}};
    Gen_Hkl_Range(c, p1, 0.0f, 10.0f, n, a, nullptr, &wide);
    EXPECT_EQ(n, 30);
    Refl_List_Record list;
    Gen_Hkl_Range_List(c, p1, 0.0f, 0.1f, list);
    EXPECT_EQ(list.Refl_Count, 6);
    // The asymmetric-unit range: representatives in generation order, no Friedel mates.
    Gen_Asu_Hkl_Range(c, group("P m -3 m"), true, 0.3f, 0.0f, n, a);
    EXPECT_EQ(n, 9);  // 100 110 111 200 210 211 220 221 300: h^2 + k^2 + l^2 <= 9
    std::set<Hkl3> seen;
    for (int i = 0; i < n; ++i) EXPECT_TRUE(seen.insert(a[static_cast<std::size_t>(i)].Hkl).second);
}

TEST(HklGenerators, SortedListWithGroupedEquivalents) {
    const Cell_Type c = cell(5, 5, 5);
    std::vector<Hkl_Entry_Record> list;
    int n = 0;
    Gen_Hkl_Sorted(c, group("P m -3 m"), true, 0.3f, n, list);
    ASSERT_EQ(static_cast<std::size_t>(n), list.size());
    // The class of (1, 0, 0) is represented by a member with positive index.
    ASSERT_GT(n, 0);
    EXPECT_EQ(list[0].Mult, 6);
    const Hkl3 first = list[0].Hkl;
    EXPECT_TRUE(first == (Hkl3{1, 0, 0}) || first == (Hkl3{0, 1, 0}) || first == (Hkl3{0, 0, 1})) << text(first);
    // Same classes as the unique generator.
    Refl_List_Record unique;
    Gen_Unique_Hkl_List(c, group("P m -3 m"), true, 0.0f, 0.3f, "s", 1000, unique);
    EXPECT_EQ(n, unique.Refl_Count);
    // Group 1: (-1, 1, 1) is its own group, stored negated.
    Gen_Hkl_Sorted(c, group("P 1"), true, 0.21f, n, list);
    std::set<Hkl3> got;
    for (const Hkl_Entry_Record& e : list) {
        got.insert(e.Hkl);
        EXPECT_EQ(e.Kind, 0);
    }
    EXPECT_TRUE(got.count({1, -1, -1}));
    EXPECT_TRUE(got.count({1, -1, 1}));
    EXPECT_FALSE(got.count({-1, 1, 1}));
    // A glide: absent groups dropped after grouping.
    Gen_Hkl_Sorted(cell(5, 6, 7, 90, 100, 90), group("P 1 21/c 1"), true, 0.3f, n, list);
    for (const Hkl_Entry_Record& e : list) EXPECT_FALSE(Is_Absent_Hkl(e.Hkl, group("P 1 21/c 1"))) << text(e.Hkl);
    // Empty result.
    Gen_Hkl_Sorted(c, group("P 1"), true, 0.01f, n, list);
    EXPECT_EQ(n, 0);
    EXPECT_TRUE(list.empty());
}

TEST(HklGenerators, MagneticSortedList) {
    const SpaceGroup_Record p21c = group("P 1 21/c 1");
    Mag_Group_Record m;
    m.Mag_Kind = 2;
    m.Reduced_Count = p21c.NUM_REDUCED_OPS;
    m.Multiplicity = p21c.GENERAL_MULTIPLICITY;
    m.SYMOP = p21c.SYMOP;
    m.Centring_Total = 1;
    m.LATT_TRANS = {Vec3{}};
    std::vector<Hkl_Entry_Record> list;
    int n = 0;
    Gen_Mag_Hkl_Sorted(cell(5, 6, 7, 90, 100, 90), m, 0.3f, n, list);
    ASSERT_GT(n, 0);
    for (const Hkl_Entry_Record& e : list) {
        EXPECT_EQ(e.Kind, 0);
        EXPECT_FALSE(Is_Nuclear_Absent_Hkl(e.Hkl, m)) << text(e.Hkl);
    }
    m.Mag_Kind = 4;
    EXPECT_TRUE(Is_Mag_Absent_Hkl({1, 0, 0}, m));
    m.Anti_Centring_Total = 1;
    m.Anti_Centrings = {Vec3{0.5f, 0, 0}};
    EXPECT_FALSE(Is_Mag_Absent_Hkl({1, 0, 0}, m));
    EXPECT_TRUE(Is_Mag_Absent_Hkl({2, 0, 0}, m));
    m.Mag_Kind = 7;
    EXPECT_FALSE(Is_Mag_Absent_Hkl({2, 0, 0}, m));
}

}  // namespace
