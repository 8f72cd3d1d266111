// The symmetric-definite problem A x = lambda B x: Cholesky reduction to a standard symmetric
// matrix and the two back-transformations of its eigenvectors.
#include <climits>
#include <cmath>
#include <cstdlib>

#include "zanf/Eigen_Tools.h"
#include "zanf/Eigen_Tools/Internal.h"

namespace Eigen_Tools {

// With n > 0, B is factored as L L^T from its diagonal and upper triangle, which stay intact; its
// strict lower part takes L and L_DIAG the diagonal of L. With n < 0 that factor is taken as
// present already, and only the reduction of order |n| runs. The lower triangle of A, diagonal
// included, ends as L^-1 A L^-T. Spans that are too short return with IERR unchanged.
void REDUC(int n, std::span<double> A, std::span<double> B, std::span<double> L_DIAG, int& IERR) {
    // |INT_MIN| is not an int: nothing to reduce.
    if (n == INT_MIN) {
        IERR = 0;
        return;
    }
    const int N = std::abs(n);
    if (N == 0) {
        IERR = 0;
        return;
    }
    if (A.size() < detail::extent(N, N) || B.size() < detail::extent(N, N) ||
        L_DIAG.size() < static_cast<std::size_t>(N))
        return;
    IERR = 0;
    const detail::ColumnMajor<double> a(A, N), b(B, N);
    const detail::OneBased<double> dl(L_DIAG);

    if (n > 0) {
        for (int i = 1; i <= n; ++i) {
            double y = 0.0;
            for (int j = i; j <= n; ++j) {
                double sum = 0.0;
                for (int k = 1; k <= i - 1; ++k) sum += b(i, k) * b(j, k);
                const double x = b(i, j) - sum;
                if (j == i) {
                    if (x <= 0.0) {  // a NaN pivot passes on
                        detail::set_eigen_error(
                            " REDUC - Fatal error!: The matrix is not positive definite..");
                        // A is still untouched here, but B and L_DIAG already hold the columns of
                        // L finished before pivot i.
                        IERR = 7 * n + 1;
                        return;
                    }
                    y = std::sqrt(x);
                    dl(i) = y;
                } else {
                    b(j, i) = x / y;
                }
            }
        }
    }

    // The transpose of the upper triangle of L^-1 A into the lower triangle of a.
    for (int i = 1; i <= N; ++i) {
        const double y = dl(i);
        for (int j = i; j <= N; ++j) {
            double sum = 0.0;
            for (int k = 1; k <= i - 1; ++k) sum += b(i, k) * a(j, k);
            a(j, i) = (a(i, j) - sum) / y;
        }
    }
    // Pre-multiplied by L^-1, column by column.
    for (int j = 1; j <= N; ++j) {
        // Rows must rise, since the first sum reads finished entries of the same column. The
        // second sum reads a(j, k) for its mirror image above the diagonal. For B = [4 2; 2 5] and
        // A = [8 6; 6 10], L is [2 0; 1 2] and the lower triangle of A ends as 2, 0.5, 1.5.
        for (int i = j; i <= N; ++i) {
            double x = a(i, j);
            if (i > j) {
                double sum = 0.0;
                for (int k = j; k <= i - 1; ++k) sum += a(k, j) * b(i, k);
                x -= sum;
            }
            if (j > 1) {
                double sum = 0.0;
                for (int k = 1; k <= j - 1; ++k) sum += a(j, k) * b(i, k);
                x -= sum;
            }
            a(i, j) = x / dl(i);
        }
    }
}

namespace {

bool back_spans_ok(int n, std::span<const double> B, std::span<const double> L_DIAG, int m,
                   std::span<double> Z) {
    return B.size() >= detail::extent(n, n) && L_DIAG.size() >= static_cast<std::size_t>(n) &&
           Z.size() >= detail::extent(n, m);
}

}  // namespace

void CHOL_BACK_SOLVE(int n, std::span<const double> B, std::span<const double> L_DIAG, int m,
                     std::span<double> Z) {
    if (m <= 0 || n <= 0 || !back_spans_ok(n, B, L_DIAG, m, Z)) return;
    const detail::ColumnMajor<const double> b(B, n);
    const detail::ColumnMajor<double> z(Z, n);
    for (int j = 1; j <= m; ++j) {
        // Solves L^T x = z in place from the last row up, because row i needs the x(k) with k > i.
        for (int i = n; i >= 1; --i) {
            double sum = 0.0;
            for (int k = i + 1; k <= n; ++k) sum += b(k, i) * z(k, j);
            z(i, j) = (z(i, j) - sum) / L_DIAG[static_cast<std::size_t>(i - 1)];
        }
    }
}

void CHOL_BACK_MULTIPLY(int n, std::span<const double> B, std::span<const double> L_DIAG, int m,
                        std::span<double> Z) {
    if (m <= 0 || n <= 0 || !back_spans_ok(n, B, L_DIAG, m, Z)) return;
    const detail::ColumnMajor<const double> b(B, n);
    const detail::ColumnMajor<double> z(Z, n);
    for (int j = 1; j <= m; ++j) {
        // Forms L z in place; starting at the last row keeps the z(k) with k < i at their old
        // values. For L = [2 0; 1 2], z = (2, 3) gives 2*3 + 1*2 = 8 in row 2, then 2*2 = 4 in row
        // 1.
        for (int i = n; i >= 1; --i) {
            double sum = 0.0;
            for (int k = 1; k <= i - 1; ++k) sum += b(i, k) * z(k, j);
            z(i, j) = L_DIAG[static_cast<std::size_t>(i - 1)] * z(i, j) + sum;
        }
    }
}

}  // namespace Eigen_Tools
