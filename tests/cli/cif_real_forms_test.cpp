// Whole-program runs of READ_CIF on CIFs written as database entries and older programs write
// them: labels that carry their number in parentheses and no type symbol.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli_run.h"
#include "tests/base/output_lines.h"
#include "tests/support/model_reader.h"
#include "tests/support/reader_missing.h"
#include "tests/support/structure_reader.h"

namespace {

using test_support::RunResult;

std::string line(const std::string& text) { return "  " + text; }

// A sulfone as an entry of the 1980s gives it: no type symbol, each label numbered in
// parentheses, values with their su's. gemmi and cctbx take S(1) for sulfur and O(1) for
// oxygen (gemmi.read_small_structure: site.element S, O, O, C, C).
const std::string kSulfone =
    "data_sulfone\n"
    "_chemical_formula_sum              'C2 H6 O2 S'\n"
    "_cell_length_a                     5.372(2)\n"
    "_cell_length_b                     6.014(3)\n"
    "_cell_length_c                     7.218(3)\n"
    "_cell_angle_alpha                  81.42(3)\n"
    "_cell_angle_beta                   77.95(3)\n"
    "_cell_angle_gamma                  88.61(4)\n"
    "_symmetry_space_group_name_H-M     'P 1'\n"
    "loop_\n"
    "_atom_site_label\n"
    "_atom_site_fract_x\n"
    "_atom_site_fract_y\n"
    "_atom_site_fract_z\n"
    "_atom_site_U_iso_or_equiv\n"
    "S(1)   0.1046(2)   0.2310(2)   0.3122(1)   0.0287(4)\n"
    "O(1)   0.2974(6)   0.0875(5)   0.2213(4)   0.0412(9)\n"
    "O(2)  -0.1210(6)   0.1298(6)   0.4207(5)   0.0433(9)\n"
    "C(1)   0.2356(9)   0.4115(8)   0.4650(7)   0.0391(12)\n"
    "C(2)   0.0100(9)   0.4174(8)   0.1262(7)   0.0402(12)\n";

// A P 1 21/n 1 structure with its operators, unquoted as many programs write them.
const std::string kP21n =
    "data_p21n\n"
    "_cell_length_a 4\n"
    "_cell_length_b 5\n"
    "_cell_length_c 6\n"
    "_cell_angle_alpha 90\n"
    "_cell_angle_beta 100\n"
    "_cell_angle_gamma 90\n"
    "_space_group_name_H-M_alt 'P 1 21/n 1'\n"
    "loop_\n"
    "_space_group_symop_operation_xyz\n"
    "x,y,z\n"
    "-x+1/2,y+1/2,-z+1/2\n"
    "-x,-y,-z\n"
    "x+1/2,-y+1/2,z+1/2\n"
    "loop_\n"
    "_atom_site_label\n"
    "_atom_site_type_symbol\n"
    "_atom_site_fract_x\n"
    "_atom_site_fract_y\n"
    "_atom_site_fract_z\n"
    "O1 O 0.1 0.2 0.3\n";

}  // namespace

