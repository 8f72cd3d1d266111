// Operator texts read into matrices and written back, the space-group classification tests,
// and the group lines of the space-group listing.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "app_fixture.h"
#include "base/Text.h"
#include "src/mirvante_lsg_zanf.h"
#include "src/mirvante_mod.h"
#include "src/mirvante_symm.h"
#include "tests/base/output_lines.h"
#include "zanf/SpaceGroup_Tools.h"

namespace {

using namespace GLOBAL_VARIABLES;
using MATH_MODULE::Mat3;
using MATH_MODULE::Vec3;
using Texts = MATH_MODULE::OneBased<std::string, 3>;
using Row = std::array<float, 3>;

// The components go in at 1 to 3 because OneBased counts from 1. GET_OP_ROT_TRANS takes this same
// type and GET_OP_STRING fills it, so the tests can build, read and compare whole operators
// without converting them.
Texts texts(const std::string& a, const std::string& b, const std::string& c) {
    Texts t;
    t(1) = a;
    t(2) = b;
    t(3) = c;
    return t;
}

// Copies the one-based row i into a plain array, so that a single EXPECT_EQ compares three
// coefficients and prints them on failure. The comparison is exact, which suits coefficients that
// are small whole numbers.
Row row(const Mat3& m, int i) { return {m(i, 1), m(i, 2), m(i, 3)}; }

// ---- Reading ----

TEST(OperatorTextReading, ReadsAWholeOperator) {
    // The operator mixes components with and without a constant: "-x+1/2" must give row (-1,0,0)
    // and 0.5, while "y" must give translation 0. Exact equality holds for these translations
    // because 0.5 and 0 have exact binary forms.
    Texts op = texts("-x+1/2", "y", "-z+1/2");
    Mat3 r;
    Vec3 t;
    GET_OP_ROT_TRANS(op, r, t);
    EXPECT_EQ(row(r, 1), (Row{-1, 0, 0}));
    EXPECT_EQ(row(r, 2), (Row{0, 1, 0}));
    EXPECT_EQ(row(r, 3), (Row{0, 0, -1}));
    EXPECT_EQ(t(1), 0.5f);
    EXPECT_EQ(t(2), 0.0f);
    EXPECT_EQ(t(3), 0.5f);
}

// Here normalised is what the text argument itself must hold after the call, since
// GET_OP_ROT_TRANS rewrites it in place in lower case and without blanks: "X - Y" becomes "x-y".
// Coefficients and translation are row 3 of the matrix and t(3).
struct ReadCase {
    const char* text;
    const char* normalised;
    Row coefficients;
    float translation;
    bool read_ok;  // IER 0 after the reading
};

// Each text is read as the third component, so IER is the status of its own reading.
TEST(OperatorTextReading, ComponentTable) {
    // A refused constant and a refused letter term differ in what survives. "x+1/0" keeps its row
    // (1,0,0) and loses just the translation, while "12x" and "0.5x" yield a zero row as well.
    // Both kinds must leave IER nonzero, so a caller cannot tell them apart by testing IER against
    // 0.
    const std::vector<ReadCase> cases = {
        {"X - Y", "x-y", {1, -1, 0}, 0.0f, true},
        {"1/2-x", "1/2-x", {-1, 0, 0}, 0.5f, true},
        {"x+1/2-y", "x+1/2-y", {1, -1, 0}, 0.5f, true},
        {"-2x+1/3", "-2x+1/3", {-2, 0, 0}, 0.3333333f, true},
        {"+y-1/4", "+y-1/4", {0, 1, 0}, -0.25f, true},
        {"z+3/2", "z+3/2", {0, 0, 1}, 1.5f, true},
        {"z+0.125", "z+0.125", {0, 0, 1}, 0.125f, true},
        {"z+1", "z+1", {0, 0, 1}, 1.0f, true},
        {"+z+1.", "+z+1.", {0, 0, 1}, 1.0f, true},
        {"-z-1.", "-z-1.", {0, 0, -1}, -1.0f, true},
        {"z+5e-1", "z+5e-1", {0, 0, 1}, 0.5f, true},
        {"-X+Y-Z-5/6", "-x+y-z-5/6", {-1, 1, -1}, -0.8333333f, true},
        {"", "", {0, 0, 0}, 0.0f, true},
        // Fractions outside the fixed table are read as their quotient, the writer's own
        // "+5/2", "+7/2" and "+9/2" included.
        {"z+1/8", "z+1/8", {0, 0, 1}, 0.125f, true},
        {"x+5/2", "x+5/2", {1, 0, 0}, 2.5f, true},
        {"-y-7/2", "-y-7/2", {0, -1, 0}, -3.5f, true},
        {"z+9/2", "z+9/2", {0, 0, 1}, 4.5f, true},
        {"x+5/4", "x+5/4", {1, 0, 0}, 1.25f, true},
        {"z-3/8", "z-3/8", {0, 0, 1}, -0.375f, true},
        {"7/12+y", "7/12+y", {0, 1, 0}, 7.0f / 12.0f, true},
        // An unsigned coefficient at the start is positive.
        {"2x-y", "2x-y", {2, -1, 0}, 0.0f, true},
        {"3z+1/2", "3z+1/2", {0, 0, 3}, 0.5f, true},
        // A second occurrence does not change the coefficient; what is left is no number.
        {"x-x", "x-x", {1, 0, 0}, 0.0f, false},
        // Stray characters and unreadable constants give translation 0, never a neighbour's.
        {"z+1/2#", "z+1/2#", {0, 0, 1}, 0.0f, false},
        {"x+1/0", "x+1/0", {1, 0, 0}, 0.0f, false},
        {"x+1/2/3", "x+1/2/3", {1, 0, 0}, 0.0f, false},
        {"x+0.5,3", "x+0.5,3", {1, 0, 0}, 0.0f, false},
        {"x+2*3", "x+2*3", {1, 0, 0}, 0.0f, false},
        {"x+inf", "x+inf", {1, 0, 0}, 0.0f, false},
        // Letter terms of no known form are refused: no coefficient, no translation.
        {"(x)", "(x)", {0, 0, 0}, 0.0f, false},
        {"12x", "12x", {0, 0, 0}, 0.0f, false},
        {"0.5x", "0.5x", {0, 0, 0}, 0.0f, false},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.text);
        Texts op = texts("x", "y", c.text);
        Mat3 r;
        // The 7s are markers: many rows expect translation 0, and a component the reader failed to
        // write would then show up as 7 instead of passing by chance.
        Vec3 t{{7.0f, 7.0f, 7.0f}};
        // IER is a global that a refused text leaves nonzero, so it is cleared before each
        // reading. Otherwise the rows after "x-x" could report the status of an earlier row.
        IER = 0;
        GET_OP_ROT_TRANS(op, r, t);
        EXPECT_EQ(op(3), c.normalised);
        EXPECT_EQ(row(r, 3), c.coefficients);
        // The comparison allows a few units in the last place, because constants such as
        // 0.3333333f and the quotient 1/3 need not round to the same float.
        EXPECT_FLOAT_EQ(t(3), c.translation);
        EXPECT_EQ(IER == 0, c.read_ok) << "IER " << IER;
    }
}

