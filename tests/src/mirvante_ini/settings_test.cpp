// Finding the settings file, the stages, and the reading rules that every section shares.
#include <cstdio>
#include <filesystem>
#include <string>

#include "base/Env.h"
#include "base/FileSys.h"
#include "settings_fixture.h"

namespace {

using namespace GLOBAL_VARIABLES;
using MIRVANTE_MODULE::MIRVANTE;
using settings_test::SettingsTest;
using test_support::read_file;
using test_support::write_file;

const std::string kPause = "   \n   Press <Enter> key to continue.\n";
const std::string kNoPause = "   The input is no terminal: no pause, no line of it is skipped.\n";
const std::string kCapacity = "[ARRAYS DIMENSIONS]\nhkl_reflections = 200000\n";

TEST_F(SettingsTest, AFileInTheCurrentFolderComesFirst) {
    std::filesystem::create_directory("install");
    write_file("install/mirvante.ini", "[ARRAYS DIMENSIONS]\nhkl_reflections = 300000\n");
    base::set_env_override("MIRVANTE", dir_.file("install"));
    read_ini(kCapacity, "1");
    EXPECT_EQ(Max_ref, 200000);
    EXPECT_EQ(MIRVANTE.ini_file, "mirvante.ini");
    // The style sheets still come from the installation folder.
    EXPECT_EQ(MIRVANTE.folder, dir_.file("install"));
    EXPECT_EQ(MIRVANTE.css_file, dir_.file("install/mirvante.css"));
    EXPECT_EQ(MIRVANTE.report_css_file, dir_.file("install/mirvante_report.css"));
    EXPECT_EQ(console(), "");
    EXPECT_EQ(next_input_line(), "typed");  // no pause
}

TEST_F(SettingsTest, TheInstallationFolderIsFoundHoweverItIsWritten) {
    std::filesystem::create_directory("my install");
    write_file("my install/mirvante.ini", kCapacity);
    const std::string folder = dir_.file("my install");
    for (const std::string& value : {folder, folder + "/", folder + "\\", "\"" + folder + "\"",
                                     "\"" + folder + "\\\"", "'" + folder + "'", "'" + folder + "/'"}) {
        SCOPED_TRACE(value);
        MIRVANTE_INIT();
        base::set_env_override("MIRVANTE", value);
        READ_MIRVANTE_INI("1");
        EXPECT_EQ(Max_ref, 200000);
        EXPECT_EQ(MIRVANTE.folder, folder);
        EXPECT_EQ(MIRVANTE.ini_file, folder + "/mirvante.ini");
        EXPECT_EQ(MIRVANTE.css_file, folder + "/mirvante.css");
        EXPECT_EQ(console(), "");
    }
    EXPECT_FALSE(base::unit_is_open(SETTINGS_FILE::INI_UNIT));
}

TEST_F(SettingsTest, ThePlottingProgramFolderIsTheLastPlace) {
    std::filesystem::create_directory("plot");
    write_file("plot/mirvante.ini", kCapacity);
    base::set_env_override("QUENDRAL", dir_.file("plot") + "/");
    READ_MIRVANTE_INI("1");
    EXPECT_EQ(Max_ref, 200000);
    EXPECT_EQ(MIRVANTE.ini_file, dir_.file("plot/mirvante.ini"));
    EXPECT_EQ(MIRVANTE_MODULE::QUENDRAL_PATH_NAME, dir_.file("plot"));
    EXPECT_EQ(MIRVANTE_MODULE::QUENDRAL_EXE, dir_.file("plot/quendral"));
    EXPECT_TRUE(MIRVANTE.css_file.empty());
}

TEST_F(SettingsTest, WithoutFileAndWithoutVariablesNothingIsSaid) {
    start_debug();
    READ_MIRVANTE_INI("1");
    EXPECT_EQ(console(), "");
    EXPECT_EQ(next_input_line(), "typed");
    EXPECT_TRUE(MIRVANTE.ini_file.empty());
    EXPECT_TRUE(CIF_PARAMETER_DEVICE.diffrn_measurement_device_type == "?");  // no default device made current
    EXPECT_NE(debug_text().find("\n\n No environment variable defined for MIRVANTE.\n\n"), std::string::npos);
}

TEST_F(SettingsTest, AMissingFileIsToldAtStartUpOnlyAndThePauseLosesNoLine) {
    base::set_env_override("MIRVANTE", "/tmp/nowhere");
    MIRVANTE_MODULE::CREATE_LOG_file = true;
    const std::string told = "   \n  !! /tmp/nowhere/mirvante.ini does not exist. Default values will be used !!\n   \n";
    // An input that is no terminal (a pipe, a file) gets no pause: its first line stays first.
    READ_MIRVANTE_INI("1");
    EXPECT_EQ(console(), told + kNoPause);
    EXPECT_EQ(next_input_line(), "typed");
    EXPECT_TRUE(CIF_PARAMETER_DEVICE == CIF_parameter_DEVICE_APEX);
    EXPECT_TRUE(MIRVANTE.ini_file.empty());
    // The log was opened for the message.
    base::close_unit(2);
    EXPECT_NE(read_file("mirvante.log").find("!! /tmp/nowhere/mirvante.ini does not exist."), std::string::npos);

    READ_MIRVANTE_INI("2");
    EXPECT_EQ(console(), "");
    EXPECT_EQ(next_input_line(), "next");

    // At a terminal the pause waits; a line typed there is no answer to lose: it is said to be
    // kept and is the first line read after it.
    base::console::set_input(&in_, true);
    type("READ_CIF x.cif\nnext\n");
    READ_MIRVANTE_INI("1");
    EXPECT_EQ(console(), told + kPause + "   The line typed is kept and read as the first input line: READ_CIF x.cif\n");
    EXPECT_EQ(next_input_line(), "READ_CIF x.cif");
    EXPECT_EQ(next_input_line(), "next");
    // Enter alone is the answer it waits for; at the end of the input it does not wait.
    type("\nnext\n");
    READ_MIRVANTE_INI("1");
    EXPECT_EQ(console(), told + kPause);
    EXPECT_EQ(next_input_line(), "next");
    type("");
    READ_MIRVANTE_INI("1");
    EXPECT_EQ(console(), told + kPause);
    EXPECT_EQ(next_input_line(), "<end>");
}

TEST_F(SettingsTest, AMissingFileIsNotedInTheDebugFile) {
    base::set_env_override("MIRVANTE", "/tmp/nowhere");
    start_debug();
    READ_MIRVANTE_INI("1");
    const std::string text = debug_text();
    EXPECT_NE(text.find(debug_line("MIRVANTE_ini", "/tmp/nowhere/mirvante.ini") +
                        debug_line("MIRVANTE_css", "/tmp/nowhere/mirvante.css")),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("\n\n Quendral not installed or wrong Quendral environment variable.\n\n"), std::string::npos);
    EXPECT_NE(text.find("\n\n !! /tmp/nowhere/mirvante.ini does not exist. Default values will be used.\n\n"),
              std::string::npos);
    EXPECT_NE(text.find(" Max_ref"), std::string::npos);  // then the defaults listing
}

TEST_F(SettingsTest, TheFileIsOnlyRead) {
    const std::string text = "[PARAMETERS]\nI_sig = 2.5\n";
    read_ini(text);
    EXPECT_EQ(read_file("mirvante.ini"), text);
    EXPECT_FALSE(base::unit_is_open(SETTINGS_FILE::INI_UNIT));
    // A folder of that name is no settings file.
    std::filesystem::create_directory("sub");
    {
        test_support::InFolder sub(dir_.file("sub"));
        std::filesystem::create_directory("mirvante.ini");
        base::set_env_override("MIRVANTE", dir_.file("sub"));
        READ_MIRVANTE_INI("2");
        EXPECT_EQ(I_SIG, 2.5f);
        EXPECT_TRUE(MIRVANTE.ini_file.empty());
        base::set_env_override("MIRVANTE", std::nullopt);
    }
    // A file that cannot be opened is taken as missing.
    std::filesystem::permissions("mirvante.ini", std::filesystem::perms::none);
    if (std::FILE* f = std::fopen("mirvante.ini", "r")) {  // running with rights that ignore modes
        std::fclose(f);
        GTEST_SKIP();
    }
    MIRVANTE_INIT();
    READ_MIRVANTE_INI("1");
    EXPECT_EQ(I_SIG, 3.0f);
    EXPECT_EQ(console(), "   \n  !! mirvante.ini does not exist. Default values will be used !!\n   \n" + kNoPause);
}

// The rules of the key blocks, seen through the parameters section.
// A line the block cannot take is named with its number and passed over; the block reads on.
// Only a blank line, a header or the end of the file ends it.
TEST_F(SettingsTest, KeyBlocksEndAtBlankLinesAndHeadersAndNameTheLinesTheyPassOver) {
    struct Case {
        const char* text;
        float i_sig, d_max;
        const char* told;  // the console line, "" when nothing is said
    };
    const Case cases[] = {
        {"[PARAMETERS]\nI_sig = 2.5\n\nd_max_A = 3.2\n", 2.5f, 3.0f, ""},          // after a blank line
        {"[PARAMETERS]\n! a comment\nI_sig = 2.5\nd_max_A = 3.2\n", 2.5f, 3.2f, ""},  // column-1 comment skipped
        {"[PARAMETERS]\nI_sig = 2.5\n  ! indented\nd_max_A = 3.2\n", 2.5f, 3.2f, ""},  // a comment too
        {"[PARAMETERS]\nI_sig = abc\nd_max_A = 3.2\n", 3.0f, 3.2f,
         "  !! mirvante.ini, line 2: the value 'abc' of the key I_sig can not be read; the key keeps its value !!"},
        {"[PARAMETERS]\nI_sig =\nd_max_A = 3.2\n", 3.0f, 3.2f,
         "  !! mirvante.ini, line 2: the key I_sig has no value; it keeps its value !!"},
        {"[PARAMETERS]\nI_sig = 2.5\nno equals sign\nd_max_A = 3.2\n", 2.5f, 3.2f,
         "  !! mirvante.ini, line 3: 'no equals sign' is no key line (key = value) and no section header; it is "
         "passed over !!"},
        {"[PARAMETERS]\nI_sig = 2.5\nunknown = 7\nd_max_A = 3.2\n", 2.5f, 3.2f, ""},
        {"[PARAMETERS]\nI_sig = 2.5\nI_sig = 4.5 ! the later one\n", 4.5f, 3.0f, ""},
        {"[PARAMETERS]\nI_sig = 2.5\n\n[PARAMETERS]\nI_sig = 1.5\nd_max_A = 3.2\n", 1.5f, 3.2f, ""},
        // A header right under a key block ends it and is used up: its keys are not read.
        {"[PARAMETERS]\nI_sig = 2.5\n[PARAMETERS]\nd_max_A = 3.2\n", 2.5f, 3.0f, ""},
        // Another section's header ends the block harmlessly, also an indented one.
        {"[DEVICE]\nlaboratory = X\n[PARAMETERS]\nI_sig = 2.5\n", 2.5f, 3.0f, ""},
        {"[PARAMETERS]\nI_sig = 2.5\n  [FOO]\nd_max_A = 3.2\n", 2.5f, 3.0f, ""},
        {"[parameters]\nI_sig = 2.5\n", 3.0f, 3.0f, ""},  // compared exactly in case
        {"   [PARAMETERS]   ! indented, with a comment\n   I_sig = 2.5\n", 2.5f, 3.0f, ""},
        {"I_sig = 2.5\n", 3.0f, 3.0f, ""},  // outside any section
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        MIRVANTE_INIT();
        read_ini(c.text, "1");
        EXPECT_EQ(I_SIG, c.i_sig);
        EXPECT_EQ(D_MAX_A, c.d_max);
        const std::string told = console();
        if (*c.told == 0) {
            EXPECT_EQ(told, "");
        } else {
            EXPECT_EQ(told, std::string(c.told) + "\n");
        }
        // The readings after the first do not say it again.
        read_ini(c.text, "2");
        EXPECT_EQ(console(), "");
    }
}

TEST_F(SettingsTest, OnlyTheFirst256CharactersOfALineCount) {
    // Column 256 holds the digit 7; what follows it is ignored.
    std::string line = "I_sig = ";
    line += std::string(255 - line.size(), ' ') + "7" + "8888";
    read_ini("[PARAMETERS]\n" + line + "\n");
    EXPECT_EQ(I_SIG, 7.0f);
}

TEST_F(SettingsTest, EveryReadingAppliesTheFileAgain) {
    test_support::write_file("mirvante.ini", "[PARAMETERS]\nI_sig = 2.5\n");
    READ_MIRVANTE_INI("1");
    I_SIG = 9.0f;  // a keyword changed it in between
    READ_MIRVANTE_INI("2");
    EXPECT_EQ(I_SIG, 2.5f);
    // A reset: fresh defaults, then the file.
    MIRVANTE_INIT();
    READ_MIRVANTE_INI("2");
    EXPECT_EQ(I_SIG, 2.5f);
    EXPECT_EQ(MIRVANTE.ini_file, "mirvante.ini");
}

TEST_F(SettingsTest, TheDebugFileShowsThePathsAndTheValuesInForce) {
    start_debug();
    read_ini("[PARAMETERS]\nI_sig = 2.5\n");
    const std::string text = debug_text();
    EXPECT_NE(text.find("\n" + debug_line("MIRVANTE_ini", "mirvante.ini") + debug_line("MIRVANTE_css", "") +
                        debug_line("MIRVANTE_report_css", "") + "\n" + debug_line("Quendral_path", "") +
                        debug_line("Quendral_exe", "") + "\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find(debug_line("SEARCH_I_sig", "2.50    ! sigma_I (used in the SEARCH_GROUP routine)") +
                        debug_line("SEARCH_threshold", "0.030   ! I > threshold * I_max (used in the SEARCH_GROUP routine)") +
                        debug_line("CONNECTIVITY_dmax", "3.00    ! (in A) for connectivity calculations")),
              std::string::npos)
        << text;
    EXPECT_NE(text.find(debug_line("Max_ref", "1500000    ! Max. number of hkl reflections in a file")),
              std::string::npos);
    // The reading ends with two empty lines.
    EXPECT_EQ(text.substr(text.size() - 2), "\n\n");
}

TEST_F(SettingsTest, NothingGoesToTheDebugFileOutsideDebugMode) {
    write_file("mirvante_debug.txt", "");
    base::open_unit(GLOBAL_VARIABLES::DEBUG_UNIT, "mirvante_debug.txt", base::OpenMode::Replace);
    read_ini("[USER]\nname = Someone\n[PARAMETERS]\nI_sig = 2.5\n");
    EXPECT_EQ(debug_text(), "");
}

TEST_F(SettingsTest, KeyNormalisationAndMatching) {
    EXPECT_EQ(SETTINGS_FILE::normalise_key(" HKL_Reflections "), "hklreflections");
    SETTINGS_FILE::KeyLine k;
    ASSERT_TRUE(SETTINGS_FILE::split_key_line("e_Mail Address = a = b", k));
    EXPECT_EQ(k.raw_key, "e_Mail Address");
    EXPECT_EQ(k.key, "emailaddress");
    EXPECT_EQ(k.value, " a = b");
    EXPECT_EQ(k.value_left(), "a = b");
    EXPECT_TRUE(SETTINGS_FILE::key_is(k, "EMail"));
    EXPECT_FALSE(SETTINGS_FILE::line_key_is(k, "email"));
    EXPECT_TRUE(SETTINGS_FILE::line_key_is(k, "E_MAIL"));
    EXPECT_FALSE(SETTINGS_FILE::exact_key_is(k, "e_mail"));
    EXPECT_TRUE(SETTINGS_FILE::exact_key_is(k, "E_MAIL ADDRESS"));
    EXPECT_FALSE(SETTINGS_FILE::split_key_line("no key here", k));

    std::string line = "value ! comment";
    EXPECT_TRUE(SETTINGS_FILE::comment_cut(line));
    EXPECT_EQ(line, "value ");
    line = "! comment";
    EXPECT_FALSE(SETTINGS_FILE::comment_cut(line));
}

TEST_F(SettingsTest, ValueReaders) {
    float r = 1.0f;
    EXPECT_TRUE(SETTINGS_FILE::read_real(" 2.5, 7", r));
    EXPECT_EQ(r, 2.5f);
    for (const char* bad : {"", "   ", "x1", "/"}) {
        EXPECT_FALSE(SETTINGS_FILE::read_real(bad, r)) << bad;
        EXPECT_EQ(r, 2.5f);
    }
    int i = 0;
    EXPECT_TRUE(SETTINGS_FILE::read_integer("12 13", i));
    EXPECT_EQ(i, 12);
    EXPECT_FALSE(SETTINGS_FILE::read_integer("1.5", i));
    std::string s = "old";
    EXPECT_TRUE(SETTINGS_FILE::read_item("  'two words' more", s));
    EXPECT_EQ(s, "two words");
    EXPECT_TRUE(SETTINGS_FILE::read_item("a,b", s));
    EXPECT_EQ(s, "a");
    EXPECT_FALSE(SETTINGS_FILE::read_item("   ", s));
    EXPECT_EQ(s, "a");
    EXPECT_TRUE(SETTINGS_FILE::value_is_yes(" yes"));
    EXPECT_TRUE(SETTINGS_FILE::value_is_yes("10"));
    EXPECT_FALSE(SETTINGS_FILE::value_is_yes(""));
    EXPECT_TRUE(SETTINGS_FILE::value_is_no(" False"));
    EXPECT_FALSE(SETTINGS_FILE::value_is_no(" "));
}

}  // namespace
