// The resolution-shell tables: shell limits, the equal-count runs of the d table, the d ranges
// shown, the empty list, and the same R factors whatever the order of the reflection file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "base/Parallel.h"
#include "src/calculs.h"
#include "src/mirvante_mod.h"
#include "src/stat_data.h"
#include "tests/base/output_lines.h"
#include "tests/src/app_fixture.h"
#include "zanf/SpaceGroup_Tools.h"

namespace {

namespace HM = HKL_MODULE;
using test_support::info;

class ShellTables : public test_support::AppTest {
protected:
    void TearDown() override {
        HM::DEALLOCATE_HKL_ARRAYS();
        HM::N_REF = 0;
        test_support::AppTest::TearDown();
    }
    // n reflections with F2 10 x position and sigma 1, the member's variable from `values`.
    void hold(int n) {
        HM::DEALLOCATE_HKL_ARRAYS();
        GLOBAL_VARIABLES::Max_ref = n + 2;
        HM::ALLOCATE_HKL_ARRAYS();
        HM::N_REF = n;
        for (int i = 1; i <= n; ++i) {
            const auto at = static_cast<std::size_t>(i);
            HM::H(at) = i;
            HM::K(at) = 0;
            HM::L(at) = 0;
            HM::F2(at) = 10.0f * static_cast<float>(i);
            HM::SIG_F2(at) = 1.0f;
            HM::SINTHETA_LAMBDA(at) = HM::THETA_HKL(at) = HM::D_HKL(at) = 1.0f;
        }
    }
    std::vector<int> shells() {
        std::vector<int> v;
        for (int i = 1; i <= HM::N_REF; ++i) v.push_back(HM::ISHELL_HKL(static_cast<std::size_t>(i)));
        return v;
    }
};

const std::string kShort = "           reflections           <F2>         F2_min         F2_max       <F2/sig>";

TEST_F(ShellTables, SinThetaLambdaAndThetaLimits) {
    hold(5);
    const float stl[] = {0.05f, 0.1f, 1.4f, 1.5f, 1.6f};
    for (int i = 0; i < 5; ++i) HM::SINTHETA_LAMBDA(static_cast<std::size_t>(i + 1)) = stl[i];
    STAT_REPARTITION_SINTHETA_LAMBDA();
    EXPECT_EQ(shells(), (std::vector<int>{1, 2, 15, 0, 0}));
    // The shares of the shells add up to 60 %: two reflections lie in no shell.
    const std::string table = console();
    EXPECT_TRUE(test_support::holds(table, info("          0.10 --  0.20         1 ( 20.000 %)          20.00          20.00          20.00          20.00")))
        << table;
    EXPECT_TRUE(test_support::holds(table, info("          1.40 --  1.50         1 ( 20.000 %)          30.00          30.00          30.00          30.00")));

    const float theta[] = {4.99f, 5.0f, 59.9f, 60.0f, 90.0f};
    for (int i = 0; i < 5; ++i) HM::THETA_HKL(static_cast<std::size_t>(i + 1)) = theta[i];
    STAT_REPARTITION_THETA();
    EXPECT_EQ(shells(), (std::vector<int>{1, 2, 11, 12, 12}));
    EXPECT_EQ(console(), info("") + info("   ---- Number of reflections in theta ranges:") + info("") +
                             info("            Theta range" + kShort) +
                             info("          0.00 --  5.00         1 ( 20.000 %)          10.00          10.00          10.00          10.00") +
                             info("          5.00 -- 10.00         1 ( 20.000 %)          20.00          20.00          20.00          20.00") +
                             info("         50.00 -- 60.00         1 ( 20.000 %)          30.00          30.00          30.00          30.00") +
                             // The shorter range text of the last shell moves its fields left.
                             info("         60.00 --         2 ( 40.000 %)          45.00          40.00          50.00          45.00") +
                             info(""));
}

// A value that is not a number lies below no limit: no sin(theta)/lambda shell and no theta
// shell (a reflection the wavelength cannot reach has no angle), the last d shell; a NaN first d makes every d limit NaN, and the whole list the last
// shell of the equal-width pass.
TEST_F(ShellTables, NotANumberLiesBelowNoLimit) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    hold(3);
    const float stl[] = {nan, 0.15f, 1.45f};
    const float theta[] = {nan, 7.0f, 55.0f};
    for (int i = 0; i < 3; ++i) {
        HM::SINTHETA_LAMBDA(static_cast<std::size_t>(i + 1)) = stl[i];
        HM::THETA_HKL(static_cast<std::size_t>(i + 1)) = theta[i];
    }
    STAT_REPARTITION_SINTHETA_LAMBDA();
    EXPECT_EQ(shells(), (std::vector<int>{0, 2, 15}));
    STAT_REPARTITION_THETA();
    EXPECT_EQ(shells(), (std::vector<int>{0, 2, 11}));
    console();
    struct Case {
        std::vector<float> d;
        const char* first_shell_count;  // the count and share of the equal-width pass's first line
    };
    for (const Case& c : {Case{{1.0f, nan, 2.0f}, "         1 ( 33.333 %)"}, Case{{nan, 1.0f, 2.0f}, "         3 (100.000 %)"}}) {
        for (int i = 0; i < 3; ++i) HM::D_HKL(static_cast<std::size_t>(i + 1)) = c.d[static_cast<std::size_t>(i)];
        STAT_REPARTITION_D_HKL();
        const std::string table = console();
        const std::size_t first = table.find(" %)");
        ASSERT_NE(first, std::string::npos) << table;
        EXPECT_EQ(table.substr(first + 3 - std::string(c.first_shell_count).size(), std::string(c.first_shell_count).size()),
                  c.first_shell_count)
            << table;
    }
}

