// The geometry of labelled atoms, run in-process on a model set by hand: label resolution with
// operators, the distance and angle kernels and the collinearity test, the element checks of the
// cone angle, centroid groups held across calls, the three-atom plane and the cone angle's silent
// ends.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "tests/src/app_fixture.h"
#include "base/Fields.h"
#include "src/atome_mod.h"
#include "src/calculs.h"
#include "src/mendel.h"
#include "src/mirvante_mod.h"

namespace {

using namespace GLOBAL_VARIABLES;
using Point = std::array<float, 3>;

const std::string kBlank = "   \n";
std::string info(const std::string& text) { return "  " + text + "\n"; }
std::string framed(const std::string& text) { return kBlank + info(text) + kBlank; }

class AtomGeometryTest : public test_support::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        UNIT_CELL.PARAM = {10.0f, 10.0f, 10.0f, 90.0f, 90.0f, 90.0f};
        KEYWORD_CELL = true;
    }
    void atom(const std::string& label, const std::string& type, Point x) {
        ++NB_ATOM;
        ATOM_LABEL(NB_ATOM) = label;
        ATOM_TYP(NB_ATOM) = type;
        ATOM_COORD(NB_ATOM) = x;
    }
    // x,y,z and -x,-y,-z.
    void two_operators() {
        NB_SYMM_OP = 2;
        SYMM_OP_ROT(1) = MATH_MODULE::Mat3::identity();
        SYMM_OP_ROT(2) = MATH_MODULE::Mat3{{{-1, 0, 0}, {0, -1, 0}, {0, 0, -1}}};
        SYMM_OP_TRANS(1) = SYMM_OP_TRANS(2) = MATH_MODULE::Vec3{};
    }
    // Resolves an ANG label of request 1; ok as the resolver left it.
    bool resolve(const std::string& label, int& number) {
        ATOM1_ANG(1) = label;
        bool ok = false;
        GET_LABEL_ATOM_COORD("ang", 1, 1, number, ok);
        return ok;
    }
    float distance(Point a, Point b) {
        float d = -1.0f;
        DISTANCE_CALCULATION(a, b, d);
        return d;
    }
    void group(int g, std::vector<std::string> labels) {
        NB_ATOM_BARY(g) = static_cast<int>(labels.size());
        ATOM_BARY(g) = std::move(labels);
    }
};

// ---- Distances in the cell metric -----------------------------------------------------------

TEST_F(AtomGeometryTest, DistanceKernelInTheCellMetric) {
    EXPECT_EQ(distance({0, 0, 0}, {0, 0, 0}), 0.0f);
    EXPECT_EQ(SCALAR_PRODUCT_VALUE, 0.0f);
    EXPECT_EQ(base::fmt_F(distance({0, 0, 0}, {0.1f, 0.2f, 0.2f}), 10, 5), "   3.00000");
    // No nearest image is looked for.
    EXPECT_EQ(base::fmt_F(distance({0.05f, 0, 0}, {0.95f, 0, 0}), 10, 5), "   9.00000");

    UNIT_CELL.PARAM = {3.0f, 3.0f, 7.0f, 90.0f, 90.0f, 120.0f};
    EXPECT_EQ(base::fmt_F(distance({0, 0, 0}, {1, 1, 0}), 10, 5), "   3.00000");
    EXPECT_EQ(base::fmt_F(distance({0, 0, 0}, {1, -1, 0}), 10, 5), "   5.19615");
    EXPECT_EQ(base::fmt_F(distance({1, -1, 0}, {0, 0, 0}), 10, 5), "   5.19615");
    // Symmetric in the two vectors; swapping the ends of one changes the sign.
    const Point p1{0.1f, 0.2f, 0.3f}, p2{0.4f, -0.1f, 0.2f}, p3{0.0f, 0.5f, 0.1f}, p4{0.3f, 0.3f, 0.9f};
    SCALAR_PRODUCT(p1, p2, p3, p4);
    const float s = SCALAR_PRODUCT_VALUE;
    SCALAR_PRODUCT(p3, p4, p1, p2);
    EXPECT_FLOAT_EQ(SCALAR_PRODUCT_VALUE, s);
    SCALAR_PRODUCT(p2, p1, p3, p4);
    EXPECT_FLOAT_EQ(SCALAR_PRODUCT_VALUE, -s);
}

