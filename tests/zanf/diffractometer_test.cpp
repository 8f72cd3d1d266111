// Diffractometer geometry: UB matrices and their listing, four-circle, normal-beam, Laue and
// detector geometry, psi rotations and twin laws.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "base/Text.h"
#include "base/Units.h"
#include "tests/base/output_lines.h"
#include "tests/base/temp_folder.h"
#include "tests/zanf/mat3_checks.h"
#include "zanf/Diffractometer_Tools.h"
#include "zanf/Diffractometer_Tools/Internal.h"
#include "zanf/FacilityData_Tools.h"
#include "zanf/Geometry_Tools.h"

namespace {

using namespace Diffractometer_Tools;
using test_support::expect_near;
using test_support::lines_of;

// Degrees to radians: multiply by it to enter std::sin and std::cos, divide by it to turn an arc
// result back into degrees. It is a double, so expected values are worked out in double before
// they are narrowed for the comparison.
constexpr double D2R = 0.017453292519943295;

// Equal edges and right angles make hand checks easy: the reciprocal edge is 1/a, so cubic(5)
// gives 0.2 with no factor of 2 pi.
Cell_Type cubic(float a) {
    Cell_Type c;
    CellMetrics_Tools::Set_Crystal_Cell_NoStd({a, a, a}, {90, 90, 90}, c);
    return c;
}

// Sends the listing through unit 22 into a scratch file and returns its text. The unit is closed
// before the file is read back, and the text is returned by value, so nothing depends on the
// folder once dir goes out of scope. The open is checked with EXPECT because the ASSERT macros do
// not compile in a function that returns a value.
std::string listing_of(const Mat3& ub) {
    test_support::TempFolder dir;
    const std::string path = dir.file("ub.txt");
    EXPECT_EQ(base::open_unit(22, path, base::OpenMode::Replace), 0);
    Print_UB_Matrix(ub, 22);
    base::close_unit(22);
    return test_support::read_file(path);
}

// ---------------------------------------------------------------------------------------
// UB matrix.

TEST(UBMatrix, TwoReflectionsOfACubicCellAndItsListing) {
    const Cell_Type c = cubic(5.0f);
    Mat3 ub{};
    bool ok = false;
    // Starts non-empty, so that the check for an empty message shows that a successful call clears
    // it.
    std::string msg = "x";
    UB_From_Two_Reflections(1.0f, c, {1, 0, 0}, {0, 1, 0}, 0.0f, ub, ok, msg);
    ASSERT_TRUE(ok);
    EXPECT_EQ(msg, "");
    // sin(theta) = lambda |h*| / 2 = 1 x 0.2 / 2 = 0.1.
    const float th = float(std::asin(0.1));
    EXPECT_NEAR(th / D2R, 5.7392, 1e-4);
    const float s = std::sin(th), co = std::cos(th);
    // Columns are the reciprocal axes in diffractometer coordinates. With omega 0, B* points at
    // -theta in the equatorial plane and A* 90 degrees ahead at 90 - theta. C* must then point
    // down, at -0.2, for the determinant to stay positive.
    const Mat3 want = {{{0.2f * s, 0.2f * co, 0}, {0.2f * co, -0.2f * s, 0}, {0, 0, -0.2f}}};
    expect_near(ub, want, 1e-6f);

    std::array<float, 6> direct{}, recip{};
    // Called without a unit, the routine still hands back both cells through the pointers: edges
    // in slots 0 to 2, angles in slots 3 to 5.
    Print_UB_Matrix(ub, std::nullopt, &direct, &recip);
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(direct[k], 5.0f, 1e-4f);
        EXPECT_NEAR(direct[k + 3], 90.0f, 1e-3f);
        EXPECT_NEAR(recip[k], 0.2f, 1e-6f);
    }
    const std::string out = listing_of(ub);
    // The expected angles follow from theta = 5.7392: A* is 90 - theta = 84.2608 from X, B* is 90
    // + theta = 95.7392 from Y, and C* runs against Z, hence 180.
    EXPECT_TRUE(test_support::in_order(
        out, {"", " => Parameters deduced from the UB matrix ",
              " => Direct     cell dimensions:      5.00000     5.00000     5.00000      90.0000  90.0000  90.0000",
              " => Reciprocal cell dimensions:   0.20000000  0.20000000  0.20000000      90.0000  90.0000  90.0000",
              "", " =>               UB-Matrix                                          Inverse of UB-Matrix ",
              "           A*            B*            C*                 X(PH=0,CH=0)  Y(PH=90,CH=0)    Z(CHI=90)",
              "", "    With all diffractometer angles set to 0, the angles between the ",
              "    reciprocal (A*,B*,C*) and diffractometer (X,Y,Z) axes are ...",
              "    (A*-X  B*-X  C*-X)  (     84.2608      5.7392     90.0000)",
              "    (A*-Y  B*-Y  C*-Y)  (      5.7392     95.7392     90.0000)",
              "    (A*-Z  B*-Z  C*-Z)  (     90.0000     90.0000    180.0000)"}));
    // The thirteen lines named above and the three matrix rows X, Y and Z make sixteen, so an
    // extra or a lost line shows up here.
    EXPECT_EQ(lines_of(out).size(), 16u);
}

TEST(UBMatrix, IdentityAndSingularListings) {
    const std::vector<std::string> lines = lines_of(listing_of(Vector3D_Tools::IDENTITY_3));
    ASSERT_EQ(lines.size(), 16u);
    // The inverse is the adjugate over the determinant: its zero cofactors may be -0.
    EXPECT_EQ(lines[7], "  X    1.00000000    0.00000000    0.00000000          H    1.00000000   -0.00000000    0.00000000");
    EXPECT_EQ(lines[15], "    (A*-Z  B*-Z  C*-Z)  (     90.0000     90.0000      0.0000)");
    // A singular matrix lists zeros, never non-numbers.
    const Mat3 flat = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 0}}};
    // The third row is zero, so the determinant is 0 and dividing the adjugate by it would give no
    // usable inverse.
    const std::string out = listing_of(flat);
    EXPECT_EQ(out.find("NaN"), std::string::npos);
    EXPECT_TRUE(test_support::holds(out, " => Direct     cell dimensions:      0.00000     0.00000     0.00000       0.0000   0.0000   0.0000"));
}

