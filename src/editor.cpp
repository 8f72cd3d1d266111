#include "src/editor.h"

#include <string>
#include <vector>

#include "base/Runner.h"
#include "base/Text.h"
#include "src/IO_console.h"
#include "src/mirvante_mod.h"
#include "src/write_debug.h"

void EDIT_A_FILE(std::string_view file_name) {
    using MIRVANTE_MODULE::MY_EDITOR;
    if (GLOBAL_VARIABLES::DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "edit_a_file");
    std::vector<std::string> argv;
    if (MY_EDITOR.EXIST) argv = base::split_words(base::trim_view(MY_EDITOR.COMMAND));
    if (argv.empty() || argv.front().empty()) {
        // Said as the settings listing shows it: the command listed there is not found, or
        // none is given; and the two ways of giving one.
        const std::string command = base::trim(MY_EDITOR.COMMAND);
        IO_MODULE::WRITE_INFO("");
        IO_MODULE::WRITE_INFO(command.empty() ? "  No editor is defined: nothing is opened."
                                              : "  The editor " + command + " is not found: nothing is opened.");
        IO_MODULE::WRITE_INFO("  Give one with the editor key of the mirvante.ini setting file ([EXTERNAL APPLICATIONS]");
        IO_MODULE::WRITE_INFO("  section) or with the SET EDITOR keyword (SET EDITOR nano).");
        IO_MODULE::WRITE_INFO("");
        return;
    }
    // The name as the callers hold it; trailing blanks are the padding of a fixed-length
    // field, not part of the name.
    argv.push_back(base::trim(file_name));
    base::run_program(argv);
}
