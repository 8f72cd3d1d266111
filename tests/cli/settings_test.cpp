// Whole-program runs: where the settings file is found and what is read from it. The
// values are seen in the debug file, which the DEBUG option word opens before the second
// reading.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string read_text(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void write_text(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// One name-value line of the debug file.
std::string debug_line(std::string label, const std::string& value) {
    if (label.size() < 32) label.resize(32, ' ');
    return " " + label + ": " + value + "\n";
}

class RunFolder {
public:
    RunFolder() {
        char tmpl[] = "/tmp/mirvante_settings_XXXXXX";
        if (::mkdtemp(tmpl) != nullptr) dir_ = tmpl;
    }
    ~RunFolder() {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    RunFolder(const RunFolder&) = delete;
    RunFolder& operator=(const RunFolder&) = delete;

    const fs::path& path() const { return dir_; }
    std::string text(const std::string& name) const { return read_text(dir_ / name); }

    // Runs the program in the folder with the words, the input on standard input, and
    // MIRVANTE and QUENDRAL set only as given; returns the console output.
    std::string run(const std::vector<std::string>& words, const std::string& input,
                    const std::vector<std::pair<std::string, std::string>>& env = {}) const {
        write_text(dir_ / "stdin.txt", input);
        const pid_t pid = ::fork();
        if (pid == 0) {
            if (::chdir(dir_.c_str()) != 0) ::_exit(126);
            const int in = ::open("stdin.txt", O_RDONLY);
            const int out = ::open("stdout.txt", O_WRONLY | O_CREAT | O_TRUNC, 0600);
            ::dup2(in, 0);
            ::dup2(out, 1);
            ::dup2(out, 2);
            ::unsetenv("MIRVANTE");
            ::unsetenv("QUENDRAL");
            for (const auto& [name, value] : env) ::setenv(name.c_str(), value.c_str(), 1);
            std::vector<char*> argv = {const_cast<char*>(MIRVANTE_BIN)};
            for (const std::string& w : words) argv.push_back(const_cast<char*>(w.c_str()));
            argv.push_back(nullptr);
            ::execv(MIRVANTE_BIN, argv.data());
            ::_exit(127);
        }
        int raw = 0;
        ::waitpid(pid, &raw, 0);
        status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        std::string out = read_text(dir_ / "stdout.txt");
        fs::remove(dir_ / "stdin.txt");
        fs::remove(dir_ / "stdout.txt");
        return out;
    }
    int status() const { return status_; }

private:
    fs::path dir_;
    mutable int status_ = -1;
};

const std::string kSettings =
    "[USER]\n"
    "name = Someone\n"
    "\n"
    "[ARRAYS DIMENSIONS]\n"
    "hkl_reflections = 200000\n";

const std::string kMaxRef = debug_line("Max_ref", "200000    ! Max. number of hkl reflections in a file");

TEST(SettingsFile, TheFileOfTheCurrentFolderIsRead) {
    RunFolder dir;
    write_text(dir.path() / "mirvante.ini", kSettings);
    fs::create_directory(dir.path() / "install");
    write_text(dir.path() / "install" / "mirvante.ini", "[USER]\nname = Other\n");
    const std::string out = dir.run({"debug"}, "", {{"MIRVANTE", (dir.path() / "install").string()}});
    EXPECT_EQ(dir.status(), 0);
    EXPECT_EQ(out.find("does not exist. Default values will be used"), std::string::npos) << out;
    const std::string debug = dir.text("mirvante_debug.txt");
    EXPECT_NE(debug.find(debug_line("MIRVANTE_ini", "mirvante.ini") +
                         debug_line("MIRVANTE_css", (dir.path() / "install" / "mirvante.css").string())),
              std::string::npos)
        << debug;
    EXPECT_NE(debug.find(debug_line("USER_name", "Someone")), std::string::npos);
    EXPECT_NE(debug.find(kMaxRef), std::string::npos);
    // Read, never written.
    EXPECT_EQ(dir.text("mirvante.ini"), kSettings);
}

TEST(SettingsFile, TheInstallationFolderIsReadWhenTheCurrentFolderHasNone) {
    RunFolder dir;
    const fs::path install = dir.path() / "my install";
    fs::create_directory(install);
    write_text(install / "mirvante.ini", kSettings);
    // Quoted as a shell would need it, with single quotes and a closing separator.
    std::string quoted = install.string();
    quoted.insert(quoted.begin(), '\'');
    quoted += "/'";
    const std::string out = dir.run({"debug"}, "", {{"MIRVANTE", quoted}});
    EXPECT_EQ(out.find("does not exist. Default values will be used"), std::string::npos) << out;
    const std::string debug = dir.text("mirvante_debug.txt");
    EXPECT_NE(debug.find(debug_line("MIRVANTE_ini", (install / "mirvante.ini").string())), std::string::npos)
        << debug;
    EXPECT_NE(debug.find(kMaxRef), std::string::npos);
}

TEST(SettingsFile, AMissingFileIsToldOnceAndTheRunGoesOn) {
    RunFolder dir;
    const std::string nowhere = (dir.path() / "nowhere").string();
    // No keyboard input at all: the pause must not hang.
    const std::string out = dir.run({}, "", {{"MIRVANTE", nowhere}});
    EXPECT_EQ(dir.status(), 0);
    const std::string told = "   \n  !! " + nowhere +
                             "/mirvante.ini does not exist. Default values will be used !!\n   \n   \n"
                             "   Press <Enter> key to continue.\n";
    EXPECT_EQ(out.substr(0, told.size()), told);
    EXPECT_EQ(out.find("does not exist", told.size()), std::string::npos);  // stage "2" is silent
}

TEST(SettingsFile, WithoutVariablesAndWithoutFileNothingIsTold) {
    RunFolder dir;
    const std::string out = dir.run({"debug"}, "");
    EXPECT_EQ(dir.status(), 0);
    EXPECT_EQ(out.find("mirvante.ini"), std::string::npos) << out;
    EXPECT_NE(dir.text("mirvante_debug.txt").find("\n No environment variable defined for MIRVANTE.\n"),
              std::string::npos);
}

TEST(SettingsFile, ThePlottingProgramFolderIsLookedInLast) {
    RunFolder dir;
    fs::create_directory(dir.path() / "plot");
    write_text(dir.path() / "plot" / "mirvante.ini", kSettings);
    dir.run({"debug"}, "", {{"QUENDRAL", (dir.path() / "plot").string()}});
    const std::string debug = dir.text("mirvante_debug.txt");
    EXPECT_NE(debug.find(debug_line("MIRVANTE_ini", (dir.path() / "plot" / "mirvante.ini").string())),
              std::string::npos)
        << debug;
    EXPECT_NE(debug.find(debug_line("Quendral_exe", (dir.path() / "plot" / "quendral").string())), std::string::npos);
    EXPECT_NE(debug.find(kMaxRef), std::string::npos);
}

}  // namespace
