// Atom services: cell atom storage, expansion of atoms into the cell, labels of positions,
// peaks, magnetic atoms, conversions and the listing.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "base/Units.h"
#include "tests/zanf/atom_list_fixture.h"
#include "zanf/Atom_Tools.h"
#include "zanf/CellMetrics_Tools.h"
#include "zanf/SpaceGroup_Tools.h"
#include "zanf/SpaceGroup_Tools/Basics.h"

namespace {

using Atom_Tools::Atom_Record;
using Atom_Tools::Atom_Set;
using Atom_Tools::Cell_Atoms_Record;
using CellMetrics_Tools::Cell_Type;
using SpaceGroup_Tools::SpaceGroup_Record;
using Vec3 = Vector3D_Tools::Vec3;

// The tests that read printed output hand this number to the listing calls, and lines_of captures
// the same unit, so both sides have to use the one constant.
constexpr int UNIT = 77;

using atom_list_fixture::cubic;
using atom_list_fixture::group;

// Fields not named here keep the defaults of Atom_Record, so tests set MULT, BISO, CHARGE or the U
// tensor afterwards. The default occupancy of 1 matters because the record's own default is 0.
Atom_Record atom(const std::string& label, const std::string& symbol, Vec3 x, float occ = 1.0f) {
    Atom_Record a;
    a.LABEL = label;
    a.CHEM_SYMBOL = symbol;
    a.X = x;
    a.OCC = occ;
    return a;
}

using atom_list_fixture::label;
using atom_list_fixture::set_of;

// Binds the capture to UNIT, so a test passes only a callable that prints and gets the printed
// lines back in order, blank ones included.
template <class F>
std::vector<std::string> lines_of(F&& fn) {
    return atom_list_fixture::unit_lines(UNIT, fn);
}

// ---- Cell atom storage ----------------------------------------------------------------------

TEST(CellAtoms, AllocateSizesClearsAndKeepsExtents) {
    Cell_Atoms_Record r;
    // Storage is sized as atoms times operators, 3 x 8 = 24. With a radius of 0 the neighbour
    // capacity takes that same number.
    Atom_Tools::Allocate_Cell_Atoms(3, 8, 0.0f, r);
    EXPECT_EQ(r.N_ATOMS, 24);
    EXPECT_EQ(r.capacity, 24);
    EXPECT_EQ(r.neighbour_capacity, 24);
    ASSERT_EQ(r.LABELS.size(), 24u);
    for (const auto& l : r.LABELS) EXPECT_EQ(l, "");
    EXPECT_EQ(r.XYZ.size(), 24u);
    EXPECT_EQ(r.EXTRA_VALUES.size(), 24u);
    // The neighbour tables come from this separate call and grow with the square of the capacity.
    // The shifts are nested, 24 rows of 24, while the pair labels form one flat list of 576.
    Atom_Tools::Allocate_Neighbour_Storage(r);
    ASSERT_EQ(r.NEIGHBOUR_SHIFT.size(), 24u);
    EXPECT_EQ(r.NEIGHBOUR_SHIFT[23].size(), 24u);
    EXPECT_EQ(r.PAIR_LABELS.size(), 24u * 24u);

    // A second call keeps the extents and clears everything again.
    r.LABELS[0] = "Fe1_1";
    // Entry 3 lies beyond the two atoms of the next allocation, so finding it zeroed shows that
    // clearing covers the whole capacity and not just the atoms in use.
    r.XYZ[3] = {0.5f, 0.5f, 0.5f};
    r.NEIGHBOUR_DIST[2][5] = 2.5f;
    r.PAIR_COUNT = 7;
    // Needs only 1 x 2 = 2 entries. The count drops to 2 but the capacity stays at 24, which is
    // why indices 3 and [2][5] can still be read below.
    Atom_Tools::Allocate_Cell_Atoms(1, 2, 0.0f, r);
    EXPECT_EQ(r.N_ATOMS, 2);
    EXPECT_EQ(r.capacity, 24);
    EXPECT_EQ(r.LABELS.size(), 24u);
    EXPECT_EQ(r.LABELS[0], "");
    EXPECT_EQ(r.XYZ[3], (Vec3{0, 0, 0}));
    EXPECT_EQ(r.NEIGHBOUR_DIST[2][5], 0.0f);
    // Neither allocation nor release touches PAIR_COUNT, so code that reuses a record must set it
    // again before relying on it.
    EXPECT_EQ(r.PAIR_COUNT, 7);

    // Releasing empties the vectors but leaves the counts, so N_ATOMS is no valid loop bound after
    // this call.
    Atom_Tools::Free_Cell_Atoms(r);
    EXPECT_TRUE(r.LABELS.empty());
    EXPECT_TRUE(r.NEIGHBOUR_ATOM.empty());
    EXPECT_EQ(r.N_ATOMS, 2);
    EXPECT_EQ(r.PAIR_COUNT, 7);
    Atom_Tools::Free_Cell_Atoms(r);  // nothing held: nothing happens
}

TEST(CellAtoms, NeighbourCapacityFromRadius) {
    Cell_Atoms_Record r;
    // One atom and one operator would need a single entry. The positive radius sets the neighbour
    // capacity instead, with 92.56 giving 93 whole entries, and leaves the atom count at 1.
    Atom_Tools::Allocate_Cell_Atoms(1, 1, 5.5f, r);  // 0.74048 x 125 = 92.56
    EXPECT_EQ(r.neighbour_capacity, 93);
    EXPECT_EQ(r.N_ATOMS, 1);
}

// F1: a record of many entries holds no neighbour storage until it is asked for, so 50 atoms
// in a group of 192 operators cost kilobytes, not gigabytes.
TEST(CellAtoms, LargeRecordHoldsNoQuadraticStorage) {
    Cell_Atoms_Record r;
    // 50 x 192 = 9600 positions. One table over all pairs would hold 9600 x 9600 = 92,160,000
    // entries, so only the storage that grows linearly is made here, while neighbour_capacity
    // records the size for later.
    Atom_Tools::Allocate_Cell_Atoms(50, 192, 0.0f, r);
    EXPECT_EQ(r.N_ATOMS, 9600);
    EXPECT_EQ(r.neighbour_capacity, 9600);
    EXPECT_EQ(r.XYZ.size(), 9600u);
    EXPECT_TRUE(r.NEIGHBOUR_ATOM.empty());
    EXPECT_TRUE(r.NEIGHBOUR_DIST.empty());
    EXPECT_TRUE(r.NEIGHBOUR_SHIFT.empty());
    EXPECT_TRUE(r.PAIR_VALUES.empty());
    EXPECT_TRUE(r.PAIR_LABELS.empty());
}

// ---- Expansion into a new atom list ---------------------------------------------------------

TEST(ExpandAtomSet, CentricGroupSumsCoincidingImages) {
    const SpaceGroup_Record g = group("P -1");
    // Inversion maps the origin onto itself, so Fe0 gives one position and its two images of 0.5
    // add up to 1.0. Fe1 lies on a general position and gives two, which makes three atoms in all.
    // Its z of 1.3 starts outside the cell to exercise the reduction.
    Atom_Set atoms = set_of({atom("Fe0", "Fe", {0, 0, 0}, 0.5f), atom("Fe1", "Fe", {0.1f, 0.2f, 1.3f}, 1.0f)});
    atoms.ATOM[0].MULT = 1;
    // The given multiplicity shows what is carried over: the first position of an atom keeps its
    // MULT of 2, while an added image gets 1.
    atoms.ATOM[1].MULT = 2;
    Atom_Set out;
    Atom_Tools::Expand_Atom_Set_To_Cell(g, atoms, out, false);
    ASSERT_EQ(out.N_ATOMS, 3);
    EXPECT_EQ(out.ATOM[0].LABEL, "Fe0");
    EXPECT_FLOAT_EQ(out.ATOM[0].OCC, 1.0f);  // twice its occupancy
    EXPECT_EQ(out.ATOM[1].LABEL, "Fe1");
    EXPECT_EQ(out.ATOM[1].MULT, 2);
    EXPECT_NEAR(out.ATOM[1].X[2], 0.3f, 1e-6f);  // reduced into the cell
    EXPECT_EQ(out.ATOM[2].LABEL, "Fe1_2");
    EXPECT_EQ(out.ATOM[2].MULT, 1);
    // The image of Fe1 is -x brought back into the cell: -0.1 becomes 0.9, and -1.3 becomes 0.7
    // after adding 2.
    EXPECT_NEAR(out.ATOM[2].X[0], 0.9f, 1e-6f);
    EXPECT_NEAR(out.ATOM[2].X[2], 0.7f, 1e-6f);

    // Inactive atoms are left out of the expansion. Since out still holds three atoms from the
    // first call, the empty result also shows that the output is replaced and not appended to.
    for (auto& a : atoms.ATOM) a.ACTIVE = false;
    Atom_Tools::Expand_Atom_Set_To_Cell(g, atoms, out, false);
    EXPECT_EQ(out.N_ATOMS, 0);
    EXPECT_TRUE(out.ATOM.empty());
}

TEST(ExpandAtomSet, AllOperatorsOfACentredGroup) {
    const SpaceGroup_Record g = group("F m -3 m");
    Atom_Set atoms = set_of({atom("Na1", "Na", {0, 0, 0}, 1.0f)});
    Atom_Set out;
    // With true the centring translations are applied as well, giving 192 operators. The origin
    // has 4 distinct positions, each reached 192 / 4 = 48 times, and the occupancies are summed
    // without being normalised, hence 48.
    Atom_Tools::Expand_Atom_Set_To_Cell(g, atoms, out, true);
    ASSERT_EQ(out.N_ATOMS, 4);
    EXPECT_FLOAT_EQ(out.ATOM[0].OCC, 48.0f);
    EXPECT_EQ(out.ATOM[3].LABEL, "Na1_4");
    // With false the face-centring copies are left out, so the remaining operators all return the
    // origin and one atom is left.
    Atom_Tools::Expand_Atom_Set_To_Cell(g, atoms, out, false);
    EXPECT_EQ(out.N_ATOMS, 1);
}

TEST(LabelPairs, KeyOfTwoNamesAndItsMatch) {
    // Each name is cut at its underscore and its stem fills a field of four characters, so the key
    // has eight characters whatever the position numbers are.
    const std::string key = Atom_Tools::Label_Pair_Text("Fe_1", "O_12");
    EXPECT_EQ(key, "Fe  O   ");
    // The two names may come in either order, and their numbers play no part: O_3 with Fe_2 fits a
    // key made from Fe_1 and O_12.
    EXPECT_TRUE(Atom_Tools::Label_Pair_Matches("O_3", "Fe_2", key));
    EXPECT_TRUE(Atom_Tools::Label_Pair_Matches("Fe_3", "O_2", key));
    // A name without an underscore does not match, even though its text equals the stem stored in
    // the key.
    EXPECT_FALSE(Atom_Tools::Label_Pair_Matches("Fe", "O_2", key));
    // A first stem over four characters is overwritten from position 5 by the second.
    EXPECT_EQ(Atom_Tools::Label_Pair_Text("Oxygen_1", "Ca_2"), "OxygCa  ");
}

TEST(AtomArrays, ConversionsBothWays) {
    Atom_Tools::Atom_Arrays_Record arr;
    arr.count = 2;
    arr.labels = {"Fe1", "O2"};
    arr.coordinates = {{0.1f, 0.2f, 0.3f}, {0.5f, 0.5f, 0.5f}};
    arr.charges = {3.0f, -2.0f};
    arr.moments = {4.5f, 0.0f};
    // Gives how many free variables per atom are transferred, so each row of free_variables must
    // hold at least that many values.
    arr.free_extent = 2;
    arr.free_variables = {{1.0f, 2.0f}, {3.0f, 4.0f}};
    Atom_Set atoms;
    Atom_Tools::Allocate_Atom_List(2, atoms);
    // BISO and WYCKOFF get values other than their defaults to tell overwritten fields from kept
    // ones: the conversion sets BISO back to 0 but leaves WYCKOFF at "a".
    atoms.ATOM[1].BISO = 2.0f;
    atoms.ATOM[1].WYCKOFF = "a";
    Atom_Tools::Arrays_To_Atom_Set(arr, atoms);
    EXPECT_EQ(atoms.ATOM[0].CHEM_SYMBOL, "Fe");
    // The symbol comes from the start of the label. "Fe1" gives "Fe", whereas "O2" keeps its
    // digit, so this field need not be a bare element symbol.
    EXPECT_EQ(atoms.ATOM[1].CHEM_SYMBOL, "O2");
    EXPECT_EQ(atoms.ATOM[1].MULT, 1);
    EXPECT_EQ(atoms.ATOM[1].OCC, 1.0f);
    EXPECT_EQ(atoms.ATOM[1].BISO, 0.0f);
    EXPECT_EQ(atoms.ATOM[1].WYCKOFF, "a");
    EXPECT_EQ(atoms.ATOM[1].FREE_VAR[1], 4.0f);
    EXPECT_EQ(atoms.ATOM[0].MOMENT, 4.5f);
    EXPECT_EQ(atoms.ATOM[1].CHARGE, -2.0f);

    Atom_Tools::Atom_Arrays_Record back;
    back.labels.resize(2);
    back.coordinates.resize(2);
    back.charges = {9.0f, 9.0f};
    // An extent of 1 takes just the first free variable of each atom, so the second atom's {3, 4}
    // arrives as 3. The count is not set here because the conversion fills it in.
    back.free_extent = 1;
    back.free_variables = {{0.0f}, {0.0f}};
    Atom_Tools::Atom_Set_To_Arrays(atoms, back);
    EXPECT_EQ(back.count, 2);
    EXPECT_EQ(back.labels[1], "O2");
    EXPECT_EQ(back.coordinates[0], arr.coordinates[0]);
    EXPECT_EQ(back.free_variables[1][0], 3.0f);
    EXPECT_EQ(back.charges[0], 9.0f);  // not written
}

// ---- Magnetic atoms -------------------------------------------------------------------------

TEST(MagAtoms, DefaultsAndOptions) {
    Atom_Tools::Mag_Atom_Set s;
    // Without the optional arguments the option flag stays off and the axis points along z.
    Atom_Tools::Make_Mag_Atom_Set(3, s);
    EXPECT_FALSE(s.OPT_FLAG);
    EXPECT_EQ(s.OPT_VALUE, 0);
    EXPECT_EQ(s.AXIS, (Vec3{0, 0, 1}));
    ASSERT_EQ(s.MAG_ATOM.size(), 3u);
    EXPECT_EQ(s.MAG_ATOM[2].MULT, 1);
    EXPECT_EQ(s.MAG_ATOM[2].INFO, "");
    EXPECT_EQ(s.MAG_ATOM[2].WYCKOFF, ".");
    EXPECT_EQ(s.MAG_ATOM[2].block_8, "none");

    // Supplying the option value turns the flag on and stores the value and axis. The set shrinks
    // from three atoms to one, as a new allocation replaces the old list.
    Atom_Tools::Make_Mag_Atom_Set(1, s, 4, Vec3{1, 0, 0});
    EXPECT_TRUE(s.OPT_FLAG);
    EXPECT_EQ(s.OPT_VALUE, 4);
    EXPECT_EQ(s.AXIS, (Vec3{1, 0, 0}));
    EXPECT_EQ(s.N_ATOMS, 1);
    EXPECT_EQ(s.MAG_ATOM.size(), 1u);

    // Both arrays get the same value at the same index, so the checks after the reset can tell
    // them apart: FREE_VAR is zeroed while its multipliers survive. Reusing an atom therefore
    // carries old multipliers along.
    s.MAG_ATOM[0].FREE_VAR_MULT[3] = 2.0f;
    s.MAG_ATOM[0].FREE_VAR[3] = 2.0f;
    s.MAG_ATOM[0].block_3[100] = 1.0f;
    Atom_Tools::Reset_Mag_Atom(s.MAG_ATOM[0]);
    EXPECT_EQ(s.MAG_ATOM[0].FREE_VAR_MULT[3], 2.0f);  // left as it was
    EXPECT_EQ(s.MAG_ATOM[0].FREE_VAR[3], 0.0f);
    EXPECT_EQ(s.MAG_ATOM[0].block_3[100], 0.0f);

    Atom_Tools::Free_Mag_Atom_Set(s);
    EXPECT_TRUE(s.MAG_ATOM.empty());
    EXPECT_EQ(s.N_ATOMS, 1);
}

// ---- Positions in the cell ------------------------------------------------------------------

TEST(EquivalentPositions, SpecialAndGeneralPositionsOfFm3m) {
    const SpaceGroup_Record g = group("F m -3 m");
    Atom_Set atoms = set_of({atom("Na1", "Na", {0, 0, 0}), atom("Fe1", "Fe", {0.11f, 0.23f, 0.37f})});
    Cell_Atoms_Record r;
    // Sized for the worst case, in which each atom takes a general position: 2 x 192 = 384
    // entries, of which 196 get used.
    Atom_Tools::Allocate_Cell_Atoms(2, g.GENERAL_MULTIPLICITY, 0.0f, r);
    // The atom set is also an output, since the number of distinct positions found is written to
    // each MULT. The arguments before the group are the output unit, the switch for printing, and
    // the choice of whether centring is applied.
    Atom_Tools::Expand_Atoms_In_Cell(6, false, 1, g, atoms, r);
    EXPECT_EQ(atoms.ATOM[0].MULT, 4);
    EXPECT_EQ(atoms.ATOM[1].MULT, 192);
    EXPECT_EQ(r.N_ATOMS, 196);
    EXPECT_EQ(r.LABELS[0], "Na1_1");
    // Positions are packed atom after atom without gaps. Na1 fills entries 0 to 3, so Fe1 begins
    // at 4.
    EXPECT_EQ(r.LABELS[4], "Fe1_1");
    EXPECT_EQ(r.LABELS[4 + 98], "Fe1_99");
    // The number after the underscore has two digits here, so from the 100th position on it turns
    // into asterisks and labels stop being unique. The list built further down writes 100 in full.
    EXPECT_EQ(r.LABELS[4 + 99], "Fe1_**");

    // With 0 the four centring translations are left out: 4 / 4 = 1 and 192 / 4 = 48, together 49.
    // The earlier MULT values are overwritten, not added to.
    Atom_Tools::Expand_Atoms_In_Cell(6, false, 0, g, atoms, r);
    EXPECT_EQ(atoms.ATOM[0].MULT, 1);
    EXPECT_EQ(atoms.ATOM[1].MULT, 48);
    EXPECT_EQ(r.N_ATOMS, 49);

    Atom_Tools::Equivalent_Positions_List list;
    // Counts the positions afresh with centring included, so the multiplicities of 1 and 48 left
    // in atoms by the previous call do not affect the 4 and 192 expected here.
    Atom_Tools::List_Equivalent_Positions(g, cubic(5.0f), atoms, list);
    ASSERT_EQ(list.Atom_Count, 2);
    EXPECT_EQ(list.Atoms[0].Position_Count, 4);
    EXPECT_EQ(list.Atoms[1].Position_Count, 192);
    EXPECT_EQ(list.Atoms[1].Position_Labels[99], "Fe1_100");
    EXPECT_EQ(list.Atoms[1].Atom_Symbol, "Fe");
    for (const Vec3& p : list.Atoms[1].Positions)
        for (float c : p) {
            EXPECT_GE(c, 0.0f);
            // The upper bound is strict because a coordinate of 1 would be the same position as 0.
            EXPECT_LT(c, 1.0f);
        }
}

TEST(EquivalentPositions, PrintedListingAndStoredFirstPosition) {
    const SpaceGroup_Record g = group("P -1");
    // The x of 1.25 shows a difference between the entries: the first position is stored and
    // printed as given, while the image -1.25 is brought into the cell as 0.75.
    Atom_Set atoms = set_of({atom("O1", "O", {1.25f, 0.5f, 0.5f})});
    atoms.ATOM[0].CHARGE = -2.0f;
    Cell_Atoms_Record r;
    Atom_Tools::Allocate_Cell_Atoms(1, 2, 0.0f, r);
    const auto lines = lines_of([&] { Atom_Tools::Expand_Atoms_In_Cell(UNIT, true, 1, g, atoms, r); });
    const std::vector<std::string> expected = {
        "",
        "     LIST OF ATOMS INSIDE THE CONVENTIONAL UNIT CELL ",
        "     =============================================== ",
        "",
        "",
        " => Equivalent positions of atom: O1",
        "       O1_1      1.25000   0.50000   0.50000   M =  0.000 Q = -2.000",
        "       O1_2      0.75000   0.50000   0.50000   M =  0.000 Q = -2.000",
        "",
        ""};
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(r.XYZ[0], (Vec3{1.25f, 0.5f, 0.5f}));
    // The charge of the atom is copied to each of its positions, the generated image included.
    EXPECT_EQ(r.CHARGES[1], -2.0f);
}

// F4: positions near a special position count alike wherever the site lies in the cell:
// 0.00005 and its image 0.99995 are one position, as are 0.49995 and 0.50005.
TEST(EquivalentPositions, NearestImageComparison) {
    const SpaceGroup_Record g = group("P -1");
    // Atoms A and B both lie 0.0001 from their inversion image, A across the cell face and B
    // across the centre. Plain subtraction would give 0.9999 for A and count two positions. C,
    // with images at 0.1 and 0.9, is the control that must stay at two.
    Atom_Set atoms = set_of({atom("A", "Fe", {0.00005f, 0, 0}), atom("B", "Fe", {0.49995f, 0, 0}),
                             atom("C", "Fe", {0.1f, 0, 0})});
    Atom_Tools::Equivalent_Positions_List list;
    Atom_Tools::List_Equivalent_Positions(g, cubic(5.0f), atoms, list);
    EXPECT_EQ(list.Atoms[0].Position_Count, 1);
    EXPECT_EQ(list.Atoms[1].Position_Count, 1);
    EXPECT_EQ(list.Atoms[2].Position_Count, 2);
}

TEST(EquivalentPositions, LongLabelKeepsItsNumber) {
    const SpaceGroup_Record g = group("P -1");
    Atom_Set atoms = set_of({atom("ABCDEFGHIJKLMNOPQRST", "Fe", {0.1f, 0.2f, 0.3f})});
    Atom_Tools::Equivalent_Positions_List list;
    Atom_Tools::List_Equivalent_Positions(g, cubic(5.0f), atoms, list);
    // The 20-character label is cut to 18 so that "_2" still fits within 20. Cutting the finished
    // text instead would give all positions of the atom the same label.
    EXPECT_EQ(list.Atoms[0].Position_Labels[1], "ABCDEFGHIJKLMNOPQR_2");
}

TEST(EquivalentPositions, EmptySetPrintsHeadingOnly) {
    const SpaceGroup_Record g = group("P -1");
    Atom_Set atoms;
    Atom_Tools::Equivalent_Positions_List list;
    const auto lines = lines_of([&] { Atom_Tools::List_Equivalent_Positions(g, cubic(5.0f), atoms, list, UNIT); });
    // The six lines are the heading, written before any atom is looked at. The unit is an optional
    // last argument, left out by the tests that need only the list.
    EXPECT_EQ(lines.size(), 6u);
    EXPECT_EQ(list.Atom_Count, 0);
}

// ---- Peaks ----------------------------------------------------------------------------------

TEST(Peaks, NewPeaksMatchedAtomsFirstAndNearestImage) {
    const SpaceGroup_Record p1 = group("P 1");
    const Cell_Type cell = cubic(10.0f);
    // Each peak holds x, y, z and a height. A peak that becomes a new atom stores its height as
    // the occupancy, hence the 3.0 checked for the second one.
    const std::vector<std::array<float, 4>> peaks = {{0.2f, 0.2f, 0.2f, 5.0f}, {0.6f, 0.1f, 0.1f, 3.0f}};
    Atom_Set none;
    Atom_Set out;
    Atom_Tools::Assign_Peaks_To_Atoms(cell, none, 2, peaks, p1, out);
    ASSERT_EQ(out.N_ATOMS, 2);
    EXPECT_EQ(out.ATOM[0].LABEL, "Pk_1");
    EXPECT_EQ(out.ATOM[1].LABEL, "Pk_2");
    EXPECT_EQ(out.ATOM[1].OCC, 3.0f);

    // Ten atoms, the last one matched by peak 1; peak 2 across the cell face of atom 1 (F5).
    std::vector<Atom_Record> list;
    for (int i = 0; i < 10; ++i) list.push_back(atom(label("C", i + 1), "C", {0.001f, 0.05f * i + 0.3f, 0.1f}));
    // Moves the tenth atom to within 0.01 x 10 = 0.1 of peak 1, so the match falls on the last
    // entry and the reordering becomes visible.
    list[9].X = {0.2f, 0.2f, 0.21f};
    // Peak 2 and atom 1 differ by 0.998 in x, but only by 0.002 across the face, which is 0.02 in
    // this cell of edge 10. Peak 3 has no atom nearby and becomes the eleventh entry.
    const std::vector<std::array<float, 4>> peaks2 = {
        {0.2f, 0.2f, 0.2f, 5.0f}, {0.999f, 0.3f, 0.1f, 4.0f}, {0.3f, 0.6f, 0.8f, 2.0f}};
    Atom_Set atoms = set_of(list);
    const SpaceGroup_Record pm1 = group("P -1");
    Atom_Tools::Assign_Peaks_To_Atoms(cell, atoms, 3, peaks2, pm1, out);
    ASSERT_EQ(out.N_ATOMS, 11);
    // Matched atoms lead the output in their own order, not that of the peaks: C1 with peak 2,
    // then C10 with peak 1. Their symbol is replaced by the peak number in two columns.
    EXPECT_EQ(out.ATOM[0].LABEL, "C1");
    EXPECT_EQ(out.ATOM[0].CHEM_SYMBOL, " 2");
    EXPECT_EQ(out.ATOM[1].LABEL, "C10");
    EXPECT_EQ(out.ATOM[1].CHEM_SYMBOL, " 1");
    EXPECT_EQ(out.ATOM[2].LABEL, "C2");
    // The unmatched atoms follow with their symbols unchanged. C2, at y = 0.35, is 0.5 away from
    // peak 2 and does not count as matched.
    EXPECT_EQ(out.ATOM[2].CHEM_SYMBOL, "C");
    EXPECT_EQ(out.ATOM[10].LABEL, "Pk_11");
    EXPECT_EQ(out.ATOM[10].CHEM_SYMBOL, "**");
    // A new atom gets the multiplicity of its site in the group, here a general position of P -1.
    // The literal 2 below checks the same value without relying on that function.
    EXPECT_EQ(out.ATOM[10].MULT, SpaceGroup_Tools::Position_Multiplicity({0.3f, 0.6f, 0.8f}, pm1));
    EXPECT_EQ(out.ATOM[10].MULT, 2);
    EXPECT_EQ(out.ATOM[10].OCC, 2.0f);
}

// ---- Listing --------------------------------------------------------------------------------

TEST(PrintAtomList, EmptyAndKindZero) {
    Atom_Set none;
    EXPECT_EQ(lines_of([&] { Atom_Tools::Print_Atom_List(none, std::nullopt, UNIT); }),
              (std::vector<std::string>{"", "  => No atoms provided!", ""}));

    Atom_Set atoms = set_of({atom("Fe1", "Fe", {0.1f, 0.2f, 0.3f}, 0.5f)});
    atoms.ATOM[0].BISO = 0.7f;
    atoms.ATOM[0].MULT = 4;
    const auto lines = lines_of([&] { Atom_Tools::Print_Atom_List(atoms, 0, UNIT); });
    const std::vector<std::string> expected = {
        "",
        "        Atoms information:",
        "        ------------------",
        "",
        "    Atom      Chem        x/a       y/b       z/c       Biso     Occ       Mult",
        "    " + std::string(75, '='),
        "    Fe1        Fe       0.1000    0.2000    0.3000    0.7000    0.5000        4  None"};
    EXPECT_EQ(lines, expected);
}

TEST(PrintAtomList, AnisotropicBlockWithCell) {
    Atom_Set atoms = set_of({atom("O1", "O", {0, 0, 0}), atom("O2", "O", {0, 0, 0})});
    // ADP_KIND brings an atom into the anisotropic block, and U_KIND names the form in which the
    // six values of U are given.
    atoms.ATOM[0].ADP_KIND = "aniso";
    atoms.ATOM[0].U_KIND = "u_ij";
    atoms.ATOM[0].U = {0.01f, 0.02f, 0.03f, 0, 0, 0};
    atoms.ATOM[1].ADP_KIND = "aniso";
    atoms.ATOM[1].U_KIND = "u_ij";
    // The negative third diagonal term makes this tensor non-positive definite, which triggers the
    // warning looked for at the end.
    atoms.ATOM[1].U = {0.01f, 0.02f, -0.03f, 0, 0, 0};
    const Cell_Type cell = cubic(5.0f);
    const auto lines = lines_of([&] { Atom_Tools::Print_Atom_List(atoms, 5, UNIT, &cell); });
    // Kind 5: the heading, no column header and no atom lines, then the block.
    ASSERT_GE(lines.size(), 12u);
    EXPECT_EQ(lines[4], "");
    EXPECT_EQ(lines[6], "    Atom       Type      T_11        T_22        T_33        T_12        T_13        T_23");
    EXPECT_EQ(lines[7], "    " + std::string(85, '='));
    EXPECT_EQ(lines[8], "    O1         u_ij    0.010000    0.020000    0.030000    0.000000    0.000000    0.000000");
    // B is 8 pi squared times U, about 78.957 x 0.01 = 0.789568 for the first term.
    EXPECT_EQ(lines[9], "               B_ij    0.789568    1.579137    2.368705    0.000000    0.000000    0.000000");
    EXPECT_EQ(lines[10].substr(0, 19), "               Beta");
    EXPECT_EQ(lines[11], "               U-Eigen Value(A**2) ----       Eigen vector(Orth. syst.)     R.M.S (Angstroms)");
    // For a diagonal U in a cubic cell the eigenvalues are the diagonal terms and the vectors lie
    // along the axes. The last column is the square root of the eigenvalue: 0.1 for 0.01.
    EXPECT_EQ(lines[12], "                  0.01000          ---(    1.00000    0.00000    0.00000)       0.10000");
    // The mean of the diagonal, (0.01 + 0.02 + 0.03) / 3 = 0.02. Multiplied by 8 pi squared it
    // gives the 1.5791 of the next line.
    EXPECT_EQ(lines[15], "               Isotropic temperature factor Uequiv(A**2):   0.0200");
    EXPECT_EQ(lines[16], "               Isotropic temperature factor Bequiv(A**2):   1.5791");
    bool warned = false;
    for (const auto& l : lines)
        if (l.find("   -> Matrix U non-positive definite!") != std::string::npos) warned = true;
    EXPECT_TRUE(warned);
}

TEST(PrintAtomList, WithoutCellOnlyTheConversionsThatNeedNone) {
    Atom_Set atoms = set_of({atom("O1", "O", {0, 0, 0}), atom("O2", "O", {0, 0, 0}), atom("O3", "O", {0, 0, 0})});
    atoms.ATOM[0].ADP_KIND = "aniso";
    atoms.ATOM[0].U_KIND = "beta";
    atoms.ATOM[1].ADP_KIND = "aniso";
    atoms.ATOM[1].U_KIND = "b_ij";
    atoms.ATOM[2].ADP_KIND = "aniso";
    atoms.ATOM[2].U_KIND = "none";
    const auto lines = lines_of([&] { Atom_Tools::Print_Atom_List(atoms, 0, UNIT); });
    // Counting from the end skips the heading and the atom table. O1 takes one line, O2 two and O3
    // one: going from B to U needs just a constant factor, whereas beta also depends on the
    // reciprocal cell.
    std::vector<std::string> block(lines.end() - 4, lines.end());
    EXPECT_EQ(block[0].substr(0, 19), "    O1         beta");
    EXPECT_EQ(block[1].substr(0, 19), "    O2         b_ij");
    EXPECT_EQ(block[2].substr(0, 19), "               U_ij");
    EXPECT_EQ(block[3].substr(0, 19), "    O3         none");
}

}  // namespace
