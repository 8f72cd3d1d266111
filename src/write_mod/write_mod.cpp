/*
 * Keeps the latest message in a global while showing it on the console, and appends dated command
 * lines to a log file that is opened and closed for each entry.
 */
#include "src/write_mod.h"

#include <string>

#include "base/Fields.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/IO_console.h"
#include "src/macros.h"
#include "src/mirvante_mod.h"
#include "src/write_mod/panels.h"

namespace {
constexpr int CMD_LOG_UNIT = 22;
}  // namespace

void WRITE_MOD::write_message(const std::string& text) {
    GLOBAL_VARIABLES::MESSAGE_TEXT = text;
    IO_MODULE::WRITE_INFO(base::trim_view(GLOBAL_VARIABLES::MESSAGE_TEXT));
}

void WRITE_MIRVANTE_CMD_LOG(std::string_view text) {
    // A log that cannot be opened drops the entry silently, so logging does not stop the command.
    if (base::open_unit(CMD_LOG_UNIT, "mirvante_cmd.log", base::OpenMode::Append) != 0) return;
    std::string date;
    MACROS_MODULE::GET_DATE_AND_TIME(date);
    base::write_line(CMD_LOG_UNIT, base::trim(date) + base::blanks(10) + "MIRVANTE " + base::trim(text));
    base::close_unit(CMD_LOG_UNIT);
}

