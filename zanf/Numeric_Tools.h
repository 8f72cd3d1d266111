// Numeric ground of the library: degree trigonometry and Bessel functions, the shared
// comparison tolerances and yes/no tests, vector, array and lattice helpers, the index sort
// and swaps, matrix trace, cubic splines and smoothing, integer divisors, median and
// polynomial fit, integer echelon and diagonal forms.
//
// How arrays are passed:
//   - A vector is a std::span (a std::vector, a std::array, a C array or {pointer, count}
//     all convert). Element k of the 1-based numbering used throughout (k = 1..n) is
//     span[k - 1]. An index that a routine returns (SORT's permutation, First_Max_Location,
//     Bisect_Locate) is 1-based too: the value p means span[p - 1].
//   - A matrix is a MatrixRef: a (row, column) view of row-major storage with 1-based
//     accessors, made from a C array T[R][C] (MATH_MODULE::Mat3::m as well), a
//     std::array<std::array<T, C>, R>, a Matrix<T>, or {pointer, rows, columns}.
//   - Routines with a count n use the first n elements; n is clamped to the lengths of the
//     spans passed, so no routine reads or writes past an array it was given.
//
// Module state (single-threaded program): the two comparison tolerances and the error state
// below. Nothing here throws; SORT and the spline routines report through Numeric_Error.
//
// Numeric ground: trigonometry, tolerances, sort, splines, LU.
#pragma once

#include <array>
#include <bit>
#include <cmath>
#include <complex>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Numeric_Tools {

// ---------------------------------------------------------------------------------------
// Matrices passed by reference.

template <class T>
class Matrix;

// A (row, column) view of rows*cols contiguous elements stored row by row. M(i, j) is row i,
// column j, both counted from 1; the accessor does not check its indices. MatrixRef<const T>
// reads, MatrixRef<T> reads and writes.
template <class T>
class MatrixRef {
    template <class U>
    static constexpr bool fits = std::is_same_v<std::remove_const_t<U>, std::remove_const_t<T>> &&
                                 (std::is_const_v<T> || !std::is_const_v<U>);

public:
    using value_type = std::remove_const_t<T>;

    constexpr MatrixRef() = default;
    constexpr MatrixRef(T* data, int rows, int cols) noexcept
        : p_(data), nr_(rows < 0 ? 0 : rows), nc_(cols < 0 ? 0 : cols) {}
    template <class U, std::size_t R, std::size_t C>
        requires fits<U>
    constexpr MatrixRef(U (&a)[R][C]) noexcept : p_(&a[0][0]), nr_(int(R)), nc_(int(C)) {}
    template <class U, std::size_t R, std::size_t C>
        requires fits<U>
    constexpr MatrixRef(std::array<std::array<U, C>, R>& a) noexcept
        : p_(R * C ? a[0].data() : nullptr), nr_(int(R)), nc_(int(C)) {}
    template <class U, std::size_t R, std::size_t C>
        requires(std::is_const_v<T> && std::is_same_v<U, value_type>)
    constexpr MatrixRef(const std::array<std::array<U, C>, R>& a) noexcept
        : p_(R * C ? a[0].data() : nullptr), nr_(int(R)), nc_(int(C)) {}
    template <class U>
        requires(fits<U> && !std::is_same_v<U, T>)
    constexpr MatrixRef(MatrixRef<U> o) noexcept : p_(o.data()), nr_(o.rows()), nc_(o.cols()) {}
    template <class U>
        requires fits<U>
    MatrixRef(Matrix<U>& m) noexcept : MatrixRef(m.data(), m.rows(), m.cols()) {}
    template <class U>
        requires(std::is_const_v<T> && std::is_same_v<U, value_type>)
    MatrixRef(const Matrix<U>& m) noexcept : MatrixRef(m.data(), m.rows(), m.cols()) {}

