// Numbers and words of a line: GETNUM, values with uncertainties, words.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cstdint>
#include <cmath>
#include <string>
#include <vector>

#include "base/Text.h"
#include "zanf/Text_Tools.h"

using namespace Text_Tools;

namespace {

// Err_Text_Mess is kept at a fixed 150 characters, so it is trimmed before it is compared with a
// plain literal.
std::string message() { return base::trim(Err_Text_Mess); }

// The count starts at -1, a value no reading gives, so that a call which leaves it unset shows up.
struct Numbers {
    std::array<float, 8> values{};
    std::array<int, 8> ints{};
    int count = -1;
};

Numbers getnum(std::string_view line) {
    Numbers n;
    // Both arrays are filled with 7 beforehand, so an entry that GETNUM does not reset cannot pass
    // for a zero.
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
    // The integer is the whole part of the mantissa and ignores the exponent: 3E2 gives 300 as a
    // value but 3 as an integer.
    EXPECT_EQ(n.ints[2], 3);
    EXPECT_EQ(n.values[3], 0.0f);  // every entry is reset
    EXPECT_EQ(n.ints[7], 0);

    struct Case {
        const char* word;
        float value;
        int integer;
    };
    // A second point is skipped, so 1.2.3 reads as 1.23. A lone sign or point counts as a number
    // without digits, hence zero. Integers are cut towards zero: -3.9 gives -3.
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
    // The float comparison above treats -0 and 0 as equal, so the sign has to be checked
    // separately.
    EXPECT_TRUE(std::signbit(n.values[0]));  // a negative zero
    n = getnum("      ");
    // A blank line is no error here, while Read_Values_With_Esd reports one for the same input.
    EXPECT_EQ(n.count, 0);
    EXPECT_FALSE(Err_Text);
}

TEST(Getnum, RefusedWords) {
    struct Case {
        const char* line;
        const char* message;
        int count;
    };
    // Reading stops at the first bad word and the count holds the numbers before it, so the 7 in
    // "5 x 7" is never reached. A character that cannot occur in a number gives the first message;
    // one that may occur but stands in the wrong place, like the minus in 1-2, gives the second. A
    // plus is accepted only right after an E.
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
    // GETNUM resets the error state on entry, so the flag tells about the last call only.
    // SetNum_Std does not do this and leaves an earlier error standing.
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
    // The numbers that fitted are kept, and the count equals the capacity, so only Err_Text tells
    // a full array from a line that was too long.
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
    // The lowest int is written as a difference because 2147483648 does not fit an int before the
    // minus is applied.
    EXPECT_EQ(n.ints[1], -2147483647 - 1);
    // Neighbouring floats near 1e14 lie about 8.4e6 apart, so the margin of 1e8 leaves room for
    // about twelve such steps from summing digit by digit.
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
    // The 7s serve the same end as in getnum: stale entries would show.
    e.values.fill(7.0f);
    e.esds.fill(7.0f);
    Read_Values_With_Esd(line, e.values, e.esds, e.count);
    return e;
}

// The digit-by-digit reading as it was first written: every digit weighted by a fresh
// std::pow(10, k). The table of powers must give the same floats on every kind of word.
struct Reference {
    bool ok = false;
    float value = 0.0f;
    int integer = 0;
};

Reference reference_word(std::string w) {
    for (char& c : w) c = base::upper(c);
    const int len = static_cast<int>(w.size());
    for (int i = 0; i < len; ++i) {
        const char c = w[static_cast<std::size_t>(i)];
        const bool digit = c >= '0' && c <= '9';
        // The plus test looks for a capital E, so the word must be in upper case before this loop.
        if (!(digit || c == '.' || c == '-' || c == 'E' || (c == '+' && i > 0 && w[static_cast<std::size_t>(i - 1)] == 'E')))
            return {};
    }
    const bool negative = len > 0 && w[0] == '-';
    // Positions count from 1, as base::index gives them with 0 for not found; hence the i - 1 at
    // each access to the string.
    const int start = negative ? 2 : 1;
    const int p = base::index(w, ".");
    const int e = base::index(w, "E");
    const int mantissa_end = e > 0 ? e - 1 : len;
    // k is the power of ten of the first digit: in 123.45 the point is at 4, so k = 4 - 1 - 1 = 2
    // and the weights run 100, 10, 1, 0.1, 0.01. Without a point the place after the mantissa
    // stands in for it.
    int k = (p > 0 ? p : mantissa_end + 1) - start - 1;
    float sum = 0.0f;
    long long whole = 0;
    for (int i = start; i <= mantissa_end; ++i) {
        const char c = w[static_cast<std::size_t>(i - 1)];
        // The point is passed over without lowering k, which is why further points do no harm to
        // the weights.
        if (c == '.') continue;
        if (c < '0' || c > '9') return {};
        // The sum must run from left to right in single precision. Another order, or a double sum,
        // would round differently and break the bit comparison.
        sum = sum + static_cast<float>(c - '0') * std::pow(10.0f, static_cast<float>(k));
        // Only digits before the point count. The cap is one above INT_MAX, so that the negated
        // value can still reach INT_MIN, and it keeps the product far from overflow however long
        // the word is.
        if (k >= 0) whole = std::min(whole * 10 + (c - '0'), 1LL + INT_MAX);
        --k;
    }
    int exponent = 0;
    bool negative_exponent = false;
    if (e > 0) {
        int i = e + 1;
        if (i <= len && w[static_cast<std::size_t>(i - 1)] == '-') {
            negative_exponent = true;
            ++i;
        } else if (i <= len && w[static_cast<std::size_t>(i - 1)] == '+') {
            ++i;
        }
        for (; i <= len; ++i) {
            const char c = w[static_cast<std::size_t>(i - 1)];
            if (c < '0' || c > '9') return {};
            // The cap keeps a long exponent from overflowing the int, and is still far beyond the
            // range of a float. An E without digits leaves the exponent at 0, so 1E is a valid 1.
            exponent = std::min(exponent * 10 + (c - '0'), 100000);
        }
    }
    // The scale comes from the library's own helper, so this reference checks the weights of the
    // mantissa digits and not the power used for the exponent.
    const float scale = detail::pow10_int(exponent);
    float v = negative ? -sum : sum;
    // A negative exponent divides by the power instead of multiplying by its inverse, which is not
    // exact in binary and could change the last bit.
    if (e > 0) v = negative_exponent ? v / scale : v * scale;
    const int n = negative ? static_cast<int>(std::max(-whole, static_cast<long long>(INT_MIN)))
                           : static_cast<int>(std::min(whole, static_cast<long long>(INT_MAX)));
    return {true, v, n};
}

TEST(Getnum, DigitWeightsMatchThePowerFunction) {
    // Fixed words: exponents, signs, case, bad characters, long mantissas, points anywhere.
    std::vector<std::string> words = {"0", "-0", "1", "-1", "12345678901234567890", "0.000000000000000000000000000000000000000000001234",
                                      "3.14159265358979323846", "-2.5e3", "2.5E-3", "1e+10", "1E38", "1e-45", "9.99e37",
                                      "123.456.789", ".5", "5.", "-.25", "1-2", "--1", "1e", "e5", "+5", "1x", "1E+", "1.5d3",
                                      std::string(70, '9'), "0." + std::string(60, '3'), std::string(45, '1') + ".5e-40"};
    // And generated ones from the characters a number field can hold.
    const std::string alphabet = "0123456789012345678901234567890123456789.-eE+";
    // A fixed seed gives the same 20000 words on each run. The unsigned arithmetic wraps at 32
    // bits by definition, and the shifts below leave out the low bits, which repeat after short
    // periods in such a generator.
    std::uint32_t seed = 12345u;
    for (int n = 0; n < 20000; ++n) {
        seed = seed * 1664525u + 1013904223u;
        const std::size_t length = 1 + (seed >> 8) % 24u;
        std::string w;
        for (std::size_t i = 0; i < length; ++i) {
            seed = seed * 1664525u + 1013904223u;
            // Mostly digits with one point, so that most words are numbers.
            const std::size_t pick = (seed >> 10) % (i == 2 ? alphabet.size() : 40u);
            w += alphabet[pick];
        }
        words.push_back(w);
    }
    for (const std::string& w : words) {
        const Reference want = reference_word(w);
        const Numbers got = getnum("  " + w + " ");
        ASSERT_EQ(!Err_Text, want.ok) << w;
        if (!want.ok) continue;
        ASSERT_EQ(got.count, 1) << w;
        // Comparing the bits tells -0 from 0 and admits no rounding at all. It also works for a
        // result that is not a number, which never equals itself as a float.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(got.values[0]), std::bit_cast<std::uint32_t>(want.value)) << w;
        EXPECT_EQ(got.ints[0], want.integer) << w;
        // The value-with-uncertainty reader takes the same road.
        std::array<float, 2> values{}, esds{};
        int count = 0;
        // The added uncertainty must leave the value unchanged to the last bit, even where the
        // word has an exponent.
        Read_Values_With_Esd(w + "(3)", values, esds, count);
        ASSERT_FALSE(Err_Text) << w;
        EXPECT_EQ(std::bit_cast<std::uint32_t>(values[0]), std::bit_cast<std::uint32_t>(want.value)) << w;
    }
}

TEST(ValuesWithEsd, ReadsValuesAndUncertainties) {
    struct Case {
        const char* line;
        std::vector<float> values, esds;
    };
    // The digits in parentheses count in units of the last decimal: 1.2345(12) has four decimals,
    // so 12 becomes 0.0012. A value without parentheses gets an uncertainty of 0. Text from "!" or
    // "#" onwards is not read, and a line with nothing before it is no error.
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
        // The longest case has three values in arrays of six, so this entry exists, and its 7 must
        // have been reset.
        EXPECT_EQ(e.values[e.count], 0.0f);
    }
}

