/*
 * Factors a matrix into U, singular values and V with one template shared by double and single
 * precision, and builds two answers on it: a rank, counted from the singular values above a
 * tolerance, and a dependence test, which compares that rank with the number of vectors. Control
 * runs from linear_dependent through matrix_rank to svd; the public functions at the end choose
 * the element type and the messages. Failures travel through the shared Numeric_Error state, not
 * return values. The two upper layers therefore preset their pessimistic result (rank 0, dependent
 * true) before a step that can fail, and matrix_rank reads the flag after svd.
 */
#include "zanf/Numeric_Tools/SVD.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstddef>
#include <limits>
#include <exception>
#include <string>
#include <type_traits>
#include <vector>

namespace Numeric_Tools {
namespace {

// The buffer is blanked to its fixed length first, so a shorter message ends up padded with spaces
// and no tail of an earlier one survives.
void set_error(std::string_view message) {
    Numeric_Error = true;
    Numeric_Error_Message.assign(Numeric_Error_Message_Length, ' ');
    Numeric_Error_Message.replace(0, std::min(message.size(), Numeric_Error_Message_Length), message);
}

// Left undefined for the general case, so using svd with an element type other than double or
// float fails to compile.
template <class T>
struct Precision;
template <>
struct Precision<double> {
    static constexpr double tiny = SVD_Tiny_Double;
    static constexpr std::string_view dimensions = SVD_DIMENSIONS_MESSAGE_DP;
    static constexpr std::string_view convergence = SVD_CONVERGENCE_MESSAGE_DP;
    static constexpr std::string_view memory = SVD_MEMORY_MESSAGE_DP;
    static constexpr std::string_view rank_memory = RANK_MEMORY_MESSAGE_DP;
};
template <>
struct Precision<float> {
    static constexpr float tiny = SVD_Tiny_Single;
    static constexpr std::string_view dimensions = SVD_DIMENSIONS_MESSAGE_SP;
    static constexpr std::string_view convergence = SVD_CONVERGENCE_MESSAGE_SP;
    static constexpr std::string_view memory = SVD_MEMORY_MESSAGE_SP;
    static constexpr std::string_view rank_memory = RANK_MEMORY_MESSAGE_SP;
};

// |x| carrying the sign of f; f = -0 counts as positive.
template <class T>
T sign_of(T x, T f) {
    return f < T(0) ? -std::fabs(x) : std::fabs(x);
}

// Dividing the smaller magnitude by the larger keeps q at or below 1, so its square cannot
// overflow. For 3 and 4, q = 0.75 and the result is 4 * sqrt(1.5625) = 5.
template <class T>
T hypot_of(T a, T b) {
    const T x = std::fabs(a), y = std::fabs(b);
    if (x > y) {
        const T q = y / x;
        return x * std::sqrt(q * q + T(1));
    }
    // Reached with both arguments zero as well, where the division below would be 0 / 0.
    if (y < Precision<T>::tiny) return T(0);
    const T q = x / y;
    return y * std::sqrt(q * q + T(1));
}

// Columns p and q of M turned by the rotation (c, s), over all rows.
template <class T>
void rotate_columns(MatrixRef<T> M, int p, int q, T c, T s) {
    for (int r = 1; r <= M.rows(); ++r) {
        // Both old values are read before either is overwritten. With c = 0 and s = 1, column p
        // takes the old q and column q the negated old p.
        const T x = M(r, p), z = M(r, q);
        M(r, p) = x * c + z * s;
        M(r, q) = z * c - x * s;
    }
}

// Works in four stages: reflections reduce A to a bidiagonal matrix (diagonal in w, superdiagonal
// in e), V is accumulated, U is accumulated over A, and QR sweeps drive e to zero while rotating
// both factors. The reflection vectors are kept inside A between stages, so the order of the
// stages is fixed.
template <class T>
void svd(MatrixRef<T> A, std::span<T> w, MatrixRef<T> V) {
    Clear_Numeric_Error();
    const int m = A.rows(), n = A.cols();
    if (V.rows() != n || V.cols() != n || w.size() != static_cast<std::size_t>(n)) {
        set_error(Precision<T>::dimensions);
        return;
    }
    const T tau = Precision<T>::tiny;
    std::vector<T> ev, tv, uv;
    // All work storage is obtained before the first write to A, w or V, so a failed allocation
    // leaves the caller's arrays as they were.
    try {
        ev.assign(static_cast<std::size_t>(n) + 1, T(0));
        tv.assign(static_cast<std::size_t>(n) + 1, T(0));
        uv.assign(static_cast<std::size_t>(m) + 1, T(0));
    } catch (const std::exception&) {
        set_error(Precision<T>::memory);
        return;
    }
    // 1-based work vectors.
    T* e = ev.data();
    T* t = tv.data();
    T* u = uv.data();
    auto W = [&](int i) -> T& { return w[static_cast<std::size_t>(i - 1)]; };

    // Householder reduction to upper bidiagonal form.
    T g = 0, scale = 0;
    for (int i = 1; i <= n; ++i) {
        const int l = i + 1;
        // Stores the superdiagonal element produced by the row step of the previous i. On the
        // first turn both factors are 0, so e[1] = 0, which the split search below depends on.
        e[i] = scale * g;
        g = 0;
        scale = 0;
        if (i <= m) {
            for (int k = i; k <= m; ++k) scale += std::fabs(A(k, i));
            // A negligible column is skipped with g still 0, which makes W(i) zero and avoids
            // dividing by a vanishing scale.
            if (std::fabs(scale) > tau) {
                for (int k = i; k <= m; ++k) A(k, i) = A(k, i) / scale;
                T s = 0;
                for (int k = i; k <= m; ++k) s += A(k, i) * A(k, i);
                const T f = A(i, i);
                // g takes the sign opposite to f, so f - g adds magnitudes and loses no digits.
                // For the column (3, 4), scale = 7, s = 25/49 and g = -5/7, giving W(i) = -5;
                // negative values are turned positive only at convergence.
                g = -sign_of(std::sqrt(s), f);
                const T h = f * g - s;
                A(i, i) = f - g;
                for (int j = l; j <= n; ++j) {
                    T sum = 0;
                    for (int k = i; k <= m; ++k) sum += A(k, i) * A(k, j);
                    t[j] = sum / h;
                }
                for (int k = i; k <= m; ++k)
                    for (int j = l; j <= n; ++j) A(k, j) = A(k, j) + A(k, i) * t[j];
                // Undoes the scaling of the stored vector, so that it matches W(i) = scale * g
                // when the left-hand stage divides by W(i).
                for (int k = i; k <= m; ++k) A(k, i) = scale * A(k, i);
            }
        }
        W(i) = scale * g;
        g = 0;
        scale = 0;
        if (i <= m && i != n) {
            for (int k = l; k <= n; ++k) scale += std::fabs(A(i, k));
            if (std::fabs(scale) > tau) {
                for (int k = l; k <= n; ++k) A(i, k) = A(i, k) / scale;
                T s = 0;
                for (int k = l; k <= n; ++k) s += A(i, k) * A(i, k);
                const T f = A(i, l);
                g = -sign_of(std::sqrt(s), f);
                const T h = f * g - s;
                A(i, l) = f - g;
                // e[l..n] serves as scratch for the scaled row vector here; each of these slots
                // receives its real superdiagonal value at the top of a later turn.
                for (int k = l; k <= n; ++k) e[k] = A(i, k) / h;
                for (int j = l; j <= m; ++j) {
                    T sum = 0;
                    for (int k = l; k <= n; ++k) sum += A(j, k) * A(i, k);
                    u[j] = sum;
                }
                for (int j = l; j <= m; ++j)
                    for (int k = l; k <= n; ++k) A(j, k) = A(j, k) + u[j] * e[k];
                for (int k = l; k <= n; ++k) A(i, k) = scale * A(i, k);
            }
        }
    }

    // Norm estimate; a NaN term never wins the running maximum.
    T anorm = -std::numeric_limits<T>::infinity();
    for (int j = 1; j <= n; ++j) {
        const T term = std::fabs(W(j)) + std::fabs(e[j]);
        if (term > anorm) anorm = term;
    }

    // Right-hand transformations.
    int l = n + 1;
    // Runs from the last row up, because each reflection acts on the block of V already built
    // below and to the right of it. It has to precede the left-hand stage, which clears the row
    // vectors read here from A.
    for (int i = n; i >= 1; --i) {
        if (i < n) {
            if (std::fabs(g) > tau) {
                // Two divisions in sequence, as the product A(i, l) * g could underflow where the
                // quotients do not.
                for (int j = l; j <= n; ++j) V(j, i) = (A(i, j) / A(i, l)) / g;
                for (int j = l; j <= n; ++j) {
                    T sum = 0;
                    for (int k = l; k <= n; ++k) sum += A(i, k) * V(k, j);
                    t[j] = sum;
                }
                for (int k = l; k <= n; ++k)
                    for (int j = l; j <= n; ++j) V(k, j) = V(k, j) + V(k, i) * t[j];
            }
            for (int j = l; j <= n; ++j) {
                V(i, j) = 0;
                V(j, i) = 0;
            }
        }
        V(i, i) = 1;
        // Hands the next turn, for row i - 1, its superdiagonal element and the start of its
        // block.
        g = e[i];
        l = i;
    }

    // Left-hand transformations.
    for (int i = std::min(m, n); i >= 1; --i) {
        const int li = i + 1;
        g = W(i);
        for (int j = li; j <= n; ++j) A(i, j) = 0;
        if (std::fabs(g) > tau) {
            g = T(1) / g;
            for (int j = li; j <= n; ++j) {
                T sum = 0;
                for (int k = li; k <= m; ++k) sum += A(k, i) * A(k, j);
                t[j] = (sum / A(i, i)) * g;
            }
            for (int k = i; k <= m; ++k)
                for (int j = li; j <= n; ++j) A(k, j) = A(k, j) + A(k, i) * t[j];
            for (int k = i; k <= m; ++k) A(k, i) = A(k, i) * g;
        } else {
            // With no reflection for this column, clearing it and adding 1 on the diagonal below
            // leaves a plain unit column.
            for (int k = i; k <= m; ++k) A(k, i) = 0;
        }
        A(i, i) = A(i, i) + T(1);
    }

    // Diagonalisation of the bidiagonal form by implicit-shift QR sweeps.
    for (int k = n; k >= 1; --k) {
        for (int pass = 1;; ++pass) {
            bool cancel = true;
            int ll = k;
            for (; ll >= 1; --ll) {
                // An element counts as zero when adding it to the norm changes nothing: with anorm
                // = 1 in double, 1e-17 is dropped and 1e-15 is kept. e[1] stays 0 throughout, so
                // the search stops here at ll = 1 at the latest and W(0) is never read.
                if (std::fabs(e[ll]) + anorm == anorm) {
                    cancel = false;
                    break;
                }
                if (std::fabs(W(ll - 1)) + anorm == anorm) break;
            }
            // W(ll - 1) is negligible but e[ll] is not, so rotations of column nm of U against
            // columns ll..k push e[ll] out until what remains of it is negligible. This case
            // implies ll >= 2, hence nm >= 1.
            if (cancel) {
                const int nm = ll - 1;
                T c = 0, s = 1;
                for (int i = ll; i <= k; ++i) {
                    const T f = s * e[i];
                    e[i] = c * e[i];
                    if (std::fabs(f) + anorm == anorm) break;
                    const T gg = W(i);
                    T h = hypot_of(f, gg);
                    W(i) = h;
                    h = T(1) / h;
                    c = gg * h;
                    s = -(f * h);
                    rotate_columns(A, nm, i, c, s);
                }
            }
            T z = W(k);
            if (ll == k) {
                // The sign moves into column k of V, which leaves the product U * diag(w) * V^T
                // unchanged.
                if (z < T(0)) {
                    W(k) = -z;
                    for (int r = 1; r <= n; ++r) V(r, k) = -V(r, k);
                }
                break;
            }
            // Tested after the convergence check, so the last permitted pass can still accept a
            // value but does not sweep; at most 499 sweeps are made per value.
            if (pass == SVD_Max_Passes) {
                set_error(Precision<T>::convergence);
                return;
            }
            T x = W(ll);
            const int nm = k - 1;
            T y = W(nm);
            g = e[nm];
            T h = e[k];
            // Derives the shift from the trailing 2 x 2 block. The search gets to ll < k only
            // after finding both e[k] and W(k - 1), the factors of this divisor, not negligible.
            T f = ((y - z) * (y + z) + (g - h) * (g + h)) / ((h + h) * y);
            g = hypot_of(f, T(1));
            // sign_of gives g the sign of f, so the inner divisor cannot cancel: f = 0.75 gives
            // 0.75 + 1.25 = 2, and f = -0.75 gives -2.
            f = ((x - z) * (x + z) + h * (y / (f + sign_of(g, f)) - h)) / x;
            T c = 1, s = 1;
            // One sweep: the first rotation creates an element outside the bidiagonal form, and
            // each step moves it one place further down until it leaves at k. Rotations from the
            // right go into V, those from the left into U.
            for (int j = ll; j <= nm; ++j) {
                const int i = j + 1;
                g = e[i];
                y = W(i);
                h = s * g;
                g = c * g;
                z = hypot_of(f, h);
                e[j] = z;
                c = f / z;
                s = h / z;
                f = x * c + g * s;
                g = g * c - x * s;
                h = y * s;
                y = y * c;
                rotate_columns(V, j, i, c, s);
                z = hypot_of(f, h);
                W(j) = z;
                // When z vanishes, c and s keep the values of the right-hand rotation; both f and
                // h are then negligible, so any rotation will do.
                if (std::fabs(z) > tau) {
                    z = T(1) / z;
                    c = f * z;
                    s = h * z;
                }
                f = c * g + s * y;
                x = c * y - s * g;
                rotate_columns(A, j, i, c, s);
            }
            // Overwrites the value the first step stored in e[ll], restoring the zero that
            // separates this block from the one above.
            e[ll] = 0;
            e[k] = f;
            W(k) = x;
        }
    }
}

template <class T>
Matrix<T> outer_product(std::span<const T> x, std::span<const T> y) {
    Matrix<T> r;
    try {
        r = Matrix<T>(static_cast<int>(x.size()), static_cast<int>(y.size()));
    } catch (const std::exception&) {
        return Matrix<T>();
    }
    for (int j = 1; j <= r.cols(); ++j)
        for (int i = 1; i <= r.rows(); ++i)
            r(i, j) = x[static_cast<std::size_t>(i - 1)] * y[static_cast<std::size_t>(j - 1)];
    return r;
}

// Decomposes a copy, since svd overwrites its input with U. With singular values 3, 0.5 and 1e-9
// and tol = 1e-6 the rank is 2; a NaN value fails the comparison and is not counted.
template <class T>
void matrix_rank(MatrixRef<const T> a, T tol, int& rank) {
    rank = 0;
    const int m = a.rows(), n = a.cols();
    Matrix<T> U, V;
    std::vector<T> w;
    try {
        V = Matrix<T>(n, n);
        U = Matrix<T>(m, n);
        w.assign(static_cast<std::size_t>(n), T(0));
    } catch (const std::exception&) {
        set_error(Precision<T>::rank_memory);
        return;
    }
    for (int i = 1; i <= m; ++i)
        for (int j = 1; j <= n; ++j) U(i, j) = a(i, j);
    svd(MatrixRef<T>(U), std::span<T>(w), MatrixRef<T>(V));
    // svd clears the flag on entry, so a set flag here comes from this decomposition and not from
    // an earlier call.
    if (Numeric_Error || n < 1) return;
    int count = 0;
    for (const T v : w)
        if (v > tol) ++count;
    rank = count;
}

// The three dependence tests differ in their element type and in how a vector enters W: the
// complex member writes the real images of v and i*v, the others the values themselves.
struct DependenceNames {
    std::string_view counts, lengths, memory;
};

// Writes the vectors of b and then a into a double work matrix and calls them independent only if
// its rank equals their number.
template <class E>
void linear_dependent(std::span<const E> a, int na, MatrixRef<const E> b, int nb, int mb, bool& dependent,
                      const DependenceNames& names) {
    constexpr bool complex = std::is_same_v<E, std::complex<float>>;
    // Cleared here too, because several returns below happen before svd would do it.
    Numeric_Error = false;
    Numeric_Error_Message.assign(Numeric_Error_Message_Length, ' ');
    dependent = true;
    if (na < 0 || nb < 0 || mb < 0 || nb > b.rows() || mb > b.cols() ||
        static_cast<std::size_t>(na) > a.size()) {
        set_error(names.counts);
        return;
    }
    // When na equals both mb and nb the rows are taken; the next test then returns true, since nb
    // + 1 vectors of nb components must be dependent.
    const bool rows = na == mb;
    if (!rows && na != nb) {
        set_error(names.lengths);
        return;
    }
    // More vectors than components: dependent without a rank.
    if (rows ? nb >= mb : mb >= nb) return;

    const std::size_t m = static_cast<std::size_t>(std::max(nb, mb));
    // Room for the larger count plus a, doubled for complex input. The whole square goes into the
    // rank, so cells not filled below must hold zeros: a zero row or column adds nothing to it.
    const std::size_t order = complex ? 2 * m + 2 : m + 1;
    Matrix<double> W;
    // Checked in size_t before the casts to int, which could not represent a larger order.
    if (order > static_cast<std::size_t>(INT_MAX)) {
        set_error(names.memory);
        return;
    }
    try {
        W = Matrix<double>(static_cast<int>(order), static_cast<int>(order));
    } catch (const std::exception&) {
        set_error(names.memory);
        return;
    }
    // Values pass through single precision first, so an int beyond 2^24 may be rounded: 16777217
    // becomes 16777216.
    auto widen = [](auto v) { return static_cast<double>(static_cast<float>(v)); };
    auto A = [&](int i) { return a[static_cast<std::size_t>(i - 1)]; };
    int full;
    if constexpr (complex) {
        // Each complex vector v = x + iy fills two rows, (x, y) and (-y, x), the second being i*v.
        // Thus 1 + 2i gives (1, 2) and (-2, 1). Real combinations of the pair equal complex
        // multiples of v, so full rank here means independence over the complex numbers.
        if (rows) {
            for (int i = 1; i <= nb; ++i)
                for (int j = 1; j <= mb; ++j) {
                    const std::complex<float> v = b(i, j);
                    W(i, j) = widen(v.real());
                    W(i, mb + j) = widen(v.imag());
                    W(nb + i, j) = widen(-v.imag());
                    W(nb + i, mb + j) = widen(v.real());
                }
            for (int j = 1; j <= mb; ++j) {
                const std::complex<float> v = A(j);
                W(2 * nb + 1, j) = widen(v.real());
                W(2 * nb + 1, mb + j) = widen(v.imag());
                W(2 * nb + 2, j) = widen(-v.imag());
                W(2 * nb + 2, mb + j) = widen(v.real());
            }
            full = 2 * nb + 2;
        } else {
            // The same images laid out as columns: (x, y) in column j and (-y, x) in column mb +
            // j, with a in the last two.
            for (int i = 1; i <= nb; ++i) {
                for (int j = 1; j <= mb; ++j) {
                    const std::complex<float> v = b(i, j);
                    W(i, j) = widen(v.real());
                    W(i, mb + j) = widen(-v.imag());
                    W(nb + i, j) = widen(v.imag());
                    W(nb + i, mb + j) = widen(v.real());
                }
                const std::complex<float> v = A(i);
                W(i, 2 * mb + 1) = widen(v.real());
                W(i, 2 * mb + 2) = widen(-v.imag());
                W(nb + i, 2 * mb + 1) = widen(v.imag());
                W(nb + i, 2 * mb + 2) = widen(v.real());
            }
            full = 2 * mb + 2;
        }
    } else {
        if (rows) {
            for (int i = 1; i <= nb; ++i)
                for (int j = 1; j <= mb; ++j) W(i, j) = widen(b(i, j));
            for (int j = 1; j <= mb; ++j) W(nb + 1, j) = widen(A(j));
            full = nb + 1;
        } else {
            for (int i = 1; i <= nb; ++i) {
                for (int j = 1; j <= mb; ++j) W(i, j) = widen(b(i, j));
                W(i, mb + 1) = widen(A(i));
            }
            full = mb + 1;
        }
    }
    int r = 0;
    // The tolerance is absolute, so vector length matters: a lone vector (1e-7, 0) has rank 0 and
    // is reported dependent. A failed decomposition gives r = 0, which cannot match full, as full
    // is at least 1.
    matrix_rank(MatrixRef<const double>(W), Linear_Dependence_Tolerance, r);
    if (r == full) dependent = false;
}

}  // namespace

void SVDcmp_dp(MatrixRef<double> A, std::span<double> w, MatrixRef<double> V) { svd(A, w, V); }
void SVDcmp_sp(MatrixRef<float> A, std::span<float> w, MatrixRef<float> V) { svd(A, w, V); }

double Hypot_dp(double a, double b) { return hypot_of(a, b); }
float Hypot_sp(float a, float b) { return hypot_of(a, b); }

Matrix<double> Outer_Product_dp(std::span<const double> x, std::span<const double> y) { return outer_product(x, y); }
Matrix<float> Outer_Product_sp(std::span<const float> x, std::span<const float> y) { return outer_product(x, y); }

void Matrix_Rank_dp(MatrixRef<const double> a, double tol, int& rank) { matrix_rank(a, tol, rank); }
void Matrix_Rank_sp(MatrixRef<const float> a, float tol, int& rank) { matrix_rank(a, tol, rank); }

void Linear_DependentC(std::span<const std::complex<float>> a, int na, MatrixRef<const std::complex<float>> b,
                       int nb, int mb, bool& dependent) {
    static constexpr DependenceNames names{" Linear_DependentC: Error in dimension of input matrix or vector",
                                           " Linear_DependentC: input dimension of vector incompatible with matrix",
                                           " Linear_DependentC: not enough memory for the work matrix"};
    linear_dependent(a, na, b, nb, mb, dependent, names);
}
void Linear_DependentI(std::span<const int> a, int na, MatrixRef<const int> b, int nb, int mb, bool& dependent) {
    static constexpr DependenceNames names{" Linear_DependentI: Error in dimension of input matrix or vector",
                                           " Linear_DependentI: input dimension of vector incompatible with matrix",
                                           " Linear_DependentI: not enough memory for the work matrix"};
    linear_dependent(a, na, b, nb, mb, dependent, names);
}
void Linear_DependentR(std::span<const float> a, int na, MatrixRef<const float> b, int nb, int mb,
                       bool& dependent) {
    static constexpr DependenceNames names{" Linear_DependentR: Error in dimension of input matrix or vector",
                                           " Linear_DependentR: input dimension of vector incompatible with matrix",
                                           " Linear_DependentR: not enough memory for the work matrix"};
    linear_dependent(a, na, b, nb, mb, dependent, names);
}

}  // namespace Numeric_Tools
