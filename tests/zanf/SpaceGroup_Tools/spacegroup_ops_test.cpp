// Operator texts of the space-group module: the Jones-faithful reader (and its checked,
// magnetic and symmetry-code variants), the writer, the basis/translation and vector texts,
// operator inversion and the lattice letter of centring vectors.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Text.h"
#include "zanf/SpaceGroup_Tools.h"

namespace {

using namespace SpaceGroup_Tools;

// Each argument is one output row, so r[i][j] is the coefficient of variable j in field i.
// "x-y,x,z" is therefore {1,-1,0}, {1,0,0}, {0,0,1}; passing columns instead would give the
// transpose.
Rot3 rows(std::array<int, 3> a, std::array<int, 3> b, std::array<int, 3> c) { return Rot3{a, b, c}; }

const Rot3 Identity = rows({1, 0, 0}, {0, 1, 0}, {0, 0, 1});

// The module message is padded with blanks to 150 characters. Trimming drops only the trailing
// ones, so expected texts must keep a leading blank where the module writes one, as in " Blank
// operator field".
std::string message() { return base::trim(Err_SpaceGroup_Mess); }

// EXPECT_FLOAT_EQ allows a few units in the last place, enough for thirds and sixths, but it does
// not compare modulo the lattice: 0.75 and -0.25 differ here.
void expect_vec(const Vec3& got, const Vec3& want) {
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(got[i], want[i]) << "component " << i;
}

// ---- Module error state ---------------------------------------------------------------------

TEST(SymErrorState, ClearAndSet) {
    // The message has a fixed width of 150: 200 characters are cut to it here, and " short" is
    // padded to it below. The comparisons use the raw string, since message() would hide the
    // padding.
    Set_Sym_Error(std::string(200, 'e'));
    EXPECT_TRUE(Err_SpaceGroup);
    EXPECT_EQ(Err_SpaceGroup_Mess, std::string(150, 'e'));
    Clear_Sym_Error();
    EXPECT_FALSE(Err_SpaceGroup);
    EXPECT_EQ(Err_SpaceGroup_Mess, std::string(150, ' '));
    Set_Sym_Error(" short");
    EXPECT_EQ(Err_SpaceGroup_Mess, base::pad(" short", 150));
}

// ---- Read_SymOp_Text -----------------------------------------------------------------------

struct ReadCase {
    const char* text;
    Rot3 rotation;
    // Expected exactly as written in the text, without reduction into the cell: "z-1/4" gives
    // -0.25 and "x+12/4" gives 3.
    Vec3 translation;
};

TEST(ReadSymOpText, ReadsRotationAndTranslation) {
    // Fields end at "," or "*", letters may be in either case, and a constant may stand before or
    // after its variable. Repeated divisions run from left to right: 1/2/3 is 0.5 / 3 = 1/6. In
    // "x+x" the second term replaces the first, so the coefficient stays 1 rather than becoming 2.
    const ReadCase cases[] = {
        {"-x+1/2,y,z-1/4", rows({-1, 0, 0}, {0, 1, 0}, {0, 0, 1}), {0.5f, 0.0f, -0.25f}},
        {"x-y,x,z+1/6", rows({1, -1, 0}, {1, 0, 0}, {0, 0, 1}), {0.0f, 0.0f, 1.0f / 6.0f}},
        {"1/2-x,1/2+y,z", rows({-1, 0, 0}, {0, 1, 0}, {0, 0, 1}), {0.5f, 0.5f, 0.0f}},
        {"1/2-2x,y,z", rows({-2, 0, 0}, {0, 1, 0}, {0, 0, 1}), {0.5f, 0.0f, 0.0f}},
        {"X,Y,Z", Identity, {}},
        {"x*y*z", Identity, {}},
        {"  x , y ,  z  ", Identity, {}},
        {"0.25+x,y,z", Identity, {0.25f, 0.0f, 0.0f}},
        {"x,y,z,garbage after the third field", Identity, {}},
        // A blank between a digit and its variable makes the digit a constant.
        {"x,y,2 z", rows({1, 0, 0}, {0, 1, 0}, {0, 0, 1}), {0.0f, 0.0f, 2.0f}},
        // A variable written twice keeps the last coefficient.
        {"x+x,y,z", Identity, {}},
        // Several digits before "/" form one number; so do the digits after it.
        {"x+12/4,y,z", Identity, {3.0f, 0.0f, 0.0f}},
        {"x,y,z+1/12", Identity, {0.0f, 0.0f, 1.0f / 12.0f}},
        {"x-5/24,y+12/24,z", Identity, {-5.0f / 24.0f, 0.5f, 0.0f}},
        {"x+1/2/3,y,z", Identity, {1.0f / 6.0f, 0.0f, 0.0f}},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.text);
        Rot3 r;
        Vec3 t;
        Err_SpaceGroup = true;  // the reader clears an earlier error
        Read_SymOp_Text(c.text, 1, r, t);
        EXPECT_FALSE(Err_SpaceGroup) << message();
        EXPECT_EQ(r, c.rotation);
        expect_vec(t, c.translation);
    }
}

