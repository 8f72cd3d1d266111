// Whole-program runs of READ_PCR and of the CELL keyword on a PCR file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "cli_run.h"
#include "tests/base/output_lines.h"

namespace {

using test_support::RunResult;

std::string line(const std::string& text) { return "  " + text; }

// Puts the data file in the run folder so that a script can name it without a path. copy_file
// throws if the target already exists, so copy a given name only once per folder.
void copy_data(const test_support::RunFolder& dir, const std::string& name) {
    std::filesystem::copy_file(std::string(MIRVANTE_TEST_DATA) + "/pcr/" + name, dir.file(name));
}

}  // namespace

TEST(PcrReader, TheStructureAtThePrompt) {
    test_support::RunFolderWithEmptySettings dir;
    copy_data(dir, "corundum.pcr");
    const RunResult r = dir.run({}, "READ_PCR corundum.pcr\nWRITE_CELL\nEND\n");
    EXPECT_EQ(r.status, 0);
    // The file's 1.54056 is 0.00003 away from the K-alpha1 line, well inside 0.02, so WAVE reports
    // 1.54059 instead. The last ATOM column equals m / M for full sites in R -3 c, where M = 36:
    // 12 / 36 = 0.33333 for Al1 and 18 / 36 = 0.5 for O1.
    EXPECT_TRUE(test_support::in_order(
        r.out, {line("   > TITL:  CORUNDUM TEST"),
                line("   >> corundum.pcr, Lambda1: the wavelength 1.54056 A is locked to the Cu K-alpha1 line 1.54059 A "
                     "(within LOCK_wave_value = 0.02000 A)"),
                line("  > WAVE:    1.54059"),
                line("  > ATOM:    Al1    AL  0.00000  0.00000  0.35220  0.30000  0.33333"),
                line("  > ATOM:     O1     O  0.30640  0.00000  0.25000  0.00000  0.50000"),
                line("  > SPACE GROUP : R -3 c"), line("          > HM symbol : R -3 c"),
                line("  > CELL PARAMETERS:     4.7593    4.7593   12.9919   90.0000   90.0000  120.0000"), "   "}))
        << r.out;
    EXPECT_FALSE(test_support::holds(r.out, "READ_PCR_INPUT_FILE is not available")) << r.out;
    EXPECT_FALSE(test_support::holds(r.out, "Erroneous")) << r.out;
    EXPECT_FALSE(test_support::holds(r.out, "Cell parameters has to be known")) << r.out;
}

// CELL with a PCR file takes its cell and nothing else.
TEST(PcrReader, TheCellKeywordReadsOnlyTheCell) {
    test_support::RunFolderWithEmptySettings dir;
    copy_data(dir, "corundum.pcr");
    // WRITE_CELL comes straight after the first CELL, so the cell it needs can only come from the
    // PCR file. gone.pcr is never created, which makes the second CELL fail to open it while the
    // run still ends with status 0.
    const RunResult r = dir.run({}, "CELL corundum.pcr\nWRITE_CELL\nCELL gone.pcr\nEND\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_FALSE(test_support::holds(r.out, "READ_PCR_INPUT_FILE is not available")) << r.out;
    EXPECT_FALSE(test_support::holds(r.out, "Cell parameters has to be known for WRITE_CELL")) << r.out;
    EXPECT_TRUE(test_support::holds(r.out, "12.9919")) << r.out;
    // The title, atom and space group texts are ones READ_PCR prints for this same file in the
    // test above, so their absence shows that CELL left them out.
    EXPECT_FALSE(test_support::holds(r.out, "> TITL:")) << r.out;
    EXPECT_FALSE(test_support::holds(r.out, "> ATOM:")) << r.out;
    EXPECT_FALSE(test_support::holds(r.out, "SPACE GROUP")) << r.out;
    EXPECT_TRUE(test_support::holds(r.out, line("  !! Problem opening gone.pcr file !!"))) << r.out;
}
