// The complex and Hermitian drivers on seeded random matrices of order 100. Goals (Release):
// CG_QR within 100 ms with vectors and 40 ms without; CG_LR within 80 ms and 30 ms; CH and
// CH3 within 20 ms with vectors and 5 ms without; COMPLEX_INVERSE_ITERATION for all 100
// eigenvalues of the Hessenberg matrix within 30 ms.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#include "zanf/Eigen_Tools.h"

using namespace Eigen_Tools;

namespace {

using Vec = std::vector<double>;
// Shared by the general and Hermitian cases, so their timings refer to the same size.
constexpr int order = 100;

// Scales 53 random bits to [0, 2) and shifts them to [-1, 1); half of the full draw range gives 0.
Vec deviates(std::size_t count, std::uint64_t seed) {
    std::mt19937_64 engine(seed);
    Vec v(count);
    for (double& x : v) x = static_cast<double>(engine() >> 11) * 0x1p-52 - 1.0;
    return v;
}

using Driver = void (*)(int, std::span<double>, std::span<double>, std::span<double>,
                        std::span<double>, int, std::span<double>, std::span<double>, int&);

// Times any routine with the Driver signature. The benchmark argument becomes matz, 1 with vectors
// and 0 without; zr and zi have full size in both cases, so the call is the same.
void general(benchmark::State& state, Driver driver) {
    const int n = order;
    const int matz = static_cast<int>(state.range(0));
    const std::size_t nn = std::size_t(n) * n;
    const Vec re = deviates(nn, 1), im = deviates(nn, 2);
    Vec wr(n), wi(n), zr(nn), zi(nn);
    for (auto _ : state) {
        // The pair is restored in each pass, so a driver that overwrites its input still meets the
        // original matrix.
        Vec ar = re, ai = im;
        int ierr = 0;
        driver(n, ar, ai, wr, wi, matz, zr, zi, ierr);
        benchmark::DoNotOptimize(wr.data());
        benchmark::DoNotOptimize(zr.data());
    }
}
void CgQr(benchmark::State& state) { general(state, &CG_QR); }
void CgLr(benchmark::State& state) { general(state, &CG_LR); }
// Registers two runs, reported as CgQr/1 and CgQr/0.
BENCHMARK(CgQr)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(CgLr)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// A Hermitian matrix of order 100: lower triangles of the pair and the packed form.
struct Hermitian {
    int n = order;
    Vec ar, ai, packed;
    // Fills both forms from one pair, with zero-based indices. For row 2, column 0 of order 100,
    // packed[2] takes the real part ar[2] and packed[200], its mirror place, the imaginary part
    // ai[2].
    Hermitian() {
        const std::size_t nn = std::size_t(n) * n;
        ar = deviates(nn, 3), ai = deviates(nn, 4), packed = Vec(nn);
        for (int j = 0; j < n; ++j) {
            ai[j + std::size_t(j) * n] = 0.0;
            packed[j + std::size_t(j) * n] = ar[j + std::size_t(j) * n];
            for (int i = j + 1; i < n; ++i) {
                packed[i + std::size_t(j) * n] = ar[i + std::size_t(j) * n];
                packed[j + std::size_t(i) * n] = ai[i + std::size_t(j) * n];
            }
        }
    }
};

// Solves the same matrix as Ch3, from the pair instead of the packed array, so the two timings
// compare the storage forms.
void Ch(benchmark::State& state) {
    const Hermitian h;
    const int matz = static_cast<int>(state.range(0));
    const std::size_t nn = std::size_t(h.n) * h.n;
    Vec w(h.n), zr(nn), zi(nn);
    for (auto _ : state) {
        Vec ar = h.ar, ai = h.ai;
        int ierr = 0;
        CH(h.n, ar, ai, w, matz, zr, zi, ierr);
        benchmark::DoNotOptimize(w.data());
        benchmark::DoNotOptimize(zr.data());
    }
}
BENCHMARK(Ch)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void Ch3(benchmark::State& state) {
    const Hermitian h;
    const int matz = static_cast<int>(state.range(0));
    const std::size_t nn = std::size_t(h.n) * h.n;
    Vec w(h.n), zr(nn), zi(nn);
    for (auto _ : state) {
        Vec a = h.packed;
        int ierr = 0;
        CH3(h.n, a, w, matz, zr, zi, ierr);
        benchmark::DoNotOptimize(w.data());
        benchmark::DoNotOptimize(zr.data());
    }
}
BENCHMARK(Ch3)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void InverseIteration(benchmark::State& state) {
    const int n = order;
    const std::size_t nn = std::size_t(n) * n;
    Vec ar = deviates(nn, 1), ai = deviates(nn, 2);
    std::vector<int> ind(n);
    COMPLEX_ELM_HESSENBERG(n, 1, n, ar, ai, ind);
    // COMLR gets copies because the timed routine needs the Hessenberg matrix in ar and ai as the
    // reduction left it.
    Vec cr = ar, ci = ai, wr0(n), wi(n);
    int ierr = 0;
    COMLR(n, 1, n, cr, ci, wr0, wi, ierr);
    // A 1 for each eigenvalue selects all 100, and zr and zi have room for that many columns.
    const std::vector<int> pick(n, 1);
    Vec zr(nn), zi(nn);
    for (auto _ : state) {
        // wr goes back to COMLR's values in each pass, so a change made to it by one call cannot
        // reach the next; wi is passed on as it stands.
        Vec wr = wr0;
        int m = 0;
        COMPLEX_INVERSE_ITERATION(n, ar, ai, wr, wi, pick, n, m, zr, zi, ierr);
        benchmark::DoNotOptimize(zr.data());
    }
}
BENCHMARK(InverseIteration)->Unit(benchmark::kMillisecond);

}  // namespace
