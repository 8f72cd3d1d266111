// Orbit numbers of point lists, the coordination searches under every operator of a group
// (whole and partial), and the points of a periodic set in a transformed cell.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "base/Text.h"
#include "zanf/CellMetrics_Tools.h"
#include "zanf/Geometry_Tools.h"
#include "zanf/Numeric_Tools.h"

namespace {

using namespace Geometry_Tools;
using Atom_Tools::Atom_Record;

Cell_Type make_cell(Vec3 abc, Vec3 angles) {
    Cell_Type cell;
    CellMetrics_Tools::SET_CRYSTAL_CELL(abc, angles, cell, "AC");
    return cell;
}

SpaceGroup_Record group(const char* symbol) {
    SpaceGroup_Record g;
    SpaceGroup_Tools::Set_SpaceGroup(symbol, g);
    EXPECT_GT(g.GENERAL_MULTIPLICITY, 0) << symbol;
    return g;
}

// A group of the given operators (rotation by rows, translation) and lattice letter.
SpaceGroup_Record ops_group(std::vector<SpaceGroup_Tools::SymOp_Record> ops, const char* letter) {
    SpaceGroup_Record g;
    g.SYMOP = ops;
    g.GENERAL_MULTIPLICITY = static_cast<int>(ops.size());
    g.LATTICE_LETTER = letter;
    return g;
}
const SpaceGroup_Tools::SymOp_Record IDENTITY{{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}, {0, 0, 0}};
const SpaceGroup_Tools::SymOp_Record INVERSION{{{{-1, 0, 0}, {0, -1, 0}, {0, 0, -1}}}, {0, 0, 0}};

Atom_Set atoms_of(std::vector<std::pair<std::string, Vec3>> list) {
    Atom_Set set;
    for (auto& [label, x] : list) {
        Atom_Record a;
        a.LABEL = label;
        a.X = x;
        set.ATOM.push_back(a);
    }
    set.N_ATOMS = static_cast<int>(set.ATOM.size());
    return set;
}

Point_Set points_of(std::vector<Vec3> xs, std::vector<std::string> names = {}) {
    Point_Set p;
    int status = 0;
    Make_Point_Set(static_cast<int>(xs.size()) + 2, p, status);  // two spare entries
    for (std::size_t i = 0; i < xs.size(); ++i) {
        p.POINT_X[i] = xs[i];
        if (i < names.size()) p.POINT_NAME[i] = base::pad(names[i], 20);
    }
    p.POINT_COUNT = static_cast<int>(xs.size());
    return p;
}

TEST(SetPointOrbits, IdentityCentringInversionAndEmpty) {
    struct Case {
        const char* what;
        SpaceGroup_Record g;
        std::vector<Vec3> x;
        std::vector<int> tags;
    };
    const Case cases[] = {
        {"P", ops_group({IDENTITY}, "P"), {{0.1f, 0.2f, 0.3f}, {1.1f, 0.2f, 0.3f}, {0.4f, 0.2f, 0.3f}}, {1, 1, 2}},
        {"I", ops_group({IDENTITY}, "I"), {{0, 0, 0}, {0.5f, 0.5f, 0.5f}, {0.5f, 0, 0}}, {1, 1, 2}},
        {"inversion", ops_group({IDENTITY, INVERSION}, "P"),
         {{0.4f, 0.4f, 0.4f}, {0.1f, 0.2f, 0.3f}, {0.9f, 0.8f, 0.7f}}, {1, 2, 2}},
        {"no operators", ops_group({}, "P"), {{0.1f, 0.2f, 0.3f}, {0.1f, 0.2f, 0.3f}}, {1, 2}},
    };
    for (const Case& c : cases) {
        Point_Set p = points_of(c.x);
        p.POINT_TAG.back() = 77;  // beyond POINT_COUNT: cleared as well
        Set_Point_Orbits(c.g, p);
        std::vector<int> tags(p.POINT_TAG.begin(), p.POINT_TAG.begin() + p.POINT_COUNT);
        EXPECT_EQ(tags, c.tags) << c.what;
        EXPECT_EQ(p.POINT_TAG.back(), 0) << c.what;
    }
    Point_Set empty = points_of({{0.1f, 0.2f, 0.3f}});
    empty.POINT_COUNT = 0;
    empty.POINT_TAG.assign(empty.POINT_TAG.size(), 5);
    Set_Point_Orbits(ops_group({IDENTITY}, "P"), empty);
    for (int t : empty.POINT_TAG) EXPECT_EQ(t, 0);
}

std::vector<std::vector<Neighbour_Slot>> record_lists() {
    std::vector<std::vector<Neighbour_Slot>> out(coordination.COORD_NUM.size());
    for (std::size_t i = 0; i < out.size(); ++i)
        for (int s = 1; s <= coordination.COORD_NUM[i]; ++s) {
            Neighbour_Slot slot = coordination.at(s, static_cast<int>(i) + 1);
            slot.sigma = 0.0f;
            out[i].push_back(slot);
        }
    return out;
}

std::vector<std::vector<Neighbour_Slot>> full_search(float dmax, const Cell_Type& cell, const SpaceGroup_Record& g,
                                                     const Atom_Set& atoms) {
    int capacity = 0;
    Make_Coordination(atoms.N_ATOMS, g.GENERAL_MULTIPLICITY, dmax, capacity);
    Search_Coordination(capacity, dmax, cell, g, atoms);
    return record_lists();
}

TEST(SearchCoordination, SameSlotsAsTheDistanceReport) {
    const Cell_Type cell = make_cell({5.2f, 6.1f, 7.3f}, {90, 104.5f, 90});
    const SpaceGroup_Record g = group("P 21/c");
    const Atom_Set atoms = atoms_of({{"Fe1", {0.11f, 0.23f, 0.37f}}, {"O1", {0.42f, 0.05f, 0.19f}},
                                     {"O2", {0.0f, 0.5f, 0.0f}}, {"C1", {0.81f, 0.66f, 0.92f}}});
    const float dmax = 3.4f;
    int capacity = 0;
    Make_Coordination(atoms.N_ATOMS, g.GENERAL_MULTIPLICITY, dmax, capacity);
    Distance_Angle_Report(dmax, 0.0f, cell, g, atoms);
    ASSERT_FALSE(Geom_Error_Flag);
    const auto report = record_lists();
    const auto search = full_search(dmax, cell, g, atoms);
    EXPECT_FALSE(Geom_Error_Flag);
    EXPECT_EQ(search, report);
    std::size_t total = 0;
    for (const auto& l : search) total += l.size();
    EXPECT_GT(total, 10u);
}

TEST(SearchCoordination, FarImagesAndCapacity) {
    // The inversion image of (0.9,0,0) is -0.9: the neighbour at 2.0 A needs t1 = 2, beyond a
    // window fixed from dmax alone.
    const Cell_Type cell = make_cell({10, 10, 10}, {90, 90, 90});
    const SpaceGroup_Record g = group("P -1");
    const Atom_Set atoms = atoms_of({{"Fe1", {0.9f, 0.0f, 0.0f}}});
    const auto lists = full_search(3.0f, cell, g, atoms);
    ASSERT_EQ(lists[0].size(), 1u);
    EXPECT_EQ(lists[0][0].atom, 1);
    EXPECT_EQ(lists[0][0].symop, 2);
    EXPECT_NEAR(lists[0][0].dist, 2.0f, 1e-4f);
    EXPECT_EQ(lists[0][0].transl, (Vec3{2, 0, 0}));

    // A neighbour exactly at dmax is kept; one cell length away is a neighbour of itself.
    const Atom_Set one = atoms_of({{"Na1", {0, 0, 0}}});
    EXPECT_EQ(full_search(10.0f, cell, group("P 1"), one)[0].size(), 6u);
    EXPECT_EQ(full_search(9.999f, cell, group("P 1"), one)[0].size(), 0u);

    // More neighbours than the capacity: the error names the atom; it and the later atoms
    // are left with none, the earlier keep theirs.
    const Atom_Set two = atoms_of({{"A1", {0.5f, 0.5f, 0.5f}}, {"Na1", {0, 0, 0}}});
    int capacity = 0;
    Make_Coordination(2, 1, 10.0f, capacity);
    Clear_Geom_Error();
    Search_Coordination(6, 10.0f, cell, group("P 1"), two);
    EXPECT_TRUE(Geom_Error_Flag);
    EXPECT_EQ(base::trim(Geom_Error_Message), " => Too many distances around atom: A1");
    EXPECT_EQ(coordination.COORD_NUM[0], 0);
    EXPECT_EQ(coordination.COORD_NUM[1], 0);
    Clear_Geom_Error();
}

TEST(SearchPartialCoordination, EqualsAFreshSearchAfterAMove) {
    const Cell_Type cell = make_cell({6.0f, 6.5f, 7.0f}, {90, 95, 90});
    const SpaceGroup_Record g = group("P 21/c");
    Atom_Set atoms = atoms_of({{"Fe1", {0.1f, 0.1f, 0.1f}}, {"O1", {0.3f, 0.15f, 0.12f}}, {"O2", {0.6f, 0.6f, 0.6f}},
                               {"O3", {0.12f, 0.35f, 0.1f}}, {"S1", {0.75f, 0.2f, 0.45f}}});
    const float dmax = 2.6f;
    const auto before = full_search(dmax, cell, g, atoms);
    // Move O3 from near Fe1 to near O2.
    atoms.ATOM[3].X = {0.62f, 0.58f, 0.85f};
    int capacity = coordination.MAX_COOR;
    Search_Partial_Coordination(4, capacity, dmax, cell, g, atoms);
    const auto partial = record_lists();
    const auto after = full_search(dmax, cell, g, atoms);
    // The atoms around O3 before and after are searched again, TRANSL included.
    std::vector<bool> touched(atoms.ATOM.size(), false);
    touched[3] = true;
    for (const auto* l : {&before[3], &after[3]})
        for (const Neighbour_Slot& s : *l) touched[s.atom - 1] = true;
    int changed = 0;
    for (std::size_t i = 0; i < atoms.ATOM.size(); ++i) {
        if (touched[i]) {
            EXPECT_EQ(partial[i], after[i]) << "atom " << i + 1;
            changed += before[i] != after[i];
        } else {
            EXPECT_EQ(partial[i], before[i]) << "atom " << i + 1;
        }
        // Neighbourhood is symmetric: the atoms left alone have the lists of a new search too.
        EXPECT_EQ(partial[i], after[i]) << "atom " << i + 1;
    }
    EXPECT_GE(changed, 2);
}

TEST(PointsInNewCell, TranslationBoundsAndKeptPoints) {
    const Point_Set src = points_of({{0.1f, 0.2f, 0.3f}, {1.1f, 0.2f, 0.3f}, {0.6f, -0.25f, 0.5f}}, {"O1", "O1", "Fe1"});
    Point_Set out;
    int status = 0, singular = 9;
    Make_Point_Set(20, out, status);
    Points_In_New_Cell(Vector3D_Tools::IDENTITY_3, {0, 0, 0}, src, out, singular);
    EXPECT_EQ(singular, 0);
    ASSERT_EQ(out.POINT_COUNT, 2);  // the second point equals the first
    EXPECT_NEAR(out.POINT_X[1][0], 0.6f, 1e-6f);
    EXPECT_NEAR(out.POINT_X[1][1], 0.75f, 1e-6f);
    EXPECT_EQ(base::trim(out.POINT_NAME[0]), "O1_1");
    EXPECT_EQ(base::trim(out.POINT_NAME[1]), "Fe1_2");

    // Doubled a: two points per source point, x/2 and (x+1)/2; names carry the running number.
    const Point_Set two = points_of({{0.1f, 0.2f, 0.3f}, {0.4f, 0.5f, 0.6f}}, {"O1", "Fe1"});
    Points_In_New_Cell({{{2, 0, 0}, {0, 1, 0}, {0, 0, 1}}}, {0, 0, 0}, two, out, singular);
    ASSERT_EQ(out.POINT_COUNT, 4);
    const float xs[4] = {0.05f, 0.55f, 0.2f, 0.7f};
    const char* names[4] = {"O1_1", "O1_2", "Fe1_3", "Fe1_4"};
    for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(out.POINT_X[k][0], xs[k], 1e-6f) << k;
        EXPECT_EQ(base::trim(out.POINT_NAME[k]), names[k]);
    }
    // The origin shift moves the points.
    Points_In_New_Cell(Vector3D_Tools::IDENTITY_3, {0.05f, 0, 0}, two, out, singular);
    EXPECT_NEAR(out.POINT_X[0][0], 0.05f, 1e-6f);