// Each variant on C1 (0,0,0) - C2 (0.1,0.2,0.2), 3 A apart.

// ---- Label resolution ---------------------------------------------------------------------

TEST_F(AtomGeometryTest, OperatorSuffixMovesTheAtomWithoutReducingIt) {
    atom("C1", "C", {0.1f, 0.2f, 0.3f});
    atom("Cl1", "Cl", {0.5f, 0.5f, 0.5f});
    two_operators();
    int n = -7;
    ASSERT_TRUE(resolve("C1_$2", n));
    EXPECT_EQ(n, 1);
    EXPECT_EQ(LABEL_ATOM_COORD, (Point{-0.1f, -0.2f, -0.3f}));
    ASSERT_TRUE(resolve("C1_$1", n));
    EXPECT_EQ(LABEL_ATOM_COORD, (Point{0.1f, 0.2f, 0.3f}));
    // Typed lines are upper-cased; the stored label keeps its case.
    ASSERT_TRUE(resolve("CL1", n));
    EXPECT_EQ(n, 2);
    EXPECT_EQ(console(), "");
    // A translation part is added as it is.
    SYMM_OP_TRANS(2) = MATH_MODULE::Vec3{{0.5f, 0.0f, 1.0f}};
    ASSERT_TRUE(resolve("C1_$2", n));
    EXPECT_EQ(LABEL_ATOM_COORD, (Point{0.4f, -0.2f, 0.7f}));
}

TEST_F(AtomGeometryTest, TheLastAtomOfALabelIsTaken) {
    for (int i = 1; i <= 9; ++i) {
        const std::string label = i == 4 || i == 9 ? std::string("O1") : std::string("C") + std::to_string(i);
        atom(label, "O", {0.01f * i, 0, 0});
    }
    int n = 0;
    ASSERT_TRUE(resolve("O1", n));
    EXPECT_EQ(n, 9);
    EXPECT_EQ(LABEL_ATOM_COORD, ATOM_COORD(9));
}

// Every refusal prints its lines, leaves ok false and the last position as it was; the
// operator and wrong-label refusals do not touch the atom number.
TEST_F(AtomGeometryTest, RefusedLabelsTellWhyAndChangeNothing) {
    atom("C1", "C", {0.1f, 0.2f, 0.3f});
    atom("C123456789", "C", {0.7f, 0.7f, 0.7f});
    two_operators();
    const std::string op_message = kBlank + info("   ... Symmetry operator not available ...") + kBlank;
    struct Case {
        std::string label;
        std::string out;
        int number;  // the atom number after the call (-7: untouched)
    };
    const std::vector<Case> cases = {
        {"C1_$3", op_message, -7},
        // Operator numbers below 1 or that do not read as a whole number.
        {"C1_$0", op_message, -7},
        {"C1_$-1", op_message, -7},
        {"C1_$", op_message, -7},
        {"C1_$X", op_message, -7},
        {"C1_$1.5", op_message, -7},
        // Refused before any search, even with a good operator.
        {"C1_$*", kBlank + info(" ... Wrong input label ..."), -7},
        {"_$2", kBlank + info("   ...  atom not available ...") + kBlank, 0},
        {"C2", kBlank + info("   ... C2 atom not available ...") + kBlank, 0},
        // Only the first 8 characters count, so a longer model label is out of reach.
        {"C123456789", kBlank + info("   ... C1234567 atom not available ...") + kBlank, 0},
    };
    LABEL_ATOM_COORD = {9.0f, 9.0f, 9.0f};
    for (const Case& c : cases) {
        int n = -7;
        EXPECT_FALSE(resolve(c.label, n)) << c.label;
        EXPECT_EQ(console(), c.out) << c.label;
        EXPECT_EQ(n, c.number) << c.label;
        EXPECT_EQ(LABEL_ATOM_COORD, (Point{9.0f, 9.0f, 9.0f})) << c.label;
    }
    // With no operator known every suffix is refused.
    NB_SYMM_OP = 0;
    int n = -7;
    EXPECT_FALSE(resolve("C1_$1", n));
    EXPECT_EQ(console(), op_message);
    // A read that fails leaves its status.
    NB_SYMM_OP = 2;
    resolve("C1_$X", n);
    EXPECT_NE(IER, 0);
}

