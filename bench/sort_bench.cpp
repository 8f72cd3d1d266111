// The library's index sort on a full reflection array (1,500,000 single-precision keys),
// beside std::sort of the same keys: directly, and through an index array as SORT does.
// SORT must stay within a small factor of them.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

#include "zanf/Numeric_Tools.h"

namespace {

constexpr int N_KEYS = 1500000;

enum class Keys { Random, Grouped, Ascending, Descending };

// Random: distinct values. Grouped: about 60,000 distinct values, as sin(theta)/lambda is
// shared by the equivalents of each unique reflection. Ascending: an already sorted file.
// Descending: a file sorted the other way, the list that splits worst level after level.
const std::vector<float>& keys(Keys kind) {
    static const std::vector<float> data[4] = {
        [] {
            std::mt19937 gen(20240611);
            std::uniform_real_distribution<float> u(0.0f, 1.2f);
            std::vector<float> v(N_KEYS);
            for (float& k : v) k = u(gen);
            return v;
        }(),
        [] {
            std::mt19937 gen(7);
            std::vector<float> v(N_KEYS);
            for (float& k : v) k = static_cast<float>(gen() % 60000) * 2e-5f;
            return v;
        }(),
        [] {
            std::vector<float> v(N_KEYS);
            for (int i = 0; i < N_KEYS; ++i) v[i] = static_cast<float>(i) * 1e-6f;
            return v;
        }(),
        [] {
            std::vector<float> v(N_KEYS);
            for (int i = 0; i < N_KEYS; ++i) v[i] = static_cast<float>(N_KEYS - i) * 1e-6f;
            return v;
        }(),
    };
    return data[static_cast<int>(kind)];
}

void BM_SORT(benchmark::State& state) {
    const std::vector<float>& k = keys(static_cast<Keys>(state.range(0)));
    std::vector<int> order(k.size());
    for (auto _ : state) {
        Numeric_Tools::SORT(k, N_KEYS, order);
        benchmark::DoNotOptimize(order.data());
    }
    state.SetItemsProcessed(state.iterations() * N_KEYS);
}

void BM_std_sort_index(benchmark::State& state) {
    const std::vector<float>& k = keys(static_cast<Keys>(state.range(0)));
    std::vector<int> order(k.size());
    for (auto _ : state) {
        std::iota(order.begin(), order.end(), 1);
        std::sort(order.begin(), order.end(), [&k](int a, int b) { return k[a - 1] < k[b - 1]; });
        benchmark::DoNotOptimize(order.data());
    }
    state.SetItemsProcessed(state.iterations() * N_KEYS);
}

void BM_std_sort_keys(benchmark::State& state) {
    const std::vector<float>& k = keys(static_cast<Keys>(state.range(0)));
    std::vector<float> copy(k.size());
    for (auto _ : state) {
        state.PauseTiming();
        copy = k;
        state.ResumeTiming();
        std::sort(copy.begin(), copy.end());
        benchmark::DoNotOptimize(copy.data());
    }
    state.SetItemsProcessed(state.iterations() * N_KEYS);
}

// Argument: 0 random, 1 grouped, 2 ascending, 3 descending keys.
BENCHMARK(BM_SORT)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_std_sort_index)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_std_sort_keys)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

}  // namespace
