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

#include "base/Stop.h"
#include "tests/cli/cli_run.h"
#include "tests/support/cif_reader.h"

namespace {

// The program started in a child process in the folder, with the words, its standard input
// and output on pipes; cap, when given, limits every file it writes to that many bytes (as
// `ulimit -f` does, SIGXFSZ ignored; pipes are not touched by it).
struct Child {
    pid_t pid = -1;
    int in = -1;   // the program's standard input
    int out = -1;  // its standard output and error
};

Child start_child(const test_support::RunFolder& dir, const std::vector<std::string>& words,
                  const rlim_t* cap = nullptr) {
    int in[2], out[2];
    if (::pipe(in) != 0) return {};
    if (::pipe(out) != 0) {
        ::close(in[0]);
        ::close(in[1]);
        return {};
    }
    std::vector<std::string> argv_words = {MIRVANTE_BIN};
    argv_words.insert(argv_words.end(), words.begin(), words.end());
    std::vector<char*> argv;
    for (std::string& w : argv_words) argv.push_back(w.data());
    argv.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (cap) {
            ::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{*cap, *cap};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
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
    return {pid, in[1], out[0]};
}

// Runs the program in the folder with the words and the input, under a cap of cap bytes per
// file written, to its end: its exit status (-1 when it did not end by itself) and its output.
test_support::RunResult run_capped_to_its_end(const test_support::RunFolder& dir, const std::vector<std::string>& words,
                                              const std::string& input, rlim_t cap) {
    const Child child = start_child(dir, words, &cap);
    if (child.pid < 0) return {-1, "no child"};
    ::signal(SIGPIPE, SIG_IGN);
    if (::write(child.in, input.data(), input.size()) < 0) {
        // The program may end before it reads everything.
    }
    ::close(child.in);
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = ::read(child.out, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
    ::close(child.out);
    int raw = 0;
    ::waitpid(child.pid, &raw, 0);
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, text};
}

std::string run_capped(const test_support::RunFolder& dir, const std::vector<std::string>& words,
                       const std::string& input, rlim_t cap) {
    return run_capped_to_its_end(dir, words, input, cap).out;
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

// 3,000 single reflections of a twinned crystal in HKLF 5 form, of components 1 and 2.
void write_twinned_reflections(const test_support::RunFolder& dir) {
    std::string text;
    char line[64];
    for (int i = 0; i < 3000; ++i) {
        std::snprintf(line, sizeof line, "%4d%4d%4d%8.2f%8.2f%4d\n", i % 19 - 9, (i / 19) % 19 - 9, 1 + (i / 361) % 10,
                      1.0 + (i * 37) % 997, 1.0 + (i * 11) % 9, 1 + i % 2);
        text += line;
    }
    dir.write("twin.hkl", text + "   0   0   0    0.00    0.00   0\n");
}

// A refinement list of 3,000 reflections that agree with their model (no outlier to list).
void write_fcf(const test_support::RunFolder& dir) {
    std::string text = "data_big\n_cell_length_a 10\n_cell_length_b 11\n_cell_length_c 12\n_cell_angle_alpha 90\n"
                       "_cell_angle_beta 95\n_cell_angle_gamma 90\nloop_\n _refln_index_h\n _refln_index_k\n"
                       " _refln_index_l\n _refln_F_squared_calc\n _refln_F_squared_meas\n _refln_F_squared_sigma\n"
                       " _refln_observed_status\n";
    char line[96];
    for (int i = 0; i < 3000; ++i) {
        const double f2 = 100.0 + (i * 37) % 997;
        std::snprintf(line, sizeof line, "%d %d %d %.2f %.2f 5.00 o\n", i % 19 - 9, (i / 19) % 19 - 9, 1 + (i / 361) % 10,
                      f2, f2 + i % 5);
        text += line;
    }
    dir.write("big.fcf", text);
}

// A structure solution of 300 atoms with the cell file that goes with it.
void write_solution(const test_support::RunFolder& dir) {
    dir.write("struct.cif",
              "data_s\n_cell_length_a 10.0012(10)\n_cell_length_b 11.0011(11)\n_cell_length_c 12.0010(12)\n"
              "_cell_angle_alpha 90\n_cell_angle_beta 100.012(10)\n_cell_angle_gamma 90\n");
    std::string res = "TITL P21/c\nCELL 0.71073 10.00 11.00 12.00 90.00 100.00 90.00\n"
                      "ZERR 4.00 0.00 0.00 0.00 0.00 0.00 0.00\nLATT 1\nSYMM -X, 1/2+Y, 1/2-Z\nSFAC C H N O\n"
                      "UNIT 24 16 4 8\nL.S. 4\nFVAR 1.0000\n";
    char line[96];
    for (int i = 1; i <= 300; ++i) {
        std::snprintf(line, sizeof line, "C%-3d  1  %8.5f  %8.5f  %8.5f  11.00000  0.05000\n", i, (i % 97) / 100.0,
                      (i % 89) / 100.0, (i % 83) / 100.0);
        res += line;
    }
    dir.write("import.res", res + "HKLF 4\nEND\n");
    dir.write("import.hkl", "   1   0   0  100.00    2.00\n");
    dir.write("mirvante.ini", "[CREATE INS]\ntemperature = 100K\n");
}

// The hydrogen atoms of 40 water molecules.
void write_water(const test_support::RunFolder& dir) {
    std::string text;
    char line[96];
    for (int i = 0; i < 80; ++i) {
        std::snprintf(line, sizeof line, "H%dO%d  2  0.10000  0.20000  0.30000  1.00000  0.05000\n", i % 2 + 1, i / 2 + 1);
        text += line;
    }
    dir.write("hatoms.out", text);
}

const std::string kNaCl =
    "CELL 5.6402 5.6402 5.6402 90 90 90\nSPGR F m -3 m\nWAVE 1.5406\nATOM Na1 Na 0 0 0 1.263 1.0\n"
    "ATOM Cl1 Cl 0.5 0.5 0.5 1.026 1.0\n";

// The settings of a run under a small cap: neither log nor journal.
const std::string kNoLog = "[OPTIONS]\nLogFile = 0\nCflFile = 0\n";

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
    // Under the cap the log and the journal could not be written either: a failed log stops the
    // run at its first keyword, before the writer tried.
    dir.write("mirvante.ini", kNoLog + dir.text("mirvante.ini"));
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
             "import.cif file has been created."},
        Road{"TwinSplitFile", {}, {}, "FILE_HKLF5 twin.hkl NOR\nxx\n", "twin_NOR.hkl", 16384,
             "twin_NOR.hkl file has been created", write_twinned_reflections},
        Road{"ReflectionsOfAnFcf", {}, {}, "READ_FCF big.fcf CREATE_HKL\nxx\n", "big_fcf_sx.hkl", 16384,
             "has been created", write_fcf, "Unable to write big_fcf_sx.hkl"},
        Road{"PatternFile", {}, {}, kNaCl + "GEN_HKL 2THETA_MIN=10 2THETA_MAX=100 PAT\nxx\n", "mirvante_pat_x.prf", 65536,
             "diffraction pattern has been created", nullptr},
        Road{"InstructionsFromASolution", {}, {"SOLVE_TO_INS"}, "", "job.ins", 4096, "file for SHELXL has been created",
             write_solution, "job.ins can not be created"},
        Road{"WaterFragment", {}, {}, "WATER_H\nxx\n", "hatoms_out.ins", 1024, "has been created", write_water}),
    [](const ::testing::TestParamInfo<Road>& info) { return std::string(info.param.name); });

// The sorted file of a run killed at the range question, or whose answer gives no range, is
// the earlier one: the output is opened only after the answer.
TEST(WholeFilesSort, ARunEndedAtTheRangeQuestionKeepsTheEarlierFile) {
    test_support::RunFolderWithEmptySettings dir;
    write_reflections(dir);
    const std::string earlier = "an earlier sorted file\n";
    dir.write("big_sort_stl.hkl", earlier);
    const std::string script = "CELL 10 11 12 90 95 90\nWAVE 0.71073\nFILE big.hkl\nSORT stl\n";

    const test_support::RunResult ended = dir.run({}, script + "no range\nxx\n");
    EXPECT_NE(ended.out.find("Enter expected (sinTheta/lambda) min. and max. values"), std::string::npos) << ended.out;
    EXPECT_EQ(ended.out.find("has been created"), std::string::npos) << ended.out;
    EXPECT_NE(ended.out.find(">>> big_sort_stl.hkl file is not written."), std::string::npos) << ended.out;
    EXPECT_EQ(dir.text("big_sort_stl.hkl"), earlier);

    const Child child = start_child(dir, {});
    ASSERT_GE(child.pid, 0);
    ASSERT_EQ(::write(child.in, script.data(), script.size()), static_cast<ssize_t>(script.size()));
    // Killed once it waits for the answer (stdin stays open, so it waits).
    std::string text;
    char buffer[4096];
    for (ssize_t n; text.find("min. and max. values") == std::string::npos &&
                    (n = ::read(child.out, buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    ::kill(child.pid, SIGKILL);
    ::waitpid(child.pid, nullptr, 0);
    ::close(child.in);
    ::close(child.out);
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
    dir.write("mirvante.ini", kNoLog);
    const std::string out = run_capped(dir, {},
                                       "ACTA\nCELL 5.4321 6.1234 7.3456 90 95.12 90\nSPGR P 21/c\nWAVE 0.71073\n"
                                       "ATOM C1 C 0.1 0.2 0.3\nATOM O1 O 0.3 0.2 0.1\nDIST\nEND\n",
                                       1024);
    EXPECT_EQ(count_of(out, "!! mirvante.cif cannot be written (File too large): it is cut short there and written no further !!"), 1u)
        << out;
    EXPECT_NE(out.find("Input command: DIST"), std::string::npos) << out;
}

// A command file whose step cannot write its file for want of room fails that step, and the
// run ends failed: the sorted and re-indexed reflection files are named with the cause and left
// under no name; the session CIF and the log, kept for the whole run, are said to be cut short
// where the write stopped (the step that wrote them is the failed one), and the end lines no
// longer say that they hold the results.
TEST(WholeFilesRun, AFullDiskFailsTheStepAndNoFileIsLeftCutUnsaid) {
    struct Case {
        const char* name;
        std::string settings, script, answers;
        rlim_t cap;
        std::string failure;      // the line that says the file was not written whole
        std::string gone;         // a file that must not stand under its name ("" for none)
        std::string cut;          // a run-long file left cut short, as said
        std::string end_line;     // the end line that must not show
    };
    const std::string& no_log = kNoLog;
    const std::vector<Case> cases = {
        {"SORT", no_log, "READ_INS thpp.ins\nREAD_HKL thpp.hkl\nSORT STL\n", "0 0\n", 65536,
         "!! thpp_sort_stl.hkl cannot be written (File too large) !!", "thpp_sort_stl.hkl", "",
         "thpp_sort_stl.hkl file has been created."},
        {"MAT", no_log, "READ_INS thpp.ins\nREAD_HKL thpp.hkl\nMAT 1 0 0 0 1 0 0 0 1\n", "\n", 65536,
         "!! thpp_trans.HKL cannot be written (File too large) !!", "thpp_trans.HKL", "",
         "HKL file after matrix transformation"},
        {"ACTA", no_log, "ACTA\nREAD_INS thpp.ins\n", "", 4096,
         "!! mirvante.cif cannot be written (File too large): it is cut short there and written no further !!", "",
         "mirvante.cif", "Results in CIF format are stored in mirvante.cif file."},
        {"the log", "[OPTIONS]\nLogFile = 1\nCflFile = 0\n", "READ_INS thpp.ins\nREAD_HKL thpp.hkl\nSORT STL\n",
         "0 0\n", 4096, "!! mirvante.log cannot be written (File too large): it is cut short !!", "", "mirvante.log",
         "All MIRVANTE results are stored in mirvante.log file."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test_support::RunFolder dir;
        dir.write("mirvante.ini", c.settings);
        dir.write("thpp.ins", test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/real/shelx/thpp.ins"));
        dir.write("thpp.hkl", test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/real/shelx/thpp.hkl"));
        dir.write("job.cfl", c.script);
        const test_support::RunResult r = run_capped_to_its_end(dir, {"job.cfl"}, c.answers, c.cap);
        EXPECT_EQ(r.status, base::FAILED_RUN_STATUS) << r.out;
        EXPECT_EQ(count_of(r.out, c.failure), 1u) << r.out;
        EXPECT_EQ(r.out.find(c.end_line), std::string::npos) << r.out;
        if (!c.gone.empty()) EXPECT_FALSE(dir.has(c.gone));
        if (!c.cut.empty()) EXPECT_LE(dir.text(c.cut).size(), c.cap);
        // Nothing is left half written under a hidden name either.
        for (const std::string& name : dir.left()) EXPECT_NE(name.front(), '.') << name;
    }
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
    // A log that cannot be opened stops the run as a failure.
    EXPECT_EQ(r.status, base::FAILED_RUN_STATUS);
}

// A session CIF made read-only while the run holds it open (as a user who may not write it then):
// the steps that would rewrite it (a value replaced, a refused CELL file given back) leave it as
// it stands and say so, and the later items are still written: the file is the same run's
// without those lines, as gemmi reads it.
TEST(WholeFilesReadOnly, ASessionCifMadeReadOnlyGoesOnTakingTheLaterItems) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes everywhere";
    const std::string rutile = test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/real/cif/TiO2_rutile.cif");
    const std::string bad = "data_b\n_cell_length_a 5\n_cell_length_b 5\n_cell_length_c 5\n_cell_angle_alpha 90\n"
                            "_cell_angle_beta 90\n_cell_angle_gamma 200\n";
    test_support::RunFolderWithEmptySettings dir, plain;
    for (test_support::RunFolder* d : {static_cast<test_support::RunFolder*>(&dir), static_cast<test_support::RunFolder*>(&plain)}) {
        d->write("TiO2_rutile.cif", rutile);
        d->write("bad.cif", bad);
    }
    const test_support::RunResult r =
        dir.run({}, "ACTA\nREAD_CIF TiO2_rutile.cif\nSYST chmod 444 mirvante.cif\nZUNIT 3\nCELL bad.cif\nWAVE 1.5406\nEND\n");
    const test_support::RunResult p = plain.run({}, "ACTA\nREAD_CIF TiO2_rutile.cif\nWAVE 1.5406\nEND\n");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(p.status, 0) << p.out;
    EXPECT_NE(r.out.find("!! mirvante.cif cannot be rewritten (Permission denied): these values are in the listing only !!"),
              std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("cannot be opened again"), std::string::npos) << r.out;
    const cif_reader::Reading got = cif_reader::read(dir.file("mirvante.cif"));
    const cif_reader::Reading want = cif_reader::read(plain.file("mirvante.cif"));
    if (got.status == 77) MIRVANTE_READER_MISSING("python3-gemmi") << "gemmi is not installed";
    ASSERT_EQ(got.status, 0) << got.out;
    ASSERT_EQ(want.status, 0) << want.out;
    EXPECT_EQ(got.values, want.values);
    EXPECT_EQ(cif_reader::texts(got, "_diffrn_radiation_wavelength"), std::vector<std::string>{"1.54059"});
    ::chmod(dir.file("mirvante.cif").c_str(), 0644);
}

}  // namespace
