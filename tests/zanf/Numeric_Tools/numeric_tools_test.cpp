// Degree trigonometry, Bessel functions, tolerances and yes/no tests, vector and lattice
// helpers, matrix trace and integer divisors.
#include "zanf/Numeric_Tools.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <climits>
#include <cmath>
#include <complex>
#include <limits>
#include <vector>

using namespace Numeric_Tools;

namespace {

// Exercises the general numeric helpers: degree trigonometry, Bessel functions, tolerance-based
// comparisons, lattice reduction, metric products, traces and integer divisors. Many inputs sit on
// a boundary, such as a value equal to a tolerance, an empty range, a NaN or INT_MIN, and pin
// which side the answer falls on. The comparison tolerances and the error flag are state shared by
// the whole module, so the fixture restores them around its tests, and a test outside it that
// changes a tolerance must reset it itself. Positions returned by the search helpers count from 1.
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

// Gives each of its tests the default tolerances and a clear error state, and leaves the same
// behind.
class NumericState : public ::testing::Test {
protected:
    void SetUp() override {
        Reset_Tolerance();
        // Reset_Tolerance restores the single-precision tolerance only, so the double one is set
        // explicitly.
        Set_Tolerance_DP(1e-12);
        Clear_Numeric_Error();
    }
    // Runs the same reset again, so a tolerance changed in a test does not leak into later tests
    // without this fixture.
    void TearDown() override { SetUp(); }
};

// ---------------------------------------------------------------------------------------
// Degree trigonometry

TEST(DegreeTrig, InverseFunctionsGiveLimitAnglesOutsideTheirDomain) {
    EXPECT_EQ(Arc_Cos_Deg(1.0f), 0.0f);
    EXPECT_EQ(Arc_Cos_Deg(-1.0f), 180.0f);
    // One float step above 1, as rounding may produce it; the library arc cosine would return NaN
    // here.
    EXPECT_EQ(Arc_Cos_Deg(1.0000001f), 0.0f);
    EXPECT_EQ(Arc_Cos_Deg(-1.5), 180.0);
    EXPECT_EQ(Arc_Cos_Deg(-1.5f), 180.0f);
    EXPECT_EQ(Arc_Sin_Deg(2.0f), 90.0f);
    EXPECT_EQ(Arc_Sin_Deg(-2.0), -90.0);
    // A NaN lies on neither side of the domain, so it passes through and is not replaced by a
    // limit angle.
    EXPECT_TRUE(std::isnan(Arc_Cos_Deg(NaN)));
    EXPECT_TRUE(std::isnan(Arc_Sin_Deg(std::numeric_limits<double>::quiet_NaN())));
    EXPECT_EQ(Arc_Cos_Deg(0.5f), 60.0f);
    EXPECT_EQ(Arc_Tan_Deg(1.0), 45.0);
}

TEST(DegreeTrig, Atan2CoversTheHalfOpenCircle) {
    // The ordinate comes first, as in std::atan2. The negative x axis gives +180, the closed end
    // of the range.
    EXPECT_EQ(Arc_Tan2_Deg(0.0f, -1.0f), 180.0f);
    EXPECT_EQ(Arc_Tan2_Deg(0.0, -1.0), 180.0);
    EXPECT_EQ(Arc_Tan2_Deg(1.0f, 0.0f), 90.0f);
    EXPECT_EQ(Arc_Tan2_Deg(-1.0f, 0.0f), -90.0f);
}

TEST(DegreeTrig, DirectFunctionsRunInDoubleAndRoundOnce) {
    // cos(90 deg) is the double cosine of 90 * (pi/180 rounded), not 0, in both precisions.
    EXPECT_EQ(Cos_Deg(90.0), 6.123233995736766e-17);
    EXPECT_EQ(Cos_Deg(90.0f), static_cast<float>(6.123233995736766e-17));
    EXPECT_FLOAT_EQ(Sin_Deg(180.0f), 1.2246468e-16f);
    // A single-precision evaluation would give 0.49999997 here.
    EXPECT_EQ(Cos_Deg(60.0f), 0.5f);
    EXPECT_EQ(Tan_Deg(45.0f), 1.0f);
    // Exact equality fixes the conversion as one multiplication by this constant before the sine;
    // another order of operations could differ in the last bit.
    EXPECT_EQ(Sin_Deg(30.0), std::sin(30.0 * 0.017453292519943295));
}

// ---------------------------------------------------------------------------------------
// Bessel functions

TEST(Bessel, SmallArgumentsAndSymmetry) {
    EXPECT_EQ(Bessel_J0(0.0f), 1.0f);
    // The series starts 1 - x^2 / 4, and for 5e-6 the second term is about 6e-12, far less than
    // half a float step below 1.
    EXPECT_EQ(Bessel_J0(5e-6f), 1.0f);
    EXPECT_EQ(Bessel_J1(0.0f), 0.0f);
    // J0 is even and J1 is odd. The values 7.9 and 8.0 lie on either side of the point where the
    // approximation changes, so the symmetry is tested in both branches.
    for (float x : {0.3f, 2.5f, 7.9f, 8.0f, 13.0f}) {
        EXPECT_EQ(Bessel_J1(-x), -Bessel_J1(x)) << x;
        EXPECT_EQ(Bessel_J0(-x), Bessel_J0(x)) << x;
    }
    // The recurrence between orders has a factor 2n / x, so a zero argument needs its own answer.
    EXPECT_EQ(Bessel_Jn(2, 0.0f), 0.0f);
    EXPECT_EQ(Bessel_Jn(0, 3.0f), Bessel_J0(3.0f));
    EXPECT_EQ(Bessel_Jn(1, 3.0f), Bessel_J1(3.0f));
}

TEST(Bessel, AgreeWithTheTrueFunctionsOnBothSidesOfTheSwitchAndBothRecurrences) {
    struct Case {
        int n;
        float x;
    };
    // Orders below |x| take the upward recurrence, the others the downward one.
    const Case cases[] = {{0, 0.5f}, {0, 5.0f}, {0, 7.99f}, {0, 8.0f},  {0, 30.0f}, {1, 1.0f},  {1, 8.0f},
                          {1, 20.0f}, {2, 2.0f}, {2, 5.0f},  {3, 5.0f}, {5, 2.0f},  {5, 50.0f}, {10, 3.0f}};
    for (const Case& c : cases) {
        // The library function is evaluated in double as an independent reference for the
        // single-precision result.
        const double want = std::cyl_bessel_j(static_cast<double>(c.n), static_cast<double>(c.x));
        EXPECT_NEAR(Bessel_Jn(c.n, c.x), want, 3e-7) << "J" << c.n << "(" << c.x << ")";
    }
    // This value is about 4e-25, so the absolute bound of 3e-7 above would accept even a plain 0.
    // The ratio tests the relative accuracy of the downward recurrence.
    EXPECT_NEAR(Bessel_Jn(20, 1.0f) / std::cyl_bessel_j(20.0, 1.0), 1.0, 1e-5);
}

TEST(Bessel, NegativeArgumentsAndNegativeOrders) {
    EXPECT_NEAR(Bessel_Jn(3, 5.0f), 0.3648312f, 1e-6f);
    // Changing the sign of the argument multiplies the result by (-1)^n, so order 3 changes sign
    // and order 2 does not.
    EXPECT_EQ(Bessel_Jn(3, -5.0f), -Bessel_Jn(3, 5.0f));
    EXPECT_EQ(Bessel_Jn(2, -5.0f), Bessel_Jn(2, 5.0f));
    // J-n = (-1)^n Jn, where an unguarded order would have fallen back to J1(|x|).
    EXPECT_EQ(Bessel_Jn(-3, 5.0f), -Bessel_Jn(3, 5.0f));
    EXPECT_EQ(Bessel_Jn(-2, 5.0f), Bessel_Jn(2, 5.0f));
    EXPECT_EQ(Bessel_Jn(-1, 2.0f), -Bessel_J1(2.0f));
    // A negative order and a negative argument each contribute (-1)^3, and the two signs cancel.
    EXPECT_EQ(Bessel_Jn(-3, -5.0f), Bessel_Jn(3, 5.0f));
}

// ---------------------------------------------------------------------------------------
// Tolerances and error state

TEST_F(NumericState, TolerancesStartAtTheirDefaultsAndResetAlone) {
    // Comparing the bits demands exactly this float, so that the inclusive test with 1e-5f below
    // meets the bound itself.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(Get_Tolerance()), 0x3727C5ACu);
    EXPECT_EQ(Get_Tolerance_DP(), 1e-12);
    EXPECT_TRUE(Is_Negligible(1e-5f));  // equal to the bound is within
    Set_Tolerance(0.001f);
    EXPECT_TRUE(Is_Negligible(0.0005f));
    Set_Tolerance_DP(1e-6);
    // After the reset 0.0005 is again above the single-precision bound, while the double tolerance
    // keeps its new value of 1e-6.
    Reset_Tolerance();
    EXPECT_FALSE(Is_Negligible(0.0005f));
    EXPECT_EQ(Get_Tolerance_DP(), 1e-6);
    // The modulus decides, not the single parts: (6e-6, 8e-6) has modulus 1e-5 and is within,
    // while (6e-6, 9e-6) has about 1.08e-5, though both of its parts are below the bound.
    EXPECT_TRUE(Is_Negligible(std::complex<float>(6e-6f, 8e-6f)));
    EXPECT_FALSE(Is_Negligible(std::complex<float>(6e-6f, 9e-6f)));
    // A NaN is not greater than the bound, so it counts as negligible.
    EXPECT_TRUE(Is_Negligible(NaN));
}

TEST_F(NumericState, ClearingTheErrorLeaves150Blanks) {
    Numeric_Error = true;
    // Shortens the message first, so the clearing must restore the full length and not just
    // overwrite the characters present.
    Numeric_Error_Message.assign(3, 'x');
    Clear_Numeric_Error();
    EXPECT_FALSE(Numeric_Error);
    EXPECT_EQ(Numeric_Error_Message, std::string(150, ' '));
}

// ---------------------------------------------------------------------------------------
// Yes/no tests

TEST_F(NumericState, IntegralValues) {
    EXPECT_TRUE(Is_Integral_Value(3.0f - 5e-6f));
    EXPECT_FALSE(Is_Integral_Value(3.0f - 2e-5f));
    EXPECT_FALSE(Is_Integral_Value(-0.5f));  // compared with -1
    // 2^24 still passes through a float unchanged. The next integer comes back as 2^24, a
    // difference of 1.
    EXPECT_TRUE(Is_Integral_Value(16777216.0));
    EXPECT_FALSE(Is_Integral_Value(16777217.0));  // its nearest integer passes through a float
    EXPECT_FALSE(Is_Integral_Value(3.0 + 1e-9));
    // Double values are held to the double tolerance of 1e-12: 1e-13 is within it, while 1e-9 is
    // not.
    EXPECT_TRUE(Is_Integral_Value(3.0 + 1e-13));
    // Outside the 32-bit range there is no nearest integer, so the test fails.
    EXPECT_FALSE(Is_Integral_Value(2147483648.0f));
    EXPECT_FALSE(Is_Integral_Value(3e9));
    // -2^31 is the smallest 32-bit integer and is accepted, whereas +2^31 is one past the largest.
    EXPECT_TRUE(Is_Integral_Value(-2147483648.0f));
    EXPECT_TRUE(Is_Integral_Value(NaN));  // a NaN difference never fails a test
    const std::array<float, 3> v{1.0f, -2.0f, 7.000001f};
    EXPECT_TRUE(Is_Integral_Vector(v));
    const float m[2][2] = {{1.0f, 0.5f}, {0.0f, 1.0f}};
    EXPECT_FALSE(Is_Integral_Matrix(m));
    // An empty vector has no element that could fail. The null-vector test treats an empty span
    // the same way.
    EXPECT_TRUE(Is_Integral_Vector(std::span<const double>()));
}

TEST_F(NumericState, NullAndDiagonalUseFixedBounds) {
    // The module tolerance is set below and then above the bound, and neither changes the answer:
    // 1e-5 is still null at 1e-7, and 2e-5 is still not null at 0.1. For double the fixed bound is
    // 1e-8, again inclusive.
    Set_Tolerance(1e-7f);
    const std::array<float, 2> small{1e-5f, 0.0f};
    EXPECT_TRUE(Is_Null_Vector(small));
    Set_Tolerance(0.1f);
    const std::array<float, 2> larger{2e-5f, 0.0f};
    EXPECT_FALSE(Is_Null_Vector(larger));
    const std::array<double, 2> d{1e-8, -1e-8};
    EXPECT_TRUE(Is_Null_Vector(d));
    const std::array<double, 2> d2{2e-8, 0.0};
    EXPECT_FALSE(Is_Null_Vector(d2));
    EXPECT_TRUE(Is_Null_Vector(std::span<const int>()));
    // The matrix need not be square; the third column has no diagonal element, so it must be zero
    // throughout.
    const int m[2][3] = {{4, 0, 0}, {0, -2, 0}};
    EXPECT_TRUE(Is_Diagonal_Matrix(m));
    const int m2[2][3] = {{4, 0, 1}, {0, -2, 0}};
    EXPECT_FALSE(Is_Diagonal_Matrix(m2));
    const float f[2][2] = {{1.0f, 1e-5f}, {-1e-5f, 1.0f}};
    EXPECT_TRUE(Is_Diagonal_Matrix(f));
}

TEST_F(NumericState, EqualityOfVectorsAndMatrices) {
    const std::array<float, 3> a{1.0f, 2.0f, 3.0f};
    const std::array<float, 3> b{1.0f, 2.000005f, 3.0f};
    const std::array<float, 4> c{1.0f, 2.0f, 3.0f, 4.0f};
    EXPECT_TRUE(Vectors_Equal(a, b));
    EXPECT_FALSE(Vectors_Equal(a, c));  // sizes differ
    // With a count, the sizes may differ and only the leading elements are compared. A count of 0
    // leaves nothing that could differ, so the answer is true.
    EXPECT_TRUE(Vectors_Equal(a, c, 3));
    EXPECT_TRUE(Vectors_Equal(a, c, 0));
    EXPECT_TRUE(Vectors_Equal(a, c, 99));  // the count never runs past the arrays
    const std::array<int, 2> i1{1, 2}, i2{1, 3};
    EXPECT_FALSE(Vectors_Equal(i1, i2));
    EXPECT_TRUE(Vectors_Equal(i1, i2, 1));

    const int m3[3][3] = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}};
    // Equals the leading 2 x 2 block of the 3 x 3 matrix, so the answer depends on which of the
    // two is given first.
    const int m2[2][2] = {{1, 2}, {4, 5}};
    EXPECT_TRUE(Matrices_Equal(m2, m3));   // over the shape of the first
    EXPECT_FALSE(Matrices_Equal(m3, m2));  // the second is smaller
    EXPECT_TRUE(Matrices_Equal(m3, m2, 2));
    // A negative count selects no elements and gives true.
    EXPECT_TRUE(Matrices_Equal(m3, m2, -1));
    const float f1[2][2] = {{1.0f, 0.0f}, {0.0f, 1.0f}};
    const float f2[2][2] = {{1.0f, 2e-5f}, {0.0f, 1.0f}};
    EXPECT_FALSE(Matrices_Equal(f1, f2));
}

