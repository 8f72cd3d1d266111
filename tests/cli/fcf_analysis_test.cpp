// READ_FCF through the real program: the worked example and the OMIT_UPDATE road.
#include <gtest/gtest.h>

#include <string>

#include "cli_run.h"
#include "tests/base/output_lines.h"

namespace {

using test_support::in_order;
using test_support::RunResult;
using Folder = test_support::RunFolderWithEmptySettings;

// Puts the two-blank console margin before the text, so the expected lines below can be written
// without it.
std::string line(const std::string& text) { return "  " + text; }
// The two blanks of the margin and one more: an empty line of the console is three characters
// long, not an empty string.
const std::string kEmpty = "   ";

// The figures can be worked by hand. R1 over all data takes Fo as 0 where Fo^2 is negative: (|10 -
// 9| + |0 - 1|) / 10 = 0.2000. Over F2o > 2sig the first row alone counts: 1 / 10 = 0.1000. With
// weights 1/sig^2, wR2 is the root of (361/100 + 25/4) / (10000/100 + 16/4) = 9.86 / 104, which is
// 0.3079.
TEST(FcfAnalysisCli, WorkedExampleOfTwoReflections) {
    Folder dir;
    // The second row sits exactly on the outlier limit: Fo^2 = -4.00 with sigma 2.00 equals -2
    // sigma. The limit is strict, so the row is not listed as an outlier.
    dir.write("two.fcf",
              "data_two\n_cell_length_a 5\n_cell_length_b 6\n_cell_length_c 7\n_cell_angle_alpha 90\n"
              "_cell_angle_beta 90\n_cell_angle_gamma 90\nloop_\n _refln_index_h\n _refln_index_k\n"
              " _refln_index_l\n _refln_F_squared_meas\n _refln_F_squared_sigma\n _refln_F_squared_calc\n"
              " _shelx_F_squared_multiplier\n _refln_d_spacing\n _shelx_refinement_sigma\n"
              "   1   0   0    100.00    10.00     81.00   1.000   5.0000    10.00\n"
              "   0   1   1     -4.00     2.00      1.00   1.000   4.5560     2.00\n");
    // No two.res is written to the folder, so the run has to report that and still go on to the
    // analysis.
    const RunResult r = dir.run({}, "READ_FCF two.fcf\nxx\n");
    EXPECT_EQ(r.status, 0);
    // The intensity ratio is 96 / 82 = 1.1707. The scale factor is a square root, sqrt(9999 / 100)
    // = 9.9995, and not the plain ratio 99.99.
    EXPECT_TRUE(in_order(r.out, {line("  >> FCF file name: two.fcf"), line("    >>> two.res does not exist !"),
                                 line("    . No outliers reflections with Fo^2 < -2sigW"), kEmpty,
                                 line("     Number of reflections                 =        2"),
                                 line("     Number of reflections with F2o > 2sig =        1"),
                                 line("     Max. of observed   intensity          =        100.00     (   1   0   0)"),
                                 line("     Min. of observed   intensity          =         -4.00     (   0   1   1)"),
                                 kEmpty, line("     Scale factor to get Iobs_max = 9999.00 :       9.9995"),
                                 line("     h_min =    0, k_min =    0, l_min =    0"),
                                 line("     R1 (for all data)    =     0.2000"),
                                 line("     wR2 (for all data)   =     0.3079"),
                                 line("     R1 (for F2o > 2sig)  =     0.1000"),
                                 line("     <Fo**2> / <Fc**2>    =       1.1707")}));
    EXPECT_FALSE(test_support::holds(r.out, "READ_FCF_FILE is not available yet")) << r.out;
}

// Reflection 1 0 0 is observed far below its calculated value, while the other two agree within
// one sigma (5/8 and -2/6), so exactly one OMIT line is expected.
TEST(FcfAnalysisCli, OmitUpdateReplacesTheInstructionFile) {
    Folder dir;
    // Here the calculated column stands before the measured one, the reverse of two.fcf, so the
    // columns have to be found by their names in the loop header and not by position.
    dir.write("job3.fcf",
              "data_job3\n_cell_length_a 10\n_cell_length_b 12\n_cell_length_c 14\n_cell_angle_alpha 90\n"
              "_cell_angle_beta 90\n_cell_angle_gamma 90\nloop_\n _refln_index_h\n _refln_index_k\n"
              " _refln_index_l\n _refln_F_squared_calc\n _refln_F_squared_meas\n _refln_F_squared_sigma\n"
              " _refln_observed_status\n"
              "1 0 0 5000.00 100.00 20.00 o\n0 1 1 200.00 205.00 8.00 o\n2 1 0 150.00 148.00 6.00 o\n");
    const std::string res = "TITL job3\nWGHT    0.0500    0.2000\nFMAP 2\nPLAN 20\nHKLF 4\nEND\n";
    dir.write("job3.res", res);
    const RunResult r = dir.run({}, "WAVE 0.71073\nREAD_FCF job3.fcf OMIT_UPDATE\nxx\n");
    EXPECT_EQ(r.status, 0);
    // The first screen divides by the sigma of the file: (100 - 5000) / 20 = -245.00. The second
    // uses the WGHT line, a = 0.05 and b = 0.2: P = (100 + 2 * 5000) / 3 = 3366.67, sigma =
    // sqrt(20^2 + (a P)^2 + b P) = 171.49, and -4900 / 171.49 = -28.57.
    EXPECT_TRUE(in_order(
        r.out,
        {line(std::string(32, ' ') + " a =     0.0500"),
         line("         1       1     1   0   0        5000.00         100.00          20.00           -245.00"),
         line("         1       1     1   0   0        5000.00         100.00         171.49            -28.57"),
         line("     OMIT     1   0   0"), line("     >> Number of reflections to omit:      1")}));
    // Screen 2 at theta 2.03 (the WAVE keyword may lock 0.71073 onto the nearest anode line).
    EXPECT_TRUE(test_support::holds(
        r.out, "         1       1     1   0   0        5000.00         100.00          20.00           -245.00     2.03"));
    // The expected text is that of job3.res with the OMIT line set in before PLAN. Comparing it
    // whole also catches a line that is lost, repeated or moved.
    EXPECT_EQ(dir.text("job3.ins"),
              "TITL job3\nWGHT    0.0500    0.2000\nFMAP 2\nOMIT     1   0   0\nPLAN 20\nHKLF 4\nEND\n");
    EXPECT_FALSE(dir.has("job3_omit.ins"));
}

// An Fo/Fc file read after a structure and its reflections: the file's cell and group are the
// model together (its reflections are indexed on them), the structure before gives way whole
// (no atoms of it beside the file's cell), and the reflections replaced are said. RINT then
// works on the file's 867 reflections in its own group (the file gives no wavelength).
TEST(FcfAnalysisCli, AnFcfAfterAStructureIsTheModelWithItsCellAndGroup) {
    Folder dir;
    const std::string data = MIRVANTE_TEST_DATA;
    dir.write("cu.fcf", test_support::read_file(data + "/real/shelx/cu3182Isup2.hkl"));
    for (const char* name : {"thpp.ins", "thpp.hkl"}) dir.write(name, test_support::read_file(data + "/shelx/" + name));
    // The order carries the test: the thpp structure and reflections must be held before READ_FCF,
    // and the listing keywords must follow it to show what is left of them.
    const RunResult r = dir.run({}, "READ_INS thpp.ins\nFILE thpp.hkl\nREAD_FCF cu.fcf\nWRITE_CELL\nWRITE_SG\n"
                                    "LST_ATOMS\nWAVE 0.71073\nRINT\nxx\n");
    EXPECT_EQ(r.status, 0);
    // The missing atoms show that thpp has gone, and 867 is expected twice, from the reading and
    // from RINT, so none of the 14205 earlier reflections may enter the merging.
    EXPECT_TRUE(in_order(r.out, {line("  . The 14205 reflections held (thpp.hkl) are replaced by the 867 of cu.fcf."),
                                 line("     Number of reflections                 =      867"),
                                 line("                 .      a =        7.2057 A"),
                                 line("                 .      c =       41.2346 A"),
                                 line("   .  Number of space group:  19"),
                                 line("   . Hermann-Mauguin symbol: P 21 21 21"),
                                 line(" > No input atoms !"),
                                 line("    ... R_internal calculation in P 21 21 21 space group [Point group: 222] ..."),
                                 line("    . Total number of reflections                                  :      867")}))
        << r.out;
    // Nothing after the file speaks of the structure before it.
    EXPECT_FALSE(test_support::holds(r.out.substr(r.out.find("Input command: READ_FCF")), "P 1 21/n 1")) << r.out;
}

}  // namespace
