// SETTING and SAVE_SETTINGS: the layout of the saved settings file, the listing on the screen,
// a save that fails, and the round trip through the settings reader.
#include <gtest/gtest.h>

#include <csignal>

#include <sys/resource.h>

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "tests/base/console_capture.h"
#include "tests/base/output_lines.h"
#include "tests/base/temp_folder.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/mirvante_ini.h"
#include "src/mirvante_init.h"
#include "src/mirvante_mod.h"
#include "src/settings_listing.h"

namespace {

using namespace GLOBAL_VARIABLES;
using namespace PATTERN_PROFILE_MODULE;
using test_support::lines_of;
using test_support::read_file;
using test_support::write_file;

// Compared with the whole console output of a save, so one more line on the screen, such as a
// warning, makes the tests fail. The "empty" lines hold three blanks.
const std::string SAVED = "   \n   > MIRVANTE settings has been saved in mirvante.ini file in the current folder.\n   \n";
const std::string NOT_SAVED =
    "   \n   !! MIRVANTE settings could not be saved: mirvante.ini cannot be written in the current folder !!\n   \n";
// The build gives this folder as a macro. The round-trip test reads its settings file from it.
const std::string DATA = MIRVANTE_TEST_DATA;

// Compares whole lines, so the padding before the equals sign, the trailing remark and trailing
// blanks all count.
bool has_line(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// The lines of b that a does not have at the same place (empty when the texts are equal).
std::vector<std::string> changed_lines(const std::string& a, const std::string& b) {
    // Compares by position, without looking for moved lines. With a = "p\nq\n" and b = "p\nx\nq\n"
    // the result is {"x", "q"}, and with the two swapped it is {"q", "(missing) q"}. One inserted
    // line therefore shows up as a change in the lines after it.
    const std::vector<std::string> x = lines_of(a);
    const std::vector<std::string> y = lines_of(b);
    std::vector<std::string> changed;
    for (std::size_t i = 0; i < std::max(x.size(), y.size()); ++i) {
        if (i >= y.size()) {
            changed.push_back("(missing) " + x[i]);
        } else if (i >= x.size() || x[i] != y[i]) {
            changed.push_back(y[i]);
        }
    }
    return changed;
}

// Everything a settings file can set: the records of the state modules.
struct SettingsState {
    // The member initialisers copy the global records at the moment a SettingsState is created, so
    // declaring one takes a snapshot. A setting kept in a new record needs a member here and a
    // check in differences(), or the round-trip test cannot notice that it is lost.
    MIRVANTE_MODULE::IdentityBlock identity = MIRVANTE_MODULE::IDENTITY;
    MIRVANTE_MODULE::ExternalProgramsBlock programs = MIRVANTE_MODULE::EXTERNAL_PROGRAMS;
    SiteBlock site = SITE;
    CitationBlock citations = CITATIONS;
    SwitchesBlock switches = SWITCHES;
    WorkingBlock working = WORKING;
    OptionsBlock options = OPTIONS;
    ModelBlock model = MODEL;
    CreateFlags create = CREATE_FLAGS;
    LastStateBlock last = LAST_STATE;
    PatternBlock pattern = PATTERN;
    MATH_MODULE::OneBased<MATH_MODULE::Mat3, MATRIX_LIST_MODULE::N_TRANSF_MAT> matrices = MATRIX_LIST_MODULE::TRANSF_MAT;
    MATH_MODULE::OneBased<std::string, MATRIX_LIST_MODULE::N_USER_SLOTS> matrix_texts = MATRIX_LIST_MODULE::USER_MAT_TEXT;
    int nb_user_mat = MATRIX_LIST_MODULE::NB_USER_MAT;
    int nb_shortcuts = USER_MODULE::NB_SHORTCUTS;
    MATH_MODULE::OneBased<std::string, USER_MODULE::MAX_SHORTCUTS> shortcut_words = USER_MODULE::SHORTCUT_KW;
    MATH_MODULE::OneBased<std::string, USER_MODULE::MAX_SHORTCUTS> shortcut_lines = USER_MODULE::SHORTCUT_DETAILS;
    MATH_MODULE::OneBased<WAVELENGTH_MODULE::X_TARGET_RECORD, WAVELENGTH_MODULE::NB_X_TARGET> anodes =
        WAVELENGTH_MODULE::X_TARGET;
    bool anode_known = WAVELENGTH_MODULE::ANODE_KNOWN;
};

SettingsState capture() {
    // This declaration does the copying. What follows changes the copy and leaves the globals as
    // they are.
    SettingsState s;
    // The reader's work fields hold the value of the last key line read, not a setting.
    s.site.USER.value_text.clear();
    s.site.DEVICE.value_text.clear();
    return s;
}

// The names of the records that differ.
std::vector<std::string> differences(const SettingsState& a, const SettingsState& b) {
    // The names come out in the order of the checks below. The round-trip test compares the list
    // as a whole, so renaming, adding or moving a check means changing the expected list there
    // too.
    std::vector<std::string> d;
    const auto check = [&](const char* name, bool same) {
        if (!same) d.push_back(name);
    };
    check("identity and log switches", a.identity == b.identity);
    check("external programs", a.programs == b.programs);
    check("web addresses", a.site.WEB == b.site.WEB);
    check("user", a.site.USER == b.site.USER);
    check("device", a.site.DEVICE == b.site.DEVICE);
    // This compares the whole site block, of which WEB, USER and DEVICE are parts. The three
    // checks before it narrow down where a difference lies.
    check("site flags", a.site == b.site);
    check("citations", a.citations == b.citations);
    check("debug and CIF switches", a.switches == b.switches);
    check("working (fast scans, archive name)", a.working == b.working);
    check("options", a.options == b.options);
    check("command-line requests", a.model == b.model);
    check("create flags", a.create == b.create);
    check("diffractometer description", a.last.CIF_PARAMETER_DEVICE == b.last.CIF_PARAMETER_DEVICE);
    check("CIF parameters", a.last.CIF_PARAMETER == b.last.CIF_PARAMETER);
    // As with the site block, the whole record is compared here, after its two CIF parts have been
    // compared by themselves.
    check("criteria and last state", a.last == b.last);
    check("pattern simulation", a.pattern == b.pattern);
    // The matrices, their texts and their number count as one record, because a save has to keep
    // all three in step.
    check("user matrices", a.matrices == b.matrices && a.matrix_texts == b.matrix_texts &&
                               a.nb_user_mat == b.nb_user_mat);
    check("shortcuts", a.nb_shortcuts == b.nb_shortcuts && a.shortcut_words == b.shortcut_words &&
                           a.shortcut_lines == b.shortcut_lines);
    check("anodes", a.anodes == b.anodes && a.anode_known == b.anode_known);
    return d;
}

// Each test works on the real global state of the program inside a temporary folder of its own.
// The usual course is fresh_start(), setting some globals, save(), and then either looking at the
// lines of the file or calling fresh_start() again and reading the file back.
class SettingsSaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::unsetenv("MIRVANTE");
        ::unsetenv("QUENDRAL");
        fresh_start();
    }
    // Closes what a test that stopped early may have left open, so that the next one starts with
    // free units.
    void TearDown() override { base::close_all_units(); }

