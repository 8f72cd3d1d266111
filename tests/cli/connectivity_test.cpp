// Whole-program runs of CONN: the neighbours of one atom of a command file, angles and tau,
// the summary of a species, bond valence and bond distributions, the report kept on request,
// and what bad requests get. No run leaves a scratch file in its folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "cli_run.h"
#include "tests/base/output_lines.h"
#include "tests/support/cif_reader.h"
#include "tests/support/cif_syntax.h"
#include "tests/support/reader_missing.h"

namespace {

using test_support::count_of;
using test_support::holds;
using test_support::in_order;
using test_support::RunResult;
using Folder = test_support::RunFolderWithEmptySettings;

std::string line(const std::string& text) { return "  " + text; }
const std::string kNaCl = "CELL 5.64 5.64 5.64 90 90 90\nSPGR F m -3 m\nATOM NA1 NA 0 0 0\nATOM CL1 CL 0.5 0.5 0.5\n";
const std::string kNaClCharged =
    "CELL 5.64 5.64 5.64 90 90 90\nSPGR F m -3 m\nATOM NA1 NA+1 0 0 0\nATOM CL1 CL-1 0.5 0.5 0.5\n";

// The folder holds only what the test put there.
void only_inputs(const Folder& dir, std::set<std::string> inputs) {
    inputs.insert("mirvante.ini");
    std::set<std::string> left = dir.left();
    left.erase("mirvante.log");
    EXPECT_EQ(left, inputs);
}

TEST(Connectivity, NewUserEndToEnd) {
    Folder dir;
    dir.write("nacl.cfl", kNaCl + "CONN NA1\n");
    const RunResult r = dir.run({"nacl.cfl"}, "");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(in_order(r.out, {line("    Min. distance (A) :    0.500"), line("    Max. distance (A) :    3.000"),
                                 line("    Distances less than  3.0000  to atom:  NA1    0.0000  0.0000  0.0000"),
                                 line("    Mean distance         =   2.82000 A"), line("    Min. distance         =    2.8200 A"),
                                 line("    Max. distance         =    2.8200 A"), line("    Number of ligands     =    6"),
                                 line("   *Octaedron distortion  =    0.0E+00"), line("    RMS                   =   2.82000 A"),
                                 line(" * distortion = Sum[(di - <d>)/<d>]**2 / nl")}))
        << r.out;
    int neighbours = 0;
    for (const std::string& l : test_support::lines_of(r.out)) neighbours += holds(l, "( NA1  )-( CL1  ): 2.82000");
    EXPECT_EQ(neighbours, 6) << r.out;
    only_inputs(dir, {"nacl.cfl"});
}

TEST(Connectivity, ExpertKeepsTheBondReport) {
    Folder dir;
    dir.write("mirvante.ini", "[OPTIONS]\nExpertMode = 1\ntarvelon.out = Y\n");
    dir.write("nacl.cfl", kNaCl + "CONN NA1\n");
    const RunResult r = dir.run({"nacl.cfl"}, "");
    EXPECT_EQ(r.status, 0);
    ASSERT_TRUE(dir.has("tarvelon.out"));
    EXPECT_TRUE(holds(dir.text("tarvelon.out"), "Distances less than  3.0000  to atom:  NA1"));
}

TEST(Connectivity, AnglesAndTauOfZincBlende) {
    Folder dir;
    dir.write("zns.cfl", "CELL 5.41 5.41 5.41 90 90 90\nSPGR F -4 3 m\nATOM ZN1 ZN 0 0 0\nATOM S1 S 0.25 0.25 0.25\n"
                         "CONN ZN1 ANG\n");
    const RunResult r = dir.run({"zns.cfl"}, "");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(in_order(r.out, {line("    Number of ligands     =    4"), line("   *Tetraedron distortion =    0.0E+00"),
                                 line("   Angle max #1:  109.471 deg."), line("   Angle max #2:  109.471 deg."),
                                 line("   Tau 4 index :    1.000")}))
        << r.out;
    only_inputs(dir, {"zns.cfl"});
}

TEST(Connectivity, CifBondAndAngleLoopsOfOneRequest) {
    Folder dir;
    dir.write("zns.cfl", "CELL 5.41 5.41 5.41 90 90 90\nSPGR F -4 3 m\nATOM ZN1 ZN 0 0 0\nATOM S1 S 0.25 0.25 0.25\n"
                         "ACTA\nCONN ZN1 ANG\n");
    const RunResult r = dir.run({"zns.cfl"}, "");
    EXPECT_EQ(r.status, 0);
    ASSERT_TRUE(dir.has("mirvante.cif"));
    const std::string cif = dir.text("mirvante.cif");
    // One loop of each kind: four bonds, and the six angles centred on the atom.
    EXPECT_EQ(count_of(cif, "_geom_bond_atom_site_label_1"), 1) << cif;
    EXPECT_EQ(count_of(cif, "_geom_angle_atom_site_label_1"), 1) << cif;
    int bonds = 0;
    for (const std::string& l : test_support::lines_of(cif)) bonds += l.rfind("ZN1   S1 ", 0) == 0;
    EXPECT_EQ(bonds, 4) << cif;
    // Each S1 ligand is a different image, with the code of its own bond row.
    EXPECT_TRUE(in_order(cif, {"S1    ZN1   S1    109.471       .       2_555   ?",
                               "S1    ZN1   S1    109.471       .       3_555   ?",
                               "S1    ZN1   S1    109.471       .       4_555   ?",
                               "S1    ZN1   S1    109.471       2_555   3_555   ?",
                               "S1    ZN1   S1    109.471       2_555   4_555   ?",
                               "S1    ZN1   S1    109.471       3_555   4_555   ?"}))
        << cif;
}

TEST(Connectivity, AngleRowsCarryTheSiteCodesOfTheirBondRows) {
    Folder dir;
    dir.write("p1.cfl", "CELL 3 3 3 90 90 90\nSPGR P 1\nATOM FE1 FE 0 0 0\nATOM O1 O 0.6 0 0\nATOM O2 O 0 0.3 0\n"
                        "ACTA\nCONN FE1 ANG MAX=1.5\n");
    const RunResult r = dir.run({"p1.cfl"}, "");
    EXPECT_EQ(r.status, 0);
    const std::string cif = dir.text("mirvante.cif");
    EXPECT_TRUE(in_order(cif, {"FE1   O1       1.20000   1_455 ?", "FE1   O2       0.90000       . ?",
                               "O1    FE1   O2    90.0000       1_455   .       ?"}))
        << cif;
}

// The rows of the CIF angle loop: every line after "_geom_angle_publ_flag" up to the first
// blank line, split into its values.
std::vector<std::vector<std::string>> angle_rows(const std::string& cif) {
    std::vector<std::vector<std::string>> rows;
    bool inside = false;
    for (const std::string& l : test_support::lines_of(cif)) {
        if (l == "_geom_angle_publ_flag") {
            inside = true;
            continue;
        }
        if (!inside) continue;
        if (l.find_first_not_of(' ') == std::string::npos) break;
        std::istringstream words(l);
        std::vector<std::string> row;
        for (std::string w; words >> w;) row.push_back(w);
        rows.push_back(row);
    }
    return rows;
}

TEST(Connectivity, AngleRowsOfAnAtomAmongItsOwnScrewImages) {
    // b is short: Fe1 has its two 2_1 images at 2.04 A among its five ligands (O1 at 1.8 A,
    // Fe1 twice at 2.04 A, the two 2_1 images of O1 at 2.97 A), so that ten ligand pairs
    // make ten angles at Fe1. A ligand image of Fe1 carries the label FE1 too, and none of
    // the angles at a ligand may be taken for one at the central atom.
    Folder dir;
    dir.write("p21c.cfl", "CELL 10 4 10 90 90 90\nSPGR P 21/c\nATOM FE1 FE 0.02 0.1 0.25\n"
                          "ATOM O1 O 0.2 0.1 0.25\nACTA\nCONN FE1 ANG\n");
    const RunResult r = dir.run({"p21c.cfl"}, "");
    EXPECT_EQ(r.status, 0);
    ASSERT_TRUE(dir.has("mirvante.cif"));
    const std::string cif = dir.text("mirvante.cif");
    const std::vector<std::vector<std::string>> rows = angle_rows(cif);
    ASSERT_EQ(rows.size(), 10u) << cif;
    std::set<std::pair<std::string, std::string>> pairs;
    for (const std::vector<std::string>& row : rows) {
        ASSERT_EQ(row.size(), 7u) << cif;
        EXPECT_EQ(row[1], "FE1") << cif;
        // Each ligand is one image with its own code: a pair of ligands is met once.
        pairs.insert({row[0] + " " + row[4], row[2] + " " + row[5]});
    }
    EXPECT_EQ(pairs.size(), 10u) << cif;
    // The two images of Fe1, one cell apart along b.
    EXPECT_EQ(std::count_if(rows.begin(), rows.end(),
                            [](const std::vector<std::string>& row) {
                                return row[0] == "FE1" && row[2] == "FE1" &&
                                       std::set<std::string>{row[4], row[5]} == std::set<std::string>{"2_545", "2_555"};
                            }),
              1)
        << cif;
}

TEST(Connectivity, AngleRowsAroundASiteSharedByTwoAtoms) {
    // O1 and N1 share a site: their two images of one operator coincide and form no triangle,
    // and each angle row keeps the codes of its own two ligands.
    Folder dir;
    dir.write("p21c.cfl", "CELL 10 4 10 90 90 90\nSPGR P 21/c\nATOM FE1 FE 0.02 0.1 0.25\n"
                          "ATOM O1 O 0.2 0.1 0.25\nATOM N1 N 0.2 0.1 0.25\nACTA\nCONN FE1 ANG\n");
    const RunResult r = dir.run({"p21c.cfl"}, "");
    EXPECT_EQ(r.status, 0);
    const std::string cif = dir.text("mirvante.cif");
    // Eight ligands, 28 pairs, three of them on one site.
    EXPECT_EQ(angle_rows(cif).size(), 25u) << cif;
    EXPECT_TRUE(in_order(cif, {"O1    FE1   O1    137.726       .       2_555   ?",
                               "O1    FE1   N1    137.726       .       2_545   ?",
                               "O1    FE1   N1    137.726       .       2_555   ?",
                               "O1    FE1   O1    84.5474       2_545   2_555   ?",
                               "O1    FE1   N1    137.726       2_545   .       ?",
                               "O1    FE1   N1    84.5474       2_545   2_555   ?"}))
        << cif;
}

// CONN ALL with CIF output: its bond loop holds every bond of the model once, whichever of
// its two atoms lists it first (C1-O1 and O1-C1 are one bond, and so are a bond through an
// operator and the same bond seen back through its inverse), after other requests too.
TEST(Connectivity, CifBondLoopOfAllAtomsHoldsEachBondOnce) {
    struct Case {
        std::string name, model, requests;
        std::map<std::string, std::string> values;  // data name: its values as the reader prints them
    };
    const std::string kTwo =
        "CELL 5 6 7 90 90 90\nSPGR P 1\nATOM C1 C 0.1 0.2 0.3 0.02\nATOM O1 O 0.3 0.2 0.3 0.025\n";
    const std::string kFour = kTwo + "ATOM N1 N 0.1 0.4 0.3 0.02\nATOM C2 C 0.1 0.2 0.5 0.02\n";
    const std::string kSix = R"(["C1", "C1", "C1", "O1", "O1", "N1"])";
    const std::string kSixTo = R"(["O1", "N1", "C2", "N1", "C2", "C2"])";
    const std::string kThree = kTwo + "ATOM N1 N 0.1 0.4 0.3 0.02\n";
    const std::map<std::string, std::string> kThreeBonds = {{"_geom_bond_atom_site_label_1", R"(["C1", "C1", "O1"])"},
                                                            {"_geom_bond_atom_site_label_2", R"(["O1", "N1", "N1"])"}};
    const std::string kHematite =
        "CELL 5.0356 5.0356 13.7489 90 90 120\nSPGR R -3 c\nATOM FE1 FE+3 0 0 0.3553\nATOM O1 O-2 0.3059 0 0.25\n";
    // The ten bonds of FE1; of the twelve of O1, the four that FE1's are not seen back through
    // the inverse of their operator (the others name the same image of O1 by another operator
    // of its site).
    const std::map<std::string, std::string> kHematiteBonds = {
        {"_geom_bond_atom_site_label_2",
         R"(["FE1", "FE1", "FE1", "FE1", "O1", "O1", "O1", "O1", "O1", "O1", "O1", "O1", "O1", "O1"])"},
        {"_geom_bond_site_symmetry_2",
         R"(["10_555", "31_445", "31_545", "31_555", "", "2_555", "3_555", "28_555", "29_545", "30_445",)"
         R"( "2_555", "16_554", "17_554", "18_444"])"}};
    const Case cases[] = {
        {"two atoms", kTwo, "CONN ALL\n",
         {{"_geom_bond_atom_site_label_1", R"(["C1"])"},
          {"_geom_bond_atom_site_label_2", R"(["O1"])"},
          {"_geom_bond_distance", R"(["1.00000"])"},
          {"_geom_bond_site_symmetry_2", R"([""])"}}},
        {"four atoms after the bonds of one", kFour, "CONN C1\nCONN ALL\n",
         {{"_geom_bond_atom_site_label_1", kSix}, {"_geom_bond_atom_site_label_2", kSixTo}}},
        {"four atoms in the condensed form, twice", kFour, "CONN ALL CONDENSED\nCONN ALL\n",
         {{"_geom_bond_atom_site_label_1", kSix}, {"_geom_bond_atom_site_label_2", kSixTo}}},
        // The bonds of O1 first: C1 lists none of them again.
        {"four atoms after the bonds of another", kFour, "CONN O1\nCONN ALL ANG\n",
         {{"_geom_bond_atom_site_label_1", R"(["O1", "O1", "O1", "C1", "C1", "N1"])"},
          {"_geom_bond_atom_site_label_2", R"(["C1", "N1", "C2", "N1", "C2", "C2"])"},
          // Three angles at each atom.
          {"_geom_angle_atom_site_label_2",
           R"(["C1", "C1", "C1", "O1", "O1", "O1", "N1", "N1", "N1", "C2", "C2", "C2"])"}}},
        {"hematite", kHematite, "CONN ALL\n", kHematiteBonds},
        // The polyhedron road meets each bond from both of its atoms too: the rows of CONN ALL.
        {"three atoms with the volumes", kThree, "CONN ALL VOL\n", kThreeBonds},
        {"three atoms with the SHAPE files", kThree, "CONN ALL SHAPE\n", kThreeBonds},
        {"hematite with the volumes", kHematite, "CONN ALL VOL\n", kHematiteBonds},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Folder dir;
        dir.write("model.cfl", "ACTA\n" + c.model + c.requests);
        const RunResult r = dir.run({"model.cfl"}, "");
        EXPECT_EQ(r.status, 0) << r.out;
        ASSERT_TRUE(dir.has("mirvante.cif")) << r.out;
        const std::string cif = dir.text("mirvante.cif");
        EXPECT_EQ(count_of(cif, "_geom_bond_atom_site_label_1"), 1) << cif;
        if (c.name == "two atoms") {
            // The row that CONN C1 writes.
            EXPECT_TRUE(holds(cif, "C1    O1       1.00000       . ?")) << cif;
        }
        READ_WITH_INDEPENDENT_READER(reading, dir.file("mirvante.cif"));
        cif_reader::expect_values(reading, c.values);
    }
}

TEST(Connectivity, SpeciesSummaryOfSodium) {
    Folder dir;
    dir.write("nacl.cfl", kNaCl + "CONN ALL_NA\n");
    const RunResult r = dir.run({"nacl.cfl"}, "");
    EXPECT_EQ(r.status, 0);
    std::vector<std::string> expected = {line("    Summary of interatomic Na-X distances :"),
                                         line("     Number of different distances values:     6")};
    for (int i = 1; i <= 6; ++i) expected.push_back(line("     " + std::to_string(i) + ":     NA1  - CL1  = 2.82000 A"));
    expected.push_back(line("      Mean distance   =   2.82000 A"));
    expected.push_back(line("      Min. distance   =    2.8200 A (NA1  - CL1)"));
    EXPECT_TRUE(in_order(r.out, expected)) << r.out;
}

TEST(Connectivity, BondValenceAndBondDistributions) {
    Folder dir;
    dir.write("nacl.cfl", kNaClCharged + "CONN NA1 BVS\nCONN NA1 BVS_25\nCONN NA1 BVS\nCONN NA1 BD\n");
    const RunResult r = dir.run({"nacl.cfl"}, "");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(in_order(r.out, {line("   (data read from internal table)"), line("   TOL =  30.0%"),
                                 line("   TOL =  25.0%"), line("   TOL =  25.0%"),
                                 line("  {--- BONDS DISTRIBUTIONS (UP TO  3.000 ) ---} ... for all atoms from the current species"),
                                 line(" Bond type: NA - CL      Num:    6"), line("     6                  2.8200"),
                                 line("  >> n_eff =    6"), line("  >> r_eff =         2.82000"),
                                 line("  >> <r>   =         2.82000")}))
        << r.out;
    EXPECT_EQ(count_of(r.out, line("   TOL =  30.0%")), 1) << r.out;
    EXPECT_TRUE(holds(r.out, "=> Bond-valence and coordination of atom: NA1")) << r.out;
    EXPECT_FALSE(holds(r.out, "Bond type: CL - NA")) << r.out;
    only_inputs(dir, {"nacl.cfl"});
}

// A shared site: (Mg0.5 Ni0.5)O, Mg1 and Ni1 on one site at half occupancy each. Each bond
// weighs by its site's occupancy, so O1's sum is 6 x 0.5 x exp((1.693 - 2.1) / 0.37) +
// 6 x 0.5 x exp((1.675 - 2.1) / 0.37) = 1.950 with the d0 the panel prints (counted whole, as
// before, 3.900), and the panel of Mg1 prints the occupancy it has.
TEST(Connectivity, TheBondsOfASharedSiteWeighByItsOccupancy) {
    Folder dir;
    const RunResult r = dir.run({}, "CELL 4.2 4.2 4.2 90 90 90\nSPGR F m -3 m\nATOM Mg1 Mg2+ 0 0 0 0.5 0.5\n"
                                    "ATOM Ni1 Ni2+ 0 0 0 0.5 0.5\nATOM O1 O2- 0.5 0.5 0.5 0.5 1\nCONN O1 BVS_SUMM\n"
                                    "CONN MG1 BVS\nxx\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(in_order(r.out, {line("   Type  1: MG+2 with type  3: O-2  d0= 1.693    B0= 0.370   => Reference: (1985) Acta"
                                      " Cryst. B41, 244-247 (empirical)"),
                                 line("   Type  2: NI+2 with type  3: O-2  d0= 1.675    B0= 0.370   => Reference: Private"
                                      " communication"),
                                 line(" => Bond-valence and coordination of atom: O1   occupancy:  1.000(  0)"),
                                 line(" (O1  )-(MG1 ) :  2.1000(   0)   0.166(  0)"), line(" (O1  )-(NI1 ) :  2.1000(   0)   0.159(  0)"),
                                 line(" Coordination number:    12      Eff.Coor. number:  6.00  for atom: O1"),
                                 line("                                         Sums:    1.950(  0)"),
                                 line("    O1        6.00  2.1000(   0)        -0.003      -2.000       1.950(  0)"),
                                 line(" => Bond-valence and coordination of atom: MG1  occupancy:  0.500(  0)"),
                                 line("                                         Sums:    1.997(  0)")}))
        << r.out;
    EXPECT_FALSE(holds(r.out, "3.900")) << r.out;
}

