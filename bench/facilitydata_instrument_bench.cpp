// The current instrument with large efficiency tables: the built-in Laue diffractometer (a
// table of 1980 x 2560 cells; goal: at most 20 ms), and a definition file with a 512 x 512
// DET_ALPHAS section read (goal: at most 60 ms) and written in keyword form (goal: at most
// 40 ms).
#include <benchmark/benchmark.h>

#include <string>

#include "base/Units.h"
#include "bench/bench_folder.h"
#include "zanf/FacilityData_Tools.h"

namespace fd = FacilityData_Tools;

namespace {

// The four-circle instrument with a 512 x 512 detector of varied efficiencies.
void large_detector() {
    fd::Set_Default_Instrm();
    fd::Instrument_Record& r = fd::Current_Instrm;
    r.VERT_PXEL = r.HORIZ_PXEL = 512;
    r.DET_ALPHAS.allocate(512, 512);
    for (std::size_t k = 0; k < r.DET_ALPHAS.Data.size(); ++k) r.DET_ALPHAS.Data[k] = 0.5f + float(k % 997) * 0.001f;
    r.ALPHAS_SET = true;
}

void write_file(const std::string& name) {
    base::open_unit(60, name, base::OpenMode::Replace);
    fd::Write_Current_Instrm(60, fd::Keyword_Form);
    base::close_unit(60);
}

void BM_DefaultLaueInstrument(benchmark::State& state) {
    for (auto _ : state) {
        fd::Set_Default_Instrm(fd::Laue);
        benchmark::DoNotOptimize(fd::Current_Instrm.DET_ALPHAS.Data.data());
    }
}
BENCHMARK(BM_DefaultLaueInstrument)->Unit(benchmark::kMillisecond);

void BM_ReadDefinition512(benchmark::State& state) {
    bench_support::BenchFolder folder("mirvante_bench_instrument_read");
    large_detector();
    write_file("large.def");
    for (auto _ : state) {
        fd::Clear_FacilityData_Error();
        fd::Read_Current_Instrm("large.def");
        if (fd::FacilityData_Error || fd::Current_Instrm.DET_ALPHAS.Rows != 512) state.SkipWithError("read failed");
    }
}
BENCHMARK(BM_ReadDefinition512)->Unit(benchmark::kMillisecond);

void BM_WriteDefinition512(benchmark::State& state) {
    bench_support::BenchFolder folder("mirvante_bench_instrument_write");
    large_detector();
    for (auto _ : state) write_file("large.def");
}
BENCHMARK(BM_WriteDefinition512)->Unit(benchmark::kMillisecond);

}  // namespace
