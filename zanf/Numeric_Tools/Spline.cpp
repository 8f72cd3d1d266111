// Cubic splines and smoothing of tabulated curves, single precision. The pattern readers feed
// these with outside data, so the routines check what would make them divide by zero.
#include <algorithm>
#include <bit>
#include <vector>

#include "base/Text.h"
#include "zanf/Numeric_Tools.h"

namespace Numeric_Tools {

namespace {

// An end slope above this makes a natural end (the test is strict).
constexpr float NATURAL_SLOPE = 0x1.93e594p+99f;  // 1.0e30
static_assert(std::bit_cast<std::uint32_t>(NATURAL_SLOPE) == 0x7149F2CAu);

void report(std::string_view message) {
    Numeric_Error = true;
    Numeric_Error_Message = base::pad(message, Numeric_Error_Message_Length);
}

int usable(int n, std::initializer_list<std::size_t> sizes) {
    if (n <= 0) return 0;
    std::size_t m = static_cast<std::size_t>(n);
    for (std::size_t s : sizes) m = std::min(m, s);
    return static_cast<int>(m);
}

// Checks the table; on refusal y2 is zero-filled and the error state set.
bool spline_table_ok(std::span<const float> x, int n, std::span<float> y2) {
    if (n < 2) {
        std::fill_n(y2.begin(), std::max(n, 0), 0.0f);
        report(SPLINE_TOO_FEW_POINTS_MESSAGE);
        return false;
    }
    for (int i = 1; i < n; ++i)
        if (!(x[i] > x[i - 1])) {
            std::fill_n(y2.begin(), n, 0.0f);
            report(SPLINE_NOT_ASCENDING_MESSAGE);
            return false;
        }
    return true;
}

// The tridiagonal system of the second derivatives, 1-based as the formulas read. An end with
// natural = true has y2 = 0 there; otherwise y2(1) = -0.5 with u(1) = u1, and qn = 0.5 with un.
void solve_second_derivatives(const float* x, const float* y, int n, bool natural1, float u1, bool naturaln,
                              float un, float* y2) {
    auto X = [x](int i) { return x[i - 1]; };
    auto Y = [y](int i) { return y[i - 1]; };
    auto Y2 = [y2](int i) -> float& { return y2[i - 1]; };
    std::vector<float> u(static_cast<std::size_t>(n));
    auto U = [&u](int i) -> float& { return u[static_cast<std::size_t>(i - 1)]; };
    if (natural1) {
        Y2(1) = 0.0f;
        U(1) = 0.0f;
    } else {
        Y2(1) = -0.5f;
        U(1) = u1;
    }
    for (int i = 2; i <= n - 1; ++i) {
        const float sig = (X(i) - X(i - 1)) / (X(i + 1) - X(i - 1));
        const float p = sig * Y2(i - 1) + 2.0f;
        Y2(i) = (sig - 1.0f) / p;
        U(i) = (6.0f * ((Y(i + 1) - Y(i)) / (X(i + 1) - X(i)) - (Y(i) - Y(i - 1)) / (X(i) - X(i - 1))) /
                    (X(i + 1) - X(i - 1)) -
                sig * U(i - 1)) /
               p;
    }
    const float qn = naturaln ? 0.0f : 0.5f;
    if (naturaln) un = 0.0f;
    Y2(n) = (un - qn * U(n - 1)) / (qn * Y2(n - 1) + 1.0f);
    for (int k = n - 1; k >= 1; --k) Y2(k) = Y2(k) * Y2(k + 1) + U(k);
}

}  // namespace

bool Spline_Second_Derivs(std::span<const float> x, std::span<const float> y, int n, float yp1, float ypn,
                          std::span<float> y2) {
    n = usable(n, {x.size(), y.size(), y2.size()});
    if (!spline_table_ok(x, n, y2)) return false;
    const bool natural1 = yp1 > NATURAL_SLOPE;
    const bool naturaln = ypn > NATURAL_SLOPE;
    float u1 = 0.0f, un = 0.0f;
    if (!natural1) {
        const float h = x[1] - x[0];
        u1 = (3.0f / h) * ((y[1] - y[0]) / h - yp1);
    }
    if (!naturaln) {
        const float h = x[n - 1] - x[n - 2];
        un = (3.0f / h) * (ypn - (y[n - 1] - y[n - 2]) / h);
    }
    solve_second_derivatives(x.data(), y.data(), n, natural1, u1, naturaln, un, y2.data());
    return true;
}

bool Spline_Second_Derivatives(std::span<const float> x, std::span<const float> y, int n, std::span<float> y2) {
    n = usable(n, {x.size(), y.size(), y2.size()});
    if (!spline_table_ok(x, n, y2)) return false;
    // End slopes equal to the slopes of the end intervals: y2(1) = -0.5 with u(1) = 0, and
    // qn = 0.5 with un = 0.
    solve_second_derivatives(x.data(), y.data(), n, false, 0.0f, false, 0.0f, y2.data());
    return true;
}

void Spline_Interpolate(std::span<const float> xa, std::span<const float> ya, std::span<const float> y2a, int n,
                        float x, float& y) {
    n = usable(n, {xa.size(), ya.size(), y2a.size()});
    if (n < 2) {
        y = n == 1 ? ya[0] : 0.0f;
        report(SPLINE_TOO_FEW_POINTS_MESSAGE);
        return;
    }
    int klo = 1, khi = n;
    while (khi - klo > 1) {
        const int k = (khi + klo) / 2;
        if (xa[k - 1] > x)
            khi = k;
        else
            klo = k;
    }
    const float h = xa[khi - 1] - xa[klo - 1];
    if (h == 0.0f) {
        y = ya[klo - 1];
        report(SPLINE_NOT_ASCENDING_MESSAGE);
        return;
    }
    y = Spline_Interval_Value(xa.data(), ya.data(), y2a.data(), std::size_t(klo - 1), h, x);
}

namespace {

// One smoothing pass of v(1..n), n >= 6, into w: weights 10, 5 and 1 for the neighbours at
// distances 1, 2 and 3, the value itself left out, the divisor the sum of the weights used.
void smooth_pass(const float* v0, int n, float* w0) {
    auto v = [v0](int i) { return v0[i - 1]; };
    auto w = [w0](int i) -> float& { return w0[i - 1]; };
    w(1) = (10.0f * v(2) + 5.0f * v(3) + v(4)) / 16.0f;
    w(2) = (10.0f * (v(1) + v(3)) + 5.0f * v(4) + v(5)) / 26.0f;
    w(3) = (10.0f * (v(2) + v(4)) + 5.0f * (v(1) + v(5)) + v(6)) / 31.0f;
    for (int i = 4; i <= n - 3; ++i)
        w(i) = ((v(i - 3) + v(i + 3)) + 5.0f * (v(i - 2) + v(i + 2)) + 10.0f * (v(i - 1) + v(i + 1))) / 32.0f;
    w(n - 2) = (10.0f * (v(n - 1) + v(n - 3)) + 5.0f * (v(n) + v(n - 4)) + v(n - 5)) / 31.0f;
    w(n - 1) = (10.0f * (v(n) + v(n - 2)) + 5.0f * v(n - 3) + v(n - 4)) / 26.0f;
    w(n) = (10.0f * v(n - 1) + 5.0f * v(n - 2) + v(n - 3)) / 16.0f;
}

constexpr int SMOOTH_MIN_POINTS = 6;

}  // namespace

void Smooth_Array(std::span<float> y, int n, int passes) {
    n = usable(n, {y.size()});
    if (passes <= 0 || n < SMOOTH_MIN_POINTS) return;
    std::vector<float> work(static_cast<std::size_t>(n));
    for (int p = 0; p < passes; ++p) {
        smooth_pass(y.data(), n, work.data());
        std::copy(work.begin(), work.end(), y.begin());
    }
}

void Smooth_Array(std::span<const float> y, int n, int passes, std::span<float> ys) {
    n = usable(n, {y.size(), ys.size()});
    if (passes <= 0) return;
    if (n < SMOOTH_MIN_POINTS) {
        std::copy_n(y.begin(), n, ys.begin());
        return;
    }
    // Every pass starts from the unchanged y, so one pass gives what any number would.
    smooth_pass(y.data(), n, ys.data());
}

}  // namespace Numeric_Tools
