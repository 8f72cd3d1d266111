#include "src/read_KEYW.h"

#include <algorithm>
#include <string>
#include <vector>

#include "base/FreeRead.h"
#include "base/Lines.h"
#include "base/Stop.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/IO_console.h"
#include "src/calculs.h"
#include "src/macros.h"
#include "src/mirvante_mod.h"
#include "src/read_CFL.h"
#include "src/keyword_args.h"
#include "src/write_debug.h"

using namespace KEYWORD_ARGS;

namespace {

using READ_KEYW::KEYWORD_LINE;
using READ_KEYW::MAX_ARG;

bool is_blank_char(char c) { return c == ' ' || c == '\t'; }

// Position just after the keyword item of the line: a quoted item runs to its closing quote,
// a spelling of the chain that holds a slash runs to its end, any other ends at a blank, a
// comma or a slash.
std::size_t keyword_item_end(std::string_view line) {
    std::size_t p = 0;
    while (p < line.size() && is_blank_char(line[p])) ++p;
    if (p == line.size()) return p;
    if (line[p] == '\'' || line[p] == '"') {
        const std::size_t close = line.find(line[p], p + 1);
        return close == std::string_view::npos ? line.size() : close + 1;
    }
    if (const std::string slashed = READ_KEYW::slashed_keyword(line); !slashed.empty()) return p + slashed.size();
    while (p < line.size() && !is_blank_char(line[p]) && line[p] != ',' && line[p] != '/') ++p;
    return p;
}

// The keyword of a line: its first free-format item, at most 32 characters, upper case, a
// trailing "=" removed. An empty first item (a line that begins with a comma or a slash)
// gives a blank keyword, never the previous line's. A spelling that holds a slash
// (SINTHETA/WAVE) is the keyword whole, as its help gives it, quoted or not.
std::string keyword_of(std::string_view line) {
    if (std::string slashed = READ_KEYW::slashed_keyword(line); !slashed.empty()) {
        GLOBAL_VARIABLES::IER = 0;
        return slashed;
    }
    std::string item;
    GLOBAL_VARIABLES::IER = base::read_free(line, item);
    std::string keyword = base::trim(STRINGS_MODULE::U_CASE(base::adjustl(base::cut(item, READ_KEYW::INPUT_KEYWORD_LENGTH))));
    if (!keyword.empty() && keyword.back() == '=') keyword = base::trim(keyword.substr(0, keyword.size() - 1));
    return keyword;
}

// The line as typed. The keyword loops hand over the line as the data-keyword interpreter left
// it (upper case but for a file name); that interpreter keeps the typed text of the same line.
std::string typed_text(std::string_view line) {
    const std::string given = base::strip(line);
    const std::string kept = base::strip(READ_CFL::KEYWORD_LINE.TYPED_LINE);
    if (!kept.empty() && base::iequal_trim(kept, given)) return kept;
    return given;
}

// The detail switch of every line: the texts count anywhere in the line, file names included.
void detail_switch(std::string_view upper_line) {
    using GLOBAL_VARIABLES::DETAILS_ON_SCREEN;
    auto holds = [upper_line](std::string_view text) { return upper_line.find(text) != std::string_view::npos; };
    if (holds("NO_DETAILS") || holds("NO_OUT")) {
        DETAILS_ON_SCREEN = false;
    } else if (holds("DETAILS") || holds("OUT")) {
        DETAILS_ON_SCREEN = true;
    }
}

}  // namespace

namespace READ_KEYW {

std::string slashed_keyword(std::string_view line) {
    const std::size_t from = line.find_first_not_of(" \t");
    if (from == std::string_view::npos) return {};
    std::size_t to = from;
    while (to < line.size() && !is_blank_char(line[to]) && line[to] != ',') ++to;
    const std::string word = STRINGS_MODULE::U_CASE(line.substr(from, to - from));
    if (word.find('/') == std::string::npos || word.size() > INPUT_KEYWORD_LENGTH) return {};
    return find_arm(word) != nullptr ? word : std::string{};
}

std::string file_name_argument(int i) {
    if (i < 1 || i > std::min(KEYWORD_LINE.NB_ARG, MAX_ARG)) return {};
    std::string_view name = KEYWORD_LINE.TYPED_ARG_STRING(i);
    if (name.size() >= 2 && name.front() == '"' && name.back() == '"') {
        name = name.substr(1, name.size() - 2);
    } else if (!name.empty() && name.front() == '"') {
        name.remove_prefix(1);
    }
    return base::trim(base::cut(base::strip(name), FILE_NAME_LENGTH));
}

}  // namespace READ_KEYW

