// Distances in a cell's own atom list with their distinct values and neighbouring matrix,
// the distance listing under a space group, the pair texts of the distinct-distance list,
// and the setting change of an atom list.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/Fields.h"
#include "base/Text.h"
#include "base/Units.h"
#include "tests/support/size_cap.h"
#include "zanf/CellMetrics_Tools.h"
#include "zanf/Geometry_Tools.h"

namespace {

using namespace Geometry_Tools;
using Atom_Tools::Cell_Atoms_Record;
using Atom_Tools::Site_Orbit;
using Atom_Tools::Site_Orbit_Set;

// Tests three routines that look for atoms near each other or rewrite an atom list: P1_dist, which
// fills a cell's own record, Write_Distance_Listing, which lists distances under a space group,
// and Change_Setting_SG, which moves sites to new axes. The input records are built by hand, and
// the output is read from the record, from a memory unit, or from the file similar_debug.lis in
// the current directory. Errors arrive through the global flag and message of Geometry_Tools,
// which the setting tests clear before and after each run. The pair texts tested first decide
// which distances P1_dist counts as the same.
constexpr int UNIT = 73;

Cell_Type cubic(float a) {
    Cell_Type cell;
    CellMetrics_Tools::SET_CRYSTAL_CELL({a, a, a}, {90, 90, 90}, cell, "AC");
    return cell;
}

// A failed lookup is recorded as a test failure without leaving the function, since it must return
// a record.
SpaceGroup_Record group(const char* symbol) {
    SpaceGroup_Record g;
    SpaceGroup_Tools::Set_SpaceGroup(symbol, g);
    EXPECT_GT(g.GENERAL_MULTIPLICITY, 0) << symbol;
    return g;
}

// Builds the record with empty neighbour tables. The slots argument is the room per atom, and
// P1_dist fails when an atom needs more, so tests not about that limit pass a generous number.
Cell_Atoms_Record cell_atoms(std::vector<std::pair<std::string, Vec3>> list, std::size_t slots) {
    Cell_Atoms_Record r;
    for (auto& [label, x] : list) {
        r.LABELS.push_back(label);
        r.XYZ.push_back(x);
    }
    const std::size_t n = list.size();
    r.N_ATOMS = static_cast<int>(n);
    r.NEIGHBOUR_COUNT.assign(n, 0);
    r.NEIGHBOUR_ATOM.assign(n, std::vector<int>(slots, 0));
    r.NEIGHBOUR_DIST.assign(n, std::vector<float>(slots, 0.0f));
    r.NEIGHBOUR_SHIFT.assign(n, std::vector<Vec3>(slots, Vec3{}));
    return r;
}

// The lines that fn writes on a memory unit.
template <class F>
std::vector<std::string> lines_of(F&& fn) {
    // The unit is opened before fn runs and closed after reading, so each call starts empty and
    // the number is free again.
    EXPECT_EQ(base::open_memory_unit(UNIT), 0);
    fn();
    base::rewind_unit(UNIT);
    std::vector<std::string> lines;
    std::string line;
    while (base::read_line(UNIT, line) == 0) lines.push_back(line);
    base::close_unit(UNIT);
    return lines;
}

TEST(LabelPairs, TextAndMatching) {
    // Each label is taken up to its "_" and cut or padded to four characters, giving eight in all:
    // "Fe_1" and "O_12" become "Fe  " and "O   ".
    EXPECT_EQ(Atom_Tools::Label_Pair_Text("Fe_1", "O_12"), "Fe  O   ");
    EXPECT_EQ(Atom_Tools::Label_Pair_Text("Oxygen", "Ca12345_3"), "OxygCa12");
    // A pair matches in either order, and the stored text need not be padded to its full width.
    EXPECT_TRUE(Atom_Tools::Label_Pair_Matches("O_3", "Fe_2", "Fe  O   "));
    EXPECT_TRUE(Atom_Tools::Label_Pair_Matches("Fe_3", "O_2", "Fe  O"));
    EXPECT_TRUE(Atom_Tools::Label_Pair_Matches("O_1", "Fe_1", "OS  Fe  "));  // leading characters
    EXPECT_FALSE(Atom_Tools::Label_Pair_Matches("O1", "Fe_2", "O1  Fe  "));   // no "_"
    EXPECT_FALSE(Atom_Tools::Label_Pair_Matches("Mn_1", "O_2", "Fe  O   "));
}

TEST(P1Dist, NeighboursDistinctDistancesAndMatrix) {
    // At an edge of 4 the O is 2.0 from Fe on one side and 2.0 on the other through the image
    // shifted by -1. Each atom has two neighbours, and its own images at 4.0 are beyond 2.2.
    const Cell_Type cell = cubic(4.0f);
    const SpaceGroup_Record p1 = group("P 1");
    Cell_Atoms_Record r = cell_atoms({{"Fe1_a", {0, 0, 0}}, {"O1_b", {0.5f, 0, 0}}}, 40);
    const auto lines = lines_of([&] { P1_dist(2.2f, cell, p1, r, UNIT); });
    EXPECT_FALSE(Geom_Error_Flag);
    EXPECT_EQ(r.NEIGHBOUR_COUNT, (std::vector<int>{2, 2}));
    EXPECT_EQ(r.NEIGHBOUR_ATOM[0][0], 2);
    // The shift -1 comes before 0 because translations are scanned in rising order.
    EXPECT_EQ(r.NEIGHBOUR_SHIFT[0][0], (Vec3{-1, 0, 0}));
    EXPECT_NEAR(r.NEIGHBOUR_DIST[0][1], 2.0f, 1e-6f);
    // Four neighbours of one pair at one distance: one distinct entry.
    EXPECT_EQ(r.PAIR_COUNT, 1);
    EXPECT_EQ(base::trim(r.PAIR_LABELS[0]), "Fe1 O1");

    // The extended position is the neighbour's own plus the shift: 0.5 - 1 = -0.5.
    const std::string first = std::string("    1   2   (Fe1_a )-(O1_b  ):    2.0000  ") + base::pad("(-1,0,0)", 19) +
                              " -0.5000  0.0000  0.0000";
    // Each entry is the number of contacts between the row's atom and the column's atom, here 2
    // between Fe and O and 0 with itself. The matrix closes the listing, so it is compared with
    // the last 11 lines.
    const std::vector<std::string> matrix = {"",     "",         " -------------------", " Neighbouring matrix",
                                             " -------------------", "", "       1  2", "", "  1    0  2",
                                             "  2    2  0", ""};
    ASSERT_GE(lines.size(), 12u);
    EXPECT_EQ(lines[2], "    -------------------------------------------------------------------");
    EXPECT_EQ(lines[3], "    Distances less than  2.2000  to atom: Fe1_a   0.0000  0.0000  0.0000");
    EXPECT_EQ(lines[9], " Orig. extr.                    Distance     tx   ty   tz       x_ext   y_ext   z_ext");
    EXPECT_EQ(lines[12], " " + first.substr(1));
    EXPECT_EQ(std::vector<std::string>(lines.end() - 11, lines.end()), matrix);

    // Labels without "_" never share: one entry per neighbour.
    Cell_Atoms_Record plain = cell_atoms({{"Fe1", {0, 0, 0}}, {"O1", {0.5f, 0, 0}}}, 40);
    P1_dist(2.2f, cell, p1, plain);
    EXPECT_EQ(plain.PAIR_COUNT, 4);
}

TEST(P1Dist, LimitAndWindow) {
    // dmax 2.2: at most 3 nint(0.74048 (2.2/1.1)^3) = 18 neighbours.
    const Cell_Type cell = cubic(20.0f);
    const SpaceGroup_Record p1 = group("P 1");
    // Just at the limit and one over it: 19 atoms give the first one 18 neighbours, which still
    // fits, and 20 give it 19.
    for (int n : {19, 20}) {
        std::vector<std::pair<std::string, Vec3>> list;
        // The atoms stand 0.005 * 20 = 0.1 apart, so even the farthest, 1.9 away, is within 2.2
        // and each sees all the others.
        for (int j = 0; j < n; ++j) list.push_back({std::string(1, 'A').append(std::to_string(j)), {0.5f + 0.005f * float(j), 0.5f, 0.5f}});
        Cell_Atoms_Record r = cell_atoms(list, 100);
        // Impossible counts are planted so that a failed call can be seen to leave them as they
        // were.
        r.NEIGHBOUR_COUNT[0] = -7;
        r.PAIR_COUNT = -3;
        P1_dist(2.2f, cell, p1, r);
        if (n == 19) {
            EXPECT_FALSE(Geom_Error_Flag);
            EXPECT_EQ(r.NEIGHBOUR_COUNT[0], 18);
        } else {
            EXPECT_TRUE(Geom_Error_Flag);
            EXPECT_EQ(base::trim(Geom_Error_Message), "Too many connected atoms! in sub. P1_dist");
            EXPECT_EQ(r.NEIGHBOUR_COUNT[0], -7);  // counts as before the call
            EXPECT_EQ(r.PAIR_COUNT, -3);
        }
    }
    // The record's own slot capacity limits as well.
    Cell_Atoms_Record small = cell_atoms({{"Fe1", {0, 0, 0}}, {"O1", {0.05f, 0, 0}}, {"O2", {0.0f, 0.05f, 0}}}, 1);
    P1_dist(2.2f, cell, p1, small);
    EXPECT_TRUE(Geom_Error_Flag);

    // dmax / length 1.6: translations -5..5, so of the images of an atom at x = 6.5 only
    // t1 = -5 is seen (x = 1.5, 3.75 A); those at -6 and -7 (1.25 A) are out of its window.
    const Cell_Type c25 = cubic(2.5f);
    Cell_Atoms_Record far = cell_atoms({{"Fe1", {0, 0, 0}}, {"O1", {6.5f, 0, 0}}}, 200);
    P1_dist(4.0f, c25, p1, far);
    ASSERT_FALSE(Geom_Error_Flag);
    // The list of Fe1 also holds its own images, at 2.5 and 3.54, so the slots of O1 are counted
    // separately.
    int from_o1 = 0;
    for (int s = 0; s < far.NEIGHBOUR_COUNT[0]; ++s)
        if (far.NEIGHBOUR_ATOM[0][s] == 2) {
            ++from_o1;
            EXPECT_EQ(far.NEIGHBOUR_SHIFT[0][s], (Vec3{-5, 0, 0}));
        }
    EXPECT_EQ(from_o1, 1);
}

TEST(WriteDistanceListing, FarInversionImageAndOperatorList) {
    const Cell_Type cell = cubic(10.0f);
    const SpaceGroup_Record g = group("P -1");
    Atom_Set atoms;
    Atom_Tools::Atom_Record a;
    a.LABEL = "Fe1";
    // Inversion takes 0.9 to -0.9, and the translation 2 brings it to 1.1, which is 0.2 * 10 = 2.0
    // from the atom. The translations +1 and +3 leave it 8 and 12 away, so one row is expected.
    a.X = {0.9f, 0.0f, 0.0f};
    atoms.ATOM.push_back(a);
    atoms.N_ATOMS = 1;
    const auto lines = lines_of([&] { Write_Distance_Listing(UNIT, 3.0f, cell, g, atoms); });
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0], " => Symmetry operators combined with inversion centre:");
    EXPECT_EQ(base::strip(lines[1]), "=> SYMM( 2): -x,-y,-z");
    // The operator text starts after 35 blanks; the line above compares it with the blanks
    // stripped.
    EXPECT_EQ(lines[1].substr(0, 35), std::string(35, ' '));
    EXPECT_EQ(base::trim(lines[2]), "");
    const std::string expected = std::string("    1   1   2   (Fe1  )-(Fe1  ):    2.0000  ") + base::pad("(2,0,0)", 21) +
                                 "  1.1000  0.0000  0.0000";
    int found = 0;
    // The prefix of both atom numbers picks out the distance rows. Each one found must be the
    // expected row, and there must be exactly one.
    for (const std::string& l : lines)
        if (l.rfind("    1   1", 0) == 0) {
            EXPECT_EQ(l, expected);
            ++found;
        }
    EXPECT_EQ(found, 1);
    EXPECT_EQ(lines.back(), expected);
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        " Orig. extr. p.equiv.           Distance     tx   ty   tz       x_ext   y_ext   z_ext"),
              lines.end());
}

