// Conversions to spherical and fractional coordinates and out of Z-matrices, and the error
// state they leave.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "base/Text.h"
#include "tests/zanf/Molecule_Tools/molecule_fixture.h"
#include "zanf/CellMetrics_Tools.h"
#include "zanf/Molecule_Tools.h"

namespace {

using Molecule_Tools::Cell_Type;
using Molecule_Tools::Err_Molec;
using Molecule_Tools::Err_Molec_Mess;
using Molecule_Tools::IVec3;
using Molecule_Tools::Mat3;
using Molecule_Tools::Molecule_Record;
using Molecule_Tools::Vec3;
using molecule_fixture::make;

std::string message(const std::string& text) { return base::pad(text, 150); }

void expect_near(const Vec3& got, const Vec3& want, float tol) {
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(got[i], want[i], tol) << "component " << i;
}

constexpr Mat3 identity = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};

Cell_Type cubic(float a) {
    Cell_Type cell;
    CellMetrics_Tools::SET_CRYSTAL_CELL({a, a, a}, {90, 90, 90}, cell);
    return cell;
}

// A molecule placed at the centre of the cell with the unit orientation.
Molecule_Record placed(const std::string& kind, const std::vector<molecule_fixture::Atom>& atoms) {
    Molecule_Record m = make(kind, atoms);
    m.IN_CRYSTAL = true;
    m.EULER_SET = true;
    m.EULER = identity;
    m.CENTRE = {0.5f, 0.5f, 0.5f};
    return m;
}

// The Z-matrix atom 1, atom 2 (1 | 1), atom 3 (1, 90 | 2, 1), atom 4 (1, 90, tau | 1, 2, 3).
Molecule_Record square(float tau = 90) {
    Molecule_Record m = make("Z", {{"C", {0, 0, 0}}, {"C", {1, 0, 0}}, {"C", {1, 90, 0}}, {"C", {1, 90, tau}}});
    m.CONN = {{0, 0, 0}, {1, 0, 0}, {2, 1, 0}, {1, 2, 3}};
    return m;
}

class Placement : public ::testing::Test {
protected:
    void SetUp() override { Molecule_Tools::Clear_Mol_Error(); }
    void TearDown() override { Molecule_Tools::Clear_Mol_Error(); }
};

TEST_F(Placement, CartesianToSphericalAboutTheFrameOrigin) {
    struct Row {
        Vec3 x, want;
    };
    const std::vector<Row> rows = {
        {{0, 0, 0}, {0, 0, 0}},
        {{0, 0, 2}, {2, 0, 0}},
        {{0, 0, -2}, {2, 180, 0}},
        {{1, 1, 0}, {1.41421f, 90, 45}},
        {{0, -1, 0}, {1, 90, -90}},
        {{-1, 0, 0}, {1, 90, 180}},
        {{1, 2, 3}, {3.74166f, 36.69923f, 63.43495f}},
        {{1e-6f, 1e-6f, -1}, {1, 180, 0}},  // the other pole, tested against pi in double
        {{1e-6f, 1e-6f, 1}, {1, 0, 0}},  // c rounds to 1: on the pole, phi 0 and not 45
    };
    std::vector<molecule_fixture::Atom> atoms;
    for (const Row& r : rows) atoms.push_back({"C", r.x});
    Molecule_Record m = make("C", atoms);
    m.CENTRE = {0.5f, 0.5f, 0.5f};  // never subtracted
    m.I_COOR_CODES[3] = {11, 21, 31};
    m.I_COOR_ICODES[3] = {1, 2, 3};
    m.ATOM_COUNT = static_cast<int>(rows.size()) - 1;  // the last column lies beyond the count
    const Molecule_Record before = m;

    Molecule_Record out;
    Molecule_Tools::Cartesian_to_Spherical(m, &out);
    EXPECT_EQ(m, before);
    Molecule_Tools::Cartesian_to_Spherical(m);
    EXPECT_FALSE(Err_Molec) << Err_Molec_Mess;
    EXPECT_EQ(m, out);
    EXPECT_EQ(m.COORD_KIND, "S");
    for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
        SCOPED_TRACE(i);
        expect_near(m.I_COOR[i], rows[i].want, 2e-5f);
    }
    EXPECT_EQ(m.I_COOR.back(), rows.back().x);
    EXPECT_EQ(m.I_COOR_CODES, before.I_COOR_CODES);
    EXPECT_EQ(m.I_COOR_ICODES, before.I_COOR_ICODES);
    // The pole case on its own, as counted atom.
    Molecule_Record pole = make("C", {{"C", {1e-6f, 1e-6f, 1}}});
    Molecule_Tools::Cartesian_to_Spherical(pole);
    EXPECT_EQ(pole.I_COOR[0], (Vec3{1, 0, 0}));
}

