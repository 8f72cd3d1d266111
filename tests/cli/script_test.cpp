// Whole-program runs of one-line keyword scripts: given as command-line words, read from an
// ".OOL" file in expert mode, and the one-line journal of a keyboard run replayed whole.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Stop.h"
#include "../base/output_lines.h"
#include "cli_run.h"

namespace {

using test_support::count_of;
using test_support::holds;
using test_support::in_order;
using test_support::lines_of;
using test_support::RunResult;
using Folder = test_support::RunFolderWithEmptySettings;

// The tests look for this text only to find it absent: a script run that fell back to asking for
// keywords would print it.
const std::string kPrompt = "   > Enter keyword: ";
// Ends with a line end so that a test can append further options, which then fall in the same
// section.
const std::string kExpert = "[OPTIONS]\nExpertMode = 1\n";

// A console line: the program writes its texts after two blanks.
std::string shown(const std::string& text) { return "  " + text; }
// Goes through shown(), so the line searched for starts with three blanks: two from the console
// margin, one from the text itself.
std::string instruction(const std::string& piece) { return shown(" ... MIRVANTE instruction: " + piece); }

// Walks the lines from the end and skips those that are empty or hold only blanks. The line comes
// back with its leading blanks, so compare it with a shown() text; output without any text gives
// an empty string.
std::string last_line(const std::string& out) {
    const std::vector<std::string> lines = lines_of(out);
    for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
        if (it->find_first_not_of(' ') != std::string::npos) return *it;
    }
    return "";
}

// The semicolons separate keywords even inside a word: "90;spgr" ends the CELL piece and starts
// the next, so the words up to "m;" come out as SPGR F D -3 M.
TEST(Scripts, CellAndSpaceGroupRunThenTheProgramStops) {
    Folder dir;
    const RunResult r = dir.run({";cell", "5.43", "5.43", "5.43", "90", "90", "90;spgr", "f", "d", "-3", "m;"}, "");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(in_order(r.out, {instruction("CELL 5.43 5.43 5.43 90 90 90"),
                                 shown("  > CELL PARAMETERS:       5.4300      5.4300      5.4300      90.000      90.000      90.000"),
                                 instruction("SPGR F D -3 M"), shown("  > SPACE GROUP : F D -3 M")}));
    // The ordered search would also pass if the instruction ran twice; the count rules that out.
    EXPECT_EQ(count_of(r.out, instruction("SPGR F D -3 M")), 1);
    EXPECT_FALSE(holds(r.out, kPrompt));
    EXPECT_FALSE(holds(r.out, "All MIRVANTE results"));  // no end-of-program messages
    EXPECT_FALSE(holds(r.out, "Wrong command line"));
    // The log is searched for the text without the two blanks that shown() adds on the console.
    EXPECT_TRUE(holds(dir.text("mirvante.log"), " ... MIRVANTE instruction: SPGR F D -3 M"));
}

TEST(Scripts, SfacInAScriptStopsWithoutReadingAUnitLine) {
    Folder dir;
    // The UNIT line waits on standard input, so a program that went on to read it would find one;
    // the missing-UNIT message shows that it was left there.
    const RunResult r = dir.run({";sfac", "c", "h;cell", "5", "5", "5", "90", "90", "90;"}, "UNIT 4 8\n");
    EXPECT_EQ(r.status, base::FAILED_RUN_STATUS);
    EXPECT_TRUE(in_order(r.out, {instruction("SFAC C H"), shown("  ! UNIT string is missing ! ")}));
    EXPECT_FALSE(holds(r.out, "MIRVANTE instruction: CELL"));
}

TEST(Scripts, OolFileInExpertModeRunsAsAScript) {
    Folder dir;
    dir.write("mirvante.ini", kExpert);
    // A backslash opens the script line, and the lower-case keywords are echoed in capitals.
    dir.write("run.ool", "\\ cell 5 5 5 90 90 90 ; spgr p 1\n");
    const RunResult r = dir.run({"run.ool"}, "");
    EXPECT_EQ(r.status, base::FAILED_RUN_STATUS);
    EXPECT_TRUE(in_order(r.out, {instruction("CELL 5 5 5 90 90 90"), shown(" ... Wrong command line: SPGR P 1")}));
    // The refusal has to be the last text printed, so nothing may follow it, not even an
    // end-of-program message.
    EXPECT_EQ(last_line(r.out), shown(" ... Wrong command line: SPGR P 1"));
}

