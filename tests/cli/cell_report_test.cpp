// Whole-program runs of the cell report, the UB-matrix report, the d-spacings of given
// reflections, the crystal size and the lattice-vector angles, typed at the prompt or read
// from a command file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli_run.h"
#include "tests/base/output_lines.h"
#include "tests/support/cif_reader.h"

namespace {

using test_support::count_of;
using test_support::holds;
using test_support::in_order;
using test_support::RunResult;

// Expected console lines carry a two-space margin. Adding it here lets the tests quote the report
// text alone, while the helpers compare whole lines.
std::string ln(const std::string& text) { return "  " + text; }
// The echo must match the output line exactly, since answer_to finds its place by it. A text that
// differs from the echo in case or spacing gives an empty answer.
std::string typed(const std::string& text) { return ln("    >> Input command: " + text); }
// A blank line of the console is three spaces, one more than the bare margin that ln("") would
// give.
const std::string kBlank = "   ";

// A folder whose settings keep a typed wavelength as it is (no lock onto an anode line).
class Folder : public test_support::RunFolder {
public:
    // The settings must be on disk before run() starts the program, so the constructor writes
    // them. The typed 1.5406 can then be expected back as 1.54060.
    Folder() { write("mirvante.ini", "[OPTIONS]\nlock_wave_value = 0\n"); }
};

// Both "" and " " in a list come out as three spaces: "" through kBlank, " " as the margin plus
// its own space. The expected lists use either for a blank line.
std::vector<std::string> prefixed(const std::vector<std::string>& texts) {
    std::vector<std::string> out;
    for (const std::string& t : texts) out.push_back(t.empty() ? kBlank : ln(t));
    return out;
}

// The lines from the echo of the typed text up to the next prompt.
std::vector<std::string> answer_to(const std::string& out, const std::string& text) {
    const std::vector<std::string> all = test_support::lines_of(out);
    std::vector<std::string> kept;
    std::size_t i = 0;
    while (i < all.size() && all[i] != typed(text)) ++i;
    // The leading ++i steps over the echo itself. If the echo was not found, i is already at the
    // end and the result is empty. With no later prompt the answer runs to the end of the output.
    // Of two equal inputs, the first one's answer is returned.
    for (++i; i < all.size() && all[i] != ln(" > Enter keyword: "); ++i) kept.push_back(all[i]);
    return kept;
}

// The block must stand as consecutive lines, unlike in the looser in_order checks. An empty block
// is found at once.
bool contains_block(const std::vector<std::string>& lines, const std::vector<std::string>& block) {
    // The bound is a sum because the sizes are unsigned: lines.size() - block.size() would wrap to
    // a huge number for a block longer than the lines.
    for (std::size_t i = 0; i + block.size() <= lines.size(); ++i)
        if (std::equal(block.begin(), block.end(), lines.begin() + static_cast<std::ptrdiff_t>(i))) return true;
    return false;
}

}  // namespace

