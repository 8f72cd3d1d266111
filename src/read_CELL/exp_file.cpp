// The experiment file of the data-collection software: its wavelength and its table of scans,
// pulled key by key out of the one dictionary text the file holds.
#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include "base/Fields.h"
#include "base/Round.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/IO_console.h"
#include "src/mirvante_mod.h"
#include "src/read_CELL.h"
#include "src/read_CELL/exp_values.h"

using namespace GLOBAL_VARIABLES;

namespace {

constexpr int EXP_UNIT = 63;
constexpr int MAX_SCANS = 100;

constexpr std::string_view SCANSET_KEY = "{'scanset':";
constexpr std::string_view MOVETO_KEY = "moveto': {'phi':";
constexpr std::string_view ACTIVE_KEY = "{'active'";
constexpr std::string_view SCAN_KEY = "{'phi':";
constexpr std::string_view INVERTSCAN_KEY = "'invertscan':";
constexpr std::string_view FRAMEANGLE_KEY = "'frameangle': ('replace'";
constexpr std::string_view NO_FRAMEANGLE_KEY = "'frameangle': None, 'anglemargin':";
constexpr std::string_view FRAMETIME_KEY = "'frametime': ('replace',";

constexpr std::string_view HEADER =
    "               dx(mm)    2theta       phi       chi     omega     start       end     width    frames"
    " frametime    Scan    Fast    Mode";

// An angle as the file gives it, in radians, and in degrees.
struct Angle {
    float rad = 0.0f;
    float deg = 0.0f;
    void convert(char mode) { ANGLE_RAD_TO_DEG(rad, deg, mode); }
};

struct Scan {
    int ATTENUATION = 0;
    char ATTENUATED_BEAM = ' ';
    int SENSITIVITY = 0;
    std::string DETECTOR_MODE;
    Angle STEP_SCAN;
    Angle FRAME_ANGLE{-1.0f, -1.0f};
    Angle ANGLEMARGIN;
    float FRAMETIME = 0.0f;
    float DX = -10.0f;
    Angle THETA, PHI, CHI, OMEGA, START_SCAN, END_SCAN;
    int NBF = 0;
    std::string FASTSCAN = "N";
    std::string SCAN_TYPE = "?";
};

// The working copy of a pass: the reduced text, consumed from the front by a start offset.
// What the fixed-length line would hold beyond the text are blanks, which none of the keys
// and final characters searched can match, so the offset gives what moving the text would.
class WorkingCopy {
public:
    explicit WorkingCopy(std::string_view text) : text_(text) {}
    std::string_view rest() const { return text_.substr(off_); }
    void drop(std::size_t n) { off_ += std::min(n, text_.size() - off_); }
    // The 1-based position of the next scan's end in the rest; 0 when none is left.
    int scan_end() const { return base::index(rest(), INVERTSCAN_KEY); }
    // The part of the rest before position s (a leading part handed to a getter).
    std::string_view before(int s) const { return rest().substr(0, static_cast<std::size_t>(std::max(s - 1, 0))); }
    bool holds_before(int s, std::string_view key) const {
        return rest().substr(0, static_cast<std::size_t>(s)).find(key) != std::string_view::npos;
    }
    // Past the scan's end entry (12 characters when no scan end was found).
    void next_scan(int s) { drop(static_cast<std::size_t>(s) + 12); }

private:
    std::string_view text_;
    std::size_t off_ = 0;
};

// The text without its trailing blanks: the fixed-length line's padding is implicit.
void trim_end(std::string& text) { text.resize(static_cast<std::size_t>(base::len_trim(text))); }

// Removes, again and again, the first occurrence of the key through the first closing text
// after it (only its first character when none follows); close_length of the closing text
// goes with it. After each removal, drop_tail characters leave the end of the text.
void remove_blocks(std::string& line, std::string_view key, std::string_view close, std::size_t close_length,
                   std::size_t drop_tail) {
    std::size_t from = 0;
    for (std::size_t p; (p = line.find(key, from)) != std::string::npos;) {
        const std::size_t q = line.find(close, p + 1);
        line.erase(p, q == std::string::npos ? 1 : q - p + close_length);
        trim_end(line);
        line.resize(line.size() - std::min(drop_tail, line.size()));
        trim_end(line);
        // Only what joins at p can make a new occurrence.
        from = p >= key.size() ? p - (key.size() - 1) : 0;
    }
}

// Non-overlapping occurrences in the whole text (the text is not cut at any length).
int occurrences(std::string_view text, std::string_view key) {
    int n = 0;
    for (std::size_t p = text.find(key); p != std::string_view::npos; p = text.find(key, p + key.size())) ++n;
    return n;
}

// The file's last record, whole (a line of fixed length would cut the scans beyond it off);
// one blank record when it holds none. False when the file cannot be opened.
bool read_last_record(const std::string& name, std::string& line) {
    if (base::open_unit(EXP_UNIT, name, base::OpenMode::Old) != 0) return false;
    line.clear();
    std::string record;
    while ((IER = base::read_line(EXP_UNIT, record)) == 0) std::swap(line, record);
    base::close_unit(EXP_UNIT);
    return true;
}

class ExpReader {
public:
    ExpReader(std::string name, std::string line) : name_(std::move(name)), line_(std::move(line)) {}

