// Eigenvalues and eigenvectors of real symmetric and complex Hermitian matrices: Householder
// reduction to tridiagonal form, then the QL iteration with implicit shifts.
#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include "base/Text.h"
#include "zanf/Numeric_Tools/Special.h"

namespace Numeric_Tools {
namespace {

// Sets the flag and its text together but does not stop the computation: the caller decides
// whether to return or, as tqli does, to carry on.
void report(std::string_view message) {
    Numeric_Error = true;
    Numeric_Error_Message = base::pad(message, Numeric_Error_Message_Length);
}

// Every zero test compares the widened single value with the module's double tolerance.
bool negligible(float v) { return std::fabs(static_cast<double>(v)) <= Numeric_Tolerance_DP; }

// Turns a 1-based position into a span index. Position 0 would wrap to the largest size_t, so
// callers keep i at 1 or above.
std::size_t ix(int i) { return static_cast<std::size_t>(i - 1); }

// The sign test has to come before the cast: n = -1 would become a huge unsigned number and the
// minimum would then pick a span length instead of 0.
int clamp_order(int n, std::size_t a, std::size_t b) {
    if (n <= 0) return 0;
    std::size_t m = static_cast<std::size_t>(n);
    m = std::min({m, a, b});
    return static_cast<int>(m);
}

int clamp_square(int n, MatrixRef<float> w) { return std::min({n, w.rows(), w.cols()}); }

// For each row from N up to 2, builds a reflector u that zeroes the row left of its subdiagonal
// element and applies it to both sides of the leading block. The diagonal ends in d and the
// subdiagonal in e(2..N), with e(1) = 0. W is overwritten; with Accumulate it ends as the
// orthogonal matrix that tqli<true> takes as Z.
template <bool Accumulate>
void householder(MatrixRef<float> W, int N, std::span<float> d0, std::span<float> e0) {
    N = clamp_order(clamp_square(N, W), d0.size(), e0.size());
    if (N <= 0) return;
    auto d = [&](int i) -> float& { return d0[ix(i)]; };
    auto e = [&](int i) -> float& { return e0[ix(i)]; };
    for (int i = N; i >= 2; --i) {
        const int l = i - 1;
        float h = 0.0f;
        if (l > 1) {
            float scale = 0.0f;
            for (int k = 1; k <= l; ++k) scale += std::fabs(W(i, k));
            // The row has nothing to eliminate, and dividing by scale would be meaningless. h
            // stays 0, which later tells the accumulation to skip this reflector.
            if (negligible(scale)) {
                e(i) = W(i, l);
            } else {
                for (int k = 1; k <= l; ++k) {
                    W(i, k) /= scale;
                    h += W(i, k) * W(i, k);
                }
                float f = W(i, l);
                // g0 takes the sign opposite to f, so f - g0 adds magnitudes and loses no digits.
                // For a row part (3, 4): scale = 7, h = 25/49, f = 4/7 and g0 = -5/7, so e(i) =
                // -5, h becomes 45/49 and the last element of u becomes 9/7.
                const float g0 = f >= 0.0f ? -std::sqrt(h) : std::sqrt(h);
                e(i) = scale * g0;
                h -= f * g0;
                W(i, l) = f - g0;
                f = 0.0f;
                for (int j = 1; j <= l; ++j) {
                    // Keeps u / h in column i above the diagonal. That space is free because the
                    // reduction reads just the lower triangle.
                    if constexpr (Accumulate) W(j, i) = W(i, j) / h;
                    float g = 0.0f;
                    // Row j of the symmetric block times u: along the row up to the diagonal, then
                    // down column j, where the mirrored elements are stored.
                    for (int k = 1; k <= j; ++k) g += W(j, k) * W(i, k);
                    for (int k = j + 1; k <= l; ++k) g += W(k, j) * W(i, k);
                    // e(1..l) serves as scratch here; its final values are written by later steps,
                    // as i goes down.
                    e(j) = g / h;
                    f += e(j) * W(i, j);
                }
                const float hh = f / (h + h);
                for (int j = 1; j <= l; ++j) {
                    f = W(i, j);
                    const float g = e(j) - hh * f;
                    e(j) = g;
                    // Symmetric rank-two update of row j of the lower triangle. It needs e(1..j)
                    // already corrected by hh, which holds because e(j) was replaced just before
                    // and the smaller positions in earlier passes.
                    for (int k = 1; k <= j; ++k) W(j, k) = W(j, k) - f * e(k) - g * W(i, k);
                }
            }
        } else {
            e(i) = W(i, l);
        }
        // Holds h for now, as a marker of whether step i made a reflector; the real diagonal is
        // filled in below.
        d(i) = h;
    }
    e(1) = 0.0f;
    if constexpr (!Accumulate) {
        for (int i = 1; i <= N; ++i) d(i) = W(i, i);
    } else {
        d(1) = 0.0f;
        for (int i = 1; i <= N; ++i) {
            const int l = i - 1;
            // Multiplies reflector i into the leading l x l block, which already holds the product
            // of the smaller ones. Row i supplies u and column i supplies u / h, so no further
            // division is needed.
            if (!negligible(d(i))) {
                for (int j = 1; j <= l; ++j) {
                    float g = 0.0f;
                    for (int k = 1; k <= l; ++k) g += W(i, k) * W(k, j);
                    for (int k = 1; k <= l; ++k) W(k, j) -= g * W(k, i);
                }
            }
            // The diagonal element must be saved before the 1 replaces it. Row and column i then
            // become those of the identity, so the next pass finds a block it can extend.
            d(i) = W(i, i);
            W(i, i) = 1.0f;
            for (int j = 1; j <= l; ++j) W(j, i) = W(i, j) = 0.0f;
        }
    }
}

// Diagonalises the tridiagonal matrix given by d and e, destroying e. Each l is iterated until
// e(l) is negligible, and d(l) is then an eigenvalue. With Rotate the plane rotations are
// multiplied into the columns of Z: a Z from householder<true> yields eigenvectors of the full
// matrix, an identity those of the tridiagonal one.
template <bool Rotate>
void tqli(std::span<float> d0, std::span<float> e0, int N, MatrixRef<float> Z, std::string_view message) {
    Clear_Numeric_Error();
    N = clamp_order(N, d0.size(), e0.size());
    if constexpr (Rotate) N = std::min({N, Z.rows(), Z.cols()});
    if (N <= 0) return;
    auto d = [&](int i) -> float& { return d0[ix(i)]; };
    auto e = [&](int i) -> float& { return e0[ix(i)]; };
    // Moves the subdiagonal from e(2..N) to e(1..N-1), so that e(i) couples d(i) and d(i + 1).
    for (int i = 2; i <= N; ++i) e(i - 1) = e(i);
    e(N) = 0.0f;
    const int limit = detail::tqli_sweep_limit;
    for (int l = 1; l <= N; ++l) {
        int iter = 0;
        for (;;) {
            int m = l;
            for (; m <= N - 1; ++m) {
                const float dd = std::fabs(d(m)) + std::fabs(d(m + 1));
                // Measures e(m) against its neighbours through rounding: with dd = 1 and e(m) =
                // 1e-9 the single-precision sum stays 1 and the difference is 0, so the matrix
                // splits at m.
                if (negligible((std::fabs(e(m)) + dd) - dd)) break;
            }
            if (m == l) break;
            if (iter >= limit) {
                // Gives up on this l alone: d(l) keeps its unconverged value, the remaining
                // positions are still processed and the error flag stays set.
                report(message);
                break;
            }
            ++iter;
            // Here m > l, so d(l + 1) exists and e(l) has just failed the negligibility test. The
            // shift comes from the leading 2 x 2 block.
            float g = (d(l + 1) - d(l)) / (2.0f * e(l));
            float r = std::sqrt(g * g + 1.0f);
            // Adding r with the sign of g keeps the denominator at magnitude 1 or more, since r is
            // at least 1.
            g = d(m) - d(l) + e(l) / (g + (g >= 0.0f ? r : -r));
            float s = 1.0f, c = 1.0f, p = 0.0f;
            bool restart = false;
            // Rotations run from the bottom of the block up to l, each pushing the one element
            // outside the tridiagonal band a place further. p carries the pending correction to
            // the next diagonal element.
            for (int i = m - 1; i >= l; --i) {
                const float f = s * e(i);
                const float b = c * e(i);
                r = std::sqrt(f * f + g * g);
                e(i + 1) = r;
                // A vanishing r leaves no rotation to define, and f / r would divide by zero. The
                // pending p is taken off, e(m) is cleared and the search for a split starts again.
                if (negligible(r)) {
                    d(i + 1) -= p;
                    e(m) = 0.0f;
                    restart = true;
                    break;
                }
                s = f / r;
                c = g / r;
                g = d(i + 1) - p;
                r = (d(i) - g) * s + 2.0f * c * b;
                p = s * r;
                d(i + 1) = g + p;
                g = c * r - b;
                if constexpr (Rotate) {
                    for (int k = 1; k <= N; ++k) {
                        const float t = Z(k, i + 1);
                        Z(k, i + 1) = s * Z(k, i) + c * t;
                        Z(k, i) = c * Z(k, i) - s * t;
                    }
                }
            }
            // The closing updates belong to a completed sweep; after an early exit they would
            // apply p a second time, at the wrong element.
            if (restart) continue;
            d(l) -= p;
            e(l) = g;
            e(m) = 0.0f;
        }
    }
}

// Descending selection sort of v(1..N); equal values trade places. With w, its columns
// follow over all its rows.
void sort_descending(std::span<float> v, int N, Matrix<float>* w) {
    for (int i = 1; i <= N - 1; ++i) {
        int k = i;
        float p = v[ix(i)];
        for (int j = i + 1; j <= N; ++j) {
            // With >= the last of equal maxima wins: (1, 3, 3) becomes (3, 3, 1) with the original
            // third entry, and its column, in front.
            if (v[ix(j)] >= p) {
                k = j;
                p = v[ix(j)];
            }
        }
        if (k != i) {
            v[ix(k)] = v[ix(i)];
            v[ix(i)] = p;
            if (w)
                for (int r = 1; r <= w->rows(); ++r) std::swap((*w)(r, i), (*w)(r, k));
        }
    }
}

// Clears the whole of values, even past n, before A is read, so the two must not share storage.
// The vectors may overlap A, because A is copied into W first and they are written last.
void symm_work(MatrixRef<const float> A, int n, std::span<float> values, MatrixRef<float>* vectors, bool sort) {
    std::fill(values.begin(), values.end(), 0.0f);
    Clear_Numeric_Error();
    if (A.rows() < n || A.cols() < n) {
        report(DIAGONALIZE_SYMM_DIMENSION_MESSAGE);
        return;
    }
    n = clamp_order(n, values.size(), values.size());
    if (vectors) n = std::min({n, vectors->rows(), vectors->cols()});
    if (n <= 0) return;
    Matrix<float> W(n, n);
    std::vector<float> e(static_cast<std::size_t>(n), 0.0f);
    // Only the lower triangle and the diagonal are read.
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= i; ++j) W(i, j) = W(j, i) = A(i, j);
    std::span<float> d = values.first(static_cast<std::size_t>(n));
    if (!vectors) {
        householder<false>(W, n, d, e);
        tqli<false>(d, e, n, {}, TQLI1_ITERATIONS_MESSAGE);
        if (sort) sort_descending(d, n, nullptr);
        return;
    }
    householder<true>(W, n, d, e);
    tqli<true>(d, e, n, W, TQLI2_ITERATIONS_MESSAGE);
    if (sort) sort_descending(d, n, &W);
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j) (*vectors)(i, j) = W(i, j);
}

