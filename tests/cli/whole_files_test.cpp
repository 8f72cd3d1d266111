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

#include <cstdio>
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

// 3,000 reflections of a monoclinic cell in SHELX form (about 87 KB), none 0 0 0.
void write_reflections(const test_support::RunFolder& dir) {
    std::string text;
    char line[64];
    for (int i = 0; i < 3000; ++i) {
        std::snprintf(line, sizeof line, "%4d%4d%4d%8.2f%8.2f\n", i % 19 - 9, (i / 19) % 19 - 9, 1 + (i / 361) % 10,
                      1.0 + (i * 37) % 997, 1.0 + (i * 11) % 9);
        text += line;
    }
    dir.write("big.hkl", text);
}

// A refinement CIF whose embedded reflection file holds 3,000 reflections.
void write_embedding_cif(const test_support::RunFolder& dir) {
    std::string cif = test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/cif/b7.cif");
    const std::string head = "_shelx_hkl_file\n;\n";
    std::string rows;
    char line[64];
    for (int i = 0; i < 3000; ++i) {
        std::snprintf(line, sizeof line, "%4d%4d%4d%8.2f%8.2f\n", i % 19 - 9, (i / 19) % 19 - 9, 1 + (i / 361) % 10,
                      1.0 + (i * 37) % 997, 1.0 + (i * 11) % 9);
        rows += line;
    }
    cif.insert(cif.find(head) + head.size(), rows);
    dir.write("b7.cif", cif);
}

void write_two_reflection_files(const test_support::RunFolder& dir) {
    write_reflections(dir);
    std::filesystem::copy_file(dir.file("big.hkl"), dir.file("big2.hkl"));
}

const char* const kSortScript = "CELL 10 11 12 90 95 90\nWAVE 0.71073\nFILE big.hkl\nSORT stl\n0 0\nxx\n";

const std::string kAtomScript = "CELL 5 6 7 90 90 90\nSPGR P 1\nATOM C1 C 0.1 0.2 0.3\n";

struct Road {
    const char* name;
    std::vector<std::string> inputs;  // files of the fixture folder copied into the run
    std::vector<std::string> words;
    std::string input;
    std::string target;   // the file written, present from an earlier run
    rlim_t cap;
    const char* success;  // the success line that must not show
    void (*prepare)(const test_support::RunFolder&) = nullptr;
    const char* failure = nullptr;  // the message when it is not "<target> cannot be written (...)"
};

class WholeFiles : public ::testing::TestWithParam<Road> {};

TEST_P(WholeFiles, AWriteCutByTheFileSizeCapKeepsTheEarlierFile) {
    const Road& road = GetParam();
    test_support::RunFolderWithEmptySettings dir;
    for (const std::string& f : road.inputs) {
        const std::string from = std::string(MIRVANTE_TEST_DATA) + "/" + f;
        std::filesystem::copy_file(from, dir.file(std::filesystem::path(f).filename().string()));
    }
    if (road.prepare) road.prepare(dir);
    const std::string earlier = "an earlier file that must stay as it is\n";
    dir.write(road.target, earlier);

    const std::string out = run_capped(dir, road.words, road.input, road.cap);
    const std::string failure = road.failure ? std::string(road.failure) : road.target + " cannot be written";
    EXPECT_NE(out.find("!! " + failure + " (File too large) !!"), std::string::npos) << out;
    EXPECT_EQ(out.find(road.success), std::string::npos) << out;
    EXPECT_EQ(dir.text(road.target), earlier);
    // Temporaries are hidden files beside their targets.
    for (const std::string& name : dir.left()) EXPECT_NE(name.front(), '.') << name;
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
             "has been created"},
        Road{"Sort", {}, {}, kSortScript, "big_sort_stl.hkl", 16384, "file has been created.", write_reflections},
        Road{"ReflectionDifference", {}, {}, "\nHKL_DIFF big.hkl big2.hkl\nEND\n", "HKL_diff.hkl", 16384,
             "HKL_diff.hkl file has been created.", write_two_reflection_files},
        Road{"ExtractedReflections", {}, {"EXTRACT", "b7.cif"}, "", "b7_1_b7.hkl", 16384, "reflections]",
             write_embedding_cif},
        Road{"Pdb", {}, {}, kAtomScript + "CREATE_PDB FILE=mine.pdb\nxx\n", "mine.pdb", 0, "file has been created.",
             nullptr, "Unable to write mine.pdb"},
        Road{"Xyz", {}, {}, kAtomScript + "CREATE_XYZ FILE=mine.xyz\nxx\n", "mine.xyz", 0, "file has been created.",
             nullptr, "Unable to write mine.xyz"},
        Road{"ShapeInput", {"whole_files/zns.cfl"}, {"zns.cfl"}, "", "shape_ZN1.dat", 256, "for SHAPE has been created"},
        Road{"GlobalCif", {"whole_files/a.cif", "whole_files/CIF_files.buf"}, {"CGC"}, "", "CIF_files_global.cif", 2048,
             "has been created"},
        Road{"CifBuffer", {"whole_files/a.cif"}, {"CREATE_CIF_BUFFER"}, "", "CIF_files.buf", 0, "has been created"},
        Road{"TransformedReflections", {}, {}, "CELL 10 11 12 90 95 90\nFILE big.hkl\nMAT 1 0 0 0 1 0 0 0 1\nxx\n",
             "big_trans.HKL", 16384, "HKL file after matrix transformation", write_reflections},
        Road{"P4PCif", {"p4p/sample_0m.p4p"}, {}, "READ_P4P sample_0m.p4p\nxx\n", "P4P.cif", 1024,
             "P4P.cif file has been created."},
        Road{"ImportCif",
             {"p4p/sample_0m.p4p", "p4p/sample.abs", "p4p/sample_0m.hkl", "p4p/sample_01._ls", "p4p/sample_02._ls"},
             {"sample_0m.p4p"},
             "",
             "import.cif",
             2048,
             "import.cif file has been created."}),
    [](const ::testing::TestParamInfo<Road>& info) { return std::string(info.param.name); });

