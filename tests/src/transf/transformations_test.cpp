// The matrix report, the cell, coordinate and index transformations, the reduction into the
// cell and the family runs, in-process on a state set by hand.
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <vector>

#include "tests/base/output_lines.h"
#include "tests/src/app_fixture.h"
#include "base/Text.h"
#include "src/mirvante_mod.h"
#include "src/space_group.h"
#include "src/mirvante_mod/tables.h"
#include "src/matrix_mod.h"
#include "src/transf.h"
#include "zanf/SpaceGroup_Tools.h"

namespace {

using namespace GLOBAL_VARIABLES;
using test_support::count_of;
using test_support::in_order;

// Fills a matrix row by row. A row holds one new axis in terms of the old ones: 1 1 0 in the first
// row means that the new a is a+b. The list must hold nine numbers, since the loop reads nine
// without looking at its length.
MATH_MODULE::Mat3 rows(std::initializer_list<float> v) {
    MATH_MODULE::Mat3 m{};
    auto it = v.begin();
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) m(i, j) = *it++;
    return m;
}
// Puts the two-blank margin of the console before a text, so the expected lines below can be given
// as the program writes them.
std::string l(const std::string& text) { return "  " + text; }

// The commands pass their input and results through globals, so a test sets the matrix, its
// number, its determinant and the cell by hand, calls a command, and reads both the console and
// the globals.
class TransformationsTest : public test_support::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        // Fills the list of numbered matrices, which the tests then address by index; it has to
        // follow the base set-up.
        DEF_TRANSFORMATION_MATRIX();
    }
    void set_cell(std::array<float, 6> p, std::array<float, 6> esd = {}) {
        UNIT_CELL.PARAM = p;
        UNIT_CELL.PARAM_ESD = esd;
        KEYWORD_CELL = true;
        // Comes after the parameters are stored, so that the cell object is made for this cell and
        // not for the previous one.
        CREATE_CELL_OBJECT();
    }
};

}  // namespace

TEST_F(TransformationsTest, ExpertReportOfMinusIdentityAndOfASingularMatrix) {
    EXPERT_MODE = true;
    // The matrix and its number are separate globals and have to be set together: the report
    // prints the one and heads itself with the other.
    MAT = MATRIX_LIST_MODULE::TRANSF_MAT(2);
    MATRIX_NUMOR = 2;
    WRITE_MATRICE();
    const std::string out = console();
    EXPECT_TRUE(in_order(out, {l("  * Transformation matrix for metrics:"),
                               l("      SHELXL notation :  -1.00  0.00  0.00  0.00 -1.00  0.00  0.00  0.00 -1.00"),
                               l("      M = |   0.0000  -1.0000   0.0000 |"), l("     >> Matrix determinant:   -1.000"),
                               l("  . Inverse matrix:"), l("      M-1 = |  -0.0000  -1.0000  -0.0000 |"),
                               l("     >> Determinant of the inverse matrix:   -1.000"), l("  . Transposed matrix:"),
                               l("     >> Determinant of the transposed matrix: -1.00000"),
                               l("  * Transformation matrix for atomic coordinates:"),
                               l("      Mti = |  -0.0000  -1.0000  -0.0000 |"),
                               l("     >> Determinant of the transposed inverse matrix: -1.00000")}))
        << out;
    EXPECT_EQ(MAT_DET, -1.0f);
    // Minus identity is its own inverse and its own transpose, so Mti must be the input again. The
    // zeros printed as -0.0000 do not disturb this, because -0.0 equals 0.0 in a comparison.
    EXPECT_EQ(Mti, MATRIX_LIST_MODULE::TRANSF_MAT(2));

    // Singular: the blocks that need an inverse give way to one line; Mti is kept.
    const MATH_MODULE::Mat3 kept = Mti;
    // The third row repeats the first, so the determinant is exactly zero.
    MAT = rows({1, 0, 0, 0, 1, 0, 1, 0, 0});
    MATRIX_NUMOR = 0;
    WRITE_MATRICE();
    const std::string singular = console();
    EXPECT_TRUE(in_order(singular, {l("     >> Matrix determinant:    0.000"), l("  !!! matrix determinant equal to zero !!!")}));
    EXPECT_EQ(count_of(singular, l("  . Inverse matrix:")), 0);
    EXPECT_EQ(Mti, kept);
    // A typed matrix has no header: the report opens with the empty line and the title.
    EXPECT_EQ(singular.substr(0, singular.find('\n', 4) + 1), "   \n" + l("  * Transformation matrix for metrics:") + "\n");
}

