/*
 * Runs the markup, escaping and colour routines over tables of inputs and compares the texts they
 * give back, blanks included, because short results are padded to a fixed width. The markup
 * routines take no format argument but follow two global switches, so the tests set these through
 * a scoped guard that restores them on exit. The colour routines answer through output arguments,
 * which are often filled with recognisable values first, so that a written result can be told from
 * one left alone. Reading a colour also sets a global status, which is checked beside the success
 * flag.
 */
#include "src/macros/typo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Text.h"
#include "src/mirvante_mod.h"

using base::pad;
using GLOBAL_VARIABLES::COLOR_RECORD;

namespace {

// Sets the report switches for one test and puts them back afterwards.
class ReportKind {
public:
    // The initialiser list saves the current switches before the body overwrites them. Assigning
    // first would save the new values, and the destructor would then restore nothing.
    ReportKind(bool html, bool latex)
        : html_(GLOBAL_VARIABLES::HTML_REPORT), latex_(GLOBAL_VARIABLES::LATEX_REPORT) {
        GLOBAL_VARIABLES::HTML_REPORT = html;
        GLOBAL_VARIABLES::LATEX_REPORT = latex;
    }
    // Restoring in the destructor also covers a test that returns early from a fatal assertion, so
    // the next test in the process does not inherit the switches.
    ~ReportKind() {
        GLOBAL_VARIABLES::HTML_REPORT = html_;
        GLOBAL_VARIABLES::LATEX_REPORT = latex_;
    }

private:
    bool html_, latex_;
};

std::string rgb_name(std::string_view name) {
    // The seed makes a lookup that leaves its output untouched show up as "stale" instead of
    // passing for an empty or default answer.
    std::string out = "stale";
    COULEUR_MODULE::GET_RGB(name, out);
    return out;
}

COLOR_RECORD sample_record() {
    COLOR_RECORD c;
    // The fields describe one colour: 0x48, 0x39, 0x63 are 72, 57, 99, and the LaTeX fractions are
    // these over 256, as in 72/256 = 0.28125. Tests compare against a fresh copy, so the values
    // must stay constant between calls.
    c.INT_VALUE = 0x483963;
    c.HEXA_STRING = pad("483963", 12);
    c.HTML_STRING = pad("rgb( 72, 57, 99)", 40);
    c.LATEX_STRING = pad("{rgb}{0.28125, 0.22266, 0.38672}", 40);
    c.RED = 72;
    c.GREEN = 57;
    c.BLUE = 99;
    return c;
}

bool same(const COLOR_RECORD& a, const COLOR_RECORD& b) {
    // Texts are compared with their padding, so a value rewritten at another width counts as a
    // change. A field missing from this list would escape the "record as it was" check.
    return a.INT_VALUE == b.INT_VALUE && a.HEXA_STRING == b.HEXA_STRING && a.HTML_STRING == b.HTML_STRING &&
           a.LATEX_STRING == b.LATEX_STRING && a.RED == b.RED && a.GREEN == b.GREEN && a.BLUE == b.BLUE;
}

}  // namespace

// The acceptance table of the markup and colour routines.
TEST(Typo, AcceptanceTable) {
    COLOR_RECORD hexa, dec;
    bool ok_hexa = false, ok_dec = false;
    MACROS_MODULE::RGB("hexa", "cccfe2", hexa, ok_hexa);
    MACROS_MODULE::RGB("int_", "255", dec, ok_dec);
    std::string bold;
    {
        // The inner block ends the guard right after the call, while the result outlives it in the
        // string declared outside.
        ReportKind html(true, false);
        // The markup makes 3 + 7 + 4 = 14 characters; the 34 blanks in the expected text bring it
        // to the 48 of a short bold result.
        bold = TYPO_MODULE::BOLD("Crystal");
    }
    struct Row { const char* what; std::string got, expected; };
    const std::vector<Row> rows = {
        {"GET_RGB OldGold", rgb_name("OldGold"), pad("[207, 181, 59]", 16)},
        {"GET_RGB white", rgb_name("white"), pad("[25,25,25]", 16)},
        {"RGB hexa ok", ok_hexa ? "true" : "false", "true"},
        {"RGB hexa components",
         std::to_string(hexa.RED) + "/" + std::to_string(hexa.GREEN) + "/" + std::to_string(hexa.BLUE), "204/207/226"},
        {"RGB hexa value", std::to_string(hexa.INT_VALUE), std::to_string(0xCCCFE2)},
        {"RGB hexa html", hexa.HTML_STRING, pad("rgb(204,207,226)", 40)},
        {"RGB int ok", ok_dec ? "true" : "false", "true"},
        {"RGB int html", dec.HTML_STRING, pad("rgb(  0,  0,255)", 40)},
        {"BOLD html", bold, "<b>Crystal</b>" + std::string(34, ' ')},
    };
    for (const Row& row : rows) EXPECT_EQ(row.got, row.expected) << row.what;
}

