// Molecules in fractional and spherical coordinates turned into Cartesian coordinates and
// Z-matrices.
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
using Molecule_Tools::IVec3;
using Molecule_Tools::Mat3;
using Molecule_Tools::Molecule_Record;
using Molecule_Tools::Vec3;
using molecule_fixture::make;

// Expected error texts are blank-padded to 150 characters because the tests compare Err_Molec_Mess
// whole with EXPECT_EQ, so a bare text would not match.
std::string message(const std::string& text) { return base::pad(text, 150); }

// The one absolute tolerance applies to all three components, so in a Z-matrix row it bounds the
// distance in length units and both angles in degrees. The checks are non-fatal, so one bad
// component does not hide the others.
void expect_near(const Vec3& got, const Vec3& want, float tol) {
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(got[i], want[i], tol) << "component " << i;
}

// With three right angles a fraction times its edge is the Cartesian coordinate, which lets
// expected distances be worked out by hand. In the 8, 9, 10 cell a fractional step of (0.1, 0.05,
// 0.1) is (0.8, 0.45, 1.0), of length 1.35739.
Cell_Type cell_of(Vec3 edges) {
    Cell_Type cell;
    CellMetrics_Tools::SET_CRYSTAL_CELL(edges, {90, 90, 90}, cell);
    return cell;
}

// Fixture "five": no pair lies within 0.01 of the bond window's ends.
Molecule_Record five() {
    // In the 8, 9, 10 cell the bonds are 1-2, 2-3, 1-4 and 4-5, with lengths 1.35739, 1.48983,
    // 1.43402 and 1.42088. They already run in an order where each atom is bonded to an earlier
    // one, so the connectivity search has no need to move atoms.
    Molecule_Record m = make("F", {{"C", {0.20f, 0.30f, 0.40f}},
                                   {"C", {0.30f, 0.35f, 0.50f}},
                                   {"O", {0.38f, 0.25f, 0.60f}},
                                   {"N", {0.10f, 0.42f, 0.35f}},
                                   {"C", {0.05f, 0.55f, 0.42f}}});
    m.ANGLE_KIND = "P";
    return m;
}

// Row i holds the one-based numbers of the atoms that give atom i its distance, bond angle and
// torsion; 0 marks a reference the first three atoms do not have. Row 5, {4, 1, 2}, means distance
// 5-4, angle 5-4-1 and torsion 5-4-1-2. References point to earlier atoms, so the molecule can be
// rebuilt row by row.
const std::vector<IVec3> five_conn = {{0, 0, 0}, {1, 0, 0}, {2, 1, 0}, {1, 2, 3}, {4, 1, 2}};
// Each row is distance, bond angle and torsion along five_conn. For row 3 the vectors from atom 2
// to atoms 1 and 3 are (-0.8, -0.45, -1.0) and (0.64, -0.9, 1.0); their dot product -1.107 over
// 1.35739 * 1.48983 is -0.5474, the cosine of 123.19 degrees.
const std::vector<Vec3> five_zmatrix = {{0, 0, 0},
                                        {1.35739f, 0, 0},
                                        {1.48983f, 123.18898f, 0},
                                        {1.43402f, 109.63248f, -160.87776f},
                                        {1.42088f, 127.25971f, 26.05916f}};
// The torsions come out of single-precision frames and arc cosines; the last one is 26.0591569
// exactly (mpmath at 30 digits on the float fractions times the cell edges), and the float path
// gives 26.05913, so the rows are compared to 3 in the fifth decimal.

// The rows the spherical form below gives: its five decimals move the bond angles by up to
// 1.5e-4 (mpmath at 30 digits: Cartesian points from the spherical rows, then distances,
// acos of the normalised dot product, and atan2 torsions along five_conn).
const std::vector<Vec3> five_spherical_zmatrix = {{0, 0, 0},
                                                  {1.35739f, 0, 0},
                                                  {1.48983f, 123.18881f, 0},
                                                  {1.43402f, 109.63247f, -160.87774f},
                                                  {1.42088f, 127.25956f, 26.05916f}};