// The IUPAC dihedral p-a-b-c in degrees, clockwise positive seen along a -> b.
float dihedral(const Vec3& p, const Vec3& a, const Vec3& b, const Vec3& c) {
    const auto sub = [](const Vec3& u, const Vec3& v) { return Vec3{u[0] - v[0], u[1] - v[1], u[2] - v[2]}; };
    const auto cross = [](const Vec3& u, const Vec3& v) {
        return Vec3{u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
    };
    const auto dot = [](const Vec3& u, const Vec3& v) { return u[0] * v[0] + u[1] * v[1] + u[2] * v[2]; };
    const Vec3 b0 = sub(a, p), b1 = sub(b, a), b2 = sub(c, b);
    const Vec3 n1 = cross(b0, b1), n2 = cross(b1, b2);
    return static_cast<float>(std::atan2(std::sqrt(dot(b1, b1)) * dot(b0, n2), dot(n1, n2)) * 180.0 / M_PI);
}

TEST_F(Placement, ZmatrixToCartesianWorkedExample) {
    // Distances 1.5; atom 3 on atom 2 at 109.47; atom 4 on (3, 2, 1) at 109.47 and tau.
    struct Row {
        float tau;
        Vec3 want;
    };
    const std::vector<Row> rows = {{180, {3.500f, 1.414f, 0}},      {0, {0.833f, 2.357f, 0}},
                                   {60, {1.500f, 2.121f, -1.225f}}, {-60, {1.500f, 2.121f, 1.225f}},
                                   {90, {2.167f, 1.886f, -1.414f}}, {270, {2.167f, 1.886f, 1.414f}}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.tau);
        Molecule_Record m =
            make("Z", {{"C", {9, 9, 9}}, {"C", {1.5f, 30, 45}}, {"C", {1.5f, 109.47f, 7}}, {"C", {1.5f, 109.47f, r.tau}}});
        m.CONN = {{5, 5, 5}, {3, 0, 0}, {2, 1, 0}, {3, 2, 1}};
        Molecule_Tools::Zmatrix_to_Cartesian(m);
        ASSERT_FALSE(Err_Molec) << Err_Molec_Mess;
        EXPECT_EQ(m.COORD_KIND, "C");
        expect_near(m.I_COOR[0], {0, 0, 0}, 0);
        expect_near(m.I_COOR[1], {1.5f, 0, 0}, 0);
        expect_near(m.I_COOR[2], {2.000f, 1.414f, 0}, 1e-3f);
        expect_near(m.I_COOR[3], r.want, 1e-3f);
        EXPECT_EQ(m.CONN, (std::vector<IVec3>{{0, 0, 0}, {1, 0, 0}, {2, 1, 0}, {3, 2, 1}}));
    }

    // Atom 3 on atom 1; any other first reference (7 here) means atom 2.
    Molecule_Record m = make("Z", {{"C", {0, 0, 0}}, {"C", {1.5f, 0, 0}}, {"C", {1.5f, 109.47f, 0}}});
    m.CONN = {{0, 0, 0}, {1, 0, 0}, {1, 2, 0}};
    Molecule_Record by_one = m;
    Molecule_Tools::Zmatrix_to_Cartesian(by_one);
    expect_near(by_one.I_COOR[2], {-0.500f, 1.414f, 0}, 1e-3f);
    EXPECT_EQ(by_one.CONN[2], (IVec3{1, 2, 0}));
    m.CONN[2] = {7, 0, 0};
    Molecule_Tools::Zmatrix_to_Cartesian(m);
    expect_near(m.I_COOR[2], {2.000f, 1.414f, 0}, 1e-3f);
    EXPECT_EQ(m.CONN[2], (IVec3{2, 1, 0}));
}

