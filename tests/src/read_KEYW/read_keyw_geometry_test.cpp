// The geometry keywords of the command-keyword interpreter: distances, differences, clone,
// connectivity and bond-valence parameters, angles, planes, centroids and the cone angle.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/src/app_fixture.h"
#include "src/mirvante_mod.h"
#include "src/read_KEYW.h"

namespace {

using namespace GLOBAL_VARIABLES;

// Expected console text is compared to the last character, so these helpers hold the layout: info
// puts two spaces before the text and a newline after it, and framed adds a line of three spaces
// on either side.
const std::string kBlank = "   \n";
std::string info(const std::string& text) { return "  " + text + "\n"; }
std::string framed(const std::string& text) { return kBlank + info(text) + kBlank; }

class GeometryKeywordTest : public test_support::AppTest {
protected:
    // The distance, clone and angle requests need a cell. Setting the flag here spares every test
    // a CELL line, and a test that wants the refusal sets it back to false.
    void SetUp() override {
        AppTest::SetUp();
        KEYWORD_CELL = true;
    }
    // The flag is cleared first so that an unknown keyword from an earlier line cannot fail this
    // one. The text is taken by value, so nothing done to it reaches the caller's string.
    void line(std::string text) {
        UNKNOWN_KEYWORD = false;
        IDENTIFICATION_KEYWORDS(text);
        EXPECT_FALSE(UNKNOWN_KEYWORD) << text;
    }
    // Nothing is reset between the lines, so counts and flags carry over from one to the next,
    // which the replace-or-accumulate checks rely on.
    void lines(const std::vector<std::string>& texts) {
        for (const std::string& t : texts) line(t);
    }
};

TEST_F(GeometryKeywordTest, DistanceRequestsReplaceOrAccumulateByMode) {
    // At the prompt, and in a command file named on the command line, the requests run one by
    // one: each replaces the one before.
    KEYWORDS_RUN_ONE_BY_ONE = true;
    lines({"DIST C1 C2", "DISTANCE C3 C4_$1", "ATOMIC_DISTANCE C5 C6"});
    EXPECT_EQ(NB_DIST_CALC, 1);
    EXPECT_EQ(ATOM1_DIST(1), "C5");
    // In a command file recorded for the fixed-order run every request is kept.
    KEYWORDS_RUN_ONE_BY_ONE = false;
    lines({"DIST C1 C2", "DIST C3 C4_$1"});
    // Changing the mode does not empty the table: the one request left from above plus these two
    // makes 3, and C3 C4_$1 lands in entry 3.
    EXPECT_EQ(NB_DIST_CALC, 3);
    EXPECT_EQ(ATOM2_DIST(3), "C4_$1");
    // Labels are kept whole, never cut into another atom's label.
    line("DIST C12A1B C12A1C");
    EXPECT_EQ(ATOM1_DIST(4), "C12A1B");
    // The table refuses a request beyond its capacity.
    NB_DIST_CALC = 500;
    // Setting the count by hand stands for 500 recorded lines. The refused request must leave the
    // count where it was.
    line("DIST C7 C8");
    EXPECT_EQ(NB_DIST_CALC, 500);
    EXPECT_EQ(console(), framed("  !! No more than 500 distance requests can be held: this one is not recorded !!"));
    NB_DIFF_CALC = 500;
    line("DIFF C7 C8");
    EXPECT_EQ(NB_DIFF_CALC, 500);
    EXPECT_FALSE(KEYWORD_DIFF);
    // Drops the refusal printed for DIFF, so that the next console check sees just the text of the
    // lines after it.
    console();

    KEYWORDS_RUN_ONE_BY_ONE = true;
    line("DIFF O1 O2");
    EXPECT_TRUE(KEYWORD_DIFF);
    // The count goes from 500 to 1: in this mode the old requests are dropped before the new one
    // is stored, so a full table does not block it.
    EXPECT_EQ(NB_DIFF_CALC, 1);
    EXPECT_EQ(ATOM2_DIFF(1), "O2");
    line("DIFF O1");
    // A refused line also takes down the flag set by the good line before it, so the earlier
    // request is not run again.
    EXPECT_FALSE(KEYWORD_DIFF);
    EXPECT_EQ(console(), framed("  Warning: 2 arguments are mandatory for DIFFERENCE keyword ..."));

    KEYWORD_CELL = false;
    line("DIST C1 C2");
    EXPECT_EQ(console(), framed("  CELL keyword is mandatory for interatomic distance calculations"));
}

TEST_F(GeometryKeywordTest, DistanceVariants) {
    FILE_ARGUMENT = false;
    // The variants share one table with plain DIST. Three lines leave one request, and it is the
    // DIST_MULT pair C5 C6.
    lines({"DIST C1 C2", "DIST C3 C4", "DIST_MULT C5 C6 1.5"});
    EXPECT_EQ(NB_DIST_CALC, 1);
    EXPECT_EQ(ATOM1_DIST(1), "C5");
    EXPECT_FLOAT_EQ(DIST_MULT_FACTOR, 1.5f);
    EXPECT_TRUE(KEYWORD_DIST_MULT);
    // The factor may stand before the two labels as well as after them.
    line("DIST_X 2 N1 N2");
    EXPECT_EQ(ATOM2_DIST(1), "N2");
    EXPECT_FLOAT_EQ(DIST_MULT_FACTOR, 2.0f);
    // A factor of 0 is not stored: the value read afterwards is 2, not 0.
    line("DIST_MULT N1 N2 0");
    EXPECT_FLOAT_EQ(DIST_MULT_FACTOR, 2.0f);
    line("DIST_NEW O1 H1 0.98");
    EXPECT_FLOAT_EQ(DIST_NEW_VALUE, 0.98f);
    EXPECT_TRUE(KEYWORD_DIST_NEW);
    // The variants exclude each other: asking for one clears the flag of the one before, and a
    // plain DIST further down clears them too.
    EXPECT_FALSE(KEYWORD_DIST_MULT);

    // The third argument has to be a number here, so the label C3 is refused and the flag stays
    // off.
    line("DIST_+ C1 C2 C3");
    EXPECT_FALSE(KEYWORD_DIST_PLUS);
    EXPECT_EQ(console(), framed(" ! Wrong arguments for DIST_plus keyword !"));
    line("DIST_PLUS C1 C2 0.2");
    EXPECT_TRUE(KEYWORD_DIST_PLUS);
    EXPECT_FLOAT_EQ(DIST_PLUS_INCREMENT, 0.2f);

    // Without a third argument the distance is 0.9; the next line gives 0.92 and overrides it.
    line("DHA O1 O2");
    EXPECT_FLOAT_EQ(DIST_DHA_H, 0.9f);
    line("POS_H O1 O2 0.92");
    EXPECT_FLOAT_EQ(DIST_DHA_H, 0.92f);
    EXPECT_TRUE(KEYWORD_DIST_DHA);
    line("DIST_COL C1 C2 C3");
    EXPECT_EQ(ATOM3_DIST(1), "C3");
    EXPECT_TRUE(KEYWORD_DIST_COL);
    EXPECT_FALSE(KEYWORD_DIST_DHA || KEYWORD_DIST_PLUS);
    line("DIST C1 C2");
    EXPECT_FALSE(KEYWORD_DIST_COL);

    line("DIST_COL C1 C2");
    EXPECT_EQ(console(), framed("  Warning: 3 arguments are mandatory for COLINEAR keyword ..."));
}

TEST_F(GeometryKeywordTest, CloneKeepsTheLastArgumentAsItsStart) {
    line("CLONE C1 C2");
    // The argument count is tested before the atom list. No atoms are loaded yet either, but the
    // two-label line is reported for its arguments.
    EXPECT_EQ(console(), framed("  Warning:  arguments are mandatory for CREATE_CLONE keyword ..."));
    line("CLONE C1 C2 C3");
    EXPECT_EQ(console(), framed(" ... ATOM list not defined ..."));
    // The count alone gets past the atom-list check; no labels are filled in for this test.
    NB_ATOM = 20;
    std::string text = "CLONE_FRAGMENT";
    for (int i = 1; i <= 14; ++i) text += " C" + std::to_string(i);
    // The line carries 15 labels. N9 is split off first as the start, which leaves C1 to C14, and
    // these are cut to 12. C13 and C14 are lost, while N9 survives the limit.
    line(text + " N9");
    EXPECT_EQ(console(), framed("  Number of atoms in the fragment has been limited to 12."));
    EXPECT_EQ(NB_MODEL_ATOM, 12);
    EXPECT_EQ(MODEL_LABEL(12), "C12");
    EXPECT_EQ(CLONE_START, "N9");
    EXPECT_TRUE(KEYWORD_CREATE_CLONE);
    KEYWORD_CELL = false;
    line("CLONE C1 C2 C3");
    EXPECT_FALSE(KEYWORD_CREATE_CLONE);
    EXPECT_EQ(console(), framed("  CELL keyword is mandatory for interatomic angle calculation"));
}

TEST_F(GeometryKeywordTest, ConnectivityOptions) {
    struct Case {
        const char* text;
        std::string label;
        float min, max;
        // The switches the line must turn on. Any other switch in the flags list below must be
        // off.
        std::vector<bool*> on;
    };
    // Limits start from 0.5 and 3.0 on each line. A bad pair is not clamped but falls back whole:
    // MIN=0.001 MAX=30 gives 0.5 and 3.0, and so does MIN=2.9 MAX=2.5. A bare 3.1 is ignored, yet
    // after BD it becomes the maximum. BVS has no effect beside SELF, and BVS_SUMM turns BVS on as
    // well.
    const std::vector<Case> cases = {
        {"CONN", "", 0.5f, 3.0f, {&CONN_ALL}},
        {"CONN ALL ANG CONDENSED", "", 0.5f, 3.0f, {&CONN_ALL, &CONN_ANG, &CONN_CONDENSED}},
        {"CONN Si1 MIN=1.5 MAX=2.7", "SI1", 1.5f, 2.7f, {}},
        {"CONN Si1 MIN=0.001 MAX=30", "SI1", 0.5f, 3.0f, {}},
        {"CONN Si1 MIN=2.9 MAX=2.5", "SI1", 0.5f, 3.0f, {}},
        {"CONN Yb1 SELF MAX=10.", "YB1", 0.5f, 10.0f, {&CONN_SELF}},
        {"CONN Cu1 MAX=3.1 BVS_30", "CU1", 0.5f, 3.1f, {&CONN_BVS}},
        {"CONN BVS_SUMM Cu1", "CU1", 0.5f, 3.0f, {&CONN_BVS, &CONN_BVS_SUMM}},
        {"CONN Cu1 BD 3.1", "CU1", 0.5f, 3.1f, {&CONN_BD}},
        {"CONN Cu1 3.1", "CU1", 0.5f, 3.0f, {}},
        {"CONN Cu1 SELF BVS", "CU1", 0.5f, 3.0f, {&CONN_SELF}},
        {"CONN Nd1 VOL SHAPE_C", "ND1", 0.5f, 3.0f, {&CONN_VOL, &CONN_SHAPE}},
        {"CONN Cu1 NO_H", "CU1", 0.5f, 3.0f, {&CONN_NO_X}},
        {"CONN ONLY_C", "", 0.5f, 3.0f, {&CONN_ONLY_X}},
        {"CONN ALL_C L_S", "", 0.5f, 3.0f, {&CONN_ALL_X, &CONN_WITH_LIGAND}},
        {"CONN Re1 L=Br1", "RE1", 0.5f, 3.0f, {&CONN_WITH_LIGAND}},
    };
    // A new connectivity switch has to be added here, or a value left over from an earlier line
    // would go unnoticed.
    const std::vector<bool*> flags = {&CONN_ALL,  &CONN_ALL_X, &CONN_ONLY_X, &CONN_SELF,  &CONN_ANG,
                                      &CONN_CONDENSED, &CONN_NO_X, &CONN_BD, &CONN_BVS, &CONN_BVS_SUMM,
                                      &CONN_SHAPE, &CONN_VOL, &CONN_WITH_LIGAND};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Cleared by hand, so that an empty label expected from a line such as CONN ALL is not
        // compared with the label of the case before.
        CONN_LABEL.clear();
        line(c.text);
        EXPECT_TRUE(KEYWORD_CONN);
        EXPECT_EQ(CONN_LABEL, c.label);
        EXPECT_FLOAT_EQ(CONN_DIST_MIN, c.min);
        EXPECT_FLOAT_EQ(CONN_DIST_MAX, c.max);
        for (bool* f : flags) EXPECT_EQ(*f, std::find(c.on.begin(), c.on.end(), f) != c.on.end());
    }
    line("CONN Cu1 MAX=3.1 BVS_25");
    EXPECT_FLOAT_EQ(BVS_TOLERANCE, 25.0f);
    line("CONN ALL_C L_S NO_H");
    EXPECT_EQ(CONN_SPECIES_X, "C");
    EXPECT_EQ(CONN_LIGAND_L, "S");
    EXPECT_EQ(CONN_NO_SPECIES, "H");
    line("CONN Nd1 SHAPE_C");
    EXPECT_EQ(CARTESIAN_FRAME.code, "C");
    // The console was not read earlier in this test, so this covers all the lines above: limits
    // that are refused are dropped without a message.
    EXPECT_EQ(console(), "");
}

