// The uncertainty of a value(esd) text, the bond-report readers and extremes, the CIF bond and
// angle rows and the ligand operator texts, run in-process.
#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <string>
#include <vector>

#include "tests/src/app_fixture.h"
#include "base/Fields.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/calculs.h"
#include "src/mirvante_dist.h"
#include "src/mirvante_mod.h"
#include "tests/base/output_lines.h"

namespace {

using namespace GLOBAL_VARIABLES;

class DistanceTextsTest : public test_support::AppTest {};

// n must not be negative: the cast would turn -1 into a huge size and the string constructor would
// throw.
std::string blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// The number in parentheses counts units of the last decimal written. "2.123(12)" has three
// decimals, so 12 means 12 x 0.001 = 0.012; "109.5(15)" gives 15 x 0.1 = 1.5; "121(2)" has no
// decimals and gives 2.
TEST_F(DistanceTextsTest, UncertaintyFromItsText) {
    const std::pair<const char*, float> cases[] = {{"2.123(12)", 0.012f}, {"109.5(15)", 1.5f}, {"2.10(3)", 0.03f},
                                                   {"121(2)", 2.0f},      {"0.12(3)", 0.03f},  {"1.543(12)", 0.012f}};
    for (const auto& [text, esd] : cases) {
        // A stale non-zero status goes in, so the zero expected below has to be set by the call
        // itself.
        IER = 7;
        EXPECT_FLOAT_EQ(GET_ESD_R(text), esd) << text;
        EXPECT_EQ(IER, 0) << text;
    }
    // No parentheses, an unclosed one, text that is no number, and the pair in reverse order. The
    // result is exactly 0 in these cases, which alone would look like a value without uncertainty,
    // so a caller has to look at IER to tell them apart.
    for (const char* text : {"2.123", "2.123(", "2.123(x)", "2.123)(1"}) {
        IER = 0;
        EXPECT_EQ(GET_ESD_R(text), 0.0f) << text;
        EXPECT_NE(IER, 0) << text;
    }
}

TEST_F(DistanceTextsTest, DistanceAndAngleOfReportLines) {
    // Both start at -1, a value none of the texts holds, so a reader that leaves its argument
    // untouched is noticed.
    float d = -1.0f, angle = -1.0f;
    GET_DISTANCE("d12 =  2.123(2)", d);
    EXPECT_FLOAT_EQ(d, 2.123f);
    IER = 3;
    // The labels carry digits and padding blanks of their own, as in "( S1   )"; the reader must
    // pass over these and take the number behind the colon. IER again starts non-zero to show that
    // success clears it.
    GET_ANGLE("    ( S1   )-( ZN1  )-( S1   ): 109.471", angle);
    EXPECT_FLOAT_EQ(angle, 109.471f);
    EXPECT_EQ(IER, 0);
    // A line whose value does not read keeps the value and says so.
    GET_ANGLE("    (O1)-(Fe1)-(O2):  ******(5)", angle);
    EXPECT_NE(IER, 0);
    EXPECT_FLOAT_EQ(angle, 109.471f);
}

TEST_F(DistanceTextsTest, ExtremesAndTheirTexts) {
    struct Case {
        float v, u;
        std::string text;
    };
    // The uncertainty picks the number of decimals, and the parentheses count units of the last
    // one: 0.0023 is 23 x 0.0001, so 2.5 gets four decimals; 0.012 is 12 x 0.001, so three. The
    // change from two digits to one lies between 0.0031, written (31), and 0.0032, written (3). A
    // large uncertainty keeps two decimals, so 5.0 becomes (500). Zero or negative gives four
    // decimals and no parentheses.
    const Case cases[] = {{2.5f, 0.0023f, "   2.5000(23)"}, {2.5f, 0.005f, "    2.500(5)"},
                          {1.875f, 0.012f, "    1.875(12)"}, {120.5f, 2.5f, "    120.5(25)"},
                          {1.9f, 0.0031f, "   1.9000(31)"},  {1.9f, 0.0032f, "    1.900(3)"},
                          {1.9f, 0.0f, "   1.9000"},         {1.9f, 5.0f, "     1.90(500)"},
                          {1.9f, -0.01f, "   1.9000"}};
    for (const Case& c : cases) {
        const float x[] = {c.v}, e[] = {c.u};
        float lo = 0, hi = 0;
        std::string s_lo, s_hi;
        // With a count of 1 the single value is both minimum and maximum, so one expected text
        // serves for both.
        GET_MIN_MAX(x, e, 1, lo, hi, s_lo, s_hi);
        EXPECT_EQ(s_lo, c.text) << c.v << " " << c.u;
        EXPECT_EQ(s_hi, c.text) << c.v << " " << c.u;
    }
    // NaN is never an extreme; equal extremes take the first one's uncertainty.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The NaN comes first so that it cannot serve as the starting extreme. 1.9 occurs with 0.002
    // and later 0.04, and 2.4 with 0.003 and later 0.05; the texts below must show (20) and (30),
    // from the earlier entries.
    const float x[] = {nan, 2.1f, 1.9f, 2.4f, 1.9f, 2.4f}, e[] = {0.5f, 0.001f, 0.002f, 0.003f, 0.04f, 0.05f};
    float lo = 0, hi = 0;
    std::string s_lo, s_hi;
    GET_MIN_MAX(x, e, 6, lo, hi, s_lo, s_hi);
    EXPECT_EQ(lo, 1.9f);
    EXPECT_EQ(hi, 2.4f);
    EXPECT_EQ(s_lo, "   1.9000(20)");
    EXPECT_EQ(s_hi, "   2.4000(30)");
    // No values; and a count beyond the arrays reads only what they hold.
    GET_MIN_MAX(x, e, 0, lo, hi, s_lo, s_hi);
    // An empty set leaves the largest float as minimum and its negative as maximum. A minimum
    // above the maximum is thus the sign that nothing was found, and neither number may be used as
    // a distance.
    EXPECT_EQ(lo, 3.4028235e38f);
    EXPECT_EQ(hi, -3.4028235e38f);
    // The spans hold just 2.1 and 1.9 while the count says 50. Reading on into the array behind
    // them would reach 2.4 and change the maximum.
    GET_MIN_MAX(std::span<const float>(x + 1, 2), std::span<const float>(e + 1, 2), 50, lo, hi, s_lo, s_hi);
    EXPECT_EQ(lo, 1.9f);
    EXPECT_EQ(hi, 2.1f);
}

// NO_X is held upper case while file labels keep theirs: Cl1 is a chlorine atom.
TEST_F(DistanceTextsTest, ExcludedSpeciesWhateverItsCase) {
    // The species travels through the global CONN_NO_SPECIES, so it must be set before the call.
    // The flag starts false, so a true result comes from the test itself.
    const auto excluded = [](const std::string& species, const std::string& label) {
        CONN_NO_SPECIES = species;
        bool flag = false;
        TEST_EXCLUDED_LINE(label, flag);
        return flag;
    };
    EXPECT_TRUE(excluded("CL", "Cl1"));
    EXPECT_TRUE(excluded("CL", "cl2A"));
    EXPECT_TRUE(excluded("H", "h1"));
    // The letters before the first digit are compared as a whole, not as a prefix: "H" does not
    // exclude mercury, and "CL" does not exclude carbon.
    EXPECT_FALSE(excluded("H", "Hg1"));
    EXPECT_FALSE(excluded("CL", "C1"));
    // Only the first six characters are the label.
    EXPECT_FALSE(excluded("ABCDEFG", "ABCDEFG1"));
}

// ---- CIF rows -------------------------------------------------------------------------------

// A neighbour line of the bond report: atom numbers, the two labels in 6 columns, the distance
// text, the coordinates, the translation and, from column 85, the operator.
std::string neighbour_line(const std::string& a, const std::string& b, const std::string& distance,
                           const std::string& translation, const std::string& op) {
    // The columns matter to the tests that cut the line: the labels start in columns 17 and 26,
    // the distance in 34 and the translation in 72.
    std::string s = " " + base::fmt_I(1, 4) + base::fmt_I(2, 4) + base::fmt_I(1, 4) + "  (" + base::pad(a, 6) + ")-(" +
                    base::pad(b, 6) + "):" + base::pad(distance, 12) + "  0.1000  0.2000  0.3000  " + translation;
    // Padding to 84 keeps the operator at column 85 whether the translation is "(0,0,0)" or the
    // longer "(0,0,-6)".
    return base::pad(s, 84) + op;
}

class CifRowsTest : public DistanceTextsTest {
protected:
    // An operator's place in SYMOPSYMB, counted from 1, becomes the first part of the site code,
    // so reordering the list changes the expected codes: "-x,-y,-z" is 3 here. The multiplicity
    // must match the number of texts. If the file does not open, the fatal assertion keeps the
    // test body from running.
    void SetUp() override {
        DistanceTextsTest::SetUp();
        SPG.GENERAL_MULTIPLICITY = 4;
        SPG.SYMOPSYMB = {"x,y,z", "-x,y+1/2,-z+1/2", "-x,-y,-z", "x,-y+1/2,z+1/2"};
        ASSERT_EQ(base::open_unit(CIF_MODULE::CIF_UNIT, "out.cif", base::OpenMode::Replace), 0);
    }
    // Closing the unit first puts buffered rows on disk before they are read. It also ends the
    // writing, so a test calls this once, after its last row. Text behind the last line end is
    // dropped.
    std::vector<std::string> rows() {
        base::close_unit(CIF_MODULE::CIF_UNIT);
        std::vector<std::string> out;
        std::string text = test_support::read_file("out.cif"), row;
        for (char c : text) {
            if (c == '\n') out.push_back(row), row.clear();
            else row += c;
        }
        return out;
    }
};

TEST_F(CifRowsTest, BondRowsWithTheirSiteCodes) {
    struct Case {
        std::string a, b, translation, op, row, code;
    };
    // A site code is the operator number, then 5 plus each translation as one digit: "(-5,0,4)"
    // with operator 3 gives 0, 5, 9, hence 3_059. Translations from -5 to 4 fit; 5 would need 10
    // and -6 would need -1. The untranslated identity is written ".", but a translated one keeps
    // its number, 1_655. The distance is written with five decimals and without its uncertainty.
    const Case cases[] = {
        {"Fe1", "O1", "(0,0,0)", "x,y,z", "Fe1   O1       2.12300       . ?", "."},
        {"Fe1", "O1", "(0,1,0)", "-x,y+1/2,-z+1/2", "Fe1   O1       2.12300   2_565 ?", "2_565"},
        {"Fe1", "O1", "(1,0,0)", "x,y,z", "Fe1   O1       2.12300   1_655 ?", "1_655"},
        {"Fe1", "O1", "(-5,0,4)", "-x,-y,-z", "Fe1   O1       2.12300   3_059 ?", "3_059"},
        // The whole label: H12A is another atom.
        {"C12A", "H12AB", "(0,0,0)", "x,y,z", "C12A  H12AB     2.12300       . ?", "."},
        // After a row of operator 4, an operator of no group and a translation that one digit
        // cannot hold give an unknown code, not the previous row's or "1_1055".
        {"Fe1", "O2", "(0,0,0)", "x,-y+1/2,z+1/2", "Fe1   O2       2.12300   4_555 ?", "4_555"},
        {"Fe1", "O2", "(0,0,0)", "x+1/2,y,z", "Fe1   O2       2.12300       ? ?", "?"},
        {"Fe1", "O2", "(5,0,0)", "x,y,z", "Fe1   O2       2.12300       ? ?", "?"},
        {"Fe1", "O2", "(0,0,-6)", "-x,-y,-z", "Fe1   O2       2.12300       ? ?", "?"},
    };
    for (const Case& c : cases) {
        // The preset shows that the call fills in the code in each case, including "." and "?",
        // and does not leave the caller's old text.
        std::string code = "none";
        WRITE_DIST_CIF(neighbour_line(c.a, c.b, "2.123(2)", c.translation, c.op), &code);
        EXPECT_EQ(code, c.code) << c.translation << " " << c.op;
    }
    // A distance without uncertainty reads as well.
    WRITE_DIST_CIF(neighbour_line("Fe1", "O1", "2.12345", "(0,0,0)", "x,y,z"));
    std::vector<std::string> expected;
    for (const Case& c : cases) expected.push_back(c.row);
    expected.push_back("Fe1   O1       2.12345       . ?");
    EXPECT_EQ(rows(), expected);
}

// A label that is no bare CIF value would break the loop for every reader: it is quoted.
TEST_F(CifRowsTest, LabelsThatAreNoBareValuesAreQuoted) {
    WRITE_DIST_CIF(neighbour_line("_Fe1", "#1", "2.123(2)", "(0,0,0)", "x,y,z"));
    WRITE_DIST_CIF(neighbour_line("$A", "]1", "2.123(2)", "(0,0,0)", "x,y,z"));
    // A bare "?" or "." is CIF's own mark for an unknown or inapplicable value, so without quotes
    // these labels would be lost as names.
    WRITE_DIST_CIF(neighbour_line("?", ".", "2.123(2)", "(0,0,0)", "x,y,z"));
    WRITE_DIST_CIF(neighbour_line("[1]", ";1", "2.123(2)", "(0,0,0)", "x,y,z"));
    // What counts is how the label begins: the dot inside O.2 needs no quotes. A label starting
    // with a single quote is wrapped in double quotes instead.
    WRITE_ANG_CIF("    (_O1)-('Fe1)-(O.2):  92.34(5)");
    EXPECT_EQ(rows(), (std::vector<std::string>{"'_Fe1'  '#1'     2.12300       . ?",
                                                "'$A'  ']1'     2.12300       . ?",
                                                "'?'   '.'      2.12300       . ?",
                                                "'[1]'  ';1'     2.12300       . ?",
                                                "'_O1'  \"'Fe1\"  O.2   92.34(5)      .       .       ?"}));
}

// Unlike the bond rows, the angle keeps its text, uncertainty included. The two codes belong to
// the first and third label in that order; leaving them out or passing empty strings both give
// ".". Blanks inside the parentheses are not part of a label.
TEST_F(CifRowsTest, AngleRowsWithTheCodesOfTheirLigands) {
    WRITE_ANG_CIF("    (O1)-(Fe1)-(O2):  92.34(5)");
    WRITE_ANG_CIF("    ( O1   )-( Fe1  )-( O1   ):  180.0(3)", ".", "3_565");
    WRITE_ANG_CIF("    (O1)-(Fe1)-(H12AB):  109.5", "2_565", "?");
    WRITE_ANG_CIF("    (O1)-(Fe1)-(O2):  92.34(5)", "", "");
    EXPECT_EQ(rows(), (std::vector<std::string>{"O1    Fe1   O2    92.34(5)      .       .       ?",
                                                "O1    Fe1   O1    180.0(3)      .       3_565   ?",
                                                "O1    Fe1   H12AB  109.5         2_565   ?       ?",
                                                "O1    Fe1   O2    92.34(5)      .       .       ?"}));
}

// Each line lacks one thing the reader relies on: the label parentheses or their order, a
// translation, a readable distance, an integer shift, a third label or the colon. The result must
// be no row at all, since a half-filled one would upset the columns of the CIF loop.
TEST_F(CifRowsTest, LinesWithoutTheirMarksGiveNoRow) {
    const std::string good = neighbour_line("Fe1", "O1", "2.123(2)", "(0,0,0)", "x,y,z");
    WRITE_DIST_CIF("    no parentheses here: 2.1230");
    WRITE_DIST_CIF("  (Fe1)-(O1):  2.123(2)  0.1 0.2 0.3  no translation");
    WRITE_DIST_CIF("  )Fe1(-(O1):  2.123(2)  (0,0,0) x,y,z");
    WRITE_DIST_CIF(neighbour_line("Fe1", "O1", "abc", "(0,0,0)", "x,y,z"));
    WRITE_DIST_CIF(neighbour_line("Fe1", "O1", "2.123(2)", "(a,0,0)", "x,y,z"));
    WRITE_DIST_CIF(good.substr(0, 40));
    WRITE_DIST_CIF("");
    WRITE_ANG_CIF("    (O1)-(Fe1):  92.34(5)");
    WRITE_ANG_CIF("    (O1)-(Fe1)-(O2)   92.34(5)");
    WRITE_ANG_CIF("");
    // Reading the rows also closes the unit, which is what the two calls below need. Nothing is
    // compared after them; they just have to return normally.
    EXPECT_EQ(rows(), std::vector<std::string>{});
    // With no CIF open the rows go nowhere.
    WRITE_DIST_CIF(good);
    WRITE_ANG_CIF("    (O1)-(Fe1)-(O2):  92.34(5)");
}

// ---- Ligand operators ------------------------------------------------------------------------

TEST_F(DistanceTextsTest, LigandOperatorTexts) {
    // The translation is added to the constant of its component, and the sum is written in front
    // of the variables: 0 + 1/2 gives "1/2+y" and -1 + 1/2 gives "-1/2+z". A zero sum is left out.
    // 1 + 1/3 appears as "4/3", while 1 + 2/3 is written as the decimal 1.67.
    const std::pair<std::string, std::string> cases[] = {
        {"(0,0,0)   x,y,z", "(x,y,z)"},
        {"(1,0,0)   -x,y+1/2,-z+1/2", "(1-x,1/2+y,1/2-z)"},
        // The third integer stands against the ")".
        {"(0,0,-1)   x,y,z+1/2", "(x,y,-1/2+z)"},
        {"(1,0,0)   -x+y,y,z", "(1-x+y,y,z)"},
        {"(1,0,0)   x+2/3,y,z", "(1.67+x,y,z)"},
        {"(1,0,0)   x+1/3,y,z", "(4/3+x,y,z)"},
        {"(0,0,0)   -x+y,-x,z", "(-x+y,-x,z)"},
        {"(0,-1,0)   x,-y,z", "(x,-1-y,z)"},
    };
    for (const auto& [tail, expected] : cases) {
        std::string op;
        IER = 9;
        GET_SYM_OP_LIGAND(tail, op);
        EXPECT_EQ(op, expected) << tail;
        EXPECT_EQ(IER, 0) << tail;
    }
    // What does not read counts as no translation, and the status says so.
    const std::pair<std::string, std::string> malformed[] = {
        {"(1,0)   x,y,z", "(1+x,y,z)"},
        {"x,y,z", "(x,y,z)"},
        {"(0,0,0)   x,y", "(x,y,)"},
    };
    // The parts that did read are still delivered: "(1,0)" keeps its 1 and counts the absent third
    // integer as zero, and "x,y" leaves the last component empty. The text alone may look usable,
    // so the status has to be checked.
    for (const auto& [tail, expected] : malformed) {
        std::string op;
        IER = 0;
        GET_SYM_OP_LIGAND(tail, op);
        EXPECT_EQ(op, expected) << tail;
        EXPECT_NE(IER, 0) << tail;
    }
}

TEST_F(DistanceTextsTest, RotationalPartOfOperatorRows) {
    // In "mat" mode the texts come from the matrix rows: (0,-1,1) gives "-y+z". A coefficient of 2
    // has no text, so the third row stays empty. The stale entry set below shows that old contents
    // are replaced, not extended.
    MATH_MODULE::Mat3 rot{{{1, 1, 0}, {0, -1, 1}, {2, 0, 0}}};
    MATH_MODULE::OneBased<std::string, 3> s, sr;
    sr(1) = "stale";
    GET_OPR(s, rot, sr, "mat");
    EXPECT_EQ(sr(1), "x+y");
    EXPECT_EQ(sr(2), "-y+z");
    EXPECT_EQ(sr(3), "");
    // In "s" mode the constant is removed from the text on whichever side it stands. A plus left
    // at the front goes with it, so "1/2+x" gives "x", but a minus belongs to the variable and
    // stays: "1/2-x" gives "-x".
    const std::pair<std::string, std::string> texts[] = {{"x+1/2", "x"},   {"1/2+x", "x"},   {"-x+y+2/3", "-x+y"},
                                                         {"x-1/2", "x"},   {"-x-1/2", "-x"}, {"-1/2+x", "x"},
                                                         {"1/2-x", "-x"},  {"x-y-1/4", "x-y"}, {"z", "z"}};
    for (const auto& [text, expected] : texts) {
        s(1) = text;
        GET_OPR(s, rot, sr, "s");
        EXPECT_EQ(sr(1), expected) << text;
    }
}

// ---- Equivalents of an atom -------------------------------------------------------------------

class EquivalentsTest : public DistanceTextsTest {
protected:
    // A cubic cell of edge 5 makes distances easy to check: 5 times the length of the fractional
    // difference. The operators are the identity and the inversion, with their texts set
    // separately from the matrices; both must be changed together.
    void SetUp() override {
        DistanceTextsTest::SetUp();
        UNIT_CELL.PARAM = {5.0f, 5.0f, 5.0f, 90.0f, 90.0f, 90.0f};
        NB_ATOM = 1;
        ATOM_COORD(1) = {0.3f, 0.1f, 0.1f};
        NB_SYMM_OP = 2;
        SYMM_OP_ROT(1) = MATH_MODULE::Mat3::identity();
        SYMM_OP_TRANS(1) = MATH_MODULE::Vec3{};
        SYMM_OP_STRING(1)(1) = "x";
        SYMM_OP_STRING(1)(2) = "y";
        SYMM_OP_STRING(1)(3) = "z";
        SYMM_OP_ROT(2) = MATH_MODULE::Mat3{{{-1, 0, 0}, {0, -1, 0}, {0, 0, -1}}};
        SYMM_OP_TRANS(2) = MATH_MODULE::Vec3{};
        SYMM_OP_STRING(2)(1) = "-x";
        SYMM_OP_STRING(2)(2) = "-y";
        SYMM_OP_STRING(2)(3) = "-z";
    }
};

// A line of the listing as the console shows it: without and with its end.
std::string row(const std::string& text) { return "  " + blanks(10) + text; }
std::string shown(const std::string& text) { return row(text) + "\n"; }

TEST_F(EquivalentsTest, DistanceHitsInsideTheWindow) {
    GENERATE_EQUIV_ATOM("C1", "C2", {0.1f, 0.1f, 0.1f}, 1, "dist");
    const std::string first = shown("    . C1     :      0.10000     0.10000     0.10000");
    // The fractional difference is 0.2 along x, so the distance is 0.2 x 5 = 1.
    const std::string near_hit = first + shown("    . C2     :      0.30000     0.10000     0.10000     ( 0 0 0)   x,y,z") +
                                 shown("    . d(C1     - C2    ) =    1.00000 A") + "   \n";
    // The inverted atom differs by (-0.4,-0.2,-0.2), or (-2,-1,-1) in the cell's length unit,
    // which gives the square root of 6, 2.44949.
    const std::string far_hit = first +
                                shown("    . C2     :     -0.30000    -0.10000    -0.10000     ( 0 0 0)   -x,-y,-z") +
                                shown("    . d(C1     - C2    ) =    2.44949 A") + "   \n";
    EXPECT_EQ(console(), near_hit + far_hit);
    // The window is strict at both ends.
    float near = 0.0f, far = 0.0f;
    // The limits come from the program's own distance routine because the printed 2.44949 is
    // rounded and would not fall exactly on the boundary being tested.
    DISTANCE_CALCULATION({0.1f, 0.1f, 0.1f}, {0.3f, 0.1f, 0.1f}, near);
    DISTANCE_CALCULATION({0.1f, 0.1f, 0.1f}, {-0.3f, -0.1f, -0.1f}, far);
    CONN_DMIN = near;
    GENERATE_EQUIV_ATOM("C1", "C2", {0.1f, 0.1f, 0.1f}, 1, "dist");
    EXPECT_EQ(console(), far_hit);
    // The lower limit goes back below 1 so that the near hit returns and the upper limit is what
    // removes the far one.
    CONN_DMIN = 0.5f;
    CONN_DMAX = far;
    GENERATE_EQUIV_ATOM("C1", "C2", {0.1f, 0.1f, 0.1f}, 1, "dist");
    EXPECT_EQ(console(), near_hit);
    // The last operator's image is left in the shared position.
    EXPECT_EQ(OP_ATOM_COORD, (std::array<float, 3>{-0.3f, -0.1f, -0.1f}));
}

TEST_F(EquivalentsTest, NumberedDifferenceBlocksAndLongLabels) {
    GENERATE_EQUIV_ATOM("C1LONGLABEL", "C2LONGLABEL", {0.1f, 0.1f, 0.1f}, 1, "diff");
    const std::string out = console();
    int blocks = 0;
    // The search resumes one character after the previous hit, so no block is counted twice.
    for (std::size_t k = out.find("  ###\n"); k != std::string::npos; k = out.find("  ###\n", k + 1)) ++blocks;
    // 27 cell shifts, -1 to 1 along three axes, times 2 operators. No distance window applies
    // here. The unshifted identity is the middle of the first 27, hence block 14 below.
    EXPECT_EQ(blocks, 54);
    EXPECT_TRUE(test_support::holds(out, shown("    ####     54  ###")));
    // The coordinate lines cut a label to six characters, while the difference line prints it in
    // full. The vector runs from the first atom to the second: 0.3 - 0.1 = 0.2 along x.
    EXPECT_TRUE(test_support::in_order(
        out, {row("    ####     14  ###"), row("    . C1LONG :      0.10000     0.10000     0.10000"),
              row("    . C2LONG :      0.30000     0.10000     0.10000     ( 0 0 0)   x,y,z"),
              row("    >> atomic coordinates difference vector (from C1LONGLABEL to C2LONGLABEL):     0.20000     "
                  "0.00000     0.00000")}))
        << out;
    // No operators, or another mode: nothing at all.
    GENERATE_EQUIV_ATOM("C1", "C2", {0.1f, 0.1f, 0.1f}, 1, "list");
    // The unknown mode ran above while operators were still set, so its silence is due to the
    // mode. The single console check at the end covers the three calls together.
    NB_SYMM_OP = 0;
    GENERATE_EQUIV_ATOM("C1", "C2", {0.1f, 0.1f, 0.1f}, 1, "dist");
    GENERATE_EQUIV_ATOM("C1", "C2", {0.1f, 0.1f, 0.1f}, 1, "diff");
    EXPECT_EQ(console(), "");
}

}  // namespace