TEST_F(Placement, ZmatrixTorsionSignsAndSkippedAtoms) {
    const std::vector<std::pair<float, Vec3>> rows = {
        {90, {0, 0, 1}}, {-90, {0, 0, -1}}, {0, {0, 1, 0}}, {180, {0, -1, 0}}, {270, {0, 0, -1}}};
    for (const auto& [tau, want] : rows) {
        SCOPED_TRACE(tau);
        Molecule_Record m = square(tau);
        Molecule_Record out;
        Molecule_Tools::Zmatrix_to_Cartesian(m, &out);
        EXPECT_EQ(m, square(tau));
        ASSERT_EQ(out.COORD_KIND, "C");
        expect_near(out.I_COOR[2], {1, 1, 0}, 1e-6f);
        expect_near(out.I_COOR[3], want, 1e-3f);
        if (tau == 90 || tau == -90) {
            EXPECT_NEAR(dihedral(out.I_COOR[3], out.I_COOR[0], out.I_COOR[1], out.I_COOR[2]), -tau, 1e-3f);
        }
    }

    // An output that is the input record itself converts in place rather than emptying it.
    Molecule_Record self = square(-90);
    Molecule_Tools::Zmatrix_to_Cartesian(self, &self);
    ASSERT_EQ(self.COORD_KIND, "C");
    expect_near(self.I_COOR[3], {0, 0, -1}, 1e-3f);

    // A zero or out-of-range reference of atom 4 on leaves its three values in a "C" molecule.
    for (const IVec3 refs : {IVec3{3, 2, 0}, IVec3{9, 2, 1}, IVec3{3, -1, 1}}) {
        Molecule_Record m = make("Z", {{"C", {0, 0, 0}}, {"C", {1, 0, 0}}, {"C", {1, 90, 0}}, {"C", {1.2f, 100, 60}},
                                       {"C", {1.5f, 90, 90}}});
        m.CONN = {{0, 0, 0}, {1, 0, 0}, {2, 1, 0}, refs, {1, 2, 3}};
        Molecule_Tools::Zmatrix_to_Cartesian(m);
        ASSERT_FALSE(Err_Molec) << Err_Molec_Mess;
        EXPECT_EQ(m.COORD_KIND, "C");
        EXPECT_EQ(m.I_COOR[3], (Vec3{1.2f, 100, 60}));
        EXPECT_EQ(m.CONN[3], refs);
        expect_near(m.I_COOR[4], {0, 0, 1.5f}, 1e-5f);
    }
}