    constexpr int rows() const noexcept { return nr_; }
    constexpr int cols() const noexcept { return nc_; }
    constexpr T* data() const noexcept { return p_; }
    constexpr T& operator()(int i, int j) const noexcept {
        return p_[static_cast<std::size_t>(i - 1) * static_cast<std::size_t>(nc_) + static_cast<std::size_t>(j - 1)];
    }

private:
    T* p_ = nullptr;
    int nr_ = 0;
    int nc_ = 0;
};

// A matrix owned by the caller, zero-filled, with the same 1-based (row, column) accessor.
template <class T>
class Matrix {
public:
    Matrix() = default;
    Matrix(int rows, int cols)
        : nr_(rows < 0 ? 0 : rows), nc_(cols < 0 ? 0 : cols),
          v_(static_cast<std::size_t>(nr_) * static_cast<std::size_t>(nc_), T{}) {}
    int rows() const noexcept { return nr_; }
    int cols() const noexcept { return nc_; }
    T* data() noexcept { return v_.data(); }
    const T* data() const noexcept { return v_.data(); }
    T& operator()(int i, int j) noexcept { return v_[index(i, j)]; }
    const T& operator()(int i, int j) const noexcept { return v_[index(i, j)]; }
    bool operator==(const Matrix&) const = default;

private:
    std::size_t index(int i, int j) const noexcept {
        return static_cast<std::size_t>(i - 1) * static_cast<std::size_t>(nc_) + static_cast<std::size_t>(j - 1);
    }
    int nr_ = 0;
    int nc_ = 0;
    std::vector<T> v_;
};

// ---------------------------------------------------------------------------------------
// Module state.

// 1e-5 as the single-precision value 9.99999975e-6.
inline constexpr float Default_Numeric_Tolerance = 0x1.4f8b58p-17f;
static_assert(std::bit_cast<std::uint32_t>(Default_Numeric_Tolerance) == 0x3727C5ACu);

// Tolerance of the comparisons of single-precision data.
inline float Numeric_Tolerance = Default_Numeric_Tolerance;
// Tolerance of the double-precision integrality tests and the diagonalisation routines.
inline double Numeric_Tolerance_DP = 1e-12;
// Error state of the module: the flag, and a 150-character blank-padded message that means
// something only while the flag is set.
inline constexpr std::size_t Numeric_Error_Message_Length = 150;
inline bool Numeric_Error = false;
inline std::string Numeric_Error_Message = std::string(Numeric_Error_Message_Length, ' ');

// Text of the index sort's stack overflow (leading blank).
inline constexpr std::string_view NSTACK_TOO_SMALL_MESSAGE = " NSTACK too small in SORT";
// Text of the index sort without room for its work array (leading blank).
inline constexpr std::string_view SORT_NO_ROOM_MESSAGE = " No memory for the work array of SORT";

// ---------------------------------------------------------------------------------------
// Degree trigonometry and Bessel functions (pure functions).

// Degrees per radian and radians per degree (180/pi and pi/180 rounded to double).
inline constexpr double DEGREES_PER_RADIAN = 57.29577951308232;
inline constexpr double RADIANS_PER_DEGREE = 0.017453292519943295;

// Inverse functions in degrees. The single variants evaluate the single-precision inverse
// function, widen it, multiply by DEGREES_PER_RADIAN and round to single. An argument of
// magnitude above 1 gives the limit angle (0 or 180 for Arc_Cos_Deg, 90 or -90 for
// Arc_Sin_Deg); a NaN gives NaN.
float Arc_Cos_Deg(float x);
double Arc_Cos_Deg(double x);
float Arc_Sin_Deg(float x);
double Arc_Sin_Deg(double x);
float Arc_Tan_Deg(float x);
double Arc_Tan_Deg(double x);
// atan2(y, x) in degrees, in (-180, 180].
float Arc_Tan2_Deg(float y, float x);
double Arc_Tan2_Deg(double y, double x);
// Direct functions of an angle in degrees. The single variants widen the angle, take the
// double cosine (sine, tangent) of angle * RADIANS_PER_DEGREE and round it to single, so
// Cos_Deg(90) is about 6.1232340e-17, not 0.
float Cos_Deg(float a);
double Cos_Deg(double a);
float Sin_Deg(float a);
double Sin_Deg(double a);
float Tan_Deg(float a);
double Tan_Deg(double a);

