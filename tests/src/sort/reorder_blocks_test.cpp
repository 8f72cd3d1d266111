// The reorder of a reflection list longer than the blocks its exchange buffer works in, and the
// one-pass extinction-rule search over a list longer than its scan blocks: both must give what
// the plain definitions give.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <span>
#include <string>
#include <tuple>
#include <vector>

#include "base/Parallel.h"
#include "tests/src/app_fixture.h"
#include "src/mirvante_mod.h"
#include "src/mirvante_mod/tables.h"
#include "src/search_hkl.h"
#include "src/sort.h"
#include "zanf/Numeric_Tools.h"

namespace {

namespace HM = HKL_MODULE;
using GLOBAL_VARIABLES::HKL_FILE_M91;
using GLOBAL_VARIABLES::HKL_SEARCH_ALL;
using GLOBAL_VARIABLES::I_SIG;
using GLOBAL_VARIABLES::KEYWORD_FILE;
using GLOBAL_VARIABLES::Max_ref;
using GLOBAL_VARIABLES::N_EVEN;
using GLOBAL_VARIABLES::SUM_F2_EVEN;

constexpr int N = 3 * 4096 + 517;  // several blocks and a short last one

// A scrambled but repeatable integer sequence.
std::uint32_t scramble(std::uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

// The passes of a reorder on one thread, or shared among four in pieces of 1000 reflections.
class SharedPasses {
public:
    explicit SharedPasses(bool shared)
        : threads_(base::set_worker_count_for_test(shared ? 4 : 1)), grain_(base::set_piece_grain_for_test(shared ? 1000 : 0)) {}
    ~SharedPasses() {
        base::set_worker_count_for_test(threads_);
        base::set_piece_grain_for_test(grain_);
    }
    SharedPasses(const SharedPasses&) = delete;
    SharedPasses& operator=(const SharedPasses&) = delete;

private:
    unsigned threads_;
    std::size_t grain_;
};

class ReorderBlocks : public test_support::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        Max_ref = N + 5;
        HM::ALLOCATE_HKL_ARRAYS();
        HM::N_REF = N;
    }
    void TearDown() override {
        HM::DEALLOCATE_HKL_ARRAYS();
        HM::N_REF = 0;
        AppTest::TearDown();
    }
    // Every column of slot i from `tag` (CODE and E2 stay constant, as columns a list does not
    // use).
    static void put(std::size_t i, int tag) {
        using namespace HKL_MODULE;
        H(i) = tag;
        K(i) = -tag;
        L(i) = 2 * tag;
        CODE(i) = 7;
        F2(i) = 10.0f * tag;
        SIG_F2(i) = 0.5f * tag;
        E2(i) = 1.0f;
        D_HKL(i) = 50.0f / tag;
        THETA_HKL(i) = 1.5f * tag;
        ISHELL_HKL(i) = tag % 7;
        HKL_STRING.set(i, "(" + std::to_string(tag) + ")");
        HKL_LINE.set(i, "line of " + std::to_string(tag));
        for (std::size_t c = 1; c <= 3; ++c) HKL_FLAG(i, c) = tag * 10 + static_cast<int>(c);
        HKL_GOOD(i) = tag % 2 == 0;
        for (std::size_t c = 1; c <= 6; ++c) COS_DIR(i, c) = 0.1f * static_cast<float>(c) + tag;
        HKL_SEARCH_OK(i) = tag % 3 == 0;
        // Marks a search has written (unwritten ones hold nothing and stay).
        HKL_GOOD_WRITTEN = HKL_SEARCH_OK_WRITTEN = true;
    }
    static ::testing::AssertionResult holds(std::size_t i, int tag, bool jana) {
        using namespace HKL_MODULE;
        bool same = H(i) == tag && K(i) == -tag && L(i) == 2 * tag && CODE(i) == 7 && F2(i) == 10.0f * tag &&
                    SIG_F2(i) == 0.5f * tag && E2(i) == 1.0f && D_HKL(i) == 50.0f / tag &&
                    THETA_HKL(i) == 1.5f * tag && ISHELL_HKL(i) == tag % 7 &&
                    HKL_STRING.trimmed(i) == "(" + std::to_string(tag) + ")" &&
                    (!jana || HKL_LINE.trimmed(i) == "line of " + std::to_string(tag)) && HKL_GOOD(i) == (tag % 2 == 0) &&
                    HKL_SEARCH_OK(i) == (tag % 3 == 0);
        for (std::size_t c = 1; c <= 3; ++c) same = same && HKL_FLAG(i, c) == tag * 10 + static_cast<int>(c);
        for (std::size_t c = 1; c <= 6; ++c) same = same && COS_DIR(i, c) == 0.1f * static_cast<float>(c) + tag;
        if (same) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "slot " << i << " does not hold reflection " << tag << " (h " << HM::H(i)
                                             << ")";
    }
};

