// LU factorisation with scaled partial pivoting, and the determinant and inverse built on it
// (single precision), for the cell-metric and strain routines.
//
// Matrices are passed as Numeric_Tools::MatrixRef views (1-based (row, column) accessors):
// a Mat3 (std::array<std::array<float, 3>, 3>) converts directly. The singularity bounds
// are absolute, not scaled by the size of the elements. None of these routines touches the
// error state of Numeric_Tools or prints anything; a singular matrix shows in the flag only.
#pragma once

#include <span>

#include "zanf/Numeric_Tools.h"

namespace Numeric_Tools {

// Row-test and pivot bound of the single-precision factorisation, also the value that
// replaces a tiny pivot.
inline constexpr float LU_Tiny_Single = 1.0e-7f;
// A matrix whose determinant has a magnitude at or below this is rejected by the inversion.
inline constexpr float LU_Determinant_Bound = 1.0e-36f;

// Factorises the square matrix a (order = its number of rows; a narrower matrix is refused
// as singular, unchanged) in place: the multipliers of the unit lower factor below the
// diagonal, the upper factor on and above it, both of the row-exchanged matrix. d is the
// parity of the row exchanges. singular is set when a row has no element of magnitude above
// LU_Tiny_Single (a is then unchanged, d = 1) or when a pivot of that magnitude or less turns
// up (it is replaced by +LU_Tiny_Single and the factorisation goes on). The form with r
// records the exchanges: r(j) (r[j-1]) is the row exchanged with row j at step j, j itself
// when none; r must hold at least n elements (a shorter r is not written).
void LU_Factorize(MatrixRef<float> a, float& d, bool& singular);
void LU_Factorize(MatrixRef<float> a, float& d, bool& singular, std::span<int> r);

// det of the leading n x n block of a (n is clamped to the shape of a), as a sign times the
// exponential of the summed logarithms of the pivots; 0 for a matrix the factorisation finds
// singular; 1 for n <= 0. a is never written.
void Determinant_LU(MatrixRef<const float> a, int n, float& determ);

// b = inverse of the leading n x n block of a, n = number of rows of a, by forward and back
// substitution on the factors. singular is true when the factorisation flags the matrix or
// when |det| <= LU_Determinant_Bound; b then holds the work matrix (the unchanged copy of a,
// or the factors). A shape that does not fit (a with fewer than n columns, b smaller than
// n x n) is refused as singular and b is not written. The form with determ also returns the
// determinant: 0 when the factorisation flags the matrix, otherwise its signed value (also
// when the bound rejects it). a is never written.
void Invert_Matrix_LU(MatrixRef<const float> a, MatrixRef<float> b, bool& singular);
void Invert_Matrix_LU(MatrixRef<const float> a, MatrixRef<float> b, bool& singular, float& determ);

}  // namespace Numeric_Tools
