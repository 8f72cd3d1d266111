// Cell transformations, two-fold axes and lattice type, Niggli reduction, orthogonalisation
// derivatives and the cell utilities.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "base/Text.h"
#include "tests/zanf/mat3_checks.h"
#include "zanf/CellMetrics_Tools.h"

namespace {

using namespace CellMetrics_Tools;
using test_support::expect_near;
using test_support::IDENTITY;

// Lengths come first, then the angles in degrees. Err_Cell is not looked at here, so a caller has
// to pass a cell that can exist.
Cell_Type make_cell(Vec3 len, Vec3 ang) {
    Cell_Type c;
    Set_Crystal_Cell_NoStd(len, ang, c);
    return c;
}

// Forms m * g * mT, the metric of the cell whose new axes are the rows of m written in the old
// axes. Element (i, j) is the scalar product of new axes i and j: with g = diag(25, 36, 49) a
// first row (1, 1, 0) gives 25 + 36 = 61 at (0, 0). A matrix meant for columns has to be
// transposed before it is passed.
Mat3 congruence(const Mat3& m, const Mat3& g) {
    return test_support::product(test_support::product(m, g), Vector3D_Tools::mat_transpose(m));
}

// Turns a and b round and keeps c, with determinant 1. The lengths and gamma stay, while alpha and
// beta become 180 minus themselves, so it maps a cell onto itself only when both are 90 degrees.
const Mat3 DIAG_MM1 = {{{-1, 0, 0}, {0, -1, 0}, {0, 0, 1}}};

// ---------------------------------------------------------------------------------------
// Transformations.

TEST(CellTransform, SearchAgainstItselfGivesIdentityOrDiagMinusMinusPlus) {
    Mat3 m{};
    bool found = false;
    // With alpha = 81 the matrix diag(-1,-1,1) would give 99, so it does not match and the
    // identity wins.
    const Cell_Type tric = make_cell({5.1f, 6.2f, 7.3f}, {81.0f, 97.0f, 103.0f});
    Search_Cell_Transformation(tric, tric, m, found);
    ASSERT_TRUE(found);
    expect_near(m, IDENTITY, 0.0f);
    // Here alpha and beta are right angles, so the identity and diag(-1,-1,1) fit equally well.
    // The search takes the first of equal scores, and it reaches -1 before 1. Code that relies on
    // getting the identity for equal cells would fail on this one.
    const Cell_Type mono = make_cell({5.0f, 6.0f, 7.0f}, {90.0f, 90.0f, 110.0f});
    Search_Cell_Transformation(mono, mono, m, found);
    ASSERT_TRUE(found);
    expect_near(m, DIAG_MM1, 0.0f);
    // A tolerance of zero can never be met.
    Search_Cell_Transformation(tric, tric, m, found, 0.0f);
    // found was left true by the search before, so this also shows that a failed search writes the
    // flag.
    EXPECT_FALSE(found);
}

TEST(CellTransform, SearchKeepsTheBestMatchNotTheFirstWithinTolerance) {
    // diag(-1,-1,1) keeps a = 5.1 and is within 0.3 of (5.0, 5.1, 7); the exchange of a and
    // b matches exactly and must win.
    const Cell_Type from = make_cell({5.1f, 5.0f, 7.0f}, {90.0f, 90.0f, 90.0f});
    // The lengths left as they are score |5.1 - 5.0| + |5.0 - 5.1| = 0.2, below the tolerance, so
    // a search that stopped at the first acceptable matrix would return the wrong one.
    const Cell_Type to = make_cell({5.0f, 5.1f, 7.0f}, {90.0f, 90.0f, 90.0f});
    Mat3 m{};
    bool found = false;
    Search_Cell_Transformation(from, to, m, found);
    ASSERT_TRUE(found);
    // The metric is compared and not the matrix, because several choices of sign exchange a and b
    // equally well. A plain exchange has determinant -1, so one axis or all three must also change
    // sign to reach the 1 checked next.
    expect_near(congruence(m, from.GD), to.GD, 1e-4f);
    EXPECT_FLOAT_EQ(Vector3D_Tools::Determinant_3x3(m), 1.0f);
}

TEST(CellTransform, TransformSettingConventions) {
    const Cell_Type in = make_cell({5.0f, 6.0f, 7.0f}, {90.0f, 100.0f, 90.0f});
    // Read by rows: a' = b, b' = a, c' = -c. The sign on c brings the determinant to 1.
    const Mat3 swap = {{{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}};
    Cell_Type rows, cols;
    Transform_Cell_Setting(in, swap, rows);
    EXPECT_NEAR(rows.cell[0], 6.0f, 1e-5f);
    EXPECT_NEAR(rows.cell[1], 5.0f, 1e-5f);
    EXPECT_NEAR(rows.ang[0], 80.0f, 1e-4f);  // -c with a: the angle beta' is 180 - 100
    // A symmetric matrix gives the same cell in the column convention; "It" is not "IT".
    Transform_Cell_Setting(in, swap, cols, "IT");
    EXPECT_NEAR(cols.cell[0], rows.cell[0], 1e-5f);
    EXPECT_NEAR(cols.ang[1], rows.ang[1], 1e-4f);
    // An unsymmetric matrix tells the two conventions apart. Its first row is (1, 1, 0), so by
    // rows a' = a + b; its second column is (1, 1, 0), so by columns b' = a + b. As gamma is 90
    // degrees, the length is sqrt(25 + 36). The mixed-case "It" is read by rows, "it" by columns.
    const Mat3 upper = {{{1, 1, 0}, {0, 1, 0}, {0, 0, 1}}};
    Transform_Cell_Setting(in, upper, rows, "It");
    Transform_Cell_Setting(in, upper, cols, "it");
    EXPECT_NEAR(rows.cell[0], std::sqrt(61.0f), 1e-4f);  // a + b
    EXPECT_NEAR(cols.cell[1], std::sqrt(61.0f), 1e-4f);  // b' = a + b in columns
    EXPECT_EQ(rows.CarType, "CA");
}

TEST(CellTransform, PrimitiveCells) {
    const Cell_Type icub = make_cell({10.0f, 10.0f, 10.0f}, {90.0f, 90.0f, 90.0f});
    Cell_Type out;
    Mat3 m{};
    Primitive_From_Centred_Cell("I", icub, out, m);
    EXPECT_NEAR(out.cell[0], 10.0f, 1e-4f);
    EXPECT_NEAR(out.cell[1], 10.0f, 1e-4f);
    // The third axis is half the body diagonal: sqrt(300) / 2 = sqrt(75), about 8.66.
    EXPECT_NEAR(out.cell[2], std::sqrt(75.0f), 1e-4f);
    // Every centring matrix has the determinant of its lattice: 1/2, or 1/3 and 1/4.
    const struct {
        const char* letter;
        float det;
    } dets[] = {{"A", 0.5f}, {"b", 0.5f}, {"C", 0.5f}, {"i", 0.5f}, {"R", 1.0f / 3.0f}, {"  f", 0.25f}};
    // The letters mix cases, and one has leading blanks, to show that neither matters.
    for (const auto& d : dets) {
        Primitive_From_Centred_Cell(d.letter, icub, out, m);
        EXPECT_NEAR(Vector3D_Tools::Determinant_3x3(m), d.det, 1e-6f) << d.letter;
        // The volume scales with the determinant: for F, 1000 * 0.25 = 250.
        EXPECT_NEAR(out.CellVol, 1000.0f * d.det, 0.05f) << d.letter;
    }
    // Any other letter copies the record, uncertainties and frame included.
    Cell_Type withstd;
    const Vec3 s = {0.01f, 0.02f, 0.03f}, sa = {0.1f, 0.1f, 0.1f};
    SET_CRYSTAL_CELL({5, 6, 7}, {90, 95, 90}, withstd, "AC", &s, &sa);
    Primitive_From_Centred_Cell("P", withstd, out, m);
    EXPECT_EQ(out.CarType, "AC");
    EXPECT_EQ(out.cell_std, s);
    // m still held the F matrix of the last loop step, so the copying branch has to write the
    // identity itself.
    expect_near(m, IDENTITY, 0.0f);
    Primitive_From_Centred_Cell("", withstd, out, m);
    EXPECT_EQ(out.CarType, "AC");
}

TEST(CellTransform, ZonePlaneVectors) {
    const Cell_Type c = make_cell({5.0f, 6.0f, 7.0f}, {90.0f, 90.0f, 90.0f});
    Zone_Record z;
    // Starts at a value that is neither -1 (a pair was found) nor 0 (no pair), so a status left
    // unwritten would be noticed.
    int status = 7;
    Zone_Plane_Vectors(1.0f, {0, 0, 1}, c, z, status);
    EXPECT_EQ(status, -1);
    // Without the last argument the vectors are reciprocal and the limit is a reciprocal length.
    // The shorter one comes first: b* = 1/6 is below a* = 1/5, so (0 1 0) precedes (1 0 0). In
    // direct space further down the order is reversed, since a = 5 is shorter than b = 6.
    EXPECT_EQ(z.Vector_1, (IVec3{0, 1, 0}));
    EXPECT_EQ(z.Vector_2, (IVec3{1, 0, 0}));
    EXPECT_EQ(z.Axis, (IVec3{0, 0, 1}));
    // A negative axis is turned round; the vectors keep their normalised signs.
    Zone_Plane_Vectors(1.0f, {0, 0, -1}, c, z, status);
    EXPECT_EQ(status, -1);
    EXPECT_EQ(z.Vector_1, (IVec3{0, 1, 0}));
    // Direct space: the shortest direct vectors perpendicular to (0 0 1) are a and b.
    Zone_Plane_Vectors(10.0f, {0, 0, 1}, c, z, status, true);
    EXPECT_EQ(status, -1);
    EXPECT_EQ(z.Vector_1, (IVec3{1, 0, 0}));
    EXPECT_EQ(z.Vector_2, (IVec3{0, 1, 0}));
    // Only one vector shorter than the limit: no pair.
    Zone_Plane_Vectors(5.5f, {0, 0, 1}, c, z, status, true);
    EXPECT_EQ(status, 0);
    // A zero axis finds nothing (and divides by nothing).
    Zone_Plane_Vectors(1.0f, {0, 0, 0}, c, z, status);
    EXPECT_EQ(status, 0);
}

// ---------------------------------------------------------------------------------------
// Two-fold axes and lattice type.

TEST(Twofold, CubicTriclinicAndMonoclinic) {
    Twofold_Record tw;
    Search_Twofold_Axes(make_cell({4.0f, 4.0f, 4.0f}, {90.0f, 90.0f, 90.0f}), 3.0f, tw);
    // Three axes along the cell edges and six along the face diagonals.
    EXPECT_EQ(tw.NTWO, 9);
    // The axes are recorded in order of rising MAXES; equal values are allowed.
    for (int i = 1; i < tw.NTWO; ++i) EXPECT_LE(tw.MAXES[i - 1], tw.MAXES[i]);
    Cell_Type conv;
    IMat3 m{};
    std::string text = "unchanged", sym;
    bool ok = false;
    Lattice_From_Twofold_Axes(tw, conv, m, text, ok, &sym);
    EXPECT_TRUE(ok);
    EXPECT_EQ(text, "Cubic, Primitive cell");
    EXPECT_EQ(sym, "cP");

    Search_Twofold_Axes(make_cell({5.0f, 6.0f, 7.0f}, {81.0f, 97.0f, 103.0f}), 3.0f, tw);
    EXPECT_EQ(tw.NTWO, 0);
    // A marker: when the axis count fits no lattice, the text is replaced by the message but the
    // symbol keeps what the caller had in it.
    sym = "zz";
    Lattice_From_Twofold_Axes(tw, conv, m, text, ok, &sym);
    EXPECT_FALSE(ok);
    EXPECT_EQ(text, "Wrong number of two-fold axes!   0");
    EXPECT_EQ(sym, "zz");

    // b is the two-fold axis: (0,1,0) is recorded, not (0,-1,0).
    Search_Twofold_Axes(make_cell({5.0f, 6.0f, 7.0f}, {90.0f, 100.0f, 90.0f}), 3.0f, tw);
    ASSERT_EQ(tw.NTWO, 1);
    EXPECT_EQ(tw.DTWOFOLD[0], (IVec3{0, 1, 0}));
    Lattice_From_Twofold_Axes(tw, conv, m, text, ok, &sym);
    EXPECT_TRUE(ok);
    EXPECT_EQ(text, "Monoclinic, primitive cell");
    EXPECT_EQ(sym, "mP");
    EXPECT_GT(conv.ang[1], 90.0f);
}

// Runs the full chain: centred cell, primitive cell, Niggli reduction, two-fold axes, conventional
// cell. The search is given the reduced cell and not prim, and the last step has to lead back to
// the cubic edge of 10.
TEST(Twofold, FCubicFromItsReducedPrimitiveCell) {
    const Cell_Type fcub = make_cell({10.0f, 10.0f, 10.0f}, {90.0f, 90.0f, 90.0f});
    Cell_Type prim, red;
    Mat3 p{}, t{};
    Primitive_From_Centred_Cell("F", fcub, prim, p);
    Niggli_Cell_From_Record(prim, nullptr, &red, &t);
    ASSERT_FALSE(Err_Cell);
    Twofold_Record tw;
    Search_Twofold_Axes(red, 3.0f, tw);
    EXPECT_EQ(tw.NTWO, 9);
    Cell_Type conv;
    IMat3 m{};
    std::string text, sym;
    bool ok = false;
    Lattice_From_Twofold_Axes(tw, conv, m, text, ok, &sym, 0.2f);
    EXPECT_TRUE(ok);
    EXPECT_EQ(text, "Cubic, F-centred cell");
    EXPECT_EQ(sym, "cF");
    // The matrix goes from the reduced primitive cell to the conventional one, so its determinant
    // is the number of lattice points in the latter: 250 * 4 = 1000.
    EXPECT_EQ(Vector3D_Tools::Determinant_3x3(m), 4);
    EXPECT_NEAR(conv.cell[0], 10.0f, 1e-3f);
    EXPECT_NEAR(conv.ang[2], 90.0f, 1e-3f);
}

TEST(Twofold, OtherFamilies) {
    // The number of axes does not settle the lattice alone: orthorhombic and rhombohedral both
    // have 3, and their directions decide between them.
    const struct {
        Vec3 len, ang;
        int ntwo;
        const char* text;
        const char* sym;
    } cases[] = {
        {{5, 6, 7}, {90, 90, 90}, 3, "Orthorhombic, Primitive cell", "oP"},
        {{5, 5, 7}, {90, 90, 90}, 5, "Tetragonal, Primitive cell", "tP"},
        {{5, 5, 7}, {90, 90, 120}, 7, "Hexagonal, Primitive cell", "hP"},
        {{5, 5, 5}, {80, 80, 80}, 3, "Rhombohedral, obverse setting cell", "hR"},
    };
    for (const auto& c : cases) {
        Twofold_Record tw;
        Search_Twofold_Axes(make_cell(c.len, c.ang), 3.0f, tw);
        EXPECT_EQ(tw.NTWO, c.ntwo) << c.text;
        Cell_Type conv;
        IMat3 m{};
        std::string text, sym;
        bool ok = false;
        Lattice_From_Twofold_Axes(tw, conv, m, text, ok, &sym);
        EXPECT_TRUE(ok) << c.text;
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(sym, c.sym);
        // The rhombohedral lattice is described in a hexagonal cell with three lattice points,
        // hence 3 and a gamma of 120 degrees. The other rows stay primitive and keep the volume.
        EXPECT_EQ(Vector3D_Tools::Determinant_3x3(m), c.sym[1] == 'R' ? 3 : 1) << c.text;
        if (c.sym[1] == 'R') {
            EXPECT_NEAR(conv.ang[2], 120.0f, 1e-3f);
        }
    }
}

// ---------------------------------------------------------------------------------------
// Niggli reduction.

// Reduced cells from an independent library:
//   /usr/bin/python3 -c "from cctbx import uctbx; print(uctbx.unit_cell(p).niggli_cell().parameters())"
struct NiggliCase {
    // Both arrays hold a, b, c and then alpha, beta, gamma in degrees.
    std::array<float, 6> in, out;
};
// The reduced lengths rise, and the angles are either all acute or all 90 degrees and above. For
// 5, 5.5, 9 with 100, 95, 70, turning a and b round gives 80, 85, 70, all acute. For 3, 5, 4 with
// 80, 85, 95, exchanging b and c gives 80, 95, 85, and turning the new b round gives 100, 95, 95.
const NiggliCase NIGGLI_CASES[] = {
    {{5.1f, 5.0f, 7, 90, 90, 90}, {5.0f, 5.1f, 7.0f, 90, 90, 90}},
    {{5, 6, 7, 90, 90, 90}, {5, 6, 7, 90, 90, 90}},
    {{4, 4, 10, 90, 90, 120}, {4, 4, 10, 90, 90, 120}},
    {{3, 5, 4, 80, 85, 95}, {3, 4, 5, 100, 95, 95}},
    {{5, 5.5f, 9, 100, 95, 70}, {5, 5.5f, 9, 80, 85, 70}},
    {{6, 4, 8, 90, 125, 90}, {4, 6, 6.70348f, 102.15433f, 90, 90}},
    {{10, 10, 10, 60, 60, 60}, {10, 10, 10, 60, 60, 60}},
    {{7, 3, 5, 95, 91, 102}, {3, 5, 7, 91, 102, 95}},
    {{5, 6, 7, 60, 70, 80}, {5, 6, 6.55744f, 112.41091f, 101.90072f, 100.0f}},
    {{4, 5, 6, 120, 110, 100}, {4, 4.86180f, 5, 105.57520f, 100.0f, 102.83038f}},
};

TEST(Niggli, TableAgainstReferenceWithAMatrixToTheReducedCell) {
    for (const NiggliCase& c : NIGGLI_CASES) {
        // A copy, because the call overwrites the six parameters with the reduced ones and c.in is
        // needed again below.
        std::array<float, 6> p = c.in;
        Cell_Type red;
        Mat3 t{};
        Niggli_Point pt{};
        Niggli_Cell_From_Parameters(p, &pt, &red, &t);
        ASSERT_FALSE(Err_Cell) << Err_Cell_Mess;
        for (int k = 0; k < 6; ++k) EXPECT_NEAR(p[k], c.out[k], k < 3 ? 2e-4f : 2e-3f) << c.in[0] << " " << k;
        // The first coordinate of the point is a * a / (c * c) of the reduced cell; for the first
        // row 25 / 49 = 0.510.
        EXPECT_NEAR(pt[0], c.out[0] * c.out[0] / (c.out[2] * c.out[2]), 1e-4f);
        // The matrix takes the input cell to the reduced one.
        const Cell_Type input = make_cell({c.in[0], c.in[1], c.in[2]}, {c.in[3], c.in[4], c.in[5]});
        // Determinant 1 means the same volume and the same handedness. The matrix is then tested
        // through the metric it produces and not element by element, since more than one matrix
        // can lead to the same reduced cell.
        EXPECT_FLOAT_EQ(Vector3D_Tools::Determinant_3x3(t), 1.0f);
        const Mat3 g = congruence(t, input.GD);
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) EXPECT_NEAR(g[i][j], red.GD[i][j], 2e-3f) << c.in[0] << " " << i << j;
    }
}

// The cell is already reduced, yet the matrix returned is not the identity: with three right
// angles diag(-1,-1,1) leaves the metric unchanged too. A caller cannot take a matrix other than
// the identity as a sign that the cell was changed.
TEST(Niggli, ReducedRightAngledCellKeepsDiagMinusMinusPlus) {
    float a = 5, b = 6, c = 7, al = 90, be = 90, ga = 90;
    Mat3 t{};
    Niggli_Cell_From_Scalars(a, b, c, al, be, ga, nullptr, nullptr, &t);
    ASSERT_FALSE(Err_Cell);
    EXPECT_FLOAT_EQ(a, 5.0f);
    EXPECT_FLOAT_EQ(c, 7.0f);
    expect_near(t, DIAG_MM1, 0.0f);
}

TEST(Niggli, EntryChecksAndOutputs) {
    // 60 + 60 is not greater than 120, so the three axes would lie in one plane. The call refuses
    // before it writes its arguments, which is why al is still 60 afterwards.
    float a = 5, b = 6, c = 7, al = 60, be = 60, ga = 120;
    Niggli_Cell_From_Scalars(a, b, c, al, be, ga);
    EXPECT_TRUE(Err_Cell);
    EXPECT_EQ(base::trim(Err_Cell_Mess), NIGGLI_BAD_ANGLES_MESSAGE);
    EXPECT_FLOAT_EQ(al, 60.0f);
    // 120, 120, 120 passes the angle check; the flat cell is then refused by the set-up.
    al = be = ga = 120.0f;
    // The angles add up to 360 degrees, which is flat again: 1 - 3 * 0.25 + 2 * (-0.125) = 0, so
    // the volume vanishes.
    Niggli_Cell_From_Scalars(a, b, c, al, be, ga);
    EXPECT_EQ(base::trim(Err_Cell_Mess), base::trim(BAD_CELL_MESSAGE));

    // The third vector is the sum of the first two, so the three span no volume.
    Niggli_Cell_From_Vectors({1, 0, 0}, {0, 1, 0}, {1, 1, 0});
    EXPECT_TRUE(Err_Cell);
    EXPECT_EQ(base::trim(Err_Cell_Mess), NIGGLI_DEPENDENT_MESSAGE);
    Cell_Type red;
    // Subtracting the second vector from (1, 2, 0) leaves (0, 2, 0), so the reduced lengths are 1,
    // 2 and 3. Err_Cell was true from the call before and is not cleared by hand: the reduction
    // has to reset it.
    Niggli_Cell_From_Vectors({0, 0, 3}, {1, 0, 0}, {1, 2, 0}, nullptr, &red);
    ASSERT_FALSE(Err_Cell);
    EXPECT_NEAR(red.cell[0], 1.0f, 1e-5f);
    EXPECT_NEAR(red.cell[1], 2.0f, 1e-5f);
    EXPECT_NEAR(red.cell[2], 3.0f, 1e-5f);

    // Without a second record the input record is overwritten (no uncertainties left).
    Cell_Type rec;
    const Vec3 s = {0.01f, 0.01f, 0.01f}, sa = {0.1f, 0.1f, 0.1f};
    SET_CRYSTAL_CELL({7, 3, 5}, {95, 91, 102}, rec, std::nullopt, &s, &sa);
    Niggli_Cell_From_Record(rec);
    EXPECT_NEAR(rec.cell[0], 3.0f, 1e-5f);
    EXPECT_EQ(rec.cell_std, (Vec3{0, 0, 0}));

    // The matrix without a cell record is left alone by the core.
    Niggli_Matrix nm = {25, 0, 36, 0, 49, 0};
    // Filled with nines, so that a write to the matrix would show in the comparison.
    Mat3 t = {{{9, 9, 9}, {9, 9, 9}, {9, 9, 9}}};
    const Mat3 before = t;
    Niggli_Cell_NiggliMat(nm, nullptr, nullptr, &t);
    expect_near(t, before, 0.0f);
}

// ---------------------------------------------------------------------------------------
// Derivatives and utilities.

TEST(CellUtilities, DerivativesOfTheOrthogonalisationMatrix) {
    // d[p][i][j] is the derivative of matrix element (i, j) by parameter p: 0 to 2 are the lengths
    // a, b, c and 3 to 5 the angles alpha, beta, gamma.
    Deriv_Orth d{};
    Clear_Cell_Error();
    Get_Deriv_Orth_Cell({5, 5, 5}, {90, 90, 90}, d, "a");
    EXPECT_FALSE(Err_Cell);
    // With three right angles the matrix is diagonal, so each length has a derivative of 1 at its
    // own place. Each angle enters through a cosine in one element above the diagonal: alpha at
    // (1, 2), beta at (0, 2), gamma at (0, 1).
    const int unit_at[3][2] = {{0, 0}, {1, 1}, {2, 2}};
    const int angle_at[3][2] = {{1, 2}, {0, 2}, {0, 1}};
    for (int p = 0; p < 6; ++p)
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                float want = 0.0f;
                if (p < 3 && i == unit_at[p][0] && j == unit_at[p][1]) want = 1.0f;
                // The derivative of 5 * cos(angle) at 90 degrees is -5 per radian; per degree it
                // would be about -0.087.
                if (p >= 3 && i == angle_at[p - 3][0] && j == angle_at[p - 3][1]) want = -5.0f;
                EXPECT_NEAR(d[p][i][j], want, 1e-5f) << p << i << j;
            }
    // The CA derivatives agree with finite differences of the matrix.
    const Vec3 len = {5.1f, 6.3f, 7.2f}, ang = {84.0f, 97.0f, 106.0f};
    Get_Deriv_Orth_Cell(len, ang, d);
    Mat3 m0{}, m1{};
    Get_Cryst_Orthog_Matrix(len, ang, m0, "CA");
    Vec3 ang1 = ang;
    // Only beta is moved, which is parameter 4 in d.
    ang1[1] += 0.01f;
    Get_Cryst_Orthog_Matrix(len, ang1, m1, "CA");
    // The step is 0.01 degrees, but the derivatives are per radian, so it is converted before
    // dividing.
    const float h = 0.01f * 3.14159265f / 180.0f;
    // The tolerance is wide because the difference is small: floats near 7 are about 5e-7 apart,
    // which divided by h = 1.7e-4 is already 0.003.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) EXPECT_NEAR((m1[i][j] - m0[i][j]) / h, d[4][i][j], 0.02f) << i << j;

