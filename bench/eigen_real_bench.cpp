// The real general eigenvalue routines on seeded random matrices. Goals (Release): RG_ORT
// of order 3 with vectors within 2 us per call (2000 magnetic sites within 4 ms); n = 100:
// RG_ORT and RG_ELM within 30 ms with vectors and 12 ms without; HESS_INVERSE_ITERATION
// for all 100 eigenvalues within 20 ms.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#include "zanf/Eigen_Tools.h"

using namespace Eigen_Tools;

namespace {

using Vec = std::vector<double>;

// Draws run in sequence from the seed, so a shorter vector is the start of a longer one: the 9
// numbers of the order 3 case are the first 9 of the order 100 case.
Vec deviates(std::size_t count, std::uint64_t seed) {
    std::mt19937_64 engine(seed);
    Vec v(count);
    for (double& x : v) x = static_cast<double>(engine() >> 11) * 0x1p-52 - 1.0;
    return v;
}

using Driver = void (*)(int, std::span<double>, std::span<double>, std::span<double>, int,
                        std::span<double>, int&);

// Common loop for both drivers. The input is restored inside the timed part, because a driver may
// overwrite it; for order 3 that adds a copy of nine numbers to a very short call.
void run_driver(benchmark::State& state, Driver rg, int n, int vectors) {
    const Vec original = deviates(static_cast<std::size_t>(n) * n, 51);
    Vec a(original.size()), wr(n), wi(n), z(original.size());
    int ierr = 0;
    for (auto _ : state) {
        a = original;
        rg(n, a, wr, wi, vectors, z, ierr);
        benchmark::DoNotOptimize(wr.data());
        benchmark::DoNotOptimize(z.data());
    }
}

// Vectors are always asked for here, so this case takes no argument, unlike the two of order 100.
void BM_RgOrtOrder3(benchmark::State& state) { run_driver(state, RG_ORT, 3, 1); }
void BM_RgOrt100(benchmark::State& state) { run_driver(state, RG_ORT, 100, static_cast<int>(state.range(0))); }
void BM_RgElm100(benchmark::State& state) { run_driver(state, RG_ELM, 100, static_cast<int>(state.range(0))); }

void BM_InverseIteration100(benchmark::State& state) {
    const int n = 100;
    Vec h = deviates(static_cast<std::size_t>(n) * n, 52), ort(n);
    HESS_ORTH(n, 1, n, h, ort);
    // HQR works on a copy, so h still holds the Hessenberg matrix for the timed calls, and its
    // eigenvalues are kept in wr0 as the master for wr.
    Vec copy = h, wr0(n), wi(n);
    int ierr = 0;
    HQR(n, 1, n, copy, wr0, wi, ierr);
    Vec wr(n), z(static_cast<std::size_t>(n) * n);
    std::vector<int> select(n);
    int m = 0;
    for (auto _ : state) {
        wr = wr0;
        // The selection is marked afresh along with wr, so that each pass again asks for all 100
        // eigenvalues even if the previous call altered the flags.
        select.assign(n, 1);
        HESS_INVERSE_ITERATION(n, h, wr, wi, select, n, m, z, ierr);
        benchmark::DoNotOptimize(z.data());
    }
}

}  // namespace

// In nanoseconds, as a goal of 2 us would show as 0.002 ms.
BENCHMARK(BM_RgOrtOrder3)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_RgOrt100)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RgElm100)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InverseIteration100)->Unit(benchmark::kMillisecond);
