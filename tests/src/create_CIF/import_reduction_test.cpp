// The twinning details, the data reduction and the laboratory items of import.cif.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "import_fixture.h"

using namespace GLOBAL_VARIABLES;

namespace {

using test_support::contains;
using test_support::hashed;
using test_support::holds_run;

// Drives three writers of import.cif one at a time: the twinning details, the data reduction and
// the laboratory items. A test fills the global variables a writer reads, runs it through block(),
// which returns the lines written, and may then ask shown() for the screen text. The writers also
// change globals, such as file names and twin flags, and several tests check those after the call.
// The text here is the twin-domain file that the twinning test puts on disk.
const std::string CN_TEXT =
    "Cell for domain 1:   10.234  11.345  12.456  90.00 101.23  90.00\n"
    "Cell for domain 2:   10.230  11.350  12.450  90.00 101.20  90.00\n"
    "Rotated from first domain by 179.9 degrees about\n"
    "reciprocal axis  0.000  0.000  1.000 and real axis  0.176  0.000  0.984\n"
    "Twin law to convert hkl from first to     -1.000   0.000   0.000\n"
    "this domain (SHELXL TWIN matrix):          0.000  -1.000   0.000\n"
    "                                           0.000   0.000   1.000\n";

class ImportReduction : public test_support::ImportBlockTest {
protected:
    void SetUp() override {
        ImportBlockTest::SetUp();
        CIF_PARAMETER.sample_ID = "sample";
        FILENAME_IN.P4P = "sample_0m.p4p";
        FILENAME_IN.HKL = "sample_0m.hkl";
        SAINT.SAINT_VERSION = "V8.40A";
    }
    // Runs the reduction writer on the globals as they stand; a second call in one test also sees
    // what the first one changed.
    std::vector<std::string> reduction() {
        return block([] { IMPORT_BLOCKS::reduction_block(); });
    }
    // A SADABS listing of five scans on one merged raw file.
    void merged_listing(int runs_known) {
        // Five scans are used but one counts as effective, because the raw input is a single
        // merged file.
        NB_SCANS = NB_SCANS_USED = 5;
        MERGED_RAW_INPUT = true;
        NB_EFF_SCANS = 1;
        MERGING_POINT_GROUP = "2/m";
        NB_CORRECTED_REFLECTIONS = 1198;
        HIGHEST_RESOLUTION = 0.77f;
        for (int i = 1; i <= 5; ++i) {
            SCAN_EFF(i) = true;
            // Zero means that the run map names no scan. With runs_known = 3 the map reads 1, 2,
            // 3, 0, 0.
            SADABS.RUN_I(i) = i <= runs_known ? i : 0;
            TWOTHETA(i) = -25.0f;
            SADABS.RINT_S(i) = 0.0345f;
            SADABS.NTOT(i) = 600;
            SADABS.NTOT_2(i) = 550;
        }
    }
    // Sets the state of a TWINABS run. The argument chooses between HKLF4 and HKLF5 output, which
    // decides whether the R(int) lines and the twin flags are expected.
    void twinabs(bool hklf4) {
        TWINABS_DATA = true;
        TWINABS_HKLF4 = hklf4;
        ABS_PROGRAM = "TWINABS";
        ABS_PROGRAM_VERSION = "2012/1";
        MERGING_POINT_GROUP = "2/m";
        NB_CORRECTED_REFLECTIONS = 12000;
        // Set so that the TWINABS test can check that this count is not reported for twin data.
        NB_REPLACED_OVERLOADS = 12;
        RINT_ALL = 0.0512f;
        NB_OBS_ALL = 12345;
        RINT_3SIG = 0.0401f;
        NB_OBS_3SIG = 9876;
    }
};

TEST_F(ImportReduction, TwinDomainsOfTheCellFile) {
    TWINABS_DATA = true;
    // The file is written under the name that the block prints in its CELL_now line.
    test_support::write_file("sample._cn", CN_TEXT);
    const std::vector<std::string> lines = block([] { IMPORT_BLOCKS::twinning_block(); });
    const std::string blank = hashed("");
    // Domain 2 alone gets details, as its rotation and twin law are given relative to the first.
    // In the source the words of the twin-law label share two lines with the first two matrix
    // rows; the writer joins the words into one line and sets the three rows below it.
    EXPECT_TRUE(holds_run(
        lines, {CIF_SEP_LINE, "#" + std::string(31, ' ') + "TWINNING DETAILS" + std::string(31, ' ') + "#", CIF_SEP_LINE,
                blank, hashed(" . CELL_now output file   : sample._cn"), CIF_BLANK_LINE, blank,
                hashed("   Number of domains:  2"), blank, hashed("  . Domain # 2: "),
                hashed("    Rotated from first domain by 179.9 degrees about"),
                hashed("    reciprocal axis  0.000  0.000  1.000 and real axis  0.176  0.000  0.984"), blank,
                hashed("Twin law to convert hkl from first to this domain (SHELXL TWIN matrix):"),
                hashed("      -1.000  0.000  0.000"), hashed("       0.000 -1.000  0.000"),
                hashed("       0.000  0.000  1.000")}));
    // The run above has 17 lines too, so it is the whole block and nothing stands before or after
    // it.
    EXPECT_EQ(lines.size(), 17u);
    const std::vector<std::string> screen = shown();
    // The screen shows the same label indented by four blanks and without the hash frame.
    EXPECT_TRUE(contains(screen, "    Twin law to convert hkl from first to this domain (SHELXL TWIN matrix):"));
    EXPECT_TRUE(contains(screen, "  . Domain # 2:"));

    // No cell file: no block, and the file looked for is named.
    CN_FILE = "gone._cn";
    EXPECT_TRUE(block([] { IMPORT_BLOCKS::twinning_block(); }).empty());
    // The comparison covers the whole screen text since the previous shown(), so the message must
    // be the one thing said.
    EXPECT_EQ(shown(), (std::vector<std::string>{"  !! gone._cn (twin-domain file) does not exist: no twinning details !!"}));
}

TEST_F(ImportReduction, SadabsListing) {
    test_support::write_file("sample.abs", "");
    ABS_FILE = "sample.abs";
    // Two scans are used, so the third raw file name below must not reach the listing.
    NB_SCANS = NB_SCANS_USED = 2;
    NB_EFF_SCANS = 2;
    // The leading blanks test the left adjustment, which the last checks look for in the global
    // itself.
    RAW_INPUT_FILE(1) = "  sample_01.raw";
    RAW_INPUT_FILE(2) = "sample_02.raw";
    RAW_INPUT_FILE(3) = "sample_03.raw";  // beyond the scans used
    MERGING_POINT_GROUP = "2/m";
    for (int i = 1; i <= 2; ++i) {
        SCAN_EFF(i) = true;
        // Run number and scan number agree here, so the row labels are simply 1 and 2; a later
        // test separates them.
        SADABS.RUN_I(i) = SADABS.RUN_NUMOR(i) = i;
        TWOTHETA(i) = -25.0f;
    }
    SADABS.RINT_S(1) = 0.0345f;
    SADABS.NTOT(1) = 600;
    SADABS.NTOT_2(1) = 550;
    SADABS.RINT_S(2) = 0.04f;
    SADABS.NTOT(2) = 640;
    SADABS.NTOT_2(2) = 590;
    // Marks the second row with "fast scan" at its end, in the file and on the screen.
    SAINT.FAST_SCAN(2) = true;
    NB_CORRECTED_REFLECTIONS = 1198;
    NB_REPLACED_OVERLOADS = 7;
    // Written with three decimals, 0.7696 becomes 0.770.
    HIGHEST_RESOLUTION = 0.7696f;
    const std::vector<std::string> lines = reduction();
    const std::string blank = hashed("");
    // The order matters as well as the text: input files, raw files with the point group, scan
    // table, then the counts and the resolution. The count of 7 replaced reflections stands
    // between the table and the corrected reflections.
    EXPECT_TRUE(holds_run(
        lines,
        {"#" + std::string(32, ' ') + "DATA REDUCTION" + std::string(32, ' ') + "#", CIF_SEP_LINE, blank,
         hashed("Input files:"), hashed(" . P4P file (SAINT V8.40A)             : sample_0m.p4p"),
         hashed(" . HKL file (SADABS)                   : sample_0m.hkl"),
         hashed(" . ABS file (SADABS )                  : sample.abs"), blank,
         hashed("SADABS .raw input_file          : sample_01.raw"), hashed("SADABS .raw input_file          : sample_02.raw"),
         hashed("SADABS point group for merging  : 2/m"), CIF_BLANK_LINE,
         hashed("Number of effective scans in SADABS:  2"), blank, hashed("      Scan  2theta  R(int)   Total  I>2sig(I)"),
         blank, hashed("         1   -25.0  0.0345     600        550"),
         hashed("         2   -25.0  0.0400     640        590   fast scan"), CIF_BLANK_LINE,
         hashed("Number of replaced reflections by fast scan measurement :        7"), CIF_BLANK_LINE,
         hashed("Number of corrected reflections :     1198"), CIF_BLANK_LINE, hashed("Highest resolution :    0.770 A"),
         CIF_BLANK_LINE, CIF_SEP_LINE, CIF_HASH_LINE, ""}));
    // These are the 28 lines listed above, so the block holds nothing else; the last one is empty.
    EXPECT_EQ(lines.size(), 28u);
    EXPECT_EQ(IMPORT_HKL_FILE, "sample_0m.hkl");
    // The writer shifts the name to the left in place and keeps its length of 15, so the two
    // leading blanks end up behind it.
    EXPECT_EQ(RAW_INPUT_FILE(1), "sample_01.raw  ");
    // The screen goes straight from the table to the corrected reflections: the count of replaced
    // reflections is written to the file alone.
    EXPECT_TRUE(holds_run(shown(), {"   >> Final SADABS output:", "", "      Number of effective scans in SADABS:  2", "",
                                    "      Scan  2theta  R(int)   Total  I>2sig(I)", "",
                                    "         1   -25.0  0.0345     600        550",
                                    "         2   -25.0  0.0400     640        590   fast scan", "",
                                    "     Number of corrected reflections :     1198", "",
                                    "     Highest resolution :    0.770 A"}));
}

// A merged raw input whose run map misses scans: the table stops, the file is complete.
TEST_F(ImportReduction, MergedInputWithTooFewRuns) {
    // Scans 4 and 5 have no run, so the table ends after the row of scan 3.
    merged_listing(3);
    const std::vector<std::string> lines = reduction();
    // Row 3 is followed at once by the closing lines, with no trace of the stop in between.
    EXPECT_TRUE(holds_run(lines, {hashed("         3   -25.0  0.0345     600        550"), CIF_BLANK_LINE,
                                  hashed("Number of corrected reflections :     1198"), CIF_BLANK_LINE,
                                  hashed("Highest resolution :    0.770 A"), CIF_BLANK_LINE, CIF_SEP_LINE,
                                  CIF_HASH_LINE, ""}));
    EXPECT_FALSE(contains(lines, hashed("         4   -25.0  0.0345     600        550")));
    // The early stop is reported on the screen, with the number of scans that did get a row.
    EXPECT_TRUE(holds_run(shown(), {"         3   -25.0  0.0345     600        550", "      Only  3 scans are processed",
                                    "Possible reason: ._ls naming (letter ?)", ""}));
    // merged_listing() fills RUN_I but not RUN_NUMOR, which is expected to hold the run number
    // after the call.
    EXPECT_EQ(SADABS.RUN_NUMOR(3), 3);
}

// Outside the merged case a run that names no scan labels the row with the scan itself.
TEST_F(ImportReduction, RunOutsideTheTableLabelsTheRowWithTheScan) {
    merged_listing(5);
    MERGED_RAW_INPUT = false;
    // Two ways to name no scan: zero, and 77, which lies beyond the 50 entries filled below. Both
    // rows fall back to the scan's own number, 2 and 3.
    SADABS.RUN_I(2) = 0;
    SADABS.RUN_I(3) = 77;
    SAINT.FAST_SCAN(3) = true;
    // Attenuation is set for every entry, yet rows 1, 2 and 4 carry no mark: the "fast scan" text
    // follows SAINT.FAST_SCAN.
    for (int i = 1; i <= 50; ++i) WORKING.FAST_SCAN_ATTENUATED(i) = true;
    // Gives labels from 40 to 49, which cannot be mistaken for a scan number of this listing. Scan
    // 1 has run 1 and prints 41, scan 4 prints 44, so a label below 40 must come from the
    // fallback.
    for (int i = 1; i <= 50; ++i) SADABS.RUN_NUMOR(i) = 40 + i % 10;
    const std::vector<std::string> lines = reduction();
    EXPECT_TRUE(holds_run(lines, {hashed("        41   -25.0  0.0345     600        550"),
                                  hashed("         2   -25.0  0.0345     600        550"),
                                  hashed("         3   -25.0  0.0345     600        550   fast scan"),
                                  hashed("        44   -25.0  0.0345     600        550")}));
}

TEST_F(ImportReduction, TwinabsHklf4AndHklf5) {
    for (const bool hklf4 : {true, false}) {
        // Repeated by hand so that each round starts from the fixture's values; the twin flags
        // that the HKLF4 round leaves set would otherwise spoil the checks of the HKLF5 round.
        SetUp();
        twinabs(hklf4);
        EXPERT_MODE = SAINT_SPOT_SIZES = true;
        NB_SCANS = 2;
        SCAN_EFF(2) = true;  // scan 1 left out of the correction
        // The spot sizes lie in one row of numbers, three to a scan: scan n starts at 3 * (n - 1)
        // + 1, so scan 2 owns elements 4 to 6. They are texts and are printed as they stand.
        SAINT.BOX_SIZE_INI(4) = "0.800";
        SAINT.BOX_SIZE_INI(5) = "0.810";
        SAINT.BOX_SIZE_INI(6) = "0.600";
        SAINT.BOX_SIZE_END(4) = "0.812";
        SAINT.BOX_SIZE_END(5) = "0.790";
        SAINT.BOX_SIZE_END(6) = "0.611";
        const std::vector<std::string> lines = reduction();
        const std::string blank = hashed("");
        EXPECT_TRUE(contains(lines, hashed(" . HKL file (TWINABS 2012/1)           : sample_0m.hkl")));
        EXPECT_TRUE(holds_run(lines, {hashed("SAINT integration : XYZ spot size"), hashed("  . Scan #:    2"),
                                      hashed("    . initial values:   0.800       0.810       0.600"),
                                      hashed("    . refined values:   0.812       0.790       0.611"), blank,
                                      hashed("Equivalent reflections defined according to point group : 2/m"),
                                      CIF_BLANK_LINE, hashed("Number of corrected reflections :    12000"),
                                      CIF_BLANK_LINE, hashed("Twin law:")}));
        // Scan 1 is not marked as effective, so it gets no spot sizes although NB_SCANS is 2.
        EXPECT_FALSE(contains(lines, hashed("  . Scan #:    1")));
        EXPECT_FALSE(contains(lines, hashed("Number of replaced reflections by fast scan measurement :       12")));
        // The first pair of numbers covers all observations, the second those above 3 sigma. The
        // note marked [*] ties the first value, 0.0512, to the archive item.
        const std::vector<std::string> rint = {
            blank,
            hashed("Rint [*] =  0.0512 for all    12345 observations and"),
            hashed("Rint     =  0.0401 for all     9876 observations with I > 3sigma(I)"),
            hashed(" [*] : value to include in the final archive CIF file in the"),
            hashed("       '_diffrn_reflns_av_r_equivalents' item"),
            CIF_BLANK_LINE};
        // One check for both rounds: the R(int) lines must be present for HKLF4 and absent for
        // HKLF5.
        EXPECT_EQ(holds_run(lines, rint), hklf4);
        EXPECT_EQ(TWINNED_CRYSTAL, hklf4);
        EXPECT_EQ(TWIN_HKLF4_REFINEMENT, hklf4);
        // The domain number is 1 after either kind of output.
        EXPECT_EQ(TWIN_MODULE::NB_DOMAIN, 1);
    }
}

// The twin law is written only when it was read whole; otherwise its elements are unknown.
TEST_F(ImportReduction, TwinLawKnownOrUnknown) {
    twinabs(false);
    // Each unknown element leaves a question mark in its column, so the three rows keep the shape
    // of a matrix.
    const std::string unknown = hashed(std::string(13, ' ') + "?" + std::string(8, ' ') + "?" + std::string(8, ' ') + "?");
    EXPECT_TRUE(holds_run(reduction(), {hashed("Twin law:"), unknown, unknown, unknown, CIF_BLANK_LINE}));
    // The flag decides whether the matrix is used, so the law is expected as numbers once it is
    // set.
    TWIN_MODULE::TWIN_LAW_READ = true;
    // The 0.5 makes the matrix asymmetric: it must appear first in the third row, and a transposed
    // output would put it at the end of the first. This block writes five decimals, the twinning
    // details three.
    TWIN_MODULE::MAT(1) = MATH_MODULE::Mat3{{{-1.0f, 0.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, {0.5f, 0.0f, 1.0f}}};
    EXPECT_TRUE(holds_run(reduction(), {hashed("Twin law:"), hashed("      -1.00000  0.00000  0.00000"),
                                        hashed("       0.00000 -1.00000  0.00000"),
                                        hashed("       0.50000  0.00000  1.00000"), CIF_BLANK_LINE}));
}

TEST_F(ImportReduction, SynergyAndRawFileLabels) {
    // On this instrument both labels name CRYSALIS in place of SAINT and the absorption program.
    DIFFRACTOMETER_SYNERGY = true;
    std::vector<std::string> lines = reduction();
    EXPECT_TRUE(holds_run(lines, {hashed(" . P4P file (CRYSALIS)                 : sample_0m.p4p"),
                                  hashed(" . HKL file (CRYSALIS)                 : sample_0m.hkl"), hashed("")}));
    DIFFRACTOMETER_SYNERGY = false;
    // A raw file name with leading blanks is given and the HKL name is emptied, which leads to the
    // RAW label and to a derived HKL name.
    FILENAME_IN.RAW = "  sample.raw";
    FILENAME_IN.HKL = "";
    MERGING_POINT_GROUP = "2/m";
    NB_CORRECTED_REFLECTIONS = 5;
    lines = reduction();
    EXPECT_TRUE(holds_run(lines, {hashed(" . RAW file (SAINT V8.40A)             : sample.raw"), CIF_BLANK_LINE,
                                  hashed("Number of corrected reflections :        5")}));
    // A point group is set, yet no merging line is expected in this state.
    EXPECT_FALSE(contains(lines, hashed("SADABS point group for merging  : 2/m")));
    // The expected name has the stem of the P4P file, sample_0m, with the extension in capitals.
    EXPECT_EQ(IMPORT_HKL_FILE, "sample_0m.HKL");
    EXPECT_EQ(FILENAME_IN.RAW, "sample.raw  ");
}

// The laboratory items of the maker's laboratory.
class ImportLaboratory : public test_support::ImportBlockTest {
protected:
    void SetUp() override {
        ImportBlockTest::SetUp();
        // This exact spelling makes the laboratory items appear; the last loop of the next test
        // but one tries two others.
        DEVICE.lab = "TOLVA";
        CIF_PARAMETER_DEVICE.diffrn_measurement_device_type = "'D8 VENTURE Bruker AXS'";
        CIF_PARAMETER_DEVICE.diffrn_radiation_wavelength = "0.71073";
        EXPERIMENT.EXPERIMENT_DATE = "21/11/2019";
        USER.first_name = "Anne";
        USER.name = "DUPONT";
        PROPOSER.name = "person_Y";
        PROPOSER.group = "teamX";
        TOLVA_ID = "19-0042";
        CIF_PARAMETER.sample_ID = "sample";
        // The leading blanks must be gone in the sample_formula item.
        MOLECULE.FORMULA = "  C12 H10 N2 O";
        FRIEDIF_VALUE = 80;
    }
    std::vector<std::string> items() {
        return block([] { IMPORT_BLOCKS::laboratory_block(); });
    }
};

TEST_F(ImportLaboratory, TwelveItemsInOrder) {
    const std::vector<std::string> lines = items();
    // The whole block is compared, so a missing, extra or moved item fails. Texts stand in quotes;
    // the wavelength and the Friedif value are bare numbers. The underscore in person_Y is kept
    // here, unlike in a name taken from the folder path.
    EXPECT_EQ(lines, (std::vector<std::string>{"data_collect", "", CIF_SEP_LINE, "",
                                               "_TOLVA_Valdun_instrument                'D8 VENTURE Bruker AXS'",
                                               "_TOLVA_Valdun_laboratory                'TOLVA'",
                                               "_TOLVA_Valdun_date_of_experiment        '21/11/2019'",
                                               "_TOLVA_Valdun_experimenter              'Anne Dupont'",
                                               "_TOLVA_Valdun_proposer                  'person_Y [teamX]'",
                                               "_TOLVA_Valdun_ID                        '19-0042'",
                                               "_TOLVA_Valdun_sample_ID                 'sample'",
                                               "_TOLVA_Valdun_sample_formula            'C12 H10 N2 O'",
                                               "_TOLVA_Valdun_compound_type             'organic'",
                                               "_TOLVA_Valdun_experiment_wave            0.71073",
                                               "_TOLVA_Valdun_sample_Friedif               80"}));
    EXPECT_TRUE(IsValidCif("block.cif"));
}

TEST_F(ImportLaboratory, OptionalItemsAndOtherLaboratories) {
    // A question mark counts as not known, and the item is left out instead of being written with
    // that value. The same holds for the ID below.
    PROPOSER.name = "?";
    TOLVA_ID = "?";
    EXPERIMENT.EXPERIMENT_DATE = "";
    SAINT.REDUCTION_DATE = "21/11/2019";
    USER.first_name = "Jeanne";
    // The apostrophe before a blank would end a CIF value in single quotes, so the name must come
    // out in double quotes. The recasing still capitalises the first letter.
    USER.name = "d' arc";
    std::vector<std::string> lines = items();
    EXPECT_TRUE(contains(lines, "_TOLVA_Valdun_date_of_data_reduction    '21/11/2019'"));
    EXPECT_TRUE(contains(lines, "_TOLVA_Valdun_experimenter              \"Jeanne D' arc\""));
    for (const std::string& l : lines) {
        EXPECT_EQ(l.find("_TOLVA_Valdun_proposer"), std::string::npos);
        EXPECT_EQ(l.find("_TOLVA_Valdun_ID "), std::string::npos);
    }
    // The full block has 15 lines; without the proposer and the ID 13 remain.
    EXPECT_EQ(lines.size(), 13u);
    EXPECT_TRUE(IsValidCif("block.cif"));

    // The header accepts "tolva lab" for its ID line, but these items do not, so the block shrinks
    // to its data line.
    for (const char* lab : {"tolva lab", "Other"}) {
        DEVICE.lab = lab;
        EXPECT_EQ(items(), std::vector<std::string>{"data_collect"}) << lab;
    }
}

// A species the element table does not know leaves the compound type unknown and the block
// complete.
TEST_F(ImportLaboratory, UnknownSpeciesGivesAnUnknownCompoundType) {
    KEYWORD_READ_P4P = true;
    MOLECULE.FORMULA = "Qq2";
    NB_ATOMS_TYPE = 1;
    SFAC.TYPE(1) = "Qq";
    std::vector<std::string> lines;
    // The unknown symbol must not end the program; the lambda hands the lines out by reference for
    // the checks below.
    EXPECT_FALSE(test_support::ends_program([&] { lines = items(); }));
    // An assertion that stops the test, as the indices 12 and 14 below need all 15 lines.
    ASSERT_EQ(lines.size(), 15u);
    EXPECT_EQ(lines[12], "_TOLVA_Valdun_compound_type             '?'");
    EXPECT_EQ(lines[14], "_TOLVA_Valdun_sample_Friedif               80");
    EXPECT_TRUE(contains(shown(), "   !!! Qq: incorrect atomic symbol !!!"));
    // The flag set at the start must survive the failed look-up of the element.
    EXPECT_TRUE(KEYWORD_READ_P4P);
}

}  // namespace
