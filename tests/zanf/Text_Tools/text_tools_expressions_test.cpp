// Algebraic triplets, setting texts, separators and substring replacement.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Text.h"
#include "zanf/Text_Tools.h"

using namespace Text_Tools;

namespace {

std::string message() { return base::trim(Err_Text_Mess); }

class Expressions : public ::testing::Test {
protected:
    void SetUp() override { Clear_Text_Error(); }
    void TearDown() override { Clear_Text_Error(); }
};

TEST_F(Expressions, FractionValues) {
    EXPECT_FLOAT_EQ(Read_Fraction_Value("3/4"), 0.75f);
    EXPECT_FLOAT_EQ(Read_Fraction_Value("-1/3"), -1.0f / 3.0f);
    EXPECT_EQ(Read_Fraction_Value("-"), -1.0f);
    EXPECT_EQ(Read_Fraction_Value("+"), 1.0f);
    EXPECT_EQ(Read_Fraction_Value("   "), 1.0f);
    EXPECT_FLOAT_EQ(Read_Fraction_Value("0.25"), 0.25f);
    EXPECT_FALSE(Err_Text);

    EXPECT_EQ(Read_Fraction_Value("q"), 0.0f);
    EXPECT_TRUE(Err_Text);
    EXPECT_EQ(message(), " The provided symbol is illegal: q");
}

TEST_F(Expressions, ZeroDenominatorIsIllegal) {
    EXPECT_EQ(Read_Fraction_Value("1/0"), 0.0f);
    EXPECT_TRUE(Err_Text);
    EXPECT_EQ(message(), " The provided symbol is illegal: 0");
    Clear_Text_Error();
    EXPECT_EQ(Read_Fraction_Value("a/2"), 0.0f);
    EXPECT_EQ(message(), " The provided symbol is illegal: a");
}

TEST_F(Expressions, LinearExpressions) {
    struct Case {
        const char* component;
        Vec3 coefficients;
    };
    const Case cases[] = {
        {"x-y", {1, -1, 0}},      {"-x+1/2", {-1, 0, 0}},   {"2y-z/3", {0, 2, -1.0f / 3.0f}},
        {"x/2", {0.5f, 0, 0}},    {"-x/2", {-0.5f, 0, 0}},  {"1/2x", {0.5f, 0, 0}},
        {"+z", {0, 0, 1}},        {"-y+x", {1, -1, 0}},     {"x-y+z-1/2", {1, -1, 1}},
        {"1/4", {0, 0, 0}},       {"", {0, 0, 0}},
    };
    for (const Case& c : cases) {
        Vec3 v{9, 9, 9};
        Read_Linear_Expression(c.component, v, "xyz");
        for (int k = 0; k < 3; ++k) EXPECT_FLOAT_EQ(v[k], c.coefficients[k]) << c.component << " " << k;
        EXPECT_FALSE(Err_Text) << c.component;
    }
    Vec3 v{};
    Read_Linear_Expression("x-x", v, "xyz");
    EXPECT_TRUE(Err_Text);
    EXPECT_EQ(message(), " The provided symbol is illegal: x-x");
}

TEST_F(Expressions, TripletsAndSettings) {
    Mat3 m{};
    Read_Expression_Triplet("y, -x, z+1/2", m, "xyz");
    EXPECT_EQ(m, (Mat3{{{0, 1, 0}, {-1, 0, 0}, {0, 0, 1}}}));
    EXPECT_FALSE(Err_Text);

    Vec3 origin{9, 9, 9};
    Read_Setting_Text("a-b,a+b,c;1/2,0,0", m, origin);
    EXPECT_FALSE(Err_Text);
    EXPECT_EQ(m, (Mat3{{{1, -1, 0}, {1, 1, 0}, {0, 0, 1}}}));
    EXPECT_EQ(origin, (Vec3{0.5f, 0, 0}));

    Read_Setting_Text("(A,B,C;0,0,0)", m, origin);
    EXPECT_FALSE(Err_Text);
    EXPECT_EQ(m, (Mat3{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}));
    EXPECT_EQ(origin, (Vec3{0, 0, 0}));

    Read_Setting_Text("0,0,1/4;b,c,a", m, origin);  // the parts may be swapped
    EXPECT_EQ(m, (Mat3{{{0, 1, 0}, {0, 0, 1}, {1, 0, 0}}}));
    EXPECT_EQ(origin, (Vec3{0, 0, 0.25f}));

    Read_Setting_Text("x,y,z|0,1/2,0", m, origin, "xyz|");
    EXPECT_FALSE(Err_Text);
    EXPECT_EQ(origin, (Vec3{0, 0.5f, 0}));
}

TEST_F(Expressions, SettingTextFailures) {
    Mat3 m{};
    Vec3 origin{};
    Read_Setting_Text("a,b,c", m, origin);
    EXPECT_TRUE(Err_Text);
    EXPECT_EQ(message(), " No appropriate separator (;) is present in the input string:a,b,c");

    Read_Setting_Text("a,b,c;0,0", m, origin);
    EXPECT_EQ(message(), " Bad origin setting...: 0,0");

    Read_Setting_Text("a,b,c;", m, origin);
    EXPECT_EQ(message(), " Bad origin setting...:");

    Read_Setting_Text("a-a,b,c;0,0,0", m, origin);
    EXPECT_EQ(message(), " Bad matrix setting...:  The provided symbol is illegal: a-a");

    Read_Setting_Text("a,b,c;q,0,0", m, origin);
    EXPECT_EQ(message(), " Bad origing setting...:  The provided symbol is illegal: q :: q,0,0");
}

TEST_F(Expressions, MatricesWrittenAsTriplets) {
    struct Case {
        Mat3 m;
        const char* names;
        const char* text;
    };
    const Case cases[] = {
        {{{{0, -1, 0}, {1, -1, 0}, {0, 0, 1}}}, "xyz", "-y,x-y,z"},
        {{{{0.5f, 0, 0}, {0, 1, 0}, {0, 0, 1}}}, "xyz", "x/2,y,z"},
        {{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}, "abc", "a,b,c"},
        {{{{1, 1, 0}, {-1, 1, 0}, {0, 0, 1}}}, "abc", "a+b,-a+b,c"},
        {{{{1, 0, -1}, {0, 2, 0}, {-0.5f, 0, 1.5f}}}, "abc", "a-c,2b,-a/2+3c/2"},
        {{{{-1, 0, 0}, {0, -1, 0}, {1.0f / 3, 2.0f / 3, 1}}}, "xyz", "-x,-y,x/3+2y/3+z"},
        {{{{0, 0, 0}, {0, 1, 0}, {0, 0, 1}}}, "xyz", ",y,z"},
    };
    for (const Case& c : cases) EXPECT_EQ(Expression_From_Matrix(c.m, c.names), c.text) << c.text;
    // Read back, the texts give the matrices again.
    for (const Case& c : cases) {
        Mat3 back{};
        Read_Expression_Triplet(Expression_From_Matrix(c.m, c.names), back, c.names);
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) EXPECT_NEAR(back[i][j], c.m[i][j], 1e-6f) << c.text;
    }
}

