/*
 * Copies the constant help blocks into the help tables, each at the number that a linear search of
 * the keyword table gives for its name. The keyword table must therefore be filled before the copy
 * runs.
 */
#include "src/text_mod.h"

#include <array>

#include "base/Text.h"
#include "src/mirvante_mod.h"
#include "src/text_mod/keyword_help.h"

namespace TEXT_MODULE {

void DEF_KEYWORDS_LINES() {
    using namespace KEYWORD_HELP;
    const std::array groups = {blocks_1_to_40(), blocks_41_to_90(), blocks_91_to_130(), blocks_131_to_172()};
    for (const auto& group : groups) {
        for (const HelpBlock& block : group) {
            // A name that is not found gives 0, which the bounds test below rejects.
            const int HELP_NUMOR = help_number(block.name);
            // A block outside the table's bounds is not stored.
            if (HELP_NUMOR < 1 || HELP_NUMOR > NB_HELP_BLOCKS || block.lines.size() > MAX_HELP_LINES) continue;
            // Counts from 1 through ++N, so it ends as the number of lines stored.
            int N = 0;
            for (std::string_view text : block.lines) HELP_LINE(HELP_NUMOR)(++N) = base::pad(text, TEXT_LINE_LENGTH);
            HELP_LINES_NB(HELP_NUMOR) = N;
        }
    }
}

}  // namespace TEXT_MODULE

int help_number(std::string_view keyword) {
    using namespace GLOBAL_VARIABLES;
    // With duplicates the lowest number wins.
    for (int i = 1; i <= NB_HELP_KEYWORDS; ++i)
        if (base::equal_trim(HELP_STRING(i), keyword)) return i;
    return 0;
}
