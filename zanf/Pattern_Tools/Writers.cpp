// The XY-sigma, free-format and monitor profile writers.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include "base/Text.h"
#include "base/Units.h"
#include "zanf/Pattern_Tools.h"
#include "zanf/Text_Tools.h"

namespace Pattern_Tools {

namespace {

// Fixed-point field of width w with d decimals (asterisks when it does not fit); the value is
// rounded from its exact binary value, as a formatted write does.
void put_fixed(std::string& out, double v, int w, int d) {
    char buf[64];
    int len;
    static constexpr double scale[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6};
    // Under 1e12 the scaled value stays within 1e18, which fits the 64-bit integer. The table of
    // scales ends at six decimals.
    if (d <= 6 && std::fabs(v) < 1.0e12) {
        // Fast path: a single-precision value times 10^d (d <= 6) is exact in double, so
        // rounding it to an integer (ties to even) gives the digits the general path gives.
        const auto q = static_cast<unsigned long long>(std::nearbyint(std::fabs(v) * scale[d]));
        const auto unit = static_cast<unsigned long long>(scale[d]);
        char* e = buf + sizeof buf;
        char* c = e;
        unsigned long long frac = q % unit, whole = q / unit;
        // Digits are laid down from the right end of the buffer. The loop runs exactly d times, so
        // zeros after the point survive: 1.05 with two decimals is q = 105, which splits into 1
        // and 5 and gives "05" and then "1".
        for (int k = 0; k < d; ++k, frac /= 10) *--c = static_cast<char>('0' + frac % 10);
        if (d > 0) *--c = '.';
        // The do loop writes a digit even for a zero whole part, so 0.5 becomes "0.50" and not
        // ".50".
        do { *--c = static_cast<char>('0' + whole % 10); whole /= 10; } while (whole);
        // The sign comes from the value and not from its digits, so -0.001 with two decimals gives
        // "-0.00", as to_chars does in the general path.
        if (std::signbit(v)) *--c = '-';
        len = static_cast<int>(e - c);
        if (len > w) {
            out.append(static_cast<std::size_t>(w), '*');
            return;
        }
        out.append(static_cast<std::size_t>(w - len), ' ');
        out.append(c, static_cast<std::size_t>(len));
        return;
    }
    // A length of w + 1 is the mark for "does not fit" and leads to the asterisks below. The limit
    // of 1e40 lies above the largest float, about 3.4e38, and keeps the digits within the 64
    // characters of buf.
    if (!std::isfinite(v) || std::fabs(v) >= 1.0e40) {
        len = w + 1;
    } else {
        const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, d);
        len = r.ec == std::errc{} ? static_cast<int>(r.ptr - buf) : w + 1;
    }
    if (len > w) {
        out.append(static_cast<std::size_t>(w), '*');
        return;
    }
    out.append(static_cast<std::size_t>(w - len), ' ');
    out.append(buf, static_cast<std::size_t>(len));
}

void put_int(std::string& out, long long v, int w) {
    char buf[32];
    // A 64-bit integer takes at most 20 characters with its sign, so this conversion cannot run
    // out of room.
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    const int len = static_cast<int>(r.ptr - buf);
    if (len > w) {
        out.append(static_cast<std::size_t>(w), '*');
        return;
    }
    out.append(static_cast<std::size_t>(w - len), ' ');
    out.append(buf, static_cast<std::size_t>(len));
}

// Nearest integer, halves away from zero, in w characters.
void put_nint(std::string& out, float v, int w) {
    // The limit lies just under the largest long long, about 9.22e18, beyond which llround has no
    // defined result.
    if (!std::isfinite(v) || std::fabs(v) >= 9.0e18f) {
        out.append(static_cast<std::size_t>(w), '*');
        return;
    }
    put_int(out, std::llround(v), w);
}

std::string name_of(std::string_view file) { return std::string(file.substr(0, base::len_trim(file))); }

// No list, or a list shorter than the pattern, means the point is kept, so callers need not match
// the sizes.
bool flagged(const std::vector<bool>* ex, int i) {
    return ex && static_cast<std::size_t>(i) < ex->size() && (*ex)[static_cast<std::size_t>(i)];
}

// The writers index X, Y and Sigma without further tests, so this must hold before any of their
// loops. A negative count is taken as 0.
bool holds(const Pattern_Record& p, bool sigma) {
    const auto n = static_cast<std::size_t>(p.Npoints > 0 ? p.Npoints : 0);
    return p.X.size() >= n && p.Y.size() >= n && (!sigma || p.Sigma.size() >= n);
}

// 0-based first and last written points.
void range_of(const Pattern_Record& p, std::optional<float> lo, std::optional<float> hi,
              int& i1, int& i2) {
    const int n = p.Npoints;
    // A limit that no point satisfies leaves its end of the scan as it is. Limits are inclusive
    // and expect X to increase. When both fall between two neighbouring points the range is empty:
    // X of 1, 2, 3 with limits 1.2 and 1.8 gives i1 = 1 and i2 = 0. With at least one point both
    // indices stay valid.
    i1 = 0;
    i2 = n - 1;
    if (lo)
        for (int i = 0; i < n; ++i)
            if (p.X[i] >= *lo) { i1 = i; break; }
    if (hi)
        for (int i = n - 1; i >= 0; --i)
            if (p.X[i] <= *hi) { i2 = i; break; }
}

// Inner flagged points take the mean of their nearest kept neighbours (below down to the
// first point, above up to i2); with a kept neighbour on one side only they take its value,
// with none their own.
void replace_excluded(Pattern_Record& p, const std::vector<bool>* ex, int i1, int i2) {
    if (!ex) return;
    // The points i1 and i2 keep their own values even when flagged.
    for (int k = i1 + 1; k <= i2 - 1; ++k) {
        if (!flagged(ex, k)) continue;
        // The search goes by the flags, which do not change, so a value already replaced is never
        // used for the next one. With Y = 10, then two flagged points, then 20, both become 15.
        int j1 = k - 1, j2 = k + 1;
        while (j1 >= 0 && flagged(ex, j1)) --j1;
        while (j2 <= i2 && flagged(ex, j2)) ++j2;
        const bool has1 = j1 >= 0, has2 = j2 <= i2;
        if (has1 && has2) p.Y[k] = 0.5f * (p.Y[j1] + p.Y[j2]);
        else if (has1) p.Y[k] = p.Y[j1];
        else if (has2) p.Y[k] = p.Y[j2];
    }
}

float deviation(const Pattern_Record& p, int i) {
    // Readers may store negative variances; the magnitude keeps the file readable.
    return p.Sigma_Is_Variance ? std::sqrt(std::fabs(p.Sigma[i])) : p.Sigma[i];
}

// A file written whole on a unit, in buffered chunks: an earlier file stays as it was until
// the complete file replaces it. A failed write, flush or close is reported once at the end,
// with its cause, and leaves nothing behind.
class Profile_Out {
public:
    // A unit number of 0 or less means that none was free and is reported as EMFILE. After any
    // failure unit_ is 0, the state that open() and the destructor test, and the error is already
    // set, so a writer just returns.
    explicit Profile_Out(const std::string& name) : name_(name), unit_(Text_Tools::Free_Logical_Unit()) {
        const int status = unit_ <= 0 ? EMFILE : base::open_unit(unit_, name, base::OpenMode::Whole);
        if (status != 0) {
            unit_ = 0;
            detail::set_pattern_error(" Error opening the file: " + name + " for writing (" + base::status_text(status) +
                                      ")!");
        }
        buf_.reserve(1 << 20);
    }
    // Reached with a unit still open when finish() was not called; the partial output is then
    // dropped and the earlier file stays.
    ~Profile_Out() {
        if (unit_ > 0) base::discard_unit(unit_);
    }
    // A copy would hold the same unit and discard it a second time.
    Profile_Out(const Profile_Out&) = delete;
    Profile_Out& operator=(const Profile_Out&) = delete;
    bool open() const { return unit_ > 0; }
    // Writers append fields straight to this buffer and must close each line with line_end(),
    // which is where its size is checked.
    std::string& buf() { return buf_; }
    void line_end() {
        buf_ += '\n';
        // Flushing 256 characters before the reserved size leaves room for an ordinary line
        // without a reallocation. A longer line still fits, as the string grows.
        if (buf_.size() >= (1u << 20) - 256) flush();
    }
    void line(std::string_view text) {
        buf_ += text;
        line_end();
    }
    void finish() {
        flush();
        // The status of the earlier writes goes along with the close, so a failed chunk is not
        // followed by replacing the old file.
        const int status = base::close_or_discard(unit_, status_);
        // Tells the destructor that nothing is left to discard.
        unit_ = 0;
        if (status != 0)
            detail::set_pattern_error(" Error writing the file: " + name_ + " (" + base::status_text(status) + ")!");
    }

private:
    // The chunk ends at a line end, which the unit writes as the end of its last record.
    void flush() {
        // After a failed write the later chunks are skipped and the first status is kept; the
        // buffer is emptied all the same, so it does not grow with the rest of the pattern.
        if (!buf_.empty() && status_ == 0) {
            const std::string_view chunk(buf_);
            // The last newline is taken off because write_line ends the record itself; left in, it
            // would give an empty line at each chunk border.
            status_ = chunk.back() == '\n' ? base::write_line(unit_, chunk.substr(0, chunk.size() - 1))
                                            : base::write_no_advance(unit_, chunk);
        }
        buf_.clear();
    }
    std::string name_;
    int unit_;
    std::string buf_;
    int status_ = 0;
};

std::string trimmed(const std::string& s) { return s.substr(0, base::len_trim(s)); }

// Called before Profile_Out is built, so a refused pattern never opens the file.
bool refuse_short(const Pattern_Record& p, bool sigma, const std::string& name) {
    if (holds(p, sigma)) return false;
    detail::set_pattern_error(" Error: pattern arrays shorter than its points for the file: " + name + "!");
    return true;
}

}  // namespace

