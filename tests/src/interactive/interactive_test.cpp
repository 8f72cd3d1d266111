// The keyword loop, the keyword dispatcher, the end of the program and the reset.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/src/app_fixture.h"
#include "base/Console.h"
#include "base/Stop.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/interactive.h"
#include "src/mirvante_end.h"
#include "src/mirvante_init.h"
#include "src/mirvante_mod.h"
#include "src/read_CFL.h"
#include "src/write_debug.h"

namespace {

using test_support::read_file;
using test_support::write_file;

// What IO_MODULE::WRITE_INFO puts on the console for one text.
std::string info(std::string_view text) {
    return base::is_blank(text) ? std::string("   \n") : "  " + std::string(text) + "\n";
}
std::string framed(std::string_view text) { return info("") + info(text) + info(""); }

const std::string kPrompt = info(" ") + info(" > Enter keyword: ");
std::string echo(std::string_view line) { return framed("    >> Input command: " + std::string(line)); }
std::string unknown(std::string_view keyword) { return framed("  > Unknown " + std::string(keyword) + " keyword !"); }
// The cell report (its lines are checked with the report itself) stands here as one marker
// line: marked() puts it in place of the report, from the blank line before its banner to the
// last row of the reciprocal metric tensor.
const std::string kCellReport = "<cell report>\n";
std::string marked(const std::string& out) {
    const std::size_t from = out.find("   \n            Crystallographic unit cell \n");
    const std::size_t tensor = out.find("              >>> reciprocal metric tensor:  \n", from);
    if (from == std::string::npos || tensor == std::string::npos) return out;
    std::size_t to = tensor;
    for (int k = 0; k < 5 && to != std::string::npos; ++k) to = out.find('\n', to) + 1;
    return out.substr(0, from) + kCellReport + out.substr(to);
}
const std::string kEnd =
    info("") + info("") + info("   All MIRVANTE results are stored in mirvante.log file. ") + info("");

// The log switch stays as MIRVANTE_INIT sets it: the end of the program tells where the
// results are.
class KeywordShellTest : public test_support::AppTest {
protected:
    KeywordShellTest() : AppTest("", test_support::LogFile::as_initialised) {}
    void SetUp() override {
        AppTest::SetUp();
        GLOBAL_VARIABLES::KEYBOARD_SESSION = false;
        GLOBAL_VARIABLES::ARCHIVE_COMPLETION = false;
        USER_MODULE::NB_SHORTCUTS = 0;
        READ_CFL::reset_working_storage();
    }
    void TearDown() override {
        AppTest::TearDown();
        USER_MODULE::NB_SHORTCUTS = 0;
    }
    // Runs the loop; true when it returned, false when the program stopped.
    bool loop(std::string_view mode) {
        return !test_support::ends_program([&] { INTERACTIVE_MODE(mode); });
    }
    bool keyboard(const std::string& input) {
        type(input);
        return loop("keyboard");
    }
    // The command file of file mode, open on unit 59 as its caller leaves it.
    void command_file(const std::string& text) {
        write_file(dir_.file("job.cfl"), text);
        ASSERT_EQ(base::open_unit(INTERACTIVE::KEYWORD_FILE_UNIT, dir_.file("job.cfl"), base::OpenMode::Old), 0);
    }
};

// ---- Keyword loop --------------------------------------------------------------------------

TEST_F(KeywordShellTest, AnUnknownKeywordIsEchoedAndReported) {
    EXPECT_TRUE(keyboard("foo bar\nEND\n"));
    EXPECT_EQ(console(), kPrompt + echo("FOO BAR") + unknown("FOO") + kPrompt);
    EXPECT_FALSE(GLOBAL_VARIABLES::SKIP_START_MENU);
}

TEST_F(KeywordShellTest, ExitWordsLeaveTheLoopOrEndTheProgram) {
    struct Case {
        const char* line;
        bool leaves;
    };
    const std::vector<Case> cases = {
        {"end", true},  {"End", true},      {"END", true},        {"x ! bye", true},  {"X", true},
        {"q", true},    {"0", true},        {"quit", true},       {"EXIT now", true}, {"stopped", true},
        {"xx", false},  {"QQ", false},      {"00", false},        {"xxx", false},     {"qqq", false},
        {"000", false}, {"  XX ! end", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        GLOBAL_VARIABLES::SKIP_START_MENU = true;
        EXPECT_EQ(keyboard(std::string(c.line) + "\nfoo\n"), c.leaves);
        // No echo, and the line after the exit word is not read.
        EXPECT_EQ(console(), c.leaves ? kPrompt : kPrompt + kEnd);
        // Only the words that leave the loop bring the start menu back.
        EXPECT_EQ(GLOBAL_VARIABLES::SKIP_START_MENU, !c.leaves);
    }
}

TEST_F(KeywordShellTest, LinesThatOnlyLookLikeExitWordsAreInterpreted) {
    // END with an argument is the interpreter's END (which records nothing); xxxx is a word.
    // The end of input then ends the program as XX does, without running the line again.
    EXPECT_FALSE(keyboard("END 1\nxxxx\n"));
    EXPECT_EQ(console(), kPrompt + echo("END 1") + kPrompt + echo("XXXX") + unknown("XXXX") + kPrompt + kEnd);
    EXPECT_TRUE(GLOBAL_VARIABLES::SKIP_START_MENU);
}

TEST_F(KeywordShellTest, CommentLinesAreSkippedButRemIsAWholeWord) {
    // The blank line is skipped by the reader itself: no new prompt. A word that only begins
    // with REM is read as a keyword: echoed and interpreted.
    EXPECT_TRUE(keyboard("! note\n# x\nREM remark\nrem\n   \nREMARKS\nEND\n"));
    EXPECT_EQ(console(), kPrompt + kPrompt + kPrompt + kPrompt + kPrompt + echo("REMARKS") + unknown("REMARKS") +
                             kPrompt);
}

TEST_F(KeywordShellTest, TheInlineCommentIsCutBeforeTheInterpreters) {
    EXPECT_TRUE(keyboard("   cell 5.43 5.43 5.43 90 90 90 ! my cell\nEND\n"));
    // The data keyword's group and the dispatcher's group both run.
    EXPECT_EQ(marked(console()), kPrompt + echo("CELL 5.43 5.43 5.43 90 90 90") + "   \n    > CELL PARAMETERS:       5.4300      5.4300      5.4300      90.000      90.000      90.000\n" + kCellReport + kPrompt);
    EXPECT_EQ(READ_CFL::KEYWORD_LINE.INPUT_KEYWORD, "CELL");
    EXPECT_EQ(READ_CFL::KEYWORD_LINE.NB_ARG, 6);
}

TEST_F(KeywordShellTest, AFileNameReachesTheInterpretersAsTyped) {
    EXPECT_TRUE(keyboard("read_cif MyFile.cif\nEND\n"));
    // The missing file clears the keyword's flag: its group does nothing.
    EXPECT_EQ(console(), kPrompt + echo("READ_CIF MYFILE.CIF") + "   \n      >>> MyFile.cif does not exist !\n   \n" +
                             kPrompt);
    EXPECT_EQ(READ_CFL::KEYWORD_LINE.ARG_STRING(1), "MyFile.cif");
}

TEST_F(KeywordShellTest, AKeywordWithATrailingEqualsSignRunsItsAction) {
    EXPECT_TRUE(keyboard("CELL= 5 5 5\nfile= x.hkl\nEND\n"));
    EXPECT_EQ(marked(console()), kPrompt + echo("CELL= 5 5 5") + "   \n    > CELL PARAMETERS:       5.0000      5.0000      5.0000      90.000      90.000      90.000\n" + kCellReport + kPrompt +
                             echo("FILE= X.HKL") + "   \n      >>> x.hkl does not exist !\n   \n" + kPrompt);
}

TEST_F(KeywordShellTest, AShortcutWordStandsForItsWholeLine) {
    using namespace USER_MODULE;
    NB_SHORTCUTS = 2;
    SHORTCUT_KW(1) = "rjc";
    SHORTCUT_DETAILS(1) = "READ_CIF job.cif";
    SHORTCUT_KW(2) = "RJC";
    SHORTCUT_DETAILS(2) = "CELL 1 1 1";
    EXPECT_TRUE(keyboard("RJC extra words\nEND\n"));
    EXPECT_EQ(console(), kPrompt + echo("READ_CIF JOB.CIF") + "   \n      >>> job.cif does not exist !\n   \n" +
                             kPrompt);
    EXPECT_EQ(READ_CFL::KEYWORD_LINE.INPUT_KEYWORD, "READ_CIF");
    EXPECT_EQ(READ_CFL::KEYWORD_LINE.NB_ARG, 1);
    EXPECT_EQ(READ_CFL::KEYWORD_LINE.ARG_STRING(1), "job.cif");

    // A word that only begins like a shortcut expands nothing.
    EXPECT_TRUE(keyboard("rjcx\nEND\n"));
    EXPECT_EQ(console(), kPrompt + echo("RJCX") + unknown("RJCX") + kPrompt);

    // Exit words come first: a shortcut X can never be used.
    SHORTCUT_KW(1) = "X";
    EXPECT_TRUE(keyboard("x\nfoo\n"));
    EXPECT_EQ(console(), kPrompt);

    // Without shortcuts no search is made.
    NB_SHORTCUTS = 0;
    EXPECT_TRUE(keyboard("RJC\nEND\n"));
    EXPECT_EQ(console(), kPrompt + echo("RJC") + unknown("RJC") + kPrompt);
}

TEST_F(KeywordShellTest, TheEndOfInputEndsTheProgramInOrder) {
    EXPECT_FALSE(keyboard("hello\n"));
    EXPECT_EQ(console(), kPrompt + echo("HELLO") + unknown("HELLO") + kPrompt + kEnd);
    EXPECT_FALSE(keyboard(""));
    EXPECT_EQ(console(), kPrompt + kEnd);
}

TEST_F(KeywordShellTest, KeyboardModeClosesTheJournalsOnEntry) {
    ASSERT_EQ(base::open_unit(44, dir_.file("a.cfl"), base::OpenMode::Replace), 0);
    ASSERT_EQ(base::open_unit(45, dir_.file("a.ool"), base::OpenMode::Replace), 0);
    ASSERT_EQ(base::open_unit(11, dir_.file("input.txt"), base::OpenMode::Replace), 0);
    EXPECT_TRUE(keyboard("END\n"));
    EXPECT_FALSE(base::unit_is_open(44));
    EXPECT_FALSE(base::unit_is_open(45));
    // Leaving the loop closes the input-file unit.
    EXPECT_FALSE(base::unit_is_open(11));
}

TEST_F(KeywordShellTest, TypedLinesAreJournaledAndTheOneLineJournalIsClosed) {
    GLOBAL_VARIABLES::KEYBOARD_SESSION = true;
    MIRVANTE_MODULE::CREATE_OOL = true;
    EXPECT_FALSE(keyboard("SPGR P n m a\nCELL 5 6 7\nxx\n"));
    EXPECT_EQ(read_file("mirvante.cfl"), "SPGR P n m a\nCELL 5 6 7\n");
    EXPECT_EQ(read_file("mirvante.ool"), "\\ SPGR P n m a ; CELL 5 6 7 ;  \\\n");
}

TEST_F(KeywordShellTest, ACommandFileRunsLineByLineToItsEnd) {
    command_file("cell 5 5 5 90 90 90 ! the cell\n\n   foo\n");
    EXPECT_TRUE(loop("file"));
    // No prompt; the end of the file leaves the start menu as it was.
    EXPECT_EQ(marked(console()), echo("CELL 5 5 5 90 90 90") + "   \n    > CELL PARAMETERS:       5.0000      5.0000      5.0000      90.000      90.000      90.000\n" + kCellReport + echo("FOO") + unknown("FOO"));
    EXPECT_TRUE(GLOBAL_VARIABLES::SKIP_START_MENU);
    // The loop does not close the caller's command file.
    EXPECT_TRUE(base::unit_is_open(INTERACTIVE::KEYWORD_FILE_UNIT));
}

TEST_F(KeywordShellTest, ALineLongerThan256CharactersIsRefusedNotCut) {
    command_file("foo " + std::string(300, 'a') + "\nbar\n");
    EXPECT_TRUE(loop("file"));
    EXPECT_EQ(console(), "   \n    !! Line longer than 256 characters refused: foo " + std::string(36, 'a') + "... !!\n   \n" +
                             echo("BAR") + unknown("BAR"));
}

TEST_F(KeywordShellTest, ACommandFileStopsAtItsExitWords) {
    command_file("foo\nX\nbar\n");
    EXPECT_TRUE(loop("file"));
    EXPECT_EQ(console(), echo("FOO") + unknown("FOO"));
    EXPECT_FALSE(GLOBAL_VARIABLES::SKIP_START_MENU);
    std::string next;
    EXPECT_EQ(base::read_line(INTERACTIVE::KEYWORD_FILE_UNIT, next), 0);
    EXPECT_EQ(next, "bar");

    command_file("XX\nfoo\n");
    EXPECT_FALSE(loop("file"));
    EXPECT_EQ(console(), kEnd);
}

TEST_F(KeywordShellTest, AReadErrorInTheCommandFileIsReportedAndEndsTheLoop) {
    // Unit 59 is not connected: every read fails, and the loop must not try for ever.
    EXPECT_TRUE(loop("file"));
    EXPECT_EQ(console(), " \n   >> Error reading file at line: 1 !\n \n");
    EXPECT_GT(GLOBAL_VARIABLES::IER, 0);
}

TEST_F(KeywordShellTest, AnotherModeWordReadsNothing) {
    in_.str("foo\n");
    EXPECT_TRUE(loop("Keyboard"));
    EXPECT_EQ(console(), "");
}

TEST_F(KeywordShellTest, ModeKeywordsTypedAtThePrompt) {
    EXPECT_TRUE(keyboard("expert\nMODE\nDEBUG\n&DEBUG\nEND\n"));
    EXPECT_EQ(console(), kPrompt + echo("EXPERT") + framed(" > User mode desactivad and expert mode activated.") +
                             kPrompt + echo("MODE") + framed(" > MIRVANTE is running in USER mode.") + kPrompt +
                             echo("DEBUG") + kPrompt + echo("&DEBUG") + framed(" > Debug mode activated.") + kPrompt);
    EXPECT_FALSE(GLOBAL_VARIABLES::EXPERT_MODE);
    EXPECT_TRUE(GLOBAL_VARIABLES::DEBUG_MODE);
    // The header of the debug file, then the configuration dump of the DEBUG group.
    base::close_unit(GLOBAL_VARIABLES::DEBUG_UNIT);
    const std::string debug = read_file("mirvante_debug.txt");
    EXPECT_GT(std::count(debug.begin(), debug.end(), '\n'), 20);
}

TEST_F(KeywordShellTest, AQuotedFirstWordSelectsTheAliasWithBlanks) {
    GLOBAL_VARIABLES::EXPERT_MODE = true;
    EXPECT_TRUE(keyboard("DEBUG 2 ON\n'DEBUG 2 ON'\nEXPERT OFF\nEND\n"));
    EXPECT_EQ(console(), kPrompt + echo("DEBUG 2 ON") + framed(" > Debug mode activated.") + kPrompt +
                             echo("'DEBUG 2 ON'") +
                             framed(" > Debug mode (level 2) activated.") + kPrompt + echo("EXPERT OFF") +
                             framed(" > Expert mode OFF.") + kPrompt);
    EXPECT_TRUE(GLOBAL_VARIABLES::DEBUG_LEVEL_2);
}

TEST_F(KeywordShellTest, TheEntryTracesGoToTheDebugFile) {
    ASSERT_EQ(base::open_unit(GLOBAL_VARIABLES::DEBUG_UNIT, dir_.file("trace.txt"), base::OpenMode::Replace), 0);
    GLOBAL_VARIABLES::DEBUG_LEVEL_2 = true;
    command_file("");
    EXPECT_TRUE(loop("file"));
    RUN_KEYWORD_INTERACTIVE("exp");
    base::close_unit(GLOBAL_VARIABLES::DEBUG_UNIT);
    EXPECT_EQ(read_file(dir_.file("trace.txt")),
              " . debug_level 2 :  routine = INTERACTIVE_MODE (FILE)\n"
              " . debug_level 2 :  routine = RUN_KEYWORD_INTERACTIVE (EXP)\n");
    EXPECT_EQ(console(), "");
}

// ---- Keyword dispatcher --------------------------------------------------------------------

TEST(DispatchTable, HoldsEveryAliasOnceInItsOrder) {
    const auto& groups = INTERACTIVE::dispatch_groups();
    ASSERT_EQ(groups.size(), 179u);
    std::set<std::string_view> seen;
    std::size_t aliases = 0;
    for (const auto& g : groups) {
        ASSERT_FALSE(g.aliases.empty());
        for (std::string_view a : g.aliases) {
            ++aliases;
            EXPECT_TRUE(seen.insert(a).second) << a;
            EXPECT_EQ(std::string(a), base::to_upper(a));
            EXPECT_LE(a.size(), 32u);
        }
    }
    EXPECT_EQ(aliases, 681u);
    EXPECT_EQ(groups.front().aliases, (std::vector<std::string_view>{"EXPERT_MODE", "EXPERT", "EXPERT_ON"}));
    EXPECT_EQ(groups[12].aliases.front(), "&NO_DETAILS");
    EXPECT_EQ(groups[13].aliases.front(), "HFIX");
    EXPECT_EQ(groups.back().aliases.front(), "READ_SFRM");
    // Every group, the mode groups and the action groups alike, has its action.
    for (std::size_t i = 0; i < groups.size(); ++i) EXPECT_NE(groups[i].action, nullptr) << i;
    EXPECT_EQ(INTERACTIVE::find_dispatch_group("&FIT"), INTERACTIVE::find_dispatch_group("FILE"));
    EXPECT_EQ(INTERACTIVE::find_dispatch_group("SINTHETA/LAMBDA"), INTERACTIVE::find_dispatch_group("STL"));
    // Every spelling the interpreter takes for the listing of the most intense reflections.
    EXPECT_EQ(INTERACTIVE::find_dispatch_group("LIST_HKL_FO_MAX"), INTERACTIVE::find_dispatch_group("LIST_HKL_MAX"));
    EXPECT_EQ(INTERACTIVE::find_dispatch_group("EXP"), nullptr);
}

TEST_F(KeywordShellTest, ModeGroupsSayWhatTheInterpreterSet) {
    struct Case {
        const char* keyword;
        bool expert;
        std::string output;
    };
    const std::string debug_1 = framed(" > Debug mode activated.");
    const std::vector<Case> cases = {
        {"expert", true, framed(" > User mode desactivad and expert mode activated.")},
        {"Expert", false, framed(" > Expert mode OFF.")},
        {"USER", false, framed(" > Expert mode desactived and user mode activated.")},
        {"EXPERT_OFF", true, framed(" > Expert mode desactived and user mode activated.")},
        {"MODE", true, framed(" > MIRVANTE is running in EXPERT mode.")},
        {"change_mode", false, framed(" > MIRVANTE is running in USER mode.")},
        {"DEBUG", false, ""},
        {"DEBUG_ON", true, debug_1},
        {"&DEBUG ON", false, debug_1},
        {"DEBUG_2", false, ""},
        {"DEBUG 2 ON", true, framed(" > Debug mode (level 2) activated.")},
        {"&DEBUG_2_ON", false, framed(" > Debug mode (level 2) activated.")},
        {"DEBUG_3 ON", false, ""},
        {"DEBUG_3_ON", true, framed(" > Debug mode (level 3) activated.")},
        {"&DEBUG 3 ON", false, framed(" > Debug mode (level 3) activated.")},
        {"DEBUG OFF", false, ""},
        {"DEBUG_OFF", true, framed(" > Debug mode OFF.")},
        {"&debug_off", false, framed(" > Debug mode OFF.")},
        {"NO_OUT", false, ""},
        {"NO_DET", true, framed(" > No detailled output on screen.")},
        {"&NO_DETAILS", false, framed(" > No detailled output on screen.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keyword);
        GLOBAL_VARIABLES::EXPERT_MODE = c.expert;
        RUN_KEYWORD_INTERACTIVE(c.keyword);
        EXPECT_EQ(console(), c.output);
    }
}

TEST_F(KeywordShellTest, TheDispatcherMatchesWholeWordsOnly) {
    // The matched groups are ones that answer in this start-up state: their guard messages,
    // and the conversion table once a value is recorded.
    GLOBAL_VARIABLES::NB_STL_VALUE = 1;
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"EXP", ""},
        {"", ""},
        {"TITL", ""},
        {"expert_modes", ""},
        {"atom_list", framed(" > No input atoms !")},
        {"&wc", framed("  Cell parameters has to be known for WRITE_CELL keyword")},
        {"CONN=", framed(" CELL keyword is mandatory for connectivity calculations")},
        // The recorded value is 0: the table without wavelength and without rows.
        {"SINTHETA/WAVE", info("") + info("       STL(A-1)         Q(A-1)           d(A)     dstar(A-1)") + info("") +
                              info("")},
        // The comment group has nothing to do.
        {"REM", ""},
    };
    for (const auto& [keyword, output] : cases) {
        SCOPED_TRACE(keyword);
        RUN_KEYWORD_INTERACTIVE(keyword);
        EXPECT_EQ(console(), output);
    }
}

// ---- End of program and reset --------------------------------------------------------------

TEST_F(KeywordShellTest, TheEndTellsWhereTheResultsAre) {
    const std::string cif_lines = info("") + info("");
    struct Case {
        bool log, acta, archive, hkl;
        std::string tail;
    };
    const std::string no_log = info("") + info("") + info("   MIRVANTE results are not stored in mirvante.log file. ") +
                               info("   Please write \"LOG_file=1\" in the mirvante.ini setting file ([OPTIONS] section)") +
                               info("   to activate this option.") + info("");
    const std::vector<Case> cases = {
        {true, false, true, true, kEnd},
        {false, false, false, false, no_log},
        {true, true, false, true, kEnd + cif_lines + info("   Results in CIF format are stored in mirvante.cif file. ") + info("")},
        {true, true, true, false,
         kEnd + cif_lines + info("   Results in CIF format are stored in archive_mirvante.cif file. ") + info("")},
        {false, true, true, true,
         no_log + cif_lines + info("   Results in CIF format are stored in archive_mirvante_hkl.cif file. ") + info("")},
    };
    for (const Case& c : cases) {
        MIRVANTE_MODULE::CREATE_LOG_file = c.log;
        GLOBAL_VARIABLES::KEYWORD_ACTA = c.acta;
        GLOBAL_VARIABLES::ARCHIVE_COMPLETION = c.archive;
        GLOBAL_VARIABLES::Include_HKL_file = c.hkl;
        EXPECT_THROW(END_OF_PROGRAM(), base::ProgramStop);
        EXPECT_EQ(console(), c.tail);
    }
}

TEST_F(KeywordShellTest, TheEndClosesTheOneLineJournalOnlyWhenItIsOpen) {
    write_file("fort.2", "stray\n");
    write_file("keep.txt", "x\n");
    MIRVANTE_MODULE::CREATE_OOL = true;
    EXPECT_THROW(END_OF_PROGRAM(), base::ProgramStop);
    // No journaled line: no journal is made; the stray unit file is removed.
    EXPECT_FALSE(std::filesystem::exists("mirvante.ool"));
    EXPECT_FALSE(std::filesystem::exists("fort.2"));
    EXPECT_TRUE(std::filesystem::exists("keep.txt"));

    for (bool create_ool : {true, false}) {
        MIRVANTE_MODULE::CREATE_OOL = create_ool;
        ASSERT_EQ(base::open_unit(45, "mirvante.ool", base::OpenMode::Replace), 0);
        base::write_no_advance(45, "\\ A ; ");
        EXPECT_THROW(END_OF_PROGRAM(), base::ProgramStop);
        EXPECT_EQ(read_file("mirvante.ool"), create_ool ? "\\ A ;  \\\n" : "\\ A ; \n");
    }
}

TEST_F(KeywordShellTest, ResetBringsBackTheStartUpStateButKeepsTheKeyboardSession) {
    using namespace GLOBAL_VARIABLES;
    const OptionsBlock options = OPTIONS;
    const ModelBlock model = MODEL;
    const LastStateBlock last = LAST_STATE;
    const SwitchesBlock switches = SWITCHES;
    for (bool session : {true, false}) {
        SCOPED_TRACE(session);
        KEYBOARD_SESSION = session;
        EXPERT_MODE = true;
        SKIP_START_MENU = false;
        DETAILS_ON_SCREEN = false;
        KEYWORD_NO_DETAILS = true;
        UNKNOWN_KEYWORD = true;
        KEYWORD_ACTA = true;
        DEBUG_LEVEL_2 = true;
        SPG.SG_NUMBER = 14;
        SPG.HM_SYMBOL = "P 21/c";
        Max_ref = 8;
        HKL_MODULE::ALLOCATE_HKL_ARRAYS();
        ASSERT_TRUE(HKL_MODULE::H.allocated());
        MIRVANTE_MODULE::ALLOCATE_PGF_DATA_ARRAYS(4);
        READ_CFL::KEYWORD_LINE.INPUT_KEYWORD = "CELL";
        READ_CFL::KEYWORD_LINE.NB_ARG = 3;

        RESET();
        EXPECT_EQ(KEYBOARD_SESSION, session);
        EXPECT_TRUE(OPTIONS == options);
        EXPECT_TRUE(MODEL == model);
        EXPECT_TRUE(LAST_STATE == last);
        EXPECT_TRUE(SWITCHES == switches);
        EXPECT_EQ(SPG.SG_NUMBER, 0);
        EXPECT_EQ(SPG.HM_SYMBOL, "");
        EXPECT_FALSE(HKL_MODULE::H.allocated());
        EXPECT_FALSE(MIRVANTE_MODULE::PGF_DATA.X.allocated());
        EXPECT_TRUE(READ_CFL::KEYWORD_LINE == READ_CFL::KEYWORD_LINE_RECORD{});
        EXPECT_EQ(console(), "");
    }
}

}  // namespace
