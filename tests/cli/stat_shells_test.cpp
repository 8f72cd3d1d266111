// The resolution-shell tables printed after a reflection file is read at the prompt, with the
// merging R factors of each shell.
#include <gtest/gtest.h>

#include <string>

#include "cli_run.h"
#include "tests/base/output_lines.h"

namespace {

using test_support::count_of;
using test_support::in_order;
using test_support::RunResult;
using Folder = test_support::RunFolderWithEmptySettings;

// Screen lines carry two leading blanks, so expected text goes through here; kBlank does not,
// because its three blanks are already the whole line.
std::string line(const std::string& text) { return "  " + text; }
// A text of blanks only is written as three blanks.
const std::string kBlank = "   ";

// The name is relative to the test data folder given by the MIRVANTE_TEST_DATA macro. The text is
// returned rather than copied, so a test can put lines of its own before it.
std::string fixture(const std::string& name) {
    return test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/" + name);
}

// Columns follow kLong, for F2 values 100 and 120 with sigma 10 each: mean 110, mean F2/sig (10 +
// 12) / 2 = 11. Rmerge is (10 + 10) / 220 = 9.09 %; for two equivalents Rmeas multiplies it by
// sqrt(2/1), giving 12.86, and Rpim by sqrt(1/1), leaving 9.09.
const std::string kValues = "         110.00         100.00         120.00          11.00           9.09          12.86           9.09";
const std::string kLong = "           reflections           <F2>         F2_min         F2_max       <F2/sig>         Rmerge          Rmeas           Rpim";

}  // namespace

// Both reflections have d = 2.67, so they share one shell whichever quantity the table is divided
// by, and the same kValues must come back in the first three tables.
TEST(StatShellsCli, ThePairOfEquivalentsInEveryTable) {
    Folder dir;
    dir.write("pair.hkl", fixture("pair.hkl"));
    const RunResult r = dir.run({}, "CELL 10 10 10 90 90 90\nWAVE 0.71073\nSPGR P 1 2/m 1\nFILE pair.hkl\nEND\n");
    EXPECT_EQ(r.status, 0);
    // The shells follow from d: sin(theta)/lambda = 1 / (2 * 2.67) = 0.187, and with the
    // wavelength 0.71073 sin(theta) is 0.133, so theta is about 7.6 degrees, inside 5 to 10.
    EXPECT_TRUE(in_order(r.out, {line("   ---- Number of reflections in sintheta/lambda ranges:"), kBlank,
                                 line("  sinTheta/lambda range" + kLong),
                                 line("          0.10 --  0.20         2 (100.000 %)" + kValues), kBlank,
                                 line("   ---- Number of reflections in theta ranges:"), kBlank,
                                 line("            Theta range" + kLong),
                                 line("          5.00 -- 10.00         2 (100.000 %)" + kValues), kBlank,
                                 line("   ---- Number of reflections in d_hkl ranges:"), kBlank,
                                 line("           d_hkl range " + kLong),
                                 line("         2.67 --  2.67          2 (100.000 %)" + kValues),
                                 line("   ---- Number of reflections in d_hkl ranges:"), kBlank,
                                 line("           d_hkl range " + kLong),
                                 // Runs of the list: the first reflection's group takes its
                                 // equivalent from the last run, which is then alone.
                                 line("         2.67 --  2.67                      1         100.00         100.00         100.00          10.00           9.09          12.86           9.09"),
                                 line("         2.67 --  2.67                      1         120.00         120.00         120.00          12.00           0.00           0.00           0.00"),
                                 line("   ---- E and E2 statistics:")}))
        << r.out;
    EXPECT_FALSE(test_support::holds(r.out, "STAT_REPARTITION")) << r.out;
}

