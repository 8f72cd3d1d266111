// The cell content (SFAC species and their numbers in the cell) rebuilt from the atom list:
// each atom counts its site multiplicity times its chemical occupancy, so that a half-occupied
// site or the two parts of a disordered group give the atoms the cell holds. The structure
// readers call this once their atoms are read (a typed ATOM line joins the content in use
// instead: CELL_CONTENT::atom_typed).
#include "src/read_PCR.h"

#include <cstddef>

#include "src/calculs.h"
#include "src/mirvante_mod.h"

void GET_SFAC_UNIT() {
    using namespace GLOBAL_VARIABLES;
    if (NB_ATOM < 1) return;
    const SiteContent content = SITE_CONTENT();
    NB_ATOMS_TYPE = static_cast<int>(content.type.size());
    for (int k = 1; k <= NB_ATOMS_TYPE; ++k) {
        SFAC.TYPE(k) = content.type[static_cast<std::size_t>(k - 1)];
        SFAC.NUMBER(k) = content.number[static_cast<std::size_t>(k - 1)];
    }
}
