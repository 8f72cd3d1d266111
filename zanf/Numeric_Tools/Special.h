// Interface part of Numeric_Tools, included by its callers beside zanf/Numeric_Tools.h:
// Debye functions, the error function and factorials, the diagonalisation of real symmetric
// and complex Hermitian matrices, eigenvalue ordering, spline slopes and the counting sort.
//
// Arrays follow the rules of zanf/Numeric_Tools.h (1-based numbering, MatrixRef views, n
// clamped to the spans passed). Error state: DEBYEN and DEBYEN_SERIES clear it at entry and
// set it on failure; DEBYE1 to DEBYE4 only set it (for a negative argument); the drivers
// and the QL routines of the diagonalisation clear it at entry and set it on failure; all
// the others leave it alone.
#pragma once

#include <complex>
#include <span>
#include <string_view>

#include "zanf/Numeric_Tools.h"

namespace Numeric_Tools {

// ---------------------------------------------------------------------------------------
// Debye functions D_n(x) = (n / x^n) * integral_0^x t^n / (e^t - 1) dt, D_n(0) = 1.

inline constexpr std::string_view DEBYE_ORDER_ZERO_MESSAGE = "The order for Debye function was ZERO!";
inline constexpr std::string_view DEBYE_ORDER_TOO_LARGE_MESSAGE = "The order for Debye function was too large!";
inline constexpr std::string_view DEBYE_NEGATIVE_MESSAGE = "The argument is negative and less than 2Pi";
inline constexpr std::string_view DEBYE_HIGH_ORDER_MESSAGE = "The argument was greater then 2Pi and the order >= 5!";
inline constexpr std::string_view DEBYE_SERIES_MESSAGE =
    "The absolute value of argument for DEBYEN was greater than 2PI";
// Orders from this one on are refused: 2n + 2 no longer fits a 32-bit integer.
inline constexpr int DEBYE_ORDER_LIMIT = 1073741823;

// D_n(x) of any order n >= 1 for x >= -2*pi; orders 1 to 4 for every x >= 0, higher orders
// up to 2*pi. A negative x is taken through D_n(-x) = D_n(x) + n*x/(n + 1). The single form
// works on the exactly widened argument and rounds the double result once. 0 on failure.
double DEBYEN(int n, double x);
float DEBYEN(int n, float x);
// D_1 .. D_4 for x >= 0 (Chebyshev expansion up to 4, exponential sums above); 0 and the
// routine's message for x < 0 (the error state is not cleared first).
double DEBYE1(double x);
double DEBYE2(double x);
double DEBYE3(double x);
double DEBYE4(double x);
// The twelve-term Bernoulli series of D_n(x) for |x| <= 2*pi (accurate only for small |x|);
// 0 with a message beyond, or for n <= 0.
double DEBYEN_SERIES(int n, double x);
// c[0]/2 + sum_{i=1..m} c[i] T_i(t); 0 for m < 0. m is clamped to the coefficients given.
double Chebyshev_Series(int m, std::span<const double> c, double t);

// ---------------------------------------------------------------------------------------
// Error function and factorials (pure functions).

float Error_Function(float x);
// n! for 0 <= n <= 12, 0 above, 1 for n <= 0.
int Factorial(int n);
// n! as a product of single (double) reals; 1 for n <= 0, +infinity from 35 (171) on.
float Factorial_sp(int n);
double Factorial_dp(int n);

// ---------------------------------------------------------------------------------------
// Diagonalisation of real symmetric and complex Hermitian matrices, single precision.
// Eigenvalues come back in descending order, eigenvector j in column j, unless No_Sort is
// passed. Every test against zero compares the widened value with Numeric_Tolerance_DP.

struct No_Sort {};

inline constexpr std::string_view DIAGONALIZE_SYMM_DIMENSION_MESSAGE =
    " Diagonalize_SYMM: Error in dimension of input matrix: A(m,m) with m < n ";
inline constexpr std::string_view DIAGONALIZE_HERM_DIMENSION_MESSAGE =
    " Diagonalize_HERM: Error in dimension of input matrix: A(m,m) with m < n ";
inline constexpr std::string_view DIAGONALIZE_SYMM_MEMORY_MESSAGE =
    " Diagonalize_SYMM: not enough memory for the work arrays";
inline constexpr std::string_view DIAGONALIZE_HERM_MEMORY_MESSAGE =
    " Diagonalize_HERM: not enough memory for the work arrays";
inline constexpr std::string_view TQLI1_ITERATIONS_MESSAGE = " Too many iterations in TQLI1";
inline constexpr std::string_view TQLI2_ITERATIONS_MESSAGE = " Too many iterations in TQLI2";

// A with fewer than n rows or columns: the dimension message, values all 0. values(1..n)
// receives the eigenvalues (every entry is zeroed first); n is further clamped to the size
// of values and of the eigenvector matrix. A is never written; only its lower triangle and
// diagonal are read (for a Hermitian A, also the imaginary parts of the upper triangle).
void Diagonalize_SYMM(MatrixRef<const float> A, int n, std::span<float> values);
void Diagonalize_SYMM(MatrixRef<const float> A, int n, std::span<float> values, No_Sort);
void Diagonalize_SYMM(MatrixRef<const float> A, int n, std::span<float> values, MatrixRef<float> vectors);
void Diagonalize_SYMM(MatrixRef<const float> A, int n, std::span<float> values, MatrixRef<float> vectors, No_Sort);
// The Hermitian problem is solved as the real symmetric one of order 2n, in which every
// eigenvalue appears twice. Eigenvector j is taken from the columns of the 2n-order problem
// in their order (sorted, or as the QL iteration leaves them with No_Sort), skipping a
// column that adds no new complex direction, so that a repeated eigenvalue still gets
// independent orthonormal vectors and each eigenvalue of A appears once.
void Diagonalize_HERM(MatrixRef<const std::complex<float>> A, int n, std::span<float> values);
void Diagonalize_HERM(MatrixRef<const std::complex<float>> A, int n, std::span<float> values, No_Sort);
void Diagonalize_HERM(MatrixRef<const std::complex<float>> A, int n, std::span<float> values,
                      MatrixRef<std::complex<float>> vectors);
void Diagonalize_HERM(MatrixRef<const std::complex<float>> A, int n, std::span<float> values,
                      MatrixRef<std::complex<float>> vectors, No_Sort);

// Householder reduction of the symmetric W (lower triangle read) of order N to the
// tridiagonal (d, e): d(1..N) the diagonal, e(i) coupling rows i-1 and i, e(1) = 0. The
// second form also replaces W with the orthogonal matrix of the reduction. N is clamped to
// W and the spans.
void Householder_Tridiag1(MatrixRef<float> W, int N, std::span<float> d, std::span<float> e);
void Householder_Tridiag2(MatrixRef<float> W, int N, std::span<float> d, std::span<float> e);
// QL iteration with implicit shifts on (d, e) as the reduction leaves them: d becomes the
// eigenvalues in no particular order; the second form rotates the columns of Z with it.
// Clears the error state; more than the sweep limit for one eigenvalue sets the message
// and goes on with the next.
void TQLI1(std::span<float> d, std::span<float> e, int N);
void TQLI2(std::span<float> d, std::span<float> e, int N, MatrixRef<float> Z);

namespace detail {
// Sweeps allowed for one eigenvalue in the QL iteration (200); tests lower it.
inline int tqli_sweep_limit = 200;
}  // namespace detail

// ---------------------------------------------------------------------------------------
// Array utilities.

// d(1..n) into descending order by selection (equal values trade places); with mode 1 the
// columns 1..n of v (rows 1..n) move with them. n is clamped to d, and with mode 1 to v.
void Order_Eigenvalues(std::span<float> d, MatrixRef<float> v, int n, int mode);
// d1y(i) = slope at x(i) of the cubic spline (x, y, d2y), as the difference of the spline
// half a step either side; 0 for a single knot.
void Spline_Slopes(std::span<const float> x, std::span<const float> y, int n, std::span<const float> d2y,
                   std::span<float> d1y);
// q(1..n) = p(1..n) ordered by ascending keys(p(i)), equal keys in p order. A position
// outside 1..size of keys is never read and sorts after all valid ones, in p order. A key
// range too wide for a counter table is sorted by comparison instead, with the same result.
void Counting_Sort(std::span<const int> keys, int n, std::span<const int> p, std::span<int> q);

}  // namespace Numeric_Tools
