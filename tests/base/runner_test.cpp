/*
 * Starts real programs through the three ways of running one: waiting with an argument list,
 * waiting on a shell command line, and starting without a wait. Results are seen through exit
 * statuses or files written in a scratch folder. The last test checks how a setting is split into
 * such an argument list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Runner.h"
#include "temp_folder.h"

namespace {

using Words = std::vector<std::string>;

TEST(Runner, GivesTheExitStatusOrMinusOne) {
    EXPECT_EQ(base::run_program({"true"}), 0);
    EXPECT_EQ(base::run_program({"false"}), 1);
    EXPECT_EQ(base::run_program({"sh", "-c", "exit 7"}), 7);
    EXPECT_EQ(base::run_program({"no-such-program-mirvante-test"}), -1);
    EXPECT_EQ(base::run_program({"/no/such/folder/prog"}), -1);
    // An empty list names no program and gives -1, like a program that cannot be found.
    EXPECT_EQ(base::run_program({}), -1);
}

TEST(Runner, PassesEachArgumentUnchanged) {
    // The shell sees its arguments as values only: blanks, quotes and ";" reach the test intact.
    const std::string tricky[] = {"a b;c", "it's \"quoted\" $HOME", "", "*", "--x=1 2"};
    for (const std::string& arg : tricky) {
        // After -c and its script, "x" becomes $0, so the two copies of arg arrive as $1 and $2.
        EXPECT_EQ(base::run_program({"sh", "-c", "test \"$1\" = \"$2\"", "x", arg, arg}), 0) << arg;
    }
    // Two copies damaged alike would still compare equal, so this one is checked against a
    // literal.
    EXPECT_EQ(base::run_program({"sh", "-c", "test \"$1\" = 'a b;c'", "x", "a b;c"}), 0);
    // The empty argument must count: "a b", "" and "c" make three, $0 left out.
    EXPECT_EQ(base::run_program({"sh", "-c", "test $# -eq 3", "x", "a b", "", "c"}), 0);
}

TEST(Runner, ShellRunsTheUsersOwnCommandLine) {
    test_support::TempFolder tmp;
    const std::string f = tmp.file("made by shell.txt");
    EXPECT_EQ(base::run_shell("echo hi > '" + f + "'; exit 3"), 3);
    EXPECT_EQ(test_support::read_file(f), "hi\n");
    EXPECT_EQ(base::run_shell("true"), 0);
}

TEST(Runner, StartsWithoutWaiting) {
    test_support::TempFolder tmp;
    const std::string f = tmp.file("started");
    EXPECT_TRUE(base::start_program({"sh", "-c", "echo done > \"$1\"", "x", f}));
    EXPECT_FALSE(base::start_program({"no-such-program-mirvante-test"}));
    EXPECT_FALSE(base::start_program({}));
    // The started program runs on its own; wait for its file (a few seconds at most).
    for (int i = 0; i < 500 && test_support::read_file(f) != "done\n"; ++i) {
        // 500 rounds of 0.01 s give about 5 s; read_file returns "" while the file is missing, so
        // the loop goes on.
        base::run_program({"sleep", "0.01"});
    }
    EXPECT_EQ(test_support::read_file(f), "done\n");
}

TEST(Runner, SplitWordsSeparatesByBlanksAndGroupsByQuotes) {
    struct Case {
        const char* setting;
        Words words;
    } cases[] = {
        {"firefox", {"firefox"}},
        {"  evince   --fullscreen  ", {"evince", "--fullscreen"}},
        {"\"/opt/My Viewer/view\" -a \"b c\" d", {"/opt/My Viewer/view", "-a", "b c", "d"}},
        {"pre\"fix mid\"post", {"prefix midpost"}},
        {"a \"\" b", {"a", "", "b"}},
        {"\"unclosed quote", {"unclosed quote"}},
        {"a\tb", {"a", "b"}},
        {"", {}},
        {"   ", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(base::split_words(c.setting), c.words) << c.setting;
}

}  // namespace
