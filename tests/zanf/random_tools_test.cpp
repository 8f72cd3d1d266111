/*
 * Runs the random deviate generators on fixed seeds and checks sample moments and fractions
 * against theory, exact results against the same draws replayed by hand, and the set-up and error
 * state that calls leave behind. The generators draw from one shared stream, so a test reseeds
 * before anything it wants to reproduce, and the fixture seeds the stream and clears the error
 * state before each test. Generators with a "first" argument keep their constants in global set-up
 * records, which outlast both the call and the test; a sampling loop passes first = true once and
 * false afterwards. The dialogue tests replace the console streams with strings.
 */
#include "zanf/Random_Tools.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "base/Console.h"
#include "base/Random.h"
#include "base/Text.h"

namespace RT = Random_Tools;

namespace {

constexpr double PI = 3.141592653589793;

// The default pair is the one SetUp uses. The helpers below take the same defaults, so a test that
// has not reseeded can call them without arguments.
void seed(int a = 12345, int b = 678) { base::random_seed(a, b); }

// The first uniform after a fresh seed, to tell whether a call drew anything.
float first_uniform(int a = 12345, int b = 678) {
    // Reseeding is a side effect: afterwards the generator stands one draw past the seed (a, b),
    // whatever state it had before.
    seed(a, b);
    return base::random_uniform();
}

// The generator, seeded with (a, b), has not moved on since.
void expect_nothing_drawn(int a = 12345, int b = 678) {
    // This draw must come before first_uniform, which reseeds and so wipes out the state under
    // test. A test that needs a known state afterwards has to seed again.
    float next = base::random_uniform();
    EXPECT_EQ(next, first_uniform(a, b));
}

struct Moments {
    double mean = 0, var = 0;
};

// Two passes, as the squares need the finished mean. Needs at least two values: the variance is
// divided by n - 1.
Moments moments(const std::vector<double>& v) {
    Moments m;
    for (double x : v) m.mean += x;
    m.mean /= static_cast<double>(v.size());
    for (double x : v) m.var += (x - m.mean) * (x - m.mean);
    m.var /= static_cast<double>(v.size() - 1);
    return m;
}

// Calls "one" n times in order, so a callable may carry state from draw to draw, such as a "first"
// flag that it clears after its first call.
std::vector<double> sample(int n, const std::function<double()>& one) {
    std::vector<double> v(static_cast<std::size_t>(n));
    for (auto& x : v) x = one();
    return v;
}

double fraction(const std::vector<double>& v, const std::function<bool(double)>& pred) {
    return static_cast<double>(std::count_if(v.begin(), v.end(), pred)) /
           static_cast<double>(v.size());
}

// Loose bounds on a fixed seed: the mean within 6 standard errors (plus a known bias), the
// variance within a relative band.
void expect_moments(const std::vector<double>& v, double mean, double var, double var_rel,
                    const std::string& what, double bias_allowance = 0.0) {
    Moments m = moments(v);
    // The standard error comes from the expected variance, not the measured one, so a sample that
    // spreads too far cannot widen its own bound. For variance 1 and 20000 values it is 0.0071,
    // which lets the mean be off by 0.042.
    double se = std::sqrt(var / static_cast<double>(v.size()));
    EXPECT_NEAR(m.mean, mean, 6 * se + bias_allowance) << what;
    EXPECT_NEAR(m.var, var, var_rel * var) << what;
}

// The message is kept padded with blanks to 150 characters, so the padding has to go before a
// comparison. The leading blank of " P Is Too Large For This Value Of Sk" belongs to the text and
// is expected in the result.
std::string error_text() { return base::trim(RT::Random_Error_Message); }

// Simpson's rule on [a, b] with n (even) panels.
double simpson(const std::function<double(double)>& f, double a, double b, int n = 20000) {
    // The inner weights run 4, 2, 4, ..., 4, which works out only for an even n; n = 2 gives (f(a)
    // + 4 f(middle) + f(b)) h / 3. Both ends are evaluated, so f must be finite there.
    double h = (b - a) / n, s = f(a) + f(b);
    for (int i = 1; i < n; ++i) s += f(a + i * h) * (i % 2 ? 4 : 2);
    return s * h / 3;
}

class RandomToolsTest : public ::testing::Test {
protected:
    // Tests in one process share the generator and the error state, so both are put back here. The
    // set-up records are not: a test that depends on them has to make or empty them itself.
    void SetUp() override {
        seed();
        RT::Clear_Random_Error();
    }
};

// ------------------------------------------------------------------ reproducibility

TEST_F(RandomToolsTest, SameSeedGivesSameDeviates) {
    // Both runs must start from the same state, so the lambda seeds first and passes first = true
    // throughout; a set-up left by the run before then has no influence.
    auto run = [](int a, int b) {
        seed(a, b);
        std::vector<double> out;
        // These means reach each Poisson method: 0, 0.7 and 12 the small-mean one, 45 and 150 the
        // square-root form with its two normal generators, 2500 the plain normal form.
        for (float mean : {0.0f, 0.7f, 12.0f, 45.0f, 150.0f, 2500.0f}) {
            for (int i = 0; i < 30; ++i) {
                int k;
                RT::Poisson_Deviate(mean, k);
                out.push_back(k);
            }
        }
        float x;
        RT::Normal_Deviate(x);
        out.push_back(x);
        RT::Gamma_Deviate(0.4f, true, x);
        out.push_back(x);
        RT::Beta_Deviate(2.0f, 5.0f, true, x);
        out.push_back(x);
        RT::random_von_Mises(3.0f, true, x);
        out.push_back(x);
        int k;
        RT::Binomial_Deviate(400, 0.3f, true, k);
        out.push_back(k);
        return out;
    };
    std::vector<double> first = run(12345, 678);
    EXPECT_EQ(first, run(12345, 678));
    // Only the second seed differs, by one, so this also shows that the second seed has an effect
    // of its own.
    EXPECT_NE(first, run(12345, 679));
}

// -------------------------------------------------------------------- simple deviates

TEST_F(RandomToolsTest, NormalGeneratorsAreStandardNormal) {
    // 0 stands here for Normal_Deviate itself; 2 and 3 are codes passed to Normal_Deviate_Method.
    for (int method : {0, 2, 3}) {
        seed(4242, method);
        auto v = sample(40000, [method] {
            float z = 0;
            if (method == 0)
                RT::Normal_Deviate(z);
            else
                RT::Normal_Deviate_Method(method, z);
            return static_cast<double>(z);
        });
        std::string what = "method " + std::to_string(method);
        expect_moments(v, 0.0, 1.0, 0.05, what);
        // Mean and variance alone would accept another shape, so two areas of the normal curve are
        // checked as well: P(|z| < 1) and P(z > 2). For 40000 values their standard errors are
        // about 0.0023 and 0.00075, so the tolerances leave over four of them.
        EXPECT_NEAR(fraction(v, [](double z) { return std::fabs(z) < 1; }), 0.682689, 0.01) << what;
        EXPECT_NEAR(fraction(v, [](double z) { return z > 2; }), 0.0227501, 0.004) << what;
    }
}

TEST_F(RandomToolsTest, NormalMethodOtherCodeLeavesOutputAndDrawsNothing) {
    // 7.5 is a marker: finding it unchanged after both calls shows that neither wrote to the
    // output.
    float z = 7.5f;
    RT::Normal_Deviate_Method(1, z);
    RT::Normal_Deviate_Method(4, z);
    EXPECT_EQ(z, 7.5f);
    expect_nothing_drawn();
}

TEST_F(RandomToolsTest, PoissonMomentsOverAllMethods) {
    // One mean in each method's range and at each bound. The square-root form has a mean bias
    // of 1/4 - 0.33.
    for (float mean : {0.5f, 5.0f, 29.9f, 30.0f, 60.0f, 87.0f, 200.0f, 499.0f, 500.0f, 1.0e4f}) {
        seed(99, static_cast<int>(mean));
        auto v = sample(20000, [mean] {
            int k;
            RT::Poisson_Deviate(mean, k);
            return static_cast<double>(k);
        });
        // With r = sqrt(mean) + z/2 the average of r * r is mean + 1/4, and taking off 0.33 leaves
        // a bias of -0.08, which the allowance of 0.1 covers. From 500 up the plain form has no
        // such shift but gets the same allowance.
        expect_moments(v, mean, mean, 0.08, "mean " + std::to_string(mean), mean >= 30 ? 0.1 : 0.0);
        EXPECT_GE(*std::min_element(v.begin(), v.end()), 0.0);
    }
}

TEST_F(RandomToolsTest, PoissonNegativeAndZeroMeans) {
    int k = 5;
    // A negative mean is returned cut towards zero, -2.7 to -2, without touching the generator.
    RT::Poisson_Deviate(-2.7f, k);
    EXPECT_EQ(k, -2);
    expect_nothing_drawn();
    // expect_nothing_drawn has moved the generator on, so the zero-mean loop starts from a fresh
    // seed.
    seed();
    for (int i = 0; i < 1000; ++i) {
        RT::Poisson_Deviate(0.0f, k);
        ASSERT_EQ(k, 0);
    }
}

TEST_F(RandomToolsTest, PoissonMethodStartsAtEachBound) {
    // This lambda and the next both reseed on entry, so the normal deviate inside Poisson_Deviate
    // and the one fetched by hand come from the same uniforms. The counts can then be compared
    // exactly, and a change of method at a bound shows up.
    auto poisson = [](float mean) {
        seed();
        int k;
        RT::Poisson_Deviate(mean, k);
        return k;
    };
    auto normal = [](int method) {
        seed();
        float z = 0;
        RT::Normal_Deviate_Method(method, z);
        return z;
    };
    auto root = [](float mean, float z) {
        // Kept in single precision, because the count has to equal the library's and a double
        // could round to the other side of a half. With z = 0 the mean 30 gives 29.67, so 30.
        float r = std::sqrt(mean) + 0.5f * z;
        return static_cast<int>(std::lround(r * r - 0.33f));
    };
    // The largest float below 30: one step further the small-mean method must give way to the
    // square-root form.
    const float below30 = std::nextafter(30.0f, 0.0f);
    seed();
    int small;
    RT::Poisson_Small_Mean(below30, small);
    EXPECT_EQ(poisson(below30), small);
    EXPECT_EQ(poisson(30.0f), root(30.0f, normal(2)));
    EXPECT_EQ(poisson(87.0f), root(87.0f, normal(3)));
    // From 500 on the normal deviate is scaled and added to the mean directly, and the normal
    // generator is method 2 again, after method 3 from 87 on.
    EXPECT_EQ(poisson(500.0f),
              static_cast<int>(std::lround(500.0f + std::sqrt(500.0f) * normal(2))));
}

TEST_F(RandomToolsTest, PoissonFromNormalConversions) {
    // Method 0 gives z = 0 and draws nothing: the square-root form maps the mean 40 to
    // nint(40 - 0.33) = 40, the plain one rounds the mean itself.
    int k = -1;
    // The second argument is the normal method, the third the form: 1 is the square-root form, 0
    // the plain one.
    RT::Poisson_From_Normal(40.0f, 0, 1, k);
    EXPECT_EQ(k, 40);
    RT::Poisson_From_Normal(40.4f, 0, 1, k);
    EXPECT_EQ(k, 40);  // (sqrt 40.4)^2 - 0.33 = 40.07
    // Tells the forms apart: the plain one rounds 40.6 to 41, while the square-root form would
    // round 40.27 to 40.
    RT::Poisson_From_Normal(40.6f, 0, 0, k);
    EXPECT_EQ(k, 41);
    RT::Poisson_From_Normal(0.1f, 0, 1, k);
    EXPECT_EQ(k, 0);  // 0.1 - 0.33 < 0
    expect_nothing_drawn();
    // With a drawn z both forms stay near the mean.
    seed(5, 5);
    auto v = sample(20000, [] {
        int c;
        RT::Poisson_From_Normal(100.0f, 3, 0, c);
        return static_cast<double>(c);
    });
    expect_moments(v, 100.0, 100.0, 0.08, "plain form", 0.1);
}

TEST_F(RandomToolsTest, PoissonHugeMeanSaturates) {
    // The count no longer fits 32 bits: the largest count, not a wrapped or negative one.
    for (float mean : {3.0e9f, 1.0e20f, 3.4e38f, std::numeric_limits<float>::infinity()}) {
        // Repeated so that normal deviates of both signs occur. At a mean of 3e9 the standard
        // deviation is about 55000, so even low draws stay far above 2^31. For an infinite mean a
        // negative z turns the plain form into infinity minus infinity, not a number, and the
        // count must still be INT_MAX.
        for (int i = 0; i < 20; ++i) {
            int k = 0;
            RT::Poisson_Deviate(mean, k);
            EXPECT_EQ(k, INT_MAX) << mean;
        }
    }
    // Just below 2^31 the count is still an ordinary deviate.
    int k;
    RT::Poisson_Deviate(1.0e9f, k);
    // The standard deviation is about 31623, so the count may lie some 190000 either side of the
    // mean.
    EXPECT_NEAR(k, 1.0e9, 6 * std::sqrt(1.0e9));
}

TEST_F(RandomToolsTest, PoissonSmallMeanEndsForAHugeMean) {
    // exp(-200) is 0 in single precision: the products of uniforms stop when they reach 0.
    int k = -1;
    // Called directly, as Poisson_Deviate hands a mean of 200 to another method. The test is that
    // the call returns with a positive count; the count is not expected to follow the mean.
    RT::Poisson_Small_Mean(200.0f, k);
    EXPECT_GT(k, 0);
}

TEST_F(RandomToolsTest, ExponentialWeibullCauchy) {
    auto e = sample(20000, [] {
        float x;
        RT::Exponential_Deviate(x);
        return static_cast<double>(x);
    });
    expect_moments(e, 1.0, 1.0, 0.1, "exponential");
    // Strictly above 0: the smallest value is checked as well, since the moments would hardly show
    // a few zeros.
    EXPECT_GT(*std::min_element(e.begin(), e.end()), 0.0);

    // Weibull of shape 2: mean Gamma(1.5), variance 1 - pi/4.
    auto w = sample(20000, [] {
        float x;
        RT::Weibull_Deviate(2.0f, x);
        return static_cast<double>(x);
    });
    // Gamma(1.5) is sqrt(pi)/2, so the mean is about 0.886 and the variance about 0.215.
    expect_moments(w, std::sqrt(PI) / 2, 1 - PI / 4, 0.06, "weibull 2");
    // Shape 1 is the exponential.
    auto w1 = sample(20000, [] {
        float x;
        RT::Weibull_Deviate(1.0f, x);
        return static_cast<double>(x);
    });
    expect_moments(w1, 1.0, 1.0, 0.1, "weibull 1");

    // Cauchy: median 0, quartiles at -1 and 1.
    auto c = sample(20000, [] {
        float x;
        RT::Cauchy_Deviate(x);
        return static_cast<double>(x);
    });
    // A Cauchy variable has no mean or variance, so expect_moments cannot be used and fractions of
    // the sample take its place.
    EXPECT_NEAR(fraction(c, [](double x) { return x < 0; }), 0.5, 0.02);
    EXPECT_NEAR(fraction(c, [](double x) { return std::fabs(x) < 1; }), 0.5, 0.02);
}

TEST_F(RandomToolsTest, RandomPermutation) {
    int one[1] = {0};
    // A single element is still written: the 0 becomes 1, the one permutation of length 1.
    RT::Random_Permutation(one, 1);
    EXPECT_EQ(one[0], 1);
    RT::Random_Permutation(one, 0);
    expect_nothing_drawn();  // n <= 1 draws nothing

    // Each of the 3! = 6 orders should come up about 1000 times. The standard deviation of such a
    // count is about 29, so the margin of 150 is some five of them.
    std::map<std::vector<int>, int> counts;
    for (int i = 0; i < 6000; ++i) {
        std::vector<int> o(3);
        RT::Random_Permutation(o.data(), 3);
        counts[o]++;
    }
    ASSERT_EQ(counts.size(), 6u);
    for (auto& [perm, count] : counts) {
        std::vector<int> sorted = perm;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3}));
        EXPECT_NEAR(count, 1000, 150);
    }

    std::vector<int> big(500);
    RT::Random_Permutation(big.data(), 500);
    std::vector<int> sorted = big;
    std::sort(sorted.begin(), sorted.end());
    // ASSERT stops at the first misplaced number instead of reporting up to 500 of them.
    for (int i = 0; i < 500; ++i) ASSERT_EQ(sorted[static_cast<std::size_t>(i)], i + 1);
    // The sorted copy is the identity, which a working shuffle of 500 gives with probability
    // 1/500!.
    EXPECT_NE(big, sorted);
}