// ---------------------------------------------------------------------------------------
// Setting change.

Site_Orbit site(std::vector<std::string> labels, std::vector<Vec3> pos) {
    Site_Orbit s;
    s.N_POS = static_cast<int>(pos.size());
    s.LABELS = labels;
    s.POS = pos;
    return s;
}

// The orbit of x under the group, labelled stem_1, stem_2, ...
Site_Orbit orbit_site(const std::string& stem, const Vec3& x, const SpaceGroup_Record& g) {
    // 192 is the largest general multiplicity of a space group, so the buffer holds any orbit; it
    // is then cut to the count found.
    std::vector<Vec3> orbit(192);
    int count = 0;
    SpaceGroup_Tools::Point_Orbit(x, g, count, orbit);
    orbit.resize(static_cast<std::size_t>(count));
    std::vector<std::string> labels;
    for (int j = 1; j <= count; ++j) labels.push_back(stem + "_" + std::to_string(j));
    return site(labels, orbit);
}

Site_Orbit_Set sites_of(std::vector<Site_Orbit> list) {
    Site_Orbit_Set s;
    s.SITE = list;
    s.N_SITES = static_cast<int>(list.size());
    return s;
}

std::vector<std::string> labels(const Atom_Set& atoms) {
    std::vector<std::string> out;
    for (const auto& a : atoms.ATOM) out.push_back(a.LABEL);
    return out;
}

