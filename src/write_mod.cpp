/*
 * Holds the supercell scaling and the command log; the remaining functions only print that they
 * are not available yet. WRITE_SUPERCELL multiplies the shared UNIT_CELL by SUP_CELL and then
 * rebuilds LIBRARY_CELL from it, so the cell must be known before the call. WRITE_MIRVANTE_CMD_LOG
 * is independent of the model and opens and closes its own file on each call.
 */
#include "src/write_mod.h"

#include <string>
#include <utility>

#include "base/Fields.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/IO_console.h"
#include "src/macros.h"
#include "src/mirvante_mod.h"
#include "src/write_debug.h"
#include "zanf/CellMetrics_Tools.h"

namespace {
constexpr int CMD_LOG_UNIT = 22;

void not_available(std::string_view name) { IO_MODULE::WRITE_INFO("> " + std::string(name) + " is not available yet."); }
}  // namespace

void WRITE_ATOM_LIST() { not_available("WRITE_ATOM_LIST"); }
void WRITE_ATOM_LIST_XYZ() { not_available("WRITE_ATOM_LIST_XYZ"); }
void WRITE_ATOM_LIST_PDB() { not_available("WRITE_ATOM_LIST_PDB"); }

void WRITE_SUPERCELL() {
    using namespace GLOBAL_VARIABLES;
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "write_SUPERCELL");
    // The product scales the volume directly, which holds because the angles do not change: 2, 2
    // and 1 give 4 times the volume.
    const int coef_vol = SUP_CELL(1) * SUP_CELL(2) * SUP_CELL(3);
    if (DETAILS_ON_SCREEN) {
        IO_MODULE::WRITE_INFO("");
        IO_MODULE::WRITE_INFO("  > SUPERCELL: " + base::fmt_I(SUP_CELL(1), 2) + "a * " + base::fmt_I(SUP_CELL(2), 2) +
                              "b * " + base::fmt_I(SUP_CELL(3), 2) + "c");
        IO_MODULE::WRITE_INFO("");
    }
    // Without a cell there is nothing to scale, yet the multiplier line above has already been
    // printed when details are on.
    if (!KEYWORD_CELL) return;
    // In place: a later call scales the cell as it then stands.
    auto& p = UNIT_CELL.PARAM;
    // Only the first three parameters, the lengths, are scaled; the angles in 3 to 5 stay. With a
    // multiplier of 2, an a of 5 becomes 10, and 20 after a second call.
    for (int i = 0; i < 3; ++i) p[static_cast<std::size_t>(i)] *= static_cast<float>(SUP_CELL(i + 1));
    UNIT_CELL.VOLUME *= static_cast<float>(coef_vol);
    if (DETAILS_ON_SCREEN) {
        const std::pair<std::string_view, std::string_view> rows[] = {
            {"           a = ", " A"},    {"           b = ", " A"},    {"           c = ", " A"},
            {"        alfa = ", " deg."}, {"        beta = ", " deg."}, {"       gamma = ", " deg."},
        };
        // The rows follow the order of PARAM, so labels and units match by index. The values are
        // those after scaling.
        for (std::size_t i = 0; i < 6; ++i)
            IO_MODULE::WRITE_INFO(std::string(rows[i].first) + base::fmt_F(p[i], 15, 5) + std::string(rows[i].second));
        IO_MODULE::WRITE_INFO(base::trim("      Volume = " + base::fmt_F(UNIT_CELL.VOLUME, 15, 5) + " A3 "));
    }
    // Stands outside the test on details, as the library's cell has to follow the scaled lengths
    // whether or not they are printed.
    CellMetrics_Tools::SET_CRYSTAL_CELL({p[0], p[1], p[2]}, {p[3], p[4], p[5]}, LIBRARY_CELL);
}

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
    // A log that cannot be opened is passed over silently: the line is lost and the caller is not
    // told.
    if (base::open_unit(CMD_LOG_UNIT, "mirvante_cmd.log", base::OpenMode::Append) != 0) return;
    std::string date;
    MACROS_MODULE::GET_DATE_AND_TIME(date);
    base::write_line(CMD_LOG_UNIT, base::trim(date) + base::blanks(10) + "MIRVANTE " + base::trim(text));
    // Closing after each line frees unit 22, so the next call can open it again and append.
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
