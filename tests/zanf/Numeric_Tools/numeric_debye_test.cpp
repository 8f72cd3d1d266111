// Debye functions of every order, their domain rules and messages.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "base/Text.h"
#include "zanf/Numeric_Tools/Special.h"

using namespace Numeric_Tools;

namespace {

constexpr double TWO_PI = 6.283185307179586;
constexpr double INF = std::numeric_limits<double>::infinity();

class Debye : public ::testing::Test {
protected:
    void SetUp() override { Clear_Numeric_Error(); }
    void TearDown() override { Clear_Numeric_Error(); }
};

std::string message() { return base::trim(Numeric_Error_Message); }

// Reference values computed independently at 40 digits, e.g. for D_3(10):
//   mpmath.mp.dps = 40; n, x = 3, 10
//   n / x**n * mpmath.quad(lambda t: t**n / mpmath.expm1(t), [0, x])
// and, for the large orders, over s = u^n:
//   mpmath.quad(lambda s: q(x * s**(mpf(1)/n)), [0, 1e-30, 1e-10, 1]), q(t) = t / expm1(t)
TEST_F(Debye, ValuesOfEveryOrder) {
    struct Case {
        int n;
        double x, value;
    };
    const Case cases[] = {
        {1, 1.0, 0.7775046341122482},      {1, 2.5, 0.5387895690778559},     {2, 4.0, 0.24055368752127898},
        {3, 10.0, 0.01929576569034549},    {3, 50.0, 1.5585454565440393e-4}, {4, 0.5, 0.8138456917203404},
        {4, 20.0, 6.221464862396545e-4},   {5, 1.0, 0.642100258021779},      {5, 3.0, 0.23242817292101176},
        {6, TWO_PI, 0.031396456603066},    {10, 2.0, 0.35402881486916115},
        // Either side of the change of method at 1.5 and of the integration variable above
        // order 64, and the largest order served.
        {5, 1.5, 0.5051857698315904811},   {7, 1.5, 0.48530231002447713925}, {64, 3.0, 0.16255933585105213432},
        {65, 3.0, 0.16247559972295647678}, {8, TWO_PI, 0.024580916522792939182},
        {1000, 5.0, 0.034055485474505719611}, {1073741822, 2.0, 0.31303528588212944662},
    };
    for (const Case& c : cases) {
        const double tol = (c.n <= 4 ? 1e-14 : 1e-13) * c.value;
        const double d = DEBYEN(c.n, c.x);
        EXPECT_NEAR(d, c.value, tol) << "D_" << c.n << "(" << c.x << ")";
        EXPECT_FALSE(Numeric_Error);
        // The single form is the double result rounded (within one unit of the last place).
        const float xf = static_cast<float>(c.x);
        const float s = DEBYEN(c.n, xf);
        const float r = static_cast<float>(DEBYEN(c.n, static_cast<double>(xf)));
        EXPECT_LE(std::fabs(s - r), std::nextafter(r, INFINITY) - r) << "single D_" << c.n;
    }
    EXPECT_NEAR(DEBYE2(1000.0), 4.808227612638377e-06, 1e-21);
    EXPECT_EQ(DEBYE1(1e-9), ((1e-9 - 9.0) * 1e-9 + 36.0) / 36.0);
}

TEST_F(Debye, ZeroJoinsAndLimits) {
    for (int n : {1, 2, 3, 4, 5, 7, 100}) {
        EXPECT_EQ(DEBYEN(n, 0.0), 1.0) << n;
        EXPECT_EQ(DEBYEN(n, -0.0), 1.0) << n;
        EXPECT_EQ(DEBYEN(n, 0.0f), 1.0f) << n;
    }
    double (*const orders[])(double) = {DEBYE1, DEBYE2, DEBYE3, DEBYE4};
    for (auto* f : orders) {
        EXPECT_EQ(f(0.0), 1.0);
        // The expansion at 4 and the exponential sum just above it meet.
        const double a = f(4.0), b = f(std::nextafter(4.0, 5.0));
        EXPECT_NEAR(a, b, 1e-13 * a);
    }
    // Beyond their limits orders 2 to 4 vanish without an error; order 1 has none.
    const double limits[] = {1.4700100144297856e154, 9.566689641864409e102, 2.586240004747969e77};
    for (int k = 0; k < 3; ++k) {
        EXPECT_GT(orders[k + 1](limits[k] / 2), 0.0) << k + 2;
        EXPECT_EQ(orders[k + 1](std::nextafter(limits[k], INF)), 0.0) << k + 2;
    }
    EXPECT_EQ(DEBYE1(INF), 0.0);
    EXPECT_GT(DEBYE1(1e300), 0.0);
    EXPECT_FALSE(Numeric_Error);
}

// Negative arguments by D_n(-x) = D_n(x) + n x / (n + 1), also where the twelve-term
// series has stopped converging.
TEST_F(Debye, NegativeArguments) {
    EXPECT_NEAR(DEBYEN(1, -1.0), 1.2775046341122483, 1e-15);
    EXPECT_NEAR(DEBYEN(1, -TWO_PI), 3.4012255012, 1e-10);
    for (int n : {1, 3, 5, 6, 12}) {
        for (double x : {0.5, 2.0, 4.0, TWO_PI}) {
            const double expected = DEBYEN(n, x) + n * x / (n + 1.0);
            EXPECT_NEAR(DEBYEN(n, -x), expected, 1e-13 * expected) << n << " " << x;
        }
    }
    // The series alone is kept as it is: good near 0, not at 2 pi.
    EXPECT_NEAR(DEBYEN_SERIES(1, -1.0), 1.2775046341122483, 1e-14);
    EXPECT_LT(DEBYEN_SERIES(6, TWO_PI), 0.0);
    EXPECT_FALSE(Numeric_Error);
}

TEST_F(Debye, HighOrdersAreAccurateUpToTwoPi) {
    // For n >= 5 the function decreases smoothly from 1; the values stay in (0, 1) and
    // fall with x, also for large orders.
    for (int n : {5, 8, 20, 1000, 1073741822}) {
        double last = 1.0;
        for (double x = 0.25; x <= TWO_PI; x += 0.25) {
            const double d = DEBYEN(n, x);
            EXPECT_GT(d, 0.0) << n << " " << x;
            EXPECT_LT(d, last) << n << " " << x;
            last = d;
        }
    }
    // Either side of the switch from the series to the quadrature at 1.5.
    const double below = DEBYEN(7, 1.5), above = DEBYEN(7, std::nextafter(1.5, 2.0));
    EXPECT_NEAR(below, above, 1e-14 * below);
}

TEST_F(Debye, FailuresAndTheirMessages) {
    struct Case {
        int n;
        double x;
        std::string_view text;
    };
    const Case cases[] = {
        {0, 1.0, DEBYE_ORDER_ZERO_MESSAGE},
        {-3, -100.0, DEBYE_ORDER_ZERO_MESSAGE},
        {2, std::nextafter(-TWO_PI, -INF), DEBYE_NEGATIVE_MESSAGE},
        {7, -10.0, DEBYE_NEGATIVE_MESSAGE},
        {5, std::nextafter(TWO_PI, INF), DEBYE_HIGH_ORDER_MESSAGE},
        {1073741823, 1.0, DEBYE_ORDER_TOO_LARGE_MESSAGE},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DEBYEN(c.n, c.x), 0.0) << c.n << " " << c.x;
        EXPECT_TRUE(Numeric_Error);
        EXPECT_EQ(message(), c.text);
        EXPECT_EQ(Numeric_Error_Message.size(), 150u);
        // A success clears it again.
        EXPECT_EQ(DEBYEN(2, 0.0), 1.0);
        EXPECT_FALSE(Numeric_Error);
        EXPECT_EQ(Numeric_Error_Message, std::string(150, ' '));
    }
    EXPECT_EQ(message(), "");
    EXPECT_EQ(DEBYE_NEGATIVE_MESSAGE, "The argument is negative and less than 2Pi");
    EXPECT_EQ(DEBYE_HIGH_ORDER_MESSAGE, "The argument was greater then 2Pi and the order >= 5!");
    // The bounds themselves are accepted; a positive order 1-4 argument of any size too.
    EXPECT_GT(DEBYEN(5, TWO_PI), 0.0);
    EXPECT_GT(DEBYEN(3, -TWO_PI), 0.0);
    EXPECT_GT(DEBYEN(4, 1e6), 0.0);
    EXPECT_FALSE(Numeric_Error);

