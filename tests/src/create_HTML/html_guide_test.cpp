// The HTML user's guide: its fixed parts, the generated chapters, the settings chapter with
// the user's matrices and shortcuts, the browser launch, a guide that cannot be written, and
// the style block of the guide and of the report.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "../../base/fake_program.h"
#include "../app_fixture.h"
#include "base/FileSys.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/create_HTML.h"
#include "src/external_applications.h"
#include "src/mirvante_build_settings.h"
#include "src/mirvante_mod.h"
#include "src/mirvante_mod/tables.h"
#include "tests/base/output_lines.h"
#include "tests/base/temp_folder.h"

using test_support::lines_of;
using test_support::read_file;

namespace {

// The three texts below are compared with the output character by character, so the kind of quote
// and each blank matter.
const std::string kPre = "<pre style='font-size:14' class='color_grey1'>";
// This link closes chapters of the guide; the tests also use it to find where the argument chapter
// ends.
const std::string kTop = "<A HREF=\"#mirvante_main\">[top]</a>";
// The three leading blanks belong to the message; announced() puts two more in front of it.
const std::string kSuccess = "   The MIRVANTE user's guide (mirvante.html) in HTML format has been created.";

// The console of a written guide ends with the three lines of its announcement (the version
// history's own lines may stand before them).
::testing::AssertionResult announced(const std::string& console) {
    const std::string tail = "   \n  " + kSuccess + "\n   \n";
    // The size is compared first because the subtraction is unsigned: with a console shorter than
    // the tail it would wrap round to a huge position and compare() would throw.
    if (console.size() >= tail.size() && console.compare(console.size() - tail.size(), tail.size(), tail) == 0)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << console;
}

// The 40 rows of the built-in style block: the whole block as the fixture holds it, and the
// rows whose blanks the layout pins.
void expect_builtin_style(const std::vector<std::string>& rows) {
    // Protects the fixed indexes below, which go up to 39. A failure here leaves only this helper,
    // and the calling test goes on.
    ASSERT_EQ(rows.size(), 40u);
    // The rows repeated below are held in the code as well, so a change made to both the fixture
    // file and the style block still shows for them.
    EXPECT_EQ(rows, lines_of(read_file(std::string(MIRVANTE_TEST_DATA) + "/html_guide/style_block.txt")));
    EXPECT_EQ(rows[0], "<style TYPE='text/css'>");
    EXPECT_EQ(rows[1],
              "  .title_main { font-family:'Trebuchet MS',Arial; font-size:24px; color:#AA0000; margin-left:50px; "
              "margin-right:50px; text-align:center; font-weight:bold; }");
    // The three blanks after the closing brace are part of the row.
    EXPECT_EQ(rows[5],
              "  .date    { font-family: 'Courier new';        font-size:14px; color:#660000; font-weight:bold; "
              "margin-left:30px; background-color:#f5f5f5;}   ");
    EXPECT_EQ(rows[8],
              "  .retrait_1  { font-family: Calibri, 'Trebuchet MS',Arial; font-size:14px;  margin-left:50px; "
              "margin-right:50px; text-align:justify; line-height:18.0pt;  }");
    EXPECT_EQ(rows[17], "  .color_grey1{color:#323232;}");
    EXPECT_EQ(rows[21], "    -webkit-border-radius: 10px;");
    EXPECT_EQ(rows[24], "");
    EXPECT_EQ(rows[25], " a:link,");
    EXPECT_EQ(rows[35], "    { color:rgb(92,92,92);");
    EXPECT_EQ(rows[39], "</style>");
}

// Finds a line by its full text and returns lines.size() when there is none, so a caller must
// compare the result with the size before using it as an index. The start position must not be
// greater than the size.
std::size_t index_of(const std::vector<std::string>& lines, const std::string& line, std::size_t from = 0) {
    const auto it = std::find(lines.begin() + static_cast<std::ptrdiff_t>(from), lines.end(), line);
    return static_cast<std::size_t>(it - lines.begin());
}

// Both helpers read mirvante.html again on each call and therefore show the guide as the latest
// CREATE_MIRVANTE_HTML left it.
class HtmlGuideTest : public test_support::AppTest {
protected:
    std::vector<std::string> guide() { return lines_of(read_file("mirvante.html")); }
    // The settings chapter: from its anchor line to its "<br>".
    std::vector<std::string> settings_chapter() {
        // One copy is kept because both ends of the returned range must come from the same vector.
        const std::vector<std::string> all = guide();
        // The anchor is found by its beginning, as more text follows on its line. Without an
        // anchor the position runs to the end and the chapter comes back empty.
        std::size_t at = 0;
        while (at < all.size() && all[at].rfind("<A NAME=\"mirvante_ini\">", 0) != 0) ++at;
        // The search starts at the anchor, so an earlier "<br>" cannot end the chapter. The "<br>"
        // line itself is included, and min() keeps the range within the file when none is found.
        const std::size_t end = index_of(all, "<br>", at);
        return {all.begin() + static_cast<std::ptrdiff_t>(at),
                all.begin() + static_cast<std::ptrdiff_t>(std::min(end + 1, all.size()))};
    }
};

}  // namespace

