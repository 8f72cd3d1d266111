// Complex and Hermitian eigenvalue stages on seeded random matrices. Goals (Release): n = 100
// elimination + COMLR within 30 ms and unitary reduction + COMQR within 40 ms; HERM_TRIDIAG
// n = 200 within 15 ms and its back-transformation of 200 vectors within 40 ms (the packed
// pair the same); IMTQLV n = 2000 within 40 ms; RATQR, 10 extreme values of n = 2000, within
// 5 ms.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#include "zanf/Eigen_Tools.h"

using namespace Eigen_Tools;

namespace {

using Vec = std::vector<double>;

// The generator is fixed by the C++ standard, so a seed gives the same numbers on any platform.
// The shift keeps the top 53 of 64 bits, the precision of a double: a draw of 0 gives -1, the
// largest gives 2 - 2^-52 - 1, just below 1, so the range is [-1, 1).
Vec deviates(std::size_t count, std::uint64_t seed) {
    std::mt19937_64 engine(seed);
    Vec v(count);
    for (double& x : v) x = static_cast<double>(engine() >> 11) * 0x1p-52 - 1.0;
    return v;
}

// One-based row i and column j to a zero-based column-major offset: for n = 200, (2, 1) gives 1
// and (1, 2) gives 200.
std::size_t at(int n, int i, int j) { return std::size_t(i - 1) + std::size_t(j - 1) * n; }

void ElimAndLr(benchmark::State& state) {
    const int n = 100;
    const Vec re = deviates(std::size_t(n) * n, 1), im = deviates(std::size_t(n) * n, 2);
    std::vector<int> ind(n);
    Vec wr(n), wi(n);
    for (auto _ : state) {
        // Copied again in each pass, so that both stages start from the same matrix whatever the
        // previous pass wrote; the copying is part of the measured time.
        Vec ar = re, ai = im;
        int ierr = 0;
        CMPLX_HESS_ELIM(n, 1, n, ar, ai, ind);
        // Works on ar and ai as the elimination left them, so the two calls cannot be swapped.
        COMLR(n, 1, n, ar, ai, wr, wi, ierr);
        benchmark::DoNotOptimize(wr.data());
    }
}
BENCHMARK(ElimAndLr)->Unit(benchmark::kMillisecond);

void UnitaryAndQr(benchmark::State& state) {
    const int n = 100;
    const Vec re = deviates(std::size_t(n) * n, 1), im = deviates(std::size_t(n) * n, 2);
    Vec ortr(n), orti(n), wr(n), wi(n);
    for (auto _ : state) {
        Vec ar = re, ai = im;
        int ierr = 0;
        CMPLX_HESS_ORTH(n, 1, n, ar, ai, ortr, orti);
        COMQR(n, 1, n, ar, ai, wr, wi, ierr);
        benchmark::DoNotOptimize(wr.data());
    }
}
BENCHMARK(UnitaryAndQr)->Unit(benchmark::kMillisecond);

// Hermitian n = 200: lower triangles of ar/ai, zero imaginary diagonal, and its packed form.
struct Hermitian {
    int n = 200;
    Vec ar, ai, packed;
    // The strict upper triangles of ar and ai keep unrelated deviates, so the pair is a Hermitian
    // matrix only when read from its lower triangles.
    Hermitian() {
        ar = deviates(std::size_t(n) * n, 3);
        ai = deviates(std::size_t(n) * n, 4);
        packed.assign(std::size_t(n) * n, 0.0);
        for (int i = 1; i <= n; ++i) {
            // A Hermitian matrix equals its conjugate transpose, which forces a real diagonal.
            ai[at(n, i, i)] = 0.0;
            packed[at(n, i, i)] = ar[at(n, i, i)];
            for (int j = 1; j < i; ++j) {
                packed[at(n, i, j)] = ar[at(n, i, j)];
                // The imaginary part goes to the mirrored place above the diagonal, so one square
                // array holds both parts: for (3, 1), ar[2] lands in packed[2] and ai[2] in
                // packed[400].
                packed[at(n, j, i)] = ai[at(n, i, j)];
            }
        }
    }
};

void HermTridiag(benchmark::State& state) {
    const Hermitian h;
    Vec d(h.n), e(h.n), e2(h.n), tau(2 * h.n);
    for (auto _ : state) {
        Vec ar = h.ar, ai = h.ai;
        HERM_TRIDIAG(h.n, ar, ai, d, e, e2, tau);
        benchmark::DoNotOptimize(d.data());
    }
}
BENCHMARK(HermTridiag)->Unit(benchmark::kMillisecond);

void HermTridiagBack(benchmark::State& state) {
    const Hermitian h;
    Vec ar = h.ar, ai = h.ai, d(h.n), e(h.n), e2(h.n), tau(2 * h.n);
    // Reduced once before the loop, so the timing covers the back-transformation alone; ar, ai and
    // tau from this call serve all passes.
    HERM_TRIDIAG(h.n, ar, ai, d, e, e2, tau);
    const Vec z0 = deviates(std::size_t(h.n) * h.n, 5);
    Vec zi(z0.size());
    for (auto _ : state) {
        // Random real vectors are enough as input, since the cost is wanted and not true
        // eigenvectors; zr is renewed in each pass, zi is not.
        Vec zr = z0;
        HERM_TRIDIAG_BACK(h.n, ar, ai, tau, h.n, zr, zi);
        benchmark::DoNotOptimize(zi.data());
    }
}
BENCHMARK(HermTridiagBack)->Unit(benchmark::kMillisecond);

void HermTridiagPacked(benchmark::State& state) {
    const Hermitian h;
    Vec d(h.n), e(h.n), e2(h.n), tau(2 * h.n);
    for (auto _ : state) {
        Vec a = h.packed;
        HERM_TRIDIAG_PACKED(h.n, a, d, e, e2, tau);
        benchmark::DoNotOptimize(d.data());
    }
}
BENCHMARK(HermTridiagPacked)->Unit(benchmark::kMillisecond);

void HermTridiagPackedBack(benchmark::State& state) {
    const Hermitian h;
    Vec a = h.packed, d(h.n), e(h.n), e2(h.n), tau(2 * h.n);
    HERM_TRIDIAG_PACKED(h.n, a, d, e, e2, tau);
    const Vec z0 = deviates(std::size_t(h.n) * h.n, 5);
    Vec zi(z0.size());
    for (auto _ : state) {
        Vec zr = z0;
        // Takes the same start vectors as the unpacked variant (seed 5), so the two timings can be
        // compared.
        HERM_TRIDIAG_PACKED_BACK(h.n, a, tau, h.n, zr, zi);
        benchmark::DoNotOptimize(zi.data());
    }
}
BENCHMARK(HermTridiagPackedBack)->Unit(benchmark::kMillisecond);

struct Tridiagonal {
    int n = 2000;
    // The three lengths are written out and must change together with n.
    Vec d = deviates(2000, 6), e = deviates(2000, 7), e2 = Vec(2000);
    Tridiagonal() {
        // Order 2000 has 1999 off-diagonal elements, so one of the 2000 slots is spare; the first
        // is zeroed, before the squares are formed, so that e2[0] is zero too.
        e[0] = 0.0;
        for (int i = 0; i < n; ++i) e2[i] = e[i] * e[i];
    }
};

void Imtqlv(benchmark::State& state) {
    const Tridiagonal t;
    Vec w(t.n);
    std::vector<int> ind(t.n);
    for (auto _ : state) {
        // Only e2 is copied: t is const, so d and e cannot be changed by the call.
        Vec e2 = t.e2;
        int ierr = 0;
        IMTQLV(t.n, t.d, t.e, e2, w, ind, ierr);
        benchmark::DoNotOptimize(w.data());
    }
}
BENCHMARK(Imtqlv)->Unit(benchmark::kMillisecond);

void RatqrTenLargest(benchmark::State& state) {
    const Tridiagonal t;
    Vec w(t.n), bound(t.n);
    std::vector<int> ind(t.n);
    for (auto _ : state) {
        Vec e2 = t.e2;
        // Set anew with e2 in each pass, so a value written back by one call does not become the
        // next one's tolerance.
        double tol = 0.0;
        int ierr = 0;
        RATQR(t.n, tol, t.d, t.e, e2, 10, w, ind, bound, 0, 0, ierr);
        benchmark::DoNotOptimize(w.data());
    }
}
BENCHMARK(RatqrTenLargest)->Unit(benchmark::kMillisecond);

}  // namespace