// The Hermitian problem of order n as the real symmetric one of order 2n, [Re, -Im; Im, Re].
// Its eigenvalues come in pairs, with the eigenvectors (x, y) and (-y, x) of x + iy. The
// columns are walked in order; a column whose complex vector lies (almost) in the span of
// those already taken is skipped, so a repeated eigenvalue still gets independent vectors.
void herm_work(MatrixRef<const std::complex<float>> A, int n, std::span<float> values,
               MatrixRef<std::complex<float>>* vectors, bool sort) {
    std::fill(values.begin(), values.end(), 0.0f);
    Clear_Numeric_Error();
    if (A.rows() < n || A.cols() < n) {
        report(DIAGONALIZE_HERM_DIMENSION_MESSAGE);
        return;
    }
    n = clamp_order(n, values.size(), values.size());
    if (vectors) n = std::min({n, vectors->rows(), vectors->cols()});
    if (n <= 0) return;
    // Without the flag and without vectors the sorted pairs give the values directly; with
    // the flag the walk needs the eigenvectors even when the caller does not want them.
    const bool walk = vectors || !sort;
    const int N = 2 * n;
    Matrix<float> W(N, N);
    std::vector<float> d(static_cast<std::size_t>(N), 0.0f), e(static_cast<std::size_t>(N), 0.0f);
    Matrix<std::complex<float>> U;
    if (walk) U = Matrix<std::complex<float>>(n, n);
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j) {
            const std::complex<float> a = A(i, j);
            if (j <= i) {
                W(i, j) = W(j, i) = a.real();
                W(n + i, n + j) = W(n + j, n + i) = a.real();
            }
            // Fills the lower left block with Im and mirrors it to the upper right, which equals
            // -Im for a Hermitian A. Unlike the real parts, the imaginary parts are read from both
            // triangles and the diagonal.
            W(n + i, j) = W(j, n + i) = a.imag();
        }
    if (!walk) {
        householder<false>(W, N, d, e);
        tqli<false>(d, e, N, {}, TQLI1_ITERATIONS_MESSAGE);
        sort_descending(d, N, nullptr);
        // One value from each sorted pair: for n = 2 these are d(1) and d(3).
        for (int j = 1; j <= n; ++j) values[ix(j)] = d[ix(2 * j - 1)];
        return;
    }
    householder<true>(W, N, d, e);
    tqli<true>(d, e, N, W, TQLI2_ITERATIONS_MESSAGE);
    if (sort) sort_descending(d, N, &W);

    int taken = 0;
    std::vector<bool> used(static_cast<std::size_t>(N), false);
    std::vector<std::complex<double>> v(static_cast<std::size_t>(n)), proj;
    for (int c = 1; c <= N && taken < n; ++c) {
        // Rebuilds x + iy from the two halves of a column; it has unit length because the column
        // does.
        for (int r = 1; r <= n; ++r) v[ix(r)] = {W(r, c), W(n + r, c)};
        proj.assign(static_cast<std::size_t>(taken), {0.0, 0.0});
        double largest = 0.0;
        for (int a = 1; a <= taken; ++a) {
            std::complex<double> s{0.0, 0.0};
            for (int r = 1; r <= n; ++r) s += std::conj(std::complex<double>(U(r, a))) * v[ix(r)];
            proj[ix(a)] = s;
            largest = std::max(largest, std::abs(s));
        }
        std::vector<std::complex<double>> rem = v;
        for (int a = 1; a <= taken; ++a)
            for (int r = 1; r <= n; ++r) rem[ix(r)] -= proj[ix(a)] * std::complex<double>(U(r, a));
        double norm = 0.0;
        for (const auto& z : rem) norm += std::norm(z);
        norm = std::sqrt(norm);
        // The partner (-y, x) is i times a vector already taken, so its projection has magnitude 1
        // and almost nothing remains. A genuinely new direction keeps a larger remainder.
        if (norm <= 0.5) continue;
        ++taken;
        used[ix(c)] = true;
        for (int r = 1; r <= n; ++r) {
            // A column already nearly orthogonal to those taken is stored unchanged; otherwise the
            // remainder is scaled back to unit length, so one of length 0.8 is divided by 0.8.
            const std::complex<double> z = largest <= 1e-3 ? v[ix(r)] : rem[ix(r)] / norm;
            U(r, taken) = std::complex<float>(static_cast<float>(z.real()), static_cast<float>(z.imag()));
        }
        values[ix(taken)] = d[ix(c)];
    }
    // Only a failed iteration can leave fewer than n independent columns; the rest then
    // come from the columns at odd positions not taken yet, as they are.
    for (int c = 1; c <= N && taken < n; c += 2) {
        if (used[ix(c)]) continue;
        ++taken;
        for (int r = 1; r <= n; ++r) U(r, taken) = {W(r, c), W(n + r, c)};
        values[ix(taken)] = d[ix(c)];
    }
    if (vectors)
        for (int i = 1; i <= n; ++i)
            for (int j = 1; j <= n; ++j) (*vectors)(i, j) = U(i, j);
}

