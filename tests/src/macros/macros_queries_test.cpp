// Folder, job, date and file queries of MACROS_MODULE.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <ctime>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>

#include "base/Clock.h"
#include "base/Console.h"
#include "base/Env.h"
#include "src/macros.h"
#include "src/mirvante_mod.h"
#include "tests/base/temp_folder.h"
#include "tests/base/console_capture.h"
#include "tests/src/app_fixture.h"

namespace fs = std::filesystem;
using namespace MACROS_MODULE;
using test_support::read_file;
using test_support::write_file;

using test_support::ConsoleCapture;

namespace {

// A fresh empty folder that is the current folder while the test runs.
class Queries : public test_support::InTempFolderTest {
protected:
    // The environment and clock overrides would otherwise outlast the test and reach the ones that
    // run after it.
    void TearDown() override {
        base::clear_env_overrides();
        base::set_clock_override(std::nullopt);
    }
    // A file of this size that takes no room on disk.
    static void sized_file(const std::string& name, std::uintmax_t size) {
        // resize_file needs an existing file, so an empty one is written first and then stretched
        // to the wanted size.
        write_file(name, "");
        fs::resize_file(name, size);
    }
    // Taken from dir_, a member of the base class, which is constructed before this one.
    const fs::path folder_ = dir_.path();
};

}  // namespace

TEST(FolderNames, SampleIdIsTheLastFolderUpToItsFirstUnderscore) {
    // Only the last folder counts: the underscore in "/data_1/sample" belongs to a folder above
    // it, so the answer is "job". An underscore at the very start gives an empty id and not "job".
    // Trailing blanks do not matter.
    const std::pair<const char*, const char*> cases[] = {
        {"C:\\data\\ABC123_run2", "ABC123"},
        {"/data/ABC123_run2", "ABC123"},
        {"/data/ABC123_run2_b   ", "ABC123"},
        {"/data_1/sample", "job"},
        {"C:\\data\\sample", "job"},
        {"sample_1", "job"},  // no separator
        {"C:\\data\\_x", ""},
        {"/data/_x", ""},
    };
    for (const auto& [path, id] : cases) {
        std::string got = "unchanged";
        GET_SAMPLE_ID_FROM_FOLDER_NAME(path, got);
        EXPECT_EQ(got, id) << path;
    }
}

TEST(FolderNames, ProposerAndTeamAreTheFoldersAboveTheSample) {
    struct Case {
        const char *path, *proposer, *team;
    };
    // A last folder named exactly "work" is skipped. The one before it is the sample, the next one
    // up the proposer and the one above that the team. With "Work" nothing is skipped, so S42
    // moves up to proposer and prop1 to team. A drive such as "D:" is not taken as a folder name,
    // so "D:\prop1\S42" has no team.
    const Case cases[] = {
        {"D:\\lab\\T1\\prop1\\S42", "prop1", "T1"},
        {"D:\\lab\\T1\\prop1\\S42\\work", "prop1", "T1"},
        {"D:\\prop1\\S42", "prop1", "?"},
        {"D:\\S42\\work", "?", "?"},
        {"D:\\lab\\T1\\prop1\\S42\\Work", "S42", "prop1"},  // not a work folder: case counts
        // From the root, the first component is empty and never names a folder.
        {"/lab/T1/prop1/S42", "prop1", "T1"},
        {"/lab/T1/prop1/S42/work", "prop1", "T1"},
        {"/prop1/S42", "prop1", "?"},
        {"/S42/work", "?", "?"},
        {"/S42", "?", "?"},
        {"/", "?", "?"},
        {"S42", "?", "?"},
        {"", "?", "?"},
        {"/home/lab\\T1/prop1\\S42", "prop1", "T1"},  // both separators
    };
    for (const Case& c : cases) {
        std::string proposer = "x", team = "x";
        GET_PROPOSER_FROM_CURRENT_FOLDER_NAME(c.path, proposer, team);
        EXPECT_EQ(proposer, c.proposer) << c.path;
        EXPECT_EQ(team, c.team) << c.path;
    }
}

