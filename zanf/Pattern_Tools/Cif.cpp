// Read_Cif_Profile: a processed powder pattern as a loop of a few fixed items.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "base/Fields.h"
#include "base/FreeRead.h"
#include "base/Text.h"
#include "base/Units.h"
#include "zanf/Pattern_Tools.h"
#include "zanf/Text_Tools.h"

namespace Pattern_Tools {

namespace {

// Reads a powder pattern from CIF text held in memory, in passes over a table of its lines. The
// first pass finds the lines with the title, the probe, the loop and the point count, and the
// declared count then sizes the pattern. The loop header next tells which column holds which
// quantity, and the data rows are stored through those column numbers. Last come a chi-square
// added to the title, the true point count and the ranges. A failure sets the pattern error and
// returns, possibly with the record partly filled.
constexpr std::size_t kCifLine = 120;
constexpr std::string_view kLacking = " Error: experimental data are lacking, check your CIF file!";

bool holds(std::string_view line, std::string_view item) { return line.find(item) != std::string_view::npos; }

// Characters from (1-based) to the end of the line.
std::string_view columns_from(std::string_view line, std::size_t from) {
    return from - 1 < line.size() ? line.substr(from - 1) : std::string_view{};
}

}  // namespace

void Read_Cif_Profile(int unit, Pattern_Record& p) {
    Clear_Pattern_Error();
    std::string content;
    // The entries of lines are views into content, so content must stay unchanged until the end of
    // the function.
    base::read_unit_content(unit, content);
    std::vector<std::string_view> lines;
    for (std::size_t pos = 0; pos < content.size();) {
        std::size_t end = content.find('\n', pos);
        if (end == std::string::npos) end = content.size();
        std::string_view l(content.data() + pos, end - pos);
        // The carriage return goes before the cut to kCifLine, so files with either line ending
        // give the same text.
        if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
        if (l.size() > kCifLine) l = l.substr(0, kCifLine);
        lines.push_back(l);
        pos = end + 1;
    }
    if (lines.size() < 10) {
        detail::set_pattern_error(" Number of lines too small to hold a diffraction pattern, check your CIF file!");
        return;
    }
    std::ptrdiff_t block = -1, probe = -1, loop = -1, npts = -1;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view l = lines[i];
        if (l.find('_') == std::string_view::npos) continue;
        if (holds(l, "_pd_block_id")) block = static_cast<std::ptrdiff_t>(i);
        if (holds(l, "_diffrn_radiation_probe")) probe = static_cast<std::ptrdiff_t>(i);
        // The first "loop_" is kept, while for the other three items the last matching line wins.
        if (loop < 0 && holds(l, "loop_")) loop = static_cast<std::ptrdiff_t>(i);
        if (holds(l, "_pd_proc_number_of_points")) npts = static_cast<std::ptrdiff_t>(i);
    }
    if (npts < 0) {
        detail::set_pattern_error(" No line with the number of points in the pattern, check your CIF file!");
        return;
    }
    int declared = 0;
    // The item name takes 25 characters and one separator follows, so the number is read from
    // column 27. These fixed offsets count on the name starting in column 1.
    if (base::read_free(columns_from(lines[static_cast<std::size_t>(npts)], 27), declared) != 0) {
        detail::set_pattern_error(" Error reading the number of points in the pattern, check your CIF file!");
        return;
    }
    // The arrays are made for the declared count, which is also the upper limit of the reading
    // loop below.
    Make_Pattern(p, declared);
    if (Pattern_Error) return;
    if (block >= 0) p.Title = base::trim(columns_from(lines[static_cast<std::size_t>(block)], 13));
    if (probe >= 0)
        p.Probe_Kind = base::trim(base::cut(base::adjustl(columns_from(lines[static_cast<std::size_t>(probe)], 24)), Kind_Length));
    int c_x = 0, c_y = 0, c_calc = 0, c_bkg = 0;
    p.Scale_Factor = 1.0f;
    p.Monitor = p.TSample = p.TSetting = 0.0f;