    // A singular matrix: flag 1, the result untouched.
    Point_Set keep = out;
    Points_In_New_Cell({{{1, 0, 0}, {1, 0, 0}, {0, 0, 1}}}, {0, 0, 0}, two, keep, singular);
    EXPECT_EQ(singular, 1);
    EXPECT_EQ(keep.POINT_COUNT, out.POINT_COUNT);
    EXPECT_EQ(keep.POINT_X, out.POINT_X);

    // An empty source gives an empty result.
    Point_Set none = points_of({});
    Points_In_New_Cell(Vector3D_Tools::IDENTITY_3, {0, 0, 0}, none, keep, singular);
    EXPECT_EQ(keep.POINT_COUNT, 0);
}

TEST(PointsInNewCell, CornerSumBounds) {
    // A new a of 1.5 old: the corner sum 1.5 gives translations 0..2, and the three images
    // x, x + 1, x + 2 fall on three distinct points of the new cell.
    const Point_Set src = points_of({{0.2f, 0.0f, 0.0f}}, {"B"});
    Point_Set out;
    int singular = 0;
    Points_In_New_Cell({{{1.5f, 0, 0}, {0, 1, 0}, {0, 0, 1}}}, {0, 0, 0}, src, out, singular);
    ASSERT_EQ(out.POINT_COUNT, 3);
    EXPECT_NEAR(out.POINT_X[0][0], 0.2f / 1.5f, 1e-6f);
    EXPECT_NEAR(out.POINT_X[1][0], 1.2f / 1.5f, 1e-6f);
    EXPECT_NEAR(out.POINT_X[2][0], 2.2f / 1.5f - 1.0f, 1e-6f);
    // A corner sum of -0.5 reaches down to t = -1.
    const Point_Set s2 = points_of({{0.75f, 0.0f, 0.0f}}, {"A"});
    Points_In_New_Cell({{{-0.5f, 0, 0}, {0, 1, 0}, {0, 0, 1}}}, {0, 0, 0}, s2, out, singular);
    ASSERT_EQ(out.POINT_COUNT, 1);
    EXPECT_NEAR(out.POINT_X[0][0], 0.5f, 1e-6f);
}

