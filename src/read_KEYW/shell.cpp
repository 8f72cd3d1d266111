// The small request arms of the command-keyword interpreter that serve the work at the
// console: reset, shell command and folder listing, pause and comments, update check, web
// page and water hydrogen atoms, formal charges, ABIN and REMOVE_511 edits of an instruction
// file, SIR input, the X-ray wavelength table and the version panel. They only record the
// request; the dispatcher runs it.
//
// Commands, addresses and file names keep the case in which they were typed.
#include <string>
#include <string_view>

#include "base/FileSys.h"
#include "base/Text.h"
#include "src/IO_console.h"
#include "src/macros.h"
#include "src/mirvante_build_settings.h"
#include "src/mirvante_mod.h"
#include "src/read_KEYW.h"
#include "src/keyword_args.h"

using namespace KEYWORD_ARGS;

namespace {

using READ_KEYW::KEYWORD_LINE;

std::string_view arg(int i) { return base::trim_view(KEYWORD_LINE.ARG_STRING(i)); }
int nb_arg() { return KEYWORD_LINE.NB_ARG; }

// The typed argument text, left-adjusted, without trailing blanks, at most 256 characters.
std::string typed_argument_text() {
    return base::trim(base::cut(base::strip(KEYWORD_LINE.TYPED_ARG_LINE), KEYWORD_ARGS::ARGUMENT_TEXT_LENGTH));
}

// Characters that would give a shell more than a listing to run.
bool has_shell_syntax(std::string_view text) {
    for (const char c : text) {
        if (std::string_view(";|&<>$`()\\\"'").find(c) != std::string_view::npos) return true;
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return true;
    }
    return false;
}

// Letters, digits and the characters of a web address.
bool is_web_address(std::string_view text) {
    if (text.empty()) return false;
    for (const char c : text) {
        const bool alnum = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!alnum && std::string_view("-._~:/?#[]@!$'()*+,;=%").find(c) == std::string_view::npos) return false;
    }
    return true;
}

// The ABIN and REMOVE_511 file rule: argument 1 as typed, whole (a "/" does not cut it),
// ".INS" added when the name has no extension; the file must exist, in any case of its name.
// True when it does: the name of the file found is then in FILENAME_IN.INS.
bool instruction_file(std::string_view keyword, bool& flag) {
    using namespace GLOBAL_VARIABLES;
    if (nb_arg() == 0) {
        KEYWORD_ARGS::CHECK_ARG_NB("0", keyword);
        return false;
    }
    std::string name = READ_KEYW::file_name_argument(1);
    if (base::file_part(name).find('.') == std::string::npos) name += ".INS";
    bool exists = false;
    MACROS_MODULE::TEST_FILE_EXIST(name, exists, "out");
    if (!exists) {
        FILENAME_IN.INS.clear();
        flag = false;
        return false;
    }
    // The file found, whatever the case of its extension ("sq" finds sq.ins).
    FILENAME_IN.INS = base::resolve_existing(name).value_or(name);
    return true;
}

// ABIN and REMOVE_511: the pattern switches are cleared whatever follows.
void instruction_file_edit(std::string_view keyword, bool& flag) {
    using namespace GLOBAL_VARIABLES;
    PATTERN_MODE = false;
    if (!EXPERT_MODE) {
        IO_MODULE::REFUSE_FRAMED(" " + std::string(keyword) + " keyword available only in EXPERT mode !");
        return;
    }
    if (!instruction_file(keyword, flag)) return;
    flag = true;
}

}  // namespace

