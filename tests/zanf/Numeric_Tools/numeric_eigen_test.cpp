// Diagonalisation of real symmetric and complex Hermitian matrices.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <random>
#include <vector>

#include "base/Text.h"
#include "zanf/Numeric_Tools/Special.h"

using namespace Numeric_Tools;
using C = std::complex<float>;
using CD = std::complex<double>;

namespace {

// Builds small matrices whose eigenvalues are known, runs them through Diagonalize_SYMM and
// Diagonalize_HERM, and checks the values, the vectors and the error state. In the random test,
// random_unitary feeds with_spectrum, the double-precision result is rounded to float for the
// solver, and check_decomposition compares the answer with the unrounded matrix. The error flag,
// its message and the sweep limit are global, so the fixture resets them around the tests.
class Eigen : public ::testing::Test {
protected:
    void SetUp() override { Clear_Numeric_Error(); }
    void TearDown() override {
        Clear_Numeric_Error();
        // The non-convergence test lowers this global to 1; left there, later tests in the same
        // process could run out of sweeps.
        detail::tqli_sweep_limit = 200;
    }
};

// Fills the matrix row by row, so the list reads like the matrix on paper. It must hold at least n
// * n entries, because the iterator is not checked against the end.
template <class T>
Matrix<T> make(int n, std::initializer_list<T> rows) {
    Matrix<T> m(n, n);
    auto it = rows.begin();
    for (int i = 1; i <= n; ++i)
        for (int k = 1; k <= n; ++k) m(i, k) = *it++;
    return m;
}

// A random unitary (orthogonal when real) matrix by Gram-Schmidt in double precision.
std::vector<std::vector<CD>> random_unitary(int n, bool complex, std::mt19937& rng) {
    std::normal_distribution<double> g;
    std::vector<std::vector<CD>> q(static_cast<std::size_t>(n));  // q[j] = column j
    for (int j = 0; j < n; ++j) {
        std::vector<CD> v(static_cast<std::size_t>(n));
        // With complex false the imaginary parts are 0 and stay 0 through the steps below, which
        // makes the result real orthogonal. No second number is drawn then, so the two modes
        // consume the generator differently.
        for (auto& z : v) z = {g(rng), complex ? g(rng) : 0.0};
        for (int a = 0; a < j; ++a) {
            CD s = 0;
            // The projection is taken from v as already reduced by the earlier columns, not from
            // the original draw; this keeps rounding from spoiling the orthogonality. The
            // conjugate belongs on q, the first factor of the complex inner product.
            for (int r = 0; r < n; ++r) s += std::conj(q[a][r]) * v[r];
            for (int r = 0; r < n; ++r) v[r] -= s * q[a][r];
        }
        double norm = 0;
        for (auto& z : v) norm += std::norm(z);
        for (auto& z : v) z /= std::sqrt(norm);
        q[j] = v;
    }
    return q;
}

// U diag(lambda) U^H.
std::vector<std::vector<CD>> with_spectrum(const std::vector<double>& lambda, bool complex, std::mt19937& rng) {
    const int n = static_cast<int>(lambda.size());
    const auto q = random_unitary(n, complex, rng);
    // The entries start at zero, which the sums below rely on. As q[j] is column j, q[j][i] is
    // U(i, j); with every lambda equal to c the sum gives c times the identity.
    std::vector<std::vector<CD>> a(n, std::vector<CD>(n));
    for (int i = 0; i < n; ++i)
        for (int k = 0; k < n; ++k)
            for (int j = 0; j < n; ++j) a[i][k] += q[j][i] * lambda[j] * std::conj(q[j][k]);
    return a;
}

// Checks values against the spectrum, the residual A v - lambda v and orthonormality.
void check_decomposition(const std::vector<std::vector<CD>>& a, std::vector<double> lambda,
                         const std::vector<float>& values, const Matrix<C>& v, const char* what) {
    const int n = static_cast<int>(lambda.size());
    // Sorting through reverse iterators gives descending order, the order of the solver's default
    // output, so results obtained with No_Sort do not fit here. lambda is a copy, and the caller's
    // list keeps its order.
    std::sort(lambda.rbegin(), lambda.rend());
    // Tolerances scale with the largest magnitude in the spectrum, because single-precision errors
    // follow the size of the whole matrix. With a top of 10 each value may be off by 2e-5, however
    // small that value is itself.
    double top = 0;
    for (double l : lambda) top = std::max(top, std::fabs(l));
    for (int j = 0; j < n; ++j) EXPECT_NEAR(values[j], lambda[j], 2e-6 * top) << what << " value " << j;
    for (int j = 1; j <= n; ++j) {
        double res = 0;
        for (int i = 1; i <= n; ++i) {
            CD s = 0;
            for (int k = 1; k <= n; ++k) s += a[i - 1][k - 1] * CD(v(k, j));
            // Uses the reported eigenvalue rather than the expected one, so a column paired with
            // the wrong value leaves a large residual.
            res += std::norm(s - double(values[j - 1]) * CD(v(i, j)));
        }
        EXPECT_LE(std::sqrt(res), 1e-5 * top) << what << " residual " << j;
        // The residual alone would accept the same vector twice for a repeated eigenvalue; the
        // products between columns rule that out, and j == k checks unit length. The phase of a
        // column stays free.
        for (int k = 1; k <= n; ++k) {
            CD s = 0;
            for (int i = 1; i <= n; ++i) s += std::conj(CD(v(i, j))) * CD(v(i, k));
            EXPECT_NEAR(std::abs(s - CD(j == k ? 1.0 : 0.0)), 0.0, 1e-5) << what << " columns " << j << "," << k;
        }
    }
}

// ---------------------------------------------------------------------------------------

TEST_F(Eigen, SymmetricSmallCases) {
    std::vector<float> d(2);
    Matrix<float> v(2, 2);
    // The eigenvalues are 2 + 1 and 2 - 1, with vectors along (1, 1) and (1, -1).
    Diagonalize_SYMM(make<float>(2, {2, 1, 1, 2}), 2, d, v);
    EXPECT_NEAR(d[0], 3.0f, 1e-6f);
    EXPECT_NEAR(d[1], 1.0f, 1e-6f);
    const float h = std::sqrt(0.5f);
    // An eigenvector's sign is arbitrary, so the magnitude is checked first and then only how the
    // two components relate.
    EXPECT_NEAR(std::fabs(v(1, 1)), h, 1e-6f);
    EXPECT_NEAR(v(1, 1), v(2, 1), 1e-6f);
    EXPECT_NEAR(std::fabs(v(1, 2)), h, 1e-6f);
    EXPECT_NEAR(v(1, 2), -v(2, 2), 1e-6f);

    std::vector<float> d3(3);
    Matrix<float> v3(3, 3);
    Diagonalize_SYMM(make<float>(3, {1, 0, 0, 0, 3, 0, 0, 0, 2}), 3, d3, v3);
    EXPECT_EQ(d3, (std::vector<float>{3, 2, 1}));
    // The columns follow their values: 3 sat in row 2, 2 in row 3 and 1 in row 1, so the columns
    // are the second, third and first unit vectors.
    EXPECT_EQ(v3, make<float>(3, {0, 0, 1, 1, 0, 0, 0, 1, 0}));

    // Equal values trade places in the sort, with their columns; without it the identity.
    Diagonalize_SYMM(make<float>(2, {1, 0, 0, 1}), 2, d, v);
    EXPECT_EQ(v, make<float>(2, {0, 1, 1, 0}));
    Diagonalize_SYMM(make<float>(2, {1, 0, 0, 1}), 2, d, v, No_Sort{});
    EXPECT_EQ(v, make<float>(2, {1, 0, 0, 1}));

    std::vector<float> d1(1);
    Matrix<float> v1(1, 1);
    Diagonalize_SYMM(make<float>(1, {-7.5f}), 1, d1, v1);
    EXPECT_EQ(d1[0], -7.5f);
    EXPECT_EQ(v1(1, 1), 1.0f);

    std::vector<float> dd(3);
    // This overload returns values only. The expected values add up to 12, the trace 4 + 3 + 5.
    Diagonalize_SYMM(make<float>(3, {4, 1, 2, 1, 3, 0, 2, 0, 5}), 3, dd);
    EXPECT_NEAR(dd[0], 6.669079088282287, 2e-6 * 6.67);
    EXPECT_NEAR(dd[1], 3.476023602918134, 2e-6 * 6.67);
    EXPECT_NEAR(dd[2], 1.854897308799577, 2e-6 * 6.67);
    EXPECT_FALSE(Numeric_Error);
}

TEST_F(Eigen, SymmetricReadsOnlyTheLowerTriangleOfTheLeadingBlock) {
    // Upper triangle and the extra row and column are junk.
    const Matrix<float> a = make<float>(3, {4, 99, -5, 1, 3, 77, 0.5f, 8, 123});
    std::vector<float> d(2), d_ref(2);
    Matrix<float> v(2, 2), v_ref(2, 2);
    Diagonalize_SYMM(a, 2, d, v);
    // The reference holds 4, 1 and 3, the lower triangle of the leading block above. Both calls
    // then do the same arithmetic, so exact equality is the right comparison.
    Diagonalize_SYMM(make<float>(2, {4, 1, 1, 3}), 2, d_ref, v_ref);
    EXPECT_EQ(d, d_ref);
    EXPECT_EQ(v, v_ref);
}

TEST_F(Eigen, HermitianSmallCases) {
    std::vector<float> d1(1);
    Matrix<C> v1(1, 1);
    Diagonalize_HERM(make<C>(1, {C(2.5f, 0)}), 1, d1, v1);
    EXPECT_EQ(d1[0], 2.5f);
    // For a single element the vector comes back as i rather than 1. Both have unit length and
    // solve the problem; the test fixes this phase.
    EXPECT_EQ(v1(1, 1), C(0, 1));

    std::vector<float> d(2);
    Diagonalize_HERM(make<C>(2, {2, C(0, 1), C(0, -1), 2}), 2, d);
    EXPECT_NEAR(d[0], 3.0f, 2e-6f);
    EXPECT_NEAR(d[1], 1.0f, 2e-6f);

    std::vector<float> d3(3);
    const auto a = make<C>(3, {3, C(1, -2), C(0, 0.5f), C(1, 2), 2, 1, C(0, -0.5f), 1, 4});
    Diagonalize_HERM(a, 3, d3);
    // The smallest eigenvalue is close to zero, so its error is measured against the largest one.
    // The three add up to 9, the trace 3 + 2 + 4.
    const double top = 4.943353423523598;
    EXPECT_NEAR(d3[0], 4.943353423523598, 2e-6 * top);
    EXPECT_NEAR(d3[1], 4.130116119004196, 2e-6 * top);
    EXPECT_NEAR(d3[2], -0.073469542527794, 2e-6 * top);
    Matrix<C> v3(3, 3);
    std::vector<float> w3(3);
    Diagonalize_HERM(a, 3, w3, v3);
    // Asking for vectors must not change the values in even the last bit.
    EXPECT_EQ(w3, d3);
    EXPECT_FALSE(Numeric_Error);
}

// Repeated eigenvalues of a Hermitian matrix still get independent vectors.
TEST_F(Eigen, HermitianRepeatedEigenvaluesGetIndependentVectors) {
    {
        std::vector<float> d(2);
        Matrix<C> v(2, 2);
        Diagonalize_HERM(make<C>(2, {1, 0, 0, 1}), 2, d, v);
        const std::vector<std::vector<CD>> id = {{1, 0}, {0, 1}};
        // Every orthonormal pair is a correct answer for the identity, so the properties are
        // checked instead of fixed entries.
        check_decomposition(id, {1, 1}, d, v, "I2");
    }
    {
        std::vector<float> d(3);
        Matrix<C> v(3, 3);
        Diagonalize_HERM(make<C>(3, {2, 0, 0, 0, 2, 0, 0, 0, 5}), 3, d, v);
        const std::vector<std::vector<CD>> a = {{2, 0, 0}, {0, 2, 0}, {0, 0, 5}};
        check_decomposition(a, {2, 2, 5}, d, v, "diag(2,2,5)");
    }
    // No sort: the order of the QL iteration, each eigenvalue once.
    std::vector<float> d(2);
    Diagonalize_HERM(make<C>(2, {1, 0, 0, 2}), 2, d, No_Sort{});
    // Sorting here leaves the solver's order open but still catches a value reported twice: {1, 1}
    // or {2, 2} would fail.
    std::sort(d.begin(), d.end());
    EXPECT_EQ(d, (std::vector<float>{1, 2}));
    Matrix<C> v(2, 2);
    Diagonalize_HERM(make<C>(2, {1, 0, 0, 2}), 2, d, v, No_Sort{});
    std::sort(d.begin(), d.end());
    EXPECT_EQ(d, (std::vector<float>{1, 2}));
}

TEST_F(Eigen, RandomMatricesUpToEight) {
    // The fixed seed makes a failing matrix come up again on the next run.
    std::mt19937 rng(20261228);
    std::uniform_real_distribution<double> u(-10, 10);
    for (bool complex : {false, true}) {
        for (int n = 1; n <= 8; ++n) {
            for (int repeated = 0; repeated < 2; ++repeated) {
                std::vector<double> lambda(static_cast<std::size_t>(n));
                for (auto& l : lambda) l = u(rng);
                // From n = 4 on, these two lines together make the first four eigenvalues equal;
                // for n = 2 and 3 only a pair is. With n = 1 the second round is just another
                // random value.
                if (repeated && n >= 2) lambda[1] = lambda[0];
                if (repeated && n >= 4) lambda[3] = lambda[2] = lambda[0];
                const auto a = with_spectrum(lambda, complex, rng);
                std::vector<float> d(static_cast<std::size_t>(n));
                Matrix<C> v(n, n);
                const std::string what = std::string(complex ? "HERM " : "SYMM ") + std::to_string(n) +
                                         (repeated ? " repeated" : "");
                if (complex) {
                    Matrix<C> af(n, n);
                    for (int i = 1; i <= n; ++i)
                        for (int k = 1; k <= n; ++k) af(i, k) = C(a[i - 1][k - 1]);
                    Diagonalize_HERM(af, n, d, v);
                } else {
                    Matrix<float> af(n, n), vf(n, n);
                    for (int i = 1; i <= n; ++i)
                        for (int k = 1; k <= n; ++k) af(i, k) = static_cast<float>(a[i - 1][k - 1].real());
                    Diagonalize_SYMM(af, n, d, vf);
                    // The real vectors are copied into the complex matrix so that one checker
                    // serves both solvers.
                    for (int i = 1; i <= n; ++i)
                        for (int k = 1; k <= n; ++k) v(i, k) = vf(i, k);
                }
                EXPECT_FALSE(Numeric_Error) << what;
                check_decomposition(a, lambda, d, v, what.c_str());
            }
        }
    }
}

TEST_F(Eigen, DimensionErrorsAndSmallInputs) {
    std::vector<float> d{5, 5, 5};
    // Two columns cannot supply a leading 3 by 3 block, so the call must refuse.
    Matrix<float> narrow(3, 2);
    Matrix<float> v(3, 3);
    // A marker that shows whether the vectors are written on failure.
    v(1, 1) = 9;
    Diagonalize_SYMM(MatrixRef<const float>(narrow), 3, d, v);
    EXPECT_TRUE(Numeric_Error);
    EXPECT_EQ(DIAGONALIZE_SYMM_DIMENSION_MESSAGE.size(), 73u);
    EXPECT_EQ(Numeric_Error_Message.size(), 150u);
    EXPECT_EQ(Numeric_Error_Message.substr(0, 73), DIAGONALIZE_SYMM_DIMENSION_MESSAGE);
    EXPECT_EQ(d, (std::vector<float>{0, 0, 0}));
    EXPECT_EQ(v(1, 1), 9.0f);  // untouched

    // The flag is still set from the SYMM call, so the message is what tells this failure apart,
    // and d is refilled to show that it is zeroed again.
    d = {5, 5, 5};
    Matrix<C> hn(3, 2);
    Diagonalize_HERM(MatrixRef<const C>(hn), 3, d);
    EXPECT_TRUE(Numeric_Error);
    EXPECT_EQ(Numeric_Error_Message.substr(0, 73), DIAGONALIZE_HERM_DIMENSION_MESSAGE);
    EXPECT_EQ(d, (std::vector<float>{0, 0, 0}));

    // n <= 0: values zeroed, flag clear.
    d = {5, 5, 5};
    Diagonalize_SYMM(make<float>(1, {1}), 0, d);
    // The failed call before left the flag set, so this also shows that a call with nothing to do
    // clears it.
    EXPECT_FALSE(Numeric_Error);
    EXPECT_EQ(d, (std::vector<float>{0, 0, 0}));

    // A diagonal matrix is converged from the start, whatever the spread.
    std::vector<float> d2(2);
    Diagonalize_SYMM(make<float>(2, {1, 0, 0, 1e-8f}), 2, d2);
    EXPECT_FALSE(Numeric_Error);
    // 1e-8 is below the float spacing at 1 and would vanish if it were ever added to the other
    // entry; it has to come through unchanged.
    EXPECT_EQ(d2, (std::vector<float>{1, 1e-8f}));

    // Values shorter than n: n is clamped, nothing is written past them.
    std::vector<float> store{7, 7, 7};
    Diagonalize_SYMM(make<float>(3, {1, 0, 0, 0, 3, 0, 0, 0, 2}), 3, std::span<float>(store).first(2));
    // The span offers two places, so only the leading block diag(1, 3) is solved: 3 and 1 come
    // out, the entry 2 is never considered and the last 7 survives.
    EXPECT_EQ(store, (std::vector<float>{3, 1, 7}));
}

TEST_F(Eigen, NonConvergenceIsReportedAndTheRestComputed) {
    const Matrix<float> a = make<float>(3, {4, 1, 2, 1, 3, 0, 2, 0, 5});
    // One sweep is too few for this full matrix, which forces the failure path.
    detail::tqli_sweep_limit = 1;
    std::vector<float> d(3);
    Diagonalize_SYMM(a, 3, d);
    EXPECT_TRUE(Numeric_Error);
    EXPECT_EQ(base::len_trim(Numeric_Error_Message), 29);
    EXPECT_EQ(Numeric_Error_Message.substr(0, 29), TQLI1_ITERATIONS_MESSAGE);
    // Even after giving up, the values are finite and sorted, though they need not be accurate.
    for (float x : d) EXPECT_TRUE(std::isfinite(x));
    EXPECT_GE(d[0], d[1]);
    EXPECT_GE(d[1], d[2]);
    Matrix<float> v(3, 3);
    Diagonalize_SYMM(a, 3, d, v);
    // The message names the kernel: the call with vectors reports TQLI2, the values-only call
    // above TQLI1.
    EXPECT_EQ(Numeric_Error_Message.substr(0, 29), TQLI2_ITERATIONS_MESSAGE);

    // The kernels clear the error state themselves.
    detail::tqli_sweep_limit = 200;
    std::vector<float> dd{1, 2}, e{0, 0};
    // The flag is still set from the failed calls, so a clear flag afterwards is the kernel's own
    // doing. With e all zero there is nothing to iterate.
    TQLI1(dd, e, 2);
    EXPECT_FALSE(Numeric_Error);
}

}  // namespace
