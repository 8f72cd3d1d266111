// Time-of-flight banks: Read_Isis_Profile through Load_Pattern_Set and Load_Pattern_File.
#include <string>
#include <vector>

#include "pattern_fixture.h"

using namespace Pattern_Tools;

namespace {

std::vector<std::string> two_banks() {
    return {"ISIS test file", "fac_y 1.0", "BANK 1 plain", "1000.0 20.0 1.50", "1010.0 21.0 1.50",
            "1020.0 22.0 1.50", "1030.0 23.0 1.50", "1040.0 24.0 1.50", "BANK 2 plain", "! comment",
            "2000.0 40.0 2.00", "2020.0 41.0 2.00", "2040.0 42.0 2.00", "2060.0 43.0 2.00"};
}

std::string join(const std::vector<std::string>& v, std::size_t n = 1000) {
    std::string s;
    for (std::size_t i = 0; i < n && i < v.size(); ++i) s += v[i] + '\n';
    return s;
}

class Isis : public PatternFolder {};

TEST_F(Isis, TwoBanksIntoASetOfFive) {
    write_text("two.isis", join(two_banks()));
    std::vector<Pattern_Record> set(5);
    // The count goes in as the number of records offered and comes back as the number of banks
    // read.
    int count = 5;
    Load_Pattern_Set("two.isis", set, count, "isis");
    ASSERT_FALSE(Pattern_Error) << message();
    EXPECT_EQ(count, 2);
    const Pattern_Record& a = set[0];
    ASSERT_EQ(a.Npoints, 5);
    EXPECT_EQ(a.Y, (std::vector<float>{20, 21, 22, 23, 24}));
    // The third column is a deviation and is squared: 1.50 gives 2.25. The intensities stay as
    // written because the bank is plain and fac_y is 1.
    EXPECT_EQ(a.Sigma[0], 2.25f);
    EXPECT_EQ(a.Step, 10.0f);
    EXPECT_EQ(a.Xmin, 1000.0f);
    EXPECT_EQ(a.Xmax, 1040.0f);
    EXPECT_EQ(a.Title, "ISIS test file");
    const Pattern_Record& b = set[1];
    EXPECT_EQ(b.Npoints, 4);
    EXPECT_EQ(b.Y.size(), 5u);  // the comment line counts toward the arrays
    EXPECT_EQ(b.Step, 20.0f);
    EXPECT_EQ(b.Sigma[3], 4.0f);
    EXPECT_EQ(b.Title, "ISIS test file");
    // Runs over the whole span, not just the two banks: file name, folder, probe and legend are
    // filled in the three unused records too, while their arrays stay empty.
    for (std::size_t k = 0; k < 5; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(set[k].Data_File, "two.isis");
        EXPECT_EQ(set[k].Data_Folder, "./");
        EXPECT_EQ(set[k].Probe_Kind, "neutrons_tof");
        EXPECT_EQ(set[k].Scattering_Variable, "TOF");
        EXPECT_EQ(set[k].Legend_X, "TOF (micro-seconds)");
        EXPECT_EQ(set[k].Instrument, " 14  - isis");
        if (k >= 2) { EXPECT_TRUE(set[k].Y.empty()); }
    }
}

TEST_F(Isis, SingleLoadTakesOneBankOnly) {
    write_text("two.isis", join(two_banks()));
    Pattern_Record p;
    Load_Pattern_File("two.isis", p, "ISIS");
    EXPECT_EQ(message(), " Error in Intensity file, wrong number of patterns !");
    // The load fails without storing data, but the file name and probe kind are already set in the
    // record.
    EXPECT_TRUE(p.Y.empty());
    EXPECT_EQ(p.Data_File, "two.isis");
    EXPECT_EQ(p.Probe_Kind, "neutrons_tof");

    // Eight lines end just before BANK 2, which leaves a file with a single bank.
    write_text("one.isis", join(two_banks(), 8));
    Load_Pattern_File("one.isis", p, "ISIS");
    ASSERT_FALSE(Pattern_Error) << message();
    EXPECT_EQ(p.Npoints, 5);
    // The single load writes this legend without a blank before the bracket, whereas the set load
    // puts one there.
    EXPECT_EQ(p.Legend_X, "TOF(micro-seconds)");
}

// A bank ended by a blank line (RALF) or an all-zero point leaves the next bank its own lines.
TEST_F(Isis, BanksThatEndEarlyKeepTheNextBankInStep) {
    // BANK 2 does not repeat the word RALF, yet its counts are divided by widths as well, so the
    // layout of the first bank line carries over.
    write("ralf.isis", {"RALF file", "BANK 1 RALF", "1 10 1", "2 20 2", "4 30 3", "", "BANK 2", "1 5 1", "3 6 1"});
    std::vector<Pattern_Record> set(2);
    int count = 2;
    Load_Pattern_Set("ralf.isis", set, count, "ISIS");
    ASSERT_FALSE(Pattern_Error) << message();
    ASSERT_EQ(count, 2);
    // The last point of a bank only closes the width before it, so three lines give two points and
    // two lines give one.
    EXPECT_EQ(set[0].Npoints, 2);
    // There is no fac_y line, and the counts come out scaled by 1000: 10 * 1000 / 1 = 10000, then
    // 20 * 1000 / 2 = 10000. The variance is the squared scaled deviation, (1 * 1000 / 1)^2 =
    // 1.0e6.
    EXPECT_EQ(set[0].Y[0], 10000.0f);
    EXPECT_EQ(set[0].Y[1], 10000.0f);
    EXPECT_EQ(set[0].Sigma[0], 1.0e6f);
    EXPECT_EQ(set[0].Sigma[1], 1.0e6f);
    EXPECT_EQ(set[0].Xmax, 2.0f);
    EXPECT_EQ(set[0].Step, 1.0f);
    EXPECT_EQ(set[1].Npoints, 1);
    // The width is 3 - 1 = 2, so 5 * 1000 / 2 = 2500 and the variance is (1 * 1000 / 2)^2 =
    // 250000.
    EXPECT_EQ(set[1].Y[0], 2500.0f);
    EXPECT_EQ(set[1].Sigma[0], 250000.0f);
    // A single point has no neighbour to take a step from, so the step is zero.
    EXPECT_EQ(set[1].Step, 0.0f);

    // The all-zero point ends bank 1 after one point. The two lines behind it have to be passed
    // over, or bank 2 would start with abscissa 2 instead of 7.
    write("zero.isis", {"T", "fac_y 1", "BANK 1", "1 1 1", "0 0 0", "2 2 1", "3 3 1", "BANK 2", "7 70 1", "8 80 1"});
    Load_Pattern_Set("zero.isis", set, count, "ISIS");
    ASSERT_FALSE(Pattern_Error) << message();
    EXPECT_EQ(set[0].Npoints, 1);
    ASSERT_EQ(set[1].Npoints, 2);
    EXPECT_EQ(set[1].X[0], 7.0f);
    EXPECT_EQ(set[1].Y[1], 80.0f);
}

TEST_F(Isis, Failures) {
    struct Case {
        std::vector<std::string> lines;
        // An indented BANK line is not taken as the start of a bank and fails as data. Equal
        // abscissae count as not increasing, and the number in the message is the later point of
        // the pair: 1, 1 fails at point 2 and 1, 3, 2 at point 3.
        const char* message;
    } cases[] = {
        {{"no banks", "1 2 3"}, " Error reading an ISIS profile DATA file"},
        {{"T", "BANK 1", "1 2 3", "", "2 3 4"}, " Error reading an ISIS profile DATA file"},  // blank in plain layout
        {{"T", "BANK 1", "1 2 3", "BANK 2"}, " Attempt to allocate Diffraction_Pattern with 0-dimension"},
        {{"T", "BANK 1", "1 2 3", "  BANK 2", "4 5 6"}, " Error reading an ISIS profile DATA file"},
        // Times of flight that do not increase.
        {{"T", "BANK 1", "1 2 3", "3 3 4", "2 4 5"}, " Error in profile DATA file: the abscissa does not increase at point 3"},
        {{"T", "BANK 1", "1 2 3", "1 3 4"}, " Error in profile DATA file: the abscissa does not increase at point 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines.back());
        write_text("t.isis", join(c.lines));
        // Records and count are made anew for each case, since the load writes to both.
        std::vector<Pattern_Record> set(3);
        int count = 3;
        Load_Pattern_Set("t.isis", set, count, "ISIS");
        EXPECT_TRUE(Pattern_Error);
        EXPECT_EQ(message(), c.message);
    }
    // A bank with no line stops the reading; the bank before it is complete.
    write("t.isis", {"T", "BANK 1", "1 2 3", "2 3 4", "BANK 2"});
    std::vector<Pattern_Record> set(2);
    int count = 2;
    Load_Pattern_Set("t.isis", set, count, "ISIS");
    EXPECT_EQ(set[0].Npoints, 2);
    EXPECT_EQ(set[0].Step, 1.0f);
}

TEST_F(Isis, SetModesAndNames) {
    std::filesystem::create_directories("data");
    write_text("data/run1.dat", join(two_banks()));
    std::vector<Pattern_Record> set(2);
    int count = 2;
    // Both modes return without an error and without data, but the file name and folder are still
    // recorded, as the checks after the loop show.
    for (const char* mode : {"XYSIGMA", "gsas "}) {
        Load_Pattern_Set("data/run1.dat", set, count, mode);
        EXPECT_FALSE(Pattern_Error) << mode;
        EXPECT_TRUE(set[0].Y.empty());
    }
    EXPECT_EQ(set[1].Data_File, "run1.dat");
    // The folder keeps its trailing slash; a bare file name gives "./" instead.
    EXPECT_EQ(set[1].Data_Folder, "data/");
    // The leading blank makes the mode invalid, while the trailing blank in the loop above does no
    // harm.
    Load_Pattern_Set("data/run1.dat", set, count, " ISIS");
    EXPECT_EQ(message(), "Invalid Mode");
    Load_Pattern_Set("gone.dat", set, count, "ISIS");
    EXPECT_EQ(message(), " The file gone.dat doesn't exist");
    // A count above the span is taken as its size.
    count = 9;
    Load_Pattern_Set("data/run1.dat", set, count, "ISIS");
    ASSERT_FALSE(Pattern_Error) << message();
    EXPECT_EQ(count, 2);
}

TEST_F(Isis, CutAtEveryLine) {
    const std::vector<std::string> v = two_banks();
    // Cuts after 3 and 9 lines end on a bank line with no data behind it, and a cut after 10
    // leaves bank 2 with only its comment.
    for (std::size_t n = 0; n <= v.size(); ++n) {
        SCOPED_TRACE(n);
        write_text("t.isis", join(v, n));
        std::vector<Pattern_Record> set(2);
        int count = 2;
        Load_Pattern_Set("t.isis", set, count, "ISIS");
        if (Pattern_Error) {
            const std::string m = message();
            EXPECT_TRUE(m == " Error reading an ISIS profile DATA file" ||
                        m == " Attempt to allocate Diffraction_Pattern with 0-dimension")
                << m;
        } else {
            // Npoints may be smaller than the arrays, since a comment line is counted in their
            // size, but it must not exceed them.
            for (int b = 0; b < count; ++b) EXPECT_LE(static_cast<std::size_t>(set[b].Npoints), set[b].Y.size());
        }
    }
}

}  // namespace