// Bessel functions of the first kind, single precision.
float Bessel_J0(float x);
float Bessel_J1(float x);
// Jn(x) for any integer order; a negative order gives J-n = (-1)^n Jn.
float Bessel_Jn(int n, float x);

// ---------------------------------------------------------------------------------------
// Tolerances, error state and yes/no tests. "Within a bound" means "not greater than it",
// so a NaN difference never fails a test.

float Get_Tolerance();
void Set_Tolerance(float value);
// Back to the start value 1e-5 (Numeric_Tolerance_DP is not touched).
void Reset_Tolerance();
double Get_Tolerance_DP();
void Set_Tolerance_DP(double value);
// Numeric_Error = false, Numeric_Error_Message = 150 blanks.
void Clear_Numeric_Error();

// |x| within the tolerance; for a complex x its modulus (formed in double, rounded to single).
bool Is_Negligible(float x);
bool Is_Negligible(std::complex<float> x);

// Every component 0 (integer), within 1e-5 (single) or 1e-8 (double): fixed bounds, not the
// tolerance. An empty vector is null.
bool Is_Null_Vector(std::span<const int> v);
bool Is_Null_Vector(std::span<const float> v);
bool Is_Null_Vector(std::span<const double> v);

// Every off-diagonal element 0, within 1e-5 or within 1e-8 (fixed bounds); any shape.
bool Is_Diagonal_Matrix(MatrixRef<const int> a);
bool Is_Diagonal_Matrix(MatrixRef<const float> a);
bool Is_Diagonal_Matrix(MatrixRef<const double> a);

// Component by component equal (integer) or within the tolerance (single). The n variants
// compare the first n (true when n <= 0); the whole-array variants need equal sizes.
bool Vectors_Equal(std::span<const int> a, std::span<const int> b, int n);
bool Vectors_Equal(std::span<const float> a, std::span<const float> b, int n);
bool Vectors_Equal(std::span<const int> a, std::span<const int> b);
bool Vectors_Equal(std::span<const float> a, std::span<const float> b);

// The n variants compare the leading n x n blocks (true when n <= 0). The whole-array variants
// compare over the shape of a; a b smaller than a in either dimension gives false.
bool Matrices_Equal(MatrixRef<const int> a, MatrixRef<const int> b, int n);
bool Matrices_Equal(MatrixRef<const float> a, MatrixRef<const float> b, int n);
bool Matrices_Equal(MatrixRef<const int> a, MatrixRef<const int> b);
bool Matrices_Equal(MatrixRef<const float> a, MatrixRef<const float> b);

// limits(1, i) <= v(i) <= limits(2, i) for i = 1..n, exactly; limits has 2 rows and n columns.
// Only a value below or above a bound fails (so a NaN does not).
bool Within_Limits(int n, MatrixRef<const int> limits, std::span<const int> v);
bool Within_Limits(int n, MatrixRef<const double> limits, std::span<const double> v);
bool Within_Limits(int n, MatrixRef<const float> limits, std::span<const float> v);

// |r - x| within the tolerance (single) or Numeric_Tolerance_DP (double), r the nearest 32-bit
// integer of x (halves away from zero) as a single real; r is -2147483648 outside that range.
// So the double test fails for an integral x above 2^24 that a float cannot hold.
bool Is_Integral_Value(float x);
bool Is_Integral_Value(double x);
bool Is_Integral_Vector(std::span<const float> v);
bool Is_Integral_Vector(std::span<const double> v);
bool Is_Integral_Matrix(MatrixRef<const float> a);
bool Is_Integral_Matrix(MatrixRef<const double> a);