    // The state of a program that has just started: the defaults, and what they leave alone
    // (the matrix list and the shortcuts) back at their start values too.
    static void fresh_start() {
        MIRVANTE_INIT();
        DEF_TRANSFORMATION_MATRIX();
        MATRIX_LIST_MODULE::NB_USER_MAT = 0;
        USER_MODULE::NB_SHORTCUTS = 0;
        USER_MODULE::SHORTCUT_KW = {};
        USER_MODULE::SHORTCUT_DETAILS = {};
        WAVELENGTH_MODULE::ANODE_KNOWN = false;
        MIRVANTE_MODULE::CREATE_LOG_file = false;
    }
    // The capture lives just for this one call, so the text holds what OUTPUT_SETTING printed and
    // nothing from earlier calls. The mode "mirvante.ini" saves the settings, while "screen" and
    // "SETTING" list them.
    static std::string run(const char* mode) {
        test_support::ConsoleCapture console;
        OUTPUT_SETTING(mode);
        return console.text();
    }
    static std::string save() { return run("mirvante.ini"); }
    // Reads the lower-case name. The test that replaces MIRVANTE.ini reads that file by its own
    // name, since the two differ on a file system that tells case apart.
    static std::vector<std::string> saved_lines() { return lines_of(read_file("mirvante.ini")); }
    // The saved line that begins with the key text.
    static std::string saved_line(const std::string& key) {
        // The first line with this prefix wins, so a short key covers a family: "debug_level"
        // finds debug_level_2 as well as debug_level_3. Without a match the result is a text in
        // brackets, which the tests compare with to show that a key was not written.
        for (const std::string& line : saved_lines())
            if (line.starts_with(key)) return line;
        return "(no line " + key + ")";
    }

    // The order of these two matters: here_ is built from the path of dir_, and members are
    // destroyed in reverse order, so here_ goes before the folder it refers to.
    test_support::TempFolder dir_;
    test_support::InFolder here_{dir_.path()};
};

// True when no scratch copy of a save (a hidden ".<name>.XXXXXX") is left in the folder.
bool no_scratch_left() {
    // The iterator skips "." and ".." by itself, so a name that begins with a dot is a real entry.
    // Tests that use this must not create hidden files of their own.
    for (const auto& e : std::filesystem::directory_iterator(".")) {
        if (e.path().filename().string().starts_with(".")) return false;
    }
    return true;
}

