// The first pass over a command file: records the keywords of every line through the
// data-keyword interpreter, then the command-keyword interpreter; runs nothing.
#include <string>

#include "base/Stop.h"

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

bool READ_KEYW::interpret_line(std::string& line) {
    using namespace GLOBAL_VARIABLES;
    UNKNOWN_KEYWORD = false;
    UNKNOWN_CFL_KEYWORD = false;
    IDENTIFICATION_CFL_KEYWORDS(line);
    if (UNKNOWN_CFL_KEYWORD) IDENTIFICATION_KEYWORDS(line);
    return !(UNKNOWN_CFL_KEYWORD && UNKNOWN_KEYWORD);
}

void READ_KEYW::record_command_line(const std::string& text) {
    // The line goes to the interpreters as it was written; the data-keyword interpreter
    // upper-cases it, keeping the case of a file name only.
    std::string line = text;
    if (!READ_KEYW::interpret_line(line)) {
        IO_MODULE::WRITE_INFO("");
        IO_MODULE::WRITE_INFO("  Input: " + base::trim(line));
        // A line of the list that does nothing is a step not done, as it is line by line.
        IO_MODULE::REFUSE("  Unknown MIRVANTE keyword !!");
        IO_MODULE::WRITE_INFO("");
    }
}

void READ_CFL_INPUT_FILE(int unit) { READ_CFL_INPUT_FILE(unit, {}); }

bool READ_CFL_INPUT_FILE(int unit, const CommandLineSorter& sorter) {
    using namespace GLOBAL_VARIABLES;
    using READ_CFL::READ_CFL_LINE;

    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "READ_CFL_INPUT_FILE");

    int record = 0;
    while (true) {
        std::string line;
        IER = base::read_line(unit, line);
        if (IER < 0) return false;
        ++record;
        if (IER > 0) {
            // A record that cannot be read would fail again at every try: the file ends here.
            MACROS_MODULE::ERROR_MESSAGE(base::fmt_I(record, 0));
            return false;
        }
        READ_CFL_LINE = std::string(base::line_text(line));

        if (base::is_empty_line(READ_CFL_LINE) || READ_CFL_LINE.front() == '!' || READ_CFL_LINE.front() == '#') continue;
        if (const std::size_t bang = READ_CFL_LINE.find('!'); bang != std::string::npos) {
            READ_CFL_LINE = base::trim(READ_CFL_LINE.substr(0, bang));
        }
        if (KEYWORD_ARGS::line_too_long(READ_CFL_LINE)) continue;

        // The sorter may run the line, which changes the interpreters' own copy of it.
        const std::string text = READ_CFL_LINE;
        switch (sorter ? sorter(text) : CommandLineTurn::record) {
            case CommandLineTurn::record: READ_KEYW::record_command_line(text); break;
            case CommandLineTurn::taken: break;
            case CommandLineTurn::stop: return true;
            case CommandLineTurn::end: return false;
        }
    }
}
