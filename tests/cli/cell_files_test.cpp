// Whole-program runs of CELL with the cell file of a data-reduction or indexing program.
#include <gtest/gtest.h>

#include <string>

#include "cli_run.h"
#include "tests/base/output_lines.h"

namespace {

using test_support::in_order;
using test_support::RunResult;

std::string ln(const std::string& text) { return "  " + text; }

}  // namespace

TEST(CellFiles, M50CellIsReportedWithItsUncertainties) {
    test_support::RunFolder dir;
    dir.write("cell.m50",
              "cell 5.4321 6.1234 7.3456 90 95.12 90\nlambda 0.71073\nesdcell 0.0012 0.0015 0.0020 0 0.03 0\n");
    const RunResult r = dir.run({}, "CELL cell.m50\nxx\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(in_order(r.out, {ln("                 .      a =        5.4321(12) A"),
                                 ln("                 .   beta =       95.120(30) deg     [beta - 90. =    5.120 deg ]")}))
        << r.out;
}

// A file that gives no cell is reported by the caller, and the cell stays unknown.
TEST(CellFiles, FileWithoutACellIsReported) {
    test_support::RunFolder dir;
    dir.write("empty._cn", "no domain here\n");
    dir.write("empty._ls", "no table here\n");
    const RunResult r = dir.run({}, "CELL x.red\nCELL empty._cn\nCELL empty._ls\nxx\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(in_order(r.out, {ln("    >>> x.red does not exist !"), ln("   >>> Problem reading PELMOX .red file"),
                                 ln("   >>> Problem reading CELL_NOW ._cn file"),
                                 ln("   >>> Problem reading SAINT ._ls file")}))
        << r.out;
    EXPECT_EQ(r.out.find("Direct cell parameters"), std::string::npos) << r.out;
}

TEST(CellFiles, TwinDomainFileGivesTheFirstDomain) {
    test_support::RunFolder dir;
    dir.write("twin._cn",
              "Cell for domain 1:   10.234  11.345  12.456  90.00 101.23  90.00\n"
              "Cell for domain 2:   10.230  11.350  12.450  90.00 101.20  90.00\n");
    const RunResult r = dir.run({}, "CELL twin._cn\nxx\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(in_order(r.out, {ln("                 .     a =     10.23400 A")})) << r.out;
}
