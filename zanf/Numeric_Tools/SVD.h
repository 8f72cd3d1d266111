// Singular-value decomposition (Golub-Reinsch) with its overflow-free hypotenuse and outer
// product, the numerical rank counted from the singular values, and the linear-dependence
// tests of a vector against the rows or columns of a matrix built on that rank. An interface
// part of Numeric_Tools: callers include it beside zanf/Numeric_Tools.h.
//
// Matrices are MatrixRef views (1-based (row, column), row-major storage); a caller holding a
// strided section copies it into a Matrix and writes it back. Failures go to the module's
// error state (Numeric_Error, Numeric_Error_Message); nothing here throws.
//
// `zanf/Numeric_Tools/SVD.h` (singular-value decomposition, matrix rank, linear-dependence tests),
// `zanf/Numeric_Tools/Elimination.h` (LU back-substitution, Gauss-Jordan inversion, integer echelon
// form without its transformation, the last defined in `Fit.cpp`) and `zanf/Numeric_Tools/Tables.h`
// (table interpolation, segment points, text partition): interface parts of the same kind.
#pragma once

#include <complex>
#include <span>
#include <string_view>

#include "zanf/Numeric_Tools.h"

namespace Numeric_Tools {

inline constexpr std::string_view SVD_DIMENSIONS_MESSAGE_DP =
    " => Physical dimensions of arguments in SVDcmp_dp are not compatible ";
inline constexpr std::string_view SVD_DIMENSIONS_MESSAGE_SP =
    " => Physical dimensions of arguments in SVDcmp_sp are not compatible ";
inline constexpr std::string_view SVD_CONVERGENCE_MESSAGE_DP = " => SVDcmp_dp: convergence not reached ! ";
inline constexpr std::string_view SVD_CONVERGENCE_MESSAGE_SP = " => SVDcmp_sp: convergence not reached ! ";
inline constexpr std::string_view SVD_MEMORY_MESSAGE_DP = " => SVDcmp_dp: not enough memory for the work arrays ";
inline constexpr std::string_view SVD_MEMORY_MESSAGE_SP = " => SVDcmp_sp: not enough memory for the work arrays ";
inline constexpr std::string_view RANK_MEMORY_MESSAGE_DP = " Matrix_Rank_dp: not enough memory for the work arrays";
inline constexpr std::string_view RANK_MEMORY_MESSAGE_SP = " Matrix_Rank_sp: not enough memory for the work arrays";

// Negligibility thresholds of the decomposition: the smallest positive normal double and
// single (2^-1022 and 2^-126).
inline constexpr double SVD_Tiny_Double = 2.2250738585072014e-308;
inline constexpr float SVD_Tiny_Single = 1.1754944e-38f;
// QR passes allowed for one singular value.
inline constexpr int SVD_Max_Passes = 500;

// A (m x n) = U * diag(w) * V^T. U replaces A, w (n) receives the singular values in the order
// the diagonalisation leaves them (unsorted, non-negative), V (n x n) the right factor itself
// (not its transpose). Clears the error state on entry. w or V not sized from the columns of A:
// the error flag with SVD_DIMENSIONS_MESSAGE_*, nothing written. 500 passes without
// convergence for one value: the flag with SVD_CONVERGENCE_MESSAGE_*, the arrays as the
// failing pass left them. Work storage that cannot be had: SVD_MEMORY_MESSAGE_*, nothing
// written. The single form computes in single precision throughout.
void SVDcmp_dp(MatrixRef<double> A, std::span<double> w, MatrixRef<double> V);
void SVDcmp_sp(MatrixRef<float> A, std::span<float> w, MatrixRef<float> V);

// sqrt(a^2 + b^2) without overflow. With equal magnitudes, or |a| < |b|, the larger one is b,
// and a b below the threshold gives 0 (so a NaN a with a tiny b gives 0).
double Hypot_dp(double a, double b);
float Hypot_sp(float a, float b);

// The size(x) x size(y) matrix x(i) * y(j). Storage that cannot be had gives an empty matrix.
Matrix<double> Outer_Product_dp(std::span<const double> x, std::span<const double> y);
Matrix<float> Outer_Product_sp(std::span<const float> x, std::span<const float> y);

// Number of singular values of a strictly above tol (absolute, not capped at min(m, n): a
// negative tol counts all n). a is only read. The error state is the decomposition's: after a
// failure the rank is 0 with the flag set. Work storage that cannot be had: rank 0 and the
// flag with RANK_MEMORY_MESSAGE_*.
void Matrix_Rank_dp(MatrixRef<const double> a, double tol, int& rank);
void Matrix_Rank_sp(MatrixRef<const float> a, float tol, int& rank);

// Absolute rank tolerance of the dependence tests.
inline constexpr double Linear_Dependence_Tolerance = 1.0e-6;

// Is a(1..na), together with the nb rows of b(1..nb, 1..mb) (when na = mb) or its mb columns
// (when na = nb), a linearly dependent set? The complex member decides over the complex
// numbers through the real image of each vector. dependent is true on every failure:
// a count above its array's extent, or negative, sets the flag with
// " Linear_Dependent?: Error in dimension of input matrix or vector"; na equal to neither mb
// nor nb with " Linear_Dependent?: input dimension of vector incompatible with matrix"; a work
// matrix that cannot be had with " Linear_Dependent?: not enough memory for the work matrix";
// a failed decomposition leaves its own message. More vectors than components gives true at
// once. Elements beyond the counts are never read.
void Linear_DependentC(std::span<const std::complex<float>> a, int na, MatrixRef<const std::complex<float>> b,
                       int nb, int mb, bool& dependent);
void Linear_DependentI(std::span<const int> a, int na, MatrixRef<const int> b, int nb, int mb, bool& dependent);
void Linear_DependentR(std::span<const float> a, int na, MatrixRef<const float> b, int nb, int mb,
                       bool& dependent);

}  // namespace Numeric_Tools
