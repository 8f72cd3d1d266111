// The XY-sigma, free-format and monitor profile writers, their files and round trips.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <fstream>
#include <vector>

#include "pattern_fixture.h"
#include "tests/support/size_cap.h"

namespace {

using namespace Pattern_Tools;

// Cuts trailing blanks only, so the leading blank that the messages begin with stays part of the
// comparison.
std::string full_message() {
    return Pattern_Error_Message.substr(0, base::len_trim(Pattern_Error_Message));
}

// Binary mode keeps the bytes as written, so a stray carriage return would show up in the compared
// lines.
std::vector<std::string> lines_of(const std::string& name) {
    std::ifstream f(name, std::ios::binary);
    std::vector<std::string> out;
    for (std::string l; std::getline(f, l);) out.push_back(l);
    return out;
}

// The intensities include a negative value and several that end in .5 or just under it, to pin the
// rounding of the free format. Sigma holds variances, equal to the intensities as for plain
// counts.
Pattern_Record twelve() {
    Pattern_Record p;
    Make_Pattern(p, 12);
    const float y[] = {100, 250.5f, 1000, -2.5f, 0.49f, 99.5f, 120, 130, 140, 150, 160, 170};
    for (int i = 0; i < 12; ++i) {
        p.X[i] = 10.0f + 0.5f * i;
        p.Y[i] = y[i];
        p.Sigma[i] = y[i];
    }
    // The intensity at this point is -2.5, which cannot serve as a variance. With 4.0 the writers
    // have an exact root of 2.0 to print.
    p.Sigma[3] = 4.0f;
    p.Title = "Test pattern";
    p.Probe_Kind = "xrays_cw";
    p.Scattering_Variable = "2theta";
    p.Instrument = "  0  - Free format";
    p.Monitor = 12345.678f;
    p.Norm_Monitor = 100000.0f;
    p.Step = 0.5f;
    p.TSample = 295.5f;
    p.TSetting = 300.0f;
    p.Fixed_Step = true;
    p.Wave_Constants = {1.5406f, 1.5444f, 0.5f, 0.0f};
    p.Xmin = 10.0f;
    p.Xmax = 15.5f;
    // Must follow the filling of Y, since the range is taken from the values in the record.
    detail::set_y_range(p);
    return p;
}

class ProfileWriters : public PatternFolder {};

TEST_F(ProfileWriters, XYSigmaFileAndRoundTrip) {
    Pattern_Record p = twelve();
    Write_XYSigma_Profile("out.xy", p);
    ASSERT_FALSE(Pattern_Error) << full_message();
    const auto l = lines_of("out.xy");
    // Nine header lines and one line for each of the 12 points.
    ASSERT_EQ(l.size(), 21u);
    const std::vector<std::string> head{
        "XYDATA",
        "TITLE Test pattern",
        "COND: xrays_cw-2theta-  0  - Free format",
        "FILE: out.xy   Wavelengths:   1.54060  1.54440  0.50000",
        "TEMP   295.500   300.000",
        "INTER   1.0000  1.0000  2 0.50000 <- internal multipliers for X, Y-Sigma, Interpol, StepIn",
        "! MONITOR & N POINTS     12345.68      12",
        "! Scatt. Var., Profile Intensity, Standard Deviation ",
        "!     2theta            Y          Sigma ",
        "      10.00000     100.00000      10.00000",
    };
    EXPECT_EQ(std::vector<std::string>(l.begin(), l.begin() + 10), head);
    EXPECT_EQ(l[5].size(), 90u);
    EXPECT_EQ(l[12], "      11.50000      -2.50000       2.00000");

    Pattern_Record back;
    Load_Pattern_File("out.xy", back, "XYSIGMA");
    ASSERT_FALSE(Pattern_Error) << full_message();
    EXPECT_EQ(back.Title, "Test pattern");
    ASSERT_EQ(back.Npoints, 12);
    EXPECT_FLOAT_EQ(back.Step, 0.5f);
    EXPECT_TRUE(back.Fixed_Step);
    EXPECT_FLOAT_EQ(back.TSample, 295.5f);
    // The file carries both temperatures, 295.5 and 300.0, but the reader gives the sample
    // temperature to both fields, so TSetting does not survive the round trip.
    EXPECT_FLOAT_EQ(back.TSetting, 295.5f);
    for (int i = 0; i < 12; ++i) {
        // The reader squares the deviation again. The root was printed with five decimals, so the
        // variance comes back only within a relative tolerance.
        EXPECT_NEAR(back.Sigma[i], p.Sigma[i], 1e-5 * std::fabs(p.Sigma[i])) << i;
        EXPECT_EQ(back.Y_Calc[i], 0.0f);
    }

    std::vector<bool> ex(12, false);
    // Indices 2 and 5 are reported as points 3 and 6, because the file counts from 1. The two
    // points are left out of the data and of the point count, and one header line is added: 10 +
    // 10 = 20 lines.
    ex[2] = ex[5] = true;
    Write_XYSigma_Profile("ex.xy", p, &ex);
    const auto e = lines_of("ex.xy");
    EXPECT_EQ(e[6], "! MONITOR & N POINTS     12345.68      10");
    EXPECT_EQ(e[8], "! Excluded points (absent in the file):     3     6");
    EXPECT_EQ(e.size(), 20u);
}

TEST_F(ProfileWriters, FreeFormatFileExcludedPointsAndRoundTrip) {
    Pattern_Record p = twelve();
    Write_FreeFormat_Profile("out.dat", p);
    ASSERT_FALSE(Pattern_Error) << full_message();
    // Intensities are written as whole numbers, ten to a line and 8 characters wide. Halves go
    // away from zero: 250.5 becomes 251 and -2.5 becomes -3, while 0.49 becomes 0.
    EXPECT_EQ(lines_of("out.dat"), (std::vector<std::string>{
        "      10.000000       0.500000      15.500000  Test pattern",
        "     100     251    1000      -3       0     100     120     130     140     150",
        "     160     170"}));
    Pattern_Record back;
    Load_Pattern_File("out.dat", back);
    ASSERT_FALSE(Pattern_Error) << full_message();
    ASSERT_EQ(back.Npoints, 12);
    EXPECT_EQ(back.Title, " Test pattern");
    const float rounded[] = {100, 251, 1000, -3, 0, 100, 120, 130, 140, 150, 160, 170};
    for (int i = 0; i < 12; ++i) {
        EXPECT_FLOAT_EQ(back.X[i], 10.0f + 0.5f * i);
        EXPECT_EQ(back.Y[i], rounded[i]);
    }

    std::vector<bool> ex(12, false);
    ex[4] = ex[5] = true;
    Write_FreeFormat_Profile("ex.dat", p, &ex);
    // This format has no abscissa for each point, so excluded points cannot be dropped. Both get
    // the mean of their nearest kept neighbours, (-2.5 + 120) / 2 = 58.75. The writer stores this
    // in the caller's record too, so p is changed after the call.
    EXPECT_FLOAT_EQ(p.Y[4], 58.75f);
    EXPECT_FLOAT_EQ(p.Y[5], 58.75f);
    // Four fields of 8 characters come before the fifth point, so its field starts at column 32,
    // and 58.75 is printed as 59.
    EXPECT_EQ(lines_of("ex.dat")[1].substr(32, 16), "      59      59");
}

TEST_F(ProfileWriters, MonitorFileWithDeviationsAndRoundTrip) {
    Pattern_Record p = twelve();
    Write_Monitor_Profile("out.p8v", p, nullptr, {}, {}, true);
    ASSERT_FALSE(Pattern_Error) << full_message();
    // Five header lines, then the intensities eight to a line, then the deviations in the same
    // layout. The deviations are roots of the variances, as in 15.83 for 250.5.
    const std::vector<std::string> want{
        "Test pattern",
        "xrays_cw 2theta, Wavelength (angstroms):    1.54060",
        "! Npoints TSample  TSetting Variance    Norm-Monitor           Monitor",
        "    12    295.500   300.000    1          100000.0           12345.7",
        "    10.00000     0.50000    15.50000",
        "        100.00        250.50       1000.00         -2.50          0.49         99.50        120.00        130.00",
        "        140.00        150.00        160.00        170.00",
        "         10.00         15.83         31.62          2.00          0.70          9.97         10.95         11.40",
        "         11.83         12.25         12.65         13.04",
    };
    EXPECT_EQ(lines_of("out.p8v"), want);
    EXPECT_EQ(want[2].size(), 70u);

    Pattern_Record back;
    Load_Pattern_File("out.p8v", back, "P8V");
    ASSERT_FALSE(Pattern_Error) << full_message();
    ASSERT_EQ(back.Npoints, 12);
    // The value read back is the normalisation monitor, not the 12345.678 held in Monitor when the
    // file was written.
    EXPECT_FLOAT_EQ(back.Monitor, 100000.0f);
    EXPECT_NEAR(back.Sigma[3], 4.0f, 1e-4);
    EXPECT_NEAR(back.Sigma[0], 100.0f, 1e-3);
}

TEST_F(ProfileWriters, NegativeVarianceWrittenAsItsMagnitudesRoot) {
    Pattern_Record p = twelve();
    // The sign is dropped before the root is taken, so a variance of -4.0 is written as 2.00 and
    // not as a NaN.
    p.Sigma[0] = -4.0f;
    Write_XYSigma_Profile("n.xy", p);
    EXPECT_EQ(lines_of("n.xy")[9], "      10.00000     100.00000       2.00000");
    Write_Monitor_Profile("n.p8v", p, nullptr, {}, {}, true);
    EXPECT_EQ(lines_of("n.p8v")[7].substr(0, 14), "          2.00");
}

TEST_F(ProfileWriters, FailedOpensWritesAndRefusals) {
    Pattern_Record p = twelve();
    Write_XYSigma_Profile("nodir/out.xy", p);
    EXPECT_TRUE(Pattern_Error);
    EXPECT_EQ(full_message(), " Error opening the file: nodir/out.xy for writing (No such file or directory)!");
    EXPECT_FALSE(std::filesystem::exists("nodir"));

    // The device accepts an open and fails the write for lack of space, which reaches the error
    // path after opening. Systems without it skip this part. The last check makes sure that
    // cleaning up after the failure does not remove the device itself.
    if (std::filesystem::exists("/dev/full")) {
        Write_XYSigma_Profile("/dev/full", p);
        EXPECT_TRUE(Pattern_Error);
        EXPECT_EQ(full_message(), " Error writing the file: /dev/full (No space left on device)!");
        EXPECT_TRUE(std::filesystem::exists("/dev/full"));
    }

    Pattern_Record empty;
    // The plus sign turns each lambda into a plain function pointer. Without it the two would have
    // different types and could not share one list.
    for (auto write : {+[](Pattern_Record& q) { Write_FreeFormat_Profile("e.dat", q); },
                       +[](Pattern_Record& q) { Write_Monitor_Profile("e.dat", q); }}) {
        write(empty);
        EXPECT_EQ(full_message(), " Error: no point to write in the file: e.dat!");
        EXPECT_FALSE(std::filesystem::exists("e.dat"));
    }
    // Four variances for twelve points: the writer must refuse before it creates a file.
    p.Sigma.resize(4);
    Write_XYSigma_Profile("s.xy", p);
    EXPECT_TRUE(Pattern_Error);
    EXPECT_FALSE(std::filesystem::exists("s.xy"));

    // An empty range writes the header with no value.
    Pattern_Record q = twelve();
    Write_Monitor_Profile("r.p8v", q, nullptr, 13.2f, 13.1f);
    ASSERT_FALSE(Pattern_Error);
    const auto l = lines_of("r.p8v");
    ASSERT_EQ(l.size(), 5u);
    EXPECT_EQ(l[3].substr(0, 6), "     0");
}

// Returns an empty string for a file that cannot be opened, so a caller has to rule that out
// before comparing contents.
std::string bytes_of(const std::string& name) {
    std::ifstream f(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// 2000 points with a spike on every fourth: too much for the cap in every writer.
Pattern_Record spiky() {
    // Starts from twelve() for the titles and wavelengths, then replaces the points, so the end,
    // the step and the Y range have to be set again below.
    Pattern_Record p = twelve();
    Make_Pattern(p, 2000);
    for (int i = 0; i < 2000; ++i) {
        p.X[i] = 10.0f + 0.01f * i;
        p.Y[i] = i % 4 == 2 ? 1000.0f : 10.0f;
        p.Sigma[i] = p.Y[i];
    }
    p.Xmax = p.X[1999];
    p.Step = 0.01f;
    detail::set_y_range(p);
    return p;
}

TEST_F(ProfileWriters, AFailedWriteKeepsTheEarlierFile) {
    struct Case {
        std::string file;
        std::function<void(Pattern_Record&)> write;
    };
    const Case cases[] = {
        {"out.xy", [](Pattern_Record& p) { Write_XYSigma_Profile("out.xy", p); }},
        {"out.dat", [](Pattern_Record& p) { Write_FreeFormat_Profile("out.dat", p); }},
        {"out.p8v", [](Pattern_Record& p) { Write_Monitor_Profile("out.p8v", p, nullptr, {}, {}, true); }},
        {"NoisyPoints.inf", [](Pattern_Record& p) {
             int count = 0;
             Replace_Noisy_Points(p, count, true);
         }},
    };
    for (const Case& c : cases) {
        Pattern_Record small = twelve();
        // The small pattern fits under the cap and leaves a good file behind, whose bytes are the
        // reference for the check after the failed write.
        c.write(small);
        ASSERT_FALSE(Pattern_Error) << c.file << full_message();
        const std::string earlier = bytes_of(c.file);
        ASSERT_FALSE(earlier.empty()) << c.file;
        // The cap is 4096 bytes, while the free format alone needs 2000 * 8 = 16000 for the
        // points. The error is cleared first, so the returned text can only come from this write.
        // The message for NoisyPoints.inf has no closing exclamation mark, unlike the other three.
        EXPECT_EQ(test_support::run_under_size_cap(4096,
                                                   [&] {
                                                       Clear_Pattern_Error();
                                                       Pattern_Record big = spiky();
                                                       c.write(big);
                                                       return Pattern_Error ? full_message() : std::string();
                                                   }),
                  " Error writing the file: " + c.file + " (File too large)" + (c.file.ends_with(".inf") ? "" : "!"))
            << c.file;
        EXPECT_EQ(bytes_of(c.file), earlier) << c.file;
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(".")) names.push_back(e.path().filename().string());
        // No name starting with a dot may be left in the folder, so a hidden partial file that
        // outlives the failure is caught.
        EXPECT_TRUE(std::none_of(names.begin(), names.end(), [](const std::string& n) { return n.front() == '.'; }))
            << c.file;
    }
}

}  // namespace
