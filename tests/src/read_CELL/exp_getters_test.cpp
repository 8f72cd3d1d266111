// The experiment-file value getters and the angle conversion.
#include <gtest/gtest.h>

#include <cmath>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "base/Text.h"
#include "src/read_CELL.h"

namespace {

// One getter call on a line of fixed length: the line as given, with blanks to its end.
struct GetterCase {
    const char* what;
    std::string line;
    std::string key;
    char final_char;
    std::variant<float, int, std::string> preset;    // the kind of getter, and the value before the call
    std::variant<float, int, std::string> expected;  // the value after it
    std::string line_after;                          // without its trailing blanks
};

// The type held by the preset selects the getter, so exactly one of the three branches runs. The
// getters edit the line in place and must keep its length, moving the rest forward and filling up
// with blanks; the ten added blanks and the size check below cover this. The trimmed result keeps
// its leading blanks, which the table relies on.
std::string call(const GetterCase& c, std::variant<float, int, std::string>& value) {
    std::string line = c.line + std::string(10, ' ');
    value = c.preset;
    if (auto* r = std::get_if<float>(&value)) GET_REAL_VALUE_FROM_EXP(c.key, *r, c.final_char, line);
    if (auto* i = std::get_if<int>(&value)) GET_INT_VALUE_FROM_EXP(c.key, *i, c.final_char, line);
    if (auto* s = std::get_if<std::string>(&value)) GET_STRING_FROM_EXP(c.key, *s, c.final_char, line);
    EXPECT_EQ(line.size(), c.line.size() + 10) << c.what;
    return base::trim(line);
}

}  // namespace

TEST(ExpGetters, OneCallTable) {
    // Reading 'step': also removes the 'dx' entry in front of it, since the line is dropped from
    // its beginning through the final character. Keys therefore have to be asked for in the order
    // in which they stand.
    const std::string scan = "{'dx': 40.0, 'step': 0.0087266, 'angle': 'omega', 'end': 0.5}";
    // The number getters use the text from the key to the first final character and take its first
    // item: "0.5 0.7," gives 0.5 and both items are dropped. If that text is no valid number, the
    // preset stays but the text is still used up, as with None, 1.5 for an integer, or 4294967296,
    // which is 2^32. The text getter removes the key and the blanks after it but leaves the value
    // in the line, and its result is filled or cut to 8 characters. Without a final character the
    // preset stays, though the key is gone.
    const std::vector<GetterCase> cases = {
        {"wavelength to the closing brace: the line is used up", "'wavelength': 0.71073}", "'wavelength'", '}',
         -1.0f, 0.71073f, ""},
        {"the number getter drops its value and final character", scan, "'step':", ',', -1.0f, 0.0087266f,
         " 'angle': 'omega', 'end': 0.5}"},
        {"trailing blanks of the key are not part of it", scan, "'step':   ", ',', -1.0f, 0.0087266f,
         " 'angle': 'omega', 'end': 0.5}"},
        {"an absent key changes nothing", scan, "'theta':", ',', -1.0f, -1.0f, scan},
        {"keys are matched with case", scan, "'Step':", ',', -1.0f, -1.0f, scan},
        {"the apostrophes keep one key out of another", "{'anglemargin': 0.1, 'x': 2}", "'angle':", ',', -1.0f,
         -1.0f, "{'anglemargin': 0.1, 'x': 2}"},
        {"no final character: the key is consumed, the value kept", "{'end': 0.5}", "'end':", ',', -1.0f, -1.0f,
         "0.5}"},
        {"the first of two items", "{'end': 0.5 0.7, 'x'", "'end':", ',', -1.0f, 0.5f, " 'x'"},
        {"the first item before further entries", "'wavelength': 1.54, 'n': 3}", "'wavelength'", '}', -1.0f,
         1.54f, ""},
        {"a number directly followed by a parenthesis", "'frameangle': ('replace', 0.0087266), 'f'",
         "'frameangle': ('replace'", ',', -1.0f, 0.0087266f, " 'f'"},
        {"an exponent before the parenthesis", "'a': 1.5e-3), 'f'", "'a':", ',', -1.0f, 1.5e-3f, " 'f'"},
        {"a word for a number", "'frameangle': None, 'x'", "'frameangle':", ',', -1.0f, -1.0f, " 'x'"},
        {"True for a number", "'fastscan': True, 'x'", "'fastscan':", ',', -1.0f, -1.0f, " 'x'"},
        {"an empty value text", "'a': , 'x'", "'a':", ',', -1.0f, -1.0f, " 'x'"},
        {"a blank value text", "'a':    , 'x'", "'a':", ',', -1.0f, -1.0f, " 'x'"},
        {"the final character inside quotes ends the value", "'a': 'x,y', 'b'", "'a':", ',', -1.0f, -1.0f,
         "y', 'b'"},
        {"an integer", "'attenuation': 3, 'x'", "'attenuation':", ',', -1, 3, " 'x'"},
        {"an integer followed by a parenthesis", "'n': -12), 'x'", "'n':", ',', -1, -12, " 'x'"},
        {"a real for the integer getter", "'n': 1.5, 'x'", "'n':", ',', -1, -1, " 'x'"},
        {"an integer beyond 32 bits", "'n': 4294967296, 'x'", "'n':", ',', -1, -1, " 'x'"},
        {"the text getter keeps the value text in the line", "'fastscan': True, 'x'", "'fastscan':", ',',
         std::string("N"), std::string("True    "), "True, 'x'"},
        {"a quoted text loses its quotes", "{'angle': 'omega', 'x'", "'angle':", ',', std::string("?"),
         std::string("omega   "), "'omega', 'x'"},
        {"a long word is cut to 8", "{'w': abcdefghij, 'x'", "'w':", ',', std::string("?"), std::string("abcdefgh"),
         "abcdefghij, 'x'"},
        {"an empty text gives blanks", "{'w': , 'x'", "'w':", ',', std::string("?"), std::string(8, ' '), ", 'x'"},
        {"a text without final character", "{'w': abc", "'w':", ',', std::string("?"), std::string("?"), "abc"},
    };
    for (const GetterCase& c : cases) {
        std::variant<float, int, std::string> value;
        const std::string after = call(c, value);
        // Variants are equal only if they hold the same type, so the expected value must be
        // written with the type of its preset; a float is compared exactly.
        EXPECT_EQ(value, c.expected) << c.what;
        EXPECT_EQ(after, c.line_after) << c.what;
    }
}

