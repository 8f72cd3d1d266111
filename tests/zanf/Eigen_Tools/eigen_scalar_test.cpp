// The safe hypotenuse (bit for bit), complex division and square root, the identity matrix
// and the module's error store.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "zanf/Eigen_Tools.h"
#include "zanf/Eigen_Tools/Internal.h"

using namespace Eigen_Tools;

namespace {

// Gives the representation of a double, so that comparisons see a one-unit rounding difference and
// tell 0.0 from -0.0, which == treats as equal.
std::uint64_t bits(double x) { return std::bit_cast<std::uint64_t>(x); }

TEST(EigenScalar, SafeHypotIsBitExact) {
    struct Case {
        double a, b, want;
    };
    // The wanted values are what the iteration yields, so even a more accurate method would fail
    // here. Doubling both arguments only raises the exponent, hence (3, 4) and (6, 8) share a
    // mantissa. In the 1e300 and 1e-300 rows the squares leave the double range, so a plain
    // sqrt(a*a + b*b) would give infinity or zero.
    const Case cases[] = {
        {0.0, 0.0, 0.0},
        {5.0, 0.0, 5.0},
        {0.0, 5.0, 5.0},
        {-5.0, 0.0, 5.0},
        {1.0, 1e-8, 1.0},                           // below the first pass
        {3.0, 4.0, 0x1.4000000000002p+2},           // 5 + 2^-49 after three passes
        {-3.0, 4.0, 0x1.4000000000002p+2},
        {4.0, 3.0, 0x1.4000000000002p+2},
        {6.0, 8.0, 0x1.4000000000002p+3},
        {1.0, 1.0, 0x1.6a09e667f3bc9p+0},           // four units below the nearest sqrt(2)
        {1e300, 1e300, 1.4142135623730946e300},
        {1e-300, 1e-300, 1.4142135623730945e-300},
        {1e308, 1e308, 1.4142135623730943e308},     // no overflow
    };
    for (const auto& c : cases) {
        EXPECT_EQ(bits(SAFE_HYPOT(c.a, c.b)), bits(c.want)) << c.a << ", " << c.b;
        EXPECT_EQ(bits(HYPOTENUSE(c.a, c.b)), bits(c.want)) << c.a << ", " << c.b;
    }
    // The designed values differ from the correctly rounded ones.
    EXPECT_NE(bits(SAFE_HYPOT(1.0, 1.0)), bits(std::sqrt(2.0)));
}

// Returning at all is part of the check: a loop that waits for convergence need not end once a NaN
// or infinity enters it.
TEST(EigenScalar, SafeHypotOfNonFiniteArgumentsReturns) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_TRUE(std::isnan(SAFE_HYPOT(nan, 1.0)));
    EXPECT_TRUE(std::isnan(SAFE_HYPOT(1.0, nan)));
    // NaN wins over infinity here, whereas std::hypot returns infinity for the same pair.
    EXPECT_TRUE(std::isnan(SAFE_HYPOT(nan, inf)));
    EXPECT_EQ(SAFE_HYPOT(-inf, 2.0), inf);
    EXPECT_EQ(SAFE_HYPOT(inf, -inf), inf);
}

TEST(EigenScalar, ComplexDivision) {
    struct Case {
        double xr, xi, yr, yi, qr, qi;
    };
    // Second row: (4 + 2i)(1 - i) / 2 = 3 - i. In the last row the squared modulus of the divisor
    // would overflow, so the quotient 1 needs a scaled division.
    const Case cases[] = {
        {1, 0, 0, 1, 0, -1},
        {4, 2, 1, 1, 3, -1},
        {1e300, 1e300, 1e300, 1e300, 1, 0},
    };
    for (const auto& c : cases) {
        double qr = 7, qi = 7;
        COMPLEX_DIV(c.xr, c.xi, c.yr, c.yi, qr, qi);
        EXPECT_EQ(qr, c.qr);
        EXPECT_EQ(qi, c.qi);
        // The quotient may overwrite the dividend, or the divisor.
        double xr = c.xr, xi = c.xi;
        COMPLEX_DIV(xr, xi, c.yr, c.yi, xr, xi);
        EXPECT_EQ(xr, c.qr);
        EXPECT_EQ(xi, c.qi);
        double yr = c.yr, yi = c.yi;
        COMPLEX_DIV(c.xr, c.xi, yr, yi, yr, yi);
        EXPECT_EQ(yr, c.qr);
        EXPECT_EQ(yi, c.qi);
    }
}