void Write_XYSigma_Profile(std::string_view Profile_File, const Pattern_Record& Pattern,
                           const std::vector<bool>* Excluded, std::optional<float> Range_Min,
                           std::optional<float> Range_Max) {
    Clear_Pattern_Error();
    const std::string name = name_of(Profile_File);
    if (refuse_short(Pattern, true, name)) return;
    Profile_Out out(name);
    if (!out.open()) return;
    int first, last;
    range_of(Pattern, Range_Min, Range_Max, first, last);
    std::string list;
    if (Excluded) {
        // Builds the 1-based numbers for the header comment. The cap of 256 characters shortens
        // that comment alone; which points are written is decided by the flags in the loop further
        // down.
        for (std::size_t i = 0; i < Excluded->size(); ++i) {
            if (!(*Excluded)[i]) continue;
            list.resize(base::len_trim(list));
            put_int(list, static_cast<long long>(i) + 1, 6);
            if (list.size() > 256) list.resize(256);
        }
    }
    // The header states the number of points before the data, so the kept ones are counted first,
    // with the same test as in the writing loop.
    int count = 0;
    for (int i = first; i <= last; ++i)
        if (!flagged(Excluded, i)) ++count;

    const std::string scat = trimmed(Pattern.Scattering_Variable);
    std::string& b = out.buf();
    out.line("XYDATA");
    out.line("TITLE " + trimmed(Pattern.Title));
    out.line("COND: " + trimmed(Pattern.Probe_Kind) + "-" + scat + "-" + trimmed(Pattern.Instrument));
    b += "FILE: " + name;
    // Compared in capitals, so the case of the scattering variable does not matter. Angles get
    // three wavelength constants, time of flight two, and any other variable leaves the line at
    // the file name.
    const std::string up = Text_Tools::To_Upper_Case(scat);
    if (up.find("THET") != std::string::npos) {
        b += "   Wavelengths: ";
        for (int k = 0; k < 3; ++k) put_fixed(b, Pattern.Wave_Constants[k], 9, 5);
    } else if (up.find("TOF") != std::string::npos) {
        b += "   TOF Dtt1, Dtt2: ";
        for (int k = 0; k < 2; ++k) put_fixed(b, Pattern.Wave_Constants[k], 9, 5);
    }
    out.line_end();
    b += "TEMP";
    put_fixed(b, Pattern.TSample, 10, 3);
    put_fixed(b, Pattern.TSetting, 10, 3);
    out.line_end();
    b += "INTER ";
    put_fixed(b, 1.0, 8, 4);
    put_fixed(b, 1.0, 8, 4);
    // A fixed step is announced by 2 and followed by its value; otherwise both numbers are 0.
    put_int(b, Pattern.Fixed_Step ? 2 : 0, 3);
    put_fixed(b, Pattern.Fixed_Step ? Pattern.Step : 0.0f, 8, 5);
    b += " <- internal multipliers for X, Y-Sigma, Interpol, StepIn";
    out.line_end();
    b += "! MONITOR & N POINTS ";
    put_fixed(b, Pattern.Monitor, 12, 2);
    put_int(b, count, 8);
    out.line_end();
    out.line("! Scatt. Var., Profile Intensity, Standard Deviation ");
    if (Excluded) out.line("! Excluded points (absent in the file):" + list.substr(0, base::len_trim(list)));
    // Cut or padded to ten characters, so the headings after it stay in place whatever the
    // variable is called.
    std::string ten = scat.substr(0, 10);
    ten.resize(10, ' ');
    out.line("!     " + ten + "        Y          Sigma ");
    for (int i = first; i <= last; ++i) {
        if (flagged(Excluded, i)) continue;
        // Fourteen characters with five decimals leave eight before the point: 100000000 needs
        // fifteen and comes out as asterisks.
        put_fixed(b, Pattern.X[i], 14, 5);
        put_fixed(b, Pattern.Y[i], 14, 5);
        put_fixed(b, deviation(Pattern, i), 14, 5);
        out.line_end();
    }
    // Without this call the destructor would discard everything written.
    out.finish();
}

