// The reflection-list tools: the most intense reflections, the difference of two reflection
// files, the ordered exchange sorts and the ordered copies; the extremes of a column.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "tests/src/app_fixture.h"
#include "base/FileSys.h"
#include "base/Parallel.h"
#include "src/mirvante_mod.h"
#include "src/sort.h"
#include "src/sort/extremes.h"
#include "src/sort/lists.h"
#include "tests/base/output_lines.h"
#include "tests/base/temp_folder.h"

namespace {

using namespace GLOBAL_VARIABLES;
using test_support::in_order;
using test_support::lines_of;

class SortListsTest : public test_support::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        Max_ref = 10;
        HKL_MODULE::ALLOCATE_HKL_ARRAYS();
    }
    void TearDown() override {
        HKL_MODULE::DEALLOCATE_HKL_ARRAYS();
        HKL_MODULE::N_REF = 0;
        AppTest::TearDown();
    }
    // Rows with the given keys; h holds the row's letter (a = 1, b = 2, ...).
    struct Rows {
        std::vector<float> z, f2, sig, cos1;
        std::vector<int> h, k, l, code;
        explicit Rows(std::vector<float> keys) : z(std::move(keys)) {
            const std::size_t n = z.size();
            f2 = sig = cos1 = std::vector<float>(n);
            h = k = l = code = std::vector<int>(n);
            for (std::size_t i = 0; i < n; ++i) {
                h[i] = static_cast<int>(i) + 1;
                f2[i] = 10.0f * static_cast<float>(i + 1);
                code[i] = static_cast<int>(i) + 100;
                cos1[i] = static_cast<float>(i) * 0.5f;
            }
        }
        ORDERED_SORT_COLUMNS columns(bool with_cosine) {
            ORDERED_SORT_COLUMNS c{z, h, k, l, f2, sig, code};
            if (with_cosine) c.COS[0] = cos1;
            return c;
        }
    };
    void hold(const std::vector<std::array<float, 5>>& reflections) {
        HKL_MODULE::N_REF = static_cast<int>(reflections.size());
        for (std::size_t i = 1; i <= reflections.size(); ++i) {
            const auto& r = reflections[i - 1];
            HKL_MODULE::H(i) = static_cast<int>(r[0]);
            HKL_MODULE::K(i) = static_cast<int>(r[1]);
            HKL_MODULE::L(i) = static_cast<int>(r[2]);
            HKL_MODULE::F2(i) = r[3];
            HKL_MODULE::SIG_F2(i) = r[4];
        }
        KEYWORD_FILE = HKL_DATA_READ = true;
    }
};