// The position is that of the letter, counted from 1, and the deletion takes the sign and the
// digit in front along with it: in "1/2-2x" the x is at 6, "-2x" goes and "1/2" stays. Position 0
// means no letter and changes nothing. In "(x)" the letter follows a bracket, which is no known
// term form, so the text stays whole.
TEST(OperatorTextReading, TermDeletionKeepsWhatIsNoTerm) {
    const std::vector<std::array<std::string, 3>> cases = {
        // text, position of the letter, result
        {"-x+1/2", "2", "+1/2"}, {"x+1/2", "1", "+1/2"}, {"1/2-2x", "6", "1/2"},
        {"2x-y", "2", "-y"},     {"(x)", "2", "(x)"},   {"+y", "0", "+y"},
    };
    for (const auto& c : cases) {
        std::string text = c[0];
        // The position travels as text because each case is one array of strings; std::stoi turns
        // it back into the number the routine takes.
        GET_NEW_STRING(text, std::stoi(c[1]));
        EXPECT_EQ(text, c[2]) << c[0];
    }
}

// Tests on this fixture work on the global operator store: one-based slots holding an operator's
// texts, rotation and translation, with NB_SYMM_OP as the number of slots in use.
class OperatorStoreTest : public test_support::AppTest {};

TEST_F(OperatorStoreTest, GetOpMatReadsCopiesAndNeverReusesAPreviousTranslation) {
    NB_SYMM_OP = 3;
    SYMM_OP_STRING(1) = texts("X + 1/2", "Y", "Z");
    // The "&" makes the constant of component 1 unreadable while its letter still counts. Operator
    // 1 has 0.5 in the same component, so a value carried over from it would be seen. Component 3
    // must still read as 0.125, which shows that a bad component does not spoil its neighbours.
    SYMM_OP_STRING(2) = texts("-x+1/4&", "-y", "z+1/8");
    SYMM_OP_STRING(3) = texts("-y", "x-y", "z+1/3");
    SYMM_OP_TRANS(4) = Vec3{{9.0f, 9.0f, 9.0f}};
    GET_OP_MAT();
    // This differs from calling GET_OP_ROT_TRANS directly, which normalises the text it is given.
    // GET_OP_MAT must therefore hand it a copy.
    EXPECT_EQ(SYMM_OP_STRING(1)(1), "X + 1/2");  // the store keeps the texts as given
    EXPECT_EQ(row(SYMM_OP_ROT(1), 1), (Row{1, 0, 0}));
    EXPECT_EQ(SYMM_OP_TRANS(1)(1), 0.5f);
    EXPECT_EQ(row(SYMM_OP_ROT(2), 1), (Row{-1, 0, 0}));
    EXPECT_EQ(SYMM_OP_TRANS(2)(1), 0.0f);  // not the 0.5 of operator 1
    EXPECT_EQ(SYMM_OP_TRANS(2)(3), 0.125f);
    EXPECT_EQ(row(SYMM_OP_ROT(3), 2), (Row{1, -1, 0}));
    EXPECT_EQ(SYMM_OP_TRANS(3)(3), 0.3333333f);
    EXPECT_EQ(SYMM_OP_TRANS(4)(1), 9.0f);  // slots above NB_SYMM_OP stay as they were
}

