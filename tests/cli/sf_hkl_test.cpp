// Whole-program runs of SF_HKL, LIST_HKL_FC_MAX and D_HKL_MAX typed at the prompt: the rock-salt
// model for the structure factors, a primitive cubic cell for the largest d spacings, and the
// refusals of incomplete models.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "cli_run.h"
#include "tests/base/output_lines.h"

namespace {

using test_support::count_of;
using test_support::in_order;
using test_support::RunResult;
using Folder = test_support::RunFolderWithEmptySettings;

// The expected texts are written without the two blanks that open a console line in the captured
// output, and this adds them. A blank console line shows up there as three blanks, which is why
// the tests below compare with "   " and not with an empty string.
std::string line(const std::string& text) { return "  " + text; }
std::string input(const std::string& typed) { return line("    >> Input command: " + typed); }

// The last line ends with a newline, so a test can append its command directly. Na at the origin
// and Cl at the cell centre scatter in phase for 2 0 0 and in opposition for 1 1 1, hence the
// large |Fc| of 84.33 against 18.78 in the tests.
const std::string kNaCl =
    "CELL 5.6402 5.6402 5.6402 90 90 90\nSPGR F m -3 m\nWAVE 1.5406\n"
    "ATOM Na1 Na 0 0 0 1.263 1.0\nATOM Cl1 Cl 0.5 0.5 0.5 1.026 1.0\n";

// The console lines between the echo of the typed line and the next prompt.
std::vector<std::string> answer_to(const std::string& out, const std::string& typed) {
    std::vector<std::string> kept;
    // The newline is part of the search, so "SF_HKL 2 0 0" does not match the echo of "SF_HKL 2 0
    // 0 FRIEDEL". The first echo found is the one used; with none, the result is empty and the
    // callers' checks on the lines fail.
    const std::size_t from = out.find(input(typed) + "\n");
    if (from == std::string::npos) return kept;
    const std::size_t start = from + input(typed).size() + 1;
    // When no further prompt follows, the rest of the output is taken. The marker begins at ">",
    // so blanks that stand before it on the prompt's line stay in the cut text.
    const std::size_t end = out.find("> Enter keyword:", start);
    for (const std::string& l :
         test_support::lines_of(out.substr(start, end == std::string::npos ? std::string::npos : end - start)))
        kept.push_back(l);
    // The prompt's own opening blank line.
    while (!kept.empty() && kept.back() == "   ") kept.pop_back();
    return kept;
}

// The lines that begin with the text.
std::vector<std::string> starting(const std::vector<std::string>& lines, const std::string& text) {
    std::vector<std::string> found;
    // Searching backwards from position 0 can only match at the start of the line, so the text
    // must include the leading blanks that line() adds.
    for (const std::string& l : lines)
        if (l.rfind(text, 0) == 0) found.push_back(l);
    return found;
}

// Blank-separated field n (from 0) of a data line read as a number.
double field(const std::string& l, int n) {
    std::istringstream in(l);
    std::string w;
    // Runs of blanks count as one separator. A line with too few words gives its last word,
    // because an extraction at the end of the stream leaves w as it was, so n has to lie within
    // the row.
    for (int i = 0; i <= n; ++i) in >> w;
    return std::atof(w.c_str());
}

}  // namespace

TEST(SfHklCli, GivenReflectionOfRockSalt) {
    Folder dir;
    const RunResult r = dir.run({}, kNaCl + "SF_HKL 2 0 0\nxx\n");
    EXPECT_EQ(r.status, 0);
    const std::vector<std::string> a = answer_to(r.out, "SF_HKL 2 0 0");
    ASSERT_TRUE(in_order(r.out, {line("    . Structure factor calculation (X-rays)"),
                                 line("      ----------------------------------------"),
                                 line("    >> Structure factor calculation"),
                                 line("           H   K   L   Mult       Theta     SinTh/Lda          dspc          |Fc|"
                                      "         Phase        F-Real        F-Imag        |Fc|^2")}))
        << r.out;
    // The prefix pins the indices, the multiplicity 6 (plus and minus 2 on three axes) and theta:
    // sin(theta) = 1.5406 / (2 x 2.8201) = 0.2732, which is 15.851 degrees.
    const std::vector<std::string> data = starting(a, line("    1      2   0   0    6      15.851"));
    ASSERT_EQ(data.size(), 1u) << r.out;
    EXPECT_EQ(count_of(r.out, line("    >> Structure factor calculation")), 1);
    // WAVE 1.5406 takes the Cu K-alpha1 line of the anode table (1.54059).
    EXPECT_EQ(starting(a, line("     . Wavelength :    1.540")).size(), 1u) << r.out;
    // Word 0 is the row number, so SinTh/Lda is word 6, dspc 7, |Fc| 8 and |Fc|^2 12. Here d =
    // 5.6402 / 2 = 2.8201 and SinTh/Lda = 1 / (2d) = 0.17730.
    EXPECT_NEAR(field(data[0], 6), 0.17730, 1e-5);
    EXPECT_NEAR(field(data[0], 7), 2.82010, 1e-5);
    EXPECT_NEAR(field(data[0], 8), 84.33, 0.005 * 84.33);
    EXPECT_NEAR(field(data[0], 12), field(data[0], 8) * field(data[0], 8), 0.01 * field(data[0], 12));
}