// The debug listing has a fixed relative name, so each test works inside a temporary directory
// named after the process. The error state is global and is cleared on both sides.
class ChangeSetting : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = std::filesystem::current_path();
        dir_ = std::filesystem::temp_directory_path() / ("geom_setting_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        std::filesystem::current_path(dir_);
        Clear_Geom_Error();
    }
    void TearDown() override {
        // The old directory must be restored before the temporary one is removed, as the process
        // would otherwise stand in a deleted directory.
        std::filesystem::current_path(previous_);
        std::filesystem::remove_all(dir_);
        Clear_Geom_Error();
    }
    // Gives an empty list when no listing was written, so tests that need it missing ask the file
    // system instead.
    static std::vector<std::string> listing() {
        std::ifstream in("similar_debug.lis");
        std::vector<std::string> out;
        for (std::string l; std::getline(in, l);) out.push_back(l);
        return out;
    }
    std::filesystem::path previous_, dir_;
};

TEST_F(ChangeSetting, IdentityKeepsOneAtomPerSite) {
    const SpaceGroup_Record g = group("P 21/c");
    // Fe1 is on a general position with four images. O1 is on an inversion centre and has only
    // two.
    const Site_Orbit_Set sites = sites_of({orbit_site("Fe1", {0.1f, 0.2f, 0.3f}, g), orbit_site("O1", {0, 0, 0}, g)});
    Atom_Set atoms;
    Change_Setting_SG(g, sites, Vector3D_Tools::IDENTITY_3, {0, 0, 0}, atoms);
    EXPECT_FALSE(Geom_Error_Flag);
    ASSERT_EQ(atoms.N_ATOMS, 2);
    EXPECT_EQ(labels(atoms), (std::vector<std::string>{"Fe1", "O1"}));
    EXPECT_EQ(atoms.ATOM[0].MULT, 4);
    // The occupancy is the multiplicity over that of the general position: 4 / 4 = 1 for Fe1 and 2
    // / 4 = 0.5 for O1.
    EXPECT_EQ(atoms.ATOM[0].OCC, 1.0f);
    EXPECT_EQ(atoms.ATOM[1].MULT, 2);
    EXPECT_EQ(atoms.ATOM[1].OCC, 0.5f);
    EXPECT_NEAR(atoms.ATOM[0].X[1], 0.2f, 1e-6f);
    // With the last argument left out no listing is written.
    EXPECT_FALSE(std::filesystem::exists("similar_debug.lis"));
}

