// What the structure-factor keywords share inside their unit.
#pragma once

#include "zanf/StrFactor_Tools.h"

// The library atom set of the current model: labels, species, positions, B and the site
// multiplicity in the current group. Occupancy of type 0: ATOM_OCC_PERC x m / M (M the
// general multiplicity); any other type: ATOM_OCC x f with f = ATOM_OCC(1) x M / m(1). A
// failed allocation stops the program through WRITE_ALLOC_ERROR.
StrFactor_Tools::Atom_Set MODEL_ATOM_SET();
