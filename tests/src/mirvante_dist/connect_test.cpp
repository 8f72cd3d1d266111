// The CONN pieces that work on their own: the neighbour search with its polyhedron, SHAPE file
// and CIF rows; the bond-type distributions written into a report; their read-back with
// n_eff, r_eff and <r>; the bond-valence stage and its read-back on hand-made and real reports.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/src/app_fixture.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/create_CIF.h"
#include "src/mirvante_dist.h"
#include "src/mirvante_mod.h"
#include "tests/base/output_lines.h"
#include "zanf/Geometry_Tools.h"
#include "zanf/SpaceGroup_Tools.h"

namespace {

using namespace GLOBAL_VARIABLES;
using test_support::holds;
using test_support::in_order;
using test_support::lines_of;
using Point = std::array<float, 3>;
namespace fs = std::filesystem;

// Checks the neighbour search, the bond distributions and the bond-valence sums, first each on its
// own and then joined. ConnectTest builds a crystal in the globals, cell and group before atoms,
// and names a centre and a maximum distance for CALCUL_CONNECT. PdbTest skips the search and fills
// the library's coordination table by hand for CALC_PDB. ReportTest writes a report text and
// leaves it open on unit 22, where the read-back functions expect it. BvsStageTest copies the
// crystal into the library's atom list, writes a real report on that unit, runs the bond-valence
// stage and reads the result back.
std::vector<std::string> file_lines(const std::string& name) {
    std::vector<std::string> lines;
    std::ifstream in(name);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
}

// Takes off trailing blanks only; needed for records that are padded to a fixed width.
std::string rtrim(const std::string& s) { return s.substr(0, static_cast<std::size_t>(base::len_trim(s))); }

class ConnectTest : public test_support::AppTest {
protected:
    // Must be called before atom(), since it sets the atom count back to zero. The cell parameters
    // and the space group are in place before the cell object is made.
    void model(const std::array<float, 6>& cell, const std::string& group) {
        UNIT_CELL.PARAM = cell;
        KEYWORD_CELL = true;
        SPACE_GROUP_SYMBOL = group;
        SpaceGroup_Tools::Set_SpaceGroup(group, SPG);
        CREATE_CELL_OBJECT();
        NB_ATOM = 0;
    }
    void atom(const std::string& label, const std::string& type, Point x) {
        // Atoms are numbered from 1, so the count is raised first and then serves as the index of
        // the new atom.
        ++NB_ATOM;
        ATOM_LABEL(NB_ATOM) = label;
        ATOM_TYP(NB_ATOM) = type;
        ATOM_COORD(NB_ATOM) = x;
        ATOM_OCC_PERC(NB_ATOM) = 1.0f;  // a whole site, as every structure road gives one
    }
    // With F centring the chlorine at the body centre also lies at the middle of each cell edge,
    // so sodium has six neighbours at 5.64 / 2 = 2.82 A.
    void nacl() {
        model({5.64f, 5.64f, 5.64f, 90, 90, 90}, "F m -3 m");
        atom("NA1", "NA", {0, 0, 0});
        atom("CL1", "CL", {0.5f, 0.5f, 0.5f});
    }
    // Sulphur at a quarter of the diagonal gives four neighbours at 5.41 x sqrt(3) / 4 = 2.3426 A.
    // The zinc label is a parameter so that a test can put a path separator in it.
    void zns(const std::string& zn = "ZN1") {
        model({5.41f, 5.41f, 5.41f, 90, 90, 90}, "F -4 3 m");
        atom(zn, "ZN", {0, 0, 0});
        atom("S1", "S", {0.25f, 0.25f, 0.25f});
    }
    // Sets the distance on each call: a request without one goes back to 3 A, whatever an earlier
    // request used.
    void request(const std::string& label, float dmax = 3.0f) {
        CONN_ATOM_LABEL = label;
        CONN_DIST_MAX = dmax;
    }
};

// ---- CALCUL_CONNECT ---------------------------------------------------------------------------

TEST_F(ConnectTest, OctahedronVolumeAndCentroid) {
    nacl();
    request("NA1");
    CONN_VOL = true;
    CALCUL_CONNECT();
    const std::string out = console();
    int listed = 0;
    // The comparison adds 1 for a matching line and 0 for any other, so the sum is the number of
    // listed bonds.
    for (const std::string& l : lines_of(out)) listed += l.find(". d(NA1  - CL1 ) =    2.82000 A") != std::string::npos;
    EXPECT_EQ(listed, 6);
    // The volume of a regular octahedron is 4/3 r cubed: with r = 2.82, 22.42577 x 4 / 3 =
    // 29.90102. By symmetry the centroid falls on the central atom, at distance 0.
    EXPECT_TRUE(in_order(out, {"       d_max :   3.00 A", "        >> Polyedron volume =        29.90102 A3",
                               "         . centroid coordinates:        0.00000   0.00000   0.00000",
                               "         . central atom coordinates:    0.00000   0.00000   0.00000",
                               "         . distance between central and centroid atoms:    0.00000 A"}));
    // A volume request alone writes no SHAPE file; that needs CONN_SHAPE.
    EXPECT_FALSE(fs::exists("shape_NA1.dat"));
}

// A maximum distance above the cell edge still reaches every translation (78 within 6 A of a
// copper atom; a window of INT(a / d_max) + 1 translations found 66).
TEST_F(ConnectTest, LongMaximumDistanceFindsEveryNeighbour) {
    model({3.615f, 3.615f, 3.615f, 90, 90, 90}, "F m -3 m");
    atom("CU1", "CU", {0, 0, 0});
    request("CU1", 6.0f);
    CONN_VOL = true;
    CALCUL_CONNECT();
    int listed = 0;
    for (const std::string& l : lines_of(console())) listed += l.find(". d(CU1  - CU1 ) =") != std::string::npos;
    // The shells of a face-centred cubic lattice with a = 3.615 hold 12, 6, 24, 12 and 24 atoms at
    // 2.556, 3.615, 4.427, 5.112 and 5.716 A, 78 in all. The next shell, at 6.261 A, is beyond the
    // limit.
    EXPECT_EQ(listed, 78);
    // One more than the bonds, because the polyhedron also counts its central atom.
    EXPECT_EQ(POLY_ATOM_NUMBER, 79);
}

TEST_F(ConnectTest, ShapeFileRecordsAndMessage) {
    zns();
    MAIN_TITLE = "zinc blende";
    request("ZN1");
    CONN_SHAPE = true;
    CONN_VOL = true;
    CALCUL_CONNECT();
    const std::string out = console();
    EXPECT_TRUE(holds(out, "    1. d(ZN1  - S1  ) =    2.34260 A"));
    EXPECT_TRUE(holds(out, "    4. d(ZN1  - S1  ) =    2.34260 A"));
    // The four sulphur atoms are alternate corners of a cube with half edge 5.41 / 4 = 1.3525,
    // which gives 8/3 x 1.3525 cubed = 6.5975.
    EXPECT_TRUE(holds(out, "      >> Polyedron volume =         6.5975"));
    EXPECT_TRUE(holds(out, "   > shape_ZN1.dat for SHAPE has been created (cartesian frame type: x // a; z is in the "
                           "ac-plane; y is x ^ z = b*)."));
    const auto f = file_lines("shape_ZN1.dat");
    ASSERT_EQ(f.size(), 14u);
    EXPECT_EQ(f[0], "! Input file for SHAPE, created by MIRVANTE (VQ/TOLVA-ORVE Valdun)");
    EXPECT_EQ(f[1], "$ zinc blende");
    // The 4 is the number of ligand rows at the end of the file. The record is padded with blanks
    // to 256 characters, so it is trimmed for this comparison and its full length is checked
    // separately.
    EXPECT_EQ(rtrim(f[3]), "4   1");
    EXPECT_EQ(f[3].size(), 256u);
    EXPECT_EQ(f[7], "POLY_ZN1");
    // Coordinates are cartesian and relative to the centre, which is therefore at the origin and
    // comes before its ligands.
    EXPECT_EQ(f[9], "ZN1       0.000000    0.000000    0.000000");
    for (int k = 10; k < 14; ++k) {
        EXPECT_EQ(f[static_cast<std::size_t>(k)].substr(0, 4), "S1  ");
        // The search is for 5.41 / 4 without a sign, because the ligands differ in the signs of
        // their coordinates and their order is not fixed here.
        EXPECT_NE(f[static_cast<std::size_t>(k)].find("1.352500"), std::string::npos);
    }
}

// The central label is resolved by text: the stored DIST requests stay as typed, and a label
// holding a path separator cannot put the SHAPE file elsewhere.
TEST_F(ConnectTest, DistRequestsUntouchedAndFileNameKeptInFolder) {
    zns("ZN/1");
    ATOM1_DIST(1) = "C1";
    ATOM2_DIST(1) = "C2";
    // Slot 500 is the last request slot, so a search that borrowed the end of the list for its
    // centre would show up here.
    ATOM2_DIST(500) = "C3";
    request("ZN/1");
    CONN_SHAPE = true;
    CALCUL_CONNECT();
    EXPECT_EQ(ATOM1_DIST(1), "C1");
    EXPECT_EQ(ATOM2_DIST(1), "C2");
    EXPECT_EQ(ATOM2_DIST(500), "C3");
    // The slash of the label becomes an underscore in the file name, and the message names the
    // file in the same way.
    EXPECT_TRUE(fs::exists("shape_ZN_1.dat"));
    EXPECT_TRUE(holds(console(), "   > shape_ZN_1.dat for SHAPE has been created"));
}

// Atoms beyond the 500 request slots are candidates like any other.
TEST_F(ConnectTest, AtomsBeyondFiveHundredAreSearched) {
    model({40, 40, 40, 90, 90, 90}, "P 1");
    // The carbons form a grid in the x,z plane with steps of 0.02 x 40 = 0.8 A. Both divisions by
    // 40 are whole-number ones: atom 700 gets 700 % 40 = 20 and 700 / 40 = 17, so x = 0.40 and z =
    // 0.34.
    for (int i = 1; i <= 700; ++i) {
        std::string label = "C";
        label += std::to_string(i);
        atom(label, "C", {0.02f * (i % 40), 0.5f, 0.02f * (i / 40)});
    }
    // Same x and z as C700 and 1.5 / 40 higher in y, which is 1.5 A. The bond can be listed only
    // if the search goes on to the last of the 700 carbons.
    atom("O1", "O", {0.02f * (700 % 40), 0.5f + 1.5f / 40, 0.02f * (700 / 40)});
    request("O1", 2.0f);
    CALCUL_CONNECT();
    EXPECT_TRUE(holds(console(), ". d(O1   - C700) =    1.50000 A"));
}

TEST_F(ConnectTest, ExclusionTakesTheWholeLeadingLetters) {
    model({10, 10, 10, 90, 90, 90}, "P 1");
    // The three neighbours are at 1.0, 1.5 and 1.0 A, all within the limit of 2 A, so a bond that
    // is absent from the list was taken out by the exclusion and not by distance.
    atom("C1", "C", {0.5f, 0.5f, 0.5f});
    atom("H1", "H", {0.6f, 0.5f, 0.5f});
    atom("Hg1", "HG", {0.5f, 0.65f, 0.5f});
    atom("h2", "H", {0.5f, 0.5f, 0.6f});
    request("C1", 2.0f);
    CONN_NO_X = true;
    // The species is compared whole, so H leaves mercury in the list although its label begins
    // with the same letter. The hydrogen with a lower-case label is hidden too.
    CONN_NO_SPECIES = "H";
    CALCUL_CONNECT();
    const std::string out = console();
    EXPECT_TRUE(holds(out, "- Hg1 ) ="));
    EXPECT_FALSE(holds(out, "- H1  ) ="));
    EXPECT_FALSE(holds(out, "- h2  ) ="));
}

TEST_F(ConnectTest, NoNeighbourAndUnknownCentre) {
    nacl();
    // The shortest contact is 2.82 A, so a limit of 1 A finds nothing and the message names the
    // limit used.
    request("NA1", 1.0f);
    CALCUL_CONNECT();
    EXPECT_TRUE(holds(console(), "   >>> No atom connected to NA1 until dmax =   1.00 A. Try increase dmax !"));
    request("XX1");
    CALCUL_CONNECT();
    const std::string out = console();
    EXPECT_TRUE(holds(out, "XX1 atom not available ..."));
    // An unknown centre is refused before the heading of the neighbour list is printed.
    EXPECT_FALSE(holds(out, "Connectivity around"));
}

// Each call writes a bond loop holding its own atom's rows only; labels are whole, and quoted
// when they are not bare CIF values.
TEST_F(ConnectTest, CifRowsBelongToTheirOwnCall) {
    model({10, 10, 10, 90, 90, 90}, "P -1");
    atom("Fe10A", "FE", {0.1f, 0.1f, 0.1f});
    atom("_O1", "O", {0.25f, 0.1f, 0.1f});
    // CALCUL_CONNECT appends its rows to a unit that is already open, so the test opens the CIF
    // file itself and closes it before reading it.
    ASSERT_EQ(base::open_unit(CIF_MODULE::CIF_UNIT, "out.cif", base::OpenMode::Replace), 0);
    KEYWORD_ACTA = true;
    request("Fe10A", 2.0f);
    CALCUL_CONNECT();
    request("_O1", 2.0f);
    CALCUL_CONNECT();
    base::close_unit(CIF_MODULE::CIF_UNIT);
    const auto f = file_lines("out.cif");
    // The two atoms are 0.15 x 10 = 1.5 A apart, and their images under the inversion lie beyond 2
    // A, so each call has one row. A leading underscore marks a data name in CIF, so _O1 must be
    // quoted wherever it is a value. Fe10A needs no quotes and is not cut.
    const std::vector<std::string> expected = {"",
                                               "loop_",
                                               "_geom_bond_atom_site_label_1",
                                               "_geom_bond_atom_site_label_2",
                                               "_geom_bond_distance",
                                               "_geom_bond_site_symmetry_2",
                                               "_geom_bond_publ_flag",
                                               "Fe10A  '_O1'     1.50000  .  ?",
                                               "",
                                               "loop_",
                                               "_geom_bond_atom_site_label_1",
                                               "_geom_bond_atom_site_label_2",
                                               "_geom_bond_distance",
                                               "_geom_bond_site_symmetry_2",
                                               "_geom_bond_publ_flag",
                                               "'_O1'  Fe10A     1.50000  .  ?"};
    EXPECT_EQ(f, expected);
    // The count of pending rows is back at zero after a call; otherwise the next loop would begin
    // with rows of the previous atom.
    EXPECT_EQ(NB_CIF_DIST, 0);
}

TEST_F(ConnectTest, CifSiteCodeOfOperatorAndTranslation) {
    model({10, 10, 10, 90, 90, 90}, "P -1");
    atom("A1", "C", {0.05f, 0.5f, 0.5f});
    ASSERT_EQ(base::open_unit(CIF_MODULE::CIF_UNIT, "out.cif", base::OpenMode::Replace), 0);
    KEYWORD_ACTA = true;
    request("A1", 1.2f);
    CALCUL_CONNECT();  // -x,-y,-z with (0, 1, 1): (-0.05, 0.5, 0.5) at 1.0 A
    base::close_unit(CIF_MODULE::CIF_UNIT);
    const auto f = file_lines("out.cif");
    ASSERT_EQ(f.size(), 8u);
    // The site code gives the operator number and then 5 plus the translation along each axis:
    // operator 2 with (0, 1, 1) is 2_566. The distance is 0.1 x 10 = 1.0 A along x.
    EXPECT_EQ(f[7], "A1    A1       1.00000   2_566 ?");
}

TEST(CifGeometryKeys, AngleHeaderAndOtherKeys) {
    test_support::TempFolder dir;
    // Declared after the folder, so it is destroyed first, before the folder object goes away.
    test_support::InFolder in(dir.path());
    ASSERT_EQ(base::open_unit(CIF_MODULE::CIF_UNIT, "a.cif", base::OpenMode::Replace), 0);
    WRITE_CIF_FILE("ANG");
    // The capture starts before the geometry key, which must write to the file without printing
    // anything on the console.
    test_support::ConsoleCapture capture;
    WRITE_CIF_FILE("MOLECULAR_GEOMETRY");
    base::close_unit(CIF_MODULE::CIF_UNIT);
    EXPECT_EQ(capture.text(), "");
    std::vector<std::string> expected = {"",
                                               "loop_",
                                               "_geom_angle_atom_site_label_1",
                                               "_geom_angle_atom_site_label_2",
                                               "_geom_angle_atom_site_label_3",
                                               "_geom_angle",
                                               "_geom_angle_site_symmetry_1",
                                               "_geom_angle_site_symmetry_3",
                                               "_geom_angle_publ_flag"};
    // The geometry note follows the loop header.
    const auto lines = file_lines("a.cif");
    // Makes sure that index 9 + 5 = 14, read below, exists.
    ASSERT_GT(lines.size(), expected.size() + 5);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 9), expected);
    EXPECT_EQ(lines[expected.size() + 5], "_geom_special_details");
}

