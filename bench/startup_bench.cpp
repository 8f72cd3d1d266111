// Start-up to the first prompt: the whole program, from its start to its orderly end, with
// standard input at its end, run in a private folder. The start-up (defaults, tables, the
// settings file, the command line) has to stay within a few milliseconds of a bare process.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bench/program_run.h"

namespace {

void startup(benchmark::State& state, const std::vector<std::string>& words) {
    char tmpl[] = "/tmp/mirvante_bench_XXXXXX";
    const std::string folder = ::mkdtemp(tmpl) != nullptr ? tmpl : "/tmp";
    for (auto _ : state) {
        if (bench_support::run_program(folder, words) != 0) state.SkipWithError("the program did not end with status 0");
    }
    std::error_code ec;
    if (folder != "/tmp") std::filesystem::remove_all(folder, ec);
}

// No word: the start-up sequence to the hand-over that leads to the first prompt.
void BM_StartupWithoutWords(benchmark::State& state) { startup(state, {}); }
BENCHMARK(BM_StartupWithoutWords)->Unit(benchmark::kMillisecond)->UseRealTime();

// Option words with a debug file and the rebuilt command line.
void BM_StartupWithOptionWords(benchmark::State& state) { startup(state, {"DEBUG", "x.cif", "NO_OUT", "PAT_X"}); }
BENCHMARK(BM_StartupWithOptionWords)->Unit(benchmark::kMillisecond)->UseRealTime();

// A bare process for comparison: the shell's true.
void BM_BareProcess(benchmark::State& state) {
    for (auto _ : state) {
        pid_t pid = 0;
        char* argv[] = {const_cast<char*>("/bin/true"), nullptr};
        if (::posix_spawn(&pid, "/bin/true", nullptr, nullptr, argv, environ) != 0) {
            state.SkipWithError("/bin/true did not start");
            break;
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
    }
}
BENCHMARK(BM_BareProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
