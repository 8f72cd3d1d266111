// Whole-program runs of command lists with a refused step: a command file named on the command
// line (".cfl" and another extension), a one-line script (its words and the ".OOL" file of expert
// mode), a command file chosen at the start menu. The refusal is said, the list runs on to its
// end, and the run then ends with the failed-run status; a list without a refused step ends well.
// At the keyboard, and from a piped input read as the keyboard, a refused keyword is said and the
// run's status stays as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "../base/output_lines.h"
#include "base/Stop.h"
#include "cli_run.h"

namespace {

using test_support::holds;
using test_support::RunResult;
using Folder = test_support::RunFolderWithEmptySettings;

std::string data_file(const std::string& name) {
    return test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/" + name);
}

const std::string kMissing = "    >>> nosuch.cif does not exist !\n";
const std::string kNoCell = "    Cell parameters are missing : CREATE_INS can not be performed !\n";
const std::string kInsWritten = "NaCl_CIF.INS";

// The folder of a run: NaCl, and what the runs of this file leave beside it.
std::set<std::string> placed_and(const std::set<std::string>& more) {
    std::set<std::string> names = {"mirvante.ini", "mirvante.log", "NaCl.cif"};
    names.insert(more.begin(), more.end());
    return names;
}

void place(const Folder& dir) { dir.write("NaCl.cif", data_file("real/cif/NaCl.cif")); }

struct ListCase {
    const char* name;
    std::string list;  // one keyword a line
    int status;
    std::vector<std::string> said;  // in this order
    bool ins_written;
};

void PrintTo(const ListCase& c, std::ostream* os) { *os << c.name; }

std::vector<ListCase> list_cases() {
    return {
        // A refused read and the writer after it, which refuses too: both run, the run ends failed.
        {"refused_read_then_writer", "READ_CIF nosuch.cif\nCREATE_INS\nEND\n", base::FAILED_RUN_STATUS,
         {kMissing, "Input command: CREATE_INS", kNoCell}, false},
        // The refused step first, then a good read and its product: all run, and the end fails.
        {"refused_then_good", "READ_CIF nosuch.cif\nREAD_CIF NaCl.cif\nCREATE_INS\nEND\n", base::FAILED_RUN_STATUS,
         {kMissing, "Input command: CREATE_INS"}, true},
        {"good", "READ_CIF NaCl.cif\nCREATE_INS\nEND\n", 0, {"Input command: CREATE_INS"}, true},
        // An exit word that ends the program after a refused step ends it failed.
        {"refused_then_xx", "READ_CIF nosuch.cif\nXX\n", base::FAILED_RUN_STATUS, {kMissing}, false},
        {"good_then_xx", "READ_CIF NaCl.cif\nXX\n", 0, {}, false},
    };
}

class CommandFileTest : public ::testing::TestWithParam<ListCase> {};

// The list as a command file named on the command line.
TEST_P(CommandFileTest, RunsToItsEndThenTellsARefusedStep) {
    const ListCase& c = GetParam();
    Folder dir;
    place(dir);
    dir.write("j1.cfl", c.list);
    const RunResult r = dir.run({"j1.cfl"}, "");
    EXPECT_EQ(r.status, c.status) << r.out;
    EXPECT_TRUE(test_support::texts_in_order(r.out, c.said)) << r.out;
    std::set<std::string> expected = placed_and({"j1.cfl"});
    if (c.ins_written) expected.insert(kInsWritten);
    EXPECT_EQ(dir.left(), expected) << r.out;
}

INSTANTIATE_TEST_SUITE_P(Lists, CommandFileTest, ::testing::ValuesIn(list_cases()),
                         [](const auto& info) { return std::string(info.param.name); });

// The list as a one-line script: the words of the command line, pieces ended by ";".
TEST(CommandLists, ScriptRunsToItsEndThenTellsARefusedPiece) {
    for (const auto& [words, status, ins] :
         std::vector<std::tuple<std::vector<std::string>, int, bool>>{
             {{";READ_CIF", "nosuch.cif;CREATE_INS;"}, base::FAILED_RUN_STATUS, false},
             {{";READ_CIF nosuch.cif;READ_CIF NaCl.cif;CREATE_INS;"}, base::FAILED_RUN_STATUS, true},
             {{";READ_CIF NaCl.cif;CREATE_INS;"}, 0, true}}) {
        SCOPED_TRACE(words.front());
        Folder dir;
        place(dir);
        const RunResult r = dir.run(words, "");
        EXPECT_EQ(r.status, status) << r.out;
        EXPECT_TRUE(holds(r.out, " ... MIRVANTE instruction: CREATE_INS\n")) << r.out;
        EXPECT_EQ(dir.left(), placed_and(ins ? std::set<std::string>{kInsWritten} : std::set<std::string>{})) << r.out;
    }
}

// The script of an ".OOL" file, in expert mode.
TEST(CommandLists, OolScriptWithARefusedPieceEndsFailed) {
    for (const auto& [script, status] : std::vector<std::pair<std::string, int>>{
             {";READ_CIF nosuch.cif;CREATE_INS;\n", base::FAILED_RUN_STATUS}, {";READ_CIF NaCl.cif;CREATE_INS;\n", 0}}) {
        SCOPED_TRACE(script);
        Folder dir;
        place(dir);
        dir.write("mirvante.ini", "[OPTIONS]\nExpertMode = 1\n");
        dir.write("job.ool", script);
        const RunResult r = dir.run({"job.ool"}, "");
        EXPECT_EQ(r.status, status) << r.out;
        EXPECT_TRUE(holds(r.out, " ... MIRVANTE instruction: CREATE_INS\n")) << r.out;
    }
}

// A command file of another extension runs line by line as a .cfl does, to its end.
TEST(CommandLists, CommandFileOfAnotherExtensionWithARefusedStepEndsFailed) {
    for (const auto& [list, status] : std::vector<std::pair<std::string, int>>{
             {"READ_CIF nosuch.cif\nCREATE_INS\n", base::FAILED_RUN_STATUS}, {"READ_CIF NaCl.cif\nCREATE_INS\n", 0}}) {
        SCOPED_TRACE(list);
        Folder dir;
        place(dir);
        dir.write("job.txt", list);
        const RunResult r = dir.run({"job.txt"}, "");
        EXPECT_EQ(r.status, status) << r.out;
    }
}

// A command file chosen at the start menu (choice 2): its keywords are recorded and run, the run
// goes on at the menu, and its end tells the refused step.
TEST(CommandLists, CommandFileChosenAtTheMenuWithARefusedStepEndsTheRunFailed) {
    for (const auto& [list, status] : std::vector<std::pair<std::string, int>>{
             {"READ_CIF nosuch.cif\nCREATE_INS\n", base::FAILED_RUN_STATUS}, {"READ_CIF NaCl.cif\nCREATE_INS\n", 0}}) {
        SCOPED_TRACE(list);
        Folder dir;
        place(dir);
        dir.write("job.cfl", list);
        // END leaves the prompt for the menu; 2 asks for the file; 0 ends the program.
        const RunResult r = dir.run({}, "END\n2\njob.cfl\n0\n");
        EXPECT_EQ(r.status, status) << r.out;
        EXPECT_TRUE(holds(r.out, "Enter input file (.CFL)")) << r.out;
    }
}

// At the keyboard, and from a piped input read as the keyboard, the refusal is said and the run
// goes on with its status as it was.
TEST(CommandLists, RefusedKeywordAtTheKeyboardLeavesTheStatus) {
    Folder dir;
    place(dir);
    const RunResult r = dir.run({}, "READ_CIF nosuch.cif\nCREATE_INS\nFOO_BAR\nXX\n");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_TRUE(test_support::texts_in_order(r.out, {kMissing, kNoCell, "Unknown FOO_BAR keyword !"})) << r.out;
}

// Refusals of every kind, each alone in a command file before a good last step: each is said,
// the last step runs, and the run ends failed.
TEST(CommandLists, EveryKindOfRefusedStepEndsACommandFileFailed) {
    const std::vector<std::pair<std::string, std::string>> steps = {
        {"FOO_BAR", "Unknown FOO_BAR keyword !"},
        {"CELL " + std::string(260, '5'), "Line longer than 256 characters refused"},
        {"READ_INS nosuch.ins", ">>> nosuch.ins does not exist !"},
        {"FILE nosuch.hkl", ">>> nosuch.hkl does not exist !"},
        {"READ_FCF nosuch.fcf", ">>> nosuch.fcf does not exist !"},
        {"CREATE_INS", "CREATE_INS can not be performed !"},
        {"SPGR", "Argument(s) is(are) mandatory for SPGR keyword"},
        {"SPGR X Y Z", "SPGR: the space group X Y Z is refused"},
        {"CELL 5 5 5 90 90 200", "Wrong angles values !!"},
        {"WAVE -1", "WAVE: the wavelength -1 is refused"},
        {"CELL 5 5 5 90 90 90\nSPGR P 1\nSF_HKL 1 1 1", "!! No input atoms !!"},
        {"CREATE_XYZ", "!! No input atoms !!"},
        {"READ_CIF NaCl.cif\nGEN_HKL 2THETA_MIN=60 2THETA_MAX=5 PAT", "is not below 2THETA_MAX"},
    };
    for (const auto& [step, said] : steps) {
        SCOPED_TRACE(step);
        Folder dir;
        place(dir);
        dir.write("j.cfl", step + "\nREAD_CIF NaCl.cif\nEND\n");
        const RunResult r = dir.run({"j.cfl"}, "");
        EXPECT_EQ(r.status, base::FAILED_RUN_STATUS) << r.out;
        EXPECT_TRUE(test_support::texts_in_order(r.out, {said, "Input command: READ_CIF NACL.CIF"})) << r.out;
    }
}

}  // namespace