TEST(Typo, MarkupForms) {
    struct Row { bool html, latex; std::string typewriter, italic, bold; };
    const std::vector<Row> rows = {
        {true, false, "<font face=\"courier\"> P 21/c</font>", "<i> P 21/c</i>", "<b> P 21/c</b>"},
        {false, true, "\\texttt{ P 21/c}", "\\textit{ P 21/c}", "\\textbf{ P 21/c}"},
        // Both switches: the LaTeX form.
        {true, true, "\\texttt{ P 21/c}", "\\textit{ P 21/c}", "\\textbf{ P 21/c}"},
        // Neither: the plain text.
        {false, false, " P 21/c", " P 21/c", " P 21/c"},
    };
    for (const Row& row : rows) {
        // Built anew in each pass and destroyed at its end, so every row starts from the original
        // switches and not from those of the row before.
        ReportKind kind(row.html, row.latex);
        // Trailing blanks go, a leading blank stays inside the markup; markup in the text is kept.
        EXPECT_EQ(TYPO_MODULE::TYPEWRITER(" P 21/c   "), pad(row.typewriter, 256));
        EXPECT_EQ(TYPO_MODULE::ITALIC(" P 21/c   "), pad(row.italic, 48));
        EXPECT_EQ(TYPO_MODULE::BOLD(" P 21/c   "), pad(row.bold, 48));
    }
    ReportKind html(true, false);
    EXPECT_EQ(TYPO_MODULE::ITALIC("[<sub>+</sub>solvent]"), pad("<i>[<sub>+</sub>solvent]</i>", 48));
    // An empty text still gets its pair of tags; it is not turned into a blank field.
    EXPECT_EQ(TYPO_MODULE::BOLD(""), pad("<b></b>", 48));
}

// A long text keeps its closing markup: the result is as long as it needs to be.
TEST(Typo, LongTextsKeepClosingMarkup) {
    // With 7 characters of HTML tags, 60 letters give 67, past the usual 48. A result cut to that
    // width would lose its closing tag.
    const std::string title(60, 'T');
    {
        ReportKind html(true, false);
        EXPECT_EQ(TYPO_MODULE::BOLD(title), "<b>" + title + "</b>");
        EXPECT_EQ(TYPO_MODULE::ITALIC(title + "  "), "<i>" + title + "</i>");
        // Exactly at capacity: still blank-free and whole.
        EXPECT_EQ(TYPO_MODULE::BOLD(std::string(41, 'x')), "<b>" + std::string(41, 'x') + "</b>");
        // The font tags add 21 + 7 characters, so 240 letters give 268 and pass the 256 of a short
        // typewriter result.
        const std::string path(240, 'p');
        EXPECT_EQ(TYPO_MODULE::TYPEWRITER(path), "<font face=\"courier\">" + path + "</font>");
    }
    // The HTML guard has ended with its block, so this one alone decides the form.
    ReportKind latex(false, true);
    EXPECT_EQ(TYPO_MODULE::BOLD(title), "\\textbf{" + title + "}");
    EXPECT_EQ(TYPO_MODULE::TYPEWRITER(std::string(250, 'q')), "\\texttt{" + std::string(250, 'q') + "}");
}

TEST(Typo, EscapeHelpers) {
    EXPECT_EQ(TYPO_MODULE::escape_html("<script>a & \"b\"</script> 'x'"),
              "&lt;script&gt;a &amp; &quot;b&quot;&lt;/script&gt; 'x'");
    EXPECT_EQ(TYPO_MODULE::escape_html("plain text"), "plain text");
    // Escaping is not idempotent: an entity already in the text has its ampersand escaped again,
    // so a text must go through once.
    EXPECT_EQ(TYPO_MODULE::escape_html("&amp;"), "&amp;amp;");
    EXPECT_EQ(TYPO_MODULE::escape_latex("# $ % & _ { } ~ ^ \\"),
              "\\# \\$ \\% \\& \\_ \\{ \\} \\textasciitilde{} \\textasciicircum{} \\textbackslash{}");
    EXPECT_EQ(TYPO_MODULE::escape_latex("C12 H22 O11, P 21/c"), "C12 H22 O11, P 21/c");
    // Each special is escaped once: the braces the escapes bring are not escaped again.
    EXPECT_EQ(TYPO_MODULE::escape_latex("\\{"), "\\textbackslash{}\\{");
}