TEST_F(ShellTables, EqualCountRunsOfTheDTable) {
    struct Case {
        int n;
        std::vector<int> shells;  // shell of each position after the run
    };
    auto runs = [](const std::vector<int>& sizes) {
        std::vector<int> v;
        for (int s = 1; s <= 10; ++s) v.insert(v.end(), static_cast<std::size_t>(sizes[static_cast<std::size_t>(s - 1)]), s);
        return v;
    };
    const std::vector<Case> cases = {
        // The 7th of 10 stands on the single-precision limit 0.7 x 10 and stays in shell 7.
        {10, runs({1, 1, 1, 1, 1, 1, 1, 1, 1, 1})},
        {20, runs({2, 2, 2, 2, 2, 2, 2, 2, 2, 2})},
        {25, runs({2, 3, 2, 3, 2, 3, 2, 3, 2, 3})},
        {5, {2, 4, 6, 8, 10}},
        {3, {4, 7, 10}},
        {11, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 10}},
    };
    for (const Case& c : cases) {
        hold(c.n);
        STAT_REPARTITION_D_HKL();
        EXPECT_EQ(shells(), c.shells) << c.n;
        console();
    }
}

// The two passes of the d table run side by side give the tables, shells and d ranges of
// the passes one after the other (the route of the debug level, which reports each
// reflection to the debug file only): d in file order over every shell, with runs, and
// lists shorter than the ten shells.
TEST_F(ShellTables, DTablePassesTogetherAsOneAfterTheOther) {
    std::mt19937 random(20261230);
    for (const int n : {1, 3, 7, 50, 997}) {
        hold(n);
        for (int i = 1; i <= n; ++i) {
            const float d = i % 9 == 0 ? 1.0f + 0.01f * static_cast<float>(i % 4) : 1.0f + 30.0f * std::generate_canonical<float, 24>(random);
            HM::D_HKL(static_cast<std::size_t>(i)) = d;
            HM::F2(static_cast<std::size_t>(i)) = 1.0f + 1000.0f * std::generate_canonical<float, 24>(random);
            HM::SIG_F2(static_cast<std::size_t>(i)) = 0.5f + std::generate_canonical<float, 24>(random);
        }
        std::vector<float> ranges[2];
        std::string shown[2];
        std::vector<int> placed[2];
        for (const bool one_by_one : {false, true}) {
            for (int k = 1; k <= 10; ++k) GLOBAL_VARIABLES::D_SHELL_MIN(k) = GLOBAL_VARIABLES::D_SHELL_MAX(k) = -5.0f;
            GLOBAL_VARIABLES::DEBUG_LEVEL_2 = one_by_one;
            STAT_REPARTITION_D_HKL();
            GLOBAL_VARIABLES::DEBUG_LEVEL_2 = false;
            for (int k = 1; k <= 10; ++k)
                ranges[one_by_one].insert(ranges[one_by_one].end(), {GLOBAL_VARIABLES::D_SHELL_MIN(k), GLOBAL_VARIABLES::D_SHELL_MAX(k)});
            shown[one_by_one] = console();
            placed[one_by_one] = shells();
        }
        EXPECT_EQ(shown[0], shown[1]) << n;
        EXPECT_EQ(placed[0], placed[1]) << n;
        EXPECT_EQ(ranges[0], ranges[1]) << n;
    }
}