TEST_F(HtmlGuideTest, HeadContentsChaptersAndFooter) {
    // An older, longer guide is replaced whole.
    test_support::write_file("mirvante.html", std::string(400000, 'x') + "\n");
    // Anything left of the old file would stand after "</HTML>" and upset the footer check, which
    // counts from the end.
    CREATE_MIRVANTE_HTML();
    EXPECT_TRUE(announced(console()));
    const std::vector<std::string> g = guide();
    ASSERT_GT(g.size(), 3000u);
    const std::string host(MIRVANTE_BUILD::WEB_HOST);
    const std::vector<std::string> head = {
        "<!-- M I R V A N T E   user's guide (HTML file) created by MIRVANTE",
        "     Web site : " + host + "/zarud/mirvante/mirvante.htm",
        "     Version : 26.06",
        "     Author  : " + std::string(MIRVANTE_BUILD::AUTHOR),
        "!-->",
        "<HTML>",
        "<HEAD>"};
    EXPECT_EQ(std::vector<std::string>(g.begin(), g.begin() + 7), head);
    // The style block takes rows 7 to 46, right after the seven head lines, and the nine lines
    // compared next take 47 to 55.
    expect_builtin_style(std::vector<std::string>(g.begin() + 7, g.begin() + 47));
    const std::vector<std::string> after_style = {
        "<A NAME=\"mirvante_main\"></A>", "<TITLE>M I R V A N T E   user's guide</TITLE>", "</HEAD>",
        "<BODY BGCOLOR=\"#FFFFFF\">", "<br><br>", "<p class='title_main'>M I R V A N T E   user's guide</p>", kPre,
        "<center>",
        "<a href=\"" + host + "/zarud/mirvante/mirvante_manual.pdf\" target=\"_blank\" title=\"MIRVANTE manual in pdf "
        "format\">[pdf]</A><br>"};
    EXPECT_EQ(std::vector<std::string>(g.begin() + 47, g.begin() + 56), after_style);

    // The contents: nine entries between "<ul>" and "</ul>".
    const std::size_t ul = index_of(g, "<ul>");
    // Fails both when "<ul>" is missing, since index_of then gives the size, and when fewer than
    // ten lines follow it.
    ASSERT_LT(ul + 10, g.size());
    EXPECT_EQ(g[ul + 1], "<li class='item_2'>&nbsp;&nbsp;<A HREF='#intro'>Introduction</A>");
    EXPECT_EQ(g[ul + 6],
              "<li class='item_2'>&nbsp;&nbsp;<A HREF='#mirvante_ini'><font face='courier'><b>mirvante.ini</b></font> "
              "setting file</A>");
    EXPECT_EQ(g[ul + 9], "<li class='item_2'>&nbsp;&nbsp;<A HREF='#mirvante_links'>MIRVANTE download and links</a>");
    EXPECT_EQ(g[ul + 10], "</ul>");

    // The keyword list and the detail blocks.
    std::vector<std::string> items;
    for (const std::string& l : g)
        if (l.rfind("   <li class=\"item\"><span class=\"item_1\">", 0) == 0) items.push_back(l);
    // The list must be complete before front() and back() are used; each of its 172 entries is
    // matched by one return link further down.
    ASSERT_EQ(items.size(), 172u);
    EXPECT_EQ(items.front(), "   <li class=\"item\"><span class=\"item_1\"><A HREF=\"#ABSENT_HKL\">ABSENT_HKL</A></SPAN>");
    EXPECT_NE(items.back().find("\"#ZUNIT\">ZUNIT</A>"), std::string::npos);
    const std::size_t first = index_of(g, "<A NAME=\"ABSENT_HKL\"></A>");
    ASSERT_LT(first + 1, g.size());
    // The heading and the opening of its preformatted block share one line, whereas the closing
    // tag comes after the return link.
    EXPECT_EQ(g[first + 1], "<span class='title_3'>  > ABSENT_HKL:</span> " + kPre);
    int blocks = 0;
    for (std::size_t i = 0; i < g.size(); ++i) {
        // A match has a line on either side in a complete guide, because the first line opens an
        // HTML comment and the last is "</HTML>".
        if (g[i] != "<A HREF=\"#kw_list\">[return to keywords list]</a>") continue;
        ++blocks;
        EXPECT_EQ(g[i - 1], "");
        EXPECT_EQ(g[i + 1], "<hr></pre>");
    }
    EXPECT_EQ(blocks, 172);

    // The argument chapter: 20 headings, 97 body lines and 20 closings before its top link.
    const std::size_t cla = index_of(g, "<A NAME=\"cla_section\"></A><p class=\"title_1\"> List of MIRVANTE command line "
                                        "arguments :<br></p>");
    ASSERT_LT(cla, g.size());
    EXPECT_EQ(g[cla + 1], "<p class='title_3'>   > MAN  :</p>" + kPre);
    // The scan starts at this chapter because the same link text closes other chapters too.
    const std::size_t cla_end = index_of(g, kTop, cla);
    int headings = 0, closings = 0, body = 0;
    // Whatever is neither a heading nor a closing counts as body, blank lines included. The
    // chapter thus has 20 + 97 + 20 = 137 lines between its title and the top link.
    for (std::size_t i = cla + 1; i < cla_end; ++i) {
        if (g[i].rfind("<p class='title_3'>", 0) == 0) ++headings;
        else if (g[i] == "</pre>") ++closings;
        else ++body;
    }
    EXPECT_EQ(headings, 20);
    EXPECT_EQ(body, 97);
    EXPECT_EQ(closings, 20);
    EXPECT_EQ(g[cla_end + 1], "</pre>");

    // The link chapters: 10, 12 and 8 entries; only the last two carry a target.
    int entries = 0, targets = 0;
    // The leading blank and the lower-case tag set these entries apart from the keyword list,
    // whose entries begin with three blanks and a span.
    for (const std::string& l : g)
        if (l.rfind(" <li class=\"item\"><a href=\"", 0) == 0) {
            ++entries;
            if (l.find("target=") != std::string::npos) ++targets;
        }
    EXPECT_EQ(entries, 30);
    EXPECT_EQ(targets, 2);
    // The entry is located from the next chapter's title, four lines further down. If that title
    // were missing, the index would fall on the first footer line and the comparison would fail
    // without reading outside the guide.
    EXPECT_EQ(g[index_of(g, "<A NAME='mirvante_howto1'></A><p class='title_1'>&nbsp;&nbsp;How to's :<br></p>") - 4],
              " <li class=\"item\"><a href=\"" + host +
                  "/zarud/mirvante/mirvante_ambi_mu.cfl\">  X-ray absorption coefficient calculation (case of ammonium "
                  "bitartrate)</a>");

    const std::vector<std::string> footer = {
        "<br><br><hr>",
        "<p class='retrait_2'>last update: <i>" + std::string(MIRVANTE_BUILD::AUTHOR_SHORT) + " - 26.06</i></P>",
        "</BODY>", "</HTML>"};
    EXPECT_EQ(std::vector<std::string>(g.end() - 4, g.end()), footer);
}

