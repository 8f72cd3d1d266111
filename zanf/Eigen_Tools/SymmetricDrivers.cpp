// The real symmetric drivers in full and band storage (RS, RSB, RSM), the Cholesky reduction
// of the A B and B A problems (REDUC2) and the generalised symmetric drivers RSG, RSGAB and
// RSGBA. The drivers only wire work vectors between kernels and report failures.
#include <climits>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "zanf/Eigen_Tools.h"
#include "zanf/Eigen_Tools/Internal.h"

namespace Eigen_Tools {

namespace {

using detail::ColumnMajor;
using detail::OneBased;

// n is converted to an unsigned size, so a negative n becomes a huge length and the test gives
// false.
bool vector_fits(std::span<double> v, int n) { return v.size() >= static_cast<std::size_t>(n); }

// Work vectors of n reals each, released on return.
struct WorkVectors {
    // The product is formed in size_t, so a large n cannot overflow int. The elements start at
    // zero.
    WorkVectors(int n, int count)
        : n_(static_cast<std::size_t>(n)), storage_(n_ * static_cast<std::size_t>(count)) {}
    // k counts from 0 and is not checked against count. The span only views storage_, so it must
    // not outlive the WorkVectors object.
    std::span<double> operator[](int k) {
        return std::span<double>(storage_.data() + n_ * static_cast<std::size_t>(k), n_);
    }

private:
    // Must stay declared before storage_: members are initialised in declaration order, and the
    // initialiser of storage_ multiplies by n_.
    std::size_t n_;
    std::vector<double> storage_;
};

// The reduction routine has just stored its own message; the driver's text goes in front of
// it, the reduction's trailing blanks removed.
void report_reduction_failure(std::string_view driver_text) {
    // own is a view of the stored message, not a copy. The joined text is therefore built in a
    // separate string before set_eigen_error replaces that message.
    std::string_view own(Eigen_Error_Message);
    const auto last = own.find_last_not_of(' ');
    own = (last == std::string_view::npos) ? std::string_view() : own.substr(0, last + 1);
    std::string text(driver_text);
    text += own;
    detail::set_eigen_error(text);
}

enum class Reduction { ax_lambda_bx, ab, ba };

// reduction is a prefix that the reduction's own message follows, so it ends in a separator and a
// blank. The other two are complete messages.
struct GeneralisedTexts {
    std::string_view reduction;
    std::string_view tqlrat;
    std::string_view tql2;
};

// Turns the problem into a standard symmetric one with the factor L of B = L L^T, solves that
// through the tridiagonal form, and maps the vectors back. A and B are overwritten; L stays in B
// below the diagonal, with its diagonal in dl.
void generalised_driver(Reduction kind, const GeneralisedTexts& texts, int n,
                        std::span<double> A, std::span<double> B, std::span<double> W,
                        int MATZ, std::span<double> Z, int& IERR) {
    if (n < 1) {
        IERR = 0;
        return;
    }
    // Only the lowest bit counts: MATZ = 1 or 3 asks for vectors, MATZ = 2 gives eigenvalues only.
    const bool vectors = (MATZ & 1) != 0;
    // Too short an array ends the call before anything is written, IERR included.
    if (A.size() < detail::extent(n, n) || B.size() < detail::extent(n, n) || !vector_fits(W, n))
        return;
    if (vectors && Z.size() < detail::extent(n, n)) return;
    WorkVectors work(n, 2);
    const std::span<double> dl = work[0], e = work[1];
    if (kind == Reduction::ax_lambda_bx)
        REDUC(n, A, B, dl, IERR);
    else
        REDUC2(n, A, B, dl, IERR);
    if (IERR != 0) {
        report_reduction_failure(texts.reduction);
        return;
    }
    if (!vectors) {
        // L's diagonal is not needed again on this path: DL takes the squared sub-diagonal.
        TRIDIAG_HOUSE(n, A, W, e, dl);
        TQLRAT(n, W, dl, IERR);
        if (IERR != 0) detail::set_eigen_error(texts.tqlrat);
        return;
    }
    // Here dl must survive until the back-transformation, so this path uses the reduction that
    // takes no vector for the squares.
    TRIDIAG_HOUSE_Z(n, A, W, e, Z);
    TQL2(n, W, e, Z, IERR);
    if (IERR != 0) {
        detail::set_eigen_error(texts.tql2);
        return;
    }
    // With y a vector of the reduced matrix, the B A problem needs x = L y, while the other two
    // kinds both need x = L^-T y. For A B: A B L^-T y = A L y = L^-T (L^T A L) y = lambda x.
    if (kind == Reduction::ba)
        GEN_BACK_B(n, B, dl, n, Z);
    else
        GEN_BACK(n, B, dl, n, Z);
}

}  // namespace

void RS(int n, std::span<double> A, std::span<double> W, int MATZ, std::span<double> Z,
        int& IERR) {
    if (n < 1) {
        IERR = 0;
        return;
    }
    const bool vectors = (MATZ & 1) != 0;
    if (A.size() < detail::extent(n, n) || !vector_fits(W, n)) return;
    if (vectors && Z.size() < detail::extent(n, n)) return;
    WorkVectors work(n, 2);
    const std::span<double> e = work[0], e2 = work[1];
    if (!vectors) {
        TRIDIAG_HOUSE(n, A, W, e, e2);
        TQLRAT(n, W, e2, IERR);
        // IERR = l means that value l did not settle in 30 iterations. W(1) to W(l-1) are then
        // final and ascending; the rest of W is not usable.
        if (IERR != 0) detail::set_eigen_error(" RS - Fatal error!: Error return from TQLRAT");
        return;
    }
    TRIDIAG_HOUSE_Z(n, A, W, e, Z);
    TQL2(n, W, e, Z, IERR);
    // Unlike TQLRAT, TQL2 sorts only after the last value is found. On failure at l, the first l-1
    // values are found but not yet in order.
    if (IERR != 0) detail::set_eigen_error(" RS - Fatal error!: Error return from TQL2");
}

void RSB(int n, int MB, std::span<double> A, std::span<double> W, int MATZ,
         std::span<double> Z, int& IERR) {
    // Both width checks come first, whatever n is.
    if (MB <= 0) {
        // The product is formed in 64 bits because 12 n can exceed int. For n = 5 the code is 60,
        // well apart from the 1 to 5 that an iteration failure gives.
        IERR = static_cast<int>(12LL * n);
        detail::set_eigen_error(" RSB - Fatal error!: MB <= 0");
        return;
    }
    if (n < MB) {
        IERR = static_cast<int>(12LL * n);
        detail::set_eigen_error(" RSB - Fatal error!: N < MB");
        return;
    }
    // Both width checks have passed, so n >= MB >= 1 holds and no separate test for n < 1 is
    // needed.
    const bool vectors = (MATZ & 1) != 0;
    if (A.size() < detail::extent(n, MB) || !vector_fits(W, n)) return;
    if (vectors && Z.size() < detail::extent(n, n)) return;
    WorkVectors work(n, 2);
    const std::span<double> e = work[0], e2 = work[1];
    // One call serves both paths: it supplies e for TQL2 and the squares e2 for TQLRAT.
    BAND_TRIDIAG(n, MB, A, W, e, e2, MATZ, Z);
    if (!vectors) {
        TQLRAT(n, W, e2, IERR);
        if (IERR != 0) detail::set_eigen_error(" RSB - Fatal error!: Error return from TQLRAT");
        return;
    }
    TQL2(n, W, e, Z, IERR);
    if (IERR != 0) detail::set_eigen_error(" RSB - Fatal error!: Error return from TQL2");
}

// Overwrites the lower triangle of A, diagonal included, with that of L^T A L, where B = L L^T. A
// negative n states that B and DL already hold L from an earlier call, so the factorisation is
// skipped. For order 1 with A = 3 and B = 4, DL is 2 and A becomes 6, then 12.
void REDUC2(int n, std::span<double> A_, std::span<double> B_, std::span<double> DL_,
            int& IERR) {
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
    if (A_.size() < detail::extent(N, N) || B_.size() < detail::extent(N, N) ||
        !vector_fits(DL_, N))
        return;
    IERR = 0;
    const ColumnMajor<double> a(A_, N), b(B_, N);
    const OneBased<double> dl(DL_);

    // L goes below the diagonal of B and its diagonal into DL, so the upper triangle and diagonal
    // of B stay intact. For B = (4 2; 2 5): DL(1) = 2, B(2,1) = 2/2 = 1, DL(2) = sqrt(5 - 1) = 2.
    if (n > 0) {
        for (int i = 1; i <= N; ++i) {
            double y = 0.0;
            for (int j = i; j <= N; ++j) {
                double x = b(i, j);
                for (int k = 1; k <= i - 1; ++k) x -= b(i, k) * b(j, k);
                if (j == i) {
                    if (x <= 0.0) {  // a NaN pivot passes on
                        detail::set_eigen_error(
                            " REDUC2 - Fatal error!: The matrix is not positive definite.");
                        // For n = 3 this is 22, which cannot be mistaken for an eigenvalue index
                        // from 1 to n.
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

    // Lower triangle of A L from the upper triangle of A.
    for (int i = 1; i <= N; ++i) {
        // j must rise to i: the sums for row i read the original A(i,i), which is overwritten only
        // at j = i, the last step of the row. Later rows do not read it.
        for (int j = 1; j <= i; ++j) {
            double x = a(j, i) * dl(j);
            for (int k = j + 1; k <= i; ++k) x += a(k, i) * b(k, j);
            for (int k = i + 1; k <= N; ++k) x += a(i, k) * b(k, j);
            a(i, j) = x;
        }
    }
    // Pre-multiplied by L^T; row i reads only rows not yet rewritten.
    for (int i = 1; i <= N; ++i) {
        for (int j = 1; j <= i; ++j) {
            double x = a(i, j) * dl(i);
            for (int k = i + 1; k <= N; ++k) x += a(k, j) * b(k, i);
            a(i, j) = x;
        }
    }
}

void RSG(int n, std::span<double> A, std::span<double> B, std::span<double> W, int MATZ,
         std::span<double> Z, int& IERR) {
    static constexpr GeneralisedTexts texts{
        " RSG - Fatal error!: Error return from REDUC: ",
        " RSG - Warning!: Error return from TQLRAT",
        " RSG - Fatal error!: Error return from TQL2"};
    generalised_driver(Reduction::ax_lambda_bx, texts, n, A, B, W, MATZ, Z, IERR);
}

void RSGAB(int n, std::span<double> A, std::span<double> B, std::span<double> W, int MATZ,
           std::span<double> Z, int& IERR) {
    static constexpr GeneralisedTexts texts{
        " RSGAB - Fatal error!: Error return from REDUC2 -> ",
        " RSGAB - Fatal error!: Error return from TQLRAT",
        " RSGAB - Fatal error!: Error return from TQL2"};
    generalised_driver(Reduction::ab, texts, n, A, B, W, MATZ, Z, IERR);
}

void RSGBA(int n, std::span<double> A, std::span<double> B, std::span<double> W, int MATZ,
           std::span<double> Z, int& IERR) {
    static constexpr GeneralisedTexts texts{
        " RSGBA - Fatal error!: Error return from REDUC2 -> ",
        " RSGBA - Fatal error!: Error return from TQLRAT",
        " RSGBA - Fatal error!: Error return from TQL2"};
    generalised_driver(Reduction::ba, texts, n, A, B, W, MATZ, Z, IERR);
}

void RSM(int n, std::span<double> A, std::span<double> W, int M, std::span<double> Z,
         int& IERR) {
    // Tested before M is limited to n, so the work vectors have a positive length.
    if (n < 1) {
        IERR = 0;
        return;
    }
    if (M > n) M = n;  // columns beyond N are never written
    if (A.size() < detail::extent(n, n) || !vector_fits(W, n)) return;
    // Z needs n rows and just M columns, after M has been limited to n.
    if (M >= 1 && Z.size() < detail::extent(n, M)) return;
    WorkVectors work(n, 3);
    const std::span<double> d = work[0], e = work[1], e2 = work[2];
    if (M <= 0) {
        TRIDIAG_HOUSE(n, A, W, e, e2);
        TQLRAT(n, W, e2, IERR);
        if (IERR != 0) detail::set_eigen_error(" RSM - Fatal error!: Error return from TQLRAT");
        return;
    }
    std::vector<int> ind(static_cast<std::size_t>(n));
    // The diagonal goes to d rather than W because TINVIT needs the tridiagonal matrix again after
    // IMTQLV has put the eigenvalues in W. ind carries the block number of each eigenvalue to
    // TINVIT.
    TRIDIAG_HOUSE(n, A, d, e, e2);
    IMTQLV(n, d, e, e2, W, ind, IERR);
    if (IERR != 0) {
        detail::set_eigen_error(" RSM - Fatal error!: Error return from IMTQLV");
        return;
    }
    TINVIT(n, d, e, e2, M, W, ind, Z, IERR);
    if (IERR != 0) {
        detail::set_eigen_error(" RSM - Fatal error!: Error return from TINVIT");
        // Z is left without the back-transformation, so its columns still refer to the tridiagonal
        // matrix.
        return;
    }
    // Uses what TRIDIAG_HOUSE left in A and e, so neither may be changed in between.
    TRIDIAG_BACK(n, A, e, M, Z);
}

}  // namespace Eigen_Tools
