// Whole-program runs of the cell reduction (REDUCE) and of the matrix search between two
// cells (GET_TRANS_MAT) typed at the prompt.
#include <gtest/gtest.h>

#include <string>

#include "cli_run.h"
#include "tests/base/output_lines.h"

namespace {

using test_support::in_order;
using test_support::RunResult;
using Folder = test_support::RunFolderWithEmptySettings;

}  // namespace

// The primitive edge of an F lattice is a/√2, so 5.431 gives 3.8403 with all angles 60. The matrix
// to that cell has determinant 1/4, and the Tr expected later has determinant 4, which brings the
// conventional edge back to 5.431. Nine two-fold axes is the full cubic set: three along the cell
// edges and six along the face diagonals.
TEST(Transformations2, ReduceAnFCentredCubicCell) {
    Folder dir;
    const RunResult r = dir.run({}, "CELL 5.431 5.431 5.431 90 90 90\nREDUCE F\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(in_order(r.out, {
        "               Input Cell (Aic):     5.4310    5.4310    5.4310   90.0000   90.0000   90.0000  Centring: F",
        "     Primitive input Cell (Api):     3.8403    3.8403    3.8403   60.0000   60.0000   60.0000",
        "              Niggli Cell  (AN):     3.8403    3.8403    3.8403   60.0000   60.0000   60.0000",
        "                              (Api) = M (Aic)                          (AN) = N (Api)",
        "       TransF:        0.500000    0.000000    0.500000        -1.000000    0.000000    0.000000",
        "       TransF:        0.500000    0.500000    0.000000        -1.000000    0.000000    1.000000",
        "       TransF:        0.000000    0.500000    0.500000        -1.000000    1.000000    0.000000",
        "   => Two-fold axes (indices in the Niggli cell)",
        "   => The new Cell is Metrically Cubic, F-centred cell and the transformation matrix from then Niggli cell is:",
        "    (Acc) = Tr (AN);  Tr: |   1  -1   1  |   Determinant:    4",
        "    Conventional Cell:    5.43100   5.43100   5.43100   90.000   90.000   90.000",
        "   => There are   9 two-fold axes",
        "   => MONOCLINIC CELLS: In this section each two-fold axis is considered as a unique b-axis of M-cells"}))
        << r.out;
}

// The b axis is at right angles to a and c, so its discrepancy is 0.0000, while the half degree of
// beta shows up as 0.5000 on an axis that is only nearly a two-fold.
TEST(Transformations2, ReduceRelaxesAPseudoOrthorhombicCell) {
    Folder dir;
    // REDUCE without a letter is expected to report centring P.
    const RunResult r = dir.run({}, "CELL 5 6 7 90 90.5 90\nREDUCE\n");
    EXPECT_EQ(r.status, 0);
    // The order carries the meaning here: the pseudo-symmetric cells come first and the metrically
    // exact monoclinic one last.
    EXPECT_TRUE(in_order(r.out, {
        "               Input Cell (Aic):     5.0000    6.0000    7.0000   90.0000   90.5000   90.0000  Centring: P",
        "   => The new Cell is     Pseudo-Orthorhombic, Primitive cell and the transformation matrix from then Niggli cell is:",
        "   => The new Cell is     Pseudo-Monoclinic, primitive cell and the transformation matrix from then Niggli cell is:",
        "   => Two-fold axes:    1  Angular Discrepancy (deg)    0.4900",
        "   => There are   3 two-fold axes",
        "   => Two-fold axis along monoclinic b-axis,  Angular Discrepancy (deg)    0.5000",
        "   => The new Cell is Metrically Monoclinic, primitive cell and the transformation matrix from then Niggli cell is:",
        "   => Two-fold axis along monoclinic b-axis,  Angular Discrepancy (deg)    0.0000"}))
        << r.out;
}

TEST(Transformations2, ReduceNeedsACell) {
    Folder dir;
    const RunResult r = dir.run({}, "REDUCE\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(in_order(r.out, {"    !! Cell parameters are mandatory for the REDUCE keyword !!"})) << r.out;
    // The refusal alone would not show that the reduction was skipped, so the first line of its
    // report must be absent as well.
    EXPECT_FALSE(test_support::holds(r.out, "Input Cell (Aic)"));
}

// The cells are taken from the lines after the keyword, not from the keyword line itself. Three
// numbers make a cell, since 5 6 7 is followed by the prompt for cell #2.
TEST(Transformations2, TheMatrixSearchReadsItsCellsAtTheKeyboard) {
    Folder dir;
    // Cell #2 with four numbers is refused; the end of the input at the tolerance prompt ends
    // the dialogue and the program.
    const RunResult r = dir.run({}, "GET_TRANS_MAT\n5 6 7\n5 6 7 90\nGTM\n5 6 7\n5 6 9\n");
    EXPECT_EQ(r.status, 0);
    // Both cell prompts are expected twice. The first dialogue stops at 5 6 7 90, and GTM is then
    // read as a keyword again and opens the same dialogue, which gets past 5 6 9 to the tolerance
    // prompt.
    EXPECT_TRUE(in_order(r.out, {"   >> Input cell parameters for cell #1: ", "   >> Input cell parameters for cell #2: ",
                                 "    !! Wrong input cell parameters !!", "   >> Input cell parameters for cell #1: ",
                                 "   >> Input cell parameters for cell #2: ",
                                 "      >> Input new tolerance value [def.=0.3 / <0 to exit]: "}))
        << r.out;
}
