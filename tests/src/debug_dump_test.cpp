// The level-1 configuration dump of the debug file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "../base/console_capture.h"
#include "../base/output_lines.h"
#include "../base/temp_folder.h"
#include "base/Units.h"
#include "src/IO_console.h"
#include "src/mirvante_init.h"
#include "src/mirvante_mod.h"
#include "src/write_debug.h"

namespace {

using namespace GLOBAL_VARIABLES;
using Lines = std::vector<std::string>;

// The value of a name-value line written for this label, or nullptr when the line is not
// one. The name is followed by filling blanks and ": ".
const char* value_after(const std::string& line, const std::string& label) {
    // The line must start with one blank and the label, and only blanks may stand between the
    // label and ": ". This keeps apart labels that begin alike: for "MEASUREMENT_device" a line of
    // "MEASUREMENT_device_type" goes on with "_type" and is refused.
    const std::string head = " " + label;
    if (line.compare(0, head.size(), head) != 0) return nullptr;
    std::size_t p = head.size();
    while (p < line.size() && line[p] == ' ') ++p;
    if (line.compare(p, 2, ": ") != 0) return nullptr;
    // Points into the caller's string and is valid only as long as that line lives; values_of
    // copies it at once.
    return line.c_str() + p + 2;
}

// The values of every line of this label, in file order.
std::vector<std::string> values_of(const Lines& lines, const std::string& label) {
    std::vector<std::string> out;
    for (const std::string& l : lines)
        if (const char* v = value_after(l, label)) out.emplace_back(v);
    return out;
}

// The labels of the name-value lines (the name field without its filling blanks).
std::vector<std::string> labels_of(const Lines& lines) {
    std::vector<std::string> out;
    for (const std::string& l : lines) {
        // A blank, a name field of 32 characters, then the colon at index 33 and a blank. At least
        // one character of the value must follow, hence the length of 36. Lines with the colon
        // elsewhere, such as those with a longer name, are left out.
        if (l.size() < 36 || l[33] != ':') continue;
        std::string name = l.substr(1, 32);
        // For a name field of blanks only, the search finds nothing and npos + 1 wraps to 0, so
        // the whole name is erased and an empty label is listed.
        name.erase(name.find_last_not_of(' ') + 1);
        out.push_back(name);
    }
    return out;
}

// The labels standing strictly between two labels.
std::vector<std::string> labels_between(const Lines& lines, const std::string& from, const std::string& to) {
    const std::vector<std::string> all = labels_of(lines);
    auto a = std::find(all.begin(), all.end(), from);
    auto b = std::find(all.begin(), all.end(), to);
    // A label that is absent or out of order gives a one-entry list naming both, so the comparison
    // in the test fails with a readable message instead of walking an invalid range.
    if (a == all.end() || b == all.end() || b < a) return {"<missing " + from + " or " + to + ">"};
    // The braces hold two iterators, which do not convert to strings, so this copies the range
    // between them rather than making a list of two entries.
    return {a + 1, b};
}

class DebugDumpTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The tests write their debug file into the current folder, so nothing may run without a
        // temporary folder to enter.
        ASSERT_FALSE(folder_.path().empty());
        in_folder_ = std::make_unique<test_support::InFolder>(folder_.path());
        // Capturing starts before the state is reset, so the empty console text expected by the
        // last test covers the reset too.
        console_ = std::make_unique<test_support::ConsoleCapture>();
        reset_state();
    }
    void TearDown() override {
        // The units are closed while the folder is still the current one; only then are the
        // console and the former folder given back. The final reset keeps the globals changed by a
        // test from reaching the next one.
        base::close_unit(DEBUG_UNIT);
        base::close_unit(40);
        console_.reset();
        in_folder_.reset();
        reset_state();
    }
    // The state of a run started without a settings file.
    static void reset_state() {
        DEF_TRANSFORMATION_MATRIX();
        MIRVANTE_INIT();
        CIF_DEFAULT_VALUES();
    }
    // One dump into a fresh debug file without its header; the file's lines.
    Lines dump() {
        // Replace empties the file, so the lines returned belong to this dump alone. EXPECT is
        // used because an ASSERT can only stand in a function returning void.
        EXPECT_EQ(base::open_unit(DEBUG_UNIT, "mirvante_debug.txt", base::OpenMode::Replace), 0);
        WRITE_DEBUG_LEVEL_1();
        return debug_lines();
    }
    Lines debug_lines() {
        // Closing comes before reading so that buffered lines reach the file. A test may call this
        // again after dump to read the same file once more without writing a new one.
        base::close_unit(DEBUG_UNIT);
        return test_support::lines_of(test_support::read_file(folder_.file("mirvante_debug.txt")));
    }
    std::string value(const std::string& label) {
        const std::vector<std::string> v = values_of(dump(), label);
        // Anything but exactly one line gives a text such as "<0 lines>" or "<2 lines>", so a
        // missing or doubled line fails the comparison and shows the count.
        return v.size() == 1 ? v[0] : "<" + std::to_string(v.size()) + " lines>";
    }

    // Declared first and thus destroyed last, so the folder outlives the object that made it the
    // current one.
    test_support::TempFolder folder_;
    std::unique_ptr<test_support::InFolder> in_folder_;
    std::unique_ptr<test_support::ConsoleCapture> console_;
};