// ---- CALC_PDB ---------------------------------------------------------------------------------

class PdbTest : public test_support::AppTest {
protected:
    Atom_Tools::Atom_Set set;
    // Starts afresh with default atom records and an empty neighbour list for each atom. The atom
    // list and the coordination table must have the same length, because CALC_PDB is run on both.
    void atoms(const std::vector<std::string>& symbols) {
        set.N_ATOMS = static_cast<int>(symbols.size());
        set.ATOM.assign(symbols.size(), Atom_Tools::Atom_Record{});
        for (std::size_t i = 0; i < symbols.size(); ++i) set.ATOM[i].CHEM_SYMBOL = symbols[i];
        auto& c = Geometry_Tools::coordination;
        c.ATOM_COUNT = set.N_ATOMS;
        c.MAX_COOR = 100;
        c.COORD_NUM.assign(symbols.size(), 0);
        c.slots.assign(symbols.size(), {});
    }
    // Records one direction only: j becomes a neighbour of i, not the reverse, so a bond seen from
    // both ends needs two calls. Atom numbers start at 1 and the vectors at 0. The counter must
    // grow with the list.
    void bond(int i, int j, float d) {
        auto& c = Geometry_Tools::coordination;
        c.slots[static_cast<std::size_t>(i - 1)].push_back({j, 1, d, 0.0f, {}});
        ++c.COORD_NUM[static_cast<std::size_t>(i - 1)];
    }
    std::vector<std::string> run(float dmax = 3.0f) {
        EXPECT_EQ(base::open_unit(22, "pdb.txt", base::OpenMode::Replace), 0);
        CALC_PDB(set, dmax, 22);
        // Closed before the file is read, so that what was written is really on disk.
        base::close_unit(22);
        return file_lines("pdb.txt");
    }
};

