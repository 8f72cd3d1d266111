// The experiment features of import.cif from the frame files of the parent folder, and the
// rewrite of the frame dates.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "sfrm_fixture.h"
#include "src/create_CIF.h"
#include "src/mirvante_mod.h"
#include "tests/base/output_lines.h"
#include "tests/src/app_fixture.h"

using namespace GLOBAL_VARIABLES;

namespace {

using test_support::info;
using test_support::reference_frame_records;
using test_support::with_value;

// The current folder is a private subfolder "work"; the frames lie in its parent.
class ExperimentFeatures : public test_support::AppTest {
protected:
    // The base set-up comes first because dir_ is used right after it. Entering "work" makes
    // "../name" in the tested code mean dir_.file("name"). Some tests call SetUp again halfway:
    // create_directory accepts an existing folder, and emplace destroys the previous InFolder
    // before it builds the next.
    void SetUp() override {
        AppTest::SetUp();
        std::filesystem::create_directory(dir_.file("work"));
        in_work_.emplace(dir_.file("work"));
        CIF_PARAMETER.sample_ID = "abc";
    }
    // Reverse order of SetUp: the hold on the "work" folder is given up before the base class
    // tears down.
    void TearDown() override {
        in_work_.reset();
        AppTest::TearDown();
    }
    // Writing under a name already used replaces that frame, which tests rely on to change one
    // scan and keep the rest.
    void frame(const std::string& name, const test_support::SfrmRecords& records) {
        test_support::write_file(dir_.file(name), test_support::sfrm_file(records));
    }
    void empty_frame(const std::string& name) { test_support::write_file(dir_.file(name), ""); }
    // Two effective scans on a D8 Venture with a Mo source.
    void two_scans() {
        // Scan numbers count from 1 and match the two digits after the sample ID in the frame
        // name. The names here also carry the "MO_" prefix, unlike the tests that leave the anode
        // and the diffractometer unset.
        NB_SCANS = 2;
        EFF(1) = EFF(2) = true;
        DIFFRACTOMETER_D8V = true;
        SAINT.ANODE = "MO";
        frame("MO_abc_01_0001.sfrm", reference_frame_records());
        // The four ANGLES values are read as TT, OMEGA, PHI and CHI. This set makes scan 2 a fast
        // scan on a D8 Venture, while scan 1 keeps the reference angles and stays a normal one.
        test_support::SfrmRecords fast = with_value(reference_frame_records(), "ANGLES", "0 0 180 54.74");
        frame("MO_abc_02_0001.sfrm", fast);
    }
    std::optional<test_support::InFolder> in_work_;
};

TEST_F(ExperimentFeatures, FirstFrameAndScanTable) {
    two_scans();
    // Drains what was printed so far, so that the exact comparison below sees the output of the
    // tested call alone.
    console();
    GET_EXPERIMENT_FEATURES();
    EXPECT_EQ(console(), info("") + info("  . Scans features:") +
                             info("    . Scan #1 : features extracted from ../MO_abc_01_0001.sfrm") +
                             info("    . Scan #2 : features extracted from ../MO_abc_02_0001.sfrm") + info(""));
    const EXPERIMENT_RECORD& E = EXPERIMENT;
    EXPECT_EQ(E.EXPERIMENT_DATE, "29/01/2021");
    EXPECT_EQ(E.EXPERIMENT_TEMPERATURE, "100.00 K");
    // The same reading is stored twice: with its unit in EXPERIMENT, and as a bare number padded
    // on the left for the CIF. Voltage, current and resolution are checked in the same way.
    EXPECT_EQ(CIF_CELL_MEASUREMENT.temperature, "  100.00");
    EXPECT_EQ(E.DETECTOR_TEMPERATURE, "-40.00 C");
    EXPECT_EQ(E.X_RAY_TARGET, "Mo");
    EXPECT_EQ(E.X_RAY_WAVELENGTH, "0.7107300");
    EXPECT_EQ(E.X_RAY_VOLTAGE, "50.00 KV");
    EXPECT_EQ(CIF_PARAMETER_DEVICE.diffrn_source_voltage, "50.00");
    EXPECT_EQ(E.X_RAY_CURRENT, " 1.00 mA");
    EXPECT_EQ(CIF_PARAMETER_DEVICE.diffrn_source_current, " 1.00");
    EXPECT_EQ(E.DETECTOR_TYPE, "CMOS-PHOTONII");
    EXPECT_EQ(CIF_PARAMETER_DEVICE.diffrn_detector, "CMOS-PHOTONII");
    EXPECT_EQ(E.DETECTOR_RESOLUTION, " 3.70");
    EXPECT_EQ(CIF_PARAMETER_DEVICE.diffrn_detector_area_resol_mean, " 3.70");
    const std::string header = test_support::sfrm_header(reference_frame_records());
    // The 8 skips the key "PROGRAM:" itself; the software text is the next 53 characters, with
    // blanks kept.
    EXPECT_EQ(E.SOFTWARE, header.substr(header.find("PROGRAM:") + 8, 53));
    EXPECT_FALSE(SHUTTERLESS);
    EXPECT_EQ(AXIS(1), "Omega");
    EXPECT_FLOAT_EQ(EXPOSITION_TIME(1), 10.0f);
    EXPECT_FLOAT_EQ(FRAME_WIDTH(1), 0.5f);
    EXPECT_EQ(NB_FRAMES(1), 360);
    // The sweep is derived from the frames: 360 frames of 0.5 degree give 180 degrees.
    EXPECT_FLOAT_EQ(WORKING.SWEEP_RANGE(1), 180.0f);
    EXPECT_FLOAT_EQ(WORKING.DX(1), 40.0f);
    EXPECT_FLOAT_EQ(WORKING.TT(1), -25.0f);
    EXPECT_FLOAT_EQ(WORKING.OMEGA(1), 330.0f);
    EXPECT_FLOAT_EQ(WORKING.PHI(1), 90.0f);
    EXPECT_FLOAT_EQ(WORKING.CHI(1), 54.74f);
    EXPECT_NEAR(WORKING.TK(1), 100.0f, 1e-4);
    EXPECT_TRUE(WORKING.SFRM_EXIST(1) && WORKING.SFRM_EXIST(2));
    EXPECT_FALSE(FAST_SCAN(1));
    EXPECT_TRUE(FAST_SCAN(2));
    EXPECT_FALSE(WORKING.FAST_SCAN_ATTENUATED(2));
}

TEST_F(ExperimentFeatures, DetectorsAnglesAndFastScans) {
    // A PHOTON 70 sets the shutterless mode; folded angles; no fast scan off a D8 Venture.
    NB_SCANS = 1;
    EFF(1) = true;
    // OMEGA 360 becomes 0 and CHI 305.26 becomes 305.26 - 360 = -54.74. The first test shows that
    // an OMEGA of 330 is not folded.
    frame("abc_01_0001.sfrm", with_value(with_value(reference_frame_records(), "DETTYPE", "CMOS-PHOTON70 37.037"),
                                         "ANGLES", "0 360.000 0 305.26"));
    GET_EXPERIMENT_FEATURES();
    EXPECT_TRUE(SHUTTERLESS);
    EXPECT_FLOAT_EQ(WORKING.OMEGA(1), 0.0f);
    EXPECT_NEAR(WORKING.CHI(1), -54.74f, 1e-4);
    // Starts again from fresh globals within the same test, so the scan count and the EFF flag
    // have to be set once more.
    SetUp();
    NB_SCANS = 1;
    EFF(1) = true;
    // The same angles as the fast scan of two_scans(), but DIFFRACTOMETER_D8V is not set here, so
    // the angles alone must not mark the scan.
    frame("abc_01_0001.sfrm", with_value(reference_frame_records(), "ANGLES", "0 0 180 54.74"));
    GET_EXPERIMENT_FEATURES();
    EXPECT_FALSE(FAST_SCAN(1));
    // On a D8 Venture an attenuated fast scan is marked.
    SetUp();
    two_scans();
    // Replaces the second frame of two_scans(). The angles are unchanged, so the TYPE record alone
    // makes the difference to the first test, where the attenuated flag stays false.
    frame("MO_abc_02_0001.sfrm",
          with_value(with_value(reference_frame_records(), "ANGLES", "0 0 180 54.74"), "TYPE", "ATTENUATED FAST"));
    GET_EXPERIMENT_FEATURES();
    EXPECT_TRUE(FAST_SCAN(2) && WORKING.FAST_SCAN_ATTENUATED(2));
}

// Dashes become slashes in each form. A month name is turned into a number only when capitalised,
// so "feb" stays as it is. A slashed date with a two-digit year is read month first: 06/19/17
// gives 19/06/2017.
TEST_F(ExperimentFeatures, DateRewrites) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"29-Jan-2021", "29/01/2021"}, {"2019-02-13", "2019/02/13"}, {"13-feb-2019", "13/feb/2019"},
        {"13-Feb-2019", "13/02/2019"}, {"06/19/17", "19/06/2017"}};
    // With no scan to read, the date can only come from the first frame, whose features do not
    // depend on the scan count.
    NB_SCANS = 0;
    for (const auto& [created, date] : cases) {
        frame("abc_01_0001.sfrm", with_value(reference_frame_records(), "CREATED", (created + " 10:15:02").c_str()));
        GET_EXPERIMENT_FEATURES();
        EXPECT_EQ(EXPERIMENT.EXPERIMENT_DATE, date) << created;
    }
    std::string date = "01-Jan-2020";
    // The function works in place and changes the separators along with the month name.
    REPLACE_MONTH_NUMOR(date);
    EXPECT_EQ(date, "01/01/2020");
}

