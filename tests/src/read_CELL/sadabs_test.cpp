// The absorption-correction listing of a data set and its summary.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "base/Text.h"
#include "src/mirvante_mod.h"
#include "src/read_CELL.h"
#include "tests/src/app_fixture.h"
#include "tests/src/read_CELL/handed.h"

using namespace GLOBAL_VARIABLES;
using test_support::handed;

namespace {

// The trailing slash lets a bare file name be appended, as in DATA + "sample.abs".
const std::string DATA = std::string(MIRVANTE_TEST_DATA) + "/p4p/";

// Fixture for the listing reader, which takes its input from FILENAME_IN and leaves its results in
// the global records and on the console. Tests therefore set the globals first, read, then check
// both places.
class ListingTest : public test_support::AppTest {
protected:
    // The P4P name is needed even though no P4P file is read here: when the named listing is
    // absent, the fallback names are built from it.
    void SetUp() override {
        AppTest::SetUp();
        FILENAME_IN.P4P = "sample_0m.p4p";
    }
    // Overwrites the same sample.abs at each call and resets no global itself, so a test that
    // reads twice must set again whatever the second case depends on.
    void read(const std::string& text) {
        test_support::write_file("sample.abs", text);
        FILENAME_IN.ABS = "sample.abs";
        READ_SADABS_FILE();
    }
    // Ends every line with a newline, the last included, so more text can be appended directly, as
    // SummaryForms does.
    static std::string lines(std::initializer_list<std::string> l) {
        std::string t;
        for (const std::string& s : l) t += s + "\n";
        return t;
    }
};

}  // namespace

TEST_F(ListingTest, SadabsListingAndSummary) {
    std::filesystem::copy_file(DATA + "sample.abs", "sample.abs");
    FILENAME_IN.ABS = "sample.abs";
    // Set before the read, as a P4P file would have left them; the listing's point group 2/m
    // agrees, so the symbol is still P 2/m afterwards.
    UNIT_CELL.BRAVAIS_SYSTEM = "monoclinic";
    UNIT_CELL.HM_SYMBOL = "P 2/m";
    WAVELENGTH = 0.71073f;
    READ_SADABS_FILE();
    // The derived figures can be checked by hand: (1234 - 1200) / 1234 gives 2.76 %, (567 - 560) /
    // 567 gives 1.23 %, and 0.6543 / 0.7456 gives 0.8775.
    EXPECT_EQ(handed(console()),
              "  . ABS file: sample.abs\n"
              "\n"
              "   ** Approximate wavelength, cell and maximum 2-theta (from cosines etc.):\n"
              "      0.71073  10.234  11.345  12.456  90.000 101.230  90.000  55.000\n"
              "\n"
              "  . SADABS output file: sample.abs\n"
              "     . input .raw file                       : sample_01.raw\n"
              "     . input .raw file                       : sample_02.raw\n"
              "     . Point group                           :  2/m\n"
              "     . Initial reflections :\n"
              "       . Total                               :     1234\n"
              "       . Unique                              :      567\n"
              "     . wR2(int) parameter refinement :\n"
              "       . initial                             :   0.0812\n"
              "       . final                               :   0.0456\n"
              "     . Reflections after outlier rejection   :\n"
              "       . Total                               :     1200\n"
              "       . Percent rejected (%)                :     2.76\n"
              "       . Unique                              :      560\n"
              "       . Percent rejected (%)                :     1.23\n"
              "     . HKL transmission data :\n"
              "       . Number of corrected reflections     :     1198\n"
              "       . Estimated minimum transmission      :   0.6543\n"
              "       . Estimated maximum transmission      :   0.7456\n"
              "       . Ratio of Min/Max transmission       :   0.8775\n");
    // The blanks around the value belong to the stored text, so a change that trims it fails here.
    EXPECT_EQ(SADABS.MU, " 0.123 ");
    EXPECT_EQ(SADABS.VERSION, "2016/2 ");
    EXPECT_EQ(SADABS.RATIO_LINE, "Ratio of minimum to maximum apparent transmission: 0.877548");
    EXPECT_EQ(SADABS.TRANSMISSION_LINE, "Estimated minimum and maximum transmission: 0.6543 0.7456");
    EXPECT_EQ(UNIT_CELL.HM_SYMBOL, "P 2/m");
    // This is wavelength / (2 sin theta) at the maximum 2-theta of 55 degrees: 0.71073 / (2 x
    // 0.46175) = 0.7696.
    EXPECT_NEAR(HIGHEST_RESOLUTION, 0.7696f, 5e-5f);
    EXPECT_EQ(SAINT.NB_SCAN_REDUCTION, 2);
    EXPECT_EQ(SAINT.RUN_I(1), 1);
    EXPECT_EQ(SAINT.RUN_I(2), 2);
    EXPECT_EQ(SADABS.RUN_I(2), 2);
    EXPECT_TRUE(SAINT.FAST_SCAN(2));
    EXPECT_FALSE(SAINT.FAST_SCAN(1));
    EXPECT_FLOAT_EQ(TWOTHETA(2), -25.0f);
    EXPECT_FLOAT_EQ(SADABS.RINT_S(2), 0.04f);
    EXPECT_EQ(SADABS.NTOT(2), 640);
    EXPECT_EQ(SADABS.NTOT_2(2), 590);
    // SCAN_EFF is indexed by run number, not by position in the list: runs 1 and 2 were read, run
    // 3 was not.
    EXPECT_TRUE(SCAN_EFF(1));
    EXPECT_TRUE(SCAN_EFF(2));
    EXPECT_FALSE(SCAN_EFF(3));
    EXPECT_EQ(SAINT.ABS_VERSION, "");
}