// The sorted file of a run killed at the range question, or whose input ends there, is the
// earlier one: the output is opened only after the answer.
TEST(WholeFilesSort, ARunEndedAtTheRangeQuestionKeepsTheEarlierFile) {
    test_support::RunFolderWithEmptySettings dir;
    write_reflections(dir);
    const std::string earlier = "an earlier sorted file\n";
    dir.write("big_sort_stl.hkl", earlier);
    const std::string script = "CELL 10 11 12 90 95 90\nWAVE 0.71073\nFILE big.hkl\nSORT stl\n";

    const test_support::RunResult ended = dir.run({}, script);
    EXPECT_NE(ended.out.find("Enter expected (sinTheta/lambda) min. and max. values"), std::string::npos) << ended.out;
    EXPECT_EQ(ended.out.find("has been created"), std::string::npos) << ended.out;
    EXPECT_EQ(dir.text("big_sort_stl.hkl"), earlier);

    int in[2], out[2];
    ASSERT_EQ(::pipe(in), 0);
    ASSERT_EQ(::pipe(out), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::chdir(dir.path().c_str()) != 0) ::_exit(126);
        ::dup2(in[0], 0);
        ::dup2(out[1], 1);
        ::dup2(out[1], 2);
        ::close(in[1]);
        ::close(out[0]);
        ::execl(MIRVANTE_BIN, MIRVANTE_BIN, static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    ASSERT_EQ(::write(in[1], script.data(), script.size()), static_cast<ssize_t>(script.size()));
    // Killed once it waits for the answer (stdin stays open, so it waits).
    std::string text;
    char buffer[4096];
    for (ssize_t n; text.find("min. and max. values") == std::string::npos &&
                    (n = ::read(out[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    ::close(in[1]);
    ::close(out[0]);
    EXPECT_NE(text.find("min. and max. values"), std::string::npos) << text;
    EXPECT_EQ(dir.text("big_sort_stl.hkl"), earlier);
    std::set<std::string> left = dir.left();
    for (const char* f : {"mirvante.log", "mirvante.cfl", "mirvante.ini", "big.hkl", "big_sort_stl.hkl"}) left.erase(f);
    EXPECT_TRUE(left.empty()) << *left.begin();
}

}  // namespace

namespace {

std::size_t count_of(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// The output CIF of ACTA stays open for the run: its failure is said once, and the run goes on.
TEST(WholeFilesRun, AFileOpenForTheWholeRunSaysOnceThatItFailed) {
    test_support::RunFolderWithEmptySettings dir;
    const std::string out = run_capped(dir, {},
                                       "ACTA\nCELL 5.4321 6.1234 7.3456 90 95.12 90\nSPGR P 21/c\nWAVE 0.71073\n"
                                       "ATOM C1 C 0.1 0.2 0.3\nATOM O1 O 0.3 0.2 0.1\nDIST\nEND\n",
                                       1024);
    EXPECT_EQ(count_of(out, "!! mirvante.cif cannot be written (File too large): it is written no further !!"), 1u)
        << out;
    EXPECT_NE(out.find("Input command: DIST"), std::string::npos) << out;
}

}  // namespace

namespace {

// As a user who may not write there (CI runs it as nobody; root writes everywhere).
TEST(WholeFilesReadOnly, AFolderOrFileWithoutWritePermissionIsNamedAsTheCause) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes everywhere";
    test_support::RunFolderWithEmptySettings dir;
    dir.write("demo.cif", test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/report/demo.cif"));
    const std::string earlier = "an earlier report\n";
    dir.write("demo_structural_report.txt", earlier);
    ::chmod(dir.file("demo_structural_report.txt").c_str(), 0444);
    test_support::RunResult r = dir.run({"REPORT_TXT", "demo.cif"}, "");
    EXPECT_NE(r.out.find("!! demo_structural_report.txt cannot be created (Permission denied) !!"), std::string::npos)
        << r.out;
    EXPECT_EQ(r.out.find("has been created"), std::string::npos) << r.out;
    EXPECT_EQ(dir.text("demo_structural_report.txt"), earlier);

    std::filesystem::remove(dir.file("mirvante.log"));
    ::chmod(dir.path().c_str(), 0555);
    r = dir.run({}, "xx\n");
    ::chmod(dir.path().c_str(), 0755);
    EXPECT_NE(r.out.find("!! Problem opening mirvante.log file: Permission denied !!"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("other instances"), std::string::npos) << r.out;
    EXPECT_EQ(r.status, 0);
}

}  // namespace
