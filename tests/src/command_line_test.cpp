// The command line: its words, the script and ".OOL" forms, the refusals, the tidying of the
// file-valued words, and the option words with the line rebuilt without them.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app_fixture.h"
#include "base/Console.h"
#include "base/FileSys.h"
#include "base/Stop.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/command_line.h"
#include "src/mirvante_init.h"
#include "src/mirvante_mod.h"
#include "src/mirvante_mod/shell.h"

namespace {

using namespace GLOBAL_VARIABLES;
using test_support::read_file;
using test_support::write_file;

// Feeds word lists to the command-line reader and checks the global results it leaves. read()
// places the words in PROGRAM_ARGUMENTS, blanks the results and calls COMMAND_LINE;
// read_with_options() then lets COMMAND_LINE_OPTIONS act on the option words and rebuild the line.
// The results are globals shared by both steps, so tests that read option words several times call
// MIRVANTE_INIT() in between, or a flag set by one reading would decide the next check. A refused
// line shows as a base::ProgramStop exception, with its text taken from console().
class CommandLineTest : public test_support::AppTest {
protected:
    CommandLineTest() : AppTest("\n") {}
    // The fixture's own teardown runs first; then the words that read() stored are dropped,
    // because PROGRAM_ARGUMENTS is a global and would outlive the test.
    void TearDown() override {
        AppTest::TearDown();
        PROGRAM_ARGUMENTS.clear();
    }