TEST(SfHklCli, AbsentReflectionPrintsOnlyTheAbsenceAfterTheTitle) {
    Folder dir;
    const RunResult r = dir.run({}, kNaCl + "SF_HKL 1 0 0\nxx\n");
    const std::vector<std::string> a = answer_to(r.out, "SF_HKL 1 0 0");
    std::vector<std::string> after_title;
    bool seen = false;
    for (const std::string& l : a) {
        // The test on seen comes before the line that sets it, so the wavelength line itself is
        // not collected. If that line never appears, the list stays empty and the comparison below
        // fails.
        if (seen && l != "   ") after_title.push_back(l);
        if (l.rfind(line("     . Wavelength :    1.540"), 0) == 0) seen = true;
    }
    // Mixed odd and even indices are extinct in an F lattice. Comparing the whole list also rules
    // out a column header or a data row beside the message.
    EXPECT_EQ(after_title, std::vector<std::string>{line(" Reflection (  1  0  0) is absent in the current space group !")})
        << r.out;
}

TEST(SfHklCli, ExpertModeWithFriedelGivesFiveBlocksOfTwoLines) {
    Folder dir;
    const RunResult r = dir.run({}, kNaCl + "EXPERT_MODE\nSF_HKL 2 0 0 FRIEDEL\nxx\n");
    const std::vector<std::string> a = answer_to(r.out, "SF_HKL 2 0 0 FRIEDEL");
    EXPECT_EQ(starting(a, line("    >> Structure factor calculation with ZANF routine #")).size(), 5u) << r.out;
    const std::vector<std::string> plus = starting(a, line("    1      2   0   0    6"));
    const std::vector<std::string> minus = starting(a, line("    1     -2   0   0    6"));
    // Both sizes are asserted, not just expected, because the loop below indexes rows 0 to 4 of
    // each list.
    ASSERT_EQ(plus.size(), 5u) << r.out;
    ASSERT_EQ(minus.size(), 5u) << r.out;
    const double fc = field(plus[0], 8);
    EXPECT_NEAR(fc, 84.33, 0.005 * 84.33);
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(field(plus[static_cast<std::size_t>(i)], 8), fc, 1e-3) << plus[static_cast<std::size_t>(i)];
        // The structure is centrosymmetric, so the mate has the same |Fc|. The five blocks must
        // agree to 0.001, far closer than the half percent allowed against the reference value.
        EXPECT_NEAR(field(minus[static_cast<std::size_t>(i)], 8), fc, 1e-3) << minus[static_cast<std::size_t>(i)];
        // The mate keeps the angles of the typed reflection.
        EXPECT_EQ(minus[static_cast<std::size_t>(i)].substr(26, 42), plus[static_cast<std::size_t>(i)].substr(26, 42));
    }
}

TEST(SfHklCli, MostIntenseReflectionAtLowAngle) {
    Folder dir;
    const RunResult r = dir.run({}, kNaCl + "LIST_HKL_FC_MAX\nxx\n");
    const std::vector<std::string> a = answer_to(r.out, "LIST_HKL_FC_MAX");
    ASSERT_TRUE(in_order(r.out, {line("     ... Ouput most intensive hkl reflections ..."),
                                 line("    # index      h   k   l   Mult     SinTh/Lda          dspc          |Fc|"
                                      "         Phase        F-Real        F-Imag        |Fc|^2")}))
        << r.out;
    // These rows have two counters before h and no theta column, so |Fc| is still word 8. For 1 1
    // 1, d = 5.6402 / sqrt(3) = 3.25637 and theta is about 13.7 degrees; 2 0 0 at 15.85 lies
    // beyond the 15 degree limit, which leaves a single row.
    const std::vector<std::string> data = starting(a, line("    1     1      1   1   1      8       0.15355       3.25637"));
    ASSERT_EQ(data.size(), 1u) << r.out;
    EXPECT_NEAR(field(data[0], 8), 18.78, 0.005 * 18.78);
    // Exactly one data line after the header.
    std::size_t after = 0;
    bool seen = false;
    for (const std::string& l : a) {
        // Counting before the header is recognised keeps the header out of the count.
        if (seen && l != "   ") ++after;
        if (l.find("# index") != std::string::npos) seen = true;
    }
    EXPECT_EQ(after, 1u) << r.out;
}

