// The Socabim UXD reader through Load_Pattern_File in mode "socabim".
#include "pattern_fixture.h"

using namespace Pattern_Tools;

using Uxd = PatternFolder;

namespace {
// Only the step count varies, so a case can announce fewer values than its block holds. The step
// time of 2.0 matters to the rate blocks below.
std::string header(const char* count = "6") {
    return std::string("_WL1 = 1.54056\n_WL2 = 1.54439\n_WLRATIO = 0.5\n_START = 10.000\n_STEPSIZE = 0.020\n"
                       "_STEPTIME = 2.0\n_STEPCOUNT = ") + count + "\n";
}
}  // namespace

TEST_F(Uxd, ReadsCountsWithTheHeaderGrid) {
    write_text("a.uxd", header() + "_COUNTS\n  100  120  150\n  200  180  140\n");
    Pattern_Record p;
    Load_Pattern_File("a.uxd", p, "socabim");
    ASSERT_FALSE(Pattern_Error) << message();
    EXPECT_EQ(p.Npoints, 6);
    EXPECT_EQ(p.Wave_Constants[0], 1.54056f);
    EXPECT_EQ(p.Wave_Constants[1], 1.54439f);
    EXPECT_EQ(p.Wave_Constants[2], 0.5f);
    // The angles come from the header, not from the data lines: 10.0 + 5 * 0.02 = 10.1.
    EXPECT_FLOAT_EQ(p.X[5], 10.1f);
    EXPECT_EQ(p.Sigma, p.Y);
    EXPECT_EQ(p.Y[3], 200.0f);
    EXPECT_EQ(p.Instrument, "  9  - socabim");
    EXPECT_EQ(p.Probe_Kind, "xrays_cw");
}

TEST_F(Uxd, BlockLayouts) {
    struct Case { std::string text; std::vector<float> y; std::vector<float> sigma; };
    // In a _2THETACPS block the first number of a line is its angle and is not stored as a value.
    // The rates have a variance of rate over step time, so 50 / 2.0 = 25, while plain counts are
    // their own variance. Semicolons and tabs separate values as blanks do, and the field 5,5
    // yields the single value 5.
    const Case cases[] = {
        {header() + "_2THETACPS\n10.00 50 60\n10.04 70 80\n", {50, 60, 70, 80}, {25, 30, 35, 40}},
        {header() + "_COUNTS\n12;5,5;7\n8;9;10\n", {12, 5, 7, 8, 9, 10}, {12, 5, 7, 8, 9, 10}},
        {header() + "_COUNTS\n1\t2\n3\t4\n", {1, 2, 3, 4}, {1, 2, 3, 4}},
        // A block longer than its count keeps every value.
        {header("3") + "_COUNTS\n1 2 3 4 5\n", {1, 2, 3, 4, 5}, {1, 2, 3, 4, 5}},
        // The data end at a line that does not read.
        {header() + "_COUNTS\n1 2\n; next range\n7 8\n", {1, 2}, {1, 2}},
    };
    for (const Case& c : cases) {
        write_text("b.uxd", c.text);
        Pattern_Record p;
        Load_Pattern_File("b.uxd", p, "SOCABIM");
        ASSERT_FALSE(Pattern_Error) << message() << c.text;
        // Npoints follows the values found, not the header: the first case announces 6 and has 4.
        ASSERT_EQ(p.Npoints, static_cast<int>(c.y.size())) << c.text;
        EXPECT_EQ(std::vector<float>(p.Y.begin(), p.Y.begin() + p.Npoints), c.y) << c.text;
        EXPECT_EQ(std::vector<float>(p.Sigma.begin(), p.Sigma.begin() + p.Npoints), c.sigma) << c.text;
        // The arrays may be longer than Npoints, but they must stay equal in length to each other,
        // also when a block outgrows its count.
        EXPECT_EQ(p.X.size(), p.Y.size());
        EXPECT_EQ(p.Point_Status.size(), p.Y.size());
    }
}

TEST_F(Uxd, CountFromTheStepAndFailures) {
    write_text("a.uxd", "_START = 10\n_STEPSIZE = 0.02\n_COUNTS\n1 2 3\n");
    Pattern_Record p;
    Load_Pattern_File("a.uxd", p, "SOCABIM");
    ASSERT_FALSE(Pattern_Error) << message();
    // Without _STEPCOUNT the arrays are sized from start and step: 7501 points of 0.02 from 10
    // reach 160. Npoints is then cut down to the three values read.
    EXPECT_EQ(p.Y.size(), 7501u);
    EXPECT_EQ(p.Npoints, 3);

    write_text("b.uxd", "_START = 10\n_STEPSIZE = 0.02\n_COUNTS\nnot numbers\n");
    Load_Pattern_File("b.uxd", p, "SOCABIM");
    ASSERT_FALSE(Pattern_Error) << message();
    // A first data line that does not read leaves an empty pattern without an error. Xmax is start
    // + (Npoints - 1) * step, hence one step below the start, and Ymin stays at the largest float
    // because no value lowered it.
    EXPECT_EQ(p.Npoints, 0);
    EXPECT_FLOAT_EQ(p.Xmax, 10.0f - 0.02f);
    EXPECT_EQ(p.Ymin, 3.4028235E+38f);

    struct Case { std::string text; const char* message; };
    // The keyword must be present and in capitals, so _counts fails like a missing block. A block
    // with no line after _COUNTS is an error, unlike the unreadable line above. The start of 170
    // lies past the 160 that the default size reaches, which leaves no points to allocate.
    const Case cases[] = {
        {header() + "100 120\n", " Error on Socabim UXD Intensity file, check your mode parameter!"},
        {"_counts\n1 2\n", " Error on Socabim UXD Intensity file, check your mode parameter!"},
        {"_STEPSIZE = 0\n_COUNTS\n1 2\n", " Error in Intensity file, Number of points negative or zero!"},
        {header() + "_COUNTS\n", " Error on Socabim UXD Intensity file, check your instr parameter!"},
        {"_START = 170\n_STEPSIZE = 0.02\n_COUNTS\n1 2\n", " Attempt to allocate Diffraction_Pattern with 0-dimension"},
    };
    for (const Case& c : cases) {
        write_text("bad.uxd", c.text);
        Pattern_Record q;
        Load_Pattern_File("bad.uxd", q, "SOCABIM");
        EXPECT_TRUE(Pattern_Error) << c.text;
        EXPECT_EQ(message(), c.message) << c.text;
    }
}
