// The short cuts of the reflection readers that must change nothing: the SAINT copy written
// while the file is read (cosine text copied from the input line where it is exactly what
// F8.5 writes) against the copy written from the arrays afterwards, and the cosines of a read
// without them filled in one go (pages handed back) against the zeros stored one by one.
#include <gtest/gtest.h>

#include <sys/mman.h>
#include <sys/resource.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tests/src/app_fixture.h"
#include "raw_line_same.h"
#include "base/Fields.h"
#include "base/FormatRead.h"
#include "base/FreeRead.h"
#include "base/Units.h"
#include "src/calculs.h"
#include "src/mirvante_mod.h"
#include "src/sort.h"
#include "src/sort/read_shared.h"

namespace {

std::string slurp(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Every text of the plain form is taken, and F8.5 of the value it decodes to (by the quick
// field and by the formatted reader) gives the text back.
TEST(PlainCosineField, EveryPlainTextIsWhatF85Writes) {
    int status = 0;
    const base::FormatLayout* f85 = base::compile_layout("(F8.5)", status);
    ASSERT_NE(f85, nullptr);
    char text[9] = " 0.00000";
    for (const char sign : {' ', '-'}) {
        for (int units = 0; units <= 9; ++units) {
            for (int decimals = 0; decimals < 100000; ++decimals) {
                text[0] = sign;
                text[1] = static_cast<char>('0' + units);
                for (int j = 7, v = decimals; j >= 3; --j, v /= 10) text[j] = static_cast<char>('0' + v % 10);
                const bool negative_zero = sign == '-' && units == 0 && decimals == 0;
                ASSERT_EQ(REFLECTION_READER::plain_cosine_field(text), !negative_zero) << text;
                float quick = 0.0f;
                ASSERT_TRUE(REFLECTION_READER::quick_real_field(std::string_view(text, 8), 0, 8, 5, quick));
                char out[8];
                base::put_F(out, quick, 8, 5);
                if (negative_zero) continue;
                ASSERT_EQ(std::string(out, 8), std::string(text, 8)) << text;
                if (decimals % 997 == 0) {
                    float general = 1.0f;
                    base::FormattedReader r(*f85, std::string_view(text, 8));
                    ASSERT_EQ(r.read(general), 0);
                    ASSERT_EQ(std::memcmp(&general, &quick, sizeof quick), 0) << text;
                }
            }
        }
    }
}

TEST(PlainCosineField, OtherFormsAreRefused) {
    for (const char* text : {"-0.00000", "   12345", " .123456", "+0.12345", "0.123456", "  0.1234", " 0.1234 ",
                             "10.00000", " 1,23456", " 1.2345a", "\t0.12345", " 0.12\t45", "        ", " 0 12345",
                             "-.123456", " 1.2E-01", "--0.1234", " 0.-1234"}) {
        EXPECT_FALSE(REFLECTION_READER::plain_cosine_field(text)) << text;
    }
    // All six fields, and a line long enough to hold them.
    const std::string good = "   1   0   0  123.45    2.25   1 0.12345-0.23456 0.34567-0.45678 0.56789-0.67890";
    EXPECT_TRUE(REFLECTION_READER::PLAIN_COSINE_TEXT(good));
    EXPECT_FALSE(REFLECTION_READER::PLAIN_COSINE_TEXT(good.substr(0, 79)));
    std::string bad = good;
    bad[79] = ' ';
    EXPECT_FALSE(REFLECTION_READER::PLAIN_COSINE_TEXT(bad));
}

// Digits over a power of ten by the quick product: the value rounded once, as the division
// in double rounded to float gives it (every integer below 2^24 for the 2 and 5 decimals of
// the usual fields, and a sample for the others).
TEST(ScaledDecimal, QuickProductIsTheDoubleDivisionRounded) {
    static constexpr double pow10[9] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};
    std::size_t differ = 0;
    for (int scale = 0; scale <= 8; ++scale) {
        const auto check = [&](long long m) {
            for (const bool neg : {false, true}) {
                const double x = static_cast<double>(m) / pow10[scale];
                const float expected = static_cast<float>(neg ? -x : x);
                const float got = REFLECTION_READER::scaled_decimal(m, scale, neg);
                differ += std::bit_cast<std::uint32_t>(got) != std::bit_cast<std::uint32_t>(expected);
            }
        };
        const long long all = scale == 2 || scale == 5 ? 1LL << 24 : 1LL << 19;
        for (long long m = 0; m < all; ++m) check(m);
        for (long long m = all; m < 100000000LL; m += 61) check(m);
        for (long long m = (1LL << 24) - 300; m < (1LL << 24) + 300; ++m) check(m);
    }
    EXPECT_EQ(differ, 0u);
}

// The I4 fields from the table are those put_I writes, inside the table and beyond it.
TEST(PutI4, AsPutI) {
    std::size_t differ = 0;
    const auto check = [&](int v) {
        char quick[4], general[4];
        REFLECTION_READER::put_I4(quick, v);
        base::put_I(general, v, 4);
        differ += std::memcmp(quick, general, 4) != 0;
    };
    for (int v = -20000; v <= 20000; ++v) check(v);
    for (const int v : {std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), -1000, 10000, 99999})
        check(v);
    EXPECT_EQ(differ, 0u);
}

// Raw lines with F2 and sigma anywhere in columns 13 to 28 or beyond, of every length: the
// fast decoding gives what the general readers give (indices I4, F2 and sigma free-format in
// columns 13-28, batch and cosines (I4,6F8.5) from column 29).
TEST(RawLineFields, FreeNumbersFoundAsTheGeneralReadersFindThem) {
    const char* numbers[] = {"1", "12.5", "-3.25", "123.45", "1234.56", "99999.9", "1.2e3", "-0.0", "7.", ".5",
                             "12,", "1234567.", "1/2", "abc", "+4"};
    const char* fills[] = {"", " ", "  ", "   ", "    ", "\t", "      "};
    std::uint32_t seed = 12345u;
    const auto next = [&](std::uint32_t m) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % m;
    };
    std::size_t compared = 0;
    for (int round = 0; round < 20000; ++round) {
        std::string line = "   1  -2   3";
        line += fills[next(7)];
        line += numbers[next(15)];
        line += fills[next(7)];
        line += numbers[next(15)];
        while (line.size() < 28 + next(3)) line += ' ';
        line += next(4) == 0 ? "  17" : "   2";
        line += " 0.12345-0.23456 0.34567-0.45678 0.56789-0.67891";
        line.resize(std::min<std::size_t>(line.size(), 14 + next(70)));
        REFLECTION_READER::RawLine fast;
        const int got = REFLECTION_READER::READ_RAW_LINE(line, fast);
        REFLECTION_READER::RawLine g;
        const int expected = REFLECTION_READER::READ_RAW_LINE_GENERAL(line, g);
        ASSERT_EQ(got == 0, expected == 0) << "[" << line << "]";
        if (got != 0) continue;
        ++compared;
        ASSERT_TRUE(same_raw_values(fast, g)) << "[" << line << "]";
    }
    EXPECT_GT(compared, 5000u);
}

