// Whole-program runs of the reflection and modulation keywords typed at the prompt: HKL,
// SF_HKL, QVEC, STAR_K and SUPERCELL.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli_run.h"
#include "tests/base/output_lines.h"

namespace {

using test_support::RunResult;
using Folder = test_support::RunFolderWithEmptySettings;

using test_support::framed;
using test_support::info;
const std::string kPrompt = test_support::prompt_lines();
std::string input(const std::string& line) { return test_support::input_echo(line); }
using test_support::not_yet;
std::string read_error(const std::string& keyword) { return test_support::read_error_lines(keyword); }

}  // namespace

TEST(ReflectionKeywords, TypedTriplesAreEchoedAndShortOrBadLinesAreTold) {
    Folder dir;
    const RunResult r = dir.run({}, "HKL 0.5 0 0\nHKL 1 2\nHKL 1 x 3\nSF_HKL 1 1 1 FRIEDEL\nxx\n");
    EXPECT_EQ(r.status, 0);
    // A refused line keeps the triple recorded before, whose d-spacing is asked again; the
    // structure factor needs a cell and a space group, so it is not computed.
    const std::string dhkl = framed("   CELL parameters have to be known for d_hkl calculation ...");
    const std::string expected =
        kPrompt + input("HKL 0.5 0 0") + info("  > HKL:   0.50  0.00  0.00") + dhkl +                       //
        kPrompt + input("HKL 1 2") + framed("  Warning: 3 arguments are mandatory for HKL keyword ...") +  //
        dhkl +                                                                                          //
        kPrompt + input("HKL 1 X 3") + read_error("HKL") +
        framed("  !! HKL: X is no number, refused; the line adds nothing !!") + dhkl +  //
        kPrompt + input("SF_HKL 1 1 1 FRIEDEL") + info("  > Structure factor calculation for :   1.00  1.00  1.00") +
        framed("   CELL parameters have to be known for structure factor calculation ...") + kPrompt;
    EXPECT_NE(r.out.find(expected), std::string::npos) << r.out;
}

TEST(ModulationKeywords, VectorStarAndSupercellAreRecordedAndShown) {
    Folder dir;
    const RunResult r =
        dir.run({}, "QVEC 1/2 0 1/3\nK_VEC 1/10 -3/11 +1/23\nQVEC 1/0 0 0\nSTAR_K VQ\nSUPERCELL 0 2.9 100\nxx\n");
    EXPECT_EQ(r.status, 0);
    const std::string expected =
        kPrompt + input("QVEC 1/2 0 1/3") + info("  > QVEC:   0.500000  0.000000  0.333333") +       //
        kPrompt + input("K_VEC 1/10 -3/11 +1/23") + info("  > QVEC:   0.100000 -0.272727  0.043478") +  //
        kPrompt + input("QVEC 1/0 0 0") + read_error("QVEC") +
        framed("  !! QVEC: 1/0 is no number, refused; the vector stays as it was !!") +  //
        // Without a space group there is no star, and without atoms nothing to fill the supercell.
        kPrompt + input("STAR_K VQ") + info("  > STAR_K") +                                              //
        kPrompt + input("SUPERCELL 0 2.9 100") + framed("  > SUPERCELL:  1a *  2b * 64c") + kPrompt;
    EXPECT_NE(r.out.find(expected), std::string::npos) << r.out;
}

// A second supercell of the same multipliers is the same supercell: the multiples are of the
// cell before any supercell.
TEST(ModulationKeywords, ASupercellScalesTheCellAndNegativeMultipliersAreRefused) {
    Folder dir;
    const RunResult r = dir.run({}, "CELL 5 6 7 90 90 90\nSUPERCELL -2 1 1\nSUPERCELL 2 1 1 NO_OUT\nSUPERCELL 2 1 1\nxx\n");
    EXPECT_EQ(r.status, 0);
    const std::string expected =
        kPrompt + input("SUPERCELL -2 1 1") + framed("  > SUPERCELL multipliers must be positive !") +
        kPrompt + input("SUPERCELL 2 1 1 NO_OUT") +  //
        kPrompt + input("SUPERCELL 2 1 1") + framed("  > SUPERCELL:  2a *  1b *  1c") +
        info("           a =        10.00000 A") + info("           b =         6.00000 A") +
        info("           c =         7.00000 A") + info("        alfa =        90.00000 deg.") +
        info("        beta =        90.00000 deg.") + info("       gamma =        90.00000 deg.");
    EXPECT_NE(r.out.find(expected), std::string::npos) << r.out;
}

namespace {

// Every answer the console gives to the typed line (as echoed, upper case), in order.
std::vector<std::string> answers_to(const std::string& out, const std::string& echoed) {
    const std::string echo = "      >> Input command: " + echoed + "\n";
    std::vector<std::string> answers;
    for (std::size_t from = out.find(echo); from != std::string::npos; from = out.find(echo, from + 1)) {
        const std::size_t start = from + echo.size();
        answers.push_back(out.substr(start, out.find("> Enter keyword:", start) - start));
    }
    return answers;
}

}  // namespace

