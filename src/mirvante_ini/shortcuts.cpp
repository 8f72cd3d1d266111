// The settings section "[USER SHORTCUTS]": up to ten words typed at the keyword prompt and
// the keyword lines that replace them, one "word = keyword line" per line.
//
// The lines are read raw: the word is the text before the first "=" as written (leading
// blanks and case kept), the keyword line the text after it up to a "!" that follows the "="
// (a "!" before the "=" belongs to the word). A blank line or a line without "=" ends the
// block; entries past the tenth are not read.
#include <string>

#include "base/Fields.h"
#include "base/Text.h"
#include "src/mirvante_ini.h"
#include "src/mirvante_mod.h"

namespace SETTINGS_FILE {

namespace {

using namespace USER_MODULE;

constexpr std::size_t SHORTCUT_LENGTH = 64;
constexpr std::size_t DUMP_WORD_WIDTH = 20;

}  // namespace

void shortcuts_begin() { NB_SHORTCUTS = 0; }

void shortcuts_key_block() {
    int n = 0;
    BlockLine block_line;
    // A "!" before the "=" belongs to the keyword: the lines are taken as read.
    while (next_block_line(block_line, Comments::AsRead)) {
        const std::string& line = block_line.raw;
        const std::size_t equal = line.find('=');
        if (n == MAX_SHORTCUTS) break;
        const std::size_t bang = line.find('!');
        const std::size_t end = bang != std::string::npos && bang > equal ? bang : line.size();
        ++n;
        READ_LINE = line;
        SHORTCUT_KW(n) = base::trim(base::cut(std::string_view(line).substr(0, equal), SHORTCUT_LENGTH));
        // Cut to its field first, blanks after the "=" included, then left-adjusted.
        const std::string details = base::cut(std::string_view(line).substr(equal + 1, end - equal - 1), SHORTCUT_LENGTH);
        SHORTCUT_DETAILS(n) = base::trim(without_leading_blanks(details));
    }
    NB_SHORTCUTS = n;
}

void shortcuts_end() {
    if (!dumping()) return;
    for (int n = 1; n <= NB_SHORTCUTS; ++n)
        dump("User shortcut #" + base::fmt_I(n, 2),
             base::pad(SHORTCUT_KW(n), DUMP_WORD_WIDTH) + " = " + base::trim(SHORTCUT_DETAILS(n)));
}

}  // namespace SETTINGS_FILE