// A long list has the three tables worked out side by side on threads: the same lines, the
// same d ranges and the d table's shells left in the list, as the tables one after the other.
TEST_F(ShellTables, TheThreeTablesSideBySideAreThoseOneAfterTheOther) {
    std::mt19937 random(31);
    const int n = 3001;
    hold(n);
    for (int i = 1; i <= n; ++i) {
        const auto at = static_cast<std::size_t>(i);
        const float u = std::generate_canonical<float, 24>(random);
        HM::SINTHETA_LAMBDA(at) = i % 500 == 0 ? 1.7f : 0.05f + 1.2f * u;
        HM::THETA_HKL(at) = 70.0f * std::generate_canonical<float, 24>(random);
        HM::D_HKL(at) = 1.0f / (2.0f * HM::SINTHETA_LAMBDA(at));
        HM::F2(at) = -20.0f + 1000.0f * std::generate_canonical<float, 24>(random);
        HM::SIG_F2(at) = 0.5f + std::generate_canonical<float, 24>(random);
    }
    const bool wave = GLOBAL_VARIABLES::KEYWORD_WAVE;
    GLOBAL_VARIABLES::KEYWORD_WAVE = true;
    std::string shown[2];
    std::vector<int> placed[2];
    std::vector<float> ranges[2];
    for (const bool shared : {false, true}) {
        const unsigned threads = base::set_worker_count_for_test(shared ? 4 : 1);
        const std::size_t grain = base::set_piece_grain_for_test(shared ? 100 : 0);
        for (int k = 1; k <= 10; ++k) GLOBAL_VARIABLES::D_SHELL_MIN(k) = GLOBAL_VARIABLES::D_SHELL_MAX(k) = -5.0f;
        console();
        STAT_REPARTITION_TABLES();
        shown[shared] = console();
        placed[shared] = shells();
        for (int k = 1; k <= 10; ++k)
            ranges[shared].insert(ranges[shared].end(), {GLOBAL_VARIABLES::D_SHELL_MIN(k), GLOBAL_VARIABLES::D_SHELL_MAX(k)});
        base::set_worker_count_for_test(threads);
        base::set_piece_grain_for_test(grain);
    }
    GLOBAL_VARIABLES::KEYWORD_WAVE = wave;
    EXPECT_NE(shown[0].find("theta ranges"), std::string::npos);
    EXPECT_NE(shown[0].find("d_hkl ranges"), std::string::npos);
    EXPECT_EQ(shown[1], shown[0]);
    EXPECT_EQ(placed[1], placed[0]);
    EXPECT_EQ(ranges[1], ranges[0]);
}

TEST_F(ShellTables, DRangesAreTheSmallestAndLargestDOfTheShell) {
    // In theta order (decreasing d), as the list stands after the first merging step.
    hold(4);
    const float d[] = {2.0f, 1.9f, 1.1f, 1.0f};
    for (int i = 0; i < 4; ++i) HM::D_HKL(static_cast<std::size_t>(i + 1)) = d[i];
    // Left behind by an earlier table: not shown.
    GLOBAL_VARIABLES::D_SHELL_MAX(9) = 7.0f;
    STAT_REPARTITION_D_HKL();
    const std::string header = info("           d_hkl range" + std::string(" ") + kShort);
    const std::string top = info(" ") + info("   ---- Number of reflections in d_hkl ranges:") + info(" ") + header;
    EXPECT_EQ(console(),
              // Equal widths: 1.1 lies on the first limit (1.0 + 0.1 x 1.0) and stays in shell 1.
              top + info("         1.00 --  1.10          2 ( 50.000 %)          35.00          30.00          40.00          35.00") +
                  info("         1.90 --  1.90          1 ( 25.000 %)          20.00          20.00          20.00          20.00") +
                  info("         2.00 --  2.00          1 ( 25.000 %)          10.00          10.00          10.00          10.00") +
                  info("") + top +
                  // Runs of the list: positions 1, 2, 3, 4 in shells 3, 5, 8 and 10.
                  info("         2.00 --  2.00                      1          10.00          10.00          10.00          10.00") +
                  info("         1.90 --  1.90                      1          20.00          20.00          20.00          20.00") +
                  info("         1.10 --  1.10                      1          30.00          30.00          30.00          30.00") +
                  info("         1.00 --  1.00                      1          40.00          40.00          40.00          40.00") +
                  info(""));
    EXPECT_EQ(shells(), (std::vector<int>{3, 5, 8, 10}));
}

