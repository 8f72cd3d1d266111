// Numbers and words of a line: GETNUM, values with uncertainties, words.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "base/Text.h"
#include "zanf/Text_Tools.h"

using namespace Text_Tools;

namespace {

std::string message() { return base::trim(Err_Text_Mess); }

struct Numbers {
    std::array<float, 8> values{};
    std::array<int, 8> ints{};
    int count = -1;
};

Numbers getnum(std::string_view line) {
    Numbers n;
    n.values.fill(7.0f);
    n.ints.fill(7);
    GETNUM(line, n.values, n.ints, n.count);
    return n;
}

TEST(Getnum, ReadsEveryWord) {
    Numbers n = getnum("1.5 -2 3E2");
    EXPECT_FALSE(Err_Text);
    ASSERT_EQ(n.count, 3);
    EXPECT_FLOAT_EQ(n.values[0], 1.5f);
    EXPECT_FLOAT_EQ(n.values[1], -2.0f);
    EXPECT_FLOAT_EQ(n.values[2], 300.0f);
    EXPECT_EQ(n.ints[0], 1);
    EXPECT_EQ(n.ints[1], -2);
    EXPECT_EQ(n.ints[2], 3);
    EXPECT_EQ(n.values[3], 0.0f);  // every entry is reset
    EXPECT_EQ(n.ints[7], 0);

    struct Case {
        const char* word;
        float value;
        int integer;
    };
    const Case cases[] = {
        {"1.5e-2", 0.015f, 1},  {"1.0E+02", 100.0f, 1}, {"1.2.3", 1.23f, 1}, {"-", 0.0f, 0},
        {".", 0.0f, 0},         {"2E3", 2000.0f, 2},    {"12.7", 12.7f, 12}, {"-3.9", -3.9f, -3},
        {"0.0123", 0.0123f, 0}, {"123456", 123456.0f, 123456},
    };
    for (const Case& c : cases) {
        n = getnum(c.word);
        ASSERT_EQ(n.count, 1) << c.word;
        EXPECT_FLOAT_EQ(n.values[0], c.value) << c.word;
        EXPECT_EQ(n.ints[0], c.integer) << c.word;
        EXPECT_FALSE(Err_Text) << c.word;
    }
    n = getnum("-");
    EXPECT_TRUE(std::signbit(n.values[0]));  // a negative zero
    n = getnum("      ");
    EXPECT_EQ(n.count, 0);
    EXPECT_FALSE(Err_Text);
}

TEST(Getnum, RefusedWords) {
    struct Case {
        const char* line;
        const char* message;
        int count;
    };
    const Case cases[] = {
        {"5 x 7", "The variable cannot be computed as a number in GETNUM", 1},
        {"1-2", "Limits of digit variable exceeded in GETNUM", 0},
        {"1E2.5", "Limits of digit variable exceeded in GETNUM", 0},
        {"+5", "The variable cannot be computed as a number in GETNUM", 0},
        {"3 5+", "The variable cannot be computed as a number in GETNUM", 1},
    };
    for (const Case& c : cases) {
        Numbers n = getnum(c.line);
        EXPECT_TRUE(Err_Text) << c.line;
        EXPECT_EQ(message(), c.message) << c.line;
        EXPECT_EQ(n.count, c.count) << c.line;
    }
    EXPECT_EQ(Err_Text_Mess.substr(0, 55), "The variable cannot be computed as a number in GETNUM  ");
    // A successful call clears the state by itself.
    getnum("4");
    EXPECT_FALSE(Err_Text);
    EXPECT_EQ(Err_Text_Mess, std::string(150, ' '));
}

TEST(Getnum, StopsAtTheEndOfItsArrays) {
    std::array<float, 2> values{};
    std::array<int, 2> ints{};
    int count = 0;
    GETNUM("1 2 3 4", values, ints, count);
    EXPECT_TRUE(Err_Text);
    EXPECT_EQ(message(), GETNUM_ARRAYS_FULL_MESSAGE);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(values[1], 2.0f);
    std::array<int, 1> fewer{};
    GETNUM("1 2", values, fewer, count);  // the shorter array sets the capacity
    EXPECT_EQ(count, 1);
    EXPECT_TRUE(Err_Text);
}

TEST(Getnum, HugeWordsSaturate) {
    Numbers n = getnum("99999999999999 -99999999999999");
    ASSERT_EQ(n.count, 2);
    EXPECT_EQ(n.ints[0], 2147483647);
    EXPECT_EQ(n.ints[1], -2147483647 - 1);
    EXPECT_NEAR(n.values[0], 1e14f, 1e8f);
    n = getnum("1E99999");
    EXPECT_TRUE(std::isinf(n.values[0]));
}

struct Esds {
    std::array<float, 6> values{};
    std::array<float, 6> esds{};
    int count = -1;
};

Esds read_esd(std::string_view line) {
    Esds e;
    e.values.fill(7.0f);
    e.esds.fill(7.0f);
    Read_Values_With_Esd(line, e.values, e.esds, e.count);
    return e;
}

TEST(ValuesWithEsd, ReadsValuesAndUncertainties) {
    struct Case {
        const char* line;
        std::vector<float> values, esds;
    };
    const Case cases[] = {
        {"1.2345(12) 7 -0.5(3)", {1.2345f, 7.0f, -0.5f}, {0.0012f, 0.0f, 0.3f}},
        {"123(4)", {123.0f}, {4.0f}},
        {"12.(3)", {12.0f}, {3.0f}},
        {"0.0123(4) ! comment", {0.0123f}, {0.0004f}},
        {"5.1(2) # note", {5.1f}, {0.2f}},
        {"90(1)x", {90.0f}, {1.0f}},  // what follows ")" is ignored
        // In exponent form the uncertainty counts the decimals of the mantissa only.
        {"1.5E3(2)", {1500.0f}, {200.0f}},
        {"1.5E-10(2)", {1.5e-10f}, {2e-11f}},
        {"1.25e+2(5)", {125.0f}, {5.0f}},
        {"15E3(2)", {15000.0f}, {2000.0f}},
        {"! only a comment", {}, {}},
    };
    for (const Case& c : cases) {
        Esds e = read_esd(c.line);
        EXPECT_FALSE(Err_Text) << c.line;
        ASSERT_EQ(e.count, static_cast<int>(c.values.size())) << c.line;
        for (std::size_t k = 0; k < c.values.size(); ++k) {
            EXPECT_FLOAT_EQ(e.values[k], c.values[k]) << c.line;
            EXPECT_FLOAT_EQ(e.esds[k], c.esds[k]) << c.line;
        }
        EXPECT_EQ(e.values[e.count], 0.0f);
    }
}

TEST(ValuesWithEsd, Failures) {
    struct Case {
        const char* line;
        const char* message;
        int count;
    };
    const Case cases[] = {
        {"1.2(3", "Wrong format using Standard values", 0},
        {"1.2)3(", "Wrong format using Standard values", 0},
        {"5 1.2)", "Wrong format using Standard values", 1},
        {"1.2(x)", "Bad format", 1},
        {"abc", "Bad format", 0},
        {"(3)", "Bad format", 0},
        {"   ", "Blank line", 0},
    };
    for (const Case& c : cases) {
        Esds e = read_esd(c.line);
        EXPECT_TRUE(Err_Text) << c.line;
        EXPECT_EQ(message(), c.message) << c.line;
        EXPECT_EQ(e.count, c.count) << c.line;
    }
    Esds e = read_esd("1.2(x)");
    EXPECT_FLOAT_EQ(e.values[0], 1.2f);
    EXPECT_EQ(e.esds[0], 0.0f);

    std::array<float, 1> values{}, esds{};
    int count = 0;
    Read_Values_With_Esd("1(1) 2(2)", values, esds, count);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(message(), ESD_ARRAYS_FULL_MESSAGE);
}

TEST(Words, CutFirstWord) {
    std::string line = "  alpha  beta gamma";
    int rest = -1, length = -1;
    std::string word = "old";
    Cut_First_Word(line, &rest, &word, &length);
    EXPECT_EQ(line, "beta gamma         ");
    EXPECT_EQ(rest, 10);
    EXPECT_EQ(word, "alpha");
    EXPECT_EQ(length, 5);

    line = "x";
    Cut_First_Word(line, &rest, &word, &length);
    EXPECT_EQ(line, " ");
    EXPECT_EQ(word, "x");
    EXPECT_EQ(length, 1);
    EXPECT_EQ(rest, 0);

    line = "  whole";
    Cut_First_Word(line, &rest, &word, &length);
    EXPECT_EQ(word, "whole");
    EXPECT_EQ(length, 5);
    EXPECT_EQ(line, "       ");

    line = "    ";
    Cut_First_Word(line, &rest, &word, &length);
    EXPECT_EQ(word, "");
    EXPECT_EQ(length, 0);
    EXPECT_EQ(rest, 0);

    line = "one two";
    Cut_First_Word(line);  // outputs are optional
    EXPECT_EQ(line, "two    ");
}

TEST(Words, SplitWordsWithQuotes) {
    std::array<std::string, 5> dire;
    int count = 0;
    Split_Words("a \"b c\" d", dire, count);
    EXPECT_FALSE(Err_Text);
    ASSERT_EQ(count, 3);
    EXPECT_EQ(dire[0], "a");
    EXPECT_EQ(dire[1], "b c");
    EXPECT_EQ(dire[2], "d");

    Split_Words("x\"y lead\"z", dire, count);  // quotes inside a word are ordinary
    ASSERT_EQ(count, 2);
    EXPECT_EQ(dire[0], "x\"y");
    EXPECT_EQ(dire[1], "lead\"z");

    Split_Words("\"  q  \"next", dire, count);  // leading blanks stay, trailing go
    ASSERT_EQ(count, 2);
    EXPECT_EQ(dire[0], "  q");
    EXPECT_EQ(dire[1], "next");

    Split_Words("a \"\" d", dire, count);
    EXPECT_EQ(count, 1);

    Split_Words("a \"b", dire, count);
    EXPECT_TRUE(Err_Text);
    EXPECT_EQ(message(), "Non balanced quotes!");
    EXPECT_EQ(count, 1);

    std::array<std::string, 2> two;
    Split_Words("a b c", two, count);
    EXPECT_EQ(message(), "Dimension of DIRE exceeded");
    EXPECT_EQ(count, 3);
    EXPECT_EQ(two[0], "a");
    EXPECT_EQ(two[1], "b");
}

}  // namespace
