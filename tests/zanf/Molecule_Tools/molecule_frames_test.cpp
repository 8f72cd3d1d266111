// Molecule records and their set-up, the ZYZ rotation, the reference atoms of a molecule and
// its Cartesian frame.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "base/Text.h"
#include "tests/zanf/Molecule_Tools/molecule_fixture.h"
#include "zanf/Molecule_Tools.h"

namespace {

using Molecule_Tools::IVec3;
using Molecule_Tools::Mat3;
using Molecule_Tools::Molecule_Record;
using Molecule_Tools::Vec3;
using molecule_fixture::make;

// Err_Molec_Mess is compared at its full width of 150 characters, blanks included.
std::string message(const std::string& text) { return base::pad(text, 150); }

// Names are trimmed because Make_Molecule creates them as 20 blanks, and the comparisons should
// not depend on padding.
std::vector<std::string> names(const Molecule_Record& m) {
    std::vector<std::string> out;
    for (const std::string& s : m.ATNAME) out.push_back(base::trim(s));
    return out;
}

void expect_near(const Vec3& got, const Vec3& want, float tol) {
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(got[i], want[i], tol) << "component " << i;
}

// ---- Records ----------------------------------------------------------------------------

TEST(MoleculeSetUp, EmptyAndSizedMolecules) {
    // Every flag is raised and every array filled, so anything that Make_Molecule fails to reset
    // shows up in the checks below.
    Molecule_Record twelve = make("C", std::vector<molecule_fixture::Atom>(12, {"C", {1, 2, 3}}));
    twelve.MOL_NAME = "big";
    twelve.IN_CRYSTAL = twelve.EULER_SET = twelve.CONN_VALID = true;
    twelve.EULER = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
    // A missing count, zero and a negative count all have to give the same empty molecule, with
    // ATOM_COUNT at 0 and not at -5.
    for (std::optional<int> n : {std::optional<int>{}, std::optional<int>{0}, std::optional<int>{-5}}) {
        Molecule_Record m = twelve;
        Molecule_Tools::Make_Molecule(m, n);
        EXPECT_EQ(m.ATOM_COUNT, 0);
        EXPECT_TRUE(m.ATNAME.empty() && m.I_COOR.empty() && m.AT_AUX5.empty() && m.CONN.empty());
        EXPECT_EQ(m.MOL_NAME, std::string(80, ' '));
        EXPECT_EQ(m.COORD_KIND, " ");
        EXPECT_EQ(m.ANGLE_KIND, " ");
        EXPECT_EQ(m.TLS_FLAGS, "   ");
        EXPECT_FALSE(m.IN_CRYSTAL || m.EULER_SET || m.CONN_VALID);
        EXPECT_EQ(m.EULER, Mat3{});
    }
    // A new record differs from that state only by NUL texts.
    const Molecule_Record fresh;
    // Refused calls hand back this NUL-filled state, so their outputs must be compared with a
    // default record and not with the result of Make_Molecule.
    EXPECT_EQ(fresh.MOL_NAME, std::string(80, '\0'));
    EXPECT_EQ(fresh.COORD_KIND, std::string(1, '\0'));
    EXPECT_EQ(fresh.TLS_FLAGS, std::string(3, '\0'));

    Molecule_Record three;
    Molecule_Tools::Make_Molecule(three, 3);
    EXPECT_EQ(three.ATOM_COUNT, 3);
    // The per-atom arrays get exactly as many entries as there are atoms, with blank texts of
    // fixed width, 20 for names and 4 for symbols, and zeros for numbers.
    EXPECT_EQ(three.ATNAME, std::vector<std::string>(3, std::string(20, ' ')));
    EXPECT_EQ(three.ATSYMB, std::vector<std::string>(3, std::string(4, ' ')));
    EXPECT_EQ(three.I_COOR, std::vector<Vec3>(3, Vec3{}));
    EXPECT_EQ(three.AT_AUX4, (std::vector<std::array<int, 10>>(3, std::array<int, 10>{})));
    EXPECT_EQ(three.CONN, std::vector<IVec3>(3, IVec3{}));

    Molecule_Record ten = make("F", std::vector<molecule_fixture::Atom>(10, {"O", {0.1f, 0.2f, 0.3f}}));
    ten.MOL_NAME = "ten";
    ten.CENTRE = {0.5f, 0.5f, 0.5f};
    ten.ORIENT = {1, 2, 3};
    ten.T_TENSOR[0] = 0.1f;
    // Resizing is a full reset, not a truncation: none of the first four oxygen atoms survives,
    // nor do the title, centre, angles or tensor. The result has to equal a molecule of four made
    // from a new record.
    Molecule_Tools::Make_Molecule(ten, 4);
    Molecule_Record four;
    Molecule_Tools::Make_Molecule(four, 4);
    EXPECT_EQ(ten, four);
}

TEST(MoleculeSetUp, CopiesShareNothing) {
    Molecule_Record five = make("C", std::vector<molecule_fixture::Atom>(5, {"C", {1, 2, 3}}));
    Molecule_Record eight = make("Z", std::vector<molecule_fixture::Atom>(8, {"N", {4, 5, 6}}));
    // Assignment takes over the size of the source, so the target shrinks from 8 atoms to 5. The
    // write to eight below must leave five alone, which needs separate storage for the arrays.
    eight = five;
    EXPECT_EQ(eight.ATOM_COUNT, 5);
    EXPECT_EQ(eight.I_COOR.size(), 5u);
    eight.I_COOR[0][0] = 99;
    EXPECT_EQ(five.I_COOR[0][0], 1);
    EXPECT_NE(eight.I_COOR.data(), five.I_COOR.data());
    Molecule_Record empty;
    eight = empty;
    EXPECT_TRUE(eight.I_COOR.empty());
}

TEST(MoleculeSetUp, CrystalsAndErrorState) {
    Molecule_Tools::Mol_Crystal_Record c;
    c.MOLECULES.assign(2, make("C", std::vector<molecule_fixture::Atom>(4, {"C", {1, 2, 3}})));
    c.MOL_COUNT = 2;
    c.FREE_ATOMS.resize(7);
    c.FREE_COUNT = 7;
    c.CELL_INFO.cell = {5, 6, 7};
    // The first number counts free atoms and the second molecules. The crystal held 7 free atoms
    // and 2 molecules, so a swapped pair or a leftover count would be noticed.
    Molecule_Tools::Make_Mol_Crystal(c, 2, 3);
    EXPECT_EQ(c.MOL_COUNT, 3);
    ASSERT_EQ(c.MOLECULES.size(), 3u);
    Molecule_Record blank;
    Molecule_Tools::Make_Molecule(blank);
    // The molecules in the crystal are in the blank-filled state of Make_Molecule, and the four
    // atoms each held before are gone.
    for (const Molecule_Record& m : c.MOLECULES) EXPECT_EQ(m, blank);
    EXPECT_EQ(c.FREE_COUNT, 2);
    ASSERT_EQ(c.FREE_ATOMS.size(), 2u);
    // Free atoms get more than zeros: texts with a meaning of their own and an active flag. They
    // are trimmed here because the fields may carry padding.
    for (const Atom_Tools::Atom_Record& a : c.FREE_ATOMS) {
        EXPECT_EQ(base::trim(a.WYCKOFF), ".");
        EXPECT_TRUE(a.ACTIVE);
        EXPECT_EQ(base::trim(a.U_KIND), "none");
        EXPECT_EQ(base::trim(a.ADP_KIND), "isotr");
        EXPECT_EQ(base::trim(a.INFO), "None");
    }
    EXPECT_EQ(c.CELL_INFO.cell, Vec3{});
    EXPECT_EQ(c.AUX_INT_1, 0);

    // A negative number of free atoms counts as none and does not affect the number of molecules.
    // Leaving out both numbers, as below, empties the crystal.
    Molecule_Tools::Make_Mol_Crystal(c, -1, 2);
    EXPECT_EQ(c.FREE_COUNT, 0);
    EXPECT_TRUE(c.FREE_ATOMS.empty());
    EXPECT_EQ(c.MOLECULES.size(), 2u);
    Molecule_Tools::Make_Mol_Crystal(c);
    EXPECT_TRUE(c.MOLECULES.empty());
    EXPECT_EQ(c.MOL_COUNT, 0);

    Molecule_Tools::Set_Molecule_Error("failed");
    Molecule_Tools::Clear_Mol_Error();
    EXPECT_FALSE(Molecule_Tools::Err_Molec);
    // Clearing resets the text together with the flag, to blanks at full width and not to an empty
    // string.
    EXPECT_EQ(Molecule_Tools::Err_Molec_Mess, std::string(150, ' '));
}

// ---- Rotation -----------------------------------------------------------------------------

TEST(RotationZYZ, RowsOfTheTwoConventions) {
    struct Case {
        const char* code;
        Vec3 angles;
        Mat3 rows;
        // Rows written to three decimals are off by up to 5e-4 from rounding alone, so they are
        // compared to 6e-4. Rows of exact zeros and ones allow 1e-6.
        float tol;
    };
    // The conventions differ in the middle rotation: about y for "P", about x in the negative
    // sense for "E". For (10, 20, 30) the third column starts with cos 10 * sin 20 = 0.337 and sin
    // 10 * sin 20 = 0.059 for "P", but with -0.059 and 0.337 for "E". Both end with cos 20 =
    // 0.940.
    const std::vector<Case> cases = {
        {"P", {10, 20, 30}, {{{0.715f, -0.613f, 0.337f}, {0.634f, 0.771f, 0.059f}, {-0.296f, 0.171f, 0.940f}}}, 6e-4f},
        {"E", {10, 20, 30}, {{{0.771f, -0.634f, -0.059f}, {0.613f, 0.715f, 0.337f}, {-0.171f, -0.296f, 0.940f}}}, 6e-4f},
        {"P", {0, 90, 0}, {{{0, 0, 1}, {0, 1, 0}, {-1, 0, 0}}}, 1e-6f},
        {"E", {0, 90, 0}, {{{1, 0, 0}, {0, 0, 1}, {0, -1, 0}}}, 1e-6f},
        {"E", {0, 0, 0}, {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}, 1e-6f},
        {"P", {30, 0, 0}, {{{0.866f, -0.5f, 0}, {0.5f, 0.866f, 0}, {0, 0, 1}}}, 6e-4f},
        {"e", {0, 90, 0}, {{{0, 0, 1}, {0, 1, 0}, {-1, 0, 0}}}, 1e-6f},   // lower case is polar
        {"Ex", {0, 90, 0}, {{{1, 0, 0}, {0, 0, 1}, {0, -1, 0}}}, 1e-6f},  // only the first letter counts
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code));
        const Vec3 angles = c.angles;
        Mat3 m{};
        Molecule_Tools::Rotation_ZYZ_Angles(c.code, angles, m);
        for (int i = 0; i < 3; ++i) expect_near(m[i], c.rows[i], c.tol);
        EXPECT_EQ(angles, c.angles);
    }
}

