// One run of a Python tool of tests/tools with /usr/bin/python3: its words after the tool's
// path, what it printed on its standard output, and its exit status, for the readers that check
// a written file with an independent reader (cif_reader.h, structure_reader.h, model_reader.h).
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace test_support {

struct ToolRun {
    int status = -1;  // the tool's exit status; -1 when it did not run or did not exit
    std::string out;  // its standard output
};

// The path of a tool of tests/tools ("structure_read.py").
inline std::string tool_path(const std::string& tool) {
    const std::string data = MIRVANTE_TEST_DATA;  // <source>/tests/data
    return data.substr(0, data.rfind('/')) + "/tools/" + tool;
}

// Runs "python3 <tool path> words..."; exec_failed is the status given when python3 itself
// cannot be started.
inline ToolRun run_tool(const std::string& tool, const std::vector<std::string>& words, int exec_failed) {
    std::vector<std::string> argv_words = {"python3", tool_path(tool)};
    argv_words.insert(argv_words.end(), words.begin(), words.end());
    std::vector<char*> argv;
    for (std::string& w : argv_words) argv.push_back(w.data());
    argv.push_back(nullptr);
    ToolRun r;
    int fd[2];
    if (::pipe(fd) != 0) return r;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fd[0]);
        ::dup2(fd[1], 1);
        ::execv("/usr/bin/python3", argv.data());
        ::_exit(exec_failed);
    }
    ::close(fd[1]);
    if (pid < 0) {
        ::close(fd[0]);
        return r;
    }
    char buffer[4096];
    for (ssize_t n; (n = ::read(fd[0], buffer, sizeof buffer)) > 0;) r.out.append(buffer, static_cast<std::size_t>(n));
    ::close(fd[0]);
    int raw = 0;
    if (::waitpid(pid, &raw, 0) == pid && WIFEXITED(raw)) r.status = WEXITSTATUS(raw);
    return r;
}

}  // namespace test_support