TEST_F(PdbTest, IronOxideBothOrders) {
    atoms({"Fe", "Fe", "O", "O", "O", "O", "O", "O"});
    for (int fe = 1; fe <= 2; ++fe)
        for (int o = 3; o <= 8; ++o) {
            bond(fe, o, 2.0f);
            bond(o, fe, 2.0f);
        }
    // Two irons with six oxygens each give 12 bonds, and the pair is reported once from each side.
    // Symbols are printed in capitals and padded to two characters.
    const std::vector<std::string> expected = {"",
                                               "  ---------------------------------------------",
                                               "  {--- BONDS DISTRIBUTIONS (UP TO  3.000 ) ---}",
                                               "  ---------------------------------------------",
                                               "",
                                               " Bond type: FE - O       Num:   12",
                                               "  Num. Bonds         Distance",
                                               "    12                  2.0000",
                                               "",
                                               " Bond type: O  - FE      Num:   12",
                                               "  Num. Bonds         Distance",
                                               "    12                  2.0000"};
    EXPECT_EQ(run(), expected);
}

TEST_F(PdbTest, GroupsCompareWithTheirFirstDistance) {
    atoms({"Si", "Si"});
    // 2.000 and 2.001 group together; 2.1, 2.1009, 2.1018: two, then one.
    for (float d : {2.001f, 2.0f, 2.1018f, 2.1f, 2.1009f}) bond(1, 2, d);
    const auto f = run();
    // Drops the four lines of the heading, which the previous test has already compared.
    const std::vector<std::string> tail(f.begin() + 4, f.end());
    // The distances were entered out of order, and the groups come out in rising order under their
    // shortest distance, not a mean. 2.1018 is 0.0009 from 2.1009 but 0.0018 from the 2.1000 that
    // opened the group, so it starts a new one.
    const std::vector<std::string> expected = {"",
                                               " Bond type: SI - SI      Num:    5",
                                               "  Num. Bonds         Distance",
                                               "     2                  2.0000",
                                               "     2                  2.1000",
                                               "     1                  2.1018"};
    EXPECT_EQ(tail, expected);
}

