// The obverse/reverse twin test and the uncertainty line of the cell, typed by a new user.
#include <gtest/gtest.h>

#include <string>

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

}  // namespace
