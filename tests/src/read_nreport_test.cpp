// READ_NREPORT: the report page's tags turned into text, the page printed or handed to the
// browser, and a missing page.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "src/mirvante_mod.h"
#include "src/read_nreport.h"
#include "tests/base/output_lines.h"
#include "tests/src/app_fixture.h"

namespace {

using namespace GLOBAL_VARIABLES;
using test_support::framed;
using test_support::info;
using test_support::read_file;
using test_support::write_file;

// Two levels are tested: the conversion of single lines in place, through this helper that works
// on a copy, and the reader that applies it to a whole nreport.html. The reader either prints the
// converted page or passes its address to a browser, depending on NREPORT_BROWSE and on
// MY_BROWSER. For the second level a fixture writes the page into the current folder and can
// install a script as the browser, whose log shows whether and with what it was started.
std::string converted(std::string line) {
    HTML_TO_TEXT(line);
    return line;
}

// Each tag stands twice on its line, so a conversion that replaced only the first occurrence would
// fail. The line keeps its length: what the replacements save is made up with blanks at the end.
TEST(HtmlToText, EachTagOrEntityOfTheWriter) {
    struct Case {
        const char* text;
        const char* becomes;
    };
    // Between "a" and "b" on a line of 20 characters.
    const std::vector<Case> cases = {
        {"&deg;", " deg."},  {"&lt;", " < "},       {"<TD>", "  "},    {"</TH>", "  "},
        {"&nbsp;", "  "},    {"<TD ALIGN=RIGHT>", "  "},               {"<P>", ""},
        {"<BR>", " "},       {"<HR>", ""},          {"</TD>", ""},     {"<TR>", ""},
        {"</TR>", ""},       {"<TH ALIGN='LEFT'>", ""},                {"<TH>", ""},
        {"<TT>", ""},        {"</TT>", ""},         {"<HTML>", ""},    {"</HTML>", ""},
        {"<HEAD>", ""},      {"</HEAD>", ""},       {"<TITLE>", ""},   {"</TITLE>", ""},
        {"<BODY>", ""},      {"</BODY>", ""},       {"<TABLE BORDER>", ""},
        {"</TABLE>", ""},    {"<H1>", ""},          {"</H1>", ""},     {"<H2>", "*** "},
        {"</H2>", " ***"},   {"<H3>", " >> "},      {"</H3>", ""},
    };
    // Guards the table itself, so that a row lost in an edit does not silently reduce what is
    // tested.
    EXPECT_EQ(cases.size(), 32u);  // with "<ADDRESS>" below, every step of the writer
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string line = std::string("a").append(c.text).append("b").append(c.text);
        // The longest tag has 17 characters, which makes a line of 1 + 17 + 1 + 17 = 36, so
        // padding to 40 cuts nothing off.
        line.resize(40, ' ');
        std::string expected = std::string("a") + c.becomes + "b" + c.becomes;
        expected.resize(40, ' ');
        EXPECT_EQ(converted(line), expected);
    }
    // An ADDRESS tag blanks the whole line, including the x outside it; the length of 23 stays.
    EXPECT_EQ(converted("x <ADDRESS>y</ADDRESS> "), std::string(23, ' '));
}

TEST(HtmlToText, OrderAndCase) {
    // The entity goes before the tags, so a written-out tag stays; lower case stays as it is;
    // a replacement is not searched again.
    EXPECT_EQ(converted("&lt;TD>"), " < TD> ");
    EXPECT_EQ(converted("<h2>low</h2><td>"), "<h2>low</h2><td>");
    EXPECT_EQ(converted("&amp;lt;"), "&amp;lt;");
    // The tags and text take 57 characters and the result 22, hence 35 blanks at the end.
    EXPECT_EQ(converted("<TR><TD>Temperature</TD><TD ALIGN=RIGHT>100.0 K</TD></TR>"),
              "  Temperature  100.0 K" + std::string(35, ' '));
    EXPECT_EQ(converted(""), "");
}