TEST_F(TransformationsTest, InverseTransposeKeepsItsValueForAZeroDeterminant) {
    MAT = rows({2, 0, 0, 0, 1, 0, 0, 0, 1});
    GET_MATRICE_INVERSE_TRANSPOSEE();
    // The matrix is diagonal, so the transposed inverse has the same 1/2 in its first place as the
    // inverse itself.
    EXPECT_FLOAT_EQ(MAT_INV(1, 1), 0.5f);
    EXPECT_FLOAT_EQ(Mti(1, 1), 0.5f);
    // The determinant is 0.00005, small but not zero, and still counts as zero. Mti keeps the 0.5
    // of the matrix before, although the inverse would hold 20000 here, while MAT_DET does take
    // the new small value.
    MAT = rows({0.00005f, 0, 0, 0, 1, 0, 0, 0, 1});
    GET_MATRICE_INVERSE_TRANSPOSEE();
    EXPECT_EQ(console(), "   \n" + l("  !!! matrix determinant equal to zero !!!") + "\n");
    EXPECT_FLOAT_EQ(Mti(1, 1), 0.5f);
    EXPECT_FLOAT_EQ(MAT_DET, 0.00005f);
}

TEST_F(TransformationsTest, CellTransformationUpdatesAndCarriesUncertaintiesOfAPermutation) {
    set_cell({5, 6, 7, 90, 100, 90}, {0.001f, 0.002f, 0.003f, 0, 0.05f, 0});
    MAT = MATRIX_LIST_MODULE::TRANSF_MAT(7);  // c, a, b
    MATRIX_NUMOR = 7;
    // WRITE_MATRICE, which works out the determinant, is not run here, so the test has to supply
    // it.
    MAT_DET = 1.0f;
    TRANSF_CELL_PARAMETERS();
    const std::string out = console();
    // The new axes are c, a, b, so the lengths become 7, 5, 6. The old beta lay between a and c,
    // which are now the second and first axes, so the 100 degrees move to gamma. The volume stays
    // 5*6*7*sin(100) = 206.81.
    EXPECT_TRUE(in_order(out, {l("             7.0000   5.0000   6.0000  90.0000  90.0000 100.0000    V=     206.81"),
                               l("  New cell volume     : 206.81 A3")}));
    EXPECT_EQ(UNIT_CELL.PARAM, (std::array<float, 6>{7, 5, 6, 90, 90, 100})) << out;
    // The uncertainties go with the axes (beta of the old cell is gamma of the new one).
    EXPECT_EQ(UNIT_CELL.PARAM_ESD, (std::array<float, 6>{0.003f, 0.001f, 0.002f, 0, 0, 0.05f}));

    // Any other matrix leaves none.
    MAT = rows({1, 1, 0, -1, 1, 0, 0, 0, 1});
    MATRIX_NUMOR = 0;
    MAT_DET = 2.0f;
    TRANSF_CELL_PARAMETERS();
    EXPECT_EQ(UNIT_CELL.PARAM_ESD, (std::array<float, 6>{}));
    EXPECT_TRUE(in_order(console(), {l("  New Bravais lattice : unknown")}));
}

TEST_F(TransformationsTest, CellWithoutVolumeShowsTheRightVolumesAndUpdateOffKeepsTheCell) {
    UNIT_CELL.PARAM = {5, 5, 5, 90, 90, 90};
    KEYWORD_CELL = true;
    // The volume is left at zero on purpose: the report has to work it out from the cell, 5*5*5 =
    // 125, and not print the stored value.
    UNIT_CELL.VOLUME = 0.0f;
    // With updating off, the result goes to NEW_PARAM and the line with the new crystal system is
    // not printed.
    update_parameters = false;
    MAT = MATRIX_LIST_MODULE::TRANSF_MAT(2);
    MATRIX_NUMOR = 2;
    MAT_DET = -1.0f;
    TRANSF_CELL_PARAMETERS();
    const std::string out = console();
    // V of the new-cell line is signed with the determinant, the new volume is not.
    EXPECT_TRUE(in_order(out, {l("             5.0000   5.0000   5.0000  90.0000  90.0000  90.0000    V=     125.00"),
                               l("             5.0000   5.0000   5.0000  90.0000  90.0000  90.0000    V=    -125.00"),
                               l("  New cell volume     : 125.00 A3")}))
        << out;
    EXPECT_EQ(count_of(out, l("  New crystal system  : cubic")), 0);
    EXPECT_EQ(UNIT_CELL.NEW_PARAM, (std::array<float, 6>{5, 5, 5, 90, 90, 90}));
}