// The input-file lines of a listing: TWINABS anywhere, the merged "_0m" file, a name whose
// run cannot be read at once, the TWINABS files one above their runs.
TEST_F(ListingTest, InputFiles) {
    read(lines({"a note on TWINABS", "from file s_02.mul", "from file s_03.mul", "from file s_04.mul",
                "Mean and maximum errors"}));
    EXPECT_TRUE(SADABS.TWINABS_OUTPUT);
    EXPECT_TRUE(TWINABS_DATA);
    EXPECT_EQ(SAINT.RUN_NUMOR(1), 1);
    EXPECT_EQ(SAINT.RUN_NUMOR(3), 3);
    // The third file, s_04.mul, keeps its own number 4 in SADABS, while SAINT holds 4 - 1 = 3.
    // SCAN_EFF follows the SAINT number, which is why entry 4 stays false.
    EXPECT_EQ(SADABS.RUN_NUMOR(3), 4);
    EXPECT_TRUE(SCAN_EFF(1) && SCAN_EFF(2) && SCAN_EFF(3));
    EXPECT_FALSE(SCAN_EFF(4));

    MIRVANTE_INIT();
    // The P4P name is given again after each MIRVANTE_INIT, so the case does not rely on the name
    // from SetUp outlasting that call.
    FILENAME_IN.P4P = "sample_0m.p4p";
    read(lines({"Reading file sample_0m.raw"}));
    EXPECT_TRUE(SAINT.INPUT_0M);
    // A merged file names no single run: its run number stays 0, and the last of the 50 entries is
    // marked instead.
    EXPECT_TRUE(SCAN_EFF(50));
    EXPECT_EQ(SAINT.RUN_I(1), 0);

    MIRVANTE_INIT();
    FILENAME_IN.P4P = "sample_0m.p4p";
    // Takes the output of the earlier reads away, so the search below sees only what the next read
    // prints.
    handed(console());
    read(lines({"Reading file sample_03a.raw", "Reading file nounderscore.raw"}));
    EXPECT_NE(handed(console()).find("\n  !! Problem detecting scan numor from sample_03a.raw file name !!\n"), std::string::npos);
    // The letter in "03a" brings the message, yet run 3 is still recovered. The name without an
    // underscore counts as a second file, but its run stays 0.
    EXPECT_EQ(SAINT.RUN_I(1), 3);
    EXPECT_TRUE(SCAN_EFF(3));
    EXPECT_EQ(SAINT.NB_SCAN_REDUCTION, 2);
    EXPECT_EQ(SAINT.RUN_I(2), 0);
}

// Beyond the tables: 60 input files, a run 75; the first 50 kept, one line said.
TEST_F(ListingTest, EntriesBeyondTheBounds) {
    std::string text;
    for (int i = 1; i <= 60; ++i) text += "Reading file s_" + std::to_string(i) + ".raw\n";
    // After the 60 file lines comes a run table with a single row, closed by a blank line.
    text += "Mean and maximum errors\n";
    text += "Run 2theta R(int) Incid. factors Diffr. factors    K      g   I/s(lim) Total I>2sig(I)\n";
    text += "75   -25.00  0.0345  0.95 1.05  0.98 1.02  1.000  0.010  5.0   600   550\n\n";
    read(text);
    EXPECT_EQ(SAINT.INPUT_FILE(50), "s_50.raw");
    // The number 75 is stored as a value at position 1, so it may exceed 50. The count is then 1,
    // from the table's one row, not 60 from the file lines.
    EXPECT_EQ(SAINT.RUN_I(1), 75);
    EXPECT_EQ(SAINT.NB_SCAN_REDUCTION, 1);
    EXPECT_NE(handed(console()).find("  !! sample.abs: entries beyond 50 runs or 10 twin domains are ignored !!\n"),
              std::string::npos);
}

