// Median by selection, least-squares polynomial fit, and integer echelon and diagonal forms.
#include <algorithm>
#include <cmath>
#include <vector>

#include "zanf/Numeric_Tools.h"
#include "zanf/Numeric_Tools/Elimination.h"

namespace Numeric_Tools {

// ---------------------------------------------------------------------------------------
// Median by Hoare's selection.

namespace {

float middle_of_three(float a, float b, float c) {
    if (a < b) {
        if (b < c) return b;
        return a < c ? c : a;
    }
    if (a < c) return a;
    return b < c ? c : b;
}

}  // namespace

void Select_Median(std::span<float> xs, int n, float& median) {
    n = n <= 0 ? 0 : static_cast<int>(std::min(static_cast<std::size_t>(n), xs.size()));
    auto X = [&xs](int i) -> float& { return xs[static_cast<std::size_t>(i - 1)]; };
    if (n < 1) {
        median = 0.0f;
        return;
    }
    if (n == 1) {
        median = X(1);
        return;
    }
    if (n == 2) {
        median = (X(1) + X(2)) * 0.5f;
        return;
    }
    const int k = n / 2;
    const bool odd = n % 2 != 0;
    int l = 1, r = n;
    for (;;) {
        const float pivot = middle_of_three(X(l), X((l + r) / 2), X(r));
        int i = l, j = r;
        for (;;) {
            while (X(i) < pivot) ++i;
            while (pivot < X(j)) --j;
            if (j <= i) break;
            std::swap(X(i), X(j));
            ++i;
            --j;
            if (!(i <= j)) break;
        }
        if (odd) {
            const int t = k + 1;
            if (j < t) l = i;
            if (t < i) r = j;
            if (i == j && i == t) {
                median = pivot;
                return;
            }
            if (r - 1 <= l) {
                if (X(l) > X(r)) std::swap(X(l), X(r));
                median = X(t);
                return;
            }
        } else {
            if (j == k && i == k + 1) {
                // The partition fell between the two middle positions.
                float low = X(1), high = X(k + 1);
                for (int p = 2; p <= k; ++p) low = std::max(low, X(p));
                for (int p = k + 2; p <= n; ++p) high = std::min(high, X(p));
                median = (low + high) * 0.5f;
                return;
            }
            if (j < k) l = i;
            if (k + 1 < i) r = j;
            if (i == j) {
                if (i == k) l = k;
                if (j == k + 1) r = k + 1;
            }
            if (r - 1 <= l) {
                median = (X(k) + X(k + 1)) * 0.5f;
                return;
            }
        }
    }
}

// ---------------------------------------------------------------------------------------
// Least-squares polynomial fit through the normal equations.

namespace {

// x to an integer power by repeated squaring, the way compiled code raises a real to a
// variable integer power.
float power(float x, int p) {
    unsigned e = static_cast<unsigned>(p);
    float y = (e & 1u) ? x : 1.0f;
    while (e >>= 1) {
        x = x * x;
        if (e & 1u) y = y * x;
    }
    return y;
}

bool usable_pivot(float a) { return a != 0.0f && std::isfinite(a); }

}  // namespace

std::vector<float> Polynomial_Fit(std::span<const float> x, std::span<const float> y, int m, int n) {
    if (n < 0) return {};
    const std::size_t order = static_cast<std::size_t>(n) + 1;
    std::vector<float> c(order, 0.0f);
    if (m > 0) m = static_cast<int>(std::min({static_cast<std::size_t>(m), x.size(), y.size()}));
    if (m < n) return c;

    std::vector<float> s(2 * static_cast<std::size_t>(n) + 1, 0.0f), t(order, 0.0f);
    float sy = 0.0f;
    for (int i = 0; i < m; ++i) sy = sy + y[i];
    for (int p = 1; p <= 2 * n; ++p)
        for (int i = 0; i < m; ++i) s[p] = s[p] + power(x[i], p);
    for (int p = 1; p <= n; ++p)
        for (int i = 0; i < m; ++i) t[p] = t[p] + power(x[i], p) * y[i];

    std::vector<float> a(order * order), b(order);
    auto A = [&a, order](int i, int j) -> float& { return a[static_cast<std::size_t>(i) * order + j]; };
    for (int i = 0; i <= n; ++i)
        for (int j = 0; j <= n; ++j) A(i, j) = i + j == 0 ? static_cast<float>(m) : s[i + j];
    b[0] = sy;
    for (int p = 1; p <= n; ++p) b[p] = t[p];

    // Gaussian elimination without pivoting. A zero pivot means a singular system (too few
    // distinct abscissae): no polynomial is determined, and the zeros stand.
    for (int k = 0; k < n; ++k) {
        if (!usable_pivot(A(k, k))) return std::vector<float>(order, 0.0f);
        for (int i = k + 1; i <= n; ++i) {
            const float f = A(i, k) / A(k, k);
            for (int j = k + 1; j <= n; ++j) A(i, j) = A(i, j) - f * A(k, j);
            b[i] = b[i] - f * b[k];
        }
    }
    if (!usable_pivot(A(n, n))) return std::vector<float>(order, 0.0f);
    c[n] = b[n] / A(n, n);
    for (int i = n - 1; i >= 0; --i) {
        float sum = 0.0f;
        for (int j = i + 1; j <= n; ++j) sum = sum + A(i, j) * c[j];
        c[i] = (b[i] - sum) / A(i, i);
    }
    return c;
}

// ---------------------------------------------------------------------------------------
// Integer echelon and diagonal forms. Entries wrap around on 32-bit overflow (computed in
// unsigned arithmetic, so nothing is undefined); the column reductions stay exact because
// remainders only shrink.

namespace {

int wrap_minus_product(int a, int q, int b) {
    return static_cast<int>(static_cast<unsigned>(a) - static_cast<unsigned>(q) * static_cast<unsigned>(b));
}
int wrap_negate(int a) { return static_cast<int>(0u - static_cast<unsigned>(a)); }
long long magnitude(int a) { return a < 0 ? -static_cast<long long>(a) : a; }

void swap_rows(MatrixRef<int> M, int r1, int r2) {
    if (r1 == r2) return;
    for (int c = 1; c <= M.cols(); ++c) std::swap(M(r1, c), M(r2, c));
}

// Every row operation on A is repeated on U, which is m x m or empty (no columns: then
// nothing of it is touched).
void echelon(MatrixRef<int> A, MatrixRef<int> U) {
    const int m = A.rows(), n = A.cols();
    int r = 1, j = 1;
    while (r <= m && j <= n) {
        int i = r;
        while (i <= m && A(i, j) == 0) ++i;
        if (i > m) {
            ++j;
            continue;
        }
        swap_rows(A, r, i);
        swap_rows(U, r, i);
        for (int i2 = r + 1; i2 <= m; ++i2)
            if (A(i2, j) != 0 && magnitude(A(i2, j)) < magnitude(A(r, j))) {
                swap_rows(A, r, i2);
                swap_rows(U, r, i2);
            }
        if (A(r, j) < 0) {
            for (int c = 1; c <= n; ++c) A(r, c) = wrap_negate(A(r, c));
            for (int c = 1; c <= U.cols(); ++c) U(r, c) = wrap_negate(U(r, c));
        }
        bool cleared = true;
        for (int i2 = r + 1; i2 <= m; ++i2) {
            // The pivot is positive, or -2^31 when it could not be negated: never -1.
            const int q = A(i2, j) / A(r, j);
            if (q != 0) {
                for (int c = 1; c <= n; ++c) A(i2, c) = wrap_minus_product(A(i2, c), q, A(r, c));
                for (int c = 1; c <= U.cols(); ++c) U(i2, c) = wrap_minus_product(U(i2, c), q, U(r, c));
            }
            if (A(i2, j) != 0) cleared = false;
        }
        if (cleared) {
            ++r;
            ++j;
        }
    }
}

void transpose_into(MatrixRef<const int> from, MatrixRef<int> to) {
    for (int i = 1; i <= from.rows(); ++i)
        for (int j = 1; j <= from.cols(); ++j) to(j, i) = from(i, j);
}

void set_identity(MatrixRef<int> M) {
    for (int i = 1; i <= M.rows(); ++i)
        for (int j = 1; j <= M.cols(); ++j) M(i, j) = i == j ? 1 : 0;
}

}  // namespace

void Integer_Row_Echelon(MatrixRef<int> A, MatrixRef<int> U) {
    if (U.rows() != A.rows() || U.cols() != A.rows()) return;
    echelon(A, U);
}

void Integer_Echelon_Form(MatrixRef<int> a) { echelon(a, MatrixRef<int>()); }

void Integer_Diagonal_Form(MatrixRef<const int> A, MatrixRef<int> D, MatrixRef<int> P, MatrixRef<int> Q) {
    const int m = A.rows(), n = A.cols();
    if (D.rows() != m || D.cols() != n || P.rows() != m || P.cols() != m || Q.rows() != n || Q.cols() != n) return;
    Matrix<int> work(m, n);  // A may share storage with an output
    for (int i = 1; i <= m; ++i)
        for (int j = 1; j <= n; ++j) work(i, j) = A(i, j);
    set_identity(P);
    set_identity(Q);
    for (int i = 1; i <= m; ++i)
        for (int j = 1; j <= n; ++j) D(i, j) = work(i, j);
    Matrix<int> T(n, m);
    // Each pair of passes either clears the first row and column of what is left or replaces
    // its pivot by a proper divisor, so exact input ends long before this bound; it only stops
    // input whose entries overflowed.
    const int max_passes = 1000 + 64 * std::min(m, n);
    for (int k = 0; k < max_passes; ++k) {
        if (k % 2 == 0) {
            echelon(D, P);
            transpose_into(D, T);
        } else {
            echelon(T, Q);
            transpose_into(T, D);
        }
        if (Is_Diagonal_Matrix(MatrixRef<const int>(D))) break;
    }
    for (int i = 1; i <= n; ++i)
        for (int j = i + 1; j <= n; ++j) std::swap(Q(i, j), Q(j, i));
}

}  // namespace Numeric_Tools