// The rows are a parameter because the spherical input leads to slightly different angles than the
// fractional one. Connectivity and names are the same for both.
void expect_five_zmatrix(const Molecule_Record& m, float tol,
                         const std::vector<Vec3>& rows = five_zmatrix) {
    EXPECT_EQ(m.COORD_KIND, "Z");
    EXPECT_TRUE(m.CONN_VALID);
    EXPECT_EQ(m.CONN, five_conn);
    // The size must match before the loop indexes I_COOR. A fatal failure here returns from this
    // helper alone, and the calling test carries on.
    ASSERT_EQ(m.I_COOR.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i + 1);
        expect_near(m.I_COOR[i], rows[i], tol);
    }
    EXPECT_EQ(m.ATNAME, five().ATNAME);  // the atoms keep their order
}

// The error flag and message are global to Molecule_Tools, so they are cleared before each test;
// otherwise a refusal in one test would show up in the next. Tests that need a leftover error set
// it themselves.
class Conversions : public ::testing::Test {
protected:
    void SetUp() override { Molecule_Tools::Clear_Mol_Error(); }
    // Unequal edges make a mix-up of axes visible in the distances. In cube_ a fraction of 0.1 is
    // a length of 1 along every axis.
    const Cell_Type cell_ = cell_of({8, 9, 10});
    const Cell_Type cube_ = cell_of({10, 10, 10});
};

// ---- Fractional to Z-matrix -------------------------------------------------------------------

TEST_F(Conversions, FiveAtomsUnplaced) {
    Molecule_Record m = five();
    // An unplaced molecule passes through the frame fixing, which clears this leftover error, so
    // the flag has to be down after the conversion.
    Molecule_Tools::Set_Molecule_Error("an earlier failure");
    Molecule_Tools::Fractional_to_Zmatrix(m, cell_);
    EXPECT_FALSE(Molecule_Tools::Err_Molec) << Molecule_Tools::Err_Molec_Mess;
    expect_five_zmatrix(m, 3e-5f);
    EXPECT_FALSE(m.IN_CRYSTAL);
    EXPECT_EQ(m.CENTRE, Vec3{});
}

TEST_F(Conversions, FiveAtomsPlacedKeepEveryAtomWhereItWas) {
    Molecule_Record m = five();
    m.IN_CRYSTAL = m.EULER_SET = true;
    // The centre starts away from every atom. A Z-matrix puts its first atom at the origin, so the
    // conversion has to move CENTRE to the fractional position of atom 1 to keep the molecule
    // where it was in the cell.
    m.CENTRE = {0.5f, 0.5f, 0.5f};
    Molecule_Tools::Rotation_ZYZ_Angles("P", {20, 50, -30}, m.EULER);
    Molecule_Tools::Fractional_to_Zmatrix(m, cell_);
    EXPECT_FALSE(Molecule_Tools::Err_Molec) << Molecule_Tools::Err_Molec_Mess;
    expect_five_zmatrix(m, 3e-5f);
    expect_near(m.CENTRE, {0.2f, 0.3f, 0.4f}, 2e-5f);  // atom 1 is the new origin

    // Here the centre already sits on atom 1, so it must stay put while the orientation changes
    // from the given body frame to the frame of atoms 1 to 3.
    Molecule_Record n = five();
    n.IN_CRYSTAL = n.EULER_SET = true;
    n.CENTRE = {0.2f, 0.3f, 0.4f};
    Molecule_Tools::Rotation_ZYZ_Angles("P", {29.35774f, 42.54814f, -37.36282f}, n.EULER);
    Molecule_Tools::Fractional_to_Zmatrix(n, cell_);
    EXPECT_FALSE(Molecule_Tools::Err_Molec) << Molecule_Tools::Err_Molec_Mess;
    expect_five_zmatrix(n, 3e-5f);
    expect_near(n.CENTRE, {0.2f, 0.3f, 0.4f}, 2e-5f);
    // ORIENT has to agree with the new EULER matrix in the polar convention. The cosine of its
    // second angle, 126.55609, is -0.5956, the last element of the rows below.
    expect_near(n.ORIENT, {-6.75910f, 126.55609f, 156.51051f}, 5e-5f);
    // The columns are the new molecular axes in crystal Cartesian coordinates. The first column,
    // (0.58937, 0.33152, 0.73671), is the unit vector from atom 1 to atom 2: (0.8, 0.45, 1.0) /
    // 1.35739.
    const Mat3 rows = {{{0.58937f, 0.12781f, 0.79769f}, {0.33152f, -0.93870f, -0.09454f}, {0.73671f, 0.32017f, -0.59561f}}};
    for (int i = 0; i < 3; ++i) expect_near(n.EULER[i], rows[i], 2e-5f);
    EXPECT_TRUE(n.EULER_SET);
}