TEST_F(TransformationsTest, RhombohedralWarningSuppressesOnlyTheSystemLines) {
    // Angles of 75 degrees do not fit: a rhombohedral cell describes an F-centred cubic lattice
    // when its angles are 60 degrees.
    set_cell({5, 5, 5, 75, 75, 75});
    // The name is set by hand in the spelling the program uses, so that the cell is taken as
    // rhombohedral.
    UNIT_CELL.SYSTEM_NAME = "rhomboedral";
    MAT = MATRIX_LIST_MODULE::TRANSF_MAT(19);
    MATRIX_NUMOR = 19;
    MAT_DET = MATRIX_MODULE::MATRIX_DETERMINANT_33(MAT);
    TRANSF_CELL_PARAMETERS();
    const std::string out = console();
    EXPECT_TRUE(in_order(out, {l("  Input cell parameters are not compatible with a Rhomboedral to Cubic F transformation !"),
                               l("  Angles have to be equal to 60.00 deg. !")}));
    EXPECT_EQ(count_of(out, l("  New crystal system  : ") + "cubic"), 0);
    // The warning does not stop the transformation: the new cell still replaces the old one.
    EXPECT_EQ(UNIT_CELL.PARAM, UNIT_CELL.NEW_PARAM);
}

TEST_F(TransformationsTest, FamiliesNeverReplaceTheCellAndLeaveTheirLastMatrix) {
    set_cell({5, 6, 7, 90, 100, 90});
    const bool update = update_parameters;
    KEYWORD_PERMUT = true;
    PERMUTATION_ABC();
    // The family runs matrices 3 to 7, which fits the five cell reports counted below, and leaves
    // the last one in the globals.
    EXPECT_EQ(MATRIX_NUMOR, 7);
    EXPECT_EQ(MAT, MATRIX_LIST_MODULE::TRANSF_MAT(7));
    EXPECT_EQ(MAT_DET, 1.0f);
    // The family must not store its cells, or the second matrix would start from the result of the
    // first. Its switch for that must not outlast the call.
    EXPECT_EQ(update_parameters, update);
    EXPECT_EQ(UNIT_CELL.PARAM, (std::array<float, 6>{5, 6, 7, 90, 100, 90}));
    const std::string out = console();
    EXPECT_TRUE(in_order(out, {l(" --------- Transformations -----------"), l("  *** M  #3: a b c  ==>  a -c  b ***")})) << out;
    EXPECT_EQ(count_of(out, l("  Initial cell parameters:")), 5);

    // A later matrix replaces the cell again.
    KEYWORD_TRICLINIC = true;
    TRANSF_TRICLINIC();
    EXPECT_EQ(MATRIX_NUMOR, 8);
    // Turns b and c round. The angle between a and -c is 180 - 100, so beta becomes 80, which also
    // shows that storing the cell works again after two families.
    MAT = rows({1, 0, 0, 0, -1, 0, 0, 0, -1});
    MATRIX_NUMOR = 0;
    MAT_DET = 1.0f;
    TRANSF_CELL_PARAMETERS();
    EXPECT_EQ(UNIT_CELL.PARAM[4], 80.0f);
}

TEST_F(TransformationsTest, FamiliesWithoutACell) {
    KEYWORD_CELL = false;
    TRANSF_TRICLINIC();
    const std::string out = console();
    // Without a cell the six matrices are still reported; it is the cell part of the report that
    // drops out.
    EXPECT_EQ(count_of(out, l("  * Transformation matrix for metrics:")), 6);
    EXPECT_EQ(count_of(out, l("  Initial cell parameters:")), 0);
    DETAILS_ON_SCREEN = false;
    TRANSF_MONOCLINIC();
    EXPECT_EQ(console(), "");
    // Silencing the screen does not skip the work: the number has moved on to the last matrix of
    // the monoclinic family.
    EXPECT_EQ(MATRIX_NUMOR, 35);
}

