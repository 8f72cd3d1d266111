// The title box in its three forms, the CIF comment box and the introduction text: fixed
// lines, the lines built from the identity record, and the character rules their readers
// (the banner, the HTML and LaTeX guides, the CIF writers) depend on.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "base/Text.h"
#include "src/mirvante_build_settings.h"
#include "src/mirvante_init.h"
#include "src/mirvante_mod.h"
#include "src/text_mod.h"

using namespace TEXT_MODULE;
using base::trim;

namespace {

// The tables under test are globals filled in place, so the fixture rebuilds them before a test
// and resets the program state after it. The two strings hold the contact data the program is
// expected to print, taken from the build settings, so the expectations follow a change of address
// without an edit here.
class TitleLinesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The start-up call goes first: the lines are built from the identity record, so that
        // record must hold its start values before the three builders run.
        MIRVANTE_INIT();
        DEF_TITLE_LINES();
        DEF_CIF_FILE_TITLE();
        DEF_HEADER_LINES();
    }
    // The version test overwrites fields of the global identity record; starting up again keeps
    // those values from reaching a later test in the same process.
    void TearDown() override { MIRVANTE_INIT(); }
    const std::string mail = std::string(MIRVANTE_BUILD::EMAIL);
    const std::string web = std::string(MIRVANTE_BUILD::WEB_HOST) + "/mirvante";
};

// Counts matches that do not overlap, since the search goes on behind the last match: four
// backslashes hold the two-backslash break twice, not three times. The part must not be empty, or
// the search would find the same place for ever.
int count_of(std::string_view s, std::string_view part) {
    int n = 0;
    for (std::size_t p = s.find(part); p != std::string_view::npos; p = s.find(part, p + part.size())) ++n;
    return n;
}

// A template because the tables differ in length. Their lines are blank-padded to 128 characters,
// which is why the other checks trim a line before they compare its text.
template <class Table>
void expect_all_128(const Table& t, const char* name) {
    int k = 0;
    for (const std::string& l : t) EXPECT_EQ(l.size(), 128u) << name << " line " << ++k;
}

TEST_F(TitleLinesTest, TextTitleBoxHasItsFixedLinesAndIdentityLines) {
    // The expected value keeps four leading blanks: trim takes off trailing blanks and leaves the
    // indent, so these comparisons check the left margin too.
    EXPECT_EQ(trim(TXT_SEP_LINE), "    " + std::string(65, '*'));
    expect_all_128(TITLE_LINE, "TITLE_LINE");
    EXPECT_EQ(trim(TITLE_LINE(2)), std::string(63, '*'));
    // Compared untrimmed, so the closing rule must match the opening one in its padding as well.
    EXPECT_EQ(TITLE_LINE(25), TITLE_LINE(2));
    EXPECT_EQ(trim(TITLE_LINE(12)), std::string(63, '-'));
    EXPECT_EQ(trim(TITLE_LINE(4)), "M   I   R   V   A   N   T   E");
    EXPECT_EQ(trim(TITLE_LINE(8)), "zadez ivovovevuriravor eded avador !");
    EXPECT_EQ(trim(TITLE_LINE(10)), "Ver. 26.06");
    // The version stands in a field of 16 characters behind the five of "Ver. ": 26.06 fills 5 of
    // them and 11 blanks follow, which makes the 21 characters compared here.
    EXPECT_EQ(TITLE_LINE(10).substr(0, 21), "Ver. 26.06           ");
    EXPECT_EQ(trim(TITLE_LINE(22)), "contact : " + mail);
    EXPECT_EQ(trim(TITLE_LINE(23)), "Web site : " + web);
    // The words between the parentheses are not fixed here. Comparing the line with its own
    // upper-case form shows that it holds no small letter; the introduction test ties the words to
    // the running text.
    const std::string name6 = trim(TITLE_LINE(6));
    EXPECT_EQ(name6.front(), '(');
    EXPECT_EQ(name6.back(), ')');
    EXPECT_EQ(name6, base::to_upper(name6));
    // rfind with start 0 can match at the front alone, so a result of 0 means "starts with".
    EXPECT_EQ(trim(TITLE_LINE(19)).rfind("[with courtesy of ", 0), 0u);
    EXPECT_TRUE(trim(TITLE_LINE(19)).ends_with(" for ZANF]"));
    // These 13 blank lines, the 5 non-empty ones below and the 8 lines compared by text above
    // account for all 26 lines of the box.
    for (int k : {1, 3, 5, 7, 9, 11, 13, 15, 18, 20, 21, 24, 26}) EXPECT_EQ(trim(TITLE_LINE(k)), "") << k;
    for (int k : {6, 14, 16, 17, 19}) EXPECT_FALSE(trim(TITLE_LINE(k)).empty()) << k;
    // The banner frames 63 columns and centres from 65: a text of 61 or more would push the
    // right border out, so every text but the three rules keeps to 60.
    for (int k = 1; k <= 26; ++k) {
        if (k == 2 || k == 12 || k == 25) continue;
        EXPECT_LE(base::len_trim(TITLE_LINE(k)), 60) << k;
    }
}

