// What the structure-factor keywords share inside their unit.
#pragma once

#include "zanf/StrFactor_Tools.h"

// The library atom set of the current model: labels, species, positions, B and the site
// multiplicity in the current group. Occupancy: ATOM_OCC_PERC x m / M (M the general
// multiplicity), the chemical occupancy times the site's share, whatever ATOM_OCC_TYPE says. A
// failed allocation stops the program through WRITE_ALLOC_ERROR.
StrFactor_Tools::Atom_Set MODEL_ATOM_SET();

// How far a reflection generation of the range stl_min..stl_max can go.
struct GenerationReach {
    float stl_max = 0.0f;  // the upper limit to use
    bool whole = true;     // the whole range is generated
    bool none = false;     // nothing of the range can be generated
    int capacity = 0;      // the extent of the arrays that hold the generation
};
// The reach of a generation of the range: the whole range when Max_Refl_Count estimates no
// more reflections in it (from the origin when from_origin: a generator that ignores the lower
// limit) than the Max_ref of the reflection arrays. Otherwise the upper limit is lowered to
// where the estimate meets Max_ref, with a message that names it; when that falls below the
// lower limit, no part of the range is generated, and the message says so. An absurd cell or
// range thus cuts the list at a stated resolution, or is refused, instead of exhausting the
// memory, running for hours or counting reflections outside the range as in it. The
// capacity is the estimate of the whole sphere up to the limit, at most Max_ref.
GenerationReach bounded_stl_max(float stl_min, float stl_max, float volume, bool from_origin = false);
// The count of a generation that filled its capacity: the range may hold more.
bool generation_filled(const GenerationReach& reach, int count);
