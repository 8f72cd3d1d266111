// Whole-program runs of READ_XYZ: a model listed with the distances to its first atom, and
// two models compared through these distances.
#include <gtest/gtest.h>

#include <string>

#include "cli_run.h"
#include "tests/base/output_lines.h"

namespace {

using test_support::RunResult;

std::string line(const std::string& text) { return "  " + text; }

const std::string kA = "4\nmodel a\nC 0.0 0.0 0.0\nO 1.2 0.0 0.0\nH 0.0 1.0 0.0\nN 0.0 0.0 1.5\n";
const std::string kB = "4\nmodel b\nC 0.0 0.0 0.0\nO 1.25 0.0 0.0\nH 0.0 1.0 0.0\nN 0.0 0.0 1.6\n";

}  // namespace

TEST(XyzCompare, TwoModelsCompareThroughTheirDistances) {
    test_support::RunFolder dir;
    dir.write("a.xyz", kA);
    dir.write("b.xyz", kB);
    const RunResult r = dir.run({}, "\nREAD_XYZ a.xyz COMPARE\nb.xyz\nEND\n");
    EXPECT_TRUE(test_support::in_order(
        r.out, {line("      Number of non Hydrogen atoms:      3"),
                line("C      0.00000   0.00000   0.00000       0.0000"),
                line("O      1.20000   0.00000   0.00000       1.2000"),
                line("N      0.00000   0.00000   1.50000       1.5000"), line("  > Enter .XYZ file to compare: "),
                line("O      1.25000   0.00000   0.00000       1.2500"),
                line("  > Difference in interatomic distances (in A): "), line(" d(C   - O   ) =     0.05000"),
                line(" d(C   - N   ) =     0.10000"), line("     Sum (d2 - d1)      =  0.15000"),
                line("        <(d2 - d1)>     =  0.07500"), line("           diff_min     =  0.05000"),
                line("           diff_max     =  0.10000")}));
    EXPECT_FALSE(test_support::holds(r.out, "H      0.00000")) << r.out;
}

// A line that does not read ends the model with the atoms read before it; a model of one
// atom cannot be compared; a missing file is only reported.
TEST(XyzCompare, ShortAndMissingModels) {
    test_support::RunFolder dir;
    dir.write("one.xyz", "3\nshort\nC 0.0 0.0 0.0\nO x 0.0 0.0\nN 0.0 0.0 1.5\n");
    RunResult r = dir.run({}, "\nREAD_XYZ one.xyz COMPARE\none.xyz\nEND\n");
    EXPECT_TRUE(test_support::in_order(r.out, {line("      Number of non Hydrogen atoms:      1"),
                                               line("  !! At least two atoms are needed to compare .XYZ models !!")}));
    EXPECT_FALSE(test_support::holds(r.out, "N      0.00000")) << r.out;
    EXPECT_FALSE(test_support::holds(r.out, "Sum (d2 - d1)")) << r.out;

    r = dir.run({}, "\nREAD_XYZ gone.xyz\nEND\n");
    EXPECT_TRUE(test_support::holds(r.out, "gone.xyz does not exist !")) << r.out;
    EXPECT_FALSE(test_support::holds(r.out, "Number of non Hydrogen atoms")) << r.out;
}

// READ_SPF on a file that does not exist says so and reads nothing.
TEST(SpfCli, AMissingFileIsOnlyReported) {
    test_support::RunFolder dir;
    const RunResult r = dir.run({}, "\nREAD_SPF gone.inflip\nEND\n");
    EXPECT_TRUE(test_support::in_order(r.out, {line("    >>> gone.inflip does not exist !")}));
    EXPECT_FALSE(test_support::holds(r.out, "Unable to open")) << r.out;
    EXPECT_FALSE(test_support::holds(r.out, "Space group")) << r.out;
}
