#include "src/xrays_mod.h"

#include "src/IO_console.h"
#include "src/mirvante_mod.h"

namespace XRAYS_DATA {

void DEFINITION_DATA_X() {
    using ATOME_MODULE::ATOM;
    for (int i = 1; i <= ATOME_MODULE::ATOM_SLOTS; ++i) {
        ATOM(i).CAM.fill(-1.0f);
        ATOM(i).TICS.fill(-1.0f);
    }
    IO_MODULE::WRITE_INFO("> DEFINITION_DATA_X is not available yet.");
    ATOM(ATOME_MODULE::DEUTERIUM_SLOT).CAM = ATOM(1).CAM;
    ATOM(ATOME_MODULE::DEUTERIUM_SLOT).TICS = ATOM(1).TICS;
}

}  // namespace XRAYS_DATA
