#include "src/mirvante_ini.h"

#include <string>

#include "base/Env.h"
#include "base/FileSys.h"
#include "base/Text.h"
#include "src/IO_console.h"
#include "src/mirvante_end.h"
#include "src/mirvante_init.h"
#include "src/mirvante_mod.h"
#include "src/write_debug.h"

std::string installation_folder() {
    std::string folder = base::trim(base::get_env("MIRVANTE"));
    if (folder.size() >= 2 && folder.front() == '"' && folder.back() == '"') {
        folder = base::trim(folder.substr(1, folder.size() - 2));
    }
    if (!folder.empty() && (folder.back() == '\\' || folder.back() == '/')) folder.pop_back();
    return folder;
}

void READ_MIRVANTE_INI(std::string_view stage) {
    using MIRVANTE_MODULE::MIRVANTE;
    MIRVANTE.folder = installation_folder();
    // The file that would be read: in the current folder, else in the installation folder.
    const std::string ini =
        MIRVANTE.folder.empty() ? std::string("mirvante.ini") : base::join_path(MIRVANTE.folder, "mirvante.ini");

    // No section of the file is read yet: the run goes on with the defaults, as without a file.
    if (base::char_at(stage, 1) == '1') {
        IO_MODULE::WRITE_INFO("");
        IO_MODULE::WRITE_INFO("!! " + ini + " does not exist. Default values will be used !!");
        IO_MODULE::WRITE_INFO("");
        PAUSE_ROUTINE();
        CIF_DEFAULT_VALUES();
        if (GLOBAL_VARIABLES::DEBUG_MODE) {
            WRITE_DEBUG_PROC("", "");
            WRITE_DEBUG_PROC("!! " + ini + " does not exist. Default values will be used.", "");
            WRITE_DEBUG_PROC("", "");
            WRITE_DEFAULT_VALUES();
        }
    }
    MIRVANTE.ini_file.clear();
}
