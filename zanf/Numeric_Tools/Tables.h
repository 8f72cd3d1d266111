// Linear interpolation in a table, equally spaced points on a plane segment, and the
// partition step of a quicksort over texts. An interface part of Numeric_Tools: callers
// include it beside zanf/Numeric_Tools.h. None of them touches the module's error state.
#pragma once

#include <span>
#include <string>

#include "zanf/Numeric_Tools.h"

namespace Numeric_Tools {

// Tolerance of the segment routine's tests of short and axis-parallel segments.
inline constexpr float Segment_Tolerance = 1.0e-4f;

// value = y(v) on the table x(1..n), y(1..n), n = min(size(x), size(y)), ascending x: linear
// between the enclosing points found by bisection, the end intervals extended outside the
// table. n = 1 gives y(1), n = 0 leaves value. A zero-width end interval gives the IEEE
// quotient (infinite or NaN).
void Table_Linear_Interpolate(std::span<const float> x, std::span<const float> y, float v, float& value);

// Columns 1..n of xp (2 rows) receive n equally spaced points from p1 to p2, both included;
// every other column of its first two rows is zeroed, and columns beyond those xp has are not
// written (nothing at all when xp has fewer than 2 rows). n <= 1, end points at most 1e-4
// apart, or a point with fewer than two coordinates leave the columns zero. Segments within
// 1e-4 of an axis step the moving coordinate by a running sum and keep p1's other coordinate.
void Segment_Division_Points(std::span<const float> p1, std::span<const float> p2, int n, MatrixRef<float> xp);

// Hoare partition around a(1): afterwards a(1..split-1) <= pivot <= a(split..n), equal
// elements spread over both parts. Texts compare by unsigned character code as if blank-padded
// to one length. An empty array gives split 1, one element split 2.
void Partition_Text_Array(std::span<std::string> a, int& split);

}  // namespace Numeric_Tools
