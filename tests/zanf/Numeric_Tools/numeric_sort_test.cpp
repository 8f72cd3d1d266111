// The index sort (its order of equal keys is visible in listings), the text sort and swaps.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <climits>
#include <cmath>
#include <complex>
#include <limits>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "base/Text.h"
#include "tests/support/refusing_new.h"
#include "zanf/Numeric_Tools.h"

using namespace Numeric_Tools;

namespace {

constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

template <class T>
std::vector<int> sorted_order(const std::vector<T>& keys) {
    std::vector<int> order(keys.size(), -1);
    SORT(keys, static_cast<int>(keys.size()), order);
    return order;
}

TEST(Sort, OrderOfEqualKeysIsTheQuicksortsOwn) {
    struct Case {
        std::vector<float> keys;
        std::vector<int> order;
    };
    const Case cases[] = {
        // Up to seven keys only the insertion runs, which keeps equal keys in index order.
        {std::vector<float>(7, 1.0f), {1, 2, 3, 4, 5, 6, 7}},
        // From eight on the partitioning decides.
        {std::vector<float>(8, 1.0f), {6, 4, 7, 1, 5, 2, 3, 8}},
        {{2, 1, 2, 1, 2, 1, 2, 1, 2, 1}, {8, 10, 4, 2, 6, 9, 1, 7, 3, 5}},
        {{3, 1, 2}, {2, 3, 1}},
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {{10, 9, 8, 7, 6, 5, 4, 3, 2, 1}, {10, 9, 8, 7, 6, 5, 4, 3, 2, 1}},
        {{4.5f}, {1}},
    };
    for (const Case& c : cases) EXPECT_EQ(sorted_order(c.keys), c.order) << ::testing::PrintToString(c.keys);
    // The integer keys take the same path.
    EXPECT_EQ(sorted_order(std::vector<int>{2, 1, 2, 1, 2, 1, 2, 1, 2, 1}),
              (std::vector<int>{8, 10, 4, 2, 6, 9, 1, 7, 3, 5}));
    EXPECT_EQ(sorted_order(std::vector<int>(8, -3)), (std::vector<int>{6, 4, 7, 1, 5, 2, 3, 8}));
}

TEST(Sort, CountBelowOneWritesNothingAndClearsTheErrorState) {
    const std::vector<float> keys{3, 1, 2};
    std::vector<int> order{7, 7, 7};
    Numeric_Error = true;
    Numeric_Error_Message.assign(150, 'x');
    SORT(keys, 0, order);
    EXPECT_EQ(order, (std::vector<int>{7, 7, 7}));
    EXPECT_FALSE(Numeric_Error);
    EXPECT_EQ(Numeric_Error_Message, std::string(150, ' '));
    SORT(keys, -4, order);
    EXPECT_EQ(order, (std::vector<int>{7, 7, 7}));
}

TEST(Sort, OnlyTheFirstNKeysAreOrderedAndNothingElseIsTouched) {
    const std::vector<float> keys{5, 4, 3, 2, 1, 0};
    const std::vector<float> before = keys;
    std::vector<int> order(8, -9);
    SORT(keys, 4, order);
    EXPECT_EQ(order, (std::vector<int>{4, 3, 2, 1, -9, -9, -9, -9}));
    EXPECT_EQ(keys, before);
    // A count larger than an array is cut to it: here the order array holds three entries.
    std::vector<int> small(3, -9);
    SORT(keys, 100, small);
    EXPECT_EQ(small, (std::vector<int>{3, 2, 1}));
}

TEST(Sort, LargeInputsComeOutAscendingWithManyEqualKeys) {
    std::mt19937 gen(7);
    for (int n : {9, 100, 1000, 100000, 600000}) {  // the last one past the length sorted on an aligned block
        std::vector<float> keys(static_cast<std::size_t>(n));
        for (float& k : keys) k = static_cast<float>(gen() % 97) * 0.25f;
        const std::vector<int> order = sorted_order(keys);
        std::vector<int> seen = order;
        std::sort(seen.begin(), seen.end());
        std::vector<int> identity(static_cast<std::size_t>(n));
        std::iota(identity.begin(), identity.end(), 1);
        ASSERT_EQ(seen, identity) << n;
        for (int p = 1; p < n; ++p) ASSERT_LE(keys[order[p - 1] - 1], keys[order[p] - 1]) << n;
    }
}

TEST(Sort, NaNKeysGoLastAndNeverLeadOutsideTheArrays) {
    // Guard cells around the order array show any write outside the n entries.
    const std::vector<float> all_nan(10, NaN);
    std::vector<int> guarded(14, -5);
    SORT(all_nan, 10, std::span<int>(guarded).subspan(2, 10));
    EXPECT_EQ(guarded, (std::vector<int>{-5, -5, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, -5, -5}));

    const std::vector<float> mixed{3, NaN, 1, 2, NaN, 5, 4, 0, 9, 8, 7, 6, NaN};
    EXPECT_EQ(sorted_order(mixed), (std::vector<int>{8, 3, 4, 1, 7, 6, 12, 11, 10, 9, 2, 5, 13}));

    // NaN at the three pivot samples of a long range.
    std::vector<float> keys(1000);
    for (std::size_t i = 0; i < keys.size(); ++i) keys[i] = static_cast<float>((i * 37) % 101);
    keys[0] = keys[499] = keys[999] = NaN;
    const std::vector<int> order = sorted_order(keys);
    for (int p = 1; p < 997; ++p) ASSERT_LE(keys[order[p - 1] - 1], keys[order[p] - 1]);
    EXPECT_EQ(std::vector<int>(order.end() - 3, order.end()), (std::vector<int>{1, 500, 1000}));
}

TEST(Sort, StackOverflowIsReportedWithAnUnfinishedPermutation) {
    std::vector<float> keys(200);
    for (std::size_t i = 0; i < keys.size(); ++i) keys[i] = static_cast<float>((i * 53) % 200);
    std::vector<int> order(keys.size());
    detail::sort_with_stack(keys, 200, order, 2);
    EXPECT_TRUE(Numeric_Error);
    EXPECT_EQ(Numeric_Error_Message, " NSTACK too small in SORT" + std::string(125, ' '));
    std::vector<int> seen = order;
    std::sort(seen.begin(), seen.end());
    for (int p = 1; p <= 200; ++p) ASSERT_EQ(seen[p - 1], p);
    // The full stack of the library sort copes, and the next call clears the state.
    SORT(keys, 200, order);
    EXPECT_FALSE(Numeric_Error);
    for (int p = 1; p < 200; ++p) ASSERT_LT(keys[order[p - 1] - 1], keys[order[p] - 1]);
}

TEST(SortText, SpeciesTextsAscendByCharacterCode) {
    std::vector<std::string> species{"Fe+3", "O-2 ", "Cu+2", "Fe+2", "Al+3"};
    Sort_Text_Array(species);
    EXPECT_EQ(species, (std::vector<std::string>{"Al+3", "Cu+2", "Fe+2", "Fe+3", "O-2 "}));
    // A blank (or a shorter text) sorts before every printable character.
    std::vector<std::string> texts{"AB", "A!", "A ", "A", "a", "~", " Z"};
    Sort_Text_Array(texts);
    EXPECT_EQ(texts[0], " Z");
    EXPECT_TRUE((texts[1] == "A " && texts[2] == "A") || (texts[1] == "A" && texts[2] == "A "));
    EXPECT_EQ(std::vector<std::string>(texts.begin() + 3, texts.end()),
              (std::vector<std::string>{"A!", "AB", "a", "~"}));
    std::vector<std::string> one{"x"}, none;
    Sort_Text_Array(one);
    Sort_Text_Array(none);
    EXPECT_EQ(one, std::vector<std::string>{"x"});
    // Sorted input, which makes the first-element pivot split worst, still sorts.
    std::vector<std::string> many;
    for (int i = 0; i < 3000; ++i) many.push_back(std::to_string(100000 + i));
    std::vector<std::string> reversed(many.rbegin(), many.rend());
    Sort_Text_Array(many);
    Sort_Text_Array(reversed);
    EXPECT_TRUE(std::is_sorted(many.begin(), many.end()));
    EXPECT_EQ(reversed, many);
}

TEST(Swap, ExchangesExactlyAndMasked) {
    double a = 0.1, b = 1.0 / 3.0;
    Swap_Values(a, b);
    EXPECT_EQ(a, 1.0 / 3.0);
    EXPECT_EQ(b, 0.1);
    std::complex<float> c1(1, 2), c2(3, 4);
    Swap_Values(c1, c2);
    EXPECT_EQ(c1, std::complex<float>(3, 4));

    std::vector<int> u{1, 2, 3}, v{4, 5, 6};
    const bool none[3] = {false, false, false};
    Swap_Values(std::span<int>(u), std::span<int>(v), none);
    EXPECT_EQ(u, (std::vector<int>{1, 2, 3}));
    const bool some[3] = {true, false, true};
    Swap_Values(std::span<int>(u), std::span<int>(v), some);
    EXPECT_EQ(u, (std::vector<int>{4, 2, 6}));
    EXPECT_EQ(v, (std::vector<int>{1, 5, 3}));
    std::vector<int> longer{0, 0, 0, 0};
    Swap_Values(std::span<int>(u), std::span<int>(longer));  // shapes differ: nothing happens
    EXPECT_EQ(u, (std::vector<int>{4, 2, 6}));

    float m1[2][2] = {{1, 2}, {3, 4}}, m2[2][2] = {{5, 6}, {7, 8}};
    Swap_Values(MatrixRef<float>(m1), MatrixRef<float>(m2));
    EXPECT_EQ(m1[1][0], 7.0f);
    EXPECT_EQ(m2[0][1], 2.0f);
    const bool mask[2][2] = {{false, true}, {false, false}};
    Swap_Values(MatrixRef<float>(m1), MatrixRef<float>(m2), mask);
    EXPECT_EQ(m1[0][1], 2.0f);
    EXPECT_EQ(m1[0][0], 5.0f);
    float s = 1, t = 2;
    Swap_Values(s, t, false);
    EXPECT_EQ(s, 1.0f);
}

}  // namespace

