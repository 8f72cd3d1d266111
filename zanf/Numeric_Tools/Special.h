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

namespace detail {
// Tables and cut points of DEBYE1 to DEBYE4 (here so that a test can check them).
// Chebyshev coefficients of D_k(x) + k x / (2(k + 1)) on 0 <= x <= 4 in t = x^2/8 - 1,
// the first counted half (computed at 40 digits by Chebyshev projection and rounded).
inline constexpr double DEBYE_CHEBYSHEV[4][19] = {
    {2.400659719038141, 0.19372130421893602, -0.006232912455489577, 0.000351117477020648, -2.28222466701231e-05, 1.5805467875029963e-06, -1.1353781970719224e-07, 8.358336118751714e-09, -6.264424787172689e-10, 4.760334889740644e-11, -3.657415400153272e-12, 2.8354309993196116e-13, -2.214729084409069e-14, 1.7409194288323466e-15, -1.3759428516158635e-16, 1.0926257706369749e-17, -8.71237021899331e-19, 6.972436579498933e-20, -5.5981010757326e-21},
    {2.594381023257077, 0.286335720453072, -0.010206265615804672, 0.0006049109775346843, -4.052576589502104e-05, 2.8633826328810685e-06, -2.0863943030651363e-07, 1.552378758264474e-08, -1.173128008663037e-09, 8.973585887870868e-11, -6.931761371030746e-12, 5.398056776690675e-13, -4.2324047546162704e-14, 3.337777726554717e-15, -2.645468686658089e-16, 2.105930241327517e-17, -1.6828798262546502e-18, 1.3493996218036117e-19, -1.0852944357206793e-20},
    {2.707737068327441, 0.34006813521109175, -0.012945150184440868, 0.0007963755380173816, -5.463600095908238e-05, 3.9243019598804855e-06, -2.894032823538641e-07, 2.173176139625274e-08, -1.6542099949805068e-09, 1.2727961892110922e-10, -9.879634588227252e-12, 7.725074008044319e-13, -6.077972347846355e-14, 4.807594685832179e-15, -3.8203637007206447e-16, 3.048181791222799e-17, -2.440795429233617e-18, 1.9606732480150869e-19, -1.5794946125268603e-20},
    {2.7818694150205237, 0.37497678352689284, -0.014940907399031584, 0.0009456798114370427, -6.613291613893255e-05, 4.815632982144489e-06, -3.5880839587593384e-07, 2.716011874160336e-08, -2.0807099122328195e-09, 1.6093838692183835e-10, -1.2547097905575208e-11, 9.84726473067494e-13, -7.772369318353804e-14, 6.1648303460559475e-15, -4.910747860515136e-16, 3.92654603401273e-17, -3.1501102389284446e-18, 2.534765998550302e-19, -2.0451054181100117e-20},
};

inline constexpr double DEBYE_COEFFICIENT_CUTOFF = 2.220446049250313e-18;  // eps / 100
inline constexpr double DEBYE_SMALL_LIMIT = 4.2146848510894035e-08;        // sqrt(8 eps)
inline constexpr double DEBYE_EXPANSION_LIMIT = 4.0;
inline constexpr double DEBYE_ONE_TERM_LIMIT = 35.35050620855721;          // -ln(2 eps)
inline constexpr double DEBYE_UNDERFLOW_LIMIT = 708.3964185322641;         // -ln(XMIN)
inline constexpr double DEBYE_TWO_PI = 6.283185307179586;
// Above these orders 2, 3 and 4 give 0: beyond them the leading term falls below XMIN.
inline constexpr double DEBYE2_LIMIT = 1.4700100144297856e154;
inline constexpr double DEBYE3_LIMIT = 9.566689641864409e102;
inline constexpr double DEBYE4_LIMIT = 2.586240004747969e77;
}  // namespace detail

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
// passed. Every test against zero compares the widened value with Numeric_Tolerance_DP, an
// absolute bound: a matrix whose elements are all near 1e-13 counts as converged at once.
// The shifts square single-precision values, so elements above about 1e19 overflow.
// Scratch: n^2 + n floats (symmetric); 4n^2 + 4n floats and, for the eigenvectors (which the
// Hermitian driver also forms for itself when No_Sort is passed without them), n^2 complex.
// When it cannot be had the driver sets its "not enough memory" message, zeroes the values
// and leaves the eigenvectors as they were.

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