TEST(UBMatrix, FailuresOfTheBuilders) {
    const Cell_Type c = cubic(5.0f);
    // A recognisable fill: the comparison with zero tolerance further down shows that the refused
    // calls leave the caller's matrix as it was.
    const Mat3 keep = {{{7, 7, 7}, {7, 7, 7}, {7, 7, 7}}};
    Mat3 ub = keep;
    bool ok = true;
    std::string msg;
    // One vector parallel and one antiparallel to (1 0 0). Neither spans a plane with it, so no
    // orientation can be derived, whatever the length or sign.
    for (const Vec3& h2 : {Vec3{2, 0, 0}, Vec3{-1, 0, 0}}) {
        UB_From_Two_Reflections(1.0f, c, {1, 0, 0}, h2, 0.0f, ub, ok, msg);
        EXPECT_FALSE(ok);
        EXPECT_EQ(msg, UB_COLINEAR_MESSAGE);
    }
    // Beyond the limiting sphere (lambda |h*| / 2 = 2): refused, not a UB of 90-degree angles.
    UB_From_Two_Reflections(20.0f, c, {1, 0, 0}, {0, 1, 0}, 0.0f, ub, ok, msg);
    EXPECT_FALSE(ok);
    EXPECT_EQ(msg, UB_UNREACHABLE_MESSAGE);
    // Covers the three refusals so far, the two colinear pairs and the unreachable reflection,
    // since ub has not been refilled in between.
    expect_near(ub, keep, 0.0f);

    Zone_Record z;
    z.Axis = {0, 0, 1};
    // A reflection lies in the zone when its indices times the axis sum to zero. Here 1x0 + 0x0 -
    // 1x1 = -1, so it is refused, and the message quotes both triples with three decimals.
    UB_From_Reflection_And_Zone(1.0f, c, z, {1, 0, -1}, 0.0f, ub, ok, msg);
    EXPECT_FALSE(ok);
    EXPECT_EQ(msg, "The given reflection:    1.000   0.000  -1.000 is not perpendicular to:    0.000   0.000   1.000");
    // A zero axis is perpendicular to any reflection, so the test for perpendicularity cannot
    // catch it. It fails later, when no plane can be built from it, and with a different message.
    z.Axis = {0, 0, 0};
    UB_From_Reflection_And_Zone(1.0f, c, z, {1, 0, 0}, 0.0f, ub, ok, msg);
    EXPECT_FALSE(ok);
    EXPECT_EQ(msg, UB_PLANE_FAILED_MESSAGE);
}

TEST(UBMatrix, ReflectionAndZone) {
    const Cell_Type c = cubic(5.0f);
    Zone_Record z;
    z.Axis = {0, 0, 1};
    Mat3 ub{};
    bool ok = false;
    std::string msg;
    // h along Vector_1 = (1 0 0): the second vector is Vector_2 = (0 1 0).
    const Vec3 h = {2, 0, 0};
    UB_From_Reflection_And_Zone(1.0f, c, z, h, 30.0f, ub, ok, msg);
    ASSERT_TRUE(ok) << msg;
    // The zone record is an output as well: the builder fills in the two lattice vectors that span
    // the plane perpendicular to the axis.
    EXPECT_EQ(z.Vector_1, (CellMetrics_Tools::IVec3{1, 0, 0}));
    EXPECT_EQ(z.Vector_2, (CellMetrics_Tools::IVec3{0, 1, 0}));
    // h in reflecting position at omega = 30: its vector points at omega - theta, in the
    // equatorial plane; the second one 90 degrees further on.
    const Vec3 zh = Vector3D_Tools::mat_vector(ub, h);
    // |h*| is 0.4 for (2 0 0), so sin(theta) = 0.2 and theta is about 11.54. The vector should
    // therefore point at about 18.46 degrees and its partner at about 108.46.
    const double th = std::asin(0.2) / D2R;
    EXPECT_NEAR(std::atan2(zh[1], zh[0]) / D2R, 30.0 - th, 1e-3);
    EXPECT_NEAR(zh[2], 0.0f, 1e-6f);
    const Vec3 z2 = Vector3D_Tools::mat_vector(ub, {0, 1, 0});
    EXPECT_NEAR(std::atan2(z2[1], z2[0]) / D2R, 120.0 - th, 1e-3);
    // 0.005 off the zone plane is still accepted (then the second vector is (1 0 0)).
    UB_From_Reflection_And_Zone(1.0f, c, z, {0, 1, 0.005f}, 30.0f, ub, ok, msg);
    EXPECT_TRUE(ok) << msg;
}

// ---------------------------------------------------------------------------------------
// Four-circle geometry.

TEST(FourCircle, AngleReductions) {
    // Here both ends of the range stay as they are: 540 - 360 = 180 is kept, and so is -180. Only
    // what lies beyond them is shifted by whole turns.
    EXPECT_EQ(Normalize_Angle(540.0f), 180.0f);
    EXPECT_EQ(Normalize_Angle(-190.0f), 170.0f);
    EXPECT_EQ(Normalize_Angle(-180.0f), -180.0f);
    // This helper differs at the ends: exactly 180 and exactly -180 each move by a full turn and
    // swap signs. The two helpers are therefore not interchangeable on the boundary.
    EXPECT_EQ(detail::reduce_angle(180.0f), -180.0f);
    EXPECT_EQ(detail::reduce_angle(-180.0f), 180.0f);
    EXPECT_EQ(detail::reduce_angle(370.0f), 10.0f);
}