TEST_F(PdbTest, EmptyListAndTooManySpecies) {
    set = {};
    Geometry_Tools::coordination = {};
    // With no atoms the file stays empty; not even the heading is written.
    EXPECT_TRUE(run().empty());
    std::vector<std::string> many;
    for (const char* e : {"H", "He", "Li", "Be", "B", "C", "N", "O", "F", "Ne", "Na", "Mg", "Al", "Si", "P", "S", "Cl",
                          "Ar", "K", "Ca", "Sc"})
        many.push_back(e);
    // Twenty-one different elements and no bond at all: the number of species alone is enough to
    // trigger the message.
    atoms(many);
    const auto f = run();
    ASSERT_EQ(f.size(), 6u);
    EXPECT_EQ(f[5], "Overflow the number of different species the program can use");
}

TEST_F(PdbTest, TooManyDistancesForOnePair) {
    atoms({"C", "O"});
    // One distance more than the 8000 allowed for a pair. bond() appends directly, so the MAX_COOR
    // of 100 set in the fixture does not hold it back.
    for (int k = 0; k < 8001; ++k) bond(1, 2, 1.2f);
    const auto f = run();
    ASSERT_EQ(f.size(), 6u);
    // The message takes the place of the blank line that otherwise ends the heading, and no
    // distribution is printed.
    EXPECT_EQ(f[4], "Overflow the number of distances the program can handle:   8000");
    EXPECT_EQ(f[5], "");
}

