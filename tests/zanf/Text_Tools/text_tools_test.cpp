// Text basics, fraction texts, the free file unit and values with uncertainties.
#include "zanf/Text_Tools.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "base/Text.h"
#include "base/Units.h"
#include "zanf/Numeric_Tools.h"

using namespace Text_Tools;

namespace {

// Resizing to 40 both pads and cuts, because Real_To_Field_Text returns a fixed 40-character text
// with the field at its left. The width argument sets only where the number ends inside that text,
// not the length of the result.
std::string pad40(std::string s) {
    s.resize(40, ' ');
    return s;
}

// The error flag, its message and the numeric tolerance are shared by the whole process. They are
// reset on both sides of each test, so that a loose tolerance or a raised Err_Text neither enters
// a test nor leaks out of it. A test that changes either one belongs in this fixture.
class TextState : public ::testing::Test {
protected:
    void SetUp() override {
        Clear_Text_Error();
        Numeric_Tools::Reset_Tolerance();
    }
    void TearDown() override { SetUp(); }
};

// ---------------------------------------------------------------------------------------
// Case and blanks

TEST(TextCase, ConvertsOnlyAsciiLettersAndKeepsTheLength) {
    EXPECT_EQ(To_Upper_Case("h2o, Fe3+ ion  "), "H2O, FE3+ ION  ");
    // The bytes C9 and E9 differ by 0x20, as ASCII capitals and small letters do, yet both must
    // come back untouched. The z ends the second hex escape; a letter from a to f in its place
    // would be read as part of the escape.
    EXPECT_EQ(To_Lower_Case("ABC\xC9\xE9z\t "), "abc\xC9\xE9z\t ");
    EXPECT_EQ(To_Lower_Case("   "), "   ");
    EXPECT_EQ(To_Lower_Case(""), "");
    std::string s = "Mixed Case  ";
    Upper_Case_In_Place(s);
    EXPECT_EQ(s, "MIXED CASE  ");
    Lower_Case_In_Place(s);
    EXPECT_EQ(s, "mixed case  ");
}

TEST(TextCase, RemoveBlanksKeepsTheTrimmedLength) {
    // The length kept is that without trailing blanks: "  a b  " trims to 5 characters, its two
    // letters move to the front, and three blanks fill up to 5 again. Tabs are not blanks here.
    EXPECT_EQ(Remove_Blanks("  a b  "), "ab   ");
    EXPECT_EQ(Remove_Blanks("a\tb"), "a\tb");
    EXPECT_EQ(Remove_Blanks("    "), "");
}

TEST(TextSet, MembershipUnderCountAndLengthRules) {
    const std::vector<std::string> a = {"x,y,z", "x,y,z"};
    const std::vector<std::string> b = {"x,y,z", "-x,y,z"};
    EXPECT_TRUE(Same_Text_Set(a, 2, b, 2));  // repeated entries may match one entry
    // The test runs one way: each entry of the first list must occur in the second. Swapped,
    // "-x,y,z" finds no partner among the two copies of "x,y,z", so the same pair of lists gives
    // the other answer.
    EXPECT_FALSE(Same_Text_Set(b, 2, a, 2));
    EXPECT_FALSE(Same_Text_Set(a, 2, b, 3));
    const std::vector<std::string> padded = {"x,y,z ", "x,y,z "};
    EXPECT_FALSE(Same_Text_Set(a, 2, padded, 2));  // other declared length
    EXPECT_TRUE(Same_Text_Set({}, 0, {}, 0));
    // With equal counts of zero or less there is nothing to compare, and the answer is true
    // whatever the vectors hold.
    EXPECT_TRUE(Same_Text_Set(a, -1, b, -1));
}

TEST(TextSet, LargeListsGiveTheSameAnswer) {
    std::vector<std::string> a, b;
    for (int i = 0; i < 96; ++i) {
        // The number overwrites the first characters of ten blanks, so each entry has length 10.
        // Equal lengths matter, since lists of different text length are refused outright.
        a.push_back(std::string(10, ' ').replace(0, std::to_string(i).size(), std::to_string(i)));
        b.push_back(a.back());
    }
    std::reverse(b.begin(), b.end());
    EXPECT_TRUE(Same_Text_Set(a, 96, b, 96));
    // After the reversal b[5] holds the text of 90, so replacing it leaves exactly one entry of a
    // without a partner. The filler also has 10 characters, so the false answer comes from the
    // search and not from the length rule.
    b[5] = std::string(10, 'q');
    EXPECT_FALSE(Same_Text_Set(a, 96, b, 96));
}

TEST(TextField, RealToFieldText) {
    struct Case {
        float value;
        int width;
        const char* text;
    };
    // A positive value gives its first column to a blank while the number still fits. 123456789 is
    // too long for width 8 and turns to exponent form, which uses that column too; its negative
    // needs width 9 for the same two digits.
    const Case cases[] = {
        {3.14159f, 8, " 3.14159"},
        {-5.0f, 8, " -5.0000"},
        {123456789.0f, 8, "0.12E+09"},
        {-123456789.0f, 9, "-0.12E+09"},
        {0.5f, 8, " 0.50000"},
        {-0.0005f, 7, "-0.0005"},  // values in (-0.001, 0] count as positive
        {5.0f, 3, " 5."},
        {1234.5f, 7, " 1234.5"},
    };
    for (const Case& c : cases) EXPECT_EQ(Real_To_Field_Text(c.value, c.width), pad40(c.text)) << c.value;
    EXPECT_EQ(Real_To_Field_Text(std::numeric_limits<float>::quiet_NaN(), 6), pad40("   NaN"));
    // The sign of an infinity is dropped, and shorter names such as NaN are set against the right
    // edge of the width.
    EXPECT_EQ(Real_To_Field_Text(-std::numeric_limits<float>::infinity(), 3), pad40("INF"));
}

// ---------------------------------------------------------------------------------------
// Substrings and paths

TEST(TextParts, SubstringsAndPaths) {
    EXPECT_EQ(Count_Substring("a,b,,c", ","), 3);
    // Matches do not overlap: the search goes on after each hit, so "aaaa" holds two of "aa", not
    // three.
    EXPECT_EQ(Count_Substring("aaaa", "aa"), 2);
    EXPECT_EQ(Count_Substring("abc", "x"), 0);
    EXPECT_EQ(Count_Substring("a b c", "   "), 0);  // a blank part ends at once

    // The result is padded to the trimmed length of the input: 10 characters without the trailing
    // blanks, of which "c:\a" fills 4. When the separator is missing, the trimmed text comes back
    // with no padding.
    EXPECT_EQ(Text_Before_Last("c:\\a\\b.cif  ", "\\"), "c:\\a      ");
    EXPECT_EQ(Text_Before_Last("abc  ", "x"), "abc");
    EXPECT_EQ(Text_After_Last("c:\\a\\b.cif", "\\"), "b.cif");
    EXPECT_EQ(Text_After_Last("abc", "/"), "abc");
}

TEST(TextParts, PathsUseBothSeparatorsAndTheLastComponent) {
    // A path without a separator is returned whole rather than as an empty folder, so a caller
    // cannot take the result for a folder without checking.
    EXPECT_EQ(Folder_Of_Path("b.cif"), "b.cif");
    EXPECT_EQ(Folder_Of_Path("c:\\a\\b.cif"), "c:\\a");
    EXPECT_EQ(Folder_Of_Path("dir/sub/file.hkl"), "dir/sub");
    EXPECT_EQ(Extension_Of_Path("data.tar.gz"), ".gz");
    EXPECT_EQ(Extension_Of_Path("data.tar.gz", false), "gz");
    EXPECT_EQ(Extension_Of_Path("README"), "");
    // Only a point after the last separator starts an extension; the points in ".." or in a folder
    // name do not count.
    EXPECT_EQ(Extension_Of_Path("../run1/file"), "");
    EXPECT_EQ(Extension_Of_Path("my.dir\\file"), "");
    EXPECT_EQ(Extension_Of_Path("my.dir/file.CIF"), ".CIF");
}

// ---------------------------------------------------------------------------------------
// Fraction texts

TEST_F(TextState, FractionTexts) {
    struct Case {
        float value;
        const char* text;
    };
    // The sign follows the value before rounding: 1e-6 counts as the integer 0 but keeps its plus,
    // while -1e-6 gives a bare "0". 11.5 is still a fraction because 23 is within the numerator
    // limit of 24. Numbers too wide for their field become asterisks, not an error.
    const Case cases[] = {
        {0.0f, "0"},          {2.0f, "+2"},          {-3.0f, "-3"},          {0.5f, "+1/2"},
        {-0.375f, "-3/8"},    {0.0416667f, "+1/24"}, {-0.9166667f, "-11/12"}, {0.123456f, "+0.1235"},
        {-0.123456f, "-0.1235"}, {1e-6f, "+0"},      {-1e-6f, "0"},          {0.999999f, "+1"},
        {12.0f, "+12"},       {11.5f, "+23/2"},      {1000.0f, "+***"},      {12345.6f, "+*********"},
    };
    for (const Case& c : cases) EXPECT_EQ(Real_To_Fraction_Text(c.value), c.text) << c.value;
    EXPECT_EQ(Real_To_Fraction_Text_10(-0.375f), "-3/8      ");
}

TEST_F(TextState, NinthsFractionTexts) {
    struct Case {
        float value;
        const char* text;
    };
    // This variant has a smaller set of fractions: 0.1 comes out as a decimal here, although
    // FRAC_TRANS_2DIG writes it as 1/10. Decimals have three places when positive and four when
    // negative, and the field overflows already at 100.
    const Case cases[] = {
        {0.1f, "+0.100"}, {-0.1f, "-0.1000"}, {1.5f, "+3/2"}, {100.0f, "+**"},
        {-100.0f, "***"}, {4.5f, "+9/2"},    {0.25f, "+1/4"},
    };
    for (const Case& c : cases) EXPECT_EQ(Ninths_Fraction_Text(c.value), c.text) << c.value;
}

TEST_F(TextState, FractionSearchFollowsTheTolerance) {
    // With a loose tolerance the first pair (numerators outermost) wins: 0.34 is 1/3.
    Numeric_Tools::Set_Tolerance(0.02f);
    EXPECT_EQ(Real_To_Fraction_Text(0.34f), "+1/3");
    EXPECT_EQ(Real_To_Fraction_Text(0.26f), "+1/4");
    Numeric_Tools::Set_Tolerance(1e-3f);
    // 0.3335 is about 0.00017 from 1/3, inside the tolerance of 0.001. For 0.34 the distance is
    // 0.0067, and no other fraction up to 24 is close enough, so the decimal form is used.
    EXPECT_EQ(Real_To_Fraction_Text(0.3335f), "+1/3");
    EXPECT_EQ(Real_To_Fraction_Text(0.34f), "+0.3400");
}

TEST_F(TextState, FractionSearchAgreesWithTheFullScan) {
    // Every value near a fraction (on it, and just inside and outside the tolerance) gets the
    // pair a scan of all numerators, then all denominators, finds first.
    auto full_scan = [](float v) -> std::string {
        // Whole numbers must be sorted out first, or the scan would report 2 as 4/2.
        if (Numeric_Tools::Is_Integral_Value(v)) return "integer";
        const float a = std::fabs(v);
        // The numerator loop is the outer one, so the smallest numerator wins: 0.5 stops at 1/2
        // and never reaches 2/4.
        for (int i = 1; i <= 24; ++i)
            for (int j = 2; j <= 24; ++j)
                if (Numeric_Tools::Is_Negligible(static_cast<float>(i) / static_cast<float>(j) - a))
                    return std::string(v > 0 ? "+" : "-") + std::to_string(i) + "/" + std::to_string(j);
        return "decimal";
    };
    for (float tol : {1e-5f, 1e-3f, 0.01f}) {
        Numeric_Tools::Set_Tolerance(tol);
        // With denominator 24 the values run up to 13, past 12, the largest quotient the search
        // can form. This covers the values for which no fraction exists as well.
        for (int j = 2; j <= 24; ++j)
            for (int i = -24 * 13; i <= 24 * 13; ++i)
                for (float d : {0.0f, 0.9f * tol, -0.9f * tol, 1.1f * tol, -1.1f * tol}) {
                    const float v = static_cast<float>(i) / static_cast<float>(j) + d;
                    const std::string expected = full_scan(v);
                    const std::string text = Real_To_Fraction_Text(v);
                    // For these two outcomes only the absence of a slash is checked, as their
                    // digits are covered by the worked cases. A wrong fraction stops the test at
                    // once, since thousands of further values would repeat the failure.
                    if (expected == "integer" || expected == "decimal")
                        EXPECT_EQ(text.find('/'), std::string::npos) << v << " " << text;
                    else
                        ASSERT_EQ(text, expected) << v << " tol " << tol;
                }
    }
}

TEST_F(TextState, FractionVectors) {
    // In a vector the plus signs are dropped, while minus signs stay.
    EXPECT_EQ(FRAC_TRANS_2DIG({0.5f, -0.25f, 0.0f}), "(1/2,-1/4,0)");
    EXPECT_EQ(FRAC_TRANS_2DIG({0.1f, 0.0f, -0.7f}), "(1/10,0,-7/10)");
    EXPECT_EQ(FRAC_TRANS_2DIG({1.0f / 3.0f, 2.0f / 3.0f, 1.0f / 6.0f}), "(1/3,2/3,1/6)");
    EXPECT_EQ(FRAC_TRANS_2DIG({0.0f, 0.0f, 0.0f}), "(0,0,0)");
    // Tiny components of either sign lose their sign altogether, unlike the single text "+0" for
    // 1e-6.
    EXPECT_EQ(FRAC_TRANS_2DIG({1e-6f, -1e-6f, 2.0f}), "(0,0,2)");
    // The components follow the formats of Ninths_Fraction_Text, which explains the three places
    // of 0.100 beside the four of -0.7000.
    EXPECT_EQ(Padded_Fraction_Vector({0.1f, 0.0f, -0.7f}), "(0.100,0,-0.7000)");
    EXPECT_EQ(Padded_Fraction_Vector({0.5f, 1.0f / 3.0f, -0.75f}), "(1/2,1/3,-3/4)");
}

// ---------------------------------------------------------------------------------------
// Free unit

TEST(FreeUnit, FirstUnitWithoutAnOpenFile) {
    const std::string path = (std::filesystem::temp_directory_path() / "text_tools_free_unit.txt").string();
    {
        // The units are opened as existing files, so an empty one has to be there first. One file
        // serves for all units.
        std::FILE* f = std::fopen(path.c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fclose(f);
    }
    ASSERT_EQ(base::open_unit(7, path, base::OpenMode::Old), 0);
    ASSERT_EQ(base::open_unit(8, path, base::OpenMode::Old), 0);
    EXPECT_EQ(Free_Logical_Unit(), 9);
    EXPECT_EQ(Free_Logical_Unit(), 9);  // nothing is reserved
    base::close_unit(7);
    // The search starts from 7 each time, so a unit closed lower down is found before the next
    // higher one.
    EXPECT_EQ(Free_Logical_Unit(), 7);
    base::close_unit(8);

    bool all_open = true;
    // Each open unit takes a file descriptor, and the process may run out of them before 499. The
    // loop stops at the first refusal, and the full case is then left unchecked.
    for (int u = 7; u <= 499 && all_open; ++u) all_open = base::open_unit(u, path, base::OpenMode::Old) == 0;
    if (all_open) {
        EXPECT_EQ(Free_Logical_Unit(), -1);
    }
    // The units are closed before the file is removed and before the skip, because GTEST_SKIP
    // leaves the function. Units left open would change the answers of later tests.
    for (int u = 7; u <= 499; ++u) base::close_unit(u);
    std::filesystem::remove(path);
    if (!all_open) GTEST_SKIP() << "too few file descriptors to fill every unit";
}

// ---------------------------------------------------------------------------------------
// Values with uncertainties

TEST_F(TextState, SetNumStdWorkedExamples) {
    struct Case {
        float value, esd;
        const char* text;
    };
    // An uncertainty starting with 1 keeps two digits, others one: 0.015 gives (15) on three
    // decimals, 0.0023 gives (2). From 10 upwards it is written whole, as in 100(25). A zero
    // uncertainty gives the plain number without parentheses.
    const Case cases[] = {
        {1.23456f, 0.0023f, " 1.235(2)"},
        {12.5f, 0.5f, " 12.5(5)"},
        {-0.1234f, 0.015f, "-0.123(15)"},
        {100.0f, 25.0f, " 100(25)"},
        {5.3f, 0.0f, " 5.30000"},
        {-5.3f, 0.0f, "-5.3000"},
        {0.5f, 0.1f, " 0.50(10)"},
    };
    for (const Case& c : cases) EXPECT_EQ(SetNum_Std(c.value, c.esd), c.text) << c.value << " " << c.esd;
    EXPECT_FALSE(Err_Text);
}

TEST_F(TextState, SetNumStdDecidesDecimalsOnTheDecimalUncertainty) {
    // 0.02 and its powers-of-ten relatives fall just below 2 after repeated single-precision
    // products; they must still give "(2)".
    struct Case {
        float value, esd;
        const char* text;
    };
    // The number of decimals is chosen before rounding: 0.0196 starts with 1, so it gets three
    // decimals and rounds to (20), not (2). A half rounds up, so 2.5 gives (3). An uncertainty as
    // small as 5e-9 is treated as zero, while 1e-8 still counts.
    const Case cases[] = {
        {1.23456f, 0.02f, " 1.23(2)"},
        {1.23456f, 0.0002f, " 1.2346(2)"},
        {1.23456f, 2e-5f, " 1.23456(2)"},
        {1.23456f, 0.019f, " 1.235(19)"},
        {1.23456f, 0.0196f, " 1.235(20)"},
        {1.23456f, 0.00195f, " 1.2346(20)"},
        {7.0f, 2.0f, " 7(2)"},
        {7.0f, 2.5f, " 7(3)"},
        {1.0f, 1.0e-8f, " 1.000000000(10)"},
        {1.0f, 5.0e-9f, " 1.00000"},
        {-123456.7f, 0.02f, "-123456.70(2)"},  // wider than n + 6: widened, never asterisks
    };
    for (const Case& c : cases) EXPECT_EQ(SetNum_Std(c.value, c.esd), c.text) << c.value << " " << c.esd;
}

TEST_F(TextState, SetNumStdSpecialValuesAndNegativeUncertainty) {
    EXPECT_EQ(SetNum_Std(std::numeric_limits<float>::quiet_NaN(), 0.0f), " NaN");
    EXPECT_EQ(SetNum_Std(std::numeric_limits<float>::infinity(), 0.0f), " INF");
    EXPECT_EQ(SetNum_Std(-std::numeric_limits<float>::infinity(), 0.0f), " INF");
    EXPECT_FALSE(Err_Text);

    // A negative uncertainty yields an empty text together with the error, whereas NaN and
    // infinities are ordinary results that leave the flag alone.
    EXPECT_EQ(SetNum_Std(1.0f, -0.1f), "");
    EXPECT_TRUE(Err_Text);
    EXPECT_EQ(base::trim(Err_Text_Mess), "A negative standard deviation was passed on SetNum_Std procedure!");
    EXPECT_EQ(Err_Text_Mess.size(), 150u);
    // A later success does not clear it.
    EXPECT_EQ(SetNum_Std(1.23456f, 0.0023f), " 1.235(2)");
    EXPECT_TRUE(Err_Text);
    Clear_Text_Error();
    EXPECT_FALSE(Err_Text);
    // The cleared message is 150 blanks, not an empty string, so it must be trimmed before a test
    // for emptiness.
    EXPECT_EQ(Err_Text_Mess, std::string(150, ' '));
}

}  // namespace
