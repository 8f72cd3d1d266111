// The orientation-matrix, cell and theta-range sections of the output CIF, the cell line
// with its uncertainty, and the cell-text check that gives a length the symmetry makes equal
// to another that length's value.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>
#include <utility>

#include "base/Fields.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/cif_writing.h"
#include "src/create_CIF.h"
#include "src/create_CIF/item_line.h"
#include "src/create_CIF/sections.h"
#include "src/macros/strings.h"
#include "src/mirvante_mod.h"
#include "src/write_debug.h"

using namespace GLOBAL_VARIABLES;

namespace {

void out(std::string_view line) { WRITE_CIF(CIF_MODULE::CIF_UNIT, line); }

constexpr std::array<std::string_view, 7> kCellNames{"_cell_length_a",    "_cell_length_b",   "_cell_length_c",
                                                     "_cell_angle_alpha", "_cell_angle_beta", "_cell_angle_gamma",
                                                     "_cell_volume"};

// The CIF_PARAMETER texts of the seven cell items, in the order of kCellNames.
std::array<std::string*, 7> cell_texts() {
    CIF_PARAMETER_RECORD& p = CIF_PARAMETER;
    return {&p.cell_length_a,   &p.cell_length_b,    &p.cell_length_c, &p.cell_angle_alpha,
            &p.cell_angle_beta, &p.cell_angle_gamma, &p.cell_volume};
}

}  // namespace

void WRITE_CIF_CELL_PARAMETER(int i) {
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "write_CIF_cell_parameter");
    if (i < 1 || i > 7) return;
    std::string value;
    if (i == 7) {
        const CellVolume volume = CELL_VOLUME_WRITTEN();
        CREATE_VAL_ESD_STRING(volume.value, volume.esd, 3, value);
    } else {
        const auto k = static_cast<std::size_t>(i - 1);
        CREATE_VAL_ESD_STRING(UNIT_CELL.PARAM[k], UNIT_CELL.PARAM_ESD[k], 4, value);
    }
    out(base::pad(kCellNames[static_cast<std::size_t>(i - 1)], 36) + base::trim(value));
}

// The cell texts a CIF gave stand for the cell only while they are the text of the value held
// (a permutation may bring 90.278 where a file wrote 90; a cell file or a matrix read after the
// CIF brings a cell of its own): otherwise they are another cell's, and the values held are
// written instead. The volume is worked out from the cell, so its text stands while it is that
// value rounded as the file wrote it.
void CELL_TEXTS_OF_THE_CELL_HELD() {
    const std::array<std::string*, 7> texts = cell_texts();
    for (std::size_t i = 0; i < 7; ++i) {
        std::string& text = *texts[i];
        const std::string t = base::trim(text);
        if (t.empty() || t.front() == '?') continue;
        const auto n = CIF_OUTPUT::number_of(t);
        // The volume a file gave stands beside the cell's own while the cell is the file's.
        const double held = i < 6 ? UNIT_CELL.PARAM[i] : CELL_VOLUME_WRITTEN().value;
        const std::size_t point = t.find('.'), open = std::min(t.find('('), t.size());
        const int decimals = point == std::string::npos || point > open ? 0 : static_cast<int>(open - point - 1);
        const double step =
            i < 6 ? 2e-5 * std::max(1.0, std::fabs(held)) : 0.5 * std::pow(10.0, -decimals) + 1e-4 * std::fabs(held);
        if (!n || std::fabs(n->first - held) > step) text = "?";
    }
}

void CHECK_CELL_PARAM() {
    const std::string system = STRINGS_MODULE::L_CASE(base::trim(SPG.CRYS_SYSTEM));
    const bool cubic = system == "cubic";
    if (!cubic && system != "tetragonal" && system != "hexagonal" && system != "trigonal") return;
    // The lengths the symmetry makes equal are those the cell holds equal: a and b on the
    // standard axes, the two the unique axis leaves on others. A length takes the value of
    // the one before it only when it is that value, so every length written is the cell's own.
    const std::array<float, 6>& p = UNIT_CELL.PARAM;
    const auto same = [&p](std::size_t i, std::size_t j) {
        return std::fabs(p[i] - p[j]) <= 1.0e-5f * std::max(std::fabs(p[i]), std::fabs(p[j]));
    };
    const std::array<std::string*, 7> texts = cell_texts();
    const auto take = [&texts](std::size_t from, std::size_t to) {
        const std::string& text = *texts[from];
        const std::size_t open = text.find('(');
        if (open != std::string::npos) *texts[to] = text.substr(0, open);
    };
    if (cubic) {
        if (same(0, 1) && same(0, 2)) {
            take(0, 1);
            take(0, 2);
        }
        return;
    }
    for (const auto& [i, j] : {std::pair<std::size_t, std::size_t>{0, 1}, {0, 2}, {1, 2}})
        if (same(i, j)) {
            take(i, j);
            return;
        }
}

