// The data-collection strategy of import.cif: summaries, exposition times and scan rows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "import_fixture.h"

using namespace GLOBAL_VARIABLES;

namespace {

using test_support::contains;
using test_support::hashed;
using test_support::holds_run;

// Checks the strategy block of import.cif: the totals over the scans, the form of the exposition
// time and the table with one row per scan. scan() fills the entries of one scan in the global
// arrays, two_scans() builds a mixed set from it, and time_line() reduces the block to a single
// line for a given total. The tests set the scan counts themselves or through these helpers, run
// strategy_block() through block() and compare the lines written, in places also the screen text.
class ImportStrategy : public test_support::ImportBlockTest {
protected:
    void scan(int n, const char* axis, float t, float w, float dx, int frames, float tt, float om, float phi,
              float chi, float tk) {
        // Both flags are set, since a scan without a frame file gets no row in the table.
        EFF(n) = WORKING.SFRM_EXIST(n) = true;
        AXIS(n) = axis;
        EXPOSITION_TIME(n) = t;
        FRAME_WIDTH(n) = w;
        WORKING.DX(n) = dx;
        NB_FRAMES(n) = frames;
        // The sweep follows from width and frames, as 0.5 * 180 = 90 degrees, so the two cannot
        // disagree in a test.
        WORKING.SWEEP_RANGE(n) = w * static_cast<float>(frames);
        WORKING.TT(n) = tt;
        WORKING.OMEGA(n) = om;
        WORKING.PHI(n) = phi;
        WORKING.CHI(n) = chi;
        WORKING.TK(n) = tk;
    }
    // An omega scan and a fast, attenuated scan.
    void two_scans() {
        NB_SCANS = NB_SCANS_USED = 2;
        // 180 frames of 10 s make 1800 s or 30 min over 90 degrees, which is the summary without
        // fast scans.
        scan(1, "Omega", 10.0f, 0.5f, 40.0f, 180, -30.0f, 330.0f, 0.0f, 54.74f, 100.0f);
        // Adds 300 frames of 4 s, or 20 min, over 300 degrees: the summary with fast scans has 480
        // frames, 390 degrees and 50 min.
        scan(2, "Omega", 4.0f, 1.0f, 40.0f, 300, 30.0f, 0.0f, 90.0f, 0.0f, 100.0f);
        FAST_SCAN(2) = true;
        WORKING.FAST_SCAN_ATTENUATED(2) = true;
    }
    // The exposition-time line of one scan of the given total time.
    std::string time_line(float seconds) {
        NB_SCANS = NB_SCANS_USED = 1;
        // One frame, so the total time equals the exposure passed in.
        scan(1, "Omega", seconds, 1.0f, 40.0f, 1, 0, 0, 0, 0, 100.0f);
        for (const std::string& l : block([] { IMPORT_BLOCKS::strategy_block(); })) {
            if (l.find("Total exposition time") != std::string::npos) return l;
        }
        return "none";
    }
};

TEST_F(ImportStrategy, SummariesAndScanTable) {
    two_scans();
    EXPERIMENT.SOFTWARE = "BIS 2016";
    SHUTTERLESS_MODE = true;
    const std::vector<std::string> lines = block([] { IMPORT_BLOCKS::strategy_block(); });
    const std::string blank = hashed("");
    EXPECT_TRUE(holds_run(
        lines,
        {CIF_SEP_LINE, "#" + std::string(27, ' ') + "DATA COLLECTION STRATEGY" + std::string(27, ' ') + "#",
         CIF_SEP_LINE, CIF_BLANK_LINE, hashed("Software                   : BIS 2016"),
         hashed("Total number of scans:        2"), blank, hashed("....[fast scans included]:"),
         hashed("   . Total number of frames :      480"), hashed("   . Total length of scans  :   390.00 (deg.)"),
         hashed("   . Mean rotation speed    :    10.00 sec./deg."),
         hashed("   . Total exposition time  :           50 min."), blank, blank,
         hashed("....[fast scans excluded]:"), hashed("   . Total number of frames :      180"),
         hashed("   . Total length of scans  :    90.00 (deg.)"),
         hashed("   . Mean rotation speed    :    20.00 sec./deg."),
         hashed("   . Total exposition time  :           30 min."), blank, blank,
         hashed("Measurement mode           : shutterless mode"), blank,
         hashed("   Scan  Time(s) Width DX(mm) Frames Range 2Theta  Omega    Phi    Chi  T(K)"), CIF_DOT_LINE, blank,
         hashed(" 1 Omega   10.0  0.50   40.0  180     90.0 -30.00 330.00   0.00  54.74 100.0"),
         hashed(" 2 Fast@    4.0  1.00   40.0  300    300.0  30.00   0.00  90.00   0.00 100.0"), blank,
         hashed(" @: attenuated beam"), blank}));
    // The run above is the whole block of 31 lines.
    EXPECT_EQ(lines.size(), 31u);
    // The writer replaces the axis name in the global array, so Omega is lost for this scan after
    // the call. The @ marks the attenuated beam and calls for the footnote.
    EXPECT_EQ(AXIS(2), "Fast@");
    EXPECT_TRUE(WORKING.ATTENUATED_BEAM);
    const std::vector<std::string> screen = shown();
    // On the screen a suffix tells the total with fast scans from the one without.
    EXPECT_TRUE(holds_run(screen, {"   . Total exposition time  :           50 min. [fast scan included]",
                                   "   . Total exposition time  :           30 min.", "",
                                   "   Scan  Time(s) Width DX(mm) Frames Range 2Theta  Omega    Phi    Chi  T(K)", "",
                                   " 1 Omega   10.0  0.50   40.0  180     90.0 -30.00 330.00   0.00  54.74 100.0",
                                   " 2 Fast@    4.0  1.00   40.0  300    300.0  30.00   0.00  90.00   0.00 100.0", "",
                                   " @: attenuated beam", ""}));
}

TEST_F(ImportStrategy, ExpositionTimeForms) {
    // The values sit on the limits between the forms. At 1 s there is no line, seconds run up to
    // 120, minutes up to 3600, hours from there. Fractions are cut, not rounded: 119.9 gives 119,
    // and 8000 s give 2 h 13 min, or 133 min.
    const struct {
        float seconds;
        const char* value;
    } cases[] = {{1.0f, nullptr},
                 {1.5f, "    1 sec."},
                 {119.9f, "  119 sec."},
                 {120.0f, "            2 min."},
                 {3599.0f, "           59 min."},
                 {3600.0f, "      1 h  0 min. [60 min.]"},
                 {8000.0f, "      2 h 13 min. [133 min.]"}};
    for (const auto& c : cases) {
        const std::string line = time_line(c.seconds);
        EXPECT_EQ(line, c.value ? hashed(std::string("   . Total exposition time  :") + c.value) : "none")
            << c.seconds;
    }
}

// The excluded summary takes the form of the included total.
TEST_F(ImportStrategy, ExcludedTimeInTheIncludedForm) {
    NB_SCANS = NB_SCANS_USED = 2;
    scan(1, "Omega", 100.0f, 1.0f, 40.0f, 1, 0, 0, 0, 0, 100.0f);
    scan(2, "Omega", 5000.0f, 1.0f, 40.0f, 1, 0, 0, 0, 0, 100.0f);
    FAST_SCAN(2) = true;
    const std::vector<std::string> lines = block([] { IMPORT_BLOCKS::strategy_block(); });
    // The sum is 5100 s, or 85 min.
    EXPECT_TRUE(contains(lines, hashed("   . Total exposition time  :      1 h 25 min. [85 min.]")));
    // Alone, 100 s would be written in seconds; the hour form of the total carries over and gives
    // 0 h 1 min.
    EXPECT_TRUE(contains(lines, hashed("   . Total exposition time  :      0 h  1 min. [1 min.]")));
}

TEST_F(ImportStrategy, NoScanAndSoftwareLabels) {
    // Without scans the block shrinks to one line, and the screen gets one empty line.
    EXPECT_EQ(block([] { IMPORT_BLOCKS::strategy_block(); }),
              std::vector<std::string>{hashed("Number of scans        : ?")});
    EXPECT_EQ(shown(), std::vector<std::string>{""});

    NB_SCANS = 1;
    EFF(1) = true;
    NB_FRAMES(1) = 10;  // no frame file: no width, no row
    // A software name of 48 characters switches to a shorter label; 47 still takes the long one.
    for (const std::size_t n : {47u, 48u}) {
        EXPERIMENT.SOFTWARE = std::string(n, 'S');
        const std::vector<std::string> lines = block([] { IMPORT_BLOCKS::strategy_block(); });
        EXPECT_TRUE(contains(lines, hashed((n == 48 ? "Software              : " : "Software                   : ") +
                                           EXPERIMENT.SOFTWARE)));
        // Without a frame width no speed can be worked out, so a question mark stands in its
        // place.
        EXPECT_TRUE(contains(lines, hashed("   . Mean rotation speed    : ?")));
        EXPECT_FALSE(contains(lines, hashed("Total number of scans:        0")));
    }
}

}  // namespace