    EXPECT_EQ(DEBYEN_SERIES(3, 7.0), 0.0);
    EXPECT_EQ(message(), DEBYE_SERIES_MESSAGE);
    EXPECT_EQ(DEBYEN_SERIES(0, 1.0), 0.0);
    EXPECT_EQ(message(), DEBYE_ORDER_ZERO_MESSAGE);
}

TEST_F(Debye, SingleFormComparesTheWidenedArgument) {
    const float near = static_cast<float>(TWO_PI);  // 6.2831855f, above 2 pi once widened
    ASSERT_GT(static_cast<double>(near), TWO_PI);
    const float below = std::nextafter(near, 0.0f);
    EXPECT_EQ(DEBYEN(5, near), 0.0f);
    EXPECT_EQ(message(), DEBYE_HIGH_ORDER_MESSAGE);
    EXPECT_EQ(DEBYEN(1, -near), 0.0f);
    EXPECT_EQ(message(), DEBYE_NEGATIVE_MESSAGE);
    EXPECT_GT(DEBYEN(5, below), 0.0f);
    EXPECT_GT(DEBYEN(1, -below), 0.0f);
    EXPECT_FALSE(Numeric_Error);
}

TEST_F(Debye, OrdersOneToFourSetButNeverClear) {
    EXPECT_EQ(DEBYE3(-1.0), 0.0);
    EXPECT_EQ(message(), "DEBYE3 doesn't work with negative Argument");
    EXPECT_GT(DEBYE1(2.0), 0.0);  // leaves the state as it was
    EXPECT_TRUE(Numeric_Error);
    EXPECT_EQ(message(), "DEBYE3 doesn't work with negative Argument");
    EXPECT_EQ(DEBYE1(-1.0), 0.0);
    EXPECT_EQ(message(), "DEBYE1 doesn't work with negative Argument");
    EXPECT_EQ(DEBYE2(-1.0), 0.0);
    EXPECT_EQ(message(), "DEBYE2 doesn't work with negative Argument");
    EXPECT_EQ(DEBYE4(-1.0), 0.0);
    EXPECT_EQ(message(), "DEBYE4 doesn't work with negative Argument");
}