TEST_F(DebugDumpTest, DefaultConfigurationMatchesTheReviewedDump) {
    const std::string golden = test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/debug_level_1_defaults.txt");
    // Stops here when there is nothing to compare with, since a comparison against an empty text
    // would only report a misleading difference.
    ASSERT_FALSE(golden.empty());
    dump();
    // The complete text is compared, so a changed blank, order or default value shows up. A
    // deliberate change of the dump needs the stored text changed with it.
    EXPECT_EQ(test_support::read_file(folder_.file("mirvante_debug.txt")), golden);
}

TEST_F(DebugDumpTest, WebAddressesArePairedNameBeforeAddressOrOneUnknownPair) {
    Lines none = dump();
    EXPECT_EQ(values_of(none, "WEB__name"), (std::vector<std::string>{"?"}));
    EXPECT_EQ(values_of(none, "WEB__address"), (std::vector<std::string>{"?"}));

    WEB.NB = 3;
    for (int i = 1; i <= 3; ++i) {
        WEB.NAME(i) = "site" + std::to_string(i);
        // The trailing blanks must be gone in the dump, as the check of the third address shows.
        WEB.ADDRESS(i) = "https://example.org/" + std::to_string(i) + "   ";
    }
    // Checks the order in the file: name and address alternate, rather than all names coming
    // before all addresses.
    const std::vector<std::string> web = labels_between(dump(), "XYZVIEWER", "USER_name");
    EXPECT_EQ(web, (std::vector<std::string>{"WEB__name", "WEB__address", "WEB__name", "WEB__address",
                                             "WEB__name", "WEB__address"}));
    // Reads the file of the dump just made; no new dump is written.
    const Lines three = debug_lines();
    EXPECT_EQ(values_of(three, "WEB__name"), (std::vector<std::string>{"site1", "site2", "site3"}));
    EXPECT_EQ(values_of(three, "WEB__address")[2], "https://example.org/3");

    // A count beyond the list's ten entries stops at the tenth.
    WEB.NB = 25;
    // Only three entries were filled, but a count of 25 is cut to 10 and entries 4 to 10 still get
    // their lines.
    EXPECT_EQ(values_of(dump(), "WEB__name").size(), 10u);
}

