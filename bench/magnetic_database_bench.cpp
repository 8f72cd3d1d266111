// The magnetic space-group database as its one caller uses it: made, read from the full text
// file and freed at every call; and the binary cache written and read back.
//
// Goals: make + read + free of the full file in at most 300 ms with a peak resident growth
// of at most 300 MB (counter "peak_rss_growth_MB": the arrays are allocated without
// clearing, so only the pages the reader writes are committed), and a peak address space of
// at most twice that growth (counter "vm_peak_growth_MB": a machine without memory
// overcommit refuses what is reserved, touched or not); cache write + read in at most 150 ms.
// The whole run, as a fresh process that loads the database once (BM_MakeReadFree run alone,
// --benchmark_filter=BM_MakeReadFree): its peak virtual size (counter "vm_peak_MB", VmPeak of
// /proc/self/status at the end, libraries and start-up included) within twice the database's
// resident size (counter "vm_peak_over_data" at most 2). No keyword of the program loads the
// database (only the magnetic structure readers of the library do), so this process is the
// whole run. Measured on the development machine, three fresh processes: vm_peak_MB 36.7
// (6.2 of it before the first load), resident growth 30.8 MB, vm_peak_over_data 1.19;
// vm_peak_growth_MB 30.5. The program's own start-up peaks at 23.5 MB of address space and
// 14.3 MiB resident, so a run of it loading the database would peak near 54 MB, 1.75 times.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "base/Env.h"
#include "zanf/MagGroupDB_Tools.h"

using namespace MagGroupDB_Tools;

namespace {

// The repository's data folder; a relative source path is taken from the program's folder,
// where the build compiled it.
std::string data_folder() {
    std::filesystem::path src(__FILE__);
    if (src.is_relative()) src = std::filesystem::read_symlink("/proc/self/exe").parent_path() / src;
    return (src.parent_path().parent_path() / "data").lexically_normal().string();
}
const std::string Data_Folder = data_folder();

double peak_rss_mb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_maxrss) / 1024.0;
}

// The process's peak virtual size (VmPeak), in MB.
double peak_vm_mb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmPeak:", 0) == 0) return std::stod(line.substr(7)) / 1024.0;
    return 0.0;
}

// Taken before any benchmark runs, so the growth counts the first load too.
const double Start_Peak = peak_rss_mb();
const double Start_VM_Peak = peak_vm_mb();

void BM_MakeReadFree(benchmark::State& state) {
    base::set_env_override("KESTRANE", Data_Folder);
    const double before = Start_Peak;
    for (auto _ : state) {
        Make_Mag_Database();
        Read_Mag_Database();
        if (magdb_error) state.SkipWithError(magdb_error_message.c_str());
        Free_Mag_Database();
    }
    state.counters["peak_rss_growth_MB"] = peak_rss_mb() - before;
    state.counters["vm_peak_growth_MB"] = peak_vm_mb() - Start_VM_Peak;
    // The whole run: the process's own peak address space, everything it mapped included,
    // and that peak over the database's resident size.
    const double growth = peak_rss_mb() - before;
    state.counters["vm_peak_MB"] = peak_vm_mb();
    state.counters["vm_peak_over_data"] = growth > 0.0 ? peak_vm_mb() / growth : 0.0;
}
BENCHMARK(BM_MakeReadFree)->Unit(benchmark::kMillisecond);

void BM_CacheWriteRead(benchmark::State& state) {
    base::set_env_override("KESTRANE", Data_Folder);
    Make_Mag_Database();
    Read_Mag_Database();
    const auto old = std::filesystem::current_path();
    std::string templ = (std::filesystem::temp_directory_path() / "magbench_XXXXXX").string();
    const std::filesystem::path dir = mkdtemp(templ.data());
    std::filesystem::current_path(dir);
    for (auto _ : state) {
        Write_Mag_Database_Bin();
        Read_Mag_Database_Bin();
        if (magdb_error) state.SkipWithError(magdb_error_message.c_str());
    }
    std::filesystem::current_path(old);
    std::filesystem::remove_all(dir);
    Free_Mag_Database();
}
BENCHMARK(BM_CacheWriteRead)->Unit(benchmark::kMillisecond);

}  // namespace