// ------------------------------------------------------------------- seeding dialogue

class ReadSeedsTest : public RandomToolsTest {
protected:
    // The console is given the addresses of these two streams, so they are members and outlive
    // each run.
    std::ostringstream out;
    std::istringstream in;
    void TearDown() override {
        // Flushed while the console still writes to "out"; then both streams are detached before
        // they are destroyed with the fixture.
        base::console::flush();
        base::console::set_output(nullptr);
        base::console::set_input(nullptr);
    }
    std::vector<std::string> run(const std::string& typed) {
        // The run before may have read to the end, and setting new text does not reset the
        // end-of-file flag, hence clear() first.
        in.clear();
        in.str(typed);
        base::console::set_input(&in);
        base::console::set_output(&out);
        RT::Read_Random_Seeds();
        // Without the flush, text still held by the console would be missing from the lines
        // collected below. "out" itself is not emptied here, so a test that calls run twice has to
        // empty it in between.
        base::console::flush();
        std::vector<std::string> lines;
        std::istringstream all(out.str());
        for (std::string l; std::getline(all, l);) lines.push_back(l);
        return lines;
    }
};

TEST_F(ReadSeedsTest, TypedSeedsAreEchoedAndUsed) {
    auto lines = run("12345 678\n");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], " Enter  2 integers for random no. seeds: ");
    EXPECT_EQ(lines[1], " Random no. seeds:      12345       678");
    // Columns count from 1 and both ends are included: each seed stands right-justified in a field
    // of 10, columns 20 to 29 and 30 to 39.
    EXPECT_EQ(base::substr(lines[1], 20, 29), "     12345");
    EXPECT_EQ(base::substr(lines[1], 30, 39), "       678");
    int a, b;
    base::random_get_seed(a, b);
    EXPECT_EQ(a, 12345);
    EXPECT_EQ(b, 678);
    expect_nothing_drawn(12345, 678);
}