TEST_F(TitleLinesTest, VersionShowsItsFirstSixteenCharactersAndAddressesLoseTrailingBlanks) {
    // Cut to 16 characters this gives 26.06-abcdefghij: the six up to the hyphen and ten letters.
    // The last four letters must vanish from the text line and from the LaTeX line.
    MIRVANTE_MODULE::MIRVANTE.version = "26.06-abcdefghijklmn";  // 20 characters
    // The blanks at the end stand for a padded field. Left in place, they would end up inside the
    // quoted target of the HTML links and push the border of the CIF box to the right.
    MIRVANTE_MODULE::MIRVANTE.email = "someone@example.org     ";
    MIRVANTE_MODULE::MIRVANTE.web = "https://x.example.org   ";
    // The tables hold finished text, so a change of the record shows after the builders have run
    // again and not before.
    DEF_TITLE_LINES();
    DEF_CIF_FILE_TITLE();
    EXPECT_EQ(trim(TITLE_LINE(10)), "Ver. 26.06-abcdefghij");
    EXPECT_EQ(trim(LTX_TITLE_LINE(7)), "\\vspace{0.2cm}  Ver. 26.06-abcdefghij\\\\");
    EXPECT_EQ(trim(TITLE_LINE(22)), "contact : someone@example.org");
    EXPECT_EQ(trim(TITLE_LINE(23)), "Web site : https://x.example.org");
    EXPECT_EQ(trim(HTML_TITLE_LINE(23)), "<A HREF='https://x.example.org'>https://x.example.org</A>");
    // The frame of this line follows the address: 14 blanks, the 21 characters of the address, 5
    // blanks and two # signs make 42 characters, not the 59 of the rule above it.
    EXPECT_EQ(trim(CIF_TITLE_LINE(4)), "#              https://x.example.org     #");
}

TEST_F(TitleLinesTest, HtmlTitleIsTheTextTitleWithTwoLinks) {
    expect_all_128(HTML_TITLE_LINE, "HTML_TITLE_LINE");
    for (int k = 1; k <= 26; ++k) {
        if (k == 22 || k == 23) continue;
        // Compared over the full width: outside the two link lines the HTML table must repeat the
        // text table character for character.
        EXPECT_EQ(HTML_TITLE_LINE(k), TITLE_LINE(k)) << k;
    }
    EXPECT_EQ(trim(HTML_TITLE_LINE(22)),
              "contact : <A HREF='mailto:" + mail + "?subject=MIRVANTE'>" + mail + "</A>");
    EXPECT_EQ(trim(HTML_TITLE_LINE(23)), "<A HREF='" + web + "'>" + web + "</A>");
    // One well-formed link each: an opening tag with a quoted target, its text, its end tag.
    for (int k : {22, 23}) {
        const std::string l = trim(HTML_TITLE_LINE(k));
        EXPECT_EQ(count_of(l, "<A HREF='"), 1) << k;
        EXPECT_EQ(count_of(l, "'>"), 1) << k;
        EXPECT_EQ(count_of(l, "</A>"), 1) << k;
        // Two opening brackets and two closing ones are exactly those of the start and end tags,
        // so neither the address nor the label brings in markup of its own.
        EXPECT_EQ(count_of(l, "<"), 2) << k;
        EXPECT_EQ(count_of(l, ">"), 2) << k;
        EXPECT_LT(l.find("<A HREF='"), l.find("'>"));
        EXPECT_TRUE(l.ends_with("</A>")) << k;
    }
}

