// Error function (Cody's rational approximations on three intervals) and factorials.
#include <cmath>

#include "zanf/Numeric_Tools/Special.h"

namespace Numeric_Tools {
namespace {

// Horner's rule from the highest power; c[0] is the constant term.
template <std::size_t N>
double horner(const double (&c)[N], double z) {
    double s = c[N - 1];
    // The test reads i before decrementing it, so the body sees N - 2 down to 0 and the unsigned
    // index never wraps inside it.
    for (std::size_t i = N - 1; i-- > 0;) s = s * z + c[i];
    return s;
}

// Both polynomials take x squared. At x near 0 their ratio is N1[0] / D1[0] = 1.128379..., which
// is 2/sqrt(pi), the slope of erf at the origin.
constexpr double N1[] = {1.128379167095513, 0.0479137145607681, 0.0323076579225834, -0.00133733772997339,
                         7.7105849500132e-5};
constexpr double D1[] = {1.0, 0.375795757275549, 0.0538971687740286, 0.00301048631703895};
// This pair takes |x| itself, not its square.
constexpr double N2[] = {300.459261020162, 451.918953711873, 339.320816734344, 152.98928504694,
                         43.1622272220567, 7.21175825088309, 0.564195517478974, -1.36864857382717e-7};
constexpr double D2[] = {300.459260956983, 790.950925327898, 931.35409485061, 638.980264465631,
                         277.585444743988, 77.0001529352295, 12.7827273196294, 1.0};
// This pair takes 1/x^2, at most 1/16 where it is used.
constexpr double N3[] = {0.282094791773523, 4.6580782871847, 21.3688200555087, 26.2370141675169,
                         2.10144126479064};
constexpr double D3[] = {1.0, 18.0124575948747, 99.0191814623914, 187.11481179959, 94.153775055546};
// 1/sqrt(pi) in single precision, used as a double.
constexpr double ONE_OVER_SQRT_PI = 0.564189612865448;

}  // namespace

// erf is odd, so the outer intervals work on |x| and put the sign back at the end; the first keeps
// it through the factor x.
float Error_Function(float x) {
    const double a = std::fabs(static_cast<double>(x));
    if (a <= 0.5) {
        const double z = static_cast<double>(x * x);
        return static_cast<float>(static_cast<double>(x) * (horner(N1, z) / horner(D1, z)));
    }
    if (a <= 4.0) {
        // The fit gives erfc(a) / exp(-a^2), so the result is 1 minus the product.
        const double e = static_cast<double>(std::exp(-(x * x)));
        const double c = e * horner(N2, a) / horner(D2, a);
        const float r = static_cast<float>(1.0 - c);
        return x < 0.0f ? -r : r;
    }
    if (a < 5.8) {
        const double z = static_cast<double>(x * x);
        const double w = 1.0 / z;
        const double e = std::exp(-z);
        const float s = static_cast<float>((ONE_OVER_SQRT_PI - horner(N3, w) / (z * horner(D3, w))) / a);
        const float r = static_cast<float>(1.0 - e * static_cast<double>(s));
        return x < 0.0f ? -r : r;
    }
    // From 5.8 on erfc is below 1e-15, far less than float can resolve next to 1.
    return x < 0.0f ? -1.0f : 1.0f;
}

int Factorial(int n) {
    // 12! = 479001600 fits a 32-bit int and 13! = 6227020800 does not; 0 marks that case. Any n
    // below 2, negatives included, gives 1.
    if (n > 12) return 0;
    int f = 1;
    for (int i = 2; i <= n; ++i) f *= i;
    return f;
}

float Factorial_sp(int n) {
    float f = 1.0f;
    // 34! is about 2.95e38, still finite in float; the factor 35 overflows to infinity.
    for (int i = 1; i <= n && i <= 35; ++i) f *= static_cast<float>(i);
    return f;
}

// Past 35 (171) the product is already infinite; the loops stop there rather than run to
// a huge n.
double Factorial_dp(int n) {
    double f = 1.0;
    for (int i = 1; i <= n && i <= 171; ++i) f *= static_cast<double>(i);
    return f;
}

}  // namespace Numeric_Tools