TEST_F(SortListsTest, ExchangeSortsMoveWholeRowsAndAreNotStable) {
    Rows up({2.0f, 2.0f, 1.0f});
    CLASSEMENT_PAR_ORDRE_CROISSANT("d    ", 3, up.columns(true));
    EXPECT_EQ(up.h, (std::vector<int>{3, 2, 1}));  // c, b, a
    EXPECT_EQ(up.code, (std::vector<int>{102, 101, 100}));
    EXPECT_EQ(up.cos1, (std::vector<float>{1.0f, 0.5f, 0.0f}));
    Rows down({1.0f, 1.0f, 2.0f});
    CLASSEMENT_PAR_ORDRE_DECROISSANT("int  ", 3, down.columns(false));
    EXPECT_EQ(down.h, (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(down.f2, (std::vector<float>{30.0f, 20.0f, 10.0f}));
    // A NaN key never moves; the other rows are ordered around it.
    Rows nan({3.0f, std::nanf(""), 1.0f});
    CLASSEMENT_PAR_ORDRE_CROISSANT("stl  ", 3, nan.columns(false));
    EXPECT_EQ(nan.h, (std::vector<int>{3, 2, 1}));
    console();
}

TEST_F(SortListsTest, ProgressLinesEveryThousandStepsAndTheClosingLine) {
    struct Case {
        int n;
        std::vector<std::string> steps;
    };
    for (const Case& c : {Case{1000, {"1000"}}, Case{1001, {"1000", "1001"}}, Case{2001, {"1000", "2000", "2001"}}}) {
        Rows rows(std::vector<float>(static_cast<std::size_t>(c.n), 1.0f));
        CLASSEMENT_PAR_ORDRE_CROISSANT("theta", c.n, rows.columns(false));
        const std::vector<std::string> got = lines_of(console());
        ASSERT_EQ(got.size(), c.steps.size()) << c.n;
        for (std::size_t i = 0; i < got.size(); ++i)
            EXPECT_EQ(got[i].substr(0, 14), "     ...  " + c.steps[i]) << got[i];
    }
    // The layouts of the two routines at step 1000.
    Rows one({1.25f});
    one.h[0] = 1;
    one.k[0] = -2;
    one.l[0] = 3;
    std::vector<float> keys(1000, 1.25f);
    std::vector<int> h(1000, 1), k(1000, -2), l(1000, 3), code(1000);
    std::vector<float> f2(1000), sig(1000);
    CLASSEMENT_PAR_ORDRE_CROISSANT("d_hkl", 1000, {keys, h, k, l, f2, sig, code});
    EXPECT_EQ(MESSAGE_TEXT, "   ...  1000 ...   d_hkl =    1.25000  (   1  -2   3)");
    EXPECT_EQ(MESSAGE_TEXT.size(), 53u);
    CLASSEMENT_PAR_ORDRE_DECROISSANT("int", 1000, {keys, h, k, l, f2, sig, code});
    EXPECT_EQ(MESSAGE_TEXT, "   ...  1000 ...   Intensity =    1.25000");
    // A type neither table knows keeps the routine's last label; n below 1 does nothing.
    CLASSEMENT_PAR_ORDRE_CROISSANT("STL  ", 1, one.columns(false));
    EXPECT_EQ(MESSAGE_TEXT, "   ...     1 ...   d_hkl =    1.25000  (   1  -2   3)");
    CLASSEMENT_PAR_ORDRE_DECROISSANT("isigx", 1, one.columns(false));
    EXPECT_EQ(MESSAGE_TEXT, "   ...     1 ...   Intensity =    1.25000");
    CLASSEMENT_PAR_ORDRE_DECROISSANT("isig", 1, one.columns(false));
    EXPECT_EQ(MESSAGE_TEXT, "   ...     1 ...   I/sig =    1.25000");
    console();
    CLASSEMENT_PAR_ORDRE_CROISSANT("d    ", 0, one.columns(false));
    EXPECT_EQ(console(), "");
}

TEST_F(SortListsTest, OrderedCopies) {
    const std::vector<int> order = {3, 1, 4, 2};
    std::vector<float> r = {5, 9, 1, 7};
    ORDERED_REAL_ARRAY(4, r, order, "+  ");
    EXPECT_EQ(r, (std::vector<float>{1, 5, 7, 9}));
    std::vector<int> i = {5, 9, 1, 7};
    ORDERED_INT_ARRAY(4, i, order, "-");
    EXPECT_EQ(i, (std::vector<int>{9, 7, 5, 1}));
    // Another direction, a leading blank or a position outside 1..n leave the array as it was.
    for (const char* d : {"x", " +"}) {
        ORDERED_INT_ARRAY(4, i, order, d);
        EXPECT_EQ(i, (std::vector<int>{9, 7, 5, 1})) << d;
    }
    ORDERED_INT_ARRAY(4, i, std::vector<int>{1, 2, 3, 5}, "+");
    EXPECT_EQ(i, (std::vector<int>{9, 7, 5, 1}));
    ORDERED_INT_ARRAY(0, i, order, "+");
    EXPECT_EQ(i, (std::vector<int>{9, 7, 5, 1}));
}

TEST_F(SortListsTest, MostIntenseReflections) {
    hold({{1, 0, 0, 5, 1}, {0, 1, 0, 9, 2}, {0, 0, 1, 1, 3}, {1, 1, 0, 7, 4}});
    N_LIST_MAX = 3;
    LIST_HKL_MAX();
    EXPECT_EQ(console(), "   \n     List of most intensive reflections:\n   \n"
                         "       1     2   0   1   0    9.00    2.00\n"
                         "       2     4   1   1   0    7.00    4.00\n"
                         "       3     1   1   0   0    5.00    1.00\n");
    EXPECT_EQ(N_LIST_MAX, 3);
    for (int count : {-999, 10}) {
        N_LIST_MAX = count;
        LIST_HKL_MAX();
        EXPECT_EQ(lines_of(console()).size(), 3u + 4u);
        EXPECT_EQ(N_LIST_MAX, 4);
    }
    N_LIST_MAX = -5;
    LIST_HKL_MAX();
    EXPECT_EQ(lines_of(console()).size(), 3u);
    // A read that failed leaves no list to show.
    HKL_DATA_READ = false;
    LIST_HKL_MAX();
    EXPECT_TRUE(in_order(console(), {"    !! FILE keyword mandatory for the most intensive reflections search procedure !!"}));
}

TEST_F(SortListsTest, DifferenceOfTwoReflectionFiles) {
    test_support::write_file("a.hkl", "   1   0   0  100.00    3.00   1\n   0   1   0   50.00    2.00   1\n"
                                      "   1   x   1   50.00    2.00   1\n   0   0   2   20.00    3.00   1\n");
    test_support::write_file("b.hkl", "   0   1   0   40.00    1.50   1\n   1   0   0   90.00    4.00   1\n"
                                      "   1   0   0   80.00    4.00   1\n   0   0   2   10.00    4.00   1\n");
    FILENAME_IN.HKL_DIFF(1) = "a.hkl";
    FILENAME_IN.HKL_DIFF(2) = "b.hkl";
    HKL_DIFF_ROUTINE();
    EXPECT_EQ(test_support::read_file("HKL_diff.hkl"),
              "   1   0   0   10.00    5.00\n   0   1   0   10.00    2.50\n   0   0   2   10.00    5.00\n");
    EXPECT_EQ(console(), "   \n    >> HKL_diff.hkl file has been created.\n   \n");
    // Zero indices end the second file: what follows has no partner.
    test_support::write_file("b.hkl", "   0   1   0   40.00    1.50   1\n   0   0   0    0.00    0.00   0\n"
                                      "   1   0   0   90.00    4.00   1\n");
    HKL_DIFF_ROUTINE();
    EXPECT_EQ(test_support::read_file("HKL_diff.hkl"), "   0   1   0   10.00    2.50\n");
    // An .int second file is read with the layout of its second line.
    test_support::write_file("b.int", "title\n(3I4,2F10.3)\nthird\n   1   0   0    90.000     4.000\n");
    FILENAME_IN.HKL_DIFF(2) = "b.int";
    HKL_DIFF_ROUTINE();
    EXPECT_EQ(test_support::read_file("HKL_diff.hkl"), "   1   0   0   10.00    5.00\n");
    console();
}

TEST_F(SortListsTest, TheOutputIsNeverOneOfTheInputs) {
    test_support::write_file("HKL_diff.hkl", "   1   0   0  100.00    3.00   1\n");
    test_support::write_file("a.hkl", "   1   0   0  100.00    3.00   1\n");
    for (const auto& [one, two] : {std::pair{"a.hkl", "HKL_diff.hkl"}, std::pair{"./HKL_diff.hkl", "a.hkl"}}) {
        FILENAME_IN.HKL_DIFF(1) = one;
        FILENAME_IN.HKL_DIFF(2) = two;
        HKL_DIFF_ROUTINE();
        EXPECT_EQ(console(), "   \n    >> HKL_diff.hkl cannot be one of the compared files !\n   \n");
        EXPECT_EQ(test_support::read_file("HKL_diff.hkl"), "   1   0   0  100.00    3.00   1\n");
    }
}

// The least and largest values that `if (x < lo) lo = x; if (x > hi) hi = x;` over v leaves,
// from lo = start and hi = -start.
std::pair<float, float> extremes_in_order(const std::vector<float>& v, float start) {
    float lo = start, hi = -start;
    for (const float x : v) {
        if (x < lo) lo = x;
        if (x > hi) hi = x;
    }
    return {lo, hi};
}

// The extremes taken four at a time are the bits a pass in order leaves: the first of equal
// values (0 before -0 or after it, in any of the four runs), NaNs passed over, the values
// after the last group of four, and the start value where nothing is better.
TEST(SortExtremes, FirstExtremesAreThoseOfAPassInOrder) {
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    constexpr float inf = std::numeric_limits<float>::infinity();
    const std::vector<std::vector<float>> columns = {
        {},
        {3.0f},
        {nan, nan, nan},
        {5.0f, 1.0f, 7.0f, 2.0f, 1.0f, 9.0f, 0.5f},
        {0.0f, 3.0f, 2.0f, 1.0f, 4.0f, -0.0f, 6.0f, 7.0f},
        {-0.0f, 3.0f, 2.0f, 1.0f, 4.0f, 0.0f, 6.0f, 7.0f},
        {3.0f, 2.0f, -0.0f, 5.0f, 0.0f, 1.0f, 6.0f, 7.0f, 8.0f},
        {-0.0f, 0.0f, -0.0f, 0.0f, 0.0f, -0.0f},
        {nan, 2.0f, inf, nan, -inf, 4.0f, nan, 1.0f, 8.0f, -3.0f, nan},
        {inf, nan, inf, inf, nan},
        {8.0f, 7.0f, 6.0f, 5.0f, 4.0f, 3.0f, 2.0f, 1.0f, 0.0f, -0.0f, 0.0f},
    };
    const auto bits = [](float x) { return std::bit_cast<std::uint32_t>(x); };
    for (std::size_t c = 0; c < columns.size(); ++c) {
        const std::vector<float>& v = columns[c];
        for (const float start : {inf, std::numeric_limits<float>::max(), 2.5f}) {
            const auto [lo, hi] = extremes_in_order(v, start);
            EXPECT_EQ(bits(SORT_EXTREMES::first_min(v.data(), v.size(), start)), bits(lo)) << "column " << c;
            EXPECT_EQ(bits(SORT_EXTREMES::first_max(v.data(), v.size(), -start)), bits(hi)) << "column " << c;
            float both_lo = 0.0f, both_hi = 0.0f;
            SORT_EXTREMES::first_min_max(v.data(), v.size(), start, -start, both_lo, both_hi);
            EXPECT_EQ(bits(both_lo), bits(lo)) << "column " << c;
            EXPECT_EQ(bits(both_hi), bits(hi)) << "column " << c;
        }
    }
}

// A long column shared among threads leaves the same bits: of equal least values (0 and -0)
// the first in the list, whichever stretch holds it, NaNs passed over, the start value where
// nothing is better.
TEST(SortExtremes, SharedColumnsGiveThePassInOrder) {
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    constexpr float inf = std::numeric_limits<float>::infinity();
    std::vector<std::vector<float>> columns(4, std::vector<float>(1000, 5.0f));
    columns[0][700] = -0.0f;
    columns[0][300] = 0.0f;
    columns[0][999] = -0.0f;
    for (std::size_t p = 0; p < 1000; p += 7) columns[1][p] = nan;
    columns[1][500] = 9.0f;
    columns[1][501] = -2.0f;
    for (float& x : columns[2]) x = nan;
    for (std::size_t p = 0; p < 1000; ++p) columns[3][p] = static_cast<float>((p * 37) % 101) - 50.0f;
    const auto bits = [](float x) { return std::bit_cast<std::uint32_t>(x); };
    const unsigned threads = base::set_worker_count_for_test(4);
    const std::size_t grain = base::set_piece_grain_for_test(3);
    for (std::size_t c = 0; c < columns.size(); ++c) {
        const std::vector<float>& v = columns[c];
        for (const float start : {inf, std::numeric_limits<float>::max(), 2.5f}) {
            const auto [lo, hi] = extremes_in_order(v, start);
            float shared_lo = 0.0f, shared_hi = 0.0f;
            SORT_EXTREMES::shared_min_max(v.data(), v.size(), start, -start, shared_lo, shared_hi);
            EXPECT_EQ(bits(shared_lo), bits(lo)) << "column " << c;
            EXPECT_EQ(bits(shared_hi), bits(hi)) << "column " << c;
        }
    }
    base::set_worker_count_for_test(threads);
    base::set_piece_grain_for_test(grain);
}

}  // namespace
