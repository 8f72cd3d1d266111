// Powder numors made into patterns, as an outside caller would: K5 numors written into a
// temporary folder and read back, and records built by hand for the other instruments.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>

#include "base/Text.h"
#include "tests/zanf/FacilityData_Tools/numor_fixture.h"
#include "zanf/FacilityData_Tools.h"

namespace fd = FacilityData_Tools;
namespace pt = Pattern_Tools;
using numor_fixture::Numor_Text;

namespace {

// Only trailing blanks are cut off, so the expected texts below keep their leading blank.
std::string message() { return base::trim(fd::FacilityData_Error_Mess); }

// A K5 numor: 9 detectors of 64 cells, cell c of detector d at a0 + 15(d - 1) + 0.125(c - 1),
// counting base + slope * angle.
Numor_Text k5_numor(int numor, float monitor, float a0, float base, float slope) {
    Numor_Text t;
    t.marker('R').header({numor, 0, 0});
    // The experiment name and the date stand together without a separator; the reader cuts them by
    // column, which the pattern title checked below shows as "exp_k5_001   29-Dec-26".
    t.marker('A').header({80, 0}).text(base::pad("K5  exp_k5_00129-Dec-26 10:11:12", 80));
    t.marker('A').header({80, 0}).text("Title: Ni powder   Subtitle");
    t.marker('S').header({1, 0, 0, 0, 0, 0});
    // Of the 39 reals only four matter to these tests: monitor, counting time, wavelength and the
    // angle of the first cell. The rest stay zero.
    std::vector<float> f(39, 0.0f);
    f[0] = monitor;
    f[1] = 60.0f;
    f[4] = 2.52f;
    f[30] = a0;
    t.marker('F').header({39, 0}).reals(f);
    // The first value comes back as TSample and the last as TSetting.
    t.marker('F').header({3, 0}).reals({1.5f, 2.5f, 3.5f});
    for (int d = 1; d <= 9; ++d) {
        std::vector<long long> counts;
        for (int c = 1; c <= 64; ++c) {
            // Detector 3 starts at a0 + 30, so at 40 for a0 = 10. With the slopes used here one
            // cell adds a whole number of counts, 8 * 0.125 = 1 or 16 * 0.125 = 2, so the rounding
            // loses nothing and the expected values are exact.
            const double angle = a0 + 15.0 * (d - 1) + 0.125 * (c - 1);
            counts.push_back(std::llround(base + slope * angle));
        }
        t.marker('I').header({64, 0}).ints(counts);
    }
    return t;
}

// Points are numbered from 1. Sigma is compared as a variance, and the tolerance is one part in a
// thousand but not below 0.001, so that points expected to be 0 can be compared too.
void expect_point(const pt::Pattern_Record& p, int i, float x, float y, float variance, int contributions) {
    const std::size_t k = std::size_t(i - 1);
    // A failed ASSERT leaves this helper only; the calling test goes on to its next check.
    ASSERT_LT(k, p.X.size());
    EXPECT_FLOAT_EQ(p.X[k], x) << i;
    EXPECT_NEAR(p.Y[k], y, 1e-3f * std::max(1.0f, std::abs(y))) << "point " << i;
    EXPECT_NEAR(p.Sigma[k], variance, 1e-3f * std::max(1.0f, variance)) << "point " << i;
    EXPECT_EQ(p.Contributions[k], contributions) << "point " << i;
}

class W6Merge : public ::testing::Test {
protected:
    numor_fixture::Temp_Folder dir;
    // Two default records, filled afresh by SetUp for each test, so a test may alter them freely.
    std::vector<fd::Powder_Numor_Record> recs{2};
    pt::Pattern_Record pat;
    void SetUp() override {
        // The second numor has twice the monitor and twice the counts, so after normalisation both
        // lie on one line, 100 + 8x. Its start is shifted by half a cell, 0.0625, so its values at
        // the grid angles have to be interpolated.
        const std::vector<Numor_Text> files{k5_numor(101, 1000.0f, 10.0f, 100.0f, 8.0f),
                                            k5_numor(102, 2000.0f, 10.0625f, 200.0f, 16.0f)};
        for (std::size_t i = 0; i < 2; ++i) {
            const std::string path = dir.file("k5_00010" + std::to_string(i + 1));
            files[i].write(path);
            fd::Read_Powder_Numor(path, "K5", recs[i]);
            // A fatal failure in SetUp keeps the test body from running on half-read records.
            ASSERT_FALSE(fd::FacilityData_Error) << message();
        }
    }
};

TEST_F(W6Merge, TwoNumorsOnOneGrid) {
    fd::W6_Numors_To_Pattern(recs, 2, {true, true}, pat);
    ASSERT_FALSE(fd::FacilityData_Error) << message();
    EXPECT_EQ(pat.Xmin, 10.0f);
    // The last cell of the second numor: 10.0625 + 8 * 15 + 63 * 0.125 = 137.9375.
    EXPECT_EQ(pat.Xmax, 137.9375f);
    // The span of 127.9375 is 1023.5 steps of 0.125. The grid is carried on to cover the half
    // step, so its last point, 138.0, lies beyond Xmax.
    EXPECT_EQ(pat.Npoints, 1025);
    EXPECT_EQ(pat.Step, 0.125f);
    EXPECT_EQ(pat.Instrument, "W6");
    EXPECT_EQ(pat.Probe_Kind, "neutrons_cw");
    EXPECT_EQ(pat.Scattering_Variable, "2theta");
    // The monitor is that of the first active numor, while the counting times are added, 60 + 60.
    EXPECT_EQ(pat.Monitor, 1000.0f);
    EXPECT_EQ(pat.Counting_Time, 120.0f);
    EXPECT_EQ(pat.Norm_Monitor, 0.0f);
    EXPECT_TRUE(pat.Sigma_Is_Variance);
    EXPECT_FLOAT_EQ(pat.Wave_Constants[0], 2.52f);
    EXPECT_EQ(pat.TSample, 1.5f);
    EXPECT_EQ(pat.TSetting, 3.5f);
    EXPECT_EQ(pat.Title, " Ni powder, Instr: K5, Header:exp_k5_001   29-Dec-26 10:11:12");

    // The second numor, normalised to the first's monitor, counts 100 + 8x as well.
    expect_point(pat, 1, 10.0f, 180.0f, 180.0f, 1);
    expect_point(pat, 2, 10.125f, 181.0f, 67.875f, 2);  // |1 * 181 + 0.5 * 181| / 4
    // Last cell of the first bank: 100 + 8 * 17.875 = 243, with variance 243 * (1 + 0.5) / 4 =
    // 91.125.
    expect_point(pat, 64, 17.875f, 243.0f, 91.125f, 2);
    expect_point(pat, 65, 18.0f, 0.0f, 1.0f, 0);  // between two banks
    // The second bank starts at 25.0 in the first numor but at 25.0625 in the second, so only one
    // contributes and the variance equals the counts.
    expect_point(pat, 121, 25.0f, 300.0f, 300.0f, 1);
    expect_point(pat, 1024, 137.875f, 1203.0f, 451.125f, 2);
    // Both numors end before 138.0. A point nobody covers gets counts 0, variance 1 and no
    // contributions.
    expect_point(pat, 1025, 138.0f, 0.0f, 1.0f, 0);
    // The uncovered points take part in the search for the minimum, which is why it is 0 and not
    // 180.
    EXPECT_EQ(pat.Ymin, 0.0f);
    EXPECT_NEAR(pat.Ymax, 1203.0f, 1e-2f);

    // With the second numor switched off the grid shrinks to the first one's range: 127.875 /
    // 0.125 + 1 = 1024 points.
    fd::W6_Numors_To_Pattern(recs, 2, {true, false}, pat);
    EXPECT_EQ(pat.Npoints, 1024);
    EXPECT_EQ(pat.Xmax, 137.875f);
    expect_point(pat, 1024, 137.875f, 1203.0f, 1203.0f, 1);
}

TEST_F(W6Merge, OneBankAndCalibratedCells) {
    // Choosing one bank does not shorten the grid; the points outside that bank are merely left
    // empty.
    fd::W6_Numors_To_Pattern(recs, 2, {true, true}, pat, std::nullopt, 3);
    ASSERT_EQ(pat.Npoints, 1025);
    for (int i = 1; i <= pat.Npoints; ++i) {
        const float x = pat.X[std::size_t(i - 1)];
        // Bank 3 runs from 40 to 47.875 in the first numor and from 40.0625 to 47.9375 in the
        // second, so 48.0 is already uncovered.
        EXPECT_EQ(pat.Contributions[std::size_t(i - 1)] > 0, x >= 40.0f && x <= 47.875f) << x;
    }
    expect_point(pat, 241, 40.0f, 420.0f, 420.0f, 1);
    // Bank 0 matches no detector: the full grid is made, nothing contributes and the call still
    // succeeds.
    fd::W6_Numors_To_Pattern(recs, 2, {true, true}, pat, std::nullopt, 0);
    ASSERT_EQ(pat.Npoints, 1025);
    for (int n : pat.Contributions) ASSERT_EQ(n, 0);

    // Cell 5 of the first bank out of use: a grid angle that falls in it gets nothing from
    // that bank, though usable cells stand on both sides.
    std::vector<std::string> lines{"K5 calibration", "angles"};
    // A position of 0.0 for each of the nine detectors leaves the grid as it was, so only the
    // efficiency line can change the results.
    for (int d = 1; d <= 9; ++d) lines.push_back(std::to_string(d) + " 0.0");
    // Detector, cell, efficiency; a negative efficiency takes the cell out of use.
    lines.insert(lines.end(), {"efficiencies", "1 5 -1"});
    {
        // The inner block closes the stream, so the lines are on disk before the reader opens the
        // file.
        std::ofstream out(dir.file("k5.cal"));
        for (const auto& l : lines) out << l << '\n';
    }
    fd::Powder_Calibration_Record cal;
    fd::Read_Calibration_File(dir.file("k5.cal"), "K5", cal);
    ASSERT_FALSE(fd::FacilityData_Error) << message();
    fd::W6_Numors_To_Pattern(recs, 2, {true, true}, pat, std::nullopt, std::nullopt, &cal);
    ASSERT_FALSE(fd::FacilityData_Error) << message();
    ASSERT_EQ(pat.Npoints, 1025);
    expect_point(pat, 6, 10.625f, 0.0f, 1.0f, 0);
    // This neighbour keeps both numors: 100 + 8 * 10.5 = 184, with variance 184 * 1.5 / 4 = 69.
    expect_point(pat, 5, 10.5f, 184.0f, 69.0f, 2);
    expect_point(pat, 7, 10.75f, 186.0f, 69.75f, 2);

    // Efficiency 2 halves the counts and the weights of its cell.
    lines.back() = "1 1 2.0";
    {
        // Opening the file again empties it, so the earlier line for cell 5 is gone.
        std::ofstream out(dir.file("k5.cal"));
        for (const auto& l : lines) out << l << '\n';
    }
    fd::Read_Calibration_File(dir.file("k5.cal"), "K5", cal);
    fd::W6_Numors_To_Pattern(recs, 2, {true, false}, pat, std::nullopt, std::nullopt, &cal);
    // The counts are divided by 2 and their variance by 2 squared: 180 / 2 = 90 and 180 / 4 = 45.
    expect_point(pat, 1, 10.0f, 90.0f, 45.0f, 1);
    // A call without the calibration applies none.
    fd::W6_Numors_To_Pattern(recs, 2, {true, false}, pat);
    expect_point(pat, 1, 10.0f, 180.0f, 180.0f, 1);
}

// K5 numors read from their files go through the dispatcher onto the bank grid, with or
// without their own calibration, instead of giving an empty pattern.
TEST_F(W6Merge, DispatcherTakesK5Numors) {
    // The unnamed stream is destroyed at the end of this statement, which closes the file before
    // it is read.
    std::ofstream(dir.file("k5.cal")) << "angles\n" << "1 0.0\n2 0.0\n3 0.0\n4 0.0\n5 0.0\n6 0.0\n7 0.0\n8 0.0\n9 0.0\n"
                                      << "efficiencies\n1 5 -1\n";
    fd::Powder_Calibration_Record cal;
    fd::Read_Calibration_File(dir.file("k5.cal"), "K5", cal);
    ASSERT_FALSE(fd::FacilityData_Error) << message();
    // A null pointer stands for no calibration. The calibrated pass has to come last, because the
    // checks after the loop read the pattern it leaves.
    for (const fd::Powder_Calibration_Record* c : std::initializer_list<const fd::Powder_Calibration_Record*>{nullptr, &cal}) {
        pt::Pattern_Record merged;
        fd::W6_Numors_To_Pattern(recs, 2, {true, true}, merged, std::nullopt, std::nullopt, c);
        fd::PowderNumors_To_Pattern(recs, 2, {true, true}, pat, std::nullopt, std::nullopt, c);
        ASSERT_FALSE(fd::FacilityData_Error) << message();
        ASSERT_EQ(pat.Npoints, 1025);
        // The dispatcher keeps the numors' own instrument name, where the merge called directly
        // writes W6.
        EXPECT_EQ(pat.Instrument, "K5");
        EXPECT_EQ(pat.Y, merged.Y);
        EXPECT_EQ(pat.Sigma, merged.Sigma);
        // The dispatcher also appends the first and last numor to the title; points and variances
        // must be identical to those of the direct merge.
        EXPECT_EQ(pat.Title, merged.Title + "  Numors added from     101 to     102");
    }
    expect_point(pat, 6, 10.625f, 0.0f, 1.0f, 0);  // the cell out of use
    expect_point(pat, 5, 10.5f, 184.0f, 69.0f, 2);
}

TEST_F(W6Merge, UnusableNumorsAndGrids) {
    // A numor without monitor is left out rather than making every point infinite.
    recs[1].Monitor = 0.0f;
    fd::W6_Numors_To_Pattern(recs, 2, {true, true}, pat);
    ASSERT_FALSE(fd::FacilityData_Error) << message();
    // The numor left out does not stretch the grid either: 1024 points, as for the first numor
    // alone.
    EXPECT_EQ(pat.Npoints, 1024);
    expect_point(pat, 2, 10.125f, 181.0f, 181.0f, 1);
    for (float y : pat.Y) ASSERT_TRUE(std::isfinite(y));

    // Two numors 200000 degrees apart would ask for 1.6 million points.
    recs[1].Monitor = 2000.0f;
    // Row 4 of the frame values holds the start angle. The monitor is valid again, so this numor
    // counts towards the range once more.
    recs[1].Frame_Values(4, 1) = 200000.0f;
    fd::W6_Numors_To_Pattern(recs, 2, {true, true}, pat);
    EXPECT_EQ(message(), " The angular step of the first active numor is not usable");
    // The refusal also empties the pattern, which still held the 1024 points of the previous call.
    EXPECT_TRUE(pat.X.empty());
    EXPECT_EQ(pat.Npoints, 0);

    // No usable cell at all: no grid, and the pattern module refuses the count.
    fd::Powder_Calibration_Record cal;
    // The calibration is built directly, without a file: nine positions, and 64 cells by 9
    // detectors that are all marked out of use.
    cal.Position.assign(9, 0.0f);
    cal.Efficiency.allocate(64, 9);
    cal.Active.allocate(64, 9, false);
    // The pattern module has an error flag of its own, separate from the facility one. It is
    // cleared first so that the check below can only see this call.
    pt::Clear_Pattern_Error();
    fd::W6_Numors_To_Pattern(recs, 1, {true}, pat, std::nullopt, std::nullopt, &cal);
    EXPECT_FALSE(fd::FacilityData_Error) << message();
    EXPECT_TRUE(pt::Pattern_Error);
    EXPECT_TRUE(pat.X.empty());
    EXPECT_EQ(pat.Instrument, "W6");
    // With no points to compare, the extremes stay at opposite ends of the float range, minimum
    // above maximum.
    EXPECT_EQ(pat.Ymin, std::numeric_limits<float>::max());
    EXPECT_EQ(pat.Ymax, -std::numeric_limits<float>::max());
}

// A K3R numor of 3 detectors and 4 frames at 10.0 to 11.5: detector m lies 6(m - 1) degrees
// below detector 1 and counts 1000 + 10 * angle; row 3 of each frame holds 5000.
fd::Powder_Numor_Record k3r_numor() {
    fd::Powder_Numor_Record n;
    fd::Init_Powder_Numor(n, 4, 3, 4);
    n.Instrument = base::pad("K3R", 12);
    n.Count_Time = 30.0f;
    for (int f = 1; f <= 4; ++f) {
        const float a = 10.0f + 0.5f * float(f - 1);
        // Row 3 serves as the monitor of the frame; 5000 is the value the pattern reports.
        n.Frame_Values(3, f) = 5000.0f;
        n.Frame_Values(4, f) = a;
        // Detector 3 in frame 1 stands at 10 - 12 = -2 and counts 1000 - 20 = 980.
        for (int m = 1; m <= 3; ++m) n.Counts(m, f) = 1000.0f + 10.0f * (a - 6.0f * float(m - 1));
    }
    return n;
}

TEST(K3RMerge, DetectorsScanningOverFrames) {
    std::vector<fd::Powder_Numor_Record> recs{k3r_numor(), k3r_numor()};
    pt::Pattern_Record pat;
    fd::K3R_Numors_To_Pattern(recs, 1, {true}, pat);
    ASSERT_FALSE(fd::FacilityData_Error) << message();
    EXPECT_EQ(pat.Step, 0.5f);
    // Detector 3 in the first frame gives the lower end and detector 1 in the last frame the upper
    // one; 13.5 / 0.5 + 1 makes 28 points.
    EXPECT_EQ(pat.Xmin, -2.0f);
    EXPECT_EQ(pat.Xmax, 11.5f);
    ASSERT_EQ(pat.Npoints, 28);
    EXPECT_EQ(pat.Monitor, 5000.0f);
    EXPECT_EQ(pat.Instrument, "K3R");
    for (int i = 1; i <= 28; ++i) {
        const float x = -2.0f + 0.5f * float(i - 1);
        // The three ranges belong to detectors 3, 2 and 1. Each scans 1.5 degrees while the
        // detectors are 6 apart, so gaps remain between them.
        const bool covered = x <= -0.5f || (x >= 4.0f && x <= 5.5f) || x >= 10.0f;
        const float y = covered ? 1000.0f + 10.0f * x : 0.0f;
        expect_point(pat, i, x, y, covered ? y : 1.0f, covered ? 1 : 0);
    }

    fd::K3R_Numors_To_Pattern(recs, 2, {true, true}, pat);
    ASSERT_EQ(pat.Npoints, 28);
    // Two equal numors leave the mean at 980 and halve the variance: (980 + 980) / 4 = 490.
    expect_point(pat, 1, -2.0f, 980.0f, 490.0f, 2);
    expect_point(pat, 28, 11.5f, 1115.0f, 557.5f, 2);
    EXPECT_EQ(pat.Counting_Time, 60.0f);

    // Two frames at one angle give no step.
    recs[0].Frame_Values(4, 2) = 10.0f;
    // The step comes from the angles of the frames, and equal angles in frames 1 and 2 make it
    // zero, so the merge is refused and the pattern emptied.
    fd::K3R_Numors_To_Pattern(recs, 1, {true}, pat);
    EXPECT_EQ(message(), " The angular step of the first active numor is not usable");
    EXPECT_TRUE(pat.X.empty());
}

TEST(K3RMerge, CalibratedDetectorsAndZeroDivisors) {
    std::vector<fd::Powder_Numor_Record> recs{k3r_numor()};
    fd::Powder_Calibration_Record cal;
    // These positions repeat the spacing of 6 degrees the numor was built with, so the grid keeps
    // its 28 points.
    cal.Position = {0.0f, -6.0f, -12.0f};
    cal.Efficiency.allocate(1, 3);
    cal.Efficiency.Data = {1.0f, 0.0f, 2.0f};
    cal.Active.allocate(1, 3, true);
    // A frame without total counts is left out of its curves, an efficiency of 0 leaves its
    // detector out.
    recs[0].Frame_Values(3, 2) = 0.0f;
    pt::Pattern_Record pat;
    // The norm of 5000 equals the frames' own total, so normalising changes no value and only the
    // calibration and the zero frame show in the results.
    fd::K3R_Numors_To_Pattern(recs, 1, {true}, pat, 5000.0f, &cal);
    ASSERT_FALSE(fd::FacilityData_Error) << message();
    ASSERT_EQ(pat.Npoints, 28);
    for (std::size_t k = 0; k < 28; ++k) {
        ASSERT_TRUE(std::isfinite(pat.Y[k]) && std::isfinite(pat.Sigma[k])) << k;
        // Detector 2, at 4.0 to 5.5, is missing altogether. The angles of frame 2, such as 10.5,
        // remain covered because the curve is interpolated between frames 1 and 3.
        EXPECT_EQ(pat.Contributions[k] > 0, pat.X[k] <= -0.5f || pat.X[k] >= 10.0f) << pat.X[k];
    }
    // Midway between 1100 at 10.0 and 1110 at 11.0.
    expect_point(pat, 26, 10.5f, 1105.0f, 1105.0f, 1);
    // Detector 3, efficiency 2: counts and weight halved.
    expect_point(pat, 1, -2.0f, 490.0f, 245.0f, 1);
}

// A one-frame numor of the given pixels for the summing routes.
const std::vector<float> own_steps{20.0f, 20.0f + 1.0f * 0.1f, 20.0f + 2.0f * 0.1f};

// All fields that the sums compare or add get fixed values here, so a test changes only the one it
// is about. The text fields are padded to the widths the readers use.
fd::Powder_Numor_Record pixels_numor(const std::string& instrument, int numor, std::vector<float> counts) {
    fd::Powder_Numor_Record n;
    fd::Init_Powder_Numor(n, 4, int(counts.size()), 1);
    n.Instrument = base::pad(instrument, 12);
    n.Title = base::pad("sample", 32);
    n.Header = base::pad("hdr", 32);
    n.Numor = numor;
    n.Monitor = 500.0f;
    n.Count_Time = 30.0f;
    n.Wavelength = 1.5f;
    // Start 20 and step 0.1, which give the angles in own_steps for three pixels.
    n.Scan_Values = {20.0f, 0.1f, 0.0f};
    // The first value becomes TSetting and the third TSample in the pattern.
    n.Conditions = {290.0f, 0.0f, 295.0f, 0.0f, 0.0f};
    for (std::size_t j = 0; j < counts.size(); ++j) n.Counts(int(j) + 1, 1) = counts[j];
    return n;
}

TEST(NumorSumming, DispatcherRoutesAndSummary) {
    pt::Pattern_Record pat;
    std::vector<fd::Powder_Numor_Record> recs{pixels_numor("m5x", 512, {1, 2, 3}), pixels_numor("m5x", 515, {1, 2, 3})};

    // A count of zero is reported as such even though both flags are set.
    fd::PowderNumors_To_Pattern(recs, 0, {true, true}, pat);
    EXPECT_EQ(message(), " Number of Numors in the List was zero!");
    EXPECT_EQ(pat.Title, "");
    // A flag list shorter than the number of numors is allowed, and the absent flags count as
    // false.
    for (const std::vector<bool>& flags : {std::vector<bool>{false, false}, std::vector<bool>{}}) {
        fd::PowderNumors_To_Pattern(recs, 2, flags, pat);
        EXPECT_EQ(message(), " Number of active Numors in the List was zero!");
        EXPECT_EQ(pat.Title, "");
    }
    // Flags past N_Numors are not looked at.
    fd::PowderNumors_To_Pattern(recs, 1, {false, true}, pat);
    EXPECT_EQ(message(), " Number of active Numors in the List was zero!");

    struct Case {
        std::string instrument;
        int points;
        std::string message;
    };
    // The cases fit a name taken from the first four characters, without regard to case or outer
    // blanks: " G9F" is found, "    G9F" comes out empty, and in "M5X-" the fourth character makes
    // it another instrument.
    const std::vector<Case> cases{
        {"m5x", 3, ""},
        {" G9F", 3, ""},
        {"K65", 3, ""},
        // Instruments whose numors have no conversion are refused, not given an empty pattern.
        {"M5X-", 0, " No conversion of numors into a pattern for the instrument: M5X-"},
        {"H8W", 0, " No conversion of numors into a pattern for the instrument: H8W"},
        {"K7P", 0, " No conversion of numors into a pattern for the instrument: K7P"},
        {"    G9F", 0, " The Instrument name for the first active numor was empty!"},
    };
    for (const Case& c : cases) {
        for (auto& r : recs) r.Instrument = base::pad(c.instrument, 12);
        recs[1].Instrument = base::pad("W6", 12);  // only the first active numor counts
        fd::PowderNumors_To_Pattern(recs, 2, {true, true}, pat);
        EXPECT_EQ(message(), c.message) << c.instrument;
        EXPECT_EQ(pat.Npoints, c.points) << c.instrument;
        if (!c.message.empty()) {
            // A refused list gets no "Numors added" summary.
            EXPECT_EQ(pat.Title, "");
        }
    }
    for (auto& r : recs) r.Instrument = base::pad("G9F", 12);
    fd::PowderNumors_To_Pattern(recs, 2, {true, true}, pat);
    EXPECT_EQ(pat.Title, "sample, Instr: G9F, Header:hdr  Numors added from     512 to     515");
    // On this route the counts are added, 1 + 1, 2 + 2 and 3 + 3, not averaged as in the merges
    // above, and the monitors are added as well.
    EXPECT_EQ(pat.Y, (std::vector<float>{2, 4, 6}));
    EXPECT_EQ(pat.Monitor, 1000.0f);

    // A failed sum makes no points, but the summary is still added.
    recs[1].Wavelength = 1.7f;
    fd::PowderNumors_To_Pattern(recs, 2, {true, true}, pat);
    EXPECT_EQ(message(), "Impossible to add the numors selected. Not all Numors have the same Wavelength!");
    EXPECT_TRUE(pat.X.empty());
    // Nothing but the summary is in the title, since no pattern was made to supply the rest.
    EXPECT_EQ(pat.Title, "  Numors added from     512 to     515");
}

TEST(NumorSumming, AddPowderNumors) {
    std::vector<fd::Powder_Numor_Record> recs;
    for (int i = 1; i <= 4; ++i) {
        // Pixel j of numor i holds i times a power of ten, so a sum shows which numors went into
        // it.
        recs.push_back(pixels_numor("G9F", 100 + i, {float(i), float(10 * i), float(100 * i)}));
        recs.back().Monitor = float(1000 * i);
        recs.back().Frame_Values(1, 1) = float(i);
    }
    fd::Powder_Numor_Record sum;
    // Numors 2 and 4 are added: 2 + 4 = 6, 20 + 40 = 60, 200 + 400 = 600, with the monitors and
    // times summed too.
    fd::Add_Powder_Numors(recs, 4, {false, true, false, true}, sum);
    ASSERT_FALSE(fd::FacilityData_Error) << message();
    // Number and frame values are taken from the first active numor, not added.
    EXPECT_EQ(sum.Numor, 102);
    EXPECT_EQ(sum.Frame_Values(1, 1), 2.0f);
    EXPECT_EQ(sum.Monitor, 6000.0f);
    EXPECT_EQ(sum.Count_Time, 60.0f);
    EXPECT_EQ(sum.Counts.Data, (std::vector<float>{6, 60, 600}));

    struct Case {
        int numor;
        float wavelength, start;
        std::string message;
    };
    // Numor 2 is active, so its differing wavelength or start angle stops the sum. Numor 3 is
    // switched off, so its wavelength is not compared.
    for (const Case& c : {Case{2, 1.7f, 20.0f, "Impossible to add the numors selected. Not all Numors have the same Wavelength!"},
                          Case{2, 1.5f, 20.5f, "Impossible to add the numors selected. Not all Numors have the same initial Angle!"},
                          Case{3, 1.7f, 20.0f, ""}}) {
        std::vector<fd::Powder_Numor_Record> r = recs;
        r[std::size_t(c.numor - 1)].Wavelength = c.wavelength;
        r[std::size_t(c.numor - 1)].Scan_Values[0] = c.start;
        fd::Add_Powder_Numors(r, 4, {false, true, false, true}, sum);
        EXPECT_EQ(message(), c.message);
        if (!c.message.empty()) {
            // A failure resets the sum, which still held the good result of an earlier call.
            EXPECT_FALSE(sum.Counts.Allocated);
            EXPECT_EQ(sum.N_Pixels, 0);
        }
    }

    // With a calibration each pixel is divided by its efficiency; a cell out of use, or of
    // efficiency 0, adds nothing; pixels past the calibration go uncorrected.
    fd::Powder_Calibration_Record cal;
    // Two cells for numors of three pixels, so the third pixel has no efficiency to be divided by.
    cal.Efficiency.allocate(1, 2);
    cal.Efficiency.Data = {0.5f, -2.0f};
    cal.Active.allocate(1, 2, true);
    cal.Active(1, 2) = 0;
    fd::Add_Powder_Numors(recs, 4, {true, true, false, false}, sum, &cal);
    ASSERT_FALSE(fd::FacilityData_Error) << message();
    // (1 + 2) / 0.5 = 6, then 0 for the cell out of use, then 100 + 200 uncorrected.
    EXPECT_EQ(sum.Counts.Data, (std::vector<float>{6, 0, 300}));
    // Now the first cell has efficiency 0 and the second is back in use with 1, which gives 0 and
    // 10 + 20 = 30.
    cal.Efficiency.Data = {0.0f, 1.0f};
    cal.Active(1, 2) = 1;
    fd::Add_Powder_Numors(recs, 4, {true, true, false, false}, sum, &cal);
    EXPECT_EQ(sum.Counts.Data, (std::vector<float>{0, 30, 300}));
}

TEST(NumorSumming, OneNumorPatternNormalised) {
    const fd::Powder_Numor_Record num = pixels_numor("M5X", 7, {10, 40, 20});
    pt::Pattern_Record pat;
    fd::PowderNumor_To_Pattern(num, pat);
    EXPECT_EQ(pat.X, own_steps);
    // Without normalisation the variance of each point is its count.
    EXPECT_EQ(pat.Y, pat.Sigma);
    EXPECT_EQ(pat.Norm_Monitor, 500.0f);
    EXPECT_EQ(pat.TSetting, 290.0f);
    EXPECT_EQ(pat.TSample, 295.0f);
    EXPECT_EQ(pat.Instrument, "M5X");

    // A positive target is a monitor value and a negative one a time: 1000 / 500 and 60 / 30 both
    // give the factor 2.
    for (float to : {1000.0f, -60.0f}) {
        // Cleared by hand so that the flag checked after the call can only come from that call.
        fd::Clear_FacilityData_Error();
        fd::PowderNumor_To_Pattern(num, pat, to);
        EXPECT_FALSE(fd::FacilityData_Error);
        EXPECT_EQ(pat.Y, (std::vector<float>{20, 80, 40})) << to;
        // The variance grows with the square of the factor: 10 * 2 * 2 = 40.
        EXPECT_EQ(pat.Sigma, (std::vector<float>{40, 160, 80})) << to;
        EXPECT_EQ(pat.Norm_Monitor, 1000.0f) << to;
        // The extremes remain those of the counts before scaling, 10 and 40.
        EXPECT_EQ(pat.Ymin, 10.0f);
        EXPECT_EQ(pat.Ymax, 40.0f);
    }

    // A zero divisor leaves the points as counted.
    for (auto [monitor, time, to] : {std::tuple{0.0f, 30.0f, 1000.0f}, std::tuple{500.0f, 0.0f, -60.0f}}) {
        fd::Powder_Numor_Record n = num;
        n.Monitor = monitor;
        n.Count_Time = time;
        fd::PowderNumor_To_Pattern(n, pat, to);
        EXPECT_EQ(message(), " Normalisation impossible: Monitor or Time of the numor is zero");
        EXPECT_EQ(pat.Y, (std::vector<float>{10, 40, 20}));
        // Norm_Monitor then stays at the numor's own monitor, 0 in the first case and 500 in the
        // second.
        EXPECT_EQ(pat.Norm_Monitor, monitor);
    }

    fd::Powder_Numor_Record none = num;
    // The number of points comes from N_Pixels and not from the stored counts, so none are made,
    // and it is the pattern module that reports the error.
    none.N_Pixels = 0;
    pt::Clear_Pattern_Error();
    fd::PowderNumor_To_Pattern(none, pat);
    EXPECT_TRUE(pt::Pattern_Error);
    EXPECT_TRUE(pat.X.empty());
}

TEST(NumorSumming, CalibratedCellOrder) {
    numor_fixture::Temp_Folder dir;
    auto k65 = [&](const std::vector<std::string>& lines) {
        std::ofstream out(dir.file("k65.cal"));
        for (const auto& l : lines) out << l << '\n';
        // The stream is still in scope when the file is read, so it must be closed here for the
        // lines to reach the disk.
        out.close();
        fd::Powder_Calibration_Record cal;
        fd::Read_Calibration_K65(dir.file("k65.cal"), cal);
        // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_FALSE(fd::FacilityData_Error) << message();
        return cal;
    };
    // Cell count, then the angle of each cell, then the efficiencies. By rising angle the cells
    // come in the order 2, 3, 1.
    const fd::Powder_Calibration_Record cal = k65({"(3)", "10.0 5.0 7.5", "1 1 1"});
    std::vector<fd::Powder_Numor_Record> recs{pixels_numor("G9F", 1, {100, 200, 300})};
    pt::Pattern_Record pat;
    fd::PowderNumors_To_Pattern(recs, 1, {true}, pat, std::nullopt, std::nullopt, &cal, true, true);
    ASSERT_FALSE(fd::FacilityData_Error) << message();
    // With both switches on, the sorted cell angles 5, 7.5 and 10 are added to the start angle 20,
    // and the counts follow the same order.
    EXPECT_EQ(pat.X, (std::vector<float>{25.0f, 27.5f, 30.0f}));
    EXPECT_EQ(pat.Y, (std::vector<float>{200, 300, 100}));
    // Xmin is the start of the scan, not the first calibrated angle.
    EXPECT_EQ(pat.Xmin, 20.0f);
    // With only the last switch on, the counts are reordered but the angles stay at the numor's
    // even steps.
    fd::PowderNumors_To_Pattern(recs, 1, {true}, pat, std::nullopt, std::nullopt, &cal, false, true);
    EXPECT_EQ(pat.X, own_steps);
    EXPECT_EQ(pat.Y, (std::vector<float>{200, 300, 100}));
    // Without either switch, or without the calibration, the numor's own order.
    fd::PowderNumors_To_Pattern(recs, 1, {true}, pat, std::nullopt, std::nullopt, &cal);
    EXPECT_EQ(pat.Y, (std::vector<float>{100, 200, 300}));
    fd::PowderNumors_To_Pattern(recs, 1, {true}, pat, std::nullopt, std::nullopt, nullptr, true);
    EXPECT_EQ(pat.Y, (std::vector<float>{100, 200, 300}));

    // An order of fewer cells than the numor has pixels is not used.
    const fd::Powder_Calibration_Record two = k65({"(2)", "10.0 5.0", "1 1"});
    // Three pixels cannot be ordered by two cells. The message is set, yet the pattern is still
    // made, in the numor's own order.
    fd::PowderNumors_To_Pattern(recs, 1, {true}, pat, std::nullopt, std::nullopt, &two, true);
    EXPECT_EQ(message(), " The cell order of the calibration does not fit the numor");
    EXPECT_EQ(pat.X, own_steps);
    EXPECT_EQ(pat.Y, (std::vector<float>{100, 200, 300}));
}

}  // namespace
