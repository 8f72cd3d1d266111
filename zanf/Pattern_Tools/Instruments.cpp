// Readers of the instrument formats: R7M, P8V, DMC/HRPT, R7K, the old R7K layout and NLS.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "base/FreeRead.h"
#include "base/Round.h"
#include "base/Text.h"
#include "base/Units.h"
#include "zanf/Pattern_Tools.h"
#include "zanf/Pattern_Tools/Reading.h"

namespace Pattern_Tools {

namespace {

constexpr std::string_view kInstr = " Error in Intensity file, check your instr parameter!";
constexpr std::string_view kInstr2 = " Error in  Intensity file, check your instr parameter!";
constexpr std::string_view kNoPoints = " Error in Intensity file, Number of points negative or zero!";

bool fail(std::string_view message) {
    detail::set_pattern_error(message);
    return false;
}

// The next line, cut to width; false at the end of the file or on a read error.
bool next_line(int unit, std::string& line, std::size_t width = Title_Length) {
    // The text is copied into the caller's string, so a line already held survives the next read;
    // Read_R7M_Profile relies on this to join two title lines. On failure the string is left as it
    // was.
    std::string_view v;
    if (base::read_line_view(unit, v) != 0) return false;
    line.assign(v.substr(0, std::min(v.size(), width)));
    return true;
}

// This has to run before header values are stored: Read_R7K_Profile sets Monitor after it, and the
// opposite order would wipe that value.
void zero_scalars(Pattern_Record& p) { p.Scale_Factor = p.Monitor = p.TSample = p.TSetting = 0.0f; }

// Each abscissa is computed from the start rather than by adding Step repeatedly, so rounding
// errors do not pile up. Npoints must have its final value by then.
void fill_abscissae(Pattern_Record& p) {
    for (int i = 0; i < p.Npoints; ++i)
        p.X[static_cast<std::size_t>(i)] = p.Xmin + static_cast<float>(i) * p.Step;
}

// Variances |Y| × factor / count, a count below min_count taken as 1.
void variances_from_counts(Pattern_Record& p, const std::vector<int>& counts, float factor, int min_count) {
    // The loop runs to Npoints, so counts must hold at least that many entries; it may hold more,
    // as it does when Read_R7K_Profile shortens the pattern. An intensity of 400 with factor 1 and
    // count 4 gives 100.
    for (int i = 0; i < p.Npoints; ++i) {
        const std::size_t k = static_cast<std::size_t>(i);
        const int c = counts[k] < min_count ? 1 : counts[k];
        p.Sigma[k] = std::fabs(p.Y[k]) * factor / static_cast<float>(c);
    }
}

}  // namespace

// The header takes five lines: one passed over, two joined as the title, one of fixed columns with
// monitor, start, step and temperatures, and one with the point count. The counts and intensities
// follow, then a closing line. Xmax is not read but worked out from the count and the step.
void Read_R7M_Profile(int unit, Pattern_Record& p) {
    Clear_Pattern_Error();
    std::string line, second;
    // The reads run left to right and the third reuses line, so the file's first line is dropped
    // while second keeps the second.
    if (!next_line(unit, line) || !next_line(unit, second) || !next_line(unit, line)) {
        fail(kInstr2);
        return;
    }
    p.Title = base::trim(base::cut(base::trim(second) + " " + base::trim(line), Title_Length));
    if (!next_line(unit, line)) {
        fail(kInstr);
        return;
    }
    float h[6] = {};
    // The temperatures come from the last four fields: h[3] is TSetting and h[5] is TSample. The
    // six fields must stay in this order because the assignments below go by position.
    if (detail::read_fixed_line(line, "(F13.0,10X,F8.3,45X,4F9.3)", h, 6) != 0) {
        fail(kInstr);
        return;
    }
    p.Monitor = h[0];
    p.Xmin = h[1];
    p.Step = h[2];
    p.TSetting = h[3];
    p.TSample = h[5];
    float n = 0.0f;
    // The count is read as a real, so a fractional value such as 12.5 has to be refused
    // explicitly.
    if (!next_line(unit, line) || detail::read_fixed_line(line, "(F4.0)", &n, 1) != 0 || n != std::floor(n)) {
        fail(kInstr);
        return;
    }
    // Held to int's range: a count beyond it (2e+28) is more points than a pattern can hold,
    // which Make_Pattern refuses by name.
    p.Npoints = base::trunc_int(n);
    // Zero and negative counts must stop here, since the count is cast to an unsigned size for the
    // counts vector below.
    if (p.Npoints <= 0) {
        fail(kNoPoints);
        return;
    }
    Make_Pattern(p);
    if (Pattern_Error) return;
    std::vector<int> counts(static_cast<std::size_t>(p.Npoints));
    if (detail::read_fixed_pairs(unit, "(10(I2,F8.0))", counts.data(), p.Y.data(), p.Npoints) != 0) {
        fail(kInstr2);
        return;
    }
    p.Xmax = p.Xmin + static_cast<float>(p.Npoints - 1) * p.Step;
    // The format closes the data with one more word, which must be there.
    do {
        // The closing line is not interpreted; blank lines before it are passed over, and a file
        // that ends without it is refused even though its points were read.
        if (!next_line(unit, line)) {
            fail(kInstr);
            return;
        }
    } while (base::is_blank(line));
    variances_from_counts(p, counts, 1.0f, 1);
    fill_abscissae(p);
    detail::set_y_range(p);
}

// The order on the unit is title, two lines passed over, comment lines starting with '!', a line
// of six values, the range, the intensities and, when the flag is not zero, the standard
// deviations. The count has to be known before the arrays can be made and filled.
void Read_P8V_Profile(int unit, Pattern_Record& p) {
    Clear_Pattern_Error();
    constexpr std::string_view kP8V = " Error in Intensity file, check your instr parameter! ";
    std::string line;
    if (!next_line(unit, line)) {
        fail(kP8V);
        return;
    }
    p.Title = base::trim(line);
    if (!next_line(unit, line) || !next_line(unit, line)) {
        fail(kP8V);
        return;
    }
    std::string header;
    do {
        if (!next_line(unit, line)) {
            fail(kP8V);
            return;
        }
        // Leading blanks are removed before the test, so an indented '!' still marks a comment
        // line.
        header = base::adjustl(line);
    } while (!header.empty() && header[0] == '!');
    int n = 0, flag = 0;
    float ts = 0.0f, tset = 0.0f, ref = 0.0f, meas = 0.0f;
    // The six values go to locals first, so a header that fails to read leaves the count,
    // temperatures and monitor of the record unchanged.
    const int st = base::read_free(header, n, ts, tset, flag, ref, meas);
    if (st != 0) {
        fail(kP8V);
        return;
    }
    p.Npoints = n;
    p.TSample = ts;
    p.TSetting = tset;
    p.Monitor = ref;
    if (p.Npoints < 1) {
        fail(kNoPoints);
        return;
    }
    Make_Pattern(p);
    if (Pattern_Error) return;
    float range[3] = {};
    if (detail::read_free_values(unit, range, 3) != 0) {
        fail(kP8V);
        return;
    }
    p.Xmin = range[0];
    p.Step = range[1];
    // Xmax is the file's own figure. The abscissae are built from Xmin, Step and Npoints, so the
    // last one need not equal it exactly.
    p.Xmax = range[2];
    if (detail::read_free_values(unit, p.Y.data(), p.Npoints) != 0) {
        fail(kP8V);
        return;
    }
    if (flag != 0) {
        if (detail::read_free_values(unit, p.Sigma.data(), p.Npoints) != 0) {
            fail(kP8V);
            return;
        }
        for (float& s : p.Sigma) {
            // Squaring comes first and the floor applies to the variance: a deviation of 0.0005
            // gives 2.5e-7, which is replaced by 1. This keeps near-zero variances out of later
            // weighting.
            s = s * s;
            if (s < 1.0e-6f) s = 1.0f;
        }
    } else {
        // Without given deviations the variance is the intensity times the monitor ratio: ref
        // 10000 and meas 5000 double it, so 100 gives 200. Unless both exceed 1 the ratio is 1,
        // which also prevents a division by zero.
        const float r = (ref > 1.0f && meas > 1.0f) ? ref / meas : 1.0f;
        for (int i = 0; i < p.Npoints; ++i) p.Sigma[static_cast<std::size_t>(i)] = r * p.Y[static_cast<std::size_t>(i)];
    }
    fill_abscissae(p);
    detail::set_y_range(p);
}

// Two text lines come first, the title and one passed over, then start, step and end, from which
// the point count is derived. A block of standard deviations is optional, and its presence is
// found by trying the line after the intensities.
void Read_Dmc_Profile(int unit, Pattern_Record& p) {
    Clear_Pattern_Error();
    std::string line;
    if (!next_line(unit, line)) {
        fail(" Error in Intensity file (first line), check your instr parameter!");
        return;
    }
    p.Title = base::trim(line);
    zero_scalars(p);
    if (!next_line(unit, line)) {
        fail(" Error in Intensity file (second line), check your instr parameter!");
        return;
    }
    float range[3] = {};
    if (detail::read_free_values(unit, range, 3) != 0) {
        fail(" Error reading 2theta_min,step,2theta_max (third line), check your instr parameter!");
        return;
    }
    p.Xmin = range[0];
    p.Step = range[1];
    p.Xmax = range[2];
    // Adding 1.005 before truncation counts both ends and forgives a quotient up to 0.005 short.
    // From 10 to 20 by 0.5 the quotient is 20, giving 21.005 and so 21 points.
    p.Npoints = detail::trunc_count_of((p.Xmax - p.Xmin) / p.Step + 1.005f);
    if (p.Npoints < 20) {
        fail(" Number of points too low! check your instr parameter!");
        return;
    }
    Make_Pattern(p);
    if (Pattern_Error) return;
    const int st = detail::read_fixed_reals(unit, "(10F8.0)", p.Y.data(), p.Npoints);
    // Only a positive status is refused. A negative one passes, and the test below then looks for
    // no further block.
    if (st > 0) {
        fail(" Error in Intensity file (intensities), check your instr parameter!");
        return;
    }
    // A further line that reads as ten numbers opens the block of standard deviations.
    bool block = false;
    // The wide limit replaces the default title width, so that cut does not shorten a data line.
    if (st == 0 && next_line(unit, line, 1u << 20)) {
        float probe[10];
        block = detail::read_fixed_line(line, "(10F8.0)", probe, 10) == 0;
        // The probe consumed the first line of the block; without going back one line the
        // deviations would start ten points late.
        if (block) base::backspace_unit(unit);
    }
    if (block) {
        if (detail::read_fixed_reals(unit, "(10F8.0)", p.Sigma.data(), p.Npoints) != 0) {
            fail(" Error in Intensity file (sigmas), check your instr parameter!");
            return;
        }
        for (float& s : p.Sigma) s = s * s;
    } else {
        // The square of the square root of the intensity, taken of its magnitude so that a
        // negative intensity gives a usable variance.
        for (std::size_t i = 0; i < p.Sigma.size(); ++i) p.Sigma[i] = std::fabs(p.Y[i]);
    }
    fill_abscissae(p);
    detail::set_y_range(p);
}

// Step, start and the two monitor values each stand on their own line after the title. The file
// gives no point count, so the arrays are made for the largest pattern the step allows and Npoints
// is cut back once the end marker has been found.
void Read_R7K_Profile(int unit, Pattern_Record& p) {
    Clear_Pattern_Error();
    std::string line;
    if (!next_line(unit, line)) {
        fail(kInstr);
        return;
    }
    p.Title = base::trim(line);
    zero_scalars(p);
    float step = 0.0f, start = 0.0f, mon[2] = {};
    if (!next_line(unit, line) || detail::read_fixed_line(line, "(16X,F8.3)", &step, 1) != 0 ||
        !next_line(unit, line) || detail::read_fixed_line(line, "(F8.3)", &start, 1) != 0 ||
        !next_line(unit, line) || detail::read_fixed_line(line, "(2F8.0)", mon, 2) != 0) {
        fail(kInstr);
        return;
    }
    p.Step = step;
    p.Xmin = start;
    p.Monitor = mon[0];
    // This scales the variances by the ratio of the two monitor values, so 20000 and 10000 give 2.
    // A second value below 1 gives factor 1 instead of a division by a tiny number or zero.
    const float f = mon[1] >= 1.0f ? mon[0] / mon[1] : 1.0f;
    // Ten points a line make the capacity cover a span of 180 abscissa units: a step of 0.05 gives
    // 360 lines and 3600 points.
    const int lines = detail::count_of(18.0f / p.Step);
    // The capacity in 64 bits: a tiny step must be refused, not wrap around.
    const std::int64_t capacity = 10 * static_cast<std::int64_t>(lines);
    p.Npoints = static_cast<int>(std::clamp<std::int64_t>(capacity, std::numeric_limits<int>::min(),
                                                          std::numeric_limits<int>::max()));
    if (capacity <= 0) {
        fail(kNoPoints);
        return;
    }
    Make_Pattern(p);
    if (Pattern_Error) return;
    std::vector<int> counts(static_cast<std::size_t>(p.Npoints));
    // Starting from the full number of lines gives the case without a marker the same formula as
    // the case with one.
    int before_marker = lines;
    for (int l = 0; l < lines; ++l) {
        const std::size_t k = 10 * static_cast<std::size_t>(l);
        if (!next_line(unit, line) ||
            detail::read_fixed_line_pairs(line, "(10(I2,F6.0))", &counts[k], &p.Y[k], 10) != 0) {
            fail(kInstr);
            return;
        }
        // A first intensity of -1000, within 0.001, marks the end of the data. Found at l = 150,
        // it leaves 10 × 150 - 10 = 1490 points.
        if (std::fabs(p.Y[k] + 1000.0f) < 0.001f) {
            before_marker = l;
            break;
        }
    }
    // The last line before the marker is not counted; a marker on the first line gives an
    // empty pattern, never a negative count.
    p.Npoints = std::max(10 * before_marker - 10, 0);
    p.Xmax = p.Xmin + static_cast<float>(p.Npoints - 1) * p.Step;
    // This and the calls after it must follow the reduction of Npoints, so that the marker line
    // gets no variance or abscissa.
    variances_from_counts(p, counts, f, 1);
    fill_abscissae(p);
    detail::set_y_range(p);
}

// The first values are already the range, so the title is a fixed text. The count is derived from
// the range, and a file with fewer points than that is refused.
void Read_Old_R7K_Profile(int unit, Pattern_Record& p) {
    Clear_Pattern_Error();
    float range[3] = {};
    if (detail::read_free_values(unit, range, 3) != 0) {
        fail(kInstr);
        return;
    }
    p.Xmin = range[0];
    p.Step = range[1];
    p.Xmax = range[2];
    p.Title = " No title: data format -> old R7K";
    zero_scalars(p);
    // Adding 1.5 before truncation rounds the number of steps to the nearest whole and counts both
    // ends: a quotient of 19.6 gives 21.1 and so 21 points.
    p.Npoints = detail::trunc_count_of((p.Xmax - p.Xmin) / p.Step + 1.5f);
    if (p.Npoints <= 0) {
        fail(kNoPoints);
        return;
    }
    Make_Pattern(p);
    if (Pattern_Error) return;
    std::vector<int> counts(static_cast<std::size_t>(p.Npoints));
    if (detail::read_fixed_pairs(unit, "(10(I2,F6.0))", counts.data(), p.Y.data(), p.Npoints) != 0) {
        fail(kInstr);
        return;
    }
    variances_from_counts(p, counts, 1.0f, 1);
    fill_abscissae(p);
    detail::set_y_range(p);
}

// Intensities and standard deviations alternate, one line of up to ten values each. The range
// comes from the first line that does not start with '!', which may be the very first line; that
// line then serves as title too.
void Read_Nls_Profile(int unit, Pattern_Record& p) {
    Clear_Pattern_Error();
    zero_scalars(p);
    std::string line;
    if (!next_line(unit, line, 132)) {
        fail(kInstr2);
        return;
    }
    line = base::adjustl(line);
    p.Title = base::trim(line);
    while (!line.empty() && line[0] == '!') {
        if (!next_line(unit, line, 132)) {
            fail(kInstr2);
            return;
        }
        line = base::adjustl(line);
    }
    float range[3] = {};
    if (base::read_free_array(std::string_view(line), range, 3) != 0) {
        fail(kInstr2);
        return;
    }
    p.Xmin = range[0];
    p.Step = range[1];
    p.Xmax = range[2];
    p.Npoints = detail::trunc_count_of((p.Xmax - p.Xmin) / p.Step + 1.5f);
    if (p.Npoints <= 0) {
        fail(kNoPoints);
        return;
    }
    Make_Pattern(p);
    if (Pattern_Error) return;
    // Pairs of lines until every point is read; files written with one pair fewer than the
    // whole tens end quietly after it.
    const int n = p.Npoints;
    // With 100 points this is 9, so only the tenth pair may be missing; with 95 points it is 8, so
    // the file may end at the ninth or tenth. An earlier end is an error.
    const int quiet_after = n / 10 - 1;
    for (int b = 0; 10 * b < n; ++b) {
        const std::size_t o = 10 * static_cast<std::size_t>(b);
        // The last pair may be partial: for 95 points, b = 9 asks for 5 values, which keeps the
        // read inside the arrays.
        const int m = std::min(10, n - 10 * b);
        const bool have = next_line(unit, line, 1u << 20);
        if (!have && b >= quiet_after) break;
        if (!have || detail::read_fixed_line(line, "(10F8.0)", &p.Y[o], m) != 0) {
            fail(" Error in (NLS) Intensity file, check your instr parameter!1");
            return;
        }
        const bool have_s = next_line(unit, line, 1u << 20);
        if (!have_s && b >= quiet_after) break;
        if (!have_s || detail::read_fixed_line(line, "(10F8.0)", &p.Sigma[o], m) != 0) {
            fail(" Error in (NLS) Intensity file, check your instr parameter!2");
            return;
        }
    }
    for (float& s : p.Sigma) {
        // Here the floor applies to the deviation before squaring, so a value below 0.00001,
        // negative ones included, ends as a variance of 1.
        if (s < 0.00001f) s = 1.0f;
        s = s * s;
    }
    fill_abscissae(p);
    detail::set_y_range(p);
}

}  // namespace Pattern_Tools
