// Isolated spikes of a pattern and their report.
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "base/Units.h"
#include "zanf/Pattern_Tools.h"
#include "zanf/Text_Tools.h"

namespace Pattern_Tools {

namespace {

// Finds single points that stand out sharply from two neighbours on each side, replaces them in Y
// and can write a report of each change. The report is opened before the scan, so a failure to
// open it leaves the pattern untouched. Its text is gathered in memory during the scan and written
// in one go at the end; a failure there sets the pattern error after the replacements and the
// count are already in place.
constexpr const char* Report_File = "NoisyPoints.inf";

// Right-justified integer in w characters, asterisks when it does not fit.
void put_int(std::string& out, long long v, int w) {
    char buf[32];
    // The width is only a minimum for snprintf, so a longer result shows an overflow: 1234567 in 6
    // characters gives length 7 and prints six asterisks.
    const int len = std::snprintf(buf, sizeof buf, "%*lld", w, v);
    if (len > w) out.append(static_cast<std::size_t>(w), '*');
    else out.append(buf, static_cast<std::size_t>(len));
}

void put_count(std::string& out, float v, int w) {
    // Nearest integer, halves away from zero; beyond 64 bits the field is full anyway.
    if (!std::isfinite(v) || std::fabs(v) > 9.0e18f) {
        out.append(static_cast<std::size_t>(w), '*');
        return;
    }
    put_int(out, std::llround(v), w);
}

const char* const Header[] = {
    "",
    "",
    " => A Noisy point means the following:",
    "",
    "        NoMono .and. Iosci = .true. ",
    "",
    " where:",
    "",
    "     ci2 : counts at          left-left position",
    "     ci1 : counts at               left position",
    "     cc  : counts at            current position",
    "     cd1 : counts at              right position",
    "     cd2 : counts at              right position",
    "     sc  : 8.0*sqrt((ci1+ci2+cd1+cd2)/4.0)",
    "     dif1: cc -2.0*ci1+ci2",
    "     dif2: cc -2.0*cd1+cd2",
    "    Iosci: .not.(dif1 < sc .or. dif2 < sc)",
    "   NoMono: Non monotonic ci2,ci1,cc,cd1,cd2",
    "  cc(new): 0.5*(ci1+cd1)",
    "",
};

}  // namespace

void Replace_Noisy_Points(Pattern_Record& Pattern, int& Noisy_Count, bool Write_Report) {
    Clear_Pattern_Error();
    Noisy_Count = 0;
    const int np = Pattern.Npoints;
    if (np <= 0 || Pattern.Y.size() < static_cast<std::size_t>(np)) {
        detail::set_pattern_error("No Pattern points are defined");
        return;
    }
    // The report is written whole: an earlier one stays until the new one is complete.
    int unit = 0;
    std::string report;
    if (Write_Report) {
        unit = Text_Tools::Free_Logical_Unit();
        // EMFILE stands for a missing unit number, so both failures share one message with a
        // status text.
        const int status = unit <= 0 ? EMFILE : base::open_unit(unit, Report_File, base::OpenMode::Whole);
        if (status != 0) {
            detail::set_pattern_error(std::string(" Error opening the file: ") + Report_File + " (" +
                                      base::status_text(status) + ")");
            return;
        }
        report = " => Analysis of Noisy points of Pattern " + Pattern.Title + "\n";
        for (const char* line : Header) (report += line) += '\n';
    }
    // The scan works in place: a replaced point enters the windows after it with its new value.
    float* w = Pattern.Y.data();
    int count = 0;
    // Two neighbours are needed on each side, so the first two and last two points are never
    // changed and a pattern of fewer than five points is left as it is.
    for (int i = 2; i + 2 < np; ++i) {
        const float ci2 = w[i - 2], ci1 = w[i - 1], cc = w[i], cd1 = w[i + 1], cd2 = w[i + 2];
        // A window with a zero or negative count is passed over; this also keeps the square root
        // below real.
        if (ci2 <= 0.0f || ci1 <= 0.0f || cc <= 0.0f || cd1 <= 0.0f || cd2 <= 0.0f) continue;
        // The inequalities are strict, so a window with two equal neighbouring counts is not
        // monotonic and goes on to the test.
        const bool rising = ci2 < ci1 && ci1 < cc && cc < cd1 && cd1 < cd2;
        const bool falling = ci2 > ci1 && ci1 > cc && cc > cd1 && cd1 > cd2;
        if (rising || falling) continue;
        const float S = ((ci2 + ci1) + cd1) + cd2;
        // Equals the 8.0*sqrt(S/4) of the report legend, since the 4 under the root halves the
        // factor.
        const float sc = 4.0f * std::sqrt(S);
        // Excess of the point over the straight line through its two left neighbours; dif2 does
        // the same from the right. For 100, 100, 300, 100, 100 both are 200 and sc is 80, so the
        // point becomes 100; with 170 in the middle both are 70 and it stays.
        const float dif1 = cc - 2.0f * ci1 + ci2;
        const float dif2 = cc - 2.0f * cd1 + cd2;
        // Both sides must reach the threshold. A NaN in the window fails the comparisons, so such
        // a point is kept.
        if (!(dif1 >= sc && dif2 >= sc)) continue;
        const float replacement = 0.5f * (ci1 + cd1);
        if (unit > 0) {
            report += "   Counts-left: ";
            put_count(report, ci2, 6);
            put_count(report, ci1, 6);
            report += " Counts: ";
            put_count(report, cc, 6);
            report += " (";
            put_count(report, replacement, 6);
            report += ") Counts-right: ";
            put_count(report, cd1, 6);
            put_count(report, cd2, 6);
            report += '\n';
        }
        ++count;
        w[i] = replacement;
    }
    Noisy_Count = count;
    if (unit > 0) {
        report += '\n';
        if (count == 0) {
            report += " => No noisy points were found for this Pattern!\n";
        } else if (count == 1) {
            report += " => Only one noisy point was found for this Pattern!\n";
        } else {
            report += " => A ";
            // Three characters hold up to 999; a larger count prints as asterisks here, while
            // Noisy_Count still carries the number.
            put_int(report, count, 3);
            report += " noisy points were found for this Pattern!\n";
        }
        // Every line of the report ends in a line end, the last one the unit's own.
        const std::string_view lines = std::string_view(report).substr(0, report.size() - 1);
        // The write status is handed to the close, so one result covers both steps.
        const int status = base::close_or_discard(unit, base::write_line(unit, lines));
        if (status != 0)
            detail::set_pattern_error(std::string(" Error writing the file: ") + Report_File + " (" +
                                      base::status_text(status) + ")");
    }
}

}  // namespace Pattern_Tools
