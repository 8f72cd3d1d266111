// Whole-program runs of the roads: the start menu as a new user meets it, the first
// command-line words and the input files named on the command line. Every run ends in order,
// with exit status 0 unless it failed.
#include <gtest/gtest.h>

#include <set>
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
// An empty settings file: the defaults, and no warning waiting for Enter.
using Folder = test_support::RunFolderWithEmptySettings;

const std::string kMenuHead = "    ****           MIRVANTE main menu          ****";
const std::string kChoice = "      Enter your choice [def=1] : ";
// What the menu says when the input ends there.
const std::string kInputEnds = "     > End of input: no choice read, the program stops.";
const std::string kPrompt = "   > Enter keyword: ";
const std::string kClosing = "     All MIRVANTE results are stored in mirvante.log file. ";

// The title lines of the tutorial and example menus.
const std::string kTutorialsHead = "    ****           MIRVANTE tutorials        ****";
const std::string kCflExamplesHead = "    ****      Examples of MIRVANTE .cfl input files      ****";
const std::string kScriptsHead = "    ****      Examples of MIRVANTE scripts      ****";
const std::string kTitleLine = "      *                  M   I   R   V   A   N   T   E                *";

TEST(RoadsMenu, DefaultRunOpensThePromptAndLeavingItShowsTheMenu) {
    Folder dir;
    // QUIT at the prompt shows the menu; 1 opens the prompt again; 0 stops without closing lines.
    const RunResult r = dir.run({}, "QUIT\n1\nquit\n0\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(in_order(r.out, {kPrompt, kMenuHead, kChoice, kPrompt, kMenuHead, kChoice}));
    EXPECT_EQ(count_of(r.out, kMenuHead), 2);
    EXPECT_FALSE(holds(r.out, "All MIRVANTE results"));
    EXPECT_TRUE(dir.has("mirvante.log"));
}

// Settings of a user who wants the menu, with a browser that only prints the address.
const std::string kMenuSettings =
    "[EXTERNAL APPLICATIONS]\n"
    "browser = \"echo\"\n"
    "[OPTIONS]\n"
    "SkipStartMenu = 0\n";

TEST(RoadsMenu, NewUserWalksEveryChoiceThenInputEnds) {
    Folder dir;
    dir.write("mirvante.ini", kMenuSettings);
    // 1 and END; 2 with no file; the four documentation choices, each with its Enter; the
    // web site; the three sub-menus, each left with 0; then the input ends at the menu.
    const RunResult r = dir.run({}, "1\nEND\n2\n\n3\n\n4\n\n5\n\n6\n\n7\n9\n0\n10\n0\n11\n0\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(in_order(r.out, {kMenuHead,
                                 kChoice,
                                 kPrompt,
                                 kMenuHead,
                                 "   >> Enter input file (.CFL): ",
                                 "  " + std::string(68, '%'),
                                 kMenuHead,
                                 "     MIRVANTE manual stored in mirvante_manual.txt file. ",
                                 kMenuHead,
                                 "     MIRVANTE keys stored in MIRVANTE_keys.txt file. ",
                                 kMenuHead,
                                 "     MIRVANTE commands line arguments stored in MIRVANTE_cla.txt file. ",
                                 kMenuHead,
                                 "     MIRVANTE news in MIRVANTE_news.txt file. ",
                                 kMenuHead,
                                 "https://www.example.org/mirvante",
                                 kMenuHead,
                                 kTutorialsHead,
                                 kMenuHead,
                                 kCflExamplesHead,
                                 kMenuHead,
                                 kScriptsHead,
                                 kMenuHead,
                                 kChoice}));
    EXPECT_EQ(count_of(r.out, kMenuHead), 11);
    EXPECT_FALSE(holds(r.out, "All MIRVANTE results"));
    const std::vector<std::string> lines = lines_of(r.out);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[lines.size() - 3], kChoice);
    EXPECT_EQ(lines.back(), kInputEnds);
}

TEST(RoadsMenu, UpdateChoiceOpensTheDownloadAndEnds) {
    Folder dir;
    dir.write("mirvante.ini", kMenuSettings);
    const RunResult r = dir.run({}, "8\n1\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(in_order(r.out, {kChoice, "    ... Connection to the MIRVANTE server to download lastest version.",
                                 "        [https://www.example.org/zarud/mirvante/mirvante.exe]",
                                 "https://www.example.org/zarud/mirvante/mirvante.exe", "   ",
                                 "        Please save the mirvante.exe file in the  folder."}));
    EXPECT_EQ(count_of(r.out, kMenuHead), 1);
}

TEST(RoadsMenu, EndOfInputAtTheMenuStopsInOrder) {
    Folder dir;
    const RunResult r = dir.run({"MENU"}, "");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(count_of(r.out, kMenuHead), 1);
    const std::vector<std::string> lines = lines_of(r.out);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[lines.size() - 3], kChoice);
    EXPECT_EQ(lines.back(), kInputEnds);
}

