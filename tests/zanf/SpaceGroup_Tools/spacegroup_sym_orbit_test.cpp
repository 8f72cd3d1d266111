// Orbits, site symmetry and subgroups of built groups: multiplicities and site orders
// against an independent library, the order of the stabiliser, points outside the cell,
// records whose lattice is not the module's current one, the room of the caller's arrays.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "base/Text.h"
#include "zanf/Numeric_Tools.h"
#include "zanf/SpaceGroup_Tables.h"
#include "zanf/SpaceGroup_Tools.h"

namespace {

using namespace SpaceGroup_Tools;

SpaceGroup_Record group(const std::string& symbol) {
    SpaceGroup_Record g;
    Set_SpaceGroup(symbol, g);
    EXPECT_FALSE(Err_SpaceGroup) << symbol << ": " << Err_SpaceGroup_Mess;
    EXPECT_GT(g.GENERAL_MULTIPLICITY, 0) << symbol;
    return g;
}

struct Orbit {
    int count = 0;
    std::vector<Vec3> positions = std::vector<Vec3>(192);
    std::vector<int> operators = std::vector<int>(192);
};

Orbit orbit_of(const Vec3& x, const SpaceGroup_Record& g, const Orbit_Switches& sw = {}) {
    Orbit o;
    Point_Orbit(x, g, o.count, o.positions, o.operators, sw);
    return o;
}

struct Stabilizer {
    int order = 0;
    std::vector<int> operators = std::vector<int>(192, -1);
    std::vector<Vec3> shifts = std::vector<Vec3>(192, Vec3{9, 9, 9});
};

Stabilizer stabilizer_of(const Vec3& x, const SpaceGroup_Record& g) {
    Stabilizer s;
    Site_Stabilizer(x, g, s.order, s.operators, s.shifts);
    return s;
}

// Multiplicity (positions in the cell) and order of the site-symmetry group within the
// whole operator list, from python3-cctbx (/usr/bin/python3):
//   info = sgtbx.space_group_info(symbol); uc = info.any_compatible_unit_cell(volume=1000)
//   ss = sgtbx.site_symmetry(uc, info.group(), x, min_distance_sym_equiv=0.01)
//   print(ss.multiplicity(), info.group().order_z() // ss.multiplicity())
// with the symbols "P 1 2/m 1", "C 1 2/m 1", "R -3 m :H", "F d -3 m :2" for the settings
// built here as "P 2/m", "C 2/m", "R -3 m", "227:2".
struct Site_Case {
    const char* symbol;
    Vec3 x;
    int multiplicity;
    int site_order;
};

const Site_Case Site_Cases[] = {
    {"P -1", {0.5f, 0.5f, 0.5f}, 1, 2},
    {"P -1", {1.5f, 0.0f, 0.0f}, 1, 2},
    {"P -1", {0.1f, 0.2f, 0.3f}, 2, 1},
    {"P 2/m", {0.0f, 0.0f, 0.0f}, 1, 4},
    {"P 2/m", {0.1f, 0.2f, 0.3f}, 4, 1},
    {"P 2/m", {0.3f, 0.5f, -0.7f}, 2, 2},
    {"C 2/m", {0.0f, 0.0f, 0.0f}, 2, 4},
    {"C 2/m", {0.1f, 0.2f, 0.3f}, 8, 1},
    {"C 2/m", {0.25f, 0.25f, 0.5f}, 4, 2},
    {"C 2/m", {0.0f, 0.3f, 0.0f}, 4, 2},
    {"C 2/m", {1.25f, -0.75f, 2.5f}, 4, 2},
    {"P 4/m m m", {0.5f, 0.5f, 0.2f}, 2, 8},
    {"P 4/m m m", {0.2f, 0.2f, 0.0f}, 4, 4},
    {"P 63/m m c", {0.3333333333333333f, 0.6666666666666666f, 0.25f}, 2, 12},
    {"P 63/m m c", {0.5f, 0.0f, 0.0f}, 6, 4},
    {"R -3 m", {0.0f, 0.0f, 0.5f}, 3, 12},
    {"R -3 m", {0.5f, 0.0f, 0.0f}, 9, 4},
    {"227:2", {0.125f, 0.125f, 0.125f}, 8, 24},
    {"227:2", {0.0f, 0.0f, 0.0f}, 16, 12},
    {"227:2", {0.3f, 0.3f, 0.3f}, 32, 6},
    {"227:2", {-1.875f, 2.125f, 0.125f}, 8, 24},
    {"I a -3 d", {0.125f, 0.0f, 0.25f}, 24, 4},
    {"P 21 21 21", {0.0f, 0.0f, 0.0f}, 4, 1},
};

TEST(PointOrbit, MultiplicityAndSiteOrderAgreeWithIndependentLibrary) {
    const float tolerance = Numeric_Tools::Get_Tolerance();
    for (const Site_Case& c : Site_Cases) {
        SCOPED_TRACE(std::string(c.symbol) + " at " + std::to_string(c.x[0]) + "," + std::to_string(c.x[1]) + "," +
                     std::to_string(c.x[2]));
        const SpaceGroup_Record g = group(c.symbol);
        EXPECT_EQ(orbit_of(c.x, g).count, c.multiplicity);
        EXPECT_EQ(orbit_of(c.x, g, {.use_centring = true}).count * g.NUM_CENTRING, c.multiplicity);
        const Stabilizer s = stabilizer_of(c.x, g);
        ASSERT_EQ(s.order, c.site_order);
        EXPECT_EQ(s.operators[0], 1);
        for (int i = 0; i < s.order; ++i) {
            const Vec3 y = Apply_SymOp(g.SYMOP[static_cast<std::size_t>(s.operators[i] - 1)], c.x);
            for (int k = 0; k < 3; ++k) EXPECT_NEAR(y[k] + s.shifts[i][k], c.x[k], 2e-4f) << "entry " << i;
        }
        EXPECT_EQ(s.operators[s.order], 0);
        EXPECT_EQ(s.shifts[s.order], (Vec3{0, 0, 0}));
    }
    EXPECT_EQ(Numeric_Tools::Get_Tolerance(), tolerance);
}

// Orbit size times site order is the number of operators, at special and general points of
// every tabulated setting, and a point moved by a lattice vector keeps its site order.
TEST(PointOrbit, OrbitTimesStabilizerInEverySetting) {
    SpaceGroup_Tables::Fill_Setting_Table();
    const Vec3 points[] = {{0.125f, 0.25f, 0.375f}, {0, 0, 0}, {0.5f, 0.5f, 0.5f}, {0.1f, 0.2f, 0.3f}, {0, 0, 0.25f}};
    for (int row = 1; row <= SpaceGroup_Tables::Num_Settings; ++row) {
        const std::string hall(SpaceGroup_Tables::Setting_Row(row).Hall_Symbol);
        SCOPED_TRACE(hall);
        SpaceGroup_Record g;
        Set_SpaceGroup(hall, g, std::nullopt, std::nullopt, "HAL");
        ASSERT_GT(g.GENERAL_MULTIPLICITY, 0);
        for (const Vec3& x : points) {
            const int count = orbit_of(x, g).count;
            const int order = stabilizer_of(x, g).order;
            EXPECT_EQ(count * order, g.GENERAL_MULTIPLICITY) << x[0] << "," << x[1] << "," << x[2];
            EXPECT_EQ(stabilizer_of({x[0] + 2, x[1] - 3, x[2] + 1}, g).order, order);
        }
    }
}

TEST(PointOrbit, PositionsOperatorsAndSwitches) {
    const SpaceGroup_Record g = group("C 2/m");
    Orbit o = orbit_of({0.1f, 0.2f, 0.3f}, g);
    ASSERT_EQ(o.count, 8);
    EXPECT_EQ(std::vector<int>(o.operators.begin(), o.operators.begin() + 8),
              (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    o = orbit_of({0.1f, 0.2f, 0.3f}, g, {.use_centring = true});
    ASSERT_EQ(o.count, 4);
    EXPECT_EQ(std::vector<int>(o.operators.begin(), o.operators.begin() + 4), (std::vector<int>{1, 2, 3, 4}));

    // Position 1 stays as given; the images are reduced into the cell, or not.
    const SpaceGroup_Record p = group("P -1");
    o = orbit_of({1.25f, 0, 0}, p);
    ASSERT_EQ(o.count, 2);
    EXPECT_EQ(o.positions[0], (Vec3{1.25f, 0, 0}));
    EXPECT_NEAR(o.positions[1][0], 0.75f, 1e-6f);
    o = orbit_of({1.25f, 0.5f, 0.75f}, p, {.keep_unreduced = true});
    ASSERT_EQ(o.count, 2);
    EXPECT_NEAR(o.positions[1][0], -1.25f, 1e-6f);
    o = orbit_of({0.25f, 0.5f, 0.75f}, p, {.centre_coordinates = true});
    ASSERT_EQ(o.count, 2);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(o.positions[0][k], (Vec3{0.25f, -0.5f, -0.25f})[k], 1e-6f);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(o.positions[1][k], (Vec3{-0.25f, -0.5f, 0.25f})[k], 1e-6f);
    EXPECT_EQ(orbit_of({0, 0, 0}, p).count, 1);
}

// A group whose centring vectors are its own (letter Z) keeps them after other groups have
// been built: the test uses the record's vectors, not the module's current lattice.
TEST(PointOrbit, UnconventionalCentringOfTheRecordItself) {
    SpaceGroup_Record z = group("C 2/m");
    z.LATTICE_LETTER = "Z";
    group("P 1");  // another construction replaces the module's lattice
    ASSERT_EQ(Centring_Count, 1);
    EXPECT_EQ(orbit_of({0.1f, 0.2f, 0.3f}, z, {.use_centring = true}).count, 4);
    EXPECT_EQ(orbit_of({0.1f, 0.2f, 0.3f}, z).count, 8);
    std::vector<int> labels(8);
    std::vector<Vec3> positions(8);
    int count = 0;
    Orbit_Suborbits({0.1f, 0.2f, 0.3f}, z, std::vector<int>{1, 2, 0}, count, positions, labels);
    EXPECT_EQ(count, 4);
}

TEST(SiteStabilizer, OrderedByShiftThenOperator) {
    const SpaceGroup_Record p = group("P -1");
    Stabilizer s = stabilizer_of({0, 0, 0}, p);
    ASSERT_EQ(s.order, 2);
    EXPECT_EQ(s.operators[1], 2);
    EXPECT_EQ(s.shifts[1], (Vec3{0, 0, 0}));
    s = stabilizer_of({0.5f, 0.5f, 0.5f}, p);
    ASSERT_EQ(s.order, 2);
    EXPECT_EQ(s.shifts[1], (Vec3{1, 1, 1}));
    // Outside the cell the shift is whatever whole vector the image needs.
    s = stabilizer_of({1.5f, 0, -0.5f}, p);
    ASSERT_EQ(s.order, 2);
    EXPECT_EQ(s.shifts[1], (Vec3{3, 0, -1}));

    // P 2/m at 1/2,1/2,1/2: the mirror (shift 0,1,0), the twofold (1,0,1), the inversion (1,1,1).
    s = stabilizer_of({0.5f, 0.5f, 0.5f}, group("P 2/m"));
    ASSERT_EQ(s.order, 4);
    EXPECT_EQ(std::vector<int>(s.operators.begin(), s.operators.begin() + 4), (std::vector<int>{1, 4, 2, 3}));
    EXPECT_EQ(s.shifts[1], (Vec3{0, 1, 0}));
    EXPECT_EQ(s.shifts[2], (Vec3{1, 0, 1}));
    EXPECT_EQ(s.shifts[3], (Vec3{1, 1, 1}));
}

TEST(OrbitRoom, ArraysAreNeverOverrun) {
    const SpaceGroup_Record g = group("C 2/m");
    Clear_Sym_Error();
    std::vector<Vec3> positions(3);
    std::vector<int> operators(2);
    int count = 0;
    Point_Orbit({0.1f, 0.2f, 0.3f}, g, count, positions, operators);
    EXPECT_EQ(count, 3);
    EXPECT_TRUE(Err_SpaceGroup);
    EXPECT_EQ(base::trim(Err_SpaceGroup_Mess), base::trim(Orbit_Room_Message));

    Clear_Sym_Error();
    std::vector<int> ops(2);
    std::vector<Vec3> shifts(2);
    int order = 0;
    Site_Stabilizer({0, 0, 0}, g, order, ops, shifts);  // site order 4
    EXPECT_EQ(order, 2);
    EXPECT_TRUE(Err_SpaceGroup);

    Clear_Sym_Error();
    Point_Orbit({0.1f, 0.2f, 0.3f}, g, count, std::span<Vec3>(positions.data(), 0));
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(Err_SpaceGroup);
}

TEST(OrbitSuborbits, LabelsByTheOrbitsOfASubgroup) {
    const SpaceGroup_Record g = group("C 2/m");
    std::vector<Vec3> positions(16);
    std::vector<int> labels(16, 7);
    int count = 0;
    const std::vector<int> c2 = {1, 2, 0, 3};  // x,y,z and -x,y,-z; the list ends at 0
    Orbit_Suborbits({0.1f, 0.2f, 0.3f}, g, c2, count, positions, labels);
    ASSERT_EQ(count, 4);
    EXPECT_EQ(std::vector<int>(labels.begin(), labels.begin() + 5), (std::vector<int>{1, 1, 2, 2, 0}));
    Orbit_Suborbits({0.1f, 0.2f, 0.3f}, g, c2, count, positions, labels, true);
    ASSERT_EQ(count, 8);
    EXPECT_EQ(std::vector<int>(labels.begin(), labels.begin() + 8), (std::vector<int>{1, 1, 2, 2, 3, 3, 4, 4}));
}

// A magnetic group as the magnetic routines read it.
struct Moment_Op {
    Rot3 Rotation{};
};
struct Mag_Group {
    int Multiplicity = 0;
    std::vector<SymOp_Record> SYMOP;
    std::vector<Moment_Op> Moment_Ops;
};

TEST(MagneticOrbits, MomentsTravelWithPositionsAndLooserStabilizer) {
    const Rot3 identity{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
    const Rot3 two_y{{{-1, 0, 0}, {0, 1, 0}, {0, 0, -1}}};
    Mag_Group m;
    m.Multiplicity = 2;
    m.SYMOP = {{identity, {0, 0, 0}}, {two_y, {0, 0.5f, 0}}};
    m.Moment_Ops = {{identity}, {two_y}};
    std::vector<Vec3> positions(4), moments(4);
    std::vector<int> ops(4);
    int count = 0;
    Point_Orbit_Moment({0.1f, 0.2f, 0.3f}, {1, 2, 3}, m, count, positions, moments, ops);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(moments[0], (Vec3{1, 2, 3}));
    EXPECT_EQ(moments[1], (Vec3{-1, 2, -3}));
    EXPECT_EQ(ops[1], 2);
    Point_Orbit_Mag({0, 0.2f, 0}, m, count, positions);
    EXPECT_EQ(count, 2);  // on the screw axis, but moved along it

    // Inversion, 6e-4 off its centre in total: a site of the magnetic group only.
    SpaceGroup_Record p = group("P -1");
    Mag_Group mp;
    mp.Multiplicity = 2;
    mp.SYMOP = p.SYMOP;
    const Vec3 x = {0.0003f, 0, 0};
    int order = 0;
    std::vector<Vec3> shifts(4);
    Site_Stabilizer_Mag(x, mp, order, ops, shifts);
    EXPECT_EQ(order, 2);
    Site_Stabilizer(x, p, order, ops, shifts);
    EXPECT_EQ(order, 1);
}

// ---- Subgroups -----------------------------------------------------------------------------

TEST(FindSubgroups, CTwoOverMInOrderOfDiscovery) {
    const SpaceGroup_Record g = group("C 2/m");
    std::vector<SpaceGroup_Record> subs(48);
    std::vector<std::vector<bool>> membership;
    int count = 0;
    Find_Subgroups(g, subs, count, &membership);
    ASSERT_EQ(count, 5);
    const int numbers[] = {1, 2, 5, 12, 8};
    const char* halls[] = {"C 1", "-C 1", "C 2y", "-C 2y", "C -2y"};
    for (int s = 0; s < 5; ++s) {
        EXPECT_EQ(subs[s].SG_NUMBER, numbers[s]) << s;
        EXPECT_EQ(base::trim(subs[s].HALL_SYMBOL), halls[s]) << s;
    }
    EXPECT_EQ(subs[5], SpaceGroup_Record{});
    // Operator i of C 2/m in subgroup s: the identity and the centring everywhere, the
    // inversion in C -1 and C 2/m, the mirror in C 2/m and C m.
    ASSERT_EQ(membership.size(), 8u);
    auto row = [&](int i) { return std::vector<bool>(membership[i].begin(), membership[i].begin() + 6); };
    EXPECT_EQ(row(0), (std::vector<bool>{true, true, true, true, true, false}));
    EXPECT_EQ(row(2), (std::vector<bool>{false, true, false, true, false, false}));
    EXPECT_EQ(row(3), (std::vector<bool>{false, false, false, true, true, false}));
    EXPECT_EQ(row(4), (std::vector<bool>{true, true, true, true, true, false}));
}

// One subgroup for every subgroup of the point group, conjugates apart. The counts of the
// 230 groups (standard settings, by number) are those of the rotation groups generated by at
// most two rotations of the group, each also with -1 when the group has it, from
// python3-cctbx (/usr/bin/python3):
//   rots = {op.r().as_xyz() for op in sgtbx.space_group_info(n).group()}
//   close(gens): s = sgtbx.space_group(); s.expand_smx(sgtbx.rt_mx(x)) for x in gens;
//                frozenset(o.r().as_xyz() for o in s)
//   subs = {close([])} | {close([a])} | {close([a, b]) for pairs}; with -1: subs |= {close(h + [-1])}
constexpr int Subgroup_Counts[230] = {
    1, 2, 2, 2, 2, 2, 2, 2, 2, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5,
    5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5,
    5, 5, 5, 5, 5, 5, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16,
    16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 3, 3, 3, 3, 3, 3,
    3, 3, 8, 8, 8, 8, 8, 8, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10,
    10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10,
    10, 10, 35, 35, 35, 35, 35, 35, 35, 35, 35, 35, 35, 35, 35, 35, 35, 35, 35, 35,
    35, 35, 2, 2, 2, 2, 4, 4, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6,
    6, 16, 16, 16, 16, 16, 16, 4, 4, 4, 4, 4, 4, 4, 10, 10, 16, 16, 16, 16,
    16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 54, 54, 54, 54, 10, 10, 10, 10, 10, 26,
    26, 26, 26, 26, 26, 26, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30,
    98, 98, 98, 98, 98, 98, 98, 98, 98, 98,
};

TEST(FindSubgroups, EverySubgroupOfThePointGroup) {
    std::vector<SpaceGroup_Record> subs(192);
    for (int n = 1; n <= 230; ++n) {
        SCOPED_TRACE(n);
        const SpaceGroup_Record g = group(std::to_string(n));
        int count = 0;
        Find_Subgroups(g, subs, count);
        EXPECT_EQ(count, Subgroup_Counts[n - 1]);
        for (int s = 0; s < count; ++s) {
            ASSERT_GT(subs[s].GENERAL_MULTIPLICITY, 0);
            EXPECT_EQ(g.GENERAL_MULTIPLICITY % subs[s].GENERAL_MULTIPLICITY, 0);
            EXPECT_EQ(subs[s].NUM_CENTRING, g.NUM_CENTRING);
        }
    }
}

TEST(FindSubgroups, SmallGroupsAndCapacity) {
    std::vector<SpaceGroup_Record> subs(4);
    int count = 0;
    Find_Subgroups(group("P 1"), subs, count);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(subs[0].SG_NUMBER, 1);
    Find_Subgroups(group("P -1"), subs, count);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(subs[1].SG_NUMBER, 2);

    std::vector<SpaceGroup_Record> none;
    Find_Subgroups(group("P -1"), none, count);
    EXPECT_EQ(count, 0);

    std::vector<SpaceGroup_Record> three(3);
    std::vector<std::vector<bool>> membership = {{true}};
    Find_Subgroups(group("C 2/m"), three, count, &membership);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(three[2].SG_NUMBER, 5);
    EXPECT_EQ(membership, (std::vector<std::vector<bool>>{{true}}));  // not filled
}

}  // namespace

// A site on a three-fold axis given to four decimals, as files give it: its images differ by
// 1e-4, one position for the multiplicity and the site orbit, six for the plain orbit at the
// start tolerance. The caller's tolerance is kept; in F m -3 m the site orbit is the centred
// one the multiplicity counts.
TEST(SiteOrbit, FileRoundedCoordinatesMakeOnePositionEach) {
    const SpaceGroup_Record p63 = group("P 63");
    const Vec3 x{0.3333f, 0.6667f, 0.1667f};
    Numeric_Tools::Reset_Tolerance();
    std::vector<Vec3> positions(192);
    int count = 0;
    Site_Orbit(x, p63, count, positions);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(count, Position_Multiplicity(x, p63));
    EXPECT_EQ(Numeric_Tools::Get_Tolerance(), Numeric_Tools::Default_Numeric_Tolerance);
    EXPECT_EQ(orbit_of(x, p63).count, 6);

    const SpaceGroup_Record fm3m = group("F m -3 m");
    Site_Orbit(Vec3{0.25f, 0.25f, 0.25f}, fm3m, count, positions);
    EXPECT_EQ(count, 8);
    EXPECT_EQ(count, Position_Multiplicity(Vec3{0.25f, 0.25f, 0.25f}, fm3m));
}
