// LU factorisation with scaled partial pivoting, and the determinants and inverses built on
// it, in single and double precision (the complex determinant through the real embedding),
// for the cell-metric and strain routines.
//
// Matrices are passed as Numeric_Tools::MatrixRef views (1-based (row, column) accessors):
// a Mat3 (std::array<std::array<float, 3>, 3>) converts directly. The singularity bounds
// are absolute, not scaled by the size of the elements. None of these routines touches the
// error state of Numeric_Tools or prints anything; a singular matrix shows in the flag only.
//
// `zanf/Numeric_Tools/LU.h` (determinants, inversion) and `zanf/Numeric_Tools/Special.h` (Debye
// functions, error function, factorials, symmetric and Hermitian diagonalisation, eigenvalue
// ordering, spline slopes, counting sort): interface parts that their callers include beside
// `zanf/Numeric_Tools.h`.
#pragma once

#include <complex>
#include <span>

#include "zanf/Numeric_Tools.h"

namespace Numeric_Tools {

// Row-test and pivot bound of the single-precision factorisation, also the value that
// replaces a tiny pivot.
inline constexpr float LU_Tiny_Single = 1.0e-7f;
// The same bound of the double-precision factorisation.
inline constexpr double LU_Tiny_Double = 1.0e-35;
// A matrix whose determinant has a magnitude at or below this is rejected by the inversion.
// The double form compares with the same single-precision constant, widened
// (1.0000000359391298e-36).
inline constexpr float LU_Determinant_Bound = 1.0e-36f;

// Factorises the square matrix a (order = its number of rows; a narrower matrix is refused
// as singular, unchanged) in place: the multipliers of the unit lower factor below the
// diagonal, the upper factor on and above it, both of the row-exchanged matrix. d is the
// parity of the row exchanges. singular is set when a row has no element of magnitude above
// the bound (a is then unchanged, d = 1) or when a pivot of that magnitude or less turns
// up (it is replaced by +bound and the factorisation goes on). The form with r records the
// exchanges: r(j) (r[j-1]) is the row exchanged with row j at step j, j itself when none; r
// must hold at least n elements (a shorter r is not written).
void LU_Factorize(MatrixRef<float> a, float& d, bool& singular);
void LU_Factorize(MatrixRef<float> a, float& d, bool& singular, std::span<int> r);
void LU_Factorize(MatrixRef<double> a, double& d, bool& singular);
void LU_Factorize(MatrixRef<double> a, double& d, bool& singular, std::span<int> r);

// det of the leading n x n block of a (n is clamped to the shape of a), as a sign times the
// exponential of the summed logarithms of the pivots; 0 for a matrix the factorisation finds
// singular; 1 for n <= 0. a is never written. The complex form gives the determinant of the
// real embedding [Re A, -Im A; Im A, Re A], that is |det A|^2, a real number.
void Determinant_LU(MatrixRef<const float> a, int n, float& determ);
void Determinant_LU(MatrixRef<const double> a, int n, double& determ);
void Determinant_LU(MatrixRef<const std::complex<float>> a, int n, float& determ);

// b = inverse of the leading n x n block of a, n = number of rows of a, by forward and back
// substitution on the factors. singular is true when the factorisation flags the matrix or
// when |det| <= LU_Determinant_Bound; b then holds the work matrix (the unchanged copy of a,
// or the factors). A shape that does not fit (a with fewer than n columns, b smaller than
// n x n) is refused as singular and b is not written. The form with r also returns the
// exchange record of the factorisation in r(1..n), whatever the outcome (1..n for a refused
// shape); an r shorter than n is not written. The form with determ also returns the
// determinant: 0 when the factorisation flags the matrix, otherwise its signed value (also
// when the bound rejects it). a is never written. A failed work allocation reports singular
// and leaves b as it was.
void Invert_Matrix_LU(MatrixRef<const float> a, MatrixRef<float> b, bool& singular);
void Invert_Matrix_LU(MatrixRef<const float> a, MatrixRef<float> b, bool& singular, std::span<int> r);
void Invert_Matrix_LU(MatrixRef<const float> a, MatrixRef<float> b, bool& singular, float& determ);
void Invert_Matrix_LU(MatrixRef<const double> a, MatrixRef<double> b, bool& singular);
void Invert_Matrix_LU(MatrixRef<const double> a, MatrixRef<double> b, bool& singular, std::span<int> r);

}  // namespace Numeric_Tools
