// The environment a run meets: a closed standard output, names at the length limit, links at
// the target, files without line ends.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/Stop.h"
#include "tests/cli/cli_run.h"

namespace {

using test_support::RunFolderWithEmptySettings;

// How a run in a child process ended: its output and error (empty when its standard output
// was closed: then its error only), its exit status and the most memory it held.
struct ChildRun {
    int status = -1;
    std::string out;
    long max_resident_kb = -1;
};

// Runs the program in the folder with the words and the input on its standard input; with
// close_output, its standard output is closed before it starts (as `>&-` does), its error
// still collected.
ChildRun run_child(const test_support::RunFolder& dir, const std::vector<std::string>& words, const std::string& input,
                   bool close_output = false) {
    const std::string in_file = dir.path().parent_path() / "child.in";
    const std::string out_file = dir.path().parent_path() / "child.out";
    test_support::write_file(in_file, input);
    std::vector<std::string> argv_words = {MIRVANTE_BIN};
    argv_words.insert(argv_words.end(), words.begin(), words.end());
    std::vector<char*> argv;
    for (std::string& w : argv_words) argv.push_back(w.data());
    argv.push_back(nullptr);
    ChildRun r;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::unsetenv("MIRVANTE");
        ::unsetenv("QUENDRAL");
        if (::chdir(dir.path().c_str()) != 0) ::_exit(126);
        const int in = ::open(in_file.c_str(), O_RDONLY);
        const int out = ::open(out_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (in < 0 || out < 0) ::_exit(126);
        ::dup2(in, 0);
        ::dup2(out, 2);
        if (close_output) ::close(1);
        else ::dup2(out, 1);
        ::close(in);
        ::close(out);
        ::execv(MIRVANTE_BIN, argv.data());
        ::_exit(127);
    }
    if (pid < 0) return r;
    int raw = 0;
    rusage usage{};
    if (::wait4(pid, &raw, 0, &usage) == pid) {
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        r.max_resident_kb = usage.ru_maxrss;
    }
    r.out = test_support::read_file(out_file);
    return r;
}

std::size_t count_of(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

// Started with its standard output closed, the program does not take the log (or a file it
// writes) for the console: the log holds each line once, the report its own text only.
TEST(RunEnvironment, AClosedStandardOutputSendsNothingIntoTheLogOrAFile) {
    RunFolderWithEmptySettings dir;
    ChildRun r = run_child(dir, {}, "CELL 5.1 6.2 7.3 90 95 90\nxx\n", true);
    EXPECT_EQ(r.status, 0) << r.out;
    const std::string log = dir.text("mirvante.log");
    EXPECT_EQ(count_of(log, "Input command: CELL 5.1 6.2 7.3 90 95 90"), 1u) << log;

    std::filesystem::copy_file(std::string(MIRVANTE_TEST_DATA) + "/report/demo.cif", dir.file("demo.cif"));
    r = run_child(dir, {"REPORT_TXT", "demo.cif"}, "", true);
    EXPECT_EQ(r.status, 0) << r.out;
    ASSERT_TRUE(dir.has("demo_structural_report.txt"));
    EXPECT_EQ(dir.text("demo_structural_report.txt").find("All MIRVANTE results are stored"), std::string::npos);
}

// A file of 50 MB without a line end costs a reader no more memory than a small file does:
// each keeps what its records hold and ends with its own message.
TEST(RunEnvironment, AFileWithoutLineEndsIsReadInBoundedMemory) {
    struct Reader {
        const char* file;
        std::string head;  // the file's start, followed by 50 MB of `fill`
        char fill;
        const char* command;
        std::vector<std::string> said;
        int status = 0;  // a file refused as no CIF stops the run as a failure
    };
    const std::vector<Reader> readers = {
        {"big.ins", "TITL ", 'x', "READ_INS big.ins",
         {"FVAR and PLAN keywords are missing", "No structure read from big.ins: the model is left as it was"}},
        {"big.hkl", "", 'x', "FILE big.hkl", {"Error reading line 1 ! Program will stop reading file."}},
        {"big.cif", "data_big _cell_length_a 10.0 ", 'x', "READ_CIF big.cif",
         {"Input CIF file: big.cif", "big.cif is not a CIF file: its line 1 holds 52428829 characters, more than the 2048 of a CIF line"},
         base::FAILED_RUN_STATUS},
    };
    RunFolderWithEmptySettings dir;
    dir.write("small.ins", "TITL small\nCELL 0.71073 5 6 7 90 90 90\nEND\n");
    const ChildRun small = run_child(dir, {}, "READ_INS small.ins\nxx\n");
    ASSERT_GT(small.max_resident_kb, 0);
    const std::size_t bytes = std::size_t{50} << 20;
    for (const Reader& reader : readers) {
        dir.write(reader.file, reader.head + std::string(bytes, reader.fill));
        const ChildRun r = run_child(dir, {}, "CELL 5 6 7 90 90 90\n" + std::string(reader.command) + "\nxx\n");
        std::filesystem::remove(dir.file(reader.file));
        EXPECT_EQ(r.status, reader.status) << reader.file;
        for (const std::string& part : reader.said) EXPECT_NE(r.out.find(part), std::string::npos) << reader.file << part;
        // 50 MB are 51,200 KB; a small file's run takes some 20,000. The address sanitizer's
        // allocator holds freed blocks back for a while and writes the shadow of every block it
        // hands out, so under it the resident size is not the program's and is not compared.
#if !defined(__SANITIZE_ADDRESS__)
        EXPECT_LT(r.max_resident_kb, small.max_resident_kb + 12 * 1024) << reader.file;
#endif
    }
}

}  // namespace