TEST_F(Conversions, ThreeAtomsOnAGivenConnectivity) {
    for (bool placed : {false, true}) {
        SCOPED_TRACE(placed);
        Molecule_Record m = make("F", {{"C", {0, 0, 0}}, {"C", {0.15f, 0, 0}}, {"C", {0, 0.15f, 0}}});
        // Atom 3 is tied to atom 1, with its angle taken towards atom 2, which gives the 90
        // degrees expected below. The row of atom 2 is left at zeros, and the conversion is
        // expected to fill it in as {1, 0, 0}.
        m.CONN[2] = {1, 2, 0};
        m.CONN_VALID = true;
        m.IN_CRYSTAL = placed;
        const Molecule_Record before = m;
        Molecule_Record out;
        Molecule_Tools::Fractional_to_Zmatrix(m, cube_, &out);
        EXPECT_FALSE(Molecule_Tools::Err_Molec) << Molecule_Tools::Err_Molec_Mess;
        EXPECT_EQ(m, before);
        expect_near(out.I_COOR[0], {0, 0, 0}, 1e-6f);
        expect_near(out.I_COOR[1], {1.5f, 0, 0}, 1e-5f);
        expect_near(out.I_COOR[2], {1.5f, 90, 0}, 1e-4f);
        EXPECT_EQ(out.CONN, (std::vector<IVec3>{{0, 0, 0}, {1, 0, 0}, {1, 2, 0}}));
        // A placed molecule gets an orientation matrix from its new frame. An unplaced one has no
        // position in the crystal to preserve, so its flag stays down.
        EXPECT_EQ(out.EULER_SET, placed);
        EXPECT_EQ(out.BISO, m.BISO);
    }
}

TEST_F(Conversions, OutputGivenLeavesTheSearchOffTheInput) {
    Molecule_Record m = five();
    const Molecule_Record before = m;
    // The output starts with contents of its own, which must be replaced. The input carries no
    // valid connectivity, so the search runs, and its result may appear in the output but not in
    // the input.
    Molecule_Record out = five();
    Molecule_Tools::Fractional_to_Zmatrix(m, cell_, &out);
    EXPECT_EQ(m, before);
    expect_five_zmatrix(out, 3e-5f);
    // The input itself as output converts in place.
    Molecule_Tools::Fractional_to_Zmatrix(m, cell_, &m);
    EXPECT_FALSE(Molecule_Tools::Err_Molec);
    expect_five_zmatrix(m, 3e-5f);
}

// ---- Fractional to Cartesian --------------------------------------------------------------------

