// The instrument-format readers (R7K, R7M, P8V, DMC, old R7K, NLS) through Load_Pattern_File.
#include <cstdio>
#include <vector>

#include "pattern_fixture.h"

using namespace Pattern_Tools;

namespace {

// printf into a string.
template <class... A>
std::string f(const char* fmt, A... a) {
    // Longer text is cut to 255 characters, so long headers have to be assembled from several
    // calls, as r7m_file does.
    char buf[256];
    std::snprintf(buf, sizeof buf, fmt, a...);
    return buf;
}

// Lines of (count, value) pairs, ten to a line, written with the given pair format.
std::string pair_lines(int n, const char* pair_fmt, int (*count)(int), float (*value)(int)) {
    std::string s;
    for (int i = 0; i < n; ++i) {
        s += f(pair_fmt, count(i), static_cast<double>(value(i)));
        // The second condition closes a short last line. When n is a multiple of ten both hold for
        // the last pair, and still only one newline is written.
        if (i % 10 == 9 || i == n - 1) s += '\n';
    }
    return s;
}

// Lines of values, ten of eight columns to a line.
std::string value_lines(const std::vector<float>& v, const char* fmt = "%8.1f") {
    std::string s;
    for (std::size_t i = 0; i < v.size(); ++i) {
        s += f(fmt, static_cast<double>(v[i]));
        if (i % 10 == 9 || i + 1 == v.size()) s += '\n';
    }
    return s;
}

std::vector<float> ramp(int n, float first, float step) {
    std::vector<float> v;
    // Each value is computed from its index instead of a running sum, so rounding errors do not
    // build up along the ramp.
    for (int i = 0; i < n; ++i) v.push_back(first + step * static_cast<float>(i));
    return v;
}

// Keeps the lines up to and including the first data line (the line number given).
std::string first_lines(const std::string& s, int lines) {
    std::size_t pos = 0;
    for (int i = 0; i < lines && pos != std::string::npos; ++i) pos = s.find('\n', pos) + 1;
    return s.substr(0, pos);
}

// Four header lines, three lines of ten pairs, then the marker line " 1 -1000". With marker_first
// the marker stands where the first data line would be. The header numbers 50 and 10000 are
// thousandths: step 0.05 and start 10.0.
std::string r7k_file(bool marker_first) {
    std::string s = "R7K title\n" + std::string(16, ' ') + "      50\n   10000\n   20000   40000\n";
    if (marker_first) return s + " 1 -1000\n";
    // The lambdas capture nothing, so they convert to the plain function pointers that pair_lines
    // takes.
    s += pair_lines(30, "%2d%6.0f", [](int i) { return i % 3 == 0 ? 2 : 1; },
                    [](int i) { return 100.0f + 10.0f * static_cast<float>(i); });
    return s + " 1 -1000\n";
}

// The text with its first `from` replaced by `to`.
std::string replaced(std::string s, const std::string& from, const std::string& to) {
    // The text in from has to occur in s: otherwise find returns npos and replace throws
    // std::out_of_range.
    return s.replace(s.find(from), from.size(), to);
}

// Nine lines: one ignored, two title parts, the header, the count, three data lines and the
// closing END, which trailer = false leaves out.
std::string r7m_file(bool trailer) {
    // The fields sit at fixed columns, so the blank runs of 10 and 45 are part of the layout.
    // Apart from the monitor, the numbers checked by the test are in thousandths: 10000 is the
    // start 10.0, 50 the step 0.05, 300000 the setting 300.0 and 295500 the sample temperature
    // 295.5.
    std::string header = f("%13s", "123456.0") + std::string(10, ' ') + f("%8s", "10000") +
                         std::string(45, ' ') + f("%9s%9s%9s%9s", "50", "300000", "0", "295500");
    std::string s = "ignored\nTitle part A\nTitle part B\n" + header + "\n  25\n";
    s += pair_lines(25, "%2d%8.1f", [](int i) { return i % 4 == 0 ? 0 : 1; },
                    [](int i) { return 1000.0f + static_cast<float>(i); });
    return trailer ? s + "END\n" : s;
}

// Three leading lines, a comment line to be skipped, then count, two temperatures, a flag and two
// monitors. With flag 1 a line of deviations follows the intensities; with flag 0 the variances
// have to come from the monitors. The end value agrees with the count: 10.0 + 3 * 0.05 = 10.15 and
// 10.0 + 24 * 0.05 = 11.2.
std::string p8v_file(bool with_deviations) {
    std::string s = "P8V title\nline two\n! line three\n  ! comment\n";
    s += with_deviations ? "4 295.0 300.0 1 100000 50000\n10.0 0.05\n10.15\n200 201 202 203\n0 0.0005 0.002 3.0\n"
                         : "25 295.0 300.0 0 100000 50000\n10.0 0.05\n11.2\n";
    if (!with_deviations) {
        for (int i = 0; i < 25; ++i) s += f("%d ", 200 + i);
        s += "\n";
    }
    return s;
}

std::string dmc_file(bool deviations) {
    std::vector<float> y;
    for (int i = 0; i < 21; ++i) y.push_back(500.0f + 7.0f * static_cast<float>(i));
    std::string s = "DMC title\nunused\n10.0 0.05 11.0\n" + value_lines(y);
    if (deviations) s += value_lines(ramp(21, 2.0f, 0.1f));
    return s;
}

// Intensity and deviation lines alternate, ten points to a pair of lines, so 21 points need three
// pairs. Pass at most 3: a fourth pair would start at index 30, beyond the 21 values.
std::string nls_file(int pairs) {
    std::string s = "! NLS title\n! comment\n10.0 0.05 11.0\n";
    std::vector<float> y = ramp(21, 100.0f, 1.0f), u = ramp(21, 10.0f, 0.5f);
    // A zero deviation at the first point exercises the floor on the variances.
    u[0] = 0.0f;
    for (int b = 0; b < pairs; ++b) {
        const std::size_t o = 10 * static_cast<std::size_t>(b);
        const std::size_t e = std::min<std::size_t>(o + 10, 21);
        s += value_lines({y.begin() + static_cast<long>(o), y.begin() + static_cast<long>(e)}, "%8.2f");
        s += value_lines({u.begin() + static_cast<long>(o), u.begin() + static_cast<long>(e)}, "%8.2f");
    }
    return s;
}

// There is no title line; the range 10.0 to 10.95 in steps of 0.05 gives 20 points, which two data
// lines fill.
std::string old_r7k_file(int lines) {
    std::string s = "10.0 0.05\n 10.95\n";
    return s + pair_lines(10 * lines, "%2d%6.0f", [](int) { return 1; },
                          [](int i) { return 10.0f + static_cast<float>(i); });
}

}  // namespace

