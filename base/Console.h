// The console: buffered standard output with an open-line state, and line reads from
// standard input. Output is flushed before every read and at the stop (and at exit, when it
// still goes to the standard output).
//
// Buffered console output, line reads from standard input (a line given back is read first; whether
// the input is a terminal).
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

namespace base::console {

// Appends text to the current line (the line stays open).
void write(std::string_view text);
// Ends the current line (writes the line end, even for an empty line).
void end_line();
// write(text) then end_line().
void write_line(std::string_view text);
// Moves the output position n columns to the right on the open line: the blanks appear only
// when more text follows on that line; a line end drops them.
void skip(int n);
// True while a non-advancing write left the line open.
bool line_open();
// Ends an open line, if any.
void end_pending();
void flush();
// Reads one line from standard input, without its line end and without one trailing CR.
// Returns 0, < 0 at end of input, > 0 on a read error. Flushes the output first.
int read_line(std::string& line);
// Gives a line read back to the input: the next read_line returns it before any other line.
void unread_line(std::string line);
// True when standard input is a terminal (a person answers the prompts); false for a pipe, a
// file and an input set by set_input unless that call says otherwise.
bool input_is_terminal();

// Test hooks: redirect the console to other streams (nullptr restores the standard ones).
void set_output(std::ostream* out);
void set_input(std::istream* in, bool terminal = false);

}  // namespace base::console