// a = c * b component by component within the tolerance over the first n components, c taken
// from the first significant components, which must stand at the same index. When neither
// vector has a significant component the result is true; when only one has, false.
bool Vectors_Colinear(std::span<const int> a, std::span<const int> b, int n);
bool Vectors_Colinear(std::span<const float> a, std::span<const float> b, int n);
bool Vectors_Colinear(std::span<const std::complex<float>> a, std::span<const std::complex<float>> b, int n);

// ---------------------------------------------------------------------------------------
// Vector, array and lattice operations.

// Smallest positive normal single (the metric routines' failure value).
inline constexpr float TINY = 0x1.0p-126f;
static_assert(std::bit_cast<std::uint32_t>(TINY) == 0x00800000u);

// Euclidean norm of x(1..n) with three-range scaling (no overflow or underflow); 0 for n <= 0.
float Scaled_Euclidean_Norm(int n, std::span<const float> x);

// 1-based index of the first largest (smallest) element; 1 for an empty array or when no
// element beats the start value (NaNs never do).
int First_Max_Location(std::span<const int> a);
int First_Max_Location(std::span<const float> a);
int First_Max_Location(std::span<const double> a);
int First_Min_Location(std::span<const int> a);
int First_Min_Location(std::span<const float> a);
int First_Min_Location(std::span<const double> a);

// Index j of an ascending table with x(j) < v <= x(j+1); 1 when v <= x(1), n when v >= x(n).
// An empty table gives 0 (there is no entry to point at); a NaN v gives 1.
int Bisect_Locate(std::span<const int> x, int n, int v);
int Bisect_Locate(std::span<const float> x, int n, float v);
int Bisect_Locate(std::span<const int> x, int v);
int Bisect_Locate(std::span<const float> x, float v);

// n x n matrix holding a(i, j) for i >= j (lower) or i <= j (upper) within the common part of a
// and n x n, 0 elsewhere; empty for n <= 0.
Matrix<int> Lower_Triangular(MatrixRef<const int> a, int n);
Matrix<float> Lower_Triangular(MatrixRef<const float> a, int n);
Matrix<int> Upper_Triangular(MatrixRef<const int> a, int n);
Matrix<float> Upper_Triangular(MatrixRef<const float> a, int n);

// One fractional coordinate brought into the cell: t - trunc(t) with t = v + 10 (single) for
// v >= -10, so such components land in [0, 1) (a tiny component such as 1e-8 becomes 0);
// below -10, v - floor(v), which lands in [0, 1) too.
float Reduce_Into_Cell(float v);
// Each component reduced.
std::vector<float> Reduce_Into_Cell(std::span<const float> v);
template <std::size_t N>
std::array<float, N> Reduce_Into_Cell(const std::array<float, N>& v) {
    std::array<float, N> r;
    for (std::size_t i = 0; i < N; ++i) r[i] = Reduce_Into_Cell(v[i]);
    return r;
}

// One component of a symmetry translation (an operator's translation part, a centring
// vector, a sum or an image of them) brought into [0, 1). In the tabulated settings these are
// multiples of 1/24, but a sum of single-precision fractions misses them by a few units of
// the last place, and the single-precision shift by 10 of Reduce_Into_Cell by four bits more
// (1/3 came back as 0.333333015): equivalent operators then placed one atom at positions
// 1e-6 apart, and a translation next to 1 lay a whole cell from its equal next to 0. So the
// fractional part v - floor(v) is taken in double precision, and a result within
// Translation_Snap of a multiple of 1/24 becomes that multiple (one that close to 1 becomes
// 0); any other value is kept as it is. The float forms round the double result once; a NaN
// stays a NaN. Atom positions are reduced by Reduce_Into_Cell, which snaps nothing.
inline constexpr double Translation_Snap = 1e-5;
inline double Reduce_Translation(double v) {
    const double r = v - std::floor(v);
    const double k = std::round(r * 24.0);
    if (std::fabs(r - k / 24.0) <= Translation_Snap) return k >= 24.0 ? 0.0 : k / 24.0;
    return r;
}
inline float Reduce_Translation(float v) { return static_cast<float>(Reduce_Translation(static_cast<double>(v))); }
template <std::size_t N>
std::array<float, N> Reduce_Translation(const std::array<float, N>& v) {
    std::array<float, N> r;
    for (std::size_t i = 0; i < N; ++i) r[i] = Reduce_Translation(v[i]);
    return r;
}

