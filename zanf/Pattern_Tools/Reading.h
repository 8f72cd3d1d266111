// Internal part of Pattern_Tools: only its own files include it.
#pragma once

#include <cmath>
#include <limits>

#include <cstddef>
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

// The rules of a file of points in columns, one for every reader of such files.
//
// One layout for the whole file: the first data line fixes how many columns the points have
// (as many as the line holds, up to the columns the reader takes; those after are ignored).
// A later data line with another count is no point of that file: a stray number would
// otherwise become a standard deviation of one point while the others fall back to their
// counts, and a missing one a deviation of 0.
class Column_Layout {
public:
    // The columns of the data line (words separated by blanks or tabs), at most `taken`;
    // false, with the error state naming both lines, when they differ from the first data
    // line's. Lines are counted from 1 in the file.
    bool take(std::string_view line, int line_number, int taken);
    int columns() const { return columns_; }

private:
    int columns_ = 0;
    int first_line_ = 0;
};

// The words of the line separated by blanks, tabs or carriage returns, at most `taken`.
int data_columns(std::string_view line, int taken);

// Points whose abscissae do not increase are not one pattern (a file of another layout, a
// scan written twice, swapped steps): true when x[0..n-1] increase strictly; otherwise false
// with the error state naming the first point (counted from 1) out of order after `file`,
// the words that name the kind of file in the message.
bool abscissae_increase(const float* x, std::size_t n, std::string_view file = " Error in profile DATA file");

}  // namespace Pattern_Tools::detail
