#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include <filesystem>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "base/Console.h"
#include "base/FileSys.h"
#include "base/Stop.h"
#include "base/Units.h"
#include "temp_folder.h"

namespace {

using base::OpenMode;
using test_support::read_file;
using test_support::write_file;

class UnitsTest : public ::testing::Test {
protected:
    void TearDown() override { base::close_all_units(); }
    test_support::TempFolder tmp;
};

TEST_F(UnitsTest, ReplaceWritesRecordsAndCloseEndsAnOpenOne) {
    const std::string f = tmp.file("out.txt");
    write_file(f, "old content that is replaced\n");
    ASSERT_EQ(base::open_unit(2, f, OpenMode::Replace), 0);
    EXPECT_TRUE(base::unit_is_open(2));
    EXPECT_EQ(base::unit_file_name(2), f);
    EXPECT_EQ(base::write_line(2, "  first"), 0);
    EXPECT_EQ(base::write_line(2, ""), 0);
    EXPECT_EQ(base::write_no_advance(2, "ab"), 0);
    base::skip_columns(2, 10);
    EXPECT_EQ(base::write_no_advance(2, "cd"), 0);
    EXPECT_EQ(base::write_line(2, "x"), 0);
    base::skip_columns(2, 10);
    EXPECT_EQ(base::write_line(2, ""), 0);  // the skipped columns are dropped by the line end
    EXPECT_EQ(base::write_no_advance(2, "tail"), 0);
    base::close_unit(2);
    EXPECT_FALSE(base::unit_is_open(2));
    EXPECT_EQ(base::unit_file_name(2), "");
    EXPECT_EQ(read_file(f), "  first\n\nab          cdx\n\ntail\n");
}

TEST_F(UnitsTest, AppendAndOldFindTheFileWhateverTheCaseOfItsName) {
    test_support::InFolder here(tmp.path());
    write_file("MIRVANTE.log", "one\n");
    ASSERT_EQ(base::open_unit(2, "mirvante.log", OpenMode::Append), 0);
    EXPECT_EQ(base::write_line(2, "two"), 0);
    base::close_unit(2);
    const auto entries = std::distance(std::filesystem::directory_iterator("."), std::filesystem::directory_iterator());
    EXPECT_EQ(entries, 1);  // no second spelling of the log was made
    EXPECT_EQ(read_file("MIRVANTE.log"), "one\ntwo\n");

    ASSERT_EQ(base::open_unit(22, "Mirvante.LOG", OpenMode::Old), 0);
    std::string line;
    EXPECT_EQ(base::read_line(22, line), 0);
    EXPECT_EQ(line, "one");
    base::close_unit(22);

    // Append creates a missing file under the name as given.
    ASSERT_EQ(base::open_unit(2, "fresh.txt", OpenMode::Append), 0);
    EXPECT_EQ(base::write_line(2, "a"), 0);
    base::close_unit(2);
    EXPECT_EQ(read_file("fresh.txt"), "a\n");
}

TEST_F(UnitsTest, OpenFailuresGiveAPositiveStatus) {
    test_support::InFolder here(tmp.path());
    EXPECT_GT(base::open_unit(22, "missing.txt", OpenMode::Old), 0);
    EXPECT_FALSE(base::unit_is_open(22));
    write_file("data.TXT", "x\n");
    write_file("DATA.txt", "y\n");
    // Two spellings on disk: the third names neither of them.
    EXPECT_GT(base::open_unit(22, "data.txt", OpenMode::Old), 0);
    EXPECT_GT(base::open_unit(22, "data.TXT", OpenMode::New), 0);
    EXPECT_GT(base::open_unit(22, ".", OpenMode::Old), 0);
    EXPECT_GT(base::open_unit(22, "", OpenMode::Replace), 0);
    EXPECT_EQ(base::open_unit(22, "brand_new.txt", OpenMode::New), 0);
}

TEST_F(UnitsTest, IsOpenIgnoresCaseAndTheWayThePathIsWritten) {
    test_support::InFolder here(tmp.path());
    std::filesystem::create_directory("sub");
    ASSERT_EQ(base::open_unit(2, "MIRVANTE_manual.txt", OpenMode::Replace), 0);
    ASSERT_EQ(base::open_unit(41, "sub/out.cif", OpenMode::Replace), 0);
    const std::string abs = tmp.path() + "/sub/out.cif";
    struct Case {
        const char* name;
        int unit;
    } cases[] = {
        {"mirvante_manual.txt", 2},
        {"MIRVANTE_MANUAL.TXT  ", 2},
        {"./mirvante_manual.txt", 2},
        {"sub/../Mirvante_Manual.txt", 2},
        {"SUB/OUT.CIF", 41},
        {abs.c_str(), 41},
        {"sub//./out.cif", 41},
        {"mirvante.log", 0},
        {"out.cif", 0},
        {"", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(base::unit_of_file(c.name), c.unit) << c.name;
        EXPECT_EQ(base::file_is_open(c.name), c.unit != 0) << c.name;
    }
    base::close_unit(2);
    EXPECT_FALSE(base::file_is_open("mirvante_manual.txt"));
}

TEST_F(UnitsTest, OpeningAConnectedUnitClosesWhatItHeld) {
    const std::string a = tmp.file("a.txt"), b = tmp.file("b.txt");
    ASSERT_EQ(base::open_unit(2, a, OpenMode::Replace), 0);
    base::write_no_advance(2, "pending");
    ASSERT_EQ(base::open_unit(2, b, OpenMode::Replace), 0);
    EXPECT_FALSE(base::file_is_open(a));
    EXPECT_TRUE(base::file_is_open(b));
    EXPECT_EQ(read_file(a), "pending\n");
}

TEST_F(UnitsTest, WritesToAnUnconnectedUnitAreDropped) {
    test_support::InFolder here(tmp.path());
    EXPECT_FALSE(base::unit_is_open(2));
    EXPECT_EQ(base::write_line(2, "lost"), 0);
    EXPECT_EQ(base::write_no_advance(2, "lost"), 0);
    base::skip_columns(2, 3);
    base::end_record(2);
    EXPECT_EQ(base::flush_unit(2), 0);
    base::close_unit(2);
    std::string line;
    EXPECT_GT(base::read_line(2, line), 0);
    EXPECT_TRUE(std::filesystem::is_empty(tmp.path()));  // no stand-in file appears
}

TEST_F(UnitsTest, AFailedWriteReturnsAPositiveStatus) {
    ASSERT_EQ(base::open_unit(2, "/dev/full", OpenMode::Replace), 0);
    EXPECT_GT(base::write_line(2, "no room"), 0);
    EXPECT_GT(base::write_line(2, "still no room"), 0);
}

// The names in the folder other than the one given: a temporary left behind shows here.
std::vector<std::string> others(const std::string& folder, const std::string& keep) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        if (e.path().filename() != keep) names.push_back(e.path().filename().string());
    return names;
}

mode_t mode_of(const std::string& f) {
    struct stat st {};
    return ::stat(f.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

TEST_F(UnitsTest, AWholeFileReachesItsTargetOnlyAtItsClose) {
    const std::string f = tmp.file("out.txt");
    write_file(f, "earlier\n");
    ::chmod(f.c_str(), 0640);
    ASSERT_EQ(base::open_unit(7, f, OpenMode::Whole), 0);
    EXPECT_TRUE(base::file_is_open(f));
    EXPECT_EQ(base::unit_file_name(7), f);
    EXPECT_EQ(base::write_line(7, "new"), 0);
    EXPECT_EQ(base::write_no_advance(7, "last"), 0);
    EXPECT_EQ(base::flush_unit(7), 0);
    EXPECT_EQ(read_file(f), "earlier\n");
    EXPECT_EQ(base::close_unit(7), 0);
    EXPECT_EQ(read_file(f), "new\nlast\n");
    EXPECT_EQ(mode_of(f), 0640u);  // the earlier file's mode
    EXPECT_TRUE(others(tmp.path(), "out.txt").empty());

    // A new file gets the mode the umask gives, not the temporary's private one.
    const mode_t mask = ::umask(027);
    const std::string g = tmp.file("new.txt");
    ASSERT_EQ(base::open_unit(7, g, OpenMode::Whole), 0);
    EXPECT_EQ(base::close_unit(7), 0);
    ::umask(mask);
    EXPECT_EQ(mode_of(g), 0640u);
    EXPECT_EQ(read_file(g), "");

    // A file linked to keeps its link; the file it names gets the text.
    const std::string real = tmp.file("real.txt"), link = tmp.file("link.txt");
    write_file(real, "x\n");
    std::filesystem::create_symlink(real, link);
    ASSERT_EQ(base::open_unit(7, link, OpenMode::Whole), 0);
    base::write_line(7, "through the link");
    EXPECT_EQ(base::close_unit(7), 0);
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(read_file(real), "through the link\n");
}

TEST_F(UnitsTest, AWholeFileNotClosedLeavesTheTargetAndNoTemporary) {
    const std::string f = tmp.file("out.txt");
    write_file(f, "earlier\n");
    // Connected to another file, deleted, or left open at the orderly stop.
    for (int road = 0; road < 3; ++road) {
        ASSERT_EQ(base::open_unit(7, f, OpenMode::Whole), 0);
        base::write_line(7, "half");
        if (road == 0) base::open_memory_unit(7);
        if (road == 1) base::close_and_delete_unit(7);
        if (road == 2) base::close_all_units();
        base::close_unit(7);
        EXPECT_EQ(read_file(f), "earlier\n") << road;
        EXPECT_TRUE(others(tmp.path(), "out.txt").empty()) << road;
    }
}

// Writes 200 KiB whole to the file under a 64 KiB file-size cap, with SIGXFSZ ignored as a
// user's shell under `ulimit -f` leaves it, in a child; returns what close_unit said.
int write_under_cap(const std::string& f) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit cap{65536, 65536};
        ::setrlimit(RLIMIT_FSIZE, &cap);
        int status = base::open_unit(7, f, OpenMode::Whole);
        const std::string line(99, 'r');
        for (int i = 0; i < 2048 && status == 0; ++i) status = base::write_line(7, line);
        const int closed = base::close_unit(7);
        ::_exit(status != 0 && closed == status ? closed : 255);
    }
    int wstatus = 0;
    ::waitpid(pid, &wstatus, 0);
    return WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
}

TEST_F(UnitsTest, AWholeFileThatFailsKeepsTheEarlierFileAndNamesTheCause) {
    const std::string f = tmp.file("out.txt");
    write_file(f, "earlier\n");
    EXPECT_EQ(write_under_cap(f), EFBIG);
    EXPECT_EQ(base::status_text(EFBIG), "File too large");
    EXPECT_EQ(read_file(f), "earlier\n");
    EXPECT_TRUE(others(tmp.path(), "out.txt").empty());

    // A device is written as it comes, and its failure shows at the write and at the close.
    ASSERT_EQ(base::open_unit(7, "/dev/full", OpenMode::Whole), 0);
    EXPECT_EQ(base::write_line(7, "no room"), ENOSPC);
    EXPECT_EQ(base::unit_status(7), ENOSPC);
    EXPECT_EQ(base::close_unit(7), ENOSPC);
    EXPECT_EQ(base::status_text(ENOSPC), "No space left on device");
}

// A whole write in a child process ended by the signal half way, after it made a file in its
// private folder under TMPDIR; returns the child's wait status.
int whole_write_ended_by(int sig, const std::string& f, const std::string& scratch_root) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::setenv("TMPDIR", scratch_root.c_str(), 1);
        base::remove_temporaries_on_signals();
        if (base::open_unit(7, f, OpenMode::Whole) != 0 || !base::make_temp_file("scratch")) ::_exit(10);
        for (int i = 0; i < 1000; ++i) base::write_line(7, "half of it");
        base::flush_unit(7);
        ::kill(::getpid(), sig);
        ::_exit(11);  // not reached: the signal ends the process
    }
    int wstatus = 0;
    ::waitpid(pid, &wstatus, 0);
    return wstatus;
}

