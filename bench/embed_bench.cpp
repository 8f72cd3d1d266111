// A reflection file embedded into the archive (INCLUDE_FILE_INTO_CIF "hkl"): a generated
// .hkl of 1.5 million lines (about 40 MB) copied line by line into the text field of an
// archive in the folder (goal: at most 0.5 s).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "base/Console.h"
#include "base/Fields.h"
#include "base/Units.h"
#include "src/create_archive_CIF.h"
#include "src/mirvante_init.h"
#include "src/mirvante_mod.h"

#include "null_output.h"

namespace {

constexpr int kReflections = 1500000;

// The static local writes the file on the first call and just returns the path later, so repeated
// runs of the benchmark function do not generate it again.
const std::string& bench_folder() {
    static const std::string folder = [] {
        const std::filesystem::path path = std::filesystem::temp_directory_path() / "mirvante_embed_bench";
        std::filesystem::create_directories(path);
        std::string text;
        // Lines of 29 characters, newline included, make 43.5 million, below the 46.1 million
        // reserved, so the text grows without reallocation.
        text.reserve(44u << 20);
        for (int i = 0; i < kReflections; ++i) {
            // The indices cycle through -20 to 20, -18 to 18 and -14 to 14; the first line is -20
            // -18 -14.
            text += base::fmt_I(i % 41 - 20, 4) + base::fmt_I(i / 41 % 37 - 18, 4) + base::fmt_I(i % 29 - 14, 4);
            text += base::fmt_F(100.0 + i % 997, 8, 2) + base::fmt_F(1.0 + i % 13, 8, 2) + "\n";
        }
        // In the SHELX format a reflection 0 0 0 ends the data.
        text += "   0   0   0    0.00    0.00";
        base::open_unit(22, (path / "job.hkl").string(), base::OpenMode::Replace);
        base::write_line(22, text);
        base::close_unit(22);
        return path.string();
    }();
    return folder;
}

void BM_EmbedHkl(benchmark::State& state) {
    // Both files are opened by relative names, so the folder is changed for the run and put back
    // at the end.
    const std::filesystem::path back = std::filesystem::current_path();
    std::filesystem::current_path(bench_folder());
    // Has to come before the settings below, which it would otherwise reset to their defaults.
    MIRVANTE_INIT();
    MIRVANTE_MODULE::CREATE_LOG_file = false;
    base::console::set_output(&bench_support::null_stream());
    GLOBAL_VARIABLES::INPUT_CIF_FILE(1) = "job.cif";
    GLOBAL_VARIABLES::CIF_PARAMETER.shelx_hkl_checksum = "12345";
    for (auto _ : state) {
        CIF_MODULE::OPEN_CIF_TARGET(41, "archive.cif");
        INCLUDE_FILE_INTO_CIF("hkl");
        CIF_MODULE::CLOSE_CIF_TARGET();
    }
    state.SetLabel(std::to_string(std::filesystem::file_size("job.hkl") >> 20) + " MB embedded");
    base::console::set_output(nullptr);
    std::filesystem::current_path(back);
}
// Wall-clock time, since waiting for the disk does not show in CPU time.
BENCHMARK(BM_EmbedHkl)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
