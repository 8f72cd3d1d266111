// The space-group search from the systematic absences.
//
// Each action below that is not built yet writes "  > NAME is not available yet." and
// changes nothing else.
#pragma once

#include <string_view>

// Searches the space group of the reflections read ("out" or "no_out").
void SEARCH_SPGR(std::string_view output);