TEST(ValuesWithEsd, Failures) {
    struct Case {
        const char* line;
        const char* message;
        int count;
    };
    // Parentheses that are missing or out of order are refused before the value is stored. In
    // 1.2(x) the value is already in place when its uncertainty fails, so it is counted.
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
    // The value read before the failure stays available, with 0 for its uncertainty.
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
    // The line keeps its 19 characters: the rest moves to the front and blanks fill the end. The
    // second output is the length of the rest without them, here 10, and the old content of word
    // is overwritten.
    EXPECT_EQ(line, "beta gamma         ");
    EXPECT_EQ(rest, 10);
    EXPECT_EQ(word, "alpha");
    EXPECT_EQ(length, 5);

    line = "x";
    Cut_First_Word(line, &rest, &word, &length);
    // Taking the only word leaves blanks, not an empty string, so a loop over the words should
    // watch the returned length or the rest, not line.empty().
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
    // A blank line gives an empty word and zero lengths, which is how a caller sees that no word
    // is left.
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

    // A quote opens a quoted word only as its first character, so x"y stays one word and its quote
    // needs no partner.
    Split_Words("x\"y lead\"z", dire, count);  // quotes inside a word are ordinary
    ASSERT_EQ(count, 2);
    EXPECT_EQ(dire[0], "x\"y");
    EXPECT_EQ(dire[1], "lead\"z");

    // The closing quote ends the word by itself, so next follows without a blank between them.
    Split_Words("\"  q  \"next", dire, count);  // leading blanks stay, trailing go
    ASSERT_EQ(count, 2);
    EXPECT_EQ(dire[0], "  q");
    EXPECT_EQ(dire[1], "next");

    // An empty pair of quotes ends the reading: the d behind it is not delivered and the count
    // stays at 1.
    Split_Words("a \"\" d", dire, count);
    EXPECT_EQ(count, 1);

    Split_Words("a \"b", dire, count);
    EXPECT_TRUE(Err_Text);
    EXPECT_EQ(message(), "Non balanced quotes!");
    // The words before the unclosed quote are still counted.
    EXPECT_EQ(count, 1);

    std::array<std::string, 2> two;
    Split_Words("a b c", two, count);
    EXPECT_EQ(message(), "Dimension of DIRE exceeded");
    // On overflow the count is one more than the array holds. Code that loops up to the count must
    // check Err_Text first, or it would read past the end.
    EXPECT_EQ(count, 3);
    EXPECT_EQ(two[0], "a");
    EXPECT_EQ(two[1], "b");
}

}  // namespace
