// Read_Uxd_Profile: keyword header lines, then one block of counts or counts per second.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "base/FreeRead.h"
#include "base/Text.h"
#include "base/Units.h"
#include "zanf/Pattern_Tools.h"
#include "zanf/Pattern_Tools/Reading.h"
#include "zanf/Text_Tools.h"

namespace Pattern_Tools {

namespace {

// Reads header lines until a data keyword fixes the kind of block, with or without an angle
// column, as counts or counts per second. The header gives start, step and count, from which
// Make_Pattern sizes the arrays. The first data line then decides the separator, is put back with
// a backspace and is read again by the main loop, which grows the arrays as needed. Afterwards the
// count, the end of the range, the abscissae and the variances are formed from the number of
// values really read.
enum class Key { Counts, Cps, ThetaCounts, ThetaCps, Start, StepSize, StepTime, StepCount, Wl1, Wl2, WlRatio };

struct UxdKey {
    std::string_view word;
    Key key;
};

// The angle-column data keywords stand before "_2THETA", which begins them.
constexpr std::array<UxdKey, 12> kKeys = {{
    {"_COUNTS", Key::Counts}, {"_CPS", Key::Cps}, {"_2THETACOUNTS", Key::ThetaCounts},
    {"_2THETACPS", Key::ThetaCps}, {"_2THETA", Key::Start}, {"_START", Key::Start},
    {"_STEPSIZE", Key::StepSize}, {"_STEPTIME", Key::StepTime}, {"_STEPCOUNT", Key::StepCount},
    {"_WL1", Key::Wl1}, {"_WL2", Key::Wl2}, {"_WLRATIO", Key::WlRatio},
}};

// Characters past this length are dropped from header and data lines alike.
constexpr std::size_t kUxdLine = 132;
constexpr std::string_view kMode = " Error on Socabim UXD Intensity file, check your mode parameter!";
constexpr std::string_view kInstr = " Error on Socabim UXD Intensity file, check your instr parameter!";

bool next_line(int unit, std::string& line) {
    std::string_view v;
    // The end of the file and a failed read look the same to the callers.
    if (base::read_line_view(unit, v) != 0) return false;
    line.assign(v.substr(0, std::min(v.size(), kUxdLine)));
    return true;
}

// The value of a keyword line; a blank value or one that does not read leaves the target.
template <class T>
void keyword_value(const std::string& line, T& target) {
    const std::size_t eq = line.find('=');
    const std::string_view text = eq == std::string::npos ? std::string_view(line) : std::string_view(line).substr(eq + 1);
    if (base::is_blank(text)) return;
    // Reading into a local value first keeps a failed read from disturbing the target.
    T v{};
    if (base::read_free(text, v) == 0) target = v;
}

// Grows all seven arrays to hold point n (1-based), so a block longer than its count keeps
// every value.
void ensure_points(Pattern_Record& p, std::size_t n) {
    if (n <= p.Y.size()) return;
    // Doubling keeps repeated growth cheap: with 100 points held, point 101 takes the arrays to
    // 200. New elements get the same starting values as in Make_Pattern.
    const std::size_t size = std::max(n, 2 * p.Y.size());
    p.Y.resize(size, 0.0f);
    p.Y_Calc.resize(size, 0.0f);
    p.Background.resize(size, 0.0f);
    p.X.resize(size, 0.0f);
    p.Sigma.resize(size, 0.0f);
    p.Point_Status.resize(size, 1);
    p.Contributions.resize(size, 0);
}

bool read_one(std::string_view text, float& v) { return base::read_free(text, v) == 0; }

}  // namespace

void Read_Uxd_Profile(int unit, Pattern_Record& p) {
    Clear_Pattern_Error();
    p.Scale_Factor = p.Monitor = p.TSample = p.TSetting = 0.0f;
    float step_time = 0.0f;
    std::string line;
    Key kind = Key::Counts;
    for (bool data = false; !data;) {
        if (!next_line(unit, line)) {
            detail::set_pattern_error(kMode);
            return;
        }
        if (base::is_blank(line)) continue;
        for (const UxdKey& k : kKeys) {
            // Keywords match as a prefix at column 1 and the first match in the table wins, so the
            // order of kKeys matters: with "_2THETA" placed first, "_2THETACOUNTS" would be taken
            // as a start angle and the data would never begin.
            if (line.compare(0, k.word.size(), k.word) != 0) continue;
            switch (k.key) {
            case Key::Counts: case Key::Cps: case Key::ThetaCounts: case Key::ThetaCps:
                kind = k.key;
                data = true;
                break;
            case Key::Start: keyword_value(line, p.Xmin); break;
            case Key::StepSize: keyword_value(line, p.Step); break;
            case Key::StepTime: keyword_value(line, step_time); break;
            case Key::StepCount: keyword_value(line, p.Npoints); break;
            case Key::Wl1: keyword_value(line, p.Wave_Constants[0]); break;
            case Key::Wl2: keyword_value(line, p.Wave_Constants[1]); break;
            case Key::WlRatio: keyword_value(line, p.Wave_Constants[2]); break;
            }
            // Leaves the keyword loop, since the breaks above leave just the switch.
            break;
        }
    }
    const bool angle = kind == Key::ThetaCounts || kind == Key::ThetaCps;
    const bool cps = kind == Key::Cps || kind == Key::ThetaCps;
    if (line.find('=') != std::string::npos && !next_line(unit, line)) {
        detail::set_pattern_error(kMode);
        return;
    }
    if (p.Npoints <= 0) {
        // Start 10 and step 0.02 give 150 / 0.02 + 1 = 7501 points. A start well beyond 160 gives
        // a count below 1, which Make_Pattern refuses.
        if (p.Step > 1.0e-6f) {
            // No count given: the scan is taken to end at 160 degrees.
            p.Npoints = detail::count_of((160.0f - p.Xmin) / p.Step + 1.0f);
        } else {
            detail::set_pattern_error(" Error in Intensity file, Number of points negative or zero!");
            return;
        }
    }
    while (base::is_blank(line))
        if (!next_line(unit, line)) {
            detail::set_pattern_error(kInstr);
            return;
        }
    if (kind != Key::Cps && line.find('=') != std::string::npos) {
        do {
            if (!next_line(unit, line)) {
                detail::set_pattern_error(kInstr);
                return;
            }
        } while (base::is_blank(line));
    }
    // The count is a first size for the arrays, not a limit on the values read below.
    Make_Pattern(p);
    if (Pattern_Error) return;
    do {
        if (!next_line(unit, line)) {
            detail::set_pattern_error(kInstr);
            return;
        }
    } while (base::is_blank(line));
    // A tab is preferred to a semicolon and a semicolon to a comma; 0 means words separated by
    // blanks. The choice made on this line holds for the whole block.
    char sep = 0;
    if (line.find('\t') != std::string::npos) sep = '\t';
    else if (line.find(';') != std::string::npos) sep = ';';
    else if (line.find(',') != std::string::npos) sep = ',';
    const std::size_t k = sep ? static_cast<std::size_t>(std::count(line.begin(), line.end(), sep)) : 0;
    std::array<std::string, 30> words;
    int w = 0;
    if (!sep) {
        Text_Tools::Split_Words(line, words, w);
        if (w == 0) {
            detail::set_pattern_error(kInstr);
            return;
        }
    }
    // The line was read just to find its layout; without stepping back, its values would be
    // missing from the pattern.
    base::backspace_unit(unit);

    std::size_t n = 0;
    std::array<float, 32> vals{};
    while (next_line(unit, line)) {
        if (base::is_blank(line)) continue;
        if (!sep) {
            Text_Tools::Split_Words(line, words, w);
            if (w == 0) {
                detail::set_pattern_error(kInstr);
                return;
            }
            const int m = std::min(w, 31);
            base::FreeReader r(line, base::FreeReader::InPlace{});
            for (int i = 0; i < m; ++i) r.read(vals[static_cast<std::size_t>(i)]);
            // A line that does not read as numbers ends the block without an error, and the values
            // of earlier lines are kept.
            if (r.status() != 0) break;
            // With an angle column the first number is skipped: "10.0 5 6 7" has m = 4 and adds
            // three intensities. The angle itself is not stored, as X is rebuilt from start and
            // step.
            const std::size_t first = angle ? 1 : 0;
            ensure_points(p, n + static_cast<std::size_t>(m) - first);
            for (std::size_t i = first; i < static_cast<std::size_t>(m); ++i) p.Y[n++] = vals[i];
            continue;
        }
        std::string_view rest(line);
        if (angle) {
            const std::size_t s = rest.find(sep);
            float a = 0.0f;
            if (s == std::string_view::npos || !read_one(rest.substr(0, s), a)) break;
            rest = rest.substr(s + 1);
        }
        // Takes the fields that are followed by a separator; the last field has none and is read
        // after the loop. In "10.0;5;6;7" k is 3: the angle uses one separator, 5 and 6 are taken
        // here, the third pass finds no separator and 7 is left.
        for (std::size_t f = 0; f < k; ++f) {
            const std::size_t s = rest.find(sep);
            float v = 0.0f;
            if (s == std::string_view::npos || !read_one(rest.substr(0, s), v)) break;
            ensure_points(p, n + 1);
            p.Y[n++] = v;
            rest = rest.substr(s + 1);
        }
        float v = 0.0f;
        if (!read_one(rest, v)) break;
        ensure_points(p, n + 1);
        p.Y[n++] = v;
    }
    // From here the count is that of the values read, while the arrays may be longer, so later
    // code must go by Npoints and not by their size.
    p.Npoints = static_cast<int>(n);
    p.Xmax = p.Xmin + static_cast<float>(p.Npoints - 1) * p.Step;
    // A counts-per-second block without a usable step time is taken as one second a step.
    const float t = step_time > 0.0f ? step_time : 1.0f;
    for (std::size_t i = 0; i < n; ++i) {
        // Sigma receives a variance. For counts it equals the count; for a rate it is the rate
        // over the time: 200 per second during 4 s is 800 counts, and 800 / 16 = 50 = 200 / 4.
        p.Sigma[i] = cps ? std::fabs(p.Y[i]) / t : p.Y[i];
        p.X[i] = p.Xmin + static_cast<float>(i) * p.Step;
    }
    detail::set_y_range(p);
}

}  // namespace Pattern_Tools
