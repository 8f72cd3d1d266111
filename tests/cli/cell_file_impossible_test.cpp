// The CELL keyword with a data-reduction file whose cell no crystal can have: the file is named
// with the fault, and the cell known before stays.
#include <gtest/gtest.h>

#include <string>

#include "cli_run.h"
#include "tests/base/output_lines.h"

namespace {

std::string ln(const std::string& text) { return "  " + text; }

}  // namespace

TEST(CellFileImpossible, TheCellBeforeStays) {
    test_support::RunFolderWithEmptySettings dir;
    dir.write("zero.m50", "cell 5.4321 0 7.3456 90 95.12 90\nlambda 0.71073\n");
    const test_support::RunResult r = dir.run({}, "CELL 5 6 7 90 95 90\nCELL zero.m50\nWRITE_CELL\nEND\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(test_support::in_order(
        r.out, {ln(" Error reading zero.m50: the cell it gives, b = 0: a length must be above 0."),
                ln("                 .     b =      6.00000 A")}))
        << r.out;
}
