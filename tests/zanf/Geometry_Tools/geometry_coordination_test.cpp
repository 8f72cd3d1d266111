// The coordination record, its capacity rule, and the neighbour search with its listing,
// checked against a direct transcription of the design's search loop.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "base/Fields.h"
#include "base/Round.h"
#include "base/Text.h"
#include "base/Units.h"
#include "zanf/CellMetrics_Tools.h"
#include "zanf/Geometry_Tools.h"

namespace {

using namespace Geometry_Tools;
using Atom_Tools::Atom_Record;

// Runs the neighbour search on small structures and compares the global coordination record, or
// the listing written to a memory unit, with expected values. Small builders make the cell, the
// space group and the atom set, and a plain nested loop gives a second, independent list of
// neighbours to compare slot by slot. Each search writes its result to the same record, so a test
// has to read it before the next search. The other cases pin the capacity, the treatment of
// coinciding positions, the stop on too many neighbours and the exact text of the lines.
constexpr int UNIT = 71;

Cell_Type make_cell(Vec3 abc, Vec3 angles) {
    Cell_Type cell;
    CellMetrics_Tools::SET_CRYSTAL_CELL(abc, angles, cell, "AC");
    return cell;
}

// An unknown symbol shows up as a multiplicity of 0. The check is an EXPECT, so the test is marked
// failed but still goes on with the record as it is.
SpaceGroup_Record group(const char* symbol) {
    SpaceGroup_Record g;
    SpaceGroup_Tools::Set_SpaceGroup(symbol, g);
    EXPECT_GT(g.GENERAL_MULTIPLICITY, 0) << symbol;
    return g;
}

// Keeps N_ATOMS equal to the length of ATOM, which the vector does not do by itself. An empty list
// gives a set of 0 atoms, used below to get a listing of operators alone.
Atom_Set atoms_of(std::vector<std::pair<std::string, Vec3>> list) {
    Atom_Set set;
    for (auto& [label, x] : list) {
        Atom_Record a;
        a.LABEL = label;
        a.X = x;
        set.ATOM.push_back(a);
    }
    set.N_ATOMS = static_cast<int>(set.ATOM.size());
    return set;
}

std::vector<std::string> run_listing(float dmax, float dangl, const Cell_Type& cell, const SpaceGroup_Record& g,
                                     const Atom_Set& atoms) {
    EXPECT_EQ(base::open_memory_unit(UNIT), 0);
    Search_Distances_Angles(dmax, dangl, cell, g, atoms, UNIT);
    // Rewound so that the loop below reads from the first line written; it ends at the first
    // non-zero status.
    base::rewind_unit(UNIT);
    std::vector<std::string> lines;
    std::string line;
    while (base::read_line(UNIT, line) == 0) lines.push_back(line);
    base::close_unit(UNIT);
    return lines;
}

// The design's loop: translations -n_c..n_c with n_c = nint(dmax / length + 2.5), centring
// vectors innermost, box test, duplicate test, distance test.
std::vector<std::vector<Neighbour_Slot>> design_search(float dmax, const Cell_Type& cell, const SpaceGroup_Record& g,
                                                       const Atom_Set& atoms) {
    int nc[3];
    Vec3 s;
    for (int c = 0; c < 3; ++c) {
        // For dmax = 3 and an edge of 10 this is nint(0.3 + 2.5) = 3, so translations -3 to 3 are
        // tried along that axis.
        nc[c] = base::nint(dmax / cell.cell[c] + 2.5f);
        s[c] = 1.0f / cell.rcell[c];
    }
    // With centre code 2 the operators combined with the inversion follow the reduced ones in
    // SYMOP, so twice as many entries are read.
    const int G = g.CENTRE_CODE == 2 ? 2 * g.NUM_REDUCED_OPS : g.NUM_REDUCED_OPS;
    std::vector<std::vector<Neighbour_Slot>> out(atoms.ATOM.size());
    for (std::size_t i = 0; i < atoms.ATOM.size(); ++i) {
        const Vec3 xo = atoms.ATOM[i].X;
        for (std::size_t k = 0; k < atoms.ATOM.size(); ++k) {
            // Seeded with the central atom, so that its own identity image, and another atom on
            // the same site, count as duplicates. The list starts afresh for each k: two different
            // atoms sharing a site are both listed around a third one. It is shared by the
            // operators of one k, so an image reached by two operators is listed under the first.
            std::vector<Vec3> images = {xo};
            for (int j = 0; j < G; ++j) {
                const Vec3 xx = SpaceGroup_Tools::Apply_SymOp(g.SYMOP[j], atoms.ATOM[k].X);
                for (int t1 = -nc[0]; t1 <= nc[0]; ++t1)
                    for (int t2 = -nc[1]; t2 <= nc[1]; ++t2)
                        for (int t3 = -nc[2]; t3 <= nc[2]; ++t3)
                            for (int v = 0; v < g.NUM_CENTRING; ++v) {
                                const Vec3& l = g.LATT_TRANS[v];
                                // The translation is summed before it is added to the image, and
                                // the same T goes into the slot. Another order of additions could
                                // round differently and change the distance in its last bits.
                                const Vec3 T = {l[0] + float(t1), l[1] + float(t2), l[2] + float(t3)};
                                const Vec3 x1 = {xx[0] + T[0], xx[1] + T[1], xx[2] + T[2]};
                                bool out_of_box = false;
                                // One coordinate difference, scaled by s, is enough to rule a
                                // position out before the costlier tests.
                                for (int c = 0; c < 3; ++c) out_of_box |= std::fabs(x1[c] - xo[c]) * s[c] > dmax;
                                if (out_of_box) continue;
                                bool dup = false;
                                // Compares fractional coordinates without reducing them to one
                                // cell, so translates of an atom stay distinct neighbours. The
                                // limit of 0.001 is on the sum of the three differences, not on a
                                // length in A.
                                for (const Vec3& p : images)
                                    dup |= std::fabs(x1[0] - p[0]) + std::fabs(x1[1] - p[1]) + std::fabs(x1[2] - p[2]) <= 0.001f;
                                if (dup) continue;
                                const Vec3 dx = {x1[0] - xo[0], x1[1] - xo[1], x1[2] - xo[2]};
                                const Mat3& M = cell.Cr_Orth_cel;
                                Vec3 xc;
                                for (int r = 0; r < 3; ++r) xc[r] = M[r][0] * dx[0] + M[r][1] * dx[1] + M[r][2] * dx[2];
                                const float d = std::sqrt(xc[0] * xc[0] + xc[1] * xc[1] + xc[2] * xc[2]);
                                // A distance equal to dmax is kept. Positions dropped here do not
                                // enter the list of images, which holds the centre and accepted
                                // neighbours.
                                if (d > dmax || d < 0.001f) continue;
                                images.push_back(x1);
                                // The atom number counts from 1. Operator and deviation stay 0, as
                                // the search under test leaves them, so whole slots can be
                                // compared.
                                out[i].push_back({static_cast<int>(k) + 1, 0, d, 0.0f, T});
                            }
            }
        }
    }
    return out;
}

// The capacity is the larger of atoms x operators and trunc((dmax / 0.4)^3). At 3.2 A the cube
// gives 8^3 = 512, which beats 10 x 48 = 480 but not 20 x 48 = 960; at dmax = 0 the product 3 x 4
// = 12 remains.
TEST(MakeCoordination, CapacityRuleWithoutReservingIt) {
    struct Case {
        int atoms, operators;
        float dmax;
        int capacity;
    };
    for (const Case& c : {Case{1, 1, 3.2f, 512}, Case{10, 48, 3.2f, 512}, Case{20, 48, 3.2f, 960},
                          Case{1, 1, 0.4f, 1}, Case{3, 4, 0.0f, 12}, Case{2000, 192, 3.2f, 384000}}) {
        // Starts at a value no case expects, so a call that leaves the argument unset fails.
        int capacity = -1;
        Make_Coordination(c.atoms, c.operators, c.dmax, capacity);
        EXPECT_EQ(capacity, c.capacity) << c.atoms << " x " << c.operators;
        EXPECT_EQ(coordination.MAX_COOR, c.capacity);
        EXPECT_EQ(coordination.ATOM_COUNT, c.atoms);
        ASSERT_EQ(coordination.COORD_NUM.size(), static_cast<std::size_t>(c.atoms));
    }
    // 2000 atoms x 384000 slots would be gigabytes: nothing is held for empty lists.
    std::size_t reserved = 0;
    for (const auto& list : coordination.slots) reserved += list.capacity();
    EXPECT_EQ(reserved, 0u);
    // The accessors take the slot first and then the atom, both from 1. They return 0 for a slot
    // that is not filled and for atom 2001 of 2000.
    EXPECT_EQ(coordination.DIST(384000, 2000), 0.0f);
    EXPECT_EQ(coordination.N_COOATM(1, 2001), 0);
    Free_Coordination();
    EXPECT_EQ(coordination.ATOM_COUNT, 0);
    EXPECT_EQ(coordination.MAX_COOR, 0);
}

// The order of the slots matters as well as their content, since the listing and the angles follow
// it. The groups cover primitive and centred lattices, with and without right angles.
TEST(SearchDistances, SameSlotsInTheSameOrderAsTheDesignLoop) {
    struct Case {
        const char* group;
        Vec3 abc, angles;
        float dmax;
    };
    const Atom_Set atoms = atoms_of({{"Ca1", {0.13f, 0.27f, 0.41f}},
                                     {"O1", {0.0f, 0.5f, 0.25f}},
                                     {"O2", {0.61f, 0.08f, 0.93f}},
                                     {"Si1", {0.5f, 0.5f, 0.5f}}});
    for (const Case& c : {Case{"P 21/c", {6, 7, 8}, {90, 100, 90}, 3.5f}, Case{"C 2/c", {9, 6, 7}, {90, 105, 90}, 3.0f},
                          Case{"F d -3 m", {8, 8, 8}, {90, 90, 90}, 2.6f}, Case{"P -1", {5, 6, 7}, {70, 80, 100}, 4.0f}}) {
        const Cell_Type cell = make_cell(c.abc, c.angles);
        const SpaceGroup_Record g = group(c.group);
        const auto expected = design_search(c.dmax, cell, g, atoms);
        Search_Distances_Angles(c.dmax, 0.0f, cell, g, atoms);
        ASSERT_FALSE(Geom_Error_Flag) << c.group;
        std::size_t total = 0;
        for (int i = 1; i <= 4; ++i) {
            EXPECT_EQ(coordination.slots[i - 1], expected[i - 1]) << c.group << " atom " << i;
            EXPECT_EQ(coordination.COORD_NUM[i - 1], static_cast<int>(expected[i - 1].size()));
            total += expected[i - 1].size();
            for (int n = 1; n <= coordination.COORD_NUM[i - 1]; ++n) {
                EXPECT_EQ(coordination.N_SYMOP(n, i), 0);
                EXPECT_EQ(coordination.DIST_SIGMA(n, i), 0.0f);
            }
        }
        // Two empty lists would compare equal, so this makes sure that each case really finds
        // neighbours.
        EXPECT_GT(total, 4u) << c.group;
    }
}

TEST(SearchDistances, ImagesFarOutsideTheCellAreFound) {
    // The inversion image of x = 1.9 (a = 10) lies 2 A away only with t1 = 4, beyond the
    // design's window of 3 cells.
    const Cell_Type cell = make_cell({10, 10, 10}, {90, 90, 90});
    // The image is at -1.9 + 4 = 2.1, which is 0.2 of the 10 A edge from the atom; t1 = 3 gives
    // 1.1, already 8 A away.
    const Atom_Set atoms = atoms_of({{"Fe1", {1.9f, 0.0f, 0.0f}}});
    Search_Distances_Angles(3.0f, 0.0f, cell, group("P -1"), atoms);
    ASSERT_EQ(coordination.COORD_NUM[0], 1);
    EXPECT_NEAR(coordination.DIST(1, 1), 2.0f, 1e-5f);
    EXPECT_EQ(coordination.TRANSL(1, 1, 1), 4.0f);
}

TEST(SearchDistances, SpecialPositionsAndCoincidentAtoms) {
    // An atom on the mirror z = 0 of P m (x,y,-z): its mirror image is itself and is listed
    // once, under operator 1. Two atoms on one site are not neighbours of each other.
    const Cell_Type cell = make_cell({4, 5, 6}, {90, 90, 90});
    // The edges of 4, 5 and 6 A all exceed the 2 A limit, so no atom meets its own translates and
    // the counts come from the mirror alone.
    SpaceGroup_Record pm = group("P 1 1 m");
    const Atom_Set atoms = atoms_of({{"A", {0.1f, 0.2f, 0.0f}}, {"B", {0.1f, 0.2f, 0.0f}}, {"C", {0.1f, 0.2f, 0.3f}}});
    Search_Distances_Angles(2.0f, 0.0f, cell, pm, atoms);
    ASSERT_FALSE(Geom_Error_Flag);
    // Atom A: C at 1.8 A above and its mirror image 1.8 A below; nothing from B.
    ASSERT_EQ(coordination.COORD_NUM[0], 2);
    EXPECT_EQ(coordination.N_COOATM(1, 1), 3);
    EXPECT_EQ(coordination.N_COOATM(2, 1), 3);
    // Atom C: A and B once each (their mirror images coincide with them); C's own mirror
    // image is 3.6 A away.
    ASSERT_EQ(coordination.COORD_NUM[2], 2);
    // Neighbours come in the order of the atom list, hence A before B.
    EXPECT_EQ(coordination.N_COOATM(1, 3), 1);
    EXPECT_EQ(coordination.N_COOATM(2, 3), 2);
}

// Capacity trunc((1.0/0.4)^3) = 15. A short a axis (0.2 A) gives every atom ten translates
// of itself; the two Cl atoms, 1 A apart along c, add each other's translates.
Atom_Set crowded_atoms() {
    return atoms_of({{"Na1", {0, 0, 0}}, {"Cl1", {0, 0.5f, 0.5f}}, {"Cl2", {0.5f, 0.5f, 0.52f}}});
}

// Na1 has 5 translates on each side along a, 10 in all, and fits in 15. Cl1 has 10 of its own and
// 10 of Cl2, so it passes the capacity and the search stops there: its count stays 0 and Cl2 is
// not reached.
TEST(SearchDistances, TooManyNeighboursKeepsEarlierAtoms) {
    const Cell_Type cell = make_cell({0.2f, 10, 10}, {90, 90, 90});
    Search_Distances_Angles(1.0f, 0.0f, cell, group("P 1"), crowded_atoms());
    ASSERT_TRUE(Geom_Error_Flag);
    EXPECT_EQ(base::trim(Geom_Error_Message), " => Too many distances around atom: Cl1");
    EXPECT_EQ(coordination.COORD_NUM[0], 10);
    EXPECT_EQ(coordination.COORD_NUM[1], 0);
    EXPECT_EQ(coordination.COORD_NUM[2], 0);
}

TEST(SearchDistances, ListingOfDistancesAnglesAndInversionOperators) {
    const Cell_Type cell = make_cell({5, 5, 5}, {90, 90, 90});
    const Atom_Set one = atoms_of({{"Si1", {0, 0, 0}}});
    {
        const auto lines = run_listing(5.1f, 5.1f, cell, group("P -1"), one);
        ASSERT_GT(lines.size(), 20u);
        EXPECT_EQ(lines[0], "");
        EXPECT_EQ(lines[1], " => Symmetry operators combined with inversion centre:");
        EXPECT_EQ(lines[2].size(), 80u);
        // Operators are printed two to a line of 80 columns, the even number in the right half;
        // here the left half is blank.
        EXPECT_EQ(base::trim(lines[2]), std::string(35, ' ') + " => SYMM( 2): -x,-y,-z");
        EXPECT_EQ(lines[3], std::string(80, ' '));
        EXPECT_EQ(lines[6], "    -------------------------------------------------------------------");
        EXPECT_EQ(lines[7], "    Distances less than  5.1000  to atom: Si1    0.0000  0.0000  0.0000");
        EXPECT_EQ(lines[13],
                  " Orig. extr. p.equiv.           Distance      x_ext   y_ext   z_ext  (tx,ty,tz)     Sym. op.");
        EXPECT_EQ(base::trim(lines[16]),
                  "    1   1   1  (Si1  )-(Si1  ):   5.0000    -1.0000  0.0000  0.0000  (-1,0,0)       x,y,z");
        // Angles: slots 1 (-1,0,0) and 2 (0,-1,0).
        const auto it = std::find(lines.begin(), lines.end(), "   -  Angles around atom: Si1    0.0000  0.0000  0.0000");
        ASSERT_NE(it, lines.end());
        EXPECT_EQ(*(it - 1), "   -------------------------------------------------------");
        EXPECT_EQ(*(it + 3), "");
        EXPECT_EQ(*(it + 4), "     Atm-1   Atm-2   Atm-3            d12 =  5.0000  d23 =  5.0000   d13 =  7.0711");
        EXPECT_EQ(*(it + 5), "    (Si1  )-(Si1  )-(Si1  ):  90.000");
        EXPECT_EQ(*(it + 6), "    (Si1  )-(Si1  )-(Si1  ):  45.000");
        EXPECT_EQ(*(it + 8),
                  "         (Si1  ) : -1.0000  0.0000  0.0000  (Si1  ) :  0.0000 -1.0000  0.0000");
    }
    {
        // Two atoms on one site, both neighbours of a third: no triangle, no angle lines.
        const auto lines = run_listing(3.0f, 3.0f, make_cell({10, 10, 10}, {90, 90, 90}), group("P 1"),
                                       atoms_of({{"A", {0, 0, 0}}, {"B", {0.2f, 0, 0}}, {"C", {0.2f, 0, 0}}}));
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return base::starts_with(l, "     Atm-1"); }),
                  0);
        for (const std::string& l : lines) EXPECT_EQ(l.find("NaN"), std::string::npos) << l;
    }
    {
        const auto lines = run_listing(1.0f, 0.0f, cell, group("F m -3 m"), atoms_of({}));
        // Two heading lines and 12 lines of two operators, 25 to 48; the loop checks the odd
        // number that opens each line, 25 to 47.
        ASSERT_EQ(lines.size(), 14u);
        for (int l = 2; l < 14; ++l) {
            EXPECT_EQ(lines[l].size(), 80u);
            EXPECT_EQ(lines[l].substr(0, 12), " => SYMM(" + base::fmt_I(25 + 2 * (l - 2), 2).substr(0, 2) + ")");
        }
    }
}

}  // namespace
