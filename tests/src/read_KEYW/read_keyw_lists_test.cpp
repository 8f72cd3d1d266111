// The value-list, 2theta-shift and ADP-conversion keywords of the command-keyword interpreter.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/src/app_fixture.h"
#include "src/mirvante_mod.h"
#include "src/read_KEYW.h"

namespace {

using namespace GLOBAL_VARIABLES;

// An empty report line is three blanks, not an empty string, so the exact comparisons below need
// this constant.
const std::string kBlank = "   \n";
std::string info(const std::string& text) { return "  " + text + "\n"; }
// Wraps one message in blank lines: framed("x") is "   \n  x\n   \n". Two framed messages in a row
// therefore have two blank lines between them.
std::string framed(const std::string& text) { return kBlank + info(text) + kBlank; }

class ListKeywordTest : public test_support::AppTest {
protected:
    // The flag is lowered first so that a true left by an earlier line cannot fail the check at
    // the end. A line refused for its arguments must pass that check too: a bad argument does not
    // make the keyword unknown.
    void line(std::string text) {
        UNKNOWN_KEYWORD = false;
        IDENTIFICATION_KEYWORDS(text);
        EXPECT_FALSE(UNKNOWN_KEYWORD) << text;
    }
};

TEST_F(ListKeywordTest, ValueListsHoldWhatWasRead) {
    // Pointers to the globals let one loop serve several keywords. The values array counts from 1,
    // while the expected vector counts from 0.
    struct Case {
        const char* text;
        bool* flag;
        int* count;
        MATH_MODULE::OneBased<float, 100>* values;
        std::vector<float> read;
    };
    const std::vector<Case> cases = {
        {"STL 0.25 0.5", &KEYWORD_STL, &NB_STL_VALUE, &STL_VALUE, {0.25f, 0.5f}},
        {"STL_HKL 0.1", &KEYWORD_STL, &NB_STL_VALUE, &STL_VALUE, {0.1f}},
        {"'SINTHETA/WAVE' 0.3", &KEYWORD_STL, &NB_STL_VALUE, &STL_VALUE, {0.3f}},
        // Two words, so two values from the text of the line.
        {"D_HKL 1.5,2.0 3.0", &KEYWORD_D_HKL, &NB_DHKL_VALUE, &DHKL_VALUE, {1.5f, 2.0f}},
        {"DSTAR 0.5 2*0.25", &KEYWORD_D_STAR, &NB_DSTAR_VALUE, &DSTAR_VALUE, {0.5f, 0.25f}},
        // The slash ends the list: the count is what was read.
        {"Q_HKL 1.0 / 2.0", &KEYWORD_Q_HKL, &NB_QHKL_VALUE, &QHKL_VALUE, {1.0f}},
        {"TH 10 20", &KEYWORD_THETA, &NB_THETA_VALUE, &THETA_VALUE, {10.0f, 20.0f}},
        {"TWO_THETA 40", &KEYWORD_2THETA, &NB_TWO_THETA_VALUE, &TWO_THETA_VALUE, {40.0f}},
        {"TRANSMISSION 0.1 0.2 0.3", &KEYWORD_TRANSMISSION, &NB_DIM_TRANSMISSION, &DIM_TRANSMISSION,
         {0.1f, 0.2f, 0.3f}},
    };
    // The rows run in order on shared globals. The first three write the same STL list, so the
    // counts 2, 1, 1 show that a new list replaces the old one instead of being added to it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        line(c.text);
        EXPECT_TRUE(*c.flag);
        // An ASSERT, because the loop below indexes the expected vector by this count; a larger
        // count would read past its end.
        ASSERT_EQ(*c.count, static_cast<int>(c.read.size()));
        for (int i = 1; i <= *c.count; ++i) EXPECT_FLOAT_EQ((*c.values)(i), c.read[static_cast<std::size_t>(i - 1)]);
    }
    EXPECT_EQ(console(), "");

