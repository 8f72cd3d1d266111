// The data-collection and computing-program sections of the output CIF.
#include <gtest/gtest.h>

#include <string>

#include "base/Text.h"
#include "src/mirvante_mod.h"
#include "tests/src/create_CIF/section_fixture.h"
#include "tests/support/cif_syntax.h"

using namespace GLOBAL_VARIABLES;

namespace {

// The sections are CIF in a data block of their own.
::testing::AssertionResult ValidInABlock(const std::string& section) {
    const std::vector<cif_check::Error> errors = cif_check::syntax_errors("data_test\n" + section);
    if (errors.empty()) return ::testing::AssertionSuccess();
    // The errors and the section text go into the failure message, so that a failing check shows
    // what was written.
    return ::testing::AssertionFailure() << cif_check::describe(errors) << section;
}

using CifDataCollection = test_support::CifSectionTest;

// The dotted rule is 80 columns wide, the width to which the stored header lines are padded.
const std::string kDots = "#" + std::string(78, '.') + "#";

// The two flags are separate globals, so both are set to keep them in agreement.
void powder_output() {
    CIF_SINGLE_CRYSTAL = false;
    CIF_powder = true;
}

// The texts with blanks already carry their CIF quotes, as DATACOL writes them as held. After C++
// escaping, \f and \w are the CIF codes for the Greek letters phi and omega.
void set_device() {
    CIF_DEVICE_RECORD& d = CIF_PARAMETER_DEVICE;
    d.diffrn_measurement_device = "'four-circle'";
    d.diffrn_measurement_device_type = "'Bruker APEX-II CCD'";
    d.diffrn_measurement_method = "'\\f and \\w scans'";
    d.diffrn_detector = "'CCD area detector'";
    d.diffrn_detector_type = "'APEX II'";
    d.diffrn_detector_area_resol_mean = "8.3333";
}

}  // namespace

TEST_F(CifDataCollection, DatacolForSingleCrystalAndPowder) {
    set_device();
    // Stored lines of the header, the last one being its rule: not written.
    ACQ_LINES_NB = 3;
    // With a count of 3 the first two lines are written and the third is replaced by the dotted
    // rule.
    ACQ_LINE(1) = "# Software    : APEX3";
    ACQ_LINE(2) = "# Collection  : 2 runs";
    ACQ_LINE(3) = "#---------";
    // The twin lines follow the same scheme: of two stored lines one is written, then the rule and
    // a blank line.
    TWIN_MODULE::TWIN.NB_LINE = 2;
    TWIN_MODULE::TWIN.LINE(1) = "# Twin law: 2-fold about a*";
    TWIN_MODULE::TWIN.LINE(2) = "#---------";
    // Of the six device texts set, a single-crystal CIF gets four: the device itself and the
    // detector type are left out.
    const std::string single = banner("DATA COLLECTION") + base::pad(ACQ_LINE(1), 80) + "\n" +
                               base::pad(ACQ_LINE(2), 80) + "\n" + kDots + "\n\n" +
                               base::pad(TWIN_MODULE::TWIN.LINE(1), 80) + "\n" + kDots + "\n\n" +
                               "_diffrn_measurement_device_type         'Bruker APEX-II CCD'\n"
                               "_diffrn_measurement_method              '\\f and \\w scans'\n"
                               "_diffrn_detector                        'CCD area detector'\n"
                               "_diffrn_detector_area_resol_mean        8.3333\n";
    EXPECT_EQ(section("DATACOL"), single);
    EXPECT_TRUE(ValidInABlock(single));

    // One stored line is the rule alone.
    ACQ_LINES_NB = 1;
    // A twin count of 0 drops that block with its rule, whereas an acquisition count of 1 still
    // writes the rule, with no line above it.
    TWIN_MODULE::TWIN.NB_LINE = 0;
    // The first five lines are the banner, so the comparison starts at the section's own text.
    EXPECT_EQ(test_support::after(section_lines("DATACOL"), 5),
              (std::vector<std::string>{kDots, "", "_diffrn_measurement_device_type         'Bruker APEX-II CCD'",
                                        "_diffrn_measurement_method              '\\f and \\w scans'",
                                        "_diffrn_detector                        'CCD area detector'",
                                        "_diffrn_detector_area_resol_mean        8.3333"}));

    // A powder CIF has no acquisition or twin lines, held or not, and all eight items.
    powder_output();
    // The counts are raised again so that lines are really there to be skipped.
    ACQ_LINES_NB = 3;
    TWIN_MODULE::TWIN.NB_LINE = 2;
    CIF_POWDER_MODULE::CIF_POWDER.pd_meas_scan_method = "step";
    EXPECT_EQ(section("DATACOL"), banner("DATA COLLECTION") +
                                      "_diffrn_measurement_device              'four-circle'\n"
                                      "_diffrn_measurement_device_type         'Bruker APEX-II CCD'\n"
                                      "_diffrn_measurement_method              '\\f and \\w scans'\n"
                                      "_diffrn_detector                        'CCD area detector'\n"
                                      "_diffrn_detector_type                   'APEX II'\n"
                                      "_diffrn_detector_area_resol_mean        8.3333\n"
                                      "_pd_meas_scan_method                    step\n"
                                      "_pd_meas_special_details                ?\n");
}

