// Whole-program runs: the built program (MIRVANTE_BIN) in a private folder, a script on its
// standard input, its standard output and error collected, the environment as each run asks.
#pragma once

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "../base/temp_folder.h"

extern char** environ;

namespace test_support {

// How a run ended and what it wrote on its standard output and error.
struct RunResult {
    int status = -1;  // the exit status; -1 when the program did not end by itself
    std::string out;
};

// Variables set for one run, as name and value.
using EnvAdditions = std::vector<std::pair<std::string, std::string>>;

// The variables that name where the settings file is looked for: unset for a run unless it
// sets them, so that no settings of the machine running the tests are read.
inline const std::vector<std::string>& settings_variables() {
    static const std::vector<std::string> names = {"MIRVANTE", "QUENDRAL"};
    return names;
}

// A private folder in which the program runs; removed with what the runs left in it. Its
// standard input and output are kept beside it, so that the folder holds only what the
// program wrote.
class RunFolder {
public:
    // The folder's own name is "run" unless given (some runs read it, as a sample folder).
    explicit RunFolder(const std::string& name = "run") : dir_(std::filesystem::path(root_.path()) / name) {
        if (root_.path().empty()) throw std::runtime_error("no temporary folder for the run");
        std::filesystem::create_directory(dir_);
    }
    RunFolder(const RunFolder&) = delete;
    RunFolder& operator=(const RunFolder&) = delete;

    const std::filesystem::path& path() const { return dir_; }
    std::string file(const std::string& name) const { return (dir_ / name).string(); }
    std::string text(const std::string& name) const { return read_file(file(name)); }
    bool has(const std::string& name) const { return std::filesystem::exists(dir_ / name); }
    void write(const std::string& name, const std::string& content) const { write_file(file(name), content); }

    // The names of what the runs left in the folder.
    std::set<std::string> left() const {
        std::set<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(dir_)) names.insert(e.path().filename().string());
        return names;
    }

    // Runs the program in the folder with the words; input is its standard input. The
    // environment is this one without the variables in unset and with those in set.
    RunResult run(const std::vector<std::string>& words, const std::string& input, const EnvAdditions& set = {},
                  const std::vector<std::string>& unset = settings_variables()) const {
        const std::string in_file = root_.file("stdin");
        const std::string out_file = root_.file("stdout");
        write_file(in_file, input);

        std::vector<std::string> env;
        for (char** e = environ; *e != nullptr; ++e) {
            const std::string entry = *e;
            const std::string name = entry.substr(0, entry.find('='));
            const bool dropped = std::find(unset.begin(), unset.end(), name) != unset.end() ||
                                 std::any_of(set.begin(), set.end(), [&](const auto& s) { return s.first == name; });
            if (!dropped) env.push_back(entry);
        }
        for (const auto& [name, value] : set) env.push_back(name + "=" + value);
        std::vector<char*> envp;
        for (std::string& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        std::vector<std::string> argv_words = {MIRVANTE_BIN};
        argv_words.insert(argv_words.end(), words.begin(), words.end());
        std::vector<char*> argv;
        for (std::string& w : argv_words) argv.push_back(w.data());
        argv.push_back(nullptr);

        RunResult r;
        const pid_t pid = ::fork();
        if (pid == 0) {
            if (::chdir(dir_.c_str()) != 0) ::_exit(126);
            const int in = ::open(in_file.c_str(), O_RDONLY | O_CLOEXEC);
            const int out = ::open(out_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
            if (in < 0 || out < 0) ::_exit(126);
            ::dup2(in, 0);
            ::dup2(out, 1);
            ::dup2(out, 2);
            ::execve(MIRVANTE_BIN, argv.data(), envp.data());
            ::_exit(127);
        }
        if (pid > 0) {
            int raw = 0;
            ::waitpid(pid, &raw, 0);
            r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
            r.out = read_file(out_file);
        }
        std::error_code ec;
        std::filesystem::remove(in_file, ec);
        std::filesystem::remove(out_file, ec);
        return r;
    }

private:
    TempFolder root_;
    std::filesystem::path dir_;
};

// A run folder that holds an empty settings file: the defaults, and no warning about a
// missing file waiting for Enter.
class RunFolderWithEmptySettings : public RunFolder {
public:
    RunFolderWithEmptySettings() { write("mirvante.ini", ""); }
};

// A real CIF of tests/data/real/cif, whole.
inline std::string real_cif_text(const std::string& name) {
    return read_file(std::string(MIRVANTE_TEST_DATA) + "/real/cif/" + name);
}

// The text with `from` replaced once by `to`; the test fails when `from` is not in it.
inline std::string replaced_once(const std::string& text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at == std::string::npos) return text;
    return text.substr(0, at) + to + text.substr(at + from.size());
}

// The structural report REPORT_TXT writes of a CIF, its working-folder line aside; "(no
// report)" and what the run printed when it writes none.
inline std::string structural_report_of(const std::string& cif) {
    RunFolderWithEmptySettings dir;
    dir.write("x.cif", cif);
    const RunResult r = dir.run({"REPORT_TXT", "x.cif"}, "");
    if (!dir.has("x_structural_report.txt")) return "(no report)\n" + r.out;
    std::string kept, text = dir.text("x_structural_report.txt");
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        const std::string l = text.substr(at, end - at);
        at = end + 1;
        if (l.find("Working directory") == std::string::npos) kept += l + "\n";
    }
    return kept;
}

}  // namespace test_support