void IDENTIFICATION_KEYWORDS(std::string& READ_LINE) {
    using namespace GLOBAL_VARIABLES;
    using namespace READ_KEYW;
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "identification_keywords (" + base::trim(READ_LINE) + ")");
    // The log that HELP switched off for its keyword list goes on from the next line.
    restore_log_after_help();

    // A tab separates as a blank does, for every keyword.
    std::replace(READ_LINE.begin(), READ_LINE.end(), '\t', ' ');
    // Nothing of the previous line survives.
    KEYWORD_LINE_RECORD& K = KEYWORD_LINE;
    K = KEYWORD_LINE_RECORD{};
    for (std::string& a : K.ARG_STRING) a = base::blanks(static_cast<int>(ARGUMENT_LENGTH));

    const std::string typed = typed_text(READ_LINE);
    K.TYPED_LINE = typed;
    K.INPUT_KEYWORD = keyword_of(typed);
    TEST_KEYWORD_OPEN_FILE(K.INPUT_KEYWORD, K.KW_READ_FILE);
    if (!K.KW_READ_FILE) READ_LINE = STRINGS_MODULE::U_CASE(READ_LINE);

    detail_switch(STRINGS_MODULE::U_CASE(typed));

    // The argument text: what follows the keyword item, the apostrophes that quote removed (a
    // label's prime stays: C13' is its own atom), a leading "=" dropped; file names and commands
    // are taken from it in their typed case.
    std::string rest = base::cut(std::string_view(typed).substr(keyword_item_end(typed)), ARGUMENT_TEXT_LENGTH);
    rest = base::strip(MACROS_MODULE::remove_quoting_apostrophes(base::strip(rest)));
    if (!rest.empty() && rest.front() == '=') rest = base::strip(std::string_view(rest).substr(1));
    K.TYPED_ARG_LINE = rest;
    K.ARG_LINE = K.KW_READ_FILE ? rest : STRINGS_MODULE::U_CASE(rest);

    // A name in double quotes is one argument wherever it stands, its blanks kept.
    const int count = static_cast<int>(MACROS_MODULE::split_arguments(K.ARG_LINE).size());
    K.NB_ARG = std::min(count, MAX_ARG);
    GET_ARG_STRING(K.ARG_LINE, K.NB_ARG, K.ARG_STRING);
    const std::vector<std::string_view> columns = MACROS_MODULE::split_arguments(K.TYPED_ARG_LINE);
    for (int i = 1; i <= K.NB_ARG && i <= static_cast<int>(columns.size()); ++i) {
        K.TYPED_ARG_STRING(i) = std::string(columns[static_cast<std::size_t>(i - 1)]);
        // Only the file name keeps its case.
        if (K.KW_READ_FILE && i >= 2) K.ARG_STRING(i) = STRINGS_MODULE::U_CASE(K.ARG_STRING(i));
    }

    const KeywordArm* arm = find_arm(K.INPUT_KEYWORD);
    if (arm == nullptr) {
        UNKNOWN_KEYWORD = true;
        return;
    }
    if (count > MAX_ARG) {
        IO_MODULE::WRITE_INFO_FRAMED("  > Too many arguments for " + K.INPUT_KEYWORD + " keyword (at most 60) !");
        return;
    }
    // An expert-only arm outside expert mode records nothing; the keyword is still known.
    if (!EXPERT_MODE) {
        if (arm->expert == ExpertRule::silent) return;
        if (arm->expert == ExpertRule::refused) {
            IO_MODULE::REFUSE_FRAMED(" > Unknown " + K.INPUT_KEYWORD + " keyword !");
            return;
        }
    }
    arm->action();
}

void READ_INPUT_FILE_KEYWORDS(int UNIT) {
    using namespace GLOBAL_VARIABLES;
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "read_input_file_KEYWORDS");

    base::rewind_unit(UNIT);
    while (true) {
        std::string record;
        IER = base::read_line(UNIT, record);
        if (IER < 0) break;
        if (IER > 0) {
            IO_MODULE::WRITE_INFO_FRAMED("Error reading file");
            return;
        }
        std::string line = std::string(base::line_text(record));
        if (base::is_empty_line(line) || line.front() == '!' || line.front() == '#') continue;
        // The first pass has refused an over-long line already.
        if (KEYWORD_ARGS::line_too_long(line.substr(0, line.find('!')), false)) continue;
        // The first pass gave every other line to this interpreter already; a line given twice
        // would record its request twice and undo its toggles.
        if (READ_CFL::find_group(keyword_of(line)) == nullptr) continue;
        IDENTIFICATION_KEYWORDS(line);
    }

    if (!KEYWORD_BEAM && (KEYWORD_CONT || KEYWORD_SFAC_UNIT || KEYWORD_CHEM)) INCIDENT_BEAM();
    if (KEYWORD_CHEM && !KEYWORD_ZUNIT) {
        IO_MODULE::WRITE_INFO_FRAMED("  >> ZUNIT keyword is missing ! ");
        base::stop_on_failure();
    }
}

namespace READ_KEYW {

void arm_END() {}

}  // namespace READ_KEYW