TEST_F(ReadSeedsTest, SeedsOverSeveralLines) {
    // The blank line is skipped and reading goes on over line ends until two integers are found.
    auto lines = run("\n  -7\n 2147483647\n");
    ASSERT_EQ(lines.size(), 2u);
    // 2147483647 fills its field of 10 completely, so no blank is left between the seeds.
    EXPECT_EQ(lines[1], " Random no. seeds:         -72147483647");
    int a, b;
    base::random_get_seed(a, b);
    EXPECT_EQ(a, -7);
    EXPECT_EQ(b, 2147483647);
}

TEST_F(ReadSeedsTest, SlashKeepsTheOtherSeed) {
    // These are the current seeds; "/" ends the input early, and the seed not typed keeps its
    // value here, 22.
    seed(11, 22);
    run("99 /\n");
    int a, b;
    base::random_get_seed(a, b);
    EXPECT_EQ(a, 99);
    EXPECT_EQ(b, 22);
}

TEST_F(ReadSeedsTest, BadInputOrEndOfInputLeavesTheGenerator) {
    // No input, input that ends after one seed, a word, and a real number in place of an integer.
    // In the second and third the first seed is valid and yet must not be taken: both seeds are
    // replaced or neither.
    for (std::string typed : {"", "12345\n", "12345 abc\n", "1.5e3 7\n"}) {
        // run returns everything collected in "out" so far, so the lines of the case before have
        // to go.
        out.str("");
        seed(11, 22);
        // The second draw after the seed is noted, then the generator is brought back to just
        // before it. If run reseeded with the same 11 and 22, the next draw would be the first one
        // again, which the seeds alone would not show.
        base::random_uniform();  // the generator has moved on from its seed
        float next = base::random_uniform();
        seed(11, 22);
        base::random_uniform();
        auto lines = run(typed);
        ASSERT_EQ(lines.size(), 2u) << typed;
        EXPECT_EQ(lines[1], " Random no. seeds not read: the generator keeps its seeds.") << typed;
        int a, b;
        base::random_get_seed(a, b);
        EXPECT_EQ(a, 11) << typed;
        EXPECT_EQ(b, 22) << typed;
        EXPECT_EQ(base::random_uniform(), next) << typed;  // not reseeded, not advanced
    }
}

