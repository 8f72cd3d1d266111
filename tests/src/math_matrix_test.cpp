// Small vector and 3x3 matrix maths, and the axis-expression reader.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <sstream>
#include <string>

#include "base/Console.h"
#include "src/math_mod.h"
#include "src/matrix_mod.h"
#include "tests/base/console_capture.h"

using MATH_MODULE::Mat3;
using MATH_MODULE::Vec3;

using test_support::ConsoleCapture;

namespace {

// The entries are exact binary fractions and the determinant is 27.34375, far from zero, so exact
// comparisons are possible and the inverse loses little to rounding.
const Mat3 GENERAL{{{2.0f, -1.0f, 0.5f}, {0.25f, 3.0f, 1.0f}, {-1.5f, 0.75f, 4.0f}}};

Mat3 sentinel() {
    Mat3 m;
    // Indices run from 1. The nine entries are all different, from 46 at (1,1) to 54 at (3,3), so
    // even a single overwritten or swapped element shows.
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) m(i, j) = 42.0f + static_cast<float>(3 * i + j);
    return m;
}

Mat3 product(const Mat3& x, const Mat3& y) {
    Mat3 r;
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j)
            for (int k = 1; k <= 3; ++k) r(i, j) += x(i, k) * y(k, j);
    return r;
}

void expect_near(const Mat3& a, const Mat3& b, float tol) {
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) EXPECT_NEAR(a(i, j), b(i, j), tol) << "(" << i << "," << j << ")";
}

}  // namespace

TEST(Matinv, InvertsAndRefusesSingularMatrices) {
    Mat3 b = sentinel();
    // Neither 0 nor 1, so the first check proves that the flag was written.
    int flag = 7;
    MATH_MODULE::MATINV(Mat3::identity(), b, flag);
    EXPECT_EQ(flag, 0);
    EXPECT_EQ(b, Mat3::identity());

    MATH_MODULE::MATINV(GENERAL, b, flag);
    EXPECT_EQ(flag, 0);
    expect_near(product(b, GENERAL), Mat3::identity(), 2e-6f);
    expect_near(product(GENERAL, b), Mat3::identity(), 2e-6f);

    // det 1e-9: refused, output untouched.
    Mat3 tiny;
    // The determinant is the product of the diagonal, 1e-3 cubed = 1e-9, which lies below the
    // accepted 1e-8.
    for (int i = 1; i <= 3; ++i) tiny(i, i) = 1.0e-3f;
    // Refilled because the previous call left a real inverse here, which would hide whether the
    // refused call wrote anything.
    b = sentinel();
    MATH_MODULE::MATINV(tiny, b, flag);
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(b, sentinel());

    // A determinant of exactly 1.0E-8 is accepted.
    Mat3 edge = Mat3::identity();
    edge(1, 1) = 1.0e-8f;
    MATH_MODULE::MATINV(edge, b, flag);
    EXPECT_EQ(flag, 0);
    EXPECT_EQ(b(1, 1), 1.0f / 1.0e-8f);

    // A determinant that is not a number is refused too.
    Mat3 nan = Mat3::identity();
    // Comparisons with NaN are false, so a test of the form "determinant below the limit" would
    // let this matrix through.
    nan(2, 3) = std::numeric_limits<float>::quiet_NaN();
    b = sentinel();
    MATH_MODULE::MATINV(nan, b, flag);
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(b, sentinel());
}

TEST(GetMit, InverseTransposeAndNoStaleResult) {
    const float c = std::cos(0.5f), s = std::sin(0.5f);
    const Mat3 rotation{{{c, -s, 0.0f}, {s, c, 0.0f}, {0.0f, 0.0f, 1.0f}}};
    Mat3 out;
    EXPECT_EQ(MATRIX_MODULE::GET_MIT(rotation, out), 0);
    // The inverse of a rotation is its transpose, so inverting and transposing gives the rotation
    // back.
    expect_near(out, rotation, 1e-6f);

    EXPECT_EQ(MATRIX_MODULE::GET_MIT(GENERAL, out), 0);
    Mat3 gt;
    MATRIX_MODULE::GET_MATRIX_TRANSPOSEE_33(GENERAL, gt);
    // With the output equal to the transposed inverse of G, its product with the transpose of G
    // must be the identity. This catches a missing transposition, which the rotation case alone
    // also checks only for an orthogonal matrix.
    expect_near(product(out, gt), Mat3::identity(), 2e-6f);

    // A singular matrix after a successful call: failure, and no left-over inverse.
    Mat3 singular{{{1.0f, 2.0f, 3.0f}, {2.0f, 4.0f, 6.0f}, {0.0f, 1.0f, 1.0f}}};
    Mat3 untouched = sentinel();
    EXPECT_EQ(MATRIX_MODULE::GET_MIT(singular, untouched), 1);
    EXPECT_EQ(untouched, sentinel());
}