// F2 and sigma stand before the batch number of columns 29-32: a line whose second number
// after column 12 starts there or later, or that has none, has no sigma and reads as no
// reflection (the batch number is never taken for it).
TEST(RawLineFields, ALineWithoutItsSigmaIsNoReflection) {
    const std::string cosines = " 0.12345-0.23456 0.34567-0.45678 0.56789-0.67890";
    const struct {
        std::string line;
        bool read, no_sigma;
    } cases[] = {
        {"   1   0   0  123.45    2.25   1" + cosines, true, false},
        {"   1   0   0  123.45 2.25      1" + cosines, true, false},
        {"   1   0   0  123.45    2.25", true, false},
        {"   1   0   0  123.45            1" + cosines, false, true},
        {"   1   0   0  123.45           17" + cosines, false, true},
        {"   1   0   0  123.45", false, true},
        {"   1   0   0        2.590.34   1" + cosines, false, false},
    };
    for (const auto& c : cases) {
        for (const bool general : {false, true}) {
            REFLECTION_READER::RawLine r;
            const int status = general ? REFLECTION_READER::READ_RAW_LINE_GENERAL(c.line, r)
                                       : REFLECTION_READER::READ_RAW_LINE(c.line, r);
            EXPECT_EQ(status == 0, c.read) << "[" << c.line << "] " << general;
            EXPECT_EQ(r.no_sigma, c.no_sigma) << "[" << c.line << "] " << general;
        }
    }
}

