// Structure files of other programs read whole: named on the command line or at the prompt.
#include <gtest/gtest.h>

#include <string>

#include "tests/base/output_lines.h"
#include "tests/cli/cli_run.h"
#include "tests/support/structure_fixtures.h"

using test_support::in_order;
using test_support::RunResult;

namespace {

using test_support::kNaClCel;
using Folder = test_support::RunFolder;

// Adds the console's margin of two spaces; a blank console line is the three spaces of kBlank.
std::string line(const std::string& text) { return "  " + text; }
const std::string kBlank = "   ";

}  // namespace

TEST(StructureFiles, APowderCellFileOnTheCommandLine) {
    Folder dir;
    dir.write("nacl.cel", kNaClCel);
    // No keyword is typed: naming the file is enough to have it read. The lines must come in this
    // order, with the group after the atoms.
    const RunResult r = dir.run({"nacl.cel"}, "");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(in_order(r.out, {line("     > CELL PARAMETERS:    5.64020    5.64020    5.64020   90.00000   90.00000   90.00000"),
                                 kBlank, line("     > ATOM:    Na1    0.00000 0.00000 0.00000 1.00000 0.50000"),
                                 line("     > ATOM:    Cl1    0.50000 0.50000 0.50000 1.00000 0.60000"), kBlank,
                                 line("     > SPACE GROUP : F m -3 m")}));
}

// At the prompt the three readers take their files, and what they read is the model of the
// keywords that follow.
TEST(StructureFiles, ReadersAtThePrompt) {
    Folder dir;
    dir.write("nacl.cel", kNaClCel);
    dir.write("cu.ace",
              "a=3.615 b=3.615 c=3.615\nalpha=90.000 beta=90.000 gamma=90.000\nSpace Group Number=225\n"
              "Number of positions in Cell=1\nAtom  Name  X  Y  Z  Oxi  Occ\nCu1 Cu 0.00000 0.00000 0.00000 1 1.000\n");
    dir.write("t.pdb",
              "CRYST1   10.000   12.000   14.000  90.00 100.00  90.00 P 1 21 1      2\n"
              "ATOM      1  N1  ALA A   1       0.271   2.400   4.136  1.00 20.00           N\nEND\n");
    const RunResult r = dir.run({}, "READ_CEL nacl.cel\nREAD_ACE cu.ace\nREAD_PDB t.pdb\nWRITE_CELL\nxx\n");
    EXPECT_EQ(r.status, 0);
    // The PDB's Cartesian angstroms become fractions of the cell: y = 2.400 / 12 = 0.20000, z =
    // 4.136 / (14 sin 100) = 0.29999, and x = (0.271 - 0.29999 * 14 cos 100) / 10 = 0.10003. The B
    // of 20 passes through unchanged.
    EXPECT_TRUE(in_order(r.out, {line("     > SPACE GROUP : F m -3 m"), line("     > ATOM           :    Cu1    0.00000 0.00000 0.00000 1.00000"),
                                 line("     > SPACE GROUP    : P 1 21 1"),
                                 line("     > ATOM:  N1    N      0.10003 0.20000 0.29999  1.0000 20.000")}))
        << r.out;
    // Fails when a keyword is answered as not available and the next prompt shows another READ_
    // keyword.
    EXPECT_FALSE(test_support::holds(r.out, "not available yet.\n  > READ_")) << r.out;
}