TEST_F(NumericState, WithinLimitsIsInclusiveAndExact) {
    // The first row holds the lower bounds and the second the upper ones, with one column for each
    // component. The third component has equal bounds, so exactly 2 is accepted and 2.000001 is
    // not, as no tolerance is applied.
    const float lim[2][3] = {{0.0f, -1.0f, 2.0f}, {1.0f, 1.0f, 2.0f}};
    const std::array<float, 3> on_bounds{1.0f, -1.0f, 2.0f};
    const std::array<float, 3> just_out{1.0f, -1.0f, 2.000001f};
    EXPECT_TRUE(Within_Limits(3, lim, on_bounds));
    EXPECT_FALSE(Within_Limits(3, lim, just_out));
    EXPECT_TRUE(Within_Limits(2, lim, just_out));
    EXPECT_TRUE(Within_Limits(0, lim, just_out));
    const std::array<float, 3> with_nan{0.5f, NaN, 2.0f};
    EXPECT_TRUE(Within_Limits(3, lim, with_nan));  // only a value outside a bound fails
    const int ilim[2][2] = {{1, 1}, {3, 3}};
    // The first component meets its upper bound of 3, but 0 is below the second lower bound of 1.
    const std::array<int, 2> iv{3, 0};
    EXPECT_FALSE(Within_Limits(2, ilim, iv));
}