// The four-column integer field read four characters at a time: of every text of blanks,
// signs, digits and an other character, what it takes quick_int_field takes, with the same
// value; it takes every field put_I writes and the blank field.
TEST(QuickIntField4, AsQuickIntField) {
    const std::string alphabet = " +-0123456789x";
    char text[4];
    for (const char a : alphabet)
        for (const char b : alphabet)
            for (const char c : alphabet)
                for (const char d : alphabet) {
                    text[0] = a;
                    text[1] = b;
                    text[2] = c;
                    text[3] = d;
                    const std::string_view field(text, 4);
                    int general = 77, quick = 88;
                    if (!REFLECTION_READER::quick_int_field4(text, quick)) continue;
                    ASSERT_TRUE(REFLECTION_READER::quick_int_field(field, 0, 4, general)) << field;
                    ASSERT_EQ(quick, general) << field;
                }
    for (int v = -999; v <= 9999; ++v) {
        base::put_I(text, v, 4);
        int quick = 88;
        ASSERT_TRUE(REFLECTION_READER::quick_int_field4(text, quick)) << v;
        ASSERT_EQ(quick, v);
    }
    int blank = 88;
    EXPECT_TRUE(REFLECTION_READER::quick_int_field4("    ", blank));
    EXPECT_EQ(blank, 0);
    // Forms left to the character loop: inner and trailing blanks, a sign alone or after a digit.
    for (const char* other : {"1 2 ", "12  ", "  - ", "1-2 ", "+-12", "  1x"})
        EXPECT_FALSE(REFLECTION_READER::quick_int_field4(other, blank)) << other;
}

// The F2 or sigma field a copy writes, from the input text: wherever written_field8 takes a
// text, it is F8 with the decimals of WRITING_DECIMALS of the value the text reads as. Every
// text it can take is tried (at most six significant digits; the seven-digit ones that end in
// a zero or lie below 0.1, and a sample of the others), with and without a minus sign, then
// random texts.
TEST(WrittenField8, IsTheFieldWrittenForTheValue) {
    std::size_t taken = 0, differ = 0;
    const auto check = [&](const char* text) {
        char out[8] = {};
        if (!REFLECTION_READER::written_field8(text, out)) return;
        ++taken;
        float v = 0.0f;
        if (!REFLECTION_READER::quick_real_field8(text, 0, v)) {
            ++differ;
            return;
        }
        char expected[8];
        base::put_F(expected, v, 8, WRITING_DECIMALS(v));
        if (std::memcmp(out, expected, 8) != 0 && ++differ < 10)
            ADD_FAILURE() << "[" << std::string(text, 8) << "] gives [" << std::string(out, 8) << "], written ["
                          << std::string(expected, 8) << "]";
    };
    static constexpr long long pow10[9] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};
    char text[9] = {};
    for (const bool neg : {false, true}) {
        for (int whole = 1; whole <= 7; ++whole) {
            for (int decimals = 0; decimals <= 7; ++decimals) {
                const int len = (neg ? 1 : 0) + whole + 1 + decimals;
                if (len > 8) continue;
                const int digits = whole + decimals;
                const long long lo = whole == 1 ? 0 : pow10[digits - 1];
                for (long long m = lo; m < pow10[digits]; ++m) {
                    if (digits == 7 && m >= pow10[decimals] && m % 10 != 0 && m % 101 != 0) continue;
                    std::memset(text, ' ', 8);
                    long long x = m;
                    int at = 7;
                    for (int j = 0; j < decimals; ++j, x /= 10) text[at--] = static_cast<char>('0' + x % 10);
                    text[at--] = '.';
                    for (int j = 0; j < whole; ++j, x /= 10) text[at--] = static_cast<char>('0' + x % 10);
                    if (neg) text[at] = '-';
                    check(text);
                }
            }
        }
    }
    EXPECT_GT(taken, 5000000u);
    // Random texts: whatever is taken is right.
    std::uint32_t seed = 2024u;
    const std::string chars = "   0123456789.-+00";
    for (int n = 0; n < 2000000; ++n) {
        for (int j = 0; j < 8; ++j) {
            seed = seed * 1664525u + 1013904223u;
            text[j] = chars[(seed >> 8) % chars.size()];
        }
        check(text);
    }
    EXPECT_EQ(differ, 0u);
    // The forms of a table: taken and written so, or left to the writer.
    const std::pair<const char*, const char*> table[] = {
        {"  123.45", "  123.45"}, {"  123.40", "   123.4"}, {"  100.00", "    100."}, {"    0.50", "     0.5"},
        {"0.012345", "0.012345"}, {"-0.12345", "-0.12345"}, {" 1234.56", " 1234.56"}, {" 12345.6", " 12345.6"},
        {"123456.0", " 123456."}, {"    -2.5", "    -2.5"}, {"       1", nullptr},    {"-1234.56", nullptr},
        {"0.123456", nullptr},    {"123456.7", nullptr},    {"     .50", nullptr},    {"  012.50", nullptr},
        {"    0.00", nullptr},    {"   -0.00", nullptr},    {"   +1.25", nullptr},    {" 1.2e+02", nullptr},
        {"  1.25  ", nullptr},    {" 1 2.5  ", nullptr},
    };
    for (const auto& [in, written] : table) {
        char out[8] = {};
        const bool took = REFLECTION_READER::written_field8(in, out);
        EXPECT_EQ(took, written != nullptr) << in;
        if (took && written != nullptr) {
            EXPECT_EQ(std::string(out, 8), std::string(written)) << in;
        }
    }
}