TEST_F(DebugDumpTest, DiffractometerKindChoosesOneDescriptionGroup) {
    const std::vector<std::string> A = {"MEASUREMENT_device_type", "MEASUREMENT_method", "MEASUREMENT_detector",
                                        "RADIATION_wavelength",    "RADIATION_type",     "RADIATION_source",
                                        "RADIATION_monochromator", "RADIATION_probe"};
    // The longest group: it has its own lines for the measurement device and the diffraction
    // source, and names the detector under DIFFRACTION where the first group uses MEASUREMENT.
    const std::vector<std::string> B = {"MEASUREMENT_device_type", "MEASUREMENT_method",        "MEASUREMENT_device",
                                        "DIFFRACTION_source",      "DIFFRACTION_detector",      "DIFFRACTION_detector_area",
                                        "RADIATION_wavelength",    "RADIATION_type",            "RADIATION_source",
                                        "RADIATION_monochromator", "RADIATION_probe"};
    const std::vector<std::string> C = {"MEASUREMENT_device_type", "MEASUREMENT_method", "DIFFRACTION_detector",
                                        "DIFFRACTION_detector_area"};
    struct Case {
        const char* name;
        bool apex, d8v, kccd, xcalibur, x2s;
        std::vector<std::string> labels;
    };
    // Two cases switch on two instruments to fix the precedence: APEX wins over KappaCCD and takes
    // group A, and KappaCCD wins over Xcalibur and takes group B. With none switched on, no
    // description line stands between the holder and the computing lines.
    const Case cases[] = {
        {"none", false, false, false, false, false, {}},
        {"APEX and KappaCCD", true, false, true, false, false, A},
        {"D8 Venture", false, true, false, false, false, A},
        {"KappaCCD and Xcalibur", false, false, true, true, false, B},
        {"Xcalibur", false, false, false, true, false, C},
        {"SMART X2S", false, false, false, false, true, A},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All five switches are set in each pass, so none stays on from the case before.
        DIFFRACTOMETER_APEX = c.apex;
        DIFFRACTOMETER_D8V = c.d8v;
        DIFFRACTOMETER_KCCD = c.kccd;
        DIFFRACTOMETER_XCALIBUR = c.xcalibur;
        DIFFRACTOMETER_X2S = c.x2s;
        EXPECT_EQ(labels_between(dump(), "DEVICE_holder", "COMPUTING_data_collection"), c.labels);
    }
}

TEST_F(DebugDumpTest, DescriptionLinesShowTheirOwnCifTexts) {
    // A reference to the global record, so the texts set here are the ones the dump reads. They
    // differ from field to field, so that two swapped fields would be noticed.
    CIF_DEVICE_RECORD& d = CIF_PARAMETER_DEVICE;
    d.diffrn_measurement_device_type = "device type";
    d.diffrn_measurement_method = "method";
    d.diffrn_measurement_device = "measurement device";
    d.diffrn_source = "source";
    d.diffrn_detector = "detector";
    // The blanks at the end must not reach the file; the expected value is "9.0".
    d.diffrn_detector_area_resol_mean = "9.0  ";
    d.diffrn_radiation_wavelength = "0.71073";
    d.diffrn_radiation_type = "MoK\\a";
    d.diffrn_radiation_source = "radiation source";
    d.diffrn_radiation_monochromator = "graphite";
    d.diffrn_radiation_probe = "x-ray";
    d.computing_data_collection = "collect";
    d.computing_cell_refinement = "refine cell";
    d.computing_data_reduction = "reduce";
    // Of the three groups only the KappaCCD one shows the measurement device and the diffraction
    // source, so this switch is needed for those two texts to appear.
    DIFFRACTOMETER_KCCD = true;
    const Lines lines = dump();
    const std::pair<const char*, const char*> expected[] = {
        {"MEASUREMENT_device_type", "device type"}, {"MEASUREMENT_method", "method"},
        {"MEASUREMENT_device", "measurement device"}, {"DIFFRACTION_source", "source"},
        {"DIFFRACTION_detector", "detector"},       {"DIFFRACTION_detector_area", "9.0"},
        {"RADIATION_wavelength", "0.71073"},        {"RADIATION_type", "MoK\\a"},
        {"RADIATION_source", "radiation source"},   {"RADIATION_monochromator", "graphite"},
        {"RADIATION_probe", "x-ray"},               {"COMPUTING_data_collection", "collect"},
        {"COMPUTING_cell_refinement", "refine cell"}, {"COMPUTING_data_reduction", "reduce"},
    };
    for (const auto& [label, text] : expected)
        EXPECT_EQ(values_of(lines, label), (std::vector<std::string>{text})) << label;
}