TEST(RoadsMenu, StopWordsAndWordsThatMatchNothing) {
    for (const char* stop : {"0", "x", "X", "xx", "exit", "Exit", "EXITS"}) {
        Folder dir;
        // Each answer that matches nothing shows the menu again; then the stop word.
        const RunResult r = dir.run({"MENU"}, std::string("03\n3.\n12\nq\n00\nQUIT\n") + stop + "\n");
        EXPECT_EQ(r.status, 0) << stop;
        EXPECT_EQ(count_of(r.out, kMenuHead), 7) << stop;
        EXPECT_FALSE(holds(r.out, "All MIRVANTE results")) << stop;
        EXPECT_FALSE(holds(r.out, "Enter keyword")) << stop;
    }
}

TEST(RoadsMenu, BlankAnswerIsTheKeywordPromptAndXxThereEndsWithClosingLines) {
    Folder dir;
    const RunResult r = dir.run({"MENU"}, "   \nXX\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(in_order(r.out, {kMenuHead, kChoice, kPrompt, kClosing}));
}

// A script that gives no Enter for the waits of the menu runs the same: a wait takes only an
// empty line of a script, and the next choice is read as a choice.
TEST(RoadsMenu, AScriptWithoutTheEnterLinesWalksTheSameChoices) {
    Folder with, without;
    const RunResult a = with.run({"MENU"}, " 3\n\n4\n\n5\n\n6\n\n0\n");
    const RunResult b = without.run({"MENU"}, " 3\n4\n5\n6\n0\n");
    EXPECT_EQ(b.status, 0);
    EXPECT_EQ(b.out, a.out);
    EXPECT_EQ(without.left(), with.left());
    EXPECT_EQ(test_support::count_of(b.out, "   Press <Enter> key to continue."), 4) << b.out;
}

TEST(RoadsMenu, DocumentationChoicesWriteTheirFiles) {
    Folder dir;
    // " 3" is choice 3; each documentation choice waits for Enter.
    const RunResult r = dir.run({"MENU"}, " 3\n\n4\n\n5\n\n6\n\n0\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(in_order(
        r.out, {"     MIRVANTE has been created to perform basic crystallographic calculations or",
                "    >>> LIST OF MIRVANTE KEYWORDS:", "    > CELL:", "   >>> List of MIRVANTE commands line arguments :",
                "       -----------------------------------------", "     > MAN  :", "   ",
                "     MIRVANTE manual stored in mirvante_manual.txt file. ", "   Press <Enter> key to continue."}));
    EXPECT_TRUE(in_order(r.out, {"     > MIRVANTE keywords list:", "   ", "   ",
                                 "     MIRVANTE keys stored in MIRVANTE_keys.txt file. "}));
    EXPECT_TRUE(in_order(r.out, {"       ----------------------------------------", "     > MAN  :",
                                 "     MIRVANTE commands line arguments stored in MIRVANTE_cla.txt file. "}));
    EXPECT_TRUE(in_order(r.out, {"       Main new features implemented in MIRVANTE:",
                                 "     MIRVANTE news in MIRVANTE_news.txt file. "}));
    // Each closing line names its file as it is in the folder.
    const std::set<std::string> left = dir.left();
    for (const char* f : {"mirvante_manual.txt", "MIRVANTE_keys.txt", "MIRVANTE_cla.txt", "MIRVANTE_news.txt"}) {
        EXPECT_TRUE(left.contains(f)) << f;
    }
    // The log goes on after each choice: the closing lines of all four are in it.
    const std::string log = dir.text("mirvante.log");
    EXPECT_TRUE(holds(log, "MIRVANTE manual stored in mirvante_manual.txt file."));
    EXPECT_TRUE(holds(log, "MIRVANTE news in MIRVANTE_news.txt file."));
    EXPECT_FALSE(dir.has("MIRVANTE.log"));
}

TEST(RoadsMenu, WithoutLogTheDocumentationFilesAreStillWritten) {
    Folder dir;
    const RunResult r = dir.run({"MENU", "NO_LOG"}, "5\n\n0\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(dir.has("MIRVANTE_cla.txt"));
    EXPECT_FALSE(dir.has("mirvante.log"));
    EXPECT_FALSE(dir.has("MIRVANTE.log"));
}

TEST(RoadsMenu, KeywordFileChoiceRunsTheRecordedActions) {
    // The reset before the file brings the default back: the next pass skips the menu and
    // opens the keyword prompt, which 0 leaves for the menu.
    Folder dir;
    dir.write("job.cfl", "! nothing to do\n");
    const RunResult r = dir.run({"MENU"}, "2\nmissing\njob\n0\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(in_order(r.out, {kChoice, "   >> Enter input file (.CFL): ", "      >>> missing.cfl does not exist !",
                                 "   >> Enter input file (.CFL): ", "    Input MIRVANTE file: job.cfl",
                                 "  " + std::string(68, '%'), kPrompt, kMenuHead}));
}