using Instruments = PatternFolder;

TEST_F(Instruments, R7KKeepsTenLessThanTheLinesBeforeTheMarker) {
    write_text("a.r7k", r7k_file(false));
    Pattern_Record p;
    Load_Pattern_File("a.r7k", p, "r7k");
    ASSERT_FALSE(Pattern_Error) << message();
    EXPECT_EQ(p.Instrument, "  6  - r7k");
    EXPECT_EQ(p.Step, 0.05f);
    EXPECT_EQ(p.Xmin, 10.0f);
    EXPECT_EQ(p.Monitor, 20000.0f);
    // Three lines of ten pairs stand before the marker, and 30 - 10 = 20 points are kept.
    EXPECT_EQ(p.Npoints, 20);
    EXPECT_FLOAT_EQ(p.Xmax, 10.95f);
    // The variance is intensity over counter times the ratio 20000 / 40000 of the fourth header
    // line: 100 / 2 * 0.5 = 25. The next point has counter 1: 110 * 0.5 = 55.
    EXPECT_EQ(p.Sigma[0], 25.0f);
    EXPECT_EQ(p.Sigma[1], 55.0f);
    EXPECT_EQ(p.Sigma[19], 145.0f);
    // The arrays are longer than the pattern in this format, so loops over the points have to stop
    // at Npoints and not at Y.size().
    EXPECT_EQ(p.Y.size(), 3600u);
    EXPECT_EQ(p.Probe_Kind, "neutrons_cw");
    // The marker on the first data line: an empty pattern, not a negative count.
    write_text("b.r7k", r7k_file(true));
    Load_Pattern_File("b.r7k", p, "R7K");
    EXPECT_FALSE(Pattern_Error) << message();
    EXPECT_EQ(p.Npoints, 0);
    // The end is start + (Npoints - 1) * step, which for zero points falls one step below the
    // start, at 9.95.
    EXPECT_FLOAT_EQ(p.Xmax, 10.0f - 0.05f);
}

TEST_F(Instruments, R7MJoinsTheTitleAndNeedsItsTrailer) {
    write_text("a.dat", r7m_file(true));
    Pattern_Record p;
    Load_Pattern_File("a.dat", p, "R7M");
    ASSERT_FALSE(Pattern_Error) << message();
    EXPECT_EQ(p.Title, "Title part A Title part B");
    EXPECT_EQ(p.Monitor, 123456.0f);
    EXPECT_EQ(p.Xmin, 10.0f);
    EXPECT_EQ(p.Step, 0.05f);
    EXPECT_EQ(p.TSetting, 300.0f);
    EXPECT_EQ(p.TSample, 295.5f);
    EXPECT_FLOAT_EQ(p.Xmax, 11.2f);
    // The counter of the first point is 0 and is treated as 1, so the variance equals the
    // intensity 1000.
    EXPECT_EQ(p.Sigma[0], 1000.0f);
    EXPECT_EQ(p.Sigma[1], 1001.0f);
    write_text("b.dat", r7m_file(false));
    Load_Pattern_File("b.dat", p, "r9t");
    EXPECT_TRUE(Pattern_Error);
    EXPECT_EQ(message(), " Error in Intensity file, check your instr parameter!");
    EXPECT_FLOAT_EQ(p.Xmax, 11.2f);
}

