// The start-up services of an installation: the run counter, the login line and the check
// for a newer version on the program's server.
//
// Run counter, login line, update check.
#pragma once

#include <string_view>

// The run counter "mirvante.inst" of the installation folder (MIRVANTE.folder; nothing is
// done while that folder is not known). A missing file is told and created holding "1". An
// existing one is read (the single count, or "MIRVANTE instance numor = " and the count in
// six columns), its count shown with the file's creation date, the user asked for Enter at
// every thousandth start, and the file rewritten with the next count. A file that holds no
// readable count is told and started again at "1".
void MIRVANTE_INST();

// "  . Login name = " and the user's login name (from the system's user database), then
// "  . " and the system's name, release and version, and an empty line.
void GET_LOGIN();

// Fetches the server's version file (MIRVANTE.url_news, an https address) with curl into a
// fresh private temporary file and reads the version from its first "MIRVANTE version:" line.
// A download that fails, or a file without a readable version, gives
// "  !! Problem reading MIRVANTE version on the TOLVA server !!" and nothing else.
// Mode "EXE" (start-up) compares the versions: a newer one on the server opens MIRVANTE.url_exe
// in the browser and stops the program. Any other mode (the UPDATE keyword) opens the
// interim, zip or beta download that download_temp, download_zip or download_beta asks for.
// Nothing downloaded is ever run.
void CHECK_MIRVANTE_UPDATE(std::string_view mode);
