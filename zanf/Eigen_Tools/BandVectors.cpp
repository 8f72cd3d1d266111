// Inverse iteration on a band matrix: eigenvectors for given eigenvalues, or the solutions
// of shifted band systems, through one pivoted band factorisation per value.
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "zanf/Eigen_Tools.h"
#include "zanf/Eigen_Tools/Internal.h"

namespace Eigen_Tools {

// For each value the band minus x on its diagonal is expanded into V, reduced to an upper triangle
// with row exchanges, and solved backwards. A negative MODE means full band storage with the
// diagonal in the middle column; a magnitude of 1 means solving with the right-hand sides already
// in Z; otherwise dir gives the direction in which W is expected to be ordered. Vectors of close
// values are made orthogonal, so x0, group and earlier columns of Z carry over between rounds. A
// failure sets IERR to -r and the loop goes on, so the last one is reported.
void BAND_VECTORS(int n, int MBW, std::span<const double> A_, double MODE, int M,
                  std::span<const double> W_, std::span<double> Z_, int& IERR) {
    if (n < 1 || MBW < 1 || M <= 0) {
        IERR = 0;
        return;
    }
    const bool nonsymmetric = MODE < 0.0;
    if (nonsymmetric && MBW % 2 == 0) {
        IERR = 0;
        return;
    }
    if (A_.size() < detail::extent(n, MBW) || W_.size() < static_cast<std::size_t>(M) ||
        Z_.size() < detail::extent(n, M))
        return;

    const detail::ColumnMajor<const double> A(A_, n);
    const detail::ColumnMajor<double> Z(Z_, n);
    const detail::OneBased<const double> W(W_);

    IERR = 0;
    // A full band of width 5 has mb = 3 and d = 2, with its diagonal in column 3.
    const int mb = nonsymmetric ? (MBW + 1) / 2 : MBW;
    const int d = mb - 1;
    const double dir = 1.0 - std::fabs(MODE);
    const bool solve = (dir == 0.0);
    const int width = 2 * d + 1;

    // Element (i, j) of the matrix, |i - j| <= d.
    auto element = [&](int i, int j) {
        if (i >= j) return A(i, mb - i + j);
        return nonsymmetric ? A(i, mb + j - i) : A(j, mb - j + i);
    };

    // V: one work row per matrix row, 2d + 1 slots, row by row.
    std::vector<double> v_store(detail::extent(n, width), 0.0);
    std::vector<double> x_store(static_cast<std::size_t>(n), 0.0);
    auto V = [&v_store, width](int k, int c) -> double& {
        return v_store[static_cast<std::size_t>(k - 1) * static_cast<std::size_t>(width) + (c - 1)];
    };
    const detail::OneBased<double> X(x_store);

    double nrm = 0.0;
    for (int j = 1; j <= mb; ++j) {
        double sigma = 0.0;
        for (int i = std::max(1, mb + 1 - j); i <= n; ++i) sigma += std::fabs(A(i, j));
        if (nonsymmetric)
            for (int i = 1; i <= n - mb + j; ++i) sigma += std::fabs(A(i, 2 * mb - j));
        if (sigma > nrm) nrm = sigma;
    }
    // Each pass added a sub-diagonal and its mirror, and counted the main diagonal twice, hence
    // the half.
    if (nonsymmetric) nrm = 0.5 * nrm;
    // A zero matrix would otherwise make the pivot floor F and the start value S zero too.
    if (nrm == 0.0) nrm = 1.0;
    const double G = nrm * (std::fabs(dir) * 0.001);
    const double F = std::fabs(nrm) * Eigen_Epsilon;
    const double root_n = std::sqrt(static_cast<double>(n));
    const double S = root_n * F;
    int group = 0;
    double x0 = 0.0;

    for (int r = 1; r <= M; ++r) {
        double x = W(r);
        int its = 1;
        if (r >= 2) {
            const double delta = x - x0;
            if (std::fabs(delta) < G) {
                ++group;
                // The comparison is with the value actually used last, not with W(r - 1). With nrm
                // = 10, dir = 1 and values 2, 2.005, 2.005, G is 0.01, so all three form one
                // group, and the third, equal to its predecessor, moves up by F to get a different
                // factorisation. W itself stays unchanged.
                if (dir * delta <= 0.0) x = x0 + dir * F;
            } else {
                group = 0;
            }
        }

        // Expansion of A - x I.
        for (int i = 1; i <= n; ++i) {
            if (i > d) {
                for (int c = 1; c <= width; ++c) {
                    const int col = i - d - 1 + c;
                    if (col > n) break;
                    V(i, c) = (col == i) ? element(i, i) - x : element(i, col);
                }
            } else {
                // The first d rows start in slot 2, because the shift at step 1 of the elimination
                // moves their column 1 into slot 1.
                for (int c = 2; c <= i + d + 1; ++c) {
                    const int col = c - 1;
                    if (col > n) break;
                    V(i, c) = (col == i) ? element(i, i) - x : element(i, col);
                }
                for (int c = i + d + 2; c <= width; ++c) V(i, c) = 0.0;
            }
        }
        for (int i = 1; i <= n; ++i) X(i) = solve ? Z(i, r) : S;

        if (d >= 1) {
            for (int i = 1; i <= n; ++i) {
                const int L = std::min(n - i, 2 * d - 1);
                const int kshift = std::min(i + d - 1, n);
                // After this shift slot 1 is column i in each candidate row. Row i + d is left out
                // because it was stored with column i already in slot 1.
                for (int k = i; k <= kshift; ++k) {
                    for (int c = 1; c <= L + 1; ++c) V(k, c) = V(k, c + 1);
                    V(k, L + 2) = 0.0;
                }
                if (i == n) break;
                double u = 0.0;
                int p = i;
                const int klast = std::min(i + d, n);
                for (int k = i; k <= klast; ++k) {
                    // Of equal magnitudes the later row wins.
                    if (std::fabs(V(k, 1)) >= std::fabs(u)) {
                        u = V(k, 1);
                        p = k;
                    }
                }
                const int L2 = std::min(n - i - 1, 2 * d - 1);
                if (p != i) {
                    for (int c = 1; c <= L2 + 2; ++c) std::swap(V(i, c), V(p, c));
                    if (solve) std::swap(X(i), X(p));
                }
                // A column of zeros leaves its zero pivot in place for the floor in the back
                // substitution.
                if (u != 0.0) {
                    for (int k = i + 1; k <= klast; ++k) {
                        const double v = V(k, 1) / u;
                        for (int c = 2; c <= L2 + 2; ++c) V(k, c) = V(k, c) - v * V(i, c);
                        // Multipliers are not kept, so a right-hand side must follow the exchanges
                        // and eliminations now. The start vectors skip this step, which lets a
                        // retry reuse V with back substitution alone.
                        if (solve) X(k) = X(k) - v * X(i);
                    }
                }
            }
        }

        for (;;) {
            // Back substitution with U; pivots below F are floored, not stored back.
            for (int i = n; i >= 1; --i) {
                double t = X(i);
                const int cmax = std::min(n - i + 1, width);
                for (int c = 2; c <= cmax; ++c) t = t - V(i, c) * X(i + c - 1);
                double q = V(i, 1);
                if (std::fabs(q) < F) {
                    q = (q < 0.0) ? -F : F;
                    if (solve) IERR = -r;
                }
                X(i) = t / q;
            }
            if (solve) {
                for (int i = 1; i <= n; ++i) Z(i, r) = X(i);
                break;
            }

            // Against the preceding members of the group, in order; the projection on the
            // next member is summed in the same pass that removes the current one (the same
            // operations in the same order as two passes).
            if (group > 0) {
                double* const x_data = x_store.data();
                const double* zj = &Z(1, r - group);
                double h = 0.0;
                for (int i = 0; i < n; ++i) h += x_data[i] * zj[i];
                for (int j = r - group; j <= r - 1; ++j) {
                    // A member that failed earlier is a zero column and removes nothing.
                    zj = &Z(1, j);
                    if (j == r - 1) {
                        for (int i = 0; i < n; ++i) x_data[i] = x_data[i] - h * zj[i];
                        break;
                    }
                    const double* const zn = &Z(1, j + 1);
                    double hn = 0.0;
                    for (int i = 0; i < n; ++i) {
                        x_data[i] = x_data[i] - h * zj[i];
                        hn += x_data[i] * zn[i];
                    }
                    h = hn;
                }
            }
            double s1 = 0.0;
            for (int i = 1; i <= n; ++i) s1 += std::fabs(X(i));
            // The start vector is of the order of F, so a sum of 0.1 means strong growth, which a
            // shift close to an eigenvalue produces.
            if (s1 >= 0.1) {
                double len = 0.0;
                for (int i = 1; i <= n; ++i) len = HYPOTENUSE(len, X(i));
                const double inv = 1.0 / len;
                for (int i = 1; i <= n; ++i) Z(i, r) = X(i) * inv;
                break;
            }
            if (its >= n) {
                IERR = -r;
                for (int i = 1; i <= n; ++i) Z(i, r) = 0.0;
                break;
            }
            ++its;
            // A retry starts afresh instead of continuing from X. For n = 4 and its = 2 the start
            // is S times (1, -5/3, 1/3, 1/3), which sums to zero and so is orthogonal to the
            // constant first start.
            X(1) = S;
            for (int i = 2; i <= n; ++i) X(i) = S / (root_n + 1.0);
            X(its) = X(its) - root_n * S;
        }
        x0 = x;
    }
}

}  // namespace Eigen_Tools