TEST_F(AtomGeometryTest, EachModeReadsItsOwnTable) {
    atom("C1", "C", {0.1f, 0.2f, 0.3f});
    atom("N2", "N", {0.4f, 0.5f, 0.6f});
    ATOM2_DIST(3) = "N2";
    ATOM3_DIST(3) = "C1";
    ATOM1_DIFF(2) = "N2";
    ATOM_PLANE(5)(20) = "N2";
    MODEL_LABEL(14) = "C1";
    MODEL_LABEL(15) = "N2";
    CLONE_START = "N2";
    struct Case {
        const char* mode;
        int I, J;
        int atom;
    };
    for (const Case& c : {Case{"dist", 3, 2, 2}, Case{"col", 3, 3, 1}, Case{"diff", 2, 1, 2}, Case{"plane", 5, 20, 2},
                          Case{"clone", 14, 1, 1}, Case{"clone", 14, 2, 2}, Case{"clone", 0, 3, 2}}) {
        bool ok = false;
        int n = 0;
        GET_LABEL_ATOM_COORD(c.mode, c.I, c.J, n, ok);
        EXPECT_TRUE(ok) << c.mode << c.J;
        EXPECT_EQ(n, c.atom) << c.mode << c.J;
    }
    EXPECT_EQ(console(), "");
}

// ---- Angles ---------------------------------------------------------------------------------

TEST_F(AtomGeometryTest, AngleKernelSnapsNearlyStraightAnglesAndReadsTheCellEachTime) {
    const Point none = {-99.0f, -99.0f, -99.0f};
    float angle = 0.0f;
    struct Case {
        Point x1, x2, x3, x4;
        float want;
    };
    const std::vector<Case> cases = {
        {{0, 0, 0}, {0.1f, 0, 0}, {0.1f, 0.1f, 0}, none, 90.0f},
        {{0.1f, 0, 0}, {0, 0, 0}, {0.1f, 0.1f, 0}, none, 45.0f},
        // Within about 0.17 degrees of straight: exactly 180 and 0.
        {{0, 0, 0}, {0.1f, 0, 0}, {0.2f, 0.0003f, 0}, none, 180.0f},
        {{0.3f, 0.0003f, 0}, {0.1f, 0, 0}, {0.2f, 0, 0}, none, 0.0f},
        // The bond 2 -> 1 against the bond 3 -> 4.
        {{0.1f, 0, 0}, {0, 0, 0}, {0.1f, 0.1f, 0}, {0.2f, 0.1f, 0}, 0.0f},
        {{0, 0, 0}, {0.1f, 0, 0}, {0.1f, 0.1f, 0}, {0.2f, 0.1f, 0}, 180.0f},
    };
    for (const Case& c : cases) {
        ANGLE_CALCULATION(c.x1, c.x2, c.x3, c.x4, angle);
        // The snapped cosines give exact angles.
        if (c.want == 0.0f || c.want == 180.0f)
            EXPECT_EQ(angle, c.want);
        else
            EXPECT_NEAR(angle, c.want, 1e-4f);
    }
    // 0.3 degrees off straight is kept.
    ANGLE_CALCULATION({0, 0, 0}, {0.1f, 0, 0}, {0.2f, 0.000524f, 0}, none, angle);
    EXPECT_NEAR(angle, 179.7f, 0.005f);
    // A coinciding pair of positions has no angle.
    ANGLE_CALCULATION({0.1f, 0, 0}, {0.1f, 0, 0}, {0.2f, 0, 0}, none, angle);
    EXPECT_TRUE(std::isnan(angle));
    // The metric is read at every call: gamma = 60 turns the right angle at the origin.
    UNIT_CELL.PARAM = {10.0f, 10.0f, 10.0f, 90.0f, 90.0f, 60.0f};
    ANGLE_CALCULATION({0.1f, 0, 0}, {0, 0, 0}, {0, 0.1f, 0}, none, angle);
    EXPECT_NEAR(angle, 60.0f, 1e-4f);
}