// A torsion is periodic: t, t - 360 and t + 360 place one atom, on the side of (B - A) x (C - B)
// for a positive t (A the bonded atom), which is minus the IUPAC dihedral.
TEST_F(Placement, ZmatrixTorsionsAreTakenModulo360) {
    const auto built = [](float tau) {
        Molecule_Record m =
            make("Z", {{"C", {0, 0, 0}}, {"C", {1.5f, 0, 0}}, {"C", {1.5f, 110, 0}}, {"C", {1.5f, 110, tau}}});
        m.CONN = {{0, 0, 0}, {1, 0, 0}, {2, 1, 0}, {3, 2, 1}};
        Molecule_Tools::Zmatrix_to_Cartesian(m);
        EXPECT_FALSE(Err_Molec) << Err_Molec_Mess;
        return m;
    };
    // (B - A) x (C - B) points along -z here: a negative torsion lifts the atom to +z.
    EXPECT_NEAR(built(269.6f).I_COOR[3][2], 1.4095f, 1e-3f);
    EXPECT_NEAR(built(-90.4f).I_COOR[3][2], 1.4095f, 1e-3f);
    for (float t : {-170.0f, -90.4f, -67.0f, 0.0f, 62.7f, 178.3f, 186.0f, 269.6f, 293.0f}) {
        const float wrapped = std::remainder(t, 360.0f);
        const Vec3 first = built(t).I_COOR[3];
        for (float shift : {0.0f, 360.0f, -360.0f}) {
            SCOPED_TRACE(::testing::Message() << t + shift);
            const Molecule_Record m = built(t + shift);
            expect_near(m.I_COOR[3], first, 1e-4f);
            const float measured = -dihedral(m.I_COOR[3], m.I_COOR[2], m.I_COOR[1], m.I_COOR[0]);
            EXPECT_NEAR(std::remainder(measured - wrapped, 360.0f), 0.0f, 1e-2f);
        }
    }

    // A methyl group written from 0 to 360: three hydrogens 120 degrees apart, equally spaced.
    Molecule_Record methyl = make("Z", {{"C", {0, 0, 0}},
                                        {"C", {1.5f, 0, 0}},
                                        {"O", {1.4f, 109.5f, 0}},
                                        {"H", {1.09f, 109.47f, 60}},
                                        {"H", {1.09f, 109.47f, 180}},
                                        {"H", {1.09f, 109.47f, 300}}});
    methyl.CONN = {{0, 0, 0}, {1, 0, 0}, {2, 1, 0}, {1, 2, 3}, {1, 2, 3}, {1, 2, 3}};
    Molecule_Tools::Zmatrix_to_Cartesian(methyl);
    ASSERT_FALSE(Err_Molec) << Err_Molec_Mess;
    const auto& x = methyl.I_COOR;
    const auto distance = [](const Vec3& a, const Vec3& b) {
        return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
    };
    const float hh = distance(x[3], x[4]);
    EXPECT_NEAR(hh, 1.7799f, 1e-3f);  // 2 * 1.09 * sin(109.47) * sin(60)
    EXPECT_NEAR(distance(x[4], x[5]), hh, 1e-4f);
    EXPECT_NEAR(distance(x[5], x[3]), hh, 1e-4f);
    const float written[] = {60, 180, 300};
    for (std::size_t k : {3u, 4u, 5u}) {
        const float measured = -dihedral(x[k], x[0], x[1], x[2]);
        EXPECT_NEAR(std::remainder(measured - written[k - 3], 360.0f), 0.0f, 1e-2f) << k;
    }
}

TEST_F(Placement, ZmatrixOfOneOrTwoAtomsPlacesWhatItHas) {
    Molecule_Record one = make("Z", {{"C", {1.5f, 109, 60}}});
    Molecule_Tools::Zmatrix_to_Cartesian(one);
    EXPECT_FALSE(Err_Molec);
    EXPECT_EQ(one.COORD_KIND, "C");
    EXPECT_EQ(one.I_COOR[0], (Vec3{0, 0, 0}));

    Molecule_Record two = make("Z", {{"C", {0, 0, 0}}, {"O", {1.2f, 109, 60}}});
    two.CONN[1] = {2, 2, 2};
    Molecule_Tools::Zmatrix_to_Spherical(two);
    EXPECT_FALSE(Err_Molec);
    EXPECT_EQ(two.COORD_KIND, "S");
    expect_near(two.I_COOR[1], {1.2f, 90, 0}, 1e-5f);
    EXPECT_EQ(two.CONN[1], (IVec3{1, 0, 0}));
}

TEST_F(Placement, ReferencesOnOneLineAreRefused) {
    // Atom 3 on the line of atoms 1 and 2 (angle 180), or atoms 1 and 2 at one place.
    for (const float d2 : {1.0f, 0.0f}) {
        SCOPED_TRACE(d2);
        Molecule_Record m = square();
        m.I_COOR[1] = {d2, 0, 0};
        m.I_COOR[2] = {1, 180, 0};
        m.ATNAME[3] = "C4";
        const Molecule_Record before = m;
        Molecule_Record out = make("C", {{"C", {1, 1, 1}}});
        Molecule_Tools::Clear_Mol_Error();
        Molecule_Tools::Zmatrix_to_Cartesian(m, &out);
        EXPECT_TRUE(Err_Molec);
        EXPECT_EQ(Err_Molec_Mess, message("Error in Zmatrix_to_Cartesian: the reference atoms of atom C4 lie on one line"));
        EXPECT_EQ(m, before);
        EXPECT_EQ(out, Molecule_Record{});
        Molecule_Tools::Clear_Mol_Error();
        Molecule_Tools::Zmatrix_to_Spherical(m);
        EXPECT_EQ(Err_Molec_Mess, message("Error in Zmatrix_to_Spherical: Intermediate procedure fail (I)!"));
        EXPECT_EQ(m, before);
        Molecule_Tools::Clear_Mol_Error();
        Molecule_Tools::Zmatrix_to_Fractional(m, cubic(10));
        EXPECT_TRUE(Err_Molec);
        EXPECT_EQ(m, before);
    }
}