TEST(StatShellsCli, WithoutAWavelengthEveryShellLineIsPrecededByTheWaveMessage) {
    Folder dir;
    // 1 0 0 (sin(theta)/lambda 0.05) and the pair (0.187).
    dir.write("three.hkl", "   1   0   0   50.00    5.00\n" + fixture("pair.hkl"));
    // The session differs from the one above in having no WAVE line; the run must still end with
    // status 0.
    const RunResult r = dir.run({}, "CELL 10 10 10 90 90 90\nSPGR P 1 2/m 1\nFILE three.hkl\nEND\n");
    EXPECT_EQ(r.status, 0);
    const std::string wave = line("  !! WAVE keyword mandatory for the Rmerge/Rmeas/Rpim calculation procedure !!");
    // The three R columns are still printed without a wavelength, as zeros. Here they do not mean
    // perfect agreement: the second shell holds the same pair that gives 9.09, 12.86 and 9.09 once
    // WAVE is set.
    const std::string zeros = "           0.00           0.00           0.00";
    EXPECT_TRUE(in_order(r.out, {line("  sinTheta/lambda range" + kLong), kBlank, wave, kBlank,
                                 line("          0.00 --  0.10         1 ( 33.333 %)          50.00          50.00          50.00          10.00" + zeros),
                                 kBlank, wave, kBlank,
                                 line("          0.10 --  0.20         2 ( 66.667 %)         110.00         100.00         120.00          11.00" + zeros),
                                 line("   ---- E and E2 statistics:")}))
        << r.out;
    // One message for each of the two filled shells. The ordered check above accepts extra lines
    // in between, so only this count catches a repeated message.
    EXPECT_EQ(count_of(r.out, wave), 2);
    // No wavelength: no theta or d table.
    EXPECT_FALSE(test_support::holds(r.out, "in theta ranges")) << r.out;
}

TEST(StatShellsCli, TheSortByDKeepsItsOrderForTheMergingStep) {
    Folder dir;
    // The file lists its reflections in decreasing d, from 3.26 for 1 1 1 to 1.41 for 4 0 0, so
    // SORT d has to reverse it completely. The 2 2 2 line has a zero sigma and 3 1 1 a negative
    // intensity, to take both through the statistics.
    dir.write("data.hkl",
              "   1   1   1  100.00    2.00   1\n   2   0   0  250.50    5.00   1\n   2   2   0  987.65   10.00   2\n"
              "   3   1   1   -3.20    1.50   2\n   2   2   2   12.50    0.00   1\n   4   0   0   50.00   25.00   2\n"
              "   0   0   0    0.00    0.00   0\n");
    const RunResult r = dir.run(
        {}, "CELL 5.64 5.64 5.64 90 90 90\nWAVE 0.71073\nSPGR P 1 2/m 1\nFILE data.hkl\nSORT d\n0 0\nEND\n");
    EXPECT_EQ(r.status, 0);
    // Reading the file already prints tables with the same titles. Cutting at the sort message
    // keeps those from satisfying the checks; if the message is absent, substr throws and the test
    // fails.
    const std::string sorted = r.out.substr(r.out.find("Sorting hkl in increasing d_hkl"));
    // The list in increasing d stands in decreasing theta: the merging step scans it as it is,
    // so the runs of the second table follow d.
    const std::string r0 = "           0.00           0.00           0.00";
    // On the cubic cell d = 5.64 / sqrt(h2 + k2 + l2), so 4 0 0 gives 1.41 and 2 2 2 gives 1.63.
    // No two of the six are equivalent in P 1 2/m 1, hence runs of one reflection with zero R
    // factors. The 1250.00 is 12.50 / 0.01: the zero sigma is replaced by 0.01 before the
    // division.
    EXPECT_TRUE(in_order(sorted, {line("   ---- Number of reflections in d_hkl ranges:"),
                                  line("   ---- Number of reflections in d_hkl ranges:"),
                                  line("         1.41 --  1.41                      1          50.00          50.00          50.00           2.00" + r0),
                                  line("         1.63 --  1.63                      1          12.50          12.50          12.50        1250.00" + r0),
                                  line("         1.70 --  1.70                      1          -3.20          -3.20          -3.20          -2.13" + r0),
                                  line("         1.99 --  1.99                      1         987.65         987.65         987.65          98.76" + r0),
                                  line("         2.82 --  2.82                      1         250.50         250.50         250.50          50.10" + r0),
                                  line("         3.26 --  3.26                      1         100.00         100.00         100.00          50.00" + r0)}))
        << sorted;
    // Each line is 32 characters and a newline, so 66 characters are exactly the first two. They
    // show the new order and that the replaced sigma, 0.01, is also what the sorted file receives.
    EXPECT_EQ(dir.text("data_sort_d.hkl").substr(0, 66),
              "   4   0   0   50.00   25.00   2\n"
              "   2   2   2   12.50    0.01   1\n");
}
