// The most intense reflections and the difference of two reflection files, typed at the
// prompt of the real program.
#include <gtest/gtest.h>

#include <string>

#include "cli_run.h"
#include "tests/base/output_lines.h"

namespace {

using test_support::in_order;
using test_support::RunResult;
using Folder = test_support::RunFolderWithEmptySettings;

const char* const kData =
    "   1   1   1  100.00    2.00   1\n"
    "   2   0   0  250.50    5.00   1\n"
    "   2   2   0  987.65   10.00   2\n"
    "   3   1   1   -3.20    1.50   2\n"
    "   2   2   2   12.50    0.00   1\n"
    "   4   0   0   50.00   25.00   2\n"
    "   0   0   0    0.00    0.00   0\n";

TEST(SortListsRun, MostIntenseReflectionsOfTheFileRead) {
    Folder dir;
    dir.write("data.hkl", kData);
    const RunResult r = dir.run({}, "\nLIST_HKL_MAX 3\nFILE data.hkl\nLIST_HKL_MAX 3\nLIST_HKL_MAX\nEND\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(in_order(r.out, {"    !! FILE keyword mandatory for the most intensive reflections search procedure !!",
                                 "     List of most intensive reflections:", "   ",
                                 "       1     3   2   2   0  987.65   10.00",
                                 "       2     2   2   0   0  250.50    5.00",
                                 "       3     1   1   1   1  100.00    2.00",
                                 "    Warning: Argument(s) is(are) mandatory for LIST_HKL_MAX keyword ..."}))
        << r.out;
}

TEST(SortListsRun, DifferenceOfTwoFilesNamedAsTyped) {
    Folder dir;
    dir.write("a.hkl", "   1   0   0  100.00    3.00   1\n   0   1   0   50.00    2.00   1\n");
    dir.write("b.hkl", "   0   1   0   40.00    1.50   1\n   1   0   0   90.00    4.00   1\n");
    const RunResult r = dir.run({}, "\nHKL_DIFF a.hkl b.hkl\nHKL_DIFF a.hkl HKL_diff.hkl\nEND\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(in_order(r.out, {"    >> HKL_diff.hkl file has been created.",
                                 "    >> HKL_diff.hkl cannot be one of the compared files !"}))
        << r.out;
    EXPECT_EQ(dir.text("HKL_diff.hkl"), "   1   0   0   10.00    5.00\n   0   1   0   10.00    2.50\n");
}

}  // namespace