TEST_F(HtmlGuideTest, AnchorsLinksBlocksAndCharacters) {
    CREATE_MIRVANTE_HTML();
    const std::string text = read_file("mirvante.html");
    int opens = 0, closes = 0, styles = 0;
    // The closing bracket is left out of the search text so that tags with attributes count too.
    // The step by one moves past the start of the match just found, without which the loop would
    // never end.
    for (std::size_t at = 0; (at = text.find("<pre", at)) != std::string::npos; ++at) ++opens;
    for (std::size_t at = 0; (at = text.find("</pre>", at)) != std::string::npos; ++at) ++closes;
    for (std::size_t at = 0; (at = text.find("<style", at)) != std::string::npos; ++at) ++styles;
    EXPECT_EQ(opens, 196);
    // The 172 keyword blocks and the 20 argument blocks account for 192 of these closings.
    EXPECT_EQ(closes, 196);
    EXPECT_EQ(styles, 1);

    std::map<std::string, int> names;
    // Either kind of quote is accepted because the guide uses both around its anchor names.
    const std::regex name_re("NAME=[\"']([^\"']+)[\"']");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), name_re); it != std::sregex_iterator(); ++it)
        ++names[(*it)[1]];
    EXPECT_EQ(names.size(), 182u);
    // A name that occurs twice would make the links to it ambiguous.
    for (const auto& [name, count] : names) EXPECT_EQ(count, 1) << name;
    // Case is ignored here since the guide writes both "HREF" and "href". The "#" limits the
    // search to links within the page.
    const std::regex href_re("HREF=[\"']#([^\"']+)[\"']", std::regex::icase);
    int links = 0;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), href_re); it != std::sregex_iterator(); ++it) {
        ++links;
        // count() looks the name up without adding it, which the index operator would do.
        EXPECT_TRUE(names.count((*it)[1])) << (*it)[1];
    }
    // The keyword list and the return links alone make 172 + 172 = 344; the contents add more.
    EXPECT_GT(links, 172 * 2);

    // Only line feeds and the codes 32 to 126 may occur, so tabs and carriage returns are refused.
    // The loop variable is unsigned because a byte above 127 could otherwise be negative, and the
    // first bad byte ends the test instead of flooding the output.
    for (unsigned char c : text) ASSERT_TRUE(c == '\n' || (c >= 32 && c < 127)) << int(c);
    // The only entities are these.
    const std::regex entity_re("&[a-z]+;");
    const std::set<std::string> allowed = {"&nbsp;", "&eacute;", "&lt;", "&gt;", "&amp;"};
    for (auto it = std::sregex_iterator(text.begin(), text.end(), entity_re); it != std::sregex_iterator(); ++it)
        EXPECT_TRUE(allowed.count(it->str())) << it->str();
    // Two calls give the same page.
    CREATE_MIRVANTE_HTML();
    // Equality with the first page also shows that the second call neither appends to the file nor
    // carries anything over.
    EXPECT_EQ(read_file("mirvante.html"), text);
}

