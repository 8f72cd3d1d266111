// The data-collection strategy of import.cif: the scan summaries with and without the fast
// scans, the exposition times and one row per scan of the scan table.
#include <algorithm>
#include <cmath>
#include <string>

#include "base/Fields.h"
#include "base/Round.h"
#include "base/Text.h"
#include "src/create_CIF/import_blocks.h"
#include "src/mirvante_mod.h"

using namespace GLOBAL_VARIABLES;

namespace {

using IMPORT_BLOCKS::comment;
using IMPORT_BLOCKS::record;
using IMPORT_BLOCKS::show;

// Writes the scan summaries, the exposition times and the scan table, with part of it repeated on
// the console. strategy goes through the EFF scans twice: first to fill one Summary with all of
// them and one without the fast scans, then to write the rows. The second pass also changes AXIS
// and can set WORKING.ATTENUATED_BEAM, which decides on the footnote, so the footnote has to come
// after the table. With no scans, a single "?" line replaces all this.
constexpr int SCAN_SLOTS = 50;
constexpr const char* TIME_LABEL = "   . Total exposition time  : ";

// Sums over the used scans of one summary, in single precision and scan order.
struct Summary {
    int frames = 0;
    float length = 0.0f;
    float expo_time = 0.0f;
    // The mean rotation speed only counts scans with a frame width, with their own frames.
    float speed = 0.0f;
    int speed_frames = 0;

