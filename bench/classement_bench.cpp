// SORT d of 1,500,000 reflections: the index sort of D_HKL, the reorder of every column of
// the list and the sorted file written, as one run of CLASSEMENT makes them (goal: at most
// 0.5 s). Also the sort and reorder, the reorder alone in theta order as a merging run makes
// it, and the file alone, to show where the time goes.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "base/Console.h"
#include "base/Units.h"
#include "src/mirvante_init.h"
#include "src/mirvante_mod.h"
#include "src/sort.h"
#include "zanf/Numeric_Tools.h"

namespace {

constexpr int N = 1500000;
const char* const SORTED = "/tmp/mirvante_classement_bench.hkl";

// A list in the order of a data collection: indices up to 20, intensities spread over five
// decades, d from a cell of about 10 angstrom.
struct Source {
    std::vector<int> h, k, l, code;
    std::vector<float> f2, sig, d, stl, theta, isig;
};

const Source& source() {
    static const Source s = [] {
        Source s;
        std::mt19937 gen(50);
        std::uniform_int_distribution<int> index(-20, 20);
        std::uniform_real_distribution<float> decade(0.0f, 5.0f);
        for (int i = 0; i < N; ++i) {
            int h = index(gen), k = index(gen), l = index(gen);
            if (h == 0 && k == 0 && l == 0) h = 1;
            const float q = (h * h + k * k + l * l) / 100.0f;
            const float f2 = std::pow(10.0f, decade(gen)) - 5.0f;
            s.h.push_back(h);
            s.k.push_back(k);
            s.l.push_back(l);
            s.code.push_back(1 + i % 40);
            s.f2.push_back(f2);
            s.sig.push_back(1.0f + std::sqrt(std::fabs(f2)));
            s.d.push_back(1.0f / std::sqrt(q));
            s.stl.push_back(0.5f * std::sqrt(q));
            s.theta.push_back(std::asin(std::fmin(1.0f, 0.71073f * 0.5f * std::sqrt(q))) * 57.29578f);
            s.isig.push_back(f2 / s.sig.back());
        }
        return s;
    }();
    return s;
}

std::ostringstream& quiet() {
    static std::ostringstream sink;
    return sink;
}

void prepare() {
    using namespace GLOBAL_VARIABLES;
    MIRVANTE_INIT();
    MIRVANTE_MODULE::CREATE_LOG_file = false;
    DETAILS_ON_SCREEN = false;
    Max_ref = N;
    HKL_MODULE::ALLOCATE_HKL_ARRAYS();
    base::console::set_output(&quiet());
}

// The list as read, again.
void load() {
    using namespace HKL_MODULE;
    const Source& s = source();
    N_REF = N;
    std::memcpy(H.data(), s.h.data(), N * sizeof(int));
    std::memcpy(K.data(), s.k.data(), N * sizeof(int));
    std::memcpy(L.data(), s.l.data(), N * sizeof(int));
    std::memcpy(CODE.data(), s.code.data(), N * sizeof(int));
    std::memcpy(F2.data(), s.f2.data(), N * sizeof(float));
    std::memcpy(I_.data(), s.f2.data(), N * sizeof(float));
    std::memcpy(SIG_F2.data(), s.sig.data(), N * sizeof(float));
    std::memcpy(D_HKL.data(), s.d.data(), N * sizeof(float));
    std::memcpy(SINTHETA_LAMBDA.data(), s.stl.data(), N * sizeof(float));
    std::memcpy(THETA_HKL.data(), s.theta.data(), N * sizeof(float));
    std::memcpy(I_SIGMA.data(), s.isig.data(), N * sizeof(float));
    quiet().str("");
}

// One SORT d run (no cell known: no question, every reflection kept) onto the sorted file.
void BM_CLASSEMENT_sort_d(benchmark::State& state) {
    prepare();
    for (auto _ : state) {
        state.PauseTiming();
        load();
        base::open_unit(12, SORTED, base::OpenMode::Replace);
        state.ResumeTiming();
        CLASSEMENT(1, "sort_d");
        base::close_unit(12);
    }
    state.SetItemsProcessed(state.iterations() * N);
    std::remove(SORTED);
}

// The index sort and the reorder of every column.
void BM_SORT_ARRAYS_d(benchmark::State& state) {
    prepare();
    std::vector<int> order(N);
    for (auto _ : state) {
        state.PauseTiming();
        load();
        state.ResumeTiming();
        Numeric_Tools::SORT(std::span<const float>(HKL_MODULE::D_HKL.data(), N), N, order);
        SORT_ARRAYS("sort_d", "+", order, {HKL_MODULE::D_HKL.data(), static_cast<std::size_t>(N)}, "out");
    }
    state.SetItemsProcessed(state.iterations() * N);
}

// The reorder alone, in theta order, of the columns a read with a cell and a wavelength and
// the statistics after it leave: d as the geometry makes it from sin(theta)/lambda, the
// intensity as read a copy of F2, I/sigma, E and the shell numbers filled.
void BM_SORT_ARRAYS_theta_reorder(benchmark::State& state) {
    using namespace HKL_MODULE;
    prepare();
    const Source& s = source();
    std::vector<int> order(N);
    Numeric_Tools::SORT(std::span<const float>(s.theta.data(), N), N, order);
    for (auto _ : state) {
        state.PauseTiming();
        load();
        for (std::size_t i = 1; i <= static_cast<std::size_t>(N); ++i) {
            D_HKL(i) = 1.0f / (2.0f * SINTHETA_LAMBDA(i));
            E(i) = std::sqrt(I_SIGMA(i) > 0.0f ? I_SIGMA(i) : 0.0f);
            ISHELL_HKL(i) = 1 + static_cast<int>(i % 20);
        }
        state.ResumeTiming();
        SORT_ARRAYS("sort_theta", "+", order, {THETA_HKL.data(), static_cast<std::size_t>(N)}, "no_out");
    }
    state.SetItemsProcessed(state.iterations() * N);
}

// The sorted file alone.
void BM_WRITE_SORTED_FILE(benchmark::State& state) {
    prepare();
    load();
    for (auto _ : state) {
        base::open_unit(12, SORTED, base::OpenMode::Replace);
        bool ok = true;
        for (int i = 1; i <= N && ok; ++i) WRITE_SORTED_FILE(i, ok);
        base::close_unit(12);
    }
    state.SetItemsProcessed(state.iterations() * N);
    std::remove(SORTED);
}

BENCHMARK(BM_CLASSEMENT_sort_d)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SORT_ARRAYS_d)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SORT_ARRAYS_theta_reorder)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_WRITE_SORTED_FILE)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
