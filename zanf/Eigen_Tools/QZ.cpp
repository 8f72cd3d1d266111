// The QZ method for the real generalised eigenproblem A x = lambda B x: the
// Hessenberg-triangular reduction, the iteration, the extraction of the eigenvalue ratios,
// the eigenvectors, and the driver RGG that runs the four stages.
#include <algorithm>
#include <cmath>

#include "zanf/Eigen_Tools.h"
#include "zanf/Eigen_Tools/GeneralizedInternal.h"
#include "zanf/Eigen_Tools/Internal.h"

namespace Eigen_Tools {

namespace {

using Matrix = detail::ColumnMajor<double>;
using Vector = detail::OneBased<double>;

// value negated when x < 0; a zero or negative-zero x counts as non-negative.
double signed_like(double value, double x) { return x < 0.0 ? -value : value; }

// The two-element reflector: built from (x1, x2) with |x1| + |x2| > 0, applied to (p, q) as
// t = p + g2 q, p += t h1, q += t h2.
struct Reflector2 {
    // Built from (3, 4), the sum is 7 and r = 5/7, giving h1 = -1.6, h2 = -0.8 and g2 = 0.5.
    // Applied to (3, 4) it has t = 5 and yields (-5, 0): the first element takes the length with
    // its sign reversed and the second vanishes.
    double h1 = 0.0, h2 = 0.0, g2 = 0.0;
    Reflector2(double x1, double x2) {
        const double s = std::fabs(x1) + std::fabs(x2);
        const double u1 = x1 / s;
        const double u2 = x2 / s;
        // r has the sign of u1, so u1 + r cannot cancel and h1 is at most -1, which makes the
        // division for g2 harmless.
        const double r = signed_like(std::sqrt(u1 * u1 + u2 * u2), u1);
        h1 = -(u1 + r) / r;
        h2 = -u2 / r;
        g2 = h2 / h1;
    }
    void apply(double& p, double& q) const {
        const double t = p + g2 * q;
        p += t * h1;
        q += t * h2;
    }
};

// The same reflector for three elements, which must not all be zero. Built from (1, 2, 2) it has
// h1 = -4/3, h2 = h3 = -2/3 and g2 = g3 = 0.5, and it turns that triple into (-3, 0, 0).
struct Reflector3 {
    double h1 = 0.0, h2 = 0.0, h3 = 0.0, g2 = 0.0, g3 = 0.0;
    Reflector3(double x1, double x2, double x3) {
        const double s = std::fabs(x1) + std::fabs(x2) + std::fabs(x3);
        const double u1 = x1 / s;
        const double u2 = x2 / s;
        const double u3 = x3 / s;
        const double r = signed_like(std::sqrt(u1 * u1 + u2 * u2 + u3 * u3), u1);
        h1 = -(u1 + r) / r;
        h2 = -u2 / r;
        h3 = -u3 / r;
        g2 = h2 / h1;
        g3 = h3 / h1;
    }
    void apply(double& p, double& q, double& q2) const {
        const double t = p + g2 * q + g3 * q2;
        p += t * h1;
        q += t * h2;
        q2 += t * h3;
    }
};

// Callers test n <= 0 first, since a negative n would become a huge unsigned extent.
bool square_ok(int n, std::span<double> x) { return x.size() >= detail::extent(n, n); }

}  // namespace

// Leaves A upper Hessenberg and B upper triangular. Left reflections do not change the
// eigenvectors, so only the column steps are accumulated in Z, which starts as the identity.
void QZ_HESS_TRIANG(int n, std::span<double> A, std::span<double> B, int WANT_VECTORS,
                    std::span<double> Z) {
    // Only the lowest bit counts: 2 asks for no vectors, 3 asks for them.
    const bool vectors = (WANT_VECTORS & 1) != 0;
    if (n <= 0 || !square_ok(n, A) || !square_ok(n, B) || (vectors && !square_ok(n, Z))) return;
    const Matrix a(A, n), b(B, n), z(Z, n);
    if (vectors) IDENTITY_MATRIX(n, Z);
    if (n <= 1) return;

    // B to upper triangular form by left reflections, applied to A as well.
    for (int l = 1; l <= n - 1; ++l) {
        double s = 0.0;
        for (int i = l + 1; i <= n; ++i) s += std::fabs(b(i, l));
        // The column is already zero below the diagonal.
        if (s == 0.0) continue;
        s += std::fabs(b(l, l));
        double r = 0.0;
        for (int i = l; i <= n; ++i) {
            b(i, l) /= s;
            r += b(i, l) * b(i, l);
        }
        // Giving r the sign of the diagonal element keeps the addition below from cancelling.
        // Column l of B then holds the reflection vector, and rho is half its squared length.
        r = signed_like(std::sqrt(r), b(l, l));
        b(l, l) += r;
        const double rho = b(l, l) * r;
        for (int j = l + 1; j <= n; ++j) {
            double t = 0.0;
            for (int i = l; i <= n; ++i) t += b(i, l) * b(i, j);
            for (int i = l; i <= n; ++i) b(i, j) -= t * b(i, l) / rho;
        }
        // A is still full at this stage, so the reflection must reach all its columns, not just
        // those after l.
        for (int j = 1; j <= n; ++j) {
            double t = 0.0;
            for (int i = l; i <= n; ++i) t += b(i, l) * a(i, j);
            for (int i = l; i <= n; ++i) a(i, j) -= t * b(i, l) / rho;
        }
        // The reflected diagonal element, with the scaling by s undone. The vector below it is no
        // longer needed and is cleared.
        b(l, l) = -(s * r);
        for (int i = l + 1; i <= n; ++i) b(i, l) = 0.0;
    }
    if (n == 2) return;

    // A to Hessenberg form; each row step's fill-in in B is removed at once by a column step.
    for (int k = 1; k <= n - 2; ++k) {
        // Works upwards from the bottom of column k, so that each step can clear a(l + 1, k)
        // against the row above it without disturbing the zeros already made.
        for (int l = n - 1; l >= k + 1; --l) {
            if (std::fabs(a(l, k)) + std::fabs(a(l + 1, k)) == 0.0) continue;
            const Reflector2 row(a(l, k), a(l + 1, k));
            for (int j = k; j <= n; ++j) row.apply(a(l, j), a(l + 1, j));
            a(l + 1, k) = 0.0;
            // Mixing rows l and l + 1 of the triangular B creates a nonzero b(l + 1, l), which the
            // column step then removes.
            for (int j = l; j <= n; ++j) row.apply(b(l, j), b(l + 1, j));
            if (std::fabs(b(l + 1, l + 1)) + std::fabs(b(l + 1, l)) == 0.0) continue;
            // The diagonal element comes first, so it is the one that survives and b(l + 1, l) the
            // one that vanishes. Columns l and l + 1 both lie right of k, so the zeros just made
            // in column k of A stay.
            const Reflector2 col(b(l + 1, l + 1), b(l + 1, l));
            for (int i = 1; i <= l + 1; ++i) col.apply(b(i, l + 1), b(i, l));
            b(l + 1, l) = 0.0;
            for (int i = 1; i <= n; ++i) col.apply(a(i, l + 1), a(i, l));
            if (vectors)
                for (int i = 1; i <= n; ++i) col.apply(z(i, l + 1), z(i, l));
        }
    }
}

// Reduces the Hessenberg A to diagonal blocks of order 1 or 2 while B stays upper triangular.
// Expects the output of QZ_HESS_TRIANG. A block is split off at the bottom whenever a subdiagonal
// element of A becomes negligible, and otherwise a sweep with one or two shifts is made. IERR is
// zero on success, or the last row of the block that did not converge.
void QZIT(int n, std::span<double> A, std::span<double> B, double TOL, int WANT_VECTORS,
          std::span<double> Z, int& IERR) {
    const bool vectors = (WANT_VECTORS & 1) != 0;
    detail::last_qz_sweeps = 0;
    detail::last_qz_exceptional = 0;
    if (n <= 0) {
        IERR = 0;
        return;
    }
    if (!square_ok(n, A) || !square_ok(n, B) || (vectors && !square_ok(n, Z))) return;
    IERR = 0;
    const Matrix a(A, n), b(B, n), z(Z, n);

    // The largest row sums of both matrices set the scale of the thresholds. A zero norm is
    // replaced by 1 to keep the thresholds positive.
    double anorm = 0.0, bnorm = 0.0;
    for (int i = 1; i <= n; ++i) {
        double ani = (i > 1) ? std::fabs(a(i, i - 1)) : 0.0;
        double bni = 0.0;
        for (int j = i; j <= n; ++j) {
            ani += std::fabs(a(i, j));
            bni += std::fabs(b(i, j));
        }
        anorm = std::max(anorm, ani);
        bnorm = std::max(bnorm, bni);
    }
    if (anorm == 0.0) anorm = 1.0;
    if (bnorm == 0.0) bnorm = 1.0;
    const double eps = TOL > 0.0 ? TOL : Eigen_Epsilon;
    const double epsa = eps * anorm;
    const double epsb = eps * bnorm;
    // Order 1 or 2 needs no iteration. For n = 1 nothing may be stored, because b(n, 1) is then
    // the diagonal element itself.
    if (n <= 2) {
        if (n == 2) b(2, 1) = epsb;
        return;
    }

    // The sweeps are budgeted for the whole matrix, not for each eigenvalue, so a slow one may use
    // what others left over.
    int budget = 30 * n;
    int en = n;
    // right is the last column that row steps update and top the first row that column steps
    // update. With vectors wanted the whole matrices must be kept consistent, so these stay at n
    // and 1. Otherwise they shrink to the active block.
    int right = n;
    int top = 1;
    int l0 = 1;
    int count = 0;
    bool failed = false;

    // Column reflections act on rows top..last of A and B, and on all of Z.
    auto columns2 = [&](const Reflector2& r, int p, int q, int last) {
        for (int i = top; i <= last; ++i) {
            r.apply(a(i, p), a(i, q));
            r.apply(b(i, p), b(i, q));
        }
        if (vectors)
            for (int i = 1; i <= n; ++i) r.apply(z(i, p), z(i, q));
    };

    while (!failed && en > 2) {  // a new block ends at row en
        if (!vectors) right = en;
        count = 0;
        bool new_block = false;
        while (!new_block && !failed) {  // convergence check, then one sweep
            bool double_shift = true;
            int l = en;
            // Finds the lowest negligible subdiagonal element, so that rows l to en form a block
            // with no split inside.
            for (; l >= 2; --l)
                if (std::fabs(a(l, l - 1)) <= epsa) break;
            if (l >= 2) {
                a(l, l - 1) = 0.0;
                // A block of one or two rows is finished. With en = 6 and l = 5, rows 5 and 6 are
                // done and the work goes on with en = 4.
                if (l >= en - 1) {
                    en = l - 1;
                    new_block = true;
                    continue;
                }
                l0 = l;
            } else {
                l = 1;
                l0 = 1;
            }

            double a1 = 0.0, a2 = 0.0, a3 = 0.0, sh = 0.0;
            bool sweep = false;
            while (!sweep && !new_block && !failed) {
                if (std::fabs(b(l, l)) <= epsb) {
                    // A negligible b(l,l) is zeroed and row l split off at the top.
                    b(l, l) = 0.0;
                    // The row reflection clears a(l + 1, l), so row l separates with a zero on the
                    // diagonal of B, which stands for an infinite eigenvalue. The loop then tests
                    // the next diagonal element in the same way.
                    const Reflector2 row(a(l, l), a(l + 1, l));
                    for (int j = l; j <= right; ++j) {
                        row.apply(a(l, j), a(l + 1, j));
                        row.apply(b(l, j), b(l + 1, j));
                    }
                    if (l > 1) a(l, l - 1) = -a(l, l - 1);
                    ++l;
                    a(l, l - 1) = 0.0;
                    if (l >= en - 1) {
                        en = l - 1;
                        new_block = true;
                    } else {
                        l0 = l;
                    }
                    continue;
                }
                // The start of the first column of A B^-1, from which the first reflection of the
                // sweep is built. b(l, l) has just passed the threshold test, so it can be divided
                // by.
                const double a11 = a(l, l) / b(l, l);
                const double a21 = a(l + 1, l) / b(l, l);
                // A single shift was chosen on an earlier turn of this loop. The starting row may
                // have moved since, so a11 and a21 are formed afresh before the shift is
                // subtracted.
                if (!double_shift) {
                    a1 = a11 - sh;
                    a2 = a21;
                    if (l != l0) a(l, l - 1) = -a(l, l - 1);
                    sweep = true;
                    continue;
                }
                // Tested where new shifts are about to be formed, so blocks that split without a
                // further sweep still finish after the budget is spent.
                if (budget == 0) {
                    failed = true;
                    continue;
                }
                // After ten sweeps without a split, fixed values replace the computed shift to
                // break a possible cycle. The sweep raises count to 11, so this happens at most
                // once for each value of en.
                if (count == 10) {
                    a1 = 0.0;
                    a2 = 1.0;
                    a3 = 1.1605;
                    ++detail::last_qz_exceptional;
                    sweep = true;
                    continue;
                }
                // These three are divisors below, so negligible ones are replaced by the
                // threshold.
                double b22 = b(l + 1, l + 1), b33 = b(en - 1, en - 1), b44 = b(en, en);
                if (std::fabs(b22) < epsb) b22 = epsb;
                if (std::fabs(b33) < epsb) b33 = epsb;
                if (std::fabs(b44) < epsb) b44 = epsb;
                const double a33 = a(en - 1, en - 1) / b33;
                const double a34 = a(en - 1, en) / b44;
                const double a43 = a(en, en - 1) / b33;
                const double a44 = a(en, en) / b44;
                const double b34 = b(en - 1, en) / b44;
                // c is minus half the trace of the bottom 2 by 2 block of A B^-1, and d is the
                // discriminant. A negative d means a complex pair, which real arithmetic handles
                // with both shifts at once. Otherwise one real shift is enough.
                const double c = 0.5 * (a43 * b34 - a33 - a44);
                const double d = c * c + a34 * a43 - a33 * a44;
                if (d < 0.0) {
                    const double a12 = a(l, l + 1) / b22;
                    const double a22 = a(l + 1, l + 1) / b22;
                    const double b12 = b(l, l + 1) / b22;
                    // a1, a2 and a3 are the first column of the product of the two shifted
                    // matrices, with the common factor a21 divided out. Only the direction matters
                    // to the reflector.
                    a1 = ((a33 - a11) * (a44 - a11) - a34 * a43 + a43 * b34 * a11) / a21 + a12 -
                         a11 * b12;
                    a2 = (a22 - a11) - a21 * b12 - (a33 - a11) - (a44 - a11) + a43 * b34;
                    a3 = a(l + 2, l + 1) / b22;
                    sweep = true;
                    continue;
                }
                double_shift = false;
                const double root = std::sqrt(d);
                const double plus = -c + root;
                const double minus = -c - root;
                // Of the two real roots, the one nearer the last diagonal element is taken.
                sh = (std::fabs(minus - a44) < std::fabs(plus - a44)) ? minus : plus;
                // Two consecutive small subdiagonal elements let the sweep start lower down.
                int start = l0;
                for (int ll = en - 2; ll >= l0 + 1; --ll) {
                    double t = a(ll, ll);
                    if (std::fabs(b(ll, ll)) > epsb) t -= sh * b(ll, ll);
                    if (std::fabs(a(ll, ll - 1)) <= std::fabs(t / a(ll + 1, ll)) * epsa) {
                        start = ll;
                        break;
                    }
                }
                l = start;  // back to the top-of-B test with the single shift
            }
            // No sweep is due when a block was split off or the budget ran out, so the outer loops
            // decide what comes next.
            if (!sweep || failed) continue;

            ++count;
            --budget;
            ++detail::last_qz_sweeps;
            if (!vectors) top = l0;
            // Each step clears the unwanted elements of A in column k - 1 by a row reflection,
            // then restores the triangle of B by column reflections, which moves the bulge one
            // place down.
            for (int k = l; k <= en - 1; ++k) {
                const int km1 = std::max(k - 1, l);
                if (double_shift && k < en - 1) {
                    // In columns k to k + 2 the bulge reaches no lower than row k + 3. With k = 4
                    // and en = 10, rows up to 7 are updated.
                    const int ll = std::min(en, k + 3);
                    // The first step uses the shift column computed above, and later ones read the
                    // bulge the previous step left in A.
                    if (k > l) {
                        a1 = a(k, km1);
                        a2 = a(k + 1, km1);
                        a3 = a(k + 2, km1);
                    }
                    if (std::fabs(a1) + std::fabs(a2) + std::fabs(a3) == 0.0) continue;
                    const Reflector3 row(a1, a2, a3);
                    for (int j = km1; j <= right; ++j) {
                        row.apply(a(k, j), a(k + 1, j), a(k + 2, j));
                        row.apply(b(k, j), b(k + 1, j), b(k + 2, j));
                    }
                    if (k > l) {
                        // Stored as exact zeros because rounding would leave small remainders.
                        a(k + 1, km1) = 0.0;
                        a(k + 2, km1) = 0.0;
                    }
                    if (std::fabs(b(k + 2, k + 2)) + std::fabs(b(k + 2, k + 1)) +
                            std::fabs(b(k + 2, k)) !=
                        0.0) {
                        // The row step filled three elements of B below the diagonal. This
                        // reflector clears the two in row k + 2, and the one after it clears b(k +
                        // 1, k).
                        const Reflector3 col(b(k + 2, k + 2), b(k + 2, k + 1), b(k + 2, k));
                        for (int i = top; i <= ll; ++i) {
                            col.apply(a(i, k + 2), a(i, k + 1), a(i, k));
                            col.apply(b(i, k + 2), b(i, k + 1), b(i, k));
                        }
                        if (vectors)
                            for (int i = 1; i <= n; ++i)
                                col.apply(z(i, k + 2), z(i, k + 1), z(i, k));
                        b(k + 2, k) = 0.0;
                        b(k + 2, k + 1) = 0.0;
                    }
                    if (std::fabs(b(k + 1, k + 1)) + std::fabs(b(k + 1, k)) != 0.0) {
                        columns2(Reflector2(b(k + 1, k + 1), b(k + 1, k)), k + 1, k, ll);
                        b(k + 1, k) = 0.0;
                    }
                    continue;
                }
                // Two-row steps make up a single-shift sweep and also the last step of a
                // double-shift one, where no third row is left.
                const int ll = std::min(en, double_shift ? k + 3 : k + 2);
                if (k > l) {
                    a1 = a(k, km1);
                    a2 = a(k + 1, km1);
                }
                // A vanished start pair abandons the sweep; the count stays spent.
                if (std::fabs(a1) + std::fabs(a2) == 0.0) break;
                const Reflector2 row(a1, a2);
                for (int j = km1; j <= right; ++j) {
                    row.apply(a(k, j), a(k + 1, j));
                    row.apply(b(k, j), b(k + 1, j));
                }
                if (k > l) a(k + 1, km1) = 0.0;
                if (std::fabs(b(k + 1, k + 1)) + std::fabs(b(k + 1, k)) != 0.0) {
                    columns2(Reflector2(b(k + 1, k + 1), b(k + 1, k)), k + 1, k, ll);
                    b(k + 1, k) = 0.0;
                }
            }
        }
    }
    // Rows after en have already split into finished blocks.
    if (failed) IERR = en;
    // The corner of the triangular B is zero by now and carries the threshold to QZ_EIGENVALUES
    // and QZ_EIGENVECTORS. Both read it from there, so B must be passed on unchanged.
    b(n, 1) = epsb;
}

// Each eigenvalue is returned as the ratio (ALPHA_RE + i ALPHA_IM) / BETA, left undivided because
// BETA may be zero. Blocks of order 2 with real eigenvalues are made triangular in A and B, while
// those with a complex pair stay as they are. Expects the matrices and the corner element that
// QZIT leaves.
void QZ_EIGENVALUES(int n, std::span<double> A, std::span<double> B, std::span<double> ALPHA_RE,
                    std::span<double> ALPHA_IM, std::span<double> BETA, int WANT_VECTORS,
                    std::span<double> Z) {
    const bool vectors = (WANT_VECTORS & 1) != 0;
    const auto un = static_cast<std::size_t>(n);
    if (n <= 0 || !square_ok(n, A) || !square_ok(n, B) || (vectors && !square_ok(n, Z)) ||
        ALPHA_RE.size() < un || ALPHA_IM.size() < un || BETA.size() < un)
        return;
    const Matrix a(A, n), b(B, n), z(Z, n);
    const Vector alfr(ALPHA_RE), alfi(ALPHA_IM), beta(BETA);
    const double epsb = b(n, 1);

    auto real_value = [&](int j) {
        // The sign of b moves to alpha so that beta is never negative: a = 6 and b = -2 give -6
        // and 2, the same ratio.
        alfr(j) = (b(j, j) < 0.0) ? -a(j, j) : a(j, j);
        beta(j) = std::fabs(b(j, j));
        alfi(j) = 0.0;
    };

    for (int en = n; en >= 1; --en) {
        const int na = en - 1;
        // The test en == 1 must come first, since there is no column 0 to read.
        if (en == 1 || a(en, na) == 0.0) {
            real_value(en);
            continue;
        }
        // A 2 x 2 block: index na is handled with en.
        double an = 0.0, bn = 0.0, e = 0.0;
        double a11 = 0.0, a12 = 0.0, a21 = 0.0, a22 = 0.0, b11 = 0.0, b12 = 0.0, b22 = 0.0;
        double x1 = 0.0, x2 = 0.0;
        enum class Next { Right, Left, Complex } next;
        // With b(na, na) negligible, a row reflection alone clears a(en, na), and B stays
        // triangular because its column na has nothing to mix in.
        if (std::fabs(b(na, na)) <= epsb) {
            x1 = a(na, na);
            x2 = a(en, na);
            next = Next::Left;
        } else if (std::fabs(b(en, en)) <= epsb) {
            x1 = a(en, en);
            x2 = a(en, na);
            bn = 0.0;
            next = Next::Right;
        } else {
            // Both blocks are scaled to unit size, so the eigenvalue found below is in units of an
            // / bn.
            an = std::fabs(a(na, na)) + std::fabs(a(na, en)) + std::fabs(a(en, na)) +
                 std::fabs(a(en, en));
            bn = std::fabs(b(na, na)) + std::fabs(b(na, en)) + std::fabs(b(en, en));
            a11 = a(na, na) / an;
            a12 = a(na, en) / an;
            a21 = a(en, na) / an;
            a22 = a(en, en) / an;
            b11 = b(na, na) / bn;
            b12 = b(na, en) / bn;
            b22 = b(en, en) / bn;
            e = a11 / b11;
            const double ei = a22 / b22;
            const double s = a21 / (b11 * b22);
            double t = 0.0;
            // The ratio of smaller magnitude becomes the shift e, and the eigenvalues are e + c
            // plus or minus the root of d. For A with rows (1, 2) and (3, 2) and B the identity,
            // an = 8, bn = 2, e = 1/4, c = 1/8 and d = 25/64. One eigenvalue is then 1, or 4 after
            // scaling by 8/2.
            if (std::fabs(e) <= std::fabs(ei)) {
                t = (a22 - e * b22) / b22;
            } else {
                e = ei;
                t = (a11 - e * b11) / b11;
            }
            const double c = 0.5 * (t - s * b12);
            const double d = c * c + s * (a12 - e * b12);
            if (d < 0.0) {
                next = Next::Complex;
                // The complex pair: only the ratios are formed, from the scaled block.
                e = e + c;
                const double eim = std::sqrt(-d);
                const double a11r = a11 - e * b11, a11i = eim * b11;
                const double a12r = a12 - e * b12, a12i = eim * b12;
                const double a22r = a22 - e * b22, a22i = eim * b22;
                double p1, p1i, p2, p2i;
                // The shifted block is singular, so either row gives the same direction. The
                // larger one is used because it is less affected by rounding.
                if (std::fabs(a11r) + std::fabs(a11i) + std::fabs(a12r) + std::fabs(a12i) >=
                    std::fabs(a21) + std::fabs(a22r) + std::fabs(a22i)) {
                    p1 = a12r;
                    p1i = a12i;
                    p2 = -a11r;
                    p2i = -a11i;
                } else {
                    p1 = a22r;
                    p1i = a22i;
                    p2 = -a21;
                    p2i = 0.0;
                }
                // Forms a complex rotation with real cosine cz and complex sine szr + i szi,
                // normalised to length one. The default sine covers a zero cosine.
                double cz = std::sqrt(p1 * p1 + p1i * p1i);
                double szr = 1.0, szi = 0.0;
                if (cz != 0.0) {
                    szr = (p1 * p2 + p1i * p2i) / cz;
                    szi = (p1 * p2i - p1i * p2) / cz;
                    const double r = std::sqrt(cz * cz + szr * szr + szi * szi);
                    cz /= r;
                    szr /= r;
                    szi /= r;
                }
                // The second rotation comes from whichever of B and A is larger once the
                // eigenvalue is taken into account.
                if (an >= (std::fabs(e) + eim) * bn) {
                    p1 = cz * b11 + szr * b12;
                    p1i = szi * b12;
                    p2 = szr * b22;
                    p2i = szi * b22;
                } else {
                    p1 = cz * a11 + szr * a12;
                    p1i = szi * a12;
                    p2 = cz * a21 + szr * a22;
                    p2i = szi * a22;
                }
                double cq = std::sqrt(p1 * p1 + p1i * p1i);
                double sqr = 1.0, sqi = 0.0;
                if (cq != 0.0) {
                    sqr = (p1 * p2 + p1i * p2i) / cq;
                    sqi = (p1 * p2i - p1i * p2) / cq;
                    const double r = std::sqrt(cq * cq + sqr * sqr + sqi * sqi);
                    cq /= r;
                    sqr /= r;
                    sqi /= r;
                }
                const double ssr = sqr * szr + sqi * szi;
                const double ssi = sqr * szi - sqi * szr;
                // Takes one transformed diagonal pair, tr + i ti from A and dr + i di from B, and
                // makes the denominator real. The sign of tt picks the position, so the member
                // with positive imaginary part goes to na, where QZ_EIGENVECTORS looks for it.
                auto store = [&](double tr, double ti, double dr, double di) {
                    const double tt = ti * dr - tr * di;
                    const int j = (tt < 0.0) ? en : na;
                    const double r = std::sqrt(dr * dr + di * di);
                    beta(j) = bn * r;
                    alfr(j) = an * (tr * dr + ti * di) / r;
                    alfi(j) = an * tt / r;
                };
                store(cq * cz * a11 + cq * szr * a12 + sqr * cz * a21 + ssr * a22,
                      cq * szi * a12 - sqi * cz * a21 + ssi * a22,
                      cq * cz * b11 + cq * szr * b12 + ssr * b22, cq * szi * b12 + ssi * b22);
                store(ssr * a11 - sqr * cz * a12 - cq * szr * a21 + cq * cz * a22,
                      -ssi * a11 - sqi * cz * a12 + cq * szi * a21,
                      ssr * b11 - sqr * cz * b12 + cq * cz * b22, -ssi * b11 - sqi * cz * b12);
            } else {
                // The root gets the sign of c so that the two add without cancelling.
                e = (e + c) + signed_like(std::sqrt(d), c);
                // The block becomes A - eB, which is singular. Its larger row supplies the column
                // reflection that annihilates its column na.
                a11 -= e * b11;
                a12 -= e * b12;
                a22 -= e * b22;
                if (std::fabs(a11) + std::fabs(a12) >= std::fabs(a21) + std::fabs(a22)) {
                    x1 = a12;
                    x2 = a11;
                } else {
                    x1 = a22;
                    x2 = a21;
                }
                next = Next::Right;
            }
        }
        if (next != Next::Complex) {
            bool left = true;
            if (next == Next::Right) {
                const Reflector2 col(x1, x2);
                for (int i = 1; i <= en; ++i) {
                    col.apply(a(i, en), a(i, na));
                    col.apply(b(i, en), b(i, na));
                }
                if (vectors)
                    for (int i = 1; i <= n; ++i) col.apply(z(i, en), z(i, na));
                if (bn == 0.0) {
                    left = false;  // b(en,en) negligible: the right reflection suffices
                } else if (an < std::fabs(e) * bn) {
                    x1 = a(na, na);
                    x2 = a(en, na);
                } else {
                    x1 = b(na, na);
                    x2 = b(en, na);
                }
            }
            if (left && std::fabs(x1) + std::fabs(x2) != 0.0) {
                const Reflector2 row(x1, x2);
                for (int j = na; j <= n; ++j) {
                    row.apply(a(na, j), a(en, j));
                    row.apply(b(na, j), b(en, j));
                }
            }
            // Both elements are now negligible and are set to exact zeros, so the diagonals give
            // the two ratios.
            a(en, na) = 0.0;
            b(en, na) = 0.0;
            real_value(na);
            real_value(en);
        }
        --en;  // na is done
    }
    // For n = 2 this corner is b(en, na), which may have been cleared above, so the threshold is
    // stored again for QZ_EIGENVECTORS.
    b(n, 1) = epsb;
}

namespace {

// (p + i q) / (c + i d) by the ratio method.
void ratio_div(double p, double q, double c, double d, double& re, double& im) {
    // Dividing by the larger of c and d keeps rho within 1 and avoids squares. For (1 + 2i) / (3 +
    // 4i), rho = 0.75 and delta = 6.25, which gives 0.44 + 0.08i.
    if (std::fabs(d) > std::fabs(c)) {
        const double rho = c / d;
        const double delta = d + c * rho;
        const double r = (p * rho + q) / delta;
        im = (q * rho - p) / delta;
        re = r;
    } else {
        const double rho = d / c;
        const double delta = c + d * rho;
        const double r = (p + q * rho) / delta;
        im = (q - p * rho) / delta;
        re = r;
    }
}

}  // namespace

// Back-substitutes for the vectors of the reduced pair, overwriting the upper triangle of B with
// them, and multiplies by the Z of the earlier stages. A real eigenvalue owns one column of Z. A
// complex pair owns two, the real and imaginary parts of the vector whose eigenvalue has positive
// imaginary part.
void QZ_EIGENVECTORS(int n, std::span<const double> A, std::span<double> B,
                     std::span<const double> ALPHA_RE, std::span<const double> ALPHA_IM,
                     std::span<const double> BETA, std::span<double> Z) {
    const auto un = static_cast<std::size_t>(n);
    if (n <= 0 || A.size() < detail::extent(n, n) || !square_ok(n, B) || !square_ok(n, Z) ||
        ALPHA_RE.size() < un || ALPHA_IM.size() < un || BETA.size() < un)
        return;
    const detail::ColumnMajor<const double> a(A, n);
    const Matrix b(B, n), z(Z, n);
    const detail::OneBased<const double> alfr(ALPHA_RE), alfi(ALPHA_IM), beta(BETA);
    const double epsb = b(n, 1);

    for (int en = n; en >= 1; --en) {
        if (alfi(en) == 0.0) {
            const double alfm = alfr(en);
            const double betm = beta(en);
            int m = en;
            // Solves (betm A - alfm B) x = 0 upwards with the last component set to 1. Column en
            // of b receives x, and the columns to its left still hold B, as the rest of the work
            // needs.
            b(en, en) = 1.0;
            bool pending = false;
            double zz = 0.0, s = 0.0;
            for (int i = en - 1; i >= 1; --i) {
                const double w = betm * a(i, i) - alfm * b(i, i);
                double r = 0.0;
                for (int j = m; j <= en; ++j) r += (betm * a(i, j) - alfm * b(i, j)) * b(j, en);
                // A nonzero subdiagonal element makes row i the lower row of a block of order 2.
                // Its equation is kept in zz and s until the upper row is reached. m stays put
                // meanwhile, so the sum for the upper row leaves out the unknown not yet solved.
                if (i > 1 && !pending && betm * a(i, i - 1) != 0.0) {
                    zz = w;
                    s = r;
                    pending = true;
                    continue;
                }
                m = i;
                if (!pending) {
                    // A zero pivot, as a repeated eigenvalue can give, is replaced by the
                    // threshold.
                    const double t = (w == 0.0) ? epsb : w;
                    b(i, en) = -r / t;
                } else {
                    const double x = betm * a(i, i + 1) - alfm * b(i, i + 1);
                    const double y = betm * a(i + 1, i);
                    // q is the determinant of the two held equations, solved together for
                    // components i and i + 1. The second is found by dividing by the larger of x
                    // and zz.
                    const double q = w * zz - x * y;
                    const double t = (x * s - zz * r) / q;
                    b(i, en) = t;
                    b(i + 1, en) =
                        (std::fabs(x) <= std::fabs(zz)) ? (-s - y * t) / zz : (-r - w * t) / x;
                    pending = false;
                }
            }
            continue;
        }
        // A complex pair, en its second member: the vector of the member at na.
        const int na = en - 1;
        const double almr = alfr(na);
        const double almi = alfi(na);
        const double betm = beta(na);
        int m = na;
        {
            // The last component is fixed at the imaginary unit, stored as 0 in column na and 1 in
            // column en. The last row then gives the component at na, with y nonzero because the
            // block did not split.
            const double y = betm * a(en, na);
            const double bee = b(en, en);
            b(na, na) = -almi * bee / y;
            b(na, en) = (almr * bee - betm * a(en, en)) / y;
            b(en, na) = 0.0;
            b(en, en) = 1.0;
        }
        bool pending = false;
        double zz = 0.0, z1 = 0.0, r = 0.0, s = 0.0;
        for (int i = na - 1; i >= 1; --i) {
            // w + i w1 is the complex diagonal coefficient, and ra + i sa collects the terms of
            // the components already solved.
            const double w = betm * a(i, i) - almr * b(i, i);
            const double w1 = -almi * b(i, i);
            double ra = 0.0, sa = 0.0;
            for (int j = m; j <= en; ++j) {
                const double x = betm * a(i, j) - almr * b(i, j);
                const double x1 = -almi * b(i, j);
                ra += x * b(j, na) - x1 * b(j, en);
                sa += x * b(j, en) + x1 * b(j, na);
            }
            // As in the real case, the lower row of a block of order 2 waits for the upper one.
            if (i > 1 && !pending && betm * a(i, i - 1) != 0.0) {
                zz = w;
                z1 = w1;
                r = ra;
                s = sa;
                pending = true;
                continue;
            }
            m = i;
            if (!pending) {
                ratio_div(-ra, -sa, w, w1, b(i, na), b(i, en));
                continue;
            }
            const double x = betm * a(i, i + 1) - almr * b(i, i + 1);
            const double x1 = -almi * b(i, i + 1);
            const double y = betm * a(i + 1, i);
            // Component i + 1 is the quotient of tr + i ti by the complex determinant dr + i di,
            // where a zero determinant is replaced by the threshold.
            const double tr = y * ra - w * r + w1 * s;
            const double ti = y * sa - w * s - w1 * r;
            double dr = w * zz - w1 * z1 - x * y;
            const double di = w * z1 + w1 * zz - x1 * y;
            if (dr == 0.0 && di == 0.0) dr = epsb;
            ratio_div(tr, ti, dr, di, b(i + 1, na), b(i + 1, en));
            pending = false;
            // Component i comes from the held lower row when its coefficient y outweighs the
            // diagonal one, and otherwise from the upper row.
            if (std::fabs(y) > std::fabs(w) + std::fabs(w1)) {
                b(i, na) = (-r - zz * b(i + 1, na) + z1 * b(i + 1, en)) / y;
                b(i, en) = (-s - zz * b(i + 1, en) - z1 * b(i + 1, na)) / y;
            } else {
                ratio_div(-ra - x * b(i + 1, na) + x1 * b(i + 1, en),
                          -sa - x * b(i + 1, en) - x1 * b(i + 1, na), w, w1, b(i, na), b(i, en));
            }
        }
        --en;  // na is done
    }

    // The vectors of the reduced pair, in b's upper triangle, times Z; from the last column,
    // so that each column reads only columns not yet replaced.
    for (int j = n; j >= 1; --j) {
        for (int i = 1; i <= n; ++i) {
            double sum = 0.0;
            for (int k = 1; k <= j; ++k) sum += z(i, k) * b(k, j);
            z(i, j) = sum;
        }
    }

    // Scales each vector so that its largest component has magnitude 1. A complex pair is scaled
    // as one vector when its second column is reached, so the first column only sets the flag.
    bool pair = false;
    for (int j = 1; j <= n; ++j) {
        double d = 0.0;
        if (pair) {
            for (int i = 1; i <= n; ++i) {
                // The modulus is formed from scaled parts to avoid overflow: parts 3 and 4 give
                // rho = 7 and a modulus of 5.
                const double rho = std::fabs(z(i, j - 1)) + std::fabs(z(i, j));
                if (rho == 0.0) continue;
                const double u = z(i, j - 1) / rho;
                const double v = z(i, j) / rho;
                d = std::max(d, rho * std::sqrt(u * u + v * v));
            }
            for (int i = 1; i <= n; ++i) {
                z(i, j - 1) /= d;
                z(i, j) /= d;
            }
            pair = false;
        } else if (alfi(j) != 0.0) {
            pair = true;
        } else {
            for (int i = 1; i <= n; ++i) d = std::max(d, std::fabs(z(i, j)));
            for (int i = 1; i <= n; ++i) z(i, j) /= d;
        }
    }
}

// The order of the stages is fixed, because each works on the form of A, B and Z that the one
// before leaves. Both input matrices are overwritten. If QZIT fails, its IERR is returned and the
// ALPHA and BETA arrays are not filled.
void RGG(int n, std::span<double> A, std::span<double> B, std::span<double> ALPHA_RE,
         std::span<double> ALPHA_IM, std::span<double> BETA, int WANT_VECTORS, std::span<double> Z,
         int& IERR) {
    const bool vectors = (WANT_VECTORS & 1) != 0;
    if (n <= 0) {
        IERR = 0;
        return;
    }
    const auto un = static_cast<std::size_t>(n);
    if (!square_ok(n, A) || !square_ok(n, B) || (vectors && !square_ok(n, Z)) ||
        ALPHA_RE.size() < un || ALPHA_IM.size() < un || BETA.size() < un)
        return;
    QZ_HESS_TRIANG(n, A, B, WANT_VECTORS, Z);
    // A tolerance of zero makes QZIT use Eigen_Epsilon.
    const double tol = 0.0;
    QZIT(n, A, B, tol, WANT_VECTORS, Z, IERR);
    if (IERR != 0) {
        detail::set_eigen_error(" RGG - Fatal error!: Error return from QZIT");
        return;
    }
    QZ_EIGENVALUES(n, A, B, ALPHA_RE, ALPHA_IM, BETA, WANT_VECTORS, Z);
    if (vectors) QZ_EIGENVECTORS(n, A, B, ALPHA_RE, ALPHA_IM, BETA, Z);
}

}  // namespace Eigen_Tools
