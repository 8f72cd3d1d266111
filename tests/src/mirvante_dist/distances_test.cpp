// The DIST, DIFF and CLONE actions, run in-process on a model set by hand: the variants and their
// new atoms, the "_*" equivalents, the clone with and without a SHELX model, and what bad requests
// get.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "tests/src/app_fixture.h"
#include "base/Fields.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/mirvante_dist.h"
#include "src/mirvante_mod.h"
#include "tests/base/output_lines.h"

namespace {

using namespace GLOBAL_VARIABLES;
using Point = std::array<float, 3>;
using test_support::count_of;
using test_support::holds;
using test_support::in_order;

// The expected console lines start with two blanks. Adding them here keeps them out of the
// literals, so a text given to this helper begins in the third column.
std::string line(const std::string& text) { return "  " + text; }
// An empty printed line is expected as three blanks, not as an empty string, and so takes its own
// place in the in_order lists.
const std::string kBlank = "   ";
const std::string kTen(10, ' ');

class DistancesTest : public test_support::AppTest {
protected:
    // The base set-up runs first, then a cubic cell with 10 A edges and right angles is put in. A
    // fractional difference times 10 is then a length in A: the vector (0.1, 0.2, 0.2) becomes (1,
    // 2, 2) A, which is 3 A long. The expected distances in these tests rest on that cell.
    void SetUp() override {
        AppTest::SetUp();
        UNIT_CELL.PARAM = {10.0f, 10.0f, 10.0f, 90.0f, 90.0f, 90.0f};
        KEYWORD_CELL = true;
    }
    // The atom arrays count from 1, so the counter goes up before the slot is filled. Occupancy
    // and Ueq default to 0, which lets the clone tests tell values given to one atom from values
    // left alone.
    void atom(const std::string& label, Point x, float occ = 0.0f, float ueq = 0.0f) {
        ++NB_ATOM;
        ATOM_LABEL(NB_ATOM) = label;
        ATOM_COORD(NB_ATOM) = x;
        ATOM_OCC(NB_ATOM) = occ;
        ATOM_UEQ(NB_ATOM) = ueq;
    }
    // Matrix, translation and text of the operator are set separately and must agree, since the
    // expected output shows the text "x,y,z" next to coordinates that have to match it.
    void identity_only() {
        NB_SYMM_OP = 1;
        SYMM_OP_ROT(1) = MATH_MODULE::Mat3::identity();
        SYMM_OP_TRANS(1) = MATH_MODULE::Vec3{};
        SYMM_OP_STRING(1)(1) = "x";
        SYMM_OP_STRING(1)(2) = "y";
        SYMM_OP_STRING(1)(3) = "z";
    }
    // The index counts from 1 and also becomes the number of requests, so calls go in rising
    // order. Filling slot 1 again drops whatever stood in the later slots from the count.
    void dist_request(int i, const std::string& a, const std::string& b, const std::string& c = "") {
        ATOM1_DIST(i) = a;
        ATOM2_DIST(i) = b;
        ATOM3_DIST(i) = c;
        NB_DIST_CALC = i;
    }
    // The counter returns to 0 first, so a second call replaces the fragment instead of adding to
    // it. The order of the list matters: the first atom is the one that lands on the start atom.
    void clone(std::initializer_list<std::string> fragment, const std::string& start) {
        NB_MODEL_ATOM = 0;
        for (const std::string& l : fragment) MODEL_LABEL(++NB_MODEL_ATOM) = l;
        CLONE_START = start;
        KEYWORD_CREATE_CLONE = true;
    }
};

TEST_F(DistancesTest, VariantsPlaceTheNewAtom) {
    // Pointers to the global switch and its value let one loop drive variants that keep their
    // settings in different variables.
    struct Case {
        bool* flag;
        float* value;
        float given;
        std::string first, second, coordinates;
    };
    // C1 sits at the origin and C2 3 A away, so a new atom is C2's coordinates times a factor.
    // PLUS adds 1 A beyond C2: 4/3, x = 0.13333. DHA steps back 0.9 A from C2 towards C1: 2.1/3 =
    // 0.7, x = 0.07. NEW lies 1 A from C1: 1/3, x = 0.03333. MULT uses 0.5 as it is: 1.5 A, x =
    // 0.05.
    const Case cases[] = {
        {&KEYWORD_DIST_PLUS, &DIST_PLUS_INCREMENT, 1.0f, "      > Distance from C2    :    1.00000",
         "      > Distance C1     - X :    4.00000", "      > Coordinates of the new atom:   0.13333   0.26667   0.26667"},
        {&KEYWORD_DIST_DHA, &DIST_DHA_VALUE, 0.9f, "      > Distance from C2    :    0.90000",
         "      > Distance C1     - X :    2.10000", "      > Coordinates of the new atom:   0.07000   0.14000   0.14000"},
        {&KEYWORD_DIST_NEW, &DIST_NEW_VALUE, 1.0f, "      > Distance from C2    :    2.00000",
         "      > Distance C1     - X :    1.00000", "      > Coordinates of the new atom:   0.03333   0.06667   0.06667"},
        {&KEYWORD_DIST_MULT, &DIST_MULT_COEF, 0.5f, "      > Distance multiplicator:        0.50",
         "      > New atomic distance:           1.50000 A",
         "      > Coordinates of the new atom:   0.05000   0.10000   0.10000"},
    };
    atom("C1", {0, 0, 0});
    atom("C2", {0.1f, 0.2f, 0.2f});
    dist_request(1, "C1", "C2");
    for (const Case& c : cases) {
        // The switches are globals that outlive a pass of the loop, so they are cleared before one
        // is raised. DIST_COL has no case here but is cleared too, to keep it from adding output.
        KEYWORD_DIST_PLUS = KEYWORD_DIST_NEW = KEYWORD_DIST_DHA = KEYWORD_DIST_MULT = KEYWORD_DIST_COL = false;
        *c.flag = true;
        *c.value = c.given;
        // Reading the console also empties it. This call throws away the text of the pass before,
        // so the checks below see one variant alone.
        console();
        CALCUL_DISTANCES();
        const std::string out = console();
        EXPECT_TRUE(in_order(out, {line("    . DISTANCES CALCULATIONS"), line(kTen + "    . d(C1 - C2) =    3.00000 A"),
                                   kBlank, kBlank, line(kTen + c.first), line(kTen + c.second),
                                   line(kTen + c.coordinates), kBlank}))
            << out;
        // The DFIX restraint is expected from the NEW variant alone, so the comparison demands the
        // text there and forbids it in the other three cases.
        EXPECT_EQ(holds(out, "DFIX"), c.flag == &KEYWORD_DIST_NEW) << out;
    }
    // NEW left its factor 1/3 behind; a later DIST_MULT given 0 keeps it.
    EXPECT_EQ(base::fmt_F(DIST_MULT_COEF, 10, 5), "   0.50000");
    // The loop ended with the multiplier case, which put 0.5 into DIST_MULT_COEF. DIST_NEW_VALUE
    // still holds 1.0, so running NEW again over 3 A must overwrite that 0.5 with 1/3.
    KEYWORD_DIST_MULT = false;
    KEYWORD_DIST_NEW = true;
    CALCUL_DISTANCES();
    EXPECT_EQ(base::fmt_F(DIST_MULT_COEF, 10, 5), "   0.33333");
}

// With a distance of 0 there is no direction to place an atom along, and a factor such as 1.0 / 0
// has no meaning. The distance and the zero vector are still printed, followed by a message in
// place of the new atom.
TEST_F(DistancesTest, TwoAtomsAtOnePlaceGiveNoNewAtom) {
    atom("C1", {0.2f, 0.2f, 0.2f});
    atom("C2", {0.2f, 0.2f, 0.2f});
    dist_request(1, "C1", "C2");
    for (bool* flag : {&KEYWORD_DIST_PLUS, &KEYWORD_DIST_NEW, &KEYWORD_DIST_DHA}) {
        KEYWORD_DIST_PLUS = KEYWORD_DIST_NEW = KEYWORD_DIST_DHA = false;
        *flag = true;
        // A value that no variant here would compute, so finding it unchanged afterwards shows
        // that the refused request did not write its factor.
        DIST_MULT_COEF = 0.7f;
        console();
        CALCUL_DISTANCES();
        const std::string out = console();
        EXPECT_TRUE(in_order(out, {line(kTen + "    . d(C1 - C2) =    0.00000 A"),
                                   line(kTen + "    . Vector (C1 - C2) =    0.00000     0.00000     0.00000"), kBlank,
                                   kBlank,
                                   line(kTen + "      ... the two atoms are at the same position: no new atom ..."),
                                   kBlank}))
            << out;
        // The colon matters: the refusal itself contains "no new atom ...", while the coordinates
        // line has "new atom:". Without the colon this check would fail on the message.
        EXPECT_FALSE(holds(out, "new atom:")) << out;
        EXPECT_FALSE(holds(out, "DFIX")) << out;
        // A 0/0 that slipped through would show up as "nan" in the printed numbers.
        EXPECT_FALSE(holds(out, "nan")) << out;
        EXPECT_EQ(DIST_MULT_COEF, 0.7f);
    }
}

TEST_F(DistancesTest, AllEquivalentsWithinTheConnectivityRange) {
    identity_only();
    atom("C1", {0, 0, 0});
    atom("C2", {0.1f, 0.1f, 0.1f});
    dist_request(1, "C1", "C2_*");
    KEYWORD_DIST_NEW = true;  // no single second atom: the variant has nothing to print
    CALCUL_DISTANCES();
    const std::string out = console();
    // The vector (1, 1, 1) A is 1.73205 A long. The nearest lattice images of C2, one cell back
    // along a single axis, are sqrt(81 + 1 + 1) = 9.11 A away and must fall outside the range,
    // hence exactly one line.
    EXPECT_EQ(count_of(out, line(kTen + "    . d(C1     - C2    ) =    1.73205 A")), 1) << out;
    EXPECT_EQ(count_of(out, line(kTen + "    . C1     :      0.00000     0.00000     0.00000")), 1) << out;
    EXPECT_TRUE(holds(out, line(kTen + "    . C2     :      0.10000     0.10000     0.10000     ( 0 0 0)   x,y,z"))) << out;
    EXPECT_FALSE(holds(out, "> Distance")) << out;
    EXPECT_FALSE(holds(out, "DFIX")) << out;
    // The ending is gone from the table: a second run prints a plain distance.
    EXPECT_EQ(ATOM2_DIST(1), "C2");
    // The switch has to go down first, as C2 is now a single atom again and the variant would
    // print its own lines.
    KEYWORD_DIST_NEW = false;
    CALCUL_DISTANCES();
    EXPECT_TRUE(holds(console(), line(kTen + "    . d(C1 - C2) =    1.73205 A")));

    // With a window that holds none, nothing is printed for the request.
    ATOM2_DIST(1) = "C2_*";
    // The window from 1.8 to 1.9 A lies above the bond of 1.732 A and below the next image at 9.11
    // A. The "_*" had to be written back before, because the first run removed it.
    CONN_DIST_MIN = 1.8f;
    CONN_DIST_MAX = 1.9f;
    CALCUL_DISTANCES();
    EXPECT_FALSE(holds(console(), " . d("));
}

TEST_F(DistancesTest, DifferenceVectorsPlainAndToEveryImage) {
    identity_only();
    atom("O1", {0.1f, 0.2f, 0.3f});
    atom("O2", {0.4f, 0.1f, 0.9f});
    ATOM1_DIFF(1) = "O1";
    ATOM2_DIFF(1) = "O2";
    NB_DIFF_CALC = 1;
    // The difference is second atom minus first, in fractions of the cell and not in A: 0.4 - 0.1
    // = 0.3, 0.1 - 0.2 = -0.1, 0.9 - 0.3 = 0.6.
    CALCUL_DIFFERENCES();
    std::string out = console();
    EXPECT_TRUE(in_order(out, {line("    . ATOMIC VECTOR DIFFERENCE CALCULATIONS"),
                               line(kTen + "    . O1     :      0.10000     0.20000     0.30000"),
                               line(kTen + "    . O2     :      0.40000     0.10000     0.90000"), kBlank,
                               line(kTen + "    >> atomic coordinates difference vector (from O1 to O2):      0.30000    -0.10000     0.60000")}))
        << out;

    // Slot 1 is used again and the request count stays 1. The labels are looked up during the run,
    // so it does not matter that C1 and C2 are added after being named.
    ATOM1_DIFF(1) = "C1";
    ATOM2_DIFF(1) = "C2_*";
    atom("C1", {0, 0, 0});
    atom("C2", {0.1f, 0.2f, 0.2f});
    CALCUL_DIFFERENCES();
    out = console();
    // One operator with translations of -1, 0 and 1 along three axes gives 3 x 3 x 3 = 27 images.
    // The zero translation is the middle one, number 14, checked below.
    EXPECT_TRUE(holds(out, line(kTen + "    ####      1  ###"))) << out;
    EXPECT_TRUE(holds(out, line(kTen + "    ####     27  ###"))) << out;
    EXPECT_FALSE(holds(out, "    ####     28  ###")) << out;
    EXPECT_TRUE(in_order(out, {line(kTen + "    ####     14  ###"), line(kTen + "    . C1     :      0.00000     0.00000     0.00000"),
                               line(kTen + "    . C2     :      0.10000     0.20000     0.20000     ( 0 0 0)   x,y,z"),
                               line(kTen + "    >> atomic coordinates difference vector (from C1 to C2):     0.10000     0.20000     0.20000")}))
        << out;
    // As with distances, the run strips the "_*" from the stored label, so a caller who wants the
    // images again must write it back.
    EXPECT_EQ(ATOM2_DIFF(1), "C2");
}

TEST_F(DistancesTest, BadRequestsGetTheirMessageOnly) {
    // The request is valid but no atom exists yet, so the list is reported as missing before any
    // label is looked up.
    dist_request(1, "C1", "C2");
    CALCUL_DISTANCES();
    EXPECT_TRUE(in_order(console(), {line("    ------------------------"), kBlank, kBlank,
                                     line(" ... ATOM list not defined ..."), kBlank}));
    atom("C1", {0, 0, 0});
    atom("C2", {0.1f, 0.2f, 0.2f});
    // An unknown label skips its request alone; "$*" is refused.
    dist_request(1, "C1", "C9");
    dist_request(2, "C1$*", "C2");
    // The good request comes last on purpose: it is reached only if the two refused ones before it
    // do not end the loop.
    dist_request(3, "C1", "C2");
    CALCUL_DISTANCES();
    const std::string out = console();
    EXPECT_TRUE(in_order(out, {line("   ... C9 atom not available ..."), line(" ... Wrong input label ..."),
                               line(kTen + "    . d(C1 - C2) =    3.00000 A")}))
        << out;
    // C1 is a valid label in the first request too. A count of one shows that its coordinates are
    // not printed before C9 is found to be missing.
    EXPECT_EQ(count_of(out, line(kTen + "    . C1       :      0.00000     0.00000     0.00000")), 1) << out;
}

TEST_F(DistancesTest, CloneWithoutAShelxModel) {
    atom("C1", {0, 0, 0});
    atom("C2", {0.1f, 0, 0});
    // The clone is the fragment shifted so that C1 falls on N1. The shift (0.5, 0.5, 0.5) is 5 x
    // sqrt(3) = 8.66025 A long and takes C2 from x = 0.1 to 0.6.
    atom("N1", {0.5f, 0.5f, 0.5f}, 1.0f, 0.05f);
    clone({"C1", "C2"}, "N1");
    CALCUL_CLONE();
    const std::string out = console();
    EXPECT_TRUE(in_order(out, {line("    . CLONE GENERATION"), line("    . List of atoms of the fragment to clone"),
                               line("         C1"), line("         C2"), kBlank,
                               line("    . Cloned fragment starting point: N1               :      0.50000     0.50000     0.50000"),
                               kBlank, line("    >> Distance between model and clone =      8.66025"), kBlank, kBlank,
                               line("   >>> Coordinates of the cloned fragment"), kBlank,
                               line("   C1b           0.50000   0.50000   0.50000"),
                               line("   C2b           0.60000   0.50000   0.50000")}))
        << out;
    // KEYWORD_READ_INS is not raised in this test, so the coordinates come in the short form and
    // the restraint block stays out.
    EXPECT_FALSE(holds(out, "Restraints")) << out;
}

TEST_F(DistancesTest, CloneOfAShelxModelWithItsRestraints) {
    atom("C1", {0, 0, 0});
    atom("C2", {0.1f, 0, 0});
    atom("N1", {0.5f, 0.5f, 0.5f}, 1.0f, 0.05f);
    // This switch turns on the SHELX form of the atom lines and the restraints after them.
    KEYWORD_READ_INS = true;
    clone({"C1", "C2"}, "N1");
    CALCUL_CLONE();
    const std::string out = console();
    // In SHELXL, 10 added to a parameter holds it fixed, so occupancy 1 is written as 11. C1 and
    // C2 were given 0 for occupancy and Ueq, so 11.0 and 0.05 show that the clone takes both from
    // N1. DFIX 1.00 is the C1-C2 bond (0.1 x 10 A) and DFIX 8.66 the length of the shift.
    EXPECT_TRUE(in_order(out, {line("   >>> Coordinates of the cloned fragment"), kBlank,
                               line("   C1b        1        0.500000    0.500000    0.500000   11.000000    0.050000"),
                               line("   C2b        1        0.600000    0.500000    0.500000   11.000000    0.050000"), kBlank,
                               line("   >>> Restraints to add in the .INS SHELXL file"), kBlank,
                               line("   DFIX  1.00 0.05   C1    C2"), line("   DFIX  1.00 0.05   C1b   C2b"),
                               line("   SADI  C1    C2    C1b   C2b"), line("   DFIX  8.66 0.05  C1    C1b"),
                               line("   SAME C1  C1b  C2  C2b"), kBlank}))
        << out;
    // The new names are also kept in CLONE_LABEL, in the order of the fragment, for use after
    // printing.
    EXPECT_EQ(CLONE_LABEL(2), "C2b");
}

// A fragment atom that does not resolve ends the run: nothing of the earlier copy is shown.
TEST_F(DistancesTest, CloneStopsAtAnUnknownFragmentAtom) {
    atom("C1", {0, 0, 0});
    atom("C2", {0.1f, 0, 0});
    atom("N1", {0.5f, 0.5f, 0.5f}, 1.0f, 0.05f);
    KEYWORD_READ_INS = true;
    clone({"C1", "C2"}, "N1");
    // A complete run comes first to fill the clone arrays with C1b and C2b. Without it the checks
    // for leftovers further down could not fail.
    CALCUL_CLONE();
    console();
    clone({"C1", "C9"}, "N1");
    CALCUL_CLONE();
    const std::string out = console();
    // The start atom and the shift need just N1 and the first fragment atom, so both lines appear
    // before C9 is reached and the run stops.
    EXPECT_TRUE(in_order(out, {line("    . Cloned fragment starting point: N1               :      0.50000     0.50000     0.50000"),
                               line("    >> Distance between model and clone =      8.66025"),
                               line("   ... C9 atom not available ...")}))
        << out;
    EXPECT_FALSE(holds(out, "C2b")) << out;
    EXPECT_FALSE(holds(out, "Coordinates of the cloned fragment")) << out;
    EXPECT_FALSE(holds(out, "DFIX")) << out;

    // The fragment and start label are still set, yet an empty atom list is reported first.
    NB_ATOM = 0;
    CALCUL_CLONE();
    EXPECT_TRUE(in_order(console(), {line("    ------------------------"), kBlank, kBlank,
                                     line(" ... ATOM list not defined ..."), kBlank}));
}

// ---- Bond-report readers ---------------------------------------------------------------------

// A value without uncertainty has no parentheses and is read to the end of the line.
TEST_F(DistancesTest, ReportLinesReadWithOrWithoutUncertainty) {
    // Both start values are wrong on purpose: a successful read has to replace -1 and also bring
    // the status back from 5 to 0.
    float angle = -1.0f;
    IER = 5;
    GET_ANGLE("    ( S1   )-( ZN1  )-( S1   ): 109.471", angle);
    EXPECT_FLOAT_EQ(angle, 109.471f);
    EXPECT_EQ(IER, 0);
    // The atom labels stand in parentheses as well, so the value must be taken from behind the
    // colon and cut at the parenthesis that follows it.
    GET_ANGLE("    (O1)-(Fe1)-(O2):  92.34(5)", angle);
    EXPECT_FLOAT_EQ(angle, 92.34f);
    float d = -1.0f;
    // Three distances share the line and the one after "d12 =" is wanted, not d23 or d13.
    GET_DISTANCE("     Atm-1   Atm-2   Atm-3            d12 =  2.34260  d23 =  2.10000   d13 =  3.00000", d);
    EXPECT_FLOAT_EQ(d, 2.3426f);
    GET_DISTANCE(" d12 =  2.123(2)", d);
    EXPECT_FLOAT_EQ(d, 2.123f);
    EXPECT_EQ(IER, 0);
    // A text that does not read leaves the value and a failed status.
    GET_DISTANCE(" d12 = abc(2)", d);
    EXPECT_NE(IER, 0);
    EXPECT_FLOAT_EQ(d, 2.123f);

    // The digits in parentheses count in units of the last decimal: 2.123(12) has three decimals,
    // so 12 x 0.001 = 0.012, and 120.5(25) has one, so 25 x 0.1 = 2.5.
    EXPECT_FLOAT_EQ(GET_ESD_R("  2.123(12)"), 0.012f);
    EXPECT_FLOAT_EQ(GET_ESD_R("120.5(25)"), 2.5f);
}

TEST_F(DistancesTest, ExtremesWithTheUncertaintyOfTheirOwnEntry) {
    struct Case {
        float v, u;
        std::string text;
    };
    // The uncertainty sets the number of decimals. 0.0023 is shown as (23) with four, 0.012 as
    // (12) with three, 2.5 as (25) with one, while 0.005 takes a single figure. With an
    // uncertainty of 0, or one as small as 1e-7, the value has four decimals and no parentheses.
    const Case cases[] = {{2.5f, 0.0023f, "   2.5000(23)"}, {2.5f, 0.005f, "    2.500(5)"}, {1.875f, 0.012f, "    1.875(12)"},
                          {120.5f, 2.5f, "    120.5(25)"}, {2.82f, 0.0f, "   2.8200"},    {2.82f, 1e-7f, "   2.8200"}};
    for (const Case& c : cases) {
        const float x[] = {c.v}, e[] = {c.u};
        float lo = 0, hi = 0;
        std::string s_lo, s_hi;
        // With one entry the smallest and the largest are the same, so both texts and both values
        // must agree.
        GET_MIN_MAX(x, e, 1, lo, hi, s_lo, s_hi);
        EXPECT_EQ(s_lo, c.text) << c.v << " " << c.u;
        EXPECT_EQ(s_hi, c.text);
        EXPECT_EQ(lo, c.v);
        EXPECT_EQ(hi, c.v);
    }
    // The first of two equal extremes gives the uncertainty.
    const float x[] = {2.0f, 1.5f, 3.0f, 1.5f}, e[] = {0.001f, 0.002f, 0.003f, 0.004f};
    float lo = 0, hi = 0;
    std::string s_lo, s_hi;
    // The minimum 1.5 stands second and fourth. "(20)" belongs to the 0.002 of the second entry;
    // the 0.004 of the fourth must not appear.
    GET_MIN_MAX(x, e, 4, lo, hi, s_lo, s_hi);
    EXPECT_EQ(s_lo, "   1.5000(20)");
    EXPECT_EQ(s_hi, "   3.0000(30)");
}

TEST_F(DistancesTest, ExcludedSpeciesByItsWholeLetters) {
    // The flag starts at false in this helper because the tested routine raises it but does not
    // lower it.
    const auto excluded = [](const std::string& species, const std::string& label) {
        CONN_NO_SPECIES = species;
        bool flag = false;
        TEST_EXCLUDED_LINE(label, flag);
        return flag;
    };
    EXPECT_TRUE(excluded("H", "H1"));
    EXPECT_TRUE(excluded("H", "H12A"));
    EXPECT_TRUE(excluded("H", "  H"));
    // The letters up to the first digit are compared as a whole and without regard to case: "H12A"
    // gives H and is excluded, "Hg1" gives HG and stays.
    EXPECT_FALSE(excluded("H", "Hg1"));
    EXPECT_FALSE(excluded("H", "He"));
    EXPECT_TRUE(excluded("CL", "Cl1"));
    EXPECT_TRUE(excluded("CL", "CL1"));
    bool flag = true;
    CONN_NO_SPECIES = "H";
    // O1 does not match H, yet the flag keeps the true it came with. A caller testing several
    // labels has to clear it between them.
    TEST_EXCLUDED_LINE("O1", flag);
    EXPECT_TRUE(flag);
}

// Bond rows carry the whole label of the atom, so that they name an _atom_site_label.
TEST_F(DistancesTest, CifRowsOfBondAndAngleLines) {
    // The position of a text in this list, counted from 1, becomes the operator number in the CIF
    // symmetry code.
    SPG.GENERAL_MULTIPLICITY = 2;
    SPG.SYMOPSYMB = {"x,y,z", "-x,y+1/2,-z"};
    // Builds the label field six wide: two blanks before a single letter, one before two to five
    // characters, none from six on. "O1" becomes " O1   " and "C12A1" fills the field exactly.
    const auto field = [](const std::string& l) {
        return base::pad((l.size() == 1 ? "  " : l.size() < 6 ? " " : "") + l, 6);
    };
    // Rebuilds a line of the bond report with its columns: three numbers, the two labels, the
    // distance, the coordinates, the cell translation and the operator text. The widths must stay
    // as they are for the reader to find its fields.
    const auto bond = [&](const std::string& a, const std::string& b, const std::string& t, const std::string& op) {
        return " " + base::fmt_I(1, 4) + base::fmt_I(2, 4) + base::fmt_I(1, 4) + "  (" + field(a) + ")-(" + field(b) +
               "):" + base::pad("  2.1230(2)", 12) + "  0.1000  0.2000  0.3000  " + t + "      " + op;
    };
    // The writers below are given just a line of text, so unit 41 has to be open before them. If
    // it can't be opened, the test stops here.
    ASSERT_EQ(base::open_unit(41, "out.cif", base::OpenMode::Replace), 0);
    WRITE_DIST_CIF(bond("Fe1", "O1", "( 0, 0, 0)", "x,y,z"));
    WRITE_DIST_CIF(bond("Fe1", "O1", "( 0, 1, 0)", "-x,y+1/2,-z"));
    WRITE_DIST_CIF(bond("Fe1", "O1", "( 1, 0, 0)", "x,y,z"));
    WRITE_DIST_CIF(bond("C12A1", "H12AB", "( 0, 0,-5)", "x,y,z"));
    WRITE_DIST_CIF(bond("Fe1", "O1", "(-6, 0, 0)", "x,y,z"));
    WRITE_DIST_CIF(bond("Fe1", "O1", "( 0, 0, 0)", "x+1/2,y,z"));
    WRITE_DIST_CIF("    no parentheses here: 2.1230");
    WRITE_ANG_CIF("    ( O1   )-( Fe1  )-( O2   ):  92.34(5)");
    WRITE_ANG_CIF("    ( O1   )-( Fe1  ): 92.34");
    // Closing comes before reading, so that the rows are in the file when it is compared.
    base::close_unit(41);
    // CIF codes are the operator number and the three translations with 5 added to each: (0, 1, 0)
    // with the second operator gives 2_565, (0, 0, -5) gives 1_550. No shift with x,y,z gives a
    // dot. A translation of -6 would need the digit -1, and x+1/2,y,z is not in the list, so both
    // give "?". The two lines that do not read add no row: nine calls, seven rows.
    EXPECT_EQ(test_support::read_file("out.cif"),
              "Fe1   O1       2.12300       . ?\n"
              "Fe1   O1       2.12300   2_565 ?\n"
              "Fe1   O1       2.12300   1_655 ?\n"
              "C12A1  H12AB     2.12300   1_550 ?\n"
              "Fe1   O1       2.12300       ? ?\n"
              "Fe1   O1       2.12300       ? ?\n"
              "O1    Fe1   O2    92.34(5)      .       .       ?\n");
}

TEST_F(DistancesTest, LigandOperatorFromTranslationAndOperator) {
    // Translation and operator shift are added and the sum is put before the variable: -1 + 1/2
    // gives -1/2+z. A sum of 0 is left out. 1 + 1/3 is written as 4/3, but 1 + 2/3 comes out as
    // the decimal 1.67. The sixth case has no blanks in its translation and must read the same.
    const std::pair<std::string, std::string> cases[] = {
        {"( 0, 0, 0)      x,y,z", "(x,y,z)"},
        {"( 1, 0, 0)      -x,y+1/2,-z+1/2", "(1-x,1/2+y,1/2-z)"},
        {"( 0, 0,-1)      x,y,z+1/2", "(x,y,-1/2+z)"},
        {"( 1, 0, 0)      -x+y,y,z", "(1-x+y,y,z)"},
        {"( 1, 1, 0)      x+2/3,y+1/3,z", "(1.67+x,4/3+y,z)"},
        {"(0,0,-1) x,y,z", "(x,y,-1+z)"},
        {"( 0, 0, 0)      -x+y,-x,z", "(-x+y,-x,z)"},
    };
    for (const auto& [tail, expected] : cases) {
        std::string op;
        GET_SYM_OP_LIGAND(tail, op);
        EXPECT_EQ(op, expected) << tail;
    }
    // In "mat" mode the text comes from the rows of the matrix: (1, 1, 0) gives x+y and (0, -1, 1)
    // gives -y+z. Coefficients of 1 and -1 are written; the 2 in the last row gives an empty text.
    MATH_MODULE::Mat3 rot{{{1, 1, 0}, {0, -1, 1}, {2, 0, 0}}};
    MATH_MODULE::OneBased<std::string, 3> s, sr;
    GET_OPR(s, rot, sr, "mat");
    EXPECT_EQ(sr(1), "x+y");
    EXPECT_EQ(sr(2), "-y+z");
    EXPECT_EQ(sr(3), "");
    // In "s" mode the texts are the source and lose their shift, whether it stands before or after
    // the variable. The matrix is still the one from above, and its first row would give x+y, so
    // the expected "x" shows that it is not used.
    s(1) = "x+1/2";
    s(2) = "1/2+x";
    s(3) = "-x+y+2/3";
    GET_OPR(s, rot, sr, "s");
    EXPECT_EQ(sr(1), "x");
    EXPECT_EQ(sr(2), "x");
    EXPECT_EQ(sr(3), "-x+y");
}

}  // namespace
