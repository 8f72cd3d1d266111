// Single-crystal numors: an S49 numor of 2000 frames (8 lines a frame) read with every frame
// selected in reverse order (goal: within 0.1 s), and an S3 numor of 1000 frames of 1024
// pixels read whole (goal: within 0.15 s).
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>
#include <vector>

#include "base/Fields.h"
#include "base/Text.h"
#include "base/Units.h"
#include "bench_folder.h"
#include "zanf/FacilityData_Tools/SXtal.h"

namespace {

namespace fd = FacilityData_Tools;

void marker(std::ofstream& out, char c) { out << std::string(10, c) << '\n'; }
// Writes 8-column integers, per to a line. The last value also ends its line, so 31 values make
// lines of 10, 10, 10 and 1, and an exact multiple leaves no blank line. An empty list writes
// nothing.
void ints(std::ofstream& out, const std::vector<long long>& v, int per = 10) {
    for (std::size_t i = 0; i < v.size(); ++i) {
        out << base::fmt_I(v[i], 8);
        if ((i + 1) % std::size_t(per) == 0 || i + 1 == v.size()) out << '\n';
    }
}
// Same layout for reals, five 16-column fields to a line: the 50 header values fill ten lines.
void reals(std::ofstream& out, const std::vector<float>& v) {
    for (std::size_t i = 0; i < v.size(); ++i) {
        out << base::fmt_E(v[i], 16, 8);
        if ((i + 1) % 5 == 0 || i + 1 == v.size()) out << '\n';
    }
}

// The header blocks of a numor with the given instrument, frame and pixel counts.
void header(std::ofstream& out, const std::string& inst, int frames, int pixels) {
    // Each block is a marker line, a line of counts and then the data, so a changed length has to
    // be changed in its count line too.
    marker(out, 'R');
    ints(out, {1, 0, 0});
    marker(out, 'A');
    ints(out, {80, 0});
    out << base::pad(inst, 4) << "exp_bench 01-Jan-26 00:00:00\n";
    marker(out, 'A');
    ints(out, {80, 0});
    // 72 padded columns and the 8 of the scan name make up the 80 characters announced above.
    out << base::pad("bench", 72) << "omega   \n";
    std::vector<long long> h(31, 0);
    // Positions count from 0: the seventh integer carries the number of frames and the 24th the
    // number of pixels, and both must agree with the frames written after the header.
    h[1] = 2, h[4] = 2, h[6] = frames, h[23] = pixels;
    marker(out, 'I');
    ints(out, {31, 0});
    ints(out, h);
    marker(out, 'F');
    ints(out, {50, 0});
    reals(out, std::vector<float>(50, 1.0f));
}

void BM_S49AllFramesReversed(benchmark::State& state) {
    bench_support::BenchFolder folder("bench_sxtal_s49");
    constexpr int frames = 2000;
    {
        // The inner scope closes the stream, so the whole file is flushed before the first read.
        std::ofstream out("s49");
        header(out, "S49", frames, 6);
        for (int t = 1; t <= frames; ++t) {
            marker(out, 'S');
            ints(out, {t, 0, 0, 0, 0, 0});
            marker(out, 'F');
            ints(out, {5, 0});
            reals(out, {1000, 50, float(t), 1, 2});
            marker(out, 'I');
            ints(out, {6, 0});
            ints(out, {1, 2, 3, 4, 5, 6});
        }
    }
    std::vector<int> order;
    // The list runs from 2000 down to 1, so the first frame asked for is the last in the file.
    for (int t = frames; t >= 1; --t) order.push_back(t);
    for (auto _ : state) {
        fd::SXTAL_Numor_Record rec;
        fd::Read_Numor_S49("s49", rec, order);
        benchmark::DoNotOptimize(rec.Frame_Values.Data.data());
        if (fd::FacilityData_Error) state.SkipWithError("S49 read failed");
    }
    // Units are closed while the folder object still exists, as it is destroyed only on return.
    base::close_all_units();
}
BENCHMARK(BM_S49AllFramesReversed)->Unit(benchmark::kMillisecond);

void BM_S3ThousandFrames(benchmark::State& state) {
    bench_support::BenchFolder folder("bench_sxtal_s3");
    constexpr int frames = 1000, pixels = 1024;
    {
        std::ofstream out("s3");
        header(out, "S3", frames, pixels);
        // Every frame has the same counts, built once. 1024 values fill 103 lines, the last with
        // four, so a frame takes 108 lines and the file's frames 108,000.
        std::vector<long long> counts(pixels);
        for (int k = 0; k < pixels; ++k) counts[std::size_t(k)] = k % 97;
        for (int t = 1; t <= frames; ++t) {
            marker(out, 'F');
            ints(out, {5, 0});
            reals(out, {1000, 50, float(t), 1, 2});
            marker(out, 'I');
            ints(out, {pixels, 0});
            ints(out, counts);
        }
    }
    for (auto _ : state) {
        fd::SXTAL_Numor_Record rec;
        fd::Read_Numor_S3("s3", rec);
        // Keeps the pixel data observable to the compiler, so the read is not optimized away.
        benchmark::DoNotOptimize(rec.Counts.Data.data());
        if (fd::FacilityData_Error) state.SkipWithError("S3 read failed");
    }
}
BENCHMARK(BM_S3ThousandFrames)->Unit(benchmark::kMillisecond);

}  // namespace
