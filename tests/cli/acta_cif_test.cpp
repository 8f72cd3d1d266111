// A session at the prompt with CIF output on: the cell, the space group and the wavelength
// reach "mirvante.cif" as items a CIF reader takes.
#include <gtest/gtest.h>

#include <string>

#include "cli_run.h"
#include "tests/base/output_lines.h"
#include "tests/support/cif_syntax.h"

TEST(ActaCif, CellSpaceGroupAndWavelengthOfAPromptSession) {
    test_support::RunFolderWithEmptySettings dir;
    const test_support::RunResult r =
        dir.run({}, "ACTA\nCELL 5.4321 6.1234 7.3456 90 95.12 90\nSPGR P 21/c\nWAVE 0.71073\nEND\n");
    EXPECT_EQ(r.status, 0) << r.out;
    ASSERT_TRUE(dir.has("mirvante.cif")) << r.out;
    const std::string cif = dir.text("mirvante.cif");
    EXPECT_TRUE(test_support::in_order(
        cif, {"data_mirvante", "_cell_length_a                         5.43210", "_cell_angle_beta                      95.12000",
              "_cell_measurement_temperature           ?", "_space_group_crystal_system              monoclinic",
              "_space_group_name_H-M_alt                'P 1 21/c 1'", "_space_group_name_Hall                   '-P 2ybc'",
              "_space_group_IT_number                    14", "loop_", "  _space_group_symop_operation_xyz", "'x,y,z'",
              "'-x,y+1/2,-z+1/2'", "'-x,-y,-z'", "'x,-y+1/2,z+1/2'", "", "_diffrn_radiation_wavelength               0.71073"}));
    EXPECT_TRUE(IsValidCif(dir.file("mirvante.cif")));
}