    void run() {
        trim_end(line_);
        if (line_.find(SCANSET_KEY) != std::string::npos) line_.erase(0, std::min(SCANSET_KEY.size(), line_.size()));
        wavelength();
        remove_blocks(line_, MOVETO_KEY, "}", 1, 2);
        remove_blocks(line_, ACTIVE_KEY, "},", 1, 0);
        nb_scans_ = occurrences(line_, SCAN_KEY);
        IO_MODULE::WRITE_INFO("");
        IO_MODULE::WRITE_INFO(" . Number of scans: " + base::fmt_I(nb_scans_, 3));
        nb_ = std::min(nb_scans_, MAX_SCANS);
        scans_.fill(Scan{});
        attenuated_ = false;
        passes();
        table();
    }

private:
    void wavelength() {
        float cwl = -1.0f;
        READ_CELL::exp_real_value("'wavelength'", cwl, '}', line_);
        if (cwl > 0.0f)
            IO_MODULE::WRITE_INFO(" . Wavelength: " + base::fmt_F(cwl, 10, 5) + " A");
        else
            IO_MODULE::REMARK(" . Wavelength: unknown");
    }

    Scan& scan(int i) { return scans_[static_cast<std::size_t>(i - 1)]; }

    // A pass over the scans, each from where the one before left the working copy.
    template <class F>
    void pass(F&& per_scan) {
        WorkingCopy w(line_);
        for (int i = 1; i <= nb_; ++i) per_scan(w, scan(i));
    }

    void real_pass(std::string_view key, char final_char, float Scan::*target) {
        pass([&](WorkingCopy& w, Scan& s) { w.drop(READ_CELL::exp_real_value(key, s.*target, final_char, w.rest())); });
    }
    void angle_pass(std::string_view key, char final_char, Angle Scan::*target, char mode) {
        pass([&](WorkingCopy& w, Scan& s) {
            w.drop(READ_CELL::exp_real_value(key, (s.*target).rad, final_char, w.rest()));
            (s.*target).convert(mode);
        });
    }

    void passes() {
        pass([&](WorkingCopy& w, Scan& s) {
            w.drop(READ_CELL::exp_int_value("'attenuation':", s.ATTENUATION, ',', w.rest()));
            if (s.ATTENUATION == 3) {
                s.ATTENUATED_BEAM = '@';
                attenuated_ = true;
            }
        });
        pass([&](WorkingCopy& w, Scan& s) {
            w.drop(READ_CELL::exp_int_value("'sensitivity':", s.SENSITIVITY, ',', w.rest()));
            constexpr std::array<std::string_view, 3> MODES = {"default", "sensitive", "dynamic"};
            if (s.SENSITIVITY >= 1 && s.SENSITIVITY <= 3) s.DETECTOR_MODE = MODES[s.SENSITIVITY - 1];
        });
        angle_pass("'step':", ',', &Scan::STEP_SCAN, '+');
        frame_width_pass();
        frame_time_pass();
        real_pass("'dx':", ',', &Scan::DX);
        angle_pass("'theta':", ',', &Scan::THETA, '-');
        angle_pass("'phi':", ',', &Scan::PHI, '+');
        angle_pass("'chi':", ',', &Scan::CHI, '-');
        angle_pass("'omega':", '}', &Scan::OMEGA, '+');
        angle_pass("'start':", '}', &Scan::START_SCAN, '+');
        angle_pass("'end':", ',', &Scan::END_SCAN, '+');
        fast_scan_pass();
        for (int i = 1; i <= nb_; ++i) frame_count(scan(i));
        pass([&](WorkingCopy& w, Scan& s) {
            w.drop(READ_CELL::exp_string_value("'angle':", s.SCAN_TYPE, ',', w.rest()));
        });
    }

