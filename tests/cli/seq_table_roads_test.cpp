// The sequential-refinement table reached from the command line and from the prompt.
#include <gtest/gtest.h>

#include <string>

#include "cli_run.h"
#include "tests/base/output_lines.h"

namespace {
using test_support::holds;

std::string fixture() { return test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/seq/run.SEQ"); }

TEST(SeqTableRoads, BothRoadsWriteTheSameTable) {
    test_support::RunFolderWithEmptySettings line_dir;
    line_dir.write("run.SEQ", fixture());
    const auto by_line = line_dir.run({"SEQ=run.SEQ"}, "");
    EXPECT_EQ(by_line.status, 0) << by_line.out;
    ASSERT_TRUE(line_dir.has("run_table.seq")) << by_line.out;

    // A second, empty folder: the table compared below can then come only from the prompt run, not
    // be left over from the command-line run.
    test_support::RunFolderWithEmptySettings prompt_dir;
    prompt_dir.write("run.SEQ", fixture());
    const auto at_prompt = prompt_dir.run({}, "READ_SEQ run.SEQ\nEND\n");
    EXPECT_EQ(at_prompt.status, 0) << at_prompt.out;
    EXPECT_TRUE(holds(at_prompt.out, "   >>> run_table.seq file has been created."));
    EXPECT_EQ(prompt_dir.text("run_table.seq"), line_dir.text("run_table.seq"));
    // Equal tables could still be equally wrong, so one row is pinned too, with its padding and
    // tabs: run_0001.dat and its value 10.00.
    EXPECT_TRUE(holds(line_dir.text("run_table.seq"), "  run_0001.dat           \t   10.00 \t"));
}

TEST(SeqTableRoads, TooManyPhasesLeavesTheSessionRunning) {
    test_support::RunFolderWithEmptySettings dir;
    dir.write("run.SEQ", "NEW_REFINEMENT  a.dat\nNPHASE 10\nNUMPAR 0\n");
    const auto r = dir.run({}, "READ_SEQ run.SEQ\nREF\nEND\n");
    // Refusing the table does not fail the session: the status stays 0, and REF, typed after
    // READ_SEQ, gets its own answer.
    EXPECT_EQ(r.status, 0) << r.out;
    // One string with its line breaks, so both counts read (10 and 0) must come directly before
    // the refusal, in this order.
    EXPECT_TRUE(holds(r.out, "   > number of phases            :  10\n   > number of refined parameters:   0\n   \n   Number of phases too large !!\n")) << r.out;
    // The next keyword still runs.
    EXPECT_TRUE(holds(r.out, "   >> Reference not implemented."));
    // The refusal must not leave an empty or partial table behind.
    EXPECT_FALSE(dir.has("run_table.seq"));
}

}  // namespace