    for (const char* bad : {"BA", "b"}) {
        // The flag and message are cleared before each call, so that an error from the step before
        // cannot satisfy the checks.
        Clear_Cell_Error();
        Get_Deriv_Orth_Cell(len, ang, d, bad);
        EXPECT_TRUE(Err_Cell);
        EXPECT_EQ(base::trim(Err_Cell_Mess), DERIV_NOT_SUPPORTED_MESSAGE);
        // d still held the CA derivatives when the loop began, so a refused frame has to set the
        // result to zero and not just return.
        EXPECT_EQ(d[0][0][0], 0.0f);
    }
    Clear_Cell_Error();
    // "AB" is reported as an invalid code, with a different message from "BA" and "b", which are
    // refused as not supported.
    Get_Deriv_Orth_Cell(len, ang, d, "AB");
    EXPECT_EQ(base::trim(Err_Cell_Mess), DERIV_INVALID_MESSAGE);
}

TEST(CellUtilities, CrystalFamily) {
    // Trigonal and hexagonal cells share the family and its letter; only the system tells them
    // apart. In the last row a equals c but not b, and such a cell is refused and not taken as
    // tetragonal with its axes renamed.
    const struct {
        Vec3 len, ang;
        const char *family, *letter, *system;
    } cases[] = {
        {{5, 5, 5}, {80, 80, 80}, "Hexagonal", "h", "Trigonal"},
        {{5, 5, 7}, {90, 90, 120}, "Hexagonal", "h", "Hexagonal"},
        {{5, 6, 7}, {90, 90, 100}, "Monoclinic", "m", "Monoclinic"},
        {{5, 6, 7}, {90, 100, 90}, "Monoclinic", "m", "Monoclinic"},
        {{5, 6, 7}, {100, 90, 90}, "Monoclinic", "m", "Monoclinic"},  // a unique
        {{5, 6, 7}, {81, 97, 103}, "Triclinic", "a", "Triclinic"},
        {{5, 5, 7}, {90, 90, 90}, "Tetragonal", "t", "Tetragonal"},
        {{5, 5, 5}, {90, 90, 90}, "Cubic", "c", "Cubic"},
        {{5, 6, 7}, {90, 90, 90}, "Orthorhombic", "o", "Orthorhombic"},
        // Equal angles that are not right angles make no monoclinic or hexagonal cell.
        {{5, 6, 7}, {80, 80, 100}, "", "", ""},
        {{5, 5, 7}, {80, 80, 120}, "", "", ""},
        {{5, 6, 5}, {90, 90, 90}, "", "", ""},
    };
    for (const auto& c : cases) {
        // Starting from "x" shows that a cell without a family has all three strings emptied.
        // Err_Cell must be set for exactly those rows.
        std::string f = "x", l = "x", s = "x";
        Clear_Cell_Error();
        Get_Crystal_Family(c.len, c.ang, f, l, s);
        EXPECT_EQ(f, c.family) << c.ang[0] << " " << c.ang[2];
        EXPECT_EQ(l, c.letter);
        EXPECT_EQ(s, c.system);
        EXPECT_EQ(Err_Cell, std::string(c.family).empty());
    }
}

