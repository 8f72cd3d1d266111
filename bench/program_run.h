// The whole program run once in a folder, as a user's job runs it: its words, its standard
// input from a file (or /dev/null), its output dropped; for the benchmarks that time a run.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace bench_support {

// Runs the program (MIRVANTE_BIN) in the folder with the words and the input; returns its exit
// status, or -1 when it did not start or end by itself.
inline int run_program(const std::string& folder, const std::vector<std::string>& words,
                       const std::string& input = "/dev/null") {
    std::vector<char*> argv = {const_cast<char*>(MIRVANTE_BIN)};
    for (const std::string& w : words) argv.push_back(const_cast<char*>(w.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, input.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const std::filesystem::path back = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    pid_t pid = 0;
    const int rc = ::posix_spawn(&pid, MIRVANTE_BIN, &actions, nullptr, argv.data(), environ);
    std::filesystem::current_path(back);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return -1;
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace bench_support