TEST_F(ChangeSetting, ConventionsAgree) {
    const SpaceGroup_Record g = group("P -1");
    const Site_Orbit_Set sites = sites_of({orbit_site("Fe1", {0.1f, 0.2f, 0.3f}, g), orbit_site("O1", {0.4f, 0.1f, 0.7f}, g)});
    // The matrix is not symmetric, so using it in place of its transpose gives other positions and
    // the comparisons can tell the conventions apart. Its determinant is 1, so the cell keeps its
    // volume.
    const Mat3 P = {{{1, 0, 1}, {0, 1, 0}, {-1, 0, 0}}};
    const Mat3 Pt = Vector3D_Tools::mat_transpose(P);
    Atom_Set a, b, c, d;
    // The matrix under "IT" must act like its transpose with no convention given. "it" behaves as
    // "IT", while the mixed "It" behaves as if no convention were given.
    Change_Setting_SG(g, sites, P, {0.1f, 0, 0}, a, "IT");
    Change_Setting_SG(g, sites, Pt, {0.1f, 0, 0}, b);
    Change_Setting_SG(g, sites, Pt, {0.1f, 0, 0}, c, "It");
    Change_Setting_SG(g, sites, P, {0.1f, 0, 0}, d, "it");
    // The shifted origin moves the centre off the new origin: two orbits per site.
    ASSERT_EQ(a.N_ATOMS, 4);
    EXPECT_EQ(a.ATOM, b.ATOM);
    EXPECT_EQ(c.ATOM, b.ATOM);
    EXPECT_EQ(d.ATOM, b.ATOM);
}

