// The formatted input reader: layouts, field rules, reversion to a new record, refusals.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "base/FormatRead.h"

namespace {

const base::FormatLayout& layout(std::string_view text) {
    int status = -5;
    const base::FormatLayout* l = base::compile_layout(text, status);
    EXPECT_EQ(status, 0) << text;
    EXPECT_NE(l, nullptr) << text;
    static const base::FormatLayout empty;
    return l ? *l : empty;
}

TEST(FormatRead, ASheLXLineWithTheBuiltInLayout) {
    const base::FormatLayout& l = layout("(3I4,2F8.2,I4,6F8.5)");
    base::FormattedReader r(l, "  -1  12 -13  100.50    2.25   7 0.12345-0.54321");
    int h = 9, k = 9, ll = 9, code = 9;
    float f2 = 0, sig = 0, c[6] = {9, 9, 9, 9, 9, 9};
    EXPECT_EQ(r.read(h), 0);
    EXPECT_EQ(r.read(k), 0);
    EXPECT_EQ(r.read(ll), 0);
    EXPECT_EQ(r.read(f2), 0);
    EXPECT_EQ(r.read(sig), 0);
    EXPECT_EQ(r.read(code), 0);
    for (float& x : c) EXPECT_EQ(r.read(x), 0);
    EXPECT_EQ(h, -1);
    EXPECT_EQ(k, 12);
    EXPECT_EQ(ll, -13);
    EXPECT_EQ(f2, 100.5f);
    EXPECT_EQ(sig, 2.25f);
    EXPECT_EQ(code, 7);
    EXPECT_EQ(c[0], 0.12345f);
    EXPECT_EQ(c[1], -0.54321f);
    // The line is shorter than the layout: the missing fields read as blanks, that is 0.
    EXPECT_EQ(c[2], 0.0f);
    EXPECT_EQ(c[5], 0.0f);
}

// One field of each kind of text, read as a real with the layout given.
TEST(FormatRead, RealFieldRules) {
    struct Case {
        const char* layout;
        const char* field;
        int status;
        double value;
    };
    const Case cases[] = {
        {"(F8.2)", "   12345", 0, 123.45},      // no point: the last d digits are decimals
        {"(F8.2)", "  123.45", 0, 123.45},      // a point overrides
        {"(F8.4)", "   12345", 0, 1.2345},      //
        {"(F8.2)", " 1 2 3.5", 0, 123.5},       // blanks inside are ignored
        {"(F8.2)", "        ", 0, 0.0},         // a blank field is 0
        {"(F8.2)", "", 0, 0.0},                 // so is a field past the end of the line
        {"(E12.3)", "  1.5E+03   ", 0, 1500.0},  //
        {"(E12.3)", "    1.5D-3  ", 0, 0.0015},  //
        {"(E12.3)", "    1.5q2   ", 0, 150.0},   //
        {"(E12.3)", "     1.5+03 ", 0, 1500.0},  // a bare sign starts the exponent
        {"(F8.2)", "    15E1", 0, 1.5},         // implied decimals with an exponent: .15E1
        {"(F8.2)", "    -.5 ", 0, -0.5},        //
        {"(F8.2)", "  abc.de", 1, 0.0},         //
        {"(F8.2)", "   1.5E ", 1, 0.0},         //
        {"(F8.2)", "   1.2.3", 1, 0.0},         //
        {"(F8.2)", "      - ", 1, 0.0},         //
        {"(I4)", "  12", 0, 12.0},              // an integer field into a real
    };
    for (const Case& c : cases) {
        base::FormattedReader r(layout(c.layout), c.field);
        double v = -7.0;
        EXPECT_EQ(r.read(v), c.status) << c.layout << " [" << c.field << "]";
        EXPECT_DOUBLE_EQ(v, c.status == 0 ? c.value : -7.0) << c.layout << " [" << c.field << "]";
    }
    // A float target is rounded once from the text.
    base::FormattedReader r(layout("(F12.7)"), "   0.1000000");
    float f = 0;
    EXPECT_EQ(r.read(f), 0);
    EXPECT_EQ(f, 0.1f);
}

TEST(FormatRead, IntegerTextAndSkipFields) {
    base::FormattedReader r(layout("(i3, 2x, a4, 1x, A, a2)"), " -7xxabcd efghijkl");
    int i = 0;
    std::string a, b, c;
    EXPECT_EQ(r.read(i), 0);
    EXPECT_EQ(r.read(a, 6), 0);  // A4 into 6 characters: the four and two blanks
    EXPECT_EQ(r.read(b, 3), 0);  // A into 3 characters: three columns
    EXPECT_EQ(r.read(c, 1), 0);  // A2 into 1 character: the last of the two
    EXPECT_EQ(i, -7);
    EXPECT_EQ(a, "abcd  ");
    EXPECT_EQ(b, "efg");
    EXPECT_EQ(c, "i");
    base::FormattedReader bad(layout("(I4,I4)"), "  1.  x2");
    int x = 5;
    EXPECT_GT(bad.read(x), 0);
    EXPECT_EQ(x, 5);
    EXPECT_GT(bad.read(x), 0);  // the status stays
    base::FormattedReader text_into_number(layout("(A4)"), "1234");
    EXPECT_GT(text_into_number.read(x), 0);
}

// Descriptors run out: the next record is read from the last outermost group.
TEST(FormatRead, ReversionToTheNextRecord) {
    const std::vector<std::string> lines = {"   5   6", "   7   8", "   9  10"};
    std::size_t next = 1;
    auto source = [&](std::string_view& line) {
        if (next >= lines.size()) return false;
        line = lines[next++];
        return true;
    };
    base::FormattedReader r(layout("(I4,(I4))"), lines[0], source);
    std::vector<int> got(4, 0);
    for (int& v : got) EXPECT_EQ(r.read(v), 0);
    EXPECT_EQ(got, (std::vector<int>{5, 6, 7, 9}));  // the group re-read takes one value per record
    int v = 0;
    EXPECT_LT(r.read(v), 0);  // no more records

    // A line held as text has no next record.
    base::FormattedReader held(layout("(2I4)"), "   1   2");
    int a = 0, b = 0, c = 0;
    EXPECT_EQ(held.read(a), 0);
    EXPECT_EQ(held.read(b), 0);
    EXPECT_LT(held.read(c), 0);
    EXPECT_EQ(c, 0);

    // "/" goes on with the next record; repeated groups expand in order.
    next = 1;
    base::FormattedReader slash(layout("(I4/2(I2,1X))"), lines[0], source);
    std::vector<int> s(3, 0);
    for (int& x : s) EXPECT_EQ(slash.read(x), 0);
    EXPECT_EQ(s, (std::vector<int>{5, 0, 7}));  // "   7   8": "  " then " 7" after one skipped column
}

TEST(FormatRead, LayoutsAreBoundedAndRefusedWhenMalformed) {
    for (const char* bad : {"(3I4,2F8.2", "(3Q4)", "(F8)", "(I0)", "(I257)", "(257I4)", "('abc',I4)",
                            "(((((((((I4)))))))))", "(256(256(I4)))", "(I4))", "(A4.2)", "(2X,,I4,"}) {
        int status = 0;
        EXPECT_EQ(base::compile_layout(bad, status), nullptr) << bad;
        EXPECT_GT(status, 0) << bad;
    }
    // Nesting up to eight levels, no data field: the first read is an error, not a loop.
    int status = 1;
    EXPECT_NE(base::compile_layout("((((((((I4))))))))", status), nullptr);
    const base::FormatLayout& skips = layout("(4X)");
    base::FormattedReader r(skips, "12345678", [](std::string_view& l) {
        l = "again";
        return true;
    });
    int v = 3;
    EXPECT_GT(r.read(v), 0);
    EXPECT_EQ(v, 3);
    // The same text compiles once.
    int s1 = 1, s2 = 1;
    EXPECT_EQ(base::compile_layout("(3I4,2F8.2)", s1), base::compile_layout("(3I4,2F8.2)", s2));
}

}  // namespace

