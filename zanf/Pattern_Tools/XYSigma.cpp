// Read_XYSigma_Profile: the XYDATA, free-header and G(r) layouts of the XY-sigma format.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "base/Fields.h"
#include "base/FormatRead.h"
#include "base/FreeRead.h"
#include "base/Text.h"
#include "base/Units.h"
#include "zanf/Numeric_Tools.h"
#include "zanf/Pattern_Tools.h"
#include "zanf/Pattern_Tools/Reading.h"
#include "zanf/Text_Tools.h"

namespace Pattern_Tools {

namespace {

// Header lines pass through next_line, which cuts them here: a key or number past character 180 is
// not seen by the header code.
constexpr std::size_t kXYLine = 180;
constexpr std::string_view kNoPoints = " Error in Intensity/Profile file, Number of points negative or zero!";
constexpr std::string_view kHeader = " Error reading a profile DATA file of XYSigma format";

// End of file and a read error both give false, so callers cannot tell them apart. The text is
// copied into line, which the free-header loop later changes in place.
bool next_line(int unit, std::string& line) {
    std::string_view v;
    if (base::read_line_view(unit, v) != 0) return false;
    line.assign(v.substr(0, std::min(v.size(), kXYLine)));
    return true;
}

// A null header means the caller does not want the text, so the calls need no test of their own.
// The NUL behind each line lets the joined text be split into lines again.
void append_header(std::string* header, std::string_view line) {
    if (!header) return;
    *header += base::trim(line);
    *header += '\0';
}

// A key that ends its line leaves pos at or past the end; the test gives an empty string there,
// where substr could throw.
std::string after(std::string_view line, std::size_t pos) {
    return pos < line.size() ? base::adjustl(line.substr(pos)) : std::string{};
}

// The keys of a header line; all of them, or only the first found. True when one applied.
bool apply_keys(std::string_view line, Pattern_Record& p, bool first_only) {
    bool found = false;
    std::size_t k;
    // Keys match anywhere in the line and case counts. With first_only the order of the tests is a
    // priority: a line with both TITLE and Legend_X sets the title and nothing else.
    if ((k = line.find("TITLE")) != std::string_view::npos) {
        p.Title = base::trim(base::cut(after(line, k + 5), Title_Length));
        found = true;
        if (first_only) return true;
    }
    if ((k = line.find("Scattering variable:")) != std::string_view::npos) {
        p.Scattering_Variable = base::trim(base::cut(after(line, k + 20), Kind_Length));
        found = true;
        if (first_only) return true;
    }
    // Legend_X has 8 characters and the offset is 9, so the one character behind the key is
    // skipped, whatever it is. The Legend_Y test does the same.
    if ((k = line.find("Legend_X")) != std::string_view::npos) {
        p.Legend_X = base::trim(base::cut(after(line, k + 9), Legend_Length));
        found = true;
        if (first_only) return true;
    }
    if ((k = line.find("Legend_Y")) != std::string_view::npos) {
        p.Legend_Y = base::trim(base::cut(after(line, k + 9), Legend_Length));
        found = true;
    }
    return found;
}

// Reads the values of the line with the layout FindFMT built; fields the line does not hold
// stay 0. False when a field does not read.
bool read_with_format(const std::string& format, std::string_view line, float* out, int n) {
    int st = 0;
    const base::FormatLayout* layout = base::compile_layout(format, st);
    if (!layout) return false;
    base::FormattedReader r(*layout, line);
    for (int i = 0; i < n; ++i) {
        float v = 0.0f;
        // A positive status is a field that does not read and fails the whole line. A negative one
        // means the line is used up, which is no error: the remaining elements of out keep the
        // zeros the caller put there.
        const int s = r.read(v);
        if (s > 0) return false;
        if (s < 0) break;
        out[i] = v;
    }
    return true;
}

// True when the line holds only numbers, at least two of them, separated by blanks or tabs:
// the form of a data line, which a file without a title line begins with.
bool is_data_line(std::string_view line) {
    int numbers = 0;
    std::size_t pos = 0;
    for (;;) {
        const std::size_t a = line.find_first_not_of(" \t\r", pos);
        if (a == std::string_view::npos) break;
        // For the last word of a line find_first_of gives npos, and min turns that into the line
        // length.
        const std::size_t b = std::min(line.find_first_of(" \t\r", a), line.size());
        const std::string_view word = line.substr(a, b - a);
        float v = 0.0f;
        // A word with a comma, slash, asterisk or quote is refused before read_free sees it, since
        // these characters have a role of their own in free-format input: 1/2 is no number here.
        if (word.find_first_of(",/*'\"") != std::string_view::npos || base::read_free(word, v) != 0) return false;
        ++numbers;
        pos = b;
    }
    // A title that is one lone number, such as 300, stays a title; 10.0 250 15.8 counts three and
    // is data.
    return numbers >= 2;
}

}  // namespace

// Works in two passes over the unit. The first counts lines to give Make_Pattern a size; after the
// rewind the header is read by the layout in force, then the data loop fills the arrays, and last
// the step is set or the points are put on an even grid. On failure the pattern error is set and p
// stays partly filled.
void Read_XYSigma_Profile(int unit, Pattern_Record& p, bool GR_Layout, std::string* Header) {
    Clear_Pattern_Error();
    p.TSample = p.TSetting = p.Scale_Factor = p.Monitor = 0.0f;
    p.Scattering_Variable.clear();
    if (Header) Header->clear();
    float x_mult = 1.0f, y_mult = 1.0f, in_step = 0.0f;
    int code = 0, header_lines = 1, count = 0;
    std::string line;
    while (next_line(unit, line)) {
        ++count;
        if (line.find("#L r(A)") != std::string::npos) {
            header_lines = count;
            count = 0;
        }
    }
    if (count == 0) {
        detail::set_pattern_error(kNoPoints);
        return;
    }
    p.Npoints = count;
    base::rewind_unit(unit);
    // Lines of the file read in front of the data, so that a message can name a data line.
    int lines_read = 0;
    const auto read_line = [&](std::string& l) {
        if (!next_line(unit, l)) return false;
        ++lines_read;
        return true;
    };
    // Gives the first data line back to the unit so that FindFMT meets it again. The counter must
    // go down with it, or the line numbers in messages would be one too high.
    const auto step_back = [&] {
        base::backspace_unit(unit);
        --lines_read;
    };

    if (GR_Layout) {
        for (int i = 0; i < header_lines; ++i) {
            if (!read_line(line)) break;
            append_header(Header, line);
            const std::size_t k = line.find("title=");
            if (k != std::string::npos) p.Title = base::trim(base::cut(after(line, k + 6), Title_Length));
        }
        p.Legend_X = "Distance R(Angstroms)";
        p.Legend_Y = "G(R)x1000";
        p.Scattering_Variable = "Distance";
        Text_Tools::Init_FindFMT(header_lines);
    } else {
        if (!read_line(line)) {
            detail::set_pattern_error(kHeader);
            return;
        }
        p.Title = base::trim(line);
        if (is_data_line(line)) {
            // No title line: the first line is the first point.
            p.Title.clear();
            step_back();
            Text_Tools::Init_FindFMT(0);
        } else if (line.compare(0, 6, "XYDATA") == 0) {
            // Five lines that do not start with # complete this header. Comment lines among them
            // are stored and searched for keys but not counted, so with two of them the loop runs
            // seven times.
            for (int counted = 0; counted < 5;) {
                if (!read_line(line)) {
                    detail::set_pattern_error(kHeader);
                    return;
                }
                if (line.empty() || line[0] != '#') ++counted;
                append_header(Header, line);
                ++header_lines;
                apply_keys(line, p, false);
                if (line.compare(0, 5, "INTER") == 0) {
                    Text_Tools::Init_FindFMT(header_lines - 2);
                    std::string held = line, format;
                    Text_Tools::FindFMT(0, held, "5ffif", format);
                    if (Text_Tools::FindFMT_Error != 0) {
                        detail::set_pattern_error(" Error reading");
                        return;
                    }
                    int st = 0;
                    const base::FormatLayout* layout = base::compile_layout(format, st);
                    if (layout) {
                        base::FormattedReader r(*layout, held);
                        std::string word;
                        r.read(word, 5);
                        r.read(x_mult);
                        r.read(y_mult);
                        r.read(code);
                        r.read(in_step);
                    }
                    // A factor of zero would put all points on one abscissa or wipe out the
                    // intensities, and a negative one would mirror them, so both fall back to 1.
                    if (x_mult <= 0.0f) x_mult = 1.0f;
                    if (y_mult <= 0.0f) y_mult = 1.0f;
                } else if (line.compare(0, 4, "TEMP") == 0) {
                    float t = 0.0f;
                    // The comparison matched four characters, so size() - 4 cannot wrap below
                    // zero. At most 76 characters behind the key are read, which is up to column
                    // 80.
                    const std::string_view cols = std::string_view(line).substr(4, std::min<std::size_t>(76, line.size() - 4));
                    if (base::read_free(cols, t) != 0) t = 0.0f;
                    p.TSample = p.TSetting = t;
                }
            }
        } else {
            for (;;) {
                if (!read_line(line)) {
                    detail::set_pattern_error(kHeader);
                    return;
                }
                line = base::adjustl(line);
                // The line goes into the header before it is known to be data; the old length lets
                // the first data line be taken out again.
                const std::size_t before = Header ? Header->size() : 0;
                append_header(Header, line);
                // Keys and comment marks are tested before the numbers, so a key line that holds
                // numbers cannot end the header. Any other line that does not start with two
                // readable numbers is passed over.
                if (apply_keys(line, p, true)) continue;
                if (!line.empty() && (line[0] == '!' || line[0] == '#')) continue;
                float a = 0.0f, b = 0.0f;
                if (base::read_free(line, a, b) == 0) {
                    if (Header) Header->resize(before);
                    break;
                }
            }
            step_back();
            Text_Tools::Init_FindFMT(header_lines);
        }
        if (code == 0) p.Fixed_Step = false;
        else if (code == 1 || code == 2) p.Fixed_Step = true;
    }
    Make_Pattern(p);
    if (Pattern_Error) return;

    // With r.l.u. as the variable the lines have three columns and no calculated intensity. The
    // length of fields and the count given to read_with_format have to agree.
    const bool rlu = p.Scattering_Variable == "r.l.u.";
    const std::string_view fields = rlu ? "fff" : "ffff";
    const int lines = p.Npoints;
    int k = 0;
    float variance_sum = 0.0f, step_sum = 0.0f;
    std::string format;
    // FindFMT keeps a line count of its own, which need not equal the lines read here. The
    // difference is taken once before the loop and added to each later count to give the true line
    // number.
    const int line_offset = lines_read - Text_Tools::FindFMT_Line_Count;
    detail::Column_Layout layout;
    for (int i = 0; i < lines; ++i) {
        Text_Tools::FindFMT(unit, line, fields, format);
        // The normal end of the data, since the loop limit may include header lines.
        if (Text_Tools::FindFMT_Error == -1) break;
        if (Text_Tools::FindFMT_Error != 0) {
            detail::set_pattern_error(" Error reading X,Y, Sigma Ycalc in profile DATA file");
            return;
        }
        float v[4] = {};
        if (!read_with_format(format, line, v, rlu ? 3 : 4)) {
            detail::set_pattern_error(" Error in Intensity file, check your instr parameter!");
            return;
        }
        const std::size_t j = static_cast<std::size_t>(k);
        ++k;
        p.X[j] = v[0];
        p.Y[j] = v[1];
        // In the G(r) layout sigma is the fourth column and the third is not stored; elsewhere
        // sigma is the third and the fourth is the calculated intensity.
        p.Sigma[j] = GR_Layout ? v[3] : v[2];
        if (!GR_Layout && !rlu) p.Y_Calc[j] = v[3];
        // From the eleventh point on, a line of zeros is taken as filling behind the data: it is
        // dropped and reading ends. Among the first ten points such a line is kept as a real one.
        if (k >= 11 && std::fabs(p.X[j]) < 1e-6f && p.Y[j] < 1e-6f && p.Sigma[j] < 1e-6f) {
            --k;
            break;
        }
        if (!layout.take(line, Text_Tools::FindFMT_Line_Count + line_offset, rlu ? 3 : 4)) return;
        p.X[j] *= x_mult;
        p.Y[j] *= y_mult;
        p.Y_Calc[j] *= y_mult;
        // p.Sigma holds variances, not deviations: a sigma of 2 with y_mult 10 becomes 20 and is
        // stored as 400. The sum takes the value before a tiny variance is replaced by 1,
        // otherwise a missing sigma column could not be recognised after the loop.
        const float s = y_mult * p.Sigma[j];
        const float var = s * s;
        variance_sum += var;
        p.Sigma[j] = var < 1e-6f ? 1.0f : var;
        if (k >= 2) step_sum += p.X[j] - p.X[j - 1];
    }
    if (k == 0) {
        // A header without any data line.
        detail::set_pattern_error(kNoPoints);
        return;
    }
    const std::size_t n = static_cast<std::size_t>(k);
    p.Xmin = p.X[0];
    p.Xmax = p.X[n - 1];
    // No sigma was given at all, so the variance is taken from the counts themselves, as for
    // Poisson statistics.
    if (variance_sum < 1e-6f)
        for (std::size_t i = 0; i < n; ++i) p.Sigma[i] = std::fabs(p.Y[i]);
    // Abscissae out of order are not a pattern: most often a file of another layout, whose
    // first column holds counts.
    if (!detail::abscissae_increase(p.X.data(), n)) return;
    const float mean_step = n > 1 ? step_sum / static_cast<float>(n - 1) : 0.0f;
    if (GR_Layout || code == 0 || code == 2) {
        p.Step = mean_step;
        p.Npoints = k;
    } else if (in_step <= 0.0f || n < 2) {
        // No grid can be built: the points stay as read.
        p.Step = mean_step;
        p.Npoints = k;
        p.Fixed_Step = false;
    } else {
        // The 1 in 1.05 counts the end point and the 0.05 absorbs rounding: a range of 10 with
        // step 0.02 gives 501.05, so 501 points. If the grid would exceed the size given to
        // Make_Pattern, the k points are spread evenly over the range instead.
        const float range = p.X[n - 1] - p.X[0];
        const int m = detail::trunc_count_of(range / in_step + 1.05f);
        if (m <= lines) {
            p.Npoints = m;
            p.Step = in_step;
        } else {
            p.Npoints = k;
            p.Step = range / static_cast<float>(k - 1);
        }
        const std::size_t np = static_cast<std::size_t>(p.Npoints);
        // ys looks into the array being replaced, so the new values wait in work until the whole
        // grid is interpolated. xs looks into p.X in the same way, which is why p.X is rewritten
        // only after both passes.
        std::vector<float> d2(n), work(np);
        const std::span<const float> xs(p.X.data(), n);
        for (int pass = 0; pass < 2; ++pass) {
            std::vector<float>& target = pass == 0 ? p.Y : p.Sigma;
            const std::span<const float> ys(target.data(), n);
            Numeric_Tools::Spline_Second_Derivs(xs, ys, k, 9.9e32f, 9.9e32f, d2);
            for (std::size_t i = 0; i < np; ++i) {
                const float x = static_cast<float>(i) * p.Step + p.X[0];
                Numeric_Tools::Spline_Interpolate(xs, ys, d2, k, x, work[i]);
            }
            // A spline can swing below zero between points, and a variance must not be negative.
            for (std::size_t i = 0; i < np; ++i) target[i] = pass == 0 ? work[i] : std::fabs(work[i]);
        }
        for (std::size_t i = 0; i < np; ++i) p.X[i] = static_cast<float>(i) * p.Step + p.Xmin;
        // The grid may stop short of the last point read, so the end is computed anew: a range of
        // 10.01 with step 0.02 still gives 501 points and ends at 10.00.
        p.Xmax = static_cast<float>(p.Npoints - 1) * p.Step + p.Xmin;
    }
    detail::set_y_range(p);
}

}  // namespace Pattern_Tools