// The cut points against the formulas they come from, and the coefficient tables.
TEST_F(Debye, ConstantsAndTables) {
    using namespace Numeric_Tools::detail;
    const double eps = std::numeric_limits<double>::epsilon();
    const double xmin = std::numeric_limits<double>::min();
    EXPECT_EQ(DEBYE_COEFFICIENT_CUTOFF, eps / 100);
    EXPECT_EQ(DEBYE_SMALL_LIMIT, std::sqrt(8 * eps));
    EXPECT_NEAR(DEBYE_ONE_TERM_LIMIT, -std::log(2 * eps), 1e-14);
    EXPECT_NEAR(DEBYE_UNDERFLOW_LIMIT, -std::log(xmin), 1e-13);
    EXPECT_EQ(DEBYE_TWO_PI, 2 * M_PI);
    EXPECT_NEAR(DEBYE2_LIMIT, std::sqrt(4.808227612638377) / std::sqrt(xmin), 1e-15 * DEBYE2_LIMIT);
    // The held cut point of order 3 differs from the formula in the 14th digit.
    EXPECT_NEAR(DEBYE3_LIMIT, std::cbrt(1 / 0.05132991127342167) / std::cbrt(xmin), 1e-13 * DEBYE3_LIMIT);
    EXPECT_NEAR(DEBYE4_LIMIT, std::pow(99.54506449376352, 0.25) / std::pow(xmin, 0.25), 1e-14 * DEBYE4_LIMIT);
    // Leading coefficients, the first left out by the cut-off, and the last.
    EXPECT_EQ(DEBYE_CHEBYSHEV[0][0], 2.400659719038141);
    EXPECT_EQ(DEBYE_CHEBYSHEV[1][1], 0.286335720453072);
    EXPECT_EQ(DEBYE_CHEBYSHEV[2][0], 2.707737068327441);
    EXPECT_EQ(DEBYE_CHEBYSHEV[3][1], 0.37497678352689284);
    const int last_summed[4] = {15, 15, 16, 16};
    for (int k = 0; k < 4; ++k) {
        EXPECT_GT(std::fabs(DEBYE_CHEBYSHEV[k][last_summed[k]]), DEBYE_COEFFICIENT_CUTOFF) << k + 1;
        for (int i = last_summed[k] + 1; i < 19; ++i)
            EXPECT_LE(std::fabs(DEBYE_CHEBYSHEV[k][i]), DEBYE_COEFFICIENT_CUTOFF) << k + 1 << " " << i;
    }
    EXPECT_NEAR(DEBYE_CHEBYSHEV[0][15], 1.093e-17, 1e-20);
    EXPECT_NEAR(DEBYE_CHEBYSHEV[3][16], -3.15e-18, 1e-20);
}

TEST_F(Debye, ChebyshevSeries) {
    const double c[] = {3.0, 0.5, -0.25, 0.125};
    EXPECT_EQ(Chebyshev_Series(-1, c, 0.3), 0.0);
    EXPECT_EQ(Chebyshev_Series(0, c, 0.9), 1.5);
    // T1 = t, T2 = 2t^2 - 1, T3 = 4t^3 - 3t, on each of the three recurrences.
    for (double t : {-1.0, -0.6, -0.2, 0.0, 0.59, 0.6, 0.95, 1.0}) {
        const double expected = 1.5 + 0.5 * t - 0.25 * (2 * t * t - 1) + 0.125 * (4 * t * t * t - 3 * t);
        EXPECT_NEAR(Chebyshev_Series(3, c, t), expected, 1e-15) << t;
    }
    // m beyond the coefficients given is clamped to them.
    EXPECT_EQ(Chebyshev_Series(10, c, 0.0), Chebyshev_Series(3, c, 0.0));
}

}  // namespace