// a and b are the same translation modulo the lattice: every component of a - b (taken in
// double precision) within Translation_Snap of a whole number, so 0.999998 equals 0. Sizes
// that differ give false. The module tolerance does not change the bound.
bool Equal_Modulo_Lattice(std::span<const float> a, std::span<const float> b);

// sqrt(v' G v) and u' G v in single precision; G must hold size(v)^2 elements (it is read as
// the size(v) x size(v) matrix of its storage), else TINY; size(u) != size(v) gives TINY too.
float Metric_Norm(std::span<const int> v, MatrixRef<const float> G);
float Metric_Norm(std::span<const float> v, MatrixRef<const float> G);
float Metric_Scalar_Product(std::span<const int> u, std::span<const int> v, MatrixRef<const float> G);
float Metric_Scalar_Product(std::span<const float> u, std::span<const float> v, MatrixRef<const float> G);

// Angle of the point (x, y) in radians, in (-pi, pi]; 0 when both |x| and |y| are below 1e-5.
// The four-argument form returns degrees: the presence of its last argument is the flag, its
// value is not read.
void Polar_Angle(float y, float x, float& angle);
void Polar_Angle(float y, float x, float& angle, std::string_view degrees);
void Polar_Angle(double y, double x, double& angle);
void Polar_Angle(double y, double x, double& angle, std::string_view degrees);

// ---------------------------------------------------------------------------------------
// Index sort and swaps.

// order(1..n) becomes the permutation with keys(order(1)) <= ... <= keys(order(n)); the keys
// are never moved, order beyond n is untouched, n < 1 writes nothing. Equal keys come out in
// the order this quicksort leaves them (eight equal keys: 6, 4, 7, 1, 5, 2, 3, 8); the
// algorithm is fixed, because that order shows in the program's listings. NaN keys are put
// last, in their index order. Clears the error state first; when the stack of pending ranges
// overflows (it cannot below about 268 million keys) it sets Numeric_Error with
// NSTACK_TOO_SMALL_MESSAGE and returns with order holding an unfinished permutation; without
// memory for its work array (the keys and indices side by side, which a long list's sort
// reads far faster than scattered keys) it sets Numeric_Error with SORT_NO_ROOM_MESSAGE and
// leaves order(1..n) = 1..n.
void SORT(std::span<const float> keys, int n, std::span<int> order);
void SORT(std::span<const int> keys, int n, std::span<int> order);
// SORT that also puts the keys themselves in their new order (keys(p) becomes the key of
// order(p), bit for bit), in the pass that writes order, and returns true; where a key is NaN
// or the sort stops on its stack, the keys stay as they were and it returns false (order as
// SORT leaves it either way).
bool sort_keys_along(std::span<float> keys, int n, std::span<int> order);
// SORT's order in its last m places only: order(n - m + 1..n) as SORT leaves it (equal keys
// and NaN keys included), the places before them a permutation of the rest in no particular
// order. The ranges of the quicksort that lie wholly before those places are left unsorted,
// so a few largest of many keys cost about two passes. m >= n is SORT itself.
void sort_tail(std::span<const float> keys, int n, std::span<int> order, int m);

// In-place ascending sort of texts of one length, by unsigned character code; a shorter text
// compares as if padded with blanks, so a blank sorts before every printable character.
void Sort_Text_Array(std::span<std::string> texts);

