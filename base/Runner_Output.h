// A program run with its standard output sent to a file (for archivers that unpack to their
// output). Kept apart from Runner.h so that its few callers alone depend on it.
#pragma once

#include <string>
#include <vector>

namespace base {

// Starts argv[0] (searched on PATH) with its standard output written to the file at path
// (created with mode 0600 or truncated; a symbolic link there is not followed) and waits.
// Returns its exit status as run_program does, or -1 when the file could not be opened or the
// program could not be started.
int run_program_to_file(const std::vector<std::string>& argv, const std::string& path);

}  // namespace base
