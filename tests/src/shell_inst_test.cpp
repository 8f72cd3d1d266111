// The start-up services of an installation: the run counter, the login line and the update
// check, the downloader and the browser being small fake programs put in front of PATH.
#include <gtest/gtest.h>

#include <pwd.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>

#include "../base/fake_program.h"
#include "app_fixture.h"
#include "base/Console.h"
#include "base/FileSys.h"
#include "base/Stop.h"
#include "base/Units.h"
#include "src/mirvante_init.h"
#include "src/mirvante_inst.h"
#include "src/mirvante_mod.h"

namespace {

using MIRVANTE_MODULE::MIRVANTE;
using test_support::read_file;
using test_support::write_file;
using test_support::write_program;

// Everything a test starts is a script in bin that notes its arguments in a log file, so the test
// judges a launch by reading that log. The server's answer is likewise a plain file, server.txt,
// which the fake downloader copies. The install folder stands in MIRVANTE.folder, where the run
// counter keeps its file.
class ShellInstTest : public test_support::AppTest {
protected:
    // The two input lines are markers: reading the console after a start shows whether a wait has
    // taken "first".
    ShellInstTest() : AppTest("first\nsecond\n") {}
    void SetUp() override {
        AppTest::SetUp();
        std::filesystem::create_directory(dir_.file("bin"));
        std::filesystem::create_directory(dir_.file("install"));
        // The downloader: notes its arguments, copies FAKE_CURL_SOURCE to its --output file
        // and ends with FAKE_CURL_STATUS.
        write_program(dir_.file("bin/curl"),
                      "printf '%s\\n' \"$@\" >> \"$FAKE_CURL_LOG\"\n"
                      "out=''\n"
                      "while [ $# -gt 0 ]; do\n"
                      "  if [ \"$1\" = --output ]; then out=\"$2\"; shift; fi\n"
                      "  shift\n"
                      "done\n"
                      "if [ -n \"$FAKE_CURL_SOURCE\" ]; then cp \"$FAKE_CURL_SOURCE\" \"$out\"; fi\n"
                      "exit ${FAKE_CURL_STATUS:-0}\n");
        // One line is written per argument, so an address split at a blank would show up as two
        // lines in the log.
        write_program(dir_.file("bin/browser"), "printf '%s\\n' \"$@\" >> \"$FAKE_BROWSER_LOG\"\n");
        ::setenv("FAKE_CURL_LOG", dir_.file("curl.log").c_str(), 1);
        ::setenv("FAKE_BROWSER_LOG", dir_.file("browser.log").c_str(), 1);
        ::setenv("FAKE_CURL_SOURCE", dir_.file("server.txt").c_str(), 1);
        ::unsetenv("FAKE_CURL_STATUS");
        MIRVANTE_MODULE::MY_BROWSER.COMMAND = dir_.file("bin/browser");
        MIRVANTE.folder = dir_.file("install");
    }
    // Call this before CHECK_MIRVANTE_UPDATE, because the text is copied only while the fake
    // downloader runs. It stays in place until the next call replaces it.
    void server_says(const std::string& text) { write_file(dir_.file("server.txt"), text); }
    // The log is only ever appended to within a test, so a test that checks several launches one
    // by one has to remove the file in between. Tests that expect no launch compare with an empty
    // text.
    std::string browser_calls() { return read_file(dir_.file("browser.log")); }