TEST_F(HtmlGuideTest, SettingsChapterWithoutSettings) {
    MIRVANTE_MODULE::MIRVANTE.web = "https://www.example.org/mirvante";
    CREATE_MIRVANTE_HTML();
    const std::vector<std::string> s = settings_chapter();
    // This is the length of the chapter without user matrices and shortcuts; the tests below add
    // to this number.
    ASSERT_EQ(s.size(), 199u);
    EXPECT_EQ(s.front(),
              "<A NAME=\"mirvante_ini\"></A><p class=\"title_1\">&nbsp;&nbsp;<font face=\"courier\"><b>mirvante.ini</b>"
              "</font> setting file :<br></p>");
    EXPECT_EQ(s.back(), "<br>");
    for (const char* line :
         {"    hkl_reflections = 200000       ! max. number of hkl reflections in a file",
          "    create_ACE          = 1          ! .ACE file for Carine",
          "    <font color=\"darkred\">[PATTERN SIMULATION (Pseudo-Voigt profile)]  </font>",
          "    S_profile_TCH_U              = 0.000271  ! Profile parameters for Voigt (TCH) function",
          "    N_profile_TCH_W              =  0.0493    ! HL    = X*TAN(Theta) + Y/cos(Theta) + Z",
          "    update_parameters           = 1         ! update parameters after transformation(cell parameters, "
          "atomic coordinates) ",
          "    pdp_wave                    = 1.5406    ! Wavelength used for powder diffraction patterncalculation",
          "    mirvante   = https://www.example.org/mirvante"})
        EXPECT_NE(index_of(s, line), s.size()) << line;
    // The blanks after "100." fill the row up to the comment column, the width checked further
    // down.
    EXPECT_NE(index_of(s, "    X_pattern_scale              = 100.       "), s.size());
    const std::size_t norma = index_of(s, "    pdp_norma                   = 0.        ! Normalization of powder "
                                          "diffraction pattern simulation");
    // Five lines follow this row: two blank ones, the top link, "</pre>" and "<br>". Stopping here
    // keeps the indexes below within the chapter.
    ASSERT_EQ(norma, s.size() - 6);
    EXPECT_EQ(s[norma + 1], "");
    EXPECT_EQ(s[norma + 2], "");
    EXPECT_EQ(s[norma + 3], kTop);
    EXPECT_EQ(s[norma + 4], "</pre>");
    // Rows without a comment in the pattern section are padded to the comment column.
    const std::size_t pattern = index_of(s, "    <font color=\"darkred\">[PATTERN SIMULATION (Pseudo-Voigt profile)]  </font>");
    int padded = 0;
    for (std::size_t i = pattern + 1; i < norma; ++i)
        if (s[i].find('!') == std::string::npos) {
            EXPECT_EQ(s[i].size(), 46u) << s[i];
            ++padded;
        }
    // Makes sure that the loop really met uncommented rows; with none, the width check would pass
    // without testing anything.
    EXPECT_GT(padded, 30);
}

