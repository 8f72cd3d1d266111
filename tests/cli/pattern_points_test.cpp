// Whole-program runs of a powder pattern whose step comes from the settings file: a step so
// small that the grid would outgrow the point limit is refused with its message and writes
// no file; a fine but ordinary step is simulated as before.
#include <gtest/gtest.h>

#include <string>

#include "cli_run.h"
#include "src/mirvante_sfac/pattern_sim.h"
#include "tests/base/output_lines.h"

namespace {

using test_support::count_of;
using test_support::holds;
using test_support::lines_of;
using test_support::RunResult;

const std::string kPatternRun =
    "CELL 5.6402 5.6402 5.6402 90 90 90\nSPGR F m -3 m\nWAVE 1.5406\nATOM Na1 Na 0 0 0 1.263 1.0\n"
    "ATOM Cl1 Cl 0.5 0.5 0.5 1.026 1.0\nGEN_HKL 2THETA_MIN=10 2THETA_MAX=100 PAT_PDPF\nCELL\nxx\n";

struct Folder : test_support::RunFolder {
    explicit Folder(const std::string& step) {
        write("mirvante.ini", "[PATTERN SIMULATION]\nXPatternStep = " + step + "\n");
    }
};

int data_lines(const std::string& text) {
    int n = 0;
    for (const std::string& l : lines_of(text)) n += !l.empty() && l[0] != '!';
    return n;
}

TEST(PatternPointsCli, StepTooSmallForTheRangeIsRefusedWithoutFiles) {
    // 1e-9 over 90 degrees would be some 1e11 points; 0.00005 gives 1,800,000.
    for (const char* step : {"1e-9", "0.00005"}) {
        Folder dir(step);
        const RunResult r = dir.run({}, kPatternRun);
        EXPECT_EQ(r.status, 0) << step;
        EXPECT_EQ(count_of(r.out, "  " + std::string(TOO_MANY_POINTS_MESSAGE)), 1) << step << r.out;
        EXPECT_FALSE(dir.has("mirvante_pat_x.xy")) << step;
        EXPECT_FALSE(dir.has("mirvante_pat_x.prf")) << step;
        EXPECT_FALSE(dir.has("mirvante_pat_x.pdpf")) << step;
        EXPECT_FALSE(holds(r.out, "diffraction pattern has been created")) << step;
        // The session goes on with the next command.
        EXPECT_TRUE(holds(r.out, ">> Input command: CELL")) << step << r.out;
    }
}

TEST(PatternPointsCli, OrdinaryStepIsSimulated) {
    Folder dir("0.02");
    const RunResult r = dir.run({}, kPatternRun);
    EXPECT_EQ(r.status, 0);
    EXPECT_FALSE(holds(r.out, std::string(TOO_MANY_POINTS_MESSAGE))) << r.out;
    ASSERT_TRUE(dir.has("mirvante_pat_x.xy"));
    EXPECT_EQ(data_lines(dir.text("mirvante_pat_x.xy")), 4500);
    EXPECT_TRUE(dir.has("mirvante_pat_x.prf"));
    EXPECT_TRUE(dir.has("mirvante_pat_x.pdpf"));
}

}  // namespace
