/*
 * Prints the help texts held by TEXT_MODULE and HELP_DATA through the console's WRITE_INFO. A
 * request passes through shared globals: read_help_names fills HELP_ARG and NB_HELP_ARG, and
 * HELP_ON_LINE then looks each word up in the alias groups and prints the block found. A count
 * equal to NB_HELP_KEYWORDS stands for the whole list. The printers of TEXT_MODULE texts call the
 * matching DEF_ routine before they read any line.
 */
#include "src/HELP.h"

#include "base/FreeRead.h"
#include "base/Units.h"
#include "src/IO_console.h"
#include "src/macros.h"
#include "src/macros/strings.h"
#include "src/mirvante_mod.h"
#include "src/HELP/help_aliases.h"
#include "src/mirvante_init.h"
#include "src/text_mod.h"

namespace {

// Cuts trailing blanks only, so tabs and leading blanks stay: "  AB  " has its last other
// character at 3 and becomes "  AB". A text of blanks gives an empty view. The result points into
// the caller's text.
std::string_view trim_right(std::string_view text) {
    const auto end = text.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string_view{} : text.substr(0, end + 1);
}

// The help number of the block a word selects (exact match, case kept), 0 for none.
int block_of_word(std::string_view word) {
    // The first match wins, and the number comes from the group's name, not from its place in the
    // table.
    for (const auto& group : HELP_DATA::help_groups())
        for (std::string_view alias : group.aliases)
            if (alias == word) return help_number(group.name);
    return 0;
}

}  // namespace

void WRITE_HELP_LINES(int block) {
    IO_MODULE::WRITE_INFO("");
    for (int j = 1; j <= TEXT_MODULE::HELP_LINES_NB(block); ++j)
        IO_MODULE::WRITE_INFO(std::string(trim_right(TEXT_MODULE::HELP_LINE(block)(j))));
}

void help_keyword() {
    HELP_ON_LINE();
    // The whole-list request switched the log off and the manual output on for the listing;
    // the run goes on logging exactly when its log is open.
    GLOBAL_VARIABLES::MANUAL_OUTPUT = false;
    // Lower case and the cut after the last slash of either kind make "run\Mirvante.LOG" compare
    // equal to "mirvante.log". Any other name, an empty one included, turns the switch off.
    const std::string open = STRINGS_MODULE::L_CASE(base::unit_file_name(IO_MODULE::LOG_UNIT));
    const auto slash = open.find_last_of("/\\");
    MIRVANTE_MODULE::CREATE_LOG_file = (slash == std::string::npos ? open : open.substr(slash + 1)) == "mirvante.log";
}

void HELP_ON_LINE() {
    using namespace GLOBAL_VARIABLES;
    const int count = NB_HELP_ARG;
    if (count <= 0) return;
    // Only the count is tested, so in this case the words in HELP_ARG are ignored and HELP_STRING
    // is walked instead.
    const bool every_keyword = count == NB_HELP_KEYWORDS;
    if (every_keyword) {
        IO_MODULE::WRITE_INFO("");
        IO_MODULE::WRITE_INFO("  >>> LIST OF MIRVANTE KEYWORDS:");
        IO_MODULE::WRITE_INFO("      -------------------------");
        IO_MODULE::WRITE_INFO("");
    }
    TEXT_MODULE::DEF_KEYWORDS_LINES();
    for (int i = 1; i <= count; ++i) {
        // The blanks must go before the lookup, because block_of_word compares whole strings and a
        // padded "CELL   " would match nothing.
        const std::string word(trim_right(every_keyword ? HELP_STRING(i) : HELP_ARG(i)));
        if (const int block = block_of_word(word); block > 0) {
            WRITE_HELP_LINES(block);
        } else {
            IO_MODULE::WRITE_INFO("");
            // An unknown word is refused in its turn, and the loop goes on with the names after
            // it.
            IO_MODULE::REFUSE(" ... unknown " + word + " keyword ...");
            IO_MODULE::WRITE_INFO("");
        }
    }
}

