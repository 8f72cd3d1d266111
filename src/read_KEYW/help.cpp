// The documentation arms of the command-keyword interpreter: the keyword help (HELP, MAN), the
// guides as HTML and PDF, the expert help, the version history, the introduction text and the
// keyword-name list. They record which documentation is wanted; the dispatcher writes it.
//
// Help for the whole keyword list is written with the log switched off and the manual output
// on. The switches are given back as they were by the next line that the interpreter
// receives (restore_log_after_help), so that the log goes on for the rest of the run.
#include <string>
#include <string_view>
#include <vector>

#include "base/FreeRead.h"
#include "base/Text.h"
#include "src/mirvante_mod.h"
#include "src/read_KEYW.h"

namespace {

using READ_KEYW::KEYWORD_LINE;

constexpr std::size_t HELP_NAME_LENGTH = 20;
constexpr std::size_t NEWS_YEAR_LENGTH = 4;

std::string_view argument(int i) { return base::trim_view(KEYWORD_LINE.ARG_STRING(i)); }

// The pattern of an argument holding a "*": the first free-format item after the star when
// the star comes first (up to a second star: *MAT* gives MAT), else before it; the other side
// is ignored. An argument that gives no item there (a lone "*") gives a blank pattern, which
// every name holds: it never takes the pattern of an earlier line.
std::string star_pattern(std::string_view word) {
    const std::size_t star = word.find('*');
    std::string_view side = star == 0 ? word.substr(1) : word.substr(0, star);
    side = side.substr(0, side.find('*'));
    std::string TEMP_STRING;
    base::FreeReader reader(side);
    reader.read(TEMP_STRING);
    return base::trim(TEMP_STRING);
}

bool name_holds(std::string_view name, std::string_view pattern) {
    return base::trim_view(name).find(pattern) != std::string_view::npos;
}

bool is_news_expert_word(std::string_view word) {
    for (std::string_view w : {"EXPERT_ONLY", "ONLY_EXPERT", "EXPERT_MODE", "EXPERT_MODE_ONLY", "ONLY_EXPERT_MODE",
                               "ONLY_MODE_EXPERT", "EXPERT"}) {
        if (word == w) return true;
    }
    return false;
}

// The whole keyword list is asked for: log off, manual output on, the switches as they were
// kept once (a second HELP before any other line keeps the first saved values).
void suspend_log_for_help() {
    using namespace GLOBAL_VARIABLES;
    if (!HELP_LOG_SUSPENDED) {
        HELP_SAVED_CREATE_LOG = MIRVANTE_MODULE::CREATE_LOG_file;
        HELP_SAVED_MANUAL_OUTPUT = MANUAL_OUTPUT;
        HELP_LOG_SUSPENDED = true;
    }
    MIRVANTE_MODULE::CREATE_LOG_file = false;
    MANUAL_OUTPUT = true;
}

}  // namespace

namespace READ_KEYW {

void restore_log_after_help() {
    using namespace GLOBAL_VARIABLES;
    if (!HELP_LOG_SUSPENDED) return;
    MIRVANTE_MODULE::CREATE_LOG_file = HELP_SAVED_CREATE_LOG;
    MANUAL_OUTPUT = HELP_SAVED_MANUAL_OUTPUT;
    HELP_LOG_SUSPENDED = false;
}

void arm_HELP() {
    using namespace GLOBAL_VARIABLES;
    KEYWORD_HELP = true;
    NB_HELP_ARG = NB_HELP_KEYWORDS;
    const int n = KEYWORD_LINE.NB_ARG;
    if (n >= 2) {
        // The names in the order typed, read free-format as one list over the arguments.
        NB_HELP_ARG = n;
        std::vector<std::string> records;
        for (int i = 1; i <= n; ++i) records.emplace_back(argument(i));
        base::FreeReader reader(records);
        for (int i = 1; i <= n; ++i) {
            if (reader.read(HELP_ARG(i), HELP_NAME_LENGTH) != 0) break;
        }
    } else if (n == 1 && argument(1).find('*') == std::string_view::npos) {
        NB_HELP_ARG = 1;
        base::FreeReader reader(argument(1));
        reader.read(HELP_ARG(1), HELP_NAME_LENGTH);
        return;
    } else if (n == 1) {
        const std::string pattern = star_pattern(argument(1));
        NB_HELP_ARG = 0;
        for (int i = 1; i <= NB_HELP_KEYWORDS; ++i) {
            if (name_holds(HELP_STRING(i), pattern)) HELP_ARG(++NB_HELP_ARG) = base::trim(HELP_STRING(i));
        }
    }
    if (NB_HELP_ARG == NB_HELP_KEYWORDS) suspend_log_for_help();
}

void arm_MAN_HTML() {
    using namespace GLOBAL_VARIABLES;
    KEYWORD_MAN_HTML = true;
    MAN_HTML_BROWSE = KEYWORD_LINE.NB_ARG >= 1 && base::starts_with(argument(1), "BROWSE");
}

void arm_MAN_PDF() { GLOBAL_VARIABLES::KEYWORD_MAN_PDF = true; }

// In expert mode the expert help needs nothing recorded (outside it the keyword is refused
// before the arm); the "&" spellings record nothing in either mode.
void arm_MAN_EXPERT() {}

void arm_NEWS() {
    using namespace GLOBAL_VARIABLES;
    KEYWORD_NEWS = true;
    NEWS_EXPERT = false;
    const int n = KEYWORD_LINE.NB_ARG;
    if (n == 0) {
        NEWS_YEAR = "all";
        return;
    }
    for (int i = 1; i <= n; ++i) {
        if (is_news_expert_word(argument(i))) {
            NEWS_EXPERT = true;
            continue;
        }
        base::FreeReader reader(argument(i));
        reader.read(NEWS_YEAR, NEWS_YEAR_LENGTH);
    }
}

void arm_HEADER() { GLOBAL_VARIABLES::KEYWORD_HEADER = true; }

void arm_KEY() {
    using namespace GLOBAL_VARIABLES;
    KEYWORD_KEY = true;
    const int n = KEYWORD_LINE.NB_ARG;
    if (n == 0) {
        for (bool& w : WRITE_KEYS) w = true;
        return;
    }
    if (argument(1).find('*') == std::string_view::npos) {
        for (int i = 1; i <= NB_HELP_KEYWORDS; ++i) {
            WRITE_KEYS(i) = false;
            for (int j = 1; j <= n; ++j) {
                if (base::equal_trim(argument(j), HELP_STRING(i))) WRITE_KEYS(i) = true;
            }
        }
        return;
    }
    const std::string pattern = star_pattern(argument(1));
    for (int i = 1; i <= NB_HELP_KEYWORDS; ++i) WRITE_KEYS(i) = name_holds(HELP_STRING(i), pattern);
}

}  // namespace READ_KEYW
