#include "src/write_mod.h"

#include <string>

#include "base/Text.h"
#include "base/Units.h"
#include "src/IO_console.h"
#include "src/macros.h"

namespace {
constexpr int CMD_LOG_UNIT = 22;

void not_available(std::string_view name) { IO_MODULE::WRITE_INFO("> " + std::string(name) + " is not available yet."); }
}  // namespace

void WRITE_ATOM_LIST() { not_available("WRITE_ATOM_LIST"); }
void WRITE_ATOM_LIST_XYZ() { not_available("WRITE_ATOM_LIST_XYZ"); }
void WRITE_ATOM_LIST_PDB() { not_available("WRITE_ATOM_LIST_PDB"); }

void GENERATE_ATOMS_IN_SUPERCELL(int, std::span<const MATH_MODULE::Vec3>, std::span<const std::string>,
                                 std::span<const std::string>, int, std::span<const float>, std::span<const float>) {
    not_available("GENERATE_ATOMS_IN_SUPERCELL");
}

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