TEST(Connectivity, HematiteIronValenceAndUnchargedTypes) {
    Folder dir;
    dir.write("fe2o3.cfl", "CELL 5.0356 5.0356 13.7489 90 90 120\nSPGR R -3 c\nATOM FE1 FE+3 0 0 0.3553\n"
                           "ATOM O1 O-2 0.3059 0 0.25\nCONN FE1 BVS\n");
    const RunResult r = dir.run({"fe2o3.cfl"}, "");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(holds(r.out, "=> Bond-valence and coordination of atom: FE1")) << r.out;
    // The sum of three bonds of 1.9443 and three of 2.1140 with d0 1.759 and B0 0.37: 2.967.
    float sum = 0.0f;
    for (const std::string& l : test_support::lines_of(r.out))
        if (const std::size_t at = l.find("Sums:"); at != std::string::npos) sum = std::stof(l.substr(at + 5));
    EXPECT_NEAR(sum, 2.967f, 0.0015f) << r.out;

    dir.write("nacl.cfl", kNaCl + "CONN NA1 BVS\n");
    const RunResult u = dir.run({"nacl.cfl"}, "");
    EXPECT_TRUE(in_order(u.out, {line(" "), line("   Species on list:  The Atom NA1                 has not charge"),
                                 line("    ==> PROGRAM TARVELON finished in error!")}))
        << u.out;
    EXPECT_FALSE(holds(u.out, "Min. distance (A)")) << u.out;
    only_inputs(dir, {"fe2o3.cfl", "nacl.cfl"});
}

TEST(Connectivity, OnlyFormShowsNothingOfTheEarlierCentralAtom) {
    Folder dir;
    dir.write("fe2o3.cfl", "CELL 5.0356 5.0356 13.7489 90 90 120\nSPGR R -3 c\nATOM FE1 FE+3 0 0 0.3553\n"
                           "ATOM O1 O-2 0.3059 0 0.25\nCONN FE1\nCONN ONLY_O ANG BD BVS\n");
    const RunResult r = dir.run({"fe2o3.cfl"}, "");
    EXPECT_EQ(r.status, 0);
    const std::size_t at = r.out.find(">> Input command: CONN ONLY_O ANG BD BVS");
    ASSERT_NE(at, std::string::npos) << r.out;
    const std::string only = r.out.substr(at);
    EXPECT_TRUE(holds(only, "-  Angles around atom:  O1 ")) << only;
    EXPECT_FALSE(holds(only, "Angles around atom: FE1")) << only;
    EXPECT_TRUE(holds(only, " Bond type: O  - FE")) << only;
    EXPECT_FALSE(holds(only, " Bond type: FE - O")) << only;
    EXPECT_FALSE(holds(only, "=> Bond-valence and coordination of atom:")) << only;
    EXPECT_TRUE(holds(only, "    Summary of interatomic O-O distances :")) << only;
}

TEST(Connectivity, EquivalentPairsOfARhombohedralGroupGiveOneDistance) {
    // Hematite: the O-O distance 2.77145 A reached through a centring of 1/3 and through one
    // of 2/3 is the same distance, listed once.
    Folder dir;
    dir.write("fe2o3.cfl", "CELL 5.0356 5.0356 13.7489 90 90 120\nSPGR R -3 c\nATOM FE1 FE 0 0 0.35530\n"
                           "ATOM O1 O 0.30590 0 0.25\nCONN ONLY_O\n");
    const RunResult r = dir.run({"fe2o3.cfl"}, "");
    EXPECT_EQ(r.status, 0);
    std::multiset<std::string> distances;
    for (const std::string& l : test_support::lines_of(r.out)) {
        const std::size_t at = l.find("( O1   )-( O1   ): ");
        if (at != std::string::npos) distances.insert(l.substr(at + 19, 7));
    }
    EXPECT_EQ(distances, (std::multiset<std::string>{"2.66803", "2.66803", "2.77145", "2.77145", "2.88433",
                                                     "2.88433", "2.88433", "2.88433"}))
        << r.out;
    EXPECT_TRUE(in_order(r.out, {line("    Summary of interatomic O-O distances :"),
                                 line("     Number of different distances values:     3"),
                                 line("     1:     O1   - O1   = 2.66803 A"), line("     2:     O1   - O1   = 2.88433 A"),
                                 line("     3:     O1   - O1   = 2.77145 A")}))
        << r.out;
    EXPECT_FALSE(holds(r.out, "2.77146")) << r.out;
}

TEST(Connectivity, TypesWithATrailingSignCarryTheirCharge) {
    Folder dir;
    dir.write("nacl.cfl", "CELL 5.64 5.64 5.64 90 90 90\nSPGR F m -3 m\nATOM NA1 NA+ 0 0 0\nATOM CL1 CL- 0.5 0.5 0.5\n"
                          "CONN NA1 BVS\n");
    const RunResult r = dir.run({"nacl.cfl"}, "");
    EXPECT_FALSE(holds(r.out, "has not charge")) << r.out;
    EXPECT_TRUE(holds(r.out, "=> Bond-valence and coordination of atom: NA1")) << r.out;
}

TEST(Connectivity, WhatBadRequestsGet) {
    Folder dir;
    dir.write("a.cfl", kNaCl + "CONN XX1\n");
    RunResult r = dir.run({"a.cfl"}, "");
    EXPECT_TRUE(holds(r.out, line(" Wrong atom for connectivity calculations !") + "\n")) << r.out;
    EXPECT_FALSE(holds(r.out, "Min. distance")) << r.out;

    dir.write("a.cfl", kNaCl + "CONN ONLY_XX\n");
    r = dir.run({"a.cfl"}, "");
    EXPECT_TRUE(holds(r.out, line("    !! XX atoms are not present in the structure !!") + "\n")) << r.out;
    EXPECT_FALSE(holds(r.out, "Min. distance")) << r.out;

    dir.write("a.cfl", kNaCl + "CONN NA1 L_K\n");
    r = dir.run({"a.cfl"}, "");
    EXPECT_TRUE(in_order(r.out, {line("  >> No interatomic distance has been founded in the current distance range."),
                                 line("     Please check min. and max. for distances calculation.")}))
        << r.out;

    dir.write("a.cfl", kNaCl + "CONN NA1 MAX=30\n");
    r = dir.run({"a.cfl"}, "");
    EXPECT_TRUE(holds(r.out, line("    Max. distance (A) :    3.000") + "\n")) << r.out;

    // More than 5000 neighbours of one atom.
    dir.write("a.cfl", "CELL 2.3 2.3 2.3 90 90 90\nSPGR P 1\nATOM C1 C 0 0 0\nCONN C1 MAX=25 SHORT\n");
    r = dir.run({"a.cfl"}, "");
    EXPECT_TRUE(in_order(r.out, {line(" !! Number of calculated distances too large (max=5000)."),
                                 line("    Try remove H atoms in the distances calculation (\"no_H\" argument) ?")}))
        << r.out;
    EXPECT_FALSE(holds(r.out, "Mean distance")) << r.out;
    only_inputs(dir, {"a.cfl"});

    // Without a model the dispatcher answers.
    const RunResult d = dir.run({}, "CONN\nxx\n");
    EXPECT_TRUE(holds(d.out, line(" CELL keyword is mandatory for connectivity calculations"))) << d.out;
}

}  // namespace

// Positions without uncertainties in a cell with them: the bonds carry uncertainties of a few
// 1e-5 A, whose texts take six decimals and the digits ("1.372905(16)", "126.4281(18)"). Each
// stands whole on the screen, and every bond and angle row reaches the CIF with its value.
TEST(Connectivity, LongValueTextsAreNeitherCutNorDropped) {
    Folder dir;
    dir.write("small.ins",
              "TITL fragment\nCELL 0.71073 6.9196 14.5749 9.7248 90 90.637 90\nZERR 4 0.0001 0.0002 0.0001 0 0.001 0\n"
              "LATT 1\nSYMM 0.5-X,0.5+Y,0.5-Z\nSFAC C N\nUNIT 12 4\nL.S. 4\nFVAR 0.35838\n"
              "N8    2     0.36220  0.66937  0.07644  11.00000  0.02801  0.01729  0.01820 =\n"
              " -0.00038  0.00220 -0.00146\n"
              "C9    1     0.30101  0.58265  0.04215  11.00000  0.01747  0.01804  0.01766 =\n"
              " -0.00073  0.00094  0.00221\n"
              "C4    1     0.27507  0.51672  0.15265  11.00000  0.02018  0.01935  0.01696 =\n"
              " 0.00027  0.00016  0.00159\n"
              "C10   1     0.26210  0.54987 -0.09061  11.00000  0.01942  0.02080  0.01702 =\n"
              " -0.00001  0.00153  0.00268\n"
              "HKLF 4\nEND\n");
    const RunResult r = dir.run({}, "ACTA\nREAD_INS small.ins\nCONN C9 ANG\nEND\n");
    for (const char* shown : {"( C9   )-( N8   ): 1.372905(16)       0.3622  0.6694  0.0764  (0,0,0)      x,y,z",
                              "( C9   )-( C4   ): 1.454174(12)       0.2751  0.5167  0.1526  (0,0,0)      x,y,z",
                              "( C9   )-( C10  ): 1.399953(13)       0.2621  0.5499 -0.0906  (0,0,0)      x,y,z",
                              "( N8   )-( C9   )-( C10  ): 126.4281(18)\n"})
        EXPECT_TRUE(holds(r.out, shown)) << shown << "\n" << r.out;
    ASSERT_TRUE(dir.has("mirvante.cif")) << r.out;
    EXPECT_TRUE(IsValidCif(dir.file("mirvante.cif")));
    READ_WITH_INDEPENDENT_READER(reading, dir.file("mirvante.cif"));
    EXPECT_EQ(reading.values.at("_geom_bond_atom_site_label_2"), R"(["N8", "C4", "C10"])");
    EXPECT_EQ(reading.values.at("_geom_bond_distance"), R"(["1.37291", "1.45417", "1.39995"])");
    EXPECT_EQ(reading.values.at("_geom_angle"), R"x(["117.978(2)", "126.4281(18)", "115.5898(18)"])x");
}

