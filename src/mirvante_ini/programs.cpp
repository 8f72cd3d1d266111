// The outside programs and the named web addresses of the settings file.
#include <string>

#include "base/FileSys.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/mirvante_ini.h"
#include "src/mirvante_mod.h"

namespace SETTINGS_FILE {

namespace {

struct ProgramKey {
    std::string_view word;  // looked for in the key, upper-cased; also the debug label
    MIRVANTE_MODULE::APPLICATION_RECORD& record;
};

// The program file named by a command: the text between enclosing double quotes, or the
// whole command.
std::string program_file(std::string_view command) {
    std::string path = base::trim(command);
    if (path.size() >= 2 && path.front() == '"' && path.back() == '"') path = path.substr(1, path.size() - 2);
    return path;
}

// The last component of a path written with "/" or "\".
std::string last_component(std::string_view path) {
    const std::size_t p = path.find_last_of("/\\");
    return std::string(p == std::string_view::npos ? path : path.substr(p + 1));
}

// The ImageMagick front end takes no options of the old converter.
bool is_magick(std::string_view command) {
    const std::string name = base::to_lower(last_component(program_file(command)));
    return name == "magick" || name == "magick.exe";
}

}  // namespace

// Each program's key word is looked for in the key of every line of the file, whatever its
// section; the last such line wins. The key word is compared without regard to case, but
// the path keeps the case in which it was written (file names are case-sensitive here), and
// a word in a value (a web address, a postal address) does not make a program line.
void read_external_programs() {
    using namespace MIRVANTE_MODULE;
    const ProgramKey keys[] = {{"BROWSER", MY_BROWSER},       {"EDITOR", MY_EDITOR},
                               {"PDFLATEX", MY_PDFLATEX},     {"CONVERT", MY_CONVERT},
                               {"CIFVIEWER", MY_CIF_VIEWER},  {"INSVIEWER", MY_INS_VIEWER},
                               {"XYZVIEWER", MY_XYZ_VIEWER}};
    std::string line;
    for (const ProgramKey& key : keys) {
        rewind_ini();
        while (read_ini_line(line) == 0) {
            if (base::is_blank(line)) continue;
            if (!comment_cut(line)) continue;
            line = without_leading_blanks(line);
            const std::size_t p = line.find('=');
            if (p == std::string::npos) continue;
            if (base::to_upper(line.substr(0, p)).find(key.word) == std::string::npos) continue;
            key.record.COMMAND = base::trim(without_leading_blanks(line.substr(p + 1)));
        }
        if (!base::is_blank(key.record.COMMAND)) key.record.EXIST = base::file_exists(program_file(key.record.COMMAND));
        if (&key.record == &MY_CONVERT && is_magick(key.record.COMMAND)) key.record.OPTIONS.clear();
        dump(key.word, key.record.COMMAND);
    }
}

// The list of the file read last: the earlier entries are forgotten (their slots keep
// their texts until they are filled again).
void web_begin() { GLOBAL_VARIABLES::WEB.NB = 0; }

// Web entries: a line "name = address" each. The block ends where every key block ends, or
// when ten entries are held.
void web_key_block() {
    auto& WEB = GLOBAL_VARIABLES::WEB;
    constexpr int capacity = 10;
    BlockLine block_line;
    while (next_block_line(block_line)) {
        if (WEB.NB >= capacity) return;
        const std::string& line = block_line.cut;
        const std::size_t p = line.find('=');
        ++WEB.NB;
        // The name is not left-adjusted: blanks before it stay part of it.
        WEB.NAME(WEB.NB) = base::trim(base::to_upper(base::cut(line.substr(0, p), 16)));
        WEB.ADDRESS(WEB.NB) = base::trim(without_leading_blanks(line.substr(p + 1)));
        dump("WEB_name", WEB.NAME(WEB.NB));
        dump("WEB_address", WEB.ADDRESS(WEB.NB));
    }
}

}  // namespace SETTINGS_FILE