void WRITE_HEADER() {
    TEXT_MODULE::DEF_HEADER_LINES();
    for (int i = 1; i <= 66; ++i) IO_MODULE::WRITE_INFO(std::string(trim_right(TEXT_MODULE::HEADER_LINE(i))));
}

void WRITE_MIRVANTE_CLA() {
    TEXT_MODULE::DEF_COMMAND_LINE_ARGUMENTS();
    for (int b = 1; b <= TEXT_MODULE::NB_CLA_BLOCKS; ++b) {
        for (int k = 1; k <= TEXT_MODULE::CLA_LINES_NB(b); ++k)
            IO_MODULE::WRITE_INFO(std::string(trim_right(TEXT_MODULE::CLA_LINE(b)(k))));
        IO_MODULE::WRITE_INFO("");
    }
}

void read_help_names(const std::string& names) {
    using namespace GLOBAL_VARIABLES;
    int count = 0;
    MACROS_MODULE::GET_NB_COL(names, count);
    if (count <= 0) return;
    // Names beyond NB_HELP_KEYWORDS are dropped. The count then equals the limit, so HELP_ON_LINE
    // prints the whole list.
    if (count > NB_HELP_KEYWORDS) count = NB_HELP_KEYWORDS;
    NB_HELP_ARG = count;
    base::FreeReader reader(names);
    for (int i = 1; i <= count; ++i) {
        // Starting from the slot's old text means that whatever the reader leaves unset keeps its
        // earlier value.
        std::string name = HELP_ARG(i);
        reader.read(name, 20);
        HELP_ARG(i) = STRINGS_MODULE::U_CASE(name);
    }
}

void write_requested_help() {
    if (GLOBAL_VARIABLES::NB_HELP_ARG == GLOBAL_VARIABLES::NB_HELP_KEYWORDS) WRITE_HEADER();
    HELP_ON_LINE();
}

void write_cla_list(int rule_length) {
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::WRITE_INFO(" >>> List of MIRVANTE commands line arguments :");
    IO_MODULE::WRITE_INFO("     " + std::string(static_cast<std::size_t>(rule_length), '-'));
    IO_MODULE::WRITE_INFO("");
    WRITE_MIRVANTE_CLA();
}

void WRITE_MIRVANTE_TITLE() {
    using MIRVANTE_MODULE::CREATE_CFL_file;
    using MIRVANTE_MODULE::CREATE_LOG_file;
    TEXT_MODULE::DEF_TITLE_LINES();
    // The CIF writers' comment box is filled only once the title has been shown.
    TEXT_MODULE::DEF_CIF_FILE_TITLE();
    IO_MODULE::WRITE_INFO("");
    // Both switches off share one "options" heading; with both on, no option line is written.
    if (!CREATE_LOG_file && !CREATE_CFL_file) {
        IO_MODULE::WRITE_INFO("   . options: CREATE_LOG_file = 0");
        IO_MODULE::WRITE_INFO("              CREATE_CFL_file = 0");
        IO_MODULE::WRITE_INFO("");
    } else if (!CREATE_LOG_file) {
        IO_MODULE::WRITE_INFO("   . option: CREATE_LOG_file = 0");
        IO_MODULE::WRITE_INFO("");
    } else if (!CREATE_CFL_file) {
        IO_MODULE::WRITE_INFO("   . option: CREATE_CFL_file = 0");
        IO_MODULE::WRITE_INFO("");
    }
    for (int i = 2; i <= 25; ++i) TEXT_MODULE::CENTER_TXT_LINE(TEXT_MODULE::TITLE_LINE(i), "*");
    IO_MODULE::WRITE_INFO("");
}

void EXPERT_HELP() {
    for (std::string_view line : HELP_DATA::expert_help_lines()) IO_MODULE::WRITE_INFO(std::string(line));
}
