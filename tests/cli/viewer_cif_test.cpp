// The viewer CIF written after a structure file is read at the prompt with PYMOL.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/base/output_lines.h"
#include "tests/cli/cli_run.h"
#include "tests/support/cif_syntax.h"

namespace {

using Folder = test_support::RunFolderWithEmptySettings;
using Lines = std::vector<std::string>;
using test_support::in_order;
using test_support::lines_of;

const std::string kNaCl =
    "CELL 5.6402 5.6402 5.6402 90.000 90.000 90.000\n"
    "natom 2\n"
    "Na1 11 0.0 0.0 0.0 1.0 0.5\n"
    "Cl1 17 0.5 0.5 0.5 1.0 0.6\n"
    "rgnr 225\n";

const std::string kRule(55, '#');

TEST(ViewerCif, PowderCellFileReadWithPymol) {
    Folder dir;
    dir.write("nacl.cel", kNaCl);
    const auto r = dir.run({}, "READ_CEL nacl.cel PYMOL\nxx\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(test_support::holds(r.out, test_support::framed("   >> nacl_cel_pml.CIF CIF file for Pymol has been created.")))
        << r.out;
    ASSERT_TRUE(dir.has("nacl_cel_pml.CIF"));
    EXPECT_TRUE(IsValidCif(dir.file("nacl_cel_pml.CIF")));
    const Lines lines = lines_of(dir.text("nacl_cel_pml.CIF"));
    ASSERT_GT(lines.size(), 200u);
    EXPECT_EQ(Lines(lines.begin(), lines.begin() + 10),
              (Lines{kRule, "data_nacl", "_symmetry_cell_setting                   Cubic",
                     "_symmetry_space_group_name_H-M          'F m -3 m'",
                     "_symmetry_space_group_name_Hall         '-F 4 2 3'",
                     "_symmetry_Int_Tables_number              225", "loop_", "_symmetry_equiv_pos_site_id",
                     "_symmetry_equiv_pos_as_xyz", "1 'x, y, z'"}));
    EXPECT_EQ(lines[9 + 191].substr(0, 4), "192 ");
    EXPECT_EQ(lines[9 + 192].substr(0, 14), "_cell_length_a");
    EXPECT_TRUE(in_order(dir.text("nacl_cel_pml.CIF"),
                         {"_cell_length_a                            5.6402",
                          "_cell_volume                             179.425", "_cell_formula_units_Z                  ?",
                          "loop_", "_atom_site_label", "_atom_site_type_symbol", "_atom_site_fract_x",
                          "_atom_site_fract_y", "_atom_site_fract_z"}));
    EXPECT_EQ(Lines(lines.end() - 5, lines.end()),
              (Lines{"Na1  NA     0.00000  0.00000  0.00000", "Cl1  CL     0.50000  0.50000  0.50000", "", "#END", kRule}));
}

// With CIF output on, the output CIF keeps receiving the sections of later keywords.
TEST(ViewerCif, OutputCifGoesOnAfterTheViewerCif) {
    Folder dir;
    dir.write("nacl.cel", kNaCl);
    const auto r = dir.run({}, "ACTA\nREAD_CEL nacl.cel PYMOL\nZ 4\nxx\n");
    EXPECT_EQ(r.status, 0);
    ASSERT_TRUE(dir.has("nacl_cel_pml.CIF"));
    EXPECT_FALSE(test_support::holds(dir.text("nacl_cel_pml.CIF"), "_cell_formula_units_Z                  4"));
    EXPECT_TRUE(test_support::holds(dir.text("mirvante.cif"), "_cell_formula_units_Z")) << dir.text("mirvante.cif");
    EXPECT_TRUE(IsValidCif(dir.file("mirvante.cif")));
}

}  // namespace
