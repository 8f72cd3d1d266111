// Time-variable scans through Load_Pattern_File.
#include <string>
#include <vector>

#include "pattern_fixture.h"

using namespace Pattern_Tools;

namespace {

// The lines are a title, three fillers, the range as start, step and end, then pairs of time and
// count in fields of 6 and 10 characters. A replacement for second_time has to stay 6 characters
// wide, or every later field shifts.
std::vector<std::string> tv_lines(const std::string& second_time = "   3.0") {
    return {"Time variable test", "a", "b", "c", "10.0 0.5 12.0",
            "   1.0     100.0" + second_time + "     300.0   2.0     200.0   2.0      50.0   2.0     400.0"};
}

// Stops at n lines or at the end of v, whichever comes first, so a small n gives a file cut short
// after a whole line.
std::string join(const std::vector<std::string>& v, std::size_t n = 1000) {
    std::string s;
    for (std::size_t i = 0; i < n && i < v.size(); ++i) s += v[i] + '\n';
    return s;
}

class TimeVariable : public PatternFolder {};

TEST_F(TimeVariable, CountsNormalisedToTheMeanTime) {
    write_text("t.dat", join(tv_lines()));
    Pattern_Record p;
    Load_Pattern_File("t.dat", p, "timevariable");
    ASSERT_FALSE(Pattern_Error) << message();
    ASSERT_EQ(p.Npoints, 5);
    // The mean time is (1 + 3 + 2 + 2 + 2) / 5 = 2, and each count is scaled by the mean over its
    // own time: 100 * 2 / 1 = 200 and 300 * 2 / 3 = 200. The last three were counted for the mean
    // time and keep their values.
    const float y[] = {200, 200, 200, 50, 400};
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(p.X[k], 10.0f + static_cast<float>(k) * 0.5f);
        EXPECT_EQ(p.Y[k], y[k]);
        EXPECT_EQ(p.Sigma[k], y[k]);
    }
    EXPECT_EQ(p.Xmax, 12.0f);
    EXPECT_TRUE(p.Fixed_Step);
    EXPECT_EQ(p.Title, "Time variable test");
    EXPECT_EQ(p.Instrument, " 11  - timevariable");
    EXPECT_EQ(p.Ymin, 50.0f);
    EXPECT_EQ(p.Ymax, 400.0f);
}

TEST_F(TimeVariable, Failures) {
    const char* instr = " Error in  Intensity file, check your instr parameter!";
    std::vector<std::string> zero_step = tv_lines(), huge = tv_lines();
    zero_step[4] = "10.0 0.0 12.0";
    // A range of 2.0 in steps of 1E-9 asks for about 2000000000 points, far over the limit named
    // in the expected message.
    huge[4] = "10.0 1E-9 12.0";
    // A blank time field counts as zero and ends in the same message as 0.0.
    struct Case {
        std::vector<std::string> lines;
        const char* message;
    } cases[] = {
        {tv_lines("   0.0"), " Zero time in *.DAT "},
        {tv_lines("      "), " Zero time in *.DAT "},
        {zero_step, instr},
        {huge, " Attempt to allocate Diffraction_Pattern with more than 10000000 points"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines[4] + c.lines[5]);
        write_text("t.dat", join(c.lines));
        Pattern_Record p;
        Load_Pattern_File("t.dat", p, "TimeVariable");
        EXPECT_TRUE(Pattern_Error);
        EXPECT_EQ(base::trim(Pattern_Error_Message), base::trim(c.message));
        EXPECT_EQ(p.Probe_Kind, "xrays_cw");  // the texts are set whatever the reader did
        EXPECT_EQ(p.Instrument, " 11  - TimeVariable");
    }
}

TEST_F(TimeVariable, CutAtEveryLine) {
    const std::vector<std::string> v = tv_lines();
    // n stays below v.size(), so the complete file, which would load, is not among the cuts.
    for (std::size_t n = 0; n < v.size(); ++n) {
        SCOPED_TRACE(n);
        write_text("t.dat", join(v, n));
        Pattern_Record p;
        Load_Pattern_File("t.dat", p, "timevariable");
        EXPECT_EQ(message(), " Error in  Intensity file, check your instr parameter!");
        EXPECT_LE(p.Y.size(), 5u);
    }
}

}  // namespace