TEST_F(Placement, IntoTheCrystalAndBack) {
    // Cartesian to fractional, cubic 10, unit orientation, centre (0.5, 0.5, 0.5).
    Molecule_Record c = placed("C", {{"C", {1, 2, 3}}});
    Molecule_Tools::Cartesian_to_Fractional(c, cubic(10));
    ASSERT_FALSE(Err_Molec) << Err_Molec_Mess;
    EXPECT_EQ(c.COORD_KIND, "F");
    expect_near(c.I_COOR[0], {0.6f, 0.7f, 0.8f}, 1e-6f);
    // The orientation built from "P" (0, 0, 0) when not set.
    Molecule_Record p = placed("C", {{"C", {1, 2, 3}}});
    p.EULER_SET = false;
    p.EULER = {};
    p.ANGLE_KIND = "P";
    Molecule_Tools::Cartesian_to_Fractional(p, cubic(10));
    EXPECT_TRUE(p.EULER_SET);
    EXPECT_EQ(p.EULER, identity);
    EXPECT_EQ(p.I_COOR, c.I_COOR);

    // Fractional to spherical, cubic 8.
    Molecule_Record f = placed("F", {{"C", {0.5f, 0.5f, 0.5f}},
                                     {"C", {0.5f, 0.5f, 0.625f}},
                                     {"C", {0.625f, 0.5f, 0.5f}},
                                     {"C", {0.5f, 0.625f, 0.5f}}});
    Molecule_Tools::Fractional_to_Spherical(f, cubic(8));
    ASSERT_FALSE(Err_Molec) << Err_Molec_Mess;
    EXPECT_EQ(f.COORD_KIND, "S");
    const std::vector<Vec3> spherical = {{0, 0, 0}, {1, 0, 0}, {1, 90, 0}, {1, 90, 90}};
    for (std::size_t i = 0; i < spherical.size(); ++i) expect_near(f.I_COOR[i], spherical[i], 1e-5f);

    // Spherical to fractional, cubic 10: distance 0 lands on the centre.
    Molecule_Record s = placed("S", {{"C", {1, 90, 0}}, {"C", {0, 33, 44}}});
    Molecule_Record out;
    Molecule_Tools::Spherical_to_Fractional(s, cubic(10), &out);
    ASSERT_FALSE(Err_Molec) << Err_Molec_Mess;
    EXPECT_EQ(s.COORD_KIND, "S");
    EXPECT_EQ(out.COORD_KIND, "F");
    expect_near(out.I_COOR[0], {0.6f, 0.5f, 0.5f}, 1e-6f);
    expect_near(out.I_COOR[1], {0.5f, 0.5f, 0.5f}, 0);
    Molecule_Tools::Spherical_to_Fractional(s, cubic(10));
    EXPECT_EQ(s, out);
}

