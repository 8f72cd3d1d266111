// The two roads of the Fo/Fc reflection-line parse: wherever the plain one decides, it gives
// the free-format reader's values bit for bit; and the block reading of the file hands every
// line over whole, across block boundaries and beyond a block's length.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "tests/base/temp_folder.h"
#include "src/sort/fcf_internal.h"

namespace {

using namespace FCF_ANALYSIS_PARTS;

const char* const kPlainList8 = "   1   0   0   100.00    10.00    81.00   1.000   5.0000    10.00";

std::vector<std::uint32_t> bits(const FcfRecord& r) {
    return {static_cast<std::uint32_t>(r.h), static_cast<std::uint32_t>(r.k), static_cast<std::uint32_t>(r.l),
            std::bit_cast<std::uint32_t>(r.f2),  std::bit_cast<std::uint32_t>(r.sig_f2),
            std::bit_cast<std::uint32_t>(r.f2c), std::bit_cast<std::uint32_t>(r.d),
            std::bit_cast<std::uint32_t>(r.shelx_sig)};
}

// The plain road either declines or agrees with the general one, and the combined parse is
// the general one. Returns whether the plain road decided.
bool expect_same_as_free(const std::string& line, ListType type) {
    FcfRecord general;
    const bool general_ok = free_parse_reflection_line(line, type, general);
    FcfRecord fast;
    const bool decided = fast_parse_reflection_line(line, type, fast);
    if (decided) {
        EXPECT_TRUE(general_ok) << '"' << line << '"';
        if (general_ok) {
            EXPECT_EQ(bits(fast), bits(general)) << '"' << line << '"';
        }
    }
    FcfRecord both;
    EXPECT_EQ(parse_reflection_line(line, type, both), general_ok) << '"' << line << '"';
    if (general_ok) {
        EXPECT_EQ(bits(both), bits(general)) << '"' << line << '"';
    }
    return decided;
}

TEST(FcfParseRoads, AwkwardFieldsGiveTheFreeFormatValues) {
    // Each field replaces the Fo2 value (the fifth field) of a list-4 line and the first real
    // of a list-6 and a list-8 line.
    const char* fields[] = {
        "100.00", "-4.00", "+4.00", "-0.00", "+0", "-0", "0", "5", "5.", ".5", "-.5", "+.5", "007.50",
        "12345678", "1234567.8", "0.00000001", "123456789", "12345678.9", "0.000000001", "99999.99",
        "1e3", "1.5E+02", "2d1", "1.5D-2", "1.5-3", "1.5+3", "-", "+", ".", "-.", "?", "1.2.3", "--1",
        "+-1", "1-", "inf", "nan", "1,5", "'5'", "\"5\"", "3*5", "5/", "/", "5.0e", "1 2", "\t7.25\t"};
    // The lines the refinement program writes take the plain road.
    EXPECT_TRUE(expect_same_as_free("   1   0   0    81.00   100.00   10.00 o", ListType::list4));
    EXPECT_TRUE(expect_same_as_free("  -1   2 -13     4.50    -6.25    1.50   0.30", ListType::list6));
    EXPECT_TRUE(expect_same_as_free(kPlainList8, ListType::list8));
    for (const char* f : fields) {
        const std::string v = f;
        expect_same_as_free("   1   0   0    81.00 " + v + "   10.00 o", ListType::list4);
        expect_same_as_free("   1   0   0 " + v + "   10.00    9.00   12.5", ListType::list6);
        expect_same_as_free("   1   0   0 " + v + "   10.00    81.00 1.000 5.0000 10.00", ListType::list8);
    }
    // Indices, flags, separators and line ends.
    const char* list4_lines[] = {
        "1 0 0 1 2 3 o", "+1 -0 +0 1 2 3 o", "-2147483648 0 0 1 2 3 o", "2147483648 0 0 1 2 3 o",
        "123456789 0 0 1 2 3 o", "1234567890 0 0 1 2 3 o", "0007 -01 2 1 2 3 o", "1.0 0 0 1 2 3 o",
        "1e0 0 0 1 2 3 o", "? 0 0 1 2 3 o", ". 0 0 1 2 3 o", "- 0 0 1 2 3 o", "1,0,0 1 2 3 o",
        "1 , 0 0 1 2 3 o", "1 0 0 1 2 3", "1 0 0 1 2 3 /", "1 0 0 1 2 3 o/", "1 0 0 1 2 3 'o'",
        "1 0 0 1 2 3 'o", "1 0 0 1 2 3 2*o", "1 0 0 1 2 3 ,", "1 0 0 1 2 3 o, x", "1 0 0 1 2 3 o / junk",
        "1 0 0 1 2 3 o 1,2", "\t1\t0\t0\t1\t2\t3\to", "1 0 0 1 2 3 o\r", " 1 0 0 1 2 / 3 o", "1 0 0 1 2 3 ?",
        "1 0 0 1 2 3 .", "", "   ", "1 0", "1 0 0 1 2"};
    for (const char* l : list4_lines) expect_same_as_free(l, ListType::list4);
    const char* list8_lines[] = {"1 0 0 1 2 3 4 5 6", "1 0 0 1 2 3 4 5 6 7 8", "1 0 0 1 2 3 ? 5 6",
                                 "1 0 0 1 2 3 4 5", "1 0 0 1 2 3 4 5 6/", "1 0 0 1 2 3 4 5 6 /"};
    for (const char* l : list8_lines) expect_same_as_free(l, ListType::list8);
}

TEST(FcfParseRoads, GeneratedPlainNumbersGiveTheFreeFormatValues) {
    // Signs, 1 to 9 digits and every place of the point, on every field of a list-8 line.
    std::mt19937 random(56);
    const auto number = [&]() {
        std::string s;
        const unsigned sign = random() % 3;
        if (sign == 1) s += '-';
        if (sign == 2) s += '+';
        const int digits = 1 + static_cast<int>(random() % 9);
        const int point = static_cast<int>(random() % (digits + 2)) - 1;  // -1: no point
        for (int i = 0; i < digits; ++i) {
            if (i == point) s += '.';
            s += static_cast<char>('0' + random() % 10);
        }
        if (point == digits) s += '.';
        return s;
    };
    for (int n = 0; n < 20000; ++n) {
        std::string line = std::to_string(static_cast<int>(random() % 200) - 100);
        line += " 0 ";
        line += std::to_string(random() % 50);
        bool plain = true;  // no field of 9 digits, which the plain road leaves
        for (int i = 0; i < 6; ++i) {
            const std::string v = number();
            plain = plain && std::count_if(v.begin(), v.end(), [](char c) { return c >= '0' && c <= '9'; }) <= 8;
            line += ' ' + v;
        }
        EXPECT_EQ(expect_same_as_free(line, ListType::list8), plain) << line;
    }
}

TEST(FcfParseRoads, BlockReadingHandsOverEveryLine) {
    test_support::TempFolder folder;
    // A header line longer than a reading block, then reflection lines enough for several
    // blocks, with CR-LF line ends, one line whose status flag lies beyond column 256 (read
    // whole, as every line), and a last line without its line end.
    std::string text = "data_x\n_comment " + std::string(700000, 'x') + "\r\n";
    text += "loop_\n _refln_index_h\n _refln_index_k\n _refln_index_l\n _refln_F_squared_calc\n"
            " _refln_F_squared_meas\n _refln_F_squared_sigma\n _refln_observed_status\n";
    const int n = 30000;
    for (int i = 1; i <= n; ++i) {
        text += std::to_string(i % 41 - 20) + ' ' + std::to_string(i % 37) + ' ' + std::to_string(i % 29);
        text += ' ' + std::to_string(i) + ".25 " + std::to_string(i % 1000) + ".5 3";
        text += (i == 777 ? std::string(250, ' ') : " ") + "o";
        text += i == n ? "" : i % 2 == 0 ? "\r\n" : "\n";
    }
    test_support::write_file(folder.file("b.fcf"), text);
    const FcfFile f = read_fcf_file(folder.file("b.fcf"));
    ASSERT_TRUE(f.opened);
    EXPECT_EQ(f.type, ListType::list4);
    EXPECT_EQ(f.NL, 10);
    EXPECT_EQ(f.unreadable, 0);
    ASSERT_EQ(f.records.size(), static_cast<std::size_t>(n));
    for (int i = 1; i <= n; ++i) {
        const FcfRecord& r = f.records[static_cast<std::size_t>(i - 1)];
        ASSERT_EQ(bits(r), bits(FcfRecord{i % 41 - 20, i % 37, i % 29, static_cast<float>(i % 1000) + 0.5f, 3.0f,
                                          static_cast<float>(i) + 0.25f}))
            << "line " << i;
    }
}

}  // namespace