// The batch number fills its four columns 29-32 right after sigma, whatever its width and sign,
// and an F2 that fills its eight columns meets sigma: each number is read from its own columns,
// by the fast decoding and the general readers alike.
TEST(RawLineFields, EachNumberIsReadFromItsColumns) {
    const std::string cosines = "-0.50000 0.30000 0.80000 0.40000-0.60000 0.70000";
    const struct {
        std::string line;
        float f2, sig;
        int code;
    } cases[] = {
        {"   0   1   1   45.60    2.301234" + cosines, 45.6f, 2.3f, 1234},
        {"   1   0   0 1234.56  123.459999" + cosines, 1234.56f, 123.45f, 9999},
        {"   2  -1   3    0.85    0.40-999" + cosines, 0.85f, 0.4f, -999},
        {"   2  -1   3    0.85    0.40 -99" + cosines, 0.85f, 0.4f, -99},
        {"   3   3   012345.6710000.50   5" + cosines, 12345.67f, 10000.5f, 5},
        {"   3   3   012345.67 1000.50  12" + cosines, 12345.67f, 1000.5f, 12},
        {"   1   0   0   45.60    2.301234", 45.6f, 2.3f, 1234},
        {"   1   0   0  45.6 2.3       123" + cosines, 45.6f, 2.3f, 123},
    };
    for (const auto& c : cases) {
        for (const bool general : {false, true}) {
            REFLECTION_READER::RawLine r;
            const int status = general ? REFLECTION_READER::READ_RAW_LINE_GENERAL(c.line, r)
                                       : REFLECTION_READER::READ_RAW_LINE(c.line, r);
            ASSERT_EQ(status, 0) << "[" << c.line << "] " << general;
            EXPECT_FLOAT_EQ(r.f2, c.f2) << "[" << c.line << "] " << general;
            EXPECT_FLOAT_EQ(r.sig, c.sig) << "[" << c.line << "] " << general;
            EXPECT_EQ(r.code, c.code) << "[" << c.line << "] " << general;
            if (c.line.size() == 80) EXPECT_FLOAT_EQ(r.cosines[4], -0.6f) << "[" << c.line << "] " << general;
        }
    }
}

// Lines of the fixed columns with fields of every form, and cut at any length: the one-pass
// decoding gives what the general readers give, indices included.
TEST(RawLineFields, FixedColumnsAsTheGeneralReaders) {
    std::uint32_t seed = 777u;
    const auto next = [&](std::uint32_t m) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % m;
    };
    const auto field = [&](int w, const char* plain) {
        std::string f;
        if (next(3) != 0) {
            f = plain;
        } else {
            static const std::string chars = "    0123456789.-+";
            for (int j = 0; j < w; ++j) f += next(40) == 0 ? 'x' : chars[next(static_cast<std::uint32_t>(chars.size()))];
        }
        return f;
    };
    std::size_t compared = 0;
    for (int round = 0; round < 200000; ++round) {
        std::string line = field(4, "  -3") + field(4, "  12") + field(4, "   0") + field(8, "  123.40") +
                           field(8, "    2.25") + field(4, "   7");
        for (int c = 0; c < 6; ++c) line += field(8, c % 2 ? "-0.23456" : " 0.12345");
        if (next(5) == 0) line.resize(next(90));
        REFLECTION_READER::RawLine fast;
        const int got = REFLECTION_READER::READ_RAW_LINE(line, fast);
        REFLECTION_READER::RawLine g;
        const int expected = REFLECTION_READER::READ_RAW_LINE_GENERAL(line, g);
        ASSERT_EQ(got == 0, expected == 0) << "[" << line << "]";
        if (got != 0) continue;
        ++compared;
        ASSERT_TRUE(same_raw_values(fast, g)) << "[" << line << "]";
        // The texts kept for a copy are what the copy writes for these values.
        if (fast.cosine_text != nullptr) {
            char out[48];
            for (std::size_t c = 0; c < 6; ++c) base::put_F(out + 8 * c, g.cosines[c], 8, 5);
            ASSERT_EQ(std::string(fast.cosine_text, 48), std::string(out, 48)) << "[" << line << "]";
        }
        // The columns kept for F2 and sigma hold just these numbers.
        for (const auto& [text, v] : {std::pair{fast.f2_text, g.f2}, std::pair{fast.sig_text, g.sig}}) {
            if (text == nullptr) continue;
            float x = 0.0f;
            ASSERT_TRUE(REFLECTION_READER::quick_real_field8(text, 0, x)) << "[" << line << "]";
            ASSERT_EQ(std::bit_cast<std::uint32_t>(x), std::bit_cast<std::uint32_t>(v)) << "[" << line << "]";
        }
    }
    EXPECT_GT(compared, 15000u);
}