// Each way of moving the columns: straight into the new order (every column of a list this
// short fits), and through the exchange in blocks (none fits).
TEST_F(ReorderBlocks, EveryColumnFollowsItsReflectionInBothDirections) {
    struct Limit {
        std::size_t kept = SORT_ARRAYS_direct_limit_for_test(0);
        ~Limit() { SORT_ARRAYS_direct_limit_for_test(kept); }
    } limit;
    for (const auto& [way, direct, jana, shared] :
         {std::tuple{"direct", limit.kept, false, false}, std::tuple{"direct", limit.kept, true, false},
          std::tuple{"direct, threads", limit.kept, true, true}, std::tuple{"exchange", std::size_t{0}, false, false},
          std::tuple{"exchange", std::size_t{0}, true, false}}) {
        SCOPED_TRACE(way);
        const SharedPasses passes(shared);
        SORT_ARRAYS_direct_limit_for_test(direct);
        HKL_FILE_M91 = jana;
        std::vector<float> key(N);
        for (int r = 1; r <= N; ++r) {
            put(static_cast<std::size_t>(r), r);
            key[static_cast<std::size_t>(r - 1)] = static_cast<float>(scramble(static_cast<std::uint32_t>(r)) % 100000u);
        }
        std::vector<int> order(N);
        Numeric_Tools::SORT(key, N, order);
        const std::vector<float> unsorted = key;
        SORT_ARRAYS("sort_int", "+", order, key, "no_out");
        for (int i = 1; i <= N; ++i) {
            const int from = order[static_cast<std::size_t>(i - 1)];
            ASSERT_TRUE(holds(static_cast<std::size_t>(i), from, jana)) << "jana " << jana;
            ASSERT_EQ(key[static_cast<std::size_t>(i - 1)], unsorted[static_cast<std::size_t>(from - 1)]);
        }
        // Again from the same start, in decreasing order.
        for (int r = 1; r <= N; ++r) put(static_cast<std::size_t>(r), r);
        key = unsorted;
        SORT_ARRAYS("sort_int", "-", order, key, "no_out");
        for (int i = 1; i <= N; ++i) {
            const int from = order[static_cast<std::size_t>(N - i)];
            ASSERT_TRUE(holds(static_cast<std::size_t>(i), from, jana)) << "jana " << jana;
        }
        // The rest of the JANA record stays where it is for the other lists.
        if (!jana) {
            EXPECT_EQ(HM::HKL_LINE.trimmed(1), "line of 1");
        }
    }
}

// The intensity as read, d and I/sigma are made again from the columns they come from when
// they are still those functions of them, and moved otherwise: either way each slot ends with
// its reflection's own bits (a NaN d of an undefined reflection included).
TEST_F(ReorderBlocks, ColumnsMadeFromOthersEndAsIfMoved) {
    using namespace HKL_MODULE;
    struct Case {
        const char* name;
        std::size_t broken_slot;  // 0: every derived column holds its rule
        bool shared;
    };
    for (const Case& c : {Case{"all derived", 0, false}, Case{"all derived, threads", 0, true},
                          Case{"first slot changed", 1, false}, Case{"last slot changed", N, false}}) {
        const SharedPasses passes(c.shared);
        std::vector<float> key(N), i_as_read(N), d(N), isig(N);
        for (int r = 1; r <= N; ++r) {
            const std::size_t i = static_cast<std::size_t>(r);
            put(i, r);
            const std::uint32_t x = scramble(static_cast<std::uint32_t>(r));
            F2(i) = static_cast<float>(x % 40000u) * 0.37f - 20.0f;
            SIG_F2(i) = 0.01f + static_cast<float>(x % 97u) * 0.3f;
            SINTHETA_LAMBDA(i) = r % 1000 == 0 ? std::numeric_limits<float>::quiet_NaN() : 0.001f * static_cast<float>(x % 997u + 1u);
            I_(i) = F2(i);
            D_HKL(i) = 1.0f / (2.0f * SINTHETA_LAMBDA(i));
            I_SIGMA(i) = F2(i) / SIG_F2(i);
            if (i == c.broken_slot) {
                I_(i) += 1.0f;
                D_HKL(i) = std::nextafter(D_HKL(i), 100.0f);
                I_SIGMA(i) = std::nextafter(I_SIGMA(i), -100.0f);
            }
            i_as_read[i - 1] = I_(i);
            d[i - 1] = D_HKL(i);
            isig[i - 1] = I_SIGMA(i);
            key[i - 1] = static_cast<float>(x / 7u % 100000u);
        }
        std::vector<int> order(N);
        Numeric_Tools::SORT(key, N, order);
        SORT_ARRAYS("sort_int", "+", order, key, "no_out");
        const auto bits = [](float v) {
            std::uint32_t b;
            std::memcpy(&b, &v, sizeof b);
            return b;
        };
        for (std::size_t i = 1; i <= static_cast<std::size_t>(N); ++i) {
            const std::size_t from = static_cast<std::size_t>(order[i - 1]) - 1;
            ASSERT_EQ(bits(I_(i)), bits(i_as_read[from])) << c.name << ", slot " << i;
            ASSERT_EQ(bits(D_HKL(i)), bits(d[from])) << c.name << ", slot " << i;
            ASSERT_EQ(bits(I_SIGMA(i)), bits(isig[from])) << c.name << ", slot " << i;
        }
    }
}

