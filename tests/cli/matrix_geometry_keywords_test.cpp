// Whole-program runs of the matrix, geometry, value-list and symmetry-operator keywords typed
// at the prompt: what they report, before the actions that read their records.
#include <gtest/gtest.h>

#include <string>

#include "cli_run.h"
#include "tests/base/output_lines.h"

namespace {

using test_support::RunResult;
using Folder = test_support::RunFolderWithEmptySettings;

using test_support::info;
using test_support::framed;
const std::string kPrompt = test_support::prompt_lines();
std::string echo(const std::string& line) { return kPrompt + test_support::input_echo(line); }
using test_support::not_yet;
const std::string kMatrixWarning =
    framed("  Warning: Arguments (components of the 3*3 matrix) are mandatory for MATRIX keyword ...");
// The matrix report of a typed matrix: its SHELXL line, its three rows and the determinant.
std::string matrix_report(const std::string& shelx, const std::string& r1, const std::string& r2, const std::string& r3) {
    return info("") + info("  * Transformation matrix for metrics:") + info("") + info("      SHELXL notation : " + shelx) +
           info("") + info("          |" + r1 + " |") + info("      M = |" + r2 + " |") + info("          |" + r3 + " |") +
           info("") + info("     >> Matrix determinant:    1.000") + info("");
}

}  // namespace

TEST(MatrixGeometryKeywords, MatrixKeywordsAtThePrompt) {
    Folder dir;
    dir.write("mirvante.ini", "[USER TRANSFORMATION MATRICES]\nMat1 = 1 0 0 0 1 0 0 0 1 ! one\n"
                              "Mat2 = 0 1 0 1 0 0 0 0 -1 ! two\n");
    const RunResult r = dir.run({}, "MAT -C B A\nMAT #49\nMAT X Y\nMAT 1 0 0 0 x 0 0 0 1\nUSER_MAT 3\n"
                                    "DIAG 1 0 0 0 1 0 0 0 1\nCREATE_HKLF5 1 0 0 0 -1 0 0 0 -1 MULT=0.5\n"
                                    "UB_MAT 1 2 3 4 5\nMOVE 1 x 1\nxx\n");
    EXPECT_EQ(r.status, 0);
    const std::string expected =
        // Only an accepted matrix is written out: a refused MAT line leaves no current matrix.
        echo("MAT -C B A") +
        matrix_report("  0.00  0.00 -1.00  0.00  1.00  0.00  1.00  0.00  0.00", "   0.0000   0.0000  -1.0000",
                      "   0.0000   1.0000   0.0000", "   1.0000   0.0000   0.0000") +
        echo("MAT #49") + framed(" ... Numor of matrix has to be in the 1-48 range...") +
        echo("MAT X Y") + info("  > Unknown matrix !! ") +  //
        echo("MAT 1 0 0 0 X 0 0 0 1") + kMatrixWarning +
        echo("USER_MAT 3") + framed(" ... Numor of user matrix has to be in the 1- 2 range...") +
        echo("DIAG 1 0 0 0 1 0 0 0 1") + info("  > Matrix determinant:    1.000") + info("") +
        // The refused USER_MAT 3 line left its slot number as the current one, so the report
        // of the DIAG matrix is headed by the text of #3 (reported to the interpreter's owner).
        info("") + info("   #3: a b c  ==>  a -c  b") +
        matrix_report("  1.00  0.00  0.00  0.00  1.00  0.00  0.00  0.00  1.00", "   1.0000   0.0000   0.0000",
                      "   0.0000   1.0000   0.0000", "   0.0000   0.0000   1.0000") +
        info("      Eigen Value        ----      Eigen vector") +
        // Equal diagonal elements are turned by 45 degrees: any orthonormal set serves.
        info("        1.00000          ----    0.50000    0.50000    0.70711") +
        info("        1.00000          ----    0.85355   -0.14645   -0.50000") +
        info("        1.00000          ----    0.14645   -0.85355    0.50000") + info("") +
        echo("CREATE_HKLF5 1 0 0 0 -1 0 0 0 -1 MULT=0.5") + info("  > Matrix determinant:    1.000") + info("") +
        info("      . Multiplicator of F2 and sig_F2=     0.5000") + framed("  >> hkl file not known !") +
        echo("UB_MAT 1 2 3 4 5") + kMatrixWarning +
        echo("MOVE 1 X 1") + framed("  Warning: uncorrect arguments are mandatory for TRANSLATION keyword ...") +
        framed("  !! TRANSLATION: X is no number, refused; nothing is translated !!") + kPrompt;
    EXPECT_NE(r.out.find(expected), std::string::npos) << r.out;
}

TEST(MatrixGeometryKeywords, ARefusedNumorLeavesTheDiagReportWithoutHeading) {
    // The refused "#49" stays the current numor; the DIAG report used to look up the text of
    // slot 49 of a 48-slot list (found by fuzzing: a read past the table, garbage or a crash).
    Folder dir;
    const RunResult r = dir.run({}, "MAT #49\nDIAG 1 0 0 0 1 0 0 0 1\nxx\n");
    EXPECT_EQ(r.status, 0);
    const std::string expected = echo("DIAG 1 0 0 0 1 0 0 0 1") + info("  > Matrix determinant:    1.000") + info("") +
                                 matrix_report("  1.00  0.00  0.00  0.00  1.00  0.00  0.00  0.00  1.00",
                                               "   1.0000   0.0000   0.0000", "   0.0000   1.0000   0.0000",
                                               "   0.0000   0.0000   1.0000");
    EXPECT_NE(r.out.find(expected), std::string::npos) << r.out;
}

TEST(MatrixGeometryKeywords, ListGeometryAndCellKeywordsAtThePrompt) {
    Folder dir;
    dir.write("Job.cif", "data_x\n_diffrn_orient_matrix_UB_11 0.1\n");
    const RunResult r = dir.run({}, "SHIFT_2TH 0.05\nNIGGLI\nDIST C1 C2\nTHERM_SHELX U_ij 0.01 0.02\n"
                                    "BARY C31 > B34\nUB_MAT Job.cif\nSTL 0.1 x\nxx\n");
    EXPECT_EQ(r.status, 0);
    const std::string expected =
        echo("SHIFT_2TH 0.05") + info("") + info("  > Shift 2theta (deg):   0.05000") +
        info("     . cosTheta shift :   0.00000") + info("     . sinTheta shift :   0.00000") +
        // A refused request runs no calculation.
        echo("NIGGLI") + framed(" CELL paramters has to be known") +
        echo("DIST C1 C2") + framed("  CELL keyword is mandatory for interatomic distance calculations") +
        echo("THERM_SHELX U_IJ 0.01 0.02") +
        framed("  Cell parameters have to be known for anisotropic ADP calculations") +
        echo("BARY C31 > B34") + info("! Wrong atomic labels !") +
        // The name keeps its case; a CIF with part of the matrix gives none.
        echo("UB_MAT JOB.CIF") +
        framed("  !! The UB matrix of Job.cif is incomplete: nine _diffrn_orient_matrix_UB items are needed !!") +
        // A value that does not read refuses the list, named: nothing is converted.
        echo("STL 0.1 X") + framed(" Warning: Unknown argument for STL ...") +
        framed("  !! STL: X is no number, refused; the list held stays !!") + kPrompt;
    EXPECT_NE(r.out.find(expected), std::string::npos) << r.out;
}