TEST(FourCircle, BisectingSettingsAndFrames) {
    float tth, om, ch, ph;
    // An unlikely start value, so that a status of 0 proves that the routine wrote it.
    int ierr = 9;
    // A vector along the phi axis: chi is 90 and any phi would do, so 0 is the agreed answer.
    // sin(theta) = 0.5 / 2 = 0.25 gives omega 14.4775 and 2theta twice that.
    Angles_From_Z1(1.0f, {0, 0, 0.5f}, tth, om, ch, ph, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_NEAR(ch, 90.0f, 1e-5f);
    EXPECT_EQ(ph, 0.0f);
    EXPECT_NEAR(om, 14.4775f, 1e-4f);
    EXPECT_NEAR(tth, 28.955f, 1e-3f);
    // Just past the reach of the wavelength: sin(theta) would be 2.0002 / 2 = 1.0001. Status 2
    // comes back with zeroed angles, so no arcsine of a value above 1 gets out.
    Angles_From_Z1(1.0f, {0, 0, 2.0002f}, tth, om, ch, ph, ierr);
    EXPECT_EQ(ierr, 2);
    EXPECT_EQ(tth + om + ch + ph, 0.0f);
    // A vector of length 0.00005 is too short to have a usable direction, which has its own
    // status, 1.
    Angles_From_Z1(1.0f, {5e-5f, 0, 0}, tth, om, ch, ph, ierr);
    EXPECT_EQ(ierr, 1);

    // The two forms of z1 agree; the bisecting angles give the vector back.
    const Vec3 a = Z1_From_Four_Circle(1.5f, 40.0f, 27.0f, 33.0f, -71.0f);
    const Vec3 b = Z1_From_Angles(1.5f, 40.0f, 27.0f, 33.0f, -71.0f);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(a[k], b[k], 1e-6f);
    // The wavelength has to be the same in both directions. It sets theta on the way in and the
    // length of the vector on the way back.
    const Vec3 z1 = {0.21f, -0.13f, 0.34f};
    Angles_From_Z1(1.2f, z1, tth, om, ch, ph, ierr);
    const Vec3 back = Z1_From_Four_Circle(1.2f, tth, om, ch, ph);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(back[k], z1[k], 1e-6f);
    // Bisecting: z3 along +X.
    const Vec3 z3 = Z3_From_Z1(z1, ch, ph);
    EXPECT_NEAR(z3[1], 0.0f, 1e-6f);
    EXPECT_NEAR(z3[2], 0.0f, 1e-6f);
    // Going to the frame after omega, chi and phi and back must cancel for an arbitrary setting,
    // not just a bisecting one, provided the three angles are given in the same order.
    const Vec3 r = Z1_From_Z4(Z4_From_Z1(z1, 10, 20, 30), 10, 20, 30);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(r[k], z1[k], 1e-6f);
}

TEST(FourCircle, InstrumentSettings) {
    // The instrument and the orientation are globals shared by the tests of this program, so this
    // test begins from a blank instrument and then sets just the limits it needs.
    FacilityData_Tools::Current_Instrm = {};
    FacilityData_Tools::Current_Instrm.ANG_LIMITS[0] = {0.0f, 150.0f};
    const float el = 10.0f, az = 30.0f;
    // A vector of length 0.5 given by elevation and azimuth, so that the expected chi and phi can
    // be read off directly.
    const Vec3 h = {float(0.5 * std::cos(el * D2R) * std::cos(az * D2R)),
                    float(0.5 * std::cos(el * D2R) * std::sin(az * D2R)), float(0.5 * std::sin(el * D2R))};
    float tth = 0, om = 0, ch = 0, ph = 0;
    int ierr = 9;
    // Geometry 2 picks the other equivalent setting: chi = 180 - 10 = 170 and phi = 30 - 180 =
    // -150. Geometry 1, used below, gives the plain pair 10 and 30 for the same vector.
    Four_Circle_Angles(h, tth, om, ch, ph, ierr, 1.0f, &Vector3D_Tools::IDENTITY_3, 2);
    EXPECT_EQ(ierr, 0);
    EXPECT_NEAR(ch, 170.0f, 1e-4f);
    EXPECT_NEAR(ph, -150.0f, 1e-4f);
    // The current orientation and instrument supply what is not given.
    FacilityData_Tools::Set_Current_UB(1.0f, Vector3D_Tools::IDENTITY_3);
    FacilityData_Tools::Current_Instrm.IGEOM = 1;
    Four_Circle_Angles(h, tth, om, ch, ph, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_NEAR(ch, 10.0f, 1e-4f);
    EXPECT_NEAR(ph, 30.0f, 1e-4f);
    // Outside the 2theta limits.
    FacilityData_Tools::Current_Instrm.ANG_LIMITS[0] = {0.0f, 20.0f};
    Four_Circle_Angles(h, tth, om, ch, ph, ierr);
    EXPECT_EQ(ierr, 1);
    // Both globals go back to their blank state for the tests that follow. The checks above are
    // EXPECTs, so a failed one does not skip this.
    FacilityData_Tools::Current_Instrm = {};
    FacilityData_Tools::Current_Orient = {};
}

TEST(FourCircle, DSpacings) {
    float d = 9, th = 9;
    int ierr = 9;
    // For a cubic cell d = a / sqrt(h2 + k2 + l2) = 4 / sqrt(3) = 2.3094.
    D_Theta_From_Cell(1.0f, {1, 1, 1}, {4, 4, 4, 90, 90, 90}, d, th, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_NEAR(d, 2.3094f, 1e-4f);
    EXPECT_NEAR(th, float(std::asin(1.0 / (2 * 2.3094011)) / D2R), 1e-3f);
    // A cell without volume and a zero reflection: a status, d and theta 0.
    D_Theta_From_Cell(1.0f, {1, 1, 1}, {4, 4, 4, 0.001f, 0.001f, 0.001f}, d, th, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(d, 0.0f);
    D_Theta_From_Cell(1.0f, {0, 0, 0}, {4, 4, 4, 90, 90, 90}, d, th, ierr);
    EXPECT_EQ(ierr, 1);
    EXPECT_EQ(d, 0.0f);
    // The spacing is fine, but sin(theta) = 10 / (2 x 2.3094) is about 2.17. The failure belongs
    // to the wavelength, so it has a status of its own and theta is 0.
    D_Theta_From_Cell(10.0f, {1, 1, 1}, {4, 4, 4, 90, 90, 90}, d, th, ierr);
    EXPECT_EQ(ierr, 2);
    EXPECT_EQ(th, 0.0f);
    D_Theta_From_Z(1.0f, {0, 0.5f, 0}, d, th, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_FLOAT_EQ(d, 2.0f);
}

// ---------------------------------------------------------------------------------------
// Psi rotations.

TEST(Psi, ReferencePairRoundTripAndScans) {
    Vec3 mw{}, lab{};
    int ierr = 9;
    // Both vectors come back with unit length although the reflection is 2 long. The zero
    // reflection below has no direction to refer to and is refused.
    Psi_Reference_Pair({0, 0, 2}, Vector3D_Tools::IDENTITY_3, mw, lab, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(mw, (Vec3{0, 1, 0}));
    EXPECT_EQ(lab, (Vec3{0, 0, 1}));
    Psi_Reference_Pair({0, 0, 0}, Vector3D_Tools::IDENTITY_3, mw, lab, ierr);
    EXPECT_EQ(ierr, -1);

    // Deliberately neither diagonal nor symmetric, so that swapping rows and columns would change
    // the result.
    const Mat3 ub = {{{0.2f, 0.01f, 0}, {0, 0.18f, 0.02f}, {0.01f, 0, 0.15f}}};
    const Vec3 h = {1, 2, 1};
    const Vec3 z1 = Vector3D_Tools::mat_vector(ub, h);
    float tth, om, ch, ph;
    Angles_From_Z1(1.0f, z1, tth, om, ch, ph, ierr);
    float psi = 0;
    // Reads the azimuth of the bisecting setting. Feeding it to Angles_At_Psi must return that
    // same setting, which ties the two routines to one zero point and one sense of rotation.
    Psi_Of_Setting(h, z1, om, ch, ph, ub, psi, ierr);
    ASSERT_EQ(ierr, 0);
    float om2 = om, ch2 = ch, ph2 = ph;
    Angles_At_Psi(h, z1, psi, ub, om2, ch2, ph2, ierr);
    ASSERT_EQ(ierr, 0);
    EXPECT_NEAR(om2, om, 1e-3f);
    EXPECT_NEAR(ch2, ch, 1e-3f);
    EXPECT_NEAR(ph2, ph, 1e-3f);
    // Another azimuth keeps the diffraction vector where it was.
    Angles_At_Psi(h, z1, psi + 40.0f, ub, om2, ch2, ph2, ierr);
    // A psi rotation turns the crystal about the diffraction vector itself, so in the frame after
    // omega, chi and phi the vector must not move, even though the three angles do.
    const Vec3 z4a = Z4_From_Z1(z1, om, ch, ph), z4b = Z4_From_Z1(z1, om2, ch2, ph2);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(z4a[k], z4b[k], 1e-5f);

    std::array<float, 5> p{}, o{}, c{}, f{};
    std::array<bool, 5> fl{};
    // The first row holds the lower limits, the second the upper ones. The window from -1 to -0.5
    // degree is so narrow that no step of this scan falls inside it, and the rejected points must
    // read false and 0.
    const Angle_Limits none = {{{-1, -1, -1}, {-0.5f, -0.5f, -0.5f}}};
    Psi_Scan({0.1f, 0.2f, 0.3f}, 20.0f, 0.0f, 90.0f, 5, none, p, o, c, f, fl);
    for (int i = 0; i < 5; ++i) {
        EXPECT_FALSE(fl[i]);
        EXPECT_EQ(p[i], 0.0f);
    }
    // Limits wider than a full turn either way, so that no step is turned down on account of its
    // angles.
    const Angle_Limits all = {{{-400, -400, -400}, {400, 400, 400}}};
    // With a single point there is no interval to divide the range by; the point has to fall on
    // the start, 15. The flags past the requested count stay false.
    Psi_Scan({0.1f, 0.2f, 0.3f}, 20.0f, 15.0f, 90.0f, 1, all, p, o, c, f, fl);
    EXPECT_TRUE(fl[0]);
    EXPECT_EQ(p[0], 15.0f);
    EXPECT_FALSE(fl[1]);
}

TEST(Psi, FixedDirection) {
    const Vec3 z1 = {0.3f, 0.1f, 0.2f};
    // Not const, because the routine may reverse it: z1 has a positive third component, so a
    // direction pointing down is flipped.
    Vec3 n = {0, 0, -1};
    float psi = 0, chi = 0, phi = 0, delta = 0, omega = 0, eps = 0;
    int ierr = 9;
    Angles_Fixed_Direction(1.0f, z1, Vector3D_Tools::IDENTITY_3, n, psi, chi, phi, delta, omega, eps, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(n, (Vec3{0, 0, 1}));  // turned to the side of z1
    EXPECT_NEAR(delta, float(std::asin(0.2) / D2R), 1e-4f);
    // |z1|2 = 0.09 + 0.01 + 0.04 = 0.14, so cos(2theta) = 1 - 0.14 / 2 = 0.93.
    const double tth = 2.0 * std::asin(0.5 * std::sqrt(0.14));
    // The right spherical triangle cos(2theta) = cos(eps) cos(delta), solved for eps: 0.93 /
    // 0.9798 = 0.9492, about 18.3 degrees.
    EXPECT_NEAR(eps, float(std::acos(std::cos(tth) / std::cos(std::asin(0.2))) / D2R), 1e-3f);
    Vec3 zero = {0, 0, 0};
    Angles_Fixed_Direction(1.0f, z1, Vector3D_Tools::IDENTITY_3, zero, psi, chi, phi, delta, omega, eps, ierr);
    EXPECT_EQ(ierr, -1);
}

// ---------------------------------------------------------------------------------------
// Normal-beam, lifted-detector and Laue geometry.

TEST(NormalBeam, AnglesConversionsAndLaue) {
    float g = 9, w = 9, n = 9;
    int ierr = 9;
    // The vector lies along the vertical rotation axis. Turning the crystal about that axis never
    // moves it, so it cannot be brought into reflection.
    Normal_Beam_Angles(1.0f, {0, 0, 0.3f}, g, w, n, ierr);
    EXPECT_EQ(ierr, -1);
    // The angles of a vector give it back.
    const Vec3 z = {0.3f, -0.2f, 0.15f};
    Normal_Beam_Angles(1.0f, z, g, w, n, ierr);
    // The round trip below is meaningless without valid angles, so the test stops here if there
    // are none.
    ASSERT_EQ(ierr, 0);
    const Vec3 zb = Z_From_Normal_Beam(1.0f, g, w, n);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(zb[k], z[k], 1e-5f);

    float gamma = 0, omnb = 0, nu = 0, tth = 0, th = 0, chi = 0, phi = 0;
    Four_Circle_To_Normal_Beam(40.0f, 20.0f, 30.0f, 25.0f, gamma, omnb, nu, ierr);
    ASSERT_EQ(ierr, 0);
    Normal_Beam_To_Four_Circle(gamma, omnb, nu, tth, th, chi, phi);
    EXPECT_NEAR(tth, 40.0f, 1e-3f);
    EXPECT_NEAR(chi, 30.0f, 1e-3f);
    EXPECT_NEAR(phi, 25.0f, 1e-3f);
    // 2theta = 0 has no normal-beam omega: a status, not a non-number.
    Four_Circle_To_Normal_Beam(0.0f, 0.0f, 30.0f, 25.0f, gamma, omnb, nu, ierr);
    EXPECT_EQ(ierr, 3);
    // With zero detector angles the diffraction vector vanishes and its chi and phi are arbitrary.
    // They may take any value but must remain numbers.
    Normal_Beam_To_Four_Circle(0.0f, 5.0f, 0.0f, tth, th, chi, phi);
    EXPECT_FALSE(std::isnan(chi) || std::isnan(phi));

    float lam = 0;
    ierr = 0;
    // The beam runs along +Y, so the wavelength that reflects z is -2 z[1] / |z|2 = 1 / 0.25 = 4.
    // The vector opposes the beam exactly, which is back-scattering: gamma 180, nu 0.
    Laue_Angles({0, -0.5f, 0}, lam, g, n, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_FLOAT_EQ(lam, 4.0f);
    EXPECT_EQ(n, 0.0f);
    EXPECT_NEAR(g, 180.0f, 1e-4f);
    // Here the wavelength is 1 / 0.5 = 2 and the incident vector (0 0.5 0) plus z leaves (0 0
    // 0.5). Gamma has no meaning for a vertical beam and is set to 0.
    Laue_Angles({0, -0.5f, 0.5f}, lam, g, n, ierr);  // straight up: m = 1
    EXPECT_EQ(ierr, 0);
    EXPECT_NEAR(n, 90.0f, 1e-4f);
    EXPECT_EQ(g, 0.0f);
    // With a positive component along the beam the formula would need a negative wavelength, so
    // the vector cannot reflect at all.
    Laue_Angles({0, 0.5f, 0}, lam, g, n, ierr);
    EXPECT_EQ(ierr, 1);
    EXPECT_EQ(lam, 0.0f);

    int side = 0;
    std::array<float, 4> res{};
    Normal_Beam_Setting(1.0f, Vector3D_Tools::IDENTITY_3, {0.3f, 0.1f, 0.05f}, side, res, ierr);
    EXPECT_EQ(side, 1);
    EXPECT_EQ(ierr, 0);
    // The last slot holds theta: |z|2 = 0.09 + 0.01 + 0.0025 = 0.1025, which gives about 9.2
    // degrees.
    EXPECT_NEAR(res[3], float(std::asin(0.5 * std::sqrt(0.1025)) / D2R), 1e-4f);

    float c2 = 0, p2 = 0;
    const float s45 = float(std::sqrt(2.0));  // |z| = 2 sin 45 / lambda
    // With lambda 1 the vector has 2theta = 90, equal to the 90 handed in, so this is a boundary
    // case.
    Angles_Lifted_Detector(1.0f, {0, 0, s45}, 90.0f, c2, p2, g, w, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(g, 90.0f);
    EXPECT_EQ(w, 90.0f);
}

// ---------------------------------------------------------------------------------------
// Area detectors.

class Detector : public ::testing::Test {
protected:
    // Runs after the test body even when an ASSERT has ended it early, so the detector, instrument
    // and orientation set by one test cannot leak into the next.
    void TearDown() override {
        Current_Detector = {};
        FacilityData_Tools::Current_Instrm = {};
        FacilityData_Tools::Current_Orient = {};
    }
};

TEST_F(Detector, CentrePixelRoundTripsAndBorders) {
    // Pixels count from 0, so the centre of 257 by 129 is ((257 - 1) / 2, (129 - 1) / 2) = (128,
    // 64). It must look exactly along the arm.
    Set_Detector_Geometry(500.0f, 1.0f, 1.5f, 257, 129, 2);
    float g = 0, n = 0, x = 0, z = 0, px = 128, pz = 64;
    int ierr = 9;
    Pixel_Angles(1, 35.0f, g, n, x, z, px, pz, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_FLOAT_EQ(g, 35.0f);
    EXPECT_EQ(n, 0.0f);
    for (int type : {1, 2, 3}) {
        Current_Detector = {0.0f, 3.0f, 400.0f, 0.0f, 0.8f, 1.2f, 200, 100, type};
        if (type != 3) Current_Detector.D1 = 2.0f;
        if (type == 1) Current_Detector.D4 = 5.0f;
        float gg = 0, nn = 0;
        px = 61.0f;
        pz = 23.0f;
        // A first argument of 1 goes from pixel to angles and -1 goes back. The results land in qx
        // and qz, which start at 0, so an untouched input cannot pass for a round trip.
        Pixel_Angles(1, 10.0f, gg, nn, x, z, px, pz, ierr);
        float qx = 0, qz = 0;
        Pixel_Angles(-1, 10.0f, gg, nn, x, z, qx, qz, ierr);
        EXPECT_EQ(ierr, 0) << type;
        EXPECT_NEAR(qx, 61.0f, 2e-3f) << type;
        EXPECT_NEAR(qz, 23.0f, 2e-3f) << type;
    }
    // The border pixel is outside.
    Current_Detector = {0.0f, 0.0f, 400.0f, 0.0f, 0.8f, 1.2f, 200, 100, 2};
    float gg = 0, nn = 0, qx = 0, qz = 0;
    px = 0.0f;
    pz = 50.0f;
    Pixel_Angles(1, 0.0f, gg, nn, x, z, px, pz, ierr);
    // The position is still handed back for a point on the border; it is the status that rejects
    // it. A caller has to test ierr and cannot rely on the coordinates looking wrong.
    Pixel_Angles(-1, 0.0f, gg, nn, x, z, qx, qz, ierr);
    EXPECT_NEAR(qx, 0.0f, 1e-3f);
    EXPECT_EQ(ierr, -1);
}

TEST_F(Detector, DiffractionVectorsOfPixelsAndFrames) {
    FacilityData_Tools::Current_Instrm.DIST_DET = 300.0f;
    FacilityData_Tools::Current_Instrm.ANODE_GAP = 1.0f;
    FacilityData_Tools::Current_Instrm.CATHODE_GAP = 1.0f;
    // An odd count of 101 puts the centre on a whole pixel, number 50, which is why 50 is used for
    // both directions below.
    FacilityData_Tools::Current_Instrm.HORIZ_PXEL = 101;
    FacilityData_Tools::Current_Instrm.VERT_PXEL = 101;
    FacilityData_Tools::Current_Instrm.IPSD = 2;
    Set_Detector_Geometry();  // from the current instrument
    EXPECT_EQ(Current_Detector.N1, 101);
    EXPECT_EQ(Current_Detector.Type, 2);
    // The frame routine below takes no wavelength, so 1.2 has to reach it through the current
    // orientation.
    FacilityData_Tools::Set_Current_UB(1.2f, Vector3D_Tools::IDENTITY_3);

    // The centre pixel with the arm at 2theta is the four-circle diffraction vector.
    const Vec3 z1 = Z1_From_Pixel(1.2f, 50, 50, 40.0f, 25.0f, 10.0f, 5.0f);
    const Vec3 fc = Z1_From_Four_Circle(1.2f, 40.0f, 25.0f, 10.0f, 5.0f);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(z1[k], fc[k], 1e-6f);

    FacilityData_Tools::SXTAL_Numor_Record scan;
    scan.Scan_Type = "q-scan";
    // Decoys: in a q-scan the four angles come from the frame, and using these header values
    // instead would miss the expected vector.
    scan.Angles = {1, 2, 3, 4, 0};
    scan.Frame_Values.allocate(7, 1);
    // Rows 4 to 7 of a frame carry 2theta, omega, chi and phi in that order. Rows and frames both
    // count from 1.
    for (int k = 4; k <= 7; ++k) scan.Frame_Values(k, 1) = std::array<float, 4>{40.0f, 25.0f, 10.0f, 5.0f}[k - 4];
    int ierr = 9;
    const Vec3 zf = Z1_From_Frame_Pixel(50, 50, 1, scan, &ierr);
    EXPECT_EQ(ierr, 0);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(zf[k], fc[k], 1e-6f);
    scan.Scan_Type = "omega";
    // In an omega scan the fixed angles come from the header, here phi 5, chi 10 and 2theta 40.
    // The 0 in the omega slot must give way to the value stored with the frame.
    scan.Angles = {5, 10, 0, 40, 0};
    scan.Frame_Values.allocate(4, 2);
    // Frame 1 holds a wrong omega on purpose, so that reading the first frame instead of the
    // requested second one is noticed.
    scan.Frame_Values(4, 1) = 99;
    scan.Frame_Values(4, 2) = 25.0f;
    const Vec3 zo = Z1_From_Frame_Pixel(50, 50, 2, scan, &ierr);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(zo[k], fc[k], 1e-6f);
    // The table has two frames, so number 3 is refused with a status instead of being read past
    // the end.
    Z1_From_Frame_Pixel(50, 50, 3, scan, &ierr);
    EXPECT_EQ(ierr, -1);
    // An unknown detector type must be reported by the pixel routine through its optional status.
    Current_Detector.Type = 7;
    Z1_From_Pixel(1.2f, 50, 50, 40.0f, 25.0f, 10.0f, 5.0f, &ierr);
    EXPECT_EQ(ierr, -1);
}

TEST_F(Detector, TimeOfFlight) {
    float lam = 2.0f, nu = 5.0f, g = 20.0f, x = 0, z = 0, px = 0, tof = 0, pz = 0;
    int ierr = 0;
    // An empty record has no distances or pixel counts to work with, and the routine has to say so
    // before it divides by them.
    Set_Tof_Detector_Geometry({});
    Tof_Pixel_Angles(-1, 10.0f, lam, nu, g, x, z, px, tof, pz, ierr);
    EXPECT_EQ(ierr, -1);  // no detector parameters
    Set_Tof_Detector_Geometry({10.0f, 1.0f, 0.8f, 0.6f, 0, 0, 0, 0.0f, 3956.0f, 64, 48});
    ierr = 0;
    // Direction -1 turns wavelength and angles into a pixel and a flight time; direction 1 undoes
    // it. The second call writes to fresh variables, so the comparison tests computed values.
    Tof_Pixel_Angles(-1, 10.0f, lam, nu, g, x, z, px, tof, pz, ierr);
    ASSERT_EQ(ierr, 0);
    float lam2 = 0, nu2 = 0, g2 = 0;
    Tof_Pixel_Angles(1, 10.0f, lam2, nu2, g2, x, z, px, tof, pz, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_NEAR(lam2, 2.0f, 1e-4f);
    EXPECT_NEAR(g2, 20.0f, 1e-3f);
    EXPECT_NEAR(nu2, 5.0f, 1e-3f);
    // TearDown does not cover the time-of-flight geometry, so the test clears it itself.
    Set_Tof_Detector_Geometry({});
}

// ---------------------------------------------------------------------------------------
// Twin laws.

class TwinLaws : public ::testing::Test {
protected:
    // The counter is shared with listing(), so no two files of a test get the same name. The
    // stream is a temporary and closes at the end of its statement, which means the text is
    // complete before the path is returned.
    std::string file_of(const std::string& text) {
        const std::string path = dir_.file("twin" + std::to_string(++count_) + ".txt");
        std::ofstream(path) << text;
        return path;
    }
    // Reads the law from a file on unit 31.
    void read(const std::string& text, Twin_Law_Record& twin, bool& ok) {
        EXPECT_EQ(base::open_unit(31, file_of(text), base::OpenMode::Old), 0);
        Read_Twin_Law(twin, ok, 31);
        base::close_unit(31);
    }
    // The record is passed by non-const reference because writing the listing also replaces its
    // matrices with the final ones. Checks made afterwards see the converted matrices, not the
    // ones read.
    std::string listing(Twin_Law_Record& twin, const Cell_Type* cell = nullptr) {
        const std::string path = dir_.file("list" + std::to_string(++count_) + ".txt");
        EXPECT_EQ(base::open_unit(32, path, base::OpenMode::Replace), 0);
        Write_Twin_Law(twin, 32, cell);
        base::close_unit(32);
        return test_support::read_file(path);
    }
    test_support::TempFolder dir_;
    int count_ = 0;
};

TEST_F(TwinLaws, ReadingTheFile) {
    Twin_Law_Record twin;
    bool ok = false;
    // TWIN_end stops the reading, so the type given after it has no effect and the record keeps
    // its defaults. Lines starting with ! or # are skipped.
    read("! only a comment\n# another\nTWIN_end\nTWIN_typ 3\n", twin, ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(twin.Name, " No-name ");
    EXPECT_EQ(twin.Twin_Typ, 0);
    EXPECT_EQ(twin.N_Twins, 0);

    // A type 4 law gets the identity as its first domain, so two rotations make three matrices.
    // Commas may separate the numbers, and the name keeps the blanks that follow its keyword.
    read("   TWIN_nam   Spinel law\nTWIN_typ 4\nTWIN_rot 1 1 1 180\nTWIN_rot 0,0,1, 90\nTWIN_end\n", twin, ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(twin.Name, "   Spinel law");
    EXPECT_EQ(twin.N_Twins, 3);
    expect_near(twin.Twin_Mat[0], Vector3D_Tools::IDENTITY_3, 0.0f);
    // The third matrix is the 90 degree turn about z, whose element [0][1] is -sin(90) = -1.
    EXPECT_NEAR(twin.Twin_Mat[2][0][1], -1.0f, 1e-6f);
    EXPECT_EQ(twin.Twin_Ang[2], 90.0f);

    // Two matrices without a TWIN_typ command are refused, whereas the single one accepted in the
    // next read needs no type.
    read("TWIN_mat 1 0 0 0 1 0 0 0 1\nTWIN_mat 0 1 0 1 0 0 0 0 -1\n", twin, ok);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(Err_Diffr);
    EXPECT_EQ(base::trim(Err_Diffr_Mess), TWIN_TYPE_UNKNOWN_MESSAGE);
    // The next good read starts with a clean state.
    read("TWIN_mat 0 1 0 1 0 0 0 0 -1\ntwin_mat 1 0 0 0 1 0 0 0 1\n  x TWIN_mat 1 0 0 0 1 0 0 0 1\n", twin, ok);
    EXPECT_TRUE(ok);
    EXPECT_FALSE(Err_Diffr);
    EXPECT_EQ(twin.N_Twins, 1);

    read("TWIN_typ 5\n", twin, ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(base::trim(Err_Diffr_Mess), TWIN_ILLEGAL_TYPE_MESSAGE);
    // The x cannot be read as a number. The message names the offending keyword, so the user can
    // find the command.
    read("TWIN_typ 1\nTWIN_rot 1 0 x 30\n", twin, ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(base::trim(Err_Diffr_Mess), " => Error reading the TWIN law file, item: TWIN_rot");

    // TWIN_uma: the matrix of three angles and its axis and angle.
    read("TWIN_typ 1\nTWIN_uma 0 0 90\n", twin, ok);
    EXPECT_TRUE(ok);
    EXPECT_NEAR(twin.Twin_Mat[0][0][1], -1.0f, 1e-6f);
    EXPECT_NEAR(twin.Twin_Ang[0], 90.0f, 1e-3f);
}

TEST_F(TwinLaws, CapacityReadErrorsAndLineImages) {
    std::string text = "TWIN_typ 1\n";
    for (int i = 0; i < 49; ++i) text += "TWIN_mat 1 0 0 0 1 0 0 0 1\n";
    Twin_Law_Record twin;
    bool ok = true;
    read(text, twin, ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(base::trim(Err_Diffr_Mess), TWIN_TOO_MANY_MESSAGE);

    // A unit that cannot be read: the line message, and ok false.
    Read_Twin_Law(twin, ok, 45);
    EXPECT_FALSE(ok);
    EXPECT_EQ(base::trim(Err_Diffr_Mess), " => Error reading in the input file, at line:     1");
    // With neither a unit nor lines in memory there is nothing to read, which has its own message.
    Read_Twin_Law(twin, ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(base::trim(Err_Diffr_Mess), TWIN_NO_SOURCE_MESSAGE);

    StructureFile_Tools::File_Lines lines;
    lines.line = {"TWIN_typ 2", "TWIN_mat 2 0 0 0 1 0 0 0 1", "TWIN_mat 0 2 0 1 0 0 0 0 1", "TWIN_mat 9 9 9 9 9 9 9 9 9"};
    // The count, not the size of the vector, ends the reading. If the fourth line were used, there
    // would be three matrices.
    lines.nlines = 3;
    Read_Twin_Law(twin, ok, std::nullopt, &lines);
    EXPECT_TRUE(ok);
    EXPECT_EQ(twin.N_Twins, 2);
    EXPECT_EQ(twin.Twin_Typ, 2);
}

TEST_F(TwinLaws, Listings) {
    Twin_Law_Record twin;
    bool ok = false;
    read("TWIN_typ 4\n", twin, ok);
    std::vector<std::string> l = lines_of(listing(twin));
    // Guards the call of back() and the indexing that follow.
    ASSERT_FALSE(l.empty());
    EXPECT_EQ(l.back(), " => Number of matrices describing the twin-law:   1");
    EXPECT_EQ(l[1], "    INFORMATION GIVEN IN THE TWIN-LAW COMMANDS");
    EXPECT_EQ(l[4], " => Name of the twin-law:  No-name");

    // Type 2 relative to the first domain: its first matrix becomes the identity.
    read("TWIN_typ 2\nTWIN_mat 2 0 0 0 1 0 0 0 1\nTWIN_mat 0 2 0 1 0 0 0 0 1\n", twin, ok);
    const std::string out = listing(twin);
    expect_near(twin.Twin_Mat[0], Vector3D_Tools::IDENTITY_3, 1e-6f);
    // The second matrix times the inverse of diag(2 1 1): its element 1 in the second row is
    // multiplied by 1/2. The opposite order of the product would give 1 here.
    EXPECT_NEAR(twin.Twin_Mat[1][1][0], 0.5f, 1e-6f);
    EXPECT_TRUE(test_support::in_order(
        out, {" => Input matrix for domain Number:   1", "                      2.00000   0.00000   0.00000",
              " => Final direct and inverse matrices acting on (hkl): ", " => Matrices for domain Number:   2",
              "            0.00000   2.00000   0.00000       -0.00000   2.00000  -0.00000"}));

    // Type 3 needs a cell; with one, directions along the cell axes give the identity.
    read("TWIN_typ 3\nTWIN_mat 1 0 0 0 1 0 0 0 1\n", twin, ok);
    // The matrix rows are directions in the crystal, and without the cell they cannot be turned
    // into a matrix acting on (hkl). The missing cell is reported through the module's error
    // state.
    listing(twin);
    EXPECT_TRUE(Err_Diffr);
    EXPECT_EQ(base::trim(Err_Diffr_Mess), base::trim(TWIN_CELL_NEEDED_MESSAGE));
    const Cell_Type c = cubic(4.0f);
    read("TWIN_typ 3\nTWIN_mat 1 0 0 0 1 0 0 0 1\nTWIN_mat 0 1 0 -1 0 0 0 0 1\n", twin, ok);
    listing(twin, &c);
    EXPECT_FALSE(Err_Diffr);
    expect_near(twin.Twin_Mat[0], Vector3D_Tools::IDENTITY_3, 1e-6f);
    // In a cubic cell the edge lengths cancel, so the first direction (0 1 0) appears unchanged as
    // the first row.
    EXPECT_NEAR(twin.Twin_Mat[1][0][1], 1.0f, 1e-6f);
}

// ---------------------------------------------------------------------------------------
// Rotation helpers of the geometry module.

TEST(GeometryRotations, AxisAngleAlignmentAndOmegaChiPhi) {
    Mat3 m{};
    Geometry_Tools::Rotation_XYZ_Angles({0, 0, 90}, m);
    Vec3 axis{};
    float angle = 0;
    Geometry_Tools::Rotation_Axis_Angle(m, axis, angle);
    EXPECT_NEAR(angle, 90.0f, 1e-4f);
    EXPECT_NEAR(axis[2], 2.0f, 1e-5f);  // 2 sin(a) n: the axis of the rotation itself
    Mat3 r{};
    // The target is 2 long, yet the result is a pure rotation: only directions matter, and the
    // image of the unit vector has length 1.
    Geometry_Tools::Vector_Alignment_Matrix({1, 0, 0}, {0, 2, 0}, r);
    const Vec3 t = Vector3D_Tools::mat_vector(r, {1, 0, 0});
    EXPECT_NEAR(t[1], 1.0f, 1e-6f);
    // Opposite vectors: a proper half turn (about z for this u), not the inversion.
    Geometry_Tools::Vector_Alignment_Matrix({1, 0, 0}, {-3, 0, 0}, r);
    // diag(-1 -1 1) has determinant +1. The inversion would also reverse the vector, but its
    // determinant is -1.
    EXPECT_EQ(r[0][0], -1.0f);
    EXPECT_EQ(r[1][1], -1.0f);
    EXPECT_EQ(r[2][2], 1.0f);

    // Omega and phi turn about the same axis when chi is 0, so Phi_Matrix serves for both outer
    // factors. The product is omega, chi, phi from left to right.
    const Mat3 s = Vector3D_Tools::mat_product(Phi_Matrix(20.0f), Vector3D_Tools::mat_product(Chi_Matrix(50.0f), Phi_Matrix(-35.0f)));
    float w = 0, c = 0, p = 0;
    // The flag stays set until it is cleared, so an error from an earlier call must be removed
    // before the flag is tested.
    Geometry_Tools::Clear_Geom_Error();
    Geometry_Tools::Get_OmegaChiPhi(s, w, c, p, "D");
    EXPECT_FALSE(Geometry_Tools::Geom_Error_Flag);
    EXPECT_NEAR(w, 20.0f, 1e-3f);
    EXPECT_NEAR(c, 50.0f, 1e-3f);
    EXPECT_NEAR(p, -35.0f, 1e-3f);
    const float w0 = w;
    // diag(2 1 1) stretches and is no rotation. The routine raises the flag and leaves the
    // caller's angles alone.
    Geometry_Tools::Get_OmegaChiPhi({{{2, 0, 0}, {0, 1, 0}, {0, 0, 1}}}, w, c, p);
    EXPECT_TRUE(Geometry_Tools::Geom_Error_Flag);
    EXPECT_EQ(w, w0);
    Geometry_Tools::Clear_Geom_Error();
}

}  // namespace
