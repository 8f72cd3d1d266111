// The keyword shell: the keyword loop of the keyboard and of a command file named on the
// command line, the keyword dispatcher that runs the action of each recognised keyword, the
// normal end of the program and the reset to the start-up state.
//
// Keyword loop, dispatcher and its groups, reset.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/Action.h"
#include "src/read_CFL.h"
#include "src/keyword_args.h"

// The keyword loop. INPUT_STRING is the mode word: "keyboard" reads lines typed at the
// prompt " > Enter keyword: "; "file" reads the command file that the caller opened on
// unit 59 (the loop never closes it). Any other word returns at once.
//
// Each line is left-adjusted; its typed text is kept for the interpreters (file names keep
// their case) and its upper-cased form is what the loop tests and echoes. Blank lines,
// lines whose first character is "!" or "#" and lines whose first word is REM are skipped;
// the text from the first "!" on is cut. The exit words END, X, Q, 0 and any line beginning
// QUIT, EXIT or STOP leave the loop (SKIP_START_MENU becomes false); XX, QQ, 00, XXX, QQQ and
// 000 end the program. A user shortcut word stands for its whole line. Every other line is
// echoed, handed to the data-keyword interpreter, to the command-keyword interpreter when
// the first does not know it, and then to the dispatcher with its first word; a keyword that
// neither interpreter knows is reported instead.
//
// Keyboard mode closes the two journals (units 44 and 45) on entry; the end of input at the
// prompt ends the program as XX does. In file mode the end of the file returns, and a read
// error is reported and returns. Leaving the loop closes unit 11.
void INTERACTIVE_MODE(std::string_view INPUT_STRING);

// The keyword dispatcher: runs the action of the group whose aliases hold the keyword (the
// first word of the line, compared upper-cased, trailing blanks and one trailing "=" left
// out; whole words only). A keyword of no group returns silently. Never stops by itself.
void RUN_KEYWORD_INTERACTIVE(std::string_view CURRENT_KEYWORD);

// Back to the start-up state: reflection and plot arrays freed, the built-in matrices filled
// again, the space group cleared, every default applied (MIRVANTE_INIT), the data-keyword
// interpreter's parsed line cleared and the settings file read again at stage "2".
// KEYBOARD_SESSION keeps its value. Writes no message of its own.
void RESET();

namespace INTERACTIVE {

// Unit of the command file read by the keyword loop in file mode.
inline constexpr int KEYWORD_FILE_UNIT = READ_CFL::CFL_UNIT;
// Input-file unit of the batch roads, closed when the loop is left.
inline constexpr int INPUT_FILE_UNIT = 11;
// Length of the loop's line and of the dispatcher's keyword.
inline constexpr std::size_t READ_LINE_LENGTH = KEYWORD_ARGS::READ_LINE_LENGTH;
inline constexpr std::size_t KEYWORD_LENGTH = 32;

// One group of the dispatcher: its aliases (upper case, at most 32 characters each) and its
// action, which every group has.
struct DispatchGroup {
    std::vector<std::string_view> aliases;
    base::RequiredAction action;
};

// The groups in dispatch order: the thirteen mode and debug groups first, then the action
// groups. No alias belongs to two groups.
const std::vector<DispatchGroup>& dispatch_groups();

// The group holding the keyword (upper case, trailing blanks ignored), or nullptr.
const DispatchGroup* find_dispatch_group(std::string_view keyword);

// The keyword of a line as the loop reads it: its first word, cut to 32 characters and
// upper-cased, a trailing "=" left out (CELL= is CELL).
std::string line_keyword(std::string_view line);

// Whether a line (upper case, trimmed) is an exit word of the loop: none, one that leaves the
// loop, one that ends the program.
enum class ExitWord { None, Leave, EndOfProgram };
ExitWord exit_word(std::string_view line);

// One line of a command list run as the loop runs it: echoed, interpreted and dispatched (a
// keyword neither interpreter knows is reported, a step not done). False for an exit word that
// leaves the loop.
bool run_command_line(const std::string& raw);

}  // namespace INTERACTIVE