// A component beyond what any computation takes is refused by name and the vector before
// stays: the star listed after the refusal is that vector's. On 1e9 the integer tests of a
// rhombohedral star overflowed (the sanitizer build, which runs these tests too, stopped) and
// the listing showed asterisks. Components up to the largest taken (4) list without them.
TEST(ModulationKeywords, AComponentNoComputationTakesIsRefusedByName) {
    for (const char* group : {"R 3", "R -3"}) {
        SCOPED_TRACE(group);
        Folder dir;
        const RunResult r = dir.run({}, std::string("SPGR ") + group +
                                            "\nQVEC 0.5 0 1.5\nSTAR_K\nQVEC 1e9 0. 0.\nSTAR_K\nQVEC 1/2 -4.5 0\n"
                                            "QVEC nan 0 0\nSTAR_K\nQVEC 4 3.5 0.5\nEXPERT_MODE\nSTAR_K VQ\nxx\n");
        EXPECT_EQ(r.status, 0) << r.out;
        EXPECT_EQ(test_support::answer_to(r.out, "QVEC 1E9 0. 0."),
                  info("") +
                      framed("  !! QVEC: 1E9 is no component of a propagation vector (they lie within -4 to 4), "
                             "refused !!") +
                      info(" ") + "   ");
        EXPECT_EQ(test_support::answer_to(r.out, "QVEC 1/2 -4.5 0"),
                  info("") +
                      framed("  !! QVEC: -4.5 is no component of a propagation vector (they lie within -4 to 4), "
                             "refused !!") +
                      info(" ") + "   ");
        EXPECT_EQ(test_support::answer_to(r.out, "QVEC NAN 0 0"),
                  info("") + framed("  !! QVEC: NAN is no finite number, refused !!") + info(" ") + "   ");
        const std::vector<std::string> stars = answers_to(r.out, "STAR_K");
        ASSERT_EQ(stars.size(), 3u);
        // The star of (1/2, 0, 3/2) by the three-fold axis along c: k goes to k R, (k1, k2) to
        // (k2, -k1 - k2) and (-k1 - k2, k1).
        EXPECT_TRUE(test_support::in_order(
            stars[0], {"   => The input propagation vector is: K=(  0.5000  0.0000  1.5000 )",
                       "             k_1  = (  0.5000  0.0000  1.5000 )    Op: (  1) x,y,z",
                       "             k_2  = (  0.0000 -0.5000  1.5000 )    Op: (  2) -y,x-y,z",
                       "             k_3  = ( -0.5000  0.5000  1.5000 )    Op: (  3) -x+y,-x,z"}));
        EXPECT_EQ(stars[1], stars[0]);
        EXPECT_EQ(stars[2], stars[0]);
        // Components of 4 and their images of twice that size print in both listings.
        EXPECT_TRUE(test_support::holds(test_support::answer_to(r.out, "QVEC 4 3.5 0.5"),
                                        "  > QVEC:   4.000000  3.500000  0.500000"));
        const std::string widest = test_support::answer_to(r.out, "STAR_K VQ");
        EXPECT_TRUE(test_support::in_order(
            widest, {"            . K2   = [ 3.50000 -7.50000  0.50000]     (  0 -1  0    1 -1  0    0  0  1)",
                     "             k_2  = (  3.5000 -7.5000  0.5000 )    Op: (  2) -y,x-y,z"}))
            << widest;
        EXPECT_FALSE(test_support::holds(widest, "**")) << widest;
        for (const std::string& star : stars) EXPECT_FALSE(test_support::holds(star, "**")) << star;
    }
}

// A SUPERCELL line refused runs nothing: no listing of the multipliers of the line before,
// no file written again, whatever the reason of the refusal.
TEST(ModulationKeywords, ARefusedSupercellLineRunsAndWritesNothing) {
    Folder dir;
    dir.write("NaCl.cif", test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/cif/NaCl.cif"));
    ASSERT_EQ(dir.run({}, "READ_CIF NaCl.cif\nSUPERCELL 2 2 1 INS\nxx\n").status, 0);
    const std::string alone = dir.text("supercell.ins");
    ASSERT_TRUE(test_support::holds(alone, "\nNa16  1 ")) << alone;
    const RunResult r = dir.run({}, "READ_CIF NaCl.cif\nSUPERCELL 2 2 1 INS\nSUPERCELL INS PCR -0\nSUPERCELL -2 1 1\n"
                                    "SUPERCELL 2 1\nxx\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(test_support::count_of(r.out, "      >> supercell.ins file has been created."), 1) << r.out;
    EXPECT_EQ(test_support::count_of(r.out, "    > Atoms in SUPERCELL: "), 1) << r.out;
    const struct {
        std::string typed;
        std::string said;
    } refused[] = {
        {"SUPERCELL INS PCR -0",
         read_error("SUPERCELL") + framed("  !! SUPERCELL: INS is no number, refused; the supercell stays as it was !!")},
        {"SUPERCELL -2 1 1", framed("  > SUPERCELL multipliers must be positive !")},
        {"SUPERCELL 2 1", framed("  Warning: 3 arguments are mandatory for SUPERCELL keyword ...")},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(test_support::answer_to(r.out, c.typed), info("") + c.said + info(" ") + "   ");
    }
    // The file is the accepted line's, as that line alone writes it.
    EXPECT_EQ(dir.text("supercell.ins"), alone);
}
