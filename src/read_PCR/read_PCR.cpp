#include "src/read_PCR.h"

#include <string>

#include "base/Text.h"
#include "src/IO_console.h"
#include "src/mirvante_mod.h"
#include "zanf/SpaceGroup_Tools.h"

void READ_PCR_INPUT_FILE(int, std::string_view) {
    IO_MODULE::WRITE_INFO("> READ_PCR_INPUT_FILE is not available yet.");
}

void GET_SFAC_UNIT() {
    using namespace GLOBAL_VARIABLES;
    if (NB_ATOM < 1) return;
    NB_ATOMS_TYPE = 0;
    for (int n = 1; n <= NB_ATOM; ++n) {
        const float m = static_cast<float>(SpaceGroup_Tools::Position_Multiplicity(ATOM_COORD(n), SPG));
        // Types are compared as 8-character texts, case and charge included.
        const std::string type = base::pad(base::cut(ATOM_TYP(n), 8), 8);
        int species = 0;
        for (int s = 1; s <= NB_ATOMS_TYPE && species == 0; ++s)
            if (base::pad(base::cut(SFAC.TYPE(s), 8), 8) == type) species = s;
        if (species == 0) {
            species = ++NB_ATOMS_TYPE;
            SFAC.TYPE(species) = base::trim(type);
            SFAC.NUMBER(species) = 0.0f;
        }
        SFAC.NUMBER(species) += m;
    }
}
