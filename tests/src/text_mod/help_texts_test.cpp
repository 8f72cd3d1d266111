// The argument help text, the framed lines of the title box and banners, and the HFIX text.
#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "base/Text.h"
#include "tests/base/console_capture.h"
#include "tests/base/output_lines.h"
#include "src/text_mod.h"

using namespace TEXT_MODULE;
using test_support::ConsoleCapture;
using test_support::lines_of;

namespace {

std::string trimmed(const std::string& s) { return base::trim(s); }

// The console line of one framed text, without WRITE_INFO's two-blank margin.
std::string framed(const std::string& text, const std::string& frame) {
    // The capture must exist before CENTER_TXT_LINE writes. The count is checked with EXPECT,
    // since ASSERT can't be used in a function that returns a value, so the empty case is handled
    // below: it returns "" and the caller's comparison fails instead of indexing an empty vector.
    ConsoleCapture capture;
    CENTER_TXT_LINE(text, frame);
    const std::vector<std::string> lines = lines_of(capture.text());
    EXPECT_EQ(lines.size(), 1u);
    return lines.empty() ? "" : lines[0].substr(2);
}

// n must not be negative: the cast would turn it into a huge length and the constructor would
// throw.
std::string blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

}  // namespace

TEST(CommandLineArguments, CountsHeadingsAndQuotedLines) {
    DEF_COMMAND_LINE_ARGUMENTS();
    // Entry b - 1 belongs to block b, because the help tables count from 1. Comparing the whole
    // vector also pins NB_CLA_BLOCKS to 20, so a new block needs an entry here, a new sum below
    // and a name in the list further down.
    const std::vector<int> counts = {6, 3, 4, 3, 6, 8, 4, 5, 5, 9, 5, 5, 3, 3, 7, 21, 5, 5, 6, 4};
    std::vector<int> got;
    for (int b = 1; b <= NB_CLA_BLOCKS; ++b) got.push_back(CLA_LINES_NB(b));
    EXPECT_EQ(got, counts);
    EXPECT_EQ(std::accumulate(got.begin(), got.end(), 0), 117);

    const std::vector<std::string> block1 = {
        "   > MAN  :",
        "       Create 'MIRVANTE_manual.txt' file user's guide (text format).",
        "       Same bevahior can be obtained with the following arguments:",
        "       MAN, /MAN, -MAN, --MAN, /M, -M, HELP, /HELP, -HELP, --HELP, /H , -H, /?",
        "       ex : > mirvante man",
        "            > mirvante /?"};
    // Compared with the padding to 128 characters, so a line stored short or with other trailing
    // characters fails too.
    for (int k = 1; k <= 6; ++k) EXPECT_EQ(CLA_LINE(1)(k), base::pad(block1[k - 1], 128)) << k;

    // The name cut from column 6 to before the colon, as the LaTeX list takes it.
    const std::vector<std::string> names = {
        "MAN", "HTML", "HTML_BROWSE", "KEY/KEYS", "P4P", "filename.P4P", "filename.RAW",
        "REPORT/REPORT_LONG", "REPORT_TXT", "ARCHIVE.CIF", "CREATE_ARCHIVE", "CIFDEP", "EXTRACT",
        "EXTRACT_CIF", "ADD_HKL", "CREATE_GLOBAL_CIF", "CREATE_CIF_BUFFER", "SOLVE_TO_INS/CREATE_INS",
        "DEBUG", "NO_OUT"};
    for (int b = 1; b <= NB_CLA_BLOCKS; ++b) {
        const std::string head = trimmed(CLA_LINE(b)(1));
        // These two assertions guard the cut below. A heading that starts with the five characters
        // "   > " and ends in a colon has at least six characters, so size() - 6 can't wrap
        // around, and back() is not reached for an empty line.
        ASSERT_EQ(head.substr(0, 5), "   > ") << b;
        ASSERT_EQ(head.back(), ':') << b;
        // For "   > MAN  :", 11 characters long, the cut takes 5 characters from position 5, "MAN
        // ", and strip leaves "MAN".
        EXPECT_EQ(base::strip(head.substr(5, head.size() - 6)), names[b - 1]) << b;
        for (int k = 2; k <= CLA_LINES_NB(b); ++k) {
            const std::string& line = CLA_LINE(b)(k);
            EXPECT_EQ(line.size(), 128u);
            EXPECT_EQ(line.substr(0, 7), blanks(7)) << b << "," << k;
            // "<" and "&" are excluded because HTML reads them as the start of a tag or an entity.
            // ">" stays allowed, as the example lines use it for the prompt.
            for (char c : line) EXPECT_TRUE(c >= ' ' && c <= '~' && c != '<' && c != '&') << b << "," << k;
        }
    }

    // Block and line numbers count from 1. The indentation differs from block to block, from 7 to
    // 10 blanks, and is part of the comparison, since only the trailing blanks are dropped.
    const struct { int block, line; const char* text; } quoted[] = {
        {2, 3, "       ex : > mirvante HTML"},
        {3, 4, "       ex : > mirvante HTML_BROWSE"},
        {4, 3, "        ex : > mirvante KEYS"},
        {5, 6, "        ex : > mirvante P4P"},
        {6, 4, "          ex : > mirvante mycrystal.P4P"},
        {6, 6, "          ex : > mirvante P4P=mycrystal.P4P HKL=mycrystal.HKL ABS=mycrystal.ABS"},
        {6, 8, "         ex : > mirvante mycrystal.P4P RAW=mycrystal.RAW"},
        {7, 4, "         ex : > mirvante mymirvante.RAW"},
        {8, 4, "         ex : > mirvante report"},
        {8, 5, "         ex : > mirvante report my_archive.cif"},
        {9, 4, "         ex : > mirvante report_txt"},
        {9, 5, "         ex : > mirvante report_txt my_archive.cif"},
        {11, 5, "       Example : MIRVANTE ambi struct"},
        {15, 4, "       d:\\cifs>MIRVANTE ADD_HKL archive.cif job.cif"},
        {16, 9, "        [AUTHOR]"},
        {16, 10, "          Name, first_name"},
        {16, 11, "          address"},
        {16, 12, "          address2 (optional)"},
        {16, 13, "        Note that :"},
        {16, 18, "        Example:"},
        {16, 19, "        [AUTHOR]"},
    };
    for (const auto& q : quoted) EXPECT_EQ(trimmed(CLA_LINE(q.block)(q.line)), q.text) << q.block << "," << q.line;
    // The example address breaks its line with two backslashes between blanks.
    EXPECT_NE(CLA_LINE(16)(21).find(" \\\\ "), std::string::npos);
}

