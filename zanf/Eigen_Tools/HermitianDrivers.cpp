// The Hermitian drivers: all eigenvalues and, on request, eigenvectors of a complex
// Hermitian matrix held as two arrays (CH) or packed into one (CH3).
#include <string_view>
#include <vector>

#include "zanf/Eigen_Tools.h"
#include "zanf/Eigen_Tools/DriverMessages.h"
#include "zanf/Eigen_Tools/Internal.h"

namespace Eigen_Tools {

namespace {

// This is a minimum, so a longer span passes.
inline bool fits(std::size_t size, int rows, int columns) {
    return size >= detail::extent(rows, columns);
}

// The tridiagonal stage shared by both drivers once the reduction has filled W, E, E2, TAU.
// Returns true when the back-transformation is to run.
bool tridiagonal_stage(int n, bool vectors, std::span<double> W, std::span<double> E,
                       std::span<double> E2, std::span<double> ZR, int& IERR,
                       std::string_view tqlrat_message, std::string_view tql2_message) {
    // Eigenvalues alone need just the squared off-diagonals in E2. The result is false whatever
    // IERR says, because there are no vectors to carry back.
    if (!vectors) {
        TQLRAT(n, W, E2, IERR);
        if (IERR != 0) detail::set_eigen_error(tqlrat_message);
        return false;
    }
    // TQL2 multiplies its rotations into the matrix it is given, so starting from the identity
    // leaves the eigenvectors of the tridiagonal matrix in ZR. They are real, so ZI plays no part
    // here.
    IDENTITY_MATRIX(n, ZR);
    TQL2(n, W, E, ZR, IERR);
    if (IERR != 0) {
        detail::set_eigen_error(tql2_message);
        return false;
    }
    return true;
}

}  // namespace

void CH(int n, std::span<double> AR, std::span<double> AI, std::span<double> W, int MATZ,
        std::span<double> ZR, std::span<double> ZI, int& IERR) {
    if (n < 1) {
        IERR = 0;
        return;
    }
    // The lowest bit decides: 1 or 3 asks for vectors, 0 or 2 does not.
    const bool vectors = (MATZ & 1) != 0;
    if (!fits(AR.size(), n, n) || !fits(AI.size(), n, n) || !fits(W.size(), n, 1)) return;
    // Without vectors ZR and ZI are not measured, so they may be empty.
    if (vectors && (!fits(ZR.size(), n, n) || !fits(ZI.size(), n, n))) return;
    const auto un = static_cast<std::size_t>(n);
    // One block holds the work arrays. For n = 3, e takes places 0 to 2, e2 3 to 5, and tau, which
    // is 2 by n, 6 to 11.
    std::vector<double> work(4 * un, 0.0);
    const std::span<double> all(work);
    const std::span<double> e = all.subspan(0, un), e2 = all.subspan(un, un);
    const std::span<double> tau = all.subspan(2 * un, 2 * un);
    HERMITIAN_TRIDIAG(n, AR, AI, W, e, e2, tau);
    // AR, AI and tau must stay as the reduction left them until the back-transformation has read
    // them.
    if (tridiagonal_stage(n, vectors, W, e, e2, ZR, IERR, detail::ch_tqlrat_message,
                          detail::ch_tql2_message))
        HERMITIAN_TRIDIAG_BACK(n, AR, AI, tau, n, ZR, ZI);
}

void CH3(int n, std::span<double> A, std::span<double> W, int MATZ, std::span<double> ZR,
         std::span<double> ZI, int& IERR) {
    if (n < 1) {
        IERR = 0;
        return;
    }
    const bool vectors = (MATZ & 1) != 0;
    if (!fits(A.size(), n, n) || !fits(W.size(), n, 1)) return;
    if (vectors && (!fits(ZR.size(), n, n) || !fits(ZI.size(), n, n))) return;
    const auto un = static_cast<std::size_t>(n);
    std::vector<double> work(4 * un, 0.0);
    const std::span<double> all(work);
    const std::span<double> e = all.subspan(0, un), e2 = all.subspan(un, un);
    const std::span<double> tau = all.subspan(2 * un, 2 * un);
    HERMITIAN_PACKED_TRIDIAG(n, A, W, e, e2, tau);
    // The stage is the one CH uses; the storage around it and the message texts differ.
    if (tridiagonal_stage(n, vectors, W, e, e2, ZR, IERR, detail::ch3_tqlrat_message,
                          detail::ch3_tql2_message))
        HERMITIAN_PACKED_TRIDIAG_BACK(n, A, tau, n, ZR, ZI);
}

}  // namespace Eigen_Tools