// ---- Writing ----

struct WriteCase {
    // The coefficients are row 1 of the matrix and text is the expected op(1). The writer puts a
    // sign in front of the first term too, so a plain x comes out as "+x", unlike the texts the
    // library writes.
    Row coefficients;
    float translation;
    const char* text;
};

// Each case is written as component 1 of an operator whose other rows are y and z.
TEST(OperatorTextWriting, ComponentTable) {
    // Small deviations are absorbed: 0.0008 counts as no translation and 0.3336 is written as 1/3.
    // Whole numbers carry a point, as in "+1.". Of the values outside the table, 7/12 becomes a
    // fraction, but 0.4375, which is 7/16, is written in decimals. A coefficient of 0.5 or 12 has
    // no written form and leaves the text empty.
    const std::vector<WriteCase> cases = {
        {{1, 0, 0}, 0.0f, "+x"},
        {{-1, 0, 0}, 0.5f, "-x+1/2"},
        {{1, -1, 0}, 0.0f, "+x-y"},
        {{0, 0, -1}, -0.25f, "-z-1/4"},
        {{0, -2, 1}, 0.0f, "-2y+z"},
        {{1, 0, 0}, 2.5f, "+x+5/2"},
        {{1, 0, 0}, 0.0008f, "+x"},
        {{1, 0, 0}, 0.3336f, "+x+1/3"},
        {{1, 0, 0}, -0.1663f, "+x-1/6"},
        {{1, 0, 0}, 1.0f, "+x+1."},
        {{1, 0, 0}, -1.0f, "+x-1."},
        {{1, 0, 0}, 3.0f, "+x+3."},
        {{2, -2, 2}, 0.5f, "+2x-2y+2z+1/"},  // cut at 12 characters
        {{0, 0, 0}, 0.0f, ""},
        // Translations outside the fixed table: reduced fractions, else four decimals.
        {{1, 0, 0}, 0.125f, "+x+1/8"},
        {{1, 0, 0}, -0.375f, "+x-3/8"},
        {{1, 0, 0}, 1.25f, "+x+5/4"},
        {{1, 0, 0}, 7.0f / 12.0f, "+x+7/12"},
        {{1, 0, 0}, 0.4375f, "+x+0.4375"},
        {{1, 0, 0}, 0.1f, "+x+0.1"},
        {{1, 0, 0}, -0.05f, "+x-0.05"},
        // Coefficients up to 9 in magnitude.
        {{3, 0, 0}, 0.0f, "+3x"},
        {{0, -9, 0}, 0.5f, "-9y+1/2"},
        {{0.5f, 0, 0}, 0.0f, ""},
        {{12, 0, 0}, 0.0f, ""},
    };
    for (const WriteCase& c : cases) {
        SCOPED_TRACE(c.text);
        // Rows 2 and 3 stay y and z without translation, so the checks on op(2) and op(3) show
        // that a cut or empty first component does not disturb the others.
        Mat3 r{{{c.coefficients[0], c.coefficients[1], c.coefficients[2]}, {0, 1, 0}, {0, 0, 1}}};
        Vec3 t{{c.translation, 0.0f, 0.0f}};
        Texts op;
        GET_OP_STRING(r, t, op);
        EXPECT_EQ(op(1), c.text);
        EXPECT_EQ(op(2), "+y");
        EXPECT_EQ(op(3), "+z");
    }
}