TEST(CellReport, TypedCellWavelengthAndReflection) {
    Folder dir;
    const RunResult r = dir.run({}, "CELL 5.4 5.4 5.4 90 90 90\nWAVE 1.5406\nHKL 1 1 1\nxx\n");
    EXPECT_EQ(r.status, 0);
    const std::vector<std::string> cell = answer_to(r.out, "CELL 5.4 5.4 5.4 90 90 90");
    EXPECT_TRUE(contains_block(cell, prefixed({"",
                                               "          Crystallographic unit cell ",
                                               "          --------------------------",
                                               "",
                                               "            >>> Crystal system:  cubic",
                                               "            >>> Bravais lattice: unknown",
                                               "",
                                               "            >>> Direct cell parameters:  ",
                                               "                 .     a =      5.40000 A",
                                               "                 .     b =      5.40000 A",
                                               "                 .     c =      5.40000 A",
                                               "                 .  alfa =     90.00000 deg.",
                                               "                 .  beta =     90.00000 deg.",
                                               "                 . gamma =     90.00000 deg.",
                                               "",
                                               "                 . unit cell volume :          157.46 A3",
                                               "",
                                               "            >>> direct metric tensor:  ",
                                               "",
                                               "                    29.1600      0.0000      0.0000",
                                               "                     0.0000     29.1600      0.0000",
                                               "                     0.0000      0.0000     29.1600",
                                               "",
                                               "            >>> ab base =   7.6368 A",
                                               "            >>> ac base =   7.6368 A",
                                               "            >>> bc base =   7.6368 A",
                                               "",
                                               "            >>> Reciprocal cell parameters:  ",
                                               "                 .     a* =    0.18519 (A-1)"})))
        << r.out;
    // The block above ends at a*, so this line checks the end of the report on its own: 1 /
    // 157.464 = 0.00635.
    EXPECT_TRUE(in_order(r.out, {ln("                 . reciprocal volume =    0.00635 A-3")}));
    // 25.000 is the sum for the triclinic cell of the next test; the angles of a cubic cell
    // deviate from 90 by nothing.
    EXPECT_EQ(count_of(r.out, ln("                 .  S_delta_90 =   25.000 deg.")), 0);
    const std::vector<std::string> hkl = answer_to(r.out, "HKL 1 1 1");
    // For 1 1 1, d = 5.4 / sqrt(3) = 3.1177, stl = 1 / (2d) = 0.1604 and Q = 2 pi / d = 2.0153.
    // Theta is asin(1.5406 x 0.1604) = 14.304 degrees, which ties this row to the WAVE typed
    // before it.
    EXPECT_TRUE(contains_block(
        hkl, prefixed({"", "    . d_hkl CALCULATIONS", "      ------------------", "", "     Wave =    1.54060 A", "",
                       "        h      k      l               d_hkl(A)   stl_hkl(A-1)     Q_hkl(A-1)    theta(deg.)   "
                       "2theta(deg.)",
                       " ",
                       "        1.00   1.00   1.00              3.1177         0.1604         2.0153        14.3044     "
                       "   28.6088",
                       ""})))
        << r.out;
}

TEST(CellReport, UncertaintiesAndTheTriclinicSum) {
    Folder dir;
    // CELL_ESD needs a cell to attach to, so it follows the first CELL. The second CELL comes
    // last, as it replaces the cell whose uncertainties are checked.
    const RunResult r = dir.run({}, "CELL 5.4321 6.1234 7.3456 90 95.12 90\nCELL_ESD 0.0012 0.0015 0.0020 0 0.03 0\n"
                                    "CELL 5 6 7 80 95 100\nxx\n");
    EXPECT_EQ(r.status, 0);
    // The brackets count units of the last decimal shown: 0.0012 on 5.4321 is (12), and 0.03 on
    // three decimals is (30). A zero uncertainty, as for alfa and gamma, prints no brackets. The
    // volume's (10) is propagated: the relative errors of a, b, c and beta combine to about
    // 0.00043, and 0.00043 x 243.36 = 0.10.
    EXPECT_TRUE(contains_block(
        answer_to(r.out, "CELL_ESD 0.0012 0.0015 0.0020 0 0.03 0"),
        prefixed({"                 .      a =        5.4321(12) A", "                 .      b =        6.1234(15) A",
                  "                 .      c =        7.3456(20) A", "                 .   alfa =       90.000 deg",
                  "                 .   beta =       95.120(30) deg     [beta - 90. =    5.120 deg ]",
                  "                 .  gamma =       90.000 deg", "",
                  "                 . volume =       243.36(10) A3"})))
        << r.out;
    // S_delta_90 adds the absolute deviations of the angles from 90: 10 + 5 + 10 = 25 for 80, 95
    // and 100.
    EXPECT_TRUE(in_order(r.out, {typed("CELL 5 6 7 80 95 100"), ln("                 .  S_delta_90 =   25.000 deg.")}));
}

