// The independent-reader check of a written CIF: tests/tools/cif_read.py run with
// /usr/bin/python3 on the file. Its output holds one line per data name,
// "<name in lower case>": [values...], so a test compares the lines of the names it asks for.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>
#include <string>
#include "tests/support/reader_missing.h"

namespace cif_reader {

struct Reading {
    int status = -1;  // 0 read, 2 refused, 77 no reader installed, -1 not run
    std::string out;  // the JSON text
    // The line of each data name: its JSON array of values.
    std::map<std::string, std::string> values;
};

inline std::string tool_path() {
    const std::string data = MIRVANTE_TEST_DATA;  // <source>/tests/data
    return data.substr(0, data.rfind('/')) + "/tools/cif_read.py";
}

inline Reading read(const std::string& path) {
    Reading r;
    int fd[2];
    if (::pipe(fd) != 0) return r;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fd[0]);
        ::dup2(fd[1], 1);
        const std::string tool = tool_path();
        execl("/usr/bin/python3", "python3", tool.c_str(), path.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(fd[1]);
    char buffer[4096];
    for (ssize_t n; (n = ::read(fd[0], buffer, sizeof buffer)) > 0;) r.out.append(buffer, static_cast<std::size_t>(n));
    ::close(fd[0]);
    int raw = 0;
    if (pid > 0 && ::waitpid(pid, &raw, 0) == pid && WIFEXITED(raw)) r.status = WEXITSTATUS(raw);
    std::size_t at = 0;
    while (at < r.out.size()) {
        std::size_t end = r.out.find('\n', at);
        if (end == std::string::npos) end = r.out.size();
        const std::string line = r.out.substr(at, end - at);
        at = end + 1;
        if (line.size() < 4 || line[0] != '"' || line[1] != '_') continue;
        const std::size_t colon = line.find("\": [");
        if (colon == std::string::npos) continue;
        std::string value = line.substr(colon + 3);
        if (!value.empty() && value.back() == ',') value.pop_back();
        r.values[line.substr(1, colon - 1)] = value;
    }
    return r;
}

}  // namespace cif_reader

// Reads the file with the independent readers; the test is skipped when none is installed.
#define READ_WITH_INDEPENDENT_READER(reading, path)                                          \
    const cif_reader::Reading reading = cif_reader::read(path);                              \
    if ((reading).status == 77) MIRVANTE_READER_MISSING("python3-gemmi python3-pycifrw") << "no independent CIF reader is installed";   \
    ASSERT_EQ((reading).status, 0) << (reading).out
