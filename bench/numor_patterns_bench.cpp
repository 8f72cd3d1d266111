// Numors merged by cubic splines onto one 2theta grid, on records built in memory:
// 200 W6 numors of 9 banks of 64 cells, shifted by 0.01 degree each (goal: at most 50 ms),
// and 100 K3R numors of 25 detectors and 3000 frames of 0.05 degree (goal: at most 150 ms).
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "zanf/FacilityData_Tools.h"

namespace {

namespace fd = FacilityData_Tools;

// Records holding a smooth pattern, between 100 and 1000 counts with a maximum every 7 degrees,
// are filled once and then merged again and again in the timed loops. Each cell takes its count
// from this one function of its angle, so cells of different numors that overlap agree in
// intensity. fmod keeps the sign of its argument, so the repeat holds only for x of zero or more.
float peaks(float x) { return 100.0f + 900.0f * std::exp(-0.5f * std::pow(std::fmod(x, 7.0f) - 3.5f, 2.0f)); }

std::vector<fd::Powder_Numor_Record> w6_numors(int n) {
    std::vector<fd::Powder_Numor_Record> recs(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k) {
        fd::Powder_Numor_Record& r = recs[static_cast<std::size_t>(k)];
        fd::Init_Powder_Numor(r, 12, 64, 9);
        r.Instrument = "W6";
        r.Monitor = 1000.0f + float(k);
        const float a0 = 10.0f + 0.01f * float(k);
        // Only frame 1 gets an angle. The banks start 15 degrees apart and each spans 63 * 0.125 =
        // 7.875 degrees, so the last cell of the first numor lies at 10 + 120 + 7.875 = 137.875.
        r.Frame_Values(4, 1) = a0;
        for (int b = 1; b <= 9; ++b)
            for (int c = 1; c <= 64; ++c) r.Counts(c, b) = peaks(a0 + 15.0f * float(b - 1) + 0.125f * float(c - 1));
    }
    return recs;
}

std::vector<fd::Powder_Numor_Record> k3r_numors(int n, int detectors, int frames) {
    std::vector<fd::Powder_Numor_Record> recs(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k) {
        fd::Powder_Numor_Record& r = recs[static_cast<std::size_t>(k)];
        fd::Init_Powder_Numor(r, 4, detectors, frames);
        r.Instrument = "K3R";
        for (int f = 1; f <= frames; ++f) {
            const float a = 5.0f + 0.05f * float(f - 1) + 0.001f * float(k);
            r.Frame_Values(3, f) = 5000.0f;
            r.Frame_Values(4, f) = a;
            // Each detector sits 6 degrees below the one before, so detector 25 starts at 5 - 144
            // = -139; adding 200 makes that 61 and keeps the argument of peaks positive.
            for (int m = 1; m <= detectors; ++m) r.Counts(m, f) = peaks(a - 6.0f * float(m - 1) + 200.0f);
        }
    }
    return recs;
}

void BM_W6_Numors_To_Pattern(benchmark::State& state) {
    const auto recs = w6_numors(200);
    const std::vector<bool> active(recs.size(), true);
    Pattern_Tools::Pattern_Record pat;
    for (auto _ : state) {
        fd::W6_Numors_To_Pattern(recs, int(recs.size()), active, pat);
        benchmark::DoNotOptimize(pat.Y.data());
    }
    state.counters["points"] = double(pat.Npoints);
}
BENCHMARK(BM_W6_Numors_To_Pattern)->Unit(benchmark::kMillisecond);

void BM_K3R_Numors_To_Pattern(benchmark::State& state) {
    // These 100 * 25 * 3000 = 7,500,000 counts are filled before the loop, so building them is not
    // timed.
    const auto recs = k3r_numors(100, 25, 3000);
    const std::vector<bool> active(recs.size(), true);
    Pattern_Tools::Pattern_Record pat;
    for (auto _ : state) {
        fd::K3R_Numors_To_Pattern(recs, int(recs.size()), active, pat);
        benchmark::DoNotOptimize(pat.Y.data());
    }
    state.counters["points"] = double(pat.Npoints);
}
BENCHMARK(BM_K3R_Numors_To_Pattern)->Unit(benchmark::kMillisecond);

}  // namespace
