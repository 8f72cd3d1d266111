/*
 * Zeroes B_COH, SIG_INC and SIG_ABS in slots 1 to ATOM_SLOTS, then writes the deuterium values;
 * the zeroing has to come first, or it would wipe that slot again.
 */
#include "src/neutrons_mod.h"

#include "src/IO_console.h"
#include "src/mirvante_mod.h"

namespace NEUTRONS_DATA {

void DEFINITION_DATA_NEUTRONS() {
    using ATOME_MODULE::ATOM;
    for (int i = 1; i <= ATOME_MODULE::ATOM_SLOTS; ++i) {
        ATOM(i).B_COH = 0.0f;
        ATOM(i).SIG_INC = 0.0f;
        ATOM(i).SIG_ABS = 0.0f;
    }
    IO_MODULE::WRITE_INFO("> DEFINITION_DATA_NEUTRONS is not available yet.");
    ATOM(ATOME_MODULE::DEUTERIUM_SLOT).B_COH = 0.6671f;
    ATOM(ATOME_MODULE::DEUTERIUM_SLOT).SIG_INC = 2.05f;
    ATOM(ATOME_MODULE::DEUTERIUM_SLOT).SIG_ABS = 0.00052f;
}

}  // namespace NEUTRONS_DATA
