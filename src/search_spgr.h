// The space-group search from the systematic absences.
#pragma once

#include <string_view>

// Tests every tabulated setting of the crystal system CRYSTAL_SYSTEM against the reflections
// read and lists the groups that no good, strong reflection contradicts, most explained
// absences first ("out": the full report; any other text: only the warnings and the result
// line). With SEARCH_SPGR_GET the first listed group becomes SPACE_GROUP_SYMBOL and SPG
// ("?" when none is listed); otherwise SPG is left alone. Marks HKL_GOOD.
// (Code: search_spgr/search_spgr.cpp, search_spgr/absences.cpp.)
void SEARCH_SPGR(std::string_view output);