TEST(CellReport, UbMatrixReportTakesTheCellOverAndKeepsNoScratchFile) {
    Folder dir;
    const RunResult r = dir.run({}, "UB_MAT 0.2 0 0 0 0.2 0 0 0 0.2\nWRITE_CELL\nxx\n");
    EXPECT_EQ(r.status, 0);
    // The whole answer is compared, so an extra line, such as one of the expert report, fails the
    // test. The matrix has no factor of 2 pi: 0.2 on the diagonal is a* = 0.2 and a = 1 / 0.2 = 5.
    EXPECT_EQ(answer_to(r.out, "UB_MAT 0.2 0 0 0 0.2 0 0 0 0.2"),
              prefixed({"", "", "  UB_matrix:             11 12 13:      0.20000000     0.00000000     0.00000000",
                        "                         21 22 23:      0.00000000     0.20000000     0.00000000",
                        "                         31 32 33:      0.00000000     0.00000000     0.20000000", "", "",
                        " => Parameters deduced from the UB matrix",
                        " => Direct     cell dimensions:      5.00000     5.00000     5.00000      90.0000  90.0000  90.0000",
                        " => Reciprocal cell dimensions:   0.20000000  0.20000000  0.20000000      90.0000  90.0000  90.0000",
                        "", " "}));
    // WRITE_CELL is asked with no CELL typed, so the 5.00000 can come from the matrix alone.
    EXPECT_TRUE(in_order(r.out, {typed("WRITE_CELL"), ln("                 .     a =      5.00000 A")}));
    EXPECT_FALSE(dir.has("tmp_ub.txt"));
}

TEST(CellReport, ExpertUbMatrixReportShowsMoreAndKeepsTheFile) {
    Folder dir;
    const RunResult r = dir.run({}, "EXPERT\nUB_MAT 0.2 0 0 0 0.2 0 0 0 0.2\nxx\n");
    EXPECT_EQ(r.status, 0);
    const std::vector<std::string> answer = answer_to(r.out, "UB_MAT 0.2 0 0 0 0.2 0 0 0 0.2");
    // With 0.2 on the diagonal the inverse holds 1 / 0.2 = 5 and g holds 0.2^2 = 0.04. The sign of
    // -0.00000000 is part of the text compared.
    EXPECT_TRUE(in_order(r.out, {ln("  Inverse of  UB_matrix: 11 12 13:      5.00000000     0.00000000     0.00000000"),
                                 ln("  g = Ut*U matrix:      11 12 13:      0.04000000     0.00000000     0.00000000"),
                                 ln(" => Direct     cell dimensions:      5.00000     5.00000     5.00000      90.0000  "
                                    "90.0000  90.0000"),
                                 ln("  Z    0.00000000    0.00000000    0.20000000          L    0.00000000   -0.00000000 "
                                    "   5.00000000")}))
        << r.out;
    // Ten library lines: the last is the third row of the matrix table.
    ASSERT_GE(answer.size(), 2u);
    // rfind with position 0 tests that the line starts with the text. The row is last but one
    // because one more line precedes the prompt, and the size check before it keeps the unsigned
    // index from wrapping.
    EXPECT_EQ(answer[answer.size() - 2].rfind(ln("  Z "), 0), 0u) << r.out;
    EXPECT_TRUE(dir.has("tmp_ub.txt"));
}

