// The reflection-condition rule test and the extinction-rule table on small lists held in the
// reflection arrays.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "base/Parallel.h"
#include "tests/src/app_fixture.h"
#include "base/Text.h"
#include "src/mirvante_mod.h"
#include "src/search_hkl.h"
#include "tests/base/output_lines.h"

namespace {

namespace HM = HKL_MODULE;
using namespace GLOBAL_VARIABLES;

struct Refl {
    int h, k, l;
    float f2, sig;
};

class SearchExti : public test_support::AppTest {
protected:
    void TearDown() override {
        HM::DEALLOCATE_HKL_ARRAYS();
        HM::N_REF = 0;
        test_support::AppTest::TearDown();
    }
    // The list in the arrays, with room for `extra` more slots.
    void hold(const std::vector<Refl>& list, int extra = 3) {
        Max_ref = static_cast<int>(list.size()) + extra;
        HM::ALLOCATE_HKL_ARRAYS();
        HM::N_REF = static_cast<int>(list.size());
        for (std::size_t i = 0; i < list.size(); ++i) {
            HM::H(i + 1) = list[i].h;
            HM::K(i + 1) = list[i].k;
            HM::L(i + 1) = list[i].l;
            HM::F2(i + 1) = list[i].f2;
            HM::SIG_F2(i + 1) = list[i].sig;
        }
        // Slots past the list hold what an old list left there.
        for (std::size_t i = list.size() + 1; i <= HM::HKL_SEARCH_OK.size(); ++i) HM::HKL_SEARCH_OK(i) = true;
    }
    std::vector<bool> marks() const { return std::vector<bool>(HM::HKL_SEARCH_OK.begin(), HM::HKL_SEARCH_OK.end()); }
};

// One strong reflection, tested against one rule: taken or not, and obeying or violating.
struct RuleCase {
    int rule;
    std::array<int, 3> hkl;
    int expect;  // 0 outside the zone, +1 obeys, -1 violates
};

TEST_F(SearchExti, EachRuleTakesItsZoneAndSplitsByItsCondition) {
    const std::vector<RuleCase> cases = {
        // The F lattice asks about the three indices one by one; zero is a multiple of 2.
        {19, {2, 0, 0}, 1}, {19, {2, 2, 0}, 1}, {19, {1, 1, 1}, 1},
        {19, {1, 0, 0}, -1}, {19, {1, 1, 0}, -1}, {19, {2, 1, 0}, -1},
        // Negative indices keep their parity; 2 modulo 4 violates a 4-fold screw axis.
        {1, {-3, 0, 0}, -1}, {1, {-4, 0, 0}, 1}, {21, {-4, 0, 0}, 1}, {1, {-2, 0, 0}, 1}, {21, {-2, 0, 0}, -1},
        {21, {0, 0, 0}, 0}, {21, {2, 1, 0}, 0},
        // The d glide takes only the plane's reflections whose two free indices are not zero.
        {24, {0, 1, 3}, 1}, {24, {0, 2, 4}, -1}, {24, {0, 2, 0}, 0}, {24, {0, 0, 4}, 0},
        // Diagonal zones compare the signed indices.
        {13, {2, 2, 1}, -1}, {13, {2, -2, 1}, 0}, {14, {1, 3, 3}, 1}, {15, {1, 2, 1}, -1},
        {17, {1, 0, 1}, 1}, {17, {0, 1, 1}, 0}, {16, {5, 1, 2}, -1},
        {27, {0, 3, 1}, -1}, {27, {2, -2, 2}, 1}, {27, {1, 1, 1}, 0},
        {31, {1, 3, 0}, -1}, {31, {1, 2, 5}, 1}, {33, {0, 1, 1}, -1},
        {34, {1, 1, 0}, 1}, {34, {1, 0, 0}, -1}, {35, {1, 1, 0}, 1}, {35, {1, 2, 0}, -1},
    };
    for (const RuleCase& c : cases) {
        hold({{c.hkl[0], c.hkl[1], c.hkl[2], 100.0f, 1.0f}});
        SEARCH_HKL_EXTI(c.rule);
        const std::string what = "rule " + std::to_string(c.rule) + " on " + std::to_string(c.hkl[0]) + " " +
                                 std::to_string(c.hkl[1]) + " " + std::to_string(c.hkl[2]);
        EXPECT_EQ(N_EVEN, c.expect == 1 ? 1 : 0) << what;
        EXPECT_EQ(N_ODD, c.expect == -1 ? 1 : 0) << what;
        EXPECT_EQ(HM::HKL_SEARCH_OK(1), c.expect == -1) << what;
        HM::DEALLOCATE_HKL_ARRAYS();
    }
}

TEST_F(SearchExti, TheOriginIsOutsideOnlyTheZonesWithANonZeroIndex) {
    hold({{0, 0, 0, 100.0f, 1.0f}});
    for (int rule = 1; rule <= 35; ++rule) {
        SEARCH_HKL_EXTI(rule);
        const bool outside = rule == 17 || (rule >= 21 && rule <= 26);
        EXPECT_EQ(N_EVEN, outside ? 0 : 1) << rule;
        EXPECT_EQ(N_ODD, 0) << rule;
    }
}

TEST_F(SearchExti, TheSignChoosesTheMarkedClassAndRules31To33SplitDifferently) {
    // 1 2 0 has one odd and one even index of the pair h, k; 0 4 0 and 0 3 0 are below
    // 3 sigma and never taken.
    hold({{0, 1, 0, 50.0f, 1.0f}, {0, 2, 0, 80.0f, 1.0f}, {1, 2, 0, 30.0f, 1.0f}, {1, 1, 0, 20.0f, 1.0f},
          {0, 4, 0, 2.0f, 1.0f}, {0, 3, 0, 4.0f, 2.0f}});
    SEARCH_HKL_EXTI(2);
    EXPECT_EQ(N_EVEN, 1);
    EXPECT_EQ(N_ODD, 1);
    EXPECT_FLOAT_EQ(SUM_F2_EVEN, 80.0f);
    EXPECT_FLOAT_EQ(SUM_F2_ODD, 50.0f);
    EXPECT_EQ(marks(), (std::vector<bool>{true, false, false, false, false, false, false, false, false}));
    SEARCH_HKL_EXTI(-2);
    EXPECT_EQ(N_EVEN, 1);
    EXPECT_EQ(N_ODD, 1);
    EXPECT_EQ(marks(), (std::vector<bool>{false, true, false, false, false, false, false, false, false}));

    // Rule 31 (h and k both odd): only 1 1 0 violates under +31; under -31 only the
    // both-even 0 2 0 obeys, so 0 1 0 and 1 2 0 change class.
    SEARCH_HKL_EXTI(31);
    EXPECT_EQ(N_EVEN, 3);
    EXPECT_EQ(N_ODD, 1);
    EXPECT_TRUE(HM::HKL_SEARCH_OK(4));
    SEARCH_HKL_EXTI(-31);
    EXPECT_EQ(N_EVEN, 1);
    EXPECT_EQ(N_ODD, 3);
    EXPECT_EQ(marks(), (std::vector<bool>{false, true, false, false, false, false, false, false, false}));

    // Outside 1..35: zeros and no mark anywhere.
    for (int n : {0, 36, -36}) {
        SEARCH_HKL_EXTI(n);
        EXPECT_EQ(N_EVEN + N_ODD, 0);
        EXPECT_FLOAT_EQ(SUM_F2_EVEN + SUM_F2_ODD, 0.0f);
        EXPECT_EQ(marks(), std::vector<bool>(9, false));
    }
}

TEST_F(SearchExti, TheIntensityFiltersAndTheirLimits) {
    // Taken: 0.01 itself with a tiny sigma, exactly I_SIG sigma. Left out: just below 0.01,
    // just below I_SIG sigma, zero and negative.
    hold({{0, 0, 0, 0.01f, 0.001f}, {0, 0, 0, 30.0f, 10.0f}, {0, 0, 0, 0.0099f, 0.001f}, {0, 0, 0, 29.99f, 10.0f},
          {0, 0, 0, 0.0f, 1.0f}, {0, 0, 0, -4.0f, 1.0f}});
    SEARCH_HKL_EXTI(-3);
    EXPECT_EQ(N_EVEN, 2);
    EXPECT_FLOAT_EQ(SUM_F2_EVEN, 30.01f);
    HKL_SEARCH_ALL = true;
    SEARCH_HKL_EXTI(-3);
    EXPECT_EQ(N_EVEN, 6);
    EXPECT_FLOAT_EQ(SUM_F2_EVEN, 0.01f + 30.0f + 0.0099f + 29.99f - 4.0f);
}

// A list of several blocks in a scattered order, with intensities of every size and sign,
// summed by each rule as a plain walk in list order sums it: the same counts, the same bits
// of both sums and the same marks, for both signs of every rule. Each index triple's class
// under a rule comes from a search of that reflection alone.
TEST_F(SearchExti, ScatteredListsSumInListOrderBitForBit) {
    constexpr int box = 7;  // indices -3..3
    std::vector<std::array<int, 3>> triples;
    for (int h = -3; h <= 3; ++h)
        for (int k = -3; k <= 3; ++k)
            for (int l = -3; l <= 3; ++l) triples.push_back({h, k, l});
    std::vector<Refl> list;
    std::vector<int> triple_of;
    std::uint32_t x = 12345;
    const float sizes[] = {-0.0f, 1.0e8f, 1.0f, 0.37f, -250.0f, 3.0e-5f, 77.7f};
    for (int i = 0; i < 2600; ++i) {
        x = x * 1664525u + 1013904223u;
        const int t = static_cast<int>((x >> 8) % (box * box * box));
        triple_of.push_back(t);
        list.push_back({triples[t][0], triples[t][1], triples[t][2], sizes[(x >> 24) % 7] * (1.0f + (x & 255) / 256.0f),
                        1.0f});
    }
    list[1300].f2 = std::numeric_limits<float>::infinity();
    HKL_SEARCH_ALL = true;
    for (int rule = 1; rule <= 35; ++rule) {
        for (const int n : {rule, -rule}) {
            std::vector<int> cls(triples.size());  // 0 outside the zone, 1 obeys, -1 violates
            for (std::size_t t = 0; t < triples.size(); ++t) {
                hold({{triples[t][0], triples[t][1], triples[t][2], 100.0f, 1.0f}});
                SEARCH_HKL_EXTI(n);
                cls[t] = N_EVEN == 1 ? 1 : N_ODD == 1 ? -1 : 0;
                HM::DEALLOCATE_HKL_ARRAYS();
            }
            int n_even = 0, n_odd = 0;
            float sum_even = 0.0f, sum_odd = 0.0f;
            std::vector<bool> expected_marks(list.size() + 3, false);
            for (std::size_t i = 0; i < list.size(); ++i) {
                const int c = cls[triple_of[i]];
                if (c == 1) {
                    ++n_even;
                    sum_even += list[i].f2;
                    expected_marks[i] = n < 0;
                } else if (c == -1) {
                    ++n_odd;
                    sum_odd += list[i].f2;
                    expected_marks[i] = n > 0;
                }
            }
            hold(list);
            for (std::size_t i = list.size(); i < expected_marks.size(); ++i) HM::HKL_SEARCH_OK(i + 1) = false;
            SEARCH_HKL_EXTI(n);
            const std::string what = "rule " + std::to_string(n);
            EXPECT_EQ(N_EVEN, n_even) << what;
            EXPECT_EQ(N_ODD, n_odd) << what;
            EXPECT_EQ(std::bit_cast<std::uint32_t>(SUM_F2_EVEN), std::bit_cast<std::uint32_t>(sum_even)) << what;
            EXPECT_EQ(std::bit_cast<std::uint32_t>(SUM_F2_ODD), std::bit_cast<std::uint32_t>(sum_odd)) << what;
            EXPECT_EQ(marks(), expected_marks) << what;
            HM::DEALLOCATE_HKL_ARRAYS();
        }
    }
}

// A long list shares the rules among threads: the table and the marks are those of one thread.
TEST_F(SearchExti, TheRulesSharedAmongThreadsGiveTheTableOfOneThread) {
    KEYWORD_FILE = true;
    DEF_HKL_RULE();
    std::vector<Refl> list;
    std::uint32_t x = 777;
    for (int i = 0; i < 70000; ++i) {
        x = x * 1664525u + 1013904223u;
        const int h = static_cast<int>(x >> 27) - 16, k = static_cast<int>((x >> 22) & 31) - 16,
                  l = static_cast<int>((x >> 17) & 31) - 16;
        list.push_back({h, k, l, 0.37f * static_cast<float>(x & 4095) - 40.0f, 1.0f + static_cast<float>(x & 7)});
    }
    std::string tables[2];
    std::vector<bool> kept[2];
    for (const unsigned threads : {1u, 4u}) {
        const unsigned before = base::set_worker_count_for_test(threads);
        for (const bool all : {true, false}) {
            HKL_SEARCH_ALL = all;
            hold(list);
            console();
            SEARCH_EXTI();
            tables[threads > 1] += console();
            const std::vector<bool> m = marks();
            kept[threads > 1].insert(kept[threads > 1].end(), m.begin(), m.end());
            HM::DEALLOCATE_HKL_ARRAYS();
        }
        base::set_worker_count_for_test(before);
    }
    EXPECT_NE(tables[0].find("<<<"), std::string::npos);
    EXPECT_EQ(tables[1], tables[0]);
    EXPECT_EQ(kept[1], kept[0]);
}

TEST_F(SearchExti, AnEmptyOrMissingListGivesZerosAndNoMarks) {
    hold({}, 4);
    SEARCH_HKL_EXTI(5);
    EXPECT_EQ(N_EVEN + N_ODD, 0);
    EXPECT_EQ(marks(), std::vector<bool>(4, false));
    // A count left from an earlier file while the arrays are gone reads no slot.
    HM::DEALLOCATE_HKL_ARRAYS();
    HM::N_REF = 12;
    SEARCH_HKL_EXTI(5);
    EXPECT_EQ(N_EVEN + N_ODD, 0);
}

TEST_F(SearchExti, TheTableLineOfEachCase) {
    const std::string rule = "  0k0     k=2n+1  . 21  .  ";
    struct LineCase {
        int n_even, n_odd;
        float sum_even, sum_odd;
        std::string line;
    };
    const std::vector<LineCase> cases = {
        {0, 0, 0.0f, 0.0f, "  2  0k0     k=2n+1  . 21  .              0"},
        {1, 0, 500.0f, 0.0f, "  2  0k0     k=2n+1  . 21  .              1       0                  500.00                     ???"},
        {0, 2, 0.0f, 500.0f, "  2  0k0     k=2n+1  . 21  .              2       2      250.00"},
        {2, 2, 1800.0f, 9.0f, "  2  0k0     k=2n+1  . 21  .              4       2        4.50      900.00             0.005   <<<"},
        // A ratio equal to the criterion is not marked; a negative one is.
        {1, 1, 100.0f, 3.0f, "  2  0k0     k=2n+1  . 21  .              2       1        3.00      100.00             0.030"},
        {1, 1, 100.0f, -3.0f, "  2  0k0     k=2n+1  . 21  .              2       1       -3.00      100.00            -0.030   <<<"},
    };
    RATIO_CRITERIA = 0.03f;
    for (const LineCase& c : cases) {
        N_EVEN = c.n_even;
        N_ODD = c.n_odd;
        SUM_F2_EVEN = c.sum_even;
        SUM_F2_ODD = c.sum_odd;
        WRITE_HKL_EXTI(2, rule);
        EXPECT_EQ(console(), test_support::info(c.line));
        EXPECT_EQ(c.line.size() <= 99, true);
    }
    // Obeying reflections averaging zero: an infinite ratio is not marked, NaN neither.
    N_EVEN = 1, N_ODD = 1, SUM_F2_EVEN = 0.0f, SUM_F2_ODD = 5.0f;
    WRITE_HKL_EXTI(2, rule);
    EXPECT_FALSE(test_support::holds(console(), "<<<"));
    SUM_F2_ODD = 0.0f;
    WRITE_HKL_EXTI(2, rule);
    EXPECT_FALSE(test_support::holds(console(), "<<<"));
}

TEST_F(SearchExti, TheSearchLeavesTheMarksAndCountsOfRule35) {
    KEYWORD_FILE = true;
    DEF_HKL_RULE();
    // 1 0 0 and 0 1 0 violate rule 35 (h - k + l not a multiple of 3); 1 1 0 obeys it, and
    // is marked by earlier rules (28, 29, 31), whose marks must not stay behind.
    hold({{1, 0, 0, 10.0f, 1.0f}, {1, 1, 0, 20.0f, 1.0f}, {0, 1, 0, 30.0f, 1.0f}});
    SEARCH_EXTI();
    EXPECT_EQ(marks(), (std::vector<bool>{true, false, true, false, false, false}));
    EXPECT_EQ(N_EVEN, 1);
    EXPECT_EQ(N_ODD, 2);
    EXPECT_FLOAT_EQ(SUM_F2_ODD, 40.0f);
    EXPECT_TRUE(test_support::holds(console(), " 35  hkl    h-k+l/=3n (Rrev)              3       2       20.00       20.00             1.000"));
}

TEST_F(SearchExti, WithoutAFileOnlyTheMessage) {
    KEYWORD_FILE = false;
    N_EVEN = 7;
    SEARCH_EXTI();
    EXPECT_EQ(console(), test_support::framed("  !! FILE keyword mandatory for the search extinctions procedure !!"));
    EXPECT_EQ(N_EVEN, 7);
}

TEST_F(SearchExti, AnEmptyListPrints35LinesOfZeroInElevenGroups) {
    KEYWORD_FILE = true;
    DEF_HKL_RULE();
    hold({}, 2);
    SEARCH_EXTI();
    const std::vector<std::string> out = test_support::lines_of(console());
    int rules = 0, blanks_between = 0;
    bool in_table = false;
    for (const std::string& l : out) {
        if (l.size() > 43 && l.substr(2, 3) == std::to_string(rules + 1).insert(0, rules + 1 < 10 ? "  " : " ")) {
            EXPECT_EQ(l.size(), 45u) << l;
            EXPECT_EQ(l.substr(37), "       0") << l;
            ++rules;
            in_table = true;
        } else if (in_table && rules < 35 && base::is_blank(l)) {
            ++blanks_between;
        }
    }
    EXPECT_EQ(rules, 35);
    EXPECT_EQ(blanks_between, 10);
}

}  // namespace