// The element of a label is the leading letters that name one, whatever follows them: the
// listing, the cell content, the SFAC numbers of the instruction file and the atomic numbers of
// the PowderCell file all say sulfur, oxygen and carbon.
TEST(CifRealForms, ALabelNumberedInParenthesesNamesItsElement) {
    test_support::RunFolderWithEmptySettings dir;
    dir.write("sulfone.cif", kSulfone);
    const RunResult r = dir.run({}, "READ_CIF sulfone.cif\nCREATE_INS\nCREATE_CEL\nEND\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(test_support::in_order(
        r.out, {line("   S(1)   S          0.10460   0.23100   0.31220   1.00000   1   0.02870"),
                line("   O(1)   O          0.29740   0.08750   0.22130   1.00000   1   0.04120"),
                line("   C(2)   C          0.01000   0.41740   0.12620   1.00000   1   0.04020"),
                line("     .   1 site  occuped by Sulfur       atom    [sto =     1.00 /     1.00]"),
                line("     .   2 sites occuped by Oxygen       atom    [sto =     2.00 /     2.00]"),
                line("     .   2 sites occuped by Carbon       atom    [sto =     2.00 /     2.00]"),
                line("   Reduced chemical formula (deduced from structural model): C2 O2 S1")}))
        << r.out;
    EXPECT_FALSE(test_support::holds(r.out, "unknown element")) << r.out;

    const std::string ins = dir.text("sulfone_CIF.INS");
    EXPECT_TRUE(test_support::in_order(
        ins, {"SFAC  C      H      O      S", "S(1)  4    0.104600    0.231000    0.312200   11.000000    0.028700",
              "O(1)  3    0.297400    0.087500    0.221300   11.000000    0.041200"}))
        << ins;
    const std::string cel = dir.text("sulfone_cif.CEL");
    EXPECT_TRUE(test_support::in_order(cel, {"S    16   0.10460   0.23100   0.31220   1.00000",
                                             "O     8   0.29740   0.08750   0.22130   1.00000",
                                             "C     6   0.23560   0.41150   0.46500   1.00000"}))
        << cel;

    const std::string c = structure_reader::ins_text(dir.file("sulfone_CIF.INS"));
    if (c.empty()) return;
    EXPECT_TRUE(test_support::in_order(c, {"sfac C H O S", "site S(1) S 1.000 1 0.10460 0.23100 0.31220 iso 0.0287",
                                           "site O(1) O 1.000 1 0.29740 0.08750 0.22130 iso 0.0412",
                                           "site C(1) C 1.000 1 0.23560 0.41150 0.46500 iso 0.0391"}))
        << c;
}

// A database entry's comment, a text field, names the displacement items above their loop, and
// a quoted value names one too: neither is the loop, which stands before the atom loop. The
// atoms keep their U_ij (gemmi.read_small_structure: Cu1 u11 0.0121 u23 0.0004, O1 u11 0.018
// u23 0.001), and the end of the displacement rows at the next loop cuts no row.
TEST(CifRealForms, ADataNameInATextFieldOrAQuotedValueIsNoDataName) {
    test_support::RunFolderWithEmptySettings dir;
    dir.write("entry.cif",
              "data_1234567\n"
              "_journal_name_full               'Example Journal'\n"
              "_publ_section_comment\n"
              ";\n"
              "The structure was redetermined from the deposited data. The anisotropic\n"
              "displacement parameters (_atom_site_aniso_U_11 ... _atom_site_aniso_U_23)\n"
              "_atom_site_aniso_U_11 and the others are those of the original refinement.\n"
              ";\n"
              "_refine_special_details          'all U_ij as _atom_site_aniso_U_11 etc.'\n"
              "_cell_length_a                   5.8810(4)\n"
              "_cell_length_b                   6.2270(5)\n"
              "_cell_length_c                   7.1130(5)\n"
              "_cell_angle_alpha                88.512(6)\n"
              "_cell_angle_beta                 79.873(6)\n"
              "_cell_angle_gamma                71.094(7)\n"
              "_cell_volume                     242.00(3)\n"
              "_symmetry_space_group_name_H-M   'P 1'\n"
              "loop_\n"
              "_atom_site_aniso_label\n"
              "_atom_site_aniso_U_11\n"
              "_atom_site_aniso_U_22\n"
              "_atom_site_aniso_U_33\n"
              "_atom_site_aniso_U_12\n"
              "_atom_site_aniso_U_13\n"
              "_atom_site_aniso_U_23\n"
              "Cu1 0.0121(2) 0.0093(2) 0.0110(2) -0.0021(1) -0.0015(1) 0.0004(1)\n"
              "O1 0.0180(9) 0.0150(8) 0.0170(9) -0.0040(7) -0.0030(7) 0.0010(6)\n"
              "loop_\n"
              "_atom_site_label\n"
              "_atom_site_type_symbol\n"
              "_atom_site_fract_x\n"
              "_atom_site_fract_y\n"
              "_atom_site_fract_z\n"
              "_atom_site_U_iso_or_equiv\n"
              "_atom_site_adp_type\n"
              "_atom_site_occupancy\n"
              "Cu1 Cu 0.12345(5) 0.23456(5) 0.34567(4) 0.0109(1) Uani 1\n"
              "O1 O 0.4321(3) 0.1234(3) 0.2222(3) 0.0166(4) Uani 1\n");
    const RunResult r = dir.run({}, "READ_CIF entry.cif\nCREATE_INS\nEND\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(test_support::in_order(
        r.out,
        {line("  . CELL:     5.8810    6.2270    7.1130   88.5120   79.8730   71.0940"),
         line("   Cu1    Cu         0.12345   0.23456   0.34567   1.00000   1   0.01090   0.01210   0.00930   0.01100  "
              "-0.00210  -0.00150   0.00040"),
         line("   O1     O          0.43210   0.12340   0.22220   1.00000   1   0.01660   0.01800   0.01500   0.01700  "
              "-0.00400  -0.00300   0.00100")}))
        << r.out;
    EXPECT_FALSE(test_support::holds(r.out, "skipped")) << r.out;
    const std::string ins = dir.text("entry_CIF.INS");
    EXPECT_TRUE(test_support::in_order(ins, {"Cu1   1    0.123450    0.234560    0.345670   11.000000    0.01210    0.00930 =",
                                             "         0.01100    0.00040   -0.00150   -0.00210"}))
        << ins;

    const std::string c = structure_reader::ins_text(dir.file("entry_CIF.INS"));
    if (c.empty()) return;
    EXPECT_TRUE(test_support::in_order(c, {"site CU1 Cu 1.000 1 0.12345 0.23456 0.34567 aniso 0.0112",
                                           "site O1 O 1.000 1 0.43210 0.12340 0.22220 aniso 0.0170"}))
        << c;
}