TEST_F(TitleLinesTest, LatexTitleLinesEndInOneLineBreakAfterTwoCalls) {
    // SetUp has already built the lines. A builder that appended the line break to its earlier
    // result would leave two breaks now, which the count in the loop below would show.
    DEF_TITLE_LINES();
    expect_all_128(LTX_TITLE_LINE, "LTX_TITLE_LINE");
    // Four backslashes in the C++ literal are two in the text, the LaTeX line break.
    EXPECT_EQ(trim(LTX_TITLE_LINE(1)), "\\vspace{0.2cm}  " + std::string(63, '*') + "\\\\");
    EXPECT_EQ(LTX_TITLE_LINE(15), LTX_TITLE_LINE(1));
    // The tilde is a hard blank: LaTeX refuses a line break where no line has been started, so an
    // empty line needs something to end.
    EXPECT_EQ(trim(LTX_TITLE_LINE(2)), "~\\\\");
    EXPECT_EQ(trim(LTX_TITLE_LINE(4)), "~\\\\");
    EXPECT_EQ(trim(LTX_TITLE_LINE(14)), "~\\\\");
    EXPECT_EQ(trim(LTX_TITLE_LINE(3)), "\\vspace{0.2cm}  \\textbf{M~~~~I~~~~R~~~~V~~~~A~~~~N~~~~T~~~~E}\\\\");
    EXPECT_EQ(trim(LTX_TITLE_LINE(6)), "\\vspace{0.1cm}  \\textit{zadez ivovovevuriravor eded avador !}\\\\");
    EXPECT_EQ(trim(LTX_TITLE_LINE(7)), "\\vspace{0.2cm}  Ver. 26.06\\\\");
    // The expected text is read from the text title, so the two forms cannot drift apart in
    // wording.
    EXPECT_EQ(trim(LTX_TITLE_LINE(5)), "\\vspace{0.2cm}  " + trim(TITLE_LINE(6)) + "\\\\");
    EXPECT_EQ(trim(LTX_TITLE_LINE(8)), "\\vspace{0.4cm}  " + trim(TITLE_LINE(14)) + "\\\\");
    EXPECT_EQ(trim(LTX_TITLE_LINE(9)), "\\vspace{0.2cm}  " + trim(TITLE_LINE(16)) + "\\\\");
    EXPECT_EQ(trim(LTX_TITLE_LINE(10)), "\\vspace{0.1cm}  " + trim(TITLE_LINE(17)) + "\\\\");
    // One blank follows 0.25cm where two follow 0.2cm; the text starts in column 17 either way.
    EXPECT_EQ(trim(LTX_TITLE_LINE(11)), "\\vspace{0.25cm} " + trim(TITLE_LINE(19)) + "\\\\");
    EXPECT_EQ(trim(LTX_TITLE_LINE(12)), "\\vspace{0.25cm} contact : \\href{mailto:" + mail + "?subject=MIRVANTE}{" +
                                            mail + "}\\\\");
    EXPECT_EQ(trim(LTX_TITLE_LINE(13)), "\\vspace{0.1cm}  web site : \\href{" + web + "}{" + web + "}\\\\");
    for (int k = 1; k <= 15; ++k) {
        const std::string l = trim(LTX_TITLE_LINE(k));
        EXPECT_EQ(count_of(l, "\\\\"), 1) << k;
        EXPECT_TRUE(l.ends_with("\\\\")) << k;
        int depth = 0;
        for (char c : l) {
            // The two comparisons count as 0 or 1, so an opening brace adds one, a closing brace
            // takes one off and other characters change nothing.
            depth += (c == '{') - (c == '}');
            // Checked at each character because the final sum alone would accept a closing brace
            // that comes before its opening one, as in "}{".
            EXPECT_GE(depth, 0) << k;
        }
        EXPECT_EQ(depth, 0) << "unbalanced braces in line " << k;
    }
}