TEST(RotationZYZ, PolarZeroIsTheExactUnitMatrixWithoutNegativeZeros) {
    Mat3 m{};
    Molecule_Tools::Rotation_ZYZ_Angles("P", {0, 0, 0}, m);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            EXPECT_EQ(m[i][j], i == j ? 1.0f : 0.0f);
            // EXPECT_EQ takes -0 and 0 as equal, so the sign bit is tested on its own. A negative
            // zero arises easily here: the element in the last row and first column is minus sin
            // of the second angle times cos of the third.
            EXPECT_FALSE(std::signbit(m[i][j])) << i << "," << j;
        }
}

// ---- Reference atoms --------------------------------------------------------------------------

Molecule_Record five_atoms(bool conn_valid) {
    // The x coordinate and OCC of each atom encode its original number, so a moved atom can be
    // recognised from any of its values. CONN is a chain in which each atom refers to the ones
    // just before it. All atoms lie on one line, which does not matter for reordering.
    Molecule_Record m = make("C", {{"A", {1, 0, 0}}, {"A", {2, 0, 0}}, {"A", {3, 0, 0}}, {"A", {4, 0, 0}}, {"A", {5, 0, 0}}});
    m.CONN = {{0, 0, 0}, {1, 0, 0}, {2, 1, 0}, {3, 2, 1}, {4, 3, 2}};
    m.CONN_VALID = conn_valid;
    m.OCC = {0.1f, 0.2f, 0.3f, 0.4f, 0.5f};
    return m;
}

TEST(FixReference, MovesTheFrameAtomsFirstAndRenumbersReferences) {
    Molecule_Record m = five_atoms(true);
    Molecule_Tools::Set_Molecule_Error("an earlier failure");
    // The atoms named for origin, x axis and plane are swapped into places 1, 2 and 3; the missing
    // x axis atom defaults to 2. Swapping 1 with 4 and then 3 with 5 gives A4, A2, A5, A1, A3, so
    // displaced atoms go to the vacated places and the rest do not shift.
    Molecule_Tools::Fix_Reference(m, nullptr, 4, std::nullopt, 5);
    EXPECT_FALSE(Molecule_Tools::Err_Molec);
    EXPECT_EQ(names(m), (std::vector<std::string>{"A4", "A2", "A5", "A1", "A3"}));
    // Rows travel with their atoms and their entries are renumbered: 1 becomes 4, 3 becomes 5, 4
    // becomes 1, 5 becomes 3, and 2 stays. The row of A4, {3, 2, 1}, turns into {5, 2, 4}. A zero
    // means no reference and stays zero.
    EXPECT_EQ(m.CONN, (std::vector<IVec3>{{5, 2, 4}, {4, 0, 0}, {1, 5, 2}, {0, 0, 0}, {2, 4, 0}}));
    EXPECT_EQ(m.OCC, (std::vector<float>{0.4f, 0.2f, 0.5f, 0.1f, 0.3f}));
    EXPECT_EQ(m.I_COOR[0], (Vec3{4, 0, 0}));
    EXPECT_TRUE(m.CONN_VALID);

    Molecule_Record plain = five_atoms(false);
    const Molecule_Record before = plain;
    Molecule_Record out;
    Molecule_Tools::Fix_Reference(plain, &out, 4, std::nullopt, 5);
    EXPECT_EQ(plain, before);
    // With CONN_VALID false the rows still move with their atoms, but their numbers are not
    // translated: A4 brings its {3, 2, 1} along unchanged.
    EXPECT_EQ(out.CONN, (std::vector<IVec3>{{3, 2, 1}, {1, 0, 0}, {4, 3, 2}, {0, 0, 0}, {2, 1, 0}}));

    Molecule_Record four = make("C", {{"A", {}}, {"A", {}}, {"A", {}}, {"A", {}}});
    // A later swap has to follow atoms that an earlier one displaced. Swapping 1 with 3 gives A3,
    // A2, A1, A4, and atom 1 is now in third place. It is fetched from there into second place,
    // which leaves A2 third.
    Molecule_Tools::Fix_Reference(four, nullptr, 3, 1, 2);
    EXPECT_EQ(names(four), (std::vector<std::string>{"A3", "A1", "A2", "A4"}));
}

TEST(FixReference, NothingMovesWithTheDefaults) {
    // Molecules of one and two atoms have no atom 3 for the default plane, yet leaving the
    // arguments out is not an error for them.
    for (int n : {1, 2, 5}) {
        SCOPED_TRACE(n);
        Molecule_Record m = five_atoms(true);
        Molecule_Tools::Make_Molecule(m, n);
        m.COORD_KIND = "S";
        const Molecule_Record before = m;
        Molecule_Record out;
        Molecule_Tools::Fix_Reference(m, &out);
        EXPECT_FALSE(Molecule_Tools::Err_Molec);
        EXPECT_EQ(out, before);
        Molecule_Tools::Fix_Reference(m, nullptr, 1, 2, 3);
        EXPECT_EQ(m, before);
    }
    Molecule_Record none;
    Molecule_Tools::Make_Molecule(none);
    // An empty molecule without an output is accepted as nothing to do. The same molecule with an
    // output is refused, as the refusal test shows.
    Molecule_Tools::Fix_Reference(none);
    EXPECT_FALSE(Molecule_Tools::Err_Molec);
}

TEST(FixReference, Refusals) {
    struct Case {
        std::optional<int> o, x, p;
        int atoms;
        const char* text;
    };
    // Missing numbers are replaced by 1, 2 and 3 before the comparison, so an x axis atom of 1
    // alone already clashes with the default origin. For 5, 5, 5 the origin and axis clash is
    // reported ahead of the plane. In the last case 4 would fit five atoms but lies outside three.
    const std::vector<Case> cases = {
        {std::nullopt, 1, std::nullopt, 5, "The atom defining origin and X axis is the same"},
        {5, 5, 5, 5, "The atom defining origin and X axis is the same"},
        {std::nullopt, std::nullopt, 1, 5, "The atom defining the Plane XY is equal to the origin or that define the X axis"},
        {4, 3, 3, 5, "The atom defining the Plane XY is equal to the origin or that define the X axis"},
        {7, std::nullopt, std::nullopt, 5, "Error in Fix_Reference: atom number outside the molecule"},
        {std::nullopt, 0, std::nullopt, 5, "Error in Fix_Reference: atom number outside the molecule"},
        {std::nullopt, std::nullopt, -2, 5, "Error in Fix_Reference: atom number outside the molecule"},
        {std::nullopt, std::nullopt, 4, 3, "Error in Fix_Reference: atom number outside the molecule"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Molecule_Record m = five_atoms(true);
        // This leaves blank atoms, which is enough because the refusals depend on the atom numbers
        // and the count.
        Molecule_Tools::Make_Molecule(m, c.atoms);
        const Molecule_Record before = m;
        Molecule_Record out = five_atoms(false);
        Molecule_Tools::Fix_Reference(m, &out, c.o, c.x, c.p);
        EXPECT_TRUE(Molecule_Tools::Err_Molec);
        EXPECT_EQ(Molecule_Tools::Err_Molec_Mess, message(c.text));
        EXPECT_EQ(m, before);
        EXPECT_EQ(out, Molecule_Record{});
        // Without an output the input is what would be reordered, so a refusal must come before
        // the first swap.
        Molecule_Tools::Fix_Reference(m, nullptr, c.o, c.x, c.p);
        EXPECT_EQ(m, before);
    }
    Molecule_Record none;
    Molecule_Tools::Make_Molecule(none);
    Molecule_Record out;
    Molecule_Tools::Fix_Reference(none, &out);
    EXPECT_EQ(Molecule_Tools::Err_Molec_Mess, message("Error in Fix_Reference: The optional variable was not dimensioned!"));
    EXPECT_EQ(out.ATOM_COUNT, 0);
    EXPECT_TRUE(out.I_COOR.empty());
}

TEST(FixReference, TheInputAsItsOwnOutputIsRenumberedInPlace) {
    Molecule_Record m = five_atoms(true);
    // An input that is also the output must not be emptied before it is read; the order is the
    // same as without an output.
    Molecule_Tools::Fix_Reference(m, &m, 4, std::nullopt, 5);
    EXPECT_FALSE(Molecule_Tools::Err_Molec);
    EXPECT_EQ(names(m), (std::vector<std::string>{"A4", "A2", "A5", "A1", "A3"}));
}

// ---- Cartesian frame ----------------------------------------------------------------------

TEST(FixOrientCartesian, FrameOfTheFirstThreeAtoms) {
    struct Case {
        std::vector<Vec3> in, out;
        Mat3 axes;  // rows of the matrix whose columns are the new axes
    };
    // In the first case atom 2 lies along z from atom 1, so the new x axis is (0, 0, 1); atom 3
    // gives y as (0, 1, 0), and their cross product is z = (-1, 0, 0). Atom 4 is offset by (1, 0,
    // 0), hence its new coordinates (0, 0, -1).
    const std::vector<Case> cases = {
        {{{2, 2, 2}, {2, 2, 4}, {2, 5, 2}, {3, 2, 2}},
         {{0, 0, 0}, {2, 0, 0}, {0, 3, 0}, {0, 0, -1}},
         {{{0, 0, -1}, {0, 1, 0}, {1, 0, 0}}}},
        {{{0, 0, 0}, {0, 2, 0}, {-1, 0, 0}, {0, 0, 5}},
         {{0, 0, 0}, {2, 0, 0}, {0, 1, 0}, {0, 0, 5}},
         {{{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}}},
    };
    for (const Case& c : cases) {
        std::vector<molecule_fixture::Atom> atoms;
        for (const Vec3& x : c.in) atoms.push_back({"C", x});
        Molecule_Record m = make("Z", atoms);  // the kind plays no part
        Mat3 axes{};
        Molecule_Tools::Set_Molecule_Error("an earlier failure");
        Molecule_Tools::Fix_Orient_Cartesian(m, nullptr, std::nullopt, std::nullopt, std::nullopt, &axes);
        EXPECT_FALSE(Molecule_Tools::Err_Molec);
        EXPECT_EQ(m.COORD_KIND, "Z");
        for (std::size_t i = 0; i < c.out.size(); ++i) expect_near(m.I_COOR[i], c.out[i], 1e-6f);
        EXPECT_EQ(m.I_COOR[0], Vec3{});
        for (int i = 0; i < 3; ++i) expect_near(axes[i], c.axes[i], 1e-6f);
    }
}

TEST(FixOrientCartesian, OtherFrameAtomsIntoAnOutput) {
    // The atoms sit far from the origin, where neighbouring single-precision numbers near 3000 are
    // about 2.4e-4 apart. The components expected to vanish are therefore compared to 1e-3.
    Molecule_Record m = make("C", {{"C", {1000, 2000, 3000}}, {"C", {1000, 2001.5f, 3000}}, {"O", {1001.5f, 2000, 3000}},
                                   {"N", {1000, 2000, 3001}}});
    m.CENTRE = {0.1f, 0.2f, 0.3f};
    const Molecule_Record before = m;
    Molecule_Record out = five_atoms(true);
    // Atom 4 becomes the origin, atom 3 sets the x axis and atom 2 the plane, so the atoms are
    // reordered as well as moved, to N4, O3, C2, C1.
    Molecule_Tools::Fix_Orient_Cartesian(m, &out, 4, 3, 2);
    EXPECT_FALSE(Molecule_Tools::Err_Molec);
    EXPECT_EQ(m, before);
    EXPECT_EQ(names(out), (std::vector<std::string>{"N4", "O3", "C2", "C1"}));
    EXPECT_EQ(out.I_COOR[0], Vec3{});
    EXPECT_GT(out.I_COOR[1][0], 0.0f);
    EXPECT_NEAR(out.I_COOR[1][1], 0.0f, 1e-3f);
    EXPECT_GT(out.I_COOR[2][1], 0.0f);
    EXPECT_NEAR(out.I_COOR[2][2], 0.0f, 1e-3f);
    // The frame fixing changes the atom coordinates and leaves CENTRE as it was, so a caller with
    // a placed molecule has to update the centre separately.
    EXPECT_EQ(out.CENTRE, before.CENTRE);
}

TEST(FixOrientCartesian, RefusesAFrameItCannotBuild) {
    const std::string few = "Error in Fix_Orient_Cartesian: You need at least three atoms";
    const std::string line = "Error in Fix_Orient_Cartesian: the frame atoms are coincident or collinear";
    struct Case {
        std::vector<Vec3> atoms;
        std::optional<int> o, x;
        std::string text;
    };
    // The frame needs two independent directions from the origin atom, which fails when the three
    // atoms are in line or when atom 2 or atom 3 coincides with atom 1. In the last two cases the
    // reordering step refuses the atom numbers, and its message is passed on unchanged.
    const std::vector<Case> cases = {
        {{{0, 0, 0}}, std::nullopt, std::nullopt, few},
        {{{0, 0, 0}, {1, 0, 0}}, std::nullopt, std::nullopt, few},
        {{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, std::nullopt, std::nullopt, line},
        {{{1, 1, 1}, {1, 1, 1}, {2, 0, 0}}, std::nullopt, std::nullopt, line},
        {{{0, 0, 0}, {1, 0, 0}, {0, 0, 0}}, std::nullopt, std::nullopt, line},
        {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, 2, 2, "The atom defining origin and X axis is the same"},
        {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, 9, std::nullopt, "Error in Fix_Reference: atom number outside the molecule"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<molecule_fixture::Atom> atoms;
        for (const Vec3& x : c.atoms) atoms.push_back({"C", x});
        Molecule_Record m = make("C", atoms);
        const Molecule_Record before = m;
        Molecule_Record out = five_atoms(true);
        // The sevens are a marker: on a refusal the caller's matrix must keep its values, unlike
        // the output molecule, which is emptied.
        Mat3 axes{{{7, 7, 7}, {7, 7, 7}, {7, 7, 7}}};
        const Mat3 axes_before = axes;
        Molecule_Tools::Fix_Orient_Cartesian(m, &out, c.o, c.x, std::nullopt, &axes);
        EXPECT_TRUE(Molecule_Tools::Err_Molec);
        EXPECT_EQ(Molecule_Tools::Err_Molec_Mess, message(c.text));
        EXPECT_EQ(m, before);
        EXPECT_EQ(out, Molecule_Record{});
        EXPECT_EQ(axes, axes_before);
        // This call uses the default frame atoms. The first five cases are refused again. In the
        // last two the atoms already stand in their default frame, so the call that succeeds also
        // leaves the coordinates as they were.
        Molecule_Tools::Fix_Orient_Cartesian(m);
        EXPECT_EQ(m, before);
    }
}

}  // namespace
