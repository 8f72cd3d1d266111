// The real symmetric drivers in full, band, packed and generalised storage, the Householder
// reductions and back-transformations they use, REDUC2 and tridiagonal inverse iteration.
// Reference eigenvalues and eigenvectors of the fixtures were computed once with mpmath at
// 30 digits: mpmath.mp.dps = 30; mpmath.eigsy(mpmath.matrix(S)) for the symmetric ones and
// mpmath.eigsy(L^-1 A L^-T) / mpmath.eigsy(L^T A L), L = mpmath.cholesky(B), for the
// generalised ones.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "zanf/Eigen_Tools.h"

using namespace Eigen_Tools;

namespace {

using Vec = std::vector<double>;
// Planted where a routine must not read: a single use of it would swamp results that are checked
// to about 1e-13.
constexpr double big = 1e300;

// Column-major n by n from rows.
Vec by_columns(std::initializer_list<std::initializer_list<double>> rows) {
    const std::size_t n = rows.size();
    Vec a(n * n);
    std::size_t i = 0;
    for (const auto& row : rows) {
        std::size_t j = 0;
        // Row i, column j lands at i + j * n, so in a 4 by 4 matrix row 0, column 2 goes to a[8].
        // The order comes from the number of rows, so each row needs exactly that many entries.
        for (double x : row) a[i + j * n] = x, ++j;
        ++i;
    }
    return a;
}

// Indices start at 1, to match the routines under test: at(a, 4, 2, 3) is a[1 + 2 * 4] = a[9]. The
// cast makes the product a size_t before it can overflow an int.
double& at(Vec& a, int n, int i, int j) { return a[(i - 1) + static_cast<std::size_t>(j - 1) * n]; }
double at(const Vec& a, int n, int i, int j) {
    return a[(i - 1) + static_cast<std::size_t>(j - 1) * n];
}

const Vec S_full = by_columns({{4, 1, -2, 2}, {1, 2, 0, 1}, {-2, 0, 3, -2}, {2, 1, -2, -1}});
// B has to be positive definite, because the generalised drivers factor it by Cholesky.
const Vec B_full = by_columns({{4, 2, 0, 0}, {2, 5, 1, 0}, {0, 1, 3, 1}, {0, 0, 1, 2}});
// Ascending, the order in which RS returns W. Their sum equals the trace of S, 4 + 2 + 3 - 1 = 8.
const Vec S_values{-2.197516977439424, 1.084364463773217, 2.268531406431242, 6.844621107234965};

// S with its strict upper triangle replaced by huge values (only the lower one is read).
Vec S_lower() {
    Vec a = S_full;
    for (int j = 2; j <= 4; ++j)
        for (int i = 1; i < j; ++i) at(a, 4, i, j) = big;
    return a;
}

// A full symmetric matrix with garbage in its strict lower triangle (upper one read).
Vec upper_only(const Vec& full, int n) {
    Vec a = full;
    // The garbage differs from place to place, for example -775 at (2, 1) and -774 at (3, 1), so
    // it cannot pass for a symmetric or constant triangle. The diagonal stays intact.
    for (int j = 1; j <= n; ++j)
        for (int i = j + 1; i <= n; ++i) at(a, n, i, j) = -777.0 + i * j;
    return a;
}

// Stores the lower triangle row by row, which puts element (i, j) at position i(i-1)/2 + j counted
// from 1. Order 4 gives 10 numbers, the smallest NV that RSP and RSPP accept for it.
Vec packed(const Vec& full, int n) {
    Vec p;
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= i; ++j) p.push_back(at(full, n, i, j));
    return p;
}

Vec multiply(const Vec& a, const Vec& b, int n, int m) {  // (n by n) times (n by m)
    // Entries are accumulated with +=, so the result must start at zero.
    Vec c(static_cast<std::size_t>(n) * m, 0.0);
    for (int j = 1; j <= m; ++j)
        for (int k = 1; k <= n; ++k)
            for (int i = 1; i <= n; ++i) at(c, n, i, j) += at(a, n, i, k) * at(b, n, k, j);
    return c;
}

// max |M x_j - w_j N x_j| over columns 1..m; N = identity when empty.
double residual(const Vec& M, const Vec& N, const Vec& Z, const Vec& W, int n, int m) {
    // The sign of an eigenvector cancels out of this measure, so it needs no reference vectors. It
    // is an absolute error, and the limits in the tests suit fixtures with entries of moderate
    // size.
    const Vec mz = multiply(M, Z, n, m);
    const Vec nz = N.empty() ? Z : multiply(N, Z, n, m);
    double worst = 0.0;
    for (int j = 1; j <= m; ++j)
        for (int i = 1; i <= n; ++i)
            worst = std::max(worst, std::fabs(at(mz, n, i, j) - W[j - 1] * at(nz, n, i, j)));
    return worst;
}

// max |Z^T G Z - I| over columns 1..m; G = identity when empty.
double orthonormality(const Vec& Z, const Vec& G, int n, int m) {
    const Vec gz = G.empty() ? Z : multiply(G, Z, n, m);
    double worst = 0.0;
    for (int a = 1; a <= m; ++a)
        for (int b = 1; b <= m; ++b) {
            double s = 0.0;
            for (int i = 1; i <= n; ++i) s += at(Z, n, i, a) * at(gz, n, i, b);
            // Diagonal products should be 1 and the others 0, so one number covers both the length
            // of the vectors and their mutual orthogonality.
            worst = std::max(worst, std::fabs(s - (a == b ? 1.0 : 0.0)));
        }
    return worst;
}

