// Programs started by the system: always an argument vector, never a shell line built
// from names or settings. Only running the user's own command line uses the shell.
//
// Programs started by argument vector (also with the standard output sent to a file); the user's
// shell line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace base {

// Starts argv[0] (searched on PATH) with its arguments and waits for it.
// Returns its exit status (128 + the signal number for a program killed by a signal, as a
// shell reports it), or -1 when it could not be started. The console is flushed first.
int run_program(const std::vector<std::string>& argv);
// The same run with standard input /dev/null: a program that would ask a question on an
// error (a LaTeX engine) meets the end of its input instead of taking the lines of a command
// script that the program itself is reading.
int run_program_without_input(const std::vector<std::string>& argv);
// Starts it without waiting; returns true when it was started. Its standard input is
// /dev/null (it cannot take the lines of a command script); it is reaped by a later start or run.
bool start_program(const std::vector<std::string>& argv);
// Runs the user's own command line through /bin/sh -c and waits: its exit status, or -1.
int run_shell(const std::string& command_line);
// Splits a program setting into its words once: blanks (and tabs) separate, double quotes
// group and are removed ("" is an empty word).
std::vector<std::string> split_words(std::string_view setting);

// Starts argv[0] (searched on PATH) with its standard output written to the file at path
// (created with mode 0600 or truncated; a symbolic link there is not followed) and waits: for
// archivers that unpack to their output. Returns its exit status as run_program does, or -1
// when the file could not be opened or the program could not be started.
int run_program_to_file(const std::vector<std::string>& argv, const std::string& path);

}  // namespace base