TEST_F(DebugDumpTest, StaffLinesAndWarningBellNeedTheLabUser) {
    MIRVANTE_MODULE::WARNING_BELL = true;
    Lines lines = dump();
    // The bell is on but is written as 0, because without LAB_USER the dump does not report it as
    // active. The two staff lines are missing altogether instead of showing 0.
    EXPECT_EQ(values_of(lines, "WARNING_BELL"), (std::vector<std::string>{"0     ! "}));
    EXPECT_TRUE(values_of(lines, "Report_ccdc").empty());
    EXPECT_TRUE(values_of(lines, "Report_acq").empty());

    LAB_USER = true;
    Report_acq = true;
    lines = dump();
    EXPECT_EQ(values_of(lines, "WARNING_BELL"), (std::vector<std::string>{"1     ! "}));
    // Report_ccdc was not switched on and now has a line with 0, so being a lab user brings the
    // line and the switch only its value.
    EXPECT_EQ(values_of(lines, "Report_ccdc"), (std::vector<std::string>{"0     ! "}));
    EXPECT_EQ(values_of(lines, "Report_acq"), (std::vector<std::string>{"1     ! "}));
    // They follow the ORTEP line and come before the logos.
    const auto at = [&](const std::string& head) {
        // Gives the index of the first line with this beginning. An absent label gives
        // lines.size(), which is larger than any real index.
        return std::find_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.starts_with(head); }) -
               lines.begin();
    };
    EXPECT_LT(at(" Report_structure_ortep"), at(" Report_ccdc"));
    EXPECT_LT(at(" Report_ccdc"), at(" Report_acq"));
    EXPECT_LT(at(" Report_acq"), at(" Report_logo_1"));
}

TEST_F(DebugDumpTest, PatternSimulationSwitchOnlyInExpertMode) {
    Lines lines = dump();
    EXPECT_EQ(values_of(lines, "Expert_mode"), (std::vector<std::string>{"0     ! "}));
    // Outside expert mode the line is left out completely, not written as 0.
    EXPECT_TRUE(values_of(lines, "Ka1 Cu for pdp simulation").empty());

    EXPERT_MODE = true;
    lines = dump();
    EXPECT_EQ(values_of(lines, "Expert_mode"), (std::vector<std::string>{"1     ! "}));
    // The exact list shows that expert mode adds this one line at this place and nothing else
    // beside it.
    EXPECT_EQ(labels_between(lines, "cartesian_frame_type", "X_profile_U"),
              (std::vector<std::string>{"Ka1 Cu for pdp simulation"}));
    EXPECT_EQ(values_of(lines, "Ka1 Cu for pdp simulation"), (std::vector<std::string>{"1     ! "}));
    PATTERN_PROFILE_MODULE::PDP_SIMU.pdp_cu = false;
    EXPECT_EQ(value("Ka1 Cu for pdp simulation"), "0     ! ");
}