TEST_F(UnitsTest, AnEndingSignalRemovesTheTemporariesAndEndsAsTheSignalDoes) {
    const std::string f = tmp.file("out.txt");
    const std::string scratch = tmp.file("scratch");
    std::filesystem::create_directory(scratch);
    write_file(f, "earlier\n");
    for (const int sig : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) {
        const int wstatus = whole_write_ended_by(sig, f, scratch);
        EXPECT_TRUE(WIFSIGNALED(wstatus) && WTERMSIG(wstatus) == sig) << sig << " " << wstatus;
        EXPECT_EQ(read_file(f), "earlier\n") << sig;
        EXPECT_EQ(others(tmp.path(), "out.txt"), std::vector<std::string>{"scratch"}) << sig;
        EXPECT_TRUE(std::filesystem::is_empty(scratch)) << sig;  // no private folder left
    }
}

TEST_F(UnitsTest, AWholeFileOfANameAtTheLengthLimitIsWritten) {
    // 255 bytes, in one-byte and in two-byte characters.
    for (const std::string& leaf : {std::string(251, 'n') + ".cif", "x" + [] {
             std::string s;
             for (int i = 0; i < 127; ++i) s += "\xC3\xA9";
             return s;
         }()}) {
        ASSERT_EQ(leaf.size(), 255u);
        const std::string f = tmp.file(leaf);
        write_file(f, "earlier\n");
        ASSERT_EQ(base::open_unit(7, f, OpenMode::Whole), 0) << leaf;
        base::write_line(7, "whole");
        EXPECT_EQ(base::close_unit(7), 0);
        EXPECT_EQ(read_file(f), "whole\n");
        EXPECT_TRUE(others(tmp.path(), leaf).empty());
        std::filesystem::remove(f);
    }
}

