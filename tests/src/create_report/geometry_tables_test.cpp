// Tables 4 to 7 of the structural report: bonds, angles, torsions and hydrogen bonds.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "base/Stop.h"
#include "base/Text.h"
#include "report_files.h"
#include "src/create_report/tables.h"
#include "src/mirvante_mod.h"

namespace {

using STRUCTURAL_REPORT_MODULE::REPORT_GEOMETRY_TABLES;
using STRUCTURAL_REPORT_MODULE::ReportTableInputs;
using test_support::count_of;
using test_support::in_order;
using test_support::lines_of;

// Left margin of the rows. In LaTeX the bond rows lose five of these blanks, while the angle rows
// keep all ten.
const std::string H10(10, ' ');

// The headers of the geometry loops in the order refinement programs write them.
using Lines = std::vector<std::string>;
const Lines BOND = {"loop_", "_geom_bond_atom_site_label_1", "_geom_bond_atom_site_label_2", "_geom_bond_distance",
                    "_geom_bond_site_symmetry_2"};
// The flag makes the symmetry code the last column but one, so here the line end does not touch
// the code.
const Lines BOND_FLAG = {"loop_", "_geom_bond_atom_site_label_1", "_geom_bond_atom_site_label_2",
                         "_geom_bond_distance", "_geom_bond_site_symmetry_2", "_geom_bond_publ_flag"};
// Codes exist for the first and third atom only; the atom in the middle is the one listed. An
// angle row thus has six values.
const Lines ANGLE = {"loop_", "_geom_angle_atom_site_label_1", "_geom_angle_atom_site_label_2",
                     "_geom_angle_atom_site_label_3", "_geom_angle", "_geom_angle_site_symmetry_1",
                     "_geom_angle_site_symmetry_3"};
// All four atoms have a code, which makes nine values in a row.
const Lines TORSION = {"loop_", "_geom_torsion_atom_site_label_1", "_geom_torsion_atom_site_label_2",
                       "_geom_torsion_atom_site_label_3", "_geom_torsion_atom_site_label_4", "_geom_torsion",
                       "_geom_torsion_site_symmetry_1", "_geom_torsion_site_symmetry_2",
                       "_geom_torsion_site_symmetry_3", "_geom_torsion_site_symmetry_4"};
// Only the acceptor has a code, so a mark can appear on that atom alone.
const Lines HBOND = {"loop_", "_geom_hbond_atom_site_label_D", "_geom_hbond_atom_site_label_H",
                     "_geom_hbond_atom_site_label_A", "_geom_hbond_distance_DH", "_geom_hbond_distance_HA",
                     "_geom_hbond_distance_DA", "_geom_hbond_angle_DHA", "_geom_hbond_site_symmetry_A"};

// The lines of the parts, one after the other.
Lines join(std::initializer_list<Lines> parts) {
    Lines all;
    for (const Lines& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}
// The form used in the long text. The page puts the same sentence into a paragraph of its own and
// LaTeX indents it by one blank.
const std::string FOOTNOTE_TITLE = "     Symmetry transformations used to generate equivalent atoms:";

class GeometryTables : public test_support::ReportFilesTest {
protected:
    // Besides the switches, the symmetry operators must be in place before a run: the footnotes
    // look up the first number of a code among these four, counted from 1.
    void SetUp() override {
        ReportFilesTest::SetUp();
        for (int t = 1; t <= 7; ++t) GLOBAL_VARIABLES::REPORT_TABLE(t) = true;
        const char* ops[] = {"x, y, z", "-x, y+1/2, -z+1/2", "-x, -y, -z", "x, -y-1/2, z-1/2"};
        GLOBAL_VARIABLES::N_OP = 4;
        for (int i = 1; i <= 4; ++i) GLOBAL_VARIABLES::OP_STRING(i) = base::pad(ops[i - 1], 256);
        in_.html = in_.text = in_.latex = true;
        in_.home_link_text = "Home";
        in_.block_name = "demo";
        in_.archive_lines = &lines_;
    }
    // held_ has to be filled first, since lines_ only refers to its characters. A false result
    // means that the report ended at a line that could not be read.
    bool run(std::vector<std::string> lines) {
        held_ = std::move(lines);
        lines_.assign(held_.begin(), held_.end());
        return REPORT_GEOMETRY_TABLES(in_);
    }
    // A missing file gives an empty archive and no error here; the checks after the run then fail.
    bool run_file(const std::string& name) {
        std::ifstream in(std::string(MIRVANTE_TEST_DATA) + "/report/" + name);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return run(lines);
    }
    std::vector<std::string> held_;
    std::vector<std::string_view> lines_;
    ReportTableInputs in_;
};

TEST_F(GeometryTables, DemoBondsAndAnglesWithTheirFootnotes) {
    ASSERT_TRUE(run_file("tables_demo.cif"));
    // Operator 2 with the shift [1, 0, 0], as in code 2_655 (6 - 5 = 1): -x becomes -x+1 and the
    // other two coordinates stay.
    const std::string footnote =
        "           #1   -x, y+1/2, -z+1/2        + T = [ 1,  0,  0] :     (-x+1., +y+1/2, -z+1/2)";
    const std::string bond1 = H10 + "C1   - C2       = 1.523(3)";
    const std::string bond2 = H10 + "C1   - C2_#1    = 1.523(3)";
    const std::string angle = H10 + "C2_#1    - C1       - O1       =  120.5(2)";
    // Numbering starts again with each table: the angle table has its own #1 and repeats the
    // footnote, although the code is the same as in the bond table.
    EXPECT_EQ(lines_of(text()),
              (std::vector<std::string>{"", "", "  Table 4: Bond lengths [\xC5] for demo.", "", bond1, bond2, "",
                                        FOOTNOTE_TITLE, "", footnote, "", "", "  Table 5: Angles [deg] for demo.", "",
                                        angle, "", FOOTNOTE_TITLE, "", footnote}));

    const std::string html = this->html();
    // Rows are filled to 70 characters inside their span, so the background has the same width on
    // each line. The first row of a table is "ligne_2" and the classes alternate from there,
    // starting afresh for the angles.
    EXPECT_TRUE(in_order(html, {"<p class=\"retrait_1\"><a href=\"#Home\">Home</A></p>", "<a name=\"BondLengths\"></A>",
                                "<br><p class='title_2'>&nbsp;&nbsp;Bond lengths [\xC5]</p>",
                                "<pre style='font-size:14' class='color_grey1'>",
                                "<span class=\"ligne_2\">" + base::pad(bond1, 70) + "</span>",
                                "<span class=\"ligne_1\">" + base::pad(bond2, 70) + "</span>", "</pre>", "<br>",
                                "<p class='retrait_st'>Symmetry transformations used to generate equivalent atoms:</p>",
                                "<a name=\"Angles\"></A>", "<p class='title_2'>&nbsp;&nbsp;Angles [\xB0]</p>",
                                "<span class=\"ligne_2\">" + base::pad(angle, 70) + "</span>", "</pre>", "<br>"}));
    // The archive has no torsion or hydrogen-bond loop, so not even the anchors of these tables
    // may appear.
    EXPECT_EQ(html.find("TorsionAngles"), std::string::npos);
    EXPECT_EQ(html.find("HydrogenBonds"), std::string::npos);

    // The footnote has 11 leading blanks; cutting 10 and adding 5 leaves 6, the same shift of five
    // columns as for the bond rows. The bond table closes with a blank after "\end{verbatim}".
    EXPECT_TRUE(in_order(latex(), {"", "\\newpage", "\\hypertarget{BondLengths}{}", "\\SousTitre{Bond length [\\AA]}", "",
                                   "\\begin{verbatim}", bond1.substr(5), bond2.substr(5), "\\end{verbatim} ", "",
                                   " Symmetry transformations used to generate equivalent atoms:", "", "\\begin{verbatim}",
                                   "     " + footnote.substr(10), "\\end{verbatim}", "\\hypertarget{Angles}{}",
                                   "\\begin{verbatim}", angle, "\\end{verbatim}"}));
}

TEST_F(GeometryTables, AnglesAndTorsionsLineUpTheirDecimalPoints) {
    struct Case {
        const char* value;
        const char* shown;
    };
    // The points of 109.5, 92.07, -0.521 and -179.5 all fall in the fifth column, which takes one,
    // two, two and no leading blanks. Whole numbers are placed as if the point followed them: 180
    // gets one blank.
    const Case cases[] = {
        {"109.5(2)", " 109.5(2)"}, {"92.07(12)", "  92.07(12)"}, {"180", " 180"},       {"120.0", " 120.0"},
        {"-0.521(3)", "  -0.521(3)"}, {"12.3456(7)", "12.3456(7)"}, {"-179.5(3)", "-179.5(3)"},
        // unreadable or too wide: as read
        {"?", "?"},                 {"12345.6(2)", "12345.6(2)"},
    };
    std::vector<std::string> lines = ANGLE;
    // Both codes are ".", so no mark widens the labels and the value starts in the same column in
    // each row.
    for (const Case& c : cases) lines.push_back(std::string("O1 C1 N1 ") + c.value + " . .");
    lines.push_back("");
    lines.insert(lines.end(), TORSION.begin(), TORSION.end());
    for (const Case& c : cases)
        if (std::string(c.value) != "?") lines.push_back(std::string("O1 C1 N1 C2 ") + c.value + " . . . .");
    ASSERT_TRUE(run(lines));
    const std::string text = this->text();
    for (const Case& c : cases) {
        // The angle pattern has "=" directly after N1 and the torsion pattern has "- C2", so a
        // torsion row cannot be counted as an angle although both start with the same three atoms.
        EXPECT_EQ(count_of(text, H10 + "O1       - C1       - N1       = " + c.shown), 1) << c.value;
        if (std::string(c.value) != "?") {
            EXPECT_EQ(count_of(text, H10 + "O1       - C1       - N1       - C2       = " + c.shown), 1) << c.value;
        }
    }
}

// A loop's values run to the next item or loop over comments and blank lines; a row of
// placeholders is no torsion; names are read in any case.
TEST_F(GeometryTables, CommentsAndPlaceholdersInLoops) {
    // The bond loop has no empty line at its end, so the next "loop_" must close it. The last loop
    // has neither symmetry columns nor a line after its only row, and that row still has to be
    // written.
    ASSERT_TRUE(run(join({
        BOND, {"C1 C2 1.5(1) .", "# comment", "", "C3 C4 1.6(1) ."},
        TORSION, {"C1 C2 C3 C4 60.0(2) . . . .", "? ? ? ? ? ? ? ? ?", "C5 C6 C7 C8 70.0(2) . . . ."},
        HBOND, {"O1 H1 O2 0.84(2) 1.90(2) 2.731(2) 170(2) 3_565", "# passed over", "N10A H10A O3 0.88 2.1 2.9 150 ?",
                "'C9' C9 ? ? ? ? ? .", ""},
        {"loop_", "_GEOM_ANGLE_ATOM_SITE_LABEL_1", "_GEOM_ANGLE_ATOM_SITE_LABEL_2", "_GEOM_ANGLE_ATOM_SITE_LABEL_3",
         "_GEOM_ANGLE", "C1 C2 C3 100"},
    })));
    const std::string text = this->text();
    EXPECT_EQ(count_of(text, H10 + "C1   - C2       = 1.5(1)"), 1);
    EXPECT_EQ(count_of(text, H10 + "C3   - C4       = 1.6(1)"), 1);
    EXPECT_NE(text.find("C1       - C2       - C3       - C4       =   60.0(2)"), std::string::npos);
    EXPECT_NE(text.find("C5       - C6       - C7       - C8       =   70.0(2)"), std::string::npos);
    // A printed row of placeholders would begin like this; the torsions before and after it must
    // both be present.
    EXPECT_EQ(count_of(text, "          ?        - ?"), 0);
    EXPECT_NE(text.find("C1       - C2       - C3       =  100"), std::string::npos);
    // hydrogen bonds: labels in 4, acceptor with its mark in 12, values in 12 columns each
    EXPECT_TRUE(in_order(text, {"  Table 7: Hydrogen bonds [A and deg.] for demo.", "",
                                "          Donor  H        Acceptor       D-H         H...A       D...A       D-H...A",
                                "",
                                H10 + "O1   - H1  .... O2_#1          0.84(2)     1.90(2)     2.731(2)    170(2)      ",
                                H10 + "N10A - H10A.... O3             0.88        2.1         2.9         150         ",
                                H10 + "C9   - C9  .... ?              ?           ?           ?           ?           ",
                                FOOTNOTE_TITLE, "",
                                "           #1   -x, -y, -z               + T = [ 0,  1,  0] :     (-x, -y+1., -z)"}));
    const std::string html = this->html();
    // Hydrogen-bond rows are wider than bond rows and are filled to 92 characters instead of 70.
    EXPECT_EQ(count_of(html, "<span class=\"ligne_2\">" +
                                 base::pad(H10 + "O1   - H1  .... O2_#1          0.84(2)     1.90(2)     2.731(2)    170(2)", 92) +
                                 "</span>"),
              1);
    EXPECT_EQ(count_of(html, "</pre><br>"), 1);  // the torsion table's closing
}

// The columns are read by their names, in any order; a missing symmetry code is the atom as
// listed; long labels and values are kept whole.
TEST_F(GeometryTables, ColumnsAreReadByTheirNames) {
    // In the bond loop the code comes first and the first atom last. Read by position, the row
    // would start with 2_655; read by name, it gives C1 - C2_#1. The angle loop has no symmetry
    // columns at all, so its atoms get no mark.
    ASSERT_TRUE(run(join({
        {"loop_", "_geom_bond_site_symmetry_2", "_geom_bond_atom_site_label_2", "_geom_bond_publ_flag",
         "_geom_bond_distance", "_geom_bond_atom_site_label_1", "2_655 C2 ? 1.523(3) C1", ". C3 ? 1.401(2) C1"},
        {"loop_", "_geom_angle_atom_site_label_1", "_geom_angle_atom_site_label_2", "_geom_angle_atom_site_label_3",
         "_geom_angle", "C10A1 C1 O1 120.5(2)"},
        {"data_next"},
    })));
    const std::string text = this->text();
    EXPECT_EQ(count_of(text, H10 + "C1   - C2_#1    = 1.523(3)"), 1) << text;
    EXPECT_EQ(count_of(text, H10 + "C1   - C3       = 1.401(2)"), 1) << text;
    EXPECT_EQ(count_of(text, H10 + "C10A1    - C1       - O1       =  120.5(2)"), 1) << text;
    // "data_next" directly follows the angle row and must end the loop instead of being taken as a
    // label.
    EXPECT_EQ(text.find("data"), std::string::npos);
}

TEST_F(GeometryTables, TwoLoopsOfOneTableShareHeadingAndNumbering) {
    // 2_655 becomes #1 and 3_565 #2 in the first block. In the second block 3_565 finds its number
    // 2 again, and the new code 4_556 gets 3, so one footnote block serves both loops.
    ASSERT_TRUE(run(join({{"data_a"}, BOND, {"C1 C2 1.5(1) 2_655", "C1 C3 1.5(1) 3_565", "", "data_b"}, BOND,
                          {"C1 C3 1.5(1) 3_565", "C1 C4 1.5(1) 4_556"}})));
    const std::string text = this->text();
    EXPECT_EQ(count_of(text, "  Table 4: Bond lengths [\xC5] for demo."), 1);
    EXPECT_TRUE(in_order(text, {H10 + "C1   - C2_#1    = 1.5(1)", H10 + "C1   - C3_#2    = 1.5(1)",
                                H10 + "C1   - C3_#2    = 1.5(1)", H10 + "C1   - C4_#3    = 1.5(1)", FOOTNOTE_TITLE}));
    EXPECT_EQ(count_of(text, FOOTNOTE_TITLE), 1);
    EXPECT_NE(text.find(" #3   x, -y-1/2, z-1/2         + T = [ 0,  0,  1] :"), std::string::npos);
    // the HTML rows alternate over both loops
    const std::string html = this->html();
    EXPECT_EQ(count_of(html, "</pre>"), 1);
    // The fourth row overall has the class "ligne_1". Two rows per loop alternate the same way
    // with or without a restart, so the single closing tag checked before is what shows that the
    // loops share one table.
    EXPECT_NE(html.find("<span class=\"ligne_1\">" + base::pad(H10 + "C1   - C4_#3    = 1.5(1)", 70)), std::string::npos);
}

// Leaving out Table 5 also leaves out its footnote in the long text, while the page still shows
// it.
TEST_F(GeometryTables, AnUnselectedTableStaysOutOfTheLongTextWithItsFootnote) {
    GLOBAL_VARIABLES::REPORT_TABLE(5) = false;
    ASSERT_TRUE(run(join({ANGLE, {"C2 C1 O1 120.5(2) 2_655 ."}, TORSION, {"C1 C2 C3 C4 60.0(2) . . . ."}})));
    const std::string text = this->text();
    EXPECT_EQ(text.find("Table 5"), std::string::npos);
    EXPECT_EQ(text.find("Symmetry"), std::string::npos);
    EXPECT_NE(text.find("Table 6"), std::string::npos);
    EXPECT_NE(html().find("Symmetry transformations"), std::string::npos);
    // The only coded atom belongs to the unselected table, so no footnote reaches the text and the
    // switch stays off.
    EXPECT_FALSE(GLOBAL_VARIABLES::REPORT_SYMM_FOOTNOTE);
}

TEST_F(GeometryTables, MarkupAndVerbatimEndInValuesStayText) {
    // The third value is the distance, here a text that would close a verbatim block if it were
    // copied unchanged.
    ASSERT_TRUE(run(join({BOND, {"A<b> B&c \\end{verbatim} ."}})));
    EXPECT_NE(html().find("A&lt;b&gt; - B&amp;c"), std::string::npos);
    const std::string latex = this->latex();
    // The pattern ends with a blank, as the closing line of the bond table does, and it must match
    // once although the row holds the same command.
    EXPECT_EQ(count_of(latex, "\\end{verbatim} "), 1);  // only the table's own end
}

TEST_F(GeometryTables, LinesWithCarriageReturnsReadAlike) {
    Lines lines;
    // The carriage return is added to all lines: it would otherwise stick to the last item of each
    // name or row, and an "empty" line would hold one character.
    for (const std::string& l : join({BOND_FLAG, {"C1 C2 1.523(3) 2_655 ?", "", ""}})) lines.push_back(l + "\r");
    ASSERT_TRUE(run(lines));
    const std::string text = this->text();
    EXPECT_EQ(count_of(text, H10 + "C1   - C2_#1    = 1.523(3)"), 1);
    EXPECT_EQ(count_of(text, FOOTNOTE_TITLE), 1);
}

// The unreadable line comes after the complete bond loop. The row already written stays on the
// page, but the table is left without its closing tag.
TEST_F(GeometryTables, UnreadableLineEndsTheReport) {
    EXPECT_FALSE(run(join({BOND, {"C1 C2 1.5(1) .", "", "_publ_contact_author_name 'unclosed"}})));
    EXPECT_NE(console().find("   !! Error reading archive.CIF file !!\n"), std::string::npos);
    const std::string html = this->html();
    EXPECT_NE(html.find("C1   - C2"), std::string::npos);
    EXPECT_EQ(html.find("</pre>"), std::string::npos);
}

TEST_F(GeometryTables, MoreCodedAtomsThanMaxGeomStopTheProgram) {
    // The limit counts coded atoms, not distinct codes: three times 2_655 and once 3_555 make 4,
    // above 3, although there are only two codes. The "." of C4 does not count.
    in_.max_geom = 3;
    // The stop arrives as an exception, which lets the test go on and read the messages written
    // before it.
    EXPECT_THROW(run(join({BOND, {"C1 C2 1.5 2_655", "C1 C3 1.5 2_655", "C1 C4 1.5 .", "C1 C5 1.5 2_655",
                                  "C1 C6 1.5 3_555"}})),
                 base::ProgramStop);
    const std::string out = console();
    EXPECT_NE(out.find("  >> Number of distances larger than array dimension !!"), std::string::npos);
    EXPECT_NE(out.find("Change the \"MAX_geom\" value in the mirvante.ini setting file"), std::string::npos);
    // The message names the limit in force, the 3 set above, right-aligned in its field.
    EXPECT_NE(out.find("if lower than        3"), std::string::npos);
}

}  // namespace
