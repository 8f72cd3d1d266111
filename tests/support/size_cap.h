// A step run in a child process whose files may grow to a few bytes only, with SIGXFSZ
// ignored as a shell's `ulimit -f` leaves it, so that its writes fail with EFBIG ("File too
// large") instead of ending the process: for tests of a writer that must keep the earlier
// file when its write fails.
#pragma once

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

namespace test_support {

// Runs step in the child under the cap and returns the text it gave back ("child failed"
// when the child could not report).
inline std::string run_under_size_cap(rlim_t cap, const std::function<std::string()>& step) {
    int pipe_fd[2];
    if (::pipe(pipe_fd) != 0) return "child failed";
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(pipe_fd[0]);
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{cap, cap};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        const std::string said = step();
        [[maybe_unused]] const auto written = ::write(pipe_fd[1], said.data(), said.size());
        ::_exit(0);
    }
    ::close(pipe_fd[1]);
    std::string out;
    char buf[256];
    for (ssize_t n; (n = ::read(pipe_fd[0], buf, sizeof buf)) > 0;) out.append(buf, static_cast<std::size_t>(n));
    ::close(pipe_fd[0]);
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return "child failed";
    return out;
}

}  // namespace test_support