// Runs over the length of a, so b must be at least as long.
double max_diff(const Vec& a, const Vec& b) {
    double worst = 0.0;
    for (std::size_t i = 0; i < a.size(); ++i) worst = std::max(worst, std::fabs(a[i] - b[i]));
    return worst;
}

// Stricter than == on vectors: 0.0 and -0.0 count as different, so it demands the same arithmetic
// and not just close results.
bool bitwise_equal(const Vec& a, const Vec& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0;
}

// Builds the stored form of a message for exact comparison. The text must not exceed
// Eigen_Error_Message_Length, since the subtraction is unsigned and would wrap.
std::string padded(const std::string& text) {
    return text + std::string(Eigen_Error_Message_Length - text.size(), ' ');
}

// The drivers raise the global flag on failure but do not lower it on success, so tests that
// expect an error call this first, to be sure the error is new, and again at the end.
void clear_error_state() {
    Eigen_Error = false;
    Eigen_Error_Message = std::string(Eigen_Error_Message_Length, ' ');
}

Vec inverse(const Vec& a, int n) {  // Gauss-Jordan, for the B^-1 normalisation check
    Vec m = a, inv(static_cast<std::size_t>(n) * n, 0.0);
    for (int i = 1; i <= n; ++i) at(inv, n, i, i) = 1.0;
    for (int c = 1; c <= n; ++c) {
        // The pivot is saved because the loop below overwrites it at j = c. Rows are not
        // exchanged, so each pivot must be nonzero, which holds for a positive definite matrix
        // such as B_full.
        const double p = at(m, n, c, c);
        for (int j = 1; j <= n; ++j) at(m, n, c, j) /= p, at(inv, n, c, j) /= p;
        for (int r = 1; r <= n; ++r) {
            if (r == c) continue;
            // Saved for the same reason: the update sets this element to zero at j = c while later
            // columns still need the factor.
            const double f = at(m, n, r, c);
            for (int j = 1; j <= n; ++j)
                at(m, n, r, j) -= f * at(m, n, c, j), at(inv, n, r, j) -= f * at(inv, n, c, j);
        }
    }
    return inv;
}

// ---- RS ---------------------------------------------------------------------------------