// The scratch storage is taken for the call only; when it cannot be had the call reports
// it like any other failure, with the values zeroed and the vectors untouched.
void symm(MatrixRef<const float> A, int n, std::span<float> values, MatrixRef<float>* vectors, bool sort) {
    try {
        symm_work(A, n, values, vectors, sort);
    } catch (const std::bad_alloc&) {
        std::fill(values.begin(), values.end(), 0.0f);
        report(DIAGONALIZE_SYMM_MEMORY_MESSAGE);
    }
}

void herm(MatrixRef<const std::complex<float>> A, int n, std::span<float> values,
          MatrixRef<std::complex<float>>* vectors, bool sort) {
    try {
        herm_work(A, n, values, vectors, sort);
    } catch (const std::bad_alloc&) {
        std::fill(values.begin(), values.end(), 0.0f);
        report(DIAGONALIZE_HERM_MEMORY_MESSAGE);
    }
}

}  // namespace

// Leaves d and e in the layout TQLI1 expects. W holds no usable transformation afterwards.
void Householder_Tridiag1(MatrixRef<float> W, int N, std::span<float> d, std::span<float> e) {
    householder<false>(W, N, d, e);
}
void Householder_Tridiag2(MatrixRef<float> W, int N, std::span<float> d, std::span<float> e) {
    householder<true>(W, N, d, e);
}
void TQLI1(std::span<float> d, std::span<float> e, int N) { tqli<false>(d, e, N, {}, TQLI1_ITERATIONS_MESSAGE); }
void TQLI2(std::span<float> d, std::span<float> e, int N, MatrixRef<float> Z) {
    tqli<true>(d, e, N, Z, TQLI2_ITERATIONS_MESSAGE);
}