TEST(SfHklCli, LargestDSpacingsOfAPrimitiveCubicCell) {
    Folder dir;
    const RunResult r = dir.run({}, "CELL 5 5 5 90 90 90\nSPGR P m -3 m\nWAVE 1.5406\nD_HKL_MAX\nxx\n");
    EXPECT_EQ(starting(test_support::lines_of(r.out), line("    . Maximum values for d_hkl (l= 1.540")).size(), 1u) << r.out;
    // The limits follow from d = 1 / (2 x SinTheta/lambda): 0.08 gives 6.25 and 0.2 gives 2.5. The
    // 2 0 0 reflection, with d = 5 / 2, falls exactly on the lower limit and must still be listed.
    // Q is 4 pi times STL, so 0.1 gives 1.25664.
    ASSERT_TRUE(in_order(r.out, {line("     Space group: P m -3 m"),
                                 line("     SinTheta/lambda min :    0.08000   [d_max =    6.25000 A]"),
                                 line("     SinTheta/lambda max :    0.20000   [d_min =    2.50000 A]"),
                                 line("     Total number of reflections in the  2.50000 -  6.25000 d_hkl(A) range:      4"),
                                 line("   Beam stop theta limit:   2.40 deg."),
                                 line("   num    h   k   l     m           STL      Q(A-1)        d(A)    theta(deg)."),
                                 line("     1    1   0   0     6       0.10000     1.25664     5.00000          8.862"),
                                 line("     2    1   1   0    12       0.14142     1.77715     3.53553         12.584"),
                                 line("     3    1   1   1     8       0.17321     2.17656     2.88675         15.476"),
                                 line("     4    2   0   0     6       0.20000     2.51327     2.50000         17.946")}))
        << r.out;
    // The smallest theta listed, 8.862 degrees, is well above the 2.40 degree beam stop limit, so
    // no reflection may be reported as hidden.
    EXPECT_EQ(r.out.find("behind the beam stop"), std::string::npos);
}

TEST(SfHklCli, IncompleteModelsAreRefused) {
    // The command is held apart from the script that prepares the model because answer_to needs
    // its exact text to find the echo.
    struct Case {
        std::string script, typed;
        std::vector<std::string> shown;
    };
    // The first case lacks both atoms and a wavelength, yet only the missing atoms may be
    // reported. In the 1 A cube the largest d is 1, so the first reflection lies at sin(theta) =
    // 0.77, about 50 degrees.
    const std::vector<Case> cases = {
        {"CELL 5 5 5 90 90 90\nSPGR P m -3 m\n", "SF_HKL 1 0 0", {line("  !! No input atoms !!")}},
        {"CELL 5 5 5 90 90 90\nSPGR P m -3 m\nWAVE 1.5406\n", "LIST_HKL_FC_MAX",
         {line("  !! No input atoms : structure factors can not be calculated !!")}},
        {"ATOM Na1 Na 0 0 0 1 1\nCELL 5 5 5 90 90 90\nSPGR P m -3 m\n", "LIST_HKL_FC_MAX",
         {line(" WAVE parameter (wavelength in A) is a mandatory parameter for this calculation !")}},
        // A 1 A cube holds no reflection up to theta = 15 degrees at Cu K-alpha.
        {"ATOM Na1 Na 0 0 0 1 1\nCELL 1 1 1 90 90 90\nSPGR P m -3 m\nWAVE 1.5406\n", "LIST_HKL_FC_MAX",
         {line("     ... Ouput most intensive hkl reflections ..."), line("  !! Zero reflection in the scattering range !!")}},
        {"CELL 5 5 5 90 90 90\n", "D_HKL_MAX",
         {line(" SPGR parameter (space group) is a mandatory parameter for this calculation !")}},
    };
    for (const Case& c : cases) {
        // A new folder and a new run for each case keep the atoms or wavelength of one case from
        // completing the model of the next.
        Folder dir;
        const RunResult r = dir.run({}, c.script + c.typed + "\nxx\n");
        std::vector<std::string> shown;
        for (const std::string& l : answer_to(r.out, c.typed))
            if (l != "   ") shown.push_back(l);
        // SF_HKL echoes the reflection it records first.
        if (!shown.empty() && shown.front().find("> Structure factor calculation for") != std::string::npos)
            shown.erase(shown.begin());
        // The full list is compared, so a refused command that went on to print results would fail
        // here.
        EXPECT_EQ(shown, c.shown) << c.typed << "\n" << r.out;
    }
}