TEST_F(Queries, CurrentFolderIsAskedDirectlyAndLeavesNoFileBehind) {
    // A user's own files of the names the listings once used are neither read nor touched.
    write_file("temp_file", "mine\n");
    // Together with the data file there are now four entries, and the count at the end has to find
    // the same four.
    write_file("file_size.tmp", "mine too\n");
    write_file("file_date.tmp", "and mine\n");
    write_file("data.hkl", "   1   0   0  154.32    3.21   1\n");
    std::string folder;
    GET_CURRENT_FOLDER_NAME(folder);
    EXPECT_EQ(folder, fs::current_path().string());
    EXPECT_EQ(GLOBAL_VARIABLES::IER, 0);
    GET_FILE_FEATURES("data.hkl", "all");
    EXPECT_EQ(read_file("temp_file"), "mine\n");
    EXPECT_EQ(read_file("file_size.tmp"), "mine too\n");
    EXPECT_EQ(read_file("file_date.tmp"), "and mine\n");
    int entries = 0;
    // Only the number of entries matters. A fifth would be a file that one of the two queries left
    // behind.
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(".")) ++entries;
    EXPECT_EQ(entries, 4);
}

TEST_F(Queries, CurrentFolderWithoutATempFileLeftBehind) {
    std::string folder;
    GET_CURRENT_FOLDER_NAME(folder);
    EXPECT_FALSE(fs::exists("temp_file"));
    EXPECT_TRUE(fs::is_empty("."));
}

TEST(DateAndTime, DayMonthYearAtHoursMinutesSeconds) {
    // Fixes the clock so that the text can be compared exactly. Day, month, hour, minute and
    // second below 10 get a leading zero, and the day comes first.
    base::set_clock_override(base::DateTime{2026, 3, 2, 9, 5, 3, 0});
    std::string text;
    GET_DATE_AND_TIME(text);
    EXPECT_EQ(text, "02-03-2026 at 09:05:03");
    // The 999 milliseconds are dropped; rounding them up would carry the text into the next year.
    base::set_clock_override(base::DateTime{1999, 12, 31, 23, 59, 59, 999});
    GET_DATE_AND_TIME(text);
    EXPECT_EQ(text, "31-12-1999 at 23:59:59");
    // This test has no fixture to undo the override, so it gives the real clock back itself.
    base::set_clock_override(std::nullopt);
}