// The one-line journal of a long keyboard run is replayed to its last line.
TEST(Scripts, TheJournalOfAKeyboardRunReplaysWhole) {
    // Both runs share this folder: the second finds the journal and the settings that the first
    // one used.
    Folder dir;
    dir.write("mirvante.ini", kExpert + "CreateOol = 1\n");
    std::string typed = "CELL 5 5 5 90 90 90\n";
    for (int i = 1; i <= 40; ++i) typed += "TITL journal line " + std::to_string(i) + " of a long session at the prompt\n";
    typed += "XX\n";
    const RunResult first = dir.run({}, typed);
    EXPECT_EQ(first.status, 0);
    const std::string journal = dir.text("mirvante.ool");
    // The forty titles alone give 9 x 51 + 31 x 52 = 2071 characters before any separator. A
    // shorter journal would prove nothing about long lines, so the test stops here.
    ASSERT_GT(journal.size(), 2048u);
    EXPECT_TRUE(journal.starts_with("\\ CELL 5 5 5 90 90 90 ; TITL journal line 1 of")) << journal;

    const RunResult replay = dir.run({"mirvante.ool"}, "");
    EXPECT_EQ(replay.status, 0);
    // The journal keeps the case as typed, while the replay echoes capitals. For title 40 the
    // keyword's own answer is expected too, which shows that the last piece was carried out and
    // not just echoed.
    EXPECT_TRUE(in_order(replay.out, {instruction("CELL 5 5 5 90 90 90"),
                                      instruction("TITL JOURNAL LINE 1 OF A LONG SESSION AT THE PROMPT"),
                                      instruction("TITL JOURNAL LINE 40 OF A LONG SESSION AT THE PROMPT"),
                                      shown("  . TITL: JOURNAL LINE 40 OF A LONG SESSION AT THE PROMPT")}));
    EXPECT_EQ(count_of(replay.out, instruction("CELL 5 5 5 90 90 90")), 1);
    EXPECT_FALSE(holds(replay.out, "Wrong command line"));
    EXPECT_FALSE(holds(replay.out, kPrompt));
    // In expert mode the command log keeps the script that ran.
    EXPECT_TRUE(holds(dir.text("mirvante_cmd.log"), "MIRVANTE \\ CELL 5 5 5 90 90 90 ; TITL journal line 1 of"));
}

// An operator is recorded silently (the dispatch prints the operators); one without commas
// is refused, the script goes on, and the run then ends failed.
TEST(Scripts, SymmetryOperatorsAreRecordedOrRefused) {
    Folder dir;
    const RunResult r = dir.run({";symm", "-x+1/2,", "y,", "-z;symm", "x", "y", "z;so_xxx", "2_555;"}, "");
    EXPECT_EQ(r.status, base::FAILED_RUN_STATUS);
    EXPECT_TRUE(in_order(r.out, {instruction("SYMM -X+1/2, Y, -Z"), instruction("SYMM X Y Z"), "   ",
                                 shown("   Wrong input format of symmetry operator: use comma !!"), "   ",
                                 instruction("SO_XXX 2_555")}));
    // Exactly one refusal for two operators: the one with commas was accepted.
    EXPECT_EQ(count_of(r.out, shown("   Wrong input format of symmetry operator: use comma !!")), 1);
    EXPECT_FALSE(holds(r.out, "Error reading"));
}

TEST(Scripts, AnUnknownKeywordStopsTheScript) {
    Folder dir;
    // Here a bar opens and closes the script, with semicolons still between the keywords. The
    // piece HELLO is echoed before it is found to be unknown, hence the order expected below.
    const RunResult r = dir.run({"|hello;cell", "5", "5", "5", "90", "90", "90;|"}, "");
    EXPECT_EQ(r.status, base::FAILED_RUN_STATUS);
    EXPECT_TRUE(in_order(r.out, {instruction("HELLO"), shown("  > Unknown HELLO keyword"), shown("  MIRVANTE will be stopped.")}));
    EXPECT_FALSE(holds(r.out, "MIRVANTE instruction: CELL"));
}

}  // namespace
