// Symmetric tridiagonal eigenvalues by implicit and explicit QL, the tridiagonal drivers,
// the singular value decomposition, Sturm bisection with inverse iteration and the timestamp.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "base/Clock.h"
#include "base/Console.h"
#include "zanf/Eigen_Tools.h"
#include "zanf/Eigen_Tools/QLIterationLimit.h"

using namespace Eigen_Tools;

namespace {

using Vec = std::vector<double>;

// Serves both as a marker in slots a routine must not read, where one read would spoil the
// results, and as bad input for the tests that only ask a call to return.
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// T6: D = (4, 1, 3, -2, 5, 0.5), E(2..6) = (1, 0.5, 2, -1, 0.25). Reference eigenvalues from
// an independent library (the list, checked with mpmath.eigsy at 30 digits).
const Vec kT6D{4, 1, 3, -2, 5, 0.5};
// Slot 0 is a placeholder: e[i] couples rows i-1 and i counted from zero, so six rows have five
// couplings, in slots 1 to 5.
const Vec kT6E{0, 1, 0.5, 2, -1, 0.25};
const Vec kT6Eig{-2.8231615777657, 0.4867073342762, 0.6363906269652,
                 3.6682062849262,  4.3306171665497, 5.2012401650485};

// Slot 0 is squared like the rest, so a marker put in e[0] is still a marker in e2[0]; a NaN stays
// NaN and 99 becomes 9801.
Vec squares(const Vec& e) {
    Vec e2(e.size());
    for (std::size_t i = 0; i < e.size(); ++i) e2[i] = e[i] * e[i];
    return e2;
}

// Starting Z for IMTQL2. The routine multiplies its rotations into what it is given, so from the
// identity the columns end as eigenvectors of the tridiagonal matrix itself.
Vec identity(int n) {
    Vec z(static_cast<std::size_t>(n) * n, 0.0);
    for (int i = 0; i < n; ++i) z[static_cast<std::size_t>(i) * n + i] = 1.0;
    return z;
}

// max |T z - lambda z| for column j of Z (n rows), T = (D, E(2..n)).
double residual(const Vec& d, const Vec& e, const Vec& z, int n, int j, double lambda) {
    // Row i takes e[i] from the row above and e[i + 1] from the row below. The two end rows lack
    // one neighbour, so e[0] is not used and nothing past e[n - 1] is read. Callers must pass the
    // original D and E, because the kernels overwrite theirs.
    double worst = 0.0;
    for (int i = 0; i < n; ++i) {
        const double* x = z.data() + static_cast<std::size_t>(j) * n;
        double t = d[i] * x[i];
        if (i > 0) t += e[i] * x[i - 1];
        if (i + 1 < n) t += e[i + 1] * x[i + 1];
        worst = std::max(worst, std::fabs(t - lambda * x[i]));
    }
    return worst;
}

// max |Z^T Z - I| over the first m columns.
double orthogonality(const Vec& z, int rows, int m) {
    // Columns lie `rows` entries apart. The diagonal pairs test unit length and the others test
    // right angles, so one figure covers both.
    double worst = 0.0;
    for (int a = 0; a < m; ++a)
        for (int b = 0; b < m; ++b) {
            double s = 0.0;
            for (int i = 0; i < rows; ++i) s += z[a * rows + i] * z[b * rows + i];
            worst = std::max(worst, std::fabs(s - (a == b ? 1.0 : 0.0)));
        }
    return worst;
}

void expect_near_all(const Vec& got, const Vec& want, double tol) {
    // The size check protects the indexing below. A fatal assertion leaves only this helper, so
    // the calling test carries on. `got` may be longer than `want`; the surplus is not compared.
    ASSERT_GE(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(got[i], want[i], tol) << i;
}

// ---- QL kernels -----------------------------------------------------------------------

TEST(ImplicitQL, ValuesOfT6AgreeWithTheReferenceForEveryKernel) {
    // The lambdas capture nothing, so they convert to plain function pointers. Both vectors go by
    // reference because the kernels work in place and leave the eigenvalues in d.
    struct Kernel {
        const char* name;
        void (*run)(Vec& d, Vec& e, int& ierr);
    };
    const Kernel kernels[] = {
        {"IMTQL1", [](Vec& d, Vec& e, int& ierr) { IMTQL1(6, d, e, ierr); }},
        {"TQL_VALUES", [](Vec& d, Vec& e, int& ierr) { TQL_VALUES(6, d, e, ierr); }},
        {"TQLRAT", [](Vec& d, Vec& e, int& ierr) {
             // TQLRAT works on squared couplings, so e is replaced before the call. The marker in
             // slot 0 goes through the squaring too.
             e = squares(e);
             TQLRAT(6, d, e, ierr);
         }},
    };
    for (const Kernel& k : kernels) {
        SCOPED_TRACE(k.name);
        for (double e1 : {0.0, 99.0, kNaN}) {  // E(1) is never read
            Vec d = kT6D, e = kT6E;
            e[0] = e1;
            int ierr = -1;
            k.run(d, e, ierr);
            EXPECT_EQ(ierr, 0);
            expect_near_all(d, kT6Eig, 1e-13);
        }
    }
}

TEST(ImplicitQL, VectorsOfT6AreOrthonormalEigenvectors) {
    Vec d = kT6D, e = kT6E, z = identity(6);
    // A value this large would shift the eigenvalues visibly if it were read. The residuals below
    // use kT6E, which does not hold it, and kT6D, since d now contains the results.
    e[0] = 123.0;
    int ierr = -1;
    IMTQL2(6, d, e, z, ierr);
    EXPECT_EQ(ierr, 0);
    expect_near_all(d, kT6Eig, 1e-13);
    for (int j = 0; j < 6; ++j) EXPECT_LE(residual(kT6D, kT6E, z, 6, j, d[j]), 1e-13) << j;
    EXPECT_LE(orthogonality(z, 6, 6), 1e-14);
}

TEST(ImplicitQL, SmallCases) {
    {  // zero sub-diagonal: sorted without iteration, columns follow exactly
        Vec d{3, 1, 2}, e{7, 0, 0}, z = identity(3);
        int ierr = -1;
        IMTQL2(3, d, e, z, ierr);
        EXPECT_EQ(ierr, 0);
        EXPECT_EQ(d, (Vec{1, 2, 3}));
        // Z is stored by columns. The value 1 stood in row 2, so the first column is now (0, 1,
        // 0); 2 and 3 bring the unit vectors of rows 3 and 1.
        EXPECT_EQ(z, (Vec{0, 1, 0, 0, 0, 1, 1, 0, 0}));
        Vec d1{3, 1, 2}, e1{7, 0, 0};
        IMTQL1(3, d1, e1, ierr);
        EXPECT_EQ(d1, (Vec{1, 2, 3}));
        Vec d2{3, 1, 2}, e2{7, 0, 0};
        TQL_VALUES(3, d2, e2, ierr);
        EXPECT_EQ(d2, (Vec{1, 2, 3}));
    }
    {  // a tie exchanges nothing
        // Z starts as a rotation with two different columns, so an exchange of the equal values
        // would show in z although d would look the same.
        Vec d{1, 1}, e{0, 0}, z{0.6, 0.8, -0.8, 0.6};
        const Vec z0 = z;
        int ierr = -1;
        IMTQL2(2, d, e, z, ierr);
        EXPECT_EQ(d, (Vec{1, 1}));
        EXPECT_EQ(z, z0);
    }
    {  // (0, 0) coupled by 1
        Vec d{0, 0}, e{0, 1}, z = identity(2);
        int ierr = -1;
        IMTQL1(2, d, e, ierr);
        EXPECT_EQ(ierr, 0);
        EXPECT_NEAR(d[0], -1.0, 2e-15);
        EXPECT_NEAR(d[1], 1.0, 2e-15);
        // IMTQL1 has overwritten both arrays, so they are filled again before the second kernel
        // runs.
        d = {0, 0};
        e = {0, 1};
        IMTQL2(2, d, e, z, ierr);
        const double h = 1.0 / std::sqrt(2.0);
        // For -1 the vector is (h, -h) and for +1 it is (h, h). The comparison fixes the signs as
        // well, which an eigenvalue equation alone leaves open.
        expect_near_all(z, Vec{h, -h, h, h}, 1e-15);
        Vec dt{2, 2}, et{0, 1};
        TQL_VALUES(2, dt, et, ierr);
        EXPECT_EQ(ierr, 0);
        EXPECT_NEAR(dt[0], 1.0, 2e-15);
        EXPECT_NEAR(dt[1], 3.0, 2e-15);
    }
}

TEST(ImplicitQL, OrderOneAndBelowTouchNothing) {
    for (int n : {1, 0, -3}) {
        SCOPED_TRACE(n);
        Vec d{5}, e{9}, z{4};
        // Reset to -1 before each call, so that a 0 afterwards shows that this very call wrote it.
        int ierr = -1;
        IMTQL1(n, d, e, ierr);
        EXPECT_EQ(ierr, 0);
        ierr = -1;
        IMTQL2(n, d, e, z, ierr);
        EXPECT_EQ(ierr, 0);
        ierr = -1;
        TQL_VALUES(n, d, e, ierr);
        EXPECT_EQ(ierr, 0);
        EXPECT_EQ(d, Vec{5});
        EXPECT_EQ(e, Vec{9});
        EXPECT_EQ(z, Vec{4});
    }
}

TEST(ImplicitQL, FailureLeavesFoundValuesSortedOnlyWithoutVectors) {
    // Rows 1 and 2 stand apart and are isolated first, in the order 5, 4; with one
    // iteration allowed the coupled rows 3..6 then fail at l = 3.
    const Vec d0{5, 4, 3, 2, 1, 0}, e0{0, 0, 0, 0.3, 0.3, 0.3};
    // The limit is shared by the whole process, so it must go back to 30 before any other test
    // runs. No assertion stands between the change and the restore, so a failed check cannot skip
    // the restore.
    detail::implicit_ql_iteration_limit = 1;
    Vec d1 = d0, e1 = e0;
    int ierr1 = 0;
    IMTQL1(6, d1, e1, ierr1);
    Vec d2 = d0, e2 = e0, z = identity(6);
    int ierr2 = 0;
    IMTQL2(6, d2, e2, z, ierr2);
    detail::implicit_ql_iteration_limit = 30;
    EXPECT_EQ(ierr1, 3);
    EXPECT_EQ(ierr2, 3);
    // IMTQL1 puts each value in its place as it is found, so 4 already precedes 5 when row 3
    // fails. IMTQL2 orders values and columns together only after the last one, so a failure
    // leaves them as found, 5 then 4.
    EXPECT_EQ(Vec(d1.begin(), d1.begin() + 2), (Vec{4, 5}));
    EXPECT_EQ(Vec(d2.begin(), d2.begin() + 2), (Vec{5, 4}));
    // The first twelve entries are columns 1 and 2, still the unit vectors that belong to 5 and 4.
    EXPECT_EQ(Vec(z.begin(), z.begin() + 12), (Vec{1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0}));
}

TEST(ImplicitQL, NonFiniteEntriesEnd) {
    // No result is compared: the test passes if every call returns. The bad entry goes into a
    // coupling for the two value-only kernels and into the diagonal for IMTQL2, with fresh arrays
    // each time because the calls overwrite them.
    for (double bad : {kNaN, std::numeric_limits<double>::infinity()}) {
        Vec d = kT6D, e = kT6E, z = identity(6);
        e[3] = bad;
        int ierr = 0;
        IMTQL1(6, d, e, ierr);
        d = kT6D;
        e = kT6E;
        d[2] = bad;
        IMTQL2(6, d, e, z, ierr);
        d = kT6D;
        e = kT6E;
        e[3] = bad;
        TQL_VALUES(6, d, e, ierr);
        SUCCEED();
    }
}

// ---- Drivers ----------------------------------------------------------------------------

void clear_error() {
    // The error flag and message are shared by all routines and outlive a test, so a case that
    // checks them must clear them first. The cleared message is blanks at its full fixed length.
    Eigen_Error = false;
    Eigen_Error_Message = std::string(Eigen_Error_Message_Length, ' ');
}

std::string padded(const std::string& text) {
    // The text must not exceed the fixed length: the subtraction is unsigned, so a longer one
    // would wrap round to a huge count and make the string constructor throw.
    return text + std::string(Eigen_Error_Message_Length - text.size(), ' ');
}

TEST(TridiagonalDrivers, RSTOverwritesZWithTheEigenvectors) {
    // No entry of a unit vector can exceed 1 in size, so any 7 left in z afterwards is an entry
    // RST did not write.
    Vec w = kT6D, e = kT6E, z(36, 7.0);
    int ierr = -1;
    clear_error();
    RST(6, w, e, 1, z, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_FALSE(Eigen_Error);
    expect_near_all(w, kT6Eig, 1e-13);
    for (double x : z) EXPECT_NE(x, 7.0);
    EXPECT_LE(orthogonality(z, 6, 6), 1e-14);

    Vec w1{2.5}, e1{0}, z1{9};
    RST(1, w1, e1, 1, z1, ierr);
    EXPECT_EQ(w1, Vec{2.5});
    EXPECT_EQ(z1, Vec{1.0});
}

// A by columns: sub-diagonal, diagonal, super-diagonal.
Vec rt_matrix(double a21) { return {99, a21, 3, 1, 2, 3, 8, 12, 99}; }

TEST(TridiagonalDrivers, RTValuesAndUnnormalisedVectors) {
    // Roots of x^3 - 6x^2 - 41x + 78 (mpmath.polyroots([1, -6, -41, 78], extraprec=50)).
    const Vec roots{-5.083541019346074, 1.621619368399121, 9.461921650946952};
    // The sub-diagonal is (2, 3), the diagonal (1, 2, 3) and the super-diagonal (8, 12); the two
    // 99s fill unused corners. The coupling products are 16 and 36, so the polynomial is
    // (x-1)(x-2)(x-3) - 16(x-3) - 36(x-1), which expands to the one above.
    const Vec a = rt_matrix(2);
    Vec w(3), z(9);
    int ierr = -1;
    clear_error();
    RT(3, a, w, 0, z, ierr);
    EXPECT_EQ(ierr, 0);
    expect_near_all(w, roots, 1e-13);

    Vec d(3), v(3), t(9);
    FIGI2(3, a, d, v, t, ierr);
    EXPECT_EQ(ierr, 0);
    // T is the diagonal scaling that makes the matrix symmetric. The new couplings are sqrt(8 * 2)
    // = 4 and sqrt(12 * 3) = 6, so the factors are 1, then 4 / 8 = 0.5, then 0.5 * 6 / 12 = 0.25.
    EXPECT_EQ(t, (Vec{1, 0, 0, 0, 0.5, 0, 0, 0, 0.25}));

    RT(3, a, w, 1, z, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_FALSE(Eigen_Error);
    // The same matrix written out by rows. The vectors come back through the scaling and are
    // neither of unit length nor orthogonal, so only the eigenvalue equation is checked.
    const double g[3][3] = {{1, 8, 0}, {2, 2, 12}, {0, 3, 3}};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            double s = 0.0;
            for (int k = 0; k < 3; ++k) s += g[i][k] * z[j * 3 + k];
            EXPECT_NEAR(s, w[j] * z[j * 3 + i], 1e-13) << i << "," << j;
        }
}

TEST(TridiagonalDrivers, RTRefusalsSetTheErrorState) {
    struct Case {
        double a21;
        int matz;
        int ierr;
        const char* message;
    };
    // All four cases fail at row 2 of n = 3. With a21 = -2 the product 8 * -2 is negative and the
    // code is n + 2 = 5 on both paths. With a21 = 0 only one of the pair is zero: the value path
    // gives -(3n + 2) = -11 and the vector path 2n + 2 = 8.
    const Case cases[] = {
        {-2, 0, 5, " RT - Fatal error!: Error return from FIGI"},
        {-2, 1, 5, " RT - Fatal error!: Error return from FIGI2"},
        {0, 0, -11, " RT - Fatal error!: Error return from FIGI"},
        {0, 1, 8, " RT - Fatal error!: Error return from FIGI2"},
    };
    for (const Case& c : cases) {
        // Gives the four cases the distinct labels -2, 8, 0 and 10.
        SCOPED_TRACE(c.a21 + 10 * c.matz);
        Vec w(3), z(9);
        int ierr = 0;
        clear_error();
        RT(3, rt_matrix(c.a21), w, c.matz, z, ierr);
        EXPECT_EQ(ierr, c.ierr);
        EXPECT_TRUE(Eigen_Error);
        EXPECT_EQ(Eigen_Error_Message, padded(c.message));
    }
    // Both couplings of row 2 zero: the matrix splits and is accepted.
    Vec a{99, 0, 3, 1, 2, 3, 0, 12, 99}, w(3), z(9);
    int ierr = -1;
    clear_error();
    RT(3, a, w, 1, z, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_FALSE(Eigen_Error);
    // (1) and the block [[2, 3], [12, 3]]: 1 and 2.5 -+ sqrt(36.25).
    expect_near_all(w, Vec{2.5 - 6.020797289396148, 1.0, 2.5 + 6.020797289396148}, 1e-13);
    // Values alone go through FIGI and values with vectors through FIGI2, so this compares two
    // separate reductions of the split matrix.
    Vec w0(3);
    RT(3, a, w0, 0, z, ierr);
    EXPECT_EQ(ierr, 0);
    expect_near_all(w0, w, 1e-13);
}

TEST(TridiagonalDrivers, NaNEntriesEndWithinTheArrays) {
    Vec w = kT6D, e = kT6E, z(36);
    // The NaN sits in a coupling for RST and, as a[4], on the diagonal of row 2 for RT. Only the
    // return of both calls is tested.
    e[2] = kNaN;
    int ierr = 0;
    RST(6, w, e, 1, z, ierr);
    Vec a = rt_matrix(2);
    a[4] = kNaN;
    Vec w3(3), z3(9);
    RT(3, a, w3, 1, z3, ierr);
    SUCCEED();
}

// ---- SVD ----------------------------------------------------------------------------------

struct SvdResult {
    Vec w, u, v;
    int ierr = -1;
};

SvdResult svd(int m, int n, const Vec& a) {
    SvdResult r;
    // The fill of 5 shows which entries a call leaves alone. The sizes are clamped at zero because
    // a negative product turned into an unsigned size would ask for an enormous array.
    r.w.assign(static_cast<std::size_t>(std::max(n, 0)), 5.0);
    r.u.assign(static_cast<std::size_t>(std::max(m * n, 0)), 5.0);
    r.v.assign(static_cast<std::size_t>(std::max(n * n, 0)), 5.0);
    SVD_REAL(m, n, a, r.w, 1, r.u, 1, r.v, r.ierr);
    return r;
}

TEST(SingularValues, SmallCasesOfTheTable) {
    struct Case {
        const char* name;
        int m, n;
        Vec a, w, u, v;
    };
    // Singular values are made non-negative by moving the sign into V: for (-2), U = -1, W = 2 and
    // V = 1 multiply back to -2. U is m by n by columns, so the zero 2 by 3 case has a third
    // column of zeros, two rows having room for only two orthogonal directions.
    const Case cases[] = {
        {"(2)", 1, 1, {2}, {2}, {-1}, {-1}},
        {"(-2)", 1, 1, {-2}, {2}, {-1}, {1}},
        {"(0)", 1, 1, {0}, {0}, {1}, {-1}},
        {"diag(1,3)", 2, 2, {1, 0, 0, 3}, {1, 3}, {-1, 0, 0, -1}, {-1, 0, 0, -1}},
        {"zero 2x3", 2, 3, Vec(6, 0.0), {0, 0, 0}, {1, 0, 0, 1, 0, 0},
         {-1, 0, 0, 0, -1, 0, 0, 0, -1}},
        {"M = 0", 0, 2, {}, {0, 0}, {}, {-1, 0, 0, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SvdResult r = svd(c.m, c.n, c.a);
        EXPECT_EQ(r.ierr, 0);
        EXPECT_EQ(r.w, c.w);
        EXPECT_EQ(r.u, c.u);
        EXPECT_EQ(r.v, c.v);
        // Equality treats -0.0 and 0.0 as the same, so the sign needs its own check.
        for (double x : r.w) EXPECT_FALSE(std::signbit(x));
    }
    Vec w{5}, u{5}, v{5};
    int ierr = -1;
    SVD_REAL(1, 0, Vec{3}, w, 1, u, 1, v, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(w, Vec{5});
    EXPECT_EQ(u, Vec{5});
    EXPECT_EQ(v, Vec{5});
}

// 4 by 3 by columns: rows (1,2,3), (4,5,6), (7,8,10), (-1,0,2).
const Vec kA43{1, 4, 7, -1, 2, 5, 8, 0, 3, 6, 10, 2};

TEST(SingularValues, RectangularMatrixIsReproduced) {
    // Singular values: mpmath.svd_r(mpmath.matrix(rows)) at 30 digits.
    const SvdResult r = svd(4, 3, kA43);
    ASSERT_EQ(r.ierr, 0);
    // A copy is sorted because w[k] must stay beside column k of U and V for the product below.
    Vec sorted = r.w;
    std::sort(sorted.begin(), sorted.end());
    expect_near_all(sorted, Vec{0.3145695497277, 2.2028674771351, 17.4369842827412}, 1e-12);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 3; ++j) {
            double s = 0.0;
            for (int k = 0; k < 3; ++k) s += r.u[k * 4 + i] * r.w[k] * r.v[k * 3 + j];
            EXPECT_NEAR(s, kA43[j * 4 + i], 1e-13);
        }
    EXPECT_LE(orthogonality(r.u, 4, 3), 1e-14);
    EXPECT_LE(orthogonality(r.v, 3, 3), 1e-14);

    // The same array serves as input A and output U. The results must equal the separate-array run
    // exactly, not just within a tolerance.
    Vec inplace = kA43, w(3), v(9);
    int ierr = -1;
    SVD_REAL(4, 3, inplace, w, 1, inplace, 1, v, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(w, r.w);
    EXPECT_EQ(inplace, r.u);
    EXPECT_EQ(v, r.v);

    Vec u(12), untouched(9, 5.0);
    // A zero flag for V leaves its array alone, and skipping that work must not change a single
    // bit of W.
    SVD_REAL(4, 3, kA43, w, 1, u, 0, untouched, ierr);
    EXPECT_EQ(untouched, Vec(9, 5.0));
    EXPECT_EQ(w, r.w);
}

TEST(SingularValues, NaNEntryEndsWithinTheArrays) {
    for (double bad : {kNaN, std::numeric_limits<double>::infinity()}) {
        Vec a = kA43;
        a[5] = bad;
        const SvdResult r = svd(4, 3, a);
        EXPECT_EQ(r.u.size(), 12u);
    }
}

// ---- Bisection ---------------------------------------------------------------------------

TEST(Bisection, SturmCount) {
    const Vec d{1, 0}, e{0, 1}, e2{0, 1};
    // The count starts at P - 1 and adds the values below X found in rows P to Q. With P = 2 and Q
    // = 1 there are no rows, which leaves 1.
    EXPECT_EQ(STURM_COUNT(d, e, e2, 2, 2, 1, 0.0), 1);  // Q < P
    EXPECT_EQ(STURM_COUNT(d, e, e2, 2, 1, 2, 1.0), 1);  // zero pivot, next very negative
    const Vec dd{3, -1, 2}, z3(3, 0.0);
    // Rows 2 and 3 hold -1 and 2, both below 2.5, and are added to the starting 1.
    EXPECT_EQ(STURM_COUNT(dd, z3, z3, 3, 2, 3, 2.5), 1 + 2);
}

TEST(Bisection, ByIndexOnT6) {
    Vec e2 = squares(kT6E);
    // Junk in slot 0, which the routine sets to zero, as checked below.
    e2[0] = 77.0;
    Vec w(3, 9.0);
    std::vector<int> ind(3, 9);
    double eps1 = 0.0, lb = 0.0, ub = 0.0;
    int ierr = -1;
    BISECT_BY_INDEX(6, eps1, kT6D, kT6E, e2, lb, ub, 2, 3, w, ind, ierr);
    EXPECT_EQ(ierr, 0);
    expect_near_all(w, Vec{kT6Eig[1], kT6Eig[2], kT6Eig[3]}, 1e-13);
    EXPECT_EQ(ind, (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(e2[0], 0.0);
    // The returned ends enclose exactly the values asked for: one lies below lb and four below ub,
    // which leaves indices 2 to 4.
    EXPECT_EQ(STURM_COUNT(kT6D, kT6E, e2, 6, 1, 6, lb), 1);
    EXPECT_EQ(STURM_COUNT(kT6D, kT6E, e2, 6, 1, 6, ub), 4);
    EXPECT_EQ(eps1, -Eigen_Epsilon * 6.25);  // the one block's bounds are -5 and 6.25

    // All six: no interval search, the widened Gershgorin bounds come back.
    Vec w6(6);
    std::vector<int> ind6(6);
    eps1 = 0.0;
    BISECT_BY_INDEX(6, eps1, kT6D, kT6E, e2, lb, ub, 1, 6, w6, ind6, ierr);
    EXPECT_EQ(ierr, 0);
    expect_near_all(w6, kT6Eig, 1e-13);
    // The widening is n times the machine epsilon times the larger bound in size. Row 4 gives -2 -
    // 2 - 1 = -5 and row 5 gives 5 + 1 + 0.25 = 6.25.
    const double widen = 6 * Eigen_Epsilon * 6.25;  // Gershgorin -5 (row 4) and 6.25 (row 5)
    EXPECT_EQ(lb, -5.0 - widen);
    EXPECT_EQ(ub, 6.25 + widen);
}

TEST(Bisection, ByIndexMergesBlocksInOrder) {
    // Zero couplings cut this into the blocks {1, 1}, {2} and {1, 1}, with values 0 and 2, then 2,
    // then 0 and 2. In the merged list equal values keep block order, hence the tags 1, 3 for the
    // zeros and 1, 2, 3 for the twos.
    const Vec d{1, 1, 2, 1, 1}, e{0, 1, 0, 0, 1};
    Vec e2 = squares(e);
    Vec w(5);
    std::vector<int> ind(5);
    double eps1 = 0.0, lb = 0.0, ub = 0.0;
    int ierr = -1;
    BISECT_BY_INDEX(5, eps1, d, e, e2, lb, ub, 1, 5, w, ind, ierr);
    EXPECT_EQ(ierr, 0);
    expect_near_all(w, Vec{0, 0, 2, 2, 2}, 1e-13);
    EXPECT_EQ(ind, (std::vector<int>{1, 3, 1, 2, 3}));

    // A double eigenvalue at indices 1 and 2 leaves no separating point.
    Vec w2(2, 9.0);
    std::vector<int> ind2(2, 9);
    BISECT_BY_INDEX(5, eps1, d, e, e2, lb, ub, 2, 2, w2, ind2, ierr);
    // The code is 3n + 1 with n = 5, and the result arrays keep their fill.
    EXPECT_EQ(ierr, 16);
    EXPECT_EQ(w2, Vec(2, 9.0));
    EXPECT_EQ(ind2, std::vector<int>(2, 9));
}

TEST(Bisection, IntervalWithVectorsOnT6) {
    Vec e2 = squares(kT6E), w(3), z(18, 7.0);
    double eps1 = 0.0;
    int m = -1, ierr = -1;
    BISECT_INTERVAL_Z(6, eps1, kT6D, kT6E, e2, 0.0, 4.0, 3, m, w, z, ierr);
    EXPECT_EQ(ierr, 0);
    ASSERT_EQ(m, 3);
    expect_near_all(w, Vec{kT6Eig[1], kT6Eig[2], kT6Eig[3]}, 1e-13);
    for (int j = 0; j < 3; ++j) EXPECT_LE(residual(kT6D, kT6E, z, 6, j, w[j]), 1e-12);
    EXPECT_LE(orthogonality(z, 6, 3), 1e-13);

    Vec w2(2, 9.0), z2(12, 9.0);
    // Room for two where the interval holds three: the code is 3n + 1 = 19, m still reports the
    // number needed, and neither w nor z is touched.
    BISECT_INTERVAL_Z(6, eps1, kT6D, kT6E, e2, 0.0, 4.0, 2, m, w2, z2, ierr);
    EXPECT_EQ(ierr, 19);
    EXPECT_EQ(m, 3);
    EXPECT_EQ(w2, Vec(2, 9.0));
    EXPECT_EQ(z2, Vec(12, 9.0));
}

TEST(Bisection, IntervalVectorsStayInTheirBlocks) {
    // Blocks rows 1-2 and 3-5 (E2(3) = 0), a diagonal row 6.
    const Vec d{2, 2, 1, 3, 1, 1.5}, e{0, 1, 0, 0.5, 0.5, 0};
    Vec e2 = squares(e), w(6), z(36, 7.0);
    double eps1 = 0.0;
    int m = -1, ierr = -1;
    BISECT_INTERVAL_Z(6, eps1, d, e, e2, -10.0, 10.0, 6, m, w, z, ierr);
    ASSERT_EQ(ierr, 0);
    ASSERT_EQ(m, 6);
    // Results are grouped by block and ascend only within one: 1 and 3, then about 0.775, 1 and
    // 3.225, then 1.5. These tables give the rows, counted from one, that each result's block
    // covers.
    const int block_end[] = {2, 2, 5, 5, 5, 6};
    const int block_start[] = {1, 1, 3, 3, 3, 6};
    for (int j = 0; j < 6; ++j) {
        EXPECT_LE(residual(d, e, z, 6, j, w[j]), 1e-12) << j;
        for (int i = 1; i <= 6; ++i) {
            if (i < block_start[j] || i > block_end[j]) {
                // Exact zero is required: rows outside the block must be cleared, not left at the
                // fill of 7.
                EXPECT_EQ(z[j * 6 + i - 1], 0.0);
            }
        }
    }
    EXPECT_LE(orthogonality(z, 6, 6), 1e-13);
}

TEST(Bisection, IntervalEndsOfADiagonalMatrix) {
    const Vec d{3, 1, 2}, e(3, 0.0);
    Vec e2(3, 0.0), w(3, 9.0), z(9, 9.0);
    double eps1 = 0.0;
    int m = -1, ierr = -1;
    // The interval includes its lower end and excludes its upper one, so 1 and 2 are found and 3
    // is not. They come from rows 2 and 3, which gives the unit vectors checked below.
    BISECT_INTERVAL_Z(3, eps1, d, e, e2, 1.0, 3.0, 3, m, w, z, ierr);
    EXPECT_EQ(ierr, 0);
    ASSERT_EQ(m, 2);
    EXPECT_EQ(w[0], 1.0);
    EXPECT_EQ(w[1], 2.0);
    EXPECT_EQ(Vec(z.begin(), z.begin() + 6), (Vec{0, 1, 0, 0, 0, 1}));
}

TEST(Bisection, EmptyOrReversedIntervalGivesNoEigenvalue) {
    // A reversed interval, one of zero width, and one above the largest eigenvalue, about 5.2.
    // Even then E2(1) is set to zero, while w and z keep their fill.
    for (auto [lb, ub] : {std::pair{4.0, 0.0}, std::pair{1.0, 1.0}, std::pair{10.0, 20.0}}) {
        SCOPED_TRACE(lb);
        Vec e2 = squares(kT6E), w(6, 9.0), z(36, 9.0);
        e2[0] = 5.0;
        double eps1 = 0.0;
        int m = -1, ierr = -1;
        BISECT_INTERVAL_Z(6, eps1, kT6D, kT6E, e2, lb, ub, 6, m, w, z, ierr);
        EXPECT_EQ(m, 0);
        EXPECT_EQ(ierr, 0);
        EXPECT_EQ(e2[0], 0.0);
        EXPECT_EQ(w, Vec(6, 9.0));
        EXPECT_EQ(z, Vec(36, 9.0));
    }
}

TEST(Bisection, OrderBelowOneAndNaNEntries) {
    double eps1 = 0.0, lb = 1, ub = 2;
    int m = -1, ierr = -1;
    Vec none;
    std::vector<int> noind;
    BISECT_BY_INDEX(0, eps1, none, none, none, lb, ub, 1, 1, none, noind, ierr);
    EXPECT_EQ(ierr, 0);
    ierr = -1;
    BISECT_INTERVAL_Z(0, eps1, none, none, none, 0.0, 1.0, 0, m, none, none, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(m, 0);

    for (int at : {0, 3}) {
        Vec d = kT6D, e = kT6E;
        (at == 0 ? d : e)[at] = kNaN;
        // Squared after the NaN is placed, so a bad coupling reaches E2 as well as E.
        Vec e2 = squares(e), w(6), z(36);
        std::vector<int> ind(6);
        eps1 = 0.0;
        // Asking for all six values takes the path without an interval search, while indices 2 to
        // 4 in the next call need one, so both paths meet the NaN.
        BISECT_BY_INDEX(6, eps1, d, e, e2, lb, ub, 1, 6, w, ind, ierr);
        BISECT_BY_INDEX(6, eps1, d, e, e2, lb, ub, 2, 3, w, ind, ierr);
        BISECT_INTERVAL_Z(6, eps1, d, e, e2, -10.0, 10.0, 6, m, w, z, ierr);
        EXPECT_LE(m, 6);
    }
}

// ---- Timestamp --------------------------------------------------------------------------

TEST(Timestamp, OneLineOnTheTwelveHourClock) {
    struct Case {
        base::DateTime at;
        const char* line;
    };
    // Hour 14 prints as 2 PM, but hour 0 stays 0 with AM. Noon depends on hour, minute and second
    // only, so 250 milliseconds past twelve is still Noon and one second past is PM. Day and hour
    // are padded to two places.
    const Case cases[] = {
        {{2026, 6, 3, 14, 5, 9, 7}, " 3 June 2026   2:05:09.007 PM"},
        {{2026, 12, 25, 12, 0, 0, 250}, "25 December 2026  12:00:00.250 Noon"},
        {{2027, 1, 1, 0, 15, 30, 123}, " 1 January 2027   0:15:30.123 AM"},
        {{2027, 1, 1, 12, 0, 1, 0}, " 1 January 2027  12:00:01.000 PM"},
        {{2027, 1, 1, 23, 59, 59, 999}, " 1 January 2027  11:59:59.999 PM"},
    };
    for (const Case& c : cases) {
        std::ostringstream out;
        base::console::set_output(&out);
        base::set_clock_override(c.at);
        WRITE_TIMESTAMP();
        // Pending output must reach the stream before it is read. Clock and console are shared by
        // the process, so both are put back before the check, and the console must let go of `out`
        // before it is destroyed at the end of this pass.
        base::console::flush();
        base::set_clock_override(std::nullopt);
        base::console::set_output(nullptr);
        EXPECT_EQ(out.str(), std::string(c.line) + "\n");
    }
}

}  // namespace