// ---- Bond distributions read back -----------------------------------------------------------

class ReportTest : public test_support::AppTest {
protected:
    void report(const std::vector<std::string>& lines) {
        {
            // The inner block closes the stream, so the whole text is in the file before unit 22
            // opens it. The unit stays open for the function under test, and a test that calls
            // this again must close it first.
            std::ofstream out("report.txt");
            for (const auto& l : lines) out << l << "\n";
        }
        ASSERT_EQ(base::open_unit(22, "report.txt", base::OpenMode::Old), 0);
    }
};

const std::vector<std::string> kDistributions = {"  {--- BONDS DISTRIBUTIONS (UP TO  3.000 ) ---}",
                                                 "",
                                                 " Bond type: FE - O       Num:    6",
                                                 "  Num. Bonds         Distance",
                                                 "     4                  1.9500",
                                                 "     2                  2.1000",
                                                 "",
                                                 " Bond type: FE - HG      Num:    1",
                                                 "  Num. Bonds         Distance",
                                                 "     1                  0.4000",
                                                 "",
                                                 " Bond type: FE - FE      Num:    1",
                                                 "  Num. Bonds         Distance",
                                                 "     2                  2.9000",
                                                 "",
                                                 " Bond type: O  - FE      Num:    6",
                                                 "  Num. Bonds         Distance",
                                                 "     6                  2.0000"};