    // The start-up's reading of the command line: the results blanked, then COMMAND_LINE.
    void read(const std::vector<std::string>& words) {
        // COMMAND_LINE has no parameter for the incoming words, so they have to be in this global
        // before the call.
        PROGRAM_ARGUMENTS = words;
        CMD_LINE.clear();
        NEW_CMD_LINE.clear();
        // Every slot is blanked, not just the first NB_ARG, so that a short line read after a long
        // one shows no old words past its count.
        for (std::string& w : CMD_ARG) w.clear();
        NB_ARG = 0;
        LEN_CMD_LINE = 0;
        KW_ONLINE = false;
        ARG_KEYWORD = false;
        COMMAND_LINE(CMD_LINE, NB_ARG, CMD_ARG, LEN_CMD_LINE, KW_ONLINE);
    }
    // ... and the option words that follow it for a line that is not a script.
    void read_with_options(const std::vector<std::string>& words) {
        read(words);
        // A fatal assertion returns from this helper only: for a script the option step is
        // skipped, while the calling test carries on with its own checks.
        ASSERT_FALSE(KW_ONLINE);
        COMMAND_LINE_OPTIONS(NB_ARG, LEN_CMD_LINE, ARG_KEYWORD);
    }
    // CMD_ARG is indexed from 1 and the returned vector from 0. Only positions 1 to NB_ARG are
    // copied, so a word left behind past the count does not show here; tests that care about it
    // look at CMD_ARG directly.
    std::vector<std::string> words() const {
        std::vector<std::string> w;
        for (int i = 1; i <= NB_ARG; ++i) w.push_back(CMD_ARG(i));
        return w;
    }
};

// An empty word list is valid input: no stop is raised and each result keeps its blank or zero
// value.
TEST_F(CommandLineTest, NoWords) {
    read({});
    EXPECT_EQ(NB_ARG, 0);
    EXPECT_TRUE(base::is_blank(CMD_LINE));
    EXPECT_EQ(LEN_CMD_LINE, 0);
    EXPECT_FALSE(KW_ONLINE);
}

TEST_F(CommandLineTest, OrdinaryLineIsRebuiltWithOneBlankBetweenWords) {
    read({"x.cif", "NO_OUT"});
    // Each word is put on the line with a blank in front of it, so the line starts with a blank as
    // well.
    EXPECT_EQ(CMD_LINE, " x.cif NO_OUT");
    EXPECT_EQ(NB_ARG, 2);
    // The 11 is the sum of the word lengths, 5 for "x.cif" and 6 for "NO_OUT"; the line itself is
    // 13 characters long with its two blanks.
    EXPECT_EQ(LEN_CMD_LINE, 11);
    EXPECT_EQ(words(), (std::vector<std::string>{"x.cif", "NO_OUT"}));
}

// The first character of the first word is compared with the last character of the last word. A
// lone ";" is both at once and so counts as a script, while "CELL;" followed by ";" fails because
// the line starts with "C".
TEST_F(CommandLineTest, ScriptNeedsTheSameDelimiterOnTheFirstAndLastWord) {
    struct Case {
        std::vector<std::string> words;
        bool script;
    };
    const std::vector<Case> cases = {
        {{";CELL", "5", "5", "5", "90", "90", "90;"}, true},
        {{";CELL", "5", "5", "5", "90", "90", "90|"}, false},
        {{"\\cell", "5", "5", "5;", "spgr", "p", "1;\\"}, true},
        {{"|keys;|"}, true},
        {{";"}, true},
        {{";CELL", ""}, false},  // an empty last word never closes a script
        {{"CELL;", ";"}, false},
    };
    for (const Case& c : cases) {
        read(c.words);
        EXPECT_EQ(KW_ONLINE, c.script) << c.words.front() << " ... " << c.words.back();
    }
    // With unequal delimiters the line is read as an ordinary one: its seven words are counted,
    // and the limit of ten does not stop it.
    read({";CELL", "5", "5", "5", "90", "90", "90|"});
    EXPECT_EQ(NB_ARG, 7);
}

TEST_F(CommandLineTest, WordsOnThisSystem) {
    struct Case {
        std::vector<std::string> given;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {{"C:\\data\\x.cif"}, {"C:\\data\\x.cif"}},            // a drive path keeps its colon
        {{"HKL:x.hkl"}, {"HKL", "x.hkl"}},                    // any other colon separates
        {{"a/b"}, {"a/b"}},                                   // "/" never splits a path
        {{"/data/run:1/x.cif"}, {"/data/run:1/x.cif"}},       // nor does a colon of an absolute path
        {{"REPORT", "../data/x.cif"}, {"REPORT", "../data/x.cif"}},
        {{"50%%off.cif"}, {"50%%off.cif"}},                   // "%%" is an ordinary text
        {{"a,b", "c"}, {"a,b", "c"}},                         // a comma does not split a word
        {{"Mixed.Cif", "hkl=Case.Hkl"}, {"Mixed.Cif", "hkl=Case.Hkl"}},  // words keep their case
    };
    for (const Case& c : cases) {
        // One given word may come back as several: "HKL:x.hkl" is a single system word and gives
        // the two words "HKL" and "x.hkl". That is why the expected list is written out beside the
        // given one.
        read(c.given);
        EXPECT_EQ(words(), c.expected) << c.given.front();
        EXPECT_FALSE(KW_ONLINE);
    }
}

TEST_F(CommandLineTest, ClosingBackslashLeavesTheLineButNotTheWord) {
    // The first word does not begin with a backslash, so the closing one makes no script. The line
    // and the word list then differ by that character, and code that looks for a word in the line
    // has to allow for it.
    read({"REPORT", "x\\"});
    EXPECT_EQ(CMD_LINE, " REPORT x");
    EXPECT_EQ(CMD_ARG(2), "x\\");
}

TEST_F(CommandLineTest, LongWordsAreNotCut) {
    // The name is far longer than a typical fixed text field, so a cut anywhere on the way into
    // the line or the word list would break one of the two comparisons.
    const std::string long_name(1500, 'a');
    read({"REPORT", long_name});
    EXPECT_EQ(CMD_LINE, " REPORT " + long_name);
    EXPECT_EQ(CMD_ARG(2), long_name);
}

TEST_F(CommandLineTest, TenWordsAreTakenElevenAreRefused) {
    // Ten is the last accepted count and eleven the first refused one, so both sides of the limit
    // are tested.
    read(std::vector<std::string>(10, "w"));
    EXPECT_EQ(NB_ARG, 10);
    EXPECT_THROW(read(std::vector<std::string>(11, "w")), base::ProgramStop);
    // The console text is compared in full, which also shows that the accepted reading of ten
    // words printed nothing.
    EXPECT_EQ(console(),
              "   \n"
              "   Number of arguments in the command line too large (max. = 10) !\n"
              "   Program will be stopped.\n"
              "   \n"
              "   Press <Enter> key to continue.\n");
}

TEST_F(CommandLineTest, RefusalIsAlsoWrittenToAFreshLogWhenLoggingIsOn) {
    MIRVANTE_MODULE::CREATE_LOG_file = true;
    // An earlier log is put in place so that the test can tell a replaced file from one that was
    // merely appended to.
    write_file("mirvante.log", "old run\n");
    EXPECT_THROW(read(std::vector<std::string>(11, "w")), base::ProgramStop);
    // The units are closed before the file is read, so that text still held in a buffer reaches
    // the disk.
    base::close_all_units();
    const std::string log = read_file("mirvante.log");
    EXPECT_EQ(log.find("old run"), std::string::npos);
    EXPECT_NE(log.find("  Number of arguments in the command line too large (max. = 10) !"), std::string::npos);
}

TEST_F(CommandLineTest, AScriptIsNotLimitedToTenWords) {
    // The twelve words start and end with ";". The limit of ten binds ordinary lines only, so the
    // line must be known to be a script before its words are held against that limit.
    std::vector<std::string> script = {";CELL", "5", "5", "5", "90", "90", "90;", "SPGR", "P", "21", "21", "21;"};
    read(script);
    EXPECT_TRUE(KW_ONLINE);
    EXPECT_EQ(NB_ARG, 12);
}

TEST_F(CommandLineTest, MoreWordsThanTheListHoldsAreRefused) {
    // Colons split ten system words into more words than CMD_ARG has room for.
    std::string many = "a";
    // One "a" plus a hundred ":a" gives 101 words, one more than the list holds, from a single
    // system word that the limit of ten lets through. The text must not start with "/", since the
    // colons of an absolute path do not split it.
    for (int i = 0; i < 100; ++i) many += ":a";
    EXPECT_THROW(read({many}), base::ProgramStop);
    EXPECT_NE(console().find(" Number of words in the command line too large (max. = 100) !"), std::string::npos);
}

TEST_F(CommandLineTest, ALongScriptKeepsItsWholeLineAndTheFirstHundredWords) {
    std::vector<std::string> script = {";KEYS"};
    for (int i = 0; i < 150; ++i) {
        std::string word = "w";
        word += std::to_string(i);
        script.push_back(word);
    }
    script.push_back(";");
    read(script);
    EXPECT_TRUE(KW_ONLINE);
    // The script has 152 words: ";KEYS", w0 to w149 and the closing ";". Position 1 holds ";KEYS"
    // and position 2 holds w0, so position 100 holds w98.
    EXPECT_EQ(CMD_ARG(100), "w98");
    // The end of the line is still there although the word list stopped at 100, so the line and
    // not CMD_ARG is the full source for a long script.
    EXPECT_NE(CMD_LINE.find(" w149 ;"), std::string::npos);
}

TEST_F(CommandLineTest, FileValuedWordsAreJoinedToTheirValues) {
    // The blank after each "=" makes six system words out of three. COMMAND_LINE itself joins
    // them, so the line and the word list agree before any option word is looked at.
    read({"P4P=", "my.p4p", "HKL=", "my.hkl", "ABS=", "my.abs"});
    EXPECT_EQ(CMD_LINE, " P4P=my.p4p HKL=my.hkl ABS=my.abs");
    EXPECT_EQ(words(), (std::vector<std::string>{"P4P=my.p4p", "HKL=my.hkl", "ABS=my.abs"}));
}

// Only the blanks right after a key's "=" go; every other line keeps its words.
TEST_F(CommandLineTest, CheckCommandLineJoinsOnlyKeysAndTheirValues) {
    struct Case {
        std::string line;
        int count_in;
        std::string line_out;
        int count_out;
    };
    // Several rows start with a count that is wrong on purpose, so that the result tells whether
    // the words were counted again: without "=" the 9 stays, while " x.cif HKL=a.hkl" turns 9 into
    // 2. In the RAW= row the key stays apart from its value, which gives P4P=a, HKL=b, RAW= and c,
    // so 4.
    const std::vector<Case> cases = {
        {" x.cif NO_OUT", 9, " x.cif NO_OUT", 9},              // no "=": nothing at all
        {" x.cif HKL=a.hkl", 9, " x.cif HKL=a.hkl", 2},        // "=" without P4P=: only recounted
        {" P4P =x.p4p HKL =y", 9, " P4P =x.p4p HKL =y", 4},    // a blank before "=": not a key
        {" p4p= x.p4p raw= y.raw cn= z", 9, " p4p=x.p4p raw=y.raw cn=z", 3},
        {"P4P= my.p4p HKL= my.hkl ABS= my.abs", 6, "P4P=my.p4p HKL=my.hkl ABS=my.abs", 3},
        // A word between two keys stays a word of its own.
        {"P4P=a.p4p DEBUG HKL=b.hkl", 3, "P4P=a.p4p DEBUG HKL=b.hkl", 3},
        {" p4p=  a.p4p NO_OUT raw=   b.raw cn= c", 7, " p4p=a.p4p NO_OUT raw=b.raw cn=c", 4},
        // A key glued to the word before it is parted from it.
        {"DEBUGP4P= a HKL= b", 4, "DEBUG P4P=a HKL=b", 3},
        // RAW= counts only without HKL=.
        {"P4P= a HKL= b RAW= c", 6, "P4P=a HKL=b RAW= c", 4},
        {"", 0, "", 0},
    };
    for (const Case& c : cases) {
        // CHECK_COMMAND_LINE changes the line and the count in place, so it works on copies; the
        // table stays intact and the failure message can show the line as it went in.
        std::string line = c.line;
        int count = c.count_in;
        CHECK_COMMAND_LINE(line, count);
        EXPECT_EQ(line, c.line_out) << c.line;
        EXPECT_EQ(count, c.count_out) << c.line;
    }
}

TEST_F(CommandLineTest, OolFileInExpertMode) {
    // The second line of the file must not reach the command line; only the first one is taken.
    write_file("run.ool", "\\ cell 5 5 5 90 90 90 ; spgr P 21/c:1 ; \\\nsecond line\n");
    EXPECT_FALSE(EXPERT_MODE);
    read({"run.ool"});
    EXPECT_FALSE(KW_ONLINE);  // outside expert mode an ordinary first word
    EXPECT_EQ(CMD_ARG(1), "run.ool");

    EXPERT_MODE = true;
    read({"run.ool"});
    EXPECT_TRUE(KW_ONLINE);
    // The first line whole, neither "/" nor ":" touched, less its closing "\".
    EXPECT_EQ(CMD_LINE, "\\ cell 5 5 5 90 90 90 ; spgr P 21/c:1 ; ");
    // The count covers the closing "\" as well: the file's first line has 14 words separated by
    // blanks, although CMD_LINE, having lost that character, shows only 13.
    EXPECT_EQ(NB_ARG, 14);
    EXPECT_EQ(CMD_ARG(2), "cell");
    // The length is 0 here even though the line is filled, so it cannot serve as a test for an
    // empty line after a script file.
    EXPECT_EQ(LEN_CMD_LINE, 0);

    write_file("plain.OOL", "keys\n");
    read({"plain.OOL"});
    EXPECT_TRUE(KW_ONLINE);  // no delimiters needed
    EXPECT_EQ(CMD_LINE, "keys");
}

TEST_F(CommandLineTest, MissingOrEmptyOolFileStops) {
    // Expert mode has to be on, since otherwise the name would be an ordinary first word and
    // nothing would stop.
    EXPERT_MODE = true;
    EXPECT_THROW(read({"gone.ool"}), base::ProgramStop);
    EXPECT_EQ(console(), "   \n      >>> gone.ool does not exist !\n   \n");

    // An existing file without a first line is a case of its own, with a message different from
    // the one for a missing file.
    write_file("empty.ool", "");
    EXPECT_THROW(read({"empty.ool"}), base::ProgramStop);
    EXPECT_EQ(console(), "   \n   Error reading empty.ool OOL file. Program will be stopped.\n   \n");
}

// ---- Option words ---------------------------------------------------------------------------

TEST_F(CommandLineTest, DebugWords) {
    struct Case {
        std::string word;
        bool level_2, level_3;
    };
    // Any word that begins with DEBUG switches the mode on, in either case of letters, but the
    // level needs the exact ending: "debug_2x" stays at level 1. Level 3 includes level 2. LOG
    // acts like plain DEBUG.
    const std::vector<Case> cases = {
        {"debug", false, false}, {"Debug_2", true, false}, {"DEBUG_3", true, true},
        {"DEBUGGING", false, false}, {"log", false, false}, {"debug_2x", false, false},
    };
    for (const Case& c : cases) {
        MIRVANTE_INIT();
        // The debug file opened by the case before is closed, so that this case opens its own.
        base::close_all_units();
        read_with_options({"x.cif", c.word});
        EXPECT_TRUE(DEBUG_MODE) << c.word;
        EXPECT_TRUE(DEBUG_LEVEL_1) << c.word;
        EXPECT_EQ(DEBUG_LEVEL_2, c.level_2) << c.word;
        EXPECT_EQ(DEBUG_LEVEL_3, c.level_3) << c.word;
        EXPECT_TRUE(MIRVANTE_MODULE::CREATE_LOG_file) << "LOG is not the log file";
        EXPECT_EQ(CMD_LINE, " x.cif") << c.word;
    }
}

TEST_F(CommandLineTest, SwitchWords) {
    // Seven words are still under the limit of ten, so one line can test them all. The mixed
    // spelling shows that the case of the letters does not count.
    read_with_options({"no_log", "NO_CFL", "No_Out", "CIFDEP", "acta", "PyMol", "NO_SQZ"});
    EXPECT_FALSE(MIRVANTE_MODULE::CREATE_LOG_file);
    EXPECT_FALSE(MIRVANTE_MODULE::CREATE_CFL_file);
    EXPECT_FALSE(ON_SCREEN);
    EXPECT_TRUE(CIF_author);
    EXPECT_TRUE(ARCHIVE_ACTA_TEXT);
    EXPECT_TRUE(KEYWORD_CREATE_CIF_PYMOL);
    EXPECT_FALSE(INCLUDE_SQUEEZE);

    MIRVANTE_INIT();
    // NO_OUT and OUT set the same flag, and the later one decides. NO_SQUEEZE does the same as the
    // NO_SQZ used above.
    read_with_options({"NO_OUT", "x.cif", "out", "NO_SQUEEZE"});
    EXPECT_TRUE(ON_SCREEN);
    EXPECT_FALSE(INCLUDE_SQUEEZE);
}

TEST_F(CommandLineTest, WordsThatOnlyLookLikeOptionsStay) {
    // The flag is raised by hand so that a wrong match of NO_LOGS with NO_LOG would be seen
    // turning it off. Unlike the DEBUG words, these have to match as a whole.
    MIRVANTE_MODULE::CREATE_LOG_file = true;
    read_with_options({"NO_LOGS", "OUTPUT", "ACTA_OFF"});
    EXPECT_TRUE(MIRVANTE_MODULE::CREATE_LOG_file);
    EXPECT_TRUE(ON_SCREEN);
    EXPECT_FALSE(ARCHIVE_ACTA_TEXT);
    // NEW_CMD_LINE stays blank when no word is taken off, so a blank one means that the line is
    // unchanged, not that it is empty.
    EXPECT_TRUE(base::is_blank(NEW_CMD_LINE));
    EXPECT_EQ(CMD_LINE, " NO_LOGS OUTPUT ACTA_OFF");
    EXPECT_EQ(NB_ARG, 3);
}

TEST_F(CommandLineTest, OnlyTheLastWordOfAGroupIsTakenOff) {
    // Both words set the same flag, but just one is removed; the other stays in the line, in the
    // word list and in the count.
    read_with_options({"x.cif", "NO_OUT", "NO_OUT"});
    EXPECT_EQ(NEW_CMD_LINE, " x.cif NO_OUT");
    EXPECT_EQ(CMD_LINE, " x.cif NO_OUT");
    EXPECT_EQ(NB_ARG, 2);
    EXPECT_EQ(words(), (std::vector<std::string>{"x.cif", "NO_OUT"}));

    MIRVANTE_INIT();
    // NO_HKL and INCLUDE_HKL form one group: the last one sets the flag and leaves the line, while
    // the earlier one stays on it as an ordinary word.
    read_with_options({"x.cif", "NO_HKL", "INCLUDE_HKL"});
    EXPECT_TRUE(Include_HKL_file);
    EXPECT_EQ(INCLUDE_HKL_FIXED, 1);
    EXPECT_EQ(NEW_CMD_LINE, " x.cif NO_HKL");

    MIRVANTE_INIT();
    read_with_options({"x.cif", "INCLUDE_RES", "no_res"});
    EXPECT_FALSE(Include_RES_file);
    // The marker is 1 here although the flag is false, so it tells that the command line made the
    // choice, not which choice it was.
    EXPECT_EQ(INCLUDE_RES_FIXED, 1);
}

TEST_F(CommandLineTest, WordPositionsFollowTheRebuiltLine) {
    // The words left move up, so the first word and the later ones are those of the line.
    read_with_options({"REPORT", "NO_OUT", "my.cif"});
    EXPECT_EQ(words(), (std::vector<std::string>{"REPORT", "my.cif"}));
    // After "my.cif" moves from position 3 to 2, its old position must be blank, or the word would
    // be there twice.
    EXPECT_TRUE(base::is_blank(CMD_ARG(3)));

    MIRVANTE_INIT();
    // With the option in front, the file name has to become word 1, where code that goes by the
    // first word will find it.
    read_with_options({"NO_LOG", "x.cfl"});
    EXPECT_FALSE(MIRVANTE_MODULE::CREATE_LOG_file);
    EXPECT_EQ(CMD_LINE, " x.cfl");
    EXPECT_EQ(NB_ARG, 1);
    EXPECT_EQ(CMD_ARG(1), "x.cfl");
}

TEST_F(CommandLineTest, OptionWordsOnlyLeaveNoWord) {
    read_with_options({"DEBUG"});
    EXPECT_EQ(NB_ARG, 0);
    EXPECT_EQ(LEN_CMD_LINE, 0);
    // When nothing is left, the old line stays in CMD_LINE while the count and the length go to 0.
    // NB_ARG is therefore the value that tells whether words remain.
    EXPECT_EQ(CMD_LINE, " DEBUG");
    EXPECT_TRUE(base::is_blank(CMD_ARG(1)));
    EXPECT_TRUE(base::unit_is_open(DEBUG_UNIT));
    EXPECT_TRUE(base::file_exists("mirvante_debug.txt"));

    MIRVANTE_INIT();
    // The first reading left the debug file open; it is closed so that the second DEBUG can open
    // it again.
    base::close_all_units();
    read_with_options({"DEBUG", "NO_OUT"});
    EXPECT_EQ(NB_ARG, 0);
    EXPECT_FALSE(ON_SCREEN);
}

TEST_F(CommandLineTest, DebugFileShowsTheLineBeforeAndAfter) {
    read_with_options({"DEBUG", "x.cif", "NO_OUT"});
    // The file has to be closed before it is read back, as the reading left it open for the rest
    // of the run.
    base::close_all_units();
    const std::string text = read_file("mirvante_debug.txt");
    EXPECT_NE(text.find(" COMMAND LINE : \n"
                        " DEBUG x.cif NO_OUT\n"
                        " . arg_1 : DEBUG\n"
                        " . arg_2 : x.cif\n"
                        " . arg_3 : NO_OUT\n"
                        "\n"
                        " NEW COMMAND LINE : \n"
                        " x.cif\n"),
              std::string::npos)
        << text;
}

TEST_F(CommandLineTest, DebugFileThatCannotBeOpenedGetsNoLines) {
    // A folder of the same name makes the opening fail whatever rights the user has. The mode then
    // goes back to off, yet DEBUG is still taken off the line.
    std::filesystem::create_directory("mirvante_debug.txt");
    read_with_options({"DEBUG", "x.cif"});
    EXPECT_FALSE(DEBUG_MODE);
    EXPECT_NE(console().find("!! Problem opening mirvante_debug.txt file !!"), std::string::npos);
    EXPECT_EQ(CMD_LINE, " x.cif");
}

TEST_F(CommandLineTest, FileValuedWords) {
    struct Case {
        std::string word;
        std::string FILE_NAME_RECORD::*field;
        std::string expected;
    };
    // Each row names the FILENAME_IN field it expects to be filled through a pointer to member, so
    // one loop serves all the keys. A name without an extension gets that of its key, as "twin"
    // becomes "twin._CN"; one that has its own keeps it, and an empty name gives the extension
    // alone.
    const std::vector<Case> cases = {
        {"RAW=abc", &FILE_NAME_RECORD::RAW, "abc.RAW"},
        {"raw=abc.raw", &FILE_NAME_RECORD::RAW, "abc.raw"},
        {"RAW=", &FILE_NAME_RECORD::RAW, ".RAW"},
        {"ABS=Run_1", &FILE_NAME_RECORD::ABS, "Run_1.ABS"},
        {"CN=twin", &FILE_NAME_RECORD::CN, "twin._CN"},
        {"HKL=data/x", &FILE_NAME_RECORD::HKL, "data/x.HKL"},
        {"P4P=x_auto", &FILE_NAME_RECORD::P4P, "x_auto.P4P"},
        {"SEQ=run", &FILE_NAME_RECORD::SEQ, "run.SEQ"},
    };
    for (const Case& c : cases) {
        MIRVANTE_INIT();
        read_with_options({"x.cif", c.word});
        EXPECT_EQ(FILENAME_IN.*c.field, c.expected) << c.word;
        // These words stay on the line for the actions that read them.
        EXPECT_EQ(NB_ARG, 2) << c.word;
        EXPECT_EQ(CMD_ARG(2), c.word);
    }
}

TEST_F(CommandLineTest, FileValuedWordMarkers) {
    read_with_options({"x.cif", "RAW=abc"});
    EXPECT_TRUE(RAW_INPUT);
    // RAW= raises its own input marker but not ARG_KEYWORD, whereas P4P= below raises both. read()
    // has cleared ARG_KEYWORD, so the value seen comes from this line.
    EXPECT_FALSE(ARG_KEYWORD);

    MIRVANTE_INIT();
    read_with_options({"x.cif", "P4P=abc"});
    EXPECT_TRUE(P4P_INPUT);
    EXPECT_TRUE(ARG_KEYWORD);

    MIRVANTE_INIT();
    read_with_options({"SEQ=run", "SEQ=other"});
    EXPECT_TRUE(SEQ_INPUT);
    EXPECT_EQ(FILENAME_IN.SEQ, "other.SEQ");  // a second word replaces the first
}

TEST_F(CommandLineTest, SequentialTableIsNamedAfterTheFileWithoutItsExtension) {
    struct Case {
        std::string word, table;
    };
    // Only a dot in the last part of the path counts as the start of an extension. In
    // "../data.v2/run.seq" the dots of ".." and "data.v2" stay, and "_table.seq" takes the place
    // of ".seq".
    const std::vector<Case> cases = {
        {"SEQ=run", "run_table.seq"},
        {"SEQ=run.seq", "run_table.seq"},
        {"SEQ=./run.seq", "./run_table.seq"},
        {"SEQ=../data.v2/run.seq", "../data.v2/run_table.seq"},
        {"SEQ=", "_table.seq"},
    };
    for (const Case& c : cases) {
        MIRVANTE_INIT();
        read_with_options({c.word});
        EXPECT_EQ(FILENAME_OUT.SEQ_TABLE, c.table) << c.word;
        // The keyword's name of the table is the same field.
        EXPECT_EQ(FILENAME_OUT.SEQ, c.table) << c.word;
    }
}

TEST_F(CommandLineTest, TwinabsReflectionFiles) {
    struct Case {
        std::string word;
        bool data, hklf4;
        std::string program;
    };
    // The digit must end the name in front of the extension: 4 sets both flags, 5 only the first.
    // In "twin5x.hkl" an "x" follows it, so the name is not recognised and the program stays
    // SADABS.
    const std::vector<Case> cases = {
        {"HKL=sample_4.hkl", true, true, "TWINABS"},
        {"HKL=twin4.hkl", true, true, "TWINABS"},
        {"HKL=twin5.hkl", true, false, "TWINABS"},
        {"HKL=run_5", true, false, "TWINABS"},
        {"HKL=twin5x.hkl", false, false, "SADABS"},
    };
    for (const Case& c : cases) {
        MIRVANTE_INIT();
        read_with_options({c.word});
        EXPECT_EQ(TWINABS_DATA, c.data) << c.word;
        EXPECT_EQ(TWINABS_HKLF4, c.hklf4) << c.word;
        EXPECT_EQ(base::trim(ABS_CORRECTION_PROGRAM), c.program) << c.word;
    }
}

TEST_F(CommandLineTest, PatternWords) {
    using PATTERN_PROFILE_MODULE::PDP_SIMU;
    struct Case {
        std::string word, beam;
        bool normalize, plot_prf, plot_xy, pat_plot, auto_scaling;
    };
    // The first three letters alone switch the pattern on, so even PATTERN and PATH=x count. The
    // beam depends on an ending _N or _S: PAT_PLOT_PRF_N means neutrons, but PAT_NORM keeps x-rays
    // although "_N" occurs inside it.
    const std::vector<Case> cases = {
        {"PAT_N", "neutrons", false, false, false, false, false},
        {"pat_s", "synchrotron", false, false, false, false, false},
        {"PAT_PLOT_XY", "x-rays", false, false, true, true, false},
        {"PAT_PLOT_PRF_N", "neutrons", false, true, false, true, false},
        {"PAT_NORM", "x-rays", true, false, false, false, false},
        {"PATX_NORM", "x-rays", true, false, false, false, false},
        {"PAT_AUTO_SCALING", "x-rays", false, false, false, false, true},
        {"PATTERN", "x-rays", false, false, false, false, false},
        {"PATH=x", "x-rays", false, false, false, false, false},
    };
    for (const Case& c : cases) {
        MIRVANTE_INIT();
        read_with_options({"x.cif", c.word});
        EXPECT_TRUE(create_PAT_PRF) << c.word;
        EXPECT_TRUE(KEYWORD_CREATE_PAT_PRF) << c.word;
        EXPECT_TRUE(PATTERN_MODE) << c.word;
        EXPECT_EQ(PDP_SIMU.pdp_beam, c.beam) << c.word;
        EXPECT_EQ(PDP_SIMU.normalize, c.normalize) << c.word;
        EXPECT_EQ(PDP_SIMU.plot_PRF, c.plot_prf) << c.word;
        EXPECT_EQ(PDP_SIMU.plot_XY, c.plot_xy) << c.word;
        EXPECT_EQ(PAT_PLOT, c.pat_plot) << c.word;
        EXPECT_EQ(PDP_SIMU.auto_scaling, c.auto_scaling) << c.word;
        // These two are cleared by hand so that the next case cannot pass on a value left by this
        // one.
        PATTERN_MODE = false;
        PAT_PLOT = false;
    }
}

TEST_F(CommandLineTest, SqueezeFollowsTheResEmbeddingInRunsWithWords) {
    // As soon as the line has a word, the flag follows the embedding of the RES file, which is off
    // here; with no words at all, as in the last case, it stays on.
    read_with_options({"x.cif"});
    EXPECT_FALSE(INCLUDE_SQUEEZE);

    MIRVANTE_INIT();
    read_with_options({"x.cif", "INCLUDE_RES"});
    EXPECT_TRUE(INCLUDE_SQUEEZE);

    MIRVANTE_INIT();
    read_with_options({});
    EXPECT_TRUE(INCLUDE_SQUEEZE);
}

}  // namespace