TEST_F(AtomGeometryTest, AnAtomRepeatedAtTheEndOfAnArmIsSaidAndTheNextRequestStillRuns) {
    atom("A1", "C", {0, 0, 0});
    atom("A2", "C", {0.1f, 0, 0});
    NB_ANG_CALC = 2;
    ATOM1_ANG(1) = "A1", ATOM2_ANG(1) = "A1", ATOM3_ANG(1) = "A2", ATOM4_ANG(1) = "ZZZ1";
    ATOM1_ANG(2) = "A2", ATOM2_ANG(2) = "A1", ATOM3_ANG(2) = "A2", ATOM4_ANG(2) = "ZZZ";
    CALCUL_ANGLES();
    const std::string pad = std::string(14, ' ');
    EXPECT_EQ(console(), kBlank + info("    . ANGLES CALCULATIONS") + info("    ---------------------") + kBlank +
                             info(pad + ". A1 - A1 - A2: an arm of zero length (an atom repeated), no angle") +
                             info(pad + ". A2               - A1               - A2               =    0.00 deg."));
}

TEST_F(AtomGeometryTest, CollinearityLooksAtTheSecondTripleOnlyWhenTheFirstIsBent) {
    atom("A1", "C", {0, 0, 0});
    atom("A2", "C", {0.1f, 0, 0});
    atom("A3", "C", {0.2f, 0, 0});
    atom("A4", "C", {0.2f, 0.1f, 0});
    atom("A5", "C", {0.3f, 0.1f, 0});
    ATOM4_ANG(1) = "ZZZ";
    bool straight = false;
    // Straight at A2: the fourth label is never looked at.
    VERIF_LINEARITY("A1", "A2", "A3", "NONE", straight);
    EXPECT_TRUE(straight);
    EXPECT_EQ(console(), "");
    // Bent at A3 and at A4.
    VERIF_LINEARITY("A2", "A3", "A4", "A5", straight);
    EXPECT_FALSE(straight);
    // Bent at A1, straight at A2.
    VERIF_LINEARITY("A4", "A1", "A2", "A3", straight);
    EXPECT_TRUE(straight);
    // Entry 1 of the angle tables keeps the last triple tested; the fourth is not touched.
    EXPECT_EQ(ATOM1_ANG(1) + ATOM2_ANG(1) + ATOM3_ANG(1) + ATOM4_ANG(1), "A1A2A3ZZZ");
    // A label of no atom ends the test after one message.
    VERIF_LINEARITY("A1", "Q9", "A3", "A4", straight);
    EXPECT_FALSE(straight);
    EXPECT_EQ(console(), kBlank + info("   ... Q9 atom not available ...") + kBlank);
    // Labels count through their first 8 characters.
    atom("LONGLABE", "C", {0.3f, 0, 0});
    VERIF_LINEARITY("A1", "A2", "LONGLABEL", "Q9", straight);
    EXPECT_TRUE(straight);
    // 179.5 degrees is straight, 178.5 is not.
    const auto towards = [](float degrees) {
        const float rad = degrees * 3.1415927f / 180.0f;
        return Point{0.1f * std::cos(rad), 0.1f * std::sin(rad), 0};
    };
    atom("B1", "C", {-0.1f, 0, 0});
    atom("B2", "C", {0, 0, 0});
    atom("B3", "C", towards(0.5f));
    atom("B4", "C", towards(1.5f));
    VERIF_LINEARITY("B1", "B2", "B3", "Q9", straight);
    EXPECT_TRUE(straight);
    VERIF_LINEARITY("B1", "B2", "B4", "B1", straight);
    EXPECT_FALSE(straight);
}

// ---- Element checks -------------------------------------------------------------------------

