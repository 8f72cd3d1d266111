// Degree trigonometry, Bessel functions, tolerances and yes/no tests, vector and lattice
// helpers, matrix trace and integer divisors. The precision of every step is deliberate:
// printed digits and tolerance tests downstream depend on it.
#include "zanf/Numeric_Tools.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <numeric>

#include "base/Text.h"

namespace Numeric_Tools {

namespace {

// Number of elements an n-variant may use: n, but never more than the arrays hold.
int clamp_count(int n, std::size_t size) {
    // Negative counts are dealt with first, because converting them to size_t below would make
    // them look huge.
    if (n <= 0) return 0;
    return static_cast<std::size_t>(n) > size ? static_cast<int>(size) : n;
}

// Nearest 32-bit integer, halves away from zero; -2147483648 when the rounded value is outside
// the 32-bit range or v is NaN (the integrality tests rely on this substitute).
int nint_or_min(double v) {
    // Written as a negated range test so that NaN, which fails both comparisons, also takes the
    // substitute. The half-unit margins admit values that still round into range, such as
    // 2147483647.4.
    if (!(v > -2147483648.5 && v < 2147483647.5)) return INT_MIN;
    return static_cast<int>(std::round(v));
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Degree trigonometry.

float Arc_Cos_Deg(float x) {
    // An argument pushed just past 1 by rounding, such as 1.0000001, gives the end of the range
    // instead of NaN. A NaN argument fails this test and passes through acos as NaN.
    if (std::fabs(x) > 1.0f) return x > 0.0f ? 0.0f : 180.0f;
    // The arc cosine is taken in single precision and only the scaling to degrees in double, with
    // one final rounding; the other inverse functions on float follow the same pattern.
    return static_cast<float>(static_cast<double>(std::acos(x)) * DEGREES_PER_RADIAN);
}
double Arc_Cos_Deg(double x) {
    if (std::fabs(x) > 1.0) return x > 0.0 ? 0.0 : 180.0;
    return std::acos(x) * DEGREES_PER_RADIAN;
}
float Arc_Sin_Deg(float x) {
    // Same clamping as for the arc cosine, to the ends -90 and 90 of this function's range.
    if (std::fabs(x) > 1.0f) return x > 0.0f ? 90.0f : -90.0f;
    return static_cast<float>(static_cast<double>(std::asin(x)) * DEGREES_PER_RADIAN);
}
double Arc_Sin_Deg(double x) {
    if (std::fabs(x) > 1.0) return x > 0.0 ? 90.0 : -90.0;
    return std::asin(x) * DEGREES_PER_RADIAN;
}
float Arc_Tan_Deg(float x) { return static_cast<float>(static_cast<double>(std::atan(x)) * DEGREES_PER_RADIAN); }
double Arc_Tan_Deg(double x) { return std::atan(x) * DEGREES_PER_RADIAN; }
// The signs of both arguments select the quadrant, so the result spans -180 to 180 degrees, unlike
// Arc_Tan_Deg, which stays within -90 to 90.
float Arc_Tan2_Deg(float y, float x) {
    return static_cast<float>(static_cast<double>(std::atan2(y, x)) * DEGREES_PER_RADIAN);
}
double Arc_Tan2_Deg(double y, double x) { return std::atan2(y, x) * DEGREES_PER_RADIAN; }
// Unlike the inverse functions, the float forms of cosine, sine and tangent evaluate the function
// itself in double and round once at the end.
float Cos_Deg(float a) { return static_cast<float>(std::cos(static_cast<double>(a) * RADIANS_PER_DEGREE)); }
double Cos_Deg(double a) { return std::cos(a * RADIANS_PER_DEGREE); }
float Sin_Deg(float a) { return static_cast<float>(std::sin(static_cast<double>(a) * RADIANS_PER_DEGREE)); }
double Sin_Deg(double a) { return std::sin(a * RADIANS_PER_DEGREE); }
float Tan_Deg(float a) { return static_cast<float>(std::tan(static_cast<double>(a) * RADIANS_PER_DEGREE)); }
// At 90 degrees the argument is only a double close to pi/2, so the result is a very large finite
// number, not infinity.
double Tan_Deg(double a) { return std::tan(a * RADIANS_PER_DEGREE); }

// ---------------------------------------------------------------------------------------
// Bessel functions: rational approximations below 8, the asymptotic form from 8 on. The
// polynomials run in double on a single-precision argument; the single constants are given
// by their bits so that their rounding is exact.

namespace {

constexpr float BESSEL_SMALL = 0x1.4f8b58p-17f;  // 1e-5
constexpr float PI_OVER_4 = 0x1.921fb6p-1f;      // 0.78539818
constexpr float THREE_PI_OVER_4 = 0x1.2d97c8p+1f;  // 2.3561945
constexpr float TWO_OVER_PI = 0x1.45f306p-1f;    // 0.63661975
constexpr float RENORM_BIG = 0x1.2a05f2p+33f;    // 1e10
constexpr float RENORM_SMALL = 0x1.b7cdfep-34f;  // 1e-10
// These checks stop the build if a constant is edited to a value with different bits.
static_assert(std::bit_cast<std::uint32_t>(BESSEL_SMALL) == 0x3727C5ACu);
static_assert(std::bit_cast<std::uint32_t>(PI_OVER_4) == 0x3F490FDBu);
static_assert(std::bit_cast<std::uint32_t>(THREE_PI_OVER_4) == 0x4016CBE4u);
static_assert(std::bit_cast<std::uint32_t>(TWO_OVER_PI) == 0x3F22F983u);
static_assert(std::bit_cast<std::uint32_t>(RENORM_BIG) == 0x501502F9u);
static_assert(std::bit_cast<std::uint32_t>(RENORM_SMALL) == 0x2EDBE6FFu);

float bessel_j0(float x) {
    const float ax = std::fabs(x);
    // Below this bound J0 = 1 - x^2/4 + ... differs from 1 by at most about 2.5e-11, which a float
    // cannot represent next to 1.
    if (ax < BESSEL_SMALL) return 1.0f;
    if (ax < 8.0f) {
        // The square is formed in single precision and only then widened; squaring in double would
        // change the last digits of the result.
        const double y = static_cast<double>(x * x);
        const double p = 57568490574.0 +
                         y * (-13362590354.0 +
                              y * (651619640.7 + y * (-11214424.18 + y * (77392.33017 + y * (-184.9052456)))));
        const double q =
            57568490411.0 + y * (1029532985.0 + y * (9494680.718 + y * (59272.64853 + y * (267.8532712 + y))));
        return static_cast<float>(p / q);
    }
    // z lies in (0, 1] here, the range in which the two correction polynomials in z^2 are used. J0
    // is even, so working with ax loses nothing.
    const float z = 8.0f / ax;
    const double y = static_cast<double>(z * z);
    const float xx = ax - PI_OVER_4;
    const float c = std::cos(xx);
    const float s = std::sin(xx);
    const double p1 =
        1.0 + y * (-0.001098628627 + y * (2.734510407e-05 + y * (-2.073370639e-06 + y * 2.093887211e-07)));
    const double q1 =
        -0.01562499995 +
        y * (0.0001430488765 + y * (-6.911147651e-06 + y * (7.621095161e-07 + y * (-9.34945152e-08))));
    const float r = std::sqrt(TWO_OVER_PI / ax);
    // The product z * s is rounded to single before it is widened, whereas c is widened directly;
    // regrouping these factors alters the rounding.
    return static_cast<float>(static_cast<double>(r) *
                              (static_cast<double>(c) * p1 - static_cast<double>(z * s) * q1));
}

float bessel_j1(float x) {
    const float ax = std::fabs(x);
    if (ax < BESSEL_SMALL) return 0.0f;
    if (ax < 8.0f) {
        const double y = static_cast<double>(x * x);
        const double p = 72362614232.0 +
                         y * (-7895059235.0 +
                              y * (242396853.1 + y * (-2972611.439 + y * (15704.4826 + y * (-30.16036606)))));
        const double q =
            144725228442.0 + y * (2300535178.0 + y * (18583304.74 + y * (99447.43394 + y * (376.9991397 + y))));
        // The factor x carries the sign, since J1 is odd and the rational part depends on x^2
        // alone.
        return static_cast<float>(static_cast<double>(x) * p / q);
    }
    const float z = 8.0f / ax;
    const double y = static_cast<double>(z * z);
    const float xx = ax - THREE_PI_OVER_4;
    const float c = std::cos(xx);
    const float s = std::sin(xx);
    const double p1 = 1.0 + y * (0.00183105 + y * (-3.516396496e-05 + y * (2.457520174e-06 + y * (-2.40337019e-07))));
    const double q1 =
        0.04687499995 +
        y * (-0.0002002690873 + y * (8.449199096e-06 + y * (-8.8228987e-07 + y * 1.05787412e-07)));
    const float r = std::sqrt(TWO_OVER_PI / ax);
    // The asymptotic form is computed from ax, so the odd symmetry has to be restored explicitly
    // here.
    const double sign = x < 0.0f ? -1.0 : 1.0;
    return static_cast<float>(static_cast<double>(r) *
                              (static_cast<double>(c) * p1 - static_cast<double>(z * s) * q1) * sign);
}

// Jn for n >= 2: upward recurrence above the order, downward recurrence with renormalisation
// below it. All in single precision; the order is held in 64 bits so that no order overflows.
float bessel_jn(long long n, float x) {
    const float ax = std::fabs(x);
    // Every order from 2 up vanishes at the origin; returning now also avoids the division by zero
    // in 2/ax.
    if (ax == 0.0f) return 0.0f;
    const float t = 2.0f / ax;
    float value;
    // The recurrence J(j+1) = (2j/x) J(j) - J(j-1) is numerically stable upward only while the
    // order stays below the argument; otherwise errors grow, and the downward branch is taken.
    if (ax > static_cast<float>(n)) {
        float b0 = bessel_j0(ax);
        float b1 = bessel_j1(ax);
        for (long long j = 1; j <= n - 1; ++j) {
            // Advances the pair (b0, b1) by one order per pass. For n = 2 the loop runs once, with
            // j = 1, and b1 ends as J2.
            const float b2 = (t * b1) * static_cast<float>(j) - b0;
            b0 = b1;
            b1 = b2;
        }
        value = b1;
    } else {
        // Chooses an even starting order far enough above n for the arbitrary start values to die
        // out. For n = 10 the root is 20 and m = 2 * (30 / 2) = 30.
        const long long root = static_cast<long long>(std::sqrt(static_cast<float>(40 * n)));
        const long long m = 2 * ((n + root) / 2);
        // The downward recurrence starts from 0 and 1 instead of true Bessel values, so everything
        // it yields is off by one common factor, removed at the end by dividing by sum.
        float bp = 0.0f, sum = 0.0f, b = 1.0f;
        value = 0.0f;
        bool alternate = false;
        for (long long j = m; j >= 1; --j) {
            const float bm = (t * b) * static_cast<float>(j) - bp;
            bp = b;
            b = bm;
            // The unnormalised values can grow without limit on the way down. All four running
            // quantities are scaled together, which leaves the final ratio value / sum unaffected.
            if (std::fabs(b) > RENORM_BIG) {
                b *= RENORM_SMALL;
                bp *= RENORM_SMALL;
                value *= RENORM_SMALL;
                sum *= RENORM_SMALL;
            }
            // After the pass for j, b belongs to order j - 1. As m is even, every second pass
            // lands on an even order, and the last one, j = 1, adds order 0.
            if (alternate) sum += b;
            alternate = !alternate;
            // bp has just taken over the value of order j, so this captures the unnormalised Jn.
            if (j == n) value = bp;
        }
        // Applies the identity J0 + 2 (J2 + J4 + ...) = 1. The sum contains order 0 once and b is
        // order 0 now, so doubling and subtracting b gives the common factor.
        sum = 2.0f * sum - b;
        value = value / sum;
    }
    // Odd orders are odd functions of x; both branches above worked with ax.
    if (x < 0.0f && (n & 1) != 0) value = -value;
    return value;
}

}  // namespace

float Bessel_J0(float x) { return bessel_j0(x); }
float Bessel_J1(float x) { return bessel_j1(x); }

float Bessel_Jn(int n, float x) {
    // J-n = (-1)^n Jn.
    const long long order = n < 0 ? -static_cast<long long>(n) : static_cast<long long>(n);
    float value;
    if (order == 0)
        value = bessel_j0(x);
    else if (order == 1)
        value = bessel_j1(x);
    else
        value = bessel_jn(order, x);
    // Handles the sign of a negative order only; the sign of a negative x was already settled in
    // the function called above.
    if (n < 0 && (order & 1) != 0) value = -value;
    return value;
}

// ---------------------------------------------------------------------------------------
// Tolerances and error state.

float Get_Tolerance() { return Numeric_Tolerance; }
// The tolerance is shared state: changing it affects the later float and complex comparisons,
// co-linearity tests and float integrality tests that read it, but not the null and diagonal
// tests, which have fixed bounds.
void Set_Tolerance(float value) { Numeric_Tolerance = value; }
// Restores the single-precision tolerance only; the double-precision one keeps its current value.
void Reset_Tolerance() { Numeric_Tolerance = Default_Numeric_Tolerance; }
double Get_Tolerance_DP() { return Numeric_Tolerance_DP; }
void Set_Tolerance_DP(double value) { Numeric_Tolerance_DP = value; }
void Clear_Numeric_Error() {
    Numeric_Error = false;
    // The message is refilled with blanks to its fixed length, so it does not become an empty
    // string.
    Numeric_Error_Message.assign(Numeric_Error_Message_Length, ' ');
}

// ---------------------------------------------------------------------------------------
// Yes/no tests.

namespace {

constexpr float NULL_BOUND = 0x1.4f8b58p-17f;  // 1e-5, fixed
constexpr double NULL_BOUND_DP = 1e-8;

// Squaring in double keeps large float components from overflowing: 1e30 squared is 1e60, beyond
// float but well within double.
double modulus(std::complex<float> z) {
    const double re = z.real(), im = z.imag();
    return std::sqrt(re * re + im * im);
}

template <class T>
bool within(T value, T bound) {
    // The negated comparison makes the bound inclusive and lets NaN count as within it; rewriting
    // it as <= would change the outcome for NaN.
    return !(std::fabs(value) > bound);
}

template <class T>
bool diagonal(MatrixRef<const T> a, T bound) {
    // Works for any shape and looks only at elements off the diagonal, so a zero matrix or an
    // empty one counts as diagonal.
    for (int i = 1; i <= a.rows(); ++i)
        for (int j = 1; j <= a.cols(); ++j)
            if (i != j) {
                // Integers are compared exactly with zero and the bound argument is ignored.
                if constexpr (std::is_integral_v<T>) {
                    if (a(i, j) != 0) return false;
                } else if (!within(a(i, j), bound)) {
                    return false;
                }
            }
    return true;
}

bool same(int a, int b) { return a == b; }
// The tolerance applies to the absolute difference, not relative to the size of the values.
bool same(float a, float b) { return within(a - b, Numeric_Tolerance); }

template <class T>
bool vectors_equal(std::span<const T> a, std::span<const T> b, int n) {
    // Only components present in both vectors are compared, so n = 5 on vectors of 3 and 4
    // elements checks 3, and n <= 0 gives true.
    const int m = clamp_count(n, std::min(a.size(), b.size()));
    for (int i = 0; i < m; ++i)
        if (!same(a[i], b[i])) return false;
    return true;
}

template <class T>
bool matrices_equal(MatrixRef<const T> a, MatrixRef<const T> b, int rows, int cols) {
    for (int i = 1; i <= rows; ++i)
        for (int j = 1; j <= cols; ++j)
            if (!same(a(i, j), b(i, j))) return false;
    return true;
}

template <class T>
bool matrices_equal_n(MatrixRef<const T> a, MatrixRef<const T> b, int n) {
    if (n <= 0) return true;
    // The block shrinks to what both matrices hold, so a large n does not by itself make them
    // unequal.
    const int m = std::min({n, a.rows(), a.cols(), b.rows(), b.cols()});
    return matrices_equal(a, b, m, m);
}

template <class T>
bool matrices_equal_whole(MatrixRef<const T> a, MatrixRef<const T> b) {
    // The shape of a decides, so the test is not symmetric: a 2x2 matrix can equal the leading
    // block of a 3x3 one, but with the arguments swapped the result is false.
    if (b.rows() < a.rows() || b.cols() < a.cols()) return false;
    return matrices_equal(a, b, a.rows(), a.cols());
}

template <class T>
bool within_limits(int n, MatrixRef<const T> limits, std::span<const T> v) {
    // Row 1 holds the lower and row 2 the upper limits. Without both rows nothing is checked and
    // the result is true.
    if (limits.rows() < 2) n = std::min(n, 0);
    const int m = clamp_count(clamp_count(n, v.size()), static_cast<std::size_t>(limits.cols()));
    // Values equal to a limit are accepted, since only strict violations return false.
    for (int i = 1; i <= m; ++i)
        if (v[i - 1] < limits(1, i) || v[i - 1] > limits(2, i)) return false;
    return true;
}

}  // namespace

bool Is_Negligible(float x) { return within(x, Numeric_Tolerance); }
bool Is_Negligible(std::complex<float> x) {
    // The modulus is computed in double but rounded to single before the comparison, so that it
    // meets the tolerance in the same precision.
    return !(static_cast<float>(modulus(x)) > Numeric_Tolerance);
}

// An empty vector counts as null in all three forms.
bool Is_Null_Vector(std::span<const int> v) {
    return std::all_of(v.begin(), v.end(), [](int x) { return x == 0; });
}
bool Is_Null_Vector(std::span<const float> v) {
    return std::all_of(v.begin(), v.end(), [](float x) { return within(x, NULL_BOUND); });
}
bool Is_Null_Vector(std::span<const double> v) {
    return std::all_of(v.begin(), v.end(), [](double x) { return within(x, NULL_BOUND_DP); });
}

bool Is_Diagonal_Matrix(MatrixRef<const int> a) { return diagonal(a, 0); }
bool Is_Diagonal_Matrix(MatrixRef<const float> a) { return diagonal(a, NULL_BOUND); }
bool Is_Diagonal_Matrix(MatrixRef<const double> a) { return diagonal(a, NULL_BOUND_DP); }

bool Vectors_Equal(std::span<const int> a, std::span<const int> b, int n) { return vectors_equal(a, b, n); }
bool Vectors_Equal(std::span<const float> a, std::span<const float> b, int n) { return vectors_equal(a, b, n); }
bool Vectors_Equal(std::span<const int> a, std::span<const int> b) {
    // Here different lengths mean unequal, whereas the form with n ignores the surplus elements.
    return a.size() == b.size() && vectors_equal(a, b, static_cast<int>(a.size()));
}
bool Vectors_Equal(std::span<const float> a, std::span<const float> b) {
    return a.size() == b.size() && vectors_equal(a, b, static_cast<int>(a.size()));
}

bool Matrices_Equal(MatrixRef<const int> a, MatrixRef<const int> b, int n) { return matrices_equal_n(a, b, n); }
bool Matrices_Equal(MatrixRef<const float> a, MatrixRef<const float> b, int n) {
    return matrices_equal_n(a, b, n);
}
bool Matrices_Equal(MatrixRef<const int> a, MatrixRef<const int> b) { return matrices_equal_whole(a, b); }
bool Matrices_Equal(MatrixRef<const float> a, MatrixRef<const float> b) { return matrices_equal_whole(a, b); }

bool Within_Limits(int n, MatrixRef<const int> limits, std::span<const int> v) {
    return within_limits(n, limits, v);
}
bool Within_Limits(int n, MatrixRef<const double> limits, std::span<const double> v) {
    return within_limits(n, limits, v);
}
bool Within_Limits(int n, MatrixRef<const float> limits, std::span<const float> v) {
    return within_limits(n, limits, v);
}

bool Is_Integral_Value(float x) {
    // A value beyond the 32-bit range gets the substitute -2147483648: for 3e9 the difference is
    // about -5.1e9, so it is not taken as integral.
    const float r = static_cast<float>(nint_or_min(static_cast<double>(x)));
    return within(r - x, Numeric_Tolerance);
}
bool Is_Integral_Value(double x) {
    // The nearest integer passes through a single real: above 2^24 it may no longer be x.
    const double r = static_cast<double>(static_cast<float>(nint_or_min(x)));
    // For x = 16777217 the nearest integer becomes 16777216 in single precision, leaving a
    // difference of -1 to be compared with the tolerance.
    return within(r - x, Numeric_Tolerance_DP);
}
bool Is_Integral_Vector(std::span<const float> v) {
    return std::all_of(v.begin(), v.end(), [](float x) { return Is_Integral_Value(x); });
}
bool Is_Integral_Vector(std::span<const double> v) {
    return std::all_of(v.begin(), v.end(), [](double x) { return Is_Integral_Value(x); });
}
bool Is_Integral_Matrix(MatrixRef<const float> a) {
    for (int i = 1; i <= a.rows(); ++i)
        for (int j = 1; j <= a.cols(); ++j)
            if (!Is_Integral_Value(a(i, j))) return false;
    return true;
}
bool Is_Integral_Matrix(MatrixRef<const double> a) {
    for (int i = 1; i <= a.rows(); ++i)
        for (int j = 1; j <= a.cols(); ++j)
            if (!Is_Integral_Value(a(i, j))) return false;
    return true;
}

namespace {

// Index (0-based) of the first significant component among the first n, or -1.
template <class T, class Pred>
int first_significant(std::span<const T> v, int n, Pred significant) {
    // The caller supplies n already clamped to the length of v.
    for (int i = 0; i < n; ++i)
        if (significant(v[i])) return i;
    return -1;
}

// Shared frame of the co-linearity tests: both null is co-linear, one null is not, and the
// first significant components must stand at the same index.
template <class T, class Pred, class Test>
bool colinear(std::span<const T> a, std::span<const T> b, int n, Pred significant, Test fits_with_factor) {
    // Both vectors are cut to the same length here, so the factor tests can index b with positions
    // taken from a.
    const int m = clamp_count(n, std::min(a.size(), b.size()));
    const int ia = first_significant(a, m, significant);
    const int ib = first_significant(b, m, significant);
    if (ia < 0 && ib < 0) return true;
    if (ia < 0 || ib < 0 || ia != ib) return false;
    return fits_with_factor(a.first(static_cast<std::size_t>(m)), b.first(static_cast<std::size_t>(m)), ia);
}

}  // namespace

bool Vectors_Colinear(std::span<const int> a, std::span<const int> b, int n) {
    return colinear(
        a, b, n, [](int x) { return x != 0; },
        [](std::span<const int> a, std::span<const int> b, int k) {
            // k is the first nonzero position in both vectors, so the division is defined. A
            // negative factor is allowed: (1, 2) and (-2, -4) give c = -0.5 and are co-linear.
            const float c = static_cast<float>(a[k]) / static_cast<float>(b[k]);
            for (std::size_t i = 0; i < a.size(); ++i)
                if (std::fabs(static_cast<float>(a[i]) - c * static_cast<float>(b[i])) > Numeric_Tolerance)
                    return false;
            return true;
        });
}

bool Vectors_Colinear(std::span<const float> a, std::span<const float> b, int n) {
    return colinear(
        a, b, n, [](float x) { return std::fabs(x) > Numeric_Tolerance; },
        [](std::span<const float> a, std::span<const float> b, int k) {
            const float c = a[k] / b[k];
            // The residual is measured on the scale of a, so with vectors of very different
            // lengths, swapping a and b can change the answer.
            for (std::size_t i = 0; i < a.size(); ++i)
                if (std::fabs(a[i] - c * b[i]) > Numeric_Tolerance) return false;
            return true;
        });
}

bool Vectors_Colinear(std::span<const std::complex<float>> a, std::span<const std::complex<float>> b, int n) {
    using C = std::complex<float>;
    // Held in double and captured by both lambdas, because modulus returns a double; this test
    // compares without first rounding to single.
    const double tol = Numeric_Tolerance;
    return colinear(
        a, b, n, [tol](C x) { return modulus(x) > tol; },
        [tol](std::span<const C> a, std::span<const C> b, int k) {
            // c = a(k) conj(b(k)) / |b(k)|^2 in double, rounded to a single complex.
            const double ar = a[k].real(), ai = a[k].imag(), br = b[k].real(), bi = b[k].imag();
            const double d = br * br + bi * bi;
            // With a(k) = 2i and b(k) = 1 these two lines give cr = 0 and ci = 2, the factor 2i.
            // The divisor d is nonzero because b(k) passed the significance test.
            const float cr = static_cast<float>((ar * br + ai * bi) / d);
            const float ci = static_cast<float>((ai * br - ar * bi) / d);
            for (std::size_t i = 0; i < a.size(); ++i) {
                const float pr = cr * b[i].real() - ci * b[i].imag();
                const float pi = cr * b[i].imag() + ci * b[i].real();
                if (modulus(C(a[i].real() - pr, a[i].imag() - pi)) > tol) return false;
            }
            return true;
        });
}

// ---------------------------------------------------------------------------------------
// Vector, array and lattice operations.

namespace {
constexpr float NORM_SMALL = 0x1.6a1c6ep-65f;  // 3.834e-20
constexpr float NORM_GIANT = 0x1.69eec6p+63f;  // 1.304e19
static_assert(std::bit_cast<std::uint32_t>(NORM_SMALL) == 0x1F350E37u);
static_assert(std::bit_cast<std::uint32_t>(NORM_GIANT) == 0x5F34F763u);
}  // namespace

float Scaled_Euclidean_Norm(int n, std::span<const float> x) {
    const int m = clamp_count(n, x.size());
    if (m == 0) return 0.0f;
    // Dividing the upper bound by the count keeps the plain sum of squares finite: m squares below
    // (1.304e19 / m)^2 add up to less than about 1.7e38, inside the float range.
    const float agiant = NORM_GIANT / static_cast<float>(m);
    // Components are sorted into three ranges with separate sums. The middle one holds plain
    // squares; the outer two hold squares relative to the largest magnitude seen in their range,
    // m_large or m_small.
    float s_large = 0.0f, s_mid = 0.0f, s_small = 0.0f, m_large = 0.0f, m_small = 0.0f;
    for (int i = 0; i < m; ++i) {
        const float a = std::fabs(x[i]);
        if (a > NORM_SMALL && a < agiant) {
            s_mid = s_mid + a * a;
        } else if (a > NORM_SMALL) {
            if (a > m_large) {
                // A new maximum rescales the old sum and contributes 1 itself. For 1e20 followed
                // by 2e20 the sum goes from 1 to 1 + 1 * 0.25 = 1.25, and 2e20 * sqrt(1.25) is the
                // norm, 2.236e20.
                const float q = m_large / a;
                s_large = 1.0f + s_large * (q * q);
                m_large = a;
            } else {
                const float q = a / m_large;
                s_large = s_large + q * q;
            }
        } else if (a <= NORM_SMALL) {
            if (a > m_small) {
                const float q = m_small / a;
                s_small = 1.0f + s_small * (q * q);
                m_small = a;
            } else if (a != 0.0f) {
                // m_small is nonzero here, because a nonzero a would otherwise have become the
                // maximum above; zeros are skipped, which avoids 0 / 0.
                const float q = a / m_small;
                s_small = s_small + q * q;
            }
        }
    }
    // Dividing twice by m_large avoids forming its square, which could overflow. The small sum is
    // left out, being negligible beside a large component.
    if (s_large != 0.0f) return m_large * std::sqrt(s_large + (s_mid / m_large) / m_large);
    if (s_mid != 0.0f) {
        // The larger of s_mid and m_small is factored out of the root, so that the ratio inside
        // stays at or below 1.
        if (s_mid >= m_small) return std::sqrt(s_mid * (1.0f + (m_small / s_mid) * (m_small * s_small)));
        return std::sqrt(m_small * (s_mid / m_small + m_small * s_small));
    }
    // Also the path for an all-zero vector, where both factors are 0.
    return m_small * std::sqrt(s_small);
}

namespace {

template <class T, class Better>
int first_location(std::span<const T> a, T start, Better better) {
    // Position 1 is also the answer for an empty array or when no element beats the start value.
    // Strict comparisons in the callers make the first of several equal extremes win.
    int where = 1;
    T best = start;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (better(a[i], best)) {
            best = a[i];
            where = static_cast<int>(i) + 1;
        }
    return where;
}

template <class T>
int first_max(std::span<const T> a) {
    // Floating types start from minus infinity so that any finite element beats it; integers have
    // no infinity and start from their lowest value.
    const T start = std::is_integral_v<T> ? std::numeric_limits<T>::lowest() : -std::numeric_limits<T>::infinity();
    return first_location(a, start, [](T x, T best) { return x > best; });
}

template <class T>
int first_min(std::span<const T> a) {
    const T start = std::is_integral_v<T> ? std::numeric_limits<T>::max() : std::numeric_limits<T>::infinity();
    return first_location(a, start, [](T x, T best) { return x < best; });
}

template <class T>
int bisect_locate(std::span<const T> x, int n, T v) {
    // Expects x in ascending order and returns a 1-based position, or 0 if there are no elements.
    const int m = clamp_count(n, x.size());
    if (m == 0) return 0;
    if (v <= x[0]) return 1;
    if (v >= x[static_cast<std::size_t>(m - 1)]) return m;
    if constexpr (!std::is_integral_v<T>) {
        // NaN fails both end tests above, so it is caught here before the search.
        if (std::isnan(v)) return 1;
    }
    // Positions 0 and m + 1 are sentinels that are never read. For x = (1, 3, 5, 7) and v = 5 the
    // bracket goes (0, 5), (2, 5), (2, 3) and returns 2: the last element strictly below v.
    int lo = 0, hi = m + 1;
    while (hi - lo > 1) {
        const int mid = lo + (hi - lo) / 2;
        if (x[static_cast<std::size_t>(mid - 1)] < v)
            lo = mid;
        else
            hi = mid;
    }
    return lo;
}

template <class T>
Matrix<T> triangular(MatrixRef<const T> a, int n, bool lower) {
    if (n <= 0) return Matrix<T>();
    Matrix<T> r(n, n);
    // An n beyond the shape of a still gives an n x n result; elements outside the copied part
    // keep the value they had on construction.
    const int m = std::min({n, a.rows(), a.cols()});
    for (int i = 1; i <= m; ++i)
        for (int j = 1; j <= m; ++j)
            if (lower ? i >= j : i <= j) r(i, j) = a(i, j);
    return r;
}

// w = G v with G read as the nv x nv matrix of its storage, accumulated column by column.
template <class T>
bool metric_product(std::span<const T> v, MatrixRef<const float> G, std::vector<float>& w) {
    const std::size_t nv = v.size();
    // Only the number of elements is checked, not the shape: a vector of 3 needs 9 elements in G.
    if (static_cast<std::size_t>(G.rows()) * static_cast<std::size_t>(G.cols()) != nv * nv) return false;
    w.assign(nv, 0.0f);
    const float* g = G.data();
    // Column j is the outer loop on purpose: float addition is not associative, and exchanging the
    // loops would have to keep the order of additions within each w(i).
    for (std::size_t j = 0; j < nv; ++j)
        for (std::size_t i = 0; i < nv; ++i) w[i] = w[i] + g[i * nv + j] * static_cast<float>(v[j]);
    return true;
}

template <class T>
float dot(std::span<const T> u, const std::vector<float>& w) {
    float s = 0.0f;
    for (std::size_t i = 0; i < w.size(); ++i) s = s + static_cast<float>(u[i]) * w[i];
    return s;
}

template <class T>
float metric_norm(std::span<const T> v, MatrixRef<const float> G) {
    std::vector<float> w;
    // TINY is the return value for a G that does not fit the vector, so callers can get it without
    // any norm having been computed.
    if (!metric_product(v, G, w)) return TINY;
    // This is sqrt(v' G v). With G = diag(4, 9, 16) and v = (1, 1, 0), w is (4, 9, 0) and the
    // result sqrt(13).
    return std::sqrt(dot(v, w));
}

template <class T>
float metric_scalar_product(std::span<const T> u, std::span<const T> v, MatrixRef<const float> G) {
    std::vector<float> w;
    // The length test comes first, so dot can index u over the full length of w.
    if (u.size() != v.size() || !metric_product(v, G, w)) return TINY;
    return dot(u, w);
}

constexpr float POLAR_BOUND = 0x1.4f8b58p-17f;  // 1e-5
constexpr float HALF_PI_F = 0x1.921fb6p+0f;
static_assert(std::bit_cast<std::uint32_t>(HALF_PI_F) == 0x3FC90FDBu);
constexpr double PI_D = 3.141592653589793;
constexpr double HALF_PI_D = 1.5707963267948966;

float polar_angle(float y, float x) {
    const float ax = std::fabs(x), ay = std::fabs(y);
    float t;
    // An x this close to zero is treated as lying on the y axis, which avoids dividing by it; with
    // both coordinates below the bound the angle is defined as 0.
    if (ax < POLAR_BOUND) {
        if (ay < POLAR_BOUND) return 0.0f;
        t = HALF_PI_F;
    } else {
        // The smaller magnitude is divided by the larger, so the quotient stays at or below 1; the
        // second case uses atan(u) = pi/2 - atan(1/u).
        if (ax > ay)
            t = std::atan(ay / ax);
        else
            t = static_cast<float>(HALF_PI_D - static_cast<double>(std::atan(ax / ay)));
        // Mirrors the first-quadrant angle into the second. For y = 1, x = -1, t goes from pi/4 to
        // 3 pi/4; a negative y then flips the sign below.
        if (x < 0.0f) t = static_cast<float>(PI_D - static_cast<double>(t));
    }
    return y < 0.0f ? -t : t;
}

double polar_angle(double y, double x) {
    // The single-precision bound is widened rather than replaced by a double literal, so both
    // forms switch at exactly the same value.
    const double bound = POLAR_BOUND;
    const double ax = std::fabs(x), ay = std::fabs(y);
    double t;
    if (ax < bound) {
        if (ay < bound) return 0.0;
        t = HALF_PI_D;
    } else {
        t = ax > ay ? std::atan(ay / ax) : HALF_PI_D - std::atan(ax / ay);
        if (x < 0.0) t = PI_D - t;
    }
    return y < 0.0 ? -t : t;
}

}  // namespace

int First_Max_Location(std::span<const int> a) { return first_max(a); }
int First_Max_Location(std::span<const float> a) { return first_max(a); }
int First_Max_Location(std::span<const double> a) { return first_max(a); }
int First_Min_Location(std::span<const int> a) { return first_min(a); }
int First_Min_Location(std::span<const float> a) { return first_min(a); }
int First_Min_Location(std::span<const double> a) { return first_min(a); }

int Bisect_Locate(std::span<const int> x, int n, int v) { return bisect_locate(x, n, v); }
int Bisect_Locate(std::span<const float> x, int n, float v) { return bisect_locate(x, n, v); }
int Bisect_Locate(std::span<const int> x, int v) { return bisect_locate(x, static_cast<int>(x.size()), v); }
int Bisect_Locate(std::span<const float> x, float v) { return bisect_locate(x, static_cast<int>(x.size()), v); }

Matrix<int> Lower_Triangular(MatrixRef<const int> a, int n) { return triangular(a, n, true); }
Matrix<float> Lower_Triangular(MatrixRef<const float> a, int n) { return triangular(a, n, true); }
Matrix<int> Upper_Triangular(MatrixRef<const int> a, int n) { return triangular(a, n, false); }
Matrix<float> Upper_Triangular(MatrixRef<const float> a, int n) { return triangular(a, n, false); }

float Reduce_Into_Cell(float v) {
    // After the shift t is not negative, so trunc acts as floor: -0.25 becomes 9.75 and then 0.75.
    // A tiny negative value such as -1e-9 is absorbed by the addition and gives 0, where v -
    // floor(v) would round to 1.
    if (v >= -10.0f) {
        const float t = v + 10.0f;
        return t - std::trunc(t);
    }
    // Far below the cell the shift by 10 is not enough; the plain fractional part is.
    return v - std::floor(v);
}

std::vector<float> Reduce_Into_Cell(std::span<const float> v) {
    std::vector<float> r(v.size());
    for (std::size_t i = 0; i < v.size(); ++i) r[i] = Reduce_Into_Cell(v[i]);
    return r;
}

bool Equal_Modulo_Lattice(std::span<const float> a, std::span<const float> b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Subtracting the nearest integer removes any whole lattice translation: 0.999999 against
        // 0 leaves about -1e-6. The comparison is phrased so that NaN gives false, unlike in
        // within.
        const double d = static_cast<double>(a[i]) - static_cast<double>(b[i]);
        if (!(std::fabs(d - std::round(d)) <= Translation_Snap)) return false;
    }
    return true;
}

float Metric_Norm(std::span<const int> v, MatrixRef<const float> G) { return metric_norm(v, G); }
float Metric_Norm(std::span<const float> v, MatrixRef<const float> G) { return metric_norm(v, G); }
float Metric_Scalar_Product(std::span<const int> u, std::span<const int> v, MatrixRef<const float> G) {
    return metric_scalar_product(u, v, G);
}
float Metric_Scalar_Product(std::span<const float> u, std::span<const float> v, MatrixRef<const float> G) {
    return metric_scalar_product(u, v, G);
}

void Polar_Angle(float y, float x, float& angle) { angle = polar_angle(y, x); }
// The presence of the extra string argument selects degrees; its content is ignored. The form
// without it returns radians.
void Polar_Angle(float y, float x, float& angle, std::string_view) {
    angle = static_cast<float>(static_cast<double>(polar_angle(y, x)) * DEGREES_PER_RADIAN);
}
void Polar_Angle(double y, double x, double& angle) { angle = polar_angle(y, x); }
void Polar_Angle(double y, double x, double& angle, std::string_view) {
    angle = polar_angle(y, x) * DEGREES_PER_RADIAN;
}

// ---------------------------------------------------------------------------------------
// Matrix trace.

float Matrix_Trace(MatrixRef<const float> a) {
    float s = 0.0f;
    // A matrix that is not square contributes the diagonal of its largest leading square block.
    for (int i = 1; i <= std::min(a.rows(), a.cols()); ++i) s = s + a(i, i);
    return s;
}
int Matrix_Trace(MatrixRef<const int> a) {
    int s = 0;
    for (int i = 1; i <= std::min(a.rows(), a.cols()); ++i) s = s + a(i, i);
    return s;
}
std::complex<float> Matrix_Trace(MatrixRef<const std::complex<float>> a) {
    float re = 0.0f, im = 0.0f;
    for (int i = 1; i <= std::min(a.rows(), a.cols()); ++i) {
        re = re + a(i, i).real();
        im = im + a(i, i).imag();
    }
    return {re, im};
}

// ---------------------------------------------------------------------------------------
// Integer divisors and co-primality. Euclid's gcd serves every size of component; the prime
// table only sets how far a limit reaches.

namespace {

// Widening first matters for -2147483648, whose magnitude does not fit an int.
long long magnitude(int x) { return x < 0 ? -static_cast<long long>(x) : static_cast<long long>(x); }

// gcd of the magnitudes of the components (0 for an empty or all-zero vector), and the largest
// magnitude.
long long components_gcd(std::span<const int> v, long long& largest) {
    // Starting from 0 works because gcd(0, a) = a, and zero components leave g alone. For (4, -6,
    // 0) g runs 4, 2, 2 and largest ends as 6.
    long long g = 0;
    largest = 0;
    for (int x : v) {
        const long long a = magnitude(x);
        largest = std::max(largest, a);
        g = std::gcd(g, a);
    }
    return g;
}

bool is_prime(long long c) {
    if (c < 2) return false;
    // Trial division up to the square root is enough, since a composite number has a factor no
    // greater than that.
    for (long long d = 2; d * d <= c; ++d)
        if (c % d == 0) return false;
    return true;
}

// Smallest prime >= limit (2 for a limit of 2 or less).
long long first_prime_from(long long limit) {
    if (limit <= 2) return 2;
    // The search needs Prime_Table in ascending order; the test against its last entry guarantees
    // that lower_bound finds an element to dereference.
    if (limit <= Prime_Table.back()) return *std::lower_bound(Prime_Table.begin(), Prime_Table.end(), limit);
    long long c = limit;
    while (!is_prime(c)) ++c;
    return c;
}

long long smallest_prime_factor(long long g) {
    // The first divisor found going upward is necessarily prime. If none is found, g is itself
    // prime, or 1, and is returned.
    for (long long d = 2; d * d <= g; ++d)
        if (g % d == 0) return d;
    return g;
}

}  // namespace

bool Components_Coprime(std::span<const int> v) {
    long long largest;
    // An empty or all-zero vector has gcd 0 and is therefore not co-prime.
    return components_gcd(v, largest) == 1;
}

bool Components_Coprime(std::span<const int> v, int limit) {
    long long largest;
    // With (14, 21) the gcd is 7. For limit 5 the reach is 5, so the factor 7 is ignored and the
    // result is true; for limit 6 the reach is 7 and the result is false.
    const long long g = components_gcd(v, largest);
    if (g == 0) return false;
    if (largest == 1 || g == 1) return true;
    // A common factor counts only when it has a prime at or below the first prime >= limit.
    return smallest_prime_factor(g) > first_prime_from(limit);
}

void Reduce_To_Coprime(std::span<const int> v, std::span<int> w, int& factor) {
    const std::size_t m = std::min(v.size(), w.size());
    // w gets its copy before anything else, so the early return for vectors made of 0, 1 and -1
    // leaves a complete result with factor 1.
    std::copy_n(v.begin(), m, w.begin());
    factor = 1;
    long long largest;
    // The gcd covers the whole of v, even when w is shorter and receives only the first m
    // components.
    long long g = components_gcd(v, largest);
    if (largest <= 1) return;
    // Only (-2^31, 0, ...) has the gcd 2^31, which an int cannot hold: remove 2^30 instead.
    if (g > INT_MAX) g /= 2;
    // The division is exact because g divides every component: (6, -9, 12) gives g = 3, w = (2,
    // -3, 4) and factor 3. Signs are kept, as g is positive.
    for (std::size_t i = 0; i < m; ++i) w[i] = static_cast<int>(static_cast<long long>(v[i]) / g);
    factor = static_cast<int>(g);
}

void Reduce_To_Coprime(std::span<const int> v, std::span<int> w) {
    int factor;
    Reduce_To_Coprime(v, w, factor);
}

int Greatest_Common_Divisor(int a, int b) {
    const long long g = std::gcd(magnitude(a), magnitude(b));
    // The magnitudes can share the divisor 2^31, when both are 2^31 or one is and the other is 0;
    // that does not fit an int and is returned as 0.
    return g > INT_MAX ? 0 : static_cast<int>(g);
}

int Least_Common_Multiple(int a, int b) {
    // Two magnitudes of at most 2^31 have a multiple of at most 2^62, so the 64-bit calculation
    // cannot overflow. A result of 0 means either a zero argument or a multiple too large for an
    // int.
    const long long l = std::lcm(magnitude(a), magnitude(b));
    return l > INT_MAX ? 0 : static_cast<int>(l);
}

}  // namespace Numeric_Tools
