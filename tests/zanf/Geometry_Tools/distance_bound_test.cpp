// The distance report on cells far smaller than the distance asked: tens of thousands of
// neighbours per atom, the duplicate test still taking every special-position image once,
// and the search ending at the record's capacity with its message.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "base/Text.h"
#include "zanf/CellMetrics_Tools.h"
#include "zanf/Geometry_Tools.h"

namespace {

using namespace Geometry_Tools;

Cell_Type rhombohedral_cell(float a, float alpha) {
    Cell_Type cell;
    const Vec3 no_std = {0, 0, 0};
    CellMetrics_Tools::SET_CRYSTAL_CELL({a, a, a}, {alpha, alpha, alpha}, cell, "AC", &no_std, &no_std);
    return cell;
}
Cell_Type cubic_cell(float a) { return rhombohedral_cell(a, 90.0f); }

SpaceGroup_Record group(const char* symbol) {
    SpaceGroup_Record g;
    SpaceGroup_Tools::Set_SpaceGroup(symbol, g);
    EXPECT_GT(g.GENERAL_MULTIPLICITY, 0) << symbol;
    return g;
}

Atom_Set one_atom(const char* label, Vec3 x) {
    Atom_Set set;
    Atom_Tools::Atom_Record a;
    a.LABEL = label;
    a.X = x;
    set.ATOM.push_back(a);
    set.N_ATOMS = 1;
    return set;
}

// The lattice vectors (i, j, k) other than zero with i^2 + j^2 + k^2 <= n2.
int lattice_points_within(int n2) {
    int count = 0;
    for (int i = -5; i <= 5; ++i)
        for (int j = -5; j <= 5; ++j)
            for (int k = -5; k <= 5; ++k) count += (i || j || k) && i * i + j * j + k * k <= n2;
    return count;
}

}  // namespace

// An atom on (or within 0.0004 of) the site of all eight operators of P m m m, in a cell of
// 1 A, out to 4.5 A: each lattice vector once (radius^2 20.25, no vector on the sphere), under
// the first operator; the images of the other seven operators are the same positions, also
// where they lie on either side of x = 0, and past the first hundreds of images.
TEST(DistanceBound, SpecialPositionImagesAreListedOnceAmongManyNeighbours) {
    const int expected = lattice_points_within(20);
    ASSERT_GT(expected, 300);
    for (const Vec3 x : {Vec3{0, 0, 0}, Vec3{0.0004f, 0, 0}, Vec3{0.5f, 0.0004f, 0.5f}}) {
        Distance_Angle_Report(4.5f, 0.0f, cubic_cell(1.0f), group("P m m m"), one_atom("C1", x));
        ASSERT_FALSE(Geom_Error_Flag) << x[0];
        ASSERT_EQ(coordination.COORD_NUM[0], expected) << x[0] << " " << x[1];
        const auto& slots = coordination.slots[0];
        EXPECT_TRUE(std::all_of(slots.begin(), slots.end(), [](const Neighbour_Slot& s) { return s.symop == 1; }));
        EXPECT_TRUE(std::all_of(slots.begin(), slots.end(),
                                [](const Neighbour_Slot& s) { return s.dist >= 0.999f && s.dist <= 4.5f; }));
    }
}

// 0.3 A cell, 25 A: some 2.4 million positions in the sphere against a capacity of
// trunc((25 / 0.4)^3) = 244140 neighbours per atom. The search stops at the first one beyond
// the capacity with the capacity message, the record holding the slots found.
TEST(DistanceBound, TinyCellEndsAtTheCapacityWithItsMessage) {
    Distance_Angle_Report(25.0f, 0.0f, cubic_cell(0.3f), group("P 1"), one_atom("C1", {0, 0, 0}));
    ASSERT_TRUE(Geom_Error_Flag);
    EXPECT_EQ(base::trim(Geom_Error_Message), " => Too many distances around atom:  C1");
    EXPECT_EQ(coordination.MAX_COOR, 244140);
    EXPECT_EQ(coordination.COORD_NUM[0], 0);
    EXPECT_EQ(coordination.slots[0].size(), 244140u);
}

// A flat cell (alpha = beta = gamma = 118 deg, volume 0.36 A3 for a = 1 A): the lattice points
// within 5.5 A reach t = +-13 along each axis, in a thin slab of the box. The neighbours are
// exactly the lattice vectors of length <= 5.5, counted here in double precision over the whole
// box (none lies within 1e-3 A of the sphere).
TEST(DistanceBound, FlatCellFindsEveryLatticeVectorWithinTheDistance) {
    const Cell_Type cell = rhombohedral_cell(1.0f, 118.0f);
    int expected = 0;
    for (int i = -40; i <= 40; ++i)
        for (int j = -40; j <= 40; ++j)
            for (int k = -40; k <= 40; ++k) {
                double x[3] = {0, 0, 0};
                for (int r = 0; r < 3; ++r)
                    x[r] = double(cell.Cr_Orth_cel[r][0]) * i + double(cell.Cr_Orth_cel[r][1]) * j +
                           double(cell.Cr_Orth_cel[r][2]) * k;
                const double d = std::sqrt(x[0] * x[0] + x[1] * x[1] + x[2] * x[2]);
                ASSERT_GT(std::fabs(d - 5.5), 1e-3) << i << " " << j << " " << k;
                expected += (i || j || k) && d <= 5.5;
            }
    ASSERT_GT(expected, 1500);
    Distance_Angle_Report(5.5f, 0.0f, cell, group("P 1"), one_atom("C1", {0, 0, 0}));
    ASSERT_FALSE(Geom_Error_Flag);
    EXPECT_EQ(coordination.COORD_NUM[0], expected);
}