// What the writer produces reads back as the same operator.
TEST(OperatorTextWriting, WrittenTextsReadBack) {
    // The set runs through the writer's forms: table fractions, reduced fractions, a whole number
    // with its point and decimals. The last operator's first component, "+2x-y+0.4375", fills
    // exactly the 12 characters a component may have, so it is the longest text that still reads
    // back whole.
    const std::vector<std::pair<Mat3, Vec3>> operators = {
        {Mat3{{{-1, 0, 0}, {0, 1, 0}, {0, 0, -1}}}, Vec3{{0.5f, 0.0f, 0.5f}}},
        {Mat3{{{0, -1, 0}, {1, -1, 0}, {0, 0, 1}}}, Vec3{{0.0f, 0.0f, 0.3333333f}}},
        {Mat3{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}, Vec3{{2.5f, -3.5f, 4.5f}}},
        {Mat3{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}, Vec3{{0.125f, 1.25f, -1.0f}}},
        {Mat3{{{2, -1, 0}, {0, 3, 0}, {0, 0, -2}}}, Vec3{{0.4375f, 0.875f, -0.625f}}},
    };
    for (const auto& [r, t] : operators) {
        Texts op;
        GET_OP_STRING(r, t, op);
        Mat3 r2;
        Vec3 t2;
        GET_OP_ROT_TRANS(op, r2, t2);
        EXPECT_EQ(r2, r) << op(1) << "," << op(2) << "," << op(3);
        // The translation gets a tolerance because writing rounds it to a fraction or to four
        // decimals. The matrix above must match exactly, since its coefficients are written as
        // plain digits.
        for (int i = 1; i <= 3; ++i) EXPECT_NEAR(t2(i), t(i), 1e-3) << op(i);
    }
}

