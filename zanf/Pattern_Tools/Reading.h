// Internal part of Pattern_Tools: only its own files include it.
#pragma once

#include <cmath>
#include <limits>

#include <string_view>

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

// Fixed-column reads from the unit with a layout such as "(10(I2,F8.0))": the first record
// is the next line of the file, the layout goes on over the following lines as it needs, and
// the rest of the last line is dropped. Status 0, > 0 a field that does not read (or a
// refused layout), < 0 the end of the file first. got, when given, counts the values read.
int read_fixed_reals(int unit, std::string_view layout, float* values, int n, int* got = nullptr);
int read_fixed_pairs(int unit, std::string_view layout, int* counts, float* values, int n);
// The same on one line held in memory (a short line reads as padded with blanks).
int read_fixed_line(std::string_view line, std::string_view layout, float* values, int n);
int read_fixed_line_pairs(std::string_view line, std::string_view layout, int* counts, float* values, int n);

}  // namespace Pattern_Tools::detail
