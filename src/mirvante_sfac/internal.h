// What the structure-factor keywords share inside their unit.
#pragma once

#include "zanf/StrFactor_Tools.h"

// The library atom set of the current model: labels, species, positions, B and the site
// multiplicity in the current group. Occupancy: ATOM_OCC_PERC x m / M (M the general
// multiplicity), the chemical occupancy times the site's share, whatever ATOM_OCC_TYPE says. A
// failed allocation stops the program through WRITE_ALLOC_ERROR.
StrFactor_Tools::Atom_Set MODEL_ATOM_SET();

// The upper sin(theta)/lambda limit a reflection generation may use: stl_max itself, or, when
// Max_Refl_Count estimates more reflections up to it than the Max_ref of the reflection
// arrays, the lower limit where the estimate meets Max_ref, with a message that names it. An
// absurd cell or range thus cuts the list at a stated resolution instead of exhausting the
// memory or running for hours; the reflections kept are all those up to the new limit.
float bounded_stl_max(float stl_max, float volume);