// Every operator text of the 230 groups, as the library writes it, reads as the library's
// matrix and translation; written again and read back, it is the same operator.
TEST(OperatorTextWriting, LibraryOperatorsOfAllGroups) {
    SpaceGroup_Tools::SpaceGroup_Record g;
    for (int n = 1; n <= 230; ++n) {
        SpaceGroup_Tools::Set_SpaceGroup(std::to_string(n), g);
        // Confirms that the number given as text selected the intended group before its operators
        // are used. The record g is refilled on each pass, so a refused number must not go on with
        // other contents.
        ASSERT_EQ(g.SG_NUMBER, n);
        for (int k = 0; k < g.GENERAL_MULTIPLICITY; ++k) {
            const std::string text = base::strip(g.SYMOPSYMB[static_cast<std::size_t>(k)]);
            // The first and last commas bound the middle component. In "-x,y+1/2,-z" they are at 2
            // and 8, so the middle has 8-2-1 = 5 characters, "y+1/2". With no comma or just one,
            // both searches return the same value and the assertion stops the test before the
            // texts are cut.
            const std::size_t c1 = text.find(','), c2 = text.rfind(',');
            ASSERT_NE(c1, c2) << text;
            Texts op = texts(text.substr(0, c1), text.substr(c1 + 1, c2 - c1 - 1), text.substr(c2 + 1));
            Mat3 r;
            Vec3 t;
            IER = 0;
            GET_OP_ROT_TRANS(op, r, t);
            EXPECT_EQ(IER, 0) << n << " " << text;
            // SYMOPSYMB and SYMOP are parallel and count from 0, so k picks the text and the
            // matrix of the same operator. Mat3 and Vec3 count from 1, hence the i - 1 and j - 1
            // below.
            const auto& op_record = g.SYMOP[static_cast<std::size_t>(k)];
            for (int i = 1; i <= 3; ++i) {
                for (int j = 1; j <= 3; ++j)
                    EXPECT_EQ(r(i, j), static_cast<float>(op_record.ROT_MATRIX[i - 1][j - 1])) << n << " " << text;
                // Reading alone must come within 1e-6 of the library's translation. The looser
                // 1e-3 further down applies after the text has passed through the writer, which
                // rounds.
                EXPECT_NEAR(t(i), op_record.TRANS_VECTOR[i - 1], 1e-6) << n << " " << text;
            }
            Texts written;
            GET_OP_STRING(r, t, written);
            Mat3 r2;
            Vec3 t2;
            GET_OP_ROT_TRANS(written, r2, t2);
            EXPECT_EQ(r2, r) << n << " " << text;
            for (int i = 1; i <= 3; ++i) EXPECT_NEAR(t2(i), t(i), 1e-3) << n << " " << written(i);
        }
    }
}

TEST_F(OperatorStoreTest, GetOpXyzRewritesTheTextsOfTheCurrentOperators) {
    NB_SYMM_OP = 2;
    // Rotation and translation are set by hand and the texts of slots 1 and 2 are not, so the
    // texts checked below can only come from GET_OP_XYZ. This is the reverse direction of
    // GET_OP_MAT.
    SYMM_OP_ROT(1) = Mat3::identity();
    SYMM_OP_TRANS(1) = Vec3{};
    SYMM_OP_ROT(2) = Mat3{{{-1, 0, 0}, {0, 1, 0}, {0, 0, -1}}};
    SYMM_OP_TRANS(2) = Vec3{{0.0f, 0.5f, 0.5f}};
    // Slot 3 lies above NB_SYMM_OP, so its marker texts must survive the rewrite.
    SYMM_OP_STRING(3) = texts("keep", "keep", "keep");
    GET_OP_XYZ();
    EXPECT_EQ(SYMM_OP_STRING(1), texts("+x", "+y", "+z"));
    EXPECT_EQ(SYMM_OP_STRING(2), texts("-x", "+y+1/2", "-z+1/2"));
    EXPECT_EQ(SYMM_OP_STRING(3), texts("keep", "keep", "keep"));
}

