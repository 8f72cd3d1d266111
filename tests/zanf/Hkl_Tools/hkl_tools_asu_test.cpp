// The reciprocal asymmetric unit: the regions by group, and their match with the half box.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "tests/zanf/Hkl_Tools/hkl_tools_fixture.h"
#include "zanf/Hkl_Tools/Internal.h"
#include "zanf/SpaceGroup_Tables.h"

namespace {

using namespace Hkl_Tools;
using hkl_fixture::cell;
using hkl_fixture::group;
using hkl_fixture::text;

SpaceGroup_Record numbered_0(std::string_view laue, std::string_view base_symbol) {
    SpaceGroup_Record g = group(base_symbol);
    g.SG_NUMBER = 0;
    g.LAUE_SYMBOL = std::string(laue);
    return g;
}

TEST(HklAsu, ReduceByGroup) {
    struct C {
        const char* symbol;
        Hkl3 h;
        Hkl3 expected;
    };
    const std::vector<C> cases = {
        {"P 1 21/c 1", {1, 2, 3}, {1, 2, 3}},     {"P 1 21/c 1", {-1, -2, -3}, {1, 2, 3}},
        {"P 1 21/c 1", {1, -2, 3}, {0, 0, 0}},    {"P 1 21/c 1", {-1, 2, 0}, {0, 0, 0}},
        {"P 1 21/c 1", {1, 2, 0}, {1, 2, 0}},     {"P 1 1 21/a", {1, 0, 1}, {1, 0, 1}},
        {"P 1 1 21/a", {1, 0, -1}, {0, 0, 0}},    {"F m -3 m", {3, 2, 1}, {3, 2, 1}},
        {"F m -3 m", {-3, -2, -1}, {3, 2, 1}},    {"F m -3 m", {3, 1, 2}, {0, 0, 0}},
        {"F m -3 m", {0, 0, 1}, {0, 0, 0}},       {"F m -3 m", {1, 0, 0}, {1, 0, 0}},
        {"P m -3", {1, 2, 0}, {1, 2, 0}},         {"P m -3", {1, 2, 1}, {0, 0, 0}},
        {"P m -3", {2, 1, 1}, {2, 1, 1}},         {"P m -3", {1, 1, 1}, {1, 1, 1}},
        {"P -3 m 1", {1, 2, 3}, {1, 2, 3}},       {"P -3 m 1", {2, 1, -3}, {2, 1, -3}},
        {"P -3 m 1", {1, 1, 2}, {1, 1, 2}},       {"P -3 m 1", {1, 1, -2}, {1, 1, -2}},
        {"P -3 m 1", {2, 1, 0}, {2, 1, 0}},       {"P -3 m 1", {1, 2, 0}, {0, 0, 0}},
        {"P -3 1 m", {1, 1, -2}, {1, 1, -2}},     {"P -3 1 m", {1, 0, -1}, {0, 0, 0}},
        {"P -3 1 m", {1, 0, 1}, {1, 0, 1}},       {"P -3", {1, 0, 0}, {1, 0, 0}},
        {"P -3", {0, 1, 0}, {0, 0, 0}},           {"P -3", {2, -1, 1}, {2, -1, 1}},
        {"P -3", {1, -1, 1}, {0, 0, 0}},          {"P 6/m m m", {2, 1, 0}, {2, 1, 0}},
        {"P 6/m m m", {1, 2, 0}, {0, 0, 0}},      {"P 4/m", {0, 1, 0}, {0, 1, 0}},
        {"P 4/m", {1, 0, 0}, {0, 0, 0}},          {"P -1", {-1, 2, 0}, {1, -2, 0}},
        {"P -1", {0, -2, 0}, {0, 2, 0}},          {"P m m m", {-1, 2, -3}, {1, 2, 3}},
        // Unique axis a: l > 0, or l = 0 and k >= 0, on the triple normalised in h, l, k.
        {"P 2/m 1 1", {1, -2, 3}, {1, -2, 3}},    {"P 2/m 1 1", {1, 2, -3}, {0, 0, 0}},
        {"P 2/m 1 1", {-1, 2, 0}, {0, 0, 0}},     {"P 2/m 1 1", {-1, -2, 0}, {1, 2, 0}},
        {"P 2/m 1 1", {0, 2, -1}, {0, -2, 1}},
        {"P 2/m 1 1", {0, 2, 0}, {0, 2, 0}},      {"P 2/m 1 1", {2, 0, 0}, {2, 0, 0}},
    };
    for (const C& c : cases) EXPECT_EQ(Reduce_Hkl_To_Asu(c.h, group(c.symbol)), c.expected) << c.symbol << text(c.h);
}

TEST(HklAsu, SettingChoicesAndLaueTexts) {
    SpaceGroup_Record c_unique = group("P 1 1 21/a");
    ASSERT_EQ(c_unique.SG_NUMBER, 14);
    c_unique.TABLE_SETTING = "-c1";
    EXPECT_EQ(Reduce_Hkl_To_Asu({1, 0, 1}, c_unique), (Hkl3{1, 0, 1}));
    EXPECT_EQ(Reduce_Hkl_To_Asu({1, 0, -1}, c_unique), (Hkl3{0, 0, 0}));
    SpaceGroup_Record g = group("P 1 21/c 1");
    // A setting letter that the rotations belie (unique axis b named c) holds no region of
    // its own: the largest triple of the orbit {(1 0 -1), (-1 0 1)} stands for it.
    g.TABLE_SETTING = "-c1";
    EXPECT_EQ(Reduce_Hkl_To_Asu({1, 0, -1}, g), (Hkl3{1, 0, -1}));
    EXPECT_EQ(Reduce_Hkl_To_Asu({-1, 0, 1}, g), (Hkl3{1, 0, -1}));
    g.TABLE_SETTING = "-b1";
    EXPECT_EQ(Reduce_Hkl_To_Asu({1, 0, -1}, g), (Hkl3{-1, 0, 1}));
    g.TABLE_SETTING.assign(1, 'x');  // no axis letter: unique axis b
    EXPECT_EQ(Reduce_Hkl_To_Asu({1, 0, -1}, g), (Hkl3{-1, 0, 1}));
    // Number 0 selects by the exact Laue text.
    const SpaceGroup_Record m3m = numbered_0("m-3m", "F m -3 m");
    for (const Hkl3& h : {Hkl3{3, 2, 1}, Hkl3{-3, -2, -1}, Hkl3{3, 1, 2}, Hkl3{1, 0, 0}})
        EXPECT_EQ(Reduce_Hkl_To_Asu(h, m3m), Reduce_Hkl_To_Asu(h, group("F m -3 m"))) << text(h);
    for (const char* laue : {"-3m1", "M-3M", " m-3m"})
        EXPECT_EQ(Reduce_Hkl_To_Asu({3, 2, 1}, numbered_0(laue, "F m -3 m")), (Hkl3{0, 0, 0})) << laue;
    // The tests take their texts loosely.
    EXPECT_EQ(In_Asu_Cubic({3, 2, 1}, " M-3M"), (Hkl3{3, 2, 1}));
    EXPECT_EQ(In_Asu_Tetragonal({2, 1, 1}, "4/MMM"), (Hkl3{2, 1, 1}));
    EXPECT_EQ(In_Asu_Trigonal({2, 1, -3}, "-3m1"), (Hkl3{0, 0, 0}));
    EXPECT_EQ(In_Asu_Hexagonal({2, 1, 0}, "6/mmm"), (Hkl3{2, 1, 0}));
    EXPECT_EQ(In_Asu_Monoclinic({1, 2, 3}), (Hkl3{1, 2, 3}));
    EXPECT_EQ(In_Asu_Monoclinic({1, 2, 3}, "x"), (Hkl3{0, 0, 0}));
    EXPECT_EQ(In_Asu_Triclinic({0, 0, 0}), (Hkl3{0, 0, 0}));
}

TEST(HklAsu, Representative) {
    EXPECT_EQ(Asu_Representative_Hkl({1, 2, 3}, group("F m -3 m")), (Hkl3{3, 2, 1}));
    EXPECT_EQ(Asu_Representative_Hkl({0, 0, 0}, group("F m -3 m")), (Hkl3{0, 0, 0}));
    EXPECT_EQ(Asu_Representative_Hkl({1, 2, 3}, SpaceGroup_Record{}), (Hkl3{1, 2, 3}));
    // -3m1: equivalent triples have one representative, inside the octant.
    const SpaceGroup_Record g = group("P -3 m 1");
    EXPECT_EQ(Asu_Representative_Hkl({2, 1, -3}, g), Asu_Representative_Hkl({1, 2, 3}, g));
    for (int h = -6; h <= 6; ++h)
        for (int k = -6; k <= 6; ++k)
            for (int l = -6; l <= 6; ++l) {
                const Hkl3 t{h, k, l};
                if (t == Hkl3{}) continue;
                const Hkl3 r = Asu_Representative_Hkl(t, g);
                ASSERT_TRUE(Are_Equivalent_Hkl(t, r, g, true)) << text(t);
                ASSERT_EQ(Asu_Representative_Hkl(r, g), r) << text(t);
            }
}

// The half box of the generators (lower limits; the upper ones are +6).
Hkl3 half_box_min(const SpaceGroup_Record& g) {
    const int n = g.SG_NUMBER;
    const bool rhombohedral_axes = g.NUM_CENTRING == 1 && (n == 146 || n == 148 || n == 155 || n == 160 ||
                                                          n == 161 || n == 166 || n == 167);
    if (rhombohedral_axes) return {0, -6, -6};
    if (n <= 2) return {-6, -6, 0};
    if (n <= 15) return g.TABLE_SETTING[0] == 'a' ? Hkl3{0, -6, 0} : Hkl3{-6, 0, 0};
    if (n >= 143 && n <= 148) return {0, -6, 0};
    for (int m : {149, 151, 153, 157, 159, 162, 163})
        if (n == m) return {0, 0, -6};
    return {0, 0, 0};
}

// Every class of Laue-equivalent reflections of |h|, |k|, |l| <= 6 has exactly one member
// accepted unchanged (for the -3m1 class: inside the octant), and the half box holds a
// triple mapped to it.
TEST(HklAsu, OneMemberOfEveryClass) {
    const std::vector<const char*> groups = {
        "P -1", "P 1 2/m 1", "P 1 1 2/m", "P 2/m 1 1", "P m m m", "P 4/m", "P 4/m m m", "P -3", "P -3 1 m",
        "P -3 m 1", "P 6/m", "P 6/m m m", "P m -3", "P m -3 m", "R -3 m:R", "R 3:R", "R 3 2:R", "R 3 c:R",
        "R -3:R", "R -3"};
    for (const char* symbol : groups) {
        const SpaceGroup_Record g = group(symbol);
        const bool trig_3m1 = std::string_view(symbol) == "P -3 m 1";
        const Hkl3 lo = half_box_min(g);
        // Classes by their lexicographically largest member of +-h R.
        std::map<Hkl3, int> accepted, in_box;
        for (int h = -6; h <= 6; ++h)
            for (int k = -6; k <= 6; ++k)
                for (int l = -6; l <= 6; ++l) {
                    const Hkl3 t{h, k, l};
                    if (t == Hkl3{}) continue;
                    Hkl3 key = t;
                    for (int i = 0; i < g.NUM_REDUCED_OPS; ++i) {
                        const Hkl3 m = Hkl_Times_Rot(t, g.SYMOP[static_cast<std::size_t>(i)].ROT_MATRIX);
                        key = std::max({key, m, Hkl3{-m[0], -m[1], -m[2]}});
                    }
                    accepted[key];
                    const bool octant = h >= 0 && k >= 0 && l >= 0;
                    if (Reduce_Hkl_To_Asu(t, g) == t && (!trig_3m1 || octant)) ++accepted[key];
                    if (h >= lo[0] && k >= lo[1] && l >= lo[2] && Reduce_Hkl_To_Asu(t, g) != Hkl3{}) ++in_box[key];
                }
        for (const auto& [key, count] : accepted) {
            // Classes cut by the |index| <= 6 cube may lack their member: only whole classes count.
            bool whole = true;
            for (int i = 0; i < g.NUM_REDUCED_OPS && whole; ++i) {
                const Hkl3 m = Hkl_Times_Rot(key, g.SYMOP[static_cast<std::size_t>(i)].ROT_MATRIX);
                for (int j = 0; j < 3; ++j) whole = whole && std::abs(m[j]) <= 6;
            }
            if (!whole) continue;
            EXPECT_EQ(count, 1) << symbol << " class " << text(key);
            EXPECT_GE(in_box[key], 1) << symbol << " class " << text(key);
        }
    }
}

// Every row of the settings table keeps the region its number names: on the axes of a table
// row the generated lists are those of the regions, as before.
TEST(HklAsu, TableRowsKeepTheRegionOfTheirNumber) {
    for (const SpaceGroup_Tables::SpaceGroup_Setting_Record& row : SpaceGroup_Tables::Setting_Table_Rows) {
        for (bool by_hall : {false, true}) {
            SpaceGroup_Record g;
            if (by_hall) {
                SpaceGroup_Tools::Set_SpaceGroup(row.Hall_Symbol, g, std::nullopt, std::nullopt, "HAL");
            } else {
                SpaceGroup_Tools::Set_SpaceGroup(row.HM_Symbol, g);
            }
            ASSERT_FALSE(SpaceGroup_Tools::Err_SpaceGroup) << row.HM_Symbol;
            EXPECT_NE(detail::asu_region(g), detail::Asu_Region::Orbit) << row.HM_Symbol << " " << row.Setting_Code;
            EXPECT_NE(detail::asu_region(g), detail::Asu_Region::None) << row.HM_Symbol;
        }
    }
}

// The group of `symbol` seen from new axes: x_old = P x_new (the columns of P are the new
// axes; P and its inverse Q whole). Every operator becomes Q R P with translation Q t, the
// centring vectors Q c: the record's layout (reduced operators, their inversion images, the
// centring copies) is kept, and so is its number, as a change of axes leaves it.
SpaceGroup_Record on_axes(std::string_view symbol, const Rot3& P, const Rot3& Q) {
    SpaceGroup_Record g = group(symbol);
    auto mul = [](const Rot3& a, const Rot3& b) {
        Rot3 c{};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                for (int k = 0; k < 3; ++k) c[i][j] += a[i][k] * b[k][j];
        return c;
    };
    auto moved = [&](const Vec3& t) {
        Vec3 v{};
        for (int i = 0; i < 3; ++i) {
            for (int k = 0; k < 3; ++k) v[i] += static_cast<float>(Q[i][k]) * t[k];
            v[i] -= std::floor(v[i]);
        }
        return v;
    };
    for (SymOp_Record& op : g.SYMOP) {
        op.ROT_MATRIX = mul(mul(Q, op.ROT_MATRIX), P);
        op.TRANS_VECTOR = moved(op.TRANS_VECTOR);
    }
    for (Vec3& c : g.LATT_TRANS) c = moved(c);
    g.CENTRE_AT = moved(g.CENTRE_AT);
    g.TABLE_SETTING = "File";
    return g;
}

// On axes no table row holds, the generated list is the set of classes of equivalent
// reflections: one triple of every class of non-absent reflections of the shell (classes
// found by brute force over the whole box, by their largest member of +-h R), each with the
// size of its class as multiplicity; the list with repeats searched and the range without are
// the same set.
TEST(HklAsu, OneOfEveryClassOnAxesNoRowHolds) {
    const Rot3 cab{{{0, 1, 0}, {0, 0, 1}, {1, 0, 0}}}, cab_inv{{{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}};
    const Rot3 a_ab_c{{{1, 1, 0}, {0, 1, 0}, {0, 0, 1}}}, a_ab_c_inv{{{1, -1, 0}, {0, 1, 0}, {0, 0, 1}}};
    struct C {
        const char* symbol;
        Rot3 P, Q;
        Cell_Type cell;
    };
    // a, a+b, c of the monoclinic cell 6.92 14.57 9.72, beta 90.64: |a+b| = 16.1349,
    // cos(gamma') = a / |a+b|, cos(alpha') = a cos(beta) / |a+b|.
    const float b2 = std::sqrt(6.9196f * 6.9196f + 14.5749f * 14.5749f);
    const float beta = 90.637f * 3.14159265f / 180.0f;
    const float alpha2 = std::acos(6.9196f * std::cos(beta) / b2) * 180.0f / 3.14159265f;
    const float gamma2 = std::acos(6.9196f / b2) * 180.0f / 3.14159265f;
    const std::vector<C> cases = {
        {"P 42/m n m", cab, cab_inv, cell(2.959f, 4.593f, 4.593f)},
        {"P 4/m", cab, cab_inv, cell(2.959f, 4.593f, 4.593f)},
        {"P 63/m m c", cab, cab_inv, cell(5.2f, 3.25f, 3.25f, 120.0f, 90.0f, 90.0f)},
        {"R -3 m", cab, cab_inv, cell(17.0f, 4.99f, 4.99f, 120.0f, 90.0f, 90.0f)},
        {"P -3 1 m", cab, cab_inv, cell(5.2f, 3.25f, 3.25f, 120.0f, 90.0f, 90.0f)},
        {"P 1 21/n 1", a_ab_c, a_ab_c_inv, cell(6.9196f, b2, 9.7248f, alpha2, 90.637f, gamma2)},
        {"P m m m", a_ab_c, a_ab_c_inv, cell(4.0f, std::sqrt(41.0f), 6.0f, 90.0f, 90.0f, 51.34019f)},
        // c, a, b is a three-fold of the cube: a cubic group needs another change.
        {"I a -3", a_ab_c, a_ab_c_inv, cell(9.0f, std::sqrt(162.0f), 9.0f, 90.0f, 90.0f, 45.0f)},
    };
    for (const C& c : cases) {
        const SpaceGroup_Record g = on_axes(c.symbol, c.P, c.Q);
        ASSERT_EQ(detail::asu_region(g), detail::Asu_Region::Orbit) << c.symbol;
        const float smax = 0.36f;
        auto key = [&](const Hkl3& t) {
            Hkl3 best = t;
            for (int i = 0; i < g.NUM_REDUCED_OPS; ++i) {
                const Hkl3 m = Hkl_Times_Rot(t, g.SYMOP[static_cast<std::size_t>(i)].ROT_MATRIX);
                best = std::max({best, m, Hkl3{-m[0], -m[1], -m[2]}});
            }
            return best;
        };
        std::map<Hkl3, int> classes;  // largest member -> class size
        const int n = 40;
        for (int h = -n; h <= n; ++h)
            for (int k = -n; k <= n; ++k)
                for (int l = -n; l <= n; ++l) {
                    const Hkl3 t{h, k, l};
                    if (t == Hkl3{} || Sin_Theta_Lambda(t, c.cell) > smax || Is_Absent_Hkl(t, g)) continue;
                    ++classes[key(t)];
                }
        Refl_List_Record list;
        Gen_Unique_Hkl_List(c.cell, g, true, 0.0f, smax, "s", 100000, list);
        std::vector<Hkl_Entry_Record> range;
        Gen_Asu_Hkl_Range_List(c.cell, g, true, 0.0f, smax, range);
        EXPECT_EQ(list.Refl_Count, static_cast<int>(classes.size())) << c.symbol;
        EXPECT_EQ(range.size(), classes.size()) << c.symbol;
        std::set<Hkl3> listed, ranged;
        for (const Refl_Record& r : list.Refl) {
            EXPECT_TRUE(listed.insert(key(r.Hkl)).second) << c.symbol << " class listed twice " << text(r.Hkl);
            ASSERT_TRUE(classes.count(key(r.Hkl))) << c.symbol << text(r.Hkl);
            EXPECT_EQ(r.Mult, classes[key(r.Hkl)]) << c.symbol << text(r.Hkl);
        }
        for (const Hkl_Entry_Record& e : range) ranged.insert(key(e.Hkl));
        EXPECT_EQ(listed, ranged) << c.symbol;
    }
}

}  // namespace
