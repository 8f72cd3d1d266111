// 3-D vectors and 3x3 matrices, and the LU determinant and inverse.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <complex>
#include <string>

#include "zanf/Numeric_Tools/LU.h"
#include "zanf/Vector3D_Tools.h"
#include "tests/zanf/mat3_checks.h"

namespace {

using namespace Vector3D_Tools;
using test_support::expect_near;
using test_support::IDENTITY;
using test_support::product;

class Vector3DTest : public ::testing::Test {
protected:
    // The tolerance and the error state are global to the library, so they are restored after each
    // test, even when an expectation in it failed.
    void TearDown() override {
        Reset_Vector3D_Tol();
        Clear_Vector3D_Error();
    }
};

TEST_F(Vector3DTest, ProductsOfTheUnitVectors) {
    const Vec3 x{1, 0, 0}, y{0, 1, 0}, z{0, 0, 1};
    EXPECT_EQ(Cross_Product_3D(x, y), z);
    EXPECT_EQ(Cross_Product_3D(Vector3<double>{0, 1, 0}, Vector3<double>{0, 0, 1}), (Vector3<double>{1, 0, 0}));
    EXPECT_EQ(Cross_Product_3D(Vector3<int>{0, 0, 1}, Vector3<int>{1, 0, 0}), (Vector3<int>{0, 1, 0}));
    // The cross-product matrix of v maps w to w x v.
    const Mat3 m = Cross_Product_Matrix(z);
    const Vec3 mw{m[0][0] * x[0] + m[0][1] * x[1] + m[0][2] * x[2], m[1][0] * x[0] + m[1][1] * x[1] + m[1][2] * x[2],
                  m[2][0] * x[0] + m[2][1] * x[1] + m[2][2] * x[2]};
    EXPECT_EQ(mw, (Vec3{0, -1, 0}));
    EXPECT_EQ(mw, Cross_Product_3D(x, z));
    EXPECT_EQ(Triple_Product(x, y, z), 1.0f);
    EXPECT_EQ(Triple_Product(Vector3<int>{1, 0, 0}, Vector3<int>{0, 1, 0}, Vector3<int>{0, 0, 1}), 1);
    EXPECT_EQ(Determinant_3x3(IDENTITY), 1.0f);
    // A general triple product equals the determinant of the rows.
    const Vec3 u{1.5f, -2, 0.5f}, v{3, 1, -1}, w{0.25f, 4, 2};
    // Both give 9 + 12.5 + 5.875 = 27.375. The comparison allows for rounding, since the two may
    // multiply in a different order.
    EXPECT_FLOAT_EQ(Triple_Product(u, v, w), Determinant_3x3(Mat3{u, v, w}));
    const Mat3 t = Tensor_Product_3D(u, v);
    // The first vector gives the row and the second the column, so swapping the arguments
    // transposes the result.
    EXPECT_EQ(t[0][1], u[0] * v[1]);
    EXPECT_EQ(t[2][0], u[2] * v[0]);
}

TEST_F(Vector3DTest, ComplexProductsAreNotConjugated) {
    using C = std::complex<float>;
    const Vector3<C> a{C(0, 1), 0, 0}, b{0, C(0, 1), 0};
    // The entry is i * i = -1; conjugating a factor would turn it into +1.
    EXPECT_EQ(Cross_Product_3D(a, b), (Vector3<C>{0, 0, C(-1, 0)}));
    using Z = std::complex<double>;
    const Vector3<Z> p{Z(1, 1), 0, 0}, q{Z(0, 2), 0, 0};
    // (1 + i) * 2i = -2 + 2i, whereas conjugating the second factor would give 2 - 2i.
    EXPECT_EQ(Tensor_Product_3D(p, q)[0][0], Z(-2, 2));
    EXPECT_EQ(Cross_Product_Matrix(Vector3<Z>{0, 0, Z(0, 1)})[1][0], Z(0, -1));
}

TEST_F(Vector3DTest, IntegerMembersWrapOnOverflow) {
    const Vector3<int> u{INT_MAX, 0, 0}, v{0, 2, 0};
    EXPECT_EQ(Cross_Product_3D(u, v)[2], -2);  // 2 * INT_MAX wraps to -2
    // Element [2][1] holds the negated first component. Signed overflow is undefined in C++, so
    // the integer versions must not rely on plain int arithmetic to get these wrapped results.
    EXPECT_EQ(Cross_Product_Matrix(Vector3<int>{INT_MIN, 0, 0})[2][1], INT_MIN);  // -INT_MIN wraps
    const Matrix3<int> m{{{INT_MAX, 0, 0}, {0, 2, 0}, {0, 0, 1}}};
    EXPECT_EQ(Determinant_3x3(m), -2);
}

TEST_F(Vector3DTest, SilentInverse) {
    EXPECT_EQ(Inverse_3x3(IDENTITY), IDENTITY);
    const Mat3 a{{{2, 1, 0}, {0, 1, 3}, {1, 0, 1}}};
    expect_near(product(a, Inverse_3x3(a)), IDENTITY, 1e-6f);
    const Matrix3<double> ad{{{2, 1, 0}, {0, 1, 3}, {1, 0, 1}}};
    const Matrix3<double> bd = Inverse_3x3(ad);
    EXPECT_NEAR(bd[0][0], 0.2, 1e-15);  // C11 / det = 1 / 5
    // Two equal rows: the zero matrix, silently.
    const Mat3 twin{{{1, 2, 3}, {1, 2, 3}, {0, 1, 5}}};
    // Failure shows only in the returned zeros: this inverse leaves the error flag alone, so a
    // caller has to test the result.
    EXPECT_EQ(Inverse_3x3(twin), Mat3{});
    EXPECT_FALSE(Err_Vector3D);
    // A determinant of 1e-30 is above the smallest normal single: still inverted here, while
    // Invert_Matrix_3x3 (threshold 1e-20) reports the matrix singular.
    const Mat3 small{{{1e-10f, 0, 0}, {0, 1e-10f, 0}, {0, 0, 1e-10f}}};
    // The cofactor 1e-20 divided by the determinant 1e-30 gives 1e10.
    EXPECT_FLOAT_EQ(Inverse_3x3(small)[0][0], 1e10f);
    Mat3 b{};
    // Starting at -1, neither of the two values the routine reports, shows that it really sets the
    // flag.
    int singular = -1;
    Invert_Matrix_3x3(small, b, singular);
    EXPECT_EQ(singular, 1);
    EXPECT_TRUE(Err_Vector3D);
    // A determinant that is not a number gives zeros.
    const Mat3 nan_matrix{{{NAN, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
    // Comparisons with a NaN are false, so the determinant check must be phrased to send a NaN to
    // the zero branch.
    EXPECT_EQ(Inverse_3x3(nan_matrix), Mat3{});
}

TEST_F(Vector3DTest, ReportingInverse) {
    const Mat3 a{{{4, 0, 1}, {0, 2, 0}, {1, 0, 3}}};
    Mat3 b{};
    int singular = -1;
    Err_Vector3D = true;  // cleared on entry
    Invert_Matrix_3x3(a, b, singular);
    EXPECT_EQ(singular, 0);
    EXPECT_FALSE(Err_Vector3D);
    // An empty message is 150 blanks, not an empty string.
    EXPECT_EQ(Err_Vector3D_Mess, std::string(150, ' '));
    expect_near(product(a, b), IDENTITY, 1e-6f);
    // Singular: the flag, the message, and the adjugate left in b.
    const Mat3 s{{{1, 2, 3}, {2, 4, 6}, {1, 0, 1}}};
    Invert_Matrix_3x3(s, b, singular);
    EXPECT_EQ(singular, 1);
    EXPECT_TRUE(Err_Vector3D);
    // The text is 36 characters long and padded to 150. The comparison is exact, so a change of
    // spelling or width fails here.
    EXPECT_EQ(Err_Vector3D_Mess, "Singular Matrix: inversion imposible" + std::string(150 - 36, ' '));
    EXPECT_EQ(b[0][0], 4.0f * 1 - 6.0f * 0);  // cofactor C11
    // C13 lands in row 3, column 1 because the adjugate is the transposed cofactor matrix. It has
    // not been divided by the determinant, so b is no inverse when singular is 1.
    EXPECT_EQ(b[2][0], 2.0f * 0 - 4.0f * 1);  // cofactor C13
    Clear_Vector3D_Error();
    EXPECT_FALSE(Err_Vector3D);
}

TEST_F(Vector3DTest, CylindricalCoordinatesAndTheTolerance) {
    float rho = -1, phi = -1, z = -1;
    Vector_To_Cylindrical(Vec3{0, 1e-6f, 5}, rho, phi, z);
    EXPECT_FLOAT_EQ(rho, 1e-6f);
    // y = 1e-6 is below the default tolerance of 1e-5, so the angle is set to 0 while rho keeps
    // its true value. With the tolerance lowered to 1e-7 the same vector gives pi/2.
    EXPECT_EQ(phi, 0.0f);
    EXPECT_EQ(z, 5.0f);
    Set_Vector3D_Tol(1e-7f);
    Vector_To_Cylindrical(Vec3{0, 1e-6f, 5}, rho, phi, z);
    EXPECT_FLOAT_EQ(phi, 1.5707964f);
    Vector_To_Cylindrical(Vec3{0, 1e-6f, 5}, rho, phi, z, "deg");
    EXPECT_FLOAT_EQ(phi, 90.0f);
    Reset_Vector3D_Tol();
    EXPECT_EQ(Vector3D_Tol, 1e-5f);
    double r = -1, p = -1, h = -1;
    Vector_To_Cylindrical(Vector3<double>{-1, -1, 2}, r, p, h, "D");
    EXPECT_NEAR(r, std::sqrt(2.0), 1e-15);
    // The angle keeps the quadrant and is signed: (-1, -1) gives -135, not 45 or 225.
    EXPECT_NEAR(p, -135.0, 1e-12);
    Vector_To_Cylindrical(Vector3<double>{0, 0, 0}, r, p, h);
    EXPECT_EQ(r, 0.0);
    EXPECT_EQ(p, 0.0);
    // And back.
    Vector3<double> v{};
    Vector_From_Cylindrical(std::sqrt(2.0), -135.0, 2.0, v, "d");
    EXPECT_NEAR(v[0], -1.0, 1e-12);
    EXPECT_NEAR(v[1], -1.0, 1e-12);
    Vec3 vf{};
    Vector_From_Cylindrical(2.0f, 3.14159265f, 1.0f, vf);  // radians
    EXPECT_NEAR(vf[0], -2.0f, 1e-6f);
}

TEST_F(Vector3DTest, SphericalCoordinates) {
    Vec3 v{};
    Vector_From_Spherical(2.0f, 90.0f, 0.0f, v, "d");
    EXPECT_FLOAT_EQ(v[0], 2.0f);
    EXPECT_EQ(v[1], 0.0f);
    EXPECT_NEAR(v[2], 0.0f, 1e-15f);  // 2 times the single cosine of 90 degrees
    Vector3<double> w{};
    // The polar angle from z comes before the azimuth: y = sin 60 * sin 90 = 0.866 and z = cos 60
    // = 0.5.
    Vector_From_Spherical(1.0, 60.0, 90.0, w, "D");
    EXPECT_NEAR(w[0], 0.0, 1e-15);
    EXPECT_NEAR(w[1], std::sqrt(3.0) / 2.0, 1e-15);
    EXPECT_NEAR(w[2], 0.5, 1e-15);
}

TEST_F(Vector3DTest, RotationsAndNorms) {
    const Vec3 x{1, 0, 0};
    // Positive angles turn right-handedly: x goes to y about Z, y to z about X, and z to x about
    // Y.
    const Vec3 rz = Rotate_About_Z(x, 90.0f);
    EXPECT_NEAR(rz[0], 0.0f, 1e-7f);
    EXPECT_FLOAT_EQ(rz[1], 1.0f);
    const Vec3 rx = Rotate_About_X(Vec3{0, 1, 0}, 90.0f);
    EXPECT_NEAR(rx[1], 0.0f, 1e-7f);
    EXPECT_FLOAT_EQ(rx[2], 1.0f);
    const Vec3 ry = Rotate_About_Y(Vec3{0, 0, 1}, 90.0f);
    EXPECT_FLOAT_EQ(ry[0], 1.0f);
    EXPECT_NEAR(ry[2], 0.0f, 1e-7f);
    const Mat3 m{{{2, 0, 0}, {0, 3, 0}, {0, 0, 6}}};
    // The matrix is applied first, giving (2, 3, 3), and the norm is then sqrt(22).
    EXPECT_FLOAT_EQ(Transformed_Vector_Norm(m, Vec3{1, 1, 0.5f}), std::sqrt(4.0f + 9.0f + 9.0f));
}

// ---- LU ----------------------------------------------------------------------------------

TEST(NumericToolsLU, Determinants) {
    using Numeric_Tools::Determinant_LU;
    // n is the order of the leading block that is used: with n = 2 the zero third row and column
    // do not make the result zero, and n = 0 gives the empty determinant, 1.
    struct Case {
        Mat3 a;
        int n;
        float det;
    };
    const Case cases[] = {
        {{{{4, 0, 0}, {0, 9, 0}, {0, 0, 16}}}, 3, 576.0f},
        {{{{0, 1, 0}, {1, 0, 0}, {0, 0, 0}}}, 2, -1.0f},   // one exchange
        {{{{1, 2, 0}, {3, 4, 0}, {0, 0, 0}}}, 2, -2.0f},
        {{{{1, 1, 0}, {1, 1, 0}, {0, 0, 0}}}, 2, 0.0f},    // second pivot replaced: singular
        {{{{1, 2, 3}, {0, 0, 0}, {4, 5, 6}}}, 3, 0.0f},    // a zero row
        {{{{1e-8f, 0, 0}, {0, 1e-8f, 0}, {0, 0, 0}}}, 2, 0.0f},  // rows below the bound
        {{{{5, 1, 2}, {1, 3, 0}, {2, 0, 4}}}, 0, 1.0f},
        {{{{5, 1, 2}, {1, 3, 0}, {2, 0, 4}}}, 3, 5 * 12 - 1 * 4 + 2 * (-6)},
    };
    for (const Case& k : cases) {
        float det = -99;
        Determinant_LU(k.a, k.n, det);
        // The tolerance is relative for large determinants and absolute below 1: 576 allows
        // 0.0576, while an expected 0 still allows 1e-4.
        EXPECT_NEAR(det, k.det, 1e-4f * std::max(1.0f, std::fabs(k.det)));
    }
}

TEST(NumericToolsLU, Factorisation) {
    // Equal candidates keep the upper row; the factors of [1 0; 1 1].
    float m[2][2] = {{1, 0}, {1, 1}};
    float d = 0;
    bool singular = true;
    int r[2] = {0, 0};
    // On return m holds both factors, with the multipliers below the diagonal. d is +1 because no
    // rows were exchanged, and r lists the rows counted from 1.
    Numeric_Tools::LU_Factorize(m, d, singular, r);
    EXPECT_EQ(d, 1.0f);
    EXPECT_FALSE(singular);
    EXPECT_EQ(m[1][0], 1.0f);
    EXPECT_EQ(m[1][1], 1.0f);
    EXPECT_EQ(r[0], 1);
    EXPECT_EQ(r[1], 2);
    float s[2][2] = {{1, 1}, {1, 1}};
    Numeric_Tools::LU_Factorize(s, d, singular);
    EXPECT_TRUE(singular);
    // The second pivot is 1 - 1 * 1 = 0. It is replaced by 1e-7 and the matrix is flagged, so the
    // factors alone do not reveal the singularity.
    EXPECT_EQ(s[1][1], 1.0e-7f);
}

TEST(NumericToolsLU, Inverse) {
    using Numeric_Tools::Invert_Matrix_LU;
    const Mat3 a{{{5, 1, 2}, {1, 3, 0}, {2, 0, 4}}};
    Mat3 b{};
    bool singular = true;
    float det = 0;
    Invert_Matrix_LU(a, b, singular, det);
    EXPECT_FALSE(singular);
    EXPECT_NEAR(det, 44.0f, 1e-4f);
    expect_near(product(a, b), IDENTITY, 1e-6f);
    // Scaled pivoting picks row 2 of [1 1000; 1 1].
    float p[2][2] = {{1, 1000}, {1, 1}}, q[2][2] = {};
    // Relative to the largest entry of its row, the first candidate is 1/1000 and the second 1/1,
    // so row 2 leads. The determinant is 1 - 1000 = -999, which is the divisor in the values
    // below.
    Invert_Matrix_LU(p, q, singular);
    EXPECT_FALSE(singular);
    EXPECT_NEAR(q[0][0], -1.0f / 999, 1e-7f);
    EXPECT_NEAR(q[0][1], 1000.0f / 999, 1e-6f);
    EXPECT_NEAR(q[1][0], 1.0f / 999, 1e-7f);
    // Singular by the row test: b is a copy of a.
    const Mat3 zero_row{{{1, 2, 3}, {0, 0, 0}, {4, 5, 6}}};
    Invert_Matrix_LU(zero_row, b, singular, det);
    EXPECT_TRUE(singular);
    EXPECT_EQ(det, 0.0f);
    // b held the inverse from the first call and now holds the input, so callers must test
    // singular before using it.
    EXPECT_EQ(b, zero_row);
    // Singular by the determinant bound (1e-40 <= 1e-36), although every pivot passes.
    Numeric_Tools::Matrix<float> tiny(10, 10), out(10, 10);
    // This matrix type is indexed from 1. Ten pivots of 1e-4 multiply to 1e-40.
    for (int i = 1; i <= 10; ++i) tiny(i, i) = 1.0e-4f;
    Invert_Matrix_LU(tiny, out, singular);
    EXPECT_TRUE(singular);
    EXPECT_EQ(out, tiny);
    // A b of the wrong shape is refused, not overrun.
    float small_b[2][2] = {{7, 7}, {7, 7}};
    Invert_Matrix_LU(a, small_b, singular);
    // singular also reports a shape mismatch, so a true value does not prove that a itself has no
    // inverse. The output is left as it was.
    EXPECT_TRUE(singular);
    EXPECT_EQ(small_b[0][0], 7.0f);
}

}  // namespace
