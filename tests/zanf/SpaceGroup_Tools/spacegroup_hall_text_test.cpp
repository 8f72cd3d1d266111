// The generator text check and the text of a real operator.
#include <gtest/gtest.h>

#include <string>

#include "base/Text.h"
#include "zanf/SpaceGroup_Tools.h"

using namespace SpaceGroup_Tools;

// ---- Generator check -----------------------------------------------------------------------------

struct Generator_Case {
    const char* text;
    const char* name;  // without the location note
};

class GeneratorAccepted : public ::testing::TestWithParam<Generator_Case> {};

TEST_P(GeneratorAccepted, PassesAndNamesTheElement) {
    const Generator_Case& c = GetParam();
    // Starts at the opposite of the expected answer, so the test passes only if the check itself
    // writes it.
    bool ok = false;
    std::string symbol;
    Check_Generator_Text(c.text, ok, &symbol);
    EXPECT_TRUE(ok);
    EXPECT_FALSE(Err_SpaceGroup);
    EXPECT_EQ(symbol, std::string(c.name) + "  [undet. loc.]");
}

// The names fit the determinant and trace of the matrix part: x-y,x,z has determinant 1 and trace
// 1+0+1 = 2, a six-fold; y,-x,-z has determinant -1 and trace -1, hence -4. The translation does
// not settle axis against screw, so +1/2 along z still gives "2 or 21". Capitals, blanks and a
// constant written before the letter are accepted too.
INSTANTIATE_TEST_SUITE_P(Texts, GeneratorAccepted,
                         ::testing::Values(Generator_Case{"-x+1/2,-y,z+1/2", "2 or 21"},
                                           Generator_Case{"x-y,x,z", "6 or 61,62,..."},
                                           Generator_Case{"-x,-y,-z", "-1"}, Generator_Case{"x,y,-z", "m or g"},
                                           Generator_Case{"1/2-x,y,z", "m or g"},
                                           Generator_Case{"-y,x,z+1/4", "4 or 41,42..."},
                                           Generator_Case{"z,x,y", "3 or 31/32"},
                                           Generator_Case{"y,-x,-z", "-4"}, Generator_Case{"x, y, z", "1"},
                                           Generator_Case{"-X+Y,-X,-Z", "-6"},
                                           Generator_Case{"-1/4+y,-x-1/4,-z", "-4"}));

TEST(GeneratorCheck, RefusesMatricesOfAnotherDeterminant) {
    const std::string message =
        "The matrix corresponding to a generator has a determinant with absolute value different of 1.0";
    // The first three matrices have determinants 2, 0 and 0; the last text has no commas to part
    // its fields.
    for (const char* text : {"2x,y,z", "x,y,0", "x+y,x+y,z", "xyz"}) {
        bool ok = true;
        Check_Generator_Text(text, ok);
        EXPECT_FALSE(ok) << text;
        EXPECT_TRUE(Err_SpaceGroup) << text;
        EXPECT_EQ(base::trim(Err_SpaceGroup_Mess), message) << text;
    }
}

TEST(GeneratorCheck, RefusesNonIntegralMatricesAndKeepsAnUnnamedSymbol) {
    bool ok = true;
    std::string symbol = "given";
    // The determinant here is 0.5 * 0.5 * 1 = 0.25, yet the message expected is the one about
    // non-integer values, so that complaint wins when both apply.
    Check_Generator_Text("0.5x,0.5y,z", ok, &symbol);
    EXPECT_FALSE(ok);
    EXPECT_EQ(base::trim(Err_SpaceGroup_Mess), "The matrix corresponding to a generator has non-integer values!");
    // No element name replaces the caller's text on this refusal, but the location note is still
    // appended to it.
    EXPECT_EQ(symbol, "given  [undet. loc.]");

    // A passing check clears the error state left by an earlier one.
    Check_Generator_Text("x,y,z", ok);
    EXPECT_TRUE(ok);
    EXPECT_FALSE(Err_SpaceGroup);
}

// ---- Real operator text --------------------------------------------------------------------------

struct Real_Text_Case {
    // Row i holds the coefficients of x, y and z in field i, and t[i] is the constant of that
    // field.
    Mat3 m;
    Vec3 t;
    const char* text;
};

class RealOperatorText : public ::testing::TestWithParam<Real_Text_Case> {};

TEST_P(RealOperatorText, WritesTheTriplet) {
    const Real_Text_Case& c = GetParam();
    // Old content must be replaced, not extended.
    std::string text = "old";
    Real_SymOp_To_Text(c.m, c.t, text);
    EXPECT_EQ(text, c.text);
}

// A fractional coefficient puts its numerator before the letter and its denominator after it, so
// 2/3 in the x column reads 2x/3. A zero constant is left out unless the whole field is zero,
// which reads 0.
INSTANTIATE_TEST_SUITE_P(
    Matrices, RealOperatorText,
    ::testing::Values(
        Real_Text_Case{{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}, {0.5f, 0, 0.25f}, "x+1/2,y,z+1/4"},
        Real_Text_Case{{{{1, 0, 0}, {0, 0, 0}, {0, 0, 1}}}, {0, 0.25f, 0}, "x,1/4,z"},
        Real_Text_Case{{{{1, 0, 0}, {2, 0, 0}, {0, 0, 0}}}, {0, 0, 0.25f}, "x,2x,1/4"},
        Real_Text_Case{{{{-0.5f, 0, 0}, {2.0f / 3, 0, 0}, {0, 0, 0}}}, {0, 0, 0}, "-x/2,2x/3,0"},
        Real_Text_Case{{{{1, -1, 0}, {1, 0, 0}, {0, 0, 1}}}, {0, 0, 1.0f / 6}, "x-y,x,z+1/6"},
        Real_Text_Case{{{{-1, 0, 0}, {0, -1, 1}, {0.5f, 0.5f, 0}}}, {-0.25f, 0, 0.5f}, "-x-1/4,-y+z,x/2+y/2+1/2"},
        // Only a numerator of exactly 1 gives way to the letter.
        Real_Text_Case{{{{11.0f / 12, 0, 0}, {0, -1.0f / 12, 0}, {0, 0, 0}}}, {0, 0, -0.5f}, "11x/12,-y/12,-1/2"},
        Real_Text_Case{{{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}}, {0, 0, 0}, "0,0,0"}));

TEST(RealOperatorText, IsCutToTheGivenLength) {
    std::string text;
    // The whole text, x-y,x,z+1/6, has 11 characters; a limit of 5 keeps the leading ones.
    Real_SymOp_To_Text(Mat3{{{1, -1, 0}, {1, 0, 0}, {0, 0, 1}}}, Vec3{0, 0, 1.0f / 6}, text, 5);
    EXPECT_EQ(text, "x-y,x");
}
