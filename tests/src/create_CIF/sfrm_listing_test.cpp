// The READ_SFRM listing of one frame header, full and condensed, and its stored values.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Text.h"
#include "sfrm_fixture.h"
#include "src/create_CIF.h"
#include "src/mirvante_mod.h"
#include "tests/base/output_lines.h"
#include "tests/src/app_fixture.h"

using namespace GLOBAL_VARIABLES;

namespace {

using test_support::info;
using test_support::reference_frame_records;
using test_support::SfrmRecords;
using test_support::with_value;

std::string lines(const std::vector<std::string>& texts) {
    std::string out;
    for (const std::string& t : texts) out += info(t);
    return out;
}

const std::vector<std::string> kFullListing = test_support::reference_full_listing();

// The condensed listing of the reference frame, with the scan-type line given.
std::vector<std::string> short_listing(const std::string& scan_type) {
    return {" > Scan #:                1",
            " > Rotation axis:         Omega",
            "",
            " > Exposition time:        10.00 sec.",
            "",
            " > Frame width:             0.50 deg.",
            "",
            " > Number of frames       360",
            " > Scan width:            180.00 deg.",
            " > Current Theta:         -25.000",
            " > Current Omega:         330.000",
            " > Current Phi:            90.000",
            " > Current Chi:            54.740",
            "",
            " > Distance crystal-detector:    40.00 mm",
            "",
            scan_type,
            ""};
}

class SfrmListing : public test_support::AppTest {
protected:
    // Lists the frame written from the records, in full or condensed.
    std::string list(const SfrmRecords& records, bool full = true) {
        write_frame(test_support::sfrm_file(records));
        return list_file("mo_test_01_0001.sfrm", full);
    }
    void write_frame(const std::string& content) { test_support::write_file("mo_test_01_0001.sfrm", content); }
    std::string list_file(const std::string& name, bool full) {
        FILENAME_IN.SFRM = name;
        SFRM_FULL_HEADER = full;
        console();
        READ_SFRM_HEADER();
        return console();
    }
};

TEST_F(SfrmListing, FullListingOfTheReferenceFrameAndItsStoredValues) {
    ASSERT_EQ(kFullListing.size(), 76u);
    EXPECT_EQ(list(reference_frame_records()), lines(kFullListing));
    const EXPERIMENT_RECORD& E = EXPERIMENT;
    EXPECT_EQ(E.EXPERIMENT_SITE, "TOLVA X-ray laboratory");
    EXPECT_EQ(E.GONIOMETER_MODEL, "D8 VENTURE");
    EXPECT_EQ(E.RUN_NUMBER, "1");
    EXPECT_EQ(E.FRAME_NUMBER, "0");
    EXPECT_EQ(E.SCAN_FRAME_COUNT, "360");
    EXPECT_EQ(E.EXPERIMENT_DATE, "29-Jan-2021 10:15:02");
    EXPECT_EQ(E.EXPERIMENT_TEMPERATURE, "100.00 K");
    EXPECT_EQ(E.DETECTOR_TEMPERATURE, "-40.00 C");
    EXPECT_EQ(E.X_RAY_TARGET, "Mo");
    EXPECT_EQ(E.X_RAY_WAVELENGTH, "0.7107300");
    EXPECT_EQ(E.X_RAY_FILTER, "Parallel, graded multilayer");
    EXPECT_EQ(E.X_RAY_VOLTAGE, "50.00 KV");
    EXPECT_EQ(E.X_RAY_CURRENT, " 1.00 mA");
    EXPECT_EQ(E.X_RAY_POWER, " 50.00 W");
    EXPECT_EQ(base::trim(E.SOFTWARE), "BIS V6.2.12/2019-08-12");
    EXPECT_EQ(E.DETECTOR_TYPE, "CMOS-PHOTONII");
    EXPECT_EQ(E.FRAME_COUNTS, "12345");
    EXPECT_EQ(AXIS(1), "ROTATE FRAME");
    EXPECT_FALSE(WORKING.ATTENUATED_BEAM);
    EXPECT_EQ(IER, 0);
}

TEST_F(SfrmListing, CondensedListingUsesTheDetectorOfAnEarlierFullListing) {
    EXPECT_EQ(list(reference_frame_records(), false), lines(short_listing(" > Scan type:            ROTATE FRAME")));
    EXPECT_EQ(EXPERIMENT.DETECTOR_TYPE, "?");
    list(reference_frame_records(), true);
    EXPECT_EQ(list(reference_frame_records(), false),
              lines(short_listing(" > Scan type:            SHUTERLESS frame")));
    // An attenuated frame marks the beam for every later shutterless listing.
    list(with_value(reference_frame_records(), "TYPE", "ATTENUATED ROTATE"), false);
    EXPECT_TRUE(WORKING.ATTENUATED_BEAM);
    EXPECT_TRUE(WORKING.FAST_SCAN_ATTENUATED(1));
    EXPECT_EQ(list(reference_frame_records(), false),
              lines(short_listing(" > Scan type:            SHUTERLESS frame (attenuated beam)")));
}

// One record changed: the lines of the listing that hold (or must not hold) a text.
TEST_F(SfrmListing, EdgeCasesOfSingleRecords) {
    struct Case {
        const char* key;
        const char* value;  // null: the record is dropped
        std::vector<std::string> present;
        std::vector<std::string> absent;
    };
    const std::vector<Case> cases = {
        {"NUMBER", "0", {" > Frame number #:        1/360"}, {}},
        {"NUMBER", "12344", {" > Frame number #:        ****/360"}, {}},
        {"LOWTEMP", "1 -27314.6 -4000", {" > Sample temperature:    295.00"}, {" > Sample temperature:    295.00 K"}},
        {"ANGLES", "-25.000 360.000 90.000 54.740", {" > Current Omega:         360.000 (0.00)"}, {}},
        {"ANGLES", "-25.000 359.995 90.000 54.740", {" > Current Omega:         359.995 (0.00)"}, {}},
        {"ANGLES", "-25.000 359.980 90.000 54.740", {" > Current Omega:         359.980"}, {"(0.00)"}},
        {"ANGLES", "-25.000 330.000 90.000 200.000", {" > Current Chi:           200.000 (-160.000)"}, {}},
        {"ANGLES", "-25.000 330.000 90.000 180.000", {" > Current Chi:           180.000"}, {"(-180.000)"}},
        // No kappa setting reaches a chi of 120 degrees.
        {"ANGLES", "-25.000 330.000 90.000 120.000", {" > Current Kappa:             NaN"}, {}},
        {"DETTYPE", "CMOS-PHOTON70 37.037", {" > Detector:              PHOTON-III",
                                             " > Detector in header:    CMOS-PHOTON70",
                                             " > Scan type:            SHUTERLESS frame"}, {}},
        {"DETTYPE", "CMOS-PHOTONIII-C14 37.037", {" > Scan type:            SHUTERLESS frame",
                                                  " > Pixel size:        0.135 mm"}, {"PHOTON-III"}},
        {"DETTYPE", "CMOS-PHOTONIV 37.037", {" > Pixel size:        0.100 mm", " > Pixel density:    100.00 pixel/cm",
                                             " > Scan type:            ROTATE FRAME"}, {}},
        {"AXIS", "5", {}, {"Rotation axis"}},
        {"NROWS", nullptr, {}, {"Frame size", "Pixel size", "Pixel density"}},
        {"RUN", nullptr, {}, {"Scan #"}},
        {"CENTER", "1511.83 383.21 512.10 384.00", {" > Beam center:         Unwarped: ******, 383.21 pixels; Raw: 512.10, 384.00 pixels"}, {}},
    };
    for (const Case& c : cases) {
        SetUp();
        const std::string out = list(with_value(reference_frame_records(), c.key, c.value));
        for (const std::string& p : c.present) EXPECT_TRUE(test_support::holds(out, info(p))) << c.key << " " << p << "\n" << out;
        for (const std::string& a : c.absent) EXPECT_FALSE(test_support::holds(out, a)) << c.key << " " << a << "\n" << out;
    }
}

// A record that runs short is absent for its step: nothing printed, nothing stored, and no
// number of another record printed in its place.
TEST_F(SfrmListing, ShortRecordsAreLeftOut) {
    // The header ends inside LOWTEMP's numbers.
    std::string header = test_support::sfrm_header(reference_frame_records());
    const std::size_t cut = header.find("LOWTEMP:") + 8 + 3;
    write_frame(header.substr(0, cut));
    const std::string out = list_file("mo_test_01_0001.sfrm", true);
    EXPECT_FALSE(test_support::holds(out, "temperature")) << out;
    EXPECT_TRUE(test_support::holds(
        out, info("  !! Header values of mo_test_01_0001.sfrm not read or too wide for their field: LOWTEMP !!") + info("")))
        << out;
    EXPECT_EQ(EXPERIMENT.EXPERIMENT_TEMPERATURE, "?");
    EXPECT_EQ(EXPERIMENT.DETECTOR_TEMPERATURE, "?");
    EXPECT_NE(IER, 0);

    SetUp();
    // Without SOURCEK no power line, whatever the voltage text holds; without NUMBER no frame
    // number; an NFRAMES that is not a whole number gives no frame count or scan width.
    EXPERIMENT.X_RAY_VOLTAGE = "30.00 KV";
    SfrmRecords records = with_value(reference_frame_records(), "SOURCEK", nullptr);
    records = with_value(records, "NUMBER", nullptr);
    records = with_value(records, "NFRAMES", "360.5");
    records = with_value(records, "CCDPARM", "1.47 1.00");
    const std::string out2 = list(records);
    EXPECT_TRUE(test_support::holds(out2, info(" > Current:                1.00 mA"))) << out2;
    for (const char* gone : {"Power", "Frame number", "Number of frames", "Scan width", "Read Noise"})
        EXPECT_FALSE(test_support::holds(out2, gone)) << gone << "\n" << out2;
    EXPECT_EQ(EXPERIMENT.X_RAY_POWER, "?");
    EXPECT_TRUE(test_support::holds(out2, info(" > Frame width:             0.50 deg."))) << out2;
    // Each value that did not read is named once, in the order of the listing; an absent
    // record is no fault.
    EXPECT_TRUE(test_support::holds(
        out2, info("  !! Header values of mo_test_01_0001.sfrm not read or too wide for their field: NFRAMES, CCDPARM !!")))
        << out2;

    SetUp();
    // SOURCEM without SOURCEK while the voltage is still "?": no power line either.
    const std::string out3 = list(with_value(reference_frame_records(), "SOURCEK", nullptr));
    EXPECT_FALSE(test_support::holds(out3, "Power")) << out3;
}

TEST_F(SfrmListing, MissingEmptyAndHugeFrames) {
    // A file that does not open, or holds no header record of the listing, says so and stores
    // nothing.
    EXPECT_EQ(list_file("gone.sfrm", true), lines({"  !! gone.sfrm cannot be opened !!", ""}));
    write_frame("");
    EXPECT_EQ(list_file("mo_test_01_0001.sfrm", true), lines({"  !! mo_test_01_0001.sfrm holds no frame header !!", ""}));
    std::string binary(3000, '\0');
    for (std::size_t i = 0; i < binary.size(); ++i) binary[i] = static_cast<char>((i * 89 + 3) % 256);
    write_frame(binary);
    EXPECT_EQ(list_file("mo_test_01_0001.sfrm", false), lines({"  !! mo_test_01_0001.sfrm holds no frame header !!", ""}));
    EXPECT_EQ(EXPERIMENT, EXPERIMENT_RECORD{});
    // Control bytes of a header become blanks before a text is kept or shown.
    EXPECT_TRUE(test_support::holds(list(with_value(reference_frame_records(), "SITE", "TOLVA\tX-ray\x01lab")),
                                    info(" > Site:                  TOLVA X-ray lab")));
    // 20 MB of image bytes without a line feed after the header: the record is kept to its
    // first 8192 characters.
    std::string big = test_support::sfrm_header(reference_frame_records());
    big.resize(20u * 1024u * 1024u, 'x');
    write_frame(big);
    EXPECT_EQ(list_file("mo_test_01_0001.sfrm", true), lines(kFullListing));
}

}  // namespace
