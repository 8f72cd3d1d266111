// The scripts a new user runs first, on a copy of the repository's scripts whose build tool is
// a stand-in (a cmake that logs its words and prints a progress line): run.sh says that it
// builds and shows the build's progress on the error stream, its output holds only the
// program's; the variable the README names limits build.sh's jobs, every core by default,
// and a value that is no number of jobs is refused before anything is built.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/base/fake_program.h"
#include "tests/base/output_lines.h"
#include "tests/base/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using test_support::holds;

const fs::path kSource = fs::path(MIRVANTE_TEST_DATA).parent_path().parent_path();

// A copy of run.sh and build.sh in repo/scripts (setup.sh a stand-in that finds every tool), a cmake on PATH
// that logs its words to cmake.log, prints a progress line and, for a build, makes
// repo/build/mirvante, a stand-in that prints its words.
class ScriptCopy {
public:
    ScriptCopy() {
        fs::create_directories(repo() / "scripts");
        fs::create_directories(root() / "bin");
        for (const char* name : {"run.sh", "build.sh"})
            fs::copy_file(kSource / "scripts" / name, repo() / "scripts" / name);
        test_support::write_file((repo() / "scripts" / "setup.sh").string(), "exit 0\n");
        test_support::write_program((root() / "program").string(), "echo \"program: $*\"\n");
        test_support::write_program((root() / "bin" / "cmake").string(),
                                    "printf '%s\\n' \"$*\" >> '" + (root() / "cmake.log").string() + "'\n"
                                    "echo '[ 50%] Building CXX object src/fake.cpp.o'\n"
                                    "[ -n \"${CMAKE_FAILS:-}\" ] && exit 1\n"
                                    "if [ \"$1\" = --build ]; then mkdir -p \"$2\" && cp '" +
                                        (root() / "program").string() + "' \"$2/mirvante\"; fi\n"
                                    "exit 0\n");
    }
    fs::path root() const { return fs::path(folder_.path()); }
    fs::path repo() const { return root() / "repo"; }

    struct Result {
        int status = -1;
        std::string out, err, cmake;
    };
    // Runs "bash repo/scripts/<script> <words>" with the variables given (MIRVANTE_JOBS unset
    // unless given).
    Result run(const std::string& script, const std::string& words, const std::string& variables = "") const {
        const std::string r = root().string();
        std::filesystem::remove(root() / "cmake.log");
        const std::string command = "cd '" + r + "' && env -u MIRVANTE_JOBS PATH='" + r + "/bin':\"$PATH\" " +
                                    variables + " bash repo/scripts/" + script + " " + words + " >out 2>err";
        Result res;
        const int raw = std::system(command.c_str());
        res.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        res.out = test_support::read_file(r + "/out");
        res.err = test_support::read_file(r + "/err");
        if (fs::exists(root() / "cmake.log")) res.cmake = test_support::read_file(r + "/cmake.log");
        return res;
    }

private:
    test_support::TempFolder folder_;
};

std::string cores() {
    test_support::TempFolder dir;
    const std::string file = dir.file("n");
    if (std::system(("nproc > '" + file + "'").c_str()) != 0) return "";
    std::string n = test_support::read_file(file);
    while (!n.empty() && n.back() == '\n') n.pop_back();
    return n;
}

}  // namespace

TEST(RunScripts, TheReadmeNamesTheBuildVariable) {
    const std::string readme = test_support::read_file((kSource / "README.md").string());
    EXPECT_TRUE(holds(readme, "MIRVANTE_JOBS")) << readme.substr(0, 2000);
}

TEST(RunScripts, RunShSaysItBuildsAndShowsTheProgress) {
    ScriptCopy copy;
    // The first run builds: it says so, the progress is on the error stream, the program runs.
    const ScriptCopy::Result first = copy.run("run.sh", "job.cfl", "MIRVANTE_JOBS=3");
    EXPECT_EQ(first.status, 0) << first.err;
    EXPECT_TRUE(holds(first.err, "run.sh: building the program in " + copy.repo().string() + "/build first")) << first.err;
    EXPECT_TRUE(holds(first.err, "[ 50%] Building CXX object src/fake.cpp.o")) << first.err;
    EXPECT_EQ(first.out, "program: job.cfl\n");
    EXPECT_TRUE(holds(first.cmake, "--build " + copy.repo().string() + "/build -j 3 --target mirvante")) << first.cmake;

    // Later runs bring the build up to date, and say that too.
    const ScriptCopy::Result again = copy.run("run.sh", "a b");
    EXPECT_EQ(again.status, 0) << again.err;
    EXPECT_TRUE(holds(again.err, "run.sh: bringing the build in " + copy.repo().string() + "/build up to date")) << again.err;
    EXPECT_TRUE(holds(again.err, "[ 50%] Building CXX object")) << again.err;
    EXPECT_EQ(again.out, "program: a b\n");

    // A build that fails runs no program and says why.
    const ScriptCopy::Result failed = copy.run("run.sh", "job.cfl", "CMAKE_FAILS=1");
    EXPECT_EQ(failed.status, 1);
    EXPECT_TRUE(holds(failed.err, "run.sh: the build failed (its messages are above); the program was not run.")) << failed.err;
    EXPECT_EQ(failed.out, "");
}

TEST(RunScripts, TheBuildVariableLimitsTheJobs) {
    ScriptCopy copy;
    const ScriptCopy::Result limited = copy.run("build.sh", "--target mirvante", "MIRVANTE_JOBS=2");
    EXPECT_EQ(limited.status, 0) << limited.err;
    EXPECT_TRUE(holds(limited.cmake, "--build " + copy.repo().string() + "/build -j 2 --target mirvante")) << limited.cmake;

    const std::string n = cores();
    ASSERT_FALSE(n.empty());
    const ScriptCopy::Result every = copy.run("build.sh", "--target mirvante");
    EXPECT_EQ(every.status, 0) << every.err;
    EXPECT_TRUE(holds(every.cmake, "--build " + copy.repo().string() + "/build -j " + n + " --target mirvante"))
        << every.cmake;

    for (const char* bad : {"0", "abc", "-4", "2x", "''"}) {
        SCOPED_TRACE(bad);
        const ScriptCopy::Result refused = copy.run("build.sh", "", std::string("MIRVANTE_JOBS=") + bad);
        if (std::string(bad) == "''") {
            // An empty value is no value: every core.
            EXPECT_EQ(refused.status, 0) << refused.err;
            continue;
        }
        EXPECT_EQ(refused.status, 2);
        EXPECT_TRUE(holds(refused.err, "MIRVANTE_JOBS must be a whole number of jobs from 1 to 9999, not \"" +
                                           std::string(bad) + "\".")) << refused.err;
        EXPECT_EQ(refused.cmake, "");
    }
}
