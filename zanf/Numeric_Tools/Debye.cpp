// Debye functions: orders 1 to 4 by Chebyshev expansions and exponential sums, any order by
// the Bernoulli series near 0 and by quadrature further out.
#include <array>
#include <cmath>
#include <limits>

#include "base/Text.h"
#include "zanf/Numeric_Tools/Special.h"

namespace Numeric_Tools {
namespace {

void report(std::string_view message) {
    Numeric_Error = true;
    Numeric_Error_Message = base::pad(message, Numeric_Error_Message_Length);
}

// B_2, B_4, ..., B_24.
constexpr double BERNOULLI[12] = {1.0 / 6.0,          -1.0 / 30.0,          1.0 / 42.0,       -1.0 / 30.0,
                                  5.0 / 66.0,         -691.0 / 2730.0,      7.0 / 6.0,        -3617.0 / 510.0,
                                  43867.0 / 798.0,    -174611.0 / 330.0,    854513.0 / 138.0, -236364091.0 / 2730.0};

using namespace detail;

// Highest index with a coefficient above the cut-off, searched from the top.
int terms(const double* c) {
    for (int i = 18; i >= 0; --i)
        if (std::fabs(c[i]) > DEBYE_COEFFICIENT_CUTOFF) return i;
    return -1;
}

// The part of DEBYE1..4 above 4 for order k, with its own leading term r and its P_k forms.
template <int K>
double tail(double x);

template <>
double tail<1>(double x) {
    const double r = 1.0 / (0.6079271018540267 * x);
    if (x >= DEBYE_UNDERFLOW_LIMIT) return r;
    const double e = std::exp(-x);
    if (x > DEBYE_ONE_TERM_LIMIT) return r - 1.0 * e * (1.0 + 1.0 / x);
    double rk = std::trunc(DEBYE_UNDERFLOW_LIMIT / x);
    const int nexp = static_cast<int>(rk);
    double y = rk * x, s = 0.0;
    for (int i = 0; i < nexp; ++i) {
        s = s * e + (1.0 / y + 1.0) / rk;
        rk -= 1.0;
        y -= x;
    }
    return r - 1.0 * s * e;
}

template <>
double tail<2>(double x) {
    if (x > DEBYE2_LIMIT) return 0.0;
    const double r = 4.808227612638377 / (x * x);
    if (x >= DEBYE_UNDERFLOW_LIMIT) return r;
    const double e = std::exp(-x);
    if (x > DEBYE_ONE_TERM_LIMIT) return r - 2.0 * e * (((x + 2.0) * x + 2.0) / (x * x));
    double rk = std::trunc(DEBYE_UNDERFLOW_LIMIT / x);
    const int nexp = static_cast<int>(rk);
    double y = rk * x, s = 0.0;
    for (int i = 0; i < nexp; ++i) {
        s = s * e + ((2.0 / y + 1.0) + 2.0 / (y * y)) / rk;
        rk -= 1.0;
        y -= x;
    }
    return r - 2.0 * s * e;
}

template <>
double tail<3>(double x) {
    if (x > DEBYE3_LIMIT) return 0.0;
    const double r = 1.0 / (0.05132991127342167 * x * x * x);
    if (x >= DEBYE_UNDERFLOW_LIMIT) return r;
    const double e = std::exp(-x);
    if (x > DEBYE_ONE_TERM_LIMIT) return r - 3.0 * e * ((((x + 3.0) * x + 6.0) * x + 6.0) / (x * x * x));
    double rk = std::trunc(DEBYE_UNDERFLOW_LIMIT / x);
    const int nexp = static_cast<int>(rk);
    double y = rk * x, s = 0.0;
    for (int i = 0; i < nexp; ++i) {
        const double u = 1.0 / y;
        s = s * e + (((6.0 * u + 6.0) * u + 3.0) * u + 1.0) / rk;
        rk -= 1.0;
        y -= x;
    }
    return r - 3.0 * s * e;
}

template <>
double tail<4>(double x) {
    if (x > DEBYE4_LIMIT) return 0.0;
    const double r = (99.54506449376352 / (x * x)) / (x * x);
    if (x >= DEBYE_UNDERFLOW_LIMIT) return r;
    const double e = std::exp(-x);
    if (x > DEBYE_ONE_TERM_LIMIT)
        return r - 4.0 * e * (((((x + 4.0) * x + 12.0) * x + 24.0) * x + 24.0) / (x * x * x * x));
    double rk = std::trunc(DEBYE_UNDERFLOW_LIMIT / x);
    const int nexp = static_cast<int>(rk);
    double y = rk * x, s = 0.0;
    for (int i = 0; i < nexp; ++i) {
        const double u = 1.0 / y;
        s = s * e + ((((24.0 * u + 24.0) * u + 12.0) * u + 4.0) * u + 1.0) / rk;
        rk -= 1.0;
        y -= x;
    }
    return r - 4.0 * s * e;
}

template <int K>
double debye_k(double x, std::string_view message) {
    if (x < 0.0) {
        report(message);
        return 0.0;
    }
    const double* c = DEBYE_CHEBYSHEV[K - 1];
    if (x <= DEBYE_EXPANSION_LIMIT) {
        if (x < DEBYE_SMALL_LIMIT) {
            if constexpr (K == 1) return ((x - 9.0) * x + 36.0) / 36.0;
            if constexpr (K == 2) return ((x - 8.0) * x + 24.0) / 24.0;
            if constexpr (K == 3) return ((x - 7.5) * x + 20.0) / 20.0;
            if constexpr (K == 4) return ((2.5 * x - 18.0) * x + 45.0) / 45.0;
        }
        const double t = ((x * x / 8.0) - 0.5) - 0.5;
        const double s = Chebyshev_Series(terms(c), std::span<const double>(c, 19), t);
        if constexpr (K == 1) return s - 0.25 * x;
        if constexpr (K == 2) return s - x / 3.0;
        if constexpr (K == 3) return s - 0.375 * x;
        if constexpr (K == 4) return s - (x + x) / 5.0;
    }
    return tail<K>(x);
}

// Adaptive Gauss-Kronrod (7/15 points) of D_n(x) = integral over u in [0, 1] of
// n u^(n-1) (xu) / (e^(xu) - 1), for x > 0. The integrand is bounded by n u^(n-1), so
// nothing overflows whatever n is. A large order puts all the weight in a layer of width
// about 1/n below u = 1, which the first nodes would miss; there the same integral is taken
// over s = u^n, as the integral over s in [0, 1] of q(x s^(1/n)), q(t) = t / (e^t - 1), a
// function that hardly varies.
constexpr int SUBSTITUTION_ORDER = 64;
constexpr double XGK[8] = {0.991455371120812639206854697526329, 0.949107912342758524526189684047851,
                           0.864864423359769072789712788640926, 0.741531185599394439863864773280788,
                           0.586087235467691130294144845693013, 0.405845151377397166906606412076961,
                           0.207784955007898467600689403773245, 0.0};
constexpr double WGK[8] = {0.022935322010529224963732008058970, 0.063092092629978553290700663189204,
                           0.104790010322250183839876322541518, 0.140653259715525918745189590510238,
                           0.169004726639267902826583426598550, 0.190350578064785409913256402421014,
                           0.204432940075298892414161999234649, 0.209482141084727828012999174891714};
constexpr double WG[4] = {0.129484966168869693270611432679082, 0.279705391489276667901467771423780,
                          0.381830050505118944950369775488975, 0.417959183673469387755102040816327};

double q(double t) { return t == 0.0 ? 1.0 : t / std::expm1(t); }

double integrand(int n, double x, double u) {
    if (n > SUBSTITUTION_ORDER) return q(x * (u == 0.0 ? 0.0 : std::exp(std::log(u) / n)));
    return static_cast<double>(n) * std::pow(u, static_cast<double>(n - 1)) * q(x * u);
}

// Kronrod value of [a, b] and its difference from the embedded Gauss value.
void gk15(int n, double x, double a, double b, double& k, double& err) {
    const double c = 0.5 * (a + b), h = 0.5 * (b - a);
    const double fc = integrand(n, x, c);
    double sk = WGK[7] * fc, sg = WG[3] * fc;
    for (int j = 0; j < 7; ++j) {
        const double f = integrand(n, x, c - h * XGK[j]) + integrand(n, x, c + h * XGK[j]);
        sk += WGK[j] * f;
        if (j % 2 == 1) sg += WG[j / 2] * f;
    }
    k = sk * h;
    err = std::fabs((sk - sg) * h);
}

double debye_quadrature(int n, double x) {
    struct Piece {
        double a, b, k, err;
    };
    // Bisection keeps at most one pending piece per level; 64 levels are far more than a
    // relative accuracy of 1e-14 needs, even for the narrow peak of a huge order.
    constexpr int MAX_PIECES = 128;
    std::array<Piece, MAX_PIECES> stack;
    double whole, whole_err;
    gk15(n, x, 0.0, 1.0, whole, whole_err);
    int top = 0;
    stack[top++] = {0.0, 1.0, whole, whole_err};
    double total = 0.0;
    double estimate = whole;
    while (top > 0) {
        const Piece p = stack[--top];
        // The error allowed is shared out over [0, 1] by length.
        const double tol = 1e-15 * std::fabs(estimate) * (p.b - p.a);
        if (p.err <= tol || top + 2 > MAX_PIECES || p.b - p.a < 1e-15) {
            total += p.k;
            continue;
        }
        const double m = 0.5 * (p.a + p.b);
        Piece l{p.a, m, 0, 0}, r{m, p.b, 0, 0};
        gk15(n, x, l.a, l.b, l.k, l.err);
        gk15(n, x, r.a, r.b, r.k, r.err);
        estimate += l.k + r.k - p.k;
        stack[top++] = r;
        stack[top++] = l;
    }
    return total;
}

// D_n(x) for x >= 0 and n >= 5 up to 2 pi: the series where it converges fast, quadrature
// beyond (the twelve-term series loses digits quickly above |x| = 2).
double debye_high(int n, double x) {
    if (x <= 1.5) return DEBYEN_SERIES(n, x);
    return debye_quadrature(n, x);
}

// D_n(x) for x >= 0 (the caller has checked the domain).
double debye_positive(int n, double x) {
    switch (n) {
        case 1: return DEBYE1(x);
        case 2: return DEBYE2(x);
        case 3: return DEBYE3(x);
        case 4: return DEBYE4(x);
        default: return debye_high(n, x);
    }
}

double debyen(int n, double x) {
    Clear_Numeric_Error();
    if (n <= 0) {
        report(DEBYE_ORDER_ZERO_MESSAGE);
        return 0.0;
    }
    if (n >= DEBYE_ORDER_LIMIT) {
        report(DEBYE_ORDER_TOO_LARGE_MESSAGE);
        return 0.0;
    }
    if (x < 0.0) {
        if (-x > DEBYE_TWO_PI) {
            report(DEBYE_NEGATIVE_MESSAGE);
            return 0.0;
        }
        // D_n(-a) = D_n(a) + n a / (n + 1): the series itself converges too slowly out here.
        const double a = -x;
        return debye_positive(n, a) + static_cast<double>(n) * a / (static_cast<double>(n) + 1.0);
    }
    if (n >= 5 && x > DEBYE_TWO_PI) {
        report(DEBYE_HIGH_ORDER_MESSAGE);
        return 0.0;
    }
    return debye_positive(n, x);
}

}  // namespace

double Chebyshev_Series(int m, std::span<const double> c, double t) {
    if (m >= static_cast<int>(c.size())) m = static_cast<int>(c.size()) - 1;
    if (m < 0) return 0.0;
    if (std::fabs(t) < 0.6) {
        const double t2 = t + t;
        double u0 = 0.0, u1 = 0.0, u2 = 0.0;
        for (int i = m; i >= 0; --i) {
            u2 = u1;
            u1 = u0;
            u0 = t2 * u1 + c[static_cast<std::size_t>(i)] - u2;
        }
        return (u0 - u2) * 0.5;
    }
    double d1 = 0.0, d2 = 0.0, u1 = 0.0, u2 = 0.0;
    if (t >= 0.6) {
        const double t2 = ((t - 0.5) - 0.5) * 2.0;
        for (int i = m; i >= 0; --i) {
            d2 = d1;
            u2 = u1;
            d1 = t2 * u2 + c[static_cast<std::size_t>(i)] + d2;
            u1 = d1 + u2;
        }
        return (d1 + d2) * 0.5;
    }
    const double t2 = (t + 1.0) * 2.0;
    for (int i = m; i >= 0; --i) {
        d2 = d1;
        u2 = u1;
        d1 = t2 * u2 + c[static_cast<std::size_t>(i)] - d2;
        u1 = d1 - u2;
    }
    return (d1 - d2) * 0.5;
}

double DEBYE1(double x) { return debye_k<1>(x, "DEBYE1 doesn't work with negative Argument"); }
double DEBYE2(double x) { return debye_k<2>(x, "DEBYE2 doesn't work with negative Argument"); }
double DEBYE3(double x) { return debye_k<3>(x, "DEBYE3 doesn't work with negative Argument"); }
double DEBYE4(double x) { return debye_k<4>(x, "DEBYE4 doesn't work with negative Argument"); }

double DEBYEN_SERIES(int n, double x) {
    Clear_Numeric_Error();
    if (n <= 0) {
        report(DEBYE_ORDER_ZERO_MESSAGE);
        return 0.0;
    }
    if (std::fabs(x) > DEBYE_TWO_PI) {
        report(DEBYE_SERIES_MESSAGE);
        return 0.0;
    }
    const double dn = static_cast<double>(n);
    double s = 0.0;
    for (int k = 1; k <= 12; ++k) {
        const double denom = static_cast<double>(static_cast<long long>(n) + 2 * k) * Factorial_dp(2 * k);
        s += std::pow(x, 2 * k) * (BERNOULLI[k - 1] / denom);
    }
    // 2n + 2 in 64 bits: the routine may be called directly with any order.
    return (1.0 - x * (dn / static_cast<double>(2LL * n + 2))) + dn * s;
}

double DEBYEN(int n, double x) { return debyen(n, x); }

float DEBYEN(int n, float x) { return static_cast<float>(debyen(n, static_cast<double>(x))); }

}  // namespace Numeric_Tools