TEST(MatrixModule, CofactorsTransposeDeterminant) {
    EXPECT_EQ(MATRIX_MODULE::MATRIX_DETERMINANT_33(Mat3::identity()), 1.0f);
    // Expanding along the first row: 2 * 11.25 + 1 * 2.5 + 0.5 * 4.6875 = 22.5 + 2.5 + 2.34375.
    EXPECT_EQ(MATRIX_MODULE::MATRIX_DETERMINANT_33(GENERAL), 27.34375f);
    const Mat3 swap{{{0.0f, 1.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}}};
    // Swapping two rows flips the sign, so a routine returning the magnitude would fail.
    EXPECT_EQ(MATRIX_MODULE::MATRIX_DETERMINANT_33(swap), -1.0f);

    Mat3 t;
    MATRIX_MODULE::GET_MATRIX_TRANSPOSEE_33(GENERAL, t);
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) EXPECT_EQ(t(i, j), GENERAL(j, i));

    // Cofactors, transposed and divided by the determinant, give the inverse bit for bit.
    Mat3 cof, adj, inv;
    MATRIX_MODULE::GET_MATRIX_COMPLEMENTS_ALGEBRIQUES_33(GENERAL, cof);
    // The minor is 1 + 1.5 = 2.5 and position (1,2) carries a minus sign, giving -2.5. The
    // cofactors come untransposed, hence the separate step below.
    EXPECT_EQ(cof(1, 2), -(0.25f * 4.0f - (-1.5f) * 1.0f));
    MATRIX_MODULE::GET_MATRIX_TRANSPOSEE_33(cof, adj);
    const float det = MATRIX_MODULE::MATRIX_DETERMINANT_33(GENERAL);
    int flag = 1;
    MATH_MODULE::MATINV(GENERAL, inv, flag);
    ASSERT_EQ(flag, 0);
    // Exact equality ties the two modules together: reordering the arithmetic in one of them can
    // change the last bit and fail here.
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) EXPECT_EQ(adj(i, j) / det, inv(i, j));

    // Output may be the input.
    Mat3 m = GENERAL;
    // Element (2,1) needs the old (1,2), so writing straight into the shared matrix without
    // keeping that value would lose it.
    MATRIX_MODULE::GET_MATRIX_TRANSPOSEE_33(m, m);
    EXPECT_EQ(m, t);
}

TEST(MathModule, ProductsAndLengths) {
    const Vec3 v{{1.0f, -2.0f, 0.5f}};
    Vec3 mv;
    MATH_MODULE::MATVEC(GENERAL, v, mv);
    // First row: 2 * 1 + (-1) * (-2) + 0.5 * 0.5 = 4.25.
    EXPECT_EQ(mv, (Vec3{{4.25f, -5.25f, -1.0f}}));
    // The vector comes first in the argument list, yet the product is still matrix times column
    // vector.
    EXPECT_EQ(MATRIX_MODULE::MV_PRODUCT(v, GENERAL), mv);

    float p = 0.0f;
    MATH_MODULE::SCALPR(v, Vec3{{2.0f, 1.0f, 4.0f}}, p);
    EXPECT_EQ(p, 2.0f);

    float len = 0.0f;
    MATH_MODULE::LENGTH(Mat3{{{3.0f, 0.0f, 0.0f}, {0.0f, 4.0f, 0.0f}, {0.0f, 0.0f, 12.0f}}}, Vec3{{1.0f, 1.0f, 1.0f}},
                        len);
    // The matrix maps (1,1,1) to (3,4,12), whose length is the root of 9 + 16 + 144 = 169.
    EXPECT_EQ(len, 13.0f);

    EXPECT_EQ(MATH_MODULE::TRANSMISSION(0.0f, 3.0f), 1.0f);
    EXPECT_EQ(MATH_MODULE::TRANSMISSION(2.5f, 0.0f), 1.0f);
    // The result is the exponential of minus the product of both arguments, here 2 * 0.5 = 1; a
    // zero in either gives exactly 1.
    EXPECT_EQ(MATH_MODULE::TRANSMISSION(2.0f, 0.5f), std::exp(-1.0f));
}