TEST(CommandLineArguments, AnotherCallRestoresTheTextAndLeavesLinesPastTheCounts) {
    DEF_COMMAND_LINE_ARGUMENTS();
    // The stored text before the edits, used below both as the expected value and to put the stray
    // line back.
    const auto first = CLA_LINE;
    CLA_LINE(5)(1) = "\\item[P4P]";
    CLA_LINE(2)(10) = "beyond the count";
    DEF_COMMAND_LINE_ARGUMENTS();
    EXPECT_EQ(CLA_LINE(5)(1), first(5)(1));
    EXPECT_EQ(CLA_LINE(2)(10), "beyond the count");
    // Without this the comparison of every cell up to MAX_CLA_LINES would fail on the stray line,
    // and the table, which outlives this test, would keep it.
    CLA_LINE(2)(10) = first(2)(10);
    for (int b = 1; b <= NB_CLA_BLOCKS; ++b)
        for (int k = 1; k <= MAX_CLA_LINES; ++k) EXPECT_EQ(CLA_LINE(b)(k), first(b)(k));
}

// The inside of the box is 63 columns. The cases up to 60 characters are filled to that width,
// with the larger share on the left: "x" gets 32 + 1 + 30 and "xy" gets 31 + 2 + 30. The cases
// from 61 characters on stand directly between the frame characters. Leading blanks count as text
// while the line fits, so "   abc" is centred as 6 characters (29 + 6 + 28).
TEST(FramedLines, WidthsAndCentring) {
    const std::string stars(63, '*');
    const std::string banner = "extraction of .CIF files from a multiple structures .CIF file";
    ASSERT_EQ(banner.size(), 61u);
    const struct { std::string text, frame, line; } cases[] = {
        {"", ".", blanks(4) + "." + blanks(63) + "."},
        {"x", ".", blanks(4) + "." + blanks(32) + "x" + blanks(30) + "."},
        {"xy", ".", blanks(4) + "." + blanks(31) + "xy" + blanks(30) + "."},
        {std::string(60, 'a'), "*", blanks(4) + "*" + blanks(2) + std::string(60, 'a') + blanks(1) + "*"},
        {banner, ".", blanks(4) + "." + banner + "."},
        {stars, "*", blanks(4) + std::string(65, '*')},
        {std::string(63, '-'), "*", blanks(4) + "*" + std::string(63, '-') + "*"},
        {"   abc", "*", blanks(4) + "*" + blanks(29) + "   abc" + blanks(28) + "*"},
        // A blank-padded field is centred as its significant text.
        {base::pad("abc", 128), "*", blanks(4) + "*" + blanks(31) + "abc" + blanks(29) + "*"},
        {std::string(64, 'b'), ".", blanks(4) + "." + std::string(64, 'b') + "."},
        {"  " + std::string(64, 'c'), ".", blanks(4) + "." + std::string(64, 'c') + "."},
        {std::string(66, 'd'), ".", blanks(4) + "." + std::string(66, 'd') + "."},
        // Longer than the box: the text without its leading blanks, no fill, not cut.
        {"  " + std::string(90, 'e'), ".", blanks(4) + "." + std::string(90, 'e') + "."},
    };
    for (const auto& c : cases) EXPECT_EQ(framed(c.text, c.frame), c.line) << "[" << c.text << "]";
    // 4 blanks, two frame characters and 63 columns make 69; the 65 characters of the next check,
    // set without fill, make 4 + 2 + 65 = 71.
    EXPECT_EQ(framed("", ".").size(), 69u);
    EXPECT_EQ(framed(std::string(65, 'f'), ".").size(), 71u);
}