TEST_F(GeometryKeywordTest, BondValenceParameterLinesUpToTheCapacity) {
    line("BVPAR Cu2+ O2- 1.679 0.37");
    EXPECT_EQ(NB_BVPARM, 1);
    EXPECT_EQ(BVPARM(1), "CU2+ O2- 1.679 0.37");
    // With the line above these make 16, one more than fits. The last is refused and the count
    // stays at 15.
    for (int i = 2; i <= 16; ++i) line("BVPARM Fe3+ O2- 1.759 0.37");
    EXPECT_EQ(NB_BVPARM, 15);
    EXPECT_EQ(console(), framed("  !! No more than 15 bond-valence parameter lines can be given: this one is not recorded !!"));
}

TEST_F(GeometryKeywordTest, AnglesVectorPairsAndPlanes) {
    line("ANG C8 C10 C9");
    EXPECT_EQ(NB_ANG_CALC, 1);
    EXPECT_EQ(ATOM3_ANG(1), "C9");
    // ZZZ marks a fourth atom that was not given.
    EXPECT_EQ(ATOM4_ANG(1), "ZZZ");
    line("ANGLE O1 C8 C9 C10_$1");
    EXPECT_EQ(ATOM4_ANG(1), "C10_$1");
    line("ANG O1 C8");
    EXPECT_EQ(console(), framed("  Warning:  arguments are mandatory for ANG keyword ..."));
    EXPECT_EQ(NB_ANG_CALC, 1);
    line("ANG C1 C2 C3 C4 C5");
    EXPECT_EQ(console(), framed("    ... uncorrect list of atoms ..."));
    // Too few labels leave the recorded angle in place, as checked above, but too many reset the
    // count to 0.
    EXPECT_EQ(NB_ANG_CALC, 0);

    KEYBOARD_SESSION = true;
    lines({"DIR_ANG 1. 0. 0. 0. 1. 0.", "DIR_ANG 1 0 0 0 0 1"});
    // In a keyboard session a new pair replaces the old one, so the 1 in the third component comes
    // from the second line. With the session flag off, the REC_ANG pairs below add up to 2.
    EXPECT_EQ(NB_DA, 1);
    EXPECT_FLOAT_EQ(U2_DA(1)(3), 1.0f);
    EXPECT_TRUE(KEYWORD_DIR_ANG);
    KEYBOARD_SESSION = false;
    lines({"REC_ANG 1 0 0 0 1 0", "RECIPROCAL_ANGLE 1 1 0 0 0 1"});
    EXPECT_EQ(NB_RA, 2);
    EXPECT_FLOAT_EQ(U1_RA(2)(2), 1.0f);
    // A pair with a component that does not read is refused, not recorded with zeros.
    line("DIR_ANG 1 0 0 x 1 0");
    EXPECT_EQ(console(), framed("  Warning: uncorrect arguments are mandatory for DIR_ANG keyword ...") +
                             framed("  !! DIR_ANG: X is no number, refused; no angle is asked for !!"));
    // Pairs accumulate at this point, so a recorded line would have made the count 2.
    EXPECT_EQ(NB_DA, 1);
    line("DIR_ANG 1 0 0 0 1");
    EXPECT_EQ(console(), framed("  Warning: 6 arguments are mandatory for DIR_ANG keyword ..."));
    NB_RA = 50;
    line("REC_ANG 1 0 0 0 1 0");
    EXPECT_EQ(NB_RA, 50);
    EXPECT_EQ(console(), framed("  !! No more than 50 vector pairs can be held: this one is not recorded !!"));

    std::string text = "PLANE";
    for (int i = 1; i <= 25; ++i) text += " C" + std::to_string(i);
    lines({"PLAN C1 C2 C3", text});
    EXPECT_EQ(NB_PLANE, 2);
    // Of the 25 labels the first 20 are kept. The cut prints nothing, since the next console check
    // finds just the warning for the line after it.
    EXPECT_EQ(ATOM_PLANE_NB(2), 20);
    EXPECT_EQ(ATOM_PLANE(2)(20), "C20");
    EXPECT_TRUE(KEYWORD_PLANE);
    line("PLANE C1 C2");
    EXPECT_EQ(console(), framed("  Warning: 3 arguments are mandatory for PLANE keyword ..."));
    NB_PLANE = 500;
    line("PLANE C1 C2 C3");
    EXPECT_EQ(NB_PLANE, 500);
    EXPECT_NE(console(), "");
}