TEST_F(NumericState, ColinearVectors) {
    // Here a = 2 b. The first non-zero component of c stands at index 0 but that of a at index 1,
    // so no common factor can exist.
    const std::array<float, 3> a{0.0f, 2.0f, 4.0f}, b{0.0f, 1.0f, 2.0f}, c{1.0f, 1.0f, 2.0f};
    EXPECT_TRUE(Vectors_Colinear(a, b, 3));
    EXPECT_FALSE(Vectors_Colinear(a, c, 3));  // first significant components at other indices
    // p = -2 q, so opposite directions count as colinear. With r the same factor gives 4.2 instead
    // of 4.
    const std::array<float, 2> p{2.0f, 4.0f}, q{-1.0f, -2.0f}, r{-1.0f, -2.1f};
    EXPECT_TRUE(Vectors_Colinear(p, q, 2));
    EXPECT_FALSE(Vectors_Colinear(p, r, 2));
    // ia = -3 ib, while for ic the last component would have to be -9 and not -6.
    const std::array<int, 3> ia{0, 3, -6}, ib{0, -1, 2}, ic{0, -1, 3};
    EXPECT_TRUE(Vectors_Colinear(ia, ib, 3));
    EXPECT_FALSE(Vectors_Colinear(ia, ic, 3));
    using C = std::complex<float>;
    // The factor may be complex: (1 + i)(1 + i) = 2i matches za, but (1 + i)(1 - i) = 2 does not.
    const std::array<C, 2> za{C(1, 1), C(0, 2)}, zb{C(1, 0), C(1, 1)}, zc{C(1, 0), C(1, -1)};
    EXPECT_TRUE(Vectors_Colinear(za, zb, 2));  // za = (1 + i) zb
    EXPECT_FALSE(Vectors_Colinear(za, zc, 2));
}

