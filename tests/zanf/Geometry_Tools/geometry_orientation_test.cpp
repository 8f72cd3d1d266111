// Rotation axes and angles, vector alignment, rotations of three angles, the z-y-z and
// four-circle angles of orthogonal matrices and the frame on three points.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "base/Text.h"
#include "zanf/CellMetrics_Tools.h"
#include "zanf/Geometry_Tools.h"

namespace {

using namespace Geometry_Tools;

Mat3 mul(const Mat3& a, const Mat3& b) { return Vector3D_Tools::mat_product(a, b); }
Mat3 Rz(float a) { return Rotation_Matrix_Z(a, "D"); }
Mat3 Ry(float a) { return Rotation_Matrix_Y(a, "D"); }
Mat3 Rx(float a) { return Rotation_Matrix_X(a, "D"); }

void expect_matrix(const Mat3& a, const Mat3& b, float tol, const std::string& what) {
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) EXPECT_NEAR(a[i][j], b[i][j], tol) << what << " (" << i << "," << j << ")";
}
void expect_vec(const Vec3& a, const Vec3& b, float tol, const std::string& what) {
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(a[i], b[i], tol) << what << " [" << i << "]";
}
float det(const Mat3& m) { return Vector3D_Tools::Determinant_3x3(m); }

TEST(RotationAxisAngle, TableAndRebuild) {
    const float r2 = std::sqrt(2.0f);
    struct Case {
        const char* what;
        Mat3 m;
        float angle;
        Vec3 axis;
    };
    const Case cases[] = {
        {"identity", Vector3D_Tools::IDENTITY_3, 0.0f, {0, 0, 0}},
        {"diag(1,-1,-1)", {{{1, 0, 0}, {0, -1, 0}, {0, 0, -1}}}, 180.0f, {r2, 0, 0}},
        // 2 sin(a) n: the axis of the rotation itself, not of its inverse.
        {"Rz(90)", {{{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}}, 90.0f, {0, 0, 2}},
        // A trace a rounding above 3.
        {"trace above 3", {{{1.0000005f, 0, 0}, {0, 1.0000005f, 0}, {0, 0, 1.0000005f}}}, 0.0f, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        Vec3 axis{9, 9, 9};
        float angle = -1;
        Rotation_Axis_Angle(c.m, axis, angle);
        EXPECT_NEAR(angle, c.angle, 1e-4f) << c.what;
        expect_vec(axis, c.axis, 1e-5f, c.what);
    }
    // Axis and angle rebuild the matrix they came from.
    const Mat3 m = CellMetrics_Tools::Axis_Rotation_Matrix({1, 2, 3}, 70.0f);
    Vec3 axis{};
    float angle = 0;
    Rotation_Axis_Angle(m, axis, angle);
    EXPECT_NEAR(angle, 70.0f, 1e-3f);
    expect_matrix(CellMetrics_Tools::Axis_Rotation_Matrix(axis, angle), m, 1e-5f, "rebuilt");

    // Half turn about (0,1,-1): the relative sign of the components survives, and a diagonal
    // element a rounding below -1 gives no NaN.
    Mat3 h = CellMetrics_Tools::Axis_Rotation_Matrix({0, 1, -1}, 180.0f);
    h[0][0] = -1.0000002f;
    Rotation_Axis_Angle(h, axis, angle);
    EXPECT_NEAR(angle, 180.0f, 1e-3f);
    EXPECT_FALSE(std::isnan(axis[0]));
    EXPECT_NEAR(std::fabs(axis[0]), 0.0f, 1e-3f);
    EXPECT_NEAR(axis[1], -axis[2], 1e-5f);
    EXPECT_NEAR(std::fabs(axis[1]), 1.0f, 1e-5f);
}

TEST(VectorAlignment, ParallelPerpendicularOppositeAndZero) {
    Mat3 r{};
    Vec3 axis{7, 7, 7};
    float angle = 7;
    Vector_Alignment_Matrix({1, 0, 0}, {2, 0, 0}, r, &axis, &angle);
    expect_matrix(r, Vector3D_Tools::IDENTITY_3, 0.0f, "parallel");
    expect_vec(axis, {0, 0, 0}, 0.0f, "parallel axis");
    EXPECT_EQ(angle, 0.0f);
    Vector_Alignment_Matrix({1, 0, 0}, {0, 0, 0}, r, &axis, &angle);
    expect_matrix(r, Vector3D_Tools::IDENTITY_3, 0.0f, "zero v");
    // A zero u: the identity, no NaN.
    Vector_Alignment_Matrix({0, 0, 0}, {0, 1, 0}, r, &axis, &angle);
    expect_matrix(r, Vector3D_Tools::IDENTITY_3, 0.0f, "zero u");
    EXPECT_EQ(angle, 0.0f);

    Vector_Alignment_Matrix({1, 0, 0}, {0, 1, 0}, r, &axis, &angle);
    expect_matrix(r, Rz(90), 1e-6f, "perpendicular");
    expect_vec(axis, {0, 0, 1}, 0.0f, "perpendicular axis");
    EXPECT_NEAR(angle, 90.0f, 1e-4f);

    // Opposite vectors: a proper half turn that turns u onto -u.
    for (const Vec3& u : {Vec3{1, 0, 0}, Vec3{0.3f, -0.4f, 0.8f}}) {
        const Vec3 v = {-3 * u[0], -3 * u[1], -3 * u[2]};
        Vector_Alignment_Matrix(u, v, r, &axis, &angle);
        EXPECT_NEAR(det(r), 1.0f, 1e-5f);
        expect_vec(Vector3D_Tools::mat_vector(r, u), {-u[0], -u[1], -u[2]}, 1e-5f, "opposite");
        EXPECT_EQ(angle, 180.0f);
        EXPECT_NEAR(Vector3D_Tools::norm(axis), 1.0f, 1e-6f);
        EXPECT_NEAR(axis[0] * u[0] + axis[1] * u[1] + axis[2] * u[2], 0.0f, 1e-6f);
        // The four-circle angles describe it (they could not describe -I).
        float w = 0, c = 0, p = 0;
        Clear_Geom_Error();
        Get_OmegaChiPhi(r, w, c, p, "D");
        EXPECT_FALSE(Geom_Error_Flag);
    }
}

TEST(RotationXYZ, ElementaryRotations) {
    Mat3 m{};
    Rotation_XYZ_Angles({0, 0, 0}, m);
    expect_matrix(m, Vector3D_Tools::IDENTITY_3, 0.0f, "zero");
    Rotation_XYZ_Angles({0, 0, 90}, m);
    expect_matrix(m, Rz(90), 1e-7f, "z");
    Rotation_XYZ_Angles({90, 0, 0}, m);
    expect_matrix(m, Rx(90), 1e-7f, "x");
    Rotation_XYZ_Angles({20, -35, 50}, m);
    expect_matrix(m, mul(Rx(20), mul(Ry(-35), Rz(50))), 1e-6f, "product");
}

TEST(EulerAngles, PhiTheChiAndOmegaChiPhiRebuildTheirMatrices) {
    struct Case {
        const char* what;
        Mat3 m;
        Vec3 ptc;  // phi, theta, chi
        Vec3 ocp;  // omega, chi, phi
    };
    const Case cases[] = {
        {"general", mul(Rz(40), mul(Ry(60), Rz(-20))), {40, 60, -20}, {-40, 60, 20}},
        {"identity", Vector3D_Tools::IDENTITY_3, {0, 0, 0}, {0, 0, 0}},
        // A turn about z keeps its sign.
        {"Rz(-30)", Rz(-30), {0, 0, -30}, {0, 0, 30}},
        {"omega chi phi", mul(Rz(-10), mul(Ry(50), Rz(70))), {-10, 50, 70}, {10, 50, -70}},
        {"theta 180", mul(Ry(180), Rz(-30)), {0, 180, -30}, {0, 180, 30}},
    };
    for (const Case& c : cases) {
        float a = 99, b = 99, d = 99;
        Clear_Geom_Error();
        Get_PhiTheChi(c.m, a, b, d, "D");
        EXPECT_FALSE(Geom_Error_Flag) << c.what;
        expect_vec({a, b, d}, c.ptc, 2e-3f, std::string(c.what) + " phi theta chi");
        expect_matrix(mul(Rz(a), mul(Ry(b), Rz(d))), c.m, 1e-5f, std::string(c.what) + " z-y-z rebuilt");
        Get_OmegaChiPhi(c.m, a, b, d, "d");
        EXPECT_FALSE(Geom_Error_Flag) << c.what;
        expect_vec({a, b, d}, c.ocp, 2e-3f, std::string(c.what) + " omega chi phi");
        expect_matrix(mul(Rz(-a), mul(Ry(b), Rz(-d))), c.m, 1e-5f, std::string(c.what) + " four-circle rebuilt");
    }
    // Radians without a code or with another one.
    float a = 0, b = 0, d = 0;
    Get_PhiTheChi(mul(Rz(40), mul(Ry(60), Rz(-20))), a, b, d, "R");
    EXPECT_NEAR(b, 60.0f / 57.29578f, 1e-5f);
    Get_PhiTheChi(mul(Rz(40), mul(Ry(60), Rz(-20))), a, b, d);
    EXPECT_NEAR(a, 40.0f / 57.29578f, 1e-5f);
    // An element a rounding above 1 in the special case gives no NaN.
    Mat3 z = Vector3D_Tools::IDENTITY_3;
    z[0][0] = 1.0000001f;
    Get_PhiTheChi(z, a, b, d);
    EXPECT_EQ(d, 0.0f);
}

TEST(EulerAngles, NotOrthogonalSetsTheErrorAndKeepsTheAngles) {
    const Mat3 two = {{{2, 0, 0}, {0, 2, 0}, {0, 0, 2}}};
    float a = 1, b = 2, c = 3;
    Clear_Geom_Error();
    Get_PhiTheChi(two, a, b, c, "D");
    EXPECT_TRUE(Geom_Error_Flag);
    EXPECT_EQ(Geom_Error_Message, base::pad(" Error in Get_PhiTheChi ... the input matrix is not orthogonal! ", 150));
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 2.0f);
    EXPECT_EQ(c, 3.0f);
    // Success leaves a set state as it was.
    Get_PhiTheChi(Vector3D_Tools::IDENTITY_3, a, b, c);
    EXPECT_TRUE(Geom_Error_Flag);
    Clear_Geom_Error();
    Get_OmegaChiPhi(two, a, b, c);
    EXPECT_EQ(base::trim(Geom_Error_Message), base::trim(" Error in Get_OmegaChiPhi ... the input matrix is not orthogonal! "));
    EXPECT_EQ(a, 0.0f);
    Clear_Geom_Error();
}

TEST(EulerFromFractional, FrameOnThreePoints) {
    Mat3 frame{};
    float phi = 9, theta = 9, chi = 9;
    get_euler_from_fract({0, 0, 1}, {1, 0, 0}, {0, 0, 0}, Vector3D_Tools::IDENTITY_3, phi, theta, chi, &frame, "D");
    expect_matrix(frame, Vector3D_Tools::IDENTITY_3, 1e-7f, "frame");
    expect_vec({phi, theta, chi}, {0, 0, 0}, 1e-6f, "angles");

    // A monoclinic cell: the frame is orthonormal, z along p1 - p3, and its angles rebuild it.
    CellMetrics_Tools::Cell_Type cell;
    CellMetrics_Tools::SET_CRYSTAL_CELL({5, 6, 7}, {90, 100, 90}, cell, "AC");
    get_euler_from_fract({0.3f, 0.1f, 0.4f}, {0.1f, 0.5f, 0.2f}, {0.2f, 0.2f, 0.2f}, cell.Cr_Orth_cel, phi, theta,
                         chi, &frame, "D");
    EXPECT_NEAR(det(frame), 1.0f, 1e-5f);
    expect_matrix(mul(Rz(phi), mul(Ry(theta), Rz(chi))), frame, 1e-5f, "rebuilt frame");
    const Vec3 dz = Vector3D_Tools::mat_vector(cell.Cr_Orth_cel, {0.1f, -0.1f, 0.2f});
    const float l = Vector3D_Tools::norm(dz);
    expect_vec({frame[0][2], frame[1][2], frame[2][2]}, {dz[0] / l, dz[1] / l, dz[2] / l}, 1e-5f, "z axis");

    // Coincident and collinear points: the identity frame and zero angles, no NaN.
    struct Degenerate {
        Vec3 p1, p2, p3;
    };
    for (const Degenerate& g : {Degenerate{{0, 0, 0}, {1, 0, 0}, {0, 0, 0}}, Degenerate{{0, 0, 1}, {0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 0.5f}},
                                Degenerate{{0, 0, 1}, {0, 0, 2}, {0, 0, 0}}}) {
        phi = theta = chi = 5;
        get_euler_from_fract(g.p1, g.p2, g.p3, Vector3D_Tools::IDENTITY_3, phi, theta, chi, &frame);
        expect_matrix(frame, Vector3D_Tools::IDENTITY_3, 0.0f, "degenerate frame");
        expect_vec({phi, theta, chi}, {0, 0, 0}, 0.0f, "degenerate angles");
    }
}

}  // namespace
