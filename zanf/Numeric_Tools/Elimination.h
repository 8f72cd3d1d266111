// Solution of a linear system from packed LU factors, Gauss-Jordan inversion with full
// pivoting, and the integer row-echelon form without its transformation matrix. An interface
// part of Numeric_Tools: callers include it beside zanf/Numeric_Tools.h. Integer_Echelon_Form
// lives in Fit.cpp beside Integer_Row_Echelon, whose elimination it shares.
//
// None of these routines clears or sets the module's error state; singular input shows as
// IEEE infinities or NaNs in the result.
#pragma once

#include <span>

#include "zanf/Numeric_Tools.h"

namespace Numeric_Tools {

// b(1..n) becomes the solution of A x = b from the factors a and exchange record p that
// LU_Factorize (the form with r) returns, n = the order of a clamped to its columns and to the
// lengths of p and b. a and p are only read, so one factorisation serves many right-hand
// sides. A p(i) outside i..n leaves b untouched. Leading zeros of the exchanged right-hand side
// are skipped, so the factors to their left are never read.
void Solve_LU_System_dp(MatrixRef<const double> a, std::span<const int> p, std::span<double> b);
void Solve_LU_System_sp(MatrixRef<const float> a, std::span<const int> p, std::span<float> b);

// The leading n x n block of a (n clamped to both extents) replaced by its inverse, in single
// precision; nothing happens for n < 1. The pivot of each step is the element of largest
// magnitude left, the last of equals in a row-by-row scan (a NaN is always taken). There is no
// singularity test: a zero pivot fills the block with infinities and NaNs. When the two
// pivot records cannot be had the block is left as it was.
void Invert_Matrix_Full_Pivot(MatrixRef<float> a, int n);

// a becomes its row-echelon form with positive pivots, by exact row exchanges, negations and
// subtractions of integer multiples (quotients truncated toward zero, two's-complement wrap on
// overflow): Integer_Row_Echelon without the transformation matrix. Needs no work storage.
void Integer_Echelon_Form(MatrixRef<int> a);

}  // namespace Numeric_Tools
