// Whole-program runs of READ_TIDY_OUT: the tidied group, cell and atoms become the model
// that the following keywords work on.
#include <gtest/gtest.h>

#include <string>

#include "cli_run.h"
#include "tests/base/output_lines.h"

namespace {

using test_support::RunResult;

const std::string kStidy =
    " (  14) P 21/c - monoclinic\n"
    " CELL  10.0000  11.0000  12.0000  100.000\n"
    " ATOM C1      4 (1)     0.10000  0.20000  0.30000  ABCD\n"
    " END OF STIDY\n";

}  // namespace

TEST(TidyOutCli, TheTidiedModelIsTheCurrentOne) {
    test_support::RunFolder dir;
    dir.write("stidy.out", kStidy);
    const RunResult r = dir.run({}, "\nREAD_TIDY_OUT stidy.out\nWRITE_CELL\nCONN\nEND\n");
    EXPECT_TRUE(test_support::in_order(
        r.out, {"    . TIDY output file: stidy.out", "            > HM symbol : P 21/c", "                   IT # :  14",
                "                   .     a =     10.00000 A", "                   .  beta =    100.00000 deg.",
                "                   . gamma =     90.00000 deg.",
                "      Distances less than  3.0000  to atom:  C1     0.1000  0.2000  0.3000"}))
        << r.out;
}

// Without a name the default file is read; a missing file is only reported.
TEST(TidyOutCli, DefaultNameAndMissingFile) {
    test_support::RunFolder dir;
    dir.write("stidy.out", kStidy);
    RunResult r = dir.run({}, "\nREAD_TIDY_OUT\nEND\n");
    EXPECT_TRUE(test_support::in_order(r.out, {"    . TIDY output file: stidy.out", "                   IT # :  14"}))
        << r.out;

    r = dir.run({}, "\nREAD_TIDY_OUT gone.out\nEND\n");
    EXPECT_TRUE(test_support::holds(r.out, ">>> gone.out does not exist !")) << r.out;
    EXPECT_FALSE(test_support::holds(r.out, "IT # :")) << r.out;
}