void Write_FreeFormat_Profile(std::string_view Profile_File, Pattern_Record& Pattern,
                              const std::vector<bool>* Excluded, std::optional<float> Range_Min,
                              std::optional<float> Range_Max) {
    Clear_Pattern_Error();
    const std::string name = name_of(Profile_File);
    // The header reads X at both ends of the range, so at least one point must exist.
    if (Pattern.Npoints < 1) {
        detail::set_pattern_error(" Error: no point to write in the file: " + name + "!");
        return;
    }
    if (refuse_short(Pattern, false, name)) return;
    Profile_Out out(name);
    if (!out.open()) return;
    int i1, i2;
    range_of(Pattern, Range_Min, Range_Max, i1, i2);
    // Excluded points cannot be left out here: the file gives start, step and end but no X for
    // each value, and a gap would shift all later points. The replacement is made in the caller's
    // record and remains after the call.
    replace_excluded(Pattern, Excluded, i1, i2);
    std::string& b = out.buf();
    b += ' ';
    put_fixed(b, Pattern.X[i1], 14, 6);
    b += ' ';
    put_fixed(b, Pattern.Step, 14, 6);
    b += ' ';
    put_fixed(b, Pattern.X[i2], 14, 6);
    b += "  ";
    b += trimmed(Pattern.Title);
    out.line_end();
    int on_line = 0;
    for (int i = i1; i <= i2; ++i) {
        put_nint(b, Pattern.Y[i], 8);
        // Ten values to a line: 23 points give lines of 10, 10 and 3, the last one closed after
        // the loop.
        if (++on_line == 10) {
            out.line_end();
            on_line = 0;
        }
    }
    if (on_line > 0) out.line_end();
    out.finish();
}