// ------------------------------------------------------------------ error state

TEST_F(RandomToolsTest, ErrorTextsForBadParameters) {
    float x = 0;
    int k = 0;
    // Arrays of one element are enough for the call with n = 0, which is refused. That call gets k
    // as its ier argument, so ier too must still hold 321 afterwards.
    float h[1] = {0}, d[1] = {1}, f[1] = {0}, xs[1] = {0};
    struct Case {
        std::function<void()> call;
        std::string text;
    };
    // The lambdas capture x and k by reference, so the markers set in the loop are what each call
    // sees. A shape that is not a number is refused like a zero one, and 1.0e-39 is positive but
    // below the smallest normal float.
    const Case cases[] = {
        {[&] { RT::Gamma_Deviate(0.0f, true, x); }, "Shape Parameter Value Must Be Positive"},
        {[&] { RT::Gamma_Deviate(std::nanf(""), true, x); }, "Shape Parameter Value Must Be Positive"},
        {[&] { RT::Chi_Square_Deviate(0, true, x); }, "Shape Parameter Value Must Be Positive"},
        {[&] { RT::Chi_Square_Deviate(-3, true, x); }, "Shape Parameter Value Must Be Positive"},
        {[&] { RT::Gamma_Deviate_Large_Shape(1.0f, true, x); }, "Impermissible Shape Parameter Value"},
        {[&] { RT::Gamma_Deviate_Small_Shape(1.0f, true, x); },
         "Shape Parameter Value Outside Permitted Range"},
        {[&] { RT::Gamma_Deviate_Small_Shape(0.0f, true, x); },
         "Shape Parameter Value Outside Permitted Range"},
        {[&] { RT::Gamma_Deviate_Small_Shape(1.0e-39f, true, x); }, "Shape Parameter Value Too Small"},
        {[&] { RT::Gamma_Deviate(1.0e-39f, true, x); }, "Shape Parameter Value Too Small"},
        {[&] { RT::Beta_Deviate(0.0f, 2.0f, true, x); }, "Impermissible Shape Parameter Value(s)"},
        {[&] { RT::Beta_Deviate(2.0f, -1.0f, true, x); }, "Impermissible Shape Parameter Value(s)"},
        {[&] { RT::Student_T_Deviate(0, x); }, "Impermissible Degrees Of Freedom"},
        {[&] { RT::Inverse_Gaussian_Deviate(-0.5f, 1.0f, true, x); },
         "Impermissible Distribution Parameter Values"},
        {[&] { RT::Inverse_Gaussian_Deviate(1.0f, 0.0f, true, x); },
         "Impermissible Distribution Parameter Values"},
        {[&] { RT::Inverse_Gaussian_Deviate(1.0e20f, 1.0f, true, x); }, "The Ratio H:B Is Too Small"},
        {[&] { RT::Inverse_Gaussian_Deviate(1.0e6f, 1.0e-8f, true, x); }, "The Value Of B Is Too Small"},
        {[&] { RT::Inverse_Gaussian_Deviate(240.0f, 0.05f, true, x); }, "The Value Of H Is Too Large"},
        // The bound is 0 times infinity there: refused rather than rejecting every draw.
        {[&] { RT::Inverse_Gaussian_Deviate(500.0f, 0.1f, true, x); }, "The Value Of H Is Too Large"},
        {[&] { RT::random_von_Mises(10.0f, true, x); }, "Error in argument k for random_von_Mises"},
        {[&] { RT::random_von_Mises(-0.1f, true, x); }, "Error in argument k for random_von_Mises"},
        {[&] { RT::Multivariate_Normal_Deviate(0, h, d, f, true, xs, k); },
         "Size Of Vector Is Non Positive"},
        {[&] { RT::Negative_Binomial_Deviate(0.0f, 0.5f, k); },
         "impermissible distribution parameter values"},
        {[&] { RT::Negative_Binomial_Deviate(2.0f, 1.0f, k); },
         "impermissible distribution parameter values"},
        {[&] { RT::Negative_Binomial_Deviate(200.0f, 0.5f, k); }, " P Is Too Large For This Value Of Sk"},
    };
    for (const Case& c : cases) {
        // Set again for each case, since the successful Gamma_Deviate call at the end of the loop
        // overwrites x.
        x = 123.0f;
        k = 321;
        c.call();
        EXPECT_TRUE(RT::Random_Error) << c.text;
        EXPECT_EQ(error_text(), c.text);
        EXPECT_EQ(RT::Random_Error_Message.size(), 150u) << c.text;
        EXPECT_EQ(x, 123.0f) << c.text;  // the result is left as it was
        EXPECT_EQ(k, 321) << c.text;
        // The next checking call that succeeds clears the state.
        RT::Gamma_Deviate(2.0f, true, x);
        EXPECT_FALSE(RT::Random_Error);
        EXPECT_TRUE(base::is_blank(RT::Random_Error_Message));
    }
    // Leaves an error standing on purpose, so that Clear_Random_Error has to remove it without the
    // help of a successful call. The blank message keeps its 150 characters.
    RT::Student_T_Deviate(-1, x);
    RT::Clear_Random_Error();
    EXPECT_FALSE(RT::Random_Error);
    EXPECT_EQ(RT::Random_Error_Message, std::string(150, ' '));
}

// ------------------------------------------------------------- parameterised deviates

