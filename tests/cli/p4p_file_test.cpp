// Whole-program runs of the P4P readers: CELL with a P4P file and the READ_P4P chooser.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "base/Stop.h"
#include "cli_run.h"
#include "tests/base/output_lines.h"

namespace {

using test_support::in_order;
using test_support::RunResult;

// Prefixes the two-blank margin, so an expected string below holds only the blanks that follow it:
// ln("  . P4P file") stands for a line with four leading blanks.
std::string ln(const std::string& text) { return "  " + text; }

// Each test builds its own Folder, so the files one test adds, such as a second P4P file or a
// settings file, don't change what another test lists or imports.
class Folder : public test_support::RunFolder {
public:
    Folder() {
        write("sample_0m.p4p", test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/p4p/sample_0m.p4p"));
    }
};

}  // namespace

TEST(P4PFile, CellWithAP4PFile) {
    Folder dir;
    // The input closes with xx, unlike the chooser test below, whose input stops right after its
    // command.
    const RunResult r = dir.run({}, "CELL sample_0m.p4p\nxx\n");
    EXPECT_EQ(r.status, 0);
    // The bracketed figure is the uncertainty in the last digits: 10.2345(12) means 10.2345 with
    // an uncertainty of 0.0012.
    EXPECT_TRUE(in_order(r.out, {ln("  . P4P file: sample_0m.p4p"), ln("                 .      a =       10.2345(12) A")}))
        << r.out;
    // Runs again in the same folder, which holds sample_0m.p4p but no gone.p4p; only the two
    // messages are checked, not the status.
    const RunResult missing = dir.run({}, "CELL gone.p4p\nxx\n");
    EXPECT_TRUE(in_order(missing.out, {ln("    >>> gone.p4p does not exist !"), ln("   >>> Problem reading P4P file <<<")}))
        << missing.out;
}

TEST(P4PFile, ChooserEndsAtTheEndOfInput) {
    Folder dir;
    // Gives the chooser a second entry, with the extension in upper case. Its text is no P4P data,
    // which doesn't matter here because the run ends before a file is chosen.
    dir.write("other.P4P", "CELL 5 6 7 90 90 90\n");
    const RunResult r = dir.run({}, "READ_P4P\n");
    // The question can never be answered: the run says so and ends failed.
    EXPECT_EQ(r.status, base::FAILED_RUN_STATUS);
    EXPECT_TRUE(in_order(r.out, {ln(" List of .P4P files in the current folder:"), ln("    1: other.P4P"),
                                 ln("    2: sample_0m.p4p"),
                                 ln("  !! The input ended before the question was answered: the run stops !!")}))
        << r.out;
    // Looks at the folder after the failed end: stopping at the unanswered question must not leave
    // P4P.lst behind.
    const std::set<std::string> left = dir.left();
    EXPECT_EQ(left.count("P4P.lst"), 0u);
}

// The import of a data set from its P4P file: the listing beside it and its summary.
TEST(P4PFile, ImportReadsTheAbsorptionListing) {
    Folder dir;
    // The command line names just the P4P file, so the run has to find these by itself. The
    // absorption listing shares the stem sample, not sample_0m.
    for (const char* name : {"sample.abs", "sample_0m.hkl", "sample_01._ls", "sample_02._ls"})
        dir.write(name, test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/p4p/" + name));
    // With empty input the import has to finish without an answer from the prompt.
    const RunResult r = dir.run({"sample_0m.p4p"}, "");
    EXPECT_EQ(r.status, 0);
    // The row of eight figures reads wavelength, a, b, c, alpha, beta, gamma and maximum 2-theta;
    // its 0.71073 is also the wavelength reported for the MoK\a radiation.
    EXPECT_TRUE(in_order(r.out, {ln("  . P4P file: sample_0m.p4p"), ln("  . ABS file: sample.abs"),
                                 ln("   ** Approximate wavelength, cell and maximum 2-theta (from cosines etc.):"),
                                 ln("      0.71073  10.234  11.345  12.456  90.000 101.230  90.000  55.000"),
                                 ln("  . SADABS output file: sample.abs"),
                                 ln("     . input .raw file                       : sample_01.raw"),
                                 ln("     . Point group                           :  2/m"),
                                 ln("       . Percent rejected (%)                :     2.76"),
                                 ln("       . Ratio of Min/Max transmission       :   0.8775"),
                                 ln("  . Incident X-ray radiation: MoK\\a (0.71073 A)"), ln("  . Sample ID: sample"),
                                 ln("  . Number of scans:  2 (Shutterless data)"),
                                 ln("    >>> import.cif file has been created.")}))
        << r.out;
    // An ordered match can't show that a line is absent, so the whole output is searched for the
    // heading that expert mode adds.
    EXPECT_EQ(r.out.find("Global Integration Statistics"), std::string::npos);
}

// In expert mode the import also shows the merged listing's statistics, here those of run 1's
// listing, which holds none.
TEST(P4PFile, ExpertImportShowsTheIntegrationStatistics) {
    Folder dir;
    for (const char* name : {"sample.abs", "sample_0m.hkl", "sample_01._ls", "sample_02._ls"})
        dir.write(name, test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/p4p/" + name));
    // This setting is the one difference in setup from the test above, and it must be in the
    // folder before the run starts.
    dir.write("mirvante.ini", "[OPTIONS]\nExpertMode = 1\n");
    const RunResult r = dir.run({"sample_0m.p4p"}, "");
    // Missing statistics are reported in the output but don't fail the run: the status stays 0 and
    // import.cif is still announced.
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(in_order(r.out, {ln("  . SAINT integration : XYZ spot size"),
                                 ln("     . XYZ spot size for scan #:  1 (extracted from sample_01._ls)"),
                                 ln("     . fixed values:   0.900       0.900       0.700       "),
                                 ln("  . Number of scans:  2 (Shutterless data)"),
                                 ln("  . Global Integration Statistics for all runs (extracted from sample_01._ls)"),
                                 ln("  >> No Global Integration Statistics for all runs in sample_01._ls file !!"),
                                 ln("  >> Something wrong in the integration processus !!"),
                                 ln("    >>> import.cif file has been created.")}))
        << r.out;
}
