// The XY-sigma reader through Load_Pattern_File in mode "xysigma".
#include "pattern_fixture.h"

using namespace Pattern_Tools;

namespace {

// Eleven points with uneven steps, from 0.013 to 0.028, so that a grid of 0.02 needs real
// interpolation. The columns are abscissa, intensity and standard deviation.
const char* kPoints[] = {"10.000 100 10", "10.013 120 11", "10.041 180 13", "10.060 260 16",
                         "10.085 400 20", "10.100 520 23", "10.118 430 21", "10.140 300 17",
                         "10.161 210 14", "10.179 160 13", "10.200 130 11"};

// The INTER line holds the multiplier for X, the one for Y and sigma, the interpolation choice and
// the step. It comes last in the header, directly before the points.
std::string xydata(const char* inter) {
    std::string s = std::string("XYDATA\nTITLE Irregular test\nScattering variable: 2theta\nLegend_X 2theta (deg)\n"
                                "TEMP   295.5\n") + inter + "\n";
    for (const char* l : kPoints) s += std::string(l) + "\n";
    return s;
}

}  // namespace

using XYSigma = PatternFolder;

TEST_F(XYSigma, ReinterpolatesOntoTheRequestedStep) {
    write_text("a.dat", xydata("INTER  1.0 1.0 1 0.02"));
    Pattern_Record p;
    Load_Pattern_File("a.dat", p, "xysigma");
    ASSERT_FALSE(Pattern_Error) << message();
    // The range 10.0 to 10.2 in steps of 0.02 gives 11 points. The arrays have 17 places, as many
    // as the file has lines: 6 of header and 11 of data. Code that uses the arrays therefore has
    // to stop at Npoints.
    EXPECT_EQ(p.Npoints, 11);
    EXPECT_EQ(p.Y.size(), 17u);
    EXPECT_EQ(p.Step, 0.02f);
    EXPECT_TRUE(p.Fixed_Step);
    EXPECT_FLOAT_EQ(p.Xmax, 10.2f);
    EXPECT_EQ(p.TSample, 295.5f);
    EXPECT_EQ(p.TSetting, 295.5f);
    EXPECT_EQ(p.Title, "Irregular test");
    EXPECT_EQ(p.Legend_X, "2theta (deg)");
    EXPECT_EQ(p.Scattering_Variable, "2theta");
    // Natural cubic spline through the points read (scipy.interpolate.CubicSpline(x, y,
    // bc_type="natural") at 10.02, 10.04, 10.08; the same through the variances σ²).
    EXPECT_NEAR(p.Y[1], 130.755f, 130.755f * 1e-4f);
    EXPECT_NEAR(p.Y[2], 176.584f, 176.584f * 1e-4f);
    EXPECT_NEAR(p.Y[4], 359.725f, 359.725f * 1e-4f);
    // The interpolated quantity is the variance, not the deviation: the neighbours of 10.02 carry
    // 11² = 121 and 13² = 169.
    EXPECT_NEAR(p.Sigma[1], 129.071f, 129.071f * 1e-4f);
    EXPECT_EQ(p.Instrument, " 10  - xysigma");
    EXPECT_EQ(p.Probe_Kind, "unknown");
}

TEST_F(XYSigma, KeepsPointsAsReadWithoutInterpolation) {
    // Choice 2 in the third place leaves the points as they are, even though a step is given.
    write_text("a.dat", xydata("INTER  1.0 2.0 2 0.02"));
    Pattern_Record p;
    Load_Pattern_File("a.dat", p, "XYSIGMA");
    ASSERT_FALSE(Pattern_Error) << message();
    EXPECT_EQ(p.Y[0], 200.0f);
    // The multiplier acts on the deviation before squaring: (10 * 2)² = 400.
    EXPECT_EQ(p.Sigma[0], 400.0f);
    EXPECT_EQ(p.X[1], 10.013f);
    // This is the mean step, (10.2 - 10.0) / 10 in float arithmetic, not the 0.02 of the header.
    // Fixed_Step is true here although the abscissas are uneven, so it does not prove an even
    // grid.
    EXPECT_NEAR(p.Step, 0.01999998f, 1e-8f);
    EXPECT_TRUE(p.Fixed_Step);
    // A step that cannot make a grid keeps the points as read.
    write_text("b.dat", xydata("INTER  1.0 1.0 1 0"));
    Load_Pattern_File("b.dat", p, "XYSIGMA");
    ASSERT_FALSE(Pattern_Error) << message();
    EXPECT_EQ(p.X[1], 10.013f);
    // p is reused from the load above, where the flag was true, so this also shows that a new load
    // resets it.
    EXPECT_FALSE(p.Fixed_Step);
}

TEST_F(XYSigma, FreeHeaderFileGivesItsHeaderLines) {
    std::string s = "My free header file\n! comment\nLegend_Y counts\n";
    for (int i = 0; i < 12; ++i) s += std::to_string(10 + i) + ".00 100 10 99\n";
    write_text("a.dat", s);
    Pattern_Record p;
    std::string header;
    Load_Pattern_File("a.dat", p, "XYSIGMA", &header);
    ASSERT_FALSE(Pattern_Error) << message();
    // Each header line is followed by a null character, and the title line is not among them. The
    // length of 26 (10 + 16) has to be given, because a string built from the literal alone would
    // end at the first null.
    EXPECT_EQ(header, std::string("! comment\0Legend_Y counts\0", 26));
    EXPECT_EQ(p.Title, "My free header file");
    EXPECT_EQ(p.Legend_Y, "counts");
    EXPECT_EQ(p.Npoints, 12);
    // The fourth column is the calculated profile. The third is a deviation and is stored squared,
    // 10² = 100.
    EXPECT_EQ(p.Y_Calc[0], 99.0f);
    EXPECT_EQ(p.Sigma[0], 100.0f);
    EXPECT_EQ(p.Scattering_Variable, "2theta");
}

