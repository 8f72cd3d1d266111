// thpp.ins with its LATT card moved above ZERR and made LATT -1: the card is read where it
// stands and named, and the group is the one cctbx reads from the same file, P 1 21 1 (with
// iotbx.shelx.crystal_symmetry_from_ins.extract_from("moved.ins").space_group_info():
// "P 1 21 1 (a-1/4,b,c-1/4)"); the group has the identity and the screw axis, no inversion.
#include <gtest/gtest.h>

#include <string>

#include "cli_run.h"
#include "tests/base/output_lines.h"

namespace {

using test_support::holds;
using test_support::RunResult;
using Folder = test_support::RunFolderWithEmptySettings;

TEST(ShelxCardOrder, ALatticeCardAboveZerrIsReadWhereItStands) {
    const std::string thpp = test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/real/shelx/thpp.ins");
    const std::string moved =
        test_support::changed_text(test_support::changed_text(thpp, "LATT 1\n", ""), "ZERR", "LATT -1\nZERR");
    ASSERT_FALSE(moved.empty());
    Folder dir;
    dir.write("moved.ins", moved);
    const RunResult r = dir.run({}, "READ_INS moved.ins\nWRITE_SYM_OP\nEND\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(holds(r.out, "  !! moved.ins: the LATT card (line 3) stands before the ZERR card (line 4), out of "
                             "SHELX's order TITL, CELL, ZERR, LATT, SYMM, SFAC, UNIT: it is read where it stands !!\n"))
        << r.out;
    EXPECT_TRUE(holds(r.out, ". LATT: -1 (acentric )")) << r.out;
    EXPECT_TRUE(holds(r.out, ">>> SYMMETRY OPERATORS FOR:  P 1 21 1 <<<")) << r.out;
    EXPECT_TRUE(holds(r.out, ". SYMMETRY OPERATOR #  2:    -x+1/2      y+1/2       -z+1/2")) << r.out;
    EXPECT_FALSE(holds(r.out, ". SYMMETRY OPERATOR #  3:")) << r.out;
    EXPECT_FALSE(holds(r.out, "No structure read")) << r.out;
}

}  // namespace
