// The symmetry groups of the data-keyword interpreter: SYMM adds one user operator, in the
// x,y,z form or as twelve numbers; SO_XXX keeps its request text. A refused line leaves the
// operator store as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/math_mod.h"
#include "src/mirvante_init.h"
#include "src/mirvante_mod.h"
#include "src/read_CFL.h"
#include "tests/src/read_CFL/data_keyword_fixture.h"
#include "tests/base/console_capture.h"
#include "tests/base/output_lines.h"

namespace {

using namespace GLOBAL_VARIABLES;
using test_support::framed;
using Texts = std::vector<std::string>;

class SymmKeywords : public test_support::DataKeywordTest {
protected:
    static Texts texts(int n) { return {SYMM_OP_STRING(n)(1), SYMM_OP_STRING(n)(2), SYMM_OP_STRING(n)(3)}; }
};

TEST_F(SymmKeywords, TextFormIsSplitAtTheCommasLowerCasedWithoutBlanks) {
    struct Case {
        std::string line;
        Texts parts;
    };
    const std::vector<Case> cases = {
        {"SYMM -X+1/2, Y, -Z", {"-x+1/2", "y", "-z"}},
        {"SYMM x,y,z", {"x", "y", "z"}},
        {"SYM X , Y , Z", {"x", "y", "z"}},
        {"SYMM_OP -y, x-y, z+1/3", {"-y", "x-y", "z+1/3"}},
        // An expression is kept whole, however long: cut short it would be another operator.
        {"SYMM x+1/2+1/2+1/2, y, z", {"x+1/2+1/2+1/2", "y", "z"}},
        {"SYMM 0.66666667-x+y,0.33333333-x,0.33333333+z", {"0.66666667-x+y", "0.33333333-x", "0.33333333+z"}},
        // The option word has acted on the output and is not part of the operator.
        {"SYMM x, y, z NO_OUT", {"x", "y", "z"}},
    };
    for (const Case& c : cases) {
        SetUp();
        EXPECT_EQ(interpret(c.line), "") << c.line;  // the dispatch prints the operators
        EXPECT_EQ(NB_SYMM_OP, 1) << c.line;
        EXPECT_EQ(texts(1), c.parts) << c.line;
        EXPECT_TRUE(KEYWORD_SYMM);
        EXPECT_TRUE(SYMM_OP_AS_TEXT);
        EXPECT_FALSE(SYMM_OP_AS_MATRIX);
    }
}

TEST_F(SymmKeywords, NumericFormFillsRotationRowsAndTranslation) {
    interpret("SYMM -x, y+1/2, -z+1/2");
    for (const std::string line : {"SYMM 1 0 0 0.5 0 1 0 0 0 0 -1 0", "SYMM 1,0,0,0.5, 0,1,0,0, 0,0,-1,0"}) {
        EXPECT_EQ(interpret(line), "") << line;
    }
    ASSERT_EQ(NB_SYMM_OP, 3);
    for (int n = 2; n <= 3; ++n) {
        EXPECT_EQ(SYMM_OP_ROT(n), (MATH_MODULE::Mat3{{{1, 0, 0}, {0, 1, 0}, {0, 0, -1}}})) << n;
        EXPECT_EQ(SYMM_OP_TRANS(n), (MATH_MODULE::Vec3{{0.5f, 0, 0}})) << n;
        EXPECT_EQ(texts(n), (Texts{"", "", ""})) << n;  // only the arrays of its own form
    }
    EXPECT_EQ(texts(1), (Texts{"-x", "y+1/2", "-z+1/2"}));  // the list only grows
    EXPECT_FALSE(SYMM_OP_AS_TEXT);
    EXPECT_TRUE(SYMM_OP_AS_MATRIX);
    EXPECT_TRUE(KEYWORD_SYMM);
}

// A refused operator is not counted and writes nothing into the store or the flags.
TEST_F(SymmKeywords, RefusedOperatorLeavesTheStoreAsItWas) {
    const std::string read_error = " \n   >> Error reading file at line: SYMM !\n \n";
    struct Case {
        std::string line;
        std::string report;
    };
    const std::vector<Case> cases = {
        {"SYMM x y z", framed("   Wrong input format of symmetry operator: use comma !!")},
        {"SYMM 1 0 0 0 0 1 0 0 0 0 1", read_error},             // eleven numbers
        {"SYMM 1 0 0 0.5 0 1 0 A 0 0 -1 0", read_error},        // a word that is no number
        {"SYMM 1 0 0 0.5 0 1 0 0 / 0 0 -1 0", read_error},      // the list ends early
        {"SYMM 1 0 0 0.5 0 1 0 0 0 0 -1,,", read_error},        // a null item
        // Two or four parts, or a letter no axis has: the text would be another operator.
        {"SYM_OP x,y", framed("   x,y is no symmetry operator (it has 2 parts, not 3) !!")},
        {"SYMMETRY_OPERATOR x,y,z,-x", framed("   x,y,z,-x is no symmetry operator (it has 4 parts, not 3) !!")},
        {"SYMM x,y,q+1/2", framed("   x,y,q+1/2 is no symmetry operator (its third part 'q+1/2' is no sum of x, y, z "
                                  "and numbers) !!")},
    };
    for (const Case& c : cases) {
        SetUp();
        interpret("SYMM 0 1 0 0 1 0 0 0 0 0 1 0.25");
        const MATH_MODULE::Mat3 rot = SYMM_OP_ROT(2);
        const MATH_MODULE::Vec3 trans = SYMM_OP_TRANS(2);
        EXPECT_EQ(interpret(c.line), c.report) << c.line;
        EXPECT_EQ(NB_SYMM_OP, 1) << c.line;
        EXPECT_EQ(SYMM_OP_ROT(2), rot) << c.line;
        EXPECT_EQ(SYMM_OP_TRANS(2), trans) << c.line;
        EXPECT_EQ(texts(2), (Texts{"", "", ""})) << c.line;
        EXPECT_TRUE(SYMM_OP_AS_MATRIX) << c.line;
        EXPECT_FALSE(SYMM_OP_AS_TEXT) << c.line;
    }
    SetUp();
    EXPECT_EQ(interpret("SYMM x y z"), framed("   Wrong input format of symmetry operator: use comma !!"));
    EXPECT_EQ(NB_SYMM_OP, 0);
    EXPECT_FALSE(KEYWORD_SYMM);
}

TEST_F(SymmKeywords, KeywordsWithoutArgumentChangeNothing) {
    for (const std::string keyword : {"SYMM", "SO_XXX"}) {
        EXPECT_EQ(interpret(keyword), framed("  Warning: Argument(s) is(are) mandatory for " + keyword + " keyword ..."));
    }
    EXPECT_EQ(NB_SYMM_OP, 0);
    EXPECT_FALSE(KEYWORD_SYMM);
    EXPECT_FALSE(KEYWORD_SO_XXX);
    EXPECT_EQ(MIRVANTE_MODULE::SO_XXX_STRING, "?");
}

// The store holds 200 operators: the next one is refused with a message, nothing overwritten.
TEST_F(SymmKeywords, TheTwoHundredAndFirstOperatorIsRefused) {
    for (int n = 1; n <= 200; ++n) interpret("SYMM x, y, z+" + std::to_string(n));
    ASSERT_EQ(NB_SYMM_OP, 200);
    EXPECT_EQ(texts(200), (Texts{"x", "y", "z+200"}));
    SYMM_OP_AS_TEXT = false;
    EXPECT_EQ(interpret("SYMM 1 0 0 0 0 1 0 0 0 0 1 0"),
              framed("  > Too many symmetry operators for SYMM keyword (at most 200) !"));
    EXPECT_EQ(NB_SYMM_OP, 200);
    EXPECT_EQ(texts(200), (Texts{"x", "y", "z+200"}));
    EXPECT_EQ(SYMM_OP_ROT(200), MATH_MODULE::Mat3{});
    EXPECT_FALSE(SYMM_OP_AS_MATRIX);
}

TEST_F(SymmKeywords, SoXxxKeepsItsTextUnread) {
    EXPECT_EQ(interpret("SO_XXX 2_555"), "");
    EXPECT_EQ(MIRVANTE_MODULE::SO_XXX_STRING, "2_555");
    EXPECT_TRUE(KEYWORD_SO_XXX);
    interpret("so_xxx 3_655  1/2");
    EXPECT_EQ(MIRVANTE_MODULE::SO_XXX_STRING, "3_655  1/2");
}

}  // namespace