TEST_F(GeometryKeywordTest, CentroidGroups) {
    // Returns a copy of group k, counted from 1, and checks on the way that the stored count
    // agrees with the number of labels.
    auto group = [](int k) {
        std::vector<std::string> g = ATOM_BARY(k);
        EXPECT_EQ(static_cast<int>(g.size()), NB_ATOM_BARY(k));
        return g;
    };
    line("BARY C31 C32 C33");
    EXPECT_EQ(NB_BARY_CALC, 1);
    EXPECT_EQ(group(1), (std::vector<std::string>{"C31", "C32", "C33"}));
    line("CENTROID C31 > C34 C40 NO_H");
    EXPECT_EQ(NB_BARY_CALC, 1);
    // The range C31 > C34 is filled in to four labels and C40 is added, which makes five. NO_H is
    // taken as an option and not as a label.
    EXPECT_EQ(group(1), (std::vector<std::string>{"C31", "C32", "C33", "C34", "C40"}));
    EXPECT_TRUE(BARY_NO_H && KEYWORD_BARY);
    // A range may be longer than the argument slots of a line.
    line("BARY C1 > C120");
    EXPECT_EQ(NB_ATOM_BARY(1), 120);
    EXPECT_EQ(group(1).back(), "C120");
    console();

    // A command file recorded for the fixed-order run keeps every group.
    KEYWORDS_RUN_ONE_BY_ONE = false;
    lines({"BARY C1 C2", "BARY C3 C4"});
    EXPECT_EQ(NB_BARY_CALC, 3);
    KEYWORDS_RUN_ONE_BY_ONE = true;

    line("BARY C1");
    EXPECT_FALSE(KEYWORD_BARY);
    EXPECT_EQ(console(), framed("  Warning: at least 2 arguments are mandatory for BARY keyword ..."));
    for (const char* text : {"BARY ALL", "BARY ALL NO_H"}) {
        line(text);
        EXPECT_FALSE(KEYWORD_BARY);
        // These messages come without the blank lines around them, hence info and not framed.
        EXPECT_EQ(console(), info("! No input atoms !"));
    }
    // The two ends of a range must share the same letters; C to B cannot be counted through.
    line("BARY C5 > B7");
    EXPECT_EQ(console(), info("! Wrong atomic labels !"));
    EXPECT_FALSE(KEYWORD_BARY);

    // ALL takes every atom of the model, beyond the 500 labels of a typed group.
    NB_ATOM = 700;
    // The long mixed-case labels show that ALL copies them from the model: they are neither
    // shortened nor put in upper case like the words of a typed line.
    for (int i = 1; i <= NB_ATOM; ++i) ATOM_LABEL(i) = "Cl" + std::to_string(i) + "_long_label";
    line("BARY ALL NO_H");
    EXPECT_TRUE(BARY_ALL && BARY_NO_H && KEYWORD_BARY);
    EXPECT_EQ(NB_ATOM_BARY(1), 700);
    EXPECT_EQ(group(1).back(), "Cl700_long_label");
}