TEST_F(Conversions, PlacedMoleculesInTheirBodyFrame) {
    Molecule_Record m = make("F", {{"C", {0.1f, 0.2f, 0.3f}}, {"C", {0.5f, 0.5f, 0.5f}}});
    m.IN_CRYSTAL = m.EULER_SET = true;
    m.EULER = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
    m.ORIENT = {10, 20, 30};  // disagrees with EULER, which is used as stored
    // A placed molecule is not sent through the frame fixing, so nothing clears this error even
    // though the conversion succeeds. A caller that tests Err_Molec after this path has to clear
    // it beforehand.
    Molecule_Tools::Set_Molecule_Error("an earlier failure");
    Molecule_Tools::Fractional_to_Cartesian(m, cube_);
    EXPECT_TRUE(Molecule_Tools::Err_Molec);  // left as it stood
    EXPECT_EQ(m.COORD_KIND, "C");
    // CENTRE is zero and EULER is the unit matrix, so the result is the fraction times the edge of
    // 10. Had ORIENT been used instead of EULER, the point would have been rotated.
    expect_near(m.I_COOR[0], {1, 2, 3}, 1e-6f);
    EXPECT_EQ(m.ORIENT, (Vec3{10, 20, 30}));
    EXPECT_EQ(m.EULER[0], (Vec3{1, 0, 0}));

    // EULER built from the angles: "E" (0, 90, 0) has the rows (1, 0, 0), (0, 0, 1), (0, -1, 0).
    Molecule_Record e = make("F", {{"C", {0.5f, 0.5f, 0.5f}}, {"C", {0.6f, 0.7f, 0.8f}}});
    e.IN_CRYSTAL = true;
    e.ANGLE_KIND = "E";
    e.ORIENT = {0, 90, 0};
    e.CENTRE = {0.5f, 0.5f, 0.5f};
    Molecule_Record out;
    Molecule_Tools::Fractional_to_Cartesian(e, cube_, &out);
    // The matrix is worked out on the way to the output, so the input's own flag must not change.
    EXPECT_FALSE(e.EULER_SET);
    EXPECT_TRUE(out.EULER_SET);
    expect_near(out.EULER[1], {0, 0, 1}, 1e-6f);
    expect_near(out.I_COOR[0], {0, 0, 0}, 1e-6f);  // the atom at the centre
    // The offset from the centre is (0.1, 0.2, 0.3) * 10 = (1, 2, 3). The body frame takes its dot
    // products with the columns of EULER, (1, 0, 0), (0, 0, -1) and (0, 1, 0), which gives (1, -3,
    // 2).
    expect_near(out.I_COOR[1], {1, -3, 2}, 1e-5f);
    EXPECT_EQ(out.CENTRE, e.CENTRE);
    EXPECT_EQ(out.ORIENT, e.ORIENT);
}

TEST_F(Conversions, UnplacedMoleculesInTheFrameOfTheirAtoms) {
    Molecule_Record m = five();
    // With IN_CRYSTAL false these values take no part in the conversion and must come out as they
    // went in.
    m.CENTRE = {0.7f, 0.7f, 0.7f};
    m.ORIENT = {1, 2, 3};
    Molecule_Tools::Set_Molecule_Error("an earlier failure");
    Molecule_Tools::Fractional_to_Cartesian(m, cell_);
    EXPECT_FALSE(Molecule_Tools::Err_Molec);  // cleared by the frame fixing
    EXPECT_EQ(m.COORD_KIND, "C");
    // Exact equality holds because the origin atom's coordinates are subtracted from themselves.
    // The other atoms are rotated as well and need a tolerance: atom 2 ends on the positive x
    // axis, atom 3 in the xy plane with positive y.
    EXPECT_EQ(m.I_COOR[0], Vec3{});
    EXPECT_NEAR(m.I_COOR[1][0], 1.35739f, 2e-5f);
    EXPECT_NEAR(m.I_COOR[1][1], 0.0f, 1e-5f);
    EXPECT_GT(m.I_COOR[2][1], 0.0f);
    EXPECT_NEAR(m.I_COOR[2][2], 0.0f, 1e-5f);
    EXPECT_EQ(m.CENTRE, (Vec3{0.7f, 0.7f, 0.7f}));
    EXPECT_EQ(m.ORIENT, (Vec3{1, 2, 3}));
    EXPECT_EQ(m.ATNAME, five().ATNAME);
}