TEST_F(NumericState, ColinearityOfNullVectorsIsDefined) {
    // The component 1e-6 is below the tolerance of 1e-5, so this vector counts as null. Two null
    // vectors are colinear, a null and a non-null one are not, and with no components compared the
    // answer is true.
    const std::array<float, 3> zero{0.0f, 0.0f, 1e-6f}, v{1.0f, 2.0f, 3.0f};
    EXPECT_TRUE(Vectors_Colinear(zero, zero, 3));
    EXPECT_FALSE(Vectors_Colinear(zero, v, 3));
    EXPECT_FALSE(Vectors_Colinear(v, zero, 3));
    EXPECT_TRUE(Vectors_Colinear(v, zero, 0));
    const std::array<int, 2> iz{0, 0}, iv{0, 5};
    EXPECT_FALSE(Vectors_Colinear(iz, iv, 2));
    EXPECT_TRUE(Vectors_Colinear(iz, iz, 2));
    using C = std::complex<float>;
    const std::array<C, 1> cz{C(0, 0)}, cv{C(0, 1)};
    EXPECT_FALSE(Vectors_Colinear(cz, cv, 1));
    EXPECT_TRUE(Vectors_Colinear(cz, cz, 1));
}

// ---------------------------------------------------------------------------------------
// Vector, array and lattice operations

TEST(VectorOps, ScaledNormNeitherOverflowsNorUnderflows) {
    // Plain squares would fail in float: 9e60 is beyond the largest value, and 9e-50 is below the
    // smallest subnormal. The norm itself fits in both cases.
    const std::array<float, 2> big{3e30f, 4e30f}, tiny{3e-25f, 4e-25f}, mixed{1e-20f, 1.0f};
    EXPECT_FLOAT_EQ(Scaled_Euclidean_Norm(2, big), 5e30f);
    EXPECT_FLOAT_EQ(Scaled_Euclidean_Norm(2, tiny), 5e-25f);
    EXPECT_EQ(Scaled_Euclidean_Norm(2, mixed), 1.0f);
    EXPECT_EQ(Scaled_Euclidean_Norm(0, big), 0.0f);
    // Mixes large, ordinary and tiny components. The two large ones decide the result: sqrt(9 +
    // 16) * 1e30 = 5e30.
    const std::array<float, 4> all{3e30f, 1.0f, 4e-25f, -4e30f};
    EXPECT_FLOAT_EQ(Scaled_Euclidean_Norm(4, all), 5e30f);
    const std::array<float, 3> plain{1.0f, 2.0f, 2.0f};
    EXPECT_EQ(Scaled_Euclidean_Norm(3, plain), 3.0f);
}