namespace CIF_SECTIONS {

void ub_matrix(std::string_view) {
    out("");
    WRITE_CIF_SECTION("ORIENTATION MATRIX");
    // The first index runs fastest.
    for (int j = 1; j <= 3; ++j) {
        for (int i = 1; i <= 3; ++i) {
            const std::string name = "_diffrn_orient_matrix_UB_" + std::to_string(i) + std::to_string(j);
            out(base::pad(name, 29) + base::fmt_F(UB_MATRIX_VALUES(i, j), 10, 7));
        }
    }
    out("");
}

void cell_param(std::string_view) {
    out("");
    // A value with a known su is written value(su), with as many decimals as its su needs.
    const auto value = [](float v, float su) {
        if (!(su > 0.0f)) return base::fmt_F_whole(v, 10, 5, base::NumberLayout::free);
        const std::string text = base::strip(VALUE_WITH_SU_TEXT(v, su, 1));
        return std::string(text.size() < 10 ? 10 - text.size() : 0, ' ') + text;
    };
    for (std::size_t n = 0; n < 6; ++n) out(base::pad(kCellNames[n], 36) + value(UNIT_CELL.PARAM[n], UNIT_CELL.PARAM_ESD[n]));
    const CellVolume volume = CELL_VOLUME_WRITTEN();
    out(base::pad(kCellNames[6], 36) + value(volume.value, volume.esd));
    out(item_line("_cell_measurement_temperature", 40, CIF_CELL_MEASUREMENT.temperature));
}

void cell_param_esd(std::string_view) {
    // Every file this section goes to holds the cell in use (a data-collection CIF written
    // after a structure CIF was read holds the cell of its own file).
    CELL_TEXTS_OF_THE_CELL_HELD();
    CHECK_CELL_PARAM();
    const std::array<std::string*, 7> texts = cell_texts();
    for (std::size_t n = 0; n < 7; ++n) {
        const std::string& text = *texts[n];
        if (!text.empty() && text.front() == '?') {
            // An archive without a cell of its input says so: the program's start values are
            // no measurement.
            if (CREATE_ARCHIVE_MODE && !KEYWORD_CELL) out(item_line(kCellNames[n], 39, "?"));
            else WRITE_CIF_CELL_PARAMETER(static_cast<int>(n) + 1);
        } else {
            out(item_line(kCellNames[n], 39, text));
        }
    }
    out(item_line("_cell_formula_units_Z", 39, CIF_PARAMETER.cell_formula_units_Z));
    const std::string& temperature = CIF_CELL_MEASUREMENT.temperature;
    if (!CIF_powder) {
        out(item_line("_cell_measurement_temperature", 39, temperature));
    } else if (!temperature.empty() && temperature.front() == '?') {
        out(item_line("_cell_measurement_temperature", 38, CIF_PARAMETER_DEVICE.diffracto_temperature));
    } else {
        out(item_line("_cell_measurement_temperature", 38, temperature));
    }
}

void theta_range(std::string_view) {
    if (!CIF_powder) {
        out(item_line("_cell_measurement_reflns_used", 39, CIF_CELL_MEASUREMENT.reflns_used));
        out(item_line("_cell_measurement_theta_min", 39, CIF_CELL_MEASUREMENT.theta_min));
        out(item_line("_cell_measurement_theta_max", 39, CIF_CELL_MEASUREMENT.theta_max));
        return;
    }
    const auto& powder = CIF_POWDER_MODULE::CIF_POWDER;
    out(item_line("_pd_meas_number_of_points", 39, powder.pd_meas_number_of_points));
    out(item_line("_pd_meas_2theta_range_min", 39, powder.pd_meas_2theta_range_min));
    out(item_line("_pd_meas_2theta_range_max", 39, powder.pd_meas_2theta_range_max));
    out(item_line("_pd_meas_2theta_range_inc", 39, powder.pd_meas_2theta_range_inc));
}

}  // namespace CIF_SECTIONS
