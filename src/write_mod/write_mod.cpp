#include "src/write_mod.h"

#include <string>

#include "base/Fields.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/IO_console.h"
#include "src/macros.h"
#include "src/mirvante_mod.h"

namespace {
constexpr int CMD_LOG_UNIT = 22;

void not_available(std::string_view name) { IO_MODULE::WRITE_INFO("> " + std::string(name) + " is not available yet."); }
}  // namespace

void WRITE_REF(std::string_view) { not_available("WRITE_REF"); }

void WRITE_WAVE_FEATURES() { not_available("WRITE_WAVE_FEATURES"); }
void WRITE_BEAM_FEATURES() { not_available("WRITE_BEAM_FEATURES"); }
void WRITE_DEVICE_FEATURES() { not_available("WRITE_DEVICE_FEATURES"); }
void WRITE_XRAYS_WAVELENGTH() { not_available("WRITE_XRAYS_WAVELENGTH"); }

void WRITE_QVEC() { not_available("WRITE_QVEC"); }
void WRITE_ZUNIT_FEATURES() { not_available("WRITE_ZUNIT_FEATURES"); }

void WRITE_HELP() { not_available("WRITE_HELP"); }
void WRITE_KEYWORD() { not_available("WRITE_KEYWORD"); }
void WRITE_MIRVANTE_HTML() { not_available("WRITE_MIRVANTE_HTML"); }

void WRITE_MIRVANTE_CMD_LOG(std::string_view text) {
    if (base::open_unit(CMD_LOG_UNIT, "mirvante_cmd.log", base::OpenMode::Append) != 0) return;
    std::string date;
    MACROS_MODULE::GET_DATE_AND_TIME(date);
    base::write_line(CMD_LOG_UNIT, base::trim(date) + base::blanks(10) + "MIRVANTE " + base::trim(text));
    base::close_unit(CMD_LOG_UNIT);
}

void WRITE_FORMAL_CHARGES() {
    IO_MODULE::WRITE_INFO("> WRITE_FORMAL_CHARGES is not available yet.");
}

void WRITE_CRYSTAL_CELL_XYZ() {
    IO_MODULE::WRITE_INFO("> WRITE_CRYSTAL_CELL_XYZ is not available yet.");
}

void WRITE_MOLECULAR_FEATURES() {
    IO_MODULE::WRITE_INFO("> WRITE_MOLECULAR_FEATURES is not available yet.");
}

void WRITE_VERSION() {
    IO_MODULE::WRITE_INFO("> WRITE_VERSION is not available yet.");
}

void WRITE_CURRENT_SPACE_GROUP(std::string_view) {
    IO_MODULE::WRITE_INFO("> WRITE_CURRENT_SPACE_GROUP is not available yet.");
}
