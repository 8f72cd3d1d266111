// The loops of the archive CIF from end to end: the anisotropic and geometry loops of the
// refinement CIF in the archive written by CREATE_ARCHIVE, read back by the independent reader.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/base/output_lines.h"
#include "tests/cli/cli_run.h"
#include "tests/support/cif_reader.h"
#include "tests/support/cif_syntax.h"

namespace {

using test_support::in_order;

const std::string kFixtures = std::string(MIRVANTE_TEST_DATA) + "/archive_build";

TEST(ArchiveLoops, AnisotropicAndGeometryLoopsOfTheRefinement) {
    test_support::RunFolderWithEmptySettings run;
    for (const char* f : {"job.cif", "import.cif", "job.res", "job.hkl"})
        std::filesystem::copy_file(kFixtures + "/" + f, run.file(f));
    const test_support::RunResult r = run.run({"CREATE_ARCHIVE", "job"}, "\n");
    EXPECT_EQ(r.status, 0) << r.out;
    // The hydrogen bond beyond the limit is named and left out.
    EXPECT_TRUE(in_order(r.out, {"     H bond (O1              H1              O3                2.7123) exceeds "
                                       "H_bond_limit (  2.60 A): excluded from archive.CIF file"}))
        << r.out;
    const std::string path = run.file("mirvante_archive.cif");
    const std::string text = test_support::read_file(path);
    EXPECT_TRUE(in_order(
        text, {"O1     0.0223(6)    0.0245(6)    0.0231(6)   -0.0012(5)    0.0031(5)    0.0004(5)",
               "_geom_special_details", "O1     C1     1.2345(16)  .           ?",
               "O1     C1     O2     123.45(12)   .       .       ?", "C1     O2     H2      99.9(19)    .       .       ?",
               "O1    C1    O2    H2    -178.2(3)     .       .       .       .       ?", "    _geom_hbond_site_symmetry_A",
               "# D      H       A       D-H         H...A       D...A       D-H...A   symm publ",
               "#" + std::string(79, '-'),
               " O2      H2      O1      0.86(3)    1.79(3)    2.6452(15)   171(3)    3_566"}))
        << text;
    EXPECT_LT(text.find("MOLECULAR GEOMETRY"), text.find("\n_geom_special_details\n"));
    EXPECT_EQ(text.find("1_565"), std::string::npos);
    EXPECT_TRUE(IsValidCif(path));
    READ_WITH_INDEPENDENT_READER(reading, path);
    EXPECT_EQ(reading.values.at("_atom_site_aniso_label"), R"v(["O1", "O2", "C1"])v") << reading.out;
    EXPECT_EQ(reading.values.at("_atom_site_aniso_u_12"), R"v(["0.0004(5)", "-0.0033(6)", "0.0011(7)"])v");
    EXPECT_EQ(reading.values.at("_geom_bond_distance"), R"v(["1.2345(16)", "1.3101(17)", "0.86(3)", "0.9500"])v");
    EXPECT_EQ(reading.values.at("_geom_angle"), R"v(["123.45(12)", "99.9(19)"])v");
    EXPECT_EQ(reading.values.at("_geom_torsion"), R"v(["-178.2(3)"])v");
    EXPECT_EQ(reading.values.at("_geom_hbond_site_symmetry_a"), R"v(["3_566"])v");
}

}  // namespace
