// Whole-program runs of the structure-model keywords typed at the prompt.
#include <gtest/gtest.h>

#include <string>

#include "cli_run.h"
#include "tests/base/output_lines.h"

namespace {

using test_support::RunResult;
using Folder = test_support::RunFolderWithEmptySettings;

using test_support::framed;
using test_support::info;
// Starts every block of the expected text and also closes it, so a match shows that the program
// came back to the prompt after the last keyword checked.
const std::string kPrompt = test_support::prompt_lines();
std::string input(const std::string& line) { return test_support::input_echo(line); }
using test_support::not_yet;

}  // namespace

// The whole session is matched as one unbroken string, so an extra line, a missing line or a
// swapped panel anywhere between the first and the last prompt fails the test.
TEST(ModelKeywords, ANewUsersCellGroupWavelengthBeamAndZAreRecordedAndEchoed) {
    Folder dir;
    // The group is typed as "F m -3 m" but expected back in upper case in the echo and in the
    // SPACE GROUP line; only the HM symbol line has the mixed case.
    const RunResult r = dir.run({}, "CELL 5.4 5.4 5.4 90 90 90\nSPGR F m -3 m\nWAVE 1.5406\nBEAM N E=25\nZ 4\nxx\n");
    EXPECT_EQ(r.status, 0);
    // The derived values show which wavelength is in use: 3.956/1.54059 gives 2.56785, while the
    // typed 1.5406 would give 2.56783. For the beam, E=25 gives 9.045/sqrt(25) = 1.809 A.
    const std::string expected =
        kPrompt + input("CELL 5.4 5.4 5.4 90 90 90") + info("") +
        info("  > CELL PARAMETERS:       5.4000      5.4000      5.4000      90.000      90.000      90.000") +
        test_support::kCellReportMark +                                                              //
        kPrompt + input("SPGR F M -3 M") + info("") + info("  > SPACE GROUP : F M -3 M") + info("") +
        info("          > HM symbol : F m -3 m") + info("                 IT # : 225") +
        info("              centric : yes (-1 at origin)") + info("       crystal system : Cubic") +
        info("          point group : m-3m") + info(" general multiplicity : 192") + info("") +
        info("    Enter SG_INFO [ALL] keyword for more details about selected space group.") + info("") +
        // The value is locked to the Cu line, said, before the panel names it.
        kPrompt + input("WAVE 1.5406") +
        info("   >> WAVE: the wavelength 1.54060 A is locked to the Cu K-alpha1 line 1.54059 A (within "
             "LOCK_wave_value = 0.02000 A)") +
        info("") + info("  > WAVELENGTH (A):   1.54059") +
        info("          . wave vector         [2pi/lambda]        :    4.07843 A-1") +
        info("          . neutron velocity    [3.956/lambda]      :    2.56785 Km/s") +
        info("          . neutron energy      [(9.045/lambda)**2] :   34.47013 meV") +
        info("          . neutron temperature [(30.81/lambda)**2] :  399.95325 K") +
        info("          . X-rays energy       [12.398/lambda]     :    8.04757 KeV") + info("") +
        kPrompt + input("BEAM N E=25") + info("    . beam type: neutrons") + info("    . energy (meV):    25.0000") +
        info("    . wavelength (A):   1.809000") +
        kPrompt + input("Z 4") + framed("  > Z (num. of molecular unit):   4.0") + kPrompt;
    // The output goes through mark_cell_reports first because the expected text has
    // kCellReportMark after the cell parameters. Using find leaves whatever is printed before the
    // first prompt uncompared.
    EXPECT_NE(test_support::mark_cell_reports(r.out).find(expected), std::string::npos) << r.out;
}

TEST(ModelKeywords, RefusedCellsAndWavelengthsAreToldAndTheRunGoesOn) {
    Folder dir;
    // Two different refusals per keyword: a length of 0.05 against five values where six are
    // needed, then a word that is no number against a number outside the range.
    const RunResult r = dir.run({}, "CELL 0.05 5 5 90 90 90\nCELL 5 6 7 90 90\nWAVE MO\nWAVE -1\nxx\n");
    EXPECT_EQ(r.status, 0);
    const std::string read_error = " \n   >> Error reading file at line: WAVE !\n \n";
    // The value refused is named; none was known before.
    const auto refused = [](const std::string& value) {
        // The value stands in the message as it was typed ("MO", "-1"), not formatted to five
        // decimals like an accepted wavelength.
        return info("   >> WAVE: the wavelength " + value +
                    " is refused (a wavelength lies between 0.00100 and 99.99999 A); no wavelength is known yet");
    };
    // Being one unbroken string, this also proves that no parameter panel or cell report comes
    // between a refusal and the next prompt.
    const std::string expected =
        // A refused cell gives no cell report.
        kPrompt + input("CELL 0.05 5 5 90 90 90") + framed("  Wrong cell parameters values !!") +
        kPrompt + input("CELL 5 6 7 90 90") + framed("  Warning: 6 arguments are mandatory for CELL keyword ...") +
        kPrompt + input("WAVE MO") + read_error + refused("MO") +  //
        kPrompt + input("WAVE -1") + read_error + refused("-1") + kPrompt;
    EXPECT_NE(r.out.find(expected), std::string::npos) << r.out;
}
