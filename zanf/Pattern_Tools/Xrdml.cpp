// Read_XRDML_Profile: the wavelengths, the 2theta range of the first scan and the summed
// counts of the first measurement of an XRDML file, found by fixed tag texts on single lines.
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/FreeRead.h"
#include "base/Text.h"
#include "base/Units.h"
#include "zanf/Pattern_Tools.h"

namespace Pattern_Tools {

namespace {

// The tag texts, matched exactly anywhere in a line.
constexpr std::string_view kMeasurementEnd = "</xrdMeasurement>";
constexpr std::string_view kIntensities = "<intensities unit=\"counts\">";
constexpr std::string_view kIntensitiesEnd = "</intensities>";
constexpr std::string_view kCounts = "<counts unit=\"counts\">";
constexpr std::string_view kCountsEnd = "</counts>";
constexpr std::string_view kAlpha1 = "<kAlpha1 unit=\"Angstrom\">";
constexpr std::string_view kAlpha1End = "</kAlpha1>";
constexpr std::string_view kAlpha2 = "<kAlpha2 unit=\"Angstrom\">";
constexpr std::string_view kAlpha2End = "</kAlpha2>";
constexpr std::string_view kBeta = "<kBeta unit=\"Angstrom\">";
constexpr std::string_view kBetaEnd = "</kBeta>";
constexpr std::string_view kRatio = "<ratioKAlpha2KAlpha1>";
constexpr std::string_view kRatioEnd = "</ratioKAlpha2KAlpha1>";
constexpr std::string_view kPositions = "<positions axis=\"2Theta\" unit=\"deg\">";
constexpr std::string_view kStart = "<startPosition>";
constexpr std::string_view kStartEnd = "</startPosition>";
constexpr std::string_view kEnd = "<endPosition>";
constexpr std::string_view kEndEnd = "</endPosition>";

// A std::string and not a view, because the messages are built from it with +.
const std::string kPrefix = " Error reading a profile XRDML-DATA file: ";

bool has(std::string_view line, std::string_view tag) { return line.find(tag) != std::string_view::npos; }

// From just after the start tag to just before the first end tag of the same line.
std::string_view value_text(std::string_view line, std::string_view tag, std::string_view end_tag) {
    const std::size_t at = line.find(tag);
    if (at == std::string_view::npos) return {};
    const std::size_t from = at + tag.size();
    // The end tag is searched from the start of the line; one that stands before the start tag
    // gives an empty text, as does a missing tag. A value broken over two lines is therefore not
    // found.
    const std::size_t to = line.find(end_tag);
    if (to == std::string_view::npos || to < from) return {};
    return line.substr(from, to - from);
}

// A value that does not read leaves its field.
bool take_value(std::string_view line, std::string_view tag, std::string_view end_tag, float& field) {
    float v = 0.0f;
    if (base::read_free(value_text(line, tag, end_tag), v) != 0) return false;
    field = v;
    return true;
}

// Values are runs of characters other than the space.
template <class Each>
int for_each_value(std::string_view text, Each each) {
    // Gives the number of runs, or -1 as soon as each returns false. Only the space separates, so
    // a tab becomes part of a value and to_int32 then refuses it.
    int n = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && text[i] == ' ') ++i;
        const std::size_t start = i;
        while (i < text.size() && text[i] != ' ') ++i;
        if (i > start) {
            if (!each(text.substr(start, i - start))) return -1;
            ++n;
        }
    }
    return n;
}

bool to_int32(std::string_view t, std::int32_t& v) {
    // from_chars does not accept a leading plus sign, so it is taken off first.
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    const auto r = std::from_chars(t.data(), t.data() + t.size(), v);
    // The whole text must be used up: 12.5 stops at the point and is refused, as is a number
    // beyond 32 bits.
    return r.ec == std::errc() && r.ptr == t.data() + t.size();
}

// Reads lines until one holds tag; false at the end of the file.
bool find_line(int unit, std::string_view& line, std::string_view tag) {
    // A new line is read before the first test, so the line the caller holds is not searched
    // again. Two tags looked for one after the other must stand on different lines.
    do {
        if (base::read_line_view(unit, line) != 0) return false;
    } while (!has(line, tag));
    return true;
}

}  // namespace

