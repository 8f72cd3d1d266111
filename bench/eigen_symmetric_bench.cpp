// The real symmetric drivers on a seeded random symmetric 200 x 200 matrix (B diagonally
// dominant for the generalised one). Goals (Release): RS, RSG and RSP with eigenvectors each
// within 150 ms. The methods are O(N^3) by design.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#include "zanf/Eigen_Tools.h"

using namespace Eigen_Tools;

namespace {

using Vec = std::vector<double>;

// Draws one triangle column by column and mirrors it, so A equals its transpose exactly. The shift
// is added after the draws and does not disturb the sequence. With n = 200 and a shift of 200 the
// diagonal is at least 199, while the other 199 entries of a row add up to at most 199 in
// magnitude.
Vec symmetric(int n, std::uint64_t seed, double diagonal_shift) {
    std::mt19937_64 engine(seed);
    Vec a(static_cast<std::size_t>(n) * n);
    for (int j = 0; j < n; ++j)
        for (int i = j; i < n; ++i) {
            const double x = static_cast<double>(engine() >> 11) * 0x1p-52 - 1.0;
            a[i + static_cast<std::size_t>(j) * n] = x;
            a[j + static_cast<std::size_t>(i) * n] = x;
        }
    for (int i = 0; i < n; ++i) a[i + static_cast<std::size_t>(i) * n] += diagonal_shift;
    return a;
}

void BM_RS(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    // Seed 46 is used in all three benchmarks, so they work on the same A and their times can be
    // compared.
    const Vec a0 = symmetric(n, 46, 0.0);
    Vec w(n), z(static_cast<std::size_t>(n) * n);
    for (auto _ : state) {
        Vec a = a0;
        int ierr = 0;
        RS(n, a, w, 1, z, ierr);
        benchmark::DoNotOptimize(z.data());
    }
}
BENCHMARK(BM_RS)->Arg(200)->Unit(benchmark::kMillisecond);

void BM_RSG(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    // The shift by n makes B diagonally dominant, the condition for it to serve as the positive
    // definite side of the generalised problem.
    const Vec a0 = symmetric(n, 46, 0.0), b0 = symmetric(n, 47, static_cast<double>(n));
    Vec w(n), z(static_cast<std::size_t>(n) * n);
    for (auto _ : state) {
        Vec a = a0, b = b0;
        int ierr = 0;
        RSG(n, a, b, w, 1, z, ierr);
        benchmark::DoNotOptimize(z.data());
    }
}
BENCHMARK(BM_RSG)->Arg(200)->Unit(benchmark::kMillisecond);

void BM_RSP(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const Vec full = symmetric(n, 46, 0.0);
    Vec p0;
    // Packs the lower triangle row by row: element (i, j), counted from zero, lands at i(i+1)/2 +
    // j, so (2, 1) is at 4.
    for (int i = 0; i < n; ++i)
        for (int j = 0; j <= i; ++j) p0.push_back(full[i + static_cast<std::size_t>(j) * n]);
    // For n = 200 this is 200 * 201 / 2 = 20100.
    const int nv = static_cast<int>(p0.size());
    Vec w(n), z(static_cast<std::size_t>(n) * n);
    for (auto _ : state) {
        Vec p = p0;
        int ierr = 0;
        RSP(n, nv, p, w, 1, z, ierr);
        benchmark::DoNotOptimize(z.data());
    }
}
BENCHMARK(BM_RSP)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace
