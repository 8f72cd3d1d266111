// Whole-program runs of CONN with its polyhedron road: the SHAPE input file, the polyhedron
// volume, and the neighbours found beyond a cell edge.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli_run.h"
#include "tests/base/output_lines.h"

namespace {

using test_support::holds;
using test_support::in_order;
using test_support::lines_of;
using test_support::RunResult;
using Folder = test_support::RunFolderWithEmptySettings;

// Screen lines carry a two-blank margin, which is added here so the expected texts can be written
// without it.
std::string line(const std::string& text) { return "  " + text; }

// Counts lines, not occurrences: the comparison adds 0 or 1 per line, so a line holding the text
// twice counts once.
int lines_holding(const std::string& out, const std::string& text) {
    int n = 0;
    for (const std::string& l : lines_of(out)) n += l.find(text) != std::string::npos;
    return n;
}

}  // namespace

// The four S ligands form a regular tetrahedron of volume a^3/24, here 158.3404/24 = 6.59752 A3,
// centred on Zn, hence the zero centroid distance.
TEST(ConnectShape, ZincBlendeShapeFileAndVolume) {
    Folder dir;
    dir.write("zns.cfl",
              "CELL 5.41 5.41 5.41 90 90 90\nSPGR F -4 3 m\nATOM ZN1 ZN 0 0 0\nATOM S1 S 0.25 0.25 0.25\n"
              "CONN ZN1 VOL SHAPE\n");
    const RunResult r = dir.run({"zns.cfl"}, "");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(in_order(r.out, {line("     d_max :   3.00 A"), line("      >> Polyedron volume =         6.59752 A3"),
                                 line("       . distance between central and centroid atoms:    0.00000 A"),
                                 line("   > shape_ZN1.dat for SHAPE has been created (cartesian frame type: x // a; z "
                                      "is in the ac-plane; y is x ^ z = b*).")}))
        << r.out;
    // Each ligand lies a quarter of the body diagonal away: 5.41 x sqrt(3)/4 = 2.34260 A.
    EXPECT_EQ(lines_holding(r.out, ". d(ZN1  - S1  ) =    2.34260 A"), 4);
    ASSERT_TRUE(dir.has("shape_ZN1.dat"));
    const std::vector<std::string> f = lines_of(dir.text("shape_ZN1.dat"));
    ASSERT_EQ(f.size(), 14u);
    EXPECT_EQ(f[3].substr(0, 5), "4   1");
    EXPECT_EQ(f[7], "POLY_ZN1");
    EXPECT_EQ(f[9], "ZN1       0.000000    0.000000    0.000000");
    EXPECT_FALSE(dir.has("tarvelon.out"));
    EXPECT_FALSE(dir.has("summary.bvs"));
}

TEST(ConnectShape, OctahedronAndCopperBeyondTheEdge) {
    Folder dir;
    dir.write("nacl.cfl",
              "CELL 5.64 5.64 5.64 90 90 90\nSPGR F m -3 m\nATOM NA1 NA 0 0 0\nATOM CL1 CL 0.5 0.5 0.5\nCONN NA1 VOL\n");
    const RunResult r = dir.run({"nacl.cfl"}, "");
    // Six Cl at a/2 = 2.82 A make an octahedron of volume 4/3 x 2.82^3 = 29.90102 A3; the nearest
    // Na, at 3.99 A, is beyond the default 3 A limit.
    EXPECT_TRUE(holds(r.out, line("      >> Polyedron volume =        29.90102 A3"))) << r.out;

    Folder cu;
    cu.write("cu.cfl", "CELL 3.615 3.615 3.615 90 90 90\nSPGR F m -3 m\nATOM CU1 CU 0 0 0\nCONN CU1 VOL MAX=6\n");
    const RunResult c = cu.run({"cu.cfl"}, "");
    // Shells of 12, 6, 24, 12 and 24 atoms at 2.556, 3.615, 4.427, 5.112 and 5.716 A add up to 78;
    // the next, at 6.261 A, is out of range. The last shell reaches 1.5 cell edges along an axis,
    // so a search stopping too near the cell would come out short.
    EXPECT_EQ(lines_holding(c.out, ". d(CU1  - CU1 ) ="), 78) << c.out;
}

// The bond-valence and bond-distribution stages seen through the program.
TEST(ConnectBondValence, SodiumChlorideDistributionsAndTolerance) {
    Folder dir;
    dir.write("nacl.cfl",
              "CELL 5.64 5.64 5.64 90 90 90\nSPGR F m -3 m\nATOM NA1 NA+1 0 0 0\nATOM CL1 CL-1 0.5 0.5 0.5\n"
              "CONN NA1 BD\nCONN NA1 BVS_25\nCONN NA1 BVS\nCONN NA1 BVS_SUMM\n");
    const RunResult r = dir.run({"nacl.cfl"}, "");
    EXPECT_EQ(r.status, 0);
    // The tolerance outlives its request: the plain BVS that follows BVS_25 prints 25% again.
    EXPECT_TRUE(in_order(r.out, {line("  {--- BONDS DISTRIBUTIONS (UP TO  3.000 ) ---} ... for all atoms from the current species"),
                                 line(" Bond type: NA - CL      Num:    6"), line("     6                  2.8200"),
                                 line("  >> n_eff =    6"), line("  >> r_eff =         2.82000"),
                                 line("  >> <r>   =         2.82000"), line("   (data read from internal table)"),
                                 line("   TOL =  25.0%"), line("   (data read from internal table)"),
                                 line("   TOL =  25.0%")}))
        << r.out;
    EXPECT_FALSE(holds(r.out, "Bond type: CL - NA"));
    // The summary shown is this run's, under the title of an unnamed summary.
    EXPECT_TRUE(in_order(r.out, {line("   >>> SUMMARY OF BVS CALCULATION <<<<"),
                                 line("  Title: Summary of Bond-Valence calculations")}));
    EXPECT_FALSE(holds(r.out, "for file:"));
    // One panel for each of BVS_25, BVS and BVS_SUMM; BD adds none.
    EXPECT_EQ(lines_holding(r.out, "=> Bond-valence and coordination of atom: NA1"), 3);
    EXPECT_FALSE(dir.has("tarvelon.out"));
    EXPECT_FALSE(dir.has("summary.bvs"));
}

TEST(ConnectBondValence, HematiteSumAndUnchargedTypes) {
    Folder dir;
    dir.write("hem.cfl",
              "CELL 5.0356 5.0356 13.7489 90 90 120\nSPGR R -3 c\nATOM FE1 FE+3 0 0 0.3553\nATOM O1 O-2 0.3059 0 0.25\n"
              "CONN FE1 BVS\n");
    const RunResult r = dir.run({"hem.cfl"}, "");
    // Stays false if no "Sums:" line is printed; with several, the last one decides. The three
    // accepted texts allow 0.001 either side of 3 x 0.606 + 3 x 0.383 = 2.967.
    bool sum = false;
    for (const std::string& l : lines_of(r.out))
        if (l.find("Sums:") != std::string::npos)
            sum = l.find("2.966") != std::string::npos || l.find("2.967") != std::string::npos ||
                  l.find("2.968") != std::string::npos;
    EXPECT_TRUE(sum) << r.out;

    Folder plain;
    plain.write("nacl.cfl",
                "CELL 5.64 5.64 5.64 90 90 90\nSPGR F m -3 m\nATOM NA1 NA 0 0 0\nATOM CL1 CL 0.5 0.5 0.5\nCONN NA1 BVS\n");
    const RunResult u = plain.run({"nacl.cfl"}, "");
    EXPECT_TRUE(in_order(u.out, {line(" "), line("   Species on list:  The Atom NA1                 has not charge"),
                                 line("    ==> PROGRAM TARVELON finished in error!")}))
        << u.out;
    // The missing charge ends the calculation before any distance is listed, and the failed run
    // must leave no report or summary behind either.
    EXPECT_FALSE(holds(u.out, "Distances less than"));
    EXPECT_FALSE(plain.has("tarvelon.out"));
    EXPECT_FALSE(plain.has("summary.bvs"));
}