TEST_F(RandomToolsTest, GammaAndChiSquareMoments) {
    // For a gamma deviate of shape s the mean and the variance are both s. The shapes cover both
    // algorithms, below and above 1, and the exponential case at 1 itself.
    for (float s : {0.05f, 0.3f, 0.5f, 0.9f, 1.0f, 1.5f, 3.0f, 10.0f, 100.0f}) {
        seed(7, static_cast<int>(s * 100));
        // Captured by reference: the first draw makes the set-up for this shape, and the remaining
        // 19999 reuse it.
        bool first = true;
        auto v = sample(20000, [s, &first] {
            float x;
            RT::Gamma_Deviate(s, first, x);
            first = false;
            return static_cast<double>(x);
        });
        EXPECT_FALSE(RT::Random_Error);
        expect_moments(v, s, s, 0.1, "gamma " + std::to_string(s));
        EXPECT_GE(*std::min_element(v.begin(), v.end()), 0.0);
    }
    // Chi-square with ndf degrees of freedom is twice a gamma deviate of shape ndf/2, hence mean
    // ndf and variance 2 ndf. The shapes here are 0.5, 1, 3 and 7.5, so again both algorithms and
    // the exponential case run.
    for (int ndf : {1, 2, 6, 15}) {
        seed(8, ndf);
        bool first = true;
        auto v = sample(20000, [ndf, &first] {
            float x;
            RT::Chi_Square_Deviate(ndf, first, x);
            first = false;
            return static_cast<double>(x);
        });
        expect_moments(v, ndf, 2.0 * ndf, 0.1, "chi-square " + std::to_string(ndf));
    }
}

TEST_F(RandomToolsTest, GammaShapeOneIsExponentialWithoutSetUp) {
    float x;
    // Fills the large-shape record first, so that a set-up made by the call for shape 1 would
    // change known values.
    RT::Gamma_Deviate_Large_Shape(3.0f, true, x);
    const auto saved = RT::Gamma_Deviate_Large_Shape_Setup;
    seed();
    RT::Gamma_Deviate(1.0f, true, x);
    // Exact equality holds because the deviate is minus the logarithm of one uniform, replayed
    // here from the same seed.
    EXPECT_EQ(x, -std::log(first_uniform()));
    EXPECT_EQ(RT::Gamma_Deviate_Large_Shape_Setup.b, saved.b);
    EXPECT_EQ(RT::Gamma_Deviate_Large_Shape_Setup.c, saved.c);
    // Chi-square of 2 degrees of freedom: twice that exponential.
    seed();
    RT::Chi_Square_Deviate(2, true, x);
    EXPECT_EQ(x, 2.0f * -std::log(first_uniform()));
}

TEST_F(RandomToolsTest, GammaSetUpsAreSharedAndReplaced) {
    float x, y;
    // A large-shape set-up for s = 3 serves Chi_Square_Deviate(6) with first = false.
    RT::Gamma_Deviate_Large_Shape(3.0f, true, x);
    // With s = 3, b is s - 1 = 2, and 8.25 is 3 * 3 - 0.75.
    EXPECT_EQ(RT::Gamma_Deviate_Large_Shape_Setup.b, 2.0f);
    EXPECT_EQ(RT::Gamma_Deviate_Large_Shape_Setup.c, std::sqrt(8.25f));
    // Equal seeds before each pair of calls give both the same uniforms, so any difference could
    // come only from the set-up they read.
    seed(3, 3);
    RT::Chi_Square_Deviate(6, false, y);
    seed(3, 3);
    RT::Gamma_Deviate_Large_Shape(3.0f, false, x);
    EXPECT_EQ(y, 2.0f * x);
    // A first call for s = 5 replaces it: a later first = false call for s = 3 reads the
    // set-up of s = 5.
    RT::Gamma_Deviate(5.0f, true, x);
    seed(4, 4);
    RT::Gamma_Deviate_Large_Shape(3.0f, false, x);
    seed(4, 4);
    RT::Gamma_Deviate_Large_Shape(5.0f, false, y);
    EXPECT_EQ(x, y);
    // Chi-square of 1 degree of freedom runs the small-shape algorithm with s = 0.5.
    seed(5, 5);
    RT::Chi_Square_Deviate(1, true, x);
    EXPECT_EQ(RT::Gamma_Deviate_Small_Shape_Setup.a, 0.5f);
    seed(5, 5);
    RT::Gamma_Deviate_Small_Shape(0.5f, false, y);
    EXPECT_EQ(x, 2.0f * y);
}

TEST_F(RandomToolsTest, FirstFalseWithoutASetUpMakesOne) {
    // A caller that never passed first = true gets the set-up made for it rather than a run
    // on empty constants (which would never accept a value).
    RT::Gamma_Deviate_Large_Shape_Setup = {};
    RT::Gamma_Deviate_Small_Shape_Setup = {};
    RT::Binomial_Deviate_Setup = {};
    RT::Beta_Deviate_Setup = {};
    RT::Inverse_Gaussian_Deviate_Setup = {};
    RT::random_von_Mises_Setup = {};
    RT::Binomial_Deviate_Mode_Search_Setup = {};
    float x = -1;
    RT::Gamma_Deviate(4.0f, false, x);
    EXPECT_GT(x, 0.0f);
    // Shape 0.4 takes the small-shape algorithm, which has a record of its own, so the set-up just
    // made for shape 4 does not help it.
    RT::Gamma_Deviate(0.4f, false, x);
    EXPECT_GE(x, 0.0f);
    RT::Beta_Deviate(2.0f, 3.0f, false, x);
    EXPECT_TRUE(x >= 0.0f && x <= 1.0f);
    RT::Inverse_Gaussian_Deviate(1.0f, 1.0f, false, x);
    EXPECT_GT(x, 0.0f);
    RT::random_von_Mises(2.0f, false, x);
    EXPECT_LE(std::fabs(x), 3.1415927f);
    int k = -1;
    RT::Binomial_Deviate(10, 0.5f, false, k);
    EXPECT_TRUE(k >= 0 && k <= 10);
    RT::Binomial_Deviate_Mode_Search(10, 0.5f, false, k);
    EXPECT_TRUE(k >= 0 && k <= 10);
}

