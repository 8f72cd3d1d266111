#include "base/Round.h"

#include <climits>
#include <cmath>

namespace base {

namespace {

// An integral-valued double (or NaN) to int, saturating at the ends of the range.
int saturate(double r) {
    if (std::isnan(r)) return INT_MIN;
    if (r >= 2147483647.0) return INT_MAX;
    if (r <= -2147483648.0) return INT_MIN;
    return static_cast<int>(r);
}

}  // namespace

// std::round rounds halves away from zero and is exact for every float and double, so no
// "+0.5" trick (which misrounds 0.49999997f and values near 2^52) is needed.
int nint(float v) { return saturate(std::round(static_cast<double>(v))); }
int nint(double v) { return saturate(std::round(v)); }
int trunc_int(float v) { return saturate(std::trunc(static_cast<double>(v))); }
int trunc_int(double v) { return saturate(std::trunc(v)); }
int floor_int(double v) { return saturate(std::floor(v)); }
int ceiling_int(double v) { return saturate(std::ceil(v)); }

// b == -1 is answered directly: the result is 0, and INT_MIN % -1 would trap.
int mod(int a, int b) {
    if (b == 0 || b == -1) return 0;
    return a % b;
}

int modulo(int a, int b) {
    if (b == 0 || b == -1) return 0;
    int r = a % b;
    if (r != 0 && ((r < 0) != (b < 0))) r += b;
    return r;
}

}  // namespace base