// ---- Spherical ------------------------------------------------------------------------------

TEST_F(Conversions, SphericalToCartesianValues) {
    struct Case {
        Vec3 in, out;
    };
    // The input is radius, polar angle from z and azimuth, in degrees. In the first case 1.54 *
    // sin 109.47 = 1.45194, times cos 120 = -0.5 gives x = -0.72597. At polar angle 0 the azimuth
    // 77 has no effect, and a negative radius is accepted and mirrors the point through the
    // origin.
    const std::vector<Case> cases = {
        {{1.54f, 109.47f, 120}, {-0.72597f, 1.25741f, -0.51330f}},
        {{1.5f, 90, 0}, {1.5f, 0, 9.1848514e-17f}},
        {{3, 180, 0}, {3.6739406e-16f, 0, -3}},
        {{2, 0, 77}, {0, 0, 2}},
        {{-1, 90, 0}, {-1, 0, -6.123234e-17f}},
    };
    for (const Case& c : cases) {
        Molecule_Record m = make("S", {{"C", c.in}});
        m.I_COOR_CODES[0] = {1, 2, 3};
        m.I_COOR_ICODES[0] = {4, 5, 6};
        Molecule_Tools::Set_Molecule_Error("an earlier failure");
        Molecule_Tools::Spherical_to_Cartesian(m);
        EXPECT_TRUE(Molecule_Tools::Err_Molec);  // a success leaves the state alone
        EXPECT_EQ(m.COORD_KIND, "C");
        // The allowance is relative plus a floor of 1e-5. For the residues near 1e-16 the floor
        // decides, so a plain zero would pass here as well; the exact check comes after the loop.
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(m.I_COOR[0][i], c.out[i], std::fabs(c.out[i]) * 1e-6f + 1e-5f);
        EXPECT_EQ(m.I_COOR_CODES[0], (Vec3{1, 2, 3}));
        EXPECT_EQ(m.I_COOR_ICODES[0], (IVec3{4, 5, 6}));
    }
    // The residues of the degree functions are kept, not rounded to zero.
    Molecule_Record m = make("S", {{"C", {1.5f, 90, 0}}, {"C", {3, 180, 0}}});
    Molecule_Record out;
    Molecule_Tools::Spherical_to_Cartesian(m, &out);
    EXPECT_EQ(m.COORD_KIND, "S");
    // EXPECT_FLOAT_EQ allows four units in the last place, so a zero would fail. The value is 1.5
    // times the double-precision cosine of 90 degrees, 6.123234e-17.
    EXPECT_FLOAT_EQ(out.I_COOR[0][2], 9.1848514e-17f);
    EXPECT_FLOAT_EQ(out.I_COOR[1][0], 3.6739406e-16f);
}

// The spherical form of "five" in the frame of its atoms 1-3.
Molecule_Record five_spherical() {
    Molecule_Record m = five();
    m.COORD_KIND = "S";
    // Atom 2 has polar angle 0 and so lies on z, which lets parts of the Z-matrix be read off. The
    // polar angle of atom 4, 109.63247, is its bond angle at atom 1. Its azimuth minus that of
    // atom 3, 118.22484 + 80.89742 = 199.12226, is the torsion -160.87774 after taking off 360.
    m.I_COOR = {{0, 0, 0},
                {1.35739f, 0, 0},
                {2.50521f, 29.84663f, -80.89742f},
                {1.43402f, 109.63247f, 118.22484f},
                {2.55783f, 85.82948f, 129.45438f}};
    return m;
}

