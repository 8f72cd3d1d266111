// Dense and band eigenvalue routines of the library: the safe hypotenuse and the complex
// scalar services, the symmetric tridiagonal QL iterations, tridiagonal bisection, and the
// symmetric band reduction, band QR and band inverse iteration.
//
// How arrays are passed:
//   - Every array is a std::span (std::span<const double> where the routine does not change
//     it), stored by columns with indices from 1: element (i, j) of an array with leading
//     dimension ld sits at index (i - 1) + (j - 1) * ld. The leading dimension is the order n,
//     except for BAND_QR, whose band array keeps NROW rows while the order shrinks.
//   - Integers are int, output scalars are passed by reference. A logical argument (MATZ) is
//     an int that counts as true when its lowest bit is set; MATZ = 2 asks for no vectors.
//   - An array that the chosen path does not reference (Z with MATZ false) may be empty.
//   - An order below 1 or another argument outside a routine's contract (BAND_QR with
//     n > NROW, nonsymmetric BAND_VECTORS storage with an even MBW) makes it return at once
//     with IERR = 0 (where it has one) and nothing else written; TRIDIAG_BISECTION alone
//     defines n = 0 (M = 0, IERR = 0). Each routine checks its spans against the sizes it
//     uses (W and ISUB against MMAX, Z against n * M, ...); a span that is too short makes it
//     return at once with nothing written at all, IERR included. No routine reads or writes
//     outside a span it was given.
//
// Error state: Eigen_Error and Eigen_Error_Message are the module's error state (the flag
// and the 150-character blank-padded message shared by the drivers). No routine clears or
// reads them, and there is no reset routine: a caller that wants to test the outcome of a
// call assigns false and 150 blanks before it. Only the drivers (RG_ELM, RG_ORT, CH, CH3,
// CG_LR, CG_QR, RGG, RS, RSB, RSG, RSGAB, RSGBA, RSM, RSP, RSPP), REDUC and REDUC2, and RATQR
// and TRIDIAG_BISECTION for the input they refuse and the overflows they meet, set the pair;
// every other routine reports through IERR only.
//
// Work storage is a std::vector sized from the arguments, released on return; nothing
// outlives a call. The results depend on strict IEEE evaluation (no contraction).
//
// Eigenvalue routines: safe hypotenuse and complex scalars, tridiagonal QL and bisection, symmetric
// band reduction, band QR and band inverse iteration; complex Hessenberg reductions with the LR and
// QR iterations (`Complex.cpp`); Hermitian tridiagonal reductions, tridiagonal symmetrisation,
// implicit QL with kept input and rational QR (`HermitianTridiagonal.cpp`).
//
// zanf/Eigen_Tools/RealReduction.cpp, HessenbergQR.cpp, RealGeneral.cpp: Real general matrices:
// balancing, Hessenberg reductions by elimination and reflections, HQR/HQR2, the drivers
// RG_ELM/RG_ORT and Hessenberg inverse iteration.
//
// zanf/Eigen_Tools/ComplexBalance.cpp, ComplexLR.cpp, ComplexQR.cpp, ComplexVectors.cpp,
// ComplexInverse.cpp, HermitianDrivers.cpp: Complex balancing and the back-transformations,
// COMLR2/COMQR2 with the drivers CG_LR/CG_QR (sharing `ComplexSteps.h` with `Complex.cpp`), complex
// inverse iteration, the Hermitian drivers CH/CH3; their messages in `DriverMessages.h`.
//
// zanf/Eigen_Tools/QZ.cpp, Cholesky.cpp, LeastSquaresSVD.cpp, Printing.cpp, RandomMatrix.cpp: The
// real generalised problem (QZ stages and RGG), the Cholesky reduction of the symmetric-definite
// problem with its back-transformations, the least-squares SVD, console listings of vectors and
// matrices, and the uniform random matrix.
//
// zanf/Eigen_Tools/HouseholderTridiagonal.cpp, SymmetricDrivers.cpp, TridiagonalInverse.cpp,
// PackedSymmetric.cpp: Real symmetric problems: Householder tridiagonalisation in full and packed
// storage with their back-transformations, tridiagonal inverse iteration, REDUC2 and the drivers
// RS, RSB, RSM, RSG, RSGAB, RSGBA, RSP, RSPP.
//
// zanf/Eigen_Tools/ImplicitQL.cpp, SVDReal.cpp, SturmBisection.cpp, Timestamp.cpp: Symmetric
// tridiagonal QL (IMTQL1, IMTQL2, TQL_VALUES) with the drivers RST and RT, the singular value
// decomposition SVD_REAL, Sturm counts and bisection by index or interval with inverse iteration,
// and the timestamp line; the test-only QL iteration limit in `QLIterationLimit.h`.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <span>
#include <string>
#include <string_view>

