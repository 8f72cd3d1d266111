// While alive, files this process (and the programs it starts) writes may not grow beyond a
// cap, as a full disk would stop them: SIGXFSZ is ignored, so that the write fails with
// "File too large" instead of ending the process.
#pragma once

#include <sys/resource.h>

#include <csignal>

namespace test_support {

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