    // A value that does not read refuses the list with a warning, the word named: the list held
    // stays, and a first list refused is no request.
    const int held = NB_STL_VALUE;
    // The last STL row of the table left one value, 0.3. The next line starts with a readable 0.2,
    // so an unchanged first value proves that nothing is stored before the whole list has been
    // read.
    const float first = STL_VALUE(1);
    line("STL 0.2 X 0.4");
    EXPECT_EQ(NB_STL_VALUE, held);
    EXPECT_FLOAT_EQ(STL_VALUE(1), first);
    EXPECT_EQ(console(), framed(" Warning: Unknown argument for STL ...") +
                             framed("  !! STL: X is no number, refused; the list held stays !!"));
    // The table left two theta values and a raised flag. Both are put back by hand so that the
    // refused line meets the state of a first request.
    NB_THETA_VALUE = 0;
    KEYWORD_THETA = false;
    line("THETA X");
    EXPECT_EQ(NB_THETA_VALUE, 0);
    EXPECT_FALSE(KEYWORD_THETA);
    // The message names THETA_HKL although THETA was typed: the spellings of one keyword report
    // under a single name. The refused word appears in upper case, as the arguments are held.
    EXPECT_EQ(console(), framed(" Warning: Unknown argument for THETA_HKL ...") +
                             framed("  !! THETA_HKL: X is no number, refused; the list held stays !!"));

    // The pairs give the typed spelling and the name expected in the warning, such as DREC and
    // D_STAR.
    for (const auto& [text, keyword] : std::vector<std::pair<const char*, const char*>>{
             {"STL", "STL"}, {"TH", "THETA_HKL"}, {"2TH", "2THETA_HKL"}, {"DREC", "D_STAR"}, {"TRANSMISSION", "TRANSMISSION"}}) {
        line(text);
        EXPECT_EQ(console(), framed("  Warning: Argument(s) is(are) mandatory for " + std::string(keyword) + " keyword ..."));
    }
    // A bare STL is refused without emptying the list read before it.
    EXPECT_EQ(NB_STL_VALUE, held);
}

TEST_F(ListKeywordTest, ShiftOf2Theta) {
    // A leftover in the second shift shows that missing arguments are set to zero: "0.05" alone
    // has to give 0.05, 0, 0 and not 0.05, 0.7, 0.
    SHIFT_2THETA(2) = 0.7f;
    line("SHIFT_2TH 0.05");
    EXPECT_TRUE(KEYWORD_SHIFT_2TH);
    EXPECT_FLOAT_EQ(SHIFT_2THETA(1), 0.05f);
    EXPECT_FLOAT_EQ(SHIFT_2THETA(2), 0.0f);
    EXPECT_EQ(console(), kBlank + info("  > Shift 2theta (deg):   0.05000") + info("     . cosTheta shift :   0.00000") +
                             info("     . sinTheta shift :   0.00000"));
    // Three shifts are taken and the fourth argument, 9, is ignored. This leaves 0.01, 0.02, 0.03
    // as the shifts in use for the refusals that follow.
    line("2THETA_SHIFT 0.01 0.02 0.03 9");
    EXPECT_FLOAT_EQ(SHIFT_2THETA(3), 0.03f);
    // Drops the report of the accepted line, so that the next comparison sees the refusal alone.
    console();
    line("SHIFT_2THETA 0.05 X");
    // The 0.05 typed before X was readable, yet the earlier 0.01 stays: the shifts are replaced
    // together or not at all.
    EXPECT_FLOAT_EQ(SHIFT_2THETA(1), 0.01f);
    // The first message has its own frame, with one blank in its empty lines, so it is spelled out
    // here and not built with framed().
    EXPECT_EQ(console(), " \n   >> Error reading file at line: SHIFT_2TH !\n \n" +
                             framed("  !! SHIFT_2TH: X is no number, refused; the shifts in use stay !!"));
    // A decimal comma is no number.
    line("SHIFT_2TH 0,05");
    EXPECT_FLOAT_EQ(SHIFT_2THETA(1), 0.01f);
    EXPECT_EQ(console(), " \n   >> Error reading file at line: SHIFT_2TH !\n \n" +
                             framed("  !! SHIFT_2TH: 0,05 is no number (the decimal mark is a point), refused; the "
                                    "shifts in use stay !!"));
    line("SHIFT_2TH");
    EXPECT_EQ(console(), framed("  Warning: Argument(s) is(are) mandatory for SHIFT_2TH keyword ..."));
}