// The ID "abc" from SetUp matches no frame. The search then finds abc_x_01_0001.sfrm, and the part
// before the scan number replaces the sample ID. This must happen before the scan table is built,
// since scan 1 is looked up under the corrected name.
TEST_F(ExperimentFeatures, SampleIdFromTheFrameNames) {
    NB_SCANS = 1;
    EFF(1) = true;
    frame("abc_x_01_0001.sfrm", reference_frame_records());
    console();
    GET_EXPERIMENT_FEATURES();
    const std::string out = console();
    EXPECT_TRUE(test_support::holds(
        out, test_support::framed(" > ../abc_01_0001.sfrm does not exist. Searching for first frame present in the current folder.") +
                 test_support::framed(" > Mismatch between sample ID and .sfrm data files name !")))
        << out;
    EXPECT_EQ(CIF_PARAMETER.sample_ID, "abc_x");
    EXPECT_EQ(EXPERIMENT.EXPERIMENT_DATE, "29/01/2021");
    EXPECT_TRUE(test_support::holds(out, info("    . Scan #1 : features extracted from ../abc_x_01_0001.sfrm"))) << out;
}

TEST_F(ExperimentFeatures, NoFrameAtAll) {
    // These two values are the fallback for wavelength and target when no frame gives them.
    DEVICE.wave_A = "0.71073";
    DEVICE.radiation = "MoKa";
    NB_SCANS = 1;
    EFF(1) = true;
    // The sample is named by the last part of the absorption listing's name.
    FILENAME_IN.ABS = "data/sample1.abs";
    console();
    GET_EXPERIMENT_FEATURES();
    // The first message still names "abc" and the later one "sample1": the ID is replaced between
    // the failed search and the scan table.
    EXPECT_EQ(console(), test_support::framed(" > ../abc_01_0001.sfrm does not exist. Searching for first frame present in the current folder.") +
                             test_support::framed(" !! No .sfrm files present in the current folder !! ") + info("") +
                             info(" > ../sample1_01_0001.sfrm does not exist! Scan features can not be extracted !!!") +
                             info(" > Some defaults values will be used !!!") + info(""));
    EXPECT_EQ(CIF_PARAMETER.sample_ID, "sample1");
    EXPECT_EQ(EXPERIMENT.X_RAY_WAVELENGTH, "0.71073");
    EXPECT_EQ(EXPERIMENT.X_RAY_TARGET, "MoKa");
    // An upper-case extension is not the listing's: nothing is read, the scans are still
    // looked for.
    SetUp();
    NB_SCANS = 1;
    EFF(1) = true;
    FILENAME_IN.ABS = "sample1.ABS";
    console();
    GET_EXPERIMENT_FEATURES();
    const std::string out = console();
    EXPECT_TRUE(test_support::holds(out, info(" > ../abc_01_0001.sfrm does not exist! Scan features can not be extracted !!!")))
        << out;
    EXPECT_FALSE(WORKING.SFRM_EXIST(1));
    // Comparing the whole record catches a single field that was filled by mistake.
    EXPECT_EQ(EXPERIMENT, EXPERIMENT_RECORD{});
}

