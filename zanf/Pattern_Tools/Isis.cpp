// Time-of-flight banks of one file: Read_Isis_Profile and Load_Pattern_Set.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "base/FileSys.h"
#include "base/FreeRead.h"
#include "base/Text.h"
#include "base/Units.h"
#include "zanf/Pattern_Tools.h"
#include "zanf/Pattern_Tools/Reading.h"
#include "zanf/Text_Tools.h"

namespace Pattern_Tools {

namespace {

// Applies unless a header line gives a readable number after "fac_y".
constexpr float kDefaultFactor = 1000.0f;
// One threshold serves three tests: the line that ends a bank, the floor of a single variance, and
// the check that a bank has variances at all.
constexpr float kSmall = 0.1f;
constexpr std::size_t kHeaderWidth = 120;
constexpr std::size_t kBankWidth = 132;
constexpr const char* kIsisError = " Error reading an ISIS profile DATA file";

// The word must stand in column 1. The counting pass strips leading blanks before it asks, while
// the reading pass does not.
bool is_bank_line(std::string_view line) { return line.size() >= 4 && line.substr(0, 4) == "BANK"; }

std::string_view cut_view(std::string_view line, std::size_t n) { return line.substr(0, std::min(line.size(), n)); }

// Passes over the lines up to and including the next bank line, so that a bank that ended
// early leaves the next bank its own points.
void skip_to_next_bank(int unit) {
    std::string_view line;
    while (base::read_line_view(unit, line) == 0)
        if (is_bank_line(line)) return;
}

}  // namespace

// The unit is read twice: once to count the banks and their lines, and again, after a rewind, to
// fill one record per bank. Pattern_Count enters as the number of records the caller offers and
// leaves as the number of banks found. A failure midway leaves the earlier banks filled and sets
// the pattern error.
void Read_Isis_Profile(int unit, std::span<Pattern_Record> Patterns, int& Pattern_Count) {
    Clear_Pattern_Error();

    // Counting pass: the banks and the lines of each (indented bank lines count here).
    std::vector<int> lines;
    std::string_view line;
    while (base::read_line_view(unit, line) == 0) {
        const std::string_view t = cut_view(line, kHeaderWidth);
        const std::size_t first = t.find_first_not_of(' ');
        if (first != std::string_view::npos && is_bank_line(t.substr(first))) lines.push_back(0);
        else if (!lines.empty()) ++lines.back();
    }
    base::rewind_unit(unit);

    for (Pattern_Record& p : Patterns) {
        p.TSample = p.TSetting = p.Scale_Factor = p.Monitor = 0.0f;
        p.Fixed_Step = false;
    }
    // The caller's figure is held to the size of the span, so no bank index can run past the
    // records.
    const int capacity = std::min<int>(Pattern_Count, static_cast<int>(Patterns.size()));
    if (capacity < 1 || static_cast<int>(lines.size()) > capacity) {
        detail::set_pattern_error(" Error in Intensity file, wrong number of patterns !");
        return;
    }
    if (lines.empty()) {
        detail::set_pattern_error(kIsisError);
        return;
    }
    Pattern_Count = static_cast<int>(lines.size());

    // Header: the title, the intensity factor, and the layout from the first bank line.
    float factor = kDefaultFactor;
    std::string title;
    bool ralf = false;
    // The loop ends with the first bank line already consumed, so the data loop below starts
    // directly on that bank's first line.
    for (bool first = true;; first = false) {
        if (base::read_line_view(unit, line) != 0) {
            detail::set_pattern_error(kIsisError);
            return;
        }
        const std::string_view t = cut_view(line, kHeaderWidth);
        if (first) title = base::trim(t);
        if (is_bank_line(t)) {
            // The first bank line settles the layout for every bank of the file.
            ralf = t.find("RALF") != std::string_view::npos;
            break;
        }
        const std::size_t at = t.find("fac_y");
        if (at != std::string_view::npos) {
            float f = 0.0f;
            // Reading starts behind the five letters of the key, so "fac_y 500" gives 500. An
            // unreadable number keeps the factor in force, and a later line replaces an earlier
            // one.
            if (base::read_free(t.substr(at + 5), f) == 0) factor = f;
        }
    }

    for (std::size_t b = 0; b < lines.size(); ++b) {
        Pattern_Record& p = Patterns[b];
        p.Title = title;
        Make_Pattern(p, lines[b]);
        if (Pattern_Error) return;  // a bank with no line: nothing to read into
        const std::size_t cap = static_cast<std::size_t>(lines[b]);
        std::size_t n = 0;
        int intervals = 0;
        float interval_sum = 0.0f, variance_sum = 0.0f;
        bool early = false;
        // The bound allows one read more than the bank has lines. For a bank of 3 lines the fourth
        // read takes the next bank line, which leaves the unit at the start of that bank's data.
        for (int k = 0; k <= lines[b]; ++k) {
            if (base::read_line_view(unit, line) != 0) break;
            const std::string_view t = cut_view(line, kBankWidth);
            if (!t.empty() && (t[0] == '!' || t[0] == '#')) continue;
            if (is_bank_line(t)) break;
            if (ralf && base::is_blank(t)) {
                early = true;
                break;
            }
            float x = 0.0f, y = 0.0f, s = 0.0f;
            if (base::read_free(t, x, y, s) != 0) {
                detail::set_pattern_error(kIsisError);
                return;
            }
            // A line of near-zero values closes the bank. The next bank line is then still ahead,
            // which early records.
            if (std::fabs(x) < kSmall && y < kSmall && s < kSmall) {
                early = true;
                break;
            }
            if (n == cap) {  // never more points than the bank's lines
                early = true;
                break;
            }
            p.X[n] = x;
            p.Y[n] = y * factor;
            const float sf = s * factor;
            const float v = sf * sf;
            // The sum takes the variance before the floor replaces it; otherwise a bank without
            // deviations could not be recognised afterwards.
            variance_sum += v;
            // With the factor 1000, a deviation of 0.002 becomes 2 and its variance 4. A variance
            // below 0.1 is replaced by the factor itself.
            p.Sigma[n] = v < kSmall ? factor : v;
            if (n > 0) {
                interval_sum += x - p.X[n - 1];
                ++intervals;
            }
            ++n;
        }
        // Only an early end needs this. After a normal end the next bank line has been consumed
        // already, and skipping again would lose a whole bank.
        if (early) skip_to_next_bank(unit);
        // Increasing abscissae are required before the RALF step divides by their differences.
        if (!detail::abscissae_increase(p.X.data(), n)) return;

        std::size_t kept = n;
        if (ralf && n > 0) {
            for (std::size_t k = 0; k + 1 < n; ++k) {
                const float d = p.X[k + 1] - p.X[k];
                // RALF intensities are divided by the interval to the next point, and variances by
                // its square: over a width of 10, 50 becomes 5 and a variance of 4 becomes 0.04.
                // The last point only closes the final interval and is dropped.
                p.Y[k] /= d;
                p.Sigma[k] /= d * d;
            }
            kept = n - 1;
        }
        p.Npoints = static_cast<int>(kept);
        if (kept == 0) {
            p.Xmin = p.Xmax = 0.0f;
        } else {
            p.Xmin = p.X[0];
            p.Xmax = p.X[kept - 1];
        }
        // Fewer than two points have no interval, and both mean-step formulas below would divide
        // by zero.
        if (kept < 2) p.Step = 0.0f;
        else if (ralf) p.Step = (p.Xmax - p.Xmin) / static_cast<float>(kept - 1);
        else p.Step = interval_sum / static_cast<float>(intervals);
        // A bank whose deviations are practically all zero takes the magnitude of its intensities
        // as variances, after any division by the interval.
        if (variance_sum < kSmall)
            for (std::size_t k = 0; k < kept; ++k) p.Sigma[k] = std::fabs(p.Y[k]);
        detail::set_y_range(p);
    }
}

// The file is opened on a free unit, and its name and folder go to every record of the span before
// Mode is looked at. Comparison of Mode ignores case. Errors are left in the pattern error state.
void Load_Pattern_Set(std::string_view File_Name, std::span<Pattern_Record> Patterns, int& Pattern_Count,
                      std::optional<std::string_view> Mode) {
    Clear_Pattern_Error();
    const std::string name = base::trim(File_Name);
    if (!base::file_exists(name)) {
        detail::set_pattern_error(" The file " + name + " doesn't exist");
        return;
    }
    const int unit = Text_Tools::Free_Logical_Unit();
    if (unit < 0 || base::open_unit(unit, name, base::OpenMode::Old) != 0) {
        detail::set_pattern_error(" Error opening the file " + name);
        return;
    }
    // As for a single pattern, either separator ends the folder, which keeps it.
    const std::size_t sep = name.find_last_of("/\\");
    // "data/run1.dat" splits into "run1.dat" and "data/"; a name without a separator gets the
    // folder "./".
    const std::string file = base::cut(sep == std::string::npos ? name : name.substr(sep + 1), File_Text_Length);
    const std::string folder = sep == std::string::npos ? std::string("./") : base::cut(name.substr(0, sep + 1), File_Text_Length);
    for (Pattern_Record& p : Patterns) {
        p.Data_File = file;
        p.Data_Folder = folder;
    }
    if (Mode) {
        const std::string mode = base::trim(Text_Tools::To_Upper_Case(*Mode));
        if (mode == "ISIS") {
            Pattern_Count = std::min<int>(Pattern_Count, static_cast<int>(Patterns.size()));
            Read_Isis_Profile(unit, Patterns, Pattern_Count);
            const std::string instrument = base::trim(base::cut(" 14  - " + std::string(*Mode), Kind_Length));
            // The labels go to the whole span, not only to the banks found, and are set even when
            // the read has failed.
            for (Pattern_Record& p : Patterns) {
                p.Probe_Kind = "neutrons_tof";
                p.Scattering_Variable = "TOF";
                p.Legend_X = "TOF (micro-seconds)";
                p.Legend_Y = "Intensity (arb. units)";
                p.Instrument = instrument;
            }
        } else if (mode != "XYSIGMA" && mode != "GSAS") {
            detail::set_pattern_error("Invalid Mode");
        }
    }
    // Errors after the opening do not return early, so the unit is closed on those paths too. A
    // new early return above would leave it open.
    base::close_unit(unit);
}

}  // namespace Pattern_Tools