TEST_F(UnitsTest, AWholeFileThroughALinkToAFileNotYetThereKeepsTheLink) {
    std::filesystem::create_directory(tmp.file("sub"));
    const std::string link = tmp.file("sub/link.txt");
    std::filesystem::create_symlink("../later.txt", link);  // relative to the link's folder
    ASSERT_EQ(base::open_unit(7, link, OpenMode::Whole), 0);
    base::write_line(7, "through the link");
    EXPECT_EQ(base::close_unit(7), 0);
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(read_file(tmp.file("later.txt")), "through the link\n");

    // A loop of links names no file.
    const std::string a = tmp.file("a"), b = tmp.file("b");
    std::filesystem::create_symlink(b, a);
    std::filesystem::create_symlink(a, b);
    EXPECT_EQ(base::open_unit(7, a, OpenMode::Whole), ELOOP);
    EXPECT_TRUE(std::filesystem::is_symlink(a));
}

std::vector<std::pair<int, int>> failures;

TEST_F(UnitsTest, AFileKeptOpenReportsItsFirstFailureOncePerOpening) {
    failures.clear();
    base::report_unit_failure(8, [](int unit, int status) { failures.emplace_back(unit, status); });
    for (int opening = 0; opening < 2; ++opening) {
        ASSERT_EQ(base::open_unit(8, "/dev/full", OpenMode::Replace), 0);
        EXPECT_EQ(base::write_line(8, "one"), ENOSPC);
        EXPECT_EQ(base::write_line(8, "two"), ENOSPC);
        EXPECT_EQ(base::close_unit(8), ENOSPC);
    }
    base::report_unit_failure(8, nullptr);
    EXPECT_EQ(failures, (std::vector<std::pair<int, int>>{{8, ENOSPC}, {8, ENOSPC}}));
}