TEST(ReadSymOpText, StartPositionAndRotationOnlyForm) {
    Rot3 r;
    // The start position counts from 1: in "op: -y,..." the characters o, p, colon and blank take
    // 1 to 4, so 5 is the minus sign. This overload takes no translation, yet still accepts the
    // "+1/3" in the text.
    Read_SymOp_Text("op: -y,x-y,z+1/3", 5, r);
    EXPECT_FALSE(Err_SpaceGroup) << message();
    EXPECT_EQ(r, rows({0, -1, 0}, {1, -1, 0}, {0, 0, 1}));
}

struct FailCase {
    const char* text;
    const char* message;
};

TEST(ReadSymOpText, RefusedTextsKeepWhatWasRead) {
    // "x,y" fails differently from "x,y,": the trailing comma opens an empty third field, while
    // without it the last field is read again. The rows are then x, y, y, which are singular,
    // hence the "operator is wrong" message.
    const FailCase cases[] = {
        {"x+(1/2),y,z", " Invalid character... ( in operator string"},
        {"x,,z", " Blank operator field"},
        {"x,y,", " Blank operator field"},
        {"x,y", " The above operator is wrong: x,y"},
        {"x,y,z+1/0", " Zero denominator in operator string: x,y,z+1/0"},
        {"x+1/0-y,y,z", " Zero denominator in operator string: x+1/0-y,y,z"},
    };
    for (const FailCase& c : cases) {
        SCOPED_TRACE(c.text);
        Rot3 r;
        Vec3 t;
        Read_SymOp_Text(c.text, 1, r, t);
        EXPECT_TRUE(Err_SpaceGroup);
        EXPECT_EQ(message(), c.message);
        // message() has already trimmed its copy, so the fixed width is checked on the raw string.
        EXPECT_EQ(Err_SpaceGroup_Mess.size(), 150u);
    }
    // A text with two fields reads its last field again.
    Rot3 r;
    Read_SymOp_Text("x,y", 1, r);
    EXPECT_EQ(r, rows({1, 0, 0}, {0, 1, 0}, {0, 1, 0}));
    // The first field is kept when the second is blank.
    Vec3 t;
    // Rows are stored as they are read. After a failure the outputs may hold part of the operator,
    // so a caller must look at Err_SpaceGroup before using them.
    Read_SymOp_Text("-x+1/4,,z", 1, r, t);
    EXPECT_EQ(r[0], (std::array<int, 3>{-1, 0, 0}));
    EXPECT_FLOAT_EQ(t[0], 0.25f);
}

TEST(ReadSymOpText, SpecialPositionIsReadAndFlagged) {
    Rot3 r;
    Vec3 t;
    // The middle field has no variable, so its row is all zeros and the matrix is singular. The
    // error is raised, but rotation and translation are still filled in.
    Read_SymOp_Text("x,1/4,z", 1, r, t);
    EXPECT_TRUE(Err_SpaceGroup);
    EXPECT_EQ(message(), " The above operator is wrong: x,1/4,z");
    EXPECT_EQ(r, rows({1, 0, 0}, {0, 0, 0}, {0, 0, 1}));
    expect_vec(t, {0.0f, 0.25f, 0.0f});

    // The checked variant with the test off reads it without complaint.
    Read_SymOp_Text_Check("x,1/4,z", 1, r, t, false);
    // The call before left the flag set, so this also shows that the checked variant clears an
    // earlier error.
    EXPECT_FALSE(Err_SpaceGroup) << message();
    EXPECT_EQ(r, rows({1, 0, 0}, {0, 0, 0}, {0, 0, 1}));
    expect_vec(t, {0.0f, 0.25f, 0.0f});
    // With the last argument left out the test is on, as in Read_SymOp_Text.
    Read_SymOp_Text_Check("x,1/4,z", 1, r, t);
    EXPECT_EQ(message(), " The above operator is wrong: x,1/4,z");
    Read_SymOp_Text_Check("x,1/4,z", 1, r, false);
    EXPECT_FALSE(Err_SpaceGroup);
    // Other failures stay failures with the test off.
    Read_SymOp_Text_Check("x,,z", 1, r, t, false);
    EXPECT_EQ(message(), " Blank operator field");
}

