#include "base/Runner.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "base/Console.h"

extern char** environ;

namespace base {
namespace {

// Programs started without waiting; they are reaped at the next start or run, so that finished
// ones do not stay behind as zombies for the rest of the session.
std::vector<pid_t>& background() {
    static std::vector<pid_t> pids;
    return pids;
}

void reap_finished() {
    auto& pids = background();
    for (std::size_t i = 0; i < pids.size();) {
        int status = 0;
        const pid_t r = ::waitpid(pids[i], &status, WNOHANG);
        if (r == pids[i] || (r < 0 && errno == ECHILD)) {
            pids[i] = pids.back();
            pids.pop_back();
        } else {
            ++i;
        }
    }
}

// The child's argument vector; the strings outlive the spawn.
std::vector<char*> c_argv(const std::vector<std::string>& argv) {
    std::vector<char*> v;
    v.reserve(argv.size() + 1);
    for (const std::string& a : argv) v.push_back(const_cast<char*>(a.c_str()));
    v.push_back(nullptr);
    return v;
}

// Starts the program; search_path follows PATH (posix_spawnp). A background program reads
// no keyboard: its standard input is /dev/null, so it cannot take the lines of a command
// script that the program itself is reading.
bool spawn(const std::vector<std::string>& argv, bool search_path, bool detach_input, pid_t& pid,
           int output_fd = -1) {
    if (argv.empty() || argv[0].empty()) return false;
    // What the program wrote so far appears before what the child writes.
    console::flush();
    reap_finished();
    std::vector<char*> args = c_argv(argv);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (detach_input) posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    if (output_fd >= 0) posix_spawn_file_actions_adddup2(&actions, output_fd, STDOUT_FILENO);
    const int rc = search_path ? ::posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ)
                               : ::posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0;
}

// The exit status; a program ended by a signal gives 128 + the signal number, as a shell
// reports it.
int wait_for(pid_t pid) {
    int status = 0;
    for (;;) {
        const pid_t r = ::waitpid(pid, &status, 0);
        if (r == pid) break;
        if (r < 0 && errno != EINTR) return -1;
    }
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return -1;
}

}  // namespace

int run_program(const std::vector<std::string>& argv) {
    pid_t pid = 0;
    if (!spawn(argv, true, false, pid)) return -1;
    return wait_for(pid);
}

int run_program_without_input(const std::vector<std::string>& argv) {
    pid_t pid = 0;
    if (!spawn(argv, true, true, pid)) return -1;
    return wait_for(pid);
}

bool start_program(const std::vector<std::string>& argv) {
    pid_t pid = 0;
    if (!spawn(argv, true, true, pid)) return false;
    background().push_back(pid);
    return true;
}

int run_program_to_file(const std::vector<std::string>& argv, const std::string& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return -1;
    pid_t pid = 0;
    const bool started = spawn(argv, true, false, pid, fd);
    ::close(fd);
    return started ? wait_for(pid) : -1;
}

int run_shell(const std::string& command_line) {
    pid_t pid = 0;
    if (!spawn({"/bin/sh", "-c", command_line}, false, false, pid)) return -1;
    return wait_for(pid);
}

std::vector<std::string> split_words(std::string_view setting) {
    std::vector<std::string> words;
    std::string word;
    bool in_word = false, quoted = false;
    for (const char c : setting) {
        if (c == '"') {
            quoted = !quoted;
            in_word = true;  // "" is an empty word
        } else if (!quoted && (c == ' ' || c == '\t')) {
            if (in_word) words.push_back(std::move(word));
            word.clear();
            in_word = false;
        } else {
            word.push_back(c);
            in_word = true;
        }
    }
    if (in_word) words.push_back(std::move(word));
    return words;
}

}  // namespace base
