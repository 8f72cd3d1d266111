#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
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

TEST(Parallel, EveryThreadRunsTheBody) {
    std::atomic<int> runs{0};
    base::run_on_threads(4, [&] { ++runs; });
    EXPECT_EQ(runs.load(), 4);
    EXPECT_GE(base::worker_count(), 1u);
    EXPECT_LE(base::worker_count(), 8u);
}

}  // namespace
