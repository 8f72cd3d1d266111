// The identification items read back from the header of "import.cif" and the sample ID
// taken from the block names of a CIF.
#include <gtest/gtest.h>

#include <string>

#include "base/Text.h"
#include "base/Units.h"
#include "src/create_archive_CIF.h"
#include "src/mirvante_mod.h"
#include "src/read_CIF_file.h"
#include "tests/src/app_fixture.h"

using namespace GLOBAL_VARIABLES;
using test_support::write_file;

namespace {

// An 80-column framed header line: "#", a blank, the text, blanks, "#" in column 80.
std::string framed(const std::string& text) { return "# " + text + std::string(77 - text.size(), ' ') + "#\n"; }

// One hash, 78 dashes and one hash fill 80 columns, the width framed() gives with 2 + 77 + 1.
// framed() subtracts the text length from 77 without a sign, so its text must not exceed 77
// characters.
const std::string kDash = "#" + std::string(78, '-') + "#\n";
const std::string kHash = std::string(80, '#') + "\n";

// A header as the experiment-description writer lays it out.
const std::string kImport = kHash + framed("Date of experiment     : 12/03/2024") +
                            framed("Proposer               : Smith") + framed("Experimenter           : Doe") +
                            framed("TOLVA ID               : 24-001") + framed("Sample ID              : AB123") +
                            framed("Sample ID              : late") + kDash +
                            framed("Software                   : APEX4") +
                            framed("   . Total exposition time  : 2.5 h") + framed("scan 1") + kDash +
                            framed("Number of corrected reflections : 1234") + "# Twin law:" +
                            std::string(68, ' ') + "#\n" + framed(" 1 0 0") + framed(" 0 -1 0") +
                            framed(" 0 0 -1") + kDash + kHash + "data_import\n" +
                            framed("Sample ID              : after");

class ImportIdsTest : public test_support::AppTest {};

// The value starts as "kept", so a case that expects "kept" shows that the reader left its
// argument alone rather than emptying it.
TEST_F(ImportIdsTest, LineValueBetweenFirstColonAndLastHash) {
    struct Case {
        // An owned string, because framed() returns a temporary that a plain pointer would
        // outlive.
        std::string line;
        const char* value;
    };
    // The hash inside "A # B" belongs to the value because only the last one closes it. In ":
    // open" the last hash is the one in column 1, before the colon, so nothing is taken; nor is an
    // empty value (":#") or a lower-case item name.
    for (const Case& c : {Case{framed("Sample ID              : AB123"), "AB123"},
                          Case{framed("Sample ID              : A # B"), "A # B"},
                          Case{"# Sample ID :#", "kept"}, Case{"# Sample ID :X#", "X"},
                          Case{"# Sample ID : open", "kept"}, Case{framed("sample id              : x"), "kept"}}) {
        std::string value = "kept";
        // framed() ends its text with a newline, cut off here; for a case without one, find gives
        // npos and substr keeps the whole line.
        GET_FROM_CIF_LINE(c.line.substr(0, c.line.find('\n')), "Sample ID", value);
        EXPECT_EQ(value, c.value) << c.line;
    }
}

TEST_F(ImportIdsTest, HeaderItemsAcquisitionAndTwinLaw) {
    write_file("import.cif", kImport);
    Report_acq = true;
    std::string date, experimenter, proposer = "preset", sample, lab = "26-xxx";
    GET_ITEMS_FROM_IMPORT_CIF_HEADER(date, experimenter, proposer, sample, lab);
    EXPECT_EQ(date, "12/03/2024");
    EXPECT_EQ(experimenter, "Doe");
    EXPECT_EQ(proposer, "Smith");
    EXPECT_EQ(sample, "late");  // the last line before the software line wins
    EXPECT_EQ(lab, "24-001");
    EXPECT_EQ(EXPERIMENT.SOFTWARE, "APEX4");
    // The exposure line comes after the software line: not reached.
    EXPECT_EQ(EXPOSURE_TIME_TEXT, "?");
    // The lines from the software line up to the next dash rule: software, exposure and "scan 1".
    // The exposure line is thus kept as text although its value is not read.
    ASSERT_EQ(ACQ_LINES_NB, 3);
    EXPECT_EQ(ACQ_LINE(1), base::trim(framed("Software                   : APEX4").substr(0, 80)));
    EXPECT_EQ(ACQ_LINE(3), base::trim(framed("scan 1").substr(0, 80)));
    // The title and the three matrix rows, without the dash rule below them. The row " 0 -1 0" is
    // therefore LINE(3).
    ASSERT_EQ(TWIN_MODULE::TWIN.NB_LINE, 4);
    EXPECT_EQ(TWIN_MODULE::TWIN.LINE(1), "# Twin law:" + std::string(68, ' ') + "#");
    EXPECT_EQ(TWIN_MODULE::TWIN.LINE(3), base::trim(framed(" 0 -1 0").substr(0, 80)));
    EXPECT_FALSE(base::unit_is_open(61));
}

TEST_F(ImportIdsTest, AKnownSoftwareTextStillReadsTheIdentification) {
    write_file("import.cif", framed("Date of diffraction experiment : 01/01/2020") + framed("Sample ID              : S1") +
                                 framed("Date of experiment     : 12/03/2024") +
                                 framed("Software                   : ?") +
                                 framed("   . Total exposition time  : 3 h") + "# Twin law: nothing after the end\n");
    // A software text set beforehand must neither stop the reading nor survive it: the "?" of the
    // file replaces it.
    EXPERIMENT.SOFTWARE = "frames";
    std::string date, experimenter = "kept", proposer, sample, lab;
    GET_ITEMS_FROM_IMPORT_CIF_HEADER(date, experimenter, proposer, sample, lab);
    EXPECT_EQ(date, "01/01/2020");  // the first kind wins whatever the order
    EXPECT_EQ(sample, "S1");
    EXPECT_EQ(experimenter, "kept");
    // A "?" software line does not end the scan: the exposure below it is read.
    EXPECT_EQ(EXPERIMENT.SOFTWARE, "?");
    EXPECT_EQ(EXPOSURE_TIME_TEXT, "3 h");
    // With acquisition lines off and no software line, nothing is kept.
    EXPECT_EQ(ACQ_LINES_NB, 0);
    EXPECT_EQ(TWIN_MODULE::TWIN.NB_LINE, 0);
    // A missing file changes nothing.
    std::remove("import.cif");
    GET_ITEMS_FROM_IMPORT_CIF_HEADER(date, experimenter, proposer, sample, lab);
    EXPECT_EQ(sample, "S1");
}

TEST_F(ImportIdsTest, TheTwoSampleReadersTakeDifferentLines) {
    // The empty first line counts for neither reader: one passes over it and stops at "first", the
    // other goes on to the last value.
    write_file("import.cif", "# Sample ID :#\n" + framed("Sample ID              : first") +
                                 framed("Sample ID              : second") + "data_x\n");
    P4P_CREATE = true;
    std::string ids = "kept", first = "kept";
    GET_IDS_FROM_IMPORT_CIF_HEADER("SAMPLE_ID", ids);
    GET_SAMPLE_ID_FROM_IMPORT_CIF(first);
    EXPECT_EQ(ids, "second");
    EXPECT_EQ(first, "first");
}

TEST_F(ImportIdsTest, SampleIdFromTheBlockNames) {
    struct Case {
        const char* cif;
        const char* id;
    };
    // Only the exact lower-case "global" is passed over, so "GLOBAL" is an ID, though the "data_"
    // prefix also matches in capitals. A bare "data_" ends the search with an empty ID instead of
    // moving on to "late".
    for (const Case& c : {Case{"data_global\n_x 1\n  data_cpd1\n", "cpd1"}, Case{"DATA_cpd1\n", "cpd1"},
                          Case{"data_GLOBAL\n", "GLOBAL"}, Case{"_x 1\n", "kept"}, Case{"data_a b\n", "a b"},
                          Case{"data_\ndata_late\n", ""}}) {
        write_file("x.cif", c.cif);
        std::string id = "kept";
        // The name carries two trailing blanks while the file on disk is "x.cif", so the reader
        // has to drop them.
        GET_SAMPLE_ID_FROM_CIF("x.cif  ", id);
        EXPECT_EQ(id, c.id) << c.cif;
    }
    std::string id = "kept";
    GET_SAMPLE_ID_FROM_CIF("missing.cif", id);
    EXPECT_EQ(id, "kept");
}

}  // namespace