TEST_F(DebugDumpTest, NumbersFillTheirFieldsAndEndAtTheTail) {
    // The field has five columns with two decimals. 100.00 needs six and becomes five asterisks,
    // while 3.00 fits with a blank in front.
    I_SIG = 100.0f;
    EXPECT_EQ(value("SEARCH_I_sig"), "*****    ! sigma_I (used in the SEARCH_GROUP routine)");
    I_SIG = 3.0f;
    EXPECT_EQ(value("SEARCH_I_sig"), " 3.00    ! sigma_I (used in the SEARCH_GROUP routine)");
    THRESHOLD = 0.02f;
    EXPECT_EQ(value("SEARCH_threshold"), " 0.020   ! I > threshold * I_max (used in the SEARCH_GROUP routine)");
    EXPECT_EQ(value("CONNECTIVITY_dmax"), "  3.00    ! (in A) for connectivity calculations");
    EXPECT_EQ(value("Max_ref"), "   1500000    ! Max. number of hkl reflections in a file");
    EXPECT_EQ(value("LOCK_wave_value"), " 0.020   !");
    // Nine digits do not fit the field of eight, so asterisks stand in place of a shortened
    // number.
    MAX_GEOM = 123456789;
    EXPECT_EQ(value("MAX_geom"), "********   !");
    // With its sign this value takes exactly the eight columns of its field, the longest that
    // still fits with five decimals.
    PATTERN_PROFILE_MODULE::X_PROFILE.V = -0.0015f;
    EXPECT_EQ(value("X_profile_V"), "-0.00150   !");

    PATTERN_PROFILE_MODULE::PROFILE_FUNCTION = "PV";
    // The name is filled with blanks to nine columns, so the exclamation mark stands in the same
    // place after "PV" and "TCH".
    EXPECT_EQ(value("profile_function"), "PV       !");
    PATTERN_PROFILE_MODULE::PROFILE_FUNCTION = "TCH";
    EXPECT_EQ(value("profile_function"), "TCH      !");

    PATTERN_PROFILE_MODULE::X_PATTERN.SHIFTS = {0.5f, -1.0f, 1234.0f};
    // The value of this line repeats a name of its own before the equals sign. The three shifts
    // follow in fields of 12 columns with five decimals, so 1234.00000 still leaves two blanks in
    // front.
    EXPECT_EQ(value("X_pattern shift"), "X_pattern_shift        =      0.50000    -1.00000  1234.00000   !");
}

TEST_F(DebugDumpTest, OnOffValuesCarryTheirCommentOrEndInABlank) {
    EXPECT_EQ(value("create_ACE"), "0     ! .ACE file for Carine");
    create_ACE = true;
    EXPECT_EQ(value("create_ACE"), "1     ! .ACE file for Carine");
    create_report_VSS = true;
    EXPECT_EQ(value("create_report_VSS"), "1     ! .VSS structural report (very short summary)");
    // Lines without a comment come in two forms: this one ends in a blank after the exclamation
    // mark, and Skip_start_menu ends in the mark itself. Both are compared exactly.
    EXPECT_EQ(value("CHECK_update"), "0     ! ");
    EXPECT_EQ(value("Skip_start_menu"), "1     !");
    SKIP_START_MENU = false;
    EXPECT_EQ(value("Skip_start_menu"), "0     !");
    EXPECT_EQ(value("hkl_format"), "(3I4,2F8.2,I4,6F8.5)  !");
    EXPECT_EQ(value("cartesian_frame_type"), "AB  !");
}

