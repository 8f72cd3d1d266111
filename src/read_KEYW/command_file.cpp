// The first pass over a command file: records the keywords of every line through the
// data-keyword interpreter, then the command-keyword interpreter; runs nothing.
#include <string>

#include "base/Fields.h"
#include "base/Lines.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/IO_console.h"
#include "src/macros.h"
#include "src/mirvante_mod.h"
#include "src/read_CFL.h"
#include "src/read_KEYW.h"
#include "src/keyword_args.h"
#include "src/write_debug.h"

void READ_CFL_INPUT_FILE(int unit) {
    using namespace GLOBAL_VARIABLES;
    using READ_CFL::READ_CFL_LINE;

    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "READ_CFL_INPUT_FILE");

    int record = 0;
    while (true) {
        std::string line;
        IER = base::read_line(unit, line);
        if (IER < 0) return;
        ++record;
        if (IER > 0) {
            // A record that cannot be read would fail again at every try: the file ends here.
            MACROS_MODULE::ERROR_MESSAGE(base::fmt_I(record, 0));
            return;
        }
        READ_CFL_LINE = std::string(base::line_text(line));

        if (base::is_empty_line(READ_CFL_LINE) || READ_CFL_LINE.front() == '!' || READ_CFL_LINE.front() == '#') continue;
        if (const std::size_t bang = READ_CFL_LINE.find('!'); bang != std::string::npos) {
            READ_CFL_LINE = base::trim(READ_CFL_LINE.substr(0, bang));
        }
        if (KEYWORD_ARGS::line_too_long(READ_CFL_LINE)) continue;

        // The line goes to the interpreters as it was written; the data-keyword interpreter
        // upper-cases it, keeping the case of a file name only.
        UNKNOWN_KEYWORD = false;
        UNKNOWN_CFL_KEYWORD = false;
        IDENTIFICATION_CFL_KEYWORDS(READ_CFL_LINE);
        if (UNKNOWN_CFL_KEYWORD) IDENTIFICATION_KEYWORDS(READ_CFL_LINE);

        if (UNKNOWN_CFL_KEYWORD && UNKNOWN_KEYWORD) {
            IO_MODULE::WRITE_INFO("");
            IO_MODULE::WRITE_INFO("  Input: " + base::trim(READ_CFL_LINE));
            IO_MODULE::REFUSE("  Unknown MIRVANTE keyword !!");
            IO_MODULE::WRITE_INFO("");
        }
    }
}