// Each group line stands for its bonds: 4 x 1.95 and 2 x 2.10 give n_eff 6, <r> 2.000.
TEST_F(ReportTest, DistributionsOfTheCentralSpeciesWeighedByBonds) {
    report(kDistributions);
    CONN_BD = true;
    ATOM_CONN_SPECIES = "FE";
    EXPECT_TRUE(conn_bond_distributions());
    const std::string out = console();
    // The r_eff value agrees with the inverse cube root of the mean of 1/r cubed: (4 x 0.134864 +
    // 2 x 0.107980) / 6 = 0.125903, which gives 1.99521. It lies below the plain mean because
    // short bonds weigh more.
    EXPECT_TRUE(in_order(out, {"    {--- BONDS DISTRIBUTIONS (UP TO  3.000 ) ---} ... for all atoms from the current species",
                               "   Bond type: FE - O       Num:    6", "       4                  1.9500",
                               "       2                  2.1000", "    >> n_eff =    6", "    >> r_eff =         1.99521",
                               "    >> <r>   =         2.00000", "   Bond type: FE - HG      Num:    1",
                               "    >> No atomic distance between   0.50 and   3.00 A !",
                               "   Bond type: FE - FE      Num:    1", "    >> n_eff =    2"}));
    // The mirrored block, with iron as the second species, is skipped.
    EXPECT_FALSE(holds(out, "O  - FE"));
}

TEST_F(ReportTest, DistributionFilters) {
    report(kDistributions);
    CONN_BD = true;
    ATOM_CONN_SPECIES = "Fe";
    CONN_NO_X = true;
    CONN_NO_SPECIES = "H";  // hides no HG
    // Keeps the pair of the species with itself and drops the others, which is why FE - HG is
    // absent here although H does not exclude it.
    CONN_SELF = true;
    EXPECT_TRUE(conn_bond_distributions());
    std::string out = console();
    EXPECT_TRUE(holds(out, "Bond type: FE - FE"));
    EXPECT_FALSE(holds(out, "Bond type: FE - O "));
    EXPECT_FALSE(holds(out, "Bond type: FE - HG"));
    // A successful read-back leaves the unit open, so it is closed here before the next report is
    // opened on it.
    base::close_unit(22);

    report(kDistributions);
    CONN_SELF = false;
    // Lower case on purpose: the excluded species and the central species are both compared
    // without regard to case. With CONN_SELF off, FE - HG is back in the list.
    CONN_NO_SPECIES = "o";
    EXPECT_TRUE(conn_bond_distributions());
    out = console();
    EXPECT_FALSE(holds(out, "Bond type: FE - O "));
    EXPECT_TRUE(holds(out, "Bond type: FE - HG"));

    base::close_unit(22);
    report(kDistributions);
    // With this flag the function prints nothing and still returns true, so the caller goes on.
    CONN_ALL = true;
    EXPECT_TRUE(conn_bond_distributions());
    EXPECT_EQ(console(), "");
}

TEST_F(ReportTest, DistributionOverflowLineEndsTheAction) {
    report({"  {--- BONDS DISTRIBUTIONS (UP TO  3.000 ) ---}", "", " Bond type: FE - O       Num:    6",
            "  Num. Bonds         Distance", "     6                  2.0000",
            "Overflow the number of distances the program can handle:   8000", ""});
    CONN_BD = true;
    ATOM_CONN_SPECIES = "FE";
    EXPECT_FALSE(conn_bond_distributions());
    // The overflow line follows the distance lines at once: it ends the action there.
    const std::string out = console();
    EXPECT_TRUE(in_order(out, {"       6                  2.0000", "   ",
                               "    >> Overflow the number of distances the program can handle:   8000", "   "}));
    // The block is cut off before its averages, so no n_eff is given for an incomplete
    // distribution.
    EXPECT_FALSE(holds(out, "n_eff"));
    // When it stops the action, the read-back closes the unit itself; after a success that is left
    // to the caller.
    EXPECT_FALSE(base::unit_is_open(22));
}

