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
        IO_MODULE::WRITE_INFO("");
        IO_MODULE::WRITE_INFO("  No editor defined in the MIRVANTE.ini setting file .");
        IO_MODULE::WRITE_INFO("");
        return;
    }
    // The name as the callers hold it; trailing blanks are the padding of a fixed-length
    // field, not part of the name.
    argv.push_back(base::trim(file_name));
    base::run_program(argv);
}
