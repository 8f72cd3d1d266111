// Formula and space-group markup of the report kinds.
#include <gtest/gtest.h>

#include <string>

#include "base/Text.h"
#include "src/create_report.h"
#include "src/mirvante_mod.h"

namespace {

// Feeds chemical formulae and space-group symbols to the markup services and compares the trimmed
// result with the exact text expected for each report kind. Formulae name their kind in an
// argument, while symbols take it from the global report flags, which a ReportKindScope sets for
// one call. Both sorts of text travel in blank-padded strings of fixed length, so the tests also
// cover what happens when markup outgrows the room.
std::string formula(const char* kind, const std::string& text) {
    std::string out = "stale";
    TRANSF_MOIETY_STRING(kind, base::pad(text, 256), out);
    EXPECT_EQ(out.size(), 512u);
    return base::trim(out);
}

// Digits right after a letter become a subscript, while those that open a word or follow a
// parenthesis stay as a multiplier: "2H2O" lowers only the second 2. A charge is lowered when
// joined to its element, as in "Cu2+", and left plain as a word of its own. Blanks are dropped,
// and the comma between moieties becomes a dot sign in HTML and LATEX only.
TEST(ReportFormulaMarkup, TableOfFormulaeAndKinds) {
    struct Case {
        const char *formula, *kind, *result;
    };
    const Case cases[] = {
        {"C12 H10 N2 O, 2(H2 O)", "HTML", "C<sub>12</sub>H<sub>10</sub>N<sub>2</sub>O&#8226;2(H<sub>2</sub>O)"},
        {"C12 H10 N2 O, 2(H2 O)", "LATEX", "C_{12}H_{10}N_{2}O\\cdot 2(H_{2}O)"},
        {"C12 H10 N2 O, 2(H2 O)", "LATEX_alltt", "C\\sb{12}H\\sb{10}N\\sb{2}O,2(H\\sb{2}O)"},
        {"C12 H10 N2 O, 2(H2 O)", "CIF", "C~12~H~10~N~2~O,2(H~2~O)"},
        {"C12.5 H10 Cl0.5", "LATEX", "C_{12.5}H_{10}Cl_{0.5}"},
        {"0.5(C2 H6 O)", "HTML", "0.5(C<sub>2</sub>H<sub>6</sub>O)"},
        {"2H2O", "HTML", "2H<sub>2</sub>O"},
        {"C6 H14 N2 2+, 2(Cl 1-)", "LATEX", "C_{6}H_{14}N_{2}2+\\cdot 2(Cl1-)"},
        {"Cu2+", "HTML", "Cu<sub>2+</sub>"},
        {"C6 H8 N +, Cl -", "CIF", "C~6~H~8~N+,Cl-"},
        {"[+solvent]", "HTML", "[<sub>+</sub>solvent]"},
        {"[+solvent]", "LATEX", "[_{+}solvent]"},
        {"[+solvent]", "LATEX_alltt", "[\\sb{+}solvent]"},
        {"[+solvent]", "CIF", "[~+~solvent]"},
        {"C12  H10", "HTML", "C<sub>12</sub>H<sub>10</sub>"},
        {"", "HTML", ""},
        {"C12 H10", "html", "C12 H10"},  // no such kind: unchanged
    };
    for (const Case& c : cases) EXPECT_EQ(formula(c.kind, c.formula), c.result) << c.formula << " / " << c.kind;
    // A formula that fills all 256 characters, with no blank at its end, comes back blank.
    EXPECT_EQ(formula("HTML", std::string(256, 'C')), "");
}

TEST(ReportFormulaMarkup, CharactersFromTheCifAreEscapedForTheKind) {
    // (the marks fall as for any other character of its class)
    EXPECT_EQ(formula("HTML", "C2 <b>&"), "C<sub>2</sub>&lt;b<sub>&gt;&amp;</sub>");
    EXPECT_EQ(formula("LATEX", "C2 a_b #1"), "C_{2}a\\_b\\#_{1}");
    // The text's own closing brace is escaped inside the subscript, and the plain brace after it
    // closes the mark.
    EXPECT_EQ(formula("LATEX_alltt", "C2 {x}"), "C\\sb{2}\\{x\\sb{\\}}");
}

TEST(ReportFormulaMarkup, LongFormulaKeepsAllWordsThatFitAndClosesItsSubscript) {
    std::string many;
    for (int i = 0; i < 40; ++i) many += "C2 ";
    const std::string all = formula("CIF", many);
    std::string expected;
    for (int i = 0; i < 40; ++i) expected += "C~2~";
    EXPECT_EQ(all, expected);  // beyond 32 words

    std::string huge;
    for (int i = 0; i < 60; ++i) huge += "C12 ";  // 60 x "C<sub>12</sub>" = 840 characters
    const std::string cut = formula("HTML", huge);
    // One word gives 14 characters, so 36 whole words take 504 of the 512 and the rest of the 60
    // cannot fit.
    EXPECT_LE(cut.size(), 512u);
    EXPECT_EQ(cut.substr(0, 14), "C<sub>12</sub>");
    const auto count = [&cut](const std::string& mark) {
        int n = 0;
        for (auto at = cut.find(mark); at != std::string::npos; at = cut.find(mark, at + 1)) ++n;
        return n;
    };
    // Equal counts show that the cut leaves no subscript open, which would lower the rest of the
    // page.
    EXPECT_EQ(count("<sub>"), count("</sub>"));

    // A count that reaches the end of the room: its subscript is closed within the 512.
    std::string edge, edge_expected;
    for (int i = 0; i < 38; ++i) {
        edge += "C1 ";
        edge_expected += "C<sub>1</sub>";
    }
    edge += "C C123456789012345";
    edge_expected += "CC<sub>12345</sub>";
    // The 38 short words take 38 x 13 = 494 characters and "CC" brings them to 496. The two tags
    // need 11 more, so only 5 of the 15 digits are kept and the closing tag ends exactly at 512.
    EXPECT_EQ(formula("HTML", edge), edge_expected);
    EXPECT_EQ(edge_expected.size(), 512u);
}

class ReportSymbolMarkup : public ::testing::Test {
protected:
    void TearDown() override { GLOBAL_VARIABLES::HTML_REPORT = GLOBAL_VARIABLES::LATEX_REPORT = false; }
    static std::string mark(bool html, const char* symbol, bool letters, const char* option) {
        // Exactly one flag is on while the services run, and the scope puts back the earlier
        // values when mark returns.
        const ReportKindScope kind(html, !html);
        std::string line = base::pad(symbol, 512);
        // The letter pass sets letters in italics and makes blanks non-breaking; without it both
        // stay as they are.
        if (letters) CHECK_LETTER_STRING(line, false);
        CHECK_INDICE_STRING(line, option);
        EXPECT_EQ(line.size(), 512u);
        return base::trim(line);
    }
};

// A digit directly after another is a screw axis and is lowered, so "21" gives 2 with subscript 1,
// while "2 1" would not. The minus of an inversion axis stays in HTML and becomes an overline in
// LaTeX. The "tt" option writes \sb and \overline without dollar signs, since alltt prints those
// literally.
TEST_F(ReportSymbolMarkup, TableOfSymbols) {
    struct Case {
        const char* symbol;
        bool html, letters;
        const char *option, *result;
    };
    const Case cases[] = {
        {"P 21/c", true, true, "", "<i>P</i>&nbsp;2<sub>1</sub>/<i>c</i>"},
        {"P 21/c", false, true, "", "\\textit{P}~$\\mathsf{2_{1}}$/\\textit{c}"},
        {"F d -3 m", true, true, "", "<i>F</i>&nbsp;<i>d</i>&nbsp;-3&nbsp;<i>m</i>"},
        {"F d -3 m", false, true, "", "\\textit{F}~\\textit{d}~$\\mathsf{\\overline{3}}$~\\textit{m}"},
        {"P 43 21 2", true, true, "", "<i>P</i>&nbsp;4<sub>3</sub>&nbsp;2<sub>1</sub>&nbsp;2"},
        {"P 21/c", false, false, "tt", "P 2\\sb{1}/c"},
        {"I -4 2 d", false, false, "tt", "I \\overline{4} 2 d"},
        {"P -1", false, false, "", "P $\\mathsf{\\overline{1}}$"},
        {"P-62m", true, false, "", "P-6<sub>2</sub>m"},
        {"P 6/m", true, true, "", "<i>P</i>&nbsp;6/<i>m</i>"},
        {"P -6 2 m", false, false, "", "P -6 2 m"},
    };
    for (const Case& c : cases) EXPECT_EQ(mark(c.html, c.symbol, c.letters, c.option), c.result) << c.symbol;
}

TEST_F(ReportSymbolMarkup, EachKindGetsOnlyItsOwnMarkupWhenBothReportsAreWritten) {
    // Both flags are on as in a run that writes both reports, so a service that saw them together
    // could mix the two markups.
    GLOBAL_VARIABLES::HTML_REPORT = GLOBAL_VARIABLES::LATEX_REPORT = true;
    const std::string html = mark(true, "P 21/c", true, "");
    const std::string latex = mark(false, "P 21/c", true, "");
    EXPECT_EQ(html.find('\\'), std::string::npos);
    EXPECT_EQ(latex.find('<'), std::string::npos);
    // the scope gives both flags back
    EXPECT_TRUE(GLOBAL_VARIABLES::HTML_REPORT);
    EXPECT_TRUE(GLOBAL_VARIABLES::LATEX_REPORT);
}

TEST_F(ReportSymbolMarkup, OutsideCharactersAreEscapedAndTheResultIsCutAt256) {
    EXPECT_EQ(mark(true, "P <&>", true, ""), "<i>P</i>&nbsp;&lt;&amp;&gt;");
    EXPECT_EQ(mark(false, "P 1 #%", true, ""), "\\textit{P}~1~\\textit{\\#}\\%");
    const std::string long_symbol = mark(true, std::string(60, 'a').c_str(), true, "");
    // Each letter takes 8 characters with its italic tags, so the cut at 256 falls after 32 whole
    // letters of the 60.
    EXPECT_EQ(long_symbol.size(), 256u);
}

}  // namespace
