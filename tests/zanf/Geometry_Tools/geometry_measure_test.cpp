// Distances, bond and torsion angles with their standard deviations, the transformation of a
// point with its uncertainties, rotation matrices, reductions and point sets.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "base/Text.h"
#include "zanf/CellMetrics_Tools.h"
#include "zanf/Geometry_Tools.h"

namespace {

using namespace Geometry_Tools;

// Checks numeric results of the geometry routines against values worked out by hand, most of them
// within a small tolerance. Small builders make a cell, either a bare identity frame or one
// computed from lengths and angles, and the matching cell derivatives; the tests feed these to
// routines that return their results through reference arguments. Failures are reported through a
// global flag and message that persist from one call to the next, so the order of calls inside a
// test matters. Output variables often start at nonzero values, so that an expected zero must
// really have been written.
constexpr double DPR = 57.29577951308232;

// The global message is blank-padded to a fixed width, so it is trimmed before it is compared with
// a literal.
std::string message() { return base::trim(Geom_Error_Message); }

// Only the orthogonalisation matrix is filled in. As it is the identity, fractional coordinates
// serve directly as Cartesian ones and the expected values can be read off the points.
Cell_Type identity_cell() {
    Cell_Type cell;
    cell.Cr_Orth_cel = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
    return cell;
}

Cell_Type make_cell(Vec3 abc, Vec3 angles, const char* frame, Vec3 abc_std = {0, 0, 0}, Vec3 ang_std = {0, 0, 0}) {
    Cell_Type cell;
    CellMetrics_Tools::SET_CRYSTAL_CELL(abc, angles, cell, frame, &abc_std, &ang_std);
    return cell;
}

// The frame must be the one the cell was built with, because the derivatives are combined with
// that cell's own orthogonal matrix.
Deriv_Orth derivatives(const Cell_Type& cell, const char* frame) {
    Deriv_Orth D{};
    CellMetrics_Tools::Get_Deriv_Orth_Cell(cell.cell, cell.ang, D, frame);
    return D;
}

TEST(Torsion, OfPointsKeepsItsSignAndLeavesTheErrorStateAlone) {
    // The marker stands in for an earlier failure. The calls below must neither clear it nor
    // replace it, not even the one with collinear points, which just returns 0.
    set_geom_error("marker");
    struct Case {
        Vec3 p4;
        float expected;
    };
    // A trans arrangement is expected at -180, not +180; with this tolerance the two ends of the
    // range are not interchangeable.
    for (const Case& c : {Case{{0, 1, 1}, -90.0f}, Case{{-1, 0, 1}, -180.0f}, Case{{1, 0, 1}, 0.0f}})
        EXPECT_NEAR(Torsion_Of_Points({1, 0, 0}, {0, 0, 0}, {0, 0, 1}, c.p4), c.expected, 1e-4f);
    // Three consecutive points on a line.
    EXPECT_EQ(Torsion_Of_Points({0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {2, 1, 0}), 0.0f);
    // These are the successive differences p2-p1, p3-p2 and p4-p3 of the first case above, hence
    // the same -90.
    EXPECT_NEAR(Torsion_Of_Vectors({-1, 0, 0}, {0, 0, 1}, {0, 1, 0}), -90.0f, 1e-4f);
    EXPECT_TRUE(Geom_Error_Flag);
    EXPECT_EQ(message(), "marker");
}

TEST(Torsion, WithSigmaFollowsIupacAndPropagatesDeviations) {
    const Cell_Type cell = identity_cell();
    const Vec3 zero{0, 0, 0}, s{0.01f, 0.01f, 0.01f};
    float tau = 1, sigma = 1;
    Torsion_With_Sigma(cell, {1, 0, 0}, {0, 0, 0}, {0, 0, 1}, {0, 1, 1}, zero, zero, zero, zero, tau, sigma);
    EXPECT_FALSE(Geom_Error_Flag);
    // Opposite in sign to Torsion_Of_Points, which gives -90 for the same four points; the two
    // routines cannot be swapped freely.
    EXPECT_NEAR(tau, 90.0f, 1e-4f);
    EXPECT_EQ(sigma, 0.0f);
    Torsion_With_Sigma(cell, {1, 0, 0}, {0, 0, 0}, {0, 0, 1}, {0, 1, 1}, s, s, s, s, tau, sigma);
    // Arms and axis have length 1 and the end points lie level with the axis points, so each of
    // the four points contributes 0.01 rad: sqrt(4 * 0.01^2) = 0.02 rad, about 1.146 degrees.
    EXPECT_NEAR(sigma, DPR * 0.02, 1e-4);

    // The first three points are distinct but collinear, so no distance is zero and yet the
    // torsion is undefined. This has its own message, unlike the coincident points further down.
    Torsion_With_Sigma(cell, {0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {2, 1, 0}, s, s, s, s, tau, sigma);
    EXPECT_TRUE(Geom_Error_Flag);
    EXPECT_EQ(message(), "Problem in Torsion and Sigma routine!. Please check!");
    EXPECT_EQ(tau, 0.0f);
    EXPECT_EQ(sigma, 0.0f);
    Torsion_With_Sigma(cell, {0, 0, 0}, {0, 0, 0}, {0, 0, 1}, {0, 1, 1}, s, s, s, s, tau, sigma);
    EXPECT_EQ(message(), "Some of the distances between atoms are zero!");
    // Read from the raw global, since message() would hide the padding.
    EXPECT_EQ(Geom_Error_Message.size(), 150u);
}

TEST(BondAngle, WithSigmaAndItsZeroDistanceFailure) {
    const Cell_Type unit = identity_cell();
    const Deriv_Orth D{};
    const Vec3 zero{0, 0, 0};
    float angle = 1, sigma = 1;
    // The second point is the vertex; here the third coincides with it, so one arm has no length.
    Angle_With_Sigma(unit, D, {1, 0, 0}, {0, 0, 0}, {0, 0, 0}, zero, zero, zero, angle, sigma);
    EXPECT_TRUE(Geom_Error_Flag);
    EXPECT_EQ(message(), "Some of the distances between atoms are zero!");
    EXPECT_EQ(angle, 0.0f);
    EXPECT_EQ(sigma, 0.0f);
    Angle_With_Sigma(unit, D, {1, 0, 0}, {0, 0, 0}, {0, 1, 0}, zero, zero, zero, angle, sigma);
    // A successful call clears the error left by the failure just before, unlike the torsion
    // routines without deviations.
    EXPECT_FALSE(Geom_Error_Flag);
    EXPECT_TRUE(base::is_blank(Geom_Error_Message));
    EXPECT_NEAR(angle, 90.0f, 1e-4f);
    EXPECT_EQ(sigma, 0.0f);

    // The design's formula takes the three distances as independent (sigma12 = sigma13 =
    // 0.01, sigma32 = 0).
    const Cell_Type cubic = make_cell({10, 10, 10}, {90, 90, 90}, "AC");
    Angle_With_Sigma(cubic, derivatives(cubic, "AC"), {0.1f, 0, 0}, {0, 0, 0}, {0, 0.1f, 0}, {0.001f, 0.001f, 0.001f},
                     zero, zero, angle, sigma);
    EXPECT_NEAR(angle, 90.0f, 1e-4f);
    // The arms are 1 and the opposite side is sqrt(2). The angle changes by 1 rad per unit of d12
    // and by sqrt(2) per unit of d13, so the variance is 0.01^2 * (1 + 2).
    EXPECT_NEAR(sigma, DPR * 0.01 * std::sqrt(3.0), 1e-4);
}

TEST(Distance, WithSigmaFromCoordinatesAndCell) {
    float d = 0, sigma = 0;
    Distance_With_Sigma(identity_cell(), Deriv_Orth{}, {0, 0, 0}, {1, 0, 0}, {0.01f, 0, 0}, {0.01f, 0, 0}, d, sigma);
    EXPECT_NEAR(d, 1.0f, 1e-6f);
    // Each end contributes 0.01 along the line joining them, and the two add in quadrature.
    EXPECT_NEAR(sigma, 0.01 * std::sqrt(2.0), 1e-7);

    const Cell_Type cubic = make_cell({10, 10, 10}, {90, 90, 90}, "AC", {0.01f, 0, 0});
    Distance_With_Sigma(cubic, derivatives(cubic, "AC"), {0, 0, 0}, {0.1f, 0, 0}, {0, 0, 0}, {0, 0, 0}, d, sigma);
    EXPECT_NEAR(d, 1.0f, 1e-6f);
    // The coordinates are exact here, so only the deviation of a counts: x * sigma(a) = 0.1 *
    // 0.01.
    EXPECT_NEAR(sigma, 0.001f, 1e-7f);

    // Monoclinic beta = 120(0.5): d(d)/d(beta) = -x z a c sin(beta) / d per radian gives
    // sigma(d) = 0.0428 whichever of the two frames the cell and its derivatives share.
    for (const char* frame : {"AC", "CA"}) {
        const Cell_Type mono = make_cell({10, 12, 15}, {90, 120, 90}, frame, {0, 0, 0}, {0, 0.5f, 0});
        Distance_With_Sigma(mono, derivatives(mono, frame), {0, 0, 0}, {0.5f, 0, 0.5f}, {0, 0, 0}, {0, 0, 0}, d, sigma);
        // From the cosine rule with sides 5 and 7.5 at 120 degrees: 25 + 56.25 - 37.5 = 43.75,
        // whose root is 6.6144.
        EXPECT_NEAR(d, 6.6144f, 1e-4f) << frame;
        EXPECT_NEAR(sigma, 0.04285f, 1e-4f) << frame;
    }

    // Coincident points: distance 0 and deviation 0, not 0/0.
    Distance_With_Sigma(cubic, derivatives(cubic, "AC"), {0.2f, 0.3f, 0.4f}, {0.2f, 0.3f, 0.4f}, {0.01f, 0, 0},
                        {0.01f, 0, 0}, d, sigma);
    EXPECT_EQ(d, 0.0f);
    EXPECT_EQ(sigma, 0.0f);
}

TEST(Distance, FractionalAndPointForms) {
    const Cell_Type cubic = make_cell({10, 10, 10}, {90, 90, 90}, "AC");
    EXPECT_NEAR(Distance_Fractional(Vec3{0, 0, 0}, Vec3{0.3f, 0.4f, 0}, cubic), 5.0f, 1e-5f);
    EXPECT_NEAR(Distance_Fractional(DVec3{0, 0, 0}, DVec3{0.3, 0.4, 0}, cubic), 5.0, 1e-5);
    const float r2 = std::sqrt(2.0f);
    // Two points at radius 1 whose directions are a right angle apart, so the chord is sqrt(2).
    // The code letter is accepted in either case.
    EXPECT_NEAR(Point_Distance({1, 90, 0}, {1, 90, 90}, "S"), r2, 1e-6f);
    EXPECT_NEAR(Point_Distance({1, 90, 0}, {1, 90, 90}, "s"), r2, 1e-6f);
    // An unknown code gives 0 and not a Cartesian fallback; leaving the code out does mean
    // Cartesian, so the same triples are then 90 apart.
    EXPECT_EQ(Point_Distance({1, 90, 0}, {1, 90, 90}, "X"), 0.0f);
    EXPECT_NEAR(Point_Distance({1, 90, 0}, {1, 90, 90}), 90.0f, 1e-5f);
    EXPECT_NEAR(Point_Distance({0, 0, 0}, {3, 4, 0}, "c"), 5.0f, 1e-6f);
}

TEST(Vectors, AngleWithAndWithoutMetric) {
    const std::vector<float> u = {1, 0, 0}, v = {0, 1, 0}, z = {0, 0, 0};
    // The metric of a cell with unit lengths and gamma = 120, flattened to nine numbers: u.g.v =
    // -0.5 is the cosine of 120 degrees.
    const std::vector<float> g = {1, -0.5f, 0, -0.5f, 1, 0, 0, 0, 1};
    EXPECT_NEAR(Angle_Between_Vectors(u, v, g), 120.0f, 1e-4f);
    EXPECT_NEAR(Angle_Between_Vectors(u, v), 90.0f, 1e-4f);
    EXPECT_EQ(Angle_Between_Vectors(u, z), 0.0f);
    const std::vector<int> iu = {1, 0, 0}, iv = {0, 1, 0};
    EXPECT_NEAR(Angle_Between_Vectors(iu, iv, g), 120.0f, 1e-4f);
    // Mismatched lengths and a metric of the wrong size give 0.
    EXPECT_EQ(Angle_Between_Vectors(u, std::vector<float>{1, 0}), 0.0f);
    EXPECT_EQ(Angle_Between_Vectors(u, v, std::vector<float>{1, 0, 0, 1}), 0.0f);
}

TEST(TransformPointSigma, BothForms) {
    const Rot3 R = {{{0, -1, 0}, {1, -1, 0}, {0, 0, 1}}};
    Vec3 xp, sp;
    // The type of the fourth argument selects the form: a Vec3 holds standard deviations, a Mat3 a
    // covariance matrix.
    Transform_Point_Sigma(R, {0, 0, 0.5f}, {0.1f, 0.2f, 0.3f}, Vec3{0.1f, 0.2f, 0.3f}, xp, sp);
    // The second row is x - y, so its deviations add in quadrature despite the minus sign:
    // sqrt(0.1^2 + 0.2^2) = sqrt(0.05).
    const Vec3 x_expected = {-0.2f, -0.1f, 0.8f}, s_expected = {0.2f, std::sqrt(0.05f), 0.3f};
    for (int c = 0; c < 3; ++c) {
        EXPECT_NEAR(xp[c], x_expected[c], 1e-6f);
        EXPECT_NEAR(sp[c], s_expected[c], 1e-6f);
    }
    // The same deviations as a diagonal covariance matrix.
    const Mat3 V = {{{0.01f, 0, 0}, {0, 0.04f, 0}, {0, 0, 0.09f}}};
    Transform_Point_Sigma(R, {0, 0, 0.5f}, {0.1f, 0.2f, 0.3f}, V, xp, sp);
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(sp[c], s_expected[c], 1e-6f);
    // A covariance that rounding left slightly indefinite gives 0, not NaN.
    const Mat3 bad = {{{1, 1.0001f, 0}, {1.0001f, 1, 0}, {0, 0, 1}}};
    Transform_Point_Sigma({{{1, 1, 0}, {0, 1, 0}, {0, 0, 1}}}, {0, 0, 0}, {0, 0, 0}, bad, xp, sp);
    EXPECT_FALSE(std::isnan(sp[0]));
}

TEST(Rotations, AxisAndEulerMatrices) {
    const Mat3 z = Rotation_Matrix_Z(90, "D");
    EXPECT_NEAR(z[0][0], 0.0f, 1e-6f);
    // A positive sine below the diagonal fixes the sense: a positive angle turns x towards y.
    EXPECT_NEAR(z[1][0], 1.0f, 1e-6f);
    // Without a code the angle is in radians, so 90 here is 90 rad and not a right angle.
    EXPECT_NEAR(Rotation_Matrix_Z(90)[0][0], std::cos(90.0f), 1e-6f);
    const float a = 0.7f, b = -1.2f;
    // With the other two angles zero, the first Euler angle must reduce to a turn about z and the
    // second to one about y.
    const Mat3 e1 = Euler_Rotation_Matrix(a, 0, 0), rz = Rotation_Matrix_Z(a);
    const Mat3 e2 = Euler_Rotation_Matrix(0, b, 0), ry = Rotation_Matrix_Y(b);
    const Mat3 rx = Rotation_Matrix_X(30, "d");
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            EXPECT_NEAR(e1[i][j], rz[i][j], 1e-6f);
            EXPECT_NEAR(e2[i][j], ry[i][j], 1e-6f);
        }
    EXPECT_NEAR(rx[2][1], 0.5f, 1e-6f);
    EXPECT_NEAR(rx[1][2], -0.5f, 1e-6f);
}

TEST(Reductions, AnglesAndFractions) {
    const double pi = 3.141592653589793;
    EXPECT_FLOAT_EQ(Reduce_Angle_Rad(4.0f), static_cast<float>(4.0 - 2 * pi));
    EXPECT_FLOAT_EQ(Reduce_Angle_Rad(3.0f), 3.0f);
    EXPECT_FLOAT_EQ(Reduce_Angle_Rad(7.0f), static_cast<float>(7.0 - 2 * pi));
    EXPECT_NEAR(Reduce_Angle_Rad(-20.0f), -20.0 + 6 * pi, 1e-6);
    // As a float, pi rounds to slightly more than pi, so it wraps round to the negative end of the
    // range.
    EXPECT_NEAR(Reduce_Angle_Rad(static_cast<float>(pi)), -3.1415925f, 1e-6f);
    struct Case {
        float x, expected;
    };
    // The result is not confined to [0, 1): -10.5 gives -0.5, whereas -0.25 gives 0.75. A tiny
    // positive value such as 1e-8 collapses to 0.
    for (const Case& c : {Case{-0.25f, 0.75f}, Case{1.0f, 0.0f}, Case{-10.0f, 0.0f}, Case{-10.5f, -0.5f}, Case{1e-8f, 0.0f}})
        EXPECT_FLOAT_EQ(Reduce_Fraction(c.x), c.expected) << c.x;
    const std::vector<float> xs = {-0.25f, 1.5f};
    // Exact comparison works because these fractions have exact binary forms.
    EXPECT_EQ(Reduce_Fraction(xs), (std::vector<float>{0.75f, 0.5f}));
    EXPECT_EQ(Reduce_Angle_Rad(std::vector<float>{3.0f}), std::vector<float>{3.0f});
}

TEST(PointSet, MakeClearsAndKeepsItsCapacity) {
    Point_Set set;
    int status = -1;
    Make_Point_Set(0, set, status);
    // A request for zero points returns status 1 and leaves the set without entries.
    EXPECT_EQ(status, 1);
    EXPECT_TRUE(set.POINT_NAME.empty());
    Make_Point_Set(5, set, status);
    EXPECT_EQ(status, 0);
    ASSERT_EQ(set.POINT_X.size(), 5u);
    EXPECT_EQ(set.POINT_NAME[4], std::string(20, ' '));
    // Dirties the count and one entry of each array, so that the next call has something to clear.
    set.POINT_COUNT = 2;
    set.POINT_TAG[1] = 7;
    set.POINT_X[0] = {0.5f, 0.5f, 0.5f};
    set.POINT_NAME[0] = base::pad("O1", 20);
    // An already allocated set is cleared but not enlarged: 10 are asked for, 5 remain, and the
    // status is still 0. A caller that needs room must look at the array sizes, not at the status.
    Make_Point_Set(10, set, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(set.POINT_TAG.size(), 5u);
    EXPECT_EQ(set.POINT_COUNT, 0);
    EXPECT_EQ(set.POINT_TAG[1], 0);
    EXPECT_EQ(set.POINT_X[0], (Vec3{0, 0, 0}));
    EXPECT_EQ(set.POINT_NAME[0], std::string(20, ' '));
    Free_Point_Set(set);
    EXPECT_TRUE(set.POINT_NAME.empty() && set.POINT_TAG.empty() && set.POINT_X.empty());
}

}  // namespace
