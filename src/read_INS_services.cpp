/*
 * Checks the SFAC/UNIT data of a SHELX file and stops the program when the shared flag CHECK_OK is
 * false after the check. The remaining entry points only write a notice.
 */
#include "src/read_INS_services.h"

#include "base/Stop.h"
#include "src/IO_console.h"
#include "src/macros.h"
#include "src/mirvante_mod.h"

void READ_INS_INPUT_FILE(int, std::string_view) {
    IO_MODULE::WRITE_INFO("> READ_INS_INPUT_FILE is not available yet.");
}

void READ_INS_SHELX_LINES(int) {
    IO_MODULE::WRITE_INFO("> READ_INS_SHELX_LINES is not available yet.");
}

void VERIF_SFAC_UNIT(std::string_view) {
    IO_MODULE::WRITE_INFO("> VERIF_SFAC_UNIT is not available yet.");
}

void verify_sfac_unit_or_stop(const std::string& file_name) {
    VERIF_SFAC_UNIT(file_name);
    // The caller goes on only from here; otherwise the message names the file and DEL_FORT runs
    // before the stop.
    if (GLOBAL_VARIABLES::CHECK_OK) return;
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::WRITE_INFO("   !! Wrong SFAC/UNIT format in " + file_name + " SHELX file !!");
    IO_MODULE::WRITE_INFO("   !! MIRVANTE will be stopped !");
    IO_MODULE::WRITE_INFO("");
    MACROS_MODULE::DEL_FORT();
    base::stop_program();
}

void CREATE_NEW_INS() {
    IO_MODULE::WRITE_INFO("> CREATE_NEW_INS is not available yet.");
}