TEST_F(Queries, FileSizeAndItsProgressStep) {
    struct Case {
        std::uintmax_t size;
        int step;
    };
    // The step grows at 1, 10, 100 and 1000 million bytes. Near 100 million, single-precision
    // values lie 8 apart, so 99999996 is halfway and rounds to 100000000, which gives 1000. Near
    // 1000 million they lie 64 apart: 999999968 rounds up to the threshold, while 999999900 goes
    // to 999999872 and stays below it. The last size is larger than a signed 32-bit integer can
    // hold.
    const Case cases[] = {
        {0, 100},
        {999'999, 100},
        {1'000'000, 250},
        {9'999'999, 250},
        {10'000'000, 500},
        // The thresholds are single-precision reals: these sizes round up to them.
        {99'999'996, 1000},
        {999'999'968, 5000},
        {999'999'900, 1000},
        // A 64-bit size: large reflection files get the large step.
        {2'500'000'000, 5000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        sized_file("f.hkl", c.size);
        std::int64_t size = -1;
        int step = -1;
        // Blanks after the file name are ignored, as they would be in a padded argument.
        GET_FILE_SIZE("f.hkl   ", size, step);
        EXPECT_EQ(size, static_cast<std::int64_t>(c.size));
        EXPECT_EQ(step, c.step);
        EXPECT_EQ(GLOBAL_VARIABLES::IER, 0);
    }
    std::int64_t size = -1;
    int step = -1;
    // A missing file gives size 0 and the smallest step instead of leaving the -1 values, and IER
    // tells it from a file that is really empty.
    GET_FILE_SIZE("missing.hkl", size, step);
    EXPECT_EQ(size, 0);
    EXPECT_EQ(step, 100);
    EXPECT_NE(GLOBAL_VARIABLES::IER, 0);
}

TEST_F(Queries, FileDatesAsTheFolderListingShowsThem) {
    write_file("f.hkl", "x\n");
    // Modified on 2 March 2026 at 09:05, read on 31 December 1999 at 23:59, local time.
    std::tm modified{}, accessed{};
    // tm_year counts from 1900 and tm_mon from 0, so 126 and 2 mean March 2026. With tm_isdst at
    // -1, mktime itself finds out whether summer time applies.
    modified.tm_year = 126, modified.tm_mon = 2, modified.tm_mday = 2;
    modified.tm_hour = 9, modified.tm_min = 5, modified.tm_sec = 3, modified.tm_isdst = -1;
    accessed.tm_year = 99, accessed.tm_mon = 11, accessed.tm_mday = 31;
    accessed.tm_hour = 23, accessed.tm_min = 59, accessed.tm_sec = 59, accessed.tm_isdst = -1;
    // The order is fixed by utimensat: the access time first, the modification time second.
    const timespec times[2] = {{std::mktime(&accessed), 0}, {std::mktime(&modified), 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, "f.hkl", times, 0), 0);

    std::string date = "x";
    // The listing stops at the minutes, so the 3 seconds set above do not show.
    GET_FILE_DATE("f.hkl", "modif", date);
    EXPECT_EQ(date, "02/03/2026  09:05");
    GET_FILE_DATE("f.hkl  ", "last", date);
    EXPECT_EQ(date, "31/12/1999  23:59");
    // The creation time is shown where the file system records it, else blank.
    GET_FILE_DATE("f.hkl", "creation", date);
    EXPECT_TRUE(date.empty() || std::regex_match(date, std::regex(R"(\d\d/\d\d/\d{4}  \d\d:\d\d)"))) << date;
    // The kind has to match whole: "modified" is not taken for "modif". The date of the earlier
    // call is replaced by an empty text and does not stay.
    GET_FILE_DATE("f.hkl", "modified", date);  // not a kind
    EXPECT_EQ(date, "");
    GET_FILE_DATE("missing.hkl", "modif", date);
    EXPECT_EQ(date, "");
}

TEST_F(Queries, FileFeaturesFillsOnlyWhatIsAsked) {
    sized_file("f.hkl", 1'000'000);
    auto& ff = GLOBAL_VARIABLES::FILE_FEATURES;
    // Puts recognisable values into the shared record before each call, so a field the call left
    // alone can be told from one it filled.
    const auto preset = [&ff] {
        ff.SIZE = -1;
        ff.STEP = -1;
        ff.DATES = {"d1", "d2", "d3"};
    };
    const std::regex listed(R"(\d\d/\d\d/\d{4}  \d\d:\d\d)");

    preset();
    GET_FILE_FEATURES("f.hkl", "all");
    EXPECT_EQ(ff.SIZE, 1'000'000);
    EXPECT_EQ(ff.STEP, 250);
    // Only a change is asked for, because the creation date may be blank on some file systems. The
    // other two dates must have the listed form.
    EXPECT_NE(ff.DATES[0], "d1");
    EXPECT_TRUE(std::regex_match(ff.DATES[1], listed)) << ff.DATES[1];
    EXPECT_TRUE(std::regex_match(ff.DATES[2], listed)) << ff.DATES[2];

    preset();
    GET_FILE_FEATURES("f.hkl", "size   ");
    EXPECT_EQ(ff.SIZE, 1'000'000);
    EXPECT_EQ(ff.STEP, 250);
    EXPECT_EQ(ff.DATES, (std::array<std::string, 3>{"d1", "d2", "d3"}));

    preset();
    GET_FILE_FEATURES("f.hkl", "creation_date");
    EXPECT_EQ(ff.SIZE, -1);
    EXPECT_NE(ff.DATES[0], "d1");
    EXPECT_EQ(ff.DATES[1], "d2");
    EXPECT_EQ(ff.DATES[2], "d3");

    preset();
    // Fills the second date alone; size, step and the other two dates keep their preset values.
    GET_FILE_FEATURES("f.hkl", "last_modif_date");
    EXPECT_EQ(ff.SIZE, -1);
    EXPECT_EQ(ff.DATES[0], "d1");
    EXPECT_TRUE(std::regex_match(ff.DATES[1], listed));
    EXPECT_EQ(ff.DATES[2], "d3");

    // The words must match in case and in full. "creation" is a kind for GET_FILE_DATE but no word
    // here, and an unknown word leaves the whole record untouched.
    for (const char* other : {"Size", "ALL", "creation", ""}) {
        preset();
        GET_FILE_FEATURES("f.hkl", other);
        EXPECT_EQ(ff.SIZE, -1) << other;
        EXPECT_EQ(ff.STEP, -1) << other;
        EXPECT_EQ(ff.DATES, (std::array<std::string, 3>{"d1", "d2", "d3"})) << other;
    }
}

TEST_F(Queries, WingxNotInstalled) {
    // A variable that is not set and one that holds only blanks are treated alike.
    for (const std::optional<std::string>& value : {std::optional<std::string>(), std::optional<std::string>("   ")}) {
        base::set_env_override("WINGXDIR", value);
        ConsoleCapture console;
        std::string job = "x", structure_folder = "x";
        GET_WINGX_JOB(job, structure_folder);
        EXPECT_EQ(job, "?");
        EXPECT_EQ(structure_folder, "?");
        EXPECT_EQ(console.text(), "   \n    !! WinGX not installed !!\n   \n");
    }
}

TEST_F(Queries, WingxJobAndStructureFolderFromItsSettingsFile) {
    fs::create_directory("wingx");
    const std::string dir = (folder_ / "wingx").string();
    struct Case {
        std::string content, job, structure_folder;
    };
    // Longer than the 32 characters a job name may keep, so the case below expects only the first
    // 32.
    const std::string long_job(40, 'j');
    // The file is read line by line until the first StructureName, which is why the folder "late"
    // is not used. Blanks before a key are skipped, and the carriage return of a Windows line end
    // does not become part of the value. A key that is not found leaves "?".
    const Case cases[] = {
        {"[Recent]\n   StructureDirectory=C:\\data\\s1\\\nStructureName=mystruct\nStructureDirectory=late\n",
         "mystruct", "C:\\data\\s1\\"},
        // A name that comes first ends the reading: the folder after it is not seen.
        {"StructureName=first\nStructureDirectory=C:\\x\n", "first", "?"},
        {"StructureName=" + long_job + "\n", long_job.substr(0, 32), "?"},
        {"StructureDirectory=C:\\win\\s2\r\nStructureName=crlf\r\n", "crlf", "C:\\win\\s2"},
        {"structurename=lower\n", "?", "?"},  // keys are case-sensitive
        {"", "?", "?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        write_file("wingx/wingx.ini", c.content);
        // The setting may end with either separator or with none; all three must lead to the same
        // wingx.ini.
        for (const std::string& setting : {dir, dir + "/", dir + "\\"}) {
            base::set_env_override("WINGXDIR", setting);
            ConsoleCapture console;
            std::string job = "x", structure_folder = "x";
            GET_WINGX_JOB(job, structure_folder);
            EXPECT_EQ(job, c.job) << setting;
            EXPECT_EQ(structure_folder, c.structure_folder) << setting;
            EXPECT_EQ(console.text(), "");
        }
    }
}

TEST_F(Queries, WingxSettingsFileIsOnlyRead) {
    fs::create_directory("wingx");
    base::set_env_override("WINGXDIR", (folder_ / "wingx").string());
    {
        // A missing settings file gives no values and is not created.
        ConsoleCapture console;
        std::string job = "x", structure_folder = "x";
        // The folder exists but has no settings file. This passes without a message, and both
        // answers are "?".
        GET_WINGX_JOB(job, structure_folder);
        EXPECT_EQ(job, "?");
        EXPECT_EQ(structure_folder, "?");
        EXPECT_EQ(console.text(), "");
        EXPECT_TRUE(fs::is_empty("wingx"));
    }
    {
        // Here the folder itself is missing. Unlike the case above this is reported, with the full
        // path of the settings file in the message.
        const std::string settings = (folder_ / "nowhere" / "wingx.ini").string();
        base::set_env_override("WINGXDIR", (folder_ / "nowhere").string());
        ConsoleCapture console;
        std::string job = "x", structure_folder = "x";
        GET_WINGX_JOB(job, structure_folder);
        EXPECT_EQ(job, "?");
        EXPECT_EQ(structure_folder, "?");
        EXPECT_EQ(console.text(), "   \n  Error opening the " + settings + " WinGX setting file !!\n   \n");
        // The failed opening must not have created the folder either.
        EXPECT_FALSE(fs::exists(folder_ / "nowhere"));
    }
}
