// Tables 2 and 3 of the structural report: coordinates and displacement parameters.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "report_files.h"
#include "src/create_report/tables.h"
#include "src/mirvante_mod.h"

namespace {

using STRUCTURAL_REPORT_MODULE::REPORT_ATOM_TABLES;
using STRUCTURAL_REPORT_MODULE::ReportTableInputs;
using test_support::in_order;
using test_support::lines_of;

// Line ends are dropped. A file that cannot be opened gives an empty list and no error, so a wrong
// path shows only in the checks of the calling test.
std::vector<std::string> file_lines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Left margin of the header and atom rows in the text report and on the page. The LaTeX rows keep
// five of these blanks, hence the substr(5) in the expected lines.
const std::string H10(10, ' ');

// The headers of the atom loops in the order refinement programs write them.
using Lines = std::vector<std::string>;
// The order differs from that of the table, which has no column for the type symbol and shows
// occupancy, U(eq) and adp type in that sequence. A row has to follow these eight names.
const Lines SITES = {"loop_", "_atom_site_label", "_atom_site_type_symbol", "_atom_site_fract_x",
                     "_atom_site_fract_y", "_atom_site_fract_z", "_atom_site_U_iso_or_equiv", "_atom_site_adp_type",
                     "_atom_site_occupancy"};
// U23, U13 and U12 come in this order in the loop and in Table 3 alike, so the values of a row
// keep their sequence.
const Lines ANISO = {"loop_", "_atom_site_aniso_label", "_atom_site_aniso_U_11", "_atom_site_aniso_U_22",
                     "_atom_site_aniso_U_33", "_atom_site_aniso_U_23", "_atom_site_aniso_U_13",
                     "_atom_site_aniso_U_12"};

Lines join(std::initializer_list<Lines> parts) {
    Lines all;
    for (const Lines& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

// Feeds archive lines held in memory to REPORT_ATOM_TABLES and lets the tests compare the text,
// HTML and LaTeX outputs.
class AtomTables : public test_support::ReportFilesTest {
protected:
    // All seven tables and all three outputs are switched on; a test that needs fewer turns them
    // off itself. The inputs keep a pointer to lines_, so run() can refill that vector without
    // touching in_ again.
    void SetUp() override {
        ReportFilesTest::SetUp();
        for (int t = 1; t <= 7; ++t) GLOBAL_VARIABLES::REPORT_TABLE(t) = true;
        in_.html = in_.text = in_.latex = true;
        in_.home_link_text = "Home   ";
        in_.block_name = "demo";
        in_.archive_lines = &lines_;
    }
    // The strings must be moved into held_ before the views are made, because the views point into
    // held_. Replacing held_ ends the views of the previous run, and assign() renews them all. The
    // result is false when a line of the archive cannot be read.
    bool run(std::vector<std::string> lines) {
        held_ = std::move(lines);
        lines_.assign(held_.begin(), held_.end());
        return REPORT_ATOM_TABLES(in_);
    }
    // Owns the characters that lines_ refers to; changing it without refilling lines_ would leave
    // dangling views.
    std::vector<std::string> held_;
    std::vector<std::string_view> lines_;
    ReportTableInputs in_;
};

// The three outputs are checked from one run. Items without a value show as "?": the O1 row has
// coordinates but neither occupancy, U(eq) nor adp type.
TEST_F(AtomTables, ForeignArchiveGivesTable2FromFieldsAndNoTable3) {
    ASSERT_TRUE(run(file_lines(std::string(MIRVANTE_TEST_DATA) + "/report/tables_demo.cif")));
    const std::string rule(5, ' ');
    const std::string rule83 = rule + std::string(83, '-');
    const std::string c1 = H10 + "C1        0.1234(2)   0.5678(3)   0.9012(1)       1           0.0234(4)   Uani";
    const std::string o1 = H10 + "O1        0.5         0           0.25             ?         ?         ?";
    const std::string header = "Atom    x           y           z               occ.        U(eq)       adp";
    // The local variable hides the method of the same name, so "this->" is needed; without it the
    // initializer would refer to the variable being declared.
    const std::string text = this->text();
    // The whole list is compared, so an extra or missing empty line fails too. "\xC5" is the
    // single Latin-1 byte of the angstrom sign; the "^" after it is no hexadecimal digit and so
    // ends the escape.
    EXPECT_EQ(lines_of(text),
              (std::vector<std::string>{
                  "", "",
                  "  Table 2: Fractional coordinates, site occupancy (%) and equivalent isotropic displacement ",
                  "           parameters (\xC5^2) for demo.",
                  "           U(eq) is defined as one third of the trace of the orthogonalized Uij tensor.", "", rule83,
                  H10 + header, rule83, "", c1, o1, rule83}));

    const std::string html = this->html();
    EXPECT_TRUE(in_order(html, {"<p class=\"retrait_1\"><a href=\"#Home\">Home</A></p>", "<br>",
                                "<a name=\"AtomicCoordinates\"></A>", "<pre style='font-size:14' class='color_grey1'>",
                                H10 + header, "", c1, o1, "</pre>", "<br>"}));
    // Without displacement parameters the page gets no trace of Table 3, whereas the LaTeX output
    // below still gets its page break, anchor and subtitle.
    EXPECT_EQ(html.find("ADP"), std::string::npos);

    // LaTeX: rows 5 columns to the left; Table 3 keeps only its subtitle lines
    EXPECT_EQ(lines_of(latex()),
              (std::vector<std::string>{
                  "\\newpage", "\\hypertarget{AtomicCoordinates}{}",
                  "\\SousTitre{Fractional atomic coordinates, site occupancy (\\%) and equivalent isotropic "
                  "displacement parameters (\\AA$\\mathsf{^2}$).}",
                  "", "U(eq) is defined as one third of the trace of the orthogonalized $\\mathsf{U_{ij}}$ tensor.", "",
                  "\\begin{verbatim}", "     " + header, "", c1.substr(5), o1.substr(5), "\\end{verbatim}", "",
                  "\\newpage", "\\hypertarget{ADP}{}", "\\noindent",
                  "\\SousTitre{Anisotropic displacement parameters (\\AA$\\mathsf{^2}$)}", ""}));
}

TEST_F(AtomTables, ForeignRowsAreBuiltFromTheirFields) {
    struct Case {
        Lines head;
        const char* row;
        const char* shown;  // after the 10 leading blanks; "" for no row
    };
    // Label and symbol are exchanged, and two flag columns stand before the occupancy. A reader
    // that counted positions would take "d" for the occupancy; one that goes by the names finds
    // "1" in the tenth column.
    const Lines journal = {"loop_", "_atom_site_type_symbol", "_atom_site_label", "_atom_site_fract_x",
                           "_atom_site_fract_y", "_atom_site_fract_z", "_atom_site_U_iso_or_equiv",
                           "_atom_site_adp_type", "_atom_site_calc_flag", "_atom_site_refinement_flags",
                           "_atom_site_occupancy", "_atom_site_symmetry_multiplicity"};
    // The usual row gives the label 10 columns, but the seven-character label C10A1B2 takes 12,
    // which moves its values two columns to the right. In "'O\'1'" the backslash belongs to the
    // C++ literal only: the archive line reads 'O'1', and its middle quote is data because "1"
    // follows it.
    const Case cases[] = {
        {SITES, "C1 C 0.1(2) 0.2(3) 0.3(1) 0.025(4) Uani 1",
         "C1        0.1(2)      0.2(3)      0.3(1)          1           0.025(4)    Uani"},
        // the symbol before the label, the flags before the occupancy: the same row
        {journal, "C C1 0.1(2) 0.2(3) 0.3(1) 0.025(4) Uani d . 1 1",
         "C1        0.1(2)      0.2(3)      0.3(1)          1           0.025(4)    Uani"},
        // long labels and values kept whole, each followed by a blank
        {SITES, "C10A1B2 C 0.123456789012345 0.5 0.25 0.02 Uiso 0.5",
         "C10A1B2     0.123456789012345 0.5         0.25            0.5         0.02        Uiso"},
        // a quoted value counts as one, and a quote inside it not followed by a blank belongs to it
        {SITES, "'O 1' O 0.5 0 0.25 0.01 Uiso 1", "O 1       0.5         0           0.25            1           0.01        Uiso"},
        {SITES, "'O\'1' O 0.5 0 0.25 0.01 Uiso 1", "O'1       0.5         0           0.25            1           0.01        Uiso"},
        // only unknown values: no row
        {SITES, "? ? . ? ? ? ? ?", ""},
    };
    for (const Case& c : cases) {
        // Switched on again for each case, so that no case depends on what the run before it left
        // in the switch.
        GLOBAL_VARIABLES::REPORT_TABLE(2) = true;
        ASSERT_TRUE(run(join({{"data_x"}, c.head, {c.row, ""}})));
        const std::vector<std::string> lines = lines_of(text());
        // The unit is reopened empty once its text has been read. Otherwise the rows of the first
        // case would stay at the top and lines[10] would show them for every later case.
        base::open_unit(REPORT_FILES::TEXT_UNIT, "report.txt", base::OpenMode::Replace);
        // heading 6 lines, rule, header, rule, empty, rows, rule
        ASSERT_GE(lines.size(), 11u) << c.row;
        // Ten lines stand before the rows (6 + rule, header, rule, empty), so the first row is
        // lines[10]. With no row that place is taken by the closing rule and the total is 10 + 1 =
        // 11.
        if (*c.shown == '\0') {
            EXPECT_EQ(lines.size(), 11u) << c.row;
        } else {
            EXPECT_EQ(lines[10], H10 + c.shown) << c.row;
        }
    }
}

// The same data are reported twice, with the marker before and after the "data_" line; only its
// place decides between the two layouts.
TEST_F(AtomTables, ArchiveOfThisSystemIsLaidOutInItsColumns) {
    const std::string marker = "# CIF file created and formatted by MIRVANTE";
    // The adp type stands before U here, unlike in SITES, and one coordinate and U23 of C1 are
    // negative to show where a sign goes.
    const Lines body = join({
        {"data_own", "loop_", "_atom_site_label", "_atom_site_fract_x", "_atom_site_fract_y", "_atom_site_fract_z",
         "_atom_site_adp_type", "_atom_site_U_iso_or_equiv", "_atom_site_occupancy",
         "C1      0.1234(2)    -0.5678(3)    0.9012(1)    Uani   0.0234(4)   1", ""},
        ANISO,
        {"C1  0.0201(3) 0.0222(3) 0.0250(3) -0.0010(2) 0.0020(2) 0.0030(2)",
         "C10A1 0.0201(3) 0.0222(3) 0.0250(3) 0.0010(2) 0.0020(2) 0.0030(2)"},
    });
    Lines own = body;
    own.insert(own.begin(), marker);
    ASSERT_TRUE(run(own));
    const std::string text = this->text();
    const std::string rule85 = "     " + std::string(85, '-');
    const std::string rule90 = "     " + std::string(90, '-');
    // Table 2 has rules of 85 dashes here against 83 for a foreign archive, and Table 3 has 90.
    // Values of C1 start in column 12 after the margin, or one column earlier with a sign. The
    // five-character label C10A1 moves its values two columns to the right.
    EXPECT_TRUE(in_order(
        text, {rule85, H10 + "Atom       x            y            z               occ.        U(eq)       adp", rule85, "",
               // the signs of the coordinates one under the other, the values under their names
               H10 + "C1         0.1234(2)   -0.5678(3)    0.9012(1)       1           0.0234(4)   Uani", rule85,
               "  Table 3: Anisotropic displacement parameters (\xC5^2) for demo.", rule90,
               H10 + "Atom       U11          U22          U33          U23          U13          U12", rule90, "",
               H10 + "C1         0.0201(3)    0.0222(3)    0.0250(3)   -0.0010(2)    0.0020(2)    0.0030(2)",
               H10 + "C10A1        0.0201(3)    0.0222(3)    0.0250(3)    0.0010(2)    0.0020(2)    0.0030(2)", rule90}));

    // the marker after the first "data_" line is not seen: narrow headers
    Lines late = body;
    // Position 1 is directly after "data_own", the earliest place at which the marker no longer
    // counts.
    late.insert(late.begin() + 1, marker);
    // Empties the text report, so that the wide tables of the first run cannot satisfy the checks
    // of the second.
    base::open_unit(REPORT_FILES::TEXT_UNIT, "report.txt", base::OpenMode::Replace);
    ASSERT_TRUE(run(late));
    const std::string foreign = this->text();
    const std::string rule100 = "     " + std::string(100, '-');
    EXPECT_TRUE(in_order(
        foreign,
        {rule100, H10 + "Atom   U11            U22            U33            U23            U13            U12", rule100,
         "", H10 + "C1     0.0201(3)      0.0222(3)      0.0250(3)      -0.0010(2)     0.0020(2)      0.0030(2)",
         H10 + "C10A1    0.0201(3)      0.0222(3)      0.0250(3)      0.0010(2)      0.0020(2)      0.0030(2)", rule90}));
    // The rules above and below the header have 100 dashes, while the one after the last row has
    // 90 and does not add to the count.
    EXPECT_EQ(test_support::count_of(foreign, rule100), 2);
}

// Each block brings its own coordinate loop and so its own header of Table 2. The displacement
// rows of both blocks go under one anchor, which is why the N1 row is found twice but "ADP" once.
TEST_F(AtomTables, TwoBlocksGiveTwoHeadersAndOneDisplacementTable) {
    // The "#" line after the displacement row stands between the values of this loop and the next
    // "data_" line.
    const Lines block = join({SITES, {"N1 N 0.1 0.2 0.3 0.01 Uani 1"}, ANISO, {"N1 0.01 0.02 0.03 0.004 0.005 0.006", "#"}});
    Lines lines = {"data_a"};
    lines.insert(lines.end(), block.begin(), block.end());
    lines.push_back("data_b");
    lines.insert(lines.end(), block.begin(), block.end());
    // a loop of labels without coordinates is no coordinate loop
    lines.insert(lines.end(), {"loop_", "_atom_site_label", "X9"});
    ASSERT_TRUE(run(lines));
    const std::string html = this->html();
    EXPECT_EQ(test_support::count_of(html, H10 + "Atom    x           y           z               occ.        U(eq)       adp"), 2);
    EXPECT_EQ(test_support::count_of(html, "<a name=\"ADP\"></A>"), 1);
    EXPECT_EQ(test_support::count_of(
                  html, H10 + "N1     0.01           0.02           0.03           0.004          0.005          0.006"),
              2);
    // X9 is the only label of the last loop, so its absence proves that labels alone make no row.
    EXPECT_EQ(html.find("X9"), std::string::npos);
    EXPECT_EQ(test_support::count_of(html, "</pre>"), 2);
}

// REPORT_TABLE(2) acts on the long text only: Table 2 is missing there, Table 3 stays, and the
// page still has the anchor of the coordinates.
TEST_F(AtomTables, OnlyTheSelectedTablesGoIntoTheLongText) {
    GLOBAL_VARIABLES::REPORT_TABLE(2) = false;
    ASSERT_TRUE(run(join({SITES, {"N1 N 0.1 0.2 0.3 0.01 Uani 1"}, ANISO, {"N1 0.01 0.02 0.03 0.004 0.005 0.006"}})));
    const std::string text = this->text();
    EXPECT_EQ(text.find("Table 2"), std::string::npos);
    EXPECT_NE(text.find("Table 3"), std::string::npos);
    EXPECT_EQ(test_support::count_of(html(), "<a name=\"AtomicCoordinates\"></A>"), 1);
}

TEST_F(AtomTables, MarkupInRowsIsEscapedForThePage) {
    // The label holds "<", ">" and "&" together. Had "&" been replaced after the other two, the
    // page would show "&amp;lt;" and the first check would fail.
    ASSERT_TRUE(run(join({SITES, {"C<b>&1 C 0.1 0.2 0.3 0.01 Uani 1"}})));
    const std::string html = this->html();
    EXPECT_NE(html.find("C&lt;b&gt;&amp;"), std::string::npos);
    EXPECT_EQ(html.find("<b>"), std::string::npos);
}

// The good row comes before the unclosed quote, so it is already on the page when reading stops,
// but the closing tag of its table is not.
TEST_F(AtomTables, UnreadableLineEndsTheReport) {
    EXPECT_FALSE(run(join({{"data_x"}, SITES, {"C1 C 0 0 0 ? ? ?", "", "'unclosed   "}})));
    // The message quotes the offending line without its trailing blanks.
    EXPECT_TRUE(in_order(console(), {"   ", "   !! Error reading archive.CIF file !! ('unclosed)", "   "}));
    const std::string html = this->html();
    EXPECT_EQ(html.find("</pre>"), std::string::npos);  // nothing after the failure
    EXPECT_NE(html.find("C1"), std::string::npos);
}

}  // namespace
