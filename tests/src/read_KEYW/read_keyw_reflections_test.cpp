// The reflection requests of the command-keyword interpreter: lookup, selection lists and
// their output files, the most intense reflections, Rint, merging and Friedel pairs, sort and
// shell requests, and reflection generation with the powder pattern.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/src/app_fixture.h"
#include "base/Units.h"
#include "src/interactive.h"
#include "src/mirvante_mod.h"
#include "src/read_CFL.h"
#include "src/read_KEYW.h"

namespace {

using namespace GLOBAL_VARIABLES;
using PATTERN_PROFILE_MODULE::N_PATTERN;
using PATTERN_PROFILE_MODULE::PDP_SIMU;
using PATTERN_PROFILE_MODULE::X_PATTERN;

const std::string kBlank = "   \n";
// The frame is a line of three blanks before and after the text, which gets two blanks of indent.
std::string framed(const std::string& text) { return kBlank + "  " + text + "\n" + kBlank; }
// The count is text so that it can be put straight into the message. With the two blanks of the
// frame, the warning starts after four.
std::string warning(const std::string& count, const std::string& keyword) {
    return framed("  Warning: " + count + " arguments are mandatory for " + keyword + " keyword ...");
}
std::string mandatory(const std::string& keyword) {
    return framed("  Warning: Argument(s) is(are) mandatory for " + keyword + " keyword ...");
}
// This message has one leading blank of its own, not two, so it starts after three. The exact
// comparisons below depend on that.
std::string unknown_argument(const std::string& keyword) {
    return framed(" Warning: Unknown argument for " + keyword + " ...");
}
// This message is printed without the blank lines around it, so it does not go through framed.
const std::string kWrongRule = "  ... Wrong selection rule number ...\n";

class ReflectionKeywordTest : public test_support::AppTest {
protected:
    // Runs one line through the interpreter. UNKNOWN_KEYWORD is reset each time because it would
    // otherwise carry over from a line before; refusals of arguments are checked through the
    // console instead.
    void line(std::string text) {
        UNKNOWN_KEYWORD = false;
        IDENTIFICATION_KEYWORDS(text);
        EXPECT_FALSE(UNKNOWN_KEYWORD) << text;
    }
};

TEST_F(ReflectionKeywordTest, ReflectionLookup) {
    line("FIND_HKL 1 2 3 EQUIVALENTS FRIEDEL");
    EXPECT_TRUE(KEYWORD_FIND_HKL && FIND_HKL_EQUIV && FIND_HKL_FRIEDEL);
    EXPECT_FALSE(FIND_HKL_PATTERN);
    EXPECT_EQ(REQUESTED_HKL, (MATH_MODULE::OneBased<int, 3>{{{1, 2, 3}}}));
    // The line has no EQUIVALENTS, so that option from the first line must be off again while
    // FRIEDEL, given anew, is on.
    line("SEARCH_HKL -1 0 4 FRIEDEL");
    EXPECT_TRUE(FIND_HKL_FRIEDEL);
    EXPECT_FALSE(FIND_HKL_EQUIV);
    EXPECT_EQ(REQUESTED_HKL(1), -1);

    // Patterns: each place is tested against its own letter; the indices are not read.
    for (const char* text : {"FIND_HKL H 0 0", "FIND_HKL 0 K 0", "FIND_HKL 1 2 L", "FIND_HKL HKL 0 0"}) {
        line(text);
        EXPECT_TRUE(FIND_HKL_PATTERN) << text;
        // The -1 is left from the SEARCH_HKL line. Even "FIND_HKL 1 2 L", with two plain numbers,
        // must not overwrite it.
        EXPECT_EQ(REQUESTED_HKL(1), -1) << text;
    }
    // The words of the last line in the loop are kept as typed. HKL is accepted in the first place
    // because it contains that place's letter.
    EXPECT_EQ(REQUESTED_H_STRING(1), "HKL");
    EXPECT_EQ(REQUESTED_H_STRING(3), "0");
    EXPECT_EQ(console(), "");

    // An index that is neither a number nor its letter withdraws the request, as too few do.
    for (const char* text : {"FIND_HKL L 0 0", "FIND_HKL 1 2 X"}) {
        KEYWORD_FIND_HKL = true;
        line(text);
        EXPECT_EQ(console(), unknown_argument("FIND_HKL")) << text;
        EXPECT_FALSE(KEYWORD_FIND_HKL) << text;
        // The pattern flag stays on from the lines above, so it says nothing about the refused
        // line; KEYWORD_FIND_HKL is the one to test.
        EXPECT_TRUE(FIND_HKL_PATTERN) << text;
    }
    KEYWORD_FIND_HKL = true;
    line("FIND_HKL 1 2");
    EXPECT_EQ(console(), warning("3", "FIND_HKL"));
    EXPECT_FALSE(KEYWORD_FIND_HKL);

    // FRIEDEL is switched on here so that the next line can be seen to clear it.
    line("FIND_HKL 1 2 3 FRIEDEL");
    line("EQUIV_HKL 4 5 6");
    EXPECT_TRUE(KEYWORD_EQUIV);
    EXPECT_FALSE(FIND_HKL_FRIEDEL);
    EXPECT_EQ(REQUESTED_HKL, (MATH_MODULE::OneBased<int, 3>{{{4, 5, 6}}}));
    // The X does not read, so the third index keeps the 6 of the EQUIV_HKL line while 1 and 2 are
    // stored. No message is given and the request stands, unlike with FIND_HKL.
    line("MULT 1 2 X");
    EXPECT_TRUE(KEYWORD_MULT_HKL);
    EXPECT_EQ(REQUESTED_HKL, (MATH_MODULE::OneBased<int, 3>{{{1, 2, 6}}}));
    // Short forms are reported under a fixed name: MUL as "HKL multiplicity", and STRUCT below as
    // STRUCTURE_FACTOR.
    line("MUL 1 2");
    EXPECT_EQ(console(), warning("3", "HKL multiplicity"));
    line("EQUIV 1");
    EXPECT_EQ(console(), warning("3", "EQUIV"));

    line("STRUCT");
    EXPECT_EQ(console(), mandatory("STRUCTURE_FACTOR"));
    line("FSTR 1 2 3");
    EXPECT_EQ(console(), "");
}

TEST_F(ReflectionKeywordTest, SelectionListsAndTheirOutputFiles) {
    // The names of the list files are formed from this one, as data_ABSENT.hkl below shows.
    HKL_FILE = "data.hkl";
    // ALL ahead of the threshold is not taken as the option, though the 5 is still read. On the
    // next line ALL follows the number and counts.
    line("ABSENT_HKL ALL 5");
    EXPECT_FLOAT_EQ(I_SIG, 5.0f);
    EXPECT_FALSE(ABSENT_HKL_ALL);
    line("HKL_ABSENT 6 ALL WRITE");
    EXPECT_FLOAT_EQ(I_SIG, 6.0f);
    EXPECT_TRUE(ABSENT_HKL_ALL && ABSENT_HKL_WRITE && KEYWORD_ABSENT_HKL);
    // The list opens its file when it runs, not the keyword.
    EXPECT_FALSE(base::unit_is_open(31));
    EXPECT_FALSE(std::filesystem::exists("data_ABSENT.hkl"));

    line("HKL_POS 10 OUTPUT");
    EXPECT_FLOAT_EQ(I_SIG, 10.0f);
    EXPECT_TRUE(HKL_POS_OUT && KEYWORD_HKL_POS);
    EXPECT_FALSE(HKL_POS_WRITE);
    // No number is given, so the threshold of 10 from the HKL_POS line stays. The OUT option
    // belongs to each list separately and is off here.
    line("HKL_NEG ALL");
    EXPECT_TRUE(KEYWORD_HKL_NEG);
    EXPECT_FALSE(HKL_NEG_OUT || HKL_NEG_WRITE);
    EXPECT_FLOAT_EQ(I_SIG, 10.0f);

    // The folder does not exist. The keyword must still accept the request silently, since it
    // opens no file.
    HKL_FILE = "nowhere/x.hkl";
    line("HKL_NEG WRITE OUT");
    EXPECT_TRUE(HKL_NEG_WRITE && HKL_NEG_OUT && KEYWORD_HKL_NEG);
    EXPECT_EQ(console(), "");
}

TEST_F(ReflectionKeywordTest, MostIntenseReflections) {
    line("LIST_HKL_MAX 20");
    EXPECT_EQ(N_HKL_MAX, 20);
    EXPECT_TRUE(HKL_OUT_MAX && KEYWORD_LIST_HKL_FO_MAX);
    // Cleared so that MAX_ALL has to raise it. The value -999 is what MAX_ALL records as the
    // count.
    HKL_OUT_MAX = false;
    line("F2_MAX MAX_ALL");
    EXPECT_EQ(N_HKL_MAX, -999);
    EXPECT_TRUE(HKL_OUT_MAX);
    HKL_OUT_MAX = KEYWORD_LIST_HKL_FO_MAX = false;
    // A word that gives no count still raises the request, but leaves HKL_OUT_MAX off.
    line("MAX X");
    EXPECT_EQ(N_HKL_MAX, -999);
    EXPECT_FALSE(HKL_OUT_MAX);
    EXPECT_TRUE(KEYWORD_LIST_HKL_FO_MAX);
    KEYWORD_LIST_HKL_FO_MAX = false;
    // A real count is put in first: the bare keyword is refused, yet it resets the count to -999.
    N_HKL_MAX = 10;
    line("LIST_HKL_FO_MAX");
    EXPECT_EQ(console(), mandatory("LIST_HKL_MAX"));
    EXPECT_EQ(N_HKL_MAX, -999);
    EXPECT_FALSE(KEYWORD_LIST_HKL_FO_MAX);
}

TEST_F(ReflectionKeywordTest, ReflectionConditionRules) {
    struct Case {
        const char* text;
        int rule;
    };
    // A rule is given by letter, word or number, with or without #. Fractions are cut towards
    // zero, so 2.7 gives 2 and -3.5 gives -3. The last case is the highest rule accepted, and the
    // refusals below rely on it being last.
    const std::vector<Case> cases = {{"FIND_HKL_LIST C", 18},   {"FIND_HKL_LIST CENTRED", 18}, {"FIND_HKL_LIST ALL", 16},
                                     {"FIND_HKL_LIST #5", 5},   {"FIND_HKL_LST -5", -5},       {"EXTRACT_HKL_LIST 2.7", 2},
                                     {"FIND_HKL_LIST -3.5", -3}, {"FIND_HKL_LIST I", 20},      {"FIND_HKL_LIST 35", 35}};
    for (const Case& c : cases) {
        line(c.text);
        EXPECT_EQ(HKL_LIST_SELECTION.RULE, c.rule) << c.text;
    }
    EXPECT_EQ(console(), "");
    KEYWORD_FIND_HKL_LIST = false;
    // These are the values just outside the range, 0 and 36, and two that give no number. Each
    // leaves rule 35 in place and does not raise the request.
    for (const char* text : {"FIND_HKL_LIST 0", "FIND_HKL_LIST 36", "FIND_HKL_LIST X", "FIND_HKL_LIST #"}) {
        line(text);
        EXPECT_EQ(console(), kWrongRule) << text;
        EXPECT_EQ(HKL_LIST_SELECTION.RULE, 35) << text;
        EXPECT_FALSE(KEYWORD_FIND_HKL_LIST) << text;
    }
    // Without an argument the rule goes to 0, where a wrong argument keeps the one before.
    line("FIND_HKL_LIST");
    EXPECT_EQ(console(), mandatory("FIND_HKL_LIST"));
    EXPECT_EQ(HKL_LIST_SELECTION.RULE, 0);
}

TEST_F(ReflectionKeywordTest, ReflectionConditionOptionsAndFiles) {
    HKL_FILE = "data.hkl";
    // OUT_10 switches the output on and sets its step to 10. The plain 5 is read as the threshold,
    // even though it comes after the options.
    line("FIND_HKL_LIST 12 OUT_10 WRITE 5");
    EXPECT_TRUE(HKL_LIST_SELECTION.OUT && HKL_LIST_SELECTION.WRITE && KEYWORD_FIND_HKL_LIST);
    EXPECT_FALSE(HKL_LIST_SELECTION.ALL || HKL_LIST_SELECTION.SUPPRESS);
    EXPECT_EQ(HKL_OUT_STEP, 10);
    EXPECT_FLOAT_EQ(I_SIG, 5.0f);

    // OUT_X still switches the output on, but X gives no step, so the 10 stays. REMOVE sets the
    // SUPPRESS option.
    line("FIND_HKL_LIST -12 WRITE REMOVE ALL OUT_X");
    EXPECT_EQ(HKL_OUT_STEP, 10);
    EXPECT_TRUE(HKL_LIST_SELECTION.ALL && HKL_LIST_SELECTION.SUPPRESS && HKL_LIST_SELECTION.OUT);
    // The listing opens its files when it runs, not the keyword.
    EXPECT_FALSE(base::unit_is_open(31) || base::unit_is_open(32));
    EXPECT_FALSE(std::filesystem::exists("data_exti_m12.hkl"));
    EXPECT_EQ(console(), "");
}

TEST_F(ReflectionKeywordTest, RintMergeAndFriedelSymmetry) {
    // No symbol from a data file: the group in use stays.
    line("RINT MONO SHELL_15");
    EXPECT_EQ(RINT_SHELL_NB, 10);
    EXPECT_TRUE(RINT_SHELL);
    EXPECT_FALSE(KEYWORD_SPGR);
    RINT_SHELL = false;
    // An unusual count is put in so that the cases below can show when a line leaves it alone.
    RINT_SHELL_NB = 4;

    // The symbol is written without spaces, as a data file may give it. Once taken over it appears
    // spaced: P-3m1 becomes "P -3 m 1".
    UNIT_CELL.HM_SYMBOL = "P-3m1";
    // Without a crystal system the symbol of the file is not taken over.
    line("RINT");
    EXPECT_TRUE(KEYWORD_RINT);
    EXPECT_FALSE(KEYWORD_SPGR);
    line("RINT TRIG P3P6");
    EXPECT_EQ(SPACE_GROUP_SYMBOL, "P -3 m 1");
    EXPECT_EQ(SPG.HM_SYMBOL, "P -3 m 1");
    EXPECT_TRUE(KEYWORD_SPGR && KEYWORD_SEARCH_P3P6);
    EXPECT_FALSE(RINT_SHELL);

    struct Case {
        const char* text;
        int shells;
        bool per_shell;
    };
    // The order matters, as the count carries over. SHELL alone changes nothing, SHELL_X asks for
    // shells but keeps the 4, SHELL_15 is held to 10 and 2.7 is cut to 2. That last 2 is the count
    // expected after the refusals below.
    const std::vector<Case> cases = {
        {"RINT TRIG SHELL", 4, false},    {"RINT TRIG SHELL_X", 4, true},  {"RINT TRIG SHELL_6", 6, true},
        {"R_INT TRIG SHELL_15", 10, true}, {"RINT TRIG SHELL_2.7", 2, true},
    };
    for (const Case& c : cases) {
        line(c.text);
        EXPECT_EQ(RINT_SHELL_NB, c.shells) << c.text;
        EXPECT_EQ(RINT_SHELL, c.per_shell) << c.text;
    }
    EXPECT_EQ(console(), "");
    // A count below 1 is refused: the per-shell statistics keep a usable count.
    RINT_SHELL = false;
    // Too many shells are reduced to 10, but zero or a negative number is refused and neither the
    // count nor the flag changes.
    for (const char* text : {"RINT TRIG SHELL_0", "RINT TRIG SHELL_-2"}) {
        line(text);
        EXPECT_EQ(console(), framed("  !! The number of resolution shells must lie between 1 and 10 !!")) << text;
        EXPECT_EQ(RINT_SHELL_NB, 2) << text;
        EXPECT_FALSE(RINT_SHELL) << text;
    }

    struct Merge {
        const char* text;
        const char* symbol;
    };
    // MERGE takes the group from the system word, although a file symbol is still set. X names no
    // system and must follow CUBIC, whose group it is expected to keep.
    const std::vector<Merge> merges = {{"MERGE MONOCLINIC", "P 2/m"}, {"MERGE TRIGONAL", "P -3"},
                                       {"MERGE CUBIC", "P m -3"},     {"MERGE X", "P m -3"},
                                       {"MERGE TRICL", "P -1"}};
    for (const Merge& m : merges) {
        // The RINT lines above raised this flag; it is cleared to show that MERGE does not raise
        // it.
        KEYWORD_SPGR = false;
        line(m.text);
        EXPECT_TRUE(KEYWORD_MERGE);
        EXPECT_EQ(SPACE_GROUP_SYMBOL, m.symbol) << m.text;
        EXPECT_EQ(SPG.HM_SYMBOL, m.symbol) << m.text;
        EXPECT_FALSE(KEYWORD_SPGR) << m.text;
    }
    EXPECT_EQ(console(), "");

    // A bare FRIEDEL leaves the group set by the last MERGE line.
    line("FRIEDEL");
    EXPECT_TRUE(KEYWORD_FRIEDEL);
    EXPECT_EQ(SPACE_GROUP_SYMBOL, "P -1");
    UNIT_CELL.HM_SYMBOL = "Fm-3m";
    // Here the file symbol wins over the system word, as with RINT TRIG and unlike MERGE.
    line("FRIEDEL_PAIRS CUBIC");
    EXPECT_EQ(SPACE_GROUP_SYMBOL, "F m -3 m");
}

// Requests add up only outside a keyboard session; inside one a new request replaces the held one.
// This fixture therefore holds the flag off for its tests and puts it off again afterwards.
class RecordedRequestTest : public ReflectionKeywordTest {
protected:
    void SetUp() override {
        // The base set-up runs first, so that the flag set here is the one the test sees.
        ReflectionKeywordTest::SetUp();
        KEYBOARD_SESSION = false;
    }
    void TearDown() override {
        KEYBOARD_SESSION = false;
        ReflectionKeywordTest::TearDown();
    }
};

TEST_F(RecordedRequestTest, SortRequestsAccumulateAndKeepTheirOptions) {
    line("SORT d PLOT");
    line("SORT theta OUT_10");
    EXPECT_EQ(NB_SORT, 2);
    EXPECT_TRUE(SORT_PLOT(1));  // the second request leaves the first one's options alone
    EXPECT_EQ(SORT_TYPE(1), "d");
    EXPECT_EQ(SORT_TYPE(2), "theta");
    EXPECT_TRUE(SORT_OUT(2));
    EXPECT_EQ(SORT_OUT_N(2), 10);

    // A quantity word that names nothing: the warning, and no request counted.
    line("SORT i PLOT");
    EXPECT_EQ(console(), unknown_argument("SORT"));
    EXPECT_EQ(NB_SORT, 2);
    EXPECT_FALSE(SORT_PLOT(3));
    line("SORT");
    EXPECT_EQ(console(), mandatory("SORT"));

    struct Case {
        const char* text;
        const char* type;
    };
    // Several spellings lead to one stored type: dspacing and D_HKL both give "d". Five accepted
    // lines bring the count from 2 to 7.
    const std::vector<Case> cases = {{"SORT dspacing OUTPUT", "d"}, {"SORT D_HKL", "d"}, {"SORT intensity", "int"},
                                     {"SORT isig", "isig"},         {"SORT STL", "stl"}};
    for (const Case& c : cases) {
        line(c.text);
        EXPECT_EQ(SORT_TYPE(NB_SORT), c.type) << c.text;
    }
    EXPECT_EQ(NB_SORT, 7);
    // Slot 3 is the first case of the loop. OUTPUT counts as OUT, and without a number the output
    // count is 1.
    EXPECT_TRUE(SORT_OUT(3));
    EXPECT_EQ(SORT_OUT_N(3), 1);

    // The table holds 100 requests; one more is refused.
    while (NB_SORT < 100) line("SORT d");
    EXPECT_EQ(console(), "");
    line("SORT theta PLOT");
    EXPECT_EQ(console(), framed("  !! At most 100 SORT requests can be held: this one is not recorded !!"));
    EXPECT_EQ(NB_SORT, 100);
    // The refused line must not overwrite the last slot: type and options there are still those of
    // the 100th request.
    EXPECT_EQ(SORT_TYPE(100), "d");
    EXPECT_FALSE(SORT_PLOT(100));
}

TEST_F(RecordedRequestTest, ShellRequests) {
    line("SHELL d 0.8 2.0 PLOT");
    EXPECT_EQ(NB_SHELL, 1);
    EXPECT_EQ(SHELL_TYPE(1), "d");
    EXPECT_FLOAT_EQ(SHELL_MIN(1), 0.8f);
    EXPECT_FLOAT_EQ(SHELL_MAX(1), 2.0f);
    // SHELL_MIN_MAX and SHELL_OUT are single flags that follow the latest line, while type, bounds
    // and PLOT are kept for each request.
    EXPECT_TRUE(SHELL_MIN_MAX && SHELL_PLOT(1));
    EXPECT_FALSE(SHELL_OUT);
    // Three arguments: PLOT and OUT are taken as bounds, which do not read.
    line("SHELL theta PLOT OUT");
    EXPECT_EQ(NB_SHELL, 2);
    EXPECT_FLOAT_EQ(SHELL_MIN(2), 0.0f);
    EXPECT_TRUE(SHELL_MIN_MAX && SHELL_PLOT(2) && SHELL_OUT);
    // With only two arguments PLOT is read as the option alone, so no bounds are claimed. The OUT
    // of the line before is cleared.
    line("SHELL stl PLOT");
    EXPECT_TRUE(SHELL_PLOT(3));
    EXPECT_FALSE(SHELL_MIN_MAX || SHELL_OUT);
    line("SHELL x 1 2");
    EXPECT_EQ(console(), unknown_argument("SHELL"));
    EXPECT_EQ(NB_SHELL, 3);
    line("SHELL");
    EXPECT_EQ(console(), mandatory("SHELL"));

    // The fixed shells replace the table; outside expert mode only their "&" forms.
    line("SD7");
    EXPECT_EQ(console(), kBlank + "   > Unknown SD7 keyword !\n" + kBlank);
    EXPECT_EQ(NB_SHELL, 3);
    // The count drops from 3 to 1 and the fixed shell takes the first slot, in place of the d
    // request stored there.
    line("&ST25");
    EXPECT_EQ(NB_SHELL, 1);
    EXPECT_EQ(SHELL_TYPE(1), "theta");
    EXPECT_FLOAT_EQ(SHELL_MIN(1), 0.25f);
    EXPECT_FLOAT_EQ(SHELL_MAX(1), 25.0f);
    EXPECT_TRUE(SHELL_MIN_MAX && SHELL_PLOT(1));
    EXPERT_MODE = true;
    line("SD7");
    EXPECT_EQ(SHELL_TYPE(1), "d");
    EXPECT_FLOAT_EQ(SHELL_MIN(1), 0.77f);
    EXPECT_FLOAT_EQ(SHELL_MAX(1), 7.0f);
}

TEST_F(ReflectionKeywordTest, SortAndShellRequestsTypedAtThePromptReplaceTheHeldOne) {
    READ_CFL::reset_working_storage();
    // The keyboard choice of the start menu.
    KEYBOARD_SESSION = true;
    // The second SORT replaces the first, where the same two lines outside a keyboard session
    // would count 2. END closes the session, and the call is expected to return without ending the
    // program.
    type("SORT d\nSORT theta PLOT\nSHELL d 1 2 PLOT\nSD7\nEND\n");
    EXPECT_FALSE(test_support::ends_program([] { INTERACTIVE_MODE("keyboard"); }));
    EXPECT_EQ(NB_SORT, 1);
    EXPECT_EQ(SORT_TYPE(1), "theta");
    EXPECT_TRUE(SORT_PLOT(1));
    EXPECT_EQ(NB_SHELL, 1);
    EXPECT_TRUE(SHELL_PLOT(1));
    EXPECT_FLOAT_EQ(SHELL_MAX(1), 2.0f);  // SD7 outside expert mode records nothing
    // ReflectionKeywordTest has no tear-down of its own for this flag, so the test puts it back
    // itself.
    KEYBOARD_SESSION = false;
}

TEST_F(ReflectionKeywordTest, GenerationRangeAndPatternOptions) {
    // The beam decides which pattern settings receive the range: X_PATTERN for x-rays, N_PATTERN
    // for neutrons.
    BEAM_TYPE = "x-rays";
    line("GEN_HKL 2THETA_MIN=0. 2THETA_MAX=140. PAT");
    EXPECT_TRUE(HKL_2THETA && PATTERN_MODE && PAT_OUTPUT && KEYWORD_GEN_HKL);
    EXPECT_FLOAT_EQ(HKL_RANGE_MIN, 0.0f);
    EXPECT_FLOAT_EQ(HKL_RANGE_MAX, 140.0f);
    EXPECT_EQ(SF_MODE, "P");
    EXPECT_FLOAT_EQ(X_PATTERN.XMIN, 0.0f);
    EXPECT_FLOAT_EQ(X_PATTERN.XMAX, 140.0f);
    BEAM_TYPE = "neutrons";
    // The range reaches the neutron pattern even without PAT on the line. The x-ray pattern keeps
    // its 140, and pattern mode from the line before goes off.
    line("GENERATE_HKL 2THETA_MIN=5 2THETA_MAX=100");
    EXPECT_FLOAT_EQ(N_PATTERN.XMIN, 5.0f);
    EXPECT_FLOAT_EQ(N_PATTERN.XMAX, 100.0f);
    EXPECT_FLOAT_EQ(X_PATTERN.XMAX, 140.0f);
    EXPECT_FALSE(PATTERN_MODE);
    // A pattern over a reversed or empty range is refused when it runs: the beam's range stays.
    for (const char* reversed : {"GEN_HKL 2THETA_MIN=50 2THETA_MAX=40 PAT", "GEN_HKL 2THETA_MIN=40 2THETA_MAX=40 PAT"}) {
        line(reversed);
        EXPECT_TRUE(PATTERN_MODE) << reversed;
        EXPECT_FLOAT_EQ(N_PATTERN.XMIN, 5.0f) << reversed;
        EXPECT_FLOAT_EQ(N_PATTERN.XMAX, 100.0f) << reversed;
    }
    // OUT on a pattern line, before or after the pattern word, keeps the listing on.
    for (const char* listed : {"GEN_HKL 2THETA_MIN=5 2THETA_MAX=100 OUT PAT", "GEN_HKL 2THETA_MIN=5 2THETA_MAX=100 PAT OUT"}) {
        line(listed);
        EXPECT_TRUE(PATTERN_MODE && HKL_LIST_OUT && PATTERN_ON_SCREEN) << listed;
    }
    line("GEN_HKL 2THETA_MIN=5 2THETA_MAX=100 PAT");
    EXPECT_FALSE(PATTERN_ON_SCREEN);
    // OUT without a pattern word lists the reflections but does not ask for the pattern on screen.
    line("GEN_HKL 2THETA_MIN=5 2THETA_MAX=100 OUT");
    EXPECT_FALSE(PATTERN_ON_SCREEN);

    // Each line's kind of range replaces the one before.
    line("GEN_HKL D_MIN=0.5 D_MAX=5");
    EXPECT_TRUE(HKL_D);
    EXPECT_FALSE(HKL_2THETA || HKL_THETA || HKL_STL || HKL_Q);
    EXPECT_FLOAT_EQ(HKL_RANGE_MIN, 0.5f);
    EXPECT_FLOAT_EQ(HKL_RANGE_MAX, 5.0f);
    // A range in d is not a pattern range, so the neutron pattern keeps its last 2theta limits.
    EXPECT_FLOAT_EQ(N_PATTERN.XMAX, 100.0f);
    // Without a minimum the range starts at 0; the 0.5 of the D line does not carry over.
    line("GEN_HKL STL_MAX=0.6");
    EXPECT_TRUE(HKL_STL);
    EXPECT_FLOAT_EQ(HKL_RANGE_MIN, 0.0f);
    EXPECT_FLOAT_EQ(HKL_RANGE_MAX, 0.6f);
    // A bound that is no number (a word, a decimal comma) refuses the line by name: the range
    // before stays; a line without maximum records the minimum only.
    for (const char* refused : {"GEN_HKL Q_MIN=1 Q_MAX=X", "GEN_HKL Q_MIN=1,5 Q_MAX=3"}) {
        line(refused);
        EXPECT_TRUE(HKL_STL && !HKL_Q) << refused;
        EXPECT_FLOAT_EQ(HKL_RANGE_MIN, 0.0f) << refused;
        EXPECT_FLOAT_EQ(HKL_RANGE_MAX, 0.6f) << refused;
    }
    // The console is read once after both lines, so the two messages stand one after the other in
    // the order of the loop. The comma gets its own hint about the decimal mark.
    EXPECT_EQ(console(), framed("  !! GEN_HKL: X is no number, refused; the line changes nothing !!") +
                             framed("  !! GEN_HKL: 1,5 is no number (the decimal mark is a point), refused; the line "
                                    "changes nothing !!"));
    // Cleared to show that a line with only a minimum records its range but does not raise the
    // request.
    KEYWORD_GEN_HKL = false;
    line("GEN_HKL THETA_MIN=2");
    EXPECT_TRUE(HKL_THETA);
    EXPECT_FALSE(HKL_2THETA || HKL_STL || HKL_D || HKL_Q);
    EXPECT_FLOAT_EQ(HKL_RANGE_MIN, 2.0f);
    EXPECT_FALSE(KEYWORD_GEN_HKL);
    EXPECT_EQ(console(), "");
    // Without an equals sign neither bound is recognised. The message has no count, hence the two
    // blanks after "Warning:".
    line("GEN_HKL 2THETA 140");
    EXPECT_EQ(console(), framed("  Warning:  arguments are mandatory for GEN_HKL keyword ..."));
    EXPECT_FALSE(KEYWORD_GEN_HKL);
}

TEST_F(ReflectionKeywordTest, GenerationTakesTheShiftsOfTheBeamUntilTheShiftKeyword) {
    // The two beams get different values in all three places, so a mix-up between them would show.
    X_PATTERN.SHIFTS = {0.5f, 0.4f, 0.3f};
    N_PATTERN.SHIFTS = {0.2f, 0.1f, 0.05f};
    const auto shifts = [] { return std::vector<float>{SHIFT_2THETA(1), SHIFT_2THETA(2), SHIFT_2THETA(3)}; };
    // Without the keyword each line takes the pattern shifts of its beam.
    BEAM_TYPE = "neutrons";
    line("GEN_HKL 2THETA_MAX=90");
    EXPECT_EQ(shifts(), (std::vector<float>{0.2f, 0.1f, 0.05f}));
    BEAM_TYPE = "x-rays";
    line("GEN_HKL 2THETA_MAX=90");
    EXPECT_EQ(shifts(), (std::vector<float>{0.5f, 0.4f, 0.3f}));
    // The keyword's values stand for the lines after it, whatever the beam, until it is given
    // again.
    line("SHIFT_2TH 0.1 0.02");
    for (const char* beam : {"x-rays", "neutrons"}) {
        BEAM_TYPE = beam;
        line("GEN_HKL 2THETA_MAX=90");
        EXPECT_EQ(shifts(), (std::vector<float>{0.1f, 0.02f, 0.0f})) << beam;
        EXPECT_TRUE(KEYWORD_SHIFT_2TH);
    }
    // A new line replaces all three values: the second goes back to 0 and does not keep the 0.02.
    line("SHIFT_2TH 0.3");
    line("GEN_HKL 2THETA_MAX=90");
    EXPECT_EQ(shifts(), (std::vector<float>{0.3f, 0.0f, 0.0f}));
}

TEST_F(ReflectionKeywordTest, GenerationListingAndProfileOptions) {
    struct Case {
        const char* option;
        int n_max;
        bool out_max;
    };
    // The last two cases depend on MAX_7 before them. OUT_X is refused and keeps its 7, while
    // OUTPUT is accepted, switches the limited listing off and leaves the number as it was.
    const std::vector<Case> cases = {{"OUT_ALL", -999, true}, {"OUT_15", 15, true}, {"MAX_7", 7, true},
                                     {"OUT_X", 7, true}, {"OUTPUT", 7, false}};
    // OUT_X gives no count: the line is refused by name and the listing asked before stays.
    for (const Case& c : cases) {
        line(std::string("GEN_HKL 2THETA_MAX=90 ") + c.option);
        EXPECT_TRUE(HKL_LIST_OUT) << c.option;
        EXPECT_EQ(N_HKL_MAX, c.n_max) << c.option;
        EXPECT_EQ(HKL_OUT_MAX, c.out_max) << c.option;
    }

    // Both are on beforehand, so PAT_NO_PLOT has to clear them. The lines after it then switch on
    // one kind of plot at a time.
    PDP_SIMU.plot_PRF = PDP_SIMU.plot_XY = true;
    line("GEN_HKL 2THETA_MAX=90 PAT_NO_PLOT");
    EXPECT_FALSE(PDP_SIMU.plot_PRF || PDP_SIMU.plot_XY);
    line("GEN_HKL 2THETA_MAX=90 PROFILE_PLOT_XY");
    EXPECT_TRUE(PDP_SIMU.plot_XY);
    EXPECT_FALSE(PDP_SIMU.plot_PRF);
    line("GEN_HKL 2THETA_MAX=90 PRF_PLOT PM2K");
    EXPECT_TRUE(PDP_SIMU.plot_PRF && HKL_PM2K);
    // One word can carry several requests: here the PDPF option, normalisation and the height
    // 2000.
    line("GEN_HKL 2THETA_MAX=90 PAT_PDPF_NORMA_2000");
    EXPECT_TRUE(PATTERN_PROFILE_MODULE::PAT_PDPF && PAT_NORMA);
    EXPECT_FLOAT_EQ(PDP_SIMU.pdp_norma, 2000.0f);
    // The height carries over to a line that gives none, but the PDPF option does not.
    line("GEN_HKL 2THETA_MAX=90 PAT_NORMA");
    EXPECT_FALSE(PATTERN_PROFILE_MODULE::PAT_PDPF);
    EXPECT_FLOAT_EQ(PDP_SIMU.pdp_norma, 2000.0f);
    // A suffix after NORMA is the word's own, no height: the held one stays. A height that is
    // no count refuses the line, which keeps it too.
    line("GEN_HKL 2THETA_MAX=90 PAT_NORMA_PLOT_XY");
    EXPECT_TRUE(PDP_SIMU.plot_XY && PAT_NORMA);
    EXPECT_FLOAT_EQ(PDP_SIMU.pdp_norma, 2000.0f);
    // Not a number, negative, zero and too large. In each case the line is marked as refused and
    // the height 2000 stays.
    for (const char* word : {"PAT_NORMA_X", "PAT_NORMA_-5", "PAT_NORMA_0", "PAT_NORMA_1E9"}) {
        line(std::string("GEN_HKL 2THETA_MAX=90 ") + word);
        EXPECT_TRUE(READ_KEYW::GEN_HKL_LINE_REFUSED) << word;
        EXPECT_FLOAT_EQ(PDP_SIMU.pdp_norma, 2000.0f) << word;
    }

    // Broadening needs the pattern word before it; a word beginning with S asks for "S".
    line("GEN_HKL 2THETA_MAX=90 PAT SIZE=100 STRAIN_U=0.02");
    EXPECT_EQ(SF_MODE, "S");
    EXPECT_TRUE(PATTERN_PROFILE_MODULE::SIZE_BROADENING && PATTERN_PROFILE_MODULE::STRAIN_BROADENING &&
                PATTERN_PROFILE_MODULE::STRAIN_U_MODE);
    EXPECT_FLOAT_EQ(PATTERN_PROFILE_MODULE::particle_size, 100.0f);
    EXPECT_FLOAT_EQ(PATTERN_PROFILE_MODULE::STRAIN_U, 0.02f);
    // The words come before PAT this time. Their values are stored, but size and strain broadening
    // stay off, and PAT, coming last, leaves "P". SIZE_Y_MODE is set regardless of the order.
    line("GEN_HKL 2THETA_MAX=90 SIZE_Y=0.3 STRAIN=0.1 PAT");
    EXPECT_EQ(SF_MODE, "P");
    EXPECT_FALSE(PATTERN_PROFILE_MODULE::SIZE_BROADENING || PATTERN_PROFILE_MODULE::STRAIN_BROADENING);
    EXPECT_TRUE(PATTERN_PROFILE_MODULE::SIZE_Y_MODE);
    EXPECT_FLOAT_EQ(PATTERN_PROFILE_MODULE::SIZE_Y, 0.3f);
    EXPECT_FLOAT_EQ(PATTERN_PROFILE_MODULE::strains, 0.1f);
}

TEST_F(ReflectionKeywordTest, ShortGenerationRequests) {
    for (const char* text : {"D_HKL_MAX", "DMAX 0"}) {
        // A different count is set before each line, so the 100 must come from the line. A count
        // of 0 is treated like a missing one.
        N_DHKL_MAX = 5;
        line(text);
        EXPECT_EQ(N_DHKL_MAX, 100) << text;
    }
    line("DHIGH 4");
    EXPECT_EQ(N_DHKL_MAX, 4);
    EXPECT_TRUE(HKL_D && KEYWORD_D_HKL_MAX);

    struct Case {
        const char* text;
        int n;
    };
    // The count is 10 when none is given. A negative number is stored as it stands.
    const std::vector<Case> cases = {{"LIST_HKL_FC_MAX", 10}, {"MAXFC 25", 25}, {"FCMAX -3", -3}};
    for (const Case& c : cases) {
        // A range that the keyword would not choose is put in, to show that it sets theta from 0
        // to 15 itself.
        HKL_RANGE_MIN = HKL_RANGE_MAX = 50.0f;
        line(c.text);
        EXPECT_EQ(N_HKL_MAX, c.n) << c.text;
        EXPECT_TRUE(HKL_THETA && KEYWORD_LIST_HKL_FC_MAX);
        EXPECT_FLOAT_EQ(HKL_RANGE_MIN, 0.0f);
        EXPECT_FLOAT_EQ(HKL_RANGE_MAX, 15.0f);
    }
    // A count that is no number refuses the line by name; nothing of it is recorded.
    HKL_RANGE_MIN = HKL_RANGE_MAX = 50.0f;
    // The message uses the long name of the keyword, not the short form typed. The -3 is left from
    // the last case.
    line("FC_MAX X");
    EXPECT_EQ(N_HKL_MAX, -3);
    EXPECT_FLOAT_EQ(HKL_RANGE_MAX, 50.0f);
    EXPECT_EQ(console(), framed("  !! LIST_HKL_FC_MAX: X is no number, refused; nothing is listed !!"));

    // The pattern keyword: silent outside expert mode, open with "&".
    X_PATTERN.XMIN = 4.0f;
    X_PATTERN.XMAX = 120.0f;
    KEYWORD_GEN_HKL = PATTERN_MODE = false;
    // The word is recognised, as line() checks, but has no effect outside expert mode.
    line("PDP");
    EXPECT_FALSE(KEYWORD_GEN_HKL || PATTERN_MODE);
    line("&PAT");
    EXPECT_TRUE(HKL_2THETA && PATTERN_MODE && HKL_LIST_OUT && KEYWORD_GEN_HKL);
    EXPECT_FLOAT_EQ(HKL_RANGE_MIN, 4.0f);
    EXPECT_FLOAT_EQ(HKL_RANGE_MAX, 120.0f);
    line("INSIDE");
    EXPECT_TRUE(KEYWORD_INSIDE);
    // The line is accepted without a message; nothing more is checked here.
    line("GEN_SAT 1 2");
    EXPECT_EQ(console(), "");
}

}  // namespace