TEST_F(AtomGeometryTest, ElementSymbolsAndNumbers) {
    ATOMIC_DATA::DEFINITION_ATOMIC_LABEL();
    std::string symb;
    bool found = false;
    for (const char* text : {"FE", "Fe", "fe", "D", "NO", "LR"}) {
        VERIF_ATOMIC_SYMBOL(text, symb, found);
        EXPECT_TRUE(found) << text;
        EXPECT_EQ(symb, text);
    }
    // Four characters are kept, case and all; a blank type is no element.
    for (const char* text : {"Fe3+", "C1", "", "    ", "Ni2+x"}) {
        VERIF_ATOMIC_SYMBOL(text, symb, found);
        EXPECT_FALSE(found) << text;
    }
    EXPECT_EQ(symb, "Ni2+");

    struct Case {
        std::string text;
        bool found;
        std::string after;
        int number;  // 12345: untouched
    };
    const std::vector<Case> cases = {
        {"26", true, "FE", 26},   {"1", true, "H", 1},     {"98", true, "CF", 98},   {"201", true, "D", 201},
        {"99", false, "99", -999}, {"200", false, "200", -999}, {"202", false, "202", -999},
        {"0", false, "0", 0},     {"-5", false, "-5", -5}, {"FE", false, "FE", 12345}, {"", false, "", 12345},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        int number = 12345;
        VERIF_ATOMIC_NUMBER(text, number, found);
        EXPECT_EQ(found, c.found) << c.text;
        EXPECT_EQ(text, c.after) << c.text;
        EXPECT_EQ(number, c.number) << c.text;
    }
    std::string text = "FE3+";
    int number = 0;
    VERIF_ATOMIC_NUMBER(text, number, found);
    EXPECT_NE(IER, 0);
}

// ---- Centroids ------------------------------------------------------------------------------

TEST_F(AtomGeometryTest, CentroidLabelsIgnoreCaseAndAWrongGroupIsDropped) {
    atom("Cu1", "Cu", {0.1f, 0.2f, 0.3f});
    atom("o2", "O", {0.3f, 0.2f, 0.1f});
    atom("C3", "C", {0.2f, 0.5f, 0.2f});
    NB_BARY_CALC = 3;
    group(1, {"CU1", "O2"});
    group(2, {"CU1", "XX9", "YY"});
    group(3, {"CU1", "O2", "C3"});
    CALCUL_BARYCENTRE();
    const std::string got = console();
    EXPECT_NE(got.find(info("  ==> Centroid #:   1")), std::string::npos) << got;
    EXPECT_NE(got.find(info("     Cu1 :    0.10000   0.20000   0.30000     v =    0.10000   0.00000  -0.10000")),
              std::string::npos)
        << got;
    EXPECT_NE(got.find(framed("          >> XX9 : wrong input label !!")), std::string::npos) << got;
    EXPECT_EQ(got.find("Centroid #:   2"), std::string::npos) << got;
    // The bad group is gone and the third moved down to its place.
    ASSERT_EQ(NB_BARY_CALC, 2);
    EXPECT_EQ(NB_ATOM_BARY(2), 3);
    EXPECT_EQ(ATOM_BARY(2), (std::vector<std::string>{"CU1", "O2", "C3"}));
    CALCUL_BARYCENTRE();
    const std::string again = console();
    EXPECT_NE(again.find(info("  ==> Centroid #:   2")), std::string::npos) << again;
    EXPECT_NE(again.find(info("     centroid coordinates                  :    0.20000   0.30000   0.20000")),
              std::string::npos)
        << again;
    EXPECT_EQ(again.find("wrong input label"), std::string::npos) << again;
}

TEST_F(AtomGeometryTest, CentroidStepsIntoTheCellInOneGo) {
    atom("Q1", "C", {16777216.0f, -1.0e7f, 0.0f});
    atom("Q2", "C", {16777216.0f, -1.0e7f, 1.0f});
    atom("Q3", "C", {std::numeric_limits<float>::infinity(), 1.0f, 1.0f});
    NB_BARY_CALC = 1;
    group(1, {"Q1", "Q2"});
    CALCUL_BARYCENTRE();
    std::string got = console();
    // 2^24 - 1 steps down, 10^7 steps up; 0.5 stays.
    EXPECT_NE(got.find(info("     SHELX instruction                     :    MOVE   **  **   0")), std::string::npos)
        << got;
    EXPECT_NE(got.find(info("     centroid coordinates after translation:    1.00000   0.00000   0.50000")),
              std::string::npos)
        << got;
    // An infinite component makes no step; 1 stays as it is.
    group(1, {"Q3", "Q3"});
    CALCUL_BARYCENTRE();
    got = console();
    EXPECT_NE(got.find(info("     centroid coordinates                  :   Infinity   1.00000   1.00000")),
              std::string::npos)
        << got;
    EXPECT_EQ(got.find("MOVE"), std::string::npos) << got;
}

