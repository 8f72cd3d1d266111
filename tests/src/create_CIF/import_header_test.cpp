// The experiment description "import.cif" as a whole: its opening, the identification header
// and the order of its blocks.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "base/Clock.h"
#include "import_fixture.h"
#include "src/create_CIF.h"

using namespace GLOBAL_VARIABLES;

namespace {

using test_support::contains;
using test_support::hashed;
using test_support::holds_run;

// Runs the writer of import.cif in a folder whose path names a proposer and a group, then compares
// the lines of the finished file. The fixture fixes the clock, device, laboratory, date and
// sample, which the tests change before they call import_cif(). That helper writes the file,
// closes it, checks its CIF syntax and returns its lines. The expected header lines come from
// centred() and hashed(), so blanks and column positions count in each comparison.
std::string centred(const std::string& text) {
    // A heading of 14 characters gets (80 - 14) / 2 - 1 = 32 blanks after the opening hash. The
    // text may have at most 78 characters, since the unsigned subtraction wraps beyond that.
    std::string line = "#" + std::string((80 - text.size()) / 2 - 1, ' ') + text;
    line.resize(79, ' ');
    return line + "#";
}

// The current folder is .../teamX/personY/sample, so that the folder path names a proposer.
class ImportHeader : public test_support::ImportBlockTest {
protected:
    void SetUp() override {
        ImportBlockTest::SetUp();
        std::filesystem::create_directories(dir_.file("teamX/personY/sample"));
        in_sample_.emplace(dir_.file("teamX/personY/sample"));
        // With the clock fixed, the creation line can be compared as text: day first and
        // zero-padded, 05-03-2026 at 07:08:09.
        base::set_clock_override(base::DateTime{2026, 3, 5, 7, 8, 9, 0});
        CIF_PARAMETER_DEVICE.diffrn_measurement_device_type = "'D8 VENTURE Bruker AXS'";
        DEVICE.lab = "tolva lab";
        EXPERIMENT.EXPERIMENT_DATE = "21/11/2019";
        CIF_PARAMETER.sample_ID = "sample";
    }
    void TearDown() override {
        // The sample folder is left before the base class tears down, the reverse of the order in
        // SetUp.
        in_sample_.reset();
        ImportBlockTest::TearDown();
    }
    std::vector<std::string> import_cif() {
        CREATE_IMPORT_CIF();
        EXPECT_NE(CIF_MODULE::CIF_UNIT, CIF_MODULE::OUTPUT_CIF_UNIT);
        // The writer returns with import.cif still open as the target, so it is closed before it
        // is validated and read.
        CIF_MODULE::CLOSE_CIF_TARGET();
        EXPECT_TRUE(IsValidCif("import.cif"));
        return test_support::lines_of(test_support::read_file("import.cif"));
    }
    // Optional, so that a test can leave the folder of SetUp and enter another.
    std::optional<test_support::InFolder> in_sample_;
};

TEST_F(ImportHeader, OpeningHeaderAndBlockOrder) {
    const std::vector<std::string> lines = import_cif();
    const std::string q = "?";
    EXPECT_TRUE(holds_run(
        lines,
        {"", CIF_HASH_LINE, CIF_SEP_LINE, CIF_BLANK_LINE, centred("CIF file created by MIRVANTE (ver. 26.06)"),
         CIF_BLANK_LINE, hashed(" Date of file creation: 05-03-2026 at 07:08:09"), CIF_BLANK_LINE, CIF_SEP_LINE,
         CIF_BLANK_LINE, hashed("Instrument             : D8 VENTURE Bruker AXS"),
         hashed("Laboratory             : tolva lab"), hashed("Date of experiment     : 21/11/2019"),
         hashed("Proposer               : personY [teamX]"), hashed("Experimenter           : ? ?"),
         hashed("TOLVA ID               : D19-xxxx"), CIF_BLANK_LINE, hashed("Sample ID              : sample"),
         CIF_BLANK_LINE, hashed("X-ray target           : ?"), hashed("X-ray wavelength       : ?"),
         hashed("X-ray voltage          : ?"), hashed("X-ray current          : ?"), hashed("Detector               : ?"),
         hashed("Detector temperature   : ?"), hashed("Experiment temperature : ?"), CIF_BLANK_LINE,
         hashed("Number of scans        : ?"), CIF_BLANK_LINE, CIF_SEP_LINE, centred("DATA REDUCTION")}));
    EXPECT_EQ(lines.front(), "");
    // For "tolva lab" the data block line ends the file, with no laboratory items after it.
    EXPECT_EQ(lines.back(), "data_collect");
    // The case-folded laboratory gets its placeholder code; no code file is read or written.
    EXPECT_EQ(EXPERIMENT.lab_id, "19-xxxx");
    EXPECT_FALSE(std::filesystem::exists("../TOLVA_ID"));
    EXPECT_EQ(PROPOSER.name, "personY");
    EXPECT_EQ(PROPOSER.group, "teamX");

    // A second run replaces the file.
    EXPECT_EQ(import_cif().size(), lines.size());
}

TEST_F(ImportHeader, InstrumentDateMosaicAndProposerForms) {
    // Quotes are removed as a pair: the lone opening quote of 'APEX stays in the text.
    const struct {
        const char* device;
        const char* instrument;
    } instruments[] = {{"'D8 VENTURE Bruker AXS'", "D8 VENTURE Bruker AXS"}, {"APEX II", "APEX II"}, {"'APEX", "'APEX"}};
    for (const auto& c : instruments) {
        CIF_PARAMETER_DEVICE.diffrn_measurement_device_type = c.device;
        EXPECT_EQ(IMPORT_BLOCKS::instrument_text(), c.instrument);
    }
    CIF_PARAMETER_DEVICE.diffrn_measurement_device_type = "APEX II";
    // Without an experiment date the header shows the date of data reduction under its own label.
    EXPERIMENT.EXPERIMENT_DATE = "";
    SAINT.REDUCTION_DATE = "21/11/2019";
    MOSAICITY = {0.55f, 0.62f};
    DEVICE.lab = "TOLVA";
    // The first name is kept as typed, while the surname is recased from dUPONT to Dupont.
    USER.first_name = "anne";
    USER.name = "dUPONT";
    const std::vector<std::string> lines = import_cif();
    EXPECT_TRUE(contains(lines, hashed("Date of data reduction : 21/11/2019")));
    EXPECT_TRUE(contains(lines, hashed("Sample mosaic          :   0.55  0.62")));
    EXPECT_TRUE(contains(lines, hashed("Experimenter           : anne Dupont")));
    // No date: no laboratory code; the items of the laboratory follow the data block line.
    for (const std::string& l : lines) EXPECT_EQ(l.find("TOLVA ID"), std::string::npos);
    EXPECT_TRUE(holds_run(lines, {"data_collect", "", CIF_SEP_LINE, "",
                                  "_TOLVA_Valdun_instrument                'APEX II'"}));
    EXPECT_TRUE(contains(lines, "_TOLVA_Valdun_proposer                  'personY [teamX]'"));

    // A first mosaicity of zero suppresses the line, even though the second value is 0.55.
    MOSAICITY = {0.0f, 0.55f};
    for (const std::string& l : import_cif()) EXPECT_EQ(l.find("Sample mosaic"), std::string::npos);
}

TEST_F(ImportHeader, GuestAndUnderscoreProposers) {
    in_sample_.reset();
    // An underscore in the person's folder becomes a dot and a blank. The folder "guest" makes
    // both name and group Unknown, but "Guest" is taken as a name, so the comparison depends on
    // case.
    for (const auto& [folder, line] : std::vector<std::pair<std::string, std::string>>{
             {"t1/jean_dupont/s", "Proposer               : jean. dupont [t1]"},
             {"t2/guest/s", "Proposer               : Unknown [Unknown]"},
             {"t3/Guest/s", "Proposer               : Guest [t3]"}}) {
        std::filesystem::create_directories(dir_.file(folder));
        in_sample_.emplace(dir_.file(folder));
        const std::vector<std::string> lines = import_cif();
        EXPECT_TRUE(contains(lines, hashed(line))) << folder;
        in_sample_.reset();
    }
}

}  // namespace
