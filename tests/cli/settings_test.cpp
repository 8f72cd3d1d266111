// Whole-program runs: where the settings file is found and what is read from it. The
// values are seen in the debug file, which the DEBUG option word opens before the second
// reading.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../src/debug_line.h"
#include "cli_run.h"
#include "tests/base/output_lines.h"

namespace {

namespace fs = std::filesystem;
using test_support::debug_line;
using test_support::RunFolder;
using test_support::RunResult;

const std::string kSettings =
    "[USER]\n"
    "name = Someone\n"
    "\n"
    "[ARRAYS DIMENSIONS]\n"
    "hkl_reflections = 200000\n";

const std::string kMaxRef = debug_line("Max_ref", "200000    ! Max. number of hkl reflections in a file");

TEST(SettingsFile, TheFileOfTheCurrentFolderIsRead) {
    RunFolder dir;
    dir.write("mirvante.ini", kSettings);
    fs::create_directory(dir.path() / "install");
    dir.write("install/mirvante.ini", "[USER]\nname = Other\n");
    const RunResult r = dir.run({"debug"}, "", {{"MIRVANTE", (dir.path() / "install").string()}});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out.find("does not exist. Default values will be used"), std::string::npos) << r.out;
    const std::string debug = dir.text("mirvante_debug.txt");
    EXPECT_NE(debug.find(debug_line("MIRVANTE_ini", "mirvante.ini") +
                         debug_line("MIRVANTE_css", (dir.path() / "install" / "mirvante.css").string())),
              std::string::npos)
        << debug;
    EXPECT_NE(debug.find(debug_line("USER_name", "Someone")), std::string::npos);
    EXPECT_NE(debug.find(kMaxRef), std::string::npos);
    // Read, never written.
    EXPECT_EQ(dir.text("mirvante.ini"), kSettings);
}

TEST(SettingsFile, TheInstallationFolderIsReadWhenTheCurrentFolderHasNone) {
    RunFolder dir;
    const fs::path install = dir.path() / "my install";
    fs::create_directory(install);
    test_support::write_file((install / "mirvante.ini").string(), kSettings);
    // Quoted as a shell would need it, with single quotes and a closing separator.
    std::string quoted = install.string();
    quoted.insert(quoted.begin(), '\'');
    quoted += "/'";
    const RunResult r = dir.run({"debug"}, "", {{"MIRVANTE", quoted}});
    EXPECT_EQ(r.out.find("does not exist. Default values will be used"), std::string::npos) << r.out;
    const std::string debug = dir.text("mirvante_debug.txt");
    EXPECT_NE(debug.find(debug_line("MIRVANTE_ini", (install / "mirvante.ini").string())), std::string::npos)
        << debug;
    EXPECT_NE(debug.find(kMaxRef), std::string::npos);
}

TEST(SettingsFile, AMissingFileIsToldOnceAndTheRunGoesOn) {
    RunFolder dir;
    const std::string nowhere = (dir.path() / "nowhere").string();
    // No keyboard input at all: nothing hangs.
    const RunResult r = dir.run({}, "", {{"MIRVANTE", nowhere}});
    EXPECT_EQ(r.status, 0);
    const std::string told = "   \n  !! " + nowhere +
                             "/mirvante.ini does not exist. Default values will be used !!\n   \n"
                             "   The input is no terminal: no pause, no line of it is skipped.\n";
    EXPECT_EQ(r.out.substr(0, told.size()), told);
    EXPECT_EQ(r.out.find("does not exist", told.size()), std::string::npos);  // stage "2" is silent
}