TEST_F(ExperimentFeatures, ScanListEdges) {
    // A scan that is not effective is passed over; scans past the 50 slots are not read; an
    // empty first frame leaves the experiment texts alone.
    empty_frame("abc_01_0001.sfrm");
    frame("abc_03_0001.sfrm", reference_frame_records());
    frame("abc_50_0001.sfrm", reference_frame_records());
    NB_SCANS = 51;
    // The loop stops at 50, the last slot, although NB_SCANS is 51. Scan 1 is switched off, so its
    // empty file serves only as the first frame.
    for (int i = 1; i <= 50; ++i) EFF(i) = (i == 3 || i == 50);
    console();
    GET_EXPERIMENT_FEATURES();
    EXPECT_EQ(console(), info("") + info("  . Scans features:") + info("  !! Only the first 50 scans are read !!") +
                             info("    . Scan #3 : features extracted from ../abc_03_0001.sfrm") +
                             info("    . Scan #50: features extracted from ../abc_50_0001.sfrm") + info(""));
    EXPECT_EQ(EXPERIMENT, EXPERIMENT_RECORD{});
    EXPECT_EQ(NB_FRAMES(50), 360);
    // A header cut inside LOWTEMP's numbers gives no temperature to the scan.
    std::string header = test_support::sfrm_header(reference_frame_records());
    // "LOWTEMP:" takes 8 characters, so 11 keeps the key and three characters of its values.
    test_support::write_file(dir_.file("abc_03_0001.sfrm"), header.substr(0, header.find("LOWTEMP:") + 11));
    // The first run stored a temperature here; without this reset the check below could not tell
    // an old value from a new one.
    WORKING.TK(3) = 0.0f;
    GET_EXPERIMENT_FEATURES();
    EXPECT_EQ(WORKING.TK(3), 0.0f);
    EXPECT_EQ(NB_FRAMES(3), 360);
}

TEST_F(ExperimentFeatures, FirstFrameSearchByFolderListing) {
    frame("abc_02_0003.sfrm", reference_frame_records());
    frame("ABC_02_0002.SFRM", reference_frame_records());
    frame("abd_02_0001.sfrm", reference_frame_records());
    std::string found = "unchanged";
    // Case is ignored in both the ID and the extension. Frame 2 is preferred to frame 3, and the
    // lower-numbered "abd" frame belongs to another sample.
    GET_FIRST_SFRM_SCAN("abc", 2, found);
    EXPECT_EQ(found, "../ABC_02_0002.SFRM");
    found = "unchanged";
    // No frame of scan 12 exists, so the output argument keeps its value; callers can detect a
    // failed search this way.
    GET_FIRST_SFRM_SCAN("abc", 12, found);
    EXPECT_EQ(found, "unchanged");
    // A sample ID that holds shell syntax is only a name pattern.
    GET_FIRST_SFRM("abc; touch x", found);
    EXPECT_EQ(found, "unchanged");
    EXPECT_FALSE(std::filesystem::exists("x"));
    EXPECT_FALSE(std::filesystem::exists("dir_sfrm.txt"));
}

}  // namespace