TEST_F(Conversions, SphericalToZmatrix) {
    Molecule_Record m = five_spherical();
    Molecule_Tools::Set_Molecule_Error("an earlier failure");
    Molecule_Tools::Spherical_to_Zmatrix(m);
    EXPECT_FALSE(Molecule_Tools::Err_Molec) << Molecule_Tools::Err_Molec_Mess;
    expect_five_zmatrix(m, 3e-5f, five_spherical_zmatrix);

    Molecule_Record s = five_spherical();
    const Molecule_Record before = s;
    Molecule_Record out;
    Molecule_Tools::Spherical_to_Zmatrix(s, &out);
    EXPECT_EQ(s, before);
    expect_five_zmatrix(out, 3e-5f, five_spherical_zmatrix);
    Molecule_Tools::Spherical_to_Zmatrix(s, &s);
    expect_five_zmatrix(s, 3e-5f, five_spherical_zmatrix);

    // A placed molecule whose first atom is off the origin needs the cell.
    Molecule_Record placed = five_spherical();
    // This moves atom 1 to (1, 0, 0). Shifting the origin back onto it changes CENTRE, which is
    // fractional, so the shift cannot be expressed without cell edges. The refused call leaves the
    // record spherical, and the same record then goes through once the cell is passed.
    placed.I_COOR[0] = {1, 90, 0};
    placed.IN_CRYSTAL = true;
    Molecule_Tools::Spherical_to_Zmatrix(placed);
    EXPECT_EQ(Molecule_Tools::Err_Molec_Mess, message("Error in Spherical_to_Zmatrix: Intermediate procedure fail (II)!"));
    EXPECT_EQ(placed.COORD_KIND, "S");
    Molecule_Tools::Spherical_to_Zmatrix(placed, nullptr, &cell_);
    EXPECT_FALSE(Molecule_Tools::Err_Molec) << Molecule_Tools::Err_Molec_Mess;
    EXPECT_EQ(placed.COORD_KIND, "Z");
}

// Atom 2 is bonded only through atom 3: the search reorders, a given connectivity does not.
TEST_F(Conversions, SphericalToZmatrixOnAGivenConnectivity) {
    // Atom 3 is equally far, 2.6926, from atom 1 at the origin and atom 2 at (5, 0, 0), so the
    // angle at atom 2 equals the azimuth at atom 1. That is why phi3 reappears as the bond angle
    // of the given connectivity.
    const float r3 = std::sqrt(7.25f), phi3 = 21.801409f;  // (2.5, 1, 0)
    Molecule_Record given = make("S", {{"C", {0, 0, 0}}, {"N", {5, 90, 0}}, {"O", {r3, 90, phi3}}});
    given.CONN = {{0, 0, 0}, {1, 0, 0}, {2, 1, 0}};
    given.CONN_VALID = true;
    Molecule_Record searched = given;
    // The CONN rows stay filled, but with the flag down they are ignored and the search runs.
    searched.CONN_VALID = false;

    Molecule_Tools::Spherical_to_Zmatrix(given);
    EXPECT_FALSE(Molecule_Tools::Err_Molec) << Molecule_Tools::Err_Molec_Mess;
    EXPECT_EQ(given.ATNAME[1], "N2");
    EXPECT_EQ(given.CONN, (std::vector<IVec3>{{0, 0, 0}, {1, 0, 0}, {2, 1, 0}}));
    expect_near(given.I_COOR[1], {5, 0, 0}, 1e-5f);
    expect_near(given.I_COOR[2], {r3, phi3, 0}, 1e-4f);

    Molecule_Tools::Spherical_to_Zmatrix(searched);
    EXPECT_FALSE(Molecule_Tools::Err_Molec) << Molecule_Tools::Err_Molec_Mess;
    EXPECT_EQ(searched.ATNAME[1], "O3");
    // make gives atom i a BISO of i - 0.5, so 2.5 identifies the former third atom in second
    // place.
    EXPECT_EQ(searched.BISO[1], 2.5f);  // the atom's own values travel with it
    expect_near(searched.I_COOR[1], {r3, 0, 0}, 1e-5f);
}

