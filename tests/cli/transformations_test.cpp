// Whole-program runs of the matrix keywords: the rhombohedral/hexagonal settings on a cell,
// an atom and an index triplet, the space group after a matrix, the families and matrix
// lists, and the translation and reduction of atoms.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli_run.h"
#include "tests/base/output_lines.h"

namespace {

using test_support::count_of;
using test_support::in_order;
using test_support::RunResult;
using Folder = test_support::RunFolderWithEmptySettings;

// A console line: the text after the two blanks the console adds.
std::string l(const std::string& text) { return "  " + text; }
// The echo has six blanks before the arrows, four written here and two added by l.
std::string input(const std::string& typed) { return l("    >> Input command: " + typed); }

// The console lines from the echo of the typed line to the next prompt.
std::string answer_to(const std::string& out, const std::string& typed, std::size_t from = 0) {
    // The line end closes the match, so that asking for LST_MAT cannot stop at the echo of
    // LST_MAT_USER. The text must be exactly what was typed, blanks included.
    const std::size_t at = out.find(input(typed) + "\n", from);
    // A readable mark instead of an empty string, so that a failed check that prints the answer
    // shows the command was never echoed.
    if (at == std::string::npos) return "<not typed>";
    // The last command may have no prompt after it; its answer then runs to the end of the output.
    const std::size_t end = out.find("> Enter keyword:", at);
    return out.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

}  // namespace

// The hexagonal edges follow from the rhombohedral cell: a = 2 x 5 x sin 40 = 6.4279 and c =
// sqrt(75 + 150 cos 80) = 10.0522. The determinant 3 triples the volume from 119.90 to 359.69, and
// the way back divides it by 3 again.
TEST(Transformations, RhombohedralToHexagonalAndBackWithAnAtomAndIndices) {
    Folder dir;
    const RunResult r =
        dir.run({}, "CELL 5 5 5 80 80 80\nATOM A1 C 0.5 0.5 0.5\nHKL 1 0 0\nRHOMB_HEX\nHEX_RHOMB\nEND\n0\n");
    // Each answer is cut out on its own because the same cell line occurs in both, as the initial
    // cell here and as the new cell on the way back.
    const std::string to_hex = answer_to(r.out, "RHOMB_HEX");
    EXPECT_TRUE(in_order(to_hex, {l("  ---------Special transformations -----------"), l("         (equiv keyword : MAT# 9)"),
                                  l("  Transformation matrix:"), l("               ( 1 -1  0)"), l("               ( 0  1 -1)"),
                                  l("               ( 1  1  1)"), l("  Matrix determinant:    3.000"),
                                  l("  Initial cell parameters:"),
                                  l("             5.0000   5.0000   5.0000  80.0000  80.0000  80.0000    V=     119.90"),
                                  l("  New cell parameters:"),
                                  l("             6.4279   6.4279  10.0522  90.0000  90.0000 120.0000    V=     359.69"),
                                  l("  New cell volume     : 359.69 A3"), l("  New crystal system  : hexagonal"),
                                  l("  New Bravais lattice : R"),
                                  l("  h1 k1 l1 :   1.00  0.00  0.00            h2 k2 l2 :   1.00  0.00  1.00"),
                                  l("  ATOM     A1     C   0.000000   0.000000   0.500000")}));
    const std::string to_rhomb = answer_to(r.out, "HEX_RHOMB");
    // The cell and the atom return to their typed values, which shows that the first matrix had
    // replaced them. The indices start again from the typed 1 0 0, not from the 1 0 1 found
    // before, so the inverse matrix gives 2/3 -1/3 -1/3.
    EXPECT_TRUE(in_order(to_rhomb, {l("         (equiv keyword : MAT#10)"), l("  (hexagonal cell is supposed to be R type)"),
                                    l("               (-1/3 -2/3  1/3)"), l("  Matrix determinant:    0.333"),
                                    l("             5.0000   5.0000   5.0000  80.0000  80.0000  80.0000    V=     119.90"),
                                    l("  New Bravais lattice : P"),
                                    l("  h1 k1 l1 :   1.00  0.00  0.00            h2 k2 l2 :   0.67 -0.33 -0.33"),
                                    l("  ATOM     A1     C   0.500000   0.500000   0.500000")}));
    // The lattice named by a setting keyword is that keyword's own: a later typed matrix of
    // determinant 2 does not inherit it.
    EXPECT_EQ(count_of(to_rhomb, l("  New Bravais lattice : R")), 0);
}

// The typed matrix has determinant 1 x 1 - 1 x (-1) = 2 and acts on the hexagonal cell left by
// RHOMB_HEX, whose lattice was reported as R.
TEST(Transformations, TypedMatrixAfterASettingKeywordReportsAnUnknownLattice) {
    Folder dir;
    const RunResult r = dir.run({}, "CELL 5 5 5 80 80 80\nRHOMB_HEX\nMAT 1 1 0 -1 1 0 0 0 1\nEND\n0\n");
    const std::string mat = answer_to(r.out, "MAT 1 1 0 -1 1 0 0 0 1");
    EXPECT_TRUE(in_order(mat, {l("     >> Matrix determinant:    2.000"), l("  New Bravais lattice : unknown")})) << mat;
}

// The space group reached by a matrix, checked against the group the operators generate
// when they are carried over as R' = Mti R Mti^-1.
struct GroupCase {
    // The symbol typed after SPGR; a short form such as P 21/c is accepted.
    const char* group;
    // Nine numbers row by row, each row giving a new axis in terms of the old ones.
    const char* matrix;
    // The symbol expected in the answer. It can be the full form with the unique axis written out,
    // as in P 1 21/a 1.
    const char* new_group;
};

TEST(Transformations, SpaceGroupAfterAMatrix) {
    // In the first case the new a is the old c, so the screw axis moves from the third place to
    // the first. In the second the new a is again the old c, which turns the c glide into an a
    // glide. The last three matrices map the group onto itself. Every matrix has determinant 1, so
    // the cell keeps its volume.
    const std::vector<GroupCase> cases = {
        {"P 2 2 21", "0 0 1 1 0 0 0 1 0", "P 21 2 2"},
        {"P 21/c", "0 0 1 0 1 0 -1 0 -1", "P 1 21/a 1"},
        {"P 2 3", "0 1 0 1 0 0 0 0 -1", "P 2 3"},
        {"P 4", "0 1 0 1 0 0 0 0 -1", "P 4"},
        {"P 6", "-1 -1 0 1 0 0 0 0 1", "P 6"},
    };
    for (const GroupCase& c : cases) {
        Folder dir;
        // The same string is typed and then searched for in the echo, so the two cannot drift
        // apart.
        const std::string mat = std::string("MAT ") + c.matrix;
        const RunResult r = dir.run({}, std::string("SPGR ") + c.group + "\n" + mat + "\nEND\n0\n");
        const std::string out = answer_to(r.out, mat);
        EXPECT_TRUE(in_order(out, {l("  > New symmetry operators list: "), l("  > New Space group: " + std::string(c.new_group))}))
            << c.group << " / " << c.matrix << "\n" << out;
    }
    Folder dir;
    const RunResult r = dir.run({}, "SPGR P 2 2 21\nMAT 0 0 1 1 0 0 0 1 0\nEND\n0\n");
    // The symbol does not show where the translations went, so the operators are checked too. With
    // the axes cycled, -x,-y,z+1/2 becomes x+1/2,-y,-z and -x,y,-z+1/2 becomes -x+1/2,-y,z.
    EXPECT_TRUE(in_order(r.out, {l("       2  -x,y,-z"), l("       3  -x+1/2,-y,z"), l("       4  x+1/2,-y,-z")}));
}

// The new axes a+b and -a+b span twice the area, so the new cell holds two points of the old
// primitive lattice. No new operator list may be reported for it.
TEST(Transformations, MatrixOfDeterminantTwoLeavesTheGroupAlone) {
    Folder dir;
    const RunResult r = dir.run({}, "SPGR P 4\nMAT 1 1 0 -1 1 0 0 0 1\nEND\n0\n");
    EXPECT_EQ(count_of(answer_to(r.out, "MAT 1 1 0 -1 1 0 0 0 1"), l("  > New symmetry operators list: ")), 0);
}

TEST(Transformations, MonoclinicFamilyKeepsTheCellAndALaterMatrixMovesCellAndAtomsTogether) {
    Folder dir;
    const RunResult r =
        dir.run({}, "CELL 5 6 7 90 100 90\nMONOCLINIC\nATOM O1 O 0.25 0.1 0.2\nMAT 1 0 0 0 -1 0 0 0 -1\nEND\n0\n");
    const std::string mono = answer_to(r.out, "MONOCLINIC");
    // The three settings share b and take their other two edges from a, c and the diagonal between
    // them, sqrt(25 + 49 + 70 cos 100) = 7.8641. Their beta angles add up to 360.
    EXPECT_TRUE(in_order(
        mono, {l(" --------- Monoclinic transformations -----------"), l("   . examples:"),
               l("      P 21/n  ==> P 21/c :   matrix M #29, #30, #34"), l("      P 21/a  ==> P 21/c :   matrix M #28, #31, #33"),
               l("      I 2/a   ==> C 2/c  :   matrix M #28"), l("      C 2/c   ==> I 2/a  :   matrix M #29"),
               l("     Summary of monoclinic settings:"),
               l("        . cell #1:     5.0000    6.0000    7.0000   90.0000  100.0000   90.0000     [Mat. #1,  #31, #33]"),
               l("        . cell #2:     7.8641    6.0000    5.0000   90.0000  118.7658   90.0000     [Mat. #28, #30, #34]"),
               l("        . cell #3:     7.0000    6.0000    7.8641   90.0000  141.2342   90.0000     [Mat. #29, #32, #35]")}));
    // The family keyword only lists settings; a report of a new crystal system would mean that one
    // of them had been applied.
    EXPECT_EQ(count_of(mono, l("  New crystal system  : monoclinic")), 0);
    const std::string mat = answer_to(r.out, "MAT 1 0 0 0 -1 0 0 0 -1");
    // Reversing b and c leaves the volume at 206.81 but turns beta from 100 into 80, and the acute
    // angle is reported as it is. The atom changes the sign of y and z with the axes.
    EXPECT_TRUE(in_order(mat, {l("             5.0000   6.0000   7.0000  90.0000 100.0000  90.0000    V=     206.81"),
                               l("             5.0000   6.0000   7.0000  90.0000  80.0000  90.0000    V=     206.81"),
                               // The typed cell, with no group, states no lattice: nor does the new one.
                               l("  New crystal system  : monoclinic"), l("  New Bravais lattice : unknown"),
                               l("  ATOM     O1     O   0.250000  -0.100000  -0.200000")}))
        << mat;
}

TEST(Transformations, MatrixListsAndPermutations) {
    Folder dir;
    const RunResult r = dir.run({}, "CELL 5 6 7 90 90 90\nPERMUT\nMAT I\nLST_MAT\nLST_MAT_USER\nEND\n0\n");
    // PERMUT shows the permuted cells; the cell given before it is still the current one.
    EXPECT_EQ(count_of(answer_to(r.out, "PERMUT"), l("  New crystal system  : orthorhombic")), 0);
    // The unit matrix is used to print the cell in use: its initial cell must still be 5 6 7, with
    // volume 210.
    EXPECT_TRUE(in_order(answer_to(r.out, "MAT I"),
                         {l("  Initial cell parameters:"),
                          l("             5.0000   6.0000   7.0000  90.0000  90.0000  90.0000    V=     210.00")}));
    const std::string list = answer_to(r.out, "LST_MAT");
    // The heading is counted as one for each matrix in the list. A matrix added to or removed from
    // the program's list changes this number.
    EXPECT_EQ(count_of(list, l("        Direct matrix:                       Inverse matrix:")), 39);
    // The determinants other than -1 come in reciprocal pairs: 3 with 0.33, 4 with 0.25 and 0.75
    // with 1.33.
    EXPECT_TRUE(in_order(list, {l("  > List of transformation matrices implemented in MIRVANTE: "), l("          > det = -1.00"),
                                l("          > det =  3.00"), l("          > det =  0.33"), l("          > det =  4.00"),
                                l("          > det =  0.25"), l("          > det =  0.75"), l("          > det =  1.33")}));
    // #10 lists #9 as its inverse.
    EXPECT_TRUE(in_order(list, {l("   #10: R      ==>  P"), l("     0.66667   0.33333   0.33333        1.00000  -1.00000   0.00000"),
                                l("    -0.33333  -0.66667   0.33333        1.00000   1.00000   1.00000"), l("          > det =  0.33")}));
    EXPECT_TRUE(in_order(answer_to(r.out, "LST_MAT_USER"),
                         {l("  > No transformation matrices defined by user in the mirvante.ini setting file: ")}));
}

TEST(Transformations, TranslationMoveAndReductionIntoTheCell) {
    Folder dir;
    // O2 is typed after TRANSLATION, so it still stands at its typed place when MOVE acts on it.
    const RunResult r = dir.run({}, "ATOM O1 O 0.25 0.1 0.2\nTRANSLATION 0.5 0 0\nATOM O2 O 0.25 0.1 0.2\nMOVE 1 1 1 -1\nEND\n0\n");
    // Without a fourth number the sign is 1, and x goes from 0.25 to 0.75.
    EXPECT_TRUE(in_order(answer_to(r.out, "TRANSLATION 0.5 0 0"),
                         {l("  Unit cell translation:   0.500000   0.000000   0.000000       1"),
                          l("  ATOM     O1     O   0.750000   0.100000   0.200000")}));
    // The fourth number multiplies the coordinates before the translation is added: 1 - 0.25 =
    // 0.75, 1 - 0.1 = 0.9 and 1 - 0.2 = 0.8.
    EXPECT_TRUE(in_order(answer_to(r.out, "MOVE 1 1 1 -1"), {l("  Unit cell translation:   1.000000   1.000000   1.000000      -1"),
                                                             l("  ATOM     O2     O   0.750000   0.900000   0.800000")}));

    Folder inside;
    const RunResult s = inside.run({}, "ATOM O1 O -0.25 1.25 0.5\nATOM O2 O 2.5 -1.5 0.5\nATOM O3 O 0 1 0.5\nINSIDE\nEND\n0\n");
    // The brackets hold the whole cells added to each coordinate, so -0.25 + 1 = 0.75 and 1.25 - 1
    // = 0.25. A coordinate of exactly 1 counts as inside: O3 keeps its y, and the closing count is
    // 2, not 3.
    EXPECT_TRUE(in_order(answer_to(s.out, "INSIDE"),
                         {l(" > List of atoms with atomic coordinates inside the unit cell"),
                          l("  ATOM   O1    O     0.750000  0.250000  0.500000    [ 1 -1  0]"),
                          // Whole cells at once: 2.5 goes to 0.5, not to 1.5.
                          l("  ATOM   O2    O     0.500000  0.500000  0.500000    [-2  2  0]"),
                          l("  ATOM   O3    O     0.000000  1.000000  0.500000    [ 0  0  0]"),
                          l("          2 atoms were outside the unit cell !")}));
}

// The crystal system of a cell is its metric's whichever axis is unique: two equal axes at 120
// degrees with the third at right angles are hexagonal, two equal axes with every angle 90
// tetragonal; 120 degrees between unequal axes stay monoclinic. A permutation of zincite's axes
// (its six-fold axis along a) keeps it hexagonal.
TEST(Transformations, CrystalSystemOfTheMetricOnAnyAxes) {
    struct Case {
        std::string cell, system;
    };
    // The angles are typed as alpha, beta, gamma, each lying between the two edges it is not named
    // for. In the first row the 120 is alpha, between the two edges of 3.253; in the last it is
    // beta, between 3.2 and 5.2, which are unequal.
    const std::vector<Case> cases = {{"5.213 3.253 3.253 120 90 90", "hexagonal"},
                                     {"3.253 5.213 3.253 90 120 90", "hexagonal"},
                                     {"9.514 3.785 3.785 90 90 90", "tetragonal"},
                                     {"3.785 9.514 3.785 90 90 90", "tetragonal"},
                                     {"3.2 3.2 5.2 90 120 90", "monoclinic"}};
    // All cells go through one run, each CELL line replacing the cell before it; the echoed line
    // tells their answers apart.
    std::string script;
    for (const Case& c : cases) script += "CELL " + c.cell + "\n";
    Folder dir;
    dir.write("zno.cif", test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/cif/ZnO_wurtzite.cif"));
    // The CIF is read after the typed cells, so that the matrix acts on its cell and not on the
    // last typed one.
    const RunResult r = dir.run({}, script + "READ_CIF zno.cif\nMAT 0 0 1 1 0 0 0 1 0\nEND\n0\n");
    for (const Case& c : cases)
        EXPECT_TRUE(test_support::holds(answer_to(r.out, "CELL " + c.cell), l("            >>> Crystal system:  " + c.system + "\n")))
            << c.cell << "\n"
            << answer_to(r.out, "CELL " + c.cell);
    const std::string mat = answer_to(r.out, "MAT 0 0 1 1 0 0 0 1 0");
    // The old c becomes the first edge, and the 120 degrees between the old a and b move from
    // gamma to alpha. The system must still be reported as hexagonal.
    EXPECT_TRUE(in_order(mat, {l("             5.2130   3.2530   3.2530 120.0000  90.0000  90.0000    V=      47.77"),
                               l("  New crystal system  : hexagonal")}))
        << mat;
}