namespace {

// The short-decimal path gives the value that a correctly rounding conversion gives.
TEST(FormatRead, ShortDecimalsAreCorrectlyRounded) {
    const base::FormatLayout& l = layout("(F12.3)");
    std::uint32_t seed = 7u;
    for (int n = 0; n < 100000; ++n) {
        seed = seed * 1664525u + 1013904223u;
        const int digits = static_cast<int>(seed % 8u) + 1;
        const std::string number = std::to_string(seed % 100000000u).substr(0, static_cast<std::size_t>(digits));
        const std::size_t point = (seed >> 8) % (number.size() + 1);
        std::string field;
        if ((seed >> 20) & 1u) field += '-';
        field.append(number, 0, point);
        if ((seed >> 16) % 3u != 0u) field += '.';
        field.append(number, point, std::string::npos);
        std::string line(12 - field.size(), ' ');
        line += field;
        base::FormattedReader r(l, line);
        float v = 0;
        ASSERT_EQ(r.read(v), 0) << field;
        // Without a point the last three digits are decimals.
        std::string text = field;
        if (field.find('.') == std::string::npos) text += "e-3";
        EXPECT_EQ(v, std::strtof(text.c_str(), nullptr)) << field;
    }
}

}  // namespace

namespace {

// Long fields (up to 15 digits) and many implied decimals give the correctly rounded value
// too, also where the double quotient falls exactly halfway between two floats.
TEST(FormatRead, LongDecimalsAreCorrectlyRounded) {
    const base::FormatLayout& pointed = layout("(F24.3)");
    const base::FormatLayout& implied = layout("(F24.14)");
    std::vector<std::string> fields = {"105.000000", "91000.0000", "123456789012345", "0.000000000000001", "-99999.9999999999",
                                       "16777217.0", "16777219.00", "33554434.000", "0.1000000014901161"};
    // Fifteen-digit texts of float midpoints: many of them convert to the midpoint itself as a
    // double, where rounding that double to float would go astray.
    for (int i = 0; i < 20000; ++i) {
        const float f = 1.0f + static_cast<float>(i) * 0.00035f;
        const double mid = (static_cast<double>(f) + static_cast<double>(std::nextafter(f, 1e30f))) / 2.0;
        char buf[40];
        std::snprintf(buf, sizeof buf, "%.15g", mid);
        fields.push_back(buf);
    }
    std::uint32_t seed = 99u;
    for (int n = 0; n < 100000; ++n) {
        seed = seed * 1664525u + 1013904223u;
        const int digits = 9 + static_cast<int>(seed % 7u);
        std::string number;
        for (int i = 0; i < digits; ++i) {
            seed = seed * 1664525u + 1013904223u;
            number += static_cast<char>('0' + (seed >> 16) % 10u);
        }
        const std::size_t point = (seed >> 8) % (number.size() + 1);
        std::string field = (seed >> 20) & 1u ? "-" : "";
        if ((seed >> 24) % 4u == 0u) {
            field += number;  // no point: fourteen implied decimals
        } else {
            field.append(number, 0, point);
            field += '.';
            field.append(number, point, std::string::npos);
        }
        fields.push_back(field);
    }
    for (const std::string& field : fields) {
        const bool has_point = field.find('.') != std::string::npos;
        const std::string line = std::string(24 - field.size(), ' ') + field;
        base::FormattedReader r(has_point ? pointed : implied, line);
        float v = 0;
        ASSERT_EQ(r.read(v), 0) << field;
        const std::string text = has_point ? field : field + "e-14";
        EXPECT_EQ(std::bit_cast<std::uint32_t>(v), std::bit_cast<std::uint32_t>(std::strtof(text.c_str(), nullptr))) << field;
    }
}

}  // namespace
