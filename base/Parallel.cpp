#include "base/Parallel.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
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

// A thread of the pool waiting for a pass, or the caller waiting for the pool's threads to
// end one, first watches for it this long before it sleeps: the passes of one keyword follow
// each other within microseconds (the rounds of a search, the ranges of a sort), and a thread
// woken from sleep takes some tens of microseconds to start, which is more than many passes
// take.
constexpr auto WATCH = std::chrono::microseconds(200);

inline void relax() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}

// Watches `ready` for WATCH; true when it held within that time.
template <class Ready>
bool watch(Ready ready) {
    const auto until = std::chrono::steady_clock::now() + WATCH;
    for (;;) {
        for (int i = 0; i < 64; ++i) {
            if (ready()) return true;
            relax();
        }
        if (std::chrono::steady_clock::now() >= until) return false;
    }
}

// The threads of the passes, started when first wanted and kept waiting for the next pass: a
// pass over a list is short (a few milliseconds), and starting and joining threads for each
// one costs about as much on some systems. The pool is never taken down; at exit its
// threads are waiting and go with the process.
//
// A pass is given out through one word, its ticket: the pass's number, the threads it wants
// and the threads that have taken it. A thread takes a pass by counting itself in, in the
// same word, only while it is the pass it saw and wants more threads, so that a thread late
// for one pass can never take a share of the next one for it.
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
        const unsigned generation = generation_of(ticket_.load(std::memory_order_relaxed));
        while (started_ + 1 < threads) {
            try {
                // The new thread waits for the pass about to be given out, not the one after it.
                std::thread(&Pool::serve, this, generation).detach();
            } catch (const std::system_error&) {
                break;  // the threads already started and this one do the work
            }
            ++started_;
        }
        const unsigned wanted = std::min(threads - 1, started_);
        job_.store(&body, std::memory_order_relaxed);
        finished_.store(0, std::memory_order_relaxed);
        ticket_.store(make_ticket(generation + 1, wanted, 0), std::memory_order_release);
        lock.unlock();
        wake_.notify_all();
        std::exception_ptr failed;
        try {
            body();
        } catch (...) {
            failed = std::current_exception();
        }
        // The other threads work on this pass's data: it stays until they are done, thrown
        // or not.
        const auto all_done = [&] { return finished_.load(std::memory_order_acquire) == wanted; };
        lock.lock();
        if (!all_done()) {
            lock.unlock();
            if (!watch(all_done)) {
                lock.lock();
                done_.wait(lock, all_done);
                lock.unlock();
            }
            lock.lock();
        }
        if (!failed) failed = failed_;
        failed_ = nullptr;
        busy_ = false;
        lock.unlock();
        if (failed) std::rethrow_exception(failed);
    }

private:
    static constexpr std::uint64_t make_ticket(unsigned generation, unsigned wanted, unsigned taken) {
        return std::uint64_t{generation} << 32 | std::uint64_t{wanted} << 16 | taken;
    }
    static constexpr unsigned generation_of(std::uint64_t t) { return static_cast<unsigned>(t >> 32); }
    static constexpr unsigned wanted_of(std::uint64_t t) { return static_cast<unsigned>(t >> 16) & 0xffffu; }
    static constexpr unsigned taken_of(std::uint64_t t) { return static_cast<unsigned>(t) & 0xffffu; }

    void serve(unsigned seen) {
        for (;;) {
            const auto new_pass = [&] { return generation_of(ticket_.load(std::memory_order_acquire)) != seen; };
            if (!watch(new_pass)) {
                std::unique_lock<std::mutex> lock(m_);
                wake_.wait(lock, new_pass);
            }
            std::uint64_t t = ticket_.load(std::memory_order_acquire);
            seen = generation_of(t);
            bool mine = false;
            while (!mine && generation_of(t) == seen && taken_of(t) < wanted_of(t))
                mine = ticket_.compare_exchange_weak(t, t + 1, std::memory_order_acquire);
            if (!mine) continue;
            // The pass's data stay until this thread counts itself finished.
            const unsigned wanted = wanted_of(t);
            std::exception_ptr failed;
            try {
                (*job_.load(std::memory_order_relaxed))();
            } catch (...) {
                failed = std::current_exception();
            }
            if (failed) {
                const std::lock_guard<std::mutex> lock(m_);
                if (!failed_) failed_ = failed;
            }
            if (finished_.fetch_add(1, std::memory_order_acq_rel) + 1 == wanted) {
                // Under the lock, so that the caller between its test and its sleep cannot miss it.
                { const std::lock_guard<std::mutex> lock(m_); }
                done_.notify_one();
            }
        }
    }

    std::mutex m_;
    std::condition_variable wake_, done_;
    std::atomic<std::uint64_t> ticket_{0};
    std::atomic<const std::function<void()>*> job_{nullptr};
    std::atomic<unsigned> finished_{0};
    std::exception_ptr failed_;  // the first exception of a thread of the pool in this pass
    unsigned started_ = 0;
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