TEST_F(Placement, ZmatrixToSphericalAndFractional) {
    Molecule_Record z = square();
    Molecule_Tools::Zmatrix_to_Spherical(z);
    ASSERT_FALSE(Err_Molec) << Err_Molec_Mess;
    EXPECT_EQ(z.COORD_KIND, "S");
    const std::vector<Vec3> spherical = {{0, 0, 0}, {1, 90, 0}, {1.41421f, 90, 45}, {1, 0, 0}};
    for (std::size_t i = 0; i < 4; ++i) expect_near(z.I_COOR[i], spherical[i], 2e-5f);

    Molecule_Record f = square();
    f.IN_CRYSTAL = true;
    f.CENTRE = {0.5f, 0.5f, 0.5f};
    Cell_Type cell;
    cell.Orth_Cr_cel = {{{0.1f, 0, 0}, {0, 0.1f, 0}, {0, 0, 0.1f}}};
    const Molecule_Record f_before = f;
    Molecule_Record out;
    Molecule_Tools::Zmatrix_to_Fractional(f, cell, &out);
    ASSERT_FALSE(Err_Molec) << Err_Molec_Mess;
    EXPECT_EQ(f, f_before);
    EXPECT_EQ(out.COORD_KIND, "F");
    EXPECT_TRUE(out.EULER_SET);
    EXPECT_EQ(out.EULER, identity);
    const std::vector<Vec3> fractional = {{0.5f, 0.5f, 0.5f}, {0.6f, 0.5f, 0.5f}, {0.6f, 0.6f, 0.5f}, {0.5f, 0.5f, 0.6f}};
    for (std::size_t i = 0; i < 4; ++i) expect_near(out.I_COOR[i], fractional[i], 1e-6f);
}