TEST_F(ListingTest, CountsAndTransmissions) {
    // The "plus" line is not the initial count; without it no fraction is known.
    read(lines({"    99 total and   9 unique reflections. plus more", "    10 total and 5 unique reflections left after |I-<I>|/su test"}));
    EXPECT_EQ(SADABS.NTOT_INI, 0);
    // -99 marks a fraction that is not known. With an initial count of 0 there is nothing to
    // divide by, and the summary prints "?" for it.
    EXPECT_FLOAT_EQ(SADABS.REJECTED_TOT, -99.0f);
    const std::string out = handed(console());
    EXPECT_NE(out.find("       . Percent rejected (%)                : ?\n"), std::string::npos);
    EXPECT_NE(out.find("       . Ratio of Min/Max transmission       : ?\n"), std::string::npos);
    EXPECT_EQ(out.find("Estimated"), std::string::npos);

    // TWINABS: the first apparent-transmission line for HKLF 4, the second otherwise.
    const std::string twin = lines({"TWINABS - Bruker AXS scaling for twinned crystals - Version 2012/1",
                                    "Minimum and maximum apparent transmission: 0.5 0.6",
                                    "Minimum and maximum apparent transmission: 0.7 0.8"});
    // The same text is read twice with only this flag changed, so it must be set before each read:
    // true selects the pair 0.5 0.6, false the pair 0.7 0.8.
    SADABS.HKLF4_OUTPUT = true;
    read(twin);
    EXPECT_FLOAT_EQ(SADABS.T_MIN, 0.5f);
    EXPECT_EQ(SAINT.ABS_VERSION, "Version 2012/1");
    SADABS.HKLF4_OUTPUT = false;
    read(twin);
    EXPECT_FLOAT_EQ(SADABS.T_MAX, 0.8f);
    EXPECT_NE(handed(console()).find("  . HKLF5 file :\n"), std::string::npos);
}

TEST_F(ListingTest, PointGroups) {
    UNIT_CELL.BRAVAIS_SYSTEM = "hexagonal";
    UNIT_CELL.HM_SYMBOL = "P 6/m";
    read(lines({"Equivalent reflections defined by point group -3m1 for scaling",
                "Equivalent reflections defined by point group 6/mmm for scaling"}));
    // The outcome follows the first line, -3m1, which is trigonal; the later 6/mmm line does not
    // turn the system back to hexagonal.
    EXPECT_EQ(UNIT_CELL.BRAVAIS_SYSTEM, "trigonal");
    EXPECT_EQ(UNIT_CELL.HM_SYMBOL, "P 3");
    // No point-group line: the P4P texts stay.
    UNIT_CELL.HM_SYMBOL = "P 2/m";
    read(lines({"nothing"}));
    EXPECT_EQ(UNIT_CELL.HM_SYMBOL, "P 2/m");
}

// Two TWINABS components, one fraction unknown; a D8 Venture without fast scans.
TEST_F(ListingTest, SummaryForms) {
    std::string cycles;
    // Nineteen filler lines put the row of values on the twentieth line below the Cycle header.
    for (int i = 1; i < 20; ++i) cycles += "   filler\n";
    read(lines({"TWINABS", "2 twin components present",
                "  100 data (  50 unique ) involve domain  1 only,  mean I/sigma  12.5"}) +
         "Cycle   N(1) Rint(1)  N(all) Rint(all) Twin fractions\n" + cycles + "  5  10 0.05 100 0.06 0.7\n");
    const std::string out = handed(console());
    EXPECT_NE(out.find("     . Number of twin components             :  2\n"
                       "     . Involving domain #1 only .....................\n"
                       "       . Number of data                      :    100\n"), std::string::npos) << out;
    // The sixth field of the row, 0.7, is the fraction of component 1. Component 2 has no field
    // and is reported as unknown; it is not worked out as 1 - 0.7.
    EXPECT_NE(out.find("     . Twin fraction of component #1         :   0.7000\n"
                       "     . Twin fraction of component #2         : unknown\n"), std::string::npos) << out;

    MIRVANTE_INIT();
    FILENAME_IN.P4P = "sample_0m.p4p";
    // Set after MIRVANTE_INIT so that it holds during the read. The listing has only a title line,
    // so the replaced count is 0 and the question is added to it.
    DIFFRACTOMETER_D8V = true;
    read(lines({"SADABS-2016/2 - x"}));
    EXPECT_NE(handed(console()).find("       . Number of replaced reflections      :        0  ... No fast scan measurement ?\n"),
              std::string::npos);
}

// The listing beside the P4P file under the data set's name, then with "_0m"; none at all.
TEST_F(ListingTest, FallbackNames) {
    FILENAME_IN.ABS = "other.abs";
    test_support::write_file("sample_0m.abs", "Linear absorption coefficient set to 1.5 mm-1\n");
    READ_SADABS_FILE();
    // The reader writes the name it found back into FILENAME_IN.ABS, which is why the test must
    // set other.abs again before the second read.
    EXPECT_EQ(FILENAME_IN.ABS, "sample_0m.abs");
    EXPECT_EQ(SADABS.MU, " 1.5 ");
    std::filesystem::remove("sample_0m.abs");
    FILENAME_IN.ABS = "other.abs";
    handed(console());
    READ_SADABS_FILE();
    // The message names the last file tried, not the other.abs that was asked for.
    EXPECT_EQ(handed(console()),
              "\n    >>> sample_0m.abs does not exist !\n\n"
              "   Warning : Data collection features (number of and type of scans, exposition time, ... ),\n"
              "             data integration and data reduction features can not be extracted.\n\n");
}
