/*
 * Exercises the random source, the clock and the environment lookup, each of which keeps state for
 * the whole process. The tests therefore set that state themselves and undo overrides, apart from
 * the first, which needs a source nobody has seeded. Sequences are compared by seeding again and
 * drawing the same number of values.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <set>
#include <vector>

#include "base/Clock.h"
#include "base/Env.h"
#include "base/Random.h"

namespace {

// --- Random source. The first test runs before anything else in this program seeds it.

std::vector<std::uint32_t> draws(int n) {
    std::vector<std::uint32_t> v;
    for (int i = 0; i < n; ++i) v.push_back(base::random_next_u32());
    return v;
}

TEST(Random, UnseededSourceStartsFromTheDefaultSeed) {
    std::int32_t s1 = 0, s2 = 0;
    base::random_get_seed(s1, s2);
    EXPECT_EQ(s1, base::RANDOM_DEFAULT_SEED_1);
    EXPECT_EQ(s2, base::RANDOM_DEFAULT_SEED_2);
    const auto first = draws(8);
    // Seeding explicitly with the defaults must replay the eight draws. This also shows that
    // reading the seed beforehand did not advance the source.
    base::random_seed(base::RANDOM_DEFAULT_SEED_1, base::RANDOM_DEFAULT_SEED_2);
    EXPECT_EQ(draws(8), first);
}

TEST(Random, SameSeedSameSequence) {
    // Negative, zero and extreme halves are included, and each pair must be reported back
    // unchanged.
    const std::int32_t seeds[][2] = {{1, 2}, {-7, 123456}, {42, 0}, {0, 0}, {INT32_MIN, INT32_MAX}};
    std::set<std::vector<std::uint32_t>> distinct;
    for (const auto& s : seeds) {
        base::random_seed(s[0], s[1]);
        std::int32_t g1 = 0, g2 = 0;
        base::random_get_seed(g1, g2);
        EXPECT_EQ(g1, s[0]);
        EXPECT_EQ(g2, s[1]);
        const auto a = draws(100);
        std::vector<float> fa;
        // The floats follow the same 100 integer draws in both runs, so they are compared at the
        // same place in the sequence.
        for (int i = 0; i < 50; ++i) fa.push_back(base::random_uniform());
        base::random_seed(s[0], s[1]);
        EXPECT_EQ(draws(100), a);
        std::vector<float> fb;
        for (int i = 0; i < 50; ++i) fb.push_back(base::random_uniform());
        EXPECT_EQ(fa, fb);
        // A valid seed gives a varied sequence, whatever zeros it holds.
        EXPECT_GT(std::set<std::uint32_t>(a.begin(), a.end()).size(), 95u);
        distinct.insert(a);
    }
    // Five seed pairs must leave five different sequences in the set; two seeds leading to the
    // same draws would shrink it.
    EXPECT_EQ(distinct.size(), std::size(seeds));
    base::random_seed(42, 0);
    const auto zero = draws(4);
    // Changing just the second half of the seed must change the sequence too.
    base::random_seed(42, 1);
    EXPECT_NE(draws(4), zero);
}

TEST(Random, DeviatesLieStrictlyBetweenZeroAndOne) {
    // All-zero bits give 2^-24 and all-one bits 1 - 2^-24, the largest float below 1, so rounding
    // must not reach either end. The doubles do the same with 2^-53.
    EXPECT_EQ(base::uniform_float_from_bits(0), 0x1p-24f);
    EXPECT_EQ(base::uniform_float_from_bits(0xFFFFFFFFu), 1.0f - 0x1p-24f);
    EXPECT_LT(base::uniform_float_from_bits(0xFFFFFFFFu), 1.0f);
    EXPECT_EQ(base::uniform_double_from_bits(0), 0x1p-53);
    EXPECT_EQ(base::uniform_double_from_bits(~std::uint64_t{0}), 1.0 - 0x1p-53);
    EXPECT_LT(base::uniform_double_from_bits(~std::uint64_t{0}), 1.0);

    // A fixed seed makes the statistical checks below repeatable from run to run.
    base::random_seed(2026, 3);
    const int n = 200000;
    double sum_f = 0, sum_d = 0;
    // The lowest values start at 1 and the highest at 0, so the first draw replaces them.
    float lo_f = 1, hi_f = 0;
    double lo_d = 1, hi_d = 0;
    for (int i = 0; i < n; ++i) {
        const float u = base::random_uniform();
        const double d = base::random_uniform_double();
        ASSERT_GT(u, 0.0f);
        ASSERT_LT(u, 1.0f);
        ASSERT_GT(d, 0.0);
        ASSERT_LT(d, 1.0);
        sum_f += u;
        sum_d += d;
        lo_f = std::min(lo_f, u);
        hi_f = std::max(hi_f, u);
        lo_d = std::min(lo_d, d);
        hi_d = std::max(hi_d, d);
    }
    // Mean 1/2 with a standard error of about 0.00065.
    EXPECT_NEAR(sum_f / n, 0.5, 0.004);
    // The tolerance is about six standard errors, wide enough for an even source yet narrow enough
    // to show a bias.
    EXPECT_NEAR(sum_d / n, 0.5, 0.004);
    // Of 200000 even draws about 200 fall below 0.001 and as many above 0.999, so both tails
    // should be reached.
    EXPECT_LT(lo_f, 0.001f);
    EXPECT_GT(hi_f, 0.999f);
    EXPECT_LT(lo_d, 0.001);
    EXPECT_GT(hi_d, 0.999);
}

TEST(Random, ClockSeedsDiffer) {
    base::random_seed_from_clock();
    std::int32_t a1 = 0, a2 = 0;
    base::random_get_seed(a1, a2);
    const auto first = draws(4);
    // The pause lets the clock move on, so that the second seeding has a different time to work
    // from.
    base::sleep_milliseconds(2);
    base::random_seed_from_clock();
    std::int32_t b1 = 0, b2 = 0;
    base::random_get_seed(b1, b2);
    EXPECT_TRUE(a1 != b1 || a2 != b2);
    EXPECT_NE(draws(4), first);
    // The reported seed reproduces the sequence.
    base::random_seed(a1, a2);
    EXPECT_EQ(draws(4), first);
}

// --- Clock

class ClockTest : public ::testing::Test {
protected:
    // Runs even after a failed assertion, so a fixed date cannot leak into the next test.
    void TearDown() override { base::set_clock_override(std::nullopt); }
};

TEST_F(ClockTest, OverrideFixesTheDateAndTime) {
    const base::DateTime fixed{2026, 3, 2, 9, 5, 3, 0};
    base::set_clock_override(fixed);
    EXPECT_EQ(base::now(), fixed);
    base::sleep_milliseconds(5);
    EXPECT_EQ(base::now(), fixed);
    const long long ms = base::milliseconds_of_day();
    // 09:05:03 is 9 * 3600 + 5 * 60 + 3 = 32703 seconds. Unlike now(), the time of day keeps
    // running under an override, hence a range of one minute.
    EXPECT_GE(ms, 32'703'000);
    EXPECT_LT(ms, 32'703'000 + 60'000);
}

TEST_F(ClockTest, OverriddenTimeOfDayAdvancesAcrossMidnight) {
    base::set_clock_override(base::DateTime{2026, 3, 2, 23, 59, 59, 900});
    const long long start = base::milliseconds_of_day();
    EXPECT_GE(start, 86'399'900);
    EXPECT_LT(start, 86'400'000);
    // 100 ms remain before midnight, so a pause of 150 ms brings the count to at least 50 of the
    // new day.
    base::sleep_milliseconds(150);
    const long long later = base::milliseconds_of_day();
    EXPECT_GE(later, 50);  // past midnight: a new day's count
    EXPECT_LT(later, 60'000);
}

TEST_F(ClockTest, RealClockIsBackWithoutOverride) {
    base::set_clock_override(base::DateTime{1999, 1, 1, 0, 0, 0, 0});
    base::set_clock_override(std::nullopt);
    const base::DateTime t = base::now();
    EXPECT_GE(t.year, 2024);
    EXPECT_TRUE(t.month >= 1 && t.month <= 12);
    EXPECT_TRUE(t.day >= 1 && t.day <= 31);
    // A second of 60 is accepted, as the C library allows it for a leap second.
    EXPECT_TRUE(t.hour >= 0 && t.hour <= 23 && t.minute <= 59 && t.second <= 60);
    EXPECT_TRUE(t.millisecond >= 0 && t.millisecond <= 999);
    const long long ms = base::milliseconds_of_day();
    EXPECT_TRUE(ms >= 0 && ms < 86'400'000);
}

TEST_F(ClockTest, LocalDateTimeOfAMoment) {
    const char* old = std::getenv("TZ");
    // The text is copied because setenv may invalidate the pointer that getenv returned.
    const std::string saved = old ? old : "";
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    // The moment is given in seconds and nanoseconds: 456'000'000 ns must appear as 456 ms.
    EXPECT_EQ(base::local_date_time(1'772'442'303, 456'000'000), (base::DateTime{2026, 3, 2, 9, 5, 3, 456}));
    ::setenv("TZ", "CET-1", 1);
    ::tzset();
    // In POSIX notation "CET-1" lies one hour east of UTC, so 23:59:59 UTC on 2 March becomes
    // 00:59:59 on 3 March.
    EXPECT_EQ(base::local_date_time(1'772'495'999), (base::DateTime{2026, 3, 3, 0, 59, 59, 0}));
    // A TZ that was not set is removed again, since an empty TZ is not the same as none.
    if (old) {
        ::setenv("TZ", saved.c_str(), 1);
    } else {
        ::unsetenv("TZ");
    }
    ::tzset();
}

TEST_F(ClockTest, SteadyClockAndSleep) {
    const long long a = base::steady_milliseconds();
    base::sleep_milliseconds(20);
    base::sleep_milliseconds(-5);  // nothing to wait for
    EXPECT_GE(base::steady_milliseconds() - a, 20);
    EXPECT_GE(base::cpu_seconds(), 0.0);
}

// --- Environment

TEST(Env, OverridesComeFirstAndCanBeCleared) {
    ::setenv("MIRVANTE_TEST_VAR", "real", 1);
    ::unsetenv("MIRVANTE_TEST_UNSET");
    EXPECT_EQ(base::get_env("MIRVANTE_TEST_VAR"), "real");
    EXPECT_TRUE(base::env_is_set("MIRVANTE_TEST_VAR"));
    EXPECT_EQ(base::get_env("MIRVANTE_TEST_UNSET"), "");
    EXPECT_FALSE(base::env_is_set("MIRVANTE_TEST_UNSET"));

    // An override without a value hides the real variable, whereas the empty text further down
    // leaves it set but empty. get_env() returns "" for both, so env_is_set() is needed to tell
    // them apart.
    base::set_env_override("MIRVANTE_TEST_VAR", std::nullopt);
    base::set_env_override("MIRVANTE_TEST_UNSET", std::string("C:/wingx/"));
    EXPECT_FALSE(base::env_is_set("MIRVANTE_TEST_VAR"));
    EXPECT_EQ(base::get_env("MIRVANTE_TEST_VAR"), "");
    EXPECT_EQ(base::get_env("MIRVANTE_TEST_UNSET"), "C:/wingx/");
    base::set_env_override("MIRVANTE_TEST_VAR", std::string(""));
    EXPECT_TRUE(base::env_is_set("MIRVANTE_TEST_VAR"));
    EXPECT_EQ(base::get_env("MIRVANTE_TEST_VAR"), "");

    base::clear_env_overrides();
    // The real value reappears, so the overrides never changed the process environment itself.
    EXPECT_EQ(base::get_env("MIRVANTE_TEST_VAR"), "real");
    EXPECT_FALSE(base::env_is_set("MIRVANTE_TEST_UNSET"));
    ::unsetenv("MIRVANTE_TEST_VAR");
}

}  // namespace
