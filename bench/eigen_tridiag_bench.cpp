// The eigenvalue routines of the library on seeded random matrices. Goals (Release), meant
// to catch an order-of-magnitude slip: TQLRAT n = 2000 within 40 ms; TQL2 n = 200 from
// Z = I within 60 ms; TRIDIAG_BISECTION of all eigenvalues n = 500 within 60 ms;
// BAND_TRIDIAG n = 300, MB = 6 within 5 ms without Z and 100 ms with Z; the BAND_QR series
// n = 300, MB = 6 within 60 ms; BAND_VECTORS n = 300, mb = 6, M = 300 within 30 ms;
// SAFE_HYPOT within 10 ns per call.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#include "zanf/Eigen_Tools.h"

using namespace Eigen_Tools;

namespace {

using Vec = std::vector<double>;

// Numbers in [-1, 1); the bisection limits and the weight of the band diagonal below rest on this
// range.
Vec deviates(std::size_t count, std::uint64_t seed) {
    std::mt19937_64 engine(seed);
    Vec v(count);
    for (double& x : v) x = static_cast<double>(engine() >> 11) * 0x1p-52 - 1.0;
    return v;
}

// The offset i * n + i is the diagonal in row-major and column-major order alike.
Vec identity(int n) {
    Vec z(static_cast<std::size_t>(n) * n, 0.0);
    for (int i = 0; i < n; ++i) z[static_cast<std::size_t>(i) * n + i] = 1.0;
    return z;
}

// Symmetric band storage, n by mb, the diagonal in column mb.
Vec band(int n, int mb) {
    Vec a = deviates(static_cast<std::size_t>(n) * mb, 44);
    // Widens the diagonal to [-4, 4) against [-1, 1) beside it. For n = 300 and mb = 6 it is the
    // last column, offsets 1500 to 1799.
    for (int i = 0; i < n; ++i) a[i + static_cast<std::size_t>(mb - 1) * n] *= 4.0;
    return a;
}

void BM_Tqlrat(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const Vec d0 = deviates(n, 1), e0 = deviates(n, 2);
    Vec e20(n);
    // TQLRAT takes the squares of the off-diagonal elements, not the elements.
    for (int i = 0; i < n; ++i) e20[i] = e0[i] * e0[i];
    for (auto _ : state) {
        Vec d = d0, e2 = e20;
        int ierr = 0;
        TQLRAT(n, d, e2, ierr);
        benchmark::DoNotOptimize(d.data());
    }
}
BENCHMARK(BM_Tqlrat)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_Tql2(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const Vec d0 = deviates(n, 1), e0 = deviates(n, 2), z0 = identity(n);
    for (auto _ : state) {
        // z must start from the identity in each pass, or the rotations would build on the vectors
        // of the pass before.
        Vec d = d0, e = e0, z = z0;
        int ierr = 0;
        TQL2(n, d, e, z, ierr);
        benchmark::DoNotOptimize(z.data());
    }
}
BENCHMARK(BM_Tql2)->Arg(200)->Unit(benchmark::kMillisecond);

void BM_Bisection(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const Vec d = deviates(n, 1), e = deviates(n, 2);
    Vec e20(n);
    for (int i = 0; i < n; ++i) e20[i] = e[i] * e[i];
    Vec w(n);
    std::vector<int> isub(n);
    for (auto _ : state) {
        Vec e2 = e20;
        double tol = 0.0;
        int m = 0, ierr = 0;
        // With |d| and |e| at most 1, Gershgorin's circles put the eigenvalues within [-3, 3], so
        // -10 to 10 takes in all 500 and w and isub, of length n, are large enough.
        TRIDIAG_BISECTION(n, tol, d, e, e2, -10.0, 10.0, n, m, w, isub, ierr);
        benchmark::DoNotOptimize(w.data());
    }
}
BENCHMARK(BM_Bisection)->Arg(500)->Unit(benchmark::kMillisecond);

void BM_BandTridiag(benchmark::State& state) {
    const int n = 300, mb = 6;
    const int matz = static_cast<int>(state.range(0));
    const Vec a0 = band(n, mb);
    // Without vectors z is empty, so that run carries no n by n array.
    Vec d(n), e(n), e2(n), z(matz ? static_cast<std::size_t>(n) * n : 0);
    for (auto _ : state) {
        Vec a = a0;
        BAND_TRIDIAG(n, mb, a, d, e, e2, matz, z);
        benchmark::DoNotOptimize(d.data());
    }
}
BENCHMARK(BM_BandTridiag)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_BandQrSeries(benchmark::State& state) {
    const int n = 300, mb = 6;
    const Vec a0 = band(n, mb);
    for (auto _ : state) {
        Vec a = a0;
        double t = 0.0, r = 0.0;
        // The calls form one series: a, t and r carry over from one k to the next, from 300 down
        // to 1, and are reset only at the start of a pass. A pass is therefore 300 calls.
        for (int k = n; k >= 1; --k) {
            int ierr = 0;
            BAND_QR(n, k, mb, a, t, r, ierr);
            benchmark::DoNotOptimize(t);
        }
    }
}
BENCHMARK(BM_BandQrSeries)->Unit(benchmark::kMillisecond);

void BM_BandVectors(benchmark::State& state) {
    const int n = 300, mb = 6;
    Vec a = band(n, mb);
    Vec d(n), e(n), e2(n);
    {
        Vec copy = a;
        // Reduces a copy, because BAND_VECTORS needs the band matrix itself. Vectors are not
        // wanted, so matz is 0 and an empty span is given for z.
        BAND_TRIDIAG(n, mb, copy, d, e, e2, 0, {});
        int ierr = 0;
        // Turns d from the tridiagonal diagonal into the eigenvalues that the timed call receives.
        TQLRAT(n, d, e2, ierr);
    }
    Vec z(static_cast<std::size_t>(n) * n);
    for (auto _ : state) {
        int ierr = 0;
        BAND_VECTORS(n, mb, a, 0.0, n, d, z, ierr);
        benchmark::DoNotOptimize(z.data());
    }
}
BENCHMARK(BM_BandVectors)->Unit(benchmark::kMillisecond);

void BM_SafeHypot(benchmark::State& state) {
    const Vec x = deviates(1024, 5), y = deviates(1024, 6);
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(SAFE_HYPOT(x[i], y[i]));
        // Steps through 1024 pairs, so the compiler cannot reduce the call to one constant. The
        // mask wraps 1023 + 1 to 0 and works because 1024 is a power of two; the vector length
        // must match it.
        i = (i + 1) & 1023;
    }
}
BENCHMARK(BM_SafeHypot);

}  // namespace
