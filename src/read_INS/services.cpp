#include "src/read_INS/services.h"

#include "base/Stop.h"
#include "src/IO_console.h"
#include "src/macros.h"
#include "src/mirvante_mod.h"

void verify_sfac_unit_or_stop(const std::string& file_name) {
    VERIF_SFAC_UNIT(file_name);
    if (GLOBAL_VARIABLES::CHECK_OK) return;
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::WRITE_INFO("   !! Wrong SFAC/UNIT format in " + file_name + " SHELX file !!");
    IO_MODULE::WRITE_INFO("   !! MIRVANTE will be stopped !");
    IO_MODULE::WRITE_INFO("");
    MACROS_MODULE::DEL_FORT();
    base::stop_on_failure();
}
