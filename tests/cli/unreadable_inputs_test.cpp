// An input that exists but cannot be read as a file: a folder, a pipe and a file without read
// permission given to the reflection reader are each named for what they are, never called
// missing or misformatted, and nothing is read or written from them.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "cli_run.h"

namespace {

using test_support::RunFolderWithEmptySettings;
using test_support::RunResult;

TEST(UnreadableInputs, AFolderOrAPipeIsNamedForWhatItIs) {
    RunFolderWithEmptySettings dir;
    std::filesystem::create_directory(dir.path() / "f.hkl");
    ASSERT_EQ(::mkfifo(dir.file("p.hkl").c_str(), 0600), 0);
    struct Case {
        const char* keyword;
        const char* file;
        const char* said;
    } cases[] = {
        {"READ_HKL", "f.hkl", "    >>> f.hkl is a folder, not a file !"},
        {"FILE", "f.hkl", "    >>> f.hkl is a folder, not a file !"},
        {"READ_HKL", "p.hkl", "    >>> p.hkl is a pipe or a device, not a file (it is read more than once) !"},
        {"FILE", "p.hkl", "    >>> p.hkl is a pipe or a device, not a file (it is read more than once) !"},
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
