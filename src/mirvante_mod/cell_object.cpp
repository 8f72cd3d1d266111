#include "src/mirvante_mod.h"

#include <array>
#include <cstddef>
#include <string>

#include "zanf/CellMetrics_Tools.h"

void CREATE_CELL_OBJECT() {
    using namespace GLOBAL_VARIABLES;
    const auto& p = UNIT_CELL.PARAM;
    const auto& e = UNIT_CELL.PARAM_ESD;
    const CellMetrics_Tools::Vec3 lengths{p[0], p[1], p[2]};
    const CellMetrics_Tools::Vec3 angles{p[3], p[4], p[5]};
    const CellMetrics_Tools::Vec3 sig_lengths{e[0], e[1], e[2]};
    const CellMetrics_Tools::Vec3 sig_angles{e[3], e[4], e[5]};
    // Only the first character selects the frame; the library error state is not consulted
    // (the callers' own checks of the cell apply).
    const std::string frame(1, CARTESIAN_FRAME.code.empty() ? ' ' : CARTESIAN_FRAME.code[0]);
    CellMetrics_Tools::SET_CRYSTAL_CELL(lengths, angles, LIBRARY_CELL, std::string_view(frame),
                                        &sig_lengths, &sig_angles);
    CellMetrics_Tools::VOLUME_SIGMA_FROM_CELL(lengths, angles, sig_lengths, sig_angles,
                                              UNIT_CELL.VOLUME, UNIT_CELL.VOLUME_ESD);
}

namespace {

std::array<float, 12> cell_held() {
    const auto& c = GLOBAL_VARIABLES::UNIT_CELL;
    std::array<float, 12> held{};
    for (std::size_t i = 0; i < 6; ++i) {
        held[i] = c.PARAM[i];
        held[i + 6] = c.PARAM_ESD[i];
    }
    return held;
}

}  // namespace

bool CELL_VOLUME_GIVEN() {
    const auto& c = GLOBAL_VARIABLES::UNIT_CELL;
    return c.GIVEN_VOLUME > 0.0f && c.GIVEN_VOLUME_CELL == cell_held();
}

void GIVE_CELL_VOLUME(float volume, float esd) {
    auto& c = GLOBAL_VARIABLES::UNIT_CELL;
    c.GIVEN_VOLUME = volume;
    c.GIVEN_VOLUME_ESD = esd;
    c.GIVEN_VOLUME_CELL = cell_held();
}

CellVolume CELL_VOLUME_WRITTEN() {
    const auto& c = GLOBAL_VARIABLES::UNIT_CELL;
    if (CELL_VOLUME_GIVEN()) return {c.GIVEN_VOLUME, c.GIVEN_VOLUME_ESD};
    return {c.VOLUME, c.VOLUME_ESD};
}