// An output that is the input record itself is ignored: the call converts in place instead of
// emptying the caller's molecule first.
TEST_F(Conversions, TheInputAsItsOwnOutputConvertsInPlace) {
    Molecule_Record f = five();
    Molecule_Tools::Fractional_to_Cartesian(f, cell_, &f);
    EXPECT_FALSE(Molecule_Tools::Err_Molec);
    EXPECT_EQ(f.COORD_KIND, "C");
    EXPECT_NEAR(f.I_COOR[1][0], 1.35739f, 2e-5f);
    // Moving atom 1 off the origin gives the frame fixing something to undo; without it the
    // molecule would already stand in its frame.
    f.I_COOR[0] = {1, 1, 1};
    Molecule_Tools::Fix_Orient_Cartesian(f, &f);
    EXPECT_FALSE(Molecule_Tools::Err_Molec);
    EXPECT_EQ(f.I_COOR[0], Vec3{});
    Molecule_Record s = make("S", {{"C", {2, 90, 90}}});
    Molecule_Tools::Spherical_to_Cartesian(s, &s);
    EXPECT_EQ(s.COORD_KIND, "C");
    EXPECT_NEAR(s.I_COOR[0][1], 2.0f, 1e-6f);
}

// ---- Refusals -------------------------------------------------------------------------------

