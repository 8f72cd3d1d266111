#include "base/Parallel.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace base {

namespace {

constexpr unsigned MOST_THREADS = 8;

std::atomic<unsigned> test_threads{0};
std::atomic<std::size_t> test_grain{0};

unsigned system_workers() {
    cpu_set_t set;
    CPU_ZERO(&set);
    int usable = 0;
    if (::sched_getaffinity(0, sizeof set, &set) == 0) usable = CPU_COUNT(&set);
    if (usable < 1) usable = static_cast<int>(std::thread::hardware_concurrency());
    return static_cast<unsigned>(std::clamp(usable, 1, static_cast<int>(MOST_THREADS)));
}

}  // namespace

unsigned worker_count() {
    const unsigned forced = test_threads.load(std::memory_order_relaxed);
    if (forced != 0) return forced;
    static const unsigned workers = system_workers();
    return workers;
}

unsigned set_worker_count_for_test(unsigned threads) { return test_threads.exchange(threads); }
std::size_t set_piece_grain_for_test(std::size_t grain) { return test_grain.exchange(grain); }

std::size_t shared_from(std::size_t usual) {
    const std::size_t forced = test_grain.load(std::memory_order_relaxed);
    return forced != 0 ? forced : usual;
}

namespace {

// The threads of the passes, started when first wanted and kept waiting for the next pass: a
// pass over a list is short (a few milliseconds), and starting and joining threads for each
// one costs about as much on some systems. The pool is never taken down; at exit its
// threads are waiting and go with the process.
class Pool {
public:
    void run(unsigned threads, const std::function<void()>& body) {
        std::unique_lock<std::mutex> lock(m_);
        if (busy_) {  // a pass inside a pass, or from another thread: this thread alone
            lock.unlock();
            body();
            return;
        }
        busy_ = true;
        while (started_ + 1 < threads) {
            try {
                // The new thread waits for the pass about to be given out, not the one after it.
                std::thread(&Pool::serve, this, generation_).detach();
            } catch (const std::system_error&) {
                break;  // the threads already started and this one do the work
            }
            ++started_;
        }
        job_ = &body;
        wanted_ = std::min(threads - 1, started_);
        taken_ = finished_ = 0;
        ++generation_;
        wake_.notify_all();
        lock.unlock();
        std::exception_ptr failed;
        try {
            body();
        } catch (...) {
            failed = std::current_exception();
        }
        lock.lock();
        // The other threads work on this pass's data: it stays until they are done, thrown
        // or not.
        done_.wait(lock, [&] { return finished_ == wanted_; });
        if (!failed) failed = failed_;
        failed_ = nullptr;
        job_ = nullptr;
        busy_ = false;
        lock.unlock();
        if (failed) std::rethrow_exception(failed);
    }

private:
    void serve(unsigned seen) {
        std::unique_lock<std::mutex> lock(m_);
        for (;;) {
            wake_.wait(lock, [&] { return generation_ != seen; });
            seen = generation_;
            if (taken_ >= wanted_) continue;
            ++taken_;
            const std::function<void()>* job = job_;
            lock.unlock();
            std::exception_ptr failed;
            try {
                (*job)();
            } catch (...) {
                failed = std::current_exception();
            }
            lock.lock();
            if (failed && !failed_) failed_ = failed;
            if (++finished_ == wanted_) done_.notify_one();
        }
    }

    std::mutex m_;
    std::condition_variable wake_, done_;
    const std::function<void()>* job_ = nullptr;
    std::exception_ptr failed_;  // the first exception of a thread of the pool in this pass
    unsigned started_ = 0, wanted_ = 0, taken_ = 0, finished_ = 0, generation_ = 0;
    bool busy_ = false;
};

Pool& pool() {
    static Pool& p = *new Pool;
    return p;
}

}  // namespace

void run_on_threads(unsigned threads, const std::function<void()>& body) {
    if (threads <= 1) {
        body();
        return;
    }
    pool().run(threads, body);
}

void run_tasks(std::size_t count, const std::function<void(std::size_t)>& task) {
    const std::size_t threads = std::min<std::size_t>(worker_count(), count);
    std::atomic<std::size_t> next{0};
    run_on_threads(static_cast<unsigned>(threads), [&] {
        for (std::size_t k = next.fetch_add(1); k < count; k = next.fetch_add(1)) task(k);
    });
}

void run_pieces(std::size_t n, std::size_t grain, const std::function<void(std::size_t, std::size_t)>& part) {
    if (n == 0) return;
    grain = std::max<std::size_t>(shared_from(grain), 1);
    const std::size_t threads = std::min<std::size_t>(worker_count(), n / grain);
    if (threads <= 1) {
        part(0, n);
        return;
    }
    // A few pieces a thread, so that one slowed down by the system holds the others up little.
    const std::size_t pieces = std::min(n / grain, threads * 4);
    run_tasks(pieces, [&](std::size_t k) { part(n * k / pieces, n * (k + 1) / pieces); });
}

}  // namespace base
