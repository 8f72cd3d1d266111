// Integer reflection tests, equivalents, products, metrics, the reflection-count estimate and
// the phases of equivalents.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <vector>

#include "tests/zanf/Hkl_Tools/hkl_tools_fixture.h"

namespace {

using namespace Hkl_Tools;
using hkl_fixture::cell;
using hkl_fixture::group;
using hkl_fixture::text;

struct Case {
    const char* symbol;
    Hkl3 h;
    int expected;
};

// Reference values from cctbx, computed once:
//   from cctbx import sgtbx
//   g = sgtbx.space_group_info(symbol).group(); g.is_sys_absent(h)
TEST(HklIntegerTests, SystematicAbsence) {
    const std::vector<Case> cases = {
        {"P 1 21/c 1", {0, 1, 0}, 1}, {"P 1 21/c 1", {1, 0, 1}, 1}, {"P 1 21/c 1", {0, 2, 0}, 0},
        {"P 1 21/c 1", {2, 0, 2}, 0}, {"P 1 21/c 1", {0, 0, 0}, 0}, {"I 2 2 2", {1, 0, 0}, 1},
        {"I 2 2 2", {1, 1, 0}, 0},    {"F m -3 m", {1, 1, 0}, 1},   {"F m -3 m", {2, 2, 0}, 0},
        {"F d -3 m:1", {4, 0, 0}, 0}, {"F d -3 m:1", {0, 2, 4}, 1}, {"F d -3 m", {0, 2, 4}, 1},
        {"F d -3 m", {0, 4, 4}, 0}, {"P 63/m m c", {1, 1, 1}, 1}, {"P 63/m m c", {0, 0, 2}, 0},
        {"P n n n:1", {0, 1, 2}, 1},  {"P n n n:1", {0, 1, 1}, 0},  {"R -3 m:R", {1, 1, 1}, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(Is_Absent_Hkl(c.h, group(c.symbol)), c.expected == 1) << c.symbol << text(c.h);
    // A group without operators makes every triple present.
    EXPECT_FALSE(Is_Absent_Hkl({0, 1, 0}, SpaceGroup_Record{}));
    // The edge value of the real test: the screw axis leaves (0, 1.0001, 0) unchanged.
    EXPECT_TRUE(Is_Absent_Real_Hkl({0, 1.0001f, 0}, group("P 1 21/c 1")));
}

TEST(HklIntegerTests, AbsenceAgreesWithTheFullOperatorScan) {
    // The test by distinct rotations gives the answer of a scan over every operator.
    for (const char* symbol : {"F m -3 m", "F d -3 m:1", "I a -3 d", "P 1 21/c 1", "R -3 c", "P 61 2 2", "P n n n:1"}) {
        const SpaceGroup_Record g = group(symbol);
        for (int h = -4; h <= 4; ++h)
            for (int k = -4; k <= 4; ++k)
                for (int l = -4; l <= 4; ++l) {
                    const Vec3 r{static_cast<float>(h), static_cast<float>(k), static_cast<float>(l)};
                    ASSERT_EQ(Is_Absent_Hkl({h, k, l}, g), Is_Absent_Real_Hkl(r, g)) << symbol << text({h, k, l});
                }
    }
}

TEST(HklIntegerTests, LatticeAbsenceUsesTheSecondVectorOnly) {
    const std::vector<Vec3> rhombohedral = {{0, 0, 0}, {2.f / 3, 1.f / 3, 1.f / 3}, {1.f / 3, 2.f / 3, 2.f / 3}};
    EXPECT_TRUE(Is_Lattice_Absent_Hkl({1, 0, 0}, rhombohedral, 3));
    EXPECT_FALSE(Is_Lattice_Absent_Hkl({1, 0, 1}, rhombohedral, 3));
    EXPECT_FALSE(Is_Lattice_Absent_Hkl({1, 0, 0}, rhombohedral, 1));
    const SpaceGroup_Record f = group("F m -3 m");
    // Only the first face vector (1/2, 1/2, 0) is tested: (1, 0, 0) fails it, while (1, 1, 0),
    // absent in F, passes it.
    EXPECT_TRUE(Is_Lattice_Absent_Hkl({1, 0, 0}, f.LATT_TRANS, f.NUM_CENTRING));
    EXPECT_FALSE(Is_Lattice_Absent_Hkl({1, 1, 0}, f.LATT_TRANS, f.NUM_CENTRING));
    EXPECT_TRUE(Is_Absent_Hkl({1, 1, 0}, f));
    // A count beyond the vectors given reads none of them.
    EXPECT_FALSE(Is_Lattice_Absent_Hkl({1, 0, 0}, std::span<const Vec3>(rhombohedral).first(1), 3));
}

// Reference multiplicities from cctbx, computed once:
//   sgtbx.space_group_info(symbol).group().multiplicity(h, anomalous_flag)
// The half-Laue values of acentric groups without Friedel's law are intended.
TEST(HklIntegerTests, Multiplicity) {
    struct M {
        const char* symbol;
        Hkl3 h;
        bool friedel;
        int expected;
    };
    const std::vector<M> cases = {
        {"P m -3 m", {1, 2, 3}, false, 48}, {"P m -3 m", {1, 0, 0}, false, 6}, {"P m -3 m", {1, 1, 1}, false, 8},
        {"P 4", {1, 2, 3}, false, 4},       {"P 4", {1, 0, 0}, false, 2},      {"P 4", {1, 2, 3}, true, 8},
        {"P 1", {0, 0, 0}, false, 1},       {"P 1", {0, 0, 0}, true, 2},
        // Centre code 0 counts like code 2 (cctbx: 8 with and without the anomalous flag).
        {"P n n n:1", {1, 2, 3}, false, 8}, {"P n n n", {1, 2, 3}, false, 8},
        {"F d -3 m:1", {1, 2, 3}, false, 48},
    };
    for (const M& c : cases) {
        const SpaceGroup_Record g = group(c.symbol);
        EXPECT_EQ(Multiplicity_Hkl(c.h, g, c.friedel), c.expected) << c.symbol << text(c.h);
        const Vec3 r{static_cast<float>(c.h[0]), static_cast<float>(c.h[1]), static_cast<float>(c.h[2])};
        EXPECT_EQ(Multiplicity_Real_Hkl(r, g, c.friedel), c.expected) << c.symbol << text(c.h);
    }
    SpaceGroup_Record none;
    none.CENTRE_CODE = 1;
    EXPECT_EQ(Multiplicity_Hkl({1, 2, 3}, none, false), 1);
    EXPECT_EQ(Multiplicity_Hkl({1, 2, 3}, none, true), 2);
}

TEST(HklIntegerTests, Equivalence) {
    const SpaceGroup_Record p1 = group("P 1");
    EXPECT_TRUE(Are_Equivalent_Hkl({1, 2, 3}, {1, 2, 3}, p1));
    EXPECT_FALSE(Are_Equivalent_Hkl({1, 2, 3}, {-1, -2, -3}, p1));
    EXPECT_FALSE(Are_Equivalent_Hkl({1, 2, 3}, {-1, -2, -3}, p1, false));
    EXPECT_TRUE(Are_Equivalent_Hkl({1, 2, 3}, {-1, -2, -3}, p1, true));
    // Both origin choices of a centric group find the Friedel mate without Friedel's law.
    for (const char* symbol : {"P n n n:1", "P n n n"}) {
        const SpaceGroup_Record g = group(symbol);
        EXPECT_TRUE(Are_Equivalent_Hkl({1, 2, 3}, {-1, -2, -3}, g, false)) << symbol;
        EXPECT_TRUE(Are_Equivalent_Real_Hkl({1, 2, 3}, {-1, -2, -3.0001f}, g, false)) << symbol;
    }
    const SpaceGroup_Record p4 = group("P 4");
    EXPECT_TRUE(Are_Equivalent_Hkl({1, 2, 3}, {-2, 1, 3}, p4));
    EXPECT_FALSE(Are_Equivalent_Hkl({1, 2, 3}, {2, 1, 3}, p4, true));
    EXPECT_FALSE(Are_Equivalent_Hkl({1, 2, 3}, {1, 2, 3}, SpaceGroup_Record{}));
}

TEST(HklIntegerTests, EquivalentLists) {
    std::array<Hkl3, 16> list;
    list.fill({9, 9, 9});
    const int n = Equivalent_Hkl_List({1, 0, 0}, group("P 4/m"), false, list);
    ASSERT_EQ(n, 4);
    std::vector<Hkl3> got(list.begin(), list.begin() + 4);
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, (std::vector<Hkl3>{{-1, 0, 0}, {0, -1, 0}, {0, 1, 0}, {1, 0, 0}}));
    // The first 2 n entries are cleared, the rest untouched.
    EXPECT_EQ(list[7], (Hkl3{0, 0, 0}));
    EXPECT_EQ(list[8], (Hkl3{9, 9, 9}));
    // Without Friedel's law in an acentric group both members of a pair may be listed.
    EXPECT_EQ(Equivalent_Hkl_List({1, 2, 3}, group("P 4"), false, list), 4);
    EXPECT_EQ(Equivalent_Hkl_List({1, 2, 3}, group("P 4"), true, list), 8);
    EXPECT_EQ(Equivalent_Hkl_List({1, 2, 3}, group("P n n n:1"), false, list), 8);
    // A short list is never overrun.
    std::array<Hkl3, 3> short_list{};
    EXPECT_EQ(Equivalent_Hkl_List({1, 2, 3}, group("P m -3 m"), true, short_list), 3);
    std::array<Vec3, 96> reals{};
    EXPECT_EQ(Equivalent_Real_Hkl_List({1, 2, 3}, group("P m -3 m"), false, reals), 48);
}

TEST(HklIntegerTests, MetricsAndProducts) {
    const Cell_Type cubic = cell(4, 4, 4);
    EXPECT_FLOAT_EQ(Sin_Theta_Lambda({1, 0, 0}, cubic), 0.125f);
    EXPECT_FLOAT_EQ(Sin_Theta_Lambda_Real({0.5f, 0, 0}, cubic), 0.0625f);
    const Cell_Type hex = cell(3, 3, 5, 90, 90, 120);
    // d(100) of a hexagonal cell = a sqrt(3) / 2.
    EXPECT_NEAR(Sin_Theta_Lambda({1, 0, 0}, hex), 1.0 / (3 * std::sqrt(3.0)), 1e-6);
    const Vec3 u = Hkl_Cartesian_Unit({1, 1, 0}, cubic);
    EXPECT_NEAR(u[0], std::sqrt(0.5), 1e-6);
    EXPECT_NEAR(u[1], std::sqrt(0.5), 1e-6);
    EXPECT_EQ(Hkl_Cartesian_Unit({0, 0, 0}, cubic), (Vec3{0, 0, 0}));
    const Rot3 R{{{0, -1, 0}, {1, -1, 0}, {0, 0, 1}}};
    EXPECT_EQ(Hkl_Times_Rot({1, 2, 3}, R), (Hkl3{2, -3, 3}));
}

TEST(HklIntegerTests, MaxReflectionCount) {
    EXPECT_EQ(Max_Refl_Count(0.5f, 100.0f), 439);
    EXPECT_EQ(Max_Refl_Count(0.5f, 100.0f, std::nullopt, 4), 219);
    EXPECT_EQ(Max_Refl_Count(0.5f, 100.0f, std::nullopt, 0), 878);
    EXPECT_EQ(Max_Refl_Count(0.5f, 100.0f, 0.25f), 387);
    // 5.5e9 reflections do not fit: the count saturates.
    EXPECT_EQ(Max_Refl_Count(2.5f, 1.0e7f), INT_MAX);
    EXPECT_EQ(Max_Refl_Count(2.5f, 1.0e7f, std::nullopt, 1), INT_MAX);
}

TEST(HklIntegerTests, MagneticGroupTests) {
    // P 1 21/c 1 as a magnetic record with its spatial operators.
    const SpaceGroup_Record p21c = group("P 1 21/c 1");
    Mag_Group_Record m;
    m.Reduced_Count = p21c.NUM_REDUCED_OPS;
    m.Multiplicity = p21c.GENERAL_MULTIPLICITY;
    m.SYMOP = p21c.SYMOP;
    EXPECT_TRUE(Is_Nuclear_Absent_Hkl({0, 1, 0}, m));
    EXPECT_FALSE(Is_Nuclear_Absent_Hkl({0, 2, 0}, m));
    EXPECT_TRUE(Are_Equivalent_Hkl_Mag({1, 2, 3}, {-1, 2, -3}, m));
    EXPECT_TRUE(Are_Equivalent_Hkl_Mag({1, 2, 3}, {1, -2, 3}, m));
    EXPECT_EQ(Multiplicity_Hkl_Mag({1, 2, 3}, m), 4);
    EXPECT_EQ(Multiplicity_Hkl_Mag({1, 2, 3}, Mag_Group_Record{}), 2);
}

TEST(HklPhases, PhaseOfAnEquivalent) {
    SymOp_Record identity;
    identity.ROT_MATRIX = Rot3{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
    Hkl3 k{};
    float phase = 0;
    Equivalent_Hkl_Phase({1, 2, 3}, 370.0f, identity, k, phase);
    EXPECT_EQ(k, (Hkl3{1, 2, 3}));
    EXPECT_FLOAT_EQ(phase, 10.0f);
    Equivalent_Hkl_Phase({1, 2, 3}, -20.0f, identity, k, phase);
    EXPECT_FLOAT_EQ(phase, 340.0f);
    SymOp_Record half = identity;
    half.TRANS_VECTOR = {0.5f, 0, 0};
    Equivalent_Hkl_Phase({1, 0, 0}, 0.0f, half, k, phase);
    EXPECT_FLOAT_EQ(phase, 180.0f);
    Equivalent_Hkl_Phase({21, 0, 0}, 0.0f, half, k, phase);  // p = 10.5: the dividend is negative
    EXPECT_FLOAT_EQ(phase, -180.0f);
    Vec3 kr{};
    Equivalent_Real_Hkl_Phase({1, 0, 0}, 0.0f, half, kr, phase);
    EXPECT_FLOAT_EQ(phase, 180.0f);
}

}  // namespace
