#include <gtest/gtest.h>

#include <cstddef>
#include <utility>
#include <vector>

#include "base/Blocks.h"
#include "base/Parallel.h"

namespace {

// Growing through resize_touched leaves what std::vector::resize leaves: the elements held
// kept, the new ones the value given, a shrink the first elements; from nothing, from a
// vector that already holds elements (its storage moved to a larger block), and with room
// already reserved; short and long growths (a long one is touched on several threads).
TEST(Blocks, ResizeTouchedIsResize) {
    for (const unsigned threads : {1u, 8u}) {
        const unsigned before = base::set_worker_count_for_test(threads);
        for (const std::size_t held : {std::size_t{0}, std::size_t{3}, std::size_t{70000}}) {
            for (const std::size_t n : {std::size_t{0}, std::size_t{2}, std::size_t{1000}, std::size_t{3000000}}) {
                for (const bool reserved : {false, true}) {
                    std::vector<int> v(held), w(held);
                    for (std::size_t i = 0; i < held; ++i) v[i] = w[i] = static_cast<int>(i) * 7 - 5;
                    if (reserved) v.reserve(n + 10);
                    base::resize_touched(v, n, -1);
                    w.resize(n, -1);
                    ASSERT_EQ(v, w) << "held " << held << ", n " << n << ", threads " << threads;
                }
            }
        }
        std::vector<std::pair<int, int>> runs{{1, 2}};
        base::resize_touched(runs, 1 << 20);
        ASSERT_EQ(runs.size(), std::size_t{1} << 20);
        EXPECT_EQ(runs.front(), (std::pair<int, int>{1, 2}));
        EXPECT_EQ(runs.back(), (std::pair<int, int>{0, 0}));
        base::set_worker_count_for_test(before);
    }
}

}  // namespace