TEST(RS, FourByFourWithAndWithoutVectors) {
    Vec a = S_lower();
    Vec w(4), z(16);
    // IERR starts at -1 throughout these tests, so a result of 0 proves that the routine stored
    // it.
    int ierr = -1;
    RS(4, a, w, 1, z, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_LE(max_diff(w, S_values), 1e-13);
    EXPECT_LE(residual(S_full, {}, z, w, 4, 4), 1e-13);
    EXPECT_LE(orthonormality(z, {}, 4, 4), 1e-14);
    EXPECT_TRUE(bitwise_equal(a, S_lower())) << "A is not changed on the vector path";

    // Without vectors Z is not touched, so an empty array is enough.
    for (std::size_t zsize : {std::size_t{0}, std::size_t{1}}) {
        Vec a2 = S_lower(), w2(4), z2(zsize, 42.0);
        RS(4, a2, w2, 0, z2, ierr);
        EXPECT_EQ(ierr, 0);
        EXPECT_LE(max_diff(w2, S_values), 1e-13);
        EXPECT_EQ(z2, Vec(zsize, 42.0));
        // The value path does overwrite A, but only in the lower triangle; the planted values
        // above the diagonal must still be there.
        for (int j = 2; j <= 4; ++j)
            for (int i = 1; i < j; ++i) EXPECT_EQ(at(a2, 4, i, j), big);
    }
}

TEST(RS, SmallCasesOfTheDriver) {
    // For [[3, -2], [-2, 5]] the eigenvalues are 4 -+ sqrt(5). The smaller one, about 1.764, gives
    // 1.236 x = 2 y, so the unit vector has components 0.851 and 0.526.
    const double c = 0.8506508083520399, s = 0.5257311121191336;
    {
        // In column order 99 is element (1, 2), above the diagonal, and must not influence the
        // result.
        Vec a{3, -2, 99, 5}, w(2), z(4);
        int ierr = -1;
        RS(2, a, w, 1, z, ierr);
        EXPECT_NEAR(w[0], 4 - std::sqrt(5.0), 4e-15);
        EXPECT_NEAR(w[1], 4 + std::sqrt(5.0), 4e-15);
        EXPECT_LE(max_diff(z, Vec{-c, -s, -s, c}), 1e-15);
        Vec a2{3, -2, 99, 5}, w2(2), none;
        RS(2, a2, w2, 0, none, ierr);
        // The reduction leaves its Householder vector below the diagonal: the off-diagonal element
        // becomes +2, and -2 - 2 = -4 is stored.
        EXPECT_EQ(a2, (Vec{3, -4, 99, 5}));
        EXPECT_LE(max_diff(w2, w), 4e-15);
    }
    // A diagonal matrix sorts exactly; MATZ is tested on its lowest bit.
    for (int matz : {1, 2, 3, -1, 0}) {
        Vec a = by_columns({{5, 0, 0}, {0, -1, 0}, {0, 0, 2}}), w(3), z(9, 7.0);
        int ierr = -1;
        RS(3, a, w, matz, z, ierr);
        EXPECT_EQ(w, (Vec{-1, 2, 5})) << matz;
        // In two's complement -1 has its lowest bit set, so -1, 1 and 3 ask for vectors while 0
        // and 2 do not. The vectors are unit columns in the sorted order: -1 came from row 2, 2
        // from row 3 and 5 from row 1.
        if (matz & 1)
            EXPECT_EQ(z, (Vec{0, 1, 0, 0, 0, 1, 1, 0, 0})) << matz;
        else
            EXPECT_EQ(z, Vec(9, 7.0)) << matz;
    }
    Vec a{-3.5}, w(1), z(1);
    int ierr = -1;
    RS(1, a, w, 1, z, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(w[0], -3.5);
    EXPECT_EQ(z[0], 1.0);
}

// ---- Householder kernels ----------------------------------------------------------------

TEST(TridiagHouse, FourByFourAndTheTwoRecordsAgree) {
    Vec a = S_lower(), d(4), e(4), e2(4);
    TRIDIAG_HOUSE(4, a, d, e, e2);
    // The reduction works up from the last row, so the last diagonal element stays -1.
    EXPECT_LE(max_diff(d, Vec{2.261538461538462, 1.182905982905984, 5.555555555555555, -1}), 1e-13);
    // E(4) is the length of the last row left of the diagonal, sqrt(4 + 1 + 4) = 3, with the sign
    // opposite to the -2 next to the diagonal. E(1) has no matrix element and is 0.
    EXPECT_LE(max_diff(e, Vec{0, 0.092307692307693, 0.895806416477616, 3}), 1e-13);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(e2[i], e[i] * e[i], 2e-15);
    // The record of the reflections is kept off the diagonal, so the diagonal of A comes back
    // exactly.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(at(a, 4, i + 1, i + 1), at(S_full, 4, i + 1, i + 1));

    // Back-transforming the identity yields the accumulated transformation itself, which
    // TRIDIAG_HOUSE_Z forms directly. TRIDIAG_BACK needs A and E as TRIDIAG_HOUSE left them, so
    // the order of the two calls matters.
    Vec q(16, 0.0);
    for (int i = 1; i <= 4; ++i) at(q, 4, i, i) = 1.0;
    TRIDIAG_BACK(4, a, e, 4, q);

    const Vec a0 = S_lower();
    Vec dz(4), ez(4), z(16);
    TRIDIAG_HOUSE_Z(4, a0, dz, ez, z);
    EXPECT_LE(max_diff(q, z), 1e-15);
    EXPECT_LE(max_diff(dz, d), 1e-15);
    EXPECT_LE(max_diff(ez, e), 1e-15);
}

TEST(TridiagHouse, TwoByTwoCases) {
    struct Case {
        double a21;
        Vec e, e2, a_after, z;
    };
    // With -2 a reflection flips the first axis, so the off-diagonal element turns into +2 and Z
    // is diag(-1, 1). With 0 there is nothing to eliminate: no reflection is made and Z is the
    // identity.
    const Case cases[] = {
        {-2, {0, 2}, {0, 4}, {3, -4, 99, 5}, {-1, 0, 0, 1}},
        {0, {0, 0}, {0, 0}, {3, 0, 99, 5}, {1, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        Vec a{3, c.a21, 99, 5}, d(2), e(2), e2(2);
        TRIDIAG_HOUSE(2, a, d, e, e2);
        EXPECT_EQ(d, (Vec{3, 5}));
        EXPECT_EQ(e, c.e);
        EXPECT_EQ(e2, c.e2);
        EXPECT_EQ(a, c.a_after);
        const Vec a0{3, c.a21, 99, 5};
        Vec dz(2), ez(2), z(4);
        TRIDIAG_HOUSE_Z(2, a0, dz, ez, z);
        EXPECT_EQ(dz, (Vec{3, 5}));
        EXPECT_EQ(ez, c.e);
        EXPECT_EQ(z, c.z);
    }
}

TEST(TridiagHousePacked, TwoByTwoAndBackTransformation) {
    Vec a{3, -2, 5}, d(2), e(2), e2(2);
    TRIDIAG_HOUSE_PACKED(2, 3, a, d, e, e2);
    EXPECT_EQ(d, (Vec{3, 5}));
    EXPECT_EQ(e, (Vec{0, 2}));
    EXPECT_EQ(e2, (Vec{0, 4}));
    // Unlike the full-storage version, the packed one reuses the diagonal slots for its record,
    // and the true diagonal survives only in D.
    EXPECT_EQ(a[0], 0.0);
    EXPECT_EQ(a[1], -4.0);
    EXPECT_NEAR(a[2], 2 * std::sqrt(2.0), 1e-15);
    // Three columns of length 2. The recorded reflection multiplies row 1 by 1 - (-4)^2 / (2
    // sqrt(2))^2 = 1 - 16/8 = -1 and leaves row 2 alone.
    Vec z{1, 2, -3, 4, 0.5, 0.25};
    TRIDIAG_BACK_PACKED(2, 3, a, 3, z);
    EXPECT_LE(max_diff(z, Vec{-1, 2, 3, 4, -0.5, 0.25}), 1e-15);
}

// ---- Generalised problems ---------------------------------------------------------------

TEST(GeneralisedDrivers, FourByFourResidualsAndNormalisation) {
    using Driver = void (*)(int, std::span<double>, std::span<double>, std::span<double>, int,
                            std::span<double>, int&);
    // RSGAB solves A B x = lambda x and RSGBA solves B A x = lambda x. The two products have the
    // same eigenvalues, so these drivers share their reference values and differ in the vectors.
    const Vec AB = multiply(S_full, B_full, 4, 4), BA = multiply(B_full, S_full, 4, 4);
    const Vec B_inv = inverse(B_full, 4);
    struct Case {
        const char* name;
        Driver driver;
        Vec values;
        const Vec* left;   // left-hand matrix of the problem
        const Vec* right;  // its right-hand matrix (B for A x = lambda B x)
        const Vec* norm;   // the matrix that normalises the vectors
    };
    // An empty right-hand matrix makes residual() use the identity.
    const Vec none;
    const Case cases[] = {
        {"RSG", RSG, {-0.83458841852671, 0.37548934138732, 0.580970488676757, 2.822573032907079},
         &S_full, &B_full, &B_full},
        {"RSGAB", RSGAB,
         {-5.375867976128889, 1.851208640949869, 10.149139780268232, 26.375519554910788}, &AB,
         &none, &B_full},
        {"RSGBA", RSGBA,
         {-5.375867976128889, 1.851208640949869, 10.149139780268232, 26.375519554910788}, &BA,
         &none, &B_inv},
    };
    for (const Case& c : cases) {
        // Both matrices are built afresh for each call, because the drivers may overwrite their
        // input and the garbage below the diagonal must be in place each time.
        Vec a = upper_only(S_full, 4), b = upper_only(B_full, 4), w(4), z(16);
        int ierr = -1;
        c.driver(4, a, b, w, 1, z, ierr);
        EXPECT_EQ(ierr, 0) << c.name;
        EXPECT_LE(max_diff(w, c.values), 1e-12) << c.name;
        EXPECT_LE(residual(*c.left, *c.right, z, w, 4, 4), 1e-13) << c.name;
        double worst = 0.0;
        const Vec gz = multiply(*c.norm, z, 4, 4);
        for (int j = 1; j <= 4; ++j) {
            double s = 0.0;
            // Only the squared length of each vector in its norm is checked here: z^T B z = 1 for
            // RSG and RSGAB, z^T B^-1 z = 1 for RSGBA.
            for (int i = 1; i <= 4; ++i) s += at(z, 4, i, j) * at(gz, 4, i, j);
            worst = std::max(worst, std::fabs(s - 1.0));
        }
        EXPECT_LE(worst, 1e-13) << c.name;

        Vec a2 = upper_only(S_full, 4), b2 = upper_only(B_full, 4), w2(4), z2;
        c.driver(4, a2, b2, w2, 0, z2, ierr);
        EXPECT_EQ(ierr, 0) << c.name;
        EXPECT_LE(max_diff(w2, w), 1e-13) << c.name;
    }
}

TEST(GeneralisedDrivers, OrderOneIdentityBAndFailure) {
    using Driver = void (*)(int, std::span<double>, std::span<double>, std::span<double>, int,
                            std::span<double>, int&);
    struct Case {
        const char* name;
        Driver driver;
        double w, z;
        std::string message;
    };
    // With A = 3 and B = 2 the eigenvalue is 3/2 for RSG and 3 * 2 for the others. The vector is
    // 1/sqrt(2) where 2 z^2 = 1 and sqrt(2) where z^2 / 2 = 1. The last digits come from working
    // with the rounded sqrt(2), and the exact comparison below pins them.
    const Case cases[] = {
        {"RSG", RSG, 1.4999999999999998, 0.7071067811865475,
         " RSG - Fatal error!: Error return from REDUC:  REDUC - Fatal error!: The matrix is not "
         "positive definite.."},
        {"RSGAB", RSGAB, 6.000000000000001, 0.7071067811865475,
         " RSGAB - Fatal error!: Error return from REDUC2 ->  REDUC2 - Fatal error!: The matrix "
         "is not positive definite."},
        {"RSGBA", RSGBA, 6.000000000000001, 1.4142135623730951,
         " RSGBA - Fatal error!: Error return from REDUC2 ->  REDUC2 - Fatal error!: The matrix "
         "is not positive definite."},
    };
    for (const Case& c : cases) {
        Vec a{3}, b{2}, w(1), z(1);
        int ierr = -1;
        c.driver(1, a, b, w, 1, z, ierr);
        EXPECT_EQ(ierr, 0) << c.name;
        EXPECT_EQ(w[0], c.w) << c.name;
        EXPECT_EQ(z[0], c.z) << c.name;

        // B = I: exactly what RS gives.
        Vec id(16, 0.0);
        for (int i = 1; i <= 4; ++i) at(id, 4, i, i) = 1.0;
        Vec ag = upper_only(S_full, 4), wg(4), zg(16);
        c.driver(4, ag, id, wg, 1, zg, ierr);
        Vec ar = S_full, wr(4), zr(16);
        RS(4, ar, wr, 1, zr, ierr);
        EXPECT_TRUE(bitwise_equal(wg, wr)) << c.name;
        EXPECT_TRUE(bitwise_equal(zg, zr)) << c.name;

        clear_error_state();
        // The first pivot of B is 0, so the factorisation stops at once. The -9 values show that W
        // and Z are left alone on failure.
        Vec af{1, 0, 0, 1}, bf{0, 0, 0, 1}, wf{-9, -9}, zf(4, -9.0);
        c.driver(2, af, bf, wf, 1, zf, ierr);
        EXPECT_EQ(ierr, 15) << c.name;
        EXPECT_TRUE(Eigen_Error) << c.name;
        EXPECT_EQ(Eigen_Error_Message, padded(c.message)) << c.name;
        EXPECT_EQ(wf, (Vec{-9, -9})) << c.name;
        EXPECT_EQ(zf, Vec(4, -9.0)) << c.name;
    }
    // Guards the expected texts themselves: at 106 and 111 characters they fit the 150 of the
    // store, so nothing of them is cut off.
    EXPECT_EQ(cases[0].message.size(), 106u);
    EXPECT_EQ(cases[1].message.size(), 111u);
    clear_error_state();
}

TEST(REDUC2, NegatedOrderReusesTheFactorBitForBit) {
    Vec a = upper_only(S_full, 4), b = upper_only(B_full, 4), dl(4);
    int ierr = -1;
    REDUC2(4, a, b, dl, ierr);
    // Without a valid factor the comparisons below would mean nothing, so the test stops here on
    // failure.
    ASSERT_EQ(ierr, 0);
    const Vec c1 = a, b1 = b, dl1 = dl;
    // C's diagonal overwrote A's: the second call starts from A again, with L kept.
    a = upper_only(S_full, 4);
    // A negative order tells REDUC2 that B and DL already hold the factor L from an earlier call,
    // so it only forms the reduced matrix. B must therefore not be reset between the calls, and
    // both outputs have to match to the last bit.
    REDUC2(-4, a, b, dl, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_TRUE(bitwise_equal(a, c1));
    EXPECT_TRUE(bitwise_equal(b, b1));
    EXPECT_TRUE(bitwise_equal(dl, dl1));
}

// ---- Band and packed drivers ------------------------------------------------------------

Vec band_5_3() {
    // Rows of M: (2,1,0.5,0,0), (1,3,-1,0.25,0), (0.5,-1,4,1,-0.5), (0,0.25,1,1,2),
    // (0,0,-0.5,2,5); columns: second sub-diagonal, first sub-diagonal, diagonal.
    return Vec{0, 0, 0.5, 0.25, -0.5, 0, 1, -1, 1, 2, 2, 3, 4, 1, 5};
}

TEST(RSB, FiveByFiveAndBadWidths) {
    const Vec values{-0.2561367526735, 1.2235687562473, 3.4274360255074, 4.7637971605368,
                     5.8413348103821};
    // These three slots stand before the start of the two sub-diagonals and belong to no matrix
    // element. A value of 1e30 in them must give the same eigenvalues as 0.
    for (double corner : {0.0, 1e30}) {
        Vec a = band_5_3();
        a[0] = a[1] = a[5] = corner;
        Vec w(5), z(25);
        int ierr = -1;
        RSB(5, 3, a, w, 1, z, ierr);
        EXPECT_EQ(ierr, 0);
        EXPECT_LE(max_diff(w, values), 1e-12) << corner;
        EXPECT_LE(orthonormality(z, {}, 5, 5), 1e-14);
    }
    struct Bad {
        int mb;
        const char* message;
    };
    // One step outside the valid range on either side, since a width must lie in 1..N and N is 5.
    for (const Bad& bad : {Bad{0, " RSB - Fatal error!: MB <= 0"},
                           Bad{6, " RSB - Fatal error!: N < MB"}}) {
        clear_error_state();
        Vec a = band_5_3(), w(5, 8.0), z(25, 8.0);
        int ierr = -1;
        RSB(5, bad.mb, a, w, 1, z, ierr);
        // The code grows with N: 60 for order 5, and 0 for order 0, as the test of orders below 1
        // shows.
        EXPECT_EQ(ierr, 60);
        EXPECT_TRUE(Eigen_Error);
        EXPECT_EQ(Eigen_Error_Message, padded(bad.message));
        EXPECT_EQ(a, band_5_3());
        EXPECT_EQ(w, Vec(5, 8.0));
        EXPECT_EQ(z, Vec(25, 8.0));
    }
    clear_error_state();
}

TEST(RSP, PackedFourByFourAndTheLengthCheck) {
    Vec a = packed(S_full, 4), w(4), z(16);
    int ierr = -1;
    RSP(4, 10, a, w, 1, z, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_LE(max_diff(w, S_values), 1e-13);
    EXPECT_LE(residual(S_full, {}, z, w, 4, 4), 1e-13);
    EXPECT_LE(orthonormality(z, {}, 4, 4), 1e-14);

    clear_error_state();
    Vec a9 = packed(S_full, 4), w9(4, 8.0), z9(16, 8.0);
    // NV is one short of 4 * 5 / 2 = 10. The array itself has all 10 elements, so it is the
    // argument that is checked. The error code is 20 * N = 80.
    RSP(4, 9, a9, w9, 1, z9, ierr);
    EXPECT_EQ(ierr, 80);
    EXPECT_EQ(Eigen_Error_Message, padded(" RSP - Fatal error!: NV too small"));
    EXPECT_EQ(a9, packed(S_full, 4));
    EXPECT_EQ(w9, Vec(4, 8.0));
    EXPECT_EQ(z9, Vec(16, 8.0));
    clear_error_state();
}

TEST(RSP, LengthCheckHoldsAboveTheIntRangeOfTheProduct) {
    // 46341 * 46342 does not fit an int; 70000 * 70001 / 2 does not either.
    struct Case {
        int n, nv;
    };
    // 46341 * 46342 = 2147534622 is above INT_MAX = 2147483647, so an int product could wrap to a
    // negative number and let NV pass. The second order needs 2450035000 elements, more than
    // INT_MAX itself, so the largest possible NV is still too small.
    for (const Case& c : {Case{46341, 1000}, Case{70000, INT_MAX}}) {
        for (bool pp : {false, true}) {
            clear_error_state();
            // The arrays are far shorter than such orders require, so the refusal has to come
            // before any access that depends on N.
            Vec a(1000, 1.0), w(4, 8.0), z;
            int ierr = -1;
            if (pp)
                RSPP(c.n, c.nv, a, w, 0, z, 1, 1, ierr);
            else
                RSP(c.n, c.nv, a, w, 0, z, ierr);
            EXPECT_EQ(ierr, 20 * c.n) << c.n;
            EXPECT_TRUE(Eigen_Error);
            EXPECT_EQ(Eigen_Error_Message, padded(pp ? " RSPP - Fatal error!: NV too small"
                                                     : " RSP - Fatal error!: NV too small"));
            EXPECT_EQ(a, Vec(1000, 1.0));
        }
    }
    clear_error_state();
}

TEST(RSPP, SmallestAndLargest) {
    struct Case {
        int type;
        Vec w, z;
    };
    // Type 1 picks the smallest values in ascending order, type 0 the largest in descending order.
    // The packed matrix is diag(3, 1, 2), so the vectors are unit columns: rows 2 and 3 for the
    // values 1 and 2, rows 1 and 3 for 3 and 2.
    const Case cases[] = {{1, {1, 2}, {0, 1, 0, 0, 0, 1}}, {0, {3, 2}, {1, 0, 0, 0, 0, 1}}};
    for (const Case& c : cases) {
        // Z needs only N by M elements, here 3 by 2, while W is given the full length N.
        Vec a{3, 0, 1, 0, 0, 2}, w(3), z(6);
        int ierr = -1;
        RSPP(3, 6, a, w, 1, z, 2, c.type, ierr);
        EXPECT_EQ(ierr, 0);
        EXPECT_NEAR(w[0], c.w[0], 1e-15);
        EXPECT_NEAR(w[1], c.w[1], 1e-15);
        EXPECT_LE(max_diff(z, c.z), 1e-15);
    }
    Vec a = packed(S_full, 4), w(4), z(8);
    int ierr = -1;
    RSPP(4, 10, a, w, 1, z, 2, 0, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_NEAR(w[0], 6.844621107234965, 1e-12);
    EXPECT_NEAR(w[1], 2.268531406431242, 1e-12);
    EXPECT_LE(residual(S_full, {}, z, w, 4, 2), 1e-12);
    EXPECT_LE(orthonormality(z, {}, 4, 2), 1e-13);

    Vec a0 = packed(S_full, 4), w0(4), z0(8, 8.0);
    RSPP(4, 10, a0, w0, 1, z0, 0, 1, ierr);  // no eigenvalue wanted
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(z0, Vec(8, 8.0));

    clear_error_state();
    Vec a9 = packed(S_full, 4), w9(4, 8.0), z9(8, 8.0);
    RSPP(4, 9, a9, w9, 1, z9, 2, 0, ierr);
    EXPECT_EQ(ierr, 80);
    EXPECT_EQ(Eigen_Error_Message, padded(" RSPP - Fatal error!: NV too small"));
    EXPECT_EQ(a9, packed(S_full, 4));
    EXPECT_EQ(w9, Vec(4, 8.0));
    EXPECT_EQ(z9, Vec(8, 8.0));
    clear_error_state();
}

// ---- RSM and TINVIT ---------------------------------------------------------------------

TEST(RSM, TwoSmallestVectorsAndTheValuePath) {
    // M limits the vectors only: all four eigenvalues are returned, but Z has just two columns.
    Vec a = S_lower(), w(4), z(8);
    int ierr = -1;
    RSM(4, a, w, 2, z, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_LE(max_diff(w, S_values), 1e-13);
    const Vec ref[2] = {{-0.1767051706245, -0.1781004699063, 0.2876680343197, 0.9242849167461},
                        {-0.642260006766, 0.5441878481947, -0.5202218509386, 0.1439822745762}};
    for (int j = 0; j < 2; ++j) {
        // An eigenvector is fixed only up to its sign, so each column is first aligned with the
        // reference by its first component, which is not zero in either vector.
        const double sign = (z[j * 4] * ref[j][0] < 0) ? -1.0 : 1.0;
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(sign * z[j * 4 + i], ref[j][i], 1e-12);
    }
    EXPECT_LE(orthonormality(z, {}, 4, 2), 1e-14);

    Vec ar = S_lower(), wr(4), none;
    int ierr_rs = -1;
    RS(4, ar, wr, 0, none, ierr_rs);
    // With M of 0 or less RSM must follow the same path as RS without vectors, down to the bits of
    // W and of the overwritten A.
    for (int m : {0, -3}) {
        Vec am = S_lower(), wm(4), zm(3, 5.0);
        int ierr_m = -1;
        RSM(4, am, wm, m, zm, ierr_m);
        EXPECT_TRUE(bitwise_equal(wm, wr)) << m;
        EXPECT_TRUE(bitwise_equal(am, ar)) << m;
        EXPECT_EQ(ierr_m, ierr_rs);
        EXPECT_EQ(zm, Vec(3, 5.0));
    }
    // M above N is N: Z of exactly N columns suffices.
    Vec ab = S_lower(), wb(4), zb(16);
    RSM(4, ab, wb, 9, zb, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_LE(residual(S_full, {}, zb, wb, 4, 4), 1e-13);
    EXPECT_LE(orthonormality(zb, {}, 4, 4), 1e-14);
}

TEST(TINVIT, WilkinsonMatrixAllVectors) {
    const int n = 21;
    Vec d(n), e(n, 1.0), e2(n, 1.0);
    // The diagonal runs 10, 9, ..., 0, ..., 9, 10 with ones beside it. This symmetry is what makes
    // the large eigenvalues come in nearly equal pairs.
    for (int i = 1; i <= n; ++i) d[i - 1] = std::fabs(i - 11.0);
    e[0] = 0.0;
    // The first element has no matrix entry to hold and serves as a flag: 0 says that W is
    // ascending, 2 that it is descending.
    e2[0] = 0.0;
    // mpmath.mp.dps = 40; sorted(mpmath.eigsy(T)[0]) for this T, rounded to double.
    const Vec w{-1.1254415221199843, 0.25380581709667815, 0.9475343675292933,
                1.7893213526950813,  2.130209219362506,   2.961058884185727,
                3.0430992925788236,  3.996048201383625,   4.004354023440857,
                4.999782477742902,   5.000244425001913,   6.000217522257098,
                6.000234031584167,   7.003951798616375,   7.003952209528675,
                8.038941115814273,   8.038941122829023,   9.210678647304919,
                9.210678647361332,   10.746194182903322,  10.746194182903393};
    // Checks the literals above: the gap is about 7e-14. Inverse iteration at two such close
    // shifts tends to the same vector, so orthogonal results depend on explicit orthogonalisation
    // within the group.
    ASSERT_LT(w[20] - w[19], 1e-13);  // the nearly coincident top pair
    int ierr = -1;
    // No off-diagonal element is zero, so the whole matrix is one block and each eigenvalue
    // belongs to block 1.
    const std::vector<int> ind(n, 1);
    const Vec d0 = d, e0 = e, e20 = e2, w0 = w;
    Vec z(n * n, 3.0);
    TINVIT(n, d, e, e2, n, w, ind, z, ierr);
    EXPECT_EQ(ierr, 0);
    Vec t(n * n, 0.0);
    for (int i = 1; i <= n; ++i) {
        at(t, n, i, i) = d[i - 1];
        if (i > 1) at(t, n, i, i - 1) = at(t, n, i - 1, i) = 1.0;
    }
    EXPECT_LE(residual(t, {}, z, w, n, n), 1e-13);
    EXPECT_LE(orthonormality(z, {}, n, n), 1e-13);
    EXPECT_TRUE(bitwise_equal(d, d0) && bitwise_equal(e, e0) && bitwise_equal(e2, e20) &&
                bitwise_equal(w, w0));
}

TEST(TINVIT, BlocksRepeatedValuesAndUnknownBlocks) {
    // Rows 1..2 one block, row 3 a block of its own (E2(3) = 0).
    const Vec d{3, 5, 7}, e{0, 2, 0}, e2{0, 4, 0};
    const double low = 4 - std::sqrt(5.0);
    const Vec w{low, low, 7, 1.0};
    const std::vector<int> ind{1, 1, 2, 3};  // block 3 does not exist
    Vec z(12, 9.0);
    int ierr = 0;
    TINVIT(3, d, e, e2, 4, w, ind, z, ierr);
    // The repeat is taken at low + delta, orthogonalised to the first and never grows.
    EXPECT_EQ(ierr, -2);
    const double c = 0.8506508083520399, s = 0.5257311121191336;
    EXPECT_NEAR(std::fabs(z[0]), c, 1e-15);
    EXPECT_NEAR(std::fabs(z[1]), s, 1e-15);
    // For the smaller eigenvalue 1.236 x + 2 y = 0, so the two components have opposite signs; the
    // overall sign is free.
    EXPECT_LT(z[0] * z[1], 0.0);
    // Rows outside the vector's own block are filled with zero, not left at 9.
    EXPECT_EQ(z[2], 0.0);
    EXPECT_EQ((Vec{z[3], z[4], z[5]}), (Vec{0, 0, 0}));
    EXPECT_EQ((Vec{z[6], z[7], z[8]}), (Vec{0, 0, 1}));
    // No block claims the fourth eigenvalue, so its column keeps the starting value.
    EXPECT_EQ((Vec{z[9], z[10], z[11]}), (Vec{9, 9, 9}));

    // Descending order (E2(1) = 2): both values of the block in that order.
    const Vec e2d{2, 4, 0};
    const Vec wd{4 + std::sqrt(5.0), low};
    Vec zd(6, 9.0);
    TINVIT(3, d, e, e2d, 2, wd, std::vector<int>{1, 1}, zd, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_NEAR(std::fabs(zd[0]), s, 1e-15);
    EXPECT_NEAR(std::fabs(zd[3]), c, 1e-15);
    // Both vectors belong to one symmetric block, so they must be orthogonal. The third row is
    // outside the block and is left out of the product.
    EXPECT_NEAR(zd[0] * zd[3] + zd[1] * zd[4], 0.0, 1e-15);
}

// ---- Error state and orders below 1 -----------------------------------------------------

TEST(SymmetricDrivers, SuccessLeavesTheErrorStateAsItWas) {
    clear_error_state();
    Vec band = band_5_3(), w(5), z(25);
    int ierr = -1;
    // A width of 0 provokes an error on purpose; the successful calls that follow must neither
    // clear the flag nor replace the text.
    RSB(5, 0, band, w, 0, z, ierr);
    ASSERT_TRUE(Eigen_Error);
    const std::string message = Eigen_Error_Message;
    Vec a = S_lower(), w4(4), z4(16);
    RS(4, a, w4, 1, z4, ierr);
    Vec ag = upper_only(S_full, 4), bg = upper_only(B_full, 4);
    RSG(4, ag, bg, w4, 1, z4, ierr);
    Vec ap = packed(S_full, 4);
    RSP(4, 10, ap, w4, 1, z4, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_TRUE(Eigen_Error);
    EXPECT_EQ(Eigen_Error_Message, message);
    clear_error_state();
}

TEST(SymmetricDrivers, OrdersBelowOneWriteNothing) {
    clear_error_state();
    for (int n : {0, -2}) {
        Vec a(16, 6.0), b(16, 6.0), w(4, 6.0), z(16, 6.0);
        int ierr = -1;
        // Captures by reference, so each call sees the state after the latest driver. It also
        // requires IERR = 0, which is why IERR goes back to -1 before each of the later calls.
        auto untouched = [&] {
            return ierr == 0 && a == Vec(16, 6.0) && b == Vec(16, 6.0) && w == Vec(4, 6.0) &&
                   z == Vec(16, 6.0) && !Eigen_Error;
        };
        RS(n, a, w, 1, z, ierr);
        EXPECT_TRUE(untouched()) << "RS " << n;
        ierr = -1, RSG(n, a, b, w, 1, z, ierr);
        EXPECT_TRUE(untouched()) << "RSG " << n;
        ierr = -1, RSGAB(n, a, b, w, 1, z, ierr);
        EXPECT_TRUE(untouched()) << "RSGAB " << n;
        ierr = -1, RSGBA(n, a, b, w, 1, z, ierr);
        EXPECT_TRUE(untouched()) << "RSGBA " << n;
        ierr = -1, RSM(n, a, w, 2, z, ierr);
        EXPECT_TRUE(untouched()) << "RSM " << n;
        // For N = -2 the packed length N(N+1)/2 is 1, more than the NV of 0 passed here. As no
        // error is wanted, the order must be tested before the length.
        ierr = -1, RSP(n, 0, a, w, 1, z, ierr);
        EXPECT_TRUE(untouched()) << "RSP " << n;
        ierr = -1, RSPP(n, 0, a, w, 1, z, 1, 1, ierr);
        EXPECT_TRUE(untouched()) << "RSPP " << n;
    }
    // RSB keeps its checks first: N = 0 with MB = 1 is "N < MB" with IERR = 0.
    Vec a(4, 6.0), w(4, 6.0), z(4, 6.0);
    int ierr = -1;
    RSB(0, 1, a, w, 1, z, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_TRUE(Eigen_Error);
    EXPECT_EQ(Eigen_Error_Message, padded(" RSB - Fatal error!: N < MB"));
    clear_error_state();
}

TEST(RSPP, MAboveNIsN) {
    Vec a = packed(S_full, 4), w(4), z(16);
    int ierr = -1;
    // M = 7 is cut to 4, so a Z of 16 elements is enough. Type 1 makes W ascending, which allows
    // the direct comparison with S_values.
    RSPP(4, 10, a, w, 1, z, 7, 1, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_LE(max_diff(w, S_values), 1e-12);
    EXPECT_LE(residual(S_full, {}, z, w, 4, 4), 1e-12);
}

}  // namespace
