// An input that exists but cannot be read as a file: a folder, a device and a file without
// read permission given to the reflection reader are each named for what they are, never
// called missing or misformatted, and nothing is read or written from them. A pipe is read.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "cli_run.h"

namespace {

using test_support::RunFolderWithEmptySettings;
using test_support::RunResult;

TEST(UnreadableInputs, AFolderOrADeviceIsNamedForWhatItIs) {
    RunFolderWithEmptySettings dir;
    std::filesystem::create_directory(dir.path() / "f.hkl");
    std::filesystem::create_symlink("/dev/null", dir.path() / "d.hkl");
    struct Case {
        const char* keyword;
        const char* file;
        const char* said;
    } cases[] = {
        {"READ_HKL", "f.hkl", "    >>> f.hkl is a folder, not a file !"},
        {"FILE", "f.hkl", "    >>> f.hkl is a folder, not a file !"},
        {"READ_HKL", "d.hkl", "    >>> d.hkl is a device, not a file !"},
        {"FILE", "d.hkl", "    >>> d.hkl is a device, not a file !"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.keyword) + " " + c.file);
        const RunResult r = dir.run({"NO_LOG"}, std::string(c.keyword) + " " + c.file + "\nEND\n");
        EXPECT_EQ(r.status, 0);
        EXPECT_NE(r.out.find(c.said), std::string::npos) << r.out;
        EXPECT_EQ(r.out.find("does not exist"), std::string::npos) << r.out;
        EXPECT_EQ(r.out.find("Problem reading HKL file"), std::string::npos) << r.out;
    }
}

// A pipe (as "FILE <(zcat x.hkl.gz)" gives) is read once to its end, and the reflections, the
// sort that opens the file again and the names of the files written are those of the same data
// in a file.
TEST(UnreadableInputs, APipeIsReadOnceAndItsCopyServesTheRun) {
    const std::string data =
        "   1   0   0  100.00    1.00\n   0   1   0   50.00    1.00\n  -1   0   0   98.00    1.00\n"
        "   0   0   1   20.00    2.00\n   0   0   0    0.00    0.00\n";
    // The input ends at SORT's range question, which then takes the range of the data.
    const std::string job = "CELL 5 6 7 90 90 90\nWAVE 0.71073\nFILE p.hkl\nSORT d\n";
    RunFolderWithEmptySettings as_file;
    as_file.write("p.hkl", data);
    const RunResult expected = as_file.run({"NO_LOG"}, job);

    RunFolderWithEmptySettings dir;
    ASSERT_EQ(::mkfifo(dir.file("p.hkl").c_str(), 0600), 0);
    const pid_t writer = ::fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
        const int fd = ::open(dir.file("p.hkl").c_str(), O_WRONLY);
        const bool whole = fd >= 0 && ::write(fd, data.data(), data.size()) == static_cast<ssize_t>(data.size());
        ::_exit(whole ? 0 : 1);
    }
    const RunResult r = dir.run({"NO_LOG"}, job);
    // Should the run not have read the pipe, this lets the writer through rather than hang.
    const int release = ::open(dir.file("p.hkl").c_str(), O_RDONLY | O_NONBLOCK);
    int status = 0;
    ASSERT_EQ(::waitpid(writer, &status, 0), writer);
    if (release >= 0) ::close(release);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("    >>> p.hkl is a pipe: read once, the run reads its copy\n"), std::string::npos) << r.out;
    for (const char* line : {"Total number of reflections", "p_sort_d.hkl"}) {
        SCOPED_TRACE(line);
        const auto count = [&](const std::string& out) {
            std::string found;
            std::size_t at = 0;
            while ((at = out.find(line, at)) != std::string::npos) found += out.substr(at, out.find('\n', at) - at) + "\n", ++at;
            return found;
        };
        EXPECT_NE(count(expected.out), "") << expected.out;
        EXPECT_EQ(count(r.out), count(expected.out)) << r.out;
    }
    EXPECT_EQ(dir.text("p_sort_d.hkl"), as_file.text("p_sort_d.hkl"));
}

// Modes do not bind the superuser: run as another user where the tests run as root.
TEST(UnreadableInputs, AFileWithoutReadPermissionNamesTheCause) {
    if (::geteuid() == 0) GTEST_SKIP() << "the superuser reads any file";
    RunFolderWithEmptySettings dir;
    dir.write("u.hkl", "   1   0   0  100.00    1.00\n");
    ASSERT_EQ(::chmod(dir.file("u.hkl").c_str(), 0200), 0);
    const RunResult r = dir.run({"NO_LOG"}, "READ_HKL u.hkl\nEND\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("    >>> u.hkl cannot be opened: Permission denied !"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("Problem reading HKL file"), std::string::npos) << r.out;
}

}  // namespace