TEST(SymOpTextRoundTrip, EveryWrittenTranslationReadsBack) {
    // Texts written with fractions up to 24/24 must read back to the same operator.
    const Rot3 r = rows({1, -1, 0}, {1, 0, 0}, {0, 0, -1});
    // The first and third translations have opposite signs, so each pass covers a plus and a minus
    // term. Unreduced values such as 12/24 and whole ones such as 24/24 are included.
    for (int den = 2; den <= 24; ++den) {
        for (int num = -den; num <= den; ++num) {
            const Vec3 t{static_cast<float>(num) / static_cast<float>(den), 0.0f,
                         -static_cast<float>(num) / static_cast<float>(den)};
            const std::string text = SymOp_To_Text(r, t);
            Rot3 back;
            Vec3 tb;
            Read_SymOp_Text(text, 1, back, tb);
            ASSERT_FALSE(Err_SpaceGroup) << text << message();
            ASSERT_EQ(back, r) << text;
            // Two different fractions with denominators up to 24 are at least 1/(23*24), about
            // 0.0018, apart. The tolerance of 1e-5 absorbs rounding but cannot let a wrong
            // fraction pass.
            ASSERT_NEAR(tb[0], t[0], 1e-5f) << text;
            ASSERT_NEAR(tb[2], t[2], 1e-5f) << text;
        }
    }
}

// ---- Read_Mag_Op_Text and Read_Symmetry_Code --------------------------------------------

TEST(ReadMagOpText, MomentPartAndTimeInversion) {
    struct Case {
        const char* text;
        Rot3 rotation;
        int time_inversion;
    };
    // The letters u, v, w stand for columns 0, 1, 2, so "-W,U,V" gives {0,0,-1}, {1,0,0}, {0,1,0}.
    // Leading blanks and an msym or Dsym prefix are skipped, and the fourth field is the time
    // inversion.
    const Case cases[] = {
        {"u,-v,w,-1", rows({1, 0, 0}, {0, -1, 0}, {0, 0, 1}), -1},
        {"msym -u,-v,-w,+1", rows({-1, 0, 0}, {0, -1, 0}, {0, 0, -1}), 1},
        {"Dsym v,u,w,1", rows({0, 1, 0}, {1, 0, 0}, {0, 0, 1}), 1},
        {"  -W,U,V,-1", rows({0, 0, -1}, {1, 0, 0}, {0, 1, 0}), -1},
        {"u,v,w,up", Identity, 0},  // a time inversion that is no integer gives 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Rot3 r;
        // 99 is no expected result, so the 0 for "up" must have been written by the reader.
        int ti = 99;
        Read_Mag_Op_Text(c.text, r, ti);
        EXPECT_FALSE(Err_SpaceGroup) << message();
        EXPECT_EQ(r, c.rotation);
        EXPECT_EQ(ti, c.time_inversion);
    }
}

TEST(ReadMagOpText, Failures) {
    Rot3 r;
    int ti = 0;
    // Numeric coefficients are refused here, although Read_SymOp_Text accepts "1/2-2x".
    Read_Mag_Op_Text("u,2v,w,1", r, ti);
    EXPECT_EQ(message(), " Invalid character... 2 in Sym. Op.");
    Read_Mag_Op_Text("u v w", r, ti);
    EXPECT_EQ(message(), " Blank operator field u v w");
    // Three fields are not enough: the time inversion needs a fourth, so the 1 is not taken as
    // one.
    Read_Mag_Op_Text("u,v,1", r, ti);
    EXPECT_EQ(message(), " Blank operator field u,v,1");

    // The determinant is tested only when asked for.
    Read_Mag_Op_Text("u,v,v,1", r, ti, true);
    EXPECT_EQ(message(), " The above operator is wrong u,v,v,1");
    Read_Mag_Op_Text("u,v,v,1", r, ti);
    EXPECT_FALSE(Err_SpaceGroup);
    EXPECT_EQ(r, rows({1, 0, 0}, {0, 1, 0}, {0, 1, 0}));
    EXPECT_EQ(ti, 1);
}

