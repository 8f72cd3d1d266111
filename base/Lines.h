// The one rule of an empty line, for every reader of a typed or scripted line (the keyword
// prompt, a command file, a question's answer, the wait for Enter): a line that holds only
// blanks, tabs and carriage returns is empty, as a line of nothing is. An editor or a script
// may leave a tab where a user sees an empty line, and a file written with CR CR LF line ends
// leaves a carriage return on each line once the line end is taken off.
//
// The one rule of an empty line for every reader of a typed or scripted line (blanks, tabs and
// carriage returns), of its end blanks and of its text (`line_text`).
#pragma once

#include <string_view>

namespace base {

inline constexpr std::string_view LINE_BLANKS = " \t\r";

inline bool is_empty_line(std::string_view line) { return line.find_first_not_of(LINE_BLANKS) == std::string_view::npos; }

// The line without the blanks of the same rule that end it: the carriage return a CR CR LF
// line end leaves on a keyword line is no part of its last word (a file name).
inline std::string_view without_end_blanks(std::string_view line) {
    const std::size_t last = line.find_last_not_of(LINE_BLANKS);
    return last == std::string_view::npos ? std::string_view() : line.substr(0, last + 1);
}

// The text of a typed or scripted line as its reader takes it: the line without the blanks of
// the same rule that begin and end it. A keyword line and the answer to every question (yes or
// no, a file name, a choice, numbers) are read by this one rule, so that "y" followed by a
// carriage return or a tab, or led by a tab, answers as "y" does.
inline std::string_view line_text(std::string_view line) {
    line = without_end_blanks(line);
    const std::size_t first = line.find_first_not_of(LINE_BLANKS);
    return first == std::string_view::npos ? std::string_view() : line.substr(first);
}

}  // namespace base