namespace {

// The sort's work array (a key and an index for each entry) cannot be had when the address
// space is held to what the keys and the order already take: the order is left the indices in
// their order, and the error says why.
[[noreturn]] void sort_under_a_tight_limit() {
    constexpr int n = 1 << 21;
    std::vector<float> keys(n);
    for (int i = 0; i < n; ++i)
        keys[static_cast<std::size_t>(i)] = static_cast<float>((static_cast<long long>(i) * 7919) % n);
    std::vector<int> order(n, -1);
    long kb = 0;
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmSize:", 0) == 0) kb = std::stol(line.substr(7));
    const rlim_t limit = static_cast<rlim_t>(kb) * 1024 + (2u << 20);
    const rlimit r{limit, limit};
    setrlimit(RLIMIT_AS, &r);
    SORT(keys, n, order);
    bool ok = Numeric_Error && base::trim(Numeric_Error_Message) == base::trim(SORT_NO_ROOM_MESSAGE);
    for (int i = 0; i < n && ok; ++i) ok = order[static_cast<std::size_t>(i)] == i + 1;
    std::_Exit(ok ? 0 : 1);
}

TEST(SortMemory, AWorkArrayThatCannotBeHadIsReported) {
    // The child starts afresh: a fork of this process would lack the threads the earlier tests
    // started, which the sort and the merge share their passes with.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(sort_under_a_tight_limit(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
