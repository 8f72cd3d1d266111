// Whole-program runs of the value keywords typed at the prompt: the reciprocal-space
// conversions, THERM, NIGGLI, EULER and KAPPA, and MATMUL with its questions.
#include <gtest/gtest.h>

#include <string>

#include "base/Stop.h"
#include "cli_run.h"
#include "tests/base/output_lines.h"

namespace {

using test_support::info;
using test_support::input_echo;
using test_support::prompt_lines;
using test_support::RunResult;

// Settings that keep a typed wavelength as it is: by default a value within 0.02 angstrom of
// an anode line is locked to that line (1.5406 would become the copper line 1.54059).
const std::string kUnlockedWave = "[OPTIONS]\nLockWaveValue = 0\n";

// Each test gets a fixture of its own from GoogleTest, and so a folder of its own: files that one
// test leaves behind cannot reach another. The tests below follow one pattern: type all keywords
// in one run, then compare the answer to each typed line, mostly as exact text.
class ValuesCli : public ::testing::Test {
protected:
    // The script has to end with a newline, or the line added here would be joined to its last
    // keyword. A test of input that ends early cannot use this method, since xx would be read as
    // one more line and the status is expected to be 0.
    RunResult run(const std::string& script) {
        // The settings have to be in the folder before the program starts. The expected angles
        // depend on them: for d = 1 the sine of theta is 0.7703 with 1.5406 but 0.770295 with
        // 1.54059, which moves theta by about 0.0004 degrees and changes the printed row.
        dir_.write("mirvante.ini", kUnlockedWave);
        RunResult r = dir_.run({}, script + "xx\n");
        // A non-fatal check, because GoogleTest's ASSERT macros cannot stand in a function that
        // returns a value. After a bad status the output is still returned, so the comparisons in
        // the test report as well.
        EXPECT_EQ(r.status, 0);
        return r;
    }
    test_support::RunFolder dir_;
};

// What the console shows between the echo of the typed line and the next keyword prompt.
std::string answer_to(const std::string& out, const std::string& typed) {
    const std::string echo = input_echo(typed);
    // The first echo is taken. When a script types the same line twice, the caller has to cut the
    // output first to reach the second answer, as the NIGGLI test does.
    const std::size_t from = out.find(echo);
    // The text equals no expected answer, so a line that was never echoed shows up in the failed
    // comparison under that name.
    if (from == std::string::npos) return "<not typed>";
    const std::size_t start = from + echo.size();
    // Searching from behind the echo passes over the prompt at which the line was typed and stops
    // at the one after its answer.
    const std::size_t end = out.find(prompt_lines(), start);
    // With no later prompt the answer runs to the end of the output, closing lines of the program
    // included.
    return out.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// Each text goes through info() in the order given, so "" stands for a line without text. A line
// that the program prints in another form has to be added outside this call with its own newline,
// as the principal displacements are in AnisotropicAnalysis.
std::string lines(std::initializer_list<std::string> texts) {
    std::string s;
    for (const std::string& t : texts) s += info(t);
    return s;
}

// ---- reciprocal-space conversions -----------------------------------------------------------

TEST_F(ValuesCli, ConversionsWithAWavelength) {
    // WAVE comes first because the angle columns need it. With s for sin(theta)/lambda, the rows
    // follow from Q = 4 pi s, d = 1/(2s), d* = 2s and sin(theta) = lambda s. For s = 0.3 that is Q
    // 3.76991, d 1.66667, d* 0.6 and sin(theta) 0.46218, so theta is 27.52787.
    const RunResult r = run("WAVE 1.5406\nSTL 0.3 0.7\nTHETA 27.5\n2THETA 55\n2THETA 0.0015\nD_STAR 0.5 2\n"
                            "D_HKL 2 1 0 3\nQ_HKL 3.76991\n");
    const std::string stl_header =
        "       STL(A-1)         Q(A-1)           d(A)     dstar(A-1)     theta(deg)   2theta(deg)";
    // For 0.7 the sine would be 1.5406 x 0.7 = 1.078, above 1: no angle exists, and question marks
    // stand in the two angle columns while the rest of the row is still given. This table opens
    // with an empty line, unlike those of the other conversions.
    EXPECT_EQ(answer_to(r.out, "STL 0.3 0.7"),
              lines({"", stl_header, "",
                     "        0.30000        3.76991        1.66667        0.60000       27.52787       55.05573",
                     "        0.70000        8.79646        0.71429        1.40000              ?              ?", ""}));
    // Shared by the next two answers, since 2theta 55 is theta 27.5: sin(27.5) / 1.5406 = 0.29972,
    // and the other three values follow from it.
    const std::string theta_row = "        1.66822        0.59944        3.76639        0.29972";
    EXPECT_EQ(answer_to(r.out, "THETA 27.5"),
              lines({"     Theta(deg)           d(A)     dstar(A-1)         Q(A-1)       STL(A-1)", "",
                     "       27.50000" + theta_row, ""}));
    const std::string two_theta_header = "    2Theta(deg)           d(A)     dstar(A-1)         Q(A-1)       STL(A-1)";
    EXPECT_EQ(answer_to(r.out, "2THETA 55"), lines({two_theta_header, "", "       55.00000" + theta_row, ""}));
    // Half of 0.0015 is below the smallest value converted.
    EXPECT_EQ(answer_to(r.out, "2THETA 0.0015"), lines({two_theta_header, "", ""}));
    // The limit again, reached from d*: 2 gives s = 1 and a sine of 1.5406, so the row has no
    // angles, while 0.5 gives s = 0.25 and theta 22.65305.
    EXPECT_EQ(answer_to(r.out, "D_STAR 0.5 2"),
              lines({"        d*(A-1)           d(A)       STL(A-1)         Q(A-1)     theta(deg)    2theta(deg)", "",
                     "        0.50000        2.00000        0.25000        3.14159       22.65305       45.30610",
                     "        2.00000        0.50000        1.00000       12.56637              ?              ?", ""}));
    // Neither sorted nor merged; zero gives no row.
    EXPECT_EQ(answer_to(r.out, "D_HKL 2 1 0 3"),
              lines({"           d(A)     dstar(A-1)       STL(A-1)         Q(A-1)     theta(deg)    2theta(deg)", "",
                     "        2.00000        0.50000        0.25000        3.14159       22.65305       45.30610",
                     "        1.00000        1.00000        0.50000        6.28319       50.38083      100.76166",
                     "        3.00000        0.33333        0.16667        2.09440       14.87829       29.75658", ""}));
    // The last decimal differs from the STL 0.3 row on purpose: 4 pi x 0.3 is 3.7699112, so the
    // typed 3.76991 is slightly smaller and theta comes out as 27.52786, not 27.52787.
    EXPECT_EQ(answer_to(r.out, "Q_HKL 3.76991"),
              lines({"         Q(A-1)           d(A)     dstar(A-1)       STL(A-1)     theta(deg)    2theta(deg)", "",
                     "        3.76991        1.66667        0.60000        0.30000       27.52786       55.05571", ""}));
}

TEST_F(ValuesCli, ConversionsWithoutAWavelength) {
    const RunResult r = run("STL 0.7\nTHETA 27.5\nD_HKL 2\n");
    // Without a wavelength the two angle columns are left out, heading included. Question marks
    // are for a known wavelength that cannot reach the value.
    EXPECT_EQ(answer_to(r.out, "STL 0.7"),
              lines({"", "       STL(A-1)         Q(A-1)           d(A)     dstar(A-1)", "",
                     "        0.70000        8.79646        0.71429        1.40000", ""}));
    // An angle gives s as sin(theta)/lambda, so here nothing can be computed and the message
    // replaces the whole table.
    EXPECT_EQ(answer_to(r.out, "THETA 27.5"), lines({"", "  !! WAVE keyword is a mandatory keyword !!", ""}));
    EXPECT_EQ(answer_to(r.out, "D_HKL 2"),
              lines({"           d(A)     dstar(A-1)       STL(A-1)         Q(A-1)", "",
                     "        2.00000        0.50000        0.25000        3.14159", ""}));
}

// ---- displacement parameters ----------------------------------------------------------------

TEST_F(ValuesCli, IsotropicConversion) {
    const RunResult r = run("THERM BISO 0.52 0.76 0.35\nADP U_ISO 0.01\nTHERM XYZ 1\n");
    // U = B / (8 pi^2), with 8 pi^2 = 78.9568: 0.52 gives 0.006586, shown as 0.0066. The rows keep
    // the typed order, and the typed kind is the left column.
    EXPECT_EQ(answer_to(r.out, "THERM BISO 0.52 0.76 0.35"),
              lines({"", "   >> ISOTROPIC THERMAL PARAMETERS CONVERSION:", "", "         Biso         Uiso",
                     "       0.5200       0.0066", "       0.7600       0.0096", "       0.3500       0.0044"}));
    // ADP gives the same table as THERM, here in the other direction: 0.01 x 78.9568 = 0.7896,
    // with Uiso now on the left.
    EXPECT_EQ(answer_to(r.out, "ADP U_ISO 0.01"),
              lines({"", "   >> ISOTROPIC THERMAL PARAMETERS CONVERSION:", "", "         Uiso         Biso",
                     "       0.0100       0.7896"}));
    // A kind that is none of the five is refused before any conversion.
    EXPECT_EQ(answer_to(r.out, "THERM XYZ 1"), lines({"", "    Wrong THERM argument #1: Please give ADP type !", ""}));
}

// The second tensor is chosen to fail: U11 U22 - U12^2 = 0.0004 - 0.0009 is negative, so it cannot
// be positive definite in any cell.
TEST_F(ValuesCli, AnisotropicAnalysis) {
    // Reference: cctbx adptbx for the cell (8, 9, 10, 90, 105, 90) and this U_cif gives
    // eigenvalues 0.030847, 0.024998, 0.019612, Ueq 0.025152, and the angles of the
    // eigenvectors with a, b, c (17.607 101.074 91.202 for the smallest, 75.805 19.444
    // 106.315 for the largest, 100.201 74.224 16.362 for the middle one); an eigenvector's
    // sign is free, so an angle may show as 180 minus the reference.
    const RunResult r = run("CELL 8 9 10 90 105 90\nTHERM U_IJ 0.020 0.030 0.025 0.002 0.005 -0.001\n"
                            "THERM U_IJ 0.02 0.02 0.02 0.03 0 0\n");
    // The two tables keep one order of eigenvectors (0.01961, 0.03085, 0.02500), while the <Ui>
    // line is sorted from the largest down. The figures hang together: sqrt(0.03085) = 0.1756, Ueq
    // is the mean 0.02515 of the three, B_11 is 0.02 x 78.9568 = 1.57914. The second row of angles
    // is 180 minus the reference, as 180 - 75.805 = 104.195.
    EXPECT_EQ(answer_to(r.out, "THERM U_IJ 0.020 0.030 0.025 0.002 0.005 -0.001"),
              lines({"", "   >> ANISOTROPIC THERMAL PARAMETERS CONVERSION:", "",
                     "     U-Eigen Value (A**2) ----      Eigen vector(Orth. syst.)",
                     "        0.01961          ----    0.95315   -0.19208    0.23367",
                     "        0.03085          ----   -0.24522   -0.94297    0.22512",
                     "        0.02500          ----   -0.17710    0.27188    0.94589", ""}) +
                  "       Principal mean square atomic displacements <Ui>:       0.03085   0.02500   0.01961\n" +
                  lines({"      <U1>/<U3> =     1.57", "", "     R.M.S. in ANGSTROMS ------       Angles with A, B, C",
                         "        0.14004          ----     17.607    101.074     91.202",
                         "        0.17563          ----    104.195    160.556     73.685",
                         "        0.15811          ----    100.201     74.224     16.362", "",
                         "                        11        22        33        12        13        23", "",
                         "   >> Beta_ij:        0.00661   0.00731   0.00529   0.00057   0.00132  -0.00023",
                         "   >> B_ij (A2):      1.57914   2.36871   1.97392   0.15791   0.39478  -0.07896",
                         "   >> U_ij (A2):      0.02000   0.03000   0.02500   0.00200   0.00500  -0.00100",
                         "   >> Ueq  (A2):      0.02515", "   >> Beq  (A2):      1.98594", ""}));
    // A negative eigenvalue ends the analysis after the eigenvalue table.
    EXPECT_EQ(answer_to(r.out, "THERM U_IJ 0.02 0.02 0.02 0.03 0 0"),
              lines({"", "   >> ANISOTROPIC THERMAL PARAMETERS CONVERSION:", "",
                     "     U-Eigen Value (A**2) ----      Eigen vector(Orth. syst.)",
                     "        0.05299          ----    0.72302    0.68077   -0.11746",
                     "       -0.01011          ----    0.69083   -0.71249    0.12294",
                     "        0.02000          ----   -0.00000    0.17003    0.98544", "",
                     "   -> Matrix U non-positive definite!", ""}));
}

// ---- Niggli cell ----------------------------------------------------------------------------

std::string niggli_parameters(const std::string& a, const std::string& b, const std::string& c, const std::string& al,
                              const std::string& be, const std::string& ga) {
    // The numbers come in as text already padded to their printed width, because the comparison is
    // made character by character.
    return lines({"            >>> Niggli cell parameters:  ", "                 .     a = " + a + " (A)",
                  "                 .     b = " + b + " (A)", "                 .     c = " + c + " (A)",
                  "                 .  alfa = " + al + " (deg)", "                 .  beta = " + be + " (deg)",
                  "                 . gamma = " + ga + " (deg)"});
}

// Three cases: axes that only need sorting, a cell that is already reduced, and one that needs a
// new axis.
TEST_F(ValuesCli, NiggliCell) {
    const RunResult r = run("CELL 7 6 5 90 90 90\nNIGGLI\nCELL 5 5 5 100 100 100\nNIGGLI_CELL\n"
                            "CELL 4 5 6 90 120 90\nNIGGLI\n");
    const std::string first = r.out.substr(0, r.out.find(input_echo("CELL 5 5 5 100 100 100")));
    // The matrix gives the new axes as -c, -b, -a of the typed cell. Swapping a and c alone would
    // turn a right-handed set into a left-handed one; the three minus signs bring the determinant
    // back to +1.
    EXPECT_EQ(answer_to(first, "NIGGLI"),
              niggli_parameters("   5.00000", "   6.00000", "   7.00000", "  90.00000", "  90.00000", "  90.00000") +
                  lines({"", "                 .  S_delta_90 =    0.000 deg.", "",
                         "         Input cell:     7.0000   6.0000   5.0000  90.0000  90.0000  90.0000",
                         "         Niggli cell:    5.0000   6.0000   7.0000  90.0000  90.0000  90.0000", "",
                         "    >> Original cell WAS NOT the Niggli one !", "", "         Niggli matrix:    0.  0. -1.",
                         "                           0. -1.  0.", "                          -1.  0.  0.", "",
                         "         Niggli matrix:    0.  0. -1.  0. -1.  0. -1.  0.  0."}));
    // S_delta_90 is the sum of the distances of the angles from 90: 3 x 10 = 30. A cell that is
    // already reduced gets no matrix.
    EXPECT_EQ(answer_to(r.out, "NIGGLI_CELL"),
              niggli_parameters("   5.00000", "   5.00000", "   5.00000", " 100.00000", " 100.00000", " 100.00000") +
                  lines({"", "                 .  S_delta_90 =   30.000 deg.", "",
                         "         Input cell:     5.0000   5.0000   5.0000 100.0000 100.0000 100.0000",
                         "         Niggli cell:    5.0000   5.0000   5.0000 100.0000 100.0000 100.0000", "",
                         "    >> Original cell WAS the Niggli one !"}));
    // NIGGLI is typed twice in this script, so the output is cut at the third cell; otherwise the
    // answer for the first cell would be found.
    const std::string last = r.out.substr(r.out.find(input_echo("CELL 4 5 6 90 120 90")));
    // The new c is a + c: its square is 16 + 36 - 24 = 28, so its length is 5.2915. Its angle with
    // a has cosine 4 / (4 x 5.2915), or 79.107 degrees, listed as the supplement 100.893.
    EXPECT_NE(answer_to(last, "NIGGLI")
                  .find(info("         Niggli cell:    4.0000   5.0000   5.2915  90.0000 100.8934  90.0000")),
              std::string::npos)
        << last;
}

// ---- goniometer angles ----------------------------------------------------------------------

std::string euler_answer(const std::string& euler_row, const std::string& kappa_row, const std::string& asked = "") {
    // The question for missing angles, if there was one, stands between the geometry title and the
    // first table. The first row has four numbers, delta last; the kappa row has three.
    return lines({"", " Diffractometer geometry : EULER", ""}) + asked +
           lines({"", "     Eulerian geometry:   Phi           Om          Chi        Delta", "     ----------------- ",
                  "                " + euler_row, "", " =>> Kappa geometry:      Phi           Om        Kappa",
                  "     ----------------- ", "                " + kappa_row, ""});
}

std::string kappa_answer(const std::string& kappa_row, const std::string& euler_row) {
    return lines({"", " Diffractometer geometry : KAPPA", "",
                  "     Kappa geometry:      Phi           Om        Kappa        Delta", "     ----------------- ",
                  "                " + kappa_row, "", " =>> Eulerian geometry:   Phi           Om          Chi",
                  "     ----------------- ", "                " + euler_row, ""});
}

TEST_F(ValuesCli, GoniometerAngles) {
    // The expected rows fit a kappa axis tilted by 50 degrees: sin(chi/2) = sin(50) sin(kappa/2)
    // and tan(delta) = cos(50) tan(kappa/2). The last two lines, one empty and one with three
    // numbers, answer the question raised by EULER 10 20, so they have to follow it directly.
    const RunResult r = run("EULER 30 40 60\nKAPPA 10 20 90\nKAPPA 0 0 180\nEULER 10 20 100\nEULER 0 0 270\n"
                            "EULER 5 5 120\nEULER 0 0 -60\nEULER 10 20\n\n1,2 3\n");
    // sin(30) / sin(50) = 0.6527 gives kappa 81.492 and delta 28.977. Delta is taken from phi and
    // omega: 30 - 28.977 = 1.023 and 40 - 28.977 = 11.023.
    EXPECT_EQ(answer_to(r.out, "EULER 30 40 60"),
              euler_answer("       30.000       40.000       60.000       28.977", "        1.023       11.023       81.492"));
    // The way back adds delta: 10 + 32.732 = 42.732 and 20 + 32.732 = 52.732.
    EXPECT_EQ(answer_to(r.out, "KAPPA 10 20 90"),
              kappa_answer("       10.000       20.000       90.000       32.732", "       42.732       52.732       65.596"));
    // The largest chi of the kappa geometry.
    EXPECT_EQ(answer_to(r.out, "KAPPA 0 0 180"),
              kappa_answer("        0.000        0.000      180.000       90.000", "       90.000       90.000      100.000"));
    EXPECT_EQ(answer_to(r.out, "EULER 10 20 100"),
              euler_answer("       10.000       20.000      100.000       90.000", "      -80.000      -70.000      180.000"));
    // Converted as chi 90, shown as typed.
    EXPECT_EQ(answer_to(r.out, "EULER 0 0 270"),
              euler_answer("        0.000        0.000      270.000       57.045", "      -57.045      -57.045      134.756"));
    // Beyond chi 100 no kappa exists: sin(60) / sin(50) is 1.13, above 1. The typed angles are
    // still shown, with NaN for delta and the whole kappa row.
    EXPECT_EQ(answer_to(r.out, "EULER 5 5 120"),
              euler_answer("        5.000        5.000      120.000          NaN", "          NaN          NaN          NaN"));
    // The sign of chi passes to delta and kappa, so taking delta away adds 28.977 to phi and
    // omega.
    EXPECT_EQ(answer_to(r.out, "EULER 0 0 -60"),
              euler_answer("        0.000        0.000      -60.000      -28.977", "       28.977       28.977      -81.492"));
    // Two angles are not taken: the three are asked for (the empty answer is skipped).
    EXPECT_EQ(answer_to(r.out, "EULER 10 20"),
              euler_answer("        1.000        2.000        3.000        1.259", "       -0.259        0.741        3.917",
                           info("   > Enter Phi, Omega and Chi (in deg.) : ")));
}

// ---- matrix product -------------------------------------------------------------------------

TEST_F(ValuesCli, MatrixProduct) {
    // A script answers with nine numbers a line (more are not read); a line that is no answer
    // is its next keyword (the questions at a terminal ask again: tests/src/calculs).
    const RunResult r = run("MATMUL\n1 2 3 4 5 6 7 8 9\n1 0 0 0 1 0 0 0 1 5\n");
    const std::string question1 = lines({"", "  > Enter matrix #1 components (m11 m12 m13 ... m33):  "});
    // Nine numbers fill a matrix row by row. Matrix 2 is the identity, so the product repeats
    // matrix 1. The line before the product heading holds one blank, unlike the empty ones around
    // it, and the comparison is exact.
    EXPECT_EQ(answer_to(r.out, "MATMUL"),
              question1 + lines({"", "  > Enter matrix #2 components (m11 m12 m13 ... m33):  ", "", "  . matrix 1:",
                         "             1.0000   2.0000   3.0000", "             4.0000   5.0000   6.0000",
                         "             7.0000   8.0000   9.0000", "", "  . matrix 2:",
                         "             1.0000   0.0000   0.0000", "             0.0000   1.0000   0.0000",
                         "             0.0000   0.0000   1.0000", " ", "  . matrix 1 * matrix 2:",
                         "             1.0000   2.0000   3.0000", "             4.0000   5.0000   6.0000",
                         "             7.0000   8.0000   9.0000", ""}));
}

// A plain TEST without the fixture, whose run() would add a line after the script and so answer
// the open question.
TEST(ValuesCliEndOfInput, MatrixQuestionEndsWithTheInput) {
    test_support::RunFolderWithEmptySettings dir;
    // The script ends inside the question: the run says so and ends failed.
    const RunResult r = dir.run({}, "MATMUL\n1 0 0 0 1 0 0 0 1\n");
    EXPECT_EQ(r.status, base::FAILED_RUN_STATUS);
    EXPECT_EQ(test_support::count_of(r.out, "    !! The input ended before the question was answered: the run stops !!"), 1);
    // Once, so the question is not put again after the input has ended. Here the raw output is
    // searched, which is why the text has more leading blanks than the one passed to lines()
    // above.
    EXPECT_EQ(test_support::count_of(r.out, "    > Enter matrix #2 components (m11 m12 m13 ... m33):  "), 1);
    // A line that is no matrix is the script's next keyword, the last one here.
    const RunResult wrong = dir.run({}, "MATMUL\n1 2 3\n");
    EXPECT_EQ(wrong.status, 0);
    // Three numbers instead of nine bring no complaint about the matrix in a script; the echo
    // checked next shows the line was taken as a command.
    EXPECT_EQ(test_support::count_of(wrong.out, "    ... wrong input for matrix #1 !!! "), 0);
    EXPECT_TRUE(test_support::holds(wrong.out, ">> Input command: 1 2 3")) << wrong.out;
}

// A script that ends at the question for the angles computes nothing and says so; the run
// then ends with its closing lines. Alike at the start menu, where the end of input is said.
TEST(ValuesCliEndOfInput, GoniometerQuestionEndsWithTheInput) {
    for (const std::string keyword : {"EULER_TO_KAPPA", "KAPPA_TO_EULER"}) {
        SCOPED_TRACE(keyword);
        test_support::RunFolderWithEmptySettings dir;
        const RunResult r = dir.run({}, keyword + "\n");
        // Unlike the matrix question, an input that ends here leaves the run successful.
        EXPECT_EQ(r.status, 0);
        EXPECT_TRUE(test_support::in_order(r.out, {"      >> Input command: " + keyword,
                                                   "     > End of input: no angles given, nothing is computed.",
                                                   "     All MIRVANTE results are stored in mirvante.log file. "}))
            << r.out;
        // Both result tables have "geometry:" in their titles, so its absence shows that none was
        // printed. The "Diffractometer geometry :" line has a blank before the colon and does not
        // match.
        EXPECT_EQ(r.out.find("geometry:"), std::string::npos) << r.out;
    }
    test_support::RunFolderWithEmptySettings dir;
    // END uses up the whole input, so the start menu that follows finds nothing to read and the
    // program stops there, again with status 0.
    const RunResult r = dir.run({}, "END\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(test_support::in_order(r.out, {"      Enter your choice [def=1] : ",
                                               "     > End of input: no choice read, the program stops."}))
        << r.out;
}

}  // namespace
