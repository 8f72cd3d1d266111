// GSAS banks through Load_Pattern_File: the data layouts, the bank search and its failures.
#include <cstdio>
#include <string>
#include <vector>

#include "pattern_fixture.h"

using namespace Pattern_Tools;

namespace {

// snprintf cuts the text at 255 characters plus the closing null, so a longer result comes back
// shortened rather than overrunning buf; the fields built here are 8 to 16 characters long.
template <class... A>
std::string f(const char* fmt, A... a) {
    char buf[256];
    std::snprintf(buf, sizeof buf, fmt, a...);
    return buf;
}

std::vector<std::string> gsas_lines() {
    std::vector<std::string> v = {"GSAS test file", "Instrument parameter file: test.prm",
                                  "BANK 1 25 3 CONST 500.0 2.0 0 0 STD"};
    std::string s;
    for (int i = 0; i < 25; ++i) {
        // A two-column counter and a six-column intensity, so ten pairs fill 80 columns. The
        // counter is 0 at each third point to exercise the reader's handling of an empty counter.
        // Intensities run from 100 to 100 + 5 * 24 = 220.
        s += f("%2d%6d", i % 3 == 0 ? 0 : 1, 100 + 5 * i);
        // The test on the last index flushes the short final line, and the clear leaves s empty
        // for bank 2 to reuse.
        if (i % 10 == 9 || i == 24) v.push_back(s), s.clear();
    }
    v.push_back("BANK 2 12 3 CONST 1000.0 5.0 0 0 ESD");
    for (int i = 0; i < 12; ++i) {
        // Value and deviation take eight columns each, so five pairs fill 80 columns. The
        // deviation is 3.0 throughout, which the reader turns into a variance of 9.
        s += f("%8.1f%8.1f", 1000.0 + i, 3.0);
        if (i % 5 == 4 || i == 11) v.push_back(s), s.clear();
    }
    return v;
}

// Joins the first n lines, each closed by a newline. An n beyond the end takes the whole list,
// which is why callers pass 99 for a full file.
std::string join(const std::vector<std::string>& v, std::size_t n) {
    std::string s;
    for (std::size_t i = 0; i < n && i < v.size(); ++i) s += v[i] + '\n';
    return s;
}

class Gsas : public PatternFolder {};

TEST_F(Gsas, ConstantWavelengthBankOne) {
    write_text("t.gsa", join(gsas_lines(), 99));
    Pattern_Record p;
    Load_Pattern_File("t.gsa", p, "gsas");
    ASSERT_FALSE(Pattern_Error) << message();
    EXPECT_EQ(p.Npoints, 25);
    // In constant-wavelength mode the start and step of the bank line are divided by 100: 500.0
    // gives 5.0 and 2.0 gives 0.02.
    EXPECT_EQ(p.X[0], 5.0f);
    EXPECT_EQ(p.X[1], 5.0f + 0.02f);
    EXPECT_EQ(p.Step, 2.0f / 100.0f);
    // The comparison is exact, so the expected value repeats the float arithmetic as start + index
    // * step. A reader that summed the step point by point could differ in the last bit and fail
    // here.
    EXPECT_EQ(p.Xmax, 5.0f + 24.0f * (2.0f / 100.0f));
    for (int i = 0; i < 25; ++i) {
        EXPECT_EQ(p.Y[i], 100.0f + 5.0f * static_cast<float>(i));
        EXPECT_EQ(p.Sigma[i], p.Y[i]);  // counter 0 counts as 1
    }
    EXPECT_TRUE(p.Fixed_Step);
    EXPECT_EQ(p.Title, "GSAS test file");
    EXPECT_EQ(p.Probe_Kind, "constant_wavelength");
    EXPECT_EQ(p.Legend_X, "2theta(degrees)");
    // The mode is kept in the spelling of the call, here lower case; the time-of-flight test gets
    // its upper-case spelling back.
    EXPECT_EQ(p.Instrument, " 12  - gsas");
    EXPECT_EQ(p.Ymin, 100.0f);
    EXPECT_EQ(p.Ymax, 220.0f);
}

TEST_F(Gsas, TimeOfFlightBankTwoAndMissingBank) {
    write_text("t.gsa", join(gsas_lines(), 99));
    Pattern_Record p;
    // The digit at the end of the mode selects the bank. Start and step are taken undivided here,
    // so the last abscissa is 1000 + 11 * 5 = 1055.
    Load_Pattern_File("t.gsa", p, "GSASTOF2");
    ASSERT_FALSE(Pattern_Error) << message();
    EXPECT_EQ(p.Npoints, 12);
    EXPECT_EQ(p.X[0], 1000.0f);
    EXPECT_EQ(p.X[1], 1005.0f);
    EXPECT_EQ(p.Step, 5.0f);
    EXPECT_EQ(p.Xmax, 1055.0f);
    EXPECT_EQ(p.Y[11], 1011.0f);
    // Sigma holds variances: the deviation 3.0 of the file is squared to 9.
    EXPECT_EQ(p.Sigma[5], 9.0f);
    EXPECT_EQ(p.Probe_Kind, "neutrons_tof");
    EXPECT_EQ(p.Scattering_Variable, "TOF");
    EXPECT_EQ(p.Legend_X, "TOF(micro-seconds)");
    EXPECT_EQ(p.Instrument, " 12  - GSASTOF2");

    // The file has banks 1 and 2 only, so asking for bank 3 runs the search to the end of the
    // file.
    Pattern_Record q;
    Load_Pattern_File("t.gsa", q, "GSASTOF3");
    EXPECT_TRUE(Pattern_Error);
    EXPECT_EQ(message(), " Error in Intensity file, BANK number:  3 not found!");
}

TEST_F(Gsas, FirstBankLineMustLieInTheFirstSevenLines) {
    std::vector<std::string> v = gsas_lines();
    v.insert(v.begin() + 2, {"a", "b", "c", "d", "e"});  // BANK 1 now on line 8
    write_text("t.gsa", join(v, 99));
    Pattern_Record p;
    Load_Pattern_File("t.gsa", p, "gsas");
    EXPECT_EQ(message(), " => Error in the input GSAS-file: BANK not found!");
    // The title is already stored when the search for a bank fails, so a failed load still leaves
    // it in the record.
    EXPECT_EQ(p.Title, "GSAS test file");
}

TEST_F(Gsas, RalfAltBankDividesByWidths) {
    // Each point takes twenty columns: time, intensity and deviation. The times are in 1/32 units,
    // so 32000 gives 1000 and 32735 gives 1022.96875.
    write("t.gsa", {"RALF", "BANK 1 4 1 RALF 32000 320 0 0 ALT",
                    "   32000   50.0  2.0   32320   51.0  2.0   32735   52.0  2.0   33196   53.0  2.0"});
    Pattern_Record p;
    Load_Pattern_File("t.gsa", p, "GSASTOF");
    ASSERT_FALSE(Pattern_Error) << message();
    // A point's width is the distance to the next time, so the fourth point only closes the third
    // width and is not counted itself.
    EXPECT_EQ(p.Npoints, 3);
    EXPECT_EQ(p.X[0], 1000.0f);
    EXPECT_EQ(p.X[1], 1010.0f);
    EXPECT_EQ(p.X[2], 1022.96875f);
    EXPECT_EQ(p.Xmax, 1022.96875f);
    EXPECT_EQ(p.Xmin, 1000.0f);
    EXPECT_EQ(p.Step, 10.0f);
    // Intensity is scaled by 1000 over the width: 50 * 1000 / 10 = 5000. The deviation is scaled
    // the same way before squaring: (2 * 1000 / 10)^2 = 40000.
    EXPECT_EQ(p.Y[0], 5000.0f);
    // The second width is 12.96875, so 51 * 1000 / 12.96875 is not exact in float; the tolerance
    // is one part in a million.
    EXPECT_NEAR(p.Y[1], 3932.530f, 3932.530 * 1e-6);
    EXPECT_EQ(p.Sigma[0], 40000.0f);
    EXPECT_NEAR(p.Sigma[1], 23782.84f, 23782.84 * 1e-6);
    EXPECT_FALSE(p.Fixed_Step);
}

TEST_F(Gsas, DataEndingEarlyIsNoError) {
    write_text("t.gsa", join(gsas_lines(), 4));  // bank 1 cut after its first data line
    Pattern_Record p;
    Load_Pattern_File("t.gsa", p, "gsas");
    ASSERT_FALSE(Pattern_Error) << message();
    // The count comes from the bank line, not from the data found, so it stays 25 with ten points
    // present. The abscissae are complete as well, while the missing intensities stay zero.
    ASSERT_EQ(p.Npoints, 25);
    EXPECT_EQ(p.Y[9], 145.0f);
    for (int i = 10; i < 25; ++i) EXPECT_EQ(p.Y[i], 0.0f);
    EXPECT_EQ(p.X[24], 5.0f + 24.0f * (2.0f / 100.0f));
}

// One bank line, with a data line where it reads anything.
TEST_F(Gsas, BankLineTable) {
    const std::string data = "   10000   20.0  2.0   10320   21.0  2.0";
    // npoints is checked on failure too and shows how far the reader got. "BANK 1 2 1" fails with
    // 2 because the count was already read, "BANK x 2 1" stops at the bank number and leaves 0,
    // and the oversized bank keeps its 2000000000 although the allocation is refused.
    struct Case {
        const char* bank;
        const char* mode;
        const char* message;  // "" for no error
        int npoints;
    } cases[] = {
        {"BANK 1", "gsas", " Error in Intensity file, check your instr parameter!", 0},
        {"BANK 1 2 1", "gsas", " Error in Intensity file, check your instr parameter!", 2},
        {"BANK 1 0 1 CONST 1 1", "gsas", " Error in Intensity file, check your instr parameter!", 0},
        {"BANK x 2 1 CONST 1 1", "gsas", " Error in Intensity file, check your instr parameter!", 0},
        {"BANK 1 2 1 CONST 1 q", "gsas", " Error in Intensity file, check your instr parameter!", 2},
        {"BANK 1 2 1 RALF 1 1 0 0 STD", "gsas", " => Only BINTYP=CONST is allowed for STD data", 2},
        {"BANK 1 2 1 CONS 1 1 0 0 ESD", "gsas", " => Only BINTYP=CONST is allowed for ESD data", 2},
        {"BANK 1 2 1 CONS 1 1 0 0 ALT", "gsas", " =>  Only BINTYP=RALF or CONST is allowed for ALT data", 2},
        {"BANK 1 2 1 CONST 1 1 0 0 std", "gsas", "", 2},
        {"BANK 1 1 1 RALF 32000 320 0 0 ALT", "gsastof", "", 0},
        {"BANK 1 2000000000 1 CONST 1 1 0 0 ESD", "gsas",
         " Attempt to allocate Diffraction_Pattern with more than 10000000 points", 2000000000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bank);
        write("t.gsa", {"T", c.bank, data});
        Pattern_Record p;
        Load_Pattern_File("t.gsa", p, c.mode);
        EXPECT_EQ(Pattern_Error, *c.message != '\0');
        EXPECT_EQ(message(), base::trim(c.message));
        EXPECT_EQ(p.Npoints, c.npoints);
        if (!Pattern_Error) { EXPECT_LE(static_cast<std::size_t>(p.Npoints), p.Y.size()); }
        // A RALF bank of one point has no following time to give a width, so it loads as 1 - 1 = 0
        // points without an error, and its range must collapse to a single abscissa.
        if (!Pattern_Error && p.Npoints == 0) { EXPECT_EQ(p.Xmax, p.Xmin); }  // one-point RALF bank
    }
}

// Any cut of the file reads within the arrays, and fails only with a message of the reader.
TEST_F(Gsas, CutAtEveryLine) {
    const std::vector<std::string> v = gsas_lines();
    for (std::size_t n = 0; n <= v.size(); ++n) {
        for (const char* mode : {"gsas", "gsastof2"}) {
            SCOPED_TRACE(std::to_string(n) + " " + mode);
            write_text("t.gsa", join(v, n));
            Pattern_Record p;
            Load_Pattern_File("t.gsa", p, mode);
            if (Pattern_Error) {
                const std::string m = message();
                EXPECT_TRUE(m == " => Error in the input GSAS-file: BANK not found!" ||
                            m == " Error in Intensity file, BANK number:  2 not found!")
                    << m;
            } else {
                // Both bank lines announce more than one point, so a load that succeeds cannot be
                // empty even when the data lines are cut off.
                EXPECT_GE(p.Npoints, 1);
                EXPECT_LE(static_cast<std::size_t>(p.Npoints), p.Y.size());
                EXPECT_EQ(p.X.size(), p.Y.size());
                EXPECT_EQ(p.Sigma.size(), p.Y.size());
            }
        }
    }
}

}  // namespace