TEST_F(TitleLinesTest, CifCommentBoxIsFiveFramedLinesAndFiveBlankOnes) {
    expect_all_128(CIF_TITLE_LINE, "CIF_TITLE_LINE");
    EXPECT_EQ(trim(CIF_TITLE_LINE(1)), std::string(59, '#'));
    EXPECT_EQ(CIF_TITLE_LINE(5), CIF_TITLE_LINE(1));
    EXPECT_EQ(trim(CIF_TITLE_LINE(2)), "#                   CIF file created by MIRVANTE          #");
    const std::string l3 = trim(CIF_TITLE_LINE(3));
    // The width is made up of 19 characters of border and blanks, a four-character word, and 36
    // characters of text, blanks and border.
    EXPECT_EQ(l3.size(), 59u);
    EXPECT_EQ(l3.substr(0, 19), "#" + std::string(18, ' '));
    EXPECT_EQ(l3.substr(23), " / TOLVA Valdun / 2007-23" + std::string(10, ' ') + "#");
    // The four characters between the fixed parts are not compared by value, but none may be a
    // blank: a shorter word would break the frame.
    EXPECT_EQ(l3.substr(19, 4).find(' '), std::string::npos);
    const std::string l4 = trim(CIF_TITLE_LINE(4));
    EXPECT_EQ(l4, "#" + std::string(14, ' ') + web + std::string(5, ' ') + "#");
    // 21 is two borders, 14 blanks and 5 blanks; the line is as wide as the rule when the address
    // has 38 characters.
    EXPECT_EQ(l4.size(), 21 + web.size());
    for (int k = 6; k <= 10; ++k) EXPECT_EQ(trim(CIF_TITLE_LINE(k)), "") << k;
}

