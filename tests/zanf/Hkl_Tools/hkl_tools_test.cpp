// Absences and multiplicities of real index triples.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "zanf/Hkl_Tools.h"
#include "zanf/SpaceGroup_Tools.h"

namespace {

using namespace Hkl_Tools;
using SpaceGroup_Tools::Set_SpaceGroup;

SpaceGroup_Record group(std::string_view symbol) {
    SpaceGroup_Record g;
    Set_SpaceGroup(symbol, g);
    EXPECT_FALSE(SpaceGroup_Tools::Err_SpaceGroup) << symbol << ": " << SpaceGroup_Tools::Err_SpaceGroup_Mess;
    return g;
}

struct Case {
    const char* symbol;
    Vec3 h;
    int expected;  // multiplicity, or 1/0 for absent/present
};

std::string text(const Case& c) {
    return std::string(c.symbol) + " (" + std::to_string(c.h[0]) + " " + std::to_string(c.h[1]) + " " +
           std::to_string(c.h[2]) + ")";
}

// Reference values (integer triples) from cctbx, computed once:
//   from cctbx import sgtbx
//   g = sgtbx.space_group_info(symbol).group(); g.is_sys_absent(h)
// with "P 1 21/c 1", "R -3 m :H" and "F d -3 m :1" for "P 21/c", "R -3 m" and "F d -3 m:1".
TEST(HklAbsence, SystematicAbsencesOfCentringsGlidesAndScrews) {
    const std::vector<Case> cases = {
        {"P 21/c", {0, 1, 0}, 1},     {"P 21/c", {1, 0, 1}, 1},     {"P 21/c", {0, 2, 0}, 0},
        {"P 21/c", {2, 0, 2}, 0},     {"P 21/c", {1, 2, 3}, 0},     {"I 2 2 2", {1, 0, 0}, 1},
        {"I 2 2 2", {1, 1, 0}, 0},    {"F m -3 m", {1, 0, 0}, 1},   {"F m -3 m", {1, 1, 0}, 1},
        {"F m -3 m", {1, 1, 1}, 0},   {"F m -3 m", {2, 2, 0}, 0},   {"P 63/m m c", {0, 0, 1}, 1},
        {"P 63/m m c", {0, 0, 2}, 0}, {"P 63/m m c", {1, 1, 1}, 1}, {"P 63/m m c", {1, 0, 1}, 0},
        {"R -3 m", {1, 0, 0}, 1},     {"R -3 m", {1, 0, 1}, 0},     {"F d -3 m:1", {2, 0, 0}, 1},
        {"F d -3 m:1", {4, 0, 0}, 0}, {"F d -3 m:1", {0, 2, 4}, 1}, {"F d -3 m:1", {0, 4, 4}, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(Is_Absent_Real_Hkl(c.h, group(c.symbol)), c.expected == 1) << text(c);
}

TEST(HklAbsence, RealTriplesAreComparedWithinTheTolerance) {
    const SpaceGroup_Record p21c = group("P 21/c");
    // The screw axis leaves (0, 1.0001, 0) unchanged within 0.0002: its phase 1/2 proves it absent.
    EXPECT_TRUE(Is_Absent_Real_Hkl({0, 1.0001f, 0}, p21c));
    // (0.001, 1, 0) is moved by the screw axis farther than the tolerance: nothing proves it absent.
    EXPECT_FALSE(Is_Absent_Real_Hkl({0.001f, 1, 0}, p21c));
    // A phase within 0.0002 of an integer is no absence: 0k0 with k = 2.0002 gives 1.0001.
    EXPECT_FALSE(Is_Absent_Real_Hkl({0, 2.0002f, 0}, p21c));
    // Half-integer indices meet the centring translations.
    const SpaceGroup_Record fm3m = group("F m -3 m");
    EXPECT_TRUE(Is_Absent_Real_Hkl({0.5f, 0.5f, 0}, fm3m));
    EXPECT_TRUE(Is_Absent_Real_Hkl({0.5f, 0, 0}, fm3m));
    EXPECT_FALSE(Is_Absent_Real_Hkl({1, 1.0001f, 1}, fm3m));
    // (0, 0, 0) is never absent, and a group without operators makes every triple present.
    EXPECT_FALSE(Is_Absent_Real_Hkl({0, 0, 0}, p21c));
    EXPECT_FALSE(Is_Absent_Real_Hkl({0, 1, 0}, SpaceGroup_Record{}));
}

// Reference values (integer triples, Friedel's law) from cctbx, computed once:
//   from cctbx import sgtbx
//   sgtbx.space_group_info(symbol).group().multiplicity(h, False)   # anomalous_flag False
TEST(HklMultiplicity, WithFriedelsLawTheLaueOrbitIsCounted) {
    const std::vector<Case> cases = {
        {"P m -3 m", {1, 2, 3}, 48}, {"P m -3 m", {1, 0, 0}, 6},  {"P m -3 m", {1, 1, 1}, 8},
        {"P m -3 m", {1, 1, 0}, 12}, {"F m -3 m", {2, 2, 0}, 12}, {"F m -3 m", {1, 1, 1}, 8},
        {"F m -3 m", {2, 0, 0}, 6},  {"P 21/c", {1, 2, 3}, 4},    {"P 21/c", {1, 0, 2}, 2},
        {"P 21/c", {0, 2, 0}, 2},    {"P 4", {1, 2, 3}, 8},       {"P 4", {0, 0, 1}, 2},
        {"P 4", {1, 0, 0}, 4},       {"P 6/m m m", {1, 2, 3}, 24}, {"P 6/m m m", {1, 0, 0}, 6},
        {"P 6/m m m", {0, 0, 1}, 2}, {"R -3 m", {1, 0, 1}, 6},    {"R -3 m", {1, 2, 3}, 12},
        {"P 1", {1, 2, 3}, 2},       {"P -1", {1, 2, 3}, 2},      {"P 2 2 2", {1, 2, 3}, 8},
        {"P 2 2 2", {1, 0, 0}, 2},   {"F d -3 m:1", {2, 2, 0}, 12}, {"F d -3 m:1", {1, 1, 1}, 8},
    };
    for (const Case& c : cases) EXPECT_EQ(Multiplicity_Real_Hkl(c.h, group(c.symbol), true), c.expected) << text(c);
}

TEST(HklMultiplicity, WithoutFriedelsLawAnAcentricGroupCountsPairs) {
    // An image and its negative are one entry of the list; only a centric group doubles it.
    const SpaceGroup_Record p4 = group("P 4");
    EXPECT_EQ(Multiplicity_Real_Hkl({1, 2, 3}, p4, false), 4);
    EXPECT_EQ(Multiplicity_Real_Hkl({1, 0, 0}, p4, false), 2);
    EXPECT_EQ(Multiplicity_Real_Hkl({1, 2, 3}, group("P 4/m"), false), 8);
    EXPECT_EQ(Multiplicity_Real_Hkl({1, 2, 3}, group("P 1"), false), 1);
    // The origin-choice-1 setting has its centre away from the origin; its inversion images
    // follow the reduced set as for code 2, so it is doubled too (cctbx: 48).
    const SpaceGroup_Record fd3m = group("F d -3 m:1");
    ASSERT_EQ(fd3m.CENTRE_CODE, 0);
    EXPECT_EQ(Multiplicity_Real_Hkl({1, 2, 3}, fd3m, false), 48);
}

TEST(HklMultiplicity, RealTriplesAndEdgeCases) {
    const SpaceGroup_Record pm3m = group("P m -3 m");
    EXPECT_EQ(Multiplicity_Real_Hkl({0.5f, 0, 0}, pm3m, true), 6);
    EXPECT_EQ(Multiplicity_Real_Hkl({0.5f, 0.25f, 0.125f}, pm3m, true), 48);
    // Images that differ within the tolerance are one.
    EXPECT_EQ(Multiplicity_Real_Hkl({1, 1.0001f, 0}, pm3m, true), 12);
    EXPECT_EQ(Multiplicity_Real_Hkl({0, 0, 0}, pm3m, true), 2);
    EXPECT_EQ(Multiplicity_Real_Hkl({0, 0, 0}, group("P 4"), false), 1);
    // No operators (an acentric record): 1, or 2 with Friedel's law.
    SpaceGroup_Record none;
    none.CENTRE_CODE = 1;
    EXPECT_EQ(Multiplicity_Real_Hkl({1, 2, 3}, none, false), 1);
    EXPECT_EQ(Multiplicity_Real_Hkl({1, 2, 3}, none, true), 2);
}

}  // namespace