TEST_F(RandomToolsTest, BetaMomentsAndSwap) {
    // The pairs cover either shape being the larger, equal shapes, shapes below 1, and (1, 1),
    // which is the uniform distribution.
    const float shapes[][2] = {{2, 5}, {5, 2}, {0.5f, 0.5f}, {0.3f, 0.8f}, {3, 3}, {1, 1}, {20, 0.7f}};
    for (auto& ab : shapes) {
        float a = ab[0], b = ab[1];
        seed(6, static_cast<int>(a * 10 + b));
        bool first = true;
        auto v = sample(20000, [a, b, &first] {
            float x;
            RT::Beta_Deviate(a, b, first, x);
            first = false;
            return static_cast<double>(x);
        });
        // For shapes 2 and 5 the mean is 2/7 = 0.286 and the variance 10 / (49 * 8) = 0.0255.
        double mean = a / (a + b), var = a * b / ((a + b) * (a + b) * (a + b + 1));
        expect_moments(v, mean, var, 0.08, "beta " + std::to_string(a) + "," + std::to_string(b));
        EXPECT_GE(*std::min_element(v.begin(), v.end()), 0.0);
        EXPECT_LE(*std::max_element(v.begin(), v.end()), 1.0);
    }
    // Beta(2, 5) swaps the shapes and returns 1 - the value drawn for (5, 2).
    float x, y;
    // The same seed before both calls makes them draw the same value, so the mirrored result
    // matches exactly and not just in distribution.
    seed();
    RT::Beta_Deviate(2.0f, 5.0f, true, x);
    EXPECT_TRUE(RT::Beta_Deviate_Setup.swap);
    seed();
    RT::Beta_Deviate(5.0f, 2.0f, true, y);
    EXPECT_FALSE(RT::Beta_Deviate_Setup.swap);
    EXPECT_EQ(x, 1.0f - y);
}

TEST_F(RandomToolsTest, StudentT) {
    // m = 1 is the Cauchy distribution (b = 1).
    auto c = sample(20000, [] {
        float x;
        RT::Student_T_Deviate(1, x);
        return static_cast<double>(x);
    });
    EXPECT_EQ(RT::Student_T_Deviate_Setup.b, 1.0f);
    EXPECT_NEAR(fraction(c, [](double x) { return std::fabs(x) < 1; }), 0.5, 0.02);
    EXPECT_NEAR(fraction(c, [](double x) { return x < 0; }), 0.5, 0.02);
    // m = 2: P(|T| < 1) = 1/sqrt(3). Below 3 degrees of freedom the quick rejection would
    // cut into the density.
    auto t2 = sample(20000, [] {
        float x;
        RT::Student_T_Deviate(2, x);
        return static_cast<double>(x);
    });
    EXPECT_NEAR(fraction(t2, [](double x) { return std::fabs(x) < 1; }), 1 / std::sqrt(3.0), 0.015);
    // P(|T| < t) is t / sqrt(2 + t * t) for m = 2, which gives 0.140028 at t = 0.2. The narrow
    // interval tests the peak of the density.
    EXPECT_NEAR(fraction(t2, [](double x) { return std::fabs(x) < 0.2; }), 0.140028, 0.012);
    // m = 3: P(|T| < 1) = 1/3 + sqrt(3)/(2 pi).
    auto t3 = sample(20000, [] {
        float x;
        RT::Student_T_Deviate(3, x);
        return static_cast<double>(x);
    });
    EXPECT_NEAR(fraction(t3, [](double x) { return std::fabs(x) < 1; }), 1.0 / 3 + std::sqrt(3.0) / (2 * PI), 0.015);
    auto t = sample(20000, [] {
        float x;
        RT::Student_T_Deviate(10, x);
        return static_cast<double>(x);
    });
    // The variance of Student's t is m / (m - 2), here 10 / 8 = 1.25.
    expect_moments(t, 0.0, 1.25, 0.1, "t 10");
    EXPECT_NEAR(fraction(t, [](double x) { return std::fabs(x) < 1; }), 0.659107, 0.015);
    // The same m again keeps the set-up; another m replaces it.
    EXPECT_EQ(RT::Student_T_Deviate_Setup.last_m, 10);
    // Spoiling b on purpose makes reuse visible: if the call for the same m rebuilt the set-up, b
    // would be positive again and the deviate would not be 0.
    RT::Student_T_Deviate_Setup.b = 0.0f;  // a kept set-up gives 0 for every deviate
    float x = 1;
    RT::Student_T_Deviate(10, x);
    EXPECT_EQ(x, 0.0f);
    RT::Student_T_Deviate(3, x);
    EXPECT_EQ(RT::Student_T_Deviate_Setup.last_m, 3);
    EXPECT_GT(RT::Student_T_Deviate_Setup.b, 0.0f);
}

TEST_F(RandomToolsTest, InverseGaussianMoments) {
    const float params[][2] = {{0.5f, 2.0f}, {3.0f, 1.0f}, {0.0f, 0.5f}, {1.0f, 10.0f}};
    for (auto& hb : params) {
        double h = hb[0], b = hb[1];
        // The density without its constant factor, times x to the given power for the moments. It
        // is set to 0 at x <= 0 because Simpson's rule evaluates the lower end, where 1/x would be
        // infinite.
        auto dens = [h, b](double x, int power) {
            return x <= 0 ? 0.0 : std::pow(x, h - 1 + power) * std::exp(-b * (x + 1 / x) / 2);
        };
        // Far enough out to stand for infinity: for the smallest b, 0.5, the exponential factor at
        // 200 is about exp(-50).
        double top = 200;
        double z = simpson([&](double x) { return dens(x, 0); }, 0, top);
        // Dividing by z, the integral of the bare density, supplies the missing constant; m2 - m1
        // * m1 below is then the variance.
        double m1 = simpson([&](double x) { return dens(x, 1); }, 0, top) / z;
        double m2 = simpson([&](double x) { return dens(x, 2); }, 0, top) / z;
        seed(9, static_cast<int>(h * 10 + b));
        bool first = true;
        auto v = sample(20000, [&] {
            float x;
            RT::Inverse_Gaussian_Deviate(hb[0], hb[1], first, x);
            first = false;
            return static_cast<double>(x);
        });
        EXPECT_FALSE(RT::Random_Error);
        expect_moments(v, m1, m2 - m1 * m1, 0.12, "gig " + std::to_string(h) + "," + std::to_string(b));
    }
}

