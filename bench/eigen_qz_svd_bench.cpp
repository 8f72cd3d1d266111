// The generalised and least-squares routines on seeded random data. Goals (Release): RGG of
// order 100 within 100 ms with vectors and 50 ms without; REDUC of order 200 within 10 ms;
// SVD_MIN_FIT of a 200 by 100 matrix with one right-hand side within 20 ms;
// RANDOM_UNIFORM_MATRIX of 10^6 numbers within 10 ms.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#include "zanf/Eigen_Tools.h"

using namespace Eigen_Tools;

namespace {

using Vec = std::vector<double>;

// Values in [-1, 1) on a grid of 2^-52, the same in each run for a given seed; different seeds
// keep A, B and the right-hand side unrelated.
Vec deviates(std::size_t count, std::uint64_t seed) {
    std::mt19937_64 engine(seed);
    Vec v(count);
    for (double& x : v) x = static_cast<double>(engine() >> 11) * 0x1p-52 - 1.0;
    return v;
}

void BM_Rgg100(benchmark::State& state) {
    const int n = 100;
    const Vec a0 = deviates(static_cast<std::size_t>(n) * n, 61);
    const Vec b0 = deviates(a0.size(), 62);
    Vec a(a0.size()), b(a0.size()), z(a0.size()), ar(n), ai(n), beta(n);
    int ierr = 0;
    const int vectors = static_cast<int>(state.range(0));
    for (auto _ : state) {
        // Assigning into vectors of equal size reuses their storage, so the loop pays for copying
        // but not for allocation.
        a = a0;
        b = b0;
        RGG(n, a, b, ar, ai, beta, vectors, z, ierr);
        benchmark::DoNotOptimize(beta.data());
        benchmark::DoNotOptimize(z.data());
    }
    // ierr is that of the last pass; as the input is the same in each, it stands for them all, and
    // a failed solve is reported as an error instead of a time.
    if (ierr != 0) state.SkipWithError("RGG did not converge");
}

void BM_Reduc200(benchmark::State& state) {
    const int n = 200;
    const Vec a0 = deviates(static_cast<std::size_t>(n) * n, 63);
    // B = M M^T + n I: symmetric positive definite.
    const Vec m = deviates(a0.size(), 64);
    // Built before the loop and so not timed. For any x, x^T B x = |M^T x|^2 + 200 |x|^2, so the
    // eigenvalues are at least about 200 and B stays well clear of singular.
    Vec b0(a0.size(), 0.0);
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            double s = (i == j) ? n : 0.0;
            for (int k = 0; k < n; ++k) s += m[i + k * n] * m[j + k * n];
            b0[i + static_cast<std::size_t>(j) * n] = s;
        }
    Vec a(a0.size()), b(a0.size()), l(n);
    int ierr = 0;
    for (auto _ : state) {
        // Both matrices are restored, since a reduced A or a factored B would be a different
        // problem for the next pass.
        a = a0;
        b = b0;
        REDUC(n, a, b, l, ierr);
        benchmark::DoNotOptimize(a.data());
    }
    if (ierr != 0) state.SkipWithError("B not positive definite");
}

void BM_SvdMinFit200x100(benchmark::State& state) {
    const int m = 200, n = 100;
    const Vec a0 = deviates(static_cast<std::size_t>(m) * n, 65);
    const Vec b0 = deviates(m, 66);
    Vec a(a0.size()), b(b0.size()), w(n);
    int ierr = 0;
    for (auto _ : state) {
        a = a0;
        b = b0;
        // The 1 before b is the number of right-hand sides, so b needs just the m = 200 numbers it
        // has.
        SVD_MIN_FIT(m, m, n, a, w, 1, b, ierr);
        benchmark::DoNotOptimize(w.data());
    }
    if (ierr != 0) state.SkipWithError("SVD did not converge");
}

void BM_RandomMillion(benchmark::State& state) {
    // Must hold the product of the two dimensions passed below, 1000 * 1000.
    Vec r(1000000);
    // Set once before the loop and not reset between passes.
    int seed = 1;
    for (auto _ : state) {
        RANDOM_UNIFORM_MATRIX(1000, 1000, seed, r);
        benchmark::DoNotOptimize(r.data());
    }
}

}  // namespace

BENCHMARK(BM_Rgg100)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Reduc200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SvdMinFit200x100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RandomMillion)->Unit(benchmark::kMillisecond);
