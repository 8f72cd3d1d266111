// Internal to the read_CIF_file unit: the CIF whose atom sites the structure reader last made the
// current atom list, so that the experiment items of that same file can derive the number of
// formula units from those sites when the file does not give it.
#pragma once

#include <string>

namespace CIF_MODEL_SITES {

// The trimmed file name; empty when the last full read left no atoms.
inline std::string source;

}  // namespace CIF_MODEL_SITES