class ReadShortCutsTest : public test_support::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        using namespace GLOBAL_VARIABLES;
        Max_ref = 20000;
        HKL_MODULE::ALLOCATE_HKL_ARRAYS();
        HKL_FILE_SIZE = {1000, 100000};
        KEYWORD_CELL = true;
        UNIT_CELL.PARAM = {10.2f, 11.3f, 12.4f, 90.0f, 101.5f, 90.0f};
        KEYWORD_WAVE = true;
        WAVELENGTH = 0.71073f;
    }
    void TearDown() override {
        HKL_MODULE::DEALLOCATE_HKL_ARRAYS();
        HKL_MODULE::N_REF = 0;
        AppTest::TearDown();
    }
    static bool read(const std::string& name, bool& flag) {
        using namespace GLOBAL_VARIABLES;
        HKL_FILE = name;
        flag = true;
        base::open_unit(12, name, base::OpenMode::Old);
        bool ok = false;
        READ_DATA_FILE(ok, "no_out");
        flag = false;
        return ok;
    }
    // Cosines of every slot set to a value no read gives.
    static void soil_cosines() {
        auto& cos = HKL_MODULE::COS_DIR;
        for (std::size_t i = 1; i <= cos.size(); ++i)
            for (std::size_t c = 1; c <= 6; ++c) cos(i, c) = 7.5f;
    }
};

