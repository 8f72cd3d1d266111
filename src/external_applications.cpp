#include "src/external_applications.h"

#include <string>
#include <vector>

#include "base/FileSys.h"
#include "base/Runner.h"
#include "base/Text.h"
#include "src/IO_console.h"
#include "src/mirvante_mod.h"
#include "src/write_debug.h"

namespace EXTERNAL_APPLICATIONS_MODULE {

std::string file_address(std::string_view path) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string url = "file://";
    for (const char ch : path) {
        const auto c = static_cast<unsigned char>(ch);
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                           c == '-' || c == '.' || c == '_' || c == '~' || c == '/';
        if (plain) {
            url += ch;
        } else {
            url += '%';
            url += hex[c >> 4];
            url += hex[c & 15];
        }
    }
    return url;
}

void LAUNCH_BROWSER(std::string_view target) {
    if (GLOBAL_VARIABLES::DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "launch_browser");
    const std::string& command = MIRVANTE_MODULE::MY_BROWSER.COMMAND;
    std::vector<std::string> argv = base::split_words(base::trim_view(command));
    if (base::char_at(command, 1) == '?' || argv.empty() || argv.front().empty()) {
        IO_MODULE::WRITE_INFO("");
        IO_MODULE::WRITE_INFO("    Please define a browser in the " +
                              base::trim(MIRVANTE_MODULE::MIRVANTE.ini_file) + " setting file !!");
        IO_MODULE::WRITE_INFO("");
        return;
    }
    if (GLOBAL_VARIABLES::BROWSE_LOCAL_FILE) {
        argv.push_back(file_address(base::join_path(base::current_folder(), base::trim_view(target))));
    } else {
        argv.push_back(base::trim(target));
    }
    // The browser's exit status means nothing here; only a browser that did not start at
    // all is worth telling.
    if (base::run_program(argv) < 0) {
        IO_MODULE::WRITE_INFO("");
        IO_MODULE::WRITE_INFO("  !! The browser " + argv.front() + " could not be started !!");
        IO_MODULE::WRITE_INFO("");
    }
}

}  // namespace EXTERNAL_APPLICATIONS_MODULE
