#include "src/mirvante_mod.h"

#include <array>
#include <cstddef>
#include <string>

#include "base/Text.h"
#include "zanf/CellMetrics_Tools.h"
#include "zanf/SpaceGroup_Tools.h"

namespace {

// The crystal system of the group the cell states without a group in use (UNIT_CELL.HM_SYMBOL: the
// one its file names, or the data collection's), blank for none. (Built once for each symbol.)
std::string system_of_the_stated_group() {
    static std::string symbol, system;
    const std::string now = GLOBAL_VARIABLES::UNIT_CELL.HM_SYMBOL;
    if (now == symbol) return system;
    symbol = now;
    system.clear();
    const std::string name = base::strip(now);
    if (name.empty() || name.front() == '?') return system;
    // The library's error state as the caller left it.
    const bool error = SpaceGroup_Tools::Err_SpaceGroup;
    const std::string message = SpaceGroup_Tools::Err_SpaceGroup_Mess;
    SpaceGroup_Tools::SpaceGroup_Record group;
    SpaceGroup_Tools::Set_SpaceGroup(name, group);
    if (!SpaceGroup_Tools::Err_SpaceGroup && group.SG_NUMBER != 0) system = group.CRYS_SYSTEM;
    SpaceGroup_Tools::Err_SpaceGroup = error;
    SpaceGroup_Tools::Err_SpaceGroup_Mess = message;
    return system;
}

}  // namespace

namespace {

// UNIT_CELL's lengths, angles and their uncertainties as the library takes them.
struct HeldCell {
    CellMetrics_Tools::Vec3 lengths, angles, sig_lengths, sig_angles;
};
HeldCell held_cell() {
    const auto& p = GLOBAL_VARIABLES::UNIT_CELL.PARAM;
    const auto& e = GLOBAL_VARIABLES::UNIT_CELL.PARAM_ESD;
    return {{p[0], p[1], p[2]}, {p[3], p[4], p[5]}, {e[0], e[1], e[2]}, {e[3], e[4], e[5]}};
}

}  // namespace

namespace {

// The ties of UNIT_CELL's parameters under the group in use; a group left on other axes, or
// under another cell, ties nothing of this one. Without one, the group the cell states (CELL of
// a file that names its group).
CellMetrics_Tools::Cell_Ties ties_of_the_cell(const HeldCell& c) {
    using namespace GLOBAL_VARIABLES;
    const bool in_use = SPG.SG_NUMBER != 0 && GROUP_OF_THE_OLD_CELL == OldCellGroup::none;
    const std::string system = in_use ? SPG.CRYS_SYSTEM : SPG.SG_NUMBER != 0 ? std::string() : system_of_the_stated_group();
    return CellMetrics_Tools::Cell_Ties_Of_System(system, c.lengths, c.angles);
}

}  // namespace

// The volume of UNIT_CELL and its uncertainty, worked out of the parameters and their
// uncertainties held, the lengths and angles that the cell's group ties varying as one: the one
// volume rule of the cell report, the library cell and the writers.
CellVolume CELL_VOLUME_OF_THE_CELL() {
    const HeldCell c = held_cell();
    CellVolume v;
    CellMetrics_Tools::VOLUME_SIGMA_FROM_CELL(c.lengths, c.angles, c.sig_lengths, c.sig_angles, v.value, v.esd,
                                              ties_of_the_cell(c));
    return v;
}

CellVolume CELL_VOLUME_HELD() {
    const auto& c = GLOBAL_VARIABLES::UNIT_CELL;
    // A group taken since the volume was worked out ties the lengths anew.
    if (ties_of_the_cell(held_cell()) != c.VOLUME_TIES) return CELL_VOLUME_OF_THE_CELL();
    return {c.VOLUME, c.VOLUME_ESD};
}

void CREATE_CELL_OBJECT() {
    using namespace GLOBAL_VARIABLES;
    const HeldCell c = held_cell();
    // Only the first character selects the frame; the library error state is not consulted
    // (the callers' own checks of the cell apply).
    const std::string frame(1, CARTESIAN_FRAME.code.empty() ? ' ' : CARTESIAN_FRAME.code[0]);
    CellMetrics_Tools::SET_CRYSTAL_CELL(c.lengths, c.angles, LIBRARY_CELL, std::string_view(frame), &c.sig_lengths,
                                        &c.sig_angles);
    const CellVolume v = CELL_VOLUME_OF_THE_CELL();
    UNIT_CELL.VOLUME_TIES = ties_of_the_cell(c);
    UNIT_CELL.VOLUME = v.value;
    UNIT_CELL.VOLUME_ESD = v.esd;
    // The library cell's uncertainty is the same figure.
    LIBRARY_CELL.CellVol_std = v.esd;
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
    return CELL_VOLUME_HELD();
}
