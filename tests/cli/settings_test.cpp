// Whole-program runs: where the settings file is found and what is read from it. The
// values are seen in the debug file, which the DEBUG option word opens before the second
// reading.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../src/debug_line.h"
#include "cli_run.h"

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
    // No keyboard input at all: the pause must not hang.
    const RunResult r = dir.run({}, "", {{"MIRVANTE", nowhere}});
    EXPECT_EQ(r.status, 0);
    const std::string told = "   \n  !! " + nowhere +
                             "/mirvante.ini does not exist. Default values will be used !!\n   \n   \n"
                             "   Press <Enter> key to continue.\n";
    EXPECT_EQ(r.out.substr(0, told.size()), told);
    EXPECT_EQ(r.out.find("does not exist", told.size()), std::string::npos);  // stage "2" is silent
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

}  // namespace