namespace {

// The distances of the neighbour lines ("( A )-( B ): d") of a listing, and those of its bond
// distributions (the rows under "Num. Bonds").
struct ListedDistances {
    std::vector<float> neighbours, distributions;
};
ListedDistances listed_distances(const std::string& out) {
    ListedDistances d;
    bool in_distribution = false;
    for (const std::string& l : test_support::lines_of(out)) {
        const std::size_t at = l.find("):");
        if (l.find(")-(") != std::string::npos && at != std::string::npos) {
            d.neighbours.push_back(std::stof(l.substr(at + 2)));
            continue;
        }
        if (holds(l, "Num. Bonds")) {
            in_distribution = true;
            continue;
        }
        std::istringstream row(l);
        int count = 0;
        float value = 0.0f;
        if (in_distribution && (row >> count >> value)) d.distributions.push_back(value);
        else in_distribution = false;
    }
    return d;
}

}  // namespace

// CONN ALL lists only what lies in the range it prints: on thpp, with MIN=1.5 MAX=2.0, the C-F,
// C-N and C7A-C7B (0.69 A) contacts leave the listing and the bond distributions, in the full
// and the condensed form; the default minimum of 0.5 A drops a closer contact.
TEST(Connectivity, AllAtomsListOnlyThePrintedRange) {
    Folder dir;
    dir.write("thpp.cif", test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/real/cif/thpp.cif"));
    for (const char* form : {"", " SHORT"}) {
        SCOPED_TRACE(form);
        const RunResult r = dir.run({}, std::string("READ_CIF thpp.cif\nCONN ALL MIN=1.5 MAX=2.0") + form + "\nXX\n");
        EXPECT_EQ(r.status, 0);
        EXPECT_TRUE(in_order(r.out, {line("    Min. distance (A) :    1.500"), line("    Max. distance (A) :    2.000")}))
            << r.out;
        EXPECT_TRUE(holds(r.out, "( C6   )-( C7A  ): 1.50172")) << r.out;
        EXPECT_FALSE(holds(r.out, "( F1   )-( C1   )")) << r.out;
        EXPECT_FALSE(holds(r.out, "( C7A  )-( C7B  )")) << r.out;
        const ListedDistances d = listed_distances(r.out);
        EXPECT_FALSE(d.neighbours.empty()) << r.out;
        for (float v : d.neighbours) EXPECT_TRUE(v >= 1.5f && v <= 2.0f) << v;
        for (float v : d.distributions) EXPECT_TRUE(v >= 1.5f && v <= 2.0f) << v;
    }

    // Two atoms 0.3 A apart, a third 1.5 A from the first: the default range is 0.5 to 3.0.
    dir.write("close.cfl", "CELL 10 10 10 90 90 90\nSPGR P 1\nATOM C1 C 0 0 0\nATOM C2 C 0.03 0 0\n"
                           "ATOM C3 C 0.15 0 0\nCONN ALL\n");
    const RunResult c = dir.run({"close.cfl"}, "");
    EXPECT_TRUE(holds(c.out, line("    Min. distance (A) :    0.500"))) << c.out;
    EXPECT_TRUE(holds(c.out, "( C1   )-( C3   ): 1.50000")) << c.out;
    EXPECT_TRUE(holds(c.out, "( C2   )-( C3   ): 1.20000")) << c.out;
    EXPECT_FALSE(holds(c.out, "( C1   )-( C2   )")) << c.out;
    const ListedDistances d = listed_distances(c.out);
    for (float v : d.neighbours) EXPECT_GE(v, 0.5f);
    for (float v : d.distributions) EXPECT_GE(v, 0.5f);
}

// Past atom 1000 the three numbers before the labels still stand apart: 1120 atoms on a square
// net of 1.5 A, each line's numbers read back as the central atom, the neighbour its label
// names, and the operator.
TEST(Connectivity, IndexColumnsStandApartPastAtomOneThousand) {
    Folder dir;
    std::string job = "CELL 60 60 60 90 90 90\nSPGR P 1\n";
    int n = 0;
    for (int y = 0; y < 28; ++y)
        for (int x = 0; x < 40; ++x) {
            ++n;
            std::ostringstream a;
            a << "ATOM C" << n << " C " << 0.025 * x << ' ' << 0.025 * y << " 0\n";
            job += a.str();
        }
    dir.write("net.cfl", job + "CONN ALL MAX=1.6\n");
    const RunResult r = dir.run({"net.cfl"}, "");
    EXPECT_EQ(r.status, 0);
    int lines = 0;
    bool past = false;
    for (const std::string& l : test_support::lines_of(r.out)) {
        const std::size_t open = l.find(" ( C");
        if (open == std::string::npos || l.find(")-(") == std::string::npos) continue;
        ++lines;
        std::istringstream head(l.substr(0, open));
        int origin = 0, neighbour = 0, op = 0;
        ASSERT_TRUE(head >> origin >> neighbour >> op) << l;
        EXPECT_EQ(op, 1) << l;
        const std::size_t second = l.find(")-( ") + 4;
        const std::string labels = l.substr(open + 3, l.find_first_of(" )", open + 3) - open - 3) + " " +
                                   l.substr(second, l.find_first_of(" )", second) - second);
        EXPECT_EQ(labels, "C" + std::to_string(origin) + " C" + std::to_string(neighbour)) << l;
        past = past || (origin == 999 && neighbour == 1039);
    }
    EXPECT_EQ(lines, 4 * 1120 - 2 * 40) << r.out.substr(0, 3000);
    EXPECT_TRUE(past);
}

namespace {

// CONN ALL ... ANG lists one range: its angles are those of the bonds its distance half lists.
// On thpp with MIN=1.34 the N3 and C3 sites (1.33 A from C4) leave the angles around C4 with
// their bonds, and every triangle's two bonds lie in the range.
TEST(Connectivity, AnglesAreThoseOfTheBondsOfTheDistanceRange) {
    Folder dir;
    dir.write("thpp.cif", test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/real/cif/thpp.cif"));
    const RunResult r = dir.run({}, "READ_CIF thpp.cif\nCONN ALL MIN=1.34 MAX=1.6 ANG\nXX\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(holds(r.out, "( C9   )-( C4   )-( N5   ): 120.136")) << r.out;
    EXPECT_FALSE(holds(r.out, "( N3   )-( C4   )-( C9   )")) << r.out;
    EXPECT_FALSE(holds(r.out, "( C4   )-( C3   )")) << r.out;
    int triangles = 0;
    for (const std::string& l : test_support::lines_of(r.out)) {
        const std::size_t at = l.find("d12 =");
        if (l.find("Atm-1   Atm-2   Atm-3") == std::string::npos || at == std::string::npos) continue;
        ++triangles;
        float d12 = 0.0f, d23 = 0.0f;
        std::istringstream in(l.substr(at + 5));
        std::string word;
        in >> d12 >> word >> word >> d23;
        EXPECT_TRUE(d12 >= 1.34f && d12 <= 1.6f && d23 >= 1.34f && d23 <= 1.6f) << l;
    }
    EXPECT_GT(triangles, 5) << r.out;
}

}  // namespace
