// Real symmetric matrices in packed storage (lower triangle row by row): Householder
// reduction to tridiagonal form with the reflections kept in the packed vector, their
// back-transformation, and the drivers RSP (all eigenpairs) and RSPP (some of them).
//
// Packed positions and N(N+1)/2 are formed in 64-bit arithmetic: in int they overflow
// above N = 46340 and would point anywhere.
#include <cmath>
#include <cstdint>
#include <vector>

#include "zanf/Eigen_Tools.h"
#include "zanf/Eigen_Tools/Internal.h"

namespace Eigen_Tools {

namespace {

using detail::ColumnMajor;
using detail::OneBased;

// Number of packed elements of order n (n >= 0).
std::size_t packed_length(int n) {
    const auto un = static_cast<std::uint64_t>(n);
    return static_cast<std::size_t>(un * (un + 1) / 2);
}

// Position, from 0, of packed element (i, j), j <= i, both from 1.
std::size_t packed_row_base(int i) {
    const auto ui = static_cast<std::uint64_t>(i);
    return static_cast<std::size_t>(ui * (ui - 1) / 2);
}

bool vector_fits(std::span<double> v, int n) { return v.size() >= static_cast<std::size_t>(n); }

// The NV test shared by both drivers: a packed vector declared shorter than the order needs
// is refused with IERR = 20 N before anything is touched.
bool nv_refused(int n, int NV, std::string_view message, int& IERR) {
    if (NV >= 0 && static_cast<std::uint64_t>(NV) >= packed_length(n)) return false;
    IERR = static_cast<int>(20LL * n);  // n < 1 never reaches here; wraps as int does
    detail::set_eigen_error(message);
    return true;
}

}  // namespace

void TRIDIAG_HOUSE_PACKED(int n, int NV, std::span<double> A_, std::span<double> D_,
                          std::span<double> E_, std::span<double> E2_) {
    (void)NV;  // the span carries the length
    if (n < 1 || A_.size() < packed_length(n) || !vector_fits(D_, n) || !vector_fits(E_, n) ||
        !vector_fits(E2_, n))
        return;
    const OneBased<double> d(D_), e(E_), e2(E2_);
    double* const a = A_.data();  // a[p - 1] is packed position p

    for (int i = n; i >= 1; --i) {
        const int l = i - 1;
        const std::size_t b = packed_row_base(i);
        double h = 0.0;
        double scale = 0.0;
        for (int k = 1; k <= l; ++k) {
            d(k) = a[b + k - 1];
            scale += std::fabs(d(k));
        }
        if (l < 1 || scale == 0.0) {
            e(i) = 0.0;
            e2(i) = 0.0;
            h = 0.0;
        } else {
            for (int k = 1; k <= l; ++k) {
                d(k) /= scale;
                h += d(k) * d(k);
            }
            e2(i) = (scale * scale) * h;
            double f = d(l);
            double g = (f >= 0.0) ? -std::sqrt(h) : std::sqrt(h);
            e(i) = scale * g;
            h -= f * g;
            d(l) = f - g;
            a[b + l - 1] = scale * d(l);
            if (l != 1) {
                // p = B u / h over the packed leading block.
                std::size_t jk = 0;
                for (int j = 1; j <= l; ++j) {
                    f = d(j);
                    g = 0.0;
                    for (int k = 1; k <= j - 1; ++k) {
                        g += a[jk] * d(k);
                        e(k) += a[jk] * f;
                        ++jk;
                    }
                    e(j) = g + a[jk] * f;
                    ++jk;
                }
                f = 0.0;
                for (int j = 1; j <= l; ++j) {
                    e(j) /= h;
                    f += e(j) * d(j);
                }
                const double hh = f / (h + h);
                for (int j = 1; j <= l; ++j) e(j) -= hh * d(j);
                jk = 0;
                for (int j = 1; j <= l; ++j) {
                    f = d(j);
                    g = e(j);
                    for (int k = 1; k <= j; ++k) {
                        a[jk] = a[jk] - f * e(k) - g * d(k);
                        ++jk;
                    }
                }
            }
        }
        d(i) = a[b + i - 1];
        a[b + i - 1] = scale * std::sqrt(h);
    }
}

void TRIDIAG_BACK_PACKED(int n, int NV, std::span<const double> A_, int M,
                         std::span<double> Z_) {
    (void)NV;
    if (M <= 0 || n < 2) return;
    if (A_.size() < packed_length(n) || Z_.size() < detail::extent(n, M)) return;
    const ColumnMajor<double> z(Z_, n);
    const double* const a = A_.data();
    for (int i = 2; i <= n; ++i) {
        const std::size_t b = packed_row_base(i);
        const double h = a[b + i - 1];
        if (h == 0.0) continue;
        for (int j = 1; j <= M; ++j) {
            double s = 0.0;
            for (int k = 1; k <= i - 1; ++k) s += a[b + k - 1] * z(k, j);
            s = (s / h) / h;  // never h * h, which could underflow
            for (int k = 1; k <= i - 1; ++k) z(k, j) -= s * a[b + k - 1];
        }
    }
}

void RSP(int n, int NV, std::span<double> A, std::span<double> W, int MATZ,
         std::span<double> Z, int& IERR) {
    if (n < 1) {
        IERR = 0;
        return;
    }
    if (nv_refused(n, NV, " RSP - Fatal error!: NV too small", IERR)) return;
    const bool vectors = (MATZ & 1) != 0;
    if (A.size() < packed_length(n) || !vector_fits(W, n)) return;
    if (vectors && Z.size() < detail::extent(n, n)) return;
    const auto un = static_cast<std::size_t>(n);
    std::vector<double> work(2 * un);
    const std::span<double> e(work.data(), un), e2(work.data() + un, un);
    TRIDIAG_HOUSE_PACKED(n, NV, A, W, e, e2);
    if (!vectors) {
        TQLRAT(n, W, e2, IERR);
        if (IERR != 0) detail::set_eigen_error(" RSP - Fatal error!: Error return from TQLRAT");
        return;
    }
    IDENTITY_MATRIX(n, Z);
    TQL2(n, W, e, Z, IERR);
    if (IERR != 0) {
        detail::set_eigen_error(" RSP - Fatal error!: Error return from TQL2");
        return;
    }
    TRIDIAG_BACK_PACKED(n, NV, A, n, Z);
}

void RSPP(int n, int NV, std::span<double> A, std::span<double> W, int MATZ,
          std::span<double> Z, int M, int TYPE, int& IERR) {
    if (n < 1) {
        IERR = 0;
        return;
    }
    // A short packed vector is refused as RSP refuses it, never read past its end.
    if (nv_refused(n, NV, " RSPP - Fatal error!: NV too small", IERR)) return;
    if (M > n) M = n;  // columns beyond N are never written
    const bool vectors = (MATZ & 1) != 0;
    if (A.size() < packed_length(n) || !vector_fits(W, n)) return;
    if (vectors && M > 0 && Z.size() < detail::extent(n, M)) return;
    const auto un = static_cast<std::size_t>(n);
    std::vector<double> work(4 * un);
    const std::span<double> d(work.data(), un), e(work.data() + un, un),
        e2(work.data() + 2 * un, un), bd(work.data() + 3 * un, un);
    std::vector<int> ind(un);
    TRIDIAG_HOUSE_PACKED(n, NV, A, d, e, e2);
    double eps1 = 0.0;
    RATQR(n, eps1, d, e, e2, M, W, ind, bd, TYPE, 0, IERR);
    if (IERR != 0) {
        detail::set_eigen_error(" RSPP - Fatal error!: Error return from RATQR");
        return;
    }
    if (!vectors) return;
    TINVIT(n, d, e, e2, M, W, ind, Z, IERR);
    if (IERR != 0) {
        detail::set_eigen_error(" RSPP - Fatal error!: Error return from TINVIT");
        return;
    }
    TRIDIAG_BACK_PACKED(n, NV, A, M, Z);
}

}  // namespace Eigen_Tools
