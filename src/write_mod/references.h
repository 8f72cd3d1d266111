// Interface part of write_mod: the state the CIF output of WRITE_REF's reference and
// data-collection blocks keeps (which RESET clears).
#pragma once

#include <set>
#include <string>

namespace WRITE_REF_MODULE {

// The names whose CIF block the output CIF already holds: a repeated name prints its screen
// block but writes no second copy of the same tags. Cleared whenever the output CIF is
// created anew.
inline std::set<std::string> CIF_BLOCKS_WRITTEN;

}  // namespace WRITE_REF_MODULE
