// One-line keyword scripts run in the process: each piece announced, interpreted and
// dispatched, the stops, the log and the command log; the tidying of key=value command
// lines; the banner writer and the crystal-system symbol helper.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app_fixture.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/command_line.h"
#include "src/mirvante_main/banners.h"
#include "src/mirvante_mod.h"
#include "src/mirvante_mod/shell.h"
#include "src/text_mod.h"
#include "tests/base/output_lines.h"

namespace {

using namespace GLOBAL_VARIABLES;
using test_support::count_of;
using test_support::ends_program;
using test_support::in_order;
using test_support::lines_of;
using test_support::read_file;
using test_support::write_file;

// A console line: the program writes its texts after two blanks.
std::string shown(const std::string& text) { return "  " + text; }

// The text has two leading blanks of its own and shown() adds two more, so the line expected on
// the console starts with four.
const std::string kStopped = shown("  MIRVANTE will be stopped.");

// Three blanks precede the dots, two from shown() and one from the text. The piece is given here
// in upper case, as the announcement shows it, even where the script is typed in lower case.
std::string instruction(const std::string& piece) { return shown(" ... MIRVANTE instruction: " + piece); }

// The last line of the output that is not blank.
std::string last_line(const std::string& out) {
    // Searches from the end, so trailing blank lines do not hide the last message. Output with no
    // text at all gives an empty string.
    const std::vector<std::string> lines = lines_of(out);
    for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
        if (!base::is_blank(*it)) return *it;
    }
    return "";
}

// Derived fixtures vary the run through their constructors only: settings_ for the options, the
// log argument for the log file.
class ScriptTest : public test_support::AppTest {
protected:
    explicit ScriptTest(test_support::LogFile log = test_support::LogFile::off) : AppTest("\n", log) {}
    void SetUp() override {
        AppTest::SetUp();
        // gtest calls SetUp after all constructors have finished, so a value that a derived
        // constructor gave to settings_ is already in place here.
        write_file("mirvante.ini", settings_);
    }
    void TearDown() override {
        AppTest::TearDown();
        // The arguments are global and would otherwise be carried into the next test.
        PROGRAM_ARGUMENTS.clear();
    }
    // Runs the script; the program must end. Returns what the console received.
    std::string run(const std::string& script) {
        // MIRVANTE_KW_ONLINE works on this local copy, so the caller's script stays as it was. The
        // check below is not fatal because the function returns a value; the console text comes
        // back even when the program did not end.
        std::string line = script;
        EXPECT_TRUE(ends_program([&] { MIRVANTE_KW_ONLINE(line); })) << script;
        return console();
    }
    // The script as the command line gives it: the words through COMMAND_LINE first.
    std::string run_words(const std::vector<std::string>& words) {
        PROGRAM_ARGUMENTS = words;
        // One test may call this several times, so the results of the previous call are cleared. A
        // KW_ONLINE left true would satisfy the check below without COMMAND_LINE having set it.
        CMD_LINE.clear();
        NB_ARG = 0;
        LEN_CMD_LINE = 0;
        KW_ONLINE = false;
        COMMAND_LINE(CMD_LINE, NB_ARG, CMD_ARG, LEN_CMD_LINE, KW_ONLINE);
        EXPECT_TRUE(KW_ONLINE);
        return run(CMD_LINE);
    }
    // Whole content of mirvante.ini; empty unless a derived constructor fills it.
    std::string settings_;
};

TEST_F(ScriptTest, PiecesRunInTurnThenTheProgramStops) {
    const std::string out = run(" ;cell 5.43 5.43 5.43 90 90 90;spgr f d -3 m;");
    EXPECT_TRUE(in_order(out, {instruction("CELL 5.43 5.43 5.43 90 90 90"), shown("  > CELL PARAMETERS:       5.4300      5.4300      5.4300      90.000      90.000      90.000"),
                              
                               instruction("SPGR F D -3 M"), shown("  > SPACE GROUP : F D -3 M")}));
    EXPECT_TRUE(KEYWORD_CELL);
    EXPECT_FLOAT_EQ(UNIT_CELL.PARAM[0], 5.43f);
    EXPECT_TRUE(KEYWORD_SPGR);
    EXPECT_EQ(SPACE_GROUP_SYMBOL, " F D -3 M");  // as the space-group report normalises it
    EXPECT_FALSE(test_support::holds(out, "Wrong command line"));
    EXPECT_FALSE(test_support::holds(out, "Enter keyword"));
    EXPECT_FALSE(std::filesystem::exists("mirvante_cmd.log"));  // not in expert mode
}

TEST_F(ScriptTest, TextAfterTheLastSemicolonStopsTheScriptThere) {
    const std::string out = run(";cell 5 5 5 90 90 90;spgr p 1");
    EXPECT_TRUE(in_order(out, {instruction("CELL 5 5 5 90 90 90"), "   ... Wrong command line: SPGR P 1"}));
    // Nothing but blank lines may follow this message: unlike the stop on an unknown keyword, this
    // one does not print kStopped.
    EXPECT_EQ(last_line(out), "   ... Wrong command line: SPGR P 1");
    EXPECT_TRUE(KEYWORD_CELL);
    EXPECT_FALSE(KEYWORD_SPGR);
}