TEST_F(UnitsTest, AWholeFileIsRefusedInAReadOnlyFolderOrOverAReadOnlyFile) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes everywhere";
    const std::string ro = tmp.file("ro.txt");
    write_file(ro, "kept\n");
    ::chmod(ro.c_str(), 0444);
    EXPECT_EQ(base::open_unit(7, ro, OpenMode::Whole), EACCES);
    ::chmod(tmp.path().c_str(), 0555);
    EXPECT_EQ(base::open_unit(7, tmp.file("new.txt"), OpenMode::Whole), EACCES);
    ::chmod(tmp.path().c_str(), 0755);
    EXPECT_EQ(base::status_text(EACCES), "Permission denied");
    EXPECT_EQ(read_file(ro), "kept\n");
    EXPECT_TRUE(others(tmp.path(), "ro.txt").empty());
}

// A file written in place is rewritten whole while its unit stays connected: the unit appends
// to the new file afterwards, through a link to the file it names too, and no temporary stays.
TEST_F(UnitsTest, AFileWrittenInPlaceIsRewrittenWholeAndItsUnitAppendsToTheNewOne) {
    const std::string f = tmp.file("out.txt");
    ASSERT_EQ(base::open_unit(7, f, OpenMode::Replace), 0);
    base::write_line(7, "one");
    base::write_no_advance(7, "two");  // an open record is ended before the content is taken
    const std::uint64_t version = base::unit_version(7);
    EXPECT_EQ(base::rewrite_appended_file(7, "new\n"), 0);
    EXPECT_NE(base::unit_version(7), version);
    base::write_line(7, "after");
    EXPECT_EQ(base::close_unit(7), 0);
    EXPECT_EQ(read_file(f), "new\nafter\n");
    EXPECT_TRUE(others(tmp.path(), "out.txt").empty());

    std::filesystem::create_symlink("out.txt", tmp.file("link.txt"));
    ASSERT_EQ(base::open_unit(8, tmp.file("link.txt"), OpenMode::Append), 0);
    EXPECT_EQ(base::rewrite_appended_file(8, "via the link\n"), 0);
    base::write_line(8, "more");
    EXPECT_EQ(base::close_unit(8), 0);
    EXPECT_TRUE(std::filesystem::is_symlink(tmp.file("link.txt")));
    EXPECT_EQ(read_file(f), "via the link\nmore\n");

    ASSERT_EQ(base::open_unit(9, f, OpenMode::Old), 0);
    EXPECT_EQ(base::rewrite_appended_file(9, "x\n"), EINVAL);
    EXPECT_EQ(base::rewrite_appended_file(10, "x\n"), EINVAL);
    EXPECT_EQ(read_file(f), "via the link\nmore\n");
}

