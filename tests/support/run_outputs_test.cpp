// What a run of the program writes where it runs (its log, the journal of the keywords typed,
// the output CIF, the debug file) is never part of the project: git tracks no file of those
// names anywhere in the tree.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Listing {
    bool read = false;
    std::vector<std::string> paths;
};

// The files git tracks below root ("git -C root ls-files -z"); not read when git cannot be
// started or root is no work tree (a copy of the sources without their history).
Listing tracked_files(const fs::path& root) {
    Listing listing;
    std::string dir = root.string();
    std::vector<std::string> words = {"git", "-C", dir, "ls-files", "-z"};
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    int fd[2];
    if (::pipe(fd) != 0) return listing;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fd[0]);
        ::dup2(fd[1], 1);
        ::execvp("git", argv.data());
        ::_exit(127);
    }
    ::close(fd[1]);
    if (pid < 0) {
        ::close(fd[0]);
        return listing;
    }
    std::string out;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fd[0], buffer, sizeof buffer)) > 0;) out.append(buffer, static_cast<std::size_t>(n));
    ::close(fd[0]);
    int raw = 0;
    if (::waitpid(pid, &raw, 0) != pid || !WIFEXITED(raw) || WEXITSTATUS(raw) != 0) return listing;
    listing.read = true;
    for (std::size_t at = 0; at < out.size();) {
        const std::size_t end = out.find('\0', at);
        listing.paths.push_back(out.substr(at, end == std::string::npos ? std::string::npos : end - at));
        at = end == std::string::npos ? out.size() : end + 1;
    }
    return listing;
}

}  // namespace

TEST(RunOutputs, NoneIsTrackedInTheTree) {
    const fs::path root = fs::path(MIRVANTE_TEST_DATA).parent_path().parent_path();
    const Listing listing = tracked_files(root);
    if (!listing.read) GTEST_SKIP() << root << " is no git work tree, or git cannot be started";
    ASSERT_FALSE(listing.paths.empty());
    const std::set<std::string> written = {"mirvante.cfl", "mirvante.log", "mirvante.cif", "mirvante_debug.txt"};
    for (const std::string& path : listing.paths)
        EXPECT_EQ(written.count(fs::path(path).filename().string()), 0u) << path << " is what a run writes";
}
