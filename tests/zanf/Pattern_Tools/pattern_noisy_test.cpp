// Isolated spikes replaced by the mean of their neighbours, and the report file.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <vector>

#include "pattern_fixture.h"

namespace {

using namespace Pattern_Tools;

// Checks Replace_Noisy_Points on short patterns: which points it replaces, the count it hands back
// and the text of NoisyPoints.inf. with_y builds the pattern and lines_of reads the report. A
// point counts as noisy only when it stands far above both sides, so peaks and plateaus must come
// through unchanged. The report is opened before any point is changed, and since its name is fixed
// a test must remove an old one before checking that none is written.
Pattern_Record with_y(std::vector<float> y) {
    Pattern_Record p;
    Make_Pattern(p, static_cast<int>(y.size()));
    p.Y = y;
    p.Title = "Spike test";
    return p;
}

std::vector<std::string> lines_of(const std::string& name) {
    // Binary mode keeps any carriage return visible in the comparison. A newline at the end of the
    // file adds no empty entry.
    std::ifstream f(name, std::ios::binary);
    std::vector<std::string> out;
    for (std::string l; std::getline(f, l);) out.push_back(l);
    return out;
}

class NoisyPoints : public PatternFolder {};

TEST_F(NoisyPoints, SingleSpikeAndItsReport) {
    Pattern_Record p = with_y({10, 10, 10, 100, 10, 10, 10});
    // Starts at a value the function cannot count to, so a count left unwritten shows up.
    int count = -1;
    Replace_Noisy_Points(p, count, true);
    ASSERT_FALSE(Pattern_Error);
    EXPECT_EQ(count, 1);
    // For the spike sc = 8 * sqrt(10) = 25.3, while dif1 and dif2 are both 100 - 20 + 10 = 90, so
    // it becomes 0.5 * (10 + 10) = 10.
    EXPECT_EQ(p.Y, std::vector<float>(7, 10.0f));
    const std::vector<std::string> want{
        " => Analysis of Noisy points of Pattern Spike test",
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
        "   Counts-left:     10    10 Counts:    100 (    10) Counts-right:     10    10",
        "",
        " => Only one noisy point was found for this Pattern!",
    };
    EXPECT_EQ(lines_of("NoisyPoints.inf"), want);
}

TEST_F(NoisyPoints, SpikesFoundPeaksAndPlateausKept) {
    std::vector<float> y(60);
    // A peak of 1500 on a level of 200, centred at index 30 because i counts from 1. The spikes
    // added below stand far enough out that their neighbours are practically 200.
    for (int i = 1; i <= 60; ++i) y[i - 1] = 200.0f + 1500.0f * std::exp(-std::pow((i - 31) / 2.5f, 2.0f));
    y[10] += 420;
    y[20] += 900;
    y[45] += 260;
    std::vector<float> clean = y;
    Pattern_Record p = with_y(y);
    int count = 0;
    Replace_Noisy_Points(p, count, true);
    EXPECT_EQ(count, 3);
    for (int i : {10, 20, 45}) EXPECT_NEAR(p.Y[i], 0.5f * (y[i - 1] + y[i + 1]), 1e-3) << i;
    // The peak's top must stay: there dif1 is about 1700 - 2 * 1478 + 991 = -265, well below sc.
    for (int i = 25; i <= 37; ++i) EXPECT_EQ(p.Y[i], clean[i]) << i;
    EXPECT_EQ(lines_of("NoisyPoints.inf").back(), " => A   3 noisy points were found for this Pattern!");

    // A two-point spike is kept, and without the report no file appears.
    std::filesystem::remove("NoisyPoints.inf");
    Pattern_Record wide = with_y({10, 10, 100, 100, 10, 10});
    // For the first 100, dif1 is 90 but dif2 = 100 - 200 + 10 = -90, so the condition on both
    // sides fails.
    Replace_Noisy_Points(wide, count);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(wide.Y, (std::vector<float>{10, 10, 100, 100, 10, 10}));
    Pattern_Record spike = with_y({10, 10, 10, 100, 10, 10, 10});
    Replace_Noisy_Points(spike, count, false);
    EXPECT_EQ(count, 1);
    EXPECT_FALSE(std::filesystem::exists("NoisyPoints.inf"));
}

TEST_F(NoisyPoints, Refusals) {
    Pattern_Record p = with_y({10, 10, 10, 100, 10, 10, 10});
    // Npoints still says 7, so the arrays no longer match the count and the pattern is refused,
    // with count set back to 0 and no report begun.
    p.Y.resize(3);
    int count = 5;
    Replace_Noisy_Points(p, count, true);
    EXPECT_TRUE(Pattern_Error);
    EXPECT_EQ(message(), "No Pattern points are defined");
    EXPECT_EQ(count, 0);
    EXPECT_FALSE(std::filesystem::exists("NoisyPoints.inf"));

    // A report that cannot be opened changes nothing.
    std::filesystem::create_directory("NoisyPoints.inf");
    Pattern_Record q = with_y({10, 10, 10, 100, 10, 10, 10});
    Replace_Noisy_Points(q, count, true);
    EXPECT_TRUE(Pattern_Error);
    // Pattern_Error was already set by the first refusal, so it is the message that proves the
    // second one.
    EXPECT_EQ(message(), " Error opening the file: NoisyPoints.inf (Is a directory)");
    EXPECT_EQ(q.Y[3], 100.0f);
}

}  // namespace