TEST_F(TransformationsTest, CoordinatesWithTranslationAndASingularMatrix) {
    NB_ATOM = 1;
    ATOM_LABEL(1) = "Cu1";
    ATOM_TYP(1) = "Cu";
    ATOM_COORD(1) = {0.75f, 0.1f, 0.2f};
    MAT = MATH_MODULE::Mat3::identity();
    // The identity leaves the coordinates alone, so the shift shows by itself: 0.75 + 0.5 = 1.25.
    // The result is not brought back into the cell.
    TRANSLATION_VECTOR(1) = 0.5f;
    TRANSF_COORD();
    EXPECT_TRUE(in_order(console(), {l("  New atomic coordinates: "), l("  ATOM    Cu1    Cu   1.250000   0.100000   0.200000")}));
    EXPECT_EQ(NEW_ATOM_COORD(1), (std::array<float, 3>{1.25f, 0.1f, 0.2f}));

    MAT = rows({1, 0, 0, 0, 1, 0, 1, 0, 0});
    TRANSF_COORD();
    EXPECT_EQ(console(), "   \n" + l("  !!! matrix determinant equal to zero !!!") + "\n");
    // The first run has already replaced the stored coordinates by 1.25, 0.1, 0.2; the refused run
    // must leave them there.
    EXPECT_EQ(ATOM_COORD(1), (std::array<float, 3>{1.25f, 0.1f, 0.2f}));
}

TEST_F(TransformationsTest, InsideCoordKeepsTheEndsAndMovesByWholeCells) {
    struct Case {
        std::array<float, 3> in, out;
    };
    // Values from 0 to 1 stay as they are, both ends included, so 1.0 does not become 0. Others
    // move by whole cells: -0.1 gains 1, 2.5 loses 2, -1.5 gains 2 and -3.0 ends on 0.
    const std::vector<Case> cases = {{{-0.1f, 0.0f, 1.0f}, {0.9f, 0.0f, 1.0f}},
                                     {{2.5f, -1.5f, -0.0f}, {0.5f, 0.5f, -0.0f}},
                                     {{1.25f, -3.0f, 0.5f}, {0.25f, 0.0f, 0.5f}}};
    for (const Case& c : cases) {
        std::array<float, 3> x = c.in;
        INSIDE_COORD(x);
        // The tolerance is needed because -0.1 + 1 is not exactly 0.9 in single precision.
        for (std::size_t k = 0; k < 3; ++k) EXPECT_NEAR(x[k], c.out[k], 1e-6f) << c.in[k];
    }
}

TEST_F(TransformationsTest, ListEntryOfASingularUserMatrixHasNoInverseColumns) {
    MATRIX_LIST_MODULE::NB_USER_MAT = 1;
    // The user's matrices begin at place 40 of the common list, so the first one appears both as
    // #40 and as user matrix #1. Its empty third row makes it singular.
    MATRIX_LIST_MODULE::TRANSF_MAT(40) = rows({1, 0, 0, 0, 1, 0, 0, 0, 0});
    MATRIX_LIST_MODULE::USER_MAT_TEXT(1) = "flat";
    WRITE_LIST_MATRICE_USER();
    const std::string out = console();
    EXPECT_TRUE(in_order(out, {l("  > List of transformation matrices defined by user in the mirvante.ini setting file: "),
                               l("  !!! matrix determinant equal to zero !!!"), l("  #40: user matrix #1   (flat)"),
                               l("     1.00000   0.00000   0.00000"), l("     0.00000   0.00000   0.00000"),
                               l("          > det =  0.00")}))
        << out;
    // The list is global, so the count and the place are put back for the tests that follow.
    MATRIX_LIST_MODULE::NB_USER_MAT = 0;
    MATRIX_LIST_MODULE::TRANSF_MAT(40) = MATH_MODULE::Mat3::identity();
}