TEST_F(GeometryKeywordTest, ConeAngle) {
    // Plants a radius as if left by an earlier request. The line below gives two radii, so the
    // third must come back as 0 and not 9.
    TOLMAN_R_VDW(3) = 9.0f;
    line("CONE Ni1 P1 C1 C2 C3 1.25 1.3");
    EXPECT_TRUE(KEYWORD_TOLMAN_CONE_ANGLE && R_VDW_GIVEN);
    EXPECT_EQ(NB_TOLMAN, 1);
    EXPECT_EQ(ATOM_TOLMAN(5), "C3");
    EXPECT_FLOAT_EQ(TOLMAN_R_VDW(2), 1.3f);
    // A radius not given is left to the element table, not taken from an earlier request.
    EXPECT_FLOAT_EQ(TOLMAN_R_VDW(3), 0.0f);
    line("TOLMAN Ni1 P1 C1 C2 C3");
    EXPECT_FALSE(R_VDW_GIVEN);
    EXPECT_TRUE(KEYWORD_TOLMAN_CONE_ANGLE);
    line("TOLMAN Ni1 P1 C1 C2");
    EXPECT_FALSE(KEYWORD_TOLMAN_CONE_ANGLE);
    EXPECT_EQ(console(), framed("  Warning: 5 arguments are mandatory for TOLMAN_ANGLE keyword ..."));
    // One unreadable radius refuses the whole request, although the five labels and the first
    // radius are good.
    line("TOLMAN Ni1 P1 C1 C2 C3 1.2 x");
    EXPECT_FALSE(KEYWORD_TOLMAN_CONE_ANGLE);
    EXPECT_EQ(console(), framed("  Warning: uncorrect arguments are mandatory for TOLMAN_ANGLE keyword ...") +
                             framed("  !! TOLMAN_ANGLE: X is no number, refused; no cone angle is asked for !!"));
}

}  // namespace
