// Internal part of Pattern_Tools: only its own files include it.
#pragma once

#include <cmath>
#include <limits>

#include "base/Round.h"

namespace Pattern_Tools::detail {

// A point count formed from file values: the nearest integer, or 0 when the value is not
// finite or lies outside the 32-bit range, so a count that cannot be formed fails as a bad
// header rather than asking for 2^31 points.
inline int count_of(double q) {
    if (!std::isfinite(q) || q >= 2147483647.5 || q <= -2147483648.5) return 0;
    return base::nint(q);
}
// The same by truncation.
inline int trunc_count_of(double q) {
    if (!std::isfinite(q) || q >= 2147483648.0 || q <= -2147483649.0) return 0;
    return base::trunc_int(q);
}

}  // namespace Pattern_Tools::detail