TEST(ReadSymmetryCode, NumberAndShift) {
    struct Case {
        const char* code;
        int number;
        Vec3 shift;
    };
    // The number follows the underscore, or starts the code when there is none. Each digit after
    // the point is a cell shift plus 5: 465 gives 4-5, 6-5, 5-5 = -1, 1, 0. A missing or
    // unreadable number gives 1, and a missing or unreadable shift gives zeros.
    const Case cases[] = {
        {"_2", 2, {0, 0, 0}},         {"_3.465", 3, {-1, 1, 0}}, {"4.555", 4, {0, 0, 0}},
        {"Fe1_2.556", 2, {0, 0, 1}},  {"_12", 12, {0, 0, 0}},    {"  _7.999", 7, {4, 4, 4}},
        {"", 1, {0, 0, 0}},           {"_a", 1, {0, 0, 0}},      {"_2.x", 2, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // Neither -1 nor 9 is an expected result, so the defaults for an empty code are seen to be
        // written.
        int n = -1;
        Vec3 s{9, 9, 9};
        Read_Symmetry_Code(c.code, n, s);
        EXPECT_EQ(n, c.number);
        expect_vec(s, c.shift);
    }
}

// ---- Writers --------------------------------------------------------------------------------

TEST(SymOpToText, JonesFaithfulForm) {
    struct Case {
        Rot3 rotation;
        Vec3 translation;
        const char* text;
    };
    // A row without terms or translation is written as an empty field, "x,,z", which
    // Read_SymOp_Text refuses as blank. A translation that matches no fraction falls back to
    // decimals, as 0.0003 does.
    const Case cases[] = {
        {Identity, {0, 0, 0}, "x,y,z"},
        {rows({-1, 0, 0}, {0, 1, 0}, {0, 0, -1}), {0.5f, 0, 0}, "-x+1/2,y,-z"},
        {rows({1, -1, 0}, {1, 0, 0}, {0, 0, 1}), {0, 0, 1.0f / 3.0f}, "x-y,x,z+1/3"},
        {rows({2, 0, 0}, {0, 1, 0}, {0, 0, 1}), {0, 0, 0}, "2x,y,z"},
        {rows({1, 0, 0}, {0, -3, 1}, {0, 0, 1}), {0, 0, 0}, "x,-3y+z,z"},
        {Identity, {-0.25f, 0, 0}, "x-1/4,y,z"},
        {Identity, {1.0f, 0, 0}, "x+1,y,z"},
        {Identity, {1.5f, 0, 0}, "x+3/2,y,z"},          // not reduced modulo 1
        {Identity, {0.0001f, 0, 0}, "x,y,z"},           // below the threshold
        {Identity, {0.0003f, 0, 0}, "x+0.0003,y,z"},
        {rows({1, 0, 0}, {0, 0, 0}, {0, 0, 1}), {0, 0, 0}, "x,,z"},
        {rows({1, 0, 0}, {0, 0, 0}, {0, 0, 1}), {0, 0.25f, 0}, "x,1/4,z"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SymOp_To_Text(c.rotation, c.translation), c.text);
        EXPECT_EQ(SymOp_To_Text(SymOp_Record{c.rotation, c.translation}), c.text);
    }
    // The last argument limits the length: "x-y,x,z+1/3" is cut after six characters, even in the
    // middle of an operator.
    EXPECT_EQ(SymOp_To_Text(rows({1, -1, 0}, {1, 0, 0}, {0, 0, 1}), {0, 0, 1.0f / 3.0f}, 6), "x-y,x,");
}

TEST(RotTransText, TranslationAndBasis) {
    EXPECT_EQ(Rot_Trans_Text(Identity, {0, 0, 0}), "(0,0,0; a,b,c)");
    EXPECT_EQ(Rot_Trans_Text(Identity, {0, 0, 0}, true), "(a,b,c; 0,0,0)");
    // The basis is written from the rows: {0,1,0} gives b and {-1,0,0} gives -a. Reading columns
    // would give -b first.
    const Rot3 r = rows({0, 1, 0}, {-1, 0, 0}, {0, 0, 1});
    EXPECT_EQ(Rot_Trans_Text(r, {0.5f, 0, 0.25f}), "(1/2,0,1/4; b,-a,c)");
    EXPECT_EQ(Rot_Trans_Text(r, {0.5f, 0, -0.25f}, true), "(b,-a,c; 1/2,0,-1/4)");
}

TEST(VectorFractionText, PlusSignsBecomeBlanks) {
    // A positive component keeps a blank where its plus sign stood, a negative one keeps its
    // minus, and zero has neither.
    EXPECT_EQ(Vector_Fraction_Text({0.5f, 0.0f, -0.25f}), "( 1/2,0,-1/4)");
    EXPECT_EQ(Vector_Fraction_Text({0, 0, 0}), "(0,0,0)");
    EXPECT_EQ(Vector_Fraction_Text({1.0f / 3.0f, 2.0f, 0.5f}), "( 1/3, 2, 1/2)");
}

// ---- Utilities --------------------------------------------------------------------------------

TEST(InvertSymOp, InverseComposesToIdentity) {
    const struct {
        const char* text;
    } cases[] = {{"-x+1/2,y,-z"}, {"-y,x-y,z+1/3"}, {"z+1/4,x,y+1/2"}, {"y+1/4,-x+3/4,z+1/4"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Rot3 r, ri;
        Vec3 t, ti;
        Read_SymOp_Text(c.text, 1, r, t);
        Invert_SymOp(r, t, ri, ti);
        EXPECT_FALSE(Err_SpaceGroup);
        // (R, t)(Ri, ti) = (R Ri, R ti + t) must be the identity.
        for (int i = 0; i < 3; ++i) {
            float s = t[i];
            for (int j = 0; j < 3; ++j) {
                int p = 0;
                for (int k = 0; k < 3; ++k) p += r[i][k] * ri[k][j];
                EXPECT_EQ(p, i == j ? 1 : 0);
                s += static_cast<float>(r[i][j]) * ti[j];
            }
            // The sum must be 0, not just a whole number, so the inverse translation may not be
            // reduced into the cell. For "y+1/4,-x+3/4,z+1/4" it has to be (3/4, -1/4, -1/4).
            EXPECT_NEAR(s, 0.0f, 1e-6f);
        }
    }
    Rot3 r, ri;
    Vec3 t, ti;
    // This operator is its own inverse: the first component of ti is -(-1 * 1/2) = 1/2, so the
    // same text comes back.
    Read_SymOp_Text("-x+1/2,y,-z", 1, r, t);
    Invert_SymOp(r, t, ri, ti);
    EXPECT_EQ(SymOp_To_Text(ri, ti), "-x+1/2,y,-z");
}

TEST(InvertSymOp, SingularRotationIsRefused) {
    Rot3 ri;
    Vec3 ti;
    Invert_SymOp(rows({1, 0, 0}, {0, 0, 0}, {0, 0, 1}), {0.5f, 0.5f, 0.5f}, ri, ti);
    EXPECT_TRUE(Err_SpaceGroup);
    EXPECT_EQ(message(), "Inversion Matrix Failed");
    // On refusal the results must be all zeros, neither the input nor the identity.
    EXPECT_EQ(ri, Rot3{});
    expect_vec(ti, {0, 0, 0});
}

TEST(LatticeLetterFromCentring, LetterByTwelfths) {
    const float h = 0.5f, t1 = 1.0f / 3.0f, t2 = 2.0f / 3.0f;
    struct Case {
        std::vector<Vec3> vectors;
        char letter;
    };
    // Two of the three face centrings already give F. A lone half along a falls through to P,
    // whereas Complete_Centring_Vectors names that same list Z, so the two letters are not
    // interchangeable.
    const Case cases[] = {
        {{}, 'P'},
        {{{0, h, h}, {h, 0, h}, {h, h, 0}}, 'F'},
        {{{0, h, h}, {h, 0, h}}, 'F'},
        {{{t2, t1, t1}, {t1, t2, t2}}, 'R'},
        {{{h, h, h}}, 'I'},
        {{{h, h, 0}}, 'C'},
        {{{h, 0, h}}, 'B'},
        {{{0, h, h}}, 'A'},
        {{{h, 0, 0}}, 'P'},               // matches no row
        {{{h, h, h}, {t2, t1, t1}}, 'R'},  // R before I
    };
    for (const Case& c : cases) {
        char letter = '?';
        // The letter starts as '?', so even for an empty list the P must come from the call.
        Lattice_Letter_From_Centring(static_cast<int>(c.vectors.size()), c.vectors, letter);
        EXPECT_EQ(letter, c.letter) << c.vectors.size() << " vectors";
    }
    // The count bounds the vectors read.
    const std::vector<Vec3> two{{h, h, h}, {h, h, 0}};
    char letter = '?';
    Lattice_Letter_From_Centring(1, two, letter);
    EXPECT_EQ(letter, 'I');
}

}  // namespace