TEST_F(ListKeywordTest, AdpConversionRequests) {
    line("THERM Biso 0.52 0.76 0.35");
    EXPECT_TRUE(KEYWORD_THERM && THERM.B_ISO);
    // The type word is not counted: four arguments give three values.
    EXPECT_EQ(THERM.NB_VALUES, 3);
    EXPECT_FLOAT_EQ(THERM.VALUES(3), 0.35f);

    // The line before raised KEYWORD_THERM. Without a cell, the anisotropic request has to lower
    // it again, though the type and the SHELX flag are still recorded.
    line("THERM_SHELX U_ij 0.01 0.02 0.03 0.004 0.005 0.006");
    EXPECT_EQ(console(), framed("  Cell parameters have to be known for anisotropic ADP calculations"));
    EXPECT_FALSE(KEYWORD_THERM);
    EXPECT_TRUE(THERM.U_IJ && THERM.ANISO && KEYWORD_THERM_SHELX);

    // Raising the flag is enough to let the request through; no cell values are set here.
    KEYWORD_CELL = true;
    const std::vector<float> typed = {0.01f, 0.02f, 0.03f, 0.004f, 0.005f, 0.006f};
    // SHELX lists the off-diagonal terms as 23, 13, 12, so the fourth and sixth values change
    // places and the fifth stays: 0.004 0.005 0.006 becomes 0.006 0.005 0.004.
    const std::vector<float> shelx = {0.01f, 0.02f, 0.03f, 0.006f, 0.005f, 0.004f};
    // The ADP row comes last on purpose: after two SHELX lines it must keep the typed order, which
    // shows that the exchange does not carry over to another spelling.
    for (const auto& [text, order] : std::vector<std::pair<const char*, std::vector<float>>>{
             {"THERM_SHELX U_ij 0.01 0.02 0.03 0.004 0.005 0.006", shelx},
             {"THERMAL_SHELXL U_IJ 0.01 0.02 0.03 0.004 0.005 0.006", shelx},
             {"ADP U_IJ 0.01 0.02 0.03 0.004 0.005 0.006", typed}}) {
        SCOPED_TRACE(text);
        line(text);
        EXPECT_TRUE(KEYWORD_THERM);
        EXPECT_EQ(THERM.NB_VALUES, 6);
        for (int i = 1; i <= 6; ++i) EXPECT_FLOAT_EQ(THERM.VALUES(i), order[static_cast<std::size_t>(i - 1)]);
    }
    // An isotropic list keeps its order with the SHELX spellings.
    line("THERM_SHELX UISO 1 2 3 4 5 6");
    EXPECT_FLOAT_EQ(THERM.VALUES(4), 4.0f);
    // BETA_X is accepted for the BETA_IJ type. This line also leaves 4 as the fourth value and the
    // request raised, the state from which the refusals below start.
    line("THERM BETA_X 1 2 3 4 5 6");
    EXPECT_TRUE(THERM.BETA_IJ && KEYWORD_THERM);
    EXPECT_EQ(console(), "");

    struct Refused {
        const char* text;
        std::string message;
    };
    // The argument numbers in the messages count the type word as #1, so the unreadable fourth
    // value is #5 and the sixth is #7.
    for (const Refused& r : std::vector<Refused>{
             {"THERM U_ij 1 2 3 4 5", framed("  Warning: 6 arguments are mandatory for THERM keyword ...")},
             {"THERM Uiso", framed("  Warning: at least 2 arguments are mandatory for THERM keyword ...")},
             {"THERM B 1.0", framed("    Wrong THERM argument #1: Please give ADP type !")},
             // A value that does not read refuses the request instead of leaving stale values.
             {"THERM U_IJ 1 2 3 x 5 6", framed("    Wrong THERM argument #5: a number is expected !") +
                                            framed("  !! THERM: X is no number, refused; no conversion is recorded !!")},
             {"THERM U_IJ 1 2 3 4 5 0,5", framed("    Wrong THERM argument #7: a number is expected !") +
                                              framed("  !! THERM: 0,5 is no number (the decimal mark is a point), "
                                                     "refused; no conversion is recorded !!")}}) {
        SCOPED_TRACE(r.text);
        line(r.text);
        EXPECT_FALSE(KEYWORD_THERM);
        EXPECT_EQ(console(), r.message);
    }
    EXPECT_FALSE(THERM.U_ISO || THERM.B_ISO);
    // Still the 4 of the BETA_X line: the refused lists did not overwrite the stored values.
    EXPECT_FLOAT_EQ(THERM.VALUES(4), 4.0f);
}

}  // namespace