namespace Eigen_Tools {

inline constexpr std::size_t Eigen_Error_Message_Length = 150;
inline bool Eigen_Error = false;
inline std::string Eigen_Error_Message = std::string(Eigen_Error_Message_Length, ' ');

// Machine precision of the module, 2^-52.
inline constexpr double Eigen_Epsilon = 2.220446049250313e-16;

// Length of (a, b) by a cubically convergent iteration that never squares a value larger
// than 1, so it cannot overflow where the result is representable. The order of operations
// is fixed: the iterations of the module decide convergence on the last bits of this value
// (it is not std::hypot, which rounds differently). A NaN argument gives NaN and an infinite
// one +infinity, without entering the iteration (for NaN it would never stop).
inline double SAFE_HYPOT(double a, double b) {
    const double fa = std::fabs(a);
    const double fb = std::fabs(b);
    constexpr double largest = std::numeric_limits<double>::max();
    if (!(fa <= largest && fb <= largest)) {  // one test for both on the common path
        if (std::isnan(a) || std::isnan(b)) return std::numeric_limits<double>::quiet_NaN();
        return std::numeric_limits<double>::infinity();
    }
    double p = std::max(fa, fb);
    if (p == 0.0) return 0.0;
    double q = std::min(fa, fb) / p;
    double r = q * q;
    for (;;) {
        const double t = 4.0 + r;
        if (t == 4.0) break;
        const double s = r / t;
        const double u = (1.0 + s) + s;
        q = s / u;
        p = p * u;
        r = (r * q) * q;
    }
    return p;
}

// The same function under the name the complex and band routines use.
inline double HYPOTENUSE(double a, double b) { return SAFE_HYPOT(a, b); }

// (QR, QI) = (XR, XI) / (YR, YI), scaled by |YR| + |YI| before any product. The outputs may
// be the same variables as the inputs. The divisor must not be zero.
void COMPLEX_DIV(double XR, double XI, double YR, double YI, double& QR, double& QI);

// Principal square root of XR + i*XI into (YR, YI): YR >= 0 and YI of the sign of XI, a
// negative zero XI counting as not negative.
void COMPLEX_SQRT(double XR, double XI, double& YR, double& YI);

// A (n by n) becomes the identity; n <= 0 writes nothing.
void IDENTITY_MATRIX(int n, std::span<double> A);

// All eigenvalues of the symmetric tridiagonal matrix with diagonal D(1..n) and squared
// sub-diagonal E2(2..n) (E2(i) couples rows i-1 and i, E2(1) ignored), by the rational QL
// method; D returns them ascending, E2 holds working values. IERR = l when eigenvalue l did
// not converge in 30 iterations (D(1..l-1) then hold l-1 eigenvalues, ascending).
void TQLRAT(int n, std::span<double> D, std::span<double> E2, int& IERR);

// All eigenvalues and eigenvectors of the symmetric tridiagonal matrix (D, E(2..n)) by the
// implicit QL method. Z (n by n) comes in as a transformation (the identity, or the
// orthogonal matrix of an earlier reduction) and returns multiplied by the rotations:
// column j belongs to D(j), D ascending. IERR = l when eigenvalue l did not converge in 30
// iterations; the ordering is then skipped.
void TQL2(int n, std::span<double> D, std::span<double> E, std::span<double> Z, int& IERR);

// Complex general matrices. A complex matrix is the pair of its real and imaginary parts,
// each n by n. Rows and columns LOW..IGH form the active block (1 and n without balancing).

// Upper Hessenberg form of the block by stabilised elimination; the multipliers stay below the
// sub-diagonal in columns LOW..IGH-2 and IND(m) is the row exchanged with row m at step m.
void CMPLX_HESS_ELIM(int n, int LOW, int IGH, std::span<double> AR, std::span<double> AI,
                     std::span<int> IND);

// Upper Hessenberg form of the block by unitary reflections; the reflection vectors stay in
// ORTR/ORTI(LOW+1..IGH-1) and below the sub-diagonal.
void CMPLX_HESS_ORTH(int n, int LOW, int IGH, std::span<double> AR, std::span<double> AI,
                     std::span<double> ORTR, std::span<double> ORTI);

// Carries M eigenvectors (ZR, ZI, n by M) of the Hessenberg matrix back through the
// reflections of CMPLX_HESS_ORTH. ORTR/ORTI are used up: all vectors go in one call.
void CMPLX_HESS_ORTH_BACK(int n, int LOW, int IGH, std::span<const double> AR,
                          std::span<const double> AI, std::span<double> ORTR, std::span<double> ORTI,
                          int M, std::span<double> ZR, std::span<double> ZI);

// Eigenvalues of a complex upper Hessenberg matrix by the LR (COMLR) or the unitary QR (COMQR)
// method, each stored at the index where it split off. Entries below the sub-diagonal are
// neither read nor written. IERR = en when the budget of 30n iterations ran out, or when the
// iteration met a value that is not finite (an overflow, a NaN).
void COMLR(int n, int LOW, int IGH, std::span<double> HR, std::span<double> HI,
           std::span<double> WR, std::span<double> WI, int& IERR);
void COMQR(int n, int LOW, int IGH, std::span<double> HR, std::span<double> HI,
           std::span<double> WR, std::span<double> WI, int& IERR);

inline void COMPLEX_ELM_HESSENBERG(int n, int LOW, int IGH, std::span<double> AR,
                                   std::span<double> AI, std::span<int> IND) {
    CMPLX_HESS_ELIM(n, LOW, IGH, AR, AI, IND);
}
inline void COMPLEX_ORTH_HESSENBERG(int n, int LOW, int IGH, std::span<double> AR,
                                    std::span<double> AI, std::span<double> ORTR,
                                    std::span<double> ORTI) {
    CMPLX_HESS_ORTH(n, LOW, IGH, AR, AI, ORTR, ORTI);
}

// Hermitian matrix (lower triangles of AR and AI, AI zero on the diagonal; the strict upper
// triangles are never touched) to the real symmetric tridiagonal (D, E, E2) and the unit
// phase factors TAU (2 by n). AR's diagonal comes back as given, AI(i,i) holds the norm of
// step i. HERM_TRIDIAG_BACK turns M real eigenvectors in ZR (n by M) into complex ones.
void HERM_TRIDIAG(int n, std::span<double> AR, std::span<double> AI, std::span<double> D,
                  std::span<double> E, std::span<double> E2, std::span<double> TAU);
void HERM_TRIDIAG_BACK(int n, std::span<const double> AR, std::span<const double> AI,
                       std::span<const double> TAU, int M, std::span<double> ZR,
                       std::span<double> ZI);

// The same in one array: the real part of A(j,k), j > k, in A(j,k), its imaginary part in
// A(k,j), the real diagonal on the diagonal (overwritten by the step norms).
void HERM_TRIDIAG_PACKED(int n, std::span<double> A, std::span<double> D, std::span<double> E,
                         std::span<double> E2, std::span<double> TAU);
void HERM_TRIDIAG_PACKED_BACK(int n, std::span<const double> A, std::span<const double> TAU,
                              int M, std::span<double> ZR, std::span<double> ZI);

inline void HERMITIAN_TRIDIAG(int n, std::span<double> AR, std::span<double> AI,
                              std::span<double> D, std::span<double> E, std::span<double> E2,
                              std::span<double> TAU) {
    HERM_TRIDIAG(n, AR, AI, D, E, E2, TAU);
}
inline void HERMITIAN_TRIDIAG_BACK(int n, std::span<const double> AR, std::span<const double> AI,
                                   std::span<const double> TAU, int M, std::span<double> ZR,
                                   std::span<double> ZI) {
    HERM_TRIDIAG_BACK(n, AR, AI, TAU, M, ZR, ZI);
}
inline void HERMITIAN_PACKED_TRIDIAG(int n, std::span<double> A, std::span<double> D,
                                     std::span<double> E, std::span<double> E2,
                                     std::span<double> TAU) {
    HERM_TRIDIAG_PACKED(n, A, D, E, E2, TAU);
}
inline void HERMITIAN_PACKED_TRIDIAG_BACK(int n, std::span<const double> A,
                                          std::span<const double> TAU, int M,
                                          std::span<double> ZR, std::span<double> ZI) {
    HERM_TRIDIAG_PACKED_BACK(n, A, TAU, M, ZR, ZI);
}

// Nonsymmetric tridiagonal T (n by 3: sub-diagonal, diagonal, super-diagonal by columns)
// whose opposite off-diagonal products are not negative, to the symmetric (D, E, E2) with the
// same eigenvalues; FIGI2 returns the diagonal Z with Z^-1 T Z symmetric instead of E2.
// IERR = n + i for a negative product at row i; a zero product with one factor nonzero gives
// -(3n + i) from FIGI and 2n + i from FIGI2. FIGI writes E2(i) before E(i), so E and E2 may
// be the same array (it then ends holding E).
void FIGI(int n, std::span<const double> T, std::span<double> D, std::span<double> E,
          std::span<double> E2, int& IERR);
void FIGI2(int n, std::span<const double> T, std::span<double> D, std::span<double> E,
           std::span<double> Z, int& IERR);

// All eigenvalues of the symmetric tridiagonal (D, E, E2) by implicit QL, leaving D and E as
// given: W ascending, IND the block of each. IERR = l when eigenvalue l needed a 31st sweep.
void IMTQLV(int n, std::span<const double> D, std::span<const double> E, std::span<double> E2,
            std::span<double> W, std::span<int> IND, int& IERR);

// The M smallest (TYPE true) or largest eigenvalues of the symmetric tridiagonal (D, E, E2) by
// rational QR, with their blocks (IND) and error bounds (BD). IDEF 1 / -1 states a positive /
// negative definite matrix. TOL is raised to eps*|tau| as needed and returned as last used.
// E2(1) returns 0 for the smallest, 2 for the largest. IERR = 6n + 1 when the definiteness
// claim is false; 5n + k warns that eigenvalue k ended irregularly. Refused, with the error
// state set: M > n (IERR = 3n + 1) and a TOL, D(1..n), E(2..n) or E2(2..n) that is not
// finite (IERR = 6n + 1), both with nothing else written; an overflow met on the way ends as
// the failure 6n + 1 with the error state set.
void RATQR(int n, double& TOL, std::span<const double> D, std::span<const double> E,
           std::span<double> E2, int M, std::span<double> W, std::span<int> IND,
           std::span<double> BD, int TYPE, int IDEF, int& IERR);

// Reduces the symmetric band matrix in A (n by MB, lower band, diagonal in column MB) to
// tridiagonal form (D, E(2..n), E2 = E^2; E(1) = E2(1) = 0) by square-root-free rotations,
// with the transformation in Z (n by n) when MATZ is true. A is overwritten for MB >= 3.
// E2 may be the same array as E.
void BAND_TRIDIAG(int n, int MB, std::span<double> A, std::span<double> D, std::span<double> E,
                  std::span<double> E2, int MATZ, std::span<double> Z);

// Eigenvalues in [XLOW, XHIGH) of the symmetric tridiagonal matrix (D, E, E2) by bisection
// with Sturm counts. M is the count in the interval; W(1..M) the eigenvalues ascending and
// ISUB(1..M) the number of the submatrix of each. IERR = 3n + 1 when M > MMAX. A TOL <= 0
// is replaced for every submatrix by minus the default tolerance. E2 gets zeros where the
// matrix splits. n = 0 gives M = 0 and IERR = 0. A D(1..n), E(2..n) or E2(2..n) that is not
// finite, or a NaN XLOW or XHIGH, is refused with M = 0, IERR = 3n + 1 and the error state set,
// nothing else written; an overflow met in the bisection also ends with IERR = 3n + 1 and the
// error state set (M the count, W not valid).
void TRIDIAG_BISECTION(int n, double& TOL, std::span<const double> D, std::span<const double> E,
                       std::span<double> E2, double XLOW, double XHIGH, int MMAX, int& M,
                       std::span<double> W, std::span<int> ISUB, int& IERR);

// Inverse iteration on a band matrix (n by MBW). MODE 0: unit eigenvectors for W ascending;
// MODE 2: the same for W descending; MODE 1: solves (A - W(r) I) x = Z(:, r) in symmetric
// storage; MODE -1: the same in nonsymmetric storage (MBW = 2 mb - 1, super-diagonal k in
// column mb + k). Z is n by M. IERR = -r for the last r that failed.
void BAND_VECTORS(int n, int MBW, std::span<const double> A, double MODE, int M,
                  std::span<const double> W, std::span<double> Z, int& IERR);

// One eigenvalue of the symmetric band matrix held in rows 1..n of A (NROW by MB) plus T
// times the identity, by shifted QR sweeps; on success T holds it and the last row of the
// band is cleared, so a series of calls with n, n-1, ..., 1 gives one eigenvalue each. R is
// the reference size of the convergence test carried over the series. IERR = n after 30
// sweeps without convergence.
void BAND_QR(int NROW, int n, int MB, std::span<double> A, double& T, double& R, int& IERR);

// ---- Real general matrices -------------------------------------------------------------
// Arrays as above (n by n, by columns). LOW and HIGH bound the active block left by
// BALANCE_REAL (or 1 and n); a call with 1 <= LOW <= HIGH <= n violated returns at once with
// nothing written (IERR = 0 where there is one). Records (SCALE, IND) that no forward
// routine made are used only where they name a row 1..n; any other entry exchanges nothing.

// Permutes rows and columns that isolate eigenvalues to the ends and scales the block
// LOW..HIGH by powers of 16 so that rows and columns have comparable norms. SCALE records
// the interchanges (outside the block) and the factors (inside). A row or column whose norm
// is not finite is left unscaled.
void BALANCE_REAL(int n, std::span<double> A, int& LOW, int& HIGH, std::span<double> SCALE);

// Undoes the balancing on columns 1..M of Z (n by n).
void BALANCE_REAL_BACK(int n, int LOW, int HIGH, std::span<const double> SCALE, int M,
                       std::span<double> Z);

// The name the symmetric drivers use for the same back-transformation.
inline void BALANCE_BACK(int n, int LOW, int HIGH, std::span<const double> SCALE, int M,
                         std::span<double> Z) {
    BALANCE_REAL_BACK(n, LOW, HIGH, SCALE, M, Z);
}

// Reduction of the block to upper Hessenberg form by elimination with interchanges; the
// multipliers stay below the subdiagonal, the interchanges in IND.
void HESS_ELIM(int n, int LOW, int HIGH, std::span<double> A, std::span<int> IND);
// Z (n by n) = the transformation of HESS_ELIM.
void HESS_ELIM_ACCUM(int n, int LOW, int HIGH, std::span<const double> A,
                     std::span<const int> IND, std::span<double> Z);
// Columns 1..M of Z, eigenvectors of the Hessenberg matrix, become those of the original.
void HESS_ELIM_BACK(int n, int LOW, int HIGH, std::span<const double> A,
                    std::span<const int> IND, int M, std::span<double> Z);

// Reduction of the block to upper Hessenberg form by Householder reflections, kept in ORT
// and below the subdiagonal. The accumulation and the back-transformation consume ORT.
void HESS_ORTH(int n, int LOW, int HIGH, std::span<double> A, std::span<double> ORT);
void HESS_ORTH_ACCUM(int n, int LOW, int HIGH, std::span<const double> A,
                     std::span<double> ORT, std::span<double> Z);
void HESS_ORTH_BACK(int n, int LOW, int HIGH, std::span<const double> A,
                    std::span<double> ORT, int M, std::span<double> Z);

// Eigenvalues of the upper Hessenberg matrix H by the double-shift QR method; a complex pair
// stands positive imaginary part first. IERR = the index sought when 30 n double steps
// did not suffice.
void HQR(int n, int LOW, int HIGH, std::span<double> H, std::span<double> WR,
         std::span<double> WI, int& IERR);

// The same with the eigenvectors: Z comes in as the transformation of the reduction and
// returns the (unnormalised) eigenvectors; a pair holds real part then imaginary part.
void HQR2(int n, int LOW, int HIGH, std::span<double> H, std::span<double> WR,
          std::span<double> WI, std::span<double> Z, int& IERR);

// All eigenvalues, and eigenvectors when WANT_VECTORS is true, of a real general matrix:
// balancing, reduction by elimination (RG_ELM) or by reflections (RG_ORT), then HQR or HQR2.
// A failure sets Eigen_Error and Eigen_Error_Message; nothing is cleared at entry.
void RG_ELM(int n, std::span<double> A, std::span<double> WR, std::span<double> WI,
            int WANT_VECTORS, std::span<double> Z, int& IERR);
void RG_ORT(int n, std::span<double> A, std::span<double> WR, std::span<double> WI,
            int WANT_VECTORS, std::span<double> Z, int& IERR);

// Eigenvectors of the upper Hessenberg matrix A for the flagged eigenvalues (WR, WI from
// HQR) by inverse iteration, into the columns of Z (n by MM) from 1 on; M = columns filled.
// IERR = -k for a vector that failed (zeros), -(2n + 1) or -(n + k) when Z ran out.
void HESS_INVERSE_ITERATION(int n, std::span<const double> A, std::span<double> WR,
                            std::span<const double> WI, std::span<int> SELECT, int MM, int& M,
                            std::span<double> Z, int& IERR);

// ---- Complex drivers, balancing, back-transformations, complex inverse iteration --------
// Arrays as above. CH, CH3, CG_LR and CG_QR set Eigen_Error and the message on a failure,
// as RG_ELM and RG_ORT do; nothing is cleared at entry and a successful call leaves both as
// they were. Records (SCALE, INT) are used
// only where an entry names a row 1..n (a SCALE entry that is not a finite number names
// none); any other entry exchanges nothing, so a record that no forward routine made cannot
// reach outside the arrays.

// All eigenvalues (W ascending) and, when MATZ is true, the unit eigenvectors (ZR + i ZI,
// column j for W(j)) of the Hermitian matrix in the lower triangles of AR and AI. With MATZ
// false ZR and ZI are not touched. IERR is that of TQLRAT or TQL2.
void CH(int n, std::span<double> AR, std::span<double> AI, std::span<double> W, int MATZ,
        std::span<double> ZR, std::span<double> ZI, int& IERR);

// The same for the packed storage of one real array: A(r,r) = H(r,r), A(r,c) = Re H(r,c) and
// A(c,r) = Im H(r,c) for r > c. A is overwritten by the reduction's record; ZI(n, j) = 0.
void CH3(int n, std::span<double> A, std::span<double> W, int MATZ, std::span<double> ZR,
         std::span<double> ZI, int& IERR);

// Columns 1..M of Z, eigenvectors of the symmetric matrix that FIGI made from T (n by 3:
// sub-diagonal, diagonal, super-diagonal), become eigenvectors of T; E comes in as the
// symmetric sub-diagonal and returns the diagonal of the similarity. IERR = 2n + i where a
// zero E(i) faces a nonzero factor (Z then unchanged).
void NONSYM_TRIDIAG_BACK(int n, std::span<const double> T, std::span<double> E, int M,
                         std::span<double> Z, int& IERR);

// Columns 1..M of ZR, ZI, eigenvectors of the Hessenberg matrix of COMPLEX_ELM_HESSENBERG,
// become those of the matrix it reduced (multipliers below the sub-diagonal, INT).
void COMPLEX_ELM_BACK(int n, int LOW, int IGH, std::span<const double> AR,
                      std::span<const double> AI, std::span<const int> INT, int M,
                      std::span<double> ZR, std::span<double> ZI);

// Permutes isolated eigenvalues of the complex matrix to the ends and scales the block
// LOW..IGH by powers of 16; SCALE records both. A row whose norms are not finite (or stop
// being finite while the factor is sought) is left unscaled. n = 0: LOW = 1, IGH = 0.
void COMPLEX_BALANCE(int n, std::span<double> AR, std::span<double> AI, int& LOW, int& IGH,
                     std::span<double> SCALE);
// Undoes the balancing on columns 1..M of ZR and ZI.
void COMPLEX_BALANCE_BACK(int n, int LOW, int IGH, std::span<const double> SCALE, int M,
                          std::span<double> ZR, std::span<double> ZI);

// Eigenvalues and (unnormalised) eigenvectors of the Hessenberg matrix of
// COMPLEX_ELM_HESSENBERG by the LR method (COMLR2), or of COMPLEX_ORTH_HESSENBERG by the
// unitary QR method (COMQR2, which uses up ORTR and ORTI). The vectors belong to the balanced
// matrix. IERR = en when the budget of 30n steps ran out or a value stopped being finite;
// the eigenvalues on the active block are bit for bit those of COMLR and COMQR.
void COMLR2(int n, int LOW, int IGH, std::span<const int> INT, std::span<double> HR,
            std::span<double> HI, std::span<double> WR, std::span<double> WI,
            std::span<double> ZR, std::span<double> ZI, int& IERR);
void COMQR2(int n, int LOW, int IGH, std::span<double> ORTR, std::span<double> ORTI,
            std::span<double> HR, std::span<double> HI, std::span<double> WR,
            std::span<double> WI, std::span<double> ZR, std::span<double> ZI, int& IERR);

// All eigenvalues (unsorted, each at its own index) and, when MATZ is true, eigenvectors of
// a complex general matrix: balancing, elementary reduction and LR (CG_LR) or unitary
// reduction and QR (CG_QR), then back-balancing. MATZ 0 and 1 give the same WR, WI. An
// element of AR or AI that is not finite is refused as a failure of the iteration (IERR = n,
// the error state set) with nothing else written; an overflow in the iteration fails it.
void CG_LR(int n, std::span<double> AR, std::span<double> AI, std::span<double> WR,
           std::span<double> WI, int MATZ, std::span<double> ZR, std::span<double> ZI,
           int& IERR);
void CG_QR(int n, std::span<double> AR, std::span<double> AI, std::span<double> WR,
           std::span<double> WI, int MATZ, std::span<double> ZR, std::span<double> ZI,
           int& IERR);

// Eigenvectors of the complex upper Hessenberg matrix for the picked eigenvalues (from
// COMLR or COMQR) by inverse iteration, into columns 1..M of ZR, ZI (n by MMAX), each scaled
// so that its largest entry is 1 + 0i. A picked WR(k) too close to an earlier picked one is
// raised until separated. IERR = -k for the last vector that failed (a zero column),
// -(2n + 1) or -(k + n) when the columns ran out.
void COMPLEX_INVERSE_ITERATION(int n, std::span<const double> AR, std::span<const double> AI,
                               std::span<double> WR, std::span<const double> WI,
                               std::span<const int> PICK, int MMAX, int& M,
                               std::span<double> ZR, std::span<double> ZI, int& IERR);

// ---- Real generalised problem, least squares and utilities ------------------------------
// The QZ method for A x = lambda B x (A, B real n by n, B possibly singular). Eigenvalue j is
// (ALPHA_RE(j) + i ALPHA_IM(j)) / BETA(j), BETA >= 0 (0 for an infinite one); a complex pair
// stands in consecutive positions, the member with non-negative ALPHA_IM first.

// Orthogonal equivalence to A upper Hessenberg and B upper triangular (exact zeros below);
// with WANT_VECTORS, Z (n by n) receives the right transformation.
void QZ_HESS_TRIANG(int n, std::span<double> A, std::span<double> B, int WANT_VECTORS,
                    std::span<double> Z);

// Iterates the Hessenberg-triangular pair to quasi-triangular A (1 by 1 and 2 by 2 blocks).
// TOL > 0 is the relative precision, otherwise 2^-52. b(n,1) returns the tolerance eps_B of
// B's elements for the next stages (n >= 2). IERR = the last row of the unconverged part
// when 30 n sweeps did not suffice. Without vectors only the active window is transformed.
void QZIT(int n, std::span<double> A, std::span<double> B, double TOL, int WANT_VECTORS,
          std::span<double> Z, int& IERR);

// The ratios of the quasi-triangular pair; blocks with real eigenvalues become triangular.
// b(n,1) (eps_B) is read at entry and stored back at the end.
void QZ_EIGENVALUES(int n, std::span<double> A, std::span<double> B, std::span<double> ALPHA_RE,
                    std::span<double> ALPHA_IM, std::span<double> BETA, int WANT_VECTORS,
                    std::span<double> Z);

// The eigenvectors, into Z, each with its largest component of modulus 1 (a complex pair:
// real part in column na, imaginary part in column na + 1, for the member at na). B's upper
// triangle becomes the vectors of the reduced pair. Unguarded divisions pass infinities on.
void QZ_EIGENVECTORS(int n, std::span<const double> A, std::span<double> B,
                     std::span<const double> ALPHA_RE, std::span<const double> ALPHA_IM,
                     std::span<const double> BETA, std::span<double> Z);

// The four stages in order. A failure of QZIT sets Eigen_Error and Eigen_Error_Message and
// leaves ALPHA_RE, ALPHA_IM and BETA unwritten.
void RGG(int n, std::span<double> A, std::span<double> B, std::span<double> ALPHA_RE,
         std::span<double> ALPHA_IM, std::span<double> BETA, int WANT_VECTORS,
         std::span<double> Z, int& IERR);

// A symmetric (upper triangle read), B symmetric positive definite (upper triangle read):
// B = L L^T with L's strict lower triangle in b and its diagonal in L_DIAG, and the lower
// triangle of a becomes that of C = L^-1 A L^-T. n < 0 reuses the factor already present.
// A pivot <= 0 gives IERR = 7n + 1 and sets the error state; a unchanged.
void REDUC(int n, std::span<double> A, std::span<double> B, std::span<double> L_DIAG, int& IERR);

// Columns 1..m of Z (n by m) become L^-T z (solve) or L z (multiply), L in REDUC's layout.
void CHOL_BACK_SOLVE(int n, std::span<const double> B, std::span<const double> L_DIAG, int m,
                     std::span<double> Z);
void CHOL_BACK_MULTIPLY(int n, std::span<const double> B, std::span<const double> L_DIAG, int m,
                        std::span<double> Z);

// A (m by n, row dimension nm >= max(m, n)) = U S V^T: V returns in the first n rows of A,
// the singular values (unsorted) in W, and the IP right-hand sides B (nm by IP) become
// U^T B (rows m+1..n zeroed first when m < n). IERR = k when value k needed a 31st sweep.
void SVD_MIN_FIT(int nm, int m, int n, std::span<double> A, std::span<double> W, int ip,
                 std::span<double> B, int& IERR);

// Listings to the standard output; the title loses its trailing blanks.
void PRINT_INT_VECTOR(int n, std::span<const int> A, std::string_view TITLE);
void PRINT_REAL_VECTOR(int n, std::span<const double> A, std::string_view TITLE);
void PRINT_REAL_VECTOR_PAIR(int n, std::span<const double> A1, std::span<const double> A2,
                            std::string_view TITLE);
void PRINT_REAL_MATRIX(int m, int n, std::span<const double> A, std::string_view TITLE);
void PRINT_REAL_MATRIX_PART(int m, int n, std::span<const double> A, int ILO, int JLO, int IHI,
                            int JHI, std::string_view TITLE);

// R (m by n) filled by columns with numbers in (0, 1) from the generator state SEED, which
// returns the last state used (unchanged when m or n is not positive).
void RANDOM_UNIFORM_MATRIX(int m, int n, int& SEED, std::span<double> R);

// ---- Real symmetric drivers and their kernels ----------------------------------------
// Full, band, packed and generalised symmetric storage. The drivers (RS, RSB, RSG, RSGAB,
// RSGBA, RSM, RSP, RSPP) and REDUC2 set the error state on failure; the kernels report
// through IERR only. An order below 1 makes every driver but RSB return IERR = 0 with
// nothing written; RSB checks its band width first (N = 0 with MB = 1 is "N < MB").

// Householder reduction of the lower triangle of A (n by n) to the tridiagonal (D, E, E2).
// TRIDIAG_HOUSE keeps the reflections in the strict lower triangle of A for TRIDIAG_BACK;
// TRIDIAG_HOUSE_Z leaves A as it was and returns the orthogonal transformation in Z.
// The strict upper triangle of A is never read or written. E2 may not alias D or E.
void TRIDIAG_HOUSE(int n, std::span<double> A, std::span<double> D, std::span<double> E,
                   std::span<double> E2);
void TRIDIAG_HOUSE_Z(int n, std::span<const double> A, std::span<double> D,
                     std::span<double> E, std::span<double> Z);
// Columns 1..M of Z (n by M) become eigenvectors of A from eigenvectors of the tridiagonal
// matrix, with the A and E that TRIDIAG_HOUSE left.
void TRIDIAG_BACK(int n, std::span<const double> A, std::span<const double> E, int M,
                  std::span<double> Z);

// All eigenvalues (W ascending) and, with MATZ true, orthonormal eigenvectors (Z, n by n)
// of the symmetric A (lower triangle). IERR = l when eigenvalue l did not converge.
void RS(int n, std::span<double> A, std::span<double> W, int MATZ, std::span<double> Z,
        int& IERR);

// The same for a band matrix: A is n by MB, the diagonal in column MB, sub-diagonal d in
// column MB - d. IERR = 12 n when MB <= 0 or n < MB (then nothing touched).
void RSB(int n, int MB, std::span<double> A, std::span<double> W, int MATZ,
         std::span<double> Z, int& IERR);

// A B x = lambda x and B A x = lambda x to C = L^T A L (lower triangle of A), B = L L^T
// with L in REDUC's layout; n < 0 reuses the factor already present. IERR = 7n + 1 when B
// is not positive definite (error state set, A untouched).
void REDUC2(int n, std::span<double> A, std::span<double> B, std::span<double> DL, int& IERR);

// The back-transformations of the generalised problems under their driver names.
inline void GEN_BACK(int n, std::span<const double> B, std::span<const double> DL, int M,
                     std::span<double> Z) {
    CHOL_BACK_SOLVE(n, B, DL, M, Z);
}
inline void GEN_BACK_B(int n, std::span<const double> B, std::span<const double> DL, int M,
                       std::span<double> Z) {
    CHOL_BACK_MULTIPLY(n, B, DL, M, Z);
}

// A x = lambda B x (RSG), A B x = lambda x (RSGAB), B A x = lambda x (RSGBA); A and B
// symmetric in their upper triangles, B positive definite. Vectors are normalised by B
// (x^T B x = 1; x^T B^-1 x = 1 for RSGBA).
void RSG(int n, std::span<double> A, std::span<double> B, std::span<double> W, int MATZ,
         std::span<double> Z, int& IERR);
void RSGAB(int n, std::span<double> A, std::span<double> B, std::span<double> W, int MATZ,
           std::span<double> Z, int& IERR);
void RSGBA(int n, std::span<double> A, std::span<double> B, std::span<double> W, int MATZ,
           std::span<double> Z, int& IERR);

// Eigenvectors (Z, n by M) of the tridiagonal (D, E) for the eigenvalues W(1..M) tagged
// with their blocks IND, by inverse iteration. E2 gives the split pattern (exact zeros) and,
// in E2(1), the order of W (0 ascending, 2 descending). IERR = -r for the last vector that
// did not converge (its column zero). A column whose IND names no block is left as it was.
void TINVIT(int n, std::span<const double> D, std::span<const double> E,
            std::span<const double> E2, int M, std::span<const double> W,
            std::span<const int> IND, std::span<double> Z, int& IERR);

// All eigenvalues of A and, for M >= 1, the eigenvectors of the M smallest (M > n counts
// as n).
void RSM(int n, std::span<double> A, std::span<double> W, int M, std::span<double> Z,
         int& IERR);

// Packed symmetric storage: element (i, j), j <= i, at position i(i-1)/2 + j of A. The
// reduction leaves its reflections in A; the back-transformation reads them.
void TRIDIAG_HOUSE_PACKED(int n, int NV, std::span<double> A, std::span<double> D,
                          std::span<double> E, std::span<double> E2);
void TRIDIAG_BACK_PACKED(int n, int NV, std::span<const double> A, int M,
                         std::span<double> Z);

// All eigenpairs of a packed matrix (RSP), or the M smallest (TYPE true) or largest (W
// descending) with their vectors (RSPP, M > n counts as n). Both refuse NV < n(n+1)/2 with
// IERR = 20 n and nothing touched.
void RSP(int n, int NV, std::span<double> A, std::span<double> W, int MATZ,
         std::span<double> Z, int& IERR);
void RSPP(int n, int NV, std::span<double> A, std::span<double> W, int MATZ,
          std::span<double> Z, int M, int TYPE, int& IERR);

// ---- Symmetric tridiagonal QL, bisection, SVD and the timestamp --------------------------
// Conventions as above: N < 1 returns IERR = 0 with nothing written, a short span returns at
// once with nothing written. None of these routines but RST and RT touches the error state.

// All eigenvalues (IMTQL1, TQL_VALUES: D ascending) or eigenpairs (IMTQL2: Z comes in as the
// identity or an earlier transformation, column j returns for D(j)) of the symmetric
// tridiagonal (D, E(2..n)). E is overwritten. IERR = l when eigenvalue l was not isolated in
// 30 iterations: D(1..l-1) are then ascending for IMTQL1 and TQL_VALUES and in the order
// found for IMTQL2.
void IMTQL1(int n, std::span<double> D, std::span<double> E, int& IERR);
void IMTQL2(int n, std::span<double> D, std::span<double> E, std::span<double> Z, int& IERR);
void TQL_VALUES(int n, std::span<double> D, std::span<double> E, int& IERR);

// Drivers: RST on a symmetric tridiagonal (W the diagonal on entry), RT on a sign-symmetric
// tridiagonal A (n by 3: sub-diagonal, diagonal, super-diagonal). With MATZ true Z returns
// the eigenvectors (RT: of the given matrix, not normalised). A failure sets the error state.
void RST(int n, std::span<double> W, std::span<double> E, int MATZ, std::span<double> Z,
         int& IERR);
void RT(int n, std::span<const double> A, std::span<double> W, int MATZ, std::span<double> Z,
        int& IERR);

// A (M by N) = U diag(W) V^T. W unsorted, in the order of the diagonal; U (M by N) may be the
// same array as A and is overwritten even with MATU false; V (N by N) is referenced only with
// MATV true. IERR = k when singular value k needed a 31st sweep.
void SVD_REAL(int M, int N, std::span<const double> A, std::span<double> W, int MATU,
              std::span<double> U, int MATV, std::span<double> V, int& IERR);

// P - 1 plus the number of eigenvalues below X1 of rows P..Q of the tridiagonal (D, E, E2).
int STURM_COUNT(std::span<const double> D, std::span<const double> E, std::span<const double> E2,
                int N, int P, int Q, double X1);

// Eigenvalues M11..M11+M-1 of the tridiagonal (D, E, E2) by bisection: W ascending, IND the
// block of each, [LB, UB) an interval holding exactly them. EPS1 <= 0 asks for the default
// (returned negative). IERR = 3n + 1 or 3n + 2 when no point separates index M11 - 1 from
// M11, or M11 + M - 1 from M11 + M; W and IND are then not written.
void BISECT_BY_INDEX(int N, double& EPS1, std::span<const double> D, std::span<const double> E,
                     std::span<double> E2, double& LB, double& UB, int M11, int M,
                     std::span<double> W, std::span<int> IND, int& IERR);

// Eigenvalues in [LB, UB) of the tridiagonal (D, E, E2) with orthonormal vectors by inverse
// iteration, block by block: M the count (0 for UB <= LB), W and Z (n by MM) the results.
// IERR = 3n + 1 when M > MM (nothing written), 4n + r when vector r did not grow.
void BISECT_INTERVAL_Z(int N, double& EPS1, std::span<const double> D,
                       std::span<const double> E, std::span<double> E2, double LB, double UB,
                       int MM, int& M, std::span<double> W, std::span<double> Z, int& IERR);

// One console line with the local date and the time on a 12-hour clock.
void WRITE_TIMESTAMP();

}  // namespace Eigen_Tools
