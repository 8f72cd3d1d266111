// Powder-pattern operations and writers at full size. Goals: merging four patterns of
// 250,000 points onto 1,000,000 points <= 0.2 s; Estimate_Background of 100,000 points, half
// window 50, 20 passes <= 20 ms; Replace_Noisy_Points of 1,000,000 points <= 10 ms;
// Set_Background_From_Points of 1,000,000 points and 1000 positions <= 10 ms;
// Write_XYSigma_Profile of 1,000,000 points <= 0.25 s, Write_FreeFormat_Profile <= 0.05 s,
// Write_Monitor_Profile with deviations <= 0.15 s.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "bench_folder.h"
#include "zanf/Pattern_Tools.h"

namespace {

using namespace Pattern_Tools;

Pattern_Record pattern(double x0, double step, int n) {
    Pattern_Record p;
    Make_Pattern(p, n);
    for (int i = 0; i < n; ++i) {
        const double x = x0 + step * i;
        p.X[i] = static_cast<float>(x);
        p.Y[i] = static_cast<float>(200 + 50 * std::sin(x) + 900 * std::exp(-std::pow(std::fmod(x, 7.0) - 3.5, 2)));
        p.Sigma[i] = p.Y[i];
    }
    p.Xmin = p.X.front();
    p.Xmax = p.X.back();
    p.Step = static_cast<float>(step);
    p.Fixed_Step = true;
    detail::set_y_range(p);
    return p;
}

void BM_Merge_Four_Patterns(benchmark::State& state) {
    // Four overlapping patterns of 250,000 points; the finest step gives 1,000,000 points.
    std::vector<Pattern_Record> ps{pattern(0, 0.0001, 250000), pattern(10, 0.0002, 250000),
                                   pattern(30, 0.00024, 250000), pattern(50, 0.0002, 250000)};
    std::vector<bool> all(4, true);
    Pattern_Record r;
    for (auto _ : state) {
        Merge_Patterns(ps, 4, all, r);
        benchmark::DoNotOptimize(r.Y.data());
    }
    state.counters["points"] = r.Npoints;
}
BENCHMARK(BM_Merge_Four_Patterns)->Unit(benchmark::kMillisecond);

void BM_Estimate_Background(benchmark::State& state) {
    Pattern_Record p = pattern(5, 0.001, 100000);
    for (auto _ : state) {
        Estimate_Background(p, 20, 50);
        benchmark::DoNotOptimize(p.Background.data());
    }
}
BENCHMARK(BM_Estimate_Background)->Unit(benchmark::kMillisecond);

void BM_Replace_Noisy_Points(benchmark::State& state) {
    Pattern_Record p = pattern(5, 0.0001, 1000000);
    int count = 0;
    for (auto _ : state) {
        Replace_Noisy_Points(p, count);
        benchmark::DoNotOptimize(count);
    }
}
BENCHMARK(BM_Replace_Noisy_Points)->Unit(benchmark::kMillisecond);

void BM_Background_From_Points(benchmark::State& state) {
    Pattern_Record p = pattern(0, 0.0001, 1000000);
    for (auto _ : state) {
        std::vector<float> val(1000), pos(1000);
        for (int k = 0; k < 1000; ++k) {
            pos[k] = 0.05f + 0.1f * k;
            val[k] = 100.0f + k % 7;
        }
        Set_Background_From_Points(p, val, pos, 1000);
        benchmark::DoNotOptimize(p.Background.data());
    }
}
BENCHMARK(BM_Background_From_Points)->Unit(benchmark::kMillisecond);

void BM_Writers(benchmark::State& state) {
    bench_support::BenchFolder folder("mirvante_pattern_writers_bench");
    Pattern_Record p = pattern(5, 0.0001, 1000000);
    p.Title = "Benchmark pattern";
    p.Probe_Kind = "xrays_cw";
    p.Scattering_Variable = "2theta";
    for (auto _ : state) {
        switch (state.range(0)) {
        case 0: Write_XYSigma_Profile("out.xy", p); break;
        case 1: Write_FreeFormat_Profile("out.dat", p); break;
        default: Write_Monitor_Profile("out.p8v", p, nullptr, {}, {}, true); break;
        }
    }
}
// 0 the XY-sigma writer, 1 the free format, 2 the monitor layout with deviations.
BENCHMARK(BM_Writers)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
