// Laboratory X-ray exports under the PANALYTICAL mode, chosen by extension.
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "pattern_fixture.h"

using namespace Pattern_Tools;

namespace {

// Writes small scans in four text formats (csv, udf, jcp, xrdml), loads them through
// Load_Pattern_File and checks the Pattern_Record that comes back. A builder per format returns
// the file as a vector of lines; the tests change lines by index, cut the file short with join,
// write it and load it. Results arrive in two places, the record and the shared error state behind
// Pattern_Error and message(), so both are read before the next load replaces them. Adding or
// moving a line in a builder shifts the indices and cut limits, such as 11 and 20, that the tests
// rely on.
std::vector<std::string> csv_lines(const std::string& points = "6", char sep = ',') {
    // The header keeps its commas whatever sep is; sep parts only the two data columns. Indices 0
    // to 10 are the header and column titles, 11 to 16 the six points.
    std::vector<std::string> v = {"[Measurement conditions:]", "Title 1,Quartz test",
                                  "K-Alpha1 wavelength,1.540598", "K-Alpha2 wavelength,1.544426",
                                  "Ratio K-Alpha2/K-Alpha1,0.5", "Data angle range,10.0000,10.0500",
                                  "Scan step size,0.0100", "No. of points," + points, "", "[Scan points]",
                                  "Angle,Intensity"};
    const char* x[] = {"10.0000", "10.0100", "10.0200", "10.0300", "10.0400", "10.0500"};
    // The negative last intensity gives a point where Sigma and Y differ in sign and sets Ymin
    // below zero.
    const char* y[] = {"100", "110", "130", "200", "150", "-5"};
    for (int i = 0; i < 6; ++i) v.push_back(std::string(x[i]) + sep + y[i]);
    return v;
}

// Ends each line with a newline, the last one too. n is a number of lines, so n = 0 gives an empty
// file and any n past the end gives the whole one.
std::string join(const std::vector<std::string>& v, std::size_t n = 1000) {
    std::string s;
    for (std::size_t i = 0; i < n && i < v.size(); ++i) s += v[i] + '\n';
    return s;
}

class LabXray : public PatternFolder {};

// Expected result for the unchanged csv_lines file. A failing ASSERT_EQ here leaves only this
// helper, so the calling test goes on; it also keeps the indexing below from running past arrays
// that are too short.
void expect_csv_record(const Pattern_Record& p) {
    EXPECT_EQ(p.Title, ",Quartz test");  // the separator belongs to the title's columns
    EXPECT_EQ(p.Wave_Constants[0], 1.540598f);
    EXPECT_EQ(p.Wave_Constants[1], 1.544426f);
    EXPECT_EQ(p.Wave_Constants[2], 0.5f);
    EXPECT_EQ(p.Xmin, 10.0f);
    EXPECT_EQ(p.Xmax, 10.05f);
    EXPECT_EQ(p.Step, 0.01f);
    ASSERT_EQ(p.Npoints, 6);
    EXPECT_EQ(p.X[5], 10.05f);
    EXPECT_EQ(p.Y[2], 130.0f);
    // Sigma is the magnitude of the count: Y is -5 here and the variance 5.
    EXPECT_EQ(p.Sigma[5], 5.0f);
    EXPECT_EQ(p.Ymin, -5.0f);
    EXPECT_EQ(p.Ymax, 200.0f);
    // The angles are read from the file point by point, so the record is not marked as an even
    // grid even though these happen to be 0.01 apart.
    EXPECT_FALSE(p.Fixed_Step);
    EXPECT_EQ(p.Instrument, " 13  - PANALYTICAL");
    EXPECT_EQ(p.Probe_Kind, "xrays_cw");
}

TEST_F(LabXray, CsvWithCommasOrBlanks) {
    // Both separators must lead to the same record, title and wavelengths included, since only the
    // data lines change.
    for (char sep : {',', ' '}) {
        SCOPED_TRACE(std::string(1, sep));
        write_text("t.csv", join(csv_lines("6", sep)));
        Pattern_Record p;
        Load_Pattern_File("t.csv", p, "PANALYTICAL");
        ASSERT_FALSE(Pattern_Error) << message();
        expect_csv_record(p);
    }
    write_text("t.csv", join(csv_lines()));
    Pattern_Record p;
    // The mode name is accepted in lower case as well.
    Load_Pattern_File("t.csv", p, "panalytical");
    ASSERT_FALSE(Pattern_Error) << message();
    EXPECT_EQ(p.Npoints, 6);
}

// A header that promises more points than the file holds keeps only the points read.
TEST_F(LabXray, CsvShorterThanItsHeaderKeepsThePointsRead) {
    // The header announces 10 points and six data lines follow.
    write_text("t.csv", join(csv_lines("10")));
    Pattern_Record p;
    Load_Pattern_File("t.csv", p, "PANALYTICAL");
    ASSERT_FALSE(Pattern_Error) << message();
    EXPECT_EQ(p.Npoints, 6);
    EXPECT_EQ(p.X[5], 10.05f);
    EXPECT_EQ(p.Ymin, -5.0f);

    // A data line that does not read ends the pattern before it.
    std::vector<std::string> v = csv_lines();
    // Index 13 is the third data line (11 + 2), so the two points before it remain although three
    // readable lines come after it.
    v[13] = "10.0200,abc";
    write_text("t.csv", join(v));
    // The same record is loaded again: its count must drop from 6 to 2 and not keep the earlier
    // value.
    Load_Pattern_File("t.csv", p, "PANALYTICAL");
    ASSERT_FALSE(Pattern_Error) << message();
    EXPECT_EQ(p.Npoints, 2);
}

TEST_F(LabXray, CsvFailures) {
    // points goes into the header's count and lines is where the file is cut, with 1000 meaning no
    // cut.
    struct Case {
        std::string points;
        std::size_t lines;
        const char* message;
        bool arrays = false;  // made before the failure
    } cases[] = {
        {"6", 10, " Error reading a profile CSV-DATA file: end of file"},  // no column titles
        {"6", 5, " Error reading a profile CSV-DATA file: end of file"},
        {"0", 1000, " Error in (Csv)Intensity file, Number of points negative or zero!"},
        {"6", 11, " Error in (Csv)Intensity file, Number of points negative or zero!", true},  // no data line
        {"2000000000", 1000, " Attempt to allocate Diffraction_Pattern with more than 10000000 points"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.points + " " + std::to_string(c.lines));
        // Cutting at 10 ends the file after "[Scan points]", at 5 within the header, and at 11
        // straight after the column titles. The count 2000000000 still fits a 32-bit int, so it is
        // the limit on points that refuses it, not the reading of the number.
        write_text("t.csv", join(csv_lines(c.points), c.lines));
        Pattern_Record p;
        Load_Pattern_File("t.csv", p, "PANALYTICAL");
        EXPECT_TRUE(Pattern_Error);
        EXPECT_EQ(message(), c.message);
        // Arrays are present only in the case that got past the header with a usable count and
        // then met no data.
        EXPECT_EQ(p.X.empty(), !c.arrays);
    }
    // The fifth angle written as the fourth again, or a step back: the points are no scan.
    for (const char* pair : {"10.0300,150", "10.0200,150"}) {
        std::vector<std::string> lines = csv_lines();
        // Index 15 is the fifth data line, normally 10.0400. An equal angle (10.0300 after
        // 10.0300) is refused just like a smaller one, and the message counts points from 1.
        lines[15] = pair;
        write_text("t.csv", join(lines));
        Pattern_Record p;
        Load_Pattern_File("t.csv", p, "PANALYTICAL");
        EXPECT_TRUE(Pattern_Error) << pair;
        EXPECT_EQ(message(), " Error in profile DATA file: the abscissa does not increase at point 5") << pair;
    }
}

// Header values that do not read leave their fields; keys need their exact case.
TEST_F(LabXray, CsvHeaderValues) {
    std::vector<std::string> v = csv_lines();
    // The key is there but nothing follows the comma, so the 7.0 set in the record below must
    // survive.
    v[2] = "K-Alpha1 wavelength,";
    v[3] = "k-alpha2 wavelength,9.9";
    // A blank parts the two limits here instead of a comma, and both must still be read.
    v[5] = "Data angle range,5 120";
    // Goes in ahead of the valid count line, which moves to index 8. The 7.5 is no whole number
    // and must not stop the later 6 from being used.
    v.insert(v.begin() + 7, "No. of points,7.5");
    write_text("t.csv", join(v));
    Pattern_Record p;
    // Values that differ from a new record's and from the file's, so that a constant left alone
    // can be told from one that was overwritten.
    p.Wave_Constants = {7.0f, 8.0f, 0.0f, 0.0f};
    Load_Pattern_File("t.csv", p, "PANALYTICAL");
    ASSERT_FALSE(Pattern_Error) << message();
    EXPECT_EQ(p.Wave_Constants[0], 7.0f);
    EXPECT_EQ(p.Wave_Constants[1], 8.0f);
    EXPECT_EQ(p.Xmin, 5.0f);
    EXPECT_EQ(p.Xmax, 120.0f);
    EXPECT_EQ(p.Npoints, 6);
}

TEST_F(LabXray, CsvCutAtEveryLine) {
    const std::vector<std::string> v = csv_lines();
    // n runs up to v.size() inclusive, so the last round loads the complete file.
    for (std::size_t n = 0; n <= v.size(); ++n) {
        SCOPED_TRACE(n);
        write_text("t.csv", join(v, n));
        Pattern_Record p;
        Load_Pattern_File("t.csv", p, "PANALYTICAL");
        // Eleven lines are the header and titles. With fewer the reader meets the end of the file
        // too early, with exactly 11 it finds no points, and from 12 on every further line is one
        // more point: n = 14 gives 3.
        if (n < 11) {
            EXPECT_EQ(message(), " Error reading a profile CSV-DATA file: end of file");
        } else if (n == 11) {
            EXPECT_EQ(message(), " Error in (Csv)Intensity file, Number of points negative or zero!");
        } else {
            ASSERT_FALSE(Pattern_Error) << message();
            EXPECT_EQ(p.Npoints, static_cast<int>(n - 11));
            // Y may be longer than the count, as it is made before the data are read, but must not
            // be shorter, or loops up to Npoints would leave the array.
            EXPECT_LE(static_cast<std::size_t>(p.Npoints), p.Y.size());
        }
    }
}

// The step is a parameter because this format has no count line: the number of points follows from
// the range and the step. The padding before the wavelengths matters too, since the reader looks
// for values by column.
std::vector<std::string> udf_lines(const std::string& step = "0.010") {
    return {"SampleIdent,Quartz ,/",
            "Title1,test ,/",
            "LabdaAlpha1,          1.54056,/",
            "LabdaAlpha2,          1.54439,/",
            "RatioAlpha21,0.50000,/",
            "DataAngleRange,   10.0000,   10.0700,/",
            "ScanStepSize,    " + step + ",/",
            "RawScan",
            "     100,     120,     150,     200,     400,     900,     400,      -5,/"};
}

TEST_F(LabXray, UdfCountFromRangeAndStep) {
    write_text("t.udf", join(udf_lines()));
    Pattern_Record p;
    Load_Pattern_File("t.udf", p, "PANALYTICAL");
    ASSERT_FALSE(Pattern_Error) << message();
    // The title is the whole first line, with its key and closing ",/".
    EXPECT_EQ(p.Title, "SampleIdent,Quartz ,/");
    EXPECT_EQ(p.Wave_Constants[0], 1.54056f);
    EXPECT_EQ(p.Wave_Constants[1], 1.54439f);
    EXPECT_EQ(p.Wave_Constants[2], 0.5f);
    // The range 10.00 to 10.07 holds 7 steps of 0.01; adding 1.2 before cutting to a whole number
    // counts the first point and absorbs rounding in the division.
    ASSERT_EQ(p.Npoints, 8);  // trunc(7.0 + 1.2)
    // Angles are computed from start and step, in float as here, so the comparison can be exact.
    // That is also why Fixed_Step is true for this format.
    EXPECT_EQ(p.X[7], 10.0f + 7.0f * 0.01f);
    EXPECT_EQ(p.Xmax, 10.07f);
    EXPECT_EQ(p.Y[5], 900.0f);
    EXPECT_EQ(p.Sigma[7], 5.0f);
    EXPECT_TRUE(p.Fixed_Step);
    EXPECT_EQ(p.Ymin, -5.0f);
}

TEST_F(LabXray, UdfValueColumnsAndFailures) {
    // A wavelength ending before column 23 is not seen; a ratio ending the line loses two
    // characters.
    std::vector<std::string> v = udf_lines();
    // This line is only 19 characters long, so the 3.0 put in the record below must stay.
    v[2] = "LabdaAlpha1,1.54056";
    // The reader drops the last two characters, which in the usual form are ",/". Here they are
    // digits, and 0.625 becomes 0.6.
    v[4] = "RatioAlpha21,0.625";
    write_text("t.udf", join(v));
    Pattern_Record p;
    p.Wave_Constants[0] = 3.0f;
    Load_Pattern_File("t.udf", p, "PANALYTICAL");
    ASSERT_FALSE(Pattern_Error) << message();
    EXPECT_EQ(p.Wave_Constants[0], 3.0f);
    EXPECT_EQ(p.Wave_Constants[2], 0.6f);

    std::vector<std::string> no_data = udf_lines();
    // Leaves RawScan as the last line, with no counts after it.
    no_data.pop_back();
    struct Case {
        std::vector<std::string> lines;
        const char* message;
    } cases[] = {
        {no_data, " Error reading a profile UDF-DATA file: end of file"},
        {udf_lines("0.000"), " Error reading a profile UDF-DATA file: end of file"},
        {udf_lines("1E-9"), " Attempt to allocate Diffraction_Pattern with more than 10000000 points"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        write_text("t.udf", join(c.lines));
        // A fresh record for each case, so nothing from the successful load above can hide a
        // failure.
        Pattern_Record q;
        Load_Pattern_File("t.udf", q, "PANALYTICAL");
        // The step 1E-9 asks for about 0.07 / 1E-9 = 70000000 points, over the limit of 10000000.
        // A zero step gives no usable count and ends as an early end of file.
        EXPECT_TRUE(Pattern_Error);
        EXPECT_EQ(message(), c.message);
    }
}

TEST_F(LabXray, UdfCutAtEveryLine) {
    const std::vector<std::string> v = udf_lines();
    // Stops before the full file, which would load. With all nine lines needed, each shorter one
    // must fail.
    for (std::size_t n = 0; n < v.size(); ++n) {
        SCOPED_TRACE(n);
        write_text("t.udf", join(v, n));
        Pattern_Record p;
        Load_Pattern_File("t.udf", p, "PANALYTICAL");
        EXPECT_EQ(message(), " Error reading a profile UDF-DATA file: end of file");
        // A failed load may leave arrays behind, but none longer than the 8 points the header
        // implies.
        EXPECT_LE(p.Y.size(), 8u);
    }
}

// Rows hold an angle and five intensities. Eleven points take two full rows and the first value of
// the third, so the 1, 2, 3 and 4 in that last row are surplus and must be ignored.
std::vector<std::string> jcp_lines(const std::string& npoints = "11") {
    return {"##TITLE= test pattern",
            "##$WAVELENGTH ALPHA1= 1.54056",
            "##$WAVELENGTH ALPHA2= 1.54439",
            "##$INTENSITY RATIO ALPHA2/ALPHA1= 0.5",
            "## FIRSTX= 10.000",
            "## LASTX= 10.100",
            "## DELTAX= 0.010",
            "## NPOINTS= " + npoints,
            "## XYDATA= X++<Y..Y>",
            "   10.000     100.000    120.000    150.000    200.000    400.000",
            "   10.050     900.000    400.000    200.000     150000   -120.000",
            "   10.100     100.000      1.000      2.000      3.000      4.000",
            "## END="};
}

TEST_F(LabXray, JcampDataBlock) {
    write_text("t.jcp", join(jcp_lines()));
    Pattern_Record p;
    Load_Pattern_File("t.jcp", p, "PANALYTICAL");
    ASSERT_FALSE(Pattern_Error) << message();
    ASSERT_EQ(p.Npoints, 11);
    ASSERT_EQ(p.X.size(), 11u);
    // Within a row the angles go on from the row's first angle by DELTAX.
    EXPECT_EQ(p.X[1], 10.0f + 0.01f);
    EXPECT_EQ(p.X[5], 10.05f);  // from the file, not from the step
    EXPECT_EQ(p.X[10], 10.1f);
    EXPECT_EQ(p.Y[5], 900.0f);
    // The text is 150000, the fourth value of the second row (5 + 3 = index 8); with three implied
    // decimals it is 150.000.
    EXPECT_EQ(p.Y[8], 150.0f);  // no decimal point: three implied decimals
    EXPECT_EQ(p.Sigma[9], 120.0f);
    EXPECT_EQ(p.Y[10], 100.0f);
    EXPECT_EQ(p.Ymin, -120.0f);
    EXPECT_EQ(p.Title, "##TITLE= test pattern");
    EXPECT_EQ(p.Wave_Constants[2], 0.5f);
    EXPECT_EQ(p.Xmax, 10.1f);
    EXPECT_FALSE(p.Fixed_Step);
}

TEST_F(LabXray, JcampFailures) {
    const char* eof = " Error reading a profile JCP-DATA file: end of file";
    std::vector<std::string> no_end = jcp_lines(), bad_delta = jcp_lines(), no_data = jcp_lines(),
                             late_count = jcp_lines();
    // The closing "## END=" is required: without it the load fails although all eleven points were
    // there.
    no_end.pop_back();
    bad_delta[6] = "## DELTAX=";
    // Removes the XYDATA line and the three rows but keeps "## END=".
    no_data.erase(no_data.begin() + 8, no_data.end() - 1);
    late_count.insert(late_count.end() - 1, "## NPOINTS= 500");  // the arrays stay as made
    struct Case {
        std::vector<std::string> lines;
        const char* message;
        // Npoints after the load. It can stay set when the load fails, even at the refused
        // 2000000000, so callers must look at Pattern_Error before using it.
        int npoints;
    } cases[] = {
        {no_end, eof, 11},
        {bad_delta, eof, 0},
        {no_data, eof, 11},
        {jcp_lines("0"), eof, 0},
        {jcp_lines("2000000000"), " Attempt to allocate Diffraction_Pattern with more than 10000000 points", 2000000000},
        {late_count, "", 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines.size());
        write_text("t.jcp", join(c.lines));
        Pattern_Record p;
        Load_Pattern_File("t.jcp", p, "PANALYTICAL");
        // An empty message marks the case that must succeed. It comes after failing ones, so a
        // load has to clear the error left by the one before.
        EXPECT_EQ(Pattern_Error, *c.message != '\0');
        EXPECT_EQ(message(), c.message);
        EXPECT_EQ(p.Npoints, c.npoints);
    }
}

TEST_F(LabXray, JcampCutAtEveryLine) {
    const std::vector<std::string> v = jcp_lines();
    // The longest cut, 12 lines, lacks only "## END=" and must still fail.
    for (std::size_t n = 0; n < v.size(); ++n) {
        SCOPED_TRACE(n);
        write_text("t.jcp", join(v, n));
        Pattern_Record p;
        Load_Pattern_File("t.jcp", p, "PANALYTICAL");
        EXPECT_EQ(message(), " Error reading a profile JCP-DATA file: end of file");
        EXPECT_LE(p.Y.size(), 11u);
    }
}

// Index 19 is the first intensities element and 12 the 2Theta start; the tests edit by these
// numbers. The Omega positions are a second axis that must not be taken for the scan range. The
// optional second scan has 12 counts, one more than the first.
std::vector<std::string> xrdml_lines(bool second_scan = false) {
    std::vector<std::string> v = {
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>",
        "<xrdMeasurements>",
        "  <xrdMeasurement measurementType=\"Scan\" status=\"Completed\">",
        "    <usedWavelength intended=\"K-Alpha 1\">",
        "      <kAlpha1 unit=\"Angstrom\">1.5405980</kAlpha1>",
        "      <kAlpha2 unit=\"Angstrom\">1.5444260</kAlpha2>",
        "      <kBeta unit=\"Angstrom\">1.3922500</kBeta>",
        "      <ratioKAlpha2KAlpha1>0.5000</ratioKAlpha2KAlpha1>",
        "    </usedWavelength>",
        "    <scan>",
        "      <dataPoints>",
        "        <positions axis=\"2Theta\" unit=\"deg\">",
        "          <startPosition>10.0000</startPosition>",
        "          <endPosition>10.1000</endPosition>",
        "        </positions>",
        "        <positions axis=\"Omega\" unit=\"deg\">",
        "          <startPosition>5.0000</startPosition>",
        "          <endPosition>5.0500</endPosition>",
        "        </positions>",
        "        <intensities unit=\"counts\">100 120 150 200 400 900 400 200 150 120 100</intensities>",
        "      </dataPoints>",
        "    </scan>"};
    if (second_scan) {
        v.push_back("    <scan><dataPoints>");
        v.push_back("        <intensities unit=\"counts\">1 2 3 4 5 6 7 8 9 10 11 12</intensities>");
        v.push_back("    </dataPoints></scan>");
    }
    v.push_back("  </xrdMeasurement>");
    v.push_back("</xrdMeasurements>");
    return v;
}

TEST_F(LabXray, XrdmlScansSummed) {
    write_text("one.xrdml", join(xrdml_lines()));
    Pattern_Record p;
    // This format supplies no title, so the caller's must be left as it was.
    p.Title = "kept";
    Load_Pattern_File("one.xrdml", p, "PANALYTICAL");
    ASSERT_FALSE(Pattern_Error) << message();
    EXPECT_EQ(p.Wave_Constants[0], 1.540598f);
    EXPECT_EQ(p.Wave_Constants[1], 1.544426f);
    EXPECT_EQ(p.Wave_Constants[2], 0.5f);
    EXPECT_EQ(p.Wave_Constants[3], 1.39225f);
    ASSERT_EQ(p.Npoints, 11);
    // The step comes from the range over one less than the number of counts, 11 - 1 = 10. In float
    // 10.1 - 10 is about 0.10000038, hence a step of 0.010000038 and not exactly 0.01.
    EXPECT_EQ(p.Step, (10.1f - 10.0f) / 10.0f);
    EXPECT_NEAR(p.Step, 0.010000038, 1e-9);
    EXPECT_EQ(p.X[10], 10.0f + 10.0f * p.Step);
    EXPECT_NEAR(p.X[10], 10.1000004, 1e-6);
    EXPECT_EQ(p.Y[5], 900.0f);
    // Counts are their own variance.
    EXPECT_EQ(p.Sigma, p.Y);
    EXPECT_EQ(p.Title, "kept");
    EXPECT_TRUE(p.Fixed_Step);

    write_text("two.xrdml", join(xrdml_lines(true)));
    Load_Pattern_File("two.xrdml", p, "PANALYTICAL");
    ASSERT_FALSE(Pattern_Error) << message();
    // Each sum is a count of the first scan plus the one at the same place in the second, such as
    // 100 + 1 = 101 and 900 + 6 = 906. The first scan fixes the length at 11, so the twelfth count
    // is dropped.
    const std::vector<float> sum = {101, 122, 153, 204, 405, 906, 407, 208, 159, 130, 111};
    EXPECT_EQ(p.Y, sum);
}

TEST_F(LabXray, XrdmlFailures) {
    const std::string pre = " Error reading a profile XRDML-DATA file: ";
    std::vector<std::string> no_beta = xrdml_lines(), bad_count = xrdml_lines(), empty = xrdml_lines(),
                             no_data = xrdml_lines(), bad_start = xrdml_lines();
    // Takes out the kBeta line; the other wavelengths alone are not enough.
    no_beta.erase(no_beta.begin() + 6);
    // One bad number among good ones fails the whole list instead of ending it early, unlike the
    // csv data lines.
    bad_count[19] = "<intensities unit=\"counts\">100 2x0 3</intensities>";
    empty[19] = "<intensities unit=\"counts\"></intensities>";
    // Without any intensities element the result is the same as with an empty one.
    no_data.erase(no_data.begin() + 19);
    bad_start[12] = "<startPosition>ten</startPosition>";
    struct Case {
        std::vector<std::string> lines;
        std::string message;
    } cases[] = {
        {no_beta, pre + "end of file while trying to read Wavelength"},
        {bad_count, pre + "end of file while trying to read \"counts\""},
        {empty, pre + "npts <= 0 !!!"},
        {no_data, pre + "npts <= 0 !!!"},
        {bad_start, pre + "end of file while trying to read 2Theta_min"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        write_text("t.xrdml", join(c.lines));
        Pattern_Record p;
        Load_Pattern_File("t.xrdml", p, "PANALYTICAL");
        EXPECT_TRUE(Pattern_Error);
        EXPECT_EQ(message(), c.message);
    }
}

TEST_F(LabXray, XrdmlCutAtEveryLine) {
    const std::vector<std::string> v = xrdml_lines();
    const std::string pre = " Error reading a profile XRDML-DATA file: end of file while trying to read ";
    for (std::size_t n = 0; n < v.size(); ++n) {
        SCOPED_TRACE(n);
        write_text("t.xrdml", join(v, n));
        Pattern_Record p;
        Load_Pattern_File("t.xrdml", p, "PANALYTICAL");
        // Twenty lines reach to the end of the first intensities element. The closing tags after
        // it are not needed, so a file cut there loads in full.
        if (n >= 20) {
            EXPECT_FALSE(Pattern_Error) << message();
            EXPECT_EQ(p.Npoints, 11);
        } else {
            EXPECT_TRUE(Pattern_Error);
            // rfind with position 0 tests for a prefix; the rest of the message depends on which
            // value the cut removed.
            EXPECT_EQ(message().rfind(" Error reading a profile XRDML-DATA file: ", 0), 0u) << message();
            EXPECT_TRUE(p.Y.empty());
        }
    }
}

// An independent XML reader gives the same counts and positions, when python3 is present.
TEST_F(LabXray, XrdmlAgreesWithAnXmlReader) {
    // A nonzero status means the shell could not run python3 or the import failed; GTEST_SKIP then
    // leaves the test.
    if (std::system("python3 -c 'import xml.etree.ElementTree' >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "python3 with xml.etree is not available";
    write_text("two.xrdml", join(xrdml_lines(true)));
    // The script writes the sums on one line and the first 2Theta range on the next. Its zip stops
    // at the shorter scan, which matches the loader's dropping of the twelfth count.
    write_text("read.py",
               "import xml.etree.ElementTree as ET\n"
               "root = ET.parse('two.xrdml').getroot()\n"
               "sums = None\n"
               "first = None\n"
               "for e in root.iter('intensities'):\n"
               "    v = [int(t) for t in e.text.split()]\n"
               "    sums = v if sums is None else [a + b for a, b in zip(sums, v)]\n"
               "for e in root.iter('positions'):\n"
               "    if e.get('axis') == '2Theta' and first is None:\n"
               "        first = (e.find('startPosition').text, e.find('endPosition').text)\n"
               "open('xml.txt', 'w').write(' '.join(map(str, sums)) + '\\n' + first[0] + ' ' + first[1] + '\\n')\n");
    // Must succeed before xml.txt is opened, since the numbers compared below come from that file.
    ASSERT_EQ(std::system("python3 read.py"), 0);
    std::ifstream in("xml.txt");
    std::vector<float> sums(11);
    for (float& v : sums) in >> v;
    float start = 0, end = 0;
    in >> start >> end;
    Pattern_Record p;
    Load_Pattern_File("two.xrdml", p, "PANALYTICAL");
    ASSERT_FALSE(Pattern_Error) << message();
    EXPECT_EQ(p.Y, sums);
    EXPECT_EQ(p.Xmin, start);
    EXPECT_EQ(p.Xmax, end);
}

}  // namespace
