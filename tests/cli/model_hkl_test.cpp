// Whole-program runs of the reflection and modulation keywords typed at the prompt: HKL,
// SF_HKL, QVEC, STAR_K and SUPERCELL.
#include <gtest/gtest.h>

#include <string>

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
        kPrompt + input("HKL 1 X 3") + read_error("HKL") + dhkl +                                        //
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
        kPrompt + input("QVEC 1/0 0 0") + read_error("QVEC") +                                          //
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