    // Time, length and speed are weighted by the frames of the scan. 100 frames of 10 s and 0.5
    // deg. add 1000 s, 50 deg. and a speed sum of 20 * 100 = 2000; 300 frames of 5 s and 0.5 deg.
    // add 3000 to that sum, and the mean is 5000 / 400 = 12.5 sec./deg.
    void add(int n) {
        const float t = EXPOSITION_TIME(n), w = FRAME_WIDTH(n);
        const int k = NB_FRAMES(n);
        const float kf = static_cast<float>(k);
        expo_time += t * kf;
        frames += k;
        length += kf * w;
        // A scan of zero width would divide by zero here. It still counts in the frames and the
        // exposition time.
        if (w > 0.0f) {
            speed += (t / w) * kf;
            speed_frames += k;
        }
    }
};

// The exposition-time line of the shown total, in the form the deciding total chooses;
// empty when the deciding total is not above one second.
std::string exposition_line(float deciding, float shown) {
    if (!(deciding > 1.0f)) return "";
    // The deciding total picks the unit and the shown total gives the number. With 7200 s
    // deciding, 90 s are shown as 0 h 1 min. [1 min.].
    if (deciding < 120.0f) return TIME_LABEL + base::fmt_I(base::trunc_int(shown), 4) + " sec.";
    if (deciding < 3600.0f) return TIME_LABEL + base::fmt_I(base::trunc_int(shown / 60.0f), 12) + " min.";
    // The minutes left after the whole hours: 5430 s less 3600 s is 1830 s, or 30.5 min., cut to
    // 30, giving 1 h 30 min. [90 min.].
    const float minutes = (shown - std::floor(shown / 3600.0f) * 3600.0f) / 60.0f;
    return TIME_LABEL + base::fmt_I(base::trunc_int(shown / 3600.0f), 6) + " h" +
           base::fmt_I(base::trunc_int(minutes), 3) + " min. [" + std::to_string(base::trunc_int(shown / 60.0f)) +
           " min.]";
}

// One summary; returns its exposition-time line (empty when none was written).
std::string summary_lines(const char* title, const Summary& s, float deciding) {
    comment(title);
    comment("   . Total number of frames : " + base::fmt_I(s.frames, 8));
    comment("   . Total length of scans  : " + base::fmt_F(s.length, 8, 2) + " (deg.)");
    // Without a scan that has a frame width there is no divisor, and the speed is given as
    // unknown.
    if (s.speed_frames == 0)
        comment("   . Mean rotation speed    : ?");
    else
        comment("   . Mean rotation speed    : " + base::fmt_F(s.speed / static_cast<float>(s.speed_frames), 8, 2) +
                " sec./deg.");
    const std::string time = exposition_line(deciding, s.expo_time);
    if (!time.empty()) comment(time);
    comment("");
    return time;
}

std::string scan_row(int n) {
    std::string row = base::fmt_I(n, 2) + " " + base::pad(AXIS(n), 6) + " ";
    row += base::fmt_F(EXPOSITION_TIME(n), 5, 1) + " " + base::fmt_F(FRAME_WIDTH(n), 5, 2) + "  ";
    row += base::fmt_F(WORKING.DX(n), 5, 1) + " " + base::fmt_I(NB_FRAMES(n), 4) + "    ";
    row += base::fmt_F(WORKING.SWEEP_RANGE(n), 5, 1) + base::fmt_F(WORKING.TT(n), 7, 2) +
           base::fmt_F(WORKING.OMEGA(n), 7, 2) + base::fmt_F(WORKING.PHI(n), 7, 2) + base::fmt_F(WORKING.CHI(n), 7, 2);
    row += base::fmt_F(WORKING.TK(n), 6, 1);
    return row;
}

void strategy() {
    record(CIF_SEP_LINE);
    CIF_MODULE::CENTER_CIF_LINE("DATA COLLECTION STRATEGY");
    record(CIF_SEP_LINE);
    record(CIF_BLANK_LINE);

    const std::string software = base::trim(EXPERIMENT.SOFTWARE);
    // A software text of 48 characters or more gets the label with fewer blanks, which leaves it
    // more of the line.
    comment((software.size() >= 48 ? "Software              : " : "Software                   : ") + software);
    if (NB_SCANS_USED != 0) comment("Total number of scans: " + base::blanks(6) + base::fmt_I(NB_SCANS_USED, 2));

    const int last = std::min(NB_SCANS, SCAN_SLOTS);
    Summary included, excluded;
    for (int n = 1; n <= last; ++n) {
        if (!EFF(n)) continue;
        included.add(n);
        // Fast scans go into the first summary only; without any, both summaries hold the same
        // sums and both are written.
        if (!FAST_SCAN(n)) excluded.add(n);
    }

    comment("");
    const std::string time = summary_lines("....[fast scans included]:", included, included.expo_time);
    if (!time.empty()) show(time + " [fast scan included]");
    if (excluded.frames != 0) {
        comment("");
        // The total with fast scans decides the form here too, so both time lines use the same
        // unit.
        const std::string time_excl = summary_lines("....[fast scans excluded]:", excluded, included.expo_time);
        if (!time_excl.empty()) show(time_excl);
    }

    if (SHUTTERLESS_MODE) {
        comment("");
        comment("Measurement mode           : shutterless mode");
    }

    const std::string head = "   Scan  Time(s) Width DX(mm) Frames Range 2Theta  Omega    Phi    Chi  T(K)";
    show("");
    comment("");
    comment(head);
    record(CIF_DOT_LINE);
    show(head);
    comment("");
    show("");

    for (int n = 1; n <= last; ++n) {
        // A row also needs SFRM_EXIST, so the table can have fewer rows than the summaries have
        // scans.
        if (!EFF(n) || !WORKING.SFRM_EXIST(n)) continue;
        if (FAST_SCAN(n)) AXIS(n) = "Fast";
        // Tested after the fast-scan case, so "Fast@" replaces "Fast". AXIS is a global and keeps
        // the new text after the table is written.
        if (WORKING.FAST_SCAN_ATTENUATED(n)) {
            AXIS(n) = "Fast@";
            WORKING.ATTENUATED_BEAM = true;
        }
        IMPORT_BLOCKS::comment_and_show(scan_row(n));
    }
    if (WORKING.ATTENUATED_BEAM) {
        comment("");
        show("");
        IMPORT_BLOCKS::comment_and_show(" @: attenuated beam");
    }
    comment("");
}

}  // namespace

namespace IMPORT_BLOCKS {

void strategy_block() {
    if (NB_SCANS == 0)
        comment("Number of scans        : ?");
    else
        strategy();
    show("");
}

}  // namespace IMPORT_BLOCKS