TEST_F(TransformationsTest, EarlierCellFormGivesTheSameCellAsTheLibrary) {
    set_cell({5, 6, 7, 90, 100, 90}, {0.001f, 0.002f, 0.003f, 0, 0.05f, 0});
    MAT = MATRIX_LIST_MODULE::TRANSF_MAT(28);  // -a-c, b, a
    MATRIX_NUMOR = 28;
    MAT_DET = 1.0f;
    // Both routines must start from the same cell, so the first may not store its result.
    update_parameters = false;
    TRANSF_CELL_PARAMETERS();
    // Saved before the second routine runs, because that one writes its result to the same place.
    const std::array<float, 6> library = UNIT_CELL.NEW_PARAM;
    TRANSF_CELL_PARAMETERS_OLD();
    for (std::size_t k = 0; k < 6; ++k) EXPECT_NEAR(UNIT_CELL.NEW_PARAM[k], library[k], 2e-3f) << k;
    // Worked out apart from both routines: the new a is -a-c, with length sqrt(25 + 49 +
    // 2*5*7*cos(100)) = sqrt(61.84) = 7.864.
    EXPECT_NEAR(UNIT_CELL.NEW_PARAM[0], 7.8641f, 1e-3f);
    EXPECT_TRUE(in_order(console(), {l("  New cell volume : " + std::string("      206.81") + " A3")}));
    EXPECT_EQ(UNIT_CELL.PARAM, (std::array<float, 6>{5, 6, 7, 90, 100, 90}));
}

// A group that no table row holds in the new basis goes there as its operators, under its name:
// the cell and atoms that went along are then one structure with it.
TEST_F(TransformationsTest, GroupNotTabulatedInTheNewBasisIsKeptAsItsOperators) {
    SpaceGroup_Tools::Set_SpaceGroup("P 4", SPG);
    // An assertion that ends the test: without the right starting group the checks below would say
    // nothing.
    ASSERT_EQ(SPG.SG_NUMBER, 75);
    KEYWORD_SPGR = true;
    // In this basis the old coordinates are x-y and x. The fourfold operator -y,x,z turns them
    // into -x and x-y; going back to the new axes gives x-y,2x-y,z, the second operator in the
    // list.
    MAT = rows({1, 1, 0, -1, 0, 0, 0, 0, 1});  // a+b, -a, c
    FIND_NEW_GROUP();
    const std::string out = console();
    EXPECT_TRUE(in_order(out, {l("  > New symmetry operators list: "), l("       2  x-y,2x-y,z"),
                               l("  > New Space group: P 4 (the operators above, in a setting no table row holds)")}))
        << out;
    EXPECT_EQ(SPG.SG_NUMBER, 75);
    EXPECT_TRUE(NAMED_GROUP_OF_FILE_OPERATORS(SPG));
    EXPECT_TRUE(NEW_GROUP_FOUND);
    EXPECT_EQ(NB_SYMM_OP, 4);
    // Compared as a set, so the order of the operators does not matter; together with the count of
    // 4 above this also rules out duplicates.
    std::set<std::string> ops;
    for (int i = 1; i <= NB_SYMM_OP; ++i) ops.insert(base::trim(CAR_SYMOP(i)));
    EXPECT_EQ(ops, (std::set<std::string>{"x,y,z", "x-y,2x-y,z", "-x,-y,z", "-x+y,-2x+y,z"}));
    // A matrix that changes the volume carries no group over: nothing is listed.
    MAT = rows({2, 0, 0, 0, 1, 0, 0, 0, 1});
    FIND_NEW_GROUP();
    EXPECT_EQ(console(), "");
}

TEST_F(TransformationsTest, SingularMatrixShowsButNeverKeepsItsCell) {
    set_cell({5, 6, 7, 90, 90, 90});
    // The new c equals the new a, so the three axes lie in one plane and the new cell has no
    // volume.
    MAT = rows({1, 0, 0, 0, 1, 0, 1, 0, 0});
    MATRIX_NUMOR = 0;
    MAT_DET = 0.0f;
    TRANSF_CELL_PARAMETERS();
    const std::string out = console();
    EXPECT_TRUE(in_order(out, {l("  New cell parameters:")}));
    // The cell lines are still shown, but no lattice is named for such a cell, and the stored cell
    // stays as it was.
    EXPECT_EQ(count_of(out, l("  New Bravais lattice : unknown")), 0);
    EXPECT_EQ(UNIT_CELL.PARAM, (std::array<float, 6>{5, 6, 7, 90, 90, 90}));
}
