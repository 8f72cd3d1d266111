// Internal coordinates of one atom and the Cartesian to Z-matrix conversion.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "base/Text.h"
#include "tests/zanf/Molecule_Tools/molecule_fixture.h"
#include "zanf/Geometry_Tools.h"
#include "zanf/Molecule_Tools.h"
#include "tests/support/reader_missing.h"

namespace {

using Molecule_Tools::IVec3;
using Molecule_Tools::Mat3;
using Molecule_Tools::Molecule_Record;
using Molecule_Tools::Vec3;
using molecule_fixture::make;

// Absolute tolerance shared by lengths and degrees. Checks on values that have been through more
// single-precision trigonometry use 1e-3 instead.
constexpr float kTol = 1e-4f;

// Non-fatal checks, so a mismatch in one component still lets the other two report. A tol of 0
// asks for exact equality, which the tests use where a vector must not have been touched.
void expect_near3(const Vec3& got, const Vec3& want, float tol, const std::string& what = "") {
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(got[i], want[i], tol) << what << " component " << i;
}

// Err_Molec_Mess is compared in blank-padded form, so expected texts go through the same padding
// to 150 before the comparison.
std::string message(const std::string& text) { return base::pad(text, 150); }

// The error flag is state shared by the whole Molecule_Tools namespace. A flag left set by one
// test would make the next conversion report wrong connectivity, so it is cleared before each
// test.
class Zmatrix : public ::testing::Test {
protected:
    void SetUp() override { Molecule_Tools::Clear_Mol_Error(); }
};

// ---- One atom ------------------------------------------------------------------------------

TEST_F(Zmatrix, PlacingAndMeasuringOneAtom) {
    // A sits at the origin, B on +x and C on the +y side of the xy plane. With an angle of 90,
    // torsion 0 therefore points along +y and torsion 90 along +z.
    const Vec3 a{0, 0, 0}, b{1, 0, 0}, c{1, 1, 0};
    struct Case {
        // Distance to A, angle at A towards B, and torsion about A-B relative to C, both angles in
        // degrees.
        Vec3 internal;
        Vec3 point;
    };
    // Last case traced: x = 2 cos 120 = -1, and the part perpendicular to A-B is 2 sin 120 =
    // 1.732. The torsion of 60 splits that into y = 0.866 and z = 1.5.
    const std::vector<Case> cases = {
        {{1, 90, 90}, {0, 0, 1}},   {{1, 90, -90}, {0, 0, -1}}, {{1, 90, 0}, {0, 1, 0}},
        {{1, 90, 180}, {0, -1, 0}}, {{2, 120, 60}, {-1, 0.866025f, 1.5f}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << k.internal[0] << ", " << k.internal[1] << ", " << k.internal[2]);
        Vec3 p{};
        Molecule_Tools::Point_From_Internal_Coordinates(k.internal, p, a, b, c);
        expect_near3(p, k.point, kTol);
        Vec3 back{};
        // The output is the first argument here but the second in Point_From_Internal_Coordinates.
        // Both are Vec3, so swapping them would still compile in some calls.
        Molecule_Tools::Internal_Coordinates_Of_Point(back, p, a, b, c);
        // Compared without wrapping, so the torsion of 180 has to come back as +180; -180 would
        // fail although it is the same direction.
        expect_near3(back, k.internal, 1e-3f);
    }
}

TEST_F(Zmatrix, PlacingEdgeCases) {
    const Vec3 a{0, 0, 0}, b{1, 0, 0}, c{1, 1, 0};
    Vec3 p{}, q{};
    // On the line A-B whatever the torsion.
    Molecule_Tools::Point_From_Internal_Coordinates({2, 0, 75}, p, a, b, c);
    // Angle 0 runs from A towards B, angle 180 directly away from it. The perpendicular part is
    // zero in both, which is why the torsion drops out.
    expect_near3(p, {2, 0, 0}, kTol);
    Molecule_Tools::Point_From_Internal_Coordinates({2, 180, -40}, p, a, b, c);
    expect_near3(p, {-2, 0, 0}, kTol);
    // A torsion is periodic: 270 goes where -90 goes, -270 where 90 goes.
    Molecule_Tools::Point_From_Internal_Coordinates({1, 90, 270}, p, a, b, c);
    Molecule_Tools::Point_From_Internal_Coordinates({1, 90, -90}, q, a, b, c);
    expect_near3(p, q, kTol);
    Molecule_Tools::Point_From_Internal_Coordinates({1, 90, -270}, p, a, b, c);
    Molecule_Tools::Point_From_Internal_Coordinates({1, 90, 90}, q, a, b, c);
    expect_near3(p, q, kTol);
    // Undefined frames give a point, never NaN.
    Molecule_Tools::Point_From_Internal_Coordinates({1.5f, 100, 30}, p, a, {2, 0, 0}, {3, 0, 0});
    for (float x : p) EXPECT_FALSE(std::isnan(x));
    // With all three references on one spot there is no direction to go in, so the point lands on
    // A and the distance of 1.5 is not kept.
    Molecule_Tools::Point_From_Internal_Coordinates({1.5f, 100, 30}, p, a, a, a);
    expect_near3(p, a, kTol);
    // Measuring an atom on A, or with A = B: angle 0, no NaN.
    Vec3 t{};
    Molecule_Tools::Internal_Coordinates_Of_Point(t, a, a, b, c);
    expect_near3(t, {0, 0, 0}, kTol);
    Molecule_Tools::Internal_Coordinates_Of_Point(t, {0, 1, 0}, a, a, c);
    // With A = B the distance is still measured, here 1; only the angle and the torsion fall back
    // to 0.
    expect_near3(t, {1, 0, 0}, kTol);
}

// ---- Molecules -----------------------------------------------------------------------------

TEST_F(Zmatrix, Ethanol) {
    Molecule_Record m = molecule_fixture::ethanol();
    // The conversion without an output molecule overwrites m, so the names to compare with are
    // copied first.
    const Molecule_Record cartesian = m;
    Molecule_Tools::Cartesian_to_Zmatrix(m);
    ASSERT_FALSE(Molecule_Tools::Err_Molec) << Molecule_Tools::Err_Molec_Mess;
    EXPECT_EQ(m.COORD_KIND, "Z");
    EXPECT_TRUE(m.CONN_VALID);
    EXPECT_EQ(m.ATNAME, cartesian.ATNAME);
    // References are 1-based and 0 means none: atom 1 has none, atom 2 only a distance partner,
    // atom 3 no torsion partner. Row 4, {1, 2, 3}, reads as distance to atom 1, angle at 1 towards
    // 2, torsion relative to 3. Each row names only earlier atoms, which rebuild relies on.
    const std::vector<IVec3> conn = {{0, 0, 0}, {1, 0, 0}, {2, 1, 0}, {1, 2, 3}, {1, 4, 2},
                                     {1, 4, 2}, {2, 3, 1}, {2, 7, 3}, {3, 2, 7}};
    EXPECT_EQ(m.CONN, conn);
    const std::vector<Vec3>& zmat = molecule_fixture::ethanol_zmatrix;
    for (std::size_t k = 0; k < zmat.size(); ++k) expect_near3(m.I_COOR[k], zmat[k], kTol, "atom " + std::to_string(k + 1));
}

// Rebuilds Cartesian positions from a Z-matrix along CONN (atom 1 at the origin, atom 2 on x,
// atom 3 in the xy plane).
std::vector<Vec3> rebuild(const Molecule_Record& z) {
    // Sized once up front: the references taken into p below stay valid, and the zeroed first
    // entry is already atom 1 at the origin.
    std::vector<Vec3> p(z.I_COOR.size());
    // Ascending order is required, because each atom is placed from references that must already
    // have their positions.
    for (std::size_t k = 1; k < p.size(); ++k) {
        const IVec3& c = z.CONN[k];
        const Vec3& a = p[static_cast<std::size_t>(c[0] - 1)];
        if (k == 1) {
            p[k] = {z.I_COOR[k][0], 0, 0};
            continue;
        }
        const Vec3& b = p[static_cast<std::size_t>(c[1] - 1)];
        // Atom 3 has no torsion reference, so a point one unit in +y from its second reference
        // stands in. As atoms 1 and 2 lie on x, a stored torsion of 0 then puts atom 3 in the xy
        // plane on the +y side.
        const Vec3 d = k == 2 ? Vec3{b[0], b[1] + 1.0f, b[2]} : p[static_cast<std::size_t>(c[2] - 1)];
        Molecule_Tools::Point_From_Internal_Coordinates(z.I_COOR[k], p[k], a, b, d);
    }
    return p;
}

// Angle at a between p and b, in degrees. b is passed again as the third reference because only
// the angle is read; the torsion that comes with it has no meaning.
float angle(const Vec3& p, const Vec3& a, const Vec3& b) {
    Vec3 t{};
    Molecule_Tools::Internal_Coordinates_Of_Point(t, p, a, b, b);
    return t[1];
}

TEST_F(Zmatrix, RoundTripRebuildsTheGeometry) {
    // Each atom is rebuilt from earlier ones, so rounding builds up along the 200-atom chain.
    // Local distances, angles and torsions are compared for both sizes, distances between all
    // pairs only for the 9 atoms of ethanol.
    for (int n : {9, 200}) {
        SCOPED_TRACE(n);
        Molecule_Record m = n == 9 ? molecule_fixture::ethanol() : molecule_fixture::chain(n);
        // Cartesian positions saved before the conversion replaces I_COOR with internal
        // coordinates.
        const std::vector<Vec3> r = m.I_COOR;
        Molecule_Tools::Cartesian_to_Zmatrix(m);
        ASSERT_FALSE(Molecule_Tools::Err_Molec);
        const std::vector<Vec3> q = rebuild(m);
        for (std::size_t k = 1; k < q.size(); ++k) {
            const IVec3& c = m.CONN[k];
            const auto i1 = static_cast<std::size_t>(c[0] - 1);
            EXPECT_NEAR(Geometry_Tools::Point_Distance(q[k], q[i1]), Geometry_Tools::Point_Distance(r[k], r[i1]), 1e-3f);
            // Atom 2 has no angle reference and, further down, atom 3 no torsion reference. Going
            // on would turn the 0 in CONN into index -1, a huge std::size_t.
            if (k < 2) continue;
            const auto i2 = static_cast<std::size_t>(c[1] - 1);
            EXPECT_NEAR(angle(q[k], q[i1], q[i2]), angle(r[k], r[i1], r[i2]), 1e-3f) << k;
            if (k < 3) continue;
            const auto i3 = static_cast<std::size_t>(c[2] - 1);
            const float tq = Geometry_Tools::Torsion_Of_Points(q[k], q[i1], q[i2], q[i3]);
            const float tr = Geometry_Tools::Torsion_Of_Points(r[k], r[i1], r[i2], r[i3]);
            // Torsions are compared modulo 360: 179.9999 against -179.9999 differs by 359.9998,
            // which remainder brings to -0.0002.
            EXPECT_NEAR(std::remainder(tq - tr, 360.0f), 0.0f, 1e-3f) << k;
        }
        if (n != 9) continue;
        // Distances do not depend on the frame, so the rebuilt molecule may be turned and shifted
        // against the original. A mirror image would pass here too; the signed torsions above rule
        // it out.
        for (std::size_t i = 0; i < q.size(); ++i)
            for (std::size_t j = i + 1; j < q.size(); ++j)
                EXPECT_NEAR(Geometry_Tools::Point_Distance(q[i], q[j]), Geometry_Tools::Point_Distance(r[i], r[j]), 1e-3f);
    }
}

// The bond angles and torsions of the ethanol Z-matrix against an independent library:
// gemmi's calculate_angle and calculate_dihedral (IUPAC sign, so the torsions come back with
// the opposite sign). Skipped when the system python3 has no gemmi.
TEST_F(Zmatrix, AnglesAndTorsionsAgreeWithAnIndependentLibrary) {
    if (std::system("/usr/bin/python3 -c 'import gemmi' >/dev/null 2>&1") != 0) MIRVANTE_READER_MISSING("python3-gemmi") << "python3-gemmi not installed";
    Molecule_Record m = molecule_fixture::ethanol();
    const std::vector<Vec3> r = m.I_COOR;
    Molecule_Tools::Cartesian_to_Zmatrix(m);
    ASSERT_FALSE(Molecule_Tools::Err_Molec);
    std::ostringstream script;
    script << "import gemmi\nP=[";
    // The stream writes six significant digits by default, so Python works on rounded coordinates;
    // 1.234567 would arrive as 1.23457.
    for (const Vec3& x : r) script << "gemmi.Position(" << x[0] << "," << x[1] << "," << x[2] << "),";
    script << "]\nimport math\nfor k,a,b,c in [";
    // Starts at the fourth atom, the first with a full set of references. CONN is 1-based and the
    // Python list 0-based, hence the - 1; k is 0-based already.
    for (std::size_t k = 3; k < r.size(); ++k)
        script << "(" << k << "," << m.CONN[k][0] - 1 << "," << m.CONN[k][1] - 1 << "," << m.CONN[k][2] - 1 << "),";
    script << "]:\n print(math.degrees(gemmi.calculate_angle(P[k],P[a],P[b])),"
              " math.degrees(gemmi.calculate_dihedral(P[k],P[a],P[b],P[c])))\n";
    // The script travels inside double quotes through the shell, so its text must stay free of
    // double quotes, dollar signs, backquotes and backslashes. Its line breaks are real newlines
    // and pass unchanged.
    const std::string command = "/usr/bin/python3 -c \"" + script.str() + "\"";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
    // The pipe is read to its end before pclose, which waits for Python and returns its status. A
    // non-zero status means the script failed and its output cannot be compared.
    ASSERT_EQ(pclose(pipe), 0) << out;
    std::istringstream in(out);
    for (std::size_t k = 3; k < r.size(); ++k) {
        double theta = 0, torsion = 0;
        // Fatal, because after one failed read every later pair would fail as well.
        ASSERT_TRUE(in >> theta >> torsion) << out;
        EXPECT_NEAR(m.I_COOR[k][1], theta, 1e-3) << k;
        // The two sign conventions are opposite, so the torsions are added: 60 and -60 give 0,
        // while 180 and 180 give 360, which remainder also brings to 0.
        EXPECT_NEAR(std::remainder(m.I_COOR[k][2] + torsion, 360.0), 0.0, 1e-3) << k;
    }
}

TEST_F(Zmatrix, ThirdAtomFollowsItsFirstReference) {
    struct Case {
        Vec3 third;
        int n1;
        IVec3 conn;
    };
    // In both cases atom 3 is 1.5 from its first reference and at 90 degrees to the bond 1-2, so
    // {1.5, 90, 0} is expected whichever atom it hangs on.
    for (const Case& c : {Case{{1.5f, 1.5f, 0}, 2, {2, 1, 0}}, Case{{0, 1.5f, 0}, 1, {1, 2, 0}}}) {
        Molecule_Record m = make("C", {{"C", {0, 0, 0}}, {"C", {1.5f, 0, 0}}, {"C", c.third}});
        m.CONN_VALID = true;
        // Only the first reference is supplied. The conversion completes the row with the other
        // one of atoms 1 and 2 and leaves the torsion reference at 0.
        m.CONN[2] = {c.n1, 0, 0};
        Molecule_Tools::Cartesian_to_Zmatrix(m);
        ASSERT_FALSE(Molecule_Tools::Err_Molec);
        EXPECT_EQ(m.CONN[0], (IVec3{0, 0, 0}));
        EXPECT_EQ(m.CONN[1], (IVec3{1, 0, 0}));
        EXPECT_EQ(m.CONN[2], c.conn);
        expect_near3(m.I_COOR[2], {1.5f, 90, 0}, kTol);
    }
}

TEST_F(Zmatrix, TorsionsNearMinus180) {
    // Atom 4 trans to atom 3 about the bond 1-2, then turned slightly off the plane. (The
    // single-precision arc cosine of the torsion cannot tell -179.99 from -180, so the kept
    // value is shown half a degree off.)
    struct Case {
        float off;  // degrees out of the plane, negative: towards -z
        float stored;
    };
    // For off = -0.5 atom 4 has y = -1.2 cos 0.5 and z = -1.2 sin 0.5, which is a torsion of
    // 180.5, stored as -179.5. The two cases closer to the plane must both end at +180.
    for (const Case& c : {Case{0.0f, 180.0f}, Case{-0.0005f, 180.0f}, Case{-0.5f, -179.5f}}) {
        SCOPED_TRACE(c.off);
        const float s = std::sin(c.off * 0.017453292f), co = std::cos(c.off * 0.017453292f);
        Molecule_Record m =
            make("C", {{"C", {0, 0, 0}}, {"C", {1.5f, 0, 0}}, {"C", {1.5f, 1.5f, 0}}, {"C", {-0.5f, -1.2f * co, 1.2f * s}}});
        m.CONN_VALID = true;
        m.CONN[3] = {1, 2, 3};
        Molecule_Tools::Cartesian_to_Zmatrix(m);
        ASSERT_FALSE(Molecule_Tools::Err_Molec);
        // A plain difference on purpose of the sign: -180 in place of 180 would be off by 360 and
        // fail.
        EXPECT_NEAR(m.I_COOR[3][2], c.stored, 1e-3f);
    }
}

// Three atoms placed in a crystal with an identity orientation matrix. ORIENT does not match that
// matrix, so angles that were recomputed can be told from angles that were left alone.
Molecule_Record placed(const Vec3& r1, const Vec3& r2, const Vec3& r3) {
    Molecule_Record m = make("C", {{"C", r1}, {"C", r2}, {"C", r3}});
    m.IN_CRYSTAL = true;
    m.EULER_SET = true;
    m.EULER = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
    m.CENTRE = {0.25f, 0.5f, 0.75f};
    m.ORIENT = {1, 2, 3};
    return m;
}

// Fills only the Cartesian-to-fractional matrix, with 1/a on the diagonal: for a = 10 the point
// (1, 0, 0) becomes (0.1, 0, 0). a must not be zero.
Molecule_Tools::Cell_Type cubic(float a) {
    Molecule_Tools::Cell_Type cell;
    cell.Orth_Cr_cel = {{{1 / a, 0, 0}, {0, 1 / a, 0}, {0, 0, 1 / a}}};
    return cell;
}

void expect_matrix(const Mat3& got, const Mat3& want) {
    for (int i = 0; i < 3; ++i) expect_near3(got[i], want[i], kTol, "row " + std::to_string(i + 1));
}

TEST_F(Zmatrix, PlacedMoleculeGetsItsNewFrameAndCentre) {
    // The frame of atoms 1-3 is a quarter turn about z; atom 1 at (1, 0, 0) in a cell of 10
    // lies 0.1 along a from the old centre, and the centre moves there.
    Molecule_Record m = placed({1, 0, 0}, {1, 1, 0}, {0, 1, 0});
    const Molecule_Tools::Cell_Type cell = cubic(10);
    Molecule_Tools::Cartesian_to_Zmatrix(m, nullptr, &cell);
    ASSERT_FALSE(Molecule_Tools::Err_Molec) << Molecule_Tools::Err_Molec_Mess;
    // The columns are the axes of the atom frame. Atom 1 to 2 gives (0, 1, 0), atom 2 to 3 gives
    // (-1, 0, 0), and z completes them.
    expect_matrix(m.EULER, {{{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}});
    EXPECT_TRUE(m.EULER_SET);
    // With the middle angle at 0 the first and last both turn about z; the quarter turn is
    // expected entirely in the last.
    expect_near3(m.ORIENT, {0, 0, 90}, kTol);
    expect_near3(m.CENTRE, {0.35f, 0.5f, 0.75f}, kTol);

    // Every atom stays where it was in the crystal: Centre + Orth_Cr_cel . (EULER . internal).
    Molecule_Record z = placed({1, 0, 0}, {1, 1, 0}, {0, 1, 0});
    z.EULER = {{{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}};  // a turn other than the frame's
    const Molecule_Record before = z;
    Molecule_Tools::Cartesian_to_Zmatrix(z, nullptr, &cell);
    ASSERT_FALSE(Molecule_Tools::Err_Molec);
    // Atom positions in the new internal frame, the one the updated EULER and CENTRE refer to.
    const std::vector<Vec3> internal = rebuild(z);
    for (std::size_t k = 0; k < internal.size(); ++k) {
        // The orientation matrix acts first and the cell matrix second. For atom 1, (1, 0, 0)
        // turns into (0, 1, 0) and then 0.1 along b, so with its internal position at the origin
        // the new centre has to be (0.25, 0.6, 0.75).
        const Vec3 old_frac = Vector3D_Tools::mat_vector(cell.Orth_Cr_cel, Vector3D_Tools::mat_vector(before.EULER, before.I_COOR[k]));
        const Vec3 new_frac = Vector3D_Tools::mat_vector(cell.Orth_Cr_cel, Vector3D_Tools::mat_vector(z.EULER, internal[k]));
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(before.CENTRE[i] + old_frac[i], z.CENTRE[i] + new_frac[i], kTol) << k;
    }
}

TEST_F(Zmatrix, ZyzRotationOfTheOrientationAngles) {
    const double r = 3.14159265358979 / 180.0, a = 30 * r, b = 40 * r, c = 50 * r;
    // The product Rz(a) Ry(b) Rz(c) written out, worked in double and narrowed to float at the
    // end.
    const Mat3 want = {{{float(std::cos(a) * std::cos(b) * std::cos(c) - std::sin(a) * std::sin(c)),
                         float(-std::cos(a) * std::cos(b) * std::sin(c) - std::sin(a) * std::cos(c)),
                         float(std::cos(a) * std::sin(b))},
                        {float(std::sin(a) * std::cos(b) * std::cos(c) + std::cos(a) * std::sin(c)),
                         float(-std::sin(a) * std::cos(b) * std::sin(c) + std::cos(a) * std::cos(c)),
                         float(std::sin(a) * std::sin(b))},
                        {float(-std::sin(b) * std::cos(c)), float(std::sin(b) * std::sin(c)), float(std::cos(b))}}};
    Mat3 m{};
    // Only a capital "E" selects the shifted angles; "e" and a blank behave like "P".
    for (const char* polar : {"P", "e", " "}) {
        Molecule_Tools::Rotation_ZYZ_Angles(polar, {30, 40, 50}, m);
        expect_matrix(m, want);
    }
    Molecule_Tools::Rotation_ZYZ_Angles("E", {-60, 40, 140}, m);  // a + 90, c - 90
    expect_matrix(m, want);
}

TEST_F(Zmatrix, PlacedMoleculeOrientationFromItsAngles) {
    Molecule_Record m = placed({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
    // With EULER_SET off and the matrix zeroed, the orientation can only come from ANGLE_KIND and
    // ORIENT.
    m.EULER_SET = false;
    m.EULER = {};
    m.ANGLE_KIND = "E";
    m.ORIENT = {10, 20, 30};
    Mat3 e{};
    // Taken before the conversion, which overwrites m.ORIENT. The atoms already lie in their own
    // frame, so this matrix must come through unchanged.
    Molecule_Tools::Rotation_ZYZ_Angles("E", m.ORIENT, e);
    Molecule_Tools::Cartesian_to_Zmatrix(m);
    ASSERT_FALSE(Molecule_Tools::Err_Molec) << Molecule_Tools::Err_Molec_Mess;
    expect_matrix(m.EULER, e);
    EXPECT_TRUE(m.EULER_SET);
    EXPECT_EQ(m.ANGLE_KIND, "E");
    // The "E" shift worked into the angles: 10 + 90 = 100 and 30 - 90 = -60, with the middle one
    // unchanged.
    expect_near3(m.ORIENT, {100, 20, -60}, 1e-3f);
    expect_near3(m.CENTRE, {0.25f, 0.5f, 0.75f}, 0);

    // A matrix Get_PhiTheChi refuses leaves the angles as they were.
    Molecule_Record bad = placed({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
    // Twice the identity is not a rotation, so no angles can be derived from it. The conversion
    // itself still succeeds.
    bad.EULER = {{{2, 0, 0}, {0, 2, 0}, {0, 0, 2}}};
    Molecule_Tools::Cartesian_to_Zmatrix(bad);
    EXPECT_FALSE(Molecule_Tools::Err_Molec);
    expect_near3(bad.ORIENT, {1, 2, 3}, 0);
    // The fixture clears only the molecule error, so the geometry error is cleared here to keep it
    // out of later tests.
    Geometry_Tools::Clear_Geom_Error();
}

TEST_F(Zmatrix, FirstAtomAwayFromTheOriginNeedsACell) {
    // The limit for counting atom 1 as at the origin lies between 0.003 and 0.004. Below it no
    // cell is needed and the centre stays exactly as it was.
    Molecule_Record near = placed({0.003f, 0, 0}, {1.5f, 0, 0}, {1.5f, 1.5f, 0});
    Molecule_Tools::Cartesian_to_Zmatrix(near);
    EXPECT_FALSE(Molecule_Tools::Err_Molec);
    expect_near3(near.CENTRE, {0.25f, 0.5f, 0.75f}, 0);

    Molecule_Record far = placed({0.004f, 0, 0}, {1.5f, 0, 0}, {1.5f, 1.5f, 0});
    Molecule_Tools::Cartesian_to_Zmatrix(far);
    EXPECT_TRUE(Molecule_Tools::Err_Molec);
    EXPECT_EQ(Molecule_Tools::Err_Molec_Mess,
              message("Error in Cartesian_to_Zmatrix: First atom not at the origin => a cell has to be provided "));
    // The failed conversion leaves the coordinates marked as Cartesian.
    EXPECT_EQ(far.COORD_KIND, "C");
    EXPECT_TRUE(far.CONN_VALID);  // the connectivity found stays with the molecule

    // Not placed: anywhere, and the orientation is left alone.
    Molecule_Tools::Clear_Mol_Error();
    // The flag has to be cleared first: still set from the failure above, it would make this
    // conversion fail as well.
    Molecule_Record loose = placed({5, 5, 5}, {6.5f, 5, 5}, {6.5f, 6.5f, 5});
    loose.IN_CRYSTAL = false;
    const Molecule_Record before = loose;
    Molecule_Tools::Cartesian_to_Zmatrix(loose);
    EXPECT_FALSE(Molecule_Tools::Err_Molec);
    EXPECT_EQ(loose.EULER, before.EULER);
    EXPECT_EQ(loose.ORIENT, before.ORIENT);
    EXPECT_EQ(loose.CENTRE, before.CENTRE);
}

TEST_F(Zmatrix, OutputMoleculeReceivesTheZmatrix) {
    Molecule_Record m = molecule_fixture::ethanol();
    // Blank rows, so the references checked at the end must have been found by the conversion.
    m.CONN.assign(9, {});
    // Starts with one unrelated atom, which has to be replaced entirely by the nine converted
    // ones.
    Molecule_Record out = make("F", {{"X", {9, 9, 9}}});
    Molecule_Tools::Cartesian_to_Zmatrix(m, &out);
    ASSERT_FALSE(Molecule_Tools::Err_Molec);
    EXPECT_EQ(out.COORD_KIND, "Z");
    EXPECT_EQ(out.ATOM_COUNT, 9);
    expect_near3(out.I_COOR[1], {1.52315f, 0, 0}, kTol);
    // With a separate output the input keeps its Cartesian coordinates but does receive the
    // connectivity that was found.
    EXPECT_EQ(m.COORD_KIND, "C");
    EXPECT_EQ(m.I_COOR, molecule_fixture::ethanol().I_COOR);
    EXPECT_TRUE(m.CONN_VALID);
    EXPECT_EQ(m.CONN[8], (IVec3{3, 2, 7}));
}

TEST_F(Zmatrix, FailuresLeaveTheOutputReset) {
    const auto four = [] { return make("C", {{"C", {0, 0, 0}}, {"C", {1.5f, 0, 0}}, {"C", {1.5f, 1.5f, 0}}, {"C", {3, 1.5f, 0}}}); };
    struct Case {
        const char* what;
        Molecule_Record molecule;
        std::string text;
    };
    std::vector<Case> cases;
    cases.push_back({"fractional", make("F", {{"C", {0, 0, 0}}, {"C", {1, 0, 0}}, {"C", {0, 1, 0}}}),
                     "Error in Cartesian_to_Zmatrix: the input molecule is not in Cartesian coordinates"});
    cases.push_back({"lower-case c", make("c", {{"C", {0, 0, 0}}, {"C", {1, 0, 0}}, {"C", {0, 1, 0}}}),
                     "Error in Cartesian_to_Zmatrix: the input molecule is not in Cartesian coordinates"});
    cases.push_back({"no atoms", make("C", {}), "Error in Cartesian_to_Zmatrix: Not atoms are defined"});
    cases.push_back({"two atoms", make("C", {{"C", {0, 0, 0}}, {"C", {1, 0, 0}}}),
                     "Error in Cartesian_to_Zmatrix: You need at least three atoms"});
    // Atom 4 may refer only to atoms 1 to 3. The rows try 0, a number past the molecule, a
    // negative one, and a bad third reference after two good ones.
    for (IVec3 ref : {IVec3{0, 1, 2}, IVec3{5, 1, 2}, IVec3{1, -1, 2}, IVec3{3, 2, 99}}) {
        Molecule_Record m = four();
        m.CONN_VALID = true;
        m.CONN[3] = ref;
        cases.push_back({"bad reference of atom 4", m, "Error in Cartesian_to_Zmatrix: the connectivity is wrong for atom: C4                  "});
    }
    cases.push_back({"collinear frame of a placed molecule", placed({0, 0, 0}, {1.5f, 0, 0}, {3, 0, 0}),
                     "Error in Cartesian_to_Zmatrix: the frame atoms are coincident or collinear"});
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        Molecule_Tools::Clear_Mol_Error();
        // Connectivity found during the conversion would be stored in the molecule and break the
        // comparison with before, so it is marked valid in advance.
        if (std::string(c.what) == "collinear frame of a placed molecule") c.molecule.CONN_VALID = true;
        const Molecule_Record before = c.molecule;
        // Filled beforehand, so that the reset to an empty record on failure can be seen.
        Molecule_Record out = make("Z", {{"X", {1, 2, 3}}});
        Molecule_Tools::Cartesian_to_Zmatrix(c.molecule, &out);
        EXPECT_TRUE(Molecule_Tools::Err_Molec);
        EXPECT_EQ(Molecule_Tools::Err_Molec_Mess, message(c.text));
        EXPECT_EQ(out, Molecule_Record{});
        EXPECT_EQ(c.molecule, before);
    }
}

TEST_F(Zmatrix, FlagSetOnEntryMeansWrongConnectivity) {
    Molecule_Record m = molecule_fixture::ethanol();
    // The conversion tests the flag after running Connectivity and cannot tell an older failure
    // from a new one. Callers must clear the error first; otherwise the earlier message is
    // replaced and CONN_VALID stays false although the rows were filled in.
    Molecule_Tools::Set_Molecule_Error("an earlier failure");
    Molecule_Tools::Cartesian_to_Zmatrix(m);
    EXPECT_TRUE(Molecule_Tools::Err_Molec);
    EXPECT_EQ(Molecule_Tools::Err_Molec_Mess, message("Error in Cartesian_to_Zmatrix: the connectivity is wrong"));
    EXPECT_FALSE(m.CONN_VALID);
    EXPECT_EQ(m.COORD_KIND, "C");
    EXPECT_EQ(m.CONN[3], (IVec3{1, 2, 3}));  // Connectivity ran
}

TEST_F(Zmatrix, CoincidentAtomsGiveNoNaN) {
    // Every distance is zero, so no angle or torsion is defined. The conversion must still
    // succeed; which values it stores is left open as long as none is NaN.
    Molecule_Record m = make("C", {{"C", {0, 0, 0}}, {"C", {0, 0, 0}}, {"C", {0, 0, 0}}, {"C", {0, 0, 0}}});
    m.CONN_VALID = true;
    m.CONN[3] = {1, 2, 3};
    Molecule_Tools::Cartesian_to_Zmatrix(m);
    ASSERT_FALSE(Molecule_Tools::Err_Molec);
    for (const Vec3& x : m.I_COOR)
        for (float v : x) EXPECT_FALSE(std::isnan(v));
}

}  // namespace