// Follows one file through three saves: over an old file, again from the same state, and after a
// reset and a read. All three must give the same text.
TEST_F(SettingsSaveTest, TheDefaultsAreSavedWholeOverAnOldFileAndReadBackToTheSameFile) {
    // The old file, under another case of its name, is the one replaced.
    write_file("MIRVANTE.ini", "[OPTIONS]\nold_key = 1\n");
    // The mode 0640 differs from the 0644 that a new file commonly gets, so the check after the
    // save can tell a kept mode from a newly given one.
    std::filesystem::permissions("MIRVANTE.ini", std::filesystem::perms(0640));
    EXPECT_EQ(save(), SAVED);
    // The saved file keeps the mode of the one it replaced, not the scratch file's 0600.
    EXPECT_EQ(std::filesystem::status("MIRVANTE.ini").permissions(), std::filesystem::perms(0640));
    // One entry in the folder means that the save wrote to MIRVANTE.ini and did not put a second,
    // lower-case file beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), std::filesystem::directory_iterator()), 1);
    const std::string first = read_file("MIRVANTE.ini");
    const std::vector<std::string> lines = lines_of(first);
    // The comparison below takes the first eight lines through iterators, which must not run past
    // the end, so the test stops here if the file is shorter.
    ASSERT_GE(lines.size(), 8u);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 8),
              (std::vector<std::string>{"***********************************************",
                                        "*                                             *",
                                        "*      M I R V A N T E   s e t t i n g s      *",
                                        "*                                             *",
                                        "***********************************************", "", "",
                                        "[EXTERNAL APPLICATIONS]"}));
    EXPECT_TRUE(has_line(lines, "pdflatex    = ?"));
    EXPECT_TRUE(has_line(lines, "expert_mode                = 0           ! Expert mode OFF"));
    EXPECT_TRUE(has_line(lines, "temperature_K     =  -999.00"));
    // With no user matrix defined, the section is left out together with its header.
    EXPECT_FALSE(has_line(lines, "[USER TRANSFORMATION MATRICES]"));
    EXPECT_EQ(lines.back(), "auto_scaling           = 0");
    EXPECT_EQ(first.find("old_key"), std::string::npos);
    // Starts at 5 to pass the five lines of the banner, which are made of stars. Further down, a
    // run of stars would be the sign of a number too wide for its field, as Fortran-style output
    // shows it.
    for (std::size_t i = 5; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].find("**"), std::string::npos) << lines[i];
        EXPECT_FALSE(lines[i].ends_with(" ")) << lines[i];
    }
    EXPECT_TRUE(no_scratch_left());
    EXPECT_FALSE(base::unit_is_open(SETTINGS_FILE::INI_UNIT));

    // A second save in the same run, and a save after reading the saved file back.
    save();
    // Saving must not alter the state it writes, or the second file would differ from the first.
    EXPECT_EQ(read_file("MIRVANTE.ini"), first);
    fresh_start();
    READ_MIRVANTE_INI("2");
    save();
    // Comparing the list of changes with an empty one, rather than the two texts, makes a failure
    // print just the lines that differ.
    EXPECT_EQ(changed_lines(first, read_file("MIRVANTE.ini")), std::vector<std::string>{});
}

// Builds the expected listing from the saved file itself, so the test holds the two outputs
// together without repeating every setting here.
TEST_F(SettingsSaveTest, TheListingShowsTheLinesOfTheFileWithoutBannerAndMarksKeyLines) {
    EXPECT_EQ(run("screen"),
              "   \n   Current MIRVANTE setting file: none (no mirvante.ini read, the defaults are in use)\n   \n"
              "   \n    SAVE_SETTINGS writes the settings in use into mirvante.ini in the current folder.\n   \n");

    USER_MODULE::NB_SHORTCUTS = 1;
    USER_MODULE::SHORTCUT_KW(1) = "ss";
    USER_MODULE::SHORTCUT_DETAILS(1) = "SPGR P 21/c";
    save();
    // The save does not fill in this name for the listing, so the test sets it. With a name in
    // place the listing shows the settings instead of the "none" message.
    MIRVANTE_MODULE::MIRVANTE.ini_file = "mirvante.ini";
    std::string expected = "   \n   Current MIRVANTE setting file: mirvante.ini (local file)\n   \n";
    const std::vector<std::string> lines = saved_lines();
    // Indexes 0 to 4 are the banner, and 5 and 6 are the two empty lines after it. The listing
    // drops the banner and the first empty line, so it begins with the empty line at index 6,
    // shown as three blanks.
    for (std::size_t i = 6; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (line.empty()) {
            expected += "   \n";
        } else if (line.starts_with("[") || line.ends_with("]")) {
            expected += "  " + line + "\n";
        } else {
            expected += "   >  " + line + "\n";
        }
    }
    const std::string shown = run("SETTING");
    EXPECT_EQ(shown, expected);
    // This header ends in a remark, not in a bracket, so it is its opening bracket that keeps it
    // from being marked as a key line.
    EXPECT_NE(shown.find("\n  [USER SHORTCUTS]       ! Only in expert mode\n"), std::string::npos);
    EXPECT_NE(shown.find("\n   >  editor      = "), std::string::npos);
    EXPECT_EQ(shown.find("M I R V A N T E"), std::string::npos);

    // A settings file of the installation folder is named by its path alone.
    MIRVANTE_MODULE::MIRVANTE.ini_file = "/opt/mirvante/mirvante.ini";
    EXPECT_TRUE(run("screen").starts_with("   \n   Current MIRVANTE setting file: /opt/mirvante/mirvante.ini\n   \n"));
}

