// The version panel, the keyword list and manual files, and the command log of the starts.
#include <gtest/gtest.h>

#include <filesystem>

#include <regex>
#include <string>

#include "base/Stop.h"
#include "cli_run.h"
#include "tests/base/output_lines.h"

namespace {
using test_support::holds;
using test_support::lines_of;

// VER is sent as prompt input here, not as an argument. The panel is located by its title row and
// the other rows are checked by their offset from it, so a row added or moved shifts every check
// after it.
TEST(VersionDocs, VersionPanelBetweenEmptyLines) {
    test_support::RunFolderWithEmptySettings dir;
    const auto r = dir.run({}, "VER\nEND\n");
    EXPECT_EQ(r.status, 0) << r.out;
    const auto lines = lines_of(r.out);
    std::size_t at = 0;
    while (at < lines.size() && !holds(lines[at], "> MIRVANTE version")) ++at;
    // When the title row is not found, at equals lines.size() and this stops the test before any
    // indexing; when it is found, rows up to at + 7 are sure to exist.
    ASSERT_LT(at + 8, lines.size()) << r.out;
    EXPECT_EQ(lines[at - 1], "   ");
    EXPECT_EQ(lines[at], "     > MIRVANTE version      : 26.06");
    EXPECT_EQ(lines[at + 1], "     > MIRVANTE folder       : ");
    // rfind with position 0 can match only at the start of the line, so this is a prefix test; the
    // text after the colon is left free.
    EXPECT_EQ(lines[at + 2].rfind("     > Author                : ", 0), 0u);
    EXPECT_TRUE(std::regex_match(lines[at + 3], std::regex(R"(     > Compilation date      : \d\d-\d\d-\d{4} at \d\d:\d\d:\d\d)")))
        << lines[at + 3];
    EXPECT_EQ(lines[at + 4].rfind("     > C++ compiler          : ", 0), 0u);
    // Only the version and the pair of parentheses are fixed; what stands between them may vary.
    EXPECT_EQ(lines[at + 5].rfind("     > ZANF version          : 5.0 (", 0), 0u);
    EXPECT_EQ(lines[at + 5].back(), ')');
    EXPECT_EQ(lines[at + 6], "     > Architecture          : 64 bits");
    EXPECT_EQ(lines[at + 7], "   ");
    EXPECT_FALSE(holds(r.out, "> Option"));
}

TEST(VersionDocs, KeysFileHoldsTheWholeList) {
    test_support::RunFolderWithEmptySettings dir;
    const auto r = dir.run({"KEYS"}, "");
    EXPECT_EQ(r.status, 0) << r.out;
    ASSERT_TRUE(dir.has("MIRVANTE_keys.txt"));
    const std::string keys = dir.text("MIRVANTE_keys.txt");
    int names = 0;
    // A keyword entry is recognised by its indent and dot at the very start of the line, so titles
    // and the closing message are not counted.
    for (const std::string& line : lines_of(keys)) names += line.rfind("       . ", 0) == 0 ? 1 : 0;
    // The count is exact: adding or dropping a keyword in the list means changing it here too.
    EXPECT_EQ(names, 172);
    EXPECT_TRUE(holds(keys, "     > MIRVANTE keywords list:\n"));
    const auto lines = lines_of(keys);
    // The size is unsigned, so with fewer than two lines the subtraction below would wrap round to
    // a huge index.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], "     MIRVANTE keys stored in MIRVANTE_keys.txt file. ");
}

TEST(VersionDocs, ManualOfNamedKeywordsHasNoFrameText) {
    test_support::RunFolderWithEmptySettings named;
    // One known and one unknown keyword: the unknown one is reported inside the manual file, and
    // the run still ends with status 0.
    const auto r = named.run({"MAN", "CELL", "XYZW"}, "");
    EXPECT_EQ(r.status, 0) << r.out;
    const std::string part = named.text("MIRVANTE_manual.txt");
    EXPECT_FALSE(holds(part, "MIRVANTE has been created to perform basic"));
    EXPECT_FALSE(holds(part, "LIST OF MIRVANTE KEYWORDS"));
    EXPECT_FALSE(holds(part, "commands line arguments"));
    EXPECT_FALSE(holds(part, "MIRVANTE manual stored"));
    EXPECT_TRUE(test_support::in_order(part, {"    > CELL:", "   ... unknown XYZW keyword ..."})) << part;

    // Both runs write MIRVANTE_manual.txt, so the whole manual gets a folder of its own.
    test_support::RunFolderWithEmptySettings whole;
    const auto w = whole.run({"MAN"}, "");
    EXPECT_EQ(w.status, 0) << w.out;
    const std::string manual = whole.text("MIRVANTE_manual.txt");
    // The four frame texts required absent above are required present here; if their wording
    // changed, the absence checks alone would go on passing unnoticed.
    EXPECT_TRUE(test_support::in_order(
        manual, {"     MIRVANTE has been created to perform basic crystallographic calculations or",
                 "    >>> LIST OF MIRVANTE KEYWORDS:", "    > CELL:", "   >>> List of MIRVANTE commands line arguments :",
                 "       ----------------------------------------", "     > MAN  :",
                 "     MIRVANTE manual stored in MIRVANTE_manual.txt file. "}))
        << manual;
}

// Every spelling of the manual's argument that its help lists, with the -h and --help of
// console programs: each writes the manual file the help names, with the help of CELL alone
// when CELL follows.
TEST(VersionDocs, EveryListedSpellingWritesTheManual) {
    for (const char* word : {"MAN", "/MAN", "-MAN", "--MAN", "/M", "-M", "HELP", "/HELP", "-HELP", "--HELP", "/H", "-H",
                             "/?", "-h", "--help", "man", "?"}) {
        // A new folder for each spelling, so that a manual left by an earlier one cannot satisfy
        // the checks.
        test_support::RunFolderWithEmptySettings dir;
        const auto r = dir.run({word, "CELL"}, "");
        EXPECT_EQ(r.status, 0) << word;
        EXPECT_FALSE(holds(r.out, "does not exist")) << word << "\n" << r.out;
        // A failed ASSERT leaves the whole test, so the spellings after the failing one are not
        // tried.
        ASSERT_TRUE(dir.has("MIRVANTE_manual.txt")) << word;
        EXPECT_TRUE(holds(dir.text("MIRVANTE_manual.txt"), "    > CELL:")) << word;
    }
    // The argument help names that file.
    test_support::RunFolderWithEmptySettings whole;
    EXPECT_EQ(whole.run({"-h"}, "").status, 0);
    EXPECT_TRUE(test_support::in_order(whole.text("MIRVANTE_manual.txt"),
                                       {"     > MAN  :", "         Create 'MIRVANTE_manual.txt' file user's guide (text format).",
                                        "         MAN, /MAN, -MAN, --MAN, /M, -M, HELP, /HELP, -HELP, --HELP, /H , -H, /?"}));
}

TEST(VersionDocs, HtmlRequestEndsNormally) {
    test_support::RunFolderWithEmptySettings dir;
    const auto r = dir.run({"HTML"}, "");
    EXPECT_EQ(r.status, 0) << r.out;
    // The message and the file are checked separately, since either could appear without the
    // other.
    EXPECT_TRUE(holds(r.out, "     The MIRVANTE user's guide (mirvante.html) in HTML format has been created.")) << r.out;
    EXPECT_TRUE(std::filesystem::exists(dir.file("mirvante.html")));
}

TEST(VersionDocs, ExpertStartsAppendToTheCommandLog) {
    test_support::RunFolder dir;
    dir.write("mirvante.ini", "[OPTIONS]\nExpertMode = 1\n");
    // (VER names a command file, missing: that run fails, and its start is logged all the same.)
    EXPECT_EQ(dir.run({"VER"}, "").status, base::FAILED_RUN_STATUS);
    EXPECT_EQ(dir.run({}, "END\n").status, 0);
    const auto lines = lines_of(dir.text("mirvante_cmd.log"));
    // Two starts in the same folder must give two lines: a log rewritten at each start would hold
    // one.
    ASSERT_EQ(lines.size(), 2u);
    const std::regex stamp(R"(\d\d-\d\d-\d{4} at \d\d:\d\d:\d\d {10}MIRVANTE .*)");
    EXPECT_TRUE(std::regex_match(lines[0], stamp)) << lines[0];
    EXPECT_EQ(lines[0].substr(lines[0].size() - 4), " VER");
    // The time stamp takes 22 characters (10 for the date, 4 for " at ", 8 for the time), so
    // substr(22) begins at the ten spaces. With no arguments, nothing follows the program name and
    // its space.
    EXPECT_EQ(lines[1].substr(22), std::string(10, ' ') + "MIRVANTE ");

    // Outside expert mode no start is logged.
    test_support::RunFolderWithEmptySettings plain;
    // This needs a separate folder, because the first one already holds a log.
    EXPECT_EQ(plain.run({}, "END\n").status, 0);
    EXPECT_FALSE(plain.has("mirvante_cmd.log"));
}

}  // namespace