TEST(Separators, LocateOutsideQuotesAndSubstrings) {
    EXPECT_EQ(Locate_Separators("a,\"b,c\",d", ','), (std::vector<int>{2, 8}));
    EXPECT_EQ(Locate_Separators("a,\"b,c,d", ','), (std::vector<int>{2}));  // quote to the end
    EXPECT_EQ(Locate_Separators("a b c  ", ' '), (std::vector<int>{2, 4}));
    EXPECT_EQ(Locate_Substrings("aaa", "aa "), (std::vector<int>{1, 2}));
    EXPECT_EQ(Locate_Substrings("x,y,z,x", "x"), (std::vector<int>{1, 7}));
    EXPECT_TRUE(Locate_Substrings("abc", "abcd").empty());
}

TEST(ReplaceSubstring, EveryOccurrenceAndTheTextLength) {
    std::string message = "old";
    std::string t = "x y x z   ";
    Replace_Substring(t, "x", "ab", message);
    EXPECT_EQ(t, "ab y ab z ");
    EXPECT_EQ(message, "");

    t = "aabb    ";
    Replace_Substring(t, "ab", "", message);  // occurrences made by a change go too
    EXPECT_EQ(t, "        ");

    t = "x y z";
    Replace_Substring(t, "x", "x1", message);  // the new text holds the old one: once each
    EXPECT_EQ(t, "x1 y ");

    t = "abcdef";
    Replace_Substring(t, "cd", "CDCDCD", message);
    EXPECT_EQ(t, "abCDCD");
}

TEST(ReplaceSubstring, BlankOldTextsEnd) {
    // A blank old text comes back with the padding at every round: the loop must still end.
    std::string message;
    std::string t = "ab  ";
    Replace_Substring(t, " ", "", message);
    EXPECT_EQ(t, "ab  ");
    t = "a   ";
    Replace_Substring(t, "  ", " ", message);
    EXPECT_EQ(t, "a   ");
    t = "a b";
    Replace_Substring(t, "", "x", message);
    EXPECT_EQ(t, "a b");
}

TEST(ReplaceSubstring, LongPiecesAreCutWithAWarning) {
    std::string message;
    std::string t = std::string(1100, 'a') + "xb";
    Replace_Substring(t, "x", "xx", message);
    EXPECT_EQ(message, " => Warning! ... string too long to be fetch into the splitted_string");
    EXPECT_EQ(t.size(), 1102u);
    EXPECT_EQ(base::trim(t), std::string(1024, 'a') + "xxb");
}

}  // namespace
