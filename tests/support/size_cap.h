// A step run in a child process whose files may grow to a few bytes only, with SIGXFSZ
// ignored as a shell's `ulimit -f` leaves it, so that its writes fail with EFBIG ("File too
// large") instead of ending the process: for tests of a writer that must keep the earlier
// file when its write fails.
#pragma once

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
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

// The same cap on this process while the object lives (the programs it starts inherit it),
// for a test whose step cannot run in a child: SIGXFSZ is ignored, so a write fails with
// "File too large" instead of ending the process; lift() puts the earlier limit back.
class FileSizeCap {
public:
    explicit FileSizeCap(rlim_t bytes) {
        if (::getrlimit(RLIMIT_FSIZE, &old_) != 0) return;
        handler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = old_;
        small.rlim_cur = bytes;
        set_ = ::setrlimit(RLIMIT_FSIZE, &small) == 0;
    }
    ~FileSizeCap() { lift(); }
    FileSizeCap(const FileSizeCap&) = delete;
    FileSizeCap& operator=(const FileSizeCap&) = delete;

    // False when the cap could not be set.
    bool set() const { return set_; }
    // Puts the earlier limit and signal handling back (before the test's own checks).
    void lift() {
        if (!set_) return;
        ::setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, handler_);
        set_ = false;
    }

private:
    rlimit old_{};
    void (*handler_)(int) = SIG_DFL;
    bool set_ = false;
};

}  // namespace test_support