TEST_F(ChangeSetting, DoubledCellCompletesAndListsPositions) {
    const SpaceGroup_Record p1 = group("P 1");
    const Site_Orbit_Set sites = sites_of({site({"Fe1_1"}, {{0.3f, 0.4f, 0.5f}})});
    Atom_Set atoms;
    // The listing is expected although the last argument is false: passing a value, and not
    // leaving it out, is what brings the file.
    Change_Setting_SG(p1, sites, {{{2, 0, 0}, {0, 1, 0}, {0, 0, 1}}}, {0, 0, 0}, atoms, std::nullopt, false);
    EXPECT_FALSE(Geom_Error_Flag);
    ASSERT_EQ(atoms.N_ATOMS, 2);
    EXPECT_EQ(labels(atoms), (std::vector<std::string>{"Fe1", "Fe1a"}));
    // On an axis twice as long, 0.3 becomes 0.15, and the second half of the new cell holds a copy
    // at 0.15 + 0.5 = 0.65. In P 1 the copy is an orbit of its own, so it becomes a second atom
    // with the letter a.
    EXPECT_NEAR(atoms.ATOM[0].X[0], 0.15f, 1e-6f);
    EXPECT_NEAR(atoms.ATOM[1].X[0], 0.65f, 1e-6f);
    EXPECT_EQ(atoms.ATOM[1].MULT, 1);
    const auto lines = listing();
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "  Debugging SIMILAR calculations  ");
    EXPECT_EQ(lines[1], "  ============================== ");
    EXPECT_EQ(lines[2], "");
    EXPECT_EQ(lines[3], "   1  Atom: Fe1                  at (  0.3000  0.4000  0.5000) trasform to (  0.1500  0.4000  0.5000)");
    EXPECT_EQ(lines[4], "   2  Atom: Fe1                  at (  0.3000  0.4000  0.5000) trasform to (  0.6500  0.4000  0.5000)");
    EXPECT_EQ(lines[3].size(), 101u);
}

