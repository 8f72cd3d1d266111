// The partial index sort: its last places must be exactly those of the whole sort, equal keys
// and NaN keys included, because listings of the most intense reflections read them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "zanf/Numeric_Tools.h"

using namespace Numeric_Tools;

namespace {

constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

// Keys of the shapes that steer the quicksort differently: many equal keys, few distinct
// values, runs in order and in reverse, NaN keys, zeros of both signs.
std::vector<std::vector<float>> key_sets() {
    std::vector<std::vector<float>> sets;
    std::mt19937 gen(11);
    for (int n : {1, 2, 7, 8, 9, 20, 257, 5000}) {
        std::uniform_int_distribution<int> few(0, 4), many(0, 1000000);
        std::vector<float> ties(n), wide(n), up(n), down(n), flat(n, 2.5f), nan(n), zeros(n);
        for (int i = 0; i < n; ++i) {
            ties[i] = static_cast<float>(few(gen));
            wide[i] = static_cast<float>(many(gen)) * 0.01f;
            up[i] = static_cast<float>(i / 3);
            down[i] = static_cast<float>((n - i) / 3);
            nan[i] = i % 5 == 2 ? NaN : static_cast<float>(few(gen));
            zeros[i] = i % 2 == 0 ? 0.0f : -0.0f;
        }
        for (auto* s : {&ties, &wide, &up, &down, &flat, &nan, &zeros}) sets.push_back(*s);
    }
    return sets;
}

TEST(SortTail, LastPlacesAreThoseOfTheWholeSort) {
    for (const std::vector<float>& keys : key_sets()) {
        const int n = static_cast<int>(keys.size());
        std::vector<int> whole(keys.size());
        SORT(keys, n, whole);
        for (int m : {0, 1, 3, 10, n / 2, n - 1, n, n + 5}) {
            std::vector<int> tail(keys.size(), -1);
            Numeric_Error = true;
            sort_tail(keys, n, tail, m);
            EXPECT_FALSE(Numeric_Error);
            const int listed = std::clamp(m, 0, n);
            for (int p = n - listed; p < n; ++p)
                ASSERT_EQ(tail[p], whole[p]) << "n " << n << " m " << m << " place " << p + 1;
            // The other places still hold every other position once.
            std::vector<int> all = tail;
            std::sort(all.begin(), all.end());
            std::vector<int> expected(keys.size());
            std::iota(expected.begin(), expected.end(), 1);
            EXPECT_EQ(all, expected) << "n " << n << " m " << m;
        }
    }
}

TEST(SortTail, CountsAndLengthsAsSortTakesThem) {
    // n beyond the keys is cut to them, n below 1 writes nothing.
    const std::vector<float> keys = {3, 1, 2, 1, 3, 1, 2, 1, 3};
    std::vector<int> whole(9), tail(9);
    SORT(keys, 20, whole);
    sort_tail(keys, 20, tail, 2);
    EXPECT_EQ(std::vector<int>(tail.end() - 2, tail.end()), std::vector<int>(whole.end() - 2, whole.end()));
    std::vector<int> untouched(3, -1);
    sort_tail(keys, 0, untouched, 2);
    EXPECT_EQ(untouched, std::vector<int>(3, -1));
}

}  // namespace
