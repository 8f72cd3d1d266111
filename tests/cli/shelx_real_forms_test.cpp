// Whole-program runs of READ_INS and CELL on SHELX files written as refinement programs and
// crystallographers write them: comments after "!" on the cards, and the cell's uncertainties
// on the ZERR card.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli_run.h"
#include "tests/base/output_lines.h"
#include "tests/support/structure_reader.h"

namespace {

using test_support::RunResult;

std::string line(const std::string& text) { return "  " + text; }

// An instruction file in P-1 as the example of a refinement program's distribution writes it:
// no LATT and no SYMM card, comments after "!" on the cell, content, refinement and atom cards.
const std::string kApe =
    "TITL ape in P-1\n"
    "CELL 0.71073   7.6132   8.2471  10.8320  81.302  72.148  65.991   ! 293 K\n"
    "ZERR    2.00   0.0008   0.0009   0.0012   0.002   0.002   0.002\n"
    "SFAC C H N O\n"
    "UNIT 14 22 2 6   ! no LATT and SYMM needed\n"
    "L.S. 4           ! four cycles of full-matrix refinement\n"
    "BOND $H\n"
    "FMAP 2\n"
    "PLAN 10\n"
    "WGHT    0.0500    0.1000\n"
    "FVAR       1.00000\n"
    "O1    4    0.21030    0.38870    0.61020    11.00000    0.03100 ! carbonyl O\n"
    "N1    3    0.31120    0.16270    0.79310    11.00000    0.02500\n"
    "C1    1    0.30000    0.30000    0.70000    11.00000    0.02100    0.02600 =  ! first carbon\n"
    "         0.02400   -0.00200    0.00300   -0.00400\n"
    "H1    2    0.40000    0.35000    0.70000    11.00000   -1.20000\n"
    "HKLF 4\n"
    "END\n";

}  // namespace

