// The table of accented letters and their escapes.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "src/mirvante_mod2.h"

namespace {

using ACCENTS_MODULE::ACCENTS;
using ACCENTS_MODULE::AccentRow;

// Checks the shared ACCENTS table in two ways: this test looks for agreement between the columns
// of each row, and the next compares the rows, in order, with a list read from disk. Both fill the
// table through DEF_ACCENTS first, so neither depends on the other having run.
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
        // This lead byte covers U+00C0 to U+00FF, which the code point sum further down relies on.
        EXPECT_EQ(static_cast<unsigned char>(row[0][0]), 0xc3u) << row[0];
        ASSERT_EQ(row[1].size(), 3u) << row[1];
        EXPECT_EQ(row[1][0], '\\');
        for (char c : row[1]) EXPECT_LT(static_cast<unsigned char>(c), 0x80u) << row[1];
        // The numeric reference is the letter's code point (U+00C0 to U+00FF).
        const int code = 0x40 + (static_cast<unsigned char>(row[0][1]) & 0x3f) + 0x80;
        // For \xc3\xa0 the second byte gives 0xa0 & 0x3f = 0x20, so code is 0x40 + 0x20 + 0x80 =
        // 224 and the reference is "&#224;".
        EXPECT_EQ(row[3], "&#" + std::to_string(code) + ";");
        letters.insert(row[0]);
    }
    // A set drops duplicates, so a letter listed twice would leave fewer than 49.
    EXPECT_EQ(letters.size(), 49u);
}

// Each row against the Unicode name and the HTML 4 entity of its code point, listed once in
// tests/data/accents (the command that made the list is in its comment).
TEST(AccentsTable, RowsMatchUnicodeNamesAndHtmlEntities) {
    ACCENTS_MODULE::DEF_ACCENTS();
    std::ifstream in(std::string(MIRVANTE_TEST_DATA) + "/accents/latin1_letters.txt");
    ASSERT_TRUE(in.good());
    const std::map<std::string, char> marks = {{"GRAVE", '`'}, {"ACUTE", '\''}, {"CIRCUMFLEX", '^'}, {"TILDE", '~'},
                                               {"DIAERESIS", '"'}, {"RING", '%'}, {"CEDILLA", ','}};
    std::size_t row = 0;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        int code = 0;
        std::string entity, latin, letter_case, letter_word, letter, with, accent;
        // A line reads like 224 agrave LATIN SMALL LETTER A WITH GRAVE; the fixed words are read
        // just to step over them.
        words >> code >> entity >> latin >> letter_case >> letter_word >> letter >> with >> accent;
        ASSERT_LT(row, ACCENTS.size());
        const AccentRow& r = ACCENTS[row++];
        // 224 splits into 0xc0 | 3 = 0xc3 and 0x80 | 0x20 = 0xa0; two bytes are enough below
        // U+0800.
        const std::string utf8 = {static_cast<char>(0xc0 | (code >> 6)), static_cast<char>(0x80 | (code & 0x3f))};
        EXPECT_EQ(r[0], utf8) << line;
        const char base = letter_case == "SMALL" ? static_cast<char>(letter[0] - 'A' + 'a') : letter[0];
        // Tested first because at() throws on an unknown accent word.
        ASSERT_EQ(marks.count(accent), 1u) << line;
        const std::string cif_code = {'\\', marks.at(accent), base};
        EXPECT_EQ(r[1], cif_code) << line;
        EXPECT_EQ(r[2], "&" + entity + ";") << line;
        EXPECT_EQ(r[3], "&#" + std::to_string(code) + ";") << line;
    }
    // Catches a list shorter than the table, which the loop alone would let pass.
    EXPECT_EQ(row, 49u);
}

}  // namespace