// Awkward lines of a .raw file: cosines in the plain form and in every other form the reader
// takes (implied decimals, no leading digit, a sign, blanks, more decimals, a negative zero,
// a short line, values F8.5 cannot hold), F2 and sigma in free forms, a sigma that is raised,
// a negative intensity. The copy written while reading equals the copy written from the
// arrays after it, byte for byte.
TEST_F(ReadShortCutsTest, RawCopyWrittenWhileReadingIsTheCopyOfTheArrays) {
    // Indices (12 columns), F2 and sigma (16), batch (4), six cosines (48) and anything after.
    const auto raw = [](const char* hkl, const char* values, const char* batch, const char* cosines,
                        const char* rest = "") {
        EXPECT_EQ(std::strlen(hkl) + std::strlen(values) + std::strlen(batch), 32u);
        return std::string(hkl) + values + batch + cosines + rest;
    };
    const std::string lines[] = {
        raw("   1   0   0", "  123.45    2.25", "   1", " 0.12345-0.23456 0.34567-0.45678 0.56789-0.67890"),
        raw("   0   2   0", "  250.75    5.25", "   1", "   12345  -23456 .345670+0.45670 0.5    -0.6789 "),
        raw("   1   1   1", "   98.65    1.75", "   2", "-0.00000 0.00000-0.00001 9.99999-9.99999 1.00000"),
        raw("  -1  -2  -3", " 1.5E+02 0.00100", "   3", "0.123456-0.12345 12.3456     0.1  2    3 -0.0000"),
        raw("   2   2   2", "   -3.50    0.50", "   4", " 0.12345-0.23456 0.34567-0.45678 0.56789"),
        raw("   3   0   0", " 99999.9    12.3", "   5", " 0.12345-0.23456 0.34567-0.45678 0.56789-0.67890", "  extra"),
        raw("   0   0   4", "     7.0     1.0", "  17", " 1.23456-1.23456 0.00000 0.00000 0.00000 0.00000"),
        raw("   4   0   0", "      12       3", "   6", "                                                "),
        raw("   5   1   0", "  0.0001  0.0000", " 999", " 0.12345-0.23456 0.34567-0.45678 0.56789-0.67890"),
        raw("  12 -13  14", "1234567.  1234.5", "   1", " 0.99999-0.99999 0.50000-0.50000 0.00001-0.00001"),
        // F2 and sigma in F8 fields whose text is, or is not, what the copy writes.
        raw("   1   2   3", "  123.40    2.50", "   1", " 0.12345-0.23456 0.34567-0.45678 0.56789-0.67890"),
        raw("   1   2   4", "  100.00    0.00", "   1", " 0.12345-0.23456 0.34567-0.45678 0.56789-0.67890"),
        raw("   1   2   5", "-1234.56 0.01234", "   1", " 0.12345-0.23456 0.34567-0.45678 0.56789-0.67890"),
        raw("   1   2   6", "   -0.50    0.05", "   1", " 0.12345-0.23456 0.34567-0.45678 0.56789-0.67890"),
        raw("   1   2   7", "0.012345 99999.9", "   1", " 0.12345-0.23456 0.34567-0.45678 0.56789-0.67890"),
        raw("   1   2   8", "123456.0 12345.6", "   1", " 0.12345-0.23456 0.34567-0.45678 0.56789-0.67890"),
        raw("   1   2   9", "   -0.00 -0.0001", "   1", " 0.12345-0.23456 0.34567-0.45678 0.56789-0.67890"),
        raw("   1   2  10", "  012.50   +1.25", "   1", " 0.12345-0.23456 0.34567-0.45678 0.56789-0.67890"),
    };
    std::string text;
    for (int rep = 0; rep < 3; ++rep)
        for (const std::string& l : lines) text += l + "\n";
    std::ofstream("crystal.raw", std::ios::binary) << text;
    GLOBAL_VARIABLES::MAX_SCANS = 1000;
    ASSERT_TRUE(read("crystal.raw", GLOBAL_VARIABLES::FORMAT_RAW));
    ASSERT_EQ(HKL_MODULE::N_REF, 54);
    ASSERT_TRUE(REFLECTION_READER::WRITE_HKL_COPY("from_arrays.hkl", true));
    const std::string streamed = slurp("crystal_raw.hkl");
    EXPECT_EQ(streamed, slurp("from_arrays.hkl"));
    // The plain first line comes out as it went in.
    EXPECT_EQ(streamed.substr(0, lines[0].size() + 1), lines[0] + "\n");
}

// A copy cut by a full disk (here a file-size cap in a child) names its cause, keeps the
// earlier file byte for byte and leaves no temporary beside it.
TEST_F(ReadShortCutsTest, ACopyThatCannotBeWrittenKeepsTheEarlierFile) {
    std::string text;
    for (int i = 0; i < 200; ++i)
        text += "   1   0" + base::fmt_I(i % 50 + 1, 4) + "  123.45    2.25   1 0.12345-0.23456 0.34567-0.45678 0.56789-0.67890\n";
    std::ofstream("crystal.raw", std::ios::binary) << text;
    GLOBAL_VARIABLES::MAX_SCANS = 1000;
    ASSERT_TRUE(read("crystal.raw", GLOBAL_VARIABLES::FORMAT_RAW));
    std::ofstream("earlier.hkl") << "earlier\n";
    console();
    auto child = [this] {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limit);
        const bool written = REFLECTION_READER::WRITE_HKL_COPY("earlier.hkl", true);
        const std::string out = console();
        bool hidden = false;
        for (const auto& e : std::filesystem::directory_iterator("."))
            hidden = hidden || e.path().filename().string().front() == '.';
        const bool ok = !written && out.find("!! Unable to create the file earlier.hkl (File too large) !!") !=
                                        std::string::npos &&
                        slurp("earlier.hkl") == "earlier\n" && !hidden;
        std::_Exit(ok ? 0 : 1);
    };
    EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");
}