// A job piped into the program, with no settings file where the variable points: its first
// line is its first keyword, and it runs; nothing waits for Enter.
TEST(SettingsFile, WithoutTheFileAPipedJobLosesNoLine) {
    RunFolder dir;
    dir.write("nacl.cif", "data_nacl\n_cell_length_a 5.64\n_cell_length_b 5.64\n_cell_length_c 5.64\n"
                          "_cell_angle_alpha 90\n_cell_angle_beta 90\n_cell_angle_gamma 90\n"
                          "_symmetry_space_group_name_H-M 'F m -3 m'\n"
                          "loop_\n_atom_site_label\n_atom_site_fract_x\n_atom_site_fract_y\n_atom_site_fract_z\n"
                          "Na1 0 0 0\nCl1 0.5 0.5 0.5\n");
    const RunResult r = dir.run({}, "READ_CIF nacl.cif\nLST_ATOMS\nxx\n", {{"MIRVANTE", (dir.path() / "nowhere").string()}});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out.find("Press <Enter> key"), std::string::npos) << r.out;
    EXPECT_TRUE(test_support::in_order(r.out, {"   The input is no terminal: no pause, no line of it is skipped.",
                                                "      >> Input command: READ_CIF NACL.CIF",
                                                "      >> Input command: LST_ATOMS"}))
        << r.out;
    EXPECT_EQ(r.out.find("No input atoms"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Cl1"), std::string::npos) << r.out;
}

TEST(SettingsFile, WithoutVariablesAndWithoutFileNothingIsTold) {
    RunFolder dir;
    const RunResult r = dir.run({"debug"}, "");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out.find("mirvante.ini"), std::string::npos) << r.out;
    EXPECT_NE(dir.text("mirvante_debug.txt").find("\n No environment variable defined for MIRVANTE.\n"),
              std::string::npos);
}

TEST(SettingsFile, ThePlottingProgramFolderIsLookedInLast) {
    RunFolder dir;
    fs::create_directory(dir.path() / "plot");
    dir.write("plot/mirvante.ini", kSettings);
    dir.run({"debug"}, "", {{"QUENDRAL", (dir.path() / "plot").string()}});
    const std::string debug = dir.text("mirvante_debug.txt");
    EXPECT_NE(debug.find(debug_line("MIRVANTE_ini", (dir.path() / "plot" / "mirvante.ini").string())),
              std::string::npos)
        << debug;
    EXPECT_NE(debug.find(debug_line("Quendral_exe", (dir.path() / "plot" / "quendral").string())), std::string::npos);
    EXPECT_NE(debug.find(kMaxRef), std::string::npos);
}