TEST(MathModule, OrthogonalisationAndMetric) {
    Mat3 m, e;
    const Vec3 abc{{5.0f, 6.0f, 7.0f}};
    MATH_MODULE::ORTHOG(abc, Vec3{{90.0f, 90.0f, 90.0f}}, m);
    // A tolerance is needed because the cosine of 90 degrees, taken through a rounded pi, need not
    // be exactly zero.
    expect_near(m, Mat3{{{5.0f, 0.0f, 0.0f}, {0.0f, 6.0f, 0.0f}, {0.0f, 0.0f, 7.0f}}}, 1e-5f);
    MATH_MODULE::METRIC(abc, Vec3{{90.0f, 90.0f, 90.0f}}, e);
    expect_near(e, Mat3{{{25.0f, 0.0f, 0.0f}, {0.0f, 36.0f, 0.0f}, {0.0f, 0.0f, 49.0f}}}, 1e-5f);

    // A triclinic cell: the columns are a, b, c (c along z, b in the y-z plane), and their
    // scalar products are the metric tensor.
    const Vec3 angles{{80.0f, 95.0f, 110.0f}};
    MATH_MODULE::ORTHOG(abc, angles, m);
    MATH_MODULE::METRIC(abc, angles, e);
    EXPECT_EQ(m(1, 2), 0.0f);
    EXPECT_EQ(m(1, 3), 0.0f);
    EXPECT_EQ(m(2, 3), 0.0f);
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) {
            float dot = 0.0f;
            // Sums over the row index k, so columns i and j are multiplied; rows would not give
            // the metric tensor.
            for (int k = 1; k <= 3; ++k) dot += m(k, i) * m(k, j);
            EXPECT_NEAR(dot, e(i, j), 1e-4f) << i << "," << j;
        }
    // An independent check of the angle order: element (1,2) is 5 * 6 times the cosine of the
    // third angle, about -10.26. Agreement between the two routines alone would not reveal a
    // mix-up they share.
    EXPECT_NEAR(e(1, 2), 30.0f * std::cos(110.0 * std::numbers::pi / 180.0), 1e-5);
}

// ---------------------------------------------------------------------------------------

namespace {

Vec3 row_of(const std::string& expression) {
    Mat3 m = sentinel();
    // Each call fills one element of row 2, the axis choosing the column. An axis absent from the
    // expression still succeeds and must write 0 over the sentinel.
    for (char axis : {'A', 'B', 'C'}) EXPECT_TRUE(MATRIX_MODULE::GET_MAT_FROM_SETTING(expression, 2, axis, m));
    EXPECT_EQ(m(1, 1), sentinel()(1, 1));  // other rows untouched
    EXPECT_EQ(m(3, 3), sentinel()(3, 3));
    return Vec3{{m(2, 1), m(2, 2), m(2, 3)}};
}

}  // namespace

TEST(GetMatFromSetting, RowsOfAxisExpressions) {
    struct Case {
        const char* expression;
        Vec3 row;
    };
    // A letter takes the signed number before it, or 1 without a number: "A-2C" gives 1, 0, -2. A
    // repeated letter is not summed, so "A+A" stays at 1, and lower-case letters name no axis.
    const Case cases[] = {
        // one-character coefficients
        {"A+B", {{1, 1, 0}}},
        {"-A+B", {{-1, 1, 0}}},
        {"C", {{0, 0, 1}}},
        {"2C", {{0, 0, 2}}},
        {"A-2C", {{1, 0, -2}}},
        {"2A-C", {{2, 0, -1}}},
        {"-B+2A", {{2, -1, 0}}},
        {"-A-B", {{-1, -1, 0}}},
        {"A2B", {{1, 2, 0}}},
        {"B", {{0, 1, 0}}},
        {"A+A", {{1, 0, 0}}},
        {"a+b", {{0, 0, 0}}},
        {"A+B+C                                                           ", {{1, 1, 1}}},
        // longer coefficients
        {"A-12B", {{1, -12, 0}}},
        {"1/2A", {{0.5f, 0, 0}}},
        {"0.5A", {{0.5f, 0, 0}}},
        {"-1/3A+2/3B-.25C", {{-1.0f / 3.0f, 2.0f / 3.0f, -0.25f}}},
        {"10C-A", {{-1, 0, 10}}},
    };
    // Compared without tolerance, so fractions such as -1/3 must come out as the same float as the
    // division in the table.
    for (const Case& c : cases) EXPECT_EQ(row_of(c.expression), c.row) << c.expression;
}

TEST(GetMatFromSetting, RefusesWhatItCannotRead) {
    struct Case {
        const char* expression;
        char axis;
        const char* message;
    };
    // The axis matters: in "AB" it is B that is refused, as A stands before it where a sign or
    // number is expected. A zero divisor, a second decimal point and an inner blank are refused as
    // well.
    const Case cases[] = {
        {"AB", 'B', "  !! Wrong coefficient of B in the axis expression: AB !!"},
        {"(A+B)", 'A', "  !! Wrong coefficient of A in the axis expression: (A+B) !!"},
        {"/A", 'A', "  !! Wrong coefficient of A in the axis expression: /A !!"},
        {"1/0C", 'C', "  !! Wrong coefficient of C in the axis expression: 1/0C !!"},
        {"A+1.2.3B", 'B', "  !! Wrong coefficient of B in the axis expression: A+1.2.3B !!"},
        {"A+ B", 'B', "  !! Wrong coefficient of B in the axis expression: A+ B !!"},
    };
    for (const Case& c : cases) {
        // Created before the call and anew for each case, so the text compared below belongs to
        // this expression alone.
        ConsoleCapture console;
        Mat3 m = sentinel();
        EXPECT_FALSE(MATRIX_MODULE::GET_MAT_FROM_SETTING(c.expression, 1, c.axis, m)) << c.expression;
        EXPECT_EQ(m, sentinel()) << c.expression;
        EXPECT_EQ(console.text(), std::string(c.message) + "\n") << c.expression;
    }
}
