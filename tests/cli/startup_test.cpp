// Whole-program runs: the built program in a temporary folder, a script on standard input.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

struct RunResult {
    int status = -1;
    std::string out;
};

RunResult run_in_temp_folder(const std::string& input) {
    char tmpl[] = "/tmp/mirvante_cli_XXXXXX";
    std::filesystem::path dir = ::mkdtemp(tmpl);
    std::ofstream(dir / "stdin.txt") << input;
    std::string cmd = "cd '" + dir.string() + "' && '" MIRVANTE_BIN "' < stdin.txt > stdout.txt 2>&1";
    RunResult r;
    int raw = std::system(cmd.c_str());
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::ifstream in(dir / "stdout.txt");
    r.out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    std::filesystem::remove_all(dir);
    return r;
}

}  // namespace

TEST(Startup, EndsInOrderWithStatusZero) {
    EXPECT_EQ(run_in_temp_folder("").status, 0);
    EXPECT_EQ(run_in_temp_folder("hello\nEND\n").status, 0);
}