TEST_F(SettingsSaveTest, SwitchesWithSeveralLinesChooseTheirLine) {
    // Each case changes globals through set and names the complete line that must then be in the
    // file.
    struct Case {
        std::function<void()> set;
        std::string line;
        std::string absent = {};  // the key of a line that is not written then
    };
    // The value of create_PCR joins three flags: the sign tells refinement from simulation, and
    // the size tells the multi patterns format (2) from the plain one (1). With CREATE_PCR_MP and
    // CREATE_PCR_REF both set it is -2, and with CLA_CREATE_PCR off it is 0.
    const Case cases[] = {
        {[] { CLA_CREATE_PCR = false; }, "create_PCR           = 0    ! .PCR file for KESTRANE"},
        {[] { CLA_CREATE_PCR = true; }, "create_PCR           = 1    ! .PCR file for KESTRANE (simulation)"},
        {[] { CLA_CREATE_PCR = CREATE_PCR_REF = true; },
         "create_PCR           = -1   ! .PCR file for KESTRANE (refinement)"},
        {[] { CLA_CREATE_PCR = CREATE_PCR_MP = true; },
         "create_PCR           = 2    ! .PCR file for KESTRANE (multi patterns format and simulation)"},
        {[] { CLA_CREATE_PCR = CREATE_PCR_MP = CREATE_PCR_REF = true; },
         "create_PCR           = -2   ! .PCR file for KESTRANE (multi patterns format and refinement)"},
        {[] { MIRVANTE_MODULE::CREATE_CFL_file = false; },
         "create_cfl_file            = 0     ! create mirvante.cfl file"},
        {[] { MIRVANTE_MODULE::CREATE_CFL_file = true; },
         "create_cfl_file            = 1     ! create mirvante.cfl file"},
        {[] { MIRVANTE_MODULE::CREATE_CFL_file = MIRVANTE_MODULE::CFL_FILE_APPEND = true; },
         "create_cfl_file            = 2     ! create mirvante.cfl file (append mode)"},
        // Level 3 implies level 2 for the reader: one line keeps both.
        {[] { DEBUG_LEVEL_2 = DEBUG_LEVEL_3 = true; },
         "debug_level_3              = 1           ! Debug mode (level 3) activated", "debug_level_2"},
        {[] { DEBUG_LEVEL_2 = true; }, "debug_level_2              = 1           ! Debug mode (level 2) activated"},
        {[] { PDP_SIMU.pdp_beam = "synchrotron"; },
         "pdp_beam               = S           ! Simulation of powder diffraction pattern : N for neutrons / X for "
         "X-rays / S for synchrotron"},
        {[] { MIRVANTE_MODULE::MY_EDITOR.COMMAND = ""; }, "editor      ="},
    };
    // The reset belongs inside the loop, because the cases set flags and do not clear those of the
    // case before. CREATE_PCR_REF left on, for example, would change the value written for the
    // next create_PCR case.
    for (const Case& c : cases) {
        fresh_start();
        c.set();
        save();
        EXPECT_TRUE(has_line(saved_lines(), c.line)) << c.line;
        if (!c.absent.empty()) {
            EXPECT_EQ(saved_line(c.absent), "(no line " + c.absent + ")");
        }
    }

    // From the defaults these keys are absent altogether rather than written as 0. The prefix
    // "debug_level" covers both levels in one check.
    fresh_start();
    save();
    EXPECT_EQ(saved_line("debug_level"), "(no line debug_level)");
    EXPECT_EQ(saved_line("tarvelon.out"), "(no line tarvelon.out)");
    EXPECT_EQ(saved_line("create_ool"), "(no line create_ool)");

    // In expert mode create_ool and show_setup are written even though they are 0, unlike in the
    // save just before.
    EXPERT_MODE = true;
    KEEP_TARVELON_OUT = true;
    save();
    const std::vector<std::string> lines = saved_lines();
    const auto expert = std::find(lines.begin(), lines.end(), "expert_mode                = 1           ! Expert mode activated");
    ASSERT_NE(expert, lines.end());
    // The checks below read the expert_mode line and the three after it, so four lines must be
    // left from that point on.
    ASSERT_GE(lines.end() - expert, 4);
    EXPECT_EQ(expert[1], "tarvelon.out               = 1           ! keep tarvelon.out");
    EXPECT_EQ(expert[2], "create_ool                 = 0           ! create OOL file (only for experts)");
    EXPECT_EQ(expert[3], "show_setup                 = 0           ! show setup (only for experts)");
}