// A 5-column read leaves 0 in the cosines of every stored slot, and the slots beyond as they
// were, also when the read stops at a line that does not decode; the block is large enough
// for whole pages to be handed back.
TEST_F(ReadShortCutsTest, CosinesOfAReadWithoutThemAreZero) {
    for (const bool bad_end : {false, true}) {
        std::string text;
        for (int i = 1; i <= 15000; ++i) {
            std::string line;
            base::append_I(line, i % 41 - 20, 4);
            base::append_I(line, (i / 41) % 37 - 18, 4);
            base::append_I(line, i % 7 + 1, 4);
            base::append_F(line, static_cast<float>(i % 999) * 0.5f, 8, 2);
            base::append_F(line, 1.0f, 8, 2);
            text += line + "\n";
        }
        if (bad_end) text += "   1   1   1  abc.de    1.00\n";
        std::ofstream("many.hkl", std::ios::binary) << text;
        soil_cosines();
        read("many.hkl", GLOBAL_VARIABLES::FORMAT_HKL);
        ASSERT_EQ(HKL_MODULE::N_REF, 15000);
        EXPECT_FALSE(REFLECTION_READER::COSINES_BY_FILL);
        const auto& cos = HKL_MODULE::COS_DIR;
        std::size_t nonzero = 0, kept = 0;
        for (std::size_t i = 1; i <= 15000; ++i)
            for (std::size_t c = 1; c <= 6; ++c) nonzero += cos(i, c) != 0.0f;
        for (std::size_t i = 15001; i <= cos.size(); ++i)
            for (std::size_t c = 1; c <= 6; ++c) kept += cos(i, c) == 7.5f;
        EXPECT_EQ(nonzero, 0u) << bad_end;
        EXPECT_EQ(kept, 6u * (cos.size() - 15000)) << bad_end;
    }
}

// The geometry worked out in batches during a read is, bit for bit, that of the formulas
// applied to one reflection at a time (Q by CALCUL_Q, then sin(theta)/lambda, d and theta in
// single precision): over batch boundaries, for ordinary, degenerate and missing cells, for
// wavelengths that some or most reflections cannot reach, and 0 0 0; and the flag of computed
// thetas with them.
TEST_F(ReadShortCutsTest, GeometryOfAReadIsTheGeometryOfSingleReflections) {
    using namespace GLOBAL_VARIABLES;
    using namespace HKL_MODULE;
    using HKL_MODULE::H, HKL_MODULE::K, HKL_MODULE::L;
    struct Setting {
        std::array<float, 6> cell;
        bool cell_on, wave_on;
        float wavelength;
    };
    const Setting settings[] = {
        {{10.2f, 11.3f, 12.4f, 90.0f, 101.5f, 90.0f}, true, true, 0.71073f},
        {{5.64f, 5.64f, 5.64f, 90.0f, 90.0f, 90.0f}, true, true, 5.0f},
        {{3.0f, 3.0f, 5.0f, 90.0f, 90.0f, 120.0f}, true, false, 1.54f},
        {{5.0f, 6.0f, 7.0f, 150.0f, 150.0f, 150.0f}, true, true, 1.54f},
        {{0.0f, 6.0f, 7.0f, 90.0f, 90.0f, 90.0f}, true, true, 1.54f},
        {{5.0f, 6.0f, 7.0f, 90.0f, 90.0f, 90.0f}, false, true, 1.54f},
    };
    std::string text;
    for (int i = 1; i <= 2600; ++i) {
        std::string line;
        base::append_I(line, i % 23 - 11, 4);
        base::append_I(line, (i / 23) % 19 - 9, 4);
        base::append_I(line, i == 700 ? 0 : (i / 437) % 13 - 6, 4);
        if (i == 700) line = "   0   0   0";
        base::append_F(line, static_cast<float>(i % 999) * 0.5f, 8, 2);
        base::append_F(line, 1.0f, 8, 2);
        text += line + "\n";
    }
    std::ofstream("geometry.hkl", std::ios::binary) << text;
    for (const Setting& s : settings) {
        UNIT_CELL.PARAM = s.cell;
        KEYWORD_CELL = s.cell_on;
        KEYWORD_WAVE = s.wave_on;
        WAVELENGTH = s.wavelength;
        // The 0 0 0 line ends a SHELX file: read up to it, then what follows as a file of its own.
        std::vector<std::array<std::uint32_t, 3>> batched;
        std::vector<std::array<int, 3>> indices;
        bool theta_computed = false;
        for (const bool second : {false, true}) {
            if (second) {
                std::ofstream("rest.hkl", std::ios::binary) << text.substr(text.find("   0   0   0") + 29);
            }
            read(second ? "rest.hkl" : "geometry.hkl", FORMAT_HKL);
            theta_computed = theta_computed || THETA_HKL_COMPUTED;
            for (std::size_t i = 1; i <= static_cast<std::size_t>(N_REF); ++i) {
                batched.push_back({std::bit_cast<std::uint32_t>(SINTHETA_LAMBDA(i)), std::bit_cast<std::uint32_t>(D_HKL(i)),
                                   std::bit_cast<std::uint32_t>(THETA_HKL(i))});
                indices.push_back({H(i), K(i), L(i)});
            }
        }
        ASSERT_EQ(batched.size(), 2599u);
        const float nan = std::numeric_limits<float>::quiet_NaN();
        bool any_theta = false;
        std::size_t differ = 0;
        for (std::size_t j = 0; j < indices.size(); ++j) {
            float stl = nan, d = nan, theta = nan;
            if (s.cell_on) {
                float q = 0.0f;
                CALCUL_Q(static_cast<float>(indices[j][0]), static_cast<float>(indices[j][1]),
                         static_cast<float>(indices[j][2]), s.cell, q);
                if (std::isfinite(q) && q >= 0.0f) {
                    stl = 0.5f * std::sqrt(q);
                    d = 1.0f / (2.0f * stl);
                    if (s.wave_on && d > 0.000001f) {
                        const float z = s.wavelength / (2.0f * d);
                        theta = z * z >= 1.0f ? nan : std::atan(z / std::sqrt(1.0f - z * z)) * 180.0f / 3.1415927f;
                        any_theta = true;
                    }
                }
            }
            const std::array<std::uint32_t, 3> single = {std::bit_cast<std::uint32_t>(stl), std::bit_cast<std::uint32_t>(d),
                                                         std::bit_cast<std::uint32_t>(theta)};
            differ += single != batched[j];
        }
        EXPECT_EQ(differ, 0u) << s.cell[0] << " " << s.wavelength;
        EXPECT_EQ(theta_computed, any_theta) << s.cell[0] << " " << s.wavelength;
    }
}

