// Operations on filled patterns: merging onto a common step, the width of a peak and the
// background between two limits.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "base/Round.h"
#include "zanf/Numeric_Tools.h"
#include "zanf/Pattern_Tools.h"

namespace Pattern_Tools {

namespace {

// Works on patterns already filled in memory: averages several on a common grid, measures a peak's
// width at half height, and estimates a background by repeated smoothing. Each operation clears
// the shared pattern error first and validates its input through this test, which accepts arrays
// longer than Npoints but not shorter ones. Merging interpolates with splines prepared once per
// pattern, while the width uses straight lines between points. Only the merge writes a new record;
// the background goes into the pattern's own array and leaves Y alone.
bool holds_points(const Pattern_Record& p, bool with_sigma) {
    const auto n = static_cast<std::size_t>(p.Npoints > 0 ? p.Npoints : 0);
    return p.X.size() >= n && p.Y.size() >= n && (!with_sigma || p.Sigma.size() >= n);
}

// Spline value in the interval (lo, lo + 1), 0-based, of a table with second derivatives y2.
float spline_at(const float* xa, const float* ya, const float* y2, int lo, float x) {
    const float h = xa[lo + 1] - xa[lo];
    // Two equal abscissae would divide by zero, so the left ordinate is returned.
    if (h == 0.0f) return ya[lo];
    const float a = (xa[lo + 1] - x) / h;
    const float b = (x - xa[lo]) / h;
    // The weights a and b add up to 1, and the cubic terms vanish at both ends, so the curve
    // passes through the points. With zero second derivatives it is linear: halfway between 10 and
    // 20 it gives 15.
    return a * ya[lo] + b * ya[lo + 1] +
           ((a * a * a - a) * y2[lo] + (b * b * b - b) * y2[lo + 1]) * (h * h) / 6.0f;
}

}  // namespace

void Merge_Patterns(std::span<const Pattern_Record> Patterns, int Pattern_Count,
                    const std::vector<bool>& Selected, Pattern_Record& Result,
                    std::optional<float> Norm_Value) {
    // Result is emptied before the inputs are read, so it must not be one of Patterns. An early
    // return leaves it empty.
    Result = Pattern_Record{};
    Clear_Pattern_Error();
    if (Pattern_Count <= 0) return;
    const int count = std::min<int>(Pattern_Count, static_cast<int>(Patterns.size()));
    std::vector<int> chosen;
    for (int k = 0; k < count; ++k)
        if (static_cast<std::size_t>(k) < Selected.size() && Selected[k]) chosen.push_back(k);

    float lo = std::numeric_limits<float>::max();
    float hi = -std::numeric_limits<float>::max();
    float step = std::numeric_limits<float>::max();
    // Chosen patterns have at least two points, so this start value survives only when nothing is
    // selected, which the test after the loop reports.
    int most = std::numeric_limits<int>::min();
    for (int k : chosen) {
        const Pattern_Record& p = Patterns[k];
        if (p.Npoints < 2 || !holds_points(p, true)) {
            detail::set_pattern_error(" Pattern " + std::to_string(k + 1) +
                                      " cannot be merged: fewer than two points! ");
            return;
        }
        lo = std::min(lo, p.Xmin);
        hi = std::max(hi, p.Xmax);
        // The finest step among the patterns becomes the common one, so no pattern is sampled more
        // coarsely than it was measured.
        step = std::min(step, p.Step);
        most = std::max(most, p.Npoints);
    }
    if (most <= 0) {
        detail::set_pattern_error("Number of Points in the new Pattern was zero! ");
        return;
    }
    // The step divides the range below, so a value near zero would ask for an enormous number of
    // points.
    if (std::fabs(step) <= 1.0e-5f) {
        detail::set_pattern_error("Step size in the new Pattern was close to zero! ");
        return;
    }

    std::vector<std::vector<float>> y2(chosen.size());
    for (std::size_t c = 0; c < chosen.size(); ++c) {
        const Pattern_Record& p = Patterns[chosen[c]];
        y2[c].assign(static_cast<std::size_t>(p.Npoints), 0.0f);
        Numeric_Tools::Spline_Second_Derivatives(p.X, p.Y, p.Npoints, y2[c]);
    }

    float A = 0.0f;
    // Common height that the maxima are scaled to: the caller's value, or else the largest Ymax of
    // the chosen patterns.
    if (Norm_Value) {
        A = *Norm_Value;
    } else {
        A = -std::numeric_limits<float>::max();
        for (int k : chosen) A = std::max(A, Patterns[k].Ymax);
    }

    // From 10 to 12 in steps of 0.5 this gives 5 points. When the step does not divide the range,
    // the rounding can move the end: 0 to 1 by 0.3 gives 4 points, the last at 0.9.
    const int n = base::nint(static_cast<double>((hi - lo) / step)) + 1;
    if (n > 0) Make_Pattern(Result, n);
    if (n > 0 && !Pattern_Error) {
        std::vector<int> at(chosen.size(), 0);  // bracketing index, moving forward with X(i)
        std::vector<float> factor(chosen.size());
        for (std::size_t c = 0; c < chosen.size(); ++c) {
            const float ym = Patterns[chosen[c]].Ymax;
            // With A 1000 and a maximum of 500 the factor is 2, and the variances grow by 4. A
            // maximum of zero or less cannot be scaled and leaves the pattern as it is.
            factor[c] = ym > 0.0f ? A / ym : 1.0f;
        }
        for (int i = 0; i < n; ++i) {
            // Computed from the index rather than by adding steps, so rounding errors do not build
            // up along the grid.
            const float x = static_cast<float>(i) * step + lo;
            Result.X[i] = x;
            // A thousandth of a step of slack keeps an end point from being dropped through
            // rounding.
            const float eps = 0.001f * step;
            double ysum = 0.0, ssum = 0.0;
            int contributions = 0;
            for (std::size_t c = 0; c < chosen.size(); ++c) {
                const Pattern_Record& p = Patterns[chosen[c]];
                const int np = p.Npoints;
                const float* xa = p.X.data();
                // Only a pattern whose range covers the point contributes: extrapolating its
                // end cubic over the others' range would average invented counts in.
                if (x < xa[0] - eps || x > xa[np - 1] + eps) continue;
                // The index is kept between grid points and only moves forward, which relies on x
                // rising and spares a new search for each point.
                int& q = at[c];
                while (q + 1 < np && xa[q + 1] < x) ++q;
                int j;  // 0-based located point: x(j) < x <= x(j+1), the ends held
                if (x <= xa[0]) j = 0;
                else if (x >= xa[np - 1]) j = np - 1;
                else j = q;
                // The last point has no interval to its right, so it uses the one before it.
                const int lo_int = std::min(j, np - 2);
                // A new abscissa that falls on a measured one takes that point's variance.
                if (j + 1 < np && xa[j + 1] == x) ++j;
                const float s = spline_at(xa, p.Y.data(), y2[c].data(), lo_int, x);
                ++contributions;
                ysum += factor[c] * s;
                // The variance of a scaled count scales with the square of the factor.
                ssum += static_cast<double>(factor[c]) * factor[c] * p.Sigma[j];
            }
            if (contributions > 0) {
                Result.Y[i] = static_cast<float>(ysum / contributions);
                // Variance of a mean: the sum is divided by the square of the number of
                // contributions, so scaled variances of 100 and 300 give 400 / 4 = 100.
                Result.Sigma[i] =
                    static_cast<float>(std::fabs(ssum) / (double(contributions) * contributions));
                Result.Contributions[i] = contributions;
            } else {
                // Grid points in a gap between patterns get zero counts with variance 1, and their
                // zero in Contributions tells them from measured zeros.
                Result.Y[i] = 0.0f;
                Result.Sigma[i] = 1.0f;
                Result.Contributions[i] = 0;
            }
        }
    }
    Result.Monitor = A;
    Result.Xmin = lo;
    Result.Xmax = hi;
    Result.Step = step;
    detail::set_y_range(Result);
}

float Measure_Peak_Width(const Pattern_Record& Pattern, float Position, float Peak_Height,
                         float Background_Level, std::optional<float> Search_Width) {
    Clear_Pattern_Error();
    const int np = Pattern.Npoints;
    auto fail = [] {
        detail::set_pattern_error("The index for X(i1) <= x < X(i1+1) was zero!");
        return -1.0f;
    };
    // NaN is refused here because it has no place in the ordered abscissae that the search
    // compares it with.
    if (np < 2 || !holds_points(Pattern, false) || std::isnan(Position)) return fail();
    const auto& X = Pattern.X;
    const auto& Y = Pattern.Y;
    // Level halfway between background and peak: a height of 110 over a background of 10 gives 60.
    const float L = (Peak_Height - Background_Level) * 0.5f + Background_Level;
    const float d = X[1] - X[0];
    // Converts the search distance to a number of points using the first step of the pattern;
    // without one it is 0.5 in units of X, so a step of 0.02 gives 25 points to each side.
    const int m = base::nint(Search_Width ? *Search_Width / d : 0.5f / d);
    const int i = Numeric_Tools::Bisect_Locate(X, np, Position);  // 1-based
    if (i < 1 || i > np) return fail();
    // Crossing of the level in the interval (a, a + 1), 1-based.
    auto cross = [&](int a) {
        const float y1 = Y[a - 1], y2 = Y[a];
        // Equal counts would divide by zero. Otherwise the crossing is interpolated: 40 at 20.0
        // and 80 at 20.1 cross 60 at 20.05.
        if (y2 == y1) return X[a - 1];
        return X[a - 1] + (X[a] - X[a - 1]) * (L - y1) / (y2 - y1);
    };
    int left = i - 1;
    // Walks away from the peak to the first point under the level; that point begins the interval
    // of the crossing on this side.
    for (int j = i; j >= std::max(i - m, 1); --j)
        if (Y[j - 1] < L) { left = j; break; }
    int right = i - 1;
    // On the right the point under the level ends the interval, hence k - 1.
    for (int k = i; k <= std::min(i + m, np); ++k)
        if (Y[k - 1] < L) { right = k - 1; break; }
    // Each crossing reads a point and its successor, so both must lie within 1 to np.
    if (left < 1 || left + 1 > np || right < 1 || right + 1 > np) return fail();
    return cross(right) - cross(left);
}

void Estimate_Background(Pattern_Record& Pattern, int Iterations, int Half_Window,
                         std::optional<float> Lower_Limit, std::optional<float> Upper_Limit) {
    Clear_Pattern_Error();
    const int np = Pattern.Npoints;
    if (np < 1 || !holds_points(Pattern, false)) {
        detail::set_pattern_error("No Pattern points are defined");
        return;
    }
    if (Half_Window < 1) {
        detail::set_pattern_error(" Half window of the background must be at least 1");
        return;
    }
    // Readers size the arrays to the lines of the file, which may exceed the points kept;
    // only an array shorter than the count lacks data.
    if (Pattern.Background.size() < static_cast<std::size_t>(np)) {
        detail::set_pattern_error(" Background array of the pattern is not allocated");
        return;
    }
    const float lo = Lower_Limit ? *Lower_Limit : Pattern.Xmin;
    const float hi = Upper_Limit ? *Upper_Limit : Pattern.Xmax;
    const auto& X = Pattern.X;
    const auto& Y = Pattern.Y;
    int n = 0, a = -1, b = -1;  // 0-based first point with X >= lo, last with X <= hi
    for (int p = 0; p < np; ++p) {
        if (X[p] >= lo && X[p] <= hi) ++n;
        if (a < 0 && X[p] >= lo) a = p;
        if (X[p] <= hi) b = p;
    }
    if (n < 1) {
        detail::set_pattern_error("No background points was determined into the range");
        return;
    }
    if (a == b) {
        detail::set_pattern_error("Lower and Upper index for Xmin and Xmax are the same");
        return;
    }
    // The points within the limits must form one unbroken run; abscissae out of order make the
    // count differ from the span of the indices.
    if (a > b || n != b - a + 1) {
        detail::set_pattern_error("Error in total numbers of points into the defined range");
        return;
    }
    const int h = Half_Window;
    // The work arrays carry h extra values at each end, so the window around the first and last
    // points needs no special case.
    const std::size_t len = static_cast<std::size_t>(n) + 2 * static_cast<std::size_t>(h);
    std::vector<float> W(len), T(len);
    double sum = 0.0;
    float ylow = Y[a];
    for (int p = 0; p < n; ++p) {
        W[h + p] = Y[a + p];
        sum += Y[a + p];
        ylow = std::min(ylow, Y[a + p]);
    }
    std::fill(W.begin(), W.begin() + h, Y[a]);
    std::fill(W.begin() + h + n, W.end(), Y[b]);
    const float M = static_cast<float>(sum / n);
    // Ceiling that flattens strong peaks before the averaging: a mean of 100 and a lowest count of
    // 40 give 220.
    const float C = M + 2.0f * (M - ylow);
    for (float& w : W) w = std::min(w, C);

    // With zero or fewer iterations the background is just the counts cut at the ceiling.
    for (int it = 0; it < Iterations; ++it) {
        // Running sum over the window of 2h + 1 values; the point itself is taken out.
        double win = 0.0;
        for (int d = 0; d <= 2 * h; ++d) win += W[d];
        for (int p = 0; p < n; ++p) {
            const std::size_t c = static_cast<std::size_t>(h + p);
            // Mean of the 2h neighbours without the point itself; the divisor is never zero
            // because Half_Window was checked to be at least 1.
            const float mean = static_cast<float>((win - W[c]) / (2.0 * h));
            // Taking the lower value keeps the background from rising above the measured counts: a
            // count of 50 between neighbours of 10 and 14 becomes 12 for h = 1. Writing to T lets
            // the whole pass read the values of the previous one.
            T[c] = std::min(Y[a + p], mean);
            // Slides the window by one; the guard stops the last step from reading beyond the
            // right margin.
            if (p + 1 < n) win += W[c + h + 1] - W[c - h];
        }
        // The margins repeat the new end values, so the next pass does not average in old ones.
        std::fill(T.begin(), T.begin() + h, T[h]);
        std::fill(T.begin() + h + n, T.end(), T[h + n - 1]);
        W.swap(T);
    }
    // Points outside the limits end up with zero background, replacing any earlier estimate there.
    std::fill(Pattern.Background.begin(), Pattern.Background.begin() + np, 0.0f);
    std::copy(W.begin() + h, W.begin() + h + n, Pattern.Background.begin() + a);
}

}  // namespace Pattern_Tools