TEST_F(SettingsSaveTest, ListEntriesLineUpAndKeepWhatTheirFieldsCannotHold) {
    // The number of entries has to be set along with them, and the lists count from 1. The second
    // name has 16 characters, more than its column holds: it must be written whole, with the
    // equals sign moved to the right.
    WEB.NB = 2;
    WEB.NAME(1) = "ICSD";
    WEB.ADDRESS(1) = "https://icsd.example.org";
    WEB.NAME(2) = "CCDC_STRUCTURES_";
    WEB.ADDRESS(2) = "https://ccdc.example.org";
    USER_MODULE::NB_SHORTCUTS = 2;
    USER_MODULE::SHORTCUT_KW(1) = "ss";
    USER_MODULE::SHORTCUT_DETAILS(1) = "SPGR P 21/c";
    USER_MODULE::SHORTCUT_KW(2) = "a_very_long_shortcut_word";
    USER_MODULE::SHORTCUT_DETAILS(2) = "SPGR F m -3 m";
    using MATRIX_LIST_MODULE::TRANSF_MAT;
    // User matrix i sits in slot 39 + i of the common matrix list, while its text is at i in a
    // list of its own. MAT_1 is therefore slot 40 and MAT_2 slot 41.
    MATRIX_LIST_MODULE::NB_USER_MAT = 2;
    TRANSF_MAT(40) = MATH_MODULE::Mat3{{{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}};
    MATRIX_LIST_MODULE::USER_MAT_TEXT(1) = "swap a and b";
    // The -10 stands in the third row and has no counterpart in the first, so a matrix written by
    // columns would be noticed. The first matrix is symmetric and could not show that.
    TRANSF_MAT(41) = MATH_MODULE::Mat3{{{0.5f, 0, 0}, {0, 2.0f / 3.0f, 0}, {-10, 0, 1}}};
    MATRIX_LIST_MODULE::USER_MAT_TEXT(2) = "halves and thirds";
    save();
    const std::vector<std::string> lines = saved_lines();
    EXPECT_TRUE(has_line(lines, "ICSD       = https://icsd.example.org"));
    EXPECT_TRUE(has_line(lines, "CCDC_STRUCTURES_ = https://ccdc.example.org"));
    EXPECT_TRUE(has_line(lines, "ss                     = SPGR P 21/c"));
    EXPECT_TRUE(has_line(lines, "a_very_long_shortcut_word   = SPGR F m -3 m"));
    // Row by row; "-1." fills its field, so a blank is put before it.
    EXPECT_TRUE(has_line(lines, "MAT_1                  =   0. 1. 0.   1. 0. 0.   0. 0. -1.   !  swap a and b"));
    // Values that do not fit the short form take the digits they need: 2/3 is written as
    // 0.6666667, which reads back as the same float. The exact comparison further down depends on
    // this.
    EXPECT_TRUE(has_line(lines, "MAT_2                  =  0.5 0. 0.   0. 0.6666667 0.  -10. 0. 1.   !  halves and thirds"));

    // These are copies, needed because fresh_start() below resets the list they come from.
    const auto matrix_1 = TRANSF_MAT(40);
    const auto matrix_2 = TRANSF_MAT(41);
    fresh_start();
    READ_MIRVANTE_INI("2");
    EXPECT_EQ(MATRIX_LIST_MODULE::NB_USER_MAT, 2);
    EXPECT_TRUE(TRANSF_MAT(40) == matrix_1);
    EXPECT_TRUE(TRANSF_MAT(41) == matrix_2);
    EXPECT_EQ(MATRIX_LIST_MODULE::USER_MAT_TEXT(2), "halves and thirds");
    EXPECT_EQ(WEB.NAME(2), "CCDC_STRUCTURES_");
    EXPECT_EQ(USER_MODULE::SHORTCUT_KW(2), "a_very_long_shortcut_word");

    // A file that gives the second matrix only: the first is saved as it stands (the identity
    // and its own text), so that each matrix keeps its text through a save.
    fresh_start();
    write_file("mirvante.ini", "[USER TRANSFORMATION MATRICES]\nMAT_2 = 0 0 1  0 1 0  -1 0 0  !  turn about b\n");
    READ_MIRVANTE_INI("2");
    // The count is 2 although the file gives one matrix, so it follows the number in the key MAT_2
    // and not the number of lines read.
    ASSERT_EQ(MATRIX_LIST_MODULE::NB_USER_MAT, 2);
    // Copies the complete list, so the comparison after the round trip covers the built-in
    // matrices as well as the user slots.
    const auto slots = TRANSF_MAT;
    const auto texts = MATRIX_LIST_MODULE::USER_MAT_TEXT;
    save();
    fresh_start();
    READ_MIRVANTE_INI("2");
    EXPECT_EQ(MATRIX_LIST_MODULE::NB_USER_MAT, 2);
    EXPECT_TRUE(TRANSF_MAT == slots);
    // Blanks around a text are not part of what a save has to keep, so both sides are trimmed.
    for (int i = 1; i <= 2; ++i) EXPECT_EQ(base::trim(MATRIX_LIST_MODULE::USER_MAT_TEXT(i)), base::trim(texts(i)));
    EXPECT_EQ(MATRIX_LIST_MODULE::USER_MAT_TEXT(2), "turn about b");
}

// Each value is set, saved, checked as text, wiped and read back. The number must return as
// exactly the same float, not merely a close one.
TEST_F(SettingsSaveTest, NumbersAreWrittenInTheirFieldWhenItHoldsThemAndElseExactly) {
    struct Case {
        // Points at the global itself, so the same pointer serves to set the value before the save
        // and to look at it after the reading.
        float* value;
        float set;
        std::string line;
    };
    // The offset to kelvin is 273, not 273.15: -123 becomes 150.00K and 20.25 becomes 293.25K. The
    // value -999 is written unchanged and without the K. For 1.0e-12 the line has nine significant
    // digits, which is enough to identify any float.
    const Case cases[] = {
        {&I_SIG, 3.0f, "I_sig          =  3.00     ! used in SEARCH_GROUP procedure"},
        {&THRESHOLD, 0.035f, "threshold      = 0.035     ! used in SEARCH_GROUP procedure"},
        {&INS_U_THRESHOLD, 0.15f, "u_threshold       = 0.15"},
        {&PDP_SIMU.pdp_norma, 10000.0f, "pdp_norma              = 10000.00000  ! Normalization of powder diffraction pattern"},
        {&X_PROFILE.V, -0.0012345f, "X_profile_V            = -0.0012345"},
        {&PARTICLE_SIZE, 1.0e-12f, "particles_size         = 9.99999996E-13"},
        // A temperature in degrees Celsius is saved in kelvin, marked "K".
        {&INS_TEMPERATURE, -123.0f, "temperature_K     =   150.00K"},
        {&INS_TEMPERATURE, 20.25f, "temperature_K     =   293.25K"},
        {&INS_TEMPERATURE, -999.0f, "temperature_K     =  -999.00"},
    };
    for (const Case& c : cases) {
        fresh_start();
        *c.value = c.set;
        save();
        // The key is taken up to the equals sign with its padding, so "threshold" followed by
        // blanks cannot match a longer key that begins the same way.
        const std::string key = c.line.substr(0, c.line.find('='));
        EXPECT_EQ(saved_line(key), c.line);
        // Without this reset the value would still be in memory, and the check would pass even if
        // the reader had ignored the line.
        fresh_start();
        READ_MIRVANTE_INI("2");
        EXPECT_EQ(*c.value, c.set) << c.line;
    }
}

// Makes the save fail in two places, first at putting the new file in place and then at writing
// it. Both times the message, the old content, the scratch copy and the unit are checked.
TEST_F(SettingsSaveTest, ASaveThatFailsSaysSoAndLeavesTheOldFileAsItWas) {
    // The settings file cannot be replaced: a folder has its name.
    std::filesystem::create_directory("mirvante.ini");
    EXPECT_EQ(save(), NOT_SAVED);
    EXPECT_TRUE(std::filesystem::is_directory("mirvante.ini"));
    EXPECT_TRUE(no_scratch_left());
    EXPECT_FALSE(base::unit_is_open(SETTINGS_FILE::INI_UNIT));
    // The folder has to go before the second part can create an ordinary file of the same name.
    std::filesystem::remove("mirvante.ini");

    // The writing itself fails: files may not grow beyond 100 bytes (a full disk, as far as
    // the writer can tell; this holds for every user, root included).
    write_file("mirvante.ini", "[USER]\nname = kept\n");
    struct rlimit old_limit {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old_limit), 0);
    // Going over the file size limit raises SIGXFSZ, which ends the process by default. With the
    // signal ignored the write returns an error instead, so this must come before the limit is
    // lowered.
    auto* old_handler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old_limit;
    // Just the soft limit is lowered. The hard one stays as it was, so the process may raise the
    // soft limit again without special rights.
    small.rlim_cur = 100;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The limit holds for the whole process, including a test report that goes to a file. The
    // result is therefore kept and checked after the limit and the signal handler are back in
    // place.
    const std::string said = save();
    ::setrlimit(RLIMIT_FSIZE, &old_limit);
    std::signal(SIGXFSZ, old_handler);
    EXPECT_EQ(said, NOT_SAVED);
    EXPECT_EQ(read_file("mirvante.ini"), "[USER]\nname = kept\n");
    EXPECT_TRUE(no_scratch_left());
    EXPECT_FALSE(base::unit_is_open(SETTINGS_FILE::INI_UNIT));
}