// Exact exchange of two values, vectors or matrices. The array forms need equal shapes and do
// nothing otherwise. The masked forms exchange only where the mask is true.
void Swap_Values(int& a, int& b);
void Swap_Values(float& a, float& b);
void Swap_Values(double& a, double& b);
void Swap_Values(std::complex<float>& a, std::complex<float>& b);
void Swap_Values(std::span<int> a, std::span<int> b);
void Swap_Values(std::span<float> a, std::span<float> b);
void Swap_Values(std::span<double> a, std::span<double> b);
void Swap_Values(std::span<std::complex<float>> a, std::span<std::complex<float>> b);
void Swap_Values(MatrixRef<int> a, MatrixRef<int> b);
void Swap_Values(MatrixRef<float> a, MatrixRef<float> b);
void Swap_Values(MatrixRef<double> a, MatrixRef<double> b);
void Swap_Values(MatrixRef<std::complex<float>> a, MatrixRef<std::complex<float>> b);
void Swap_Values(int& a, int& b, bool mask);
void Swap_Values(float& a, float& b, bool mask);
void Swap_Values(std::span<int> a, std::span<int> b, std::span<const bool> mask);
void Swap_Values(std::span<float> a, std::span<float> b, std::span<const bool> mask);
void Swap_Values(MatrixRef<int> a, MatrixRef<int> b, MatrixRef<const bool> mask);
void Swap_Values(MatrixRef<float> a, MatrixRef<float> b, MatrixRef<const bool> mask);

// ---------------------------------------------------------------------------------------
// Matrix trace: a(1,1) + ... + a(m,m), m = min(rows, columns), summed in that order.

float Matrix_Trace(MatrixRef<const float> a);
int Matrix_Trace(MatrixRef<const int> a);
std::complex<float> Matrix_Trace(MatrixRef<const std::complex<float>> a);

// ---------------------------------------------------------------------------------------
// Cubic splines and smoothing, single precision. The spline routines need n >= 2 points with
// strictly ascending abscissae. On other input they compute no spline: they set
// Numeric_Error with a message, fill y2(1..n) with zeros and return false (they do not clear
// the error state when they succeed).

inline constexpr std::string_view SPLINE_TOO_FEW_POINTS_MESSAGE = " Spline: fewer than two points";
inline constexpr std::string_view SPLINE_NOT_ASCENDING_MESSAGE = " Spline: abscissae not strictly ascending";

// Second derivatives of the spline through (x(i), y(i)), i = 1..n, with end slopes yp1 and ypn;
// a slope above 1.0e30 makes that end natural (second derivative 0).
bool Spline_Second_Derivs(std::span<const float> x, std::span<const float> y, int n, float yp1, float ypn,
                          std::span<float> y2);
// The same with each end slope equal to the slope of the end interval.
bool Spline_Second_Derivatives(std::span<const float> x, std::span<const float> y, int n, std::span<float> y2);
// Value y of the spline at x (extrapolating the end cubics outside the table). A bracketing
// interval of length 0 (repeated abscissae at an end) gives ya at its first point, and fewer
// than two points give ya(1) (0 for none); both also set Numeric_Error.
void Spline_Interpolate(std::span<const float> xa, std::span<const float> ya, std::span<const float> y2a, int n,
                        float x, float& y);
// Value at x of the spline's cubic on the interval from point lo to point lo + 1 (0-based),
// of length h = xa[lo + 1] - xa[lo] (not 0): the evaluation of Spline_Interpolate once the
// interval is known, for callers that walk a rising grid interval by interval.
inline float Spline_Interval_Value(const float* xa, const float* ya, const float* y2a, std::size_t lo, float h,
                                   float x) {
    const std::size_t hi = lo + 1;
    const float a = (xa[hi] - x) / h;
    const float b = (x - xa[lo]) / h;
    return (a * ya[lo] + b * ya[hi]) + (h * h * ((a * a * a - a) * y2a[lo] + (b * b * b - b) * y2a[hi])) / 6.0f;
}