TEST_F(HtmlGuideTest, SettingsChapterShowsUserMatricesAndShortcutsEscaped) {
    using namespace MATRIX_LIST_MODULE;
    PATTERN_PROFILE_MODULE::PDP_SIMU.normalize = true;
    // With normalization switched on, the row is expected to show 10000. and not this 123.
    PATTERN_PROFILE_MODULE::PDP_SIMU.pdp_norma = 123.0f;
    // Read row by row from "0 1 0 0 0 1 1 0 0": printed column by column.
    const float cyclic[3][3] = {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}};
    // Each number has a field of four characters without decimals. One third becomes "0.", while
    // 1000. and the rounded -100. need five characters, so each field is filled with asterisks,
    // eight in a row.
    const float odd[3][3] = {{1.0f / 3.0f, 1000, -1}, {0, -99.6f, 0}, {0, 0, 1}};
    NB_USER_MAT = 3;
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) {
            // Slots 40 to 42 are the first three user slots and appear as MAT_1 to MAT_3. The
            // tables count from 1 and the local arrays from 0. The columns of cyclic are 0 0 1, 1
            // 0 0 and 0 1 0, which is the order of the printed row.
            TRANSF_MAT(40)(i, j) = cyclic[i - 1][j - 1];
            TRANSF_MAT(41)(i, j) = i == j ? 1.0f : 0.0f;
            TRANSF_MAT(42)(i, j) = odd[i - 1][j - 1];
        }
    USER_MAT_TEXT(1) = "cyclic a<b & c";
    // The trailing blanks are expected to be gone from the printed row.
    USER_MAT_TEXT(2) = "identity   ";
    USER_MAT_TEXT(3) = "";
    USER_MODULE::NB_SHORTCUTS = 2;
    USER_MODULE::SHORTCUT_KW(1) = "sg";
    USER_MODULE::SHORTCUT_DETAILS(1) = "SPGR P 21/c";
    // The word is cut to 20 characters before it is escaped, giving "a<b_very_long_shortc" and
    // then "a&lt;b_very_long_shortc". Escaping first would count the entity's characters and could
    // cut through it.
    USER_MODULE::SHORTCUT_KW(2) = "a<b_very_long_shortcut_word";
    USER_MODULE::SHORTCUT_DETAILS(2) = "<script>x</script>";
    CREATE_MIRVANTE_HTML();
    const std::vector<std::string> s = settings_chapter();
    // The matrices add a heading, three rows and a blank line; the shortcuts add a heading, two
    // rows and a blank line.
    ASSERT_EQ(s.size(), 199u + 5u + 4u);
    const std::size_t norma = index_of(s, "    pdp_norma                   = 10000.    ! Normalization of powder "
                                          "diffraction pattern simulation");
    ASSERT_LT(norma, s.size());
    const std::vector<std::string> tail = {
        "",
        "    <font color=\"darkred\">[USER TRANSFORMATION MATRICES]</font>",
        "    MAT_1                        =     0.  0.  1.    1.  0.  0.    0.  1.  0.   !  cyclic a&lt;b &amp; c",
        "    MAT_2                        =     1.  0.  0.    0.  1.  0.    0.  0.  1.   !  identity",
        "    MAT_3                        =     0.  0.  0.  ********  0.   -1.  0.  1.   !  ",
        "",
        "",
        "    <font color=\"darkred\">[USER SHORTCUTS]</font>          ! only in expert mode",
        "    sg                   = SPGR P 21/c",
        "    a&lt;b_very_long_shortc = &lt;script&gt;x&lt;/script&gt;",
        "",
        kTop,
        "</pre>",
        "<br>"};
    EXPECT_EQ(std::vector<std::string>(s.begin() + static_cast<std::ptrdiff_t>(norma) + 1, s.end()), tail);
}