// The round trip: a file that sets every key the reader takes, read, saved, and read again.
// The second file differs in its device section only: a beam without a wavelength, so that
// the wavelength of the simulated pattern becomes the current one.
TEST_F(SettingsSaveTest, ASavedFileReadsBackAsTheStateItWasSavedFrom) {
    const std::string every_key = read_file(DATA + "/settings_save_every_key.ini");
    const std::string x_rays = "radiation       = X_Mo\nwave_A          = 0.71073\n";
    const std::size_t at = every_key.find(x_rays);
    // The section is looked up by its exact text, blanks included. If the data file is laid out
    // differently the test stops here, since replace() throws for a position past the end.
    ASSERT_NE(at, std::string::npos);
    std::string no_wavelength = every_key;
    no_wavelength.replace(at, x_rays.size(), "radiation       = Synchrotron\nwave_A          = ?\n");

    // Pointers are used so that the address tells which of the two texts is being read, without
    // copying them.
    for (const std::string* file : std::vector<const std::string*>{&every_key, &no_wavelength}) {
        const bool first_file = file == &every_key;
        SCOPED_TRACE(first_file ? "every key" : "no wavelength in the device section");
        fresh_start();
        // Taken before the file is read, as the reference that shows which records the file
        // changes.
        const SettingsState defaults = capture();
        write_file("mirvante.ini", *file);
        READ_MIRVANTE_INI("2");
        const SettingsState read = capture();
        // This part guards the test data: a record that the file left at its default would come
        // through the round trip unchanged even if the save forgot it.
        if (first_file) {
            // The file sets every record away from its start value (its wavelength, on the
            // X-ray beam, is locked to the Mo line: the anodes record too).
            EXPECT_EQ(differences(defaults, read),
                      (std::vector<std::string>{"identity and log switches", "external programs", "web addresses",
                                                "user", "device", "site flags", "citations",
                                                "debug and CIF switches", "working (fast scans, archive name)",
                                                "options", "command-line requests", "create flags",
                                                "diffractometer description", "CIF parameters",
                                                "criteria and last state", "pattern simulation", "user matrices",
                                                "shortcuts", "anodes"}));
            EXPECT_TRUE(LAB_USER);
            EXPECT_EQ(WEB.NB, 3);
            EXPECT_EQ(DEVICE.lab, "Crystallography Lab, Building 5");
            EXPECT_EQ(DEVICE.beam_stop_limit, "3.2 deg");
            EXPECT_EQ(USER.orcid, "0000-0002-1825-0097");
            EXPECT_EQ(Max_ref, 200000);
            EXPECT_EQ(D_MIN_A, 0.8f);
            EXPECT_EQ(INS_TEMPERATURE, -123.0f);
            EXPECT_TRUE(CLA_CREATE_PDB && PATTERN_QUIET && CREATE_PCR_MP && CREATE_PCR_REF);
            EXPECT_EQ(CIF_PARAMETER.atom_sites_solution_primary, "iterative");
            EXPECT_EQ(CIF_PARAMETER_DEVICE.computing_molecular_graphics, "'MyViewer (2024)'");
            EXPECT_TRUE(EXPERT_MODE && KEEP_TARVELON_OUT && DEBUG_LEVEL_3 && DEBUG_LEVEL_2);
            EXPECT_EQ(HKL_FORMAT, "(3I4,2F8.2)");
            EXPECT_EQ(SEQ_SEPARATOR_NAME, "comma");
            EXPECT_EQ(ARCHIVE_NAME, "final archive.cif");
            EXPECT_TRUE(latex_cmb && latex_sans_serif);
            EXPECT_EQ(LATEX_TITLE_BACK_COLOR.HEXA_STRING, "e3e6f7");
            EXPECT_EQ(PDP_SIMU.pdp_norma, 10000.0f);
            EXPECT_TRUE(PDP_SIMU.auto_scaling);
            EXPECT_EQ(X_PATTERN.NB_BACK_COEF, 8);
            EXPECT_EQ(N_PATTERN.NB_SHIFTS, 2);
            EXPECT_EQ(N_PROFILE_TCH.U, 0.0098f);
            EXPECT_TRUE(SIZE_BROADENING && STRAIN_BROADENING);
            EXPECT_EQ(MATRIX_LIST_MODULE::NB_USER_MAT, 3);
            EXPECT_EQ(USER_MODULE::NB_SHORTCUTS, 3);
            // The expected wavelength comes from the second record of the anode table and not from
            // the wave_A line of the file, because the beam is locked to that anode.
            EXPECT_EQ(WAVELENGTH, WAVELENGTH_MODULE::X_TARGET(2).ka1);
        } else {
            EXPECT_TRUE(BEAM_SYNCHROTRON);
            EXPECT_EQ(PDP_SIMU.pdp_wave, 0.9f);
            EXPECT_EQ(WAVELENGTH, 0.9f);
        }
        save();
        // Kept in memory because the second save below overwrites the file.
        const std::string saved = read_file("mirvante.ini");

        fresh_start();
        READ_MIRVANTE_INI("2");
        // The defaults were restored before the reading, so a setting missing from the saved file
        // shows up here under the name of its record.
        EXPECT_EQ(differences(read, capture()), std::vector<std::string>{});
        // The saved file of the state read back is the same file, line for line.
        save();
        EXPECT_EQ(changed_lines(saved, read_file("mirvante.ini")), std::vector<std::string>{});
    }
}