    // The fake programs are found first.
    test_support::PathInFront path_{dir_.file("bin")};
};

// ---- Run counter ----------------------------------------------------------------------------

TEST_F(ShellInstTest, CounterIsCreatedThenCountsTheStarts) {
    // The counter file takes two forms, a bare number when it is created and a labelled number
    // afterwards, and the three starts below need both to be readable.
    const std::string file = dir_.file("install/mirvante.inst");
    MIRVANTE_INST();
    EXPECT_EQ(console(), "   \n      >>> " + file + " does not exist !\n   \n");
    EXPECT_EQ(read_file(file), "1\n");

    // The number shown is the one found in the file and the number stored is one higher: this
    // start reads 1, shows 1 and writes 2.
    MIRVANTE_INST();
    // The date and time are matched by pattern only, since they depend on when the test runs. The
    // count is right-aligned in seven columns after the equals sign.
    EXPECT_TRUE(std::regex_match(console(), std::regex("   \n    \\. MIRVANTE instance numor =      1    "
                                                       "\\(since \\d\\d/\\d\\d/\\d{4}  \\d\\d:\\d\\d\\)\n")));
    EXPECT_EQ(read_file(file), "MIRVANTE instance numor =      2\n");

    // This start is the first to read the labelled form, written by the start before it.
    MIRVANTE_INST();
    EXPECT_NE(console().find("numor =      2    (since"), std::string::npos);
    EXPECT_EQ(read_file(file), "MIRVANTE instance numor =      3\n");
    std::string line;
    EXPECT_EQ(base::console::read_line(line), 0);
    EXPECT_EQ(line, "first");  // no start asked for Enter
}

// The count is planted in the file instead of being reached by a thousand starts. The waits looked
// at below belong to the starts that read 1000 and 2000.
TEST_F(ShellInstTest, EveryThousandthStartWaitsForEnter) {
    const std::string file = dir_.file("install/mirvante.inst");
    write_file(file, "999\n");
    MIRVANTE_INST();
    EXPECT_NE(console().find("numor =    999"), std::string::npos);
    EXPECT_EQ(read_file(file), "MIRVANTE instance numor =   1000\n");

    // A script's line is its keyword: the wait leaves it.
    MIRVANTE_INST();
    EXPECT_NE(console().find("numor =   1000"), std::string::npos);
    EXPECT_EQ(read_file(file), "MIRVANTE instance numor =   1001\n");
    std::string line;
    base::console::read_line(line);
    EXPECT_EQ(line, "first");

    // At a terminal the line typed is taken by the wait.
    write_file(file, "2000\n");
    // The second argument marks the input as a terminal. The same wait that left a script's line
    // alone now consumes one.
    base::console::set_input(&in_, true);
    // "first" was read above, so the input is filled again to give the wait a line to take and the
    // test a line to find after it.
    type("first\nsecond\n");
    MIRVANTE_INST();
    EXPECT_EQ(read_file(file), "MIRVANTE instance numor =   2001\n");
    base::console::read_line(line);
    EXPECT_EQ(line, "second");  // "first" was taken by the wait
}

TEST_F(ShellInstTest, NoInstallationFolderNoCounter) {
    MIRVANTE.folder.clear();
    MIRVANTE_INST();
    EXPECT_EQ(console(), "");
    // With an empty folder name, a counter file would land in the current folder, and this listing
    // would show it.
    EXPECT_TRUE(base::list_folder(".", "*").empty());
}

TEST_F(ShellInstTest, DamagedCounterStartsAgainWithoutWaiting) {
    const std::string file = dir_.file("install/mirvante.inst");
    // An empty file and a file without a number are treated alike: the count goes back to 1 in the
    // bare form, as for a new file.
    for (const std::string text : {"", "many\n"}) {
        write_file(file, text);
        MIRVANTE_INST();
        // The wording differs from that for a missing file, so the user learns that a file was
        // there and its count is lost.
        EXPECT_EQ(console(), "   \n      >>> " + file + " holds no instance numor: the count starts again.\n   \n");
        EXPECT_EQ(read_file(file), "1\n");
    }
    std::string line;
    base::console::read_line(line);
    EXPECT_EQ(line, "first");
}

// ---- Login line ------------------------------------------------------------------------------

TEST_F(ShellInstTest, LoginLineFromTheUserDatabase) {
    GET_LOGIN();
    const std::string text = console();
    // The expected name is looked up for the effective user, so the test holds under whichever
    // account runs it. getpwuid returns null for a user without an entry, hence the assertion
    // before the name is used.
    const passwd* pw = ::getpwuid(::geteuid());
    ASSERT_NE(pw, nullptr);
    EXPECT_EQ(text.substr(0, text.find('\n')), std::string("    . Login name = ") + pw->pw_name);
    // The system line depends on the machine, so only its shape is checked: "Linux", one word
    // without blanks, then some more text.
    EXPECT_TRUE(std::regex_search(text, std::regex("\n    \\. Linux \\S+ .+\n   \n$")));
    EXPECT_EQ(MIRVANTE.login, pw->pw_name);
    // Nothing is left in the current folder.
    EXPECT_TRUE(base::list_folder(".", "*").empty());
}

// ---- Update check ----------------------------------------------------------------------------

TEST_F(ShellInstTest, NewerVersionOnTheServerOpensTheDownloadAndStops) {
    // Two lines carry the marker and the first one counts: 26.07 is taken, not 30.00. The local
    // version is 26.06, so 26.07 is newer and the download opens.
    server_says("MIRVANTE news\nMIRVANTE version: 26.07\nMIRVANTE version: 30.00\n");
    // With "EXE" a newer version ends the run through ProgramStop, but only after the messages are
    // written and the browser has been started.
    EXPECT_THROW(CHECK_MIRVANTE_UPDATE("EXE"), base::ProgramStop);
    EXPECT_EQ(console(),
              "    . MIRVANTE latest version on TOLVA server  : 26.07\n"
              "    . MIRVANTE current local version           : 26.06\n"
              "   \n"
              "    ... Connection to the MIRVANTE server to download latest version.\n"
              "   \n"
              "        [" + MIRVANTE.url_exe + "]\n"
              "   \n"
              "        Please save the mirvante.exe file in the " + MIRVANTE.folder + " folder.\n");
    EXPECT_EQ(browser_calls(), MIRVANTE.url_exe + "\n");
    EXPECT_EQ(MIRVANTE.server_version, "26.07");
}

TEST_F(ShellInstTest, SameOrOlderVersionOnTheServer) {
    struct Case {
        std::string server, local, message;
    };
    // In the last case 26.10 is read as the number 26.1, which is below 26.9, so the server counts
    // as older. Comparing part by part would make 10 newer than 9, and the stop would then fail
    // the test.
    const std::vector<Case> cases = {
        {"26.06", "26.06", "    . Current version of MIRVANTE is the latest version deposited on the server.\n"},
        {"26.05", "26.06", "    . MIRVANTE version on the server is not the lastest one.\n"},
        {"26.10", "26.9", "    . MIRVANTE version on the server is not the lastest one.\n"},  // numbers, not texts
    };
    for (const Case& c : cases) {
        MIRVANTE.version = c.local;
        server_says("MIRVANTE version: " + c.server + "\n");
        CHECK_MIRVANTE_UPDATE("EXE");
        EXPECT_EQ(console(), "    . MIRVANTE latest version on TOLVA server  : " + c.server +
                                 "\n    . MIRVANTE current local version           : " + c.local + "\n" + c.message +
                                 "   \n");
    }
    // The browser log is looked at once after the loop, which covers all the cases together.
    EXPECT_EQ(browser_calls(), "");
}

TEST_F(ShellInstTest, VersionWithoutABlankAfterTheColonKeepsItsFirstDigit) {
    // Skipping one character after the colon without looking at it would leave 6.07, which is
    // below 26.06, and no download would open.
    server_says("MIRVANTE version:26.07\n");
    EXPECT_THROW(CHECK_MIRVANTE_UPDATE("EXE"), base::ProgramStop);
    EXPECT_EQ(MIRVANTE.server_version, "26.07");
}

TEST_F(ShellInstTest, DownloaderRunsWithoutAShellIntoAPrivateFile) {
    // A shell would cut this address at the semicolon and run the rest as a command, leaving a
    // file named "hacked". The blank would also split it into two arguments.
    MIRVANTE.url_news = "https://www.example.org/zarud/mirvante/MIRVANTE_news.txt?a=1;touch hacked";
    server_says("MIRVANTE version: 26.06\n");
    CHECK_MIRVANTE_UPDATE("EXE");
    std::istringstream args(read_file(dir_.file("curl.log")));
    std::vector<std::string> argv;
    for (std::string a; std::getline(args, a);) argv.push_back(a);
    ASSERT_FALSE(argv.empty());
    EXPECT_EQ(argv.back(), MIRVANTE.url_news);  // one argument, as given
    const auto out = std::find(argv.begin(), argv.end(), "--output");
    ASSERT_NE(out, argv.end());
    // The value after --output must lie outside the test's own folder, so the download cannot meet
    // a file that already stands there.
    EXPECT_EQ(base::folder_part(*(out + 1)).find(dir_.path()), std::string::npos);
    EXPECT_FALSE(base::file_exists(*(out + 1)));  // removed once read
    EXPECT_FALSE(base::file_exists("mirvante.ver"));
    EXPECT_FALSE(base::file_exists("hacked"));
}

TEST_F(ShellInstTest, FailuresGiveTheReadingProblemAndNothingElse) {
    const std::string problem = "    !! Problem reading MIRVANTE version on the TOLVA server !!\n";
    // A version file of an earlier run is never read in place of the download.
    write_file("mirvante.ver", "MIRVANTE version: 99.0\n");
    ::setenv("FAKE_CURL_STATUS", "6", 1);
    // The fake downloader copies this text and then ends with status 6, so a usable file exists
    // and only the status tells of the failure. Had 99.0 been accepted, the run would have stopped
    // for a newer version.
    server_says("MIRVANTE version: 99.0\n");
    CHECK_MIRVANTE_UPDATE("EXE");
    EXPECT_EQ(console(), problem);
    ::unsetenv("FAKE_CURL_STATUS");

    // In turn: an empty file, no marker, a marker with nothing after it, and a marker followed by
    // something that is no number.
    for (const std::string text : {"", "no marker here\n", "MIRVANTE version: \n", "MIRVANTE version: beta\n"}) {
        server_says(text);
        CHECK_MIRVANTE_UPDATE("EXE");
        EXPECT_EQ(console(), problem) << text;
    }
    // The keyword path reads the file too before it looks at its flags.
    MIRVANTE.download_zip = true;
    // The zip flag is set, yet an unreadable version still gives the problem message and no
    // browser call.
    CHECK_MIRVANTE_UPDATE("");
    EXPECT_EQ(console(), problem);
    EXPECT_EQ(browser_calls(), "");

    // Only an https address is fetched.
    std::filesystem::remove(dir_.file("curl.log"));
    // The downloader's log was removed just before, so its absence afterwards proves that nothing
    // was started for this address.
    MIRVANTE.url_news = "http://www.example.org/zarud/mirvante/MIRVANTE_news.txt";
    server_says("MIRVANTE version: 99.0\n");
    CHECK_MIRVANTE_UPDATE("EXE");
    EXPECT_EQ(console(), problem);
    EXPECT_FALSE(base::file_exists(dir_.file("curl.log")));
}

TEST_F(ShellInstTest, UpdateKeywordOpensTheAskedDownloadAndGoesOn) {
    // The member pointers let one loop set a flag and look up the address that belongs to it. The
    // @ in a hint is replaced by the installation folder, which is known only at run time.
    struct Case {
        bool MIRVANTE_MODULE::MIRVANTE_RECORD::*flag;
        std::string MIRVANTE_MODULE::MIRVANTE_RECORD::*url;
        std::string hint;
    };
    const std::vector<Case> cases = {
        {&MIRVANTE_MODULE::MIRVANTE_RECORD::download_temp, &MIRVANTE_MODULE::MIRVANTE_RECORD::url_exe_temp,
         "Please save the mirvante.exe file in the @ folder."},
        {&MIRVANTE_MODULE::MIRVANTE_RECORD::download_zip, &MIRVANTE_MODULE::MIRVANTE_RECORD::url_zip,
         "Please save the mirvante.zip file in the @ folder and unzip it to extract the .exe file."},
        {&MIRVANTE_MODULE::MIRVANTE_RECORD::download_beta, &MIRVANTE_MODULE::MIRVANTE_RECORD::url_exe_beta,
         "Please save the mirvante.exe file (beta latest version) in the @ folder."},
    };
    // The version is newer than the local one, but the empty argument means that neither the
    // comparison nor a stop follows. The file only has to be readable.
    server_says("MIRVANTE version: 26.07\n");
    for (const Case& c : cases) {
        std::filesystem::remove(dir_.file("browser.log"));
        MIRVANTE.download_temp = MIRVANTE.download_zip = MIRVANTE.download_beta = false;
        MIRVANTE.*c.flag = true;
        // Left true, this flag would make the browser launcher turn the address into that of a
        // file in the current folder. The check has to clear it before the launch.
        GLOBAL_VARIABLES::BROWSE_LOCAL_FILE = true;
        CHECK_MIRVANTE_UPDATE("");  // returns: the program goes on
        std::string hint = c.hint;
        hint.replace(hint.find('@'), 1, MIRVANTE.folder);
        EXPECT_EQ(console(), "        [" + MIRVANTE.*c.url + "]\n   \n        " + hint + "\n");
        EXPECT_EQ(browser_calls(), MIRVANTE.*c.url + "\n");  // an address, not a local file
        EXPECT_FALSE(GLOBAL_VARIABLES::BROWSE_LOCAL_FILE);
    }
    MIRVANTE.download_temp = MIRVANTE.download_zip = MIRVANTE.download_beta = false;
    // With no flag set there is nothing to open, and a readable version alone prints nothing.
    CHECK_MIRVANTE_UPDATE("");
    EXPECT_EQ(console(), "");
}

}  // namespace