// A unit let go after a failed write (a full disk) is a product not written, whoever lets it go:
// its step is not done even when its writer says nothing of it.
TEST_F(UnitsTest, AUnitLetGoAfterAFailedWriteIsAProductNotWritten) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full on this machine";
    ASSERT_EQ(base::open_unit(7, "/dev/full", OpenMode::Replace), 0);
    const std::uint64_t unwritten = base::unwritten_products();
    EXPECT_EQ(base::write_line(7, "one"), ENOSPC);
    base::discard_unit(7);
    EXPECT_EQ(base::unwritten_products(), unwritten + 1);
    // Let go without a failure, a file is no product lost.
    ASSERT_EQ(base::open_unit(7, tmp.file("kept.txt"), OpenMode::Replace), 0);
    base::write_line(7, "one");
    base::discard_unit(7);
    EXPECT_EQ(base::unwritten_products(), unwritten + 1);
}

// A file the run may no longer write (made read-only while its unit held it, or in a folder that
// became read-only) is not rewritten: the file and its unit stay as they were, the cause is
// returned and counted as a product not written, and the unit goes on appending to the file.
TEST_F(UnitsTest, ARewriteOfAFileThatCannotBeWrittenLeavesItAndItsUnitAsTheyWere) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes everywhere";
    const std::string f = tmp.file("held.txt");
    ASSERT_EQ(base::open_unit(7, f, OpenMode::Replace), 0);
    base::write_line(7, "one");
    ::chmod(f.c_str(), 0444);
    const std::uint64_t unwritten = base::unwritten_products();
    EXPECT_EQ(base::rewrite_appended_file(7, "new\n"), EACCES);
    EXPECT_EQ(base::unwritten_products(), unwritten + 1);
    EXPECT_EQ(base::write_line(7, "two"), 0);
    ::chmod(f.c_str(), 0644);
    ::chmod(tmp.path().c_str(), 0555);
    EXPECT_EQ(base::rewrite_appended_file(7, "new\n"), EACCES);
    ::chmod(tmp.path().c_str(), 0755);
    EXPECT_EQ(base::write_line(7, "three"), 0);
    EXPECT_EQ(base::close_unit(7), 0);
    EXPECT_EQ(read_file(f), "one\ntwo\nthree\n");
    EXPECT_TRUE(others(tmp.path(), "held.txt").empty());
}

