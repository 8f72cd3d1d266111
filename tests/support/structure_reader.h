// The independent-reader check of a written atom or instruction file: tests/tools/structure_read.py
// run with /usr/bin/python3 as "structure_read.py <kind> <file>" (kind "pdb", "pdb_group", "xyz" or "ins").
// Its output holds one fact per line; status 77 says that the reader is not installed, so that
// a test leaves that check out and says so.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "tests/base/output_lines.h"

namespace structure_reader {

struct Reading {
    int status = -1;  // 0 read, 2 refused, 77 no reader installed, -1 not run
    std::vector<std::string> lines;
};

inline Reading read(const std::string& kind, const std::string& path) {
    const std::string data = MIRVANTE_TEST_DATA;  // <source>/tests/data
    const std::string tool = data.substr(0, data.rfind('/')) + "/tools/structure_read.py";
    int fd[2];
    Reading r;
    if (::pipe(fd) != 0) return r;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fd[0]);
        ::dup2(fd[1], 1);
        execl("/usr/bin/python3", "python3", tool.c_str(), kind.c_str(), path.c_str(), static_cast<char*>(nullptr));
        ::_exit(77);
    }
    ::close(fd[1]);
    std::string out;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fd[0], buffer, sizeof buffer)) > 0;) out.append(buffer, static_cast<std::size_t>(n));
    ::close(fd[0]);
    int raw = 0;
    ::waitpid(pid, &raw, 0);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.lines = test_support::lines_of(out);
    return r;
}

}  // namespace structure_reader
