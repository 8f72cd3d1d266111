// Whole-program runs with CIF output on: the data keywords that set the wavelength and Z add
// their items to "mirvante.cif".
#include <gtest/gtest.h>

#include <string>

#include "cli_run.h"
#include "tests/base/output_lines.h"
#include "tests/support/cif_syntax.h"

namespace {

using Folder = test_support::RunFolderWithEmptySettings;

}  // namespace

TEST(CifCrystalItems, WavelengthOfTheCellAndZGoIntoTheCif) {
    Folder dir;
    dir.write("m.cfl", "ACTA\nCELL 0.71073 5.4321 6.1234 7.3456 90 95.12 90\nZUNIT 4\n");
    const test_support::RunResult r = dir.run({"m.cfl"}, "");
    EXPECT_EQ(r.status, 0);
    EXPECT_FALSE(test_support::holds(r.out, "WRITE_CIF_FILE is not available")) << r.out;
    ASSERT_TRUE(dir.has("mirvante.cif"));
    const std::string cif = dir.text("mirvante.cif");
    EXPECT_TRUE(test_support::in_order(cif, {"data_mirvante", "_diffrn_radiation_wavelength               0.70932",
                                             "_cell_formula_units_Z                     4.0"}))
        << cif;
    EXPECT_TRUE(IsValidCif(dir.file("mirvante.cif")));
}