TEST_F(XYSigma, FileWithoutTitleLineKeepsItsFirstPoint) {
    // A first line of numbers only is the first point; one with any word is the title.
    // The points after it have the columns of the first data line.
    struct Case { std::string first; std::string title; int points; float x0; std::string rest; };
    // A point needs at least two numbers, so the lone 300 is a title. Where the first line is a
    // point, the total is 13 instead of 12 and the pattern starts at 9.5.
    const Case cases[] = {
        {"9.50 90", "", 13, 9.5f, " 100"},
        {"\t9.50\t90\t9.5", "", 13, 9.5f, " 100 10"},
        {"9.50 90 9.5 88", "", 13, 9.5f, " 100 10 99"},
        {"1.5406 Cu", "1.5406 Cu", 12, 10.0f, " 100"},
        {"300", "300", 12, 10.0f, " 100"},
    };
    for (const Case& c : cases) {
        std::string s = c.first + "\n";
        for (int i = 0; i < 12; ++i) s += std::to_string(10 + i) + ".00" + c.rest + "\n";
        write_text("a.dat", s);
        Pattern_Record p;
        std::string header;
        Load_Pattern_File("a.dat", p, "XYSIGMA", &header);
        ASSERT_FALSE(Pattern_Error) << c.first << ": " << message();
        EXPECT_EQ(p.Title, c.title) << c.first;
        EXPECT_EQ(header, "") << c.first;
        EXPECT_EQ(p.Npoints, c.points) << c.first;
        EXPECT_EQ(p.X[0], c.x0) << c.first;
        EXPECT_EQ(p.Xmin, c.x0) << c.first;
        EXPECT_EQ(p.Xmax, 21.0f) << c.first;
        EXPECT_FLOAT_EQ(p.Y[c.points - 1], 100.0f) << c.first;
    }
}

TEST_F(XYSigma, PairDistributionFile) {
    std::string s = "# PDF file\n# title= Nickel G(r)\n#L r(A)  G(r)  dr  dG\n";
    for (int i = 0; i < 12; ++i) s += std::to_string(i + 1) + ".50 0.000 0.0 0.020\n";
    write_text("run.gr", s);
    Pattern_Record p;
    p.Probe_Kind = "before";
    p.Instrument = "kept";
    Load_Pattern_File("run.gr", p, "XYSIGMA");
    ASSERT_FALSE(Pattern_Error) << message();
    EXPECT_EQ(p.Title, "Nickel G(r)");
    EXPECT_EQ(p.Scattering_Variable, "Distance");
    EXPECT_EQ(p.Legend_X, "Distance R(Angstroms)");
    EXPECT_EQ(p.Npoints, 12);
    // The deviation of G(r) is in the fourth column, so the variance is 0.020² = 0.0004. The third
    // column, 0.0 here, is not used for it.
    EXPECT_FLOAT_EQ(p.Sigma[0], 0.0004f);
    // For this kind of file the loader leaves the probe and instrument texts as the caller set
    // them, unlike the plain file above, which gets its own.
    EXPECT_EQ(p.Probe_Kind, "before");
    EXPECT_EQ(p.Instrument, "kept");
}

TEST_F(XYSigma, BadFiles) {
    struct Case { std::string text; const char* message; };
    // The abscissa must strictly increase, so the repeated 12 is refused as well as a decrease.
    // Points are numbered from 1: in the file of counts, 119 after 120 fails at point 2.
    const Case cases[] = {
        {"", " Error in Intensity/Profile file, Number of points negative or zero!"},
        {"XYDATA\nTITLE t\n", " Error reading a profile DATA file of XYSigma format"},
        {"head\n! only comments\n", " Error reading a profile DATA file of XYSigma format"},
        // A header without data lines.
        {"XYDATA\nTITLE t\nScattering variable: 2theta\nLegend_X x\nTEMP 1\nINTER 1.0 1.0 1 0.02\n", " Error in Intensity/Profile file, Number of points negative or zero!"},
        {"head\n10 1 1 1\n11 2 x 2\n", " Error reading X,Y, Sigma Ycalc in profile DATA file"},
        // Counts ten to a line given to this reader: the first column is no abscissa.
        {"counts\n 120 131 118 140 152 160 149 133 125 121\n 119 117 122 180 240 210 150 128 124 120\n",
         " Error in profile DATA file: the abscissa does not increase at point 2"},
        {"10 1\n11 1\n12 1\n12 1\n", " Error in profile DATA file: the abscissa does not increase at point 4"},
    };
    for (const Case& c : cases) {
        write_text("bad.dat", c.text);
        Pattern_Record p;
        Load_Pattern_File("bad.dat", p, "XYSIGMA");
        EXPECT_TRUE(Pattern_Error) << c.text;
        EXPECT_EQ(message(), c.message) << c.text;
        EXPECT_LE(p.Npoints, 20);
    }
    write_text("empty.dat", "");
    Pattern_Record p;
    Load_Pattern_File("empty.dat", p, "XYSIGMA");
    // An empty file is refused before anything is allocated or any default such as 2theta is set.
    EXPECT_FALSE(p.Y_Allocated);
    EXPECT_EQ(p.Scattering_Variable, "");
}
