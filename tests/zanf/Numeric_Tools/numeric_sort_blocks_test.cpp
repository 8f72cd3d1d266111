// The index sort classifies keys a block at a time in long ranges; its order, ties included,
// must be the one of the plain partition scans. The reference below is that plain sort.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <utility>
#include <vector>

#include "base/Parallel.h"
#include "zanf/Numeric_Tools.h"

namespace {

// The plain form: median of three, the two scans, straight insertion for short ranges, the
// larger part on the stack; in a list of more than 4096 keys, a range reached through more
// than 3 ceil(log2 n) + 16 partitions is finished by a stable sort of its entries.
template <class T>
std::vector<int> plain_sort(const std::vector<T>& keys) {
    const int n = static_cast<int>(keys.size());
    int log2n = 0;
    while ((1 << log2n) < n) ++log2n;
    const int depth_limit = n > 4096 ? 3 * log2n + 16 : n;
    std::vector<int> depths;
    int depth = 0;
    std::vector<int> ord(keys.size());
    for (int p = 1; p <= n; ++p) ord[static_cast<std::size_t>(p - 1)] = p;
    auto key = [&](int p) { return keys[static_cast<std::size_t>(ord[static_cast<std::size_t>(p - 1)] - 1)]; };
    auto at = [&](int p) -> int& { return ord[static_cast<std::size_t>(p - 1)]; };
    auto compare_exchange = [&](int p, int q) {
        if (key(p) > key(q)) std::swap(at(p), at(q));
    };
    std::vector<int> stack;
    int l = 1, ir = n;
    for (;;) {
        if (ir - l < 7 || depth > depth_limit) {
            if (ir - l >= 7) {
                std::stable_sort(ord.begin() + (l - 1), ord.begin() + ir,
                                 [&](int x, int y) { return keys[static_cast<std::size_t>(x - 1)] <
                                                            keys[static_cast<std::size_t>(y - 1)]; });
            } else {
                for (int j = l + 1; j <= ir; ++j) {
                    const int t = at(j);
                    const T a = keys[static_cast<std::size_t>(t - 1)];
                    int i = j - 1;
                    for (; i >= l && key(i) > a; --i) at(i + 1) = at(i);
                    at(i + 1) = t;
                }
            }
            if (stack.empty()) return ord;
            depth = depths.back();
            depths.pop_back();
            ir = stack.back();
            stack.pop_back();
            l = stack.back();
            stack.pop_back();
        } else {
            const int k = (l + ir) / 2;
            std::swap(at(k), at(l + 1));
            compare_exchange(l + 1, ir);
            compare_exchange(l, ir);
            compare_exchange(l + 1, l);
            int i = l + 1, j = ir;
            const int t = at(l);
            const T a = keys[static_cast<std::size_t>(t - 1)];
            for (;;) {
                do ++i;
                while (i < ir && key(i) < a);
                do --j;
                while (j > l && key(j) > a);
                if (j < i) break;
                std::swap(at(i), at(j));
            }
            at(l) = at(j);
            at(j) = t;
            depths.push_back(++depth);
            if (ir - i + 1 >= j - l) {
                stack.push_back(i);
                stack.push_back(ir);
                ir = j - 1;
            } else {
                stack.push_back(l);
                stack.push_back(j - 1);
                l = i;
            }
        }
    }
}

std::uint32_t next(std::uint32_t& s) {
    s = s * 1664525u + 1013904223u;
    return s >> 8;
}

TEST(IndexSortBlocks, SameOrderAsThePlainScansTiesIncluded) {
    std::uint32_t seed = 12345;
    for (const int n : {16, 17, 40, 64, 65, 71, 130, 1000, 4099, 20000}) {
        for (const std::uint32_t spread : {1u, 2u, 3u, 17u, 1000u, 1u << 24}) {
            std::vector<float> keys(static_cast<std::size_t>(n));
            for (float& k : keys) k = static_cast<float>(next(seed) % spread) * 0.25f;
            // Shapes: scattered, increasing, decreasing, organ pipe, with both zeros.
            for (int shape = 0; shape < 5; ++shape) {
                std::vector<float> v = keys;
                if (shape == 1) std::sort(v.begin(), v.end());
                if (shape == 2) std::sort(v.rbegin(), v.rend());
                if (shape == 3) {
                    std::sort(v.begin(), v.begin() + n / 2);
                    std::sort(v.rbegin(), v.rbegin() + (n - n / 2));
                }
                if (shape == 4)
                    for (std::size_t p = 0; p < v.size(); p += 3) v[p] = p % 2 ? -0.0f : 0.0f;
                std::vector<int> order(v.size());
                Numeric_Tools::SORT(v, n, order);
                ASSERT_EQ(order, plain_sort(v)) << "n " << n << ", spread " << spread << ", shape " << shape;
                // The form that also moves the keys: the same order, and each key's bits at its
                // new place (the two zeros are ties that show in their sign bit).
                std::vector<float> moved = v;
                std::vector<int> along(v.size());
                ASSERT_TRUE(Numeric_Tools::sort_keys_along(moved, n, along));
                ASSERT_EQ(along, order);
                for (std::size_t p = 0; p < v.size(); ++p)
                    ASSERT_EQ(std::bit_cast<std::uint32_t>(moved[p]),
                              std::bit_cast<std::uint32_t>(v[static_cast<std::size_t>(order[p] - 1)]))
                        << "n " << n << ", shape " << shape << ", place " << p;
            }
            std::vector<int> ikeys(keys.size());
            for (std::size_t p = 0; p < keys.size(); ++p) ikeys[p] = static_cast<int>(keys[p] * 4.0f) - 7;
            std::vector<int> order(ikeys.size());
            Numeric_Tools::SORT(ikeys, n, order);
            ASSERT_EQ(order, plain_sort(ikeys)) << "int keys, n " << n << ", spread " << spread;
        }
    }
}

TEST(IndexSortBlocks, ListsThatSplitBadlyLevelAfterLevel) {
    // Decreasing keys split into the middle entry and the rest at every level: without the
    // depth limit this list took minutes. Ties in runs of 3 and an organ pipe, both long
    // enough to reach the limit, and one just below the size where it starts.
    for (const int n : {4096, 300001}) {
        std::vector<float> decreasing(static_cast<std::size_t>(n)), organ(decreasing.size());
        for (int p = 0; p < n; ++p) {
            decreasing[static_cast<std::size_t>(p)] = static_cast<float>((n - p) / 3);
            organ[static_cast<std::size_t>(p)] = static_cast<float>(p < n / 2 ? p : n - p);
        }
        for (const std::vector<float>* v : {&decreasing, &organ}) {
            std::vector<int> order(v->size());
            Numeric_Tools::SORT(*v, n, order);
            EXPECT_FALSE(Numeric_Tools::Numeric_Error);
            ASSERT_EQ(order, plain_sort(*v)) << "n " << n;
            for (std::size_t p = 1; p < order.size(); ++p)
                ASSERT_LE((*v)[static_cast<std::size_t>(order[p - 1] - 1)], (*v)[static_cast<std::size_t>(order[p] - 1)]);
        }
    }
}

TEST(IndexSortBlocks, TheOrderOfTiesIsNotTheStableOne) {
    // Which is why a stable sort cannot stand in for it.
    std::uint32_t seed = 7;
    std::vector<float> keys(1000);
    for (float& k : keys) k = static_cast<float>(next(seed) % 2);
    std::vector<int> stable(keys.size());
    std::iota(stable.begin(), stable.end(), 1);
    std::stable_sort(stable.begin(), stable.end(), [&](int a, int b) { return keys[a - 1] < keys[b - 1]; });
    std::vector<int> order(keys.size());
    Numeric_Tools::SORT(keys, 1000, order);
    EXPECT_NE(order, stable);
}

// With a NaN key, or none to sort, the keys stay as they were and the order is SORT's.
TEST(IndexSortBlocks, KeysMovedAlongOnlyWhenEveryKeyCompares) {
    std::vector<float> keys = {3.0f, std::nanf(""), 1.0f, 2.0f};
    const std::vector<float> held = keys;
    std::vector<int> order(keys.size()), plain(keys.size());
    Numeric_Tools::SORT(keys, 4, plain);
    EXPECT_FALSE(Numeric_Tools::sort_keys_along(keys, 4, order));
    EXPECT_EQ(order, plain);
    for (std::size_t p = 0; p < keys.size(); ++p)
        EXPECT_EQ(std::bit_cast<std::uint32_t>(keys[p]), std::bit_cast<std::uint32_t>(held[p]));
    std::vector<float> none;
    std::vector<int> no_order;
    EXPECT_FALSE(Numeric_Tools::sort_keys_along(none, 0, no_order));
}


// A long list is sorted on several threads, each range on its own and the first partitions by
// all threads together: the order, ties included, stays the plain sort's whatever the number
// of threads, also where ranges go to the stable finish (decreasing runs), where NaN keys go
// last, on lists already in order or of one key, and where only a tail is asked for (the
// ranges left out stay as their partitions left them, on any number of threads).
TEST(IndexSortBlocks, ThreadsGiveTheOrderOfOneThread) {
    std::uint32_t seed = 99;
    const int n = 300007;
    std::vector<std::vector<float>> lists;
    for (const std::uint32_t spread : {2u, 60000u, 1u << 24}) {
        std::vector<float> v(static_cast<std::size_t>(n));
        for (float& k : v) k = static_cast<float>(next(seed) % spread) * 0.5f;
        lists.push_back(v);
    }
    std::vector<float> decreasing(static_cast<std::size_t>(n)), with_nan = lists[1];
    for (int p = 0; p < n; ++p) decreasing[static_cast<std::size_t>(p)] = static_cast<float>((n - p) / 3);
    std::vector<float> increasing(static_cast<std::size_t>(n)), equal(static_cast<std::size_t>(n), 2.5f);
    for (int p = 0; p < n; ++p) increasing[static_cast<std::size_t>(p)] = static_cast<float>(p / 7);
    for (std::size_t p = 5; p < with_nan.size(); p += 1001) with_nan[p] = std::nanf("");
    lists.push_back(decreasing);
    lists.push_back(with_nan);
    lists.push_back(increasing);
    lists.push_back(equal);
    for (std::size_t which = 0; which < lists.size(); ++which) {
        const std::vector<float>& v = lists[which];
        const unsigned before = base::set_worker_count_for_test(1);
        std::vector<int> one(v.size()), tail_one(v.size());
        Numeric_Tools::SORT(v, n, one);
        Numeric_Tools::sort_tail(v, n, tail_one, 5000);
        if (which != 4) {
            ASSERT_EQ(one, plain_sort(v)) << "list " << which;
        }
        for (const unsigned threads : {3u, 8u}) {
            base::set_worker_count_for_test(threads);
            std::vector<int> order(v.size()), tail(v.size());
            std::vector<float> moved = v;
            Numeric_Tools::SORT(v, n, order);
            EXPECT_EQ(order, one) << "list " << which << ", threads " << threads;
            EXPECT_EQ(Numeric_Tools::sort_keys_along(moved, n, tail), which != 4);
            EXPECT_EQ(tail, one) << "list " << which << ", threads " << threads;
            Numeric_Tools::sort_tail(v, n, tail, 5000);
            EXPECT_EQ(tail, tail_one) << "list " << which << ", threads " << threads;
        }
        base::set_worker_count_for_test(before);
    }
}

}  // namespace