// A theta sort whose index sort has already put the angles in their new order moves every
// other column as the plain sort does, with the same progress lines.
TEST_F(ReorderBlocks, ThetaMovedByItsSortEndsAsIfMovedWithTheRest) {
    std::string lines[2];
    for (const bool along : {false, true}) {
        for (int r = 1; r <= N; ++r) put(static_cast<std::size_t>(r), (r * 7919) % N + 1);
        const std::span<float> theta(HM::THETA_HKL.data(), N);
        std::vector<int> order(N);
        bool moved = false;
        if (along) moved = Numeric_Tools::sort_keys_along(theta, N, order);
        else Numeric_Tools::SORT(theta, N, order);
        EXPECT_EQ(moved, along);
        console();
        SORT_ARRAYS("sort_theta", "+", order, theta, "out", moved);
        lines[along] = console();
        for (int i = 1; i <= N; ++i) ASSERT_TRUE(holds(static_cast<std::size_t>(i), i, false)) << "along " << along;
    }
    EXPECT_NE(lines[0].find("theta(deg)"), std::string::npos);
    EXPECT_EQ(lines[1], lines[0]);
}

TEST_F(ReorderBlocks, TheSearchOfAllRulesInOnePassGivesEachRuleAlone) {
    DEF_HKL_RULE();
    for (int r = 1; r <= N; ++r) {
        const std::size_t i = static_cast<std::size_t>(r);
        const std::uint32_t x = scramble(static_cast<std::uint32_t>(r));
        HM::H(i) = static_cast<int>(x % 9) - 4;
        HM::K(i) = static_cast<int>(x / 9 % 9) - 4;
        HM::L(i) = static_cast<int>(x / 81 % 9) - 4;
        HM::F2(i) = static_cast<float>(x / 729 % 20000) * 0.37f - 40.0f;
        HM::SIG_F2(i) = 1.0f + static_cast<float>(x % 13);
    }
    KEYWORD_FILE = true;
    for (const bool all : {false, true}) {
        HKL_SEARCH_ALL = all;
        console();
        SEARCH_EXTI();
        const std::string searched = console();
        const std::vector<bool> marks(HM::HKL_SEARCH_OK.begin(), HM::HKL_SEARCH_OK.end());
        // The rule lines, each from a search of its rule alone.
        std::string alone;
        for (int n = 1; n <= 35; ++n) {
            SEARCH_HKL_EXTI(n);
            WRITE_HKL_EXTI(n, GLOBAL_VARIABLES::HKL_RULE(n));
        }
        alone = console();
        std::size_t at = 0;
        for (int n = 1; n <= 35; ++n) {
            const std::size_t end = alone.find('\n', at);
            const std::string line = alone.substr(at, end - at + 1);
            EXPECT_NE(searched.find(line), std::string::npos) << "rule " << n << ": " << line;
            at = end + 1;
        }
        EXPECT_EQ(marks, std::vector<bool>(HM::HKL_SEARCH_OK.begin(), HM::HKL_SEARCH_OK.end()));
        // Rule 28 (h even over every reflection), summed here in list order.
        int n_even = 0;
        float sum_even = 0.0f;
        for (int r = 1; r <= N; ++r) {
            const std::size_t i = static_cast<std::size_t>(r);
            const float f = HM::F2(i);
            if (!all && ((f > 0.0f && f < I_SIG * HM::SIG_F2(i)) || f < 0.01f)) continue;
            if (HM::H(i) % 2 == 0) {
                ++n_even;
                sum_even += f;
            }
        }
        SEARCH_HKL_EXTI(28);
        EXPECT_EQ(N_EVEN, n_even);
        EXPECT_EQ(SUM_F2_EVEN, sum_even);
    }
}

}  // namespace