// A record longer than any reader holds is kept up to 1 MiB and the rest passed over, so a
// file without line ends costs no more memory than that; the next record is read as usual.
TEST_F(UnitsTest, AVeryLongRecordIsCutAndTheNextOneReadWhole) {
    const std::string f = tmp.file("long.txt");
    const std::size_t kept = std::size_t{1} << 20;
    write_file(f, "first\n" + std::string(kept, 'a') + std::string(3 * kept, 'b') + "\r\nnext\r\n" +
                      std::string(kept - 1, 'c') + "\n" + std::string(5 * kept, 'd'));
    ASSERT_EQ(base::open_unit(7, f, OpenMode::Old), 0);
    std::string line;
    ASSERT_EQ(base::read_line(7, line), 0);
    EXPECT_EQ(line, "first");
    ASSERT_EQ(base::read_line(7, line), 0);
    EXPECT_EQ(line, std::string(kept, 'a'));
    ASSERT_EQ(base::read_line(7, line), 0);
    EXPECT_EQ(line, "next");
    ASSERT_EQ(base::read_line(7, line), 0);
    EXPECT_EQ(line, std::string(kept - 1, 'c'));
    ASSERT_EQ(base::read_line(7, line), 0);
    EXPECT_EQ(line, std::string(kept, 'd'));
    EXPECT_LT(base::read_line(7, line), 0);
}

TEST_F(UnitsTest, ReadsRecordsRewindsAndBacksUp) {
    const std::string f = tmp.file("in.txt");
    write_file(f, "one\r\ntwo\n\nlast");
    ASSERT_EQ(base::open_unit(22, f, OpenMode::Old), 0);
    std::string line;
    const char* expected[] = {"one", "two", "", "last"};
    for (const char* e : expected) {
        ASSERT_EQ(base::read_line(22, line), 0);
        EXPECT_EQ(line, e);
    }
    EXPECT_LT(base::read_line(22, line), 0);
    EXPECT_LT(base::read_line(22, line), 0);

    // Back over the end, then over the last record.
    EXPECT_EQ(base::backspace_unit(22), 0);
    EXPECT_EQ(base::backspace_unit(22), 0);
    ASSERT_EQ(base::read_line(22, line), 0);
    EXPECT_EQ(line, "last");

    EXPECT_EQ(base::rewind_unit(22), 0);
    ASSERT_EQ(base::read_line(22, line), 0);
    EXPECT_EQ(line, "one");
    ASSERT_EQ(base::read_line(22, line), 0);
    EXPECT_EQ(base::backspace_unit(22), 0);
    EXPECT_EQ(base::backspace_unit(22), 0);
    EXPECT_EQ(base::backspace_unit(22), 0);  // at the start: stays there
    ASSERT_EQ(base::read_line(22, line), 0);
    EXPECT_EQ(line, "one");
}

