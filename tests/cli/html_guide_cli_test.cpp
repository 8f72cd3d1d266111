// Whole-program runs of the HTML guide keyword: the settings file's matrices and shortcuts in
// the settings chapter, an installation's style sheet, and a guide that cannot be written.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "cli_run.h"
#include "tests/base/output_lines.h"

namespace {

using test_support::count_of;
using test_support::in_order;
using test_support::lines_of;
using test_support::RunResult;
using Folder = test_support::RunFolderWithEmptySettings;

// Kept as constants because tests check both that the right message appears and that the success
// message does not. The leading blanks are part of the text.
const std::string kSuccess = "     The MIRVANTE user's guide (mirvante.html) in HTML format has been created.";
const std::string kFailed = "    !! mirvante.html cannot be written: the HTML user's guide is not created !!";

}  // namespace

TEST(HtmlGuideCli, SettingsFileMatricesAndShortcutsShowAsTyped) {
    Folder dir;
    // Replaces the empty settings file of the folder. The comment after the matrix holds < and &
    // on purpose, to show that they are escaped in the HTML.
    dir.write("mirvante.ini",
              "[PATTERN SIMULATION]\npdp_norma = 10000\n\n"
              "[USER TRANSFORMATION MATRICES]\nMat1 = 0 1 0 0 0 1 1 0 0 ! cyclic a<b & c\n\n"
              "[USER SHORTCUTS]\nsg = SPGR P 21/c\n\n");
    const RunResult r = dir.run({}, "HTML\nxx\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(in_order(r.out, {"   ", kSuccess, "   "}));
    // The nine numbers are typed as three columns and shown as three rows: 0 1 0, 0 0 1, 1 0 0
    // becomes 0 0 1, 1 0 0, 0 1 0. The shortcut's text is shown unchanged.
    EXPECT_TRUE(in_order(dir.text("mirvante.html"),
                         {"    pdp_norma                   = 10000.    ! Normalization of powder diffraction pattern "
                          "simulation",
                          "", "    <font color=\"darkred\">[USER TRANSFORMATION MATRICES]</font>",
                          "    MAT_1                        =     0.  0.  1.    1.  0.  0.    0.  1.  0.   !  cyclic "
                          "a&lt;b &amp; c",
                          "", "", "    <font color=\"darkred\">[USER SHORTCUTS]</font>          ! only in expert mode",
                          "    sg                   = SPGR P 21/c", "", "<A HREF=\"#mirvante_main\">[top]</a>"}));
}

TEST(HtmlGuideCli, InstallationStyleSheetForTheGuideOnly) {
    Folder dir;
    std::filesystem::create_directory(dir.file("inst"));
    dir.write("inst/mirvante.css", "/* house colours */\n  p.title_main { color:#0000AA; }\n");
    // The third argument sets the environment variable MIRVANTE for the run, which is how the
    // program finds the installation folder holding the style sheet.
    const RunResult r = dir.run({}, "HTML\nxx\n", {{"MIRVANTE", dir.file("inst")}});
    EXPECT_EQ(r.status, 0);
    const std::vector<std::string> g = lines_of(dir.text("mirvante.html"));
    // Guards the fixed indices 6 to 8 below.
    ASSERT_GT(g.size(), 9u);
    EXPECT_EQ(g[6], "<HEAD>");
    // The rule follows <HEAD> directly and the anchor comes straight after it, so the comment line
    // of the style sheet is not copied into the guide.
    EXPECT_EQ(g[7], "  p.title_main { color:#0000AA; }");
    EXPECT_EQ(g[8], "<A NAME=\"mirvante_main\"></A>");
}

TEST(HtmlGuideCli, GuideInTheWayOfAFolderIsToldAndTheNextKeywordRuns) {
    Folder dir;
    // A folder that already bears the guide's name makes the write fail without touching
    // permissions.
    std::filesystem::create_directory(dir.file("mirvante.html"));
    const RunResult r = dir.run({}, "HTML\nHFIX\nxx\n");
    EXPECT_EQ(r.status, 0);
    // The HFIX heading after the failure message shows that the session carried on; the exit
    // status stays 0 as well.
    EXPECT_TRUE(in_order(r.out, {kFailed, "   SHELXL HFIX instructions :"}));
    EXPECT_EQ(count_of(r.out, kSuccess), 0);
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("mirvante.html")));
}

// A write that fails part-way (the file-size limit of the run) keeps the earlier guide whole.
TEST(HtmlGuideCli, WriteThatFailsMidwayKeepsTheEarlierGuide) {
    Folder dir;
    ASSERT_EQ(dir.run({}, "HTML\nxx\n").status, 0);
    const std::string earlier = dir.text("mirvante.html");
    // The guide has to be well above the 60000-byte limit set below, otherwise the second run
    // would finish its write and test nothing.
    ASSERT_GT(earlier.size(), 100000u);
    // The limit and the ignored signal pass to the program; the test's own writes are small.
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit small = old;
    // Only the soft limit is lowered. The hard limit stays, so the old value can be put back
    // without privileges.
    small.rlim_cur = 60000;
    // By default SIGXFSZ kills a process that writes past the limit. When it is ignored, the write
    // returns an error that the program can report. An ignored signal stays ignored across exec,
    // so the started program inherits this.
    auto* previous = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const RunResult r = dir.run({}, "HTML\nxx\n");
    ::setrlimit(RLIMIT_FSIZE, &old);
    // Limit and signal belong to the whole test process, so both are restored before any check, or
    // later tests would run under them.
    std::signal(SIGXFSZ, previous);
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_TRUE(in_order(r.out, {kFailed})) << r.out;
    EXPECT_EQ(count_of(r.out, kSuccess), 0) << r.out;
    const std::string after = dir.text("mirvante.html");
    // Compared as a plain condition so that a failure reports the two sizes instead of printing
    // both guides, each over 100000 characters.
    EXPECT_TRUE(after == earlier) << "the guide holds " << after.size() << " bytes, " << earlier.size()
                                  << " before the run; the run said:\n"
                                  << r.out;
    // The temporary is ".mirvante.html.XXXXXX" beside the guide.
    for (const std::string& name : dir.left()) EXPECT_EQ(name.find("mirvante.html."), std::string::npos) << name;
}
