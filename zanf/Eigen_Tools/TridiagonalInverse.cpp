// Eigenvectors of a symmetric tridiagonal matrix for given eigenvalues by inverse iteration,
// block by block, with close eigenvalues of one block orthogonalised against each other.
#include <cmath>
#include <vector>

#include "zanf/Eigen_Tools.h"
#include "zanf/Eigen_Tools/Internal.h"

namespace Eigen_Tools {

namespace {

using detail::ColumnMajor;
using detail::OneBased;

// Least sum of absolute values that a solution must reach to be accepted. The right-hand side is
// tiny, so reaching it shows strong growth along the wanted vector.
constexpr double growth_limit = 1.0;
constexpr int max_solves = 5;
constexpr double grouping_factor = 0.001;

}  // namespace

// W must list the eigenvalues of each block in order, and IND(r) gives the block number of W(r). A
// column whose number matches no block is not written.
void TINVIT(int n, std::span<const double> D_, std::span<const double> E_,
            std::span<const double> E2_, int M, std::span<const double> W_,
            std::span<const int> IND_, std::span<double> Z_, int& IERR) {
    if (M <= 0 || n < 1) {
        IERR = 0;
        return;
    }
    const auto un = static_cast<std::size_t>(n);
    const auto um = static_cast<std::size_t>(M);
    if (D_.size() < un || E_.size() < un || E2_.size() < un || W_.size() < um ||
        IND_.size() < um || Z_.size() < detail::extent(n, M))
        return;
    IERR = 0;
    const OneBased<const double> d(D_), e(E_), e2(E2_), w(W_);
    const OneBased<const int> ind(IND_);
    const ColumnMajor<double> z(Z_, n);

    std::vector<double> work(5 * un);
    const OneBased<double> u1(std::span<double>(work.data(), un)),
        u2(std::span<double>(work.data() + un, un)),
        u3(std::span<double>(work.data() + 2 * un, un)),
        mu(std::span<double>(work.data() + 3 * un, un)),
        y(std::span<double>(work.data() + 4 * un, un));

    // e2(1) is no matrix element but an order flag: 0 gives 1 for ascending eigenvalues, 2 gives
    // -1 for descending ones.
    const double order = 1.0 - e2(1);
    int q = 0;
    int tag = 0;
    while (q < n) {
        const int p = q + 1;
        // Stops q at the last row of the block. With n = 5 and only e2(4) = 0 among e2(2) to
        // e2(5), the blocks are rows 1-3 and 4-5.
        for (q = p; q < n && e2(q + 1) != 0.0; ++q) {
        }
        ++tag;
        // s = 0 means that the block's tolerances are not set yet. Later s is the row, from p to
        // q, where the next restart puts its weight.
        int s = 0;
        int group = 0;
        double gap = 0.0, delta = 0.0, rho = 0.0, sigma = 0.0;
        double lambda0 = 0.0;

        for (int r = 1; r <= M; ++r) {
            if (ind(r) != tag) continue;
            int its = 1;
            double lambda = w(r);
            if (s == 0) {
                if (p == q) {
                    for (int i = 1; i <= n; ++i) z(i, r) = 0.0;
                    z(p, r) = 1.0;
                    lambda0 = lambda;
                    continue;
                }
                double tnorm = std::fabs(d(p));
                for (int i = p + 1; i <= q; ++i)
                    tnorm = std::max(tnorm, std::fabs(d(i)) + std::fabs(e(i)));
                // For a block of 4 rows with tnorm = 10, gap is 0.01, delta 10 Eigen_Epsilon, rho
                // 40 Eigen_Epsilon and sigma 20 Eigen_Epsilon.
                gap = grouping_factor * tnorm;
                delta = Eigen_Epsilon * tnorm;
                const double rows = static_cast<double>(q - p + 1);
                rho = rows * delta;
                sigma = rho / std::sqrt(rows);
                s = p;
                group = 0;
            } else if (std::fabs(lambda - lambda0) >= gap) {
                group = 0;
            } else {
                // group counts the directly preceding vectors of this block to orthogonalise
                // against. As lambda0 keeps the shifted value, a third coincident eigenvalue moves
                // by 2 delta.
                ++group;
                // Coincident or misordered values are pushed apart in the stated order.
                if (order * (lambda - lambda0) <= 0.0) lambda = lambda0 + order * delta;
            }

            // T - lambda I = P L U over rows p..q, once per vector.
            double u = 0.0, v = 0.0, xu = 0.0;
            for (int i = p; i <= q; ++i) {
                y(i) = sigma;
                if (i != p) {
                    // Row interchange keeps the multiplier at most 1 in size. With u = 1 and e(i)
                    // = 2, the rows swap and the multiplier is 0.5.
                    if (std::fabs(e(i)) >= std::fabs(u)) {
                        xu = u / e(i);
                        mu(i) = xu;
                        u1(i - 1) = e(i);
                        u2(i - 1) = d(i) - lambda;
                        u3(i - 1) = (i != q) ? e(i + 1) : 0.0;
                        u = v - xu * u2(i - 1);
                        v = -xu * u3(i - 1);
                        continue;
                    }
                    xu = e(i) / u;
                    mu(i) = xu;
                    u1(i - 1) = u;
                    u2(i - 1) = v;
                    u3(i - 1) = 0.0;
                }
                u = d(i) - lambda - xu * v;
                if (i != q) v = e(i + 1);
            }
            // Only the last pivot can be zero: an earlier one is either a nonzero e(i) or a u
            // larger in size than e(i).
            if (u == 0.0) u = delta;
            u1(q) = u;
            u2(q) = 0.0;
            u3(q) = 0.0;

            bool converged = false;
            for (;;) {
                // Back substitution; the terms beyond row q are zero and never read.
                double y1 = 0.0, y2 = 0.0;
                for (int i = q; i >= p; --i) {
                    y(i) = (y(i) - u2(i) * y1 - u3(i) * y2) / u1(i);
                    y2 = y1;
                    y1 = y(i);
                }
                if (group > 0) {
                    // Walks back over the columns, skipping those of other blocks. Each projection
                    // is taken from the y already reduced by the previous ones.
                    int j = r;
                    for (int jj = 1; jj <= group; ++jj) {
                        do {
                            --j;
                        } while (j >= 1 && ind(j) != tag);
                        if (j < 1) break;
                        double c = 0.0;
                        for (int i = p; i <= q; ++i) c += y(i) * z(i, j);
                        for (int i = p; i <= q; ++i) y(i) -= c * z(i, j);
                    }
                }
                double ynorm = 0.0;
                for (int i = p; i <= q; ++i) ynorm += std::fabs(y(i));
                // Measured after the orthogonalisation, which may have removed nearly all of y. A
                // NaN norm fails this test, so the vector ends as not converged.
                if (ynorm >= growth_limit) {
                    converged = true;
                    break;
                }
                if (its == max_solves) break;
                // Nothing is left to scale, so restart from a single row. s moves on at each such
                // restart and wraps to p, so the next one tries a different row.
                if (ynorm == 0.0) {
                    y(s) = rho;
                    ++s;
                    if (s > q) s = p;
                } else {
                    const double factor = rho / ynorm;
                    for (int i = p; i <= q; ++i) y(i) *= factor;
                }
                // Applies the interchanges and multipliers of L to the new right-hand side. The
                // first solve skips this and treats the constant sigma vector as already reduced.
                for (int i = p + 1; i <= q; ++i) {
                    double t = y(i);
                    // The test is unambiguous: without an interchange, u1(i - 1) is strictly
                    // larger in size than e(i).
                    if (u1(i - 1) == e(i)) {  // rows i - 1 and i were interchanged
                        t = y(i - 1);
                        y(i - 1) = y(i);
                    }
                    y(i) = t - mu(i) * y(i - 1);
                }
                ++its;
            }

            // Clears the full column, since the vector is zero outside rows p to q.
            for (int i = 1; i <= n; ++i) z(i, r) = 0.0;
            if (converged) {
                double h = 0.0;
                for (int i = p; i <= q; ++i) h = SAFE_HYPOT(h, y(i));
                const double scale = 1.0 / h;
                for (int i = p; i <= q; ++i) z(i, r) = y(i) * scale;
            } else {
                // The column stays zero, so it adds nothing when later vectors are orthogonalised
                // against it. The loop goes on, and IERR keeps the last failure met.
                IERR = -r;
            }
            lambda0 = lambda;
        }
    }
}

}  // namespace Eigen_Tools