// A matrix given after a read structure gives a cell of its own: every file and figure made
// after it holds that cell's volume and no uncertainty of the cell it replaced (NaCl's a of
// 5.6393(7)). The reference is cctbx's: G* = UB^T UB,
// uctbx.unit_cell(metrical_matrix=G*).reciprocal() gives 10.07309 6.70788 12.54255 96.4001
// 94.8143 96.9424 and volume() 831.9468; the density 4 x 58.442 x 1.660539 / 831.9468 =
// 0.4666 (tiny_pse weights of Na and Cl). That triclinic metric cannot hold NaCl's cubic group:
// no structure file is written in it. A cubic matrix (a = 10, volume 1000, density
// 4 x 58.442 x 1.660539 / 1000 = 0.3882) keeps the group, and the structure files hold its cell.
TEST(CellReport, UbMatrixCellIsTakenWholeWithItsVolume) {
    // The volume can be checked by hand from the determinant: 0.1 x 0.15 x 0.08 + 0.01 x 0.02 x
    // 0.01 = 0.001202, and 1 / 0.001202 = 831.947.
    Folder dir;
    dir.write("NaCl.cif", test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/real/cif/NaCl.cif"));
    // UB_MAT must come after READ_CIF, so that there is a cell with uncertainties to replace, and
    // before the writers, whose output is then judged against the new cell.
    const RunResult r = dir.run({}, "READ_CIF NaCl.cif\nACTA\nUB_MAT 0.1 0 0.01 0.02 0.15 0 0 0.01 0.08\nCREATE_CIF\n"
                                    "CREATE_INS\nWRITE_CHEM\nWRITE_CELL\nxx\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_FALSE(dir.has("mirvante_.cif") || dir.has("NaCl_CIF.INS")) << r.out;
    EXPECT_TRUE(holds(r.out, "The metric of the new cell can not hold the space group F m -3 m:")) << r.out;
    // The two names differ by an underscore: mirvante.cif is the session's CIF and is expected
    // here, while mirvante_.cif is a structure file that must be absent in this run.
    const cif_reader::Reading session = cif_reader::read(dir.file("mirvante.cif"));
    if (session.status == 77) MIRVANTE_READER_MISSING("python3-gemmi python3-pycifrw") << "no CIF reader";
    // A cell without uncertainties, in the form of one typed without them.
    cif_reader::expect_values(session, {{"_cell_length_a", "[\"10.07309\"]"},
                                        {"_cell_volume", "[\"831.94678\"]"},
                                        {"_exptl_crystal_density_diffrn", "[\"0.467\"]"}});
    EXPECT_TRUE(in_order(r.out, {typed("WRITE_CHEM"), ln("    . density                                     :     0.467"),
                                 typed("WRITE_CELL"), ln("                 . unit cell volume :          831.95 A3")}))
        << r.out;

    // A folder of its own keeps the files of the first run from answering for this one.
    Folder cubic;
    cubic.write("NaCl.cif", test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/real/cif/NaCl.cif"));
    const RunResult c = cubic.run({}, "READ_CIF NaCl.cif\nACTA\nUB_MAT 0.1 0 0 0 0.1 0 0 0 0.1\nCREATE_CIF\n"
                                      "CREATE_INS\nWRITE_CHEM\nxx\n");
    EXPECT_EQ(c.status, 0);
    ASSERT_TRUE(cubic.has("mirvante_.cif") && cubic.has("NaCl_CIF.INS")) << c.out;
    const cif_reader::Reading written = cif_reader::read(cubic.file("mirvante_.cif"));
    cif_reader::expect_values(written, {{"_cell_length_a", "[\"10.00000\"]"}, {"_cell_volume", "[\"1000.00000\"]"}});
    // The six zeros after Z = 4.00 are the uncertainties of the cell. A value left there would be
    // one of the replaced NaCl cell.
    EXPECT_TRUE(holds(cubic.text("NaCl_CIF.INS"), "ZERR     4.00   0.0000   0.0000   0.0000    0.000    0.000    0.000"))
        << cubic.text("NaCl_CIF.INS");
    EXPECT_TRUE(in_order(c.out, {typed("WRITE_CHEM"), ln("    . density                                     :     0.388")})) << c.out;
}

// F1: a matrix that makes no cell does not replace the cell.
TEST(CellReport, ZeroUbMatrixKeepsTheCell) {
    Folder dir;
    // A matrix of zeros has determinant 0 and so no inverse to take a cell from. The CELL before
    // it supplies the 4.00000 that WRITE_CELL must still show.
    const RunResult r = dir.run({}, "CELL 4 4 4 90 90 90\nUB_MAT 0 0 0 0 0 0 0 0 0\nWRITE_CELL\nxx\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(count_of(r.out, ln("  ! UB matrix gives no valid cell: current cell kept !")), 1);
    EXPECT_TRUE(in_order(r.out, {typed("WRITE_CELL"), ln("                 .     a =      4.00000 A")}));
}

TEST(CellReport, CrystalSizeAndVectorAngles) {
    Folder dir;
    const RunResult r = dir.run({}, "SIZE 0.11 0.13 0.122\nCELL 5 5 10 90 90 120\nDIR_ANG 1 0 0 0 1 0\n"
                                    "REC_ANG 1 0 0 0 1 0\nxx\n");
    EXPECT_EQ(r.status, 0);
    // Volume is the product of the edges, 0.11 x 0.13 x 0.122 = 0.00174. Req is the radius of the
    // sphere of that volume, the cube root of 3V / (4 pi) = 0.07468.
    EXPECT_EQ(answer_to(r.out, "SIZE 0.11 0.13 0.122"),
              prefixed({"", " ", "          Crystal dimensions ", "          ------------------", " ",
                        "            > Crystal size (mm)   :   0.110  0.130  0.122", "",
                        "      . Crystal volume (mm3)             :  0.00174",
                        "      . Crystal equiv. radius <Req> (mm) :  0.07468", "", " "}));
    // The vectors are the a and b axes, so the lengths are 5 and the angle is gamma itself, 120.
    EXPECT_EQ(answer_to(r.out, "DIR_ANG 1 0 0 0 1 0"),
              prefixed({"", "", "   >> Calculation of angle between two vectors of the direct space:", "",
                        " -> Vector 1:   1.0000  0.0000  0.0000 Length:   5.0000 A",
                        " -> Vector 2:   0.0000  1.0000  0.0000 Length:   5.0000 A",
                        " -> Angle between V1 and V2: 120.0000 degrees", " "}));
    // In reciprocal space the same indices give a* = 1 / (5 x sin 120) = 0.2309 and gamma* = 180 -
    // 120 = 60, so a mix-up of the two spaces shows.
    EXPECT_TRUE(in_order(r.out, {typed("REC_ANG 1 0 0 0 1 0"),
                                 ln(" -> Vector 1:   1.0000  0.0000  0.0000 Length:   0.2309 A-1"),
                                 ln(" -> Angle between V1 and V2:  60.0000 degrees")}));
}

TEST(CellReport, RequestsWithoutACellAreRefused) {
    struct Case {
        // The line serves twice: as the input typed and as the echo by which its answer is found.
        const char* line;
        std::vector<std::string> answer;
    };
    const std::vector<Case> cases = {
        {"HKL 1 1 1", prefixed({"", "  > HKL:   1.00  1.00  1.00", "",
                                "   CELL parameters have to be known for d_hkl calculation ...", "", " "})},
        {"CELL_ESD 0.1 0.1 0.1 0 0 0", prefixed({"", "", " ! Please first enter cell parameters !", "", " "})},
        {"WRITE_CELL", prefixed({"", "", "  Cell parameters has to be known for WRITE_CELL keyword", "", " "})},
    };
    for (const Case& c : cases) {
        // Each case runs in a fresh folder and process, so no cell can reach it from the case
        // before.
        Folder dir;
        const RunResult r = dir.run({}, std::string(c.line) + "\nxx\n");
        EXPECT_EQ(answer_to(r.out, c.line), c.answer) << r.out;
    }
}

// A reflection given before the space group is refused by the listing; one beyond the
// wavelength's reach shows its out-of-range mark.
TEST(CellReport, CommandFileListingMarksAbsentAndUnreachableReflections) {
    Folder dir;
    // An F lattice allows indices that are all even or all odd, so 1 0 0 is absent and 5 5 5 is
    // allowed. The latter has d = 5.4 / sqrt(75) = 0.6235, below half the wavelength, 0.7703. Its
    // sine would be 1.5406 x 0.8019 = 1.235, above 1, so no theta exists.
    dir.write("job.cfl", "CELL 5.4 5.4 5.4 90 90 90\nWAVE 1.5406\nHKL 1 0 0\nSPGR F m -3 m\nHKL 5 5 5\n");
    const RunResult r = dir.run({"job.cfl"}, "");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(in_order(r.out, {ln("        1.00   0.00   0.00      <<< not allowed in the current space group!"),
                                 ln("        5.00   5.00   5.00              0.6235         0.8019        10.0767     "
                                    " out of angular range !!")}))
        << r.out;
}