// ---- Classification ----

class ClassificationTest : public test_support::AppTest {
protected:
    // The base set-up runs first so that the filter flags switched on here are the ones in force
    // when a test starts. Each test then clears what it wants to exclude.
    void SetUp() override {
        AppTest::SetUp();
        for (bool& b : LIST_SG_LAUE) b = true;
        for (bool& b : LIST_SG_BRAVAIS) b = true;
    }
};

TEST_F(ClassificationTest, LaueFilterTexts) {
    // Trailing blanks are ignored, as in "2/m  ", but a leading blank makes the symbol unknown.
    // With every class switched on, a false result means that the text itself was not recognised.
    const std::vector<std::pair<std::string, bool>> all_on = {
        {"-1", true},     {"2/m  ", true},  {"-3", true},  {"-3m1", true}, {"-31m", true},
        {"m-3m", true},   {"-3m R", false}, {"-3 R", false}, {" -1", false}, {"", false},
    };
    for (const auto& [text, expected] : all_on) {
        // The flag starts as the opposite of the expected result, so a call that left it unset
        // would fail in both directions.
        bool ok = !expected;
        TEST_LAUE(text, ok);
        EXPECT_EQ(ok, expected) << "\"" << text << "\"";
    }
    // Class 8 (-3m on rhombohedral axes) takes both hexagonal-axes spellings.
    for (bool& b : LIST_SG_LAUE) b = false;
    LIST_SG_LAUE(8) = true;
    for (const auto& [text, expected] : std::vector<std::pair<std::string, bool>>{
             {"-31m", true}, {"-3m1", true}, {"-3", false}, {"-3m R", false}}) {
        bool ok = !expected;
        TEST_LAUE(text, ok);
        EXPECT_EQ(ok, expected) << text;
    }
}

TEST_F(ClassificationTest, LatticeFilter) {
    for (bool& b : LIST_SG_BRAVAIS) b = false;
    LIST_SG_BRAVAIS(6) = true;  // F
    bool ok = true;
    TEST_BRAVAIS("F m -3 m", ok);
    EXPECT_TRUE(ok);
    // The flag is still true from the previous call, so false here must have been written by this
    // one. It is set to true again below for the same reason before the empty symbol is tried.
    TEST_BRAVAIS("P 21/c", ok);
    EXPECT_FALSE(ok);
    ok = true;
    TEST_BRAVAIS("", ok);
    EXPECT_FALSE(ok);
}

TEST(Classification, PolarPointGroups) {
    // The symbol is matched as a whole, and the other axis orders of mm2 and 3m count too. In the
    // second list "-4" must not pass for "4", and " m" fails because of its leading blank.
    for (const char* gp : {"1", "2", "m", "mm2", "m2m", "2mm", "4", "4mm", "3", "3m1", "31m", "3m", "6", "6mm"}) {
        bool ok = false;
        TEST_POLAR_2(gp, ok);
        EXPECT_TRUE(ok) << gp;
    }
    for (const char* gp : {"-1", "mmm", "222", "-4", "-3m", "-6", "m-3m", "", " m"}) {
        bool ok = true;
        TEST_POLAR_2(gp, ok);
        EXPECT_FALSE(ok) << gp;
    }
}

