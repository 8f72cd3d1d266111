// Writers that record how the program was started.
#pragma once

#include <string_view>

// Appends one line to the command log "mirvante_cmd.log" of the current folder (created when
// missing): the date and time "DD-MM-YYYY at HH:MM:SS", ten blanks, "MIRVANTE " and the
// text without its trailing blanks. The file is opened on unit 22 and closed again.
void WRITE_MIRVANTE_CMD_LOG(std::string_view text);
