// Merging, peak width and the background between limits, on records built here.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "base/Text.h"
#include "zanf/Pattern_Tools.h"

namespace {

using namespace Pattern_Tools;

// Exercises Merge_Patterns, Measure_Peak_Width and Estimate_Background on patterns computed in
// memory. grid samples a function on an even grid, and values puts a plain list of counts at x =
// 1, 2, 3 and so on. The functions report failure through the shared Pattern_Error and its padded
// message, which message() cuts at the last character that is not blank. Several tests reuse one
// record or result over successive calls, so the order of the steps within them matters.
std::string message() { return Pattern_Error_Message.substr(0, base::len_trim(Pattern_Error_Message)); }

// A pattern on x0, x0 + step, ... with Y = f(X), Sigma = Y and Ymax from the points.
Pattern_Record grid(double x0, double step, int n, const std::function<double(double)>& f) {
    Pattern_Record p;
    Make_Pattern(p, n);
    for (int i = 0; i < n; ++i) {
        // Worked out from the index in double, so rounding does not add up along the grid.
        const double x = x0 + step * i;
        p.X[i] = static_cast<float>(x);
        p.Y[i] = static_cast<float>(f(x));
        p.Sigma[i] = p.Y[i];
    }
    p.Xmin = p.X.front();
    p.Xmax = p.X.back();
    p.Step = static_cast<float>(step);
    p.Fixed_Step = true;
    // Must follow the loop, as it takes the range from the Y values just stored; merging uses Ymax
    // for its scale factors.
    detail::set_y_range(p);
    return p;
}

Pattern_Record values(std::vector<float> y) {
    // x takes the whole values 1 to n, so int(x) - 1 is the index into y. Capturing by reference
    // is fine because grid calls the function only before it returns.
    return grid(1.0, 1.0, static_cast<int>(y.size()), [&](double x) { return y[int(x) - 1]; });
}

TEST(MergePatterns, SameGridScalesToLargestHeightAndScalesVariances) {
    std::vector<Pattern_Record> ps{
        grid(10, 0.5, 21, [](double x) { return 100 * std::exp(-std::pow((x - 15) / 1.5, 2)); }),
        grid(10, 0.5, 21, [](double x) { return 200 * std::exp(-std::pow((x - 14) / 2.0, 2)); })};
    Pattern_Record r;
    Merge_Patterns(ps, 2, {true, true}, r);
    ASSERT_FALSE(Pattern_Error) << message();
    ASSERT_EQ(r.Npoints, 21);
    EXPECT_FLOAT_EQ(r.Xmin, 10.0f);
    EXPECT_FLOAT_EQ(r.Step, 0.5f);
    // The two maxima are 100 and 200; the larger becomes the common height, so the first pattern
    // is doubled and the second left as it is.
    EXPECT_FLOAT_EQ(r.Monitor, 200.0f);
    EXPECT_FLOAT_EQ(r.X[20], 20.0f);
    for (int c : r.Contributions) EXPECT_EQ(c, 2);
    EXPECT_NEAR(r.Y[0], 1.8331, 1e-4 * 1.8331);
    EXPECT_NEAR(r.Y[5], 63.1959, 1e-4 * 63.1959);
    // At x = 15 this is the mean of 2 * 100 and 200 * exp(-0.25) = 155.76, that is 177.88.
    EXPECT_NEAR(r.Y[10], 177.8801, 1e-4 * 177.8801);
    // (2^2 y1 + y2) / 4: the variance carries the square of the scale factor.
    EXPECT_NEAR(r.Sigma[10], 138.94, 0.01);
}

TEST(MergePatterns, OnlyPatternsCoveringAPointContribute) {
    auto fa = [](double x) { return 50 + 2 * (x - 10) + 400 * std::exp(-std::pow((x - 17) / 0.3, 2)); };
    auto fb = [](double x) {
        return 80 - (x - 15) + 300 * std::exp(-std::pow((x - 17) / 0.3, 2)) +
               200 * std::exp(-std::pow((x - 25) / 0.4, 2));
    };
    // The first pattern covers 10 to 20 and the second 15 to 30. The result spans both with the
    // finer step: 20 / 0.05 + 1 = 401 points.
    std::vector<Pattern_Record> ps{grid(10, 0.05, 201, fa), grid(15, 0.1, 151, fb)};
    Pattern_Record r;
    Merge_Patterns(ps, 2, {true, true}, r);
    ASSERT_FALSE(Pattern_Error) << message();
    ASSERT_EQ(r.Npoints, 401);
    EXPECT_FLOAT_EQ(r.Step, 0.05f);
    // Reference: cubic splines with the end slopes of the end intervals, scaled by 464/Ymax.
    const struct { int i; double y; int c; } rows[] = {
        {1, 50.0000, 1},   {41, 54.0000, 1},  {101, 79.1005, 2}, {132, 120.1906, 2}, {142, 453.4167, 2},
        {201, 81.0317, 2}, {202, 92.0021, 1}, {301, 331.4286, 1}, {401, 79.7884, 1}};
    for (const auto& row : rows) {
        EXPECT_NEAR(r.Y[row.i - 1], row.y, 1e-4 * row.y) << "point " << row.i;
        EXPECT_EQ(r.Contributions[row.i - 1], row.c) << "point " << row.i;
    }
}

TEST(MergePatterns, GapsEmptyCountsAndRefusals) {
    auto flat = [](double) { return 10.0; };
    // Two patterns with a gap between them: the gap gets Y 0, Sigma 1, no contribution.
    std::vector<Pattern_Record> ps{grid(0, 1, 3, flat), grid(5, 1, 3, flat)};
    Pattern_Record r;
    Merge_Patterns(ps, 2, {true, true}, r);
    ASSERT_FALSE(Pattern_Error);
    ASSERT_EQ(r.Npoints, 8);
    EXPECT_EQ(r.Contributions[3], 0);
    EXPECT_EQ(r.Y[3], 0.0f);
    EXPECT_EQ(r.Sigma[3], 1.0f);
    EXPECT_FLOAT_EQ(r.Y[6], 10.0f);

    // A partial selection is merged; entries beyond Selected count as false.
    ps[1] = grid(0, 1, 3, [](double) { return 20.0; });
    Merge_Patterns(ps, 2, {false, true}, r);
    ASSERT_FALSE(Pattern_Error);
    EXPECT_FLOAT_EQ(r.Y[0], 20.0f);
    Merge_Patterns(ps, 2, {true}, r);
    // The result stays at 10 and is not raised to the other pattern's 20: patterns left out of the
    // selection do not take part in the scaling.
    EXPECT_FLOAT_EQ(r.Y[0], 10.0f);

    // Merging nothing is no error; the earlier result is emptied.
    Merge_Patterns(ps, 0, {true, true}, r);
    EXPECT_FALSE(Pattern_Error);
    EXPECT_EQ(r.Npoints, 0);
    EXPECT_TRUE(r.X.empty());

    ps[0].Step = 5.0e-6f;
    Merge_Patterns(ps, 2, {true, true}, r);
    EXPECT_TRUE(Pattern_Error);
    EXPECT_EQ(message(), "Step size in the new Pattern was close to zero!");
    EXPECT_EQ(r.Npoints, 0);

    ps[0] = grid(0, 1, 3, flat);
    ps[1].Y.resize(1);  // arrays shorter than Npoints are never read
    Merge_Patterns(ps, 2, {true, true}, r);
    EXPECT_TRUE(Pattern_Error);
    // The pattern's number in the message counts from 1.
    EXPECT_EQ(message(), " Pattern 2 cannot be merged: fewer than two points!");
    EXPECT_EQ(r.Npoints, 0);
}

TEST(MeasurePeakWidth, HalfHeightCrossingsAndFailures) {
    Pattern_Record p = values({0, 40, 100, 40, 0});
    // Half height is 50. The line from (2, 40) to (3, 100) crosses it at 2.1667 and the one from
    // (3, 100) to (4, 40) at 3.8333, so the width is 1.6667. The position 3.2 lies between two
    // points and need not be exact.
    EXPECT_NEAR(Measure_Peak_Width(p, 3.2f, 100, 0, 2.0f), 5.0 / 3.0, 1e-6);
    EXPECT_NEAR(Measure_Peak_Width(p, 3.2f, 100, 0), 5.0 / 3.0, 1e-6);
    EXPECT_FALSE(Pattern_Error);

    // A position at the first point itself is refused like one before it or a NaN.
    for (float pos : {std::numeric_limits<float>::quiet_NaN(), 1.0f, 0.5f}) {
        // Cleared every time, so the flag seen below comes from this call.
        Clear_Pattern_Error();
        EXPECT_EQ(Measure_Peak_Width(p, pos, 100, 0), -1.0f) << pos;
        EXPECT_TRUE(Pattern_Error);
        EXPECT_EQ(message(), "The index for X(i1) <= x < X(i1+1) was zero!");
    }
    Pattern_Record one = values({5});
    EXPECT_EQ(Measure_Peak_Width(one, 1.0f, 5, 0), -1.0f);
}

TEST(EstimateBackground, SpikeErodedOrClipped) {
    Pattern_Record p = values({10, 10, 10, 100, 10, 10, 10});
    Estimate_Background(p, 1, 1);
    ASSERT_FALSE(Pattern_Error) << message();
    for (float b : p.Background) EXPECT_FLOAT_EQ(b, 10.0f);
    // With 0 as the second argument the spike is only clipped, not eroded. The limit equals the
    // mean 160 / 7 = 22.857 plus twice its distance of 12.857 from the minimum 10, which makes
    // 48.571.
    Estimate_Background(p, 0, 1);
    const float want[] = {10, 10, 10, 48.57143f, 10, 10, 10};
    for (int i = 0; i < 7; ++i) EXPECT_NEAR(p.Background[i], want[i], 1e-4);
}

TEST(EstimateBackground, TwoPeaksOnASlopeAndLimits) {
    auto f = [](double x) {
        return 100 + 5 * (x - 10) + 800 * std::exp(-std::pow((x - 13) / 0.15, 2)) +
               500 * std::exp(-std::pow((x - 17) / 0.2, 2));
    };
    Pattern_Record p = grid(10, 0.1, 101, f);
    // float64 convolution reference
    const struct { int i; double b; } rows[] = {
        {1, 100.0}, {31, 115.0177}, {71, 135.1395}, {81, 139.686}, {101, 144.8575}};
    // Arrays longer than the point count, as a reader sized to the file's lines leaves them,
    // are used up to the count.
    Pattern_Record longer = p;
    // The six extra elements get 5000, a value large enough to shift the results if they were
    // read.
    for (auto* a : {&longer.X, &longer.Y, &longer.Sigma, &longer.Background}) a->resize(107, 5000.0f);
    for (Pattern_Record* q : {&p, &longer}) {
        Estimate_Background(*q, 20, 5);
        ASSERT_FALSE(Pattern_Error) << message();
        for (const auto& row : rows)
            EXPECT_NEAR(q->Background[row.i - 1], row.b, 1e-4 * row.b) << q->Background.size() << " " << row.i;
    }
    // Index 101 is the first one past the count and must not be written either.
    EXPECT_EQ(longer.Background[101], 5000.0f);

    // The window runs from the first point at or above the lower limit to the last at or
    // below the upper one.
    Estimate_Background(p, 20, 5, 12.0f, 18.0f);
    ASSERT_FALSE(Pattern_Error) << message();
    EXPECT_EQ(p.Background[19], 0.0f);
    EXPECT_NE(p.Background[20], 0.0f);
    EXPECT_NE(p.Background[80], 0.0f);
    EXPECT_EQ(p.Background[81], 0.0f);
}

TEST(EstimateBackground, Refusals) {
    Pattern_Record p = values({1, 2, 3, 4, 5, 6, 7});
    p.Background.assign(7, 9.0f);
    // The points are at 1 to 7: none lies at or below 0.5, and only one at or above 6.5, which
    // makes the lower and upper index equal.
    const struct { std::optional<float> lo, hi; int h; const char* msg; } rows[] = {
        {{}, 0.5f, 1, "No background points was determined into the range"},
        {6.5f, {}, 1, "Lower and Upper index for Xmin and Xmax are the same"},
        {{}, {}, 0, " Half window of the background must be at least 1"},
    };
    for (const auto& row : rows) {
        Estimate_Background(p, 1, row.h, row.lo, row.hi);
        EXPECT_TRUE(Pattern_Error);
        EXPECT_EQ(message(), row.msg);
        // A refused call must leave the earlier background as it was.
        EXPECT_EQ(p.Background[0], 9.0f);
    }
    p.Background.resize(3);
    Estimate_Background(p, 1, 1);
    EXPECT_EQ(message(), " Background array of the pattern is not allocated");
    // Background is still too short at this point, so the changed message shows that the points
    // are checked first.
    p.Y.resize(3);
    Estimate_Background(p, 1, 1);
    EXPECT_EQ(message(), "No Pattern points are defined");
}

}  // namespace