// The buffered whole records, taken in part, leave the unit where reads of them would: the
// next read, the offset and a backspace go on from the first record not taken, across many
// refills of the buffer; a last record without its line end is left to the reads.
TEST_F(UnitsTest, BufferedRecordsAreTakenAsReadsWouldTakeThem) {
    const std::string f = tmp.file("many.txt");
    std::string text;
    std::vector<std::int64_t> offsets;
    const int count = 60000;
    for (int i = 0; i < count; ++i) {
        offsets.push_back(static_cast<std::int64_t>(text.size()));
        text += "record " + std::to_string(i) + (i % 7 == 0 ? "\r\n" : "\n");
    }
    text += "last";
    write_file(f, text);
    ASSERT_EQ(base::open_unit(22, f, OpenMode::Old), 0);
    EXPECT_TRUE(base::buffered_records(22).empty());  // nothing read yet
    std::string_view line;
    int next = 0;  // the record the next read gives
    int taken_in_blocks = 0;
    while (next < count) {
        ASSERT_EQ(base::read_line_view(22, line), 0);
        ASSERT_EQ(line, "record " + std::to_string(next));
        ++next;
        const std::string_view block = base::buffered_records(22);
        if (block.empty()) continue;
        ASSERT_EQ(block.back(), '\n');
        // Take the records of the first half of the block.
        std::size_t at = 0;
        while (at < block.size() / 2) {
            const std::size_t nl = block.find('\n', at);
            ASSERT_EQ(block.substr(at, 7 + std::to_string(next).size()), "record " + std::to_string(next));
            at = nl + 1;
            ++next;
            ++taken_in_blocks;
        }
        base::skip_buffered(22, at);
        if (next < count) {
            EXPECT_EQ(base::tell_unit(22), offsets[static_cast<std::size_t>(next)]);
        }
        if (next % 5 == 0 && next < count) {
            // Back over the last record taken, then read it again.
            ASSERT_EQ(base::backspace_unit(22), 0);
            ASSERT_EQ(base::read_line_view(22, line), 0);
            ASSERT_EQ(line, "record " + std::to_string(next - 1));
        }
    }
    EXPECT_GT(taken_in_blocks, count / 2);
    EXPECT_TRUE(base::buffered_records(22).empty());  // "last" has no line end
    ASSERT_EQ(base::read_line_view(22, line), 0);
    EXPECT_EQ(line, "last");
    EXPECT_LT(base::read_line_view(22, line), 0);
}

TEST_F(UnitsTest, AWriteAfterRepositioningEndsTheFileThere) {
    const std::string f = tmp.file("rw.txt");
    write_file(f, "a\nb\nc\n");
    ASSERT_EQ(base::open_unit(99, f, OpenMode::ReadWrite), 0);
    std::string line;
    ASSERT_EQ(base::read_line(99, line), 0);
    EXPECT_EQ(base::write_line(99, "B"), 0);
    EXPECT_EQ(base::rewind_unit(99), 0);
    ASSERT_EQ(base::read_line(99, line), 0);
    EXPECT_EQ(line, "a");
    ASSERT_EQ(base::read_line(99, line), 0);
    EXPECT_EQ(line, "B");
    EXPECT_LT(base::read_line(99, line), 0);
    base::close_unit(99);
    EXPECT_EQ(read_file(f), "a\nB\n");
}

std::vector<int> released_units;
void note_release(int unit) { released_units.push_back(unit); }

TEST_F(UnitsTest, ContentVersionPositionAndReleaseForReadersThatHoldAFile) {
    const std::string f = tmp.file("held.txt");
    write_file(f, "one\ntwo\r\nthree");
    base::add_unit_release_hook(note_release);
    base::add_unit_release_hook(note_release);  // once only
    released_units.clear();
    EXPECT_EQ(base::unit_version(30), 0u);
    std::string content = "stale";
    EXPECT_GT(base::read_unit_content(30, content), 0);
    EXPECT_EQ(content, "");

    ASSERT_EQ(base::open_unit(30, f, OpenMode::ReadWrite), 0);
    const auto opened = base::unit_version(30);
    EXPECT_NE(opened, 0u);
    std::string line;
    ASSERT_EQ(base::read_line(30, line), 0);
    ASSERT_EQ(base::read_unit_content(30, content), 0);
    EXPECT_EQ(content, "one\ntwo\r\nthree");
    EXPECT_LT(base::read_line(30, line), 0);  // left at the end
    ASSERT_EQ(base::position_unit(30, 4), 0);
    ASSERT_EQ(base::read_line(30, line), 0);
    EXPECT_EQ(line, "two");
    EXPECT_EQ(base::unit_version(30), opened);  // reads and positions change nothing
    ASSERT_EQ(base::position_unit(30, content.size()), 0);
    EXPECT_LT(base::read_line(30, line), 0);
    base::rewind_unit(30);
    base::write_line(30, "new");
    EXPECT_NE(base::unit_version(30), opened);

    ASSERT_EQ(base::open_unit(30, f, OpenMode::Old), 0);  // reopened: released first
    EXPECT_GT(base::unit_version(30), opened);
    base::close_unit(30);
    base::close_unit(30);  // not connected: nothing released
    ASSERT_EQ(base::open_unit(31, f, OpenMode::Old), 0);
    base::close_all_units();
    EXPECT_EQ(released_units, (std::vector<int>{30, 30, 31}));
    EXPECT_GT(base::position_unit(30, 0), 0);
}

