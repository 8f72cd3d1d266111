#include "base/Console.h"

#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <istream>
#include <ostream>
#include <string>
#include <utility>

namespace base::console {
namespace {

// Output collects in one buffer and reaches the stream in large pieces: a program that writes
// thousands of short lines makes a few system calls, not thousands.
constexpr std::size_t DRAIN_AT = std::size_t{1} << 16;

struct State {
    std::string buffer;
    std::ostream* out = &std::cout;
    std::istream* in = &std::cin;
    bool terminal = false;  // set_input's word for an input other than the standard one
    bool has_unread = false;
    std::string unread;  // a line given back, read again first
    bool open = false;  // a non-advancing write (or a skip) left the line open
    int pending = 0;    // blanks owed to the open line, written only if more text follows
};

void flush_at_exit();

// Never destroyed, so that writers running during static destruction still find it; the
// buffer reaches standard output through the exit handler.
State& state() {
    static State* s = [] {
        auto* created = new State;
        created->buffer.reserve(DRAIN_AT * 2);
        std::atexit(flush_at_exit);
        return created;
    }();
    return *s;
}

void drain(State& s) {
    if (s.buffer.empty()) return;
    s.out->write(s.buffer.data(), static_cast<std::streamsize>(s.buffer.size()));
    s.buffer.clear();
}

void drain_if_full(State& s) {
    if (s.buffer.size() >= DRAIN_AT) drain(s);
}

// A test that redirected the output and did not restore it has left a stream that may be gone:
// at exit only the standard output is written.
void flush_at_exit() {
    State& s = state();
    if (s.out != &std::cout) return;
    drain(s);
    s.out->flush();
}

}  // namespace

void write(std::string_view text) {
    State& s = state();
    if (!text.empty() && s.pending > 0) {
        s.buffer.append(static_cast<std::size_t>(s.pending), ' ');
        s.pending = 0;
    }
    s.buffer.append(text);
    s.open = true;
    drain_if_full(s);
}

void end_line() {
    State& s = state();
    s.buffer.push_back('\n');
    s.open = false;
    s.pending = 0;
    drain_if_full(s);
}

void write_line(std::string_view text) {
    write(text);
    end_line();
}

void skip(int n) {
    State& s = state();
    if (n > 0) s.pending += n;
    s.open = true;
}

bool line_open() { return state().open; }

void end_pending() {
    if (state().open) end_line();
}

void flush() {
    State& s = state();
    drain(s);
    s.out->flush();
}

int read_line(std::string& line) {
    State& s = state();
    flush();
    line.clear();
    if (s.has_unread) {
        s.has_unread = false;
        line.swap(s.unread);
        return 0;
    }
    if (!std::getline(*s.in, line)) {
        if (s.in->bad()) return 1;
        // End of input: nothing was read. (A failure without end of file would be a line too
        // long for a string; it is an error, not the end.)
        return s.in->eof() ? -1 : 1;
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return 0;
}

void set_output(std::ostream* out) {
    State& s = state();
    flush();
    s.out = out ? out : &std::cout;
    s.open = false;
    s.pending = 0;
}

void unread_line(std::string line) {
    State& s = state();
    s.unread = std::move(line);
    s.has_unread = true;
}

bool input_is_terminal() {
    const State& s = state();
    return s.in == &std::cin ? ::isatty(STDIN_FILENO) == 1 : s.terminal;
}

void set_input(std::istream* in, bool terminal) {
    State& s = state();
    s.in = in ? in : &std::cin;
    s.terminal = in != nullptr && terminal;
    s.has_unread = false;
    s.unread.clear();
}

}  // namespace base::console
