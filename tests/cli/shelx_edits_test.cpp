// Whole-program runs of the instruction-file edits at the prompt: ABIN and REMOVE_511 in
// expert mode, the weighting scheme of a result file, HFIX relocation then hydrogen removal.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "cli_run.h"
#include "tests/base/output_lines.h"

namespace {

using test_support::framed;
using test_support::RunResult;
using Folder = test_support::RunFolderWithEmptySettings;

}  // namespace

// The second ABIN command names sq without its extension and must reach the same sq.ins. Both
// files are read only after the whole session, so their text shows the sum of all the commands.
TEST(ShelxEdits, AbinAnd511InExpertMode) {
    Folder dir;
    dir.write("sq.ins", "TITL sq\nL.S. 10\nFVAR 1\nEND\n");
    dir.write("sq5.ins", "TITL sq\nL.S. 4 0 0 511\nL.S. 4 0 0 1511\nEND\n");
    const RunResult r = dir.run({}, "EXPERT_MODE\nABIN sq.ins\nABIN sq\nREMOVE_511 sq5.ins\nxx\n");
    EXPECT_EQ(r.status, 0);
    // One ABIN card, placed just before FVAR, although the command ran twice: the second run finds
    // the card and adds none.
    EXPECT_EQ(dir.text("sq.ins"), "TITL sq\nL.S. 10\nABIN\nFVAR 1\nEND\n");
    // Only 511 as a word of its own goes: 1511 keeps its digits, and the blank that stood before
    // 511 stays at the end of the line.
    EXPECT_EQ(dir.text("sq5.ins"), "TITL sq\nL.S. 4 0 0 \nL.S. 4 0 0 1511\nEND\n");
    EXPECT_TRUE(test_support::holds(r.out, framed("    ABIN keyword has been added in the sq.ins file."))) << r.out;
    EXPECT_TRUE(test_support::holds(r.out, framed("    ABIN keyword is already present in the sq.ins file."))) << r.out;
    EXPECT_TRUE(test_support::holds(r.out, framed("    511 code has been removed in the sq5.ins file."))) << r.out;
    EXPECT_FALSE(dir.has("tmp_ABIN.ins") || dir.has("tmp_511.ins"));
}

TEST(ShelxEdits, WeightingSchemeThenHfixAndHydrogenRemoval) {
    Folder dir;
    const std::string head = "TITL job\nCELL 0.71073 10 11 12 90 100 90\nZERR 4 0 0 0 0 0 0\nLATT 1\n"
                             "SYMM -X, 1/2+Y, 1/2-Z\nSFAC C H\nUNIT 24 16\nL.S. 4\nMERG 2\n";
    // Two WGHT cards: 0.1 among the instructions, and 0.05 0.3 after END, which is the one to be
    // carried up.
    const std::string res = head + "WGHT 0.1\nFVAR 1.0\nC1 1 0.1 0.2 0.3 11 0.05\nHKLF 4\nEND\nWGHT 0.05 0.3\n";
    dir.write("job.res", res);
    // With no WGHT card after END there is nothing to take over, so this file must give the
    // refusal message and no no.ins.
    dir.write("no.res", head + "WGHT 0.1\nFVAR 1.0\nC1 1 0.1 0.2 0.3 11 0.05\nHKLF 4\nEND\n");
    const RunResult w = dir.run({}, "READ_INS job.res WGHT\nREAD_INS no.res WGHT\nxx\n");
    EXPECT_EQ(w.status, 0);
    // The values after END replace 0.1 in place, and the card after END is kept as well.
    EXPECT_EQ(dir.text("job.ins"),
              head + "WGHT 0.05 0.3\nFVAR 1.0\nC1 1 0.1 0.2 0.3 11 0.05\nHKLF 4\nEND\nWGHT 0.05 0.3\n");
    EXPECT_EQ(dir.text("job.res"), res);
    EXPECT_TRUE(test_support::holds(w.out, framed("    > Weighting scheme has been updated in job.ins file"))) << w.out;
    EXPECT_TRUE(test_support::holds(w.out, framed("    > Weighting scheme can not be updated !"))) << w.out;
    EXPECT_FALSE(dir.has("no.ins"));

    // This overwrites the job.ins of the first run. H1 has SFAC number 2, which is H in "SFAC C
    // H", and stands between AFIX 43 and AFIX 0.
    dir.write("job.ins", head + "FVAR 1.0\nC1 1 0.1 0.2 0.3 11 0.05\nHFIX 43 C1\nAFIX 43\n"
                                "H1 2 0.1 0.25 0.3 11 -1.2\nAFIX 0\nHKLF 4\nEND\n");
    const RunResult h = dir.run({}, "READ_INS job.ins HFIX NO_H\nxx\n");
    EXPECT_EQ(h.status, 0);
    // The relocation runs first and drops the AFIX lines, so the riding atom stays.
    EXPECT_EQ(dir.text("job.ins"), head + "HFIX 43 C1\nFVAR 1.0\nC1 1 0.1 0.2 0.3 11 0.05\n"
                                          "H1 2 0.1 0.25 0.3 11 -1.2\nHKLF 4\nEND\n");
    const std::string moved =
        framed("    >    1 HFIX instructions have been relocated before the atoms list [job.ins file.]");
    const std::string removed = framed("    > Hydrogen atoms have been removed from job.ins file.");
    const std::size_t at = h.out.find(moved);
    ASSERT_NE(at, std::string::npos) << h.out;
    // The search starts at the relocation message, so a removal reported before it would fail.
    EXPECT_NE(h.out.find(removed, at), std::string::npos) << h.out;
    // The exact set of names also catches a temporary file left by either run.
    EXPECT_EQ(dir.left(), (std::set<std::string>{"job.ins", "job.res", "no.res", "mirvante.cfl", "mirvante.ini", "mirvante.log"}));
}
