// Whole-program runs of the panels of a real structure read through its readers: the Z a
// SHELX file gives in the Z and molecular panels.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "cli_run.h"
#include "tests/base/output_lines.h"
#include "tests/support/model_reader.h"

namespace {

using test_support::holds;
using test_support::info;
using test_support::RunResult;
using Folder = test_support::RunFolderWithEmptySettings;

std::string real(const std::string& name) { return test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/real/" + name); }

}  // namespace

// thpp.ins gives Z = 4 on its ZERR card: the Z panel, the molecular panel's count of formula
// units and its formula, weight and density all take it. The density is Z M / (N_A V), with the
// formula's weight M = 224.21 and the cell's volume 980.7 A^3: 1.519 g/cm3.
TEST(ReaderPanels, TheZOfAShelxFileIsTheZOfEveryPanel) {
    Folder dir;
    dir.write("thpp.ins", real("shelx/thpp.ins"));
    // A Z typed before stands until a file gives its own.
    const RunResult r = dir.run({}, "ZUNIT 2\nREAD_INS thpp.ins\nWRITE_Z\nWRITE_CHEM\nEND\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(holds(r.out, info("  > Z unit number of molecular unit) =  4."))) << r.out;
    EXPECT_TRUE(test_support::in_order(
        r.out, {"      . formula                                     : C10 H10 F2 N4",
                "      . number of formula units                     :   4",
                "      . weight                                      :   224.21",
                "      . density                                     :     1.519"}))
        << r.out;
}