TEST_F(ChangeSetting, LettersOfFurtherOrbits) {
    const SpaceGroup_Record p1 = group("P 1");
    // In P 1 each position is its own orbit, so a site with three positions gives three atoms: the
    // bare name, then a, then b.
    std::vector<Vec3> three = {{0.1f, 0.1f, 0.1f}, {0.2f, 0.1f, 0.1f}, {0.3f, 0.1f, 0.1f}};
    std::vector<Vec3> many;
    std::vector<std::string> many_labels;
    for (int j = 0; j < 28; ++j) {
        // Steps of 0.03 from 0.01 reach 0.82 at most, so the 28 positions stay distinct within the
        // cell.
        many.push_back({0.01f + 0.03f * float(j), 0.5f, 0.5f});
        many_labels.push_back("Mn2_" + std::to_string(j + 1));
    }
    // The labels cover a normal stem, an empty stem before "_", and a label without "_", which is
    // kept whole.
    const Site_Orbit_Set sites = sites_of({site({"Fe1_1", "Fe1_2", "Fe1_3"}, three), site({"_1", "_2", "_3"}, three),
                                           site({"O2"}, {{0.5f, 0.5f, 0.5f}}), site(many_labels, many)});
    Atom_Set atoms;
    Change_Setting_SG(p1, sites, Vector3D_Tools::IDENTITY_3, {0, 0, 0}, atoms);
    const auto l = labels(atoms);
    ASSERT_EQ(l.size(), 3u + 3u + 1u + 28u);
    EXPECT_EQ(std::vector<std::string>(l.begin(), l.begin() + 7),
              (std::vector<std::string>{"Fe1", "Fe1a", "Fe1b", "", "a", "b", "O2"}));
    // Index 7 is the first of the 28 atoms and has no letter; the next 26, up to index 33, take a
    // to z.
    EXPECT_EQ(l[7], "Mn2");
    EXPECT_EQ(l[8], "Mn2a");
    EXPECT_EQ(l[33], "Mn2z");
    EXPECT_EQ(l[34], "Mn2a");  // after z, a again
}

TEST_F(ChangeSetting, Failures) {
    const SpaceGroup_Record p1 = group("P 1");
    const Site_Orbit_Set sites = sites_of({site({"Fe1_1"}, {{0.3f, 0.4f, 0.5f}})});
    Atom_Set atoms;
    // The list is filled beforehand so that the test sees it emptied on failure.
    atoms.ATOM.resize(3);
    atoms.N_ATOMS = 3;
    // The second row is twice the first, so the determinant is 0 and the matrix has no inverse.
    // This is found before the listing is begun, and therefore no file exists.
    Change_Setting_SG(p1, sites, {{{1, 0, 0}, {2, 0, 0}, {0, 0, 1}}}, {0, 0, 0}, atoms, std::nullopt, true);
    EXPECT_TRUE(Geom_Error_Flag);
    EXPECT_EQ(base::trim(Geom_Error_Message), "Inversion Matrix Failed on: Change_Setting_SG");
    EXPECT_EQ(atoms.N_ATOMS, 0);
    EXPECT_TRUE(atoms.ATOM.empty());
    EXPECT_FALSE(std::filesystem::exists("similar_debug.lis"));

    Clear_Geom_Error();
    Change_Setting_SG(p1, Site_Orbit_Set{}, Vector3D_Tools::IDENTITY_3, {0, 0, 0}, atoms, std::nullopt, true);
    EXPECT_TRUE(Geom_Error_Flag);
    EXPECT_EQ(Geom_Error_Message.substr(0, 40), " Error allocating PL for        0 values");
    EXPECT_EQ(atoms.N_ATOMS, 0);
    // The listing was begun and is closed.
    EXPECT_EQ(listing().size(), 3u);
}

// The debug listing written under a file-size cap too small for it, in a child: the earlier
// listing stays, no temporary is left, and the error state names the cause.
TEST_F(ChangeSetting, FailedListingKeepsTheEarlierOne) {
    const SpaceGroup_Record g = group("P 21/c");
    const Site_Orbit_Set sites = sites_of({orbit_site("Fe1", {0.1f, 0.2f, 0.3f}, g), orbit_site("O1", {0, 0, 0}, g)});
    std::ofstream("similar_debug.lis") << "earlier\n";
    // The first heading line with its line end already takes 35 bytes, so the second one crosses
    // the cap of 40.
    const std::string said = test_support::run_under_size_cap(40, [&] {
        Atom_Set atoms;
        Change_Setting_SG(g, sites, Vector3D_Tools::IDENTITY_3, {0, 0, 0}, atoms, std::nullopt, true);
        return Geom_Error_Flag ? base::trim(Geom_Error_Message) : std::string();
    });
    EXPECT_EQ(said, " Error writing the file: similar_debug.lis (File too large)");
    EXPECT_EQ(listing(), std::vector<std::string>{"earlier"});
    // The current directory is the fixture's own, and the earlier listing must be its only entry.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), std::filesystem::directory_iterator()), 1);
}

}  // namespace