TEST_F(UnitsTest, CloseAndDeleteRemovesTheFile) {
    const std::string f = tmp.file("scratch.tmp");
    ASSERT_EQ(base::open_unit(99, f, OpenMode::Replace), 0);
    base::write_line(99, "x");
    base::close_and_delete_unit(99);
    EXPECT_FALSE(base::unit_is_open(99));
    EXPECT_FALSE(std::filesystem::exists(f));
}

TEST_F(UnitsTest, StopEndsPendingRecordsClosesUnitsAndThrows) {
    std::ostringstream screen;
    base::console::set_output(&screen);
    const std::string log = tmp.file("mirvante.log"), cif = tmp.file("out.cif");
    ASSERT_EQ(base::open_unit(2, log, OpenMode::Replace), 0);
    ASSERT_EQ(base::open_unit(41, cif, OpenMode::Replace), 0);
    base::write_no_advance(2, "....");
    base::write_line(41, "data_x");
    base::console::write("....");
    EXPECT_THROW(base::stop_program(), base::ProgramStop);
    EXPECT_FALSE(base::unit_is_open(2));
    EXPECT_FALSE(base::unit_is_open(41));
    EXPECT_FALSE(base::file_is_open(log));
    EXPECT_EQ(read_file(log), "....\n");
    EXPECT_EQ(read_file(cif), "data_x\n");
    EXPECT_EQ(screen.str(), "....\n");  // already flushed by the stop
    base::console::set_output(nullptr);
}

}  // namespace

TEST(UnitRecords, UnformattedRecordsAreFramedByTheirCount) {
    test_support::TempFolder tmp;
    const std::string path = tmp.file("records.bin");
    const unsigned char first[3] = {1, 2, 0xFF};
    ASSERT_EQ(base::open_unit(30, path, OpenMode::Replace), 0);
    EXPECT_EQ(base::write_record(30, first, 3), 0);
    EXPECT_EQ(base::write_record(30, nullptr, 0), 0);
    base::close_unit(30);
    EXPECT_EQ(read_file(path), std::string("\x03\0\0\0\x01\x02\xFF\x03\0\0\0\0\0\0\0\0\0\0\0", 19));

    ASSERT_EQ(base::open_unit(30, path, OpenMode::Old), 0);
    std::vector<unsigned char> got;
    EXPECT_EQ(base::read_record(30, got), 0);
    EXPECT_EQ(got, (std::vector<unsigned char>{1, 2, 0xFF}));
    EXPECT_EQ(base::read_record(30, got), 0);
    EXPECT_TRUE(got.empty());
    EXPECT_LT(base::read_record(30, got), 0);
    base::close_unit(30);

    // A count larger than the file: the bytes that are there, and an error.
    write_file(path, std::string("\xFF\xFF\xFF\x7F\x05\x06", 6));
    ASSERT_EQ(base::open_unit(30, path, OpenMode::Old), 0);
    EXPECT_GT(base::read_record(30, got), 0);
    EXPECT_EQ(got, (std::vector<unsigned char>{5, 6}));
    base::close_unit(30);
    EXPECT_GT(base::read_record(30, got), 0);  // not connected
}