// ---- Bond-valence read-back -------------------------------------------------------------------

std::vector<std::string> bvs_section(const std::string& d0) {
    // The d0 text is inserted as given, so callers pass five or six characters to suit their
    // value. Both atom blocks carry the same printed label FE10, and only their order and the
    // marker lines tell them apart.
    return {"",
            "  ------------------------------------------------",
            "  {--- BOND-VALENCE AND POLYHEDRA DISTORTIONS ---}",
            "  ------------------------------------------------",
            "",
            " Bond-Valence parameters (d0,B0) for Zachariasen formula:  s= exp{(d0-d)/B0}",
            "   (data read from internal table)",
            "",
            "   Type  1: FE+3 with type  2: O-2  d0=" + d0 + "    B0= 0.370   => Reference: x",
            "   Cation (Eff. radius): FE+3( 0.645)      Anion  (Eff. radius): O-2 ( 1.400)",
            "",
            "",
            "",
            "    -------------------------------------------------------------------",
            " => Bond-valence and coordination of atom: FE10 occupancy:  1.000(  0)",
            "    -------------------------------------------------------------------",
            "  first block",
            " Deviation from the Equal Valence Rule    (r2):   0.000 {r2=<sij-<sij>>rms}",
            "",
            "",
            "    -------------------------------------------------------------------",
            " => Bond-valence and coordination of atom: FE10 occupancy:  1.000(  0)",
            "    -------------------------------------------------------------------",
            "  second block",
            " Deviation from the Equal Valence Rule    (r2):   0.000 {r2=<sij-<sij>>rms}"};
}

// Blocks are told apart by atom number: two labels that print alike are both found.
TEST_F(ReportTest, BondValenceBlockOfTheCentralAtomByNumber) {
    NB_ATOM = 2;
    ATOM_LABEL(1) = "Fe10A";
    ATOM_LABEL(2) = "Fe10B";
    report(bvs_section("1.759"));
    CONN_BVS = true;
    // The label is matched whole and without regard to case, which gives atom number 2 and so the
    // second block.
    CONN_ATOM_LABEL = "FE10B";
    EXPECT_TRUE(conn_bvs_read_back());
    const std::string out = console();
    EXPECT_TRUE(in_order(out, {"    {--- BOND-VALENCE AND POLYHEDRA DISTORTIONS ---}", "     (data read from internal table)",
                               "     TOL =  30.0%", "      -------------------------------------------------------------------",
                               "   => Bond-valence and coordination of atom: FE10 occupancy:  1.000(  0)",
                               "    second block"}));
    EXPECT_FALSE(holds(out, "first block"));

    // No central atom (the ONLY_ road): no atom block.
    base::close_unit(22);
    report(bvs_section("1.759"));
    CONN_ATOM_LABEL.clear();
    EXPECT_TRUE(conn_bvs_read_back());
    const std::string only = console();
    // The parameters and the tolerance are listed even without a central atom; only the atom
    // blocks depend on one.
    EXPECT_TRUE(holds(only, "TOL =  30.0%"));
    EXPECT_FALSE(holds(only, "block"));
}

TEST_F(ReportTest, BondValenceAbortOnZeroD0) {
    report(bvs_section(" 0.000"));
    CONN_BVS = true;
    CONN_ATOM_LABEL = "FE1";
    EXPECT_FALSE(conn_bvs_read_back());
    // The abort comes after the line with the radii, so the pair concerned can still be seen above
    // the message.
    EXPECT_TRUE(in_order(console(), {"     Cation (Eff. radius): FE+3( 0.645)      Anion  (Eff. radius): O-2 ( 1.400)", "   ",
                                     "     !! d0= 0.000 !! BVS calculation is aborted !!"}));
    EXPECT_FALSE(base::unit_is_open(22));
}

// ---- Bond-valence stage on a real report ------------------------------------------------------

