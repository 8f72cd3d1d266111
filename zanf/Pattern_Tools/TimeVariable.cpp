// Read_TimeVariable_Profile: scans whose points each have their own counting time,
// normalised to the mean time of the scan.
#include <string_view>
#include <vector>

#include "base/Text.h"
#include "base/Units.h"
#include "zanf/Pattern_Tools.h"
#include "zanf/Pattern_Tools/Reading.h"

namespace Pattern_Tools {

namespace {
// Reads four header lines, a free-format start, step and end, and then fixed-column pairs of time
// and counts. The point count comes from the range, Make_Pattern sizes the record to it, and the
// pairs pass through a local buffer because the mean time is known only after all times are
// summed. Any failure sets the error state and returns early.
constexpr const char* kInstr = " Error in  Intensity file, check your instr parameter!";
// Five (time, counts) pairs of 16 columns to a line.
constexpr std::string_view kPairs = "(5(F6.0,F10.0))";
}  // namespace

void Read_TimeVariable_Profile(int unit, Pattern_Record& p) {
    Clear_Pattern_Error();
    p.TSample = p.TSetting = p.Scale_Factor = p.Monitor = 0.0f;

    std::string_view line;
    // All four lines must be present, though the first alone is used, as the title.
    for (int n = 1; n <= 4; ++n) {
        if (base::read_line_view(unit, line) != 0) {
            detail::set_pattern_error(kInstr);
            return;
        }
        if (n == 1) p.Title = base::trim(base::cut(line, Title_Length));
    }
    float range[3] = {0.0f, 0.0f, 0.0f};
    if (detail::read_free_values(unit, range, 3) != 0) {
        detail::set_pattern_error(kInstr);
        return;
    }
    p.Xmin = range[0];
    p.Step = range[1];
    p.Xmax = range[2];
    // Adding 1.5 before truncating rounds the number of steps and adds the starting point: 10 to
    // 20 by 0.1 gives 101.5, so 101, even if the quotient comes out slightly under 100. A zero
    // step gives no finite value, hence a count of 0 and the error below.
    p.Npoints = detail::trunc_count_of((p.Xmax - p.Xmin) / p.Step + 1.5f);
    if (p.Npoints < 1) {
        detail::set_pattern_error(kInstr);
        return;
    }
    Make_Pattern(p);
    if (Pattern_Error) return;
    p.Fixed_Step = true;

    const std::size_t n = static_cast<std::size_t>(p.Npoints);
    std::vector<float> pairs(2 * n, 0.0f);
    int got = 0;
    if (detail::read_fixed_reals(unit, kPairs, pairs.data(), 2 * p.Npoints, &got) != 0) {
        // The counts read so far stay in Y.
        for (std::size_t k = 0; k < n && 2 * k + 1 < static_cast<std::size_t>(got); ++k) p.Y[k] = pairs[2 * k + 1];
        detail::set_pattern_error(kInstr);
        return;
    }
    float sum = 0.0f;
    for (std::size_t k = 0; k < n; ++k) {
        const float t = pairs[2 * k];
        // Tested for every point before the second loop divides by the time; negative times are
        // refused as well.
        if (t < 1.0e-6f) {
            detail::set_pattern_error(" Zero time in *.DAT ");
            return;
        }
        p.X[k] = p.Xmin + static_cast<float>(k) * p.Step;
        sum += t;
    }
    const float mean = sum / static_cast<float>(p.Npoints);
    for (std::size_t k = 0; k < n; ++k) {
        // Times 1 and 3 have mean 2, so counts of 100 and 300 both become 200.
        p.Y[k] = pairs[2 * k + 1] * mean / pairs[2 * k];
        p.Sigma[k] = p.Y[k];
    }
    detail::set_y_range(p);
}

}  // namespace Pattern_Tools
