// The obverse/reverse twin test on a full reflection list: 1,500,000 generated reflections
// classified and written as the HKLF 5 twin file (about 120 MB) in one pass; the goal is at
// most 1 s. The console is sent to a string so that only the pass and the file are timed.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "base/Console.h"
#include "src/mirvante_init.h"
#include "src/mirvante_mod.h"
#include "src/transf.h"

namespace {

constexpr int N = 1500000;

void BM_ObverseReverse(benchmark::State& state) {
    using namespace HKL_MODULE;
    MIRVANTE_INIT();
    MIRVANTE_MODULE::CREATE_LOG_file = false;
    GLOBAL_VARIABLES::Max_ref = N;
    ALLOCATE_HKL_ARRAYS();
    N_REF = N;
    for (int i = 1; i <= N; ++i) {
        H(i) = i % 23 - 11;
        K(i) = (i / 23) % 19 - 9;
        L(i) = (i / 437) % 41 - 20;
        F2(i) = static_cast<float>(i % 9973) * 0.37f;
        SIG_F2(i) = 1.0f + static_cast<float>(i % 17);
        for (std::size_t c = 1; c <= 6; ++c) COS_DIR(i, c) = 0.1f * static_cast<float>(c);
    }
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "mirvante_obv_rev_bench";
    std::filesystem::create_directories(folder);
    GLOBAL_VARIABLES::KEYWORD_FILE = true;
    GLOBAL_VARIABLES::HKL_FILE = (folder / "bench.hkl").string();
    std::ostringstream out;
    base::console::set_output(&out);
    for (auto _ : state) {
        TWIN_OBVERSE_REVERSE();
        out.str("");
    }
    base::console::set_output(nullptr);
    std::filesystem::remove_all(folder);
    DEALLOCATE_HKL_ARRAYS();
    N_REF = 0;
    state.SetItemsProcessed(static_cast<long long>(state.iterations()) * N);
}
BENCHMARK(BM_ObverseReverse)->Unit(benchmark::kMillisecond);

}  // namespace