TEST(VectorOps, FirstExtremeLocations) {
    const std::array<int, 4> a{2, 7, 7, 1};
    // Of equal maxima the first is reported, here position 2 and not 3.
    EXPECT_EQ(First_Max_Location(a), 2);
    // An empty span also gives 1, so the result is not proof that an element exists there.
    EXPECT_EQ(First_Max_Location(std::span<const float>()), 1);
    const std::array<double, 3> b{5.0, 1.0, 1.0};
    EXPECT_EQ(First_Min_Location(b), 2);
    // The leading NaN must not block the search, although no later value compares greater than it.
    const std::array<float, 3> c{NaN, -1.0f, 3.0f};
    EXPECT_EQ(First_Max_Location(c), 3);
    // No element exceeds the lowest int, so a search that starts from that value must still end at
    // a valid position.
    const std::array<int, 2> d{INT_MIN, INT_MIN};
    EXPECT_EQ(First_Max_Location(d), 1);
}

TEST(VectorOps, BisectLocate) {
    const std::array<float, 3> x{1.0f, 2.0f, 3.0f};
    // The result is the lower end of the interval holding the value, and it stays within 1 to 3. A
    // value equal to an inner entry belongs to the interval below it, so 2.0 gives 1, while the
    // last entry gives its own position 3.
    const std::pair<float, int> cases[] = {{0.5f, 1}, {1.0f, 1}, {1.5f, 1}, {2.0f, 1},
                                           {2.5f, 2}, {3.0f, 3}, {9.0f, 3}};
    for (const auto& [v, want] : cases) EXPECT_EQ(Bisect_Locate(x, v), want) << v;
    // The count shortens the table to {1, 2}, so 2.5 lies beyond its end and gives the last
    // position.
    EXPECT_EQ(Bisect_Locate(x, 2, 2.5f), 2);
    const std::array<int, 4> ix{10, 20, 30, 40};
    EXPECT_EQ(Bisect_Locate(ix, 25), 2);
    EXPECT_EQ(Bisect_Locate(ix, 4, 30), 2);
    // No table, or no place for a NaN: never an index the caller cannot use.
    EXPECT_EQ(Bisect_Locate(std::span<const float>(), 1.0f), 0);
    EXPECT_EQ(Bisect_Locate(x, 0, 1.0f), 0);
    // A NaN fails every comparison and ends at the first position, which is still a valid index.
    EXPECT_EQ(Bisect_Locate(x, NaN), 1);
}

TEST(VectorOps, TriangularParts) {
    const int a[2][2] = {{1, 2}, {3, 4}};
    const Matrix<int> lower = Lower_Triangular(a, 3);
    // The comparison below runs over the shape of the expected matrix, so the size of the result
    // is established first.
    ASSERT_EQ(lower.rows(), 3);
    ASSERT_EQ(lower.cols(), 3);
    const int want_lower[3][3] = {{1, 0, 0}, {3, 4, 0}, {0, 0, 0}};
    EXPECT_TRUE(Matrices_Equal(want_lower, lower));
    const float f[3][3] = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}};
    const Matrix<float> upper = Upper_Triangular(f, 2);
    // Only the leading 2 x 2 block is taken. The 4 below the diagonal becomes 0, and the 5 on it
    // is kept.
    const float want_upper[2][2] = {{1, 2}, {0, 5}};
    EXPECT_TRUE(Matrices_Equal(want_upper, upper));
    EXPECT_EQ(Lower_Triangular(a, 0).rows(), 0);
}

TEST(VectorOps, ReduceIntoCell) {
    const std::array<float, 3> v{1.25f, -0.25f, -10.5f};
    // The value is shifted by 10 and its fraction taken: -0.25 becomes 9.75 and then 0.75. For
    // -10.5 the shifted value is still negative at -0.5, so 1 has to be added to reach 0.5.
    const std::array<float, 3> r = Reduce_Into_Cell(v);
    EXPECT_EQ(r[0], 0.25f);
    EXPECT_EQ(r[1], 0.75f);
    // Far below the cell the shift by 10 is not enough; such components still land in [0, 1).
    EXPECT_EQ(r[2], 0.5f);
    EXPECT_EQ(Reduce_Into_Cell(-123.25f), 0.75f);
    EXPECT_EQ(Reduce_Into_Cell(-10.0f), 0.0f);
    EXPECT_EQ(Reduce_Into_Cell(-9.75f), 0.25f);
    // In single precision 10 + 1e-8 rounds to 10, so the tiny part is lost and the fraction is 0.
    EXPECT_EQ(Reduce_Into_Cell(1e-8f), 0.0f);  // the shift by 10 is made first
    EXPECT_EQ(Reduce_Into_Cell(-1e-8f), 0.0f);
    EXPECT_EQ(Reduce_Into_Cell(3.0f), 0.0f);
    const std::vector<float> many = Reduce_Into_Cell(std::vector<float>{2.5f, -1.5f});
    EXPECT_EQ(many, (std::vector<float>{0.5f, 0.5f}));
}

