// The powder CIF reader, through Load_Pattern_File in mode "cif".
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <vector>

#include "pattern_fixture.h"
#include "tests/support/reader_missing.h"

using namespace Pattern_Tools;

namespace {

// Builds a five-point powder CIF. The switches change the layout and not the data: the first puts
// a blank line between the loop's tags and its rows, the second a blank line and a comment between
// rows 3 and 4.
std::string cif(bool blank_before_data, bool gap_in_data) {
    std::string s =
        "data_test\n_pd_block_id  TEST|PATTERN\n_diffrn_radiation_probe   x-ray\n"
        "_pd_proc_number_of_points 5\nloop_\n_pd_proc_point_id\n_pd_proc_2theta_corrected\n"
        "_pd_proc_intensity_total\n_pd_calc_intensity_total\n_pd_proc_intensity_bkg_calc\n";
    if (blank_before_data) s += "\n";
    // A number in parentheses is the standard uncertainty in units of the last digit given:
    // 123.4(12) means 1.2, while 400(20) means 20.
    s += "1 10.00 123.4(12) 120.0 50.0\n2 10.02 150.0(13) 148.0 50.5\n3 10.04 400(20) 390.0 51.0\n";
    if (gap_in_data) s += "\n# comment\n";
    s += "4 10.06 160.5(13) 165.0 51.5\n5 10.08 125.0(11) 124.0 52.0\n";
    return s;
}

}  // namespace

using PowderCif = PatternFolder;

TEST_F(PowderCif, ReadsTheLoopInEachLayout) {
    struct Case { bool blank; bool gap; };
    // The same expectations hold for the three layouts, and a new record per pass keeps one result
    // from standing in for another.
    for (const Case c : {Case{true, false}, Case{false, false}, Case{true, true}}) {
        write_text("p.cif", cif(c.blank, c.gap));
        Pattern_Record p;
        Load_Pattern_File("p.cif", p, "cif");
        SCOPED_TRACE(testing::Message() << c.blank << c.gap);
        ASSERT_FALSE(Pattern_Error) << message();
        EXPECT_EQ(p.Npoints, 5);
        // The reader adds the agreement of the observed and calculated columns to the block id. It
        // is the mean of ((Y - Y_Calc) / uncertainty) squared: 8.028 + 2.367 + 0.250 + 11.982 +
        // 0.826 = 23.453, and divided by 5 points that is 4.691.
        EXPECT_EQ(p.Title, "  TEST|PATTERN   Chi2(free) =    4.691");
        EXPECT_EQ(p.Probe_Kind, "x-ray");
        EXPECT_EQ(p.Scattering_Variable, "2theta");
        EXPECT_EQ(p.Legend_X, "2theta(degrees)");
        EXPECT_EQ(p.Legend_Y, "Intensity (arb. units)");
        EXPECT_EQ(p.Y[0], 123.4f);
        // The record holds variances: the uncertainty 1.2 is stored squared.
        EXPECT_FLOAT_EQ(p.Sigma[0], 1.44f);
        // 20 squared. At this point the variance happens to equal the intensity, so it is the
        // first point, 1.44 against 123.4, that tells a variance read from the file from one taken
        // from the counts.
        EXPECT_EQ(p.Sigma[2], 400.0f);
        EXPECT_EQ(p.Y_Calc[2], 390.0f);
        EXPECT_EQ(p.Background[4], 52.0f);
        EXPECT_EQ(p.Xmax, 10.08f);
        // The step is the mean one, the whole range over the number of intervals, and not the
        // difference of the first two points.
        EXPECT_EQ(p.Step, (10.08f - 10.0f) / 4.0f);
        // In single precision 10.08 - 10 falls slightly short of 0.08. The tolerance is tight
        // enough to reject a plain 0.02, which lies 2e-8 away.
        EXPECT_NEAR(p.Step, 0.01999998f, 1e-8f);
        // The step counts as not fixed even though these abscissae are evenly spaced.
        EXPECT_FALSE(p.Fixed_Step);
        EXPECT_EQ(p.Instrument, "  XY  - cif");
        EXPECT_EQ(p.Scale_Factor, 1.0f);
    }
}