TEST_F(ScriptTest, AnUnknownKeywordStopsBeforeTheNextPiece) {
    // Planted so that the last check of the test means something: the stop has to remove this
    // file.
    write_file("fort.2", "scratch\n");
    const std::string out = run(";hello 1 2;cell 5 5 5 90 90 90;");
    EXPECT_TRUE(in_order(out, {instruction("HELLO 1 2"), shown("  > Unknown HELLO keyword"), "   ", kStopped}));
    EXPECT_EQ(last_line(out), kStopped);
    EXPECT_EQ(count_of(out, instruction("CELL 5 5 5 90 90 90")), 0);
    EXPECT_FALSE(KEYWORD_CELL);
    EXPECT_FALSE(std::filesystem::exists("fort.2"));
}

TEST_F(ScriptTest, EveryDelimiterFormRunsTheSameWay) {
    // The same script, split into words at different places and opened by a semicolon, a backslash
    // or a bar. The last form is one single word with extra blanks around its second piece, which
    // must still be announced as SPGR P -1.
    const std::vector<std::vector<std::string>> forms = {
        {";cell", "5", "5", "5", "90", "90", "90;spgr", "p", "-1;"},
        {"\\cell", "5", "5", "5", "90", "90", "90;", "spgr", "p", "-1;\\"},
        {"|cell", "5", "5", "5", "90", "90", "90;spgr", "p", "-1;|"},
        {"|cell 5 5 5 90 90 90;  spgr p -1 ;  |"},
    };
    for (const std::vector<std::string>& words : forms) {
        // Each form gets its own set-up and base tear-down. gtest also calls both around the whole
        // body, so AppTest must accept two set-ups in a row before the first form and two
        // tear-downs after the last.
        SetUp();
        const std::string out = run_words(words);
        EXPECT_TRUE(in_order(out, {instruction("CELL 5 5 5 90 90 90"), instruction("SPGR P -1")})) << words.front();
        EXPECT_FALSE(test_support::holds(out, "Wrong command line")) << words.front();
        EXPECT_EQ(SPACE_GROUP_SYMBOL, " P -1") << words.front();
        AppTest::TearDown();
    }
}

// The pieces reach the interpreters as typed: a file name keeps its case (on this system
// "Cell.P4P" and "CELL.P4P" are different files), the rest is upper case.
TEST_F(ScriptTest, PiecesKeepTheTypedTextOfAFileName) {
    // The file is not created, so the error message reveals the name that reached the interpreter.
    // The announcement is in upper case while the name keeps its typed case.
    const std::string out = run(";read_cif My_Structure.cif;");
    EXPECT_TRUE(in_order(out, {instruction("READ_CIF MY_STRUCTURE.CIF"), shown("    >>> My_Structure.cif does not exist !")}));
}

TEST_F(ScriptTest, SfacInAScriptHasNoUnitLineToRead) {
    const std::string out = run(";sfac c h;cell 5 5 5 90 90 90;");
    EXPECT_TRUE(in_order(out, {instruction("SFAC C H"), shown("  ! UNIT string is missing ! ")}));
    // The piece after SFAC is neither taken as its UNIT line nor run.
    EXPECT_EQ(count_of(out, instruction("CELL 5 5 5 90 90 90")), 0);
    EXPECT_FALSE(KEYWORD_SFAC_UNIT);
}

TEST_F(ScriptTest, AnEmptyPieceIsABlankLineForTheInterpreter) {
    // Two semicolons in a row enclose an empty piece. It is not skipped: it is announced with
    // nothing after the colon, then refused, and the SPGR piece is not reached.
    const std::string out = run(";cell 5 5 5 90 90 90;;spgr p -1;");
    EXPECT_TRUE(in_order(out, {instruction("CELL 5 5 5 90 90 90"), instruction(""),
                               shown("     >> Problem reading input keyword !")}));
    EXPECT_FALSE(KEYWORD_SPGR);
}

// A script longer than any fixed line runs to its end.
TEST_F(ScriptTest, ALongScriptRunsWhole) {
    std::string script = ";";
    for (int i = 1; i <= 120; ++i) script += "titl run number " + std::to_string(i) + " of the long script;";
    // Guards the test's own premise. The pieces have 37, 38 or 39 characters depending on the
    // digits of i: 9*37 + 90*38 + 21*39 + 1 for the first semicolon = 4573.
    ASSERT_GT(script.size(), 4096u);
    const std::string out = run(script);
    EXPECT_EQ(count_of(out, instruction("TITL RUN NUMBER 120 OF THE LONG SCRIPT")), 1);
    // Each title replaces the one before, so the last piece decides the value.
    EXPECT_EQ(MAIN_TITLE, "RUN NUMBER 120 OF THE LONG SCRIPT");
    EXPECT_FALSE(test_support::holds(out, "Wrong command line"));
}

