// The sections of the output CIF that are not built yet: each says so on the console and
// writes nothing into the CIF.
#include <string_view>

#include "src/create_CIF/sections.h"

namespace CIF_SECTIONS {

// Data collection and computing programs per diffractometer.

// Reflection data.

// Crystal, chemistry, density, wavelength and Z.

// Space group and crystal system.

// Orientation matrix, cell and theta range.

// Atom loops.

// Data-collection, import, integration-matrix and refinement sections.

}  // namespace CIF_SECTIONS