TEST_F(Instruments, P8VVariancesFromMonitorsOrDeviations) {
    write_text("a.dat", p8v_file(false));
    Pattern_Record p;
    Load_Pattern_File("a.dat", p, "P8V");
    ASSERT_FALSE(Pattern_Error) << message();
    EXPECT_EQ(p.Title, "P8V title");
    EXPECT_EQ(p.Monitor, 100000.0f);
    EXPECT_EQ(p.TSample, 295.0f);
    EXPECT_EQ(p.TSetting, 300.0f);
    // Without deviations the variance is the intensity times the monitor ratio: 200 * 100000 /
    // 50000 = 400.
    EXPECT_EQ(p.Sigma[0], 400.0f);
    EXPECT_EQ(p.Sigma[24], 448.0f);
    EXPECT_EQ(p.Y[24], 224.0f);
    write_text("b.dat", p8v_file(true));
    Load_Pattern_File("b.dat", p, "P8V");
    ASSERT_FALSE(Pattern_Error) << message();
    // The deviations 0 and 0.0005 both come back as a variance of 1, while 0.002 is squared as it
    // stands and 3.0 gives 9.
    EXPECT_EQ(p.Sigma, (std::vector<float>{1.0f, 1.0f, 0.002f * 0.002f, 9.0f}));
}

TEST_F(Instruments, DmcTakesDeviationsWhenABlockFollows) {
    write_text("a.dat", dmc_file(false));
    Pattern_Record p;
    Load_Pattern_File("a.dat", p, "hrpt");
    ASSERT_FALSE(Pattern_Error) << message();
    EXPECT_EQ(p.Npoints, 21);
    // With no deviation block the intensity serves as its own variance.
    EXPECT_EQ(p.Sigma, p.Y);
    write_text("b.dat", dmc_file(true));
    Load_Pattern_File("b.dat", p, "DMC");
    ASSERT_FALSE(Pattern_Error) << message();
    // Deviations are squared on loading: 2.0 gives 4, and the last one, 2.0 + 20 * 0.1 = 4.0,
    // gives 16.
    EXPECT_FLOAT_EQ(p.Sigma[0], 4.0f);
    EXPECT_FLOAT_EQ(p.Sigma[20], 16.0f);
    // A negative intensity without a block: its variance is its magnitude, not a NaN.
    std::string neg = dmc_file(false);
    // The replacement is also eight characters wide, so the fixed columns of the other values do
    // not move.
    neg.replace(neg.find("   500.0"), 8, "    -4.0");
    write_text("c.dat", neg);
    Load_Pattern_File("c.dat", p, "DMC");
    ASSERT_FALSE(Pattern_Error) << message();
    EXPECT_EQ(p.Sigma[0], 4.0f);
    // With the last argument true Sigma holds deviations instead of variances, so the same point
    // gives the square root of 4.
    Load_Pattern_File("c.dat", p, "DMC", nullptr, true);
    EXPECT_EQ(p.Sigma[0], 2.0f);
    // A file ending after the first intensity line is accepted.
    write_text("d.dat", first_lines(dmc_file(false), 4));
    Load_Pattern_File("d.dat", p, "DMC");
    ASSERT_FALSE(Pattern_Error) << message();
    // The one line present carries points 0 to 9, so index 10 is the first missing value and reads
    // as zero.
    EXPECT_EQ(p.Y[10], 0.0f);
    EXPECT_EQ(p.Y[20], 0.0f);
}