TEST(Typo, ColourNameTable) {
    // Fatal on purpose: with another table size the numbering check below would say little.
    ASSERT_EQ(COULEUR_MODULE::COLOUR_NAMES.size(), 24u);
    for (std::size_t k = 0; k < COULEUR_MODULE::COLOUR_NAMES.size(); ++k)
        EXPECT_EQ(COULEUR_MODULE::COLOUR_NAMES[k].n, static_cast<int>(k) + 1);
    struct Row { const char* name; const char* text; };
    // Lookup respects case ("White" and "white" differ) and ignores trailing blanks but not a
    // leading one. A name without a match, the empty one included, yields [25,25,25] rather than
    // an error.
    for (const Row& row : std::vector<Row>{{"Aquamarine", "[127,255,212]"},
                                           {"MediumAquamarine", "[102,205,170]"},
                                           {"MediumAquamarine   ", "[102,205,170]"},
                                           {"White", "[255,200,50]"},
                                           {"Yellow", "[236,162,12]"},
                                           {"Green", "[42,63,41]"},
                                           {"NeonPink", "[25,63,104]"},
                                           {"Orange", "[255,136,0]"},
                                           {"YellowGreen", "[154,205,50]"},
                                           {"Gray75", "[191,191,191]"},
                                           {"mediumaquamarine", "[25,25,25]"},
                                           {" Red", "[25,25,25]"},
                                           {"Grey75", "[25,25,25]"},
                                           {"", "[25,25,25]"}}) {
        EXPECT_EQ(rgb_name(row.name), pad(row.text, 16)) << row.name;
    }
}

TEST(Typo, RgbReadsAndClamps) {
    // Short hexa text is read as a plain number, not doubled digit by digit: "fff" is 0x000FFF =
    // 4095, hence 0, 15, 255. Text beyond six digits is cut, so "12345678" gives 0x123456, while
    // decimals above 16777215 are held at that limit.
    struct Row { const char* type; const char* text; int value, red, green, blue; const char* html; };
    const std::vector<Row> rows = {
        {"hexa", "fff", 4095, 0, 15, 255, "rgb(  0, 15,255)"},
        {"hexa", "FFFFFF", 16777215, 255, 255, 255, "rgb(255,255,255)"},
        {"hexa", "12345678", 0x123456, 0x12, 0x34, 0x56, "rgb( 18, 52, 86)"},
        {"hexa_type", "800080", 0x800080, 128, 0, 128, "rgb(128,  0,128)"},
        {"int_", "16777216", 16777215, 255, 255, 255, "rgb(255,255,255)"},
        {"int_", "99999999999", 16777215, 255, 255, 255, "rgb(255,255,255)"},
        {"int_", " 4734307 ", 0x483D63, 72, 61, 99, "rgb( 72, 61, 99)"},
        {"int_", "0", 0, 0, 0, 0, "rgb(  0,  0,  0)"},
        // Below zero the value is held at 0: no negative components.
        {"int_", "-1", 0, 0, 0, 0, "rgb(  0,  0,  0)"},
        {"int_", "-1000", 0, 0, 0, 0, "rgb(  0,  0,  0)"},
        // Other types read decimal, "Hexa" included (the type is case-sensitive).
        {"Hexa", "255", 255, 0, 0, 255, "rgb(  0,  0,255)"},
    };
    for (const Row& row : rows) {
        COLOR_RECORD c = sample_record();
        bool ok = false;
        // A value that success never leaves, so the 0 expected below proves that the call itself
        // reset the status.
        GLOBAL_VARIABLES::IER = -7;
        MACROS_MODULE::RGB(row.type, row.text, c, ok);
        EXPECT_TRUE(ok) << row.type << " " << row.text;
        EXPECT_EQ(GLOBAL_VARIABLES::IER, 0) << row.text;
        EXPECT_EQ(c.INT_VALUE, row.value) << row.text;
        EXPECT_EQ(c.RED, row.red) << row.text;
        EXPECT_EQ(c.GREEN, row.green) << row.text;
        EXPECT_EQ(c.BLUE, row.blue) << row.text;
        EXPECT_EQ(c.HTML_STRING, pad(row.html, 40)) << row.text;
        // The settings reader's texts stay as they were.
        EXPECT_EQ(c.HEXA_STRING, sample_record().HEXA_STRING);
        EXPECT_EQ(c.LATEX_STRING, sample_record().LATEX_STRING);
    }
}

// A text that is not a colour leaves the flag false and the record as it was.
TEST(Typo, RgbRefusesWhatIsNotAColour) {
    // A true read_error demands a nonzero status; false demands nothing of it, since these rows
    // check just the flag and the record.
    struct Row { const char* type; const char* text; bool read_error; };
    const std::vector<Row> rows = {
        {"hexa", "ccg", false}, {"hexa", "F F", false}, {"hexa", "", false},
        {"hexa", " fff", false}, {"hexa", "#cccfe2", false},
        {"int_", "abc", true},  {"int_", "12.5", true},  {"int_", "", true},
        {"int_", "   ", true},  {"int_", ",", false},    {"int_", "/", false},
    };
    for (const Row& row : rows) {
        COLOR_RECORD c = sample_record();
        // Starts as true, the opposite of the expected answer, so a refusal that forgets to write
        // the flag fails.
        bool ok = true;
        GLOBAL_VARIABLES::IER = 0;
        MACROS_MODULE::RGB(row.type, row.text, c, ok);
        EXPECT_FALSE(ok) << row.type << " «" << row.text << "»";
        EXPECT_TRUE(same(c, sample_record())) << row.type << " «" << row.text << "»";
        if (row.read_error) {
            EXPECT_NE(GLOBAL_VARIABLES::IER, 0) << "«" << row.text << "»";
        }
    }
}
