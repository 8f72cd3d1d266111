// Whole-program runs: the built program in a temporary folder, a script on standard input.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "base/Stop.h"
#include "cli_run.h"

namespace {

namespace fs = std::filesystem;
using test_support::RunFolder;
using test_support::RunResult;

RunResult run_in_temp_folder(const std::string& input) {
    RunFolder dir;
    return dir.run({}, input);
}

// Without MIRVANTE and QUENDRAL and without a settings file in the current folder, the
// settings are not looked for anywhere: nothing is shown and the defaults stay.
const std::string kNoSettings;
// With no word left the road is the keyword prompt.
const std::string kPrompt = "   > Enter keyword: \n";

bool starts_with(const std::string& s, const std::string& prefix) { return s.compare(0, prefix.size(), prefix) == 0; }
// The script runner announces the one piece; DEBUG outside expert mode does nothing more.
const std::string kScriptRoad = "   \n   ... MIRVANTE instruction: DEBUG NO_LOG\n   \n";

}  // namespace

TEST(Startup, EndsInOrderWithStatusZero) {
    EXPECT_EQ(run_in_temp_folder("").status, 0);
    EXPECT_EQ(run_in_temp_folder("hello\nEND\n").status, 0);
}

TEST(Startup, WithoutWordsTheRunReachesItsRoadAndWritesNothing) {
    RunFolder dir;
    fs::create_directory(dir.path() / "install");
    const RunResult r = dir.run({}, "", {{"MIRVANTE", (dir.path() / "install").string()}});
    EXPECT_EQ(r.status, 0);
    const std::string start_up = "   \n"
                                 "  !! " + (dir.path() / "install").string() +
                                 "/mirvante.ini does not exist. Default values will be used !!\n"
                                 "   \n"
                                 "   The input is no terminal: no pause, no line of it is skipped.\n";
    EXPECT_TRUE(starts_with(r.out, start_up)) << r.out;
    // Then the road: with no word left, the keyword prompt, which end of input ends.
    EXPECT_NE(r.out.find(kPrompt, start_up.size()), std::string::npos) << r.out;
    // No debug file, no command log, no run counter, no scratch; the log is there because the
    // missing settings file is told in it as well.
    EXPECT_EQ(dir.left(), (std::set<std::string>{"install", "mirvante.log"}));
    EXPECT_TRUE(fs::is_empty(dir.path() / "install"));
}

TEST(Startup, AScriptGoesToTheScriptRunnerWithoutTheOptionWords) {
    RunFolder dir;
    const RunResult r = dir.run({";DEBUG", "NO_LOG;"}, "\n\n");
    EXPECT_EQ(r.status, 0);
    // The settings are read once more at stage "1" by the script runner, never at stage "2".
    EXPECT_EQ(r.out, kNoSettings + kNoSettings + kScriptRoad);
    // DEBUG and NO_LOG inside a script are not option words: no debug file, and the log that
    // the script runner opens is there.
    EXPECT_EQ(dir.left(), std::set<std::string>{"mirvante.log"});
    EXPECT_EQ(dir.text("mirvante.log"), "  \n   ... MIRVANTE instruction: DEBUG NO_LOG\n  \n");
}

TEST(Startup, OptionWordsAreAppliedBeforeTheRoad) {
    RunFolder dir;
    const RunResult r = dir.run({"debug", "x.cif", "NO_OUT"}, "");
    // x.cif is missing and no other file is given: the run has failed.
    EXPECT_EQ(r.status, base::FAILED_RUN_STATUS);
    // The road receives x.cif alone: the option words are gone from its line.
    EXPECT_TRUE(starts_with(r.out, kNoSettings + "   \n      >>> x.cif does not exist !\n")) << r.out;
    EXPECT_EQ(dir.left(), (std::set<std::string>{"mirvante.log", "mirvante_debug.txt"}));
    const std::string debug = dir.text("mirvante_debug.txt");
    EXPECT_NE(debug.find("      MIRVANTE_debug.txt file (MIRVANTE version : 26.06)\n"
                         "           . debug level : 1\n"),
              std::string::npos);
    EXPECT_NE(debug.find(" COMMAND LINE : \n"
                         " debug x.cif NO_OUT\n"
                         " . arg_1 : debug\n"
                         " . arg_2 : x.cif\n"
                         " . arg_3 : NO_OUT\n"
                         "\n"
                         " NEW COMMAND LINE : \n"
                         " x.cif\n"),
              std::string::npos)
        << debug;
}

TEST(Startup, TooManyWordsAreRefusedInOrder) {
    RunFolder dir;
    const RunResult r = dir.run(std::vector<std::string>(11, "x.cif"), "\n\n");
    EXPECT_EQ(r.status, base::FAILED_RUN_STATUS);
    EXPECT_EQ(r.out, kNoSettings +
                         "   \n"
                         "   Number of arguments in the command line too large (max. = 10) !\n"
                         "   Program will be stopped.\n"
                         "   \n"
                         "   Press <Enter> key to continue.\n");
    // The refusal also reaches a fresh log.
    EXPECT_NE(dir.text("mirvante.log").find("Number of arguments in the command line too large"), std::string::npos);
}

TEST(Startup, OutsideExpertModeAnOolWordIsAnOrdinaryWord) {
    RunFolder dir;
    dir.write("old.ool", "\\ keys ; \\\n");
    const RunResult r = dir.run({"old.ool"}, "");
    // The word reaches the road as an input file, a command file as a .cfl is; its line is not
    // taken as a command line of words but as a keyword line, unknown, so the list ends failed.
    EXPECT_NE(r.out.find("    Input MIRVANTE file: old.ool\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("> Unknown \\ keyword !"), std::string::npos) << r.out;
    EXPECT_EQ(r.status, base::FAILED_RUN_STATUS);
}