void Diagonalize_SYMM(MatrixRef<const float> A, int n, std::span<float> values) {
    symm(A, n, values, nullptr, true);
}
void Diagonalize_SYMM(MatrixRef<const float> A, int n, std::span<float> values, No_Sort) {
    symm(A, n, values, nullptr, false);
}
void Diagonalize_SYMM(MatrixRef<const float> A, int n, std::span<float> values, MatrixRef<float> vectors) {
    symm(A, n, values, &vectors, true);
}
// Without sorting, the values stay in the order the QL iteration left them, and column j still
// belongs to values(j).
void Diagonalize_SYMM(MatrixRef<const float> A, int n, std::span<float> values, MatrixRef<float> vectors, No_Sort) {
    symm(A, n, values, &vectors, false);
}

void Diagonalize_HERM(MatrixRef<const std::complex<float>> A, int n, std::span<float> values) {
    herm(A, n, values, nullptr, true);
}
void Diagonalize_HERM(MatrixRef<const std::complex<float>> A, int n, std::span<float> values, No_Sort) {
    herm(A, n, values, nullptr, false);
}
void Diagonalize_HERM(MatrixRef<const std::complex<float>> A, int n, std::span<float> values,
                      MatrixRef<std::complex<float>> vectors) {
    herm(A, n, values, &vectors, true);
}
void Diagonalize_HERM(MatrixRef<const std::complex<float>> A, int n, std::span<float> values,
                      MatrixRef<std::complex<float>> vectors, No_Sort) {
    herm(A, n, values, &vectors, false);
}

}  // namespace Numeric_Tools
