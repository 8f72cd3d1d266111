// Polyhedron volume, centres of point sets, mean planes, spherical coordinates and the
// Jacobi diagonalisation.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "base/Text.h"
#include "zanf/Vector3D_Tools.h"

namespace {

using namespace Vector3D_Tools;

// The message buffer is blank-padded to a fixed width, so it must be trimmed before it can equal
// one of the message constants.
std::string message() { return base::trim(Err_Vector3D_Mess); }

TEST(Polyhedron, OctahedronCubeAndHexagonalPrism) {
    const std::vector<Vec3> octa = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    // The eight faces each form a tetrahedron of volume 1/6 with the centre, and 8/6 = 4/3.
    EXPECT_NEAR(Volume_Of_Polyhedron(6, octa, {0, 0, 0}), 4.0f / 3.0f, 1e-5f);
    std::vector<Vec3> cube;
    for (int i = -1; i <= 1; i += 2)
        for (int j = -1; j <= 1; j += 2)
            for (int k = -1; k <= 1; k += 2) cube.push_back({float(i), float(j), float(k)});
    EXPECT_NEAR(Volume_Of_Polyhedron(8, cube, {0, 0, 0}), 8.0f, 1e-4f);
    // The same cube around a centre away from the origin.
    std::vector<Vec3> moved = cube;
    // The shift applied here must match the centre passed below, so that the centre stays inside
    // the moved cube.
    for (Vec3& v : moved) v = {v[0] + 3, v[1] - 2, v[2] + 1};
    EXPECT_NEAR(Volume_Of_Polyhedron(8, moved, {3, -2, 1}), 8.0f, 1e-4f);
    // Hexagonal faces (six coplanar vertices) count once: regular prism of circumradius 1
    // and height 2 has volume 3 sqrt(3).
    std::vector<Vec3> prism;
    for (int z = -1; z <= 1; z += 2)
        for (int k = 0; k < 6; ++k) {
            const double a = k * 3.14159265358979 / 3.0;
            prism.push_back({float(std::cos(a)), float(std::sin(a)), float(z)});
        }
    // The hexagon has area 3 sqrt(3)/2, and the height of 2 doubles it to about 5.196. Counting a
    // hexagonal face once per vertex triple would give more.
    EXPECT_NEAR(Volume_Of_Polyhedron(12, prism, {0, 0, 0}), 3.0f * std::sqrt(3.0f), 1e-4f);
}

TEST(Polyhedron, FacesThroughTheCentreAndTooFewVertices) {
    // Tetrahedron with the centre on its base: the base plane contributes nothing, the three
    // side faces give the whole volume 1/6.
    const std::vector<Vec3> tet = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    // With this centre the faces x = 0 and y = 0 give 1/24 each and the slanted face x + y + z = 1
    // gives 1/12, which add up to 1/6.
    EXPECT_NEAR(Volume_Of_Polyhedron(4, tet, {0.25f, 0.25f, 0.0f}), 1.0f / 6.0f, 1e-5f);
    EXPECT_FALSE(Err_Vector3D);
    // The count argument decides, not the vector's size: tet still holds four points, but a count
    // of 3 is refused with a volume of exactly zero.
    EXPECT_EQ(Volume_Of_Polyhedron(3, tet, {0, 0, 0}), 0.0f);
    EXPECT_TRUE(Err_Vector3D);
    EXPECT_EQ(message(), POLYHEDRON_TOO_FEW_MESSAGE);
}

TEST(Polyhedron, ManyVerticesInsideAndOnTheFaces) {
    // The eight corners of a cube of edge 2, then 300 points strictly inside it and 60 on its
    // faces, in a fixed pseudo-random order: the inner points never bound a face, the face
    // points join their face's polygon, the volume stays the cube's.
    std::vector<Vec3> pts;
    for (int i = -1; i <= 1; i += 2)
        for (int j = -1; j <= 1; j += 2)
            for (int k = -1; k <= 1; k += 2) pts.push_back({float(i), float(j), float(k)});
    unsigned state = 12345u;
    // The state is captured by reference, so successive calls advance one sequence. Unsigned
    // arithmetic wraps by definition, which keeps the points the same from run to run.
    auto next = [&state] {
        state = state * 1103515245u + 12345u;
        // The shift drops the low bits, which repeat quickly in a generator of this kind. The
        // remainder runs from 0 to 1800, so 0 gives -0.9, 900 gives 0 and 1800 gives 0.9.
        return static_cast<float>((state >> 8) % 1801u) / 1000.0f - 0.9f;  // -0.9 .. 0.9
    };
    // Calls inside a braced list are evaluated left to right, so x, y and z take their numbers in
    // a fixed order. Ordinary function arguments would not guarantee that.
    for (int n = 0; n < 300; ++n) pts.push_back({next(), next(), next()});
    for (int n = 0; n < 60; ++n) {
        Vec3 v{next(), next(), next()};
        // The axis cycles with period 3 and the sign with period 2, so six steps visit the six
        // faces: n = 0 sets x = 1, n = 1 sets y = -1, n = 3 sets x = -1. Sixty steps put ten
        // points on each face, and the other two coordinates stay within 0.9, off the edges.
        v[static_cast<std::size_t>(n % 3)] = n % 2 == 0 ? 1.0f : -1.0f;
        pts.push_back(v);
    }
    // The centre is inside but off the middle, so opposite faces contribute different amounts and
    // only their sum is 8.
    EXPECT_NEAR(Volume_Of_Polyhedron(static_cast<int>(pts.size()), pts, {0.1f, -0.2f, 0.05f}), 8.0f, 1e-3f);
    EXPECT_FALSE(Err_Vector3D);
}

TEST(PointSets, BarycentreAndCentroid) {
    const std::vector<Vec3> pts = {{0, 0, 0}, {2, 0, 0}, {0, 2, 0}};
    const std::vector<Vec3> sig = {{0.1f, -0.2f, 0.3f}, {0.1f, 0.2f, 0.3f}, {0.4f, 0.2f, 0.0f}};
    Vec3 c{}, sc = {9, 9, 9};
    Barycentre_Of_Points(3, pts, c, sig, &sc);
    EXPECT_NEAR(c[0], 2.0f / 3.0f, 1e-6f);
    // The expected values are means of the absolute uncertainties: (0.1 + 0.1 + 0.4) / 3 = 0.2 for
    // x. In y the entry -0.2 counts as 0.2; a signed mean would give 0.067.
    EXPECT_NEAR(sc[0], 0.2f, 1e-6f);
    EXPECT_NEAR(sc[1], 0.2f, 1e-6f);
    // With no points the uncertainties are still written: sc held 0.2 from the call before and
    // must come back as zeros.
    Barycentre_Of_Points(0, pts, c, {}, &sc);
    EXPECT_TRUE(Err_Vector3D);
    EXPECT_EQ(message(), BARYCENTRE_NO_POINTS_MESSAGE);
    EXPECT_EQ(sc, (Vec3{0, 0, 0}));

    Vec3 centre{}, mean{};
    Get_Centroid_Point(3, pts, centre, mean);
    EXPECT_FALSE(Err_Vector3D);
    // The centroid here is the point equidistant from the inputs, not their average. For this
    // right triangle it is the middle of the hypotenuse, (1, 1, 0), at distance sqrt(2) from the
    // three corners, while the mean is (2/3, 2/3, 0).
    EXPECT_NEAR(centre[0], 1.0f, 1e-5f);
    EXPECT_NEAR(centre[1], 1.0f, 1e-5f);
    EXPECT_NEAR(centre[2], 0.0f, 1e-5f);
    EXPECT_NEAR(mean[0], 2.0f / 3.0f, 1e-6f);

    const struct {
        std::vector<Vec3> p;
        std::string_view msg;
    } bad[] = {{{{0, 0, 0}, {2, 0, 0}}, CENTROID_TOO_FEW_MESSAGE},
               {{{0, 0, 0}, {1, 1, 1}, {2, 2, 2}}, CENTROID_NO_PLANE_MESSAGE},
               {{{1, 2, 3}, {1, 2, 3}, {0, 2, 0}}, CENTROID_NO_PLANE_MESSAGE}};
    for (const auto& b : bad) {
        Get_Centroid_Point(int(b.p.size()), b.p, centre, mean);
        EXPECT_TRUE(Err_Vector3D);
        // Only the start of the buffer is compared, so whatever follows the expected text does not
        // matter.
        EXPECT_EQ(Err_Vector3D_Mess.substr(0, b.msg.size()), b.msg);
        // On the first pass centre still holds (1, 1, 0) from the successful call above, so this
        // shows that a failure overwrites it.
        EXPECT_EQ(centre, (Vec3{0, 0, 0}));
    }

    // Points on a sphere of radius 5 around (1, 2, 3).
    std::vector<Vec3> sphere;
    // These are unit vectors, for example 0.48² + 0.6² + 0.64² = 1, so five times each lies on the
    // sphere. They are unevenly spread: the mean has x near 1.77, so returning the mean instead of
    // the centre would fail.
    const double dirs[][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {-1, 0, 0}, {0.6, 0.8, 0}, {0, -0.6, 0.8}, {0.48, 0.6, -0.64}};
    for (const auto& d : dirs) sphere.push_back({float(1 + 5 * d[0]), float(2 + 5 * d[1]), float(3 + 5 * d[2])});
    Get_Centroid_Point(int(sphere.size()), sphere, centre, mean);
    EXPECT_FALSE(Err_Vector3D);
    EXPECT_NEAR(centre[0], 1.0f, 1e-3f);
    EXPECT_NEAR(centre[1], 2.0f, 1e-3f);
    EXPECT_NEAR(centre[2], 3.0f, 1e-3f);
}

class Planes : public ::testing::Test {
protected:
    // The sign generator's state is global and plane calls advance it, so without this reset a
    // test would depend on those run before it.
    void SetUp() override { Reset_Plane_Signs(); }
};

TEST_F(Planes, ThreePointsAndErrors) {
    const std::vector<Vec3> p = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    const std::vector<Vec3> zero(3, Vec3{0, 0, 0});
    Vec4 plane{}, esd = {9, 9, 9, 9};
    Get_Plane_From_Points(3, p, zero, plane, &esd);
    EXPECT_FALSE(Err_Vector3D);
    EXPECT_EQ(plane, (Vec4{0, 0, 1, 0}));
    EXPECT_EQ(esd, (Vec4{0, 0, 0, 0}));
    // 200 trials of 3 points draw 1800 signs.
    Reset_Plane_Signs();
    // No esd is requested and the uncertainties are zero, yet the signs are still drawn: 200
    // trials x 3 points x 3 coordinates.
    Get_Plane_From_Points(3, p, zero, plane);
    const auto after = Plane_Sign_State;
    Reset_Plane_Signs();
    // This replays the generator step by step. The values exceed what a float holds exactly
    // (2^24), so rounding is part of the sequence and the additions must keep this order for the
    // states to compare equal.
    for (int i = 0; i < 1800; ++i) {
        auto& s = Plane_Sign_State;
        float t = s[0] + s[1] + s[2];
        if (s[1] < 5.0e7f) t += 1357.0f;
        for (int k = 0; k < 2 && t >= 1.0e8f; ++k) t -= 1.0e8f;
        s = {s[1], s[2], t};
    }
    EXPECT_EQ(Plane_Sign_State, after);

    Get_Plane_From_Points(2, p, zero, plane, &esd);
    EXPECT_EQ(message(), PLANE_TOO_FEW_MESSAGE);
    EXPECT_EQ(plane, (Vec4{0, 0, 0, 0}));
    // Leading blanks and lower case are accepted in the mode, so this asks for fractional
    // coordinates and fails for want of a metric.
    Get_Plane_From_Points(3, p, zero, plane, &esd, "  f");
    EXPECT_EQ(message(), PLANE_NEEDS_METRIC_MESSAGE);
    Get_Plane_From_Points(3, p, zero, plane, &esd, "c");
    EXPECT_FALSE(Err_Vector3D);

    float a, b, c, d;
    // The four numbers satisfy ax + by + cz + d = 0. The edges (1, 0, 0) and (0, 1, 0) have cross
    // product (0, 0, 1), and z = 1 then needs d = -1.
    Plane_Through_Three_Points({0, 0, 1}, {1, 0, 1}, {0, 1, 1}, a, b, c, d);
    EXPECT_EQ(a, 0.0f);
    EXPECT_EQ(b, 0.0f);
    EXPECT_EQ(c, 1.0f);
    EXPECT_EQ(d, -1.0f);
}

// Points that coincide or lie on one line define no plane: an error and a zero plane, never
// a plane of NaN; a point just off the line is enough.
TEST_F(Planes, PointsOnOneLineDefineNoPlane) {
    struct Case {
        const char* what;
        std::vector<Vec3> points;
        bool plane;
    };
    const Case cases[] = {
        {"two", {{0, 0, 0}, {1, 1, 1}}, false},
        {"one point three times", {{0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 0.5f}}, false},
        {"a point repeated", {{0, 0.5f, 0}, {0.5711f, -0.0161f, 0.25f}, {0.5711f, -0.0161f, 0.25f}}, false},
        {"three on a line", {{0, 0, 0}, {0.1f, 0.2f, 0.3f}, {0.2f, 0.4f, 0.6f}}, false},
        {"five on a line, the first inside", {{0, 0, 0}, {1, 2, 3}, {-1, -2, -3}, {0.5f, 1, 1.5f}, {2, 4, 6}}, false},
        {"the first repeated, the third off", {{0, 0, 0}, {0, 0, 0}, {0, 0, 1}}, false},
        {"just off the line", {{0, 0, 0}, {1, 0, 0}, {0.5f, 1.0e-4f, 0}}, true},
        {"four with one off", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {1, 1, 0}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Points_Span_Plane(c.points), c.plane);
        // Two points are left to the predicate alone, because the plane routine reports a
        // different message for too few points.
        if (c.points.size() < 3) continue;
        const std::vector<Vec3> s(c.points.size(), Vec3{0.001f, 0.001f, 0.001f});
        Vec4 plane = {9, 9, 9, 9}, esd = {9, 9, 9, 9};
        Get_Plane_From_Points(int(c.points.size()), c.points, s, plane, &esd);
        EXPECT_EQ(Err_Vector3D, !c.plane);
        // For the cases that do have a plane this is the only check on the numbers, so it stays
        // outside the branch below.
        for (int k = 0; k < 4; ++k) EXPECT_FALSE(std::isnan(plane[k]) || std::isnan(esd[k]));
        if (!c.plane) {
            EXPECT_EQ(message(), PLANE_ON_A_LINE_MESSAGE);
            EXPECT_EQ(plane, (Vec4{0, 0, 0, 0}));
            EXPECT_EQ(esd, (Vec4{0, 0, 0, 0}));
        }
    }
    // Judged on the Cartesian points: a fractional line stays a line.
    const Mat3 metric = {{{2, 0, 0}, {0, 3, 0}, {0.5f, 0, 4}}};
    const std::vector<Vec3> f = {{0, 0, 0}, {0.1f, 0.1f, 0.1f}, {0.3f, 0.3f, 0.3f}};
    const std::vector<Vec3> s(3, Vec3{0.001f, 0.001f, 0.001f});
    Vec4 plane{};
    Get_Plane_From_Points(3, f, s, plane, nullptr, "F", &metric);
    EXPECT_EQ(message(), PLANE_ON_A_LINE_MESSAGE);
}

TEST_F(Planes, ManyPointsWeightedAndFractional) {
    const std::vector<Vec3> p = {{0, 0, 5}, {1, 0, 5}, {0, 1, 5}, {1, 1, 5}, {0.5f, 2, 5}};
    const std::vector<Vec3> s(5, Vec3{0.01f, 0.01f, 0.02f});
    Vec4 plane{}, esd{};
    Get_Plane_From_Points(5, p, s, plane, &esd);
    EXPECT_FALSE(Err_Vector3D);
    EXPECT_NEAR(std::fabs(plane[2]), 1.0f, 1e-6f);
    // The sign of the normal is left open, so D is tied to it: (0, 0, 1) goes with -5 and (0, 0,
    // -1) with 5.
    EXPECT_NEAR(plane[3], -5.0f * plane[2], 1e-5f);
    EXPECT_GT(esd[3], 0.0f);

    // A tilted plane in fractional coordinates of a cell with a = 2, b = 3, c = 4.
    const Mat3 metric = {{{2, 0, 0}, {0, 3, 0}, {0, 0, 4}}};
    // Scaled by the cell these become (0, 0, 1), (1, 0, 2), (0, 1, 1), (1, 1, 2) and (2, 3, 3).
    const std::vector<Vec3> f = {{0, 0, 0.25f}, {0.5f, 0, 0.5f}, {0, 1.0f / 3, 0.25f}, {0.5f, 1.0f / 3, 0.5f}, {1, 1, 0.75f}};
    Get_Plane_From_Points(5, f, s, plane, &esd, "F", &metric);
    EXPECT_FALSE(Err_Vector3D);
    // Cartesian points satisfy z = 1 + x: normal (-1, 0, 1)/sqrt(2), D = -1/sqrt(2) (up to sign).
    const float sg = plane[2] > 0 ? 1.0f : -1.0f;
    EXPECT_NEAR(sg * plane[0], -0.70710677f, 1e-4f);
    EXPECT_NEAR(plane[1], 0.0f, 1e-4f);
    EXPECT_NEAR(sg * plane[3], -0.70710677f, 1e-4f);

    // Points without uncertainties still give their plane (plain weights).
    const std::vector<Vec3> zero(5, Vec3{0, 0, 0});
    Get_Plane_From_Points(5, f, zero, plane, &esd, "F", &metric);
    EXPECT_FALSE(Err_Vector3D);
    EXPECT_NEAR(std::fabs(plane[0]), 0.70710677f, 1e-4f);
    EXPECT_EQ(esd, (Vec4{0, 0, 0, 0}));
}

TEST_F(Planes, CubeCornersHaveNoPlaneAndRepeatedCallsGoOnWithTheSigns) {
    std::vector<Vec3> cube;
    for (int i = -1; i <= 1; i += 2)
        for (int j = -1; j <= 1; j += 2)
            for (int k = -1; k <= 1; k += 2) cube.push_back({float(i), float(j), float(k)});
    const std::vector<Vec3> s(8, Vec3{0.01f, 0.01f, 0.01f});
    Vec4 plane = {1, 1, 1, 1}, esd{};
    // The squared distances of the corners from a plane through the centre sum to 8 for any unit
    // normal, so no direction fits best and the routine must report failure.
    Get_Plane_From_Points(8, cube, s, plane, &esd);
    EXPECT_TRUE(Err_Vector3D);
    EXPECT_EQ(message(), PLANE_FAILED_MESSAGE);
    EXPECT_EQ(plane, (Vec4{0, 0, 0, 0}));

    const std::vector<Vec3> p = {{0, 0, 0}, {1, 0, 0.1f}, {0, 1, -0.1f}, {1, 1, 0.05f}};
    const std::vector<Vec3> s4(4, Vec3{0.01f, 0.02f, 0.03f});
    Vec4 p1{}, e1{}, p2{}, e2{};
    Get_Plane_From_Points(4, p, s4, p1, &e1);
    Get_Plane_From_Points(4, p, s4, p2, &e2);
    // The state is not reset between the two calls, so the second draws other signs. The plane
    // must not depend on them, hence exact equality; the uncertainties may differ and are only
    // checked to be positive.
    EXPECT_EQ(p1, p2);
    EXPECT_GT(e1[0], 0.0f);
    EXPECT_GT(e2[3], 0.0f);
}

TEST(Spherical, VectorToSpherical) {
    float r, t, p;
    Vector_To_Spherical({0, 0, 2}, r, t, p);
    EXPECT_EQ(r, 2.0f);
    EXPECT_EQ(t, 0.0f);
    EXPECT_EQ(p, 0.0f);
    Vector_To_Spherical({0, 0, -1}, r, t, p, "D");
    EXPECT_NEAR(t, 180.0f, 1e-4f);
    // On the z axis the azimuth is undefined and is reported as 0.
    EXPECT_EQ(p, 0.0f);
    Vector_To_Spherical({1, 1, 0}, r, t, p, "d");
    EXPECT_FLOAT_EQ(r, 1.4142135f);
    EXPECT_NEAR(t, 90.0f, 1e-4f);
    EXPECT_NEAR(p, 45.0f, 1e-4f);
    // A mode other than D or d falls back to radians, here pi/4.
    Vector_To_Spherical({1, 1, 0}, r, t, p, "x");
    EXPECT_NEAR(p, 0.7853982f, 1e-6f);
    Vector_To_Spherical({0, 0, 0}, r, t, p);
    EXPECT_EQ(r + t + p, 0.0f);
    double rd, td, pd;
    Vector_To_Spherical(Vector3<double>{0, -1, 0}, rd, td, pd, "D");
    // The azimuth is signed: the -y direction gives -90, not 270.
    EXPECT_DOUBLE_EQ(pd, -90.0);
}

TEST(Jacobi, DiagonalIdentityZeroAndGeneral) {
    Vec3 ev{};
    Mat3 v{};
    Jacobi_Diagonalize({{{3, 0, 0}, {0, 1, 0}, {0, 0, 2}}}, ev, v);
    // The eigenvalues stay in the order of the diagonal; they are not sorted.
    EXPECT_EQ(ev, (Vec3{3, 1, 2}));
    EXPECT_EQ(v, IDENTITY_3);
    Jacobi_Diagonalize(IDENTITY_3, ev, v);
    EXPECT_FALSE(Err_Vector3D);
    // With three equal eigenvalues any orthonormal set is valid. The one expected here is not the
    // unit axes: its first column is (0.5, 0.5, 0.7071), of length 1. Callers cannot rely on an
    // isotropic matrix giving the axes.
    EXPECT_NEAR(v[0][0], 0.5f, 1e-6f);
    EXPECT_NEAR(v[1][0], 0.5f, 1e-6f);
    EXPECT_NEAR(v[2][0], 0.70710677f, 1e-6f);
    // The zero matrix is diagonal already: no convergence error.
    Jacobi_Diagonalize(Mat3{}, ev, v);
    EXPECT_FALSE(Err_Vector3D);
    EXPECT_EQ(ev, (Vec3{0, 0, 0}));
    // Only the upper triangle is read; A v = lambda v for each column.
    const Mat3 a = {{{4, 1, 0.5f}, {99, 3, 0.2f}, {-7, 42, 2}}};
    // This is the symmetric matrix that the upper triangle of a stands for. The products are
    // checked against it, so using 99, -7 or 42 from the lower triangle would show.
    const Mat3 s = {{{4, 1, 0.5f}, {1, 3, 0.2f}, {0.5f, 0.2f, 2}}};
    Jacobi_Diagonalize(a, ev, v);
    EXPECT_FALSE(Err_Vector3D);
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            // Eigenvectors are columns: entry i of s times column j of v must equal ev[j] times
            // v[i][j].
            const float av = s[i][0] * v[0][j] + s[i][1] * v[1][j] + s[i][2] * v[2][j];
            EXPECT_NEAR(av, ev[j] * v[i][j], 1e-5f) << i << j;
        }
}

}  // namespace