TEST_F(AtomGeometryTest, CentroidGroupsBeyondTheirRoomAreRefused) {
    atom("C1", "C", {0.1f, 0.1f, 0.1f});
    NB_BARY_CALC = 2;
    group(1, std::vector<std::string>(501, "C1"));
    group(2, {"C1", "C1"});
    CALCUL_BARYCENTRE();
    EXPECT_EQ(console(), framed("          >> A centroid group holds at most 500 atoms: group 1 is not calculated !!"));
    EXPECT_EQ(NB_BARY_CALC, 1);
    EXPECT_EQ(NB_ATOM_BARY(1), 2);
    // 500 labels are fine.
    group(1, std::vector<std::string>(500, "C1"));
    CALCUL_BARYCENTRE();
    EXPECT_NE(console().find("  Effective number of atoms in the centroid calculation : 500"), std::string::npos);
}

// ---- Planes ---------------------------------------------------------------------------------

TEST_F(AtomGeometryTest, ThreeAtomPlanePrintsTheLabelsItResolves) {
    atom("C1", "C", {0.1f, 0.1f, 0.2f});
    atom("C2", "C", {0.4f, 0.1f, 0.2f});
    atom("C3", "C", {0.1f, 0.5f, 0.2f});
    NB_PLANE_CALC = 1;
    ATOM_PLANE_NB(1) = 3;
    ATOM_PLANE(1)(1) = "C1";
    ATOM_PLANE(1)(2) = "C2";
    ATOM_PLANE(1)(3) = "C3";
    CALCUL_PLANE_OLD();
    EXPECT_EQ(console(), info("        C1:    0.10000   0.10000   0.20000") + info("        C2:    0.40000   0.10000   0.20000") +
                             info("        C3:    0.10000   0.50000   0.20000") + kBlank +
                             info("      >> Plane equation : Ax + By + Cz + D = 0") + info("          A =    0.00000") +
                             info("          B =    0.00000") + info("          C =    1.00000") +
                             info("          D =   -0.20000"));
}

TEST_F(AtomGeometryTest, PlaneUncertaintiesComeFromTheModelRaisedToTheLeast) {
    atom("C1", "C", {0.1f, 0.1f, 0.2f});
    atom("C2", "C", {0.4f, 0.1f, 0.2f});
    atom("C3", "C", {0.1f, 0.5f, 0.2f});
    ATOM_COORD_S(2) = {0.002f, -1.0f, 0.0f};
    NB_PLANE_CALC = 1;
    ATOM_PLANE_NB(1) = 3;
    ATOM_PLANE(1)(1) = "C1";
    ATOM_PLANE(1)(2) = "C2";
    ATOM_PLANE(1)(3) = "C12AB";
    CALCUL_PLANE();
    // The third label names no atom: the first two are echoed, then the message, no equation.
    EXPECT_EQ(console(), info("          C1:    0.10000   0.10000   0.20000") + info("                 0.00000   0.00000   0.00000") +
                             info("          C2:    0.40000   0.10000   0.20000") + info("                 0.00200   0.00000   0.00000") +
                             kBlank + info("   ... C12AB atom not available ...") + kBlank);
}

// ---- Cone angle -----------------------------------------------------------------------------