TEST(EigenScalar, ComplexSquareRootTakesThePrincipalBranch) {
    struct Case {
        double xr, xi, yr, yi;
    };
    // The root has a non-negative real part and takes the sign of the argument's imaginary part:
    // (1 - 2i)^2 = -3 - 4i. In the last row std::sqrt would return -2i, here +2i is wanted.
    const Case cases[] = {
        {3, 4, 2, 1}, {-4, 0, 0, 2}, {0, -2, 1, -1}, {-3, -4, 1, -2}, {0, 0, 0, 0},
        {-4, -0.0, -0.0, 2},  // a negative zero counts as not negative
    };
    for (const auto& c : cases) {
        double yr = 9, yi = 9;
        COMPLEX_SQRT(c.xr, c.xi, yr, yi);
        EXPECT_EQ(bits(yr), bits(c.yr)) << c.xr << ", " << c.xi;
        EXPECT_EQ(bits(yi), bits(c.yi)) << c.xr << ", " << c.xi;
        // Results over the arguments: the tests use the entry values.
        double xr = c.xr, xi = c.xi;
        COMPLEX_SQRT(xr, xi, xr, xi);
        EXPECT_EQ(bits(xr), bits(c.yr));
        EXPECT_EQ(bits(xi), bits(c.yi));
    }
    double yr = 0, yi = 0;
    COMPLEX_SQRT(-4, -0.0, yr, yi);
    EXPECT_TRUE(std::signbit(yr));
}

TEST(EigenScalar, IdentityMatrix) {
    std::vector<double> a(9, 5.0);
    IDENTITY_MATRIX(0, a);
    // Orders 0 and -2 must leave the array alone, even though it has room.
    IDENTITY_MATRIX(-2, a);
    EXPECT_EQ(a, std::vector<double>(9, 5.0));
    IDENTITY_MATRIX(3, std::span<double>(a).first(8));  // too short: nothing written
    EXPECT_EQ(a, std::vector<double>(9, 5.0));
    IDENTITY_MATRIX(3, a);
    EXPECT_EQ(a, (std::vector<double>{1, 0, 0, 0, 1, 0, 0, 0, 1}));
    // The second element lies beyond the 1 by 1 matrix and has to survive.
    std::vector<double> one{4.0, 5.0};
    IDENTITY_MATRIX(1, one);
    EXPECT_EQ(one, (std::vector<double>{1.0, 5.0}));
}

TEST(EigenScalar, ErrorStoreKeepsTheLastMessagePadded) {
    // The error store is global, so the test starts from a known state and blanks it again at the
    // end for later tests.
    Eigen_Error = false;
    Eigen_Error_Message = std::string(Eigen_Error_Message_Length, ' ');
    detail::set_eigen_error(" CH: a long message");
    EXPECT_TRUE(Eigen_Error);
    ASSERT_EQ(Eigen_Error_Message.size(), 150u);
    EXPECT_EQ(Eigen_Error_Message.substr(0, 19), " CH: a long message");
    EXPECT_EQ(Eigen_Error_Message.find_first_not_of(' ', 19), std::string::npos);
    detail::set_eigen_error(" X");  // every store rewrites all 150 characters
    EXPECT_EQ(Eigen_Error_Message, " X" + std::string(148, ' '));
    // A text longer than the store is cut to its first 150 characters.
    detail::set_eigen_error(std::string(200, 'a'));
    EXPECT_EQ(Eigen_Error_Message, std::string(150, 'a'));
    Eigen_Error = false;
    Eigen_Error_Message = std::string(Eigen_Error_Message_Length, ' ');
}

}  // namespace