// The page has one line for each situation the printed form must handle: tags, entities, an empty
// line, lower-case tags, a blanked ADDRESS line and one of 270 characters. page() lists the
// expected lines in the same order, so the two must be changed together.
class ReadNreportTest : public test_support::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        write_file("nreport.html",
                   "<HTML>\n<H2>Experiment</H2>\n<TR><TD>Temperature</TD><TD ALIGN=RIGHT>100.0 K</TD></TR>\n"
                   "<H3>Cell</H3>\n<TD>90&deg;</TD>\n&lt;TD>\n\n<h2>low</h2>\n<ADDRESS>x</ADDRESS>\n" +
                       std::string(270, 'z') + "\n");
    }
    // A browser that records its arguments, one a line, in browser.log.
    void fake_browser() {
        const std::string script = (std::filesystem::current_path() / "browser.sh").string();
        // The script appends to its log and nothing else creates that file, so a missing
        // browser.log means the browser was never started. Paths are absolute, so they hold
        // whatever folder the script is run from.
        write_file(script, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" +
                               (std::filesystem::current_path() / "browser.log").string() + "'; done\n");
        // A file just written is not executable; without this permission the script could not be
        // started.
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        MIRVANTE_MODULE::MY_BROWSER.COMMAND = script;
        MIRVANTE_MODULE::MY_BROWSER.EXIST = true;
    }
    std::string page() {
        // Each converted line is printed behind two blanks.
        std::string text;
        // The <HTML> and ADDRESS lines convert to nothing but are still printed as empty lines.
        // The line of 270 z appears with 265 of them.
        for (const std::string& l : {std::string(), std::string("*** Experiment ***"),
                                     std::string("  Temperature  100.0 K"), std::string(" >> Cell"),
                                     std::string("  90 deg."), std::string(" < TD>"), std::string(),
                                     std::string("<h2>low</h2>"), std::string(), std::string(265, 'z')})
            text += info("  " + l);
        return text;
    }
};

TEST_F(ReadNreportTest, ThePageIsPrintedAsText) {
    READ_NREPORT_HTML();
    EXPECT_EQ(console(), page());
    EXPECT_FALSE(base::unit_is_open(51));
}

TEST_F(ReadNreportTest, BrowseHandsThePageToTheBrowser) {
    fake_browser();
    NREPORT_BROWSE = true;
    READ_NREPORT_HTML();
    EXPECT_EQ(console(), "");
    EXPECT_TRUE(BROWSE_LOCAL_FILE);
    EXPECT_EQ(read_file("browser.log"), "file://" + std::filesystem::current_path().string() + "/nreport.html\n");
}

// Both conditions are needed for the browser. The first call has a program but no browse request,
// the second a request but no program, and each falls back to printing.
TEST_F(ReadNreportTest, WithoutABrowserProgramOrWithoutBrowseThePageIsPrinted) {
    fake_browser();
    READ_NREPORT_HTML();
    EXPECT_EQ(console(), page());
    MIRVANTE_MODULE::MY_BROWSER.EXIST = false;
    NREPORT_BROWSE = true;
    READ_NREPORT_HTML();
    EXPECT_EQ(console(), page());
    // Checked once at the end, this covers both calls, as the log would remain from either.
    EXPECT_FALSE(std::filesystem::exists("browser.log"));
}

// Browser and request are both set here, so it is the missing file alone that prevents the start;
// the message replaces the page.
TEST_F(ReadNreportTest, AMissingPageIsTold) {
    std::filesystem::remove("nreport.html");
    NREPORT_BROWSE = true;
    fake_browser();
    READ_NREPORT_HTML();
    EXPECT_EQ(console(), framed("    >>> nreport.html does not exist !"));
    EXPECT_FALSE(std::filesystem::exists("browser.log"));
}

}  // namespace