// Heap blocks of any alignment and size: every byte 0, the bytes around untouched, whether
// the block holds no zero or zeros before other bytes in the parts of pages at its ends.
TEST(ZeroFill, ClearsExactlyTheBlock) {
    const std::size_t big = std::size_t{3} << 20;
    auto block = std::make_unique<char[]>(big);
    for (const bool zeros_first : {false, true}) {
        for (const std::size_t offset : {std::size_t{0}, std::size_t{1}, std::size_t{4095}, std::size_t{12345}}) {
            for (const std::size_t n : {std::size_t{0}, std::size_t{100}, std::size_t{300000}, big - 20000}) {
                std::memset(block.get(), 'x', big);
                // Zeros at the start of every page (and so of most parts of pages) when asked.
                if (zeros_first)
                    for (std::size_t p = 0; p < big; p += 4096) std::memset(block.get() + p, 0, 700);
                const std::vector<char> before(block.get(), block.get() + big);
                REFLECTION_READER::zero_fill(block.get() + offset, n);
                std::size_t zeros = 0, others = 0;
                for (std::size_t i = 0; i < big; ++i) {
                    const bool inside = i >= offset && i < offset + n;
                    if (inside) zeros += block[i] == 0;
                    else others += block[i] == before[i];
                }
                EXPECT_EQ(zeros, n) << zeros_first << " " << offset << " " << n;
                EXPECT_EQ(others, big - n) << zeros_first << " " << offset << " " << n;
            }
        }
    }
}

// Resident size of the process in kB (0 where the system does not tell it).
long resident_kb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    return 0;
}

// Zeros over memory that was never touched leave it untouched, at either end too: with huge
// pages asked for, a write into the part of a page at an end would bring in 2 MB.
TEST(ZeroFill, LeavesPagesNeverTouchedAlone) {
    const std::size_t bytes = std::size_t{64} << 20;
    void* const p = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(p, MAP_FAILED);
    ::madvise(p, bytes, MADV_HUGEPAGE);
    char* const b = static_cast<char*>(p);
    const long before = resident_kb();
    for (std::size_t k = 0; k < 8; ++k) REFLECTION_READER::zero_fill(b + k * (std::size_t{8} << 20) + 1000 + 333 * k, 6000001);
    const long grown = resident_kb() - before;
    EXPECT_LT(grown, 1024) << "kB brought in";
    EXPECT_EQ(b[1000], 0);
    ::munmap(p, bytes);
}

}  // namespace