TEST_F(Instruments, OldR7KAndNls) {
    write_text("a.dat", old_r7k_file(2));
    Pattern_Record p;
    Load_Pattern_File("a.dat", p, "OLDR7K");
    ASSERT_FALSE(Pattern_Error) << message();
    EXPECT_EQ(p.Npoints, 20);
    EXPECT_EQ(p.Title, " No title: data format -> old R7K");
    EXPECT_FLOAT_EQ(p.Xmax, 10.95f);
    EXPECT_EQ(p.Instrument, "  1  - OLDR7K");

    write_text("n.dat", nls_file(3));
    Load_Pattern_File("n.dat", p, "NLS");
    ASSERT_FALSE(Pattern_Error) << message();
    EXPECT_EQ(p.Npoints, 21);
    // The title keeps its leading exclamation mark, although the same mark makes the next line a
    // comment.
    EXPECT_EQ(p.Title, "! NLS title");
    EXPECT_EQ(p.Y[20], 120.0f);  // every point is read
    EXPECT_EQ(p.Sigma[0], 1.0f);  // the floor holds for the first point too
    // The second deviation is 10.5, and 10.5 squared is 110.25.
    EXPECT_FLOAT_EQ(p.Sigma[1], 110.25f);
    // Files written with one pair fewer than the whole tens read as before.
    write_text("m.dat", nls_file(1));
    Load_Pattern_File("m.dat", p, "NLS");
    ASSERT_FALSE(Pattern_Error) << message();
    EXPECT_EQ(p.Y[10], 0.0f);
    // Points without a deviation line get the floor of 1, not a variance of zero.
    EXPECT_EQ(p.Sigma[10], 1.0f);
    EXPECT_EQ(p.Sigma[20], 1.0f);
}

TEST_F(Instruments, CutAndDamagedFilesGiveTheirMessages) {
    // Skips the given number of lines and overwrites the sixth character of the next one. In the
    // first R7K data line that turns 100 into x00, so a numeric field is damaged while the columns
    // stay in place.
    auto letter = [](std::string s, std::size_t line) {
        std::size_t pos = 0;
        for (std::size_t i = 0; i < line; ++i) pos = s.find('\n', pos) + 1;
        s[pos + 5] = 'x';
        return s;
    };
    struct Case { std::string text; const char* mode; const char* message; };
    // The texts are cut or altered at the place each message belongs to. For DMC, 20 to 21.8 in
    // steps of 0.1 makes 19 points, which is too few where 21 are accepted, and a zero step ends
    // in the same message. For R5KOLD the end 5 lies below the start 10, so the count is negative.
    // Double blanks and the closing 2 in the messages are part of the compared text.
    const Case cases[] = {
        {first_lines(r7k_file(false), 5), "R7K", " Error in Intensity file, check your instr parameter!"},
        {letter(r7k_file(false), 4), "R7K", " Error in Intensity file, check your instr parameter!"},
        // A tiny step asks for 180,000,000 points: refused before anything is allocated.
        {"t\n" + std::string(16, ' ') + "0.000001\n   10000\n   1   1\n", "R7K",
         " Attempt to allocate Diffraction_Pattern with more than 10000000 points"},
        {first_lines(r7m_file(true), 6), "R7M", " Error in  Intensity file, check your instr parameter!"},
        // A count of 2e+28 (F4.0 reads "2+28" so) is held to int's range, then refused by its size.
        {replaced(r7m_file(true), "\n  25\n", "\n2+28\n"), "R7M",
         " Attempt to allocate Diffraction_Pattern with more than 10000000 points"},
        {first_lines(p8v_file(false), 7), "P8V", " Error in Intensity file, check your instr parameter!"},
        {"t\n2\n3\n! c\n", "P8V", " Error in Intensity file, check your instr parameter!"},
        {"t\n2\n3\n2000000000 1 1 0 1 1\n", "P8V", " Attempt to allocate Diffraction_Pattern with more than 10000000 points"},
        {letter(dmc_file(false), 3), "DMC", " Error in Intensity file (intensities), check your instr parameter!"},
        {"t\nu\n20 0.1 21.8\n", "DMC", " Number of points too low! check your instr parameter!"},
        {"t\nu\n10 0 21.8\n", "DMC", " Number of points too low! check your instr parameter!"},
        {first_lines(dmc_file(true), 7), "DMC", " Error in Intensity file (sigmas), check your instr parameter!"},
        {first_lines(old_r7k_file(2), 3), "R7KOLD", " Error in Intensity file, check your instr parameter!"},
        {"10 0.05 5\n", "R5KOLD", " Error in Intensity file, Number of points negative or zero!"},
        {first_lines(nls_file(3), 4), "NLS", " Error in (NLS) Intensity file, check your instr parameter!2"},
        {"! only comments\n", "NLS", " Error in  Intensity file, check your instr parameter!"},
        {"10 0.05\n", "NLS", " Error in  Intensity file, check your instr parameter!"},
    };
    for (const Case& c : cases) {
        write_text("bad.dat", c.text);
        Pattern_Record p;
        Load_Pattern_File("bad.dat", p, c.mode);
        EXPECT_TRUE(Pattern_Error) << c.mode << "\n" << c.text;
        // The comparison covers the whole message, so a reader that fails at a different stage is
        // caught even though it does fail.
        EXPECT_EQ(message(), c.message) << c.mode << "\n" << c.text;
    }
}
