/*
 * Factorises matrices in place into LU form with scaled partial pivoting, and derives determinants
 * and inverses from the factors. The public overloads mostly just pick a precision and the
 * optional outputs, while the templates in the unnamed namespace do the work. Determinants and
 * inverses first copy their input into a work matrix, factorise the copy, and then read its
 * diagonal or substitute through it. Failure is reported through the singular flag or a zero
 * determinant, and a failed work allocation is caught here and reported the same way.
 */
#include "zanf/Numeric_Tools/LU.h"

#include <cmath>
#include <limits>
#include <new>
#include <vector>

namespace Numeric_Tools {
namespace {

template <class T>
constexpr T tiny() {
    if constexpr (std::is_same_v<T, float>)
        return LU_Tiny_Single;
    else
        return LU_Tiny_Double;
}

// Turns a 1-based row number into a 0-based index. T cannot be deduced from the argument, so
// callers spell out at<T>; i must be at least 1, since 0 would wrap to a huge index.
template <class T>
std::size_t at(int i) {
    return static_cast<std::size_t>(i - 1);
}

// The factorisation itself; r, when not empty, has room for n entries. s is the row-scale
// scratch of n entries, taken by the caller so that a failed allocation stays outside.
template <class T>
void factorize(MatrixRef<T> a, T& d, bool& singular, std::span<int> r, std::vector<T>& s) {
    const int n = a.rows();
    const T tau = tiny<T>();
    d = T(1);
    singular = false;
    // Filled with "no exchange" before any test, so that the early returns below still leave a
    // valid record.
    if (!r.empty())
        for (int i = 1; i <= n; ++i) r[at<T>(i)] = i;
    if (a.cols() < n) {
        singular = true;
        return;
    }
    s.assign(static_cast<std::size_t>(n), T(0));
    for (int i = 1; i <= n; ++i) {
        T big = T(0);
        for (int k = 1; k <= n; ++k) {
            const T t = std::fabs(a(i, k));
            if (t > big) big = t;
        }
        s[at<T>(i)] = big;
    }
    // All rows are tested before the first write to a, which is what keeps a refused matrix
    // unchanged.
    for (int i = 1; i <= n; ++i) {
        if (s[at<T>(i)] <= tau) {
            singular = true;
            return;
        }
    }
    // From here s holds reciprocals: a row whose largest magnitude is 4 gets the factor 0.25.
    for (T& v : s) v = T(1) / v;

    for (int j = 1; j <= n; ++j) {
        int p = j;
        T best = -std::numeric_limits<T>::infinity();
        for (int i = j; i <= n; ++i) {
            // Candidates are weighed relative to their own row. For rows (2, 100) and (1, 1) the
            // scaled values are 0.02 and 1, so the second row becomes the pivot although its
            // element is smaller.
            const T c = s[at<T>(i)] * std::fabs(a(i, j));
            if (c > best) {
                best = c;
                p = i;
            }
        }
        if (p != j) {
            // The whole row moves, including the multipliers already stored left of column j, so
            // that both factors describe the same row order.
            for (int k = 1; k <= n; ++k) {
                const T t = a(p, k);
                a(p, k) = a(j, k);
                a(j, k) = t;
            }
            d = -d;
            // Row j is finished after this step and its scale is not read again, so a one-way copy
            // is enough.
            s[at<T>(p)] = s[at<T>(j)];
        }
        if (!r.empty()) r[at<T>(j)] = p;
        if (std::fabs(a(j, j)) <= tau) {
            a(j, j) = tau;
            singular = true;
        }
        // The multipliers must all be in place before the trailing block is updated with them.
        for (int i = j + 1; i <= n; ++i) a(i, j) = a(i, j) / a(j, j);
        for (int i = j + 1; i <= n; ++i)
            for (int k = j + 1; k <= n; ++k) a(i, k) = a(i, k) - a(i, j) * a(j, k);
    }
}

template <class T>
void factorize_public(MatrixRef<T> a, T& d, bool& singular, std::span<int> r) {
    if (r.size() < static_cast<std::size_t>(a.rows())) r = {};
    try {
        std::vector<T> s;
        // Reserving here takes the memory before a is touched; the assign in factorize then fits
        // the capacity and does not allocate.
        s.reserve(static_cast<std::size_t>(a.rows()));
        factorize(a, d, singular, r, s);
    } catch (const std::bad_alloc&) {
        // Without its row scales the matrix cannot be factorised: it is left as it is and
        // reported singular, as the row test would.
        d = T(1);
        singular = true;
    }
}

// sign * exp(sum of ln|pivot|) over the factors of w, with the parity d.
template <class T>
void pivot_product(const Matrix<T>& w, int m, T d, T& sign, T& magnitude) {
    // Summing logarithms keeps partial products from overflowing: float pivots 1e30, 1e30, 1e-30,
    // 1e-30 multiply to 1, yet the first two alone exceed the range. Callers come here only with
    // unflagged factors, so no pivot is zero.
    T sum = T(0);
    sign = d;
    for (int i = 1; i <= m; ++i) {
        if (w(i, i) < T(0)) sign = -sign;
        sum += std::log(std::fabs(w(i, i)));
    }
    magnitude = std::exp(sum);
}

// Factorises the filled work matrix w of order m and forms its determinant.
template <class T>
T determinant_of(Matrix<T>& w, int m) {
    std::vector<T> s;
    T d = T(1);
    bool singular = false;
    factorize(MatrixRef<T>(w), d, singular, {}, s);
    // The flagged factors may contain a substituted pivot, so their product is not used.
    if (singular) return T(0);
    T sign, magnitude;
    pivot_product(w, m, d, sign, magnitude);
    return sign * magnitude;
}

template <class T, class A>
int clamp_order(MatrixRef<const A> a, int n) {
    if (n > a.rows()) n = a.rows();
    if (n > a.cols()) n = a.cols();
    return n;
}

template <class T>
void determinant(MatrixRef<const T> a, int n, T& determ) {
    n = clamp_order<T>(a, n);
    if (n <= 0) {
        determ = T(1);
        return;
    }
    try {
        Matrix<T> w(n, n);
        for (int i = 1; i <= n; ++i)
            for (int k = 1; k <= n; ++k) w(i, k) = a(i, k);
        determ = determinant_of(w, n);
    } catch (const std::bad_alloc&) {
        determ = T(0);
    }
}

template <class T>
void invert(MatrixRef<const T> a, MatrixRef<T> b, bool& singular, std::span<int> r_out, T* determ) {
    const int n = a.rows();
    singular = false;
    if (r_out.size() < static_cast<std::size_t>(n)) r_out = {};
    if (a.cols() < n || b.rows() < n || b.cols() < n) {
        singular = true;
        for (int i = 1; i <= n && !r_out.empty(); ++i) r_out[at<T>(i)] = i;
        if (determ) *determ = T(0);
        return;
    }
    // Every allocation happens before b is written. The exchange record r is kept even if the
    // caller did not ask for it, because the substitution needs it.
    std::vector<int> r;
    std::vector<T> s;
    Matrix<T> w;
    try {
        r.resize(static_cast<std::size_t>(n));
        s.reserve(static_cast<std::size_t>(n));
        w = Matrix<T>(n, n);
    } catch (const std::bad_alloc&) {
        singular = true;
        for (int i = 1; i <= n && !r_out.empty(); ++i) r_out[at<T>(i)] = i;
        if (determ) *determ = T(0);
        return;
    }
    // After this copy a is not read again, so writing b cannot disturb the input even if both
    // views share storage.
    for (int i = 1; i <= n; ++i)
        for (int k = 1; k <= n; ++k) w(i, k) = a(i, k);
    T d = T(1);
    factorize(MatrixRef<T>(w), d, singular, std::span<int>(r), s);
    if (!r_out.empty())
        for (int i = 1; i <= n; ++i) r_out[at<T>(i)] = r[at<T>(i)];
    auto copy_work = [&] {
        for (int i = 1; i <= n; ++i)
            for (int k = 1; k <= n; ++k) b(i, k) = w(i, k);
    };
    if (singular) {
        if (determ) *determ = T(0);
        copy_work();
        return;
    }
    T sign, magnitude;
    pivot_product(w, n, d, sign, magnitude);
    if (determ) *determ = sign * magnitude;
    if (magnitude <= static_cast<T>(LU_Determinant_Bound)) {
        singular = true;
        copy_work();
        return;
    }
    for (int i = 1; i <= n; ++i)
        for (int k = 1; k <= n; ++k) b(i, k) = T(0);
    // Solves for one column of the inverse at a time: column j of b starts as the unit vector and
    // is overwritten by the solution.
    for (int j = 1; j <= n; ++j) {
        b(j, j) = T(1);
        // Forward through L, applying the exchanges; the sums start at the first row whose
        // value after its exchange is not zero (the rows above it hold zeros).
        int f = 0;
        for (int i = 1; i <= n; ++i) {
            // The exchanges are replayed in the order they were made, interleaved with the
            // elimination, so b needs no separate permutation pass.
            const int q = r[at<T>(i)];
            T sum = b(q, j);
            b(q, j) = b(i, j);
            if (f != 0) {
                for (int k = f; k <= i - 1; ++k) sum -= w(i, k) * b(k, j);
            } else if (sum != T(0)) {
                f = i;
            }
            b(i, j) = sum;
        }
        // Back through U.
        for (int i = n; i >= 1; --i) {
            T sum = b(i, j);
            for (int k = i + 1; k <= n; ++k) sum -= w(i, k) * b(k, j);
            b(i, j) = sum / w(i, i);
        }
    }
}

}  // namespace

void LU_Factorize(MatrixRef<float> a, float& d, bool& singular) { factorize_public<float>(a, d, singular, {}); }
void LU_Factorize(MatrixRef<float> a, float& d, bool& singular, std::span<int> r) {
    factorize_public<float>(a, d, singular, r);
}
void LU_Factorize(MatrixRef<double> a, double& d, bool& singular) { factorize_public<double>(a, d, singular, {}); }
void LU_Factorize(MatrixRef<double> a, double& d, bool& singular, std::span<int> r) {
    factorize_public<double>(a, d, singular, r);
}

void Determinant_LU(MatrixRef<const float> a, int n, float& determ) { determinant<float>(a, n, determ); }
void Determinant_LU(MatrixRef<const double> a, int n, double& determ) { determinant<double>(a, n, determ); }

void Determinant_LU(MatrixRef<const std::complex<float>> a, int n, float& determ) {
    n = clamp_order<float>(a, n);
    if (n <= 0) {
        determ = 1.0f;
        return;
    }
    try {
        const int m = 2 * n;
        Matrix<float> w(m, m);
        for (int i = 1; i <= n; ++i)
            for (int k = 1; k <= n; ++k) {
                // Each complex element fills four real ones. For n = 1 and z = 3+4i the work
                // matrix is [3, -4; 4, 3], whose determinant is 25 = |z|^2.
                const std::complex<float> z = a(i, k);
                w(i, k) = z.real();
                w(n + i, k) = z.imag();
                w(i, n + k) = -z.imag();
                w(n + i, n + k) = z.real();
            }
        determ = determinant_of(w, m);
    } catch (const std::bad_alloc&) {
        determ = 0.0f;
    }
}

void Invert_Matrix_LU(MatrixRef<const float> a, MatrixRef<float> b, bool& singular) {
    invert<float>(a, b, singular, {}, nullptr);
}
void Invert_Matrix_LU(MatrixRef<const float> a, MatrixRef<float> b, bool& singular, std::span<int> r) {
    invert<float>(a, b, singular, r, nullptr);
}
void Invert_Matrix_LU(MatrixRef<const float> a, MatrixRef<float> b, bool& singular, float& determ) {
    invert<float>(a, b, singular, {}, &determ);
}
void Invert_Matrix_LU(MatrixRef<const double> a, MatrixRef<double> b, bool& singular) {
    invert<double>(a, b, singular, {}, nullptr);
}
void Invert_Matrix_LU(MatrixRef<const double> a, MatrixRef<double> b, bool& singular, std::span<int> r) {
    invert<double>(a, b, singular, r, nullptr);
}

}  // namespace Numeric_Tools