// The same cell nearly flat (119.99 deg, 0.026 A3) out to 25 A: a box of 1661 translations
// along each axis, some 2.5 million lattice points in the sphere; the search ends at the
// capacity with its message.
TEST(DistanceBound, NearlyFlatCellEndsAtTheCapacityWithItsMessage) {
    Distance_Angle_Report(25.0f, 0.0f, rhombohedral_cell(1.0f, 119.99f), group("P 1"), one_atom("C1", {0, 0, 0}));
    ASSERT_TRUE(Geom_Error_Flag);
    EXPECT_EQ(base::trim(Geom_Error_Message), " => Too many distances around atom:  C1");
    EXPECT_EQ(coordination.slots[0].size(), 244140u);
}

// Sites of P 2 in a small cell out to 4 A, each atom's neighbours against a count in double
// precision of the distinct positions R x + t (each taken once, within 0.001 of an earlier one
// or of the central atom being the same): an atom on the two-fold axis (its two images equal
// bit for bit), a second atom on that very site, one whose images differ by a lattice
// translation (0.5, 0.1, 0.5 and -0.5, 0.1, -0.5), and one in general position.
TEST(DistanceBound, RepeatedAndEquivalentImagesAreListedOnce) {
    Cell_Type cell;
    const Vec3 no_std = {0, 0, 0};
    CellMetrics_Tools::SET_CRYSTAL_CELL({1.2f, 1.4f, 1.6f}, {90.0f, 97.0f, 90.0f}, cell, "AC", &no_std, &no_std);
    const SpaceGroup_Record g = group("P 1 2 1");
    const Vec3 sites[4] = {{0, 0, 0}, {0, 0, 0}, {0.5f, 0.1f, 0.5f}, {0.1f, 0.2f, 0.3f}};
    Atom_Set atoms;
    for (int a = 0; a < 4; ++a) {
        Atom_Tools::Atom_Record r;
        r.LABEL = std::string("C").append(std::to_string(a + 1));
        r.X = sites[a];
        atoms.ATOM.push_back(r);
    }
    atoms.N_ATOMS = 4;
    const double dmax = 4.0;
    Distance_Angle_Report(static_cast<float>(dmax), 0.0f, cell, g, atoms);
    ASSERT_FALSE(Geom_Error_Flag) << Geom_Error_Message;
    auto image = [](const Vec3& x, int op) {
        return op == 0 ? std::array<double, 3>{x[0], x[1], x[2]} : std::array<double, 3>{-x[0], x[1], -x[2]};
    };
    for (int i = 0; i < 4; ++i) {
        int expected = 0, second_operator = 0;
        for (int k = 0; k < 4; ++k) {
            std::vector<std::array<double, 3>> taken = {{sites[i][0], sites[i][1], sites[i][2]}};
            for (int op = 0; op < 2; ++op)
                for (int t0 = -8; t0 <= 8; ++t0)
                    for (int t1 = -8; t1 <= 8; ++t1)
                        for (int t2 = -8; t2 <= 8; ++t2) {
                            const std::array<double, 3> r = image(sites[k], op);
                            const std::array<double, 3> p = {r[0] + t0, r[1] + t1, r[2] + t2};
                            double c[3], d2 = 0.0;
                            for (int q = 0; q < 3; ++q) {
                                c[q] = 0.0;
                                for (int s = 0; s < 3; ++s) c[q] += double(cell.Cr_Orth_cel[q][s]) * (p[s] - sites[i][s]);
                                d2 += c[q] * c[q];
                            }
                            if (std::sqrt(d2) > dmax) continue;
                            const bool seen = std::any_of(taken.begin(), taken.end(), [&](const std::array<double, 3>& e) {
                                return std::fabs(e[0] - p[0]) + std::fabs(e[1] - p[1]) + std::fabs(e[2] - p[2]) <= 0.001;
                            });
                            if (seen) continue;
                            taken.push_back(p);
                            ++expected;
                            second_operator += op == 1;
                        }
        }
        EXPECT_EQ(coordination.COORD_NUM[i], expected) << "atom " << i + 1;
        const auto& slots = coordination.slots[i];
        EXPECT_EQ(std::count_if(slots.begin(), slots.end(), [](const Neighbour_Slot& s) { return s.symop == 2; }),
                  second_operator)
            << "atom " << i + 1;
    }
}