TEST_F(CifDataCollection, ComputerProgramsQuoteTheirTextsOnce) {
    CIF_DEVICE_RECORD& d = CIF_PARAMETER_DEVICE;
    // Three kinds of text are mixed: a bare one that gets quotes, one already quoted that stays as
    // it is, and an unknown one that becomes '?'.
    d.computing_data_collection = "APEX3 (Bruker, 2016)";
    d.computing_cell_refinement = "'SAINT (Bruker, 2016)'";
    d.computing_molecular_graphics = "?";
    // Element 2 of this array is the one expected on the publication line.
    d.computing_publication_material(2) = "MIRVANTE (local)";
    // For a single crystal the molecular graphics text is a text field: the semicolons stand in
    // the first column as its delimiters, and the text between them is indented and quoted.
    const std::string want = banner("COMPUTER PROGRAMS USED") +
                             "_computing_data_collection       'APEX3 (Bruker, 2016)'\n"
                             "_computing_cell_refinement       'SAINT (Bruker, 2016)'\n"
                             "_computing_data_reduction        '?'\n"
                             "_computing_structure_solution    '?'\n"
                             "_computing_structure_refinement  '?'\n"
                             "_computing_molecular_graphics    \n"
                             ";\n"
                             "   '?'\n"
                             ";\n"
                             "_computing_publication_material   'MIRVANTE (local)'\n";
    EXPECT_EQ(section("COMPUTER_PROGRAMS"), want);
    EXPECT_TRUE(ValidInABlock(want));
    // The quotes stay in the description, and a second call adds none.
    EXPECT_EQ(d.computing_data_collection, "'APEX3 (Bruker, 2016)'");
    // The record now holds quoted texts, so quoting has to recognise them; a second pair around
    // the first would change the output with each call.
    EXPECT_EQ(section("COMPUTER_PROGRAMS"), want);

    // Powder: the citation lines as held; for counts of 0 the items are unknown, so that the
    // section stays a CIF.
    powder_output();
    // Taken while the citation counts are still 0, and kept for the syntax check at the end of the
    // test.
    const std::vector<std::string> lines = section_lines("COMPUTER_PROGRAMS");
    // In a powder CIF the molecular graphics item is a plain ? on its own line and not a text
    // field, and the data reduction item is absent.
    EXPECT_EQ(test_support::after(lines, 5),
              (std::vector<std::string>{base::pad("_computing_data_collection", 33) + "?",
                                        base::pad("_computing_cell_refinement", 33) + "?",
                                        "_computing_structure_solution    '?'", "_computing_structure_refinement  '?'",
                                        "_computing_molecular_graphics    ?",
                                        "_computing_publication_material   'MIRVANTE (local)'"}));
    // The count tells how many of the strings are used; each gets a line of its own below the item
    // name, at positions 1 and 2 after the banner. Leading blanks stay and trailing ones do not
    // appear in the lines read back.
    d.NB_COMPUTING_DATA_COLLECTION = 2;
    d.COMPUTING_DATA_COLLECTION_STRING(1) = "  Stoe WinXPOW   ";
    d.COMPUTING_DATA_COLLECTION_STRING(2) = "(Stoe & Cie, 2011)";
    EXPECT_EQ(test_support::after(section_lines("COMPUTER_PROGRAMS"), 5)[2], "(Stoe & Cie, 2011)");
    EXPECT_EQ(test_support::after(section_lines("COMPUTER_PROGRAMS"), 5)[1], "  Stoe WinXPOW");
    std::string text;
    // These lines date from before the count became 2, so the check covers the form with unknown
    // items and not the bare citation lines.
    for (const std::string& l : test_support::after(lines, 5)) text += l + "\n";
    EXPECT_TRUE(ValidInABlock(text));
}

