// Re-indexing a 1,500,000-reflection SHELX file (about 43 MB) by the current matrix: an
// integral matrix (one output file) in at most 0.5 s, a non-integral one (four output files)
// in at most 1.2 s; and the HKLF 5 twin file of 1,500,000 reflections held in memory in at
// most 0.4 s. The console is sent to a string so that only the passes and files are timed.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>

#include "base/Console.h"
#include "base/Fields.h"
#include "src/mirvante_init.h"
#include "src/mirvante_mod.h"
#include "src/transf.h"

namespace {

constexpr int N = 1500000;

struct Folder {
    std::filesystem::path path = std::filesystem::temp_directory_path() / "mirvante_transf_hkl_bench";
    Folder() {
        std::filesystem::create_directories(path);
        MIRVANTE_INIT();
        MIRVANTE_MODULE::CREATE_LOG_file = false;
    }
    ~Folder() { std::filesystem::remove_all(path); }
};

// The SHELX file: h, k, l, F2 and sigma, 28 columns a line.
std::string write_reflection_file(const std::filesystem::path& folder) {
    const std::string name = (folder / "bench.hkl").string();
    std::FILE* f = std::fopen(name.c_str(), "w");
    std::string line;
    for (int i = 1; i <= N; ++i) {
        line.clear();
        base::append_I(line, i % 23 - 11, 4);
        base::append_I(line, (i / 23) % 19 - 9, 4);
        base::append_I(line, (i / 437) % 41 - 20, 4);
        base::append_F(line, static_cast<float>(i % 9973) * 0.37f, 8, 2);
        base::append_F(line, 1.0f + static_cast<float>(i % 17), 8, 2);
        line += '\n';
        std::fwrite(line.data(), 1, line.size(), f);
    }
    std::fclose(f);
    return name;
}

void run_transformation(benchmark::State& state, const MATH_MODULE::Mat3& m, bool integral) {
    Folder folder;
    using namespace GLOBAL_VARIABLES;
    HKL_FILE = HKL_FILE_SHELX = write_reflection_file(folder.path);
    MAT = m;
    MAT_INTEGER = integral;
    std::ostringstream out;
    base::console::set_output(&out);
    for (auto _ : state) {
        TRANSF_HKL_FILE();
        out.str("");
    }
    base::console::set_output(nullptr);
    state.SetItemsProcessed(static_cast<long long>(state.iterations()) * N);
}

void BM_TransfHklFileIntegral(benchmark::State& state) {
    run_transformation(state, MATH_MODULE::Mat3{{{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}}, true);
}
BENCHMARK(BM_TransfHklFileIntegral)->Unit(benchmark::kMillisecond);

void BM_TransfHklFileHalf(benchmark::State& state) {
    run_transformation(state, MATH_MODULE::Mat3{{{0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}, {0, 0, 1}}}, false);
}
BENCHMARK(BM_TransfHklFileHalf)->Unit(benchmark::kMillisecond);

void BM_CreateHklf5File(benchmark::State& state) {
    Folder folder;
    using namespace HKL_MODULE;
    GLOBAL_VARIABLES::Max_ref = N;
    ALLOCATE_HKL_ARRAYS();
    N_REF = N;
    for (int i = 1; i <= N; ++i) {
        H(i) = i % 23 - 11;
        K(i) = (i / 23) % 19 - 9;
        L(i) = (i / 437) % 41 - 20;
        F2(i) = static_cast<float>(i % 9973) * 0.37f;
        SIG_F2(i) = 1.0f + static_cast<float>(i % 17);
    }
    GLOBAL_VARIABLES::KEYWORD_MAT = GLOBAL_VARIABLES::KEYWORD_FILE = true;
    GLOBAL_VARIABLES::HKL_FILE = (folder.path / "bench.hkl").string();
    // A twin law that overlaps a third of the reflections.
    GLOBAL_VARIABLES::MAT = MATH_MODULE::Mat3{{{-1, 0, 0}, {0, -1, 0}, {0.6667f, 0.3333f, 1}}};
    std::ostringstream out;
    base::console::set_output(&out);
    for (auto _ : state) {
        CREATE_HKLF5_FILE();
        out.str("");
    }
    base::console::set_output(nullptr);
    DEALLOCATE_HKL_ARRAYS();
    N_REF = 0;
    state.SetItemsProcessed(static_cast<long long>(state.iterations()) * N);
}
BENCHMARK(BM_CreateHklf5File)->Unit(benchmark::kMillisecond);

}  // namespace