TEST(ExpGetters, SuccessiveCallsGiveSuccessiveScans) {
    std::string line = "{'step': 0.5, 'dx': 40.0}, {'step': 0.25, 'dx': 50.0}" + std::string(20, ' ');
    // Set once and not before each call, so that the third call, which finds no key any more,
    // shows the old 0.25 again. A caller that must notice an absent key has to reset the value
    // itself.
    float step = -1.0f;
    std::vector<float> read;
    for (int n = 0; n < 3; ++n) {
        GET_REAL_VALUE_FROM_EXP("'step':", step, ',', line);
        read.push_back(step);
    }
    EXPECT_EQ(read, (std::vector<float>{0.5f, 0.25f, 0.25f}));
    EXPECT_EQ(base::trim(line), " 'dx': 50.0}");

    // The text getter moves on too, since the key itself is consumed.
    std::string text = "{'angle': 'omega', 'x': 1}, {'angle': 'phi', 'x': 2}";
    std::string angle = "?";
    GET_STRING_FROM_EXP("'angle':", angle, ',', text);
    EXPECT_EQ(angle, "omega   ");
    GET_STRING_FROM_EXP("'angle':", angle, ',', text);
    EXPECT_EQ(angle, "phi     ");
    // The value 'phi' is still in the line, because only the key before it was consumed.
    EXPECT_EQ(base::trim(text), "'phi', 'x': 2}");
}

TEST(ExpGetters, ALeadingPartOfTheLineOnly) {
    // The first 33 characters end with the blank after "10.0),", so 'invertscan' begins at index
    // 33, outside the part handed over.
    std::string line = "{'frametime': ('replace', 10.0), 'invertscan': False}, {'frametime': ('replace', 5.0)";
    const std::string tail = line.substr(33);
    float time = -1.0f;
    // The key of the next scan lies beyond the part handed over.
    GET_REAL_VALUE_FROM_EXP("'frametime': ('replace',", time, ',', std::span<char>(line).first(33));
    EXPECT_EQ(time, 10.0f);
    EXPECT_EQ(line.substr(0, 33), std::string(33, ' '));
    EXPECT_EQ(line.substr(33), tail);
    // Reset so that a second call that finds nothing can be told from the 10.0 read before.
    time = -1.0f;
    GET_REAL_VALUE_FROM_EXP("'frametime': ('replace',", time, ',', std::span<char>(line).first(33));
    EXPECT_EQ(time, -1.0f);
}

// Mode '+' adds 360 to a negative result, so -90 becomes 270, while '-' keeps the sign.
TEST(ExpGetters, AngleConversion) {
    const float pi = 3.14159265f;
    struct Case {
        float rad;
        char mode;
        float deg;
    };
    for (const Case& c : std::vector<Case>{{pi / 2, '+', 90.0f},
                                           {-pi / 2, '+', 270.0f},
                                           {-pi / 2, '-', -90.0f},
                                           {-pi, '+', 180.0f},
                                           {0.0f, '+', 0.0f},
                                           {-0.2617994f, '-', -15.0f}}) {
        // A start value that no case expects, so a call that leaves the result unset fails.
        float deg = 1234.0f;
        ANGLE_RAD_TO_DEG(c.rad, deg, c.mode);
        // Neighbouring floats near 270 lie about 3.05e-5 apart, so there the tolerance of 2e-5
        // accepts 270 alone.
        EXPECT_NEAR(deg, c.deg, 2e-5f) << c.rad << ' ' << c.mode;
    }
    // 360 is added once only.
    float deg = 0.0f;
    ANGLE_RAD_TO_DEG(-7.0f, deg, '+');
    // -7 rad is about -401.07 degrees; one addition of 360 leaves -41.07, so a result of mode '+'
    // can still be negative.
    EXPECT_NEAR(deg, -41.07043f, 1e-4f);
    // A very small negative angle comes out as 360, not 0; a small one stays below it.
    ANGLE_RAD_TO_DEG(-1e-8f, deg, '+');
    // -1e-8 rad is about -5.7e-7 degrees, far less than the float spacing just below 360, so the
    // sum rounds to 360 exactly. With -1e-6 rad the difference is about 5.7e-5, nearly two such
    // steps, and survives. Code that uses the result must accept 360 itself as a value.
    EXPECT_EQ(deg, 360.0f);
    ANGLE_RAD_TO_DEG(-1e-6f, deg, '+');
    EXPECT_LT(deg, 360.0f);
    EXPECT_NEAR(deg, 359.99994f, 1.5e-5f);
}