class ExpertScriptTest : public ScriptTest {
protected:
    ExpertScriptTest() { settings_ = "[OPTIONS]\nExpertMode = 1\n"; }
};

TEST_F(ExpertScriptTest, TheCommandLogReceivesTheScript) {
    // An existing line shows that the log is appended to, not replaced.
    write_file("mirvante_cmd.log", "earlier line\n");
    run(";cell 5.43 5.43 5.43 90 90 90;spgr f d -3 m;");
    EXPECT_TRUE(EXPERT_MODE);
    const std::vector<std::string> log = lines_of(read_file("mirvante_cmd.log"));
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0], "earlier line");
    // The script as typed, as the command line of any other run.
    const std::string tail = "MIRVANTE \\cell 5.43 5.43 5.43 90 90 90;spgr f d -3 m; \\";
    // Only the end of the line is compared. In the log the opening semicolon has become a
    // backslash, and a blank and a second backslash close the script.
    EXPECT_TRUE(log[1].ends_with(tail)) << log[1];
}

TEST_F(ExpertScriptTest, AStoppedScriptIsNotLogged) {
    run(";cell 5 5 5 90 90 90;spgr p 1");
    // The CELL piece was accepted before the stop, yet even that leaves no entry.
    EXPECT_FALSE(std::filesystem::exists("mirvante_cmd.log"));
}

class LoggedScriptTest : public ScriptTest {
protected:
    LoggedScriptTest() : ScriptTest(test_support::LogFile::as_initialised) {}
};

TEST_F(LoggedScriptTest, TheLogIsReplacedAndHoldsTheRun) {
    write_file("mirvante.log", "old run\n");
    run(";cell 5 5 5 90 90 90;");
    // The units are closed before the file is read back, so that text still buffered has been
    // written.
    base::close_all_units();
    const std::string log = read_file("mirvante.log");
    EXPECT_FALSE(test_support::holds(log, "old run"));
    EXPECT_TRUE(test_support::holds(log, " ... MIRVANTE instruction: CELL 5 5 5 90 90 90"));
}

TEST_F(LoggedScriptTest, ALogThatCannotBeOpenedStopsBeforeAnyPiece) {
    // A directory holding the log's name makes the opening fail whatever the user's access rights.
    std::filesystem::create_directory("mirvante.log");
    const std::string out = run(";cell 5 5 5 90 90 90;");
    EXPECT_FALSE(test_support::holds(out, "MIRVANTE instruction"));
    EXPECT_FALSE(KEYWORD_CELL);
}

// ---- Banners and the crystal-system symbol -------------------------------------------------

TEST(Banner, EachPartCodeWritesItsLines) {
    const std::string dots = "      " + std::string(65, '.');
    struct Case {
        std::string code;
        // The lines in order; "framed" stands for one framed line.
        std::vector<std::string> lines;
    };
    // Code 0 writes a complete banner. A longer one can be built up: 1 opens it, 2 adds a framed
    // line and 3 adds the last one and closes. Other codes, the empty one included, write nothing.
    const std::vector<Case> cases = {
        {"0", {"   ", dots, "framed", "framed", dots, "   "}},
        {"1", {"   ", dots, "framed", "framed"}},
        {"2", {"framed"}},
        {"3", {"framed", dots, "   "}},
        {"4", {}},
        {"", {}},
    };
    for (const Case& c : cases) {
        std::string out;
        {
            test_support::ConsoleCapture capture;
            WRITE_MIRVANTE_TEXT("MIRVANTE routine : creation of archive CIF file", c.code);
            out = capture.text();
        }
        const std::vector<std::string> lines = lines_of(out);
        // Fatal, because the loop below indexes c.lines by the position in the output.
        ASSERT_EQ(lines.size(), c.lines.size()) << "code " << c.code << ":\n" << out;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            // The wording of a framed line is not compared; its presence is checked through the
            // line count and its neighbours.
            if (c.lines[i] != "framed") {
                EXPECT_EQ(lines[i], c.lines[i]) << "code " << c.code << " line " << i;
            }
        }
    }
}

TEST(CrystalSystemSymbol, LeadingWordWithCaseSelectsTheSymbol) {
    struct Case {
        std::string word;
        std::string symbol;
    };
    // Text after the word is accepted, as in "cubic (F)", but a shortened word or a capital letter
    // is not recognised.
    const std::vector<Case> cases = {
        {"triclinic", "P -1"},      {"monoclinic", "P 2/m"}, {"orthorhombic", "P m m m"},
        {"tetragonal", "P 4/m"},    {"trigonal", "P -3"},    {"hexagonal", "P 6/m"},
        {"cubic", "P m-3"},         {"cubic (F)", "P m-3"},  {"Cubic", "kept"},
        {"trig", "kept"},           {"rhomboedral", "kept"}, {"", "kept"},
    };
    for (const Case& c : cases) {
        // A preset value shows that an unrecognised word leaves the caller's symbol untouched
        // instead of clearing it.
        std::string symbol = "kept";
        GET_SP_FROM_SYSTEM(c.word, symbol);
        EXPECT_EQ(symbol, c.symbol) << c.word;
    }
}

}  // namespace