// One line of the settings listing, shown or saved.
class SettingLineTest : public ::testing::Test {
protected:
    // WRITE_SETTING_LINE is given no unit number. The saving test opens unit 40 for it, and this
    // closes that unit even when the test stops early.
    void TearDown() override { base::close_unit(40); }
    // What the console receives during one settings line.
    std::string shown(bool save, std::string_view line) {
        // The capture runs for the whole test and keeps adding up, so the length before the call
        // marks where the new text begins.
        const std::size_t before = console_->text().size();
        WRITE_SETTING_LINE(save, line);
        return console_->text().substr(before);
    }

    test_support::TempFolder folder_;
    test_support::InFolder here_{folder_.path()};
    std::unique_ptr<test_support::ConsoleCapture> console_ = std::make_unique<test_support::ConsoleCapture>();
};

TEST_F(SettingLineTest, ShownSettingsLinesAreMarkedExceptHeadersAndEmptyLines) {
    // A bracket at either end is enough to make a line a header. Trailing blanks are dropped and
    // leading ones kept, and a line of blanks alone counts as empty.
    const std::pair<const char*, const char*> cases[] = {
        {"[OPTIONS]", "  [OPTIONS]\n"},
        {"", "   \n"},
        {"      ", "   \n"},
        {"! a comment", "   >  ! a comment\n"},
        {"Key = v   ", "   >  Key = v\n"},
        {"  indented = 1", "   >    indented = 1\n"},
        {"not a header]", "  not a header]\n"},
        {"[half open", "  [half open\n"},
    };
    for (const auto& [line, screen] : cases) EXPECT_EQ(shown(false, line), screen) << line;
}

