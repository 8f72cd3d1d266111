// Whole-program runs side by side: the runs of a long table shared among a small pool of
// worker threads, their results given back in the table's order. A job only runs the program
// and collects what it wrote; every comparison, and so every GoogleTest assertion (which only
// the main thread makes), is the caller's, once all have run.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <exception>
#include <functional>
#include <thread>
#include <vector>

namespace test_support {

// The threads a table runs on: enough to keep a long table well inside its time limit under
// the sanitizers on a loaded machine, few enough to leave the tests that ctest runs beside it
// their share of the cores.
inline std::size_t side_by_side_workers(std::size_t jobs) {
    const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    return std::max<std::size_t>(1, std::min({jobs, cores, std::size_t{6}}));
}

// Runs every job (the main thread takes its share) and returns their results in order. An
// exception a job throws is thrown again here, after every job has run.
template <typename Result>
std::vector<Result> run_side_by_side(const std::vector<std::function<Result()>>& jobs) {
    std::vector<Result> results(jobs.size());
    std::vector<std::exception_ptr> errors(jobs.size());
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        for (std::size_t i = next++; i < jobs.size(); i = next++) {
            try {
                results[i] = jobs[i]();
            } catch (...) {
                errors[i] = std::current_exception();
            }
        }
    };
    std::vector<std::thread> pool;
    for (std::size_t k = 1; k < side_by_side_workers(jobs.size()); ++k) pool.emplace_back(work);
    work();
    for (std::thread& t : pool) t.join();
    for (const std::exception_ptr& e : errors)
        if (e) std::rethrow_exception(e);
    return results;
}

}  // namespace test_support