    // The ten lines after "loop_" (the first ten without one) name the columns; a blank line
    // ends them and the data begin after it. Real files have no blank line there: then the
    // data begin at the first line after "loop_" that is not an item name.
    const std::size_t first = loop >= 0 ? static_cast<std::size_t>(loop) + 1 : 0;
    const std::size_t last = std::min(lines.size(), first + 10);
    std::size_t data = lines.size();
    for (std::size_t i = first; i < last; ++i) {
        const std::string_view l = lines[i];
        // Columns count from 1, and 0 means absent. If the point id, 2theta and total intensity
        // follow "loop_" in that order, c_x is 2 and c_y is 3, read later as values[1] and
        // values[2].
        const int col = static_cast<int>(i - first) + 1;
        if (holds(l, "_pd_proc_point_id")) {
        } else if (holds(l, "_pd_proc_2theta_corrected")) {
            c_x = col;
            p.Scattering_Variable = "2theta";
            p.Legend_X = "2theta(degrees)";
        } else if (holds(l, "_pd_proc_d_spacing")) {
            c_x = col;
            p.Scattering_Variable = "d-spacing";
            p.Legend_X = "d-spacing(Angstroms)";
            // Replaces a probe taken from the file, since this runs after that assignment.
            p.Probe_Kind = "Neutrons (TOF)";
        } else if (holds(l, "_pd_proc_intensity_total")) {
            c_y = col;
        } else if (holds(l, "_pd_calc_intensity_total")) {
            c_calc = col;
        } else if (holds(l, "_pd_proc_intensity_bkg_calc")) {
            c_bkg = col;
        } else if (base::is_blank(l)) {
            data = i + 1;
            break;
        }
    }
    // The line count serves as the mark for "no blank line met". The scan then passes over all
    // item names, even beyond the ten lines examined above.
    if (data == lines.size()) {
        std::size_t i = first;
        while (i < lines.size()) {
            const std::string_view t = base::trim_view(lines[i]);
            const std::size_t lead = t.find_first_not_of(' ');
            if (lead == std::string_view::npos || t[lead] != '_') break;
            ++i;
        }
        data = i;
    }
    // Both a position and an intensity column are required; the calculated and background columns
    // are optional.
    if (c_x == 0 || c_y == 0) {
        detail::set_pattern_error(kLacking);
        return;
    }
    // At least as wide as the highest column in use, so the subscripts below stay in range.
    const std::size_t width = static_cast<std::size_t>(std::max({6, c_x, c_y, c_calc, c_bkg}));
    std::vector<float> values(width), esds(width);
    double sum = 0.0;
    float fsum = 0.0f;
    int read = 0;
    for (std::size_t i = data; i < lines.size() && read < declared; ++i) {
        const std::string_view l = lines[i];
        const std::size_t lead = l.find_first_not_of(' ');
        // Blank lines and comments are white space in a CIF, not the end of the points.
        if (lead == std::string_view::npos || l[lead] == '#') continue;
        int count = 0;
        Text_Tools::Read_Values_With_Esd(l, values, esds, count);
        // A row with fewer than two numbers, such as the start of another loop, ends the points.
        if (count < 2) break;
        const std::size_t k = static_cast<std::size_t>(read);
        p.X[k] = values[static_cast<std::size_t>(c_x - 1)];
        p.Y[k] = values[static_cast<std::size_t>(c_y - 1)];
        const float s = esds[static_cast<std::size_t>(c_y - 1)];
        if (c_calc) p.Y_Calc[k] = values[static_cast<std::size_t>(c_calc - 1)];
        if (c_bkg) p.Background[k] = values[static_cast<std::size_t>(c_bkg - 1)];
        // Points with an esd of 0.001 or less stay out of the sum, which avoids dividing by nearly
        // zero. With Y = 110, Y_Calc = 100 and s = 5, r is 2 and adds 4.
        if (s > 0.001f) {
            const float r = (p.Y[k] - p.Y_Calc[k]) / s;
            fsum += r * r;
        }
        // The record holds variances, as every other reader leaves it.
        p.Sigma[k] = s * s;
        ++read;
    }
    (void)sum;
    if (read == 0) {
        detail::set_pattern_error(kLacking);
        return;
    }
    // The divisor stays the declared count.
    const float chi = fsum / static_cast<float>(declared);
    p.Title = base::trim(base::cut(p.Title + " " + "  Chi2(free) = " + base::fmt_G(chi, 12, 4), Title_Length));
    // The file may hold fewer rows than declared; from here on the count is that of the rows
    // stored.
    p.Npoints = read;
    p.Has_Y = p.Has_Y_Calc = p.Has_Background = true;
    const std::size_t n = static_cast<std::size_t>(read);
    p.Xmin = p.X[0];
    p.Xmax = p.X[n - 1];
    // The mean spacing, as the positions need not be evenly spaced: 5 points from 10 to 12 give
    // 0.5. A single point gives 0 instead of a division by zero.
    p.Step = n > 1 ? (p.Xmax - p.Xmin) / static_cast<float>(n - 1) : 0.0f;
    detail::set_y_range(p);
}

}  // namespace Pattern_Tools