class BvsStageTest : public ConnectTest {
protected:
    // Copies the atoms from the globals into the library's list, so the model, the atoms and any
    // change of their types must be complete before this call.
    void library_atoms() {
        Atom_Tools::Allocate_Atom_List(NB_ATOM, Atm_list);
        for (int i = 1; i <= NB_ATOM; ++i) {
            auto& a = Atm_list.ATOM[static_cast<std::size_t>(i - 1)];
            a.LABEL = ATOM_LABEL(i);
            a.CHEM_SYMBOL = GET_SPECIE_FROM_TYPE(ATOM_TYP(i), 2);
            a.X = ATOM_COORD(i);
            a.MULT = SpaceGroup_Tools::Position_Multiplicity(ATOM_COORD(i), SPG);
            // The library expects the occupancy as the site multiplicity over the general one. For
            // a full sodium site at the origin of F m -3 m this is 4 / 192 = 0.0208, not 1.
            a.OCC = static_cast<float>(a.MULT) / static_cast<float>(SPG.GENERAL_MULTIPLICITY);
            int q = 0;
            GET_CHARGE_FROM_SPECIE(ATOM_TYP(i), q);
            a.CHARGE = static_cast<float>(q);
        }
        // Gives the stage a base name of its own for the summary, which then appears as
        // bvs_sum.bvs in the current folder.
        CONN_SUMMARY_BASE = (fs::current_path() / "bvs").string();
    }
    bool stage() {
        EXPECT_EQ(base::open_unit(22, "report.txt", base::OpenMode::Replace), 0);
        // Comes before CALC_PDB, which reads its distances from the coordination table that the
        // library keeps for the atom list. All parts are written to the same unit, which stays
        // open for the read-back.
        Geometry_Tools::Distance_Angle_Report(CONN_DIST_MAX, 0.0f, LIBRARY_CELL, SPG, Atm_list, 22);
        CALC_PDB(Atm_list, CONN_DIST_MAX, 22);
        return conn_bvs_calculation();
    }
};

TEST_F(BvsStageTest, HematiteIronSum) {
    model({5.0356f, 5.0356f, 13.7489f, 90, 90, 120}, "R -3 c");
    atom("FE1", "FE+3", {0, 0, 0.3553f});
    atom("O1", "O-2", {0.3059f, 0, 0.25f});
    library_atoms();
    request("FE1");
    CONN_BVS = true;
    ASSERT_TRUE(stage());
    // The general summary name is not used, so a file of that name in the user's folder would not
    // be touched.
    EXPECT_FALSE(fs::exists("summary.bvs"));
    // The private summary names no temporary file in its title.
    const auto summary = file_lines("bvs_sum.bvs");
    ASSERT_GE(summary.size(), 2u);
    EXPECT_EQ(summary[1], "  Title: Summary of Bond-Valence calculations ");
    EXPECT_TRUE(conn_bvs_read_back());
    const std::string out = console();
    EXPECT_TRUE(holds(out, "=> Bond-valence and coordination of atom: FE1"));
    bool sum = false;
    // One atom block is printed, so one sum decides. The three accepted values allow for rounding
    // in the last digit; all are close to the charge 3 of the iron.
    for (const std::string& l : lines_of(out))
        if (l.find("Sums:") != std::string::npos)
            sum = l.find("2.967") != std::string::npos || l.find("2.966") != std::string::npos ||
                  l.find("2.968") != std::string::npos;
    EXPECT_TRUE(sum) << out;
}

TEST_F(BvsStageTest, UnchargedAtomStopsTheStage) {
    nacl();
    // The types NA and CL carry no charge, and the stage refuses the list at its first atom.
    library_atoms();
    request("NA1");
    CONN_BVS = true;
    EXPECT_FALSE(stage());
    // On this failure the stage leaves the report unit open, so the test closes it.
    base::close_unit(22);
    EXPECT_EQ(console(), "   \n     Species on list:  The Atom NA1                 has not charge\n"
                         "      ==> PROGRAM TARVELON finished in error!\n   \n");
}

TEST_F(BvsStageTest, SodiumChlorideTolerance) {
    nacl();
    // The types must be replaced before library_atoms(), which takes the charges from them. With
    // the charges given, the same crystal passes the stage that refused it in the test above.
    ATOM_TYP(1) = "NA+1";
    ATOM_TYP(2) = "CL-1";
    library_atoms();
    request("NA1");
    CONN_BVS = true;
    // Set before the stage runs; the read-back then prints 25.0% instead of the 30.0% that appears
    // when nothing is set.
    BVS_TOLERANCE = 25.0f;
    ASSERT_TRUE(stage());
    EXPECT_TRUE(conn_bvs_read_back());
    const std::string out = console();
    EXPECT_TRUE(in_order(out, {"     (data read from internal table)", "     TOL =  25.0%"}));
    EXPECT_TRUE(holds(out, "=> Bond-valence and coordination of atom: NA1 "));
}

}  // namespace