// Counts the data lines, rewinds, and then goes through the unit once more without turning back:
// wavelengths, 2theta axis, start, end, data texts. The tags must come in that order in the input.
// The texts are held in memory, since the first one has to give the number of points before the
// arrays can be made.
void Read_XRDML_Profile(int unit, Pattern_Record& p) {
    Clear_Pattern_Error();
    p.TSample = p.TSetting = p.Scale_Factor = p.Monitor = 0.0f;

    // Counting pass: the data lines of the first measurement.
    std::string_view line;
    int d = 0;
    bool intensities = false;
    while (base::read_line_view(unit, line) == 0) {
        if (has(line, kMeasurementEnd)) break;
        if (has(line, kIntensities)) {
            intensities = true;
            ++d;
        } else if (has(line, kCounts)) {
            ++d;
        }
    }
    base::rewind_unit(unit);

    // The wavelengths stand on four consecutive lines in this order.
    const std::string wave_eof = kPrefix + "end of file while trying to read Wavelength";
    // If one of the three lines behind kAlpha1 is not the expected one, the search for kAlpha1
    // goes on further down; values taken by then stay until a later group replaces them.
    for (bool done = false; !done;) {
        if (base::read_line_view(unit, line) != 0) {
            detail::set_pattern_error(wave_eof);
            return;
        }
        if (!has(line, kAlpha1)) continue;
        take_value(line, kAlpha1, kAlpha1End, p.Wave_Constants[0]);
        const std::array<std::array<std::string_view, 2>, 3> rest = {{{kAlpha2, kAlpha2End}, {kBeta, kBetaEnd}, {kRatio, kRatioEnd}}};
        // Storage order differs from the order of the lines: kBeta comes third but goes to element
        // 3, and the ratio comes last but goes to element 2.
        const std::array<std::size_t, 3> slot = {1, 3, 2};
        std::size_t k = 0;
        for (; k < rest.size(); ++k) {
            if (base::read_line_view(unit, line) != 0) {
                detail::set_pattern_error(wave_eof);
                return;
            }
            if (!has(line, rest[k][0])) break;
            take_value(line, rest[k][0], rest[k][1], p.Wave_Constants[slot[k]]);
        }
        done = k == rest.size();
    }

    if (!find_line(unit, line, kPositions)) {
        detail::set_pattern_error(kPrefix + "end of file while trying to read positions axis=\"2Theta\" ");
        return;
    }
    const std::string min_msg = kPrefix + "end of file while trying to read 2Theta_min";
    // A missing tag and a value that does not read give the same message. The search starts on the
    // line after the positions tag, so the start of an axis listed earlier is not picked up.
    if (!find_line(unit, line, kStart) || !take_value(line, kStart, kStartEnd, p.Xmin)) {
        detail::set_pattern_error(min_msg);
        return;
    }
    const std::string max_msg = kPrefix + "end of file while trying to read <endPosition>";
    if (!find_line(unit, line, kEnd) || !take_value(line, kEnd, kEndEnd, p.Xmax)) {
        detail::set_pattern_error(max_msg);
        return;
    }

    // Each data text is kept at its own length: memory stays near the size of the file.
    const std::string_view tag = intensities ? kIntensities : kCounts;
    const std::string_view end_tag = intensities ? kIntensitiesEnd : kCountsEnd;
    std::vector<std::string> texts;
    texts.reserve(static_cast<std::size_t>(d));
    while (static_cast<int>(texts.size()) < d) {
        if (!find_line(unit, line, tag)) {
            detail::set_pattern_error(kPrefix + "end of file while trying to read <intensities unit=\"counts\">");
            return;
        }
        texts.emplace_back(value_text(line, tag, end_tag));
    }

    // The first text alone fixes the number of points; its values are counted here and not yet
    // converted. With no data line at all n is 0 and the message below follows.
    const int n = texts.empty() ? 0 : for_each_value(texts[0], [](std::string_view) { return true; });
    if (n <= 0) {
        detail::set_pattern_error(kPrefix + "npts <= 0 !!! ");
        return;
    }
    p.Npoints = n;
    Make_Pattern(p);
    if (Pattern_Error) return;
    p.Fixed_Step = true;
    // n values span n - 1 steps: 5 to 15 degrees with 1001 values gives 0.01. A single value would
    // divide by zero, so its step is 0.
    p.Step = n > 1 ? (p.Xmax - p.Xmin) / static_cast<float>(n - 1) : 0.0f;

    const std::string counts_msg = kPrefix + "end of file while trying to read \"counts\"";
    // Adds the scans point by point: 10 20 and 5 7 give 15 27. Nothing is zeroed here, so the sums
    // rely on Make_Pattern leaving p.Y at zero.
    for (const std::string& text : texts) {
        int i = 0;
        bool bad = false;
        for_each_value(text, [&](std::string_view t) {
            if (i >= n) return false;  // values past the count are not read
            std::int32_t v = 0;
            if (!to_int32(t, v)) {
                bad = true;
                return false;
            }
            p.Y[static_cast<std::size_t>(i++)] += static_cast<float>(v);
            return true;
        });
        // A scan shorter than the first is an error, because its missing points would make the sum
        // uneven; a longer one is cut at n without a message.
        if (bad || i < n) {
            detail::set_pattern_error(counts_msg);
            return;
        }
    }
    for (int i = 0; i < n; ++i) {
        const std::size_t u = static_cast<std::size_t>(i);
        // Each abscissa is computed from the start, not from its neighbour, so rounding does not
        // pile up along the scan. Sigma receives the summed count as the variance.
        p.X[u] = p.Xmin + static_cast<float>(i) * p.Step;
        p.Sigma[u] = std::fabs(p.Y[u]);
    }
    detail::set_y_range(p);
}

}  // namespace Pattern_Tools