    // The replaced frame angle of the scan's own text; else the next angle margin when the
    // file has scans without a frame angle; else the scan's step.
    void frame_width_pass() {
        const bool margins = line_.find(NO_FRAMEANGLE_KEY) != std::string::npos;
        pass([&](WorkingCopy& w, Scan& s) {
            const int end = w.scan_end();
            if (end > 0 && w.holds_before(end, FRAMEANGLE_KEY)) {
                READ_CELL::exp_real_value(FRAMEANGLE_KEY, s.FRAME_ANGLE.rad, ',', w.before(end));
                s.FRAME_ANGLE.convert('+');
            } else if (end > 0 && margins) {
                w.drop(READ_CELL::exp_real_value("'anglemargin':", s.ANGLEMARGIN.rad, ',', w.rest()));
                s.ANGLEMARGIN.convert('+');
                s.FRAME_ANGLE = s.ANGLEMARGIN;
            } else if (end > 0) {
                s.FRAME_ANGLE = s.STEP_SCAN;
            }
            w.next_scan(end);
        });
    }

    void frame_time_pass() {
        pass([&](WorkingCopy& w, Scan& s) {
            const int end = w.scan_end();
            if (end > 0 && w.holds_before(end, FRAMETIME_KEY))
                READ_CELL::exp_real_value(FRAMETIME_KEY, s.FRAMETIME, ',', w.before(end));
            else if (end > 0)
                s.FRAMETIME = -1.0f;
            w.next_scan(end);
        });
    }

    void fast_scan_pass() {
        pass([&](WorkingCopy& w, Scan& s) {
            const int end = w.scan_end();
            if (end > 0) {
                READ_CELL::exp_string_value("'fastscan':", s.FASTSCAN, ',', w.before(end));
                w.next_scan(end);
            } else {
                w.drop(READ_CELL::exp_string_value("'fastscan':", s.FASTSCAN, ',', w.rest()));
            }
            if (base::equal_trim(s.FASTSCAN, "True")) s.FASTSCAN = "Y";
        });
    }

    // Frames over the scan range, the end wrapped past the start; none without a positive
    // frame width (a width of 0, or -1 for a scan without its end entry).
    static void frame_count(Scan& s) {
        if (s.END_SCAN.deg < s.START_SCAN.deg) s.END_SCAN.deg += 360.0f;
        s.NBF = 0;
        if (s.FRAME_ANGLE.deg > 0.0f) {
            const float frames = (s.END_SCAN.deg - s.START_SCAN.deg) / s.FRAME_ANGLE.deg;
            s.NBF = base::trunc_int(frames);
        }
    }

    void table() {
        if (nb_scans_ > 0) {
            IO_MODULE::WRITE_INFO("");
            IO_MODULE::WRITE_INFO(HEADER);
            IO_MODULE::WRITE_INFO("");
            for (int i = 1; i <= nb_; ++i) row(i, scan(i));
            if (nb_scans_ > MAX_SCANS)
                IO_MODULE::REMARK("  !! " + name_ + ": more than 100 scans, the first 100 are listed !!");
        }
        IO_MODULE::WRITE_INFO("");
        if (attenuated_) {
            IO_MODULE::WRITE_INFO("  @: attenuated beam");
            IO_MODULE::WRITE_INFO("");
        }
    }

    static void row(int i, const Scan& s) {
        std::string& t = MESSAGE_TEXT;
        t = "  ";
        t += s.ATTENUATED_BEAM;
        t += "  " + base::fmt_I(i, 4) + "  ";
        for (float v : {s.DX, 2.0f * s.THETA.deg, s.PHI.deg, s.CHI.deg, s.OMEGA.deg, s.START_SCAN.deg,
                        s.END_SCAN.deg, s.FRAME_ANGLE.deg})
            t += "  " + base::fmt_F(v, 8, 3);
        t += "  " + base::fmt_I(s.NBF, 8);
        t += "  " + base::fmt_F(s.FRAMETIME, 8, 2);
        t += "    " + base::pad(s.SCAN_TYPE, 8) + base::pad(s.FASTSCAN, 8);
        std::string mode = base::trim(s.DETECTOR_MODE);
        if (mode.empty()) mode = " ";
        mode[0] = base::upper(mode[0]);
        t += mode;
        IO_MODULE::WRITE_INFO(base::trim(t));
    }

    std::string name_;
    std::string line_;  // the dictionary text, then reduced
    int nb_scans_ = 0;  // as counted
    int nb_ = 0;        // those the table holds
    std::array<Scan, MAX_SCANS> scans_;
    bool attenuated_ = false;
};

}  // namespace

void READ_EXP_FILE() {
    const std::string name = base::trim(FILENAME_IN.EXP);
    std::string line;
    if (!read_last_record(name, line)) {
        IO_MODULE::REFUSE_FRAMED("  !! " + name + " cannot be read !!");
        return;
    }
    ExpReader(name, std::move(line)).run();
}
