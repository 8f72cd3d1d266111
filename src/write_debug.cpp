/*
 * Builds one routine-trace line for level 2 or 3 and hands it to the debug unit, with the case of
 * the name set by the level.
 */
#include "src/write_debug.h"

#include <string>

#include "base/Text.h"
#include "base/Units.h"

void WRITE_DEBUG_PROC_LEVEL(int level, std::string_view name) {
    if (base::is_blank(name)) return;
    std::string line;
    if (level == 2) {
        line = " . debug_level 2 :  routine = " + base::to_upper(base::trim_view(name));
    } else if (level == 3) {
        line = "         level 3 :  ..." + base::to_lower(base::trim_view(name));
    } else {
        return;
    }
    base::write_line(DEBUG_UNIT, line);
}
