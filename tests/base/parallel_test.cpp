#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

#include "base/Parallel.h"

namespace {

// Every element of the range is handed out once, in pieces no shorter than the grain (but a
// range that makes only one), whatever the number of threads.
TEST(Parallel, PiecesCoverTheRangeOnce) {
    for (const unsigned threads : {1u, 2u, 8u}) {
        const unsigned before = base::set_worker_count_for_test(threads);
        for (const std::size_t n : {std::size_t{0}, std::size_t{1}, std::size_t{999}, std::size_t{100000}}) {
            std::vector<std::atomic<int>> seen(n);
            std::atomic<bool> short_piece{false};
            std::atomic<int> calls{0};
            base::run_pieces(n, 1000, [&](std::size_t from, std::size_t to) {
                ++calls;
                if (to - from < 1000 && to - from != n) short_piece = true;
                for (std::size_t i = from; i < to; ++i) ++seen[i];
            });
            for (std::size_t i = 0; i < n; ++i) ASSERT_EQ(seen[i].load(), 1) << "n " << n << ", element " << i;
            EXPECT_FALSE(short_piece.load());
            EXPECT_EQ(calls.load() == 0, n == 0);
        }
        base::set_worker_count_for_test(before);
    }
}

// A piece that throws does so on the calling thread, once the other threads are done with
// the data they share; the pool serves the next pass.
TEST(Parallel, AnExceptionOfAPieceReachesTheCaller) {
    const unsigned before = base::set_worker_count_for_test(4);
    std::atomic<int> pieces{0};
    EXPECT_THROW(base::run_pieces(40000, 1000,
                                  [&](std::size_t from, std::size_t) {
                                      ++pieces;
                                      if (from >= 20000) throw std::runtime_error("piece");
                                  }),
                 std::runtime_error);
    EXPECT_GT(pieces.load(), 1);
    std::atomic<std::size_t> covered{0};
    base::run_pieces(40000, 1000, [&](std::size_t from, std::size_t to) { covered += to - from; });
    EXPECT_EQ(covered.load(), 40000u);
    base::set_worker_count_for_test(before);
}

// Passes that follow each other at once (the threads still watching for the next) and after a
// pause (the threads asleep): every task of every pass runs once, within its own pass.
TEST(Parallel, PassesInQuickSuccessionAndAfterAPauseEachRunWhole) {
    const unsigned before = base::set_worker_count_for_test(8);
    for (const bool pause : {false, true}) {
        for (int pass = 0; pass < (pause ? 5 : 3000); ++pass) {
            std::vector<std::atomic<int>> seen(13);
            base::run_tasks(seen.size(), [&](std::size_t k) { ++seen[k]; });
            for (std::size_t k = 0; k < seen.size(); ++k) ASSERT_EQ(seen[k].load(), 1) << "pass " << pass << ", task " << k;
            if (pause) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    base::set_worker_count_for_test(before);
}

TEST(Parallel, EveryThreadRunsTheBody) {
    std::atomic<int> runs{0};
    base::run_on_threads(4, [&] { ++runs; });
    EXPECT_EQ(runs.load(), 4);
    EXPECT_GE(base::worker_count(), 1u);
    EXPECT_LE(base::worker_count(), 8u);
}

}  // namespace
