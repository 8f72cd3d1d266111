#include "src/read_KEYW.h"

#include <array>
#include <string>

#include "base/FreeRead.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/IO_console.h"
#include "src/interactive.h"
#include "src/macros.h"
#include "src/mirvante_mod.h"
#include "src/read_CFL.h"
#include "src/read_KEYW_args.h"
#include "src/write_debug.h"

namespace {

// Capacity of the interpreter's argument array.
constexpr int MAX_ARG = 60;

// The command keywords that no dispatcher group runs (their arms only record), by the first
// spelling of their arm.
constexpr std::array<std::string_view, 10> RECORD_ONLY_KEYWORDS = {
    "ACTA", "ACTA_OFF", "CREATE_CIF_PYMOL", "STRUCT", "LIST_HKL_FO_MAX",
    "SET", "GEN_SAT", "BVPAR", "TRANSMISSION", "SHIFT_2TH"};

bool is_one_of(std::string_view word, std::initializer_list<std::string_view> spellings) {
    for (std::string_view s : spellings) {
        if (word == s) return true;
    }
    return false;
}

// Opens the debug file unless debugging is on already; false when it could not be opened
// (the opening has reported it and debugging stays off).
bool open_debug_file() {
    using namespace GLOBAL_VARIABLES;
    if (DEBUG_MODE) return true;
    IER = 0;
    OPEN_DEBUG_FILE();
    return IER == 0;
}

// The mode, debug and detail arms; false when the keyword is none of them. A plain spelling
// of an expert-only arm does nothing outside expert mode; its "&" spelling skips the test.
bool mode_arm(std::string_view keyword, std::string_view first_argument) {
    using namespace GLOBAL_VARIABLES;
    if (is_one_of(keyword, {"EXPERT_MODE", "EXPERT", "EXPERT_ON"})) {
        EXPERT_MODE = first_argument != "OFF";
        return true;
    }
    if (is_one_of(keyword, {"USER_MODE", "USER", "EXPERT_OFF"})) {
        EXPERT_MODE = false;
        return true;
    }
    if (is_one_of(keyword, {"MODE", "CHANGE_MODE"})) {
        EXPERT_MODE = !EXPERT_MODE;
        return true;
    }

    const bool amp = !keyword.empty() && keyword.front() == '&';
    const std::string_view plain = amp ? keyword.substr(1) : keyword;
    const bool allowed = amp || EXPERT_MODE;
    if (is_one_of(plain, {"DEBUG", "DEBUG_ON", "DEBUG ON"})) {
        if (allowed && open_debug_file()) {
            DEBUG_MODE = true;
            DEBUG_LEVEL_1 = true;
            DEBUG_LEVEL_3 = false;
        }
        return true;
    }
    if (is_one_of(plain, {"DEBUG_2", "DEBUG_2_ON", "DEBUG_2 ON", "DEBUG 2 ON"})) {
        if (allowed && open_debug_file()) {
            DEBUG_MODE = true;
            DEBUG_LEVEL_2 = true;
            DEBUG_LEVEL_3 = false;
        }
        return true;
    }
    if (is_one_of(plain, {"DEBUG_3", "DEBUG_3_ON", "DEBUG_3 ON", "DEBUG 3 ON"})) {
        if (allowed && open_debug_file()) {
            DEBUG_MODE = true;
            DEBUG_LEVEL_2 = true;
            DEBUG_LEVEL_3 = true;
        }
        return true;
    }
    if (is_one_of(plain, {"DEBUG_OFF", "DEBUG OFF"})) {
        if (allowed) {
            DEBUG_MODE = false;
            DEBUG_LEVEL_1 = false;
            DEBUG_LEVEL_2 = false;
            DEBUG_LEVEL_3 = false;
            base::close_unit(DEBUG_UNIT);
        }
        return true;
    }
    if (is_one_of(plain, {"NO_DETAILS", "NO_DET", "NO_OUT"})) {
        if (allowed) {
            KEYWORD_NO_DETAILS = true;
            DETAILS_ON_SCREEN = false;
        }
        return true;
    }
    return false;
}

// The detail words count only as whole words of the line, never inside a file name.
void detail_switch(std::string_view upper_line) {
    bool off = false;
    bool on = false;
    for (std::string_view word : MACROS_MODULE::split_columns(upper_line)) {
        if (word == "NO_DETAILS" || word == "NO_OUT") off = true;
        if (word == "DETAILS" || word == "OUT") on = true;
    }
    if (off) {
        GLOBAL_VARIABLES::DETAILS_ON_SCREEN = false;
    } else if (on) {
        GLOBAL_VARIABLES::DETAILS_ON_SCREEN = true;
    }
}

}  // namespace

void IDENTIFICATION_KEYWORDS(std::string& READ_LINE) {
    using namespace GLOBAL_VARIABLES;
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "identification_keywords (" + base::trim(READ_LINE) + ")");

    std::string item;
    IER = base::read_free(READ_LINE, item);
    std::string keyword = base::trim(STRINGS_MODULE::U_CASE(base::adjustl(base::cut(item, 32))));
    const std::size_t long_kw = keyword.size();
    if (!keyword.empty() && keyword.back() == '=') keyword.pop_back();

    bool file_keyword = false;
    TEST_KEYWORD_OPEN_FILE(keyword, file_keyword);
    if (!file_keyword) READ_LINE = STRINGS_MODULE::U_CASE(READ_LINE);

    std::string arg_line = base::trim(base::adjustl(base::substr_from(READ_LINE, static_cast<int>(long_kw) + 1)));
    if (!arg_line.empty() && arg_line.front() == '=') arg_line = base::trim(base::adjustl(arg_line.substr(1)));
    int nb_arg = 0;
    MACROS_MODULE::GET_NB_COL(arg_line, nb_arg);
    MATH_MODULE::OneBased<std::string, MAX_ARG> args;
    READ_KEYW::GET_ARG_STRING(arg_line, nb_arg, args);
    detail_switch(STRINGS_MODULE::U_CASE(READ_LINE));

    if (mode_arm(keyword, base::trim_view(args(1)))) return;
    // The last arm: the end words record nothing.
    if (is_one_of(keyword, {"END", "EXIT", "QUIT"})) return;
    // A keyword of the dispatcher is known; its group tells what is not built yet.
    if (INTERACTIVE::find_dispatch_group(keyword) != nullptr) return;
    for (std::string_view name : RECORD_ONLY_KEYWORDS) {
        if (keyword == name) {
            IO_MODULE::WRITE_INFO("> " + keyword + " is not available yet.");
            return;
        }
    }
    UNKNOWN_KEYWORD = true;
}

void READ_INPUT_FILE_KEYWORDS(int) { IO_MODULE::WRITE_INFO("> READ_INPUT_FILE_KEYWORDS is not available yet."); }