TEST_F(ShellTables, AnEmptyOrMissingListPrintsTheFramesOnly) {
    const std::string stl = info(" ") + info("   ---- Number of reflections in sintheta/lambda ranges:") + info(" ") +
                            info("  sinTheta/lambda range" + kShort) + info(" ");
    const std::string d_frame = info(" ") + info("   ---- Number of reflections in d_hkl ranges:") + info(" ") +
                                info("           d_hkl range " + kShort) + info("");
    hold(0);
    STAT_REPARTITION_SINTHETA_LAMBDA();
    STAT_REPARTITION_D_HKL();
    EXPECT_EQ(console(), stl + d_frame + d_frame);
    // A count left behind by a failed read, with no arrays.
    HM::DEALLOCATE_HKL_ARRAYS();
    HM::N_REF = 30;
    STAT_REPARTITION_SINTHETA_LAMBDA();
    STAT_REPARTITION_D_HKL();
    EXPECT_EQ(console(), stl + d_frame + d_frame);
}

// A list of P 1 2/m 1 reflections in a 9 A cubic cell: several equivalents of each class in
// every shell, integral intensities (so that every sum of a shell is exact in any order).
struct Source {
    std::vector<std::array<int, 3>> hkl;
    std::vector<float> f2;
};

Source make_source() {
    Source s;
    std::mt19937 rng(25);
    std::uniform_int_distribution<int> noise(0, 40);
    for (int h = -5; h <= 5; ++h)
        for (int k = -5; k <= 5; ++k)
            for (int l = -5; l <= 5; ++l) {
                if (h == 0 && k == 0 && l == 0) continue;
                s.hkl.push_back({h, k, l});
                s.f2.push_back(static_cast<float>(2000 / (h * h + k * k + l * l) + noise(rng)));
            }
    return s;
}