// The instrument block of the data-collection CIF, the same for its four keys.
TEST_F(CifDataCollection, InstrumentBlockAndSourcePower) {
    CIF_DEVICE_RECORD& d = CIF_PARAMETER_DEVICE;
    // The wavelength keeps its three leading blanks in the output, which is why its number stands
    // further right than the other values in the expected block.
    d.diffrn_radiation_wavelength = "   0.71073";
    d.diffrn_radiation_type = "MoK\\a";
    d.diffrn_source_power = "?";
    // Rint needs both the value and the flag that it was read; it is written with four decimals.
    RINT_ALL = 0.0312f;
    SADABS.RINT_ALL_READ = true;
    // The device and detector texts are not set in this test, so their items are expected as
    // unknown.
    const std::string head = banner("DATA COLLECTION") +
                             "_diffrn_measurement_device_type    ?\n"
                             "_diffrn_measurement_method         ?\n"
                             "_diffrn_detector                   ?\n"
                             "_diffrn_detector_area_resol_mean   ?\n"
                             "_diffrn_radiation_wavelength          0.71073\n"
                             "_diffrn_radiation_type             MoK\\a\n"
                             "_diffrn_radiation_probe            ?\n"
                             "_diffrn_radiation_source           ?\n"
                             "_diffrn_radiation_monochromator    ?\n";
    // Current and voltage are the two lines that change from case to case; the text before and
    // after them is fixed.
    const auto source = [](const std::string& current, const std::string& voltage) {
        return "_diffrn_source_current             " + current + "\n_diffrn_source_voltage             " + voltage + "\n";
    };
    const std::string tail = "_diffrn_reflns_av_R_equivalents     0.0312\n" + banner("COMPUTER PROGRAMS USED") +
                             "_computing_data_collection       ?\n"
                             "_computing_cell_refinement       ?\n"
                             "_computing_data_reduction        ?\n";
    // power_line is empty where no power item may appear, power_text is what the record must hold
    // after the call, and current_value is the current as written, with quotes if it needs them.
    struct Case {
        std::string current, voltage, power_line, power_text, current_value;
    };
    // Power is current times voltage with two decimals: 30 times 50 gives 1500.00, and 0.6 times
    // 50.0 gives 30.00. If either is unknown, no power line is written at all, not even one with
    // ?. The text 50 mA starts with a number but is not one, so it yields no power and is quoted
    // for its blank.
    const Case cases[] = {
        {"?", "50", "", "?", "?"},
        {"1", "?", "", "?", "1"},
        {"1", "50", "_diffrn_source_power               50.00\n", "50.00", "1"},
        {"30", "50", "_diffrn_source_power               1500.00\n", "1500.00", "30"},
        {"0.6", "50.0", "_diffrn_source_power               30.00\n", "30.00", "0.6"},
        // Not a number alone: no power, the power text unchanged; the current stays one value.
        {"50 mA", "50", "", "?", "'50 mA'"},
        {"abc", "50", "", "?", "abc"},
    };
    for (const char* key : {"APEX", "D8V", "SYNERGY", "OTHERS"}) {
        for (const Case& c : cases) {
            d.diffrn_source_current = c.current;
            d.diffrn_source_voltage = c.voltage;
            // The section stores the power it works out, so the text is reset before each case.
            // Without this the 30.00 of the 0.6 case would still be in the record when 50 mA is
            // tried, and the check for ? would fail.
            d.diffrn_source_power.assign(1, '?');
            EXPECT_EQ(section(key), head + source(c.current_value, c.voltage) + c.power_line + tail)
                << key << " " << c.current;
            // The power is stored in the record in the same form as it is written.
            EXPECT_EQ(d.diffrn_source_power, c.power_text) << c.current;
            // This is a second call for the same case, made with any computed power already in the
            // record; its output has to be valid CIF too.
            EXPECT_TRUE(ValidInABlock(section(key)));
        }
    }

    // The scan text of a CrysAlisPro collection, for the Synergy only.
    d.diffrn_source_current = "?";
    DIFFRN_SCAN_LINES_NB = 2;
    // Two lines with a semicolon each make an empty text field, the shortest scan text that is
    // still valid CIF.
    DIFFRN_SCAN_LINES(1) = ";";
    DIFFRN_SCAN_LINES(2) = ";";
    // The scan lines are held, but the key SYNERGY alone does not bring them in. The voltage is
    // still 50 from the last case, so the unknown current is what keeps the power line out.
    EXPECT_EQ(section("SYNERGY"), head + source("?", "50") + tail);
    DIFFRACTOMETER_SYNERGY = true;
    // With the flag set even the key APEX writes them, so the flag decides and not the key. They
    // come between Rint and the programs, each padded to 256 columns and followed by one blank
    // line.
    EXPECT_EQ(section("APEX"), head + source("?", "50") + "_diffrn_reflns_av_R_equivalents     0.0312\n" +
                                   "_diffrn_measurement_details\n" + base::pad(";", 256) + "\n" + base::pad(";", 256) +
                                   "\n\n" + banner("COMPUTER PROGRAMS USED") +
                                   "_computing_data_collection       ?\n"
                                   "_computing_cell_refinement       ?\n"
                                   "_computing_data_reduction        ?\n");
    // A Rint that no listing gave is no measured value.
    SADABS.RINT_ALL_READ = false;
    // RINT_ALL still holds 0.0312, so the flag alone turns the item into an unknown one.
    EXPECT_NE(section("APEX").find("_diffrn_reflns_av_R_equivalents    ?\n"), std::string::npos);
}