// A database that names its files by their formula puts decimals in the names
// (YBa2Cu3O6.9-YBCO.cif): the extension is what follows the last dot, and such a file is read
// and written as any other CIF.
TEST(CifRealForms, ANameWithTwoDotsIsACif) {
    test_support::RunFolderWithEmptySettings dir;
    dir.write("p21n.v2.cif", kP21n);
    const RunResult r = dir.run({}, "READ_CIF p21n.v2.cif\nCREATE_CIF\nEND\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_FALSE(test_support::holds(r.out, "Only .CIF files")) << r.out;
    EXPECT_TRUE(test_support::in_order(
        r.out, {line("   Input CIF file: p21n.v2.cif"), line("  . SPACE GROUP: P 1 21/n 1"),
                line("   O1     O          0.10000   0.20000   0.30000   1.00000   4   0.00000"),
                line("   >> mirvante_.cif file has been created.")}))
        << r.out;
    ASSERT_TRUE(dir.has("mirvante_.cif")) << r.out;

    // cctbx reads the file written as the input: the group's four operators, O1 on the general
    // position (model_read.py cif p21n.v2.cif).
    const std::vector<model_reader::Model> m =
        model_reader::read({"cif", dir.file("p21n.v2.cif"), "cif", dir.file("mirvante_.cif")});
    if (m[0].status == 77) MIRVANTE_READER_MISSING("python3-cctbx") << "cctbx is not installed";
    ASSERT_EQ(m[0].status, 0) << m[0].text;
    ASSERT_EQ(m[1].status, 0) << m[1].text;
    EXPECT_EQ(m[1].ops, m[0].ops) << m[1].text;
    ASSERT_EQ(m[1].sites.size(), 1u) << m[1].text;
    EXPECT_EQ(m[1].sites[0].multiplicity, 4) << m[1].text;
    for (std::size_t k = 0; k < 3; ++k) EXPECT_NEAR(m[1].sites[0].xyz[k], m[0].sites[0].xyz[k], 1e-5) << k;
}