void Write_Monitor_Profile(std::string_view Profile_File, Pattern_Record& Pattern,
                           const std::vector<bool>* Excluded, std::optional<float> Range_Min,
                           std::optional<float> Range_Max, bool With_Sigma) {
    Clear_Pattern_Error();
    const std::string name = name_of(Profile_File);
    if (Pattern.Npoints < 1) {
        detail::set_pattern_error(" Error: no point to write in the file: " + name + "!");
        return;
    }
    // Sigma needs to cover the points just when its block is asked for.
    if (refuse_short(Pattern, With_Sigma, name)) return;
    Profile_Out out(name);
    if (!out.open()) return;
    int i1, i2;
    range_of(Pattern, Range_Min, Range_Max, i1, i2);
    if (i1 < i2 - 1) replace_excluded(Pattern, Excluded, i1, i2);
    std::string& b = out.buf();
    out.line(trimmed(Pattern.Title));
    b += trimmed(Pattern.Probe_Kind) + " " + trimmed(Pattern.Scattering_Variable) +
         ", Wavelength (angstroms): ";
    put_fixed(b, Pattern.Wave_Constants[0], 10, 5);
    out.line_end();
    out.line("! Npoints TSample  TSetting Variance    Norm-Monitor           Monitor");
    // The test uses the record's Ymax, whatever range is written. The file is still completed,
    // with the warning line in it, and the caller finds the error state set; a failure in finish()
    // would replace that message.
    if (Pattern.Ymax > 1.0e9f) {
        b += "!  Warning! Maximum number of counts above the allowed format ";
        put_fixed(b, Pattern.Ymax, 16, 1);
        out.line_end();
        detail::set_pattern_error(" Too high counts ... format error in the file: " + name + " at writing!");
    }
    // An empty range, where i2 is i1 - 1, gives 0. Excluded points are included in the number,
    // since their replaced values are written.
    put_int(b, std::max(0, i2 - i1 + 1), 6);
    b += ' ';
    put_fixed(b, Pattern.TSample, 10, 3);
    put_fixed(b, Pattern.TSetting, 10, 3);
    // 1 announces that a second block, with the deviations, follows the intensities.
    put_int(b, With_Sigma ? 1 : 0, 5);
    put_fixed(b, Pattern.Norm_Monitor, 18, 1);
    put_fixed(b, Pattern.Monitor, 18, 1);
    out.line_end();
    put_fixed(b, Pattern.X[i1], 12, 5);
    put_fixed(b, Pattern.Step, 12, 5);
    put_fixed(b, Pattern.X[i2], 12, 5);
    out.line_end();
    // Shared by both blocks, with the value of point i supplied by the caller. Each block closes
    // its last line, even when short, so the deviations start on a new one: 10 points take lines
    // of 8 and 2 in each block.
    auto block = [&](auto value) {
        int on_line = 0;
        for (int i = i1; i <= i2; ++i) {
            put_fixed(b, value(i), 14, 2);
            if (++on_line == 8) {
                out.line_end();
                on_line = 0;
            }
        }
        if (on_line > 0) out.line_end();
    };
    block([&](int i) { return Pattern.Y[i]; });
    if (With_Sigma) block([&](int i) { return deviation(Pattern, i); });
    out.finish();
}

}  // namespace Pattern_Tools
