// A space-group search asked by GSG (or &GSG) as the run's first search keyword starts from the
// restrictions every search starts from, those of the symbol in use: with none known, no lattice
// is hidden. After a SEARCH_SPGR line, GSG keeps that line's restrictions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/base/output_lines.h"
#include "tests/cli/cli_run.h"

namespace {

using test_support::holds;
using test_support::in_order;
using test_support::RunResult;
using Folder = test_support::RunFolderWithEmptySettings;

std::string fixture(const std::string& name) { return test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/" + name); }

// The tetragonal structure and its reflections: no reflection of the file is absent in P 4/m m m
// (cctbx: sgtbx.space_group_info('P 4/m m m').group().is_sys_absent(h) is False for all 1292
// indices of tetragonal_axis_c.hkl), so the search lists eight groups, P 4/m m m first.
const std::vector<std::string> kFound = {
    "    Search restriction          : no", " => LIST OF POSSIBLE SPACE GROUPS, a total of   8 groups are possible",
    "  1.   123                   P 4/m m m             -P 4 2                0        Y",
    "    => MOST PROBABLE SPACE GROUP (deduced from extinctions analysis): P 4/m m m"};

TEST(FirstSearch, GsgAsTheFirstSearchFindsTheGroupsOfEveryLattice) {
    struct Road {
        const char* name;
        std::vector<std::string> words;  // the run's command line
        std::string script;              // its standard input
        std::string command_file;        // j.cfl, when the road reads one
    };
    const std::string lines = "READ_CIF tet.cif\nFILE tet.hkl\n";
    const std::vector<Road> roads = {
        {"&GSG typed", {}, lines + "&GSG\nEND\n", ""},
        {"GSG in expert mode", {}, "MODE EXPERT\n" + lines + "GSG\nEND\n", ""},
        {"&GSG in a command file", {"j.cfl"}, "", lines + "&GSG\nEND\n"},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        Folder dir;
        dir.write("tet.cif", fixture("cif/tetragonal_axis_c.cif"));
        dir.write("tet.hkl", fixture("shelx/tetragonal_axis_c.hkl"));
        if (!road.command_file.empty()) dir.write("j.cfl", road.command_file);
        const RunResult r = dir.run(road.words, road.script);
        EXPECT_EQ(r.status, 0) << r.out;
        std::vector<std::string> want;
        for (const std::string& l : kFound) want.push_back("  " + l);
        EXPECT_TRUE(in_order(r.out, want)) << r.out;
        EXPECT_FALSE(holds(r.out, "NO POSSIBLE SPACE GROUPS")) << r.out;
    }
}

// GSG after a SEARCH_SPGR line keeps the restrictions that line gave.
TEST(FirstSearch, GsgAfterASearchKeepsItsRestrictions) {
    Folder dir;
    dir.write("tet.cif", fixture("cif/tetragonal_axis_c.cif"));
    dir.write("tet.hkl", fixture("shelx/tetragonal_axis_c.hkl"));
    const RunResult r = dir.run({}, "READ_CIF tet.cif\nFILE tet.hkl\nSEARCH_SPGR ACENTRIC\n&GSG\nEND\n");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(test_support::count_of(r.out, "      Search restriction          : only acentric space groups"), 2) << r.out;
    EXPECT_TRUE(holds(r.out, "MOST PROBABLE SPACE GROUP (deduced from extinctions analysis): P -4")) << r.out;
}

}  // namespace
