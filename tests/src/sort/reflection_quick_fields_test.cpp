// The one-pass field decoders of the reflection readers give the values of the formatted
// reader wherever they take a field, and leave every other form to it.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/Fields.h"
#include "base/FormatRead.h"
#include "base/FreeRead.h"
#include "raw_line_same.h"
#include "src/sort/read_shared.h"

namespace {

const base::FormatLayout& layout(const std::string& text) {
    int status = 0;
    const base::FormatLayout* l = base::compile_layout(text, status);
    EXPECT_NE(l, nullptr) << text;
    return *l;
}

// A field of w characters drawn mostly from the characters of numbers, sometimes others.
std::string random_field(std::uint32_t& seed, int w) {
    static const std::string common = "   0123456789.-";
    static const std::string rare = "+E\t,*d";
    std::string f;
    for (int i = 0; i < w; ++i) {
        seed = seed * 1664525u + 1013904223u;
        const std::uint32_t r = seed >> 8;
        if (r % 50 == 0) f += rare[(r / 50) % rare.size()];
        else f += common[(r / 50) % common.size()];
    }
    return f;
}

void expect_real_agrees(const std::string& line, std::size_t pos, int w, int d) {
    float quick = 12345.0f;
    if (!REFLECTION_READER::quick_real_field(line, pos, static_cast<std::size_t>(w), d, quick)) return;
    float general = -777.0f;
    std::string text = "(";
    if (pos > 0) text.append(std::to_string(pos)).append("X,");
    text.append("F").append(std::to_string(w)).append(".").append(std::to_string(d)).append(")");
    base::FormattedReader r(layout(text), line);
    ASSERT_EQ(r.read(general), 0) << "[" << line << "]";
    ASSERT_EQ(std::bit_cast<std::uint32_t>(quick), std::bit_cast<std::uint32_t>(general)) << "[" << line << "]";
}

TEST(ReflectionQuickFields, RealFieldsAgreeWithTheFormattedReader) {
    std::uint32_t seed = 4242u;
    for (int n = 0; n < 300000; ++n) {
        const std::string f = random_field(seed, 8);
        for (const int d : {0, 2, 5}) expect_real_agrees(f, 0, 8, d);
        // The same field cut short by the end of the line, and at an offset.
        expect_real_agrees(f.substr(0, 5), 0, 8, 2);
        expect_real_agrees("abcd" + f, 4, 8, 5);
    }
    // Every form the writers give is taken, with the value of the formatted reader.
    int taken = 0, total = 0;
    for (int i = -200000; i <= 200000; i += 13) {
        for (const auto& [value, d] : {std::pair{static_cast<float>(i) * 0.00001f, 5}, std::pair{static_cast<float>(i) * 0.01f, 2},
                                       std::pair{static_cast<float>(i), 0}}) {
            std::string f;
            base::append_F(f, value, 8, d);
            float q = 0.0f;
            ++total;
            // The eight-at-a-time form takes them all itself.
            if (REFLECTION_READER::quick_real_field8(f.data(), d, q)) ++taken;
            expect_real_agrees(f, 0, 8, d);
        }
    }
    EXPECT_EQ(taken, total);
    // Shapes at the edges: signs, points at either end, implied decimals, -0, blanks inside.
    for (const char* f : {"-0.00000", " -.12345", "12345678", "-1234567", "+0.5    ", "    -0.0", "1.      ",
                          ".1234567", "       .", "  1 2.3 ", "   -   5", "--1.0000", "1.2.3   ", "   +    ", "        "}) {
        for (const int d : {0, 3, 5}) expect_real_agrees(f, 0, 8, d);
    }
}

TEST(ReflectionQuickFields, IntegerFieldsAgreeWithTheFormattedReader) {
    std::uint32_t seed = 777u;
    const base::FormatLayout& i4 = layout("(I4)");
    for (int n = 0; n < 200000; ++n) {
        std::string f = random_field(seed, 4);
        if (n % 7 == 0) f.resize(2);
        int quick = 999999;
        // The field decoded four characters at a time takes a part of those forms, with the
        // same value.
        int four = 888888;
        const bool by_four = f.size() == 4 && REFLECTION_READER::quick_int_field4(f.data(), four);
        if (!REFLECTION_READER::quick_int_field(f, 0, 4, quick)) {
            ASSERT_FALSE(by_four) << "[" << f << "]";
            continue;
        }
        if (by_four) {
            ASSERT_EQ(four, quick) << "[" << f << "]";
        }
        int general = -999999;
        base::FormattedReader r(i4, f);
        ASSERT_EQ(r.read(general), 0) << "[" << f << "]";
        ASSERT_EQ(quick, general) << "[" << f << "]";
    }
}

// The raw line: the fast decoding gives what the general readers give (indices I4, F2 and
// sigma free-format from column 13, batch and cosines (I4,6F8.5) from column 29).
TEST(ReflectionQuickFields, RawLinesAsTheGeneralReaders) {
    const char* lines[] = {
        "   1   2   3  1234.5    12.3   1 0.12345-0.23456 0.34567-0.45678 0.56789-0.67891",
        "  -4   0   5    0.85    0.40   2 0.10000 0.20000 0.30000 0.40000 0.50000 0.60000",
        "   1   0   0  123.45    2.25   1 0.12345-0.23456",
        "   1   0   0  123.45    2.25",
        "   1   0   0 1.2e3 4.5   1 0.12345-0.23456 0.34567-0.45678 0.56789-0.67891",
        "   1   0   0  123.45  2.2500   7-0.1    -.5      1       +0.0    -0.00000 12345",
        "   1   0   0  123.45,   2.25   1 0.12345-0.23456 0.34567-0.45678 0.56789-0.67891",
        "   1   0   0      12 34567891   1 0.12345",
        "   1  -0   0  -0.0   -0.0   999 0.99999-0.99999 1.00000-1.00000 0.00001-0.00001",
    };
    for (const char* text : lines) {
        const std::string_view line = text;
        REFLECTION_READER::RawLine fast;
        const int status = REFLECTION_READER::READ_RAW_LINE(line, fast);
        REFLECTION_READER::RawLine g;
        const int expected = REFLECTION_READER::READ_RAW_LINE_GENERAL(line, g);
        ASSERT_EQ(status == 0, expected == 0) << text;
        if (status != 0) continue;
        EXPECT_TRUE(same_raw_values(fast, g)) << text;
    }
}

}  // namespace