// The number sets against the groups the library builds: the chiral groups are those without
// an improper rotation, the polar-by-number groups those of point groups 1, 2, 3, 4 and 6,
// and the enantiomorphic ones come in pairs of equal point group.
TEST(Classification, NumberSetsAgreeWithTheGroups) {
    SpaceGroup_Tools::SpaceGroup_Record g;
    int n_chiral = 0, n_enantio = 0, n_polar = 0, n_polar_2 = 0;
    // The range goes one beyond each end, since 0 and 231 are no space groups and must belong to
    // none of the number sets.
    for (int n = 0; n <= 231; ++n) {
        bool chiral = false, enantio = false, polar = false, polar_2 = false;
        TEST_CHIRAL(n, chiral);
        TEST_ENANTIO(n, enantio);
        TEST_POLAR(n, polar);
        // A bool adds as 0 or 1, so the sums count the members of each set. They are compared with
        // the known totals after the loop.
        n_chiral += chiral;
        n_enantio += enantio;
        n_polar += polar;
        if (n < 1 || n > 230) {
            EXPECT_FALSE(chiral || enantio || polar) << n;
            continue;
        }
        SpaceGroup_Tools::Set_SpaceGroup(std::to_string(n), g);
        ASSERT_EQ(g.SG_NUMBER, n);
        bool proper = true;
        for (const auto& op : g.SYMOP) {
            const auto& m = op.ROT_MATRIX;
            // The determinant is expanded along the first row. Rotations give 1, mirrors and
            // inversions -1: for x,y,-z it is 1*(1*-1 - 0) = -1. One negative operator is enough
            // to rule the group out as chiral.
            const int det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                            m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                            m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
            if (det < 0) proper = false;
        }
        EXPECT_EQ(chiral, proper) << n;
        const std::string pg = base::trim(g.POINT_GROUP);
        // TEST_POLAR goes by group number and leaves out m, mm2, 3m, 4mm and 6mm, which
        // TEST_POLAR_2 accepts by point-group symbol. Hence the two totals of 20 and 68 below; the
        // two tests are not interchangeable.
        EXPECT_EQ(polar, pg == "1" || pg == "2" || pg == "3" || pg == "4" || pg == "6") << n << " " << pg;
        // The implication runs one way: an enantiomorphic group must be chiral, but most chiral
        // groups, 43 of the 65, are not enantiomorphic.
        if (enantio) {
            EXPECT_TRUE(chiral) << n;
        }
        TEST_POLAR_2(g.POINT_GROUP, polar_2);
        n_polar_2 += polar_2;
    }
    EXPECT_EQ(n_chiral, 65);
    // The 22 are exactly the 11 pairs listed below. As each pair is checked to be in the set, the
    // total leaves no room for another number.
    EXPECT_EQ(n_enantio, 22);
    EXPECT_EQ(n_polar, 20);
    EXPECT_EQ(n_polar_2, 68);
    for (const auto& [a, b] : std::vector<std::pair<int, int>>{{76, 78}, {91, 95}, {92, 96}, {144, 145}, {151, 153},
                                                              {152, 154}, {169, 170}, {171, 172}, {178, 179},
                                                              {180, 181}, {212, 213}}) {
        bool ea = false, eb = false;
        TEST_ENANTIO(a, ea);
        TEST_ENANTIO(b, eb);
        EXPECT_TRUE(ea && eb) << a << " " << b;
    }
}

class ListingTest : public test_support::AppTest {};

// The numbers sit at the edges of the ranges: 194 is the last group before the cubic ones, 195 to
// 206 allow cyclic permutation and 207 to 230 allow every permutation. Each console() call returns
// what was printed since the previous one, so each note is compared alone.
TEST_F(ListingTest, HklPermutationNote) {
    TEST_HKL_EQUIV_CONDITION(194);
    EXPECT_EQ(console(), "");
    for (int n : {195, 206}) {
        TEST_HKL_EQUIV_CONDITION(n);
        EXPECT_EQ(console(), test_support::info("") + test_support::info("   > h,k,l cyclically permutable !!") +
                                 test_support::info(""));
    }
    for (int n : {207, 230}) {
        TEST_HKL_EQUIV_CONDITION(n);
        EXPECT_EQ(console(),
                  test_support::info("") + test_support::info("   > h,k,l permutable.") + test_support::info(""));
    }
}