TEST_F(ShellTables, FileOrderAndThetaOrderGiveTheSameTables) {
    using namespace GLOBAL_VARIABLES;
    const Source src = make_source();
    const int n = static_cast<int>(src.hkl.size());
    auto load = [&](const std::vector<int>& order) {
        HM::DEALLOCATE_HKL_ARRAYS();
        Max_ref = n;
        HM::ALLOCATE_HKL_ARRAYS();
        HM::N_REF = n;
        for (int i = 0; i < n; ++i) {
            const auto at = static_cast<std::size_t>(i + 1);
            const auto o = static_cast<std::size_t>(order[static_cast<std::size_t>(i)]);
            HM::H(at) = src.hkl[o][0];
            HM::K(at) = src.hkl[o][1];
            HM::L(at) = src.hkl[o][2];
            HM::F2(at) = src.f2[o];
            HM::SIG_F2(at) = 1.0f;
        }
        KEYWORD_FILE = KEYWORD_CELL = KEYWORD_WAVE = true;
        UNIT_CELL.PARAM = {9.0f, 9.0f, 9.0f, 90.0f, 90.0f, 90.0f};
        WAVELENGTH = 0.71073f;
        SpaceGroup_Tools::Set_SpaceGroup("P 1 2/m 1", SPG);
        HKL_SORTED_BY_THETA = false;
        THETA_HKL_COMPUTED = false;
        CALCUL_THETA();
        console();
    };
    struct Tables {
        std::string text;
        ShellStatsBlock sums;
    };
    auto tables = [&]() {
        STAT_REPARTITION_SINTHETA_LAMBDA();
        STAT_REPARTITION_THETA();
        STAT_REPARTITION_D_HKL();
        return Tables{console(), SHELL_STATS};
    };

    // The file order: shuffled.
    std::vector<int> file_order(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) file_order[static_cast<std::size_t>(i)] = i;
    std::shuffle(file_order.begin(), file_order.end(), std::mt19937(7));
    load(file_order);
    // The same reflections in increasing theta.
    std::vector<int> theta_order = file_order;
    {
        std::vector<float> theta(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) theta[static_cast<std::size_t>(file_order[static_cast<std::size_t>(i)])] = HM::THETA_HKL(static_cast<std::size_t>(i + 1));
        std::stable_sort(theta_order.begin(), theta_order.end(),
                         [&](int a, int b) { return theta[static_cast<std::size_t>(a)] < theta[static_cast<std::size_t>(b)]; });
    }
    const Tables shuffled = tables();
    EXPECT_TRUE(HKL_SORTED_BY_THETA);
    load(theta_order);
    const Tables sorted = tables();

    // Up to the equal-count d table: that one cuts the list by position, and reflections of
    // one theta (the equivalents of a class) may stand in either order after a sort.
    auto up_to_runs = [](const std::string& t) {
        const std::string title = "   ---- Number of reflections in d_hkl ranges:";
        return t.substr(0, t.find(title, t.find(title) + 1));
    };
    EXPECT_EQ(up_to_runs(shuffled.text), up_to_runs(sorted.text));
    EXPECT_NE(up_to_runs(sorted.text), sorted.text);
    for (int k = 1; k <= 15; ++k) {
        EXPECT_EQ(shuffled.sums.STL_SHELLS.RMERGE_SHELL(k), sorted.sums.STL_SHELLS.RMERGE_SHELL(k)) << k;
        if (k <= 12) {
            EXPECT_EQ(shuffled.sums.THETA_SHELLS.RMERGE_SHELL(k), sorted.sums.THETA_SHELLS.RMERGE_SHELL(k)) << k;
        }
    }
    // Several shells carry R factors: the comparison is not between empty columns.
    int with_r = 0;
    for (int k = 1; k <= 15; ++k) with_r += sorted.sums.STL_SHELLS.RMERGE_SHELL(k) > 0.0f;
    EXPECT_GE(with_r, 3) << sorted.text;
}

// The smallest and the largest F2 of a shell are the first of equal values met (a zero keeps
// its sign), a NaN F2 is neither, and each shell keeps its own; in both tables, whose shells
// here are 2 (sin(theta)/lambda 0.15, theta 7) and 3 (0.25, 12).
TEST_F(ShellTables, ExtremesOfAShellAreTheFirstOfEqualValues) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float f2[] = {-0.0f, 0.0f, nan, 0.0f, -0.0f, 5.0f, -0.0f, 0.0f};
    const int shell[] = {2, 2, 2, 3, 3, 3, 2, 2};
    hold(8);
    for (std::size_t i = 1; i <= 8; ++i) {
        const bool second = shell[i - 1] == 3;
        HM::F2(i) = f2[i - 1];
        HM::SINTHETA_LAMBDA(i) = second ? 0.25f : 0.15f;
        HM::THETA_HKL(i) = second ? 12.0f : 7.0f;
    }
    STAT_REPARTITION_SINTHETA_LAMBDA();
    STAT_REPARTITION_THETA();
    for (const GLOBAL_VARIABLES::ShellTableSums* t : {&GLOBAL_VARIABLES::STL_SHELLS, &GLOBAL_VARIABLES::THETA_SHELLS}) {
        EXPECT_EQ(t->NB_SHELL(2), 5);
        EXPECT_EQ(t->NB_SHELL(3), 3);
        EXPECT_EQ(t->F2_MIN_SHELL(2), 0.0f);
        EXPECT_TRUE(std::signbit(t->F2_MIN_SHELL(2)));
        EXPECT_EQ(t->F2_MAX_SHELL(2), 0.0f);
        EXPECT_TRUE(std::signbit(t->F2_MAX_SHELL(2)));
        EXPECT_EQ(t->F2_MIN_SHELL(3), 0.0f);
        EXPECT_FALSE(std::signbit(t->F2_MIN_SHELL(3)));
        EXPECT_EQ(t->F2_MAX_SHELL(3), 5.0f);
        EXPECT_TRUE(std::isnan(t->F2_MEAN_SHELL(2)));
        EXPECT_EQ(t->F2_MEAN_SHELL(3), 5.0f / 3.0f);
    }
}

}  // namespace
