// The obverse/reverse twin test and the uncertainty line of the cell, typed by a new user.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "cli_run.h"
#include "tests/base/output_lines.h"

namespace {

using test_support::framed;
using test_support::holds;
using test_support::RunResult;
using Folder = test_support::RunFolderWithEmptySettings;

TEST(ObverseReverse, WithoutAReflectionFileTheUserIsAskedForOne) {
    Folder dir;
    const RunResult r = dir.run({}, "OBV_REV\nEND\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(holds(r.out, "      >> Input command: OBV_REV\n   \n" + framed(" Please input hkl file !"))) << r.out;
    for (const std::string& name : dir.left()) EXPECT_EQ(name.find("_hklf5"), std::string::npos) << name;
}

TEST(ObverseReverse, AnUncertaintyLineOfFourValuesIsRefused) {
    Folder dir;
    const RunResult r = dir.run({}, "CELL_ESD 0.001 0.002 0.003 0.01\nEND\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(holds(r.out, test_support::info("  !! Wrong input ESD cell parameters !!") + test_support::info("")))
        << r.out;
}

// cctbx's intensities of two R-centred structures on hexagonal axes, twinned at known reverse
// fractions (tests/tools/make_obverse_reverse_twins.py, absent reflections within their noise):
// the fraction from the one-component classes is the twin's within 0.02, and an untwinned
// crystal is said to be untwinned.
TEST(ObverseReverse, TheReverseFractionOfCctbxTwins) {
    const std::string data = MIRVANTE_TEST_DATA;
    const std::string estimate = "       . from mean intensities:            ";
    for (const auto& [cif, stem] : std::vector<std::pair<std::string, std::string>>{
             {"CrCl3_R-3.cif", "crcl3"}, {"calcite_hexagonal.cif", "calcite"}}) {
        for (const std::string fraction : {"0", "0.1", "0.3", "0.5"}) {
            SCOPED_TRACE(stem + " " + fraction);
            Folder dir;
            dir.write(cif, test_support::read_file(data + "/cif/" + cif));
            dir.write("x.hkl", test_support::read_file(data + "/shelx/" + stem + "_rev_" + fraction + ".hkl"));
            const RunResult r = dir.run({}, "CELL " + cif + "\nFILE x.hkl\nOBV_REV\nEND\n");
            EXPECT_EQ(r.status, 0);
            EXPECT_TRUE(holds(r.out, "   >>>>> x_hklf5.hkl file has been created (HKLF5 format)")) << r.out;
            const std::size_t at = r.out.find(estimate);
            if (fraction == "0") {
                EXPECT_TRUE(holds(r.out, framed("   >> No obverse/reverse twinning detected."))) << r.out;
                EXPECT_EQ(at, std::string::npos) << r.out;
                continue;
            }
            ASSERT_NE(at, std::string::npos) << r.out;
            EXPECT_FALSE(holds(r.out, "No obverse/reverse twinning detected")) << r.out;
            EXPECT_NEAR(std::strtod(r.out.c_str() + at + estimate.size(), nullptr), std::stod(fraction), 0.02) << r.out;
        }
    }
}

}  // namespace