TEST(RoadsMenu, TutorialAndExampleMenusReturnToTheMenu) {
    Folder dir;
    // Each sub-menu reads its own choices until 0 leaves it.
    const RunResult r = dir.run({"MENU"}, "9\n0\n10\n0\n11\n0\n0\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(in_order(r.out, {kTutorialsHead, kMenuHead, kCflExamplesHead, kMenuHead, kScriptsHead, kMenuHead}));
    EXPECT_EQ(count_of(r.out, kMenuHead), 4);
}

TEST(RoadsMenu, UpdateChoiceEndsTheRun) {
    Folder dir;
    const RunResult r = dir.run({"MENU"}, "8\n1\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(in_order(r.out, {"    ... Connection to the MIRVANTE server to download lastest version."}));
    EXPECT_TRUE(holds(r.out, "      Please save the mirvante.exe file in the  folder."));
    EXPECT_EQ(count_of(r.out, kMenuHead), 1);
    EXPECT_FALSE(holds(r.out, "Enter keyword"));
}

TEST(RoadsFirstWord, MissingCommandFileAsksForAnotherThenEnds) {
    Folder dir;
    const RunResult r = dir.run({"HELP2"}, "");
    // The input ends at the question: no file is read, said, and the run has failed.
    EXPECT_EQ(r.status, base::FAILED_RUN_STATUS);
    EXPECT_TRUE(in_order(r.out, {"      >>> HELP2.cfl does not exist !", kTitleLine,
                                 "   >> Enter input file (.CFL): ",
                                 "    !! The input ended before the question was answered: the run stops !!", kClosing}));
    // The missing-file message comes before the log is opened.
    EXPECT_FALSE(holds(dir.text("mirvante.log"), "HELP2.cfl"));
}

TEST(RoadsFirstWord, CommandFileRunsLineByLine) {
    Folder dir;
    dir.write("mydata.cfl", "! a command file\nEND\n");
    const RunResult r = dir.run({"mydata"}, "");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(in_order(r.out, {"    Input MIRVANTE file: mydata.cfl", kClosing}));
    EXPECT_FALSE(holds(r.out, "Enter keyword"));
}

TEST(RoadsFirstWord, ShelxFileWithBadSfacUnitStops) {
    Folder dir;
    dir.write("x.res", "TITL x\nSFAC C\nUNIT 1 2\nEND\n");
    const RunResult r = dir.run({"x.res"}, "");
    EXPECT_EQ(r.status, base::FAILED_RUN_STATUS);
    EXPECT_TRUE(in_order(
        r.out, {"     !! Wrong SFAC/UNIT format in x.res SHELX file !!", "     !! MIRVANTE will be stopped !"}));
    EXPECT_FALSE(holds(r.out, "All MIRVANTE results"));
}

TEST(RoadsFirstWord, OneShotActions) {
    {
        Folder dir;
        const RunResult r = dir.run({"EXTRACT_CIF"}, "");
        // Without a file to read, the action fails.
        EXPECT_EQ(r.status, base::FAILED_RUN_STATUS);
        EXPECT_TRUE(
            in_order(r.out, {"   A global multiple CIF file name has to be given as argument for this purpose !!"}));
        EXPECT_TRUE(holds(dir.text("mirvante.log"), "A global multiple CIF file name"));
    }
    {
        Folder dir;
        const RunResult r = dir.run({"report", "x"}, "");
        EXPECT_EQ(r.status, base::FAILED_RUN_STATUS);
        // A report word without a CIF name reads archive.cif; a missing archive ends the run as
        // failed.
        EXPECT_TRUE(in_order(r.out, {"      >>> archive.cif does not exist !"}));
        EXPECT_FALSE(dir.has("archive_structural_report.html"));
    }
    {
        // The option word P4P= takes precedence over the report.
        Folder dir;
        const RunResult r = dir.run({"REPORT", "P4P=x.p4p"}, "");
        EXPECT_EQ(r.status, base::FAILED_RUN_STATUS);
        EXPECT_TRUE(holds(r.out, "x.p4p does not exist."));
        EXPECT_FALSE(holds(r.out, "archive.cif"));
    }
    {
        Folder dir;
        const RunResult r = dir.run({"ARCHIVE.CIF"}, "n\n");
        EXPECT_EQ(r.status, 0);
        EXPECT_TRUE(
            in_order(r.out, {"     >>  Do you really want to modify and complete the current archive.CIF file ?"}));
        EXPECT_FALSE(holds(r.out, "READ_AND_MODIF_ARCHIVE"));
    }
    {
        Folder dir;
        const RunResult r = dir.run({"NEWS"}, "");
        EXPECT_EQ(r.status, 0);
        EXPECT_TRUE(dir.has("MIRVANTE_news.txt"));
        EXPECT_TRUE(holds(r.out, "  MIRVANTE news are stored in the MIRVANTE_news.txt file."));
    }
}

TEST(RoadsFirstWord, ImportOfAnUnreadableCollection) {
    Folder dir;
    dir.write("crystal.p4p", "");
    const RunResult r = dir.run({"crystal.p4p"}, "");
    EXPECT_EQ(r.status, base::FAILED_RUN_STATUS);
    EXPECT_TRUE(in_order(r.out, {"    . P4P file: crystal.p4p", "   !! Problem reading .P4P file !!", "   Problem reading .P4P file !", "   MIRVANTE will be stopped."}));
}

}  // namespace
