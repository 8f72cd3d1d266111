// Footnote marks of the symmetry codes of the geometry tables and their footnote blocks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Text.h"
#include "report_files.h"
#include "src/create_report/table_lines.h"
#include "src/mirvante_mod.h"

namespace {

using STRUCTURAL_REPORT_MODULE::ReportTableInputs;
using STRUCTURAL_REPORT_MODULE::SymmetryCodeRegistry;
using test_support::lines_of;

class GeometryCodes : public test_support::ReportFilesTest {
protected:
    // Four operators are stored as those of the archive. The array here counts from 0 and
    // OP_STRING from 1, so code 2_655 refers to "-x, y+1/2, -z+1/2". Each text is padded to 256
    // characters.
    void SetUp() override {
        ReportFilesTest::SetUp();
        const char* ops[] = {"x, y, z", "-x, y+1/2, -z+1/2", "-x, -y, -z", "x, -y-1/2, z-1/2"};
        GLOBAL_VARIABLES::N_OP = 4;
        for (int i = 1; i <= 4; ++i) GLOBAL_VARIABLES::OP_STRING(i) = base::pad(ops[i - 1], 256);
        for (int t = 1; t <= 7; ++t) GLOBAL_VARIABLES::REPORT_TABLE(t) = true;
    }
};

// What counts as "no code" depends on the table: "?" is marked in tables 4, 5 and 6 but not in 7,
// and ".x" is passed over in table 5 while ".5" is marked in table 6.
TEST_F(GeometryCodes, WhichCodesStandForTheAtomAsListed) {
    struct Case {
        int table;
        const char* code;
        bool marked;
    };
    const Case cases[] = {
        {4, ".", false},    {4, "", false},      {4, "?", true},     {4, "1_555", true}, {5, ".x", false},
        {5, "?", true},     {6, ".", false},     {6, ".5", true},    {6, "?", true},     {7, "?", false},
        {7, ".", false},    {7, "2_655", true},
    };
    for (const Case& c : cases) {
        // A new registry for each case, so the first marked code is number 1 every time.
        SymmetryCodeRegistry codes(c.table, 2000);
        EXPECT_EQ(codes.mark(c.code), c.marked ? "_#1" : "") << c.table << " " << c.code;
        EXPECT_EQ(codes.occurrences(), c.marked ? 1 : 0);
    }
}

TEST_F(GeometryCodes, MarksNumberDistinctCodesAndEveryOccurrenceCounts) {
    SymmetryCodeRegistry codes(5, 2000);
    EXPECT_EQ(codes.mark("2_655"), "_#1");
    EXPECT_EQ(codes.mark("3_565"), "_#2");
    EXPECT_EQ(codes.mark("2_655      "), "_#1");  // trailing blanks do not count
    EXPECT_EQ(codes.mark("4_556"), "_#3");
    EXPECT_EQ(codes.mark("4_556"), "_#3");
    // Five calls with three distinct codes: repeats add to the occurrences but not to the
    // footnotes.
    EXPECT_EQ(codes.occurrences(), 5);
    EXPECT_EQ(codes.footnotes(), 3);
    // Six new codes take the numbers 4 to 9; 4_555 is new because only 4_556 came before. The next
    // new code is therefore number 10, which shows that marks may have two digits.
    for (int i = 4; i <= 9; ++i) codes.mark(std::to_string(i) + "_555");
    EXPECT_EQ(codes.mark("1_456"), "_#10");
    // codes are compared on their first 12 characters, letter case kept
    EXPECT_EQ(codes.mark("1_456xxxxxxxA"), codes.mark("1_456xxxxxxxB"));
    // The "A" and "B" above stand in position 13 and are ignored; here the difference lies in
    // position 1 and counts.
    EXPECT_NE(codes.mark("a"), codes.mark("A"));
}

TEST_F(GeometryCodes, FootnoteUsesTheArchiveOperatorsWhateverTheCurrentGroup) {
    // The current group knows one operator only: the footnote still shows operator 4.
    GLOBAL_VARIABLES::NB_SYMM_OP = 1;
    SymmetryCodeRegistry codes(4, 2000);
    // The three digits stand for shifts around 5: 556 gives [0, 0, 1], and z-1/2 + 1 becomes
    // +z+1/2.
    codes.mark("4_556");
    codes.mark("?");      // unknown: no operator, no transformation
    codes.mark("9_555");  // beyond the archive's list
    codes.mark("2_5x5");  // translation that cannot be read
    ReportTableInputs in;
    in.text = true;
    // The footnotes are written only here, after all codes have been marked. A code that cannot be
    // resolved keeps its number and line, so the marks in the table still find their footnote.
    codes.close(in);
    EXPECT_TRUE(GLOBAL_VARIABLES::REPORT_SYMM_FOOTNOTE);
    EXPECT_EQ(lines_of(text()),
              (std::vector<std::string>{
                  "", "     Symmetry transformations used to generate equivalent atoms:", "",
                  "           #1   x, -y-1/2, z-1/2         + T = [ 0,  0,  1] :     (+x, -y-1/2, +z+1/2)",
                  "           #2   ?                        + T = [ 0,  0,  0] :     (?)",
                  "           #3   ?                        + T = [ 0,  0,  0] :     (?)",
                  "           #4   ?                        + T = [ 0,  0,  0] :     (?)"}));
    // Only the text output was requested in the inputs, so the page must stay empty.
    EXPECT_TRUE(base::is_blank(html()));
}

// The switch is set beforehand to show that closing a registry without marks does not reset it.
// All three outputs are requested, so their emptiness is due to the missing codes.
TEST_F(GeometryCodes, NoCodeNoFootnoteAndTheSwitchKeepsItsValue) {
    GLOBAL_VARIABLES::REPORT_SYMM_FOOTNOTE = true;
    GLOBAL_VARIABLES::REPORT_TABLE(4) = false;
    SymmetryCodeRegistry codes(4, 2000);
    codes.mark(".");
    ReportTableInputs in;
    in.html = in.text = in.latex = true;
    codes.close(in);
    EXPECT_TRUE(GLOBAL_VARIABLES::REPORT_SYMM_FOOTNOTE);
    EXPECT_TRUE(base::is_blank(html()));
    EXPECT_TRUE(base::is_blank(latex()));
    EXPECT_TRUE(base::is_blank(text()));
}

}  // namespace