TEST(CellUtilities, MetricTensorAndDirections) {
    const Cell_Type c = make_cell({5, 6, 7}, {90, 100, 90});
    Vec3 len{}, ang{};
    float vol = 0;
    // The way back from the metric tensor to lengths, angles in degrees and volume has to return
    // the parameters the cell was built from.
    Cell_From_Metric(c.GD, len, ang, &vol);
    EXPECT_NEAR(len[2], 7.0f, 1e-5f);
    EXPECT_NEAR(ang[1], 100.0f, 1e-4f);
    EXPECT_NEAR(vol, c.CellVol, 1e-2f);

    Mat3 t = {{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}};
    // The system name is accepted with leading blanks and in lower case. The first two diagonal
    // elements are replaced by their mean, (1 + 5) / 2 = 3.
    Symmetrize_Tensor_By_System(t, "  hexagonal");
    EXPECT_EQ(t[0][1], 0.0f);
    EXPECT_EQ(t[1][0], 0.0f);
    EXPECT_EQ(t[0][0], 3.0f);
    EXPECT_EQ(t[1][1], 3.0f);
    // The tensor is changed in place, so it is filled again before the next system.
    t = {{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}};
    Symmetrize_Tensor_By_System(t, "mono");
    // With "mono" the elements checked are the means of mirrored pairs and are not set to zero: (2
    // + 4) / 2 = 3 and (6 + 8) / 2 = 7.
    EXPECT_EQ(t[0][1], 3.0f);
    EXPECT_EQ(t[2][1], 7.0f);

    Vec3 idx{};
    float angle = 0;
    // With a limit of 0 the box holds only the zero vector, which has no direction, so the indices
    // stay zero and the angle stays at 90.
    Closest_Lattice_Direction({0, 0, 1}, c, "x", 0, idx, angle);
    EXPECT_EQ(idx, (Vec3{0, 0, 0}));
    EXPECT_FLOAT_EQ(angle, 90.0f);
    // c is along z in "CA"; of equal angles the first in the box order wins.
    Closest_Lattice_Direction({0, 0, -1}, c, "dir", 2, idx, angle);
    // (0, 0, -1) and (0, 0, -2) point the same way; -2 comes first in the box and is returned. The
    // indices are not divided by their common factor.
    EXPECT_EQ(idx, (Vec3{0, 0, -2}));
    EXPECT_NEAR(angle, 0.0f, 1e-2f);
}

}  // namespace