// Counts past the tables' sizes are taken within them: no row is read past the matrix slots
// or the shortcut table.
TEST_F(HtmlGuideTest, SettingsChapterCountsBeyondTheTablesAreClamped) {
    MATRIX_LIST_MODULE::NB_USER_MAT = MATRIX_LIST_MODULE::N_USER_SLOTS + 5;
    USER_MODULE::NB_SHORTCUTS = USER_MODULE::MAX_SHORTCUTS + 7;
    CREATE_MIRVANTE_HTML();
    const std::vector<std::string> s = settings_chapter();
    int matrices = 0, shortcuts = 0;
    bool in_shortcuts = false;
    for (const std::string& line : s) {
        // Many other settings rows contain " = ", so shortcuts are counted only after their
        // heading, which has no such text itself.
        if (line.find("[USER SHORTCUTS]") != std::string::npos) in_shortcuts = true;
        // A true comparison adds 1 and a false one 0.
        matrices += line.starts_with("    MAT_");
        shortcuts += in_shortcuts && line.find(" = ") != std::string::npos;
    }
    EXPECT_EQ(matrices, MATRIX_LIST_MODULE::N_USER_SLOTS);
    EXPECT_EQ(shortcuts, USER_MODULE::MAX_SHORTCUTS);
    MATRIX_LIST_MODULE::NB_USER_MAT = -2;
    USER_MODULE::NB_SHORTCUTS = -1;
    CREATE_MIRVANTE_HTML();
    // Negative counts are taken as zero: neither heading appears and the chapter has its basic
    // length again.
    EXPECT_EQ(settings_chapter().size(), 199u);
}

TEST_F(HtmlGuideTest, BrowserOnlyWhenAskedAndConfigured) {
    // The program put in the browser's place appends its arguments to a log, so the mere presence
    // of the log tells that it was started.
    test_support::write_program(dir_.file("browser"), "printf '%s\\n' \"$@\" >> '" + dir_.file("browser.log") + "'\n");
    MIRVANTE_MODULE::MY_BROWSER.COMMAND = dir_.file("browser");
    // These are the three combinations in which nothing may be started. The command itself is
    // valid in all of them, so only the two flags can hold it back.
    const struct { bool asked, exists; } cases[] = {{false, true}, {true, false}, {false, false}};
    for (const auto& c : cases) {
        GLOBAL_VARIABLES::BROWSE_HTML = c.asked;
        MIRVANTE_MODULE::MY_BROWSER.EXIST = c.exists;
        // Lowered before each call so that the check below sees whether this call raised it.
        GLOBAL_VARIABLES::BROWSE_LOCAL_FILE = false;
        CREATE_MIRVANTE_HTML();
        EXPECT_TRUE(announced(console()));
        EXPECT_FALSE(std::filesystem::exists(dir_.file("browser.log")));
        EXPECT_FALSE(GLOBAL_VARIABLES::BROWSE_LOCAL_FILE);
    }
    GLOBAL_VARIABLES::BROWSE_HTML = true;
    MIRVANTE_MODULE::MY_BROWSER.EXIST = true;
    CREATE_MIRVANTE_HTML();
    EXPECT_TRUE(announced(console()));
    // The log holds exactly one line, so there was one start with one argument, the address of the
    // page in the current folder. It is read straight after the call and relies on the program
    // having run by then.
    EXPECT_EQ(read_file(dir_.file("browser.log")),
              EXTERNAL_APPLICATIONS_MODULE::file_address(base::current_folder()) + "/mirvante.html\n");
    EXPECT_TRUE(GLOBAL_VARIABLES::BROWSE_LOCAL_FILE);
}