// A diffractometer section with one line that can not be taken: the line is named once, its
// key keeps its value, and the keys after it are read.
TEST(SettingsFile, ALineThatCanNotBeTakenIsNamedAndTheSectionReadsOn) {
    const std::string clean = "[DEVICE]\ndiffractometer = unknown\nwave = 1.54056\ntemperature = 150\n";
    struct Case {
        const char* to;
        const char* told;  // "" when nothing is said
        const char* wave;
    };
    const Case cases[] = {
        {"wave = 1.54056", "", "1.54059"},  // locked to the Cu line
        {"wave = 1.5l056",
         "  !! mirvante.ini, line 3: the value '1.5l056' of the key wave can not be read; the key keeps its value !!",
         "0.00000"},
        {"wave =", "  !! mirvante.ini, line 3: the key wave has no value; it keeps its value !!", "0.00000"},
        {"wav",
         "  !! mirvante.ini, line 3: 'wav' is no key line (key = value) and no section header; it is passed over !!",
         "0.00000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        RunFolder dir;
        dir.write("mirvante.ini", test_support::changed_text(clean, "wave = 1.54056", c.to));
        const RunResult r = dir.run({}, "WRITE_DEVICE\nEND\n");
        EXPECT_EQ(r.status, 0);
        // Said once, at the first of the two readings of a start, before the banner.
        const std::size_t said = r.out.find("mirvante.ini, line");
        if (*c.told == 0) {
            EXPECT_EQ(said, std::string::npos) << r.out;
        } else {
            EXPECT_EQ(r.out.rfind(std::string(c.told) + "\n", 0), 0u) << r.out;
            EXPECT_EQ(r.out.find("mirvante.ini, line", said + 1), std::string::npos) << r.out;
        }
        EXPECT_NE(r.out.find(std::string("> WAVELENGTH (A)  :   ") + c.wave + "\n"), std::string::npos) << r.out;
        EXPECT_NE(r.out.find("> Temperature (K) : 150\n"), std::string::npos) << r.out;
    }
}

// A lock value at or above half the distance of the two closest anode lines could snap a
// wavelength to the wrong anode: it is refused, said with its line and the value kept, and the
// settings listing and the wavelength lock show the value kept.
TEST(SettingsFile, ALockValueAboveItsLimitIsNamedAndTheDefaultLockStays) {
    struct Case {
        const char* lock;
        const char* told;  // "" when nothing is said
        const char* listed;
        const char* wave;  // WAVE 0.735 as WRITE_WAVE then gives it
    };
    const Case cases[] = {
        {"0.04", "", "0.04", "0.70932"},  // within 0.04 of the Mo K-alpha1 line: locked onto it
        {"0.155",
         "  !! mirvante.ini, line 3: the value '0.155' of the key LOCK_wave_value is refused: it must be at least 0 "
         "and below 0.05; the key keeps its value 0.02 !!",
         "0.02", "0.73500"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lock);
        RunFolder dir;
        dir.write("mirvante.ini", std::string("[OPTIONS]\nCheckUpdate = no\nLOCK_wave_value = ") + c.lock + "\n");
        const RunResult r = dir.run({}, "SETTING\nBEAM X\nWAVE 0.735\nWRITE_WAVE\nEND\n");
        EXPECT_EQ(r.status, 0);
        if (*c.told == 0) {
            EXPECT_EQ(r.out.find("mirvante.ini, line"), std::string::npos) << r.out;
        } else {
            EXPECT_EQ(r.out.rfind(std::string(c.told) + "\n", 0), 0u) << r.out;
        }
        EXPECT_NE(r.out.find(std::string("   >  LOCK_wave_value            =  ") + c.listed +
                             "       ! lock wavelength to anticathode value\n"),
                  std::string::npos)
            << r.out;
        const std::size_t written = r.out.find(">> Input command: WRITE_WAVE");
        ASSERT_NE(written, std::string::npos) << r.out;
        EXPECT_NE(r.out.find(std::string("> WAVELENGTH (A):   ") + c.wave + "\n", written), std::string::npos)
            << r.out.substr(written);
    }
}

}  // namespace

// Without a settings file the listing says that none is read and how to make one; the editor
// it would list is said not to be found, with the two ways of giving one, and the one given
// with SET EDITOR opens the file.
TEST(SettingsFile, WithoutTheFileTheSettingsAndTheEditorSayTheSame) {
    RunFolder dir;
    dir.write("x.txt", "some text\n");
    fs::create_directory(dir.path() / "bin");
    dir.write("bin/editor", "#!/bin/sh\nprintf '%s\\n' \"$@\" > opened.txt\n");
    fs::permissions(dir.path() / "bin/editor", fs::perms::owner_all);
    const std::string editor = (dir.path() / "bin/editor").string();
    const RunResult r = dir.run({}, "SETTINGS\nEDIT x.txt\nSET EDITOR " + editor + "\nEDIT x.txt\nxx\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out.find("(local file)"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("MIRVANTE.ini"), std::string::npos) << r.out;
    EXPECT_TRUE(test_support::in_order(
        r.out, {"      >> Input command: SETTINGS",
                "   Current MIRVANTE setting file: none (no mirvante.ini read, the defaults are in use)",
                "    SAVE_SETTINGS writes the settings in use into mirvante.ini in the current folder.",
                "      >> Input command: EDIT X.TXT",
                "    The editor \"C:\\Program Files (x86)\\Notepad++\\notepad++.exe\" is not found: nothing is opened.",
                "    Give one with the editor key of the mirvante.ini setting file ([EXTERNAL APPLICATIONS]",
                "    section) or with the SET EDITOR keyword (SET EDITOR nano)."}))
        << r.out;
    EXPECT_EQ(dir.text("opened.txt"), "x.txt\n");
}
