#include "base/Parallel.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>
#include <vector>

namespace base {

namespace {

constexpr unsigned MOST_THREADS = 8;

std::atomic<unsigned> test_threads{0};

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

void run_on_threads(unsigned threads, const std::function<void()>& body) {
    std::vector<std::thread> others;
    if (threads > 1) {
        others.reserve(threads - 1);
        for (unsigned t = 1; t < threads; ++t) {
            try {
                others.emplace_back(body);
            } catch (const std::system_error&) {
                break;  // the threads already started and this one do the work
            }
        }
    }
    body();
    for (std::thread& t : others) t.join();
}

void run_pieces(std::size_t n, std::size_t grain, const std::function<void(std::size_t, std::size_t)>& part) {
    if (n == 0) return;
    grain = std::max<std::size_t>(grain, 1);
    const std::size_t threads = std::min<std::size_t>(worker_count(), n / grain);
    if (threads <= 1) {
        part(0, n);
        return;
    }
    // A few pieces a thread, so that one slowed down by the system holds the others up little.
    const std::size_t pieces = std::min(n / grain, threads * 4);
    std::atomic<std::size_t> next{0};
    run_on_threads(static_cast<unsigned>(threads), [&] {
        for (std::size_t k = next.fetch_add(1); k < pieces; k = next.fetch_add(1))
            part(n * k / pieces, n * (k + 1) / pieces);
    });
}

}  // namespace base
