// Small shell programs that stand in for outside tools, and a PATH that finds them first.
#pragma once

#include <stdlib.h>
#include <sys/stat.h>

#include <unistd.h>

#include <filesystem>
#include <optional>
#include <sstream>
#include <string>

#include "temp_folder.h"

namespace test_support {

// Writes an executable shell program: "#!/bin/sh" and then the body.
inline void write_program(const std::string& path, const std::string& body) {
    write_file(path, "#!/bin/sh\n" + body);
    ::chmod(path.c_str(), 0755);
}

// Puts a folder in front of PATH while it lives; PATH is as before afterwards.
class PathInFront {
public:
    explicit PathInFront(const std::string& folder) {
        const char* path = ::getenv("PATH");
        if (path != nullptr) saved_ = path;
        ::setenv("PATH", (folder + ":" + saved_.value_or("")).c_str(), 1);
    }
    ~PathInFront() {
        if (saved_) {
            ::setenv("PATH", saved_->c_str(), 1);
        } else {
            ::unsetenv("PATH");
        }
    }
    PathInFront(const PathInFront&) = delete;
    PathInFront& operator=(const PathInFront&) = delete;

private:
    std::optional<std::string> saved_;
};

// The program's full path when an executable of that name is on PATH, or an empty text
// (tests that need an installed tool skip without it).
inline std::string program_on_path(const std::string& name) {
    const char* path = ::getenv("PATH");
    if (path == nullptr) return {};
    std::stringstream dirs(path);
    for (std::string dir; std::getline(dirs, dir, ':');) {
        const std::filesystem::path p = std::filesystem::path(dir) / name;
        if (!dir.empty() && ::access(p.c_str(), X_OK) == 0) return p.string();
    }
    return {};
}

}  // namespace test_support