TEST(FramedLines, WriteTxtLineAloneAndOverLongText) {
    ConsoleCapture capture;
    WRITE_TXT_LINE(" ab  ", "|");
    WRITE_TXT_LINE(blanks(3) + std::string(80, 'g'), "|");
    const std::vector<std::string> lines = lines_of(capture.text());
    ASSERT_EQ(lines.size(), 2u);
    // The capture is read uncut here, so the 6 blanks are the console's margin of two plus the
    // four before the frame. The text is not centred: its leading blank stays, its trailing ones
    // go, and 3 + 60 columns fill the box.
    EXPECT_EQ(lines[0], blanks(6) + "| ab" + blanks(60) + "|");
    EXPECT_EQ(lines[1], blanks(6) + "|" + std::string(80, 'g') + "|");
}

TEST(ShelxlHfix, ThirtyFiveLinesWithTheirTrailingBlanksEachCall) {
    ConsoleCapture capture;
    SHELXL_HFIX();
    const std::vector<std::string> lines = lines_of(capture.text());
    ASSERT_EQ(lines.size(), 35u);
    // Lengths as passed (the console adds two blanks; a blank text shows as three blanks).
    const std::vector<int> lengths = {0,  27, 0,  50, 50, 51, 0, 50, 0,  71, 93, 110, 0,  58, 58, 0,  68, 0,
                                      98, 115, 0, 51, 0,  51, 0, 0,  57, 78, 78, 2,   77, 75, 70, 52, 0};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // A text of length 0 and one of length 2 look the same on the console, so the length can't
        // be checked for them, only the three blanks.
        if (lengths[i] == 0 || lengths[i] == 2) {
            EXPECT_EQ(lines[i], "   ") << i + 1;
        } else {
            EXPECT_EQ(static_cast<int>(lines[i].size()) - 2, lengths[i]) << i + 1;
        }
    }
    EXPECT_EQ(lines[1], "   SHELXL HFIX instructions :");
    EXPECT_EQ(lines[5], "    . Acetylenic C-H           : HFIX  163   -1.20 C ");
    EXPECT_EQ(lines[27], "    AFIX m =     1     2     3     4   4[N]  3[N]  15[B]  8[O]     9   9[N]   16");
    EXPECT_EQ(lines[28], "    d(X-H) =  1.00  0.99  0.98  0.95   0.88  0.91   1.12  0.84  0.95  0.88  0.95");
    EXPECT_EQ(lines[33], "    variation with temperature is caused by libration.");
    // Zero-based positions of lines whose last character is a blank. The length check alone would
    // accept another character in that place.
    for (int i : {5, 16, 18, 19, 21, 23}) EXPECT_EQ(lines[static_cast<std::size_t>(i)].back(), ' ') << i + 1;
}