namespace READ_KEYW {

void arm_RESET() { GLOBAL_VARIABLES::KEYWORD_RESET = true; }

void arm_SYST() {
    using namespace GLOBAL_VARIABLES;
    if (nb_arg() == 0) {
        // The warning alone: no command of an earlier line runs again for this one.
        CHECK_ARG_NB("0", "SYST");
        SYST_COMMAND.clear();
        KEYWORD_SYST = false;
        return;
    }
    SYST_COMMAND = typed_argument_text();
    if (!SYST_COMMAND.empty()) KEYWORD_SYST = true;
}

void arm_DIR() {
    using namespace GLOBAL_VARIABLES;
    const std::string arguments = typed_argument_text();
    // The listing arguments are words for the listing program, never shell syntax.
    if (has_shell_syntax(arguments)) {
        IO_MODULE::WRITE_INFO_FRAMED("  > Only folders, file patterns and switches are accepted by DIR keyword !");
        return;
    }
    SYST_COMMAND = arguments.empty() ? std::string("dir") : "dir " + arguments;
    KEYWORD_SYST = true;
}

void arm_PAUSE() { GLOBAL_VARIABLES::KEYWORD_PAUSE = true; }

void arm_REM() {}

void arm_UPDATE() {
    using namespace GLOBAL_VARIABLES;
    KEYWORD_UPDATE = true;
    UPDATE_TMP = false;
    UPDATE_ZIP = false;
    UPDATE_BETA = false;
    if (nb_arg() == 0) return;
    const std::string_view option = arg(1);
    if (option == "TMP" || option == "TEMP") UPDATE_TMP = true;
    if (option == "ZIP") UPDATE_ZIP = true;
    if (option == "BETA") UPDATE_BETA = true;
}

void arm_WEB() {
    using namespace GLOBAL_VARIABLES;
    if (nb_arg() == 0) {
        CHECK_ARG_NB("0", "WEB");
        return;
    }
    const std::string_view word = arg(1);
    std::string address;
    if (base::starts_with(word, "TOLVA")) {
        address = std::string(MIRVANTE_BUILD::WEB_HOST);
    } else if (base::starts_with(word, "MIRVANTE")) {
        address = base::trim(MIRVANTE_MODULE::MIRVANTE.web);
    } else {
        for (int i = 1; i <= WEB.NB && i <= 10; ++i) {
            if (base::trim_view(WEB.NAME(i)) == word) {
                address = base::trim(WEB.ADDRESS(i));
                break;
            }
        }
        // An address typed in full keeps its case.
        if (address.empty()) address = base::trim(KEYWORD_LINE.TYPED_ARG_STRING(1));
    }
    if (!is_web_address(address)) {
        IO_MODULE::WRITE_INFO_FRAMED("  > " + address + " is not a web address !");
        return;
    }
    WEB_ADDRESS = address;
    KEYWORD_WEB = true;
}

void arm_WATER() {
    using namespace GLOBAL_VARIABLES;
    KEYWORD_WATER_H = true;
    WATER_EDIT = nb_arg() >= 1 && arg(1) == "EDIT";
}

void arm_GET_FORMAL_CHARGES() {
    using namespace GLOBAL_VARIABLES;
    KEYWORD_FORMAL_CHARGES = true;
    FORMAL_CHARGES_DETAILS = false;
    for (int i = 1; i <= nb_arg(); ++i)
        if (arg(i) == "DETAILS") FORMAL_CHARGES_DETAILS = true;
}

void arm_ABIN() { instruction_file_edit("ABIN", GLOBAL_VARIABLES::KEYWORD_ABIN); }

void arm_REMOVE_511() { instruction_file_edit("REMOVE_511", GLOBAL_VARIABLES::KEYWORD_REMOVE_511); }

void arm_SIR() { GLOBAL_VARIABLES::KEYWORD_SIR = true; }

void arm_XRAYS_WAVELENGTH() {
    using namespace WAVELENGTH_MODULE;
    GLOBAL_VARIABLES::KEYWORD_XRAYS_WAVELENGTH = true;
    for (X_TARGET_RECORD& target : X_TARGET) target.listed = nb_arg() == 0;
    // Two characters of the padded argument against two of the symbol: "C" is "C ".
    for (X_TARGET_RECORD& target : X_TARGET) {
        const std::string symbol = base::to_upper(base::pad(target.label, 2)).substr(0, 2);
        for (int i = 1; i <= nb_arg(); ++i)
            if (base::pad(KEYWORD_LINE.ARG_STRING(i), 2).substr(0, 2) == symbol) target.listed = true;
    }
}

void arm_VER() { GLOBAL_VARIABLES::KEYWORD_VERSION = true; }

}  // namespace READ_KEYW
