// Structure files of other programs read whole: named on the command line or at the prompt.
#include <gtest/gtest.h>

#include <string>

#include "tests/base/output_lines.h"
#include "tests/cli/cli_run.h"

using test_support::in_order;
using test_support::RunResult;

namespace {

using Folder = test_support::RunFolder;

std::string line(const std::string& text) { return "  " + text; }
const std::string kBlank = "   ";

const std::string kNaCl =
    "CELL 5.6402 5.6402 5.6402 90.000 90.000 90.000\n"
    "natom 2\n"
    "Na1 11 0.0 0.0 0.0 1.0 0.5\n"
    "Cl1 17 0.5 0.5 0.5 1.0 0.6\n"
    "rgnr 225\n";

}  // namespace

TEST(StructureFiles, APowderCellFileOnTheCommandLine) {
    Folder dir;
    dir.write("nacl.cel", kNaCl);
    const RunResult r = dir.run({"nacl.cel"}, "");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(in_order(r.out, {line("     > CELL PARAMETERS:    5.64020    5.64020    5.64020   90.00000   90.00000   90.00000"),
                                 kBlank, line("     > ATOM:    Na1    0.00000 0.00000 0.00000 1.00000 0.50000"),
                                 line("     > ATOM:    Cl1    0.50000 0.50000 0.50000 1.00000 0.60000"), kBlank,
                                 line("     > SPACE GROUP : F m -3 m")}));
}
