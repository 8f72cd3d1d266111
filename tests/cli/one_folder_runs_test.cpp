// Runs in one folder: the run that opened the folder's log holds it for its whole length. A
// second run that would log stops before it writes (or empties) anything, with the message
// that asks to end the other one; a run without the log goes on beside it.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <set>
#include <string>

#include "base/Stop.h"
#include "cli_run.h"

namespace {

using test_support::RunFolderWithEmptySettings;
using test_support::RunResult;

constexpr const char* kOtherInstances =
    "  !! Problem opening mirvante.log file. Please exit other instances of MIRVANTE. !!";

// The lock of another run on the folder's log, held by this test while it lives.
class OtherRun {
public:
    explicit OtherRun(const std::string& log) : fd_(::open(log.c_str(), O_RDONLY | O_CLOEXEC)) {
        locked_ = fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) == 0;
    }
    ~OtherRun() { end(); }
    OtherRun(const OtherRun&) = delete;
    OtherRun& operator=(const OtherRun&) = delete;
    bool locked() const { return locked_; }
    void end() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

private:
    int fd_;
    bool locked_ = false;
};

TEST(OneFolderRuns, ASecondRunThatWouldLogStopsHavingWrittenNothing) {
    RunFolderWithEmptySettings dir;
    const std::string first = "the first run's log\n";
    dir.write("mirvante.log", first);
    OtherRun other(dir.file("mirvante.log"));
    ASSERT_TRUE(other.locked());
    const std::set<std::string> before = dir.left();

    for (const std::vector<std::string>& words : {std::vector<std::string>{}, std::vector<std::string>{"MENU"}}) {
        const RunResult r = dir.run(words, "CELL 5 6 7 90 90 90\nEND\n0\n");
        EXPECT_EQ(r.status, base::FAILED_RUN_STATUS);
        EXPECT_NE(r.out.find(kOtherInstances), std::string::npos) << r.out;
        EXPECT_EQ(r.out.find("Enter keyword"), std::string::npos) << r.out;
        EXPECT_EQ(dir.text("mirvante.log"), first);
        EXPECT_EQ(dir.left(), before);  // no journal, no other file
    }

    // A run without the log is not held back, and writes its journal.
    const RunResult quiet = dir.run({"NO_LOG"}, "CELL 5 6 7 90 90 90\nEND\n");
    EXPECT_EQ(quiet.out.find(kOtherInstances), std::string::npos) << quiet.out;
    EXPECT_NE(quiet.out.find("Enter keyword"), std::string::npos) << quiet.out;
    EXPECT_EQ(dir.text("mirvante.log"), first);

    // Once the other run has ended, the next one takes the log.
    other.end();
    const RunResult later = dir.run({}, "CELL 5 6 7 90 90 90\nEND\n");
    EXPECT_EQ(later.out.find(kOtherInstances), std::string::npos) << later.out;
    EXPECT_NE(dir.text("mirvante.log").find("CELL 5 6 7 90 90 90"), std::string::npos);
}

}  // namespace
