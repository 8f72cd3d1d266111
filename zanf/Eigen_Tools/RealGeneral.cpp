// The two drivers of the real general eigenproblem and inverse iteration on a real upper
// Hessenberg matrix.
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "zanf/Eigen_Tools.h"
#include "zanf/Eigen_Tools/Internal.h"

namespace Eigen_Tools {

namespace {

// Work storage of a call: on the stack for the small orders the magnetic constraints use
// once per site, on the heap beyond.
template <typename T, std::size_t Small>
class Work {
public:
    // Orders up to Small stay in the object's own array and larger ones go to the vector, so
    // Work<double, 8> takes n = 8 on the stack and n = 9 on the heap. view_ can point into the
    // object itself, so a Work has to stay where it was built: the view of a copy would still
    // refer to the array of the original.
    explicit Work(std::size_t size) {
        if (size <= Small) {
            view_ = std::span<T>(small_.data(), size);
        } else {
            large_.assign(size, T{});
            view_ = std::span<T>(large_);
        }
    }
    std::span<T> span() const { return view_; }

private:
    std::array<T, Small> small_{};
    std::vector<T> large_;
    std::span<T> view_;
};

// Checks the sizes before a driver touches its matrix. Z is measured only when vectors are wanted,
// so a caller asking for eigenvalues alone may pass an empty span.
bool driver_spans_ok(int n, std::span<double> A, std::span<double> WR, std::span<double> WI,
                     bool vectors, std::span<double> Z) {
    const std::size_t nn = detail::extent(n, n);
    return A.size() >= nn && WR.size() >= static_cast<std::size_t>(n) &&
           WI.size() >= static_cast<std::size_t>(n) && (!vectors || Z.size() >= nn);
}

// Eigenvalues of the reduced Hessenberg form, or with vectors: accumulate the reduction into Z
// (the driver's own step), HQR2, then undo the balancing.
template <class Accumulate>
void solve_hessenberg(int n, int low, int high, std::span<double> A, std::span<double> WR,
                      std::span<double> WI, bool vectors, std::span<double> Z,
                      std::span<const double> scale, Accumulate accumulate, const char* hqr_error,
                      const char* hqr2_error, int& IERR) {
    // Balancing is a similarity transformation and leaves the eigenvalues as they are, so without
    // vectors there is nothing to undo.
    if (!vectors) {
        HQR(n, low, high, A, WR, WI, IERR);
        if (IERR != 0) detail::set_eigen_error(hqr_error);
        return;
    }
    // The accumulation reads the record of the reduction out of A and fills Z, and HQR2 then works
    // on both, so it has to come first.
    accumulate();
    HQR2(n, low, high, A, WR, WI, Z, IERR);
    // After a failure the back-transformation is skipped, so Z does not hold eigenvectors of the
    // caller's matrix.
    if (IERR != 0) {
        detail::set_eigen_error(hqr2_error);
        return;
    }
    BALANCE_REAL_BACK(n, low, high, scale, n, Z);
}

}  // namespace

// A is overwritten on the way, so a caller who still needs the matrix must keep a copy. The low
// and high set by BALANCE_REAL bound the rows that the later steps reduce, and scale has to
// survive until the balancing is undone.
void RG_ELM(int n, std::span<double> A, std::span<double> WR, std::span<double> WI,
            int WANT_VECTORS, std::span<double> Z, int& IERR) {
    if (n < 1) {
        IERR = 0;
        return;
    }
    // Only the lowest bit counts: 1 and 3 ask for vectors, 0 and 2 do not.
    const bool vectors = (WANT_VECTORS & 1) != 0;
    if (!driver_spans_ok(n, A, WR, WI, vectors, Z)) return;
    const auto un = static_cast<std::size_t>(n);
    Work<double, 8> scale(un);
    Work<int, 8> ind(un);
    int low = 1, high = n;
    BALANCE_REAL(n, A, low, high, scale.span());
    HESS_ELIM(n, low, high, A, ind.span());
    solve_hessenberg(
        n, low, high, A, WR, WI, vectors, Z, scale.span(),
        [&] { HESS_ELIM_ACCUM(n, low, high, A, ind.span(), Z); },
        " RG_ELM - Fatal error!: Error return from HQR",
        " RG_ELM - Fatal error!: Error return from HQR2", IERR);
}

void RG_ORT(int n, std::span<double> A, std::span<double> WR, std::span<double> WI,
            int WANT_VECTORS, std::span<double> Z, int& IERR) {
    if (n < 1) {
        IERR = 0;
        return;
    }
    const bool vectors = (WANT_VECTORS & 1) != 0;
    if (!driver_spans_ok(n, A, WR, WI, vectors, Z)) return;
    // One block of 2n holds both records, so the stack again serves up to n = 8. They need
    // separate halves because HESS_ORTH_ACCUM uses ort as scratch while scale is still waiting for
    // BALANCE_REAL_BACK.
    Work<double, 16> work(2 * static_cast<std::size_t>(n));
    const std::span<double> scale = work.span().first(static_cast<std::size_t>(n));
    const std::span<double> ort = work.span().last(static_cast<std::size_t>(n));
    int low = 1, high = n;
    BALANCE_REAL(n, A, low, high, scale);
    HESS_ORTH(n, low, high, A, ort);
    solve_hessenberg(
        n, low, high, A, WR, WI, vectors, Z, scale, [&] { HESS_ORTH_ACCUM(n, low, high, A, ort, Z); },
        " RG_ORT: Error return from HQR", " RG_ORT: Error return from HQR2", IERR);
}

// For each selected eigenvalue, reduces A minus that eigenvalue to a triangle and solves back from
// a tiny vector; strong growth shows that the solution is close to an eigenvector. A real
// eigenvalue fills one column of Z_, a complex one two: real part, then imaginary part. WR_ and
// SELECT_ change too, since close eigenvalues are moved apart and the second flag of a pair can be
// cleared.
void HESS_INVERSE_ITERATION(int n, std::span<const double> A_, std::span<double> WR_,
                            std::span<const double> WI_, std::span<int> SELECT_, int mm, int& m,
                            std::span<double> Z_, int& ierr) {
    if (n < 1) {
        ierr = 0;
        return;
    }
    const auto un = static_cast<std::size_t>(n);
    const int columns = mm > 0 ? mm : 0;
    if (A_.size() < detail::extent(n, n) || WR_.size() < un || WI_.size() < un ||
        SELECT_.size() < un || Z_.size() < detail::extent(n, columns))
        return;
    const detail::ColumnMajor<const double> a(A_, n);
    const detail::OneBased<double> wr(WR_);
    const detail::OneBased<const double> wi(WI_);
    const detail::OneBased<int> select(SELECT_);
    const detail::ColumnMajor<double> z(Z_, n);
    auto flagged = [&](int i) { return (select(i) & 1) != 0; };

    // The shifted block C = A - lambda I, real and imaginary parts each in an n by n array.
    std::vector<double> storage(2 * detail::extent(n, n) + 2 * un, 0.0);
    // For n = 3 the layout is re at 0, im at 9, vr at 18 and vi at 21, 24 doubles in all.
    const std::span<double> all(storage);
    const detail::ColumnMajor<double> re(all.subspan(0, detail::extent(n, n)), n);
    const detail::ColumnMajor<double> im(all.subspan(detail::extent(n, n), detail::extent(n, n)), n);
    const detail::OneBased<double> vr(all.subspan(2 * detail::extent(n, n), un));
    const detail::OneBased<double> vi(all.subspan(2 * detail::extent(n, n) + un, un));

    // Place of k within a conjugate pair, whose members must be neighbours in WR_ and WI_. It
    // advances at the end of each pass, whether or not k is selected.
    enum class Pair { none, first, second };
    Pair pair = Pair::none;
    ierr = 0;
    int s = 1;
    int nb = 0;
    double eps = 0.0, growto = 0.0, rtnb = 0.0;

    for (int k = 1; k <= n; ++k) {
        if (wi(k) != 0.0 && pair != Pair::second) {
            pair = Pair::first;
            // The vectors of a pair are conjugates of each other, so when both are flagged only
            // the first is computed.
            if (k < n && flagged(k) && flagged(k + 1)) select(k + 1) = 0;
        }
        if (flagged(k)) {
            const bool complex = wi(k) != 0.0;
            if (s + (complex ? 1 : 0) > columns) {
                // The value tells two cases apart. With n = 3, -7 means only that the columns ran
                // out, while an earlier failure at k = 2 gives -2 - 3 = -5. m counts the columns
                // already filled.
                ierr = ierr == 0 ? -(2 * n + 1) : ierr - n;
                m = s - 1;
                return;
            }
            // The block runs from row 1 to the first row at or after k with a zero below its
            // diagonal. Later eigenvalues up to nb share it, so its norm and tolerances are
            // computed once.
            if (k > nb) {
                nb = k;
                while (nb < n && a(nb + 1, nb) != 0.0) ++nb;
                double norm = 0.0;
                for (int r = 1; r <= nb; ++r) {
                    double row = 0.0;
                    for (int c = std::max(1, r - 1); c <= nb; ++c) row += std::fabs(a(r, c));
                    if (row > norm) norm = row;
                }
                // A zero norm becomes 1 to keep eps positive: eps replaces zero pivots, separates
                // close eigenvalues and sizes the starting vector.
                if (norm == 0.0) norm = 1.0;
                eps = Eigen_Epsilon * norm;
                rtnb = std::sqrt(static_cast<double>(nb));
                growto = 0.1 / rtnb;
            }

            double lr = wr(k);
            const double li = wi(k);
            if (k > 1) {
                // Each eigenvalue starts from the same kind of vector, so two equal shifts in one
                // block would give the same result twice. lr rises until no flagged earlier
                // eigenvalue lies within eps of it in both parts.
                for (int i = k - 1; i >= 1; --i) {
                    if (flagged(i) && std::fabs(wr(i) - lr) < eps && std::fabs(wi(i) - li) < eps) {
                        // A shift far above the block's norm would not move by eps: take the
                        // next double, so that the scan always comes to an end.
                        const double raised = lr + eps;
                        lr = raised != lr ? raised
                                          : std::nextafter(lr, std::numeric_limits<double>::infinity());
                        i = k;  // scan again from k - 1
                    }
                }
                // Storing the moved value lets later eigenvalues be compared with the shift really
                // used; the other member of the pair gets it too, so that their real parts stay
                // equal.
                wr(k) = lr;
                if (pair == Pair::first && k < n)
                    wr(k + 1) = lr;
                else if (pair == Pair::second)
                    wr(k - 1) = lr;
            }

            for (int r = 1; r <= nb; ++r) {
                // Only the Hessenberg part is copied, so multipliers or vectors that a reduction
                // left below the subdiagonal do no harm.
                for (int c = std::max(1, r - 1); c <= nb; ++c) re(r, c) = a(r, c);
                re(r, r) = re(r, r) - lr;
                vr(r) = eps;
            }

            if (!complex) {
                // With a single subdiagonal, the pivot is chosen between two neighbouring rows.
                // The multipliers are dropped and vr is not transformed: the starting vector is
                // taken as the right side of the triangular system itself.
                for (int i = 2; i <= nb; ++i) {
                    const int p = i - 1;
                    if (std::fabs(re(i, p)) > std::fabs(re(p, p)))
                        for (int c = p; c <= nb; ++c) std::swap(re(i, c), re(p, c));
                    // After the exchange a zero pivot means that both candidates were zero, so x
                    // is 0 / eps = 0 and the row below stays as it is.
                    if (re(p, p) == 0.0) re(p, p) = eps;
                    const double x = re(i, p) / re(p, p);
                    if (x != 0.0)
                        for (int c = i; c <= nb; ++c) re(i, c) = re(i, c) - x * re(p, c);
                }
                if (re(nb, nb) == 0.0) re(nb, nb) = eps;
            } else {
                // Only row 1 of im needs a start: step i writes row i from its diagonal onwards
                // before it is read, so values left by an earlier k have no effect.
                im(1, 1) = -li;
                for (int c = 2; c <= n; ++c) im(1, c) = 0.0;
                for (int i = 2; i <= nb; ++i) {
                    const int p = i - 1;
                    double w = re(i, p);
                    double t = im(p, p);
                    double q = re(p, p) * re(p, p) + t * t;
                    // Squared moduli are compared, which saves a root. Row i is still real except
                    // for -li on its diagonal, so the loop treats it as real and the terms with li
                    // are added afterwards.
                    if (w * w > q) {
                        const double x = re(p, p) / w;
                        const double y = t / w;
                        re(p, p) = w;
                        im(p, p) = 0.0;
                        for (int c = i; c <= nb; ++c) {
                            const double v = re(i, c);
                            re(i, c) = re(p, c) - x * v;
                            re(p, c) = v;
                            im(i, c) = im(p, c) - y * v;
                            im(p, c) = 0.0;
                        }
                        re(i, i) = re(i, i) - y * li;
                        im(p, i) = -li;
                        im(i, i) = im(i, i) + x * li;
                    } else {
                        if (q == 0.0) {
                            re(p, p) = eps;
                            im(p, p) = 0.0;
                            t = 0.0;
                            q = eps * eps;
                        }
                        // x + iy is the multiplier w / (re + i t). For w = 2 and a pivot of 3 +
                        // 4i, q = 25, x = 0.24 and y = -0.32.
                        w = w / q;
                        const double x = re(p, p) * w;
                        const double y = -t * w;
                        for (int c = i; c <= nb; ++c) {
                            const double v = im(p, c);
                            im(i, c) = -x * v - y * re(p, c);
                            re(i, c) = re(i, c) - x * re(p, c) + y * v;
                        }
                        im(i, i) = im(i, i) - li;
                    }
                }
                if (re(nb, nb) == 0.0 && im(nb, nb) == 0.0) re(nb, nb) = eps;
            }

            bool accepted = false;
            for (int na = 0;;) {
                if (!complex) {
                    for (int r = nb; r >= 1; --r) {
                        double sum = 0.0;
                        for (int c = r + 1; c <= nb; ++c) sum += re(r, c) * vr(c);
                        vr(r) = (vr(r) - sum) / re(r, r);
                    }
                } else {
                    for (int r = nb; r >= 1; --r) {
                        // The right side is real, so y starts at zero. vi needs no start, because
                        // each row reads only entries already solved below it.
                        double x = vr(r), y = 0.0;
                        for (int c = r + 1; c <= nb; ++c) {
                            x = x - re(r, c) * vr(c) + im(r, c) * vi(c);
                            y = y - re(r, c) * vi(c) - im(r, c) * vr(c);
                        }
                        COMPLEX_DIV(x, y, re(r, r), im(r, r), vr(r), vi(r));
                    }
                }
                ++na;
                double nu = 0.0, largest = -1.0;
                int j = 1;
                for (int r = 1; r <= nb; ++r) {
                    const double size = complex ? SAFE_HYPOT(vr(r), vi(r)) : std::fabs(vr(r));
                    nu += size;
                    if (size > largest) {
                        largest = size;
                        j = r;
                    }
                }
                // For nb = 4, growto is 0.1 / 2 = 0.05, which the sum of the moduli must reach
                // from entries of the size of eps.
                if (nu >= growto) {
                    accepted = true;
                    if (!complex) {
                        // Dividing by the entry of largest modulus makes that entry 1; the complex
                        // branch does the same with a complex divisor.
                        const double f = 1.0 / vr(j);
                        for (int r = 1; r <= nb; ++r) z(r, s) = vr(r) * f;
                    } else {
                        const double gr = vr(j), gi = vi(j);
                        for (int r = 1; r <= nb; ++r) COMPLEX_DIV(vr(r), vi(r), gr, gi, z(r, s), z(r, s + 1));
                    }
                    break;
                }
                if (na >= nb) break;
                // A fresh start for the next attempt. For nb = 4 and na = 1 it is eps, eps/3,
                // eps/3 and eps/3 - 2 eps = -5/3 eps. The lowered entry moves up one row per
                // attempt, so no start is repeated.
                vr(1) = eps;
                for (int r = 2; r <= nb; ++r) vr(r) = eps / (rtnb + 1.0);
                vr(nb - na + 1) = vr(nb - na + 1) - eps * rtnb;
            }
            const int width = complex ? 2 : 1;
            if (accepted) {
                for (int c = s; c < s + width; ++c)
                    for (int r = nb + 1; r <= n; ++r) z(r, c) = 0.0;
            } else {
                // A later failure overwrites this, so ierr names the last one. The zeroed columns
                // still count, which keeps the later vectors in their places.
                ierr = -k;
                for (int c = s; c < s + width; ++c)
                    for (int r = 1; r <= n; ++r) z(r, c) = 0.0;
            }
            s += width;
        }
        if (pair == Pair::second)
            pair = Pair::none;
        else if (pair == Pair::first)
            pair = Pair::second;
    }
    m = s - 1;
}

}  // namespace Eigen_Tools