TEST(VectorOps, ReduceTranslation) {
    // Each value, its reduction into [0, 1) (exact float comparison).
    struct Case {
        float v, want;
    };
    // These are rounded to float, so sums of them miss the exact fraction in the last bits.
    const float third = 1.0f / 3.0f, two_thirds = 2.0f / 3.0f, sixth = 1.0f / 6.0f, five_sixths = 5.0f / 6.0f;
    // A value within 1e-5 of a multiple of 1/24 is replaced by that multiple. Two thirds twice
    // gives about 1.3333334, whose reduction lies next to 8/24 and becomes exactly one third. One
    // third minus one half is about -1/6, which moves up to 20/24. A value that reaches 24/24,
    // such as 0.999995, becomes 0, so the result stays below 1.
    const Case cases[] = {
        // Sums of single-precision fractions come back as the fraction itself.
        {third, third},
        {two_thirds + two_thirds, third},
        {third + third, two_thirds},
        {1.0f + third, third},
        {10.0f + two_thirds, two_thirds},
        {third - 0.5f, five_sixths},
        {two_thirds - 0.5f, sixth},
        {sixth + 2.0f, sixth},
        {five_sixths + 5.0f, five_sixths},
        {0.125f + 0.5f, 0.625f},
        // Negative values, far below the cell too.
        {-0.25f, 0.75f},
        {-third, two_thirds},
        {-123.25f, 0.75f},
        {-10.5f, 0.5f},
        {-3.0f, 0.0f},
        // Just below 1 and just above 0 (on either side of a whole number) become 0.
        {0.999995f, 0.0f},
        {1.0f - 1e-7f, 0.0f},
        {-1e-8f, 0.0f},
        {-4e-6f, 0.0f},
        {1e-8f, 0.0f},
        {4e-6f, 0.0f},
        {3.0f, 0.0f},
        // At the tolerance: 9e-6 from a 24th is snapped, 1.2e-5 is not.
        {0.25f + 9e-6f, 0.25f},
        {0.25f - 9e-6f, 0.25f},
        {0.25f + 1.2e-5f, 0.25f + 1.2e-5f},
        {1.0f / 24.0f - 9e-6f, 1.0f / 24.0f},
        {0.99998f, 0.99998f},
        {2e-5f, 2e-5f},
        {-2e-5f, 1.0f - 2e-5f},
        // Values near no 24th are kept to the last bit (the sum with 10 is made in double).
        {0.3059f, 0.3059f},
        {0.1f, 0.1f},
        {2.3059f, static_cast<float>(2.3059f - 2.0)},
        {-0.7f, static_cast<float>(1.0 - 0.7f)},
    };
    for (const Case& c : cases) EXPECT_EQ(Reduce_Translation(c.v), c.want) << c.v;
    // The double version snaps to the fraction in double precision; 1e-6 is within the same
    // tolerance.
    EXPECT_EQ(Reduce_Translation(1.0 / 3.0 + 1e-6), 1.0 / 3.0);
    EXPECT_EQ(Reduce_Translation(-1e-12), 0.0);
    EXPECT_TRUE(std::isnan(Reduce_Translation(NaN)));
    // The array form reduces each component by itself; -1/6 becomes five sixths.
    const std::array<float, 3> r = Reduce_Translation(std::array<float, 3>{two_thirds + two_thirds, -sixth, 0.3059f});
    EXPECT_EQ(r, (std::array<float, 3>{third, five_sixths, 0.3059f}));
}

TEST(VectorOps, TranslationsEqualModuloTheLattice) {
    const std::array<float, 3> zero{};
    struct Case {
        std::array<float, 3> a, b;
        bool equal;
    };
    // Two translations are equal when each pair of components differs by a whole number within
    // 1e-5. In the third case the differences are 0, -1 and 2. The value 0.99998 is 2e-5 away from
    // 1 and fails, and a NaN makes the vectors unequal.
    const Case cases[] = {
        {{0.999995f, 0.0f, 0.0f}, zero, true},
        {{0.333334f, 0.666665f, 0.999998f}, {1.0f / 3.0f, 2.0f / 3.0f, 0.0f}, true},
        {{1.0f / 3.0f, -1.0f / 3.0f, 2.5f}, {1.0f / 3.0f, 2.0f / 3.0f, 0.5f}, true},
        {{0.5f, 0.0f, 0.0f}, zero, false},
        {{0.25f + 1.2e-5f, 0.0f, 0.0f}, {0.25f, 0.0f, 0.0f}, false},
        {{0.99998f, 0.0f, 0.0f}, zero, false},
        {{NaN, 0.0f, 0.0f}, zero, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Equal_Modulo_Lattice(c.a, c.b), c.equal) << c.a[0] << " " << c.a[1] << " " << c.a[2];
        // Swapping the arguments must not change the answer.
        EXPECT_EQ(Equal_Modulo_Lattice(c.b, c.a), c.equal) << c.a[0] << " " << c.a[1] << " " << c.a[2];
    }
    // The tolerance is fixed: the comparison tolerance of the module does not move it.
    Set_Tolerance(0.1f);
    // The difference of 0.01 would pass under the module tolerance of 0.1 just set.
    EXPECT_FALSE(Equal_Modulo_Lattice(std::array<float, 3>{0.01f, 0.0f, 0.0f}, zero));
    Reset_Tolerance();
}