TEST_F(HtmlGuideTest, GuideThatCannotBeWrittenIsReportedAndLeavesNothing) {
    // A folder of that name cannot be opened as a file, so the writing fails for every user.
    std::filesystem::create_directory("mirvante.html");
    GLOBAL_VARIABLES::BROWSE_HTML = true;
    MIRVANTE_MODULE::MY_BROWSER.EXIST = true;
    MIRVANTE_MODULE::MY_BROWSER.COMMAND = "?";
    CREATE_MIRVANTE_HTML();
    const std::string out = console();
    const std::string told = "   \n    !! mirvante.html cannot be written: the HTML user's guide is not created !!\n   \n";
    // Needed before the unsigned subtraction below, which would wrap round if the console text
    // were shorter.
    ASSERT_GE(out.size(), told.size());
    // The message must be the last text on the console although browsing is switched on, so
    // nothing may be printed after it.
    EXPECT_EQ(out.substr(out.size() - told.size()), told);
    EXPECT_EQ(out.find(kSuccess), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_directory("mirvante.html"));
    int entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(".")) ++entries;
    // The one entry is the folder made above; a partly written or temporary file would be a
    // second.
    EXPECT_EQ(entries, 1);
    // The unit must be free again after the failure.
    EXPECT_FALSE(base::unit_is_open(47));
}

// ---- the style block ------------------------------------------------------------------

TEST_F(HtmlGuideTest, BuiltInStyleBlockForBothPages) {
    for (const char* kind : {"mirvante", "report"}) {
        // WRITE_HTML_CSS writes to a unit that the caller has opened and leaves it open. The
        // caller must close it before reading the page, so that all its text has reached the file.
        ASSERT_EQ(base::open_unit(47, "page.html", base::OpenMode::Replace), 0);
        WRITE_HTML_CSS(47, kind);
        base::close_unit(47);
        expect_builtin_style(lines_of(read_file("page.html")));
    }
    // A style-sheet file that cannot be read (a folder of that name) gives the built-in block.
    std::filesystem::create_directory("mirvante.css");
    MIRVANTE_MODULE::MIRVANTE.css_file = dir_.file("mirvante.css");
    ASSERT_EQ(base::open_unit(47, "page.html", base::OpenMode::Replace), 0);
    WRITE_HTML_CSS(47, "mirvante");
    base::close_unit(47);
    expect_builtin_style(lines_of(read_file("page.html")));
}

TEST_F(HtmlGuideTest, StyleSheetFileLessBlankAndCommentLines) {
    std::filesystem::create_directory("inst");
    // The line has 7 + 1500 = 1507 characters, more than the 1024 that are expected to be copied.
    const std::string long_line = "  .x { " + std::string(1500, 'a');
    test_support::write_file("inst/mirvante.css",
                             "/* guide style\n"
                             "   middle of a comment\n"
                             " * starred line\n"
                             "   */\n"
                             "\n"
                             "      \n"
                             "* { margin:0; }\n"
                             "  .title_main { color:#0000AA; }   /* blue */   \n"
                             "\t/* after a tab */\n"
                             "\t\t\n" +
                                 long_line + "\n");
    test_support::write_file("inst/comments.css", "/* only\n * comments\n */\n\n");
    MIRVANTE_MODULE::MIRVANTE.css_file = dir_.file("inst/mirvante.css");
    // This file is never created, which sends the report to the built-in block below.
    MIRVANTE_MODULE::MIRVANTE.report_css_file = dir_.file("inst/mirvante_report.css");
    ASSERT_EQ(base::open_unit(47, "guide.html", base::OpenMode::Replace), 0);
    WRITE_HTML_CSS(47, "mirvante");
    base::close_unit(47);
    const std::vector<std::string> copied = {"   middle of a comment", "  .title_main { color:#0000AA; }   /* blue */",
                                             "\t/* after a tab */", "\t\t", long_line.substr(0, 1024)};
    EXPECT_EQ(lines_of(read_file("guide.html")), copied);
    // The report has no file of its own: the built-in block.
    ASSERT_EQ(base::open_unit(47, "report.html", base::OpenMode::Replace), 0);
    WRITE_HTML_CSS(47, "report");
    base::close_unit(47);
    expect_builtin_style(lines_of(read_file("report.html")));
    // A file of comments only gives nothing at all.
    MIRVANTE_MODULE::MIRVANTE.css_file = dir_.file("inst/comments.css");
    ASSERT_EQ(base::open_unit(47, "empty.html", base::OpenMode::Replace), 0);
    WRITE_HTML_CSS(47, "mirvante");
    base::close_unit(47);
    // A style sheet that can be read but has no lines left gives an empty result; the built-in
    // block replaces only a file that cannot be read.
    EXPECT_EQ(read_file("empty.html"), "");
}