TEST_F(Conversions, RefusalsLeaveTheInputAndEmptyTheOutput) {
    using Call = std::function<void(Molecule_Record&, Molecule_Record*)>;
    // The wrappers give the four converters one signature so a table can drive them. s_z passes no
    // cell, which the refused cases do not get far enough to need or fail without.
    const Call f_c = [this](Molecule_Record& m, Molecule_Record* o) { Molecule_Tools::Fractional_to_Cartesian(m, cell_, o); };
    const Call f_z = [this](Molecule_Record& m, Molecule_Record* o) { Molecule_Tools::Fractional_to_Zmatrix(m, cell_, o); };
    const Call s_c = [](Molecule_Record& m, Molecule_Record* o) { Molecule_Tools::Spherical_to_Cartesian(m, o); };
    const Call s_z = [](Molecule_Record& m, Molecule_Record* o) { Molecule_Tools::Spherical_to_Zmatrix(m, o); };
    auto atoms = [](const char* kind, int n) {
        const std::vector<molecule_fixture::Atom> all = {{"C", {0, 0, 0}}, {"C", {0.15f, 0, 0}}, {"C", {0, 0.15f, 0}}};
        Molecule_Record m = make(kind, std::vector<molecule_fixture::Atom>(all.begin(), all.begin() + n));
        if (n == 0) m.COORD_KIND = kind;
        return m;
    };
    struct Case {
        const char* what;
        Call call;
        Molecule_Record molecule;
        const char* text;
    };
    std::vector<Case> cases;
    // The lower-case letter is refused as well, so the kind test is case-sensitive. The calls with
    // zero atoms still expect the message about the kind, which fixes the order: kind first, atom
    // count second.
    for (const char* kind : {"C", "S", "Z", " ", "f"}) {
        cases.push_back({kind, f_c, atoms(kind, 3), "Error in Fractional_to_Cartesian: the input molecule is not in fractional coordinates"});
        cases.push_back({kind, f_z, atoms(kind, 0), "Error in Fractional_to_Zmatrix: the input molecule is not in Fractional coordinates"});
    }
    for (const char* kind : {"C", "F", "Z", " ", "s"}) {
        cases.push_back({kind, s_c, atoms(kind, 0), "Error in Spherical_to_Cartesian: the input molecule is not in Spherical coordinates"});
        cases.push_back({kind, s_z, atoms(kind, 3), "Error in Spherical_to_ZMatrix: the input molecule is not in Spherical coordinates"});
    }
    cases.push_back({"no atoms", f_c, atoms("F", 0), "Error in Fractional_to_Cartesian: No atoms are defined"});
    cases.push_back({"no atoms", f_z, atoms("F", 0), "Error in Fractional_to_Zmatrix: No atoms are defined"});
    cases.push_back({"no atoms", s_c, atoms("S", 0), "Error in Spherical_to_Cartesian: No atoms are defined"});
    cases.push_back({"no atoms", s_z, atoms("S", 0), "Error in Spherical_to_ZMatrix: No atoms are defined"});
    Molecule_Record negative = atoms("F", 0);
    negative.ATOM_COUNT = -5;
    cases.push_back({"negative count", f_z, negative, "Error in Fractional_to_Zmatrix: No atoms are defined"});
    // Two unplaced atoms have no frame: the Cartesian step refuses them.
    cases.push_back({"two unplaced atoms", f_c, atoms("F", 2), "Error in Fix_Orient_Cartesian: You need at least three atoms"});
    // The failed frame step sets its own message, and the Z-matrix conversion replaces it with
    // this one, where (I) marks the step to Cartesian coordinates.
    cases.push_back({"two unplaced atoms", f_z, atoms("F", 2), "Error in Fractional_to_Zmatrix: Intermediate procedure fail (I)!"});
    Molecule_Record one = atoms("F", 1);
    cases.push_back({"one unplaced atom", f_z, one, "Error in Fractional_to_Zmatrix: Intermediate procedure fail (I)!"});
    Molecule_Record two_placed = atoms("F", 2);
    // A placed molecule skips the frame fixing in the first step, so two atoms pass it and are
    // refused in the second step, hence (II).
    two_placed.IN_CRYSTAL = true;
    cases.push_back({"two placed atoms", f_z, two_placed, "Error in Fractional_to_Zmatrix: Intermediate procedure fail (II)!"});
    Molecule_Record line = make("F", {{"C", {0, 0, 0}}, {"C", {0.1f, 0, 0}}, {"C", {0.2f, 0, 0}}});
    cases.push_back({"collinear frame atoms", f_c, line, "Error in Fix_Orient_Cartesian: the frame atoms are coincident or collinear"});
    // Turning spherical into Cartesian coordinates needs no frame and works for a single atom, so
    // too few atoms are noticed in the second step.
    cases.push_back({"one spherical atom", s_z, atoms("S", 1), "Error in Spherical_to_Zmatrix: Intermediate procedure fail (II)!"});
    cases.push_back({"two spherical atoms", s_z, atoms("S", 2), "Error in Spherical_to_Zmatrix: Intermediate procedure fail (II)!"});

    for (Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + ": " + c.text);
        const Molecule_Record before = c.molecule;
        // The output starts as a full molecule, so a converter that returned without emptying it
        // would be caught.
        Molecule_Record out = five();
        Molecule_Tools::Clear_Mol_Error();
        c.call(c.molecule, &out);
        EXPECT_TRUE(Molecule_Tools::Err_Molec);
        EXPECT_EQ(Molecule_Tools::Err_Molec_Mess, message(c.text));
        EXPECT_EQ(c.molecule, before);
        EXPECT_EQ(out, Molecule_Record{});
        // A refused call leaves a default-constructed record, whose texts are NULs. Make_Molecule
        // fills them with blanks instead, and the two states do not compare equal.
        EXPECT_EQ(out.MOL_NAME, std::string(80, '\0'));
        // Clearing in between makes sure the second message comes from the call without an output.
        Molecule_Tools::Clear_Mol_Error();
        c.call(c.molecule, nullptr);
        EXPECT_EQ(Molecule_Tools::Err_Molec_Mess, message(c.text));
        EXPECT_EQ(c.molecule, before);
    }
}

}  // namespace
