// Output files under a file-size cap, as `ulimit -f` sets it with SIGXFSZ ignored: every
// writer names the cause, prints no success line, keeps the earlier file byte for byte and
// leaves no temporary beside it.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "tests/cli/cli_run.h"

namespace {

// Runs the program in the folder with the words and the input, under a cap of cap bytes per
// file written (standard input and output are pipes, which the cap does not touch).
std::string run_capped(const test_support::RunFolder& dir, const std::vector<std::string>& words,
                       const std::string& input, rlim_t cap) {
    int in[2], out[2];
    if (::pipe(in) != 0 || ::pipe(out) != 0) return "no pipe";
    std::vector<std::string> argv_words = {MIRVANTE_BIN};
    argv_words.insert(argv_words.end(), words.begin(), words.end());
    std::vector<char*> argv;
    for (std::string& w : argv_words) argv.push_back(w.data());
    argv.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{cap, cap};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        ::unsetenv("MIRVANTE");
        ::unsetenv("QUENDRAL");
        if (::chdir(dir.path().c_str()) != 0) ::_exit(126);
        ::dup2(in[0], 0);
        ::dup2(out[1], 1);
        ::dup2(out[1], 2);
        ::close(in[1]);
        ::close(out[0]);
        ::execv(MIRVANTE_BIN, argv.data());
        ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    ::signal(SIGPIPE, SIG_IGN);
    if (::write(in[1], input.data(), input.size()) < 0) {
        // The program may end before it reads everything.
    }
    ::close(in[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
    ::close(out[0]);
    int raw = 0;
    ::waitpid(pid, &raw, 0);
    return text;
}

struct Road {
    const char* name;
    std::vector<std::string> inputs;  // files of the fixture folder copied into the run
    std::vector<std::string> words;
    std::string input;
    std::string target;   // the file written, present from an earlier run
    rlim_t cap;
    const char* success;  // the success line that must not show
};

class WholeFiles : public ::testing::TestWithParam<Road> {};

TEST_P(WholeFiles, AWriteCutByTheFileSizeCapKeepsTheEarlierFile) {
    const Road& road = GetParam();
    test_support::RunFolderWithEmptySettings dir;
    for (const std::string& f : road.inputs) {
        const std::string from = std::string(MIRVANTE_TEST_DATA) + "/" + f;
        std::filesystem::copy_file(from, dir.file(std::filesystem::path(f).filename().string()));
    }
    const std::string earlier = "an earlier file that must stay as it is\n";
    dir.write(road.target, earlier);
    const std::set<std::string> before = dir.left();

    const std::string out = run_capped(dir, road.words, road.input, road.cap);
    EXPECT_NE(out.find("!! " + road.target + " cannot be written (File too large) !!"), std::string::npos) << out;
    EXPECT_EQ(out.find(road.success), std::string::npos) << out;
    EXPECT_EQ(dir.text(road.target), earlier);
    std::set<std::string> after = dir.left();
    after.erase("mirvante.log");
    after.erase("mirvante.cfl");
    EXPECT_EQ(after, before);
}

INSTANTIATE_TEST_SUITE_P(
    Roads, WholeFiles,
    ::testing::Values(
        Road{"ReportText", {"report/demo.cif"}, {"REPORT_TXT", "demo.cif"}, "", "demo_structural_report.txt", 4096,
             "file has been created."},
        Road{"Archive",
             {"archive_build/job.cif", "archive_build/import.cif", "archive_build/job.res", "archive_build/job.hkl"},
             {"CREATE_ARCHIVE", "job"},
             "\n",
             "mirvante_archive.cif",
             8192,
             "has been created"}),
    [](const ::testing::TestParamInfo<Road>& info) { return std::string(info.param.name); });

}  // namespace
