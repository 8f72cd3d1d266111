// The F2/sigma and F2/F2_max distributions and the file checksum.
#include <gtest/gtest.h>

#include <cmath>

#include <array>
#include <string>
#include <vector>

#include "app_fixture.h"
#include "base/Fields.h"
#include "base/Units.h"
#include "src/calculs.h"
#include "src/mirvante_mod.h"
#include "src/stat_data.h"
#include "tests/base/output_lines.h"

namespace {

namespace HM = HKL_MODULE;
using test_support::info;

class IntensityStats : public test_support::AppTest {
protected:
    void TearDown() override {
        HM::DEALLOCATE_HKL_ARRAYS();
        HM::N_REF = 0;
        test_support::AppTest::TearDown();
    }
    void hold(const std::vector<std::pair<float, float>>& f2_sig) {
        GLOBAL_VARIABLES::Max_ref = static_cast<int>(f2_sig.size()) + 2;
        HM::ALLOCATE_HKL_ARRAYS();
        HM::N_REF = static_cast<int>(f2_sig.size());
        for (std::size_t i = 0; i < f2_sig.size(); ++i) {
            HM::F2(i + 1) = f2_sig[i].first;
            HM::SIG_F2(i + 1) = f2_sig[i].second;
        }
    }
};

// The expected block from the eight F2/sigma counts, the eleven classes (11 down to 1) and
// the number of reflections.
std::string block(const std::vector<int>& sig, const std::vector<int>& cls, int n) {
    auto pct = [n](int c) { return base::fmt_F(n ? 100.0f * static_cast<float>(c) / static_cast<float>(n) : 0.0f, 7, 3); };
    const char* sig_labels[] = {"10.", " 5.", " 4.", " 3.", " 2.", " 1."};
    std::string s = info("   ---- Statistics on F2/sig:");
    for (int i = 0; i < 6; ++i)
        s += info(std::string("         . F2/sig >= ") + sig_labels[i] + ": " + base::fmt_I(sig[i], 8) + "  (" + pct(sig[i]) + " %)");
    s += info("         . F2/sig  <  1.: " + base::fmt_I(sig[6], 8) + "  (" + pct(sig[6]) + " %)");
    s += info("         .     F2  <  0.: " + base::fmt_I(sig[7], 8) + "  (" + pct(sig[7]) + " %)");
    s += info(" ") + info("   ---- Statistics on F2/F2_max:");
    const char* hi[] = {"1.0", "0.9", "0.8", "0.7", "0.6", "0.5", "0.4", "0.3", "0.2", "0.1"};
    for (int k = 0; k < 10; ++k)
        s += info(std::string("         . ") + hi[k] + " >=  F2/F2_max > " + (k < 9 ? hi[k + 1] : "0.0") + ": " +
                  base::fmt_I(cls[k], 8) + " (" + pct(cls[k]) + " %)");
    s += info("         . 0.0 <=  F2/F2_max      : " + base::fmt_I(cls[10], 8) + " (" + pct(cls[10]) + " %)");
    s += info(" ");
    int running = 0;
    for (int k = 0; k < 10; ++k) {
        running += cls[k];
        s += info(std::string("         . F2/F2_max > ") + (k < 9 ? hi[k + 1] : "0.0") + ": " + pct(running) + " %");
    }
    s += info("         . F2/F2_max < 0.0: " + pct(cls[10]) + " %");
    return s + info(" ");
}

TEST_F(IntensityStats, SigmaLevelsAndFractionClassesAtTheirLimits) {
    // F2/sig 7 (levels 1-5), exactly 1 (level 1 only), 0.5; F2 = 0.00005 counts as negative,
    // 0.0001 does not; the largest F2 in the top class, exactly 0.9 of it in the next,
    // F2 = 0 in class 1.
    hold({{70.0f, 10.0f}, {100.0f, 100.0f}, {0.5f, 1.0f}, {0.00005f, 1.0f}, {0.0001f, 1.0f}, {1000.0f, 10.0f},
          {900.0f, 1000.0f}, {0.0f, 1.0f}});
    TEST_RATIO_I_SIG();
    EXPECT_EQ(console(), block({1, 2, 2, 2, 2, 3, 5, 2}, {1, 1, 0, 0, 0, 0, 0, 0, 0, 5, 1}, 8));
}

TEST_F(IntensityStats, AllNegativeGoesToTheTopClassAndAZeroMaximumToClassOne) {
    hold({{-2.0f, 1.0f}, {-5.0f, 1.0f}});
    TEST_RATIO_I_SIG();
    EXPECT_EQ(console(), block({0, 0, 0, 0, 0, 0, 2, 2}, {2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 2));
    HM::DEALLOCATE_HKL_ARRAYS();
    hold({{0.0f, 1.0f}, {-1.0f, 1.0f}});
    TEST_RATIO_I_SIG();
    EXPECT_EQ(console(), block({0, 0, 0, 0, 0, 0, 2, 2}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2}, 2));
}

TEST_F(IntensityStats, AnEmptyOrMissingListPrintsZeros) {
    hold({});
    TEST_RATIO_I_SIG();
    const std::string empty = block({0, 0, 0, 0, 0, 0, 0, 0}, std::vector<int>(11, 0), 0);
    EXPECT_EQ(console(), empty);
    EXPECT_TRUE(test_support::holds(empty, "       0  (  0.000 %)"));
    HM::DEALLOCATE_HKL_ARRAYS();
    HM::N_REF = 40;  // a count left behind by a failed read
    TEST_RATIO_I_SIG();
    EXPECT_EQ(console(), empty);
}

TEST_F(IntensityStats, ChecksumOfTheLinesUpToTheirLastCharacter) {
    struct Case {
        std::string content;
        long long sum;
    };
    const std::string long_line = std::string(256, 'a') + std::string(44, 'b');
    const std::vector<Case> cases = {
        {"abc\n", 294}, {"abc   \n\n\n", 294}, {" abc\n", 326}, {"", 0}, {"a\nb\n", 195},
        {long_line + "\n", 256LL * 97},
        // Codes above 127 count as unsigned bytes.
        {std::string("\xff\xff\xff\xff\xff\xff\xff\xff\n"), 8 * 255},
    };
    for (const Case& c : cases) {
        test_support::write_file(dir_.file("sum.txt"), c.content);
        ASSERT_EQ(base::open_unit(22, "sum.txt", base::OpenMode::Old), 0);
        CHECKSUM_CALCULATION("sum.txt");
        EXPECT_EQ(console(), info("") + info("sum.txt CHECKSUM = " + base::fmt_I(c.sum, 16)) + info("")) << c.content;
        EXPECT_FALSE(base::unit_is_open(22));
    }
}

TEST_F(IntensityStats, ChecksumWrapsToANegativeValue) {
    // Records of 300 bytes of code 255, of which 256 count: 32900 of them pass 2^31 - 1.
    const std::string record = std::string(300, '\xff') + "\n";  // 256 * 255 = 65280 each
    std::string content;
    const long long lines = 32900;  // 32900 * 65280 = 2,147,712,000 > 2^31 - 1
    content.reserve(static_cast<std::size_t>(lines) * record.size());
    for (long long i = 0; i < lines; ++i) content += record;
    test_support::write_file(dir_.file("big.txt"), content);
    ASSERT_EQ(base::open_unit(22, "big.txt", base::OpenMode::Old), 0);
    CHECKSUM_CALCULATION("big.txt");
    const long long wrapped = lines * 65280LL - 4294967296LL;
    EXPECT_EQ(console(), info("") + info("big.txt CHECKSUM = " + base::fmt_I(wrapped, 16)) + info(""));
}

// The E statistics block from its three means and the verdict.
std::string e_block(const std::string& e2, const std::string& e, const std::string& cent, const std::string& verdict) {
    return info("   ---- E and E2 statistics:") + info("") + info("   . Mean squared normalized structure factor:  " + e2) +
           info("   . Mean normalized structure factor:          " + e +
                " (centro: <|E|>~0.80 ; non-centro : <|E|>~0.89)") +
           info("   . Centric structure:  <|E2-1|> = 0.967") + info("   . Acentric structure: <|E2-1|> = 0.736") +
           info("   . Current value of    <|E2-1|> = " + cent) + info("") + info("   >> Structure is probably " + verdict) +
           info("");
}

class EStatistics : public IntensityStats {
protected:
    void hold_hkl(const std::vector<std::array<int, 3>>& hkl, const std::vector<float>& f2) {
        std::vector<std::pair<float, float>> f2_sig;
        for (float v : f2) f2_sig.push_back({v, 1.0f});
        hold(f2_sig);
        for (std::size_t i = 0; i < hkl.size(); ++i) {
            HM::H(i + 1) = hkl[i][0];
            HM::K(i + 1) = hkl[i][1];
            HM::L(i + 1) = hkl[i][2];
        }
    }
};

TEST_F(EStatistics, OneShellNormalisesByTheMeanOfTheList) {
    // No cell: every reflection in shell 1. F2 100 and 120: E^2 = 100/110 and 120/110.
    hold_hkl({{1, 2, 3}, {-1, 2, -3}}, {100.0f, 120.0f});
    STATISTICS_ON_E2();
    EXPECT_EQ(console(), e_block("1.000", "0.999", "0.091", "acentric"));
    // One reflection: E = 1, <|E2-1|> = 0.
    HM::DEALLOCATE_HKL_ARRAYS();
    hold_hkl({{1, 0, 0}}, {50.0f});
    GLOBAL_VARIABLES::UNIT_CELL.PARAM = {10, 10, 10, 90, 90, 90};
    STATISTICS_ON_E2();
    EXPECT_EQ(console(), e_block("1.000", "1.000", "0.000", "acentric"));
    EXPECT_FLOAT_EQ(HM::E(1), 1.0f);
}

// Indices a damaged file can hold: their squares do not fit in a 32-bit integer (the
// sanitizer build stops on such an overflow), the statistics still run.
TEST_F(EStatistics, IndicesBeyondTheIntegerSquareRange) {
    GLOBAL_VARIABLES::UNIT_CELL.PARAM = {10, 10, 10, 90, 90, 90};
    hold_hkl({{100300, 0, 0}, {1, 1, 100300}}, {100.0f, 50.0f});
    STATISTICS_ON_E2();
    EXPECT_TRUE(std::isfinite(HM::E(1)));
    console();
}

TEST_F(EStatistics, NegativeIntensitiesCountAsZeroAndAZeroShellGivesZeroE) {
    // 1 0 0 alone in shell 1, 10 0 0 alone in shell 20 with only a negative intensity: its
    // mean is 0, its E is 0 (not 0 / 0), and every mean stays a number. The list keeps the
    // intensity as read.
    GLOBAL_VARIABLES::UNIT_CELL.PARAM = {10, 10, 10, 90, 90, 90};
    hold_hkl({{1, 0, 0}, {10, 0, 0}}, {100.0f, -5.0f});
    STATISTICS_ON_E2();
    EXPECT_EQ(console(), e_block("0.500", "0.500", "0.500", "acentric"));
    EXPECT_EQ(HM::F2(2), -5.0f);
    EXPECT_EQ(HM::E(2), 0.0f);
    // Two reflections that agree with a centric distribution in one shell: 0 and 2 <F2>.
    HM::DEALLOCATE_HKL_ARRAYS();
    hold_hkl({{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {0.0f, 0.0f, 300.0f});
    STATISTICS_ON_E2();
    EXPECT_EQ(console(), e_block("1.000", "0.577", "1.333", "centric"));
}

// Long runs of one shell (here two runs of 16, shells 1 and 20) are summed a run at a time:
// F2 50 and 150 about the mean 100 of each shell, E^2 = 0.5 and 1.5.
TEST_F(EStatistics, RunsOfOneShell) {
    GLOBAL_VARIABLES::UNIT_CELL.PARAM = {10, 10, 10, 90, 90, 90};
    std::vector<std::array<int, 3>> hkl;
    std::vector<float> f2;
    for (const int h : {1, 10})
        for (int i = 0; i < 16; ++i) {
            hkl.push_back({h, 0, 0});
            f2.push_back(i % 2 == 0 ? 50.0f : 150.0f);
        }
    hold_hkl(hkl, f2);
    STATISTICS_ON_E2();
    EXPECT_EQ(console(), e_block("1.000", "0.966", "0.500", "acentric"));
    EXPECT_FLOAT_EQ(HM::E(17), std::sqrt(0.5f));
    EXPECT_FLOAT_EQ(HM::E(32), std::sqrt(1.5f));
}

TEST_F(EStatistics, AnEmptyListShowsTheTitleOnly) {
    hold_hkl({}, {});
    STATISTICS_ON_E2();
    EXPECT_EQ(console(), info("   ---- E and E2 statistics:") + info(""));
}

}  // namespace
