/*
 * Fills the attenuation values of the element table, defaults first and tabulated values over
 * them, behind a flag that spares repeated fills.
 */
#include "src/xrays_mod.h"

#include <cstddef>

#include "src/mirvante_mod.h"

namespace XRAYS_DATA {

void DEFINITION_DATA_X() {
    using ATOME_MODULE::ATOM;
    for (int i = 1; i <= ATOME_MODULE::ATOM_SLOTS; ++i) {
        ATOM(i).CAM.fill(-1.0f);
        ATOM(i).TICS.fill(-1.0f);
    }
    // Hydrogen's values go to deuterium only once slot 1 holds them.
    for (std::size_t k = 0; k < tables::ANODES; ++k) {
        // Table columns count from 0 and ATOM slots from 1: n = 0 fills slot 1, n = 97 slot 98.
        for (std::size_t n = 0; n < tables::TABULATED_SLOTS; ++n) ATOM(static_cast<int>(n) + 1).CAM[k] = tables::CAM_VALUES[k][n];
        ATOM(ATOME_MODULE::DEUTERIUM_SLOT).CAM[k] = ATOM(1).CAM[k];
        for (std::size_t n = 0; n < tables::TABULATED_SLOTS; ++n) ATOM(static_cast<int>(n) + 1).TICS[k] = tables::TICS_VALUES[k][n];
        ATOM(ATOME_MODULE::DEUTERIUM_SLOT).TICS[k] = ATOM(1).TICS[k];
    }
}

void ensure_xray_data() {
    if (GLOBAL_VARIABLES::XRAY_DATA_DEFINED) return;
    DEFINITION_DATA_X();
    GLOBAL_VARIABLES::XRAY_DATA_DEFINED = true;
}

}  // namespace XRAYS_DATA
