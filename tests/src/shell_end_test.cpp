// The small services of the program shell: the pause, the build description, the command
// log, the browser launcher, the settings file while it is not read, and the frame of the
// one-line script runner.
#include <gtest/gtest.h>

#include <filesystem>
#include <new>
#include <regex>
#include <sstream>
#include <string>

#include "../base/fake_program.h"
#include "app_fixture.h"
#include "base/Clock.h"
#include "base/Console.h"
#include "base/Env.h"
#include "base/FileSys.h"
#include "base/Stop.h"
#include "base/Units.h"
#include "src/command_line.h"
#include "src/external_applications.h"
#include "src/mirvante_end.h"
#include "src/mirvante_ini.h"
#include "src/mirvante_init.h"
#include "src/mirvante_mod.h"
#include "src/mirvante_mod/shell.h"
#include "src/write_debug.h"
#include "src/write_mod.h"

namespace {

using MIRVANTE_MODULE::MIRVANTE;
using test_support::read_file;
using test_support::write_file;

const std::string kPause = "   \n   Press <Enter> key to continue.\n";

class ShellEndTest : public test_support::AppTest {
protected:
    ShellEndTest() : AppTest("CELL 1 1 1 90 90 90\nnext\n") {}
    // A browser that notes each argument on a line of browser.log.
    void fake_browser(const std::string& path) {
        test_support::write_program(path, "printf '%s\\n' \"$@\" >> '" + dir_.file("browser.log") + "'\n");
    }
};

// At a terminal the line typed at the pause is taken and never run.
TEST_F(ShellEndTest, PauseTakesOneLineAndRunsNothing) {
    base::console::set_input(&in_, true);
    PAUSE_ROUTINE();
    EXPECT_EQ(console(), kPause);
    EXPECT_EQ(GLOBAL_VARIABLES::IER, 0);
    EXPECT_EQ(GLOBAL_VARIABLES::UNIT_CELL.PARAM[0], 0.0f);
    EXPECT_EQ(next_input_line(), "next");

    PAUSE_ROUTINE();  // at the end of the input the wait simply ends
    EXPECT_LT(GLOBAL_VARIABLES::IER, 0);
}

// A script's empty line is its Enter; any other line is its next keyword and stays for the
// keyword reader.
TEST_F(ShellEndTest, PauseOnAScriptTakesOnlyAnEmptyLine) {
    type("CELL 1 1 1 90 90 90\n\nnext\n");
    PAUSE_ROUTINE();
    EXPECT_EQ(console(), kPause);
    EXPECT_EQ(GLOBAL_VARIABLES::IER, 0);
    EXPECT_EQ(next_input_line(), "CELL 1 1 1 90 90 90");
    PAUSE_ROUTINE();
    EXPECT_EQ(next_input_line(), "next");
    PAUSE_ROUTINE();
    EXPECT_LT(GLOBAL_VARIABLES::IER, 0);
}

// The whole run as main makes it: an allocation that failed without a report of its own
// ends with the report of a failed creation and its wait, and the orderly end of a failed run
// (a non-zero status, the units closed) follows, as it does after a stop on failure; a stop
// that ends the run as asked returns 0.
TEST_F(ShellEndTest, AnUnreportedFailedAllocationEndsTheRunInOrder) {
    static bool reached_after = false;
    ASSERT_EQ(base::open_unit(31, "kept.txt", base::OpenMode::Replace), 0);
    base::write_line(31, "written before");
    EXPECT_EQ(run_to_the_end([] {
                  base::console::write_line("");
                  if (!reached_after) throw std::bad_alloc();  // as a refused new gives it
                  reached_after = true;
              }),
              base::FAILED_RUN_STATUS);
    EXPECT_FALSE(reached_after);
    EXPECT_EQ(console(), "\n  ! Problem to allocate memory for work array. Program will be stopped!\n" + kPause);
    EXPECT_FALSE(base::unit_is_open(31));
    EXPECT_EQ(read_file("kept.txt"), "written before\n");
    EXPECT_EQ(run_to_the_end([] { base::stop_program(); }), 0);
    EXPECT_EQ(run_to_the_end([] { base::stop_on_failure(); }), base::FAILED_RUN_STATUS);
}

TEST_F(ShellEndTest, BuildDescription) {
    COMPILER_TYPE();
    MIRVANTE_ZANF_VERSIONS();
    EXPECT_NE(MIRVANTE.compiler.front(), '?');
    EXPECT_NE(MIRVANTE.compiler.find("compiler"), std::string::npos);
    EXPECT_EQ(MIRVANTE.option, "?");
    EXPECT_TRUE(std::regex_match(MIRVANTE.compile_date, std::regex(R"(\d\d-\d\d-\d{4} at \d\d:\d\d:\d\d)")))
        << MIRVANTE.compile_date;
    EXPECT_TRUE(std::regex_match(MIRVANTE_MODULE::ZANF_VERSION, std::regex(R"(5\.0 \(.+\))")));
    EXPECT_EQ(MIRVANTE.architecture, "64 bits");

    EXPECT_EQ(build_date_text("Jun  1 2026", "11:17:00"), "01-06-2026 at 11:17:00");
    EXPECT_EQ(build_date_text("Dec 31 1999", "23:59:59"), "31-12-1999 at 23:59:59");
    EXPECT_EQ(build_date_text("??? ?? ????", "??:??:??"), "?");
}

TEST_F(ShellEndTest, CommandLogIsAppendedOneDatedLinePerCall) {
    base::set_clock_override(base::DateTime{2026, 6, 1, 11, 17, 0});
    WRITE_MIRVANTE_CMD_LOG(" x.cif   ");
    WRITE_MIRVANTE_CMD_LOG("");
    EXPECT_EQ(read_file("mirvante_cmd.log"),
              "01-06-2026 at 11:17:00          MIRVANTE  x.cif\n"
              "01-06-2026 at 11:17:00          MIRVANTE \n");
    EXPECT_FALSE(base::unit_is_open(22));
}

TEST_F(ShellEndTest, BrowserNotConfigured) {
    MIRVANTE_MODULE::MY_BROWSER.COMMAND = "?";
    EXTERNAL_APPLICATIONS_MODULE::LAUNCH_BROWSER("https://www.example.org");
    EXPECT_EQ(console(), "   \n      Please define a browser in the  setting file !!\n   \n");
    MIRVANTE.ini_file = "/opt/mirvante/mirvante.ini";
    EXTERNAL_APPLICATIONS_MODULE::LAUNCH_BROWSER("https://www.example.org");
    EXPECT_EQ(console(), "   \n      Please define a browser in the /opt/mirvante/mirvante.ini setting file !!\n   \n");
}

TEST_F(ShellEndTest, BrowserGetsTheAddressAsOneArgument) {
    std::filesystem::create_directory("my apps");
    fake_browser(dir_.file("my apps/browser"));
    MIRVANTE_MODULE::MY_BROWSER.COMMAND = "\"" + dir_.file("my apps/browser") + "\"";
    GLOBAL_VARIABLES::BROWSE_LOCAL_FILE = false;
    EXTERNAL_APPLICATIONS_MODULE::LAUNCH_BROWSER("https://www.example.org/a b;touch hacked   ");
    EXPECT_EQ(read_file(dir_.file("browser.log")), "https://www.example.org/a b;touch hacked\n");
    EXPECT_FALSE(base::file_exists("hacked"));
    EXPECT_EQ(console(), "");
}

TEST_F(ShellEndTest, BrowserOpensALocalFileByItsAddress) {
    fake_browser(dir_.file("browser"));
    MIRVANTE_MODULE::MY_BROWSER.COMMAND = dir_.file("browser");
    std::filesystem::create_directory("my docs");
    test_support::InFolder docs(dir_.file("my docs"));
    GLOBAL_VARIABLES::BROWSE_LOCAL_FILE = true;
    EXTERNAL_APPLICATIONS_MODULE::LAUNCH_BROWSER("mirvante.HTML");
    EXPECT_EQ(read_file(dir_.file("browser.log")),
              EXTERNAL_APPLICATIONS_MODULE::file_address(base::current_folder()) + "/mirvante.HTML\n");
    EXPECT_EQ(EXTERNAL_APPLICATIONS_MODULE::file_address("/tmp/my docs/a#1.html"), "file:///tmp/my%20docs/a%231.html");
}

TEST_F(ShellEndTest, BrowserThatCannotStartIsTold) {
    // The command of the installation the program was first written for.
    MIRVANTE_MODULE::MY_BROWSER.COMMAND = "\"C:\\Program Files (x86)\\Mozilla Firefox\\firefox.exe\"";
    EXTERNAL_APPLICATIONS_MODULE::LAUNCH_BROWSER("https://www.example.org");
    EXPECT_EQ(console(),
              "   \n    !! The browser C:\\Program Files (x86)\\Mozilla Firefox\\firefox.exe could not be started !!\n   \n");
}

TEST_F(ShellEndTest, SettingsFileBehavesAsMissing) {
    base::set_env_override("MIRVANTE", "\"/opt/mirvante\\\"");
    READ_MIRVANTE_INI("1");
    EXPECT_EQ(MIRVANTE.folder, "/opt/mirvante");
    EXPECT_EQ(console(), "   \n  !! /opt/mirvante/mirvante.ini does not exist. Default values will be used !!\n   \n"
                         "   The input is no terminal: no pause, no line of it is skipped.\n");
    EXPECT_EQ(next_input_line(), "CELL 1 1 1 90 90 90");  // no line taken
    EXPECT_TRUE(GLOBAL_VARIABLES::CIF_PARAMETER_DEVICE == GLOBAL_VARIABLES::CIF_parameter_DEVICE_APEX);
    EXPECT_TRUE(MIRVANTE.ini_file.empty());

    READ_MIRVANTE_INI("2");
    EXPECT_EQ(console(), "");

    // Without MIRVANTE (and QUENDRAL) and without a file in the current folder, the file is
    // looked for nowhere else and nothing is told.
    base::set_env_override("MIRVANTE", std::nullopt);
    base::set_env_override("QUENDRAL", std::nullopt);
    READ_MIRVANTE_INI("1");
    EXPECT_TRUE(MIRVANTE.folder.empty());
    EXPECT_EQ(console(), "");
}

TEST_F(ShellEndTest, MissingSettingsFileIsNotedInTheDebugFile) {
    base::set_env_override("MIRVANTE", "/opt/mirvante");
    GLOBAL_VARIABLES::DEBUG_MODE = true;
    OPEN_DEBUG_FILE();
    READ_MIRVANTE_INI("1");
    base::close_all_units();
    const std::string text = read_file("mirvante_debug.txt");
    EXPECT_NE(text.find("\n\n !! /opt/mirvante/mirvante.ini does not exist. Default values will be used.\n\n"),
              std::string::npos);
    EXPECT_NE(text.find(" Max_ref"), std::string::npos);  // then the defaults listing
}

TEST_F(ShellEndTest, ScriptRunnerOpensAFreshLogAndEnds) {
    base::set_env_override("MIRVANTE", "/opt/mirvante");
    MIRVANTE_MODULE::CREATE_LOG_file = true;
    write_file("mirvante.log", "earlier run\n");
    std::string line = ";CELL 5 5 5 90 90 90;";
    EXPECT_THROW(MIRVANTE_KW_ONLINE(line), base::ProgramStop);
    base::close_all_units();
    const std::string text = console();
    EXPECT_NE(text.find("!! /opt/mirvante/mirvante.ini does not exist."), std::string::npos);
    EXPECT_NE(text.find("   ... MIRVANTE instruction: CELL 5 5 5 90 90 90\n"), std::string::npos);
    const std::string log = read_file("mirvante.log");
    EXPECT_EQ(log.find("earlier run"), std::string::npos);
    EXPECT_NE(log.find(" ... MIRVANTE instruction: CELL 5 5 5 90 90 90"), std::string::npos);

    std::filesystem::remove("mirvante.log");
    MIRVANTE_MODULE::CREATE_LOG_file = false;
    EXPECT_THROW(MIRVANTE_KW_ONLINE(line), base::ProgramStop);
    EXPECT_FALSE(base::file_exists("mirvante.log"));
}

}  // namespace
