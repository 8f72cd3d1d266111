// The start menu, home of an interactive run: the keyword prompt, a keyword file run in the
// fixed order, the documentation texts written to files, the web site, the update, the
// tutorials and the examples. With SKIP_START_MENU set a pass goes straight to the keyword
// prompt; leaving the prompt clears it, so that the next pass shows the menu.
//
// Start menu, home of an interactive run.
#pragma once

#include <string>
#include <string_view>

// The menu loop. Ends the program through a stop choice ("0", "X", "XX", "EXIT"), the update
// choice, the end of input at the menu (taken as "0"), or a routine called from here.
[[noreturn]] void start_menu();

namespace START_MENU {

// The answer as the menu compares it: its first four characters, left-adjusted, upper-cased,
// without trailing blanks; "1" (the default) for a blank answer.
std::string menu_choice(std::string_view line);

// A documentation text takes over the log unit: the unit is closed and the file opened on it
// from its start. A file of that name in another letter case is the same file, and is the one
// written. False, after "  !! <name> cannot be created (<cause>) !!" between empty lines, when
// the file cannot be opened: the text then goes to the screen alone.
bool open_documentation_file(std::string_view name);

}  // namespace START_MENU