class ConeAngleTest : public AtomGeometryTest {
protected:
    void SetUp() override {
        AtomGeometryTest::SetUp();
        atom("NI1", "Ni", {0, 0, 0});
        atom("P1", "P", {0, 0, 0.2f});
        atom("C1", "C", {0.21613f, 0, -0.07866f});
        atom("C2", "C", {-0.10806f, 0.18717f, -0.07866f});
        atom("C3", "C", {-0.10806f, -0.18717f, -0.07866f});
        NB_TOLMAN = 1;
        KEYWORD_TOLMAN_CONE_ANGLE = true;
        for (int p = 1; p <= 5; ++p) ATOM_TOLMAN(p) = std::array<const char*, 5>{"NI1", "P1", "C1", "C2", "C3"}[p - 1];
    }
    bool tolman_line_printed() { return console().find(">>> Tolman cone angle") != std::string::npos; }
};

TEST_F(ConeAngleTest, OnlyTheFirstWrongLabelIsToldAndTheRequestIsCleared) {
    ATOM_TOLMAN(1) = "XX1";
    ATOM_TOLMAN(4) = "YY2";
    // A stored label in another case still matches.
    ATOM_LABEL(2) = "p1";
    ATOM_TOLMAN(2) = "P1";
    CALCUL_TOLMAN_CONE_ANGLE();
    EXPECT_EQ(console(), framed("          >> XX1 : wrong input label !!"));
    EXPECT_EQ(NB_TOLMAN, 0);
    CALCUL_TOLMAN_CONE_ANGLE();
    EXPECT_EQ(console(), "");
}

TEST_F(ConeAngleTest, ALigandThatIsNoElementEndsTheConeSilently) {
    ATOM_TYP(4) = "";
    CALCUL_TOLMAN_CONE_ANGLE();
    const std::string got = console();
    EXPECT_NE(got.find(" Metal atom    : NI1     Ni"), std::string::npos) << got;
    EXPECT_NE(got.find(" Ligand  1     : C1"), std::string::npos) << got;
    EXPECT_EQ(got.find(" Ligand  2"), std::string::npos) << got;
    EXPECT_EQ(got.find("Tolman"), std::string::npos) << got;
    EXPECT_EQ(NB_TOLMAN, 1);
}

TEST_F(ConeAngleTest, AnElementWithoutALibraryRowEndsTheConeWithoutABorrowedRadius) {
    ATOMIC_DATA::DEFINITION_ATOMIC_LABEL();
    ATOMIC_LABEL_DEFINED = true;
    ATOME_MODULE::ATOM(150).SYMBOL = "XX  ";
    ATOM_TYP(5) = "Xx";
    CALCUL_TOLMAN_CONE_ANGLE();
    EXPECT_FALSE(tolman_line_printed());
    // With a radius given for it, the ligand is measured.
    TOLMAN_R_VDW(1) = TOLMAN_R_VDW(2) = TOLMAN_R_VDW(3) = 1.7f;
    R_VDW_GIVEN = true;
    CALCUL_TOLMAN_CONE_ANGLE();
    EXPECT_TRUE(tolman_line_printed());
}

TEST_F(ConeAngleTest, AnAtomicNumberTypeIsRewrittenAndHydrogenTakesItsOwnRadius) {
    ATOM_TYP(3) = ATOM_TYP(4) = ATOM_TYP(5) = "1";
    DETAILS_ON_SCREEN = false;
    CALCUL_TOLMAN_CONE_ANGLE();
    EXPECT_EQ(console(), kBlank + info("           >>> Tolman cone angle =   282.90 deg.") +
                             info("               [2 * <angle X-M-L_vdw>]"));
    EXPECT_EQ(ATOM_TYP(3), "H");
    EXPECT_EQ(ATOM_TYP(5), "H");
}

TEST_F(ConeAngleTest, ARadiusAboveTheDistanceGivesNaN) {
    TOLMAN_R_VDW(1) = 5.0f;
    TOLMAN_R_VDW(2) = TOLMAN_R_VDW(3) = 1.7f;
    R_VDW_GIVEN = true;
    DETAILS_ON_SCREEN = false;
    CALCUL_TOLMAN_CONE_ANGLE();
    EXPECT_EQ(console(), kBlank + info("           >>> Tolman cone angle =      NaN deg.") +
                             info("               [2 * <angle X-M-L_vdw>]"));
}

}  // namespace