TEST_F(ListingTest, GroupLinesCarryTheMarksAndTheColumns) {
    for (bool& b : LIST_SG_LAUE) b = true;
    for (bool& b : LIST_SG_BRAVAIS) b = true;
    // These counters are passed by reference and carried over from call to call: the second
    // listing below continues with running number 2. The last three count enantiomorphic, chiral
    // and polar groups, so P 1 leaves 0, 1, 1.
    int running = 0, ne = 0, nc = 0, np = 0;
    WRITE_SPACE_GROUP(running, 1, 1, ne, nc, np);
    // Columns 22 "+", 28 blank (not enantiomorphic), 29 the polar mark (two bytes in UTF-8).
    EXPECT_EQ(console(), "  " "        1     IT#   1+      \xC2\xA7P 1         (-1)                [1]\n");
    EXPECT_EQ(running, 1);
    EXPECT_EQ((std::array<int, 3>{ne, nc, np}), (std::array<int, 3>{0, 1, 1}));

    // This switch adds the multiplicity column at the end of the line, 48 for P m -3 m.
    LIST_SG_MULT = true;
    WRITE_SPACE_GROUP(running, 221, 221, ne, nc, np);
    EXPECT_EQ(console(), "  " "        2     IT# 221        P m -3 m    (m-3m)              [m-3m]           mult.= 48\n");
    // The listed groups are built apart: the current group is untouched.
    EXPECT_EQ(SPG.SG_NUMBER, 0);
}

TEST_F(ListingTest, ClassFiltersCountBeforeTheyReject) {
    for (bool& b : LIST_SG_LAUE) b = true;
    for (bool& b : LIST_SG_BRAVAIS) b = true;
    LIST_SG_POLAR = true;
    int running = 0, ne = 0, nc = 0, np = 0;
    // Group 91 is enantiomorphic and chiral but not polar, so the polar filter rejects it. The
    // counters ne and nc have already gone up to 1 by then, while the running number stays 0
    // because no line was written.
    WRITE_SPACE_GROUP(running, 91, 91, ne, nc, np);
    EXPECT_EQ((std::array<int, 4>{running, ne, nc, np}), (std::array<int, 4>{0, 1, 1, 0}));
    EXPECT_EQ(console(), test_support::info("  >> No space group founded with the required conditions.") +
                             test_support::info(""));
    // The chiral listing shows no chiral mark.
    LIST_SG_POLAR = false;
    LIST_SG_CHIRAL = true;
    // Group 75 is both chiral and polar, yet the line shows just the polar mark. It is listed as
    // number 1, since the rejected group before it used up no running number.
    WRITE_SPACE_GROUP(running, 75, 75, ne, nc, np);
    EXPECT_EQ(console(), "  " "        1     IT#  75       \xC2\xA7P 4         (4/m)               [4]\n");
}

TEST_F(ListingTest, LegendShowsTheMarksThatWereShown) {
    // The three arguments are the counts of enantiomorphic, chiral and polar groups, and each
    // nonzero count brings its own legend line.
    list_sg_legend(2, 3, 4);
    EXPECT_EQ(console(), test_support::info(" ") + test_support::info("     [* enantiomorphic space group]") +
                             test_support::info("     [+ chiral (Sohncke) space group]") +
                             test_support::info("     [\xC2\xA7 polar space group]") + test_support::info(" ") +
                             test_support::info("     [:1 setting 1 with inversion center (-1) not at origin]") +
                             test_support::info(" "));
    LIST_SG_POLAR = true;
    // The zero drops the enantiomorphic line, and the polar listing drops the polar line in spite
    // of its count of 4. The line on setting 1 depends on neither and appears in both calls.
    list_sg_legend(0, 3, 4);
    EXPECT_EQ(console(), test_support::info("     [+ chiral (Sohncke) space group]") +
                             test_support::info("     [:1 setting 1 with inversion center (-1) not at origin]") +
                             test_support::info(" "));
}

}  // namespace