// passes passes of the weighted mean of neighbours 1, 2, 3 away (weights 10, 5, 1), in place.
// Nothing happens for passes <= 0; fewer than 6 values are left as they are.
void Smooth_Array(std::span<float> y, int n, int passes);
// The same into ys, y untouched: every pass starts again from y, so ys holds the one-pass
// result whatever passes >= 1 is; with fewer than 6 values ys receives a copy of y.
void Smooth_Array(std::span<const float> y, int n, int passes, std::span<float> ys);

// ---------------------------------------------------------------------------------------
// Integer divisors and co-primality.

namespace detail {
constexpr std::array<int, 1000> first_primes() {
    std::array<int, 1000> p{};
    int count = 0;
    for (int c = 2; count < 1000; ++c) {
        bool prime = true;
        for (int k = 0; k < count && p[k] * p[k] <= c; ++k) {
            if (c % p[k] == 0) {
                prime = false;
                break;
            }
        }
        if (prime) p[count++] = c;
    }
    return p;
}
}  // namespace detail

// The first thousand primes: Prime_Table[k - 1] is prime number k (2, 3, 5, ..., 7919).
inline constexpr std::array<int, 1000> Prime_Table = detail::first_primes();

// True when the components have no common prime factor (false for an empty or all-zero
// vector). With a limit, only primes up to the first prime >= limit count.
bool Components_Coprime(std::span<const int> v);
bool Components_Coprime(std::span<const int> v, int limit);
// w = v divided by the greatest common divisor of its components (signs kept), factor that
// divisor; w = v and factor 1 when every component is -1, 0 or 1. w should have v's size
// (only the common length is written).
void Reduce_To_Coprime(std::span<const int> v, std::span<int> w);
void Reduce_To_Coprime(std::span<const int> v, std::span<int> w, int& factor);
// gcd and lcm of any two integers (gcd(a, 0) = |a|, an lcm with 0 is 0), never negative.
// A result that does not fit in 32 bits (gcd 2^31, a too large lcm) is returned as 0.
int Greatest_Common_Divisor(int a, int b);
int Least_Common_Multiple(int a, int b);

// ---------------------------------------------------------------------------------------
// Median and least-squares polynomial fit, single precision.

// Median of x(1..n) by selection; x(1..n) is reordered for n >= 3. 0 for n < 1.
void Select_Median(std::span<float> x, int n, float& median);
// Coefficients c(0..n) (vector index 0 = c(0)) of the degree-n least-squares polynomial
// through the m points (x(i), y(i)). Too few points (m < n) or a singular normal system
// (for example m = n, or all x equal) give zeros; n < 0 gives an empty vector.
std::vector<float> Polynomial_Fit(std::span<const float> x, std::span<const float> y, int m, int n);

// ---------------------------------------------------------------------------------------
// Integer echelon and diagonal forms (unimodular row and column operations, 32-bit integers
// with two's-complement wrap-around on overflow).

// A (m x n) becomes its row-echelon form with positive pivots; every row operation is applied
// to U (m x m) too. Nothing happens when U is not m x m.
void Integer_Row_Echelon(MatrixRef<int> A, MatrixRef<int> U);
// D = P * A * Q diagonal, P (m x m) and Q (n x n) unimodular; D must have A's shape. Nothing
// is written when a shape does not fit.
void Integer_Diagonal_Form(MatrixRef<const int> A, MatrixRef<int> D, MatrixRef<int> P, MatrixRef<int> Q);

// ---------------------------------------------------------------------------------------
namespace detail {
// The index sort with a pending-range stack of nstack entries (SORT uses 50); lets the
// overflow path be exercised without hundreds of millions of keys.
void sort_with_stack(std::span<const float> keys, int n, std::span<int> order, int nstack);
}  // namespace detail

}  // namespace Numeric_Tools