TEST_F(PowderCif, FewerPointsThanDeclaredKeepsThoseRead) {
    std::string s = cif(true, false);
    // The declared count becomes 7 while the loop still has five rows.
    s.replace(s.find("_points 5"), 9, "_points 7");
    write_text("p.cif", s);
    Pattern_Record p;
    Load_Pattern_File("p.cif", p, "CIF");
    ASSERT_FALSE(Pattern_Error) << message();
    EXPECT_EQ(p.Npoints, 5);
    // The arrays keep the declared size and Npoints tells how many entries were filled, so loops
    // over a record must stop at Npoints and not at the size of a vector.
    EXPECT_EQ(p.Y.size(), 7u);
    // The upper limit must come from the fifth point; the two unfilled entries may not take part
    // in it or in the step.
    EXPECT_EQ(p.Xmax, 10.08f);
    EXPECT_GT(p.Step, 0.0f);
}

TEST_F(PowderCif, RefusesFilesWithoutItsItems) {
    const std::string full = cif(true, false);
    // Renames a tag instead of deleting its line, so the loop keeps five tags for five columns and
    // just the wanted item is gone. The item must occur in the text, since replace throws when
    // find returns npos.
    auto without = [&](const std::string& item) {
        std::string s = full;
        s.replace(s.find(item), item.size(), "_other_item");
        return s;
    };
    // Keeps the tags and drops the rows. With blank lines added at the end, the text is expected
    // to fail for its lacking data and not for having too few lines.
    std::string no_data = full.substr(0, full.find("1 10.00"));
    no_data += "\n\n\n";
    struct Case { std::string text; const char* message; };
    // "?" is the CIF mark for an unknown value and fails as a number. A count of 0 does read as a
    // number, so it gets further and is refused at allocation.
    const Case cases[] = {
        {"data_x\n_a 1\n", " Number of lines too small to hold a diffraction pattern, check your CIF file!"},
        {without("_pd_proc_number_of_points"), " No line with the number of points in the pattern, check your CIF file!"},
        {std::string(full).replace(full.find("_points 5"), 9, "_points ?"),
         " Error reading the number of points in the pattern, check your CIF file!"},
        {without("_pd_proc_2theta_corrected"), " Error: experimental data are lacking, check your CIF file!"},
        {without("_pd_proc_intensity_total"), " Error: experimental data are lacking, check your CIF file!"},
        {no_data, " Error: experimental data are lacking, check your CIF file!"},
        {std::string(full).replace(full.find("_points 5"), 9, "_points 0"),
         " Attempt to allocate Diffraction_Pattern with 0-dimension"},
    };
    for (const Case& c : cases) {
        write_text("bad.cif", c.text);
        Pattern_Record p;
        Load_Pattern_File("bad.cif", p, "CIF");
        EXPECT_TRUE(Pattern_Error) << c.text;
        EXPECT_EQ(message(), c.message) << c.text;
    }
}

// An independent reader takes the same fixture to the same numbers.
TEST_F(PowderCif, AgreesWithAnIndependentReader) {
    // The import is tried first; a nonzero status covers a missing interpreter as well as a
    // missing module.
    if (std::system("/usr/bin/python3 -c 'import gemmi' >/dev/null 2>&1") != 0) MIRVANTE_READER_MISSING("python3-gemmi") << "gemmi is not installed";
    write_text("p.cif", cif(false, false));
    // The relative name works because the fixture made the temporary folder current and the child
    // process inherits it. as_number drops the uncertainty in parentheses, and the output is one
    // line of abscissa and intensity in turn.
    const char* script =
        "/usr/bin/python3 -c \"import gemmi;b=gemmi.cif.read('p.cif').sole_block();"
        "t=b.find_values('_pd_proc_2theta_corrected');y=b.find_values('_pd_proc_intensity_total');"
        "print(' '.join('%s %s'%(gemmi.cif.as_number(a),gemmi.cif.as_number(c)) for a,c in zip(t,y)))\"";
    FILE* pipe = popen(script, "r");
    ASSERT_NE(pipe, nullptr);
    char buf[4096] = {};
    const std::size_t got = fread(buf, 1, sizeof buf - 1, pipe);
    pclose(pipe);
    std::istringstream in(std::string(buf, got));
    std::vector<double> v;
    for (double d; in >> d;) v.push_back(d);
    // Five pairs. A script that failed prints fewer numbers and stops the test here, before v is
    // indexed below.
    ASSERT_EQ(v.size(), 10u);
    Pattern_Record p;
    Load_Pattern_File("p.cif", p, "cif");
    ASSERT_FALSE(Pattern_Error) << message();
    for (int i = 0; i < 5; ++i) {
        // Even entries are abscissae and odd ones intensities. They are narrowed to float because
        // the record holds single precision.
        EXPECT_FLOAT_EQ(p.X[i], static_cast<float>(v[2 * i]));
        EXPECT_FLOAT_EQ(p.Y[i], static_cast<float>(v[2 * i + 1]));
    }
}