TEST_F(RandomToolsTest, VonMises) {
    for (float k : {0.0f, 0.3f, 0.5f, 2.0f, 9.5f}) {
        seed(10, static_cast<int>(k * 10));
        bool first = true;
        auto v = sample(20000, [k, &first] {
            float x;
            RT::random_von_Mises(k, first, x);
            first = false;
            return static_cast<double>(x);
        });
        ASSERT_FALSE(RT::Random_Error) << k;
        double dk = k;
        // The mean of cos(x) under this distribution is I1(k)/I0(k), a ratio of Bessel functions.
        // Both integrals leave out the factor 1/pi, which cancels.
        double i0 = simpson([dk](double t) { return std::exp(dk * std::cos(t)); }, 0, PI);
        double i1 = simpson([dk](double t) { return std::cos(t) * std::exp(dk * std::cos(t)); }, 0, PI);
        std::vector<double> cs;
        // The angles are symmetric about 0, so their own mean says nothing about how closely they
        // gather there; the mean of the cosines does.
        for (double x : v) cs.push_back(std::cos(x));
        EXPECT_NEAR(moments(cs).mean, i1 / i0, 0.02) << k;
        EXPECT_NEAR(fraction(v, [](double x) { return x < 0; }), 0.5, 0.02) << k;
        EXPECT_LE(*std::max_element(v.begin(), v.end()), static_cast<double>(3.1415927f));
        EXPECT_GE(*std::min_element(v.begin(), v.end()), -static_cast<double>(3.1415927f));
        // At k = 0 the angle is uniform over a width of 2 pi, with variance (2 pi)^2 / 12 = pi^2 /
        // 3.
        if (k == 0.0f) expect_moments(v, 0.0, PI * PI / 3, 0.05, "uniform angle");
    }
    float x;
    // The upper limit of k lies between these two calls: 9.5 is still set up, 10 is refused.
    RT::random_von_Mises(9.5f, true, x);
    EXPECT_EQ(RT::random_von_Mises_Setup.nk, 20);
    RT::random_von_Mises(10.0f, true, x);
    EXPECT_TRUE(RT::Random_Error);
}

TEST_F(RandomToolsTest, VonMisesIntegral) {
    float y;
    // With a concentration of 0 the integrand is 1, so the integral is the length of the interval,
    // pi.
    RT::Von_Mises_Integral(0.0f, 3.1415927f, y, 0.0);
    EXPECT_NEAR(y, PI, 1e-6);
    RT::Von_Mises_Integral(0.0f, 1.0f, y, 1.5);
    double ref = simpson([](double t) { return std::exp(1.5 * std::cos(t)); }, 0, 1);
    // The tolerance is relative to the reference, since the result is a single-precision value.
    EXPECT_NEAR(y, ref, 1e-5 * ref);
}

TEST_F(RandomToolsTest, MultivariateNormal) {
    // d holds the lower triangle of the covariance row by row: 4, then 2 and 5.
    float h[2] = {1.0f, -1.0f}, d[3] = {4, 2, 5}, f[3] = {0, 0, 0}, x[2];
    int ier = -1;
    RT::Multivariate_Normal_Deviate(2, h, d, f, true, x, ier);
    EXPECT_EQ(ier, 0);
    EXPECT_EQ(RT::Multivariate_Normal_Deviate_Setup.n2, 4);
    // The factor worked out by hand: sqrt(4) = 2, then 2/2 = 1, then sqrt(5 - 1 * 1) = 2.
    EXPECT_EQ(f[0], 2.0f);
    EXPECT_EQ(f[1], 1.0f);
    EXPECT_EQ(f[2], 2.0f);
    std::vector<double> a, b;
    for (int i = 0; i < 20000; ++i) {
        // With first = false the factor is read from f, so the caller has to keep f unchanged
        // after the first call.
        RT::Multivariate_Normal_Deviate(2, h, d, f, false, x, ier);
        a.push_back(x[0]);
        b.push_back(x[1]);
    }
    expect_moments(a, 1.0, 4.0, 0.06, "x1");
    expect_moments(b, -1.0, 5.0, 0.06, "x2");
    double cov = 0;
    Moments ma = moments(a), mb = moments(b);
    for (std::size_t i = 0; i < a.size(); ++i) cov += (a[i] - ma.mean) * (b[i] - mb.mean);
    EXPECT_NEAR(cov / (a.size() - 1), 2.0, 0.15);

    // Order 3: the factor is column by column; f f^T gives the covariance back.
    float d3[6] = {4, 2, 5, -2, 1, 6}, f3[6], h3[3] = {0, 0, 0}, x3[3];
    RT::Multivariate_Normal_Deviate(3, h3, d3, f3, true, x3, ier);
    ASSERT_EQ(ier, 0);
    // 1-based access to two different packings. The factor lies column by column: column 1 at 0 to
    // 2, column 2 at 3 and 4, column 3 at 5, so F(3,2) is (1 * 4) / 2 + 2 = 4. The covariance lies
    // row by row, so D(3,1) is at 3 * 2 / 2 + 0 = 3, the value -2.
    auto F = [&](int i, int j) { return j > i ? 0.0f : f3[(j - 1) * (6 - j) / 2 + i - 1]; };
    auto D = [&](int i, int j) { return i >= j ? d3[i * (i - 1) / 2 + j - 1] : d3[j * (j - 1) / 2 + i - 1]; };
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) {
            float s = 0;
            for (int m = 1; m <= 3; ++m) s += F(i, m) * F(j, m);
            EXPECT_NEAR(s, D(i, j), 1e-5) << i << "," << j;
        }

    // A negative pivot is reported through ier only.
    float bad[3] = {1, 2, 1};
    RT::Multivariate_Normal_Deviate(2, h, bad, f, true, x, ier);
    EXPECT_EQ(ier, 1);
    EXPECT_FALSE(RT::Random_Error);
    // Here the first pivot is negative already, before any column has been worked out.
    float neg[3] = {-1, 0, 1};
    RT::Multivariate_Normal_Deviate(2, h, neg, f, true, x, ier);
    EXPECT_EQ(ier, 1);
    // A zero pivot (the second variable is the first one) gives a zero column, not NaN.
    float same[3] = {1, 1, 1};
    // h3 holds zero means; with those of h, 1 and -1, the two components would differ even though
    // they share one normal deviate.
    RT::Multivariate_Normal_Deviate(2, h3, same, f, true, x, ier);
    EXPECT_EQ(ier, 0);
    EXPECT_EQ(f[0], 1.0f);
    EXPECT_EQ(f[1], 1.0f);
    EXPECT_EQ(f[2], 0.0f);
    EXPECT_EQ(x[1], x[0]);
}