TEST_F(TitleLinesTest, IntroductionKeepsItsNumberingAndIndents) {
    expect_all_128(HEADER_LINE, "HEADER_LINE");
    for (int k : {1, 2, 9, 10, 34, 38, 45, 49, 60}) EXPECT_EQ(trim(HEADER_LINE(k)), "") << k;
    EXPECT_EQ(trim(HEADER_LINE(4)), "   get crystallographic informations.");
    EXPECT_EQ(trim(HEADER_LINE(11)), "    Principal tools implemented in MIRVANTE:");
    EXPECT_EQ(trim(HEADER_LINE(14)), "       symmetry operators, extinctions ...");
    EXPECT_EQ(trim(HEADER_LINE(43)), "        .PCR file (KESTRANE)");
    EXPECT_EQ(trim(HEADER_LINE(50)), "   Online help can be obtained by typing \"MAN\" or \"HELP\" at the \"Enter input");
    EXPECT_EQ(trim(HEADER_LINE(52)), "      d:\\> mirvante");
    EXPECT_EQ(trim(HEADER_LINE(53)), "          > Enter keyword : man");
    EXPECT_EQ(trim(HEADER_LINE(55)), "      d:\\> mirvante man");
    EXPECT_EQ(trim(HEADER_LINE(59)), "      d:\\> mirvante MAN CELL");
    EXPECT_EQ(trim(HEADER_LINE(66)), "   not been installed previously.");
    const std::string l3 = trim(HEADER_LINE(3)), l36 = trim(HEADER_LINE(36)), l65 = trim(HEADER_LINE(65));
    EXPECT_EQ(l3.rfind("   MIRVANTE has been created to perform basic ", 0), 0u);
    EXPECT_TRUE(l3.ends_with(" or"));
    EXPECT_EQ(l36.rfind("   defining the type of ", 0), 0u);
    EXPECT_TRUE(l36.ends_with(" that will be performed,"));
    // Both sentences carry the same two words, which the title box shows in capitals.
    const std::string words3 = l3.substr(46, l3.size() - 46 - 3);
    EXPECT_EQ(l36.substr(24, l36.size() - 24 - 24), words3);
    EXPECT_EQ(trim(TITLE_LINE(6)), "(" + base::to_upper(words3) + ")");
    EXPECT_EQ(l65.rfind("   be fully executed if QUENDRAL (", 0), 0u);
    EXPECT_TRUE(l65.ends_with(") has"));
    EXPECT_TRUE(trim(HEADER_LINE(8)).ends_with(")."));
    int longest = 0, at = 0;
    for (int k = 1; k <= 66; ++k) {
        const int n = base::len_trim(HEADER_LINE(k));
        // The strict comparison keeps the first of several equally long lines, so the number found
        // does not depend on later ties.
        if (n > longest) longest = n, at = k;
        for (unsigned char c : HEADER_LINE(k)) {
            EXPECT_TRUE(c >= ' ' && c <= '~') << k;
            // These characters have a meaning of their own in LaTeX or HTML. The backslash and '>'
            // are not in the set, since the prompt lines such as "d:\> mirvante" hold them.
            EXPECT_EQ(std::string_view("%&$^{}~<").find(static_cast<char>(c)), std::string_view::npos)
                << "line " << k << " holds " << c;
        }
    }
    EXPECT_EQ(at, 15);
    EXPECT_EQ(longest, 89);
}

TEST_F(TitleLinesTest, EveryCallGivesTheSameLines) {
    // auto makes copies, so the later overwriting leaves the reference values alone. Names in one
    // declaration must deduce to one type, which the text and HTML tables share.
    const auto title = TITLE_LINE, html = HTML_TITLE_LINE;
    const auto header = HEADER_LINE;
    const auto cif = CIF_TITLE_LINE;
    const auto ltx = LTX_TITLE_LINE;
    // Overwriting the lines shows that a builder sets the blank ones too; a builder that wrote the
    // filled lines alone would leave an "x" behind.
    for (auto& l : TITLE_LINE) l = "x";
    for (auto& l : CIF_TITLE_LINE) l = "x";
    for (auto& l : HEADER_LINE) l = "x";
    // The second call runs on finished tables, so text that is appended instead of assigned would
    // show as a difference.
    DEF_TITLE_LINES();
    DEF_TITLE_LINES();
    DEF_CIF_FILE_TITLE();
    DEF_HEADER_LINES();
    EXPECT_EQ(TITLE_LINE, title);
    EXPECT_EQ(HTML_TITLE_LINE, html);
    EXPECT_EQ(LTX_TITLE_LINE, ltx);
    EXPECT_EQ(HEADER_LINE, header);
    EXPECT_EQ(CIF_TITLE_LINE, cif);
}

// Start-up fills the boxes, so a CIF written without the title banner still opens with them.
TEST(TitleAtStartUp, StartUpFillsTheTitleAndCifBoxes) {
    // No fixture runs here, and earlier tests in the process may have filled these globals;
    // emptied first, the two boxes can get their text from the start-up call alone.
    for (auto& l : CIF_TITLE_LINE) l.clear();
    for (auto& l : TITLE_LINE) l.clear();
    MIRVANTE_INIT();
    EXPECT_EQ(trim(CIF_TITLE_LINE(1)), std::string(59, '#'));
    EXPECT_EQ(trim(TITLE_LINE(4)), "M   I   R   V   A   N   T   E");
    EXPECT_EQ(trim(HTML_TITLE_LINE(23)).rfind("<A HREF='", 0), 0u);
}

}  // namespace