TEST_F(SettingLineTest, ShownSettingsLineIsCutAt256Characters) {
    const std::string line = "Key = " + std::string(300, 'v');
    // The cut counts the marker but not the two blanks in front. The marker takes 4 characters and
    // "Key = " takes 6, so 246 of the 300 letters remain, and the screen line is 258 characters
    // long.
    EXPECT_EQ(shown(false, line), "  " + (" >  " + line).substr(0, 256) + "\n");
}

TEST_F(SettingLineTest, SavedSettingsLinesGoWholeIntoTheFileWithoutMarker) {
    ASSERT_EQ(base::open_unit(40, "mirvante.ini", base::OpenMode::Replace), 0);
    const std::string long_line = "Key = " + std::string(300, 'v');
    // While saving, nothing may reach the console, so what shown() returns is empty. The lines
    // themselves are checked in the file at the end.
    for (const char* line : {"[OPTIONS]", "Key = v   ", "", "! comment"}) EXPECT_EQ(shown(true, line), "");
    EXPECT_EQ(shown(true, long_line), "");
    EXPECT_EQ(IER, 0);
    // The file is closed before it is read, so that text still held in a buffer is in it.
    base::close_unit(40);
    // The long line has 306 characters and arrives complete: the cut at 256 applies to the screen
    // and not to the file. Trailing blanks are dropped here as well.
    EXPECT_EQ(test_support::read_file(folder_.file("mirvante.ini")),
              "[OPTIONS]\nKey = v\n\n! comment\n" + long_line + "\n");
}

}  // namespace
