// Tridiagonal QL with vectors, interval bisection with inverse iteration and the real SVD on
// seeded random data. Goals (Release), each within 500 ms: IMTQL2 from Z = I at n = 400;
// BISECT_INTERVAL_Z of every eigenvalue in an interval holding most of the spectrum, with
// vectors, at n = 1000; SVD_REAL with U and V on a 300 x 200 matrix.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#include "zanf/Eigen_Tools.h"

using namespace Eigen_Tools;

namespace {

using Vec = std::vector<double>;

Vec deviates(std::size_t count, std::uint64_t seed) {
    std::mt19937_64 engine(seed);
    Vec v(count);
    for (double& x : v) x = static_cast<double>(engine() >> 11) * 0x1p-52 - 1.0;
    return v;
}

void BM_IMTQL2(benchmark::State& state) {
    const int n = 400;
    const Vec d0 = deviates(n, 46), e0 = deviates(n, 47);
    Vec z0(static_cast<std::size_t>(n) * n, 0.0);
    for (int i = 0; i < n; ++i) z0[static_cast<std::size_t>(i) * n + i] = 1.0;
    for (auto _ : state) {
        Vec d = d0, e = e0, z = z0;
        int ierr = 0;
        IMTQL2(n, d, e, z, ierr);
        benchmark::DoNotOptimize(z.data());
    }
}
BENCHMARK(BM_IMTQL2)->Unit(benchmark::kMillisecond);

void BM_BISECT_INTERVAL_Z(benchmark::State& state) {
    const int n = 1000;
    const Vec d = deviates(n, 48), e = deviates(n, 49);
    Vec e20(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) e20[i] = e[i] * e[i];
    Vec w(n), z(static_cast<std::size_t>(n) * n);
    for (auto _ : state) {
        Vec e2 = e20;
        double eps1 = 0.0;
        int m = 0, ierr = 0;
        BISECT_INTERVAL_Z(n, eps1, d, e, e2, -1.5, 1.5, n, m, w, z, ierr);
        benchmark::DoNotOptimize(z.data());
        state.counters["M"] = m;
    }
}
BENCHMARK(BM_BISECT_INTERVAL_Z)->Unit(benchmark::kMillisecond);

void BM_SVD_REAL(benchmark::State& state) {
    const int m = 300, n = 200;
    const Vec a = deviates(static_cast<std::size_t>(m) * n, 50);
    Vec w(n), u(a.size()), v(static_cast<std::size_t>(n) * n);
    for (auto _ : state) {
        int ierr = 0;
        SVD_REAL(m, n, a, w, 1, u, 1, v, ierr);
        benchmark::DoNotOptimize(v.data());
    }
}
BENCHMARK(BM_SVD_REAL)->Unit(benchmark::kMillisecond);

}  // namespace