// Every conversion of this file with its type and atom-count refusals, the delivery of a
// Z-matrix outside a crystal, and the effect of a flag already standing.
TEST_F(Placement, RefusalsAndTheErrorState) {
    const Cell_Type cell = cubic(10);
    using Call = std::function<void(Molecule_Record&, Molecule_Record*)>;
    struct Routine {
        const char* name;
        const char* kind;  // the kind it takes
        Call call;
        std::string type_message, count_message;
    };
    const std::vector<Routine> routines = {
        {"Cartesian_to_Spherical", "C", [](Molecule_Record& m, Molecule_Record* o) { Molecule_Tools::Cartesian_to_Spherical(m, o); },
         "Error in Cartesian_to_Spherical: the input molecule is not in Cartesian coordinates",
         "Error in Cartesian_to_Spherical: No atoms are defined"},
        {"Cartesian_to_Fractional", "C",
         [&](Molecule_Record& m, Molecule_Record* o) { Molecule_Tools::Cartesian_to_Fractional(m, cell, o); },
         "Error in Cartesian_to_Fractional: the input molecule is not in Cartesian coordinates",
         "Error in Cartesian_to_Fractional: No atoms are defined on molecule variable"},
        {"Fractional_to_Spherical", "F",
         [&](Molecule_Record& m, Molecule_Record* o) { Molecule_Tools::Fractional_to_Spherical(m, cell, o); },
         "Error in Fractional_to_Spherical: the input molecule is not in Fractional coordinates",
         "Error in Fractional_to_Spherical: No atoms are defined"},
        {"Spherical_to_Fractional", "S",
         [&](Molecule_Record& m, Molecule_Record* o) { Molecule_Tools::Spherical_to_Fractional(m, cell, o); },
         "Error in Spherical_to_Fractional: the input molecule is not in Spherical coordinates",
         "Error in Spherical_to_Fractional: No atoms are defined"},
        {"Zmatrix_to_Cartesian", "Z", [](Molecule_Record& m, Molecule_Record* o) { Molecule_Tools::Zmatrix_to_Cartesian(m, o); },
         "Error in Zmatrix_to_Cartesian: the input molecule is not a Z-matrix",
         "Error in Zmatrix_to_Cartesian: Not atoms are defined"},
        {"Zmatrix_to_Spherical", "Z", [](Molecule_Record& m, Molecule_Record* o) { Molecule_Tools::Zmatrix_to_Spherical(m, o); },
         "Error in Zmatrix_to_Spherical: the input molecule is not in Zmatrix coordinates",
         "Error in Zmatrix_to_Spherical: No atoms found"},
        {"Zmatrix_to_Fractional", "Z",
         [&](Molecule_Record& m, Molecule_Record* o) { Molecule_Tools::Zmatrix_to_Fractional(m, cell, o); },
         "Error in Zmatrix_to_Fractional: the input molecule is not in Zmatrix coordinates",
         "Error in Zmatrix_to_Fractional: No atoms found"},
    };
    for (const Routine& r : routines) {
        SCOPED_TRACE(r.name);
        const std::string kind = r.kind;
        const std::string lower(1, static_cast<char>(kind[0] + ('a' - 'A')));
        const std::string other = kind == "C" ? "F" : "C";
        struct Bad {
            Molecule_Record m;
            std::string text;
        };
        std::vector<Bad> bad;
        for (const std::string& k : {lower, std::string(" "), other}) {
            bad.push_back({placed(k, {{"C", {1, 2, 3}}}), r.type_message});
            bad.push_back({placed(k, {}), r.type_message});  // the type test comes first
        }
        bad.push_back({placed(kind, {}), r.count_message});
        for (const Bad& b : bad) {
            SCOPED_TRACE(b.m.COORD_KIND);
            Molecule_Record m = b.m;
            Molecule_Record out = make("C", {{"C", {1, 1, 1}}});
            Molecule_Tools::Clear_Mol_Error();
            r.call(m, &out);
            EXPECT_TRUE(Err_Molec);
            EXPECT_EQ(Err_Molec_Mess, message(b.text));
            EXPECT_EQ(m, b.m);
            EXPECT_EQ(out, Molecule_Record{});
            m = b.m;
            Molecule_Tools::Clear_Mol_Error();
            r.call(m, nullptr);
            EXPECT_EQ(Err_Molec_Mess, message(b.text));
            EXPECT_EQ(m, b.m);
        }

        // With the flag already set: the chains through Cartesian coordinates report their
        // first step and change nothing; the others convert and keep the old message.
        Molecule_Record good = kind == "Z" ? square() : placed(kind, {{"C", {1, 2, 3}}});
        if (kind == "Z") {
            good.IN_CRYSTAL = true;
            good.EULER_SET = true;
            good.EULER = identity;
        }
        const Molecule_Record before = good;
        Molecule_Tools::Set_Molecule_Error("an earlier failure");
        r.call(good, nullptr);
        EXPECT_TRUE(Err_Molec);
        const std::string name = r.name;
        if (name == "Fractional_to_Spherical" || name == "Spherical_to_Fractional" || name == "Zmatrix_to_Spherical") {
            EXPECT_EQ(Err_Molec_Mess, message("Error in " + name + ": Intermediate procedure fail (I)!"));
            EXPECT_EQ(good, before);
        } else {
            EXPECT_EQ(Err_Molec_Mess, message("an earlier failure"));
            EXPECT_NE(good.COORD_KIND, before.COORD_KIND);
        }
    }

    // Outside a crystal: the second step of the spherical chain fails; a Z-matrix comes back
    // in its Cartesian form.
    Molecule_Record s = make("S", {{"C", {1, 90, 0}}});
    const Molecule_Record s_before = s;
    Molecule_Tools::Clear_Mol_Error();
    Molecule_Tools::Spherical_to_Fractional(s, cell);
    EXPECT_EQ(Err_Molec_Mess, message("Error in Spherical_to_Fractional: Intermediate procedure fail (II)!"));
    EXPECT_EQ(s, s_before);
    Molecule_Record c = make("C", {{"C", {1, 90, 0}}});
    Molecule_Tools::Clear_Mol_Error();
    Molecule_Tools::Cartesian_to_Fractional(c, cell);
    EXPECT_EQ(Err_Molec_Mess, message("Error in Cartesian_to_Fractional: the input molecule haven't crystal information"));
    Molecule_Record given;
    for (Molecule_Record* out : {static_cast<Molecule_Record*>(nullptr), &given}) {
        Molecule_Record z = square();
        Molecule_Tools::Clear_Mol_Error();
        Molecule_Tools::Zmatrix_to_Fractional(z, cell, out);
        const Molecule_Record& got = out ? *out : z;
        EXPECT_EQ(Err_Molec_Mess, message("Error in Cartesian_to_Fractional: the input molecule haven't crystal information"));
        EXPECT_EQ(got.COORD_KIND, "C");
        EXPECT_EQ(got.I_COOR[0], (Vec3{0, 0, 0}));
        expect_near(got.I_COOR[3], {0, 0, 1}, 1e-5f);
        if (out) {
            EXPECT_EQ(z, square());
        }
    }
}

}  // namespace