TEST_F(RandomToolsTest, BinomialMoments) {
    struct Case {
        int n;
        float p;
    };
    // Inversion (np <= 30), mirrored inversion, BTPE, mirrored BTPE, BTPE far tails.
    const Case cases[] = {{20, 0.3f}, {50, 0.8f}, {7, 0.95f}, {1000, 0.4f}, {200, 0.8f}, {100000, 0.5f}, {61, 0.5f}};
    for (const Case& c : cases) {
        double mean = c.n * static_cast<double>(c.p), var = mean * (1 - c.p);
        for (int algorithm = 0; algorithm < 2; ++algorithm) {
            seed(11, c.n + algorithm);
            // Declared inside the loop, so each algorithm makes its own set-up for the new n and p
            // before it is reused.
            bool first = true;
            auto v = sample(20000, [&] {
                int k;
                if (algorithm == 0)
                    RT::Binomial_Deviate(c.n, c.p, first, k);
                else
                    RT::Binomial_Deviate_Mode_Search(c.n, c.p, first, k);
                first = false;
                return static_cast<double>(k);
            });
            std::string what = (algorithm ? "mode search " : "binomial ") + std::to_string(c.n) +
                               "," + std::to_string(c.p);
            expect_moments(v, mean, var, 0.08, what);
            EXPECT_GE(*std::min_element(v.begin(), v.end()), 0.0) << what;
            EXPECT_LE(*std::max_element(v.begin(), v.end()), c.n) << what;
        }
    }
}

TEST_F(RandomToolsTest, BinomialAboveOneHalfMirrors) {
    // With the mirrored probability 0.2 the products are 8 and 80, on either side of 30. Equal
    // seeds give both calls the same uniforms, so the counts add up to n exactly.
    for (int n : {40, 400}) {  // inversion and BTPE
        int a, b;
        seed();
        RT::Binomial_Deviate(n, 0.8f, true, a);
        seed();
        RT::Binomial_Deviate(n, 0.2f, true, b);
        EXPECT_EQ(a, n - b) << n;
    }
}

TEST_F(RandomToolsTest, BinomialModeSearchAlwaysEnds) {
    // At p = 0 and p = 1 the mode's probability is not a number, so the walk never takes a
    // count: both walks run out of 0 ... n and the mode is returned (0, and n rather than n+1).
    int k = -1;
    RT::Binomial_Deviate_Mode_Search(5, 0.0f, true, k);
    EXPECT_EQ(k, 0);
    for (int i = 0; i < 100; ++i) {
        RT::Binomial_Deviate_Mode_Search(5, 1.0f, i == 0, k);
        ASSERT_EQ(k, 5);
    }
    // (n+1)p is 6 here, one more than the largest possible count, so the stored mode has to be
    // held at 5.
    EXPECT_EQ(RT::Binomial_Deviate_Mode_Search_Setup.r0, 5);
    // A probability so close to 1 that (n+1)p rounds to n+1.
    RT::Binomial_Deviate_Mode_Search(2, std::nextafter(1.0f, 0.0f), true, k);
    EXPECT_TRUE(k >= 0 && k <= 2);
}

TEST_F(RandomToolsTest, BinomialProbability) {
    float prob;
    // 252 is the number of ways to choose 5 out of 10, and 1024 is 2^10.
    RT::Binomial_Probability(10, 0.5f, 5, prob);
    EXPECT_NEAR(prob, 252.0 / 1024.0, 1e-6);
    RT::Binomial_Probability(20, 0.3f, 0, prob);
    EXPECT_NEAR(prob, std::pow(0.7, 20), 1e-6);
    // The probabilities of all counts from 0 to 30 must add up to 1, which would expose an error
    // in a common factor that single values might hide.
    double sum = 0;
    for (int r = 0; r <= 30; ++r) {
        RT::Binomial_Probability(30, 0.25f, r, prob);
        sum += prob;
    }
    EXPECT_NEAR(sum, 1.0, 1e-5);
}

TEST_F(RandomToolsTest, NegativeBinomial) {
    struct Case {
        float sk, p;
    };
    // Whole and fractional values of sk, the last below 1. For sk = 3 and p = 0.4 the mean is 3 *
    // 0.4 / 0.6 = 2 and the variance 1.2 / 0.36 = 3.33.
    for (const Case& c : {Case{3.0f, 0.4f}, Case{2.5f, 0.8f}, Case{1.0f, 0.3f}, Case{0.5f, 0.6f}}) {
        seed(12, static_cast<int>(c.sk * 10));
        auto v = sample(20000, [c] {
            int k;
            RT::Negative_Binomial_Deviate(c.sk, c.p, k);
            return static_cast<double>(k);
        });
        double q = 1 - c.p;
        expect_moments(v, c.sk * c.p / q, c.sk * c.p / (q * q), 0.12,
                       "negative binomial " + std::to_string(c.sk) + "," + std::to_string(c.p));
    }
    // p = 0.8, sk = 3: three uniforms for the whole units, then one for the rest (sk = 0,
    // y = 1), which ends the walk at once: four draws in all.
    int k;
    seed();
    RT::Negative_Binomial_Deviate(3.0f, 0.8f, k);
    float fifth = base::random_uniform();
    seed();
    float total = 0;
    // Each whole unit of sk adds ln u / ln p cut to an integer: u = 0.5 with p = 0.8 gives 3.1, so
    // 3.
    for (int i = 0; i < 3; ++i) total += static_cast<float>(static_cast<int>(std::log(base::random_uniform()) / std::log(0.8f)));
    base::random_uniform();
    // If the generator had used more or fewer than four draws, its next uniform would not equal
    // the fifth of the replayed sequence.
    EXPECT_EQ(base::random_uniform(), fifth);
    EXPECT_EQ(k, static_cast<int>(total + 0.5f));
}

TEST_F(RandomToolsTest, LogGamma) {
    // Starts at 1 so that the expected 0 cannot be a value left over from before the call.
    double y = 1;
    RT::Log_Gamma(1.0, y);
    EXPECT_NEAR(y, 0.0, 1e-14);
    RT::Log_Gamma(2.0, y);
    EXPECT_NEAR(y, 0.0, 1e-14);
    // Gamma has poles at 0 and at the negative integers; the result there is 0 and not infinity.
    for (double x : {0.0, -3.0, -1.0, -10.0}) {
        y = 1;
        RT::Log_Gamma(x, y);
        EXPECT_EQ(y, 0.0) << x;
    }
    // ln |Gamma(x)| on both sides, the negative intervals where Gamma < 0 included.
    for (double x : {0.5, 1.5, 3.7, 10.0, 11.0, 25.5, 171.3, 1.0e6, -0.5, -1.5, -2.5, -3.3, -0.01, -7.9}) {
        RT::Log_Gamma(x, y);
        EXPECT_FALSE(std::isnan(y)) << x;
        // The tolerance is relative for large results and absolute below 1, where the logarithm
        // passes through 0.
        EXPECT_NEAR(y, std::lgamma(x), 1e-12 * std::max(1.0, std::fabs(y))) << x;
    }
    // Gamma(-0.5) is -2 sqrt(pi), so the logarithm is that of its absolute value, about 1.2655.
    RT::Log_Gamma(-0.5, y);
    EXPECT_NEAR(y, std::log(2 * std::sqrt(PI)), 1e-13);
}

}  // namespace
