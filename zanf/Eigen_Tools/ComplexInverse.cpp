// Eigenvectors of a complex upper Hessenberg matrix for picked eigenvalues, by inverse
// iteration on the leading block that ends at the first split after each eigenvalue.
#include <algorithm>
#include <cmath>
#include <vector>

#include "zanf/Eigen_Tools.h"
#include "zanf/Eigen_Tools/Internal.h"

namespace Eigen_Tools {

// Each picked eigenvalue takes one pass of the main loop: a shifted copy of the leading block is
// made upper triangular with row exchanges, then back-substitution from a small start vector is
// retried until the result has grown enough. The block end, eps3 and the growth limit carry over
// to later eigenvalues inside the same block. A is left unchanged, but WR may come back slightly
// raised where picked eigenvalues nearly coincide. Columns fill in order of k, and a failed
// eigenvalue still uses up a column, filled with zeros and counted in M.
void COMPLEX_INVERSE_ITERATION(int n, std::span<const double> AR_, std::span<const double> AI_,
                               std::span<double> WR_, std::span<const double> WI_,
                               std::span<const int> PICK_, int MMAX, int& M,
                               std::span<double> ZR_, std::span<double> ZI_, int& IERR) {
    if (n < 1) {
        M = 0;
        IERR = 0;
        return;
    }
    const auto un = static_cast<std::size_t>(n);
    const int columns = MMAX > 0 ? MMAX : 0;
    if (AR_.size() < detail::extent(n, n) || AI_.size() < detail::extent(n, n) ||
        WR_.size() < un || WI_.size() < un || PICK_.size() < un ||
        ZR_.size() < detail::extent(n, columns) || ZI_.size() < detail::extent(n, columns))
        return;
    const detail::ColumnMajor<const double> ar(AR_, n), ai(AI_, n);
    const detail::OneBased<double> wr(WR_);
    const detail::OneBased<const double> wi(WI_);
    const detail::ColumnMajor<double> zr(ZR_, n), zi(ZI_, n);
    auto picked = [&](int k) { return (PICK_[static_cast<std::size_t>(k - 1)] & 1) != 0; };

    std::vector<double> bstore(2 * detail::extent(n, n), 0.0), vstore(2 * un, 0.0);
    const std::span<double> ball(bstore), vall(vstore);
    const detail::ColumnMajor<double> br(ball.first(detail::extent(n, n)), n);
    const detail::ColumnMajor<double> bi(ball.last(detail::extent(n, n)), n);
    const detail::OneBased<double> vr(vall.first(un)), vi(vall.last(un));
    auto zero = [](double re, double im) { return re == 0.0 && im == 0.0; };

    IERR = 0;
    int s = 1, uk = 0, failed = 0;
    double eps3 = 0.0, root = 0.0, grow = 0.0;
    for (int k = 1; k <= n; ++k) {
        if (!picked(k)) continue;
        if (s > columns) {
            // The codes stay apart: -k is a failed vector, -(n + k) is that plus too few columns,
            // and -(2n + 1) is too few columns alone. With n = 5 and a failure at k = 3 this gives
            // -8, without one -11.
            IERR = failed == 0 ? -(2 * n + 1) : -(-failed + n);
            break;
        }
        if (uk < k) {
            uk = k;
            while (uk < n && !zero(ar(uk + 1, uk), ai(uk + 1, uk))) ++uk;
            double norm = 0.0;
            for (int i = 1; i <= uk; ++i) {
                double x = 0.0;
                for (int j = std::max(1, i - 1); j <= uk; ++j) x = x + HYPOTENUSE(ar(i, j), ai(i, j));
                if (x > norm) norm = x;
            }
            // An all-zero block would make eps3 zero, and with it the start vector and the
            // replacement pivots.
            if (norm == 0.0) norm = 1.0;
            eps3 = Eigen_Epsilon * norm;
            root = std::sqrt(static_cast<double>(uk));
            grow = 0.1 / root;
        }

        // Keep the shift away from earlier picked eigenvalues of the same call. Where eps3
        // is lost against a large eigenvalue the next double up is taken, so that every
        // rescan moves the shift and the scan ends.
        double lr = wr(k);
        const double li = wi(k);
        if (k >= 2) {
            int i = k - 1;
            while (i >= 1) {
                if (picked(i) && std::fabs(wr(i) - lr) < eps3 && std::fabs(wi(i) - li) < eps3) {
                    const double raised = lr + eps3;
                    lr = raised != lr ? raised : std::nextafter(lr, HUGE_VAL);
                    // A raised shift may land close to an eigenvalue already passed, so the scan
                    // starts again from k - 1.
                    i = k - 1;
                    continue;
                }
                --i;
            }
            // Stored so that later eigenvalues are compared with the shift really used here.
            wr(k) = lr;
        }

        for (int i = 1; i <= uk; ++i) {
            for (int j = std::max(1, i - 1); j <= uk; ++j) {
                br(i, j) = ar(i, j);
                bi(i, j) = ai(i, j);
            }
            br(i, i) = br(i, i) - lr;
            bi(i, i) = bi(i, i) - li;
            vr(i) = eps3;
        }
        for (int i = 2; i <= uk; ++i) {
            const int m = i - 1;
            // The larger of the two entries becomes the pivot. The start vector is not put through
            // these steps; it is taken as the right-hand side of the triangular system.
            if (HYPOTENUSE(br(i, m), bi(i, m)) > HYPOTENUSE(br(m, m), bi(m, m)))
                for (int j = m; j <= uk; ++j) {
                    std::swap(br(i, j), br(m, j));
                    std::swap(bi(i, j), bi(m, j));
                }
            if (zero(br(m, m), bi(m, m))) br(m, m) = eps3;
            double tr = 0.0, ti = 0.0;
            COMPLEX_DIV(br(i, m), bi(i, m), br(m, m), bi(m, m), tr, ti);
            if (zero(tr, ti)) continue;
            for (int j = i; j <= uk; ++j) {
                br(i, j) = br(i, j) - tr * br(m, j) + ti * bi(m, j);
                bi(i, j) = bi(i, j) - tr * bi(m, j) - ti * br(m, j);
            }
        }
        if (zero(br(uk, uk), bi(uk, uk))) br(uk, uk) = eps3;

        bool accepted = false;
        int p = 1;
        for (int its = 1;; ++its) {
            for (int i = uk; i >= 1; --i) {
                // The right-hand side is real, and the vi(j) read below come from rows already
                // solved in this sweep, so vi needs no reset between tries.
                double x = vr(i), y = 0.0;
                for (int j = i + 1; j <= uk; ++j) {
                    x = x - br(i, j) * vr(j) + bi(i, j) * vi(j);
                    y = y - br(i, j) * vi(j) - bi(i, j) * vr(j);
                }
                COMPLEX_DIV(x, y, br(i, i), bi(i, i), vr(i), vi(i));
            }
            double total = 0.0, largest = -1.0;
            p = 1;
            for (int i = 1; i <= uk; ++i) {
                const double x = HYPOTENUSE(vr(i), vi(i));
                total = total + x;
                if (x > largest) {
                    largest = x;
                    p = i;
                }
            }
            if (total >= grow) {
                accepted = true;
                break;
            }
            if (its >= uk) break;
            vr(1) = eps3;
            for (int i = 2; i <= uk; ++i) vr(i) = eps3 / (root + 1.0);
            // Each retry lowers a different entry, from uk down to 2, to start in another
            // direction. With uk = 4, root is 2 and the first retry starts from eps3 times (1,
            // 1/3, 1/3, -5/3).
            vr(uk - its + 1) = vr(uk - its + 1) - eps3 * root;
        }

        if (accepted) {
            const double pr = vr(p), pi = vi(p);
            for (int i = 1; i <= uk; ++i) COMPLEX_DIV(vr(i), vi(i), pr, pi, zr(i, s), zi(i, s));
            // The block ends at n or above a zero sub-diagonal entry, so its vector padded with
            // zeros belongs to the whole matrix.
            for (int i = uk + 1; i <= n; ++i) {
                zr(i, s) = 0.0;
                zi(i, s) = 0.0;
            }
        } else {
            IERR = -k;
            failed = -k;
            for (int i = 1; i <= n; ++i) {
                zr(i, s) = 0.0;
                zi(i, s) = 0.0;
            }
        }
        ++s;
    }
    M = s - 1;
}

}  // namespace Eigen_Tools