// The settings' program texts need not be quoted: the block quotes a copy of each.
TEST_F(CifDataCollection, InstrumentBlockQuotesTheProgramTexts) {
    CIF_DEVICE_RECORD& d = CIF_PARAMETER_DEVICE;
    // One bare text with blanks, one already quoted, and one single word: the word is quoted as
    // well, although CIF would take it bare.
    d.computing_data_collection = "APEX4 (Bruker, 2021)";
    d.computing_cell_refinement = "'SAINT V8.40A (Bruker, 2019)'";
    d.computing_data_reduction = "SAINT";
    EXPECT_TRUE(ValidInABlock(section("OTHERS")));
    const std::vector<std::string> lines = section_lines("OTHERS");
    // The program items close the block, so its last three lines are the ones to compare.
    const std::vector<std::string> programs(lines.end() - 3, lines.end());
    EXPECT_EQ(programs, (std::vector<std::string>{"_computing_data_collection       'APEX4 (Bruker, 2021)'",
                                                  "_computing_cell_refinement       'SAINT V8.40A (Bruker, 2019)'",
                                                  "_computing_data_reduction        'SAINT'"}));
    // Unlike COMPUTER_PROGRAMS, which stores its quoted texts, this block leaves the record as the
    // settings gave it.
    EXPECT_EQ(d.computing_data_collection, "APEX4 (Bruker, 2021)");
}
