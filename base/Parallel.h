// Work shared among the processors for the long passes over a reflection list.
//
// Long passes shared among up to 8 threads (`run_pieces` over a range, `run_tasks` for numbered
// tasks, `run_on_threads` for a pass with its own queue), the number of threads the process may
// use; the threads are started once and kept between passes, watching a short while for the next
// one before they sleep.
#pragma once

#include <cstddef>
#include <functional>

namespace base {

// The threads a long pass may use: the processors this process may run on, at most 8 (the
// passes are bound by memory beyond that); 1 where that cannot be told.
unsigned worker_count();

// Replaces worker_count()'s answer (0 gives the system's back) and returns the one before:
// tests run a pass on one thread and on several and compare.
unsigned set_worker_count_for_test(unsigned threads);

// A pass over `usual` elements or more is shared among threads; under a test's grain (see
// below) a pass of that many.
std::size_t shared_from(std::size_t usual);

// Replaces the grain of every run_pieces call (0 gives each its own back) and returns the one
// before: tests share short lists among threads.
std::size_t set_piece_grain_for_test(std::size_t grain);

// Runs body on `threads` threads at once, the calling one among them, and returns when all of
// them have returned. Where the system refuses a thread, the ones it gave run body and no more
// are started: body shares its work through a queue of its own, so that fewer threads only
// take longer. An exception thrown by body (a refused allocation, an orderly stop) is thrown
// again on the calling thread once every thread has returned; the first one is kept.
void run_on_threads(unsigned threads, const std::function<void()>& body);

// task(k) for every k in [0, count), each once, on up to worker_count() threads (the tasks
// taken in turn as threads come free). Exceptions as for run_on_threads.
void run_tasks(std::size_t count, const std::function<void(std::size_t)>& task);

// part(begin, end) for pieces that cover [0, n) without overlap, each of at least `grain`
// elements but the only one of a shorter range, on up to worker_count() threads; one call on
// the calling thread where the range makes a single piece. Exceptions as for run_on_threads.
void run_pieces(std::size_t n, std::size_t grain, const std::function<void(std::size_t, std::size_t)>& part);

}  // namespace base
