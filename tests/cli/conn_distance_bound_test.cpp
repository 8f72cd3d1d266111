// A whole-program run of CONN on a cell far smaller than its distance: some 41000
// neighbours of one atom, of which the keyword takes its 5000 and stops with its message.
#include <gtest/gtest.h>

#include <string>

#include "cli_run.h"
#include "tests/base/output_lines.h"

namespace {

using test_support::in_order;
using test_support::lines_of;
using test_support::RunResult;
using Folder = test_support::RunFolderWithEmptySettings;

}  // namespace

TEST(ConnDistanceBound, TinyCellStopsAtTheDistanceCapacity) {
    Folder dir;
    dir.write("job.cfl", "CELL 2.3 .3 2.3 90 90 90\nSPGR P 1\nATOM C1 C 0 0 0\nCONN C1 MAX=25 SHORT\n");
    const RunResult r = dir.run({"job.cfl"}, "");
    EXPECT_EQ(r.status, 0);
    int shown = 0;
    for (const std::string& l : lines_of(r.out)) shown += l.find(")-( C1   ):") != std::string::npos;
    EXPECT_EQ(shown, 5000);
    EXPECT_TRUE(in_order(r.out, {"   !! Number of calculated distances too large (max=5000).",
                                 "      Try remove H atoms in the distances calculation (\"no_H\" argument) ?",
                                 "     All MIRVANTE results are stored in mirvante.log file. "}));
}

// The polyhedron road on the same cell: 499 neighbours fill the polyhedron, the next one ends
// this atom's search with the capacity message, and no volume is computed from a partial
// polyhedron; the bond report road follows as before.
TEST(ConnDistanceBound, PolyhedronStopsAtItsCapacity) {
    Folder dir;
    dir.write("job.cfl", "CELL 2.3 .3 2.3 90 90 90\nSPGR P 1\nATOM C1 C 0 0 0\nCONN C1 MAX=25 VOL\n");
    const RunResult r = dir.run({"job.cfl"}, "");
    EXPECT_EQ(r.status, 0);
    int neighbours = 0, volumes = 0;
    for (const std::string& l : lines_of(r.out)) {
        neighbours += l.find(". d(C1   - C1  ) =") != std::string::npos;
        volumes += l.find(">> Polyedron volume") != std::string::npos;
    }
    EXPECT_EQ(neighbours, 499);
    EXPECT_EQ(volumes, 0);
    EXPECT_TRUE(in_order(r.out, {"   !! Number of neighbours too large for the polyhedron (max=499).",
                                 "   !! Number of calculated distances too large (max=5000)."}));
}

// Bond angles on the same cell: the pairs of some 41000 neighbours would be listed for hours;
// the angle block of an atom with more than 150 neighbours in the angle range holds one line
// naming it, and the run ends as the distances do. A few neighbours keep every angle.
TEST(ConnDistanceBound, AnglesOfTooManyNeighboursAreNotListed) {
    Folder dir;
    dir.write("mirvante.ini", "[OPTIONS]\nExpertMode = 1\ntarvelon.out = Y\n");
    dir.write("job.cfl", "CELL 2.3 .3 2.3 90 90 90\nSPGR P 1\nATOM C1 C 0 0 0\nCONN C1 MAX=25 ANG SHORT\n");
    const RunResult r = dir.run({"job.cfl"}, "");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(in_order(r.out, {"   !! Number of calculated distances too large (max=5000)."}));
    ASSERT_TRUE(dir.has("tarvelon.out"));
    const std::string report = dir.text("tarvelon.out");
    EXPECT_NE(report.find("   -  Angles around atom:  C1   "), std::string::npos);
    EXPECT_NE(report.find(" => Too many neighbours for bond angles (max=150), no angle listed around atom:  C1   "),
              std::string::npos);
    EXPECT_EQ(report.find("Atm-1   Atm-2   Atm-3"), std::string::npos);

    // A cubic cell of 3 A to 3.1 A: six neighbours, fifteen angles, all listed.
    Folder small;
    small.write("mirvante.ini", "[OPTIONS]\nExpertMode = 1\ntarvelon.out = Y\n");
    small.write("job.cfl", "CELL 3 3 3 90 90 90\nSPGR P 1\nATOM C1 C 0 0 0\nCONN C1 MAX=3.1 ANG\n");
    ASSERT_EQ(small.run({"job.cfl"}, "").status, 0);
    const std::string few = small.text("tarvelon.out");
    std::size_t angles = 0;
    for (std::size_t at = few.find("Atm-1   Atm-2   Atm-3"); at != std::string::npos;
         at = few.find("Atm-1   Atm-2   Atm-3", at + 1))
        ++angles;
    EXPECT_EQ(angles, 15u);
    EXPECT_EQ(few.find("Too many neighbours for bond angles"), std::string::npos);
}
