// The cell of a data-collection CIF, from the lines the item getters hold for the unit.
#include <array>
#include <cmath>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "base/FreeRead.h"
#include "base/Stop.h"
#include "base/Text.h"
#include "src/IO_console.h"
#include "src/mirvante_mod.h"
#include "src/read_CIF_file.h"
#include "src/read_CIF_file/cif_lines.h"
#include "src/write_debug.h"

namespace {

using namespace GLOBAL_VARIABLES;

struct CellItem {
    std::string_view name;
    std::string_view label;
    std::string& (*text)();
};

const CellItem kCellItems[6] = {
    {"_cell_length_a", "a", []() -> std::string& { return CIF_PARAMETER.cell_length_a; }},
    {"_cell_length_b", "b", []() -> std::string& { return CIF_PARAMETER.cell_length_b; }},
    {"_cell_length_c", "c", []() -> std::string& { return CIF_PARAMETER.cell_length_c; }},
    {"_cell_angle_alpha", "alpha", []() -> std::string& { return CIF_PARAMETER.cell_angle_alpha; }},
    {"_cell_angle_beta", "beta", []() -> std::string& { return CIF_PARAMETER.cell_angle_beta; }},
    {"_cell_angle_gamma", "gamma", []() -> std::string& { return CIF_PARAMETER.cell_angle_gamma; }},
};

}  // namespace

void GET_CELL_PARAM(std::string_view CELL_STRING, float& value, float& esd, std::string_view label) {
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "GET_CELL_PARAM (" + base::trim(label) + ")");
    const int p = base::index(CELL_STRING, ".");
    const int q = base::index(CELL_STRING, "(");
    if (q == 0) {
        float v = value;
        if (base::read_free(CELL_STRING, v) == 0) value = v;
        return;
    }
    float v = value;
    if (base::read_free(base::substr(CELL_STRING, 1, q - 1), v) == 0) value = v;
    const int r = base::index(CELL_STRING, ")");
    float e = 0.0f;
    // Only an uncertainty that was read is scaled: the one kept is already in units.
    if (base::read_free(base::substr(CELL_STRING, q + 1, r - 1), e) != 0) return;
    if (p > 0) {
        esd = e * std::pow(10.0f, static_cast<float>(p - q + 1));
        KEYWORD_CELL_ESD = true;
    } else {
        esd = e;
    }
}

void GET_CELL_PARAMETERS_FROM_CIF_FILE(int unit, std::array<float, 6>& cell, std::array<float, 6>& esd) {
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "GET_CELL_PARAMETERS_FROM_CIF_FILE");
    const std::vector<std::string_view>& lines = CIF_LINES::lines_of(unit);
    std::array<bool, 6> found{};
    int missing = 6;
    for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
        const std::string_view line = lines[static_cast<std::size_t>(i)];
        for (std::size_t k = 0; k < 6; ++k) {
            const CellItem& item = kCellItems[k];
            if (!base::starts_with(line, item.name)) continue;
            // The character after the name is the separator.
            const std::string text = base::substr(line, static_cast<int>(item.name.size()) + 2,
                                                  static_cast<int>(item.name.size()) + 1 + 64);
            GET_CELL_PARAM(text, cell[k], esd[k], item.label);
            item.text() = base::strip(text);
            if (!found[k]) {
                found[k] = true;
                --missing;
            }
            break;
        }
        if (missing == 0) return CIF_LINES::stand_after(unit, i);
    }
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::WRITE_INFO("  ... No cell parameters in the import.cif file !!");
    IO_MODULE::WRITE_INFO("");
    base::stop_program();
}
