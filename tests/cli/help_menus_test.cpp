// Whole-program runs of the tutorial and example menus of the start menu (with a recording
// fake browser), of the keyword help at the prompt, and of the expert help.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/base/output_lines.h"
#include "tests/cli/cli_run.h"

namespace {

using test_support::RunFolder;

// Googletest builds a new fixture for each test, so the folder, the settings and the browser log
// start fresh every time and launches of one test never show in another.
class HelpMenusCli : public ::testing::Test {
protected:
    void SetUp() override {
        // The script appends each argument on a line of its own, so the log keeps the launches in
        // order and an equality check on it also catches an extra argument or a second launch.
        dir_.write("browser.sh", "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" + dir_.file("browser.log") +
                                     "'; done\n");
        ::chmod(dir_.file("browser.sh").c_str(), 0755);
        // This setting is what leads the program to the recorder; it has to be in place before the
        // run starts.
        dir_.write("mirvante.ini", "[EXTERNAL APPLICATIONS]\nbrowser = " + dir_.file("browser.sh") + "\n");
    }
    // The log exists only once the script has run, so a missing log reads as an empty string,
    // meaning no launch.
    std::string browsed() const { return dir_.has("browser.log") ? dir_.text("browser.log") : ""; }
    // The search resumes one character after each hit, so overlapping matches count too: "aa" is
    // found twice in "aaa". The texts sought here cannot overlap themselves.
    static int count(const std::string& text, const std::string& what) {
        int n = 0;
        for (auto p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
        return n;
    }
    RunFolder dir_;
};

// "q" leaves the first keyword prompt, so that the start menu follows.
TEST_F(HelpMenusCli, ExampleFilesMenuPrintsAndOpensOnlyOnANegativeChoice) {
    // The first 10 opens the menu from the start menu; the ten answers that follow are 10, 100, "1
    // x", 05, -0, q, "  7", -10, an empty line and 0. The last 0 answers the start menu.
    const auto r = dir_.run({}, "q\n10\n10\n100\n1 x\n05\n-0\nq\n  7\n-10\n\n0\n0\n");
    EXPECT_EQ(r.status, 0);
    const std::string heading = "    Example #10: X-ray absorption coefficient calculation (case of ammonium bitartrate)\n";
    // The two headings belong to 10 and -10; 100 must not be cut down to 10, or a third would
    // appear.
    EXPECT_EQ(count(r.out, heading), 2) << r.out;
    EXPECT_NE(r.out.find("\n  WAVE X_MO \n"), std::string::npos);
    EXPECT_NE(r.out.find("     Example #7: Simulation of a X-ray diffraction pattern in a supercell"), std::string::npos);
    EXPECT_NE(r.out.find("     Example #1: Calculation of internal R factor"), std::string::npos);
    // One prompt per answer typed in the menu, ten in all; "0" shows the start menu again.
    EXPECT_EQ(count(r.out, "    (negative value will launch browser to download the .cfl file) \n"), 10);
    EXPECT_EQ(count(r.out, "MIRVANTE main menu"), 2);
    // Of the ten answers only -10 may reach the browser: the plain 10 prints the same example
    // without a launch, and -0 does not count as negative.
    EXPECT_EQ(browsed(), "https://www.example.org/zarud/mirvante/mirvante_ambi_mu.cfl\n");
}

TEST_F(HelpMenusCli, TheY2O3ExamplesCarryTheirSpaceGroup) {
    // Choices 8 and 9 of menu 10 give the examples as keyword lines; after 0 returns to the start
    // menu, 7 and 8 of menu 11 give them as a single command line.
    const auto r = dir_.run({}, "q\n10\n8\n9\n0\n11\n7\n8\nxxx\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("  CELL 10.601\n  SG I A -3\n  ATOM Y1 Y 1/4"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("  CELL 10.601\n  SG I A -3\n  ATOM Y1 Y+3"), std::string::npos);
    EXPECT_NE(r.out.find("MIRVANTE \\ CELL 10.601 ; SG I A -3 ; ATOM Y1 Y 1/4"), std::string::npos);
    EXPECT_NE(r.out.find("MIRVANTE \\ CELL 10.601; SG I A -3 ; ATOM Y1 Y+3"), std::string::npos);
    // A stop word ends the process at once, without the closing lines.
    EXPECT_EQ(r.out.find("MIRVANTE.log"), std::string::npos);
    // The output has to stop right after the prompt that xxx answered, which shows that nothing
    // more was printed.
    EXPECT_TRUE(r.out.ends_with("    Enter your choice [1-9 / def=1] : \n   \n")) << r.out.substr(r.out.size() - 200);
}

TEST_F(HelpMenusCli, TutorialsOpenTheirDocumentAndKnowNoScriptStopWord) {
    const auto r = dir_.run({}, "q\n9\n\n12\n-3\nxxx\nq\n0\n0\n");
    EXPECT_EQ(r.status, 0);
    // The log is compared whole, so the order of the two documents counts, and the other answers
    // must launch nothing.
    EXPECT_EQ(browsed(),
              "https://www.example.org/zarud/mirvante/howto/MIRVANTE_whatis.pdf\n"
              "https://www.example.org/zarud/mirvante/howto/MIRVANTE_howto_create_a_global_cif_file.pdf\n");
    // Six answers in the menu (xxx and q select nothing) and the start menu's two prompts.
    EXPECT_EQ(count(r.out, "    Enter your choice [def=1] : \n"), 8);
}

TEST_F(HelpMenusCli, ClosedInputInsideAMenuLeavesIt) {
    for (const char* choice : {"9", "10", "11"}) {
        // Input ends right after the choice, so the submenu meets the end of input at its first
        // prompt. The second main menu shows that it returned there, and status 0 that the start
        // menu then ended normally too.
        const auto r = dir_.run({}, std::string("q\n") + choice + "\n");
        EXPECT_EQ(r.status, 0) << choice;
        EXPECT_EQ(count(r.out, "MIRVANTE main menu"), 2) << choice;
    }
}

TEST_F(HelpMenusCli, NoBrowserConfiguredIsReportedAndThePromptComesBack) {
    // Replaces the settings written by SetUp, so the recorder is not configured in this run.
    dir_.write("mirvante.ini", "[EXTERNAL APPLICATIONS]\nbrowser = ?\n");
    const auto r = dir_.run({}, "q\n9\n1\n0\n0\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("    Please define a browser in the "), std::string::npos) << r.out;
    // Four prompts: the start menu takes 9, the tutorial menu takes 1 and then 0, and the start
    // menu takes the last 0. A run that stopped at the missing browser would show fewer.
    EXPECT_EQ(count(r.out, "    Enter your choice [def=1] : \n"), 4);
}

TEST_F(HelpMenusCli, HelpForTheWholeListKeepsTheLogOn) {
    dir_.write("help.cfl", "HELP\nEND\n");
    const auto r = dir_.run({"help.cfl"}, "");
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("  >>> LIST OF MIRVANTE KEYWORDS:"), std::string::npos);
    // This closing line comes after the list, so it is missing if the help ends the run early or
    // turns the log off.
    EXPECT_NE(r.out.find("   All MIRVANTE results are stored in mirvante.log file. "), std::string::npos) << r.out.substr(r.out.size() - 600);
}

TEST_F(HelpMenusCli, ExpertHelpWhateverTheMode) {
    const auto r = dir_.run({}, "&HELP_EXPERT\nEND\n");
    EXPECT_NE(r.out.find("    . GSG, SSG, SGG      =          SEARCH_GROUP get\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("    . tarvelon_out  =               1/0\n"), std::string::npos);
}

}  // namespace

namespace {

TEST(NewsCli, NewsWordWritesTheNewsFile) {
    test_support::RunFolder dir;
    const auto r = dir.run({"NEWS"}, "");
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("\n  MIRVANTE news are stored in the MIRVANTE_news.txt file.\n"), std::string::npos) << r.out;
    const std::string text = dir.text("MIRVANTE_news.txt");
    // The comparison covers the version and the newest entry, so adding news on top of the file
    // means changing this text as well.
    EXPECT_TRUE(text.starts_with(
                  "   \n     MIRVANTE version: 26.06\n   \n     Main new features implemented in MIRVANTE:\n"
                  "     (for more details, see the MIRVANTE manual)\n   \n   \n   . June 2026:\n"
                  "     # \"plot_PRF\" item in the setting file can have a negative value to\n"
                  "        prevent output text on the screen.\n"))
        << text.substr(0, 400);
}

TEST(NewsCli, DebugLevelTwoTracesTheNewsWriter) {
    test_support::RunFolderWithEmptySettings dir;
    // The debug level is set before NEWS because the trace is written while the news routine runs.
    const auto r = dir.run({}, "&DEBUG_2\nNEWS\nEND\n0\n");
    ASSERT_TRUE(dir.has("mirvante_debug.txt")) << r.out;
    EXPECT_NE(dir.text("mirvante_debug.txt").find(" . debug_level 2 :  routine = WRITE_MIRVANTE_NEWS (SCREEN)"),
              std::string::npos);
}

}  // namespace

namespace {

// A documentation file of the start menu that cannot be created (a folder of its name) is named
// with the cause; no closing line says it holds the text, and the menu comes back.
TEST(MenuDocumentationCli, AFileThatCannotBeCreatedIsNamedAndNotClaimed) {
    test_support::RunFolderWithEmptySettings dir;
    // A folder of that name makes the opening fail even for root, whom permission bits would not
    // stop.
    std::filesystem::create_directory(dir.file("MIRVANTE_cla.txt"));
    const auto r = dir.run({"MENU"}, "5\n\n0\n");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_TRUE(test_support::holds(r.out, "\n    !! MIRVANTE_cla.txt cannot be created (Is a directory) !!\n")) << r.out;
    EXPECT_FALSE(test_support::holds(r.out, "stored in")) << r.out;
    EXPECT_EQ(test_support::count_of(r.out, "    ****           MIRVANTE main menu          ****"), 2) << r.out;
    // The failed writing must leave the folder in place, neither removed nor replaced by a file.
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("MIRVANTE_cla.txt")));
}

}  // namespace