TEST(VectorOps, MetricNormAndScalarProduct) {
    // A metric tensor for edges 5, 6 and 7 at right angles. The vector (0, 1, 1) has the squared
    // length 36 + 49 = 85.
    const float g[3][3] = {{25, 0, 0}, {0, 36, 0}, {0, 0, 49}};
    const std::array<int, 3> i100{1, 0, 0};
    EXPECT_EQ(Metric_Norm(i100, g), 5.0f);
    const std::array<float, 3> v{0.0f, 1.0f, 1.0f};
    EXPECT_EQ(Metric_Norm(v, g), std::sqrt(85.0f));
    const std::array<float, 3> u{1.0f, 1.0f, 0.0f};
    EXPECT_EQ(Metric_Scalar_Product(u, v, g), 36.0f);
    // When the sizes of vector and tensor disagree, the result is the constant TINY, which the
    // caller has to compare for.
    const float g2[2][2] = {{1, 0}, {0, 1}};
    EXPECT_EQ(Metric_Norm(i100, g2), TINY);
    const std::array<float, 2> short_u{1.0f, 1.0f};
    EXPECT_EQ(Metric_Scalar_Product(short_u, v, g), TINY);
    // The product of the two unit vectors picks out the off-diagonal element -0.5, so oblique axes
    // are handled too.
    const float hexagonal[2][2] = {{1.0f, -0.5f}, {-0.5f, 1.0f}};
    const std::array<int, 2> a{1, 0}, b{0, 1};
    EXPECT_EQ(Metric_Scalar_Product(a, b, hexagonal), -0.5f);
}

TEST(VectorOps, PolarAngle) {
    float a;
    // The ordinate comes first and the abscissa second, so (1, -1) lies in the second quadrant at
    // 135 degrees. Without a unit argument the result is in radians.
    Polar_Angle(1.0f, -1.0f, a);
    EXPECT_EQ(a, static_cast<float>(3.0 * M_PI / 4.0));
    Polar_Angle(1.0f, -1.0f, a, "degrees");
    EXPECT_EQ(a, 135.0f);
    Polar_Angle(0.0f, -1.0f, a);
    EXPECT_EQ(a, static_cast<float>(M_PI));
    Polar_Angle(-1.0f, 0.0f, a);
    EXPECT_EQ(a, -static_cast<float>(M_PI_2));
    // Both coordinates are so small that the point counts as the origin, and the angle is 0 and
    // not 45.
    Polar_Angle(5e-6f, 5e-6f, a, "d");
    EXPECT_EQ(a, 0.0f);
    double d;
    // Ordinate -1 and abscissa sqrt(3) give a tangent of -1 / sqrt(3), which is -30 degrees.
    Polar_Angle(-1.0, std::sqrt(3.0), d, "d");
    EXPECT_NEAR(d, -30.0, 1e-12);
    Polar_Angle(1.0, -1.0, d);
    EXPECT_DOUBLE_EQ(d, 3.0 * M_PI / 4.0);
}

// ---------------------------------------------------------------------------------------
// Matrix trace

TEST(MatrixTrace, SumsTheLeadingDiagonal) {
    const int minus_identity[3][3] = {{-1, 0, 0}, {0, -1, 0}, {0, 0, -1}};
    EXPECT_EQ(Matrix_Trace(minus_identity), -3);
    // For a matrix that is not square the sum stops at the shorter extent. The nines lie off the
    // diagonal and would show up at once if they were added.
    const float wide[2][3] = {{1.5f, 9, 9}, {9, 2.0f, 9}};
    EXPECT_EQ(Matrix_Trace(wide), 3.5f);
    const float tall[3][2] = {{1, 9}, {9, 4}, {9, 9}};
    EXPECT_EQ(Matrix_Trace(tall), 5.0f);
    EXPECT_EQ(Matrix_Trace(MatrixRef<const float>()), 0.0f);
    using C = std::complex<float>;
    // The parts add separately: (1 + 2i) + (3 - i) = 4 + i.
    const C c[2][2] = {{C(1, 2), C(9, 9)}, {C(9, 9), C(3, -1)}};
    EXPECT_EQ(Matrix_Trace(c), C(4, 1));
    EXPECT_EQ(Matrix_Trace(MatrixRef<const C>()), C(0, 0));
}

// ---------------------------------------------------------------------------------------
// Integer divisors and co-primality

TEST(Divisors, PrimeTable) {
    EXPECT_EQ(Prime_Table.size(), 1000u);
    // The table is indexed from 0, so index 99 holds the hundredth prime.
    EXPECT_EQ(Prime_Table[0], 2);
    EXPECT_EQ(Prime_Table[99], 541);
    EXPECT_EQ(Prime_Table[499], 3571);
    EXPECT_EQ(Prime_Table[999], 7919);
}