TEST(PointsInNewCell, GrowsTheResultAndKeepsLongNamesDistinct) {
    std::vector<Vec3> xs;
    std::vector<std::string> names;
    for (int i = 0; i < 30; ++i) {
        xs.push_back({0.01f + 0.03f * float(i), 0.5f, 0.5f});
        names.push_back("LongSiteNameNumber" + std::to_string(i));  // 19 or 20 characters
    }
    const Point_Set src = points_of(xs, names);
    Point_Set out;
    int status = 0, singular = 0;
    Make_Point_Set(4, out, status);  // far too small
    Points_In_New_Cell({{{2, 0, 0}, {0, 2, 0}, {0, 0, 2}}}, {0, 0, 0}, src, out, singular);
    ASSERT_EQ(out.POINT_COUNT, 240);
    ASSERT_GE(out.POINT_X.size(), 240u);
    ASSERT_GE(out.POINT_NAME.size(), 240u);
    EXPECT_EQ(base::trim(out.POINT_NAME[0]), "LongSiteNameNumber_1");
    EXPECT_EQ(base::trim(out.POINT_NAME[239]), "LongSiteNameNumb_240");
    for (int k = 0; k < 240; ++k) EXPECT_EQ(out.POINT_NAME[k].size(), 20u);
    // A 14-character name keeps its whole text; blanks inside a name are removed.
    const Point_Set s14 = points_of({{0.1f, 0.1f, 0.1f}}, {"Abcdefghijklmn"});
    Points_In_New_Cell(Vector3D_Tools::IDENTITY_3, {0, 0, 0}, s14, out, singular);
    EXPECT_EQ(out.POINT_NAME[0], "Abcdefghijklmn_1    ");
    const Point_Set blank = points_of({{0.1f, 0.1f, 0.1f}}, {"O 1"});
    Points_In_New_Cell(Vector3D_Tools::IDENTITY_3, {0, 0, 0}, blank, out, singular);
    EXPECT_EQ(base::trim(out.POINT_NAME[0]), "O1_1");
}

}  // namespace