// Text after "!" is a comment on every card, as SHELX and cctbx read it: the SFAC/UNIT check
// passes, the content is the UNIT numbers and each atom card is read whole. cctbx reads the
// same content and sites (it takes a file without LATT for P 1, where SHELX's default LATT 1
// is P -1; the file written back, with its LATT card, is P -1 for cctbx too).
TEST(ShelxRealForms, TextAfterAnExclamationMarkIsAComment) {
    test_support::RunFolderWithEmptySettings dir;
    dir.write("ape.ins", kApe);
    const RunResult r = dir.run({}, "READ_INS ape.ins\nCREATE_INS\nEND\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_FALSE(test_support::holds(r.out, "Wrong SFAC/UNIT format")) << r.out;
    EXPECT_TRUE(test_support::in_order(
        r.out,
        {line("  . CELL:     7.6132    8.2471   10.8320   81.3020   72.1480   65.9910"),
         line("  . Z:      2"), line("     >> SPACE GROUP : P -1"), line("  . SFAC:       C      H      N      O"),
         line("  . UNIT:    14.0   22.0    2.0    6.0"),
         line("    1 O1   O      0.21030   0.38870   0.61020   1.00000   0.03100     2   1.00000   0.00000   0.00000"
              "   0.00000   0.00000   0.00000   0.00000"),
         line("    3 C1   C      0.30000   0.30000   0.70000   1.00000   0.02744     2   1.00000   0.02100   0.02600"
              "   0.02400  -0.00400   0.00300  -0.00200"),
         line("    4 H1   H      0.40000   0.35000   0.70000   1.00000   0.03293     2   1.00000   0.00000   0.00000"
              "   0.00000   0.00000   0.00000   0.00000"),
         line(" >> Number of different atomic sites in the compound:       4")}))
        << r.out;

    const std::vector<std::string> sites{"sfac C H N O", "unit 14.00 22.00 2.00 6.00",
                                         "site O1 O 1.000 2 0.21030 0.38870 0.61020 iso 0.0310",
                                         "site N1 N 1.000 2 0.31120 0.16270 0.79310 iso 0.0250",
                                         "site C1 C 1.000 2 0.30000 0.30000 0.70000 aniso 0.0274",
                                         "site H1 H 1.000 2 0.40000 0.35000 0.70000 iso 0.0329"};
    const std::string source = structure_reader::ins_text(dir.file("ape.ins"));
    if (source.empty()) return;
    EXPECT_TRUE(test_support::in_order(source, {"sfac C H N O", "unit 14.00 22.00 2.00 6.00",
                                                "site O1 O 1.000 1 0.21030 0.38870 0.61020 iso 0.0310",
                                                "site C1 C 1.000 1 0.30000 0.30000 0.70000 aniso 0.0274",
                                                "site H1 H 1.000 1 0.40000 0.35000 0.70000 iso 0.0329"}))
        << source;
    const std::string written = structure_reader::ins_text(dir.file("mirvante.ins"));
    EXPECT_TRUE(test_support::holds(written, "group P -1\n")) << written;
    EXPECT_TRUE(test_support::in_order(written, sites)) << written;
}

// The ZERR card gives the cell its uncertainties, as a CIF's su's do: READ_INS and CELL on the
// file report each parameter and the volume in value(su) form, and the output CIF holds them
// with the Z of the card (cctbx: 6.9196(1), 14.5749(2), 9.7248(1), beta 90.637(1), volume
// 980.71(2)). A file without ZERR leaves no uncertainty of the earlier file behind.
TEST(ShelxRealForms, TheZerrCardGivesTheCellItsUncertainties) {
    test_support::RunFolderWithEmptySettings dir;
    dir.write("thpp.ins",
              "TITL\n"
              "CELL 0.71073 6.9196 14.5749 9.7248 90 90.637 90\n"
              "ZERR 4 0.0001 0.0002 0.0001 0 0.001 0\n"
              "LATT 1\n"
              "SYMM 0.5-X,0.5+Y,0.5-Z\n"
              "\n"
              "SFAC C H F N\n"
              "UNIT 40 40 8 16\n"
              "L.S. 4\n"
              "PLAN  20\n"
              "FVAR 0.35838\n"
              "F1    3     0.16726  0.42638 -0.23772  11.00000  0.03596\n"
              "N3    4     0.22193  0.43032  0.12983  11.00000  0.02131\n"
              "HKLF 4\n"
              "END\n");
    dir.write("bare.ins", "TITL\nCELL 0.71073 6.9196 14.5749 9.7248 90 90.637 90\nLATT 1\nSFAC C F N\nUNIT 40 8 16\n"
                          "FVAR 0.35838\nF1    2     0.16726  0.42638 -0.23772  11.00000  0.03596\nHKLF 4\nEND\n");
    const std::vector<std::string> report{
        line("                 .      a =        6.9196(1) A"), line("                 .      b =       14.5749(2) A"),
        line("                 .      c =        9.7248(1) A"),
        line("                 .   beta =       90.637(1) deg     [beta - 90. =    0.637 deg ]"),
        line("                 . volume =       980.71(2) A3")};
    RunResult r = dir.run({}, "ACTA\nREAD_INS thpp.ins\nCELL\nEND\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(test_support::in_order(r.out, report)) << r.out;
    ASSERT_TRUE(dir.has("mirvante.cif")) << r.out;
    const std::string cif = dir.text("mirvante.cif");
    EXPECT_TRUE(test_support::in_order(
        cif, {"_cell_length_a                            6.9196(1)", "_cell_length_b                           14.5749(2)",
              "_cell_length_c                            9.7248(1)", "_cell_angle_beta                         90.6370(10)",
              "_cell_volume                             980.710(22)", "_cell_formula_units_Z                  4"}))
        << cif;

    r = dir.run({}, "CELL thpp.ins\nCELL\nCELL bare.ins\nCELL\nEND\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(test_support::in_order(r.out, report)) << r.out;
    const std::string bare = r.out.substr(r.out.find("CELL BARE.INS"));
    EXPECT_TRUE(test_support::in_order(bare, {line("                 .     a =      6.91960 A"),
                                              line("                 . unit cell volume :          980.71 A3")}))
        << bare;
}