TEST(Divisors, ComponentsCoprime) {
    // Pairs a list of integers with whether their greatest common divisor is 1.
    struct Case {
        std::vector<int> v;
        bool want;
    };
    // Zeros do not restrict the divisor, so {0, 0, 3} has the common factor 3 and fails. A list
    // with only zeros, or with nothing in it, is not coprime either. The sign plays no part: {-4,
    // 6} shares 2.
    const Case cases[] = {{{1, 0, 0}, true},  {{2, 4, 6}, false},   {{2, 3}, true},    {{0, 0, 3}, false},
                          {{0, 0, 0}, false}, {{7, 14}, false},     {{}, false},       {{-4, 6}, false},
                          {{-1, 0}, true},    {{9, 15, 21}, false}, {{35, 77}, false}, {{INT_MIN, 0}, false},
                          // Common factors beyond the thousand tabulated primes are found too.
                          {{7927, 15854}, false}, {{8000, 4000}, false}, {{7927, 7933}, true}};
    for (const Case& c : cases) EXPECT_EQ(Components_Coprime(c.v), c.want) << ::testing::PrintToString(c.v);
    const std::array<int, 2> v{7, 14};
    EXPECT_TRUE(Components_Coprime(v, 5));   // 7 is beyond the first prime >= 5
    EXPECT_FALSE(Components_Coprime(v, 6));  // the first prime >= 6 is 7
    EXPECT_TRUE(Components_Coprime(v, 1));   // only 2 is tried
    // The common factor is the first prime after the last table entry, 7919, so a limit of 7920
    // must look past the table, while 7919 stops at its end.
    const std::array<int, 2> w{7927, 15854};
    EXPECT_FALSE(Components_Coprime(w, 7920));  // the first prime >= 7920 is 7927
    EXPECT_TRUE(Components_Coprime(w, 7919));
}

TEST(Divisors, ReduceToCoprime) {
    // Holds the input v, the reduced vector w and the factor taken out, so that v = factor * w.
    struct Case {
        std::vector<int> v, w;
        int factor;
    };
    // The factor is positive and the signs stay in the vector: {-4, 6} gives {-2, 3} and 2. A null
    // vector is left alone with factor 1. For INT_MIN the divisor 2^31 does not fit in an int, so
    // 2^30 is taken out and -2 remains.
    const Case cases[] = {{{4, 6}, {2, 3}, 2},
                          {{0, 6}, {0, 1}, 6},
                          {{-4, 6}, {-2, 3}, 2},
                          {{0, 0}, {0, 0}, 1},
                          {{1, -1, 0}, {1, -1, 0}, 1},
                          {{12, 18, 30}, {2, 3, 5}, 6},
                          // Large components are reduced by their gcd as well.
                          {{7919, 0}, {1, 0}, 7919},
                          {{8000, 4000}, {2, 1}, 4000},
                          {{INT_MIN, 0}, {-2, 0}, 1 << 30}};
    for (const Case& c : cases) {
        // The output has the size of the input and starts with values that no case expects, so an
        // element left unwritten is noticed.
        std::vector<int> w(c.v.size(), 99);
        int factor = -1;
        Reduce_To_Coprime(c.v, w, factor);
        EXPECT_EQ(w, c.w) << ::testing::PrintToString(c.v);
        EXPECT_EQ(factor, c.factor) << ::testing::PrintToString(c.v);
    }
    std::array<int, 3> w{};
    const std::array<int, 3> v{3, 6, 9};
    // The factor argument may be omitted when only the reduced vector is wanted.
    Reduce_To_Coprime(v, w);
    EXPECT_EQ(w, (std::array<int, 3>{1, 2, 3}));
}

TEST(Divisors, GcdAndLcmOfAnyIntegers) {
    EXPECT_EQ(Greatest_Common_Divisor(12, 18), 6);
    EXPECT_EQ(Greatest_Common_Divisor(7, 5), 1);
    EXPECT_EQ(Greatest_Common_Divisor(5, 5), 5);
    EXPECT_EQ(Least_Common_Multiple(4, 6), 12);
    EXPECT_EQ(Least_Common_Multiple(2, 3), 6);
    EXPECT_EQ(Least_Common_Multiple(7, 1), 7);
    EXPECT_EQ(Least_Common_Multiple(6, 6), 6);
    // Zero and negative arguments: no division by zero, and the true answers.
    EXPECT_EQ(Greatest_Common_Divisor(12, 0), 12);
    EXPECT_EQ(Greatest_Common_Divisor(0, 0), 0);
    EXPECT_EQ(Greatest_Common_Divisor(-12, 18), 6);
    EXPECT_EQ(Least_Common_Multiple(0, 5), 0);
    // The multiple is reported without a sign, whatever the signs of the arguments.
    EXPECT_EQ(Least_Common_Multiple(-2, 3), 6);
    // A result beyond 32 bits is 0 rather than a wrapped number.
    EXPECT_EQ(Least_Common_Multiple(65536, 65537), 0);
    // The product of the arguments is far beyond 32 bits but the multiple itself fits, so the
    // overflow rule must look at the result and not at the product.
    EXPECT_EQ(Least_Common_Multiple(INT_MAX, INT_MAX), INT_MAX);
    // The true divisor would be 2^31, one more than an int can hold, so 0 is returned.
    EXPECT_EQ(Greatest_Common_Divisor(INT_MIN, 0), 0);
    // INT_MIN is accepted as long as the answer fits: 2^31 and 6 share only the factor 2.
    EXPECT_EQ(Greatest_Common_Divisor(INT_MIN, 6), 2);
}

}  // namespace