TEST_F(DebugDumpTest, PcrLineCombinesThreeSwitches) {
    struct Case {
        bool wanted, multi, refinement;
        const char* value;
    };
    // The number is built from the switches: 1 for a plain file, 2 for the multi pattern format,
    // with a minus sign for a refinement. Multi pattern with refinement therefore gives -2. When
    // no file is wanted the value is 0, whatever the other two say.
    const Case cases[] = {
        {false, true, true, "0     ! .PCR file for KESTRANE"},
        {true, false, false, "1     ! .PCR file for KESTRANE (simulation)"},
        {true, false, true, "-1    ! .PCR file for KESTRANE (refinement)"},
        {true, true, false, "2     ! .PCR file for KESTRANE (multi pattern format and simlation)"},
        {true, true, true, "-2    ! .PCR file for KESTRANE (multi pattern format and refinement)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        create_PCR = c.wanted;
        MODEL.create_pcr_multi_pattern = c.multi;
        MODEL.create_pcr_refinement = c.refinement;
        EXPECT_EQ(value("create_PCR"), c.value);
    }
    // Looks at the dump of the last case and makes sure that the combined value takes a single
    // line, with no extra lines for the other two switches.
    EXPECT_EQ(labels_between(debug_lines(), "create_PAT_PRF", "extract_RES_HKL"),
              (std::vector<std::string>{"create_PCR"}));
}

TEST_F(DebugDumpTest, JournalLineTellsAppendFromReplace) {
    using MIRVANTE_MODULE::CFL_FILE_APPEND;
    using MIRVANTE_MODULE::CREATE_CFL_file;
    struct Case {
        bool on, append;
        const char* value;
    };
    // The append switch matters only while the journal is on: on and append give 2, on alone gives
    // 1, and append alone stays 0.
    const Case cases[] = {{true, true, "2     ! "}, {true, false, "1     ! "}, {false, true, "0     ! "}};
    for (const Case& c : cases) {
        CREATE_CFL_file = c.on;
        CFL_FILE_APPEND = c.append;
        EXPECT_EQ(value("CREATE_CFL_file"), c.value);
    }
}

TEST_F(DebugDumpTest, UserMatricesListColumnsWithTheirText) {
    using namespace MATRIX_LIST_MODULE;
    Lines lines = dump();
    // Without user matrices the dump ends with the absorption correction line; the matrices are
    // added after it.
    EXPECT_EQ(labels_of(lines).back(), "Absorption_correction_doi");

    NB_USER_MAT = 2;
    // Slot 41 of the matrix list is the one printed as user matrix # 2, while # 1 keeps the
    // identity it has by default. The values are all different in size so that rows and columns
    // cannot be confused.
    TRANSF_MAT(41) = MATH_MODULE::Mat3{{{1.0f, 2.0f, 3.0f}, {4.0f, 5.0f, 6.0f}, {7.0f, -8.0f, 9.0f}}};
    lines = dump();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2],
              " User matrix # 1                 :     1.  0.  0.    0.  1.  0.    0.  0.  1.   ! #u 1: user matrix #1");
    // The three groups are the columns of the matrix set above: 1, 4, 7 first, then 2, 5, -8, then
    // 3, 6, 9. Printing by rows would start with 1, 2, 3.
    EXPECT_EQ(lines.back(),
              " User matrix # 2                 :     1.  4.  7.    2.  5. -8.    3.  6.  9.   ! #u 2: user matrix #2");

    // A text too long for a 256-character value is still written whole.
    const std::string long_text(250, 'x');
    // The text alone stays below 256 characters; together with the nine matrix numbers in front of
    // it the value goes beyond that.
    USER_MAT_TEXT(1) = long_text;
    NB_USER_MAT = 1;
    EXPECT_TRUE(dump().back().ends_with("1.   ! " + long_text));
}

TEST_F(DebugDumpTest, EveryCallAppendsACompleteDump) {
    DEBUG_MODE = true;
    DEBUG_LEVEL_1 = true;
    OPEN_DEBUG_FILE();
    WRITE_DEBUG_LEVEL_1();
    // The file is opened a second time without being closed by the test. The first dump must
    // survive this, which the two counts of 2 below confirm for its first and last parts.
    OPEN_DEBUG_FILE();
    WRITE_DEBUG_LEVEL_1();
    const Lines lines = debug_lines();
    // The colon and the blanks belong to the label itself; the line has a further ": " before its
    // value, which value_after looks for.
    EXPECT_EQ(values_of(lines, "MIRVANTE_ini        :").size(), 2u);
    EXPECT_EQ(values_of(lines, "Absorption_correction_doi").size(), 2u);
    EXPECT_EQ(lines.back(), " Absorption_correction_doi       : ?");
}

TEST_F(DebugDumpTest, NothingIsWrittenWithoutAnOpenDebugFile) {
    // Called directly, because the dump helper would open the file first. The call must neither
    // create the file nor print to the console instead.
    WRITE_DEBUG_LEVEL_1();
    EXPECT_FALSE(std::filesystem::exists(folder_.file("mirvante_debug.txt")));
    EXPECT_EQ(console_->text(), "");
}

}  // namespace
