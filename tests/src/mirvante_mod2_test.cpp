// The table of accented letters and their escapes.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "src/mirvante_mod2.h"

namespace {

using ACCENTS_MODULE::ACCENTS;
using ACCENTS_MODULE::AccentRow;

TEST(AccentsTable, RowsInTheirOrderWithFourForms) {
    ACCENTS_MODULE::DEF_ACCENTS();
    ACCENTS_MODULE::DEF_ACCENTS();  // filled afresh, not appended to
    ASSERT_EQ(ACCENTS.size(), 49u);
    EXPECT_EQ(ACCENTS[0], (AccentRow{"\xc3\xa0", "\\`a", "&agrave;", "&#224;"}));
    EXPECT_EQ(ACCENTS[6], (AccentRow{"\xc3\xa7", "\\,c", "&ccedil;", "&#231;"}));
    EXPECT_EQ(ACCENTS[24], (AccentRow{"\xc3\xbc", "\\\"u", "&uuml;", "&#252;"}));
    EXPECT_EQ(ACCENTS[25], (AccentRow{"\xc3\x80", "\\`A", "&Agrave;", "&#192;"}));
    EXPECT_EQ(ACCENTS[48], (AccentRow{"\xc3\x9c", "\\\"U", "&Uuml;", "&#220;"}));

    std::set<std::string> letters;
    for (const AccentRow& row : ACCENTS) {
        EXPECT_EQ(row[0].size(), 2u) << row[0];
        EXPECT_EQ(static_cast<unsigned char>(row[0][0]), 0xc3u) << row[0];
        ASSERT_EQ(row[1].size(), 3u) << row[1];
        EXPECT_EQ(row[1][0], '\\');
        for (char c : row[1]) EXPECT_LT(static_cast<unsigned char>(c), 0x80u) << row[1];
        // The numeric reference is the letter's code point (U+00C0 to U+00FF).
        const int code = 0x40 + (static_cast<unsigned char>(row[0][1]) & 0x3f) + 0x80;
        EXPECT_EQ(row[3], "&#" + std::to_string(code) + ";");
        letters.insert(row[0]);
    }
    EXPECT_EQ(letters.size(), 49u);
}

}  // namespace
