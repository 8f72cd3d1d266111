// The one rule of an empty line, for every reader of a typed or scripted line (the keyword
// prompt, a command file, a question's answer, the wait for Enter): a line that holds only
// blanks and tabs is empty, as a line of nothing is. An editor or a script may leave a tab
// where a user sees an empty line.
#pragma once

#include <string_view>

namespace base {

inline bool is_empty_line(std::string_view line) { return line.find_first_not_of(" \t") == std::string_view::npos; }

}  // namespace base
